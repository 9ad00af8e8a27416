// JavaScript rule function 5, block 6: the last rules of the function. Word chains and counts
// against size windows and the byte histogram, exact samples recognised by the host's hash, short
// names taken from the text and compared with later text, a number read after '[', and one rule
// that re-reads the object beyond the raw text, appends it to W and counts words in a private
// index over the normalised result. A slice or byte test that would reach before offset 0 does
// not hold; one that would pass the end of W is cut there. Every byte of W is read through
// byte_at.
#include "module/char_class.h"
#include "module/scan_input.h"
#include "rules/js/js_rules_5_blocks.h"
#include "text/dictionaries.h"

namespace {

// W[a..+n) cut at the end of W; empty (so no search finds anything) when a < 0.
ByteSpan cut(const ByteSpan& w, i32 a, i32 n) {
    // The span starts out null and empty, and the result of slice_cut is not looked at, so callers
    // learn of a failed or shortened slice only from its length. With 100 bytes in W, cut(W, 90,
    // 20) gives 10 bytes.
    ByteSpan out{nullptr, 0};
    slice_cut(w, a, n, &out);
    return out;
}

// W[a..b) cut at the end of W; empty when a < 0 or b <= a.
ByteSpan upto(const ByteSpan& w, i32 a, i32 b) { return b > a ? cut(w, a, b - a) : ByteSpan{nullptr, 0}; }

// W[a..+n), cut at the end, exists and holds no space.
bool no_space(const RuleContext& r, i32 a, i32 n) {
    // A piece cut short still passes when its remaining bytes hold no space: with 1000 bytes in W,
    // a = 950 and n = 100 test 50 bytes. Only 0x20 is looked for, so tabs and line breaks do not
    // fail the test. A piece that starts at or beyond the end of W is empty and does fail.
    const ByteSpan t = cut(r.W, a, n);
    return len(t) > 0 && !found(r.find_bytes(t, " "));
}

// W[a..+len(t)) equals t (a slice cut short at the end of W does not).
bool equals_at(const ByteSpan& W, i32 a, const ByteSpan& t) {
    // An empty t must not match, or a name that was never read would equal the text at any offset.
    return len(t) > 0 && same(W, a, t, 0, len(t));
}

// Passed to first_byte in rule 24 as the test for the closing quote; single quotes do not count.
bool is_quote2(u8 b) { return b == 0x22; }

// Rule 1: the first of the anchors A to D that passes, or -1.
i32 first_anchor(const RuleContext& r) {
    // The offset returned has only passed the looser limit lw / 2. Rule 1 tests it again against
    // lw / 10, and when that fails the later anchors are not tried in its place.
    const i32 lw = len(r.W);
    i32 a = 0;
    // Anchor A. For the shortest text rule 1 admits, 102401 bytes, lw / 2 is 51200, so a must lie
    // below 50176. The spaces are looked for from 100 bytes past a, which leaves the words around
    // a out of the test.
    if (found(a = r.seq(50, 0, {1031, 468})) && a + 1024 < lw / 2 && no_space(r, a + 100, 100))
        return a;
    // Anchor B takes word 468 without the word 1031 that A wants with it, and pays for that with a
    // place in the first 100 bytes and 1 or 2 of word 1501 in the first 32768. Only the first word
    // 468 of the text is looked at.
    if (found(a = r.next(468)) && a < 100 && r.count_in(1501, 0, 32768, 1, 2) &&
        a + 1024 < lw / 2 && no_space(r, a + 100, 100))
        return a;
    if (found(a = r.next(168)) && a < 50 && r.count_in(1501, 0, 32768, 1, 3) &&
        a + 1024 < lw / 2 && no_space(r, a + 100, 100))
        return a;
    // Anchor D tests 200 bytes starting 200 past a, where the other anchors test 100 bytes
    // starting 100 past it.
    if (found(a = r.seq(200, 0, {1407, 168, 189})) && a + 1024 < lw / 2 &&
        no_space(r, a + 200, 200))
        return a;
    return -1;
}

// Rule 15: the colons of the line at p (L bytes) followed within 4 bytes by word 1117, 1539 or
// 1305 (u), and those of them that come 6 bytes after dictionary-1 word 156 (v).
bool colon_line(const RuleContext& r, i32 p, i32 L) {
    const ByteSpan& W = r.W;
    i32 u = 0, v = 0;
    // One colon adds at most 1 to u, however many of the three words follow it, and it can add to
    // v only after it has added to u. Ten such colons with one word 156 among them give u = 10 and
    // v = 1 and pass; a second word 156 makes v = 2 and fails.
    for (i32 i = 0; i < L; ++i) {
        const i32 o = p + i;
        if (!is(W, o, ':')) continue;
        if (r.cnt(1117, o, o + 4) != 0 || r.cnt(1539, o, o + 4) != 0 || r.cnt(1305, o, o + 4) != 0) {
            ++u;
            // For a colon in the first six bytes of W the slice would start before offset 0 and is
            // empty, so such a colon can count in u but not in v.
            if (d1starts(cut(W, o - 6, 6), 156)) ++v;
        }
    }
    return in(u, 8, 16) && v == 1;
}

// Rule 17: the first 86 bytes above 0x20 from c, copied into a zeroed 86-byte buffer; the hash of
// the first 85. out_of_memory is set when the buffer cannot be had.
bool printable_sample(Set5Context& c, i32 from, u32 target) {
    const RuleContext& r = c.r;
    const i32 lw = len(r.W);
    WorkBuffer buffer(86, true, r.services);
    if (!buffer.ok()) {
        // The caller sees a plain false, and the rules after 17 still run; out_of_memory is the
        // one trace that this rule was not decided.
        c.out_of_memory = true;
        return false;
    }
    i32 n = 0;
    // Dropping bytes up to 0x20 makes the hash independent of spacing and line breaks: "a = 1"
    // goes in as "a=1". The bound n < 86 also keeps the writes inside the buffer.
    for (i32 i = max_of(from, 0); i < lw && n < 86; ++i) {
        const i32 x = byte_at(r.W, i);
        if (x > 0x20) buffer.data()[n++] = static_cast<u8>(x);
    }
    // One more byte is required than is hashed, so a text with exactly 85 such bytes after the
    // start does not match even if their hash would.
    if (n < 86) return false;
    return r.hash(buffer.span(85)) == target;
}

// Rule 18: some offset o in b..b + 49 starts "//".
bool comment_after(const ByteSpan& W, i32 b) {
    // The pair may straddle the end of the window, with its first slash at b + 49 and its second
    // at b + 50.
    for (i32 o = b; o < b + 50; ++o)
        if (is(W, o, '/') && is(W, o + 1, '/')) return true;
    return false;
}

// Rule 26: a name assigned on the line at a (after its first s bytes) that follows some later
// word 1276 six bytes on, and then a line starting at a word 1031 with the name nine bytes on.
bool assigned_name_reused(const RuleContext& r, i32 a, i32 s) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // The slice ends at a + 100 whatever s is: s = 20 leaves 80 bytes from a + 20. A line running
    // past that point is measured only up to it.
    const i32 L = line(cut(W, a + s, 100 - s));
    if (!in(L, 11, 49)) return false;
    ByteSpan t{nullptr, 0};
    bool named = false;
    i32 q = a;
    // An '=' with no name after it, or whose name is not found behind a word 1276, is passed over
    // and the next '=' of the line gets its turn. The first name that matches ends the loop.
    for (i32 i = 0; i < L && !named; ++i) {
        if (!is(W, a + s + i, '=')) continue;
        ByteSpan v{nullptr, 0};
        if (!name(cut(W, a + s + i + 1, 100 - s - i - 1), &v) || len(v) == 0) continue;
        // The search starts 80 bytes before a, then before the last word 1276 found.
        const i32 p = r.next(1276, q - 80);
        if (!found(p)) continue;
        // q moves even when the name does not match at p, so the search for the next '=' starts
        // from this word 1276 and no longer from a.
        q = p;
        if (equals_at(W, p + 6, v)) {
            t = v;
            named = true;
        }
    }
    if (!named) return false;
    const i32 n = r.cnt(1031);
    // With q = 1 the first search below starts at offset 9, so a word 1031 before that offset is
    // never tried as a start. Later rounds step 8 bytes past the last hit, and n bounds the number
    // of rounds.
    q = 1;
    for (i32 k = 0; k < n; ++k) {
        q = r.next(1031, q + 8);
        if (!found(q)) return false;
        i32 e = 0;
        // The line feed before q puts the word at the start of a line. The next word 1031 gives
        // the distance to test: with q = 5000 and e = 6500 it is 1500 and passes. A candidate that
        // fails does not end the search; the loop goes on to the next word 1031.
        if (byte_at(W, q - 1) == 0x0A && q + 1024 < lw && equals_at(W, q + 9, t) &&
            found(e = r.next(1031, q + 1)) && in(e - q, 1300, 3000))
            return true;
    }
    return false;
}

