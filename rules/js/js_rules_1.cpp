// JavaScript rule function 1 (rules_js_set1): scripts recognised by word chains, byte proportions
// of the working text and short walks over it. Two blocks of rules, each numbered from 1; the
// walks too long for one condition are helpers below, each reading W through byte_at, so a byte
// outside W has no class and equals no character.
#include "module/char_class.h"
#include "module/features.h"
#include "rules/js/js_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/statistics.h"

namespace {

// a <= x <= b for the values computed wide (sizes, histogram sums).
bool in_range64(i64 x, i64 a, i64 b) { return a <= x && x <= b; }

// The cast to u8 matters where char is signed: a character of 0x80 or above would otherwise be
// negative and match no byte value.
bool is(const ByteSpan& w, i32 i, char c) { return byte_at(w, i) == static_cast<u8>(c); }
bool letter(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_LETTER); }
bool name_char(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_NAME); }

// The sum of the histogram counts of the listed bytes (a byte listed twice counts twice), wide so
// that no sum wraps.
i64 sum_of(const RuleContext& r, const char* bytes) {
    i64 s = 0;
    // The list is a C string, so its NUL ends the walk and byte 0 cannot be summed this way. The
    // index goes through u8 because a negative char would read before the histogram.
    for (const char* c = bytes; *c; ++c) s += r.H[static_cast<u8>(*c)];
    return s;
}

// Every listed byte has a count of at least c.
bool each_at_least(const RuleContext& r, const char* bytes, i32 c) {
    // An empty list passes, and a byte listed twice is merely tested twice. Rule 47 relies on this
    // when it hands over kPunctEleven with its doubled blank.
    for (const char* b = bytes; *b; ++b) {
        if (r.H[static_cast<u8>(*b)] < c) return false;
    }
    return true;
}

// The eleven characters of the punctuation test, the blank and the apostrophe among them; the
// blank is listed twice and counts twice.
constexpr const char* kPunctEleven = "(){};_ =+ '";

// The offset in hay of the first occurrence of the n bytes of W from offset a, or -1.
i32 find_span(const RuleContext& r, const ByteSpan& hay, i32 a, i32 n) {
    ByteSpan needle{nullptr, 0};
    // The needle is cut from W itself, and a span that slice_n refuses counts as not found. The
    // result is an offset in hay, not in W: a caller searching a cut of W has to add the start of
    // that cut, as name_chain_test does with tail + at.
    if (!slice_n(r.W, a, n, &needle)) return -1;
    return r.find_bytes(hay, needle.data, n);
}

// W[a..b) cut to W, as a search span.
ByteSpan clipped(const ByteSpan& w, i32 a, i32 b) {
    ByteSpan out{nullptr, 0};
    // Callers pass bounds that may lie outside W, such as lw - 20 for a short text, so the cutting
    // is done here and not at each call. The result of slice_clipped is not looked at; out starts
    // as an empty span.
    slice_clipped(w, a, b, &out);
    return out;
}

// Block 1, rule 21: the parenthesised bytes after p and where they occur again.
bool parenthesis_test(const RuleContext& r, i32 p, i32 a, i32 q) {
    const ByteSpan& W = r.W;
    i32 open = 0;
    i32 n = 0;
    // One pass finds both parentheses. open holds the offset just after the first '(' so that 0
    // can mean none seen yet, and n is the number of bytes up to the first ')' after it. A '(' at
    // p + 4 and a ')' at p + 10 give open = p + 5 and n = 5.
    for (i32 i = p + 3; i < p + 20; ++i) {
        if (open == 0) {
            if (is(W, i, '(')) open = i + 1;
        } else if (is(W, i, ')')) {
            n = i - open;
            break;
        }
    }
    // A missing ')' leaves n at 0 and fails here together with contents that are too short. The
    // contents must also end before q.
    if (!(open > 0 && in(n, 4, 19) && open + n < q)) return false;
    // The same n bytes are looked for in two windows that grow with n: the head of W and a short
    // stretch from a. For n = 6 these are the first 356 bytes of W and the 12 bytes from a on.
    if (!found(find_span(r, clipped(W, 0, n + 350), open, n))) return false;
    return found(find_span(r, clipped(W, a, a + 2 * n), open, n));
}

// Block 1, rule 34: the string spelled by every second byte after '\'f', in a buffer of its own.
// out_of_memory is set when the buffer cannot be had.
bool spaced_string_test(const RuleContext& r, i32 p1, bool* out_of_memory) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 m = p1 + 4;
    while (m < 20 && !(is(W, m, '\'') && is(W, m + 1, 'f'))) ++m;
    // The limit of 20 is an offset in W, not a distance from p1. The opening pair must therefore
    // begin before offset 20, and a p1 of 16 or more fails at once because m already starts at 20.
    if (m >= 20) return false;
    // The loop below stores at most 1024 bytes, which stays within the 1025 asked for here.
    WorkBuffer buffer(1025, true, r.services);
    if (!buffer.ok()) {
        *out_of_memory = true;
        // This false is not a plain miss. The flag lets rules_js_set1 go on with its other rules
        // and still end with STATUS_NO_MEMORY.
        return false;
    }
    u8* b = buffer.data();
    i32 k = 0;
    // The walk stops at the closing apostrophe or the end of W, never past it.
    for (i32 j = m + 1; j < lw && !is(W, j, '\'') && k < 1024; j += 2) {
        // Only the bytes at m + 1, m + 3, m + 5 and so on are read, so 'f.o.r spells for. The
        // closing apostrophe is likewise noticed only at those positions; one at a skipped
        // position does not end the string.
        const u8 c = W.data[j];
        // Runs of blanks shrink to one, so that differing amounts of padding spell the same text.
        // The test k > 1 leaves the first two bytes alone: two blanks at the very start are both
        // kept, and a third is dropped.
        if (!(c == ' ' && k > 1 && b[k - 1] == ' ')) b[k++] = c;
    }
    // The spelled string needs at least 81 bytes after the blanks have been squeezed.
    if (k <= 80) return false;
    ByteSpan text = buffer.span(k);
    return r.seek_words(&text, {168, 393, 1174, 116});
}

// Block 1, rule 41: the brace blocks between occurrences of word 1031 keep their length and end
// their statement.
bool block_walk(const RuleContext& r, i32 p) {
    const ByteSpan& W = r.W;
    i32 cur = p;
    i32 good = 0;
    i32 bad = 0;
    i32 first = 0;
    // The first stretch runs from p, which the caller found as word 1501, to the first word 1031;
    // later stretches run from one 1031 to the next. At most 50 stretches are read and the one
    // that sets the reference length is not scored, so more than 40 good ones must come from at
    // most 49.
    for (i32 pass = 0; pass < 50; ++pass) {
        const i32 prev = cur;
        // Starting 8 bytes on keeps the search from returning the occurrence it stands on.
        cur = r.next(1031, prev + 8);
        if (cur == -1) break;
        // A stretch longer than 200 bytes counts as bad even if its block scores well below.
        if (cur > prev + 200) ++bad;
        i32 start = 0;
        bool inq = false;
        i32 L = 0;
        // L is the distance from the first '{' to the first '}' outside apostrophes; nested braces
        // are not balanced. An apostrophe after a backslash does not change the quote state. In
        // {a='}';} the quoted brace is passed over and L is 7. L stays 0 when the block does not
        // close before cur.
        for (i32 i = prev; i < cur; ++i) {
            if (start == 0) {
                if (is(W, i, '{')) start = i;
            } else if (is(W, i, '\'') && !is(W, i - 1, '\\')) {
                inq = !inq;
            } else if (!inq && is(W, i, '}')) {
                L = i - start;
                break;
            }
        }
        // The first block with a length becomes the reference for the later ones. A stretch
        // without a closed block leaves first at 0, so the next stretch is tried as the reference
        // instead.
        if (first == 0) {
            first = L;
            continue;
        }
        // The length must lie above half the reference and below the reference plus 40. For first
        // = 100, lengths 51 to 139 pass.
        if (L <= 0 || L >= first + 40 || L <= first / 2) {
            ++bad;
        } else {
            // Looks back from the word over blanks to the last real byte, which must be a ';' or
            // the end of a block comment. Nine blanks in a row score neither good nor bad.
            for (i32 back = 1; back <= 9; ++back) {
                const i32 i = cur - back;
                if (is(W, i, ' ')) continue;
                if (is(W, i, ';') || (is(W, i, '/') && is(W, i - 1, '*'))) {
                    ++good;
                } else {
                    ++bad;
                }
                break;
            }
        }
        if (bad == 10) return false;
    }
    return good > 40;
}

// Block 1, rule 45, step 1: a 100-byte block at p + 1000 k that starts with a repeated byte and
// comes again 1000 bytes later.
bool repeat_test(const ByteSpan& W, i32 p) {
    // Four starts are tried: p, p + 1000, p + 2000 and p + 3000. The three single-byte comparisons
    // come before the 100-byte one and rule out most starts cheaply. b >= 0 is needed because
    // reads past the end of W would otherwise equal one another.
    for (i32 k = p; k < p + 3096; k += 1000) {
        const i32 b = byte_at(W, k);
        if (b >= 0 && b == byte_at(W, k + 1) && b == byte_at(W, k + 100) && same(W, k, W, k + 1000, 100))
            return true;
    }
    return false;
}

// Block 1, rule 46, step 3: W begins with word 168 and the name after it comes back near the end.
bool name_comes_back(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    if (r.next(168) != 0) return false;
    const i32 f = r.next(848, lw - 100);
    if (!found(f)) return false;
    i32 m = -1;
    // The name is taken to begin at offset 9 and to end before the first '('. A '(' at offset 14
    // gives m = 5, the bytes 9 to 13. A '(' at offset 9 gives m = 0, which the check after the
    // loop rejects along with a missing '('.
    for (i32 i = 9; i <= 25; ++i) {
        if (is(W, i, '(')) {
            m = i - 9;
            break;
        }
    }
    if (!(m > 0)) return false;
    // The name must occur twice around f, once from f to the end of W and once in the 30 + m bytes
    // just before f.
    if (!found(find_span(r, clipped(W, f, lw), 9, m))) return false;
    // Keeps the start of the next window, f - 30 - m, above 0. For m = 5, f must be at least 36
    // and the window is 35 bytes long.
    if (!(f > m + 30)) return false;
    return found(find_span(r, clipped(W, f - 30 - m, f), 9, m));
}

