// The terms rule conditions are written in, as plain functions: comparisons, checked spans of a
// text, byte tests, dictionary and statistics terms that need nothing but their arguments, and
// the word-index terms bound to one index and one word stream.
//
// No term reads outside its text: a span that does not lie inside its text is refused (the slice
// functions answer false), a byte outside a text reads as -1, and every search over a missing or
// refused span finds nothing.
#pragma once

#include <initializer_list>

#include "module/types.h"
#include "text/word_index.h"

// ---- Comparisons --------------------------------------------------------------------------------

// a <= x <= b, compared as signed numbers.
inline bool in(i32 x, i32 a, i32 b) { return a <= x && x <= b; }

// The unsigned window test (x - a) <= (b - a): a <= x <= b when a <= b, and a negative x never
// passes. Used where a window is tested as one unsigned comparison.
inline bool in_u(i32 x, i32 a, i32 b) {
    return static_cast<u32>(x) - static_cast<u32>(a) <= static_cast<u32>(b) - static_cast<u32>(a);
}

// A position term found something (its answer is not -1).
inline bool found(i32 position) { return position != -1; }

inline i32 min_of(i32 a, i32 b) { return a < b ? a : b; }
inline i32 max_of(i32 a, i32 b) { return a > b ? a : b; }

// ---- Spans and bytes ------------------------------------------------------------------------------

inline i32 len(const ByteSpan& x) { return static_cast<i32>(x.length); }
inline i32 len(const ByteSpan* x) { return x ? static_cast<i32>(x->length) : 0; }

// out = X[a..b), the bytes from offset a up to, not including, b. False, with out empty, when the
// span does not lie inside X (a < 0, b < a, b > |X|) or X has no bytes.
bool slice(const ByteSpan& x, i32 a, i32 b, ByteSpan* out);
// out = X[a..+n), the n bytes from offset a.
bool slice_n(const ByteSpan& x, i32 a, i32 n, ByteSpan* out);
// out = X[a..], from offset a to the end.
bool slice_from(const ByteSpan& x, i32 a, ByteSpan* out);
// out = X[..n), the first n bytes.
bool slice_head(const ByteSpan& x, i32 n, ByteSpan* out);
// out = the last n bytes of X.
bool slice_tail(const ByteSpan& x, i32 n, ByteSpan* out);
// out = X[a..b) cut to X: a span that would begin before offset 0 begins at 0, one that would
// reach past the end ends at |X|. True when the cut span is not empty.
bool slice_clipped(const ByteSpan& x, i32 a, i32 b, ByteSpan* out);
// out = X[a..+n) cut at the end of X. False, with out empty, when a < 0 or nothing is left.
bool slice_cut(const ByteSpan& x, i32 a, i32 n, ByteSpan* out);

// X[i], or -1 when i lies outside X.
i32 byte_at(const ByteSpan& x, i32 i);
// X[i] lies inside X, is below 0x80 and has one of the CHAR_ class bits.
bool byte_is(const ByteSpan& x, i32 i, u32 char_class);
// The number of bytes of X equal to b.
i32 byte_count(const ByteSpan& x, u8 b);

// ---- Dictionary and statistics terms --------------------------------------------------------------

// X begins with dictionary-1 word w (pre1, d1starts) or dictionary-2 word k (pre2, d2starts); X
// must be at least as long as the word.
bool pre1(const ByteSpan& x, i32 w);
bool pre2(const ByteSpan& x, i32 k);
inline bool d1starts(const ByteSpan& x, i32 w) { return pre1(x, w); }
inline bool d2starts(const ByteSpan& x, i32 k) { return pre2(x, k); }
// startswith(text, len, d, id): X begins with entry id of dictionary d.
bool starts_with(const ByteSpan& x, u32 dictionary, i32 id);

// stats_percent_of(a, b): a x 100 / b when 0 < a <= b, else 0.
i32 pct(i32 a, i32 b);
// pm(a, b): a x 1000 / b in 32-bit arithmetic, truncated; 0 for b = 0.
i32 per_mille(i32 a, i32 b);
// The byte entropy of X (about 10000 x bits per byte); 0 for an empty span.
i32 entropy(const ByteSpan& x);
// Decimal digits, ASCII letters, all other bytes of X.
i32 digits(const ByteSpan& x);
i32 letters(const ByteSpan& x);
i32 others(const ByteSpan& x);
// line(X): the offset where the second line of X starts (|X| without a line break).
i32 line(const ByteSpan& x);
// name(X): the first run of name characters after leading spaces.
bool name(const ByteSpan& x, ByteSpan* out);

