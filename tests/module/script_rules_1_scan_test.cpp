// Whole scans through the entry table that reach the first script rule function: an HTML page
// (content type 1) and a VBScript file (content type 3, prepared and indexed by the script stage).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/test_host.h"
#include "module/module_interface.h"
#include "text/dictionaries.h"

namespace {

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

std::string word(i32 id) {
    u8 buffer[128] = {};
    const i32 n = dict_copy_word(DICT_1, id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), n > 0 ? static_cast<size_t>(n) : 0);
}

std::string words(std::initializer_list<i32> ids) {
    std::string out;
    for (const i32 id : ids) out += word(id) + " ";
    return out;
}

struct ScriptRules1Scan : ::testing::Test {
    TestHost* host = nullptr;
    ModuleInstance* instance = nullptr;

    void SetUp() override {
        host = test_host_create();
        ASSERT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(
                          &instance, test_host_interface(host), test_host_context(host)));
    }
    void TearDown() override {
        if (instance) {
            EXPECT_EQ(0u, slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance));
        }
        EXPECT_EQ(0u, test_host_leaks(host)) << test_host_last_protocol_error(host);
        EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
        test_host_destroy(host);
    }

    // Scans the bytes as an object of that name with profile 0 (document and parsed-script stages).
    Status scan(const std::string& bytes, const char* name, ScanResult* result) {
        TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), name);
        ScanContext* ctx = nullptr;
        Status st = slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
            instance, test_host_interface(host), test_object_context(obj), test_object_file(obj),
            test_object_size_low(obj), test_object_size_high(obj), test_object_name(obj), &ctx);
        EXPECT_EQ(0u, st);
        std::memset(result, 0, sizeof *result);
        st = slot<EntryScan>(SLOT_SCAN)(ctx, result);
        EXPECT_EQ(0u, slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx));
        test_object_destroy(obj);
        return st;
    }
};

TEST_F(ScriptRules1Scan, HtmlPageReachesTheFirstScriptRuleFunction) {
    // Rule 1: six words anywhere in the joined scripts.
    const std::string page = "<html><body><script>" + words({1499, 1451, 1468, 189, 860, 247}) +
                             "</script></body></html>";
    ScanResult r;
    EXPECT_FALSE(status_failed(scan(page, "page.html", &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(271u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

TEST_F(ScriptRules1Scan, VBScriptReachesTheFirstScriptRuleFunctionOnStreamTwo) {
    // Rule 110, which holds for VBScript only.
    std::string text = words({855, 829, 1012, 1646, 1179, 322, 507, 448, 1174, 116});
    for (int k = 0; k < 10; ++k) text += word(184) + " ";
    text += "x = \"a\" & b\n";
    while (text.size() < 2100) text += "y = 1\n";
    ScanResult r;
    EXPECT_FALSE(status_failed(scan(text, "tool.vbs", &r)));
    EXPECT_EQ(3u, r.content_type);
    EXPECT_EQ(60167u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

}  // namespace
