// Small helpers shared by the expression and statement grammars.
#pragma once

#include "js/js_grammar.h"
#include "text/name_set.h"

namespace jsg {

// The allocating helpers note a failure in the parser, so that no grammar path that goes on
// without the allocation can make a missing part look like a parse.
inline JsNode* new_node(JsParser* p) {
    JsNode* n = js_node_new(p->node_pool, p->services);
    if (!n) p->out_of_memory = 1;
    return n;
}
inline JsNodeList* new_list(JsParser* p) {
    JsNodeList* l = js_list_new(p->node_pool, p->services);
    if (!l) p->out_of_memory = 1;
    return l;
}
inline Status append(JsParser* p, JsNodeList* list, JsNode* node) {
    Status s = js_list_insert(list, node, p->node_pool, p->services);
    if (js_status_is_memory(s)) p->out_of_memory = 1;
    return s;
}

inline i32 pos(const JsParser* p) { return static_cast<i32>(p->position); }

// The range from start to the current position.
inline void range_to_now(JsParser* p, JsNode* node, i32 start) {
    js_node_set_range(node, start, pos(p));
}

inline bool ahead_punct(const JsParser* p, const char* text, u32 length) {
    return js_match_punctuator(&p->lookahead, text, length);
}
inline bool ahead_keyword(const JsParser* p, const char* text, u32 length) {
    return js_match_keyword(&p->lookahead, text, length);
}
inline bool ahead_type(const JsParser* p, i32 type) { return p->lookahead.type == type; }
inline bool before_end(const JsParser* p) { return p->position < p->length; }

inline bool usable(const JsParser* p, const void* out) { return js_parser_is_usable(p) && out; }

// Moves a parsed node's content into a new node, so the output node can take the node built
// over it. Null when no node can be had.
inline JsNode* take_node(JsParser* p, JsNode* from) {
    JsNode* n = new_node(p);
    if (n) *n = *from;
    return n;
}

// An expression statement whose expression is not a literal ends a directive prologue.
inline bool ends_prologue(const JsNode* element) {
    if (element->kind != JS_EXPRESSION_STATEMENT || !element->payload) return false;
    const JsNode* e = static_cast<const JsExpressionPayload*>(element->payload)->expression;
    return !e || e->kind != JS_LITERAL;
}

// The directive prologue of a program or a function body: source elements while the lookahead
// is a string, up to and with the first that ends the prologue. A failure returns at once.
inline Status parse_prologue(JsParser* p, JsNodeList* list) {
    while (before_end(p) && ahead_type(p, JS_TOKEN_STRING)) {
        JsNode* element = new_node(p);
        if (!element) return JS_STATUS_NO_NODE;
        Status s = js_parse_source_element(p, element);
        if (s) return s;
        s = append(p, list, element);
        if (s) return s;
        if (ends_prologue(element)) break;
    }
    return 0;
}

// Skips blank space and expects the "{" of a block or function body: its offset and a new list
// for the statements.
inline Status open_braces(JsParser* p, i32* start, JsNodeList** statements) {
    Status s = js_skip_space(p);
    if (s) return s;
    *start = pos(p);
    s = js_expect_punctuator(p, JS_TEXT("{"));
    if (s) return s;
    *statements = new_list(p);
    if (!*statements) return JS_STATUS_NO_LIST;
    return 0;
}

// Source elements up to a "}" (left as the lookahead) or the end of the source; an element
// that built nothing (the end of input) ends them. A failure returns at once.
inline Status parse_elements_to_brace(JsParser* p, JsNodeList* list) {
    while (before_end(p) && !ahead_punct(p, JS_TEXT("}"))) {
        JsNode* element = new_node(p);
        if (!element) return JS_STATUS_NO_NODE;
        Status s = js_parse_source_element(p, element);
        if (s) return s;
        if (element->kind == JS_EMPTY) break;
        s = append(p, list, element);
        if (s) return s;
    }
    return 0;
}

// The block node over the statements, from its "{" to the position.
inline Status close_block(JsParser* p, JsNodeList* statements, i32 start, JsNode* out) {
    Status s = js_make_block(p->node_pool, statements, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

// A function body's label set is made when its first label is met (most bodies have none): until
// then the parser holds no set, which answers every lookup "absent" as an empty set would.
inline Status make_body_labels(JsParser* p) {
    HostPool pool = nameset_create_pool(JS_NAME_SET_BUCKETS, p->services);
    if (!pool) return JS_STATUS_NO_MEMORY;
    NameSet* set = nameset_create(JS_NAME_SET_BUCKETS, NAMESET_MODE_NAMES, pool, p->services);
    if (!set) {
        host_pool_destroy(pool, p->services);
        return JS_STATUS_NO_MEMORY;
    }
    p->labels = set;
    p->label_pool = pool;
    return 0;
}

// Destroys the label set a function body made, if it made one.
inline void drop_body_labels(JsParser* p) {
    if (!p->labels) return;
    nameset_destroy(p->labels, p->services);
    host_pool_destroy(p->label_pool, p->services);
    p->labels = nullptr;
    p->label_pool = nullptr;
}

// Bounds the grammar's recursions that the nesting counter does not see. Beyond JS_MAX_DEPTH
// the parse stops like at the repetition guard (nesting counter at its limit, no error record).
struct DepthGuard {
    JsParser* parser;
    bool ok;
    explicit DepthGuard(JsParser* p) : parser(p), ok(++p->depth <= JS_MAX_DEPTH) {
        if (!ok && p->nesting < JS_MAX_NESTING) p->nesting = JS_MAX_NESTING;
    }
    ~DepthGuard() { parser->depth--; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// The repetition guard: the 60 bytes from `at` equal the 60 bytes after them, and the
// lookahead's first byte is found again at the given offsets.
inline bool repeats_at(const JsParser* p, u32 at, u32 probe_a, u32 probe_b) {
    if (static_cast<u64>(at) + 128 >= p->length) return false;
    const JsToken& t = p->lookahead;
    if (!t.text || t.length == 0) return false;
    u8 first = t.text[0];
    if (p->source[probe_a] != first || p->source[probe_b] != first) return false;
    for (u32 i = 0; i < 60; ++i) {
        if (p->source[at + i] != p->source[at + 60 + i]) return false;
    }
    return true;
}

}  // namespace jsg