// ---- Word-index terms -----------------------------------------------------------------------------
//
// One word index and one stream. Positions are byte offsets into the text the stream was built
// from. An upper bound of 0 means no upper bound, also when it is a computed value that happens to
// be 0; a negative lower bound sets no lower bound. The answers for absent words, bad ids and
// streams never built are -1, 0 or false.

using WordList = std::initializer_list<i32>;

struct WordTerms {
    const WordIndex* index;
    i32 stream;

    // has(w), has(w, a, b), has(w, a..): some occurrence in the range.
    bool has(i32 w) const { return wordidx_has_in_range(index, stream, w, 0, 0); }
    bool has(i32 w, i32 from, i32 to) const {
        return wordidx_has_in_range(index, stream, w, from, to);
    }
    bool has_from(i32 w, i32 from) const { return wordidx_has_in_range(index, stream, w, from, 0); }
    bool no(i32 w) const { return !has(w); }
    bool no(i32 w, i32 from, i32 to) const { return !has(w, from, to); }

    // count(w), count(w, a, b), count(w, a..): occurrences in the range.
    i32 count(i32 w) const { return wordidx_count(index, stream, w, 0, 0); }
    i32 count(i32 w, i32 from, i32 to) const { return wordidx_count(index, stream, w, from, to); }
    i32 count_from(i32 w, i32 from) const { return wordidx_count(index, stream, w, from, 0); }
    // countb(w, a, b, lo, hi): the count when lo <= count <= hi, else 0.
    i32 countb(i32 w, i32 from, i32 to, i32 lo, i32 hi) const {
        return wordidx_count_bounded(index, stream, w, from, to, lo, hi);
    }
    // "count(w, a..b) in lo..hi" as a bounded count: countb(...) > 0, so a count of 0 never
    // passes, whatever lo is.
    bool count_in(i32 w, i32 from, i32 to, i32 lo, i32 hi) const {
        return countb(w, from, to, lo, hi) > 0;
    }

    // next(w, a): the first position >= a, or -1. last(w, lim): the last position <= lim, or -1.
    i32 next(i32 w, i32 from = 0) const { return wordidx_find_next(index, stream, w, from); }
    i32 last(i32 w, i32 limit) const { return wordidx_find_last(index, stream, w, limit); }

    // seq(window, start: w1 .. wn): the start of wn in the first in-order chain whose words all
    // start at most window bytes after w1's start, w1 at or after start; -1 when there is none,
    // and for window < 0 or start < 0.
    i32 seq(i32 window, i32 start, WordList words) const {
        return wordidx_sequence_list(index, stream, window, start, words.begin(),
                                     static_cast<i32>(words.size()));
    }
    // seqn(window, start: w1 .. wn): the count-prefixed form, passed through unchanged.
    i32 seqn(i32 window, i32 start, WordList words) const {
        return wordidx_sequence_counted(index, stream, window, start, words.begin(),
                                        static_cast<i32>(words.size()));
    }
    // within(window, start: w1 .. wn): an in-order chain from start with
    // (wn's start + 1 - w1's start) <= window.
    bool within(i32 window, i32 start, WordList words) const {
        return wordidx_in_order_within_list(index, stream, window, start, words.begin(),
                                            static_cast<i32>(words.size()));
    }
    // inorder(w1 .. wn): the words occur in this order anywhere (earliest matches).
    bool inorder(WordList words) const {
        return wordidx_in_order_list(index, stream, words.begin(), static_cast<i32>(words.size()));
    }

    // delimited(w, from, X, flags): the first position >= from whose neighbours in X pass the
    // tests (1: no ASCII letter before; 2: none after; 3: both), or -1.
    i32 delimited(i32 w, i32 from, const ByteSpan& x, u32 flags) const {
        return wordidx_find_delimited(index, stream, w, from, &x, flags);
    }
    // wholewords(X: w1 .. wn): occurrences of the listed words with no ASCII letter right before
    // or right after them in X.
    i32 whole_words(const ByteSpan& x, WordList words) const {
        return wordidx_count_whole_words(index, stream, &x, words.begin(),
                                         static_cast<u32>(words.size()));
    }
    i32 pair_843_70(const ByteSpan& x) const { return wordidx_count_pair_843_70(index, stream, &x); }
    i32 whole_pair_1561_298(const ByteSpan& x) const {
        return wordidx_count_whole_pair_1561_298(index, stream, &x);
    }
    i32 total() const { return wordidx_total(index, stream); }
    i32 distinct() const { return wordidx_distinct(index, stream); }

