// JavaScript rule function 5, block 1: large obfuscated scripts recognised by word chains weighed
// against size windows and byte shares, with short walks over the text (hex runs, a string built
// by concatenation, a copy of the text's head), byte counts of a span, a decoded base64 sample of
// the raw text and two exact-sample checksums. Every byte of W and R is read through byte_at, so
// a byte outside its text has no class and equals no character.
#include "module/char_class.h"
#include "rules/js/js_rules_5_blocks.h"
#include "text/statistics.h"

namespace {

// Rule 1: one report at most, from the first alternative that holds.
Outcome rule1(Set5Context& c) {
    // r is a reference into the shared context, and c.A and c.B are written directly by the
    // searches below. Whatever the last search tried stored there, a failed result included, is
    // still in the context when rule 2 starts.
    RuleContext& r = c.r;
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // This is the common gate for alternatives a to d. The order of terms matters: c.A must be
    // stored and proved above 65536 before the chain search may start at c.A - 100, which keeps
    // that start positive. With c.A at 70000 the search begins at 69900 and c.B must come out
    // below 70100. There is no lower limit on c.B - c.A, so a chain slightly before the delimiter
    // also counts.
    if (!(lw > 65536 && r.has(671) && r.has(1652) && r.count_in(1155, 0, 0, 51, 199) &&
          pct(c.letters, lw) > 70 && pct(c.digits, lw) < 10 && found(r.delim(547, 0, 1)) &&
          found(c.A = r.delim(671, 0, 1)) && c.A > 65536 &&
          found(c.B = r.seq(150, c.A - 100, {1068, 1028, 1155, 671, 841, 1068})) &&
          c.B - c.A < 100))
        return kNoOutcome;
    // a. The byte before word 86 does not occur in the 2048 bytes from 1000 bytes after it.
    if (r.N > 100000 && found(c.A = r.next(86)) && c.A > 65536 && c.A + 65536 < lw) {
        // The condition c.A + 65536 < lw leaves room for the whole search window, so clipped() has
        // nothing to cut off. With c.A at 70000 the window is 71000 to 73048.
        const i32 before = byte_at(W, c.A - 1);
        // find_bytes takes a pointer to bytes, so the value is narrowed into a one-byte needle.
        // The narrowing would turn a negative result of byte_at into an ordinary byte value, which
        // is why the next test looks at before and not at needle.
        const u8 needle = static_cast<u8>(before);
        if (before >= 0 && !found(r.find_bytes(clipped(W, c.A + 1000, c.A + 1000 + 2048), &needle, 1)))
            return Outcome{20498, 46};
    }
    // b. With word 1374 only this alternative is tried.
    if (r.has(1374)) {
        // Both limits on the offset are needed. In a text of 70000 bytes an offset of 64400 is at
        // 92 percent but fails the absolute limit; in one of 200000 bytes an offset of 100000
        // passes that limit but is only at 50 percent.
        if (found(c.A = r.seq(100, 0, {1374, 914, 1374, 440})) && c.A > 65536 && pct(c.A, lw) > 90)
            return Outcome{20581, 46};
        // Alternative a has had its turn by now, with or without word 1374. Leaving here keeps
        // such a text from falling through to c and d, which could report it on other chains.
        return kNoOutcome;
    }
    // c.
    if (lw <= 150000 && found(c.A = r.seq(150, 0, {1155, 1652, 657, 1068})) &&
        found(c.A = r.seq(150, c.A, {1155, 1652, 657, 1068})) && pct(c.A, lw) > 90)
        return Outcome{20581, 46};
    // d.
    if (lw <= 150000 && found(c.A = r.seq(150, 0, {1155, 1652, 657, 1068, 1395, 1697})) &&
        found(c.A = r.seq(150, c.A, {1155, 1652, 657, 1068, 1395, 1697})) && pct(c.A, lw) > 90)
        return Outcome{20500, 46};
    // The gate held but no alternative did. The caller hands this value to report() just like a
    // real outcome, so rule 2 is tried next unless report() returns true.
    return kNoOutcome;
}

// The digit and punctuation counts of X in a private histogram; false when the buffer cannot be
// had (out_of_memory is set).
bool span_counts(Set5Context& c, const ByteSpan& x, i32* dg, i32* pu) {
    // The counts in c.digits and c.punct cover the whole text, while rule 7 needs those of one
    // span, so the span gets a histogram of its own.
    WorkHistogram h(false, c.r.services);
    if (!h.ok()) {
        // Setting the flag does not stop the scan. The rule that needed the buffer fails, the
        // later rules still run, and rules_js_set5 turns the flag into STATUS_NO_MEMORY only if no
        // block returns true first.
        c.out_of_memory = true;
        return false;
    }
    // dg and pu are written only from here on, so a caller may read them only after a true result;
    // rule 7 does so through the order of its && terms. It also checks lw - A > 60000 beforehand,
    // so the span has the full 60000 bytes its percentages are based on. For example, 2000 digits
    // give 3 percent, and punctuation must then lie between 10000 and 30000.
    stats_build_histogram(&x, h.get());
    *dg = stats_count_digits(h.get());
    *pu = stats_count_punctuation(h.get());
    return true;
}

// Rule 8: one of the 2048-byte windows at multiples of 10240 below 102400 is all hex digits.
bool hex_run(const ByteSpan& W) {
    const i32 lw = len(W);
    // The windows start at 0, 10240, 20480 and so on up to 92160, ten in all, and rule 8 demands
    // at least 102400 bytes, so each of them fits. This is a sample, not a full search: a hex run
    // from 2100 to 10100 lies between two windows and is missed, while a run of 12287 bytes from
    // the start of the text on covers at least one window.
    for (i32 o = 0; o < 102400 && o + 2048 < lw; o += 10240) {
        bool run = true;
        // The loop condition includes run, so the first byte that fails ends the window and the
        // walk moves on to the next one. The second test rejects a blank whatever other classes it
        // carries, so hex digits split by spaces or line ends do not count as a run.
        for (i32 i = o; i < o + 2048 && run; ++i)
            run = byte_is(W, i, CHAR_HEX) && !byte_is(W, i, CHAR_BLANK);
        if (run) return true;
    }
    return false;
}

// Rule 12: the share of control bytes other than blanks in the first 8192 bytes of R lies in
// 61..69 percent; false when the buffer cannot be had (out_of_memory is set).
bool raw_control_share(Set5Context& c) {
    ByteSpan head{nullptr, 0};
    // A failed slice is a plain miss and leaves out_of_memory alone. Rule 12 has already required
    // more than 8192 bytes of R, and the fixed divisor 8192 in the return line depends on that
    // length.
    if (!slice_head(c.r.R, 8192, &head)) return false;
    WorkHistogram h(false, c.r.services);
    if (!h.ok()) {
        c.out_of_memory = true;
        return false;
    }
    stats_build_histogram(&head, h.get());
    const i32* counts = h.counts();
    i32 n = 0;
    // The values left out are 9, 10, 12 and 13, that is tab, line feed, form feed and carriage
    // return. Vertical tab, 11, is counted with the control bytes, so the sum covers 28 of the 32
    // values.
    for (i32 x = 0; x <= 31; ++x)
        if (x <= 8 || x == 11 || x >= 14) n += counts[x];
    // The range has an upper end too, so a head made up almost wholly of control bytes fails as
    // well. For example, 5325 such bytes out of 8192 are 65 percent and hold, while 6554 are about
    // 80 percent and do not.
    return in(pct(n, 8192), 61, 69);
}

// Rule 14: more than 90 digits and commas among the bytes below 0x80 of X.
bool digit_list(const ByteSpan& x) {
    i32 n = 0;
    for (i32 i = 0; i < len(x); ++i) {
        const i32 b = byte_at(x, i);
        if ((b >= '0' && b <= '9') || b == ',') ++n;
    }
    // The threshold is a count, not a share, and is meant for the 100-byte span rule 14 passes,
    // where at least 91 bytes must be digits or commas. Rule 14 checks A + 3000 < lw first, so the
    // span is not cut short. An empty span gives 0 and fails; a change of span length needs a new
    // threshold.
    return n > 90;
}

// Rule 25: the walk over a long string built by concatenation from q; the offset where it ends,
// or 0 when it reaches the end of W. s is the string's start (0 when none was found).
i32 concat_walk(const ByteSpan& W, i32 q, i32* start) {
    const i32 lw = len(W);
    // Zero doubles as the mark for "no start found yet". That works because the search for q
    // begins at A + 1, so the walk does not have to deal with a string that opens at offset 0.
    i32 s = 0;
    // The form of the opening fixes this flag for the rest of the walk. Joints between pieces are
    // then measured with the widths of that form alone, so a string that changes from one form to
    // the other ends the walk at the change.
    bool entity = false;
    i32 o = q;
    for (;;) {
        const i32 b = byte_at(W, o);
        if (s == 0) {
            if (b == 0x27) {
                // The ++o at the foot of the loop steps over the quote itself. With a quote at
                // 300, s is 300 and the first byte tested as string content is at 301.
                s = o;
            } else if (b == '&' && is(W, o + 1, '#')) {
                // The start is placed 8 bytes after the '&', and the ++o below then moves one
                // further. With '&' at 300, s becomes 308 and the first byte tested as content is
                // at 309.
                o += 8;
                entity = true;
                s = o;
            }
        } else if (!byte_is(W, o, CHAR_NAME)) {
            if (!entity) {
                // A byte outside the name class is taken as a closing quote if a '+' stands two
                // bytes on, as in ab' + 'cd. With the closing quote at 102 the '+' is at 104 and
                // the next piece starts at 107; the jump of 5 and the ++o resume at 108, so the
                // first byte of the new piece is not tested. Without the '+', or within 10 bytes
                // of the end of W, the walk stops here with o on the offending byte.
                if (!(o + 10 < lw && is(W, o + 2, '+'))) break;
                o += 5;
            } else {
                // In the entity form the '+' may stand 6 or 7 bytes on, but the jump is the same
                // for both: 16 and the ++o, so a joint at 500 resumes at 517.
                if (!(o + 10 < lw && (is(W, o + 7, '+') || is(W, o + 6, '+')))) break;
                o += 16;
            }
        }
        ++o;
        // A move by 8 or 16 can pass the end: the walk ends there as at the end.
        if (o >= lw) {
            // Zero serves as a failure value for the caller: rule 25 asks for end > s, and s is
            // not negative. It covers a text in which no start was found as well as a string that
            // runs to the very end.
            o = 0;
            break;
        }
    }
    *start = s;
    // A non-zero result comes from one of the two breaks, which are reached only once s is set, so
    // the caller can take o - s as the length of the string with its joints included.
    return o;
}

// Rule 31: the byte shares of W[A..e) against the corrected length ft (stored in B); false when
// the buffer cannot be had (out_of_memory is set).
bool script_shares(Set5Context& c, i32 e, i32 d, i32 k) {
    // The span depends on c.A still holding the start that rule 31 has just found. The rule has
    // checked e - A > 10240 before the call, so the span is neither empty nor reversed.
    ByteSpan x{nullptr, 0};
    if (!slice(c.r.W, c.A, e, &x)) return false;
    WorkHistogram h(false, c.r.services);
    if (!h.ok()) {
        c.out_of_memory = true;
        return false;
    }
    stats_build_histogram(&x, h.get());
    const i32 dg = stats_count_digits(h.get());
    const i32 pu = stats_count_punctuation(h.get());
    // Each of the k occurrences of word 1031 takes 8 bytes off the length, so the shares are
    // measured against what remains. With d at 12000 and k at 50, ft is 11600, and the '(' and ';'
    // counts must each lie between 580 and 1160. The value also stays in c.B after the rule; a
    // failed slice or buffer leaves c.B as it was.
    const i32 ft = c.B = d - 8 * k;
    const i32* Hp = h.counts();
    const i32 semi = Hp[';'];
    const i32 open = Hp['('];
    const i32 quote = Hp[0x27];
    // k against the number of semicolons chooses between two profiles. With 1000 semicolons, k
    // below 100 takes the first, and 250 to 500 can satisfy the second. From 100 to 249 neither
    // holds, because the second return also tests k. The integer divisions round down, which
    // shifts these limits for small counts.
    if (k < semi / 10)
        return pu > dg && in(pct(pu, ft), 35, 45) && in(pct(dg, ft), 25, 35) &&
               in(open, ft / 20, ft / 10) && in(semi, ft / 20, ft / 10) && in(quote, semi, 2 * semi);
    // The relation of quotes to semicolons is reversed here: the first profile wants between one
    // and two quotes per semicolon, this one between one and two semicolons per quote. It also
    // drops the demand that punctuation outnumber digits.
    return in(k, semi / 4, semi / 2) && in(pct(pu, ft), 25, 40) && in(pct(dg, ft), 25, 40) &&
           in(open, ft / 20, ft / 10) && in(semi, ft / 20, ft / 10) && in(semi, quote, 2 * quote);
}

// Rule 41: an occurrence of word 939 (past the first quarter, far from the previous one) whose
// next 400 bytes hold a copy of the text's first 300 bytes.
bool head_copy(const RuleContext& r, i32 n) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // The search below starts at o + 1, so an occurrence of the word at offset 0 is passed over.
    // For the first occurrence found, prev is 0 and the distance test is the same as the test
    // against the first quarter.
    i32 o = 0;
    for (i32 i = 0; i < n; ++i) {
        // prev takes each occurrence, also one that was rejected, so the distance is measured to
        // the nearest one before. With lw at 8000 and occurrences at 100 and 4100 the second
        // passes, as 4000 is more than 2000. A further one at 3000 would make the distance 1100
        // and 4100 would fail, though 3000 itself would then be tested.
        const i32 prev = o;
        o = r.next(939, o + 1);
        // Later occurrences lie further on still, so once one has fewer than 400 bytes after it
        // the search can end. The second limit, o + 400 < lw, is stricter by one byte: an
        // occurrence exactly 400 bytes from the end is skipped without ending the loop.
        if (!found(o) || o + 400 > lw) return false;
        // The two span searches come last, the short one first: the text's first 10 bytes must
        // appear within 50 bytes of o before the first 300 are looked for. That copy must fit
        // wholly in the 400 bytes, so it can begin at most 100 bytes after o. If the head cannot
        // be sliced, set5_find_span returns -1 and the test fails.
        if (o + 400 < lw && o > lw / 4 && o > prev && o - prev > lw / 4 &&
            found(set5_find_span(r, clipped(W, o, o + 50), 0, 10)) &&
            found(set5_find_span(r, clipped(W, o, o + 400), 0, 300)))
            return true;
    }
    return false;
}

}  // namespace

