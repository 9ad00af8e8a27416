// The PDF script rule set on the whole road: a script part of a PDF document scanned through the
// entry table reaches the rule set as content type 5, with the container's value.
#include <gtest/gtest.h>

#include <string>

#include "host/test_host.h"
#include "module/module_interface.h"
#include "tests/rules/rules_fixture.h"

namespace {

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

// Scans the text as the script part of a PDF document whose container has the given value.
ScanResult scan_pdf_script(const std::string& text, u64 container_value) {
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                  test_host_context(host)));
    TestObjectSpec spec;
    spec.bytes.assign(text.begin(), text.end());
    spec.has_name = true;
    spec.name = "pdf_js_2";
    spec.container = TestContainer::Pdf;
    spec.container_size = container_value;
    TestObject* obj = test_object_create(host, spec);
    EXPECT_NE(obj, nullptr);
    ScanContext* scan = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                      instance, test_host_interface(host), test_object_context(obj),
                      test_object_file(obj), test_object_size_low(obj), 0, test_object_name(obj),
                      &scan));
    ScanResult r = {};
    EXPECT_FALSE(status_failed(slot<EntryScan>(SLOT_SCAN)(scan, &r)));
    slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan);
    test_object_destroy(obj);
    slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
    EXPECT_EQ(0u, test_host_leaks(host));
    test_host_destroy(host);
    return r;
}

TEST(PdfScriptScan, RulesReportFromTheScanOfAPdfScriptPart) {
    // Rule 38.
    const std::string part = cat({"app.alert(1);\nvar s = block", word(1485), "8000);\n"});
    ScanResult r = scan_pdf_script(part, 4096);
    EXPECT_EQ(r.content_type, static_cast<u32>(CONTENT_PDF_SCRIPT));
    EXPECT_EQ(r.verdict, VERDICT_DEFINITE);
    EXPECT_EQ(r.code, 222u);

    // Rule 32 needs a container value below 0x40000.
    const std::string font = cat({"fill = unescape('", word(846), "0d", word(846), "0d');\n"});
    r = scan_pdf_script(font, 4096);
    EXPECT_EQ(r.content_type, static_cast<u32>(CONTENT_PDF_SCRIPT));
    EXPECT_EQ(r.code, 212u);
    r = scan_pdf_script(font, 0x40000);
    EXPECT_NE(r.code, 212u);
}

}  // namespace
