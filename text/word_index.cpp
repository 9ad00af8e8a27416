// The word index: building its streams and the query primitives over the sorted positions.
#include "text/word_index.h"

#include <algorithm>

#include "module/char_class.h"
#include "text/dictionaries.h"

// ---- Life cycle ------------------------------------------------------------------------------------

Status wordidx_create(WordIndex** out, WordMatcher* matcher, const HostServices* services) {
    if (!out || !matcher || !services) return STATUS_BAD_ARGUMENT;
    auto* index = static_cast<WordIndex*>(host_alloc_zeroed(1, sizeof(WordIndex), services));
    if (!index) return STATUS_NO_MEMORY;
    index->matcher = matcher;
    index->pool = host_pool_create(0x20000, 0x10000, 1, services);
    index->streams =
        static_cast<WordStream**>(host_alloc_zeroed(WORD_STREAM_COUNT, sizeof(WordStream*), services));
    if (!index->pool || !index->streams) {
        wordidx_destroy(index, services);
        return STATUS_NO_MEMORY;
    }
    *out = index;
    return STATUS_OK;
}

Status wordidx_destroy(WordIndex* index, const HostServices* services) {
    if (!index || !services) return STATUS_BAD_ARGUMENT;
    if (index->streams) {
        for (i32 s = 0; s < WORD_STREAM_COUNT; ++s) host_free(index->streams[s], services);
        host_free(index->streams, services);
    }
    host_pool_destroy(index->pool, services);
    host_free(index, services);
    return STATUS_OK;
}

WordMatcher* wordidx_matcher(const WordIndex* index) { return index ? index->matcher : nullptr; }

Status wordidx_scan_text(WordIndex* index, i32 stream, const ByteSpan* text,
                         const HostServices* services) {
    if (!index || !text || !text->data || !services) return STATUS_BAD_ARGUMENT;
    if (static_cast<i32>(text->length) <= 0 || stream < 0 || stream >= WORD_STREAM_COUNT) {
        return STATUS_BAD_ARGUMENT;
    }
    if (!index->streams) return STATUS_BAD_ARGUMENT;
    // The old cell goes; its tables stay in the pool until the index is destroyed.
    host_free(index->streams[stream], services);
    index->streams[stream] = nullptr;
    auto* cell = static_cast<WordStream*>(host_alloc_zeroed(1, sizeof(WordStream), services));
    if (!cell) return STATUS_NO_MEMORY;
    index->streams[stream] = cell;
    const TrieRoot* root =
        index->matcher && index->matcher->tries ? index->matcher->tries[stream] : nullptr;
    return trie_scan(text, root, cell, index->pool, services);
}

// ---- Single-word queries ---------------------------------------------------------------------------

namespace {

const WordStream* stream_cell(const WordIndex* index, i32 stream) {
    if (!index || !index->streams || stream < 0 || stream >= WORD_STREAM_COUNT) return nullptr;
    const WordStream* cell = index->streams[stream];
    return cell && cell->positions ? cell : nullptr;
}

// Index of the first position >= from (count when there is none).
i32 first_at_or_after(const PositionList* list, i32 from) {
    const i32* p = list->positions;
    return static_cast<i32>(std::lower_bound(p, p + list->count, from) - p);
}

// Index of the first position > to (count when there is none).
i32 first_after(const PositionList* list, i32 to) {
    const i32* p = list->positions;
    return static_cast<i32>(std::upper_bound(p, p + list->count, to) - p);
}

}  // namespace

const PositionList* wordidx_positions(const WordIndex* index, i32 stream, i32 word) {
    const WordStream* cell = stream_cell(index, stream);
    if (!cell || word < WORD_ID_FIRST || word > WORD_ID_LAST) return nullptr;
    const PositionList* list = cell->positions->word[word];
    return list && list->count > 0 ? list : nullptr;
}

i32 wordidx_find_next(const WordIndex* index, i32 stream, i32 word, i32 from) {
    const PositionList* list = wordidx_positions(index, stream, word);
    if (!list) return -1;
    const i32 at = first_at_or_after(list, from);
    return at < list->count ? list->positions[at] : -1;
}

i32 wordidx_find_last(const WordIndex* index, i32 stream, i32 word, i32 limit) {
    const PositionList* list = wordidx_positions(index, stream, word);
    if (!list) return -1;
    const i32 after = first_after(list, limit);
    return after > 0 ? list->positions[after - 1] : -1;
}

i32 wordidx_count(const WordIndex* index, i32 stream, i32 word, i32 from, i32 to) {
    const PositionList* list = wordidx_positions(index, stream, word);
    if (!list) return 0;
    const i32 lo = first_at_or_after(list, from);
    if (to == 0) return list->count - lo;
    if (from > to) return 0;
    const i32 hi = first_after(list, to);
    return hi > lo ? hi - lo : 0;
}

