// Lexer: token boundaries and types, markers as blank space, line counting, strings, numbers,
// escapes and the bytes that start no token.
#include "tests/js/js_test_support.h"

namespace {

struct TokenCase {
    std::string source;
    const char* dump;
};

class JsLexerTest : public JsTest {};

TEST_F(JsLexerTest, TokenStreams) {
    const TokenCase cases[] = {
        // Word classes: one-byte names, keywords, null, booleans, and the reserved words that are
        // not keywords.
        {"a if null true false static",
         "identifier 0-1 a\nkeyword 2-4 if\nnull 5-9 null\nboolean 10-14 true\n"
         "boolean 15-20 false\nidentifier 21-27 static\neof 27-27\n"},
        // The HTML markers are blank space: "-->" is not "--" and ">".
        {"a-->b", "identifier 0-1 a\nidentifier 4-5 b\neof 5-5\n"},
        {"a <!-- b c\nd", "identifier 0-1 a\nidentifier 11-12 d\neof 12-12\n"},
        {"<!x ]]> y", "identifier 2-3 x\nidentifier 8-9 y\neof 9-9\n"},
        {"<![cdata[z", "identifier 9-10 z\neof 10-10\n"},
        // Only the lower-case form is skipped whole; "<!" is always blank space.
        {"<![CDATA[", "punctuator 2-3 [\nidentifier 3-8 CDATA\npunctuator 8-9 [\neof 9-9\n"},
        // "<" "]" "-" that begin no marker are punctuators.
        {"a<b]-c", "identifier 0-1 a\npunctuator 1-2 <\nidentifier 2-3 b\npunctuator 3-4 ]\n"
                   "punctuator 4-5 -\nidentifier 5-6 c\neof 6-6\n"},
        // Comments.
        {"a // x\n/* y\n */ b", "identifier 0-1 a\nidentifier 16-17 b\neof 17-17\n"},
        // A NUL byte between tokens ends the input.
        {std::string("a \0 b", 5), "identifier 0-1 a\neof 2-2\n"},
        // Punctuators, longest first.
        {">>>= >>> <<= >>= === !== == != <= ++ -- && || += ~ ?",
         "punctuator 0-4 >>>=\npunctuator 5-8 >>>\npunctuator 9-12 <<=\npunctuator 13-16 >>=\n"
         "punctuator 17-20 ===\npunctuator 21-24 !==\npunctuator 25-27 ==\npunctuator 28-30 !=\n"
         "punctuator 31-33 <=\npunctuator 34-36 ++\npunctuator 37-39 --\npunctuator 40-42 &&\n"
         "punctuator 43-45 ||\npunctuator 46-48 +=\npunctuator 49-50 ~\npunctuator 51-52 ?\n"
         "eof 52-52\n"},
        // Numbers keep their digits; "." alone is a punctuator.
        {"0x1F 017 1.5e+3 .5 1. a.b",
         "number 0-4 0x1F\nnumber 5-8 017\nnumber 9-15 1.5e+3\nnumber 16-18 .5\nnumber 19-21 1.\n"
         "identifier 22-23 a\npunctuator 23-24 .\nidentifier 24-25 b\neof 25-25\n"},
        // Identifier escapes stay in the text and never make a keyword.
        {"\\u0069f a\\u0062c",
         "identifier 0-7 \\u0069f (escaped)\nidentifier 8-16 a\\u0062c (escaped)\neof 16-16\n"},
        // A string opened by backslash and double quote ends at the next backslash-quote pair.
        {"x=\\\"a b\\\";", "identifier 0-1 x\npunctuator 1-2 =\nstring 3-9 \"a b\\\"\n"
                            "punctuator 9-10 ;\neof 10-10\n"},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(tokens(c.source), c.dump) << c.source;
    }
}

TEST_F(JsLexerTest, LexerErrorsStopAtTheirOffset) {
    const TokenCase cases[] = {
        {"0x", "error 1 at 2\n"},
        {"0xg", "error 1 at 2\n"},
        {"0x1g", "error 1 at 3\n"},
        {"08", "error 1 at 1\n"},
        {"019", "error 1 at 2\n"},
        {"1e", "error 1 at 2\n"},
        {"1e+", "error 1 at 3\n"},
        {"3in", "error 1 at 1\n"},
        {"\\x41", "error 1 at 0\n"},
        {"a\\u00", "error 1 at 1\n"},
        {"a #", "identifier 0-1 a\nerror 1 at 2\n"},
        {"@", "error 1 at 0\n"},
        {"`", "error 1 at 0\n"},
        {"\x80", "error 1 at 0\n"},
        {"'ab\ncd'", "error 1 at 4\n"},
        {"'ab\r\ncd'", "error 1 at 5\n"},
        {"'abc", "error 1 at 4\n"},
        {"'ab\\", "error 1 at 4\n"},
        {"a /* never closed\n", "identifier 0-1 a\nerror 1 at 18\n"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(tokens(c.source), c.dump) << c.source;
}

TEST_F(JsLexerTest, StringEscapeFlags) {
    struct Case {
        const char* source;
        i32 escape;
    };
    const Case cases[] = {
        {"'\\0'", 0},     {"'\\00'", 1},    {"'\\1'", 1},     {"'\\7'", 1},
        {"'\\u004'", 0},  {"'\\u0041'", 1}, {"'\\x4'", 0},    {"'\\x41'", 1},
        {"'\\n\\'\"'", 0}, {"\"a\\\"b\"", 0},
    };
    for (const Case& c : cases) {
        std::string dump = tokens(c.source);
        bool escaped = dump.find("(escaped)") != std::string::npos;
        EXPECT_EQ(escaped, c.escape == 1) << c.source << "\n" << dump;
        EXPECT_EQ(dump.find("error"), std::string::npos) << c.source << "\n" << dump;
    }
    // An octal escape takes at most three digits from 0-3, two from 4-7.
    EXPECT_EQ(tokens("'\\1234'"), "string 0-7 '\\1234' (escaped)\neof 7-7\n");
    EXPECT_EQ(tokens("'\\477'"), "string 0-6 '\\477' (escaped)\neof 6-6\n");
}

// Lines: CR LF counts once, a backslash line continuation inside a string counts without moving
// the line start, and the error column is measured from the current line start.
TEST_F(JsLexerTest, LinesAndColumns) {
    JsParser p{};
    ByteSpan s = hold("a\r\nb\n'x\\\ny' c\r\r d");
    p.source = s.data;
    p.length = s.length;
    p.line = 1;
    JsToken t{};
    struct Want {
        u32 start;
        i32 line;
        u32 line_start;
    };
    const Want want[] = {{0, 1, 0}, {3, 2, 3}, {5, 4, 5}, {12, 4, 5}, {16, 6, 15}};
    for (const Want& w : want) {
        ASSERT_EQ(js_scan_token(&p, &t), 0u);
        EXPECT_EQ(t.start, w.start);
        EXPECT_EQ(t.line, w.line) << w.start;
        EXPECT_EQ(t.line_start, w.line_start) << w.start;
    }
    ASSERT_EQ(js_scan_token(&p, &t), 0u);
    EXPECT_EQ(t.type, JS_TOKEN_EOF);

    JsParser q{};
    ByteSpan e = hold("ab\n  #");
    q.source = e.data;
    q.length = e.length;
    q.line = 1;
    EXPECT_EQ(js_scan_token(&q, &t), 0u);
    EXPECT_EQ(js_scan_token(&q, &t), JS_STATUS_SYNTAX_ERROR);
    EXPECT_EQ(q.error_offset, 5u);
    EXPECT_EQ(q.error_column, 3);
    EXPECT_EQ(q.position, 5u) << "a byte that starts no token leaves the position on it";
}

TEST_F(JsLexerTest, ScannerPreconditions) {
    JsToken t{};
    EXPECT_EQ(js_scan_token(nullptr, &t), JS_STATUS_BAD_STATE);
    JsParser p{};
    EXPECT_EQ(js_scan_token(&p, &t), JS_STATUS_BAD_STATE) << "no source";
    ByteSpan s = hold("x 'a'");
    p.source = s.data;
    p.length = s.length;
    p.line = 1;
    EXPECT_EQ(js_scan_token(&p, nullptr), JS_STATUS_BAD_STATE);
    EXPECT_EQ(js_scan_number(&p, &t), JS_STATUS_WRONG_START);
    EXPECT_EQ(js_scan_string(&p, &t), JS_STATUS_WRONG_START);
    EXPECT_EQ(js_scan_regexp(&p, &t), JS_STATUS_WRONG_START);
    p.position = s.length + 1;
    EXPECT_EQ(js_scan_token(&p, &t), JS_STATUS_BAD_STATE);

    ByteSpan w{reinterpret_cast<u8*>(const_cast<char*>("let")), 3};
    EXPECT_TRUE(js_is_keyword(&w));
    EXPECT_TRUE(js_is_strict_reserved(&w));
    EXPECT_FALSE(js_is_future_reserved(&w));
    EXPECT_FALSE(js_is_keyword(nullptr));
}

}  // namespace
