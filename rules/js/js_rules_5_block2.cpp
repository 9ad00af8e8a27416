// JavaScript rule function 5, block 2: obfuscated loaders recognised by word chains in windows
// around an anchor, byte shares of the text and short walks (a quoted argument measured in a
// private histogram, pairs of words, occurrences of a word that start with a known text), and the
// base64 sample of the raw text that block 1 also tests. Every byte of W is read through byte_at.
#include "module/char_class.h"
#include "rules/js/js_rules_5_blocks.h"
#include "text/statistics.h"

namespace {

// Rule 1: the first quoted argument of 300..500 bytes after word 27 (five occurrences at most)
// holds no blank and more than a fifth digits. The counts go into a zeroed buffer of 256 counts;
// false when it cannot be had (out_of_memory is set).
bool quoted_digits(Set5Context& c, i32 e) {
    const RuleContext& r = c.r;
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // The walk starts at the beginning of the text rather than at A, so an occurrence of word 27
    // ahead of the anchor can decide the rule; e only caps how far an argument may reach.
    i32 pos = 0;
    // Each pass uses up one occurrence whether or not a quote follows it, so five occurrences
    // without a quote end the walk.
    for (i32 pass = 0; pass < 5; ++pass) {
        pos = r.next(27, pos);
        if (!found(pos)) return false;
        // The quote has to stand exactly three bytes behind the start of the word. The length test
        // comes first so that the byte at pos + 3 exists before it is read.
        if (pos + 3 < lw && is(W, pos + 3, 0x27)) {
            // The span begins on the quote itself, so t - s counts the opening quote and all that
            // stands ahead of the bracket, a closing quote included.
            const i32 s = pos + 3;
            // The search for the bracket ends after 500 bytes or at e, whichever comes first,
            // which bounds the work on a text without a bracket.
            const i32 stop = min_of(s + 500, e);
            // If the quote lies at or behind e, t stays equal to s and the length of 0 fails the
            // range test below. Without this default and the test on s, stop could be smaller than
            // s: s = 403 and e = 402 would give a length of -1.
            i32 t = s;
            if (s < e) {
                // With no bracket in the window t stays at stop, and the length becomes 500 or the
                // distance to e.
                t = stop;
                for (i32 i = s; i < stop; ++i)
                    if (is(W, i, ')')) {
                        // The bracket itself is not part of the run, and the first one ends it
                        // even when it stands inside the quotes.
                        t = i;
                        break;
                    }
            }
            if (in(t - s, 300, 500)) {
                // The buffer is asked for only once a run of fitting length is there. That happens
                // at most once per call, because every path from here on returns.
                WorkHistogram h(true, r.services);
                if (!h.ok()) {
                    // The return value false also means no match, so the failure is recorded in
                    // the context. Rule 1 then simply fails and the rules after it still run.
                    c.out_of_memory = true;
                    return false;
                }
                for (i32 i = s; i < t; ++i) ++h.counts()[byte_at(W, i)];
                // The first run of fitting length decides; later occurrences are not tried. The
                // division drops the fraction: a run of 404 bytes gives 80, so 81 digits are
                // needed.
                return h.counts()[' '] == 0 && stats_count_digits(h.get()) > (t - s) / 5;
            }
            // Together with the increment below, the next search starts one byte behind the quote.
            // Where no quote was found it starts one byte behind the start of the word, so the
            // same occurrence is not met twice.
            pos = s;
        }
        ++pos;
        // An occurrence behind e gets length 0 above and then ends the walk here, so nothing past
        // the end anchor is ever counted.
        if (pos >= e) return false;
    }
    return false;
}

// Rule 7: each of the six words once in A..e; m = the smallest of e and their positions.
i32 six_words_first(const RuleContext& r, i32 a, i32 e) {
    static const i32 kWords[] = {1584, 355, 181, 1702, 1232, 219};
    // The counts are checked for the whole list before any position is looked up. A missing or
    // repeated word gives -1, which the caller's found test turns down.
    for (const i32 w : kWords)
        if (r.cnt(w, a, e) != 1) return -1;
    // Starting from e, the minimum can only go down. With A = 1000, e = 5000 and the earliest of
    // the six words at 3600, m ends as 3600 and rule 7 then weighs e - m = 1400.
    i32 m = e;
    for (const i32 w : kWords) {
        // Each word was counted once between a and e, so the first occurrence from a on is that
        // one.
        const i32 p = r.next(w, a);
        if (found(p)) m = min_of(m, p);
    }
    return m;
}

// Rule 16: more than 4 bytes between the first two single quotes of W[c..c + 30).
bool quoted_run(const ByteSpan& W, i32 c) {
    // A negative q1 means that no opening quote has been met yet; positions in the text start at
    // 0, so 0 could not serve as the mark.
    i32 q1 = -1;
    // The loop has no length test of its own. Rule 16 calls it only when d + 30 < e, which keeps
    // the window ahead of the end anchor.
    for (i32 i = c; i < c + 30; ++i) {
        if (!is(W, i, 0x27)) continue;
        if (q1 < 0) {
            q1 = i;
        } else {
            // The second quote decides and a third is not looked at. Quotes at c + 4 and c + 10
            // enclose 5 bytes and pass; quotes at c + 4 and c + 9 enclose 4 and fail.
            return i - (q1 + 1) > 4;
        }
    }
    return false;
}

// Rule 26: the first pair of words 1031 and 491 (k - 1 passes at most) that qualifies decides.
bool pair_walk(const RuleContext& r, i32 k, i32 m) {
    i32 from = 0;
    // With k = 1 the loop would not run at all, which is why rule 26 asks for k >= 2 before it
    // calls this walk.
    for (i32 pass = 0; pass < k - 1; ++pass) {
        const i32 p = r.next(1031, from);
        if (!found(p)) return false;
        // The search runs from p, so q is the nearest word 491 that follows, and any further word
        // 1031 between the two belongs to this pair instead of opening its own.
        const i32 q = r.next(491, p);
        if (!found(q)) return false;
        // A pair that fails this test only moves the walk on, but one that passes returns at once,
        // even when the counts then disagree. With k = 30 the result needs m within 60 to 120, and
        // with m = 80 between 80 and 160 equals signs.
        if (in(q - p, 250, 500) && r.cnt(164, p, q) == 1 && r.cnt(656, p, q) == 1 &&
            r.count_in(394, p, q, 1, 2))
            return in(m, 2 * k, 4 * k) && in(r.H['='], m, 2 * m);
        // The walk resumes at the closing word, so pairs do not overlap.
        from = q;
    }
    return false;
}

// Rule 36: the walk ends at the first occurrence of word 657 (after A, before b - 200) that
// starts with dictionary-2 word 138.
bool word657_walk(const RuleContext& r, i32 a, i32 b, i32 n) {
    const ByteSpan& W = r.W;
    // The search below starts at g + 1, so an occurrence of word 657 exactly at A is skipped.
    i32 g = a;
    // The caller passes the count of word 657 in the whole text as n, which is enough passes to
    // visit each occurrence behind A and still bounds the loop.
    for (i32 i = 0; i < n; ++i) {
        g = r.next(657, g + 1);
        // The 200-byte sample has to end no later than b. Positions only grow, so once one
        // occurrence is too close to b, all later ones are too and the walk can stop.
        if (!found(g) || g + 200 > b) return false;
        // Occurrences without this start are passed over. The first one that has it settles the
        // result: both dictionary tests must hold on its sample, and no later occurrence gets a
        // second chance.
        if (d2starts(clipped(W, g, len(W)), 138)) {
            const ByteSpan t = clipped(W, g, g + 200);
            return r.d2in(360, t) && r.d2in(254, t);
        }
    }
    return false;
}

}  // namespace

