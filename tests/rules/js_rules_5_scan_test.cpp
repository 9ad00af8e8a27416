// JavaScript rule function 5 through the whole scan: a script object reaches the rule stage as
// content type 2 and a rule of function five reports.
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

TEST(JsRules5Scan, ScriptReachesRuleFunctionFive) {
    // Rule 38 of the second block: a variable, the switch 934 right after it and, some sixty
    // bytes on, the chain 984 934 540, in an ordinary script of about 1100 bytes.
    std::string script = "var " + dict_word(934) + " = 1;\n";
    script += "var note = 'the profile path is " + dict_word(984) + " " + dict_word(934) + " " + dict_word(540);
    script += "';\n";
    for (int i = 0; i < 90; ++i) script += "count" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    ScanResult r;
    const Status st = scan_object(script, "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(20736u, r.code);

    // Without the chain's last word nothing of this rule reports.
    const size_t at = script.find(dict_word(540));
    script.replace(at, dict_word(540).size(), std::string(dict_word(540).size(), 'q'));
    scan_object(script, "page.js", &r);
    EXPECT_NE(20736u, r.code);
}

}  // namespace