    // ---- The same terms under their short names ----
    i32 cnt(i32 w) const { return count(w); }
    i32 cnt(i32 w, i32 from, i32 to) const { return count(w, from, to); }
    i32 c(i32 w) const { return count(w); }
    i32 c(i32 w, i32 from, i32 to) const { return count(w, from, to); }
    i32 cntb(i32 w, i32 from, i32 to, i32 lo, i32 hi) const { return countb(w, from, to, lo, hi); }
    i32 cb(i32 w, i32 from, i32 to, i32 lo, i32 hi) const { return countb(w, from, to, lo, hi); }
    i32 nx(i32 w, i32 from = 0) const { return next(w, from); }
    bool inorder_within(i32 window, i32 start, WordList words) const {
        return within(window, start, words);
    }
    i32 dl(i32 w, i32 from, const ByteSpan& x, u32 flags) const {
        return delimited(w, from, x, flags);
    }
    i32 cww(const ByteSpan& x, WordList words) const { return whole_words(x, words); }
    i32 c843_70(const ByteSpan& x) const { return pair_843_70(x); }
    i32 c1561_298(const ByteSpan& x) const { return whole_pair_1561_298(x); }

    // has(w) for each of the listed words; for at least one of them; for none of them.
    bool has_all(WordList words) const {
        for (const i32 w : words)
            if (!has(w)) return false;
        return words.size() != 0;
    }
    bool has_any(WordList words) const {
        for (const i32 w : words)
            if (has(w)) return true;
        return false;
    }
    bool has_none(WordList words) const { return !has_any(words); }
};

// ---- Negative span tests and byte searches ----------------------------------------------------------

// lacks(X, a, b, c): X[a..b) holds no byte c. False when the span does not lie inside X, so a
// refused span never passes as holding nothing.
bool lacks(const ByteSpan& x, i32 a, i32 b, u8 c);

// A test of one byte for first_byte.
using ByteTest = bool (*)(u8 byte);

// first_byte(X, a, b, test): the first offset in a..b (both ends included) whose byte passes the
// test, looking only at offsets inside X; -1 when there is none.
i32 first_byte(const ByteSpan& x, i32 a, i32 b, ByteTest test);

// The bytes of X below 0x80 with one of the CHAR_ class bits (bytes from 0x80 never count).
i32 bytes_of_class(const ByteSpan& x, u32 char_class);

// copy2(k, n): dictionary-2 word k copied into a zeroed n-byte buffer, so at most n - 1 bytes of
// it (n is cut to 1..256); length 0 for an unknown word. find(X, copy2(k)) is
// r.find_bytes(X, c.bytes, c.length).
struct WordCopy {
    u8 bytes[256];
    i32 length;
};
WordCopy copy2(i32 k, i32 n);

// same(X, a, Y, b, n): the n bytes X[a..a+n) and Y[b..b+n) are equal; false when either span
// does not lie inside its text.
bool same(const ByteSpan& x, i32 a, const ByteSpan& y, i32 b, i32 n);

// ---- Command lines ------------------------------------------------------------------------------

struct CommandLineOptions;

// options(X): text_parse_command_options over the bytes of X; false for a span without bytes.
bool command_options(const ByteSpan& x, CommandLineOptions* out);

// A line-break byte (LF, FF, CR); bytes of 0x80 and above are none.
bool is_line_break(u8 byte);

// ident(X, &V): V = the identifier that begins X after its leading spaces (letters, digits, '_');
// false, V untouched, when X has no bytes or the first other byte cannot begin one.
bool ident(const ByteSpan& x, ByteSpan* out);
// ---- Byte patterns ------------------------------------------------------------------------------

// Pattern bytes that stand for a class: either quote (0x27, 0x22), a decimal digit; and no second
// byte (a one-byte pattern).
enum : i32 { PATTERN_NONE = -1, PATTERN_QUOTE = -2, PATTERN_DIGIT = -3 };

// cnt(X, pattern, a..b): the offsets k with a <= k <= b at which the pattern starts in X. The
// pattern is first (one byte), first second (X[k], X[k+1]), or first second spaced (X[k] = first
// and X[k+1] = second, or X[k+1] = ' ' and X[k+2] = second). Bytes outside X never match.
i32 pattern_count(const ByteSpan& x, i32 first, i32 second, bool spaced, i32 a, i32 b);

// decimal_u32(X, i): the decimal number that begins at X[i], read over X[i..|X|) alone: white
// space (space, tab, LF, VT, FF, CR) skipped, an optional sign, then digits. 0 without digits;
// 0xFFFFFFFF when the magnitude exceeds it; else a '-' negates the value modulo 2^32 (0 for
// i < 0). The same answer in every build, whatever the width of the library's long.
u32 decimal_u32(const ByteSpan& x, i32 i);
