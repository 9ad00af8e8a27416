// Attribute records, their decode events, the row lookup and dispatch, and the four handlers.
#include <cstring>

#include "html/html_document.h"
#include "html/html_url.h"

// Makes, fills, sorts and frees attribute records and turns some attribute values into scripts. A
// record comes either from host memory or from a document's record pool, and the pool pointers
// kept in the record and its event list decide later how they are released. A name is resolved
// through the document's lexer and looked up in the name tables. The row found gives an id and a
// handler, which dispatch calls and the is_ tests compare by address. The event handler builds a
// script from the value, and the URL and action handlers pass script URLs on to it.
Status html_attribute_create(HtmlAttribute** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* attribute =
        static_cast<HtmlAttribute*>(host_alloc_zeroed(1, sizeof(HtmlAttribute), services));
    if (!attribute) return STATUS_NO_MEMORY;
    Status st = plist_create(&attribute->decode_events, services);
    if (status_failed(st)) {
        host_free(attribute, services);
        return st;
    }
    *out = attribute;
    return STATUS_OK;
}

// Pooled twin of the host-made record: both the record and its event list come from the document's
// pool, so the record must not outlive the document.
Status html_document_attribute_create(HtmlDocument* document, HtmlAttribute** out) {
    if (!document || !out) return STATUS_BAD_ARGUMENT;
    RecordPool* pool = &document->records;
    auto* attribute = static_cast<HtmlAttribute*>(record_pool_alloc(pool, sizeof(HtmlAttribute)));
    if (!attribute) return STATUS_NO_MEMORY;
    Status st = plist_create_in(&attribute->decode_events, pool);
    if (status_failed(st)) {
        record_pool_release(pool, attribute, sizeof(HtmlAttribute));
        return st;
    }
    // This mark makes html_attribute_drop give the record back to the pool; with a null pool it
    // would pass pool memory to host_free.
    attribute->pool = pool;
    *out = attribute;
    return STATUS_OK;
}

// Passing a pool as vanishing says that it is about to be freed whole, so records lying in it are
// left alone and just what lives elsewhere is released. The URL is destroyed in either case. The
// attribute itself goes last because its fields are read up to then.
void html_attribute_drop(HtmlAttribute* attribute, const HostServices* services,
                         RecordPool* vanishing) {
    if (!attribute || !services) return;
    if (attribute->url) html_url_destroy(attribute->url, services);
    html_node_drop_chain(attribute->asp_block, services, vanishing);
    html_node_drop_chain(attribute->php_block, services, vanishing);
    if (PtrList* events = attribute->decode_events) {
        // Pooled events sit in their attribute's pool; host-made ones are host blocks.
        if (!events->pool) {
            plist_destroy(events, nullptr, services);
        } else if (events->pool != vanishing) {
            // The events go back first, while the list nodes that point to them can still be
            // walked; the nodes follow.
            for (PtrListNode* n = events->first; n; n = n->next)
                record_pool_release(events->pool, n->data, sizeof(HtmlDecodeEvent));
            plist_destroy_nodes(events, services);
        }
    }
    if (!attribute->pool) host_free(attribute, services);
    else if (attribute->pool != vanishing)
        record_pool_release(attribute->pool, attribute, sizeof(HtmlAttribute));
}

// With no vanishing pool, pooled records are returned to their pool one by one, which suits an
// attribute dropped while its document lives on.
void html_attribute_destroy(HtmlAttribute* attribute, const HostServices* services) {
    html_attribute_drop(attribute, services, nullptr);
}

// Appends a new event to the attribute's list. On failure *out is not written and the event is
// released again, so the caller has nothing to clean up.
Status html_attribute_add_decode_event(HtmlAttribute* attribute, HtmlDecodeEvent** out,
                                       const HostServices* services) {
    if (!attribute || !out || !services || !attribute->decode_events) return STATUS_BAD_ARGUMENT;
    // The event is taken from wherever the list lives, because html_attribute_drop judges the
    // events by the list's pool alone; mixing the two sources would release some of them the wrong
    // way.
    RecordPool* pool = attribute->decode_events->pool;
    auto* event = static_cast<HtmlDecodeEvent*>(
        pool ? record_pool_alloc(pool, sizeof(HtmlDecodeEvent))
             : host_alloc_zeroed(1, sizeof(HtmlDecodeEvent), services));
    if (!event) return STATUS_NO_MEMORY;
    Status st = plist_append(attribute->decode_events, event, services);
    if (status_failed(st)) {
        if (pool) record_pool_release(pool, event, sizeof(HtmlDecodeEvent));
        else host_free(event, services);
        return st;
    }
    *out = event;
    return STATUS_OK;
}

// The name is a span that needs the document's lexer to become bytes, so this answers null before
// the lexer exists, as well as for a span that does not resolve.
const HtmlAttributeRow* html_attribute_lookup_row(HtmlDocument* document, const HtmlSpan* name) {
    if (!document || !document->lexer || !document->tables || !name) return nullptr;
    ByteSpan bytes;
    if (!html_lexer_resolve_span(document->lexer, name, &bytes)) return nullptr;
    return html_attribute_lookup(document->tables, bytes.data, static_cast<i32>(bytes.length));
}

