// Script rule function 2, rules 95-191: word counts and chains, anchor positions, histogram shapes,
// line layouts, dictionary-2 words inside stretches, host-hash fingerprints, filtered copies of
// short stretches, ZIP signatures and base64 stretches in the raw text, and the encoded payload.
//
// As in the first half, a span that does not lie inside its text is refused: a search, comparison
// or hash over it does not hold, and neither does a negative test on it.
#include "module/char_class.h"
#include "rules/script/script_rules.h"
#include "rules/script/script_rules_2.h"
#include "text/decoders.h"
#include "text/text_helpers.h"
#include "text/word_matcher.h"

namespace {

// X[a..b), empty (no bytes) when it does not lie inside X.
ByteSpan sub(const ByteSpan& x, i32 a, i32 b) {
    ByteSpan out{nullptr, 0};
    slice(x, a, b, &out);
    return out;
}

ByteSpan sub_from(const ByteSpan& x, i32 a) { return sub(x, a, len(x)); }

// The length of the line that starts X, its line-break run included; 0 for an empty span.
i32 line_len(const ByteSpan& x) { return x.data ? text_next_line_offset(x.data, len(x)) : 0; }

// wfind(X, w) succeeds: dictionary-1 word w occurs in X (a seek without an output span).
bool wfound(const RuleContext& r, const ByteSpan& x, i32 w) {
    return x.data && len(x) > 0 && matcher_seek_word(r.matcher, &x, nullptr, w);
}

// has0(w): presence on word stream 0 whatever the function's stream.
bool has0(const RuleContext& r, i32 w) { return r.on(WORD_STREAM_MAIN).has(w); }

bool is_quote(u8 b) { return b == 0x27; }
bool is_double_quote(u8 b) { return b == 0x22; }
bool is_blank(u8 b) { return b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0x20; }

// Some j in from..to has X[j] = 'P' after a line-break byte and X[j..j+4) = "PK" 03 04.
bool zip_after_break(const ByteSpan& x, i32 from, i32 to) {
    for (i32 j = from; j <= to && j + 4 <= len(x); ++j) {
        if (j < 1 || x.data[j] != 'P' || !is_line_break(x.data[j - 1])) continue;
        if (x.data[j + 1] == 'K' && x.data[j + 2] == 0x03 && x.data[j + 3] == 0x04) return true;
    }
    return false;
}

// 98. At most n passes over the chains 1382 488 1327.
bool rule_98_walk(const RuleContext& r, i32 n) {
    const i32 L = len(r.W);
    i32 p = 0;
    for (i32 pass = 0; pass < n; ++pass) {
        const i32 a = r.seq(50, p, {1382, 488, 1327});
        if (a == -1 || a + 100 > L) return false;
        const ByteSpan X = sub_from(r.W, a);
        i32 k;
        if (pre1(X, 1144)) k = 7;
        else if (pre1(X, 167)) k = 8;
        else {
            p = a;
            continue;
        }
        const ByteSpan Y = sub_from(r.W, a + k);
        for (const i32 t : {243, 316, 75, 163, 262, 277, 463})
            if (pre2(Y, t)) return true;
        p = a + k;
    }
    return false;
}

// 99. Occurrences of 1602 with a 761 8..16 bytes after them.
i32 rule_99_walk(const RuleContext& r, i32 n, i32 b) {
    i32 m = 0, p = 0;
    for (i32 pass = 0; pass < n; ++pass) {
        p = r.nx(1602, p + 1);
        if (p == -1 || p + 100 > b) break;
        if (r.has(761, p + 8, p + 16)) {
            ++m;
            p += 8;
        }
    }
    return m;
}

// 101. Lines from occurrences of 1602 that hold dictionary-2 word 194.
i32 rule_101_walk(const RuleContext& r, i32 n, i32 e) {
    i32 m = 0, p = 0;
    for (i32 pass = 0; pass < n; ++pass) {
        p = r.nx(1602, p + 1);
        if (p == -1 || p + 100 > e) break;
        const i32 L = line_len(sub(r.W, p, e));
        if (L > 10 && p + L < e && r.d2in(194, sub(r.W, p, p + L))) {
            ++m;
            p += L;
        }
    }
    return m;
}

// 102. Some line of W[g..h) longer than three quarters of W.
bool rule_102_walk(const RuleContext& r, i32 g, i32 h) {
    for (i32 p = g; p < h;) {
        const i32 L = line_len(sub(r.W, p, h));
        if (pct(L, len(r.W)) > 75) return true;
        if (L == 0) return false;
        p += L;
    }
    return false;
}

// 104. Every occurrence of 1327 with dictionary-2 word 357 and a 1212 / 1678 / 440 after it.
bool rule_104_walk(const RuleContext& r) {
    const i32 L = len(r.W);
    const i32 k = r.c(1327);
    i32 m = 0, p = 0;
    for (i32 pass = 0; pass < k; ++pass) {
        p = r.nx(1327, p + 1);
        if (p == -1 || p + 300 > L) break;
        if (!r.d2in(357, sub(r.W, p, p + 30))) continue;
        if ((r.has(1212, p, p + 80) && r.has(1678, p, p + 80)) ||
            wfound(r, sub(r.W, p, p + 100), 1212) || wfound(r, sub(r.W, p, p + 100), 440))
            ++m;
    }
    return k >= 3 && m == k;
}

// 106. The first alternative, else the second.
bool rule_106_alternatives(const RuleContext& r, i32 k) {
    const i32 L = len(r.W);
    i32 m = 0, p = 0;
    const i32 passes = min_of(k, 5);
    for (i32 pass = 0; pass < passes; ++pass) {
        p = r.nx(1327, p + 4);
        if (p == -1 || p + 100 >= L) break;
        const ByteSpan X = sub(r.W, p, p + 50);
        if (r.d2in(475, X) || r.d2in(126, X)) ++m;
    }
    if (m >= 3) return true;
    i32 f;
    return (f = r.nx(301)) >= 0 && f < L / 4 && in(r.c(1184), 2, 5) &&
           in(r.c(786, 0, f + 300), 3, 8) && in(r.c(1382, 0, f), 2, 3) &&
           r.d2in(343, sub(r.W, f, f + 30));
}

// 108. Three histogram shapes, tried in order.
bool rule_108_alternatives(const RuleContext& r, i32 z) {
    const i32 L = len(r.W);
    const i32 sp = r.H[0x20], eq = r.H['='];
    if (L < 4096 && z < sp / 10 && in(eq, L / 25, L / 15) && in(sp, L / 12, L / 8) &&
        r.topbyte() == 0x20)
        return true;
    if (L > 4096 && eq < 10 && in(z, sp / 2, sp) && pct(z, sp) > 90) return true;
    return L > 8192 && sp + 3 * z + eq > L / 10 && in(sp, eq, 4 * eq) &&
           in(r.H[0x22], r.H['.'], 3 * r.H['.']);
}

// 110 and 111. The shared opening conditions; a and b are the positions of 1696 and 1544.
bool rule_110_111_opening(const RuleContext& r, i32* a, i32* b) {
    const i32 L = len(r.W);
    return in(L, 50, 200) && pre1(sub(r.W, 0, 16), 349) && r.c(1544) == 2 && r.c(1696) == 1 &&
           r.c(1652) == 1 && (*a = r.nx(1696)) >= 0 && *a < 20 && (*b = r.nx(1544, *a)) >= 0 &&
           in(*b - *a, 20, 40) && *b < L / 2;
}

// 112. The line sum of W[a..b) and five successive occurrences of 860.
bool rule_112_walks(const RuleContext& r, i32 a, i32 b) {
    i32 t = 0;
    for (i32 p = a; p < b;) {
        const i32 L = line_len(sub(r.W, p, b));
        if (L <= 0) break;
        if (!(pre2(sub(r.W, p, p + 4), 24) || byte_at(r.W, p) == 0x27)) t += L;
        p += L;
    }
    if (!in(t, 150, 250)) return false;
    i32 p = 0;
    for (i32 pass = 0; pass < 5; ++pass) {
        p = r.nx(860, p + 4);
        if (p < 0 || !pre2(sub(r.W, p, p + 16), 160) || !r.has_from(468, p)) return false;
    }
    return true;
}

// 120. Comment lines of the first 4096 bytes.
bool rule_120_walk(const RuleContext& r) {
    const ByteSpan head = sub(r.W, 0, 4096);
    i32 t = 0, n = 0;
    for (i32 p = 0; p < 4096;) {
        const i32 L = line_len(sub(head, p, 4096));
        if (L <= 0) break;
        if (byte_at(head, p) == '#') {
            ++n;
            t += L;
        }
        p += L;
    }
    return n > 10 && pct(t, 4096) > 90;
}

// 121. A long opening line, then a short line; the rule decides at the short line.
bool rule_121_walk(const RuleContext& r, i32 b) {
    const i32 W = len(r.W);
    bool g = false;
    for (i32 p = 0; p < b;) {
        const i32 L = line_len(sub(r.W, p, W));
        if (L < 4 || L > 200) return false;
        const ByteSpan X = sub(r.W, p, p + L);
        if (!g && in(L, 80, 160) && pre1(X, 383) && r.d2in(502, X) && r.d2in(206, X)) {
            g = true;
            p += L;
            continue;
        }
        if (g && in(L, 30, 50) && pre2(X, 242) && r.d2in(157, X))
            return r.d2in(274, sub_from(r.W, b));
        p += L;
    }
    return false;
}

// 124. The first 500 bytes after the second '$', without quotes and dots, hold the chain.
// *ran is false when the buffer could not be had.
bool rule_124_copy(const RuleContext& r, bool* ran) {
    WorkBuffer buffer(501, true, r.services);
    *ran = buffer.ok();
    if (!buffer.ok()) return false;
    u8* B = buffer.data();
    const i32 end = min_of(len(r.W), 500);
    i32 k = 0, dollars = 0;
    for (i32 i = 0; i < end; ++i) {
        const u8 c = r.W.data[i];
        if (dollars < 2) {
            dollars += c == '$';
            continue;
        }
        if (c != 0x22 && c != 0x27 && c != '.') B[k++] = c;
    }
    if (k >= 490) return false;
    const ByteSpan all{B, static_cast<u32>(k)};
    ByteSpan Y{nullptr, 0};
    for (i32 j = 10; j < k; ++j)
        if (B[j] == 'f' && pre1(sub(all, j, k), 168)) {
            Y = sub(all, j, k);
            break;
        }
    return r.wseek(&Y, 189) && r.wseek(&Y, 761) && r.wseek(&Y, 741);
}

// 128. Three passes over word 1144 with a 1654 50..100 bytes after it.
bool rule_128_walk(const RuleContext& r) {
    i32 p = 0;
    for (i32 pass = 0; pass < 3; ++pass) {
        p = r.nx(1144, p + 1);
        if (p < 0) continue;
        const i32 f = r.nx(1654, p);
        if (f >= 0 && in(f - p, 50, 100) && pre2(sub(r.W, f - 1, f + 3), 76) &&
            (pre2(sub(r.W, p + 7, p + 47), 354) || pre2(sub(r.W, p + 9, p + 49), 354)))
            return true;
    }
    return false;
}

// 131. Passes over word 503; a late one with dictionary-2 word 489 after it decides.
bool rule_131_walk(const RuleContext& r, i32 n) {
    const i32 L = len(r.W);
    i32 p = 0;
    for (i32 pass = 0; pass < n; ++pass) {
        p = r.nx(503, p);
        if (p == -1 || p + 20 > L) return false;
        if (p > 2048 && r.d2in(489, sub(r.W, p + 8, p + 28))) {
            if (!(r.count_from(87, p) == 1 || (L - p < 100 && r.count_from(503, p + 1) == 1)))
                return false;
            i32 z = 0;
            for (i32 j = max_of(p - 1024, 0); j < p; ++j) {
                if (r.W.data[j] != 'z' || j + 10 >= p) continue;
                if (!pre2(sub(r.W, j, j + 8), 489)) return false;
                ++z;
            }
            return z > 50;
        }
        const i32 q = r.seq(100, p, {87, 916, 87, 1272});
        if (q >= 0 && q - p < 200) return true;
        p += 8;
    }
    return false;
}

// 137. Lines of 150..250 bytes that begin with dictionary-2 word 518 and hold 1288 early.
i32 rule_137_walk(const RuleContext& r) {
    const i32 W = len(r.W);
    i32 i = 0, n = 0;
    while (i < W - 80) {
        if (!is_line_break(r.W.data[i])) {
            ++i;
            continue;
        }
        const i32 L = line_len(sub(r.W, i + 1, W));
        if (!in(L, 150, 250)) {
            i += 2;
            continue;
        }
        ByteSpan Y = sub(r.W, i + 1, i + 1 + L);
        if (!(pre2(Y, 518) && r.wseek(&Y, 1288))) break;
        if (len(Y) < L / 2) {
            ++n;
            i += L;
        } else {
            i += 2;
        }
    }
    return n;
}

// 141. Passes over word 1327 that begin with 1144 or 167 and then dictionary-2 word 86.
bool rule_141_walk(const RuleContext& r, i32 n) {
    const i32 L = len(r.W);
    i32 p = 0;
    for (i32 pass = 0; pass < n; ++pass) {
        p = r.nx(1327, p + 4);
        if (p == -1 || p + 50 > L) return false;
        const ByteSpan X = sub(r.W, p, p + 16);
        i32 k;
        if (pre1(X, 1144)) k = 7;
        else if (pre1(X, 167)) k = 8;
        else return false;
        p += k;
        if (pre2(sub(r.W, p, p + 40), 86)) return true;
    }
    return false;
}

// 142. m/3 passes over word 1327 from e, each with dictionary-2 words 76 and 169 before it.
bool rule_142_walk(const RuleContext& r, i32 passes, i32 e) {
    i32 p = e;
    for (i32 pass = 0; pass < passes; ++pass) {
        p = r.nx(1327, p + 4);
        if (p == -1 || p > len(r.W) / 2) return false;
        const ByteSpan X = sub(r.W, p - 80, p);
        if (r.d2in(76, X) && r.d2in(169, X)) return true;
    }
    return false;
}

// 144. One of five lines from b reaches nearly to the end.
bool rule_144_walk(const RuleContext& r, i32 b) {
    const i32 W = len(r.W);
    i32 p = b;
    for (i32 line = 0; line < 5; ++line) {
        const i32 L = line_len(sub_from(r.W, p));
        if (L > W - 1024) return true;
        if (L <= 0) return false;
        p += L;
    }
    return false;
}

// 145. n passes over word 1144 from offset 104; a stretch that repeats the one before lifts t.
i32 rule_145_walk(const RuleContext& r, i32 n) {
    i32 t = 0, e = 100;
    ByteSpan Z{nullptr, 0};
    for (i32 pass = 0; pass < n; ++pass) {
        e = r.nx(1144, e + 4);
        if (e == -1) continue;
        const i32 f = r.nx(1654, e - 50);
        if (f == -1 || !pre2(sub(r.W, f - 1, f + 3), 76)) continue;
        const ByteSpan stretch = sub(r.W, f, e);
        if (t == 1 && len(Z) == e - f && stretch.data && Z.data &&
            r.find_bytes(Z, stretch.data, len(stretch)) >= 0)
            t = 2;
        Z = stretch;
        if (in(e - f, 20, 40) && r.d2in(433, Z) && r.d2in(442, Z)) ++t;
    }
    return t;
}

// 146. Passes over word 1654 before q with a 1144 20..40 bytes after it.
bool rule_146_walk(const RuleContext& r, i32 m, i32 q) {
    i32 p = 0;
    for (i32 pass = 0; pass < m; ++pass) {
        p = r.nx(1654, p + 1);
        const i32 e = p >= 0 ? r.nx(1144, p) : -1;
        if (p >= 0 && e >= 0 && e + 40 < q && in(e - p, 20, 40) &&
            pre2(sub(r.W, p - 1, p + 15), 344)) {
            const ByteSpan Y = sub(r.W, e, e + 40);
            if (r.d2in(416, Y) || r.d2in(535, Y) || r.d2in(151, Y) || r.d2in(102, Y) ||
                r.d2in(391, Y))
                return true;
        }
        if (p > q) return false;
    }
    return false;
}

// 150. The quoted run after q holds no double quote over v bytes.
bool rule_150_tail(const RuleContext& r, i32 q, i32 v) {
    const i32 j = first_byte(r.W, q + 10, q + 99, is_double_quote);
    return j >= 0 && q + v < len(r.W) / 2 && lacks(r.W, j + 1, j + 1 + v, 0x22);
}

// 152. n successive occurrences of word 86 from offset 1024, each with 1031 around it.
bool rule_152_walk(const RuleContext& r, i32 n) {
    i32 p = 1023;
    for (i32 pass = 0; pass < n; ++pass) {
        p = r.nx(86, p + 1);
        i32 g;
        if (!(p >= 0 && r.c(1031, p - 100, p) == 1 && (g = r.nx(1031, p)) >= 0 && g - p > 8192 &&
              r.c(1272, p, g) == 1))
            return false;
    }
    return true;
}

// 160. Occurrences of 1327 in the second half that open a short line ending in word 527.
i32 rule_160_walk(const RuleContext& r, i32 k) {
    const i32 W = len(r.W);
    i32 t = 0, p = W / 2;
    for (i32 pass = 0; pass < k; ++pass) {
        p = r.nx(1327, p);
        if (p == -1 || p + 1024 >= W) break;
        i32 L;
        if (byte_at(r.W, p + 6) == '/' && pre1(sub(r.W, p, p + 8), 1144) &&
            in(L = line_len(sub(r.W, p, p + 100)), 21, 39) &&
            r.d2in(527, sub(r.W, p + L - 16, p + L)))
            ++t;
        else if (t > 0)
            break;
        ++p;
    }
    return t;
}

// 162. The line from a-50 on that begins with dictionary-2 word 6, and its contents.
bool rule_162_walk(const RuleContext& r, i32 a) {
    const i32 W = len(r.W);
    i32 p = a - 50;
    for (;;) {
        const i32 L = line_len(sub_from(r.W, p));
        if (L < 1) return false;
        p += L;
        if (p + 32 > W) return false;
        if (pre2(sub(r.W, p, p + 16), 6)) break;
        if (p >= a) return false;
    }
    const i32 L = line_len(sub_from(r.W, p));
    if (!(L > 100 && in(a, p, p + 50))) return false;
    ByteSpan Y = sub(r.W, p, p + L);
    return r.wseek(&Y, 1144) && r.wseek(&Y, 1196) && r.d2in(244, Y) && r.d2in(189, Y) &&
           r.d2in(526, Y) && r.wseek(&Y, 784) && len(Y) < 15;
}

// 163. The graded outcome after the shared conditions.
Outcome rule_163_outcome(const RuleContext& r) {
    const i32 L = len(r.W);
    const i32 s1 = r.seq(150, 0, {1618, 1618, 1618});
    i32 g;
    if (s1 >= 0 && (g = r.nx(1272, s1)) >= 0 && in(g - s1, 4096, 16384) &&
        in(r.c(1618, s1, g), 80, 120))
        return Outcome{21027, 27};
    const i32 s2 = r.seq(150, 0, {1031, 1618, 1618});
    const i32 h = s2 >= 0 ? r.nx(1272, s2) : -1;
    if (s2 >= 0 && h >= 0) {
        const i32 d = h - s2, n = r.c(1618, s2, h);
        if ((in(d, 4096, 8192) && in(n, 80, 100)) || (in(d, 500, 1500) && in(n, 20, 40)))
            return Outcome{21028, 27};
        return kNoOutcome;
    }
    if (L < 20480 && r.seq(150, 0, {189, 503, 1618, 1618}) > L / 4) return Outcome{21026, 27};
    return kNoOutcome;
}

// 166. The stretch the fingerprint is taken over: from the '_' marker, else W[..p).
ByteSpan rule_166_stretch(const RuleContext& r, i32 p) {
    for (i32 i = p; i <= 4999 && i < len(r.W); ++i)
        if (r.W.data[i] == '_' && pre2(sub(r.W, i - 4, i), 39) && pre1(sub(r.W, i + 1, i + 6), 934))
            return sub(r.W, i, i + 1024);
    return sub(r.W, 0, p);
}

// 173. The sum of 15 gaps of at least 3000 bytes between occurrences of 468.
bool rule_173_walk(const RuleContext& r, i32 p) {
    i32 t = 0;
    for (i32 pass = 0; pass < 15; ++pass) {
        const i32 g = r.nx(468, p + 4);
        if (g < 0 || g - p < 3000) return false;
        t += g - p;
        p = g;
    }
    return t > 65536;
}

// 176. Lines of 70..100 bytes with their words in order, short after the seeks.
i32 rule_176_walk(const RuleContext& r) {
    const i32 W = len(r.W);
    i32 n = 0;
    for (i32 i = 0; i < W - 80; ++i) {
        if (!is_line_break(r.W.data[i])) continue;
        ++i;
        const i32 L = line_len(sub_from(r.W, i));
        if (!in(L, 70, 100)) continue;
        ByteSpan Y = sub(r.W, i, i + L);
        if (!(pre2(Y, 63) && r.wseek(&Y, 884) && r.wseek(&Y, 605) && r.d2in(216, Y))) break;
        if (in(len(Y), 10, 30)) {
            ++n;
            i += L - 2;
        }
    }
    return n;
}

// 177. m lines holding 1144 with x after it and 444 or 488 just before it.
bool rule_177_walk(const RuleContext& r, i32 x, i32 m) {
    const i32 W = len(r.W);
    i32 t = 0;
    for (i32 p = 0; p < W - 50;) {
        const i32 L = line_len(sub_from(r.W, p));
        if (L <= 0) break;
        i32 f;
        if (in(L, 40, 250) && r.has(1144, p, p + L) && (f = r.nx(1144, p)) >= 0 && f < p + L &&
            r.has(x, f, p + L) && (r.has(444, f - 10, f) || r.has(488, f - 10, f)) && ++t == m)
            return true;
        p += L;
    }
    return false;
}

// 178. A header line with dictionary-2 word 318 among the first four, then m long lines.
bool rule_178_walk(const RuleContext& r, i32 m) {
    const i32 W = len(r.W);
    bool g = false;
    i32 t = 0, k = 0;
    for (i32 p = 0; p < W - 50;) {
        const i32 L = line_len(sub_from(r.W, p));
        if (L <= 0) break;
        ++k;
        if (!g) {
            if (in(L, 20, 30) && pre2(sub(r.W, p, p + L), 318)) g = true;
            else if (k > 3) break;
        } else {
            i32 f, h;
            if (in(L, 100, 300) && pre2(sub(r.W, p, p + 16), 63) && (f = r.nx(884, p)) >= 0 &&
                (h = r.nx(605, f)) >= 0 && h < p + L && ++t == m)
                return true;
        }
        p += L;
    }
    return false;
}

// 181. W[a..b) without its doubled double quotes holds dictionary-2 word 139, and the pairs make
// up nearly all double quotes. *ran is false when the buffer could not be had.
bool rule_181_copy(const RuleContext& r, i32 a, i32 b, bool* ran) {
    WorkBuffer buffer(static_cast<u32>(b - a), true, r.services);
    *ran = buffer.ok();
    if (!buffer.ok()) return false;
    u8* B = buffer.data();
    i32 k = 0, q = 0;
    for (i32 i = a; i < b;) {
        if (i + 1 < b && r.W.data[i] == 0x22 && r.W.data[i + 1] == 0x22) {
            ++q;
            i += 2;
        } else {
            B[k++] = r.W.data[i++];
        }
    }
    return r.d2in(139, buffer.span(b - a)) && pct(2 * q, r.H[0x22]) > 95;
}

// 184. One of three lines after a's line: dictionary-2 word 513 and 409 or 45 in its first half.
bool rule_184_walk(const RuleContext& r, i32 p) {
    const i32 W = len(r.W);
    for (i32 line = 0; line < 3; ++line) {
        const i32 M = line_len(sub_from(r.W, p));
        const ByteSpan X = sub(r.W, p, p + M / 2);
        if (in(M, 40, 80) && pre2(X, 513) && (r.d2in(409, X) || r.d2in(45, X))) return true;
        p += M;
        if (p > W / 4 || M == 0) return false;
    }
    return false;
}

// 185. Passes from 488 to the next 605, each within one long line.
i32 rule_185_walk(const RuleContext& r, i32 m) {
    const i32 W = len(r.W);
    i32 t = 0, p = 0;
    for (i32 pass = 0; pass < m; ++pass) {
        const i32 f = r.nx(488, p);
        if (f < 0) break;
        const i32 g = r.nx(605, f);
        const i32 L = line_len(sub_from(r.W, f));
        if (!(g >= 0 && in(L, 100, 300) && in(g - f, L / 2, L) && r.c(444, f, g) == 1)) break;
        if (f + L + 2 >= W) break;
        ++t;
        p = g;
    }
    return t;
}

// 188. Some offset of the raw text opens a base64 stretch that decodes to dictionary-2 word 278.
// Every offset is tried; one whose buffer cannot be had is passed over.
bool rule_188_walk(const RuleContext& r, i32 a) {
    bool hit = false;
    for (i32 i = a - 10; i <= 149; ++i) {
        if (byte_at(r.R, i) != 'e' || !pre1(sub(r.R, i, i + 4), 532) ||
            !lacks(r.R, i + 5, i + 105, ' '))
            continue;
        const ByteSpan source = sub(r.R, i + 5, i + 305);
        if (!source.data) continue;
        WorkBuffer buffer(300, true, r.services);
        if (!buffer.ok()) continue;
        const ByteSpan out{buffer.data(), 300};
        const i32 n = text_base64_decode(&source, &out);
        if (n > 50 && r.d2in(278, buffer.span(min_of(n, 100)))) hit = true;
    }
    return hit;
}

// 191. The alternatives over e+10..e+L, then the closing test.
bool rule_191_tail(const RuleContext& r, i32 e, i32 L) {
    const i32 a = e + 10, b = e + L;
    const i32 u = r.c(444, a, b), v = r.c(488, a, b), w = u + v;
    if (!in(w, 1, 2)) return false;
    i32 f;
    const bool F = (f = r.nx(1327, a)) >= 0 && f < b;
    const bool hold =
        ((r.c(1327, a, b) == w || r.c(167, a, b) == w) && F) ||
        (in(r.c(1144, a, b), w, w + 1) && in(r.c(1288, a, b), 1, 2) && F) ||
        (in(r.c(1144, a, b), w, w + 1) && r.c(761, a, b) == 1 && r.c(301, a, b) == 1 && F) ||
        (in(r.c(1327, a, b), 1, 2) && in(r.c(605, a, b), 1, 2) && F) ||
        ((u == 1 || v == 1) && L < 100 && r.d2in(178, sub(r.W, b - 20, b)));
    return hold && !(pre1(sub(r.W, 0, 16), 1495) && r.d1find(412, 15, sub(r.W, e + 20, e + 50)) >= 0);
}

}  // namespace

