// Whole scans through the entry table that reach common rule function 1: an HTML page (content
// type 1) and a JavaScript object (content type 2).
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

std::string word(i32 id) { return ::word(DICT_1, id); }

class CommonSet1Scan : public EntryScanTest {};

TEST_F(CommonSet1Scan, PageAndScriptReachTheFirstCommonRules) {
    ScanResult r;
    const std::string page = "<html><head><title>t</title></head><body><p>some text</p><script>var k = " +
                             word(1384) + "s, 7);</script></body></html>";
    EXPECT_FALSE(status_failed(scan_page(page, &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(481u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);

    TestObjectSpec spec;
    const std::string script = "var k = " + word(1384) + "s, 7);\nvar m = k + 1;\n";
    spec.bytes.assign(script.begin(), script.end());
    spec.has_name = true;
    spec.name = "tool.js";
    EXPECT_FALSE(status_failed(scan(spec, &r)));
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(481u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

}  // namespace
