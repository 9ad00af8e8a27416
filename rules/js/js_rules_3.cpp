// JavaScript rule function 3 (rules_js_set3): long scripts recognised by their head and tail,
// long runs between two anchor words, repeated blocks and the density of punctuation. Two blocks
// of rules, each numbered from 1. The walks too long for one condition are helpers below; each
// reads W through byte_at, so a byte outside W has no class and equals no character, and every
// walk is bounded by a fixed count or by the length of its text.
#include <cstring>

#include "module/char_class.h"
#include "rules/js/js_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/statistics.h"
#include "text/text_helpers.h"

namespace {

// The cast matters where char is signed: a literal byte above 0x7F would otherwise turn negative
// and no longer match the unsigned value of the same byte in the text.
bool is(const ByteSpan& w, i32 i, char c) { return byte_at(w, i) == static_cast<u8>(c); }
// 0x22 is the double quote and 0x27 the single quote. A backslash in front is not looked at, so an
// escaped quote counts as well.
bool quote(const ByteSpan& w, i32 i) { return is(w, i, 0x22) || is(w, i, 0x27); }
bool blank(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_BLANK); }
bool letter(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_LETTER); }
bool digit(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_DIGIT); }

// X[a..b) cut to X, as a span to search or count in.
ByteSpan clipped(const ByteSpan& x, i32 a, i32 b) {
    // The answer of slice_clipped is not looked at, so out starts as a null span of length 0 and
    // callers must cope with an empty result. The loops that index data directly test the pointer
    // first for that reason.
    ByteSpan out{nullptr, 0};
    slice_clipped(x, a, b, &out);
    return out;
}

// The bytes equal to c in X[a..b) cut to X.
i32 bytes_in(const ByteSpan& x, i32 a, i32 b, u8 c) { return byte_count(clipped(x, a, b), c); }

// The offsets of X at which the literal's bytes occur, all inside X (overlaps counted).
i32 occurrences(const ByteSpan& x, const char* literal) {
    // The literal is measured with strlen, so it must be zero-terminated and cannot itself contain
    // a zero byte. Start offsets are tried one by one, not jumped past a match, which is how
    // overlaps count: the three-byte literal "+" with its two quotes is found twice in "+"+", at
    // offsets 0 and 2.
    const i32 n = static_cast<i32>(std::strlen(literal));
    i32 count = 0;
    // The last start tried is the one at which the whole literal still fits. A text shorter than
    // the literal gives no pass and a count of 0.
    for (i32 i = 0; i + n <= len(x); ++i) {
        i32 k = 0;
        while (k < n && is(x, i + k, literal[k])) ++k;
        // The comparison yields 1 when all n bytes agreed and 0 when the inner loop stopped early.
        count += k == n;
    }
    return count;
}

// The offsets of X holding a decimal digit followed by the literal's bytes.
i32 digit_then(const ByteSpan& x, const char* literal) {
    // This works like occurrences, but a match is one byte longer because the digit comes first.
    // Only the digit directly before the literal counts, so 12]; holds one match for ]; and not
    // two.
    const i32 n = static_cast<i32>(std::strlen(literal));
    i32 count = 0;
    // The strict comparison keeps a byte free for the digit. For a literal of two bytes and a text
    // of three, such as 7];, offset 0 is the one start tried.
    for (i32 i = 0; i + n < len(x); ++i) {
        if (!digit(x, i)) continue;
        // The literal is compared from i + 1, since i itself is the digit.
        i32 k = 0;
        while (k < n && is(x, i + 1 + k, literal[k])) ++k;
        count += k == n;
    }
    return count;
}

// a x b / c computed wide, so that no product wraps (the texts are far too short for a wrapped
// 32-bit product to matter).
i64 mul_div(i64 a, i64 b, i64 c) { return c == 0 ? 0 : a * b / c; }

// ---- First block -----------------------------------------------------------------------------

// Rule 1: the first occurrence q of 1501 (from offset 1) whose identifier three bytes on is t.
i32 first_1501_naming(const RuleContext& r, const ByteSpan& t) {
    // Both identifiers are views found by ident, the one passed in and the one read three bytes
    // after an occurrence of 1501. Occurrences are visited in rising order until the two agree, so
    // the caller gets the earliest match and can measure its distance from there.
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // The search starts at 1, so an occurrence at the very start of W is not considered.
    i32 q = r.next(1501, 1);
    while (found(q)) {
        ByteSpan rest{nullptr, 0};
        ByteSpan v{nullptr, 0};
        // Equal lengths are required before the bytes are compared. A prefix comparison alone
        // would accept abc for ab, and the length test also keeps the comparison within both
        // spans. The range test comes first so that the slice starts inside W.
        if (q + 3 < lw && slice_from(W, q + 3, &rest) && ident(rest, &v) && len(v) == len(t) &&
            text_compare_prefix(&v, &t, len(t)) == 0)
            return q;
        // When q is the last byte of W, nothing is left to search and the walk ends here instead
        // of starting a search at the end of the text.
        if (q + 1 >= lw) return -1;
        q = r.next(1501, q + 1);
    }
    return -1;
}

// Rule 2: the steps from o to the next occurrences of 1501 whose first half comes again at the
// next occurrence; at most 10 steps. A half that would pass the end of W does not count.
i32 repeated_halves(const RuleContext& r, i32 o) {
    // Each step measures the distance from o to the following occurrence p and compares the first
    // half of that block with the bytes at p. o moves on whether or not the step counted, so a
    // block that differs costs one step and does not end the walk. The caller asks for more than
    // 8, so at least 9 of the 10 steps must match.
    const ByteSpan& W = r.W;
    i32 m = 0;
    for (i32 step = 0; step < 10; ++step) {
        // The search starts four bytes after o so that it does not find the occurrence at o again.
        const i32 p = r.next(1501, o + 4);
        if (!found(p)) break;
        // Half of the distance is enough for a match, which lets the blocks differ towards their
        // ends. With o at 2000 and p at 2401 the distance is 401 and h is 200, so W[2000..2200) is
        // compared with W[2401..2601).
        const i32 h = (p - o) / 2;
        // The cheap tests on distance and on the blanks before both occurrences come before the
        // byte comparison. An occurrence at offset 0 has no byte before it, so it fails the blank
        // test.
        if (in(p - o, 300, 1024) && blank(W, o - 1) && blank(W, p - 1) && r.cnt(1501, o, p - 1) == 1 &&
            same(W, o, W, p, h))
            ++m;
        o = p;
    }
    return m;
}

// Rule 4, step 1: the occurrence of 1501 followed by a gap of at least `gap` bytes, else the
// last occurrence (or the one at the end of W); -1 when 1501 does not occur.
i32 gap_anchor(const RuleContext& r, i32 gap) {
    // With a gap of 800 and occurrences at 10, 50 and 900, the step from 10 to 50 is too short and
    // the one from 50 to 900 is wide enough, so 50 is returned. The last occurrence is returned
    // without a look at what follows it, so the caller measures the distance to its own end point
    // itself.
    const i32 lw = len(r.W);
    i32 q = r.next(1501, 0);
    if (!found(q)) return -1;
    for (;;) {
        // An occurrence on the last byte has no successor to look for, so it is the anchor.
        if (q + 1 >= lw) return q;
        const i32 n = r.next(1501, q + 1);
        // The sum is formed in 64 bits because q + gap could pass the 32-bit range when both are
        // large.
        if (!found(n) || static_cast<i64>(n) >= static_cast<i64>(q) + gap) return q;
        q = n;
    }
}

// Rule 4, steps 3 and 4: the byte counts of W[a..b) cut to W show a list of quoted strings.
bool quoted_list_counts(const ByteSpan& W, i32 a, i32 b) {
    // The table has one slot for each value of an unsigned byte, so the index needs no check. It
    // must start at zero, since an empty window leaves it untouched and then fails the test below.
    i32 h[256] = {};
    const ByteSpan x = clipped(W, a, b);
    for (u32 i = 0; x.data && i < x.length; ++i) ++h[x.data[i]];
    // The two kinds of quote are not added together: 150 single and 150 double quotes fail
    // although they make 300. One kind has to pass 200 by itself, which is about two quotes for
    // each of the 100 commas.
    return h[','] > 100 && (h[0x27] > 200 || h[0x22] > 200);
}

// The quoted strings found walking from `from` up to W + to, each search starting just after the
// previous string's closing quote.
i32 quoted_strings(const ByteSpan& W, i32 from, i32 to) {
    // text_find_quoted works on raw pointers and has no byte_at to hold it inside W, so the range
    // is checked here once. A missing text or an end beyond W gives 0, and from at or above to
    // gives no pass of the loop.
    if (!W.data || to > len(W)) return 0;
    const u8* end = W.data + to;
    const u8* at = W.data + from;
    i32 n = 0;
    while (from < to && at < end) {
        i32 length = 0;
        const u8* q = text_find_quoted(at, end, &length);
        // A null answer means no further complete string was found below end, and the count so far
        // stands.
        if (!q) break;
        ++n;
        // q points at the first byte inside the quotes and q + length at the closing quote. Going
        // one byte further is needed, or that closing quote would be taken for the opening one of
        // the next string and the text between two strings would be counted.
        at = q + length + 1;
    }
    return n;
}

// Rule 4, steps 2 to 5, after the gap anchor g and the delimited 189 at j.
bool array_of_strings(const RuleContext& r, i32 g, i32 j) {
    // The tests run from cheap to costly: first the assignment near the anchor, then the byte
    // counts in two windows of 1024 bytes, one at the head of the list and one near its end, and
    // last the walk over all strings between g and j.
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // -1 stands for no '=' seen, and the found test after the loop relies on it.
    i32 e = -1;
    for (i32 i = g; i <= g + 19; ++i) {
        // Only the first '=' within 20 bytes of the anchor is looked at. The range test leaves two
        // bytes after it, which are the space and the bracket read below.
        if (i + 2 < lw && is(W, i, '=')) {
            e = i;
            break;
        }
    }
    if (!found(e)) return false;
    // The bracket may follow the '=' directly or after exactly one space. Two spaces or a line
    // break there fail.
    if (!(is(W, e + 1, '[') || (is(W, e + 1, ' ') && is(W, e + 2, '[')))) return false;
    // The end of the window is cut to lw, as the anchor can lie less than 1024 bytes before the
    // end of W.
    if (!quoted_list_counts(W, g, min_of(g + 1024, lw))) return false;
    // Without 2048 bytes before j the table stays zero and the test fails.
    if (!(j > 2048 && quoted_list_counts(W, j - 2048, j - 1024))) return false;
    // On average a string may take less than ten bytes, its quotes and comma included. With j - g
    // at 40000, more than 4000 strings are needed. The walk starts one byte after the anchor.
    return quoted_strings(W, g + 1, j) > (j - g) / 10;
}

