// Features of the parsed page (counts, title, form, button) and of an embedded command text. The
// setters' statuses are ignored: a refused value leaves its feature unset.
#include "module/char_class.h"
#include "rules/html_pdf/html_features.h"
#include "rules/toolkit/rule_document.h"
#include "text/dictionaries.h"
#include "text/word_matcher.h"

namespace {

enum : i32 {
    TAG_BUTTON = 18,
    TAG_DIV = 29,
    TAG_FORM = 36,
    TAG_IMG = 51,
    TAG_INPUT = 52,
    TAG_OPTION = 77,
    TAG_SCRIPT = 91,
    TAG_SELECT = 92,
    TAG_STYLE = 100,
    TAG_TITLE = 110,
    TAG_COMMAND = 123,
};
enum : i32 { ATTR_ACTION = 5 };

void set_bytes(FeatureSet* f, u32 id, const ByteSpan& x, const HostServices* s) {
    features_set_bytes(f, id, x.data, x.length, s);
}

// The length test comes first because callers pass remainders that can reach 0, as when a text
// ends right after "</".
bool starts2(const u8* text, i32 length, i32 k) { return length > 0 && dict_starts_with(text, length, DICT_2, k); }

}  // namespace

// The title, form and button steps run in that order, and the status returned is that of
// featx_form_features. A null argument fails before any feature is set.
Status featx_html_document_features(FeatureSet* features, HtmlDocument* doc, const HostServices* services) {
    if (!features || !doc || !services) return STATUS_BAD_ARGUMENT;
    features_set_number(features, 15016, doc_element_count(doc));
    // Pairs each feature id with the tag whose count it takes. 15022 stays outside the table
    // because it comes from doc_script_count, not from a tag count like 15021.
    const struct {
        u32 id;
        i32 tag;
    } counts[] = {{15017, TAG_TITLE}, {15018, TAG_FORM},   {15019, TAG_INPUT}, {15020, TAG_BUTTON},
                  {15021, TAG_SCRIPT}, {15023, TAG_DIV},   {15024, TAG_STYLE}, {15025, TAG_IMG}};
    for (const auto& c : counts) features_set_number(features, c.id, doc_tag_count(doc, c.tag));
    features_set_number(features, 15022, doc_script_count(doc));
    features_set_number(features, 15026, doc_tag_count(doc, TAG_OPTION));

    ByteSpan title{};
    if (doc_tag_first_text(doc, TAG_TITLE, &title) && title.data && title.length > 0) {
        set_bytes(features, 18002, title, services);
        features_set_number(features, 15029, static_cast<i32>(title.length));
        // 10018 depends on 10022: the title text is matched only once a listed prefix has been
        // found.
        if (featx_title_has_listed_prefix(&title)) {
            features_set_flag(features, 10022, 1);
            if (featx_match_title_text(&title, services)) features_set_flag(features, 10018, 1);
        }
    }
    const Status status = featx_form_features(features, doc, services);
    ByteSpan button{};
    if (!status_failed(status) && doc_tag_first_text(doc, TAG_BUTTON, &button) && button.data &&
        button.length > 0 && featx_match_button_text(&button, services))
        features_set_flag(features, 10020, 1);
    return status;
}

