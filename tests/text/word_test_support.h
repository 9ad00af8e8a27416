// Shared by the word search, word index and name set tests: a test host with services, and a
// WordMatcher built from words the test chooses (so that the tests do not depend on the built-in
// vocabulary), laid out exactly as matcher_create lays it out so that matcher_destroy frees it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/test_host.h"
#include "module/host_services.h"
#include "text/word_matcher.h"

class WordHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = test_host_create();
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host_services_create(&services, test_host_interface(host), test_host_context(host)),
                  STATUS_OK);
    }

    void TearDown() override {
        test_host_clear_faults(host);
        if (services) {
            EXPECT_EQ(host_services_release(services), STATUS_OK);
        }
        services = nullptr;
        EXPECT_EQ(test_host_leaks(host), 0u) << "memory left behind";
        EXPECT_EQ(test_host_stats(host).protocol_errors, 0u) << test_host_last_protocol_error(host);
        test_host_destroy(host);
    }

    TestHost* host = nullptr;
    HostServices* services = nullptr;
};

struct TestWord {
    i32 id;
    std::string text;
    // Tries (word streams) holding the word: bit n = trie n.
    u32 tries = 1;
};

// Builds a matcher holding only the given words; null on failure (everything made is freed).
inline WordMatcher* make_test_matcher(const std::vector<TestWord>& words, const HostServices* s) {
    auto* m = static_cast<WordMatcher*>(host_alloc_zeroed(1, sizeof(WordMatcher), s));
    if (!m) return nullptr;
    m->words = static_cast<ByteSpan**>(host_alloc_zeroed(WORD_TABLE_SLOTS, sizeof(ByteSpan*), s));
    m->bm_tables = static_cast<BoyerMooreTable**>(
        host_alloc_zeroed(WORD_TABLE_SLOTS, sizeof(BoyerMooreTable*), s));
    m->pool = host_pool_create(0x4000, 0x1000, 1, s);
    m->tries = static_cast<TrieRoot**>(host_alloc_zeroed(WORD_STREAM_COUNT, sizeof(TrieRoot*), s));
    bool ok = m->words && m->bm_tables && m->pool && m->tries;
    for (i32 t = 0; ok && t < WORD_STREAM_COUNT; ++t) ok = trie_create(&m->tries[t], s) == STATUS_OK;
    for (const TestWord& w : words) {
        if (!ok) break;
        auto* span = static_cast<ByteSpan*>(host_alloc_zeroed(1, sizeof(ByteSpan), s));
        ok = span != nullptr;
        if (!ok) break;
        m->words[w.id] = span;
        span->length = static_cast<u32>(w.text.size());
        span->data = static_cast<u8*>(host_alloc_zeroed(static_cast<u32>(w.text.size()) + 1, 1, s));
        ok = span->data != nullptr;
        if (!ok) break;
        std::memcpy(span->data, w.text.data(), w.text.size());
        const i32 n = static_cast<i32>(w.text.size());
        if (n >= BM_MIN_PATTERN && n <= BM_MAX_PATTERN) ok = bm_prepare(&m->bm_tables[w.id], span, s) == STATUS_OK;
        for (i32 t = 0; ok && t < WORD_STREAM_COUNT; ++t) {
            if (w.tries & (1u << t)) ok = trie_insert(m->tries[t], span, w.id, m->pool, s) == STATUS_OK;
        }
    }
    for (i32 t = 0; ok && t < WORD_STREAM_COUNT; ++t) ok = trie_compile(m->tries[t], s) == STATUS_OK;
    if (!ok) {
        matcher_destroy(m, s);
        return nullptr;
    }
    return m;
}

inline ByteSpan span_of(std::string& text) {
    return ByteSpan{reinterpret_cast<u8*>(text.data()), static_cast<u32>(text.size())};
}

// The positions of one word as a vector (empty when the list is null).
inline std::vector<i32> positions_of(const PositionList* list) {
    if (!list) return {};
    return std::vector<i32>(list->positions, list->positions + list->count);
}
