// Predicates over titles, buttons, options, forms and inputs. Word tests are on dictionary 2:
// "starts with" compares the text's head, "contains" searches the whole text. A walk includes the
// node it starts from; a limit above 0 ends a walk at the first element whose text offset passes it.
#include <initializer_list>

#include "rules/html_pdf/html_features.h"
#include "rules/toolkit/rule_document.h"
#include "text/dictionaries.h"
#include "text/word_matcher.h"

namespace {

enum : i32 { TAG_FORM = 36, TAG_INPUT = 52 };
enum : i32 { ATTR_ACTION = 5, ATTR_TYPE = 143, ATTR_VALUE = 146 };

// The null check on the data comes first, so an attribute or title without text fails the test and
// never reaches the dictionary.
bool starts(const ByteSpan& t, i32 k) { return t.data && dict_starts_with(t.data, static_cast<i32>(t.length), DICT_2, k); }
bool holds(const ByteSpan& t, i32 k, const HostServices* s) { return t.data && dict2_occurs_in(k, &t, s); }
i32 length_of(const ByteSpan& t) { return static_cast<i32>(t.length); }

bool start_or_start_end(const HtmlNode* e) {
    const i32 type = doc_node_type(e);
    return type == DOC_NODE_START_TAG || type == DOC_NODE_START_END_TAG;
}

// The comparison is strict: with limit 500 an element at offset 500 is still visited and one at
// 501 ends the walk.
bool past_limit(const HtmlNode* e, i32 limit) { return limit > 0 && doc_node_text_offset(e) > limit; }

// An empty value counts as a missing one, so after true the callers may read at least one byte of
// out.
bool value_of(HtmlDocument* doc, const HtmlNode* e, i32 attribute, ByteSpan* out) {
    return doc_attribute_value(doc, doc_element_attribute(e, attribute), out) && out->data && out->length > 0;
}

}  // namespace

bool featx_match_button_text(const ByteSpan* text, const HostServices* services) {
    // The shortest text accepted is 4 bytes.
    if (!text || !services || length_of(*text) <= 3) return false;
    const ByteSpan& t = *text;
    if (holds(t, 381, services) || holds(t, 320, services) || holds(t, 431, services) || starts(t, 14)) return true;
    // Word 499 at the head is not enough alone; word 528 must also occur somewhere in the text.
    return starts(t, 499) && holds(t, 528, services);
}

bool featx_match_option_text(const ByteSpan* text, const HostServices* services) {
    if (!text || !services || length_of(*text) < 3 || length_of(*text) > 8) return false;
    for (const i32 k : {261, 505, 459, 333, 245}) {
        if (holds(*text, k, services)) return true;
    }
    return false;
}

bool featx_match_title_text(const ByteSpan* title, const HostServices* services) {
    if (!title || !services || length_of(*title) > 64) return false;
    const ByteSpan& t = *title;
    // The first head word that fits decides. A title starting with 109 but lacking 320 or 544 is
    // rejected here, without trying the later heads.
    if (starts(t, 109)) return holds(t, 320, services) && holds(t, 544, services);
    if (starts(t, 305)) return true;
    if (starts(t, 544)) return starts(t, 285) || (holds(t, 325, services) && holds(t, 98, services));
    return starts(t, 549) && holds(t, 479, services);
}

bool featx_title_has_listed_prefix(const ByteSpan* title) {
    if (!title || length_of(*title) < 4) return false;
    // Only the head is compared, so this needs no host services and accepts titles that the fuller
    // title match turns down.
    for (const i32 k : {544, 559, 505, 549, 109}) {
        if (starts(*title, k)) return true;
    }
    return false;
}

HtmlNode* featx_find_form_with_action(HtmlDocument* doc, HtmlNode* form) {
    if (!doc) return nullptr;
    if (!form) form = doc_tag_first(doc, TAG_FORM);
    HtmlNode* f = form;
    // Skipped nodes use up steps too, because continue still runs the increment and the advance.
    for (i32 steps = 0; f && steps < 10; ++steps, f = doc_tag_next(f)) {
        ByteSpan a{};
        if (doc_node_type(f) != DOC_NODE_START_TAG || !value_of(doc, f, ATTR_ACTION, &a)) continue;
        const i32 n = length_of(a);
        // The last 4 bytes are compared with word 440. The lower bound keeps the pointer inside
        // the value: for n = 16 it reads bytes 12 to 15.
        if (n >= 4 && n <= 16 && dict_starts_with(a.data + n - 4, 4, DICT_2, 440)) return f;
        if (n == 1 && a.data[0] == '#') return f;
    }
    return nullptr;
}

HtmlNode* featx_find_form_input(HtmlDocument* doc, HtmlNode* start, i32 limit, const HostServices* services) {
    if (!doc || !start || !services) return nullptr;
    HtmlNode* input = nullptr;
    HtmlNode* e = start;
    // This walk crosses elements of any tag to reach the first input; the second then follows
    // inputs only, with its own budget of 50 steps.
    for (i32 steps = 0; e && steps < 10 && !past_limit(e, limit); ++steps, e = doc_element_next(e)) {
        if (doc_node_tag_id(e) == TAG_INPUT && start_or_start_end(e)) {
            input = e;
            break;
        }
    }
    // It begins at the input just found, so that one is tested as well; if none was found the loop
    // does not run.
    for (i32 steps = 0; input && steps < 50 && !past_limit(input, limit); ++steps, input = doc_tag_next(input)) {
        ByteSpan t{};
        if (start_or_start_end(input) && value_of(doc, input, ATTR_TYPE, &t) && length_of(t) >= 8 && starts(t, 308))
            return input;
    }
    return nullptr;
}

bool featx_match_form_inputs(HtmlDocument* doc, HtmlNode* input, i32 limit, const HostServices* services) {
    if (!input || !services) return false;
    HtmlNode* e = input;
    for (i32 steps = 0; e && steps < 10 && !past_limit(e, limit); ++steps, e = doc_tag_next(e)) {
        ByteSpan t{};
        ByteSpan v{};
        if (!start_or_start_end(e) || !value_of(doc, e, ATTR_TYPE, &t)) continue;
        // A failed type or value test only moves on to the next input.
        if (length_of(t) < 6 || length_of(t) > 8 || !starts(t, 270) || !value_of(doc, e, ATTR_VALUE, &v)) continue;
        const i32 n = length_of(v);
        // The length ranges overlap, so one value may get two tries: 16 bytes is tested against
        // 381 and then 320, 9 bytes only against 154, and 11 bytes matches nothing.
        if (n >= 12 && n <= 20 && starts(v, 381)) return true;
        if (n >= 8 && n <= 10 && starts(v, 154)) return true;
        if (n >= 15 && n <= 30 && starts(v, 320) && (holds(v, 353, services) || holds(v, 170, services))) return true;
    }
    return false;
}
