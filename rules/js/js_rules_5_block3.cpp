// JavaScript rule function 5, block 3: long scripts weighed by word counts between anchors, byte
// shares of the text, a walk over the occurrences of one word for a head and a body section,
// dictionary-2 samples at fixed distances and the punctuation-pattern counters. Every byte of W is
// read through byte_at.
#include "rules/js/js_rules_5_blocks.h"
#include "text/statistics.h"

namespace {

// Rule 2: the counts of all of W into a work buffer; either alternative decides. out_of_memory is
// set when the buffer cannot be had.
bool whole_text_counts(Set5Context& c, i32 A, i32 B) {
    const RuleContext& r = c.r;
    const ByteSpan& W = r.W;
    // The buffer is not asked for zeroed, unlike in quoted_digits of block 2, where the counts are
    // raised one by one; here stats_build_histogram fills it from W.
    WorkHistogram h(false, r.services);
    if (!h.ok()) {
        // The caller sees only false, the same as for no match, so the flag is what tells the two
        // apart. The rules after rule 2 still run.
        c.out_of_memory = true;
        return false;
    }
    stats_build_histogram(&W, h.get());
    const i32* G = h.counts();
    const i32 m = r.cnt(1501);
    // The first alternative allows at most two occurrences of word 1501 ahead of B: with m = 20,
    // at least 18 must lie from B on.
    if (G['{'] + G['('] < 100 && m > 10 && r.count_from(1501, B) >= m - 2) return true;
    // The caller also admits texts of 10000 to 14000 bytes. Those can match only through the first
    // alternative, because this length test turns them away from the second.
    if (!in(len(W), 2000, 4000) || G['{'] >= 50 || G['('] >= 100) return false;
    const i32 f = r.seq(20, A, {512, 1232});
    return before(f, B);
}

// Rule 6: the walk over at most n occurrences of word 1031 from o for a head section (which sets
// the mode) and a body section of the mode in force; the code of the last body found, or 0.
i32 head_body_walk(Set5Context& ctx, i32 o, i32 n) {
    const RuleContext& r = ctx.r;
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // This refers to the same B that block 3 uses, so each head candidate overwrites the caller's
    // value.
    i32& B = ctx.B;
    // The mode stays 0 until a head has been accepted, and both body tests ask for mode 1 or 2. A
    // body that comes ahead of its head is therefore ignored.
    i32 mode = 0, code = 0;
    bool head = false, body = false;
    for (i32 i = 0; i < n; ++i) {
        o = r.next(1031, o);
        // Leaving the loop instead of returning 0 keeps a head and body already found when the
        // text runs out.
        if (!found(o) || o + 30 > lw) break;
        // Moving on from the start of the word keeps the next search from meeting the same
        // occurrence again. It also makes the B looked up below the following word 1031 and not
        // this one.
        o += 9;
        const ByteSpan t = clipped(W, o, o + 30);
        i32 k = 0, q = 0, s = 0, c = 0;
        // If no further word 1031 follows, the whole condition fails and the same occurrence is
        // still tried as a body.
        if ((r.d2in(537, t) || d2starts(t, 374)) && found(B = r.next(1031, o))) {
            // The distance to the next word 1031 picks the mode. A section of 200 to 400 bytes
            // whose counts do not fit is not tried as mode 2.
            if (in(B - o, 200, 400)) {
                if (r.count_in(491, o, B, 3, 5) && r.count_in(1625, o, B, 3, 5) &&
                    r.has(170, o, B) && r.has(798, o, B)) {
                    mode = 1;
                    head = true;
                }
            } else if ((k = r.cntb(491, o, B, 2, 4)) > 0 && r.count_in(503, o, B, 1, k - 1) &&
                       r.count_in(1537, o, B, 3, 5)) {
                // A later head replaces the mode, so the bodies behind it are tested by the new
                // one, while a body found earlier stays valid.
                mode = 2;
                head = true;
            }
        } else if (d2starts(clipped(W, o, lw), 70)) {
            // The count c sets the range for the next word: c = 3 occurrences of word 465 allow 3
            // to 5 of word 416. In the mode 2 test below, c = 8 allows 8 to 16 of word 1537.
            if (mode == 1 && found(s = r.seq(200, o, {18, 1065})) && found(q = r.next(491, s)) &&
                q - o > 500 && r.cnt(783, o, q) == 1 && (c = r.cntb(465, o, q, 2, 4)) > 0 &&
                r.count_in(416, o, q, c, c + 2) && r.count_in(1537, o, q, 4, 10)) {
                code = 20752;
                body = true;
            } else if (mode == 2 && found(q = r.seq(50, o, {491, 416, 491, 416})) &&
                       q - o > 1000 && r.count_in(416, o, q, 3, 6) &&
                       (c = r.cntb(553, o, q, 6, 12)) > 0 && r.count_in(1537, o, q, c, 2 * c) &&
                       before(r.seq(80, o, {512, 167, 512, 1327}), q)) {
                code = 20753;
                body = true;
            }
        }
    }
    // A body needs a mode and a mode is set only together with head, so 0 means that no body was
    // accepted.
    return head && body ? code : 0;
}

// Rule 10: among the first five lines that start before len(W) - 1024, one that starts with a
// single quote and runs past half the text.
bool long_quoted_line(const ByteSpan& W) {
    const i32 lw = len(W);
    i32 off = 0;
    // Both limits matter: five lines bound the work on a text of short lines, and the offset test
    // ends the walk near the end of the text.
    for (i32 i = 0; off < lw - 1024 && i < 5; ++i) {
        const i32 L = line(clipped(W, off, lw));
        // A length of 0 would leave off where it is, and the remaining passes would look at the
        // same place again.
        if (L == 0) return false;
        // With lw = 100000 the line has to be longer than 50000 bytes. L comes from the rest of
        // the text and not from a fixed sample, so a long line is measured in full.
        if (is(W, off, 0x27) && L > lw / 2) return true;
        off += L;
    }
    return false;
}

// Rule 15: the first k occurrences of word 75 from a each begin a 16-byte span that starts with
// dictionary-2 word 152.
bool word75_spans(const RuleContext& r, i32 a, i32 k) {
    const ByteSpan& W = r.W;
    // Starting one below a makes the first search, from p + 1, begin exactly at a.
    i32 p = a - 1;
    for (i32 i = 0; i < k; ++i) {
        p = r.next(75, p + 1);
        // One miss fails the whole walk. Rule 15 takes k from the count of word 75 between b and
        // c, so the k occurrences visited are the ones counted there.
        if (!found(p) || !d2starts(clipped(W, p, p + 16), 152)) return false;
    }
    return true;
}

}  // namespace

