// The document queries the rules make of the scan's HtmlDocument, behind one thin layer: each
// doc_ function stands for the document query of the same name without the prefix
// (doc_tag_first for html_tag_first, ...), with its arguments and its answers for missing ones.
// Every function is null-safe: a missing document, node, attribute, script or URL gives 0, -1,
// null or false.
#pragma once

#include "module/types.h"

struct HtmlDocument;
struct HtmlNode;
struct HtmlAttribute;
struct HtmlScript;
struct HtmlUrl;
struct WordMatcher;

// Node types of the document.
enum : i32 {
    DOC_NODE_COMMENT = 2,
    DOC_NODE_TEXT = 4,
    DOC_NODE_START_TAG = 5,
    DOC_NODE_END_TAG = 6,
    DOC_NODE_START_END_TAG = 7,
};

// Elements.
i32 doc_element_count(const HtmlDocument* doc);
HtmlNode* doc_element_first(const HtmlDocument* doc);
HtmlNode* doc_element_last(const HtmlDocument* doc);
HtmlNode* doc_element_next(const HtmlNode* node);
HtmlNode* doc_element_prev(const HtmlNode* node);
HtmlNode* doc_tag_first(const HtmlDocument* doc, i32 tag);
HtmlNode* doc_tag_next(const HtmlNode* node);
HtmlNode* doc_tag_prev(const HtmlNode* node);
i32 doc_tag_count(const HtmlDocument* doc, i32 tag);
bool doc_tag_present(const HtmlDocument* doc, i32 tag);
bool doc_tag_first_text(HtmlDocument* doc, i32 tag, ByteSpan* out);

// Nodes and their text spans.
i32 doc_node_type(const HtmlNode* node);
i32 doc_node_tag_id(const HtmlNode* node);
HtmlNode* doc_node_first_child(const HtmlNode* node);
bool doc_node_text(HtmlDocument* doc, const HtmlNode* node, ByteSpan* out);
i32 doc_node_text_offset(const HtmlNode* node);
i32 doc_node_text_length(const HtmlNode* node);
i32 doc_node_text_end(const HtmlNode* node);
bool doc_span_text(HtmlDocument* doc, ByteSpan* out, i32 offset, i32 length);

// Attributes and URLs.
HtmlAttribute* doc_element_attribute(const HtmlNode* node, i32 attribute);
bool doc_attribute_value(HtmlDocument* doc, const HtmlAttribute* attribute, ByteSpan* out);
HtmlUrl* doc_attribute_url(HtmlDocument* doc, HtmlAttribute* attribute);
const ByteSpan* doc_url_text(const HtmlUrl* url);
const ByteSpan* doc_url_host(const HtmlUrl* url);
const ByteSpan* doc_url_file_name(const HtmlUrl* url);
i32 doc_url_scheme_id(const HtmlUrl* url);
i32 doc_url_extension_id(const HtmlUrl* url);
i32 doc_element_width(HtmlDocument* doc, HtmlNode* node);
i32 doc_element_height(HtmlDocument* doc, HtmlNode* node);
bool doc_element_hidden_by_style(HtmlDocument* doc, HtmlNode* node, const WordMatcher* matcher);

// Script records and the document's script cursor.
i32 doc_script_count(const HtmlDocument* doc);
HtmlScript* doc_script_first(HtmlDocument* doc);
HtmlScript* doc_script_last(HtmlDocument* doc);
HtmlScript* doc_script_next(HtmlDocument* doc);
bool doc_script_text(HtmlDocument* doc, const HtmlScript* script, ByteSpan* out);
i32 doc_script_language(const HtmlScript* script);
HtmlNode* doc_script_element(const HtmlScript* script);
