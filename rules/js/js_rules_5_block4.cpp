// JavaScript rule function 5, block 4: long and very long scripts weighed by word chains anchored
// far into the text, word counts between anchors, the byte histogram of W and of a slice of it,
// dictionary-2 words inside short slices and one walk to a quoted string. A slice or byte test
// that would reach before offset 0 does not hold; one that would pass the end of W is cut there.
// Every byte of W is read through byte_at.
#include "rules/js/js_rules_5_blocks.h"
#include "text/statistics.h"
#include "text/text_helpers.h"

namespace {

// W[a..+n) cut at the end of W; empty (so no search finds anything) when a < 0.
ByteSpan cut(const ByteSpan& w, i32 a, i32 n) {
    // Starting from a null pointer and length 0 means that a slice_cut call that leaves out
    // untouched still gives an empty span.
    ByteSpan out{nullptr, 0};
    slice_cut(w, a, n, &out);
    return out;
}

// W[a..+n), cut at the end, exists and holds no space.
bool no_space(const RuleContext& r, i32 a, i32 n) {
    const ByteSpan t = cut(r.W, a, n);
    // The length test is needed because an empty slice holds no space either and would otherwise
    // pass.
    return len(t) > 0 && !found(r.find_bytes(t, " "));
}

// Rules 7 and 8: the counts of W[a..+k) into a work buffer, tested by the rule's test. False
// when the buffer cannot be had (out_of_memory is set).
bool slice_counts(Set5Context& c, i32 a, i32 k, bool (*test)(const i32* G, i32 k)) {
    const ByteSpan t = cut(c.r.W, a, k);
    // An empty slice is an ordinary miss, so out_of_memory stays as it was.
    if (len(t) == 0) return false;
    WorkHistogram h(false, c.r.services);
    if (!h.ok()) {
        // The caller sees the same false as for a failed test. This flag alone tells the two
        // apart, and the rules after this one still run.
        c.out_of_memory = true;
        return false;
    }
    stats_build_histogram(&t, h.get());
    // The test gets the requested length k, not len(t). Both callers pass k = b - a with b a
    // position found in W, so the slice is not cut and the two agree.
    return test(h.counts(), k);
}

// Compares the counts of '[' (91), ';' (59) and '=' (61). With 120 '[' the other two must each lie
// between 120 and 150. The length goes unused and is there only to fit the function pointer type
// of slice_counts.
bool brackets_like_semicolons(const i32* G, i32) {
    return in(G[91], 100, 200) && in(G[59], G[91], G[91] + 30) && in(G[61], G[91], G[91] + 30);
}

// Tests for a slice dominated by backslashes (92), with some '|' (124). For k = 24000 it wants
// 8000 to 12000 backslashes, 500 to 1500 '|' and punctuation above 60 percent of k.
bool escaped_punctuation(const i32* G, i32 k) {
    const i32 p = stats_count_punctuation(reinterpret_cast<const ByteHistogram*>(G));
    return G[92] >= k / 3 && G[92] <= k / 2 && in(G[124], 500, 1500) && pct(p, k) > 60;
}

// Rule 9: the first candidate pair of words 981 and 189 that passes the word counts decides.
bool first_candidate_981(const RuleContext& r, i32 n) {
    i32 f = 0;
    // At most three pairs are tried, even when word 981 occurs up to ten times.
    for (i32 i = 0; i < min_of(n, 3); ++i) {
        const i32 a = r.next(981, f);
        if (!found(a)) return false;
        const i32 b = r.next(189, a);
        if (!found(b)) return false;
        // The bound a > 16384 keeps the start of the slice above 0. With a = 20000, the bytes from
        // 3616 up to 7712 must hold no space. That answer is final: a pair with the right counts
        // but a space there ends the rule.
        if (in(b - a, 500, 800) && a > 16384 && r.cnt(1608, a, b) == 3 && r.cnt(512, a, b) == 4 &&
            r.cnt(1285, a, b) == 5 && r.cnt(1561, a, b) == 1 && r.cnt(1031, a, b) == 1)
            return no_space(r, a - 16384, 4096);
        // The next pair is searched after b, so pairs do not overlap.
        f = b + 1;
    }
    return false;
}

// Rule 10: the first occurrence of word 1305 whose slice to the next one holds dictionary-2
// word 346 decides, whatever the tests after it answer.
bool first_candidate_1305(const RuleContext& r, i32 n) {
    const ByteSpan& W = r.W;
    i32 f = 0;
    for (i32 i = 0; i < min_of(n, 3); ++i) {
        const i32 a = r.next(1305, f);
        if (!found(a)) return false;
        i32 b = 0;
        // a >= 4 keeps the four-byte window before a inside W. b is set in the middle of this
        // condition, and the two tests after it depend on that order.
        if (a >= 4 && r.has(1501, a - 4, a) && found(b = r.next(1305, a + 1)) &&
            r.has(1305, b, b + 20) && r.d2in(346, clipped(W, a, b))) {
            i32 c = 0, e = 0;
            // These tests no longer look at the candidate: they search from the start of W. c >
            // 300 keeps the start of the search for e positive, so e is the first word 1117 within
            // the last 300 bytes before c.
            return r.count_in(314, 0, 0, 1, 5) &&
                   found(c = r.seq(200, 0, {314, 168, 1117, 1654, 780})) && c > 300 &&
                   found(e = r.next(1117, c - 300)) && e < c && r.count_in(1305, e, c, 8, 30);
        }
        // Only a is stepped over, so the b of a failed pair can be the a of the next one.
        f = a + 1;
    }
    return false;
}

// Rule 12: a gap between two occurrences of word 1501 (in the first quarter, before e) that
// covers more than 90 percent of e.
bool wide_gap_1501(const RuleContext& r, i32 e) {
    const i32 lw = len(r.W);
    const i32 L = r.cnt(1501, 0, e);
    i32 p = r.next(1501);
    for (i32 i = 0; i < L && found(p); ++i) {
        // Positions only grow, so once p leaves the first quarter or passes e, no later occurrence
        // can qualify.
        if (p > lw / 4 || p > e) return false;
        const i32 q = r.next(1501, p + 1);
        if (!found(q)) return false;
        // With e = 40000, p = 1000 and q = 38000 the gap is 37000 bytes, about 92 percent of e,
        // and passes. Only the left end p is bound to the first quarter.
        if (pct(q - p, e) > 90) return true;
        p = q;
    }
    return false;
}

// Rule 14: the quoted string opened right after '(' within 63 bytes of s: its length and the
// dictionary-2 word 492 inside it.
bool quoted_after_paren(const RuleContext& r, i32 s) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // i starts at 1 because each step also reads the byte before the quote. The caller has checked
    // s + 64 < lw, so all 63 steps stay inside W.
    i32 i = 1;
    for (; i <= 63; ++i) {
        const i32 q = byte_at(W, s + i);
        if ((q == 0x27 || q == 0x22) && is(W, s + i - 1, '(')) break;
    }
    // i reaches 64 only when the loop ran out without finding a quote after '('.
    if (i > 63) return false;
    // The same quote character that opened the string must close it, so a double quote inside a
    // single-quoted string does not end it. A backslash before the quote is not taken into
    // account.
    const u8 q = static_cast<u8>(byte_at(W, s + i));
    const i32 from = s + i + 1;
    // from is at most s + 64, which the caller keeps below lw, so the remaining length is
    // positive.
    const i32 n = text_index_of_byte(W.data + from, lw - from, q);
    if (n <= 200) return false;
    if (lw >= 32768) {
        if (n > 2048) return false;
    } else if (!((is(W, 0, '#') && n <= 2048) || (n > lw / 3 && s + n + 64 > lw))) {
        return false;
    }
    return r.d2in(492, cut(W, from, n));
}