// The rules run in order, and the first whose report returns true ends the function. The order of
// the operands is part of the logic: in rule 17 r.Pfill() has to precede the reads of r.P, and
// counts such as k and n are assigned before the ranges that use them. Rules 6 and 8 choose the
// reported code from what they found.
bool rules_js_set5_block3(Set5Context* ctx) {
    Set5Context& cx = *ctx;
    RuleContext& r = cx.r;
    const ByteSpan& W = r.W;
    const auto H = r.H;
    const i32 lw = len(W);
    // This is the length of a second text, r.T, which is compared with that of W: rule 2 wants W
    // shorter than half of it, rule 17 shorter by less than 1024 bytes.
    const i32 ls = len(r.T);
    i32& A = cx.A;
    // Rule 2 hands A and B on by value, while the walk of rule 6 writes B through the context,
    // which changes this reference too.
    i32& B = cx.B;
    i32 b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0, i = 0, k = 0, l = 0, m = 0, n = 0, o = 0,
        s = 0;

    // 1.
    if (lw > 8192 && r.cnt(1305) > 300 && found(A = r.next(1305)) &&
        found(c = r.next(1327, A)) && in(c - A, 1000, 2000) && found(e = r.next(1232, c)) &&
        in(e - A, 6000, 8000) && r.has(1473, A, e) && r.cnt(503, A, e) == 1 &&
        r.cnt(981, A, e) == 1 && r.count_in(293, A, e, 1, 3) && r.count_in(236, A, e, 1, 3) &&
        r.count_in(1305, A, e, 300, 500) && r.count_in(1501, A, e, 30, 50) &&
        r.count_in(168, A, e, 15, 25) && r.count_in(1031, A, e, 1, 5) &&
        r.cnt(139, A, e) == 1 && found(f = r.seq(30, c, {1473, 298})) &&
        found(f = r.seq(100, f, {1232, 185, 1444, 1232, 185})) && in(f, e, e + 1024) &&
        r.report(20739, 27))
        return true;
    // 2.
    if ((in(lw, 2000, 4000) || in(lw, 10000, 14000)) && lw < ls / 2 && r.cnt(1305) > 30 &&
        r.count_in(189, 0, 0, 1, 5) && found(A = r.next(1305)) && A < 10 &&
        found(b = r.next(236, A)) && b - A > lw / 2 && r.count_in(1451, A, b, 1, 2) &&
        r.cnt(1305, A, b) < 5 && found(B = r.next(689, b)) && r.cnt(1501, A, B) < 2 &&
        r.count_in(189, A, B, 1, 3) && r.cnt(1172, b, B) == 1 &&
        r.count_in(1305, b, B, 40, 70) && r.count_in(168, b, B, 3, 6) && r.F(15014) > 30 &&
        r.F(15014) < 45 && r.F(15015) > 20 && r.F(15015) < 30 && whole_text_counts(cx, A, B) &&
        r.report(20741, 27))
        return true;
    // 3.
    if (in(lw, 8192, 16384) && in(H[','], lw / 100, lw / 40) && in(H['('], lw / 50, lw / 30) &&
        r.count_in(1167, 0, 0, 1, 3) && r.count_in(1659, 0, 0, 1, 2) &&
        found(A = r.next(1501)) && A < 50 &&
        found(d = r.seq(200, 0, {1345, 393, 1345, 393, 786, 322, 448})) &&
        found(d = r.seq(100, d, {1167, 1088, 1031})) && found(r.seq(100, d, {507, 1376, 1544})) &&
        found(g = r.seq(300, 0, {1659, 1134, 1174, 503, 393, 1391})) &&
        found(g = r.seq(100, g, {1608, 791})) && pct(g - A, lw) > 90 && r.F(15013) > 50 &&
        r.F(15013) < 60 && r.report(20748, 27))
        return true;
    // 4.
    if (in(lw, 8192, 65536) && H[';'] > 200 && in(H[';'], H['.'] - 10, H['.'] + 10) &&
        in(H[';'], lw / 50, lw / 20) && in(H[';'], H[0x0A] - 30, H[0x0A] + 30) &&
        r.count_in(139, 0, 0, H[';'] - 30, H[';'] + 30) && r.count_in(1501, 0, 0, 2, 10) &&
        r.has(1387, 0, 100) && found(A = r.next(916)) && A > lw - 300 &&
        found(r.seq(200, A, {1451, 656, 189})) && r.report(20750, 27))
        return true;
    // 5.
    if (in(lw, 1024, 2097152) && r.count_in(984, 0, 0, 1, 5)) {
        f = r.seq(200, 0, {984, 540});
        // The longer chain is tried only when the first is missing; both begin with word 984, and
        // f then comes from whichever held.
        if (!found(f)) f = r.seq(200, 0, {984, 1305, 1233});
        // The window covers the 150 bytes ahead of f and is cut at the start of the text: f = 400
        // gives s = 250, f = 120 gives 0. A missing chain gives 0 as well, and the found test in
        // the next condition drops it.
        s = f > 150 ? f - 150 : 0;
        if (found(f) && r.cnt(1501, s, f) == 1 && r.cnt(540, s, f) == 1 &&
            r.d2in(211, clipped(W, s, f)) && r.report(20751, 51))
            return true;
    }
    // 6. Graded: the code of the last body found in the walk.
    if (in(lw, 16384, 32768) && r.count_in(798, 0, 0, 3, 6) && r.count_in(29, 0, 0, 2, 3) &&
        in(H[0x22], H[','], 3 * H[',']) && found(A = r.next(798)) && A < 100 &&
        found(o = r.next(1031)) && o > A && o > lw - 2048 &&
        found(d = r.seq(20, A, {29, 1501})) && 1024 <= d && d <= o / 4 && o - d > lw / 2 &&
        r.F(15014) > 25 && r.F(15014) < 45 && r.F(15038) > 49000 &&
        (n = r.cntb(1031, o, 0, 2, 4)) > 0 && (k = head_body_walk(cx, o, n)) != 0 &&
        r.report(static_cast<u32>(k), 27))
        return true;
    // 7.
    if (in(lw, 10240, 32768) && r.cnt(1501) < lw / 1000 && (n = r.cnt(139)) > 100 &&
        in(H['('], n, n + 100) && in(H[';'], n, n + 100) && in(H['.'], n, n + 50) &&
        found(A = r.next(139)) && A < 100 && found(c = r.seq(30, 0, {1451, 168})) &&
        pct(c - A, lw) > 90 && (r.count_from(503, c) == 1 || r.count_from(916, c) == 1) &&
        r.count_from(189, c) == 1 && in(pct(5 * n, lw), 9, 19) && r.report(20755, 27))
        return true;
    // 8. Graded: 20758 when word 491 does not follow word 86, else 20757.
    if (lw > 131072 && H['a'] > lw / 40 && H['a'] > 10240 && r.F(15013) > 50 &&
        r.F(15015) < 20 && found(A = r.next(86)) && A < 1024 && r.count_in(1031, 0, 0, 1, 10) &&
        r.count_in(1031, 0, A, 1, 3) && r.count_in(1217, 0, A, 2, 5) &&
        r.count_in(440, 0, A, 1, 3) && r.cnt(1374, 0, A) == 1 && r.cnt(15, 0, A) == 1 &&
        r.topcount() > lw / 30) {
        // A missing word 491 is a valid outcome here and selects the other code. If the word is
        // found but too close to A, the rule reports neither, as the first branch is then closed.
        e = r.next(491, A);
        if (!found(e)) {
            // The text is longer than 131072 bytes, so lw - 1024 is a valid start and the sample
            // is the full last 1024 bytes.
            if (r.d2in(522, clipped(W, lw - 1024, lw)) && r.report(20758, 46)) return true;
        } else if (pct(e - A, lw) > 90 && r.count_in(1031, e, 0, 2, 6) && r.has_from(1189, e) &&
                   r.has_from(1696, e) && r.count_in(1544, e, 0, 1, 3) && r.report(20757, 46)) {
            return true;
        }
    }
    // 9.
    if (in(lw, 100, 2048) && r.count_in(1584, 0, 0, 1, 2) &&
        found(r.seq(80, 0, {1584, 426, 426, 101})) && (k = r.cntb(1118, 0, 0, 1, 3)) > 0 &&
        r.cnt(988) == k && (m = r.cnt(715)) > 0 && r.cnt(1691) == m && found(A = r.next(298)) &&
        found(e = r.next(1118, A)) && e - A > 100 && r.d2in(142, clipped(W, A, e)) &&
        (r.has(715, e, e + 50) || r.has(1691, e, e + 50)) && found(r.next(1118, e + 1)) &&
        r.has(988, e, e + 50) && r.report(20760, 27))
        return true;
    // 10.
    if (lw > 65536 && r.count_in(980, 0, 0, 1, 3) && r.count_in(860, 0, 0, 2, 4) &&
        r.cnt(189) == 1 && r.cnt(503) == 1 && H[' '] < 50 && H[0x0A] < 10) {
        // Two orders of nearly the same words are accepted. The second is looked up only if the
        // first is not there, and A keeps the result of the one that held.
        A = r.seq(300, 0, {860, 503, 1586, 860});
        if (!found(A)) A = r.seq(300, 0, {503, 1586, 189, 860});
        // The walk over the lines stands behind the cheaper tests and runs only for texts that
        // passed them. More than 65536 bytes are required above, so the offset limit of lw - 1024
        // in that walk is positive.
        if (found(A) && A < lw / 5 && in(H['-'], 700, 2000) && r.F(15013) > 70 &&
            r.F(15014) > 20 && r.F(15038) > 49500 && long_quoted_line(W) && r.report(20768, 27))
            return true;
    }
    // 11.
    if (lw > 524288 && H['a'] > lw / 5 && r.F(15013) > 70 && r.F(15014) < 10 &&
        found(A = r.next(86)) && A > 200 && r.has(1031, A - 200, A) &&
        found(b = r.next(15, A)) && pct(b - A, lw) > 80 && r.count_in(440, 0, A, 1, 3) &&
        r.cnt(1374, 0, A) == 1 && r.cnt(15, 0, A) == 1 && r.topcount() > lw / 30 &&
        found(e = r.next(491, A)) && pct(e - A, lw) > 90 && r.count_in(1031, e, 0, 2, 6) &&
        r.has_from(1189, e) && r.has_from(1696, e) && r.count_in(1544, e, 0, 1, 3) &&
        r.report(20772, 46))
        return true;
    // 12.
    if (in(lw, 2048, 8192) && r.count_in(1232, 0, 0, 1, 3) && r.count_in(1501, 0, 0, 10, 20) &&
        found(A = r.next(1501)) && A < 10 && found(c = r.next(1232)) && c > lw / 2 &&
        pct(c - A, lw) > 80 && (k = r.cntb(503, 0, 0, 2, 5)) > 0 && r.count_from(503, c) == k &&
        r.count_from(1444, c) == 1 && r.count_from(1501, c) == 0 && r.cnt(407, A, c) == 1 &&
        r.F(15013) > 75 && r.report(20775, 27))
        return true;
    // 13. The range before word 1174 starts at 0 when the word lies in the first 100 bytes.
    if (in(lw, 4096, 16384) && r.count_in(1174, 0, 0, 1, 3) && r.cnt(58) == 1 &&
        (k = r.cntb(1031, 0, 0, 10, 30)) > 0 && r.count_in(1501, 0, 0, k, 3 * k) &&
        r.count_in(164, 0, 0, 1, 3) && r.has(1345) && found(l = r.last(1031, lw)) &&
        in(l, 3000, 6000) && r.F(15038) > 52000 && r.F(15015) > 20 && r.F(15013) > 35 &&
        in(H['+'], 2 * H['='], 4 * H['=']) && found(A = r.next(1174)) && A > 30 &&
        r.has(1031, max_of(A - 100, 0), A) &&
        (found(r.seq(150, 0, {164, 15, 1031})) || found(r.seq(300, 0, {164, 1031, 1174})) ||
         found(r.seq(100, 0, {164, 324, 491}))) &&
        r.report(20778, 27))
        return true;
    // 14.
    if (in(lw, 10240, 32768) && r.count_in(1468, 0, 0, 40, 60) && r.count_in(71, 0, 0, 30, 50) &&
        r.count_in(799, 0, 0, 1, 2) && r.has(799, 0, 10) && in(H[0x22], lw / 30, lw / 10) &&
        in(H['$'], lw / 50, lw / 10) && in(H['$'], 2 * H['='], 4 * H['=']) &&
        in(H['$'], H[';'], 3 * H[';']) && in(H['('], H['$'], 3 * H['$']) &&
        r.count_in(429, 0, 0, 1, 2) && r.count_in(222, 0, 0, 2, 4) &&
        found(A = r.seq(80, 0, {222, 1031, 71})) && !r.has_from(1468, A) &&
        found(A = r.seq(80, A, {222, 1031, 71})) && A > lw / 2 && r.F(15038) > 54000 &&
        r.F(15015) > 30 && r.report(20780, 27))
        return true;
    // 15.
    if (in(lw, 4096, 16384) && r.count_in(1088, 0, 0, 1, 3) && r.count_in(1208, 0, 0, 1, 2) &&
        r.count_in(1272, 0, 0, 1, 2) &&
        found(b = r.seq(200, 0, {1272, 980, 178, 1174, 1391})) &&
        found(c = r.seq(400, b, {1208, 448, 1088, 1376})) && b > 200 && in(c - b, 500, 800) &&
        (k = r.cntb(75, b, c, 2, 6)) > 0 && r.cnt(1539, b, c) == k && word75_spans(r, b, k) &&
        found(h = r.next(1031, max_of(b - 500, 0))) && found(g = r.next(75, h)) &&
        d2starts(clipped(W, g, g + 16), 152) && found(i = r.next(184, g)) && i > 500 &&
        c < lw / 3 && i < b && in(b - i, 300, 500) && (n = r.cntb(16, i, b, 1, 2)) > 0 &&
        r.cnt(298, i, b) == n && r.cnt(136, i, b) == n && r.has(1592, c, c + 100) &&
        r.has(1040, c, c + 100) && r.report(20785, 27))
        return true;
    // 16.
    if (in(lw, 500, 1024) && r.count_in(1592, 0, 0, 1, 3) && found(b = r.next(1592)) &&
        found(c = r.next(1155, b)) && b < 100 && lw - c < 100 && H['$'] > 20 &&
        in(H['['], 2, 4) && in(H[' '], H['$'] - 3, H['$'] + 3) && r.cnt(537, b, c) == 1 &&
        r.cnt(656, b, c) > 0 && r.cnt(206, b, c) > 0 && (k = r.cntb(180, b, c, 1, 3)) > 0 &&
        r.cnt(432, b, c) == k && r.has_from(1267, c) && r.report(20786, 46))
        return true;
    // 17. The punctuation-pattern counters stay filled for the later rules.
    if (in(lw, 4096, 20480) && lw < ls && ls - lw < 1024 &&
        r.has_all({236, 58, 931, 120}) && r.count_in(1282, 0, 0, 1, 3) &&
        r.count_in(829, 0, 0, 1, 4) && r.count_in(1179, 0, 0, 1, 3) &&
        r.count_in(116, 0, 0, 1, 4) && r.count_in(1174, 0, 0, 1, 4) &&
        in(r.pair_843_70(W), 1, 9) && r.whole_pair_1561_298(W) < 3 && r.Pfill() && r.P(0) > 6 &&
        r.P(5) > 10 && r.P(11) > 0 && r.P(14) > 0 && r.P(28) > 0 && r.P(31) > 6 &&
        r.P(44) > 0 && r.P(46) > 0 && r.report(60285, 31))
        return true;
    // 18.
    if (in(lw, 4096, 8192) && H[' '] > lw / 2 && r.count_in(189, 0, 0, 1, 2) &&
        r.count_in(134, 0, 0, 1, 2) && r.count_in(236, 0, 0, 1, 2) &&
        r.count_in(1451, 0, 0, 2, 3) && found(b = r.next(1501)) && found(c = r.next(189, b)) &&
        pct(c - b, lw) > 85 && found(r.seq(200, c, {189, 1702, 1031, 1451})) &&
        r.F(15038) < 20000 && r.F(15013) > 10 && r.F(15013) < 30 && pct(lw, r.N) < 60 &&
        r.report(20787, 27))
        return true;
    // No rule reported; as in block 2, out_of_memory may be set when rule 2 could not count the
    // text.
    return false;
}