// Block 1, rule 46: 60037 or 60038 by the body between a and b; none when neither variant holds.
// The second variant is tried only when the first variant's own tests fail.
Outcome chain_outcome(const RuleContext& r, i32 a, i32 b) {
    const ByteSpan& W = r.W;
    const i32 L = b - a;
    i32 c = -1;
    if (found(c = r.seq(L, a, {168, 967, 150, 181, 503})) && r.has(657, a, b) && c < b)
        return Outcome{60037, 47};
    ByteSpan body{nullptr, 0};
    i32 c2 = -1;
    i32 d = -1;
    ByteSpan head{nullptr, 0};
    // The tests build on one another from left to right: c2 is where the search for d starts, and
    // d must come before b. c2 + 32 < d makes sure that the 32 bytes whose commas are counted end
    // before d. The comma count is exact, so 10 or 12 fail.
    if (in(L, 1025, 3071) && slice(W, a, b, &body) && digits(body) > 300 && r.H['\\'] > 200 &&
        found(c2 = r.seq(L, a, {168, 168, 168})) && found(d = r.next(503, c2)) && d < b &&
        c2 + 32 < d && slice_n(W, c2, 32, &head) && byte_count(head, ',') == 11)
        return Outcome{60038, 47};
    return kNoOutcome;
}

// Block 1, rule 48: pairs of word 1501 11..19 bytes apart; a walk that runs out starts over from
// offset 3.
bool pair_count(const RuleContext& r) {
    i32 z = 200;
    i32 m = 0;
    // At most 50 passes are made and more than 40 of them must hit.
    for (i32 pass = 0; pass < 50; ++pass) {
        const i32 a = r.next(1501, z + 4);
        // z does not change here, so once no further occurrence follows, the remaining passes
        // repeat the same search and m stays as it is.
        if (!found(a)) continue;
        const i32 b = r.next(1501, a + 4);
        // Moving on to b keeps neighbouring pairs from sharing an occurrence. When b is missing, z
        // becomes -1 and the next search starts at -1 + 4 = 3.
        z = b;
        if (found(b) && in(b - a, 11, 19)) ++m;
    }
    return m > 40;
}

// Block 2, rule 3: 20141 or 20142 from the anchor's span and the proportions.
Outcome bracket_outcome(const RuleContext& r, i32 digits_n, i32 letters_n, i32 punct) {
    const i32 lw = len(r.W);
    i32 anchor = r.seq(200, 0, {168, 189, 168});
    if (!found(anchor)) return kNoOutcome;
    // An anchor that lies both in the second half and beyond offset 16384 is given up for a second
    // chain, which must then lie within the first 100 bytes. An anchor that breaks only one of the
    // two limits is kept.
    if (anchor > lw / 2 && anchor > 16384) {
        anchor = r.seq(20, 0, {1501, 468});
        if (!found(anchor) || anchor > 100) return kNoOutcome;
    }
    // The longer ending is tried first and must lie less than 1500 bytes from the end of W. The
    // shorter one is tried only when the longer is absent, not when it is too far away, and must
    // lie within 300 bytes of the end.
    i32 end = r.seq(80, anchor, {1501, 1501, 168});
    if (found(end)) {
        if (!(lw - end < 1500)) return kNoOutcome;
    } else {
        end = r.seq(25, anchor, {503, 689});
        if (!found(end) || !(lw - end < 300)) return kNoOutcome;
    }
    const auto H = r.H;
    // The tests common to both outcomes: the span covers more than half of W, punctuation
    // outnumbers digits and letters and fills over a third of W, and at least one of the three
    // opening characters occurs more than 1024 times.
    if (!(end - anchor > lw / 2 && punct > digits_n && punct > letters_n && punct > lw / 3 &&
          (H['['] > 1024 || H['('] > 1024 || H[0x22] > 1024)))
        return kNoOutcome;
    // 20141 is decided first. With lw = 12000, 3001 digits are enough for it. With fewer digits
    // the same text needs over 6000 punctuation bytes, over 3000 double quotes and fewer than 100
    // parentheses for 20142.
    if (digits_n > lw / 4 && lw > 8192) return Outcome{20141, 27};
    if (punct > lw / 2 && H[0x22] > lw / 4 && H[')'] + H['('] < 100 && punct > 2 * letters_n &&
        lw < 16384)
        return Outcome{20142, 27};
    return kNoOutcome;
}

// Block 2, rule 5: the name after p comes back near the end, followed by eight chains.
bool name_chain_test(const RuleContext& r, i32 p) {
    const ByteSpan& W = r.W;
    i32 i = p + 8;
    while (i < 30 && !letter(W, i)) ++i;
    // Here and below, 30 is an offset in W. The name must begin and end before it; one that still
    // runs at offset 30 fails instead of being cut.
    if (i >= 30) return false;
    const i32 s = i;
    while (i < 30 && name_char(W, i)) ++i;
    if (i >= 30) return false;
    // The name is W[s..i). The next test asks for at least five characters.
    const i32 L = i - s;
    if (!(L > 4)) return false;
    const i32 lw = len(W);
    const i32 tail = lw > 2048 ? lw - 2048 : 0;
    // Only the last 2048 bytes are searched, or all of W when it is shorter.
    const i32 at = find_span(r, clipped(W, tail, lw), s, L);
    if (!found(at)) return false;
    // at counts from tail, so tail is added to get back to an offset in W before the chains are
    // followed.
    i32 o = tail + at;
    // The chain must be found eight times in a row, each search starting 10 bytes past the
    // previous result. A single miss ends the test.
    for (i32 k = 0; k < 8; ++k) {
        o = r.seq(30, o + 10, {1451, 1700, 916});
        if (!found(o)) return false;
    }
    return true;
}

// Block 2, rules 7 and 11: occurrences of word 1501 in pairs spaced as the first pair after st.
// e is the bound a pair must end before (-1: none).
bool spacing_test(const RuleContext& r, i32 st, i32 min_gap, i32 tolerance, i32 e) {
    const i32 s = r.next(1501, st);
    if (!found(s)) return false;
    i32 a = r.next(1501, s + 4);
    if (!found(a)) return false;
    // The distance between the first two occurrences is the model for the pairs that follow. With
    // d = 300 and a tolerance of 20, a later pair 281 to 319 bytes apart matches.
    const i32 d = a - s;
    if (!(d > min_gap)) return false;
    // Three passes at most, and one matching pair is enough. If x is missing, a is unchanged and
    // the remaining passes repeat the same failing search.
    for (i32 pass = 0; pass < 3; ++pass) {
        const i32 x = r.next(1501, a + 4);
        if (!found(x)) continue;
        const i32 y = r.next(1501, x + 4);
        if (found(y) && (e < 0 || y < e) && d - tolerance < y - x && y - x < d + tolerance)
            return true;
        // The next pair starts after this one. A missing y makes a -1, and the next search then
        // begins at offset 3.
        a = y;
    }
    return false;
}

// Block 2, rule 12: the name assigned before a whole word 189 (or 1497) and where it is used.
Outcome assigned_name_outcome(const RuleContext& r, i32 p) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // 1. The word walk.
    i32 pos = -1;
    const i32 ids[2] = {189, 1497};
    // The byte lengths of the two words, used to look at the byte behind an occurrence and to step
    // over it. They must stay in the order of ids.
    const i32 lengths[2] = {4, 3};
    // The second word is tried only when the first has no suitable occurrence.
    for (i32 t = 0; t < 2 && pos < 0; ++t) {
        const i32 L = lengths[t];
        for (i32 at = 0; at < lw;) {
            at = r.next(ids[t], at);
            if (!found(at)) break;
            // Only letters next to the word disqualify it; a digit or another name character does
            // not. An occurrence at or before p is passed over too.
            if (at > p && !letter(W, at - 1) && !letter(W, at + L)) {
                pos = at;
                break;
            }
            at += L;
        }
    }
    if (pos < 0) return kNoOutcome;
    // 2. The assigned name, from pos back over at most 10 bytes, never below offset 0.
    i32 e = -1;
    i32 c = -1;
    // Walking back, e takes the first '=' met and c the first byte before it that cannot belong to
    // a name. With the word at 20, '=' at 19, a name at 16 to 18 and ';' at 15, e is 19, c is 15
    // and m is 3. Bytes between '=' and the word are skipped, but a blank just before '=' gives m
    // = 0 and fails.
    for (i32 i = pos; i >= 0 && i > pos - 10; --i) {
        if (e < 0) {
            if (is(W, i, '=')) e = i;
        } else if (!name_char(W, i)) {
            c = i;
            break;
        }
    }
    // Also reached when no '=' lies within reach, or when the name runs on to the limit of the
    // walk or to offset 0.
    if (c < 0) return kNoOutcome;
    const i32 m = e - c - 1;
    if (!in(m, 2, 5)) return kNoOutcome;
    const i32 n0 = c + 1;
    // 3.
    if (found(find_span(r, clipped(W, lw - 20, lw), n0, m)) &&
        (in(lw, 1024, 4096) || in(lw, 7000, 12000)))
        return Outcome{20159, 27};
    // 4.
    const i32 from4 = n0 + 4;
    // Only the first recurrence of the name is looked at here; it must stand directly between
    // square brackets. at4 counts from from4, hence the sums in the next test.
    const i32 at4 = find_span(r, clipped(W, from4, lw - 6), n0, m);
    if (found(at4) && from4 >= 0 && is(W, from4 + at4 - 1, '[') && is(W, from4 + at4 + m, ']'))
        return Outcome{20178, 27};
    // 5.
    if (lw > 1024) {
        // The first recurrence within the last 1024 bytes must be followed directly by '('. The
        // sum lw - 1024 + at5 turns the result back into an offset in W.
        const i32 at5 = find_span(r, clipped(W, lw - 1024, lw), n0, m);
        if (found(at5) && lw - 1024 + at5 + m < lw && is(W, lw - 1024 + at5 + m, '(')) {
            // Word 189 in the first 100 bytes ends the whole rule without an outcome, so step 6 is
            // not tried.
            if (r.has(189, 0, 100)) return kNoOutcome;
            return Outcome{20207, 27};
        }
    }
    // 6.
    for (i32 k = pos + 4; k < lw - m - 2; ++k) {
        // Unlike step 4, this goes through all positions after the word and not just the first
        // recurrence. The loop bound keeps the closing bracket, at k + m + 1, inside W.
        if (is(W, k, '[') && is(W, k + m + 1, ']') && same(W, k + 1, W, n0, m)) return Outcome{20178, 27};
    }
    return kNoOutcome;
}

