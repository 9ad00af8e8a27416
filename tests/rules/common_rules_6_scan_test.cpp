// Common rule function 6 through the whole scan: a script object (content type 2) and a page
// (type 1) reach the common rule set's slot 5, and rules 1, 33 and 54 report with the shipped words.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

std::string w(i32 id) { return word(DICT_1, id); }

// Rule 33: the chain from word 439, `gap` bytes of comment before the one from word 189.
std::string rule33_script(i32 gap) {
    std::string s = "// " + w(439) + " " + w(168) + " " + w(1501) + "\n";
    s += "// " + w(1664) + " " + w(853) + "\n";
    s += "// " + std::string(static_cast<size_t>(gap), 'x') + "\n";
    s += "// " + w(189) + " " + w(1681) + "\n";
    s += "// " + std::string(1200, 'x') + "\n";
    return s;
}

TEST(CommonRules6Scan, ScriptReachesRuleFunctionSix) {
    ScanResult r;
    const Status st = scan_named(rule33_script(600), "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(10025u, r.code);

    scan_named(rule33_script(1600), "page.js", &r);
    EXPECT_NE(10025u, r.code);
}

// Rule 54: word 934 twice, the second 93 bytes after the first's chain, in a page's script.
TEST(CommonRules6Scan, PageReachesRuleFunctionSix) {
    std::string script = w(934) + " " + w(1233) + " " + w(984) + " ";
    script += std::string(80, 'x') + " " + w(934) + " " + w(540) + " " + std::string(1000, 'x');
    const std::string page = "<html><body><p>text</p><script>" + script + "</script></body></html>";
    ScanResult r;
    const Status st = scan_named(page, "page.html", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(20819u, r.code);
}

// Rule 1: the title text the document stage keeps (feature 18002) holds dictionary-2 word 564.
TEST(CommonRules6Scan, PageTitleReachesRuleOne) {
    std::string script = w(168) + " " + std::string(80, 'x') + " ";
    for (i32 id : {491, 821, 1354, 512, 1170, 1431, 1552, 740, 851}) script += w(id) + " ";
    script += w(193);
    const auto page = [&](const std::string& title) {
        return "<html><head><meta charset=utf-8><title>" + title + "</title></head><body><form></form><script>" +
               script + "</script></body></html>";
    };
    ScanResult r;
    const Status st = scan_named(page(word(DICT_2, 564)), "page.html", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(20636u, r.code);

    scan_named(page("news"), "page.html", &r);
    EXPECT_NE(20636u, r.code);
}

}  // namespace
