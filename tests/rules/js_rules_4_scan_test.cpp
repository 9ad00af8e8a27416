// JavaScript rule function 4 through the whole scan: a script object reaches the rule stage as
// content type 2 and a rule of function four reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

TEST(JsRules4Scan, ScriptReachesRuleFunctionFour) {
    // Rule 38 of the second block: words 1610 and 714, each followed by 397 and 108, in two
    // strings of an ordinary script, their 108s about a hundred bytes apart.
    const std::string first = word(DICT_1, 1610) + " " + word(DICT_1, 397) + " " + word(DICT_1, 108);
    const std::string second = word(DICT_1, 714) + " " + word(DICT_1, 397) + " " + word(DICT_1, 108);
    std::string script = "var a = '" + first + "';\nvar note = 'nothing to see in this line at all';\n";
    script += "var b = '" + second + "';\n";
    for (int i = 0; i < 40; ++i) script += "var count" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    ScanResult r;
    const Status st = scan_named(script, "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(20381u, r.code);

    // Without the second chain's last word nothing of this rule reports.
    const size_t at = script.rfind(word(DICT_1, 108));
    script.replace(at, word(DICT_1, 108).size(), std::string(word(DICT_1, 108).size(), 'q'));
    scan_named(script, "page.js", &r);
    EXPECT_NE(20381u, r.code);
}

}  // namespace