// Measures one form, then looks for an input from that form on. If the form yields none, or there
// is no form, the search is repeated from the page's first input, so 10019 and 10021 can be set on
// a page without forms.
Status featx_form_features(FeatureSet* features, HtmlDocument* doc, const HostServices* services) {
    if (!features || !doc || !services) return STATUS_BAD_ARGUMENT;
    HtmlNode* form = doc_tag_first(doc, TAG_FORM);
    if (form) {
        // With three or more form nodes, the first gives way to the one
        // featx_find_form_with_action picks. If it picks none, the first is kept.
        if (doc_tag_count(doc, TAG_FORM) > 2) {
            if (HtmlNode* telling = featx_find_form_with_action(doc, form)) form = telling;
        }
        features_set_number(features, 15027, doc_node_text_length(form));
        const i32 a = doc_node_text_offset(form);
        const HtmlNode* after = doc_tag_next(form);
        // b is 0 when no form node follows. Otherwise b - a is the distance to the next one:
        // offsets 200 and 950 give 750 for 15028.
        const i32 b = after ? doc_node_text_offset(after) : 0;
        if (b > 0 && b > a) features_set_number(features, 15028, b - a);

        ByteSpan action{};
        if (doc_attribute_value(doc, doc_element_attribute(form, ATTR_ACTION), &action) && action.data &&
            action.length > 0) {
            const i32 n = static_cast<i32>(action.length);
            features_set_number(features, 15035, n);
            set_bytes(features, 18007, action, services);
            // Tests the last four bytes, so an action of 10 bytes is tested from offset 6. An
            // action of only four bytes does not qualify.
            if (n > 4 && starts2(action.data + n - 4, 4, 440)) features_set_flag(features, 10037, 1);
        }

        const HtmlNode* select = doc_tag_first(doc, TAG_SELECT);
        if (select && a < doc_node_text_offset(select)) {
            const HtmlNode* next_select = doc_tag_next(select);
            const i32 c = next_select ? doc_node_text_offset(next_select) : 0;
            // c is 0 when no select node follows. With b at 900, c = 0 sets 15039 to 0 without
            // counting and c = 700 counts options, while c = 950 leaves the feature unset. With b
            // at 0 it is never set.
            if (c < b) {
                i32 n = 0;
                if (c != 0) {
                    const HtmlNode* o = doc_tag_first(doc, TAG_OPTION);
                    // The walk begins at the document's first option node and ends at offset c. A
                    // node passed over by continue still uses up one of the 13 steps.
                    for (i32 steps = 0; o && steps < 13 && doc_node_text_offset(o) < c; ++steps, o = doc_tag_next(o)) {
                        ByteSpan t{};
                        if (doc_node_type(o) != DOC_NODE_START_TAG) continue;
                        const HtmlNode* child = doc_node_first_child(o);
                        if (child && doc_node_text(doc, child, &t) && t.data && t.length >= 3 && t.length <= 10 &&
                            featx_match_option_text(&t, services))
                            ++n;
                    }
                }
                features_set_number(features, 15039, n);
            }
        }

        if (HtmlNode* input = featx_find_form_input(doc, form, b, services)) {
            features_set_flag(features, 10019, 1);
            if (featx_match_form_inputs(doc, input, b, services)) features_set_flag(features, 10021, 1);
            return STATUS_OK;
        }
    }
    // Reached without a form, or when the form's search found no input. The 0 takes the place of
    // the offset b passed above.
    HtmlNode* first_input = doc_tag_first(doc, TAG_INPUT);
    HtmlNode* input = featx_find_form_input(doc, first_input, 0, services);
    if (first_input && input) {
        features_set_flag(features, 10019, 1);
        if (featx_match_form_inputs(doc, input, 0, services)) features_set_flag(features, 10021, 1);
    }
    return STATUS_OK;
}

