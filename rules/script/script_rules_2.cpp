// Script rule function 2 (rules_script_set2), rules 1-94: word counts and chains over the working
// text, byte-histogram shapes, line layouts, command lines, dictionary-2 words inside stretches
// of text and fingerprints by the host's hash. VBScript is queried on word stream 2, other content
// on stream 0. The function goes on in rules_script_set2_rest.
//
// Every span a rule takes lies inside its text: a span that would cross an end is refused, so a
// search, comparison or hash over it does not hold, and neither does a negative test on it.
#include <cstring>

#include "module/char_class.h"
#include "rules/script/script_rules.h"
#include "rules/script/script_rules_2.h"
#include "text/dictionaries.h"
#include "text/statistics.h"
#include "text/text_helpers.h"

namespace {

// X[a..b), empty (no bytes) when it does not lie inside X.
ByteSpan sub(const ByteSpan& x, i32 a, i32 b) {
    // The outcome of slice is not passed on, so callers recognise a refused range by what is left
    // here: a null pointer and length 0. occurs and rule_79_assignment test the pointer before
    // they read through it.
    ByteSpan out{nullptr, 0};
    slice(x, a, b, &out);
    return out;
}

// The end is the length of x itself, so the only thing that can be refused here is the start a,
// for instance one below 0.
ByteSpan sub_from(const ByteSpan& x, i32 a) { return sub(x, a, len(x)); }

// This and the next two are plain functions from a byte to bool, because first_byte takes such a
// function as its last argument and uses it to choose the byte to stop at.
bool is_letter(u8 b) { return char_is(b, CHAR_LETTER); }
bool is_equals(u8 b) { return b == '='; }
bool is_double_quote(u8 b) { return b == '"'; }

// d1find / d2find as tests: the word's first m bytes occur in X.
bool d1has(const RuleContext& r, i32 w, i32 m, const ByteSpan& x) { return r.d1find(w, m, x) >= 0; }
// Rule 12 passes m = 7, so a longer word may differ from its eighth byte on and still count. Calls
// that need no such cut use r.d2in, which takes no length.
bool d2has(const RuleContext& r, i32 k, i32 m, const ByteSpan& x) { return r.d2find(k, m, x) >= 0; }

// The bytes of Y occur in X.
bool occurs(const RuleContext& r, const ByteSpan& y, const ByteSpan& x) {
    // A null y marks a span that was refused. It answers false before any search, so a name that
    // could not be taken never counts as found.
    return y.data && r.find_bytes(x, y.data, len(y)) >= 0;
}

// Y := the letters and spaces of W, in order, in the buffer (which holds |W| bytes).
ByteSpan letters_and_spaces(const ByteSpan& w, const WorkBuffer& buffer) {
    // n grows by at most one for each byte read, so it never passes i and the writes stay within a
    // buffer of |W| bytes. W itself is left unchanged.
    i32 n = 0;
    u8* out = buffer.data();
    for (i32 i = 0; i < len(w); ++i) {
        const u8 b = w.data[i];
        // Digits, carets and punctuation drop out and the kept bytes close up. For W = p^o^w 1 the
        // output is the four bytes p, o, w and space, so a word broken up by carets becomes
        // searchable as one piece.
        if (b == ' ' || is_letter(b)) out[n++] = b;
    }
    // The span points into the buffer and owns nothing. It must not be used after the WorkBuffer
    // goes out of scope, which is why rules 21 and 68 do their searches in the block that holds
    // the buffer.
    return ByteSpan{out, static_cast<u32>(n)};
}

// 3. The walk over the occurrences of word 298 with no letter before them.
i32 count_298_with_1499(const RuleContext& r) {
    i32 n = 0;
    for (i32 p = 0; p < len(r.W); ++p) {
        // dl gives the position of the occurrence itself, and the loop's ++p then moves one byte
        // past it, so the same occurrence is not found twice.
        p = r.dl(298, p, r.W, 1);
        // The loop has to be left here. Otherwise ++p would turn -1 into 0 and the walk would
        // start again from the beginning without end.
        if (p == -1) break;
        // Both windows start at the occurrence. Word 1499 must lie within 20 bytes, and one of
        // words 1539 and 1224 within 50. An occurrence closer than 20 bytes to the end of W is not
        // counted, because its window would cross the end.
        if (r.has(1499, p, p + 20) && (r.has(1539, p, p + 50) || r.has(1224, p, p + 50))) ++n;
    }
    return n;
}

// 12 and 14. The graded outcome after the shared conditions.
Outcome rule_12_14(const RuleContext& r, i32 F15010) {
    const i32 L = len(r.W);
    i32 a, b, k;
    // a is set inside the condition, so the terms that read it must stay behind the search. The
    // rule wants word 1592 in the first 100 bytes, over 80% of W under feature 15010 and fewer
    // than 50 spaces and line-break bytes together.
    if (!(in(L, 1000, 10000) && (a = r.nx(1592)) >= 0 && a < 100 && pct(F15010, L) > 80 &&
          r.H[0x20] + r.H[0x0D] + r.H[0x0A] < 50 && a + 100 < L / 2))
        return kNoOutcome;
    // a may move to the next occurrence after a word 1592 with no letter before it.
    if (in(r.c(1592), 3, 4) && (b = r.dl(1592, 0, r.W, 1)) >= 0 && (k = r.nx(1592, b + 1)) >= 0 &&
        k + 100 < L / 2 && in(k - a, 100, 200) && r.c(330, b, k) == 1 && r.c(1040, b, k) == 1)
        a = k;
    // This range lies inside W on both ways to a: either a is below 100 with L at least 1000, or a
    // is the k for which k + 100 < L / 2 was just tested.
    const ByteSpan X = sub(r.W, a + 10, a + 110);
    // Words 310, 576 and 236 are compared by their first seven bytes only. Word 310 is required
    // together with one of the other two, and the 500 bytes from a + 100 on must hold no space.
    if (!(d2has(r, 310, 7, X) && a + 1024 < L && lacks(r.W, a + 100, a + 600, ' ') &&
          (d2has(r, 576, 7, X) || d2has(r, 236, 7, X))))
        return kNoOutcome;
    // The three closing words are tried in a fixed order, and a later one is looked up only when
    // the earlier one is absent from a on. A word 540 close to a therefore hides a word 1376 at
    // the very end.
    i32 y = r.nx(540, a);
    if (y == -1) y = r.nx(222, a);
    if (y == -1) y = r.nx(1376, a);
    // For L = 5000, a = 50 and y = 4900, y lies past 4800 and the span y - a is 97% of W, so 20548
    // is reported. This test comes first, and 20549 is the fallback for texts without a closing
    // word in that place.
    if (y >= 0 && y > L - 200 && pct(y - a, L) > 90) return Outcome{20548, 46};
    // The last ten bytes are left out of the search, so a space at the very end does not spoil the
    // match. More than 300 bytes must follow a + 110, or the absence of spaces would say little.
    if (a + 110 < L && L - a - 110 > 300 && lacks(r.W, a + 100, L - 10, ' '))
        return Outcome{20549, 46};
    return kNoOutcome;
}

// 15 and 16. Chosen by the option-3 value of the command line between words 1592 and 1376.
Outcome rule_15_16(const RuleContext& r, i32 F15010, i32 F15012) {
    const i32 L = len(r.W);
    i32 a, e, d, v;
    CommandLineOptions o{};
    // v is set by the count of word 87 and then scales the next two ranges. With v = 20 the text
    // needs 20 to 100 opening parentheses and 20 to 160 ampersands. The fields of o are read only
    // after command_options has answered true for the span from a to e.
    if (!(in(L, 1024, 20000) && (a = r.nx(1592)) >= 0 && (e = r.nx(1376, a)) >= 0 &&
          (d = e - a) > 200 && pct(d, L) > 10 && d > L / 8 && in(v = r.c(87), 11, 59) &&
          in(r.H['('], v, 5 * v) && in(r.H['&'], v, 8 * v) && pct(r.H[')'], r.H['&']) > 60 &&
          r.has_from(1659, e) &&
          (pct(F15010, L) > 70 || (pct(F15010, L) > 50 && pct(F15010 + F15012, L) > 70)) &&
          a + 100 < L && command_options(sub(r.W, a, e), &o) && o.option_count > 2 &&
          o.argument_length > 80 && o.option4_seen && o.option1_value == 4))
        return kNoOutcome;
    // Only the option-3 value separates the two outcomes. With another value nothing is reported,
    // even though all the shared conditions held.
    if (o.option3_value == 2) return Outcome{20555, 46};
    if (o.option3_value == 3) return Outcome{20556, 46};
    return kNoOutcome;
}

// 22. From a, the first single quote and the run of name characters after it; false when the walk
// reaches the end of W.
bool quoted_name_run(const RuleContext& r, i32 a, i32* q, i32* end) {
    const i32 L = len(r.W);
    // For the text x'ab; and a = 0 the quote is found at 1 and the name run stops at 4, so q
    // becomes 1 and end becomes 4. The distance end - q therefore counts the quote but not the
    // byte that stopped the run.
    i32 i = a;
    while (i < L && r.W.data[i] != 0x27) ++i;
    if (i >= L) return false;
    *q = i++;
    while (i < L && char_is(r.W.data[i], CHAR_NAME)) ++i;
    // A run that reaches the last byte of W has no byte closing it and is refused, although q has
    // been set by then. Rule 22 reads q and end only after this function has answered true.
    if (i >= L) return false;
    *end = i;
    return true;
}

// 28. The first of words 239, 1134, 480 that starts before a decides.
bool rule_28_decides(const RuleContext& r, i32 a) {
    const i32 L = len(r.W);
    // The order of this list decides, not the order in the text: word 239 is looked at before word
    // 1134 even when 1134 comes earlier in W.
    for (const i32 w : {239, 1134, 480}) {
        const i32 z = r.nx(w);
        // A word that is absent or starts at or after a passes the decision on to the next one in
        // the list. Only the first occurrence in W is considered for each word.
        if (z == -1 || z >= a) continue;
        if (w == 480 && !r.has(1544, z, a)) return false;
        // This ends the search with either answer. For L = 300 and a = 100, a word at 40 gives the
        // distance 60, inside 30 to 150, and answers true. A word at 80 gives 20 and answers
        // false, with no try of the remaining words.
        return in(a - z, L / 10, L / 2);
    }
    return false;
}

// 31. At most three occurrences of word 944 from offset 100 on.
bool rule_31_walk(const RuleContext& r) {
    i32 p = 0;
    for (i32 pass = 0; pass < 3; ++pass) {
        p = r.nx(944, p);
        // Besides ending the walk when the word runs out, the limit of 100 keeps the widest window
        // below, which starts at p - 100, from beginning before W.
        if (p == -1 || p < 100) return false;
        // All three words must come shortly before the occurrence, each within its own distance:
        // 853 within 20 bytes, 1539 within 50 and 184 within 100. Only then are the dictionary-2
        // words looked for in the 50 bytes before it.
        if (r.has(1539, p - 50, p) && r.has(184, p - 100, p) && r.has(853, p - 20, p)) {
            const ByteSpan X = sub(r.W, p - 50, p);
            if (r.d2in(235, X) || r.d2in(464, X)) return true;
        }
        // The next search starts at p itself, so p has to move past this occurrence or the
        // remaining passes would find it again.
        p += 4;
    }
    return false;
}

// 36. A name token of 8..20 bytes at p + 4, without its first two bytes.
bool name_after(const RuleContext& r, i32 p, ByteSpan* out) {
    ByteSpan token{nullptr, 0};
    // The lower bound of 8 also protects the subtraction below. The length is unsigned, and a
    // token shorter than two bytes would make it wrap. As it stands, at least six bytes are handed
    // out.
    if (!(p + 20 <= len(r.W) && name(sub(r.W, p + 4, p + 20), &token) && in(len(token), 8, 20)))
        return false;
    *out = ByteSpan{token.data + 2, token.length - 2};
    return true;
}

// Takes a name after the second and after the third word 1244 and requires both to turn up again
// in the part of W from e on. The caller has already counted exactly three such words, and e is
// the later word 532.
bool rule_36_names(const RuleContext& r, i32 e, i32 F15015) {
    ByteSpan N1{nullptr, 0}, N2{nullptr, 0};
    // The first occurrence serves only as a starting point, with no name read after it. It must
    // lie before e, as must the second one, for the search to go on.
    i32 p = r.nx(1244);
    if (!(p < e)) return false;
    if (!((p = r.nx(1244, p + 4)) >= 0 && name_after(r, p, &N1))) return false;
    ++p;
    if (!(p < e)) return false;
    if (!((p = r.nx(1244, p + 4)) >= 0 && name_after(r, p, &N2))) return false;
    // The names were read further up in W, so requiring them in this tail means that each is used
    // again after e. A match on the place it was read from does not count, as long as that place
    // is before e.
    const ByteSpan tail = sub_from(r.W, e);
    return in(F15015, 25, 40) && occurs(r, N1, tail) && occurs(r, N2, tail);
}

// 37. r passes pairing word 1031 with the next word 1272; a failed search for 1272 sends the next
// pass back to offset 9, so a pair may count again.
bool rule_37_walk(const RuleContext& r, i32 passes, i32 a) {
    // p is where the last pass ended, n counts the fitting pairs and z keeps the furthest end
    // among them.
    i32 p = 0, n = 0, z = 0;
    for (i32 pass = 0; pass < passes; ++pass) {
        // The search starts ten bytes after the word 1272 of the last pass, so with p = 0 the
        // first pass skips the opening ten bytes of W. When word 1031 is not found, p stays as it
        // is and the remaining passes run out without effect.
        const i32 o = r.nx(1031, p + 10);
        if (o == -1) continue;
        const i32 q = r.nx(1272, o);
        p = q;
        if (q == -1) continue;
        const i32 d = q - o;
        // This is the shortest distance that the three shapes below can use, and it spares the
        // counting for closer pairs.
        if (d < 151) continue;
        // Each shape ties a distance to its own words. A pair 300 bytes apart may fit any of the
        // three. seq must also answer a position between o and q, so an absent sequence, which
        // gives -1, fails along with one that starts only after q.
        const bool counts =
            (in(d, 250, 400) && r.c(507, o, q) == 1 && r.c(860, o, q) == 1 &&
             in(r.seq(80, o, {980, 1646, 164}), o, q)) ||
            (in(d, 200, 350) && r.c(507, o, q) == 1 && r.c(182, o, q) == 1 &&
             in(r.seq(150, o, {980, 1646, 164, 324, 1382}), o, q)) ||
            (in(d, 150, 300) && r.c(1561, o, q) == 1 && in(r.seq(80, o, {1174, 1382}), o, q));
        if (counts) {
            ++n;
            z = max_of(z, q);
        }
    }
    // Exactly three fitting pairs are needed, not at least three. With L = 1000, a = 50 and the
    // last pair ending at 900, the span is 85% of W and passes.
    return n == 3 && pct(z - a, len(r.W)) > 80;
}

// 38. Lines of 80..250 bytes beginning with dictionary-2 word 518 and holding words 488, 1327,
// 605 (and 301 when g) in order.
i32 rule_38_lines(const RuleContext& r, bool g) {
    const i32 L = len(r.W);
    i32 m = 0;
    // The last useful i is L - 81, since a line starting at i + 1 then has exactly 80 bytes left.
    // Text before the first line break is not looked at as a line, because each line is found
    // through the break in front of it.
    for (i32 i = 0; i < L - 80; ++i) {
        if (!is_line_break(r.W.data[i])) continue;
        const i32 n = line(sub(r.W, i + 1, L));
        // i now stands on the first byte of the line. For a line whose length is out of range the
        // loop simply goes on from there, byte by byte, to the next break.
        ++i;
        if (!in(n, 80, 250)) continue;
        ByteSpan Y = sub(r.W, i, i + n);
        // The first line of fitting length that starts differently ends the walk, and the count so
        // far is the answer. Such a line is not skipped, so it also keeps later good lines from
        // counting.
        if (!pre2(Y, 518)) break;
        // wseek narrows Y as it goes, so the order of these calls is the order the words must have
        // in the line. With n = 150, more than 50 bytes must be left after word 488. Y is a local
        // span, and W is not touched.
        if (!(r.wseek(&Y, 488) && len(Y) > n / 3 && r.wseek(&Y, 1327) && r.wseek(&Y, 605))) break;
        if (g && !r.wseek(&Y, 301)) break;
        // What is left of the line after the last word must be 8 to 50 bytes long. A line that
        // misses this is not counted, but the walk continues.
        if (in(len(Y), 8, 50)) {
            ++m;
            // Together with the loop's ++i this lands on the last of the line's n bytes. With i =
            // 101 and n = 120, i becomes 219 and then 220, which is 101 + 119, so the break
            // leading to the next line is still seen.
            i += n - 2;
        }
    }
    return m;
}

// 39. Lines of the first 16384 raw bytes that begin with a single quote; those going on with ','
// are counted with their lengths. A byte outside R matches nothing.
bool rule_39_walk(const RuleContext& r) {
    i32 t = 0, m = 0, sum = 0;
    for (i32 i = 0; i <= 16383; ++i) {
        const i32 b = byte_at(r.R, i);
        // byte_at answers a negative number outside R, so b is tested before the cast. Cast to an
        // unsigned byte, it would look like an ordinary byte value.
        if (!(b >= 0 && is_line_break(static_cast<u8>(b)) && byte_at(r.R, i + 1) == 0x27)) continue;
        const i32 n = line(sub(r.R, i + 1, 16384));
        // t counts every line found to begin with a single quote, and m only those with a comma
        // behind it. The final test compares the two.
        ++t;
        // The lower bound on n keeps n - 2 from being negative, so the walk never steps backwards.
        if (byte_at(r.R, i + 2) == ',' && n >= 2) {
            ++m;
            sum += n;
            // Here i is still on the break before the line, so after the loop's ++i the walk
            // stands on the next-to-last byte of the line. A line ending in two bytes, CR and LF,
            // still has both of them examined.
            i += n - 2;
        }
    }
    // One line that begins with a quote but no comma makes m differ from t and fails the rule. The
    // counted lines must also fill over 95% of the 16384 bytes: a sum of 15800 is about 96% and
    // passes.
    return t > 0 && m == t && pct(sum, 16384) > 95;
}

// 43. At most r occurrences of word 536 before a stretch holding dictionary-2 word 342.
bool rule_43_walk(const RuleContext& r, i32 passes, i32 a) {
    const i32 L = len(r.W);
    i32 p = 0;
    for (i32 pass = 0; pass < passes; ++pass) {
        // The search starts one byte after the last occurrence, and at offset 1 on the first pass,
        // so a word at the very start of W is not used.
        const i32 e = r.nx(536, p + 1);
        // Fewer than 30 bytes after the word would make the stretch below cross the end of W.
        // Later occurrences lie closer still to the end, so the walk stops instead of trying them.
        if (e == -1 || L - e < 30) return false;
        if (r.d2in(342, sub(r.W, e, e + 30))) {
            // The first stretch holding word 342 settles the rule. If the command line read from a
            // does not have the wanted options, the answer is false, and the remaining occurrences
            // are not tried.
            CommandLineOptions o{};
            return command_options(sub(r.W, a, L), &o) && o.option3_value == 2 &&
                   o.option_count > 1 && o.argument_length > 200;
        }
        p = e;
    }
    return false;
}

// 51. Counts the line breaks not followed by '#' (e) and the lines of 100..200 bytes beginning
// with dictionary-2 word 518 or 135 that hold words 884 and 605 (m).
void rule_51_lines(const RuleContext& r, i32* e_out, i32* m_out) {
    const i32 L = len(r.W);
    i32 e = 0, m = 0;
    // The same bound as in rule_38_lines. The caller has tested L > 80, so there is at least one
    // position to look at.
    for (i32 i = 0; i < L - 80; ++i) {
        if (!is_line_break(r.W.data[i])) continue;
        // This is counted before the line is measured, so breaks in front of short lines, long
        // lines and the line that ends the walk are all included in e.
        if (byte_at(r.W, i + 1) != '#') ++e;
        ++i;
        const i32 n = line(sub(r.W, i, L));
        if (!in(n, 100, 200)) continue;
        ByteSpan Y = sub(r.W, i, i + n);
        // A line of fitting length with another beginning stops both counts. The caller compares e
        // and m with the number of words 605, so stopping early usually makes the rule fail.
        if (!pre2(Y, 518) && !pre2(Y, 135)) break;
        if (!(r.wseek(&Y, 884) && r.wseek(&Y, 605))) break;
        // The part of the line after word 605 must be 10 to 40 bytes long. Both searches above
        // have narrowed Y to exactly that part.
        if (in(len(Y), 10, 40)) {
            ++m;
            // i is on the first byte of the line here, so this step and the loop's ++i lead to the
            // last byte of the line, where the next break can be found.
            i += n - 2;
        }
    }
    *e_out = e;
    *m_out = m;
}

// 52. The occurrences of word 275 after offset 10 that have dictionary-2 word 552 three bytes
// before them, counted in a row up to r.
i32 rule_52_count(const RuleContext& r, i32 limit) {
    const i32 t = dict_word_length(DICT_2, 552);
    i32 n = 0, p = 10;
    while (true) {
        // p starts at 10, so the first search begins at 11. It also follows that p - 3 below is at
        // least 8 and cannot fall before W.
        p = r.nx(275, p + 1);
        if (p == -1 || p + t > len(r.W)) break;
        // An occurrence without word 552 in front of it ends the count rather than being skipped,
        // so the result is the length of an unbroken row counted from the first occurrence.
        if (!pre2(sub_from(r.W, p - 3), 552)) break;
        // The count never exceeds the limit. Rule 52 passes the number of words 275 in W and
        // requires the same number back.
        if (++n == limit) break;
    }
    return n;
}

// 54. An '=' with a double quote two bytes on starting a line longer than half of W.
bool rule_54_walk(const RuleContext& r) {
    const i32 L = len(r.W);
    for (i32 i = 0; i < L / 2; ++i) {
        // The byte between the equals sign and the double quote may be anything, a space or an
        // escape for instance.
        if (!(r.W.data[i] == '=' && byte_at(r.W, i + 2) == 0x22)) continue;
        const i32 n = line(sub(r.W, i, L));
        // The line is measured from the equals sign, not from its real start. For L = 20000 and an
        // equals sign at 3000, a stretch of 12000 bytes to the line's end passes the limit of
        // 10000.
        if (n > L / 2) return true;
        // The rest of the measured line is skipped, so a second equals sign on the same line is
        // not tried. The walk looks only at the first half of W, since a later start could not
        // leave more than half.
        i += n;
    }
    return false;
}

// 55. The dictionary-2 words after each word 936 followed by '.'.
bool rule_55_walk(const RuleContext& r) {
    // The order matters, because the first of these words found in a stretch takes the hit and the
    // others are not looked for there.
    static const i32 kWords[4] = {494, 94, 298, 61};
    i32 hits[4] = {};
    const i32 L = len(r.W);
    for (i32 p = 0; p < L;) {
        p = r.nx(936, p);
        if (p == -1 || p + 50 > L) break;
        // The step is made before the test for the dot, so an occurrence without one has also been
        // passed and the loop always moves forward. The dot is expected six bytes after the start
        // of the word.
        p += 6;
        if (byte_at(r.W, p) != '.') continue;
        // The stretch begins with the dot and ends 36 bytes after the start of word 936. The test
        // for p + 50 above guarantees that it lies inside W.
        const ByteSpan X = sub(r.W, p, p + 30);
        for (i32 k = 0; k < 4; ++k) {
            if (r.d2in(kWords[k], X)) {
                ++hits[k];
                break;
            }
        }
    }
    // The first three words must each be hit exactly once and the fourth two or three times. So
    // four or five of the 10 to 20 words 936 have to be followed by one of them, and further
    // occurrences are fine as long as they hit none.
    return hits[0] == 1 && hits[1] == 1 && hits[2] == 1 && in(hits[3], 2, 3);
}

// 56. Lines after word 1602 holding dictionary-2 word 194, at most k tries.
i32 rule_56_count(const RuleContext& r, i32 k, i32 e) {
    i32 n = 0, p = 0;
    for (i32 j = 0; j < k; ++j) {
        p = r.nx(1602, p + 1);
        if (p == -1 || p + 100 > e) break;
        // This L is the length of the line from word 1602 on, cut at e. It is not the length of W,
        // as it is in most of the other functions.
        const i32 L = line(sub(r.W, p, e));
        // p + L < e means that the line ends before e, and a line that runs into e is not counted.
        // The ten bytes are a minimum for having anything after the word.
        if (L > 10 && p + L < e && r.d2in(194, sub(r.W, p, p + L))) {
            ++n;
            // The next search begins after this line, so a second word 1602 on it is passed over.
            // Rule 56 wants k hits from k tries, and one miss is enough to fail it.
            p += L;
        }
    }
    return n;
}

// 58, third alternative. The share of W[..a) in lines that begin with ':' or '#' or with word 532.
bool rule_58_lines(const RuleContext& r, i32 a) {
    i32 sum = 0;
    for (i32 j = 0; j < a;) {
        const i32 L = line(sub(r.W, j, a));
        // The line is cut at a, so bytes behind the anchor do not enter the sum. A length below 1
        // has to end the loop, as j would not move any more.
        if (L < 1) break;
        const i32 first = byte_at(r.W, j);
        // Word 532 is compared only when the line starts with a lower-case e. A line of another
        // kind is tolerated at first, but once j is past 1024 with less than 512 bytes collected,
        // it ends the walk.
        if (first == ':' || first == '#' || (first == 'e' && pre1(sub(r.W, j, j + 4), 532)))
            sum += L;
        else if (sum < 512 && j > 1024)
            break;
        j += L;
    }
    // With a = 2000, more than 1800 bytes must lie in the counted lines. The caller searches for
    // its anchor from offset 1, so a is not 0 when it is used as the divisor here.
    return pct(sum, a) > 90;
}

// 60. One of the first five lines starting before |W|/2 holds more than 80% of W.
bool rule_60_lines(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 f = 0;
    // f is the start of the line being measured. A line starting at or after the middle of W could
    // not hold 80% of it, so the walk stops there even before the fifth line.
    for (i32 j = 0; f < L / 2 && j < 5; ++j) {
        const i32 n = line(sub(r.W, f, L));
        // Without a length f would stay in place and the remaining rounds would repeat the same
        // measurement.
        if (n == 0) break;
        if (pct(n, L) > 80) return true;
        f += n;
    }
    return false;
}

// 62. Word 164 after an 'f' with word 15 and then word 1088 close behind.
bool rule_62_walk(const RuleContext& r, i32 passes) {
    i32 p = 0, n = 0, h = 0;
    for (i32 pass = 0; pass < passes; ++pass) {
        p = r.nx(164, p);
        if (p == -1) break;
        // The test p > 0 guards the byte read at p - 1 when the word stands at the very start of
        // W.
        if (p > 0 && r.W.data[p - 1] == 'f') {
            const i32 q = r.nx(15, p);
            // The lower bound on q rejects the -1 of a failed search and keeps the ten bytes
            // before q, read just below, inside W. Word 15 may start at most 99 bytes after word
            // 164.
            if (q >= 11 && q - p <= 99 && r.has(1088, q, q + 50)) {
                ++n;
                // h counts those hits that also have dictionary-2 word 196 in the ten bytes before
                // word 15. The result is drawn from the difference between n and h.
                if (r.d2in(196, sub(r.W, q - 10, q))) ++h;
            }
        }
        p += 4;
    }
    // At most one hit may lack word 196, and the hits must be more than ten and more than half of
    // the passes. With 24 passes, n = 13 and h = 12 hold, while n = 12 fails whatever h is.
    return n - h < 2 && n > 10 && n > passes / 2;
}

// 63. The occurrences of word 75 from u on that begin dictionary-2 word 152, up to m in a row.
i32 rule_63_count(const RuleContext& r, i32 u, i32 m) {
    i32 n = 0, p = u;
    // m must be at least 1, because n is compared with it only after having been raised. Rule 63
    // passes 2 to 6, the number of words 75 between u and o.
    do {
        p = r.nx(75, p);
        // Word 75 has to be the beginning of the longer word 152. The first occurrence where it is
        // not ends the count, so an answer of m means that the first m occurrences from u on all
        // fit.
        if (p == -1 || !pre2(sub(r.W, p, p + 16), 152)) break;
        ++n;
        ++p;
    } while (n != m);
    return n;
}

// 74. At most min(n, 3) occurrences of word 21 after q.
bool rule_74_walk(const RuleContext& r, i32 n, i32 q) {
    const i32 L = len(r.W);
    i32 o = q + 4;
    for (i32 pass = 0; pass < min_of(n, 3); ++pass) {
        o = r.nx(21, o);
        // Everything past offset 4096 is out of reach for this rule. At least 16384 bytes must
        // follow the occurrence, and later ones have even less behind them, so the walk ends.
        if (o == -1 || o > 4096 || o + 16384 > L) break;
        // Word 40 must start four bytes before the occurrence. o is at least q + 4, so o - 4 does
        // not fall before q. The 8192 bytes from o on must then hold no space.
        if (pre2(sub(r.W, o - 4, o + 12), 40) && o + 8192 < L && lacks(r.W, o, o + 8192, ' '))
            return true;
        // Moves past this occurrence of word 21, as the next search starts at o itself.
        o += 4;
    }
    return false;
}

// 75. The identifier on the line after word 605 also occurs near the start and after that line.
bool rule_75_identifier(const RuleContext& r, i32 a) {
    const i32 L = len(r.W);
    // The line to examine is taken to start eight bytes after the start of word 605.
    const i32 b = a + 8;
    if (b > L) return false;
    const i32 n = line(sub(r.W, b, L));
    if (!in(n, 10, 20)) return false;
    // Anything before the first letter of the line, such as a space or a sigil, is passed over, so
    // that the identifier starts cleanly at x.
    const i32 x = first_byte(r.W, b, b + n - 1, is_letter);
    if (x < 0) return false;
    const ByteSpan rest = sub(r.W, x, b + n);
    ByteSpan I{nullptr, 0};
    if (!(rest.data && text_first_identifier(rest.data, len(rest), &I) && in(len(I), 4, 16)))
        return false;
    // Both places lie outside the line that supplied the identifier: the first 50 bytes of W and
    // whatever follows the line. The name must occur in both, so a name used only at the start or
    // only at the end does not count.
    return occurs(r, I, sub(r.W, 0, 50)) && occurs(r, I, sub(r.W, b + n, L));
}

// 76. The quoted run after '(' near word 1212 (or a + 30), by its length.
bool rule_76_run(const RuleContext& r, i32 a) {
    const i32 L = len(r.W);
    i32 z = r.nx(1212, a);
    // With a = 200, a word 1212 at 230 gives z = 236. When it is absent or 60 bytes or more away,
    // z is 230, a fixed distance from the anchor.
    z = (z >= 0 && z - a < 60) ? z + 6 : a + 30;
    // The search below reads up to z + 63, and this test keeps those reads inside W.
    if (!(z + 64 < L)) return false;
    // j starts at 1 because each step also looks at the byte before it for the opening
    // parenthesis. Only a quote directly behind a parenthesis counts, of either kind.
    i32 j = 1;
    for (; j <= 63; ++j) {
        const u8 c = r.W.data[z + j];
        if ((c == 0x27 || c == 0x22) && r.W.data[z + j - 1] == '(') break;
    }
    if (j > 63) return false;
    // D begins behind the opening quote. The closing quote is then searched as the same byte that
    // opened the run, so the other kind of quote may occur inside it.
    const ByteSpan D = sub_from(r.W, z + j + 1);
    // Only D's own bytes are searched; without a closing quote the length is one more than D
    // holds, and D[..n) is then all of D.
    const i32 found_at = text_index_of_byte(D.data, len(D), r.W.data[z + j]);
    const i32 n = found_at < len(D) ? found_at : L - z - j;
    if (!(n > 200)) return false;
    const bool first_i = byte_at(D, 0) == 'i';
    bool fits;
    // The allowed length depends on the size of W and its first byte. In the last case, L = 900, z
    // = 250 and n = 620 fit: 620 is over a third of W, and 250 + 64 + 620 = 934 passes its end, so
    // the run closes near the end of the text.
    if (L >= 32768)
        fits = n <= 2048;
    else if (r.W.data[0] == '#')
        fits = n <= 2048 || (pct(n, L) > 95 && first_i);
    else
        fits = (n <= 1023 && n > L / 3 && z + 64 + n > L) || (n >= 1025 && pct(n, L) > 95 && first_i);
    // n is one more than D holds when no closing quote was found, and sub would refuse that range.
    // The smaller of the two values keeps the search for word 492 working on an unclosed run.
    return fits && r.d2in(492, sub(D, 0, min_of(n, len(D))));
}

// 77. Words 1537, 219, 355 after the last word 1184, or words 1382, 576, 1186, 1184 up to the next.
bool rule_77_tail(const RuleContext& r, i32 b) {
    const i32 L = len(r.W);
    const i32 f = r.nx(1184, b + 1);
    // The first branch takes over not only when b is the last word 1184, but also when the next
    // one is outside 40 to 100 bytes or has fewer than eight bytes of text behind it.
    if (f == -1 || f + 8 >= L || !in(f - b, 40, 100)) {
        ByteSpan Y = sub(r.W, b, L);
        // The dictionary-2 words may stand anywhere in the tail, so they are tested before wseek
        // starts to narrow Y. The three words after them must come in this order, with fewer than
        // 30 bytes left behind the last.
        return len(Y) < 200 && r.d2in(22, Y) && r.d2in(412, Y) && r.d2in(503, Y) &&
               r.wseek(&Y, 1537) && r.wseek(&Y, 219) && r.wseek(&Y, 355) && len(Y) < 30;
    }
    // The range reaches eight bytes past the start of the second word 1184, so that this word can
    // itself be found as the last of the four. Ending at f would leave it out.
    ByteSpan Y = sub(r.W, b, f + 8);
    return r.wseek(&Y, 1382) && r.wseek(&Y, 576) && r.wseek(&Y, 1186) && r.wseek(&Y, 1184);
}

// 79. The name after the first "$ in X, assigned on a line after one beginning with word 519.
bool rule_79_assignment(const RuleContext& r, const ByteSpan& X) {
    // Starting at 1 makes the read at i - 1 valid for the first byte looked at.
    i32 i = 1;
    while (i < len(X) && !(X.data[i] == '$' && X.data[i - 1] == 0x22)) ++i;
    if (i >= len(X)) return false;
    const i32 from = i + 1;
    i32 close = from;
    while (close < len(X) && X.data[close] != 0x22) ++close;
    // A name without a closing quote inside X is refused, as is one outside 4 to 16 bytes.
    if (close >= len(X) || !in(close - from, 4, 16)) return false;
    // V points into the text and copies nothing, so it stays usable for as long as X does.
    const ByteSpan V{X.data + from, static_cast<u32>(close - from)};
    // s is 0 until a line beginning with word 519 has been seen and 1 from then on. o is the start
    // of the line being tested.
    i32 o = 0, s = 0;
    for (i32 pass = 0; pass < 3; ++pass) {
        // o moves on before the first test, so the opening line of W is never examined. The three
        // passes cover the second, third and fourth line, as long as they start within the first
        // 100 bytes.
        o += line(sub_from(r.W, o));
        if (o > 100) break;
        if (s == 0 && pre2(sub(r.W, o, o + 2), 519)) {
            s = 1;
        } else if (s == 1) {
            // If X holds "$abcd" the line must begin with abcd= and come after the line with word
            // 519. So the third or fourth line can match. The span is null when it would pass the
            // end of W, and that is tested before memcmp.
            const ByteSpan at = sub(r.W, o, o + len(V));
            if (at.data && std::memcmp(at.data, V.data, V.length) == 0 &&
                byte_at(r.W, o + len(V)) == '=')
                return true;
        }
    }
    return false;
}

// 80. At most five occurrences of word 1031 with a dictionary-2 word 39 nine bytes on.
bool rule_80_walk(const RuleContext& r) {
    i32 z = 0;
    for (i32 pass = 0; pass < 5; ++pass) {
        const i32 u = r.nx(1031, z);
        if (u == -1) break;
        // z is both the place where word 39 must begin and the start of the next search, so the
        // walk moves forward even when a pass fails.
        z = u + 9;
        i32 t;
        // Word 531 or 1600 must lie in the 15 bytes from z to u + 24. The next word 1031 then has
        // to be 300 to 600 bytes away, with a single word 1561 in between.
        if (pre2(sub(r.W, z, z + 8), 39) && (r.has(531, z, u + 24) || r.has(1600, z, u + 24)) &&
            (t = r.nx(1031, z)) >= 0 && in(t - z, 300, 600) && r.c(1561, z, t) == 1) {
            const i32 g = r.nx(1561, z);
            // Word 187 is expected in the seven bytes directly before word 1561. g is not below z,
            // which is at least 9, so the window cannot start before W.
            if (g >= 0 && g < t && pre2(sub(r.W, g - 7, g), 187)) return true;
        }
    }
    return false;
}

// 82 and 83. The walk over word 1327 followed by word 1144 or 167; answers how many passes found
// the dictionary-2 word `k` (or `k2`) right after, stopping at `stop` hits.
i32 rule_82_walk(const RuleContext& r, i32 passes, i32 k, i32 k2, i32 stop) {
    const i32 L = len(r.W);
    i32 p = 0, hits = 0;
    for (i32 pass = 0; pass < passes; ++pass) {
        p = r.nx(1327, p);
        // The 73 bytes leave room for the largest step below, 8, and the 63 bytes examined after
        // it.
        if (p == -1 || p + 73 > L) break;
        // Word 1327 must at the same time be the start of word 1144 or 167, and that choice sets
        // how far p moves. An occurrence starting neither ends the walk with the hits so far. The
        // step also takes the next search past this occurrence.
        if (pre1(sub(r.W, p, p + 16), 1144))
            p += 7;
        else if (pre1(sub(r.W, p, p + 16), 167))
            p += 8;
        else
            break;
        const ByteSpan X = sub(r.W, p, p + 63);
        // A k2 of 0 means that there is no second word to try. Rule 82 gives 21 and is content
        // with one hit, while rule 83 gives 0.
        if (pre2(X, k) || (k2 > 0 && pre2(X, k2))) {
            // With 14 words 1327, rule 83 allows seven passes and needs four hits. With eight
            // words it allows four passes, so every one of them has to hit.
            if (++hits >= stop) break;
        }
    }
    return hits;
}

// 84. The name after the first '$' and letter before a.
bool rule_84_name(const RuleContext& r, i32 a, i32 g) {
    const i32 L = len(r.W);
    i32 x = -1;
    // Only the 20 bytes before a are looked at. The lower limit of 0 keeps the start inside W when
    // a is smaller than that.
    for (i32 i = max_of(a - 20, 0); i < a; ++i) {
        if (r.W.data[i] == '$' && byte_is(r.W, i + 1, CHAR_LETTER)) {
            x = i + 1;
            break;
        }
    }
    if (x < 0) return false;
    ByteSpan N{nullptr, 0};
    // The name is read from at most 16 bytes, starting with the letter behind the dollar sign, so
    // the sign itself is not part of what is searched for later.
    if (!name(sub(r.W, x, x + 16), &N)) return false;
    const ByteSpan half = sub(r.W, 0, L / 2);
    // The name was read before a, so finding it between a and g means a further use. It must also
    // occur in the first half of W, and dictionary-2 word 35 must be in that half too.
    return occurs(r, N, sub(r.W, a, g)) && occurs(r, N, half) && r.d2in(35, half);
}

// 88. X after word 1212 and word 1084, or at the first 'a' after i.
bool rule_88_span(const RuleContext& r, i32 i) {
    const i32 L = len(r.W);
    const i32 y = r.nx(1212, i);
    ByteSpan X{nullptr, 0};
    // Word 1084 must begin eight bytes after the start of word 1212. If either is missing, the
    // span is taken from the first a instead.
    if (y >= 0 && pre1(sub(r.W, y + 8, y + 24), 1084)) {
        // Near the end of W there may be too little text behind word 1212. If the word lies in the
        // second half, the first 64 bytes of W are examined instead. Otherwise the rule does not
        // hold.
        if (y + 100 < L)
            X = sub(r.W, y + 20, y + 84);
        else if (y > L / 2)
            X = sub(r.W, 0, 64);
        else
            return false;
    } else {
        // The answer of this search counts from i, so i is added back below. The caller ensures n
        // + 64 < L, and d is at most 15, so the 32 bytes taken from there stay inside W.
        const i32 d = r.find_bytes(sub(r.W, i, i + 16), "a");
        if (d < 0) return false;
        X = sub(r.W, i + d, i + d + 32);
    }
    return r.d2in(492, X);
}

// 90. At most five spans from word 322 to the next word 159 holding matching counts.
bool rule_90_walk(const RuleContext& r) {
    const i32 L = len(r.W);
    i32 z = 0;
    for (i32 pass = 0; pass < 5; ++pass) {
        // The step of 4 leads past the last word 322. It also means that the first search starts
        // at offset 4.
        z = r.nx(322, z + 4);
        if (z == -1) break;
        const i32 g = r.nx(159, z);
        if (g == -1) break;
        i32 n;
        // The first span longer than half of W with enough matching words settles the rule either
        // way. With n = 40, word 980 must occur 38 to 41 times, and so must word 1144 or word 167.
        if (g - z > L / 2 && (n = r.c(322, z, g)) > 30 && in(r.c(980, z, g), n - 2, n + 1))
            return in(r.c(1144, z, g), n - 2, n + 1) || in(r.c(167, z, g), n - 2, n + 1);
    }
    return false;
}

// 93. The fingerprint around o, else words 460 then 112 after occurrences of word 549.
bool rule_93_walk(const RuleContext& r, i32 o, i32 passes) {
    const i32 L = len(r.W);
    // Rule 93 has tested o > 100 and o + 400 < L, so the 400 bytes from o - 30 lie inside W. A
    // matching hash is enough by itself, and the words below are then not looked at.
    if (r.hash(sub(r.W, o - 30, o + 370)) == 0x9a8c67f6u) return true;
    if (!r.d2in(462, sub(r.W, o - 30, o))) return false;
    // s records whether word 460 has been seen. Word 112 counts only in a later stretch, so one
    // stretch holding both words merely sets s and the walk needs another.
    i32 s = 0;
    for (i32 j = 0; j < passes; ++j) {
        o = r.nx(549, o);
        if (o == -1 || o + 50 > L) break;
        // Occurrences of word 549 that do not begin word 306 are passed over without ending the
        // walk or changing s.
        if (pre2(sub(r.W, o, o + 16), 306)) {
            const ByteSpan X = sub(r.W, o, o + 40);
            if (s == 0 && r.d2in(460, X))
                s = 1;
            else if (s == 1 && r.d2in(112, X))
                return true;
        }
        // The caller counted the words 549 from o on and gives that number as the passes. This
        // step must therefore leave each one behind, or a pass would be spent on it twice.
        o += 8;
    }
    return false;
}

}  // namespace

