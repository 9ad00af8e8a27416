// A scan state for rule tests: a test host object, the instance's word matcher over the real
// dictionaries (texts are written with word(w) and words({...})), the word index over the working
// text, the byte histogram, the punctuation block, a feature set and a detection list. Pages are
// parsed into a document with the instance's name tables and their scripts joined into the working
// text as the scan driver does; a VBScript text gets word stream 2; forge_hash gives a span any
// host hash.
//
// TokenRuleScanTest keeps the older token matcher (dictionary-1 word w is the token "<" + letters
// of w + ">", tok(w)), for tests of a toolkit term on its own where overlapping words would only
// get in the way.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "tests/hash_forge.h"
#include "html/html_document.h"
#include "html/html_tables.h"
#include "module/findings.h"
#include "module/host_services.h"
#include "module/module_interface.h"
#include "module/scan_state.h"
#include "text/dictionaries.h"
#include "text/statistics.h"
#include "text/word_index.h"
#include "text/word_matcher.h"

// The test text of dictionary-1 word w.
inline std::string tok(i32 w) {
    std::string letters;
    for (i32 v = w; v > 0; v /= 26) letters.insert(letters.begin(), static_cast<char>('a' + v % 26));
    std::string out(1, '<');
    out += letters;
    out += '>';
    return out;
}

