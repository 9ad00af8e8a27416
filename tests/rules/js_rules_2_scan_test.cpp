// JavaScript rule function 2 through the whole scan: a script object reaches the rule stage as
// content type 2 and a rule of the second function reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

// Block two, rule 12: between words 1136 and 305, three each of 1451, 1700 and 916, and two of
// the listed words assigned as strings.
std::string script_with(const std::string& first_assigned) {
    std::string body;
    for (i32 w : {1136, 1451, 1451, 1451, 1700, 1700, 1700, 916, 916, 916}) body += word(DICT_1, w) + " ";
    body += "x = '" + first_assigned + "'; y = '" + word(DICT_1, 980) + "'; " + word(DICT_1, 305) + "\n";
    std::string script = body;
    for (int i = 0; i < 40; ++i) script += "var count" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    return script;
}

TEST(JsRules2Scan, ScriptReachesRuleFunctionTwo) {
    ScanResult r;
    const Status st = scan_named(script_with(word(DICT_1, 1174)), "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(2u, r.verdict);
    EXPECT_EQ(60077u, r.code);

    // With one word assigned the rule does not hold.
    scan_named(script_with("plain"), "page.js", &r);
    EXPECT_NE(60077u, r.code);
}

}  // namespace
