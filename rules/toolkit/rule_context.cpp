// The rule context: views of the scan state, guards, the report protocol and the terms that use
// the scan's matcher and services.
#include "rules/toolkit/rule_context.h"

#include "html/html_document.h"
#include "rules/html_pdf/script_blocks.h"
#include "text/dictionaries.h"
#include "text/statistics.h"
#include "text/text_helpers.h"
#include "text/word_matcher.h"

namespace {

// Gathers the pointers, spans and numbers of one scan state into a context, putting empty values
// where a part is absent, so that even a null state can be constructed and require() decides
// afterwards whether a rule may run. The search terms pass the captured matcher and services to
// the text and dictionary helpers and turn returned pointers into offsets. report() leaves in
// status the value the rule function returns. The walks keep a position between next() calls,
// while the buffer, document and index wrappers hold host resources until their destructors run.
constexpr ByteHistogram kNoHistogram{};
constexpr ByteSpan kNoSpan{nullptr, 0};

ByteSpan view_of(const ByteSpan* span) { return span ? *span : kNoSpan; }

// Tests the pointer and not the length: a span with bytes but length 0 passes, so rules still
// check len().
bool has_bytes(const ByteSpan* span) { return span && span->data; }

}  // namespace

// W, T and R copy pointer and length here, so a span replaced in the state later is not seen. H
// and histogram point into the state's own counters, so the state must outlive the context.
RuleContext::RuleContext(ScanState* s, DetectionList* l, i32 word_stream)
    : WordTerms{s ? s->word_index : nullptr, word_stream},
      state(s),
      list(l),
      services(s ? s->services : nullptr),
      matcher(s ? wordidx_matcher(s->word_index) : nullptr),
      D(s ? s->document : nullptr),
      W(s ? view_of(s->working_text) : kNoSpan),
      T(s ? view_of(s->scan_text) : kNoSpan),
      R(s ? view_of(s->raw_text) : kNoSpan),
      H{s ? s->histogram.count : kNoHistogram.count},
      histogram(s ? &s->histogram : &kNoHistogram),
      N(s ? static_cast<i32>(s->object_size) : 0),
      L0(s ? s->length_before_cleanup : 0),
      lenI(s ? s->working_length_at_start : 0),
      K(s ? static_cast<i32>(s->container_value) : 0),
      type(s ? s->content_type : 0),
      subtype(s ? s->subtype : 0),
      sig(s ? s->signature : 0),
      status(STATUS_OK) {}

Status RuleContext::require(u32 needs) const {
    // Must come first, because the tests below read through state.
    if (!state) return STATUS_BAD_ARGUMENT;
    const bool missing =
        ((needs & RULE_NEEDS_LIST) && !list) ||
        ((needs & RULE_NEEDS_SCAN_TEXT) && !has_bytes(state->scan_text)) ||
        ((needs & RULE_NEEDS_WORKING_TEXT) && !has_bytes(state->working_text)) ||
        ((needs & RULE_NEEDS_INDEX) && !index) || ((needs & RULE_NEEDS_MATCHER) && !matcher) ||
        ((needs & RULE_NEEDS_SERVICES) && !services) ||
        ((needs & RULE_NEEDS_PUNCTUATION) && !state->punctuation) ||
        ((needs & RULE_NEEDS_FEATURES) && !state->features) ||
        ((needs & RULE_NEEDS_RAW_TEXT) && !has_bytes(state->raw_text));
    return missing ? STATUS_BAD_ARGUMENT : STATUS_OK;
}

bool RuleContext::report(u32 code, i32 name_class) {
    status = findings_add(list, code, name_class, services);
    if (status_failed(status)) return true;
    // Reached only when the add did not fail; the assignment below then replaces any other
    // non-failing status with STATUS_OK.
    if (findings_first_is_definite(list)) {
        status = STATUS_OK;
        return true;
    }
    return false;
}

bool RuleContext::report(Outcome outcome) {
    // Both fields must be zero to count as empty; a zero code with a nonzero class is still added.
    if (outcome.code == 0 && outcome.name_class == 0) return false;
    return report(outcome.code, outcome.name_class);
}