// The real text of a dictionary word (dictionary 1 unless given).
inline std::string word(i32 id, u32 dictionary = DICT_1) {
    const i32 length = dict_word_length(dictionary, id);
    EXPECT_GT(length, 0) << "no word " << id << " in dictionary " << dictionary;
    std::string out(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const i32 copied = dict_copy_word(dictionary, id, reinterpret_cast<u8*>(out.data()), length + 1);
    out.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return out;
}

inline std::string word2(i32 id) { return word(id, DICT_2); }

// The real words, each followed by one space (or by `separator`).
inline std::string words(std::initializer_list<i32> ids, const std::string& separator = " ") {
    std::string out;
    for (i32 w : ids) out += word(w) + separator;
    return out;
}

// A named object scanned through the entry table on a fresh test host: its result, the scan's
// status in *status; no leak and no protocol error.
inline ScanResult scan_named(const std::string& bytes, const char* name, Status* status) {
    const auto entry = [](u32 index) { return module_get_api()[index]; };
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(0u, reinterpret_cast<EntryCreateInstance>(entry(SLOT_CREATE_INSTANCE))(
                      &instance, test_host_interface(host), test_host_context(host)));
    TestObjectSpec spec;
    spec.bytes.assign(bytes.begin(), bytes.end());
    spec.has_name = true;
    spec.name = name;
    TestObject* obj = test_object_create(host, spec);
    EXPECT_NE(obj, nullptr);
    ScanContext* ctx = nullptr;
    EXPECT_EQ(0u, reinterpret_cast<EntryCreateScan>(entry(SLOT_CREATE_SCAN))(
                      instance, test_host_interface(host), test_object_context(obj), test_object_file(obj),
                      test_object_size_low(obj), test_object_size_high(obj), test_object_name(obj), &ctx));
    ScanResult result{};
    *status = reinterpret_cast<EntryScan>(entry(SLOT_SCAN))(ctx, &result);
    EXPECT_EQ(0u, reinterpret_cast<EntryDestroyScan>(entry(SLOT_DESTROY_SCAN))(ctx));
    test_object_destroy(obj);
    EXPECT_EQ(0u, reinterpret_cast<EntryDestroyInstance>(entry(SLOT_DESTROY_INSTANCE))(instance));
    EXPECT_EQ(0u, test_host_leaks(host));
    EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
    test_host_destroy(host);
    return result;
}

// The pieces joined (std::string's operator+ on temporaries upsets one compiler's overlap check).
inline std::string cat(std::initializer_list<std::string> pieces) {
    std::string out;
    for (const std::string& p : pieces) out += p;
    return out;
}

// The words as tokens, each followed by one space.
inline std::string toks(std::initializer_list<i32> words) {
    std::string out;
    for (i32 w : words) out += tok(w) + " ";
    return out;
}

// A text of `length` filler bytes with pieces written over it at given offsets.
struct TextPiece {
    i32 offset;
    std::string bytes;
};

inline std::string compose(i32 length, const std::vector<TextPiece>& pieces, char filler = '.') {
    std::string text(static_cast<size_t>(length), filler);
    for (const TextPiece& p : pieces) {
        EXPECT_LE(p.offset + static_cast<i32>(p.bytes.size()), length) << "piece past the end";
        text.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    }
    return text;
}

// `pattern` repeated to exactly n bytes.
inline std::string fill(const std::string& pattern, i32 n) {
    std::string out;
    while (static_cast<i32>(out.size()) < n) out += pattern;
    out.resize(static_cast<size_t>(n));
    return out;
}

// A base text with pieces written over it at given offsets.
inline std::string over(std::string base, const std::vector<TextPiece>& pieces) {
    for (const TextPiece& p : pieces) {
        EXPECT_LE(p.offset + static_cast<i32>(p.bytes.size()), static_cast<i32>(base.size()))
            << "piece past the end";
        base.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    }
    return base;
}

inline std::string repeated(const std::string& piece, i32 times) {
    std::string out;
    for (i32 i = 0; i < times; ++i) out += piece;
    return out;
}

class RuleScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = test_host_create();
        ASSERT_NE(host, nullptr);
        static const u8 kObject[32] = "an object of the test host";
        object = test_object_from_bytes(host, kObject, sizeof kObject);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(host_services_create(&services, test_host_interface(host), test_object_context(object)),
                  STATUS_OK);
        if (token_words) {
            matcher = make_token_matcher();
        } else {
            ASSERT_EQ(matcher_create(&matcher, services), STATUS_OK);
        }
        ASSERT_NE(matcher, nullptr);
        ASSERT_EQ(wordidx_create(&index, matcher, services), STATUS_OK);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        punctuation = static_cast<PunctuationPatternCounts*>(
            host_alloc_zeroed(1, sizeof(PunctuationPatternCounts), services));
        ASSERT_NE(punctuation, nullptr);
        set_text("");
    }

    void TearDown() override {
        test_host_clear_faults(host);
        drop_document();
        host_free(joined.data, services);
        host_free(punctuation, services);
        features_destroy(features, services);
        findings_destroy(list, services);
        wordidx_destroy(index, services);
        matcher_destroy(matcher, services);
        host_services_release(services);
        EXPECT_EQ(test_host_leaks(host), 0u) << "memory left behind";
        EXPECT_EQ(test_host_stats(host).protocol_errors, 0u) << test_host_last_protocol_error(host);
        test_object_destroy(object);
        test_host_destroy(host);
    }

    // The working text (and the scan and raw texts, the same bytes), indexed as stream 0, with
    // its histogram; the object size is the text's length unless size is given.
    void set_text(const std::string& text, i64 size = -1) { set_texts(text, text, text, size); }

    // Scan, raw and working texts apart (the histogram and stream 0 are the working text's).
    void set_texts(const std::string& scan_bytes, const std::string& raw_bytes,
                   const std::string& working_text, i64 size = -1) {
        drop_document();
        scan_store.assign(scan_bytes.begin(), scan_bytes.end());
        scan_store.push_back(0);
        raw_store.assign(raw_bytes.begin(), raw_bytes.end());
        raw_store.push_back(0);
        working_bytes.assign(working_text.begin(), working_text.end());
        working_bytes.push_back(0);
        scan = ByteSpan{scan_store.data(), static_cast<u32>(scan_bytes.size())};
        raw = ByteSpan{raw_store.data(), static_cast<u32>(raw_bytes.size())};
        working = ByteSpan{working_bytes.data(), static_cast<u32>(working_text.size())};
        reset_state(size >= 0 ? size : static_cast<i64>(scan_bytes.size()));
    }

    // A page: the scan and raw texts are the page, parsed into a document with the instance's
    // name tables; the working text is its scripts joined, as the scan driver makes it.
    void set_page(const std::string& page, i64 size = -1) {
        set_texts(page, page, "", size);
        ASSERT_EQ(html_tables_create(&name_tables, services), STATUS_OK);
        ASSERT_EQ(html_document_create(&document, name_tables, services), STATUS_OK);
        ASSERT_EQ(html_document_build(document, &scan), STATUS_OK);
        joined.length = 0;
        ASSERT_TRUE(html_document_join_scripts(document, &joined, services));
        working = joined;
        reset_state(size >= 0 ? size : static_cast<i64>(page.size()));
        state.content_type = CONTENT_HTML;
        state.document = document;
        state.name_tables = name_tables;
    }

    // A VBScript text: every text is these bytes, indexed as stream 0 and as stream 2.
    void set_vbscript(const std::string& text, i64 size = -1) {
        set_text(text, size);
        state.content_type = CONTENT_VBSCRIPT;
        index_stream(WORD_STREAM_VBSCRIPT, text);
    }

    // Builds one more word stream over the given bytes (kept alive by the fixture).
    void index_stream(i32 stream, const std::string& text) {
        auto& store = stream_store[stream];
        store.assign(text.begin(), text.end());
        store.push_back(0);
        const ByteSpan span{store.data(), static_cast<u32>(text.size())};
        ASSERT_EQ(wordidx_scan_text(index, stream, &span, services), STATUS_OK);
    }

    void drop_document() {
        if (document) html_document_destroy(document, services);
        if (name_tables) html_tables_destroy(name_tables, services);
        document = nullptr;
        name_tables = nullptr;
    }

    void reset_state(i64 size) {
        if (working.length) {
            ASSERT_EQ(wordidx_scan_text(index, WORD_STREAM_MAIN, &working, services), STATUS_OK);
        } else {
            // An empty text cannot be scanned: a fresh index holds no stream at all.
            wordidx_destroy(index, services);
            index = nullptr;
            ASSERT_EQ(wordidx_create(&index, matcher, services), STATUS_OK);
        }
        std::memset(punctuation, 0, sizeof *punctuation);
        state = ScanState{};
        state.object_size = static_cast<u32>(size);
        state.scan_text = &scan;
        state.working_text = &working;
        state.raw_text = &raw;
        state.working_length_at_start = static_cast<i32>(working.length);
        state.content_type = CONTENT_JAVASCRIPT;
        state.services = services;
        state.matcher = matcher;
        state.word_index = index;
        stats_build_histogram(&working, &state.histogram);
        state.length_before_cleanup = static_cast<i32>(working.length);
        state.features = features;
        state.punctuation = punctuation;
    }

    // An empty detection list in place of the current one.
    void fresh_list() {
        findings_destroy(list, services);
        list = nullptr;
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }

    // The texts as the rule stage hands them over: the histogram and the character features of
    // the working text.
    void set_stage_text(const std::string& text, i64 size = -1) {
        set_text(text, size);
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    }

    // The detection codes in list order.
    std::vector<u32> codes() const {
        std::vector<u32> out;
        for (const DetectionEntry* e = list->head; e; e = e->next) out.push_back(e->code);
        return out;
    }

    void suppress(u32 code) { test_host_add_suppressed(host, code); }

    // Runs a rule function on the state as set, with the host's allocation request fail_at failing
    // (0: none).
    Status run_rules(RuleSetFn fn, u64 fail_at = 0) {
        if (fail_at) test_host_fail_allocation(host, fail_at, false);
        const Status s = fn(&state, list);
        test_host_clear_faults(host);
        return s;
    }

    // The argument checks of a rule function: a null state or list, and the state without each
    // part it requires (the working text also present without its bytes), answer
    // STATUS_BAD_ARGUMENT and report nothing. `required` names the parts:
    // 'w' working text, 'i' word index, 's' services, 'p' punctuation block.
    void expect_guards(RuleSetFn fn, const std::string& required) {
        EXPECT_EQ(fn(nullptr, list), STATUS_BAD_ARGUMENT);
        EXPECT_EQ(fn(&state, nullptr), STATUS_BAD_ARGUMENT);
        ByteSpan no_bytes{nullptr, state.working_text ? state.working_text->length : 0};
        for (const char part : required) {
            ScanState missing = state;
            switch (part) {
            case 'w':
                missing.working_text = nullptr;
                EXPECT_EQ(fn(&missing, list), STATUS_BAD_ARGUMENT) << "no working text";
                missing.working_text = &no_bytes;
                break;
            case 'i': missing.word_index = nullptr; break;
            case 's': missing.services = nullptr; break;
            case 'p': missing.punctuation = nullptr; break;
            default: ADD_FAILURE() << "unknown part " << part; continue;
            }
            EXPECT_EQ(fn(&missing, list), STATUS_BAD_ARGUMENT) << "without " << part;
        }
        EXPECT_TRUE(codes().empty());
    }

    // One row of a rule table: the function answered 0 and reported code, alone, with its class
    // (code 0: nothing reported).
    void expect_reported(const char* name, Status s, u32 code, i32 name_class) {
        EXPECT_EQ(s, STATUS_OK) << name;
        const std::vector<u32> got = codes();
        if (code == 0) {
            EXPECT_TRUE(got.empty()) << name << ": reported " << (got.empty() ? 0 : got[0]);
            return;
        }
        if (got.empty()) {
            ADD_FAILURE() << name << ": nothing reported";
            return;
        }
        EXPECT_EQ(got, std::vector<u32>{code}) << name;
        EXPECT_EQ(list->head->name_class, name_class) << name;
    }

    WordMatcher* make_token_matcher();

    bool token_words = false;  // set before SetUp: the token matcher instead of the real words
    TestHost* host = nullptr;
    TestObject* object = nullptr;
    HostServices* services = nullptr;
    WordMatcher* matcher = nullptr;
    WordIndex* index = nullptr;
    DetectionList* list = nullptr;
    FeatureSet* features = nullptr;
    PunctuationPatternCounts* punctuation = nullptr;
    int owner = 0;
    HtmlNameTables* name_tables = nullptr;
    HtmlDocument* document = nullptr;
    ByteSpan joined{};
    std::vector<u8> scan_store;
    std::vector<u8> raw_store;
    std::vector<u8> stream_store[WORD_STREAM_COUNT];
    std::vector<u8> working_bytes;
    ByteSpan working{};
    ByteSpan scan{};
    ByteSpan raw{};
    ScanState state{};
};

