// JavaScript lexer: turns the bytes of one script into tokens, one at a time, for the parser.
// Works on bytes; every token is a slice of the source and no value is computed. The scanning
// state (source, length, position, line, line start, escaped-quote flag) lives in JsParser.
#pragma once

#include "module/types.h"

struct JsParser;

// Token types.
enum : i32 {
    JS_TOKEN_NONE = 0,  // no token yet, or a regular-expression token
    JS_TOKEN_BOOLEAN = 1,
    JS_TOKEN_EOF = 2,
    JS_TOKEN_IDENTIFIER = 3,
    JS_TOKEN_KEYWORD = 4,
    JS_TOKEN_NULL = 5,
    JS_TOKEN_NUMBER = 6,
    JS_TOKEN_PUNCTUATOR = 7,
    JS_TOKEN_STRING = 8,
};

struct JsToken {
    i32 type;
    u8* text;        // first byte of the token in the source; null for end of input
    u32 length;      // bytes of token text
    i32 escape;      // 1: identifier with backslash-u escapes, string with a real escape
    i32 line;        // line number when the token's scan ended (first line 1)
    u32 line_start;  // offset of the first byte of that line
    u32 start;       // offset of the token's first byte
    u32 end;         // offset one past its last byte
};

// Scanners: each checks the parser is usable and the token exists (else JS_STATUS_BAD_STATE),
// leaves the position one past what it consumed, and leaves the token unchanged on an error.
Status js_scan_token(JsParser* parser, JsToken* out);
Status js_skip_space(JsParser* parser);
Status js_skip_line(JsParser* parser);
Status js_scan_identifier(JsParser* parser, JsToken* out);
Status js_scan_escaped_identifier(JsParser* parser, JsToken* out);
Status js_scan_number(JsParser* parser, JsToken* out);
Status js_scan_punctuator(JsParser* parser, JsToken* out);
Status js_scan_string(JsParser* parser, JsToken* out);
// A regular-expression literal at the position; rescans the parser's lookahead after it.
Status js_scan_regexp(JsParser* parser, JsToken* out);
// 4 hex digits after "u", else 2, from the position: the count when all were there (and the
// position moved over them), else 0 (position unchanged).
i32 js_scan_hex_digits(JsParser* parser, u8 escape_letter);

void js_token_set(JsToken* token, i32 type, u8* text, u32 length, i32 escape, i32 line,
                  u32 line_start, u32 start, u32 end);

// Word tables; false for a null span or text.
bool js_is_keyword(const ByteSpan* word);
bool js_is_future_reserved(const ByteSpan* word);
bool js_is_strict_reserved(const ByteSpan* word);

// Byte classes of the lexer.
bool js_is_identifier_start(u8 c);
bool js_is_identifier_part(u8 c);
bool js_is_decimal_digit(u8 c);
bool js_is_octal_digit(u8 c);
bool js_is_hex_digit(u8 c);
bool js_is_blank(u8 c);
bool js_is_line_break(u8 c);

// Boolean, identifier, keyword and null tokens: the names allowed after "." in a member access.
bool js_is_identifier_name_token(const JsToken* token);
