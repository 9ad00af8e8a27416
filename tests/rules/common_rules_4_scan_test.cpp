// Common rule function 4 through the whole scan: a script object reaches the common rule set as
// content type 2 and rule 73 reports.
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

// Rule 73: two chains ending in word 108, `gap` bytes of comment apart.
std::string script_with(i32 gap) {
    std::string script = "// " + dict_word(1610) + " " + dict_word(397) + " " + dict_word(108) + "\n";
    script += "// " + std::string(static_cast<size_t>(gap), 'x') + "\n";
    script += "// " + dict_word(714) + " " + dict_word(397) + " " + dict_word(108) + "\n";
    return script;
}

TEST(CommonRules4Scan, ScriptReachesRuleFunctionFour) {
    ScanResult r;
    const Status st = scan_object(script_with(60), "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(20381u, r.code);

    scan_object(script_with(200), "page.js", &r);
    EXPECT_NE(20381u, r.code);
}

}  // namespace
