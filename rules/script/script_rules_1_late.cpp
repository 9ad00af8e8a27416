// Script rule function 1 (rules_script_set1), rules 76-130: call arguments with the quote tallies
// of the text's head, blocks between words walked with capped passes, quoted strings, histogram
// shapes, runs of hex digits and the raw text's quotes. Runs after rules 1-75 with their context.
#include "rules/script/script_rules.h"
#include "rules/script/script_rules_1.h"
#include "text/dictionaries.h"
#include "text/statistics.h"

using namespace script1;

namespace {

// The four byte tests here are handed by name to first_byte, directly or through
// quote_without_spaces, so they keep the one-byte-in, bool-out form it calls. The quote tests
// differ on purpose in scope: rule 120 accepts only 0x27, while rule 121 accepts 0x22 as well.
bool is_close_paren(u8 b) { return b == ')'; }
bool is_equals(u8 b) { return b == '='; }
bool is_single_quote(u8 b) { return b == 0x27; }
bool is_any_quote(u8 b) { return b == 0x22 || b == 0x27; }

// 77. A block of word 1031 up to a 1272, then a stretch of word 1712 up to a 159.
bool rule_77(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 k = 0, j = 0;
    // k and j are assigned inside the && chain, so they hold real counts only once this gate is
    // passed. The words 1031 and 1272 must be equally frequent, which puts j in 2..7 and caps the
    // first walk at seven passes.
    if (!(in(L, 4097, 10239) && in(k = r.c(1031), 2, 7) && (j = r.c(1272)) == k && r.c(136) >= j &&
          r.c(980) > 4 && r.c(1208) == 1 && r.c(1174) < 4 && r.c(507) > 0))
        return false;
    bool qualified = false;
    i32 h = 0;
    // The pass cap is what ends this loop, because a missing end word sends the search back to
    // offset 0, where the same blocks would be found again without limit.
    for (i32 pass = 0; pass < j && !qualified; ++pass) {
        const i32 b = r.nx(1031, h);
        if (b == -1) continue;
        const i32 e = r.nx(1272, b);
        if (e == -1) {
            h = 0;
            continue;
        }
        h = e;
        // The block must exceed an eighth of the text yet stay under 2048 bytes. With L = 8000
        // that is 1001 to 2047 bytes, and even at L = 10239 the lower bound is only 1279, so the
        // range is never empty. Each of the five words must occur exactly once inside.
        qualified = h - b > L / 8 && h - b < 2048 && r.c(980, b, h) == 1 && r.c(1013, b, h) == 1 &&
                    r.c(466, b, h) == 1 && r.c(1208, b, h) == 1 && r.c(448, b, h) == 1;
    }
    if (!qualified) return false;
    const i32 M = r.c(159);
    if (M < 5) return false;
    i32 h2 = 0;
    // M, the count of word 159, caps this walk in the same way as j caps the first one. It starts
    // again from offset 0, so the second stretch may lie before, inside or after the block found
    // above.
    for (i32 pass = 0; pass < M; ++pass) {
        const i32 a = r.nx(1712, h2);
        if (a == -1) continue;
        const i32 e = r.nx(159, a);
        if (e == -1) {
            h2 = 0;
            continue;
        }
        h2 = e;
        i32 x = 0;
        // With L = 8000 the stretch must be 1001 to 2665 bytes long. x is set in the middle of the
        // condition and read at its end: word 507 has to occur exactly as often as word 164,
        // between one and three times.
        if (h2 - a > L / 8 && h2 - a < L / 3 && in(r.c(980, a, h2), 2, 4) &&
            r.c(1174, a, h2) <= 1 && in(x = r.c(164, a, h2), 1, 3) && r.c(507, a, h2) == x)
            return true;
    }
    return false;
}

// 80. Over W[0..512): the last byte equal to b, and the other quotes.
bool rule_80_head(const RuleContext& r, u8 b) {
    const i32 end = min_of(len(r.W), 512);
    i32 t = -1, n = 0;
    for (i32 i = 0; i < end; ++i) {
        const u8 c = r.W.data[i];
        // The test for b comes first, so when b is itself a quote it moves t and is not added to
        // n. n therefore counts only quotes that differ from the separator.
        if (c == b)
            t = i;
        else if (c == 0x22 || c == 0x27)
            ++n;
    }
    // t > 0 refuses both a head without b, where t is still -1, and a head whose only b is the
    // very first byte. Word 528 is then looked for directly after the last separator.
    return n == 1 && t > 0 && r.has(528, t + 1, t + 1);
}

// 83. The name called after the first qualifying block of word 1031, counted after the block:
// the 101st occurrence and every further one report.
bool rule_83_name(const RuleContext& r, i32* from, ByteSpan* V) {
    const i32 L = len(r.W);
    i32 d = r.nx(1031, 13), h = -1;
    bool qualified = false;
    while (d >= 0) {
        h = r.nx(1272, d + 9);
        // A start word with no end word after it ends the whole search, since a later start word
        // could not find an end word either.
        if (h == -1) return false;
        if (r.has(298, d, h) && r.has(460, d, h) && r.has(87, d, h) && r.has(16, d, h) &&
            r.has(1262, d, h)) {
            qualified = true;
            break;
        }
        // The next block is sought past the end of the refused one, so blocks are tried in text
        // order without overlapping and the loop moves forward on every turn.
        d = r.nx(1031, h + 13);
    }
    // More than 100 bytes must follow d. The scans below read r.W.data directly up to d + 99, and
    // this check is what keeps those reads inside the text.
    if (!qualified || !(L - d > 100)) return false;
    const i32 q = first_byte(r.W, d + 9, d + 99, is_name_char);
    if (q < 0) return false;
    i32 e = q;
    while (e < d + 100 && is_name_char(r.W.data[e])) ++e;
    // A name that runs to d + 100 is refused before the byte at e is read. For d = 2000 the name
    // is sought from 2009 on, and its '(' must stand at 2099 or earlier.
    if (e >= d + 100 || r.W.data[e] != '(') return false;
    *V = sub(r.W, q, e);
    *from = h + 1;
    // Names of five bytes or fewer are refused, as they would turn up by chance too often for the
    // caller's count of more than 100 occurrences. Both outputs are already written by then, so
    // the caller may use them only on true.
    return len(*V) > 5;
}

// 85. The first block of word 168 up to a 1272 that holds the four words; the word after it is
// called more than 12 times.
bool rule_85(const RuleContext& r) {
    const i32 L = len(r.W);
    if (!(in(L, 4097, 10239) && r.H[0x22] > 40 && (r.has(1012) || r.has(804)))) return false;
    i32 from = 0, f = -1;
    for (;;) {
        // f keeps the start of the accepted block after the loop. A missing start or end word
        // returns at once, so the code below the loop runs only with a block that passed all four
        // word tests.
        if ((f = r.nx(168, from)) == -1) return false;
        const i32 h = r.nx(1272, f);
        if (h == -1) return false;
        if (r.c(16, f, h) == 2 && r.has(298, f, h) && r.has(409, f, h) && r.has(1518, f, h)) break;
        // The search resumes 13 bytes after the end word, which can lie beyond the text; the next
        // line stops there instead of searching from an offset outside it.
        from = h + 13;
        if (!(from < L)) return false;
    }
    ByteSpan U{nullptr, 0};
    // f + 8 < L is tested before the pointer is formed, and the length passed is the smaller of 50
    // and what remains, so the helper never receives bytes past the text. Words shorter than four
    // bytes are refused because they would match too easily.
    if (!(f + 8 < L && rules_script_first_word_span(r.W.data + f + 8, min_of(L - f - 8, 50), &U) &&
          len(U) >= 4))
        return false;
    i32 k = 0;
    // The whole text is searched from offset 1, not just the part after the block, so calls that
    // stand before the block count too.
    for (i32 at = 1; at < L;) {
        const i32 o = r.find_bytes(sub(r.W, at, L), U.data, len(U));
        if (o < 0) break;
        const i32 p = at + o;
        // k grows only when '(' directly follows the word, because the && skips the increment
        // otherwise. Twelve calls are not enough; the thirteenth returns true. The offset p is
        // absolute, since find_bytes answers relative to the sub-span that begins at `at`.
        if (byte_at(r.W, p + len(U)) == '(' && ++k > 12) return true;
        at = p + 1;
    }
    return false;
}

// 87. A long quoted value assigned after an early word 1501, or a short assignment with an index.
bool rule_87_signs(const RuleContext& r, i32 f) {
    const i32 L = len(r.W);
    // Each word 1501 that starts in the first 1024 bytes is tried, and one value longer than 1024
    // bytes settles the rule. When none qualifies, control falls through to the second sign, which
    // looks only at the bytes after f.
    for (i32 e = r.nx(1501); e >= 0 && e < 1024; e = r.nx(1501, e + 1)) {
        ByteSpan name{nullptr, 0}, value{nullptr, 0};
        if (e + 4 < L &&
            text_parse_name_equals_quoted(r.W.data + e + 4, r.W.data + L, &name, &value) &&
            len(value) > 1024)
            return true;
    }
    // The 30 bytes from f are tallied, or fewer when the text ends sooner. Both kinds of quote go
    // into one counter.
    i32 quotes = 0, equals = 0, brackets = 0;
    for (i32 i = f; i < f + 30 && i < L; ++i) {
        const u8 c = r.W.data[i];
        quotes += c == 0x22 || c == 0x27;
        equals += c == '=';
        brackets += c == '[';
    }
    i32 q = 0;
    // The 30 bytes must hold exactly one '=' and one '[', with at least one quote. Word 1327 is
    // searched for only after that and must start less than 1024 bytes past f.
    return quotes >= 1 && equals == 1 && brackets == 1 && (q = r.nx(1327, f)) >= 0 && q - f < 1024;
}

// 90. Short strings joined by '+' near the head, and many long strings that begin with '0'.
bool rule_90_strings(const RuleContext& r, i32 p) {
    i32 ones = 0, shorts = 0, k = 0;
    // The first walk covers the head from just after p up to offset 1024. A string of length 1
    // raises both ones and shorts, since shorts takes lengths 0 to 3.
    for (QuotedWalk s(r.W, p + 1, 1024); s.next();) {
        ones += s.length == 1;
        shorts += in(s.length, 0, 3);
        // s.offset is the first byte of the content, so offset - 1 is the opening quote and offset
        // - 2 the byte before it. In x='a'+'b' the second string has offset 7 and byte 5 is '+'.
        // With one space after the '+', the sign sits at offset - 3 instead.
        const i32 before = byte_at(r.W, s.offset - 2);
        if (s.offset > 3 && (before == '+' || (before == ' ' && byte_at(r.W, s.offset - 3) == '+')))
            ++k;
    }
    // Three mixes pass: seven one-byte strings alone, four one-byte strings with four joins, or
    // five short strings with two joins.
    if (!(ones > 6 || (ones > 3 && k > 3) || (shorts > 4 && k > 1))) return false;
    i32 z = 0;
    // The second walk covers the whole text. The length test precedes the read of the first
    // content byte, so an empty string is never read, and the seventeenth matching string returns
    // true.
    for (QuotedWalk s(r.W, 1, len(r.W)); s.next();)
        if (s.length > 8 && r.W.data[s.offset] == '0' && ++z > 16) return true;
    return false;
}

// 94. Up to five blocks of word 1031 up to a 1272; the three kinds of block must all be seen
// after the last block with one to three words 1262.
bool rule_94_blocks(const RuleContext& r) {
    u32 flags = 0;
    i32 h = 1;
    for (i32 pass = 0; pass < 5; ++pass) {
        // The search goes on 8 bytes past the previous end word, so blocks are taken in text
        // order. A break, here or below, does not refuse the text by itself: the flags gathered so
        // far are still judged after the loop.
        const i32 g = r.nx(1031, h + 8);
        if (g == -1) break;
        if ((h = r.nx(1272, g + 8)) == -1) break;
        if (h - g <= 300) break;
        // This assigns 1 rather than setting a bit, so kinds seen earlier are forgotten. Kinds 1,
        // 2, 4 in that order give 1, 3, 7 and pass, while 2, 4, 1 ends with 1 and fails.
        if (r.count_in(1262, g, h, 1, 3)) {
            flags = 1;
            continue;
        }
        i32 x1 = 0, x2 = 0, x3 = 0;
        // Each search starts where the previous word was found, and the && chain stops at the
        // first miss, so no search starts from -1. Testing x3 < h is enough to keep the whole
        // chain inside the block.
        if (h - g > 1024 && (x1 = r.nx(980, g)) >= 0 && (x2 = r.nx(322, x1)) >= 0 &&
            (x3 = r.nx(507, x2)) >= 0 && x3 < h) {
            flags |= 2;
            continue;
        }
        // The third kind is a chain of 980, 448 and 1012, with each step skipped once one is
        // missing. A block that is none of the three kinds ends the walk.
        i32 e = r.nx(980, g);
        if (e >= 0) e = r.nx(448, e);
        if (e >= 0) e = r.nx(1012, e);
        if (e < 0 || e >= h) break;
        flags |= 4;
    }
    return flags == 7;
}

// 106 and 107. The chains of the words from e + 1 on: more than two, spread not too thinly.
bool chains_spread(const RuleContext& r, i32 window, WordList words) {
    i32 count = 0, first = -1, last = -1;
    // Starting each search at e + 1 makes the loop move past the match it has just counted; it
    // also means the first search begins at offset 1.
    for (i32 e = 0; (e = r.seq(window, e + 1, words)) >= 0;) {
        if (count == 0) first = e;
        last = e;
        ++count;
    }
    // The allowed spread grows with the number of chains: three must lie within 900 bytes, five
    // within 1500. The factor 300 is the same for both callers, although rule 107 searches with a
    // window of 250.
    return count > 2 && first < last && last - first < 300 * count;
}

// 116. The distance of the first two words 184 fits one of three shapes, and the head holds a few
// quotes or '='.
bool rule_116_tail(const RuleContext& r, i32 u, i32 v) {
    const i32 L = len(r.W);
    // The raw text is checked for being present and non-empty before its first byte is read.
    const bool raw_ff = r.R.data && len(r.R) > 0 && r.R.data[0] == 0xFF;
    // The first shape is a text tiny beside the raw data: with N = 80000, L must be below 1000.
    // The second is a text over a quarter of N whose two words are more than L / 2 apart. The
    // third depends on L and the distance alone and does not need the 0xFF byte.
    const bool shape = (L < r.N / 80 && L < 1024 && raw_ff && v - u < 1024) ||
                       (L > r.N / 4 && raw_ff && v - u > L / 2) ||
                       (in(L, 2049, 65535) && v - u > L / 8);
    if (!(shape && u < 20)) return false;
    i32 n = 0;
    // The direct reads up to offset 19 rely on the caller, which admits only texts longer than 200
    // bytes. Only 0x22 and '=' are counted here; 0x27 is not.
    for (i32 i = u; i < 20; ++i) n += r.W.data[i] == 0x22 || r.W.data[i] == '=';
    return in(n, 2, 4);
}

// 119. The four signs, tried in order.
bool rule_119_signs(const RuleContext& r, i32 f, i32 d) {
    const i32 L = len(r.W);
    i32 s = 0, q = 0, t = 0, u = 0, v = 0, x = 0, y = 0, k = 0, z = 0;
    // The bound d >= 11 comes first so that both d - 4 and d - 10 are valid offsets.
    if (d >= 11 && r.W.data[d - 4] == '.' && r.has(66, d - 10, d - 4)) return true;
    // The chain must end up less than 50 bytes before d, and word 1391 must be absent for more
    // than half the text's length after f. s and q are read only after their own searches
    // succeeded.
    if ((s = r.seq(200, 0, {1174, 980, 1391, 1534})) >= 0 && s < d && d - s < 50 &&
        (q = r.nx(1391, f)) >= 0 && q - f > L / 2)
        return true;
    // This sign does not use f or d. With L = 10000 the chain must be found past 9000, and the
    // first 1391 must be followed by more than 5000 bytes before the next 1659.
    if ((t = r.seq(100, 0, {65, 1534, 66})) >= 0 && t > L - L / 10 && (u = r.nx(1391)) >= 0 &&
        (v = r.nx(1659, u)) >= 0 && v - u > L / 2)
        return true;
    // d > 1024 is needed for the window as well as for the rule: it keeps d - 500 a positive
    // offset. All three searches then look at the 500 bytes on either side of d, apart from the
    // chain's upper bound, which is tested separately.
    if (f < d && d - f > L / 2 && d > 1024 && (x = r.seq(50, d - 500, {980, 800})) >= 0 &&
        x < d + 500 && r.has(58, d - 500, d + 500) && r.has(1391, d - 500, d + 500))
        return true;
    // k must lie in the second half, and z is searched from k on, so the final count runs over an
    // ordered range from k to z.
    return d > L / 2 && r.c(86) >= 2 && (y = r.seq(50, 0, {980, 1174, 116})) >= 0 && y < 1024 &&
           (k = r.nx(1345)) >= 0 && k > L / 2 &&
           r.seq(200, k, {322, 322, 448, 448, 1012, 1012}) >= 0 &&
           (z = r.seq(20, k, {1174, 1382})) >= 0 && r.c(1544, k, z) >= 2;
}

// 120 and 121. In X: the first quote at offset 1..30 of the first 1024 bytes, no space after it
// there, the word's copied prefix absent from the first tenth, and no quote or space in the
// first tenth from the quote on.
bool quote_without_spaces(const RuleContext& r, const ByteSpan& X, ByteTest quote, i32 w) {
    if (!X.data) return false;
    // The scan starts at offset 1, so a quote as the very first byte is passed over. If the first
    // quote found lies beyond offset 30 the text is refused, with no later one tried.
    const i32 q = first_byte(X, 1, 1023, quote);
    if (q < 0 || q > 30) return false;
    const i32 head = min_of(len(X), 1024);
    if (!lacks(X, q + 1, head, ' ')) return false;
    const i32 tenth = len(X) / 10;
    u8 word[32] = {};
    if (dict_copy_word(DICT_1, w, word, 32) <= 0) return false;
    // The first tenth is checked for 0x27 whichever quote test the caller passed. In rule 121 the
    // text is longer than 65536 bytes, so the tenth is at least 6553 bytes and reaches well past
    // q.
    return r.d1find(w, 31, sub(X, 0, tenth)) < 0 && lacks(X, q + 1, tenth, 0x27) &&
           lacks(X, q, tenth, ' ');
}

// 126. From p + 1 to the first double quote: after the first '%', backslashes or dots and hex
// digits.
bool rule_126_walk(const RuleContext& r, i32 p) {
    const i32 L = len(r.W);
    bool after_percent = false;
    i32 x = 0, y = 0;
    for (i32 i = p + 1; i < L; ++i) {
        const u8 c = r.W.data[i];
        // The first double quote decides the result, even when no '%' came before it; both
        // counters are then 0 and the answer is false. After the '%', the run \0a1b.2c3d4e" gives
        // x = 2 and y = 10, which passes.
        if (c == 0x22) return in(x, 1, 5) && in(y, 10, 30);
        if (!after_percent) {
            after_percent = c == '%';
            continue;
        }
        x += c == 0x5C || c == '.';
        y += is_hex_byte(c);
    }
    return false;
}

// 129. Chains of words 1138 and 984 984 1288 301, a steps each 50..100 bytes after the last.
bool rule_129_walk(const RuleContext& r, i32 a, i32 b) {
    // The count starts at 1 because the caller's anchor b, the first word 301, stands for the
    // first chain. With a = 12 the walk therefore needs eleven more steps.
    i32 count = 1, g = 0;
    while (count < a && (g = r.nx(1138, b)) >= 0 && in(g - b, 50, 100)) {
        const i32 next = r.seq(150, g, {984, 984, 1288, 301});
        if (next < 0) break;
        b = next;
        ++count;
    }
    // The walk must have reached all a chains and finished in the last 50 bytes, so a broken step
    // or a long tail after the last chain refuses the text.
    return count > 10 && count == a && b > len(r.W) - 50;
}

// 130. Chains of words 488 1327 and 605 301 from the anchor, each in its window.
bool rule_130_walk(const RuleContext& r, i32 a, i32 ratio, i32 q) {
    i32 count = 1, e = 0, n = 0;
    while (count < a) {
        // The first half of a step has a fixed distance of 50 to 100 bytes from the last chain,
        // whatever the ratio.
        if (!((e = r.seq(10, q, {488, 1327})) >= 0 && in(e - q, 50, 100))) break;
        if (!((n = r.seq(80, e, {605, 301})) >= 0 && n - e <= 100 * ratio)) break;
        // Together with the test above, this bounds the second half of the step: 30 to 100 bytes
        // for ratio 1, and 60 to 200 for ratio 2.
        if (n - e < 30 * ratio) break;
        q = n;
        ++count;
    }
    return count > 10 && count == a && q > len(r.W) - 50;
}

}  // namespace