// Rule 27: W followed by the object beyond the raw text, normalised, in a private word index
// that must count 1..3 of word 1174 and 5..8 of word 393. The buffer and the index are given back
// on every path; a seek, read, normalisation or index failure ends the rule without a status, a
// buffer or index the host cannot give sets out_of_memory.
bool object_tail_words(Set5Context& c) {
    const RuleContext& r = c.r;
    const ByteSpan& W = r.W;
    const u32 size = r.state->object_size;
    const u32 lr = static_cast<u32>(len(r.R));
    // The read count size - len(R) must not be negative.
    if (lr > size) return false;
    // size + 1 bytes, plus one for the terminator the normalisation writes after its output.
    const u64 bytes = static_cast<u64>(size) + 2;
    // The sum is made in 64 bits because size + 2 does not fit 32 bits for sizes 0xFFFFFFFE and
    // 0xFFFFFFFF. For those the request is 0 bytes and not a wrapped small number.
    WorkBuffer buffer(bytes <= 0xFFFFFFFFu ? static_cast<u32>(bytes) : 0, true, r.services);
    if (!buffer.ok()) {
        c.out_of_memory = true;
        return false;
    }
    // W fills the front of the buffer and the rest of the object goes right behind it. This fits
    // because rule 27 has already tested len(R) >= lw. With size 1000, len(R) 600 and lw 500, W
    // takes bytes 0 to 499, the 400 bytes read take 500 to 899, and the rest stays zero. A new
    // caller has to make the same length test first.
    for (i32 i = 0; i < len(W); ++i) buffer.data()[i] = static_cast<u8>(byte_at(W, i));
    const i32 low = len(r.R);
    // The offset goes in as two 32-bit halves, the upper one being the sign extension of the
    // lower. For a length, which is not negative, the upper half is 0.
    if (host_seek(r.state->file, static_cast<u32>(low), low < 0 ? 0xFFFFFFFFu : 0u, 0, r.services) != 0)
        return false;
    const u32 count = size - lr;
    // When the raw text reaches the end of the object there is nothing to read, and W alone is
    // normalised and counted. A short read ends the rule, so a partly filled tail is never
    // counted.
    if (count > 0 && host_read(buffer.data() + len(W), 1, count, r.state->file, r.services) < count)
        return false;
    // The span has a fixed length of size + 1 and not the number of bytes filled in, so it can end
    // in zero bytes. They are zeros because the buffer was asked for zeroed.
    const ByteSpan whole{buffer.data(), size + 1};
    ByteSpan text{buffer.data(), 0};
    // Input and output start at the same address, so the normalised text overwrites the joined
    // bytes. Output of the full size + 1 bytes still leaves the last byte of the buffer for the
    // terminator.
    if (scaninput_normalise_text(&whole, &text) != STATUS_OK) return false;
    PrivateIndex index;
    // The private index borrows the matcher of the shared one but keeps its own counts, so r.index
    // goes on describing W for rules 28 to 40.
    Status s = index.create(wordidx_matcher(r.index), r.services);
    if (s == STATUS_OK) s = index.scan(WORD_STREAM_MAIN, text);
    // Only a lack of memory is passed on to the context; other failures of create or scan just
    // make the rule not hold.
    if (s == STATUS_NO_MEMORY) c.out_of_memory = true;
    if (s != STATUS_OK) return false;
    const WordTerms words = index.on(WORD_STREAM_MAIN);
    return words.count_in(1174, 0, 0, 1, 3) && words.count_in(393, 0, 0, 5, 8);
}

// Rule 39: three names between word 1276 and p, the third found again before p, and within 50
// bytes after p the second name right before a '[' with a number above 4096 after it (before any
// '+').
bool indexed_names(const RuleContext& r, i32 p) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // The start is clamped to 0 for p below 150. The search asks for the first word 1031 from
    // there and then the first word 1276 after it; if that one is not 30 to 100 bytes before p, no
    // later one is tried.
    const i32 s = r.next(1031, max_of(p - 150, 0));
    const i32 q = found(s) ? r.next(1276, s) : -1;
    if (!found(q) || q >= p || !in(p - q, 30, 100)) return false;
    // The word's length comes from the dictionary, so o1 is the first byte after word 1276 and
    // follows the dictionary if its text changes.
    const i32 o1 = q + dict_word_length(DICT_1, 1276);
    ByteSpan t1{nullptr, 0}, t2{nullptr, 0}, t3{nullptr, 0};
    // The bound o1 + 10 < p leaves room for the parts still to come. A first name that fills the
    // whole stretch up to p is refused, since nothing would be left for the other two.
    if (!(o1 + 10 < p) || !name(upto(W, o1, p), &t1) || len(t1) < 2 || len(t1) >= p - o1)
        return false;
    const i32 e = r.delim(1685, o1, 3);
    if (!found(e) || e >= p) return false;
    // The extra 1 steps over one byte after word 1685 without looking at it.
    const i32 o2 = e + dict_word_length(DICT_1, 1685) + 1;
    if (!(o2 + 10 < p) || !name(upto(W, o2, p), &t2) || len(t2) < 2) return false;
    // o3 follows t2 whatever spaces name skipped before it.
    const i32 o3 = o2 + len(t2) + 1;
    // The length of t2 does not include skipped spaces. With o2 = 100 and a four-byte name, o3 is
    // 105: one byte past the name's end if it began at 100, right behind it if it began at 101.
    // More skipped spaces put o3 inside t2.
    if (!(o3 + 10 < p) || !name(upto(W, o3, p), &t3) || len(t3) < 2) return false;
    // The search for the second use of t3 starts len(t3) bytes after o3, so the first use does not
    // satisfy it by itself. The bound p + 50 < lw keeps the loop below inside W.
    if (!(p + 50 < lw) || !found(r.find_bytes(upto(W, o3 + len(t3), p), t3.data, len(t3))))
        return false;
    for (i32 i = 0; i < 50; ++i) {
        if (is(W, p + i, '[')) {
            // The name must end right at the bracket: for t2 "ab", the text "ab[5000]" passes and
            // "ab[4096]" does not. A '[' that fails does not end the loop, so a later one can
            // still pass, whereas a '+' ends it at once.
            if (equals_at(W, p + i - len(t2), t2) && decimal_u32(W, p + i + 1) > 4096) return true;
        } else if (is(W, p + i, '+')) {
            return false;
        }
    }
    return false;
}

}  // namespace