i32 wordidx_count_bounded(const WordIndex* index, i32 stream, i32 word, i32 from, i32 to, i32 min,
                          i32 max) {
    const i32 n = wordidx_count(index, stream, word, from, to);
    return (min <= n && n <= max) ? n : 0;
}

bool wordidx_has_in_range(const WordIndex* index, i32 stream, i32 word, i32 from, i32 to) {
    const PositionList* list = wordidx_positions(index, stream, word);
    if (!list) return false;
    if (to == 0) to = list->positions[list->count - 1];
    if (from > to) return false;
    const i32 at = first_at_or_after(list, from);
    return at < list->count && list->positions[at] <= to;
}

i32 wordidx_total(const WordIndex* index, i32 stream) {
    const WordStream* cell = stream_cell(index, stream);
    return cell ? cell->total : 0;
}

i32 wordidx_distinct(const WordIndex* index, i32 stream) {
    const WordStream* cell = stream_cell(index, stream);
    return cell ? cell->distinct : 0;
}

// ---- In-order chains -------------------------------------------------------------------------------
//
// Every chain word is taken at its first position after the previous word's start. For a later
// start of the first word each chain position can only move forward, so each word keeps a cursor
// into its positions that never goes back, and a failed window skips every first-word start that
// is bound to fail the same way. The answers are those of rebuilding each chain from scratch with
// wordidx_find_next.

namespace {

constexpr i32 kMaxCursors = 64;

struct Cursor {
    const i32* positions;
    i32 count;
    i32 at;
};

// First position >= x from the cursor on (galloping), or -1; x never decreases between calls.
i32 cursor_seek(Cursor& c, i64 x) {
    if (c.at >= c.count) return -1;
    if (c.positions[c.at] >= x) return c.positions[c.at];
    i64 lo = c.at;  // positions[lo] < x
    i64 step = 1;
    i64 hi = lo + 1;
    while (hi < c.count && c.positions[hi] < x) {
        lo = hi;
        step <<= 1;
        hi = lo + step;
    }
    if (hi > c.count) hi = c.count;
    const i32* p = std::lower_bound(c.positions + lo + 1, c.positions + hi, x);
    c.at = static_cast<i32>(p - c.positions);
    return c.at < c.count ? *p : -1;
}

// The words of one chain search. Up to kMaxCursors words walk with cursors; a longer list (no rule
// writes one) searches each step afresh.
struct Chain {
    const WordIndex* index;
    i32 stream;
    const i32* words;
    i32 count;
    Cursor cursors[kMaxCursors];
    bool use_cursors;

    // False when a word never occurs: then no chain can be complete.
    bool prepare() {
        use_cursors = count <= kMaxCursors;
        for (i32 j = 0; j < count; ++j) {
            const PositionList* list = wordidx_positions(index, stream, words[j]);
            if (!list) return false;
            if (use_cursors) cursors[j] = {list->positions, list->count, 0};
        }
        return true;
    }

    i32 seek(i32 j, i64 x) {
        if (use_cursors) return cursor_seek(cursors[j], x);
        if (x > 0x7FFFFFFF) return -1;
        return wordidx_find_next(index, stream, words[j], static_cast<i32>(x));
    }
};

enum class Window { EachFromFirst, WholeChain };

// The first chain from start that passes the window test; returns the last word's start, or -1.
i32 chain_search(const WordIndex* index, i32 stream, i64 window, i32 start, const i32* words,
                 i32 count, Window rule) {
    if (count <= 0) return -1;
    Chain chain{index, stream, words, count, {}, false};
    if (!chain.prepare()) return -1;
    i32 first = chain.seek(0, start);
    while (first != -1) {
        i64 skip_to = static_cast<i64>(first) + 1;
        i32 previous = first;
        bool fits = true;
        for (i32 j = 1; j < count; ++j) {
            const i32 p = chain.seek(j, static_cast<i64>(previous) + 1);
            if (p == -1) return -1;
            if (rule == Window::EachFromFirst && p - first > window) {
                // Any first start below p - window fails at this word or before.
                skip_to = std::max(skip_to, static_cast<i64>(p) - window);
                fits = false;
                break;
            }
            previous = p;
        }
        if (fits && rule == Window::WholeChain && static_cast<i64>(previous) + 1 - first > window) {
            skip_to = std::max(skip_to, static_cast<i64>(previous) + 1 - window);
            fits = false;
        }
        if (fits) return previous;
        first = chain.seek(0, skip_to);
    }
    return -1;
}

}  // namespace

i32 wordidx_sequence_list(const WordIndex* index, i32 stream, i32 window, i32 start,
                          const i32* words, i32 count) {
    if (window < 0 || start < 0 || !words) return -1;
    i32 n = 0;
    while (n < count && words[n] != -1) ++n;
    return chain_search(index, stream, window, start, words, n, Window::EachFromFirst);
}