// The rules run in number order. A report that answers true ends the function with r.status, and
// one that answers false lets the next rule run, so moving a rule can change which report ends the
// run.
Status rules_script_set1_late(RuleContext& r, i32 F15011, i32 F15010) {
    const ByteSpan& W = r.W;
    const auto& H = r.H;
    const i32 L = len(W);
    const i32 N = r.N;
    const i32 punct = stats_count_punctuation(r.histogram);
    const i32 letters_h = stats_count_letters(r.histogram);
    // The rules share these scratch integers and assign them inside their conditions. Each rule
    // sets the ones it uses before reading them, which depends on the left-to-right order of the
    // && chains; reordering the terms could read a value left by an earlier rule.
    i32 a = 0, b = 0, d = 0, e = 0, f = 0, g = 0, h = 0, k = 0, m = 0, n = 0, p = 0, q = 0;
    i32 t = 0, x = 0, z = 0;
    CallArguments A, B;

    // 76.
    if (in(L, 100001, 399999) && F15011 > L / 2 && r.has(184, 0, 1) &&
        (p = r.seq(30, 0, {298, 1451})) >= 0 && L - p < 200 &&
        r.seq(L - p, p, {1468, 136, 860}) >= 0 && args(sub(W, p, p + 20), &A) && A.count == 2 &&
        arg_present(A, 1) && arg_name(A, 1) && arg_present(A, 2) && arg_string(A, 2) &&
        len(arg(A, 2)) >= 1 && occurs(r, arg(A, 1), sub(W, 0, 20))) {
        // The separator is the first byte of the second argument, which the condition above has
        // shown to be non-empty. If it is itself a quote it is counted in m, so n == 1 below means
        // exactly one quote of the other kind.
        tally(W, arg(A, 2).data[0], &m, &n);
        if (m > 30 && n == 1 && punct + F15011 > L - 1024 && letters_h < 150 && r.report(60041, 31))
            return r.status;
    }
    // 77.
    if (rule_77(r) && r.report(20158, 27)) return r.status;
    // 78.
    if (in(L, 102401, 1048575) && F15011 < 30 && (a = r.nx(503)) >= 0 && L - a < 1024 &&
        (q = r.seq(L - a, a + 1, {503, 1451})) >= 0 &&
        r.seq(L - q, q, {1468, 136, 860, 168, 298, 409, 16, 409}) >= 0 && a + 50 < L &&
        args(sub(W, a, a + 50), &A) && A.count == 3 && arg_present(A, 3) && arg_string(A, 3) &&
        len(arg(A, 3)) == 1 && (arg(A, 3).data[0] == '0' || arg(A, 3).data[0] == '1') &&
        q + 50 < L && args(sub(W, q, q + 50), &B) && B.count == 2 && arg_present(B, 1) &&
        arg_name(B, 1) && len(arg(B, 1)) < 30 && arg_present(B, 2) && arg_string(B, 2) &&
        len(arg(B, 2)) >= 1 && occurs(r, arg(B, 1), sub(W, 0, len(arg(B, 1))))) {
        // Two calls are checked, but only the second supplies the separator. The first one matters
        // for its third argument alone, a single '0' or '1'.
        tally(W, arg(B, 2).data[0], &m, &n);
        if (in(m, 21, 29) && n == 1 && L - punct < 1024 && r.report(60042, 31)) return r.status;
    }
    // 79.
    if (in(L, 102401, 2097151) && F15011 > 5 * L / 6 && H['0'] + H['1'] > F15011 - 50 &&
        (p = r.seq(250, 0, {168, 298, 409, 16, 409, 136, 1272})) >= 0 && p < 300 &&
        (q = r.seq(40, p, {298, 1451})) >= 0 && L - q < 150 &&
        r.seq(L - q, q, {1468, 136, 860}) >= 0 && q + 30 < L && args(sub(W, q, q + 30), &A) &&
        A.count == 2 && arg_present(A, 1) && arg_name(A, 1) && arg_present(A, 2) &&
        arg_string(A, 2) && len(arg(A, 2)) >= 1 && occurs(r, arg(A, 1), sub(W, p, p + 50))) {
        // The tally starts at p, where the opening chain was matched, and not at the head of the
        // text as in rules 76 and 78. The name from the call must likewise occur in the 50 bytes
        // from p.
        tally(sub(W, p, L), arg(A, 2).data[0], &m, &n);
        if (in(m, 21, 29) && n == 1 && punct > F15011 / 7 && r.report(60043, 31)) return r.status;
    }
    // 80.
    if (in(L, 18433, 1048575) && in(H[':'], 21, 29) && H[0x27] + H[0x22] < 35 &&
        H['0'] > F15011 / 7 && F15011 > L / 2 && (e = r.nx(1451)) >= 0 && in(L - e, 257, 1023) &&
        r.seq(L - e, e, {1075, 1391, 1544, 860, 1382}) >= 0 && args(sub(W, e, e + 25), &A) &&
        A.count == 2 && arg_present(A, 1) && arg_name(A, 1) && len(arg(A, 1)) < 10 &&
        arg_present(A, 2) && arg_string(A, 2) && len(arg(A, 2)) == 1 &&
        occurs(r, arg(A, 1), sub(W, 0, len(arg(A, 1)))) && rule_80_head(r, arg(A, 2).data[0]) &&
        r.report(60044, 31))
        return r.status;
    // Rules 81 and 82: shared first conditions.
    if (L < 1024 && r.nx(202) == 0 && r.has(399) && r.seq(45, 0, {535, 854, 1282}) >= 0) {
        // 81.
        if (r.seq(15, 0, {1165, 1204}) >= 0) {
            // Rule 82 hangs on the else of the chain test, not on this report. When the report
            // does not end the run, rule 82 is still skipped and rule 83 comes next.
            if (r.report(60046, 3)) return r.status;
        }
        // 82. Only when rule 81's last chain is missing.
        else if (r.seq(15, 0, {1165, 1383}) >= 0 && r.report(60047, 3))
            return r.status;
    }
    // 83.
    if (in(L, 12289, 18431) && H[0x22] > 100 && H['('] > 100 && H['='] > 100 &&
        (a = r.seq(25, 0, {356, 184})) >= 0 && a < 100 && r.c(184, a, a + 256) > 5 && r.has(1174) &&
        r.has(980) && r.has(1578) && r.has(1012) && r.has(775) && r.has(322) && r.has(507) &&
        r.has(151) && r.has(1467) && r.has(1376)) {
        ByteSpan V{nullptr, 0};
        i32 from = 0;
        if (rule_83_name(r, &from, &V)) {
            i32 seen = 0;
            for (i32 at = from; at < L;) {
                const i32 o = r.find_bytes(sub(W, at, L), V.data, len(V));
                if (o < 0) break;
                // o is relative to `at`, so this steps one byte past the start of the match: from
                // 5000 with o = 20 the next search begins at 5021. Overlapping occurrences are
                // counted separately.
                at += o + 1;
                if (++seen > 100 && r.report(60051, 31)) return r.status;
            }
        }
    }
    // 84.
    if (in(L, 201, 799) && (r.c(1244) > 3 || r.c(756) > 3) && (a = r.nx(1142)) >= 0 &&
        (d = r.nx(1142, a + 4)) >= 0 && d - a > L / 2 && r.count_from(1244, a) > 0 && d + 20 < L &&
        pre2(sub(W, d + 5, d + 8), 536) && r.no(1544) &&
        (x = rules_script_find_short_number(&W, a + 4, a + 20)) > a &&
        (p = rules_script_find_short_number(&W, d + 4, d + 18)) > d &&
        (W.data[x] != W.data[p] || W.data[x + 1] != W.data[p + 1] ||
         W.data[x + 2] != W.data[p + 2]) &&
        r.report(20204, 27))
        return r.status;
    // 85.
    if (rule_85(r) && r.report(60068, 31)) return r.status;
    // 86.
    if (in(L, 2049, 10239) && F15011 > 400 && r.seq(2048, 0, {1382, 980, 1391, 170, 1382}) >= 0 &&
        r.seq(80, 0, {1262, 16, 1518}) >= 0 && r.seq(80, 0, {1262, 16, 962}) >= 0 &&
        r.report(60076, 31))
        return r.status;
    // 87.
    if (L > 2048 && (f = r.nx(1501)) >= 0 && r.has(29) && (r.has(1285) || r.has(134)) &&
        ((r.seq(50, 0, {1285, 869, 75}) >= 0 && r.seq(100, 0, {168, 491, 1659}) >= 0 &&
          r.has(1451)) ||
         (r.seq(50, 0, {134, 869, 656}) >= 0 && r.has(189) && r.has(236))) &&
        rule_87_signs(r, f) && r.report(60084, 31))
        return r.status;
    // 88.
    if (in(L, 301, 799) && r.c(1495, 0, 30) == 1 && r.c(238, 0, 100) == 2 && (e = r.nx(238)) >= 0 &&
        (a = r.seq(150, e, {1660, 164, 281, 766, 549, 432, 553})) >= 0 &&
        (a = r.seq(200, a, {1287, 1043, 1274, 1043, 1274, 21, 110, 1287, 110, 110})) >= 0 &&
        L - a < 50 && a - e > L / 2 && r.report(20212, 48))
        return r.status;
    // 89.
    if (in(L, 4097, 16383) && r.c(595, 0, 30) == 1 && r.has(1643) && r.has(979) &&
        r.seq(50, 0, {571, 531, 1382}) >= 0 &&
        (a = r.seq(80, 0, {164, 427, 1600, 1382, 571, 1600, 1382})) >= 0 &&
        (a = r.seq(80, a, {145, 1600, 1600})) >= 0 && r.seq(80, a, {1600, 1678, 1643}) >= 0 &&
        r.report(20213, 48))
        return r.status;
    // 90. The word terms read stream 0 whatever the stream.
    const WordTerms s0 = r.on(0);
    // rule_90_strings can take r instead of s0 because it reads only the text W and no words. The
    // limit p < 50 leaves most of the first 1024 bytes for its head walk.
    if (in(L, 2049, 8191) && in(H['%'], 1, 3) && in(H['^'], 1, 3) && in(H[0x5C], 2, 10) &&
        in(H['0'], 257, 1023) && s0.c(168) > 1 && s0.c(1501) > 50 && s0.has(1702) &&
        (p = s0.nx(168)) >= 0 && p < 50 && rule_90_strings(r, p) && r.report(60096, 31))
        return r.status;
    // 91.
    if (in(L, 16385, 3145727) && in(H[':'], 21, 149) && r.has(528, 0, 1024) &&
        (e = r.nx(1451)) >= 0 && e > L / 2 && in(L - e, 200, 1024)) {
        // Word 382 stands in for 860 only when 860 is absent from the text; a badly placed 860
        // does not bring it into play.
        q = r.nx(860);
        if (q == -1) q = r.nx(382);
        i32 s = 0;
        // q - e < 1024 alone would also accept a q before e. The chain searched from e has to end
        // before q, which rules that case out. t is the first '=' in the head, and the called name
        // must occur to the left of it.
        if (q >= 0 && q - e < 1024 && r.seq(20, e, {980, 1391}) >= 0 &&
            (s = r.seq(120, e, {980, 1345, 1012, 1088})) >= 0 && s < q && r.c(159, e, q) == 1 &&
            (t = first_byte(W, 0, 255, is_equals)) >= 0 && args(sub(W, e, e + 32), &A) &&
            A.count == 2 && arg_present(A, 1) && arg_name(A, 1) && len(arg(A, 1)) < 30 &&
            arg_present(A, 2) && arg_string(A, 2) && len(arg(A, 2)) == 1 &&
            occurs(r, arg(A, 1), sub(W, 0, t)) && r.report(20221, 27))
            return r.status;
    }
    // 92.
    if (in(L, 2049, 4095) && (a = r.seq(30, 0, {1031, 761})) >= 0 && a < 30 &&
        (g = r.seq(80, L - 200, {1174, 980, 170})) >= 0 && g > L - 100 && g - a > L / 2 &&
        (x = r.nx(507)) >= 0 && (x = r.seq(200, x, {980, 164, 1012})) >= 0 && x < g &&
        r.report(20224, 27))
        return r.status;
    // 93.
    if (in(L, 4097, 8191) && (a = r.nx(356)) >= 0 && a < 50 && r.c(184) > 30 &&
        (a = r.seq(100, a, {1031, 503, 1272})) >= 0 && a > 1024 &&
        (a = r.seq(80, a, {1174, 980, 1659})) >= 0 && a > L / 2 &&
        (a = r.seq(150, a, {980, 322, 448, 1012})) >= 0 && r.seq(150, a, {1467, 1088, 1376}) >= 0 &&
        F15011 < 100 && punct > 4 * F15011 && punct < 10 * F15011 && r.report(20225, 27))
        return r.status;
    // 94.
    if (in(L, 8193, 11999) && r.c(184) > 20 && (a = r.nx(356)) >= 0 && a < 50 &&
        (d = r.nx(1382, L / 2)) >= 0 && d - a > L - 1024 && r.c(1012) == 1 && r.c(448) > 1 &&
        r.c(1174) > 5 && rule_94_blocks(r) && r.report(20226, 27))
        return r.status;
    // 95.
    if (in(L, 4097, 8191) && (a = r.nx(356)) >= 0 && a < 50 &&
        (a = r.seq(100, a, {1174, 980, 1174, 116, 373, 1544})) >= 0 && (d = r.nx(1659, a)) >= 0 &&
        d - a < 2048 && in(r.c(1468, a, d), 31, 99) &&
        (x = r.seq(300, d, {980, 87, 980, 87, 178})) >= 0 &&
        (x = r.seq(100, x, {1208, 448, 1088})) >= 0 && (x = r.seq(200, x, {1031, 1174, 87})) >= 0 &&
        (x = r.seq(200, x, {1578, 1174, 1618, 1696})) >= 0 &&
        (x = r.seq(250, x, {1031, 761, 981, 503, 503})) >= 0 && x > L / 3 && r.report(20260, 27))
        return r.status;
    // 96.
    if (in(L, 4097, 16383) && r.has(348) && r.has(16) && r.has(1262) && r.has(962) && r.has(1174) &&
        r.has(1301)) {
        // k counts the places where a double quote is directly followed by ')'. The bound i + 1 <
        // L keeps the look-ahead byte inside the text.
        k = 0;
        for (i32 i = 0; i + 1 < L; ++i) k += W.data[i] == 0x22 && W.data[i + 1] == ')';
        z = 0;
        // The walk stops at the first string that fills over 60 percent of the text, so z ends as
        // 0 or 1. The division truncates: with L = 10000, a length of 6099 gives 60 and fails,
        // while 6100 gives 61 and passes.
        for (QuotedWalk s(W, 1, L); z == 0 && s.next();) z += s.length * 100 / L > 60;
        if (k >= 4 && z >= 1 && r.report(60132, 31)) return r.status;
    }
    // 97.
    if (in(L, 1, 1023) && r.has(980) && r.has(1000) && r.has(1208) && r.has(1544) && r.has(164) &&
        r.has(324) && r.has(15) && r.has(1179) && r.has(1174) && r.has(116) && r.has(1376) &&
        r.report(60133, 31))
        return r.status;
    // 98.
    if (in(L, 1025, 4095) && (a = r.nx(184)) >= 0 && a < 100 && r.c(184) < 20 &&
        (a = r.seq(100, a, {1244, 1174, 980, 116})) >= 0 && (e = r.seq(50, a, {1659, 87})) >= 0 &&
        in(e - a, 151, 299) && r.has(1544, a, e) && r.has(373, a, e) &&
        (a = r.seq(50, a, {980, 60})) >= 0 && (a = r.seq(50, a, {1031, 298})) >= 0 &&
        (h = r.nx(1272, a)) >= 0 && h - a > 300 && r.c(1696, a, h) > 1 &&
        r.seq(200, h + 1, {1031, 322, 507, 322, 1012}) >= 0 && r.report(20262, 27))
        return r.status;
    // 99. Suspicious: the function goes on with rule 100.
    if (in(L, 16385, 262143) && F15011 > L / 2 && (e = r.nx(528)) >= 0) {
        h = r.nx(1376, e);
        if (h == -1) h = r.nx(170, e);
        // h - e > L / 2 with L of at least 16385 puts h beyond 8192, so h - 1024 is a valid start
        // for the searches. The 1024 bytes from e must fit in the text, and every one of them must
        // be a hex digit.
        if (h >= 0 && h - e > L / 2 && L - h < 200 && r.seq(40, h - 1024, {980, 1174, 116}) >= 0 &&
            r.has(448, h - 1024, h) && r.has(1088, h - 1024, h) && e + 1024 <= L &&
            bytes_of_class(sub(W, e, e + 1024), CHAR_HEX) == 1024 && r.report(20293, 2))
            return r.status;
    }
    // 100.
    if (in(L, 501, 1499) && (a = r.nx(1501)) >= 0 && a < 10 && (f = r.nx(1272, L / 2)) >= 0 &&
        L - f < 100 && r.seq(50, a, {116, 786, 418}) >= 0 && (n = r.c(980, a, f)) > 0 &&
        r.c(1244, a, f) == n && r.c(66, a, f) > 10 && r.has(448, a, f) && r.has(1012, a, f) &&
        r.has(1327, a, f) && H['>'] > 10 && H['<'] < 5) {
        // Word 1368 is counted only when there is no 1544 at all. Four words 1544 therefore refuse
        // the text, even if 1368 occurs once.
        k = r.c(1544, a, f);
        if (k == 0) k = r.c(1368, a, f);
        if (in(k, 1, 3) && r.report(20297, 27)) return r.status;
    }
    // 101.
    if (in(L, 1025, 4095) && r.has(356) && r.has(1659) && r.has(507) && r.has(1208) &&
        (g = r.nx(168)) >= 0 && (e = r.nx(1208, g)) >= 0 && in(e - g, 1025, 2047) &&
        r.has(322, g, e) && r.has(448, g, e) && r.count_in(1272, g, e, 1, 3) &&
        r.count_in(1618, e, 0, 1, 3) && (p = r.nx(1618, e)) >= 0 && in(p - e, 101, 199) &&
        r.seq(400, g, {507, 322, 448, 1208, 298, 448, 136}) >= 0 && r.report(20298, 27))
        return r.status;
    // 102.
    if (in(L, 8193, 16383) && (q = r.nx(1168)) >= 0 && q > 500 &&
        (a = r.seq(200, q, {1592, 1544, 196, 1040, 1374, 447, 1144, 1544})) >= 0 && a - q > L / 5 &&
        (a = r.seq(40, a, {480, 1236, 1544})) >= 0 &&
        (a = r.seq(80, a, {1144, 1544, 1544, 1556})) >= 0 && a > L / 2 && r.c(1544) > 8 &&
        r.c(1556) > 4 && F15011 < 50 && r.report(20303, 46))
        return r.status;
    // 103.
    if (in(L, 1025, 4095) && (q = r.seq(20, 0, {189, 853})) >= 0 && (t = r.nx(503, L - 50)) >= 0 &&
        punct > L / 5 && punct < L / 2 && punct > F15011 / 2 && punct < F15011 + 100 &&
        ((q < 50 && q < t && t - q > L / 2) || (q > L - 100 && t < q && q - t < 50)) &&
        r.report(20309, 46))
        return r.status;
    // 104.
    if (in(L, 4097, 8191) && (a = r.nx(356)) >= 0 && a < 50 && r.count_in(1272, 0, 0, 4, 10) &&
        r.count_in(87, 0, 0, 11, 30) && r.count_in(530, 0, L / 2, 21, 49) &&
        r.count_in(980, 0, 0, 5, 11) && r.seq(50, 0, {1244, 980, 87}) >= 0 &&
        r.seq(80, 0, {1244, 178}) >= 0 && (e = r.seq(300, 0, {1317, 507, 322, 448, 1167})) >= 0 &&
        r.has_from(170, e) && r.report(20317, 27))
        return r.status;
    // 105.
    if (in(L, 3001, 4999) && in(k = r.c(159), 1, 9) && r.c(1712) == k && in(m = r.c(1272), 1, 9) &&
        r.c(1031) == m && r.has(980, 0, L / 2) && r.has(1013, 0, L / 2) && r.has(466, 0, L / 2) &&
        r.has(448, 0, L / 2) && (e = r.seq(200, 0, {322, 448, 1167})) >= 0 && e < L / 2 &&
        (e = r.seq(150, e, {980, 1376, 1272})) >= 0 && (e = r.seq(200, e, {980, 322, 507})) >= 0 &&
        e > L / 2 && r.report(20323, 27))
        return r.status;
    // 106.
    if (in(L, 8193, 16383) && (a = r.nx(356)) >= 0 && a < 50 && F15011 < 150 &&
        r.count_in(1376, L - 4096, 0, 5, 9) && r.c(1578) == 1 && in(r.c(1174), 6, 9) &&
        in(r.c(324), 1, 3) && in(r.c(356), 11, 19) && in(r.c(1272), 4, 10) && in(r.c(87), 1, 4) &&
        r.seq(200, 0, {322, 448, 1167}) >= 0 && r.seq(250, 0, {151, 1467, 65, 1088}) >= 0 &&
        chains_spread(r, 300, {151, 1467, 65}) && r.report(20324, 27))
        return r.status;
    // 107.
    if (in(L, 4097, 10239) && (a = r.nx(356)) >= 0 && a < 50 && F15011 < 150 &&
        r.count_in(1376, L / 2, 0, 3, 7) && in(r.c(1174), 9, 19) && in(r.c(324), 1, 3) &&
        in(r.c(1272), 3, 8) && in(r.c(87), 1, 3) && r.seq(200, 0, {322, 448, 1167}) >= 0 &&
        r.seq(250, 0, {151, 1467, 65, 1088}) >= 0 && chains_spread(r, 250, {151, 1467, 65, 1088}) &&
        r.report(20325, 27))
        return r.status;
    // 108.
    if (in(L, 2001, 4999) && (a = r.nx(1174)) >= 0 && a > L - 100 &&
        (a = r.seq(100, a, {1174, 980, 116, 1376})) >= 0 && a > L - 100 && H['='] < H[0x22] &&
        H['+'] < H['='] && in(H['='], 101, 119) && in(H['+'], 51, 99) && F15011 < L / 100 &&
        r.report(20331, 46))
        return r.status;
    // 109.
    if (in(L, 131073, 299999) && (a = r.nx(189)) >= 0 && a < 50 &&
        (q = r.seq(80, a, {1451, 916})) >= 0 && q - a > L - 200 && punct > L / 10) {
        const i32 top = r.topbyte();
        const u8 tb = static_cast<u8>(top & 0xFF);
        // The letter and digit tests answer false for bytes from 0x80 up, so such a byte may
        // qualify here just as punctuation does. With L = 150000 it has to occur more than 10000
        // times.
        if (!is_letter_byte(tb) && !is_digit_byte(tb) && H[tb] > L / 15 && r.report(20332, 27))
            return r.status;
    }
    // 110. VBScript only.
    if ((in(L, 2049, 4095) || in(L, 8193, 16383)) && r.type == CONTENT_VBSCRIPT && H[0x22] > 0 &&
        H['&'] > 0 && in(r.c(184), 10, 30) && in(r.c(855), 1, 4) && in(r.c(829), 1, 4) &&
        in(r.c(1012), 1, 3) && in(r.c(1646), 1, 3) && in(r.c(1179), 1, 16) && in(r.c(322), 1, 10) &&
        in(r.c(507), 1, 5) && in(r.c(448), 1, 10) && in(r.c(1174), 1, 10) && in(r.c(116), 1, 10) &&
        rules_script_count_unprefixed_word(r.index, r.stream, &W) < 20 &&
        rules_script_count_whole_word_triple(r.index, r.stream, &W) < 10 &&
        (r.has(1376) || r.has(170)) && r.report(60167, 31))
        return r.status;
    // 111.
    if (in(L, 2049, 4095) && in(H[0x22], 1, 9) && H['+'] > 5 && H['['] == 0 && r.has(1499) &&
        r.dl(1518, 0, W, 3) >= 0 && r.dl(1451, 0, W, 3) >= 0 && (a = r.nx(962)) >= 0 &&
        (e = r.seq(5, a, {1262, 16})) >= 0 && e - a < 10 && (g = r.nx(860)) >= 0 && L - g < 50 &&
        in(r.c(1586), 1, 4) && in(r.c(168), 1, 4) && r.c(1174) == 0 &&
        rules_script_count_unprefixed_word(r.index, r.stream, &W) == 0 &&
        rules_script_count_whole_word_triple(r.index, r.stream, &W) > 4) {
        bool wide = false;
        for (QuotedWalk s(W, 0, L); !wide && s.next();) wide = pct(s.length, L) > 10;
        if (wide && r.report(60223, 31)) return r.status;
    }
    // 112.
    if (in(L, 4097, 262143) && in(H['+'], 6, 19) && H['['] == 0 && r.has(530) && r.has(189) &&
        r.has(168) && r.dl(962, 0, W, 3) >= 0 && r.dl(1518, 0, W, 3) >= 0 &&
        r.dl(1468, 0, W, 1) >= 0 && r.seq(5, 0, {1262, 16}) >= 0 && (g = r.nx(860)) >= 0 &&
        L - g < 500 && r.c(1174) == 1 &&
        rules_script_count_unprefixed_word(r.index, r.stream, &W) < 5 &&
        rules_script_count_whole_word_triple(r.index, r.stream, &W) == 1) {
        // t still holds whatever an earlier rule left in it, so it is cleared before the sum. Only
        // strings over 2048 bytes are added: in a text of 10000 bytes, strings of 3000 and 4000
        // make 70 percent, and one of 2000 adds nothing.
        t = 0;
        for (QuotedWalk s(W, 0, L); s.next();)
            if (s.length > 2048) t += s.length;
        if (pct(t, L) > 65 && r.report(60224, 31)) return r.status;
    }
    // 113.
    if (in(L, 601, 1199) && r.dl(307, 0, W, 3) >= 0 && (r.has(1031) || r.has(1712)) &&
        r.has(1174) && r.has(116) && r.has(1410) && r.has(8) && r.has(1010) && r.has(860) &&
        r.seq(35, 0, {315, 382}) >= 0 && r.report(60227, 31))
        return r.status;
    // 114.
    if (in(L, 16385, 131071) && (a = r.nx(860)) >= 0 && a > L - 500 &&
        (a = r.seq(150, a, {1031, 298, 409, 136, 1272})) >= 0 && L - a < 100 && F15011 > L / 2 &&
        H['='] > L / 400 && H['='] == H['&'] && H['='] < H['('] && H['('] > H[0x22] / 2 &&
        H['('] - 10 < H[0x22] / 2 && r.report(20376, 44))
        return r.status;
    // 115.
    if (in(L, 16385, 131071) && (a = r.seq(15, 0, {1174, 1382})) >= 0 && a > L - L / 10 &&
        r.no(860, 0, a) && r.has_from(860, a) && in(r.c(184), 1, 2) && (k = r.c(1031)) > 0 &&
        r.c(1272) == k && (m = r.c(129)) > 0 && r.c(16) == m && r.has(189) && r.report(20377, 44))
        return r.status;
    // 116.
    if (L > 200 && in(N, 16385, 1048575) && (a = r.nx(184)) >= 0 && a < 10 &&
        (b = r.nx(1262, L / 2)) >= 0 && (g = r.nx(860, b)) >= 0 &&
        (e = r.seq(200, b, {16, 586, 409, 530, 1262, 16, 586})) >= 0 && e < g && r.no(184, b, g) &&
        in(r.c(184), 1, 9) && (p = r.nx(184)) >= 0 && (q = r.nx(184, p + 4)) >= 0 &&
        rule_116_tail(r, p, q) && r.report(20378, 44))
        return r.status;
    // Rules 117 and 118: shared first conditions.
    if (in(L, 2049, 16383) && r.has(1174) && r.has(168) && r.has(1012) &&
        r.seq(15, 0, {980, 1586}) >= 0 && (in(pct(H['+'], L), 3, 9) || in(pct(H['&'], L), 3, 9)) &&
        in(pct(r.c(1586), L), 3, 9) &&
        in(rules_script_count_whole_word_triple(r.index, r.stream, &W), 1, 3) &&
        rules_script_count_unprefixed_word(r.index, r.stream, &W) < 10) {
        // 117.
        if (r.has(1410) && r.has(909) && r.has(1578) && r.has(1467) && r.has(151) && r.has(1179) &&
            r.report(60240, 31))
            return r.status;
        // 118. After rule 117, whether it reported or not.
        if ((r.has(58) || r.has(1659)) && r.seq(5, 0, {121, 1586}) >= 0 && r.report(60241, 31))
            return r.status;
    }
    // 119.
    if (L > 4096 && H['a'] > L / 20 && r.nx(382) >= 0) {
        f = r.nx(86);
        if (f == -1) f = r.nx(1527);
        // rule_119_signs subtracts from f and d and reads the text near d, so both are shown to be
        // non-negative before it is called.
        if (f >= 0 && L - f > 4096 && (d = r.dl(1544, 0, W, 2)) >= 0 && rule_119_signs(r, f, d) &&
            (r.has_from(1167, d) || r.has_from(448, d)) && r.report(20390, 27))
            return r.status;
    }
    // 120.
    if (N > 32768 && L < N / 10 && r.has(860) && (a = r.nx(356)) >= 0 && a < 10 &&
        r.seq(50, 0, {151, 1174, 330}) >= 0 && r.seq(50, 0, {322, 448}) >= 0 &&
        r.c(530) > L / 100 && quote_without_spaces(r, r.R, is_single_quote, 151) &&
        r.report(20420, 27))
        return r.status;
    // 121.
    if (L > 65536 && (a = r.seq(30, 0, {1451, 298})) >= 0 && a > L - 500 &&
        r.seq(80, a, {1468, 136, 860}) >= 0 && H['='] < 10 && H[0x27] + H[0x22] < 10 &&
        quote_without_spaces(r, W, is_any_quote, 184) && r.report(20421, 27))
        return r.status;
    // 122.
    if (L > 32768 && r.c(1451) == 1 && r.c(1499) == 1 &&
        (p = r.seq(100, 0, {1451, 298, 1499})) >= 0 && pct(p, L) > 80 && (a = r.nx(1468, p)) >= 0 &&
        (a = r.nx(136, a)) >= 0 && (g = r.nx(860, a)) >= 0 && g > L / 2 && L - g < 4096 &&
        byte_at(W, p + 6) == '(') {
        // The '(' was found at p + 6, so the argument begins at p + 7 and its ')' is sought only
        // within a short window. Empty parentheses give an empty span, which occurs() refuses. The
        // text is longer than 32768 bytes, so the first 8192 exist.
        e = first_byte(W, p + 7, p + 26, is_close_paren);
        if (e >= 0 && occurs(r, sub(W, p + 7, e), sub(W, 0, 8192)) && r.report(20422, 27))
            return r.status;
    }
    // 123. The window at the middle must lie inside W.
    if (N > 8192 && (g = r.nx(860)) >= 0 && pct(g, L) > 90 && r.has(298, g - 1024, g) &&
        r.has(136, g - 1024, g) && r.c(184) < 5 && H[0x22] < 3 * H['='] && H['='] < 50 &&
        H[0x22] < 100 && (f = r.nx(184)) >= 0) {
        // k is the next word 184 at least 100 bytes after the first, or the position of 860 when
        // there is none. The gap from f to k must cover all but about the last 1024 bytes of the
        // text's length.
        k = r.nx(184, f + 100);
        if (k == -1) k = g;
        if (lacks(W, L / 2, L / 2 + 2048, ' ') && k - f > L - 1024 && r.report(20423, 27))
            return r.status;
    }
    // 124.
    if (N > 131072 && (a = r.nx(184)) >= 0 && a > L - 1024 && (g = r.nx(860)) >= 0 &&
        g > L - 1024 && r.c(184) < 5 && r.count_from(1468, L / 2) < 10 &&
        r.c(1468, 0, L / 2) > 100 && (e = r.nx(1031, g - 500)) >= 0 &&
        (h = r.nx(1272, e + 1)) >= 0 && h - e < 300 && H['='] < 50 && H['('] > L / 30 &&
        H[0x22] > L / 20 && r.report(20424, 27))
        return r.status;
    // 125.
    if (in(L, 600, 1024) && r.has(1495, 0, 15) && r.c(1451) == 1 &&
        (a = r.seq(35, 0, {843, 607, 353})) >= 0 && a < L / 2 && (g = r.nx(1382, L / 2)) >= 0 &&
        g > L / 2 && r.count_in(1144, a, g, 1, 3) && r.count_in(863, g, 0, 1, 5) &&
        r.report(20456, 48))
        return r.status;
    // 126.
    if (in(L, 50, 1024) && in(H[0x22], 4, 6) && H['/'] == 0 && H['='] == 0 &&
        (p = r.seq(50, 0, {540, 1049})) >= 0 && byte_at(W, p - 1) == '%' && !r.has_from(1544, p) &&
        r.nx(540) >= 0 && rule_126_walk(r, p) && r.report(20474, 27))
        return r.status;
    // 127.
    if (in(L, 2048, 8192) && L < len(r.T) / 4 && r.has(189) && r.has(393) && in(r.c(1702), 4, 7) &&
        r.seq(100, 0, {189, 393}) >= 0 && r.seq(150, 0, {322, 448, 1012}) >= 0 &&
        r.seq(100, 0, {189, 393, 1391, 382}) >= 0 && r.report(20475, 27))
        return r.status;
    // 128.
    if (in(L, 3000, 16384) && r.has(1376) && r.has(507) && r.has(448) && r.has(804) &&
        in(r.c(1345), 1, 3) && in(r.c(322), 1, 3) && in(r.c(1012), 1, 3) && in(r.c(1391), 1, 3) &&
        in(r.c(1539), 4, 15) && in(n = r.c(1451), 1, 10) && r.c(184) > 2 * n &&
        (r.c(350) == 1 || r.c(1544) == 1) && in(r.c(448), 1, 3) && pct(F15010, L) > 70 &&
        pct(F15011, L) < 5) {
        // This asks for one word 1272 per 400 to 1000 bytes. At L = 6000, k may be 6 to 15. A
        // count of 0 fails by itself, because L would then have to be 0 or less.
        k = r.c(1272);
        if (400 * k <= L && L <= 1000 * k && r.report(20482, 27)) return r.status;
    }
    // 129.
    if (in(L, 1500, 2500) && F15011 >= L / 14 && F15011 <= L / 8 && in(a = r.c(1288), 11, 19) &&
        in(H['.'], 3 * a, 5 * a) && r.c(1138) == a && r.c(301) == a && r.c(382) == a &&
        r.c(984) == 2 * a && (b = r.nx(301)) >= 0 && a > 1 && rule_129_walk(r, a, b) &&
        r.report(20490, 27))
        return r.status;
    // 130.
    if (in(L, 1000, 3000) && in(a = r.c(605), 11, 14) && r.c(301) == a && r.c(382) == a &&
        r.c(488) >= a && r.c(488) < a + 10 && (f = r.nx(301)) >= 0 &&
        ((z = r.c(1327)) == a || z == 2 * a)) {
        // The condition above leaves z equal to a or 2 * a, so the ratio is 1 or 2, and a is at
        // least 11, so the division is defined. With a = 12 and z = 24, F15011 must be 180 to 360
        // and the dots 72 to 120.
        const i32 ratio = z / a;
        if (in(F15011, 90 * ratio, 180 * ratio) && in(H['.'], 3 * a * ratio, 5 * a * ratio) &&
            a > 1 && rule_130_walk(r, a, ratio, f) && r.report(20491, 27))
            return r.status;
    }
    // This point is reached when no report asked to stop. The status is taken from the context, so
    // it reflects reports that were made along the way without ending the run.
    return r.status;
}
