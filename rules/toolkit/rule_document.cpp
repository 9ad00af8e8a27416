// Document queries for the rules. The document query functions land with the document query
// functions of the HTML parser; until they do, every query answers as it does for a missing
// document (0, -1, null or false), so rules that need a document do not hold.
#include "rules/toolkit/rule_document.h"

// Answers each document query with a fixed value and follows no document, node, script or URL
// pointer. Counts of 0 agree with the null first and last answers, so a walk from a first query
// through its next query ends before its first round. Of the queries with an out span, only the
// attribute value query writes to it; the others leave the caller's span as it was.
i32 doc_element_count(const HtmlDocument*) { return 0; }
HtmlNode* doc_element_first(const HtmlDocument*) { return nullptr; }
HtmlNode* doc_element_last(const HtmlDocument*) { return nullptr; }
HtmlNode* doc_element_next(const HtmlNode*) { return nullptr; }
HtmlNode* doc_element_prev(const HtmlNode*) { return nullptr; }
HtmlNode* doc_tag_first(const HtmlDocument*, i32) { return nullptr; }
HtmlNode* doc_tag_next(const HtmlNode*) { return nullptr; }
HtmlNode* doc_tag_prev(const HtmlNode*) { return nullptr; }
i32 doc_tag_count(const HtmlDocument*, i32) { return 0; }
bool doc_tag_present(const HtmlDocument*, i32) { return false; }
bool doc_tag_first_text(HtmlDocument*, i32, ByteSpan*) { return false; }

i32 doc_node_type(const HtmlNode*) { return 0; }
i32 doc_node_tag_id(const HtmlNode*) { return 0; }
HtmlNode* doc_node_first_child(const HtmlNode*) { return nullptr; }
bool doc_node_text(HtmlDocument*, const HtmlNode*, ByteSpan*) { return false; }
// Offset, length and end are 0 together, so offset + length == end still holds and the range is
// empty.
i32 doc_node_text_offset(const HtmlNode*) { return 0; }
i32 doc_node_text_length(const HtmlNode*) { return 0; }
i32 doc_node_text_end(const HtmlNode*) { return 0; }
bool doc_span_text(HtmlDocument*, ByteSpan*, i32, i32) { return false; }

HtmlAttribute* doc_element_attribute(const HtmlNode*, i32) { return nullptr; }
bool doc_attribute_value(HtmlDocument*, const HtmlAttribute*, ByteSpan* out) {
    // A caller that reads the span despite the false result finds it empty instead of holding
    // earlier bytes.
    if (out) *out = ByteSpan{nullptr, 0};
    return false;
}
HtmlUrl* doc_attribute_url(HtmlDocument*, HtmlAttribute*) { return nullptr; }
const ByteSpan* doc_url_text(const HtmlUrl*) { return nullptr; }
const ByteSpan* doc_url_host(const HtmlUrl*) { return nullptr; }
const ByteSpan* doc_url_file_name(const HtmlUrl*) { return nullptr; }
i32 doc_url_scheme_id(const HtmlUrl*) { return 0; }
i32 doc_url_extension_id(const HtmlUrl*) { return 0; }
// -1 stays apart from a real size of 0, yet it passes a lone upper bound: width <= 10 holds for
// it, so a rule needs a lower bound too.
i32 doc_element_width(HtmlDocument*, HtmlNode*) { return -1; }
i32 doc_element_height(HtmlDocument*, HtmlNode*) { return -1; }
bool doc_element_hidden_by_style(HtmlDocument*, HtmlNode*, const WordMatcher*) { return false; }

i32 doc_script_count(const HtmlDocument*) { return 0; }
HtmlScript* doc_script_first(HtmlDocument*) { return nullptr; }
HtmlScript* doc_script_last(HtmlDocument*) { return nullptr; }
HtmlScript* doc_script_next(HtmlDocument*) { return nullptr; }
bool doc_script_text(HtmlDocument*, const HtmlScript*, ByteSpan*) { return false; }
// The answer is 1 even for a null script, so comparing it with 0 does not detect a missing one.
i32 doc_script_language(const HtmlScript*) { return 1; }
HtmlNode* doc_script_element(const HtmlScript*) { return nullptr; }
