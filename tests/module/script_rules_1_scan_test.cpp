// Whole scans through the entry table that reach the first script rule function: an HTML page
// (content type 1) and a VBScript file (content type 3, prepared and indexed by the script stage).
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

std::string word(i32 id) { return ::word(DICT_1, id); }

std::string words(std::initializer_list<i32> ids) {
    std::string out;
    for (const i32 id : ids) out += word(id) + " ";
    return out;
}

class ScriptRules1Scan : public EntryScanTest {};

TEST_F(ScriptRules1Scan, HtmlPageReachesTheFirstScriptRuleFunction) {
    // Rule 1: six words anywhere in the joined scripts.
    const std::string page = "<html><body><script>" + words({1499, 1451, 1468, 189, 860, 247}) +
                             "</script></body></html>";
    ScanResult r;
    EXPECT_FALSE(status_failed(scan(page, "page.html", &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(271u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

TEST_F(ScriptRules1Scan, VBScriptReachesTheFirstScriptRuleFunctionOnStreamTwo) {
    // Rule 110, which holds for VBScript only.
    std::string text = words({855, 829, 1012, 1646, 1179, 322, 507, 448, 1174, 116});
    for (int k = 0; k < 10; ++k) text += word(184) + " ";
    text += "x = \"a\" & b\n";
    while (text.size() < 2100) text += "y = 1\n";
    ScanResult r;
    EXPECT_FALSE(status_failed(scan(text, "tool.vbs", &r)));
    EXPECT_EQ(3u, r.content_type);
    EXPECT_EQ(60167u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

}  // namespace