// Rule 5, step 1: the runs of 8..40 bytes between semicolons below offset 500 that keep near the
// first run's length.
i32 semicolon_runs(const ByteSpan& W, i32 i) {
    // x rests on a semicolon when a run is measured, and both ways out of the loop body move it
    // forward, so the walk ends at offset 500. The first run whose length lies in the accepted
    // range becomes the reference and counts itself.
    i32 x = i;
    i32 ref = 0;
    i32 n = 0;
    while (x < 500) {
        if (!is(W, x, ';')) {
            ++x;
            continue;
        }
        // y stops on the next semicolon, or at 500 when none comes, in which case the run is
        // measured up to that offset.
        i32 y = x + 1;
        while (y < 500 && !is(W, y, ';')) ++y;
        // The length takes in the opening semicolon but not the closing one: for ;var a=1; with x
        // at 0, y is 8 and so is d.
        const i32 d = y - x;
        if (in(d, 8, 40)) {
            if (ref == 0) ref = d;
            // The tolerance is uneven. A reference of 20 accepts 15 to 40, so runs may grow more
            // than they may shrink, for instance when the numbers in them get longer.
            if (in(d, ref - 5, ref + 20)) ++n;
            // The closing semicolon stays in place and opens the next run, so neighbouring runs
            // share it.
            x = y;
        } else {
            // After a run of the wrong length its closing semicolon is passed over as well, and
            // the next run starts at the semicolon after that.
            x = y + 1;
        }
    }
    return n;
}

// Rule 5, steps 2 to 4.
Outcome bracket_share_outcome(const RuleContext& r) {
    // The two tests are alternatives and the first one that holds wins, so a text fitting both
    // gets 20227. The limits are whole-number quotients of lw: at 10000 bytes the first test wants
    // more than 100 opening brackets and more than 500 '=' bytes.
    const auto H = r.H;
    const i32 lw = len(r.W);
    if (H['['] > lw / 100 && H['='] > lw / 20 && in(H[';'], H['='] - 100, H['='] + 100))
        return Outcome{20227, 27};
    // The count of single quotes is tied to that of '(' from below and above, from one to three
    // times as many.
    if (H['('] > lw / 25 && H[0x27] > 1024 && H[','] > lw / 30 && in(H[0x27], H['('], 3 * H['(']))
        return Outcome{20228, 27};
    return kNoOutcome;
}

// Rule 8, step 1: the sections from 168 to the next 491, each marked by the first of three words
// that occurs once in it. A next search that would not advance starts one byte on.
i32 section_marks(const RuleContext& r, i32 m) {
    // The bits gather over all sections, and the caller asks for 7, so each of the three marks
    // must have come from some section. One section gives at most one mark, because the words are
    // tried in a fixed order: where 134 occurs once, 236 and 206 are not looked at.
    i32 f = 0;
    while (found(m)) {
        const i32 n = r.next(491, m);
        // A section without an end is not judged, and the marks gathered so far are returned.
        if (!found(n)) break;
        if (r.cnt(134, m, n) == 1)
            f |= 1;
        else if (r.cnt(236, m, n) == 1)
            f |= 2;
        else if (r.cnt(206, m, n) == 1)
            f |= 4;
        // If n equals m, searching from n would find the same 168 again without end. The step to m
        // + 1 makes the walk move on.
        m = r.next(168, n > m ? n : m + 1);
    }
    return f;
}

// Rule 8, step 2: quoted call arguments after p: a of 25 bytes or more, b of 20 or more.
void call_arguments(const ByteSpan& W, i32 p, i32* a, i32* b) {
    *a = 0;
    *b = 0;
    // A string counts when a letter and '(' stand before its opening quote and ')' comes right
    // after its closing quote. In x=f("abc") the content starts at c = 5 with length 3, so the
    // letter is at 2, the bracket at 3 and the closing one at 9. A string of 25 bytes or more
    // raises both counters, so a is never above b.
    const i32 lw = len(W);
    i32 from = p + 1;
    while (from < lw) {
        i32 length = 0;
        // from is below lw here, which keeps the raw pointer range inside W and not empty.
        const u8* q = text_find_quoted(W.data + from, W.data + lw, &length);
        if (!q) break;
        // c is the offset of the first byte inside the quotes, so the opening quote is at c - 1
        // and the closing one at c + length.
        const i32 c = static_cast<i32>(q - W.data);
        if (c > 3 && c + length + 1 < lw && letter(W, c - 3) && is(W, c - 2, '(') &&
            is(W, c + length + 1, ')')) {
            *a += length >= 25;
            *b += length >= 20;
        }
        // The next search starts behind the closing quote whether or not this string counted.
        // Otherwise that quote would open a false string.
        from = c + length + 1;
    }
}

// Rule 12: lines of 32 hex digits, each led by at most 7 '/' or ' ' bytes, over W[0..a); -1 when
// another byte stands in the way.
i32 hex_lines(const ByteSpan& W, i32 a) {
    // h counts the hex digits and s the leading bytes of the current line, n the finished lines. A
    // line of "// ", 32 digits and a break gives s = 3 and h = 32 and raises n by one. Digits
    // after the last break before a add nothing and do not spoil the result either.
    i32 h = 0;
    i32 s = 0;
    i32 n = 0;
    for (i32 i = 0; i < a; ++i) {
        if (byte_is(W, i, CHAR_HEX)) {
            // The digits are not limited here. A line of 33 is caught at its break, where h has to
            // be exactly 32.
            ++h;
        } else if (h == 0 && (is(W, i, '/') || is(W, i, ' '))) {
            // The h == 0 test allows these bytes only in front of the digits, so a space or slash
            // within or after them ends the walk with -1.
            ++s;
        } else if (byte_is(W, i, CHAR_LINE_BREAK) && h == 32 && s < 8) {
            // Both counters go back to 0 for the next line. A break that directly follows another
            // finds h at 0 and gives -1, so empty lines are not accepted.
            ++n;
            h = 0;
            s = 0;
        } else {
            return -1;
        }
    }
    return n;
}

// Rule 14: the occurrences of w followed by a 503 that stands after a double quote and before
// "(/". A next search that would not advance starts one byte on.
i32 call_markers(const RuleContext& r, i32 w) {
    // The count is that of an unbroken row from the start: the first w whose following 503 lacks
    // the expected bytes ends the walk. The caller compares it with the exact number it wants, and
    // for 189 with the total count too, so that no 189 may be without its own marker.
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 c = 0;
    i32 o = r.next(w);
    while (found(o)) {
        const i32 e = r.next(503, o);
        // The double quote two bytes before the 503 and the "(/" seven and eight bytes after its
        // start are fixed distances. The range test makes sure that all of them lie inside W.
        if (!(found(e) && e > 2 && e + 8 < lw && is(W, e - 2, 0x22) && is(W, e + 7, '(') &&
              is(W, e + 8, '/')))
            break;
        ++c;
        // The search for the next w goes on from the 503 just used, so two occurrences of w in
        // front of the same 503 count once.
        o = r.next(w, e > o ? e : o + 1);
    }
    return c;
}

// Rule 19: the string-building patterns between c and d.
bool string_patterns(const ByteSpan& W, i32 c, i32 d) {
    // One pass feeds four counters: a for a comma before a double quote, b for '(' before one, m
    // for a closing quote followed by a dot and a name byte, and p for the four bytes "+(". The
    // first two must be frequent, while one hit is enough for the others.
    i32 a = 0, b = 0, m = 0, p = 0;
    // The walk stops ten bytes before d, and the longest pattern reads three bytes past i, so
    // nothing at or beyond d is read.
    for (i32 i = c; i + 10 < d; ++i) {
        a += is(W, i, ',') && is(W, i + 1, 0x22);
        b += is(W, i, '(') && is(W, i + 1, 0x22);
        m += is(W, i, 0x22) && is(W, i + 1, '.') && byte_is(W, i + 2, CHAR_NAME);
        p += is(W, i, 0x22) && is(W, i + 1, '+') && is(W, i + 2, '(') && is(W, i + 3, 0x22);
    }
    return a >= 50 && b >= 10 && m >= 1 && p >= 1;
}

// Rule 22: the "() +" joins in a+2..b-2.
i32 call_joins(const ByteSpan& W, i32 a, i32 b) {
    // i stands on the space of the four bytes, so the match covers i - 2 to i + 1. The bounds keep
    // it between a and b, and the caller makes sure that there is at least one such position.
    i32 k = 0;
    for (i32 i = a + 2; i <= b - 2; ++i)
        k += is(W, i - 2, '(') && is(W, i - 1, ')') && is(W, i, ' ') && is(W, i + 1, '+');
    return k;
}

// Rule 22: the quoted strings of W[1..a/2) followed by a comma; -1 when there is none at all.
i32 comma_strings(const ByteSpan& W, i32 a) {
    // Only the first half of the text before a is walked: for a = 9000 that is W[1..4500). The
    // guard is needed because raw pointers go to text_find_quoted, and it also rejects a half that
    // leaves nothing to search.
    const i32 half = a / 2;
    if (!W.data || half > len(W) || half <= 1) return -1;
    const u8* end = W.data + half;
    i32 length = 0;
    const u8* q = text_find_quoted(W.data + 1, end, &length);
    if (!q) return -1;
    i32 m = 0;
    while (q) {
        // x is the offset just after the closing quote, which is where the comma must stand and
        // where the next search begins.
        const i32 x = static_cast<i32>(q - W.data) + length + 1;
        m += x < half && is(W, x, ',');
        // When x has reached half, no range is left, and setting q to null ends the loop without
        // another search.
        q = x < half ? text_find_quoted(W.data + x, end, &length) : nullptr;
    }
    // A result of 0 means strings without commas and differs from the -1 above. The caller asks
    // for more than 200, so both fail there.
    return m;
}

// Rule 23, the five shape tests.
bool closing_shape(const ByteSpan& W, i32 a, i32 b, i32 c) {
    // All tests must hold: a quote within ten bytes of a and of b, the pair ")]" starting within
    // twenty bytes of c, the text ending in ");", and a first quoted string that makes up a large
    // part of W. The string search runs last as it is the costly one.
    const i32 lw = len(W);
    bool q1 = false, q2 = false, close = false;
    for (i32 i = a; i < min_of(a + 10, lw); ++i) q1 = q1 || quote(W, i);
    for (i32 i = b; i < min_of(b + 10, lw); ++i) q2 = q2 || quote(W, i);
    // The second byte of the pair must lie inside W as well, hence x + 1 < lw.
    for (i32 x = c; x <= c + 19; ++x) close = close || (x + 1 < lw && is(W, x, ')') && is(W, x + 1, ']'));
    if (!(q1 && q2 && close)) return false;
    // Trailing blanks are stepped over to find the last byte that matters. For a text of blanks
    // only x ends at -1, which the next test rejects.
    i32 x = lw - 1;
    while (x >= 0 && blank(W, x)) --x;
    // x may be no lower than lw - 9, so at most eight trailing blanks are allowed after the
    // semicolon.
    if (!(x >= lw - 9 && x >= 0 && is(W, x - 1, ')') && is(W, x, ';'))) return false;
    i32 length = 0;
    if (!W.data || !text_find_quoted(W.data, W.data + lw, &length)) return false;
    // Two limits apply and the larger one decides. At 6000 bytes a third is 2000, so 2048 governs;
    // at 9000 bytes the string must be longer than 3000.
    return length > 2048 && length > lw / 3;
}

// Rule 25: the carets of S between two letters.
i32 carets_between_letters(const ByteSpan& S) {
    // The loop leaves out the first and last byte, which lack a neighbour on one side, and a text
    // under three bytes gives 0. Neighbouring carets may share a letter: a^b^c counts 2.
    i32 n = 0;
    for (i32 j = 1; j <= len(S) - 2; ++j) n += is(S, j, '^') && letter(S, j - 1) && letter(S, j + 1);
    return n;
}

