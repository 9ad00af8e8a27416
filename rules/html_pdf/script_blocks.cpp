// Script-block predicates over the script records of the scan's document.
#include "rules/html_pdf/script_blocks.h"

#include "rules/toolkit/rule_document.h"
#include "text/word_index.h"
#include "text/word_matcher.h"

bool rules_block_text_has_words(const WordMatcher* matcher, const ByteSpan* text, i32 min, i32 max,
                                const i32* words, i32 count, bool in_order) {
    if (!matcher || !text || !text->data || !words) return false;
    // The cast gives a signed length to set against the signed bounds. With min 10 and max 20,
    // blocks of 10 and of 20 bytes both pass.
    const i32 length = static_cast<i32>(text->length);
    if (length < min || length > max) return false;
    ByteSpan rest = *text;
    i32 matched = 0;
    for (i32 k = 0; k < count && words[k] != -1; ++k) {
        // In order, rest is both input and output, so a hit narrows the text left for the next
        // word. Unordered, the full text is searched again for each word.
        const bool hit = in_order ? matcher_seek_word(matcher, &rest, &rest, words[k])
                                  : matcher_find_word(matcher, text, words[k]) != nullptr;
        if (!hit) return false;
        ++matched;
    }
    // A count of 0 or a leading -1 skips the loop, so an empty list fails here.
    return matched > 0;
}

bool rules_scriptblock_has_word_list(ScanState* state, i32 min, i32 max, const i32* words,
                                     i32 count, bool in_order) {
    if (!state || !state->document || !state->word_index) return false;
    const WordMatcher* matcher = wordidx_matcher(state->word_index);
    HtmlDocument* doc = state->document;
    for (HtmlScript* s = doc_script_first(doc); s; s = doc_script_next(doc)) {
        ByteSpan text{nullptr, 0};
        // A record that yields no text is skipped and the walk goes on.
        if (!doc_script_text(doc, s, &text)) continue;
        if (rules_block_text_has_words(matcher, &text, min, max, words, count, in_order)) return true;
    }
    return false;
}
