// JavaScript rule function 5 through the whole scan: a script object reaches the rule stage as
// content type 2 and a rule of function five reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

TEST(JsRules5Scan, ScriptReachesRuleFunctionFive) {
    // Rule 38 of the second block: a variable, the switch 934 right after it and, some sixty
    // bytes on, the chain 984 934 540, in an ordinary script of about 1100 bytes.
    std::string script = "var " + word(DICT_1, 934) + " = 1;\n";
    script += "var note = 'the profile path is " + word(DICT_1, 984) + " " + word(DICT_1, 934) + " " + word(DICT_1, 540);
    script += "';\n";
    for (int i = 0; i < 90; ++i) script += "count" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    ScanResult r;
    const Status st = scan_named(script, "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(20736u, r.code);

    // Without the chain's last word nothing of this rule reports.
    const size_t at = script.find(word(DICT_1, 540));
    script.replace(at, word(DICT_1, 540).size(), std::string(word(DICT_1, 540).size(), 'q'));
    scan_named(script, "page.js", &r);
    EXPECT_NE(20736u, r.code);
}

}  // namespace
