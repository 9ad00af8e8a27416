// Common rule function 3 (rules_common_set3): packed strings, separators between quoted strings,
// long gaps between word anchors, and texts profiled by the byte histogram, the letter, digit and
// punctuation counts and the punctuation-pattern counters. Two blocks of rules, each numbered
// from 1.
#include <cstring>

#include "module/char_class.h"
#include "text/statistics.h"
#include "text/text_helpers.h"
#include "rules/common/common_rules.h"
#include "rules/toolkit/rule_context.h"

namespace {

// The quoted strings of a text from a start up to an end: each next() gives the content offset
// and length of the next string; the following search starts just after its closing quote.
struct QuotedWalk {
    // The end is cut to the text length, so a caller may pass an end that lies past the text.
    // Until the first successful next(), offset is -1 and length is 0. A negative start is kept as
    // given, and next() then answers false.
    QuotedWalk(const ByteSpan& x, i32 from, i32 to)
        : text(x), start(from), end(min_of(to, len(x))), offset(-1), length(0) {}
    // State changes only on success, so after a false result offset and length still describe the
    // previous string, and a repeated call fails again. In a='xy'; searched from 0, the opening
    // quote is at 2, so offset becomes 3, length 2, and start 6, the byte after the closing quote
    // at 5.
    bool next() {
        if (!text.data || start < 0 || start >= end) return false;
        i32 n = 0;
        const u8* at = text_find_quoted(text.data + start, text.data + end, &n);
        if (!at) return false;
        offset = static_cast<i32>(at - text.data);
        length = n;
        start = offset + length + 1;
        return true;
    }
    // Held by reference, not copied: the span given to the constructor must outlive the walk. The
    // loops below pass W, S or R, which live as long as the rule function runs.
    const ByteSpan& text;
    i32 start;
    i32 end;
    i32 offset;
    i32 length;
};

// X[i] is the byte c (false outside X).
bool at(const ByteSpan& x, i32 i, char c) { return byte_at(x, i) == static_cast<u8>(c); }
// X[i] is an apostrophe or a double quote.
bool quote(const ByteSpan& x, i32 i) {
    // Both quote kinds are treated alike here. A rule that needs one certain kind tests 0x22 or
    // 0x27 itself, and a rule that needs the closing quote to match the opening one keeps that
    // byte in a variable.
    const i32 b = byte_at(x, i);
    return b == 0x22 || b == 0x27;
}
bool digit(const ByteSpan& x, i32 i) { return byte_is(x, i, CHAR_DIGIT); }
bool letter(const ByteSpan& x, i32 i) { return byte_is(x, i, CHAR_LETTER); }
bool hex(const ByteSpan& x, i32 i) { return byte_is(x, i, CHAR_HEX); }
bool name_char(const ByteSpan& x, i32 i) { return byte_is(x, i, CHAR_NAME); }
bool blank(const ByteSpan& x, i32 i) { return byte_is(x, i, CHAR_BLANK); }

// The bytes c in X[a..b), the span cut to X.
i32 count_byte(const ByteSpan& x, i32 a, i32 b, char c) {
    i32 n = 0;
    // Here b is exclusive. A negative a starts at 0, a b past the text stops at its end, and a
    // reversed range counts 0. The cast to u8 is needed because char may be signed, and a byte of
    // 0x80 or more would then not equal its own character value.
    for (i32 i = max_of(a, 0); i < min_of(b, len(x)); ++i) n += x.data[i] == static_cast<u8>(c);
    return n;
}
// The digits in X[a..b), cut to X.
i32 count_digits(const ByteSpan& x, i32 a, i32 b) {
    i32 n = 0;
    // The range is half-open as in count_byte, so count_digits(W, 0, 1024) looks at offsets 0 to
    // 1023.
    for (i32 i = max_of(a, 0); i < min_of(b, len(x)); ++i) n += digit(x, i);
    return n;
}
// Offsets x in a..b (cut to X) with X[x..] starting with the literal.
template <size_t N>
i32 count_lit(const ByteSpan& x, i32 a, i32 b, const char (&s)[N]) {
    // N includes the terminating zero of the literal, so N - 1 bytes are compared: for "()" N is 3
    // and two bytes are tested.
    i32 n = 0;
    // Here b is inclusive and is the last start offset, unlike the end in count_byte. On "()()"
    // with a = 0 and b = 3, the starts 0, 1 and 2 are compared and 0 and 2 match; start 3 is
    // dropped because two bytes no longer fit.
    for (i32 i = max_of(a, 0); i <= b && i + static_cast<i32>(N - 1) <= len(x); ++i)
        n += std::memcmp(x.data + i, s, N - 1) == 0;
    return n;
}
// The bounds are tested before memcmp, so a start that is negative or too near the end gives
// false. Callers rely on this when they pass offsets such as L - 5 or i - 2 without a check of
// their own.
template <size_t N>
bool lit(const ByteSpan& x, i32 i, const char (&s)[N]) {
    return i >= 0 && i + static_cast<i32>(N - 1) <= len(x) && std::memcmp(x.data + i, s, N - 1) == 0;
}
// Offsets i in a..b (cut to X) with a digit at i and the byte c at i + 1.
i32 digit_then(const ByteSpan& x, i32 a, i32 b, char c) {
    // b is inclusive. Just the last digit of a number stands before the separator, so this counts
    // numbers rather than digits: in "12,7," the digits 2 and 7 match and the result is 2.
    i32 n = 0;
    for (i32 i = max_of(a, 0); i <= b && i + 1 < len(x); ++i) n += digit(x, i) && at(x, i + 1, c);
    return n;
}

}  // namespace

