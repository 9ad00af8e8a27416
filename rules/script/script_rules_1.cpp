// Script rule function 1 (rules_script_set1), rules 1-75, with its frame and helpers: word
// presence, counts, chains and positions over the working text with size windows, and the bytes
// around the words found (the name a call's result is assigned to, a call's arguments, names and
// values repeated close together, runs of letters). VBScript is queried on word stream 2, other
// content on stream 0. Rules 76-130 follow in script_rules_1_late.cpp.
//
// Every span a rule takes lies inside its text: a span that would cross an end is refused, so a
// search, comparison or count over it does not hold, and neither does a negative test on it. A
// walk over fixed offsets stops at the end of the text.
#include <cstdio>

#include "rules/script/script_rules.h"
#include "rules/script/script_rules_1.h"
#include "text/statistics.h"

using namespace script1;

// ---- Helpers
// -------------------------------------------------------------------------------------

i32 rules_script_find_short_number(const ByteSpan* text, i32 from, i32 end) {
    // An offset equal to the text's length is accepted, but the loop then does not run and the
    // answer is -1, the same as for refused input.
    if (!text || !text->data || from < 0 || from > len(text) || from >= end) return -1;
    i32 digits = 0;
    i32 i = from;
    // Both bounds are needed, since the caller's end may lie past the text.
    for (; i < end && i < len(text); ++i) {
        const u8 b = text->data[i];
        // Blanks are skipped only while no digit has been seen. Once the number has begun, a blank
        // ends it like any other byte.
        if (digits == 0 && b == ' ') continue;
        if (!is_digit_byte(b)) break;
        ++digits;
    }
    // The digits are contiguous, so stepping back by their count gives the start of the number.
    // For "  1234;" from 0 to 7 the loop stops at 6 with four digits and the answer is 2. Runs
    // shorter than 3 or longer than 5 give -1.
    return in(digits, 3, 5) ? i - digits : -1;
}

// Gives the first run of name characters after leading blanks. The span points into the caller's
// text without copying it, so it must not outlive that text. It is written only on success; on
// false the caller still has whatever it put there before.
bool rules_script_first_word_span(const u8* text, i32 length, ByteSpan* out) {
    if (!text || length <= 0 || !out) return false;
    i32 i = 0;
    while (i < length && text[i] == ' ') ++i;
    // Only blanks may come before the word: " ab(" gives "ab", while " (ab" is refused rather than
    // searched further.
    if (i >= length || !is_name_char(text[i])) return false;
    // The byte at i has already passed the name test, so a returned span holds at least one byte.
    i32 e = i;
    while (e < length && is_name_char(text[e])) ++e;
    *out = ByteSpan{const_cast<u8*>(text + i), static_cast<u32>(e - i)};
    return true;
}

// Unusable input and a stream of 3 or more count as zero hits, so a caller cannot tell them from a
// text without the word.
i32 rules_script_count_unprefixed_word(const WordIndex* index, i32 stream, const ByteSpan* text) {
    if (!index || stream >= 3 || !text || !text->data || len(text) <= 0) return 0;
    const WordTerms t{index, stream};
    i32 n = 0;
    // Each search starts one past the last hit, which moves the walk forward and stops a hit from
    // being counted twice. A result of -1 ends it.
    for (i32 p = t.dl(843, 0, *text, 1); p != -1; p = t.dl(843, p + 1, *text, 1)) ++n;
    return n;
}

// Uses the same entry tests as the count above, so bad input again reads as zero.
i32 rules_script_count_whole_word_triple(const WordIndex* index, i32 stream, const ByteSpan* text) {
    if (!index || stream >= 3 || !text || !text->data || len(text) <= 0) return 0;
    return WordTerms{index, stream}.cww(*text, {586, 298, 361});
}

namespace script1 {

// The histogram comes from the context, not from the span, so the result can be far larger than
// the span is long. Rules 38, 42 and 51 rely on this when they compare it with sizes on the scale
// of the text.
i32 sum_over(const RuleContext& r, const ByteSpan& x) {
    return stats_sum_over_distinct_bytes(r.histogram, x.data, len(x));
}

// Counts two things in the first 200 bytes of x: bytes equal to b go to m, and single or double
// quotes go to n. Both outputs are reset first, so a span without data leaves two zeros.
void tally(const ByteSpan& x, u8 b, i32* m, i32* n) {
    *m = 0;
    *n = 0;
    // The cap is cut to the span's length, so a shorter span is read only up to its own end.
    const i32 end = min_of(len(x), 200);
    for (i32 i = 0; x.data && i < end; ++i) {
        const u8 c = x.data[i];
        // The test on b comes first, so when b is itself a quote that quote goes to m and not to
        // n. For the four bytes a"a' a b of 'a' gives m 2 and n 2; a b of 0x22 gives m 1 and n 1.
        if (c == b)
            ++*m;
        else if (c == 0x22 || c == 0x27)
            ++*n;
    }
}

// The end is cut to the text here, so next() can form its pointers without checking the length
// again. Offset -1 with length 0 marks a walk that has found nothing yet.
QuotedWalk::QuotedWalk(const ByteSpan& x, i32 from, i32 to)
    : text(x), start(from), end(min_of(to, len(x))), offset(-1), length(0) {}

// Moves to the next quoted span and puts its place in offset and length. On false these two keep
// the last hit and start does not move, so calling again gives false again. Read them only after a
// true result.
bool QuotedWalk::next() {
    if (!text.data || start < 0 || start >= end) return false;
    i32 n = 0;
    const u8* at = text_find_quoted(text.data + start, text.data + end, &n);
    if (!at) return false;
    offset = static_cast<i32>(at - text.data);
    length = n;
    // Resumes one byte beyond the reported span, so the byte that closes it is not taken up again.
    // With offset 5 and length 3 the next search starts at 9, passing over byte 8. If that reaches
    // the end, the next call fails at its first test.
    start = offset + length + 1;
    return true;
}

}  // namespace script1

