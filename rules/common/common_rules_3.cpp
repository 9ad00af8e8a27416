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
    QuotedWalk(const ByteSpan& x, i32 from, i32 to)
        : text(x), start(from), end(min_of(to, len(x))), offset(-1), length(0) {}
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
    for (i32 i = max_of(a, 0); i < min_of(b, len(x)); ++i) n += x.data[i] == static_cast<u8>(c);
    return n;
}
// The digits in X[a..b), cut to X.
i32 count_digits(const ByteSpan& x, i32 a, i32 b) {
    i32 n = 0;
    for (i32 i = max_of(a, 0); i < min_of(b, len(x)); ++i) n += digit(x, i);
    return n;
}
// Offsets x in a..b (cut to X) with X[x..] starting with the literal.
template <size_t N>
i32 count_lit(const ByteSpan& x, i32 a, i32 b, const char (&s)[N]) {
    i32 n = 0;
    for (i32 i = max_of(a, 0); i <= b && i + static_cast<i32>(N - 1) <= len(x); ++i)
        n += std::memcmp(x.data + i, s, N - 1) == 0;
    return n;
}
template <size_t N>
bool lit(const ByteSpan& x, i32 i, const char (&s)[N]) {
    return i >= 0 && i + static_cast<i32>(N - 1) <= len(x) && std::memcmp(x.data + i, s, N - 1) == 0;
}
// Offsets i in a..b (cut to X) with a digit at i and the byte c at i + 1.
i32 digit_then(const ByteSpan& x, i32 a, i32 b, char c) {
    i32 n = 0;
    for (i32 i = max_of(a, 0); i <= b && i + 1 < len(x); ++i) n += digit(x, i) && at(x, i + 1, c);
    return n;
}

}  // namespace

