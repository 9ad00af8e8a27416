// The JavaScript parser's frame: the parser record, its lifecycle, limits and pools, the token
// operations the grammar is written in, and the recording of syntax errors.
#pragma once

#include "js/js_lexer.h"
#include "js/js_node.h"
#include "js/js_status.h"
#include "module/host_services.h"
#include "module/types.h"

struct NameSet;
struct JsScriptModel;

enum : u32 {
    JS_MAX_NESTING = 48,        // assignment expressions and blocks
    JS_STATEMENT_RETRIES = 20,  // failed top-level statements tolerated
    // Frames of the grammar's other recursions (statements, prefix operators, "new") that may be
    // open at once; beyond it the parse stops as at the repetition guard.
    JS_MAX_DEPTH = 256,
    JS_NODE_POOL_FIRST_BLOCK = 0x20000,
    JS_NODE_POOL_NEXT_BLOCK = 0x10000,
    JS_NAME_SET_BUCKETS = 4096,
};

struct JsParser {
    u8* source;  // borrowed from the caller
    u32 length;
    u32 position;  // after a token is consumed, the end of that token
    JsToken lookahead;
    i32 line;
    u32 line_start;
    u8 allow_in;
    NameSet* labels;  // labels in force: the program's set or the current function body's
    u8 in_function_body;
    u8 in_iteration;
    u8 in_switch;
    i32 error_code;  // last syntax error raised (0 before any)
    u32 error_offset;
    i32 error_column;
    u8 escaped_quote;  // a string was opened by backslash and double quote
    HostPool node_pool;
    HostServices* services;
    JsNode root;  // all zero until a non-empty program is built
    Status parse_status;
    u32 nesting;
    // Pool of the label set in force (the node pool, or a function body's temporary pool).
    HostPool label_pool;
    // Open frames of the recursions JS_MAX_DEPTH bounds.
    u32 depth;
    // An allocation failed somewhere in the parse, also where the grammar went on without it.
    u8 out_of_memory;
};

// ---- Lifecycle (module statuses) ---------------------------------------------------------------

// 0, STATUS_BAD_ARGUMENT, or STATUS_NO_MEMORY (what was made is freed).
Status js_parser_create(JsParser** out, HostServices* services);
// 0 (also for a partial tree after syntax errors), STATUS_BAD_ARGUMENT, STATUS_PARSE_FAILED, or
// STATUS_NO_MEMORY when an allocation of the parse failed.
Status js_parser_parse(JsParser* parser, const ByteSpan* source);
// Walks the tree into the model (with the script model's walk): 0, STATUS_BAD_ARGUMENT,
// STATUS_PARSE_FAILED, or STATUS_NO_MEMORY when an allocation of the model failed.
Status js_parser_build_model(JsParser* parser, JsScriptModel* model);
Status js_parser_destroy(JsParser* parser, HostServices* services);

// The parser exists, has a source, and its position is not beyond the length.
bool js_parser_is_usable(const JsParser* parser);

// ---- Tokens ------------------------------------------------------------------------------------

// Consumes the lookahead (handed to `out` when given) and scans the next one.
Status js_lex(JsParser* parser, JsToken* out);
// Scans the lookahead again at the position; position, line and line start are kept.
Status js_peek(JsParser* parser);
// Whether blank space from the position crosses a line break; nothing moves.
Status js_peek_line_break(JsParser* parser, bool* crossed);
Status js_expect_punctuator(JsParser* parser, const char* text, u32 length);
Status js_expect_keyword(JsParser* parser, const char* text, u32 length);
bool js_match_punctuator(const JsToken* token, const char* text, u32 length);
bool js_match_keyword(const JsToken* token, const char* text, u32 length);
bool js_match_assign_operator(const JsToken* token);
Status js_consume_semicolon(JsParser* parser);
// Raises the error that fits the token; 0 for a reserved keyword (accepted silently).
Status js_throw_unexpected(JsParser* parser, const JsToken* token);
// After "new": a lookahead keyword "function" becomes an identifier token.
Status js_retype_function_after_new(JsParser* parser);
Status js_token_copy(JsToken* to, const JsToken* from);

// Records code, offset (the token's start, or the position) and column; JS_STATUS_SYNTAX_ERROR.
Status js_raise_error(JsParser* parser, const JsToken* token, i32 code);

// Literal forms for the match and expect operations.
#define JS_TEXT(s) s, static_cast<u32>(sizeof(s) - 1)
