// Real pages: the HTML documentation this machine ships, built into documents with every script
// joined. A no-crash, no-leak test over markup we did not write (skipped where none is installed).
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/html/html_fixture.h"

namespace {

namespace fs = std::filesystem;

class RealPagesTest : public HtmlTest {};

TEST_F(RealPagesTest, InstalledDocumentationBuilds) {
    std::vector<fs::path> pages;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator("/usr/share/doc", ec);
         !ec && it != fs::recursive_directory_iterator() && pages.size() < 300; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".html") pages.push_back(it->path());
    }
    if (pages.empty()) GTEST_SKIP() << "no HTML documentation installed";
    for (const fs::path& page : pages) {
        std::ifstream f(page, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (text.size() > (4u << 20)) continue;
        SCOPED_TRACE(page.string());
        ASSERT_FALSE(status_failed(build(text)));
        ByteSpan joined = {nullptr, 0};
        EXPECT_TRUE(html_document_join_scripts(doc, &joined, services));
        EXPECT_LE(joined.length, text.size());
        host_free(joined.data, services);
        free_document();
    }
}

}  // namespace
