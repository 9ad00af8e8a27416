// The document record: creation, release, the build from a text and the joined script text.
#include <cstring>

#include "html/html_document.h"

// Creates the document, fills it once from a text, joins its scripts into one buffer and frees it.
// The build pulls tokens from the lexer, links tag tokens into one chain and into chains per tag
// id, and hangs text and script content below the start tag before them. Script elements also
// yield script records in the document's list, which the join later copies out in order. Records
// are drawn from a pool inside the document or from the host, so release has to tell the two
// apart.
Status html_document_create(HtmlDocument** out, HtmlNameTables* tables,
                            const HostServices* services) {
    if (!out || !tables || !services) return STATUS_BAD_ARGUMENT;
    auto* doc = static_cast<HtmlDocument*>(host_alloc_zeroed(1, sizeof(HtmlDocument), services));
    if (!doc) return STATUS_NO_MEMORY;
    doc->tables = tables;
    doc->services = services;
    record_pool_init(&doc->records, services);
    Status st = plist_create_in(&doc->scripts, &doc->records);
    if (!status_failed(st)) st = plist_create_in(&doc->url_attributes, &doc->records);
    // The record was allocated zeroed, so destroy can take it half made: it skips the lists and
    // parts that are still null.
    if (status_failed(st)) {
        html_document_destroy(doc, services);
        return st;
    }
    *out = doc;
    return STATUS_OK;
}

// Frees what hangs on the document, then the pool, then the document. The name tables are borrowed
// and stay.
Status html_document_destroy(HtmlDocument* doc, const HostServices* services) {
    if (!doc || !services) return STATUS_BAD_ARGUMENT;
    RecordPool* vanishing = &doc->records;
    if (doc->lexer) html_lexer_destroy(doc->lexer, services);
    html_node_drop_chain(doc->first, services, vanishing);
    // Only records made outside the pool are freed one by one; the pool goes whole.
    if (PtrList* scripts = doc->scripts) {
        for (PtrListNode* n = scripts->first; n; n = n->next) {
            auto* script = static_cast<HtmlScript*>(n->data);
            if (script && script->pool != vanishing) html_script_destroy(script, services);
        }
        if (scripts->pool != vanishing) plist_destroy_nodes(scripts, services);
    }
    if (doc->url_attributes && doc->url_attributes->pool != vanishing)
        plist_destroy_nodes(doc->url_attributes, services);
    if (doc->cursor) html_input_cursor_destroy(doc->cursor, services);
    host_free(doc->url_word_answers, services);
    // The pool must outlast the steps above, which still read lists and nodes lying in it, and
    // must go before the document, which contains it.
    record_pool_finish(vanishing);
    host_free(doc, services);
    return STATUS_OK;
}

// Appends a tag token to the document chain and to the chain of its tag id. End tags are linked
// and counted too.
static void link_element(HtmlDocument* doc, HtmlNode* node) {
    ++doc->element_count;
    if (!doc->first) doc->first = node;
    node->prev = doc->last;
    if (doc->last) doc->last->next = node;
    doc->last = node;
    const i32 t = node->tag->id;
    // An id outside the per-tag arrays leaves the node in the main chain and in element_count
    // only.
    if (t < 0 || t >= HTML_TAG_ID_COUNT) return;
    if (!doc->tag_first[t]) doc->tag_first[t] = node;
    node->prev_same_tag = doc->tag_last[t];
    if (doc->tag_last[t]) doc->tag_last[t]->next_same_tag = node;
    doc->tag_last[t] = node;
    ++doc->tag_count[t];
}

static HtmlAttribute* find_attribute(HtmlNode* element, i32 id) {
    for (PtrListNode* n = element->attributes ? element->attributes->first : nullptr; n; n = n->next) {
        auto* attribute = static_cast<HtmlAttribute*>(n->data);
        if (attribute->row && attribute->row->id == id) return attribute;
    }
    return nullptr;
}

