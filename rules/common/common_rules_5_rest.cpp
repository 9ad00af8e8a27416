// Common rule function 5, rules 59-92 (rules_common_set5_rest): word counts and chains with
// byte-histogram profiles of the whole working text or of a stretch of it, the HTML document's
// titles, forms, buttons, paragraphs, links, h3, object and param elements and script records,
// byte patterns around anchors, and two fingerprints by the host's hash. Three rules take a work
// buffer from the host; when it cannot be had the function ends with STATUS_NO_MEMORY, so a scan
// that could not run its rules never reads as clean.
#include "module/char_class.h"
#include "rules/common/common_rules_5_rest.h"
#include "rules/html_pdf/html_features.h"
#include "text/dictionaries.h"
#include "text/statistics.h"

namespace {

// Tags and attributes are both plain i32 numbers, so the compiler cannot tell them apart. The TAG_
// names go to calls such as r.first and r.tags, and the A_ names to set5_value and value_with as
// the attribute argument. A mix-up would compile and silently make a rule test something else.
constexpr i32 TAG_A = SET5_TAG_A;
constexpr i32 TAG_BUTTON = SET5_TAG_BUTTON;
constexpr i32 TAG_DIV = SET5_TAG_DIV;
constexpr i32 TAG_FORM = SET5_TAG_FORM;
constexpr i32 TAG_H3 = SET5_TAG_H3;
constexpr i32 TAG_HTML = SET5_TAG_HTML;
constexpr i32 TAG_INPUT = SET5_TAG_INPUT;
constexpr i32 TAG_NOSCRIPT = SET5_TAG_NOSCRIPT;
constexpr i32 TAG_OBJECT = SET5_TAG_OBJECT;
constexpr i32 TAG_P = SET5_TAG_P;
constexpr i32 TAG_PARAM = SET5_TAG_PARAM;
constexpr i32 TAG_SCRIPT = SET5_TAG_SCRIPT;
constexpr i32 TAG_SPAN = SET5_TAG_SPAN;
constexpr i32 TAG_TITLE = SET5_TAG_TITLE;
constexpr i32 A_CODEBASE = SET5_ATTR_CODEBASE;
constexpr i32 A_HREF = SET5_ATTR_HREF;
constexpr i32 A_SRC = SET5_ATTR_SRC;
constexpr i32 A_VALUE = SET5_ATTR_VALUE;

using namespace set5_terms;

bool is_quote(const ByteSpan& x, i32 i) { return is_byte(x, i, 0x22) || is_byte(x, i, 0x27); }
// The number of bytes c in W[a..b) cut to W.
i32 bytes_in(const ByteSpan& w, i32 a, i32 b, u8 c) {
    ByteSpan v{nullptr, 0};
    // A range that slice_clipped refuses counts as 0 rather than as an error. The callers, rules
    // 65 and 69, ask for at least 20 and 10 bytes, so such a range fails them.
    return slice_clipped(w, a, b, &v) ? byte_count(v, c) : 0;
}

// 59. Steps 1-4: the title, a lone form with a telling action and input, the button, then a
// paragraph among the first five p elements.
bool rule59_steps(const RuleContext& r) {
    ByteSpan x{nullptr, 0}, y{nullptr, 0};
    if (!(doc_tag_first_text(r.D, TAG_TITLE, &x) && featx_match_title_text(&x, r.services))) return false;
    HtmlNode* fm = featx_find_form_with_action(r.D, nullptr);
    // r.tnext(fm) must be null, so a further form element after the found one rejects the page.
    // This is stricter than the caller's tag count, which lets one or two through.
    if (!fm || r.tnext(fm) || !featx_find_form_input(r.D, fm, 0, r.services)) return false;
    if (!(doc_tag_first_text(r.D, TAG_BUTTON, &y) && featx_match_button_text(&y, r.services))) return false;
    i32 walked = 0;
    // walked goes up in the loop header, so p elements that fail is_start use up one of the five
    // places too. With two such elements among the first five, only three paragraphs are really
    // tested.
    for (HtmlNode* e = r.first(TAG_P); e && walked < 5; e = r.tnext(e), ++walked) {
        ByteSpan z{nullptr, 0};
        // is_start and r.text come first because z holds nothing until r.text has filled it. All
        // three lookups must then hit in the same paragraph; hits spread over several paragraphs
        // do not add up.
        if (is_start(r, e) && r.text(e, &z) && in(len(z), 20, 80) && set5_d2find_over(r, 423, 62, z, 4) &&
            found(r.d2find(478, 62, z)) && set5_d2find_over(r, 505, 62, z, 4))
            return true;
    }
    return false;
}

// 60. The a start tags whose href ends in a telling four bytes: three in a row (the first of
// the chain counts without word 1).
bool rule60_links(const RuleContext& r) {
    // k numbers the a start tags from 1, last is the number of the latest hit, and 0 means no hit
    // yet. Other elements in the walk do not move k, so two links are neighbours when their
    // numbers differ by one.
    i32 k = 0, last = 0, hits = 0;
    for (HtmlNode* e = r.first(TAG_A); e; e = r.tnext(e)) {
        if (!is_start(r, e)) continue;
        ++k;
        ByteSpan v{nullptr, 0};
        // A link that fails here is skipped without touching last, so the gap only shows at the
        // next telling link. With hits at k = 4 and 5 and a miss at 6, a telling link at 7 is not
        // 5 + 1 and ends the rule with false.
        if (!(set5_value(r, e, A_HREF, &v) && len(v) > 5 && set5_tail4_starts2(v, 440))) continue;
        // The first telling link must pass pre2 with word 1, unless it is the very first a start
        // tag: then k is 1 and last is 0, so the second test holds by itself. A first telling link
        // that passes neither test ends the rule at once.
        if ((last == 0 && pre2(v, 1)) || k == last + 1) {
            ++hits;
            last = k;
            if (hits == 3) return true;
        } else {
            return false;
        }
    }
    return false;
}

// 61. The h3 chain in two states. The h3 element that sets state 1 (its next element is a
// telling link) is not itself tested in state 1: the test starts with the next h3 element.
bool rule61_headings(const RuleContext& r) {
    // The state only goes from false to true. While it is false, each h3 start tag tries again
    // with the element after it, and once it is true that branch is not entered any more.
    bool state1 = false;
    for (HtmlNode* e = r.first(TAG_H3); e; e = r.tnext(e)) {
        if (!is_start(r, e)) continue;
        if (!state1) {
            HtmlNode* n = r.enext(e);
            ByteSpan v{nullptr, 0};
            // n is the next element of whatever kind, so it has to be checked for null and for
            // being a link before its href is read. value_with must stay ahead of d2find, since it
            // fills v.
            state1 = n && r.tag(n) == TAG_A && value_with(r, n, A_HREF, 8, 12, &v) && found(r.d2find(109, 15, v));
            continue;
        }
        ByteSpan x{nullptr, 0};
        if (r.text(e, &x) && in(len(x), 25, 35) && pre2(x, 23) && found(r.d2find(571, 15, x)) &&
            found(r.d2find(43, 15, x)))
            return true;
    }
    return false;
}

// 63. After the hashed span: a script record about d bytes long that begins with word 189.
bool rule63_script(const RuleContext& r, i32 d) {
    for (ScriptWalk b(r); b.next();) {
        ByteSpan head{nullptr, 0};
        // d is the caller's offset of the first ';' after word 189, so the rule looks for a script
        // record about as long as that first statement. For d = 700 the length must be close to
        // 690..710.
        if (in(len(b.text), d - 10, d + 10) && slice_head(b.text, 10, &head) && pre1(head, 189)) return true;
    }
    return false;
}

// 63. The 300 bytes from the first '(' within 30 bytes of b hash to the fingerprint.
bool rule63_hash(const RuleContext& r, i32 b) {
    // The caller has checked b + 300 < L, so the 30 positions looked at here all lie inside W.
    const ByteSpan& W = r.W;
    i32 j = -1;
    for (i32 i = 0; i <= 29; ++i)
        if (is_byte(W, b + i, '(')) {
            j = i;
            break;
        }
    ByteSpan v{nullptr, 0};
    // The end is tested again because the span starts at the parenthesis, not at b. With j = 12
    // the hashed bytes are W[b+12..b+312), which can run past the end the caller checked. The hash
    // comes last, after slice has filled v, and it covers exactly 300 bytes, so another length
    // would never match the fingerprint.
    return j >= 0 && b + j + 300 < len(W) && slice(W, b + j, b + j + 300, &v) && r.hash(v) == 0xF99C1C82u;
}

// 65. The last script record is 500..700 bytes and begins with word 189.
bool rule65_script(const RuleContext& r) {
    HtmlScript* s = doc_script_last(r.D);
    ByteSpan y{nullptr, 0}, head{nullptr, 0};
    // The tests depend on their order: s must be non-null before its text is read, and y must be
    // filled before its length and its ten-byte head are used.
    return s && doc_script_text(r.D, s, &y) && in(len(y), 500, 700) && slice_head(y, 10, &head) && pre1(head, 189);
}

// 67. Steps 1-4: the object and its codebase, the first long param value, its name characters
// copied into a host buffer, and seven of nine words among them.
bool rule67_steps(const RuleContext& r, bool* no_memory) {
    const i32 TL = len(r.T);
    HtmlNode* o = r.first(TAG_OBJECT);
    ByteSpan v{nullptr, 0}, u{nullptr, 0};
    // The object must start within the first hundredth of the raw text. The caller allows 700 to
    // 2048 bytes, so the limit is tiny: at TL = 700 the offset must be below 7.
    if (!o || !(r.off(o) < TL / 100) || doc_element_width(r.D, o) != 1 || !value_with(r, o, A_CODEBASE, 16, 64, &v) ||
        !found(r.d2find(390, 62, v)))
        return false;
    bool got = false;
    // The loop ends at the first param value longer than half of the raw text. got is tested
    // before the next element is read, so u still holds that value afterwards.
    for (HtmlNode* e = r.first(TAG_PARAM); e && !got; e = r.tnext(e))
        got = set5_value(r, e, A_VALUE, &u) && len(u) > TL / 2;
    if (!got) return false;
    // At most len(u) bytes are copied, so one byte more than that is enough and the copy loop
    // needs no bounds check of its own.
    WorkBuffer buffer(static_cast<u32>(len(u)) + 1, true, r.services);
    // A plain false would look like a rule that did not match. The flag lets the caller tell the
    // two cases apart and end the function.
    if (!buffer.ok()) {
        *no_memory = true;
        return false;
    }
    i32 n = 0;
    for (i32 i = 0; i < len(u); ++i)
        if (char_is(u.data[i], CHAR_NAME)) buffer.data()[n++] = u.data[i];
    // More than a quarter of the value must be name characters. For a value of 1000 bytes at least
    // 251 have to remain, otherwise the nine word searches are skipped.
    if (!(n > len(u) / 4)) return false;
    const ByteSpan copied = buffer.span(n);
    i32 held = 0;
    // Each word adds at most one, however often it occurs, so seven different entries of the list
    // must be present. The search runs over the filtered copy, so words broken up by other
    // characters in the value are found whole.
    for (const i32 k : {417, 185, 103, 349, 290, 312, 440, 452, 210}) held += found(r.d2find(k, 62, copied)) ? 1 : 0;
    return held >= 7;
}

// 68. The first '[' 0x22 in W[a-1024..a), then the first seven letters quoted in the 64 bytes
// from it begin with word 1451.
bool rule68_letters(const RuleContext& r, i32 a) {
    const ByteSpan& W = r.W;
    ByteSpan v{nullptr, 0};
    if (!slice_clipped(W, a - 1024, a, &v)) return false;
    const i32 d = r.find_bytes(v, "[\"");
    if (d < 0) return false;
    // The slice may have been clipped, so its start is taken from the data pointer instead of
    // being assumed to be a - 1024. q is then an offset into W, which the 64-byte window needs
    // because it may reach beyond the slice.
    const i32 q = static_cast<i32>(v.data - W.data) + d;
    if (!(q + 64 < len(W))) return false;
    // The loop stops at n = 7, so the eight bytes are never overrun.
    u8 gathered[8] = {};
    i32 n = 0;
    bool inside = false;
    // q stands on '[' and the quote after it switches inside on, then each further quote flips it.
    // From ["ab","cd"] the letters a, b, c and d are gathered, so a word split over several
    // strings is joined again. Single quotes do not count.
    for (i32 i = q; i < q + 64 && n < 7; ++i) {
        const u8 c = W.data[i];
        if (c == 0x22)
            inside = !inside;
        else if (inside && char_is(c, CHAR_LETTER))
            gathered[n++] = c;
    }
    return pre1(ByteSpan{gathered, static_cast<u32>(n)}, 1451);
}

// 73. Each of the five words, at its first whole-word occurrence, stands between quotes.
bool rule73_quoted(const RuleContext& r) {
    const ByteSpan& W = r.W;
    for (const i32 w : {134, 139, 1187, 651, 984}) {
        const i32 p = r.dl(w, 0, W, 3);
        const i32 L = dict_word_length(DICT_1, w);
        // p > 0 and p + L < len(W) make sure there is a byte on both sides to look at. The two
        // quotes may be of different kinds. A first occurrence without quotes fails the rule even
        // if a later one has them.
        if (!(p >= 0 && L > 0 && p > 0 && p + L < len(W) && is_quote(W, p - 1) && is_quote(W, p + L))) return false;
    }
    return true;
}

// 72, 74. W[x-1] = '.', W[x+5] = '(' and W[x+6] = ')'.
bool call_shape(const ByteSpan& w, i32 x) {
    // The distance of five fits only a word of five bytes at x. In .abcde() with x = 1 the dot is
    // at 0 and the parentheses are at 6 and 7, so x + 6 has to be a valid index.
    return x > 0 && x + 6 < len(w) && is_byte(w, x - 1, '.') && is_byte(w, x + 5, '(') && is_byte(w, x + 6, ')');
}

// 74. The first whole-word 540 after s with the call shape decides.
bool rule74_walk(const RuleContext& r, i32 s) {
    // The search restarts at p + 1, so it always moves on. The first hit with the call shape may
    // decide because later ones lie even further from s and could not come back under the limit of
    // 1023.
    for (i32 p = r.dl(540, s + 1, r.W, 3); p >= 0; p = r.dl(540, p + 1, r.W, 3))
        if (call_shape(r.W, p)) return in(p - s, 1, 1023);
    return false;
}

// 75. Some script start tag's src of 6..20 bytes ends in word 150.
bool rule75_script(const RuleContext& r) {
    for (HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        ByteSpan v{nullptr, 0}, t{nullptr, 0};
        // value_with has already limited v to at least 6 bytes, so len(v) - 3 cannot be negative.
        // It must stay ahead of slice_from for that reason.
        if (is_start(r, e) && value_with(r, e, A_SRC, 6, 20, &v) && slice_from(v, len(v) - 3, &t) && pre1(t, 150))
            return true;
    }
    return false;
}

// 78. The stretch W[a..b): no letter or digit in its first 2048 bytes, then its own histogram.
bool rule78_stretch(const RuleContext& r, i32 a, i32 b, bool* no_memory) {
    ByteSpan x{nullptr, 0}, head{nullptr, 0};
    if (!slice(r.W, a, b, &x) || !slice_head(x, min_of(2048, len(x)), &head)) return false;
    // This test needs no work memory, so it comes before the histogram. A stretch it rejects
    // cannot end the whole function for want of memory.
    if (bytes_of_class(head, CHAR_LETTER | CHAR_DIGIT) != 0) return false;
    WorkHistogram G(false, r.services);
    if (!G.ok()) {
        *no_memory = true;
        return false;
    }
    // r.H covers the whole text, so the shares within the stretch need this separate histogram of
    // x alone.
    stats_build_histogram(&x, G.get());
    const i32* g = G.counts();
    return pct(stats_count_punctuation(G.get()), len(x)) > 90 && in(g['_'], 1000, 2000) && in(g['$'], 1000, 2000);
}

// 90. Steps 1-2: at most k occurrences of 189, the first with its words close before and after,
// then the histogram of the text from it to the end.
bool rule90_steps(const RuleContext& r, i32 k, bool* no_memory) {
    // p keeps the latest occurrence across steps, so each round searches behind the one before.
    // The loop stops at the first occurrence that qualifies, and p then marks the start of the
    // text to be profiled.
    i32 p = -1;
    bool qualified = false;
    for (i32 step = 0; step < k && !qualified; ++step) {
        p = step == 0 ? r.nx(189, 0) : r.nx(189, p + 1);
        if (p == -1) return false;
        // p > 150 keeps the start of the window in front of it from going below zero. The count of
        // 2 takes in the occurrence at p itself, so exactly one more must follow within 100 bytes.
        qualified = p > 150 && r.c(1539, p - 150, p) == 1 && r.c(491, p - 150, p) == 1 && r.c(189, p, p + 100) == 2;
    }
    if (!qualified) return false;
    ByteSpan x{nullptr, 0};
    if (!slice_from(r.W, p, &x)) return false;
    WorkHistogram G(false, r.services);
    if (!G.ok()) {
        *no_memory = true;
        return false;
    }
    stats_build_histogram(&x, G.get());
    const i32* g = G.counts();
    const i32 n = len(x);
    const i32 s = g['o'] + g['l'] + g['1'] + g['0'] + g[')'] + g['+'] + g['('];
    // The limits work together. For n = 10000 with 600 '(' there must be 550 to 650 '+', both
    // inside 5 to 10 percent, and the seven characters summed in s must make up about 4600 to 5900
    // bytes. The fixed limits on '(' and ';' do not grow with n.
    return in(n, 3000, 15000) && pct(stats_count_digits(G.get()), n) > 55 &&
           pct(stats_count_punctuation(G.get()), n) > 20 && in(g['('], 250, 1000) &&
           in(g['+'], g['('] - 50, g['('] + 50) && in(pct(g['('], n), 5, 10) && in(pct(g['+'], n), 5, 10) &&
           g[';'] < 20 && in(pct(s, n), 46, 59);
}

// 86. A script record of 100..500 bytes holding words 1233, 934 and 540.
bool rule86_script(const RuleContext& r) {
    for (ScriptWalk b(r); b.next();)
        if (in(len(b.text), 100, 500) && found(r.wfind(b.text, 1233)) && found(r.wfind(b.text, 934)) &&
            found(r.wfind(b.text, 540)))
            return true;
    return false;
}

}  // namespace

