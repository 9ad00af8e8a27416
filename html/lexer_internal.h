// Shared steps of the lexer files: buffer appends, give-back, node makers and the value readers.
#pragma once

#include "html/html_document.h"

// The parts of a document one lexer call works on.
struct HtmlLexContext {
    HtmlDocument* document;
    HtmlLexer* lexer;
    HtmlInputCursor* cursor;
    const HostServices* services;
};

// False when the document has no lexer, cursor or services.
bool html_lex_context(HtmlDocument* document, HtmlLexContext* out);

// Makes room for at least two more bytes.
Status html_lexer_grow(HtmlLexer* lexer, const HostServices* services);

inline Status lex_append(HtmlLexContext& c, u8 byte) {
    HtmlLexer* lx = c.lexer;
    if (lx->capacity < lx->used + 2) {
        Status st = html_lexer_grow(lx, c.services);
        if (status_failed(st)) return st;
    }
    lx->buffer[lx->used++] = byte;
    return STATUS_OK;
}
inline bool lex_read(HtmlLexContext& c, u8* out) { return html_input_cursor_read(c.cursor, out); }
inline void lex_back(HtmlLexContext& c) { html_input_cursor_back(c.cursor); }
inline bool lex_at_end(const HtmlLexContext& c) {
    return c.cursor->position >= c.cursor->input->length;
}
// Removes the last n appended bytes.
inline void lex_remove(HtmlLexContext& c, i32 n) {
    c.lexer->used = c.lexer->used > n ? c.lexer->used - n : 0;
}
inline u8 lex_last(const HtmlLexContext& c) {
    return c.lexer->used > 0 ? c.lexer->buffer[c.lexer->used - 1] : 0;
}

// Node of any type over token start .. token end.
Status html_lexer_make_node(HtmlLexContext& c, i32 type, HtmlNode** out);
Status html_lexer_make_text_node(HtmlLexContext& c, HtmlNode** out);
// Name and text span over token start .. token end; start, end and start-end tags get their row.
Status html_lexer_make_tag_node(HtmlLexContext& c, i32 type, HtmlNode** out);

// Reads a character reference after an appended '&'; *kind = the decode kind, or -1 when the
// reference was not decoded.
Status html_lexer_read_reference(HtmlLexContext& c, i32* kind);

// Appends name bytes; *next = the first other byte, consumed (*has_next false at the end).
Status html_lexer_read_tag_name(HtmlLexContext& c, bool* has_next, u8* next);
// Reads the attributes of a start tag; *slash_gt when they ended with "/>".
Status html_lexer_read_attributes(HtmlLexContext& c, HtmlNode* element, bool* slash_gt);
Status html_lexer_read_attribute_name(HtmlLexContext& c, HtmlAttribute* attribute, bool* has_name,
                                      bool* slash_gt, HtmlNode** block);
Status html_lexer_read_value(HtmlLexContext& c, HtmlAttribute* attribute, bool* has_value,
                             bool* slash_gt);
