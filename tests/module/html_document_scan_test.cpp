// Whole scans through the entry table that the HTML-document stage reports: an HTML page (content
// type 1) by its own rules and by the object rules, and the form part of a PDF document (content
// type 4) by the caption rule.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

std::string word(i32 id) { return ::word(DICT_1, id); }

class DocumentScan : public EntryScanTest {};

TEST_F(DocumentScan, PageReachesTheStageRules) {
    const std::string page = "<html><head><script src=\"x" + word(1591) + "12345678 " + word(1636) +
                             "\"></script></head><body>some text of the page</body></html>";
    ScanResult r;
    EXPECT_FALSE(status_failed(scan_page(page, &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(30282u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

TEST_F(DocumentScan, PageReachesTheObjectRules) {
    const std::string page = "<html><body><p>an embedded control</p><object classid=\"clsid:" + word(320) +
                             "\"></object></body></html>";
    ScanResult r;
    EXPECT_FALSE(status_failed(scan_page(page, &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(487u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

TEST_F(DocumentScan, PdfFormPartReachesTheCaptionRule) {
    std::string form = "<font></font>";
    for (int i = 0; i < 200; ++i) form += "<caption><text>a" + word(1647) + "</text></caption>";
    for (int i = 0; i < 100; ++i) form += "<p></p>";
    while (form.size() < 300000) form += "filler text of the form part. ";
    TestObjectSpec spec;
    spec.bytes.assign(form.begin(), form.end());
    spec.has_name = true;
    spec.name = "pdf_form_1";
    spec.container = TestContainer::Pdf;
    spec.container_size = 1000000;
    ScanResult r;
    const Status st = scan(spec, &r);
    EXPECT_FALSE(status_failed(st)) << std::hex << st;
    EXPECT_EQ(4u, r.content_type);
    EXPECT_EQ(10295u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

}  // namespace