i32 wordidx_sequence_counted(const WordIndex* index, i32 stream, i32 window, i32 start,
                             const i32* words, i32 count) {
    if (count <= 0 || !words) return -1;
    return chain_search(index, stream, window, start, words, count, Window::EachFromFirst);
}

i32 wordidx_find_sequence_array(const WordIndex* index, i32 stream, i32 window, i32 start,
                                i32 max_n, const i32* words) {
    if (window < 0 || start < 0 || !words) return -1;
    if (words[0] < WORD_ID_FIRST || words[0] > WORD_ID_LAST) return -1;
    i32 n = 1;
    while (n <= max_n && words[n] != -1) ++n;
    if (n > max_n) return -1;  // no end mark within the array
    return chain_search(index, stream, window, start, words, n, Window::EachFromFirst);
}

bool wordidx_in_order_list(const WordIndex* index, i32 stream, const i32* words, i32 count) {
    if (count <= 0 || !words) return false;
    Chain chain{index, stream, words, count, {}, false};
    if (!chain.prepare()) return false;
    i32 previous = chain.seek(0, 0);
    for (i32 j = 1; j < count && previous != -1; ++j) {
        previous = chain.seek(j, static_cast<i64>(previous) + 1);
    }
    return previous != -1;
}

bool wordidx_in_order_within_list(const WordIndex* index, i32 stream, i32 window, i32 start,
                                  const i32* words, i32 count) {
    if (count <= 0 || window <= 0 || start < 0 || !words) return false;
    return chain_search(index, stream, window, start, words, count, Window::WholeChain) != -1;
}

// ---- Boundary tests --------------------------------------------------------------------------------

namespace {

i32 word_length(const WordIndex* index, i32 word) {
    const WordMatcher* m = index->matcher;
    if (m && m->words && m->words[word]) return static_cast<i32>(m->words[word]->length);
    return dict1_word_length(word);
}

bool letter_at(const u8* t, i32 at) { return char_is(t[at], CHAR_LETTER); }

// Number of the word's positions in the text that pass the tests, from index `at` on; with
// `first_only` the first such position is returned instead (or -1).
i32 walk_delimited(const PositionList* list, i32 at, const ByteSpan* text, i32 length, u32 flags,
                   bool first_only) {
    const i32 n = static_cast<i32>(text->length);
    const u8* t = text->data;
    i32 accepted = 0;
    for (; at < list->count; ++at) {
        const i32 p = list->positions[at];
        if (p >= n) break;  // past the end of the text: none further
        if ((flags & WORDIDX_NO_LETTER_BEFORE) && p > 0 && letter_at(t, p - 1)) continue;
        if ((flags & WORDIDX_NO_LETTER_AFTER) && p + length < n && letter_at(t, p + length)) {
            continue;
        }
        if (first_only) return p;
        ++accepted;
    }
    return first_only ? -1 : accepted;
}

bool usable_text(const ByteSpan* text) {
    return text && text->data && static_cast<i32>(text->length) > 0;
}

}  // namespace

i32 wordidx_find_delimited(const WordIndex* index, i32 stream, i32 word, i32 from,
                           const ByteSpan* text, u32 flags) {
    if (!text || !text->data) return -1;
    const PositionList* list = wordidx_positions(index, stream, word);
    if (!list) return -1;
    const i32 length = word_length(index, word);
    if (length <= 0) return -1;
    if (from >= static_cast<i32>(text->length)) return -1;
    return walk_delimited(list, first_at_or_after(list, from), text, length, flags, true);
}

i32 wordidx_count_whole_words(const WordIndex* index, i32 stream, const ByteSpan* text,
                              const i32* words, u32 word_count) {
    if (!usable_text(text) || !words || word_count == 0) return 0;
    if (!stream_cell(index, stream)) return 0;
    i32 total = 0;
    for (u32 k = 0; k < word_count; ++k) {
        const PositionList* list = wordidx_positions(index, stream, words[k]);
        if (!list) continue;
        const i32 length = word_length(index, words[k]);
        total += walk_delimited(list, 0, text, length,
                                WORDIDX_NO_LETTER_BEFORE | WORDIDX_NO_LETTER_AFTER, false);
    }
    return total;
}

i32 wordidx_count_pair_843_70(const WordIndex* index, i32 stream, const ByteSpan* text) {
    if (!usable_text(text)) return 0;
    i32 total = 0;
    for (const i32 word : {843, 70}) {
        const PositionList* list = wordidx_positions(index, stream, word);
        if (!list || word_length(index, word) <= 0) continue;
        total += walk_delimited(list, 0, text, 0, WORDIDX_NO_LETTER_BEFORE, false);
    }
    return total;
}

i32 wordidx_count_whole_pair_1561_298(const WordIndex* index, i32 stream, const ByteSpan* text) {
    static const i32 kWords[2] = {1561, 298};
    return wordidx_count_whole_words(index, stream, text, kWords, 2);
}