// Walks the text once and tests dictionary words only where a run of letters begins, collecting
// one bit for each word found. The cases are lower-case letters, so a word starting with a capital
// sets nothing.
i32 featx_command_word_flags(const ByteSpan* text) {
    if (!text || !text->data || text->length == 0) return 0;
    const u8* t = text->data;
    const i32 n = static_cast<i32>(text->length);
    i32 flags = 0;
    bool word_start = char_is(t[0], CHAR_LETTER);
    // The last ten bytes start no word, so a text of ten bytes or fewer gives 0. The bound also
    // keeps the read of t[i + 1] inside the text.
    for (i32 i = 0; i < n - 10; ++i) {
        if (!word_start) {
            // Looks one byte ahead so that the next pass lands on the word's first letter. In "x
            // cab ..." the blank at 1 arms the test for 'c' at 2, and 'a' at 3 is passed over.
            if (!char_is(t[i], CHAR_LETTER) && char_is(t[i + 1], CHAR_LETTER)) word_start = true;
            continue;
        }
        word_start = false;
        const u8* at = t + i;
        const i32 rest = n - i;
        switch (t[i]) {
        case 'c':
            // At one position word 417 wins over word 69, but both bits can be set from different
            // places in the text.
            if (starts2(at, rest, 417))
                flags |= 0x01;
            else if (starts2(at, rest, 69))
                flags |= 0x04;
            break;
        case 'w':
            if (starts2(at, rest, 34)) flags |= 0x02;
            break;
        case 'b':
            if (starts2(at, rest, 220)) flags |= 0x08;
            break;
        case 'p':
            if (starts2(at, rest, 139)) flags |= 0x10;
            break;
        case 'm':
            if (starts2(at, rest, 115)) flags |= 0x20;
            break;
        default:
            break;
        }
    }
    return flags;
}

// Gives the bytes between the first '>' and the first "</" followed by word id. The result points
// into text and owns nothing, it can be empty, and out is left untouched on false.
bool featx_find_closing_tag_text(const u8* text, i32 length, i32 id, ByteSpan* out) {
    if (!text || !out) return false;
    i32 b = 0;
    for (i32 i = 0; i < length; ++i) {
        if (b == 0) {
            // b can double as the "not found yet" mark because a found '>' makes it at least 1. In
            // "<x>ab</x" b becomes 3 and the '<' at 5 gives a length of 2.
            if (text[i] == '>') b = i + 1;
            continue;
        }
        // The byte after the last one is not read: a closing tag needs the word after "</" anyway.
        if (text[i] == '<' && i + 1 < length && text[i + 1] == '/' && starts2(text + i + 2, length - i - 2, id)) {
            *out = ByteSpan{const_cast<u8*>(text + b), static_cast<u32>(i - b)};
            return true;
        }
    }
    return false;
}

