// Base64, permuted base64 and chr() decoders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/decoders.h"

namespace {

ByteSpan span_of(const std::string& s) { return ByteSpan{(u8*)s.data(), (u32)s.size()}; }

// Decodes with a destination of `capacity` bytes; checks the bytes past what was written.
std::string b64(const std::string& src, u32 capacity)
{
    std::vector<u8> buf(capacity + 8, 0xEE);
    const ByteSpan s = span_of(src);
    const ByteSpan d{buf.data(), capacity};
    const i32 n = text_base64_decode(&s, &d);
    EXPECT_GE(n, 0);
    EXPECT_LT((u32)n, capacity == 0 ? 1 : capacity) << "the last byte of the capacity is written";
    for (size_t k = (size_t)n; k < buf.size(); ++k) EXPECT_EQ(buf[k], 0xEE) << src;
    return std::string(buf.begin(), buf.begin() + n);
}

TEST(Base64Decode, Groups)
{
    EXPECT_EQ(b64("QUJD", 4), "ABC");  // exactly four characters: the final step
    EXPECT_EQ(b64("QUJD", 3), "AB");
    EXPECT_EQ(b64("QUJDREVG", 100), "ABCDEF");
    EXPECT_EQ(b64("QUJDREVGR0hJ", 4), "ABC");  // a capacity of 4 with a long source
    EXPECT_EQ(b64("QUJD REVGR0hJ", 100), "ABC");  // a group with a blank ends it
    EXPECT_EQ(b64("QUJDRE", 100), "ABCD");
    EXPECT_EQ(b64("QUJDR", 100), "ABC");
    EXPECT_EQ(b64("Q", 100), "");
    EXPECT_EQ(b64("", 100), "");
    // Padding in the last group adds set bits instead of ending the output.
    EXPECT_EQ(b64("QUI=", 100), "AB\xFF");
    EXPECT_EQ(b64("QUJDQQ==", 100), "ABCA\xFF\xFF");
    const ByteSpan s = span_of("QUJD");
    EXPECT_EQ(text_base64_decode(nullptr, &s), -1);
    EXPECT_EQ(text_base64_decode(&s, nullptr), -1);
}

// Standard base64 text rewritten in the permuted alphabet.
std::string permute(const std::string& standard)
{
    const std::string from = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string to = "abcdwxyzstuvrqponmijklefghABCDWXYZSTUVMNOPQRIJKLEFGH9876543210+/";
    std::string out;
    for (const char c : standard) {
        const size_t k = from.find(c);
        out += k == std::string::npos ? c : to[k];
    }
    return out;
}

std::string permuted(const std::string& src, i32 capacity)
{
    std::vector<u8> buf((size_t)capacity + 1, 0);
    const ByteSpan s = span_of(src);
    ByteSpan d{buf.data(), 12345};
    EXPECT_TRUE(text_base64_decode_permuted(&s, &d, capacity));
    EXPECT_LE(d.length, (u32)capacity);
    EXPECT_EQ(buf[(size_t)capacity], 0);
    return std::string(buf.begin(), buf.begin() + d.length);
}

TEST(Base64DecodePermuted, Decodes)
{
    EXPECT_EQ(permuted(permute("aGkhIQ=="), 100), "hi!!");  // '=' ends it in place 3
    EXPECT_EQ(permuted(permute("aGVsbG8gd29ybGQ="), 100), "hello world");
    EXPECT_EQ(permuted(permute("aGVsbG8gd29ybGQ="), 4), "hell");
    EXPECT_EQ(permuted(permute("aGk"), 100), "");  // three bytes or fewer
    // A decoded byte of 0 or of 0x80 and above ends it (the first byte of a group is kept).
    EXPECT_EQ(permuted(permute("QQBC"), 100), "A");   // A, 0, B
    EXPECT_EQ(permuted(permute("QYBC"), 100), "A");   // A, 0x80, B
    EXPECT_EQ(permuted(permute("gEFC"), 100), "\x80" "AB");
    ByteSpan d{nullptr, 0};
    const ByteSpan s = span_of("abcd");
    EXPECT_FALSE(text_base64_decode_permuted(&s, &d, 10));
    u8 one[2] = {};
    ByteSpan d1{one, 0};
    EXPECT_FALSE(text_base64_decode_permuted(&s, &d1, 0));
    EXPECT_FALSE(text_base64_decode_permuted(nullptr, &d1, 1));
}

std::string chr(const std::string& text, u32 size = 64)
{
    std::vector<u8> out(size + 4, 0xEE);
    const u32 n = text_decode_chr_calls((const u8*)text.data(), (u32)text.size(), out.data(), size);
    EXPECT_LE(n, size);
    EXPECT_EQ(out[n], n < size ? 0xEE : out[n]);
    return std::string(out.begin(), out.begin() + n);
}

TEST(ChrDecode, Calls)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"chr(72)chr(105)", "hi"},
        {"x=chr(7)+chr(127)+chr(32)", " "},
        {"chr(0065)", ""},        // four digits
        {"CHR(65)", ""},          // upper case
        {"chr( 65)", ""},
        {"chr()", ""},
        {"chr(65", ""},
        {"cchr(65)", "a"},        // a 'c' restarts the match
        {"chr(6chr(66)", "b"},    // also while digits are read
        {"chr(126)chr(999)", "~"},
    };
    for (const auto& c : cases) EXPECT_EQ(chr(c.in), c.out) << c.in;
    EXPECT_EQ(chr("chr(65)chr(66)chr(67)", 2), "ab");
    u8 out[4];
    EXPECT_EQ(text_decode_chr_calls(nullptr, 5, out, 4), 0u);
    EXPECT_EQ(text_decode_chr_calls((const u8*)"chr(65)", 7, out, 0), 0u);
}

TEST(ChrDecode, Range)
{
    const std::string text = "xchr(65)ychr(66)";
    const ByteSpan s = span_of(text);
    u8 out[16];
    EXPECT_EQ(text_decode_chr_range(&s, 0, 0, sizeof out, out), 2u);  // to = 0: to the last byte
    EXPECT_EQ(std::string((char*)out, 2), "ab");
    EXPECT_EQ(text_decode_chr_range(&s, 1, 7, sizeof out, out), 1u);
    EXPECT_EQ(text_decode_chr_range(&s, 1, 6, sizeof out, out), 0u);  // the ')' left out
    EXPECT_EQ(text_decode_chr_range(&s, 9, 0, sizeof out, out), 1u);
    EXPECT_EQ(text_decode_chr_range(&s, 5, 2, sizeof out, out), 0u);  // from > to
    EXPECT_EQ(text_decode_chr_range(&s, -1, 3, sizeof out, out), 0u);
    EXPECT_EQ(text_decode_chr_range(&s, 0, 16, sizeof out, out), 0u);  // to past the end
    EXPECT_EQ(text_decode_chr_range(nullptr, 0, 0, sizeof out, out), 0u);
}

}  // namespace
