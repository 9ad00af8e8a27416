// A test host with services, and helpers that parse a script held in a buffer of exactly its
// length (so the sanitizer build catches any read past the text).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/test_host.h"
#include "js/js_grammar.h"
#include "js/js_parser.h"
#include "js/js_tree_print.h"
#include "module/host_services.h"

// Concatenation by append (the operator form trips a false warning of the optimiser).
template <typename... T>
std::string cat(const T&... parts) {
    std::string s;
    (s.append(parts), ...);
    return s;
}

class JsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = test_host_create();
        ASSERT_NE(host, nullptr);
        object = test_object_from_bytes(host, "0123456789abcdef", 16);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(host_services_create(&services, test_host_interface(host),
                                       test_object_context(object)),
                  STATUS_OK);
    }

    void TearDown() override {
        drop_parser();
        EXPECT_EQ(host_services_release(services), STATUS_OK);
        EXPECT_EQ(test_host_leaks(host), 0u) << "memory left behind";
        EXPECT_EQ(test_host_stats(host).protocol_errors, 0u) << test_host_last_protocol_error(host);
        test_object_destroy(object);
        test_host_destroy(host);
    }

    void drop_parser() {
        if (parser) {
            EXPECT_EQ(js_parser_destroy(parser, services), STATUS_OK);
        }
        parser = nullptr;
    }

    // Copies the text into an exact-size buffer that lives until the next call.
    ByteSpan hold(const std::string& text) {
        buffer.reset(new u8[text.size() ? text.size() : 1]);
        if (!text.empty()) std::memcpy(buffer.get(), text.data(), text.size());
        return ByteSpan{buffer.get(), static_cast<u32>(text.size())};
    }

    // Parses the text with a new parser; the parser stays for inspection.
    Status parse(const std::string& text) {
        drop_parser();
        EXPECT_EQ(js_parser_create(&parser, services), STATUS_OK);
        source = hold(text);
        return js_parser_parse(parser, &source);
    }

    // The tree dump of the text's program.
    std::string tree(const std::string& text) {
        Status s = parse(text);
        EXPECT_EQ(s, STATUS_OK) << text;
        return js_dump_tree(&parser->root);
    }

    // The dump of the only statement's expression, without the program and statement lines.
    std::string expr(const std::string& text) {
        std::string t = tree(text);
        size_t a = t.find('\n');
        size_t b = a == std::string::npos ? a : t.find('\n', a + 1);
        if (b == std::string::npos) return t;
        std::string rest = t.substr(b + 1), out;
        // Remove the four spaces of the two levels above.
        size_t at = 0;
        while (at < rest.size()) {
            size_t nl = rest.find('\n', at);
            std::string line = rest.substr(at, nl - at);
            out += line.substr(line.size() >= 4 ? 4 : 0) + "\n";
            at = nl + 1;
        }
        return out;
    }

    // One statement (source element) parsed the way the program loop parses its first one, so
    // the error it raises is not overwritten by retries.
    struct Attempt {
        Status status;
        i32 error;
        u32 offset;
        JsNode* node;
    };
    Attempt attempt(const std::string& text) {
        drop_parser();
        EXPECT_EQ(js_parser_create(&parser, services), STATUS_OK);
        source = hold(text);
        parser->source = source.data;
        parser->length = source.length;
        Attempt a{js_skip_space(parser), 0, 0, js_node_new(parser->node_pool, services)};
        if (a.status == 0) a.status = js_peek(parser);
        if (a.status == 0) a.status = js_parse_source_element(parser, a.node);
        a.error = parser->error_code;
        a.offset = parser->error_offset;
        return a;
    }

    std::string tokens(const std::string& text) {
        ByteSpan s = hold(text);
        return js_dump_tokens(s.data, s.length);
    }

    TestHost* host = nullptr;
    TestObject* object = nullptr;
    HostServices* services = nullptr;
    JsParser* parser = nullptr;
    std::unique_ptr<u8[]> buffer;
    ByteSpan source{};
};
