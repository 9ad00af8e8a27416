// A scan state for rule tests: a test host object, a word matcher whose dictionary-1 word w is
// the token "<" + letters of w + ">" (so texts are written with tok(w) and tokens never overlap),
// the word index over the working text, the byte histogram, the punctuation block, a feature set
// and a detection list.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "module/findings.h"
#include "module/host_services.h"
#include "module/scan_state.h"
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
        matcher = make_token_matcher();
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
    void set_text(const std::string& text, i64 size = -1) {
        working_bytes.assign(text.begin(), text.end());
        working_bytes.push_back(0);
        working = ByteSpan{working_bytes.data(), static_cast<u32>(text.size())};
        scan = working;
        raw = working;
        if (!text.empty()) {
            ASSERT_EQ(wordidx_scan_text(index, WORD_STREAM_MAIN, &working, services), STATUS_OK);
        }
        std::memset(punctuation, 0, sizeof *punctuation);
        state = ScanState{};
        state.object_size = static_cast<u32>(size >= 0 ? size : static_cast<i64>(text.size()));
        state.scan_text = &scan;
        state.working_text = &working;
        state.raw_text = &raw;
        state.working_length_at_start = static_cast<i32>(text.size());
        state.content_type = CONTENT_JAVASCRIPT;
        state.services = services;
        state.matcher = matcher;
        state.word_index = index;
        stats_build_histogram(&working, &state.histogram);
        state.length_before_cleanup = static_cast<i32>(text.size());
        state.features = features;
        state.punctuation = punctuation;
    }

    // The detection codes in list order.
    std::vector<u32> codes() const {
        std::vector<u32> out;
        for (const DetectionEntry* e = list->head; e; e = e->next) out.push_back(e->code);
        return out;
    }

    void suppress(u32 code) { test_host_add_suppressed(host, code); }

    WordMatcher* make_token_matcher();

    TestHost* host = nullptr;
    TestObject* object = nullptr;
    HostServices* services = nullptr;
    WordMatcher* matcher = nullptr;
    WordIndex* index = nullptr;
    DetectionList* list = nullptr;
    FeatureSet* features = nullptr;
    PunctuationPatternCounts* punctuation = nullptr;
    int owner = 0;
    std::vector<u8> working_bytes;
    ByteSpan working{};
    ByteSpan scan{};
    ByteSpan raw{};
    ScanState state{};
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
