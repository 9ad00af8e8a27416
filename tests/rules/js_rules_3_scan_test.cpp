// JavaScript rule function 3 through the whole scan: a script object reaches the rule stage as
// content type 2 and a rule of the third function reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

TEST(JsRules3Scan, ScriptReachesRuleFunctionThree) {
    // Rule 4 of the second block: 1501 and the chain 189 853 at the head, 503 near the end of a
    // short script with few quotes and no '='.
    std::string script = word(DICT_1, 1501) + " " + word(DICT_1, 189) + " " + word(DICT_1, 853) + ";\n";
    for (int i = 0; i < 40; ++i) script += "count" + std::to_string(i) + "++; next(count" + std::to_string(i) + ");\n";
    script += "done(" + word(DICT_1, 503) + ");\n";
    ScanResult r;
    const Status st = scan_named(script, "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(2u, r.verdict);
    EXPECT_EQ(20271u, r.code);

    // Without the word near the end nothing of this rule reports.
    script.replace(script.rfind(word(DICT_1, 503)), word(DICT_1, 503).size(), std::string(word(DICT_1, 503).size(), 'q'));
    scan_named(script, "page.js", &r);
    EXPECT_NE(20271u, r.code);
}

}  // namespace