// Runs 41 rules in order; each is one && chain, with plain length and count tests mostly placed
// ahead of the searches, and ends in report(). If report() returns true the block returns true,
// and rules_js_set5 then skips the remaining rules and blocks and returns r.status. If it returns
// false the next rule is tried, so the order of the rules decides which outcome comes first.
bool rules_js_set5_block1(Set5Context* ctx) {
    Set5Context& c = *ctx;
    RuleContext& r = c.r;
    // The offsets that the rules find are offsets in W. Rule 9 also applies one to the raw text R,
    // whose length lw does not tell, and therefore checks A + 4096 against len(r.R) before it
    // calls set5_raw_base64_sample.
    const ByteSpan& W = r.W;
    const auto H = r.H;
    const i32 lw = len(W);
    // These three counts are read by rules_js_set5 before the first block runs and stand for the
    // whole text. The counts for a part of the text go to dg and pu instead.
    const i32 digits = c.digits;
    const i32 letters = c.letters;
    const i32 punct = c.punct;
    // A and B are references into the context, not locals, so what one rule stores is seen by the
    // helpers, by later rules and by later blocks. Rule 19 relies on this. For the lengths it
    // accepts, rule 15 has always stored its search result in A, even a failed one, so moving or
    // removing rules 15 to 18 can change what rule 19 reports.
    i32& A = c.A;
    i32& B = c.B;
    // These locals are shared by the rules and assigned inside the && chains, so each keeps its
    // old value when a chain stops early. A term that reads one must stay to the right of the term
    // that sets it, as in rule 38, where d is set in one comparison and used in the next. Swapping
    // them would still compile but would test a value left by an earlier rule.
    i32 b = 0, d = 0, e = 0, k = 0, m = 0, n = 0, q = 0, s = 0, y = 0, dg = 0, pu = 0;

    // 1.
    if (r.report(rule1(c))) return true;
    // 2.
    if (in(lw, 10240, 32768) && r.has(393) && r.has(1544) && r.cnt(1174) < 5 &&
        r.count_in(507, 0, 0, 1, 3) && r.count_in(322, 0, 0, 1, 4) && found(A = r.next(448)) &&
        found(B = r.next(1167)) && A < B && in(B - A, 200, 600) && r.has(1088, B, B + 500) &&
        found(d = r.delim(1561, 0, 1)) && pct(d, lw) > 90 && found(r.seq(15, d, {1174, 1382})) &&
        r.cnt(1031) < r.cnt(491) && r.report(20502, 27))
        return true;
    // 3.
    if (in(lw, 32768, 65536) && r.count_in(1451, 0, 0, 3, 5) && found(A = r.next(1451)) &&
        found(B = r.next(1451, A + 1)) && in(B - A, lw / 5, lw / 4) && in(A, lw / 5, lw / 4) &&
        byte_at(W, A - 2) == byte_at(W, B - 2) && found(A = r.seq(50, 0, {1664, 689, 233})) &&
        r.has(189, A, A + 200) && found(B = r.seq(50, A, {1664, 689, 233})) &&
        r.has(189, B, B + 200) && in(B - A, 2048, 8192) &&
        found(A = r.seq(200, B, {236, 1285, 298})) && pct(A, lw) > 80 && pct(digits, lw) < 15 &&
        r.report(20503, 27))
        return true;
    // 4.
    if (lw > 20000 && H[' '] > lw / 10 && in(letters, 2 * H[' '], 3 * H[' ']) &&
        (n = r.cnt(503)) > 0 && n < lw / 10000 && r.cnt(689) == n && r.cnt(656) == n &&
        r.cnt(701) == n && found(A = r.seq(20, 0, {503, 689})) && in(A, 16384, 32768) &&
        r.cnt(656, A - 500, A) == 1 && r.cnt(298, A - 500, A) == 2 &&
        r.cnt(1353, A - 500, A) == 1 && r.cnt(701, A, A + 200) == 1 && r.report(20506, 27))
        return true;
    // 5.
    if (in(lw, 2048, 8192) && (n = r.cntb(1451, 0, 0, 1, 3)) > 0 &&
        r.cntb(916, 0, 0, 1, 3) == n && r.count_in(189, 0, 0, 1, 3) && found(A = r.next(1451)) &&
        pct(A, lw) > 60 && r.count_in(1174, A, 0, 1, 3) && r.count_from(189, A) == 1 &&
        found(r.seq(30, A, {1451, 916})) && found(r.seq(50, A, {1451, 689, 916})) &&
        found(r.seq(15, A, {1174, 1382})) && digits < lw / 50 && r.report(20509, 27))
        return true;
    // 6.
    if (in(lw, 102400, 262144) && r.count_in(410, 0, 0, 1, 3) && found(A = r.next(1414)) &&
        A > 1024 && r.has(934, A - 10, A) && found(B = r.seq(40, A - 1024, {98, 540, 168})) &&
        B < A && in(A - B, 500, 800) && found(B = r.seq(80, B, {1646, 848, 1186, 168})) &&
        found(B = r.seq(80, B, {1507, 574, 182})) && found(B = r.seq(60, B, {33, 164, 716})) &&
        B < A && in(A - B, 10, 40) && pct(digits, lw) < 10 && in(punct, 3 * digits, 10 * digits) &&
        r.report(20510, 27))
        return true;
    // 7.
    if (in(lw, 60000, 524288) && r.has(1414) && r.has(410) &&
        found(A = r.seq(30, 0, {410, 934, 168})) && found(B = r.seq(20, A, {934, 98, 540})) &&
        in(B - A, 800, 2048) && r.count_in(934, A, B, 1, 2) && r.count_in(934, A, 0, 40, 70) &&
        lw - A > 60000 && span_counts(c, clipped(W, A, A + 60000), &dg, &pu) &&
        pct(dg, 60000) < 5 && in(pu, 5 * dg, 15 * dg) && r.report(20511, 27))
        return true;
    // 8.
    if (in(lw, 102400, 2097152) && r.count_in(1664, 0, 0, 20, 40) &&
        r.count_in(1501, 0, 0, 700, 1000) && (k = r.cntb(491, 0, 0, 1, 10)) > 0 &&
        r.cnt(1031) > 10 * k && letters < digits && in(punct, 4096, 10240) && H[0x0D] <= 1 &&
        H[0x27] < 10 && (n = r.cntb(1501, 0, 0, r.N / 2000, r.N / 800)) > 0 &&
        in(H['='], n, 2 * n) && in(H[0x22], n, 2 * n) && punct < r.N / 100 && hex_run(W) &&
        r.report(20516, 27))
        return true;
    // 9.
    if (in(lw, 20481, 65535) && r.count_in(314, 0, 0, 2, 10) && r.count_in(134, 0, 0, 4, 20) &&
        r.count_in(701, 0, 0, 20, 60) && found(A = r.next(1344)) && A > 1024 &&
        r.has(1654, A - 100, A) && A + 4096 < len(r.R) && r.count_in(1076, 0, 0, 1, 5) &&
        found(d = r.seq(300, lw - 1024, {1076, 1076})) && d + 7 < lw &&
        (is(W, d + 7, '.') || is(W, d + 7, '[')) && lw - d < 1024 &&
        set5_raw_base64_sample(r, A, &c.out_of_memory) && r.report(20519, 27))
        return true;
    // 10.
    if (in(lw, 1024, 4096) && r.cnt(634) == 1 && r.count_in(1137, 0, 0, 1, 3) &&
        (k = r.cntb(1031, 0, 0, 2, 3)) > 0 && r.count_in(1501, 0, 0, 3 * k, 5 * k) &&
        found(A = r.seq(20, 0, {1137, 531})) && found(A = r.seq(20, A, {1137, 483, 150})) &&
        in(A, 100, lw / 4) && found(r.d2find(209, 63, clipped(W, A - 100, A))) &&
        r.report(20527, 49))
        return true;
    // 11.
    if (in(lw, 2048, 4096) && r.count_in(1137, 0, 0, 4, 6) && found(A = r.next(1137)) &&
        A < 100 && r.cnt(483) == 1 && r.cnt(93) == 1 && (k = r.cntb(1031, 0, 0, 5, 10)) > 0 &&
        r.count_in(324, 0, 0, k, 3 * k) && r.count_in(1463, 0, 0, k, 3 * k) &&
        found(e = r.seq(20, 5, {324, 299})) && lw - e < 200 && r.report(20528, 49))
        return true;
    // 12.
    if (in(lw, 102400, 262144) && found(A = r.next(1501)) && A > 4096 &&
        r.count_in(934, 0, 0, 4, 10) && r.count_in(1233, 0, 0, 4, 10) && pct(digits, lw) < 5 &&
        pct(letters, lw) > 70 && before(r.seq(80, 0, {1233, 1233, 1327}), A) &&
        before(r.seq(10, 0, {934, 540}), A) && before(r.seq(10, 0, {934, 324}), A) &&
        len(r.R) > 8192 && raw_control_share(c) && r.report(20529, 27))
        return true;
    // 13.
    if (in(lw, 200, 131072) && r.cnt(236) < 4 && found(A = r.seq(40, 0, {236, 1494})) &&
        A > 200 && r.has(189, A - 50, A) && r.has(1539, A - 50, A) &&
        r.hash(clipped(W, A - 200, A)) == 0x0B16D6ADu && r.report(20530, 27))
        return true;
    // 14.
    if (in(lw, 2048, 65536) && r.cnt(189) < 3 && r.cnt(236) < 3 &&
        found(A = r.seq(15, 0, {189, 236})) && A + 3000 < lw &&
        digit_list(clipped(W, A + 1024, A + 1124)) &&
        found(m = r.d2find(451, 63, clipped(W, A + 2048, A + 3000))) &&
        (m += A + 2048) + 256 < lw && r.hash(clipped(W, m, m + 256)) == 0xC6DD839Au &&
        r.report(20532, 27))
        return true;
    // 15.
    if (lw > 200 && found(A = r.seq(30, 0, {1232, 1535, 512})) && found(e = r.next(185, A)) &&
        in(e - A, 80, 150) && r.cnt(1639, A, e) == 1 && r.cnt(1677, A, e) == 1 &&
        r.cnt(28, A, e) == 1 && r.count_in(512, A, e, 3, 5) && r.report(20536, 27))
        return true;
    // 16.
    if (in(lw, 16384, 32768) && found(A = r.next(168)) && A < 100 &&
        (n = r.cntb(168, 0, 0, 30, 60)) > 0 && r.count_in(1172, 0, 0, n, 2 * n) &&
        r.count_in(29, 0, 0, 2 * n, 4 * n) && r.count_in(512, 0, 0, n / 2, 2 * n) &&
        r.count_in(491, 0, 0, n / 2, n) && r.count_in(393, 0, 0, 1, 2) &&
        r.count_in(1451, 0, 0, 1, 3) && r.count_in(1407, 0, 0, 1, 3) && r.cnt(1501) > lw / 100 &&
        (m = r.cnt(1539)) > 0 && r.cnt(134) == m && found(r.seq(50, 0, {236, 134, 134})) &&
        in(letters, lw / 3, lw / 2) && pct(punct, lw) > 20 && pct(digits, lw) > 15 &&
        r.report(20566, 27))
        return true;
    // 17.
    if (in(lw, 4096, 32768) && r.count_in(988, 0, 0, 1, 5) && r.count_in(1016, 0, 0, 1, 3) &&
        in(m = r.cnt(217), 1, 4) && r.cnt(1092) == m && found(r.seq(50, 0, {1561, 656, 988})) &&
        found(A = r.seq(20, 0, {217, 1092})) && A > lw / 2 && lw - A > 200 &&
        found(r.d2find(12, 9, clipped(W, A, A + 200))) && r.report(20570, 27))
        return true;
    // 18.
    if (in(H['u'], H['%'], 2 * H['%']) && r.has(988) && r.has(1530) &&
        r.count_in(1561, 0, 0, 1, 5) && found(r.seq(50, 0, {1561, 656, 988})) &&
        in(lw, 3000, 10000) && r.count_in(853, 0, 0, 10, 20) && r.count_in(1407, 0, 0, 2, 6) &&
        r.count_in(1031, 0, 0, 1, 5) && found(A = r.seq(100, 0, {1031, 853})) &&
        found(e = r.next(491, A)) && in(e - A, 500, 1000) && r.has(988, A, e) &&
        r.report(20571, 27))
        return true;
    // 19. The position test compares the anchor as the rules before left it (rules 15 to 18 store
    // into it as far as they get): this rule computes none of its own.
    if (in(lw, 20480, 65536) && r.count_in(1501, 0, 0, 5, 20) && r.count_in(1232, 0, 0, 1, 3) &&
        r.count_in(15, 0, 0, 1, 3) && (k = r.cntb(1031, 0, 0, 1, 4)) > 0 && r.cnt(491) >= k &&
        found(e = r.next(1232)) && e > lw - 100 && r.count_from(1501, e - 300) < 5 &&
        in(pct(digits, lw), 10, 20) && H[' '] < 200 && r.count_in(916, 0, 0, 1, 2) &&
        r.count_in(503, 0, 0, 1, 2) && A < lw / 4 && found(r.seq(200, e - 300, {15, 1501, 1232})) &&
        r.report(20573, 27))
        return true;
    // 20.
    if (in(lw, 102400, 524288) && r.has(934) && r.count_in(1305, 0, 0, 1000, 2000) &&
        pct(letters, lw) > 70 && pct(digits, lw) < 20 && H[' '] < 1000 &&
        r.count_in(1501, 0, 0, 100, 200) && r.count_in(1709, 0, 0, 4, 12) &&
        found(A = r.next(1501)) && found(e = r.next(1501, A + 1)) && e - A > lw / 2 &&
        r.cnt(1305, A, e) < 10 && r.count_in(1031, 0, 0, 100, 200) && r.cnt(1031, A, e) == 0 &&
        r.has_from(139, e) && r.has_from(1332, e) && r.has_from(981, e) &&
        r.count_in(1442, e, 0, 1, 5) && found(r.seq(200, e, {236, 512, 761, 741})) &&
        r.report(20575, 27))
        return true;
    // 21.
    if (in(lw, 102400, 262144) && in(lw, r.N / 4, r.N / 2) &&
        r.count_in(1305, 0, 0, 500, 2000) && letters < digits && H[' '] < 1000 &&
        pct(H['x'], lw) > 80 && pct(H[0x5C], lw) > 80 && r.count_in(1501, 0, 0, 50, 100) &&
        r.count_in(1709, 0, 0, 2, 6) && found(A = r.next(1501)) &&
        found(e = r.next(1501, A + 1)) && e - A > lw / 2 && r.cnt(1305, A, e) < 10 &&
        r.cnt(1031) == 0 && r.has_from(139, e) && r.has_from(1332, e) && r.has_from(981, e) &&
        r.count_in(1442, e, 0, 1, 5) && found(r.seq(200, e, {236, 512, 761, 741})) &&
        r.report(20576, 27))
        return true;
    // 22. Two alternatives; each stores the digit share in A.
    if (in(lw, 4096, 65536) && r.has(1445) && r.has(1558) && r.has(1309) && r.has(314) &&
        r.cnt(1232) < 10 && in(digits, letters / 2, 3 * letters) && punct > lw / 10 &&
        found(r.seq(200, 0, {1445, 1558, 1309})) && H[' '] < lw / 100 &&
        ((r.has(189) && (y = r.cntb(189, 0, 0, 1, 5)) > 0 &&
          in(H['('], H[','], (y + 1) * H[',']) && r.count_in(1451, 0, 0, 1, 3) &&
          r.count_in(1608, 0, 0, 1, 3) && in(A = pct(digits, lw), 31, 59) &&
          found(r.seq(200, 0, {851, 35, 1451, 236}))) ||
         (r.count_in(853, 0, 0, 10, 20) && found(r.seq(50, 0, {1584, 397})) &&
          found(A = r.next(1451)) && found(e = r.next(491, A)) && in(e - A, 50, 200) &&
          r.cnt(236, A, e) == 1 && r.cnt(656, A, e) == 1 && in(A = pct(digits, lw), 31, 49))) &&
        r.report(20577, 27))
        return true;
    // 23.
    if (in(lw, 1024, 1048576) && r.count_in(1305, 0, 0, 100, 200) &&
        found(A = r.seq(200, 0, {1305, 840, 606})) && found(b = r.next(1501, A)) &&
        found(d = r.next(314, A)) && b < d && in(d - A, 1500, 3000) && b - A < (d - A) / 2 &&
        r.count_in(1431, A, b, 1, 3) && r.count_in(193, A, b, 1, 5) &&
        r.count_in(414, A, b, 1, 3) && r.count_in(1305, A, d, 100, 200) &&
        r.count_in(324, A, d, 1, 5) && r.count_in(1031, A, d, 2, 5) &&
        r.count_in(689, A, d, 2, 4) && r.cnt(848, A, d) == 1 && r.report(20578, 27))
        return true;
    // 24.
    if (in(lw, 65536, 1048576) && found(A = r.next(154)) && found(e = r.next(1473, A)) &&
        in(e - A, 200, 400) && A + 65536 < lw && r.count_in(1501, A, A + 65536, 2, 5) &&
        r.count_in(168, A, A + 65536, 1, 3) && r.cnt(916, A, e) == 1 &&
        r.cnt(1451, A, e) == 1 && r.cnt(1285, A, e) == 1 && r.F(15013) > 65 &&
        found(r.d2find(352, 63, clipped(W, e, e + 32))) && r.report(20587, 51))
        return true;
    // 25.
    if (in(lw, 4096, 10000) && r.count_in(1592, 0, 0, 1, 3) && found(A = r.next(1592)) &&
        found(q = r.seq(50, A + 1, {1592, 740, 1539})) && q - A < 300 && q < lw / 10 &&
        r.F(15015) <= 2 && r.F(15013) > 90 && q < lw) {
        // The call sits in a block of its own because it yields two values, the end as result and
        // the start through s. The chain above has already limited q to the first tenth of W, so
        // the walk has most of the text ahead of it.
        const i32 end = concat_walk(W, q, &s);
        // The test end > s comes first to drop the zero result. The string must then fill more
        // than 80 percent of W: in 5000 bytes, a walk from 300 to 4600 gives 86 percent and holds,
        // one from 300 to 3300 gives 60 and fails.
        if (end > s && end > lw / 4 && pct(end - s, lw) > 80 && r.report(20596, 46)) return true;
    }
    // 26.
    if (in(lw, 1024, 4096) && r.cnt(1376) == 1 && found(A = r.next(1174)) &&
        found(e = r.next(1702)) && A < e && in(e - A, lw / 4, lw / 2) &&
        (k = r.cntb(980, A, e, 2, 4)) > 0 && r.count_in(1174, A, e, k, k + 2) &&
        r.has(1345, A, e) && r.cnt(236, A, e) == 1 && before(r.seq(30, A, {1376, 1544}), e) &&
        before(r.seq(30, A, {1012, 1544}), e) && before(r.seq(30, A, {164, 716, 1327}), e) &&
        r.report(20599, 27))
        return true;
    // 27.
    if (in(lw, 10240, 32768) && r.has(189) && r.count_in(1539, 0, 0, 1, 2) &&
        r.count_in(1561, 0, 0, 1, 2) && (k = r.cntb(1031, 0, 0, 100, 200)) > 0 &&
        r.count_in(491, 0, 0, k, k + 30) && (n = r.cntb(1501, 0, 0, lw / 100, lw / 40)) > 0 &&
        in(H['='], n, 2 * n) && in(H[' '], 2 * n, 4 * n) && r.F(15015) > 15 &&
        r.F(15015) < 30 && r.F(15013) < 60 && r.F(15013) > 35 && found(A = r.next(1285)) &&
        A > 50 && r.has(1031, A - 50, A) && r.has(491, A - 50, A) && r.has(1031, A, A + 20) &&
        r.report(20600, 27))
        return true;
    // 28.
    if (in(lw, 32768, 65536) && r.has(1344) && r.count_in(1172, 0, 0, 1, 3) &&
        found(A = r.seq(300, 0, {1172, 291, 1344})) && found(b = r.next(291, A)) &&
        in(b - A, 2048, 4096) && H['('] + H[')'] > lw / 30 && in(H[0x27], H[':'], 2 * H[':']) &&
        digits < punct && r.F(15015) > 30 && r.F(15015) < 40 && found(d = r.next(1172, b)) &&
        in(d - b, 100, 1024)) {
        // The comparison below asks for a count equal to the number of ids passed. A change to
        // this list therefore has to change both fives in the call.
        static const i32 kIds[] = {540, 140, 123, 567, 57};
        // The span runs from the word 291 found after A to the next word 1172, and the gate has
        // limited its length to about 100 to 1024 bytes. The pointer is tested before the
        // dictionary call, so an empty clip simply fails the rule and rule 29 follows.
        ByteSpan x = clipped(W, b, d);
        if (x.data && dict2_count_present(x.data, len(x), kIds, 5, 1, r.services) == 5 &&
            r.report(20602, 49))
            return true;
    }
    // 29.
    if (in(lw, 8192, 32768) && r.has(393) && r.count_in(1305, 0, 0, 200, 500) &&
        r.count_in(512, 0, 0, 1, 3) && r.count_in(1442, 0, 0, 1, 3) &&
        r.count_in(293, 0, 0, 1, 3) && r.count_in(236, 0, 0, 1, 4) &&
        r.count_in(1501, 0, 0, 30, 50) && (k = r.cntb(1031, 0, 0, 15, 30)) > 0 &&
        r.count_in(491, 0, 0, k - 5, k + 5) && r.topbyte() == 'x' && (m = r.topcount()) > 2 * H['0'] &&
        m < 4 * H['0'] && r.F(15013) < 40 && found(A = r.next(1501)) &&
        found(e = r.next(1501, A + 1)) && in(e - A, lw / 10, lw / 5) && r.cnt(1305, A, e) < 3 &&
        r.report(20605, 27))
        return true;
    // 30.
    if (in(lw, 102400, 1048576) && found(A = r.next(1501)) && A < 50 &&
        found(e = r.next(189, A)) && in(e - A, 102400, 262144) && r.cnt(1561, A, e) == 1 &&
        r.cnt(818, A, e) == 1 && r.cnt(656, A, e) == 1 && r.count_in(1501, A, e, 2, 8) &&
        digits < punct && H[','] > lw / 20 &&
        ((in(H[0x22], H['('], 3 * H['(']) && digits < punct / 8) ||
         (digits < punct / 2 && H['('] < H[','] && in(pct(H['('], H[',']), 40, 60))) &&
        r.report(20608, 27))
        return true;
    // 31.
    if (in(lw, 10240, 102400) && found(A = r.next(1031)) && found(e = r.next(189, A)) &&
        A < 100 && (d = e - A) > 10240 && r.has(1501, 0, 100) && r.has(1387, 0, 100) &&
        found(m = r.next(916, A)) && (m - e < 20 && e - m < 20) &&
        r.count_in(1501, A, e, 1, 20) && script_shares(c, e, d, r.cnt(1031, A, e)) &&
        r.report(20609, 27))
        return true;
    // 32.
    if (in(lw, 16384, 102400) && found(A = r.next(1501)) && found(e = r.next(393, A)) &&
        in(e - A, 16384, 32768) && r.count_in(1382, A, e, 1, 3) && r.count_in(134, A, e, 2, 5) &&
        r.count_in(206, A, e, 2, 5) && r.count_in(1501, A, e, 80, 150) &&
        r.count_in(1702, A, e, 15, 35) && r.cnt(151, A, e) == 1 && r.cnt(1012, A, e) == 1 &&
        r.cnt(931, A, e) == 1 && r.cnt(1382, A, e) == 1 && r.cnt(1273, A, e) == 1 &&
        r.cnt(236, A, e) == 1 && (k = r.cntb(980, A, e, 10, 20)) > 0 &&
        r.count_in(1174, A, e, k, 20) && (m = r.cnt(491, A, e)) > 10 &&
        r.count_in(1031, A, e, m, 2 * m) && before(r.seq(300, A, {151, 1467, 1088}), e) &&
        before(r.seq(50, A, {1561, 656}), e) && found(b = r.next(314, A)) &&
        found(d = r.next(507, b)) && in(d - b, 400, 800) && b > e / 4 &&
        r.cnt(1174, b - 100, b) == 1 && r.cnt(980, b - 100, b) == 1 && r.cnt(164, b, d) == 1 &&
        r.cnt(1695, b, d) >= 2 && r.has(1685, b, d) && r.report(20610, 27))
        return true;
    // 33.
    if (in(lw, 1024, 4096) && r.cnt(848) == 1 && r.cnt(1031) == 3 &&
        r.count_in(415, 0, 0, 10, 20) && r.count_in(512, 0, 0, 3, 6) &&
        found(b = r.seq(30, 0, {848, 1399})) && b > lw - 100 && r.count_from(415, b) == 1 &&
        found(d = r.seq(60, b - 200, {415, 1232, 1535})) &&
        found(A = r.seq(60, 0, {1222, 415})) &&
        found(A = r.seq(300, A, {1222, 415, 406, 1539, 210, 1561})) &&
        found(A = r.seq(100, A, {1222, 1539, 512})) && A < d && r.report(20613, 49))
        return true;
    // 34.
    if (in(lw, 16384, 524288) && r.has(934) && r.has(471) && r.has(34) &&
        H[0x0D] + H[0x0A] < 1024 && found(A = r.next(34)) && A + 1024 < lw &&
        r.count_in(34, A, A + 1024, 20, 40) && found(r.seq(15, 0, {471, 594}))) {
        // Both features are read once here because the alternatives below share them: pp appears
        // in the first three, dp in the last three.
        const i32 pp = r.F(15015);
        const i32 dp = r.F(15014);
        // Three alternatives need fewer digits than punctuation and the fourth the opposite, up to
        // twice as many. With lw at 30000 the first wants 1000 to 2000 '|' bytes, and the fourth
        // 7500 to 15000 commas with the comma as the most frequent byte. In the third, b is
        // searched from e but its distance is measured from A. e and b are set in that alternative
        // alone, so no later term may rely on them.
        if (((digits < punct && in(pp, 40, 50) && in(H['|'], lw / 30, lw / 15)) ||
             (digits < punct && in(pp, 20, 30) && dp < 10 && in(H['>'], 2 * H['<'], 4 * H['<'])) ||
             (digits < punct && in(pp, 20, 30) && dp < 5 && H['>'] < 30 && H['<'] < 30 &&
              found(e = r.next(1584, A)) && found(b = r.next(848, e)) &&
              in(b - A, 7000, 10000)) ||
             (digits >= punct && digits <= 2 * punct && in(dp, 40, 65) &&
              in(H[','], lw / 4, lw / 2) && r.topbyte() == ',')) &&
            r.report(20619, 51))
            return true;
    }
    // 35.
    if (in(lw, 102400, 1048576) && r.has(1233) && r.has(934) && r.has(198) &&
        in(H['>'], 2 * H['<'], 4 * H['<']) && in(H[0x27], lw / 30, lw / 10) &&
        H[0x0D] + H[0x0A] < lw / 100 && r.F(15015) > 30 && r.F(15015) < 40 &&
        r.cnt(1305) > lw / 100 &&
        (r.count_in(1305, 0, 0, 15000, 25000) || r.count_in(1305, 0, 0, 6000, 10000)) &&
        r.report(20620, 51))
        return true;
    // 36.
    if (in(lw, 10000, 20000) && r.cnt(236) == 1 && (k = r.cntb(1031, 0, 0, 2, 4)) > 0 &&
        r.cnt(491) == k && found(A = r.next(1501)) && A < 50 &&
        found(b = r.seq(50, 0, {1031, 491, 29})) && pct(b - A, lw) > 80 &&
        r.count_from(236, b) == 1 && r.count_from(1172, b) == 1 &&
        r.count_in(1501, b, 0, 4, 6) && found(r.seq(100, b, {236, 1172, 1407, 491, 1561})) &&
        r.F(15014) > 60 && r.F(15014) < 80 && r.report(20622, 27))
        return true;
    // 37.
    if (in(lw, 16384, 32768) && r.has(1174) && r.count_in(393, 0, 0, 2, 6) &&
        (k = r.cntb(1031, 0, 0, 30, 50)) > 0 && r.count_in(491, 0, 0, k - 5, k + 5) &&
        r.count_in(1501, 0, 0, k - 10, k) && r.cnt(1561) == 1 && found(A = r.next(1561)) &&
        A > lw / 2 && in(H['+'], lw / 100, lw / 40) && in(H['+'], H[0x27] / 2, H[0x27]) &&
        in(H[':'], H[','] / 2, H[',']) && in(H[','], H['['], 2 * H['[']) &&
        in(H[';'], H['='], 3 * H['=']) && digits < punct && r.F(15013) > 70 &&
        r.report(20626, 27))
        return true;
    // 38.
    if (in(lw, 2000, 16384) && found(A = r.next(1501)) && found(e = r.next(189, A)) &&
        A < 50 && H[0x5C] > (d = e - A) / 10 && H['x'] > d / 10 &&
        r.count_in(1501, A, e, 1, 5) && in(d, 2000, 5000) && r.cnt(236, A, e) == 1 &&
        r.cnt(298, A, e) == 1 && r.count_in(134, A, e, 1, 3) && punct > letters / 3 &&
        r.F(15013) > 40 && r.F(15013) < 60 && r.report(20627, 27))
        return true;
    // 39.
    if (in(lw, 8192, 16384) && found(A = r.next(1031)) && found(e = r.next(491, A)) &&
        A < 50 && in(e - A, 2000, 4000) && e + 100 < lw && r.has(1685, e, e + 100) &&
        r.count_in(1501, A, e, 2, 6) && r.count_in(1285, A, e, 2, 4) && r.cnt(236, A, e) == 1 &&
        r.cnt(1561, A, e) == 1 && r.has_from(1702, lw - 100) && r.F(15013) > 70 &&
        r.F(15013) < 80 && r.report(20628, 27))
        return true;
    // 40. Graded by length; 8192..16384 bytes never hold.
    if (lw > 2000 && in(m = r.cnt(121), 1, 9) && r.cnt(853) == m &&
        (k = r.cntb(1702, 0, 0, 2, 6)) > 0 && in(H['{'], 2 * k, 3 * k) &&
        found(b = r.delim(1685, 0, 3)) && in(b, lw / 4, lw / 2) &&
        in_range64(lw, i64{k} * b, i64{k + 2} * b) && found(A = r.next(189)) &&
        found(d = r.seq(150, A, {853, 656, 1285, 189, 853})) && d - A < 200 &&
        in(d, 1000, 2000) && r.no(1501, 0, A) && r.has_from(1702, lw - 100) &&
        in(H[';'], k, 4 * k) &&
        ((lw > 16384 && in(r.F(15013), 65, 85) && H[' '] <= lw / 500) ||
         (lw < 8192 && in(r.F(15013), 45, 55) && H[' '] <= lw / 300)) &&
        r.report(20629, 27))
        return true;
    // 41. A holds the length as a percentage of the object size.
    if (lw > 2000 && in(A = pct(lw, r.N), 21, 98) && (k = r.cntb(939, 0, 0, 1, 5)) > 0 &&
        r.count_in(1334, 0, 0, k, k + 2) && head_copy(r, r.cnt(939)) && r.report(20630, 2))
        return true;
    // None of the rules ended the run, so rules_js_set5 goes on to block 2 with the same context.
    // A, B and out_of_memory carry over as they stand here.
    return false;
}