// Rule 32, step 1: the header anchor of word w: its first occurrence, near the head or after a
// head of long comment lines; -1 when w gives none.
i32 header_anchor(const RuleContext& r, i32 w) {
    // Only the first occurrence of w is judged. Below offset 10 it is taken at once. Between there
    // and a tenth of W it is refused, and beyond that it is taken only if comment lines from the
    // start of W fill more than half of the way to it.
    const ByteSpan& W = r.W;
    const i32 t = r.next(w);
    if (!found(t)) return -1;
    if (t < 10) return t;
    if (t <= len(W) / 10) return -1;
    i32 c = 0;
    // The walk ends with -1 as soon as a line does not begin with two slashes.
    while (is(W, c, '/') && is(W, c + 1, '/') && c < t) {
        const i32 k = line(clipped(W, c, t));
        // A comment line of 100 bytes or fewer refuses the anchor. It also means c grows by more
        // than 100 on each pass, so the loop cannot stand still.
        if (k <= 100) return -1;
        c += k;
        // For t = 1000 and lines of 300 bytes, c is 300 after the first and 600 after the second,
        // which passes 500 and accepts t.
        if (c > t / 2) return t;
    }
    return -1;
}

// Rule 32, steps 2 and 3: (A), or (B) when (A) fails.
bool header_body(const RuleContext& r, i32 t, i32 size) {
    // s and u are set inside the conditions and read only in later terms of the same condition,
    // after found has accepted them. The order of the terms must therefore stay.
    const auto H = r.H;
    const i32 lw = len(r.W);
    i32 s, u;
    // The (A) form looks for the pair in the first half of what follows t, and asks for many
    // quotes or for a W much shorter than size. At a size of 30000 that is more than 200 quotes,
    // or an lw under 7500.
    if (found(s = r.seq(20, t, {491, 1174})) && s - t < (lw - t) / 2 &&
        r.count_in(1031, s - 400, s + 200, 1, 5) && (H[0x27] + H[0x22] > size / 150 || lw < size / 4))
        return true;
    // The (B) form takes the same two words in the opposite order with a wider distance, and
    // limits the number of quotes from both sides.
    return lw > 4096 && found(u = r.seq(50, t, {1174, 491})) && r.count_in(1031, u - 400, u + 200, 1, 5) &&
           r.count_in(1463, 0, 0, 1, 3) && in(H[0x22] + H[0x27], 200, 400);
}

// Rule 33: the blocks between successive occurrences of 1501 equal to the first repeated one; the
// first equal pair sets the reference and counts 1, later blocks count only against it.
bool repeated_blocks(const RuleContext& r, i32 e) {
    // Blocks that differ from the reference are passed over and do not reset m, so the 20 equal
    // ones need not follow each other directly. The walk ends with false when the occurrences run
    // out, and u rises on each pass, so it does end.
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 u = r.next(1501);
    if (!found(u)) return false;
    i32 m = 0;
    i32 ref = 0;
    i32 L = 0;
    while (m < 20) {
        const i32 v = r.next(1501, u + 1);
        if (!found(v)) return false;
        // The block has at least 30 bytes, so at least 20 remain after ten are cut off below. As a
        // block has at most 500, the margin of 500 after v keeps the comparison inside W and
        // before e.
        if (in(v - u, 30, 500) && v + 500 < lw && v + 500 < e) {
            if (m == 0) {
                // The last ten bytes of the block are left out, so it may differ there. With u at
                // 100 and v at 160, W[100..150) is compared with W[160..210) and L becomes 50.
                if (same(W, u, W, v, v - u - 10)) {
                    ref = u;
                    L = v - u - 10;
                    m = 1;
                }
            } else if (same(W, ref, W, v, L)) {
                // The reference and its length L stay those of the first equal pair, so slow drift
                // from block to block does not add up to a match.
                ++m;
            }
        }
        // v becomes the start of the next block even after a mismatch, so blocks are neighbours
        // and no occurrence is skipped.
        u = v;
    }
    return true;
}

// Rule 34: ten pairs of 1031 and the next 491 100..300 bytes on, with 1501 just before the 491.
bool call_pairs(const RuleContext& r) {
    // A pair with the wrong distance, or without the 1501, does not count but does not end the
    // walk either. Only running out of one of the two words before the tenth good pair gives
    // false.
    i32 c = 0;
    i32 from = 0;
    while (c < 10) {
        const i32 x = r.next(1031, from);
        if (!found(x)) return false;
        // The search for 491 starts after x, so y is above x and from rises on each pass.
        const i32 y = r.next(491, x + 1);
        if (!found(y)) return false;
        c += in(y - x, 100, 300) && r.has(1501, y - 50, y);
        from = y;
    }
    return true;
}

// ---- Second block ----------------------------------------------------------------------------

// Rules 10 and 23: the colons among the first bytes (c) and those followed, after spaces, by a
// quote (q).
void colon_walk(const ByteSpan& W, i32* c, i32* q) {
    *c = 0;
    *q = 0;
    // i is the position after the byte tested, so the colons looked at are those at offsets 0 to
    // 1023.
    for (i32 i = 1; i <= 1024; ++i) {
        if (!is(W, i - 1, ':')) continue;
        ++*c;
        // At most four bytes after the colon are read, and the first one that is not a space
        // decides. Up to three spaces may thus stand before the quote, while four spaces leave the
        // colon counted in c alone.
        for (i32 k = i; k <= i + 3; ++k) {
            if (is(W, k, ' ')) continue;
            *q += quote(W, k);
            break;
        }
    }
}

// Rules 11 and 22: a pair (u, v) of successive occurrences of 1501 within `lo`..500 bytes, v
// 500 bytes before the middle; at most 5 tries. -1 when none is taken.
i32 pair_search(const RuleContext& r, i32 lo) {
    // Each try takes two occurrences, and a failed try goes on behind its second one. The pairs
    // therefore do not overlap: the first and second, then the third and fourth, up to the tenth
    // occurrence.
    const i32 half = len(r.W) / 2;
    i32 p = 0;
    for (i32 tries = 0; tries < 5; ++tries) {
        // p starts at 0 and the search at p + 1, so an occurrence at offset 0 is not used as the
        // first of a pair.
        const i32 u = r.next(1501, p + 1);
        if (!found(u)) return -1;
        const i32 v = r.next(1501, u + 1);
        if (!found(v)) return -1;
        // With lo = 30 and occurrences at 10 and 60, the distance of 50 fits, and 60 is returned
        // if 560 lies below half of W. The second member is returned because count_walk continues
        // from it.
        if (in(v - u, lo, 500) && v + 500 < half) return v;
        p = v;
    }
    return -1;
}

// Rules 11 and 22: 20 of the next 30 occurrences of 1501 after v lie before `limit`.
bool count_walk(const RuleContext& r, i32 v, i32 limit) {
    // The occurrence at v itself is not counted, as the search starts one byte after it. Offsets
    // only rise, so once one has reached limit no later one can count and the answer will be
    // false.
    i32 x = v;
    i32 k = 0;
    for (i32 step = 0; step < 30; ++step) {
        x = r.next(1501, x + 1);
        if (!found(x)) return false;
        k += x < limit;
        if (k == 20) return true;
    }
    return false;
}

// Rule 15: twenty chained pairs 189 1501, each searched one byte after the previous.
bool chained_pairs(const RuleContext& r) {
    // The first search starts at offset 1. Since each new search starts just one byte after the
    // last result, pairs may lie close together, and the chain needs only twenty different results
    // in rising order.
    i32 p = 0;
    for (i32 i = 0; i < 20; ++i) {
        p = r.seq(20, p + 1, {189, 1501});
        if (!found(p)) return false;
    }
    return true;
}

// Rule 23, step 1: 189 or, failing it, 154 marks a short section from the middle up to b.
bool section_word(const RuleContext& r, i32 b) {
    // Each word is judged by its first occurrence from the middle on. If 189 is present but its
    // section is too long or has the wrong counts, 154 still gets its turn.
    const i32 half = len(r.W) / 2;
    for (const i32 w : {189, 154}) {
        const i32 p = r.next(w, half);
        // The section must be shorter than 2048 bytes and hold both the word itself and 843
        // between one and four times.
        if (found(p) && b - p < 2048 && r.count_in(w, p, b, 1, 4) && r.count_in(843, p, b, 1, 4))
            return true;
    }
    return false;
}

// Rule 23, step 2: the occurrences of 843 from offset 1 with '(' three bytes on.
i32 calls_843(const RuleContext& r) {
    // The whole of W after offset 0 is walked without a limit on steps. The caller runs this late
    // in its condition, after the cheaper tests have passed.
    i32 k = 0;
    for (i32 x = r.next(843, 1); found(x); x = r.next(843, x + 1)) k += is(r.W, x + 3, '(');
    return k;
}

// Rules 27 and 34: the seek chain over a copy of W[from..) without its '^' bytes, in a zeroed
// host buffer of `size` bytes holding at most `most` copied bytes, read below `end`; the chain is
// sought only when the bytes read hold at least `min_marks` '^' and '-' bytes. The buffer is given
// back before the answer; *out_of_memory is set when it cannot be had.
bool caret_free_seek(const RuleContext& r, i32 from, i32 end, u32 size, i32 most, i32 min_marks,
                     WordList chain, bool* out_of_memory) {
    // The copy lets a chain be found whose words are broken up by carets: a^b-c becomes ab-c, with
    // k = 2 and n = 4. The caller must keep most no larger than size, because the loop checks n
    // against most alone, and must pass a from that is not negative.
    WorkBuffer buffer(size, true, r.services);
    if (!buffer.ok()) {
        *out_of_memory = true;
        return false;
    }
    const ByteSpan& W = r.W;
    // The end is cut to the length of W because the loop reads W.data directly, without byte_at.
    const i32 stop = min_of(end, len(W));
    i32 n = 0;
    i32 k = 0;
    // Copying also stops when most bytes are stored, and marks beyond that point are not counted.
    for (i32 i = from; i < stop && n < most; ++i) {
        const u8 c = W.data[i];
        // The mark is counted before the caret is dropped, so carets add to k although they do not
        // reach the copy. A '-' is both counted and copied.
        k += c == '^' || c == '-';
        if (c != '^') buffer.data()[n++] = c;
    }
    if (k < min_marks) return false;
    // The span points into the buffer, which ends with this function, so the search has to happen
    // here and the span must not be kept.
    ByteSpan t = buffer.span(n);
    // An empty copy is answered with false without a search.
    return n > 0 && r.seek_words(&t, chain);
}

// Rule 29: the first gap between successive occurrences of 1501 wider than half of W (the end of
// W closing the last one); false when there is none. *gap is its width.
bool wide_gap(const RuleContext& r, i32* gap) {
    // For lw = 9000 and occurrences at 100 and 300, the distance of 200 is too small, but the tail
    // from 300 to the end has 8700 bytes and passes 4500, so *gap is 8700. The stretch before the
    // first occurrence is not measured.
    const i32 lw = len(r.W);
    i32 p = r.next(1501);
    if (!found(p)) return false;
    for (;;) {
        i32 q = r.next(1501, p + 1);
        if (!found(q)) {
            // *gap is written only when the answer is true, so a caller must not read it after
            // false.
            if (!(lw - p > lw / 2)) return false;
            q = lw;
            *gap = q - p;
            return true;
        }
        if (q - p > lw / 2) {
            *gap = q - p;
            return true;
        }
        p = q;
    }
}

