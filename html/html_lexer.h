// HTML lexer: cuts the normalised HTML text into tokens, one per call. Every kept byte is appended
// to one growing buffer, and tokens, names and values are spans into it.
#pragma once

#include "module/host_services.h"

struct HtmlDocument;
struct HtmlNode;

// {offset, length} into the lexer buffer.
struct HtmlSpan {
    i32 offset;
    i32 length;
};

// Read position over the caller's text (not copied).
struct HtmlInputCursor {
    const ByteSpan* input;
    u64 position;
};

struct HtmlScriptMemo;

struct HtmlLexer {
    u8 white;         // the last byte kept in a text token was white space
    i32 token_start;  // buffer offsets of the token being built
    i32 token_end;
    i32 state;
    HtmlNode* last_token;
    u8* buffer;
    i32 capacity;
    i32 used;
    const HostServices* services;
    // Where script scans that ran to the end of the input have been (see script_memo.h).
    HtmlScriptMemo* script_memo;
    u32 script_serial;
    u8 script_memo_off;  // set by tests that compare with the plain scan
};

// Node types.
enum : i32 {
    HTML_NODE_COMMENT = 2,
    HTML_NODE_PROC_INSTR = 3,
    HTML_NODE_TEXT = 4,
    HTML_NODE_START_TAG = 5,
    HTML_NODE_END_TAG = 6,
    HTML_NODE_START_END_TAG = 7,
    HTML_NODE_CDATA = 8,
    HTML_NODE_SECTION = 9,
    HTML_NODE_ASP_BLOCK = 10,   // "<%" block
    HTML_NODE_HASH_BLOCK = 11,  // "<#" block
    HTML_NODE_PHP_BLOCK = 12,   // "<?php" block
    HTML_NODE_XML_DECL = 13,
};

// Lexer states; the state survives between calls.
enum : i32 {
    HTML_LEX_TEXT = 0,
    HTML_LEX_AFTER_LT,
    HTML_LEX_IN_END_TAG,
    HTML_LEX_IN_START_TAG,
    HTML_LEX_IN_COMMENT,
    HTML_LEX_IN_DOCTYPE,
    HTML_LEX_IN_PI,
    HTML_LEX_IN_CDATA,
    HTML_LEX_IN_SECTION,
    HTML_LEX_IN_ASP,
    HTML_LEX_IN_HASH,
    HTML_LEX_IN_PHP,
    HTML_LEX_IN_XML_DECL,
};

// Token modes, chosen by the caller per call.
enum : i32 {
    HTML_MODE_SKIP_WHITE = 0,  // leading white space of a text token is dropped
    HTML_MODE_MIXED = 1,       // entered within a call after the first non-white byte
    HTML_MODE_RAW_TEXT = 2,    // style content: only end tags are markup, text kept as it is
};

Status html_input_cursor_create(HtmlInputCursor** out, const ByteSpan* input,
                                const HostServices* services);
Status html_input_cursor_destroy(HtmlInputCursor* cursor, const HostServices* services);
// The byte at the position, advancing it; false at the end of the input.
inline bool html_input_cursor_read(HtmlInputCursor* cursor, u8* out) {
    if (cursor->position >= cursor->input->length || !cursor->input->data) return false;
    *out = cursor->input->data[cursor->position++];
    return true;
}
// Steps back one byte, never below 0.
inline void html_input_cursor_back(HtmlInputCursor* cursor) {
    if (cursor->position > 0) --cursor->position;
}

Status html_lexer_create(HtmlLexer** out, u32 input_length, const HostServices* services);
Status html_lexer_destroy(HtmlLexer* lexer, const HostServices* services);

// The next token in *out, or null at the end of the input. The container is the start tag whose
// content is being read, or null.
Status html_lexer_next_token(HtmlDocument* document, HtmlNode** out, HtmlNode* container, i32 mode);
// Reads the content of a script or xfa:script element as one text node; *out may stay null.
Status html_lexer_script_content(HtmlDocument* document, HtmlNode** out, HtmlNode* container);

// out = the span's bytes, clipped to the used size; false (out = {null, 0}) for an empty span or
// one that starts at or past the used size.
bool html_lexer_resolve_span(const HtmlLexer* lexer, const HtmlSpan* span, ByteSpan* out);
