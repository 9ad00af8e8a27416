// JavaScript rule function 3 through the whole scan: a script object reaches the rule stage as
// content type 2 and a rule of the third function reports.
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

std::string dict_word(i32 id) {
    u8 buffer[128] = {};
    const i32 n = dict_copy_word(DICT_1, id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), n > 0 ? static_cast<size_t>(n) : 0);
}

// Scans the bytes as an object of that name on a fresh host and instance.
Status scan_object(const std::string& bytes, const char* name, ScanResult* result) {
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                  test_host_context(host)));
    TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), name);
    ScanContext* scan = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                      instance, test_host_interface(host), test_object_context(obj), test_object_file(obj),
                      test_object_size_low(obj), test_object_size_high(obj), test_object_name(obj), &scan));
    std::memset(result, 0, sizeof *result);
    const Status st = slot<EntryScan>(SLOT_SCAN)(scan, result);
    EXPECT_EQ(0u, slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan));
    test_object_destroy(obj);
    EXPECT_EQ(0u, slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance));
    EXPECT_EQ(0u, test_host_leaks(host));
    test_host_destroy(host);
    return st;
}

TEST(JsRules3Scan, ScriptReachesRuleFunctionThree) {
    // Rule 4 of the second block: 1501 and the chain 189 853 at the head, 503 near the end of a
    // short script with few quotes and no '='.
    std::string script = dict_word(1501) + " " + dict_word(189) + " " + dict_word(853) + ";\n";
    for (int i = 0; i < 40; ++i) script += "count" + std::to_string(i) + "++; next(count" + std::to_string(i) + ");\n";
    script += "done(" + dict_word(503) + ");\n";
    ScanResult r;
    const Status st = scan_object(script, "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(2u, r.verdict);
    EXPECT_EQ(20271u, r.code);

    // Without the word near the end nothing of this rule reports.
    script.replace(script.rfind(dict_word(503)), dict_word(503).size(), std::string(dict_word(503).size(), 'q'));
    scan_object(script, "page.js", &r);
    EXPECT_NE(20271u, r.code);
}

}  // namespace
