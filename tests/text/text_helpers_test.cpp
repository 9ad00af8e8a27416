// Text helpers of the rule sets: table-driven cases of their quirks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/host_session.h"
#include "module/host_services.h"
#include "text/dictionaries.h"
#include "text/text_helpers.h"
#include "text/word_matcher.h"

namespace {

// The tests drive the text helpers mostly through tables of literal inputs and expected results,
// with small adapters turning C strings into byte pointers, lengths and spans. Many helpers return
// pointers or spans into the input instead of copies, so results are compared by pointer offset or
// by building a string from pointer and length. The concatenation tests follow a chain: an
// expression is split into operands, names are replaced by the literals assigned to them, and the
// literals are joined into a buffer. Option and argument words come from the dictionaries at run
// time.
const u8* U(const char* s) { return reinterpret_cast<const u8*>(s); }
i32 L(const char* s) { return (i32)std::strlen(s); }
// Goes by the length and not by a terminator, since the spans under test usually end in the middle
// of a larger text.
std::string str(const ByteSpan& s) { return std::string(reinterpret_cast<char*>(s.data), s.length); }
// The span borrows the literal's storage and the cast drops const, so it may only go to helpers
// that read.
ByteSpan span_of(const char* s) { return ByteSpan{(u8*)s, (u32)std::strlen(s)}; }

TEST(TextHelpers, ParseUint)
{
    // Parsing stops at the first byte that is no digit of the base, and overflow wraps: 4294967297
    // is 2^32 + 1 and yields 1. Base 8 yields 0 although the text starts with a 1, so that base is
    // not handled.
    const struct {
        const char* text;
        i32 length, base;
        u32 value;
    } cases[] = {
        {"1aF9x", 5, 16, 0x1AF9}, {"1aF9x", 5, 8, 0},  {"123abc", 6, 10, 123}, {"123", 2, 10, 12},
        {"4294967297", 10, 10, 1}, {"\xff" "1", 2, 10, 0}, {"12", 0, 10, 0},  {"fg", 2, 16, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_parse_uint(U(c.text), c.length, c.base), c.value) << c.text << " " << c.base;
}

TEST(TextHelpers, ReverseCopyAndCompare)
{
    u8 out[8];
    // The filler makes a missing terminator visible, because 'z' would then follow the copied
    // bytes.
    std::memset(out, 'z', sizeof out);
    // The third argument is the buffer size including the terminator: 3 leaves room for two bytes,
    // so "abc" comes out as "cb".
    EXPECT_EQ(text_reverse_copy(3, U("abc"), 3, out), out);
    EXPECT_STREQ((char*)out, "cb");
    EXPECT_STREQ((char*)text_reverse_copy(3, U("abc"), 8, out), "cba");
    EXPECT_EQ(text_reverse_copy(3, U("abc"), 0, out), nullptr);
    EXPECT_EQ(text_reverse_copy(0, U("abc"), 8, out), nullptr);

    ByteSpan abc = span_of("abc"), abd = span_of("abd"), hi = span_of("\xff");
    ByteSpan lo = span_of("a");
    EXPECT_EQ(text_compare_prefix(&abc, &abd, 0), 0);
    EXPECT_EQ(text_compare_prefix(&abc, &abd, 2), 0);
    // The third bytes decide: c is below d, so the answer is -1. The value -2 is kept apart as the
    // answer for unusable arguments, and a caller testing for "less than zero" would mix the two.
    EXPECT_EQ(text_compare_prefix(&abc, &abd, 3), -1);
    EXPECT_EQ(text_compare_prefix(&abd, &abc, 3), 1);
    EXPECT_EQ(text_compare_prefix(&hi, &lo, 1), 1);  // unsigned bytes
    EXPECT_EQ(text_compare_prefix(&abc, &lo, 2), -2);  // one beyond the shorter span
    EXPECT_EQ(text_compare_prefix(&abc, &abd, -1), -2);
    EXPECT_EQ(text_compare_prefix(nullptr, &abd, 1), -2);
}

TEST(TextHelpers, FindQuoted)
{
    const struct {
        const char* text;
        const char* content;  // null: not found
    } cases[] = {
        {"'a\\'b'", "a\\'b"},
        {"'a\\\\'", "a\\\\"},
        {"x = \"q\" + 'r'", "q"},
        {"x = \"it's\"", "it's"},
        {"'\\'", nullptr},
        {"no quotes", nullptr},
        {"'open", nullptr},
    };
    for (const auto& c : cases) {
        // A start value of -1 shows whether the helper really stored a length.
        i32 n = -1;
        const u8* p = text_find_quoted(U(c.text), U(c.text) + L(c.text), &n);
        if (!c.content) {
            EXPECT_EQ(p, nullptr) << c.text;
            continue;
        }
        // This has to be fatal, since the next check reads through the pointer.
        ASSERT_NE(p, nullptr) << c.text;
        EXPECT_EQ(std::string((const char*)p, (size_t)n), c.content) << c.text;
    }
}

TEST(TextHelpers, AssignedLiteralAndSkipClass)
{
    const char* t = "x = 'abc'";
    // Offset 5 is the first byte inside the quotes. Going backwards from there the helper must
    // meet the quote, optional blanks and then '='.
    EXPECT_TRUE(text_is_assigned_literal(U(t) + 5, U(t)));
    EXPECT_FALSE(text_is_assigned_literal(U(t) + 6, U(t)));  // not just after a quote
    const char* call = "x('abc'";
    EXPECT_FALSE(text_is_assigned_literal(U(call) + 3, U(call)));
    const char* tight = "='a'";
    EXPECT_TRUE(text_is_assigned_literal(U(tight) + 2, U(tight)));
    const char* first = "'a'";
    // The quote is the first byte of the range, so there is nothing in front of it to be an '='.
    EXPECT_FALSE(text_is_assigned_literal(U(first) + 1, U(first)));

    // Offsets: blanks at 0 and 1, a tab at 2, a and b at 3 and 4, a blank at 5, c at 6 and 0x80 at
    // 7.
    const char* s = "  \tab c\x80";
    EXPECT_EQ(text_skip_class(U(s), U(s) + 8, SKIP_BLANKS), U(s) + 3);
    EXPECT_EQ(text_skip_class(U(s) + 3, U(s) + 8, SKIP_NAME_CHARS), U(s) + 5);
    EXPECT_EQ(text_skip_class(U(s) + 6, U(s) + 8, SKIP_NAME_CHARS), U(s) + 7);  // 0x80 stops
    EXPECT_EQ(text_skip_class(U(s), U(s) + 3, SKIP_BLANKS), nullptr);  // end reached
    // An end below the start reverses the direction: from b at 4 the walk passes a at 3 and stops
    // on the tab at 2.
    EXPECT_EQ(text_skip_class(U(s) + 4, U(s), SKIP_NAME_CHARS), U(s) + 2);  // backwards
    EXPECT_EQ(text_skip_class(U(s) + 2, U(s), SKIP_BLANKS), nullptr);
    // 2 is not a known class, and the answer is the same null as for reaching the end.
    EXPECT_EQ(text_skip_class(U(s), U(s) + 8, 2), nullptr);
}

TEST(TextHelpers, TokensAndOffsets)
{
    ByteSpan out{};
    // Here a dot belongs to the token, whereas text_first_identifier below stops at it and returns
    // "foo" for the same start.
    EXPECT_TRUE(text_first_name_token(U("  foo.bar(x)"), 12, &out));
    EXPECT_EQ(str(out), "foo.bar");
    EXPECT_TRUE(text_first_name_token(U(" ab"), 2, &out));  // ends at the text's end
    EXPECT_EQ(str(out), "a");
    EXPECT_FALSE(text_first_name_token(U("   "), 3, &out));
    EXPECT_FALSE(text_first_name_token(U("  (x"), 4, &out));
    EXPECT_FALSE(text_first_name_token(U("\tx"), 2, &out));  // only spaces are skipped
    EXPECT_TRUE(text_first_identifier(U("  foo.bar"), 9, &out));
    EXPECT_EQ(str(out), "foo");
    EXPECT_TRUE(text_first_identifier(U("_a1-"), 4, &out));
    EXPECT_EQ(str(out), "_a1");

    EXPECT_EQ(text_index_of_byte(U("abc"), 3, 'c'), 2);
    // "Not found" is reported as the length, not as -1, so callers must compare the result with
    // the length before using it as an index.
    EXPECT_EQ(text_index_of_byte(U("abc"), 3, 'x'), 3);
    EXPECT_EQ(text_index_of_byte(U("abc"), 0, 'a'), 0);
    EXPECT_EQ(text_skip_control_and_blanks(U("\x01\t  x "), 6), 4);
    // The whole run of CR and LF bytes after the line is skipped, so CR LF is one break and blank
    // lines vanish: "\n\n\rx" gives 3. Without a break the answer is the length.
    EXPECT_EQ(text_next_line_offset(U("a\r\nb"), 4), 3);
    EXPECT_EQ(text_next_line_offset(U("\n\n\rx"), 4), 3);
    EXPECT_EQ(text_next_line_offset(U("abc"), 3), 3);
    EXPECT_EQ(text_next_line_offset(U("a\r\n"), 3), 3);

    ByteSpan abc = span_of("abc");
    // A length of 0 means that the C string's own length is used, which is why "ab" does not match
    // "abc" two lines below, while an explicit 3 compares just the first three bytes of "abcdef".
    EXPECT_TRUE(text_span_equals(&abc, "abc", 0));
    EXPECT_TRUE(text_span_equals(&abc, "abcdef", 3));
    EXPECT_FALSE(text_span_equals(&abc, "ab", 0));
    EXPECT_FALSE(text_span_equals(&abc, nullptr, 3));
    ByteSpan null_data{nullptr, 0};
    EXPECT_FALSE(text_span_equals(&null_data, "", 0));
}

TEST(TextHelpers, NumericOperations)
{
    // Counted are operators with a plain number on both sides, and operands are shared: 1 + 2 - 3
    // gives 2. In the row with parentheses 1*2 and 3/4 count, but the '-' between the groups does
    // not. Numbers at the start of the text, or glued to a name as in y1, give nothing.
    const struct {
        const char* text;
        i32 count;
    } cases[] = {
        {"x = 12 + 3", 1}, {"a12+3", 0},        {"12+3", 0},         {" 1+3", 0},
        {"x=(1*2)-(3/4)", 2}, {"x = 1 + a", 0}, {"x = 1 +", 0},      {"x=\xe9" "1+2", 1},
        {"x = 1 + 2 - 3", 2}, {"x = y1 + 2", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_count_numeric_operations(U(c.text), L(c.text)), c.count) << c.text;
}

TEST(TextHelpers, NameEqualsQuoted)
{
    // An empty literal is refused just like a missing or unclosed one, and escaped quotes remain
    // in the value with their backslash. For the failing rows the name and value columns are mere
    // fillers that are not compared.
    const struct {
        const char* text;
        bool ok;
        const char* name;
        const char* value;
    } cases[] = {
        {"name = 'value' rest", true, "name", "value"},
        {"a.b=\"x\\\"y\"", true, "a.b", "x\\\"y"},
        {"a=''", false, "", ""},
        {"a = b", false, "", ""},
        {"a='x", false, "", ""},
        {"a", false, "", ""},
    };
    for (const auto& c : cases) {
        ByteSpan name{}, value{};
        EXPECT_EQ(text_parse_name_equals_quoted(U(c.text), U(c.text) + L(c.text), &name, &value),
                  c.ok)
            << c.text;
        if (c.ok) {
            EXPECT_EQ(str(name), c.name);
            EXPECT_EQ(str(value), c.value);
        }
    }
    // A first byte that cannot start a name leaves the outputs untouched.
    ByteSpan name{(u8*)"keep", 4}, value{(u8*)"keep", 4};
    const char* t = "1a='x'";
    EXPECT_FALSE(text_parse_name_equals_quoted(U(t), U(t) + L(t), &name, &value));
    EXPECT_EQ(str(name), "keep");
}

TEST(TextHelpers, SCallWithLiteral)
{
    // The failing rows break one condition at a time: the first byte, the sixth byte, an extra
    // byte before the parenthesis, an empty argument, a number with a letter in it and a missing
    // closing parenthesis.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"sXXXXh('a')", true},   {"sXXXXh \t(\"b\")", true}, {"sXXXXh(123)", true},
        {"sXXXXh(12a)", false},  {"sXXXXh()", false},        {"sXXXXh('a'", false},
        {"tXXXXh('a')", false},  {"sXXXXg('a')", false},     {"sXXXXhx('a')", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_is_s_call_with_literal(U(c.text), L(c.text), nullptr), c.ok) << c.text;
}

std::string word2(i32 id)
{
    u8 buf[64] = {};
    const i32 n = dict_copy_word(DICT_2, id, buf, sizeof buf);
    // A result of 0 or less becomes an empty string, which CommandOptions uses as its sign that a
    // word is not available.
    return n > 0 ? std::string((char*)buf, (size_t)n) : std::string();
}

TEST(TextHelpers, CommandOptions)
{
    CommandLineOptions o{};
    // A value that is clearly not zero lets the next check see that the parser resets the count
    // even when it finds no option.
    o.option_count = 9;
    EXPECT_FALSE(text_parse_command_options(U("no options here"), 15, &o));
    EXPECT_EQ(o.option_count, 0);  // cleared in every case
    EXPECT_FALSE(text_parse_command_options(nullptr, 5, &o));

    const std::string kind1 = word2(473), value1 = word2(405), kind2 = word2(2);
    const std::string kind4 = word2(452), kind3 = word2(221), value3 = word2(252);
    // The line below is built from dictionary words, so without them, or with a first word that
    // does not begin with '-', the expectations would mean nothing and the test is skipped.
    if (kind1.empty() || value1.empty() || kind2.empty() || kind4.empty() || kind3.empty() ||
        value3.empty() || kind1[0] != '-')
        GTEST_SKIP() << "dictionary-2 option words not available";
    const std::string line = "prog " + kind1 + " " + value1 + " " + kind4 + " x " + kind3 + " " +
                             value3 + " " + kind2 + "  payload rest";
    ASSERT_TRUE(text_parse_command_options(U(line.c_str()), (i32)line.size(), &o)) << line;
    EXPECT_EQ(o.option1_value, 4u);
    EXPECT_EQ(o.option3_value, 3u);
    EXPECT_EQ(o.option4_seen, 1);
    // The four options count once each, although two of them also consume a value word. The stray
    // x between them does not end the walk.
    EXPECT_EQ(o.option_count, 4);
    // The extra blank before the argument is skipped and the argument ends at the next blank, so
    // "rest" is left out. It is read by length, not as a terminated string.
    EXPECT_EQ(std::string((const char*)o.argument, (size_t)o.argument_length), "payload");
    // A kind-1 option without its value ends the walk with false.
    const std::string bad = kind1 + " zzz " + kind2 + " arg";
    EXPECT_FALSE(text_parse_command_options(U(bad.c_str()), (i32)bad.size(), &o));
}

TEST(TextHelpers, CallArguments)
{
    CallArguments a{};
    const char* t = "f(a, \"b c\", d, e)";
    ASSERT_TRUE(text_parse_call_arguments(U(t), L(t), &a));
    // The call has four arguments but three are recorded; the fourth is dropped without turning
    // the result into a failure.
    ASSERT_EQ(a.count, 3);
    EXPECT_EQ(str(a.argument[0]), "a");
    EXPECT_EQ(str(a.argument[1]), "b c");
    EXPECT_EQ(str(a.argument[2]), "d");
    EXPECT_EQ(a.kind[0], CALL_ARG_NAME);
    EXPECT_EQ(a.kind[1], CALL_ARG_STRING);

    // The text is f("a\"b\\") x: the first inner quote is escaped, while the pair of backslashes
    // before the last quote cancels out, so that quote closes the literal.
    const char* esc = "f(\"a\\\"b\\\\\") x";
    ASSERT_TRUE(text_parse_call_arguments(U(esc), L(esc), &a));
    ASSERT_EQ(a.count, 1);
    EXPECT_EQ(str(a.argument[0]), "a\\\"b\\\\");  // the backslashes are kept

    const char* stop = "f(x) y z";
    ASSERT_TRUE(text_parse_call_arguments(U(stop), L(stop), &a));
    EXPECT_EQ(a.count, 1);
    // A literal that is not closed runs to the end of the text and still counts as an argument.
    const char* open = "f(\"unterminated";
    ASSERT_TRUE(text_parse_call_arguments(U(open), L(open), &a));
    EXPECT_EQ(str(a.argument[0]), "unterminated");
    EXPECT_FALSE(text_parse_call_arguments(U("abc"), 3, &a));  // no '('
    // The failed call also clears the count, which was 1 from the call before, so stale arguments
    // cannot be taken for new ones.
    EXPECT_EQ(a.count, 0);
    EXPECT_FALSE(text_parse_call_arguments(U("f("), 2, &a));
}

class ConcatTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(services, nullptr); }
    HostSession session;
    HostServices* services = session.services;
};

// Renders operands as "L:text;" for literals and "N:text;" for names, so one string comparison
// covers kind, order, text and length together.
std::string describe(const ConcatOperand* ops, i32 n)
{
    std::string s;
    for (i32 i = 0; i < n; ++i) {
        s += ops[i].is_literal ? "L:" : "N:";
        s += std::string((const char*)ops[i].text, (size_t)ops[i].length) + ";";
    }
    return s;
}

TEST_F(ConcatTest, SplitOperands)
{
    const struct {
        const char* text;
        const char* operands;
    } cases[] = {
        {"x = a + 'b' + c;", "N:a;L:b;N:c;"},
        {"x = a + b) + c + d;", "N:a;N:b;N:c;N:d;"},  // ')' ends one expression
        {"x=1 + 'a'", "L:a;"},                      // a name of digits only
        {"a + b;", "N:b;"},                          // a name reaching the range start
        {"x = 'p+q' + r;", "N:p;N:q;N:r;"},         // a '+' inside a literal counts too
        {"x = y + \"open", "N:y;"},
        {"x = y + z", "N:y;"},                       // the right name reaches the end
        {"x = y + 1;", "N:y;"},
        {" + b;", ""},                               // only blanks before the '+'
        {"a' + b;", ""},                             // no opening quote inside the range
        {"'a' + b;", "L:a;N:b;"},
    };
    for (const auto& c : cases) {
        // The array is left uninitialised, so only the first n entries, those the splitter
        // reports, may be read.
        ConcatOperand ops[8];
        const i32 n = text_split_concat_operands(U(c.text), U(c.text) + L(c.text), ops, 8);
        EXPECT_EQ(describe(ops, n), c.operands) << c.text;
    }
    ConcatOperand two[2];
    const char* t = "x = a + b + c + d;";
    // The expression has four operands; the capacity of 2 ends the split early, and the result is
    // the number stored, not the number present.
    EXPECT_EQ(text_split_concat_operands(U(t), U(t) + L(t), two, 2), 2);
}

TEST_F(ConcatTest, ResolveAndJoin)
{
    // The assignment to ss stands before the one to s, so a search for s that accepted part of a
    // longer name would pick 'no'. The value of t sits behind parentheses, e is an empty literal,
    // and u has no assignment at all.
    const char* t = "ss = 'no'; s = 'abc'; t = ((\"de\"); e = ''; x = s + t + u + e + ss;";
    const u8* begin = U(t);
    const u8* end = begin + L(t);
    // Splitting starts at this statement, but resolving gets the whole text, because the
    // assignments stand in front of it.
    const char* expr = std::strstr(t, "x = ");
    ConcatOperand ops[8];
    const i32 n = text_split_concat_operands(U(expr), end, ops, 8);
    ASSERT_EQ(describe(ops, n), "N:s;N:t;N:u;N:e;N:ss;");
    text_resolve_concat_operands(begin, end, ops, n, services);
    // The unassigned u stays a name, while e turns into a literal of length 0.
    EXPECT_EQ(describe(ops, n), "L:abc;L:de;N:u;L:;L:no;");

    u8 out[16] = {};
    // Names are passed over: 3 bytes from "abc", 2 from "de", 0 from the empty literal and 2 from
    // "no" make 7.
    EXPECT_EQ(text_join_literal_operands(ops, n, out, sizeof out), 7);
    EXPECT_EQ(std::string((char*)out, 7), "abcdeno");
    // The total has to stay below the size: 3 + 2 reaches 5 and is refused, while with size 6 it
    // fits and the following "no" is what no longer does. Literals are taken whole or not at all.
    EXPECT_EQ(text_join_literal_operands(ops, n, out, 5), 3);  // "de" would reach the size
    EXPECT_EQ(text_join_literal_operands(ops, n, out, 6), 5);

    // Only the first whole occurrence is looked at.
    const char* later = "y = v + w; v = 'late'";
    // Points at the v in "v + w" at offset 4, with length 1 and marked as a name. That first
    // occurrence is not an assignment, so the later v = 'late' is not used.
    ConcatOperand one[1] = {{U(later) + 4, 1, 0}};
    text_resolve_concat_operands(U(later), U(later) + L(later), one, 1, services);
    EXPECT_EQ(one[0].is_literal, 0);
    text_resolve_concat_operands(U(later), U(later), one, 1, services);  // empty range
    EXPECT_EQ(one[0].is_literal, 0);
}

TEST_F(ConcatTest, SCallArgumentWithWord)
{
    WordMatcher* matcher = nullptr;
    ASSERT_EQ(matcher_create(&matcher, services), STATUS_OK);
    const struct {
        i32 id;
        // Argument length at which the word must be accepted; the same argument with one more byte
        // must be refused.
        i32 length;
    } words[] = {{1315, 4}, {841, 5}};
    for (const auto& w : words) {
        u8 buf[16] = {};
        const i32 n = dict1_copy_word(w.id, buf, sizeof buf);
        // Checked before the string is built, because a negative count cast to size_t would become
        // a huge length.
        ASSERT_GT(n, 0);
        ASSERT_LE(n, w.length);
        std::string arg((char*)buf, (size_t)n);
        while ((i32)arg.size() < w.length) arg = "(" + arg;  // pad to the length the test wants
        const std::string call = "sXXXXh(" + arg + ")";
        EXPECT_TRUE(text_is_s_call_with_literal(U(call.c_str()), (i32)call.size(), matcher)) << call;
        const std::string longer = "sXXXXh(" + arg + "z)";  // one byte too many
        EXPECT_FALSE(text_is_s_call_with_literal(U(longer.c_str()), (i32)longer.size(), matcher));
    }
    EXPECT_EQ(matcher_destroy(matcher, services), STATUS_OK);
}

}  // namespace
