// Clean-up steps: comment stripping, concatenation folding, escape decoding.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "text/cleanup.h"
#include "text/dictionaries.h"

namespace {

// The working text as the driver holds it: NUL-terminated one byte past its length, with bytes
// after the NUL that a step must not touch.
struct Text {
    explicit Text(const std::string& s) : bytes(s.begin(), s.end())
    {
        bytes.push_back(0);
        bytes.push_back('#');
        span = ByteSpan{bytes.data(), (u32)s.size()};
    }
    std::string str() const { return std::string(bytes.begin(), bytes.begin() + span.length); }
    bool terminated() const { return bytes[span.length] == 0 && bytes.back() == '#'; }
    std::vector<u8> bytes;
    ByteSpan span;
};

std::string strip(const std::string& s, bool* removed = nullptr)
{
    Text t(s);
    const bool r = text_strip_block_comments(&t.span);
    if (removed) *removed = r;
    EXPECT_TRUE(t.terminated()) << s;
    return t.str();
}

std::string fold(const std::string& s, i32* folds = nullptr)
{
    Text t(s);
    const i32 n = text_fold_concatenation(&t.span);
    if (folds) *folds = n;
    EXPECT_TRUE(t.terminated()) << s;
    return t.str();
}

std::string unescape(const std::string& s)
{
    Text t(s);
    EXPECT_EQ(text_decode_escapes(&t.span), &t.span);
    EXPECT_TRUE(t.terminated()) << s;
    return t.str();
}

struct Case {
    const char* in;
    const char* out;
};

TEST(StripComments, Cases)
{
    const Case cases[] = {
        {"a/*x*/b", "ab"},
        {"a'/*'b", "a'/*'b"},                // opener inside quotes
        {"a\"/*\"b/*c*/d", "a\"/*\"bd"},     // quotes close again
        {"a\\'/*x*/b", "a\\'b"},             // escaped quote does not open a string
        {"a\\/*x*/b", "a\\/*x*/b"},          // follows an escape
        {"a//*x*/b", "a//*x*/b"},            // continues a line comment
        {"a/*x", "a/*x"},                    // opener within the last three bytes
        {"a/*xy", "a"},                      // unterminated: runs to the end
        {"a/*xy*/", "a"},                    // */ as the last two bytes does not close
        {"a/*xy*/b", "ab"},
        {"/*1*//*2*/c", "c"},
        {"x/**/y/**/z", "xyz"},
        {"a\"b'c\"/*x*/d", "a\"b'c\"/*x*/d"},  // the ' inside "..." toggles its own flag
    };
    for (const Case& c : cases) EXPECT_EQ(strip(c.in), c.out) << c.in;
}

TEST(StripComments, ResultAndShortTexts)
{
    bool removed = true;
    EXPECT_EQ(strip("abc", &removed), "abc");
    EXPECT_FALSE(removed);
    EXPECT_EQ(strip("a", &removed), "a");
    EXPECT_FALSE(removed);
    EXPECT_EQ(strip("a/*comment*/b", &removed), "ab");
    EXPECT_TRUE(removed);
    // The whole text shrinks to nothing.
    EXPECT_EQ(strip("/*abc", &removed), "");
    EXPECT_TRUE(removed);
    EXPECT_FALSE(text_strip_block_comments(nullptr));
    ByteSpan empty{nullptr, 5};
    EXPECT_FALSE(text_strip_block_comments(&empty));
}

TEST(StripComments, KeepsConditionalCompilationComment)
{
    u8 word[64];
    const i32 n = dict1_copy_word(1419, word, sizeof word);
    if (n <= 0 || word[0] != '@' || (n > 1 && word[1] != 'c'))
        GTEST_SKIP() << "dictionary word 1419 not available";
    const std::string body(reinterpret_cast<const char*>(word), (size_t)n);
    const std::string kept = "x/*" + body + " on @*/y";
    EXPECT_EQ(strip(kept), kept);
    // Too short a remainder: an ordinary comment.
    EXPECT_EQ(strip("x/*@c*/yz"), "xyz");
}

TEST(FoldConcatenation, Cases)
{
    struct FoldCase {
        const char* in;
        const char* out;
        i32 folds;
    };
    const FoldCase cases[] = {
        {"'a' + 'b'", "'ab'", 1},
        {"\"a\" & \"b\"", "\"ab\"", 1},
        {"'a' + '' + 'b'", "'ab'", 2},
        {"\"x\"+\"y\"+\"z\"", "\"xyz\"", 2},
        {"\"x\" + name", "\"x\" + name", 0},
        {"'a'\n+\n'b'", "'ab'", 1},
        {"'a'\t+'b'", "'a'\t+'b'", 0},  // only spaces and line feeds are skipped
        {"'a' + 'b", "'ab", 1},
        {"'a'+'", "'a", 1},           // the second quote is the last byte
        {"x = 'q'+\"r\";", "x = 'qr\";", 1},  // either kind closes
        {"", "", 0},
    };
    for (const FoldCase& c : cases) {
        i32 folds = -1;
        EXPECT_EQ(fold(c.in, &folds), c.out) << c.in;
        EXPECT_EQ(folds, c.folds) << c.in;
    }
    EXPECT_EQ(text_fold_concatenation(nullptr), 0);
}

// The byte-by-byte readings of comment stripping (without conditional-compilation comments) and
// concatenation folding, for comparison with the run-wise ones.
std::string strip_bytewise(std::string t)
{
    const size_t n = t.size();
    size_t w = 0;
    bool in_single = false, in_double = false, in_comment = false;
    char prev = 0;
    for (size_t q = 0; q < n; ++q) {
        const char c = t[q];
        if (in_comment) {
            if (c == '*' && q + 2 < n && t[q + 1] == '/') {
                in_comment = false;
                prev = '/';
                ++q;
                continue;
            }
            prev = c;
            continue;
        }
        if (c == '\'' || c == '"') {
            if (!(q > 0 && prev == '\\')) {
                if (c == '\'') in_single = !in_single;
                else in_double = !in_double;
            }
            t[w++] = c;
            prev = c;
            continue;
        }
        if (c == '/' && q + 3 < n && t[q + 1] == '*' && !in_single && !in_double) {
            const bool continues_text =
                q > 0 && (prev == '/' || prev == '\\') && w > 0 && t[w - 1] == prev;
            if (!continues_text) {
                in_comment = true;
                prev = '*';
                ++q;
                continue;
            }
        }
        t[w++] = c;
        prev = c;
    }
    return t.substr(0, w);
}

std::string fold_bytewise(std::string t)
{
    const size_t n = t.size();
    size_t w = 0, r = 0;
    auto quote = [](char c) { return c == '\'' || c == '"'; };
    while (r < n) {
        const char c = t[r];
        if (quote(c)) {
            size_t j = r + 1;
            while (j < n && (t[j] == ' ' || t[j] == '\n')) ++j;
            if (j < n && (t[j] == '+' || t[j] == '&')) {
                ++j;
                while (j < n && (t[j] == ' ' || t[j] == '\n')) ++j;
                if (j < n && quote(t[j])) {
                    const size_t after = j + 1;
                    if (after >= n) {
                        r = n;
                    } else if (t[after] == t[j]) {
                        r = after;
                    } else {
                        t[w++] = t[after];
                        r = after + 1;
                    }
                    continue;
                }
            }
        }
        t[w++] = c;
        ++r;
    }
    return t.substr(0, w);
}

TEST(CleanupSteps, RunsAgreeWithTheBytewiseReading)
{
    std::mt19937 rng(3);
    const std::string marks = "/*'\"\\+& \n";
    const std::string plain = "abcxyz019;(){}";
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        const size_t n = rng() % 60;
        for (size_t i = 0; i < n; ++i) {
            if (rng() % 3 == 0)
                s += marks[rng() % marks.size()];
            else
                s.append(rng() % 12, plain[rng() % plain.size()]);
        }
        const std::string stripped = strip_bytewise(s);
        ASSERT_EQ(strip(s), stripped.size() < s.size() ? stripped : s) << s;
        ASSERT_EQ(fold(s), fold_bytewise(s)) << s;
    }
}

