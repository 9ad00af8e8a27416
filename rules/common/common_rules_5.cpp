// Common rule function 5 (rules_common_set5): form, title, element-text and word-chain rules.
// Most rules profile the working text by stream 0 (size windows, word counts and chains, the
// histogram, the punctuation counters, the text features); many add the shape of the document:
// forms with their end tags, select and option elements, scripts with src URLs, link, meta, h2
// and title elements and their texts against dictionary-2 words. Rule 1's weaker outcome is
// suspicious and lets the function go on; every other report is definite. Rules 59 on are in
// common_rules_5_rest.cpp.
#include "module/char_class.h"
#include "rules/common/common_rules.h"
#include "rules/common/common_rules_5_rest.h"
#include "text/dictionaries.h"
#include "text/text_helpers.h"

namespace {

// The constants down to END give the shared SET5 ids short local names. The TAG_ values are
// compared with r.tag or start a walk through r.first, the A_ values select attributes, and END is
// compared with r.node_type, so an end tag is recognised by its node type and not by its tag id.
constexpr i32 TAG_A = SET5_TAG_A;
constexpr i32 TAG_BUTTON = SET5_TAG_BUTTON;
constexpr i32 TAG_DIV = SET5_TAG_DIV;
constexpr i32 TAG_FORM = SET5_TAG_FORM;
constexpr i32 TAG_H2 = SET5_TAG_H2;
constexpr i32 TAG_HEAD = SET5_TAG_HEAD;
constexpr i32 TAG_HTML = SET5_TAG_HTML;
constexpr i32 TAG_IMG = SET5_TAG_IMG;
constexpr i32 TAG_INPUT = SET5_TAG_INPUT;
constexpr i32 TAG_LABEL = SET5_TAG_LABEL;
constexpr i32 TAG_LINK = SET5_TAG_LINK;
constexpr i32 TAG_META = SET5_TAG_META;
constexpr i32 TAG_OBJECT = SET5_TAG_OBJECT;
constexpr i32 TAG_OPTION = SET5_TAG_OPTION;
constexpr i32 TAG_P = SET5_TAG_P;
constexpr i32 TAG_PARAM = SET5_TAG_PARAM;
constexpr i32 TAG_SCRIPT = SET5_TAG_SCRIPT;
constexpr i32 TAG_SELECT = SET5_TAG_SELECT;
constexpr i32 TAG_SPAN = SET5_TAG_SPAN;
constexpr i32 TAG_STYLE = SET5_TAG_STYLE;
constexpr i32 TAG_TITLE = SET5_TAG_TITLE;
constexpr i32 A_ACTION = SET5_ATTR_ACTION;
constexpr i32 A_CONTENT = SET5_ATTR_CONTENT;
constexpr i32 A_HREF = SET5_ATTR_HREF;
constexpr i32 A_ID = SET5_ATTR_ID;
constexpr i32 A_ONCLICK = SET5_ATTR_ONCLICK;
constexpr i32 A_ONSUBMIT = SET5_ATTR_ONSUBMIT;
constexpr i32 A_SRC = SET5_ATTR_SRC;
constexpr i32 A_TYPE = SET5_ATTR_TYPE;
constexpr i32 A_VALUE = SET5_ATTR_VALUE;
constexpr i32 END = SET5_END_TAG;

using namespace set5_terms;

// seq(win, p: w1 w2), or seq(win, p: w2 w1) when that is -1.
i32 seq_either(const RuleContext& r, i32 win, i32 p, i32 w1, i32 w2) {
    // The order w1 w2 wins whenever it is found, even if the reverse pair would sit earlier in the
    // text. When neither order is found the result is -1, so callers must rule that out, as rule 2
    // does with >= 0 or with > b.
    const i32 x = r.seq(win, p, {w1, w2});
    return found(x) ? x : r.seq(win, p, {w2, w1});
}

// ---- Rules 1-29 ----------------------------------------------------------------------------------

// 1, step 2: from a qualifying select element, the options up to the form's end tag.
void rule1_options(const RuleContext& r, HtmlNode* sel, i32 fe, i32* seen, i32* good) {
    // One of these words is enough for an option to count as good. The inner break stops at the
    // first hit, so an option adds at most one to *good and *good can't exceed *seen.
    static const i32 kWords[] = {261, 505, 459, 303, 333, 561, 245};
    *seen = 0;
    *good = 0;
    // The walk starts at the element straight after the select and then steps with tnext, which
    // stays in the tag chain of the element it started from. The tag test in the loop therefore
    // decides whether that chain counts at all.
    HtmlNode* e = r.enext(sel);
    if (!e) e = r.tnext(sel);
    // The offset test keeps the walk inside the form. The two limits of 5 bound the work, and they
    // also fix what the caller can see: with five options read, at least three must be good for
    // its seen - good <= 2 test to pass.
    for (; e && *seen < 5 && r.off(e) < fe && *good < 5; e = r.tnext(e)) {
        ByteSpan x{nullptr, 0};
        // End tags, other elements and options without text are skipped before *seen goes up, so
        // they neither use up the limit of five nor count against the form.
        if (!is_start(r, e) || r.tag(e) != TAG_OPTION || !r.text(e, &x)) continue;
        ++*seen;
        for (const i32 k : kWords)
            if (pre2(x, k)) {
                ++*good;
                break;
            }
    }
}

// 1, step 3: a script start tag with a type, and a src URL to a .js file whose short name holds
// word 1117; X is its URL text.
bool rule1_script(const RuleContext& r, const HtmlNode* e, ByteSpan* x) {
    HtmlAttribute* src = r.attr(e, A_SRC);
    // Both attributes must be there. The type is only tested for presence, its value plays no
    // part, while src goes on to be parsed as a URL.
    if (!r.attr(e, A_TYPE) || !src) return false;
    HtmlUrl* u = r.url(src);
    if (!u || doc_url_extension_id(u) != 4) return false;
    const ByteSpan* file = doc_url_file_name(u);
    const ByteSpan* text = doc_url_text(u);
    // The name test looks at the file name alone, which must be under 30 bytes. The text handed
    // back is that of the whole URL, so the caller's word searches also cover the host and path. X
    // is written only after every test has passed.
    if (!file || !text || len(file) >= 30 || !found(r.wfind(*file, 1117))) return false;
    *x = *text;
    return true;
}

// 1. Steps 1-4 after the word tests: the graded outcome, or nothing.
Outcome rule1_steps(const RuleContext& r) {
    // 1. The first form, short, with its end tag next in its chain.
    HtmlNode* F = r.first(TAG_FORM);
    HtmlNode* fend = F ? r.tnext(F) : nullptr;
    // A tag chain holds start and end tags alike, so the node after the first form is its end tag
    // only when no other form starts before it. That node also supplies fe, the right-hand limit
    // for the select and option walks below.
    if (!F || r.tlen(F) >= 100 || !fend || r.node_type(fend) != END) return kNoOutcome;
    const i32 fo = r.off(F);
    const i32 fe = r.off(fend);
    // 2. At most four select elements; the first qualifying one with a good option goes on.
    i32 seen = 0, good = 0;
    bool step3 = false;
    // walked counts nodes of the select chain and not qualifying selects: the increment in the
    // loop header also runs after a continue, so end tags and rejected selects use up the limit of
    // four as well.
    i32 walked = 0;
    for (HtmlNode* sel = r.first(TAG_SELECT); sel && walked < 4 && !step3; sel = r.tnext(sel), ++walked) {
        if (!is_start(r, sel)) continue;
        const i32 x = r.off(sel);
        HtmlNode* after = r.tnext(sel);
        // The select must lie after the form's start tag, and it needs a following node in its
        // chain, because the distance to that node is what measures its size.
        if (!(x > fo) || !after) continue;
        const i32 y = r.off(after);
        // Both nodes must lie before the form's end tag and be 400 to 1024 bytes apart. A select
        // at 1000 whose next chain node is at 1600 gives 600 and goes on; a next node at 1300
        // gives 300 and is passed over.
        if (!(x < y && y < fe && in(y - x, 400, 1024))) continue;
        // Every call resets seen and good, so after the loop they describe the last select tried
        // and are not sums over several selects.
        rule1_options(r, sel, fe, &seen, &good);
        step3 = good > 0;
    }
    // The first select with any good option settles this step. If it has one good option out of
    // five the rule ends here, even when a later select would have met the limits.
    if (!step3 || good < 3 || seen - good > 2) return kNoOutcome;
    // 3. The marked script (its src holds word 594) and the start tag right after it.
    i32 number = 0, marked = 0;
    // number counts script start tags from 1, and marked keeps the number of the first suitable
    // script, with 0 meaning none so far. Counting all start tags is what makes the adjacency test
    // possible, since scripts that fail rule1_script still take up a number.
    bool step4 = false;
    for (HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        if (!is_start(r, e)) continue;
        // Twenty script start tags are examined; the twenty-first ends the walk, which leaves
        // step4 false unless it was decided earlier.
        if (++number > 20) break;
        ByteSpan x{nullptr, 0};
        if (!rule1_script(r, e, &x)) continue;
        if (marked == 0) {
            // Only a script that passes rule1_script and holds word 594 becomes the mark. One that
            // passes without the word leaves marked at 0, so the next script gets the same chance.
            if (r.wseek(&x, 594)) marked = number;
        } else if (number == marked + 1) {
            step4 = r.wseek(&x, 847) && r.wseek(&x, 594);
            // Once a script is marked, the next one to pass rule1_script ends the walk whatever
            // its result. With script 3 marked, script 4 is tested; if 4 fails rule1_script and 5
            // passes, 5 is not adjacent and the rule fails.
            break;
        } else {
            break;
        }
    }
    if (!step4) return kNoOutcome;
    // 4. The graded outcome: an h2 or the title text, else the suspicious code.
    const i32 copied = min_of(62, dict_word_length(DICT_2, 32));
    i32 walked_h2 = 0;
    // As with the selects, the limit of four covers chain nodes, so h2 end tags count towards it.
    for (HtmlNode* e = r.first(TAG_H2); e && walked_h2 < 4; e = r.tnext(e), ++walked_h2) {
        ByteSpan x{nullptr, 0};
        if (is_start(r, e) && r.text(e, &x) && len(x) > copied && found(r.d2find(32, 62, x))) return {20401, 38};
    }
    // The title is consulted only when no h2 matched. Its text has to begin with one of three
    // words, whereas the h2 test accepts its word anywhere in the text.
    HtmlNode* t = r.first(TAG_TITLE);
    ByteSpan x{nullptr, 0};
    if (is_start(r, t) && r.text(t, &x) && (pre2(x, 559) || pre2(x, 367) || pre2(x, 392))) return {20401, 38};
    return {20402, 5};
}

// 2. The anchor x from the first of four alternatives, then reports (A)-(F), for b and e.
bool rule2_steps(const RuleContext& r, i32 b, i32 e) {
    const i32 L = len(r.W);
    // Most of these are assigned inside conditions. Because && and || stop early, a variable may
    // be read only behind the test that set it; x starts at -1, and every branch that goes on
    // gives it a found position.
    i32 f, g, h, m, x = -1, y;
    // The alternatives are tried in order and the first that passes completely supplies x. In the
    // last two, the counts and the 1451 916 chain only open the gate, while the anchor itself is
    // the 1561 1315 chain.
    if (found(f = r.nx(1387)) && r.c(393) == 1) {
        x = f;
    } else if (r.c(1451) == 2 && found(g = r.nx(1451))) {
        x = g;
    } else if (r.has(189) && found(g = r.seq(80, 0, {1451, 916})) && g > L / 2 &&
               found(h = r.seq(15, 0, {1561, 1315}))) {
        x = h;
    } else if (r.has(189) && cin(r, 1451, 1, 2) && (m = r.c(1451)) > 0 && r.has(916) && r.c(916) <= m &&
               found(h = r.seq(15, 0, {1561, 1315}))) {
        x = h;
    } else {
        return false;
    }
    // The second landmark is word 1347, with the chain 1174 980 as a fallback only when that word
    // is absent. With neither present the rule ends.
    y = r.nx(1347);
    if (!found(y)) y = r.seq(25, 0, {1174, 980});
    if (y < 0) return false;
    const i32 gap = x > y ? x - y : y - x;
    // The two landmarks may come in either order but must be less than about two thirds of the
    // text apart. With L = 900 the limit is 900 - 300, so a gap of 599 passes and 600 fails.
    if (!(gap < L - L / 3)) return false;
    // From here any one of the tests (A) to (F) is enough. A failed search gives -1, and each test
    // has to keep that value out: found does it directly, >= 0 does it in (C) and (D), and > b
    // does it in (E) since the caller only passes a found b.
    i32 z, u, s, t, n, q;
    // (A)
    if (found(z = r.seq(80, y, {164, 324}))) {
        // The chain is looked for in both orders, but with different windows: 50 for 1451 189 and
        // only 30 for the reverse. That is why seq_either, which uses one window for both, isn't
        // called here.
        u = r.seq(50, z, {1451, 189});
        if (!found(u)) u = r.seq(30, z, {189, 1451});
        // The range starts at 0 to reject a missing chain and ends at b - 1 so that the chain
        // begins before the position of word 1702.
        if (in(u, 0, b - 1)) return true;
    }
    // (B)
    if (in(r.nx(324), e, b) && in(r.seq(50, 0, {1451, 916}), e, b) && (r.has_from(189, e) || r.has(189, 0, L / 10)))
        return true;
    // (C)
    if (found(z = r.seq(100, 0, {164, 324})) && (s = seq_either(r, 100, z, 1451, 189)) >= 0 && (s < b || s > L - 50))
        return true;
    // (D)
    if ((t = seq_either(r, 100, 0, 1451, 189)) >= 0 && (t < b || t > L - 100)) return true;
    // (E)
    if (cin(r, 1031, 1, 4) && r.c(1031, b, 0) == (n = r.c(1031)) && (q = seq_either(r, 100, 0, 1451, 189)) > b)
        return true;
    // (F)
    return cin(r, 1031, 1, 4) && r.c(491) <= r.c(1031) / 2 + 1 && found(r.seq(50, 0, {1031, 189})) &&
           found(r.seq(50, 0, {1031, 916}));
}

// 2. At least 4 of the words have a count in 1..3.
bool rule2_counts(const RuleContext& r) {
    i32 n = 0;
    // Each word adds one at most, and a word that occurs too often is treated like a missing one.
    // Counts of 1, 2, 0, 3 and 1 give n = 4 and pass; counts of 1, 2, 0, 5 and 1 give 3 and fail.
    for (const i32 w : {1347, 324, 1451, 916, 1502}) n += cin(r, w, 1, 3) ? 1 : 0;
    return n >= 4;
}

// 12. At most n steps over the occurrences of 1289 from offset 10: every step must hit.
bool rule12_walk(const RuleContext& r, i32 n) {
    const i32 L = len(r.W);
    i32 hits = 0, p = -1;
    // The caller passes the count of word 407 as n, so the walk asks for at least as many good
    // occurrences of 1289 as there are occurrences of 407.
    for (i32 step = 0; step < n; ++step) {
        // Starting at offset 10 keeps p - 10 in the test below from going negative. Later searches
        // start at p + 1, so the same occurrence isn't found twice.
        p = step == 0 ? r.nx(1289, 10) : r.nx(1289, p + 1);
        // Stopping early, because no occurrence is left or because p is within 100 bytes of the
        // end, leaves hits below n and so fails the rule.
        if (p == -1 || L - p < 100) break;
        // Word 407 must come within 50 bytes after p and word 1327 within the 10 bytes before it.
        // A miss doesn't end the loop, but hits can then no longer reach n.
        if (r.has(407, p, p + 50) && r.has(1327, p - 10, p)) ++hits;
    }
    return hits > 0 && hits == n;
}

// 15. In W[from..to) the first byte that is a space or 0x27 is 0x27.
bool quote_before_space(const ByteSpan& w, i32 from, i32 to) {
    // The first of the two bytes to turn up decides. A range with neither of them, an empty range
    // and a negative result from byte_at all give false.
    for (i32 i = from; i < to; ++i) {
        const i32 c = byte_at(w, i);
        if (c < 0) return false;
        if (c == ' ') return false;
        if (c == 0x27) return true;
    }
    return false;
}

// 18. The first 0x22 '=' in p..q-21, and its six value bytes again in W[i+10..q).
bool rule18_bytes(const RuleContext& r, i32 p, i32 q) {
    const ByteSpan& W = r.W;
    // The limit leaves room for both slices. With q = 100 the last start is 79: the six bytes are
    // 81 to 86 and the rest is 89 to 99, eleven bytes, which is still enough to hold the six
    // again.
    for (i32 i = p; i <= q - 21; ++i) {
        if (!(is_byte(W, i, 0x22) && is_byte(W, i + 1, '='))) continue;
        // The first quote and equals pair decides the result. If its six bytes don't recur, the
        // function returns false at once and no later pair is tried.
        ByteSpan six{nullptr, 0}, rest{nullptr, 0};
        return slice(W, i + 2, i + 8, &six) && slice(W, i + 10, q, &rest) &&
               found(r.find_bytes(rest, six.data, len(six)));
    }
    return false;
}

// 19. Downward from a - 2048: the first 'f' with a chain 1031 1501 1501 close after it, then a
// 1024-byte run of digits and '#' from x + 50 with 2..4 digits per '#'.
bool rule19_walk(const RuleContext& r, i32 a) {
    const ByteSpan& W = r.W;
    // The search covers at most 8192 bytes back from a and stops at the start of the text. For a =
    // 9000 it runs from 6952 down to 808, for a = 3000 from 952 down to 0. The caller requires a >
    // 2048, so the first index is at least 1.
    const i32 lo = a > 8192 ? a - 8192 : 0;
    i32 x = -1;
    // Going downward means that the suitable 'f' nearest to a is taken. If the byte run after its
    // chain then fails, the function gives up and doesn't try an 'f' further back.
    for (i32 i = a - 2048; i >= lo; --i) {
        if (!is_byte(W, i, 'f')) continue;
        const i32 s = r.seq(80, i, {1031, 1501, 1501});
        // A chain may be found far beyond i, so its start is tied down on both sides: less than
        // 100 bytes after the 'f', and before a.
        if (s >= 0 && s < a && s < i + 100) {
            x = s;
            break;
        }
    }
    if (x < 0) return false;
    ByteSpan run{nullptr, 0};
    // The run begins 50 bytes after the start of the chain, not after the 'f'. When the text is
    // too short for all 1024 bytes the slice fails and the rule with it.
    if (!slice(W, x + 50, x + 1074, &run)) return false;
    i32 d = 0, h = 0;
    for (i32 i = 0; i < len(run); ++i) {
        // Every byte must be a digit or '#'; a single other byte ends the test. After a full pass
        // d + h is therefore exactly 1024.
        const u8 c = run.data[i];
        if (c >= '0' && c <= '9')
            ++d;
        else if (c == '#')
            ++h;
        else
            return false;
    }
    // Since d + h = 1024, the ratio allows h from 205 to 341. For example h = 256 gives d = 768,
    // three digits per '#', and passes; h = 342 gives d = 682, which is below 684, and fails.
    return d >= 2 * h && d <= 4 * h;
}

// 20. Steps 1-4: a long link, word 761 in T, then the form walk.
bool rule20_steps(const RuleContext& r) {
    i32 walked = 0;
    bool link = false;
    // The loop stops at the first link that fits, or after four nodes of the chain. The size of
    // the element and the size of its href are tested separately, so both have to be long.
    for (HtmlNode* e = r.first(TAG_LINK); e && walked < 4 && !link; e = r.tnext(e), ++walked) {
        ByteSpan v{nullptr, 0};
        link = in(r.tlen(e), 1025, 2047) && value_with(r, e, A_HREF, 1024, 2048, &v);
    }
    // Word 761 is searched in r.T, the text whose length the rules use as TL, and not in the
    // working text W that most word tests read.
    if (!link || !found(r.wfind(r.T, 761))) return false;
    // Start and end tags both count in r.tags, so half the number is the number of forms when they
    // are balanced. The caller allows 4 to 10 tags, but the h >= 4 test at the end leaves only 8
    // to 10.
    const i32 h = r.tags(TAG_FORM) / 2;
    // run is the number of start tags since the last form start, first is the run of the first
    // form, ends counts closed forms, and matches counts those whose run agrees with the first. A
    // first of 0 can mean "not set yet" because an accepted run is at least 4.
    i32 run = 0, first = 0, ends = 0, matches = 0;
    for (HtmlNode* e = r.first(TAG_FORM); e && ends < h; e = r.enext(e)) {
        const bool form = r.tag(e) == TAG_FORM;
        if (form && is_start(r, e)) {
            ByteSpan v{nullptr, 0}, o{nullptr, 0};
            // One form without a suitable action and onsubmit breaks off the whole walk. matches
            // then stays below h, so the rule fails without a flag of its own.
            if (!(set5_value(r, e, A_ACTION, &v) && len(v) > 4 && found(r.wfind(v, 407)) &&
                  value_with(r, e, A_ONSUBMIT, 20, 40, &o)))
                break;
            // The count restarts with every form, so elements between two forms don't carry over
            // into the next one.
            run = 0;
        } else if (form) {
            ++ends;
            if (!in(run, 4, 8)) break;
            if (first == 0) {
                // The first form sets the measure and matches itself. Runs of 5, 7, 4 and 6 differ
                // from 5 by at most 2 and give four matches; runs of 4, 8, 4 and 4 give three,
                // because 8 is too far from 4.
                first = run;
                ++matches;
            } else if ((first > run ? first - run : run - first) <= 2) {
                ++matches;
            }
        } else if (is_start(r, e) && r.tag(e) != TAG_P) {
            // Only start tags are counted, and p elements are left out, so extra paragraphs in one
            // form don't upset the comparison with the others.
            ++run;
        }
    }
    // All forms must have matched. A run outside 4..8, a run too far from the first and an early
    // break all show up here as matches below h.
    return h >= 4 && matches == h;
}

// 28. The meta content values: X is the part after the first '=' of the last one that yields.
bool rule28_meta(const RuleContext& r, i32 b) {
    const i32 L = len(r.W);
    ByteSpan x{nullptr, 0};
    bool yielded = false;
    for (HtmlNode* e = r.first(TAG_META); e; e = r.tnext(e)) {
        ByteSpan v{nullptr, 0};
        if (!is_start(r, e) || !set5_value(r, e, A_CONTENT, &v)) continue;
        const i32 n = len(v);
        // The value must be over 64 bytes, no longer than the working text, and at least a third
        // of its length. A value of 100 bytes fits a text of 100 to 300 bytes.
        if (n <= 64 || !(n <= L && L <= 3 * n)) continue;
        const i32 eq = text_index_of_byte(v.data, n, static_cast<u8>(0x3D));
        if (!(eq < n / 2)) continue;
        // A later meta element that passes replaces the earlier result, so x is cleared before it
        // is filled again and can't keep the previous span if the slice fails.
        x = ByteSpan{nullptr, 0};
        slice_from(v, eq + 1, &x);
        yielded = true;
    }
    if (!yielded) return false;
    ByteSpan head{nullptr, 0};
    // The part after the '=' must appear again within the first b bytes of the working text, and b
    // must be one to three times its length: for 40 bytes, b lies in 40..120. The length test
    // comes before find_bytes so that an empty needle is never searched for.
    return in(b, len(x), 3 * len(x)) && slice_head(r.W, b, &head) && len(x) > 0 &&
           found(r.find_bytes(head, x.data, len(x)));
}

// ---- Rules 30-58 ---------------------------------------------------------------------------------

// 45. Words 331 and 351 over the 300 bytes from s, each as its own report site of one code.
bool rule45_words(const RuleContext& r, i32 s, bool second) {
    ByteSpan v{nullptr, 0};
    // The caller sets s = b - 300, so the slice ends exactly where word 484 begins and always fits
    // in the text. The cap of 7 limits how much of the dictionary word is compared.
    return slice(r.W, s, s + 300, &v) && found(r.d2find(second ? 351 : 331, 7, v));
}

// 46. Up to ten chains from p; a found chain that fails its tests ends the rule. The count of
// good chains, or -1 when the rule ends.
i32 rule46_chains(const RuleContext& r) {
    // p is where the next search starts and k is the number of good chains so far. Each good chain
    // moves p on by at least 180 bytes, since y - x is at least that, so the loop can't stand
    // still.
    i32 p = 0, k = 0;
    while (k < 10) {
        const i32 x = r.seq(80, p, {1031, 726, 1232, 473, 726});
        // Running out of chains is a normal end and keeps the count, unlike a chain that is found
        // and fails its tests. Five good chains followed by none give 5; five good ones followed
        // by a bad one give -1.
        if (x == -1) break;
        const i32 y = r.seq(25, x, {809, 856});
        if (y == -1) break;
        if (!(in(y - x, 180, 250) && r.c(809, x, y) == 2 && r.c(219, x, y) == 4 && r.c(473, x, y) == 1 &&
              r.c(168, x, y) == 0))
            return -1;
        ++k;
        // The next search begins at the start of the closing chain 809 856 and not behind it, so
        // the words of that chain are still available to it.
        p = y;
    }
    // The caller accepts 4 to 10, which also turns away the -1. The limit of ten makes longer
    // series count as 10, so they pass too.
    return k;
}

// 47, 48. A form start tag of 351..499 bytes whose action is 5..32 bytes and holds word 407.
bool telling_form(const RuleContext& r, const HtmlNode* e) {
    ByteSpan v{nullptr, 0};
    // The same test serves two rules in different ways: rule 47 needs one such form, while rule 48
    // counts them and compares the count with the number of forms.
    return is_start(r, e) && in(r.tlen(e), 351, 499) && value_with(r, e, A_ACTION, 5, 32, &v) &&
           found(r.wfind(v, 407));
}

// 50. Steps 1-4: the title text, then the links or buttons.
bool rule50_steps(const RuleContext& r) {
    ByteSpan x{nullptr, 0};
    if (!r.text(r.first(TAG_TITLE), &x)) return false;
    // The title must hold one of three words anywhere in it. The last argument demands that more
    // than 4 bytes of the word are compared, so a very short dictionary entry can't satisfy the
    // test.
    if (!(set5_d2find_over(r, 420, 62, x, 4) || set5_d2find_over(r, 559, 62, x, 4) ||
          set5_d2find_over(r, 367, 62, x, 4)))
        return false;
    i32 t;
    // Links take precedence. A page with 5 to 30 link tags is judged by its links alone, and its
    // buttons aren't tried even if the links fail.
    if (in(r.tags(TAG_A), 5, 30))
        t = TAG_A;
    else if (in(r.tags(TAG_BUTTON), 5, 20))
        t = TAG_BUTTON;
    else
        return false;
    i32 k = 0, hits = 0;
    for (HtmlNode* e = r.first(t); e && k < 10; e = r.tnext(e)) {
        if (!is_start(r, e)) continue;
        // k goes up before the attribute tests, so every start tag among the first ten counts in
        // the final proportion, including those without a usable attribute.
        ++k;
        ByteSpan v{nullptr, 0}, y{nullptr, 0};
        if (t == TAG_A) {
            // Only the first 40 bytes of the href are searched, so the words must stand near its
            // beginning. The minimum length of 60 guarantees that those bytes exist. Buttons use
            // the first 30 bytes of onclick in the same way.
            if (!(value_with(r, e, A_HREF, 60, 100, &v) && slice_head(v, 40, &y) && r.wseek(&y, 259))) continue;
        } else {
            if (!(set5_value(r, e, A_ONCLICK, &v) && (in(len(v), 60, 100) || in(len(v), 150, 250)) &&
                  slice_head(v, 30, &y)))
                continue;
        }
        if (r.wseek(&y, 985) && (found(r.wfind(y, 407)) || found(r.wfind(y, 1039)))) ++hits;
    }
    // At least three elements must have been looked at, and about half must hit. For k = 7 the
    // lower limit is 7 / 2 = 3, for k = 10 it is 5.
    return in(k, 3, 10) && in(hits, k / 2, k);
}

// 53. Steps 1-5: the style and title texts, a telling span before the form ends, the links
// that repeat the first one, and a telling submit input.
bool rule53_steps(const RuleContext& r) {
    ByteSpan x{nullptr, 0}, y{nullptr, 0};
    // The text of the first style element must make up more than half of the whole document, which
    // leaves little room for anything else on the page. The title is read only after that.
    if (!(r.text(r.first(TAG_STYLE), &x) && len(x) > len(r.T) / 2 && r.text(r.first(TAG_TITLE), &y) &&
          (set5_d2find_over(r, 285, 31, y, 8) || set5_d2find_over(r, 217, 31, y, 8))))
        return false;
    bool span = false;
    // This walk uses enext and so passes through elements of all kinds, not just forms; it begins
    // at the first form tag and looks for the span inside it.
    for (HtmlNode* e = r.first(TAG_FORM); e && !span; e = r.enext(e)) {
        // The first form or div end tag closes the search region. Testing it before the span check
        // makes sure a span that comes after the region isn't accepted.
        if (r.node_type(e) == END && (r.tag(e) == TAG_FORM || r.tag(e) == TAG_DIV)) return false;
        ByteSpan z{nullptr, 0};
        span = r.tag(e) == TAG_SPAN && r.text(e, &z) && set5_d2find_over(r, 553, 31, z, 10);
    }
    if (!span) return false;
    ByteSpan ref{nullptr, 0};
    bool counted = false;
    i32 same = 0;
    for (HtmlNode* e = r.first(TAG_A); e; e = r.tnext(e)) {
        ByteSpan v{nullptr, 0};
        if (!is_start(r, e) || !set5_value(r, e, A_HREF, &v)) continue;
        // An accepted href is either 8 to 16 bytes long or a lone '#'. Links of other shapes are
        // ignored and neither become the reference nor count as repeats.
        if (!(in(len(v), 8, 16) || (len(v) == 1 && v.data[0] == '#'))) continue;
        if (!counted) {
            // The first accepted href becomes the reference and isn't counted as a repeat of
            // itself, so same starts at 0 and only later links raise it.
            ref = v;
            // A repeat has to contain the reference, it needn't be equal to it. When the reference
            // is '#', any later accepted href with a '#' in it counts.
            counted = true;
        } else if (found(r.find_bytes(v, ref.data, len(ref)))) {
            ++same;
        }
    }
    // The compared part of word 381 must be longer than 10 bytes and the input's value at least as
    // long as that part. This keeps a short dictionary word or a short value from matching by
    // chance.
    const i32 copied = min_of(31, dict_word_length(DICT_2, 381));
    bool input = false;
    for (HtmlNode* e = r.first(TAG_INPUT); e && !input; e = r.tnext(e)) {
        ByteSpan u{nullptr, 0}, u2{nullptr, 0};
        input = is_start(r, e) && set5_value(r, e, A_TYPE, &u) && pre2(u, 270) && set5_value(r, e, A_VALUE, &u2) &&
                copied > 10 && len(u2) >= copied && found(r.d2find(381, 31, u2));
    }
    // r.tags counts start and end tags, so the limit is stricter than a third of the links. With
    // 12 tags, that is 6 closed links, same must exceed 4, so all five links after the first have
    // to repeat it.
    return input && same > 0 && same > r.tags(TAG_A) / 3;
}

// 52. Steps 1-2: the title text and the first button.
bool rule52_steps(const RuleContext& r) {
    ByteSpan x{nullptr, 0}, id{nullptr, 0}, y{nullptr, 0};
    // Word 109 is required in the title, together with either 544 alone or 511 and 558 both. The
    // words may stand in any order, since each is searched over the full text.
    if (!(r.text(r.first(TAG_TITLE), &x) && in(len(x), 12, 30) && found(r.d2find(109, 62, x)) &&
          (found(r.d2find(544, 62, x)) || (found(r.d2find(511, 62, x)) && found(r.d2find(558, 62, x))))))
        return false;
    // Only the first button is judged; a later button with the right text has no effect. Its id
    // must begin with word 109, the same word the title has to contain.
    HtmlNode* B = r.first(TAG_BUTTON);
    return is_start(r, B) && set5_value(r, B, A_ID, &id) && pre2(id, 109) && r.text(B, &y) && in(len(y), 8, 30) &&
           ((found(r.d2find(499, 62, y)) && found(r.d2find(528, 62, y))) || found(r.d2find(381, 62, y)) ||
            (found(r.d2find(116, 62, y)) && found(r.d2find(558, 62, y))));
}

// 54. A long param element whose 20..60-byte value holds words 45 and 312.
bool rule54_param(const RuleContext& r) {
    for (HtmlNode* e = r.first(TAG_PARAM); e; e = r.tnext(e)) {
        ByteSpan v{nullptr, 0};
        // The element must be longer than a tenth of the document although the value tested has at
        // most 60 bytes. In a document of 5000 bytes the element needs over 500, so most of its
        // length lies outside that value.
        if (r.tlen(e) > len(r.T) / 10 && value_with(r, e, A_VALUE, 20, 60, &v) && found(r.d2find(45, 62, v)) &&
            found(r.d2find(312, 62, v)))
            return true;
    }
    return false;
}

// 55. The first form's action, then an input with a telling onclick and value.
bool rule55_form(const RuleContext& r) {
    ByteSpan v{nullptr, 0};
    // Only the first form is considered. When it has no action, or an empty one, the rule ends
    // without looking at the inputs.
    if (!set5_value(r, r.first(TAG_FORM), A_ACTION, &v)) return false;
    // The action is either a lone '#' or more than 4 bytes long with word 407 in it. Anything else
    // ends the rule.
    if (!((len(v) == 1 && v.data[0] == '#') || (len(v) > 4 && found(r.wfind(v, 407))))) return false;
    for (HtmlNode* e = r.first(TAG_INPUT); e; e = r.tnext(e)) {
        ByteSpan o{nullptr, 0}, v2{nullptr, 0};
        // Onclick and value must belong to the same input. Matching halves on two different inputs
        // don't add up, because the tests are joined for one element at a time.
        if (is_start(r, e) && value_with(r, e, A_ONCLICK, 80, 120, &o) && found(r.d2find(308, 31, o)) &&
            value_with(r, e, A_VALUE, 8, 16, &v2) && found(r.d2find(499, 31, v2)) && found(r.d2find(528, 31, v2)))
            return true;
    }
    return false;
}

// 58. The 100 bytes at p begin with one of nine dictionary-2 words.
bool rule58_words(const ByteSpan& w, i32 p) {
    ByteSpan v{nullptr, 0};
    // All 100 bytes must exist even though only the beginning is compared. The caller has tested p
    // + 100 < L, and it moves p 7 or 8 bytes past the word it found before calling.
    if (!slice(w, p, p + 100, &v)) return false;
    for (const i32 k : {122, 198, 78, 370, 203, 104, 146, 199, 10})
        if (pre2(v, k)) return true;
    return false;
}

}  // namespace

