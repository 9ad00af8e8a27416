// The parser record, its lifecycle, the token operations of the grammar and syntax errors.
#include "js/js_parser.h"

#include <cstring>

#include "js/js_grammar.h"
#include "text/name_set.h"

namespace {

// Type and bytes must both agree, so a string token with the text ";" does not pass for the
// punctuator, and ">" does not match ">=" because the lengths differ. A null token or text gives
// false.
bool token_text_is(const JsToken* t, i32 type, const char* text, u32 length) {
    return t && text && length && t->type == type && t->text && t->length == length &&
           std::memcmp(t->text, text, length) == 0;
}

}  // namespace

// A position equal to the length is the normal end of input and still usable. Until
// js_parser_parse sets the source this is false, so the token operations return
// JS_STATUS_BAD_STATE.
bool js_parser_is_usable(const JsParser* p) {
    return p && p->source && p->position <= p->length;
}

// ---- Lifecycle -------------------------------------------------------------------------------

Status js_parser_create(JsParser** out, HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    *out = nullptr;
    // The zeroed record matters: source, lookahead, root, nesting, depth and the error fields are
    // not set below and start from zero.
    auto* p = static_cast<JsParser*>(host_alloc_zeroed(1, sizeof(JsParser), services));
    if (!p) return STATUS_NO_MEMORY;
    p->services = services;
    p->node_pool =
        host_pool_create(JS_NODE_POOL_FIRST_BLOCK, JS_NODE_POOL_NEXT_BLOCK, 1, services);
    if (!p->node_pool) {
        host_free(p, services);
        return STATUS_NO_MEMORY;
    }
    // The set is created with the node pool, so the pool has to exist first. Each failure undoes
    // the earlier steps in reverse order.
    p->labels = nameset_create(JS_NAME_SET_BUCKETS, NAMESET_MODE_NAMES, p->node_pool, services);
    if (!p->labels) {
        host_pool_destroy(p->node_pool, services);
        host_free(p, services);
        return STATUS_NO_MEMORY;
    }
    // labels and label_pool belong together: js_parse_statement adds names to the set from this
    // pool, so code that swaps one has to swap the other.
    p->label_pool = p->node_pool;
    p->position = 0;
    p->line = 1;
    p->line_start = 0;
    p->allow_in = 1;
    p->in_function_body = 0;
    p->in_iteration = 0;
    p->in_switch = 0;
    p->parse_status = 0;
    *out = p;
    return 0;
}

// Expects a parser fresh from js_parser_create, as position, line and labels are not reset here.
// The source is not copied and node texts point into it, so it has to outlive the tree.
Status js_parser_parse(JsParser* parser, const ByteSpan* source) {
    if (!parser || !source || !source->data || source->length == 0) return STATUS_BAD_ARGUMENT;
    parser->source = source->data;
    parser->length = source->length;
    Status s = js_parse_program(parser, &parser->root);
    // Running out of memory is no verdict on the script: the tree is missing parts.
    if (parser->out_of_memory || js_status_is_memory(s) || js_status_is_memory(parser->parse_status))
        return STATUS_NO_MEMORY;
    // js_parse_program passes the parse status on only when no statement was kept. A script with
    // nothing but errors therefore fails here, while one with some good statements reaches the
    // next test and gives 0 after a syntax error.
    if (s) return JS_STATUS_PARSE_FAILED;
    if (parser->parse_status == 0 || parser->parse_status == JS_STATUS_SYNTAX_ERROR) return 0;
    return JS_STATUS_PARSE_FAILED;
}

Status js_parser_destroy(JsParser* parser, HostServices* services) {
    if (!parser || !services) return STATUS_BAD_ARGUMENT;
    // The program's label set; a function body's set is never left installed.
    nameset_destroy(parser->labels, services);
    // The pool goes after the label set that was created with it.
    host_pool_destroy(parser->node_pool, services);
    host_free(parser, services);
    return 0;
}

// ---- Errors ----------------------------------------------------------------------------------

Status js_raise_error(JsParser* p, const JsToken* token, i32 code) {
    if (!js_parser_is_usable(p)) return JS_STATUS_BAD_STATE;
    // Without a token the error sits at the position, normally the end of the last consumed token.
    // Columns count from 1: offset 12 on a line starting at 10 gives column 3.
    u32 offset = token ? token->start : p->position;
    p->error_code = code;
    p->error_offset = offset;
    p->error_column = static_cast<i32>(offset - p->line_start) + 1;
    return JS_STATUS_SYNTAX_ERROR;
}

Status js_throw_unexpected(JsParser* p, const JsToken* t) {
    if (!js_parser_is_usable(p) || !t) return JS_STATUS_BAD_STATE;
    i32 code = JS_ERR_UNEXPECTED_TOKEN;
    switch (t->type) {
        case JS_TOKEN_EOF: code = JS_ERR_UNEXPECTED_END; break;
        case JS_TOKEN_IDENTIFIER: code = JS_ERR_UNEXPECTED_IDENTIFIER; break;
        case JS_TOKEN_NUMBER: code = JS_ERR_UNEXPECTED_NUMBER; break;
        case JS_TOKEN_STRING: code = JS_ERR_UNEXPECTED_STRING; break;
        // The 0 for a reserved word passes straight through expect_token, so its callers cannot
        // take 0 as proof that the expected text was read.
        case JS_TOKEN_KEYWORD: {
            ByteSpan w{t->text, t->length};
            if (js_is_future_reserved(&w) || js_is_strict_reserved(&w)) return 0;
            break;
        }
        default: break;
    }
    return js_raise_error(p, t, code);
}