// The rules are tried in order. Each condition ends in r.report, so a report is made only when all
// tests before it hold, and the function returns true only if report does; otherwise the next rule
// is tried. The operands also assign positions and counts that later operands read, so they cannot
// be reordered freely. An end of 0 in a counting call stands for no upper bound.
bool rules_js_set5_block2(Set5Context* ctx) {
    Set5Context& c = *ctx;
    RuleContext& r = c.r;
    const ByteSpan& W = r.W;
    // H is indexed by byte value, and many conditions weigh two bytes against each other: with 300
    // commas, in(H['x'], H[','], 2 * H[',']) asks for 300 to 600 of the letter x.
    const auto H = r.H;
    const i32 lw = len(W);
    // These three totals come ready from the context and are not counted again here. They have to
    // describe the same text as W, or shares such as digits > lw / 2 lose their meaning.
    const i32 digits = c.digits;
    const i32 letters = c.letters;
    const i32 punct = c.punct;
    // A and B are references into the context, so a rule that fails halfway leaves its last values
    // there. They outlive this function, unlike the plain locals below.
    i32& A = c.A;
    i32& B = c.B;
    // One set of scratch variables serves all rules, and a name changes its role from rule to
    // rule: g is a position in rule 19 and a count in rule 29. A new rule has to assign a variable
    // before reading it, since an earlier rule may have left a value in it.
    i32 b = 0, d = 0, e = 0, f = 0, g = 0, h = 0, i = 0, k = 0, m = 0, n = 0, o = 0, p = 0, q = 0,
        s = 0, u = 0, v = 0, x = 0, z = 0;

    // 1.
    if (in(lw, 32768, 65536) && r.has(27) && found(A = r.seq(50, 0, {1494, 853, 1196, 1278})) &&
        found(e = r.next(784, A)) && in(e - A, 200, 300) && r.has(27, A, e) &&
        r.cnt(168, A, e) == 1 && r.cnt(853, A, e) == 2 && r.cnt(1407, A, e) == 2 &&
        found(f = r.seq(100, A, {853, 1407, 656, 236})) && found(f = r.seq(30, f, {1494, 853})) &&
        f < e && quoted_digits(c, e) && r.report(20643, 27))
        return true;
    // 2.
    if (in(lw, 16384, 65536) && r.has(1031, 0, 100) && r.has(1155, 0, 100) &&
        r.count_in(643, 0, 0, 4, 10) && found(A = r.next(1592, lw - 1024)) &&
        in(H['x'], H[','], 2 * H[',']) && in(H['0'], H['x'], 2 * H['x']) &&
        in(H['$'], lw / 60, lw / 30)) {
        // The value is fetched once the cheaper tests on counts and byte shares have passed, and
        // is compared only after one of the two window alternatives holds.
        const i32 ent = r.F(15038);
        // A was searched from lw - 1024 on and lw is at least 16384, so A - 100 cannot become
        // negative. The first alternative looks for a chain that may begin up to 100 bytes ahead
        // of A; the second looks only behind A and needs 200 bytes of text left there, although
        // its windows reach no further than 150.
        if (((A + 100 < lw && found(s = r.seq(150, A - 100, {516, 1544, 1592})) &&
              r.has(1040, s, s + 100) && r.has(307, s, s + 100)) ||
             (A + 200 < lw && r.has(447, A, A + 150) && r.has(1327, A, A + 150) &&
              r.has(1544, A + 50, A + 100) && r.has(251, A, A + 150))) &&
            in(ent, 47500, 49000) && r.report(20647, 46))
            return true;
    }
    // 3.
    if (in(lw, 8192, 32768) && digits > lw / 2 && punct > lw / 5 && in(H[','], lw / 5, lw / 3) &&
        r.count_in(189, 0, 0, 1, 3) &&
        found(A = r.seq(100, 0, {189, 236, 1494, 1444, 1308, 168})) && A > lw / 2 &&
        r.count_from(1584, A) == 1 && r.no(1501, 0, lw / 2) && r.no(1031, 0, lw / 2) &&
        r.report(20649, 27))
        return true;
    // 4.
    if (in(lw, 16384, 65536) && H['x'] > lw / 50 && (n = r.cnt(1305)) > lw / 50 && n < 1000 &&
        found(A = r.next(1501)) && A < 10 && found(e = r.next(1501, A + 1)) &&
        in(e - A, lw / 10, lw / 4) && r.cnt(1031, A, e) == 1 &&
        r.count_in(1561, e, e + 100, 1, 2) && r.count_in(189, e, 0, 1, 3) &&
        r.count_in(558, e, 0, 1, 3) && r.count_in(293, e, 0, 1, 3) &&
        r.count_in(298, e, 0, 1, 8) && in(r.F(15038), 51000, 53000) && r.report(20654, 27))
        return true;
    // 5.
    if (in(lw, 25000, 50000) && r.cnt(853) == 1 && r.cnt(503) == 1 &&
        r.count_in(1501, 0, 0, 1, 2) && found(A = r.next(1501)) &&
        found(f = r.seq(100, 0, {467, 701, 1031, 491})) && A < f && f < 500 &&
        found(g = r.next(503)) && pct(g - A, lw) > 90 && r.count_from(853, g) == 1 &&
        r.count_from(1285, g) == 1 && letters > lw / 2 && digits > lw / 4 && r.report(20656, 27))
        return true;
    // 6.
    if (in(lw, 2048, 4096) && r.cnt(1222) == 1 && r.cnt(1327) == 1 &&
        r.count_in(848, 0, 0, 2, 3) && (m = r.cnt(164)) > 0 && r.cnt(691) == m &&
        r.count_in(1444, 0, 0, 2 * m, 5 * m) && found(A = r.seq(30, 0, {260, 379})) && A < 100 &&
        found(A = r.seq(150, 0, {848, 1232, 1222, 841, 576, 1232, 848, 1402})) &&
        found(r.seq(150, 0, {322, 1444, 691, 1444, 164, 1327})) && r.report(20657, 27))
        return true;
    // 7.
    if (in(lw, 150000, 300000) && found(A = r.next(846)) && found(e = r.next(484, A)) &&
        in(e - A, 3000, 5000) && r.cnt(1172, A, e) == 1 && r.cnt(236, A, e) == 1 &&
        r.count_in(1521, A, e, 1, 3) && found(m = six_words_first(r, A, e)) && 0 < m && m < e &&
        in(e - m, 1000, 2000) && r.d2in(219, clipped(W, m, e)) && r.d2in(113, clipped(W, m, e)) &&
        r.report(20659, 27))
        return true;
    // 8.
    if (in(lw, 40000, 80000) && r.has(1036) && r.has(1702) &&
        (k = r.cntb(853, 0, 0, 2, 3)) > 0 && r.count_in(1031, 0, 0, k, 2 * k) &&
        r.cnt(491) >= k && found(A = r.seq(50, 0, {1031, 491, 503})) && A < 100 &&
        found(f = r.seq(150, A, {853, 651, 189, 853, 1031, 491})) && in(f - A, 8192, 16384) &&
        in(H[0x22], 2, 4) && H[' '] < 200 && pct(letters, lw) > 60 && pct(f, lw) < 20 &&
        r.F(15038) > 49000 && r.report(20670, 27))
        return true;
    // 9.
    if (in(lw, 32769, 65535) && r.count_in(314, 0, 0, 10, 20) && r.count_in(134, 0, 0, 2, 8) &&
        r.count_in(701, 0, 0, 10, 30) && found(A = r.next(1344)) && A > 8192 &&
        r.has(1654, A - 500, A) && A + 4096 < len(r.R) && r.count_in(1076, 0, 0, 3, 8) &&
        found(d = r.seq(300, lw - 1024, {1076, 1076})) && d + 7 < lw &&
        (is(W, d + 7, '.') || is(W, d + 7, '[')) && lw - d < 1024 &&
        set5_raw_base64_sample(r, A, &c.out_of_memory) && r.report(20672, 49))
        return true;
    // 10.
    if (in(lw, 4096, 10240) && r.count_in(1376, 0, 0, 2, 3) && r.count_in(314, 0, 0, 2, 3) &&
        found(A = r.next(1117)) && A < 500 &&
        found(f = r.seq(200, A, {314, 1376, 168, 1076, 848, 1444, 848, 1186})) && lw - f < 100 &&
        in(f - A, 4096, 10240) && found(A = r.seq(200, A, {1376, 1444, 1232, 1327})) &&
        found(e = r.next(1501, A)) && (n = r.cnt(1327, A, e)) > 3 && in(e - A, 50 * n, 100 * n)) {
        // By now A has been moved to the second chain, and only the first half of the stretch up
        // to e is sampled. With n = 5 the stretch is 250 to 500 bytes long; for 400 bytes the
        // sample is the first 200.
        const ByteSpan t = clipped(W, A, A + (e - A) / 2);
        // One of the three dictionary words is enough. If none is there the rule just ends and
        // rule 11 follows.
        if ((r.d2in(18, t) || r.d2in(401, t) || r.d2in(195, t)) && r.report(20674, 49))
            return true;
    }
    // 11.
    if (in(lw, 4096, 16384) && r.count_in(393, 0, 0, 4, 8) && r.count_in(1702, 0, 0, 1, 3) &&
        (k = r.cntb(1031, 0, 0, 40, 60)) > 0 && in(H['{'], k, 2 * k) &&
        in(H['+'], lw / 40, lw / 20) && in(H[0x22], lw / 20, lw / 10) &&
        r.count_in(491, 0, 0, k - 4, k + 4) && found(A = r.next(1031)) && A < 10 &&
        found(e = r.next(1702)) && e - A > lw / 2 && r.count_in(1501, 0, e, 1, k) &&
        found(p = r.next(1501)) && p > e / 3 && found(q = r.next(298)) && q > e / 3 &&
        found(s = r.next(1561)) && s > lw / 2 && H[' '] < 300 && r.F(15038) > 52000 &&
        in(r.F(15013), 55, 70) && r.report(20675, 27))
        return true;
    // 12. The first alternative that holds.
    if (in(lw, 1024, 1048576) && r.has(934) && (n = r.cnt(540)) > 0 &&
        r.count_in(934, 0, 0, 1, 3 * n) && found(A = r.delim(934, 0, 3)) &&
        found(e = r.next(540, A)) && in(e - A, 60, 200) &&
        ((r.has(1233, A, e) && (m = r.cnt(934)) > 0 && r.count_in(1233, 0, 0, m, 3 * m) &&
          r.has(934, A + 1, e)) ||
         (A > 300 && r.has(150, A - 300, A) && r.has(1444, A, e)) ||
         (A > 100 && r.has(150, A - 100, A) && r.has(1444, A, e)) ||
         (r.has(1233, A, e) && r.has(934, A + 1, e))) &&
        r.report(20676, 51))
        return true;
    // 13.
    if (in(lw, 32768, 131072) && r.has(152) && r.cnt(1494) < 5 && r.cnt(152) < 5 &&
        found(A = r.seq(40, 0, {1494, 152, 1327})) && found(e = r.next(1720, A)) &&
        in(e - A, 80, 200) && r.d2in(95, clipped(W, A, A + 20)) && r.report(20677, 27))
        return true;
    // 14.
    if (in(lw, 500, 2000) && r.count_in(189, 0, 0, 2, 8) && r.count_in(1501, 0, 0, 1, 3) &&
        r.cnt(236) == 1 && r.cnt(134) == 1 && r.cnt(1031) == 1 && r.has(1031, 0, 200) &&
        found(A = r.next(1031)) && found(e = r.next(236, A)) && e - A > lw / 3 &&
        H['x'] > H[0x5C] && r.F(15038) > 46000 &&
        (r.count_in(1561, A, e, 3, 4) || r.count_in(429, A, e, 3, 5)) && r.report(20680, 27))
        return true;
    // 15.
    if (in(lw, 200000, 524288) && H['x'] > 32768 && H[0x5C] > 32768 &&
        found(A = r.next(1501)) && found(e = r.next(189, A)) && in(e - A, 100000, 200000) &&
        e > 102400 && r.cnt(236, e - 200, e) == 1 && r.cnt(1031, e - 200, e) == 1 &&
        r.cnt(656, e - 200, e) == 1 && r.cnt(134, e - 200, e) == 1 &&
        r.cnt(491, e - 200, e) == 1 && r.report(20683, 51))
        return true;
    // 16.
    if (in(lw, 1000, 2000) && in(m = r.cnt(1584), 1, 2) && r.cnt(1521) == m &&
        r.cnt(1457) == m && r.has(470) && found(A = r.seq(50, 0, {1584, 1521, 1327})) &&
        found(e = r.next(181, A)) && in(e - A, 250, 400) && r.cnt(1457, A, e) == 1 &&
        r.cnt(407, A, e) == 1 && r.cnt(1691, A, e) == 1 && r.cnt(715, A, e) == 1 &&
        r.has(1494, A, e) && r.has(473, A, e) && found(d = r.next(635, A)) && d + 30 < e &&
        quoted_run(W, d) && r.report(20688, 27))
        return true;
    // 17.
    if (in(lw, 102400, 524288) && r.count_in(1338, 0, 0, 2, 6) && r.has(1656) &&
        found(A = r.seq(30, 0, {1338, 1327})) && found(e = r.next(1327, A + 10)) &&
        in(e - A, 200, 400) && e + 100 < lw && r.d2in(191, clipped(W, e, e + 100)) &&
        r.report(20691, 27))
        return true;
    // 18.
    if (in(lw, 32768, 131072) && r.count_in(105, 0, 0, 1, 3) && r.count_in(189, 0, 0, 1, 3) &&
        r.count_in(473, 0, 0, 1, 3) && r.count_in(334, 0, 0, 1, 10) && r.has(634) &&
        r.has(71) && found(A = r.next(105)) && lw - A > 100 &&
        r.d2in(231, clipped(W, A, A + 100)) && r.report(20694, 46))
        return true;
    // 19. The windows of the three chains are the distances to e.
    if (in(lw, 1024, 2097152) && r.cnt(1170) >= 3 && r.has(804) && found(A = r.next(1146)) &&
        r.cnt(612) >= 2) {
        // The three words are tried by rank, not by position: word 606 counts only if word 814 is
        // absent from the text, and word 840 only if both are.
        x = r.next(814);
        if (!found(x)) x = r.next(606);
        if (!found(x)) x = r.next(840);
        // When one of them is found, the anchor moves to 90 bytes ahead of it and replaces the
        // position of word 1146: x = 500 gives A = 410. With x = 60 the subtraction would go below
        // 0, so A keeps its old value, as it does when none of the three occurs.
        if (found(x) && x >= 90) A = x - 90;
        // The windows shrink as the chains advance. With A = 1000, e = 3000, f = 1400 and g = 1900
        // they are 2000, 1600 and 1100 bytes. Each chain starts from the result of the one before,
        // so their order is fixed.
        if (found(e = r.next(314, A)) && found(f = r.seq(e - A, A, {612, 1455, 260})) &&
            found(g = r.seq(e - f, f, {1170, 1170, 848, 1402, 1222, 1170, 193})) &&
            found(r.seq(e - g, g, {164, 804, 324})) && r.report(50106, 30))
            return true;
    }
    // 20. z from the first alternative that holds.
    if (in(lw, 8192, 16384) && r.count_in(189, 0, 0, 1, 3) && r.count_in(1031, 0, 0, 20, 40) &&
        r.count_in(1561, 0, 0, 2, 10) && found(A = r.next(1501)) &&
        found(b = r.next(1501, A + 1)) && in(pct(letters, lw), 50, 80)) {
        // This is the gap between the first two occurrences of word 1501; its share of the text
        // selects the alternative below.
        d = b - A;
        // The value -1 marks that neither alternative held. The 0 from the declaration would not
        // do, as it could pass for a position at the start of the text.
        z = -1;
        // The two alternatives overlap. With lw = 10000 the first needs d above 2000 and the
        // second d below 2500, so for d = 2200 the second is still tried when the first fails. The
        // first takes the second word 1561 behind b and wants it past 60 percent of the text; the
        // second goes on to the next word 1501 and wants that past 80 percent.
        if (d > lw / 5 && found(g = r.next(189, b)) && found(h = r.next(1561, g)) &&
            found(u = r.next(1561, h + 1)) && pct(u, lw) > 60)
            z = u;
        else if (d < lw / 4 && found(g = r.next(189, b)) && found(h = r.next(1561, g)) &&
                 found(i = r.next(1561, h + 1)) && found(u = r.next(1501, i)) && pct(u, lw) > 80)
            z = u;
        // From here on A is a new anchor, the chain of words 139 and 1332. The test A > 50 has to
        // precede the window that starts at A - 50.
        if (found(z) && r.count_in(1501, b, z, 10, 20) && r.count_in(139, 0, 0, 1, 3) &&
            found(A = r.seq(50, 0, {139, 1332})) && A > 50 && r.has(1561, A - 50, A) &&
            r.report(20697, 27))
            return true;
    }
    // 21.
    if (in(lw, 500, 2000) && found(A = r.next(393)) && A < 100 && found(e = r.next(1702, A)) &&
        e - A > lw - 100 && r.count_in(1031, A, e, 1, 3) && r.count_in(1501, A, e, 2, 5) &&
        found(f = r.seq(200, A, {164, 324, 1493, 491})) && found(f = r.seq(50, f, {164, 1327})) &&
        f > lw / 2 && r.report(20698, 27))
        return true;
    // 22.
    if (in(lw, 262144, 1048576) && in(H['x'], H['_'], 2 * H['_']) &&
        in(H[0x27], H['_'], 2 * H['_']) && H[','] >= 65536 && H[','] <= lw / 3 &&
        (n = r.cntb(34, 0, 0, 30, 100)) > 0 && r.count_in(1233, 0, 0, n, 3 * n) &&
        r.count_in(934, 0, 0, 1, 10) && found(A = r.next(1233)) &&
        found(f = r.seq(200, A, {934, 1233, 934})) && in(f - A, 200000, 400000) &&
        r.cnt(1233, A, f) > 50 && r.report(20699, 51))
        return true;
    // 23.
    if (in(lw, 16384, 32768) && (n = r.cnt(1305)) > 100 && in(n, lw / 50, lw / 20) &&
        r.count_in(1702, 0, 0, 2, 5) && r.cnt(1501) < 100 && r.count_in(139, 0, 0, 1, 3) &&
        found(A = r.next(1501)) && found(e = r.next(1702, lw / 2)) && pct(e - A, lw) > 90 &&
        r.count_in(189, A, e, 1, 3) && r.count_in(236, A, e, 1, 3) &&
        r.count_in(1561, A, e, 1, 3) && in(pct(letters, lw), 50, 70) &&
        in(pct(punct, lw), 30, 50) && found(A = r.seq(50, 0, {139, 1332})) && A > 50 &&
        r.has(1561, A - 50, A) && r.report(20700, 27))
        return true;
    // 24.
    if (in(lw, 4096, 6144) && pct(digits, lw) >= 50 && pct(H['-'], lw) >= 15 &&
        found(A = r.seq(lw, 0, {1174, 980, 178, 1586})) && A < lw / 8 &&
        found(e = r.next(503, A)) && e > 7 * (lw / 8) && r.within(lw - e, e, {1586, 860}) &&
        r.has_from(189, e - 10) && r.report(50109, 30))
        return true;
    // 25.
    if (in(lw, 4096, 8192) && r.cnt(58) == 1 && r.cnt(931) == 1 &&
        r.count_in(1172, 0, 0, 1, 3) && r.count_in(1646, 0, 0, 1, 3) &&
        r.count_in(164, 0, 0, 1, 3) && r.count_in(189, 0, 0, 1, 5) && r.has(236) &&
        (k = r.cnt(1031)) > 20 && k < lw / 100 && r.count_in(491, 0, 0, k, 2 * k) &&
        in(H['{'], k, 2 * k) && found(A = r.seq(50, 0, {189, 491, 1031})) &&
        found(A = r.seq(50, A, {189, 491, 1031})) && found(r.seq(100, 0, {164, 394, 769})) &&
        in(pct(punct, lw), 20, 35) && in(m = r.cnt(1501), 2 * k, 4 * k) &&
        in(H['='], m, 2 * m) && r.report(20701, 27))
        return true;
    // 26. B holds 2k once the brace count is reached.
    if (in(lw, 4096, 8192) && r.count_in(1539, 0, 0, 1, 3) && r.count_in(393, 0, 0, 2, 5) &&
        r.count_in(1172, 0, 0, 1, 3) && r.count_in(1646, 0, 0, 1, 3) &&
        r.count_in(164, 0, 0, 1, 3) && found(r.seq(50, 0, {393, 1031})) &&
        found(r.seq(80, 0, {1539, 1031})) && found(r.seq(150, 0, {164, 656})) &&
        in(pct(punct, lw), 20, 40) && (k = r.cnt(1031)) > 0 && in(k, lw / 200, lw / 100) &&
        (B = 2 * k, in(H['{'], k, 2 * k)) && r.count_in(491, 0, 0, k, 2 * k) &&
        ((m = r.cnt(1501)), k >= 2) && pair_walk(r, k, m) && r.report(20704, 27))
        return true;
    // 27.
    if (in(r.N, 524288, 2097152) && in(lw, 102400, 1048576) && letters < digits &&
        H['x'] + H['0'] + H[','] > lw / 2 && r.has(790) && r.has(634) &&
        (k = r.cntb(858, 0, 0, 1, 3)) > 0 && r.count_in(665, 0, 0, 1, k) &&
        r.count_in(668, 0, 0, 2, 4) && found(r.seq(50, 0, {668, 89})) &&
        found(r.seq(50, 0, {668, 380})) && found(o = r.next(665)) && o < lw / 4) {
        // o lies in the first quarter of at least 102400 bytes, so the text always has the full
        // 1024 bytes for this sample.
        const i32 L = line(clipped(W, o, o + 1024));
        const ByteSpan t = clipped(W, o, o + L);
        // A line that fills the sample has been cut, so L must stay below 1024, and o + L < lw
        // keeps out a line that ends the text. Further on, d2find searches a 50-byte piece and
        // gives an offset in it; g += p turns that into a position in W before the second piece is
        // cut at g. With p = 2000, an offset of 12 becomes 2012.
        if (L < 1024 && o + L < lw && r.d2in(577, t) && r.d2in(5, t) && r.d2in(248, t) &&
            found(p = r.next(858, o)) && p < lw / 4 &&
            found(g = r.d2find(521, 7, clipped(W, p, p + 50))) && (g += p) + 20 <= lw &&
            found(r.d2find(396, 7, clipped(W, g, g + 10))) && r.report(20705, 46))
            return true;
    }
    // 28.
    if (in(lw, 4096, 32768) && r.count_in(1702, 0, 0, 2, 5) && r.cnt(1501) < 100 &&
        r.count_in(139, 0, 0, 1, 3) && found(A = r.next(1501)) &&
        found(e = r.next(1702, lw / 2)) && pct(e - A, lw) > 80 && r.count_in(189, A, e, 1, 3) &&
        r.count_in(1539, A, e, 1, 3) && r.count_in(1561, A, e, 1, 3) && pct(letters, lw) > 70 &&
        in(pct(punct, lw), 35, 55) && found(A = r.seq(50, 0, {139, 1332})) && A > 50 &&
        r.has(1561, A - 50, A) && r.report(20707, 27))
        return true;
    // 29. By the count of word 189.
    if (in(lw, 4096, 8192) && r.cnt(1174) == 1 && r.count_in(1172, 0, 0, 1, 3) &&
        r.count_in(1646, 0, 0, 1, 3) && r.count_in(164, 0, 0, 1, 2) &&
        r.count_in(189, 0, 0, 1, 3) && (k = r.cnt(1031)) > 20 && k < lw / 100 &&
        r.count_in(491, 0, 0, k, 2 * k) && in(H['{'], k, 2 * k) &&
        r.has_any({236, 134, 1285, 1539})) {
        m = r.cnt(1501);
        // Here g is a count. The condition above already limits it to 1 to 3, so the two branches
        // below cover each value that can occur.
        g = r.cnt(189);
        bool chain = false;
        // With a single word 189 the start chain is followed by word 164 anywhere in the text. A >
        // 100 is tested before the window that reaches back 100 bytes from A.
        if (g == 1) {
            chain = found(r.seq(50, 0, {189, 1031})) && r.count_in(164, 0, 0, 1, 2) &&
                    r.count_in(394, 0, 0, 1, 3) && found(A = r.seq(50, 0, {164, 1501})) &&
                    found(r.next(1031, A)) && A > 100 && r.has(394, A - 100, A) &&
                    in(pct(punct, lw), 20, 40);
        } else if (g >= 2) {
            // With two or three of them a second chain has to continue from the first. The two
            // alternatives take the same words but other windows: the first allows 50 bytes for
            // the opening pair, 100 for the last chain and a look back of 200, the second 100, 300
            // and 300. Each checks its position against the look back before subtracting.
            chain = (found(v = r.seq(50, 0, {189, 1031})) &&
                     found(A = r.seq(50, v, {189, 491, 1031})) &&
                     found(u = r.seq(100, A, {164, 491})) && u > 200 &&
                     r.has(394, u - 200, u) && r.has(1031, u, u + 50) &&
                     in(pct(punct, lw), 20, 35)) ||
                    (found(A = r.seq(100, 0, {189, 1031})) &&
                     found(A = r.seq(50, A, {189, 491, 1031})) &&
                     found(x = r.seq(300, A, {164, 491})) && x > 300 &&
                     r.has(394, x - 300, x) && r.has(1031, x, x + 50) &&
                     in(pct(punct, lw), 20, 35));
        }
        // Both branches share these closing ratios. With k = 30, word 1501 must occur 60 to 120
        // times, and with m = 80 the text needs 80 to 160 equals signs.
        if (chain && in(m, 2 * k, 4 * k) && in(H['='], m, 2 * m) && r.report(20714, 27))
            return true;
    }
    // 30.
    if (in(lw, 7000, 16384) && r.count_in(189, 0, 0, 1, 3) &&
        found(A = r.seq(50, 0, {189, 168, 168, 491})) && A < 50 && found(e = r.next(484, A)) &&
        pct(e - A, lw) > 80 && in(H['|'], 150, 500) && r.has(1305, A, e) &&
        found(d = r.next(1305, A)) && in(e - d, 1024, 4096) && r.cnt(314, d, e) == 1 &&
        r.cnt(189, d, e) == 1 && r.count_in(168, d, e, 1, 2) && r.F(15015) > 35 &&
        r.F(15015) < 60 && (m = r.cnt(1501)) >= 5 && r.count_from(1501, e) == m &&
        H[' '] < 200 && r.report(20715, 27))
        return true;
    // 31.
    if (in(lw, 10240, 32768) && in(r.N, 131072, 1048576) && r.count_in(168, 0, 0, 1, 3) &&
        r.cnt(1501) < 10 && found(A = r.seq(100, 0, {168, 1501, 1174})) && A < 100 &&
        found(b = r.next(651, A)) && in(b - A, 10240, 20480) &&
        found(d = r.seq(100, b, {1561, 656, 236, 1172})) && r.count_in(134, d, 0, 1, 4) &&
        digits > lw / 2 && digits > 2 * letters && r.report(20724, 27))
        return true;
    // 32.
    if (in(lw, 30000, 40000) && r.count_in(189, 0, 0, 1, 3) && r.count_in(484, 0, 0, 1, 2) &&
        r.count_in(1305, 0, 0, lw / 400, lw / 200) && r.no(1232) &&
        found(A = r.seq(30, 0, {189, 846})) && A < 50 && found(e = r.next(484, A)) &&
        r.cnt(1501, 0, e) == 0 && r.count_from(1501, e) >= 10 && r.cnt(189, A, e) == 1 &&
        in(e - A, 25000, 40000) && r.topbyte() == 0x5C && in(H[0x5C], lw / 4, lw / 2) &&
        letters < punct && r.F(15015) > 50 && r.F(15015) < 60 && r.report(20725, 27))
        return true;
    // 33.
    if (in(lw, 20000, 40000) && in(r.N, 80000, 100000) &&
        r.count_in(1305, 0, 0, lw / 200, lw / 100) && r.count_in(189, 0, 0, 1, 3) &&
        r.count_in(1451, 0, 0, 1, 2) && r.count_in(168, 0, 0, 4, 8) &&
        r.count_in(1501, 0, 0, 10, 50) && found(A = r.next(1501)) && A < 50 &&
        found(f = r.seq(20, A, {189, 168})) && f - A > 20000 && H[0x5C] > 20000 &&
        r.count_in(1501, 0, f, 1, 2) && r.count_in(189, A, f, 1, 2) &&
        r.count_from(1501, f) >= 10 && punct < letters && letters < digits &&
        r.F(15014) > 35 && r.F(15014) < 45 && r.no(1232) && r.report(20727, 27))
        return true;
    // 34.
    if (in(lw, 32768, 65536) && r.count_in(1501, 0, 0, 15, 25) && r.count_in(168, 0, 0, 2, 3) &&
        r.cnt(916) == 1 && r.cnt(1407) == 1 && r.cnt(656) == 1 && found(A = r.next(1501)) &&
        A < 10 && found(f = r.seq(300, 0, {168, 168, 656, 1285})) &&
        found(f = r.seq(100, f, {916, 1407})) && f < 1024 && found(g = r.next(491, f)) &&
        pct(g - f, lw) > 90 && H[' '] < 1024 && H['.'] > lw / 10 &&
        in(r.F(15038), 49000, 50000) && r.F(15013) > 60 && r.F(15014) < 10 &&
        r.report(20729, 27))
        return true;
    // 35.
    if (lw > 4096 && r.N > 10240 && r.cnt(1305) > 300 && found(A = r.next(1305)) && A >= 4 &&
        r.has(1501, A - 4, A) && found(b = r.next(1305, A + 4)) && in(b - A, 1000, 3000) &&
        found(B = r.next(1232, b)) && in(B - A, 5000, 8000) && r.cnt(293, A, b) == 1 &&
        r.cnt(1473, A, b) == 1 && r.cnt(503, A, b) == 1 && r.cnt(236, A, b) == 1 &&
        r.cnt(981, A, b) == 1 && r.count_in(1305, A, B, 300, 400) &&
        r.count_in(1501, A, B, 20, 30) && r.count_in(168, A, B, 8, 12) && r.no(1031, A, B) &&
        r.cnt(1561, A, B) == 1 && found(f = r.seq(30, b, {1444, 491})) &&
        found(f = r.seq(30, f, {1473, 298})) && found(f = r.seq(50, f, {168, 1232})) && f == B &&
        r.report(20733, 27))
        return true;
    // 36.
    if (in(lw, 1000, 3000) && r.count_in(205, 0, 0, 1, 2) && r.cnt(1592) == 1 &&
        found(A = r.seq(20, 0, {205, 147})) && found(b = r.seq(20, 0, {656, 916})) &&
        in(b - A, 1000, 2500) &&
        (r.count_in(1327, A, b, 1, 2) || r.count_in(761, A, b, 1, 2)) &&
        r.count_in(440, A, b, 1, 2) && d2starts(clipped(W, A, lw), 512) &&
        found(d = r.seq(20, A, {1592, 657})) && d2starts(clipped(W, d, lw), 138) &&
        found(h = r.seq(30, d, {147, 1374})) && found(h = r.seq(200, h, {782, 440, 656, 916})) &&
        h == b && ((n = r.cnt(657)), r.d2in(338, clipped(W, A, A + 200))) &&
        r.d2in(227, clipped(W, A, A + 200)) && n > 0 && word657_walk(r, A, b, n) &&
        r.report(20734, 46))
        return true;
    // 37.
    if (in(lw, 102400, 524288) && in(H['%'], 1500, 2500) && r.cnt(121) < 10 &&
        r.count_in(1494, 0, 0, 1, 10) && r.count_in(853, 0, 0, 1, 10) &&
        found(A = r.seq(20, 0, {121, 853, 1031})) && found(b = r.next(121, A)) &&
        in(b - A, 250, 300) && r.cnt(1451, A, b) == 1 && r.cnt(236, A, b) == 1 &&
        r.cnt(1172, A, b) == 1 && r.cnt(1285, A, b) == 1 && r.count_in(853, A, b, 2, 3) &&
        r.has(1494, b, b + 30) && found(d = r.next(853, b + 30)) && in(d - b, 1700, 1800) &&
        r.report(20735, 27))
        return true;
    // 38. With A = 0 the range s..A has no upper bound.
    if (in(lw, 1024, 2097152) && r.has(934) && r.cnt(984) < 5 &&
        found(f = r.seq(100, 0, {984, 934, 540})) &&
        found(A = r.delim(934, f > 150 ? f - 150 : 0, 3)) && in(f - A, 50, 100) &&
        ((s = A > 10 ? A - 10 : 0), r.cnt(1501, s, A) == 1) && r.cnt(540, s, f) == 1 &&
        r.count_in(934, s, f, 2, 3) && r.report(20736, 51))
        return true;
    // 39.
    if (in(lw, 3000, 8192) && r.cnt(1174) == 1 && r.count_in(1172, 0, 0, 1, 3) &&
        r.count_in(1646, 0, 0, 1, 3) && r.count_in(164, 0, 0, 1, 2) &&
        r.count_in(189, 0, 0, 1, 3) && (k = r.cnt(1031)) > 20 && k < lw / 100 &&
        r.count_in(491, 0, 0, k, 2 * k) && in(H['{'], k, 2 * k) &&
        r.has_any({236, 134, 1285, 1539}) && ((m = r.cnt(1501)), found(r.seq(50, 0, {189, 1031}))) &&
        r.count_in(164, 0, 0, 1, 2) && r.count_in(394, 0, 0, 1, 3) &&
        in(pct(punct, lw), 20, 40) && found(A = r.seq(100, 0, {394, 164, 1501})) && A > 100 &&
        found(g = r.next(1031, A)) && r.has(491, A, g) && in(m, 2 * k, 4 * k) &&
        in(H['='], m, 2 * m) && r.report(20737, 27))
        return true;
    // 40.
    if (in(lw, 4000, 16384) && r.count_in(1174, 0, 0, 1, 2) && r.count_in(1172, 0, 0, 1, 3) &&
        r.count_in(1646, 0, 0, 1, 3) && r.count_in(164, 0, 0, 1, 2) &&
        r.count_in(189, 0, 0, 1, 3) && (k = r.cnt(1031)) > 50 && in(k, lw / 100, lw / 50) &&
        r.count_in(491, 0, 0, k, 2 * k) && in(H['{'], k, 2 * k) && r.has(1539) &&
        ((m = r.cnt(1501)), found(r.seq(50, 0, {189, 1031}))) && r.count_in(164, 0, 0, 1, 2) &&
        r.count_in(394, 0, 0, 1, 3) && in(pct(punct, lw), 20, 40) &&
        found(A = r.seq(100, 0, {394, 164, 1501})) && A > 100 && found(g = r.next(1031, A)) &&
        r.has(491, A, g) && in(m, k / 4, k) && in(H['='], m, 2 * m) && r.report(20738, 27))
        return true;
    // No rule reported. A buffer that could not be had may also lead here, so the result has to be
    // read together with out_of_memory in the context.
    return false;
}
