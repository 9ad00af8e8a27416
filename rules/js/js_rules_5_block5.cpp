// JavaScript rule function 5, block 5: word chains and counts against size windows, exact samples
// recognised by the host's hash of a slice, dictionary-2 words at fixed places, short byte walks
// (quoted single letters, the lines of the head, a call's argument, segments between words) and
// line lengths. A slice or byte test that would reach before offset 0 does not hold; one that
// would pass the end of W is cut there. Every byte of W is read through byte_at.
#include "module/char_class.h"
#include "rules/js/js_rules_5_blocks.h"

namespace {

// W[a..+n) cut at the end of W; empty (so no search finds anything) when a < 0.
ByteSpan cut(const ByteSpan& w, i32 a, i32 n) {
    // The span is null and empty before the call, so the caller still gets a valid empty span if
    // slice_cut writes nothing to it.
    ByteSpan out{nullptr, 0};
    slice_cut(w, a, n, &out);
    return out;
}

// W[a..b) cut at the end of W; empty when a < 0 or b <= a.
ByteSpan upto(const ByteSpan& w, i32 a, i32 b) { return b > a ? cut(w, a, b - a) : ByteSpan{nullptr, 0}; }

// W[a..+n), cut at the end, exists and holds no space.
bool no_space(const RuleContext& r, i32 a, i32 n) {
    const ByteSpan t = cut(r.W, a, n);
    // The length is tested first so that an empty slice fails. Without that, a window wholly
    // outside W would count as free of spaces merely because nothing can be found in it.
    return len(t) > 0 && !found(r.find_bytes(t, " "));
}

// Rule 13: the groups double quote, letter, double quote met by a walk from s while i < e; a group
// moves the walk past it, so groups never overlap.
i32 quoted_letters(const ByteSpan& W, i32 s, i32 e) {
    i32 n = 0;
    // The step is chosen in the body. For the five bytes "a"b" the group at 0 moves i to 3, and
    // the quote at 2 is not used again as an opening quote, so the result is 1 and not 2. The
    // limit e binds only the opening quote; a group that opens at e - 1 still counts.
    for (i32 i = s; i < e;) {
        if (byte_at(W, i) == 0x22 && byte_at(W, i + 2) == 0x22 && byte_is(W, i + 1, CHAR_LETTER)) {
            ++n;
            i += 3;
        } else {
            ++i;
        }
    }
    return n;
}

// Rule 11: at most two occurrences of word 427 from offset 4 on, each with word 1184 50..150
// bytes after it and dictionary-2 words 84 and 369 between; both must pass.
bool two_pairs_427(const RuleContext& r) {
    // With p at 0 the first search begins at offset 4, and the second begins 4 bytes after the
    // first hit. t counts the pairs that pass.
    i32 p = 0, t = 0;
    for (i32 i = 0; i < 2; ++i) {
        p = r.next(427, p + 4);
        const i32 q = found(p) ? r.next(1184, p) : -1;
        // A missing word or a gap above 200 ends the walk at once. A gap such as 160 does not end
        // it, but it is not counted either, so t can no longer reach 2.
        if (!found(p) || !found(q) || q - p > 200) break;
        if (in(q - p, 50, 150) && r.d2in(84, upto(r.W, p, q)) && r.d2in(369, upto(r.W, p, q))) ++t;
    }
    return t == 2;
}

// Rule 16: the non-blank bytes of W[b..c) (at most k) copied into a zeroed k + 1-byte buffer and
// hashed; the buffer is given back before the comparison. out_of_memory is set when it cannot be
// had.
bool packed_sample(Set5Context& c, i32 b, i32 e, i32 k, u32 target) {
    const RuleContext& r = c.r;
    // h lives outside the inner block because the buffer is released at the end of that block,
    // while the hash is still needed for the comparison.
    u32 h = 0;
    {
        // The loop below stops at n == k, so the extra byte stays zero. The caller passes k = c -
        // b after testing it against 300..500, so the cast never sees a negative size.
        WorkBuffer buffer(static_cast<u32>(k) + 1, true, r.services);
        if (!buffer.ok()) {
            // The false returned here looks the same as a sample that does not match; only this
            // flag tells the two apart.
            c.out_of_memory = true;
            return false;
        }
        i32 n = 0;
        // i reads and n writes, and n moves only for a byte that is kept. The end of W stops the
        // copy early, and what was gathered so far is still hashed.
        for (i32 i = b; i < e && n < k; ++i) {
            const i32 x = byte_at(r.W, i);
            if (x < 0) break;
            if (!byte_is(r.W, i, CHAR_BLANK)) buffer.data()[n++] = static_cast<u8>(x);
        }
        // Only the n bytes written are hashed, not the zeros after them, so the result does not
        // depend on how many blanks were dropped. The hash has to be taken here, while the buffer
        // still exists.
        h = r.hash(ByteSpan{buffer.data(), static_cast<u32>(n)});
    }
    return h == target;
}

// Rule 18: every occurrence of word 86 from offset 1024 on (n of them, all of word 86's) has one
// 1031 in the 100 bytes before it and a 1031 more than 8192 bytes on with one 491 between.
bool every_86_passes(const RuleContext& r) {
    // n counts the occurrences in the whole of W, while the walk starts at 1024. An occurrence
    // before 1024 therefore makes the walk run out before j reaches n, and the rule fails.
    const i32 n = r.cnt(86);
    i32 p = r.next(86, 1024), j = 0;
    for (;;) {
        if (!found(p)) return false;
        // p is at least 1024 here, so p - 100 cannot go below 0. Any count other than one 1031 in
        // that window leaves q at -1, which the next line turns into a failure.
        const i32 q = r.cnt(1031, p - 100, p) == 1 ? r.next(1031, p) : -1;
        if (!found(q) || q - p <= 8192 || r.cnt(491, p, q) != 1) return false;
        ++j;
        // Leaving as soon as j reaches n matters: one more search would find nothing and return
        // false although every occurrence had passed.
        if (j >= n) break;
        p = r.next(86, p + 1);
    }
    return j >= 3 && j == n;
}

// Rule 21: the line-length tests once the tail test has not decided.
bool long_line_at(const ByteSpan& W, i32 a) {
    const i32 lw = len(W);
    // The window is at most 5000 bytes, which is enough to tell a line above 3000 from the shorter
    // band without scanning the rest of a large W.
    const i32 g = line(cut(W, a, min_of(lw - a, 5000)));
    // Two separate bands are accepted. A line of 2700 bytes falls between them and fails, while
    // 2000 and 3500 both pass.
    if (!(g > 3000 || in(g, 1000, 2500))) return false;
    // In the first half of W the line length is enough. Further on, a line must also end inside
    // the 100 bytes before a: a result of 100 there means the whole window is taken by one line.
    // The a >= 100 test keeps that window from starting before offset 0.
    return a <= lw / 2 || (a >= 100 && line(cut(W, a - 100, 100)) != 100);
}

// Rule 22: the lines of the first 4096 bytes that start with '#': more than 10 of them, covering
// more than 90 percent of those bytes.
bool hash_lines(const ByteSpan& W) {
    // o is the start of the current line, s the bytes covered by matching lines and n their
    // number.
    i32 o = 0, s = 0, n = 0;
    do {
        // The slice is clipped at 4096, so a line that runs past that point adds only its part
        // inside the window and s cannot exceed 4096.
        const i32 g = line(upto(W, o, 4096));
        // A length below 1 would leave o where it is, so this break is what guarantees that the
        // loop ends.
        if (g < 1) break;
        if (is(W, o, '#')) {
            ++n;
            s += g;
        }
        o += g;
    } while (o < 4096);
    return n > 10 && pct(s, 4096) > 90;
}

// Rule 23: the call after word 307 (spaces dropped, up to its ')'), the chain 955 .. 298 before e
// with dictionary-2 word 131 at the second word's end, and the slice from there to e.
bool call_after_307(const RuleContext& r, i32 a, i32 e, i32 d) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // The buffer has as many bytes as the loop has steps, and a step stores at most one byte, so m
    // cannot pass 32. The limit counts spaces too: the ')' must come within 32 bytes of e as they
    // stand in W.
    u8 call[32] = {};
    i32 m = 0;
    bool closed = false;
    for (i32 i = 0; i < 32; ++i) {
        if (e + i >= lw) return false;
        const i32 x = byte_at(W, e + i);
        // Dropping spaces makes the comparison independent of spacing: the six bytes f( a ) are
        // stored as the four bytes f(a).
        if (x == ' ') continue;
        call[m++] = static_cast<u8>(x);
        if (x == ')') {
            closed = true;
            break;
        }
    }
    // An argument list not closed within the 32 bytes fails here, before the partial copy is
    // compared. Since d is e - a, the slice searched for word 128 is W[a..e).
    if (!closed || !d2starts(ByteSpan{call, static_cast<u32>(m)}, 96) || !r.d2in(128, cut(W, a, d)))
        return false;
    i32 o = 0;
    // A lap looks for 955 from o and then for 298 after it. When the match does not qualify, o
    // moves 4 bytes past that 298, so the search advances until it qualifies, runs out of words or
    // reaches e.
    for (;;) {
        const i32 p = r.next(955, o);
        if (!found(p)) return false;
        o = r.next(298, p);
        if (!found(o)) return false;
        // The 32-byte margin keeps the slice W[o + 6..o + 22) wholly before e. On leaving the
        // loop, o is the offset of the accepted 298, and the last two tests work on W[o..e).
        if (o + 32 < e && d2starts(cut(W, o + 6, 16), 131)) break;
        o += 4;
        if (o >= e) return false;
    }
    if (!r.d2in(498, upto(W, o, e))) return false;
    // Word 1685 is optional, but if it occurs in W[o..e) then word 1382 must occur there as well.
    return !(r.has(1685, o, e) && r.cnt(1382, o, e) == 0);
}

