// The document queries: element walks, node texts, attributes, the cached width, height and
// hidden-by-style tests, and the script cursor.
#include "html/html_queries.h"

#include "text/word_matcher.h"

namespace {

// Tag ids index the document's per-tag arrays, which hold HTML_TAG_ID_COUNT (144) entries, so 0 to
// 143 pass and a negative id is refused before it can be used as an index.
bool tag_in_range(i32 tag) { return tag >= 0 && tag < HTML_TAG_ID_COUNT; }

const HtmlLexer* lexer_of(const HtmlDocument* document) {
    return document ? document->lexer : nullptr;
}

}  // namespace

HtmlNode* html_element_first(const HtmlDocument* document) {
    return document ? document->first : nullptr;
}

HtmlNode* html_element_last(const HtmlDocument* document) {
    return document ? document->last : nullptr;
}

i32 html_element_count(const HtmlDocument* document) {
    return document ? document->element_count : 0;
}

HtmlNode* html_element_next(const HtmlNode* element) { return element ? element->next : nullptr; }

HtmlNode* html_element_prev(const HtmlNode* element) { return element ? element->prev : nullptr; }

HtmlNode* html_tag_first(const HtmlDocument* document, i32 tag) {
    return document && tag_in_range(tag) ? document->tag_first[tag] : nullptr;
}

HtmlNode* html_tag_last(const HtmlDocument* document, i32 tag) {
    // Tag 0 is refused here, while html_tag_first and html_tag_count accept it.
    return document && tag >= 1 && tag < HTML_TAG_ID_COUNT ? document->tag_last[tag] : nullptr;
}

// Follows the chain of one tag, so a walk begun at html_tag_first visits only elements of that tag
// and skips the rest of the document.
HtmlNode* html_tag_next(const HtmlNode* element) {
    return element ? element->next_same_tag : nullptr;
}

HtmlNode* html_tag_prev(const HtmlNode* element) {
    return element ? element->prev_same_tag : nullptr;
}

i32 html_tag_count(const HtmlDocument* document, i32 tag) {
    return document && tag_in_range(tag) ? document->tag_count[tag] : 0;
}

bool html_tag_present(const HtmlDocument* document, i32 tag) {
    return html_tag_count(document, tag) > 0;
}

bool html_tag_first_text(const HtmlDocument* document, i32 tag, ByteSpan* out) {
    if (!out) return false;
    *out = {nullptr, 0};
    // The lookup gives null for a null document, so the document is known to exist once an element
    // is found. Only the first element counts: if it has no child, later ones of the same tag are
    // not tried.
    const HtmlNode* element = html_tag_first(document, tag);
    if (!element || !element->first_child) return false;
    return html_lexer_resolve_span(document->lexer, &element->first_child->text, out);
}

i32 html_node_type(const HtmlNode* node) { return node ? node->type : 0; }

// Nodes without a tag row, such as text and comments, give 0, the same answer as for a null node.
i32 html_node_tag_id(const HtmlNode* node) { return node && node->tag ? node->tag->id : 0; }

HtmlNode* html_node_first_child(const HtmlNode* node) { return node ? node->first_child : nullptr; }

bool html_node_text(const HtmlDocument* document, const HtmlNode* node, ByteSpan* out) {
    if (!document || !node || !out) return false;
    // The test relies on the numeric order of the node types: 2 to 12 pass, and HTML_NODE_XML_DECL
    // (13) falls outside.
    if (node->type < HTML_NODE_COMMENT || node->type > HTML_NODE_PHP_BLOCK) return false;
    return html_lexer_resolve_span(document->lexer, &node->text, out);
}

i32 html_node_text_offset(const HtmlNode* node) { return node ? node->text.offset : 0; }

i32 html_node_text_length(const HtmlNode* node) { return node ? node->text.length : 0; }

i32 html_node_text_end(const HtmlNode* node) {
    if (!node) return 0;
    // The sum is made in 64 bits because two large i32 values could overflow. Offset 2147483640
    // with length 100 gives 2147483740, which is returned as 2147483647.
    const i64 end = static_cast<i64>(node->text.offset) + node->text.length;
    return end > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<i32>(end);
}