// Rule 33: the 30th qualifying occurrence of 1608 among its first 40 from the start; -1 when
// the walk does not reach it.
i32 marker_walk(const RuleContext& r) {
    // An occurrence qualifies when the 50 bytes before it hold exactly one 1031, the ten bytes
    // before it exactly one 491, and no 1501 lies near. With 40 steps and 30 needed, at most ten
    // may fail.
    i32 x = 0;
    i32 k = 0;
    for (i32 step = 0; step < 40; ++step) {
        x = r.next(1608, x);
        if (!found(x)) return -1;
        // x > 50 comes first so that the windows before x start inside W.
        if (x > 50 && r.cnt(1031, x - 50, x) == 1 && r.cnt(491, x - 10, x) == 1 && r.no(1501, x - 50, x + 30))
            ++k;
        if (k == 30) return x;
        // Without this step the next search would return the same occurrence again.
        ++x;
    }
    return -1;
}

// Rule 34, step 1: 20322 from 516, else 20329 from 1544 in the second half; *s the copy start.
Outcome seek_start(const RuleContext& r, i32* s) {
    *s = r.next(516);
    // 516 anywhere in W wins over 1544, which is searched only from the middle and only when 516
    // is absent. In the second case *s is overwritten, and it is not an offset when kNoOutcome is
    // returned.
    if (found(*s)) return Outcome{20322, 27};
    *s = r.next(1544, len(r.W) / 2);
    return found(*s) ? Outcome{20329, 27} : kNoOutcome;
}

// Rule 36: the first pair of successive occurrences of 1501 more than len(W) - 8192 apart.
bool wide_pair(const RuleContext& r, i32* p, i32* q) {
    // For an lw of 40000 the pair must be more than 31808 bytes apart. Unlike wide_gap, this needs
    // a real second occurrence, and the end of W does not close the last stretch. The limit makes
    // sense only for an lw above 8192, which the caller ensures.
    const i32 lw = len(r.W);
    *p = r.next(1501);
    if (!found(*p)) return false;
    for (;;) {
        *q = r.next(1501, *p + 1);
        if (!found(*q)) return false;
        if (*q - *p > lw - 8192) return true;
        *p = *q;
    }
}

// Rule 36: the ']' bytes of W[a..b) cut to W before the first ';'.
i32 closers_before_semicolon(const ByteSpan& W, i32 a, i32 b) {
    // If the window holds no semicolon, the brackets of the whole window are counted. An empty
    // window gives 0 through the data test.
    const ByteSpan x = clipped(W, a, b);
    i32 n = 0;
    for (u32 i = 0; x.data && i < x.length && x.data[i] != ';'; ++i) n += x.data[i] == ']';
    return n;
}

// Rule 37: the '+' bytes of W[s..) and the ':' bytes of W[s..) above e.
void tail_counts(const ByteSpan& W, i32 s, i32 e, i32* u, i32* v) {
    *u = 0;
    *v = 0;
    // Both counts come from one pass over the tail. The caller compares them with the totals for
    // the whole text to see how much of each character lies there.
    for (i32 i = s; i < len(W); ++i) {
        *u += is(W, i, '+');
        *v += i > e && is(W, i, ':');
    }
}

// Rule 38: the largest count of a byte in 32..127 that is neither a letter nor a digit.
i32 top_punctuation(const RuleContext& r) {
    // The largest single count is wanted, not the sum, so that the caller can tell one dominating
    // character from an even mixture. The space and byte 127 take part too, being neither letters
    // nor digits.
    i32 m = 0;
    for (i32 c = 32; c <= 127; ++c) {
        const u8 b = static_cast<u8>(c);
        if (char_is(b, CHAR_LETTER) || char_is(b, CHAR_DIGIT)) continue;
        m = max_of(m, r.H[b]);
    }
    return m;
}

// Rule 41: each listed word is absent or first stands right after a '|'; the test stops at the
// first word that fails.
bool after_bars(const RuleContext& r, WordList words) {
    // A word that does not occur passes, so a text with none of them would give true. The caller
    // therefore asks for some of the words before this test. A word at offset 0 has no byte before
    // it and fails.
    for (const i32 w : words) {
        const i32 p = r.next(w);
        if (found(p) && !(p > 0 && is(r.W, p - 1, '|'))) return false;
    }
    return true;
}

}  // namespace

