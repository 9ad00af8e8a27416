// The script model: the index of one parsed script that the parsed-script rules query. It holds the
// source offsets of every dictionary-1 word met as an identifier or string text, the tree's nodes
// by kind in start order, the identifier and literal nodes of three or more source bytes, and the
// state of the tree-pattern match. One walk over the syntax tree fills it.
#pragma once

#include "js/js_node.h"
#include "js/js_status.h"
#include "module/host_services.h"
#include "module/types.h"

struct WordTable;
struct WordMatcher;

enum : u32 {
    JS_MODEL_POOL_FIRST_BLOCK = 62100,  // the occurrence array of 1725 head records
    JS_MODEL_POOL_NEXT_BLOCK = 0x10000,
    JS_MODEL_WORD_SLOTS = 1725,  // by dictionary-1 id; slot 0 unused; 1725 ends word lists
    JS_MODEL_KIND_LISTS = 43,    // by the low byte of the kind
    JS_OCCURRENCE_SLOTS = 5,
    JS_LOWERCASE_PREFIX = 32,
    JS_MODEL_MAX_OFFSET = 0x500000,  // an upper bound of 0 stands for it
    JS_WORD_LIST_END = 1725,
};

// One chunk of a word's offsets. The head chunk of each word lives in the model's array and also
// holds the count and the first and last offsets recorded; further chunks come from the pool.
struct JsWordOccurrences {
    i32 offsets[JS_OCCURRENCE_SLOTS];  // in recording order; -1 marks a free slot
    i16 count;                         // head only; 0 = the word does not occur
    u32 first;                         // head only
    u32 last;                          // head only
    JsWordOccurrences* next;
};
LAYOUT_ASSERT(sizeof(JsWordOccurrences) * 1725 == 62100);

struct JsScriptModel {
    const WordTable* word_table;  // borrowed from the instance
    HostServices* services;
    WordMatcher* matcher;  // borrowed; only kept for the rules
    HostPool pool;
    JsWordOccurrences* words;  // 1725 head records
    JsNodeList* kind_lists;    // 43 lists; list k holds kind 0x10000000 + k
    JsNodeList* text_nodes;    // identifiers and literals of at least 3 source bytes
    const u32* pattern;        // next item of the pattern being matched
    u8 match_mode;             // 1 strict, other values loose
    i16 step_budget;
    i16 step_count;
    u32 expected_kind;  // JS_EMPTY while a word is expected; 0 after a match
    u32 expected_word;
    JsNode* matched_node;
    // Last chunk of each word's chain (null until the word is recorded), so that recording an
    // occurrence does not walk the chain.
    JsWordOccurrences** tails;
    // Whether each kind list is in strict start order (0 not known yet, 1 yes, 2 no), found on
    // first use by the queries that can then stop at the end of their range.
    u8 kind_order[JS_MODEL_KIND_LISTS];
};

// 0; STATUS_BAD_ARGUMENT without word table, matcher or services (or out); STATUS_NO_MEMORY after
// freeing what was made.
Status js_model_create(JsScriptModel** out, const WordTable* word_table, WordMatcher* matcher,
                       HostServices* services);
Status js_model_destroy(JsScriptModel* model, HostServices* services);

// The tree walk: children before the node itself (a while statement's body before its test).
// Lower-cases the first 32 bytes of every identifier and string text of three or more bytes in
// place and strips the quotes of string literals from their payloads.
Status js_model_walk(JsNode* node, JsScriptModel* model);
Status js_model_walk_list(JsNodeList* list, JsScriptModel* model);
Status js_model_record_word(u32 word_id, JsScriptModel* model, i32 offset);
Status js_model_add_kind_node(JsScriptModel* model, JsNode* node);
Status js_model_add_text_node(JsScriptModel* model, JsNode* node);

// Iteration over a node's children in walk order, shared by the walk and the tree-pattern match.
struct JsChildCursor {
    JsNode* node;
    u32 slot;              // next child slot
    JsNodeListCell* cell;  // next cell of the list slot under way
    JsChainItem* item;     // next chain item
    JsStringRun* run;      // current folded run of the chain
    u8 in_slot;            // a list or chain slot is under way
};
// The next child: false when the children are done. With match_children every single child is
// skipped when absent or JS_EMPTY; otherwise the walk's rules hold and the child may be null (it
// then fails the walk), and `ignore` tells that its result is not used (a catch parameter).
// The node must have passed the walk's kind and payload checks.
bool js_child_next(JsChildCursor* cursor, bool match_children, JsNode** out, bool* ignore);

// "A".."Z" to "a".."z" in the first min(length, 32) bytes; false for no text or length 0.
bool js_lowercase_prefix(u8* text, u32 length);

// Getters; a missing model gives null.
JsNodeList* js_model_kind_list(const JsScriptModel* model, u32 kind);
JsWordOccurrences* js_model_word_occurrences(const JsScriptModel* model, u32 word_id);
JsNodeListCell* js_model_text_nodes(const JsScriptModel* model);
WordMatcher* js_model_matcher(const JsScriptModel* model);
