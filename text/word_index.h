// The per-scan word index: for each of three streams, the ascending offsets of every occurrence of
// every word of the stream's trie, and the query primitives the rules are written in.
//
// Queries never return a status: they answer -1, 0 or false for a null index, a stream outside
// 0..2, a stream never built, an id outside 1..1724 or a word without occurrences.
#pragma once

#include <type_traits>

#include "text/word_matcher.h"

struct WordIndex {
    WordMatcher* matcher;  // the instance's, shared
    HostPool pool;         // every positions table of every stream
    WordStream** streams;  // 3 cells; null = never built
};

Status wordidx_create(WordIndex** out, WordMatcher* matcher, const HostServices* services);
Status wordidx_destroy(WordIndex* index, const HostServices* services);
WordMatcher* wordidx_matcher(const WordIndex* index);
// Builds (or rebuilds) one stream from the text with the matcher's trie of the same number.
Status wordidx_scan_text(WordIndex* index, i32 stream, const ByteSpan* text,
                         const HostServices* services);

// The stream's positions of one word, or null (the common "none" cases).
const PositionList* wordidx_positions(const WordIndex* index, i32 stream, i32 word);

// Smallest position >= from, or -1.
i32 wordidx_find_next(const WordIndex* index, i32 stream, i32 word, i32 from);
// Largest position <= limit, or -1.
i32 wordidx_find_last(const WordIndex* index, i32 stream, i32 word, i32 limit);
// Positions p with from <= p <= to; to = 0 means no upper bound.
i32 wordidx_count(const WordIndex* index, i32 stream, i32 word, i32 from, i32 to);
// wordidx_count when it lies in [min, max], else 0.
i32 wordidx_count_bounded(const WordIndex* index, i32 stream, i32 word, i32 from, i32 to, i32 min,
                          i32 max);
// Some position p with from <= p <= to; to = 0 means no upper bound.
bool wordidx_has_in_range(const WordIndex* index, i32 stream, i32 word, i32 from, i32 to);
i32 wordidx_total(const WordIndex* index, i32 stream);
i32 wordidx_distinct(const WordIndex* index, i32 stream);

// In-order chains over an explicit list of `count` words (the variadic forms below call these).
// wordidx_sequence_list ends the list early at a -1 entry.
i32 wordidx_sequence_list(const WordIndex* index, i32 stream, i32 window, i32 start,
                          const i32* words, i32 count);
i32 wordidx_sequence_counted(const WordIndex* index, i32 stream, i32 window, i32 start,
                             const i32* words, i32 count);
bool wordidx_in_order_list(const WordIndex* index, i32 stream, const i32* words, i32 count);
bool wordidx_in_order_within_list(const WordIndex* index, i32 stream, i32 window, i32 start,
                                  const i32* words, i32 count);

// Words in an array ended by -1 at some index 1..max_n (read up to index max_n).
i32 wordidx_find_sequence_array(const WordIndex* index, i32 stream, i32 window, i32 start,
                                i32 max_n, const i32* words);

template <typename... Words>
concept WordIdList = (std::is_integral_v<Words> && ...) || (std::is_enum_v<Words> && ...);

// wordidx_find_sequence(index, stream, window, start, w1, w2, ..., -1): start of the last word of
// the first in-order chain from start whose words each begin at most window bytes after w1's.
template <typename... Words>
    requires WordIdList<Words...>
i32 wordidx_find_sequence(const WordIndex* index, i32 stream, i32 window, i32 start, Words... words) {
    const i32 list[] = {static_cast<i32>(words)..., -1};
    return wordidx_sequence_list(index, stream, window, start, list,
                                 static_cast<i32>(sizeof...(Words)) + 1);
}

// The same with the words counted: wordidx_find_sequence_n(index, stream, window, start, n, w1..wn).
// Only the words actually passed are used when n is larger.
template <typename... Words>
    requires WordIdList<Words...>
i32 wordidx_find_sequence_n(const WordIndex* index, i32 stream, i32 window, i32 start, i32 n,
                            Words... words) {
    const i32 list[] = {static_cast<i32>(words)..., -1};
    const i32 given = static_cast<i32>(sizeof...(Words));
    return wordidx_sequence_counted(index, stream, window, start, list, n < given ? n : given);
}

// wordidx_in_order(index, stream, n, w1..wn): the words occur in this order anywhere.
template <typename... Words>
    requires WordIdList<Words...>
bool wordidx_in_order(const WordIndex* index, i32 stream, i32 n, Words... words) {
    const i32 list[] = {static_cast<i32>(words)..., -1};
    const i32 given = static_cast<i32>(sizeof...(Words));
    return wordidx_in_order_list(index, stream, list, n < given ? n : given);
}

// wordidx_in_order_within(index, stream, window, start, n, w1..wn): an in-order chain from start
// with (last start + 1 - first start) <= window.
template <typename... Words>
    requires WordIdList<Words...>
bool wordidx_in_order_within(const WordIndex* index, i32 stream, i32 window, i32 start, i32 n,
                             Words... words) {
    const i32 list[] = {static_cast<i32>(words)..., -1};
    const i32 given = static_cast<i32>(sizeof...(Words));
    return wordidx_in_order_within_list(index, stream, window, start, list, n < given ? n : given);
}

// Boundary tests of wordidx_find_delimited.
enum : u32 {
    WORDIDX_NO_LETTER_BEFORE = 1,
    WORDIDX_NO_LETTER_AFTER = 2,
};

// Smallest position >= from whose neighbouring bytes in `text` pass the flag tests, or -1.
i32 wordidx_find_delimited(const WordIndex* index, i32 stream, i32 word, i32 from,
                           const ByteSpan* text, u32 flags);
// Occurrences of the listed words with no ASCII letter right before or right after, summed.
i32 wordidx_count_whole_words(const WordIndex* index, i32 stream, const ByteSpan* text,
                              const i32* words, u32 word_count);
// Occurrences of words 843 and 70 whose preceding byte is not an ASCII letter.
i32 wordidx_count_pair_843_70(const WordIndex* index, i32 stream, const ByteSpan* text);
// wordidx_count_whole_words over words 1561 and 298.
i32 wordidx_count_whole_pair_1561_298(const WordIndex* index, i32 stream, const ByteSpan* text);