// Rules are tried in the order written. A report that answers true ends the function with
// r.status, and a false answer lets the next rule run, so moving a rule can change which code is
// reported. Within a condition the order of the terms is just as binding: an offset is stored and
// tested with found before a later term computes with it.
Status rules_js_set3(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    const i32 digits_n = r.F(15011);
    const i32 letters_n = r.F(15010);
    const i32 punct = r.F(15012);
    if (!list) return STATUS_BAD_ARGUMENT;
    // The rules read W, the word index, the list and the services without further checks, so a
    // context that lacks one of them must end here.
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_WORKING_TEXT | RULE_NEEDS_INDEX |
                             RULE_NEEDS_SERVICES))
        return s;
    const ByteSpan& W = r.W;
    // Three texts are in use: W for offsets and walks, S for the caret count and for percentages
    // of its length, and R for the exact literals counted by occurrences and digit_then. Offsets
    // found in W must not be applied to the other two.
    const ByteSpan& S = r.T;
    const ByteSpan& R = r.R;
    const auto H = r.H;
    const i32 lw = len(W);
    const i32 ls = len(S);
    const i32 lr = len(R);
    // size is compared with lw in several rules to see how much shorter the working text is, so
    // the two must not be exchanged.
    const i32 size = r.N;
    // Read once here and asked for by rules 18, 38, 39 and 40 of the second block, as their last
    // test before the report.
    const bool flag_10011 = r.F(10011) != 0;
    // Set when a rule could not have its work buffer: the function still runs its other rules,
    // but does not end as if it had run them all.
    bool out_of_memory = false;
    // These are shared scratch variables without initial values. Short-circuit tests may leave
    // some unset or holding the result of an earlier rule, so a rule may read only what its own
    // condition has set before that point. The same letter means something else in the next rule.
    i32 a, b, c, d, e, f, g, i, j, k, m, n, p, q, s, t, u, v, x, y, z;

    // First block.
    // 1.
    {
        // The identifier five bytes after the late 189 is looked for again after an early 1501.
        // The two must be more than 8192 bytes apart, which ties a name near the start to its use
        // near the end.
        ByteSpan rest{nullptr, 0};
        ByteSpan id{nullptr, 0};
        if (lw > 16384 && found(a = r.next(189, lw / 2)) && lw - a < 1024 && r.cnt(1501) < 5 && a + 5 < lw &&
            slice_from(W, a + 5, &rest) && ident(rest, &id) && found(q = first_1501_naming(r, id)) &&
            q + 8192 < a && r.has_from(916, a) && punct / 2 > letters_n + digits_n && r.report(60103, 31))
            return r.status;
    }
    // 2.
    if (in(size, 204800, 307200) && r.cnt(1561) == 1 && r.cnt(1501) > lw / 4096 && found(a = r.next(656)) &&
        a > 1024 && found(b = r.next(1561, a - 1024)) && b < a && found(c = r.next(1501, a)) &&
        H['='] > H['+'] && H['_'] > 1024 && repeated_halves(r, c) > 8 && r.report(20222, 27))
        return r.status;
    // 3.
    if (size > 102400 && lw < size / 2 && r.cnt(167) > 500 && found(r.seq(80, 0, {298, 651, 656})) &&
        found(a = r.seq(40, 0, {393, 1174})) && found(b = r.next(1702)) && a > lw - 1024 && b - a < 1024 &&
        r.cnt(651) > 2 && found(r.seq(200, a, {1345, 164, 15, 1012, 382})) && digits_n > lw / 10 &&
        H[0x27] > lw / 2 && H['+'] > lw / 4 && r.report(20223, 27))
        return r.status;
    // 4.
    if (lw > 32768 && r.has(1419) && found(j = r.delim(189, lw / 2, 3)) && lw - j < 1024 &&
        r.count_in(1501, 0, 0, 1, 4) && found(g = gap_anchor(r, static_cast<i32>(mul_div(lw, 80, 100)))) &&
        g < j && j - g > mul_div(lw, 80, 100) && g + 2 < lw && array_of_strings(r, g, j) &&
        r.report(60104, 31))
        return r.status;
    // 5. 20227/27 or 20228/27.
    if (in(lw, 8193, 131071) && found(a = r.next(1501)) && a < 100 && found(i = r.next(1387)) && i < lw / 4 &&
        found(f = r.next(189)) && f > lw - 50 && r.has(916, f - 100, f) && H['['] == H[']'] &&
        H[';'] > lw / 40 && punct > lw / 4 && i < 500 && semicolon_runs(W, i) >= 11 &&
        r.report(bracket_share_outcome(r)))
        return r.status;
    // 6.
    if (in(lw, 4096, 16384) && found(a = r.next(1501)) && a < 100 && found(b = r.next(1501, a + 4)) &&
        b - a > lw / 2 && found(c = r.seq(40, a, {1276, 656})) && c > lw - 100 && found(d = r.next(1174, b)) &&
        d < c && found(e = r.next(116, b)) && e < c && in(H['+'], H['='] - 20, H['='] + 20) &&
        in(H[';'], H['='] - 20, H['='] + 20) && H[0x27] > lw / 10 && punct > lw / 4 && punct > digits_n &&
        (found(r.seq(25, b, {116, 786})) || found(r.seq(30, b, {393, 116}))) && r.report(20231, 27))
        return r.status;
    // 7.
    if (in(lw, 8192, 32768) && r.has(1162) && r.count_in(1332, 0, 0, 5, 9) && found(a = r.delim(1685, 0, 3)) &&
        found(b = r.delim(1702, a, 3)) && b > lw - 1024 && in(b - a, lw / 6, lw / 3) && r.has(1012, a, b) &&
        r.has(1088, a, b) && r.cnt(503, a, b) > 1 && r.cnt(710, 0, a) > 4 && r.has_from(1327, b) &&
        r.count_in(1451, 0, a, 1, 4) && r.report(20232, 27))
        return r.status;
    // 8.
    if (in(lw, 16384, 65536) && ls >= lw && H[0x22] > 200 && H[0x22] / 2 < H['('] && H[0x22] / 2 < H['='] &&
        found(m = r.next(168)) && section_marks(r, m) == 7 && found(p = r.next(168, lw / 3)) && p + 1 < lw) {
        // The counters come back in x and y, so the final test needs its own statement after this
        // call. The condition above has made sure that p + 1 lies inside W.
        call_arguments(W, p, &x, &y);
        // Ten strings of 25 bytes or twelve of 20 are enough. The quotient is cut to a whole
        // number, so letters_n must reach 83 percent of ls: 8300 of 10000 passes and 8299 does
        // not.
        if ((x >= 10 || y >= 12) && mul_div(letters_n, 100, ls) > 82 && r.report(60105, 31)) return r.status;
    }
    // 9.
    if (in(lw, 2048, 131072) && found(a = r.next(1501)) && a < 100 && r.count_in(1501, 0, 0, 11, 49) &&
        found(b = r.seq(100, a, {1501, 236, 1501, 236})) && found(c = r.seq(80, b, {1174, 980, 116})) &&
        in(c - b, 100, 300) && found(r.seq(100, c, {1345, 800})) && found(d = r.seq(80, c, {298, 656, 1685})) &&
        found(e = r.seq(80, d, {1088, 1702})) && r.count_from(1467, e) > 30 && r.count_from(1376, e) > 0 &&
        r.count_in(1012, d, e, 1, 7) && r.cnt(1544, d, e) > 0 && found(f = r.seq(80, d, {164, 15})) && f < e &&
        r.report(20233, 27))
        return r.status;
    // 10. A start below 0 searches from the start of W.
    if (lw > 1024 && found(a = r.seq(500, 0, {1501, 809, 1312, 1521, 181, 433, 1031})) &&
        found(b = r.next(1501, max_of(a - 500, 0))) && found(c = r.next(1031, b)) && in(c - b, 300, 500) &&
        r.cnt(1521, b, c) > 1 && r.cnt(1144, b, c) == 1 && r.has(1312, b, c) && r.has(1457, b, c) &&
        (lw <= 2048 || a < 1024 || a > lw - 2048) && r.report(20235, 27))
        return r.status;
    // 11.
    if (in(lw, 16384, 65536) && in(digits_n, lw / 10, lw / 5) && r.cnt(1172) > 30 && r.cnt(1407) > 0 &&
        r.cnt(721) > 0 && r.count_in(393, 0, 0, 1, 2) && r.count_in(1451, 0, 0, 1, 9) &&
        (x = r.cnt(1685)) > lw / 1000 && r.cnt(1702) > x - 10 && r.cnt(236) > 0 && (y = r.cnt(1031)) > lw / 150 &&
        y < lw / 50 && (z = r.cnt(491)) > lw / 150 && in(z, y - 10, y + 10) && (u = r.cnt(29)) > lw / 150 &&
        in(u, y - 10, y + 10) && r.cnt(1501) > y && r.report(20236, 27))
        return r.status;
    // 12. e may be -1.
    if (in(lw, size / 4, size / 3) && found(a = r.next(1501)) && a < 500 && r.cnt(1501, 0, 500) == 1 &&
        r.cnt(1501) < 5 && found(b = r.seq(20, 0, {189, 168})) && found(c = r.next(689, b)) &&
        found(d = r.next(491, c)) && d > lw - 200 && H['x'] > H[0x5C] && H['x'] + H[0x5C] > size / 3 &&
        H['x'] + H[0x5C] > lw && ((e = r.next(1501, a + 4)) == -1 || e - a > lw / 2) && a > 0 &&
        in(hex_lines(W, a), 5, 10) && r.report(20237, 27))
        return r.status;
    // 13.
    if (in(lw, 65536, 262144) && found(a = r.next(168)) && a < 50 && found(b = r.next(168, a + 1)) &&
        b > lw - 1024 && found(r.next(393, b)) && found(r.next(1376, b)) && r.cnt(1501, 0, lw / 2) == 1 &&
        (q = bytes_in(W, 0, 1024, 0x22) + bytes_in(W, 0, 1024, 0x27)) > 150 &&
        (k = bytes_in(W, lw / 2, lw / 2 + 1024, '+')) > 250 && punct > 0 && ls > 0 &&
        mul_div(punct, 100, ls) > 25 && mul_div(H['+'], 100, punct) > 65 &&
        mul_div(H[0x27] + H[0x22], 100, punct) > 8 && r.report(60111, 31))
        return r.status;
    // 14.
    if (in(lw, 6144, 10240) && r.next(168) == 0 && found(p = r.next(393)) && p < 200 &&
        found(q = r.next(1659, p)) && found(t = r.next(1179, q)) && found(r.next(1012, t)) && r.cnt(189) == 5 &&
        call_markers(r, 189) == 5 && call_markers(r, 393) == 3 && p + 256 < lw && is(W, p + 14, 0x22) &&
        lacks(W, p + 15, p + 256, 0x22) && ls > 0 && mul_div(punct, 100, ls) > 25 && r.report(60115, 31))
        return r.status;
    // 15. 20240/27 or 20241/27.
    if (in(lw, 10240, 20480) && r.no(1444) && r.no(1232) && in(n = r.cnt(1031), 41, 99) && r.cnt(491) > n - 5 &&
        r.count_in(1501, 0, 0, 81, 199) && found(a = r.seq(40, lw / 2, {491, 1685})) &&
        found(b = r.next(1702, lw - 100)) && b - a < 4096 && digits_n < 4096) {
        // Both branches share the costly conditions above and differ only in the code they choose.
        // The first one is preferred, and o keeps kNoOutcome when neither holds.
        Outcome o = kNoOutcome;
        // Whole-number division makes the third term strict by about three: with 3000 double
        // quotes there may be at most 999 commas.
        if (H[0x22] > 1024 && H['['] > H['('] && H[0x22] / 3 > H[','] && r.has(1174) && r.cnt(468) > 10 &&
            found(s = r.seq(200, 0, {1031, 1501, 491})) && s < 200)
            o = Outcome{20240, 27};
        else if (H[':'] > lw / 100 && H[':'] > H['['] && H[';'] > H['('] && in(H[','], lw / 100, lw / 50) &&
                 in(H['('], lw / 120, lw / 80) && in(H[':'], H[','], 2 * H[',']) && found(t = r.next(1501)) &&
                 t < 50)
            o = Outcome{20241, 27};
        if (r.report(o)) return r.status;
    }
    // 16.
    if (in(lw, 32769, 131071) && found(a = r.next(1501)) && a < 100 && found(b = r.next(1387)) &&
        in(b, a, a + 100) && found(c = r.next(189)) && c > lw / 2 && r.cnt(916) == 1 &&
        (n = r.cnt(1031, a, c)) > c / 100 && n < lw / 50 && H['('] == H[')'] && H[';'] > c / 40 &&
        punct > c / 6 &&
        (c > lw - 100 || (c < lw - 2048 && found(t = r.seq(100, c, {1174, 980, 1659})) &&
                          found(u = r.next(1376, t)) && u < c + 2048)) &&
        r.report(20242, 27))
        return r.status;
    // 17.
    if (in(lw, 8192, 131072) && is(W, 0, 0x27) && found(a = r.next(1501)) && a > lw / 10 &&
        found(f = r.next(189, a)) && f > lw - 1024 && found(s = r.seq(30, a, {1174, 980, 829})) &&
        found(t = r.next(164, s)) && found(u = r.next(1217, t)) && u < f && f - u < 1024 &&
        r.report(20250, 27))
        return r.status;
    // 18.
    if (in(lw, 16384, 1048576) && H[0x27] < 10 && found(a = r.seq(80, lw - 1024, {268, 945, 1494})) &&
        found(b = r.next(1501)) && (d = a - b) > 32768 && in(digits_n, d / 10, d / 5) && H[' '] < d / 1024 &&
        letters_n > lw / 2 && r.report(20251, 27))
        return r.status;
    // 19.
    if (in(lw, 16384, 32768) && r.cnt(1387, 0, 4096) > 2 && found(a = r.next(717)) && a > 2048 &&
        found(b = r.delim(168, a, 3)) && b - a < 4096 && r.cnt(1562, a, b) > 1 && r.cnt(1561, a, b) > 1 &&
        r.cnt(717, a, b) > 2 && r.count_from(98, b) > 3 && found(c = r.delim(1685, 0, 3)) &&
        found(d = r.delim(1702, c, 3)) && in(d - c, 2048, 6144) && lw - d < 1024 && found(r.next(1353, c)) &&
        c + 10 < d && string_patterns(W, c, d) && mul_div(letters_n, 100, lw) > 70 && r.report(60118, 31))
        return r.status;
    // 20.
    if (in(lw, 16384, 32768) && H[0x5C] > lw / 10 && H['+'] > lw / 80 && H[0x27] + H[0x22] > lw / 30 &&
        found(a = r.next(189)) && a > lw - 100 && r.cnt(189) == 1 && r.has(1174) && punct > digits_n &&
        r.count_in(610, 0, 0, 1, 3) && r.cnt(916) < 2 && (x = r.cnt(168)) > lw / 1000 && (y = r.cnt(491)) >= 0 &&
        x > H['{'] / 2 && y > 20 && in(x, y - 10, y + 10) && r.report(20252, 27))
        return r.status;
    // 21.
    if (lw >= 16384 && lw <= size / 2 && in(size, 65536, 131072) && found(a = r.next(1174)) && a < 100 &&
        found(b = r.next(189, lw - 1024)) && b > lw - 100 && found(s = r.seq(30, a, {1174, 1382})) &&
        s < a + 1024 && r.has_from(116, a) && digits_n > size / 3 && in(H[0x5C], size / 5, size / 3) &&
        in(H['x'], H[0x5C] - 1024, H[0x5C] + 1024) && H[']'] + H['['] < 30 && digits_n > letters_n &&
        (r.topbyte() == 0x5C || r.topbyte() == 'x') &&
        (m = stats_sum_range(r.histogram, 97, 102) + digits_n) > size / 3 && m + H[0x5C] + H['x'] > size / 2 &&
        r.report(20253, 27))
        return r.status;
    // 22.
    if (in(lw, 10240, 32768) && found(a = r.next(1501)) && a < 100 && (n = r.cnt(168)) > 0 && r.cnt(491) == n &&
        found(a = r.delim(1685, 0, 3)) && found(b = r.delim(1702, a, 3)) && in(b - a, 1024, 4096) &&
        lw - b < 100 && found(c = r.next(135)) && in(c, a, b) && found(d = r.next(1018)) && in(d, a, b) &&
        a + 3 < b && call_joins(W, a, b) > 10 && comma_strings(W, a) > 200 && r.report(60119, 31))
        return r.status;
    // 23.
    if (in(lw, 4096, 16384) && r.has(1407) && r.has(421) && found(r.seq(15, 0, {491, 135, 168})) &&
        found(a = r.seq(10, 0, {135, 468})) && found(b = r.seq(20, a, {135, 168})) &&
        found(c = r.seq(10, a, {29, 75})) && c - a < 512 && b - a < 512 && H['^'] > 0 && H['+'] > 40 &&
        (H[0x22] > 60 || H[0x27] > 60) && closing_shape(W, a, b, c) && r.report(60120, 31))
        return r.status;
    // 24.
    if (ls < 1024 &&
        r.has_all({393, 786, 1696, 516, 1592, 196, 1040, 1575, 852, 1374, 447, 1544, 251, 164, 1501}) &&
        r.report(60123, 31))
        return r.status;
    // 25.
    if (ls < 1024 && r.has_all({393, 786, 1696, 516, 1501}) && ls > 0 && (n = carets_between_letters(S)) > 30 &&
        letters_n > 0 && n < letters_n && mul_div(n, 100, letters_n) > 10 && r.report(60124, 31))
        return r.status;
    // 26.
    if (in(lr, 2048, 16384) &&
        r.has_all({1501, 135, 468, 1685, 1702, 29, 75, 869, 1561, 656, 491, 168, 1031, 421}) &&
        r.cnt(135) > 1 && r.cnt(29) > 1 && r.cnt(168) <= 4 && r.cnt(1031) < r.cnt(168) &&
        occurrences(R, "\"+\"") >= 50 && occurrences(R, "/\\w{") >= 1 && occurrences(R, ")^") >= 1 &&
        occurrences(R, "+=") >= 1 && occurrences(R, "',") >= 1 && r.report(60125, 31))
        return r.status;
    // 27.
    if (in(lw, 8192, 32768) && is(W, 0, 0x27) && found(a = r.next(189, lw / 2)) && a > lw - 1024 &&
        found(b = r.seq(30, 0, {1174, 980, 829})) && found(c = r.seq(100, b, {164, 1217})) && c - b > lw / 2 &&
        c < a && a - c < 1024 && r.report(20257, 27))
        return r.status;
    // 28.
    if (in(lw, 2048, 8192) && found(a = r.next(1501)) && found(b = r.next(1702, a)) && b > 1024 &&
        b > lw - 500 && b - a > lw / 2 && found(r.seq(40, b - 200, {29, 869, 75})) &&
        found(r.seq(30, b, {1561, 656})) && found(r.seq(40, b, {1031, 491})) && digits_n > lw / 2 &&
        r.cnt(1501) < 15 && r.count_in(1501, b - 1024, 0, 5, 14) && r.report(20258, 27))
        return r.status;
    // 29.
    if (in(lr, 4096, 8192) && r.cnt(393) > 3 && r.cnt(1174) > 3 && r.cnt(1451) > 1 && r.cnt(916) > 1 &&
        r.has_all({236, 656, 1031}) && r.cnt(1501) > 24 && digit_then(R, "]);") >= 8 && digit_then(R, "];") >= 6 &&
        occurrences(R, "]])") >= 1 && occurrences(R, "](") >= 25 && r.report(60127, 31))
        return r.status;
    // 30.
    if (in(lr, 4096, 32768) && r.has_all({468, 1031, 1353, 1685, 1702}) && lw > 0 &&
        mul_div(r.cnt(1501), 1000, lw) >= 5 && mul_div(r.cnt(135), 1000, lw) >= 3 &&
        mul_div(r.cnt(468), 1000, lw) >= 3 && (q = occurrences(R, "',") + occurrences(R, "\",")) >= 0 &&
        mul_div(q, 1000, lr) >= 15 && q >= 100 && occurrences(R, "()") >= 10 && occurrences(R, ") +") >= 10 &&
        occurrences(R, "]](") >= 1 && r.report(60129, 31))
        return r.status;
    // 31.
    if (in(lw, 1024, 4096) && found(a = r.next(679)) && found(b = r.next(127)) && b - a > lw / 2 &&
        r.has(732, a, b) && r.has(1380, a, b) && found(c = r.seq(50, a, {1031, 761})) &&
        found(d = r.seq(200, c, {421, 1444, 421})) && found(e = r.seq(150, d, {732, 1561, 1380, 679})) && e < b &&
        found(f = r.next(421, e)) && found(g = r.next(421, f + 5)) && in(g - f, 300, 1024) &&
        in(H['|'], lw / 15, lw / 8) && digits_n < lw / 10 && r.report(20261, 27))
        return r.status;
    // 32. (B) is tried only when (A) fails.
    if ((in(lw, 2048, 8192) || in(lw, 10240, 32768)) && digits_n < size / 4 && r.no(1315) &&
        r.count_in(841, 0, 0, 1, 4) && in(n = r.cnt(1702), 1, 4) && r.cnt(1685) >= n && r.cnt(1501) < 50 &&
        in(m = r.cnt(1031), 1, 9) && (k = r.cnt(491)) >= m / 2 && k < m + 2 && r.has_any({1172, 1407, 1539}) &&
        (found(t = header_anchor(r, 1501)) || found(t = header_anchor(r, 1031))) && header_body(r, t, size) &&
        r.report(20299, 27))
        return r.status;
    // 33.
    if (in(lw, 32768, 1048576) && H[0x27] > 1024 && H['+'] > 1024 && in(H['+'], H['='] / 2, H['=']) &&
        found(a = r.next(1501)) && a < 10 && found(a = r.seq(400, 0, {1685, 154, 1702, 491})) &&
        found(e = r.seq(100, a, {1561, 656})) && in(e - a, 300, 3000) && found(b = r.next(421, a)) &&
        found(c = r.seq(50, b, {1174, 980, 116, 786})) && found(d = r.seq(30, c, {841, 629})) &&
        found(f = r.seq(200, d, {1539, 468, 629, 1172})) && f < e && repeated_blocks(r, e) &&
        r.report(20264, 27))
        return r.status;
    // 34.
    if (in(lw, 10240, 32768) && found(a = r.next(1031)) && a < 50 &&
        found(b = r.seq(50, lw / 2, {1315, 576, 491, 841})) && b - a > lw - 4096 && (n = r.cnt(1031)) > 50 &&
        in(n, lw / 300, lw / 100) && r.cnt(491) > n && r.cnt(189) > 30 && in(k = r.cnt(236), 21, 49) &&
        r.cnt(1539) >= k && found(r.seq(300, 0, {1174, 1702, 1174, 1353})) && r.count_in(1702, 0, 0, 1, 3) &&
        r.cnt(1501) > lw / 60 && r.cnt(1501) < lw / 40 && call_pairs(r) && r.report(20266, 27))
        return r.status;
    // 35.
    if (in(lw, 20480, 32768) && found(x = r.seq(5, 0, {189, 168})) && x < 10 && found(v = r.next(258, x)) &&
        v > lw - 20 && r.has(138, x, v) && r.has(569, x, v) && r.has(525, x, v) && r.has(1400, x, v) &&
        r.has(748, x, v) && (r.has(214, x, v) || r.has(902, x, v)) && found(b = r.next(916)) &&
        found(r.next(1700, b)) && b > lw - 100 && r.report(60137, 31))
        return r.status;

    // Second block.
    // 1.
    if (in(lw, 10240, 32768) && r.cnt(1451) > 0 && r.has_all({139, 29, 869}) && found(r.next(1702, lw - 100)) &&
        (n = r.cnt(1702)) > 0 && r.cnt(1685) >= n && r.count_in(1561, 0, 0, 1, 5) && (t = lw / 10) >= 0 &&
        H[0x27] > t && H['('] + H[')'] > t && H[','] > H[')'] && H['~'] <= 50 && digits_n < t &&
        found(r.seq(30, 0, {1031, 1539, 98})) && found(r.seq(15, 0, {701, 1451})) && punct > lw / 3 &&
        r.report(20267, 27))
        return r.status;
    // 2.
    if (in(lw, 10240, 32768) && H[':'] > H[','] && in(H[';'], H['('], 2 * H['(']) &&
        found(a = r.delim(1685, lw / 2, 3)) && found(b = r.next(1702, a)) && a > lw / 2 && in(b - a, 100, 1024) &&
        r.no(1031, a, b) && in(n = r.cnt(1031), 51, 99) && (m = r.cnt(491)) > n - 10 && m < n + 10 &&
        r.cnt(1501, a, b) < 3 && r.count_in(701, 0, 0, 1, 2) && digits_n > lw / 10 &&
        H[0x22] + H[','] + H[':'] + H[';'] > lw / 10 && r.report(20268, 27))
        return r.status;
    // 3.
    if (in(lw, 2048, 8192) && r.count_in(1031, 0, 0, 1, 3) && found(a = r.next(1031)) &&
        found(b = r.next(1031, a + 1)) && found(c = r.seq(80, a, {1174, 980, 800})) && c < b &&
        found(d = r.seq(20, a, {1347, 1434})) && d < b && r.has(164, a, b) && r.has(1012, a, b) &&
        digits_n < lw / 10 && found(e = r.next(189, b)) && e - b > lw / 2 && r.count_in(1501, b, e, 11, 39) &&
        found(f = r.seq(50, b, {393, 800})) && found(g = r.seq(80, f, {466, 330})) && g < e &&
        r.report(20270, 27))
        return r.status;
    // 4.
    if (in(lw, 500, 2048) && found(a = r.next(1501)) && a < 50 && found(b = r.next(503)) && b - a > lw - 100 &&
        r.cnt(1501, a, b) <= 3 && found(c = r.seq(50, a, {189, 853})) && c < b + 100 && r.cnt(1501) <= 3 &&
        H[0x22] < 30 && H['='] < 10 && r.report(20271, 27))
        return r.status;
    // 5.
    if (in(lw, 6000, 10240) && found(a = r.next(1031)) && a < 50 && found(e = r.next(1208, a)) && e > lw - 100 &&
        e - a > lw / 2 && r.count_in(139, a, lw / 2, 5, 20) && found(b = r.seq(80, 0, {1031, 491, 1659})) &&
        b < 100 && found(c = r.seq(20, b, {1539, 236})) && found(d = r.seq(100, c, {120, 800, 139, 1174})) &&
        found(p = r.next(1451, d)) && found(q = r.seq(80, p, {1561, 656})) &&
        found(t = r.seq(50, q, {491, 1407, 656})) && found(s = r.seq(50, t, {1174, 1382})) && s < lw / 2 &&
        found(t = r.next(393, s)) && t > lw / 2 && t - s > lw / 3 && t < e && r.report(20273, 27))
        return r.status;
    // 6.
    if (in(lw, 1024, 4096) && found(a = r.next(1501)) && a < 50 && found(b = r.seq(50, lw / 2, {916, 818, 701})) &&
        lw - b < 100 && r.count_in(1501, a, b, 6, 15) && found(c = r.next(1501, a + 4)) && c - a > lw / 2 &&
        found(r.seq(50, c, {298, 1501, 298, 1501})) && found(d = r.seq(80, a, {1285, 1285})) && d < b &&
        r.report(20274, 27))
        return r.status;
    // 7.
    if (in(lw, 2000, 5000) && found(a = r.next(1501)) && a < 50 && found(b = r.next(701, a)) &&
        in(lw - b, 100, lw / 10) && b - a > lw - 1024 && r.cnt(1451, a, b) == 1 && r.no(1031) &&
        r.count_in(1501, a, b, 11, 29) && found(c = r.seq(50, lw / 2, {1451, 298, 656})) && c < b &&
        found(d = r.seq(30, 0, {135, 187, 1501})) && d < b && r.report(20275, 27))
        return r.status;
    // 8.
    if ((in(lw, 3000, 6000) || in(lw, 10240, 32768)) && found(a = r.next(1501)) && a < 50 &&
        found(j = r.next(1501, a + 4)) && j - a > lw / 2 && found(b = r.next(1685, j)) &&
        found(c = r.next(1702, j)) && c - b < 300 && found(d = r.next(1561, c)) && in(d - j, 500, 2048) &&
        lw - d < 1024 && in(n = r.cnt(29, j, d), 1, 10) && r.cnt(468, j, d) >= n / 2 &&
        found(e = r.seq(100, j, {1031, 154})) && found(f = r.seq(150, e, {1031, 468, 491, 29})) && f < d &&
        found(g = r.next(1031, j)) && j < g) {
        // The stretch from j up to the next 1031 is searched for a slash followed by g, and the
        // loop ends at the first hit. The condition above requires j < g, so at least one position
        // is tested.
        bool regex_flag = false;
        for (k = j; k < g && !regex_flag; ++k) regex_flag = is(W, k, '/') && is(W, k + 1, 'g');
        if (regex_flag && r.report(20277, 27)) return r.status;
    }
    // 9.
    if (in(lw, 5000, 16384) && digits_n < lw / 100 && in(q = H[0x22], lw / 14, lw / 8) && in(H['+'], q / 3, q) &&
        in(q, H['='], 3 * H['=']) && found(a = r.next(1174)) && a < 300 && r.cnt(1174) < 3 &&
        found(b = r.seq(15, a, {841, 1685})) && found(c = r.next(1702, b)) && c - b < 100 && c < 1024 &&
        found(d = r.seq(15, b, {135, 468})) && d < lw / 4 && r.count_in(1501, d, 0, 6, 19) &&
        r.delim(1315, d, 3) == -1 && r.count_from(1031, d) < 5 && r.report(20278, 27))
        return r.status;
    // 10.
    if (in(lw, 10240, 32768) && found(a = r.next(154)) && found(b = r.next(1702, a)) && b > lw / 2 &&
        b - a > lw / 100 && r.count_in(154, 0, 0, 1, 4) && r.count_in(1501, 0, 0, 151, 249) && H[':'] > lw / 100 &&
        (s = H[','] + H[0x27] + H[0x22]) > 2 * H[':'] && s < 5 * H[':'] && (n = r.cnt(1031)) > lw / 1000 &&
        n < 100) {
        // colon_walk reuses c and q, so their values from before this call are lost. It runs only
        // after the counts over the whole text have passed.
        colon_walk(W, &c, &q);
        // More than a third of the colons must be followed by a quote. With c at 30, q must be at
        // least 11.
        if ((m = r.cnt(491)) > 5 && in(m, n - 5, n + 5) && in(c, 10, 100) && q > c / 3 && r.report(20280, 27))
            return r.status;
    }
    // 11.
    if (in(lw, 20000, 1048576) && found(a = r.next(1501)) && a < 10 && found(b = r.next(421, a)) &&
        found(c = r.seq(100, b, {1561, 656, 468})) && found(d = r.seq(50, c, {1539, 1172})) &&
        found(e = r.seq(50, d, {154, 1501})) && e > lw / 2 && H['='] > 100 && H['='] > lw / 200 &&
        (n = r.cnt(1501)) > H['='] - 50 && n < H['='] && in(H[0x27], 2 * H['='], H['='] + 1024) &&
        found(v = pair_search(r, 30)) && count_walk(r, v, lw / 2) && r.report(20281, 27))
        return r.status;
    // 12.
    if (in(lw, 2000, 5000) && found(a = r.next(189)) && a < 20 && found(b = r.seq(50, a, {491, 1451, 916})) &&
        b < 1024 && b < lw / 2 && in(b - a, 500, 1024) && in(n = r.cnt(656, a, b), 4, 6) && r.cnt(298, a, b) < n &&
        r.count_in(1501, a, b, 16, 29) && in(m = r.cnt(139, a, b), 3, 5) && r.cnt(134, a, b) >= m &&
        r.count_from(21, b) <= 4 && found(c = r.seq(40, b, {164, 841, 324})) && found(d = r.next(1685, c)) &&
        found(e = r.next(1668, d)) && found(f = r.next(1702, e)) && f < lw / 2 && found(g = r.next(66, f)) &&
        found(p = r.next(1134, g)) && p > lw / 2 && found(q = r.next(373, p)) && lw - q < 100 &&
        in(q - b, 1024, 3000) && r.report(20282, 27))
        return r.status;
    // 13.
    if (in(lw, 10240, 32768) && (n = r.cnt(1031)) > lw / 300 && n < lw / 200 && in(H['='], 2 * n, 4 * n) &&
        (m = r.cnt(1501)) > lw / 150 && m < lw / 50 && found(a = r.delim(1685, lw / 2, 2)) &&
        found(b = r.next(1702, a)) && b > lw - 100 && r.count_in(189, a, b, 1, 2) && (k = r.cnt(1501, a, b)) >= 0 &&
        (d = b - a) >= 0 && k > d / 100 && k < d / 50 && in(d, lw / 5, lw / 2) &&
        H[0x27] + H[0x22] + H['='] > lw / 30 && r.report(20283, 27))
        return r.status;
    // 14.
    if (in(lw, 10240, 32768) && (n = r.cnt(1031)) > lw / 300 && n < lw / 200 && H['='] > 2 * n &&
        (m = r.cnt(1501)) > lw / 200 && m < lw / 50 && found(a = r.delim(1685, lw / 2, 2)) &&
        found(b = r.next(1702, a)) && b > lw - 100 && r.count_in(154, a, b, 1, 3) &&
        r.count_in(1501, a, b, 11, 19) && in(b - a, lw / 10, lw / 5) && H[0x27] + H[0x22] + H['='] > lw / 30 &&
        r.report(20284, 27))
        return r.status;
    // 15. The same code as rule 14: tested when rule 14 did not report or its code is suppressed.
    if (in(lw, 20000, 32768) && (n = r.cnt(1501)) > lw / 150 && n < lw / 80 && in(m = r.cnt(1031), 6, 19) &&
        r.cnt(491) > m && r.count_in(1608, 0, 0, 11, 29) && r.count_in(189, 0, 0, 21, 39) && (t = lw / 30) >= 0 &&
        H['('] > t && H[';'] > t && H['='] > t && H['('] == H[')'] && in(H['+'], H['('], 2 * H['(']) &&
        chained_pairs(r) && r.report(20284, 27))
        return r.status;
    // 16.
    if (in(lw, 8192, 32768) && found(a = r.next(1501)) && a < 10 && found(b = r.next(189, lw - 100)) &&
        found(c = r.seq(30, a, {1174, 1451})) && found(d = r.next(656, c)) && found(e = r.next(1525, d)) &&
        e < b && b - e < 1024 && r.report(20286, 27))
        return r.status;
    // 17.
    if (in(lw, 8192, 40000) && r.has(1012) && r.has(448) && in(n = r.cnt(1702), 21, 49) && r.cnt(1685) > n &&
        r.cnt(1685) < 2 * n && in(k = r.cnt(1174), 11, 29) && r.count_in(1501, 0, 0, 51, 149) &&
        r.cnt(980) > k / 2 && found(a = r.next(1501)) && a < 10 && found(b = r.next(1031, a)) && b < lw / 10 &&
        in(b - a, 500, 2048) && (t = r.cnt(1501, a, b)) > (b - a) / 100 && t < (b - a) / 20 &&
        r.report(20287, 27))
        return r.status;
    // 18.
    if (in(lw, 20000, 65536) && found(a = r.next(189)) && a < 10 && found(r.seq(70, a, {168, 168, 491, 1172})) &&
        found(b = r.seq(150, a, {168, 1561, 503, 689, 491})) && b < 1024 && found(c = r.next(491, b + 10)) &&
        c >= 1024 && c <= lw / 4 && found(d = r.next(484, lw - 100)) && d - a > 20000 && lw - d < 50 &&
        flag_10011 && r.report(20288, 27))
        return r.status;
    // 19.
    if (in(lw, 13000, 32768) && r.no(1232) && r.count_in(1501, 0, 0, 101, 299) && found(a = r.next(1501)) &&
        a < 200 && found(b = r.next(189, lw / 2)) && found(c = r.next(1702, b)) && r.count_in(843, b, c, 1, 3) &&
        c > lw - 100 && c - b < 4096 && in(H['='], lw / 100, lw / 20) && H[0x27] + H[0x22] + H['='] > lw / 30 &&
        (m = r.cnt(1031)) >= 0 && (k = r.cnt(491)) > 30 && in(m, k - 5, k + 5) &&
        (r.count_in(154, b, c, 1, 3) || r.count_in(189, b, c, 1, 3)) && r.report(20295, 27))
        return r.status;
    // 20.
    if (in(lw, 4096, 8192) && digits_n > lw / 3 && in(H[0x27] + H[0x22], H['+'], 3 * H['+']) &&
        found(a = r.next(1501)) && a < 50 && found(b = r.next(1031, a)) && b > lw / 2 && b - a > lw / 2 &&
        found(c = r.seq(100, b, {1561, 1685, 1702})) && found(d = r.seq(50, c, {1561, 656})) &&
        in(lw - d, 50, 150) && in(n = r.cnt(1031), 4, 9) && r.cnt(491) > n / 2 && r.report(20290, 27))
        return r.status;
    // 21.
    if (in(lw, 16384, 32768) && found(a = r.seq(15, 0, {189, 168})) && a < 20 && found(b = r.next(491, a)) &&
        found(c = r.next(916, b)) && c < 1024 && r.cnt(1561, a, c) == 1 && in(n = r.cnt(139, a, c), 6, 9) &&
        r.cnt(1285, a, c) >= n - 2 && r.cnt(1172, a, c) > 0 && r.cnt(656, a, c) > n &&
        found(d = r.next(1501, c)) && d - c > 8192 && d - c > lw / 3 && r.report(20291, 27))
        return r.status;
    // 22.
    if (in(lw, 16384, 32768) && r.cnt(1501) > lw / 100 && found(a = r.next(1501)) && a < 10 &&
        found(b = r.next(1031, a)) && b - a > lw / 2 && r.count_in(1501, a, b, 151, 299) &&
        found(c = r.seq(50, b, {1031, 491, 468})) && found(d = r.seq(50, c, {1031, 491, 154})) &&
        found(r.seq(100, d, {1561, 1685, 1702})) && found(v = pair_search(r, 16)) &&
        count_walk(r, v, min_of(lw / 2, b)) && r.report(20292, 27))
        return r.status;
    // 23.
    if (in(lw, 20000, 40000) && found(a = r.next(1501)) && a < 100 && found(b = r.next(1702, lw / 2)) &&
        lw - b < 100 && in(H[':'], lw / 20, lw / 10) && in(H[0x27] + H[0x22], lw / 10, lw / 6) &&
        in(H['+'], 100, 300) && H['+'] <= H['='] && H['='] <= 500 && r.count_in(1702, 0, 0, 1, 3) &&
        section_word(r, b) && in(k = calls_843(r), 1, 5)) {
        // c and q are overwritten here as in rule 10, which is fine because the condition above no
        // longer needs them.
        colon_walk(W, &c, &q);
        // The lower limit is 30 colons within the first 1024 bytes, stricter than the 10 of rule
        // 10.
        if (in(c, 30, 100) && q > c / 3 && r.report(20296, 27)) return r.status;
    }
    // 24.
    if (in(lw, 10000, 20000) && found(a = r.next(1501)) && a < 50 && r.cnt(1501, 0, lw / 2) < 3 &&
        found(b = r.next(1501, lw / 2)) && found(c = r.next(1702, b)) && in(c - b, 1024, 2048) &&
        r.count_in(1501, b, c, 11, 29) && in(n = r.cnt(1031, b, c), 4, 9) && r.cnt(491, b, c) >= n - 2 &&
        r.count_in(1561, b, c, 1, 2) && r.count_in(861, b, c, 1, 7) && in(H[0x22], H['+'], 3 * H['+']) &&
        r.report(20300, 27))
        return r.status;
    // 25.
    if (in(lw, 4096, 16384) && r.has(421) && in(n = r.cnt(1031), 5, 9) && (m = r.cnt(491)) > n / 2 &&
        in(m, n - 2, n + 2) && r.count_in(75, 0, 0, 1, 4) && found(a = r.seq(40, 0, {1031, 491, 1387})) &&
        found(b = r.seq(80, a, {1561, 1685, 1702})) && found(c = r.seq(50, b, {1031, 491, 154})) &&
        found(d = r.seq(30, c, {1561, 656})) && d - c > lw / 2 && d > lw - 100 && r.report(20305, 27))
        return r.status;
    // 26.
    if (in(lw, 500, 2048) && r.count_in(1501, 0, 0, 5, 9) && found(a = r.seq(50, 0, {393, 116, 786})) && a < 100 &&
        found(b = r.seq(80, a, {1501, 1501, 236})) && found(c = r.seq(80, b, {164, 1696})) && c - b > lw / 2 &&
        digits_n > lw / 2 && r.report(20307, 46))
        return r.status;
    // 27. The copy of W[b..c) takes a buffer of c bytes, given back before the report.
    if (lw < 2048 && r.count_in(1501, 0, 0, 1, 9) && found(a = r.seq(50, 0, {393, 116, 786})) &&
        found(b = r.next(1696, a)) && b < 100 && found(c = r.next(164, b)) && c - b > lw / 3 && H['-'] > H['('] &&
        in(H['^'] + H['-'], 4, 100) &&
        caret_free_seek(r, b, c, static_cast<u32>(c), c - b, 4, {1592, 196, 1040, 1374, 447, 1144, 1544},
                        &out_of_memory) &&
        r.report(20308, 46))
        return r.status;
    // 28.
    if (in(lw, 32768, 65536) && found(a = r.seq(50, 0, {1685, 1702, 189})) && a > lw / 2 &&
        (n = r.cnt(1031)) > 100 && n < lw / 2 && (m = r.cnt(491)) > 100 && in(m, n - 5, n + 5) &&
        (k = r.cnt(1501)) > 50 && k < n && digits_n < 1024 && in(punct, lw / 10, lw / 4) && H[':'] > 1024 &&
        in(H['['], lw / 300, lw / 200) && in(2 * H[':'], H[0x22] - 200, H[0x22] + 200) &&
        in(2 * H[','], H[0x22] - 1024, H[0x22] + 100) && in(H['('], lw / 200, lw / 100) &&
        found(s = r.seq(50, 0, {1031, 1501})) && found(t = r.next(491, s)) && in(t - s, 100, 500) &&
        r.report(20311, 46))
        return r.status;
    // 29.
    if (in(lw, 4096, 16384) && in(H[0x22], H['+'], 3 * H['+']) && r.has(154) && r.has(75) &&
        r.count_in(1501, 0, 0, 1, 9) && in(n = r.cnt(168), 3, 9) && (m = r.cnt(491)) > n / 2 &&
        in(m, n - 2, n + 2) &&
        (found(r.seq(80, 0, {1561, 1685, 1702})) || found(r.seq(120, 0, {298, 1685, 1702})) ||
         found(r.seq(80, 0, {1685, 1702, 1561}))) &&
        found(r.seq(50, 0, {1031, 491, 154})) && wide_gap(r, &d) && d > lw - 2048 && r.report(20315, 27))
        return r.status;
    // 30.
    if (in(lw, 2048, 8192) && found(a = r.seq(30, 0, {629, 1561, 1315})) && a < 100 &&
        found(b = r.seq(50, a, {1174, 1382, 1501})) && found(c = r.seq(100, b, {1174, 980, 393})) &&
        c - b > lw / 2 && found(r.seq(80, c, {448, 1088, 1376})) && found(r.seq(80, c, {1031, 491, 236})) &&
        digits_n < 500 && r.report(20316, 27))
        return r.status;
    // 31.
    if (in(size, 65536, 262144) && r.cnt(1501) > 10 && found(a = r.next(189)) && a < 1024 && a < lw / 200 &&
        in(n = r.cnt(1451, 0, a), 1, 7) && r.cnt(916, 0, a) == n && r.count_in(1501, 0, a, 1, 19) &&
        r.count_from(1501, a) == 0 && r.count_from(168, a) == 0 && H[0x22] <= 2 &&
        bytes_in(W, a, min_of(a + 4096, lw), 0x22) == 1 && r.report(20318, 27))
        return r.status;
    // 32.
    if (in(size, 131072, 2097152) && in(lw, size / 10, size - 131072) && found(a = r.next(1031)) && a < 50 &&
        r.cnt(1031) < 3 && found(b = r.seq(10, a, {298, 1501})) && b - a > lw - 8192 && r.no(1482, 0, b) &&
        (n = r.cnt(1327, a, b)) > lw / 1000 && n < lw / 30 && r.has_from(393, b) &&
        found(r.seq(50, b, {393, 1174})) && r.has_from(422, b) && (r.has_from(324, b) || r.has_from(829, b)) &&
        (r.has_from(15, b) || r.has_from(1012, b)) && r.has_from(1702, b) && r.report(20319, 27))
        return r.status;
    // 33.
    if (in(lw, 16384, 65536) && r.has(1065) && r.cnt(1065) < 3 && r.cnt(1172) == 1 &&
        r.count_from(1561, lw - 1024) == 1 && r.has_from(1065, lw - 100) && found(a = r.next(1702)) &&
        a > lw / 4 && r.count_in(189, 0, 0, 2, 39) && r.cnt(1702) < 5 && in(digits_n, lw / 15, lw / 5) &&
        (p = r.cnt(491)) >= 0 && (q = r.cnt(1031)) >= 0 && (t = r.cnt(1501)) >= 0 && (s = r.cnt(1608, 0, a)) >= 0 &&
        in(p, q, q + 100) && in(t, p, p + 100) && in(s, t / 10, t) && found(x = marker_walk(r)) && x < lw / 2 &&
        r.report(20320, 27))
        return r.status;
    // 34. 20322/27 or 20329/27, chosen before the buffer is taken.
    if (in(lw, 2000, 20000) && (r.has(1031, 0, 20) || r.has(1501, 0, 20)) && (n = r.cnt(1031)) > lw / 1200 &&
        in(n, 3, 50) && (m = r.cnt(491)) > 0 && in(m, n - 3, n + 3) &&
        found(e = found(r.next(576)) ? r.next(576) : r.next(783)) && e > lw / 10) {
        // The outcome and the start of the copy are chosen together, so the code reported tells
        // which of the two words was found.
        const Outcome o = seek_start(r, &s);
        // The code is tested first so that no buffer is taken without a start offset. The copy
        // stops ten bytes before the end of W or at 501 bytes, which fits the 512 of the buffer. A
        // minimum of 0 marks means that the chain is sought even if there are no carets.
        if (o.code != 0 &&
            caret_free_seek(r, s, lw - 10, 512, 501, 0, {196, 1040, 1374, 447, 1544}, &out_of_memory) &&
            r.report(o))
            return r.status;
    }
    // 35.
    if (in(lw, 1024, 10240) && digits_n > lw / 3 && found(a = r.next(1501)) && a < 50 &&
        found(b = r.next(1501, a + 1)) && b - a > lw / 10 && r.has(1174, a, b) && r.has(1544, a, b) &&
        r.has(489, a, b) && r.has(1345, a, b) && r.has(15, a, b) && r.count_in(393, b, 0, 1, 9) &&
        r.has_all({1179, 298, 29, 969}) && found(g = found(r.next(418)) ? r.next(418) : r.next(1376, lw / 2)) &&
        g - a > lw - 512 && r.report(20326, 27))
        return r.status;
    // 36.
    if (in(lw, 32768, 262144) && digits_n < 1024 && H[']'] + H['['] < 10 && in(H[','], lw / 8, lw / 3) &&
        found(r.seq(100, lw - 4096, {1561, 189})) && punct > lw / 4 && (c = r.topbyte()) >= 0 && wide_pair(r, &p, &q) &&
        p < lw / 10 && (c == ',' || c == 0x22 || c == 0x27) && H[static_cast<u8>(c)] > lw / 8 && r.no(168, p, q) &&
        bytes_in(W, p, p + 1024, '[') == 1 && q > lw / 2 && closers_before_semicolon(W, q - 1024, q) == 1 &&
        r.report(20327, 27))
        return r.status;
    // 37.
    if (in(lw, 20000, 80000) && digits_n < 1024 && (n = r.cnt(1031)) > 100 && n < lw / 100 && n < H[':'] &&
        (m = r.cnt(491)) > n - 10 && m < n + 10 && (k = r.cnt(1501)) > n - 10 && k < n + 10 &&
        found(e = r.next(783, lw / 2)) && lw - e < lw / 10 && r.has(154, e - 2048, e + 2048) &&
        r.count_from(1501, e) < 3 && r.count_from(1031, e) < 3 && punct > lw / 10 &&
        found(s = r.next(1501, e - 2048))) {
        // The tail begins at the first 1501 found from 2048 bytes before e, and u and v receive
        // the counts for it.
        tail_counts(W, s, e, &u, &v);
        // Nearly all '+' bytes must lie in the tail: of 300 in W, at least 291. Colons must be
        // almost absent after e: with 250 in W the quotient is 2, so at most one is allowed there.
        if (H['+'] > 100 && in(H['+'], digits_n / 10, digits_n / 2) && in(H[':'], lw / 50, lw / 20) &&
            u > H['+'] - 10 && v < 5 && v < H[':'] / 100 && r.report(20330, 27))
            return r.status;
    }
    // 38.
    if (in(lw, 131072, 1048576) && found(a = r.next(189)) && a < 200 && found(b = r.seq(80, a, {1451, 916})) &&
        b - a > lw - 1024 && punct > lw / 15 && (m = top_punctuation(r)) > lw / 20 && m > punct / 2 &&
        flag_10011 && r.report(20332, 27))
        return r.status;
    // 39.
    if (in(lw, 16384, 1048576) && found(a = r.next(189)) && a < 50 && found(b = r.seq(200, a, {678, 298, 656})) &&
        found(c = r.seq(200, b, {298, 656, 1451, 298, 656})) && found(d = r.seq(50, c, {491, 484, 254})) &&
        d - a < 1024 && r.count_in(134, a, d, 1, 4) && r.count_in(298, a, d, 3, 7) &&
        r.count_in(139, a, d, 1, 4) && r.has(818, a, d) && digits_n > lw / 20 && in(punct, lw / 6, lw / 3) &&
        flag_10011 && r.report(20333, 27))
        return r.status;
    // 40.
    if (in(lw, 262144, 1048576) && r.cnt(1501) > 200 && r.count_in(1700, 0, 0, 1, 4) &&
        in(n = r.cnt(1031), 1, 99) && r.cnt(491) > n && found(a = r.seq(100, lw - 1024, {393, 1345, 1391})) &&
        found(b = r.seq(80, a, {1544, 322, 793, 761})) && found(r.seq(100, b, {448, 1167, 1088, 1376})) &&
        H[' '] < 1024 && flag_10011 && r.report(20334, 27))
        return r.status;
    // 41.
    if (in(lw, 16385, 65535) && found(a = r.next(189)) && a < 10 && r.has_any({1191, 1226, 531}) &&
        found(b = r.next(1646)) && b > lw / 2 && found(c = r.next(416, b)) && in(c - b, 300, 500) &&
        found(d = r.next(1410, c)) && in(d - c, 300, 500) &&
        after_bars(r, {1347, 1646, 1275, 1631, 1674, 514, 1573, 307, 549, 416, 1012, 1410, 1592, 196, 1024}) &&
        r.report(60160, 31))
        return r.status;

    // This point is reached only when no rule has ended the function. A missing buffer is then
    // reported as STATUS_NO_MEMORY, so the caller does not take the run for a complete one. A rule
    // that ended the function earlier returned r.status even if a buffer had failed before it.
    return out_of_memory ? STATUS_NO_MEMORY : r.status;
}