Status rules_common_set3(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    const i32 digits = r.F(15011);
    const i32 letters = r.F(15010);
    const i32 punct = r.F(15012);
    if (!list) return STATUS_BAD_ARGUMENT;
    if (Status s = r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION)) return s;
    const ByteSpan& W = r.W;
    const ByteSpan& S = r.T;
    const ByteSpan& R = r.R;
    const auto H = r.H;
    const i32 L = len(W);
    const i32 lS = len(S);
    const i32 lR = len(R);
    const i32 len0 = r.L0;
    const i32 size = r.N;
    i32 p, q, a, b, c, d, e, f, g, k, m, n, s, t, x, y;

    // 1.
    if (in(L, 8192, 32768) && (n = r.cnt(1031, 0, L / 2)) > 40 && r.next(1031) < 500 &&
        found(a = r.delim(1685, L / 2, 3)) && found(b = r.next(1702, a)) && L - b < 50 && b - a < 1024 &&
        in(r.cnt(491, 0, L / 2), n - 1, n + 1)) {
        i32 k1 = 0, k2 = 0;
        for (x = a; x <= b - 3; ++x)
            if (lit(W, x, "()")) {
                ++k1;
                k2 += at(W, x + 2, ']');
            }
        const i32 k3 = count_lit(W, a - 1024, a - 2, "()");
        if (k1 > 10 && k3 > 40 && k2 > 5 && count_digits(W, 0, 1024) > 100 && count_byte(W, 0, 1024, ':') > 20 &&
            r.report(60113, 31))
            return r.status;
    }
    // 2.
    if (in(L, 2048, 16384) && found(p = r.next(1501, L / 2)) && p > 1024 && L - p < 1024 &&
        found(q = r.next(1561)) && q > p && found(r.seq(10, 0, {135, 168})) && found(r.seq(10, 0, {135, 468})) &&
        found(r.seq(10, 0, {135, 629})) && r.count_in(1501, 0, 0, 6, 14) && r.count_in(168, 0, 0, 3, 5)) {
        auto plus_eq = [&](i32 i) {
            return lit(W, i, "+=") && (quote(W, i + 2) || (at(W, i + 2, ' ') && quote(W, i + 3)));
        };
        i32 kA = 0, kC = 0;
        for (x = max_of(p - 1024, 0); x <= p - 4; ++x) kA += plus_eq(x);
        for (s = 0; s < 1024 && !lit(W, s, "+="); ++s) {
        }
        if (s < 1024 && s + 1024 < L)
            for (x = s; x <= s + 1020; ++x) kC += plus_eq(x);
        t = L < 4096 ? 20 : L < 6144 ? 30 : 60;
        if (kA > t && kC > t && punct > 0 && lS > 0 && 100 * H['+'] / punct > 10 && 100 * H['='] / punct > 10 &&
            100 * (H[0x27] + H[0x22]) / punct > 25 && 100 * digits / lS > 12 && r.report(60114, 31))
            return r.status;
    }
    // 3.
    if (in(L, 131073, 1048575) && r.has(1659) && r.cnt(1501, 0, 4096) > 100 && r.cnt(1501, 4096, L / 2) < 20 &&
        r.count_in(1702, 0, 0, 1, 2) && r.count_in(1031, 0, 0, 11, 99) && found(b = r.next(1174, L - 1024)) &&
        found(r.seq(100, L - 2048, {168, 1501, 1174}))) {
        g = 0;
        i32 o = r.next(1501);
        if (found(o) && o < b) do {
                q = r.next(1501, o + 4);
                if (!found(q)) break;
                if (q - o > 4096) g += q - o;
                o = q;
            } while (q < b);
        if (g > L - 16384) {
            i32 rr;
            const bool strong = L / 2 < digits && L / 4 < H[','] && r.has(981) && r.has(134) && r.has(139) &&
                                r.count_in(29, 0, 0, 1, 4) && found(rr = r.seq(50, 0, {1174, 168})) &&
                                found(r.seq(50, rr - 1024, {298, 656})) && L / 300 < letters && letters < L / 100 &&
                                L / 4 < punct;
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
        q = lS / 5;
        bool all = true;
        for (k = 1; k <= 4 && all; ++k) {
            i32 ck = 0;
            for (i32 i = k * q; i <= min_of(k * q + 2048, lS) - 1; ++i)
                ck += at(S, i, '+') && (quote(S, i - 1) || quote(S, i - 2)) && i + 2 < lS &&
                      (quote(S, i + 1) || quote(S, i + 2));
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
        const i32 w = r.has(1329) ? 1329 : 1188;
        p = r.seq(300, 0, {w, 1444, 185, 1537, 1019, 487, 334});
        bool held = false;
        if (found(p) && p > 400)
            for (i32 tries = 0; tries < 3 && found(p); ++tries) {
                const i32 rr = r.seq(50, p - 400, {1494, 1196});
                if (found(rr) && rr < p) {
                    held = true;
                    break;
                }
                p = r.seq(300, p + 1, {w, 1444, 185, 1537, 1019, 487, 334});
            }
        if (held && r.report(20383, 27)) return r.status;
    }
    // 7.
    if (in(lS, 16384, 131072) && found(r.delim(189, 0, 3)) && r.next(1501) < 1024) {
        m = 0;
        n = 0;
        i32 start = 1;
        bool held = false;
        for (;;) {
            QuotedWalk w(S, start, min_of(start + 1024, lS - 1));
            if (!w.next() || w.length < 5) break;
            ++n;
            if (n >= 10) {
                const i32 gap = w.offset - start - 1;
                bool good = gap >= 1 && gap <= 5;
                i32 plus = 0;
                for (i32 i = start; good && i < start + gap; ++i) {
                    const i32 ch = byte_at(S, i);
                    if (ch == '+')
                        ++plus;
                    else if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r')
                        good = false;
                }
                if (!good || plus != 1) break;
                if (++m >= 250) {
                    held = true;
                    break;
                }
            }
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
        const i32 k1 = digit_then(W, e, min_of(e + 49, L - 2), ',');
        i32 k2 = 0, k3 = 0, k4 = 0, k5 = 0;
        for (i32 o = max_of(L - 4095, 1); o <= L - 1024; ++o) {
            k2 += at(W, o - 1, ',') && at(W, o, 0x22);
            k3 += at(W, o - 1, '(') && at(W, o, 0x22);
            k4 += at(W, o - 1, 0x22) && at(W, o, '.') && name_char(W, o + 1);
            k5 += at(W, o - 1, 0x22) && lit(W, o, "+(") && at(W, o + 2, 0x22);
        }
        if (k1 > 5 && k2 >= 30 && k3 >= 5 && k4 > 2 && k5 > 0 && lS > 0 && 100 * letters / lS > 70 &&
            r.report(60121, 31))
            return r.status;
    }
    // 11.
    if (lS > 16384 && r.count_in(1031, 0, 0, 1, 3) && r.count_in(189, 0, 0, 1, 3) && r.count_in(916, 0, 0, 1, 3) &&
        r.count_in(135, 0, 0, 1, 3) && r.count_in(468, 0, 0, 1, 3)) {
        i32 k1 = 0, k2 = 0;
        for (x = 0; x + 2 < lS; ++x) {
            if (quote(S, x) && at(S, x + 1, ')') && at(S, x + 2, ';'))
                ++k1;
            else if (at(S, x, '=') && digit(S, x + 2))
                ++k2;
        }
        if (k1 > 100 && 100 * k1 / lS > 3 && k2 > 100 && 100 * k2 / lS > 3 && r.report(60122, 31)) return r.status;
    }
    // 12.
    if (L > 1024 && found(a = r.seq(150, 0, {1232, 118, 259})) &&
        found(b = r.seq(150, a, {334, 210, 1702, 1031, 1501})) && found(c = r.next(1501, b + 4)) &&
        (g = c - b) > 1024 && found(d = r.seq(40, c, {236, 656})) && d - c < 100 &&
        found(r.seq(40, c, {298, 1285})) && found(e = r.next(1561, d)) && found(f = r.next(491, e)) &&
        in(digits, L / 12, L / 6) && f - b > 2000) {
        i32 count = 0;
        bool open = false;
        for (i32 i = b + 4; i < c && i < L; ++i) {
            const u8 ch = W.data[i];
            if (!open) {
                if (i > b + 100) {
                    count = 0;
                    break;
                }
                open = ch == 0x22;
            } else if (ch == 0x22) {
                break;
            } else if (ch == '+' || ch == '/' || letter(W, i) || digit(W, i)) {
                ++count;
            }
        }
        if (in(count, g - 50, g) && r.report(20259, 27)) return r.status;
    }
    // 13.
    if (lS > 8192 && r.cnt(1031) == 0 && r.cnt(189) == 1 && r.cnt(916) == 1 && r.cnt(135) == 1 &&
        r.cnt(468) == 1) {
        i32 k1 = 0, k2 = 0;
        for (x = 0; x + 3 < lS; ++x) {
            if (!digit(S, x)) continue;
            k1 += x + 5 < lS && lit(S, x + 1, "] = ") && at(S, x + 5, 0x27);
            k2 += lit(S, x + 1, "]=") && at(S, x + 3, 0x27);
        }
        if (((k1 > 500 && 100 * k1 / lS >= 2) || (k2 > 500 && 100 * k2 / lS >= 2)) && r.report(60128, 31))
            return r.status;
    }
    // 14.
    if (in(lR, 262144, 1048576) && r.has(168) && r.has(656) && r.has(421) && r.has(135) && L > 0 &&
        100 * digits / L > 10 && H['+'] > 1024 && H['='] > 1024 && H['}'] < 30 && r.count_in(168, 0, 0, 1, 10) &&
        r.count_in(656, 0, 0, 1, 2) && r.count_in(421, 0, 0, 1, 2)) {
        i32 k1 = 0, k2 = 0;
        for (x = 0; x + 1 < lR; ++x) {
            k1 += x + 3 < lR && lit(R, x, "+=") && quote(R, x + 2) && hex(R, x + 3);
            k2 += quote(R, x) && at(R, x + 1, '+');
        }
        if (k1 >= 2000 && k2 >= 5 && r.report(60131, 31)) return r.status;
    }
    // 15.
    if (in(L, 4096, 16384) && r.has(189) && r.next(799) < 100 && r.next(468) < 100 && r.cnt(1031) < 2) {
        i32 k1 = 0, k2 = 0;
        for (x = 0; x + 3 < L; ++x) {
            if (!digit(W, x)) continue;
            k1 += x + 5 < L && lit(W, x + 1, "] = ") && quote(W, x + 5);
            k2 += lit(W, x + 1, "]=") && quote(W, x + 3);
        }
        if (100 * digits / L > 10 && 100 * H['$'] / L >= 2 &&
            ((k1 > 200 && 100 * k1 / L >= 2) || (k2 > 200 && 100 * k2 / L >= 2)) && r.report(60134, 31))
            return r.status;
    }
    // 16.
    if (in(L, 4096, 16384) && found(a = r.next(1685)) && found(b = r.next(1702, a)) && b - a > 1024 &&
        r.cnt(1501, a, b) > 10 && (n = r.cnt(1501)) > L / 100 && n < 200 && r.has(1353, a, b) &&
        (r.cnt(189, a, b) == 1 || r.cnt(168, a, b) == 1) && found(r.seq(100, 0, {1174, 1501}))) {
        t = L / 200;
        y = 0;
        g = 0;
        for (i32 i = 0; i < t; ++i) {
            g = r.seq(30, g + 1, {1501, 1387});
            if (!found(g)) break;
            ++y;
        }
        const i32 n1031 = r.cnt(1031), n491 = r.cnt(491);
        if (r.has(1031, 0, a) && !(n1031 >= 10 && n491 >= 10 && in(n491, n1031 - 5, n1031))) y = 0;
        if (y == t && r.report(20265, 27)) return r.status;
    }
    // 17.
    if (L > 60000 && lS < L + 1024 && r.elements() < 5 && found(r.next(121)) && found(p = r.next(1451)) &&
        r.cnt(1501) < 15 && r.cnt(168) < 3 && r.cnt(298) + r.cnt(1561) == 1 && r.cnt(189) == 1 &&
        r.cnt(1451) == 1) {
        for (QuotedWalk w(W, 1, L); w.next();)
            if (100 * w.length / L > 95) {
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
        i32 hx, hy;
        return r.elements() < 10 && L > 32768 && found(hx = r.delim(189, 0, 3)) && L - hx < 1024 &&
               found(hy = r.seq(4, 0, {135, 468})) && hy + 6 < L && quote(W, hy + 6) && r.cnt(135) == 1 &&
               r.cnt(468) == 1 && r.cnt(298) + r.cnt(1561) == 1 && r.cnt(189) == 1 && r.cnt(168) < 2 &&
               punct > 0 && len0 > 0;
    };
    // 19.
    if (head()) {
        k = digit_then(W, 0, L - 2, ',');
        a = 100 * H[','] / punct;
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
        i32 k1 = 0, k2 = 0, k3 = 0;
        for (x = 0; x + 1 < L; ++x) {
            k1 += x + 2 < L && at(W, x, 0x22) && at(W, x + 1, ',') && at(W, x + 2, 0x22);
            k2 += x + 3 < L && at(W, x, 0x22) && lit(W, x + 1, ", ") && at(W, x + 3, 0x22);
            k3 += at(W, x, 0x27) && at(W, x + 1, ',');
        }
        Outcome o = kNoOutcome;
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
        bool held = false;
        q = -1;
        for (i32 tries = 0; tries < 5; ++tries) {
            q = tries == 0 ? r.next(298, L / 2 + 1) : r.next(298, q + 1);
            if (!found(q) || q + 40 >= L) break;
            bool decided = false;
            c = 0;
            for (i32 i = q; i < q + 40; ++i) {
                const u8 ch = W.data[i];
                if (ch == 0x27) break;
                if (ch == ';' && ++c > 2) break;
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
        const i32 mark = byte_at(W, p + 4);
        i32 c1 = 0, c2 = 0;
        for (i32 o = p + 1; o < p + 2048;) {
            o = r.next(1501, o);
            if (!found(o)) break;
            if (o + 4 < L && byte_at(W, o + 4) == mark) ++c1;
            ++o;
        }
        for (i32 i = p; i + 2 < L && i < p + 2048; ++i) c2 += at(W, i, '=') && at(W, i + 2, 0x27);
        if (c1 > 50 && c2 > 50 && punct > 0 && 100 * H[0x27] / punct > 20 && len0 > 0 &&
            100 * punct / len0 > 20 && r.report(60146, 31))
            return r.status;
    }
    // 24.
    if (r.elements() < 20 && in(L, 16384, 65536) && H['%'] > 0 && H[0x27] + H[0x22] < 40 && len0 > 0 &&
        100 * digits / len0 > 10 && found(r.seq(4, 0, {135, 393})) && found(r.seq(100, 0, {916, 1451})) &&
        found(f = r.next(168)) && in(f, 1, 99) && at(W, f - 1, '(') && r.cnt(168) < 10 && r.cnt(1501) < 40) {
        bool first = false;
        for (s = r.next(168); found(s) && !first; s = r.next(168, s + 1)) {
            i32 runs = 0;
            for (i32 i = s; i <= min_of(s + 199, L - 3); ++i)
                runs += digit(W, i) && at(W, i + 1, ']') && at(W, i + 2, ',');
            first = runs > 20;
        }
        bool second = false;
        for (i32 o = r.next(1501); first && found(o); o = r.next(1501, o + 1)) {
            i32 i = o;
            while (i <= o + 29 && !(i + 2 < L && lit(W, i, ")(") && quote(W, i + 2))) ++i;
            if (i > o + 29) continue;
            const u8 mark = W.data[i + 2];
            for (i32 j = i + 3; j < L; ++j)
                if (W.data[j] == mark) {
                    second = in(100 * (j - i - 3) / L, 75, 90);
                    break;
                }
            break;
        }
        if (first && second && r.report(60148, 31)) return r.status;
    }
    // 25.
    if (r.elements() < 10 && L > 32768 && len0 > 0 && 100 * H[','] / len0 > 10 &&
        (100 * H[0x27] / len0 > 20 || 100 * H[0x22] / len0 > 20) && H['['] < 20 &&
        found(a = r.delim(298, 0, 3)) && L - a < 1024 && found(b = r.delim(189, 0, 3)) && a < b &&
        r.cnt(168) < 2 && r.cnt(1501) < 20) {
        m = 0;
        // A walk from an opening with quote byte Q up to the closing pair, counting Q followed by ','.
        auto walk = [&](i32 from, i32 mark, char c1, char c2, i32* count) {
            *count = 0;
            for (i32 i = from; i + 1 < L; ++i) {
                if (W.data[i] == c1 && W.data[i + 1] == c2) return i;
                *count += W.data[i] == mark && W.data[i + 1] == ',';
            }
            return -1;
        };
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
            if (found(e) && (d = e - p) > 0 && 100 * d / L > 80 && 100 * cq / d > 10) m = 1;
            break;
        }
        // The first '=' followed by the opening o and a quote, directly or after one space; -1 when none.
        auto opening = [&](char o, i32* mark) {
            for (i32 h = 0; h + 3 < L; ++h) {
                if (W.data[h] != '=') continue;
                if (W.data[h + 1] == static_cast<u8>(o) && quote(W, h + 2)) {
                    *mark = W.data[h + 2];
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
        if (m == 0 && found(g = opening('[', &mark)) && found(e = walk(g, mark, ']', ';', &cq)) && (d = e - g) > 0 &&
            100 * d / L > 80 && 100 * cq / d > 10)
            m = 1;
        if (found(g = opening('{', &mark)) && found(e = walk(g, -1, '}', ';', &cq)) && e - g > 600) m += 2;
        if (m == 3 && r.report(60149, 31)) return r.status;
    }
    // 26.
    if (in(L, 16385, 262143) && digits > L / 2 && found(a = r.next(528)) &&
        (found(b = r.next(1376, a)) || found(b = r.next(170, a))) && b - a > L / 2 && L - b < 200 &&
        found(r.seq(40, b - 1024, {980, 1174, 116})) && r.has(448, b - 1024, b) && r.has(1088, b - 1024, b) &&
        r.has(1376, b - 1024, b) && a + 1024 <= L) {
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
        i32 cp = 0, cq = 0, cb = 0, ce = 0, cd = 0;
        for (x = e; x <= L - 5; ++x) {
            if (quote(W, x)) {
                cp += lit(W, x + 1, "+(") + lit(W, x + 1, "+ (") + lit(W, x + 1, " +(") + lit(W, x + 1, " + (");
                cq += (at(W, x + 1, ',') && quote(W, x + 2)) + (lit(W, x + 1, ", ") && quote(W, x + 3)) +
                      (lit(W, x + 1, " ,") && quote(W, x + 3)) + (lit(W, x + 1, " , ") && quote(W, x + 4));
                cd += at(W, x + 1, '.');
            }
            cb += lit(W, x, "()](");
            ce += at(W, x, '=') &&
                  ((at(W, x + 1, '{') && quote(W, x + 2)) || (lit(W, x + 1, " {") && quote(W, x + 3)));
        }
        if (cp >= 5 && cq >= 100 && cb >= 1 && ce == 1 && cd >= 10 && r.report(60150, 31)) return r.status;
    }
    // 28.
    if (L > 32768 && r.elements() < 10 && found(a = r.next(121)) && found(b = r.next(1451)) && r.cnt(121) == 1 &&
        r.cnt(1561) + r.cnt(298) == 1 && r.cnt(843) + r.cnt(70) < 5) {
        for (QuotedWalk w(W, 1, L); w.next();)
            if (100 * w.length / L >= 90) {
                s = w.offset;
                t = s + w.length;
                if (t <= b && b <= t + 5 && (a < s || a > t) && r.report(60151, 31)) return r.status;
                break;
            }
    }
    // 29.
    if (in(L, 8192, 16384) && r.has(1544) && r.has(382) && found(p = r.next(1501)) && p < 10 &&
        (n = r.cnt(1501)) > L / 40 && n < L / 20 && in(n, H['='] / 2, H['=']) && in(n, H[';'] / 2, H[';']) &&
        digits / 2 < punct && in(punct, L / 8, L / 4)) {
        i32 anchor = -1;
        const i32 words[2][2] = {{189, 4}, {1497, 3}};
        for (i32 j = 0; j < 2 && !found(anchor); ++j)
            for (i32 o = r.next(words[j][0], p + 1); found(o); o = r.next(words[j][0], o + words[j][1]))
                if (!letter(W, o - 1) && !letter(W, o + words[j][1])) {
                    anchor = o;
                    break;
                }
        // The walk back from the anchor to '=', over blanks, then over a name that a blank opens.
        i32 name_at = -1, name_len = 0;
        if (found(anchor)) {
            i32 phase = 0;
            c = 0;
            for (i32 i = anchor; i > anchor - 20 && i >= 0; --i) {
                if (phase == 0) {
                    phase = at(W, i, '=');
                } else if (phase == 1) {
                    if (blank(W, i)) continue;
                    if (!name_char(W, i)) break;
                    phase = 2;
                    c = 1;
                } else if (name_char(W, i)) {
                    ++c;
                } else {
                    if (blank(W, i) && in(c, 2, 10)) {
                        name_at = i + 1;
                        name_len = c;
                    }
                    break;
                }
            }
        }
        ByteSpan tail{nullptr, 0};
        if (found(name_at) && slice_tail(W, min_of(20, L), &tail)) {
            const i32 o = r.find_bytes(tail, W.data + name_at, name_len);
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
        i32 el = 0, ek = 0, ei = 0, ej = 0, em = 0, en = 0;
        for (x = 0; x <= L - 3; ++x) {
            el += at(W, x, ')') && lit(W, x + 1, "](");
            ek += at(W, x, '(') && quote(W, x + 1);
            ei += x > L - 50 && lit(W, x, "();");
            ej += quote(W, x) && at(W, x + 1, ')');
            em += quote(W, x) && at(W, x + 1, ',');
            en += at(W, x, '=') && (quote(W, x + 1) || (at(W, x + 1, ' ') && quote(W, x + 2)));
        }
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
        k = 0;
        for (x = L - 1024; x <= L - 3; ++x)
            k += at(W, x, ':') && (quote(W, x + 1) || (at(W, x + 1, ' ') && quote(W, x + 2)));
        if (k > 40 && r.report(60153, 31)) return r.status;
    }

    return r.status;
}
