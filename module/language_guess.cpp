/*
 * Picks a language code by running rules from cheap to costly, where the first rule that matches
 * returns, so their order is part of the result. classify_script_language first tries fixed
 * prefixes on the raw bytes, then scans the text into the caller's word index and asks that index
 * for positions and counts. The earliest plausible script start is then compared with the
 * positions of markup words: markup ahead of it wins. What is still open goes either to a list of
 * weaker hints or to a plain count of words for each language. The script-start and vote helpers
 * read the index without filling it, so the scan must come before them.
 */
#include "module/language_guess.h"

#include "module/classify_text.h"

using namespace cls;

namespace {

const i32 kMarkupListA[] = {1190, 694, 1196, 152, 573, 1225, 907, 1042, 1655, 993, 824};
const i32 kCommonWords[] = {1447, 1073, 199, 933, 603, 74, 362, 227, 1538, 263, 1364};
const i32 kMarkupListB[] = {694, 824, 907, 1196, 152, 573, 1655, 1225, 1130, 993};
const i32 kJsVoteWords[] = {236, 1139, 512, 1501, 1387, 134, 78, 1276, 1702, 233};
const i32 kVbVoteWords[] = {1168, 1391, 523, 1272, 1429, 1618, 924, 356, 1696, 1167, 58, 184, 1499};

// The values are bits: BOTH is LEFT | RIGHT, so one entry can ask for a check on either side of
// the word.
enum Boundary : u8 { LEFT = 1, RIGHT = 2, BOTH = 3 };
struct ScriptStart {
    i32 word;
    u8 rule;
};
const ScriptStart kScriptStarts[] = {
    {184, LEFT},  {1501, LEFT}, {1219, LEFT}, {1561, BOTH}, {448, RIGHT}, {1376, RIGHT},
    {1625, RIGHT}, {233, RIGHT}, {189, BOTH},  {853, BOTH},  {1391, BOTH}, {168, BOTH},
    {909, BOTH},  {134, BOTH},  {860, BOTH},  {1645, BOTH}, {1387, BOTH}, {512, BOTH},
    {356, BOTH},  {1696, BOTH}, {58, BOTH},   {1499, BOTH},
};

// The first five lines of t (within limit bytes) all begin with c.
bool five_lines_begin_with(const u8* t, u32 len, u32 limit, u8 c) {
    u32 end = len < limit ? len : limit;
    u32 pos = 0;
    for (int k = 0; k < 5; ++k) {
        if (pos >= end || t[pos] != c) return false;
        // Leaves before looking for a sixth line, so the fifth needs no line break after it.
        if (k == 4) break;
        pos += next_line_offset(t + pos, end - pos);
    }
    return true;
}

}  // namespace

