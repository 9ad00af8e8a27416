// The parsed-script stage end to end: a scan through the entry table with our host reports the
// code of the first parsed-script rule that fires.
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

std::string lit(i32 id) {
    u8 buffer[128] = {};
    i32 n = dict1_copy_word(id, buffer, sizeof buffer);
    std::string s = "'";
    s.append(reinterpret_cast<const char*>(buffer), n > 0 ? n : 0);
    s.append("';");
    return s;
}

// Row 7 of the parsed-script rules (code 10297, class 20), behind a word the prefilter takes.
std::string row7_script(bool with_prefilter_word) {
    std::string s = with_prefilter_word ? lit(822) : "";
    for (i32 id : {393, 1454, 164, 716, 324, 393, 1345, 1056, 118, 164, 15, 1179, 1012}) s += lit(id);
    // "try {" with a blank: "try{" is a prefilter word of its own.
    for (int i = 0; i < 5; i++) s += "try {f()}catch(e){}";
    return s + "\n";
}

struct ScanOutcome {
    Status status;
    ScanResult result;
};

ScanOutcome scan(const std::string& bytes, const char* name) {
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(
                      &instance, test_host_interface(host), test_host_context(host)));
    TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), name);
    ScanContext* ctx = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                      instance, test_host_interface(host), test_object_context(obj),
                      test_object_file(obj), test_object_size_low(obj), test_object_size_high(obj),
                      test_object_name(obj), &ctx));
    ScanOutcome out{};
    std::memset(&out.result, 0, sizeof out.result);
    out.status = slot<EntryScan>(SLOT_SCAN)(ctx, &out.result);
    EXPECT_EQ(0u, slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx));
    test_object_destroy(obj);
    EXPECT_EQ(0u, slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance));
    EXPECT_EQ(0u, test_host_leaks(host));
    EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
    test_host_destroy(host);
    return out;
}

TEST(ParsedScriptStageScan, JavaScriptObjectReportsTheRuleCode) {
    ScanOutcome o = scan(row7_script(true), "page.js");
    EXPECT_EQ(o.result.content_type, 2u);
    EXPECT_EQ(o.result.code, 10297u);
    EXPECT_EQ(o.result.verdict, 2u);
    EXPECT_NE(o.status & STATUS_REPORTED, 0u);
}

// Without the prefilter word the tree rule does not run. (The words alone, WMI beside a web
// client's download, are what the built-in model reports.)
TEST(ParsedScriptStageScan, NothingWithoutAPrefilterWord) {
    ScanOutcome o = scan(row7_script(false), "page.js");
    EXPECT_NE(o.result.code, 10297u);
    EXPECT_EQ(o.result.code, 29908u);
}

TEST(ParsedScriptStageScan, HtmlScriptElementIsChecked) {
    ScanOutcome o = scan("<html><head><script>" + row7_script(true) + "</script></head></html>\n",
                         "page.html");
    EXPECT_EQ(o.result.content_type, 1u);
    EXPECT_EQ(o.result.code, 10297u);
}

}  // namespace
