// Whole scans through the entry table: an HTML page (content type 1) reaches the iframe rules
// and the later rules of the HTML-document stage.
#include <gtest/gtest.h>

#include <string>

#include "tests/module/scan_fixture.h"

namespace {

// The page scanned through the entry table; the scan itself does not fail.
class FrameScan : public EntryScanTest {
protected:
    ScanResult scan_page(const std::string& bytes) {
        ScanResult result;
        EXPECT_FALSE(status_failed(EntryScanTest::scan_page(bytes, &result)));
        return result;
    }
};

TEST_F(FrameScan, PageReachesTheIframeRules) {
    const std::string page = "<html><body><p>a page with a frame</p><iframe width=1 height=1 src=\"http://x.example/" +
                             word(DICT_1, 922) + "\"></iframe><p>more text</p></body></html>";
    const ScanResult r = scan_page(page);
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(30260u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

TEST_F(FrameScan, PageReachesTheLaterRules) {
    const std::string content = "0;url=http://abcdefghijkl.example/x?" + word(DICT_2, 571) + "1&u=a@b.example/" +
                                std::string(10, 'z');
    std::string page = "<html><meta http-equiv=\"" + word(DICT_1, 959) + "\" content=\"" + content + "\">";
    page += std::string(400 - page.size() - 7, '.') + "</html>";
    const ScanResult r = scan_page(page);
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(20817u, r.code);
    EXPECT_EQ(VERDICT_DEFINITE, r.verdict);
}

}  // namespace