// The rules run in order, and the first report that returns true ends the block; a report that
// returns false lets the following rules run. Offsets are assigned inside the conditions and used
// by the terms after them, so the order of terms matters: moving one ahead of the search that sets
// its offset would test a stale 0. The braces give each rule its own a, b and c.
bool rules_js_set5_block6(Set5Context* ctx) {
    Set5Context& cx = *ctx;
    RuleContext& r = cx.r;
    const ByteSpan& W = r.W;
    const auto H = r.H;
    const i32 lw = len(W);
    const i32 ls = len(r.T);
    // These three counts are taken ready-made from the context and not worked out here, so they
    // must be set before the block is called.
    const i32 digits = cx.digits;
    const i32 letters = cx.letters;
    const i32 punct = cx.punct;

    // 1. The first anchor that passes decides; the others are not tried after it.
    {
        // f records that the last 100 bytes hold no space. It is set only for texts up to 262144
        // bytes; longer ones must show the sequence 189, 503, 689 instead and leave f false.
        bool f = false;
        i32 a = 0, e = 0;
        // The stretch measured ends at the end of W when f is set, else at the next word 468 from
        // a + 4. With lw = 200000, a = 5000 and f set, it is 195000 bytes, about 97 percent, and
        // passes the limit of 90.
        if (lw > 102400 && H[32] < 200 && in(r.N, 524288, 2097152) &&
            r.count_in(503, 0, 0, 1, 5) && r.count_in(189, 0, 0, 1, 5) &&
            r.count_in(980, 0, 0, 1, 2) && r.F(15013) > 80 && found(r.seq(100, 0, {164, 15})) &&
            (lw > 262144 ? found(r.seq(80, 0, {189, 503, 689}))
                         : (f = no_space(r, lw - 100, 100))) &&
            found(a = first_anchor(r)) && a + 1024 < lw / 10 && r.d2in(554, cut(W, a, 200)) &&
            a + 16384 < lw / 2 && no_space(r, a + 1024, 8192) &&
            found(e = f ? lw : r.next(468, a + 4)) && e > a && pct(e - a, lw) > 90 &&
            r.report(21005, 27))
            return true;
    }
    // 2.
    {
        i32 k = 0, a = 0, b = 0, c = 0;
        // Commas must number between one and two times the '=' signs: 300 of the latter allow 300
        // to 600 commas. Counts of 2 to 4 for word 393 get through cntb but are turned down by the
        // test on k. The second word 1501 is searched from a + 4 so that the first is not found
        // again; other rules below step on the same way.
        if (in(lw, 524288, 2097152) && H[44] >= H[61] && H[44] <= 2 * H[61] && r.cnt(189) == 1 &&
            (k = r.cntb(393, 0, 0, 1, 8)) > 0 && (k == 1 || in(k, 5, 8)) &&
            r.count_in(1174, 0, 0, 3, 6) && r.count_in(236, 0, 0, 2, 3) &&
            r.count_in(168, 0, 0, 3000, 5000) && found(a = r.next(1501)) && a < 10 &&
            found(b = r.next(1501, a + 4)) && b - a > lw / 5 && r.F(15015) > 30 &&
            r.F(15015) < 50 && r.F(15014) < 20 && found(c = r.seq(500, b, {1174, 1174, 393})) &&
            c >= lw / 4 && c <= lw / 2 && r.F(15038) > 49000 && r.report(21007, 27))
            return true;
    }
    // 3.
    {
        i32 a = 0, b = 0;
        // Only the gap between the first two words 1305 is measured; if it has the wrong size,
        // later gaps are not tried. The counts after it are taken inside that gap.
        if (in(lw, 102400, 1048576) && r.has(1233) && r.has(934) && r.has(410) &&
            r.cnt(1305) > 100 && found(a = r.next(1305)) && found(b = r.next(1305, a + 4)) &&
            in(b - a, 32768, 65536) && r.count_in(34, a, b, 40, 100) &&
            r.count_in(934, a, b, 2, 6) && r.cnt(1414, a, b) == 1 && r.F(15038) > 50000 &&
            r.report(21011, 51))
            return true;
    }
    // 4.
    {
        i32 a = 0, b = 0, c = 0;
        // a > 1024 has to come before the search that starts at a - 300, because it keeps that
        // start above 0. The sequence found there must lie less than 20 bytes before a, and the
        // last sequence must lie in the final 1024 bytes.
        if (in(lw, 50000, 80000) && r.count_in(1319, 0, 0, 2, 4) &&
            r.count_in(1702, 0, 0, 6, 10) && r.count_in(1451, 0, 0, 1, 2) &&
            r.count_in(783, 0, 0, 2, 5) && found(a = r.next(1451)) && a > 1024 &&
            found(b = r.seq(300, a - 300, {1561, 1702, 168, 491})) && b < a && a - b < 20 &&
            found(c = r.seq(400, 0, {1319, 1702, 1702, 491, 1319})) && lw - c < 1024 &&
            r.F(15038) > 55000 && H[32] < lw / 20 && r.F(15015) > 15 && r.report(21017, 27))
            return true;
    }
    // 5.
    {
        // Both variables are reused: every search starts where the one before it ended up, which
        // forces the order of the words. The line length at the end is measured from p and not
        // from the line's beginning, so bytes before p on the same line do not count.
        i32 p = 0, d = 0;
        if (in(lw, 2048, 4096) && r.count_in(1592, 0, 0, 1, 3) && r.count_in(437, 0, 0, 1, 2) &&
            r.count_in(883, 0, 0, 1, 2) && r.count_in(1392, 0, 0, 2, 4) &&
            r.count_in(1031, 0, 0, 3, 4) &&
            found(p = r.seq(150, 0, {1392, 1592, 1592, 1544, 1392, 195})) &&
            found(p = r.next(437, p)) && p < lw / 2 && r.F(15013) > 70 &&
            found(d = r.seq(150, p, {1031, 761, 656})) &&
            found(d = r.seq(100, d, {370, 1155, 1267, 1652})) && lw - d < 100 &&
            in(line(upto(W, p, lw)), 1000, 2500) && r.report(21018, 46))
            return true;
    }
    // 6.
    {
        i32 a = 0, b = 0;
        // In a text this short the two sequences pin both ends: one falls in the last 30 bytes,
        // the other in the first 50.
        if (in(lw, 200, 300) && r.cnt(189) == 1 && r.cnt(441) == 1 &&
            r.count_in(1501, 0, 0, 3, 4) && found(a = r.seq(150, 0, {441, 1501, 189})) &&
            lw - a < 30 && found(b = r.seq(50, 0, {1278, 657, 1315})) && b < 50 &&
            in(H[61], 3, 5) && r.report(21021, 27))
            return true;
    }
    // 7. One report, from the first tail that holds.
    {
        i32 a = 0, b = 0;
        // The two tails leave a gap on purpose of their limits: a text of 16384 to 65536 bytes
        // meets neither, although the outer window admits it. The large tail asks for a higher
        // F(15013) and fewer spaces than the small one.
        if (in(lw, 4096, 2097152) && r.count_in(189, 0, 0, 2, 10) && r.count_in(980, 0, 0, 1, 2) &&
            found(a = r.seq(100, 0, {980, 164, 15})) &&
            found(b = r.seq(100, 0, {189, 98, 168, 491})) && b > a && b < 1024 &&
            ((r.N > 262144 && lw > 65536 && b + 8192 < lw && r.F(15013) > 80 && H[32] < 100 &&
              no_space(r, b + 1024, 1024)) ||
             (lw < 16384 && b + 1024 < lw && r.F(15013) > 70 && H[32] < 300 &&
              no_space(r, b + 1024, 1024))) &&
            r.report(21022, 27))
            return true;
    }
    // 8. letters > digits chooses the branch; the other is not tried.
    {
        i32 a = 0, b = 0, c = 0;
        if (in(lw, 16384, 1048576) && r.count_in(1174, 0, 0, 40, 100) &&
            r.count_in(1345, 0, 0, 5, 20) && r.count_in(1696, 0, 0, 2, 5) &&
            r.count_in(1391, 0, 0, 1, 5)) {
            ByteSpan slice{nullptr, 0};
            i32 second = 0;
            // code stays 0 unless a branch passes all its own tests, and the shared test below
            // then skips the still empty slice and the report.
            u32 code = 0;
            if (letters > digits) {
                if (r.count_in(448, 0, 0, 5, 30) && r.count_in(1012, 0, 0, 5, 10) &&
                    r.count_in(1544, 0, 0, 15, 40) && r.cnt(1678) > 30 &&
                    found(a = r.seq(100, 0, {1391, 800})) &&
                    found(c = r.seq(150, 0, {1573, 909, 1573, 307})) && c > a && c > 1024) {
                    // c > 1024 was tested above, so the 200 bytes before c all exist.
                    slice = cut(W, c - 200, 200);
                    second = 323;
                    code = 21023;
                }
            } else if (r.count_in(448, 0, 0, 2, 5) && H[120] >= ls / 5 && H[120] <= ls / 3 &&
                       found(a = r.seq(100, 0, {1391, 800})) && found(b = r.next(1501, a)) &&
                       b - a > lw / 2 && a + 8192 < lw) {
                slice = cut(W, a, 8192);
                second = 507;
                code = 21024;
            }
            // Dictionary-2 word 324 is wanted in both branches; second and the slice differ with
            // the branch that filled them.
            if (code && r.d2in(324, slice) && r.d2in(second, slice) && r.report(code, 27))
                return true;
        }
    }
    // 9.
    {
        i32 a = 0, b = 0;
        // b must fall in the last tenth of the text while the first word 1501 stands in the first
        // 100 bytes. In 100000 bytes, b = 95000 passes.
        if (in(lw, 65536, 1048576) && r.count_in(189, 0, 0, 2, 5) && found(a = r.next(1501)) &&
            a < 100 && found(b = r.seq(50, 0, {189, 503})) && pct(b, lw) > 90 &&
            r.count_in(1345, 0, 0, 1, 2) && r.count_in(15, 0, 0, 1, 2) &&
            r.count_in(980, 0, 0, 1, 2) && r.count_in(1501, 0, 0, 5, 15) && r.F(15013) > 70 &&
            found(r.seq(100, 0, {980, 829, 164, 15})) && r.report(21025, 27))
            return true;
    }
    // 10.
    {
        i32 a = 0, b = 0, c = 0;
        // '&' must be the most frequent byte and make up more than a third of the length, so more
        // than 10000 of them in 30000 bytes. The first two words 1501 must also lie more than half
        // the text apart.
        if (in(lw, 10240, 32768) && r.has(393) && r.count_in(189, 0, 0, 1, 2) &&
            r.count_in(507, 0, 0, 1, 2) && r.count_in(254, 0, 0, 1, 2) && r.F(15015) > 70 &&
            found(a = r.seq(150, 0, {254, 393, 1646, 322, 507})) && lw - a < 500 &&
            r.topbyte() == '&' && r.topcount() > lw / 3 && found(b = r.next(1501)) && b < 100 &&
            found(c = r.next(1501, b + 4)) && c - b > lw / 2 && r.report(21029, 27))
            return true;
    }
    // 11. The first feature gate that passes lets the rule go on.
    {
        i32 a = 0;
        // The second sequence is searched only when the first is missing and '_' and '=' together
        // number more than 16384. Whichever is found sets a, and both dictionary-2 words must then
        // lie in the same 200 bytes from a.
        if ((in(lw, 32768, 131072) || lw > 1048576 || r.N > 3145728) && r.has(380) &&
            r.count_in(484, 0, 0, 1, 3) && r.count_in(988, 0, 0, 1, 5) &&
            r.count_in(986, 0, 0, 1, 5) && r.count_in(544, 0, 0, 3, 5) &&
            r.count_in(89, 0, 0, 15, 30) &&
            ((lw < 131072 && r.F(15013) > 65 && r.F(15014) < 5) ||
             ((r.N > 3145728 || lw > 1048576) && r.F(15013) > 55 && r.F(15014) < 20) ||
             (r.N > 5242880 && lw < 1048576 && r.F(15013) > 40 && r.F(15014) < 15)) &&
            (found(a = r.seq(100, 0, {858, 643, 643})) ||
             (H[95] + H[61] > 16384 && found(a = r.seq(400, 0, {1155, 1652, 761, 858})))) &&
            a + 1024 < lw && r.d2in(233, cut(W, a, 200)) && r.d2in(294, cut(W, a, 200)) &&
            r.report(21031, 46))
            return true;
    }
    // 12.
    {
        i32 a = 0, b = 0;
        // The distance of b from the end is tested before the hash, so the 50 bytes hashed are
        // always a full slice. A single changed byte in them makes the rule fail.
        if ((in(lw, 2048, 8192) || in(lw, 102400, 524288)) && r.has(89) && r.has(540) &&
            r.has(484) && r.count_in(1031, 0, 0, 2, 4) && r.count_in(1155, 0, 0, 4, 8) &&
            in(H[64], 2, 10) && in(H[36], 20, 60) && r.F(15038) > 46000 &&
            found(a = r.next(1031)) && a > 10 && found(b = r.next(540, a)) &&
            r.has_from(576, b) && in(lw - b, 100, 200) && r.hash(cut(W, b, 50)) == 0x4CAA9D6Eu &&
            r.report(21035, 46))
            return true;
    }
    // 13.
    {
        i32 a = 0, b = 0;
        // b + 4096 < lw / 5 keeps the sample whole and near the front: with lw = 40000, b must lie
        // below 3904.
        if (in(lw, 32768, 131072) && r.count_in(222, 0, 0, 1, 2) && r.count_in(962, 0, 0, 20, 40) &&
            r.count_in(860, 0, 0, 1, 2) && r.has(1689, 0, 20) && found(a = r.next(837)) &&
            a < lw / 8 && found(b = r.next(1088, a)) && b + 4096 < lw / 5 && r.F(15013) > 65 &&
            r.F(15014) < 10 && r.hash(cut(W, b, 4096)) == 0x5B4F9F61u && r.report(21038, 27))
            return true;
    }
    // 14.
    {
        i32 k = 0, a = 0, b = 0, c = 0;
        // k ties three counts together: with k = 3 there must be exactly 3 of word 497 and 3 to 6
        // of word 1308.
        if (in(lw, 60000, 102400) && (k = r.cntb(100, 0, 0, 2, 4)) > 0 && r.cnt(497) == k &&
            r.count_in(1308, 0, 0, k, 2 * k) && r.count_in(1487, 0, 0, 5, 10) &&
            r.count_in(1172, 0, 0, 10, 20) && found(a = r.seq(60, 0, {100, 497, 512})) &&
            found(b = r.seq(100, a, {1308, 210, 1487})) && b < 1024 && in(b - a, 150, 300) &&
            r.cnt(181, a, b) == 1 && r.F(15015) > 20 && r.F(15015) < 40 && H[32] < 1024 &&
            found(c = r.next(1327)) && c < b && r.d2in(366, cut(W, c, 100)) &&
            r.report(21040, 27))
            return true;
    }
    // 15.
    {
        i32 a = 0, b = 0, k = 0, c = 0, p = 0, L = 0;
        // Counting from a + 1 leaves out a word that starts at a itself. The line at p is read
        // from a full 1024-byte slice, and its length L is what bounds the loop in colon_line.
        if (in(lw, 5000, 1048576) && r.count_in(236, 0, 0, 1, 20) &&
            found(a = r.seq(200, 0, {236, 254, 484})) && found(b = r.next(1232, a)) &&
            in(b - a, 80, 4000) && (k = r.cntb(254, a + 1, b, 3, 5)) > 0 &&
            r.cnt(484, a + 1, b) == k && found(c = r.next(1709, b)) &&
            r.count_in(1444, a, c, 1, 2) && r.count_in(1232, a, c, 5, 25) &&
            found(p = r.next(918, a)) && p + 1024 < lw && in(L = line(cut(W, p, 1024)), 500, 1024) &&
            colon_line(r, p, L) && r.report(21041, 27))
            return true;
    }
    // 16.
    {
        i32 a = 0;
        // The second sequence is searched from a, so it cannot be satisfied by words that stand
        // only before the first one.
        if (in(lw, 100, 500) && r.cnt(1376) == 1 && r.cnt(980) == 1 &&
            r.count_in(1244, 0, 0, 2, 3) && found(a = r.seq(150, 0, {980, 1376, 1327})) &&
            found(r.seq(30, a, {856, 516})) && r.F(15013) > 60 && r.report(21042, 27))
            return true;
    }
    // 17. The sample needs 86 bytes above 0x20 after c and hashes the first 85.
    {
        i32 a = 0, b = 0, c = 0;
        // Either sequence may set a, the second being tried only when the first is missing. The
        // sample is taken last, so the buffer is requested only once the word and shape tests have
        // passed.
        if (in(lw, 500, 1024) && r.cnt(656) == 1 && r.cnt(761) == 1 && r.cnt(1571) == 1 &&
            (found(a = r.seq(100, 0, {656, 1686, 1539})) ||
             found(a = r.seq(150, 0, {656, 503, 206}))) &&
            r.count_in(412, 0, a, 3, 5) && found(b = r.next(268, a)) &&
            found(c = r.seq(10, b, {135, 701})) && in(lw - c, 100, 250) && r.F(15015) > 20 &&
            r.F(15013) > 60 && printable_sample(cx, c, 0x248784EDu) && r.report(21045, 27))
            return true;
    }
    // 18.
    {
        i32 a = 0, b = 0, c = 0;
        // A line length equal to the slice length means no line break in it: the 8192 bytes before
        // a and the first 2048 of W must each be unbroken. a > 16384 keeps the first of these
        // slices inside W. When b is within 50 bytes of the end, the place of the first word 1305
        // is tested instead of "//".
        if (in(lw, 30000, 1048576) && r.count_in(853, 0, 0, 1, 3) &&
            r.count_in(1305, 0, 0, 1000, 2000) && punct > 5000 && r.count_in(168, 0, 0, 70, 110) &&
            r.count_in(1501, 0, 0, 70, 120) && found(a = r.seq(100, 0, {853, 189, 1031, 1305})) &&
            a > 16384 && found(b = r.next(1702, a)) && r.count_in(1031, 0, b, 2, 5) &&
            (b + 50 <= lw ? comment_after(W, b)
                          : (found(c = r.next(1305)) && (c < 10 || (c > 3000 && is(W, 0, '/'))))) &&
            line(cut(W, a - 8192, 8192)) == 8192 && line(cut(W, 0, 2048)) == 2048 &&
            r.report(21046, 27))
            return true;
    }
    // 19.
    {
        i32 a = 0, b = 0, c = 0;
        // c - a < lw / 8 has no lower limit, so a c that lies before a passes too. The last
        // sequence is searched from c.
        if (in(lw, 3000, 8000) && static_cast<i64>(punct) > 8 * static_cast<i64>(digits) &&
            r.count_in(1174, 0, 0, 8, 12) && r.count_in(484, 0, 0, 2, 4) &&
            r.count_in(189, 0, 0, 2, 4) && found(a = r.seq(150, 0, {484, 174, 174})) &&
            r.count_in(800, 0, a, 1, 2) && r.cnt(1646, 0, a) == 1 &&
            found(b = r.seq(150, 0, {768, 315, 1389, 382, 18})) && b < a &&
            found(c = r.seq(250, 0, {484, 1174, 1208, 448, 1376, 189})) && c - a < lw / 8 &&
            found(r.seq(200, c, {484, 503, 151, 448, 1376, 1174})) && r.report(21055, 27))
            return true;
    }
    // 20.
    {
        i32 n = 0, a = 0, b = 0, c = 0, d = 0;
        // The upper limit grows with n: 120 of word 1388 allow 1 or 2 of word 241. Because n > 50
        // is tested first, n / 50 is at least 1 and the range is never empty.
        if (lw > 1024 && (n = r.cnt(1388)) > 50 && r.count_in(241, 0, 0, 1, n / 50) &&
            found(a = r.seq(60, 0, {241, 168, 1388, 1388, 716})) && found(b = r.next(1444, a)) &&
            in(b - a, 900, 1200) && r.cnt(1497, a, b) == 1 && r.cnt(1646, a, b) == 1 &&
            r.count_in(1388, a, b, 55, 65) && found(c = r.next(168, a)) && c < b &&
            found(d = r.next(491, b)) && d - a < 2048 && r.hash(upto(W, c, d)) == 0x4E9F023Au &&
            r.report(21060, 27))
            return true;
    }
    // 21.
    {
        i32 a = 0, b = 0, c = 0, d = 0, e = 0;
        // The search for word 1501 starts 20 bytes before c and must hit before c, so the two
        // stand close together. Dictionary-2 word 16 is then checked in two places, 4 bytes after
        // d and in the 3 bytes before e.
        if (in(lw, 10000, 20000) && r.count_in(393, 0, 0, 4, 8) && r.count_in(189, 0, 0, 1, 2) &&
            r.count_in(418, 0, 0, 2, 4) && r.count_in(1410, 0, 0, 2, 3) &&
            r.count_in(151, 0, 0, 10, 15) && r.count_in(1376, 0, 0, 2, 5) &&
            r.count_in(1327, 0, 0, 6, 12) && r.cnt(336) < 10 &&
            found(a = r.seq(200, 0, {393, 1174, 178, 168, 75})) &&
            found(b = r.seq(80, a, {393, 1646, 322})) && in(b - a, 500, 1024) &&
            found(c = r.seq(100, b, {336, 1327})) && c < lw / 2 && found(d = r.next(1501, c - 20)) &&
            d < c && d2starts(cut(W, d + 4, 3), 16) && found(e = r.next(1625, d)) && e < c + 300 &&
            d2starts(cut(W, e - 3, 3), 16) && r.report(21072, 27))
            return true;
    }
    // 22.
    {
        i32 a = 0, b = 0, c = 0, d = 0;
        // a > 100 must come before has_from(324, a - 100), which would otherwise start below 0.
        // The start b - 500 is clamped instead, and c + 500 < lw makes sure that the hash covers a
        // full 500 bytes.
        if (lw > 1024 && r.cnt(1388) > 40 && found(a = r.delim(189, r.next(1388), 3)) && a > 100 &&
            r.count_in(189, a, 0, 1, 10) && r.count_in(1646, a, 0, 1, 5) &&
            r.has_from(324, a - 100) && r.has_from(407, a) &&
            found(b = r.seq(200, a - 10, {189, 1388, 1537, 1388, 407})) && b + 1024 < lw &&
            found(c = r.next(1646, b)) && r.count_in(1172, b, c, 8, 14) && in(c - b, 500, 1024) &&
            found(d = r.seq(50, max_of(b - 500, 0), {1263, 168, 491})) && d < b &&
            in(c - d, 900, 1500) && c + 500 < lw && r.hash(cut(W, c, 500)) == 0xAD8FB0E6u &&
            r.report(21075, 27))
            return true;
    }
    // 23.
    {
        i32 m = 0, a = 0, b = 0, c = 0;
        // m is kept to limit word 1031 in proportion: 40 of word 168 allow fewer than 10 of it.
        if (in(lw, 16384, 32768) && r.count_in(1494, 0, 0, 3, 5) && r.count_in(314, 0, 0, 2, 4) &&
            r.count_in(181, 0, 0, 2, 3) && r.count_in(809, 0, 0, 4, 8) &&
            (m = r.cntb(168, 0, 0, 40, 60)) > 0 && r.cnt(1031) < m / 4 &&
            found(a = r.seq(150, 0, {1494, 219, 355, 852})) && a < 500 &&
            found(b = r.seq(40, a, {1645, 657})) && in(b - a, 100, 200) &&
            found(c = r.seq(100, b, {1494, 1196, 801})) && lw - c < 500 && r.F(15013) > 60 &&
            r.F(15013) < 75 && r.report(21100, 27))
            return true;
    }
    // 24. j: the first double quote in the 200 bytes from i.
    {
        i32 n = 0, a = 0, b = 0, c = 0, i = 0, j = 0;
        // The byte before i must be a double quote, so j - i is the length of the quoted text from
        // i, wanted between 80 and 120. n / 70 rounds down: n = 60 gives 0 and asks nothing of
        // word 853 here, n = 140 asks for 2.
        if (in(lw, 1024, 1048576) && (n = r.cnt(1305)) > 50 && r.cnt(853) >= n / 70 &&
            found(a = r.next(1305)) && found(b = r.next(1305, a + 4)) && in(b - a, 250, 350) &&
            r.cnt(336, a, b) == 1 && r.cnt(512, a, b) == 1 && r.cnt(379, a, b) == 1 &&
            found(c = r.next(1444, a)) && in(c - a, 1000, 2000) && r.has(1473, c, c + 50) &&
            r.cnt(853, a, c) == 1 && r.count_in(1305, a, c, 50, 80) &&
            found(i = r.seq(200, a, {1305, 336, 512, 206, 201})) && byte_at(W, i - 1) == 0x22 &&
            i < b && i + 200 < c && found(j = first_byte(W, i, i + 199, is_quote2)) &&
            in(j - i, 80, 120) && r.report(21104, 27))
            return true;
    }
    // 25.
    {
        i32 a = 0, e = 0;
        // The limit is about eight times lw and no longer fits 32 bits once lw reaches 268435456,
        // hence the 64-bit product and the clamp at its use. The division comes first and rounds
        // down: 600000 / 128 is 4687, which gives 4799488.
        const i64 most = static_cast<i64>(lw / 128) * 1024;
        if (lw > 524288 && r.cnt(1305) > 20000 &&
            r.count_in(934, 0, 0, 1, most > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<i32>(most)) &&
            digits > punct && digits > letters && in(r.F(15015), 26, 34) &&
            in(r.F(15013), 16, 34) && found(a = r.seq(50, 0, {934, 135, 1233})) &&
            (a > 131072 || a < lw / 10)) {
            bool go = true;
            // A word 934 less than 400 bytes on is enough by itself, and a then steps back only if
            // it lies beyond 131072. Without it, a must lie beyond 262144 and have one of two
            // words close behind it. The limits on a keep the step back of 8192 above 0.
            if (found(e = r.next(934, a)) && e - a < 400) {
                if (a > 131072) a -= 8192;
            } else if (a > 262144 && (r.has(984, a, a + 20) || r.has(1305, a, a + 20)) &&
                       r.count_in(1305, a, a + 50, 1, 3)) {
                a -= 8192;
            } else {
                go = false;
            }
            // The 8192 bytes from the possibly moved a must be one unbroken line.
            if (go && a + 8192 < lw && line(cut(W, a, 8192)) == 8192 && r.report(21123, 51))
                return true;
        }
    }
    // 26. s: where the line at a is measured from (its second line on texts of many lines).
    {
        i32 a = 0, s = 0;
        // The comma expression sets s to 0 and yields true, so texts with fewer than 30 line feeds
        // or under 4096 bytes are measured from a itself. In the others s is the length of the
        // line at a, and a length outside the limits ends the rule.
        if ((in(lw, 262144, 307200) || in(lw, 2048, 4096)) && r.count_in(1276, 0, 0, 1, 4) &&
            found(a = r.seq(80, 0, {1276, 1685, 1702})) && r.cnt(1031, a, a + 80) == 1 &&
            r.has(1031, a - 200, a) && found(r.seq(50, 0, {233, 1031})) && a + 100 < lw &&
            ((H[10] < 30 || lw < 4096) ? (s = 0, true) : in(s = line(cut(W, a, 100)), 9, 29)) &&
            assigned_name_reused(r, a, s) && r.report(21132, 27))
            return true;
    }
    // 27. Every word, histogram and shape test stands before the object is read again.
    {
        const i32 n1501 = r.cnt(1501);
        // Three shapes are allowed: almost no '=' and spaces, many commas with few spaces, or more
        // than 10240 of both spaces and commas. len(R) >= lw must stay ahead of object_tail_words,
        // whose buffer layout depends on it.
        if (lw > 102400 && r.N > 2097152 && (is(W, 0, '(') || is(W, 0, 'v')) &&
            (n1501 == 1 || r.cnt(1561) == 1) && r.count_in(1501, 0, 0, 1, 10) &&
            r.cnt(168) <= 50 &&
            ((H[61] < 5 && H[32] < 5 && n1501 == 1 && before(r.next(1501), 5)) ||
             (H[44] > 10240 && H[32] < 30 && r.cnt(241) > 10240 && r.count_in(168, 0, 0, 8, 12) &&
              before(r.next(168), 5)) ||
             (H[32] > 10240 && H[44] > 10240 && r.count_in(1501, 0, 0, 2, 4) &&
              r.count_in(168, 0, 0, 8, 12) && r.count_in(1172, 0, 0, 6, 10))) &&
            len(r.R) >= lw && object_tail_words(cx) && r.report(21136, 27))
            return true;
    }
    // 28.
    {
        i32 n = 0, a = 0, b = 0, c = 0;
        // Five times n is worked out in 64 bits so that a large count cannot overflow. The search
        // for b starts 600 bytes before a, which a > 600 keeps above 0, and b and c must enclose
        // a; the exact counts hold for that stretch only.
        if (in(lw, 1024, 3145728) && (n = r.cnt(1462)) > 0 &&
            static_cast<i64>(r.cnt(236)) >= 5 * static_cast<i64>(n) && r.has(210) &&
            found(a = r.seq(250, 0, {1462, 236})) && a > 600 && found(b = r.next(98, a - 600)) &&
            b < a && found(c = r.next(181, b)) && c > a && in(c - b, 600, 900) &&
            r.cnt(236, b, c) == 6 && r.cnt(210, b, c) == 1 && r.cnt(1717, b, c) == 1 &&
            r.cnt(168, b, c) == 2 && r.cnt(1232, b, c) == 4 && r.report(21138, 27))
            return true;
    }
    // 29.
    {
        i32 a = 0, b = 0, c = 0, d = 0;
        // Both sequences are searched from a and must be found before b; their order relative to
        // one another is not tested.
        if (in(lw, 131072, 524288) && found(a = r.next(73)) && r.has(821, a, a + 40) &&
            found(b = r.next(491, a)) && in(b - a, 550, 700) && r.cnt(210, a, b) == 1 &&
            r.count_in(1232, a, b, 3, 4) && found(c = r.seq(100, a, {1584, 657, 913})) && c < b &&
            found(d = r.seq(80, a, {334, 657, 1717})) && d < b && r.report(21142, 27))
            return true;
    }
    // 30. No length window.
    {
        i32 a = 0, b = 0;
        // b + 1024 < lw guarantees a full window, so the three counts of 10 to 20 always refer to
        // 1024 bytes.
        if (r.count_in(108, 0, 0, 2, 8) && found(a = r.seq(150, 0, {108, 1117, 108})) &&
            found(b = r.seq(50, a, {314, 1402, 856})) && b + 1024 < lw &&
            r.count_in(1117, b, b + 1024, 10, 20) && r.count_in(1402, b, b + 1024, 10, 20) &&
            r.count_in(168, b, b + 1024, 10, 20) && r.report(21145, 27))
            return true;
    }
    // 31.
    {
        i32 a = 0;
        u32 h = 0;
        // Word 189 may occur once or 3 to 6 times; twice fails. The hash runs from a to the very
        // end of W, so one byte added after the sample changes it. Either of two hash values is
        // accepted.
        if (in(lw, 20000, 65536) && r.F(15013) > 50 && r.F(15015) > 15 && r.F(15015) < 25 &&
            H[32] >= lw / 20 && H[32] <= lw / 10 &&
            (r.count_in(189, 0, 0, 3, 6) || r.cnt(189) == 1) && r.count_in(15, 0, 0, 1, 3) &&
            r.count_in(540, 0, 0, 5, 15) && r.count_in(314, 0, 0, 1, 2) &&
            d2starts(cut(W, 0, 16), 30) && found(r.seq(30, lw - 100, {1382, 1552})) &&
            found(a = r.seq(300, lw - 500, {1276, 1315})) && lw - a > 200 &&
            ((h = r.hash(upto(W, a, lw))) == 0x8DA80F8Du || h == 0xA0027815u) &&
            r.report(21146, 27))
            return true;
    }
    // 32.
    {
        i32 a = 0, b = 0, c = 0;
        // b and c are both searched from a, and the counts of words 1172 and 139 are taken from b
        // to c. Dictionary-2 word 427 must lie in the 8 bytes that start 5 after b.
        if (lw > 1024 && r.has(650) && found(a = r.seq(50, 0, {650, 1263, 168})) &&
            a + 1024 < lw && r.has(1646, a, a + 1024) && found(b = r.next(1561, a)) &&
            b - a < 1024 && found(c = r.next(1702, a)) && r.count_in(1172, b, c, 8, 15) &&
            r.has(139, b, c) && r.d2in(427, cut(W, b + 5, 8)) && r.report(21148, 27))
            return true;
    }
    // 33.
    {
        i32 k = 0, a = 0, b = 0;
        // Word 1521 must occur more often than word 231, whose count is k, so k = 3 asks for at
        // least 4.
        if (in(lw, 8192, 3145728) && (k = r.cntb(231, 0, 0, 1, 5)) > 0 && r.cnt(849) >= 5 &&
            r.cnt(1521) > k && r.cnt(123) > 0 &&
            found(a = r.seq(150, 0, {231, 111, 849, 1584, 1521})) && found(b = r.next(848, a)) &&
            in(b - a, 500, 1024) && r.has(123, a, b) && r.report(21155, 27))
            return true;
    }
    // 34. 21158 whenever word 393 occurs 2 or 3 times; else the single 491-135 pair decides.
    {
        i32 a = 0, b = 0, c = 0;
        // Backslashes and the letter x must each number more than a quarter of lw, and '_' must
        // occur one to two times as often as '('.
        if (in(lw, 16384, 131072) && (lw < ls / 2 || ls - lw > 32768) &&
            r.count_in(189, 0, 0, 1, 3) && r.cnt(1305) > lw / 100 &&
            r.count_in(1539, 0, 0, 4, 10) && r.count_in(1561, 0, 0, 4, 12) &&
            r.count_in(1031, 0, 0, 8, 15) && r.cnt(491) < 100 && found(a = r.next(1501)) &&
            a < 10 && r.has(1305, a, a + 10) && found(b = r.next(1319, a)) &&
            r.has(1305, b, b + 15) && b - a > lw / 12 && H[120] > lw / 4 && H[92] > lw / 4 &&
            H[32] < 300 && H[95] >= H[40] && H[95] <= 2 * H[40] && r.F(15015) >= 20 &&
            r.F(15038) > 36000 && r.F(15038) < 43000) {
            // With 2 or 3 of word 393 the pair below is never tried, even when the report returns
            // false; rule 35 comes next then. Otherwise the second search starts at c, so the pair
            // has to be found once and not again from there.
            if (r.count_in(393, 0, 0, 2, 3)) {
                if (r.report(21158, 27)) return true;
            } else if (found(c = r.seq(15, 0, {491, 135})) && !found(r.seq(15, c, {491, 135})) &&
                       r.report(21159, 27)) {
                return true;
            }
        }
    }
    // 35.
    {
        i32 a = 0, b = 0;
        // Close to rule 34, with further counts added and a wider gap asked for: for lw = 60000, b
        // - a must exceed 6000 here and 5000 there.
        if (in(lw, 16384, 131072) && ls - lw > 32768 && r.count_in(189, 0, 0, 2, 3) &&
            r.cnt(1305) > lw / 100 && r.count_in(1561, 0, 0, 4, 8) &&
            r.count_in(1539, 0, 0, 3, 10) && r.count_in(154, 0, 0, 4, 10) &&
            r.count_in(1387, 0, 0, 1, 2) && r.count_in(1702, 0, 0, 1, 2) &&
            found(a = r.next(1501)) && a < 10 && r.has(1305, a, a + 10) &&
            found(b = r.next(1319, a)) && r.has(1305, b, b + 15) && b - a > lw / 10 &&
            H[120] > lw / 4 && H[92] > lw / 4 && H[32] < 300 && r.F(15015) >= 20 &&
            r.F(15038) > 36000 && r.F(15038) < 43000 && r.count_in(1473, 0, 0, 2, 4) &&
            r.count_in(503, 0, 0, 1, 4) && r.count_in(1269, 0, 0, 15, 25) &&
            r.count_in(134, 0, 0, 2, 6) && r.report(21160, 27))
            return true;
    }
    // 36.
    {
        i32 a = 0, b = 0;
        if (in(lw, 2048, 8192) && ls - lw > 1024 && r.count_in(1174, 0, 0, 4, 10) &&
            r.cnt(1305) > lw / 100 && r.count_in(1561, 0, 0, 2, 5) && found(a = r.next(1501)) &&
            a < 10 && found(b = r.next(1319, a)) && in(b - a, 100, 1024) && H[32] < 100 &&
            r.F(15015) >= 25 && found(r.seq(50, 0, {491, 1174})) && r.report(21161, 27))
            return true;
    }
    // 37.
    {
        i32 a = 0, b = 0;
        // Unlike rule 36 this one does not compare ls with lw. It asks instead for single
        // occurrences of words 164, 437 and 1345, and allows b - a at most about half the
        // distance.
        if (in(lw, 2048, 8192) && r.count_in(1174, 0, 0, 4, 10) && r.cnt(1305) > lw / 100 &&
            r.count_in(1561, 0, 0, 2, 4) && r.count_in(15, 0, 0, 1, 2) &&
            r.count_in(1382, 0, 0, 1, 4) && found(a = r.next(1501)) && a < 10 &&
            found(b = r.next(1319, a)) && in(b - a, 100, 500) && r.cnt(164) == 1 &&
            r.cnt(437) == 1 && r.cnt(1345) == 1 && H[32] < 100 && r.F(15015) >= 25 &&
            found(r.seq(20, 0, {491, 1174})) && r.report(21162, 27))
            return true;
    }
    // 38. s: where the tail test starts, by the first shape that holds.
    {
        i32 a = 0, b = 0, c = 0, d = 0, e = 0, s = -1, g = 0;
        if (in(lw, 131072, 262144) && letters < 16384 &&
            static_cast<i64>(punct) > 4 * static_cast<i64>(letters) && r.F(15014) > 60 &&
            r.F(15013) < 10 && r.cnt(236) == 1 && r.count_in(701, 0, 0, 4, 5) &&
            found(a = r.next(1501)) && found(b = r.next(701, a)) && b > lw / 2 &&
            pct(b - a, lw) > 90) {
            // The first shape starts the tail test at a. The second sets s inside its own
            // condition, so s can already hold an offset when a later term fails; putting it back
            // to -1 keeps that offset from reaching the test below.
            if (r.cnt(168) == 1 && found(c = r.seq(80, a, {168, 491, 236})) &&
                r.cnt(236, a, c) == 1 && r.cnt(168, a, c) == 1 && c < b && b - c < 2048)
                s = a;
            else if (!(r.cnt(1387) == 1 && found(d = r.next(1387)) && found(e = r.next(236)) &&
                       in(e - d, 200, 300) && r.no(491, a, e) && found(s = r.next(1501, e)) &&
                       found(g = r.next(1501, s + 4)) && g < b && g > lw / 2))
                s = -1;
            // s + 8192 < b keeps the 4096 bytes tested for spaces, which start at s + 1024, wholly
            // before b.
            if (found(s) && r.topbyte() == ',' && H[44] > 32768 && s + 8192 < b &&
                no_space(r, s + 1024, 4096) && r.report(21163, 27))
                return true;
        }
    }
    // 39.
    {
        i32 p = 0;
        // p > 50 and the backslash count are tested before indexed_names, which reads the names
        // and so costs the most.
        if (in(lw, 16384, 262144) && r.count_in(1702, 0, 0, 1, 50) &&
            r.count_in(1276, 0, 0, 1, 20) && found(p = r.seq(80, 0, {1276, 1685, 1702})) &&
            p > 50 && H[92] > 300 && indexed_names(r, p) && r.report(21164, 27))
            return true;
    }
    // 40.
    {
        i32 a = 0, b = 0;
        // The search for b skips the first 1024 bytes after a, and its first hit must be more than
        // 102400 bytes from a; a nearer one ends the rule. The stretch tested for spaces, up to a
        // + 36864, therefore lies before b.
        if (in(lw, 102400, 1048576) && r.F(15013) > 70 && r.count_in(934, 0, 0, 1, 20) &&
            r.count_in(34, 0, 0, 1, 10) && found(a = r.seq(200, 0, {34, 934})) &&
            found(b = r.next(934, a + 1024)) && b - a > 102400 && r.count_in(168, a, b, 100, 150) &&
            r.count_in(314, a, b, 5, 10) && r.count_in(1473, a, b, 2, 4) &&
            no_space(r, a + 32768, 4096) && r.report(21167, 51))
            return true;
    }
    // False is also returned when rule 17 or 27 gave up for lack of memory and no later rule
    // reported; out_of_memory in the context tells that case.
    return false;
}
