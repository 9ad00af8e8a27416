// Common rule function 2 through the whole scan: a script object reaches the common rule set as
// content type 2 and a rule of the second function reports.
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

// Second block, rule 16: six words within 700 bytes.
std::string script_with(i32 last) {
    std::string script = "// tools\n";
    for (i32 w : {1387, 9, 1285, 1608, 1172}) script += dict_word(w) + " ";
    script += dict_word(last) + "\n";
    for (int i = 0; i < 20; ++i) script += "var count" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    return script;
}

TEST(CommonRules2Scan, ScriptReachesRuleFunctionTwo) {
    ScanResult r;
    const Status st = scan_object(script_with(1494), "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(60025u, r.code);

    // Without the last word the rule does not hold.
    scan_object(script_with(1172), "page.js", &r);
    EXPECT_NE(60025u, r.code);
}

}  // namespace