// ---- Tokens ----------------------------------------------------------------------------------

Status js_token_copy(JsToken* to, const JsToken* from) {
    if (!to || !from) return JS_STATUS_BAD_STATE;
    *to = *from;
    return 0;
}

// The parser is always one token ahead: after "a" of "a;" is consumed, the position is 1 while the
// lookahead already holds ";".
Status js_lex(JsParser* p, JsToken* out) {
    if (!js_parser_is_usable(p)) return JS_STATUS_BAD_STATE;
    JsToken consumed = p->lookahead;
    p->position = consumed.end;
    p->line = consumed.line;
    p->line_start = consumed.line_start;
    // The position now comes from the lookahead's end, so it is checked against the length again
    // before the scan reads from there.
    if (!js_parser_is_usable(p)) return JS_STATUS_BAD_STATE;
    Status s = js_scan_token(p, &p->lookahead);
    if (s) return s;
    // Scanning may move these on to the new lookahead; they are put back so that the position
    // stays at the end of the consumed token, where js_consume_semicolon and the line break checks
    // look.
    p->position = consumed.end;
    p->line = consumed.line;
    p->line_start = consumed.line_start;
    if (out) *out = consumed;
    return 0;
}

Status js_peek(JsParser* p) {
    if (!js_parser_is_usable(p)) return JS_STATUS_BAD_STATE;
    u32 position = p->position;
    i32 line = p->line;
    u32 line_start = p->line_start;
    // Unlike in js_lex, the three fields are put back even when the scan fails.
    Status s = js_scan_token(p, &p->lookahead);
    p->position = position;
    p->line = line;
    p->line_start = line_start;
    return s;
}

Status js_peek_line_break(JsParser* p, bool* crossed) {
    if (!js_parser_is_usable(p) || !crossed) return JS_STATUS_BAD_STATE;
    u32 position = p->position;
    i32 line = p->line;
    u32 line_start = p->line_start;
    Status s = js_skip_space(p);
    *crossed = p->line != line;
    p->position = position;
    p->line = line;
    p->line_start = line_start;
    return s;
}

bool js_match_punctuator(const JsToken* t, const char* text, u32 length) {
    return token_text_is(t, JS_TOKEN_PUNCTUATOR, text, length);
}

bool js_match_keyword(const JsToken* t, const char* text, u32 length) {
    return token_text_is(t, JS_TOKEN_KEYWORD, text, length);
}

bool js_match_assign_operator(const JsToken* t) {
    // "=", "*=", "/=", "%=", "+=", "-=", "&=", "^=", "|=", "<<=", ">>=", ">>>=".
    if (!t || t->type != JS_TOKEN_PUNCTUATOR || !t->text || t->length == 0) return false;
    const u8* x = t->text;
    if (x[t->length - 1] != '=') return false;
    switch (t->length) {
        case 1: return true;
        // "==", "<=", ">=" and "!=" also end in "=" but fail on their first character, as "==="
        // and "!==" fail the shift test below. The count of 8 keeps the closing NUL out of the
        // search.
        case 2: return std::memchr("*/%+-&^|", x[0], 8) != nullptr;
        case 3: return (x[0] == '<' && x[1] == '<') || (x[0] == '>' && x[1] == '>');
        case 4: return x[0] == '>' && x[1] == '>' && x[2] == '>';
        default: return false;
    }
}

// The token is consumed before it is compared, so after a mismatch the parser already stands
// behind it.
static Status expect_token(JsParser* p, i32 type, const char* text, u32 length) {
    if (!js_parser_is_usable(p) || !text || length == 0) return JS_STATUS_BAD_STATE;
    JsToken t;
    Status s = js_lex(p, &t);
    if (s) return s;
    if (!token_text_is(&t, type, text, length)) return js_throw_unexpected(p, &t);
    return 0;
}

Status js_expect_punctuator(JsParser* p, const char* text, u32 length) {
    return expect_token(p, JS_TOKEN_PUNCTUATOR, text, length);
}

Status js_expect_keyword(JsParser* p, const char* text, u32 length) {
    return expect_token(p, JS_TOKEN_KEYWORD, text, length);
}

// Implements automatic semicolon insertion: a statement may end with ";", at a line break, before
// "}" or at the end of input. Only a ";" is consumed; "}" stays in the lookahead for the enclosing
// block.
Status js_consume_semicolon(JsParser* p) {
    if (!js_parser_is_usable(p)) return JS_STATUS_BAD_STATE;
    if (p->position < p->length && p->source[p->position] == ';') return js_lex(p, nullptr);
    i32 line = p->line;
    Status s = js_skip_space(p);
    if (s) return s;
    if (p->line != line) return 0;
    if (js_match_punctuator(&p->lookahead, JS_TEXT(";"))) return js_lex(p, nullptr);
    if (p->lookahead.type == JS_TOKEN_EOF || js_match_punctuator(&p->lookahead, JS_TEXT("}"))) {
        return 0;
    }
    return js_throw_unexpected(p, &p->lookahead);
}

Status js_retype_function_after_new(JsParser* p) {
    if (!js_parser_is_usable(p)) return JS_STATUS_BAD_STATE;
    // Only the type changes, the text stays "function". js_match_keyword compares the type first
    // and so no longer recognises the token.
    if (js_match_keyword(&p->lookahead, JS_TEXT("function"))) {
        p->lookahead.type = JS_TOKEN_IDENTIFIER;
    }
    return 0;
}