// Returns -1 when no prefix decides, which differs from LANG_UNDECIDED (0): -1 tells the caller to
// go on to the index. The 16-byte minimum also keeps the blank-skipping loop within the text.
i32 classify_early_language(const ByteSpan* text) {
    if (!text || !text->data || text->length < 16) return -1;
    const u8* t = text->data;
    const u32 L = text->length;
    if (t[0] == 's' && t[1] == '0' && has_prefix(t + 4, L - 4, "0000")) return LANG_NOT_SCRIPT;
    u32 skip = 0;
    while (skip < 16 && is_blank(t[skip])) ++skip;
    // With 16 leading blanks the tests run from the first byte again instead of from the middle of
    // the blanks.
    if (skip == 16) skip = 0;
    const u8* P = t + skip;
    const u32 n = L - skip;  // bytes from P on (at least 1)

    // The length test covers the direct reads of P[1] and P[2] below; shorter remainders go to the
    // tests after this block.
    if (n > 64) {
        if (P[0] == P[1] && (starts2(P, n, 0, 563) || starts2(P, n, 3, 149) || starts2(P, n, 4, 149)))
            return LANG_JAVASCRIPT;
        if (P[0] == '(') {
            // P[0] is the parenthesis, so this tries the first letter at offset 1 or 2 and gives
            // up if the word does not start there.
            for (u32 i = 0; i < 3; ++i) {
                if (is_letter(P[i])) {
                    if (starts2(P, n, i, 226)) return LANG_JAVASCRIPT;
                    break;
                }
            }
        }
        if (P[0] == '/' && P[1] == '*') {
            // The word is compared at i + 1: offset 3 when '<' directly follows the comment
            // opener, otherwise offset 4, which allows one byte between.
            u32 i = P[2] == '<' ? 2 : 3;
            if (i + 21 < n && starts2(P, n, i + 1, 149)) return LANG_JAVASCRIPT;
        }
        // After an opening function keyword a brace at offsets 8 to 399 means JavaScript, and none
        // there means VBScript. Both outcomes return, so the later tests never see such a text.
        if (starts1(P, n, 0, 168)) {
            u32 end = n < 400 ? n : 400;
            for (u32 i = 8; i < end; ++i)
                if (P[i] == '{') return LANG_JAVASCRIPT;
            return LANG_VBSCRIPT;
        }
        if (starts1(P, n, 0, 356)) return LANG_VBSCRIPT;
    }

    if (P[0] == '<') {
        for (i32 w : kMarkupListA)
            if (starts1(P, n, 0, w)) return LANG_MARKUP;
        if (starts1(P, n, 0, 202)) {
            if (L < 10241 || L > 16383) return LANG_MARKUP;
            // In the middle band only a script element decides; otherwise the tests go on.
            u32 end = n < 300 ? n : 300;
            for (u32 i = 100; i < end && i + 1 < n; ++i) {
                if (P[i] != ':' || P[i + 1] != 's' || !starts2(P, n, i + 1, 97)) continue;
                // The first '!' after the match decides alone. With the match at 150 and '!' at
                // 160, word 149 must begin at 161 for JavaScript; otherwise, or with no '!' at
                // all, the answer is markup.
                for (u32 j = i + 1; j < n; ++j)
                    if (P[j] == '!') return starts2(P, n, j + 1, 149) ? LANG_JAVASCRIPT : LANG_MARKUP;
                return LANG_MARKUP;
            }
        }
        if (starts2(P, n, 0, 249) || starts2(P, n, 0, 330)) return LANG_VBSCRIPT;
        if (starts2(P, n, 1, 149)) return LANG_JAVASCRIPT;
    }
    if (P[0] == '#') {
        if (starts2(P, n, 0, 382)) return LANG_JAVASCRIPT;
        if (starts2(P, n, 0, 444)) return LANG_VBSCRIPT;
    }
    if (P[0] == 'e' && starts2(P, n, 0, 264)) return LANG_VBSCRIPT;
    if (has_prefix(P, n, "'''")) return LANG_VBSCRIPT;
    if (P[0] == 'd' && starts2(P, n, 0, 483)) return LANG_JAVASCRIPT;
    if (L > 8192 && has_prefix(P, n, "::")) {
        u32 line = next_line_offset(P, n < 100 ? n : 100);
        u32 colons = 0;
        while (colons < n && P[colons] == ':') ++colons;
        // Accepts a first line that is colons but for at most three bytes, its line break
        // included: 40 colons and a line feed give line = 41, and 40 >= 38. Testing line > 10
        // first keeps the unsigned subtraction from wrapping.
        if (line > 10 && colons >= line - 3) return LANG_VBSCRIPT;
    }
    return -1;
}