bool set5_d2find_over(const RuleContext& r, i32 k, i32 m, const ByteSpan& x, i32 j) {
    // The smaller of m and the word's length is the number of bytes that can be compared, and it
    // must exceed j before the search is made. With m = 62 and j = 4, a word of 4 bytes is refused
    // outright and one of 5 bytes is searched for.
    return min_of(m, dict_word_length(DICT_2, k)) > j && found(r.d2find(k, m, x));
}

bool set5_value(const RuleContext& r, const HtmlNode* e, i32 attribute, ByteSpan* v) {
    *v = ByteSpan{nullptr, 0};
    // A missing element, a missing attribute and an empty value all give false, so callers may
    // read v->data[0] after a true result. The span is cleared first, which leaves it empty when e
    // is null.
    return e && r.val(e, attribute, v) && v->data && v->length > 0;
}

bool set5_tail4_starts2(const ByteSpan& v, i32 k) {
    ByteSpan t{nullptr, 0};
    // The length is tested first so that len(v) - 4 can't go negative. The dictionary word is then
    // compared from the fourth-last byte, which suits a file ending at the end of a URL.
    return len(v) >= 4 && slice_from(v, len(v) - 4, &t) && pre2(t, k);
}

// Each rule is one && chain with its report as the last term, so nothing is reported unless every
// test holds. A true result from report ends the function with r.status; otherwise the next rule
// runs. The order of the rules therefore decides which code comes out when several would match,
// and rules 14 and 53 stand before 13 and 52.
Status rules_common_set5(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    // These three totals serve as proportions of the text in many rules, for example more than
    // half letters. They are fetched once here and passed on to the remaining rules at the end.
    Set5Counts f{0, 0, 0};
    f.digits = r.F(15011);
    f.letters = r.F(15010);
    f.punct = r.F(15012);
    // A non-zero status ends the function before any rule has run. The word counts and the
    // punctuation counters that the rules read depend on this call having succeeded.
    if (Status s = r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION)) return s;
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    const i32 TL = len(r.T);
    const i32 E = r.elements();
    const i32 S = r.scripts();
    const bool html = r.present(TAG_HTML);
    const HistogramView& H = r.H;
    // All rules share these variables and leave old values in them, so a rule must set one before
    // reading it. Some assignments are forced with a final true: in rule 22 the chain of
    // alternatives ends in || true, so y holds the first position found, or -1 when all three
    // searches failed, and the next test sorts out which.
    i32 a, b, c, d, e, g, h, j, k, m, n, p, q, s, t, x, y;

    // 1.
    if (in(TL, 16384, 65536) && in(S, 1, 9) && in(E, 81, 799) && in(r.tags(TAG_FORM), 1, 4) &&
        in(r.tags(TAG_SELECT), 1, 4) && found(a = r.nx(847)) && found(e = r.seq(50, a, {1157, 168})) && e - a < 100 &&
        found(c = r.seq(200, a, {282, 135, 1385, 282, 374, 135, 1385, 374})) && in(c - a, 200, 400) &&
        cin(r, 1501, a, c, 1, 3) && r.report(rule1_steps(r)))
        return r.status;
    // 2.
    if (L < 2048 && E < 10 && S <= 1 && r.c(189) == 1 && r.c(656) <= 2 &&
        ((a = r.nx(937)) >= 0 || (a = r.nx(1561)) >= 0) && found(b = r.nx(1702)) && b > a && b - a > L / 3 &&
        r.has(324, a, b) && r.has_from(1451, a) && r.has_from(916, a) && r.c(1501, a, b) < 20 && r.c(182, a, b) < 3 &&
        found(d = r.nx(1685)) && r.count_from(324, d) == 1 && in(e = r.nx(1501), 0, 99) && rule2_counts(r) &&
        rule2_steps(r, b, e) && r.report(20391, 27))
        return r.status;
    // 3.
    if (in(L, 600, 1300) && tnear(r, 100) && !html && E < 10 && H['='] < 20 && H['('] > 5 && H['.'] > 10 &&
        H['+'] > 15 && H[0x27] + H[0x22] > 20 && r.has(916) && r.has(1451) && r.has(656) &&
        r.has_any({507, 1646, 182}) && r.has_any({1174, 980}) && r.has_any({189, 512}) && in(r.c843_70(W), 1, 2) &&
        in(r.c1561_298(W), 1, 2) && r.Pfill() && r.P(0) > 3 && r.P(13) > 1 && r.P(15) > 0 && r.P(18) > 6 &&
        r.P(31) > 3 && r.P(38) > 1 && r.P(39) > 1 && r.report(60259, 31))
        return r.status;
    // 4.
    if (in(L, 4000, 6000) && tnear(r, 200) && !html && E < 10 && H['('] < 35 && H['='] < 20 && H['.'] < 15 &&
        H['['] < 5 && H[','] > 10 && H['+'] > 20 && r.has(29) && r.has(421) && r.has_any({75, 236}) &&
        r.has_any({1315, 468}) && cin(r, 656, 1, 5) && cin(r, 491, 3, 7) && cin(r, 168, 4, 8) &&
        in(r.c843_70(W), 1, 2) && in(r.c1561_298(W), 1, 2) && r.Pfill() && r.P(8) > 1 && r.P(11) > 0 &&
        r.P(12) > 4 && r.P(14) > 0 && r.P(33) > 2 && r.P(40) > 0 && r.P(41) > 8 && r.P(42) > 0 && r.P(47) > 0 &&
        r.P(48) > 0 && r.report(60260, 31))
        return r.status;
    // 5.
    {
        ByteSpan v{nullptr, 0};
        // L > 200 keeps the search start from going negative. Both words must sit at the very end:
        // for L = 1000, a is at least 800 and b is above 980, with more than 50 bytes between
        // them. The dictionary search then covers everything from a on.
        if (L > 200 && found(a = r.nx(1232, L - 200)) && found(b = r.nx(1720, a)) && b - a > 50 && L - b < 20 &&
            r.has(715, a, b) && r.has(1691, a, b) && r.has(1327, a, b) && slice_from(W, a, &v) &&
            found(r.d2find(263, 15, v)) && r.report(20411, 38))
            return r.status;
    }
    // 6.
    {
        ByteSpan v{nullptr, 0};
        // The positions build on one another: s is searched from a, and b from s, so a <= s <= b.
        // Four of the words must lie between s and b, while 1691 and 1327 may already appear from
        // a on. The dictionary search starts at s and leaves out the text before it.
        if (L > 200 && r.has(189) && found(a = r.seq(70, 0, {189, 168, 168, 491, 1172})) &&
            found(s = r.seq(100, a, {168, 1561, 503, 689, 491})) && found(b = r.nx(1451, s)) && in(b - s, 100, 300) &&
            r.has(1232, s, b) && r.has(15, s, b) && r.has(1521, s, b) && r.has(715, s, b) && r.has(1691, a, b) &&
            r.has(1327, a, b) && slice_from(W, s, &v) && found(r.d2find(263, 15, v)) && r.report(20412, 38))
            return r.status;
    }
    // 7.
    if (in(L, 4096, 262144) && r.has(189) && found(r.seq(70, 0, {189, 168, 168, 491})) &&
        found(a = r.seq(40, 0, {503, 1539, 1561})) && found(d = r.seq(120, a, {168, 1561, 503, 689, 491})) &&
        found(b = r.nx(1451, d)) && in(b - d, 4096, 8192) && found(e = r.seq(30, d, {1232, 491})) &&
        in(b - e, 2048, 4096) && found(q = r.seq(40, e, {1709, 531})) && q < b && r.c(480, e, b) == 1 &&
        r.c(576, e, b) == 1 && r.c(512, e, b) == 1 && r.c(168, e, b) == 1 && r.c(809, e, b) == 1 &&
        r.c(421, e, b) == 1 && r.c(848, e, b) == 1 && r.report(20413, 38))
        return r.status;
    // 8.
    {
        ByteSpan v{nullptr, 0};
        // The searches work backwards from s. s > 300 makes s - 300 a valid start for a, and t is
        // sought from up to 3000 bytes before a: from 2000 for a = 5000, from 0 for a = 1000. L -
        // t > 100 guarantees the 50 bytes that are sliced at t.
        if (in(L, 2048, 262144) && r.has(189) && found(s = r.seq(35, 0, {189, 189, 1539, 236})) && s > 300 &&
            found(a = r.seq(100, s - 300, {298, 656, 1172})) && a < s && r.has(1407, a, s) &&
            found(t = r.seq(35, a > 3000 ? a - 3000 : 0, {678, 1501, 1501})) && t < a && L - t > 100 &&
            slice(W, t, t + 50, &v) && found(r.d2find(29, 31, v)) && r.report(20417, 38))
            return r.status;
    }
    // 9.
    if (in(L, 2048, 524288) && r.has(173) && cin(r, 1709, 1, 9) && (n = r.c(1709)) > 0 && r.c(896) == n &&
        r.c(809) > n && found(a = r.seq(300, 0, {1222, 168, 896, 809, 809, 1709, 1172})) &&
        found(r.seq(300, a + 1, {1031, 896, 809, 809, 1709, 1172})) && found(b = r.seq(50, 0, {851, 740})) &&
        (E == 0 || (E > 100 && E < TL / 10)) &&
        found(s = r.seq(150, b > 4096 ? b - 4096 : 0, {629, 336, 473})) && in(b - s, 1000, 3000) &&
        cin(r, 1709, s, b, 1, 3) && (m = r.c(1709, s, b)) > 0 && r.c(896, s, b) == m && r.c(1172, s, b) == m &&
        r.c(809, s, b) > m && r.c(809, s, b) < 5 * m && cin(r, 1031, s, b, 9, 39) && (k = r.c(1031, s, b)) > 0 &&
        r.c(491, s, b) < k / 2 && r.report(20415, 27))
        return r.status;
    // 10.
    if (in(L, 4096, 65536) && E < 10 && S <= 2 && r.c(70) <= 3 && r.c(393) == 1 && r.c(170) == 1 &&
        found(r.seq(150, 0, {70, 393, 170, 330, 421})) && r.c(29) > L / 200 && r.c(818) > L / 2000 &&
        r.c(818) < L / 800 && r.c(503) > L / 2000 && r.c(503) < L / 800 && (n = r.c(491)) > L / 1000 && n > 15 &&
        r.c(1031) > n - 15 && r.c(168) > n + n / 2 && r.report(20427, 27))
        return r.status;
    // 11.
    if (in(L, 32768, 65536) && E < 10 && S <= 1 && r.c(393) == 1 && r.c(170) == 1 && r.c(429) < 3 &&
        found(a = r.seq(100, 0, {393, 170, 330, 421})) && a > L / 4 && (n = r.c(1501)) > L / 150 && n < L / 80 &&
        r.c(29) > n / 3 && r.c(1407) > L / 1000 && r.c(818) > L / 1000 && r.c(919) > L / 1000 &&
        r.c(512) > L / 1000 && f.letters > L / 2 && (k = r.c(1031)) > (j = r.c(491)) && in(k, L / 200, L / 100) &&
        in(j, L / 200, L / 100) && r.report(20435, 27))
        return r.status;
    // 12.
    if (in(L, 3000, 8192) && E < 100 && pct(L, TL) > 70 && r.has(314) && cin(r, 139, 1, 9) && r.c(1501) < 100 &&
        found(r.seq(300, 0, {298, 656, 105, 250, 918, 919, 419, 139})) && found(r.seq(50, 0, {1289, 407})) &&
        found(r.seq(50, 0, {314, 1461})) && found(r.seq(80, 0, {1031, 617, 1444, 379, 827})) &&
        (n = r.c(407)) > 0 && rule12_walk(r, n) && r.report(20446, 27))
        return r.status;
    // 14.
    if (in(L, 20480, 65536) && tnear(r, 500) && !html && E < 10 && cin(r, 1174, 1, 3) && cin(r, 393, 1, 3) &&
        cin(r, 307, 1, 3) && cin(r, 135, 1, 5) && ((x = r.c843_70(W)), (y = r.c1561_298(W)), true) &&
        (!(x > 3 || y > 3) || per_mille(x + y, L) >= 5) && r.Pfill() &&
        (r.P(4) > 150 || r.P(15) > 150 || r.P(23) > 150) && in(r.P(3), 1, 3) && in(r.P(13), 1, 3) &&
        per_mille(r.P(52), L) >= 10 && r.report(60261, 31))
        return r.status;
    // 13.
    if (in(L, 1024, 2048) && E < 20 && r.has(1172) && r.c(334) == 1 && cin(r, 134, 1, 3) &&
        found(b = r.seq(100, 0, {1232, 334, 181})) && b > L - 100 && found(a = r.seq(100, 0, {1539, 236, 1407, 491})) &&
        a < L / 4 && found(d = r.seq(60, a, {1539, 236, 134})) && found(e = r.seq(60, d, {1232, 1584, 1416})) &&
        e < b && r.report(20454, 38))
        return r.status;
    // 15.
    {
        ByteSpan v{nullptr, 0};
        // The comma expression sets m before the slice is taken. Testing n > m / 2 first also
        // stops an empty range, where 0 > 0 is false, before pct is called with m = 0. The quote
        // test looks only at the second half, from a + m / 2 to b.
        if (in(L, 500, 131072) && found(a = r.seq(80, 0, {938, 381, 1501, 938})) &&
            found(b = r.seq(80, a, {268, 945, 938, 938, 1494})) && ((m = b - a), slice(W, a, b, &v)) &&
            (n = letters(v)) > m / 2 && pct(n, m) > 70 && quote_before_space(W, a + m / 2, b) && r.report(20457, 27))
            return r.status;
    }
    // 16.
    if (L > 1024 && r.has(827) && r.has(369) && r.has(1477) && cin(r, 1046, 4, 19) &&
        found(a = r.seq(80, 0, {1444, 529, 168, 369})) && found(b = r.nx(491, a)) && r.has(841, b, b + 10) &&
        in(b - a, 100, 300) && found(r.seq(150, 0, {848, 390, 168, 369, 1477, 841})) &&
        ((found(d = r.seq(80, 0, {1444, 81, 168, 369})) && found(e = r.nx(491, d)) && in(e - d, 30, 80) &&
          (found(r.seq(50, e, {1444, 1359, 827})) || found(r.seq(100, e, {827, 756})))) ||
         (in(L, 4096, 16384) && found(r.seq(50, 0, {1709, 168, 827})))) &&
        r.report(20458, 38))
        return r.status;
    // 17.
    if (L > 1024 && r.has(827) && r.has(369) && r.has(1477) && cin(r, 1046, 3, 29) && found(r.seq(20, 0, {809, 609})) &&
        found(r.seq(180, 0, {1359, 168, 848, 390, 168, 369, 1477, 841})) &&
        found(a = r.seq(40, 0, {1444, 1359, 168})) &&
        ((b = r.nx(1494, a)) >= 0 || (b = r.nx(1501, a)) >= 0 || (b = r.nx(1521, a)) >= 0) && in(b - a, 400, 5000) &&
        cin(r, 168, a, b, 4, 14) && cin(r, 390, a, b, 1, 4) && (m = r.c(390, a, b)) > 0 && r.c(848, a, b) >= m &&
        r.c(473, a, b) >= m && r.c(1477, a, b) > m && r.c(848, a, b) < 10 &&
        (found(r.seq(150, 0, {827, 756})) || found(r.seq(150, 0, {827, 1501, 609}))) && r.report(20459, 38))
        return r.status;
    // 18.
    if (r.has(134) && r.has(236) && found(a = r.seq(200, 0, {134, 134, 236, 134, 1494})) &&
        ((s = a > 300 ? a - 300 : 0), r.c(656, s, a) == 1) && r.has(1501, s, a) && found(p = r.nx(1501, s)) &&
        found(q = r.nx(656, p)) && q < a && p < q && rule18_bytes(r, p, q) && r.report(20460, 38))
        return r.status;
    // 19.
    if (r.has(1285) && r.has(236) && found(a = r.seq(200, 0, {1561, 656, 1561, 1285, 1285, 236, 1494})) && a > 2048 &&
        rule19_walk(r, a) && r.report(20461, 38))
        return r.status;
    // 20.
    if (in(E, 151, 299) && L < TL / 4 && in(r.tags(TAG_FORM), 4, 10) && in(r.tags(TAG_LINK), 1, 3) &&
        rule20_steps(r) && r.report(20467, 38))
        return r.status;
    // 21.
    if (in(L, 7000, 16384) && E < 10 && r.c(393) == 1 && r.c(182) == 1 && r.c(507) == 1 && r.c(189) == 1 &&
        found(a = r.seq(30, 0, {189, 503})) && found(b = r.seq(50, a, {164, 841})) && b > L - 1024 &&
        r.has_from(324, b) && in(H[';'], TL / 40, L / 20) && in(H['='], TL / 40, TL / 20) && f.letters > TL / 2 &&
        in(f.digits, TL / 12, TL / 8) && cin(r, 1031, 2, 20) && (k = r.c(1031)) > 0 && cin(r, 491, k, 2 * k) &&
        (j = r.c(491)) > 0 && (m = r.c(70)) < 20 && in(k + j + m, 5, 50) && r.report(20468, 27))
        return r.status;
    // 22.
    if (in(L, 7000, 50000) && E < 10 && r.c(393) == 1 && r.c(182) == 1 && cin(r, 507, 1, 2) && cin(r, 503, 1, 4) &&
        found(b = r.seq(50, 0, {164, 841})) && b > L - 2048 && r.has_from(324, b) && in(H[';'], TL / 40, L / 20) &&
        in(H['='], TL / 40, TL / 15) && f.letters > TL / 2 && f.digits > TL / 20 &&
        (((y = r.seq(50, 0, {182, 503})) >= 0) || ((y = r.seq(25, 0, {491, 503})) >= 0) ||
         ((y = r.seq(40, 0, {154, 503})) >= 0) || true) &&
        ((y >= 0 && pct(y, L) > 70) || found(r.nx(1664, L / 2))) && (k = r.c(1031)) < L / 400 &&
        cin(r, 491, k / 2, 2 * k) && (j = r.c(491)) > 0 && (m = r.c(70)) < L / 400 &&
        in(k + j + m, L / 1000, L / 150) && r.report(20469, 27))
        return r.status;
    // 23.
    if (in(L, 500, 4096) && E < 15 && r.has(1407) && r.has(236) && r.has(1172) &&
        found(s = r.seq(100, 0, {236, 491, 1031})) && found(b = r.nx(491, s + 10)) && in(b - s, 700, 1024) &&
        r.c(1031, s, b) == 1 && r.c(236, s, b) == 1 && r.c(1501, s, b) == 1 && cin(r, 298, s, b, 2, 4) &&
        (k = r.c(1625, s, b)) > 0 && r.c(717, s, b) == k && found(a = r.nx(1031, s > 400 ? s - 400 : 0)) &&
        in(s - a, 150, 400) && r.c(1625, a, s) == 1 && cin(r, 1407, a, s, 1, 2) && r.c(236, a, s) == 1 &&
        r.c(1172, a, s) == 1 && r.report(20470, 27))
        return r.status;
    // 24.
    if (in(L, 4096, 8192) && E < 10 && r.has_all({1376, 507, 448, 1544, 1013}) && r.c(1013) < 2 && r.c(1208) == 1 &&
        r.c(800) == 1 && cin(r, 1012, 1, 2) && cin(r, 1391, 1, 2) && found(a = r.nx(1013)) &&
        found(b = r.nx(1272, a)) && in(b - a, L / 15, L / 8) && found(x = r.seq(300, 0, {466, 1208, 1499})) && x < b &&
        found(y = r.seq(300, x, {448, 1468, 962, 1088})) && y < b && pct(f.digits, L) < 8 && r.report(20477, 27))
        return r.status;
    // 25.
    if (in(L, 100, 1024) && E < 10 && r.c(307) == 1 && r.c(1391) == 1 && r.c(980) == 1 && found(a = r.nx(307)) &&
        found(b = r.nx(1088, a)) && b - a > L / 2 &&
        found(x = r.seq(200, a, {882, 259, 1446, 1404, 1494, 657, 1327})) &&
        x < b && r.report(20478, 27))
        return r.status;
    // 26.
    if (in(L, 100, 1024) && E < 10 && in(a = r.nx(1501), 0, 9) && found(b = r.nx(185)) && pct(b - a, L) > 80 &&
        found(x = r.seq(50, 0, {96, 407, 996, 1315, 1316})) && in(x, a, b) && in(b - x, L / 3, L - 50) &&
        r.report(20481, 27))
        return r.status;
    // 27.
    if (in(L, 10240, 32768) && f.letters > L / 2 && r.has(1608) && r.has(717) && r.has(1332) && r.c(322) == 1 &&
        r.c(1088) == 1 && r.c(393) == 1 && cin(r, 1441, 1, 2) && cin(r, 139, 1, 3) && cin(r, 468, 5, 14) &&
        cin(r, 1031, 11, 19) && found(r.seq(40, 0, {1702, 491})) && found(a = r.nx(1387)) && found(b = r.nx(1501, a)) &&
        in(b - a, 200, 500) && r.report(20484, 27))
        return r.status;
    // 28.
    if (in(L, 100, 10240) && E < 20 && in(S, 1, 2) && in(r.tags(TAG_META), 1, 6) &&
        found(b = r.seq(50, 0, {185, 503, 1444, 185})) && rule28_meta(r, b) && r.report(20485, 27))
        return r.status;
    // 29.
    if (in(L, 262144, 524288) && pct(f.letters, L) > 70 && r.c(800) < 5 && r.c(1300) < 3 &&
        found(a = r.seq(100, 0, {178, 1208, 1300})) && a < 100 && found(b = r.nx(1664, a)) && pct(b - a, L) > 90 &&
        r.count_in(512, b, 0, 4, 6) && (k = r.count_from(512, b)) > 0 && r.count_from(1285, b) == k &&
        r.count_from(236, b) < k && r.c(189) == 1 && r.count_from(189, b) == 1 &&
        found(r.seq(60, b, {1561, 656, 189})) && found(r.seq(400, b, {393, 951, 1391, 1376, 1088})) &&
        r.report(20488, 27))
        return r.status;

    // 30.
    if (in(L, 16384, 32768) && E < 10 && S == 1 && in(pct(f.letters, L), 16, 29) && in(pct(f.digits, L), 21, 34) &&
        in(r.nx(1501), 0, 9) && in(H[' '], L / 10, L / 4) && in(H['='], L / 25, L / 10) && in(H['+'], L / 30, L / 15) &&
        in(H[','], L / 25, L / 10) && in(H['.'], L / 200, L / 100) && H['='] > H[','] && (n = r.c(1501)) > L / 250 &&
        n < L / 150 && r.c(322) <= 3 && r.c(507) <= 1 && r.report(20492, 27))
        return r.status;
    // 31.
    {
        HtmlNode* fm;
        ByteSpan v{nullptr, 0}, o{nullptr, 0};
        // A count of 2 stands for one start tag and its end tag. The two limits on b - a work
        // together: a distance of 400 passes in a text of 460 bytes, at 86 percent, but not in one
        // of 480, at 83 percent. The form's attributes are read only after these cheaper tests.
        if (in(TL, 2000, 5000) && in(L, 200, 500) && in(E, 100, 300) && r.tags(TAG_TITLE) == 2 &&
            r.tags(TAG_SCRIPT) == 2 && r.tags(TAG_FORM) == 2 && in(r.tags(TAG_INPUT), 2, 5) && cin(r, 491, 1, 3) &&
            found(a = r.nx(1031)) && found(b = r.seq(15, a, {491, 1315})) && in(b - a, 200, 400) &&
            pct(b - a, L) > 85 && r.has(827, a, b) && (fm = r.first(TAG_FORM)) != nullptr &&
            set5_value(r, fm, A_ACTION, &v) && found(r.wfind(v, 407)) && set5_value(r, fm, A_ONSUBMIT, &o) &&
            found(r.wfind(o, 491)) && r.report(20495, 38))
            return r.status;
    }
    // 32.
    if (in(L, 4000, 6000) && pct(L, TL) < 50 && in(E, 21, 49) && (h = r.tags(TAG_SCRIPT) / 2) > 0 && r.c(853) == h &&
        r.c(1494) == h && found(a = r.seq(25, 0, {1494, 853})) && found(d = r.seq(25, a + 1, {1494, 853})) &&
        found(e = r.seq(150, a, {1031, 96, 1590, 473, 470, 242})) && e < d && found(r.seq(40, 0, {441, 1585, 407})) &&
        in(pct(H['%'], TL), 31, 39) && r.report(20504, 27))
        return r.status;
    // 33.
    if (in(L, 8192, 16384) && cin(r, 1709, 1, 4) && cin(r, 809, 1, 2) && cin(r, 314, 1, 2) && r.c(1232) < 10 &&
        found(a = r.seq(30, 0, {1232, 849, 168, 111})) && found(b = r.nx(260, a)) && in(b - a, L / 5, L / 2) &&
        found(d = r.seq(50, b, {1232, 727, 168, 827})) && found(e = r.nx(260, d)) && in(e - d, L / 10, L / 4) &&
        found(r.seq(200, 0, {249, 314, 260, 1039, 249, 21})) && found(r.seq(80, 0, {260, 1039, 1218, 1039})) &&
        r.report(20505, 38))
        return r.status;
    // 34.
    if (in(L, 2048, 8192) && tnear(r, 128) && !html && E < 10 && r.has(236) && r.has(1172) && r.has(518) &&
        cin(r, 168, 2, 6) && cin(r, 701, 1, 5) && cin(r, 1451, 1, 5) && cin(r, 656, 2, 6) && in(r.c843_70(W), 5, 11) &&
        in(r.c1561_298(W), 3, 7) && r.Pfill() && r.P(5) > 0 && r.P(6) > 0 && r.P(8) > 0 && r.P(9) > 0 &&
        r.P(13) > 0 && r.P(15) > 0 && r.P(40) > 0 && r.report(60262, 31))
        return r.status;
    // 35.
    if (in(L, 2048, 6144) && tnear(r, 128) && !html && E < 10 && r.has_all({1327, 189, 116, 1285, 503, 592, 182}) &&
        cin(r, 168, 1, 6) && cin(r, 1174, 1, 6) && in(r.c843_70(W), 1, 4) && in(r.c1561_298(W), 1, 4) && r.Pfill() &&
        r.P(40) > 0 && r.P(47) > 0 && r.report(60263, 31))
        return r.status;
    // 36.
    if (in(L, 4096, 16384) && TL > L && !html && E < 10 &&
        r.has_all({1012, 174, 855, 1646, 1282, 1174, 1347, 829, 116}) && r.has_any({182, 1179}) &&
        r.has_any({1407, 206}) && r.has_any({307, 1376}) && r.report(60264, 31))
        return r.status;
    // 37.
    if (in(L, 8192, 32768) && !html && E < 10 && r.has_all({189, 1327, 829, 1353, 236}) && in(r.c1561_298(W), 1, 4) &&
        cin(r, 1031, 30, 80) && r.Pfill() && r.P(4) > 0 && r.P(5) > 0 && r.P(6) > 0 && r.P(8) > 0 && r.P(9) > 0 &&
        r.P(10) > 0 && r.P(15) > 0 && r.P(28) > 0 && r.P(34) > 0 && r.P(35) > 0 && r.P(44) > 0 && r.report(60265, 31))
        return r.status;
    // 38.
    if (in(L, 102400, 204800) && TL > L && !html && E < 10 && r.has_all({116, 829, 1285, 1282, 236}) &&
        r.has_any({206, 1407}) && cin(r, 701, 1, 5) && cin(r, 101, 1, 5) && cin(r, 1174, 1, 5) && cin(r, 168, 1, 5) &&
        cin(r, 135, 1, 10) && cin(r, 1501, 5, 15) && r.c843_70(W) < 2 && r.Pfill() && r.P(5) > 0 &&
        r.report(60266, 31))
        return r.status;
    // 39.
    if (in(L, 1024, 4096) && tnear(r, 128) && !html && E < 10 &&
        r.has_all({1376, 1451, 1407, 1282, 1700, 1012, 1179, 58}) && in(r.c843_70(W), 6, 14) && r.c1561_298(W) < 2 &&
        r.report(60270, 31))
        return r.status;
    // 40.
    if (in(L, 1024, 4096) && TL > L && !html && E < 10 && r.no(91) && r.no(1232) &&
        r.has_all({1376, 829, 116, 1347, 1407, 75, 1282, 1646, 1174, 1012, 1179, 58}) && r.c1561_298(W) < 2 &&
        r.Pfill() && r.P(5) > 0 && r.P(6) > 0 && r.report(60273, 31))
        return r.status;
    // 41.
    if (in(L, 2048, 5000) && E < 30 && r.tags(TAG_SCRIPT) < 8 && in(H[','], L / 8, L / 4) && cin(r, 189, 1, 5) &&
        cin(r, 1608, 1, 3) && r.c(70) == 1 && pct(f.digits, L) > 50 && pct(f.letters, L) < 30 &&
        found(a = r.nx(1608)) && found(b = r.nx(1501)) && in(b - a, 1024, 2048) &&
        found(s = r.seq(100, 0, {70, 189})) &&
        s > L / 2 && r.report(20508, 27))
        return r.status;
    // 42.
    if (in(L, 102400, 1048576) && r.has(1414) && r.has(410) && r.has(1233) &&
        found(a = r.seq(60, 0, {934, 168, 482, 482, 701})) && found(b = r.seq(200, a + 102400, {1233, 540})) &&
        cin(r, 984, a, b, 1, 3) && in(b - a, 102400, 150000) && ((s = a > 100 ? a - 100 : 0), true) &&
        cin(r, 410, s, b, 1, 3) && in(r.nx(1414, s), 0, b - 1) && found(d = r.seq(40, s, {98, 540, 168})) &&
        found(d = r.seq(80, d, {1646, 848, 1186, 168})) && found(d = r.seq(80, d, {1507, 574, 182})) &&
        found(d = r.seq(60, d, {33, 164, 716})) && d < b && pct(f.digits, L) < 5 && f.punct > 3 * f.digits &&
        r.report(20512, 27))
        return r.status;
    // 43.
    if (in(L, 32768, 131072) && tnear(r, 128) && !html && E < 10 && in(H['['], 1, 4) && in(H['{'], 6, 14) &&
        r.no(91) && r.no(1232) && r.has(121) && cin(r, 409, 1, 3) && cin(r, 503, 1, 3) && cin(r, 1174, 1, 3) &&
        cin(r, 1382, 1, 3) && cin(r, 689, 1, 3) && cin(r, 1501, 1, 10) && in(r.c1561_298(W), 1, 3) &&
        in(r.c843_70(W), 1, 5) && r.report(60274, 31))
        return r.status;
    // 44.
    if (in(L, 32768, 524288) && !html && E < 10 && r.no(91) && r.no(1232) && r.has_all({1282, 206, 1012, 236, 58}) &&
        cin(r, 15, 1, 3) && cin(r, 829, 1, 3) && cin(r, 116, 1, 3) && cin(r, 1174, 1, 3) && cin(r, 168, 1, 3) &&
        cin(r, 1501, 5, 15) && r.c843_70(W) < 2 && r.c1561_298(W) > 3 && r.Pfill() && in(r.P(18), 1, 3) &&
        r.report(60275, 31))
        return r.status;
    // 45. Word 351 is tried only when word 331 is not found or its report let the function go on.
    if (in(L, 800, 524288) && E < 8 && found(a = r.nx(846, L > 4096 ? L - 4096 : 1)) && found(b = r.nx(484, a)) &&
        in(b - a, 400, 2048) && b > 300 && ((s = b - 300), r.c(657, s, b) == 1) && r.c(1584, s, b) == 1 &&
        r.c(1717, s, b) == 1 && r.c(334, s, b) == 1 && r.c(210, s, b) == 1 && (m = r.c(236, s, b)) <= 1 &&
        r.c(1172, s, b) == m) {
        if (rule45_words(r, s, false) && r.report(20515, 27)) return r.status;
        if (rule45_words(r, s, true) && r.report(20515, 27)) return r.status;
    }
    // 46.
    if (in(L, 600, 1048576) && (n = r.c(809)) > 6 && r.c(726) >= n && r.c(1031) >= n / 2 && r.has(130) &&
        found(r.seq(80, 0, {726, 1232, 473, 726})) && in(rule46_chains(r), 4, 10) && r.report(20520, 27))
        return r.status;
    // 47, 48: the shared counts.
    const bool forms_counted = cin(r, 130, 1, 3) && (k = r.c(130)) > 0 && r.c(1677) == k && r.c(28) == k &&
                               r.c(1579) == k && r.c(978) == k;
    // 47.
    if (in(TL, 4096, 32768) && in(L, 100, 300) && in(E, 100, 200) && in(r.tags(TAG_FORM), 1, 4) &&
        r.tags(TAG_IMG) < 30 && r.tags(TAG_INPUT) < 8 && forms_counted) {
        // The form walk runs only when the document's sizes and the shared word counts already
        // fit, since those were computed above without touching the form elements.
        for (HtmlNode* fm = r.first(TAG_FORM); fm; fm = r.tnext(fm))
            if (telling_form(r, fm)) {
                if (r.report(20522, 38)) return r.status;
                // One suitable form is enough. This line is reached when the report lets the
                // function go on, and leaving the loop keeps the same code from being reported
                // again for every further form.
                break;
            }
    }
    // 48.
    if (in(TL, 4096, 32768) && L >= 100 && L <= TL / 8 && in(E, 100, 400) && in(n = r.tags(TAG_FORM), 4, 12) &&
        r.tags(TAG_IMG) < 30 && in(r.tags(TAG_INPUT), 2 * n, 4 * n) && forms_counted) {
        g = 0;
        // End tags add nothing, because telling_form accepts start tags only. The sum therefore
        // counts forms, while n counts tags of both kinds.
        for (HtmlNode* fm = r.first(TAG_FORM); fm; fm = r.tnext(fm)) g += telling_form(r, fm) ? 1 : 0;
        // Every form must be telling, not just some of them: with n = 8 tags there are four forms
        // and g must be 4. Rule 47 settles for one.
        if (g == n / 2 && r.report(20525, 38)) return r.status;
    }
    // 49.
    {
        HtmlNode* fm;
        ByteSpan v{nullptr, 0};
        // The counts are filters ahead of the hash, which has the final say: the working text must
        // hash to exactly this value, so a text that differs will in practice not match. The
        // limits scale with the page: 15 input tags call for 28 to 32 label tags, and S = 5 calls
        // for 20 to 30 script tags.
        if (in(TL, 16384, 32768) && L < 2048 && r.tags(TAG_FORM) == 2 && in(n = r.tags(TAG_INPUT), 11, 19) &&
            in(r.tags(TAG_LABEL), 2 * n - 2, 2 * n + 2) && cin(r, 1501, 1, 3) && (s = S) > 4 &&
            in(r.tags(TAG_SCRIPT), 4 * s, 6 * s) && (fm = r.first(TAG_FORM)) != nullptr &&
            value_with(r, fm, A_ACTION, 5, 15, &v) && found(r.wfind(v, 407)) && r.hash(W) == 0x6FB502C4u &&
            r.report(20533, 38))
            return r.status;
    }
    // 50.
    if (in(TL, 2000, 8000) && L < 2048 && E < 100 && r.tags(TAG_FORM) <= 2 && r.tags(TAG_SCRIPT) == 2 && S > 2 &&
        cin(r, 1031, 1, 3) && cin(r, 985, 4, 10) && found(a = r.seq(20, 0, {1031, 985})) && found(b = r.nx(164, a)) &&
        in(b - a, 200, 300) && r.c(701, a, b) == 1 && rule50_steps(r) && r.report(20534, 38))
        return r.status;
    // 51.
    if (in(TL, 10240, 16384) && in(L, 3000, 6000) && E < 50 && in(s = S, 3, 5) && r.c(1494) == s && r.c(853) == s &&
        found(a = r.nx(1031)) && found(b = r.nx(314, a)) && in(b - a, 300, 500) && cin(r, 809, a, b, 2, 3) &&
        (m = r.c(809, a, b)) > 0 && r.c(1451, a, b) == m && r.c(473, a, b) == m && in(pct(H['%'], TL), 31, 39) &&
        in(pct(f.digits, TL), 41, 59) && r.c(407) == 1 && r.c(441) == 2 && r.report(20535, 38))
        return r.status;
    // 53.
    if (in(TL, 10240, 16384) && L < 1024 && r.tags(TAG_FORM) == 2 && r.tags(TAG_INPUT) == 4 &&
        r.tags(TAG_STYLE) == 2 && in(r.tags(TAG_A), 10, 20) &&
        (found(r.seq(80, 0, {1232, 223, 740, 843})) || found(r.seq(80, 0, {1232, 223, 740, 70}))) &&
        rule53_steps(r) && r.report(20537, 38))
        return r.status;
    // 52.
    {
        HtmlNode* fm;
        ByteSpan v{nullptr, 0};
        // fm is set inside the condition and its action is read right after the null test. The
        // range 4..16 on the action's length also ensures that the tail test has its four bytes.
        // rule52_steps, which reads title and button texts, comes last.
        if (in(TL, 102400, 524288) && L > TL / 2 && E < 200 && in(S, 3, 8) && r.tags(TAG_FORM) == 2 &&
            r.tags(TAG_BUTTON) == 2 && (fm = r.first(TAG_FORM)) != nullptr && value_with(r, fm, A_ACTION, 4, 16, &v) &&
            in(r.tags(TAG_INPUT), 2, 20) && set5_tail4_starts2(v, 440) && rule52_steps(r) && r.report(20539, 38))
            return r.status;
    }
    // 54.
    {
        HtmlNode* hd;
        HtmlNode* hd2;
        // hd and hd2 are neighbours in the head chain, normally the start tag and its end tag, and
        // the stretch between them must exceed 80 percent of the document. Both null tests come
        // before the offsets are read. Word 1402 must begin in the last 19 bytes of the working
        // text.
        if (in(TL, 4096, 8192) && in(L, 100, 300) && E < 100 && in(S, 1, 3) && r.tags(TAG_OBJECT) == 2 &&
            in(r.tags(TAG_PARAM), 20, 30) && r.c(1402) == 1 && cin(r, 1501, 2, 4) && found(a = r.nx(1402)) &&
            L - a < 20 && (hd = r.first(TAG_HEAD)) != nullptr && (hd2 = r.tnext(hd)) != nullptr && r.off(hd) > 0 &&
            r.off(hd2) > r.off(hd) && pct(r.off(hd2) - r.off(hd), TL) > 80 && r.F(10017) == 1 && rule54_param(r) &&
            r.report(20540, 38))
            return r.status;
    }
    // 55.
    {
        ByteSpan x{nullptr, 0};
        // Both dictionary words must be in the title, in either order. The title is checked before
        // rule55_form, which has to walk the inputs.
        if (L < 1024 && r.tags(TAG_FORM) == 2 && r.tags(TAG_INPUT) == 4 && E < 100 &&
            doc_tag_first_text(r.D, TAG_TITLE, &x) && in(len(x), 10, 40) && found(r.d2find(320, 31, x)) &&
            found(r.d2find(485, 31, x)) && rule55_form(r) && r.report(20543, 38))
            return r.status;
    }
    // 56.
    if (in(L, 1024, 8192) && E < 100 && found(a = r.seq(100, 0, {689, 1455, 185, 324})) &&
        found(b = r.seq(30, a, {314, 324})) && found(c = r.nx(1170, a)) && found(d = r.nx(168, c)) &&
        r.has(1431, c, d) && r.has(414, c, d) && r.has(999, c, d) && r.has(298, c, d) && r.has(656, c, d) &&
        found(e = r.seq(100, d, {168, 324, 379, 259, 1096})) &&
        found(e = r.seq(180, e, {118, 101, 118, 118, 890, 118, 223, 848, 1402})) &&
        found(e = r.seq(180, e, {1170, 441, 848, 193})) && found(e = r.seq(50, e, {1646, 322, 1686, 167})) &&
        found(e = r.seq(150, e, {407, 804, 507})) && e < b && r.report(20544, 27))
        return r.status;
    // 57.
    if (in(L, 2048, 4096) && E < 100 && (n = r.c(1305)) > L / 30 && n < L / 10 && in(a = r.nx(1501), 0, 99) &&
        found(b = r.nx(1501, a + 4)) && b < 1024 && found(e = r.nx(314)) && L - e < 50 && r.c(185, a, b) == 1 &&
        r.c(848, a, b) == 1 && r.c(1455, a, b) == 1 && (n = r.c(1501)) > 0 && n < L / 100 &&
        in(r.seq(40, 0, {1431, 414, 999, 890}), 0, b - 1) && in(r.seq(40, 0, {379, 259, 1096}), 0, b - 1) &&
        found(r.seq(100, 0, {612, 1444, 324})) && H[0x22] > H[';'] && f.digits > f.letters / 2 &&
        r.report(20545, 27))
        return r.status;
    // 58.
    if (in(L, 300, 2048) && E < 100 && r.c(185) == 1 && cin(r, 689, 1, 3) && cin(r, 1455, 1, 3) &&
        found(a = r.seq(40, 0, {1170, 1431, 414})) && found(r.seq(30, 0, {407, 101, 804})) &&
        found(r.seq(40, 0, {507, 388, 1455, 503})) &&
        ((found(p = r.nx(1144, a)) && ((p += 7), true)) || (found(p = r.nx(167, a)) && ((p += 8), true))) &&
        p + 100 < L && rule58_words(W, p) && r.report(20546, 27))
        return r.status;

    // This is reached when no report has ended the function, which includes the case where rule 1
    // gave its weaker outcome. The same context r goes along, so the remaining rules continue with
    // its state, and their status becomes the result.
    return rules_common_set5_rest(r, f);
}
