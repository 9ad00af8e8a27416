// Quick script extraction over texts made from the two marker words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/script_extract.h"
#include "text/dictionaries.h"

namespace {

std::string word(i32 id) {
    u8 buffer[64];
    i32 n = dict1_copy_word(id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

std::string extract(const std::string& text) {
    std::vector<u8> in(text.begin(), text.end());
    std::vector<u8> out(text.size() + 1, 0xEE);
    ByteSpan input{in.data(), static_cast<u32>(in.size())};
    ByteSpan output{out.data(), 0};
    EXPECT_EQ(html_extract_script_blocks(&input, &output), STATUS_OK);
    EXPECT_LE(output.length, input.length);
    EXPECT_EQ(out[output.length], 0);
    return std::string(reinterpret_cast<const char*>(out.data()), output.length);
}

class ScriptExtractTest : public ::testing::Test {
protected:
    void SetUp() override {
        open = word(1196);  // the start-of-block marker, tested at a '<'
        ASSERT_GE(open.size(), 3u);
        ASSERT_EQ(open.substr(0, 3), "<sc");
        const std::string end = word(784);  // the end-of-block marker, tested at the '/'
        ASSERT_FALSE(end.empty());
        ASSERT_EQ(end[0], '/');
        // A block ends 9 bytes after the '<' of its end marker.
        close = "<" + end;
        close.resize(9, '>');
        ASSERT_EQ(close.substr(1, end.size() < 8 ? end.size() : 8), end.substr(0, 8));
    }
    std::string open, close;
};

TEST_F(ScriptExtractTest, BlocksAreCopiedWithTheirTags) {
    const std::string a = open + ">a()" + close;
    const std::string b = open + ">b()" + close;
    EXPECT_EQ(extract("<p>x</p>" + a + "<div>y</div>" + b + "tail text"), a + b);
    EXPECT_EQ(extract(a + b + "<p>after</p>"), a + b);  // adjacent blocks
    const std::string quoted = open + ">s = '" + close + "'; t()" + close;
    EXPECT_EQ(extract(quoted + " more text"), quoted);
    const std::string unclosed = open + ">never closed and then some";
    EXPECT_EQ(extract(unclosed), unclosed);
    EXPECT_EQ(extract("0123456789"), "");
    EXPECT_EQ(extract("<p>no scripts here at all</p>"), "");
}

TEST_F(ScriptExtractTest, UnclosedQuotesStayLinear) {
    std::string run;
    for (int i = 0; i < 50000; ++i) run += "\\\"";
    const std::string text = open + ">" + run + close + "tail";
    // Every quote after the first is escaped: none closes, and the end marker ends the block.
    EXPECT_EQ(extract(text), open + ">" + run + close);
}

TEST(ScriptExtract, NullOutputAndInput) {
    EXPECT_EQ(html_extract_script_blocks(nullptr, nullptr), STATUS_OK);
    u8 byte = 1;
    ByteSpan out{&byte, 5};
    EXPECT_EQ(html_extract_script_blocks(nullptr, &out), STATUS_OK);
    EXPECT_EQ(out.length, 0u);
    EXPECT_EQ(byte, 0);
}

}  // namespace
