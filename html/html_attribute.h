// Attribute records of elements, their decode events, the row lookup and the four attribute
// handlers that turn event attributes and script URLs into script records.
#pragma once

#include "html/html_lexer.h"
#include "html/html_tables.h"
#include "text/ptr_list.h"

struct HtmlUrl;

// Kinds of decode events.
enum : i32 {
    HTML_DECODE_NAMED = 0,
    HTML_DECODE_DECIMAL = 1,
    HTML_DECODE_HEX = 2,
    HTML_DECODE_PERCENT = 3,
};

struct HtmlDecodeEvent {
    i32 kind;
    i32 position;  // offset of the decoded byte from the start of the value
};

struct HtmlAttribute {
    HtmlNode* owner;               // set when added to an element
    const HtmlAttributeRow* row;   // cached by the first lookup
    HtmlNode* asp_block;           // a "<%" block standing in place of an attribute
    HtmlNode* php_block;           // a "<?" block standing in place of an attribute
    HtmlSpan name;
    HtmlSpan value;                // decoded text
    HtmlUrl* url;                  // URL analysis, made on first request
    PtrList* decode_events;        // HtmlDecodeEvent*, in reading order (owned)
    RecordPool* pool;              // the document pool the record came from; null: a host block
};

Status html_attribute_create(HtmlAttribute** out, const HostServices* services);
// An attribute (and its event list) carved from the document's pool.
Status html_document_attribute_create(HtmlDocument* document, HtmlAttribute** out);
void html_attribute_destroy(HtmlAttribute* attribute, const HostServices* services);
// As html_attribute_destroy, leaving records of the vanishing pool to it (html_node_drop_chain).
void html_attribute_drop(HtmlAttribute* attribute, const HostServices* services,
                         RecordPool* vanishing);
Status html_attribute_add_decode_event(HtmlAttribute* attribute, HtmlDecodeEvent** out,
                                       const HostServices* services);

const HtmlAttributeRow* html_attribute_lookup_row(HtmlDocument* document, const HtmlSpan* name);
// Looks up (and caches) the row, sets *row_id and calls the row's handler.
Status html_attribute_dispatch(HtmlDocument* document, HtmlNode* element, HtmlAttribute* attribute,
                               i32* row_id);
Status html_element_add_attribute(HtmlDocument* document, HtmlNode* element,
                                  HtmlAttribute* attribute);

bool html_attribute_is_url(HtmlDocument* document, HtmlAttribute* attribute);
bool html_attribute_is_event(HtmlDocument* document, HtmlAttribute* attribute);
bool html_attribute_is_style(HtmlDocument* document, HtmlAttribute* attribute);

Status html_on_url_attribute(HtmlDocument* document, HtmlNode* element, HtmlAttribute* attribute);
Status html_on_action_attribute(HtmlDocument* document, HtmlNode* element,
                                HtmlAttribute* attribute);
Status html_on_event_attribute(HtmlDocument* document, HtmlNode* element,
                               HtmlAttribute* attribute);
Status html_on_style_attribute(HtmlDocument* document, HtmlNode* element,
                               HtmlAttribute* attribute);