namespace {

// These three tests are plain functions so that they can be handed to first_byte as its condition.
bool is_open_paren(u8 b) { return b == '('; }
bool is_close_paren(u8 b) { return b == ')'; }
bool is_space(u8 b) { return b == ' '; }

// Two spans of the same length with the same bytes.
bool same_bytes(const ByteSpan& x, const ByteSpan& y) {
    // Comparing lengths first lets one index serve both spans. Two empty spans are equal, and
    // their data pointers are not read.
    if (x.length != y.length) return false;
    for (u32 i = 0; i < x.length; ++i)
        if (x.data[i] != y.data[i]) return false;
    return true;
}

// 21 and 122. W[p + 6] = '('; the argument up to the first ')' in p + 7 .. p + 26; it occurs in
// the first `head` bytes of W.
bool argument_repeats_at_head(const RuleContext& r, i32 p, i32 head) {
    // The opening parenthesis must stand exactly six bytes after p, because the argument is taken
    // from p + 7 on. A blank in between makes the test fail.
    if (byte_at(r.W, p + 6) != '(') return false;
    // The limit at p + 26 keeps the argument short; a closing parenthesis further on is not looked
    // for.
    const i32 e = first_byte(r.W, p + 7, p + 26, is_close_paren);
    return e >= 0 && occurs(r, sub(r.W, p + 7, e), sub(r.W, 0, head));
}

// 22. The assignment of a call result to the argument V, searched as four spacings.
bool rule_22(const RuleContext& r) {
    const i32 L = len(r.W);
    // Word 981 is tried only when 566 is missing. Either one serves as the starting point for the
    // search for 1272.
    i32 a = r.nx(566);
    if (a == -1) a = r.nx(981);
    i32 b = 0, q = 0, p = 0;
    // The assignments inside this test depend on left-to-right evaluation: b is looked up from a,
    // and p from half of b. Changing the order of the terms would use values not yet set.
    if (!(a >= 0 && (b = r.nx(1272, a)) >= 0 && b - a < 2000 && (q = r.nx(860)) >= 0 &&
          r.count_in(1272, q, 0, 2, 4) && (p = r.nx(860, b / 2)) >= 0))
        return false;
    const i32 o = first_byte(r.W, p + 7, p + 46, is_open_paren);
    if (o < 0) return false;
    const i32 e = first_byte(r.W, o + 1, o + 40, is_close_paren);
    if (e < 0) return false;
    // V is the text between the parentheses of the first call. It becomes the left side of the
    // assignment that the patterns describe.
    const ByteSpan V = sub(r.W, o + 1, e);
    const i32 t = r.nx(168, o + 1);
    if (t < 0) return false;
    const i32 m = first_byte(r.W, t + 9, t + 28, is_name_char);
    if (m < 0) return false;
    const i32 n = first_byte(r.W, m, m + 19, is_open_paren);
    // A span without data must not reach the %.*s formats below, because they need a valid pointer
    // whenever the precision is above zero. U gets the same test.
    if (n < 0 || !V.data) return false;
    const ByteSpan U = sub(r.W, m, n);
    if (!U.data) return false;
    // The four formats cover a blank before the equals sign, after it, on both sides or on
    // neither. With V as x and U as foo, the first gives x=foo(" and the last x = foo(".
    static const char* const kFormats[4] = {"%.*s=%.*s(\"", "%.*s =%.*s(\"", "%.*s= %.*s(\"",
                                            "%.*s = %.*s(\""};
    // The size of 49 given to snprintf leaves room for 48 characters and the terminator. Longer
    // names give a cut pattern, which is then searched in its cut form.
    char patterns[4][50] = {};
    for (i32 i = 0; i < 4; ++i)
        std::snprintf(patterns[i], 49, kFormats[i], len(V), reinterpret_cast<const char*>(V.data),
                      len(U), reinterpret_cast<const char*>(U.data));
    // The caller has already required more than 13000 bytes, so this is the first 1000 bytes. The
    // minimum keeps the span inside the text should that condition ever change.
    const ByteSpan head = sub(r.W, 0, min_of(L, 1000));
    for (i32 i = 0; i < 4; ++i) {
        i32 k = 0;
        while (patterns[i][k]) ++k;
        // The search uses all but the last byte of the pattern. For x=foo(" k is 7 and the six
        // bytes x=foo( are looked for, so the quote after the parenthesis does not have to match.
        // Requiring k above 1 leaves at least one byte to search.
        if (k > 1 && r.find_bytes(head, patterns[i], k - 1) >= 0) return true;
    }
    return false;
}

// 23. The name assigned before word 1451 and the name after word 1499; V is the first.
bool rule_23(const RuleContext& r, ByteSpan* V) {
    const i32 L = len(r.W);
    i32 q = 0;
    // The chain has to be found in the last tenth of the text: with 30000 bytes, q must be above
    // 27000. As L is above 20000, q - 1000 below cannot be negative.
    if (!(L > 20000 && (q = r.seq(1000, 0, {1451, 1499, 136, 860})) >= 0 && q > L - L / 10 &&
          (in(r.H[0x22], 1, 14) || (in(r.H[0x22], 15, 32) && r.has_from(1345, q)))))
        return false;
    // A failed lookup needs no test of its own: with d at -1 the loop below leaves at its first
    // step, because i is under 1.
    const i32 d = r.nx(1451, q - 1000);
    // 1. The '=' going down from d, at most 10 offsets, none below 1.
    i32 e = -1;
    for (i32 i = d; i >= d - 9; --i) {
        if (i < 1) return false;
        if (r.W.data[i] == '=') {
            e = i;
            break;
        }
    }
    // The loop can reach d - 9, but an equals sign there is refused, as no room would be left for
    // a name byte before it. With d at 100 it may stand at 92 to 100.
    if (e < 0 || e < d - 8) return false;
    // 2. The last byte of the name before it.
    i32 f = -1;
    // Starts just left of the equals sign and skips blanks or other bytes until a name character
    // appears, still within nine bytes of d.
    for (i32 i = e - 1; i >= d - 9 && i >= 1; --i)
        if (is_name_char(r.W.data[i])) {
            f = i;
            break;
        }
    if (f < 1) return false;
    // 3. The byte before the name.
    i32 g = -1;
    // The lower limit allows a name of at most 148 bytes, as the byte before it must be found by f
    // - 148. A name that runs down to offset 1 also fails, because offset 0 is not accepted as
    // that byte.
    for (i32 i = f; i >= f - 148; --i) {
        if (i < 1) return false;
        const u8 b = r.W.data[i];
        // The colon is tested by itself, so it ends the name whatever is_name_char says about it.
        if (b == ':' || !is_name_char(b)) {
            g = i;
            break;
        }
    }
    // V is written right after this test, yet the steps that follow can still fail. A caller may
    // use V only when the rule returns true.
    if (g < 0) return false;
    *V = sub(r.W, g + 1, f + 1);
    // 4. The name after word 1499.
    const i32 p = r.nx(1499, d);
    if (p < 0) return false;
    const i32 u = first_byte(r.W, p + 6, p + 15, is_name_char);
    if (u < 0) return false;
    // Finds the end of the second name. It does not have to equal V: the last step looks for it
    // inside V, so a part of V is enough.
    i32 v = u + 1;
    while (v < u + 150 && v < L && is_name_char(r.W.data[v])) ++v;
    // A name of 149 bytes passes and one of 150 fails. A name that touches the end of the text
    // also fails, since no byte is there to end it.
    if (v >= u + 150 || v >= L) return false;
    // 5.
    return occurs(r, sub(r.W, u, v), *V);
}

// 24. A double-quoted string after V, or any pair of double quotes, spans more than half of W.
bool rule_24(const RuleContext& r, const ByteSpan& V) {
    const i32 L = len(r.W);
    // An empty or missing name is not searched for; the rule then rests on the second walk alone.
    const i32 e1 = V.data && V.length > 0 ? r.find_bytes(r.W, V.data, len(V)) : -1;
    if (e1 >= 0) {
        i32 first = -1;
        // Looks only at the first two quotes after the name. If they are too close together the
        // walk stops, and the general walk below decides.
        for (i32 i = e1 + len(V); i < L; ++i) {
            if (r.W.data[i] != 0x22) continue;
            if (first < 0) {
                first = i;
                continue;
            }
            if (i - first > L / 2) return true;
            break;
        }
    }
    // Quotes are paired in order from the start of the text. With quotes at 3, 8, 20 and 900 in
    // 1000 bytes, the pairs are 3 to 8 and 20 to 900; the second spans 880, more than 500, so the
    // rule holds. The gap from 8 to 20 is not measured, and a last quote without a partner is
    // ignored.
    i32 open = -1;
    for (i32 i = 0; i < L; ++i) {
        if (r.W.data[i] != 0x22) continue;
        if (open < 0) {
            open = i;
            continue;
        }
        if (i - open > L / 2) return true;
        open = -1;
    }
    return false;
}

// 34. The first argument after word pair 119 16 repeats near word pair 168 298 and at the head.
bool rule_34(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 a = 0, p = 0, q = 0;
    // Requiring a above 3000 keeps a - 200 and a - 100 positive. Requiring q + 30 to be inside the
    // text covers the direct reads below, which go no further than q + 23.
    if (!(in(r.N, 10241, 16383) && L > 4096 && (a = r.nx(860)) >= 0 && a > 3000 &&
          (p = r.seq(30, a - 200, {168, 298})) >= 0 && (q = r.seq(30, a - 100, {119, 16})) >= 0 &&
          q + 30 < L && r.W.data[q + 3] == '('))
        return false;
    // k stays 0 when no comma or blank follows within 20 bytes, and is also 0 when one follows at
    // once. The length test refuses both cases.
    i32 k = 0;
    for (i32 i = q + 4; i < q + 24; ++i) {
        const u8 b = r.W.data[i];
        if (b == ',' || b == ' ') {
            // k is the argument's length without the four bytes up to and including the
            // parenthesis. With q at 100 and a comma at 112, k is 8 and V covers 104 to 111.
            k = i - q - 4;
            break;
        }
    }
    if (!in(k, 5, 19)) return false;
    const ByteSpan V = sub(r.W, q + 4, q + 4 + k);
    // The windows grow with k, so they limit where V may start and not how long it is. At the head
    // it has to begin by offset 10, and near the other pair within 50 bytes of p.
    return occurs(r, V, sub(r.W, p, p + k + 50)) && occurs(r, V, sub(r.W, 0, k + 10));
}

// 35. A value after the first '=' near the head repeats twice, one byte apart, after an '&'.
bool rule_35(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 g = 0, a = 0;
    // The two byte values are tied together: with 300 for '&', the value for '=' must lie from 301
    // to 609. The size tests put L above 5120 and so g above 2560, which keeps g - 200 positive.
    if (!(r.N > 20480 && L > r.N / 4 && r.H['&'] > 200 && r.H['='] > r.H['&'] &&
          r.H['='] < 2 * r.H['&'] + 10 && (g = r.nx(860)) >= 0 && g > L / 2 &&
          (a = r.nx(136, g - 200)) >= 0 && r.nx(1272, a) >= 0))
        return false;
    i32 v = -1;
    for (i32 i = 0; i <= 199 && i < L; ++i) {
        const u8 b = r.W.data[i];
        if (v < 0) {
            // The start is fixed at the first '=' that is followed by a byte of 0x61 or more, and
            // later ones do not move it. Each further '&' therefore tries a longer V from the same
            // start.
            if (b == '=' && byte_at(r.W, i + 1) >= 0x61) v = i + 1;
            continue;
        }
        if (b != '&') continue;
        const ByteSpan V = sub(r.W, v, i);
        if (!V.data || V.length == 0) continue;
        // Searches forward from the '&' itself, so f counts from i and has to be added back to get
        // an offset in the text.
        const i32 f = r.find_bytes(sub(r.W, i, i + 200), V.data, len(V));
        if (f < 0) continue;
        // Steps over the second copy and one byte of any kind. In x=ab&ab?ab, v is 2 and i is 4, f
        // is 1, and so at is 4 + 1 + 2 + 1 = 8, where the third "ab" begins.
        const i32 at = i + f + len(V) + 1;
        const ByteSpan again = sub(r.W, at, at + len(V));
        if (again.data && same_bytes(again, V)) return true;
    }
    return false;
}

// 37. The argument after word pair 298 409 repeats at the head and after 1468 16.
bool rule_37(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 p = 0, a = 0, h = 0;
    // Besides the order of the words, this asks for a to lie within 150 bytes of p and for h to
    // come after both, beyond offset 4000.
    if (!(L > 4096 && (p = r.seq(40, 0, {298, 409})) >= 0 && (a = r.seq(20, p, {1468, 16})) >= 0 &&
          (h = r.nx(860, p)) >= 0 && h > a && h > 4000 && a < p + 150))
        return false;
    const i32 o = first_byte(r.W, p + 3, p + 19, is_open_paren);
    if (o < 0) return false;
    // Uses the same limit as the opening parenthesis, so the whole argument has to close within a
    // few bytes of the pair.
    const i32 e = first_byte(r.W, o + 1, p + 19, is_close_paren);
    if (e < 0) return false;
    const ByteSpan V = sub(r.W, o + 1, e);
    const i32 n = len(V);
    // With n at 6 the argument must start within the first 50 bytes of the text, and again no more
    // than 6 bytes after a. The test against h keeps room for two copies of it before word 860.
    return in(n, 5, 9) && o + 1 + 2 * n < h && occurs(r, V, sub(r.W, 0, n + 50)) &&
           occurs(r, V, sub(r.W, a, a + 2 * n));
}

// 38. The call after word 1451 passes a name and a long string; the names repeat nearby.
bool rule_38(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 e = 0, f = 0, a = 0;
    if (!(L > 32768 && (e = r.nx(1451)) >= 0 && (f = r.nx(1499, e)) >= 0 && r.nx(860, f) >= 0 &&
          e > 32768 && f < e + 500))
        return false;
    a = r.seq(300, e, {298, 1499});
    // The second chain is tried only when the first is missing. If both fail, a is -1 and the test
    // a > e below refuses it.
    if (a == -1) a = r.seq(300, e, {1561, 1499});
    CallArguments A, B;
    // A receives the call that begins after e and B the one that begins after a. The tests on
    // single arguments come after the counts, so an argument is read only once the call has been
    // parsed and has enough of them.
    if (!(a > e && e + 60 < L && args(sub(r.W, e + 5, a + 5), &A) &&
          args(sub(r.W, a + 6, a + 106), &B) && A.count >= 2 && B.count == 1 && arg_string(A, 2) &&
          arg_present(A, 2) && sum_over(r, arg(A, 2)) > 10000 && arg_present(A, 1) &&
          len(arg(A, 1)) >= 3 && arg_present(B, 1) && len(arg(B, 1)) >= 3))
        return false;
    const i32 a1 = len(arg(A, 1));
    const i32 b1 = len(arg(B, 1));
    // The first name is looked for at the head of the text, the second just before e. Both windows
    // grow with the length of the name, so a long name does not use up the room allowed for its
    // position. The lower bound cannot fall below zero, as e is above 32768.
    return occurs(r, arg(A, 1), sub(r.W, 0, 2 * a1 + 100)) &&
           occurs(r, arg(B, 1), sub(r.W, e - 2 * b1 - 200, e));
}

// 39. The name called after word chain 860 168 and its argument repeat at the head.
bool rule_39(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 g = 0, k = 0;
    if (!(L > 32768 && (g = r.seq(40, 0, {860, 168})) >= 0 && (k = r.nx(1272, g)) >= 0 &&
          r.c(1451, g, k) == 1 && r.H['='] > 100 && r.H['='] > r.H['&'] / 2 &&
          r.H['='] > r.H[0x22] / 2 && g > L - 500))
        return false;
    const i32 sp = first_byte(r.W, g + 8, g + 49, is_space);
    if (sp < 0) return false;
    // The search starts after the blank but keeps the limit of g + 49, so blank, name and
    // parenthesis share one short window.
    const i32 o = first_byte(r.W, sp + 1, g + 49, is_open_paren);
    if (o < 0) return false;
    const ByteSpan V = sub(r.W, sp + 1, o);
    // The loop below reads directly up to o + 10, so that offset has to lie inside the text.
    if (!(o + 10 < L)) return false;
    // Ten is the length used when no closing parenthesis follows in ten bytes; U is then the first
    // ten bytes of the argument. With '(' at 500 and ')' at 505, h is 4 and U covers 501 to 504.
    i32 h = 10;
    for (i32 i = o + 1; i < o + 11; ++i)
        if (r.W.data[i] == ')') {
            h = i - o - 1;
            break;
        }
    const ByteSpan U = sub(r.W, o + 1, o + 1 + h);
    if (!(h >= 3 && len(V) >= 16 && U.data)) return false;
    // The window is ten bytes longer than U, so U has to start at offset 10 or before.
    const i32 x = r.find_bytes(sub(r.W, 0, h + 10), U.data, len(U));
    if (x < 0) return false;
    i32 y = r.find_bytes(sub(r.W, x + h, x + 2 * h + 10), U.data, len(U));
    if (y < 0) return false;
    // Turns the offset inside the window into one in the text. With h at 4 and x at 2 the window
    // starts at 6; a hit at 3 there makes y 9, and the search for V begins at 13.
    y += x + h;
    return occurs(r, V, sub(r.W, y + h, y + h + len(V) + 20));
}

// 40. A run of letters after word 168 whose start repeats right after it.
bool rule_40(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 s1 = 0, a = 0, e = 0, s2 = 0;
    if (!(r.N > 40960 && L > 10000 && L > r.N / 4 &&
          (s1 = r.seq(50, 0, {767, 945, 860, 767})) >= 0 && (a = r.nx(168, s1)) >= 0 &&
          (e = r.nx(1272, s1)) >= 0 && r.c(767, 0, 200) == 2 && r.c(767, a, e) == 0 &&
          r.count_from(1272, e) >= 4 && s1 < 100 && a < 150 && e > r.N / 4 &&
          (s2 = r.seq(30, e, {168, 945, 945})) >= 0 && r.seq(100, s2, {168, 981}) >= 0))
        return false;
    i32 run = -1;
    i32 count = 0;
    // Examines twelve offsets. Bytes before the first letter are passed over, and the first
    // non-letter after it decides the result.
    for (i32 i = a + 8; i <= a + 19; ++i) {
        // An offset past the end counts as a non-letter, so a run that is cut by the end of the
        // text is judged there.
        const bool letter = i < L && is_letter_byte(r.W.data[i]);
        if (run < 0) {
            // The first letter sets run but is not counted, so count is one less than the length
            // of the run.
            if (letter) run = i;
            continue;
        }
        if (letter) {
            ++count;
            continue;
        }
        // A run of at least six letters is needed, and the part compared leaves out its last
        // letter. With letters at 10 to 16, count is 6, and bytes 10 to 15 are looked for in the
        // 20 bytes from 17 on.
        return count > 4 && occurs(r, sub(r.W, run, run + count), sub(r.W, i, i + 20));
    }
    // When the letters go on to the last offset examined, length alone decides and no repeat is
    // looked for.
    return run >= 0 && count > 4;
}

// The walks of rules 43 to 61: a single name argument of the call in W[a..b) that occurs in the
// first `head` bytes of W.
bool single_name_repeats(const RuleContext& r, i32 a, i32 b, i32 head) {
    // The return below fills A first; its argument tests run only if that succeeded and found
    // exactly one argument.
    CallArguments A;
    return args(sub(r.W, a, b), &A) && A.count == 1 && arg_present(A, 1) && arg_name(A, 1) &&
           occurs(r, arg(A, 1), sub(r.W, 0, head));
}

// 54. Ten one-byte double-quoted values after '=' in the first 100 bytes, before any '&'.
bool rule_54_walk(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 count = 0;
    for (i32 i = 0; i < 100 && i < L;) {
        const u8 b = r.W.data[i];
        // The four bytes are the equals sign, a quote, one byte of any kind and a quote. The jump
        // of four goes past the closing quote: in a="1"b="2" a match at 1 continues at 5.
        if (b == '=' && byte_at(r.W, i + 1) == 0x22 && byte_at(r.W, i + 3) == 0x22) {
            if (++count == 10) return true;
            i += 4;
            continue;
        }
        // Only an '&' outside a matched value stops the walk, because one between the quotes has
        // been jumped over.
        if (b == '&') return false;
        ++i;
    }
    return false;
}

// The first word span of W[at..at + n), n cut at W's end.
bool word_span_at(const RuleContext& r, i32 at, i32 n, ByteSpan* out) {
    const i32 L = len(r.W);
    // Refuses a start outside the text, but shortens a window that would cross the end instead of
    // refusing it. Near the end a cut word can therefore come back.
    if (at < 0 || at >= L) return false;
    return rules_script_first_word_span(r.W.data + at, min_of(n, L - at), out);
}

// 58. The names passed after words 409 and 16 agree, and the word after 168 repeats at the head.
bool rule_58(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 f = 0, a = 0, q1 = 0, q2 = 0;
    CallArguments A, B;
    // The two tests for more than 50 bytes left keep the 50-byte spans inside the text; a span
    // past the end would be refused and the rule would fail. The comparison of the two names comes
    // last, once both calls are parsed and their counts checked.
    if (!(r.N > 16384 && L < r.N / 2 && (f = r.nx(168, L - 4096)) >= 0 && f + 100 < L &&
          (a = r.nx(860, f)) >= 0 && r.c(409, f, a) == 1 && r.c(16, f, a) == 1 &&
          r.c(1272, f, a) == 1 && r.count_from(1468, a) == 1 && (q1 = r.nx(409, f)) >= 0 &&
          L - q1 > 50 && args(sub(r.W, q1, q1 + 50), &A) && (q2 = r.nx(16, f)) >= 0 &&
          L - q2 > 50 && args(sub(r.W, q2, q2 + 50), &B) && A.count == 1 && arg_name(A, 1) &&
          B.count == 2 && arg_name(B, 1) && same_bytes(arg(A, 1), arg(B, 1))))
        return false;
    // Starts out empty so that U holds nothing if the lookup fails. The word needs at least five
    // bytes and must begin by offset 100.
    ByteSpan U{nullptr, 0};
    return word_span_at(r, f + 8, 100, &U) && U.data && len(U) > 4 &&
           occurs(r, U, sub(r.W, 0, len(U) + 100));
}

// 60. The argument after word 860 and the word after a 168 that follows a 1272 repeat at the head.
bool rule_60(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 g = 0, k = 0;
    CallArguments A;
    // k is set inside the range test and used by the next one: with k at 3 the count for word 168
    // may be at most 9, with k at 4 at most 11.
    if (!(in(L, 10241, 32767) && (g = r.nx(860, L / 2)) >= 0 && L - g > 50 && r.c(168, 0, g) == 0 &&
          in(k = r.count_from(1272, g), 3, 4) && r.count_from(168, g) < 2 * k + 4 &&
          args(sub(r.W, g, g + 50), &A) && A.count == 1 && len(arg(A, 1)) > 4 &&
          occurs(r, arg(A, 1), sub(r.W, 0, 50))))
        return false;
    bool flag = false;
    i32 h = g;
    // Up to three times, goes on to the next 1272 and then to a 168 after it. One matching word is
    // enough, since flag is not cleared again. A missing word ends the loop but keeps a match
    // found before.
    for (i32 pass = 0; pass < 3; ++pass) {
        if ((h = r.nx(1272, h + 1)) == -1) break;
        if ((h = r.nx(168, h + 10)) == -1) break;
        ByteSpan U{nullptr, 0};
        // The test for more than 20 bytes left comes first; a pass too near the end adds nothing
        // but does not end the loop.
        if (L - h > 20 && word_span_at(r, h + 8, 20, &U) && occurs(r, U, sub(r.W, 0, 50)))
            flag = true;
    }
    return flag;
}

// 72. The 13 bytes before word 174, reversed, spell the literal. The buffer is the host's and is
// given back before the rule reports; none from the host ends the function (no_memory).
bool rule_72(const RuleContext& r, bool* no_memory) {
    // At least 14 bytes must come before the word, and no more than the nearest 160 are used.
    i32 h = 0, n = 0;
    if (!(len(r.W) < 1024 && (h = r.nx(174)) >= 0 && (n = min_of(h, 160)) > 13)) return false;
    WorkBuffer buffer(static_cast<u32>(n), true, r.services);
    // A missing buffer is reported through the flag, since a plain false would look like a rule
    // that did not match. The flag is only ever set here, so the caller has to clear it first.
    if (!buffer.ok()) {
        *no_memory = true;
        return false;
    }
    // Reversal puts the byte nearest the word first. The literal may then stand anywhere in the
    // buffer, not just at its start.
    text_reverse_copy(static_cast<u32>(n), r.W.data + h - n, static_cast<u32>(n), buffer.data());
    // Takes the length up to the first zero byte. A zero in the text therefore hides the bytes
    // that lie further from the word.
    i32 k = 0;
    while (k < n && buffer.data()[k]) ++k;
    return r.find_bytes(ByteSpan{buffer.data(), static_cast<u32>(k)}, "autoconfigurl") >= 0;
}

}  // namespace

