// Queries over a filled script model: word offsets and sequences, nodes of a kind in a range or of
// a length, the tree-pattern match, and the node the last successful query found.
//
// Offsets are source offsets; an upper bound of 0 stands for 0x500000. Word lists end with 1725
// (JS_WORD_LIST_END), kind lists with JS_KIND_LIST_END; the variadic forms add the end themselves.
#pragma once

#include "js/script_model.h"

// ---- Words ---------------------------------------------------------------------------------------

// First offset of the word in recording order within [from, to], or -1.
i32 js_find_word(const JsScriptModel* model, i32 word, i32 from, i32 to);
bool js_has_word(const JsScriptModel* model, i32 word, i32 from, i32 to);
// Offsets within [from, to]; the scan stops at the first offset above `to`.
i32 js_count_word(const JsScriptModel* model, i32 word, i32 from, i32 to);
// Offset of the last word of the first chain whose words each follow the one before and lie at
// most `window` bytes after the first word's offset, or -1. The list ends with 1725.
i32 js_find_word_sequence_list(const JsScriptModel* model, i32 window, i32 from, const i32* words);

template <typename... Words>
i32 js_find_word_sequence(const JsScriptModel* model, i32 window, i32 from, Words... words) {
    const i32 list[] = {static_cast<i32>(words)..., static_cast<i32>(JS_WORD_LIST_END)};
    return js_find_word_sequence_list(model, window, from, list);
}

// ---- Nodes ---------------------------------------------------------------------------------------

// The text payload of an identifier or literal, else null.
JsTextPayload* js_node_text(const JsNode* node);
i32 js_count_kind(const JsScriptModel* model, u32 kind);
i32 js_count_kind_in_range(const JsScriptModel* model, u32 kind, i32 from, i32 to);
JsNodeListCell* js_first_kind_in_range(const JsScriptModel* model, i32 from, i32 to, u32 kind);
JsNodeListCell* js_list_find_in_range(JsNodeListCell* cell, i32 from, i32 to);

// Start of the node found for the last kind, each further kind's node starting within `window`
// bytes of a node of the first kind, or -1. The kind list ends with JS_KIND_LIST_END.
i32 js_find_kinds_near_list(JsScriptModel* model, i32 from, i32 window, const u32* kinds);

template <typename... Kinds>
i32 js_find_kinds_near(JsScriptModel* model, i32 from, i32 window, Kinds... kinds) {
    const u32 list[] = {static_cast<u32>(kinds)..., static_cast<u32>(JS_KIND_LIST_END)};
    return js_find_kinds_near_list(model, from, window, list);
}

// First identifier or literal node of [min, max] source bytes (max 0: no upper bound) starting at
// or after `from`, recorded as matched node; null when none.
JsTextPayload* js_find_text_by_length(JsScriptModel* model, i32 from, i32 min, i32 max);
// Length of the first node of the kind, starting at or after `from`, of [min, max] source bytes
// (recorded as matched node), or -1.
i32 js_find_kind_by_length(JsScriptModel* model, u32 kind, i32 from, i32 min, i32 max);

// ---- Tree patterns -------------------------------------------------------------------------------

enum : u8 { JS_MATCH_LOOSE = 0, JS_MATCH_STRICT = 1 };
enum : u32 { JS_MATCH_NONE = 0, JS_MATCH_FOUND = 2, JS_MATCH_FAILED = 0x80000000u };

// Start of the node where the pattern completed within `window` bytes of a candidate of kind
// `kind`, or -1. Items are node kinds and word ids; the list ends with 1725.
i32 js_find_pattern_list(JsScriptModel* model, i32 window, i32 from, i32 budget, u8 mode,
                         u32 kind, const u32* items);

template <typename... Items>
i32 js_find_pattern(JsScriptModel* model, i32 window, i32 from, i32 budget, u8 mode, u32 kind,
                    Items... items) {
    const u32 list[] = {static_cast<u32>(items)..., static_cast<u32>(JS_WORD_LIST_END)};
    return js_find_pattern_list(model, window, from, budget, mode, kind, list);
}

// JS_MATCH_NONE, JS_MATCH_FOUND or JS_MATCH_FAILED.
u32 js_match_subtree(JsNode* node, JsScriptModel* model);
bool js_model_query_begin(JsScriptModel* model, const u32* pattern, u8 mode, i32 budget,
                          u32 first_kind);
bool js_model_set_query_mode(JsScriptModel* model, u8 mode);
bool js_model_set_query_budget(JsScriptModel* model, i32 budget);

JsNode* js_model_matched_node(const JsScriptModel* model);
bool js_model_set_matched_node(JsScriptModel* model, JsNode* node);
