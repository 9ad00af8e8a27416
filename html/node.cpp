// Node and script records of the document.
#include <cstring>

#include "html/html_document.h"

Status html_node_create(HtmlNode** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* node = static_cast<HtmlNode*>(host_alloc_zeroed(1, sizeof(HtmlNode), services));
    if (!node) return STATUS_NO_MEMORY;
    Status st = plist_create(&node->attributes, services);
    if (status_failed(st)) {
        host_free(node, services);
        return st;
    }
    node->type = HTML_NODE_TEXT;
    *out = node;
    return STATUS_OK;
}

static void free_attribute(void* data, const HostServices* services) {
    html_attribute_destroy(static_cast<HtmlAttribute*>(data), services);
}

// Iterative: children are spliced into the chain ahead of the node's successor, so no depth of
// nesting reaches the stack.
void html_node_free_chain(HtmlNode* node, const HostServices* services) {
    if (!services) return;
    while (node) {
        if (node->first_child) {
            HtmlNode* last = node->first_child;
            while (last->next) last = last->next;
            last->next = node->next;
            node->next = node->first_child;
            node->first_child = nullptr;
        }
        HtmlNode* next = node->next;
        if (node->attributes) plist_destroy(node->attributes, free_attribute, services);
        host_free(node, services);
        node = next;
    }
}

void html_node_append_child(HtmlNode* parent, HtmlNode* child) {
    if (!parent || !child) return;
    child->parent = parent;
    child->next = nullptr;
    if (!parent->first_child) {
        parent->first_child = child;
    } else {
        HtmlNode* last = parent->last_child;
        if (!last) {  // a chain built without the cache
            last = parent->first_child;
            while (last->next) last = last->next;
        }
        last->next = child;
    }
    parent->last_child = child;
}

Status html_script_create(HtmlScript** out, HtmlNode* owner, const HtmlSpan* text,
                          const HostServices* services) {
    if (!out || !services || !text || text->length <= 0) return STATUS_BAD_ARGUMENT;
    auto* script = static_cast<HtmlScript*>(host_alloc_zeroed(1, sizeof(HtmlScript), services));
    if (!script) return STATUS_NO_MEMORY;
    script->owner = owner;
    script->text = *text;
    script->language = HTML_LANGUAGE_NONE;
    *out = script;
    return STATUS_OK;
}

void html_script_set_language(HtmlDocument* document, HtmlScript* script,
                              HtmlAttribute* language) {
    if (!document || !script || !language) return;
    ByteSpan value;
    if (!html_lexer_resolve_span(document->lexer, &language->value, &value)) return;
    for (const HtmlKeywordRow* row = html_script_language_table; row->name; ++row) {
        if (static_cast<u32>(row->name_length) <= value.length &&
            std::memcmp(value.data, row->name, static_cast<size_t>(row->name_length)) == 0) {
            script->language = row->id;
            return;
        }
    }
}

Status html_document_add_script(HtmlDocument* document, HtmlScript* script) {
    if (!document || !script || !document->scripts) return STATUS_BAD_ARGUMENT;
    Status st = plist_append(document->scripts, script, document->services);
    if (status_failed(st)) return st;
    document->script_length += script->text.length;
    return STATUS_OK;
}
