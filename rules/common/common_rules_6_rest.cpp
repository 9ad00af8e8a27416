// Common rule function 6, second half (rules_common_set6_rest): rules 76 on. Windows between word
// anchors, word counts inside them, dictionary-2 words in short spans, histogram and text
// profiles, the shape of the HTML document, and fingerprints of fixed spans by the host's hash.
// A fixed span that does not lie inside its text makes its condition false; nothing outside a
// text is read.
#include "rules/common/common_rules_6_rest.h"

#include "module/char_class.h"
#include "text/dictionaries.h"
#include "text/text_helpers.h"

namespace {

// Tests one page against a run of numbered rules and reports a code when a rule's conditions hold.
// The entry function at the end tries the rules in turn; a rule is a chain of && tests that
// usually begins with size and count ranges, goes on to word positions, and ends with windows,
// page elements or a fingerprint. The helpers before it hold the parts that need a loop, a buffer
// or several ways to succeed, and answer with a bool or an Outcome. Rules share one RuleContext
// and one set of locals, and the function returns as soon as a report returns true, so rule order
// decides which report comes first. The enum values are the numbers handed to the element,
// attribute and node-type calls.
enum : i32 {
    TAG_BODY = 16,
    TAG_BUTTON = 18,
    TAG_DIV = 29,
    TAG_FORM = 36,
    TAG_H2 = 40,
    TAG_H3 = 41,
    TAG_IFRAME = 49,
    TAG_IMG = 51,
    TAG_INPUT = 52,
    TAG_LINK = 61,
    TAG_META = 66,
    TAG_P = 78,
    TAG_SCRIPT = 91,
    TAG_SPAN = 97,
    TAG_STYLE = 100,
    TAG_TITLE = 110,
    ATTRIBUTE_ACTION = 5,
    ATTRIBUTE_HREF = 58,
    ATTRIBUTE_SRC = 133,
    NODE_START_TAG = 5,
};

// c(w) in lo..hi over the whole text (a count of 0 never passes).
bool cin(const RuleContext& r, i32 w, i32 lo, i32 hi) { return r.count_in(w, 0, 0, lo, hi); }

// The n bytes from a inside W hold no space (false when the span does not lie inside W).
bool no_space(const RuleContext& r, i32 a, i32 n) {
    ByteSpan x{nullptr, 0};
    // False has two meanings here: a space was found, or the span was refused. Rule 77 passes n =
    // d - (a + 10), which its earlier test d - a > 100 keeps above 90.
    return slice_n(r.W, a, n, &x) && !found(r.find_bytes(x, " "));
}

// d2in(k, W[a..b)) for a span inside W.
bool d2in_span(const RuleContext& r, i32 k, i32 a, i32 b) {
    ByteSpan x{nullptr, 0};
    // Callers often get a by subtraction, such as p - 20. With p = 5 that is -15, which lies
    // outside W, so the condition is false; the window is not shortened to fit.
    return slice(r.W, a, b, &x) && r.d2in(k, x);
}

// pre2(W[a..+n), k) for a span inside W.
bool pre2_span(const RuleContext& r, i32 k, i32 a, i32 n) {
    ByteSpan x{nullptr, 0};
    return slice_n(r.W, a, n, &x) && pre2(x, k);
}

// pre2(W[a..], k).
bool pre2_from(const RuleContext& r, i32 k, i32 a) {
    ByteSpan x{nullptr, 0};
    // Unlike pre2_span, the view runs to the end of W, so the word is not limited by a fixed
    // window length.
    return slice_from(r.W, a, &x) && pre2(x, k);
}

// hash(W[a..+n)) for a span inside W; 0 (no fingerprint) otherwise.
u32 hash_span(const RuleContext& r, i32 a, i32 n) {
    ByteSpan x{nullptr, 0};
    // The zero result can be compared directly with the rules' constants, because none of the
    // fingerprints they test for is zero. A new constant must keep to that, or a span outside W
    // would match it.
    return slice_n(r.W, a, n, &x) ? r.hash(x) : 0;
}

// pre1(X[a..+n), w) for a span inside X.
bool pre1_span(const ByteSpan& x, i32 w, i32 a, i32 n) {
    ByteSpan v{nullptr, 0};
    return slice_n(x, a, n, &v) && pre1(v, w);
}

// The offset of the first byte c in X, or -1.
i32 index_of(const ByteSpan& x, u8 c) {
    // A null or empty span is answered here, before the byte search is called with its pointer.
    if (!x.data || len(x) <= 0) return -1;
    const i32 i = text_index_of_byte(x.data, len(x), c);
    // A result at or past the length means not found and is turned into -1, so callers need just
    // one test for a negative value. In a 100-byte span a match at 7 stays 7, while a result of
    // 100 becomes -1.
    return i < len(x) ? i : -1;
}

// W[i] lies inside W and is no ASCII letter.
bool no_letter_at(const ByteSpan& w, i32 i) { return byte_at(w, i) >= 0 && !byte_is(w, i, CHAR_LETTER); }

// The text of an element (its first child's text).
bool text_of(const RuleContext& r, const HtmlNode* e, ByteSpan* x) {
    *x = ByteSpan{nullptr, 0};
    // The span was emptied first, so a null element leaves the caller with an empty text and not
    // with one from an earlier element.
    return e && r.text(e, x);
}

// The value of attribute a of e; false when it is missing or empty.
bool value_of(const RuleContext& r, const HtmlNode* e, i32 a, ByteSpan* v) {
    *v = ByteSpan{nullptr, 0};
    return e && r.val(e, a, v) && v->data && v->length > 0;
}

// The first title element's text.
bool title_text(const RuleContext& r, ByteSpan* y) { return text_of(r, r.first(TAG_TITLE), y); }

bool is_blank(u8 b) { return char_is(b, CHAR_BLANK); }

// ---- Rules 76-111 ------------------------------------------------------------------------------

// 79. W[b+4..n) copied into a zero-filled host buffer with every '0' read as 'o'. False, with
// *no_memory set, when the buffer cannot be had.
bool rule79_copy(const RuleContext& r, i32 b, i32 n, bool* no_memory) {
    // Rule 79 has already checked that this length is 20 to 50, so it is positive and the buffer
    // stays small. With b = 5000 and n = 5034 the copy takes the 30 bytes from 5004 to 5033.
    const i32 m = n - (b + 4);
    // One byte more than the copy needs is requested. As the buffer starts zero-filled, that last
    // byte stays zero after the text.
    WorkBuffer buffer(static_cast<u32>(m) + 1, true, r.services);
    // The flag is needed because a plain false also means that the words were not found. The
    // caller reads it first and turns it into STATUS_NO_MEMORY.
    if (!buffer.ok()) {
        *no_memory = true;
        return false;
    }
    ByteSpan src{nullptr, 0};
    if (!slice(r.W, b + 4, n, &src)) return false;
    // Reading '0' as 'o' lets a word spelt with the digit match its dictionary form: "l00p" is
    // searched as "loop". The change is made in the copy, so W stays as it was for the rules that
    // follow.
    for (i32 i = 0; i < m; ++i) buffer.data()[i] = src.data[i] == '0' ? 'o' : src.data[i];
    const ByteSpan x = buffer.span(m);
    return r.d2in(544, x) && r.d2in(109, x);
}

// 81. The highest offset in lo+1..a holding a blank byte, searched down from a; -1 when none.
i32 last_blank(const ByteSpan& w, i32 lo, i32 a) {
    // The search stops before lo itself. For e = 3000 rule 81 passes a = 2000 and lo = 500, so
    // offsets 2000 down to 501 are tried and the blank nearest to a wins.
    for (i32 i = a; i > lo; --i)
        if (byte_is(w, i, CHAR_BLANK)) return i;
    return -1;
}

// 81. The digits and blanks of W[g..e).
bool rule81_profile(const RuleContext& r, i32 g, i32 e, i32 m) {
    ByteSpan x{nullptr, 0};
    if (!slice(r.W, g, e, &x)) return false;
    const i32 u = bytes_of_class(x, CHAR_DIGIT);
    const i32 v = bytes_of_class(x, CHAR_BLANK);
    // Rule 81 calls this with m from 1500 to 2500, so m / 3 is at least 500 and is the limit that
    // decides. For m = 1804 the span needs at least 602 digits, and two to four blanks.
    return u > 500 && u > m / 3 && in(v, 2, 4);
}

// 83. The graded outcome after the shared conditions, with a the start of word 853.
Outcome rule83_outcome(const RuleContext& r, i32 a) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    constexpr Outcome kShort{20961, 27};
    if (L < 1024) {
        // The short and the long text are judged in separate branches, and this one returns on its
        // own. Its outcomes need the four-word sequence after a; without it the rule ends here.
        const i32 b = r.seq(60, a, {907, 959, 1424, 1327});
        if (b < 0) return kNoOutcome;
        // The quick way: the sequence lands 40 to 60 bytes after a and the whole text is under 200
        // bytes. If it fails, the next test may still accept a text of up to 299 bytes.
        if (in(b - a, 40, 60) && L < 200) return kShort;
        i32 n;
        // The assignment to n sits behind the length test, so n is read only after the search has
        // run. For L = 250 a hit at 160 stands at 64 percent and passes; the byte 4 after it must
        // exist and must not be a letter.
        if (L < 300 && (n = r.nx(1482, b)) >= 0 && n + 8 < L && no_letter_at(W, n + 4) && pct(n, L) > 60)
            return kShort;
        return kNoOutcome;
    }
    i32 k, h;
    // The long branch wants two to four occurrences of word 761 from a on, and word 685 in the
    // last 19 bytes or so of the text. k then bounds the walk below, so it must be set here even
    // though the range test already uses it.
    if (!(L > 102400 && in(k = r.count_from(761, a), 2, 4) && (h = r.nx(685, L / 2)) >= 0 && L - h < 20))
        return kNoOutcome;
    // s adds up gaps over several passes, and p starts a quarter into the text. The count k was
    // taken from a, which is earlier, so the walk can run out of occurrences before k passes; that
    // ends the rule.
    i32 s = 0, p = L / 4;
    for (i32 pass = 0; pass < k; ++pass) {
        p = r.nx(761, p + 4);
        if (p < 0) return kNoOutcome;
        i32 q, x;
        // An occurrence without both words in the 20 bytes before it, or without word 993 after
        // it, is skipped and adds nothing to s.
        if (!(r.has(780, p - 20, p) && r.has(1066, p - 20, p) && (q = r.nx(993, p)) >= 0)) continue;
        // Gaps of 1024 bytes or less are left out of the sum. Gaps of 70000 and 65000 bytes add up
        // to 135000, which passes the 131072 limit on the second pass, though neither gap would do
        // so alone.
        if (q - p > 1024) s += q - p;
        // The sum alone is not enough: the current occurrence must also lie in the second half,
        // and the long sequence must start within the 1024 bytes before p and land before p. If a
        // part fails, s is kept and the next pass may still succeed.
        if (s > 131072 && p > L / 2 && r.has(441, p - 1024, p) &&
            (x = r.seq(300, p - 1024, {441, 1261, 539, 1686, 193, 1431, 852, 852})) >= 0 && x < p)
            return Outcome{20962, 27};
    }
    return kNoOutcome;
}