// Rule 15: the first ')' at or after c, or -1.
i32 first_paren(const ByteSpan& W, i32 c) {
    for (i32 i = max_of(c, 0); i < len(W); ++i)
        if (is(W, i, ')')) return i;
    return -1;
}

// Rule 20: at most m anchors e (the chain 236 134 853 1494); at each, the pair of the last two
// occurrences of word 1501 before e, the second within 150 bytes of e, decides.
bool anchored_pairs(const RuleContext& r, i32 e, i32 m) {
    const ByteSpan& W = r.W;
    for (i32 j = 0; j < m; ++j) {
        // The caller's e > 2000 keeps this start positive for the first anchor.
        const i32 s = e - 2000;
        const i32 L = r.cnt(1501, s, e);
        i32 p = s, k = 0;
        while (L > 0) {
            p = r.next(1501, p + 1);
            // The first word of the pair must stand more than 500 bytes before e. As p only grows,
            // the walk can stop at the first one that is nearer.
            if (!found(p) || p + 500 >= e) break;
            i32 q = 0;
            // A count of 2 from p to e means that p and q are the last two occurrences. With e =
            // 5000, p lies below 4500 and q between 4850 and 5000.
            if (r.cnt(1501, p, e) == 2 && found(q = r.next(1501, p + 1)) && in(q, e - 150, e)) {
                // The slice is the 100 bytes that end right before q. If it lacks the word, this
                // anchor is finished and the outer loop goes on to the next.
                if (r.d2in(268, cut(W, q - 100, 100))) return true;
                break;
            }
            if (++k >= L) break;
        }
        e = r.seq(80, e, {236, 134, 853, 1494});
        if (!found(e)) return false;
    }
    return false;
}

