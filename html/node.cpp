// Node and script records of the document.
#include <cstring>

#include "html/html_document.h"

// Creates, links and frees the node and script records of a document. Records come either from the
// host allocator or from the document's record pool, and their pool field, null for host records,
// tells the freeing code which one to give them back to. Nodes form a tree through first_child and
// next, with last_child as a shortcut for appending. Scripts are created on their own and then
// registered with the document, which also keeps a running total of their text length.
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

Status html_document_node_create(HtmlDocument* document, HtmlNode** out) {
    if (!document || !out) return STATUS_BAD_ARGUMENT;
    RecordPool* pool = &document->records;
    auto* node = static_cast<HtmlNode*>(record_pool_alloc(pool, sizeof(HtmlNode)));
    if (!node) return STATUS_NO_MEMORY;
    Status st = plist_create_in(&node->attributes, pool);
    if (status_failed(st)) {
        // The pool is given the same size here as at allocation, as in the other releases of a
        // node.
        record_pool_release(pool, node, sizeof(HtmlNode));
        return st;
    }
    // Marks the node as pool-owned; without it html_node_drop_chain would hand pool memory to
    // host_free.
    node->pool = pool;
    node->type = HTML_NODE_TEXT;
    *out = node;
    return STATUS_OK;
}

// Iterative: children are spliced into the chain ahead of the node's successor, so no depth of
// nesting reaches the stack.
void html_node_drop_chain(HtmlNode* node, const HostServices* services, RecordPool* vanishing) {
    if (!services) return;
    while (node) {
        // With A holding children B and C and followed by D, the chain A, D becomes A, B, C, D.
        // B's own children are spliced in when B's turn comes, so each child list is walked just
        // once.
        if (node->first_child) {
            HtmlNode* last = node->first_child;
            while (last->next) last = last->next;
            last->next = node->next;
            node->next = node->first_child;
            node->first_child = nullptr;
        }
        // Read after the splice, so that it leads to the first child, and before the node is
        // freed.
        HtmlNode* next = node->next;
        if (PtrList* list = node->attributes) {
            // The null test matters: a list outside any pool would otherwise equal a null
            // vanishing pool and keep its nodes.
            if (vanishing && list->pool == vanishing) {
                for (PtrListNode* n = list->first; n; n = n->next)
                    html_attribute_drop(static_cast<HtmlAttribute*>(n->data), services, vanishing);
            } else {
                while (list->last) {
                    html_attribute_drop(static_cast<HtmlAttribute*>(list->last->data), services,
                                        vanishing);
                    plist_remove_last(list, services);
                }
                plist_destroy_nodes(list, services);
            }
        }
        if (!node->pool) host_free(node, services);
        else if (node->pool != vanishing) record_pool_release(node->pool, node, sizeof(HtmlNode));
        node = next;
    }
}

void html_node_free_chain(HtmlNode* node, const HostServices* services) {
    html_node_drop_chain(node, services, nullptr);
}

// Appends a single node: its next link is cleared, so siblings hanging on it would be cut off. The
// child is not unlinked from an earlier parent.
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

// Stores the span, not the text bytes, and refuses an empty one. The pool field stays null, which
// sends html_script_destroy to host_free.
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

Status html_document_script_create(HtmlDocument* document, HtmlScript** out, HtmlNode* owner,
                                   const HtmlSpan* text) {
    if (!document || !out || !text || text->length <= 0) return STATUS_BAD_ARGUMENT;
    auto* script =
        static_cast<HtmlScript*>(record_pool_alloc(&document->records, sizeof(HtmlScript)));
    if (!script) return STATUS_NO_MEMORY;
    script->owner = owner;
    script->text = *text;
    script->language = HTML_LANGUAGE_NONE;
    script->pool = &document->records;
    *out = script;
    return STATUS_OK;
}

void html_script_destroy(HtmlScript* script, const HostServices* services) {
    if (!script || !services) return;
    if (script->pool) record_pool_release(script->pool, script, sizeof(HtmlScript));
    else host_free(script, services);
}

void html_script_set_language(HtmlDocument* document, HtmlScript* script,
                              HtmlAttribute* language) {
    if (!document || !script || !language) return;
    ByteSpan value;
    if (!html_lexer_resolve_span(document->lexer, &language->value, &value)) return;
    // The first row that is a prefix of the value wins, so "javascript1.2" gives id 2, and
    // "vbscript.encode" gives 6 only because its row precedes "vbscript". The comparison is
    // case-sensitive, and without a match the language stays as it was.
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
    // Counted only once the append has succeeded, so the total matches the list.
    document->script_length += script->text.length;
    return STATUS_OK;
}
