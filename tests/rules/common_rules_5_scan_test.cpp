// Common rule function 5 through the whole scan: a script object reaches the common rule set as
// content type 2 and rule 92 reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

std::string w(i32 id) { return word(DICT_1, id) + " "; }

// Rule 92: the chains after word 1114, word 840 about `at` bytes on with word 612 just before it.
std::string script_with(size_t at) {
    std::string s = "// " + w(1114) + w(848) + w(1402) + w(1222) + w(193) + "\n// " + w(164) + w(804) + w(324) +
                    w(314) + "\n";
    s += repeat_to("// y\n", at - s.size());
    s += "// " + w(612) + "\n// " + w(840) + w(260) + "\n";
    s += repeat_to("// z\n", 3000 - s.size());
    return s;
}

TEST(CommonRules5Scan, ScriptReachesRuleFunctionFive) {
    ScanResult r;
    Status st = scan_named(script_with(1500), "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(50105u, r.code);

    st = scan_named(script_with(1300), "page.js", &r);
    EXPECT_NE(50105u, r.code);
}

}  // namespace