// Block 2, rule 13: two nine-byte names beginning with 'a', used again and again.
bool two_names_test(const RuleContext& r, i32 p, i32 rr) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 j = -1;
    // Looks back from p for an 'a' with '=' exactly nine bytes further on; the nine bytes from j
    // are the first name. The occurrence nearest to p wins, because the loop runs downwards.
    for (i32 i = p - 9; i >= 1; --i) {
        if (is(W, i, 'a') && is(W, i + 9, '=')) {
            j = i;
            break;
        }
    }
    if (j < 0) return false;
    i32 x = p;
    // Word 135 must occur three more times, each time with the first name inside the 20 bytes
    // starting at the word and with those 20 bytes ending before rr.
    for (i32 k = 0; k < 3; ++k) {
        x = r.next(135, x + 4);
        if (!found(x) || !(x + 20 < rr)) return false;
        if (!found(find_span(r, clipped(W, x, x + 20), j, 9))) return false;
    }
    // x is now the third of those occurrences, and it must lie beyond the first 1024 bytes.
    if (!(x > 1024)) return false;
    i32 m = -1;
    // Finds the first [' whose ninth byte before the bracket is an 'a'. Those nine bytes are the
    // second name, so n2 below is the bracket's offset less 9.
    for (i32 i = 0; i <= 1023; ++i) {
        if (is(W, x + i, '[') && is(W, x + i + 1, '\'') && is(W, x + i - 9, 'a')) {
            m = i;
            break;
        }
    }
    // More than 1024 bytes must remain after the bracket, which leaves room for the four repeats
    // checked below.
    if (m < 0 || !(lw - (x + m) > 1024)) return false;
    const i32 n2 = x + m - 9;
    i32 o = x + m;
    // The second name must come back four times. The first occurrence met in each search has to be
    // followed directly by '[' and have more than 20 bytes left after its start; one that does not
    // ends the test, and no later one is tried instead.
    for (i32 k = 0; k < 4; ++k) {
        const i32 at = find_span(r, clipped(W, o + 9, lw), n2, 9);
        if (!found(at)) return false;
        const i32 o2 = o + 9 + at;
        if (!(lw - o2 > 20) || !is(W, o2 + 9, '[')) return false;
        o = o2;
    }
    return true;
}

// Block 2, rule 15: a string of the raw text opened after a, closed in its last 500 bytes.
bool raw_string_test(const RuleContext& r, i32 a) {
    const ByteSpan& R = r.R;
    const i32 lr = len(R);
    i32 s = -1;
    // The first apostrophe from a on opens the string; one at offset 0 is passed over.
    for (i32 i = a; i < lr; ++i) {
        if (i > 0 && is(R, i, '\'')) {
            s = i;
            break;
        }
    }
    if (s < 0) return false;
    for (i32 m = s + 1; m < lr; ++m) {
        // The next apostrophe decides, whether or not a backslash stands before it. With lr = 3000
        // it must be at offset 2501 or later.
        if (is(R, m, '\'')) return m > lr - 500;
    }
    return false;
}

// Block 2, rule 20: words 164, 15 and 1012 not preceded by a letter, 80..300 bytes from first to
// last, within three tries.
bool three_words_test(const RuleContext& r, i32 p, i32 q) {
    const ByteSpan& W = r.W;
    i32 x = p;
    for (i32 pass = 0; pass < 3; ++pass) {
        // The + 1 moves past the occurrence just tried, and it also means that one at p itself is
        // not considered.
        x = r.next(164, x + 1);
        if (!found(x)) return false;
        // A word preceded by a letter uses up one of the three tries.
        if (letter(W, x - 1)) continue;
        // The three words must follow in this order. Only the first 15 after x and the first 1012
        // after y are looked at; if either is preceded by a letter, the try fails and the next
        // word 164 is taken.
        const i32 y = r.next(15, x);
        if (!found(y) || letter(W, y - 1)) continue;
        const i32 z = r.next(1012, y);
        if (!found(z) || letter(W, z - 1)) continue;
        if (z < q && in(z - x, 80, 300)) return true;
    }
    return false;
}

// Block 2, rule 25: a hexadecimal string in double quotes ending 1..5 bytes before k, with the
// chain 1319 1501 1501 2000..3000 bytes before p.
bool hex_string_test(const RuleContext& r, i32 k, i32 p) {
    const ByteSpan& W = r.W;
    i32 m = -1;
    // The leftmost quote of the five bytes is taken as the closing one, since the loop runs
    // upwards.
    for (i32 i = k - 5; i <= k - 1; ++i) {
        if (is(W, i, 0x22)) {
            m = i;
            break;
        }
    }
    if (m < 0 || !(m > 1024)) return false;
    // Caps the backward walk at 3000 digits and, through m, keeps m - 1 - h from dropping below 0.
    const i32 limit = min_of(m, 3000);
    i32 h = 0;
    while (h < limit && byte_is(W, m - 1 - h, CHAR_HEX)) ++h;
    // A run that reaches the cap, or the start of W, has shown no opening quote and fails.
    if (h >= limit) return false;
    // o is the byte that stopped the run and must be the opening quote. Any other character there
    // means the quoted text is not purely hexadecimal.
    const i32 o = m - 1 - h;
    if (!is(W, o, 0x22)) return false;
    // The chain search starts 50 bytes before the opening quote, or at 0 when there is less room.
    // For o = 2000, st is 1950 and p must lie between 3950 and 4950.
    const i32 st = o > 50 ? o - 50 : 0;
    return st < p && in(p - st, 2000, 3000) && found(r.seq(40, st, {1319, 1501, 1501}));
}

// Block 2, rule 26: occurrences of word 1501 at line starts, then a word 1685 200..1024 bytes
// before q with its own counts.
bool line_starts_test(const RuleContext& r, i32 q) {
    const ByteSpan& W = r.W;
    i32 d = 0;
    for (i32 m = 0; m < q;) {
        m = r.next(1501, m);
        if (!found(m) || m >= q) break;
        // An occurrence at offset 0 does not count as a line start, because no line break comes
        // before it.
        if (m > 0 && (is(W, m - 1, '\r') || is(W, m - 1, '\n'))) ++d;
        m = m + 1;
    }
    // The total must exceed d, so at least one occurrence before q stands elsewhere than at a line
    // start.
    if (!(in(d, 4, 8) && r.cnt(1501, 0, q) > d)) return false;
    // The caller admits only texts of at least 2048 bytes, so this start is not negative.
    i32 ab = len(W) - 1024;
    if (!(ab < q)) return false;
    // Tries the occurrences of word 1685 one after another until one fits, none is left or q is
    // passed.
    do {
        ab = r.next(1685, ab);
        if (!found(ab)) return false;
        // All counts are taken between this occurrence and q. The count of word 1702 stops 10
        // bytes earlier, so that one right before q does not spoil the zero.
        if (in(q - ab, 200, 1024) && r.cnt(1702, ab, q - 10) == 0 && r.cnt(547, ab, q) == 1 &&
            r.cnt(324, ab, q) == 1)
            return true;
        ab = ab + 1;
    } while (ab < q);
    return false;
}

// Block 2, rule 27: from a call of word 168 to the chain f, a body whose own histogram decides
// between 20186, 20187 and the suspicious 20174.
Outcome call_body_outcome(const RuleContext& r, i32 e) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // 1.
    i32 d = e > 4096 ? lw - 3000 : 0;
    for (;;) {
        // The 8 is added before the first search as well, so an occurrence in the first eight
        // bytes of the starting point is not seen. Later it steps over the occurrence just
        // refused.
        d = r.next(168, d + 8);
        if (!found(d)) return kNoOutcome;
        // The byte before the word must be '(' or '!', with no letter in front of that, and no
        // letter may follow the word. An occurrence that passes must also have 11 to 39
        // occurrences of word 1501 between itself and e, or the search goes on.
        if (!letter(W, d - 2) && !letter(W, d + 8) && (is(W, d - 1, '(') || is(W, d - 1, '!'))) {
            const i32 ones = r.cnt(1501, d, e);
            if (10 < ones && ones < 40) break;
        }
    }
    // 2.
    i32 j = d + 8;
    while (j <= d + 19 && is(W, j, ' ')) ++j;
    // Only blanks may fill the gap after the word, and the first other byte must come no later
    // than d + 19.
    if (j > d + 19) return kNoOutcome;
    const i32 b = byte_at(W, j);
    // The first byte after the blanks must be followed by the byte with the next higher value, as
    // in ab. b < 0 covers the end of W, where there is nothing to compare.
    if (b < 0 || b == '{' || b >= 0x80 || byte_at(W, j + 1) != b + 1) return kNoOutcome;
    // 3.
    const i32 f = r.seq(130, d, {298, 656, 1685, 1501});
    // The chain must be found 400 to 2048 bytes before e. Together with the limits on g below,
    // this fixes the layout of body and remainder.
    if (!found(f) || !in(e - f, 400, 2048)) return kNoOutcome;
    const i32 m = r.cnt(1501, d, f);
    const i32 g = f - d;
    if (!in(m, 9, 39) || !in(g, 500, 3000)) return kNoOutcome;
    // 4.
    i32 y = f;
    bool passed = false;
    // Looks for a word 164 and then a word 324, both directly preceded by '.', with the second
    // before e. A wrong byte before either word costs one of the three tries, while a missing word
    // ends the rule. y moves along, so the next try starts after the words just refused.
    for (i32 pass = 0; pass < 3 && !passed; ++pass) {
        const i32 x = r.next(164, y + 1);
        if (!found(x)) return kNoOutcome;
        y = x;
        if (is(W, x - 1, '.')) {
            y = r.next(324, x);
            if (!found(y)) return kNoOutcome;
            passed = is(W, y - 1, '.') && y < e;
        }
    }
    if (!passed) return kNoOutcome;
    // 5.
    ByteHistogram h{};
    ByteSpan body{nullptr, 0};
    // The histogram covers only W[d..f), unlike r.H, so the counts can be set against m, the
    // occurrences of word 1501 in the same span.
    if (slice(W, d, f, &body)) stats_build_histogram(&body, &h);
    const i32* hc = h.count;
    const i32 dg = stats_count_digits(&h);
    // Ties the semicolons to both the opening parentheses and m. With m = 20 and 22 opening
    // parentheses, 19 to 23 semicolons pass. Square brackets must balance, and the two kinds of
    // quotes must be equal in number.
    const bool shape = hc['['] == hc[']'] && hc['\''] == hc[0x22] && hc['('] - 3 <= hc[';'] &&
                       hc[';'] <= hc['('] + 5 && m - 3 <= hc[';'] && hc[';'] <= m + 3;
    // 6-8.
    if (shape && in(dg, 20, 150) && m <= hc['='] && hc['='] <= 3 * m) return Outcome{20186, 27};
    // Reached only when 20186 did not fit. The digits are measured against the body here: for g =
    // 1000, 200 to 500 pass. Where the digit ranges overlap, as with 120 digits for g = 500, 20186
    // has first say.
    if (shape && g / 5 <= dg && dg <= g / 2 && m - 2 <= hc['='] && hc['='] <= m + 3)
        return Outcome{20187, 27};
    // A body that passed steps 1 to 5 but fits neither set of counts still gives an outcome, with
    // 2 in place of 27.
    return Outcome{20174, 2};
}