// 87. From 0, the occurrences of word 761 before |W|/2.
bool rule87_walk(const RuleContext& r) {
    const i32 L = len(r.W);
    // The bound is tested on the position the search resumes from, so a hit beyond L / 2 can still
    // come back from nx. The p + 64 test below then rejects it and the loop ends.
    for (i32 p = 0; p < L / 2;) {
        p = r.nx(761, p);
        if (p < 0) return false;
        // The two windows adjoin: word 741 in the 10 bytes from p, then dictionary-2 word 492 in
        // the next 32. For L = 8000 the last p that can pass is 3935, since p + 64 must stay below
        // 4000.
        if (r.has(741, p, p + 10) && p + 64 < L / 2 && d2in_span(r, 492, p + 10, p + 42)) return true;
        // The step moves the next search beyond the hit just examined. Without it nx could return
        // the same offset again and the loop would not end.
        p += 6;
    }
    return false;
}

// 90. The tail span X and the sequences that admit it.
bool rule90_tail(const RuleContext& r, i32 a) {
    const i32 L = len(r.W);
    ByteSpan x{nullptr, 0};
    // The length picks how much of the tail is examined: 10 bytes for a text of 40 to 80 bytes, 30
    // bytes for one of 100 to 300. Lengths from 81 to 99 fit neither range and fail.
    if (in(L, 40, 80)) {
        if (!slice_tail(r.W, 10, &x)) return false;
    } else {
        i32 q, s;
        if (!in(L, 100, 300) || !slice_tail(r.W, 30, &x)) return false;
        // The longer text needs further proof, in one of two ways. Either the four-word sequence
        // lands in the second half, or the three-word one is found and a second sequence follows
        // from where it landed.
        if (!(((q = r.seq(100, a, {189, 1539, 147, 761})) >= 0 && q > L / 2) ||
              ((s = r.seq(80, a, {147, 761, 1501})) >= 0 && r.seq(80, s, {147, 793, 189}) >= 0)))
            return false;
    }
    return r.d2in(88, x);
}

// 91, 96, 152: at most k passes over word w from p, each search from p + step.
bool rule91_passes(const RuleContext& r, i32 e, i32 k) {
    // Rule 91 limits k to at most 5, so a text full of word 201 costs few searches. The first
    // search starts at e + 1, not at e.
    for (i32 pass = 0, p = e; pass < k; ++pass) {
        p = r.nx(201, p + 1);
        if (p < 0) return false;
        // Hits at offsets up to 4096 cannot pass, yet they still use up one of the k passes. The
        // limit also keeps the window that begins at p - 20 from starting before the text.
        if (p > 4096 && (pre2_from(r, 218, p) || pre2_from(r, 565, p)) && d2in_span(r, 145, p - 20, p)) return true;
    }
    return false;
}

// Looks for one occurrence of word 324 that has word 193 and either word 1039 or 1089 in its first
// 50 bytes, and dictionary-2 word 54 in its first 80. The caller passes the number of occurrences
// from a as k, without a cap.
bool rule96_passes(const RuleContext& r, i32 a, i32 k) {
    const i32 L = len(r.W);
    for (i32 pass = 0, p = a; pass < k; ++pass) {
        p = r.nx(324, p + 4);
        // Ending the walk here loses nothing, because later occurrences lie still closer to the
        // end. With L = 5000 the last usable p is 4900, and its 80-byte window ends at 4980.
        if (p < 0 || p + 100 > L) return false;
        if (r.has(193, p, p + 50) && (r.has(1039, p, p + 50) || r.has(1089, p, p + 50)) && d2in_span(r, 54, p, p + 80))
            return true;
    }
    return false;
}

// 97. After word 1407 at a: the sequences from word 264, or the counts between 264 and 223.
bool rule97_after(const RuleContext& r, i32 a) {
    const i32 b = r.seq(50, a, {264, 780, 372, 1654});
    // Once the first sequence is found, the two follow-up sequences alone decide. The counts below
    // are a fallback for a text where that sequence is absent, not a second chance for one where
    // the follow-ups fail.
    if (b >= 0) return r.seq(100, b, {1686, 1105, 223}) >= 0 || r.seq(100, b, {1686, 780, 324, 168}) >= 0;
    i32 u, v;
    // v is searched from u, so the counts cover the stretch from word 264 to the next word 223.
    // Words 407, 1686 and 372 must each occur there exactly once, and word 1105 once or twice.
    return (u = r.nx(264, a)) >= 0 && (v = r.nx(223, u)) >= 0 && r.c(407, u, v) == 1 && r.c(1686, u, v) == 1 &&
           r.count_in(1105, u, v, 1, 2) && r.c(372, u, v) == 1;
}

// 100. The hash branch, then the second branch.
bool rule100_branches(const RuleContext& r, i32 a, i32 b) {
    const i32 L = len(r.W);
    const i32 g = b - a;
    i32 x, y;
    // Two ways lead to the fingerprint: word 824 in the first 20 bytes, or a gap of 2500 to 4000
    // bytes with one word 441 and a sequence landing before b. The hash covers the whole gap, so
    // its length g is part of what must agree.
    if (r.has(824, a, a + 20) || (in(g, 2500, 4000) && r.c(441, a, b) == 1 &&
                                  (x = r.seq(50, a, {441, 1585, 407})) >= 0 && x < b)) {
        const u32 h = hash_span(r, a, g);
        if (h == 0x37887d01u || h == 0x7605e84bu || h == 0x76254b30u) return true;
    }
    // Reached also when the hash was computed and did not match, so a failed fingerprint does not
    // end the rule. The test y + 300 < L keeps the last window inside the text.
    return cin(r, 890, 1, 2) && cin(r, 1431, 2, 5) && (y = r.seq(50, a, {1431, 890, 1231})) >= 0 && y + 300 < L &&
           d2in_span(r, 407, y, y + 300);
}

// 102. Steps 1-3: an h3 of the first two, then the p walk with its three hits.
bool rule102_elements(const RuleContext& r) {
    bool heading = false;
    HtmlNode* h = r.first(TAG_H3);
    // The limit of two counts h3 nodes walked, whatever their type. A node that is not a start tag
    // therefore uses up one of the two tries.
    for (i32 i = 0; i < 2 && h && !heading; ++i, h = r.tnext(h)) {
        ByteSpan x{nullptr, 0};
        heading = r.node_type(h) == NODE_START_TAG && text_of(r, h, &x) && in(len(x), 14, 20) && r.d2in(414, x);
    }
    if (!heading) return false;
    HtmlNode* e = r.first(TAG_P);
    if (!e) return false;
    i32 hits = 0;
    bool h_hit = false;
    // The walk ends at the third hit or after ten p nodes. Nodes that are skipped for their type,
    // length or lack of letters count towards the ten.
    for (i32 walked = 0; e && walked < 10 && hits < 3; ++walked, e = r.tnext(e)) {
        ByteSpan x{nullptr, 0};
        if (r.node_type(e) != NODE_START_TAG || !text_of(r, e, &x) || !in(len(x), 40, 200)) continue;
        // Leading bytes that are not letters are stepped over, so the choice below rests on the
        // first letter of the text. A text without a letter gives a negative offset and must be
        // skipped before x.data[i] is read.
        const i32 i = first_byte(x, 0, len(x) - 1, [](u8 c) { return char_is(c, CHAR_LETTER); });
        if (i < 0) continue;
        const u8 first = x.data[i];
        // The first letter picks which dictionary word is searched, so a text is compared with at
        // most one word. The comparison is with lower-case letters as they stand.
        if ((first == 'e' && r.d2in(404, x)) || (first == 't' && r.d2in(469, x))) {
            ++hits;
        } else if (first == 'h' && r.d2in(55, x)) {
            ++hits;
            h_hit = true;
        }
    }
    // One of the three hits must have begun with 'h'. As the walk stops at three hits, the order
    // matters: hits starting e, t, h pass, while e, e, t, h fail because the walk ended before the
    // h.
    return hits == 3 && h_hit;
}

// 103, 108. The first h3 element's text of 14..20 bytes holding dictionary-2 word 414.
bool h3_heading(const RuleContext& r) {
    ByteSpan x{nullptr, 0};
    // Only the first h3 element is tried, whereas rule 102 gives the second one a chance as well.
    // A missing element makes text_of false, so the length is not looked at.
    return text_of(r, r.first(TAG_H3), &x) && in(len(x), 14, 20) && r.d2in(414, x);
}

// 103, 108. The img walk: counted elements (a start tag with a src URL whose text and host fit)
// until ten; true when the tenth is the 10th to 14th element walked. With same_host, every
// counted element's host must equal the first one's.
struct ImageWalk {
    i32 limit;        // elements walked at most
    i32 text_max;     // |url text| in 80..text_max
    i32 host_max;     // |host| in 15..host_max
    bool word_315;    // the host may hold dictionary-2 word 315 in place of 258
    bool same_host;
};

// Rules 103 and 108 share this walk and differ only in the limits they pass. Elements that do not
// fit are stepped over but still count as walked, so they use up the slack of four that the final
// test allows.
bool image_walk(const RuleContext& r, const ImageWalk& w) {
    i32 counted = 0;
    ByteSpan first_host{nullptr, 0};
    i32 walked = 0;
    for (HtmlNode* e = r.first(TAG_IMG); e && walked < w.limit; e = r.tnext(e)) {
        ++walked;
        HtmlAttribute* a = r.attr(e, ATTRIBUTE_SRC);
        // The node type and the attribute are checked before the URL is asked for, and a null at
        // one step makes the later ones null as well. The test below then needs to look only at
        // text and host.
        HtmlUrl* u = r.node_type(e) == NODE_START_TAG && a ? r.url(a) : nullptr;
        const ByteSpan* text = u ? doc_url_text(u) : nullptr;
        const ByteSpan* host = u ? doc_url_host(u) : nullptr;
        if (!text || !host || !in(len(text), 80, w.text_max) || !in(len(host), 15, w.host_max)) continue;
        if (!(r.d2in(258, *host) || (w.word_315 && r.d2in(315, *host)))) continue;
        // first_host takes the pointer and length of the first counted host, not a copy of its
        // bytes. Lengths are compared before bytes, so the byte comparison does not run beyond
        // either host. One differing host fails the whole walk at once.
        if (w.same_host) {
            if (counted == 0)
                first_host = *host;
            else if (len(*host) != len(first_host) || !same(first_host, 0, *host, 0, len(first_host)))
                return false;
        }
        // The tenth counted element settles the result either way. With four misfits before it, it
        // is the 14th walked and passes; with five it is the 15th and fails. Fewer than ten
        // counted elements end in the false below.
        if (++counted == 10) return in(walked, 10, 14);
    }
    return false;
}

// 105. The start offset and the run of '%' at every second byte before e.
bool rule105_run(const RuleContext& r, i32 e, i32 s) {
    const ByteSpan& W = r.W;
    const i32 p = r.nx(846, s);
    // Zero stays the start of the run when word 846 is not found from s on, so in that case the
    // '%' run must begin at the very start of the text.
    i32 o = 0;
    if (p >= 0) {
        i32 q;
        ByteSpan x{nullptr, 0};
        // If word 846 is found, it must fit in full: word 189 in the 10 bytes before it, a
        // distance of 1000 to 1500 bytes to e, and word 689 with at least 100 bytes left before e.
        // A misfit fails the rule and does not fall back to start 0.
        if (!(r.has(189, p - 10, p) && p < e && in(e - p, 1000, 1500) && (q = r.nx(689, p)) >= 0 && q + 100 < e &&
              slice_n(W, q, 100, &x)))
            return false;
        const i32 i = index_of(x, 0x22);
        if (i < 0) return false;
        // i counts from q, so this is the byte right after the first double quote in the 100-byte
        // window. For q = 1190 and i = 9 the run starts at 1200.
        o = q + i + 1;
    }
    if (!(o < e)) return false;
    // One hundred '%' signs are needed at steps of two. From o = 1200 the loop reads 1200, 1202
    // and so on up to 1398, and the bytes in between may be anything.
    for (i32 i = 0; i < 100; ++i) {
        const i32 j = o + 2 * i;
        if (j >= e || byte_at(W, j) != '%') return false;
    }
    return o + 198 < e;
}