// The rules run in source order and are independent, except for the shared scratch variables and
// the cached counts of the second block. A true result from report() ends the run with r.status,
// so moving a rule can change which one ends it. Conditions rely on left-to-right evaluation: an
// assignment early in a chain feeds the tests after it, and the divisor checks stand before the
// divisions they guard.
Status rules_common_set3(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    // These three totals are compared with text lengths and with each other. punct also serves as
    // a divisor in many share tests, which is why those chains first ask for punct > 0.
    const i32 digits = r.F(15011);
    const i32 letters = r.F(15010);
    const i32 punct = r.F(15012);
    if (!list) return STATUS_BAD_ARGUMENT;
    // A nonzero status is handed straight to the caller before a rule has run.
    if (Status s = r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION)) return s;
    // The three spans have their own offsets and lengths. Note that S is r.T. Positions that come
    // from next(), seq() and delim() are used below as offsets into W, so they must not be used to
    // index S or R.
    const ByteSpan& W = r.W;
    const ByteSpan& S = r.T;
    const ByteSpan& R = r.R;
    const auto H = r.H;
    const i32 L = len(W);
    const i32 lS = len(S);
    const i32 lR = len(R);
    const i32 len0 = r.L0;
    const i32 size = r.N;
    // Scratch variables shared by both blocks and not initialised. A rule has to assign one before
    // it reads it, often inside its own condition. Because && and || stop early, a variable set
    // late in a chain may still hold a value from an earlier rule, so check the evaluation order
    // before reusing one.
    i32 p, q, a, b, c, d, e, f, g, k, m, n, s, t, x, y;

    // 1.
    if (in(L, 8192, 32768) && (n = r.cnt(1031, 0, L / 2)) > 40 && r.next(1031) < 500 &&
        found(a = r.delim(1685, L / 2, 3)) && found(b = r.next(1702, a)) && L - b < 50 && b - a < 1024 &&
        in(r.cnt(491, 0, L / 2), n - 1, n + 1)) {
        // The condition has already tied the number of 491 in the first half to that of 1031, with
        // a difference of one allowed. k1 counts "()" between a and b, and k2 those followed at
        // once by ']', so "()]" adds to both.
        i32 k1 = 0, k2 = 0;
        // Stopping at b - 3 keeps the byte at x + 2 in front of b.
        for (x = a; x <= b - 3; ++x)
            if (lit(W, x, "()")) {
                ++k1;
                k2 += at(W, x + 2, ']');
            }
        // The last start is a - 2, so a pair that touches a is not counted here. The window is the
        // 1024 bytes just before the first anchor.
        const i32 k3 = count_lit(W, a - 1024, a - 2, "()");
        // The region between the anchors, the stretch before them and the first 1024 bytes of the
        // text must all fit; a text with the right tail but a plain head is left alone.
        if (k1 > 10 && k3 > 40 && k2 > 5 && count_digits(W, 0, 1024) > 100 && count_byte(W, 0, 1024, ':') > 20 &&
            r.report(60113, 31))
            return r.status;
    }
    // 2.
    if (in(L, 2048, 16384) && found(p = r.next(1501, L / 2)) && p > 1024 && L - p < 1024 &&
        found(q = r.next(1561)) && q > p && found(r.seq(10, 0, {135, 168})) && found(r.seq(10, 0, {135, 468})) &&
        found(r.seq(10, 0, {135, 629})) && r.count_in(1501, 0, 0, 6, 14) && r.count_in(168, 0, 0, 3, 5)) {
        // Accepts += followed by a quote directly or after one space. Two spaces or a line break
        // in between do not match.
        auto plus_eq = [&](i32 i) {
            return lit(W, i, "+=") && (quote(W, i + 2) || (at(W, i + 2, ' ') && quote(W, i + 3)));
        };
        i32 kA = 0, kC = 0;
        // The longest form, += with a space and a quote, takes four bytes, so the last start p - 4
        // keeps the whole match in front of p.
        for (x = max_of(p - 1024, 0); x <= p - 4; ++x) kA += plus_eq(x);
        // The empty body is intended: the loop just moves s to the first "+=". When there is none
        // among the first 1024 offsets, s ends at 1024 and the next test leaves kC at 0.
        for (s = 0; s < 1024 && !lit(W, s, "+="); ++s) {
        }
        // The second window opens at the first "+=" and is 1024 bytes wide. Starts run to s + 1020
        // so that the four-byte form still fits.
        if (s < 1024 && s + 1024 < L)
            for (x = s; x <= s + 1020; ++x) kC += plus_eq(x);
        // The threshold grows with the text. For L = 5000 it is 30, so both windows need at least
        // 31 matches; from 6144 bytes on they need 61.
        t = L < 4096 ? 20 : L < 6144 ? 30 : 60;
        // These shares are whole percentages, cut down by integer division. With punct = 300, 32
        // plus signs give 3200 / 300 = 10 and fail, while 33 give 11 and pass.
        if (kA > t && kC > t && punct > 0 && lS > 0 && 100 * H['+'] / punct > 10 && 100 * H['='] / punct > 10 &&
            100 * (H[0x27] + H[0x22]) / punct > 25 && 100 * digits / lS > 12 && r.report(60114, 31))
            return r.status;
    }
    // 3.
    if (in(L, 131073, 1048575) && r.has(1659) && r.cnt(1501, 0, 4096) > 100 && r.cnt(1501, 4096, L / 2) < 20 &&
        r.count_in(1702, 0, 0, 1, 2) && r.count_in(1031, 0, 0, 11, 99) && found(b = r.next(1174, L - 1024)) &&
        found(r.seq(100, L - 2048, {168, 1501, 1174}))) {
        // g adds up the gaps longer than 4096 bytes between neighbouring 1501 words, starting from
        // the first one. With words at 100, 3000 and 203000, the gap of 2900 is ignored and the
        // gap of 200000 is added.
        g = 0;
        i32 o = r.next(1501);
        if (found(o) && o < b) do {
                // The search resumes four bytes past the last hit so that the same hit is not
                // returned. Because q < b is tested after the addition, the gap that crosses b is
                // still included.
                q = r.next(1501, o + 4);
                if (!found(q)) break;
                if (q - o > 4096) g += q - o;
                o = q;
            } while (q < b);
        // The long gaps together must cover all but 16384 bytes of W. For L = 210000 that means
        // more than 193616 bytes, so the text is a few word clusters around very long stretches
        // without the word.
        if (g > L - 16384) {
            i32 rr;
            // The strong profile is mostly digits with commas for more than a quarter of the
            // length and a small, bounded number of letters. rr is set inside this chain and read
            // two tests later, so those tests must keep their order.
            const bool strong = L / 2 < digits && L / 4 < H[','] && r.has(981) && r.has(134) && r.has(139) &&
                                r.count_in(29, 0, 0, 1, 4) && found(rr = r.seq(50, 0, {1174, 168})) &&
                                found(r.seq(50, rr - 1024, {298, 656})) && L / 300 < letters && letters < L / 100 &&
                                L / 4 < punct;
            // The two outcomes exclude each other: once the strong profile fits, the letter-heavy
            // alternative is not tried, even when report() returns false.
            if (strong) {
                if (r.report(20238, 27)) return r.status;
            } else if (L / 2 < letters && 2 * H['e'] < H['a'] && r.report(20239, 27)) {
                return r.status;
            }
        }
    }
    // 4.
    if (lS > 20480 && L > 10240 && found(r.delim(189, 0, 3)) && r.next(1501) < 1024 &&
        count_byte(S, 1024, min_of(2048, lS), '+') > 40 &&
        (count_byte(S, 1024, min_of(2048, lS), 0x27) > 60 || count_byte(S, 1024, min_of(2048, lS), 0x22) > 60)) {
        // Four windows of up to 2048 bytes are sampled, at one to four fifths of S. For lS = 20480
        // + 1 they start at 4096, 8192, 12288 and 16384, so a pattern that sits in one part of the
        // text does not suffice.
        q = lS / 5;
        bool all = true;
        for (k = 1; k <= 4 && all; ++k) {
            i32 ck = 0;
            // A '+' counts when a quote stands within two bytes on both sides, which accepts
            // 'a'+'b' as well as 'a' + 'b'.
            for (i32 i = k * q; i <= min_of(k * q + 2048, lS) - 1; ++i)
                ck += at(S, i, '+') && (quote(S, i - 1) || quote(S, i - 2)) && i + 2 < lS &&
                      (quote(S, i + 1) || quote(S, i + 2));
            // One window with 60 joins or fewer clears the flag, which also ends the loop.
            all = ck > 60;
        }
        if (all && 100 * punct / lS > 25 && r.report(60116, 31)) return r.status;
    }
    // 5.
    if (r.has(1329) && found(a = r.seq(50, 0, {314, 1232, 1535, 512})) &&
        found(b = r.seq(80, a, {1019, 1444, 657})) && in(b - a, 401, 1023) &&
        found(c = r.seq(100, a, {1494, 657, 1329})) && found(d = r.seq(50, c, {1232, 334, 942})) && d < b &&
        r.report(20243, 27))
        return r.status;
    // 6.
    if ((r.has(1188) || r.has(1329)) && r.has(191)) {
        // When both words are present 1329 is preferred. The condition above guarantees that at
        // least one of them is, so the sequence below has a first word that occurs.
        const i32 w = r.has(1329) ? 1329 : 1188;
        p = r.seq(300, 0, {w, 1444, 185, 1537, 1019, 487, 334});
        bool held = false;
        if (found(p) && p > 400)
            for (i32 tries = 0; tries < 3 && found(p); ++tries) {
                // Looks for the pair from 400 bytes before the long sequence and accepts it only
                // when it begins ahead of p. The p > 400 test before the loop is enough for all
                // tries, because p moves forward from one try to the next.
                const i32 rr = r.seq(50, p - 400, {1494, 1196});
                if (found(rr) && rr < p) {
                    held = true;
                    break;
                }
                // A sequence without the pair in front of it is passed over and the next one is
                // tried, for at most three tries. If no further sequence exists, found(p) ends the
                // loop.
                p = r.seq(300, p + 1, {w, 1444, 185, 1537, 1019, 487, 334});
            }
        if (held && r.report(20383, 27)) return r.status;
    }
    // 7.
    if (in(lS, 16384, 131072) && found(r.delim(189, 0, 3)) && r.next(1501) < 1024) {
        // n counts the strings met and m the good joins from the tenth string on. The first nine
        // are not checked for joins, so a success needs 259 strings in a row: nine, then 250 with
        // a good join before them.
        m = 0;
        n = 0;
        i32 start = 1;
        bool held = false;
        for (;;) {
            // A new walk is built for each string to limit the search to 1024 bytes from the last
            // closing quote. A wider gap, or a string shorter than 5 bytes, ends the chain for
            // good.
            QuotedWalk w(S, start, min_of(start + 1024, lS - 1));
            if (!w.next() || w.length < 5) break;
            ++n;
            if (n >= 10) {
                // start is just past the last closing quote and w.offset - 1 is the next opening
                // quote, so gap is the number of bytes between them. For 'hello' + 'world' at
                // offset 0, start is 7, w.offset is 11 and gap is 3.
                const i32 gap = w.offset - start - 1;
                bool good = gap >= 1 && gap <= 5;
                i32 plus = 0;
                // Between two strings only blanks, tabs, line breaks and '+' are accepted. Any
                // other byte clears good and stops the scan.
                for (i32 i = start; good && i < start + gap; ++i) {
                    const i32 ch = byte_at(S, i);
                    if (ch == '+')
                        ++plus;
                    else if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r')
                        good = false;
                }
                // Exactly one '+' must join two strings. One bad join ends the rule instead of
                // resetting m, so the 250 joins have to be consecutive.
                if (!good || plus != 1) break;
                if (++m >= 250) {
                    held = true;
                    break;
                }
            }
            // Steps past the closing quote, the point from which the next gap is measured.
            start = w.offset + w.length + 1;
        }
        if (held && r.report(60117, 31)) return r.status;
    }
    // 8.
    if (in(L, 16385, 32767) && digits > L / 3 && H[0x5C] > L / 8 && r.next(1174) < 100 &&
        found(q = r.next(189, L / 2)) && q > L - 100 && r.count_in(168, 0, 0, 11, 49) &&
        r.count_in(491, 0, 0, 11, 49) && r.has_from(1174, q) && r.topbyte() == 0x5C && r.report(20254, 27))
        return r.status;
    // 9.
    if (L > 16384 && L < size / 2 && in(size, 65537, 131071) && r.next(1501) < 100 &&
        found(q = r.next(189, L - 1024)) && q > L - 100 && digits > size / 3 && in(H[0x5C], size / 5, size / 3) &&
        in(H['x'], H[0x5C] - 1024, H[0x5C] + 1024) && H[']'] + H['['] < 50 && digits > letters &&
        (r.topbyte() == 0x5C || r.topbyte() == 'x') &&
        (s = digits + stats_sum_range(r.histogram, 'a', 'f')) > size / 3 && H[0x5C] + s + H['x'] > size / 2 &&
        r.report(20255, 27))
        return r.status;
    // 10.
    if (in(L, 16384, 32768) && found(a = r.next(717)) && in(a, 2048, 8192) && found(b = r.delim(168, a, 3)) &&
        in(b - a, 1024, 4096) && r.cnt(1562, a, b) >= 3 && r.cnt(1561, a, b) >= 3 && r.cnt(717, a, b) >= 4 &&
        found(c = r.seq(20, 0, {1353, 914, 98})) && found(d = r.next(168, c)) && d > 0 && quote(W, d - 1) &&
        found(e = r.next(1387)) && e < 4096) {
        // Counts numbers that a comma follows within the 50 offsets from e, the first 1387.
        const i32 k1 = digit_then(W, e, min_of(e + 49, L - 2), ',');
        i32 k2 = 0, k3 = 0, k4 = 0, k5 = 0;
        // The window is offsets L - 4095 to L - 1024, so the last 1023 bytes of W are left out.
        // Starting at 1 or more keeps o - 1 inside the text.
        for (i32 o = max_of(L - 4095, 1); o <= L - 1024; ++o) {
            k2 += at(W, o - 1, ',') && at(W, o, 0x22);
            k3 += at(W, o - 1, '(') && at(W, o, 0x22);
            // Counts a double quote, a dot and a name byte in a row, which is how a member access
            // on a string literal looks.
            k4 += at(W, o - 1, 0x22) && at(W, o, '.') && name_char(W, o + 1);
            // Counts the four bytes "+(" together with the quotes around them; the first quote is
            // at o - 1 and the second at o + 2.
            k5 += at(W, o - 1, 0x22) && lit(W, o, "+(") && at(W, o + 2, 0x22);
        }
        // Here the letters are measured against the length of S, while the pair counts come from
        // W.
        if (k1 > 5 && k2 >= 30 && k3 >= 5 && k4 > 2 && k5 > 0 && lS > 0 && 100 * letters / lS > 70 &&
            r.report(60121, 31))
            return r.status;
    }
    // 11.
    if (lS > 16384 && r.count_in(1031, 0, 0, 1, 3) && r.count_in(189, 0, 0, 1, 3) && r.count_in(916, 0, 0, 1, 3) &&
        r.count_in(135, 0, 0, 1, 3) && r.count_in(468, 0, 0, 1, 3)) {
        // k1 counts a quote followed by ");" and k2 an '=' with a digit two bytes on. The byte
        // between is not checked, so "= 5" matches and "=5" followed by a letter does not.
        i32 k1 = 0, k2 = 0;
        for (x = 0; x + 2 < lS; ++x) {
            if (quote(S, x) && at(S, x + 1, ')') && at(S, x + 2, ';'))
                ++k1;
            else if (at(S, x, '=') && digit(S, x + 2))
                ++k2;
        }
        // Both patterns need more than 100 hits and at least 4 percent of the length. For lS =
        // 20000 that is 800 hits, since 799 gives 3 after the division.
        if (k1 > 100 && 100 * k1 / lS > 3 && k2 > 100 && 100 * k2 / lS > 3 && r.report(60122, 31)) return r.status;
    }
    // 12.
    if (L > 1024 && found(a = r.seq(150, 0, {1232, 118, 259})) &&
        found(b = r.seq(150, a, {334, 210, 1702, 1031, 1501})) && found(c = r.next(1501, b + 4)) &&
        (g = c - b) > 1024 && found(d = r.seq(40, c, {236, 656})) && d - c < 100 &&
        found(r.seq(40, c, {298, 1285})) && found(e = r.next(1561, d)) && found(f = r.next(491, e)) &&
        in(digits, L / 12, L / 6) && f - b > 2000) {
        // Counts the letters, digits, '+' and '/', the base64 alphabet without padding, in the
        // first double-quoted string after b.
        i32 count = 0;
        bool open = false;
        for (i32 i = b + 4; i < c && i < L; ++i) {
            const u8 ch = W.data[i];
            if (!open) {
                // The string has to open within 100 bytes of b. Otherwise count is forced to 0 and
                // the range test below fails, because g is above 1024.
                if (i > b + 100) {
                    count = 0;
                    break;
                }
                // The opening quote only switches the state and is not counted; the next double
                // quote ends the count. Other bytes inside the string are skipped without ending
                // it.
                open = ch == 0x22;
            } else if (ch == 0x22) {
                break;
            } else if (ch == '+' || ch == '/' || letter(W, i) || digit(W, i)) {
                ++count;
            }
        }
        // The string must fill nearly the whole gap between b and c. With g = 3000 the count has
        // to reach about 2950.
        if (in(count, g - 50, g) && r.report(20259, 27)) return r.status;
    }
    // 13.
    if (lS > 8192 && r.cnt(1031) == 0 && r.cnt(189) == 1 && r.cnt(916) == 1 && r.cnt(135) == 1 &&
        r.cnt(468) == 1) {
        // Counts indexed assignments of strings by their last index digit: k1 for the spaced form
        // 5] = 'a and k2 for the tight form 5]='a. Only an apostrophe is accepted here, whereas
        // rule 15 takes either quote.
        i32 k1 = 0, k2 = 0;
        for (x = 0; x + 3 < lS; ++x) {
            if (!digit(S, x)) continue;
            // The spaced form reads up to x + 5, two bytes beyond what the loop bound covers, so
            // it carries its own length test.
            k1 += x + 5 < lS && lit(S, x + 1, "] = ") && at(S, x + 5, 0x27);
            k2 += lit(S, x + 1, "]=") && at(S, x + 3, 0x27);
        }
        // Either form can satisfy the rule alone; the two counts are not added. The 500 is a floor
        // for shorter texts, and from about 25000 bytes the 2 percent share asks for more: 1000
        // hits when lS = 50000.
        if (((k1 > 500 && 100 * k1 / lS >= 2) || (k2 > 500 && 100 * k2 / lS >= 2)) && r.report(60128, 31))
            return r.status;
    }
    // 14.
    if (in(lR, 262144, 1048576) && r.has(168) && r.has(656) && r.has(421) && r.has(135) && L > 0 &&
        100 * digits / L > 10 && H['+'] > 1024 && H['='] > 1024 && H['}'] < 30 && r.count_in(168, 0, 0, 1, 10) &&
        r.count_in(656, 0, 0, 1, 2) && r.count_in(421, 0, 0, 1, 2)) {
        // This scan runs over R, whose length was gated at the start of the condition. k1 counts
        // += followed at once by a quote and a hex digit; k2 counts a quote followed by '+'.
        i32 k1 = 0, k2 = 0;
        for (x = 0; x + 1 < lR; ++x) {
            k1 += x + 3 < lR && lit(R, x, "+=") && quote(R, x + 2) && hex(R, x + 3);
            k2 += quote(R, x) && at(R, x + 1, '+');
        }
        if (k1 >= 2000 && k2 >= 5 && r.report(60131, 31)) return r.status;
    }
    // 15.
    if (in(L, 4096, 16384) && r.has(189) && r.next(799) < 100 && r.next(468) < 100 && r.cnt(1031) < 2) {
        // The same two index forms as in rule 13, but taken from W and with either kind of quote.
        i32 k1 = 0, k2 = 0;
        for (x = 0; x + 3 < L; ++x) {
            if (!digit(W, x)) continue;
            k1 += x + 5 < L && lit(W, x + 1, "] = ") && quote(W, x + 5);
            k2 += lit(W, x + 1, "]=") && quote(W, x + 3);
        }
        // Digits and '$' are measured first, then one of the two forms must have more than 200
        // hits and at least 2 percent of L. For L = 16000 that is 320 hits.
        if (100 * digits / L > 10 && 100 * H['$'] / L >= 2 &&
            ((k1 > 200 && 100 * k1 / L >= 2) || (k2 > 200 && 100 * k2 / L >= 2)) && r.report(60134, 31))
            return r.status;
    }
    // 16.
    if (in(L, 4096, 16384) && found(a = r.next(1685)) && found(b = r.next(1702, a)) && b - a > 1024 &&
        r.cnt(1501, a, b) > 10 && (n = r.cnt(1501)) > L / 100 && n < 200 && r.has(1353, a, b) &&
        (r.cnt(189, a, b) == 1 || r.cnt(168, a, b) == 1) && found(r.seq(100, 0, {1174, 1501}))) {
        // t is the number of 1501, 1387 sequences wanted. With L between 4096 and 16384 it runs
        // from 20 to 81, so it cannot be 0 and an empty loop cannot satisfy y == t.
        t = L / 200;
        y = 0;
        g = 0;
        for (i32 i = 0; i < t; ++i) {
            // Each search starts one byte past the previous hit. The first missing sequence ends
            // the loop and leaves y below t.
            g = r.seq(30, g + 1, {1501, 1387});
            if (!found(g)) break;
            ++y;
        }
        const i32 n1031 = r.cnt(1031), n491 = r.cnt(491);
        // When 1031 already occurs before a, the rule also wants at least ten of both words, with
        // 491 level with 1031 or slightly behind it. Setting y to 0 cancels the match, since t is
        // at least 20.
        if (r.has(1031, 0, a) && !(n1031 >= 10 && n491 >= 10 && in(n491, n1031 - 5, n1031))) y = 0;
        if (y == t && r.report(20265, 27)) return r.status;
    }
    // 17.
    if (L > 60000 && lS < L + 1024 && r.elements() < 5 && found(r.next(121)) && found(p = r.next(1451)) &&
        r.cnt(1501) < 15 && r.cnt(168) < 3 && r.cnt(298) + r.cnt(1561) == 1 && r.cnt(189) == 1 &&
        r.cnt(1451) == 1) {
        // Walks to the first string that holds more than 95 percent of W. For L = 100000 that is
        // at least 96000 bytes, so there is no room for a second one and the loop stops after
        // judging it.
        for (QuotedWalk w(W, 1, L); w.next();)
            if (100 * w.length / L > 95) {
                // w.offset + w.length is the closing quote, so 1451 must begin after exactly one
                // more byte. The condition has asked for a single 1451, which makes p the one
                // place to compare.
                if (p == w.offset + w.length + 2 && r.report(60140, 31)) return r.status;
                break;
            }
    }
    // 18.
    if (in(L, 16385, 39999) && (t = H[','] + H[0x27]) > L / 6 && t < L / 3 && r.has(1174) &&
        r.count_in(1501, 0, 0, 101, 299) && found(a = r.delim(1685, L / 2, 3)) && found(b = r.next(1702)) &&
        (d = b - a) > L / 30 && d < L / 10 && b > L - 1024 && r.count_in(1501, a, b, 11, 29) &&
        found(c = r.seq(20, a, {135, 168})) && c < b && r.count_in(468, 0, 0, 11, 99) &&
        (r.has(189, a, a + 100) || (found(e = r.seq(100, a, {154, 154})) && e - a < 200)) && r.report(20269, 27))
        return r.status;
    // The head of rules 19 and 20.
    auto head = [&]() {
        // Shared gate for rules 19 and 20. It includes punct > 0 and len0 > 0, so both rules can
        // divide by these without a further test; keep the two checks here if the gate is changed.
        i32 hx, hy;
        return r.elements() < 10 && L > 32768 && found(hx = r.delim(189, 0, 3)) && L - hx < 1024 &&
               found(hy = r.seq(4, 0, {135, 468})) && hy + 6 < L && quote(W, hy + 6) && r.cnt(135) == 1 &&
               r.cnt(468) == 1 && r.cnt(298) + r.cnt(1561) == 1 && r.cnt(189) == 1 && r.cnt(168) < 2 &&
               punct > 0 && len0 > 0;
    };
    // 19.
    if (head()) {
        // Number of digits directly followed by a comma, used below as a share of L. A list of
        // two-digit numbers such as 12,34, gives 2 in 6 bytes, or 33 percent; three-digit numbers
        // give 25.
        k = digit_then(W, 0, L - 2, ',');
        a = 100 * H[','] / punct;
        // Three profiles of a number list: separated almost entirely by commas, by commas and
        // slashes in similar amounts, and by commas with many blanks. The blanks lower the other
        // shares, so the third profile asks for less digits, punctuation and k. All three limit
        // '(' and '['.
        const bool held =
            (a > 90 && 100 * digits / len0 > 60 && 100 * punct / len0 > 30 && 100 * k / L > 30 && H['('] < 20 &&
             H['['] < 20) ||
            (a > 45 && 100 * H['/'] / punct > 45 && 100 * digits / len0 > 55 && 100 * punct / len0 > 40 &&
             100 * k / L > 15 && H['('] < 20 && H['['] < 20) ||
            (a > 90 && 100 * digits / len0 > 40 && 100 * punct / len0 > 25 && 100 * H[' '] / len0 > 20 &&
             100 * k / L > 20 && H['('] < 20 && H['['] < 20);
        if (held && r.report(60143, 31)) return r.status;
    }
    // 20.
    if (head()) {
        // k1 counts the three bytes "," between double-quoted strings, k2 the same with one space
        // after the comma, and k3 an apostrophe followed by a comma.
        i32 k1 = 0, k2 = 0, k3 = 0;
        for (x = 0; x + 1 < L; ++x) {
            k1 += x + 2 < L && at(W, x, 0x22) && at(W, x + 1, ',') && at(W, x + 2, 0x22);
            k2 += x + 3 < L && at(W, x, 0x22) && lit(W, x + 1, ", ") && at(W, x + 3, 0x22);
            k3 += at(W, x, 0x27) && at(W, x + 1, ',');
        }
        // The branches only choose an outcome and the single report() follows, so at most one is
        // reported. kNoOutcome reaches report() when no branch fits.
        Outcome o = kNoOutcome;
        // With k1 above 10 percent there must be a separator at least about once in nine bytes, so
        // the strings in the list are very short.
        if (100 * H[','] / punct > 25 && 100 * H[0x22] / punct > 60 && 100 * punct / len0 > 40 &&
            100 * letters / len0 > 35 && (100 * k1 / L > 10 || 100 * k2 / L > 10) && H['('] < 20 && H['['] < 20)
            o = Outcome{60144, 31};
        else if (100 * H['+'] / punct > 10 && 100 * H[','] / punct > 10 && 100 * H[0x22] / punct > 60 &&
                 100 * punct / len0 > 65 && 100 * letters / len0 > 25 && (100 * k1 / L > 15 || 100 * k2 / L > 15) &&
                 H['('] < 20 && H['['] < 20)
            o = Outcome{60144, 31};
        else if (100 * H[','] / punct > 30 && 100 * H[0x27] / punct > 60 && 100 * punct / len0 > 40 &&
                 100 * letters / len0 > 30 && 100 * (H[' '] + punct + letters) / len0 > 90 && 100 * k3 / L > 10 &&
                 H['('] < 10 && H['['] < 10)
            o = Outcome{60147, 31};
        if (r.report(o)) return r.status;
    }
    // 21.
    if (in(L, 8193, 49999) && digits < L / 2 && H['='] + H[0x27] > L / 10 && H[';'] > L / 25 &&
        H[';'] - 100 < H['='] && H['='] < H[';'] + 100 && r.count_in(298, L / 2, 0, 1, 4) && r.cnt(1031) < 3 &&
        found(p = r.seq(100, L - 1024, {298, 1501, 701})) && L - p > 10 && at(W, p + 4, '[') && L - p < 50) {
        // p is the closing sequence near the end of W. The loop looks in the second half for a 298
        // followed by two semicolons and a closing bracket, and held records whether it lies
        // shortly before p.
        bool held = false;
        q = -1;
        for (i32 tries = 0; tries < 5; ++tries) {
            // The first try starts just past the middle, later ones a byte after the last hit. At
            // most five places are examined.
            q = tries == 0 ? r.next(298, L / 2 + 1) : r.next(298, q + 1);
            // This also keeps the inner loop in bounds: it reads W.data up to q + 39 without a
            // check of its own.
            if (!found(q) || q + 40 >= L) break;
            bool decided = false;
            c = 0;
            for (i32 i = q; i < q + 40; ++i) {
                const u8 ch = W.data[i];
                if (ch == 0x27) break;
                // A third semicolon gives up on this place, and so does an apostrophe. The loop
                // then goes on to the next 298.
                if (ch == ';' && ++c > 2) break;
                // Two semicolons and then ')' settle the search, as in (a;b;c). The result is
                // final whether or not q lies in the 120 bytes before p, because decided also
                // leaves the outer loop.
                if (ch == ')' && c == 2) {
                    decided = true;
                    held = p - 120 <= q && q < p;
                    break;
                }
            }
            if (decided) break;
        }
        if (held && r.report(20279, 27)) return r.status;
    }
    // 22.
    if (r.elements() < 20 && in(L, 16384, 65536) && found(a = r.seq(100, 0, {1539, 98, 678})) &&
        found(b = r.next(1260, a)) && found(c = r.next(701, a)) && a <= c && c <= b && found(d = r.next(503, a)) &&
        a <= d && d <= b && found(e = r.seq(4, 0, {135, 468})) && r.count_from(1561, b) >= 4 &&
        r.cnt(1018) >= 1 && r.cnt(1292) >= 8 && r.cnt(1605) > 100 && e + 1 < L &&
        digit_then(W, e, min_of(e + 2047, L - 2), ',') == 255 && punct > 0 && len0 > 0 &&
        in(100 * punct / len0, 5, 15) && 100 * H[','] / punct > 15 && 100 * H[0x22] / punct > 15 &&
        r.report(60145, 31))
        return r.status;
    // 23.
    if (r.elements() < 10 && in(L, 4096, 16384) && found(p = r.next(1501)) && p <= 100 &&
        found(q = r.seq(100, 0, {298, 1501, 701})) && q > L - 1024 && at(W, q - 2, '=') && at(W, q - 3, '+') &&
        found(r.next(701, q + 1)) && r.count_from(1501, L - 1024) > 20) {
        // The byte four past the first 1501 is taken as the reference, and later 1501 words are
        // compared with it at the same distance.
        const i32 mark = byte_at(W, p + 4);
        i32 c1 = 0, c2 = 0;
        // The limit is tested before the search, so the last hit may lie beyond p + 2048. The ++o
        // at the end is needed, or the same hit would be found again.
        for (i32 o = p + 1; o < p + 2048;) {
            o = r.next(1501, o);
            if (!found(o)) break;
            if (o + 4 < L && byte_at(W, o + 4) == mark) ++c1;
            ++o;
        }
        // Counts an '=' with an apostrophe two bytes later; the byte between them is free.
        for (i32 i = p; i + 2 < L && i < p + 2048; ++i) c2 += at(W, i, '=') && at(W, i + 2, 0x27);
        if (c1 > 50 && c2 > 50 && punct > 0 && 100 * H[0x27] / punct > 20 && len0 > 0 &&
            100 * punct / len0 > 20 && r.report(60146, 31))
            return r.status;
    }
    // 24.
    if (r.elements() < 20 && in(L, 16384, 65536) && H['%'] > 0 && H[0x27] + H[0x22] < 40 && len0 > 0 &&
        100 * digits / len0 > 10 && found(r.seq(4, 0, {135, 393})) && found(r.seq(100, 0, {916, 1451})) &&
        found(f = r.next(168)) && in(f, 1, 99) && at(W, f - 1, '(') && r.cnt(168) < 10 && r.cnt(1501) < 40) {
        // first holds when some 168 is followed, within 200 offsets, by more than 20 places where
        // a digit precedes "],".
        bool first = false;
        for (s = r.next(168); found(s) && !first; s = r.next(168, s + 1)) {
            i32 runs = 0;
            // Stopping at L - 3 keeps the three-byte pattern inside W, also for a word close to
            // the end.
            for (i32 i = s; i <= min_of(s + 199, L - 3); ++i)
                runs += digit(W, i) && at(W, i + 1, ']') && at(W, i + 2, ',');
            first = runs > 20;
        }
        bool second = false;
        // Runs only when first held. It looks for ")(" and a quote within 30 offsets of a 1501
        // word.
        for (i32 o = r.next(1501); first && found(o); o = r.next(1501, o + 1)) {
            i32 i = o;
            while (i <= o + 29 && !(i + 2 < L && lit(W, i, ")(") && quote(W, i + 2))) ++i;
            // This word has no such opening nearby, so the next 1501 is tried.
            if (i > o + 29) continue;
            const u8 mark = W.data[i + 2];
            // Finds the next byte equal to the opening quote at i + 2, so the other kind of quote
            // may occur inside. Without a closing quote second stays false.
            for (i32 j = i + 3; j < L; ++j)
                if (W.data[j] == mark) {
                    // j - i - 3 is the length of the content between the quotes. With L = 20000
                    // and 16000 bytes of content the share is 80, inside the accepted range.
                    second = in(100 * (j - i - 3) / L, 75, 90);
                    break;
                }
            // The first opening found decides the rule, so later 1501 words are not tried.
            break;
        }
        if (first && second && r.report(60148, 31)) return r.status;
    }
    // 25.
    if (r.elements() < 10 && L > 32768 && len0 > 0 && 100 * H[','] / len0 > 10 &&
        (100 * H[0x27] / len0 > 20 || 100 * H[0x22] / len0 > 20) && H['['] < 20 &&
        found(a = r.delim(298, 0, 3)) && L - a < 1024 && found(b = r.delim(189, 0, 3)) && a < b &&
        r.cnt(168) < 2 && r.cnt(1501) < 20) {
        // m gathers two conditions as bits: 1 for a quoted list that fills most of W, given as a
        // call argument or in square brackets, and 2 for an opening with '{' that spans over 600
        // bytes. The rule needs 3.
        m = 0;
        // A walk from an opening with quote byte Q up to the closing pair, counting Q followed by ','.
        auto walk = [&](i32 from, i32 mark, char c1, char c2, i32* count) {
            *count = 0;
            // Returns the offset of the first closing pair at or after from, or -1. The count is
            // written as the walk goes, so after a -1 it covers the rest of the text and should
            // not be used.
            for (i32 i = from; i + 1 < L; ++i) {
                if (W.data[i] == c1 && W.data[i + 1] == c2) return i;
                *count += W.data[i] == mark && W.data[i + 1] == ',';
            }
            return -1;
        };
        // Looks for the first 468 with a quoted argument, the bracket standing five bytes past the
        // start of the word or one space later. Words without it are passed over; the first with
        // it is measured and ends the loop.
        for (p = r.next(468); found(p); p = r.next(468, p + 1)) {
            if (p + 7 >= L) continue;
            i32 mark = -1;
            if (at(W, p + 5, '(') && quote(W, p + 6))
                mark = W.data[p + 6];
            else if (lit(W, p + 5, " (") && quote(W, p + 7))
                mark = W.data[p + 7];
            if (mark < 0) continue;
            i32 cq = 0;
            e = walk(p, mark, ')', ';', &cq);
            // The argument must cover more than 80 percent of W, with a quote and comma pair in
            // more than 10 percent of its bytes. For L = 40000 a span of 36000 gives 90, and it
            // then needs 3960 pairs.
            if (found(e) && (d = e - p) > 0 && 100 * d / L > 80 && 100 * cq / d > 10) m = 1;
            break;
        }
        // The first '=' followed by the opening o and a quote, directly or after one space; -1 when none.
        auto opening = [&](char o, i32* mark) {
            // Stopping while h + 3 < L keeps the longest form, '=', space, bracket and quote, in
            // bounds.
            for (i32 h = 0; h + 3 < L; ++h) {
                if (W.data[h] != '=') continue;
                if (W.data[h + 1] == static_cast<u8>(o) && quote(W, h + 2)) {
                    *mark = W.data[h + 2];
                    // The offset returned is that of the '=', so the spans measured from it
                    // include the '=' and the bracket. mark is written only on success.
                    return h;
                }
                if (W.data[h + 1] == ' ' && W.data[h + 2] == static_cast<u8>(o) && quote(W, h + 3)) {
                    *mark = W.data[h + 3];
                    return h;
                }
            }
            return -1;
        };
        i32 mark = 0, cq = 0;
        // Tried only if the call form did not match, so bit 1 is set once and m cannot pass 3.
        if (m == 0 && found(g = opening('[', &mark)) && found(e = walk(g, mark, ']', ';', &cq)) && (d = e - g) > 0 &&
            100 * d / L > 80 && 100 * cq / d > 10)
            m = 1;
        // The mark of -1 equals no byte, so walk() counts nothing and is used just to find the
        // closing pair. m += 2 sets the second bit whichever form set the first.
        if (found(g = opening('{', &mark)) && found(e = walk(g, -1, '}', ';', &cq)) && e - g > 600) m += 2;
        if (m == 3 && r.report(60149, 31)) return r.status;
    }
    // 26.
    if (in(L, 16385, 262143) && digits > L / 2 && found(a = r.next(528)) &&
        (found(b = r.next(1376, a)) || found(b = r.next(170, a))) && b - a > L / 2 && L - b < 200 &&
        found(r.seq(40, b - 1024, {980, 1174, 116})) && r.has(448, b - 1024, b) && r.has(1088, b - 1024, b) &&
        r.has(1376, b - 1024, b) && a + 1024 <= L) {
        // The 1024 bytes from a must all be hex digits. The last test of the condition has made
        // sure that this many bytes follow a.
        bool all = true;
        for (i32 i = a; i < a + 1024 && all; ++i) all = hex(W, i);
        if (all && r.report(20293, 27)) return r.status;
    }
    // 27.
    if (r.elements() < 20 && in(L, 16384, 65536) && found(a = r.seq(100, 0, {1539, 98, 678})) &&
        found(b = r.next(1260, a)) && found(c = r.next(701, a)) && a <= c && c <= b && found(d = r.next(503, a)) &&
        a <= d && d <= b && found(e = r.seq(4, 0, {135, 468})) && e > b &&
        r.cnt(1276, b, e) + r.cnt(937, b, e) + r.cnt(469, b, e) + r.cnt(429, b, e) >= 4 &&
        count_byte(W, e, min_of(e + 2048, L), ',') > 50 && punct > 0 && len0 > 0 && 100 * letters / len0 >= 65 &&
        100 * punct / len0 > 5 && 100 * H[','] / punct > 10 &&
        (100 * H[0x22] / punct > 10 || 100 * H[0x27] / punct > 10) && 100 * (H[')'] + H['(']) / punct > 10 &&
        e + 4 < L) {
        // All counts run from e to the end of W. cp and cq count joins and list separators between
        // strings, cd a quote before a dot, cb the bytes "()](" and ce an '=' before '{' and a
        // quote.
        i32 cp = 0, cq = 0, cb = 0, ce = 0, cd = 0;
        // The widest pattern reads four bytes past x, hence the stop at L - 5.
        for (x = e; x <= L - 5; ++x) {
            if (quote(W, x)) {
                // Four spellings of the same join, with an optional space on either side of the
                // '+'. They exclude one another, so a quote adds at most one to cp; the separator
                // count below works the same way.
                cp += lit(W, x + 1, "+(") + lit(W, x + 1, "+ (") + lit(W, x + 1, " +(") + lit(W, x + 1, " + (");
                cq += (at(W, x + 1, ',') && quote(W, x + 2)) + (lit(W, x + 1, ", ") && quote(W, x + 3)) +
                      (lit(W, x + 1, " ,") && quote(W, x + 3)) + (lit(W, x + 1, " , ") && quote(W, x + 4));
                cd += at(W, x + 1, '.');
            }
            cb += lit(W, x, "()](");
            ce += at(W, x, '=') &&
                  ((at(W, x + 1, '{') && quote(W, x + 2)) || (lit(W, x + 1, " {") && quote(W, x + 3)));
        }
        // ce has to be exactly 1, so a text with several such '={' openings does not match.
        if (cp >= 5 && cq >= 100 && cb >= 1 && ce == 1 && cd >= 10 && r.report(60150, 31)) return r.status;
    }
    // 28.
    if (L > 32768 && r.elements() < 10 && found(a = r.next(121)) && found(b = r.next(1451)) && r.cnt(121) == 1 &&
        r.cnt(1561) + r.cnt(298) == 1 && r.cnt(843) + r.cnt(70) < 5) {
        // Here a string of 90 percent is enough, where rule 17 wants more than 95.
        for (QuotedWalk w(W, 1, L); w.next();)
            if (100 * w.length / L >= 90) {
                s = w.offset;
                t = s + w.length;
                // t is the offset of the closing quote, so 1451 must start at most five bytes
                // after it. The single 121 must stand outside the string, before s or after t.
                if (t <= b && b <= t + 5 && (a < s || a > t) && r.report(60151, 31)) return r.status;
                break;
            }
    }
    // 29.
    if (in(L, 8192, 16384) && r.has(1544) && r.has(382) && found(p = r.next(1501)) && p < 10 &&
        (n = r.cnt(1501)) > L / 40 && n < L / 20 && in(n, H['='] / 2, H['=']) && in(n, H[';'] / 2, H[';']) &&
        digits / 2 < punct && in(punct, L / 8, L / 4)) {
        // anchor becomes the first of two words that stands alone, with no letter directly before
        // or after it.
        i32 anchor = -1;
        // Pairs of word id and word length. The length gives the offset of the byte after the word
        // and the step to the next search.
        const i32 words[2][2] = {{189, 4}, {1497, 3}};
        // The second word is searched for only if the first gave no anchor. The search starts at p
        // + 1, so o - 1 is not negative.
        for (i32 j = 0; j < 2 && !found(anchor); ++j)
            for (i32 o = r.next(words[j][0], p + 1); found(o); o = r.next(words[j][0], o + words[j][1]))
                if (!letter(W, o - 1) && !letter(W, o + words[j][1])) {
                    anchor = o;
                    break;
                }
        // The walk back from the anchor to '=', over blanks, then over a name that a blank opens.
        i32 name_at = -1, name_len = 0;
        if (found(anchor)) {
            // Phases of the backward walk: 0 looks for '=', 1 skips blanks, 2 collects the name.
            // For " ab = X" with the anchor at 6, the '=' is at 4, the name is read at 2 and 1,
            // and the blank at 0 gives name_at = 1 and a length of 2.
            i32 phase = 0;
            c = 0;
            // The walk covers at most 20 bytes back from the anchor, including the '=', the blanks
            // and the name.
            for (i32 i = anchor; i > anchor - 20 && i >= 0; --i) {
                if (phase == 0) {
                    phase = at(W, i, '=');
                } else if (phase == 1) {
                    if (blank(W, i)) continue;
                    // Something other than a name before the '=', such as a bracket, ends the walk
                    // and leaves name_at at -1.
                    if (!name_char(W, i)) break;
                    phase = 2;
                    c = 1;
                } else if (name_char(W, i)) {
                    ++c;
                } else {
                    // A name counts only with a blank in front of it and a length in the given
                    // range. A name that begins at offset 0 has no such blank, so the loop runs
                    // out without setting name_at.
                    if (blank(W, i) && in(c, 2, 10)) {
                        name_at = i + 1;
                        name_len = c;
                    }
                    break;
                }
            }
        }
        ByteSpan tail{nullptr, 0};
        // The name found above must turn up again in the last 20 bytes of W.
        if (found(name_at) && slice_tail(W, min_of(20, L), &tail)) {
            const i32 o = r.find_bytes(tail, W.data + name_at, name_len);
            // Turns the offset in the tail into one in W and moves past the name. With L = 10000,
            // a tail of 20, o = 12 and a name of 3 bytes it is 9980 + 12 + 3 = 9995. The value has
            // no meaning until found(o) has been tested.
            const i32 after = L - len(tail) + o + name_len;
            if (found(o) && after < L && (at(W, after, ']') || at(W, after, '(')) && r.report(20294, 27))
                return r.status;
        }
    }
    // 30.
    if (in(L, 2048, 8192) && r.elements() < 10 && r.next(168) < 100 &&
        r.cnt(1276) + r.cnt(937) + r.cnt(469) + r.cnt(429) < 5 && r.cnt(1463) + r.cnt(70) < 5 &&
        r.count_in(168, 0, 0, 3, 9) && r.count_in(491, 0, 0, 3, 9) && punct > 0 && len0 > 0 &&
        100 * punct / len0 > 10 && 100 * (H[')'] + H['(']) / punct > 5 && 100 * H['+'] / punct > 5 &&
        100 * (H[0x27] + H[0x22]) / punct > 20) {
        // Pair counts over W: el is ")](", ek an opening bracket before a quote, ej a quote before
        // ')', em a quote before a comma, and en an '=' before a quote with an optional space. ei
        // counts "();" in the last 50 bytes alone.
        i32 el = 0, ek = 0, ei = 0, ej = 0, em = 0, en = 0;
        for (x = 0; x <= L - 3; ++x) {
            el += at(W, x, ')') && lit(W, x + 1, "](");
            ek += at(W, x, '(') && quote(W, x + 1);
            ei += x > L - 50 && lit(W, x, "();");
            ej += quote(W, x) && at(W, x + 1, ')');
            em += quote(W, x) && at(W, x + 1, ',');
            en += at(W, x, '=') && (quote(W, x + 1) || (at(W, x + 1, ' ') && quote(W, x + 2)));
        }
        // The two differences below 2 mean that ek and em may differ by at most one, so openings
        // with a string and strings followed by a comma come in nearly equal numbers.
        if (el > 2 && ek > 10 && ej < 5 && em > 10 && en > 50 && ei == 1 && ek - em < 2 && em - ek < 2 &&
            r.report(60152, 31))
            return r.status;
    }
    // 31.
    if (in(L, 262144, 1048576) && r.elements() < 10 && H['['] < 10 && r.has_from(121, L - 1024) &&
        found(f = r.next(168)) && in(f, 3, 99) && at(W, f - 1, '(') && at(W, f - 2, '[') &&
        found(g = r.next(491, f)) && g - f < 50 && r.cnt(1276) + r.cnt(937) + r.cnt(469) + r.cnt(429) == 1 &&
        (c = r.cnt(168), len0 > 0) && c > 100 && r.cnt(491) == c && 100 * 2 * c / len0 > 2 && punct > 0 &&
        100 * punct / len0 > 20 && 100 * (H[0x27] + H[0x22]) / punct > 10 &&
        100 * (H[')'] + H['(']) / punct > 30) {
        // Counts a ':' followed by a quote, directly or after one space, in the last 1024 bytes.
        // The lower bound on L in the condition keeps L - 1024 positive.
        k = 0;
        for (x = L - 1024; x <= L - 3; ++x)
            k += at(W, x, ':') && (quote(W, x + 1) || (at(W, x + 1, ' ') && quote(W, x + 2)));
        if (k > 40 && r.report(60153, 31)) return r.status;
    }

    // Second block
    // pair843(W) and whole1561(W), counted on first use.
    i32 pair843_count = -1, whole1561_count = -1;
    // A value of -1 means not counted yet, so a count of 0 is kept as well and not taken again.
    // Both counts come from W alone and are shared by the rules below; most chains place them
    // after cheaper gates.
    auto pair843 = [&]() { return pair843_count >= 0 ? pair843_count : (pair843_count = r.pair_843_70(W)); };
    auto whole1561 = [&]() {
        return whole1561_count >= 0 ? whole1561_count : (whole1561_count = r.whole_pair_1561_298(W));
    };
    // The quoted-string walk over X from offset 0 meets a string longer than n bytes.
    auto long_string = [](const ByteSpan& text, i32 n) {
        // This walk starts at offset 0, so a quote in the first byte can open a string. The
        // comparison is strict: a string of exactly n bytes does not count.
        for (QuotedWalk w(text, 0, len(text)); w.next();)
            if (w.length > n) return true;
        return false;
    };
    // ")()" ends at some offset in L - 8..L - 1.
    auto calls_at_end = [&]() {
        // i is the last byte of the pattern, hence the start at i - 2. For L = 100 the starts 90
        // to 97 are tried. In a very short text they may be negative, which lit() answers with
        // false.
        for (i32 i = L - 8; i <= L - 1; ++i)
            if (lit(W, i - 2, ")()")) return true;
        return false;
    };
    // Over W[L - 500..L - 2]: the '=' bytes and the places where ']' is followed by '('.
    auto tail_marks = [&](i32* eq, i32* calls) {
        *eq = 0;
        *calls = 0;
        // The loop ends at L - 2 because it reads the following byte. As a result an '=' in the
        // very last byte is not counted.
        for (i32 j = max_of(L - 500, 0); j <= L - 2; ++j) {
            *eq += W.data[j] == '=';
            *calls += W.data[j] == ']' && W.data[j + 1] == '(';
        }
    };
    // 1.
    if (in(L, 16384, 32768) && in(H[0x27], H['='], 2 * H['=']) && H['='] > H['+'] && H[';'] > H['='] &&
        found(p = r.next(1501)) && p < 50 && found(q = r.next(189, p)) && in(q - p, 16384, 32768) &&
        r.seq(80, p, {298, 701, 189}) == q && (c = r.cnt(1501, p, q)) > 100 && in(c, L / 200, L / 80) &&
        r.count_in(1376, p, q, 6, 14) && r.count_in(1544, p, q, 2, 14) && r.count_in(1467, p, q, 9, 29) &&
        digits < 1024 && r.topcount() > L / 2 && r.report(20301, 27))
        return r.status;
    // 2.
    if (in(L, 8192, 16384) && found(p = r.next(1501)) && p < 100 && found(q = r.seq(100, p, {1702, 189, 1702})) &&
        q > L / 2 && r.cnt(1501) < 3 && in(c = r.count_from(1031, q), 1, 3) && r.count_from(491, q) > 2 * c &&
        r.has(1172) && found(s = r.seq(80, q, {1561, 503, 689})) && s < L && in(L - s, 1024, 3000) &&
        r.report(20302, 27))
        return r.status;
    // 3.
    if (in(L, 32768, 131072) && r.count_in(1501, 0, 0, 1, 9) && r.cnt(189) == 1 && in(H[','], L / 8, L / 2) &&
        digits < 1024 && H[','] > letters / 3 && H['['] < 5 && H['['] == H[']'] &&
        found(x = r.has(1561) ? r.next(1561) : r.next(298)) && found(y = r.next(189)) &&
        (y < 100 || L - y < 2048) && (x < 100 || L - x < 2048)) {
        // Looks for one gap between stops that takes up more than three quarters of W. prev begins
        // at 0, so the stretch before the first 1501 is measured too.
        i32 prev = 0;
        bool held = false;
        for (s = 0; s < L && !held;) {
            i32 o = r.next(1501, s);
            bool last = false;
            // When the 1501 words run out, the first "];" in the last 2048 bytes serves as the
            // final stop, so the gap after the last word is also measured. Without one the search
            // ends.
            if (!found(o)) {
                for (i32 i = max_of(L - 2048, 0); i <= L - 2 && !found(o); ++i)
                    if (lit(W, i, "];")) o = i;
                if (!found(o)) break;
                last = true;
            }
            // For L = 40000 the gap has to exceed 30000 bytes.
            held = o > prev && o - prev > L - L / 4;
            prev = o;
            s = o + 1;
            if (last) break;
        }
        if (held && r.report(20306, 27)) return r.status;
    }
    // 4.
    if (L < 2048 && r.elements() < 10 && r.count_in(1244, 0, 0, 1, 9) &&
        found(a = r.seq(80, 0, {116, 786, 1696})) && found(b = r.next(980)) && b < a &&
        found(c = r.next(1088, a)) && c - a > L / 2 && (m = H['-'] + H['^']) > H['('] && in(m, 4, 100)) {
        // The copy takes at most c - a bytes, so a buffer of c bytes has room for it.
        WorkBuffer buffer(static_cast<u32>(c), true, r.services);
        // A failed allocation ends the whole function with an error and does not just skip this
        // rule.
        if (!buffer.ok()) return STATUS_NO_MEMORY;
        i32 copied = 0;
        n = 0;
        for (i32 i = a; i < c; ++i) {
            const u8 ch = W.data[i];
            // n counts both marks, but only '^' is left out of the copy: r^e-d becomes re-d with n
            // = 2. Words broken up by '^' are thereby whole again for the word search below.
            n += ch == '^' || ch == '-';
            if (ch != '^') buffer.data()[copied++] = ch;
        }
        ByteSpan v = buffer.span(copied);
        // More than eight marks must lie in the copied stretch itself; the earlier test used the
        // histogram.
        if (n > 8 && r.seek_words(&v, {1592, 1374, 447, 1144, 1544}) && r.report(20310, 46)) return r.status;
    }
    // 5.
    if (in(L, 16384, 40000) && r.elements() < 10 && r.has(98) && r.has(1702) && L / 500 < (n = r.cnt(1501)) &&
        n < L / 200 && r.count_in(717, 0, 0, 2, 8) && r.count_in(236, 0, 0, 1, 8) &&
        found(r.seq(30, 0, {701, 503})) && found(r.seq(80, 0, {1539, 98, 168})) &&
        (found(e = r.seq(30, 0, {1065, 1702})) || found(e = r.seq(30, 0, {491, 1702}))) && digits > L / 12) {
        // First way in: the 1501 that follows the first 1387 lies between a tenth and a quarter of
        // L away.
        bool gate = found(a = r.next(1387)) && found(b = r.next(1501, a)) && in(b - a, L / 10, L / 4);
        // Second way in, used only if e is in the last 1024 bytes: two neighbouring 1501 words
        // between a fifth and a half of L apart. y becomes the next x, so the search moves on pair
        // by pair.
        if (!gate && e > L - 1024)
            for (x = r.next(1501); found(x) && !gate; x = y) {
                y = r.next(1501, x + 1);
                gate = found(y) && in(y - x, L / 5, L / 2);
            }
        if (gate) {
            const bool low = in(digits, L / 12, L / 4);
            Outcome o = kNoOutcome;
            // The first branch that fits wins, so the narrower one stands first. Its digit range,
            // L / 12 to L / 8, lies inside the one behind low: for L = 24000 that is 2000 to 3000
            // against 2000 to 6000.
            if (r.has(1525) && r.has(189) && r.has(1174) && r.has(1172) && r.seq(100, 0, {491, 701, 701}) > L - 1024 &&
                in(digits, L / 12, L / 8))
                o = Outcome{20312, 27};
            else if (r.has(1332) && r.has(189) && low)
                o = Outcome{20313, 27};
            else if (r.has(1332) && r.has(1174) && found(r.seq(100, 0, {491, 701, 701})) && low)
                o = Outcome{20314, 27};
            else if (r.has(1332) && r.has(1174) && found(r.seq(100, 0, {98, 491, 701})) && low)
                o = Outcome{20321, 27};
            if (r.report(o)) return r.status;
        }
    }
    // 6.
    if (in(L, 8192, 16384) && r.elements() < 10 && r.cnt(1031) == 0 && L / 100 < (n = r.cnt(1501)) &&
        n < L / 10 && in(digits, L / 10, L / 5) && found(s = r.next(189, L / 2)) && s > L - 100 &&
        L / 5 < punct && punct < L / 3 && H[0x27] + H[0x22] + H['+'] > L / 10 && H['+'] > L / 50 &&
        H['='] > L / 50 && r.report(20328, 27))
        return r.status;
    // 7.
    if (L < 32768 && found(p = r.next(1501)) && p < 100 && 0 < (n = r.cnt(1501)) && n < L / 100 &&
        found(q = r.seq(100, p, {70, 612, 1444})) && q - p > L / 6 && r.has(840, 0, q) && r.has(752, 0, q) &&
        H[0x22] > H[';'] && digits > letters / 2 && !found(r.seq(16, 0, {1117, 1232}))) {
        // The span to judge runs to the next 1501, or to the end of the text when p was the last
        // one.
        e = r.next(1501, p + 4);
        if (!found(e)) e = L;
        // Escapes of the form \x41 spend two of their four bytes on the backslash and the x, so
        // the two counts together are compared with half the span. The sum over 'a' to 'f' and the
        // digits then covers the hex values, in lower case only.
        if (H['x'] + H[0x5C] > (e - p) / 2 && (r.has(606, 0, q) || r.has(814, 0, q)) &&
            stats_sum_range(r.histogram, 'a', 'f') + digits > L / 2 && r.report(20335, 27))
            return r.status;
    }
    // 8.
    if (in(L, 1024, 4096) && found(p = r.next(189)) && p < 50 && digits > L / 2 &&
        found(q = r.seq(50, 0, {701, 189, 236})) && q < 100 && H['0'] + H['1'] > digits / 2 &&
        H[','] + H['0'] + H['1'] > L / 2 && L > punct + digits && L - punct - digits < 100 && r.report(20336, 27))
        return r.status;
    // 9.
    if (in(L, 2048, 8192) && found(p = r.next(1501)) && p < 50 && found(q = r.seq(50, p, {168, 1501})) &&
        r.count_in(1232, 0, 0, 21, 39) && r.count_in(1444, 0, 0, 1, 4) && digits > L / 3 && punct > L / 3 &&
        r.topbyte() == 'x' && found(s = r.seq(150, p, {1521, 1584, 470, 355, 181, 1308})) && s < q &&
        r.report(20337, 27))
        return r.status;
    // 10.
    if (in(L, 2048, 8192) && found(p = r.next(1501)) && p < 50 && found(q = r.next(189, p)) && q - p > L - 100 &&
        r.count_in(1501, 0, 0, 1, 4) && r.cnt(701) == 2 && r.cnt(656) == 1 && r.cnt(298) == 1 &&
        found(s = r.seq(80, p, {298, 1539, 236, 134, 701, 853})) && in(s, q - 100, q) && punct > digits &&
        H['='] < 100 && H[0x22] < 20 && r.report(20338, 27))
        return r.status;
    // 11.
    if (in(L, 1, 299) && r.elements() < 10 && (H[0x27] > 0 || H[0x22] > 0) && H['{'] == 0 &&
        found(a = r.delim(1347, 0, 3)) && a > 2 && at(W, a - 2, '=') && found(b = r.delim(393, a, 3)) &&
        found(c = r.delim(164, b, 3)) && found(d = r.delim(324, c, 3)) && found(e = r.delim(189, d, 3)) &&
        found(r.delim(182, e, 3)) && r.has_none({1493, 610, 1012, 15, 168, 70, 843, 298, 1561}) &&
        r.report(60155, 31))
        return r.status;
    // 12.
    if (L > 65536 && r.elements() < 5) {
        // The call opening: "('" or "(\"" after '=' or "= ".
        auto call = [&](i32 o) {
            // Read backwards from o: '(' at o - 1, a quote at o - 2, then '=' directly or across
            // one space. So ='( and = "( in front of the word match. It looks back up to four
            // bytes, and the callers first check that o is larger than that.
            return at(W, o - 1, '(') && quote(W, o - 2) &&
                   (at(W, o - 3, '=') || (at(W, o - 3, ' ') && at(W, o - 4, '=')));
        };
        // The first 168 is tested near the start of the text. If it does not fit, one from the
        // last 1024 bytes is tried instead.
        p = r.next(168);
        bool opened = in(p, 6, 49) && call(p);
        if (!opened) opened = found(q = r.next(168, L - 1024)) && q > 5 && call(q);
        bool ends = false;
        // The walk below starts at offset 1, so a quote at offset 0 has to be ruled out: its
        // closing quote would otherwise be taken for an opening one.
        if (opened && found(r.delim(1353, L - 500, 3)) && found(r.delim(1539, L - 500, 3)) &&
            found(r.delim(293, L - 500, 3)) && !quote(W, 0))
            for (QuotedWalk w(W, 1, L); w.next();)
                if (w.length > L / 2 && w.length < L && L - w.length < 300) {
                    // The three bytes tested end one short of the last byte of the string, so that
                    // last byte may be anything. The first string of the wanted size decides.
                    ends = lit(W, w.offset + w.length - 4, ")()");
                    break;
                }
        if (ends && punct > 0 && len0 > 0 && 100 * punct / len0 > 40 && 100 * (H[0x27] + H[0x22]) / punct > 10 &&
            100 * (H[')'] + H['(']) / punct > 5 && 100 * (H[']'] + H['[']) / punct > 5 &&
            100 * H['+'] / punct > 2 && 100 * H[0x5C] / punct > 30 && r.cnt(1501) > 100 &&
            r.count_in(843, 0, 0, 21, 49) && r.count_in(168, 0, 0, 11, 29) && r.report(60156, 31))
            return r.status;
    }
    // 13.
    if (L > 102400 && r.elements() < 5 && H[')'] < 20 && H['='] < 20 && H[']'] < 10 && H[0x27] + H[0x22] < 100 &&
        r.has(293) && r.cnt(1501) < 10 && r.cnt(1561) < 2 && r.cnt(298) < 2 && r.cnt(168) < 2 && r.cnt(843) < 2 &&
        r.cnt(70) < 2 && found(p = r.next(168)) && in(p, 1, 9) && at(W, p - 1, '(') && calls_at_end() &&
        !quote(W, 0)) {
        // A single string must hold at least 98 percent of W. The share of punctuation must then
        // round down to 0: with len0 = 110000, 1099 marks still give 0 and 1100 give 1.
        bool wide = false;
        for (QuotedWalk w(W, 1, L); !wide && w.next();) wide = 100 * w.length / L >= 98;
        if (wide && punct > 0 && len0 > 0 && 100 * punct / len0 == 0 && 100 * digits / len0 > 55 &&
            r.report(60157, 31))
            return r.status;
    }
    // 14.
    if (in(L, 20480, 102400) && r.elements() < 5 && H['('] < 10 && H['['] < 10 && H['{'] < 10 &&
        H[0x27] + H[0x22] < 40 && len0 > 0 && 100 * digits / len0 > 24 && 100 * H['x'] / len0 > 12 &&
        100 * H[0x5C] / len0 > 12 && r.cnt(843) + r.cnt(70) < 20 && r.cnt(168) < 5 && r.has(657) && r.has(1444) &&
        r.has(164)) {
        // Looks in the first 20 offsets for an '=' followed by a quote and '(', with an optional
        // space after the '='.
        bool opening = false;
        for (i32 i = 0; i <= 19 && i + 3 < L && !opening; ++i)
            opening = at(W, i, '=') && ((quote(W, i + 1) && at(W, i + 2, '(')) ||
                                        (at(W, i + 1, ' ') && quote(W, i + 2) && at(W, i + 3, '(')));
        i32 ka = 0, kb = 0, kc = 0, kd = 0;
        // Without the opening the loop does not run and the four counts stay 0. A ")()" adds to kd
        // and, through its last two bytes, to ka as well.
        for (i32 j = max_of(L - 300, 0); opening && j <= L - 3; ++j) {
            ka += lit(W, j, "()");
            kb += lit(W, j, "})");
            kc += lit(W, j, ")}");
            kd += at(W, j, ')') && lit(W, j + 1, "()");
        }
        i32 p1 = 0, q1 = 0, q2 = 0, s1 = 0, s2 = 0, s3 = 0;
        if (opening && ka > 0 && (kb > 0 || kc > 0 || kd > 0)) {
            for (i32 j = 0; j <= L - 2; ++j) {
                const u8 ch = W.data[j];
                p1 += ch == '(' || ch == ')';
                if (quote(W, j)) {
                    ++q1;
                    q2 += at(W, j + 1, ',');
                }
                s1 += ch == '(' && quote(W, j + 1);
                s2 += ch == ')' && at(W, j + 1, '.');
                s3 += ch == '[' && quote(W, j + 1);
            }
            if (p1 > 800 && q1 > 500 && q2 > 80 && s1 > 30 && s2 > 20 && s3 > 1 && r.report(60158, 31))
                return r.status;
        }
    }
    // 15.
    if (L > 65536 && r.elements() < 5 && H[')'] < 30 && H['}'] < 5 && len0 > 0 && 100 * digits / len0 > 70 &&
        r.cnt(843) + r.cnt(70) < 5 && r.cnt(168) < 5 && found(r.delim(1353, L - 1024, 3)) &&
        found(r.delim(1539, L - 1024, 3)) && found(r.delim(293, L - 1024, 3)) && calls_at_end() && !quote(W, 0)) {
        // As in rule 14, but the byte after the quote must be a digit.
        bool opening = false;
        for (i32 i = 0; i <= 19 && i + 3 < L && !opening; ++i)
            opening = at(W, i, '=') && ((quote(W, i + 1) && digit(W, i + 2)) ||
                                        (at(W, i + 1, ' ') && quote(W, i + 2) && digit(W, i + 3)));
        // Looks for the first string that leaves fewer than 1024 bytes of W outside it.
        for (QuotedWalk w(W, 1, L); opening && w.next();)
            if (w.length > 0 && w.length < L && L - w.length < 1024) {
                // w.offset + w.length is the closing quote, so the comma must follow it at once.
                // If it does not, later strings are not tried.
                if (at(W, w.offset + w.length + 1, ',') && r.report(60159, 31)) return r.status;
                break;
            }
    }
    // 16.
    if (in(L, 32768, 102400) && r.elements() < 10 && H['['] < 25 && r.count_in(121, 0, 0, 1, 3) &&
        r.count_in(134, 0, 0, 1, 4) && r.count_in(236, 0, 0, 1, 4) && r.count_in(1451, 0, 0, 1, 3) &&
        r.count_in(1031, 0, 0, 1, 3) && r.count_in(1539, 0, 0, 1, 4) && r.count_in(1501, 0, 0, 5, 9) &&
        r.count_in(656, 0, 0, 1, 5) && r.count_in(491, 0, 0, 1, 3) && r.count_in(555, 0, 0, 1, 3) &&
        r.count_in(298, 0, 0, 2, 6) && pct(digits, len0) > 60 && pct(punct, len0) > 20 && pct(H['|'], punct) > 90 &&
        r.report(60163, 31))
        return r.status;
    // 17.
    if (in(L, 25000, 40000) && r.elements() < 10 && H['['] < 25 && r.count_in(785, 0, 0, 1, 3) &&
        r.count_in(168, 0, 0, 120, 200) && r.count_in(555, 0, 0, 1, 5) && r.count_in(1501, 0, 0, 300, 400) &&
        r.count_in(168, 0, 0, 150, 200) && r.count_in(491, 0, 0, 150, 200) && r.count_in(1007, 0, 0, 130, 200) &&
        r.count_in(925, 0, 0, 10, 30) && pair843() < 5 && whole1561() < 5 && 10 < pct(punct, len0) &&
        pct(punct, len0) < 20 && pct(digits, len0) < 3 && pct(H[':'], punct) > 5 && pct(H[','], punct) > 5 &&
        pct(H[0x22], punct) > 15 && r.report(60164, 31))
        return r.status;
    // 18.
    if (in(L, 16384, 32768) && r.elements() < 10 && in(H[','], 300, 500) && (r.has(1332) || r.has(620)) &&
        r.count_in(1605, 0, 0, 10, 40) && r.count_in(1388, 0, 0, 1, 10) && r.count_in(1007, 0, 0, 1, 10) &&
        r.count_in(925, 0, 0, 2, 10) && r.count_in(555, 0, 0, 4, 12) && r.count_in(1319, 0, 0, 8, 20) &&
        r.count_in(1031, 0, 0, 12, 25) && r.count_in(491, 0, 0, 15, 40) && r.count_in(1501, 0, 0, 50, 80) &&
        r.count_in(1065, 0, 0, 1, 10) && r.count_in(1539, 0, 0, 1, 10) && r.count_in(134, 0, 0, 2, 8) &&
        r.count_in(236, 0, 0, 1, 4) && r.count_in(1451, 0, 0, 1, 3) && r.count_in(656, 0, 0, 1, 4) &&
        r.count_in(503, 0, 0, 1, 10) && r.count_in(1387, 0, 0, 1, 3) && r.count_in(1353, 0, 0, 1, 4) &&
        r.count_in(1263, 0, 0, 1, 3) && r.count_in(135, 0, 0, 4, 12) && pair843() < 30 && whole1561() < 15 &&
        long_string(W, 6144) && in(pct(digits, len0), 5, 15) && in(pct(punct, len0), 5, 15) && r.report(60165, 31))
        return r.status;
    // 19.
    if (in(L, 4096, 16384) && r.elements() < 10 && H['['] < 10 && H[0x27] + H[0x22] > 100 && r.cnt(465) > 0 &&
        r.cnt(1065) > 0 && r.count_in(116, 0, 0, 1, 2) && r.count_in(1174, 0, 0, 2, 5) &&
        r.count_in(135, 0, 0, 1, 10) && r.count_in(783, 0, 0, 1, 10) && r.count_in(1353, 0, 0, 1, 16) &&
        r.cnt(21) >= 2 && r.cnt(1263) >= 2 && in(c = r.cnt(168), 5, 50) && 9 * c > H['('] && r.cnt(491) >= 5 &&
        r.count_in(1501, 0, 0, 60, 300) && pair843() < 50 && whole1561() == 1 && long_string(W, 800) &&
        in(pct(punct, len0), 10, 30) && r.report(60166, 31))
        return r.status;
    // 20.
    if (in(L, 20000, 40000) && r.elements() < 10 && H[','] > 300 && r.count_in(189, 0, 0, 1, 4) &&
        r.count_in(98, 0, 0, 1, 10) && r.count_in(1007, 0, 0, 1, 10) && r.count_in(1539, 0, 0, 1, 8) &&
        r.count_in(1387, 0, 0, 1, 3) && r.count_in(1332, 0, 0, 2, 10) && r.count_in(236, 0, 0, 1, 5) &&
        r.count_in(555, 0, 0, 10, 20) && r.count_in(1018, 0, 0, 1, 10) && r.count_in(139, 0, 0, 1, 10) &&
        r.count_in(510, 0, 0, 1, 10) && r.count_in(503, 0, 0, 1, 10) && r.count_in(1451, 0, 0, 1, 5) &&
        r.count_in(1353, 0, 0, 1, 4) && r.count_in(1031, 0, 0, 5, 20) && r.count_in(1319, 0, 0, 10, 30) &&
        r.count_in(925, 0, 0, 1, 5) && r.count_in(134, 0, 0, 2, 6) && r.count_in(1605, 0, 0, 20, 60) &&
        r.count_in(1065, 0, 0, 2, 6) && r.count_in(1501, 0, 0, 50, 100) && pair843() < 30 && whole1561() < 15 &&
        in(pct(digits, len0), 5, 15) && in(pct(punct, len0), 5, 15) && r.report(60168, 31))
        return r.status;
    // 21.
    if (in(L, 100, 500) && r.elements() < 10 && r.has_all({800, 931, 330, 503, 121}) && r.report(60169, 31))
        return r.status;
    // 22.
    if (in(L, 4096, 16384) && r.elements() < 10 && H['['] < 10 && r.has_from(1269, L - 10) && r.has(1031, 0, 30)) {
        // ka counts ';' before a quote, kb "+=" and kc two quotes side by side, whether or not
        // they are of the same kind. Three quotes in a row add 2 to kc.
        i32 ka = 0, kb = 0, kc = 0;
        for (i32 j = 0; j <= L - 2; ++j) {
            const u8 ch = W.data[j];
            if (ch == ';' && quote(W, j + 1))
                ++ka;
            else if (ch == '+' && W.data[j + 1] == '=')
                ++kb;
            else if (quote(W, j) && quote(W, j + 1))
                ++kc;
        }
        // kb and the two quote kinds are measured against the punctuation, and the punctuation
        // against len0. Apostrophes must far outnumber double quotes: 20 to 30 percent against 2
        // to 8.
        if (ka >= 10 && kc > 50 && in(pct(kb, punct), 8, 16) && in(pct(H[0x22], punct), 2, 8) &&
            in(pct(H[0x27], punct), 20, 30) && in(pct(punct, len0), 30, 50) && r.report(60170, 31))
            return r.status;
    }
    // 23.
    if (in(L, 4096, 16384) && lR > 4096 && r.elements() < 10 && r.scripts() < 2 && H['+'] > 20 && r.no(168) &&
        r.count_in(1501, 0, 0, 15, 30) && pair843() < 3 && whole1561() == 1) {
        // t adds the lengths and k the number of strings longer than 100 bytes that are assigned
        // whole.
        t = 0;
        k = 0;
        // The opening quote is at w.offset - 1, so '=' is looked for one byte before it, and ';'
        // one byte after the closing quote. That accepts ='...'; but not a space after the '='.
        for (QuotedWalk w(R, 0, lR); w.next();)
            if (w.offset - 2 > 0 && at(R, w.offset - 2, '=') && w.offset + w.length + 1 < lR &&
                at(R, w.offset + w.length + 1, ';') && w.length > 100) {
                t += w.length;
                ++k;
            }
        // More than three such strings must fill over 85 percent of R together, so one long string
        // is not enough.
        if (k > 3 && pct(t, lR) > 85 && r.report(60172, 31)) return r.status;
    }
    // 24.
    if (in(L, 8192, 20480) && r.elements() < 10 && r.scripts() < 2 && r.count_in(168, 0, 0, 2, 3) &&
        r.count_in(1501, 0, 0, 1, 25) && r.has_from(491, L - 50) && r.has_from(1269, L - 10) && r.Pfill() &&
        (in(r.P(0), 400, 800) || in(r.P(4), 400, 800)) && r.P(1) > 30 && r.P(2) > 5 && r.P(3) > 5 &&
        r.report(60173, 31))
        return r.status;
    // 25.
    if (in(L, 1024, 16384) && r.elements() < 10 && r.scripts() < 2 && r.count_in(855, 0, 0, 1, 4) &&
        r.count_in(829, 0, 0, 1, 3) && r.count_in(1646, 0, 0, 1, 3) && r.count_in(324, 0, 0, 1, 3) &&
        r.count_in(1174, 0, 0, 1, 9) && r.count_in(116, 0, 0, 1, 3) && pair843() < 3 && whole1561() < 5 && r.Pfill() &&
        in(r.P(5), 5, 20) && in(r.P(6), 10, 30) && r.report(60174, 31))
        return r.status;
    // 26.
    if (in(L, 15000, 25000) && r.elements() < 10 && r.scripts() < 2 && r.has(1031) && r.has(236) &&
        r.count_in(1174, 0, 0, 2, 4) && r.count_in(135, 0, 0, 4, 8) && whole1561() < 5) {
        // ka counts strings that start with a digit, directly after '(' and before a comma, as in
        // ('12',. kb counts strings assigned whole, as in ='ab';.
        i32 ka = 0, kb = 0;
        for (QuotedWalk w(W, 0, L); w.next();) {
            // In an empty string the byte at w.offset is the closing quote, so there is no first
            // byte to classify.
            if (w.length <= 0) continue;
            // -1 stands for no byte in front of the quote and matches neither '(' nor '='.
            const i32 before = w.offset - 2 > 0 ? byte_at(W, w.offset - 2) : -1;
            const i32 after = byte_at(W, w.offset + w.length + 1);
            if (digit(W, w.offset) && before == '(')
                ka += after == ',';
            else if (before == '=' && after == ';')
                ++kb;
        }
        // In the chains that use them, r.Pfill() comes before the first r.P(), and after the
        // cheaper gates so that it runs only when they pass. Keep that order when adding tests.
        if (ka > 25 && kb > 50 && r.Pfill() && r.P(1) && r.P(5) && r.P(7) && r.P(8) && r.P(9) && r.P(10) &&
            r.P(11) && r.P(12) && r.P(13) && r.report(60175, 31))
            return r.status;
    }
    // 27.
    if (in(L, 6000, 12000) && r.elements() < 10 && found(r.seq(20, 0, {491, 135, 168})) && r.has(29) &&
        (r.cnt(1172) == 1 || r.cnt(1407) == 1) && r.count_in(168, 0, 0, 3, 7) && r.count_in(135, 0, 0, 1, 4) &&
        r.count_in(491, 0, 0, 3, 6) && r.count_in(1501, 0, 0, 3, 6) && r.count_in(236, 0, 0, 1, 3) &&
        in(whole1561(), 1, 2) && (lit(W, L - 5, ");") || lit(W, L - 4, ");") || lit(W, L - 3, ");") ||
                                lit(W, L - 2, ");"))) {
        // One string must take up at least 90 percent of W; the walk stops at the first that does.
        bool wide = false;
        for (QuotedWalk w(W, 0, L); !wide && w.next();) wide = pct(w.length, L) >= 90;
        if (wide && r.Pfill() && in(r.P(8), 2, 6) && in(r.P(12), 6, 12) && r.report(60176, 31)) return r.status;
    }
    // 28.
    if (in(L, 16384, 32768) && r.elements() < 10 && (r.has(1332) || r.has(620)) && r.has(1451) &&
        r.count_in(236, 0, 0, 2, 5) && r.count_in(134, 0, 0, 3, 6) && r.count_in(135, 0, 0, 5, 20) &&
        r.count_in(1031, 0, 0, 5, 30) && r.count_in(1319, 0, 0, 5, 30) && pair843() < 30 && whole1561() < 20 &&
        r.Pfill() && r.P(0) > 10 && r.P(5) > 5 && r.P(7) > 10 && r.P(8) > 0 && r.P(13) > 10 && r.P(14) > 0 &&
        r.P(15) > 0 && r.P(16) > 0 && r.report(60177, 31))
        return r.status;
    // 29.
    if (in(L, 16384, 65536) && r.elements() < 10 && found(p = r.next(1031)) && p > L / 2 &&
        found(q = r.next(491)) && q > L / 2 && q > p && r.cnt(1501, p, q) == 1 && whole1561() < 5) {
        // e receives the number of '=' and b the number of "](" near the end of W. Both names are
        // reused as counters here and no longer hold offsets.
        tail_marks(&e, &b);
        if (e > 3 && b > 3 && r.Pfill() && in(r.P(5), 10, 20) && in(r.P(6), 150, 350) && in(r.P(8), 100, 300) &&
            in(r.P(17), 150, 350) && pct(r.P(7), L) > 3 && r.report(60178, 31))
            return r.status;
    }
    // 30.
    if (in(L, 8192, 32768) && lS > 0 && H['['] < 20 && H['+'] > 400 && r.elements() < 10 && r.cnt(1031) < 5 &&
        pair843() < 20 && whole1561() < 10) {
        // Counts of byte pairs in S that have a quote on one side: after '+', a quote, ';', ')',
        // ',', '(' and '=', and, for c7, a quote before a dot.
        i32 c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0, c7 = 0, c8 = 0;
        // j is the second byte of the pair and ca the first. On the last turn j equals lS, where
        // quote() and at() give false, so the last byte is read as a first byte without running
        // over the end.
        for (i32 j = 1; j <= lS; ++j) {
            const u8 ca = S.data[j - 1];
            const bool qb = quote(S, j);
            // One space before the quote is accepted after '+', ',' and '=' but not for the other
            // pairs. The two forms exclude each other, so a pair counts once.
            const bool space_quote = at(S, j, ' ') && quote(S, j + 1);
            c1 += (ca == '+' && qb) + (ca == '+' && space_quote);
            c2 += (ca == 0x22 || ca == 0x27) && qb;
            c3 += ca == ';' && qb;
            c4 += ca == ')' && qb;
            c5 += (ca == ',' && qb) + (ca == ',' && space_quote);
            c6 += ca == '(' && qb;
            c7 += (ca == 0x22 || ca == 0x27) && at(S, j, '.');
            c8 += (ca == '=' && qb) + (ca == '=' && space_quote);
        }
        // Every +=' adds one '+' and one '=' before a quote, so a text built from such statements
        // has c8 close to the number of plus signs. A difference of about 50 is tolerated.
        if (in(c8, H['+'] - 50, H['+'] + 50) && c1 > 10 && c2 > 10 && c3 > 5 && c4 > 5 && c5 > 0 && c6 > 10 &&
            c7 > 5 && r.report(60179, 31))
            return r.status;
    }
    // 31.
    if (in(L, 2048, 16384) && lS > 0 && r.elements() < 10 && r.has_all({1174, 116, 382}) &&
        r.count_in(1065, 0, 0, 1, 20) && r.count_in(1353, 0, 0, 1, 20) && r.count_in(657, 0, 0, 1, 10) &&
        r.count_in(135, 0, 0, 1, 10) && r.count_in(21, 0, 0, 1, 50) && r.count_in(1263, 0, 0, 1, 50) &&
        r.count_in(1031, 0, 0, 1, 50) && r.count_in(783, 0, 0, 1, 10) && r.count_in(1319, 0, 0, 1, 10) &&
        r.count_in(841, 0, 0, 1, 20) && r.count_in(465, 0, 0, 1, 20) && r.count_in(491, 0, 0, 5, 50) &&
        r.count_in(1501, 0, 0, 50, 300) && r.count_in(1174, 0, 0, 1, 5) && r.count_in(116, 0, 0, 1, 5) &&
        r.count_in(1315, 0, 0, 1, 20) && whole1561() < 3 && pair843() > 10 && long_string(S, 800) &&
        r.report(60180, 31))
        return r.status;
    // 32.
    if (in(L, 16384, 102400) && in(lS, L, L + 1024) && r.elements() < 10 && found(p = r.seq(5, 0, {135, 168})) &&
        p > L - 2048 && pair843() < 5 && whole1561() < 5) {
        tail_marks(&e, &b);
        k = count_byte(W, 0, 500, ',');
        // g counts strings in the first half of S that are longer than one byte and begin with
        // neither a letter nor a digit. If the tail or comma gates fail, the walk is skipped and g
        // stays 0.
        g = 0;
        if (e > 3 && b > 3 && k > 30)
            for (QuotedWalk w(S, 0, lS / 2); w.next();)
                g += w.length > 1 && !letter(S, w.offset) && !digit(S, w.offset);
        if (e > 3 && b > 3 && k > 30 && in(g, 11, 29) && r.Pfill() && in(r.P(5), 10, 20) && in(r.P(6), 150, 350) &&
            in(r.P(17), 150, 350) && in(H['+'], 100, 300) && pct(r.P(7), L) > 3 && r.report(60183, 31))
            return r.status;
    }
    // 33.
    if (L > 1500 && in(lS, L, L + 500) && r.elements() < 10 && pct(H['+'], len0) > 2 &&
        r.count_in(1031, 0, 0, 1, 5) && pct(H['+'], punct) >= 10 && pct(H['='], punct) >= 10 &&
        (((c = pct(H[0x22], punct)) >= 2 && (d = pct(H[0x27], punct)) >= 15) ||
         (c >= 15 && pct(H[0x27], punct) >= 2)) &&
        pct(punct, len0) >= 30) {
        // The same pattern as in rule 2 of the first block, but a start within the last three
        // bytes is refused, so the tight form too needs a byte after its quote.
        auto plus_eq = [&](i32 i) {
            return i + 3 < L && lit(W, i, "+=") && (quote(W, i + 2) || (at(W, i + 2, ' ') && quote(W, i + 3)));
        };
        // The pattern must be dense at both ends: more than ten matches among the first 500
        // offsets and more than ten in the last 500 bytes. L > 1500 keeps the two windows apart.
        i32 head_count = 0, tail_count = 0;
        for (i32 i = 0; i <= 499; ++i) head_count += plus_eq(i);
        for (i32 i = max_of(L - 500, 0); i <= L - 4; ++i) tail_count += plus_eq(i);
        if (head_count > 10 && tail_count > 10) {
            // Holds the contents of the strings of S, one after another. They leave out the quotes
            // and do not overlap, so lS bytes are enough.
            WorkBuffer buffer(static_cast<u32>(lS), false, r.services);
            if (!buffer.ok()) return STATUS_NO_MEMORY;
            i32 copied = 0;
            // Joining the contents makes words whole that the text splits over several strings:
            // 'ab'+'cd' becomes abcd. The word searches below therefore run on the copy, not on S.
            for (QuotedWalk w(S, 0, lS); w.next();) {
                if (w.length <= 0) continue;
                // Written as a comparison with the room left, so the copy stays inside the buffer
                // whatever the walk returns.
                if (w.length > lS - copied) break;
                std::memcpy(buffer.data() + copied, S.data + w.offset, static_cast<size_t>(w.length));
                copied += w.length;
            }
            const ByteSpan v = buffer.span(copied);
            // All five words must occur in the joined text, in any order, since each search covers
            // the whole copy.
            if (copied > 0 && found(r.find_word(v, 1646)) && found(r.find_word(v, 1012)) &&
                found(r.find_word(v, 1174)) && found(r.find_word(v, 116)) && found(r.find_word(v, 382)) &&
                r.report(60184, 31))
                return r.status;
        }
    }
    // 34.
    if (in(L, 10240, 102400) && in(lS, L, L + 1000) && r.elements() < 10 && len0 > 0 && 1000 * H['+'] / len0 >= 3 &&
        1000 * H['['] / len0 >= 5 && 1000 * H[','] / len0 >= 50 && found(s = r.seq(5, 0, {135, 168})) &&
        pct(s, L) > 60 && r.count_in(168, 0, 0, 1, 5) && pair843() < 10 && whole1561() < 5) {
        // Both counts cover the last 1024 bytes of W: plus signs, and places where ']' is followed
        // by '('.
        i32 plus = 0, calls = 0;
        for (i32 j = max_of(L - 1024, 0); j <= L - 2; ++j) {
            plus += W.data[j] == '+';
            calls += W.data[j] == ']' && W.data[j + 1] == '(';
        }
        i32 successes = 0;
        // s > 500 keeps the window of 500 bytes on each side of s from starting before the text.
        if (plus >= 20 && calls >= 5 && s > 500 && count_byte(W, s - 500, s + 500, '+') > 5) {
            i32 i = 0;
            // Each pass finds one list: an opening '=' and '[', then a quote, ']' and '.' or '['.
            // Both ends must lie in the first 2048 bytes. A list like ["a","b","c","d","e","f"].
            // has five commas and just counts.
            for (i32 pass = 0; pass < 100; ++pass) {
                while (i < 2048 && i + 2 < L &&
                       !(at(W, i, '=') && (at(W, i + 1, '[') || (at(W, i + 1, ' ') && at(W, i + 2, '[')))))
                    ++i;
                // No further opening before the limit ends the search. An opening at offset 0 ends
                // it too.
                if (i >= 2048 || i + 2 >= L || i == 0) break;
                i32 commas = 0, j = i;
                for (; j < 2048 && j + 2 < L; ++j) {
                    if (quote(W, j) && at(W, j + 1, ']') && (at(W, j + 2, '.') || at(W, j + 2, '['))) break;
                    commas += W.data[j] == ',';
                }
                // A list with fewer than five commas, or without its closing form, stops the whole
                // search and is not skipped, so the ten successes must come from consecutive
                // lists.
                if (j >= 2048 || j + 2 >= L || commas < 5) break;
                ++successes;
                // Resumes at the closing quote. That byte is not '=', so the next pass is bound to
                // move forward.
                i = j;
            }
        }
        if (successes >= 10 && r.report(60186, 31)) return r.status;
    }
    // Reached when no report() ended the run earlier.
    return r.status;
}