bool html_document_span_text(const HtmlDocument* document, ByteSpan* out, i32 offset,
                             i32 length) {
    if (!out) return false;
    const HtmlSpan span{offset, length};
    return html_lexer_resolve_span(lexer_of(document), &span, out);
}

// Walks the list in reading order, so when an attribute is repeated the first one wins.
HtmlAttribute* html_element_attribute(const HtmlNode* element, i32 attribute_id) {
    if (!element || !element->attributes) return nullptr;
    for (PtrListNode* n = element->attributes->first; n; n = n->next) {
        auto* attribute = static_cast<HtmlAttribute*>(n->data);
        // An attribute without a row counts as id 0, so asking for 0 finds it as well as one whose
        // row has id 0.
        const i32 id = attribute->row ? attribute->row->id : 0;
        if (id == attribute_id) return attribute;
    }
    return nullptr;
}

bool html_attribute_value(const HtmlDocument* document, const HtmlAttribute* attribute,
                          ByteSpan* out) {
    if (!out) return false;
    if (!attribute) {
        *out = {nullptr, 0};
        return false;
    }
    return html_lexer_resolve_span(lexer_of(document), &attribute->value, out);
}

// Looks only at the recorded length. html_attribute_value can still fail for such an attribute if
// its span starts past the used part of the buffer.
bool html_attribute_has_value(const HtmlAttribute* attribute) {
    return attribute && attribute->value.length > 0;
}

i32 html_attribute_decode_count(const HtmlAttribute* attribute) {
    return attribute && attribute->decode_events ? attribute->decode_events->count : 0;
}

namespace {

// The leading decimal digits of the attribute's value, at most 2147483647; -1 without a value
// that starts with a digit.
i32 leading_number(const HtmlDocument* document, const HtmlNode* element, i32 attribute_id) {
    ByteSpan value;
    if (!html_attribute_value(document, html_element_attribute(element, attribute_id), &value))
        return -1;
    // A resolved value has at least one byte, so the first can be read without a length check.
    // Leading white space or a sign gives -1.
    if (value.data[0] < '0' || value.data[0] > '9') return -1;
    i64 number = 0;
    for (u32 i = 0; i < value.length && value.data[i] >= '0' && value.data[i] <= '9'; ++i) {
        number = number * 10 + (value.data[i] - '0');
        // Checking after each digit keeps the 64-bit number small however long the value is.
        // "300px" gives 300, and "99999999999" stops at its tenth digit with 2147483647.
        if (number >= 0x7FFFFFFF) return 0x7FFFFFFF;
    }
    return static_cast<i32>(number);
}

}  // namespace

i32 html_element_width(HtmlDocument* document, HtmlNode* element) {
    if (!document || !element) return -1;
    // A separate flag is needed because -1 is a valid cached answer. Once it is set, the attribute
    // is not read again.
    if (!element->width_known) {
        element->width = leading_number(document, element, HTML_ATTR_WIDTH);
        element->width_known = 1;
    }
    return element->width;
}

i32 html_element_height(HtmlDocument* document, HtmlNode* element) {
    if (!document || !element) return -1;
    if (!element->height_known) {
        element->height = leading_number(document, element, HTML_ATTR_HEIGHT);
        element->height_known = 1;
    }
    return element->height;
}

namespace {

// Dictionary-1 words of the style test: two that clear it, then the hiding words, of which only
// the first one found counts.
const i32 kStyleShownWords[] = {141, 1358};
// The order matters: the first id in this list that is found decides, not the word standing
// earliest in the value.
const i32 kStyleHidingWords[] = {100, 497, 475, 1557, 770, 401, 600, 844, 226, 729};

bool style_hides(const HtmlDocument* document, const HtmlNode* element,
                 const WordMatcher* matcher) {
    ByteSpan value;
    if (!html_attribute_value(document, html_element_attribute(element, HTML_ATTR_STYLE), &value))
        return false;
    // Either of these words anywhere in the value ends the test before a hiding word is looked
    // for.
    for (i32 id : kStyleShownWords)
        if (matcher_find_word(matcher, &value, id)) return false;
    for (i32 id : kStyleHidingWords) {
        const u8* at = matcher_find_word(matcher, &value, id);
        if (!at) continue;
        // The word must open the value or follow a space or semicolon. Any other preceding byte
        // gives false at once, without trying the remaining ids. The first comparison also keeps
        // at[-1] from reading before the value.
        return at == value.data || at[-1] == ' ' || at[-1] == ';';
    }
    return false;
}

}  // namespace