// 106. Steps 1-3: the first occurrence of word 1608 after '=', then the first '(' in its window
// that starts word 158 and a first line longer than 8192 bytes, and its fingerprint.
bool rule106_steps(const RuleContext& r, i32 n) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    // Starting at 1 makes the first search begin at 2, so the look at p - 1 below stays inside the
    // text.
    i32 p = 1;
    bool chosen = false;
    for (i32 pass = 0; pass < min_of(n, 10) && !chosen; ++pass) {
        p = r.nx(1608, p + 1);
        // Later occurrences have even less text behind them, so the first one with fewer than 8192
        // bytes from p to the end ends the search.
        if (p < 0 || p + 8192 > L) return false;
        chosen = byte_at(W, p - 1) == '=';
    }
    if (!chosen) return false;
    // Two hundred offsets are tried, from 100 to 299 bytes after the chosen occurrence. A '(' that
    // fails the word or line test is passed over and the search goes on.
    for (i32 j = p + 100; j <= p + 299; ++j) {
        ByteSpan line_span{nullptr, 0};
        if (byte_at(W, j) != '(' || !pre2_from(r, 158, j)) continue;
        // The first line of W[j..] is longer than 8192 bytes: 8193 bytes decide it.
        if (!slice_cut(W, j, 8193, &line_span) || line(line_span) <= 8192) continue;
        // The first '(' that passes both tests decides. If its 100 bytes have another fingerprint,
        // the rest of the window is not tried.
        return hash_span(r, j, 100) == 0x67b6ed5du;
    }
    return false;
}

// 109, 110. At most m passes over word 1501 from s, a hit where dictionary-2 word 175 begins
// 4 bytes after it; at the second hit, i passes came before it.
bool passes_1501(const RuleContext& r, i32 s, i32 m, i32 a, i32 lo, i32 hi) {
    i32 p = s, hits = 0;
    for (i32 pass = 0; pass < m; ++pass) {
        p = r.nx(1501, p + 4);
        if (p < 0) return false;
        // An occurrence without the dictionary word right behind it uses up a pass but is no hit.
        // Eight bytes are visible to the test, from p + 4 to p + 11.
        if (!pre2_span(r, 175, p + 4, 8)) continue;
        // The second hit settles the result; a third one is not looked for. pass counts from 0, so
        // that hit must come by the tenth pass. Rule 109 allows a distance of 200 to 300, so for a
        // = 5000 it must lie between 4700 and 4800.
        if (++hits == 2) return pass < 10 && p < a && in(a - p, lo, hi);
    }
    return false;
}

// ---- Rules 112-152 -----------------------------------------------------------------------------

// 116. The first way that holds chooses the code and the fingerprinted span.
Outcome rule116_outcome(const RuleContext& r, i32 a) {
    const i32 L = len(r.W);
    i32 x, p, q, t, u, v;
    u32 h = 0;
    Outcome o = kNoOutcome;
    // The ways are tried in a fixed order and the first that holds shuts out the others, even if
    // its fingerprint then fails to match. Moving one of them would change the code reported for
    // texts that fit several.
    if (r.has(761) && r.c(1585) <= 1 && (x = r.seq(100, 0, {441, 1066, 761})) >= 0 && x + 4096 < L) {
        o = Outcome{21078, 38};
        h = hash_span(r, x, 4096);
    } else if ((p = r.nx(579, a)) >= 0 && p - a > 300 && byte_at(r.W, p - 1) != '<' && (q = r.nx(407, p)) >= 0 &&
               q - a > 2048 && r.has(441, q - 100, q)) {
        o = Outcome{21079, 38};
        h = hash_span(r, a, 2048);
    } else if (cin(r, 1225, 1, 2) && (t = r.seq(50, a, {1225, 1105, 579})) >= 0 && t < 1024 &&
               (u = r.nx(407, t)) >= 0 && u - a > L / 2 && pre1_span(r.W, 324, u - 4, 8) && u + 1024 < L) {
        o = Outcome{21083, 38};
        h = hash_span(r, u, 300);
    } else if (L < len(r.T) / 2 && L > 262144 && in(r.elements(), 1, 3) && cin(r, 761, 1, 2) &&
               (v = r.nx(761)) >= 0 && v < 500) {
        o = Outcome{21087, 38};
        h = hash_span(r, v, 4096);
    } else {
        return kNoOutcome;
    }
    // The four fingerprints are not tied to particular ways: whichever way was chosen, a match
    // with one of them returns its outcome. A span outside W gives 0 and ends in no outcome.
    if (h == 0x38c2ab23u || h == 0x47f6d21du || h == 0x2c63e4e2u || h == 0x47bb6a8eu) return o;
    return kNoOutcome;
}

// 117. The img walk passes n elements (each a start tag with a src value over 1024 bytes).
bool rule117_walk(const RuleContext& r, i32 n) {
    i32 passed = 0;
    for (HtmlNode* e = r.first(TAG_IMG); e && passed < n; e = r.tnext(e)) {
        ByteSpan v{nullptr, 0};
        // The walk stops at the first element that fails, so the first n img elements must pass
        // without a gap. Rule 117 passes the number of img tags, 2 or 3, as n.
        if (r.node_type(e) != NODE_START_TAG || !value_of(r, e, ATTRIBUTE_SRC, &v) || len(v) <= 1024) break;
        ++passed;
    }
    return passed == n;
}

// 124. The four elements after the first form element: input, input, div, span.
bool rule124_after_form(const RuleContext& r) {
    HtmlNode* e = r.first(TAG_FORM);
    // enext moves to the next element whatever its tag, so the four must follow the form directly
    // and in this order. One other element among them, such as a second div, fails the rule.
    for (const i32 t : {TAG_INPUT, TAG_INPUT, TAG_DIV, TAG_SPAN}) {
        e = r.enext(e);
        if (!e || r.tag(e) != t) return false;
    }
    return true;
}

// 127. The body and script elements and the gap between them.
bool rule127_elements(const RuleContext& r) {
    HtmlNode* e = r.first(TAG_BODY);
    ByteSpan y{nullptr, 0};
    // The element after the first body must be a meta, and the body must have more than 100 bytes
    // of text. That length is used again in the sum at the end.
    if (!e || r.tag(r.enext(e)) != TAG_META || !text_of(r, e, &y) || len(y) <= 100) return false;
    // Two elements are stepped through from the first script: the next must be another script, and
    // the one after that a body. The order is what the rule tests, so searching for each tag by
    // itself would not do.
    HtmlNode* s1 = r.enext(r.first(TAG_SCRIPT));
    if (!s1 || r.tag(s1) != TAG_SCRIPT) return false;
    HtmlNode* s2 = r.enext(s1);
    if (!s2 || r.tag(s2) != TAG_BODY) return false;
    const i32 g = r.off(s2) - r.end(s1);
    // What is left of the page after taking away the body text and the gap must be 100 to 200
    // bytes. With 900 bytes in all, 300 of text and a gap of 450, the remainder is 150 and passes.
    return g > 100 && in(len(r.T) - len(y) - g, 100, 200);
}

// 128. The second link element's href value is longer than 65536 bytes.
bool rule128_link(const RuleContext& r) {
    ByteSpan v{nullptr, 0};
    return value_of(r, r.tnext(r.first(TAG_LINK)), ATTRIBUTE_HREF, &v) && len(v) > 65536;
}

// 129. The form's action ends with dictionary-2 word 440, or the sequence after word 1494.
bool rule129_holds(const RuleContext& r, const HtmlNode* f) {
    ByteSpan v{nullptr, 0}, tail{nullptr, 0};
    // The word has to start exactly 4 bytes before the end of the action value. A missing, empty
    // or unsuitable action does not fail the rule; it leads on to the sequence below.
    if (value_of(r, f, ATTRIBUTE_ACTION, &v) && slice_tail(v, 4, &tail) && pre2(tail, 440)) return true;
    i32 s, q;
    return cin(r, 1494, 1, 2) && (s = r.seq(70, 0, {1494, 853, 441, 1585, 1327})) >= 0 && (q = r.nx(692, s)) >= 0 &&
           in(q - s, 250, 350) && r.c(407, s, q) == 1;
}

// 130. The first img element's src URL text and its fingerprint.
bool rule130_holds(const RuleContext& r) {
    HtmlNode* e = r.first(TAG_IMG);
    HtmlAttribute* a = r.attr(e, ATTRIBUTE_SRC);
    HtmlUrl* u = a ? r.url(a) : nullptr;
    const ByteSpan* text = u ? doc_url_text(u) : nullptr;
    return text && in(len(text), 70, 100) && r.hash(*text) == 0xa29c9e75u;
}

// 131. The first style element and the style element right after it lie over 100 KiB apart.
bool rule131_styles(const RuleContext& r) {
    HtmlNode* e = r.first(TAG_STYLE);
    // The next element of whatever tag is taken, so a single element between the two styles makes
    // the tag test fail.
    HtmlNode* e2 = r.enext(e);
    return e && e2 && r.tag(e2) == TAG_STYLE && r.off(e2) - r.off(e) > 102400;
}

// 133, 134. The anchors L and R by the first way that holds; false when none does (the third
// way failing ends both rules).
bool anchors_fit(const RuleContext& r, i32 L, i32 R) {
    const i32 m = r.count(185, L, R);
    // The second range depends on the first count: with three occurrences of word 185 between the
    // anchors, word 503 must occur one to three times.
    return in(m, 1, 5) && r.count_in(503, L, R, 1, m);
}

// Finds the stretch of text that rules 133 and 134 examine. left and right are written only when a
// way succeeds, so the caller must look at the result before using them. s is the start of the
// search for the left end, up to 8192 bytes before a.
bool rule133_anchors(const RuleContext& r, i32 a, i32 s, i32* left, i32* right) {
    const i32 WL = len(r.W);
    i32 L, R, z, f;
    // The accepted lengths leave a hole: a stretch of 700 to 1000 or of 1500 to 9000 bytes fits,
    // one of 1200 does not. A failure here goes on to the second way, which sets L and R anew.
    if ((L = r.delim(727, s, 3)) >= 0 && (R = r.nx(187, a)) >= 0 && R > L &&
        (in(R - L, 1500, 9000) || in(R - L, 700, 1000)) && anchors_fit(r, L, R)) {
        *left = L;
        *right = R;
        return true;
    }
    // This way is for a right end within the last 49 bytes of the text. The opening sequence must
    // land in the first 50 bytes, and over half of the text must lie between it and R.
    if (r.count_in(1494, 0, a, 1, 3) && (L = r.delim(727, s, 3)) >= 0 && (R = r.nx(168, a)) >= 0 && R > L &&
        WL - R < 50 && (z = r.seq(50, 0, {1494, 1442, 1473})) >= 0 && z < 50 && R - z > WL / 2 &&
        in(R - L, 500, 1500) && anchors_fit(r, L, R)) {
        *left = L;
        *right = R;
        return true;
    }
    // The last way needs an occurrence of word 761 far ahead of a, by more than a third of the
    // text and more than 16384 bytes. In a text of 60000 bytes the distance must exceed 20000.
    if ((f = r.nx(761)) >= 0 && f < a && a - f > WL / 3 && a - f > 16384 && (R = r.nx(187, a)) >= 0 &&
        (L = r.nx(1402, s)) >= 0 && in(R - L, 500, 2048) && anchors_fit(r, L, R)) {
        *left = L;
        *right = R;
        return true;
    }
    return false;
}

