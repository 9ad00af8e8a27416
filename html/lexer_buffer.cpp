// The lexer record, its growing buffer, the input cursor, span resolution and the node makers.
#include "html/lexer_internal.h"
#include "html/script_memo.h"

// Allocates and frees the lexer and its input cursor, grows the buffer that collects the decoded
// bytes, and makes nodes over parts of it. The create functions set *out only on success. Growing
// may move the buffer, so nodes hold offset and length, and html_lexer_resolve_span turns these
// into a pointer that holds until the next growth. html_lexer_make_tag_node builds on
// html_lexer_make_node, which takes its span from the token marks the caller has set.
Status html_input_cursor_create(HtmlInputCursor** out, const ByteSpan* input,
                                const HostServices* services) {
    if (!out || !input || !services) return STATUS_BAD_ARGUMENT;
    auto* cursor =
        static_cast<HtmlInputCursor*>(host_alloc_zeroed(1, sizeof(HtmlInputCursor), services));
    if (!cursor) return STATUS_NO_MEMORY;
    // The input is borrowed, not copied, so it must outlive the cursor.
    cursor->input = input;
    *out = cursor;
    return STATUS_OK;
}

Status html_input_cursor_destroy(HtmlInputCursor* cursor, const HostServices* services) {
    if (!cursor || !services) return STATUS_BAD_ARGUMENT;
    host_free(cursor, services);
    return STATUS_OK;
}

// Offsets are i32: the buffer never grows past this.
static const i32 kMaxCapacity = 0x7FFFFFF0;

Status html_lexer_create(HtmlLexer** out, u32 input_length, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    // The buffer gets one byte more than the input, so the longest input accepted, 0x7FFFFFEF,
    // gives exactly kMaxCapacity.
    if (input_length >= static_cast<u32>(kMaxCapacity)) return STATUS_BAD_ARGUMENT;
    auto* lexer = static_cast<HtmlLexer*>(host_alloc_zeroed(1, sizeof(HtmlLexer), services));
    if (!lexer) return STATUS_NO_MEMORY;
    // An empty input gets no buffer; a first append would grow it from 0 to 8192 bytes.
    if (input_length > 0) {
        lexer->buffer = static_cast<u8*>(host_alloc_zeroed(1, input_length + 1, services));
        if (!lexer->buffer) {
            host_free(lexer, services);
            return STATUS_NO_MEMORY;
        }
        lexer->capacity = static_cast<i32>(input_length + 1);
    }
    lexer->state = HTML_LEX_TEXT;
    lexer->services = services;
    *out = lexer;
    return STATUS_OK;
}

Status html_lexer_destroy(HtmlLexer* lexer, const HostServices* services) {
    if (!lexer || !services) return STATUS_BAD_ARGUMENT;
    html_script_memo_destroy(lexer->script_memo, services);
    host_free(lexer->buffer, services);
    host_free(lexer, services);
    return STATUS_OK;
}

Status html_lexer_grow(HtmlLexer* lexer, const HostServices* services) {
    if (lexer->capacity >= lexer->used + 2) return STATUS_OK;
    // Doubling is done in 64 bits because 0x40000000 doubled no longer fits an i32. With capacity
    // 101 and used 100 the result is 202.
    i64 capacity = lexer->capacity > 0 ? lexer->capacity : 8192;
    while (capacity <= lexer->used + 2) capacity *= 2;
    if (capacity > kMaxCapacity) capacity = kMaxCapacity;
    if (capacity < lexer->used + 2) return STATUS_NO_MEMORY;
    void* grown = host_realloc(lexer->buffer, static_cast<u32>(capacity),
                               static_cast<u32>(lexer->capacity), services);
    if (!grown) return STATUS_NO_MEMORY;
    // The record changes only once the new block exists, so a failed growth leaves its fields as
    // they were.
    lexer->buffer = static_cast<u8*>(grown);
    lexer->capacity = static_cast<i32>(capacity);
    return STATUS_OK;
}

bool html_lexer_resolve_span(const HtmlLexer* lexer, const HtmlSpan* span, ByteSpan* out) {
    if (!out) return false;
    *out = {nullptr, 0};
    if (!lexer || !span || !lexer->buffer || span->length <= 0 || span->offset < 0 ||
        span->offset >= lexer->used)
        return false;
    // A span that runs past the written bytes is cut: offset 90 and length 20 with used at 100
    // give 10 bytes.
    i32 room = lexer->used - span->offset;
    *out = {lexer->buffer + span->offset,
            static_cast<u32>(span->length < room ? span->length : room)};
    return true;
}

bool html_lex_context(HtmlDocument* document, HtmlLexContext* out) {
    if (!document || !document->lexer || !document->cursor || !document->services ||
        !document->cursor->input)
        return false;
    *out = {document, document->lexer, document->cursor, document->services};
    return true;
}

Status html_lexer_make_node(HtmlLexContext& c, i32 type, HtmlNode** out) {
    HtmlNode* node = nullptr;
    Status st = html_document_node_create(c.document, &node);
    if (status_failed(st)) return st;
    node->type = type;
    node->text = {c.lexer->token_start, c.lexer->token_end - c.lexer->token_start};
    *out = node;
    return STATUS_OK;
}

Status html_lexer_make_text_node(HtmlLexContext& c, HtmlNode** out) {
    return html_lexer_make_node(c, HTML_NODE_TEXT, out);
}

Status html_lexer_make_tag_node(HtmlLexContext& c, i32 type, HtmlNode** out) {
    HtmlNode* node = nullptr;
    Status st = html_lexer_make_node(c, type, &node);
    if (status_failed(st)) return st;
    // Both spans begin as the name; the tag readers later set the text length to take in what was
    // appended after it.
    node->name = node->text;
    if (type == HTML_NODE_START_TAG || type == HTML_NODE_END_TAG ||
        type == HTML_NODE_START_END_TAG) {
        ByteSpan name;
        if (html_lexer_resolve_span(c.lexer, &node->name, &name))
            node->tag = html_tag_lookup(c.document->tables, name.data, static_cast<i32>(name.length));
    }
    *out = node;
    return STATUS_OK;
}