i32 RuleContext::P(i32 k) {
    // The range test precedes Pfill(), so an out-of-range k answers 0 without triggering the fill.
    if (k < 0 || k >= PUNCTUATION_PATTERN_COUNT || !Pfill()) return 0;
    return state->punctuation->count[k];
}

bool RuleContext::Pfill() { return state && state->punctuation && stats_fill_punctuation_patterns(state); }

i32 RuleContext::topbyte() const { return stats_most_frequent_byte(histogram); }
i32 RuleContext::topcount() const { return stats_most_frequent_count(histogram); }

i32 RuleContext::F(u32 id) const {
    const FeatureSet* features = state ? state->features : nullptr;
    if (!features) return 0;
    // Ids outside the flag range go to the number getter: F(15013) lies above the flags
    // 10002..10042 and is read as a number.
    if (id >= FEATURE_FLAG_FIRST && id <= FEATURE_FLAG_LAST) return features_get_flag(features, id, nullptr);
    return features_get_number(features, id, nullptr);
}

ByteSpan RuleContext::F_bytes(u32 id) const {
    const FeatureSet* features = state ? state->features : nullptr;
    const u8* data = nullptr;
    const i32 n = features ? features_get_bytes(features, id, &data, nullptr) : 0;
    if (!data || n <= 0) return kNoSpan;
    // The cast is needed because ByteSpan holds a mutable pointer; the bytes are borrowed, so
    // callers must not write through the span.
    return ByteSpan{const_cast<u8*>(data), static_cast<u32>(n)};
}

i32 RuleContext::find_word(const ByteSpan& x, i32 w) const {
    if (!x.data || len(x) <= 0) return -1;
    const u8* at = matcher_find_word(matcher, &x, w);
    // A match at the very start gives 0, so callers must compare with -1 and not test for nonzero.
    return at ? static_cast<i32>(at - x.data) : -1;
}

bool RuleContext::seek_word(ByteSpan* x, i32 w) const {
    if (!x || !x->data || len(*x) <= 0) return false;
    return matcher_seek_word(matcher, x, x, w);
}

bool RuleContext::seek_words(ByteSpan* x, WordList words) const {
    if (words.size() == 0) return false;
    // Moves made before a failure are kept: when {a, b, c} fails at b, x already starts at a. As x
    // starts at the match itself, a word listed twice in a row is satisfied by one occurrence.
    for (const i32 w : words) {
        if (!seek_word(x, w)) return false;
    }
    return true;
}

i32 RuleContext::find_bytes(const ByteSpan& x, const void* literal, i32 literal_length) const {
    if (!x.data || len(x) <= 0 || !literal || literal_length <= 0) return -1;
    const u8* at = text_find_bytes(x.data, len(x), literal, literal_length, services);
    return at ? static_cast<i32>(at - x.data) : -1;
}

bool RuleContext::d2in(i32 k, const ByteSpan& x) const {
    return x.data && dict2_occurs_in(k, &x, services);
}

namespace {

// The first m bytes of a dictionary word searched in X (at most 255 bytes of it).
i32 find_dictionary_prefix(const RuleContext& r, u32 dictionary, i32 id, i32 m, const ByteSpan& x) {
    if (m <= 0) return -1;
    u8 word[256] = {};
    // The size is one more than the bytes wanted, capped at the buffer: m = 4 gives 5, m = 300
    // gives 256.
    const i32 size = m + 1 < static_cast<i32>(sizeof word) ? m + 1 : static_cast<i32>(sizeof word);
    const i32 n = dict_copy_word(dictionary, id, word, size);
    if (n <= 0) return -1;
    return r.find_bytes(x, word, n);
}

}  // namespace

i32 RuleContext::d1find(i32 w, i32 m, const ByteSpan& x) const {
    return find_dictionary_prefix(*this, DICT_1, w, m, x);
}

i32 RuleContext::d2find(i32 k, i32 m, const ByteSpan& x) const {
    return find_dictionary_prefix(*this, DICT_2, k, m, x);
}

u32 RuleContext::hash(const ByteSpan& x) const { return x.data ? host_hash(&x, services) : 0; }