// Block 2, rule 28: the word 1685 near the end, its bracketed call, and the name W begins with,
// concatenated after a.
bool leading_name_test(const RuleContext& r, i32 a, i32 L) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // 1.
    i32 s = r.next(1685, 1);
    // Goes through the occurrences of word 1685 until one stands in the last fifth of W, after a,
    // and behind a control character, a blank or a ';'. For lw = 5000, s must be above 4000.
    for (; found(s); s = r.next(1685, s + 1)) {
        const i32 before = byte_at(W, s - 1);
        const i32 after = byte_at(W, s + 3);
        if (s > 1 && before >= 0 && (before <= 0x20 || before == ';') && s + 3 < lw &&
            after <= '{' && s > lw - lw / 5 && s > a)
            break;
    }
    if (!found(s)) return false;
    // 2.
    i32 t = -1;
    // t is the first letter after the word, at most 49 bytes from s.
    for (i32 i = s + 3; i <= s + 49 && i < lw; ++i) {
        if (letter(W, i)) {
            t = i;
            break;
        }
    }
    if (t < 0) return false;
    const ByteSpan near = clipped(W, t, t + 100);
    // Opening and closing characters are added together, so two of each kind in any mixture are
    // enough; nothing checks that they pair up.
    if (byte_count(near, '[') + byte_count(near, ']') < 2 || byte_count(near, '(') + byte_count(near, ')') < 2)
        return false;
    // 3.
    i32 j = 0;
    while (j < 30 && letter(W, j)) ++j;
    // W must begin with 4 to 29 letters directly followed by something else. j is the length of
    // that leading name, which step 5 looks for.
    if (j >= 30 || !(j > 3) || !(L > 0)) return false;
    // 4.
    i32 i = 11;
    while (i < L && !is(W, a + i, '(')) ++i;
    if (i >= L) return false;
    // i is the distance from a to the first '(' from a + 11 on. The bytes from a + 10 up to and
    // including that '(' must occur again after s. For i = 15 that is six bytes, five and the
    // parenthesis.
    if (!found(find_span(r, clipped(W, s, lw), a + 10, i - 9))) return false;
    // 5.
    const i32 at = find_span(r, clipped(W, a, lw), 0, j);
    if (!found(at)) return false;
    // at counts from a, so rr is the offset in W of the first recurrence of the leading name after
    // a.
    const i32 rr = a + at;
    // A '+' must stand within three bytes before the name or three bytes after it. The name is all
    // letters, so testing its own bytes does no harm. Leaving W on either side fails the test.
    for (i32 k = rr - 3; k <= rr + j + 2; ++k) {
        if (k <= 0 || k >= lw) return false;
        if (is(W, k, '+')) return true;
    }
    return false;
}

}  // namespace

