// Whole scans through the entry table that reach common rule function 3: an HTML page (content
// type 1) and a JavaScript object (content type 2).
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

TEST(CommonSet3Scan, PageAndScriptReachTheThirdCommonRules) {
    std::string body = "var t = \"";
    for (const i32 id : {800, 931, 330, 503}) body.append(word(DICT_1, id)).append(" ");
    body.append(word(DICT_1, 121)).append("\";\nvar u = t.length + 1; var w = u * 2; var z = w - u;\n");
    ScanResult r;
    EXPECT_FALSE(status_failed(scan_named(body, "tool.js", &r)));
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(60169u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);

    std::string page = "<html><body><script>";
    page.append(body).append("</script></body></html>");
    EXPECT_FALSE(status_failed(scan_named(page, "page.html", &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(60169u, r.code);
}

}  // namespace