// Rule 21: of the m searches for word 236 from offset 1 on, those with word 21 50..150 bytes
// after. A search that finds nothing counts nothing (and ends the count).
i32 followed_236(const RuleContext& r, i32 m) {
    i32 t = 0, p = 0, q = 0;
    for (i32 i = 0; i < m; ++i) {
        // The search restarts one byte after the last hit, so each occurrence is visited once.
        p = r.next(236, p + 1);
        if (!found(p)) break;
        // Only the nearest word 21 counts: if it is closer than 50 bytes, a second one at the
        // right distance does not help.
        if (found(q = r.next(21, p)) && in(q - p, 50, 150)) ++t;
    }
    return t;
}

}  // namespace

// Tries the rules in order and returns true at the first one whose report call returns true.
// Within a rule the && chain runs left to right: cheap length and count tests come first,
// positions assigned on the way feed the later searches, and report comes last, so it is reached
// only when the other tests hold. If report returns false, the next rule is tried.
bool rules_js_set5_block4(Set5Context* ctx) {
    Set5Context& cx = *ctx;
    RuleContext& r = cx.r;
    const ByteSpan& W = r.W;
    const auto H = r.H;
    const i32 lw = len(W);
    const i32 ls = len(r.T);
    const i32 digits = cx.digits;
    const i32 letters = cx.letters;

    // 1.
    {
        i32 k = 0, a = 0, b = 0, c = 0, d = 0;
        // Each search starts at the position found before it, which fixes the order of the chains.
        // The stretch from a to b must cover nearly the whole script: for lw = 200000, more than
        // 190000 bytes.
        if (in(lw, 131072, 262144) && r.F(15013) > 80 && r.F(15015) < 3 && H[32] < 100 &&
            r.count_in(468, 0, 0, 6, 15) && r.count_in(1345, 0, 0, 1, 2) &&
            (k = r.cntb(322, 0, 0, 1, 2)) > 0 && r.cnt(448) == k && r.count_in(711, 0, 0, 1, 2) &&
            found(a = r.seq(100, 0, {711, 468, 101})) && found(b = r.next(503, a)) &&
            pct(b - a, lw) > 95 && found(c = r.next(980, b)) &&
            found(d = r.seq(200, c, {1345, 322, 448, 1217})) &&
            found(r.seq(150, d, {1702, 189, 315})) && r.report(20788, 27))
            return true;
    }
    // 2.
    {
        i32 k = 0, a = 0, b = 0, c = 0, p = 0;
        // a is at least about 100, so the 50-byte windows before it stay inside W. Word 809 is
        // looked for only if word 1720 is missing or too near. p + 100 < 1024 keeps the tested
        // slice within the first 1024 bytes.
        if (in(lw, 4096, 32768) && ls / 10 > lw && H[37] > ls / 4 && letters < 300 &&
            r.F(15014) > 55 && r.F(15015) > 25 && (k = r.cntb(1494, 0, 0, 2, 5)) > 0 &&
            r.cnt(853) == k && found(a = r.next(694)) && in(a, 100, 500) &&
            r.has(1494, a - 50, a) && r.has(853, a - 50, a) &&
            ((found(b = r.next(1720, a)) && pct(b - a, lw) > 90) ||
             (found(c = r.next(809, a)) && pct(c - a, lw) > 80)) &&
            found(p = r.next(1225)) && p > a && p + 100 < 1024 && r.d2in(202, cut(W, p, 100)) &&
            r.report(20793, 27))
            return true;
    }
    // 3.
    {
        i32 a = 0, b = 0, c = 0;
        // a > 200 keeps the search start a - 200 positive. Inside b to c word 360 must be very
        // dense: 200 occurrences in 1500 bytes is one every 7.5 bytes.
        if (in(lw, 1024, 1048576) && found(a = r.next(360)) && a > 200 && r.cnt(360) > 100 &&
            found(b = r.next(236, a - 200)) && found(c = r.next(1139, b)) &&
            in(c - b, 1024, 2048) && r.cnt(236, b, c) == 1 && r.cnt(189, b, c) == 1 &&
            r.cnt(1584, b, c) == 1 && r.cnt(1444, b, c) == 1 && r.count_in(1501, b, c, 4, 8) &&
            r.count_in(360, b, c, 150, 300) && r.count_in(657, b, c, 1, 2) &&
            r.report(20798, 27))
            return true;
    }
    // 4.
    {
        i32 a = 0, b = 0, c = 0;
        // c is the single word 1327 between a and b, and c + 30 < b makes the 30-byte slice end
        // before b.
        if (in(lw, 1024, 1048576) && r.count_in(1305, 0, 0, 3, 10) &&
            found(a = r.seq(30, 0, {1305, 152})) && found(b = r.next(1720, a)) &&
            in(b - a, 80, 100) && r.cnt(1232, b, b + 30) == 1 && r.cnt(1305, b, b + 60) == 2 &&
            r.cnt(1327, a, b) == 1 && found(c = r.next(1327, a)) && c + 30 < b &&
            r.d2in(311, cut(W, c, 30)) && r.report(20800, 27))
            return true;
    }
    // 5.
    {
        i32 a = 0;
        // a + 100 < lw makes the four counts work on a full 100-byte window.
        if (in(lw, 300, 2048) && r.count_in(260, 0, 0, 1, 2) &&
            found(a = r.seq(30, 0, {260, 1327})) && a + 100 < lw &&
            r.cnt(940, a, a + 100) == 1 && r.cnt(1019, a, a + 100) == 1 &&
            r.cnt(1216, a, a + 100) == 1 && r.cnt(487, a, a + 100) == 1 &&
            r.d2in(339, cut(W, a, 30)) && r.report(20802, 27))
            return true;
    }
    // 6.
    {
        i32 k = 0, h = 0, a = 0, b = 0, c = 0, n = 0, m = 0, s = 0, d = 0;
        // k > 0 must be tested before the division by k. The quotient limits the average share of
        // W per word 298 to below 4096 bytes: lw = 8000 with k = 2 gives 8000 and passes, lw =
        // 8200 gives 8200 and fails. The number of '.' (46) then serves as upper bound for word
        // 701.
        if (in(lw, 2048, 16384) && (k = r.cntb(298, 0, 0, 2, 4)) > 0 && (lw / k) * 2 < 8192 &&
            r.cnt(916) == k && r.count_in(656, 0, 0, 1, k) && r.count_in(1172, 0, 0, 1, k) &&
            r.count_in(1444, 0, 0, 1, k) && r.count_in(168, 0, 0, 1, k) && (h = H[46]) > 10 &&
            r.count_in(701, 0, 0, 2, h) && r.count_in(1407, 0, 0, 3, 5 * k) &&
            r.F(15038) > 49000 && found(a = r.seq(60, 0, {298, 233, 916})) &&
            found(b = r.seq(50, a, {298, 656})) && found(c = r.next(916, b)) &&
            r.cnt(1407, b, c) == 1 && r.cnt(1172, b, c) == 1) {
            n = r.cnt(1501, b, c);
            m = r.cnt(1539, b, c);
            const i32 diff = r.cnt(135, b, c) - m;
            // s and d are set here and used by the alternatives after them. A distance d outside
            // 350 to 1100 still passes at 40 to 50 bytes per counted word: s = 30 allows 1200 to
            // 1500.
            if ((m == 1 || (diff <= 3 && diff >= -3)) && n > 0 &&
                in(s = r.cnt(701, b, c) + r.cnt(841, b, c) + r.cnt(1702, b, c) + n, 10, 40) &&
                (in(d = c - b, 350, 1100) || (d >= 40 * s && d <= 50 * s)) &&
                r.report(20811, 27))
                return true;
        }
    }
    // 7. The position c is compared with k/2.
    {
        i32 a = 0, b = 0, k = 0, c = 0, m = 0;
        // The count of word 869 scales with m, so m = 4 asks for 8 to 12. slice_counts stands near
        // the end because it needs a work buffer.
        if (in(lw, 3000, 524288) && found(a = r.next(1387)) && found(b = r.next(1494, a)) &&
            in(k = b - a, 3000, 5000) && found(c = r.next(656, a)) && c > k / 2 &&
            (m = r.cntb(236, a, b, 3, 5)) > 0 && r.count_in(869, a, b, 2 * m, 3 * m) &&
            r.count_in(1501, a, b, 1, 3) && slice_counts(cx, a, k, brackets_like_semicolons) &&
            r.report(20818, 51))
            return true;
    }
    // 8.
    {
        i32 a = 0, b = 0, k = 0;
        // The count of 'x' (120) must exceed that of the backslash (92) by 1 to 999, which fits
        // text where nearly every backslash starts a hex escape. a > 10 keeps the window before a
        // inside W.
        if (in(lw, 65536, 524288) && ls - lw > 65536 && found(a = r.next(846)) &&
            found(b = r.next(484, a)) && in(k = b - a, 16384, 32768) && r.has(189, b, b + 50) &&
            a > 10 && r.has(189, a - 10, a) && r.count_in(1305, a, b, 30, 70) &&
            digits > 16384 && H[92] > 20000 && H[120] > H[92] && H[120] - H[92] < 1000 &&
            slice_counts(cx, a, k, escaped_punctuation) && r.report(20820, 27))
            return true;
    }
    // 9.
    {
        i32 n = 0;
        // The bounds for word 1608 grow with n: two occurrences of word 981 ask for 6 to 12 of it.
        if (in(lw, 65536, 2097152) && (n = r.cntb(981, 0, 0, 1, 10)) > 0 &&
            r.count_in(1608, 0, 0, 3 * n, 6 * n) && first_candidate_981(r, n) &&
            r.report(20821, 27))
            return true;
    }
    // 10.
    {
        i32 n = 0;
        // With 300 '0' (48) and 120 '[' (91), the count of '_' (95) must lie between 120 and 300.
        // Word 1305 must come about once per 10 to 50 bytes, so lw = 5000 asks for 100 to 500.
        if (in(lw, 400, 262144) && H[95] >= H[48] / 3 && H[95] <= H[48] && H[95] >= H[91] &&
            H[95] <= 3 * H[91] && (n = r.cntb(1305, 0, 0, lw / 50, lw / 10)) > 0 &&
            first_candidate_1305(r, n) && r.report(20823, 27))
            return true;
    }
    // 11.
    {
        i32 a = 0, b = 0;
        // Only the first half of the stretch from a to b is searched for the dictionary-2 word:
        // 150 bytes when b is 300 after a.
        if (in(lw, 300, 1000) && r.count_in(314, 0, 0, 1, 2) && r.count_in(1117, 0, 0, 3, 6) &&
            found(a = r.seq(80, 0, {606, 168})) &&
            found(b = r.seq(200, a, {314, 168, 1117, 1654, 1327, 407, 780})) &&
            in(b - a, 200, 400) && r.d2in(346, cut(W, a, (b - a) / 2)) && r.report(20824, 27))
            return true;
    }
    // 12.
    {
        i32 e = 0, a = 0, c = 0;
        // e is the only occurrence of word 121 and closes the range for the counts. The walk over
        // word 1501 comes last, after the single searches have passed.
        if (in(lw, 32768, 1048576) && r.cnt(121) == 1 && found(e = r.next(121)) && e > 32768 &&
            r.has(491, e - 100, e) && r.count_in(139, 0, e, 2, 5) &&
            r.count_in(293, 0, e, 1, 3) && r.count_in(1031, 0, e, 1, 3) &&
            r.count_in(236, 0, e, 1, 4) && r.count_in(1501, 0, e, 30, 60) &&
            r.count_in(168, 0, e, 20, 40) && r.F(15013) > 65 &&
            found(a = r.seq(20, 0, {139, 1332})) && a < e && r.cnt(1561, 0, a) == 1 &&
            found(c = r.seq(20, 0, {139, 29})) && c < e && wide_gap_1501(r, e) &&
            r.report(20825, 27))
            return true;
    }
    // 13.
    {
        i32 p = 0, q = 0;
        // Both words must lie beyond offset 16384 with a '|' directly before them, and that bound
        // also keeps p - 1 and q - 1 valid offsets.
        if (in(lw, 102400, 1048576) && r.has_all({1233, 934, 540, 984}) && r.F(15038) > 50000 &&
            H[92] >= H[120] && H[92] <= 2 * H[120] && r.cnt(1305) > 30 &&
            found(p = r.delim(934, 0, 1)) && p > 16384 && is(W, p - 1, '|') &&
            found(q = r.delim(1233, 0, 1)) && q > 16384 && is(W, q - 1, '|') &&
            r.report(20826, 51))
            return true;
    }
    // 14. b = a when word 1212 is absent or 60 bytes or more away.
    {
        i32 a = 0, b = 0, s = 0;
        if (in(lw, 300, 1048576) && r.count_in(307, 0, 0, 1, 2) && r.count_in(761, 0, 0, 2, 4) &&
            r.F(15013) > 70 && found(a = r.seq(30, 0, {307, 761, 741})) && a > 20) {
            b = r.next(1212, a);
            // With a = 100, word 1212 at 140 gives b = 140, while at 170 it is too far and b stays
            // 100.
            if (!found(b) || b - a >= 60) b = a;
            s = b + 6;
            // The scan in quoted_after_paren looks at most 63 bytes past s, and this bound keeps
            // it inside W.
            if (s + 64 < lw && quoted_after_paren(r, s) && r.report(20858, 48)) return true;
        }
    }
    // 15. The first ')' stands in only when word 126 does not occur at or after c.
    {
        i32 a = 0, b = 0, c = 0, e = 0;
        if (in(lw, 300, 800) && found(a = r.next(1495)) && found(b = r.next(189, a)) &&
            found(c = r.seq(30, b, {189, 1602, 793, 761}))) {
            e = r.next(126, c);
            if (!found(e)) e = first_paren(W, c);
            // e > c keeps the slice from c to e non-empty, while the distance of 70 to 120 is
            // measured from b, the earlier word.
            if (found(e) && e > c && in(e - b, 70, 120) && r.d2in(425, clipped(W, c, e)) &&
                r.d2in(182, clipped(W, c, e)) && r.report(20651, 48))
                return true;
        }
    }
    // 16.
    {
        i32 a = 0, c = 0;
        // Widened to 64 bits so that 400 * h35 cannot overflow for a large script with many '#'
        // (35).
        const i64 h35 = H[35];
        // Length may instead follow the number of '#': 100 of them allow 20000 to 40000 bytes. a
        // moves forward through three searches, but c is the first word 307 of the whole script,
        // so one before a fails the rule.
        if ((in(lw, 100, 4096) || in_range64(lw, 200 * h35, 400 * h35)) &&
            r.count_in(1382, 0, 0, 1, 2) && r.count_in(1561, 0, 0, 1, 2) &&
            found(a = r.next(1065)) && found(a = r.seq(20, a, {955, 1382})) &&
            found(a = r.next(1561, a)) && found(c = r.next(307)) && c > a &&
            pct(c, lw) > 80 && d2starts(clipped(W, c, lw), 96) && r.report(20839, 27))
            return true;
    }
    // 17.
    {
        i32 k = 0, a = 0, b = 0;
        // b needs a second word 86, so a single occurrence fails even though the count allows it.
        // As b lies over 1048576 bytes after a, the 102400 bytes checked for spaces end well
        // before b.
        if (in(lw, 1048576, 4194304) && r.has(1432) && r.F(15013) > 80 &&
            (k = r.cntb(86, 0, 0, 1, 3)) > 0 && r.cnt(761) == k && r.topbyte() == 'a' &&
            r.topcount() > 262144 && found(a = r.next(86)) && found(b = r.next(86, a + 1)) &&
            b - a > 1048576 && no_space(r, a, 102400) && r.report(20848, 46))
            return true;
    }
    // 18. The test of word 1031 after c applies only when more than 50 bytes follow c.
    {
        i32 n = 0, a = 0, c = 0;
        // n = 9 asks for 3 to 7 of word 491. The slice from c is limited to the bytes left when
        // fewer than 50 follow.
        if (in(lw, 800, 2048) && in(H[44], 40, 100) && (n = r.cntb(1031, 0, 0, 6, 12)) > 0 &&
            r.count_in(491, 0, 0, n / 3, n - 2) && r.cnt(236) == 1 && r.cnt(314) == 1 &&
            r.cnt(1625) == 1 && found(a = r.next(236)) && a > 20 && r.has(491, a - 20, a) &&
            r.has(1539, a - 20, a) && found(c = r.next(314)) &&
            (lw - c <= 50 || r.has(1031, c, c + 50)) &&
            r.d2in(347, cut(W, c, min_of(lw - c, 50))) && r.report(20849, 27))
            return true;
    }
    // 19.
    {
        i32 a = 0, b = 0;
        // The search for word 1444 starts 2000 bytes after a, so nearer occurrences are passed
        // over instead of failing the rule.
        if (in(lw, 1024, 262144) && r.count_in(1451, 0, 0, 1, 5) && r.count_in(512, 0, 0, 1, 5) &&
            r.count_in(206, 0, 0, 1, 10) && r.count_in(1285, 0, 0, 1, 10) &&
            found(a = r.seq(80, 0, {1451, 206, 1285, 512, 1535, 1327})) &&
            found(b = r.next(1444, a + 2000)) && in(b - a, 2000, 4000) &&
            r.has(782, b, b + 100) && r.count_in(1031, a, b, 1, 3) &&
            r.d2in(304, cut(W, a, 100)) && r.report(20853, 27))
            return true;
    }
    // 20.
    {
        i32 m = 0, e = 0;
        // The number of single quotes (39) must exceed 150 per word 236, so m = 3 needs more than
        // 450. m also limits how many anchors are walked.
        if (in(lw, 1024, 262144) && r.has(853) && r.count_in(134, 0, 0, 1, 10) &&
            (m = r.cntb(236, 0, 0, 1, 10)) > 0 && H[39] > 150 * m &&
            found(e = r.seq(80, 0, {236, 134, 853, 1494})) && e > 2000 &&
            anchored_pairs(r, e, m) && r.report(20854, 27))
            return true;
    }
    // 21.
    {
        i32 a = 0, b = 0, k = 0, c = 0, d = 0, j = 0, m = 0;
        // c moves on from the first chain to the second before d is searched. Between c and d,
        // words 21 and 619 must nearly balance: j = 15 allows 14 to 16. At most two of the m words
        // 236 may lack their word 21, so m = 8 needs at least 6.
        if (in(lw, 16384, 131072) && r.count_in(376, 0, 0, 1, 3) && r.count_in(139, 0, 0, 1, 2) &&
            found(a = r.seq(150, 0, {139, 1025, 1025, 1025})) && found(b = r.next(1031, a)) &&
            in(b - a, 100, 200) && r.cnt(236, a, b) == 1 && r.cnt(491, a, b) == 1 &&
            r.count_in(1387, 0, 0, 10, 30) && r.count_in(236, 0, 0, 3, 10) &&
            (k = r.cntb(619, 0, 0, 10, 30)) > 0 && r.count_in(21, 0, 0, k, 2 * k) &&
            found(c = r.seq(80, 0, {376, 1387})) && found(c = r.seq(80, c, {21, 21, 619})) &&
            found(d = r.next(1501, c)) && in(d - c, 800, 2000) &&
            (j = r.cntb(619, c, d, 10, 30)) > 0 && r.count_in(21, c, d, j - 1, j + 1) &&
            (m = r.cntb(236, 0, 0, 3, 10)) > 0 && m - followed_236(r, m) <= 2 &&
            r.report(20855, 27))
            return true;
    }
    // 22.
    {
        i32 k = 0, a = 0, b = 0, c = 0;
        // The last six words of the first chain must be found again from a on, at a position in
        // the second half of W. The two counts of word 503 together mean that its only occurrence
        // before c lies within the 500 bytes before c.
        if (in(lw, 2000, 4000) && r.count_in(314, 0, 0, 1, 2) && r.count_in(503, 0, 0, 1, 2) &&
            r.count_in(134, 0, 0, 2, 4) && r.count_in(1172, 0, 0, 3, 6) &&
            r.count_in(1031, 0, 0, 3, 6) && r.count_in(168, 0, 0, 10, 20) &&
            (k = r.cntb(1584, 0, 0, 1, 3)) > 0 && r.cnt(181) == k &&
            found(a = r.seq(200, 0, {314, 168, 1584, 942, 1535, 181, 1444, 379})) &&
            found(b = r.seq(200, a, {1584, 942, 1535, 181, 1444, 379})) && b > lw / 2 &&
            found(c = r.seq(150, 0, {134, 134, 236, 656})) && c > 500 &&
            r.cnt(503, 0, c) == 1 && r.cnt(503, c - 500, c) == 1 && r.F(15038) > 51000 &&
            r.report(20860, 48))
            return true;
    }
    // 23.
    {
        i32 a = 0, e = 0, h = 0, p = 0;
        // h is carried through three chains, each searched from the last result, and only the
        // final h is compared with e. The window h - 100 starts after a because h is at least
        // about 1024 bytes past it.
        if (in(lw, 102400, 262144) && r.has(1233) && r.has(198) && r.count_in(410, 0, 0, 1, 3) &&
            found(a = r.seq(30, 0, {410, 934})) && found(e = r.next(150, a)) && e - a > 10240 &&
            found(h = r.seq(100, a, {934, 98, 540, 168, 1233})) && in(h - a, 1024, 2048) &&
            r.has(934, h - 100, h) && found(h = r.seq(80, h, {1646, 848, 1186, 168})) &&
            found(h = r.seq(50, h, {1507, 574})) && h < e &&
            found(p = r.seq(60, a, {33, 164, 716})) && p < e && r.F(15014) > 40 &&
            r.report(20865, 51))
            return true;
    }
    // Also reached when a work buffer could not be had, so false means no match only while
    // out_of_memory is unset.
    return false;
}
