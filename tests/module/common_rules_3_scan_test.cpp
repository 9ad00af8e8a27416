// Whole scans through the entry table that reach common rule function 3: an HTML page (content
// type 1) and a JavaScript object (content type 2).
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

struct CommonSet3Scan : ::testing::Test {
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

    Status scan(const TestObjectSpec& spec, ScanResult* result) {
        TestObject* obj = test_object_create(host, spec);
        EXPECT_NE(obj, nullptr);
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

    Status scan_page(const std::string& bytes, ScanResult* result) {
        TestObjectSpec spec;
        spec.bytes.assign(bytes.begin(), bytes.end());
        spec.has_name = true;
        spec.name = "page.html";
        return scan(spec, result);
    }
};

TEST_F(CommonSet3Scan, PageAndScriptReachTheThirdCommonRules) {
    const std::string body = "var t = \"" + word(800) + " " + word(931) + " " + word(330) + " " + word(503) + " " +
                             word(121) + "\";\nvar u = t.length + 1; var w = u * 2; var z = w - u;\n";
    ScanResult r;
    TestObjectSpec spec;
    spec.bytes.assign(body.begin(), body.end());
    spec.has_name = true;
    spec.name = "tool.js";
    EXPECT_FALSE(status_failed(scan(spec, &r)));
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(60169u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);

    const std::string page = "<html><body><script>" + body + "</script></body></html>";
    EXPECT_FALSE(status_failed(scan_page(page, &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(60169u, r.code);
}

}  // namespace