// Reads a script element's content into a script record and the element's child.
static Status read_script_content(HtmlDocument* doc, HtmlNode* element) {
    HtmlNode* content = nullptr;
    Status st = html_lexer_script_content(doc, &content, element);
    if (status_failed(st)) {
        html_node_free_chain(content, doc->services);
        return st;
    }
    // An empty script element gets neither a script record nor a child.
    if (!content || content->text.length <= 0) {
        html_node_free_chain(content, doc->services);
        return STATUS_OK;
    }
    HtmlScript* script = nullptr;
    st = html_document_script_create(doc, &script, element, &content->text);
    if (!status_failed(st)) {
        // Set before the script joins the document's list; find_attribute may answer null here
        // when the element has no language attribute.
        html_script_set_language(doc, script, find_attribute(element, HTML_ATTR_LANGUAGE));
        st = html_document_add_script(doc, script);
    }
    // Reached with script still null when its creation failed. The content is not yet a child of
    // the element, so it is freed here as well.
    if (status_failed(st)) {
        html_script_destroy(script, doc->services);
        html_node_free_chain(content, doc->services);
        return st;
    }
    html_node_append_child(element, content);
    return STATUS_OK;
}

// Builds the element chains from the text. A document can be built once: a second call is refused,
// even after a build that failed midway, and what was linked by then stays for
// html_document_destroy.
Status html_document_build(HtmlDocument* doc, const ByteSpan* text) {
    if (!doc || !text || !text->data || text->length == 0) return STATUS_BAD_ARGUMENT;
    if (doc->built || doc->lexer || doc->cursor) return STATUS_BAD_ARGUMENT;
    const HostServices* s = doc->services;
    Status st = html_input_cursor_create(&doc->cursor, text, s);
    if (status_failed(st)) return st;
    st = html_lexer_create(&doc->lexer, text->length, s);
    if (status_failed(st)) {
        html_input_cursor_destroy(doc->cursor, s);
        // Cleared so that destroy does not free the cursor twice, and so that the build may be
        // tried again, since built is not set yet.
        doc->cursor = nullptr;
        return st;
    }
    doc->built = 1;

    HtmlNode* container = nullptr;
    i32 mode = HTML_MODE_SKIP_WHITE;
    for (;;) {
        HtmlNode* token = nullptr;
        st = html_lexer_next_token(doc, &token, container, mode);
        if (status_failed(st)) return st;
        if (!token) return STATUS_OK;
        // The mode holds for a single token, so raw text applies just to the token right after a
        // style start tag.
        mode = HTML_MODE_SKIP_WHITE;
        // In "<a>hi</a>x", "hi" becomes a child of the a element. The end tag then clears
        // container, so "x" finds none and is freed below.
        if (container && token->type == HTML_NODE_TEXT) {
            html_node_append_child(container, token);
            continue;
        }
        const bool is_tag = token->type == HTML_NODE_START_TAG ||
                            token->type == HTML_NODE_END_TAG ||
                            token->type == HTML_NODE_START_END_TAG;
        if (!token->tag || !is_tag) {
            html_node_free_chain(token, s);
            // Container is kept here, so text after a discarded token still goes to the same
            // element.
            continue;
        }
        link_element(doc, token);
        container = nullptr;
        if (token->type != HTML_NODE_START_TAG) continue;
        const i32 t = token->tag->id;
        if (t == HTML_TAG_STYLE) {
            mode = HTML_MODE_RAW_TEXT;
        } else if (t == HTML_TAG_SCRIPT || t == HTML_TAG_XFA_SCRIPT) {
            st = read_script_content(doc, token);
            if (status_failed(st)) return st;
        }
        container = token;
    }
}

// Joins the script texts without separators into buffer, reusing its block. With no script text it
// answers true and leaves buffer as it was.
bool html_document_join_scripts(HtmlDocument* doc, ByteSpan* buffer,
                                const HostServices* services) {
    if (!doc || !buffer || !services) return false;
    if (!doc->scripts || doc->script_length <= 0) return true;
    const u32 total = static_cast<u32>(doc->script_length);
    auto* data = static_cast<u8*>(host_realloc(buffer->data, total + 1, 0, services));
    if (!data) return false;
    // Stored at once because the old block may have moved; on a later false the caller still owns
    // the new one through buffer.
    buffer->data = data;
    buffer->length = total;
    u32 at = 0;
    // The walk position lives in the document, so two joins on one document must not overlap.
    for (doc->script_cursor = doc->scripts->first; doc->script_cursor;
         doc->script_cursor = doc->script_cursor->next) {
        auto* script = static_cast<HtmlScript*>(doc->script_cursor->data);
        ByteSpan text;
        if (!html_lexer_resolve_span(doc->lexer, &script->text, &text)) continue;
        // Comparing with the room left avoids overflow in a sum: with total 10 and at 7, a text of
        // 4 bytes exceeds the 3 left and the join fails before copying it.
        if (text.length > total - at) return false;
        std::memcpy(data + at, text.data, text.length);
        at += text.length;
    }
    return true;
}
