// Read-only queries of a built HtmlDocument for the rule sets, the features, the model's query
// callbacks and the script stage. Every query is null-safe: a missing document, node, attribute or
// script gives null, 0, -1 or false, so calls can be chained without checks. Texts come back as
// spans into the lexer buffer, valid as long as the document. The only writes are the caches in
// the nodes (width, height, hidden-by-style), the URL analyses and the script cursor.
#pragma once

#include "html/html_document.h"
#include "html/url_analysis.h"

struct WordMatcher;

// Elements (start, end and start-end tags of known tags) in document order and per tag.
HtmlNode* html_element_first(const HtmlDocument* document);
HtmlNode* html_element_last(const HtmlDocument* document);
i32 html_element_count(const HtmlDocument* document);
HtmlNode* html_element_next(const HtmlNode* element);
HtmlNode* html_element_prev(const HtmlNode* element);
HtmlNode* html_tag_first(const HtmlDocument* document, i32 tag);  // null outside 0..143
HtmlNode* html_tag_last(const HtmlDocument* document, i32 tag);   // null outside 1..143
HtmlNode* html_tag_next(const HtmlNode* element);
HtmlNode* html_tag_prev(const HtmlNode* element);
i32 html_tag_count(const HtmlDocument* document, i32 tag);
bool html_tag_present(const HtmlDocument* document, i32 tag);
// The text of the first child of the first element with the tag (the title text for tag 110);
// true when it is not empty.
bool html_tag_first_text(const HtmlDocument* document, i32 tag, ByteSpan* out);

// Nodes.
i32 html_node_type(const HtmlNode* node);
i32 html_node_tag_id(const HtmlNode* node);
HtmlNode* html_node_first_child(const HtmlNode* node);
// For node types 2..12 out = the node's text, true when not empty; out untouched otherwise.
bool html_node_text(const HtmlDocument* document, const HtmlNode* node, ByteSpan* out);
i32 html_node_text_offset(const HtmlNode* node);
i32 html_node_text_length(const HtmlNode* node);
i32 html_node_text_end(const HtmlNode* node);
// out = the bytes [offset, offset + length) of the lexer buffer, clipped to its used size.
bool html_document_span_text(const HtmlDocument* document, ByteSpan* out, i32 offset, i32 length);

// Element attributes.
// The element's first attribute whose row id is the id (0 finds a block pseudo-attribute).
HtmlAttribute* html_element_attribute(const HtmlNode* element, i32 attribute_id);
bool html_attribute_value(const HtmlDocument* document, const HtmlAttribute* attribute,
                          ByteSpan* out);
bool html_attribute_has_value(const HtmlAttribute* attribute);
i32 html_attribute_decode_count(const HtmlAttribute* attribute);
// Leading decimal digits of the width (151) or height (57) attribute, at most 2147483647; -1
// when there is no such value or it does not start with a digit. Cached in the node.
i32 html_element_width(HtmlDocument* document, HtmlNode* element);
i32 html_element_height(HtmlDocument* document, HtmlNode* element);
// Whether the element's style value hides it; cached in the node.
bool html_element_hidden_by_style(HtmlDocument* document, HtmlNode* element,
                                  const WordMatcher* matcher);
// Whether the value of some URL attribute of the document holds dictionary-1 word `word_id`.
bool html_document_urls_contain_word(HtmlDocument* document, const WordMatcher* matcher,
                                     i32 word_id);

// Script records and the document's script cursor (one walk at a time).
i32 html_script_count(const HtmlDocument* document);
HtmlScript* html_script_first(HtmlDocument* document);
HtmlScript* html_script_next(HtmlDocument* document);
HtmlScript* html_script_last(HtmlDocument* document);
// out = the script's text; true whenever document and script are given, also for an empty text.
bool html_script_text(const HtmlDocument* document, const HtmlScript* script, ByteSpan* out);
i32 html_script_language(const HtmlScript* script);
HtmlNode* html_script_element(const HtmlScript* script);