// Rule 25: four blocks 532 .. 761 (1000..2000 bytes each) from p with dictionary-2 word 542 at
// their start; a block of another length before the fourth ends the rule.
bool four_blocks_542(const RuleContext& r, i32 p) {
    const i32 lw = len(r.W);
    i32 t = 0;
    do {
        if (t >= 4) break;
        // Both words of a block must be found. Running out of them before the fourth counted block
        // returns false directly and does not reach the final comparison.
        const i32 q = r.next(532, p);
        if (!found(q)) return false;
        const i32 e = r.next(761, q);
        if (!found(e) || !in(e - q, 1000, 2000)) return false;
        // A block of the right length without word 542 in its first 50 bytes is not counted, yet
        // it does not end the walk. The four counted blocks therefore need not be neighbours.
        if (r.d2in(542, cut(r.W, q, 50))) ++t;
        p = e + 4;
    } while (p < lw);
    return t == 4;
}

// Rule 32: the segments between occurrences of word 1031 (from 8 bytes on), each with one 491;
// four steps counted, and the segment of the ']' shape longer than 100 bytes.
bool four_segments_1031(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 p = r.next(1031);
    if (!found(p)) return false;
    i32 n = 0, j = 0;
    bool f = false;
    for (;;) {
        if (n >= 4) break;
        i32 q = r.next(1031, p + 8);
        // The last segment has no closing 1031 and runs to the end of W; q == lw then also ends
        // the loop.
        if (!found(q)) q = lw;
        // e stays at -1 unless the segment has exactly one 491. Such a segment, or one with 10
        // bytes or fewer from its 491 to q, is passed over without changing n.
        const i32 e = r.cnt(491, p, q) == 1 ? r.next(491, p) : -1;
        if (found(e) && e + 10 < q) {
            const i32 d = q - p;
            // The shapes are tried in a fixed order and the first match wins. A passing set is,
            // for example, one segment with 1625 and 236 (two steps), one of the digit shape (one
            // step) and one of the ']' shape (one step), which gives n == 4.
            if (in(d, 200, 500) && r.cnt(1625, p, q) == 1) {
                ++n;
                if (r.cnt(236, p, q) == 1) {
                    ++n;
                    // f records that the segment with word 236 has been used, so the third shape
                    // below can no longer be taken.
                    f = true;
                }
            } else if (in(q - e, 10, 30) && byte_is(W, e + 7, CHAR_DIGIT)) {
                ++n;
            } else if (!f && r.cnt(236, e, q) == 1) {
                f = true;
                ++n;
            } else {
                // W[e - 5..e) must lie in W and hold a ']'.
                if (d <= 100 || e < 5 || lacks(W, e - 5, e, ']')) return false;
                // j is the distance from the 1031 to the 491, which is shorter than d. A segment
                // can thus pass the d > 100 test and still fail the final j > 100. A later segment
                // of this shape overwrites j.
                j = e - p;
                ++n;
            }
        }
        if (q == lw) break;
        p = q;
    }
    // j is still 0 when no segment had the ']' shape, so this test also makes that shape
    // compulsory.
    return n == 4 && j > 100;
}

