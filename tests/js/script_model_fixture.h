// A test host with a word matcher and word table, and helpers that parse a script and build its
// model, so that the model, its queries and the parsed-script rules can be tested on real trees.
#pragma once

#include "js/parsed_script_rules.h"
#include "js/parsed_script_terms.h"
#include "js/script_model.h"
#include "js/script_model_queries.h"
#include "tests/js/js_test_support.h"
#include "text/dictionaries.h"
#include "text/name_set.h"
#include "text/word_matcher.h"

// The text of dictionary-1 word id.
inline std::string dword(i32 id) {
    u8 buffer[128] = {};
    i32 n = dict1_copy_word(id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), n > 0 ? n : 0);
}

// The word as a string literal statement.
inline std::string lit(i32 id) { return cat("'", dword(id), "';"); }

// Blank padding that brings the text to exactly n bytes (a line comment, then spaces).
inline std::string pad_to(const std::string& text, size_t n) {
    std::string out = text;
    if (out.size() < n) out.append(n - out.size(), ' ');
    return out;
}

class ModelTest : public JsTest {
protected:
    void SetUp() override {
        JsTest::SetUp();
        ASSERT_EQ(matcher_create(&matcher, services), STATUS_OK);
        table_pool = host_pool_create(0x10000, 0x10000, 1, services);
        ASSERT_NE(table_pool, nullptr);
        ASSERT_EQ(nameset_build_word_table(&table, table_pool, services), STATUS_OK);
    }
    void TearDown() override {
        drop_model();
        nameset_destroy_word_table(table, services);
        host_pool_destroy(table_pool, services);
        matcher_destroy(matcher, services);
        JsTest::TearDown();
    }
    void drop_model() {
        if (model) {
            EXPECT_EQ(js_model_destroy(model, services), STATUS_OK);
        }
        model = nullptr;
    }
    // An empty model (for queries over recorded words and hand-made nodes).
    JsScriptModel* empty_model() {
        drop_model();
        EXPECT_EQ(js_model_create(&model, table, matcher, services), STATUS_OK);
        return model;
    }
    // Parses the text and builds its model: the status of js_parser_build_model.
    Status build(const std::string& text) {
        drop_model();
        Status s = parse(text);
        EXPECT_FALSE(status_failed(s)) << text;
        EXPECT_EQ(js_model_create(&model, table, matcher, services), STATUS_OK);
        return js_parser_build_model(parser, model);
    }
    // The code of table row `row` (1..30) over the text.
    u32 rule(i32 row, const std::string& text) {
        EXPECT_EQ(build(text), STATUS_OK);
        return js_rule_table[row - 1].rule(parser, model);
    }
    // The source now (after the walk's lower-casing).
    std::string source_now() const {
        return std::string(reinterpret_cast<const char*>(source.data), source.length);
    }
    // Recorded offsets of a word in recording order.
    std::vector<i32> offsets(i32 id) const {
        std::vector<i32> out;
        const JsWordOccurrences* head = js_model_word_occurrences(model, static_cast<u32>(id));
        if (!head || head->count == 0) return out;
        for (const JsWordOccurrences* c = head; c; c = c->next) {
            for (i32 o : c->offsets) {
                if (o != -1) out.push_back(o);
            }
        }
        return out;
    }

    WordMatcher* matcher = nullptr;
    HostPool table_pool = nullptr;
    WordTable* table = nullptr;
    JsScriptModel* model = nullptr;
};
