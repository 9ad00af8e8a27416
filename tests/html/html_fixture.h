// A test host with services and name tables, and helpers that lex or build a text and show the
// result as short strings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/test_host.h"
#include "html/html_document.h"
#include "html/html_tables.h"
#include "module/host_services.h"

class HtmlTest : public ::testing::Test {
public:
    void SetUp() override {
        host = test_host_create();
        ASSERT_NE(host, nullptr);
        object = test_object_from_bytes(host, "x", 1);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(host_services_create(&services, test_host_interface(host),
                                       test_object_context(object)),
                  STATUS_OK);
        ASSERT_EQ(html_tables_create(&tables, services), STATUS_OK);
    }

    void TearDown() override {
        free_document();
        if (tables) {
            EXPECT_EQ(html_tables_destroy(tables, services), STATUS_OK);
        }
        if (services) {
            EXPECT_EQ(host_services_release(services), STATUS_OK);
        }
        EXPECT_EQ(test_host_leaks(host), 0u) << "memory left behind";
        EXPECT_EQ(test_host_stats(host).protocol_errors, 0u) << test_host_last_protocol_error(host);
        test_object_destroy(object);
        test_host_destroy(host);
    }

    void free_document() {
        if (doc) {
            EXPECT_EQ(html_document_destroy(doc, services), STATUS_OK);
        }
        doc = nullptr;
    }

    // A fresh document over text, with the cursor and lexer made as the build makes them.
    void open_lexer(const std::string& text) {
        free_document();
        input_bytes = text;
        input = {reinterpret_cast<u8*>(input_bytes.data()), static_cast<u32>(input_bytes.size())};
        ASSERT_EQ(html_document_create(&doc, tables, services), STATUS_OK);
        ASSERT_EQ(html_input_cursor_create(&doc->cursor, &input, services), STATUS_OK);
        ASSERT_EQ(html_lexer_create(&doc->lexer, input.length, services), STATUS_OK);
    }

    // Leaves the rest of the document pool's chunk and its free lists unused, so that its next
    // record is a host request again, as at a fresh chunk, and an injected fault reaches it.
    void starve_pool() {
        doc->records.next = doc->records.end;
        for (void*& slot : doc->records.free_slots) slot = nullptr;
    }

    Status build(const std::string& text) {
        free_document();
        input_bytes = text;
        input = {reinterpret_cast<u8*>(input_bytes.data()), static_cast<u32>(input_bytes.size())};
        EXPECT_EQ(html_document_create(&doc, tables, services), STATUS_OK);
        return html_document_build(doc, &input);
    }

    std::string span(const HtmlSpan& s) {
        ByteSpan b;
        if (!html_lexer_resolve_span(doc->lexer, &s, &b)) return "";
        return std::string(reinterpret_cast<const char*>(b.data), b.length);
    }

    // "name=value" of each attribute ("<%...>" or "<?...>" for blocks), joined by ','.
    std::string attributes(const HtmlNode* node) {
        std::string out;
        for (PtrListNode* n = node->attributes ? node->attributes->first : nullptr; n; n = n->next) {
            auto* a = static_cast<HtmlAttribute*>(n->data);
            if (!out.empty()) out += ",";
            if (a->asp_block) out += "<%" + span(a->asp_block->text) + ">";
            else if (a->php_block) out += "<?" + span(a->php_block->text) + ">";
            else out += span(a->name) + "=" + span(a->value);
        }
        return out;
    }

    // One token as "K:text": T text, S start tag, E end tag, SE start-end tag, C comment, P processing
    // instruction (target|rest), D CDATA, X section, A/H/PHP blocks, XML declaration. Unknown tags
    // get a '?' after the kind; attributes follow in brackets.
    std::string show(const HtmlNode* node) {
        static const char* const kinds[] = {"", "", "C", "P", "T", "S", "E", "SE", "D", "X", "A",
                                            "H", "PHP", "XML"};
        std::string k = node->type >= 2 && node->type <= 13 ? kinds[node->type] : "?";
        const bool tag = node->type >= 5 && node->type <= 7;
        if (tag && !node->tag) k += "?";
        std::string out = k + ":";
        if (node->type == HTML_NODE_PROC_INSTR) out += span(node->name) + "|" + span(node->text);
        else if (tag) out += span(node->name);
        else out += span(node->text);
        if (node->type == HTML_NODE_START_TAG || node->type == HTML_NODE_START_END_TAG) {
            std::string a = attributes(node);
            if (!a.empty()) out += "[" + a + "]";
        }
        return out;
    }

    // Every token of text in SKIP_WHITE mode, reading script content after script start tags.
    std::vector<std::string> tokens(const std::string& text, HtmlNode* container = nullptr) {
        open_lexer(text);
        std::vector<std::string> out;
        for (int guard = 0; guard < 100000; ++guard) {
            HtmlNode* node = nullptr;
            Status st = html_lexer_next_token(doc, &node, container, HTML_MODE_SKIP_WHITE);
            EXPECT_EQ(st, STATUS_OK);
            if (!node) break;
            out.push_back(show(node));
            html_node_free_chain(node, services);
        }
        return out;
    }

    // The element list in document order, with each start tag's children as "{a|b}".
    std::string elements() {
        std::string out;
        for (HtmlNode* e = doc->first; e; e = e->next) {
            if (!out.empty()) out += " ";
            out += show(e);
            if (e->first_child) {
                out += "{";
                for (HtmlNode* ch = e->first_child; ch; ch = ch->next) {
                    if (ch != e->first_child) out += "|";
                    out += span(ch->text);
                }
                out += "}";
            }
        }
        return out;
    }

    std::vector<std::string> scripts() {
        std::vector<std::string> out;
        for (PtrListNode* n = doc->scripts->first; n; n = n->next)
            out.push_back(span(static_cast<HtmlScript*>(n->data)->text));
        return out;
    }

    TestHost* host = nullptr;
    TestObject* object = nullptr;
    HostServices* services = nullptr;
    HtmlNameTables* tables = nullptr;
    HtmlDocument* doc = nullptr;
    std::string input_bytes;
    ByteSpan input{};
};

using Strings = std::vector<std::string>;
