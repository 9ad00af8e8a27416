// The negative span test and the first-byte search: what a span that does not fit answers.
#include <gtest/gtest.h>

#include <string>

#include "module/char_class.h"
#include "rules/toolkit/rule_terms.h"

namespace {

// Pins how two span helpers treat their limits, on short texts whose byte positions are easy to
// count. span_of lends the string's own bytes, so the string must outlive the span. Both tests
// cover ranges inside the text, ranges that leave it, and a span with no bytes.
ByteSpan span_of(std::string& s) {
    return ByteSpan{reinterpret_cast<u8*>(s.data()), static_cast<u32>(s.size())};
}

bool is_digit(u8 c) { return char_is(c, CHAR_DIGIT); }

TEST(SpanTerms, LacksHoldsOnlyForASpanThatFits) {
    std::string text = "abc(def)ghi";
    const ByteSpan x = span_of(text);
    struct Case {
        i32 a, b;
        u8 c;
        bool expect;
    };
    // '(' is at 3 and ')' at 7 of 11 bytes. The end is exclusive, so 0..3 lacks '(' and 0..4 does
    // not; 11..11 is empty but still fits.
    const Case cases[] = {
        {0, 3, '(', true},   {0, 4, '(', false},   {4, 7, ')', true},   {4, 8, ')', false},
        {0, 11, 'z', true},  {0, 12, 'z', false},  {-1, 3, '(', false}, {5, 4, 'z', false},
        {11, 11, 'z', true}, {12, 12, 'z', false},
    };
    for (const Case& c : cases) EXPECT_EQ(lacks(x, c.a, c.b, c.c), c.expect) << c.a << ".." << c.b;
    EXPECT_FALSE(lacks(ByteSpan{nullptr, 0}, 0, 0, 'z'));
}

TEST(SpanTerms, FirstByteLooksInsideTheTextOnly) {
    std::string text = "ab1cd23";
    const ByteSpan x = span_of(text);
    EXPECT_EQ(first_byte(x, 0, 6, is_digit), 2);
    EXPECT_EQ(first_byte(x, 3, 6, is_digit), 5);
    EXPECT_EQ(first_byte(x, 3, 4, is_digit), -1);
    EXPECT_EQ(first_byte(x, 3, 5, is_digit), 5);  // both ends included
    EXPECT_EQ(first_byte(x, -5, 2, is_digit), 2);
    EXPECT_EQ(first_byte(x, 6, 1000, is_digit), 6);
    EXPECT_EQ(first_byte(x, 7, 1000, is_digit), -1);
    EXPECT_EQ(first_byte(x, 4, 3, is_digit), -1);
    EXPECT_EQ(first_byte(x, 0, 6, nullptr), -1);
    EXPECT_EQ(first_byte(ByteSpan{nullptr, 0}, 0, 6, is_digit), -1);
}

}  // namespace
