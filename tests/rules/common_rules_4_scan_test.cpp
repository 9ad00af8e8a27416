// Common rule function 4 through the whole scan: a script object reaches the common rule set as
// content type 2 and rule 73 reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

// Rule 73: two chains ending in word 108, `gap` bytes of comment apart.
std::string script_with(i32 gap) {
    std::string script = "// " + word(DICT_1, 1610) + " " + word(DICT_1, 397) + " " + word(DICT_1, 108) + "\n";
    script += "// " + std::string(static_cast<size_t>(gap), 'x') + "\n";
    script += "// " + word(DICT_1, 714) + " " + word(DICT_1, 397) + " " + word(DICT_1, 108) + "\n";
    return script;
}

TEST(CommonRules4Scan, ScriptReachesRuleFunctionFour) {
    ScanResult r;
    const Status st = scan_named(script_with(60), "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(20381u, r.code);

    scan_named(script_with(200), "page.js", &r);
    EXPECT_NE(20381u, r.code);
}

}  // namespace