TEST(DecodeEscapes, Cases)
{
    const Case cases[] = {
        {"%41%42", "ab"},
        {"%u0041", "a"},
        {"%u0141", "%u0141"},
        {"&#65;&#x42;", "ab"},
        {"&#X42;", "&#X42;"},
        {"&#0;", " "},
        {"%4", "%4"},
        {"x%", "x%"},
        {"%%41", "%%41"},
        {"\\x41\\u0042", "ab"},
        {"\\X41", "\\X41"},
        {"\\xu0041", "a"},             // backslash 'x' goes on as after '%'
        {"\\xu%41", "\\xu%41"},
        {"%0a%7f%7E", "  ~"},
        {"%2541", "a"},                 // decoded over two passes
        {"&#37;&#52;&#49;", "a"},        // %, 4, 1 and then %41
        {"&#4294967361;", "a"},          // the value wraps at 32 bits
        {"&#;&#x;", "&#;&#x;"},
        {"%4g%41", "%4ga"},
        {"%4%41", "%4%41"},             // the breaking '%' does not start an escape
    };
    for (const Case& c : cases) EXPECT_EQ(unescape(c.in), c.out) << c.in;
    // NUL bytes inside the text are copied.
    const std::string with_nul("a\0%41", 5);
    EXPECT_EQ(unescape(with_nul), std::string("a\0a", 3));
    EXPECT_EQ(text_decode_escapes(nullptr), nullptr);
}

