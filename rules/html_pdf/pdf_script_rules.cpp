// The PDF script rule set (rules_pdfscript_set1) for the script and action parts taken out of PDF
// documents: word chains and counts gated on the texts' lengths, the container value, the byte
// histogram and the character-class features, and a few byte scans of the working text. Classes
// 32 to 35 are definite and end the set; class 5 (rules 17, 21 and 24) lets it go on. Every window
// is one unsigned comparison (in_u); the other comparisons are signed.
#include "module/char_class.h"
#include "module/stages.h"
#include "rules/toolkit/rule_context.h"
#include "text/dictionaries.h"
#include "text/statistics.h"

namespace {

// Among the bytes from..min(L, from + 8) - 1 the first that is neither ':' nor a space is '2'.
bool colon_run_then_2(const ByteSpan& w, i32 from) {
    // At most eight bytes are looked at, fewer near the end: with a length of 795 and from = 790
    // the loop covers 790 to 794. A start at or past the end gives an empty loop and the answer
    // false.
    const i32 to = min_of(len(w), from + 8);
    for (i32 i = from; i < to; ++i) {
        const i32 b = byte_at(w, i);
        // Separators are skipped in any mix and number within the window. The first other byte
        // decides alone, so ": 2" holds and ":12" does not, although a '2' follows.
        if (b == ':' || b == ' ') continue;
        return b == '2';
    }
    // The window was empty or held nothing but separators. Eight separators with a '2' behind them
    // also end here.
    return false;
}

// Rule 70, step 4: the 2 to 14 digits right before u follow a double quote. The walk stops at
// byte 1, so byte 0 is the byte before the digits when they reach it; 15 digits end the walk.
bool quoted_number_before(const ByteSpan& w, i32 u) {
    // With u = 0 this starts at -1, the loop does not run, and the count of 0 fails the window
    // below before byte k is read.
    i32 k = u - 1;
    i32 digits_seen = 0;
    while (k > 0 && byte_is(w, k, CHAR_DIGIT)) {
        // The count is raised before the test, so fourteen digits pass and the fifteenth gives up
        // at once. This also bounds the walk on a long run of digits.
        if (++digits_seen >= 15) return false;
        --k;
    }
    // k now stands on the byte before the digits. For the text "1234 with its opening quote at
    // byte 0 and u = 5, the walk goes from 4 down to 0, counts four digits and finds the quote. A
    // single digit fails the lower bound.
    return in_u(digits_seen, 2, 14) && byte_at(w, k) == '"';
}

// Rule 79, step 2: the bytes from..to (inclusive) into out with the backslashes undone: a
// backslash before 'n' or before a byte below 0x20 goes with that byte, before any other byte
// it gives way to it. Answers the length written (at most to - from + 1, within capacity).
i32 unescape_into(const ByteSpan& w, i32 from, i32 to, u8* out, i32 capacity) {
    // n is both the next place to write and the result. Each round reads one or two bytes and
    // writes at most one, so the output can't grow longer than the range read.
    i32 n = 0;
    // The header has no step because a plain byte moves i by one and a backslash pair by two. A
    // range with from above to writes nothing and answers 0.
    for (i32 i = from; i <= to && n < capacity;) {
        const i32 b = byte_at(w, i);
        // A negative answer is not a byte value, so the copy stops here and keeps what it has
        // written so far.
        if (b < 0) break;
        // The pair is checked against the end of the text, not against to, so a backslash at to
        // still takes in the byte after it. A backslash that is the very last byte of the text has
        // no partner and is copied as it is.
        if (b == '\\' && i + 1 < len(w)) {
            const i32 c = byte_at(w, i + 1);
            // Backslash and 'n' vanish together, so a\nb becomes ab, while two backslashes leave
            // one and \x41 leaves x41. No escape is turned into the character it stands for.
            if (c != 'n' && c >= 0x20) out[n++] = static_cast<u8>(c);
            i += 2;
            continue;
        }
        out[n++] = static_cast<u8>(b);
        ++i;
    }
    return n;
}

}  // namespace

