// Whole scans through the entry table: an HTML page (content type 1) reaches the iframe rules
// and the later rules of the HTML-document stage.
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

std::string text_of(u32 dictionary, i32 id) {
    u8 buffer[128] = {};
    const i32 n = dict_copy_word(dictionary, id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), n > 0 ? static_cast<size_t>(n) : 0);
}

struct FrameScan : ::testing::Test {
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
        test_host_destroy(host);
    }

    ScanResult scan_page(const std::string& bytes) {
        TestObjectSpec spec;
        spec.bytes.assign(bytes.begin(), bytes.end());
        spec.has_name = true;
        spec.name = "page.html";
        TestObject* obj = test_object_create(host, spec);
        EXPECT_NE(obj, nullptr);
        ScanContext* ctx = nullptr;
        EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(instance, test_host_interface(host),
                                                              test_object_context(obj), test_object_file(obj),
                                                              test_object_size_low(obj), test_object_size_high(obj),
                                                              test_object_name(obj), &ctx));
        ScanResult result;
        std::memset(&result, 0, sizeof result);
        EXPECT_FALSE(status_failed(slot<EntryScan>(SLOT_SCAN)(ctx, &result)));
        EXPECT_EQ(0u, slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx));
        test_object_destroy(obj);
        return result;
    }
};

TEST_F(FrameScan, PageReachesTheIframeRules) {
    const std::string page = "<html><body><p>a page with a frame</p><iframe width=1 height=1 src=\"http://x.example/" +
                             text_of(DICT_1, 922) + "\"></iframe><p>more text</p></body></html>";
    const ScanResult r = scan_page(page);
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(30260u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

TEST_F(FrameScan, PageReachesTheLaterRules) {
    const std::string content = "0;url=http://abcdefghijkl.example/x?" + text_of(DICT_2, 571) + "1&u=a@b.example/" +
                                std::string(10, 'z');
    std::string page = "<html><meta http-equiv=\"" + text_of(DICT_1, 959) + "\" content=\"" + content + "\">";
    page += std::string(400 - page.size() - 7, '.') + "</html>";
    const ScanResult r = scan_page(page);
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(20817u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

}  // namespace