// A plain reading of the escape rules: at an escape start, parse as far as the bytes fit; a
// complete escape becomes one byte, a broken one is copied through the byte that broke it, and
// one cut off by the end is copied. Whole passes until the length stays.
std::string reference_unescape(std::string s)
{
    auto hex = [](char c) { return std::isxdigit((unsigned char)c) != 0; };
    auto value_of = [](const std::string& digits, int base) {
        u32 v = 0;
        for (char c : digits) v = v * (u32)base + (u32)std::stoi(std::string(1, c), nullptr, 16);
        return v;
    };
    for (;;) {
        std::string out;
        size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c != '%' && c != '&' && c != '\\') {
                out += c;
                ++i;
                continue;
            }
            // Expected shape after the start byte, as a sequence of checks.
            size_t j = i + 1;
            std::string digits;
            int base = 16;
            bool complete = false, broken = false;
            auto need = [&](auto ok) {
                if (broken || complete) return false;
                if (j >= s.size()) return false;
                if (!ok(s[j])) { broken = true; return false; }
                ++j;
                return true;
            };
            auto lit = [&](char x) { return need([x](char y) { return y == x; }); };
            auto hx = [&]() { const bool ok = need(hex); if (ok) digits += s[j - 1]; return ok; };
            if (c == '&') {
                if (lit('#')) {
                    if (j < s.size() && s[j] == 'x') {
                        ++j;
                        if (hx()) {
                            while (j < s.size() && hex(s[j])) digits += s[j++];
                            if (lit(';')) complete = true;
                        }
                    } else {
                        base = 10;
                        if (need([](char y) { return y >= '0' && y <= '9'; })) {
                            digits += s[j - 1];
                            while (j < s.size() && s[j] >= '0' && s[j] <= '9') digits += s[j++];
                            if (lit(';')) complete = true;
                        }
                    }
                }
            } else {
                // The scanner shares its states: backslash 'x' continues as after '%' (so
                // backslash 'x' 'u' 0 0 H H decodes too), backslash 'u' as after '%u'.
                bool two_hex = false, after_percent = c == '%';
                if (c == '\\') {
                    if (j < s.size() && s[j] == 'x') { ++j; after_percent = true; }
                    else if (j < s.size() && s[j] == 'u') { ++j; if (lit('0') && lit('0')) two_hex = true; }
                    else if (j < s.size()) broken = true;
                }
                if (after_percent) {
                    if (j < s.size() && s[j] == 'u') { ++j; if (lit('0') && lit('0')) two_hex = true; }
                    else two_hex = true;
                }
                if (two_hex && hx() && hx()) complete = true;
            }
            if (complete) {
                const u32 v = value_of(digits, base);
                out += (v < 32 || v > 126) ? ' ' : (char)std::tolower((int)v);
                i = j;
            } else if (broken) {
                out += s.substr(i, j + 1 - i);
                i = j + 1;
            } else {
                out += s.substr(i);
                i = s.size();
            }
        }
        if (out.size() == s.size()) return out;
        s = out;
    }
}

TEST(DecodeEscapes, AgreesWithPlainReadingOnRandomText)
{
    std::mt19937 rng(7);
    const std::string alphabet = "%&\\#;xXu0012459aAfFgG ";
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        const size_t n = rng() % 40;
        for (size_t i = 0; i < n; ++i) s += alphabet[rng() % alphabet.size()];
        if (rng() % 4 == 0) s = "%25" + s + "&#37;" + s;
        ASSERT_EQ(unescape(s), reference_unescape(s)) << s;
    }
}

// Plain runs long enough for the word-wide search, with the escape bytes at every offset of a word.
TEST(DecodeEscapes, AgreesWithPlainReadingAcrossLongRuns)
{
    std::mt19937 rng(11);
    const std::string plain = "abcdefxyz ;#0u";
    const std::string pieces[] = {"%41", "%",      "&#65;",  "&",    "\\x41",
                                  "\\",  "%u0041", "&#x4a;", "%2541"};
    for (int round = 0; round < 5000; ++round) {
        std::string s;
        const int parts = static_cast<int>(rng() % 6);
        for (int p = 0; p <= parts; ++p) {
            const size_t run = rng() % 40;
            for (size_t i = 0; i < run; ++i) s += plain[rng() % plain.size()];
            if (p < parts) s += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
        }
        ASSERT_EQ(unescape(s), reference_unescape(s)) << s;
    }
}

TEST(DecodeEscapes, DeepNestingStaysLinear)
{
    // %25 decodes to '%'; each level needs a pass. Deep nesting is decoded to a bounded depth.
    std::string s;
    for (int i = 0; i < 200000; ++i) s += "%25";
    s += "41";
    const std::string out = unescape(s);
    EXPECT_LT(out.size(), s.size());
    EXPECT_EQ(out.substr(out.size() - 2), "41");
    // A few levels decode completely.
    EXPECT_EQ(unescape("%25252541"), "a");
}

TEST(CleanupSteps, CraftedRunsStayFast)
{
    // Long runs of quotes, '+' and spaces: one pass each.
    const std::string quotes(400000, '\'');
    EXPECT_EQ(fold(quotes).size(), quotes.size());
    std::string plus;
    for (int i = 0; i < 100000; ++i) plus += "' +   ";
    fold(plus);
    std::string comments;
    for (int i = 0; i < 100000; ++i) comments += "/*\"*/";
    strip(comments + "x");
}

}  // namespace
