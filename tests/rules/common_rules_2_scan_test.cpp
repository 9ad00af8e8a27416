// Common rule function 2 through the whole scan: a script object reaches the common rule set as
// content type 2 and a rule of the second function reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

// Second block, rule 16: six words within 700 bytes.
std::string script_with(i32 last) {
    std::string script = "// tools\n";
    for (i32 w : {1387, 9, 1285, 1608, 1172}) script += word(DICT_1, w) + " ";
    script += word(DICT_1, last) + "\n";
    for (int i = 0; i < 20; ++i) script += "var count" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    return script;
}

TEST(CommonRules2Scan, ScriptReachesRuleFunctionTwo) {
    ScanResult r;
    const Status st = scan_named(script_with(1494), "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(60025u, r.code);

    // Without the last word the rule does not hold.
    scan_named(script_with(1172), "page.js", &r);
    EXPECT_NE(60025u, r.code);
}

}  // namespace