// 133. The two stronger sequences from word 264 (t), graded; else nothing.
Outcome rule133_outcome(const RuleContext& r, i32 L, i32 R) {
    const i32 t = r.delim(264, L, 3);
    // The counts run from t, while the two alternative words may stand anywhere from L to R. If
    // this fails, rule 134 may still report, since the caller treats no outcome as its cue.
    if (t < 0 || !r.count_in(264, t, R, 1, 2) || !(r.has(407, L, R) || r.has(1473, L, R))) return kNoOutcome;
    i32 u;
    // u is overwritten by the second attempt, so each attempt continues from its own first
    // sequence. The order fixes the result: a text that fits both gets 21112.
    if ((u = r.seq(50, t, {264, 372, 1654})) >= 0 && r.seq(200, u, {1686, 324, 91}) >= 0) return Outcome{21112, 38};
    if ((u = r.seq(20, t, {264, 1654})) >= 0 && r.seq(80, u, {1686, 780, 168}) >= 0) return Outcome{21114, 38};
    return kNoOutcome;
}

// 138. The non-blank bytes of W[q..r) copied into a zero-filled 1024-byte host buffer, hashed.
// False, with *no_memory set, when the buffer cannot be had.
bool rule138_hash(const RuleContext& r, i32 q, i32 e, bool* no_memory) {
    WorkBuffer buffer(1024, true, r.services);
    if (!buffer.ok()) {
        *no_memory = true;
        return false;
    }
    ByteSpan src{nullptr, 0};
    if (!slice(r.W, q, e, &src)) return false;
    i32 n = 0;
    // The limit on n keeps the copy within the 1024 bytes requested. Rule 138 passes 300 to 500
    // bytes, so its spans fit whole; a change to that range would have to keep this limit in mind.
    for (i32 i = 0; i < len(src) && n < 1024; ++i)
        if (!is_blank(src.data[i])) buffer.data()[n++] = src.data[i];
    // Only the n bytes copied are hashed, not the zeros behind them. A span of 400 bytes with 50
    // blanks is hashed as 350 bytes, so different spacing gives the same fingerprint.
    const u32 h = r.hash(buffer.span(n));
    return h == 0x1eac2fbcu;
}

// 139. At most 3 passes along the chain, each a hit when the 20 bytes from p hold word 421 and
// the 300 before p word 487.
bool rule139_passes(const RuleContext& r, i32 p) {
    i32 h = 0;
    for (i32 pass = 0; pass < 3 && p >= 0; ++pass) {
        if (d2in_span(r, 421, p, p + 20) && d2in_span(r, 487, p - 300, p)) ++h;
        // The next round starts from where the last sequence landed, so the rounds move forward
        // through the text. With a limit of three passes and three hits required, one miss or a
        // broken chain fails the rule.
        p = r.seq(200, p, {711, 1305, 118, 692});
    }
    return h == 3;
}

// 141. The offset of the first ')' in W[q..q+1024), 1024 when there is none.
i32 rule141_paren(const RuleContext& r, i32 q) {
    ByteSpan x{nullptr, 0};
    if (!slice_n(r.W, q, 1024, &x)) return -1;
    const i32 i = index_of(x, ')');
    // Neither special result can satisfy the caller, which wants 700 to 900: -1 is a refused span
    // and 1024 a window without ')'.
    return i < 0 ? 1024 : i;
}

// 144. Dictionary-2 words 99, 59 and 328 in turn in W[a..b), each from the start of the last
// match, then word 388 in the 30 bytes from b.
bool rule144_words(const RuleContext& r, i32 a, i32 b) {
    ByteSpan x{nullptr, 0};
    if (!slice(r.W, a, b, &x)) return false;
    u8 buffer[64] = {};
    for (const i32 k : {99, 59, 328}) {
        // At most 63 bytes are asked for, which leaves the last byte of the 64-byte buffer zero. n
        // then serves both as the length to search for and as a check on the word.
        const i32 n = dict_copy_word(DICT_2, k, buffer, 63);
        // The limit is taken against the span as it stands in this round. As the span shrinks
        // after each match, a later word has less room than the first.
        if (n < 8 || n > len(x) / 2) return false;
        const i32 at = r.find_bytes(x, buffer, n);
        if (at < 0) return false;
        // The new span begins at the match itself, not behind it, so the next word may overlap the
        // last. A match at 120 in a 400-byte span leaves 280 bytes, and the next word may then be
        // at most 140 long.
        x = ByteSpan{x.data + at, x.length - static_cast<u32>(at)};
    }
    return b + 30 < len(r.W) && d2in_span(r, 388, b, b + 30);
}

// 146, 150. The n bytes from p lie inside W and text_next_line_offset over them gives n.
bool one_line(const RuleContext& r, i32 p, i32 n) {
    ByteSpan x{nullptr, 0};
    return slice_n(r.W, p, n, &x) && line(x) == n;
}

// 152. At most k passes over word 1327 from 0, each search from p + 4.
bool rule152_passes(const RuleContext& r, i32 k) {
    const i32 L = len(r.W);
    // p starts at 0 and the search at p + 4, so an occurrence in the first four bytes is not
    // visited, though k may include it.
    for (i32 pass = 0, p = 0; pass < k; ++pass) {
        p = r.nx(1327, p + 4);
        if (p < 0 || p + 100 > L) return false;
        if (d2in_span(r, 228, p, p + 50)) return true;
    }
    return false;
}

}  // namespace