// Returns the offset of the earliest word in kScriptStarts that passes its boundary rule. -1 means
// either that there is none or that an opening of markup or server code stands before it.
i32 classify_first_script_start(const ByteSpan* text, WordIndex* ix) {
    if (!text || !text->data || !ix) return -1;
    const u8* t = text->data;
    const u32 L = text->length;
    i32 best = -1;
    for (const ScriptStart& s : kScriptStarts) {
        i32 p = first(ix, s.word);
        // One hit per word is tried, its first; a word that starts no earlier than the best so far
        // cannot improve the result.
        if (p < 0 || static_cast<u32>(p) >= L || (best >= 0 && p >= best)) continue;
        u32 up = static_cast<u32>(p);
        u32 len = static_cast<u32>(dict1_word_length(s.word));
        // Just lower-case letters break a boundary. A word at 20 with 'x' at 19 is refused under
        // LEFT, while a digit, a quote or an underscore there lets it pass.
        if ((s.rule & LEFT) && up > 0 && is_lower(t[up - 1])) continue;
        if ((s.rule & RIGHT) && up + len < L && is_lower(t[up + len])) continue;
        if (s.word == 168) {
            // A function keyword closing an HTML comment does not start a script.
            u32 q = up + len;
            // Skips at most ten blanks between the keyword and the end of the comment.
            u32 end = q + 10 < L ? q + 10 : L;
            while (q < end && q + 3 <= L && is_blank(t[q])) ++q;
            if (q + 3 <= L && t[q] == '-' && t[q + 1] == '-' && t[q + 2] == '>') continue;
        }
        best = p;
    }
    if (best < 0) return -1;
    // Walks back from the start down to offset 1. Closing tags are not considered, so one matching
    // opening in that stretch is enough to refuse the start, however far back it is.
    for (u32 i = static_cast<u32>(best); i >= 1; --i) {
        if (t[i] != '<' || i + 1 >= L) continue;
        u8 c = t[i + 1];
        if (c == '!' && starts2(t, L, i + 2, 149)) return -1;
        if (is_lower(c) && (starts2(t, L, i, 471) || starts2(t, L, i, 573) || starts2(t, L, i, 7) ||
                            starts2(t, L, i, 212)))
            return -1;
        if (c == '%' && i + 2 < L && is_lower(t[i + 2])) return -1;
        if (c == '?' && starts2(t, L, i + 2, 508)) return -1;
    }
    return best;
}