Status rules_js_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    const i32 digits_n = r.F(15011);
    const i32 letters_n = r.F(15010);
    const i32 punct = r.F(15012);
    if (!list) return STATUS_BAD_ARGUMENT;
    // Any non-zero status ends the function before the first rule, so the rules below can use W,
    // the word index and the services without checking for them again.
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_WORKING_TEXT | RULE_NEEDS_INDEX |
                             RULE_NEEDS_SERVICES))
        return s;
    const ByteSpan& W = r.W;
    const auto H = r.H;
    const i32 lw = len(W);
    const i64 size = r.N;
    // Set when a rule could not have its work buffer: the function still runs its other rules,
    // but does not end as if it had run them all.
    bool out_of_memory = false;
    // The rules share these variables and fill them inside their conditions. The order of the &&
    // terms therefore matters: a term may read only what an earlier term of the same rule has set,
    // since older values remain from rules that stopped halfway. The rules run from top to bottom,
    // and the first one for which report returns true ends the function with r.status; otherwise
    // the next rule is tried.
    i32 p, q, a, b, c, d, e, f, g, k, m, n, s, t, x;

    // First block.
    // 1.
    if (lw > 10000 && found(r.seq(300, 0, {168, 468, 98, 1079, 916})) &&
        found(r.seq(800, lw - 1000, {189, 1031, 1031, 1031, 1031, 1031, 236, 1031, 592})) &&
        r.report(50011, 18))
        return r.status;
    // 2.
    if (r.no(200) &&
        (found(r.seq(800, 0, {439, 678, 708, 189, 853, 503, 1681})) ||
         found(r.seq(800, 0, {439, 678, 708, 853, 503, 189, 1681})) ||
         found(r.seq(800, 0, {439, 678, 708, 503, 189, 853, 1681})) ||
         found(r.seq(800, 0, {439, 678, 1501, 189, 853, 503, 1681})) ||
         found(r.seq(800, 0, {439, 678, 1501, 503, 189, 853, 1681})) ||
         found(r.seq(800, 0, {439, 678, 1501, 503, 853, 189, 1681})) ||
         found(r.seq(800, 0, {439, 678, 189, 853, 503, 1681})) ||
         found(r.seq(820, 0, {439, 678, 1501, 853, 503, 189, 1681})) ||
         found(r.seq(820, 0, {439, 678, 1501, 503, 853, 189, 1681}))) &&
        r.report(10050, 38))
        return r.status;
    // 3.
    if (lw > 500 && found(p = r.seq(600, 0, {1685, 1146, 168, 503})) &&
        found(q = r.seq(200, p + 1, {1645, 1416, 503, 1118, 189})) && q - p < 300 &&
        r.report(10151, 38))
        return r.status;
    // 4.
    if (in(lw, 501, 3999) && found(r.seq(20, 0, {1444, 1232})) && found(r.seq(10, 0, {1308, 168})) &&
        found(r.seq(350, 0, {1416, 503})) && r.has(524) && r.has(1658) && r.has(1052) &&
        r.has(1118) && r.has(1685) && r.has(1702) && r.has(795) && r.has(1044) && r.has(765) &&
        r.has(1346) && r.has(967) && r.has(705) && r.no(1109) && r.report(10153, 38))
        return r.status;
    // 5.
    if (lw > 500 && r.has(1146) && r.has(1645) && r.has(864) && r.has(1118) && r.has(503) &&
        found(p = r.seq(80, 0, {1685, 1146, 168, 1645})) && found(q = r.seq(80, p, {864, 1702})) &&
        in(q - p, 500, 1500) && r.no(1640) && r.report(10164, 38))
        return r.status;
    // 6.
    if (found(p = r.seq(400, 10000, {1685, 1645, 1658, 1702, 98, 1407, 1407})) && r.has_from(236, p) &&
        r.report(10278, 16))
        return r.status;
    // Never reports: the chain puts word 1144 at or after len(W) - 200, which the last test forbids.
    if (in(lw, 201, 24999) && found(r.seq(200, lw - 200, {1494, 657, 1703, 1144, 407, 657})) &&
        !found(r.next(1278, lw - 200)) && !found(r.next(259, lw - 200)) &&
        !found(r.next(128, lw - 200)) && !found(r.next(1286, lw - 200)) &&
        !found(r.next(1326, lw - 200)) && !found(r.next(1144, lw - 200)) && r.report(30051, 17))
        return r.status;
    // 7.
    if (size < 25000 && in(lw, 201, 24999) &&
        found(r.seq(200, lw - 200, {1494, 657, 1703, 1144, 407, 657})) &&
        !found(r.next(1278, lw - 200)) && !found(r.next(259, lw - 200)) &&
        !found(r.next(128, lw - 200)) && !found(r.next(1286, lw - 200)) &&
        !found(r.next(1326, lw - 200)) && found(r.next(1144, lw - 200)) && r.report(30051, 17))
        return r.status;
    // 8.
    if (in(lw, 501, 2499) && found(r.seq(200, 0, {1232, 1094, 152, 913, 1144, 1648})) &&
        r.report(30052, 17))
        return r.status;
    // 9.
    if (in(lw, 1001, 39999) && H[','] > lw / 4 && r.F(15014) > 60 &&
        found(r.seq(200, 0, {1501, 1664})) && found(r.seq(300, lw - 500, {168, 298, 1625, 976, 717})) &&
        r.no(1593) && r.no(1441) && r.report(30115, 17))
        return r.status;
    // 10.
    if (found(p = r.next(846)) && pct(p, lw) > 80 && found(q = r.next(484, p)) && r.has(964, p, q) &&
        r.has(1085, p, q) && r.has(1377, p, q) && r.seq(600, p, {846, 964, 1085, 1377, 484}) == q &&
        p < q) {
        ByteSpan span{nullptr, 0};
        slice(W, p, q, &span);
        // The two counts are taken only between the first and last word of the chain. There must
        // be two to three times as many '0' as 'u', and more than 30: for u = 20, z may be 40 to
        // 60.
        const i32 z = byte_count(span, '0');
        const i32 u = byte_count(span, 'u');
        if (z > 30 && z >= 2 * u && 3 * u >= z && r.report(30234, 17)) return r.status;
    }
    // 11.
    if (lw > 200 && found(p = r.seq(0, lw - 200, {920})) &&
        found(a = r.seq(100, p, {1552, 621, 1691, 715})) &&
        (found(r.seq(50, a, {1144, 1286, 1521})) || found(r.seq(50, a, {1144, 739, 1521}))) &&
        r.report(30291, 28))
        return r.status;
    // 12.
    if (in(lw, 45001, 49999) && r.cnt(420) > 200 && found(p = r.seq(50, 0, {168, 420, 420})) &&
        found(r.seq(100, p, {1685, 420, 1702, 420})) && found(r.seq(100, p, {298, 420, 656})) &&
        found(r.seq(100, p, {168, 491, 420, 1451})) && found(r.seq(50, p, {29, 420})) &&
        r.report(30313, 28))
        return r.status;
    // 13.
    if (lw > 1024 && r.has_from(152, lw - 1024) && found(p = r.seq(100, lw - 1024, {1494, 152, 913})) &&
        found(r.seq(100, p, {1327, 1100, 940, 242, 852})) && r.report(10009, 38))
        return r.status;
    // 14.
    if (in(lw, 251, 74999) &&
        found(r.seq(250, 0, {1494, 470, 1217, 1457, 470, 993, 152, 913, 1144, 1132})) &&
        r.report(30309, 17))
        return r.status;
    // 15.
    if (lw < 600 && r.cnt(842) >= 3 && found(p = r.seq(100, 0, {1494, 993, 1232, 1469})) &&
        found(q = r.seq(50, p, {473, 809})) && r.has(152, p, q) && r.has(1144, p, q) &&
        r.has(1457, p, q) && r.cnt(1312, p, q) == 2 && r.report(30385, 28))
        return r.status;
    // 16.
    {
        ByteSpan tail{nullptr, 0};
        // lw > 155 is tested first so that the searches from lw - 155 start inside W. tail is
        // filled near the end of the condition and read by the term right after it, so these two
        // must stay in this order.
        if (lw > 155 && size >= 1100 && r.cnt(1494) < 20 &&
            found(p = r.seq(155, lw - 155, {1494, 1196, 1665, 430, 1327, 328, 784})) && p >= lw - 30 &&
            len(r.T) > 100 && !r.has_from(1065, p) && !r.has_from(520, lw - 155) &&
            !r.has_from(1324, lw - 155) && slice_tail(r.T, 30, &tail) && r.d2in(269, tail) &&
            r.report(50089, 18))
            return r.status;
    }
    // 17.
    if (in_range64(size, 10000, 14000) && H['%'] > 1200 &&
        found(r.seq(150, 0, {441, 478, 503, 368, 275, 1082})) && r.report(50098, 18))
        return r.status;
    // 18. (lengths against the size compared in 64 bits)
    if (lw > 25000 && lw > size - 5000 && H[','] + H['\''] > 3000 && r.has(1719) && r.has(1442) &&
        digits_n > lw / 4 && found(p = r.seq(100, 0, {168, 1719, 468, 254})) &&
        found(r.seq(100, p, {168, 1387})) && in(c = r.cnt(168), 101, 149) && (n = r.cnt(491)) > 0 &&
        c - 10 < n && n < c + 10 && (m = r.cnt(468)) > 0 && c - 10 < m && m < c + 10 &&
        r.report(20004, 38))
        return r.status;
    // 19.
    if (in(lw, 2501, 3999) && r.cnt(1295) > 0 && r.cnt(548) > 0 &&
        found(p = r.seq(80, 0, {168, 1295, 298, 548, 656})) && found(q = r.next(134, p)) &&
        r.cnt(1501, p, q) > 5 && in(q - p, 401, 799) && r.cnt(1387, 0, q) > 0 &&
        r.count_in(168, p, q, 3, 4) && found(a = r.seq(50, p, {168, 189, 168})) &&
        found(r.seq(50, a, {853, 189, 1539})) && r.report(20014, 27))
        return r.status;
    // 20.
    if (lw > 92160 && H['k'] + H['&'] > lw / 2 && H['a'] > lw / 32 && is(W, 0, 'a') && is(W, 1, '=') &&
        is(W, 2, '0') && found(p = r.next(1468)) && found(q = r.next(860, p)) && q > lw - 50 &&
        r.count_from(860, q - 10) == 2 && r.report(20028, 44))
        return r.status;
    // 21.
    if (lw > 8192 && found(p = r.seq(40, 0, {298, 409})) && found(a = r.seq(20, p, {1468, 16})) &&
        found(q = r.next(860, p)) && q > a && q > 7000 && a < p + 500 && parenthesis_test(r, p, a, q) &&
        r.report(20029, 44))
        return r.status;
    // 22.
    if (in(lw, 92161, 131071) && digits_n > 81920 && found(p = r.next(298)) && p > 92160 &&
        found(a = r.seq(50, p, {409, 1468, 16})) && found(b = r.seq(20, a, {860, 503})) && b > lw - 20 &&
        r.report(20034, 44))
        return r.status;
    // 23.
    if (lw > 4096 && size > 10240 && found(p = r.next(860)) && p < 100 && r.cnt(860) <= 2 &&
        (c = r.cnt(1468)) > lw / 20 &&
        3 * static_cast<i64>(c) + sum_of(r, "/-+)(& ") + digits_n > lw - 300 && r.report(20024, 44))
        return r.status;
    // 24.
    if (lw > 30720 && found(p = r.next(860)) && (c = r.cnt(87, 0, p)) >= 300 && H['&'] > c &&
        H[0x22] > 3 * static_cast<i64>(c) && c < H['='] && H['='] < 2 * static_cast<i64>(c) &&
        p > lw - 100 && r.report(20035, 44))
        return r.status;
    // 25.
    if (lw > 81920 && found(p = r.next(860)) && found(q = r.next(888, p)) && q < 100 &&
        r.count_from(888, q) > lw / 30 && sum_of(r, ")(& ") + digits_n + 4 * q > lw / 2 &&
        r.report(20054, 44))
        return r.status;
    // 26 and 27 share their first conditions, tested once.
    {
        // q has this rule's value only when head is true, because && stops at the first failure.
        // Rule 26 therefore tests head before it searches from q.
        const bool head = is(W, 0, '#') && found(p = r.next(602)) && in(p, 11, 299) &&
                          found(q = r.seq(80, 0, {1137, 602, 738, 22, 1068})) && q < 400;
        // 26.
        if (head && in(lw, 1101, 18999) &&
            found(r.seq(1000, q, {1563, 851, 274, 274, 865, 1480, 274, 1004, 1004, 1004})) &&
            r.report(50049, 27))
            return r.status;
        // 27.
        if (head && r.has(1387) && (r.has(853) || r.has(139)) &&
            found(r.seq(500, 0, {1645, 1402, 1166, 1298, 811, 1402})) && r.report(10272, 27))
            return r.status;
    }
    // 28.
    if (lw > 700 && found(p = r.seq(80, 0, {1165, 815})) && found(a = r.seq(100, p, {482, 1552, 866})) &&
        found(r.seq(100, a, {504, 382})) && r.cnt(482, p, a) >= 3 && a - p < 700 &&
        found(t = r.next(1544, a)) && t - a < 100 && r.report(20059, 27))
        return r.status;
    // 29.
    if (found(p = r.seq(15, 0, {189, 168})) && found(a = r.next(258, p)) && a - p < 2048 &&
        found(k = r.next(482, p)) && r.cnt(482, k, a) == 1 && r.cnt(866, k, a) == 1 &&
        found(t = r.seq(20, k, {1165, 270})) && t < a && r.report(20060, 27))
        return r.status;
    // 30.
    if (r.has(257) && found(p = r.seq(100, 0, {184, 184, 168, 356, 1422})) &&
        found(r.seq(200, p, {1422, 1067, 1422, 1422, 581})) && (c = r.cnt(1422)) > 0 &&
        6 < r.cnt(1067) && r.cnt(1067) < c && r.report(20062, 27))
        return r.status;
    // 31.
    if (in(lw, 3001, 4999) && r.has(257) && (c = r.cnt(1422)) > 0 && 6 < r.cnt(1067) &&
        r.cnt(1067) < c && (m = r.cnt(581)) > 0 && 2 < r.cnt(20) && r.cnt(20) < m &&
        found(p = r.seq(100, 0, {860, 853})) && found(a = r.seq(80, p, {116, 1174, 116, 516, 164})) &&
        found(r.seq(100, a, {860, 853})) && r.report(20063, 27))
        return r.status;
    // 32.
    if (in(lw, 501, 8191) && found(p = r.seq(80, 0, {1232, 15, 306, 1457, 1621, 544})) &&
        r.has(544, p, p + 10) && r.report(20068, 27))
        return r.status;
    // 33.
    if (in(lw, 2049, 4095) && in_range64(size, 10241, 11999) && found(p = r.next(809)) && p < 20 &&
        found(q = r.next(809, p + 10)) && q - p > 3000 && found(t = r.next(168, p + 10)) &&
        t > q - 100 && found(a = r.seq(20, t, {189, 503})) && a < q && H[' '] > lw / 3 &&
        r.report(20095, 27))
        return r.status;
    // 34. The spaced-string walk stops at the end of W.
    {
        i32 p1, p2, p3;
        // The first three occurrences of word 1501 must be almost evenly spaced. With d = 150 the
        // second gap may be 131 to 169 bytes. spaced_string_test stands after the other tests, so
        // its buffer is asked for only when they have all held.
        if (in(lw, 1025, 4095) && found(p1 = r.next(1501)) && found(p2 = r.next(1501, p1 + 4)) &&
            found(p3 = r.next(1501, p2 + 4)) && (d = p2 - p1) > 100 && d - 20 < p3 - p2 &&
            p3 - p2 < d + 20 && found(a = r.seq(80, p2, {1501, 1174})) && found(b = r.next(701, a)) &&
            b > lw - 200 && spaced_string_test(r, p1, &out_of_memory) && r.report(20113, 27))
            return r.status;
    }
    // 35.
    if (in(lw, 4097, 16383) && found(p = r.seq(100, 0, {1017, 168})) && found(q = r.next(701, p)) &&
        q - p > lw - 1024 && r.count_in(168, p, q, 201, 399) && r.count_in(491, p, q, 201, 399) &&
        H[' '] > lw / 8 && in_range64(sum_of(r, "}{;)('"), 1025, 4095) && r.report(20114, 27))
        return r.status;
    // 36.
    {
        i32 z1, z2, z3;
        // e fixes the end first, 401 to 599 bytes after p. The searches for z1, z2, z3, a and b
        // then each start from the result before, so the chains must follow one another, and the
        // last must lie less than 100 bytes before e.
        if (in(lw, 401, 699) && found(p = r.seq(100, 0, {168, 491})) && p < 100 &&
            found(e = r.seq(25, p, {1403, 181, 657})) && in(e - p, 401, 599) &&
            found(z1 = r.seq(25, p, {1584, 657})) && found(z2 = r.seq(30, z1, {334, 1403})) &&
            found(z3 = r.seq(30, z2, {173, 588})) && r.cnt(150, z3, e) >= 1 &&
            found(a = r.seq(40, z3, {173, 118, 259})) && found(b = r.seq(15, a, {509, 1315})) && b < e &&
            e - b < 100 && r.report(20115, 27))
            return r.status;
    }
    // 37.
    if (in(lw, 901, 4095) && r.cnt(1501) < 5 && letters_n < digits_n / 4 &&
        static_cast<i64>(H[',']) + H[0x22] + digits_n > lw / 2 && found(p = r.next(1501)) &&
        found(a = r.seq(50, p, {298, 656})) && p < 10 && a - p > 500 && a - p > lw - 300 &&
        found(r.next(236, a)) && found(t = r.next(189, a)) && t > a && lw - t < 20 &&
        r.report(20116, 27))
        return r.status;
    // 38.
    if (in(lw, 1025, 8191) && r.cnt(189) >= 2 && found(p = r.seq(10, 0, {189, 189})) && p > lw - 50 &&
        H[','] + digits_n > p - 100 && letters_n < 100 && r.report(20117, 27))
        return r.status;
    // 39.
    if (in(lw, 1025, 4095) && r.cnt(189) == 1 && digits_n > lw - 800 &&
        found(p = r.seq(30, 0, {189, 1232, 15})) && p > lw - 20 &&
        found(a = r.seq(80, p - 200, {1501, 656, 1285})) && a < p && in(letters_n, 101, 199) &&
        r.report(20118, 27))
        return r.status;
    // 40.
    {
        i32 h;
        // The searches from a to e run one after another and so fix the order of the words. At the
        // end, h is the first result of delim for word 1444; it must lie in the first 1024 or the
        // last 4096 bytes, and the search from h + 1 must give -1, so there is exactly one.
        if (in(lw, 16385, 39999) && in(r.cnt(1144), 1, 3) && in(r.cnt(1444), 1, 2) &&
            in(r.cnt(189), 1, 5) && (c = r.cnt(168)) > 50 && (n = r.cnt(491)) > 30 && c > n && c < 80 &&
            n < 60 && found(a = r.next(1663)) && found(b = r.next(1702, a)) && found(d = r.next(1654, b)) &&
            found(e = r.next(168, d)) && in(e - d, 3001, 4999) && found(f = r.next(1076, lw - 4096)) &&
            (found(g = r.next(1444, f)) || found(g = r.next(1702, f))) && lw - g < 1024 &&
            r.cnt(1076, f, g) == 2 && found(h = r.delim(1444, 0, 3)) && (h < 1024 || h > lw - 4096) &&
            r.delim(1444, h + 1, 3) == -1 && r.report(20120, 27))
            return r.status;
    }
    // 41.
    if (in(lw, 4097, 32767) && found(p = r.next(1501)) && p < 10 && found(q = r.next(1031, p)) &&
        p + 10 < q && q < p + 250 && in(c = r.count_from(1031, p), 101, 299) &&
        8 * static_cast<i64>(c) + sum_of(r, kPunctEleven) > lw / 3 && block_walk(r, p) &&
        r.report(20123, 27))
        return r.status;
    // 42.
    if (in(lw, 4097, 8191) && found(p = r.next(168)) && p < 15 && r.count_in(393, p, 0, 3, 4) &&
        r.count_in(656, p, 0, 31, 49) && r.count_in(503, p, 0, 16, 24) &&
        r.count_in(134, p, 0, 21, 29) && r.count_from(168, p) == 3 && r.count_from(841, p) == 1 &&
        r.count_from(1031, p) == 2 && r.count_from(1702, p) == 1 &&
        found(r.seq(200, lw - 300, {656, 503, 134})) && r.report(20124, 27))
        return r.status;
    // 43.
    if (in(lw, 4097, 16383) && found(p = r.next(168)) && found(a = r.seq(30, p, {491, 393})) &&
        a - p < 400 && found(b = r.next(168, a)) &&
        found(c = r.seq(400, b, {1345, 1174, 800, 1434, 1584})) && c - b < 600 &&
        found(d = r.seq(15, c, {1174, 116})) && found(e = r.seq(400, c, {1174, 761, 164, 15})) &&
        e < d && found(f = r.next(1629, d)) && found(g = r.next(382, f)) && g - f > lw - 2048 &&
        r.report(20128, 27))
        return r.status;
    // 44.
    {
        i32 x1, x2, x3, x4, x5, x6;
        // Each of x1 to x6 is searched from the one before, so the six words must stand in this
        // order between a and c. Words in between do not matter.
        if (in(lw, 501, 2047) && found(a = r.seq(50, 0, {491, 393})) && found(b = r.next(168)) && b < a &&
            found(c = r.seq(120, b, {1561, 1174, 1382, 382})) && found(x1 = r.next(1174, a)) &&
            found(x2 = r.next(489, x1)) && found(x3 = r.next(164, x2)) && found(x4 = r.next(1012, x3)) &&
            found(x5 = r.next(164, x4)) && found(x6 = r.next(324, x5)) && x6 < c &&
            found(r.next(547, c)) && r.report(20129, 27))
            return r.status;
    }
    // 45. 20130 or 20131.
    if (lw > 4096 && H['a'] > lw / 10 && found(p = r.next(86)) && lw - p > 4096 && r.has(382) &&
        repeat_test(W, p) && in(lw, 160001, 179999) && found(t = r.next(547)) && t < p &&
        found(s = r.next(1012, p)) && s - p > 131072 && s > lw - 2048) {
        // Cannot be negative, because s - p > 131072 was tested above.
        const i32 from = s - 2048;
        if (found(r.next(1382, from)) && found(r.next(382, from)) && found(r.next(1174, from))) {
            // Word 800 in the stretch from 2048 bytes before s gives 20130. When it occurs only
            // earlier in W, and p is at least 2, the outcome is 20131.
            const Outcome o = found(r.next(800, from))       ? Outcome{20130, 27}
                              : (r.has(800) && p >= 2) ? Outcome{20131, 27}
                                                       : kNoOutcome;
            if (r.report(o)) return r.status;
        }
    }
    // 46. 60037 or 60038.
    {
        i32 z1, z2;
        // The last term has two alternatives. Either word 531 is in the first 100 bytes and word
        // 1154 is not, or words 807 and 1154 both occur in the second half of W.
        if (in(lw, 513, 4095) && found(z1 = r.seq(46, 0, {1232, 185, 379, 491})) &&
            found(z2 = r.seq(78, z1, {512, 1144, 167, 491})) && found(a = r.seq(15, z2, {1584, 657})) &&
            found(b = r.seq(32, a, {1232, 433, 1403, 181})) &&
            ((r.has(531, 0, 100) && r.no(1154, 0, 100)) ||
             (r.has_from(807, lw / 2) && r.has_from(1154, lw / 2)))) {
            const Outcome o = chain_outcome(r, a, b);
            // The code is tested first so that name_comes_back runs only once one of the two
            // variants has been chosen.
            if (o.code != 0 && name_comes_back(r) && r.report(o)) return r.status;
        }
    }
    // 47. (Its walk of up to 20 further pairs of word 1031 decides nothing and is left out.)
    if (in(lw, 8193, 32767) && size - lw < 4096 && r.cnt(1501) < 20 && found(p = r.next(1031)) &&
        found(q = r.next(1031, p + 10)) && in(q - p, 21, 149) && in(c = r.cnt(1031), 201, 299) &&
        H['{'] == H['}'] && each_at_least(r, kPunctEleven, c) &&
        8 * static_cast<i64>(c) + sum_of(r, kPunctEleven) > lw / 3 && r.report(20133, 27))
        return r.status;
    // 48.
    if (in(lw, 4097, 16383) && r.cnt(1501, 0, 4096) > 200 && r.count_from(1501, lw / 2) < 50 &&
        digits_n > 1024 && H[';'] + H['='] > 1024 && sum_of(r, "+' ;=") > lw / 3 && pair_count(r) &&
        r.report(20135, 27))
        return r.status;
    // 49.
    {
        // Summed in 64 bits, as are the mixed sums of the condition below, so adding several large
        // counts cannot wrap.
        const i64 sum7 = sum_of(r, "][-+(),");
        i32 lower = 0;
        // Counts how many different lowercase letters occur more than 100 times; the comparison
        // adds 0 or 1. The rule wants 1 to 4 of them.
        for (i32 ch = 'a'; ch <= 'z'; ++ch) lower += H[static_cast<u8>(ch)] > 100;
        // c and k are limited together: c = 2 with k = 2 passes, c = 3 with k = 2 does not.
        // Letters must stay below six tenths of the digits, so 5000 digits allow at most 2999
        // letters.
        if (in(lw, 4097, 16383) && r.cnt(189) == 1 && in(r.cnt(491), 1, 3) && in(c = r.cnt(1031), 1, 3) &&
            (k = r.cnt(1539)) > 0 && c + k < 5 && r.cnt(236) == k &&
            static_cast<i64>(H[',']) + digits_n > lw / 3 && H['('] == H[')'] &&
            H[','] + 2 * static_cast<i64>(H['(']) > lw / 10 && sum7 > lw / 3 && in(lower, 1, 4) &&
            letters_n < digits_n / 10 + digits_n / 2 && digits_n + sum7 > lw - 3000 &&
            r.report(20136, 27))
            return r.status;
    }
    // 50.
    if (in(lw, 501, 4095) && r.cnt(1544) > 0 && r.cnt(1012) == 1 && found(p = r.next(1174)) &&
        found(q = r.next(1702, p)) && q - p > lw / 2 && (k = r.cnt(1174, p, q)) > 0 &&
        r.cnt(980, p, q) == k && r.cnt(324, p, q) == 1 && r.cnt(382, p, q) == 1 &&
        r.cnt(1327, p, q) > 0 && r.report(20138, 27))
        return r.status;
    // 51.
    if (in(lw, 16385, 19999) && H[0x22] > lw / 10 && H['('] > 1000 && H['('] > H['.'] &&
        found(a = r.seq(150, 0, {1031, 651, 491})) && found(b = r.seq(150, a, {1031, 491, 1688, 1003})) &&
        found(c = r.seq(80, b, {1031, 491, 1451})) && found(d = r.next(1031, c)) && d - c > lw - 4096 &&
        r.cnt(139, c, d) > 1000 && punct > lw / 3 && r.report(20140, 27))
        return r.status;

    // Second block.
    // 1.
    if (in(lw, 32769, 65535) && H['\''] > H[0x22] && H[0x22] > 2048 && found(p = r.next(1031)) &&
        p > lw / 4 && r.cnt(1562, 0, p) > 0 && (e = p + 1024) > 0 && r.has(791, p, e) &&
        r.has(587, p, e) && r.has(189, p, e) && r.has(1688, p, e) && r.has(1003, p, e) &&
        r.has(1172, p, e) && r.has(1122, p, e) && r.has(29, p, e) && r.has(1625, p, e) &&
        found(a = r.seq(75, e, {1501, 168})) && found(b = r.seq(50, a, {1501, 1501})) && b - a < 200 &&
        lw - b < 75 && 2 * letters_n < digits_n && 2 * letters_n < punct && digits_n > lw / 3 &&
        r.report(60039, 27))
        return r.status;
    // 2.
    if (in(lw, 8193, 16383) && H['{'] <= 1 && H['{'] == H['}'] && r.has(1501, 0, 1) &&
        found(p = r.next(189, lw - lw / 10)) && ((s = p > 1024 ? p - 1024 : 0) >= 0) &&
        r.count_from(393, s) == 3 && r.has_from(1391, s) && r.has_from(1134, s) &&
        r.has_from(1347, s) && r.has_from(1434, s) && r.has_from(1345, s) && r.has_from(711, s) &&
        r.has_from(101, s) && r.has_from(1075, s) && r.has_from(382, s) && r.has_from(1659, s) &&
        r.has_from(164, s) && r.has_from(15, s) && r.has_from(1012, s) && r.has_from(1088, s) &&
        r.report(60040, 31))
        return r.status;
    // 3. 20141 or 20142.
    if (lw > 4096 && in(k = r.cnt(1688), 1, 2) && r.cnt(1003) == k && in(r.cnt(189), 1, 3) &&
        r.cnt(1122) > 0 && in(c = r.cnt(1031), 5, 14) && (n = r.cnt(491)) > 3 && n < c &&
        ((H['['] & 0xffe0) == (H[']'] & 0xffe0) || (H['('] & 0xffe0) == (H[')'] & 0xffe0)) &&
        r.report(bracket_outcome(r, digits_n, letters_n, punct)))
        return r.status;
    // 4.
    if (lw < 1024 && found(p = r.seq(60, 0, {168, 1709, 521})) && found(q = r.next(260, p)) &&
        in(q - p, 151, 299) && found(a = r.seq(30, p, {168, 521})) &&
        found(b = r.seq(100, a, {832, 615, 314})) && found(t = r.next(168, b)) && t < q &&
        r.report(20144, 38))
        return r.status;
    // 5.
    if (in(lw, 4097, 8191) && H['\''] > lw / 6 && H['('] > 100 && in(c = r.cnt(1451), 21, 49) &&
        r.cnt(1700) == c && r.cnt(916) == c && r.cnt(1539) > 0 && r.cnt(1079) > 0 &&
        found(p = r.next(1031)) && p < 40 && name_chain_test(r, p) && r.report(20147, 27))
        return r.status;
    // 6.
    if (in(lw, 2049, 4095) && found(k = r.seq(80, 0, {168, 512, 1407, 512, 298})) &&
        found(a = r.seq(60, k, {629, 206, 656})) && a > lw - 100 && a - k > 2048 &&
        r.cnt(981, k, a) == 1 && r.cnt(236, k, a) == 1 && found(b = r.next(189, k)) && b < lw / 2 &&
        a - b > lw / 2 && a - b > 1500 && r.report(20151, 27))
        return r.status;
    // 7.
    if (in(lw, 1501, 5499) && found(t = r.seq(22, 0, {120, 1460})) &&
        (found(b = r.seq(60, lw - 200, {1561, 1285})) || found(b = r.seq(50, lw - 300, {298, 656}))) &&
        found(q = r.next(701, b)) && t < q && found(x = r.next(393)) && x < q &&
        r.count_in(393, x, 0, 1, 3) && r.cnt(1501, 0, x) > 4 &&
        spacing_test(r, t <= 100 ? t : 0, 200, 20, -1) && r.report(20152, 27))
        return r.status;
    // 8. 20153 or 20157, both suspicious.
    if (in_range64(size, 2001, 4999) && H['('] == H[')'] && H['<'] == 0 && H['>'] == 0 &&
        in(H['.'], 5, 9) && H['['] == H[']'] && in(H['['], 11, 19) && found(p = r.next(701)) && p < 20 &&
        r.count_from(168, p) == 1 && r.count_from(1031, p) == 0 && digits_n < 500 &&
        letters_n < lw / 2 && letters_n > lw / 4 && letters_n < digits_n + punct) {
        // The ranges for '(' do not overlap, so at most one variant can hold. With 150 opening
        // parentheses, 20153 needs 131 to 169 '+'. With 80, 20157 needs 101 to 159.
        const Outcome o = (in(H['\''], 701, 899) && in(H['('], 141, 179) && H['('] - 20 < H['+'] &&
                           H['+'] < H['('] + 20 && in(digits_n, 201, 399))
                              ? Outcome{20153, 2}
                          : (in(H['\''], 601, 799) && in(H['('], 71, 99) && H['+'] > 100 &&
                             H['+'] < 2 * H['('] && in(digits_n, 121, 249))
                              ? Outcome{20157, 2}
                              : kNoOutcome;
        if (r.report(o)) return r.status;
    }
    // 9.
    if (in(lw, 1501, 2999) && found(p = r.next(1501)) && found(q = r.next(701, p)) && p < 20 &&
        q - p > 1500 && lw - q < 20 && r.cnt(189, p, q) == 1 && lw / 12 < H['+'] && H['+'] < lw / 8 &&
        lw / 8 < H['\''] && H['\''] < lw / 4 && punct > digits_n && punct > letters_n && punct > lw / 3 &&
        r.report(20154, 27))
        return r.status;
    // 10.
    if (in(lw, 6001, 10239) && found(p = r.seq(80, 0, {168, 1031, 1501, 1501})) &&
        found(q = r.next(681, p)) && p < 100 && q - p > 6000 && q - p > lw - 1024 &&
        found(a = r.seq(100, q, {656, 236, 1172, 1407})) && found(b = r.seq(40, a, {651, 293})) &&
        r.count_from(1501, b) == 1 && digits_n > lw / 2 && r.report(20155, 27))
        return r.status;
    // 11.
    if (in(lw, 6001, 8191) && found(t = r.seq(18, 0, {1010, 689})) && t > lw / 2 &&
        found(e = r.seq(100, lw - 100, {298, 656, 1501, 701})) && found(x = r.next(393)) && x > lw / 2 &&
        in(k = r.count_from(393, x - 100), 1, 3) && r.count_from(1702, x) == k &&
        r.cnt(1501, 0, x) > 10 && found(s = r.seq(22, 0, {1010, 689})) &&
        spacing_test(r, s <= 100 ? s : 0, 400, 50, e) && r.report(20156, 27))
        return r.status;
    // 12. 20159, 20178 or 20207.
    if ((n = r.cnt(1501)) >= 1 && (n <= 16 || n > lw / 25) && found(p = r.next(1501)) && p < 10 &&
        lw / 24 <= H['+'] && H['+'] <= lw / 8 && lw / 10 <= H['\''] && H['\''] <= lw / 4 &&
        H['='] > lw / 21 && punct > 2 * digits_n - 300 && punct > lw / 4 &&
        r.report(assigned_name_outcome(r, p)))
        return r.status;
    // 13.
    if (in(lw, 4096, 8192) && found(p = r.next(701)) && found(q = r.next(1685, p)) && q > lw / 2 &&
        found(t = r.next(1702, p)) && t - p > 4096 && t > q && lw / 6 <= t - q && t - q <= lw / 3 &&
        H['('] == H[')'] && H['['] == H[']'] && H['\''] > 400 && lw / 6 <= H['\''] &&
        H['\''] <= lw / 4 && in(H['['], 10, 20) && H['<'] + H['>'] <= 5 && in(k = r.cnt(1702), 1, 3) &&
        r.cnt(1685) == k && digits_n >= 300 && digits_n <= lw / 8 && punct > lw / 3 &&
        lw / 4 <= letters_n && letters_n <= punct && in(p, 10, 50) && two_names_test(r, p, t) &&
        r.report(20160, 27))
        return r.status;
    // 14.
    if (in(lw, 4096, 8192) && found(p = r.next(1031)) && found(q = r.next(1702)) &&
        r.count_from(168, p) == 2 && r.count_from(1031, p) == 1 && r.cnt(1702, p, q) == 1 &&
        (c = r.count_from(1451, q)) > 10 && r.count_from(916, q) == c && r.cnt(701, p, q) == 3 &&
        H['('] == H[')'] && H['<'] == 0 && H['>'] == 0 && H['['] == H[']'] && in(H['.'], 80, 200) &&
        in(H['['], 10, 30) && in(digits_n, 200, 400) && in(H['\''], 1024, 2048) && punct > lw / 3 &&
        r.report(20162, 27))
        return r.status;
    // 15.
    if (in(lw, 1024, 5120) && found(a = r.seq(40, 0, {1501, 1501})) && a < 50 && found(b = r.next(189)) &&
        b - a > 1024 && found(c = r.next(298)) && b - 500 <= c && c <= b &&
        found(d = r.seq(100, c, {656, 236, 134})) && d < b && found(e = r.next(656, d)) && b - 100 <= e &&
        e <= b && raw_string_test(r, a) && r.report(20163, 27))
        return r.status;
    // 16.
    if (in(lw, 500, 2000) && found(p = r.seq(40, 0, {298, 656})) && in(r.cnt(1501, 0, p), 11, 19) &&
        in(r.cnt(1544, 0, p), 1, 4) && (k = r.cnt(980, 0, p)) >= 3 && r.cnt(1174, 0, p) > k &&
        r.cnt(437, 0, p) > 0 && found(q = r.next(1012, p)) && r.cnt(164, p, q) >= 1 &&
        r.cnt(324, p, q) == 1 && r.cnt(15, p, q) == 1 && r.report(20164, 27))
        return r.status;
    // 17.
    if (in(lw, 4096, 8192) && found(p = r.next(1031)) && found(q = r.next(1702)) && q - p > lw / 2 &&
        q > lw - 1024 && (c = r.count_from(1031, p)) > 0 && r.count_from(168, p) >= c && c <= 3 &&
        r.cnt(1702, p, q) == 1 && in(r.cnt(701, p, q), 1, 4) && H['('] == H[')'] && H['['] == H[']'] &&
        H['<'] + H['>'] <= 10 && in(H['.'], 80, 200) && in(H['['], 10, 30) && digits_n >= 200 &&
        digits_n <= lw / 10 && lw / 10 <= H['\''] && H['\''] <= lw / 6 && punct > lw / 4 &&
        found(a = r.next(189)) && found(b = r.seq(100, a, {168, 1539, 98, 491, 1285})) &&
        r.cnt(189, 0, q) < 3 && lw / 14 <= b - a && b - a <= lw / 8 && r.report(20165, 27))
        return r.status;
    // 18.
    if (in(lw, 1024, 4096) && found(p = r.next(1501)) && found(q = r.next(1501, p + 4)) &&
        in(q - p, 300, 500) && r.cnt(656, p, q) == 1 && r.cnt(164, p, q) == 1 && r.cnt(324, p, q) == 1 &&
        r.cnt(15, p, q) == 1 && r.cnt(1012, p, q) == 1 && r.cnt(547, p, q) > 2 &&
        found(t = r.next(298, p)) && t > q && in(r.cnt(1501, q, t), 11, 19) &&
        in(k = r.cnt(1174, q, t), 1, 4) && r.cnt(980, q, t) == k && r.report(20166, 27))
        return r.status;
    // 19. 20167/2, 20167/27 or 20176/27.
    if (size > 6000 && lw >= size - 1024 && lw <= 10240 && found(p = r.next(1702)) && p > lw - 200 &&
        H['('] == H[')'] && H['['] == H[']'] && H['<'] + H['>'] <= 10 && in(H['.'], 80, 200) &&
        in(H['['], 10, 30) && digits_n >= 200 && digits_n <= lw / 10 && lw / 10 <= H['\''] &&
        H['\''] <= lw / 6 && punct > lw / 4 && in(r.cnt(701, 0, p), 1, 4) && (c = r.cnt(1031)) >= 1 &&
        r.cnt(168) >= c && c <= 5) {
        // A missing chain leaves 20167 with the weaker 2. Otherwise the counts decide: the
        // condition above already made sure that word 168 occurs at least c times, so the last
        // branch means exactly c.
        const Outcome o = !found(r.seq(80, 0, {168, 1539, 98, 491, 1285})) ? Outcome{20167, 2}
                          : r.cnt(168) > c                                    ? Outcome{20167, 27}
                                                                              : Outcome{20176, 27};
        if (r.report(o)) return r.status;
    }
    // 20.
    if (in(lw, 500, 3000) && found(p = r.next(1501)) && p < 50 && found(q = r.next(1702, p)) &&
        q - p > lw - 300 && r.cnt(393, p, q) == 1 && r.cnt(1391, p, q) == 1 && r.cnt(1544, p, q) > 0 &&
        r.cnt(382, p, q) > 0 && r.cnt(324, p, q) > 0 && three_words_test(r, p, q) && r.report(20172, 27))
        return r.status;
    // 21.
    if (in(lw, 2000, 6000) && found(a = r.next(393)) && found(b = r.next(980)) &&
        (m = max_of(a, b)) > lw / 8 && in(c = r.cnt(1031, 0, m), 9, 29) && 2 * c - 5 < r.cnt(1501) &&
        r.cnt(1501) < 4 * c && c / 2 < r.cnt(491) && r.cnt(491) < c + 10 && r.cnt(1451, 0, m) > 0 &&
        (e = r.cnt(980, 0, m)) > 0 && r.cnt(1174, 0, m) >= e && (r.cnt(15) > 0 || r.cnt(1317) > 0) &&
        (r.cnt(1012) > 0 || r.cnt(118) > 0) && r.cnt(164) > 0 && r.cnt(324) > 0 && r.report(20188, 27))
        return r.status;
    // 22.
    if (in(lw, 2000, 3000) && found(p = r.next(168)) && found(a = r.seq(15, p, {491, 189})) &&
        in(a - p, 300, 400) && lw - a > 1024 && r.cnt(168, p, a) == 2 && r.cnt(656, p, a) == 1 &&
        r.cnt(1285, p, a) == 1 && in(r.cnt(298, p, a), 2, 4) && (k = r.cnt(916, p, a)) > 0 &&
        r.cnt(1451, p, a) == k && r.report(20179, 27))
        return r.status;
    // 23.
    {
        i32 x1, x2, x3, x4, x5, x6;
        // a is found near the end of W before the ordered search begins. x1 to x6 each start from
        // the one before, so testing x6 < a alone keeps all six in front of a.
        if (in(lw, 500, 4096) && found(p = r.next(382)) && found(a = r.seq(80, 0, {1031, 1539, 98, 491})) &&
            a > lw - 100 && lw / 2 <= a - p && a - p <= lw - 10 && r.cnt(489, p, a) == 1 &&
            (k = r.cnt(701, p, a)) > 0 && r.cnt(1174, p, a) > k && found(x1 = r.next(1685, p)) &&
            found(x2 = r.next(164, x1)) && found(x3 = r.next(15, x2)) && found(x4 = r.next(1012, x3)) &&
            found(x5 = r.next(1088, x4)) && found(x6 = r.next(1702, x5)) && x6 < a && r.report(20180, 27))
            return r.status;
    }
    // 24. 20182/27, 20184/27 or, failing both, 20182/2.
    if (in(lw, 1024, 4096) && lw >= size / 4 && lw <= size / 2 + 2048 && punct > lw / 4 &&
        in(r.cnt(98), 1, 2) && in(r.cnt(1031), 1, 2) && in(r.cnt(491), 1, 2) && r.cnt(1501) <= 2 &&
        found(p = r.next(1702)) && p > lw - 200 && H['('] == H[')'] && H['['] == H[']'] &&
        H['<'] + H['>'] <= 10 && H['\''] <= 10 && in(r.cnt(701, 0, p), 1, 7) && (c = r.cnt(1031)) >= 1 &&
        r.cnt(168) >= c && c <= 5 && found(s = r.seq(80, 0, {168, 1539, 98, 491})) &&
        r.seq(80, s, {168, 1539, 98, 491}) == -1) {
        const i32 c168 = r.cnt(168);
        // The proportions are taken against size, not lw: for size = 3000, lw must be at least
        // 1000 and the digits 600 to 1500. The counts of '0', 'u' and the backslash are tied
        // together: 100 'u' allow 100 to 300 '0' and 50 to 150 backslashes.
        const bool first = size / 3 <= lw && lw <= size && size / 5 <= digits_n && digits_n <= size / 2 &&
                           H['u'] <= H['0'] && H['0'] <= 2 * H['u'] + 100 && H['\\'] - 50 <= H['u'] &&
                           H['u'] <= H['\\'] + 50 && punct > lw / 3 && c <= c168 && c168 <= c + 2 &&
                           in(H['['], 25, 200);
        // This variant wants W nearly as long as size. Since lw is at most 4096 here, size can be
        // at most 4195.
        const bool second = !first && lw > size - 100 && H['+'] - 10 <= digits_n &&
                            digits_n <= 2 * H['('] && punct > lw / 4 && c <= c168 && c168 <= c + 4 &&
                            in(H['['], 25, 150) && in(H['('], 70, 200) && H['['] <= H['('] &&
                            H['('] <= H[0x22] + 20;
        // When neither variant holds, the conditions above are still enough for 20182, with 2 in
        // place of 27.
        const Outcome o = first ? Outcome{20182, 27} : second ? Outcome{20184, 27} : Outcome{20182, 2};
        if (r.report(o)) return r.status;
    }
    // 25.
    if (lw > 2048 && found(p = r.next(189, lw - 100)) && found(r.seq(40, p, {189, 1539, 236})) &&
        lw - p < 100 && found(k = r.next(298, lw - 1024)) && in(p - k, 100, 300) &&
        r.cnt(656, k, p) >= 1 && r.cnt(1172, k, p) == 1 && r.cnt(1407, k, p) >= 1 &&
        hex_string_test(r, k, p) && r.report(20183, 27))
        return r.status;
    // 26.
    {
        i32 x1, x2, x3;
        // x1 to x3 follow one another from k and must end before q. line_starts_test comes after
        // these tests because it walks all occurrences of word 1501 up to q.
        if (in(lw, 2048, 4096) && found(k = r.next(382)) && found(q = r.next(1702, lw - 500)) &&
            q > lw - 200 && q - k > lw / 2 && r.cnt(701, k, q) > 0 && found(x1 = r.next(1685, k)) &&
            found(x2 = r.next(164, x1)) && found(x3 = r.next(324, x2)) && x3 < q &&
            line_starts_test(r, q) && r.report(20185, 27))
            return r.status;
    }
    // 27. 20186/27, 20187/27 or 20174/2.
    if (in(lw, 3000, 8192) && found(e = r.seq(80, lw - 300, {1081, 1088, 1702})) && e > 2048 &&
        (c = r.cnt(168, 0, e)) >= 2 && (n = r.cnt(491, 0, e)) > 0 && n < c + 5 && e > lw - 200 &&
        r.count_from(29, e) > 0 && r.cnt(1174, 0, e) > 0 && found(r.seq(30, e - 2048, {1501, 721})) &&
        r.report(call_body_outcome(r, e)))
        return r.status;
    // 28.
    if (in(lw, 4096, 7168) && H['+'] > 50 && H['='] > 80 && (H['='] > H[0x22] / 2 || H['='] > H['\''] / 2) &&
        H['('] > 100 && H['('] == H[')'] && H['['] > 20 && H['['] == H[']'] &&
        found(a = r.seq(20, 0, {1031, 1539, 98})) && a > 0 && a < lw / 2 && found(b = r.next(491, a)) &&
        b - a < 50 && r.count_from(1561, b) > 0 && r.has_from(1702, lw / 100) &&
        leading_name_test(r, a, b - a) && letters_n > lw / 2 && punct > lw / 6 && r.report(60045, 31))
        return r.status;

    // Reached when no rule ended the function early. If a work buffer was refused on the way,
    // STATUS_NO_MEMORY takes the place of r.status, so the caller can tell this run from a
    // complete one.
    return out_of_memory ? STATUS_NO_MEMORY : r.status;
}