// Finds the attribute's row, keeps it on the record and runs the row's handler. An unknown name or
// a null attribute is no error: the answer is STATUS_OK with *row_id 0. When a handler fails,
// *row_id already holds the row's id.
Status html_attribute_dispatch(HtmlDocument* document, HtmlNode* element, HtmlAttribute* attribute,
                               i32* row_id) {
    if (row_id) *row_id = 0;
    if (!attribute) return STATUS_OK;
    if (!attribute->row) {
        if (!document) return STATUS_OK;
        // The row stays cached here, and find_attribute in html/document.cpp matches on this field
        // without a lookup of its own, so it misses an attribute whose row was not set.
        attribute->row = html_attribute_lookup_row(document, &attribute->name);
    }
    if (!attribute->row) return STATUS_OK;
    if (row_id) *row_id = attribute->row->id;
    if (attribute->row->handler) {
        Status st = attribute->row->handler(document, element, attribute);
        if (status_failed(st)) return st;
    }
    return STATUS_OK;
}

// The handler of the attribute's row, looked up by name; null for unknown names.
static HtmlAttributeHandler handler_of(HtmlDocument* document, HtmlAttribute* attribute) {
    if (!document || !attribute) return nullptr;
    const HtmlAttributeRow* row = html_attribute_lookup_row(document, &attribute->name);
    if (!row || row->id == 0) return nullptr;
    return row->handler;
}

// True just for rows whose handler is html_on_url_attribute. Rows using html_on_action_attribute
// answer false, so their attributes do not enter the document's url_attributes.
bool html_attribute_is_url(HtmlDocument* document, HtmlAttribute* attribute) {
    return handler_of(document, attribute) == &html_on_url_attribute;
}

bool html_attribute_is_event(HtmlDocument* document, HtmlAttribute* attribute) {
    return handler_of(document, attribute) == &html_on_event_attribute;
}

bool html_attribute_is_style(HtmlDocument* document, HtmlAttribute* attribute) {
    return handler_of(document, attribute) == &html_on_style_attribute;
}

// Puts the attribute on its element and, when it is a URL attribute of a tagged element, also on
// the document's url_attributes. That second list merely points at the attribute; it does not own
// it.
Status html_element_add_attribute(HtmlDocument* document, HtmlNode* element,
                                  HtmlAttribute* attribute) {
    if (!document || !element || !element->attributes || !attribute) return STATUS_BAD_ARGUMENT;
    attribute->owner = element;
    Status st = plist_append(element->attributes, attribute, document->services);
    if (status_failed(st)) return st;
    if (element->tag && document->url_attributes && html_attribute_is_url(document, attribute)) {
        st = plist_append(document->url_attributes, attribute, document->services);
        if (status_failed(st)) {
            // Undoes the first append, so after a failure the attribute is in neither list and
            // still belongs to the caller.
            plist_remove_last(element->attributes, document->services);
            return st;
        }
    }
    return STATUS_OK;
}

// Makes a script whose text is the attribute's value and adds it to the document. An empty value
// or an element without a tag yields no script and still counts as success.
Status html_on_event_attribute(HtmlDocument* document, HtmlNode* element,
                               HtmlAttribute* attribute) {
    if (!document || !attribute || attribute->value.length <= 0 || !element || !element->tag)
        return STATUS_OK;
    HtmlScript* script = nullptr;
    Status st = html_document_script_create(document, &script, element, &attribute->value);
    if (status_failed(st)) return st;
    st = html_document_add_script(document, script);
    // The document did not take the script, so it is freed here.
    if (status_failed(st)) html_script_destroy(script, document->services);
    return st;
}

// A value that is a script URL: "javascript:" with more than 2 bytes after it, or
// "view-source:javascript:" with more than 1.
static bool is_script_url(HtmlDocument* document, HtmlAttribute* attribute) {
    ByteSpan value;
    if (!html_lexer_resolve_span(document->lexer, &attribute->value, &value)) return false;
    static const char kJs[] = "javascript:";
    static const char kViewJs[] = "view-source:javascript:";
    // The length test comes first and keeps memcmp inside the value. The prefix has 11 bytes, so
    // "javascript:ab" (13) is refused and "javascript:abc" (14) passes.
    if (value.length > 13 && std::memcmp(value.data, kJs, sizeof kJs - 1) == 0) return true;
    // This prefix has 23 bytes: one more byte makes 24 and is refused, two make 25 and pass.
    return value.length > 24 && std::memcmp(value.data, kViewJs, sizeof kViewJs - 1) == 0;
}

Status html_on_url_attribute(HtmlDocument* document, HtmlNode* element, HtmlAttribute* attribute) {
    if (!document || !attribute) return STATUS_OK;
    if (!is_script_url(document, attribute)) return STATUS_OK;
    return html_on_event_attribute(document, element, attribute);
}

// Treats script URLs as html_on_url_attribute does, but being a separate function it keeps its
// rows apart in html_attribute_is_url.
Status html_on_action_attribute(HtmlDocument* document, HtmlNode* element,
                                HtmlAttribute* attribute) {
    if (!document || !attribute || attribute->value.length <= 0) return STATUS_OK;
    if (!is_script_url(document, attribute)) return STATUS_OK;
    return html_on_event_attribute(document, element, attribute);
}

// Does nothing with the value; its address is what html_attribute_is_style compares against.
Status html_on_style_attribute(HtmlDocument*, HtmlNode*, HtmlAttribute*) { return STATUS_OK; }
