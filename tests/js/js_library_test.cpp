// Real code: the system's packaged copies of two widely used script libraries (Debian packages
// libjs-jquery and libjs-underscore) parse without any error into trees that reach their last
// token. Skipped where the packages are not installed.
#include <fstream>
#include <sstream>

#include "module/scan_input.h"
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

// The scan parses the normalised text (lower case, folded blanks), not the file as it is: how much
// of each library still parses is recorded; the parse must end with no failure bits.
TEST_P(JsLibraryTest, NormalisedTextParses) {
    std::string text;
    if (!read_file(GetParam(), &text)) GTEST_SKIP() << GetParam() << " not installed";
    std::string normalised(text.size() + 1, '\0');
    ByteSpan in = {reinterpret_cast<u8*>(text.data()), static_cast<u32>(text.size())};
    ByteSpan out = {reinterpret_cast<u8*>(normalised.data()), 0};
    ASSERT_EQ(scaninput_normalise_text(&in, &out), STATUS_OK);
    normalised.resize(out.length);
    Status st = parse(normalised);
    EXPECT_FALSE(status_failed(st));
    const u32 end = parser->root.end > 0 ? static_cast<u32>(parser->root.end) : 0;
    EXPECT_LE(end, out.length);
    RecordProperty("normalised_bytes", static_cast<int>(out.length));
    RecordProperty("parsed_to", static_cast<int>(end));
    RecordProperty("parsed_percent", static_cast<int>(out.length ? 100.0 * end / out.length : 0));
}

INSTANTIATE_TEST_SUITE_P(Packaged, JsLibraryTest,
                         ::testing::Values("/usr/share/javascript/jquery/jquery.js",
                                           "/usr/share/javascript/jquery/jquery.min.js",
                                           "/usr/share/javascript/underscore/underscore.js",
                                           "/usr/share/javascript/underscore/underscore.min.js"));

}  // namespace