// Last resort for texts without a script start; 0 means that no hint matched. The length limits
// belong to the rules, since the same word counts as evidence in texts of one size and not of
// another.
i32 classify_language_vote(const ByteSpan* text, WordIndex* ix) {
    if (!text || !text->data || !ix) return 0;
    const u8* t = text->data;
    const u32 L = text->length;
    // 1 to 3.
    if (count_all(ix, 993) > 100 || starts2(t, L, 0, 517)) return LANG_MARKUP;
    if (present(ix, 1288) && present(ix, 301) && count_all(ix, 1288) == count_all(ix, 301))
        return LANG_VBSCRIPT;
    if (present(ix, 1218)) return LANG_JAVASCRIPT;
    // 4.
    if (L >= 101 && L <= 511) {
        i32 i = first(ix, 1587);
        if (i > 1 && t[i - 1] == '[') return LANG_VBSCRIPT;
        i32 a = first(ix, 1392);
        if (a >= 0 && a < 30 && has(ix, 532, a, 40)) return LANG_VBSCRIPT;
    }
    // 5 and 6.
    if (L < 1024 && present(ix, 198) && present(ix, 17)) return LANG_VBSCRIPT;
    if (L > 500 && present(ix, 1181)) return LANG_JAVASCRIPT;
    if ((L > 4096 && has(ix, 534, 0, 1024) && has(ix, 1544, 0, 1024) && has(ix, 589, 0, 1024) &&
         present(ix, 532)) ||
        (L > 0x4000 && has(ix, 86, 0, 100)))
        return LANG_VBSCRIPT;
    // 7.
    if (L > 32) {
        if (t[0] == '#' && (starts2(t, L, 0, 118) || starts2(t, L, 0, 364))) return LANG_VBSCRIPT;
        i32 a = first(ix, 307);
        if (a >= 0) {
            // Word 307 needs support: with word 761 close behind it, or fewer than 50 bytes left,
            // one of the listed openings must match too. Without either it counts just within the
            // first four bytes.
            if (has(ix, 761, a, a + 12) || L - static_cast<u32>(a) < 50) {
                if (starts1(t, L, 0, 532) || starts2(t, L, 0, 30) || starts2(t, L, 0, 364) ||
                    (static_cast<u64>(a) + 64 < L && starts2(t, L, static_cast<u32>(a), 134)))
                    return LANG_VBSCRIPT;
            } else if (a < 4) {
                return LANG_VBSCRIPT;
            }
        }
    }
    // 8 and 9.
    if (L > 0x4000 && has(ix, 1155, 0, 1024) && has(ix, 1374, 0, 1024)) return LANG_VBSCRIPT;
    if (L > 1024) {
        if (has(ix, 1592, 0, 1024)) return LANG_VBSCRIPT;
        i32 c = first(ix, 761);
        if (c >= 0 && has(ix, 370, c, 0)) return LANG_VBSCRIPT;
    }
    // 10.
    if (L < 1024) {
        i32 b = first(ix, 1232);
        // The word must sit near the start with plenty of text behind it: for b = 20 the length
        // has to be at least 142, as 70 < L / 2.
        if (b >= 0 && b < 50 && static_cast<u32>(b) + 50 < L / 2 &&
            starts1(t, L, static_cast<u32>(b), 1216))
            return LANG_JAVASCRIPT;
    }
    // 11.
    if (L > 0x4000) {
        i32 p = first(ix, 468);
        if (p >= 0 && p < 500) {
            u32 end = static_cast<u32>(p) + 100 < L ? static_cast<u32>(p) + 100 : L;
            u32 commas = 0;
            for (u32 i = static_cast<u32>(p); i < end;) {
                // A run of commas counts once, at its last comma, so "a,,b" adds one. The step of
                // 2 then passes the byte after it, known not to be a comma.
                if (t[i] == ',' && !(i + 1 < L && t[i + 1] == ',')) {
                    ++commas;
                    i += 2;
                } else {
                    ++i;
                }
            }
            if (commas > 20) return LANG_VBSCRIPT;
        }
        if (t[0] == '#' && five_lines_begin_with(t, L, 4096, '#')) return LANG_VBSCRIPT;
    }
    // 12.
    if (L > 4096 && starts2(t, L, 0, 30)) {
        if (has(ix, 761, 0, 30)) return LANG_VBSCRIPT;
        u32 pos = 0;
        bool previous_long = false;
        int hits = 0;
        for (int k = 0; k < 5 && pos < L; ++k) {
            // Lines after the first must start within the first 256 bytes. Leaving the loop here
            // or at an overlong line keeps the hits already counted.
            if (k > 0 && pos > 255) break;
            u32 j = pos;
            while (j < L && t[j] != '\n') ++j;
            u32 line = (j < L ? j + 1 : j) - pos;  // with its line break
            if (line < 1 || line > 79) break;
            // A hit is a line that opens with word 30 right after a line of more than six bytes,
            // line break included, so short or empty lines ahead of it do not count.
            if (k > 0 && previous_long && starts2(t, L, pos, 30)) ++hits;
            previous_long = line > 6;
            pos += line;
        }
        if (hits >= 2) return LANG_VBSCRIPT;
    }
    // 13 and 14.
    if (L > 20380 && starts1(t, L, 1, 799)) {
        bool space = false;
        for (u32 i = L - 99; i < L && !space; ++i) space = t[i] == ' ';
        if (!space) return LANG_VBSCRIPT;
    }
    if ((L == 20480 && t[0] == '$') || (L == 10240 && t[1] == '$')) {
        if (first(ix, 761) < 100) return LANG_VBSCRIPT;
    }
    // 15 to 18.
    if (L <= 4095 && (has(ix, 1288, 0, 100) || has(ix, 301, 0, 50))) return LANG_VBSCRIPT;
    if (L >= 8192) return 0;
    if (starts1(t, L, 0, 1244) && count_all(ix, 532) > 5) return LANG_VBSCRIPT;
    if (t[0] == '-' && (starts1(t, L, 3, 1495) || starts2(t, L, 3, 63))) return LANG_VBSCRIPT;
    return 0;
}

