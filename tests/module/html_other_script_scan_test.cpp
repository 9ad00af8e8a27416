// Whole scans through the entry table: an HTML page that the second HTML rule function reports
// (content type 1, the document built under stage flag 0x1), and a script of another language that
// the other-script rule set reports (content type 7).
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

class WholeScan : public EntryScanTest {};

TEST_F(WholeScan, HtmlPageReachesTheSecondHtmlRuleFunction) {
    // Word 1034 in a script of 501 to 999 bytes (runs of blanks would be folded by normalisation).
    std::string body;
    for (int k = 0; k < 60; ++k) body += "a = a + 1;";
    std::string page = "<html><body><script>var a = '";
    page += word(1034);
    page += "';";
    page += body;
    page += "</script></body></html>";
    ScanResult r;
    EXPECT_FALSE(status_failed(scan(page, "page.html", &r)));
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(30266u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

TEST_F(WholeScan, OtherScriptReachesItsRuleSet) {
    // Rule 4 of the other-script rules; its " system." also makes the text another script language.
    std::string text(20000, '.');
    auto put = [&](size_t at, const std::string& s) { text.replace(at, s.size(), s); };
    std::string head = word(596);
    head += " ";
    head += word(1654);
    head += ":";
    head += word(1199);
    put(0, head);
    put(100, words({314, 314}));
    for (int k = 0; k < 20; ++k) put(200 + 5 * static_cast<size_t>(k), word(701));
    std::string last = " ";
    last += word(531);
    last += ".";
    put(19900, last);
    ScanResult r;
    EXPECT_FALSE(status_failed(scan(text, "tool.ps1", &r)));
    EXPECT_EQ(7u, r.content_type);
    EXPECT_EQ(20612u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

}  // namespace