bool html_element_hidden_by_style(HtmlDocument* document, HtmlNode* element,
                                  const WordMatcher* matcher) {
    if (!document || !element || !matcher) return false;
    // The matcher is used only on the first call for an element; later calls return the cached
    // answer whatever matcher they pass.
    if (!element->hidden_known) {
        element->hidden_by_style = style_hides(document, element, matcher) ? 1 : 0;
        element->hidden_known = 1;
    }
    return element->hidden_by_style != 0;
}

bool html_document_urls_contain_word(HtmlDocument* document, const WordMatcher* matcher,
                                     i32 word_id) {
    if (!document || !matcher || !document->url_attributes) return false;
    // Each word is looked for in the URLs once per document: rules ask per element.
    constexpr i32 kWords = 1725;
    // Ids outside 0 to 1724 would index past the answer array, so they skip the cache and are
    // searched for on every call.
    const bool cacheable = word_id >= 0 && word_id < kWords;
    // The array is made on the first cacheable question. Without it the answer is still found, by
    // a fresh search each time.
    if (cacheable && !document->url_word_answers && document->services)
        document->url_word_answers =
            static_cast<u8*>(host_alloc_zeroed(1, kWords, document->services));
    // A zero byte means not asked yet, so "absent" needs its own value, 1, and is remembered just
    // like a hit. The answer is not tied to the matcher or to URLs added later.
    if (cacheable && document->url_word_answers && document->url_word_answers[word_id])
        return document->url_word_answers[word_id] == 2;
    bool found = false;
    for (PtrListNode* n = document->url_attributes->first; n && !found; n = n->next) {
        ByteSpan value;
        if (!html_attribute_value(document, static_cast<HtmlAttribute*>(n->data), &value))
            continue;
        found = matcher_find_word(matcher, &value, word_id) != nullptr;
    }
    if (cacheable && document->url_word_answers) document->url_word_answers[word_id] = found ? 2 : 1;
    return found;
}

i32 html_script_count(const HtmlDocument* document) {
    return document && document->scripts ? document->scripts->count : 0;
}

namespace {

// Callers must have checked the document, which is dereferenced here without a test.
HtmlScript* script_at_cursor(const HtmlDocument* document) {
    return document->script_cursor ? static_cast<HtmlScript*>(document->script_cursor->data)
                                   : nullptr;
}

}  // namespace

// The cursor lives in the document, so starting a second walk inside a first one moves the outer
// walk too.
HtmlScript* html_script_first(HtmlDocument* document) {
    if (!document || !document->scripts) return nullptr;
    document->script_cursor = document->scripts->first;
    return script_at_cursor(document);
}

HtmlScript* html_script_next(HtmlDocument* document) {
    // Past the last script the cursor is null, so further calls keep returning null until
    // html_script_first or html_script_last sets it again.
    if (!document || !document->script_cursor) return nullptr;
    document->script_cursor = document->script_cursor->next;
    return script_at_cursor(document);
}

HtmlScript* html_script_last(HtmlDocument* document) {
    if (!document || !document->scripts) return nullptr;
    document->script_cursor = document->scripts->last;
    return script_at_cursor(document);
}

bool html_script_text(const HtmlDocument* document, const HtmlScript* script, ByteSpan* out) {
    if (!out) return false;
    *out = {nullptr, 0};
    if (!document || !script) return false;
    // The result is ignored on purpose: an empty script leaves out empty but still counts as
    // success.
    html_lexer_resolve_span(document->lexer, &script->text, out);
    return true;
}

// A null script gives HTML_LANGUAGE_NONE, which is 1 and not 0.
i32 html_script_language(const HtmlScript* script) {
    return script ? script->language : HTML_LANGUAGE_NONE;
}

HtmlNode* html_script_element(const HtmlScript* script) { return script ? script->owner : nullptr; }