bool RuleContext::block(i32 min, i32 max, WordList words) const {
    return rules_scriptblock_has_word_list(state, min, max, words.begin(),
                                           static_cast<i32>(words.size()), false);
}

bool RuleContext::block_inorder(i32 min, i32 max, WordList words) const {
    return rules_scriptblock_has_word_list(state, min, max, words.begin(),
                                           static_cast<i32>(words.size()), true);
}

bool ScriptWalk::next() {
    // The position lives in the document, so calling first_block() or starting another ScriptWalk
    // on it inside a loop disturbs this walk.
    script = started ? doc_script_next(D) : doc_script_first(D);
    started = true;
    // Cleared before the end test, so neither the previous record's text nor a span narrowed by
    // seek_words carries over.
    text = ByteSpan{nullptr, 0};
    if (!script) return false;
    doc_script_text(D, script, &text);
    return true;
}

WorkBuffer::WorkBuffer(u32 size, bool zeroed, const HostServices* services)
    : data_(nullptr), size_(size), services_(services) {
    // Leaves data_ null, which ok() reports and the destructor skips.
    if (size == 0 || !services) return;
    data_ = static_cast<u8*>(zeroed ? host_alloc_zeroed(size, 1, services) : host_alloc(size, services));
}

WorkBuffer::~WorkBuffer() {
    if (data_) host_free(data_, services_);
}

ByteSpan WorkBuffer::span(i32 n) const {
    if (!data_ || n <= 0) return ByteSpan{data_, 0};
    // n is positive here, so the unsigned cast keeps its value; with size_ 1024, n = 2000 yields
    // 1024 bytes.
    const u32 m = static_cast<u32>(n) < size_ ? static_cast<u32>(n) : size_;
    return ByteSpan{data_, m};
}

bool RuleContext::url(const HtmlNode* e, i32 attribute, UrlView* out) const {
    *out = UrlView{};
    const HtmlUrl* u = doc_attribute_url(D, doc_element_attribute(e, attribute));
    if (!u) return false;
    out->text = view_of(doc_url_text(u));
    out->host = view_of(doc_url_host(u));
    out->path = view_of(doc_url_path(u));
    out->file = view_of(doc_url_file_name(u));
    out->query = view_of(doc_url_query(u));
    out->scheme = doc_url_scheme_id(u);
    out->ext = doc_url_extension_id(u);
    out->tld = doc_url_tld_id(u);
    return true;
}

PrivateDocument::~PrivateDocument() {
    if (document_) html_document_destroy(document_, services_);
}

Status PrivateDocument::create(HtmlNameTables* tables, const HostServices* services) {
    // A second create would overwrite the pointer and leak the first document.
    if (document_) return STATUS_BAD_ARGUMENT;
    // Stored before the creation, so the destructor has the services it needs whenever document_
    // is set.
    services_ = services;
    return html_document_create(&document_, tables, services);
}

Status PrivateDocument::build(const ByteSpan& text) {
    if (!document_) return STATUS_BAD_ARGUMENT;
    return html_document_build(document_, &text);
}

bool QuotedStringWalk::next() {
    if (!text.data || start < 0 || start >= end) return false;
    i32 n = 0;
    const u8* at = text_find_quoted(text.data + start, text.data + end, &n);
    if (!at) return false;
    offset = static_cast<i32>(at - text.data);
    length = n;
    // Steps past the closing quote, which would otherwise open the next string. In a="xy"; the
    // content is at offset 3 with length 2, so the next search starts at 6.
    start = offset + length + 1;
    return true;
}

PrivateIndex::~PrivateIndex() {
    if (index_) wordidx_destroy(index_, services_);
}

Status PrivateIndex::create(WordMatcher* matcher, const HostServices* services) {
    // Refused for the same reason as in PrivateDocument: the destructor can free just one index.
    if (index_) return STATUS_BAD_ARGUMENT;
    services_ = services;
    return wordidx_create(&index_, matcher, services);
}

Status PrivateIndex::scan(i32 stream, const ByteSpan& text) {
    if (!index_) return STATUS_BAD_ARGUMENT;
    // Read the results through on() with the same stream number.
    return wordidx_scan_text(index_, stream, &text, services_);
}
