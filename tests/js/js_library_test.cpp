// Real code: the system's packaged copies of two widely used script libraries (Debian packages
// libjs-jquery and libjs-underscore) parse without any error into trees that reach their last
// token. Skipped where the packages are not installed.
#include <fstream>
#include <sstream>

#include "tests/js/js_test_support.h"

namespace {

class JsLibraryTest : public JsTest, public ::testing::WithParamInterface<const char*> {};

bool read_file(const char* path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return !out->empty();
}

// The end of the text without trailing blank space and a trailing line comment.
u32 end_of_code(const std::string& text) {
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return 0;
    size_t line = text.find_last_of('\n', end);
    line = line == std::string::npos ? 0 : line + 1;
    if (text.compare(line, 2, "//") == 0 && line > 0) end = text.find_last_not_of(" \t\r\n", line - 1);
    return static_cast<u32>(end + 1);
}

TEST_P(JsLibraryTest, ParsesCompletely) {
    std::string text;
    if (!read_file(GetParam(), &text)) GTEST_SKIP() << GetParam() << " not installed";
    ASSERT_EQ(parse(text), STATUS_OK);
    EXPECT_EQ(parser->parse_status, 0u);
    EXPECT_EQ(parser->error_code, 0) << "at " << parser->error_offset;
    EXPECT_EQ(parser->nesting, 0u);
    EXPECT_EQ(parser->root.kind, JS_PROGRAM);
    EXPECT_EQ(static_cast<u32>(parser->root.end), end_of_code(text));
}

INSTANTIATE_TEST_SUITE_P(Packaged, JsLibraryTest,
                         ::testing::Values("/usr/share/javascript/jquery/jquery.js",
                                           "/usr/share/javascript/jquery/jquery.min.js",
                                           "/usr/share/javascript/underscore/underscore.js",
                                           "/usr/share/javascript/underscore/underscore.min.js"));

}  // namespace
