// Script-block predicates: does one script record of the scan's HtmlDocument (not merely the
// joined working text) hold a set of dictionary-1 words?
#pragma once

#include <type_traits>

#include "module/scan_state.h"

// One block's text: its length lies in min..max (signed, both included) and it holds every word
// of the list (the list ends early at a -1 entry). Unordered: each word anywhere in the block.
// Ordered: each word at or after the previous word's match start (a word listed twice in a row
// matches the same occurrence). An empty list, or a first word that is never found, never holds.
bool rules_block_text_has_words(const WordMatcher* matcher, const ByteSpan* text, i32 min, i32 max,
                                const i32* words, i32 count, bool in_order);

// Some script block of the scan's document passes rules_block_text_has_words. The blocks are
// walked from the first record; the document's script cursor is left where the walk ended.
bool rules_scriptblock_has_word_list(ScanState* state, i32 min, i32 max, const i32* words,
                                     i32 count, bool in_order);

// rules_scriptblock_has_words(state, min, max, w1, w2, ..., -1)
template <typename... Words>
    requires(std::is_integral_v<Words> && ...)
bool rules_scriptblock_has_words(ScanState* state, i32 min, i32 max, Words... words) {
    const i32 list[] = {static_cast<i32>(words)..., -1};
    return rules_scriptblock_has_word_list(state, min, max, list,
                                           static_cast<i32>(sizeof...(Words)), false);
}

// rules_scriptblock_has_words_in_order(state, min, max, w1, w2, ..., -1)
template <typename... Words>
    requires(std::is_integral_v<Words> && ...)
bool rules_scriptblock_has_words_in_order(ScanState* state, i32 min, i32 max, Words... words) {
    const i32 list[] = {static_cast<i32>(words)..., -1};
    return rules_scriptblock_has_word_list(state, min, max, list,
                                           static_cast<i32>(sizeof...(Words)), true);
}
