// The terms the parsed-script rules are written in: the source of the parser, the model queries
// under short names, the matched node M and word searches over spans kept inside the source.
#pragma once

#include "js/js_parser.h"
#include "js/script_model_queries.h"
#include "text/word_matcher.h"

struct JsRuleTerms {
    JsParser* parser;
    JsScriptModel* model;
    i32 L;    // source length
    u8* src;  // source bytes, as the walk left them

    JsRuleTerms(JsParser* p, JsScriptModel* m)
        : parser(p), model(m), L(p ? static_cast<i32>(p->length) : 0), src(p ? p->source : nullptr) {}
    bool usable() const { return parser && model && src; }

    i32 jfind(i32 w, i32 from, i32 to) const { return js_find_word(model, w, from, to); }
    bool jhas(i32 w, i32 from, i32 to) const { return js_has_word(model, w, from, to); }
    i32 jcount(i32 w, i32 from, i32 to) const { return js_count_word(model, w, from, to); }
    template <typename... W>
    i32 jseq(i32 window, i32 start, W... words) const {
        return js_find_word_sequence(model, window, start, words...);
    }
    template <typename... I>
    i32 jpat(i32 window, i32 start, i32 budget, u8 mode, u32 kind, I... items) const {
        return js_find_pattern(model, window, start, budget, mode, kind, items...);
    }
    template <typename... K>
    i32 jnear(i32 from, i32 window, K... kinds) const {
        return js_find_kinds_near(model, from, window, kinds...);
    }
    i32 jlen(u32 kind, i32 from, i32 min, i32 max) const {
        return js_find_kind_by_length(model, kind, from, min, max);
    }
    JsTextPayload* jtext(i32 from, i32 min, i32 max) const {
        return js_find_text_by_length(model, from, min, max);
    }
    i32 jkinds(u32 kind) const { return js_count_kind(model, kind); }
    i32 jkinds(u32 kind, i32 from, i32 to) const {
        return js_count_kind_in_range(model, kind, from, to);
    }
    JsNodeListCell* jfirst(i32 from, i32 to, u32 kind) const {
        return js_first_kind_in_range(model, from, to, kind);
    }
    JsNode* M() const { return js_model_matched_node(model); }
    // The matched node when it is a literal.
    JsNode* literal() const {
        JsNode* m = M();
        return m && m->kind == JS_LITERAL ? m : nullptr;
    }
    static JsTextPayload* text(const JsNode* n) { return js_node_text(n); }
    static i32 start(const JsNode* n) { return n->start; }
    static i32 end(const JsNode* n) { return n->end; }
    static i32 length(const JsNode* n) { return n->end - n->start; }

    // The source bytes [from, from + n), clipped to the source.
    ByteSpan span(i32 from, i32 n) const {
        if (!src || from < 0 || from >= L || n <= 0) return ByteSpan{nullptr, 0};
        const i32 room = L - from;
        return ByteSpan{src + from, static_cast<u32>(n < room ? n : room)};
    }
    // matcher_seek_word over the span, the span moving to the word found.
    bool seek(i32 w, ByteSpan* s) const {
        if (!s->data || s->length == 0) return false;
        return matcher_seek_word(js_model_matcher(model), s, s, w);
    }
    bool seek(i32 w, ByteSpan s) const { return seek(w, &s); }
    // The offset of word w in the span, or -1.
    i32 find_offset(i32 w, ByteSpan s) const {
        if (!s.data || s.length == 0) return -1;
        const u8* at = matcher_find_word(js_model_matcher(model), &s, w);
        return at ? static_cast<i32>(at - src) : -1;
    }
    bool contains(ByteSpan s, const char* literal, i32 n) const {
        return s.data && s.length &&
               text_find_bytes(s.data, static_cast<i32>(s.length), literal, n, parser->services);
    }
};

// x in [a, b]: one unsigned subtraction.
inline bool js_in(i32 x, i32 a, i32 b) {
    return static_cast<u32>(x) - static_cast<u32>(a) <= static_cast<u32>(b) - static_cast<u32>(a);
}

constexpr u8 kStrict = JS_MATCH_STRICT;
constexpr u8 kLoose = JS_MATCH_LOOSE;