namespace {

// The command element and the text enclosed by the next word-1079 element after it.
void command_element_features(const WordMatcher* matcher, FeatureSet* features, const ByteSpan& text,
                              HtmlDocument* doc, const HostServices* services) {
    const i32 n = static_cast<i32>(text.length);
    if (n < 1025 || n > 4095 || doc_element_count(doc) >= 10 || doc_tag_count(doc, TAG_COMMAND) != 2) return;
    const HtmlNode* command = doc_tag_first(doc, TAG_COMMAND);
    const HtmlNode* child = doc_node_first_child(command);
    ByteSpan x{};
    if (!child || !doc_node_text(doc, child, &x) || !x.data || x.length == 0) return;
    const i32 e = doc_node_text_end(command);
    // The element's end offset indexes the document's buffer: it must fall inside the scan text.
    if (e <= n / 3 || e > n) return;
    ByteSpan v{text.data + e, static_cast<u32>(n - e)};
    if (!matcher_seek_word(matcher, &v, &v, 1079)) return;
    // More than 30 bytes makes data[9] readable and leaves at least 21 bytes after the ten cut off
    // below, so m - 20 stays positive.
    if (v.length <= 30 || v.data[9] != '>') return;
    v = ByteSpan{v.data + 10, v.length - 10};
    const i32 m = static_cast<i32>(v.length);
    i32 i = 0;
    while (i < m - 20 && !(v.data[i] == '<' && v.data[i + 1] == '/')) ++i;
    // Only the first "</" counts: if another word follows it, nothing is set. Since i is below m -
    // 20, the nine bytes compared lie inside v. An empty enclosed text is refused too.
    if (i >= m - 20 || !dict_starts_with(v.data + i + 2, 9, DICT_1, 1079) || i <= 0) return;
    features_set_number(features, 15036, static_cast<i32>(x.length));
    features_set_number(features, 15037, i);
    set_bytes(features, 18008, x, services);
    set_bytes(features, 18009, ByteSpan{v.data, static_cast<u32>(i)}, services);
}

// Works on a private copy without the '^' bytes, so a word broken up by them is matched whole:
// "ab^c^d" becomes "abcd". If the allocation fails, no feature is set.
void set_command_text(FeatureSet* features, const ByteSpan& enclosed, const HostServices* services) {
    auto* copy = static_cast<u8*>(host_alloc_zeroed(enclosed.length + 1, 1, services));
    if (!copy) return;
    u32 k = 0;
    for (u32 j = 0; j < enclosed.length; ++j) {
        if (enclosed.data[j] != '^') copy[k++] = enclosed.data[j];
    }
    copy[k] = 0;
    // Five bytes are enough for 15040 and 18010, but the word flags need more than ten, so a text
    // of 5 to 10 bytes sets no flag from the table below.
    if (k > 4) {
        features_set_number(features, 15040, static_cast<i32>(k));
        features_set_bytes(features, 18010, copy, k, services);
        const ByteSpan c{copy, k};
        const i32 flags = featx_command_word_flags(&c);
        // The ids do not follow the order of the bits: 0x04 goes to 10034 and 0x10 to 10032. Keep
        // each pair together when changing the table.
        const struct {
            i32 bit;
            u32 id;
        } bits[] = {{0x01, 10031}, {0x02, 10033}, {0x04, 10034}, {0x08, 10035}, {0x10, 10032}, {0x20, 10036}};
        for (const auto& b : bits) {
            if (flags & b.bit) features_set_flag(features, b.id, 1);
        }
    }
    host_free(copy, services);
}

// The embedded command text inside the first 2048 bytes of a page of one element at most.
void embedded_text_features(FeatureSet* features, const ByteSpan& text, HtmlDocument* doc,
                            const HostServices* services) {
    const i32 length = static_cast<i32>(text.length);
    if (length < 501 || length > 65535 || doc_element_count(doc) >= 2) return;
    // The lower limit of 501 bytes guarantees that these 60 bytes exist.
    const ByteSpan head{text.data, 60};
    if (!dict2_occurs_in(348, &head, services)) return;
    const u8* t = text.data;
    const i32 n = length < 2048 ? length : 2048;
    for (i32 c = 60; c < n - 10; ++c) {
        if (t[c] != '<' || !(t[c - 1] == '>' || char_is(t[c - 1], CHAR_BLANK))) continue;
        ByteSpan enclosed{};
        if (t[c + 1] == 'd' && starts2(t + c + 1, n - c - 1, 578) &&
            featx_find_closing_tag_text(t + c, n - c, 578, &enclosed)) {
            set_command_text(features, enclosed, services);
            // Moves on past as many bytes as were enclosed and keeps scanning, so a later word-578
            // element is handled as well. A word-174 element ends the scan instead.
            c += static_cast<i32>(enclosed.length);
        } else if (t[c + 1] == 'h' && starts2(t + c + 1, n - c - 1, 174) &&
                   featx_find_closing_tag_text(t + c, n - c, 174, &enclosed)) {
            set_bytes(features, 18011, enclosed, services);
            return;
        }
    }
}

}  // namespace

Status featx_embedded_command_features(const WordMatcher* matcher, FeatureSet* features, const ByteSpan* text,
                                       HtmlDocument* doc, const HostServices* services) {
    if (!matcher || !features || !text || !doc || !services) return STATUS_BAD_ARGUMENT;
    if (!text->data || text->length < 10) return STATUS_OK;
    if (!dict_starts_with(text->data, 10, DICT_1, 202) && !dict_starts_with(text->data + 1, 10, DICT_1, 202))
        return STATUS_OK;
    // Set before the two searches, so it stands even when neither finds anything. Each search
    // applies its own length and element limits.
    features_set_flag(features, 10030, 1);
    command_element_features(matcher, features, *text, doc, services);
    embedded_text_features(features, *text, doc, services);
    return STATUS_OK;
}