// Rules are tried from top to bottom, and the first one whose report answers true returns
// r.status. When a text fits several rules their order decides, so moving one can change the
// reported number.
Status rules_script_set2(ScanState* state, DetectionList* list) {
    // These features are read before require has checked anything, so a null state or missing
    // features must be handled here. Each value is then 0.
    const FeatureSet* features = state ? state->features : nullptr;
    const i32 F15010 = features ? features_get_number(features, 15010, nullptr) : 0;
    const i32 F15012 = features ? features_get_number(features, 15012, nullptr) : 0;
    const i32 F15011 = features ? features_get_number(features, 15011, nullptr) : 0;
    // The stream is fixed when the context is built, so all word numbers in this function are
    // looked up in the same stream. A null state falls to the main stream.
    RuleContext r(state, list,
                  state && state->content_type == CONTENT_VBSCRIPT ? WORD_STREAM_VBSCRIPT
                                                                    : WORD_STREAM_MAIN);
    // This check has to come before the first use of r.W and of the counts. A non-zero status goes
    // straight back to the caller and no rule is tried.
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_INDEX | RULE_NEEDS_SERVICES)) return s;
    const i32 L = len(r.W);
    const i32 F15013 = r.F(15013), F15014 = r.F(15014), F15015 = r.F(15015);
    const i32 F15038 = r.F(15038);
    // These variables are shared by all the rules and filled inside their conditions. A rule must
    // set one before reading it, since it may still hold a position from an earlier rule. The
    // terms of a condition therefore cannot be reordered freely.
    i32 a, b, d, e, g, k, m, n, o, q, u, v, y, z;

    // 1.
    if (in(L, 7000, 12000) && pct(F15011, L) < 5 && r.c(178) == 1 && r.c(1646) == 1 &&
        in(r.c(1451), 1, 3) && in(r.c(448), 3, 7) && in(r.c(1031), 11, 19) && r.c(1208) == 1 &&
        (a = r.seq(200, 0, {178, 1013, 466})) >= 0 && (b = r.nx(1646, a)) >= 0 &&
        (e = r.nx(1544, b)) >= 0 && in(e - b, 100, 300) && r.has(1391, b, e) && r.has(164, b, e) &&
        r.has(15, b, e) && r.has(1012, b, e) && r.has(786, b, e) && r.has(1327, b, e + 20) &&
        r.seq(50, 0, {448, 1586, 962}) >= 0 && r.seq(30, 0, {507, 1272}) >= 0 &&
        r.seq(100, 0, {1376, 1272}) >= 0 && (q = r.nx(356)) >= 0 && q > L / 2 &&
        r.report(20497, 27))
        return r.status;
    // 2.
    if (in(L, 7000, 12000) && pct(F15011, L) < 5 && r.c(178) == 1 && r.c(1208) == 1 &&
        r.c(1646) == 1 && in(r.c(1451), 1, 3) && in(r.c(448), 3, 7) && in(r.c(1031), 11, 19) &&
        in(n = r.c(164), 1, 4) && in(r.c(448), n, 3 * n) &&
        (a = r.seq(200, 0, {178, 1013, 466})) >= 0 && (b = r.nx(1646, a)) >= 0 &&
        (e = r.nx(168, b)) >= 0 && in(e - b, 100, 300) && r.has(786, b, e) && r.has(1391, b, e) &&
        r.seq(50, 0, {448, 1586, 962}) >= 0 && r.seq(30, 0, {507, 1272}) >= 0 &&
        r.seq(100, 0, {1376, 1272}) >= 0 && (q = r.nx(356)) >= 0 && q > L / 2 &&
        (r.c(1167) == 1 || in(r.c(1012), 1, 3)) && r.report(20501, 27))
        return r.status;
    // 3.
    if (in(L, 7000, 20000) && pct(F15011, L) < 5 && r.c(1167) == 1 && r.c(1376) == 1 &&
        r.c(1646) == 1 && in(r.c(1451), 1, 3) && in(r.c(507), 1, 5) && in(r.c(322), 1, 5) &&
        in(r.c(448), 1, 2) && in(r.c(1391), 1, 2) && (m = r.c(184)) > 10 && m < L / 100 &&
        (u = r.c(1272)) > 0 && in(r.c(1031), u, u + 4) && in(r.c(1179), 1, 4) &&
        in(count_298_with_1499(r), 1, 3) && r.report(20513, 27))
        return r.status;
    // 4.
    if (in(L, 1, 1048575) && r.has(528) && r.has(307) && r.has(829) && r.has(116) && r.has(15) &&
        r.has(1347) && r.has(503) && r.has(1012) && r.has(1208) && r.has(800) && r.has(58) &&
        in(r.c(168), 1, 5) && r.report(60267, 31))
        return r.status;
    // 5.
    if (in(L, 32768, 131072) && in(r.H['['], 1, 4) && in(r.H['{'], 6, 14) && r.has(121) &&
        in(r.c(409), 1, 3) && in(r.c(503), 1, 3) && in(r.c(1174), 1, 3) && in(r.c(1382), 1, 3) &&
        in(r.c(1501), 1, 5) && in(r.c(843), 1, 5) && r.report(60268, 31))
        return r.status;
    // 6.
    if (in(L, 4096, 16384) && r.has(184) && r.has(1244) && r.has(1376) && in(r.c(1208), 1, 3) &&
        in(r.c(1012), 1, 5) && in(r.c(503), 1, 5) && in(r.c(1451), 1, 5) && in(r.c(829), 1, 5) &&
        in(r.c(1646), 1, 5) && in(r.c(1174), 1, 5) && in(r.c(116), 1, 5) && r.report(60269, 31))
        return r.status;
    // 7.
    if (in(L, 32768, 65536) && r.H['*'] > 0 && r.H['/'] > 0 && r.H[':'] > 0 && r.H[0x5C] > 0 &&
        r.H['&'] > r.H['('] && r.H['('] > r.H[','] && r.H[','] > r.H['='] && in(r.H['.'], 6, 14) &&
        r.has(16) && r.has(1468) && r.has(530) && r.has(184) && r.has(1244) && r.has(860) &&
        r.has(909) && r.has(1578) && in(r.c(843), 2, 6) && in(r.c(168), 2, 6) &&
        r.report(60271, 31))
        return r.status;
    // 8.
    if (in(L, 32768, 262144) && r.c(860) == 1 && r.c(1499) == 1 && r.c(1451) == 1 &&
        r.c(298) == 1 && in(r.c(168), 1, 5) && in(r.c(184), 1, 5) && in(r.c(843), 1, 8) &&
        in(r.c(530), 15, 25) &&
        (pct(stats_count_punctuation(r.histogram), r.L0) > 90 || pct(F15011, r.L0) > 90) &&
        r.report(60276, 31))
        return r.status;
    // 9.
    if (in(L, 4096, 16384) && r.has(184) && r.has(116) && r.has(348) && r.has(468) &&
        r.has(1499) && r.has(1012) && r.has(786) && r.has(1179) && in(r.c(1376), 1, 3) &&
        in(r.c(507), 1, 3) && in(r.c(1451), 1, 3) && in(r.c(448), 1, 3) && in(r.c(503), 1, 3) &&
        in(r.c(1646), 1, 3) && in(r.c(829), 1, 5) && in(r.c(1174), 1, 5) && r.report(60277, 31))
        return r.status;
    // 10.
    if (in(L, 65536, 2097152) && (a = r.seq(30, 0, {195, 102})) >= 0 &&
        (r.has(1553, a, a + 20) ||
         ((b = r.nx(178, L - 1024)) >= 0 && (e = r.nx(1376, b)) >= 0 && r.c(448, b, e) == 1 &&
          r.c(1391, b, e) == 1 && r.c(1468, b, e) == 1)) &&
        r.report(20521, 27))
        return r.status;
    // 13. (evaluated before 11)
    if (in(L, 32768, 65536) && pct(F15010, L) > 85 && r.H[0x20] < L / 100 &&
        r.H[0x0D] + r.H[0x0A] < 50 && pct(F15012, L) <= 12 && r.c(1501) < 20 &&
        in(r.c(189), 1, 4) && in(r.c(1451), 1, 2) && (a = r.seq(30, 0, {1451, 916})) >= 0 &&
        a > L / 3 && in(r.c(135), 2, 6) && (k = r.seq(100, 0, {135, 135})) >= 0 &&
        (b = r.nx(843, k)) >= 0 && (d = r.dl(189, b, r.W, 3)) >= 0 && d > L / 3 &&
        (n = first_byte(r.W, 0, 4095, is_equals)) >= 0 && (u = r.nx(843, L / 8)) >= 0 && n < u &&
        u - n > L / 3 && r.report(20526, 27))
        return r.status;
    // 11.
    if (in(L, 2000, 5000) && pct(F15011, L) < 8 && r.c(1167) == 1 && r.c(1499) <= 3 &&
        in(r.c(1451), 1, 3) && in(r.c(87), 1, 3) && in(r.c(507), 1, 2) && in(r.c(322), 1, 3) &&
        in(r.c(448), 1, 2) && in(r.c(1174), 1, 2) && (m = r.c(184)) > 10 && m < L / 100 &&
        (u = r.c(1272)) > 0 && in(r.c(1031), u, u + 4) && in(r.c(1179), 1, 4) &&
        r.report(20547, 27))
        return r.status;
    // 12 and 14. 20548 / 46 when word 540, 222 or 1376 closes the text far from a; else 20549 / 46
    // when the rest of the text after a holds no space.
    if (r.report(rule_12_14(r, F15010))) return r.status;
    // 15 and 16. 20555 / 46 for the option-3 value 2, 20556 / 46 for 3.
    if (r.report(rule_15_16(r, F15010, F15012))) return r.status;
    // 17.
    {
        // The options are zeroed and live only in this block, so nothing parsed for another rule
        // can be mistaken for the result of this one.
        CommandLineOptions o17{};
        // The second sequence is tried only when the first is absent from W. If the first exists
        // but starts at or after a, the rule fails without trying the other. The fields of o17 are
        // read after command_options has succeeded.
        if (in(L, 500, 2048) && (a = r.nx(1592)) >= 0 && (e = r.nx(1376, a)) >= 0 &&
            r.has_from(1659, e) &&
            ((k = r.seq(50, 0, {980, 1391})) != -1 || (k = r.seq(50, 0, {980, 1345})) != -1) &&
            k >= 0 && k < a && a + 100 < L && command_options(sub(r.W, a, e), &o17) &&
            in(o17.option_count, 3, 5) && o17.option1_value == 4 && o17.argument_length > 300 &&
            r.report(20557, 46))
            return r.status;
    }
    // 18.
    if (in(L, 100, 200) && r.c(1544) == 1 && r.c(980) == 1 && r.c(1244) <= 3 &&
        (a = r.seq(50, 0, {1244, 980, 1391})) >= 0 && a < 50 &&
        (k = r.seq(30, 0, {1376, 1544})) >= 0 && a < k && !r.has(1047, k - 10, k) &&
        r.c(445, a, k) == 1 && r.c(578, a, k) == 1 && r.c(537, a, k) == 1 && in(k - a, 80, 120) &&
        r.report(20569, 27))
        return r.status;
    // 19.
    if (in(L, 20, 80) && in(r.H[0x22], 2, 4) && r.c(1174) == 1 && (a = r.nx(540)) >= 0 && a < 5 &&
        (b = r.seq(20, 0, {540, 1174, 830})) >= 0 && b < 20 && r.has_from(150, L - 5) &&
        r.report(20586, 27))
        return r.status;
    // 20. Only the first line-break byte at or after a, and the ten bytes before it.
    if (in(L, 100, 300) && in(r.H['['], 2, 4) && r.c(1587) == 1 &&
        (a = r.seq(40, 0, {1587, 1654, 644})) >= 0 && a > 49 && a <= L / 2 &&
        d2has(r, 455, 7, sub(r.W, 0, 50)) && (n = first_byte(r.W, a, L - 1, is_line_break)) >= 0 &&
        (r.has(150, n - 10, n) || r.has(316, n - 10, n) || r.has(66, n - 10, n)) &&
        r.report(20588, 27))
        return r.status;
    // 21. The letters and spaces of W, gathered into a buffer of |W| bytes.
    if (in(L, 200, 512) && r.has(1392, 0, 50) && r.has(532, 0, 50) && F15012 > L / 3 &&
        in(r.H['^'], 100, 200) && r.topbyte() == '^') {
        // The buffer is made only after the cheaper tests on length, words and byte counts have
        // passed, so most texts never cause an allocation.
        WorkBuffer buffer(static_cast<u32>(L), true, r.services);
        // A failed allocation ends the whole function with an error. It is not treated as a rule
        // that does not hold.
        if (!buffer.ok()) return STATUS_NO_MEMORY;
        const ByteSpan Y = letters_and_spaces(r.W, buffer);
        n = len(Y);
        // With L = 400 and 200 letters and spaces, the share is 50% and fits the range of 40 to
        // 60. The words are searched in Y instead of W, so carets and other bytes standing between
        // their letters do not hide them.
        if (n > L / 3 && in(pct(n, L), 40, 60) && d1has(r, 1592, 31, Y) && d2has(r, 103, 31, Y) &&
            d2has(r, 349, 31, Y) && d2has(r, 290, 31, Y) && r.report(20589, 46))
            return r.status;
    }
    // 22. From a, the first single quote and the run of name characters after it.
    if (in(L, 4096, 10000) && r.H['='] < 5 && r.H[0x20] < L / 200 && in(r.c(1592, 0, 500), 1, 3) &&
        (a = r.seq(40, 0, {1592, 740, 1539})) >= 0 && a < L / 10 && F15015 <= 2 && F15013 > 90 &&
        quoted_name_run(r, a, &q, &n) && q < n && n > L / 2 && pct(n - q, L) > 95 &&
        r.report(20592, 46))
        return r.status;
    // 23.
    if (in(L, 1024, 4096) && r.has(66) && r.has(516) && r.c(516) < 10 && (a = r.nx(516)) >= 0 &&
        (e = r.seq(10, a + 1, {516, 1544})) >= 0 && e > L / 2 && ((v = r.H['>']), true) &&
        in(r.c(66, a, e), max_of(v / 2, 1), v) && in(r.c(1646, a, e), 1, 2) &&
        (k = r.seq(30, a, {448, 1179})) >= 0 && k < e && (k = r.seq(50, k, {1012, 1544})) >= 0 &&
        k < e && (k = r.seq(50, k, {116, 1376, 1544})) >= 0 && k < e && r.report(20601, 27))
        return r.status;
    // 24.
    if (in(L, 2048, 8192) && in(r.c(532), 2, 4) && (a = r.nx(532)) >= 0 && a < 100 &&
        (b = r.nx(532, a + 1)) >= 0 && pct(b, L) > 75 && b - a > L / 2 &&
        in(r.c(1244, 0, 500), 8, 30) && r.has(1392, a, a + 50) && r.c(1392) == 1 &&
        r.H['|'] == 1 && (v = r.H['~']) > L / 30 && in(r.H[':'], v - 4, v + 4) &&
        in(r.H[','], v - 4, v + 4) && in(r.H['%'], 2 * v, 3 * v) && in(F15015, 26, 44) &&
        F15013 <= 60 && r.report(20607, 46))
        return r.status;
    // 25.
    if (in(L, 2048, 4096) && (a = r.nx(1391)) >= 0 && a < 100 && (e = r.nx(1376, a)) >= 0 &&
        in(r.c(1544, a, e), 1, 4) && in(v = r.c(184, a, e), 10, 20) && in(r.H['='], v, v + 4) &&
        in(r.H[0x22], 2 * v, 2 * v + 4) && r.c(184, e / 2, e) == 0 && r.c(1134, a, e) == 1 &&
        (k = r.seq(50, 0, {1327, 1544})) >= 0 && in(k, e / 2, e) && r.report(20611, 27))
        return r.status;
    // 26.
    if (in(L, 100, 500) && (a = r.nx(1592)) >= 0 && a < 20 && (e = r.nx(1702, a)) >= 0 &&
        in(r.c(1544, a, e), 2, 4) && r.c(168, a, e) == 1 && r.c(1539, a, e) == 1 &&
        r.seq(100, 0, {1374, 447, 1134, 1544, 540}) >= 0 &&
        r.seq(50, 0, {1327, 1544, 1702}) == e && r.report(20618, 27))
        return r.status;
    // 27.
    if (in(L, 200, 1024) && (a = r.nx(1521, L - 200)) >= 0 && (b = r.nx(1521, a + 1)) >= 0 &&
        in(b - a, 50, 80) && r.c(1327, a, b) == 1) {
        const ByteSpan X = sub(r.W, a, b);
        // All three words must lie between the two words 1521. The length tests also tie the rule
        // to dictionary entries of at least five bytes, so a very short entry cannot make it hold.
        if (d2has(r, 155, 31, X) && d2has(r, 411, 31, X) && d1has(r, 1648, 31, X) &&
            dict_word_length(DICT_2, 155) >= 5 && dict_word_length(DICT_2, 411) >= 5 &&
            dict_word_length(DICT_1, 1648) >= 5 && r.report(20621, 38))
            return r.status;
    }
    // 28. The first of words 239, 1134, 480 that starts before a decides.
    if (in(L, 50, 500) && (a = r.nx(198)) >= 0 && (k = r.nx(17)) >= 0 && a < k &&
        in(k - a, 10, 50) && rule_28_decides(r, a) && r.report(20624, 51))
        return r.status;
    // 29.
    if (in(L, 131072, 524288) && (a = r.nx(198)) >= 0 && (k = r.nx(17, a)) >= 0 && a < k &&
        in(k - a, 10, 50) && a > 100 && r.has(382, a - 100, a) && k + 200 < L &&
        d2has(r, 186, 31, sub(r.W, k, k + 200)) && r.report(20625, 51))
        return r.status;
    // 30.
    if (in(L, 1024, 4096) && (a = r.nx(534)) >= 0 && a > 29 && a <= L / 5 &&
        r.has(1371, a - 30, a + 30) && r.c(540, 0, a) == 1 && in(v = r.c(341), 1, 19) &&
        r.c(1051) == v && in(r.c(1011), v, 2 * v) && r.report(20642, 27))
        return r.status;
    // 31. At most three occurrences of word 944; one before offset 100 ends the walk.
    if (in(L, 4096, 32768) && r.c(1296) < 3 && in(u = r.c(944), 3, 8) &&
        in(v = r.c(853), 4 * u, 5 * u) && in(r.c(184), 2 * v, 4 * v) &&
        in(r.c(1539), v / 2, v) && r.seq(80, 0, {1539, 409}) >= 0 && rule_31_walk(r) &&
        r.report(20644, 27))
        return r.status;
    // 32.
    if (in(L, 500, 102400) && in(r.c(1141), 3, 4) && in(r.c(918), 2, 3) &&
        (a = r.seq(40, 0, {1141, 918})) >= 0 && (k = r.nx(1141, a)) >= 0 && L - k > 200 &&
        (b = r.seq(15, k, {1654, 1451})) >= 0 && b - k < 200 &&
        (r.has(1592, a, k) || r.has(882, a, k) || r.has(1236, a, k) ||
         ((y = r.seq(15, a, {516, 1544})) >= 0 && y < k) ||
         (y == -1 && k >= 4096 && pct(F15010, L) > 80)) &&
        r.report(20644, 27))
        return r.status;
    // 33.
    if (in(L, 800, 2048) && r.W.data[0] == '<' && pre2(sub(r.W, 0, 16), 330) &&
        in(r.c(1261), 6, 10) && (a = r.seq(200, L - 200, {1261, 1327})) >= 0 && a > L / 2) {
        i32 qlen = 0;
        // The search for quotes starts four bytes before the word. a is greater than L / 2 and L
        // is at least 800, so this start is well inside W.
        const u8* Q = text_find_quoted(r.W.data + a - 4, r.W.data + L, &qlen);
        if (Q && qlen > 8) {
            // Y is the last five of the qlen bytes at Q. For qlen = 12 these are bytes 7 to 11.
            // The test qlen > 8 keeps the start from falling before Q, and the cast only suits the
            // type of ByteSpan, as nothing is written through it.
            const ByteSpan Y{const_cast<u8*>(Q) + qlen - 5, 5};
            if ((d1has(r, 805, 5, Y) || d1has(r, 1544, 5, Y)) && r.report(20646, 27))
                return r.status;
        }
    }
    // 34.
    if (in(L, 16384, 131072) && r.has(66) && in(r.c(1168), 2, 6) && in(r.c(1244), 2, 6) &&
        in(r.c(540), 2, 4) && (a = r.nx(532)) >= 0 && a < 10 && r.nx(66) >= 0 &&
        (b = r.seq(15, a, {540, 1174})) >= 0 && pct(b - a, L) > 90 && in(F15015, 26, 39) &&
        r.d2in(256, sub_from(r.W, b)) && r.report(20650, 46))
        return r.status;
    // 35.
    if (in(L, 100, 500) && r.has(1495, 0, 15) && (a = r.nx(189)) >= 0 &&
        (k = r.seq(50, a, {189, 1602, 793, 761})) >= 0) {
        // The end of the stretch is word 126, or failing that the first closing parenthesis from k
        // on.
        e = r.nx(126, k);
        if (e == -1) {
            const i32 close = r.find_bytes(sub_from(r.W, k), ")");
            // The parenthesis was found relative to k, so k is added to get a position in W. A
            // failed search stays -1 and does not become k - 1.
            e = close >= 0 ? k + close : -1;
        }
        const ByteSpan X = sub(r.W, k, e);
        // k < e rejects the case in which neither end was found, where e is -1 and X is empty. The
        // distance is measured from a, the earlier word 189, not from the start of X.
        if (k < e && in(e - a, 60, 120) && r.d2in(425, X) && r.d2in(182, X) &&
            r.report(20651, 48))
            return r.status;
    }
    // 36. Two names taken after occurrences of word 1244, found again after e.
    if (in(L, 2048, 4096) && (a = r.nx(1168)) >= 0 && (e = r.nx(532, a + 4)) >= 0 &&
        pct(e - a, L) > 90 && r.c(532) == 2 && r.c(1244) == 3 && r.H['|'] == 1 &&
        r.H[0x20] < 20 && in(r.H['%'], 350, 400) && in(r.H[':'], L / 20, L / 10) &&
        in(r.H[','], L / 20, L / 10) && rule_36_names(r, e, F15015) && r.report(20655, 27))
        return r.status;
    // 37. r passes pairing words 1031 and 1272.
    if (in(L, 900, 2048) && in(v = r.c(1382), 1, 3) && r.c(980) == v &&
        in(r.c(184), v, 4 * v) && in(r.c(468), v + 1, 2 * v + 2) && (a = r.nx(1031)) >= 0 &&
        a < 150 && r.c(860) == 1 && (n = r.c(1272)) > 0 && r.c(356) == n && in(n, 3, 8) &&
        rule_37_walk(r, n, a) && r.report(20658, 27))
        return r.status;
    // 38. The line walk counts m lines against n occurrences of word 605.
    if (in(L, 800, 5000) && pre1(sub(r.W, 0, 16), 1495) && in(n = r.c(605), 7, 29) &&
        in(r.H[0x0A], n, 2 * n) && in(L, 100 * n, 250 * n) && r.c(488) >= n && r.c(382) >= n &&
        in(r.c(1144), n, 3 * n) && r.nx(605) >= 0) {
        // When word 301 occurs about as often as word 605, each line is expected to hold it as
        // well. With n = 10 this means 9 to 11 occurrences. Otherwise the lines are counted
        // without asking for it.
        const bool g38 = in(r.c(301), max_of(n - 1, 1), n + 1);
        m = rule_38_lines(r, g38);
        // All n lines must fit while n is at most 10. Above that two may be missing, so n = 12
        // accepts 10, 11 or 12 fitting lines and n = 8 accepts only 8.
        if ((m == n || (m < n && n > 10 && n - m <= 2)) && r.report(20660, 27)) return r.status;
    }
    // 39. The raw text's first 16384 bytes in comment lines beginning with ','.
    if (L > 1000 && in(r.N, 65536, 131072) && r.has(860) && in(r.c(184), 2, 4) &&
        ((L > 32768 && L > r.N / 4 && r.has(860, 0, 1024) && in(r.c(1468), L / 60, L / 30)) ||
         (L < 4096 && L < r.N / 10 && (b = r.nx(860)) > 200 && r.has(178, 0, b) &&
          r.has(65, 0, b) && r.seq(200, b - 200, {1174, 1174, 1468, 136}) >= 0)) &&
        len(r.R) > 16384 && rule_39_walk(r) && r.report(20661, 27))
        return r.status;
    // 40.
    if (in(L, 3000, 5000) && in(r.c(980), 3, 6) && in(r.c(1272), 2, 5) && in(r.c(860), 4, 8) &&
        in(r.c(184), 20, 40) && in(r.c(1618), 2, 8) && pct(F15010, L) > 60 &&
        (a = r.seq(80, 0, {1391, 322, 1272})) >= 0 && a < 500 &&
        (k = r.seq(100, a, {178, 58, 1272})) >= 0 && (k = r.seq(100, k, {448, 1179, 507})) >= 0 &&
        (k = r.seq(100, k, {1451, 1646, 1345, 87})) >= 0 && k > L / 3 &&
        in(F15038, 46000, 49000) && r.report(20662, 27))
        return r.status;
    // 41.
    if (in(L, 131072, 262144) && in(r.c(860), 1, 2) && in(r.c(1539), 1, 2) && r.has(503) &&
        in(v = r.c(184), 101, 199) && in(r.c(1618), v - 4, v + 4) && (u = r.c(1272)) > 0 &&
        in(r.c(1031), max_of(u - 1, 1), u + 1) &&
        r.seq(150, 0, {1539, 1468, 16, 1468, 16}) >= 0 && r.H[0x20] < L / 300 &&
        r.H[0x0D] + r.H[0x0A] < L / 100 && F15010 > L / 2 &&
        (a = r.seq(30, 0, {860, 184})) >= 0 && L - a < 1024 && r.report(20678, 27))
        return r.status;
    // 42. The raw text's first 8192 bytes by the host's hash.
    if (in(r.N, 50000, 80000) && (r.has(198, 0, 1024) || r.has_from(198, L - 1024)) &&
        r.has(756) && pre2(sub(r.R, 1, 4), 448)) {
        // The hash covers raw bytes, so the comparison depends on the text exactly as it came in.
        // It is computed last, after the size and word tests have ruled out other texts.
        const u32 h = r.hash(sub(r.R, 0, 8192));
        if ((h == 0x417f0c51u || h == 0x5e6706afu) && r.report(20682, 51)) return r.status;
    }
    // 43.
    if (in(L, 2048, 8192) && in(r.c(980), 1, 3) && in(r.c(1696), 1, 3) && in(r.c(853), 1, 3) &&
        in(n = r.c(536), 2, 5) && r.has(1592) && (a = r.seq(100, 0, {980, 1696, 1592})) >= 0 &&
        L - a < L / 2 && rule_43_walk(r, n, a) && r.report(20685, 27))
        return r.status;
    // 44.
    if (in(L, 32768, 65536) && in(r.c(1075), 1, 2) && in(v = r.c(448), 1, 2) && r.c(322) == v &&
        r.c(1451) == v && (r.c(1376) == v || r.c(860) == v) && in(r.c(980), 3, 5) &&
        in(u = r.c(1586), 70, 200) && in(r.H['&'], u - 30, u) && in(z = r.c(1031), 4, 20) &&
        r.c(1272) == z && in(r.c(356), z, z + 2) && in(r.c(756), z / 2, z) &&
        in(r.c(503), 1, 4) && F15013 > 85 && r.report(20706, 27))
        return r.status;
    // 45.
    if (in(L, 80, 150) && r.c(1174) == 2 && r.c(980) == 1 && r.c(356) == 1 &&
        (a = r.seq(100, 0, {980, 1174, 116, 1376})) >= 0 && (k = r.nx(1174, a)) >= 0 &&
        in(k - a, 20, 40) && r.d2in(317, sub(r.W, a, k)) && r.d2in(409, sub(r.W, a, k)) &&
        r.report(20722, 27))
        return r.status;
    // 46.
    if (in(L, 10240, 20480) && in(r.c(534), 10, 20) && r.c(613) > 50 && r.c(1544) > L / 200 &&
        r.seq(100, 0, {1389, 382, 540, 1327}) >= 0 &&
        (a = r.seq(100, 0, {341, 1389, 382, 540})) >= 0 && (k = r.seq(100, a, {589, 315})) >= 0 &&
        k + 1024 < L && r.c(589) + r.c(534) < r.c(1544) && (e = r.nx(589, L - 50)) >= 0 &&
        r.d2in(409, sub_from(r.W, e)) && r.hash(sub(r.W, k, k + 1024)) == 0xd41d20c1u &&
        r.report(20723, 27))
        return r.status;
    // 47.
    if (in(L, 10240, 20480) && r.c(356) == 1 && r.c(1376) == 1 && in(r.c(1345), 2, 4) &&
        in(r.c(1174), 5, 15) && in(r.c(1618), 10, 20) && in(r.c(1272), 15, 25) &&
        in(r.c(1659), 3, 6) && (a = r.seq(200, 0, {1345, 322, 507, 322, 1167})) >= 0 &&
        (k = r.seq(150, a, {800, 969, 65, 1174, 1382})) >= 0 &&
        (k = r.seq(150, k, {800, 1499, 350})) >= 0 && k > L / 2 && F15010 > L / 2 &&
        r.report(20730, 27))
        return r.status;
    // 48.
    if (in(L, 3000, 5000) && r.has(534) && r.has(1376) && r.has(1578) && r.has(537) &&
        in(r.c(1382), 2, 3) && in(r.c(1174), 6, 12) && in(v = r.c(980), 2, 4) && r.c(1391) == v &&
        (a = r.seq(100, 0, {516, 534, 1376})) >= 0 &&
        (k = r.seq(150, a, {516, 480, 1544, 445, 537, 315})) >= 0 &&
        (k = r.seq(50, k, {1376, 1174})) >= 0 && L - k < 50 && r.H[0x20] < 200 && F15013 > 80 &&
        F15014 < 5 && r.report(20732, 27))
        return r.status;
    // 49.
    if (in(L, 2000, 4000) && in(r.c(184), 6, 12) && in(r.c(468), 6, 12) && r.c(178) == 1 &&
        r.c(315) == 1 && r.c(60) == 1 && in(v = r.c(1272), 3, 5) && r.c(159) == v &&
        r.c(356) == v && r.seq(100, 0, {356, 980, 178}) >= 0 && r.seq(100, 0, {1646, 1272}) >= 0 &&
        r.seq(100, 0, {1327, 159}) >= 0 && (len(r.T) < 3000 || pct(L, len(r.T)) < 85) &&
        r.report(20740, 27))
        return r.status;
    // 50.
    if (in(L, 5000, 10000) && in(r.c(750), 1, 2) && in(r.c(1174), 1, 2) &&
        (a = r.seq(60, 0, {1174, 178})) >= 0 && a < 100 && (b = r.seq(80, a, {750, 860})) >= 0 &&
        pct(b - a, L) > 80 && (g = pct(L, len(r.T))) < 50 && in(r.c(962), 1, 2) &&
        in(r.c(1618), 1, 2) && in(r.c(159), 1, 2) && in(r.c(503), 2, 6) && in(r.c(1586), 3, 10) &&
        r.topbyte() == 0x20 && in(F15013, 41, 59) && in(F15038, 44001, 49999) &&
        ((in(len(r.T), 102400, 524288) && g < 10) || (in(len(r.T), 65536, 102400) && g < 20) ||
         (in(len(r.T), 32768, 65536) && g < 30) || (in(len(r.T), 10240, 32768) && g < 50)) &&
        r.report(20742, 27))
        return r.status;
    // 51. The line walk gives e and m against z occurrences of word 605.
    if (in(L, 200, 4096) && pre2(sub(r.W, 0, 16), 444) && (a = r.nx(605)) >= 0 &&
        (b = r.nx(605, a + 1)) >= 0 && in(d = b - a, 100, 300) &&
        in(z = r.c(605), max_of(L / d - 1, 1), L / 100) && in(r.H['|'], 8 * z, 15 * z) &&
        in(r.c(1573), z, z + 2) && in(r.c(884), z, z + 4) && in(r.H[0x0A], z, z + 30) && L > 80) {
        // e and m are results here and replace whatever earlier rules left in them. The call has
        // to stand before the test below.
        rule_51_lines(r, &e, &m);
        // With z = 12, the values e = 14 and m = 10 still hold: e may be up to four above z, and
        // two lines may be missing because z is over 10. For z of 10 or less every line must fit.
        if (in(e, z, z + 4) && (m == z || (m < z && z > 10 && z - m <= 2)) && r.report(20744, 27))
            return r.status;
    }
    // 52. The occurrences of word 275 after offset 10, r of them in a row.
    if (in(L, 100, 500) && pre1(sub(r.W, 0, 16), 595) && ((v = r.H['.']), true) &&
        (in(v, L / 40, L / 15) || in(v, 4, 8)) && in(n = r.c(275), 3, 4) &&
        in(r.c(1327), 1, 2) && r.c(1288) == 1 && r.c(298) == 1 && r.c(488) == 1 &&
        r.seq(200, 0, {298, 488, 1327, 275, 1288, 275}) >= 0 && (a = r.nx(298)) >= 0 &&
        dict_word_length(DICT_2, 93) > 0 && pre2(sub_from(r.W, a + 4), 93) &&
        r.d2in(93, sub(r.W, 0, a)) && rule_52_count(r, n) == n && r.report(20746, 27))
        return r.status;
    // 53.
    if (in(L, 8192, 16384) && r.H[0x20] < 300 && in(r.c(532), 100, 200) && (a = r.nx(532)) >= 0 &&
        a < 10 && (b = r.nx(540, a)) >= 0 && pct(b - a, L) > 95 && (k = r.nx(393)) >= 0 &&
        b - k < 1024 && (k = r.seq(150, k, {178, 1013, 466, 150})) >= 0 &&
        (k = r.seq(150, k, {330, 1345, 322, 448, 150})) >= 0 &&
        (k = r.seq(100, k, {373, 1167, 786, 150})) >= 0 && k < b && r.report(20747, 27))
        return r.status;
    // 54. The further test on word 1272 is has(1272, a..) with the rule's own anchor a.
    if (in(L, 16384, 2097152) && in(r.H['='], 10, 40) && in(r.H[0x22], 10, 40) &&
        in(r.c(1272), 3, 5) && r.c(860) == 1 && in(r.c(980), 1, 2) && F15013 > 80 &&
        F15038 > 47000 && (a = r.nx(503)) >= 0 && a > L / 2 && pct(a, L) > 90 &&
        r.has_from(1272, a) && r.seq(30, 0, {980, 1345}) >= 0 && r.seq(30, 0, {980, 315}) >= 0 &&
        rule_54_walk(r) && r.report(20754, 27))
        return r.status;
    // 55.
    if (in(L, 4096, 16384) && F15012 > L / 10 && F15013 > 60 && in(u = r.c(936), 10, 20) &&
        in(r.c(701), 5 * u, 10 * u) && r.has(1544) && in(r.c(644), 1, 2) && in(r.c(1402), 1, 2) &&
        in(r.c(314), 1, 2) && in(r.c(438), 1, 2) && in(r.c(1025), 1, 2) && rule_55_walk(r) &&
        r.report(20759, 27))
        return r.status;
    // 56.
    if (in(L, 500, 2048) && (a = r.nx(1495)) >= 0 && a < 10 && (e = r.nx(605, a)) >= 0 &&
        e > L - 100 && r.has(301, a, e) && in(r.c(1327, a, e), 1, 2) &&
        in(k = r.c(1602, a, e), 4, 8) && r.c(532, a, e) == k && in(F15013, 51, 69) &&
        F15038 > 50000 && rule_56_count(r, k, e) == k && r.report(20763, 48))
        return r.status;
    // 57.
    if (in(L, 65536, 131072) && F15011 < F15012 && (v = r.H['+']) > L / 40 &&
        in(r.H['='], v - 20, v + 20) && in(r.H['('], v - 20, v + 20) && r.H[0x20] > L / 10 &&
        in(z = r.c(1031), 2, 4) && r.c(1272) == z && in(r.c(980), 1, 2) &&
        (a = r.nx(1272)) >= 0 && a < 200 && (b = r.seq(40, a, {980, 1391, 1376})) >= 0 &&
        pct(b - a, L) > 90 && in(F15013, 41, 59) && r.report(20764, 27))
        return r.status;
    // 58. b = -1 (word 1168 absent) counts as before the anchor.
    if (in(L, 1000, 262144) && (a = r.nx(1592, 1)) >= 0 && (y = r.nx(370, a)) >= 0 &&
        in(n = r.count_from(761, a), 1, 3) &&
        (in(r.count_from(852, a), 1, 2) || in(r.count_from(1040, a), 1, 2)) &&
        in(r.count_from(1592, a), n, n + 1) && r.has_from(793, y - 50)) {
        b = r.nx(1168);
        // The first byte is kept as a number and shared by the two alternatives that depend on how
        // W begins. L is at least 1000 here, so there is a byte to read.
        const i32 first = r.W.data[0];
        // The alternatives are a short text with both anchors near its start, a short text of
        // colon lines, and a longer text whose part before a is nearly all such lines. In the
        // second, 40 line feeds call for 80 to 120 colons. A 2000-byte text reaches the third only
        // if it begins with a colon or a hash sign.
        if (((b < 20 && a < 100 && L < 8192 && r.has_from(370, L - 20) && F15013 > 70 &&
              F15015 < 10 && F15038 > 51000) ||
             (b < a && L < 8192 && in(r.H[':'], 2 * r.H[0x0A], 3 * r.H[0x0A]) && first == ':') ||
             ((L > 4096 || (L > 1024 && (first == ':' || first == '#'))) && rule_58_lines(r, a))) &&
            r.report(20766, 46))
            return r.status;
    }
    // 59.
    if (in(L, 4096, 32768) && L < r.N / 2 && in(v = r.c(980), 30, 70) && r.c(322) == v &&
        (a = r.nx(980)) >= 0 && (b = r.nx(1561, a)) >= 0 && b - a > L / 2 &&
        r.c(980, a, b) > v - 3 && r.c(322, a, b) > v - 3 && in(r.c(356), 2, 6) &&
        r.seq(150, 0, {860, 1272, 356}) >= 0 && (e = r.nx(507)) >= 0 && e > L / 2 &&
        (d = r.seq(200, e - 100, {322, 507, 182, 159})) >= 0 && pct(d, L) > 90 && F15013 > 70 &&
        F15014 < 5 && r.report(20767, 27))
        return r.status;
    // 60.
    if (L > 131072 && in(r.c(980), 1, 3) && in(r.c(860), 2, 4) && r.c(189) == 1 &&
        r.c(503) == 1 && (a = r.nx(86)) >= 0 &&
        (b = r.seq(300, 0, {980, 800, 860, 503, 1586, 860})) >= 0 && a < 1024 && a < b &&
        b > L / 2 && pct(b - a, L) > 80 && r.H[0x20] < 50 && r.H[0x0A] < 10 &&
        in(r.H['a'], b / 10, b / 6) && F15013 > 75 && F15014 > 5 && F15038 > 48000 &&
        rule_60_lines(r) && r.report(20774, 27))
        return r.status;
    // 61.
    {
        CommandLineOptions o61{};
        // Words 382, 164 and 1040 must occur exactly as often as word 1592. The argument must fill
        // more than half of the command line: for d = 600 it has to be longer than 300 bytes,
        // which also satisfies the fixed minimum of 100.
        if (in(L, 500, 2048) && in(v = r.c(1592), 1, 3) && r.c(382) == v && r.c(164) == v &&
            r.c(1040) == v && F15038 > 46000 && F15013 > 70 && (a = r.nx(1592)) >= 0 &&
            (b = r.nx(480, a)) >= 0 && (d = b - a) > 200 &&
            command_options(sub(r.W, a, b), &o61) && o61.option_count > 1 && o61.option4_seen &&
            o61.option1_value == 4 && o61.argument_length > 100 && o61.argument_length > d / 2 &&
            r.report(20776, 46))
            return r.status;
    }
    // 62.
    if (in(L, 4096, 10240) && in(r.c(1561), 1, 2) && in(v = r.c(1031), 2, 4) &&
        r.c(1031, 0, 1024) == v && in(r.c(503), 2, 5) && in(r.H['$'], L / 40, L / 20) &&
        in(g = r.H['#'], 100, 200) && in(r.H[0x27], g, 2 * g) && in(n = r.c(164), 10, 30) &&
        r.c(1327) == n && in(r.c(407), n, n + 10) && F15038 > 50000 && F15015 > 30 &&
        F15014 < 5 && rule_62_walk(r, n) && r.report(20781, 46))
        return r.status;
    // 63.
    if (in(L, 500, 2048) && in(r.c(1088), 1, 3) && in(r.c(1208), 1, 2) && in(r.c(1272), 1, 2) &&
        in(v = r.c(16), 1, 2) && r.c(298) == v && r.c(136) == v &&
        (u = r.seq(200, 0, {1272, 980, 178, 1174, 1391})) >= 0 &&
        (o = r.seq(400, u, {1208, 448, 1088, 1376})) >= 0 && u > 200 && in(o - u, 500, 800) &&
        in(m = r.c(75, u, o), 2, 6) && r.c(1539, u, o) == m && rule_63_count(r, u, m) == m &&
        (k = r.nx(1031, u <= 500 ? 0 : u - 500)) >= 0 && (k = r.nx(75, k)) >= 0 &&
        pre2(sub(r.W, k, k + 16), 152) && (y = r.nx(184, k)) >= 0 && in(u - y, 300, 400) &&
        y < 100 && L - o < 100 && r.report(20784, 27))
        return r.status;
    // 64.
    if (in(L, 4096, 8192) && L == len(r.T) && in(r.H[0x27], 10, 15) && in(r.H['('], 10, 15) &&
        in(r.H['.'], 15, 25) && in(r.H[','], 2, 6) && r.has(356) && in(r.c(860), 3, 4) &&
        in(r.c(503), 2, 3) && in(r.c(1174), 1, 3) && in(r.c(87), 1, 2) && F15013 > 90 &&
        r.report(60286, 31))
        return r.status;
    // 65.
    if (in(L, 4096, 8192) && len(r.T) < L + 1024 && r.H[0x27] > 40 && r.H[0x22] > 90 &&
        r.H['='] > 50 && r.H['+'] > 50 && r.H['('] > 50 && r.H[')'] == r.H['('] && r.has(1468) &&
        r.has(1244) && r.has(184) && r.has(860) && r.has(1174) && r.has(120) && r.has(1668) &&
        r.has(969) && r.has(750) && r.has(980) && in(r.c(188), 1, 3) && in(r.c(507), 1, 3) &&
        in(r.c(448), 1, 3) && in(r.c(1646), 1, 3) && in(r.c(1347), 1, 3) && F15014 > 5 &&
        F15015 > 10 && r.report(60287, 31))
        return r.status;
    // 66.
    if (in(L, 500, 10240) && r.H[0x5C] > 0 && r.H['/'] > 0 && r.H['-'] > 0 && r.H['%'] > 0 &&
        r.has(184) && r.has(1244) && in(r.c(1567), 1, 3) && in(r.c(1659), 1, 3) &&
        r.seq(32, 0, {1444, 1088}) >= 0 && r.seq(32, 0, {1712, 1444, 1308}) >= 0 &&
        r.seq(64, 0, {716, 540}) >= 0 && r.seq(64, 0, {980, 1174, 116}) >= 0 &&
        r.seq(128, 0, {382, 1592, 793}) >= 0 && r.seq(256, 0, {516, 1544}) >= 0 &&
        r.report(60288, 31))
        return r.status;
    // 67. The byte sequences lie wholly inside W (|W| is at most 2048 here).
    if (in(L, 500, 2048) && r.has(184) && r.has(1244) && r.has(1376) && r.has(445) &&
        r.has(1040) && r.has(1174) && r.has(537) && r.has(1592) && r.has(980) &&
        (r.has(196) || r.find_bytes(r.W, "-ep") >= 0) && r.find_bytes(r.W, ".ps1") >= 0 &&
        r.report(60289, 31))
        return r.status;
    // 68. The letters and spaces of W, gathered into a buffer of |W| bytes.
    if (in(L, 200, 1024) && in(r.H['.'], 4, 8) && in(r.H['^'], 100, 200) &&
        (a = r.nx(1168)) >= 0 && a < 10 && r.has(1392, a, a + 20) && (b = r.nx(532, a + 10)) >= 0 &&
        b > L / 4 && in(r.c(1244, a, b), 10, 30) && F15012 > L / 3 && r.topbyte() == '^') {
        // Like rule 21, this works on a condensed copy that lives until the end of the block. Y
        // points into it and must not be used further down.
        WorkBuffer buffer(static_cast<u32>(L), true, r.services);
        if (!buffer.ok()) return STATUS_NO_MEMORY;
        const ByteSpan Y = letters_and_spaces(r.W, buffer);
        n = len(Y);
        // The share of 40 to 60% is the same as in rule 21, with the same three dictionary-2
        // words, but no dictionary-1 word is asked for. The differences lie in the tests before
        // the buffer is made.
        if (n > L / 3 && in(pct(n, L), 40, 60) && d2has(r, 103, 31, Y) && d2has(r, 349, 31, Y) &&
            d2has(r, 290, 31, Y) && r.report(20791, 46))
            return r.status;
    }
    // 69. The first double quote after offset 0, then 8192 bytes without quotes or spaces.
    if (in(L, 32768, 131072) && pre2(sub(r.W, 0, 16), 118) && r.H[0x20] < 20 &&
        in(r.H[0x22], 10, 20) && in(r.H['|'], 1, 2) && r.c(1602) == 1 && r.c(605) == 1 &&
        (a = r.seq(50, 0, {1602, 761, 605})) >= 0 && L - a < 100 && F15013 > 90 &&
        in(F15012, L / 130, L / 90) && (q = first_byte(r.W, 1, 8191, is_double_quote)) >= 0 &&
        in(q, 1, 40) && lacks(r.W, q + 1, 8192, 0x22) && lacks(r.W, q + 1, 8192, 0x20) &&
        r.report(20801, 48))
        return r.status;
    // 70.
    if (in(L, 3000, 5000) && pre2(sub(r.W, 0, 16), 118) && (n = dict_word_length(DICT_2, 118)) > 4 &&
        pre2(sub(r.W, n + 1, n + 9), 49) && r.c(1327) == 1 && in(r.c(164), 2, 3) &&
        in(r.c(1652), 20, 40) && in(r.c(945), 10, 20) && in(r.c(491), 4, 8) &&
        in(r.H[':'], 10, 20) && (y = r.seq(80, 0, {164, 1652, 1652})) >= 0 && L - y < 500 &&
        in(F15012, 4 * F15011, 8 * F15011) && in(F15013, 71, 79) && F15038 > 47000 &&
        (z = r.nx(168)) >= 0 && z < 500 && z + 200 < L / 4 && r.d2in(275, sub(r.W, 0, z)) &&
        r.d2in(87, sub(r.W, z, z + 150)) && r.d2in(321, sub(r.W, z, z + 150)) &&
        r.report(20805, 48))
        return r.status;
    // 71.
    if (in(L, 1000, 2000) && r.H[0x20] < 10 && r.H['='] < 3 && r.c(532, 0, 20) == 1 &&
        r.c(1689) == 1 && in(r.c(761), 1, 3) && r.c(307) == 1 &&
        (a = r.seq(100, 0, {532, 761, 307, 761, 741})) >= 0 && (b = r.nx(1689, a)) >= 0 &&
        pct(b - a, L) > 90 && F15038 > 48000 &&
        (pre1(sub(r.W, 0, 16), 1495) || pre1(sub(r.W, 0, 16), 532))) {
        // b - a is over 90% of a text of at least 1000 bytes, so the 100 bytes from a on are
        // certain to lie inside W.
        const u32 h = r.hash(sub(r.W, a, a + 100));
        // Either fingerprint is enough, and both lead to the same report. Neither on its own would
        // do, since the conditions above must hold as well.
        if ((h == 0xef603189u || h == 0x38ebeb4cu) && r.report(20806, 48)) return r.status;
    }
    // 72. Suspicious.
    if (in(L, 400, 16384) && r.H[0x20] < 10 && r.H['='] < 3 && r.H['{'] == 1 &&
        in(r.H[0x27], 2, 4) && r.c(307) == 1 && (a = r.nx(307)) >= 0 && a < L / 4 &&
        r.c(761, 0, a + 30) == 2 && r.c(741, 0, a + 30) == 1 &&
        r.seq(50, a, {307, 761, 741}) >= 0 && F15013 > 75 &&
        ((n = dict_word_length(DICT_2, 134)), true) && a + n + 50 < L / 2 &&
        pre2(sub(r.W, a, a + n), 134) && r.d2in(335, sub(r.W, a + n, a + n + 50)) &&
        r.report(20807, 2))
        return r.status;
    // 73.
    {
        CommandLineOptions o73{};
        // n is 1 or 2 when it is used as the divisor, so the division is defined. With L = 10000
        // and n = 2, the argument must be longer than 80% of 5000, that is 4000 bytes. The whole
        // of W is read as one command line.
        if (in(L, 4096, 16384) && in(n = r.c(1592), 1, 2) && r.c(852) == n &&
            (a = r.seq(80, 0, {1592, 852})) >= 0 && a < 100 && F15013 > 90 &&
            command_options(r.W, &o73) && o73.option3_value == 2 && o73.argument_length > 0 &&
            pct(o73.argument_length, L / n) > 80 && r.report(20808, 46))
            return r.status;
    }
    // 74.
    if (in(L, 16384, 2097152) && r.has(1432) && (a = r.nx(1374)) >= 0 && (b = r.nx(447)) >= 0 &&
        in(b - a, 200, 400) && r.c(1544, a, b) == 1 && r.c(1451, a, b) == 1 &&
        r.has(1327, a, b) && (z = r.nx(1432, b)) >= 0 && (q = r.nx(761, z)) >= 0 && q - z < 100 &&
        in(z, 100, 2048) && z < L / 10 && F15013 > 95 && r.H[0x20] < 200 &&
        (n = r.count_from(21, q)) > 0 && rule_74_walk(r, n, q) && r.report(20815, 46))
        return r.status;
    // 75.
    if (in(L, 65536, 131072) && pre2(sub(r.W, 0, 32), 118) && (a = r.nx(605)) >= 0 &&
        L - a < 100 && in(v = r.H[0x22], 8, 20) && in(r.H['$'], 3, 8) &&
        in(z = r.H['{'], 3, 6) && in(v, 2 * z, 4 * z) && r.H[0x20] < 20 &&
        lacks(r.W, 1024, 9216, 0x20) &&
        ((in(r.c(761, a - 100, a), 2, 3) && F15013 > 90) ||
         (in(m = r.c(1602, a - 100, a), 1, 2) && r.c(793, a - 100, a) == m && F15013 > 70 &&
          F15014 > 10)) &&
        rule_75_identifier(r, a) && r.report(20833, 50))
        return r.status;
    // 76.
    if (in(L, 300, 1048576) && in(r.c(307), 1, 2) && in(r.c(761), 2, 4) && F15013 > 70 &&
        (a = r.seq(30, 0, {307, 761, 741})) >= 0 && a > 20 && (y = r.nx(307, a - 20)) >= 0 &&
        y + 100 < L && pre2(sub(r.W, y, y + 64), 134) && rule_76_run(r, a) && r.report(20862, 48))
        return r.status;
    // 77.
    if (in(L, 100, 500) && r.has(1495, 0, 15) && in(r.c(1506), 1, 2) && in(r.c(1184), 1, 3) &&
        (a = r.nx(1506)) >= 0 && a + 30 < L / 2 && r.d2in(560, sub(r.W, a, a + 30)) &&
        (b = r.nx(1184, a)) >= 0 && b > 50 && r.d2in(410, sub(r.W, b - 50, b)) &&
        rule_77_tail(r, b) && r.report(20835, 48))
        return r.status;
    // 78.
    if (in(L, 1000, 2000) && r.has(1495, 0, 15) && in(r.c(1506), 1, 2) && in(r.c(1184), 4, 10) &&
        (a = r.nx(1031)) >= 0 && a < 30 && r.wfind(sub(r.W, a + 8, a + 18), 540) >= 0 &&
        r.wfind(sub(r.W, L - 20, L), 540) >= 0 && (g = r.nx(1506)) >= 0 && g + 30 < L / 2 &&
        r.d2in(560, sub(r.W, g, g + 30)) && (b = r.nx(1184, g)) >= 0 && b > 50 &&
        r.d2in(410, sub(r.W, b - 50, b)) && b + 200 < L) {
        ByteSpan Y = sub(r.W, b, b + 200);
        // The range starts on a word 1184, but the last search runs after word 1186 has been
        // passed, so it needs another word 1184 further on. These are the four words of
        // rule_77_tail, here within a fixed 200 bytes.
        if (r.wseek(&Y, 1382) && r.wseek(&Y, 576) && r.wseek(&Y, 1186) && r.wseek(&Y, 1184) &&
            r.report(20836, 48))
            return r.status;
    }
    // 79. Only the first '$' after a double quote in the line is used.
    if ((in(L, 700, 1400) || in(L, 4000, 7000)) && pre1(sub(r.W, 0, 16), 1495) &&
        in(r.H['-'], 8, 16) && r.c(189) == 1 && r.c(1602) == 1 && (a = r.nx(1602)) >= 0 &&
        (b = r.nx(189, a)) >= 0 && a > L - 200 && L - b < 100 &&
        (n = line(sub(r.W, a, b))) > 50) {
        const ByteSpan X = sub(r.W, a, a + n);
        // The three dictionary-2 words may stand in any order on the line. rule_79_assignment then
        // takes a name from this same line and looks for its assignment near the start of W.
        if (r.d2in(117, X) && r.d2in(182, X) && r.d2in(165, X) && rule_79_assignment(r, X) &&
            r.report(20837, 48))
            return r.status;
    }
    // 80.
    if (in(L, 16384, 65536) && in(r.c(314), 2, 5) && (a = r.seq(600, 0, {314, 1561, 919})) >= 0 &&
        pre2(sub(r.W, a - 4, a + 12), 273) && in(r.c(1031), 30, 50) && (y = r.c(531)) > 30 &&
        y < r.c(1600) && in(r.c(1327), 1, 3) && r.seq(50, 0, {531, 1402, 531, 1402}) >= 0 &&
        rule_80_walk(r) && r.report(20838, 50))
        return r.status;
    // 81.
    if (in(L, 200, 500) && r.c(418) == 1 && r.c(516) == 1 && in(r.c(980), 2, 3) &&
        (a = r.seq(40, 0, {980, 1000})) >= 0 && (k = r.seq(100, a, {322, 1327, 507})) >= 0 &&
        r.count_from(1174, k) == 1 && r.count_from(516, k) == 1 && r.count_from(418, k) == 1 &&
        (z = r.seq(150, k, {980, 418, 182})) >= 0 && z - a > 200 && r.report(20841, 27))
        return r.status;
    // 82.
    if (in(L, 2048, 32768) && r.c(1382) > 1 && in(r.c(407), 1, 8) && in(r.c(1561), 1, 2) &&
        in(r.c(301), 1, 5) && (a = r.seq(200, 0, {1561, 21, 843, 491, 222, 491, 1382})) >= 0 &&
        a < L / 4 && in(m = r.c(1327), 2, 25) && rule_82_walk(r, min_of(m, 4), 313, 21, 1) >= 1 &&
        r.report(20842, 50))
        return r.status;
    // 83. Holds at the fourth passing occurrence.
    if (in(L, 4096, 16384) && in(r.c(1184), 2, 8) && in(r.c(407), 4, 8) && in(r.c(301), 2, 6) &&
        in(r.c(605), 1, 2) && in(r.c(1402), 10, 30) && in(r.c(786), 3, 8) &&
        in(r.c(1573, 0, 500), 3, 5) && r.c(1600) > 7 && r.c(531) > 7 && r.c(919) > 9 &&
        r.seq(80, 0, {786, 531, 1184}) >= 0 && r.seq(80, 0, {786, 1600, 1184}) >= 0 &&
        in(m = r.c(1327), 8, 20) && rule_82_walk(r, m / 2, 86, 0, 4) >= 4 && r.report(20843, 50))
        return r.status;
    // 84.
    if (in(L, 600, 1800) && r.c(1602) == 1 && r.c(189) == 1 && in(r.c(761), 1, 3) &&
        pre1(sub(r.W, 0, 16), 1495) && (a = r.nx(1602)) >= 0 && a > 400 && in(r.H['|'], 3, 6) &&
        byte_at(r.W, a - 2) == '|' && (z = r.seq(50, a, {793, 761})) >= 0 && z - a > 20 &&
        r.d2in(425, sub(r.W, a, z)) && (g = r.nx(189, a)) >= 0 && rule_84_name(r, a, g) &&
        r.report(20844, 50))
        return r.status;
    // 85.
    if ((in(L, 500, 2000) || in(L, 8000, 12000)) && r.c(307) == 1 && (a = r.nx(307)) >= 0 &&
        L - a < 50 && r.c(916) == 1 && r.c(1678) == 1 && r.c(298) == 2 &&
        r.has(1586, a - 50, a) && in(r.c(164), 3, 6) && in(r.c(1654), 6, 10) &&
        pre2(sub(r.W, a, L), 394) && r.report(20846, 27))
        return r.status;
    // 86.
    if (L > 4096 && r.c(1602, 0, 100) == 1 && r.c(1602) == 1 && r.c(189, 0, 100) == 1 &&
        pre1(sub(r.W, 0, 16), 1495) && (y = r.seq(50, 0, {189, 1602, 761})) >= 0 && y < 50 &&
        y + 100 < L && r.d2in(425, sub(r.W, y, y + 100)) && r.d2in(182, sub(r.W, y, y + 100)) &&
        lacks(r.W, y + 1024, y + 2048, 0x20) &&
        in(n = line(sub(r.W, y, y + min_of(L - y, 10240))), 6000, 9000) &&
        byte_at(r.W, y + n - 3) == ')' && r.report(20847, 48))
        return r.status;
    // 87.
    if (in(L, 400, 1024) && in(r.c(1174), 1, 3) && in(u = r.c(1376), 3, 6) &&
        in(r.c(1327), 1, u) && r.c(1382) == 1 && r.c(1561) == 1 &&
        (a = r.seq(15, 0, {1174, 1382})) >= 0 && (z = r.seq(150, a, {1376, 1327})) >= 0 &&
        z - a > L / 2 && (y = r.seq(100, a, {980, 1391, 1561})) >= 0 && y + 100 < z &&
        r.d2in(28, sub(r.W, y, y + 100)) && r.report(20851, 27))
        return r.status;
    // 88.
    if (in(L, 300, 2048) && in(r.c(307), 1, 2) && in(r.c(761), 2, 4) && F15013 > 70 &&
        (n = r.seq(30, 0, {307, 761, 741})) >= 0 && n + 64 < L && rule_88_span(r, n) &&
        r.report(20857, 48))
        return r.status;
    // 89.
    if (in(L, 100, 4096) && in(r.c(1382), 1, 2) && in(r.c(1561), 1, 2) &&
        (a = r.seq(20, 0, {955, 1382})) >= 0 && (b = r.nx(1561, a)) >= 0 &&
        (y = r.nx(307, 1)) >= 0 && b < y && pct(y, L) > 80 && pre2(sub(r.W, y, L), 96) &&
        r.report(20859, 27))
        return r.status;
    // 90.
    if (in(L, 16384, 65536) && in(v = r.c(980), 30, 200) && r.c(1327) > v - 5 &&
        in(r.c(1561), 1, 2) && in(r.c(507), 1, 2) && in(r.c(178), 1, 3) && in(r.c(356), 3, 10) &&
        r.seq(150, 0, {860, 1272}) >= 0 && (y = r.nx(507)) >= 0 && y > 1024 &&
        r.seq(200, y - 100, {322, 507, 182, 159}) >= 0 && F15013 > 70 && F15014 < 5 &&
        rule_90_walk(r) && r.report(20861, 27))
        return r.status;
    // 91.
    if (in(L, 262144, 1048576) && F15010 > L / 2 && r.H['='] < 10 && r.H['='] >= r.H[0x22] &&
        r.H['/'] > 16384 && r.c(860) == 1 && (y = r.nx(860)) >= 0 && L - y < 100 &&
        in(u = r.c(468), 1, 4) && r.c(468, L / 2, y) == u && (g = r.nx(1499, y - 1024)) >= 0 &&
        r.c(1586, g, y) == 1 && r.c(136, g, y) == 1 && F15038 > 45000 && F15013 > 75 &&
        in(F15014, 6, 14) && (q = r.nx(468)) >= 0 && q > L / 2 &&
        r.d2in(37, sub(r.W, q - 100, q)) && r.report(20863, 27))
        return r.status;
    // 92.
    if (in(L, 3000, 8000) && in(r.c(571), 10, 30) && in(r.c(301), 4, 16) &&
        in(r.c(1573), 2, 4) && r.has(863) && (y = r.nx(571)) >= 0 && y < 1024 &&
        (k = r.seq(50, y, {1382, 189, 916})) >= 0 && k > L / 3 &&
        (k = r.seq(20, k, {1382, 301})) >= 0 && (k = r.nx(1382, k)) >= 0 && pct(k - y, L) > 80 &&
        r.hash(sub(r.W, y, y + 100)) == 0xacd73546u && r.report(20866, 27))
        return r.status;
    // 93. The fingerprint of the 400 bytes around o alone, else the walk over word 549.
    if (in(L, 400, 2000) && in(r.c(75), 1, 2) && in(r.c(150), 1, 2) && in(r.c(1327), 1, 2) &&
        (a = r.nx(595)) >= 0 && a < 10 && (o = r.seq(100, a, {75, 1654, 1327, 150})) >= 0 &&
        o > 100 && o + 400 < L && in(n = r.count_from(549, o), 4, 8) && rule_93_walk(r, o, n) &&
        r.report(20873, 48))
        return r.status;
    // 94.
    if (in(L, 3000, 8000) && in(v = r.c(1272), 4, 12) && r.c(168) == 2 * v &&
        in(r.c(1382), 3, 10) && in(r.c(1167), 1, 2) && in(r.c(307), 1, 2) && in(r.c(87), 1, 3) &&
        F15013 > 75 && F15014 < 5 && (a = r.seq(150, 0, {1391, 1659, 87})) >= 0 &&
        (b = r.nx(1382, a)) >= 0 && (e = r.nx(168, b)) >= 0 && e - a < 2048 &&
        in(m = r.c(1382, a, e), 2, 10) && in(r.c(1174, a, e), m, m + 1) &&
        r.seq(300, 0, {1345, 448, 1167, 1272}) >= 0 && (k = r.seq(150, 0, {1391, 178})) >= 0 &&
        (y = r.nx(1272, k)) >= 0 && in(y - k, 300, 500) && in(r.c(307, k, y), 1, 2) &&
        r.report(20874, 27))
        return r.status;

    // Reached only when no rule above has returned. The same context goes on, so its status and
    // word stream stay in force, and the three features read before the context was built are
    // handed over with it.
    return rules_script_set2_rest(r, F15010, F15012, F15011);
}