// Each rule is one chain of && that ends in r.report, so nothing is reported before all its tests
// hold. When report returns true the function ends with r.status; otherwise the next rule runs.
// The blocks are therefore tried in source order, where 84 shares a block with 82 and 85 comes
// before 83. Moving a block can change which rule reports first.
Status rules_common_set5_rest(RuleContext& r, const Set5Counts& f) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    // L measures r.W and TL measures r.T, and many rules compare the two. Rule 61, for example,
    // needs L below a tenth of TL. Swapping them would change the meaning of such a test without
    // any compile error.
    const i32 TL = len(r.T);
    const i32 E = r.elements();
    const i32 S = r.scripts();
    const bool html = r.present(TAG_HTML);
    const HistogramView& H = r.H;
    // The flag is shared by rules 67, 78 and 90. Each of them returns as soon as it is set, so it
    // is still false when the next one starts.
    bool no_memory = false;
    // These are scratch variables shared by all rules and they have no initial value. Most are set
    // inside the conditions, so a term that reads one must stand to the right of the term that
    // sets it. A value left from an earlier rule must not be relied on, because that rule may have
    // stopped before setting it.
    i32 a, b, c, d, e, g, h, k, m, n, p, q, s, v, x, y, z;

    // 59.
    if (in(TL, 90000, 150000) && r.tags(TAG_TITLE) == 2 && in(r.tags(TAG_FORM), 1, 2) && in(L, 40000, 70000) &&
        in(r.tags(TAG_INPUT), 30, 50) && in(E, 200, 400) && in(S, 15, 30) && rule59_steps(r) && r.report(20551, 38))
        return r.status;
    // 60.
    {
        ByteSpan t{nullptr, 0};
        // n is set to the element count inside the range test, and the later terms scale with it.
        // For 540 elements there must be more than 270 div tags and 90 to 135 span tags.
        if (in(TL, 20000, 30000) && in(L, 1000, 2000) && r.tags(TAG_TITLE) == 2 && r.tags(TAG_FORM) == 0 &&
            in(n = E, 501, 599) && r.tags(TAG_DIV) > n / 2 && r.tags(TAG_A) < 50 && r.tags(TAG_NOSCRIPT) == 2 &&
            in(r.tags(TAG_INPUT), 1, 4) && in(r.tags(TAG_BUTTON), 15, 25) && in(r.tags(TAG_SPAN), n / 6, n / 4) &&
            in(S, 4, 8) && doc_tag_first_text(r.D, TAG_TITLE, &t) && len(t) < 10 && pre2(t, 392) && rule60_links(r) &&
            r.report(20558, 38))
            return r.status;
    }
    // 61.
    if (in(TL, 4000, 8000) && L < TL / 10 && r.tags(TAG_TITLE) == 2 && r.tags(TAG_FORM) == 0 && in(n = E, 151, 249) &&
        in(r.tags(TAG_H3), 4, 6) && in(r.tags(TAG_DIV), n / 3, n / 2) && in(r.tags(TAG_A), 10, 30) &&
        r.tags(TAG_INPUT) == 0 && in(r.tags(TAG_SPAN), 3, 10) && in(S, 3, 8) && rule61_headings(r) &&
        r.report(20559, 38))
        return r.status;
    // 62.
    if (in(TL, 1000, 2000) && f.digits > f.letters && f.punct > f.letters && H[' '] < 10 && H['('] == H[')'] &&
        in(H['('], 100, 200) && in(H['+'], 100, 200) && in(H['0'] + H['1'], 150, 300) &&
        in(H['l'] + H['o'], 200, 450) && cin(r, 189, 3, 4) && cin(r, 1539, 1, 2) && r.c(491) == 1 &&
        in(r.nx(491), 0, 199) && in(r.topcount(), H['('], 2 * H['(']) && in(r.topcount(), H['l'], H['l'] + H['o']) &&
        r.report(20560, 27))
        return r.status;
    // 63.
    {
        ByteSpan span{nullptr, 0};
        // The digits must be at least 400 and at most TL / 20, so the raw text has to be 8000
        // bytes or longer. min_of keeps the span within W when fewer than 1024 bytes follow a. d
        // counts from a, not from the start of W, and is handed on as the expected script length.
        if (L > 500 && E > 0 && f.digits >= 400 && f.digits <= TL / 20 && f.digits < f.letters &&
            found(a = r.nx(189)) &&
            found(b = r.nx(236, a)) && b - a < 30 && r.has(1539, a, b) && slice(W, a, a + min_of(L - a, 1024), &span) &&
            found(d = r.find_bytes(span, ";")) && in(d, 600, 800) && b + 300 < L && rule63_hash(r, b) &&
            rule63_script(r, d) && r.report(20561, 38))
            return r.status;
    }
    // 64.
    if (in(L, 2000, 4000) && in(a = r.nx(1444), 0, 9) && found(b = r.nx(314, a)) && b - a > L / 2 &&
        found(s = r.seq(120, a + 10, {1444, 656, 1444, 656, 1232, 1584, 397})) && in(s - a, 800, 1024) &&
        r.c(1327, a, s) == 1 && r.c(1117, a, s) == 1 && r.c(853, s, b) == 1 && r.c(1608, s, b) == 1 &&
        r.c(1407, s, b) == 1 && r.c(512, s, b) == 1 && found(r.seq(50, s, {853, 1407, 512})) &&
        found(r.seq(100, b, {1399, 1444, 1315})) && r.report(20562, 27))
        return r.status;
    // 65.
    if (L > 500 && r.has(189) && found(a = r.seq(20, 0, {189, 846})) && found(b = r.nx(1451, a)) &&
        in(b - a, 500, 600) && found(c = r.nx(1232, a)) && in(b - c, 100, 150) && r.c(15, c, b) == 1 &&
        r.c(314, c, b) == 1 && r.c(1327, c, b) == 1 && r.c(1691, c, b) == 1 && H['|'] > 20 &&
        in(bytes_in(W, c, b, '|'), 20, 30) && rule65_script(r) && r.report(20563, 27))
        return r.status;
    // 66.
    {
        ByteSpan span{nullptr, 0};
        // a > 120 must come before the two uses of a - 120. The counts that must be exactly one
        // lie between a and b, while those for 1305 and 841 run on to e. The last span is only the
        // first 60 of the 120 bytes in front of a.
        if (in(L, 1024, 32768) && r.c(1305) > 40 && found(a = r.seq(30, 0, {1305, 1455})) && found(b = r.nx(1305, a)) &&
            in(b - a, 200, 350) && a > 120 && r.has(1117, a - 120, a) && r.c(1354, a, b) == 1 && r.c(185, a, b) == 1 &&
            r.c(336, a, b) == 1 && r.c(1451, a, b) == 1 && r.c(656, a, b) == 1 && r.c(206, a, b) == 1 &&
            found(e = r.nx(1691, b)) && e - a > 1024 && cin(r, 1305, a, e, 40, 80) && cin(r, 841, a, e, 6, 10) &&
            r.no(1315, a, e) && in(r.seq(20, a, {310, 841}), 0, e - 1) && slice(W, a - 120, a - 60, &span) &&
            found(r.d2find(372, 15, span)) && r.report(20564, 27))
            return r.status;
    }
    // 67.
    if (in(TL, 700, 2048) && in(L, 4, 64) && E < 50 && in(S, 1, 2) && in(r.tags(TAG_OBJECT), 1, 4) &&
        in(r.tags(TAG_PARAM), 2, 6)) {
        // The result is false both for a rule that does not match and for a missing buffer, so
        // no_memory has to be looked at before held.
        const bool held = rule67_steps(r, &no_memory);
        if (no_memory) return STATUS_NO_MEMORY;
        if (held && r.report(20567, 27)) return r.status;
    }
    // 68.
    if (in(L, 16384, 262144) && in(H[' '], L / 6, L / 3) && pct(L, r.N) < 80 && (m = r.c(689)) >= 1 &&
        r.c(656) >= m && found(a = r.seq(200, 0, {689, 701})) && a > L / 3 && f.letters > L / 2 &&
        pct(f.digits, L) < 15 && r.topbyte() == ' ' && rule68_letters(r, a) && r.report(20568, 27))
        return r.status;
    // 69.
    if (L > 32768 && r.has_all({139, 164, 324, 271}) && r.has_any({1414, 471}) &&
        r.has_all({1407, 1646, 291, 762, 1172, 1233, 821, 98, 1263, 984, 1709, 182, 1507}) && found(a = r.nx(1252)) &&
        in(bytes_in(W, a, min_of(a + 128, L), '|'), 10, 18) && r.report(60279, 51))
        return r.status;
    // 70.
    if (L > 10240 && H['*'] > 0 && H[':'] > 0 && r.has_any({1414, 471}) &&
        r.has_all({1187, 139, 1501, 769, 75, 1031, 821, 984, 587, 134, 314, 410, 1709, 1507, 848}) &&
        found(r.seq(512, 0, {1646, 182, 33, 164, 324})) && found(r.seq(16, 0, {271, 291, 716})) &&
        found(r.seq(32, 0, {98, 168})) && found(r.seq(64, 0, {717, 98})) && r.report(60280, 51))
        return r.status;
    // 71.
    if (in(L, 8193, 131071) && tnear(r, 1024) && !html && E < 10 && pct(f.punct, r.L0) > 5 &&
        pct(f.letters, r.L0) > 80 && pct(H['.'], f.punct) > 5 && pct(H[0x27] + H[0x22], f.punct) > 5 &&
        pct(H['+'], f.punct) > 10 && pct(H[']'] + H['['], f.punct) > 10 && r.has(1501) && r.has(909) &&
        r.has(393) && in(r.c843_70(W), 6, 14) && in(r.c1561_298(W), 6, 14) && r.Pfill() && r.P(5) > 0 &&
        r.P(9) > 0 && r.P(10) > 0 && r.P(14) > 0 && r.P(19) > 0 && r.P(24) > 0 && r.P(35) > 0 && r.P(41) > 0 &&
        r.P(46) > 0 && r.report(60281, 31))
        return r.status;
    // 72.
    if (L > 64 && (r.dl(984, 0, W, 3) >= 0 || r.dl(1349, 0, W, 3) >= 0) &&
        (r.dl(1233, 0, W, 3) >= 0 || r.dl(934, 0, W, 2) >= 0) &&
        ((x = r.seq(196, 0, {1501, 135, 1233, 984, 540})) >= 0 ||
         (x = r.seq(196, 0, {1501, 135, 1233, 1349, 540})) >= 0 ||
         (x = r.seq(196, 0, {1501, 135, 934, 984, 540})) >= 0 ||
         (x = r.seq(196, 0, {1501, 135, 934, 1349, 540})) >= 0) &&
        call_shape(W, x) && r.report(60282, 51))
        return r.status;
    // 73.
    if (L > 32768 && r.has_all({574, 1414, 1646, 1252, 1172, 98, 314, 182, 896, 1305}) && r.c(150) < 10 &&
        found(r.seq(8, 0, {29, 75})) && rule73_quoted(r) && r.report(60283, 51))
        return r.status;
    // 74.
    if (L > 64 && found(s = r.seq(32, 0, {135, 1233, 984})) && rule74_walk(r, s) && r.report(60284, 51))
        return r.status;
    // 75.
    if (L > TL / 2 && H[' '] < 10 && E < 30 && in(f.digits, f.letters, 2 * f.letters) && in(f.punct, 10, 30) &&
        in(H[';'], 1, 3) && in(H[0x27], 4, 8) && in(H['['], 1, 3) && in(r.tags(TAG_SCRIPT), 2, 6) && r.c(189) == 1 &&
        r.c(701) == 1 && in(r.seq(20, 0, {701, 189}), 0, 99) && rule75_script(r) && r.report(20574, 27))
        return r.status;
    // 76.
    if (in(L, 4096, 8192) && E < 300 && cin(r, 168, 3, 6) && found(a = r.nx(1031)) && found(b = r.nx(916, a)) &&
        r.c(1451, a, b) == 1 && r.c(503, a, b) == 1 && pct(b - a, L) > 85 && cin(r, 1501, a, b, 20, 50) &&
        cin(r, 656, a, b, 3, 10) && (g = r.c(656, a, b)) > 0 && cin(r, 298, a, b, g, 2 * g) &&
        pct(f.digits, L) < 10 && r.report(20579, 27))
        return r.status;
    // 77.
    if (L < 4096 && cin(r, 1305, 20, 40) && cin(r, 1501, 1, 10) && found(a = r.seq(50, 0, {1501, 1327, 1482})) &&
        found(b = r.nx(448, a)) && in(b - a, 300, 500) && cin(r, 1019, a, b, 1, 2) && cin(r, 487, a, b, 1, 2) &&
        r.c(1677, a, b) == 1 && r.c(1639, a, b) == 1 && r.c(28, a, b) == 1 && cin(r, 1535, a, b, 1, 3) &&
        r.c(512, a, b) == 1 && in(H['['], 30, 50) && in(H[0x27], H['['], 2 * H['['] + 10) && pct(f.punct, L) > 20 &&
        pct(f.letters, L) < 60 && r.report(20580, 27))
        return r.status;
    // 78.
    if (L > 4096 && in(H['$'], 1000, 10000) && H['_'] > 1000 && found(a = r.nx(1181)) && found(b = r.nx(1269, a)) &&
        in(b - a, 4000, 6000)) {
        // The range test on b - a above means the stretch is always longer than the 2048 bytes the
        // helper examines first, so that head is never cut short.
        const bool held = rule78_stretch(r, a, b, &no_memory);
        if (no_memory) return STATUS_NO_MEMORY;
        if (held && r.report(20582, 27)) return r.status;
    }
    // 79.
    if (in(L, 4096, 8192) && E < 50 && cin(r, 168, 3, 8) && found(a = r.nx(1031)) && found(b = r.nx(916, a)) &&
        r.has(503, a, b) && r.c(98) == 1 && cin(r, 1451, a, b, 1, 2) && pct(b - a, L) > 85 &&
        cin(r, 1501, a, b, 20, 50) && cin(r, 656, a, b, 3, 10) && (g = r.c(656, a, b)) > 0 &&
        cin(r, 298, a, b, g, 2 * g) && pct(f.digits, L) < 10 && in(pct(f.punct, TL), 21, 29) &&
        in(H[' '], L / 10, L / 6) && in(r.seq(100, 0, {98, 512, 512, 168}), 0, 199) && r.report(20583, 27))
        return r.status;
    // 80.
    {
        ByteSpan t{nullptr, 0};
        // p > 1000 keeps p - 1000 positive. The chain from s must end exactly at p, the first 407,
        // and not at a later one. The title passes in one of two ways: the longer form needs both
        // 571 and 189, the shorter one only 420.
        if (in(L, 4096, 16384) && L < TL / 2 && H['%'] > TL / 20 && f.digits > 2 * f.letters && f.punct > f.letters &&
            cin(r, 407, 1, 2) && cin(r, 853, 1, 9) && (n = r.c(853)) > 0 && r.c(1494) == n && found(p = r.nx(407)) &&
            p > 1000 && found(s = r.seq(30, p - 1000, {1494, 853})) && s < p && r.c(441, s, p) == 1 &&
            r.seq(40, s, {441, 1686, 1585, 407}) == p && found(r.seq(800, 0, {1494, 853, 118, 223, 223})) &&
            doc_tag_first_text(r.D, TAG_TITLE, &t) &&
            ((in(len(t), 10, 40) && found(r.d2find(571, 62, t)) && found(r.d2find(189, 62, t))) ||
             (in(len(t), 4, 12) && found(r.d2find(420, 62, t)))) &&
            r.report(20584, 38))
            return r.status;
    }
    // 81.
    {
        ByteSpan t{nullptr, 0};
        // The counts of 1174 and 1382 must nearly agree: with k = 70 the second has to lie between
        // 67 and 73. Word 86 is looked for in the first 1024 bytes of r.T, not of W.
        if (in(TL, 16384, 131072) && in(L, 1024, 8192) && pct(L, TL) < 10 && E < 50 && H['<'] < 50 && H[' '] < 100 &&
            (k = r.c(1174)) > 60 && cin(r, 1382, k - 3, k + 3) && r.has_all({761, 393, 58, 1696}) &&
            found(r.seq(100, 0, {164, 15, 1012, 1088})) && slice_head(r.T, 1024, &t) && found(r.wfind(t, 86)) &&
            r.report(20585, 27))
            return r.status;
    }
    // 82, with 84 as its second outcome.
    {
        ByteSpan head{nullptr, 0};
        // b is the first 1501 after a and must lie more than half the text behind it. The limits
        // for '(' grow with the length: at L = 1500 they are 50 and 150. The last term is a
        // negative one, so a hit for 488 in the first 30 bytes rules the text out.
        if (in(L, 400, 2000) && cin(r, 1501, 1, 3) && cin(r, 1031, 1, 3) && found(a = r.nx(1031)) &&
            found(b = r.nx(1501, a)) && b - a > L / 2 && r.has(189, a, b) && r.no(1501, a, b - 1) &&
            r.c(236, a, b) == 1 && r.c(134, a, b) == 1 && H[' '] < 10 && in(H['+'] + H['-'], 15, 50) &&
            in(H['('], L / 30, L / 10) && in(r.F(15013), 35, 55) && in(r.F(15015), 30, 50) &&
            in(r.c(1561) + r.c(298), 6, 10) && slice_head(W, 30, &head) && !r.d2in(488, head)) {
            // The position of b picks the outcome, and both comparisons are strict. At L = 1000
            // with three 189 in the range, b = 850 gives 20590 and b = 950 gives 20591. If neither
            // branch holds, o stays kNoOutcome.
            Outcome o = kNoOutcome;
            if (b < L - 100 && cin(r, 189, a, b, 2, 8))
                o = Outcome{20590, 27};
            // 84.
            else if (b > L - 100 && cin(r, 189, a, b, 1, 5))
                o = Outcome{20591, 27};
            if (r.report(o)) return r.status;
        }
    }
    // 85.
    if (in(L, 2000, 262144) && cin(r, 1545, 2, 5) && cin(r, 139, 1, 3) && r.c(1501) < 50 && H['='] + H[','] < 1024 &&
        found(a = r.nx(1407)) && found(b = r.nx(576)) && b > a && in(b - a, 2048, 8192) && r.no(189, a, b) &&
        cin(r, 1451, a, b, 1, 2) && (m = r.c(1451, a, b)) > 0 && cin(r, 1407, a, b, m, m + 1) &&
        r.c(1561, a, b) == m && cin(r, 139, a, b, m, m + 1) && cin(r, 491, a, b, 4, 8) && (h = r.c(491, a, b)) > 0 &&
        cin(r, 168, a, b, h - 2, h + 2) &&
        (r.c(809, a, b) == 1 || (r.c(701, a, b) == 1 && found(r.seq(100, 0, {701, 1232, 91})))) &&
        (cin(r, 619, 2, 5) ? cin(r, 1539, a, b, 1, 3) : r.no(1285, a, b)) && r.report(20593, 27))
        return r.status;
    // 83.
    if (in(L, 10240, 32768) && f.letters > L / 2 && r.has_all({236, 134, 1332, 1545}) && cin(r, 1702, 1, 5) &&
        cin(r, 558, 1, 5) && cin(r, 121, 1, 5) && cin(r, 1031, 11, 19) && found(r.seq(50, 0, {1702, 491, 841})) &&
        cin(r, 164, 1, 3) && cin(r, 1451, 1, 4) && (m = r.c(1451)) > 0 && cin(r, 1172, 1, m) &&
        found(a = r.nx(1451)) && found(b = r.nx(1172, a)) && b - a < 1024 && r.c(937, a, b) == 1 &&
        r.report(20598, 27))
        return r.status;
    // 86.
    if (L > 100 && r.has(1233) && cin(r, 934, 1, 3) && found(s = r.seq(25, 0, {934, 135, 1233})) &&
        found(z = r.seq(15, s, {934, 540})) && z - s < 300 && rule86_script(r) && r.report(20603, 51))
        return r.status;
    // 87.
    if (r.has_all({195, 102, 1376, 58}) && found(a = r.nx(178)) && found(b = r.nx(1376, a)) && r.c(448, a, b) == 1 &&
        r.c(1391, a, b) == 1 && r.c(1468, a, b) == 1 && r.report(20604, 27))
        return r.status;
    // 88.
    if (L > 400 && r.has(1233) && cin(r, 934, 1, 3) && cin(r, 540, 1, 3) && found(p = r.nx(1233)) &&
        found(s = r.nx(189, p > 1024 ? p - 1024 : 0)) && r.has(846, s, s + 20) && found(b = r.nx(484, s)) &&
        in(b - s, 400, 1024) && r.c(1233, s, b) == 1 && r.c(934, s, b) == 1 && r.c(540, s, b) == 1 &&
        r.c(314, s, b) == 1 && r.report(20606, 51))
        return r.status;
    // 89.
    if (in(L, 1000, 4000) && r.has(934) && r.has(1233) && r.has(540) && found(s = r.seq(30, 0, {934, 1233})) &&
        s > 50 && r.has(1501, s - 50, s) && found(z = r.seq(30, 0, {934, 540})) && z > s && r.report(20614, 51))
        return r.status;
    // 90.
    if (in(L, 4096, 65536) && cin(r, 189, 3, 5) && (k = r.c(189)) > 0 && r.has(1539) && r.has(491) &&
        f.digits > f.letters / 2 && H['1'] > H['l'] && in(h = H['('], 300, 1000) && in(H['+'], h / 2, h + 100)) {
        // k is the number of 189 in the text, limited to 3 to 5 above, so the helper tries no more
        // than five starting points.
        const bool held = rule90_steps(r, k, &no_memory);
        if (no_memory) return STATUS_NO_MEMORY;
        if (held && r.report(20615, 27)) return r.status;
    }
    // 91.
    if (in(L, 500, 50000) && r.c(1376) == 1 && cin(r, 1702, 1, 3) && cin(r, 491, 2, 4) && in(a = r.nx(1501), 0, 49) &&
        found(b = r.nx(324)) && b - a > L - 100 && found(x = r.seq(200, 0, {1391, 1345, 178, 1327})) && x < b / 8 &&
        found(y = r.seq(30, x, {491, 393})) && found(z = r.seq(200, y, {164, 15, 1012})) && z < b) {
        // The number of 1702 between a and b decides how v is worked out. With one, v is L - 500,
        // so texts up to about 2000 bytes pass. With two, the distance from q to e is taken into
        // account: L = 1200, e = 300 and q = 600 give 300 + 1200 - 600 - 500 = 400, which passes.
        m = r.c(1702, a, b);
        // known turns false for other counts, and also when m is 2 but one of the two words is not
        // found. v can come out negative, and the range test then rejects it.
        bool known = true;
        v = -1;
        if (m == 1)
            v = L - 500;
        else if (m == 2 && found(e = r.nx(1376)) && found(q = r.nx(168)))
            v = e + L - q - 500;
        else
            known = false;
        if (known && in(v, 0, 1500) && r.report(20617, 27)) return r.status;
    }
    // 92.
    if (in(L, 2048, 2097152) && found(a = r.nx(1114)) && found(b = r.nx(840, a + 1400)) && b - a < 2800 &&
        found(x = r.seq(b - a, a, {848, 1402, 1222, 193})) && x <= b && found(y = r.seq(b - x, x, {164, 804, 324})) &&
        y <= b && r.has(314, y, b) && found(q = r.nx(612, b > 20 ? b - 20 : 0)) && q <= b && r.has(260, b, b + 60) &&
        r.report(50105, 30))
        return r.status;

    return r.status;
}