// Runs rules 76 to 152 one after another. Because && stops at the first false test, a failed range
// saves the searches behind it, and a test may use what an earlier one in the same chain assigned.
// When report returns true the function returns r.status at once; otherwise it goes on to the next
// rule. Numerical order is not kept in two places, where rules 96 and 97 run before 94 and 105
// before 104, so moving a rule can change which code is reported first.
Status rules_common_set6_rest(RuleContext& r, const Set6Counts& f) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    // W and T are measured apart, and many rules compare the two, for instance L < TL / 2. Element
    // offsets from r.off are set against TL and not against L.
    const i32 TL = len(r.T);
    const i32 E = r.elements();
    // These are reused from rule to rule and hold leftovers between them, so a rule must assign
    // one before reading it. Searches give a negative value on a miss, which is why the >= 0 test
    // has to stay ahead of the uses. Rule 82 shows a count used as a limit: with k = 2, word 503
    // must occur two to eight times.
    i32 a = -1, b = -1, d = -1, e = -1, g = -1, h = -1, k = -1, m = -1, n = -1, p = -1, q = -1, s = -1, x = -1,
        y = -1, z = -1;
    bool no_memory = false;

    // 76.
    if (in(L, 800, 16384) && cin(r, 193, 1, 3) && cin(r, 691, 2, 3) && cin(r, 727, 1, 2) &&
        (a = r.seq(100, 0, {727, 193, 168, 1501})) >= 0 && (b = r.seq(80, a, {691, 168, 136})) >= 0 &&
        in(b - a, 500, 800) && b > L / 10 && r.count_in(1089, a, b, 2, 3) && r.count_in(1182, a, b, 4, 6) &&
        r.seq(80, b, {691, 168, 136}) >= 0 && in(r.H['$'], 10, 20) && d2in_span(r, 548, a, a + (b - a) / 2) &&
        r.report(20909, 27))
        return r.status;
    // 77.
    if (in(L, 600, 1048576) && cin(r, 236, 1, 20) && cin(r, 189, 1, 20) && cin(r, 1473, 1, 20) &&
        (a = r.nx(1473)) >= 0 && (b = r.seq(80, a, {236, 134, 134, 189})) >= 0 && b > 600 && in(b - a, 400, 1500) &&
        (d = r.nx(1501, a)) >= 0 && d - a > 100 && d < b && r.c(1473, a - 50, b) == 1 && r.c(1501, a - 50, b) == 3 &&
        no_space(r, a + 10, d - (a + 10)) && r.report(20911, 27))
        return r.status;
    // 78.
    if (in(L, 4096, 1048576) && cin(r, 1517, 5, 40) && (a = r.seq(100, 0, {1517, 1517, 1552, 1552})) >= 0 &&
        a > 200 && r.has(1501, a - 200, a) && (b = r.seq(80, a, {482, 168})) >= 0 &&
        (in(g = b - a, 150, 300) || in(g, 3000, 4000)) && no_letter_at(W, b + 8) &&
        d2in_span(r, 350, a, a + min_of(g, 300)) && d2in_span(r, 362, a, a + min_of(g, 300)) &&
        (e = r.seq(80, b, {168, 1232, 1431})) >= 0 && (p = r.seq(20, e, {324, 168})) >= 0 && in(p - e, 300, 700) &&
        r.c(298, e, p) == 3 && r.count_in(1501, e, p, 4, 6) &&
        ((g <= 300 && ((r.c(761, e, p) == 1 && r.c(656, e, p) == 3) || r.count_in(1305, e, p, 25, 40))) ||
         (g >= 3000 && r.count_in(1305, e, p, 25, 40))) &&
        r.report(20924, 38))
        return r.status;
    // 79.
    if (in(L, 262144, 2097152) && L < TL / 2 && cin(r, 1494, 1, 3) && cin(r, 853, 1, 3) && cin(r, 761, 3, 8) &&
        (a = r.seq(400, 0, {1494, 853, 761})) >= 0 && (b = r.nx(579, a)) >= 0 && in(b - a, 4096, 8192) &&
        r.F(15013) < 15 && r.F(15014) > 50 && pct(r.H['%'], TL) > 30 && r.H[' '] < 10 &&
        (n = r.nx(579, b + 4)) >= 0 && n > b + 4 && in(n - (b + 4), 20, 50)) {
        const bool holds = rule79_copy(r, b, n, &no_memory);
        // This must come before the result is used, since holds is false here too and the rule
        // would otherwise look like an ordinary miss.
        if (no_memory) return STATUS_NO_MEMORY;
        if (holds && r.report(20925, 38)) return r.status;
    }
    // 80.
    if (in(L, 16384, 131072) && r.c(1494) == 1 && r.c(1501) == 1 && in(r.H['='], 1, 4) && r.F(15013) > 85 &&
        r.H[' '] < 5 && r.H[0x22] <= 4 && (a = r.nx(1501)) >= 0 && (b = r.seq(40, 0, {1494, 1473, 853})) >= 0 &&
        L - b < 50 && pct(b - a, TL) > 95 && r.scripts() == 1 && E < 10 && in(r.F(15038), 30001, 39999) &&
        r.report(20926, 38))
        return r.status;
    // 81.
    if (in(L, 2048, 131072) && cin(r, 1494, 1, 10) && cin(r, 853, 1, 10) && cin(r, 134, 1, 10) &&
        (e = r.seq(50, 0, {134, 853, 1494})) >= 0 && e > 1000 && r.c(298, a = e - 1000, e) == 1 &&
        r.c(1501, a, e) == 1 && r.c(236, a, e) == 1 && (x = last_blank(W, e > 2500 ? e - 2500 : 0, a)) >= 0 &&
        x > 4 && (g = r.nx(1501, x - 4)) >= 0 && g < e && in(m = e - g, 1500, 2500) && r.c(1501, g, e) == 2 &&
        rule81_profile(r, g, e, m) && r.report(20928, 38))
        return r.status;
    // 82.
    if (in(L, 2048, 16384) && in(k = r.c(264), 1, 3) && cin(r, 407, 1, 3) && cin(r, 503, k, 4 * k) &&
        (a = r.seq(100, 0, {264, 1654, 1327, 407})) >= 0 && (b = r.nx(503, a)) >= 0 && in(b - a, 200, 400) &&
        r.has(1327, b, b + 30) && (x = r.seq(100, a, {780, 1105, 223, 223, 168})) >= 0 && x < b &&
        (y = r.seq(100, b, {576, 827, 1039})) >= 0 && in(y, b, b + 150) && r.report(20929, 38))
        return r.status;
    // 83. (20961 by the short text, 20962 by the walk; a text of exactly 1024 bytes never reports)
    if ((in(L, 100, 1024) || in(L, 131072, 524288)) && r.F(15014) > 50 && r.H['%'] > L / 2 && L < TL / 2 &&
        cin(r, 1494, 1, 2) && (a = r.seq(25, 0, {1494, 853})) >= 0 && a < 20 && r.report(rule83_outcome(r, a)))
        return r.status;
    // 84.
    if (in(L, 1024, 262144) && cin(r, 1010, 1, 2) && r.c(87) > 70 && (a = r.seq(50, 0, {1010, 980, 87})) >= 0 &&
        (b = r.nx(784, a)) >= 0 && in(b - a, 1024, 2048) && a > 100 && r.c(853, a - 100, a) == 1 &&
        r.count_in(1174, a, b, 1, 2) && (e = r.seq(50, a, {1376, 1088})) >= 0 && e < b && b - e < 20 &&
        r.report(20966, 38))
        return r.status;
    // 85, 86. (shared conditions; 86 only when one of 85's own fails)
    if (in(L, 16384, 32768) && cin(r, 1494, 1, 2) && (a = r.seq(50, 0, {1494, 853, 694})) >= 0 && a < 50 &&
        (h = r.nx(685, a)) >= 0 && L - h < 50 && cin(r, 761, 3, 8) && r.H[' '] < 10) {
        // 85.
        if ((x = r.seq(200, 0, {441, 1552, 1585, 407, 219, 355})) >= 0 && x > L / 4 && r.has(761, x, x + 2048) &&
            in(r.F(15013), 51, 69)) {
            // If report returns false here, rule 86 is still not tried, because it hangs on the
            // else of these conditions and not on the report.
            if (r.report(20967, 38)) return r.status;
        } else if (r.F(15014) >= 50 && r.F(15015) >= 30 && in(L, 20000, 40000) && L < TL / 2 &&
                   r.topbyte() == '%' && pct(r.topcount(), L) > 60 &&
                   (s = r.seq(300, 0, {407, 1494, 853, 761})) >= 0 && s > L / 2 && s + 4096 < L &&
                   no_space(r, s + 1024, 1024)) {
            // 86.
            if (r.report(21102, 38)) return r.status;
        }
    }
    // 87.
    if (in(L, 6000, 16384) && cin(r, 393, 4, 6) && cin(r, 58, 1, 2) && cin(r, 1208, 1, 2) && cin(r, 236, 3, 8) &&
        cin(r, 761, 3, 8) && rule87_walk(r) && r.report(21008, 27))
        return r.status;
    // 88.
    if (in(L, 1024, 2097152) && cin(r, 981, 1, 5) && r.c(1305) > 10 && r.c(236) < 20 &&
        (a = r.seq(150, 0, {981, 236, 656, 1031})) >= 0 && a > 500 && r.c(512, a - 100, a) == 1 &&
        (b = r.nx(189, a)) >= 0 && r.c(1561, a, b) == 1 &&
        ((in(g = b - a, 400, 800) && r.count_in(1539, a, b, 6, 7) && r.count_in(1305, a, b, 16, 18)) ||
         (in(g, 800, 1500) && r.count_in(1539, a, b, 2, 4) && r.count_in(1305, a, b, 60, 100))) &&
        no_space(r, a - 500, 200) && r.report(21012, 27))
        return r.status;
    // 89.
    if (in(TL, 6000, 16384) && r.scripts() == 1 && r.c(1494) == 1 && r.c(853) == 1 && cin(r, 1501, 1, 10) &&
        in(k = r.c(1031), 1, 4) && r.c(491) == k && r.seq(25, 0, {1494, 853}) >= 0 && r.F(10017) == 1 &&
        ((r.c(484) == 1 && (x = r.seq(30, 0, {484, 254})) >= 0 && x > 50 && r.has(491, x - 50, x)) ||
         (r.c(1561) == 1 && r.seq(100, 0, {1561, 206, 491}) >= 0)) &&
        r.report(21019, 27))
        return r.status;
    // 90.
    if (in(TL, 100, 300) && r.scripts() == 1 && r.c(1031) == 1 && r.c(189) == 1 &&
        (a = r.seq(20, 0, {1031, 1186})) >= 0 && in(a, 10, 30) && pre2_span(r, 526, a - 5, 10) && rule90_tail(r, a) &&
        r.report(21020, 27))
        return r.status;
    // 91.
    if (in(L, 1024, 262144) && r.has(1709) && r.has(201) && (a = r.nx(1473)) >= 0 && (b = r.nx(168, a)) >= 0 &&
        (e = r.nx(1709, b)) >= 0 && r.count_in(210, a, e, 1, 3) && r.count_in(1717, a, e, 1, 3) &&
        r.count_in(1416, a, e, 1, 3) && r.count_in(334, a, e, 1, 6) && r.count_in(1584, a, e, 1, 5) &&
        (k = min_of(r.count_from(201, e), 5)) >= 1 && rule91_passes(r, e, k) && r.report(21032, 27))
        return r.status;
    // 92, 93. (shared conditions; (i), else (ii), whose four counts failing end both)
    if (in(L, 8192, 262144) && r.c(1305) > 400 && (a = r.nx(1305)) >= 0 && (x = r.nx(1305, a + 4)) >= 0 &&
        in(g = x - a, 1024, 8192) && (z = r.last(1305, L)) >= 0 && in(z - a, 4096, 16384)) {
        // The second occurrence of word 1305 is kept under its own name because x is assigned
        // again in the conditions below, where the new value is compared with the old one.
        const i32 a2 = x;
        // 92.
        if (r.count_in(210, a, z, 1, 2) && r.count_in(1717, a, z, 1, 2) && r.count_in(1048, a, z, 1, 2) &&
            r.count_in(334, a, z, 1, 2) && r.count_in(1584, a, z, 1, 2) && (x = r.nx(201, a)) >= 0 && x < a2 &&
            pre2_from(r, 218, x)) {
            // As with rules 85 and 86, a false from report does not open the branches below; they
            // are for texts that fail the first way.
            if (r.report(21033, 27)) return r.status;
        } else if (r.count_in(1232, a, z, 4, 10) && r.count_in(236, a, z, 1, 2) && r.count_in(168, a, z, 20, 40) &&
                   r.count_in(1709, a, z, 1, 2)) {
            // The range for word 201 is wider here than in the first way: it may lie anywhere
            // before z, not just before the second occurrence of word 1305, and either of two
            // dictionary words may start there. Rule 93 is tried when this fails.
            if ((y = r.nx(201, a)) >= 0 && y < z && (pre2_from(r, 218, y) || pre2_from(r, 565, y))) {
                if (r.report(21033, 27)) return r.status;
            } else if (d2in_span(r, 415, a, a + g) && d2in_span(r, 145, z - 100, z)) {
                // 93.
                if (r.report(21034, 27)) return r.status;
            }
        }
    }
    // 96.
    if (in(L, 2048, 1048576) && cin(r, 260, 3, 8) && r.has(223) && (a = r.seq(100, 0, {260, 233})) >= 0 &&
        (b = r.nx(260, a)) >= 0 && in(b - a, 1024, 3000) && r.count_in(168, a, b, 2, 4) &&
        in(m = r.c(512, a, b), 1, 6) && r.count_in(1407, a, b, m, m + 2) && r.has(223, a, b) &&
        (k = r.count_from(324, a)) >= 1 && rule96_passes(r, a, k) && r.report(21047, 38))
        return r.status;
    // 97.
    if (in(L, 1500, 1048576) && cin(r, 260, 1, 8) && r.c(223) >= 2 && cin(r, 512, 2, 10) &&
        (a = r.seq(50, 0, {512, 1407})) >= 0 && d2in_span(r, 60, a - 30, a) && rule97_after(r, a) &&
        r.report(21048, 38))
        return r.status;
    // 94.
    if (in(L, 100, 400) && in(TL, 2048, 4096) && in(E, 80, 150) && in(r.scripts(), 2, 4) && cin(r, 473, 2, 4) &&
        r.c(441) == 1 && r.c(223) == 1 && r.hash(W) == 0x6b7563d3u && r.report(21049, 38))
        return r.status;
    // 95.
    if (in(L, 10240, 131072) && E <= 4 && r.scripts() <= 1 && cin(r, 860, 30, 50) && cin(r, 800, 2, 3) &&
        cin(r, 980, 8, 12) && cin(r, 1272, 3, 8) && cin(r, 448, 1, 2) && cin(r, 322, 2, 5) && cin(r, 1376, 1, 2) &&
        f.digits > f.letters / 2 && r.c(1208) == 1 && (a = r.seq(50, 0, {1376, 860})) >= 0 &&
        (b = r.seq(150, 0, {196, 1652, 1374, 447})) >= 0 && b < a &&
        (e = r.seq(150, a, {1208, 860, 168, 860, 1272})) >= 0 && e > L / 2 &&
        r.H['/'] + r.H['-'] + r.H['+'] + r.H['*'] + r.H[0x22] > f.punct / 2 && r.report(21051, 27))
        return r.status;
    // Rules 96 (21047) and 97 (21048) ran before rule 94.
    // 98.
    if (in(L, 6000, 10240) && cin(r, 393, 1, 3) && cin(r, 1305, 40, 70) && cin(r, 1232, 10, 30) &&
        cin(r, 1031, 2, 6) && cin(r, 1444, 1, 3) && (a = r.seq(150, 0, {1444, 1646, 1444, 393})) >= 0 &&
        (b = r.nx(314, a)) >= 0 && L - b < 1024 && (h = r.seq(300, 0, {393, 1686, 164, 441, 236})) >= 0 && h < a &&
        r.c(407, 0, h) == 1 && r.report(21052, 27))
        return r.status;
    // 99.
    if (in(L, 3000, 8192) && in(r.H['%'], 1000, 2500) && in(k = r.c(1494), 2, 8) && r.c(853) == k &&
        (a = r.seq(40, 0, {1494, 853, 579})) >= 0 && (b = r.nx(1494, a)) >= 0 && in(b - a, 500, 1000) &&
        (d = r.nx(1494, b + 1)) >= 0 && r.has(853, b + 10, b + 40) && r.has(853, d + 10, d + 40) &&
        in(d - b, 1500, 3000) && r.count_in(1031, b, d, 1, 2) && (e = r.seq(200, b, {1031, 473, 809, 1451, 955})) >= 0 &&
        e < d && (x = r.seq(80, e, {473, 809, 314})) >= 0 && x < d && r.seq(150, d, {1494, 853, 441, 1585, 407}) >= 0 &&
        r.report(21053, 38))
        return r.status;
    // 100. (the hash branch, then the second branch)
    if (in(L, 2000, 8192) && L < TL / 2 && f.punct >= f.letters && f.punct <= f.digits && in(k = r.c(1494), 3, 8) &&
        r.c(853) == k && E < 100 && in(r.scripts(), k, 2 * k) && r.topbyte() == '%' &&
        in(r.H['%'], TL / 6, TL / 3) && (a = r.seq(40, 0, {1494, 853})) >= 0 && (b = r.nx(1494, a)) >= 0 &&
        b - a > 500 && rule100_branches(r, a, b) && r.report(21054, 38))
        return r.status;
    // 101.
    if (in(TL, 16384, 32768) && in(r.tags(TAG_INPUT), 1, 2) && in(E, 200, 300) && in(r.tags(TAG_FORM), 1, 2) &&
        cin(r, 314, 1, 2) && cin(r, 185, 1, 2) && (a = r.seq(150, 0, {314, 473, 470, 242, 852})) >= 0 &&
        (b = r.seq(50, a, {185, 379, 407})) >= 0 && b > 100 && d2in_span(r, 457, b - 20, b + 20) &&
        r.report(21057, 38))
        return r.status;
    // 102.
    if (in(TL, 50000, 102400) && in(L, 10240, 20480) && cin(r, 314, 10, 20) && cin(r, 531, 1, 3) &&
        in(k = r.c(1354), 10, 30) && r.c(821) == k && r.c(512) == k && cin(r, 576, k / 2, k) &&
        r.seq(200, 0, {531, 1600, 1226}) >= 0 && in(E, 500, 700) && in(r.tags(TAG_DIV), 300, 400) &&
        in(r.tags(TAG_SCRIPT), 20, 30) && in(r.tags(TAG_P), 40, 60) && rule102_elements(r) && r.report(21059, 38))
        return r.status;
    // 103.
    {
        ByteSpan t{nullptr, 0};
        // The title is read for its first byte only after its length has passed 12. The word
        // counts hang together: with k = 16, words 821 and 512 must occur 16 times each and word
        // 576 8 to 16 times. The image walk comes last and may visit 20 elements with differing
        // hosts.
        if (in(TL, 50000, 102400) && in(L, 10240, 20480) && in(E, 500, 700) && in(r.tags(TAG_DIV), 300, 400) &&
            in(r.tags(TAG_SCRIPT), 20, 40) && in(r.tags(TAG_P), 40, 80) && in(r.tags(TAG_IMG), 50, 70) &&
            cin(r, 314, 10, 20) && cin(r, 531, 1, 3) && in(k = r.c(1354), 10, 30) && r.c(821) == k &&
            r.c(512) == k && cin(r, 576, k / 2, k) && r.seq(200, 0, {531, 1600, 1226}) >= 0 && h3_heading(r) &&
            title_text(r, &t) && len(t) >= 12 && (r.d2in(428, t) || t.data[0] == '<') &&
            image_walk(r, ImageWalk{20, 300, 40, true, false}) && r.report(21061, 38))
            return r.status;
    }
    // 105.
    if (in(L, 1024, 524288) && in(k = r.c(846), 1, 3) && r.H['%'] > 300 * k && cin(r, 853, 1, 5) &&
        (e = r.seq(50, 0, {853, 484})) >= 0 && e > 1000 && rule105_run(r, e, e > 2000 ? e - 2000 : 0) &&
        r.report(21062, 27))
        return r.status;
    // 104.
    if (in(L, 4096, 8192) && r.c(1376) == 1 && cin(r, 307, 8, 14) && cin(r, 1327, 2, 3) && cin(r, 209, 25, 35) &&
        cin(r, 1288, 2, 4) && cin(r, 1031, 5, 8) && cin(r, 1184, 10, 15) && cin(r, 1686, 14, 18) &&
        r.F(15013) > 65 && (a = r.seq(80, 0, {793, 427, 432, 111})) >= 0 && a > L - 1024 &&
        (b = r.seq(250, a, {780, 1654, 372, 1184})) >= 0 && L - b < 100 && r.report(21063, 48))
        return r.status;
    // Rule 105 (21062) ran before rule 104.
    // 106.
    if (in(L, 16384, 262144) && f.punct > 10240 && r.H['+'] > 2500 && r.H['!'] > r.H['+'] / 3 &&
        r.H['['] > r.H['!'] && r.H[']'] + r.H['!'] + r.H['['] + r.H['+'] > 8192 && (n = r.c(1608)) >= 1 &&
        rule106_steps(r, n) && r.report(21139, 27))
        return r.status;
    // 107.
    if (in(L, 16384, 1048576) && cin(r, 1305, 70, 100) && cin(r, 252, 1, 10) && (a = r.seq(30, 0, {252, 324})) >= 0 &&
        byte_at(W, a - 1) == '|' && (b = r.nx(1305, a)) >= 0 && in(b - a, 700, 1024) && r.c(236, a, b) == 1 &&
        (d = r.nx(189, a)) >= 0 && in(d - a, 1024, 2048) && r.count_in(1305, a, d, 30, 50) &&
        (m = r.c(139, a, d)) >= 2 && r.c(1332, a, d) == m && (q = r.nx(689, a)) >= 0 && q > d &&
        in(q - a, 2048, 3000) && (x = r.seq(500, a > 1024 ? a - 1024 : 0, {1305, 1451, 1172, 512, 314, 252, 324})) >= 0 &&
        x < d && r.report(21066, 27))
        return r.status;
    // 108.
    {
        ByteSpan t{nullptr, 0};
        // The image limits are tighter than in rule 103: URL texts up to 200 bytes, hosts up to
        // 20, no second host word, and the same host throughout. The walk may visit as many
        // elements as there are img tags, though a tenth fit beyond the 14th still fails.
        if (in(TL, 40000, 131072) && in(L, 10240, 20480) && cin(r, 314, 10, 15) && in(E, 600, 800) &&
            in(r.tags(TAG_DIV), 300, 400) && in(r.tags(TAG_SCRIPT), 20, 40) && in(r.tags(TAG_P), 70, 120) &&
            in(r.tags(TAG_H3), 2, 8) && h3_heading(r) && title_text(r, &t) && in(len(t), 12, 80) &&
            image_walk(r, ImageWalk{r.tags(TAG_IMG), 200, 20, false, true}) && r.report(21067, 38))
            return r.status;
    }
    // 109.
    if (in(L, 8192, 16384) && cin(r, 393, 1, 3) && cin(r, 314, 1, 3) && cin(r, 334, 1, 3) && cin(r, 1308, 1, 3) &&
        cin(r, 181, 1, 3) && (a = r.seq(80, 0, {181, 470, 433})) >= 0 && (b = r.nx(168, a)) >= 0 &&
        in(b - a, 2500, 4000) && r.count_in(1327, a, b, 2, 4) && (m = r.c(1501, s = a > 1024 ? a - 1024 : 0, a)) > 10 &&
        passes_1501(r, s, m, a, 200, 300) && r.report(21068, 38))
        return r.status;
    // 110.
    if (in(L, 4096, 10240) && cin(r, 189, 1, 2) && cin(r, 1282, 1, 2) && cin(r, 168, 1, 2) && cin(r, 314, 2, 3) &&
        cin(r, 1308, 1, 2) && cin(r, 181, 1, 2) && (a = r.seq(80, 0, {189, 1561, 1285})) >= 0 &&
        r.c(491, a + 100, a + 200) == 1 && (b = r.seq(100, a + 100, {1584, 181, 433})) >= 0 &&
        (d = r.nx(1282, b)) >= 0 && in(d - b, 2500, 4000) && r.count_in(1327, b, d, 2, 4) &&
        in(m = r.c(1501, s = a > 1024 ? a - 1024 : 0, a), 10, 15) && passes_1501(r, s, m, a, 150, 300) &&
        r.report(21069, 38))
        return r.status;
    // 111.
    {
        HtmlNode* h2 = nullptr;
        ByteSpan t{nullptr, 0};
        // The h2 pointer is fetched and tested for null before its neighbour and text are asked
        // for. The element just before it must be a div. Word 827 has to stand in the first tenth
        // of the text with '(' five bytes after its start.
        if (in(TL, 5000, 7000) && L > 40 && r.c(827) == 1 && (a = r.nx(827)) >= 0 && a < L / 10 &&
            byte_at(W, a + 5) == '(' && in(E, 51, 64) && r.scripts() == 1 && r.tags(TAG_H2) == 2 &&
            r.F(10037) == 1 && in(r.F(15023), 21, 29) && in(r.F(15025), 2, 4) && (h2 = r.first(TAG_H2)) != nullptr &&
            r.tag(r.eprev(h2)) == TAG_DIV && text_of(r, h2, &t) && in(len(t), 20, 100) && r.d2in(62, t) &&
            r.report(21070, 38))
            return r.status;
    }

    // 112.
    if (in(L, 262144, 524288) && L < TL / 2 && r.F(15014) > 50 && pct(r.H['%'], L) > 90 && cin(r, 1494, 1, 3) &&
        (a = r.seq(80, 0, {1494, 853, 694, 1225})) >= 0 && a < 100 && (b = r.nx(1196, a)) >= 0 && b - a > 16384 &&
        (d = r.nx(761, b)) >= 0 && d + 262144 < L && no_space(r, d + 1024, 1024) && no_space(r, d + 16384, 1024) &&
        no_space(r, d + 131072, 1024) && hash_span(r, d + 1024, 4096) == 0xc0c8b279u && r.report(21071, 38))
        return r.status;
    // 113.
    if (in(TL, 8192, 32768) && L < TL / 2 && r.F(15014) > 50 && pct(r.H['%'], L) > 90 && in(k = r.c(1494), 2, 6) &&
        r.c(853) == k && (a = r.seq(40, 0, {1494, 853})) >= 0 && a < 100 && (b = r.seq(50, a, {441, 1686, 407})) >= 0 &&
        in(b - a, 1024, 4096) && r.count_in(1494, a, b, 1, 2) && (h = r.nx(685, b)) >= 0 && L - h < 50 &&
        r.report(21074, 38))
        return r.status;
    // 114.
    if (in(L, 32768, 2097152) && (a = r.nx(231)) >= 0 && (b = r.nx(491, a)) >= 0 && in(b - a, 1024, 2048) &&
        (x = r.seq(100, a, {111, 849, 1584, 1521})) >= 0 &&
        (y = r.seq(1024, x, {123, 407, 1247, 852, 1217, 1457, 181})) >= 0 && y < b &&
        (z = r.seq(200, y, {314, 1487, 849, 849, 841})) >= 0 && (x = r.seq(25, z, {1031, 849})) >= 0 && x < b &&
        r.report(20487, 27))
        return r.status;
    // 115.
    if (in(L, 2000, 65536) && cin(r, 314, 1, 10) && cin(r, 181, 1, 3) && cin(r, 783, 1, 5) &&
        (a = r.seq(100, 0, {314, 249, 185, 503, 1261})) >= 0 && (b = r.nx(181)) >= 0 && r.c(783, a, b) == 1 &&
        in(m = r.c(1065, a, b), 5, 7) && r.count_in(465, a, b, m, m + 2) && r.count_in(617, a, b, 4, 5) &&
        (x = r.seq(50, a, {1584, 657, 1416})) >= 0 && x - a < 100 && x < b &&
        (y = r.nx(1261, a > 800 ? a - 800 : 0)) >= 0 && y > 100 && y + 100 < a && r.count_in(1501, y - 100, y, 3, 5) &&
        pre1_span(W, 1654, y + 6, 4) && r.report(21077, 38))
        return r.status;
    // 116. (21078, 21079, 21083 or 21087 by the first way that holds; its fingerprint decides)
    if ((in(L, 8192, 32768) || L > 102400) && f.digits > f.letters && r.F(15014) > 40 && r.H['%'] > L / 3 &&
        in(r.H['%'], TL / 5, TL / 2) && in(k = r.c(1494), 1, 3) && cin(r, 853, k, k + 1) &&
        (a = r.seq(25, 0, {1494, 853})) >= 0 && a < 50 && r.report(rule116_outcome(r, a)))
        return r.status;
    // 117.
    if (in(L, 2000, 3000) && in(TL, 12000, 15000) && in(n = r.tags(TAG_IMG), 2, 3) && r.F(15013) > 65 &&
        r.tags(TAG_FORM) == 4 && in(E, 80, 110) && cin(r, 407, 1, 2) && cin(r, 460, 2, 5) &&
        (a = r.seq(100, 0, {407, 460, 491, 460, 491})) >= 0 && a < 100 &&
        (b = r.seq(80, 0, {1646, 322, 1686, 804})) >= 0 && L - b < 300 && b - a > L / 2 && rule117_walk(r, n) &&
        r.report(21081, 38))
        return r.status;
    // 118.
    if (in(L, 2500, 5000) && in(TL, 8192, 32768) && in(E, 151, 199) && in(r.tags(TAG_DIV), 61, 99) &&
        in(r.scripts(), 5, 9) && in(k = r.c(189), 4, 8) && cin(r, 853, k, k + 1) && cin(r, 1494, k, k + 1) &&
        (a = r.seq(50, 0, {1494, 441})) >= 0 && a > 50 && r.has(853, a - 40, a) && (b = r.nx(407, a)) >= 0 &&
        in(b - a, 100, 200) && (e = r.seq(40, a, {1407, 1105, 512})) >= 0 && e > 1024 && (x = r.nx(260, e)) >= 0 &&
        ((in(g = x - e, 1500, 2500) && r.seq(50, e - 200, {189, 1494, 657}) >= 0) || (in(g, 800, 1200) && L < 4000)) &&
        r.report(21084, 38))
        return r.status;
    // 119.
    {
        ByteSpan t{nullptr, 0};
        // The hashed span has no fixed length: it runs from word 168 up to the next word 491, 150
        // to 300 bytes. Both ends must therefore be found, and the length checked, before the
        // fingerprint is taken.
        if (in(L, 5000, 10000) && in(TL, 30000, 50000) && in(E, 71, 109) && r.tags(TAG_BUTTON) == 2 &&
            cin(r, 193, 2, 3) && cin(r, 167, 2, 4) &&
            (a = r.seq(150, 0, {193, 1232, 441, 1402, 1232, 441, 1585, 1327})) >= 0 && (b = r.nx(407, a)) >= 0 &&
            in(b - a, 30, 150) && title_text(r, &t) && pre2(t, 320) && (d = r.nx(168, b)) >= 0 &&
            (e = r.nx(491, d)) >= 0 && in(e - d, 150, 300) && hash_span(r, d, e - d) == 0xd0d70814u &&
            r.report(21082, 38))
            return r.status;
    }
    // 120.
    if (in(L, 8192, 16384) && f.letters > 2 * f.digits && r.F(15013) > 60 && r.H['%'] < L / 10 &&
        cin(r, 1305, 80, 150) && in(k = r.c(1494), 1, 2) && cin(r, 853, k, k + 1) &&
        (a = r.seq(25, 0, {1494, 853})) >= 0 && a < 100 && (b = r.nx(1473, a)) >= 0 && b - a > L - 100 &&
        (d = r.nx(168)) >= 0 && d > a && hash_span(r, d, 1024) == 0xb0cd3972u && r.report(21086, 38))
        return r.status;
    // 121.
    {
        ByteSpan t{nullptr, 0};
        u32 hv = 0;
        // The hash is stored in hv so that one computation serves both comparisons. It is left to
        // the end of the chain, after the title and the two sequences, of which the first must
        // land in the second half of the text.
        if (in(L, 102400, 204800) && cin(r, 407, 2, 4) && cin(r, 167, 3, 5) && cin(r, 761, 2, 3) &&
            (a = r.seq(80, 0, {167, 756, 407, 1552})) >= 0 && a > L / 2 &&
            (b = r.seq(300, a, {167, 407, 1066, 761})) >= 0 && in(E, 200, 300) && title_text(r, &t) &&
            ((hv = hash_span(r, b, 2048)) == 0x45ebe3d9u || hv == 0x37cc3439u) && r.report(21085, 38))
            return r.status;
    }
    // 122.
    {
        ByteSpan t{nullptr, 0};
        // The two script figures are separate counts and must differ here: 10 to 18 by tag, but no
        // more than 2 from r.scripts(). The title may have 3 to 40 bytes and must hold
        // dictionary-2 word 549.
        if (in(TL, 8192, 11000) && in(L, 2000, 3000) && in(E, 70, 100) && in(r.tags(TAG_SCRIPT), 10, 18) &&
            r.scripts() <= 2 && in(r.tags(TAG_IMG), 3, 5) && in(r.tags(TAG_DIV), 20, 30) && title_text(r, &t) &&
            in(len(t), 3, 40) && r.d2in(549, t) && cin(r, 189, 2, 3) &&
            (a = r.seq(150, 0, {223, 1590, 1407, 856, 512, 1327, 185})) >= 0 && a > L / 2 && r.report(21090, 38))
            return r.status;
    }
    // 123.
    if (in(TL, 8192, 32768) && L < TL / 2 && r.F(15014) > 40 && pct(r.H['%'], L) > 70 && in(k = r.c(1494), 2, 6) &&
        r.c(853) == k && (a = r.seq(40, 0, {1494, 853})) >= 0 && a < 100 && (b = r.seq(50, a, {441, 1686, 407})) >= 0 &&
        in(b - a, 1024, 4096) && r.count_in(1494, a, b, 1, 2) && r.F(15007) > r.F(15004) / 2 && r.F(15007) > L &&
        r.report(21092, 38))
        return r.status;
    // 124.
    {
        HtmlNode* fr = nullptr;
        // The first iframe is fetched and tested for null before its length and width are read.
        // Its length must be 151 to 299 bytes and its width exactly 100. The walk through the
        // elements after the form comes last.
        if (in(TL, 3500, 5000) && in(L, 1000, 2000) && in(r.tags(TAG_DIV), 15, 25) && in(r.tags(TAG_INPUT), 5, 8) &&
            r.tags(TAG_IFRAME) == 2 && r.tags(TAG_FORM) == 2 && (fr = r.first(TAG_IFRAME)) != nullptr &&
            in(r.tlen(fr), 151, 299) && doc_element_width(r.D, fr) == 100 &&
            r.seq(300, 0, {334, 181, 193, 193, 223}) >= 0 && rule124_after_form(r) && r.report(21093, 38))
            return r.status;
    }
    // 125.
    if (in(L, 14000, 32768) && r.F(15007) > 3000 && in(k = r.c(1494), 2, 4) && cin(r, 853, k, k + 1) &&
        cin(r, 1010, k, k + 1) && (a = r.seq(200, 0, {1494, 853, 1010})) >= 0 && (b = r.nx(784, a)) >= 0 &&
        in(g = b - a, L / 3, L / 2) && g >= 4098 && hash_span(r, a, g / 2) == 0x7e0dd8b3u && r.report(21094, 38))
        return r.status;
    // 126.
    if (in(L, 4096, 10240) && cin(r, 407, 1, 2) && cin(r, 324, 1, 2) && cin(r, 322, 1, 2) &&
        in(n = r.c(512), 100, 150) && in(r.H['>'], n, n + 10) && in(r.H['='], n, n + 30) &&
        in(r.H['|'] / 2, n - 5, n + 10) && (s = r.seq(150, 0, {322, 167, 1308, 1031})) >= 0 && s < 200 &&
        (p = r.nx(324)) >= 0 && L - p < 20 && (q = r.seq(100, 0, {576, 260, 407})) >= 0 && q > L / 2 && q < p &&
        in(p - q, 50, 150) && r.report(21099, 27))
        return r.status;
    // 127.
    if (in(TL, 500, 1024) && in(L, 40, 60) && in(E, 6, 8) && r.scripts() == 1 && r.tags(TAG_META) == 1 &&
        r.tags(TAG_TITLE) == 0 && r.tags(TAG_DIV) == 0 && r.seq(30, 0, {260, 379, 1327}) >= 0 && rule127_elements(r) &&
        r.report(21101, 38))
        return r.status;
    // 128.
    if (in(L, 10240, 16384) && TL > 131072 && cin(r, 473, 1, 2) && cin(r, 407, 1, 2) &&
        (a = r.seq(200, 0, {473, 441, 135, 1327, 407, 1686})) >= 0 && (p = r.nx(407, a - 50)) >= 0 &&
        in(L - p, 100, 1024) && pre2_span(r, 283, p - 3, L - p) && in(r.tags(TAG_LINK), 2, 3) && rule128_link(r) &&
        r.report(21103, 38))
        return r.status;
    // 129, 130. (shared conditions; 130 only when 129's fail)
    {
        HtmlNode* t = nullptr;
        HtmlNode* form = nullptr;
        // The title and the first form must stand unusually late in the page. With TL = 40000 the
        // title has to start after 10000 and the form after 20000. The form pointer found here is
        // the one rule 129 reads its action from.
        if (in(TL, 30000, 50000) && in(L, 20480, 32768) && in(E, 100, 150) && in(r.tags(TAG_FORM), 1, 2) &&
            in(r.tags(TAG_IMG), 2, 3) && in(r.tags(TAG_IFRAME), 4, 6) && in(r.tags(TAG_DIV), 40, 70) &&
            (t = r.first(TAG_TITLE)) != nullptr && r.off(t) > TL / 4 && cin(r, 168, 100, 150) &&
            cin(r, 1521, 5, 8) && cin(r, 315, 20, 30) && (form = r.first(TAG_FORM)) != nullptr &&
            r.off(form) > TL / 2) {
            // 129.
            if (rule129_holds(r, form)) {
                // Rule 130 is the else of rule 129's conditions, so a text that fits both is
                // reported under 21105 alone, whatever report returns.
                if (r.report(21105, 38)) return r.status;
            } else if (rule130_holds(r)) {
                // 130.
                if (r.report(21106, 38)) return r.status;
            }
        }
    }
    // 131.
    if (in(L, 500, 2048) && TL > 65536 && in(r.nx(827), 0, 99) && (a = r.seq(80, 0, {827, 315, 1402})) >= 0 &&
        cin(r, 1494, 1, 2) && (b = r.seq(40, a, {1494, 853, 1196})) >= 0 && (d = r.nx(784, a)) >= 0 && d > b &&
        r.seq(250, b, {851, 1105, 851, 223, 656, 656, 324, 1059}) >= 0 && rule131_styles(r) && r.report(21107, 38))
        return r.status;
    // 132.
    if (in(L, 400000, 1048576) && cin(r, 761, 4, 10) && cin(r, 1327, 1, 3) && cin(r, 1686, 1, 2) &&
        cin(r, 185, 1, 2) && cin(r, 576, 1, 4) && r.F(15013) > 70 && r.H[' '] < 100 && (a = r.nx(761)) >= 0 &&
        (b = r.nx(761, a + 4)) >= 0 && b - a > 102400 && (s = r.seq(30, 0, {185, 503, 1327})) >= 0 && s > b &&
        (m = r.seq(80, s, {576, 264, 372, 1654})) >= 0 && m - s < 300 &&
        r.seq(200, m, {1686, 1105, 223, 324, 193}) >= 0 && r.report(21111, 38))
        return r.status;
    // 133, 134. (shared anchors; 21112, else 21114; else 21113 / 5)
    if (in(L, 1024, 1048576) && cin(r, 312, 1, 3) && (a = r.seq(60, 0, {312, 260, 1664})) >= 0) {
        i32 left = -1, right = -1;
        // The search for the left anchor goes back at most 8192 bytes: for a = 10000 it starts at
        // 1808, for a = 5000 at 0. Without anchors neither rule 133 nor rule 134 is tried.
        if (rule133_anchors(r, a, a > 8192 ? a - 8192 : 0, &left, &right)) {
            const Outcome o = rule133_outcome(r, left, right);
            // 133.
            if (o.code != 0) {
                // A nonzero code means that one of the two stronger sequences was found. Rule 134
                // then stays out, even if this report returns false; it speaks only when the
                // anchors fit and neither sequence does.
                if (r.report(o)) return r.status;
            } else if (r.report(21113, 5)) {
                // 134.
                return r.status;
            }
        }
    }
    // 135.
    if (in(L, 262144, 524288) && E < 20 && cin(r, 1305, 8000, 9000) && cin(r, 241, 18000, 21000) && r.c(152) == 1 &&
        r.c(1225) == 1 && cin(r, 407, 1, 2) && in(r.H['<'], 1, 3) && (p = r.nx(152)) >= 0 && p > 20480 &&
        p + 8192 < L / 8 && hash_span(r, p, 8192) == 0x1b4c9704u && r.report(21118, 38))
        return r.status;
    // 136.
    if (L > 10240 && in(TL, 32768, 65536) && in(L, TL / 4, TL / 2) && in(E, 6, 10) && in(r.tags(TAG_FORM), 1, 2) &&
        in(k = r.c(1494), 2, 4) && r.c(853) == k && r.scripts() == k && cin(r, 223, 15, 25) &&
        (a = r.seq(30, 0, {1494, 853})) >= 0 && (b = r.seq(30, a, {1494, 853})) >= 0 && in(b - a, 2048, 3000) &&
        hash_span(r, a, 2048) == 0xf283df1bu && r.report(21119, 38))
        return r.status;
    // 137.
    {
        HtmlNode* t = nullptr;
        // The test a > 300 keeps the search start a - 300 inside the text. Word 1327 must be found
        // in those 300 bytes, and dictionary-2 word 56 is then looked for between it and a.
        if (in(L, 10240, 20480) && in(E, 50, 80) && r.tags(TAG_IFRAME) == 2 && in(r.tags(TAG_IMG), 1, 2) &&
            in(r.scripts(), 8, 15) && (t = r.first(TAG_TITLE)) != nullptr && in(r.off(t), 5000, 7000) &&
            cin(r, 314, 2, 5) && cin(r, 1305, 200, 300) && (a = r.seq(80, 0, {314, 249, 1444, 503})) >= 0 &&
            a > 300 && (b = r.nx(1327, a - 300)) >= 0 && b < a && d2in_span(r, 56, b, a) && r.report(21124, 38))
            return r.status;
    }
    // 138.
    if (in(L, 4096, 10240) && r.tags(TAG_INPUT) == 2 &&
        (in(r.tags(TAG_IMG), 1, 3) || in(r.tags(TAG_IMG), 20, 25)) && cin(r, 281, 1, 2) && cin(r, 1561, 1, 2) &&
        cin(r, 1144, 1, 2) && (p = r.nx(281)) >= 0 && p >= 4 && pre2_span(r, 487, p - 4, 4) &&
        (q = r.nx(1561)) >= 0 && in(q, 1024, 2048) && (x = r.nx(1501, q)) >= 0 && in(x - q, 300, 500)) {
        const bool holds = rule138_hash(r, q, x, &no_memory);
        // Checked first for the same reason as in rule 79: a buffer that could not be had must end
        // the run with an error, not pass as a text that does not match.
        if (no_memory) return STATUS_NO_MEMORY;
        if (holds && r.report(21127, 27)) return r.status;
    }
    // 139.
    if (in(L, 32768, 65536) && cin(r, 1305, 1500, L / 20) && in(E, 30, 50) && in(r.tags(TAG_DIV), 10, 20) &&
        in(r.tags(TAG_IMG), 1, 4) && in(k = r.c(692), 3, 5) && r.c(711) == k &&
        (p = r.seq(200, 0, {711, 1305, 118, 692})) >= 0 && p > L / 3 && p + 1024 < L && rule139_passes(r, p) &&
        r.report(21128, 27))
        return r.status;
    // 140.
    if (in(L, 1024, 2097152) && cin(r, 1473, 1, 5) && cin(r, 201, 1, 10) && (p = r.dl(201, 0, W, 1)) >= 0 &&
        p > 400 && (q = r.seq(50, p, {1473, 491, 1031})) >= 0 && in(q - p, 150, 300) &&
        hash_span(r, p, 100) == 0xd1996d29u && r.report(21134, 38))
        return r.status;
    // 141.
    if (in(L, 1024, 2097152) && cin(r, 121, 1, 5) && (p = r.dl(121, 0, W, 1)) >= 0 &&
        (q = r.seq(30, p, {121, 1562})) >= 0 && q + 1024 < L && in(rule141_paren(r, q), 700, 900) &&
        hash_span(r, q, 500) == 0x6fb17172u && r.report(21137, 27))
        return r.status;
    // 142.
    if (in(L, 102400, 200000) && TL > L + 32768 && cin(r, 1494, 1, 2) && (a = r.seq(100, 0, {1494, 853, 579})) >= 0 &&
        (b = r.nx(685, a)) >= 0 && b - a > L - 100 && E < 5 && d2in_span(r, 561, a, a + 50) &&
        d2in_span(r, 109, a, a + 50) && r.report(21141, 27))
        return r.status;
    // 143.
    {
        u32 hv = 0;
        // The element count depends on k: one occurrence of word 1494 calls for two or three
        // elements, two occurrences for four to six. The 1024 bytes from a are hashed once and
        // compared with two fingerprints.
        if (in(L, 2048, 16384) && r.F(15014) > 20 && r.H['%'] > L / 5 && in(k = r.c(1494), 1, 2) &&
            cin(r, 853, k, k + 1) && (a = r.seq(25, 0, {1494, 853})) >= 0 && a < 50 && in(E, 2 * k, 3 * k) &&
            ((hv = hash_span(r, a, 1024)) == 0xa95ba43cu || hv == 0x40bcc75du) && r.report(21143, 27))
            return r.status;
    }
    // 144.
    if (in(L, 200, 16384) && r.H['/'] > 15 && r.H['.'] > 30 && r.has(1551) && in(k = r.c(185), 1, 3) &&
        cin(r, 379, k, k + 1) && (a = r.seq(40, 0, {185, 1551})) >= 0 && (b = r.nx(1444, a)) >= 0 &&
        in(b - a, 150, 2048) && r.count_in(1619, a, b, 1, 3) && rule144_words(r, a, b) && r.report(21144, 27))
        return r.status;
    // 145.
    if (in(L, 2048, 8192) && r.F(15013) > 70 && in(E, 10, 30) && in(r.scripts(), 2, 4) && cin(r, 1144, 1, 2) &&
        cin(r, 322, 1, 2) && cin(r, 507, 1, 2) && (a = r.seq(200, 0, {322, 1686, 407, 804, 507})) >= 0 && a < L / 4 &&
        (b = r.nx(1144, a)) >= 0 && b > L / 2 && r.has(185, b - 20, b) && b - a > L / 2 &&
        pre2_span(r, 65, b + 7, 30) && r.report(21147, 38))
        return r.status;
    // 146.
    if (in(L, 30000, 40000) && TL - L < 1024 && in(E, 4, 10) && cin(r, 1494, 1, 2) && cin(r, 798, 4, 6) &&
        r.has(268) && (p = r.nx(1494)) >= 0 && L - p < 100 && (q = r.nx(798)) >= 0 && (x = r.nx(798, q + 10)) >= 0 &&
        pct(x - q, L) > 90 && one_line(r, q, 8192) && hash_span(r, q, 1024) == 0xfecddb6eu && r.report(21154, 38))
        return r.status;
    // 147.
    if ((in(r.N, 60000, 80000) || in(r.N, 524288, 2097152)) && r.has(1147) &&
        (a = r.seq(40, 0, {1494, 1196, 1278, 259})) >= 0 && (b = r.seq(50, a, {913, 437, 1147, 1502, 1291})) >= 0 &&
        (d = r.seq(20, b, {579, 1131, 1502})) >= 0 && d < a + 150 && r.report(30339, 28))
        return r.status;
    // 148.
    if (in(L, 32768, 65536) && TL > 262144 && L < TL / 6 && cin(r, 1305, 100, 400) && cin(r, 1494, 1, 2) &&
        cin(r, 853, 1, 4) && (a = r.seq(50, 0, {1494, 853, 1196})) >= 0 && a < 50 &&
        hash_span(r, a, 1024) == 0x9ee9557cu && r.report(21156, 38))
        return r.status;
    // 149.
    if (in(L, 102400, 524288) && r.H['%'] > 32768 && r.has(1010) && r.has(86) && r.has(1592) && cin(r, 1494, 1, 5) &&
        (a = r.seq(200, 0, {1494, 853, 694, 1196, 1010})) >= 0 && (b = r.nx(86, a)) >= 0 && in(b - a, 16384, 32768) &&
        (d = r.nx(503, b)) >= 0 && in(d - b, 65536, 131072) && hash_span(r, b, 1024) == 0x05cef12au &&
        r.report(21157, 27))
        return r.status;
    // 150.
    if (in(TL, 65536, 1048576) && TL - L > L / 10 && r.H['%'] > 8192 && in(k = r.c(1494), 1, 5) &&
        cin(r, 853, 1, k + 1) && (a = r.nx(1494)) >= 0 && a < 10 && r.has(853, a, a + 25) && r.topbyte() == '%' &&
        (p = r.nx(1225, a)) >= 0 && d2in_span(r, 320, p, p + 50) && p + 4096 < L / 2 && one_line(r, p, 4096) &&
        hash_span(r, p, 4096) == 0x71eb19b1u && r.report(21168, 27))
        return r.status;
    // 151.
    if (in(L, 8192, 16384) && f.punct > f.digits && in(r.tags(TAG_IFRAME), 1, 2) && in(E, 10, 20) &&
        cin(r, 1305, 300, 400) && cin(r, 1561, 2, 4) && cin(r, 1444, 3, 8) && cin(r, 919, 1, 3) &&
        cin(r, 1501, 1, 2) && cin(r, 1353, 2, 4) && cin(r, 135, 3, 6) && cin(r, 168, 30, 50) &&
        cin(r, 1031, 10, 20) && (a = r.nx(1561)) >= 0 && a < L / 10 && (b = r.seq(100, a, {1353, 491, 168})) >= 0 &&
        b - a > 4096 && (e = r.seq(40, a, {135, 416, 919, 482, 1444})) >= 0 && e - a > L / 4 && e < b &&
        r.report(21170, 38))
        return r.status;
    // 152.
    if (in(TL, 1024, 4096) && in(E, 8, 20) && cin(r, 393, 1, 3) && cin(r, 1592, 1, 2) && in(m = r.c(534), 2, 20) &&
        r.c(1544) >= 3 && cin(r, 1544, m / 2, m + 2) && r.nx(393) >= 0 && in(k = r.c(1327), 1, 5) &&
        rule152_passes(r, k) && r.report(21171, 38))
        return r.status;
    // Reached when no report has ended the run. The status is handed back as the context holds it,
    // not replaced by a fixed value.
    return r.status;
}
