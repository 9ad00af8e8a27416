// The document queries the rules make of the scan's HtmlDocument: each doc_ name stands for the
// document query of the same name (doc_tag_first is html_tag_first, ...), so a rule reads like its
// line. Every query is null-safe: a missing document, node, attribute, script or URL gives 0, -1,
// null or false.
#pragma once

#include "html/html_queries.h"
#include "html/url_analysis.h"

// Node types of the document.
enum : i32 {
    DOC_NODE_COMMENT = HTML_NODE_COMMENT,
    DOC_NODE_TEXT = HTML_NODE_TEXT,
    DOC_NODE_START_TAG = HTML_NODE_START_TAG,
    DOC_NODE_END_TAG = HTML_NODE_END_TAG,
    DOC_NODE_START_END_TAG = HTML_NODE_START_END_TAG,
};

// Elements.
inline constexpr auto& doc_element_count = html_element_count;
inline constexpr auto& doc_element_first = html_element_first;
inline constexpr auto& doc_element_last = html_element_last;
inline constexpr auto& doc_element_next = html_element_next;
inline constexpr auto& doc_element_prev = html_element_prev;
inline constexpr auto& doc_tag_first = html_tag_first;
inline constexpr auto& doc_tag_next = html_tag_next;
inline constexpr auto& doc_tag_prev = html_tag_prev;
inline constexpr auto& doc_tag_count = html_tag_count;
inline constexpr auto& doc_tag_present = html_tag_present;
inline constexpr auto& doc_tag_first_text = html_tag_first_text;

// Nodes and their text spans.
inline constexpr auto& doc_node_type = html_node_type;
inline constexpr auto& doc_node_tag_id = html_node_tag_id;
inline constexpr auto& doc_node_first_child = html_node_first_child;
inline constexpr auto& doc_node_text = html_node_text;
inline constexpr auto& doc_node_text_offset = html_node_text_offset;
inline constexpr auto& doc_node_text_length = html_node_text_length;
inline constexpr auto& doc_node_text_end = html_node_text_end;
inline constexpr auto& doc_span_text = html_document_span_text;

// Attributes and URLs.
inline constexpr auto& doc_element_attribute = html_element_attribute;
inline constexpr auto& doc_attribute_value = html_attribute_value;
inline constexpr auto& doc_attribute_url = html_attribute_url;
inline constexpr auto& doc_url_text = html_url_text;
inline constexpr auto& doc_url_host = html_url_host;
inline constexpr auto& doc_url_file_name = html_url_file_name;
inline constexpr auto& doc_url_scheme_id = html_url_scheme_id;
inline constexpr auto& doc_url_extension_id = html_url_extension_id;
inline constexpr auto& doc_element_width = html_element_width;
inline constexpr auto& doc_element_height = html_element_height;
inline constexpr auto& doc_element_hidden_by_style = html_element_hidden_by_style;

// Script records and the document's script cursor.
inline constexpr auto& doc_script_count = html_script_count;
inline constexpr auto& doc_script_first = html_script_first;
inline constexpr auto& doc_script_last = html_script_last;
inline constexpr auto& doc_script_next = html_script_next;
inline constexpr auto& doc_script_text = html_script_text;
inline constexpr auto& doc_script_language = html_script_language;
inline constexpr auto& doc_script_element = html_script_element;

// Attribute decode events and the query and path parts of a URL.
inline constexpr auto& doc_attribute_decode_count = html_attribute_decode_count;
inline constexpr auto& doc_url_query = html_url_query;
inline constexpr auto& doc_url_path = html_url_path;

// The last element of a tag, and the top-level-domain id of a URL.
inline constexpr auto& doc_tag_last = html_tag_last;
inline constexpr auto& doc_url_tld_id = html_url_tld_id;
