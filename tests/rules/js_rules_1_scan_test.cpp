// JavaScript rule function 1 through the whole scan: a script object reaches the rule stage as
// content type 2 and its rule reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

TEST(JsRules1Scan, ScriptReachesRuleFunctionOne) {
    // Rule 2 of the first block: its word chain inside a string of an ordinary script.
    std::string chain;
    for (i32 w : {439, 678, 708, 189, 853, 503, 1681}) chain += word(DICT_1, w) + " ";
    std::string script = "var note = '" + chain + "';\n";
    for (int i = 0; i < 40; ++i) script += "var count" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    ScanResult r;
    const Status st = scan_named(script, "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(2u, r.verdict);
    EXPECT_EQ(10050u, r.code);

    // Without the chain's last word nothing of this rule reports.
    script.replace(script.find(word(DICT_1, 1681)), word(DICT_1, 1681).size(), std::string(word(DICT_1, 1681).size(), 'q'));
    scan_named(script, "page.js", &r);
    EXPECT_NE(10050u, r.code);
}

}  // namespace