// Tries the rules in order of number. A true result from report ends the function with the
// context's status; after a false one the next rule is tried. The order of the rules is therefore
// also the order of the reports, and moving one can change which are made before the function
// ends.
Status rules_script_set1(ScanState* state, DetectionList* list) {
    // The features are read before the context checks its needs, so a null state has to be handled
    // here and gives 0.
    const i32 F15011 = state ? features_get_number(state->features, 15011, nullptr) : 0;
    const i32 F15010 = state ? features_get_number(state->features, 15010, nullptr) : 0;
    RuleContext r(state, list, state && state->content_type == CONTENT_VBSCRIPT ? 2 : 0);
    // Any status other than zero ends the function before a rule reads the text or the index.
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_INDEX | RULE_NEEDS_SERVICES)) return s;
    const i32 L = len(r.W);
    // An empty text is a success without detections, and the later rules are not run for it
    // either.
    if (L <= 0 || !r.W.data) return STATUS_OK;
    const ByteSpan& W = r.W;
    const auto& H = r.H;
    const i32 N = r.N;
    // These are scratch variables shared by the rules and keep their values from one to the next.
    // A rule has to set each one before reading it; the short-circuit order inside its condition
    // takes care of that.
    i32 a = 0, b = 0, d = 0, e = 0, f = 0, g = 0, h = 0, k = 0, m = 0, n = 0, p = 0, q = 0;
    i32 t = 0, x = 0;
    CallArguments A;

    // 1.
    if (r.has(1499) && r.has(1451) && r.has(1468) && r.has(189) && r.has(860) && r.has(247) &&
        r.report(271, 10))
        return r.status;
    // 2.
    if (r.has(1499) && r.has(1451) && r.has(1468) && r.has(189) && r.has(386) && r.report(275, 10))
        return r.status;
    // 3.
    if (r.has(860) && r.has(409) && r.has(1468) && r.has(523) && r.has(877) && r.has(635) &&
        r.has(16) && r.has(1453) && r.report(277, 10))
        return r.status;
    // 4.
    if (N > 15000 && r.has(1650) && r.has(87) && r.has(661) && r.has(39) && r.c(1650) > 4 &&
        r.total() < 70 && r.report(195, 10))
        return r.status;
    // 5.
    if (in(L, 8192, 65536) && (p = r.nx(1339)) >= 0 && p < 100 &&
        (q = r.seq(200, p, {1451, 16, 409, 1499, 962, 136, 860})) >= 0 && q < L / 30 && r.no(117) &&
        r.no(1323) && r.no(60) && r.no(280) && r.report(299, 10))
        return r.status;
    // 6.
    if (r.has(1553) && r.has(960) && (!in(L, 524289, 1048575) || r.c(756) <= 200) &&
        r.report(120, 15))
        return r.status;
    // 7.
    if (in(L, 9001, 299999) && (a = r.seqn(20, 0, {1352, 662})) >= 0 &&
        (b = r.seqn(80, a + 1, {1208, 82})) >= 0 &&
        (d = r.seqn(200, b + 1, {980, 1391, 174, 563})) >= 0 &&
        r.seqn(100, d + 1, {980, 1391, 1376, 1047}) >= 0 && r.report(30054, 17))
        return r.status;
    // 8.
    if (in(N, 2501, 4999) && (p = r.nx(349)) >= 0 && r.count_from(116, p) == 3 &&
        r.count_from(150, p) == 4 && r.seq(40, p, {116, 164, 1652, 150}) >= 0 &&
        r.seq(30, p, {1696, 150}) >= 0 && r.seq(40, p, {116, 1464, 150}) >= 0 &&
        r.seq(30, p, {164, 150}) >= 0 && r.report(30316, 17))
        return r.status;
    // 9.
    if (L < 1048576 && r.has(346) && r.has(1054) && r.c(919) < 50 && r.has(980) &&
        (r.has(356) || r.has(448)) && r.report(470, 20))
        return r.status;
    // 10.
    if (in(N, 11000, 12000) && r.has(298) && r.has(409) && r.has(16) && r.has(136) && r.has(860) &&
        r.has(458) && r.report(530, 5))
        return r.status;
    // 11.
    if (L < 131072 && r.has(160) && r.has(356, 0, 50) && r.report(488, 20)) return r.status;
    // 12.
    if (r.within(20, 0, {751, 1239}) && r.has(356) && r.no(275) && r.no(1683) && r.no(733) &&
        r.no(1439) && r.no(1148) && r.no(338) && r.c(1635) < 5 && r.report(114, 8))
        return r.status;
    // 13.
    if (N < 20000 && in(L, 201, 19999) && r.seqn(200, 0, {1144, 1544}) >= 0 &&
        (a = r.seqn(200, 0, {60, 716})) >= 0 && r.seqn(220, a + 1, {1345, 448, 1167, 1544}) >= 0 &&
        (H['%'] <= 50 || r.no(407)) && r.report(30058, 17))
        return r.status;
    // 14.
    if (r.has(697) && r.has(356) && r.has(1696) && r.has(1391) && r.no(246) && r.no(501) &&
        r.no(275) && r.no(943) && r.no(1495) && r.no(1348) && r.no(1723) && r.no(1679) &&
        r.no(358) && r.no(1335) && r.no(1581) && r.report(437, 15))
        return r.status;
    // 15.
    if (r.seq(300, 0, {1391, 503, 503, 132}) >= 0 && r.no(327) && r.no(474) && r.report(493, 5))
        return r.status;
    // 16.
    if (in(L, 401, 20999) && (a = r.seqn(300, 0, {349, 1696, 1080})) >= 0 &&
        r.seqn(100, a + 1, {164, 1652, 1080}) >= 0 && r.report(30033, 17))
        return r.status;
    // 17.
    if (r.has(1208) && r.has(980) && r.has(853) && r.has(322) && r.has(58) && r.no(1267) &&
        r.no(98) && r.no(1352) && r.no(404) && r.no(1549) && r.no(385) &&
        (r.has(1376) || r.has(1696) || r.seq(100, 0, {750, 969}) >= 0) && r.report(411, 10))
        return r.status;
    // 18.
    if (L > 29000 &&
        r.seq(250, 0,
              {298, 780, 1468, 409, 1431, 1468, 121, 1468, 16, 780, 1431, 962, 740, 1518}) >= 0 &&
        r.seq(30, 0, {168, 860, 945, 1468}) >= 0 && r.report(50102, 18))
        return r.status;
    // 19.
    if (L < 4000 && stats_digits_exceed_10e(r.histogram) &&
        stats_count_punctuation(r.histogram) > 250 && r.has(468) &&
        r.seq(100, 0, {298, 1499, 1468, 136, 860}) >= 0 && r.report(10018, 38))
        return r.status;
    // 20.
    if (L > 80000 && (a = r.nx(184)) >= 0 && r.nx(184, a + 1) == -1 &&
        (q = r.seq(500, 0, {298, 409, 1518, 16, 1468, 1468, 1618, 1468, 1618, 1618, 136, 860})) >=
            0 &&
        q > L - 300 && q - a > L - 5000 && r.report(60004, 44))
        return r.status;
    // 21.
    if (L > 50000 && (a = r.seq(250, 0, {1451, 298, 1499})) >= 0 &&
        r.seq(250, a + 1, {1468, 136, 860}) >= 0 && a > L - 500 &&
        argument_repeats_at_head(r, a, 40) && r.report(60006, 44))
        return r.status;
    // 22.
    if (L > 13000 && rule_22(r) && r.report(60008, 44)) return r.status;
    // 23.
    ByteSpan V{nullptr, 0};
    // The block ties rule 24 to rule 23, because only a successful rule 23 provides a complete V.
    if (rule_23(r, &V)) {
        if (r.report(60019, 44)) return r.status;
        // 24. Only right after rule 23 reported and the function went on.
        if (rule_24(r, V) && r.report(60020, 44)) return r.status;
    }
    // 25.
    if (in(L, 5001, 49999) && r.seq(1000, 0, {1174, 980, 1391, 980, 178, 980, 489}) >= 0 &&
        r.seq(100, 0, {980, 1345}) >= 0 && r.has(1499) && r.has(1451) && r.has(503) && r.has(189) &&
        r.has(860) && r.has(174) && r.c(1174) > 10 &&
        r.find_bytes(W, "hkey_local_machine\\software\\classes\\folder\\defaulticon\\") >= 0 &&
        r.report(60012, 44))
        return r.status;
    // 26.
    if (L > 10000 && r.has(356, 0, 200) && r.has(1174, 0, 500) && r.has(860) && r.has(87) &&
        r.c(119) > L / 100 && r.c(348) > L / 200 && r.report(60014, 44))
        return r.status;
    // 27.
    if (r.has(356, 0, 200) && r.seq(500, 0, {107, 20, 581}) >= 0 && r.c(20) > 2 && r.c(581) > 2 &&
        r.c(20) < r.c(581) && r.c(1422) > 4 && r.c(107) > 2 && r.c(1422) > r.c(107) &&
        r.report(60021, 42))
        return r.status;
    // 28.
    if (L > 3700 && r.seq(100, 0, {1174, 980, 1391, 980, 178}) >= 0 && r.has(356, 0, 30) &&
        r.has(1174, 0, 100) && r.has(860) && r.has(503) && r.has(1499) &&
        r.seq(175, 0, {174, 1389, 382, 174, 1389, 382}) >= 0 && r.report(50103, 44))
        return r.status;
    // 29.
    if (in(L, 4401, 9499) && r.seq(100, 0, {1174, 980, 1391, 980, 178}) >= 0 &&
        r.has(356, 0, 1000) && r.has(503) && r.has(1499) && r.has(1174, 0, 500) &&
        r.seq(280, 0, {174, 1389, 382, 174, 1389, 382}) >= 0 && r.report(50104, 44))
        return r.status;
    // Rules 30 and 31: one shared test, one code.
    if (L > 81920 && (a = r.nx(860)) >= 0 && r.c(860) == 1 && a > 81920 &&
        (n = r.c(1468)) > a / 16) {
        // Each hit in n weighs three, and the single bytes and F15011 are added to it. With a at
        // 90000, an n of 28000 gives 84000; another 5001 from the other terms passes the limit of
        // 89000.
        x = 3 * n + H[')'] + H['('] + H['&'] + H[0x20] + F15011;
        // 30.
        if (x > a - 1000) {
            // The braces around this test matter: without them the else of rule 31 would belong to
            // the report and not to the size test. As it stands, rule 31 is tried only when x
            // falls short, not when rule 30 matched and the function went on.
            if (r.report(20024, 44)) return r.status;
        }
        // 31.
        else if (x + H['/'] + H['-'] + H['+'] > a - 1000 && r.report(20024, 44))
            return r.status;
    }
    // 32.
    if (L > 4096 && N > 10240 && (a = r.nx(860)) >= 0 && a < 100 && r.c(860) <= 2 &&
        (n = r.c(1468)) > L / 10 && 3 * n + H[')'] + H['('] + H['&'] + F15011 > L - 300 &&
        r.report(20024, 44))
        return r.status;
    // 33.
    if (L > 163840 && (a = r.nx(860)) >= 0 && (b = r.nx(1468, a)) >= 0 &&
        (d = r.nx(1468, b + 1)) >= 0 && d < 100 && d - b < 30 && r.c(860) <= 2 &&
        (n = r.c(1468)) > L / d && 3 * n + H[')'] + H['('] + H['&'] + F15011 > L / 2 &&
        r.report(20024, 44))
        return r.status;
    // 34.
    if (rule_34(r) && r.report(20025, 44)) return r.status;
    // 35.
    if (rule_35(r) && r.report(20026, 44)) return r.status;
    // 36.
    if (L > 204800 && (a = r.nx(860)) >= 0 && (m = r.c(945, 0, a)) > 5000 && H['&'] > 5000 &&
        H[0x22] > 10000 && H['#'] > 5000) {
        // With m at 6000 the first term is 42000. The least values allowed for '&', the double
        // quote and '#' add 20003, giving 62003, which passes a third of an a of 180000.
        x = 7 * m + H['r'] + H['k'] + H['a'] + H[','] + H[')'] + H['('] + H['!'] + H[0x22] +
            H['#'] + H['&'];
        // The weight of ten applies only above 5000; at or below that, word 87 adds nothing to x.
        if (r.c(87) > 5000) x += 10 * r.c(87);
        if (x > a / 3 && r.report(20027, 44)) return r.status;
    }
    // 37.
    if (rule_37(r) && r.report(20029, 44)) return r.status;
    // 38.
    if (rule_38(r) && r.report(20030, 44)) return r.status;
    // 39.
    if (rule_39(r) && r.report(20031, 44)) return r.status;
    // 40.
    if (rule_40(r) && r.report(20032, 44)) return r.status;
    // 41.
    if (L > 81920 && (p = r.seq(20, 0, {767, 1539})) >= 0 && (q = r.seq(20, p, {767, 1539})) >= 0 &&
        q < 50 && (f = r.nx(168, q)) >= 0 && f > 81920 && r.c(168, q, f - 10) == 0 &&
        r.c(860, 0, f) == 0 && r.count_from(860, f) == 2 && r.seq(100, f, {168, 981}) >= 0 &&
        r.seq(60, 0, {767, 1539, 767, 860, 767, 168}) >= 0 && r.report(20033, 44))
        return r.status;
    // 42.
    if (L > 32768 && (e = r.nx(1451)) >= 0 && (g = r.nx(860, e)) >= 0 && e > 32768 &&
        e > g - 2000 && r.c(1468, e, g) > (g - e) / 10 && L - e > 50 &&
        args(sub(W, e, e + 50), &A) && A.count == 2 && arg_present(A, 2) && arg_string(A, 2) &&
        (x = sum_over(r, arg(A, 2)) + F15011) > 32768 && x > L - 2000 && arg_present(A, 1) &&
        len(arg(A, 1)) > 3 && occurs(r, arg(A, 1), sub(W, 0, len(arg(A, 1)) + 10)) &&
        r.report(20036, 44))
        return r.status;
    // 43.
    if (L > 32768 && (g = r.seq(20, 0, {860, 189})) >= 0 && (a = r.nx(168, g)) >= 0 &&
        (h = r.nx(1272, a)) >= 0 && g > 32768 && h > L - 100 && r.c(298, a, h) == 1 &&
        r.c(184, a, h) >= 3 && r.c(136, a, h) == 1 && r.has(119, a, h) && r.has(16, a, h) &&
        r.has(409, a, h) && args(sub(W, g, a), &A) && A.count == 1 && arg_present(A, 1) &&
        arg_string(A, 1)) {
        // A second record is needed because the string argument held in A is itself parsed as a
        // call, while A must stay intact.
        CallArguments B;
        // The inner call must have a single name as its argument, and that name has to start
        // within the first 100 bytes of the text.
        if (args(arg(A, 1), &B) && B.count == 1 && arg_present(B, 1) && arg_name(B, 1) &&
            occurs(r, arg(B, 1), sub(W, 0, len(arg(B, 1)) + 100)) && r.report(20037, 44))
            return r.status;
    }
    // 44.
    if (N > 8192 && L > 4096 && (g = r.nx(860, L / 2)) >= 0 && g > 4096 &&
        (a = r.nx(168, g)) >= 0 && (h = r.nx(1272, a)) >= 0 && h - g < 200 &&
        (q = r.seq(70, a, {298, 409, 16, 1468})) >= 0 && q < h && args(sub(W, g, q), &A) &&
        A.count == 1 && arg_present(A, 1) && arg_name(A, 1) &&
        occurs(r, arg(A, 1), sub(W, 0, len(arg(A, 1)) + 10)) && r.report(20038, 44))
        return r.status;
    // 45.
    if (L > 32768 && (g = r.nx(298)) >= 0 && in(g, 501, 2999) && r.c(530, 0, g) > 30 &&
        r.c(909, 0, g) == 1 && (a = r.nx(184, g)) >= 0 && a > 32768 && r.nx(136, a) >= 0 &&
        (h = r.nx(1272, a)) >= 0 && h > L - 50 && r.report(20039, 44))
        return r.status;
    // Rules 46 and 47: one shared test, one code.
    if (L > 40960 && (e = r.nx(1451)) >= 0 && e > 40960 && (h = r.nx(1272, e)) >= 0 &&
        (a = r.nx(1499, e)) >= 0 && (a = r.nx(1468, a)) >= 0 &&
        (a = r.seq(80, a, {136, 860, 168})) >= 0 && (a = r.seq(150, a, {298, 16})) >= 0 && a < h) {
        // Sets the limit for both rules once: with h at 50000, a sum has to be above 48000. Rule
        // 47 tries three other pairs of bytes against the same t.
        t = h - 2000;
        // 46.
        if (t < H['|'] + H['%'] + H[0x22] + H['_'] + F15011 && r.report(20040, 44)) return r.status;
        // 47. After rule 46, whether it reported or not.
        if ((t < H['*'] + H['&'] + F15011 || t < H['$'] + H['_'] + F15011 ||
             t < H['$'] + H['~'] + F15011) &&
            r.report(20040, 44))
            return r.status;
    }
    // 48.
    if (L > 32768 && (g = r.nx(168)) >= 0 && g > 32768 && g > L - 1000 && (h = r.nx(860)) >= 0 &&
        r.c(503, g, h) == 1 && r.c(1272, g, h) == 1 && H[0x22] > H['('] && H['('] > 10000 &&
        H[0x22] + H[')'] + H['('] > 32768 && args(sub(W, h, h + min_of(L - h, 20)), &A) &&
        A.count == 1 && arg_present(A, 1) && arg_name(A, 1) && len(arg(A, 1)) > 3 &&
        occurs(r, arg(A, 1), sub(W, 0, 2 * len(arg(A, 1)))) && r.report(20041, 44))
        return r.status;
    // 49.
    if (L > 102400 && (p = r.seq(100, 0, {168, 860, 1272})) >= 0 &&
        (q = r.seq(40, p, {860, 1586})) >= 0 && q < 300 && (k = r.nx(1174, q)) >= 0 &&
        (n = r.c(1468, q, k)) > 10000 && k > 102400 &&
        3 * n + H['-'] + H['+'] + H[')'] + H['('] + H['&'] + H[0x20] + F15011 > k - q - 1000 &&
        r.report(20042, 44))
        return r.status;
    // 50.
    if (L > 163840 && r.c(168) == 0 && (p = r.seq(20, L - 2048, {298, 409})) >= 0 &&
        (a = r.seq(50, p, {136, 298, 409, 860})) >= 0 && p > 163840 &&
        single_name_repeats(r, p, a, 100) && r.report(20043, 44))
        return r.status;
    // 51.
    if (L > 131072 && (g = r.nx(503)) >= 0 && (h = r.nx(1272, g)) >= 0 && g > 131072 &&
        h - g > 500 && r.c(503, g, h) >= 8 && r.c(860, g, h) == 1 && L - g > 30 &&
        args(sub(W, g, g + 30), &A) && A.count == 3 && arg_present(A, 1) && arg_name(A, 1) &&
        arg_present(A, 2) && arg_string(A, 2) && len(arg(A, 2)) > 2 &&
        occurs(r, arg(A, 1), sub(W, 0, 200)) && sum_over(r, arg(A, 2)) > h / 2 &&
        r.report(20044, 44))
        return r.status;
    // 52.
    if (N > 65536 && in(L, 51, 1023) && r.c(168) == 0 && (g = r.nx(860)) >= 0 && g > 100 &&
        L - g < 30 && (p = r.seq(20, g - 100, {298, 409})) >= 0 && r.c(1468, p, g) == 1 &&
        r.c(16, p, g) == 1 && r.c(136, p, g) == 1 && p + 10 < L &&
        single_name_repeats(r, p, p + 10, 50) && r.report(20045, 44))
        return r.status;
    // 53. An empty string argument has no first byte: the rule does not hold.
    if (L > 81920 && F15011 > L / 2 && (g = r.nx(860)) >= 0 && L - 2 * g < 50 &&
        (e = r.nx(1451, g - 100)) >= 0 && r.c(298, e, g) == 1 && r.c(1468, e, g) == 1 &&
        r.c(136, e, g) == 1 && e + 20 < L && args(sub(W, e, e + 20), &A) && A.count == 2 &&
        arg_present(A, 1) && arg_name(A, 1) && arg_present(A, 2) && arg_string(A, 2) &&
        (b = arg_first_byte(A, 2)) >= 0 && H[static_cast<u8>(b)] > e / 10 &&
        occurs(r, arg(A, 1), sub(W, 0, 50)) && r.report(20046, 44))
        return r.status;
    // 54.
    if (L > 163840 && (g = r.nx(860, L - 100)) >= 0 && r.c(168, 0, g) == 0 && r.c(184, 0, g) == 0 &&
        H[0x22] > 100 && H['='] > 1000 && H['&'] + H[0x20] > L / 2 && rule_54_walk(r) &&
        r.report(20047, 44))
        return r.status;
    // 55.
    if (L > 16384 && (e = r.nx(1451)) >= 0 && e > 4096 && (g = r.nx(860, e)) >= 0 &&
        (a = r.nx(1499, e)) >= 0 && (a = r.nx(1468, a)) >= 0 &&
        (a = r.seq(40, a, {136, 168, 945})) >= 0 && (a = r.seq(70, a, {298, 1468, 16})) >= 0 &&
        (a = r.nx(87, a)) >= 0 && a < g && H['*'] + F15011 > g - 2000 && r.report(20048, 44))
        return r.status;
    // 56.
    if (L > 131072 && (g = r.nx(860)) >= 0 && g > 131072 && (h = r.nx(1272, L - 100)) >= 0 &&
        r.c(981, g, h) == 1 && r.c(168, 0, g) == 0 && r.c(1468, g, h) > 200 && g + 20 < L &&
        single_name_repeats(r, g, g + 20, 20) && r.report(20049, 44))
        return r.status;
    // 57.
    if (L > 10240 && (p = r.seq(50, L - 4096, {767, 945})) >= 0 && p > 10240 &&
        (a = r.seq(50, p, {860, 767, 168, 945})) >= 0 && r.c(168, 0, p) == 0 &&
        r.count_from(981, a) == 1 && p + 20 < L && single_name_repeats(r, p, p + 20, 20) &&
        r.report(20050, 44))
        return r.status;
    // 58.
    if (rule_58(r) && r.report(20051, 44)) return r.status;
    // 59.
    if (L > 51200 && F15011 > L / 3 && F15011 + H['.'] > L / 2 && (e = r.nx(1451)) >= 0 &&
        (g = r.nx(860, e)) >= 0 && e < 1024 && g - e > 51200 &&
        (a = r.seq(50, g - 100, {298, 1499})) >= 0 && r.c(136, a, g) == 1 && r.report(20052, 44))
        return r.status;
    // 60.
    if (rule_60(r) && r.report(20053, 44)) return r.status;
    // 61.
    if (N > 204800 && L > 102400 && (p = r.seq(30, 0, {945, 87})) >= 0 && (a = r.nx(860, p)) >= 0 &&
        a - p > 102400 && r.count_from(168, a) > 10 && r.count_from(860, a + 100) == 0 &&
        a + 50 < L && single_name_repeats(r, a, a + 50, 50) && r.report(20055, 44))
        return r.status;
    // 62. The first chain is looked up in stream 0 whatever the stream.
    if ((p = r.on(0).seq(30, 0, {914, 440})) >= 0 && (a = r.seq(80, p, {1165, 815})) >= 0 &&
        (a = r.seq(100, a, {482, 1552, 866})) >= 0 && r.seq(100, a, {504, 382}) >= 0 &&
        r.c(482, p, a) >= 3 && a - p < 700 && (k = r.nx(1544, a)) >= 0 && k - a < 80 &&
        r.report(20059, 27))
        return r.status;
    // 63.
    if ((p = r.seq(100, 0, {184, 184, 168, 356})) >= 0 && r.seq(500, p, {107, 20, 581}) >= 0 &&
        r.c(20) >= 2 && r.c(581) >= 2 && r.c(20) <= r.c(581) && r.c(1422) > 4 && r.c(107) > 2 &&
        r.c(1422) > r.c(107) && r.report(20061, 27))
        return r.status;
    // 64.
    if (in(L, 501, 2047) && (p = r.seq(20, 0, {1501, 111, 114})) >= 0 &&
        (q = r.seq(100, p, {986, 853, 853, 656})) >= 0 &&
        (q = r.seq(150, q, {168, 1387, 111, 114, 21, 298, 1584})) >= 0 &&
        (q = r.seq(150, q, {168, 111, 114, 1440, 473, 614, 809, 1444, 1709})) >= 0 &&
        (q = r.seq(22, q, {111, 114, 248})) >= 0 && (q = r.seq(22, q, {1354, 512})) >= 0 &&
        in(q - p, 501, 1023) && r.report(20072, 27))
        return r.status;
    // 65.
    if (L < 1024 && (p = r.seq(60, 0, {855, 480, 1291, 627})) >= 0 &&
        (q = r.seq(40, p, {1174, 980, 1391})) >= 0 && q - p < 60 && (k = r.nx(170, q)) >= 0 &&
        k - q < 50 && r.report(60029, 42))
        return r.status;
    // 66.
    if (in(L, 6001, 6999) && H['a'] > L / 3 && (p = r.seq(30, 0, {1592, 852})) >= 0 &&
        (q = r.nx(793, p)) >= 0 && q < 50 && L - q > 1024 &&
        r.hash(sub(W, q + 10, q + 310)) == 0x85406fc2u && r.report(20122, 46))
        return r.status;
    // 67.
    if (in(N, 3073, 4095) && L > N / 2 && L < N - 800 && in(r.c(530), 91, 119) &&
        (a = r.nx(356)) >= 0 && a < 10 && (b = r.nx(980, a)) >= 0 &&
        (q = r.seq(50, b, {151, 1174, 330})) >= 0 && r.c(530, b, q) == 26 &&
        (e = r.seq(80, q, {503, 1451, 530, 1468})) >= 0 && (h = r.nx(860, q)) >= 0 &&
        r.c(530, e, h) > 50 && (f = r.nx(168, h)) >= 0 && (k = r.nx(168, f + 8)) >= 0 &&
        r.c(530, f, k) > 15 && k > L - 10 && r.report(20127, 27))
        return r.status;
    // 68.
    if (N < 8192 && in(L, 3073, 6143) && r.c(184, 0, 200) > 10 && (a = r.nx(503)) >= 0 &&
        (a = r.seq(300, a, {87, 298, 16, 136, 87})) >= 0 && r.nx(377, a) >= 0 &&
        (m = r.nx(322, L / 2)) >= 0 && (h = r.nx(507, m)) >= 0 && h - m < 160 &&
        (h = r.seq(80, h, {322, 448, 1167})) >= 0) {
        i32 j = 0;
        // There are two accepted endings: one chain less than 100 bytes from the end, or two
        // chains in a row less than 80 from it. If the first chain is found but lies too far from
        // the end, the second form is still tried.
        if ((((j = r.seq(50, h, {1391, 1376, 1189})) >= 0 && L - j < 100) ||
             ((k = r.seq(50, h, {1317, 750})) >= 0 && (k = r.seq(50, k, {750, 1376})) >= 0 &&
              L - k < 80)) &&
            r.report(60031, 42))
            return r.status;
    }
    // 69.
    if (N < 16384 && in(L, 8193, 12287) && H['&'] > 150 && r.c(184, 0, 100) > 5 &&
        r.seq(300, 0, {87, 298, 16, 136, 87}) >= 0 &&
        (a = r.seq(80, L / 2, {322, 448, 1167})) >= 0 && (b = r.seq(40, a, {1467, 65})) >= 0 &&
        (d = r.seq(40, b, {322, 716})) >= 0 && d - b < 2048 && r.c(1376, b, d) == 4 &&
        (k = r.nx(507, d)) >= 0 && in(k - d, 301, 349) && r.has(88, d, k) && r.report(60032, 42))
        return r.status;
    // 70.
    if (in(N, 159745, 168959) && in(L, 120833, 123903) && (e = r.nx(1451)) >= 0 && e > 120832 &&
        5 * e / 7 < F15011 && (q = r.seq(120, e, {136, 860, 168, 1468, 1272})) >= 0 && L - q < 20 &&
        e + 25 < L && args(sub(W, e, e + 25), &A) && A.count == 2 && arg_present(A, 1) &&
        arg_name(A, 1) && arg_present(A, 2) && arg_string(A, 2) && len(arg(A, 2)) == 1 &&
        H[arg(A, 2).data[0]] > L / 4 && occurs(r, arg(A, 1), sub(W, 0, len(arg(A, 1)))) &&
        r.report(60033, 44))
        return r.status;
    // 71.
    if (N < 2048 && in(L, 513, 1023) && (a = r.nx(1144)) >= 0 && a < 30 && r.has(1544) &&
        r.has(1391) && r.has(239) && r.has(1208) && (p = r.seq(20, 0, {116, 786})) >= 0 &&
        r.nx(418, p) >= 0 && r.seq(15, 0, {1468, 637, 899}) >= 0 && r.report(60034, 42))
        return r.status;
    // 72.
    bool no_memory = false;
    // The result is kept until the flag has been looked at, since false can mean either no match
    // or no buffer.
    const bool held = rule_72(r, &no_memory);
    // Lack of memory ends the whole function, so neither rule 73 nor those after it are tried.
    if (no_memory) return STATUS_NO_MEMORY;
    if (held && r.report(60035, 42)) return r.status;
    // 73.
    if (N < 5120 && L > 4096 && F15011 > L / 5 && r.nx(860) >= 0 &&
        (p = r.seq(16, 0, {668, 168})) >= 0 && (k = r.nx(1272)) >= 0 && k - p > 2048 &&
        r.seq(k - p, p, {298, 409, 189, 16, 1518, 962, 136}) >= 0 && r.c(530, p, k) == 10 &&
        (m = r.nx(929, k)) >= 0 && r.nx(771, m) >= 0 && r.report(60036, 42))
        return r.status;
    // 74.
    if (in(L, 65537, 131071) && N - L > 16384 && F15011 > L / 2 && H[0x20] > 32768 &&
        stats_count_letters(r.histogram) < 1024 && (g = r.nx(860)) >= 0 && (f = r.nx(168)) >= 0 &&
        L - g < 500 && L - f < 500 && (k = r.count_from(1272, g)) >= 2 &&
        r.count_from(168, g) == 2 * k && r.report(20134, 27))
        return r.status;
    // 75.
    if (in(N, 4097, 10239) && L > 1024 && L < N / 3 && in(r.c(530), 11, 149) &&
        (a = r.nx(356)) >= 0 && a < 10 && (b = r.nx(980, a)) >= 0 &&
        (q = r.seq(50, b, {151, 1174, 330})) >= 0 && (e = r.seq(50, q, {503, 1451})) >= 0 &&
        (h = r.nx(860, q)) >= 0 && r.c(530, e, h) > 5 && (f = r.nx(168, h)) >= 0 &&
        (k = r.nx(168, f + 8)) >= 0 && r.c(164, f, k) == 1 && r.c(448, f, k) == 1 &&
        r.report(20137, 27))
        return r.status;
    // Reached only if no report ended the function. The same context is passed on, and the status
    // of the later rules becomes the result. F15010 is read above only for this call.
    return rules_script_set1_late(r, F15011, F15010);
}