class TokenRuleScanTest : public RuleScanTest {
protected:
    TokenRuleScanTest() { token_words = true; }
};

// Laid out as matcher_create lays a matcher out, so that matcher_destroy frees it.
inline WordMatcher* RuleScanTest::make_token_matcher() {
    const HostServices* s = services;
    auto* m = static_cast<WordMatcher*>(host_alloc_zeroed(1, sizeof(WordMatcher), s));
    if (!m) return nullptr;
    m->words = static_cast<ByteSpan**>(host_alloc_zeroed(WORD_TABLE_SLOTS, sizeof(ByteSpan*), s));
    m->bm_tables = static_cast<BoyerMooreTable**>(
        host_alloc_zeroed(WORD_TABLE_SLOTS, sizeof(BoyerMooreTable*), s));
    m->pool = host_pool_create(0x10000, 0x10000, 1, s);
    m->tries = static_cast<TrieRoot**>(host_alloc_zeroed(WORD_STREAM_COUNT, sizeof(TrieRoot*), s));
    bool ok = m->words && m->bm_tables && m->pool && m->tries;
    for (i32 t = 0; ok && t < WORD_STREAM_COUNT; ++t) ok = trie_create(&m->tries[t], s) == STATUS_OK;
    for (i32 id = WORD_ID_FIRST; ok && id <= WORD_ID_LAST; ++id) {
        const std::string text = tok(id);
        auto* span = static_cast<ByteSpan*>(host_alloc_zeroed(1, sizeof(ByteSpan), s));
        ok = span != nullptr;
        if (!ok) break;
        m->words[id] = span;
        span->length = static_cast<u32>(text.size());
        span->data = static_cast<u8*>(host_alloc_zeroed(static_cast<u32>(text.size()) + 1, 1, s));
        ok = span->data != nullptr;
        if (!ok) break;
        std::memcpy(span->data, text.data(), text.size());
        if (span->length >= BM_MIN_PATTERN) ok = bm_prepare(&m->bm_tables[id], span, s) == STATUS_OK;
        if (ok) ok = trie_insert(m->tries[WORD_STREAM_MAIN], span, id, m->pool, s) == STATUS_OK;
    }
    for (i32 t = 0; ok && t < WORD_STREAM_COUNT; ++t) ok = trie_compile(m->tries[t], s) == STATUS_OK;
    if (!ok) {
        matcher_destroy(m, s);
        return nullptr;
    }
    return m;
}