Status rules_script_set2_rest(RuleContext& r, i32 F15010, i32 F15012, i32 F15011) {
    const i32 L = len(r.W);
    const i32 F15013 = r.F(15013), F15014 = r.F(15014), F15015 = r.F(15015);
    const i32 F15038 = r.F(15038);
    const i32 N = r.N;
    i32 a, b, e, f, g, h, k, m, n, p, q, x, y, z;
    bool ran;

    // 95.
    if (in(L, 16384, 2097152) && in(r.c(503), 1, 2) && in(r.c(980), 2, 3) &&
        in(r.c(1272), 3, 6) && in(n = r.c(448), 1, 2) && r.c(322) == n &&
        (a = r.seq(50, 0, {503, 468})) >= 0 && in(a, 500, 3000) && in(r.H[0x20], 100, 150) &&
        in(r.c(1468, a - 200, a), 8, 16) && (b = r.nx(980, a)) >= 0 && pct(b - a, L) > 90 &&
        F15013 > 80 && F15015 < 8 && F15038 > 45000 &&
        (q = r.seq(400, 0, {1272, 668, 168, 468, 1468, 1468, 468, 980})) >= 0 && q < a &&
        wfound(r, sub(r.W, 0, 10), 1182) && r.report(20878, 27))
        return r.status;
    // 96.
    if (in(L, 16384, 2097152) && r.c(503) == 1 && r.c(860) == 1 && in(r.c(468), 1, 5) &&
        in(n = r.c(448), 1, 2) && r.c(322) == n && (a = r.nx(503)) >= 0 && in(a, 50, 300) &&
        (b = r.nx(980, a)) >= 0 && pct(b - a, L) > 80 && (q = r.seq(100, 0, {468, 136})) >= 0 &&
        in(r.c(980, 0, q), 2, 3) && in(r.c(1468, b, q), 30, 50) && F15013 > 80 && F15015 < 8 &&
        F15038 > 45000 && r.seq(100, 0, {322, 448, 1075}) >= 0 &&
        wfound(r, sub(r.W, 0, 10), 1182) && r.report(20879, 27))
        return r.status;
    // 97.
    if (in(L, 100, 500) && r.c(1288) == 1 && r.c(222) == 1 && in(r.c(301), 1, 3) &&
        pre1(sub(r.W, 0, 16), 595) && (a = r.seq(50, 0, {595, 301, 488})) >= 0 &&
        (b = r.nx(1288)) >= 0 && b - a > 40 && (e = r.nx(222, a)) >= 0 && L - e < 10 &&
        r.seq(80, a, {1288, 301, 222}) >= 0 && r.report(20880, 27))
        return r.status;
    // 98.
    if (in(L, 1500, 3000) && pre1(sub(r.W, 0, 16), 595) && in(n = r.c(488), 1, 5) &&
        r.c(1327) == n && r.has_from(222, L - 10) && F15011 < 50 && in(F15015, 16, 24) &&
        r.seq(80, L - 80, {301, 222}) >= 0 && rule_98_walk(r, n) && r.report(20881, 27))
        return r.status;
    // 99.
    if (in(L, 500, 2048) && (a = r.nx(1495)) >= 0 && a < 10 && (b = r.nx(605, a)) >= 0 &&
        b > L - 100 && r.has(301, a, b) && in(r.c(1327, a, b), 1, 2) &&
        in(n = r.c(1602, a, b), 4, 10) && in(r.c(532, a, b), n / 2, n) && in(F15013, 51, 69) &&
        F15038 > 50000 && rule_99_walk(r, n, b) == n && r.report(20882, 48))
        return r.status;
    // 100.
    if (in(L, 50, 200) && (a = r.nx(1495)) >= 0 && a < 10 && (b = r.nx(126)) >= 0 &&
        L - b < 30 && byte_at(r.W, b - 1) == '/' && r.hash(sub(r.W, 0, b)) == 0x5ec46237u &&
        b + 9 < L && byte_at(r.W, b + 9) == '/' && b + 10 < L) {
        i32 d = 0;
        while (b + 10 + d < L && char_is(r.W.data[b + 10 + d], CHAR_DIGIT)) ++d;
        if (d == 10 && r.report(20883, 48)) return r.status;
    }
    // 101.
    if (in(L, 500, 2048) && (a = r.nx(1495)) >= 0 && a < 10 && in(n = r.c(1602), 3, 6) &&
        r.c(532) == n && (e = r.seq(50, L / 2, {164, 222})) >= 0 && e > L - 50 &&
        r.has(301, a, e) && in(r.c(1327, a, e), 1, 2) && in(F15013, 51, 69) && F15038 > 50000 &&
        rule_101_walk(r, n, e) == n && r.report(20884, 48))
        return r.status;
    // 102. The word x is 189, else 532.
    if (in(L, 1500, 4096) && (a = r.nx(1495)) >= 0 && a < 10 && r.c(761) == 1 &&
        (f = r.seq(20, 0, {761, 741})) >= 0) {
        x = -1;
        if (in(r.c(189), 2, 4) && r.c(491) > 2 * r.c(189)) x = 189;
        else if (in(m = r.c(532), 2, 5) && in(r.c(491), m + 1, 2 * m)) x = 532;
        if (x >= 0 && (g = r.seq(100, f, {491, x})) >= 0 && g < L / 2 &&
            (h = r.nx(x, L / 2)) >= 0 && L - h < 50 && F15013 > 70 && g < h &&
            rule_102_walk(r, g, h) && r.report(20885, 48))
            return r.status;
    }
    // 103.
    if (in(L, 200, 1024) && (a = r.nx(1495)) >= 0 && a < 5 && r.c(301) == 1 && r.c(605) == 1 &&
        r.c(1327) == 1 && in(r.c(1678), 3, 5) && (b = r.seq(50, 0, {605, 1678})) >= 0 &&
        b + 32 < L && pre2(sub(r.W, b - 3, b + 29), 279) &&
        (e = r.seq(50, b + 1, {1678, 1678})) >= 0 && e + 32 < L &&
        pre2(sub(r.W, e - 3, e + 29), 279) && r.report(20886, 50))
        return r.status;
    // 104.
    if (in(L, 10240, 32768) && (a = r.nx(595)) >= 0 && a < 5 && in(n = r.c(1602), 1, 3) &&
        in(r.c(761), n, n + 2) && in(r.c(301), 1, n) && in(r.c(1327), 3, 6) &&
        (e = r.nx(222, L - 4096)) >= 0 && L - e < 1024 &&
        r.seq(100, 0, {301, 1602, 793, 761}) >= 0 && rule_104_walk(r) && r.report(20889, 50))
        return r.status;
    // 105.
    if (in(L, 100, 300) && (a = r.nx(1495)) >= 0 && a < 5 && (b = r.nx(571)) >= 0 &&
        (e = r.nx(1689)) >= 0 && e >= L / 4 && e <= b && L - b < 30 && r.c(21, b - 20, b) == 1 &&
        pct(b - a, L) > 85 && r.hash(sub(r.W, a, e)) == 0xab9b072fu &&
        r.d2in(274, sub_from(r.W, b)) && r.report(20890, 50))
        return r.status;
    // 106.
    if (in(L, 3000, 6000) && (a = r.nx(1495)) >= 0 && a < 5 && (b = r.nx(307)) >= 0 &&
        b > L / 3 && in(r.count_from(307, b), 10, 30) && in(r.c(1678), 2, 6) &&
        in(r.c(1382), 2, 3) && in(r.c(786), 4, 10) && F15010 > L / 2 && F15011 < 100 &&
        (e = r.last(307, L)) >= 0 && pct(e - a, L) > 90 && pct(e - b, L) > 30 &&
        (k = r.c(1327)) >= 3 && r.d2in(343, sub(r.W, 0, 80)) && rule_106_alternatives(r, k) &&
        r.report(20891, 50))
        return r.status;
    // 107.
    if (in(L, 3000, 7000) && byte_at(r.W, 0) == '#' && (a = r.nx(1689)) >= 0 && a < 50 &&
        in(r.H['-'], 8, 16) && r.c(307) == 1 && r.c(761) == 1 && in(r.c(1602), 1, 5) &&
        (b = r.seq(30, 0, {1602, 793, 761})) >= 0 && pct(b, L) > 90 && (e = r.nx(307, b)) >= 0 &&
        L - e < 20 && F15013 > 75 && r.H[0x20] < L / 100 &&
        in(y = line_len(sub(r.W, b, e)), 70, 120) && r.d2in(425, sub(r.W, b, b + y)) &&
        r.d2in(182, sub(r.W, b, b + y)) && r.report(20898, 48))
        return r.status;
    // 108.
    if (in(L, 1500, 100000) && r.c(800) == 1 && in(r.c(1174), 3, 6) &&
        (a = r.seq(50, 0, {1174, 1391})) >= 0 && (b = r.seq(60, a, {1174, 800})) >= 0 &&
        (e = r.seq(80, b, {350, 1376})) >= 0 && (f = r.seq(150, e, {750, 1376, 1544})) >= 0 &&
        f > L / 2 && rule_108_alternatives(r, r.c(184)) && r.report(20899, 27))
        return r.status;
    // 109.
    if (in(L, 1024, 4096) && (a = r.nx(370)) >= 0 && L - a < 100 && (b = r.nx(761)) >= 0 &&
        b < 100 && F15013 > 70 && F15038 > 50000 && r.H[0x20] < 8 && in(r.H['$'], 2, 4) &&
        in(r.H[0x22], 2, 4) && r.d2in(103, sub(r.W, a - 200, a)) &&
        r.d2in(257, sub(r.W, a - 200, a)) && r.report(20900, 46))
        return r.status;
    // 110 and 111 share their opening; 111 needs 110's d2in to fail.
    if (rule_110_111_opening(r, &a, &b)) {
        // 110.
        const bool has150 = r.d2in(150, sub(r.W, a, b));
        if (has150 && r.report(20905, 27)) return r.status;
        // 111.
        if (!has150 && in(L, 175, 185) && (q = r.seq(100, 0, {116, 164, 116, 1652, 1544})) >= 0 &&
            byte_at(r.W, q - 9) == '=' && r.report(20921, 27))
            return r.status;
    }
    // 112.
    if (in(L, 262144, 3145728) && in(r.c(1272), 1, 2) && (b = r.nx(1272)) >= 0 && b > 1024 &&
        (a = r.nx(1031, b - 1024)) >= 0 && a < b && in(b - a, 150, 2048) &&
        r.c(1499, a, b) == 1 && r.c(119, a, b) == 1 && in(r.c(860), 10, 30) &&
        (k = r.c(468)) > 50 && in(k, r.H['('] / 2, r.H['(']) && in(r.H[','], L / 8, L / 3) &&
        r.topbyte() == ',' && rule_112_walks(r, a, b) && r.report(20910, 27))
        return r.status;
    // 113. The non-blank bytes of W[b..e) copied out and fingerprinted.
    if (in(L, 32768, 131072) && in(r.c(503), 4, 10) &&
        (a = r.seq(200, 0, {503, 503, 1327})) >= 0 && a < L / 10 && (b = r.nx(468, a)) >= 0 &&
        (e = r.nx(468, b + 10)) >= 0 && in(e - b, 300, 500)) {
        u32 fingerprint;
        {
            WorkBuffer buffer(static_cast<u32>(e - b + 1), true, r.services);
            if (!buffer.ok()) return STATUS_NO_MEMORY;
            i32 n2 = 0;
            for (i32 i = b; i < e; ++i)
                if (!is_blank(r.W.data[i])) buffer.data()[n2++] = r.W.data[i];
            fingerprint = r.hash(buffer.span(n2));
        }
        if (fingerprint == 0x4110319cu && r.report(20917, 27)) return r.status;
    }
    // 114.
    if (in(L, 32768, 262144) && in(r.c(860), 1, 3) && in(r.c(448), 1, 3) &&
        in(n = r.c(356), 5, 15) && in(r.c(1272), n - 1, n + 1) && in(r.c(1031), n - 1, n + 1) &&
        (a = r.nx(356)) >= 0 && (e = r.nx(356, a + 10)) >= 0 && e - a > 8192 &&
        (q = r.seq(300, 0, {448, 1179, 860})) >= 0 && q > 2048 && r.c(507, q - 2048, q) == 1 &&
        F15038 > 50000 && r.report(20922, 27))
        return r.status;
    // 115.
    if (in(L, 3000, 8192) && pre2(sub(r.W, 0, 16), 118) && r.topbyte() == '0') {
        y = r.H[';'];
        if (in(r.H['='], y - 5, y + 5) && in(r.H[0x27] / 2, y - 5, y + 5) &&
            in(r.H['$'], y / 2, y) && r.H[0x20] < 20 && r.H['|'] == 1 && F15038 > 47000 &&
            in(F15014, 26, 34) && in(F15015, 21, 29) && r.d2in(193, sub(r.W, L - 30, L)) &&
            r.d2in(491, sub(r.W, 10, 20)) && r.report(20930, 48))
            return r.status;
    }
    // 116.
    if (in(L, 10240, 16384) && (a = r.nx(1689)) >= 0 && a < 25 && r.c(307) == 1 &&
        r.c(491) == 1 && in(r.c(916), 2, 3) && (b = r.seq(30, 0, {491, 916, 793})) >= 0 &&
        (e = r.seq(30, b, {307, 916, 164})) >= 0 && e < 500 && e + 4096 < L / 2 && F15013 > 75 &&
        r.d2in(35, sub(r.W, e, e + 20)) && lacks(r.W, e + 30, e + 30 + 2048, ' ') &&
        r.report(20931, 50))
        return r.status;
    // 117.
    if (in(L, 100, 1024) && (a = r.nx(1689)) >= 0 && a < 25 && r.c(307) == 1 &&
        r.c(491) == 1 && in(r.c(916), 2, 3) && (b = r.seq(30, 0, {491, 916, 793})) >= 0 &&
        (e = r.seq(50, b, {307, 916, 164, 1602})) >= 0 && e < 300 && L - e < 100 &&
        r.d2in(386, sub_from(r.W, e)) && wfound(r, sub_from(r.W, e), 1571) &&
        r.report(20932, 50))
        return r.status;
    // 118.
    if (L > 200 && in(r.c(1382), 1, 2) && in(r.c(307), 1, 2) &&
        (a = r.seq(20, 0, {955, 1382})) >= 0 && (b = r.nx(307, a)) >= 0 && b - a > 50 &&
        r.c(1561, a, b) == 1 && pre2(sub_from(r.W, b), 96) && L > 16384 && r.H[0x20] > L / 20 &&
        r.d2in(9, sub(r.R, 0, 16)) && b > 300 && r.d2in(30, sub(r.W, b - 300, b - 200)) &&
        r.report(20933, 27))
        return r.status;
    // 119. The first alternative whose opening tests hold decides.
    if (in(L, 1024, 1048576) && r.c(761) == 2 && r.c(307) == 1 &&
        (a = r.seq(40, 0, {761, 307, 761, 741})) >= 0 && a + 3000 < L) {
        y = line_len(sub(r.W, a, a + min_of(L - a, 5000)));
        const i32 quotes = r.H[0x27];
        bool hold;
        if (quotes > 100 && quotes > L / 1200 && L > 8192 && F15013 > 75) {
            hold = r.d2in(9, sub(r.R, 0, 16));
        } else {
            hold = r.H['#'] > 1000 && in(y, 500, 1000) && (F15014 > 70 || F15015 > 70);
            if (!hold)
                hold = (y == 5000 || L - y < 50) && a < 50 && F15013 > 80 && pre2(r.W, 574) &&
                       (in(L, 393216, 1048576) || in(L, 2048, 4096));
        }
        if (hold && r.report(20934, 27)) return r.status;
    }
    // 120.
    if (L > 200 && in(r.c(1382), 1, 2) && in(r.c(307), 1, 2) &&
        (a = r.seq(20, 0, {955, 1382})) >= 0 && (b = r.nx(307, a)) >= 0 && b - a > 50 &&
        r.c(1561, a, b) == 1 && pre2(sub_from(r.W, b), 96) && L > 4096 &&
        byte_at(r.W, 0) == '#' && rule_120_walk(r) && r.report(20937, 27))
        return r.status;
    // 121.
    if (in(L, 150, 300) && pre1(r.W, 1495) && (b = r.nx(571)) >= 0 && L - b < 20 &&
        in(r.H['|'], 3, 4) && in(r.H['-'], 10, 20) && b > 0 && rule_121_walk(r, b) &&
        r.report(20939, 48))
        return r.status;
    // 122.
    if (in(L, 8192, 16384) && in(r.c(307), 1, 2) && in(r.c(761), 3, 4) &&
        (a = r.seq(30, 0, {307, 741, 741, 1539})) >= 0 && F15013 > 75 && F15038 > 50000 &&
        in(r.H['-'], 4, 10) && (b = r.nx(491, a)) >= 0 && b + 100 < L / 10 &&
        (y = first_byte(r.W, b, b + 49, is_quote)) >= 0 &&
        pre2(sub(r.W, y + 1, b + 50), 373) && r.report(20941, 50))
        return r.status;
    // 123.
    if (in(L, 4096, 10240) && in(r.c(503), 4, 8) && in(r.c(1179), 3, 6) &&
        in(r.c(1144), 1, 4) && pre2(sub(r.W, 0, 8), 30) && (a = r.seq(20, 0, {503, 919})) >= 0 &&
        a > L / 2 && (b = r.seq(80, a, {1179, 1179, 503, 1654})) >= 0 && L - b < 1024 &&
        pre2(sub(r.W, b - 8, b + 8), 307) && F15013 > 60 && F15011 < L / 30 &&
        (e = r.nx(1179)) >= 0 && e < L / 2 && r.has(1600, 0, e) && (f = r.nx(1327, e)) >= 0 &&
        f > 10 && f - e < 200 && wfound(r, sub(r.W, f - 10, f), 907) && f + 100 < L / 2 &&
        in(y = line_len(sub(r.W, f, f + 100)), 40, 100) && r.d2in(307, sub(r.W, f, f + y)) &&
        r.report(20942, 50))
        return r.status;
    // 124.
    if (in(L, 65536, 524288) && pre1(sub(r.W, 1, 5), 799) && in(r.H['$'], 5, 10) &&
        in(r.H['.'], 10, 30) && in(r.H['='], 3, 8) && in(r.H[0x22], 15, 25) && r.H[0x20] < 50 &&
        F15013 > 75 && lacks(r.W, L / 2, L / 2 + 1024, ' ')) {
        const bool hold = rule_124_copy(r, &ran);
        if (!ran) return STATUS_NO_MEMORY;
        if (hold && r.report(20943, 27)) return r.status;
    }
    // 125.
    if (in(L, 1024, 4096) && in(r.c(373), 1, 5) && in(r.c(1288), 2, 4) &&
        (a = r.seq(30, 0, {373, 1327, 1678})) >= 0 && (b = r.nx(373, a)) >= 0 &&
        in(b - a, 30, 80) && pre2(sub(r.W, a, a + 16), 151) &&
        (q = r.seq(300, 0, {1288, 1288, 1382, 164})) >= 0 && q > b &&
        (e = r.seq(20, q, {1327, 1678})) >= 0 && e > L / 2 && e + 16 < L &&
        pre2(sub(r.W, e, e + 16), 151) && r.report(20944, 50))
        return r.status;
    // 126.
    if (in(L, 1024, 4096) && in(r.c(407), 1, 2) && in(r.c(1327), 2, 4) &&
        (q = r.seq(80, 0, {1327, 407, 460})) >= 0 && q > 100 && (a = r.nx(324, q - 100)) >= 0 &&
        a < q && (b = r.nx(1654, a)) >= 0 && b < q && pre2(sub(r.W, b - 1, b + 3), 76) &&
        r.d2in(132, sub(r.W, a, q)) && wfound(r, sub(r.W, a, q), 883) &&
        wfound(r, sub(r.W, a, q), 111) && (e = r.nx(1654, b + 4)) >= 0 && e + 100 < L &&
        pre2(sub(r.W, e - 1, e + 3), 76) && wfound(r, sub(r.W, e, e + 50), 883) &&
        r.d2in(41, sub(r.W, e, e + 50)) && r.report(20945, 50))
        return r.status;
    // 127.
    if (in(L, 2048, 4096) && in(n = r.c(605), 2, 5) && r.c(307) >= n && in(r.c(21), 2, 5) &&
        (a = r.seq(50, 0, {307, 21, 532})) >= 0 && (b = r.nx(761, a)) >= 0 &&
        in(b - a, 1000, 2000) && F15013 > 70 && r.d2in(542, sub(r.W, a, a + 64)) &&
        r.report(20946, 27))
        return r.status;
    // 128.
    if (in(L, 2048, 32768) && in(r.c(1451), 2, 5) && in(r.c(1144), 3, 50) &&
        (a = r.nx(1654)) >= 0 && pre2(sub(r.W, a - 1, a + 15), 76) && (e = r.nx(1144)) >= 0 &&
        e < 1024 && in(r.c(1288, 0, e), 1, 3) &&
        (q = r.seq(40, 0, {1451, 1539, 1451, 1539})) >= 0 && q > 150 &&
        r.c(1689, q - 150, q) == 1 && r.c(164, q - 150, q) == 1 && rule_128_walk(r) &&
        r.report(20948, 27))
        return r.status;
    // 129.
    if (in(L, 1024, 4096) && pre1(sub(r.W, 0, 16), 595) && in(r.c(1518), 2, 4) &&
        in(r.c(1184), 10, 15) && in(r.c(1288), 1, 3) && in(r.c(15), 2, 8) &&
        (a = r.seq(80, 0, {1518, 1184})) >= 0 && r.has_from(1288, a) && a > 80 &&
        (b = r.nx(1518, a - 80)) >= 0 && b > L / 10 && pre2(sub(r.W, b - 2, a - 2), 393) &&
        in(r.c(307), 1, 2) && r.seq(60, 0, {307, 1539, 15}) >= 0 &&
        r.d2in(84, sub(r.W, b, a)) && r.report(20950, 50))
        return r.status;
    // 130. The first alternative, else the second.
    if (in(L, 1024, 4096) && in(n = r.c(1592), 1, 2) &&
        (q = r.seq(150, 0, {1592, 480, 852, 1652, 540})) >= 0 && r.count_from(1327, q) == 1 &&
        ((r.c(1236) == 1 && (y = r.seq(50, 0, {1236, 1327})) >= 0 && y < q &&
          r.c(1244, 0, q) > 10 && in(r.count_from(1544, q), 1, 5) &&
          in(r.count_from(116, q), 3 * n, 6 * n)) ||
         (!r.has(1236) && in(r.c(1244, 0, q), 10, 20) && in(r.count_from(1544, q), 2, 5) &&
          in(r.count_from(116, q), 3 * n, 6 * n))) &&
        r.report(20953, 27))
        return r.status;
    // 131.
    if (in(L, 6000, 16384) && (in(r.c(87), 1, 2) || in(r.c(741), 10, 15)) &&
        in(m = r.c(980), 2, 15) && in(r.c(1391), m / 2, m) && in(r.c(1174), 6, 50) &&
        in(k = r.c(1467), 2, 10) && r.c(307) > 2 * k && in(n = r.c(503), 1, 3) &&
        rule_131_walk(r, n) && r.report(20955, 27))
        return r.status;
    // 132.
    if (in(L, 4000, 8192) && in(r.c(1592), 3, 5) && in(r.c(1544), 2, 3) &&
        in(r.c(1376), 1, 2) && in(m = r.c(980), 2, 4) && r.c(1391) == m &&
        in(r.c(1174), 10, 15) && in(r.c(1467), 1, m) &&
        (a = r.seq(50, 0, {1376, 1592, 916})) >= 0 && (b = r.nx(159, a)) >= 0 && b - a > L / 2 &&
        in(line_len(sub_from(r.W, a)), 3500, 4500) && r.report(20956, 27))
        return r.status;
    // 133.
    if (in(L, 8192, 16384) && in(r.c(980), 1, 2) && in(r.c(189), 3, 5) && in(r.c(860), 5, 8) &&
        in(r.c(1272), 20, 30) && F15015 > 35 && F15014 > 25 &&
        (a = r.seq(200, 0, {980, 189, 1659, 189, 860})) >= 0 &&
        (q = r.seq(100, 0, {189, 1272, 168})) >= 0 && L - q < 300 && pct(q - a, L) > 90 &&
        r.report(20957, 27))
        return r.status;
    // 134.
    if (in(L, 500, 1500) && in(r.c(980), 3, 8) && in(k = r.c(1592), 2, 4) &&
        in(r.c(196), 1, k) && (a = r.seq(100, 0, {1646, 980, 1345, 322, 1327})) >= 0 &&
        (b = r.seq(100, a, {322, 448, 1167, 1174, 1382})) >= 0 &&
        (e = r.seq(100, b, {1376, 1592, 1040, 480, 852, 222})) >= 0 &&
        (f = r.seq(100, e, {174, 1389, 116})) >= 0 && f > L / 2 && r.report(20958, 27))
        return r.status;
    // 135.
    if (in(L, 500, 1024) && r.c(1573) == 1 && in(r.c(1224), 2, 3) && in(r.c(1174), 3, 4) &&
        (a = r.nx(909)) >= 0 && (b = r.seq(20, 0, {1382, 586})) >= 0 && b > a && b > 200 &&
        (q = r.seq(150, b - 200, {1174, 980, 116, 1376, 537, 1544, 1618})) >= 0 && q < b &&
        a + 100 < q && r.d2in(324, sub(r.W, a, a + 100)) && r.d2in(507, sub(r.W, a, a + 100)) &&
        r.report(20960, 27))
        return r.status;
    // 136.
    if (in(L, 1024, 8192) && (e = r.nx(370)) >= 0 && L - e < 100 && (a = r.nx(761)) >= 0 &&
        a < 200 && pct(e - a, L) > 85 && F15013 > 70 && F15038 > 50000 && r.H[0x20] < 30 &&
        in(r.H['('], r.H['['], 2 * r.H['[']) && in(r.H[0x27], 2, 10) &&
        (r.d2in(130, sub(r.W, 0, a)) || r.d2in(257, sub(r.W, 0, a))) && r.report(20968, 46))
        return r.status;
    // 137.
    if (in(L, 2000, 3000) && in(n = r.c(1573), 10, 20) && r.c(984) == 2 * n &&
        r.c(1138) == n && r.c(1288) == n && r.c(301) == n && in(r.H[0x0A], n, n + 5) &&
        r.c(382) == n && n > 10) {
        const i32 counted = rule_137_walk(r);
        if (counted < n && n - counted <= 2 && r.report(20970, 27)) return r.status;
    }
    // 138.
    if (in(L, 2048, 8192) && r.H[0x20] < 20 && in(r.H['='], 1, 3) &&
        r.H[0x22] / 3 == r.H[0x27] && r.c(761) == 1 && (a = r.nx(761)) >= 0 && L - a < 40 &&
        r.has_from(532, a - 40) && pre2(sub(r.W, 0, 16), 118) && F15013 > 80 &&
        r.d2in(491, sub_from(r.W, a)) && r.d2in(190, sub(r.W, 40, 80)) && r.report(20971, 48))
        return r.status;
    // 139.
    if (in(L, 400, 1024) && in(r.H['|'], 4, 6) && in(r.H['-'], 10, 20) &&
        (a = r.nx(532)) >= 0 && a < L / 2 && (b = r.nx(571)) >= 0 && L - b < 20 &&
        pre1(r.W, 1495) && r.c(189) == 1 && (q = r.seq(50, 0, {189, 945, 21})) >= 0 && q < b &&
        b - q < 20 && a + 80 < b && r.d2in(397, sub(r.W, a, a + 80)) && r.report(20972, 48))
        return r.status;
    // 140.
    if (in(L, 1024, 4096) && r.c(761) == 1 && r.count_from(301, L - 100) == 1 &&
        (q = r.seq(100, 0, {761, 741, 1689, 164, 301})) >= 0 && L - q < 50 &&
        r.has_from(116, q) && F15013 > 80 && in(r.H['='], 3, 5) && r.H['.'] == 2 &&
        (a = r.nx(532)) >= 0 && pct(q - a, L) > 80 && a + 100 < q / 2 &&
        r.d2in(436, sub(r.W, a, a + 30)) && r.report(20973, 48))
        return r.status;
    // 141.
    if (in(L, 1024, 4096) && in(r.c(1573, 0, 500), 3, 5) && in(r.c(1184), 1, 3) &&
        in(r.c(1402), 5, 15) && in(n = r.c(1327), 1, 3) && r.c(407) == n &&
        rule_141_walk(r, n) && r.report(20974, 50))
        return r.status;
    // 142.
    if (in(L, 8192, 16384) && in(r.c(1573, 0, 500), 3, 5) && in(r.c(1382), 1, 2) &&
        in(r.c(1402), 10, 20) && (a = r.seq(50, 0, {1382, 1144, 919})) >= 0 && L - a > 1024 &&
        pre2(sub(r.W, a, a + 16), 169) && (b = r.nx(301, a)) >= 0 && in(b - a, 100, 200) &&
        r.c(126, a, b) == 1 && in(m = r.c(1144), 8, 15) && (e = r.nx(919)) >= 0 && e > 1024 &&
        rule_142_walk(r, m / 3, e) && r.report(20975, 50))
        return r.status;
    // 143.
    if (in(L, 200, 1024) && r.c(1602) == 1 && r.c(1288) == 1 && (a = r.nx(1602)) >= 0 &&
        r.c(761, a, a + 30) == 1 && (q = r.seq(50, 0, {1288, 164})) >= 0 && L - q < 20 &&
        in(k = r.c(373), 2, 3) && r.c(373, a, q) == k && r.c(21, a, q) == 1 &&
        (y = line_len(sub_from(r.W, a))) >= 100 && y <= L / 2 &&
        r.d2in(386, sub(r.W, a, a + 100)) && r.d2in(182, sub(r.W, a, a + 100)) &&
        r.report(20976, 48))
        return r.status;
    // 144.
    if (in(L, 4000, 10000) && in(r.H['$'], r.H['('], 2 * r.H['(']) &&
        in(r.H['_'], r.H['$'], 2 * r.H['$']) && in(r.H['#'], 2, 4) && r.c(761) == 1 &&
        in(r.c(189), 2, 3) && pre1(sub(r.W, 0, 16), 1495) &&
        (a = r.seq(80, 0, {189, 491, 532, 491})) >= 0 &&
        (b = r.seq(80, a, {189, 491, 532, 491})) >= 0 && in(b, 400, 500) && F15013 > 70 &&
        rule_144_walk(r, b) && r.report(20977, 48))
        return r.status;
    // 145.
    if (in(L, 400, 1024) && r.c(1382) == 1 && in(r.c(1212), 2, 4) && in(r.c(863), 1, 3) &&
        pre1(sub(r.W, 0, 16), 1495) && in(r.H['/'], 20, 60) && (a = r.nx(1382)) >= 0 &&
        L - a < 100 && in(n = r.c(1144), 2, 3) && r.c(1654) >= n &&
        rule_145_walk(r, n) == n + 1 && r.report(20978, 50))
        return r.status;
    // 146.
    if (in(L, 1024, 8192) && in(k = r.c(1382), 1, 5) && in(r.c(863), k + 1, 4 * k) &&
        r.c(1144) >= 2 * k && pre1(sub(r.W, 0, 16), 1495) && r.c(1654) > k &&
        (q = r.seq(100, 0, {1382, 863, 863})) >= 0 && q + 30 < L && (m = r.c(1654)) <= 2 * r.c(1144) &&
        r.d2in(51, sub(r.W, q + 16, q + 26)) && rule_146_walk(r, m, q) && r.report(20979, 50))
        return r.status;
    // 147.
    if (in(L, 1000, 3000) && in(r.c(1184), 8, 16) && in(r.c(1288), 2, 3) &&
        in(r.c(1573), 1, 2) && in(r.c(15), 3, 5) && pre2(sub(r.W, 0, 32), 118) &&
        (a = r.nx(15)) >= 0 && a > L / 2 && (b = r.nx(222, a)) >= 0 && L - b < 20) {
        q = r.seq(300, 0, {1288, 1573, 1288});
        if (q == -1) q = r.seq(100, 0, {1288, 1288});
        u32 fp;
        if (q >= 0 && q > a && L - q < 500 && in(q - a, 300, 500) &&
            ((fp = r.hash(sub(r.W, a, q))) == 0xf356e3e3u || fp == 0x316a66c0u ||
             fp == 0x4db3656bu) &&
            r.report(20980, 50))
            return r.status;
    }
    // 148.
    if (in(L, 200, 500) && in(k = r.c(1382), 1, 2) && in(r.c(863), k, 2 * k) &&
        in(r.c(1327), 1, 2) && pre1(sub(r.W, 0, 16), 1495) && in(r.c(1654), 1, 2) &&
        (q = r.seq(100, 0, {1382, 863, 863})) >= 0 && q + 30 < L &&
        r.d2in(51, sub(r.W, q + 16, q + 26)) && (p = r.nx(1654, 1)) >= 0 &&
        (e = r.nx(1327, p)) >= 0 && e + 80 < q && in(e - p, 20, 40) &&
        pre2(sub(r.W, p - 1, p + 15), 344) && r.d2in(51, sub(r.W, e, e + 80)) &&
        r.report(20981, 50))
        return r.status;
    // 149.
    if (in(L, 16384, 32768) && r.H[0x20] < 10 && r.H['='] <= 4 && in(r.c(761), 1, 3) &&
        in(r.c(307), 1, 2) && (a = r.seq(30, 0, {307, 761, 741})) >= 0 && a < 100 &&
        pre2(sub(r.W, 0, 16), 118) && F15013 > 80 && r.d2in(190, sub(r.W, a + 6, a + 38)) &&
        lacks(r.W, a + 10, a + 10 + 4096, ' ') &&
        r.hash(sub(r.W, a + 10, a + 110)) == 0x7f842f59u && r.report(20983, 48))
        return r.status;
    // 150. Two openings by the object size; exactly 5242880 bytes meets neither.
    if (L > 2048 && in(r.c(184), 2, 4) && in(m = r.c(168), 2, 6) && r.c(1272) == m / 2 &&
        (q = r.seq(300, 0, {168, 1451, 530, 136, 1272})) >= 0 && q < 1024 && r.H[0x22] < 20 &&
        ((N < 5242880 && in(r.c(860), 1, 2) && (g = r.nx(860, L - 100)) >= 0 && g - q > L / 2) ||
         (N > 5242880 && (y = r.nx(530)) >= 0 && y < 200 && y < q &&
          r.d2in(341, sub(r.W, y, y + 30)))) &&
        rule_150_tail(r, q, L > 32768 ? 8192 : L / 4) && r.report(20995, 27))
        return r.status;
    // 151.
    if (in(L, 131072, 524288) && (b = r.nx(860)) >= 0 && L - b < 300 &&
        (a = r.nx(184, 1024)) >= 0 && L - a < 4096 && in(r.c(184), 1, 10)) {
        k = r.c(1451, a, b);
        if (((k == 1 && F15013 < 15 && F15015 > 50 && r.c(503, a, b) == 1 &&
              in(r.H[0x22], 1000, 2000) && in(r.H['&'], 8192, 16384)) ||
             (in(k, 2, 5) && F15013 > 55 && in(F15015, 11, 19) && in(r.c(980, 0, b), 1, 3) &&
              r.seq(100, a, {980, 1345, 322, 448}) >= 0 && in(r.H[0x22], 4096, 8192))) &&
            r.report(20997, 27))
            return r.status;
    }
    // 152.
    if (in(L, 65536, 2097152) && in(r.c(86), 3, 10) && in(r.c(1391), 1, 3) &&
        in(r.c(1534), 1, 2) && in(r.c(1544), 20, 50) &&
        (a = r.seq(200, 0, {1391, 980, 178, 489})) >= 0 &&
        (b = r.seq(300, a, {1534, 1659, 350, 1659, 1134})) >= 0 && b - a < 400 && b < 2048 &&
        F15013 > 75 && (e = r.nx(86)) >= 0 && (f = r.nx(1272, e)) >= 0 && f - e > 16384 &&
        rule_152_walk(r, r.c(86)) && r.report(20998, 27))
        return r.status;
    // 153.
    if (in(L, 500, 1024) && in(r.c(1592), 1, 3) && in(r.c(75), 1, 2) &&
        (a = r.seq(40, 0, {1592, 168})) >= 0 && a < 100 && (b = r.seq(20, 0, {75, 916})) >= 0 &&
        L - b < 50 && r.c(1144, a, b) == 1 && r.c(761, a, b) == 2 && in(r.H['`'], 3, 6) &&
        (q = r.seq(150, a, {761, 1539, 916, 1144, 1654, 150})) >= 0 && q > L / 2 &&
        F15038 > 51000 && r.report(21000, 27))
        return r.status;
    // 154.
    if (in(L, 4096, 8192) && in(r.c(1174), 2, 4) && in(r.c(980), 1, 3) &&
        (a = r.seq(80, 0, {980, 116, 786, 1174})) >= 0 &&
        (b = r.seq(50, a, {980, 1391, 1376})) >= 0 && b > L / 2 && r.c(503, a, b) == 1 &&
        r.count_from(87, b) == 1 && r.seq(40, b, {87, 1272}) >= 0 && F15013 > 80 &&
        r.H[0x20] < L / 20 && in(r.H['+'], 200, 300) && r.report(21001, 27))
        return r.status;
    // 155.
    if (in(L, 2048, 4096) && in(r.c(1174), 4, 8) && in(r.c(980), 1, 3) && in(r.c(507), 3, 6) &&
        (a = r.seq(80, 0, {980, 116, 761, 87})) >= 0 && (b = r.seq(15, a, {1376, 761})) >= 0 &&
        b + 100 < L && in(b - a, 200, 400) && (y = line_len(sub(r.W, b, b + 50))) > 20 &&
        r.d2in(204, sub(r.W, b, b + y)) && r.report(21002, 27))
        return r.status;
    // 156.
    if (in(L, 4096, 8192) && r.c(1573) == 1 && in(r.c(503), 1, 3) && in(r.c(1244), 5, 8) &&
        in(m = r.c(860), 6, 12) && in(r.c(189), m - 2, m) && (a = r.nx(909)) >= 0 &&
        a < L / 3 && (q = r.seq(200, 0, {503, 860, 503, 1272})) >= 0 && q > L / 2 &&
        r.d2in(324, sub(r.W, a, a + 100)) && r.d2in(507, sub(r.W, a, a + 100)) &&
        r.report(21003, 27))
        return r.status;
    // 157.
    if (in(L, 4096, 16384) && in(r.c(1592), 3, 5) && (a = r.nx(1592)) >= 0 && a < 50 &&
        (b = r.nx(330, a)) >= 0 && b + 100 < L / 2 && in(b - a, 100, 300) &&
        r.c(1040, a, b) == 1 && pct(F15010, L) > 80 && r.H[0x20] + r.H[0x0D] + r.H[0x0A] < 50 &&
        a + 100 < L / 2 && (e = r.nx(1592, b)) >= 0 &&
        r.d2find(310, 7, sub(r.W, e + 10, e + 110)) >= 0 &&
        r.d2find(236, 7, sub(r.W, e + 10, e + 110)) >= 0 && e + 2048 < L &&
        lacks(r.W, e + 100, e + 100 + 1024, ' ') && r.report(21004, 46))
        return r.status;
    // 158.
    if (in(L, 400, 1024) && (n = r.c(1544)) >= 20 && in(r.c(634), 3, 8) &&
        r.c(298, 0, 400) == 1 && (a = r.seq(100, 0, {298, 1544, 634, 634, 1556})) >= 0 &&
        a < 100 && (b = r.seq(40, a, {589, 634, 589, 634})) >= 0 && b < L / 2 &&
        r.count_from(1544, b) > n - 4 && r.hash(sub(r.W, a, b)) == 0x963aff32u &&
        r.report(21009, 27))
        return r.status;
    // 159.
    if (in(L, 16384, 65536) && in(r.c(860), 1, 2) && in(r.c(87), 2, 3) &&
        in(r.c(1272), 1, 2) && (a = r.nx(860)) >= 0 && a > L / 2 && (b = r.nx(1272)) >= 0 &&
        b > a && in(b - a, 3000, 8000) && L - b < 1024 && r.topbyte() == 0x20 &&
        r.H[0x20] > L / 3 && in(r.c(87, a, b), 2, 3) && r.c(1468, a, b) == 1 &&
        r.report(21010, 27))
        return r.status;
    // 160.
    if (in(L, 20000, 40000) && in(r.c(198), 2, 5) && in(r.c(301), 100, 200) &&
        in(r.c(1573), 2, 5) && in(r.c(1287), 40, 100) && in(r.c(1327), 5, 20) &&
        (a = r.nx(198)) >= 0 && a > 8192 && (k = r.count_from(1327, L / 2)) < 10 && k > 0 &&
        rule_160_walk(r, k) == 2 && r.report(21014, 27))
        return r.status;
    // 161.
    if (in(L, 4096, 8192) && in(N, 5000, 16384) && byte_at(r.W, 0) == '#' &&
        (pre1(r.W, 1495) || pre1(r.W, 595))) {
        p = r.nx(571);
        if (p == -1) p = r.nx(222);
        if (p >= 0 && in(p, 100, 200) && r.c(605, 0, p) == 1 && r.c(21, 0, p) == 1 &&
            r.d2in(206, sub(r.W, 0, p)) && p + 1 < 200 && zip_after_break(r.R, p + 1, 199) &&
            r.report(21015, 48))
            return r.status;
    }
    // 162.
    if (in(L, 1024, 4096) && r.c(1196) == 1 && in(r.c(1144), 1, 2) && in(r.c(480), 1, 3) &&
        in(r.c(1654), 2, 3) && (a = r.seq(50, 0, {1654, 1144, 1196})) >= 0 && a > 50 &&
        in(r.H[':'], 20, 60) && in(r.H[0x20], r.H[':'], 3 * r.H[':']) && rule_162_walk(r, a) &&
        r.report(21016, 27))
        return r.status;
    // 163. Graded: 21027, else 21028, else 21026.
    if (in(L, 4096, 32768) && in(r.c(189), 1, 3) && in(r.c(1561), 1, 5) &&
        in(r.c(361), 1, 5) && in(r.c(1272), 5, 10) && in(r.c(635), 2, 10) &&
        r.seq(300, 0, {1561, 635, 361, 1272}) >= 0 && in(F15013, 51, 79) &&
        in(r.H['&'], 10, 60) && r.report(rule_163_outcome(r)))
        return r.status;
    // 164.
    if (in(L, 65536, 131072) && in(N, 102400, 262144) && pre1(r.W, 1495) &&
        (p = r.nx(571)) >= 0 && in(p, 100, 500) && r.has(1678, p, p + 100) &&
        r.c(373, p, p + 100) == 1 && r.d2in(206, sub(r.W, 0, p)) &&
        zip_after_break(r.R, p + 1, p + 49) && r.report(21030, 48))
        return r.status;
    // 165.
    if (in(L, 131072, 524288) && (a = r.nx(761)) >= 0 && (b = r.nx(370)) >= 0 && L - b < 30 &&
        pct(b - a, L) > 95 && byte_at(r.W, 0) == '$' && F15013 > 70 && F15038 > 50000 &&
        lacks(r.W, 1024, 1024 + 8192, ' ') && r.hash(sub(r.W, b - 100, b)) == 0xf13f03a2u &&
        r.report(21036, 46))
        return r.status;
    // 166.
    if (in(L, 32768, 131072) && in(r.c(198), 1, 5) && in(r.c(1573), 30, 200) &&
        in(r.c(1382), 4, 10) && in(r.c(301), 100, 200) && in(r.c(1144), 10, 80) &&
        in(r.c(1506), 40, 70) && F15014 < 10 &&
        (pre1(sub(r.W, 0, 16), 595) || pre1(sub(r.W, 0, 16), 1495)) && (p = r.nx(1573)) >= 0 &&
        p < 1024 && r.d2in(38, sub(r.W, 0, p)) &&
        r.hash(rule_166_stretch(r, p)) == 0x2f02f473u && r.report(21039, 27))
        return r.status;
    // 167.
    if (in(L, 100, 500) && r.c(1376) == 1 && r.c(980) == 1 && r.c(1592) == 1 &&
        in(r.c(1244), 1, 3) && (a = r.seq(80, 0, {980, 1592})) >= 0 &&
        (b = r.nx(1376, a)) >= 0 && b - a > L / 2 && F15013 > 50 && F15012 > 2 * F15011 &&
        r.has(1327, a, b) && r.H['$'] > 5 && r.report(21043, 27))
        return r.status;
    // 168.
    if (in(L, 32768, 65536) && in(r.c(1272), 5, 10) && in(r.c(1561), 2, 4) &&
        in(r.c(586), 1, 2) && in(r.c(189), 2, 10) && in(m = r.c(635), 2, 4) &&
        in(r.c(1296), m, 2 * m) && in(r.H['&'], 8, 16) &&
        (q = r.seq(1000, 0, {1561, 635})) >= 0 && q < L / 10 && in(z = r.c(184), 100, 400) &&
        in(r.c(980), z - 1, z + 1) &&
        (in(r.c(750), z - 5, z + 5) || in(r.c(1174), z - 1, z + 1)) && r.report(21044, 27))
        return r.status;
    // 169.
    if (in(L, 131072, 1048576) && F15011 > 2 * F15010 && in(r.c(980), 2, 4) &&
        (a = r.nx(980)) >= 0 && a > L - 2048 && in(r.c(322), 1, 2) && in(r.c(448), 3, 5) &&
        in(r.c(1376), 1, 2) && (b = r.seq(200, a, {58, 1208, 448, 1088})) >= 0 &&
        (e = r.seq(300, b, {322, 1561, 448, 1586, 448})) >= 0 &&
        (f = r.seq(200, e, {1561, 635, 1586, 586})) >= 0 &&
        (g = r.seq(200, f, {945, 503, 1382, 750})) >= 0 && L - g < 500 && r.report(21064, 27))
        return r.status;
    // 170.
    if (in(L, 5000, 10240) && F15011 > L / 3 && F15012 > F15010 && in(r.c(860), 1, 3) &&
        in(r.c(1174), 1, 3) && in(r.c(189), 1, 3) && in(r.c(1272), 6, 10) &&
        in(r.c(635), 10, 12) && r.c(503) == 1 && (a = r.nx(1451)) >= 0 &&
        (b = r.seq(250, a, {916, 1272, 1031})) >= 0 && (e = r.nx(503, b)) >= 0 &&
        e - b > L / 2 && L - e < L / 10 && r.report(21065, 27))
        return r.status;
    // 171.
    if (L > 1024 && pre1(sub(r.W, 0, 16), 1168) && (a = r.nx(1168)) >= 0 &&
        (b = r.nx(1168, a + 1)) >= 0 && in(b - a, 50, 100) && r.topbyte() == '%' &&
        in(r.H['='], L / 100, L / 50) && r.c(540, a, b) == 1 && r.c(540) > L / 100 &&
        r.c(1168) > L / 100 && r.c(75) > L / 100 && in(F15013, 56, 64) && r.report(21076, 27))
        return r.status;
    // 172.
    if (in(L, 10240, 32768) && len(r.T) > L + 16384 && r.c(151) == 1 && r.c(330) == 1 &&
        r.c(1376) == 1 && r.c(1578) == 1 && in(r.c(119), 2, 4) && F15012 > 2 * F15010 &&
        in(r.H['1'], r.H['2'] - 50, r.H['2'] + 50) && in(r.H['('], 1024, 2048) &&
        in(r.H['('], r.H['1'], 2 * r.H['1']) && (a = r.seq(50, 0, {1578, 1586})) >= 0 &&
        (b = r.seq(50, a, {503, 1499})) >= 0 && in(b - a, 3000, 4000) &&
        in(r.count_from(1272, b), 4, 8) && (q = r.seq(200, a, {65, 1376, 1174, 1586})) >= 0 &&
        (y = r.seq(200, q, {1451, 800, 330, 1174})) >= 0 && y < b && (f = r.nx(168, b)) >= 0 &&
        in(f - b, 4096, 8192) && r.report(21088, 27))
        return r.status;
    // 173.
    if (in(L, 1048576, 3145728) && in(r.c(1174), 1, 2) &&
        (a = r.seq(150, 0, {1174, 1382, 136, 955, 586, 1618})) >= 0 &&
        in(k = r.c(468), 200, 300) && in(r.H['('], k - 100, k + 50) && in(r.c(860), 10, 30) &&
        (p = r.nx(468)) >= 0 && p > a && r.topbyte() == ',' && in(r.H[','], L / 5, L / 3) &&
        rule_173_walk(r, p) && r.report(21091, 27))
        return r.status;
    // 174 and 175. The encoded payload in the raw text from a: 2 gives 21096, 1 gives 21097.
    if (in(L, 32768, 131072) && F15013 > 90 && r.H[0x20] < 100 && r.c(761) == 2 &&
        (a = r.seq(100, 0, {761, 307, 916, 1586, 298, 741})) >= 0 && a < 100 &&
        pre2(sub(r.W, 0, 16), 30) && lacks(r.W, 1024, 2048, ' ') && len(r.R) > 16384 &&
        len(r.R) >= L) {
        const i32 v = rules_script_payload_test(r.R.data + a, len(r.R) - a,
                                                const_cast<WordMatcher*>(r.matcher), r.services);
        if (r.report(v == 2 ? Outcome{21096, 27} : v == 1 ? Outcome{21097, 2} : kNoOutcome))
            return r.status;
    }
    // 176.
    if (in(L, 200, 1000) && pre1(sub(r.W, 0, 16), 1495) &&
        in(n = r.c(605), L / 150, L / 100) && in(r.H[';'], 4 * n, 5 * n) &&
        in(r.c(884), n, n + 2) && in(r.H[0x0A], n, n + 5) && rule_176_walk(r) == n &&
        r.report(21098, 27))
        return r.status;
    // 177. The word x is 1288 when it occurs three times, else 605.
    if (in(L, 200, 5000)) {
        x = -1;
        n = r.c(1288);
        if (n >= 3) x = 1288;
        else if ((n = r.c(605)) >= 3) x = 605;
        i32 d;
        if (x >= 0 && in(r.H[0x0A], n - 1, n + 5) && (r.c(444) >= n / 2 || r.c(488) >= n / 2) &&
            r.c(1144) >= n && in(r.H[';'], 2 * n, 8 * n) && (a = r.nx(x)) >= 0 &&
            (b = r.nx(x, a + 1)) >= 0 && in(d = b - a, 50, 250) && n > (L / d) / 3 &&
            rule_177_walk(r, x, min_of(n, 5)) && r.report(21125, 27))
            return r.status;
    }
    // 178.
    if (in(L, 500, 5000) && (n = r.c(605)) >= 2 && in(r.H[0x0A], n, n + 5) &&
        r.c(884) >= n / 2 && !r.has(1144) && in(r.H['.'], 3 * n, 8 * n) &&
        (a = r.nx(605)) >= 0 && (b = r.nx(605, a + 1)) >= 0 && in(b - a, 100, 300) &&
        rule_178_walk(r, min_of(n, 5)) && r.report(21126, 27))
        return r.status;
    // 179.
    if (in(L, 500, 10240) && pre1(sub(r.W, 0, 4), 1244) && in(n = r.c(532), 5, 20) &&
        in(r.c(1244), n / 3, 4 * n) && (e = r.last(1244, L)) >= 0 && (f = r.last(532, L)) >= 0 &&
        in(r.c(532, e, f), n - 1, n) && (z = r.c(1244)) > 3 && n > 3 && r.H['.'] < 8 * n &&
        in(r.H['>'] / 2, n - 2, n + 2) && in(r.H['='], z, z + 1) &&
        in(r.H[0x20], z + 3 * n, z + 4 * n) && r.H['%'] > 3 * (z + n) && r.report(21129, 27))
        return r.status;
    // 180.
    if (in(L, 1024, 10240) && pre1(sub(r.W, 0, 4), 1244) && in(n = r.c(532), 5, 20) &&
        r.c(1244) >= 2 * n && (a = r.nx(532)) >= 0 && (b = r.nx(532, a + 1)) >= 0 &&
        in(r.c(1244, a, b), 3, 15) && b > a) {
        const i32 ratio = L / (b - a);
        z = r.c(1244);
        if (in(n, ratio - 1, ratio + 1) && r.H['.'] < 8 * n && in(r.H['>'] / 2, n - 2, n + 2) &&
            in(r.H['='], z, z + 1) && in(r.H[0x20], z + 3 * n, z + 6 * n) &&
            r.H['%'] > 3 * (z + n) && r.report(21130, 27))
            return r.status;
    }
    // 181.
    if (in(L, 1024, 8192) && r.H[0x22] > L / 3 && r.c(532) == 1 && (a = r.nx(532)) >= 0 &&
        (b = r.nx(761)) >= 0 && b > a && b - a > L / 4 && (e = r.nx(370, b)) >= 0 &&
        L - e < 50 && pct(e - a, L) > 90 && b + 500 < e && lacks(r.W, b, b + 500, ' ')) {
        const bool hold = rule_181_copy(r, a, b, &ran);
        if (!ran) return STATUS_NO_MEMORY;
        if (hold && r.report(21131, 46)) return r.status;
    }
    // 182. Presence on stream 0, word 784 on the function's stream.
    if (in(L, 8192, 24576) && pct(F15012, L) >= 10 &&
        pct(r.H[0x27] + r.H[0x22], F15012) >= 40 && pct(r.H['+'], F15012) >= 8 &&
        has0(r, 184) && has0(r, 121) && (a = r.nx(784)) >= 0 && L - a < 32) {
        i32 present = 0;
        for (const i32 w : {829, 980, 1347, 547, 852, 1646, 1174}) present += has0(r, w);
        if (present >= 6 && r.report(60290, 31)) return r.status;
    }
    // 183.
    if (in(L, 8192, 2097152) && (r.H[':'] > L / 4 || r.H[':'] > 8192) && (a = r.nx(356)) >= 0 &&
        a > 2048 && (b = r.seq(30, a, {1376, 1592})) >= 0 && b > L / 2 &&
        pct(a, r.H[':']) > 40 &&
        ((in(r.c(1174), 1, 5) && in(n = r.c(860), 1, 4) && in(r.c(1272), n, n + 2)) ||
         r.H[':'] > L / 2) &&
        byte_count(sub(r.W, 0, 1000), ':') > 900 && r.report(21133, 27))
        return r.status;
    // 184.
    if (in(L, 500, 262144) && in(r.c(855), 1, 2) && (a = r.nx(855)) >= 0 &&
        r.has(1168, 0, a) && F15038 > 30000) {
        k = r.c(75) + r.c(540);
        if (((k > 40 && in(r.H[0x0A], k, 2 * k)) ||
             (in(r.c(534), 1, 2) && (q = r.seq(50, 0, {534, 1464, 540})) >= 0 && q > 100 &&
              r.has(1168, q - 100, q))) &&
            in(y = line_len(sub_from(r.W, a)), 30, 40) && r.d2in(395, sub(r.W, a + 8, a + y)) &&
            rule_184_walk(r, a + y) && r.report(21135, 27))
            return r.status;
    }
    // 185.
    if (in(L, 1024, 8192) && pre1(sub(r.W, 0, 16), 595) && in(n = r.c(605), 10, 30) &&
        in(r.c(1144), 2 * n, 2 * n + 5) && in(r.c(488), n - 1, n + 1) &&
        in(r.c(444), n - 1, n + 1) && rule_185_walk(r, n / 2) == n / 2 &&
        r.d2in(125, sub(r.W, L - 20, L)) && r.report(21149, 27))
        return r.status;
    // 186.
    if (in(L, 150, 1024) && in(r.c(1592), 1, 2) && (a = r.nx(1592)) >= 0 &&
        (b = r.nx(1374, a)) >= 0 && in(b - a, 30, 100) && (e = r.nx(1327, b)) >= 0 && e > 120 &&
        in(e - b, 70, 100) && (a <= 10 || r.has(540, 0, a)) &&
        r.hash(sub(r.W, b, e)) == 0x4f595f51u && (y = line_len(sub_from(r.W, b))) > 20 &&
        r.d2in(103, sub(r.W, b + y - 10, b + y)) && r.report(21153, 27))
        return r.status;
    // 187.
    if (in(L, 1000, 2048) && in(r.c(1184), 2, 5) && in(n = r.c(167), 2, 3) && r.c(444) == n &&
        r.c(540) == 1 && pre1(sub(r.W, 0, 16), 1495) && (a = r.seq(30, 0, {444, 167})) >= 0 &&
        a < L / 4 && (b = r.seq(30, a, {444, 167})) >= 0 && in(b - a, 80, 150) &&
        (e = r.nx(540, a)) >= 0 && L - e < 200 && r.hash(sub(r.W, a, b)) == 0xac59dda6u &&
        r.report(21165, 48))
        return r.status;
    // 188.
    if (in(L, 1024, 4096) && r.c(307) == 1 && in(k = r.c(761), 1, 2) &&
        in(r.c(532), k, k + 1) && (a = r.seq(30, 10, {307, 21, 532})) >= 0 && a < 50 &&
        (b = r.nx(761, a)) >= 0 && (L - b < 50 || in(b - a, 1024, 2048)) && len(r.R) > 1024 &&
        rule_188_walk(r, a) && r.report(21172, 27))
        return r.status;
    // 189.
    if (in(L, 2000, 10240) && in(r.c(761), 2, 4) && in(r.c(1602), 5, 12) &&
        in(r.c(444), 5, 10) && in(r.c(301), 6, 20) && in(r.c(605), 1, 4) && in(r.c(307), 1, 2) &&
        (a = r.seq(50, 0, {307, 1573})) >= 0 && a > 1024 && (b = r.nx(116, a)) >= 0 &&
        r.hash(sub(r.W, a, b)) == 0x1517138eu && r.report(21173, 27))
        return r.status;
    // 190.
    if (in(L, 1024, 4096) && in(r.c(786), 1, 2) && in(r.c(1561), 1, 2) && in(r.c(432), 2, 3) &&
        in(r.c(21), 4, 8) && in(r.c(1382), 1, 3) && in(r.c(1212), 3, 4) &&
        (a = r.seq(50, 50, {786, 432})) >= 0 && a > L / 2 &&
        (q = r.seq(200, 0, {116, 1382, 21, 222})) >= 0 && q < a &&
        pre2(sub(r.W, a - 8, a + 24), 345) && r.report(21174, 27))
        return r.status;
    // 191.
    if (in(L, 1024, 4096) && in(r.c(307), 1, 3) && r.count_from(307, L / 4) == 1 &&
        (in(r.c(444), 1, 2) || in(r.c(488), 1, 2)) && (e = r.last(307, L)) >= 0 &&
        pre2(sub(r.W, e + 5, e + 21), 166) && in(y = line_len(sub_from(r.W, e)), 40, 400) &&
        rule_191_tail(r, e, y) && r.report(21175, 27))
        return r.status;

    return r.status;
}
