// Byte-pattern counts and the quoted-string walk of the rule toolkit.
#include <gtest/gtest.h>

#include <string>

#include "rules/toolkit/rule_context.h"

namespace {

// The span borrows the string's bytes, so the string has to outlive it; the const is cast away
// only because ByteSpan holds a plain u8 pointer.
ByteSpan span_of(const std::string& s) {
    return ByteSpan{reinterpret_cast<u8*>(const_cast<char*>(s.data())), static_cast<u32>(s.size())};
}

TEST(PatternCount, OneTwoAndSpacedPatternsWithClasses) {
    // Indices worked out by hand: '+' is at 1 and 3, so starting at 2 leaves one; '=[' is at 4 and
    // '= [' at 7, so the spaced form counts both and the plain form one.
    const std::string text = "a+b+=[x= [y]('z'\"1[2[a ,";
    const ByteSpan x = span_of(text);
    // Index of the last byte, 23, not the length.
    const i32 end = static_cast<i32>(text.size()) - 1;
    struct Case {
        const char* name;
        i32 first, second;
        bool spaced;
        i32 a, b, expected;
    } cases[] = {
        {"one byte", '+', PATTERN_NONE, false, 0, end, 2},
        {"one byte, bounds", '+', PATTERN_NONE, false, 2, end, 1},
        {"two bytes", ']', '(', false, 0, end, 1},
        {"two bytes, not spaced", '=', '[', false, 0, end, 1},
        {"spaced", '=', '[', true, 0, end, 2},
        {"quote class", PATTERN_QUOTE, PATTERN_NONE, false, 0, end, 3},
        {"quote then digit", PATTERN_QUOTE, PATTERN_DIGIT, false, 0, end, 1},
        {"bracket digit", '[', PATTERN_DIGIT, false, 0, end, 1},
        {"spaced quote comma", 'a', ',', true, 0, end, 1},
        {"bounds past both ends", '+', PATTERN_NONE, false, -100, 1000, 2},
        {"second byte past the end", ',', ',', false, 0, 1000, 0},
        {"empty range", '+', PATTERN_NONE, false, 5, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pattern_count(x, c.first, c.second, c.spaced, c.a, c.b), c.expected) << c.name;
    // A null span gives 0 even though the range asked for is not empty.
    EXPECT_EQ(pattern_count(ByteSpan{nullptr, 0}, '+', PATTERN_NONE, false, 0, 10), 0);
}

TEST(PatternCount, SpacedPatternNeverReadsPastTheText) {
    // The text ends in '= ': the spaced test would read X[k+2], which lies outside.
    const std::string backing = "x= [";
    // Length 3 leaves the '[' in the backing string just outside the span, so an over-read would
    // show up as a count of 1.
    const ByteSpan x{reinterpret_cast<u8*>(const_cast<char*>(backing.data())), 3};
    EXPECT_EQ(pattern_count(x, '=', '[', true, 0, 2), 0);
}

TEST(QuotedStringWalk, StringsInOrderWithinTheEnd) {
    const std::string text = "a 'bc' \"d\" '' 'efgh'";
    const ByteSpan x = span_of(text);
    std::string seen;
    // next() has to succeed before offset and length are read; offset is the byte after the
    // opening quote, so the empty string opening at 11 gives 12:0.
    for (QuotedStringWalk s(x, len(x)); s.next();) seen += std::to_string(s.offset) + ":" + std::to_string(s.length) + " ";
    EXPECT_EQ(seen, "3:2 8:1 12:0 15:4 ");
    i32 n = 0;
    for (QuotedStringWalk s(x, 10); s.next();) ++n;
    EXPECT_EQ(n, 2);  // the third string opens at offset 11, past the end
    QuotedStringWalk none(ByteSpan{nullptr, 0}, 10);
    EXPECT_FALSE(none.next());
}

}  // namespace