// Works through rules 1 to 83 in order over measures taken once at the top. A rule reports only
// after all its own tests have held, and a true answer from r.report returns r.status at once, so
// the place of a rule decides which number wins when several fit. The rules share scratch
// variables but pass no results to each other, apart from the out_of_memory flag, which rule 79
// can set and the last line reads.
Status rules_pdfscript_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    // The three features come first; a missing state or feature set reads them as 0.
    const i32 F15011 = r.F(15011);
    // Rules 74 to 77 weigh this feature against F15011, with a factor of ten in rule 75 and of two
    // in rule 77. Features 15013 to 15015 are needed by rules 74 and 83 alone and are read there.
    const i32 F15010 = r.F(15010);
    const i32 F15012 = r.F(15012);
    // The texts are measured and searched only after this check has passed; a nonzero status is
    // returned unchanged.
    if (Status s = r.require(RULE_NEEDS_COMMON)) return s;
    const i32 O = r.N;
    // S and L measure two different texts. The byte scans work on r.W, so positions are held
    // against L, while rules 75 and 76 take several shares of S. Mixing the two up would shift
    // those percentages.
    const i32 S = len(r.T);
    const i32 L = len(r.W);
    // Used by rule 51, which pairs 101000 to 150000 here with an L of only 100 to 150, so this
    // length must be hundreds of times that of the working text.
    const i32 W0 = r.lenI;
    // Rules 32, 70 and 83 compare this value with fixed limits. Rules 71 and 73 take L as a
    // percentage of it: an L of 300 against 4000 is 7.5, which is under the 10 of rule 71.
    const i32 C = r.K;
    // Passed to the stats helpers; the counts of single bytes are read through r.H.
    const ByteHistogram* H = r.histogram;
    // A work buffer the host could not give: the rule that needed it is skipped and the set ends
    // with STATUS_NO_MEMORY, so a scan that could not run every rule never reads as clean.
    bool out_of_memory = false;
    // These start without a value and are reused from rule to rule with a new meaning each time.
    // Every use lies to the right of the assignment in the same && chain, or in the body behind
    // it. Reordering the terms of a rule can make it read a position left by an earlier rule, or
    // no value at all.
    i32 a, b, d, e, f, g, h, i, l, m, o, t, u, v, w;

    // 1.
    if (in_u(L, 250, 500) && found(r.seq(270, 0, {1501, 467, 1510, 1299, 1381, 658})) &&
        r.report(40016, 35))
        return r.status;
    // 2.
    if (in_u(L, 13000, 15000) && found(r.seq(40, 0, {168, 1501})) && r.count(853) > 100 &&
        r.count(1664) > 4 && r.has_from(189, L - 20) && r.report(40025, 35))
        return r.status;
    // 3.
    if (in_u(L, 5000, 7000) && found(r.seq(220, 0, {168, 853, 1716, 1716, 1407, 1407, 853, 853})) &&
        found(r.seq(550, L - 550,
                    {1716, 1716, 1716, 1716, 1716, 1716, 1716, 1716, 853, 976, 976, 976})) &&
        r.report(40050, 35))
        return r.status;
    // 4.
    if (in_u(L, 2990, 6000) && found(r.seq(100, 0, {1501, 853, 1501})) &&
        found(r.seq(2000, L - 2000, {1501, 1561, 1625, 976, 976, 1561, 1625, 976, 1501, 1387, 298})) &&
        r.report(40078, 35))
        return r.status;
    // 5.
    if (in_u(L, 3000, 10000) && found(h = r.seq(1350, 0, {168, 502, 701, 914, 701, 701, 1082})) &&
        found(l = r.seq(800, h + 1, {1501, 1664, 298, 1387, 206, 1561, 1625, 206, 206, 1561, 1625})) &&
        found(r.seq(800, l + 1, {44, 44, 168, 976, 168, 976, 168, 1387})) && r.report(40079, 35))
        return r.status;
    // 6.
    if (in_u(L, 10000, 20000) && F15011 > 5000 && found(h = r.seq(150, 0, {168, 1501, 1082})) &&
        found(r.seq(520, h + 1,
                    {168, 1501, 298, 1625, 1625, 1172, 976, 298, 1172, 976, 976, 1172, 976, 976, 1625,
                     1082})) &&
        r.report(40087, 35))
        return r.status;
    // 7.
    if (in_u(L, 7000, 10000) &&
        found(r.seq(800, 0, {168, 1501, 1407, 491, 168, 1501, 1539, 1539, 298, 1625, 491, 491, 1501,
                             1539})) &&
        found(r.seq(200, 0, {298, 1625, 189})) && r.report(40139, 35))
        return r.status;
    // 8.
    if (in_u(L, 6000, 10000) &&
        found(r.seq(400, 0, {168, 168, 853, 1501, 1625, 1539, 298, 717, 1539, 1562, 491, 1501})) &&
        found(r.seq(500, L - 500,
                    {1501, 1082, 587, 1664, 1387, 1433, 1433, 1433, 1501, 1608, 1608, 1608, 1608, 701})) &&
        r.report(40152, 35))
        return r.status;
    // 9.
    if (in_u(L, 5000, 10000) &&
        found(r.seq(320, L - 320,
                    {189, 189, 189, 298, 1501, 1625, 134, 189, 1539, 236, 189, 1685, 189, 1702})) &&
        r.report(40154, 35))
        return r.status;
    // 10.
    if (in_u(L, 25000, 30000) && F15011 > 15000 && found(r.seq(350, 0, {168, 298, 1625, 1539, 491})) &&
        r.count(818) > 20 && r.count(298) > 20 && r.count(1625) > 20 && r.report(40216, 35))
        return r.status;
    // 11.
    if (in_u(L, 3000, 5000) && F15011 > 800 &&
        found(l = r.seq(120, 0, {189, 1501, 189, 1501, 853, 1501, 1539, 1501, 1387})) &&
        found(r.seq(255, l + 1, {1501, 1664, 1501})) && r.report(40220, 35))
        return r.status;
    // 12.
    if (in_u(L, 50000, 70000) && F15011 > 50000 &&
        found(r.seq(260, L - 260, {1501, 124, 701, 1501, 853, 1539, 236})) && r.report(40221, 35))
        return r.status;
    // 13.
    if (in_u(L, 48000, 55000) && F15011 > 5000 && found(r.seq(120, 0, {1501, 168, 1608})) &&
        r.has_from(189, L - 20) && r.report(40226, 35))
        return r.status;
    // 14.
    if (in_u(L, 25000, 35000) && F15011 > 20000 && found(r.seq(18, 0, {1387})) &&
        found(r.seq(285, L - 285, {1501, 124, 29, 298, 656, 1608, 189})) && r.report(40254, 35))
        return r.status;
    // 15.
    if (in_u(L, 7000, 10000) && F15011 > 5000 &&
        found(r.seq(160, 0, {168, 1501, 298, 656, 1608, 1172, 1407, 189})) && r.report(40293, 35))
        return r.status;
    // 16.
    if (in_u(L, 70000, 85000) && F15011 > 60000 && found(r.seq(20, 0, {1387})) &&
        found(r.seq(280, L - 280, {124, 29, 298, 1608, 189})) && r.report(40307, 35))
        return r.status;
    // 17.
    if (r.inorder({168, 168, 168, 168, 168}) && r.within(800, 0, {168, 1501, 298, 298, 298, 717}) &&
        r.within(800, 0, {168, 1501, 1193, 1433, 1193, 1433, 1193, 1433, 1193, 1433, 254}) &&
        r.report(10044, 5))
        return r.status;
    // 18.
    if (r.within(350, 0, {168, 189, 168, 1719, 468, 254, 1501, 1387}) &&
        r.within(100, 0, {1501, 1501, 189}) && r.has(1442) && r.report(10046, 33))
        return r.status;
    // 19.
    if (found(t = r.seq(200, 0, {1387, 189, 168, 503, 491, 503, 189})) && r.has_from(142, t + 1) &&
        r.report(10048, 33))
        return r.status;
    // 20. Six occurrences of 1501, then four chains, each after the previous one.
    {
        // Starting at -1 makes the first search begin at byte 0.
        i32 p = -1;
        bool six = true;
        // Each search begins one byte after the last hit: with hits at 4 and 30 the searches start
        // at 0, 5 and 31. The first miss clears the flag and ends the loop, so p is the sixth hit
        // whenever the chains below are tried.
        for (i32 k = 0; k < 6 && six; ++k) six = found(p = r.next(1501, p + 1));
        if (six && found(d = r.seq(100, p + 1, {168, 491})) &&
            found(e = r.seq(1000, d + 1, {168, 1625, 468, 1488})) && found(f = r.seq(50, e + 1, {298})) &&
            found(r.seq(50, f + 1, {298, 189})) && r.report(10066, 33))
            return r.status;
    }
    // 21.
    if (L > 10000 && found(o = r.seq(100, 0, {168, 1501, 853})) && r.has_from(189, o + 1) &&
        r.count(853) > 50 && r.count(1501) > 50 && r.report(10070, 5))
        return r.status;
    // 22. Five chains of 298 1625 710, each from the previous result + 1.
    if (in_u(L, 20001, 34999)) {
        // As in rule 20, -1 puts the first start at byte 0.
        i32 p = -1;
        bool five = true;
        // The fifth result stays in p and is where the two closing chains go on from. A miss in
        // any round leaves the flag false and both chains untried.
        for (i32 k = 0; k < 5 && five; ++k) five = found(p = r.seq(200, p + 1, {298, 1625, 710}));
        if (five && found(d = r.seq(100, p + 1, {168, 503, 701})) &&
            found(r.seq(400, d + 1, {168, 298, 1625, 701, 491})) && r.report(10071, 33))
            return r.status;
    }
    // 23.
    if (L > 800 && r.count(853) > 1 && r.count(1625) > 1 && r.count(976) > 1 && r.has(1478) &&
        (r.has(725) || r.has(672)) && r.report(10073, 33))
        return r.status;
    // 24. The 52nd match of 1388 from byte 1, each search one byte after the previous match (so
    // overlapping matches count and a match at byte 0 never does).
    if (L > 1000 && r.count(1387) > 5 && r.count(168) > 5 && r.has(189) && r.has(1442) &&
        r.has(1719)) {
        // An offset into the working text, while the hits found below are offsets into the slice
        // that begins here.
        i32 from = 1;
        i32 matches = 0;
        ByteSpan rest;
        // The slice is made anew for each round. Its failure ends the loop as well, which covers a
        // start that no longer fits the text.
        while (matches < 52 && slice_from(r.W, from, &rest)) {
            const i32 at = r.find_word(rest, 1388);
            if (!found(at)) break;
            ++matches;
            // The hit is relative to the slice, so it is added and not assigned. From 1, a hit at
            // 6 in the slice is byte 7 of the text, and the next start is 1 + 6 + 1 = 8.
            from += at + 1;
        }
        // The loop stops counting at 52, so equality means at least that many matches and a text
        // with more of them also fits.
        if (matches == 52 && r.report(10074, 5)) return r.status;
    }
    // 25.
    if (found(r.seq(200, 0, {1561, 791, 717, 717, 1525, 1625})) && found(r.seq(120, 0, {168, 717, 491})) &&
        r.report(10172, 33))
        return r.status;
    // 26.
    if (found(r.seq(220, 0, {298, 1608, 976, 1625, 1625, 717, 189})) && r.report(10176, 33))
        return r.status;
    // 27.
    if (in_u(L, 601, 799) && found(r.seq(220, 0, {503, 1260, 1219})) && r.report(10177, 33))
        return r.status;
    // 28.
    if (found(r.seq(400, 0, {796, 194, 1623, 618, 1381, 484, 1608, 1307})) && r.report(10181, 33))
        return r.status;
    // 29.
    if (stats_most_frequent_count(H) > L / 2 && found(t = r.seq(850, 0, {168, 298, 1625, 1433, 576, 491})) &&
        found(r.seq(700, t + 1, {121, 121, 121})) && r.report(10185, 33))
        return r.status;
    // 30.
    if (in_u(L, 100, 160) && found(r.seq(130, 0, {1082, 701, 853, 104, 1664, 189})) &&
        r.report(10209, 33))
        return r.status;
    // 31.
    if (in_u(L, 5000, 12000) && found(t = r.seq(50, 0, {168, 189})) &&
        found(u = r.seq(160, t + 1, {168, 168, 491, 1172, 1562, 587})) &&
        found(r.seq(120, u + 1, {168, 491, 168, 491, 1561, 503, 689})) && r.has_from(484, L - 50) &&
        r.report(10263, 33))
        return r.status;
    // 32.
    if ((r.has(846) || r.has(1616)) && !r.has(1501, 0, 50) && C < 0x40000 && r.report(212, 32))
        return r.status;
    // 33.
    if (r.has(189, 0, 2000) && r.has(1562, 0, 2000) && r.has(1285, 0, 2000) && r.has(503, 0, 2000) &&
        r.has(1625, 0, 2000) && r.has(1387, 0, 2000) && r.no(1490) && r.no(1229) && r.no(56) &&
        r.no(83) && r.no(930) && r.report(214, 32))
        return r.status;
    // 34.
    if (r.has(1699) && r.countb(121, 0, 0, 3, 6) > 0 && found(r.seq(500, 0, {121, 1699})) &&
        r.no(1229) && r.no(1322) && r.no(84) && r.no(496) && r.no(545) && r.no(559) && r.no(889) &&
        r.no(486) && r.no(1560) && r.report(215, 32))
        return r.status;
    // 35.
    if (in_u(L, 5001, 6499) && r.has(761) && r.has(1433) && r.has(1562) && r.has(1193) && r.no(472) &&
        r.report(218, 32))
        return r.status;
    // 36.
    if (L < 8000 && r.has(957, 0, 100) && found(r.seq(9500, 0, {168, 1562, 189})) && r.count(957) == 1 &&
        r.no(83) && r.report(219, 32))
        return r.status;
    // 37.
    if (L < 8000 && r.has(503) && r.has(98) && r.has(1562) && r.has(717) && r.has(484) && r.has(1625) &&
        r.has(189) && r.report(220, 32))
        return r.status;
    // 38.
    if ((r.has(1485) || r.has(1609)) && r.report(222, 32)) return r.status;
    // 39.
    if (in_u(L, 3501, 4499) && found(r.seq(350, 0, {298, 298, 345, 717, 189, 1562, 189})) &&
        r.report(223, 32))
        return r.status;
    // 40.
    if (r.has(643) && r.has(189) && r.report(224, 32)) return r.status;
    // 41.
    if (r.has(1625) && r.has(233) && r.has(853) && r.has(647) && r.report(26, 32)) return r.status;
    // 42.
    if (L < 8000 && r.has(1625) && r.has(853) && (r.has(1247) || r.has(757)) && r.report(28, 32))
        return r.status;
    // 43.
    if (r.has(1625) && r.has(503) && r.has(189) && r.has(1562) && r.has(717) && r.has(484)) {
        // The ten digits are tested one by one, not as a sum, so a single rare digit is enough to
        // fail the rule.
        bool every_digit = true;
        // The comparison is strict. With three 'e' each digit must occur more than 60 times; with
        // no 'e' at all each digit must still occur at least once.
        for (u8 c = '0'; c <= '9' && every_digit; ++c) every_digit = r.H[c] > 20 * r.H['e'];
        if (every_digit && r.report(37, 32)) return r.status;
    }
    // 44.
    if (r.has(1625) && r.has(853) && r.has(647) && r.report(38, 32)) return r.status;
    // 45.
    if (L > 8192 && r.has(189) && r.has(1625) && r.has(1433) && r.has(717) && r.has(254) && r.has(957) &&
        in_u(r.count(1193), 4, 6) && r.count(1562) > 3 && r.report(39, 32))
        return r.status;
    // 46.
    if (L > 3000 && r.count(189) == 2 && stats_code_punct_exceeds_6e(H) && r.report(41, 32))
        return r.status;
    // 47.
    if (L < 32768 && r.has(1193) && r.has(1625) && r.has(1433) && r.has(1562) && r.count(189) == 1 &&
        stats_e_reaches_10_spaces(H) && in_u(r.count(1193), 4, 19) && r.report(43, 32))
        return r.status;
    // 48.
    if (O < 4 * r.H[' '] && stats_digits_exceed_10e(H) && r.has(503) && r.has(717) && r.has(853) &&
        r.has(189) && r.has(1625) && r.no(56) && r.no(1019) && r.report(49, 32))
        return r.status;
    // 49.
    if (stats_e_reaches_10_spaces(H) && r.has(1087) && r.has(995) && r.has(853) && r.count(995) < 5 &&
        r.report(50, 32))
        return r.status;
    // 50.
    if ((r.has(1452) || r.has(820)) && stats_digits_exceed_10e(H) && stats_digit_reaches_10e(H) &&
        L > 500 && r.report(74, 32))
        return r.status;
    // 51.
    if (in_u(W0, 101000, 150000) && in_u(L, 100, 150) && r.inorder({168, 636, 233, 1193, 1625, 1193}) &&
        r.report(30018, 34))
        return r.status;
    // 52.
    if (in_u(L, 15000, 30000) && found(t = r.seq(70, 15000, {636, 298, 1625})) &&
        found(r.seq(6, t + 1, {1539, 1562})) && r.report(30020, 34))
        return r.status;
    // 53.
    if (in_u(L, 230, 320) && found(r.seq(140, 0, {785, 298, 1625, 1433})) && r.report(30022, 34))
        return r.status;
    // 54. The inner next(1625, u) is not tested: when it finds nothing, next(1561, -1) searches
    // from the start.
    if (in_u(L, 4000, 8000) && r.countb(853, 0, 0, 2, 5) > 0 && r.countb(1625, 0, 0, 3, 6) > 0 &&
        found(t = r.next(853, 0)) && r.H['='] < 30 && L / 8 < r.H['u'] + r.H['%'] &&
        found(u = r.next(853, t + 8)) && u - t > L / 3 && found(m = r.next(1561, r.next(1625, u))) &&
        found(v = r.next(206, m + 8)) && v - m > 200 && found(w = r.next(206, v + 8)) &&
        w - m < 1000 && found(r.seq(700, w + 1, {298, 224})) && r.report(30041, 34))
        return r.status;
    // 55.
    if (in_u(L, 4000, 6000) && found(t = r.seq(500, 0, {853, 853, 1625})) &&
        found(u = r.seq(600, t + 1, {1561, 206, 206})) && found(r.seq(550, u + 1, {468, 298, 853})) &&
        r.report(30042, 34))
        return r.status;
    // 56.
    if (in_u(L, 20000, 40000) && found(t = r.seq(80, 0, {168, 1539, 236})) &&
        found(r.seq(80, t + 1, {121})) && r.report(30044, 34))
        return r.status;
    // 57.
    if (in_u(L, 2000, 3000) && found(r.seq(500, 0, {168, 853, 853, 853, 853, 1625})) &&
        r.report(30050, 34))
        return r.status;
    // 58.
    if (in_u(L, 300, 900) && found(r.seq(400, 0, {233, 1625, 1539, 484, 1172, 1172})) &&
        r.report(30061, 34))
        return r.status;
    // 59.
    if (in_u(L, 300, 900) && found(r.seq(400, 0, {749, 1625})) && r.report(30064, 34)) return r.status;
    // 60.
    if (in_u(L, 2000, 10000) && found(r.seq(600, 0, {168, 1082, 853, 1530})) && r.report(30085, 34))
        return r.status;
    // 61.
    if (in_u(L, 300, 1000) && found(r.seq(800, 0, {1219, 1664, 1664, 298, 1664, 1219, 1664})) &&
        r.report(30089, 34))
        return r.status;
    // 62.
    if (in_u(L, 300, 1000) && found(r.seq(800, 0, {701, 1664, 1664, 168, 1539, 1539, 484, 1307})) &&
        r.report(30090, 34))
        return r.status;
    // 63.
    if (in_u(L, 10001, 19999) && r.has_from(1561, L / 2) && r.has_from(189, L - 100) && r.H[39] < 30 &&
        found(r.seq(3600, L - 3600, {168, 1562, 1561, 1562, 168, 1562, 717})) && r.report(30092, 34))
        return r.status;
    // 64.
    if (in_u(L, 4000, 6000) &&
        found(r.seq(2000, 0, {298, 853, 853, 1625, 1561, 1625, 206, 206, 1561, 468, 298})) &&
        r.report(30122, 34))
        return r.status;
    // 65.
    if (in_u(L, 3000, 40000) && found(r.seq(300, L - 500, {168, 298, 1625, 206, 1625, 717})) &&
        r.report(30125, 34))
        return r.status;
    // 66.
    if (in_u(L, 10000, 16000) && found(t = r.seq(300, 0, {1082, 1144, 168})) &&
        found(r.seq(400, t + 1, {168, 1625, 1625, 1172, 206, 1172, 206})) && r.report(30159, 34))
        return r.status;
    // 67.
    if (in_u(L, 500, 700) && found(r.seq(180, 0, {1031, 1195, 1270, 1172, 491})) && r.report(30240, 34))
        return r.status;
    // 68.
    if (in_u(L, 13000, 17000) && found(r.seq(80, 0, {1685, 989, 1702, 701, 468})) && F15011 > 7199 &&
        r.report(30259, 34))
        return r.status;
    // 69.
    if (in_u(L, 7000, 10000) && found(r.seq(300, 0, {1261, 1608, 1401, 656})) &&
        found(r.seq(100, 0, {298, 656, 1407})) && r.report(30273, 34))
        return r.status;
    // 70. A number in double quotes right before the anchor chain, and a '2' after the word 218.
    if (in_u(L, 101, 799) && in_u(C, 40001, 79999)) {
        // Word 1031 has priority, and 827 is looked for only when 1031 is nowhere in the text. A
        // first 1031 at byte 50 or later therefore fails the rule even if 827 stands near the
        // start.
        t = r.next(1031, 0);
        if (!found(t)) t = r.next(827, 0);
        // The chain must be found in the second half and less than 30 bytes from the end: at L =
        // 200, u has to be at least 171. Word 218 is sought from the start, so its first
        // occurrence in the whole text must lie after u.
        if (found(t) && t < 50 && found(u = r.seq(70, 0, {701, 450, 845, 805})) && u > L / 2 &&
            L - u < 30 && found(i = r.next(218, 0)) && i > u && colon_run_then_2(r.W, i + 8) &&
            quoted_number_before(r.W, u) && r.report(20437, 33))
            return r.status;
    }
    // 71. A short tail after the anchor chain; with a container value above 0x10000 the span
    // between the anchors must not hold dictionary-2 word 480.
    if (L < 400 && C < 0x200000 && stats_percent_of(L, C) < 10 &&
        found(v = r.seq(40, 0, {701, 450, 845})) && v > L / 3 && L - v < 50 &&
        found(w = r.next(218, 0)) && w > v && (r.has(805, v, w) || r.has(1544, v, w)) &&
        colon_run_then_2(r.W, w + 8)) {
        // Holds the bytes from v up to w. It is filled only when the container value is above
        // 0x10000, since the || below settles smaller values first.
        ByteSpan between;
        // A slice that can't be made counts as not clear, so the rule then stays silent.
        const bool clear = C <= 0x10000 || (slice(r.W, v, w, &between) && !r.d2in(480, between));
        if (clear && r.report(20438, 33)) return r.status;
    }
    // 72.
    if (in_u(L, 16385, 32767) && r.has(189) && r.count(1561) == 1 && found(v = r.next(189, 0)) &&
        found(t = r.next(1561, 0)) && t > v && t - v > L - 1024 && found(r.seq(50, t, {1608, 134})) &&
        in_u(r.count(503), 1, 2)) {
        // With n = 0 a single 1031 would be enough for the comparison below, so at least one 491
        // is demanded first.
        const i32 n = r.count(491);
        if (n > 0 && r.count(1031) > n && r.report(20450, 33)) return r.status;
    }
    // 73.
    if (in_u(L, 1024, 8192) && stats_percent_of(L, C) < 20 && r.has(450) && found(d = r.next(845, 0)) &&
        found(w = r.next(218, 0)) && d < w && w < d + 50 && (r.has(805, d, w) || r.has(1544, d, w)) &&
        r.report(20451, 33))
        return r.status;
    // 74. No space in the 4096 bytes d+100 .. d+4195 (they lie before L / 2).
    if (in_u(L, 8192, 16384) && F15011 > F15010 && in_u(r.F(15014), 46, 64) && in_u(r.F(15013), 26, 44) &&
        found(d = r.seq(50, 0, {1444, 185, 1702})) && d < L / 5 && r.count_from(1501, d) == 1 &&
        d + 4196 < L / 2) {
        // The condition above keeps this run in the first half: its end, d + 100 + 4096, must be
        // below L / 2. At L = 8500 that is 4250, so d can be at most 53.
        ByteSpan run;
        // The slice must succeed before the spaces are counted, or the count would be taken over a
        // span that was not filled.
        if (slice_n(r.W, d + 100, 4096, &run) && byte_count(run, ' ') == 0 && r.report(20452, 33))
            return r.status;
    }
    // 75.
    if (in_u(L, 16384, 32768) && 10 * F15010 < F15011 && in_u(stats_percent_of(F15011, S), 41, 49) &&
        stats_percent_of(F15010, S) < 10 && found(t = r.next(1501, 0)) && t < 10 &&
        found(d = r.next(1387, 0)) && d < 100 && r.count(701, 0, d) == 1 && r.has(841, 0, d) &&
        r.seq(20, 0, {853, 701}) > L - 200 && stats_percent_of(r.H['%'], S) > 20 &&
        stats_percent_of(r.H[39], S) > 15 && r.report(20453, 33))
        return r.status;
    // 76.
    if (in_u(S, 2048, 20480) && F15011 > F15010 && in_u(stats_percent_of(L, S), 41, 59) &&
        r.count(676) == 1 && r.count(189) == 1 && found(d = r.next(189, 0)) && L - d < 50 &&
        found(e = r.next(676, 0)) && e < 1024 && found(t = r.next(1501, e)) && t < d &&
        stats_percent_of(t - e, L) > 80 && in_u(stats_percent_of(r.H['%'], S), 11, 29) &&
        in_u(stats_percent_of(F15011, S), 36, 54) && (r.count(503) == 1 || r.count(484) == 1) &&
        r.report(20531, 33))
        return r.status;
    // 77.
    if (in_u(L, 65536, 262144) && r.has(1077) && r.has(1228) && r.has(860) && r.count(1031) < 8 &&
        found(r.seq(300, 0, {1031, 701, 1135, 1096, 219, 219, 314})) &&
        found(r.seq(200, 0, {1031, 701, 1135, 1096, 219, 852})) && 2 * F15010 < F15011 &&
        F15010 < L / 3 && r.report(20623, 33))
        return r.status;
    // 78.
    if (in_u(L, 8192, 16384) && F15011 > L / 2 && found(a = r.next(135, 0)) && a < 100 &&
        found(b = r.next(1451, a)) && b > L / 2 && stats_percent_of(b - a, L) > 80 &&
        stats_percent_of(F15010, L) < 5 && r.countb(1407, b, 0, 1, 3) > 0 &&
        stats_percent_of(stats_most_frequent_count(H), F15012) > 90 && r.report(20653, 33))
        return r.status;
    // 79. The tail from g - 300 to L - 2 unescaped into a zeroed 1025-byte buffer (at most 498
    // bytes result), then four words sought over the whole copy. The buffer goes back on every
    // path.
    if (in_u(L, 8192, 16384) && F15011 > L / 2 && F15012 > L / 4 && r.countb(1407, 0, 0, 2, 4) > 0 &&
        found(f = r.next(1407, 0))) {
        // Word 916 is preferred, and 656 is tried only when no 916 follows f. Both searches start
        // at f, the first 1407, so g can't lie before it.
        g = r.next(916, f);
        if (!found(g)) g = r.next(656, f);
        // These limits also make the copy range below valid. L is at least 8192 and g above L / 2,
        // so g - 300 is well inside the text. At L = 10000, g must be above 9800, and the copy
        // then starts after byte 9500.
        if (found(g) && in_u(g - f, 100, 300) && g > L / 2 && L - g < 200 && stats_percent_of(g, L) > 80 &&
            stats_percent_of(F15010, L) < 5 &&
            stats_percent_of(stats_most_frequent_count(H), F15012) > 80) {
            // The capacity passed to the copy is 1024, one less than the size, so the last byte
            // stays zero. The range is L - g + 299 bytes long, and with L - g at most 199 that
            // makes 498, well within the buffer.
            WorkBuffer copy(1025, true, r.services);
            if (!copy.ok()) {
                // Only the flag is set, so rules 80 to 83 still run. If one of them reports and
                // gets a true answer, r.status goes back and not the memory status.
                out_of_memory = true;
            } else {
                // The range ends at L - 2, which leaves out the last byte of the text, unless a
                // backslash at L - 2 takes it in as its partner.
                const i32 n = unescape_into(r.W, g - 300, L - 2, copy.data(), 1024);
                ByteSpan tail = copy.span(n);
                // The window applies to the length after unescaping. Before it the range holds 300
                // to 498 bytes, and each backslash pair loses one or two: 450 bytes with 60 pairs
                // that lose one each give 390, which fits.
                if (in_u(n, 200, 400)) {
                    // seek_word takes the span by pointer and moves it on, so x is set back to the
                    // whole tail before each word. The four words may therefore stand in any
                    // order.
                    ByteSpan x = tail;
                    bool all = r.seek_word(&x, 1252);
                    x = tail;
                    all = all && r.seek_word(&x, 1700);
                    x = tail;
                    all = all && r.seek_word(&x, 1451);
                    x = tail;
                    all = all && r.seek_word(&x, 916);
                    if (all && r.report(20695, 33)) return r.status;
                }
            }
        }
    }
    // 80. A fingerprint: the host hash of the 200 bytes from the anchor. With fewer than 200
    // bytes left after the anchor the span does not fit and the rule does not hold (the hash never
    // reads past the text).
    if (in_u(L, 1024, 2048) && r.countb(1309, 0, 0, 1, 3) > 0 && r.count(619) == 1 &&
        r.count(1285) == 1 && r.count(628) == 1 && found(r.seq(100, 0, {1031, 1285, 168})) &&
        found(f = r.next(619, 0))) {
        // The length serves both the bounds and the check of the byte right behind the word, at f
        // + 7 + n.
        const i32 n = dict_word_length(DICT_2, 251);
        ByteSpan at, span;
        // With n of at least 9, f + 7 + n is smaller than f + 2 * n, so the bound against L also
        // covers the byte behind the word: for n = 9 that is f + 16 against f + 18. That byte must
        // not be an ASCII letter, so a longer word does not match. f > 0 has to come before the
        // look at f - 1.
        if (n > 8 && f + 2 * n < L && slice_from(r.W, f + 7, &at) && pre2(at, 251) && f > 0 &&
            byte_is(r.W, f - 1, CHAR_BLANK) &&
            (byte_at(r.W, f + 7 + n) >= 0x80 || !byte_is(r.W, f + 7 + n, CHAR_LETTER)) &&
            slice_n(r.W, f, 200, &span) && r.hash(span) == 0x1F08AD1Fu && r.report(20708, 33))
            return r.status;
    }
    // 81. Dictionary-2 word 213 right after the first '.' among the bytes f+8 .. f+18; without a
    // '.' there the rule does not hold.
    if (in_u(L, 100, 500) && found(f = r.next(1641, 0)) && f > 10 && r.has(1685, f - 10, f) &&
        L - f > 50) {
        // Stays at -1, which found() rejects, when none of the bytes searched is a '.'.
        i32 P = -1;
        // The condition L - f > 50 keeps all eleven positions inside the text. The loop ends at
        // the first '.': one at f + 10 gives P = f + 11, and a second at f + 12 is not tried even
        // if the word follows it.
        for (i32 i = f + 8; i <= f + 18 && !found(P); ++i)
            if (byte_at(r.W, i) == '.') P = i + 1;
        ByteSpan at;
        if (found(P) && P + 20 < L && slice_n(r.W, P, 20, &at) && pre2(at, 213) && r.report(20709, 33))
            return r.status;
    }
    // 82. Counted anchors: most occurrences of 701 carry dictionary-2 word 501 five bytes on, and
    // a later 1031 with one 1625 close after it holds dictionary-2 word 326. After a miss of 701
    // the next search starts at byte 3.
    if (in_u(L, 2000, 6000) && r.has(1025) && found(f = r.next(1353, 0)) && r.has(914, f, f + 30) &&
        r.countb(1082, 0, 0, 3, 6) > 0 && in_u(r.count(701), 3, 8)) {
        // The condition above has already limited this count to between 3 and 8, so the loop below
        // is short.
        const i32 n = r.count(701);
        i32 k = 0;
        o = 0;
        // One round for each counted occurrence. A miss does not end the loop, it only leaves k
        // unchanged for that round.
        for (i32 step = 0; step < n; ++step) {
            o = r.next(701, o);
            ByteSpan at;
            // An occurrence counts when the 30 bytes from it hold exactly one 118 and exactly one
            // 101 and the dictionary word stands at o + 5. The bound o + 20 < L keeps the ten
            // bytes taken there, o + 5 to o + 14, inside the text.
            if (found(o) && r.count(118, o, o + 30) == 1 && r.count(101, o, o + 30) == 1 && o + 20 < L &&
                slice_n(r.W, o + 5, 10, &at) && pre2(at, 501))
                ++k;
            // Moves past the hit so that it isn't found again: a hit at 40 makes the next search
            // start at 44.
            o = o + 4;
        }
        // One occurrence may fail the test: of three, two must pass, and of eight, seven. a is
        // assigned here and then gives countb its upper bound, so with a = 7 that bound is 3.
        if (n - k <= 1 && in_u(a = r.count(1031), 6, 10) && r.countb(491, 0, 0, 1, a / 2) > 0) {
            i32 j = 0;
            for (i32 step = 0; step < a; ++step) {
                i = r.next(1031, j);
                // Later occurrences lie even nearer the end, so once 200 bytes no longer fit, the
                // search is over.
                if (!found(i) || i + 200 > L) break;
                // The first 1031 with exactly one 1625 in its 150 bytes decides the rule. If its
                // 200-byte span lacks the dictionary word, the break below ends the search without
                // trying the others.
                if (r.count(1625, i, i + 150) == 1) {
                    ByteSpan span;
                    if (slice_n(r.W, i, 200, &span) && r.d2in(326, span) && r.report(20809, 33))
                        return r.status;
                    break;
                }
                // Reached when the count of 1625 was not one; the next search starts eight bytes
                // further on.
                j = i + 8;
            }
        }
    }
    // 83. Paired occurrences of 576, g / 2 pairs in a row, each pair 8192 .. 16384 bytes apart.
    if (L > 102400 && O > 0x40000 && C > 0x80000 && F15012 > F15010 && L / 10 < r.H['+'] + r.H['='] &&
        in_u(r.H['+'], 8192, 16384) && r.F(15015) > 35 && r.F(15014) > 25 &&
        r.countb(1031, 0, 0, 2, 4) > 0 && r.countb(1501, 0, 0, 8, 32) > 0 && found(f = r.next(1031, 0)) &&
        found(t = r.next(576, f)) && in_u(t - f, 8192, 16384) && (g = r.count(576)) > 8) {
        // g is above 8 at this point, so at least four pairs are needed and the loop can't be
        // passed with none.
        i32 pairs = 0;
        // h is the end of the previous pair, and 0 stands in for it at first, so the first search
        // begins at byte 4.
        h = 0;
        while (pairs < g / 2) {
            // The order of the || terms matters: h is sought only after e was found, and the
            // distance is taken only when both are positions. Just the distance inside a pair is
            // tested, not the one from a pair to the next. With g = 9 four pairs use eight
            // occurrences and the ninth is left over.
            if (!found(e = r.next(576, h + 4)) || !found(h = r.next(576, e + 4)) ||
                !in_u(h - e, 8192, 16384))
                break;
            ++pairs;
        }
        // Equality means the loop ran to its end; a break leaves fewer pairs.
        if (pairs == g / 2 && r.report(20810, 33)) return r.status;
    }

    // Only rule 79 sets the flag, and it is read after the last rule so that a report from rules
    // 80 to 83 still has its chance.
    return out_of_memory ? STATUS_NO_MEMORY : r.status;
}