// Returns 0 for unusable or undecided text. Texts of 13 to 15 bytes are too short for the prefix
// stage and are judged from the index alone.
i32 classify_script_language(const ByteSpan* text, WordIndex* ix, const HostServices* services) {
    if (!text || !text->data || !ix || !services || text->length <= 12) return 0;
    i32 early = classify_early_language(text);
    if (early != -1) return early;
    Status indexed = wordidx_scan_text(ix, kStream, text, services);
    // Kept apart from other scan failures so that the caller can tell a lack of memory from an
    // undecided text.
    if (indexed == STATUS_NO_MEMORY) return LANG_NO_MEMORY;
    if (status_failed(indexed)) return 0;
    const u8* t = text->data;
    const u32 L = text->length;
    WordMatcher* matcher = wordidx_matcher(ix);

    // 3 and 4: too few common words, or words that mark other content.
    int common = 0;
    // Each word adds one at most, however often it occurs, so common is a number of different
    // words.
    for (i32 w : kCommonWords) common += present(ix, w) ? 1 : 0;
    if (common < 3) {
        // Comparing with 0 asks whether the word opens the text; a missing word has a negative
        // position and so counts as not opening it.
        if (first(ix, 1251) != 0 && first(ix, 290) != 0 && first(ix, 494) == 0 &&
            first(ix, 946) == 0)
            return LANG_NOT_SCRIPT;
        if (has(ix, 906, 0, 512)) return LANG_NOT_SCRIPT;
    }
    if ((first(ix, 1251) == 0 && !present(ix, 189)) || first(ix, 290) == 0 || present(ix, 494) ||
        present(ix, 946))
        return 0;

    // 5.
    if (has(ix, 1592, 0, 15)) return LANG_VBSCRIPT;
    i32 c = first(ix, 1592);
    // Looks at the ten bytes before the word: c = 11 searches from 1. Positions near the very
    // start were settled by the line above.
    if (c >= 11 && c <= 199 && has(ix, 147, c - 10, c)) return LANG_VBSCRIPT;

    // 6.
    {
        const i32 len531 = dict1_word_length(531);
        i32 e = first(ix, 531);
        for (int k = 0; k < 2 && e >= 0; ++k) {
            u32 ue = static_cast<u32>(e);
            // e > 0 protects the read of t[ue - 1]. For e = 10, t[16] must be '.' or '[' and t[9]
            // must not be part of a longer name or path.
            if (e > 0 && static_cast<u64>(ue) + 7 < L && (t[ue + 6] == '.' || t[ue + 6] == '[')) {
                u8 b = t[ue - 1];
                bool word_char = is_letter(b) || is_hex(b) || b == '-' || b == '.' || b == '/' ||
                                 b == '\\';
                if (!word_char && !has(ix, 1544, e, e + 12)) return LANG_OTHER;
            }
            // The fallback step of 1 makes the search move on even if the dictionary gives no
            // length.
            e = next_from(ix, 531, e + (len531 > 0 ? len531 : 1));
        }
    }

    // 7.
    if (!present(ix, 396)) {
        if (t[0] == '\'' && count(ix, 767, 0, 100) > 0) return LANG_VBSCRIPT;
    } else if (count_all(ix, 396) == 1) {
        return LANG_ENCODED;
    }
    const i32 encoded_at = first(ix, 396);

    // 8 and 9: markup before any script start.
    i32 g = classify_first_script_start(text, ix);
    i32 r = first(ix, 152);
    // With r = 40 and g = 120 the markup comes first and wins, unless word 396 appears at or
    // before 40. A word at offset 0 does not satisfy r > 0.
    if (r > 0 && (g == -1 || r < g))
        return (encoded_at >= 0 && encoded_at <= r) ? LANG_ENCODED : LANG_MARKUP;
    i32 h = first(ix, 1196);
    if (h > 0 && !(h > 10 && has(ix, 448, h - 10, h)) && (g == -1 || h < g)) {
        if (encoded_at >= 0 && encoded_at <= h) return LANG_ENCODED;
        // h > 32 keeps both look-back windows, of 16 and 32 bytes, inside the text.
        if (L >= 1001 && L <= 2999 && h > 32) {
            ByteSpan before16{const_cast<u8*>(t) + h - 16, 16};
            if (matcher_find_word(matcher, &before16, 1327) &&
                found_any(2, 6, t + h - 32, 32, services))
                return LANG_VBSCRIPT;
        }
        return LANG_MARKUP;
    }

    // 10.
    if (has(ix, 1117, 0, 4096)) return LANG_JAVASCRIPT;
    int k = 0;
    for (i32 w : kMarkupListB) {
        if (k >= 2) break;
        i32 p = first(ix, w);
        // A quote or slash just before the word suggests a string or a closing tag, so it is not
        // counted; p > 0 makes that look-back possible.
        if (p > 0 && t[p - 1] != '\'' && t[p - 1] != '"' && t[p - 1] != '/' && (g == -1 || p < g)) ++k;
    }
    if (k >= 2 && !starts2(t, L, 0, 30)) return LANG_MARKUP;
    if (g == -1 && k == 1 && !has(ix, 168, 0, 100))
        return (t[0] == 'p' && starts2(t, L, 0, 8)) ? LANG_JAVASCRIPT : LANG_MARKUP;
    if (present(ix, 396)) return LANG_ENCODED;
    if (present(ix, 1139) || present(ix, 236) || present(ix, 851)) return LANG_JAVASCRIPT;
    if (g == -1 && !present(ix, 853)) {
        if (L > 100 && present(ix, 737)) return LANG_VBSCRIPT;
        // A long text with almost no indexed words can still be VBScript that is mostly comments:
        // two successive non-empty lines must begin with an apostrophe, the second within 10240
        // bytes.
        if (L > 1024 && wordidx_distinct(ix, kStream) < 2) {
            u32 i = 0;
            while (i < 3 && i < L && t[i] == '\n') ++i;
            if (i < L && t[i] == '\'') {
                u32 end = i + 10240 < L ? i + 10240 : L;
                u32 j = i;
                while (j < end && t[j] != '\n') ++j;
                while (j < end && t[j] == '\n') ++j;
                if (j < end && t[j] == '\'') return LANG_VBSCRIPT;
            }
        }
        i32 i = first(ix, 1142);
        if (i == 0 || (i > 1 && !is_letter(t[i - 1]))) return LANG_VBSCRIPT;
        if (present(ix, 1168) || (L < 1024 && present(ix, 540))) return LANG_VBSCRIPT;
        i32 f = first(ix, 1501);
        if (L < 0x4000 && present(ix, 1232) && present(ix, 168) && f >= 0 && f < 30)
            return LANG_JAVASCRIPT;
        return classify_language_vote(text, ix);
    }
    i32 vb = 0, js = 0;
    for (i32 w : kVbVoteWords) vb += count_all(ix, w);
    for (i32 w : kJsVoteWords) js += count_all(ix, w);
    // A tie, 0 to 0 included, goes to JavaScript. Words 236 and 1139 add nothing to js here,
    // because their presence has already returned above.
    return vb > js ? LANG_VBSCRIPT : LANG_JAVASCRIPT;
}
