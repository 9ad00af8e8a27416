// Whole scans through the entry table: an HTML page that the second HTML rule function reports
// (content type 1, the document built under stage flag 0x1), and a script of another language that
// the other-script rule set reports (content type 7).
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

struct WholeScan : ::testing::Test {
    TestHost* host = nullptr;
    ModuleInstance* instance = nullptr;

    void SetUp() override {
        host = test_host_create();
        ASSERT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                      test_host_context(host)));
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
        Status st = slot<EntryCreateScan>(SLOT_CREATE_SCAN)(instance, test_host_interface(host),
                                                           test_object_context(obj), test_object_file(obj),
                                                           test_object_size_low(obj), test_object_size_high(obj),
                                                           test_object_name(obj), &ctx);
        EXPECT_EQ(0u, st);
        std::memset(result, 0, sizeof *result);
        st = slot<EntryScan>(SLOT_SCAN)(ctx, result);
        EXPECT_EQ(0u, slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx));
        test_object_destroy(obj);
        return st;
    }
};

TEST_F(WholeScan, HtmlPageReachesTheSecondHtmlRuleFunction) {
    // Word 1034 in a script of 501 to 999 bytes (runs of blanks would be folded by normalisation).
    std::string body;
    for (int k = 0; k < 60; ++k) body += "a = a + 1;";
    std::string page = "<html><body><script>var a = '";
    page += word(1034);
    page += "';";
    page += body;
    page += "</script></body></html>";
    ScanResult r;
    EXPECT_FALSE(status_failed(scan(page, "page.html", &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(30266u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

TEST_F(WholeScan, OtherScriptReachesItsRuleSet) {
    // Rule 4 of the other-script rules; its " system." also makes the text another script language.
    std::string text(20000, '.');
    auto put = [&](size_t at, const std::string& s) { text.replace(at, s.size(), s); };
    std::string head = word(596);
    head += " ";
    head += word(1654);
    head += ":";
    head += word(1199);
    put(0, head);
    put(100, words({314, 314}));
    for (int k = 0; k < 20; ++k) put(200 + 5 * static_cast<size_t>(k), word(701));
    std::string last = " ";
    last += word(531);
    last += ".";
    put(19900, last);
    ScanResult r;
    EXPECT_FALSE(status_failed(scan(text, "tool.ps1", &r)));
    EXPECT_EQ(7u, r.content_type);
    EXPECT_EQ(20612u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

}  // namespace