// Rule 41: the quoted call arguments "(" .. ")" of 10..50 bytes in the first 1024 bytes; once an
// argument opened beyond offset 100 is too short or too long, the walk ends.
i32 quoted_arguments(const ByteSpan& W) {
    // o is the offset of the opening quote, or 0 while no argument is open. The two cannot be
    // confused, because a real value is i + 1 and so at least 1.
    i32 o = 0, c = 0;
    for (i32 i = 0; i < 1024; ++i) {
        if (o == 0) {
            if (is(W, i, '(') && byte_at(W, i + 1) == 0x22) o = i + 1;
        } else if (byte_at(W, i) == 0x22 && is(W, i + 1, ')')) {
            // The length i - o includes the opening quote. If W starts with ("abcdefgh"), o is 1
            // and the closing quote is at 10, so 9 is too short; as o is not above 100, the walk
            // goes on. The i > o test rejects a lone quote directly between the brackets.
            if (i > o && in(i - o, 10, 50))
                ++c;
            else if (o > 100)
                break;
            // The state is cleared after an accepted argument and also after an early one of the
            // wrong length, so that the next opening can be seen.
            o = 0;
        }
    }
    return c;
}

}  // namespace

// Tries rules 1 to 44 in order and returns true at the first one whose report call returns true.
// In each rule report is the last term of the && chain, so it runs only when the other tests hold;
// if it returns false, the next rules are still tried. Offsets are assigned inside the conditions
// and read by later terms, so terms cannot be reordered freely.
bool rules_js_set5_block5(Set5Context* ctx) {
    Set5Context& cx = *ctx;
    RuleContext& r = cx.r;
    const ByteSpan& W = r.W;
    const auto H = r.H;
    const i32 lw = len(W);
    const i32 ls = len(r.T);
    // The object's size less len(W), wide: objects of 2 GiB and more stay positive.
    const i64 beyond = static_cast<i64>(r.state->object_size) - lw;
    // These three counts are taken ready-made from the context and shared by the rules that
    // compare classes of characters.
    const i32 digits = cx.digits;
    const i32 letters = cx.letters;
    const i32 punct = cx.punct;

    // 1.
    {
        i32 a = 0, b = 0, c = 0, d = 0;
        if (in(lw, 3000, 8000) && r.count_in(571, 0, 0, 10, 30) && r.count_in(301, 0, 0, 4, 16) &&
            r.count_in(1573, 0, 0, 2, 4) && r.has(863) && found(a = r.next(571)) && a < 1024 &&
            found(b = r.seq(50, a, {1382, 189, 916})) && b > lw / 3 &&
            found(c = r.seq(20, b, {1382, 301})) && found(d = r.next(1382, c)) &&
            pct(d - a, lw) > 80 && r.hash(cut(W, a, 100)) == 0xACD73546u && r.report(20866, 27))
            return true;
    }
    // 2.
    {
        i32 k = 0, a = 0, b = 0;
        // The bound on T means that for lw = 5000, T needs at least 10002 bytes.
        if (in(lw, 4096, 16384) && lw < ls / 2 && r.count_in(441, 0, 0, 2, 10) &&
            (k = r.cntb(853, 0, 0, 4, 16)) > 0 && r.cnt(1494) == k && letters < digits / 2 &&
            letters < punct && found(a = r.seq(50, 0, {1494, 853, 441})) &&
            found(b = r.next(407, a)) && in(b - a, 50, 200) && r.cnt(1686, a, b) == 1 &&
            H[37] > lw / 2 && r.topbyte() == '%' && r.report(20867, 38))
            return true;
    }
    // 3.
    {
        i32 k = 0, a = 0, b = 0, c = 0;
        if (in(lw, 100, 16384) && (k = r.cntb(853, 0, 0, 1, 3)) > 0 && r.cnt(1494) == k &&
            found(a = r.seq(50, 0, {1494, 853, 441})) && found(b = r.next(407, a)) &&
            in(b - a, 50, 200) && r.cnt(1686, a, b) == 1 && r.topbyte() == '%' &&
            found(c = r.next(1327, a)) && c + 10 < b &&
            (r.d2in(557, upto(W, c, b)) || r.d2in(173, upto(W, c, b))) && r.report(20869, 38))
            return true;
    }
    // 4. The sample begins 16 bytes before word 167.
    {
        i32 a = 0;
        u32 h = 0;
        if (in(lw, 65536, 131072) && r.count_in(427, 0, 0, 2, 4) && r.count_in(314, 0, 0, 3, 15) &&
            d2starts(cut(W, 0, 32), 118) && found(a = r.next(167)) && a + 256 < lw / 2 &&
            a >= 16 && ((h = r.hash(cut(W, a - 16, 256))) == 0xFFB634F5u || h == 0xBE288B76u) &&
            r.report(20887, 48))
            return true;
    }
    // 5.
    {
        i32 a = 0;
        if (in(lw, 200, 400) && d2starts(cut(W, 0, 32), 118) && r.cnt(189) == 1 &&
            r.topbyte() == '$' && r.topcount() > lw / 10 && r.F(15013) > 45 && r.F(15013) < 55 &&
            found(a = r.next(189)) && a > 100 && a + 80 < lw && r.has(761, a, a + 50) &&
            r.hash(cut(W, a, 80)) == 0xA9B29B2Bu && r.report(20888, 48))
            return true;
    }
    // 6. The last test takes the eight bytes before the start of the second line at f.
    {
        i32 a = 0, k = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
        // a > 1500 is tested first, so the windows that start at a - 1000 and a - 300 lie inside
        // W.
        if (lw > 2048 && r.count_in(1279, 0, 0, 1, 5) &&
            found(a = r.seq(30, 0, {1279, 118, 1686})) && a > 1500 &&
            (k = r.cntb(322, a - 1000, a, 2, 3)) > 0 && r.cnt(507, a - 1000, a) == k &&
            found(b = r.next(512, a)) && b + 50 < lw && r.has(1327, b, b + 10) &&
            in(b - a, 600, 1200) && found(c = r.seq(300, a, {185, 379, 1216, 1441, 336})) &&
            c < a + 300 && r.cnt(491, c, b) == 1 && r.cnt(291, c, b) == 6 &&
            r.count_in(168, c, b, 6, 7) && found(d = r.next(1031, c)) && in(d - c, 30, 300) &&
            r.d2in(295, upto(W, c, d)) && found(e = r.seq(100, c, {260, 168, 291, 291})) &&
            found(e = r.next(336, e)) && found(e = r.next(1031, e)) && e + 50 < b &&
            d2starts(cut(W, e + 9, 40), 295) && found(f = r.seq(40, a - 300, {422, 422, 1501})) &&
            f < a && f + 300 < b && (g = line(cut(W, f, 300))) > 10 && f + g < b &&
            r.d2in(520, cut(W, f + g - 8, 8)) && r.report(20896, 27))
            return true;
    }
    // 7.
    {
        i32 k = 0, a = 0, b = 0, c = 0, d = 0, e = 0;
        if (in(lw, 2048, 1048576) && (k = r.cntb(1031, 0, 0, 2, 3)) > 0 && r.cnt(491) == k &&
            r.cnt(761) == 1 && r.has_from(1025, lw - 50) && r.cnt(185) <= 3 &&
            found(a = r.seq(25, 0, {1031, 482})) && a < 50 &&
            found(b = r.seq(25, a, {1031, 482})) && in(b - a, 400, 600) &&
            found(c = r.next(761, b)) && in(c - a, 1024, 2048) && r.has_from(858, c - 50) &&
            r.F(15013) > 70 && H[32] < 200 && found(d = r.seq(15, a, {185, 1451})) &&
            found(d = r.seq(100, d, {491, 918, 147, 180})) && found(d = r.seq(15, d, {1155, 21})) &&
            d < b && r.cnt(790) <= 5 && found(e = r.seq(150, b, {790, 89, 1155})) &&
            found(e = r.seq(150, e, {790, 380, 1155})) &&
            found(e = r.seq(150, e, {790, 1155, 1025, 21})) && lw - e < 50 && r.report(20901, 46))
            return true;
    }
    // 8.
    {
        i32 n = 0, a = 0, b = 0, m = 0;
        if (lw > 524288 && H[97] > lw / 8 && r.F(15013) > 70 && r.F(15014) < 10 &&
            (n = r.cntb(86, 0, 0, 1, 3)) > 0 && found(a = r.next(86)) && a > 1024 &&
            !byte_is(W, a - 1, CHAR_LETTER) && n >= 2 && found(b = r.next(86, a + 4)) &&
            b - a > lw / 3 && (m = min_of(lw - b, 131072), line(cut(W, a, m)) == m) &&
            r.report(20902, 46))
            return true;
    }
    // 9.
    {
        i32 k = 0, a = 0, b = 0, c = 0, d = 0;
        // Word 421 has to occur once less than word 1216: three times for four, four times for
        // five.
        if (in(lw, 500, 1000) && (k = r.cntb(1216, 0, 0, 4, 5)) > 0 && r.cnt(421) == k - 1 &&
            found(a = r.next(1216)) && a < 100 && found(b = r.next(185, a)) && lw - b < 100 &&
            in(H[124], 50, 80) && found(c = r.seq(80, a, {421, 1327, 1639, 1677})) && c < b &&
            found(d = r.seq(60, b, {379, 1019, 1216})) && d - b < 100 && r.F(15015) > 20 &&
            r.report(20904, 27))
            return true;
    }
    // 10.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 100, 1024) && r.count_in(1494, 0, 0, 1, 3) &&
            found(a = r.seq(50, 0, {1494, 853, 152, 1144})) && found(b = r.next(1720, a)) &&
            in(b - a, 80, 120) && r.cnt(1039, a, b) == 1 && found(c = r.next(1039, a)) && c < b &&
            d2starts(cut(W, c - 5, 5), 106) && in(H[37], 100, 200) && r.d2in(71, cut(W, a, 50)) &&
            r.report(20907, 38))
            return true;
    }
    // 11.
    {
        i32 a = 0, b = 0, c = 0, d = 0, k = 0;
        if (in(lw, 4096, 8192) && r.has_from(1552, lw - 50) && r.has(1689, 0, 50) &&
            d2starts(cut(W, 0, 32), 118) && r.count_in(427, 0, 0, 1, 4) &&
            found(a = r.seq(150, 0, {427, 1184})) && found(b = r.next(222, a)) && b < lw / 4 &&
            in(b - a, 150, 300) && r.cnt(301, a, b) == 1 && r.count_in(147, a, b, 2, 4) &&
            found(c = r.seq(150, a, {427, 1184})) && found(d = r.next(202, c)) &&
            in(d - c, 300, 500) && (k = r.cntb(860, c, d, 2, 4)) > 0 && r.cnt(1652, c, d) == k &&
            two_pairs_427(r) && r.report(20912, 48))
            return true;
    }
    // 12.
    {
        i32 a = 0;
        if (in(lw, 4096, 16384) && r.count_in(1561, 0, 0, 2, 3) && r.has(1689, 0, 50) &&
            d2starts(cut(W, 0, 32), 118) && r.count_in(1382, 0, 0, 4, 12) &&
            found(a = r.seq(150, 0, {1561, 1315, 1685, 104, 716, 1652, 118, 355})) && a > lw / 2 &&
            r.d2in(369, upto(W, a - 200, a)) && r.report(20913, 48))
            return true;
    }
    // 13.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 4096, 10000) && H[34] > 1500 && r.count_in(1019, 0, 0, 1, 2) &&
            r.count_in(1172, 0, 0, 2, 4) && r.count_in(1685, 0, 0, 1, 5) &&
            found(a = r.seq(30, 0, {1685, 1501, 716})) && found(b = r.next(1702, a)) &&
            in(b - a, 600, 1500) && r.cnt(701, a, b) == 1 &&
            found(c = r.seq(30, b, {716, 491, 701})) && in(c - a, 5000, 8000) &&
            r.count_in(701, a, c, 3, 5) && r.count_in(1031, a, c, 5, 7) &&
            in(quoted_letters(W, a, b), 100, 300) && in(quoted_letters(W, b, c), 500, 700) &&
            r.report(20914, 27))
            return true;
    }
    // 14.
    {
        i32 a = 0;
        if (lw < r.N / 10 && lw < H[37] && r.F(15013) < 5 && r.F(15014) > 60 && r.F(15015) > 30 &&
            r.count_in(1494, 0, 0, 1, 5) && found(a = r.seq(50, 0, {1494, 853, 694, 579})) &&
            a + 100 < lw / 10 && r.d2in(529, cut(W, a, 40)) && r.report(20915, 27))
            return true;
    }
    // 15.
    {
        i32 a = 0, b = 0;
        if (lw > 65536 && r.count_in(528, 0, 0, 1, 2) && r.count_in(1544, 0, 0, 1, 2) &&
            found(a = r.seq(50, 0, {1544, 528})) && a > 200 &&
            found(b = r.seq(100, a - 200, {1196, 1278, 1010, 195})) && b < a && H[48] > lw / 15 &&
            line(upto(W, a, lw)) > 65536 && r.report(20916, 27))
            return true;
    }
    // 16. The sample is W[b..c) without its blanks.
    {
        i32 a = 0, b = 0, c = 0, k = 0;
        if (in(lw, 32768, 131072) && r.count_in(503, 0, 0, 4, 10) &&
            found(a = r.seq(50, 0, {503, 503})) && found(a = r.next(1327, a)) && a < lw / 10 &&
            found(b = r.next(468, a)) && found(c = r.next(468, b + 10)) &&
            in(k = c - b, 300, 500) && packed_sample(cx, b, c, k, 0x4110319Cu) &&
            r.report(20917, 27))
            return true;
    }
    // 17.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 8192, 16384) && r.cnt(393) == 1 && r.cnt(206) == 1 &&
            r.count_in(701, 0, 0, 1, 3) && r.count_in(1501, 0, 0, 10, 20) &&
            found(a = r.next(1501)) && a < 10 && found(b = r.next(1031, a)) &&
            pct(b - a, lw) > 80 && found(c = r.seq(250, b, {393, 1702, 1285, 206, 701})) &&
            lw - c < 1024 && r.report(20918, 27))
            return true;
    }
    // 18.
    {
        i32 a = 0, b = 0, c = 0, d = 0;
        if (in(lw, 65536, 2097152) && r.count_in(86, 0, 0, 3, 10) &&
            r.count_in(1391, 0, 0, 1, 3) && r.count_in(1534, 0, 0, 1, 2) &&
            r.count_in(1544, 0, 0, 20, 50) && found(a = r.seq(200, 0, {1391, 980, 178, 489})) &&
            found(b = r.seq(300, a, {1534, 1659, 350, 1659, 1134})) && b - a < 400 && b < 2048 &&
            r.F(15013) > 75 && found(c = r.next(86)) && found(d = r.next(491, c)) &&
            d - c > 16384 && every_86_passes(r) && r.report(20919, 27))
            return true;
    }
    // 19.
    {
        i32 a = 0, b = 0, c = 0, k = 0;
        if (in(lw, 262144, 4194304) && r.count_in(189, 0, 0, 1, 8) && found(a = r.next(168)) &&
            a < 100 && found(b = r.next(168, a + 1)) && pct(b - a, lw) > 90 && r.F(15013) > 80 &&
            found(c = r.next(168, b + 1)) && lw - c < 4096 &&
            (k = r.cntb(503, b, c, 3, 5)) > 0 && r.cnt(689, b, c) == k &&
            found(r.seq(100, 0, {1345, 980, 1052})) && found(r.seq(300, 0, {761, 322, 448})) &&
            byte_count(upto(W, 16384, 32768), ' ') < 10 && r.report(20920, 27))
            return true;
    }
    // 20.
    {
        i32 e = 0, a = 0, b = 0, c = 0;
        // e > 800 keeps both e - 100 and e - 800 above 0. The search from e - 800 can still find a
        // word too close to e, which the 500..800 test on e - a rejects.
        if (in(lw, 1024, 524288) && found(e = r.next(885)) && e > 800 &&
            r.cnt(1717, e - 100, e) == 1 && r.cnt(334, e - 100, e) == 1 &&
            found(a = r.next(1117, e - 800)) && r.count_in(794, a, e, 2, 3) &&
            in(e - a, 500, 800) && found(b = r.seq(30, a, {794, 794, 150})) && b < e &&
            found(c = r.next(1416, a)) && c + 150 < e && r.d2in(19, cut(W, c, 150)) &&
            r.d2in(15, cut(W, c, 150)) && r.d2in(144, cut(W, c, 150)) && r.report(20895, 49))
            return true;
    }
    // 21. The tail test can decide alone; when it fails, the line lengths decide.
    {
        i32 a = 0;
        if (in(lw, 1024, 1048576) && r.cnt(761) == 2 &&
            found(a = r.seq(40, 0, {761, 307, 761, 741})) && a + 500 < lw && r.F(15013) > 50 &&
            ((lw > 4096 && lw - a < 1024 && a > lw / 2 && r.d2in(492, cut(W, a, 100))) ||
             long_line_at(W, a)) &&
            r.report(20935, 27))
            return true;
    }
    // 22.
    {
        i32 a = 0, b = 0;
        if (lw > 200 && r.count_in(1382, 0, 0, 1, 2) && r.count_in(307, 0, 0, 1, 2) &&
            found(a = r.seq(20, 0, {955, 1382})) && found(b = r.next(307, a)) && b - a > 100 &&
            r.cnt(1561, a, b) == 1 && d2starts(upto(W, b, lw), 96) && lw > 4096 && is(W, 0, '#') &&
            hash_lines(W) && r.report(20936, 27))
            return true;
    }
    // 23.
    {
        i32 e = 0, a = 0, d = 0;
        if (in(lw, 300, 8192) && found(e = r.next(307)) && e > 200 &&
            found(a = r.next(1561, e - 200)) && r.cnt(409, a, e) == 2 &&
            (d = e - a, in(d, 40, 60) || in(d, 80, 200)) && call_after_307(r, a, e, d) &&
            r.report(20938, 27))
            return true;
    }
    // 24.
    {
        i32 a = 0, b = 0, c = 0, d = 0;
        if (in(lw, 4096, 16384) && r.count_in(1494, 0, 0, 1, 10) && r.count_in(853, 0, 0, 1, 10) &&
            r.count_in(1431, 0, 0, 1, 5) && r.count_in(579, 0, 0, 2, 4) && H[37] > 50 &&
            found(a = r.seq(35, 0, {1494, 853, 441})) && found(b = r.next(407, a)) &&
            in(b - a, 50, 100) && r.cnt(1327, a, b) == 1 && r.cnt(1385, a, b) == 1 &&
            r.cnt(1686, a, b) == 1 && found(c = r.seq(50, 0, {579, 1105})) && c < a &&
            found(d = r.seq(50, 0, {1431, 193, 1105})) && d > b && r.report(20940, 38))
            return true;
    }
    // 25.
    {
        i32 k = 0, a = 0, b = 0, p = 0;
        if (in(lw, 8192, 16384) && r.count_in(605, 0, 0, 2, 3) &&
            (k = r.cntb(307, 0, 0, 1, 3)) > 0 && r.cnt(21) == k &&
            found(a = r.seq(100, 0, {301, 116, 532})) && found(b = r.next(761, a)) &&
            in(b - a, 1000, 2000) && r.F(15013) > 70 && r.d2in(542, cut(W, a, 64)) &&
            (p = a + 4) < lw && four_blocks_542(r, p) && r.report(20947, 27))
            return true;
    }
    // 26.
    {
        i32 i = 0, c = 0;
        if (in(lw, 8192, 16384) && r.count_in(1561, 0, 0, 2, 3) && r.count_in(189, 0, 0, 3, 4) &&
            r.count_in(780, 0, 0, 2, 3) && found(i = r.seq(100, 0, {1561, 656, 491, 780})) &&
            i < 7000 && lw - i > 4000 && i >= 2 && byte_at(W, i - 1) == byte_at(W, i - 2) &&
            byte_at(W, i - 1) == byte_at(W, i + 4) && r.has(410, 0, 50) &&
            found(c = r.seq(30, 0, {1660, 716, 271, 1552})) && c < i && r.F(15038) > 51000 &&
            r.F(15013) < 50 && r.F(15015) > 30 && r.F(15014) < 10 && r.report(20949, 48))
            return true;
    }
    // 27.
    {
        i32 p = 0, q = 0;
        if (in(lw, 16384, 65536) && r.count_in(189, 0, 0, 1, 3) && r.count_in(689, 0, 0, 4, 8) &&
            found(p = r.delim(189, 0, 3)) && p > 8192 && r.count_in(1031, 0, 0, 2, 5) &&
            r.count_in(168, 0, 0, 50, 90) && r.count_in(1561, 0, 0, 1, 2) &&
            found(q = r.next(1501)) && found(r.next(1501, q + 1)) && r.F(15013) > 40 &&
            r.F(15014) > 20 && r.F(15014) < 30 && r.F(15015) > 20 && r.F(15015) < 30 &&
            in(H[39], 1000, 3000) && H[92] > H[120] / 2 && H[32] < lw / 100 &&
            found(r.seq(50, 0, {1561, 139, 1332})) && r.report(20963, 27))
            return true;
    }
    // 28.
    {
        i32 a = 0, b = 0, k = 0;
        if (in(lw, 102400, 2097152) && r.cnt(168, 0, 65536) == 1 &&
            r.count_in(1501, 0, 65536, 1, 3) && found(a = r.next(491)) && pct(a, lw) > 95 &&
            r.count_in(189, a, 0, 6, 10) && r.F(15013) > 80 && H[32] < 100 &&
            found(b = r.next(491, a + 8)) && (k = r.cnt(189, a, b)) > 0 && r.cnt(503, a, b) == k &&
            found(r.seq(100, b, {980, 829, 164, 15})) && no_space(r, 1024, 8192) &&
            r.report(20952, 27))
            return true;
    }
    // 29.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 1024, 4096) && r.cnt(1592) == 1 && r.count_in(1174, 0, 0, 3, 5) &&
            found(a = r.next(1592)) && found(b = r.seq(15, a, {1174, 1382})) && b - a > lw / 2 &&
            found(c = r.seq(100, 0, {393, 1174, 116})) && c < 200 && r.count_in(1544, c, b, 2, 3) &&
            r.F(15013) > 80 && a + 600 < lw && no_space(r, a + 20, 500) && r.report(20954, 27))
            return true;
    }
    // 30. Word 176 chooses the branch; the other is not tried.
    {
        i32 a = 0, b = 0, n = 0, d = 0, e = 0, c = 0, k = 0;
        if (in(lw, 8192, 32768) && r.has(645) && found(a = r.next(1086)) && a >= lw / 15 &&
            a <= lw / 6 && found(b = r.next(1273, a)) && b > lw - 100 && b - a > lw / 2 &&
            in(n = r.cnt(139), 101, 249)) {
            if (r.has(176)) {
                // The two branches place 1187 differently against n. For n = 150 this one needs
                // fewer than 75 occurrences, while the other needs 50 to 150.
                if (r.cnt(1187) < n / 2 && found(d = r.seq(100, 0, {1144, 645, 176})) && d > 1024 &&
                    found(e = r.seq(80, d, {139, 522, 139, 883, 19})) && in(e - d, 100, 300) &&
                    r.report(20304, 27))
                    return true;
            } else if (r.count_in(1187, 0, 0, n / 3, n) &&
                       found(c = r.seq(200, 0, {883, 1043, 634, 1187, 756, 1086, 1025, 1025})) &&
                       c > 1024 && found(r.seq(100, c, {1144, 645})) &&
                       (k = r.cntb(437, 0, 0, 8, 20)) > 0 && r.cnt(407) == k &&
                       r.report(20959, 27)) {
                return true;
            }
        }
    }
    // 31.
    {
        i32 a = 0, e = 0, m = 0, b = 0;
        if (in(lw, 700, 2097152) && found(a = r.next(1717)) && a < 100 && found(e = r.next(181)) &&
            e > a && in(e - a, 600, 800) && r.cnt(1416, a, e) == 1 &&
            r.count_in(236, a, e, 5, 7) && found(m = r.seq(150, a, {701, 168, 1584, 236})) &&
            m < e && r.cnt(334, a, e) == 3 && found(b = r.seq(30, a, {1416, 236})) &&
            b + 100 < e && r.d2in(496, cut(W, b + 10, 50)) && r.report(20964, 27))
            return true;
    }
    // 32. One segment can step n from 3 to 5; the rule then does not hold.
    {
        i32 t = 0;
        if (in(lw, 700, 2048) && H[44] > 25 && H[91] == 2 && r.count_in(1031, 0, 0, 5, 15) &&
            r.count_in(491, 0, 0, 3, 6) && r.cnt(236) == 1 && r.cnt(1625) == 1 &&
            found(t = r.next(236)) && t > 20 && r.has(1539, t - 20, t) && in(digits, 70, 300) &&
            digits >= 2 * H[44] && digits <= 4 * H[44] &&
            (found(r.seq(20, 0, {1444, 185, 379})) || r.cnt(314) == 1) && four_segments_1031(r) &&
            r.report(20965, 27))
            return true;
    }
    // 33.
    {
        i32 a = 0, b = 0;
        if (in(lw, 1024, 8192) && found(a = r.next(448)) && lw - a < 200 &&
            found(b = r.next(761)) && b < 200 && pct(a - b, lw) > 90 && r.has(761, b, b + 10) &&
            r.F(15013) > 70 && r.F(15038) > 50000 && H[32] < lw / 100 && H[40] >= H[91] &&
            H[40] <= 2 * H[91] && in(H[39], 2, 10) && r.d2in(130, upto(W, 0, b)) &&
            r.report(20969, 46))
            return true;
    }
    // 34.
    {
        i32 a = 0, b = 0, c = 0, k = 0, m = 0, d = 0;
        if (in(lw, 8192, 16384) && found(a = r.next(427)) && a < 1024 &&
            r.count_in(1689, 0, a, 1, 3) && d2starts(cut(W, a + 10, 8), 369) &&
            r.count_in(1184, 0, 0, 1, 3) && r.count_in(202, 0, 0, 1, 2) &&
            r.count_in(1382, 0, 0, 3, 5) && r.count_in(1561, 0, 0, 2, 5) &&
            found(b = r.next(480)) && b > 2000 && found(c = r.next(1685, b)) &&
            in(k = c - b, 800, 2000) && (m = r.cntb(480, 0, 0, 4, 8)) > 0 &&
            r.cnt(480, b, c) == m && r.count_in(491, b, c, 1, 2) &&
            found(d = r.seq(100, 0, {1561, 1315, 1685, 104, 1652, 1652, 1652})) && d > c &&
            d > lw / 2 && r.hash(cut(W, b, k)) == 0xF6CA9C81u && r.report(20982, 48))
            return true;
    }
    // 35.
    {
        i32 a = 0, b = 0, c = 0, d = 0;
        // beyond > 4096 asks for an object more than 4096 bytes larger than W itself.
        if (in(lw, 6000, 16384) && beyond > 4096 && r.count_in(1305, 0, 0, 250, 800) &&
            r.count_in(1174, 0, 0, 1, 2) && r.count_in(547, 0, 0, 1, 3) &&
            r.count_in(168, 0, 0, 6, 20) && r.count_in(1031, 0, 0, 1, 2) &&
            r.count_in(1561, 0, 0, 4, 8) && digits > letters && found(a = r.next(1305)) && a < 10 &&
            found(b = r.next(1305, a + 1)) && in(b - a, 1024, 2048) && found(c = r.next(1174)) &&
            c > b && c > lw / 2 && found(d = r.next(1702)) && lw - d < 2048 &&
            in(r.F(15015), 25, 40) && r.report(20984, 27))
            return true;
    }
    // 36.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 409600, 1048576) && H[32] < 300 && r.count_in(198, 0, 0, 1, 2) &&
            r.count_in(1573, 0, 0, 1, 2) && r.count_in(761, 0, 0, 1, 2) && r.has(934) &&
            r.count_in(301, 0, 0, 4, 12) && r.count_in(571, 0, 0, 10, 20) && r.F(15013) > 70 &&
            r.F(15038) > 49000 && found(a = r.next(301)) && a < 200 &&
            found(b = r.next(301, a + 1)) && pct(b - a, lw) > 90 &&
            found(c = r.seq(300, 0, {198, 1382, 301, 934})) && c > b && r.report(20985, 27))
            return true;
    }
    // 37.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 6000, 16384) && beyond > 1024 && r.count_in(1305, 0, 0, 50, 800) &&
            r.count_in(1174, 0, 0, 5, 10) && r.count_in(393, 0, 0, 1, 2) &&
            r.count_in(168, 0, 0, 2, 4) && r.count_in(1561, 0, 0, 2, 5) && digits > letters &&
            found(a = r.next(1305)) && a < 10 && found(b = r.next(1305, a + 1)) &&
            in(b - a, 400, 1024) && r.has_from(168, b - 20) &&
            found(c = r.seq(50, b, {1702, 1174})) && lw - c < 100 && r.F(15013) > 30 &&
            r.F(15013) < 45 && r.report(20986, 27))
            return true;
    }
    // 38.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 2048, 4096) && r.cnt(1305) > 100 && found(a = r.next(1305)) &&
            found(b = r.next(1442, a)) && in(b - a, 1000, 2000) && found(c = r.next(1232, b)) &&
            in(c - a, 2000, 4000) && r.has(1473, a, c) && r.cnt(503, a, c) == 1 &&
            r.cnt(981, a, c) == 1 && r.count_in(293, a, c, 1, 3) && r.count_in(236, a, c, 1, 3) &&
            r.count_in(1305, a, c, 100, 200) && r.count_in(1501, a, c, 10, 20) &&
            r.count_in(168, a, c, 8, 12) && r.cnt(139, a, c) == 1 &&
            found(r.seq(30, a, {1473, 298})) && !found(r.seq(30, c, {167, 511})) &&
            r.report(20987, 27))
            return true;
    }
    // 39.
    {
        i32 m = 0, a = 0, b = 0, c = 0, d = 0, e = 0;
        if (in(lw, 10240, 32768) && r.count_in(1305, 0, 0, 600, 1000) &&
            r.count_in(1544, 0, 0, 1, 2) && r.count_in(1473, 0, 0, 2, 4) &&
            r.count_in(236, 0, 0, 1, 2) && r.count_in(1442, 0, 0, 1, 3) &&
            r.count_in(139, 0, 0, 2, 5) && r.count_in(761, 0, 0, 2, 4) &&
            (m = r.cntb(168, 0, 0, 60, 100)) > 0 && r.count_in(491, 0, 0, m / 2, m) &&
            r.F(15015) > 25 && r.F(15014) > 30 &&
            found(a = r.seq(200, 0, {139, 1332, 782, 692})) &&
            found(b = r.seq(200, a, {1442, 612, 491})) && in(b - a, 700, 2048) &&
            found(c = r.seq(100, b, {134, 651, 491, 1442})) && found(d = r.next(185, c)) &&
            d > lw / 2 && found(e = r.next(512, d)) && lw - e < 2000 && r.report(20988, 27))
            return true;
    }
    // 40.
    {
        i32 a = 0;
        if (in(lw, 16384, 65536) && digits > letters && beyond > 16384 && r.cnt(1305) > 500 &&
            r.count_in(1709, 0, 0, 1, 2) && r.count_in(1327, 0, 0, 1, 3) &&
            r.count_in(407, 0, 0, 1, 2) && found(a = r.seq(100, 0, {1327, 407, 1431, 852})) &&
            a > lw / 4 && r.has(441, a - 100, a) && r.d2in(358, upto(W, a - 100, a)) &&
            r.report(20989, 27))
            return true;
    }
    // 41.
    {
        i32 k = 0, a = 0, b = 0;
        if (in(lw, 16384, 131072) && ls - lw > 16384 && (k = r.cntb(181, 0, 0, 1, 5)) > 0 &&
            r.cnt(433) == k && found(a = r.next(181)) && in(a, 4096, 8192) &&
            found(b = r.seq(200, 0, {1232, 656, 433})) && b < a && a - b < 10 &&
            r.cnt(1031, a, a + 100) == 1 && r.cnt(1501, a, a + 100) == 1 &&
            r.count_in(1031, 0, a, 4, 8) && H[47] >= lw / 30 && H[47] <= lw / 10 &&
            r.count_in(1501, 0, 0, 5, 15) && quoted_arguments(W) > 20 && r.report(20990, 27))
            return true;
    }
    // 42.
    {
        i32 a = 0, b = 0;
        if (in(lw, 8192, 16384) && r.F(15013) > 80 && r.count_in(393, 0, 0, 1, 2) &&
            r.count_in(168, 0, 0, 1, 2) && found(a = r.next(168)) && lw - a < 1024 &&
            found(b = r.seq(300, a, {491, 393, 1451})) && lw - b < 1024 &&
            r.count_in(1501, 0, a, 4, 12) && r.count_in(1501, 0, 0, 15, 30) && H[32] >= H[59] &&
            H[32] <= 2 * H[59] && r.report(20993, 27))
            return true;
    }
    // 43.
    {
        i32 e = 0, a = 0;
        if (in(lw, 32768, 131072) && found(e = r.next(189)) && lw - e < 50 &&
            found(a = r.next(916)) && lw - a < 1024 && r.count_in(1501, a, 0, 2, 6) &&
            r.F(15013) < 20 && r.F(15015) > 50 && r.cnt(1451, a, e) == 1 &&
            r.cnt(1700, a, e) == 1 && r.cnt(1407, a, e) == 1 && r.count_in(1305, a, e, 10, 30) &&
            in(H[34], 300, 600) && r.report(20996, 27))
            return true;
    }
    // 44.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 500, 1024) && r.count_in(1592, 0, 0, 1, 3) && r.count_in(75, 0, 0, 1, 2) &&
            found(a = r.seq(40, 0, {1592, 168})) && a < 100 &&
            found(b = r.seq(20, 0, {75, 916})) && lw - b < 50 && r.cnt(440, a, b) == 1 &&
            r.cnt(1144, a, b) == 1 && r.cnt(761, a, b) == 2 && in(H[96], 3, 6) &&
            found(c = r.seq(150, a, {761, 916, 1144, 721})) && c > lw / 2 && r.F(15038) > 51000 &&
            r.report(20999, 27))
            return true;
    }
    // No report call returned true. If out_of_memory is set in the context, this result does not
    // mean that the sample of rule 16 was compared.
    return false;
}
