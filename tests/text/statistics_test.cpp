// Text statistics: histogram readers, entropy, feature setters and punctuation patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/entropy_table.h"
#include "host/host_session.h"
#include "module/host_services.h"
#include "text/statistics.h"
#include "text/word_index.h"

namespace {

// The tests feed short texts to the statistics functions and compare the answers with counts
// worked out by hand. Histogram checks build a ByteHistogram from a string and hand it to the
// readers, while the entropy checks pass raw bytes or count arrays. The feature tests run inside a
// host session: setters store numbers under an id in a FeatureSet, and the fixture reads them back
// through the same set. The punctuation tests wire a text span and a zeroed counter block into a
// ScanState, whose counts_filled flag decides whether a call counts at all.
ByteHistogram histogram_of(const std::string& s)
{
    ByteHistogram h{};
    const ByteSpan span{(u8*)s.data(), (u32)s.size()};
    stats_build_histogram(&span, &h);
    return h;
}

// A reader applied to the histogram of a text.
template <typename Fn>
auto on(const std::string& s, Fn fn)
{
    // The histogram is a local, so a reader used here has to return a plain value; a pointer into
    // the histogram would dangle once this returns.
    const ByteHistogram h = histogram_of(s);
    return fn(&h);
}

TEST(Histogram, BuildAndRead)
{
    // The text holds 24 bytes: 6 lower-case letters, 3 capitals, 4 digits, 8 punctuation marks, a
    // space, 0x80 and 0xFF. The marks sit at the two ends of the four ASCII punctuation ranges, so
    // a range that is off by one changes the count of 8.
    ByteHistogram h = histogram_of("abcxyzABC0129!/:@[`{~ \x80\xff");
    EXPECT_EQ(h.count['a'], 1);
    EXPECT_EQ(h.count[0xFF], 1);
    EXPECT_EQ(stats_sum_range(&h, 'a', 'f'), 3);
    // Bounds are inclusive and are not swapped when reversed, so a range from 'f' down to 'a' sums
    // nothing.
    EXPECT_EQ(stats_sum_range(&h, 'f', 'a'), 0);
    EXPECT_EQ(stats_sum_range(&h, -5, 300), 24);  // clamped to the byte values
    EXPECT_EQ(stats_count_letters(&h), 9);
    EXPECT_EQ(stats_count_digits(&h), 4);
    EXPECT_EQ(stats_count_punctuation(&h), 8);
    EXPECT_EQ(stats_count_digits(nullptr), 0);
    EXPECT_EQ(stats_sum_range(nullptr, 0, 255), 0);

    // Rebuilding zeroes first; a null or empty span leaves the histogram as it was.
    h = histogram_of("aab");
    EXPECT_EQ(h.count['a'], 2);
    // The data pointer is valid here, so it is the zero length alone that makes the build return
    // early.
    const ByteSpan empty{(u8*)"x", 0};
    stats_build_histogram(&empty, &h);
    stats_build_histogram(nullptr, &h);
    EXPECT_EQ(h.count['a'], 2);

    const ByteHistogram six = histogram_of("aaabbc");
    // Repeats in the byte list add nothing: a counts 3 and b counts 2, giving 5, where summing all
    // four entries of "abba" would give 10.
    EXPECT_EQ(stats_sum_over_distinct_bytes(&six, (const u8*)"abba", 4), 5);
    EXPECT_EQ(stats_sum_over_distinct_bytes(&h, nullptr, 4), 0);
}

TEST(Histogram, MostFrequent)
{
    ByteHistogram h{};
    // Byte 0 is also the answer for an empty histogram, so a caller has to look at the count to
    // tell "no bytes" from "zero bytes are the most frequent".
    EXPECT_EQ(stats_most_frequent_byte(&h), 0);
    EXPECT_EQ(stats_most_frequent_count(&h), 0);
    h.count[200] = 7;
    EXPECT_EQ(stats_most_frequent_byte(&h), 200);
    EXPECT_EQ(stats_most_frequent_count(&h), 7);
    h.count[100] = 7;  // the lowest of equal maxima
    EXPECT_EQ(stats_most_frequent_byte(&h), 100);
    EXPECT_EQ(stats_most_frequent_byte(nullptr), 0);
}

TEST(Histogram, ShapePredicates)
{
    // One e sets the limit at 6, and the comparison is strict: seven '=' pass and six do not.
    EXPECT_TRUE(on("e=======", stats_code_punct_exceeds_6e));
    EXPECT_FALSE(on("e======", stats_code_punct_exceeds_6e));
    EXPECT_TRUE(on("e01234567890", stats_digits_exceed_10e));
    EXPECT_FALSE(on("e0123456789", stats_digits_exceed_10e));
    // This predicate looks at a single digit's count and accepts equality: ten 5s reach 10 * 1,
    // nine do not. The digit total above needs eleven digits for one e because it must exceed the
    // limit.
    EXPECT_TRUE(on("e5555555555", stats_digit_reaches_10e));
    EXPECT_FALSE(on("e555555555", stats_digit_reaches_10e));
    EXPECT_TRUE(on("xyz", stats_digit_reaches_10e));  // 0 >= 0
    EXPECT_TRUE(on("eeeeeeeeee ", stats_e_reaches_10_spaces));
    EXPECT_FALSE(on("eeeeeeeee ", stats_e_reaches_10_spaces));
}

TEST(TextCounts, ClassesAndPercent)
{
    // Seven bytes: two letters, two digits, and three others, namely the space, '!' and 0x80. A
    // class value outside the named ones yields the full 7.
    const std::string s = "ab12 !\x80";
    const u8* t = (const u8*)s.data();
    EXPECT_EQ(text_count_chars_by_class(t, (u32)s.size(), COUNT_CLASS_DIGITS), 2u);
    EXPECT_EQ(text_count_chars_by_class(t, (u32)s.size(), COUNT_CLASS_LETTERS), 2u);
    EXPECT_EQ(text_count_chars_by_class(t, (u32)s.size(), COUNT_CLASS_OTHER), 3u);
    EXPECT_EQ(text_count_chars_by_class(t, (u32)s.size(), 7), 7u);
    EXPECT_EQ(text_count_chars_by_class(nullptr, 3, 7), 0u);

    // A part above the whole, a negative part and a zero whole all answer 0 instead of an odd
    // percentage or a division by zero. Results are cut, so 1 of 3 is 33. The 2000000000 rows need
    // a product of 200000000000, far beyond 32 bits.
    const struct {
        i32 part, whole, percent;
    } cases[] = {{3, 4, 75}, {5, 4, 0}, {0, 4, 0}, {1, 3, 33}, {4, 0, 0}, {-1, 4, 0},
                 {2000000000, 2000000000, 100}, {1000000000, 2000000000, 50}};
    for (const auto& c : cases) EXPECT_EQ(stats_percent_of(c.part, c.whole), c.percent);
}

TEST(Entropy, MilliLog10Table)
{
    // The scale is 1000 * log10(x / 1000), so x reads as a share in thousandths. Zero has no
    // logarithm and gets the fixed floor -8000.
    EXPECT_EQ(stats_milli_log10(0), -8000);
    EXPECT_EQ(stats_milli_log10(1), -3000);
    EXPECT_EQ(stats_milli_log10(10), -2000);
    EXPECT_EQ(stats_milli_log10(1000), 0);
    // Results are cut toward zero, not rounded down: 999 gives about -0.43, which becomes 0, and 3
    // gives about -2522.9, which becomes -2522.
    EXPECT_EQ(stats_milli_log10(999), 0);
    EXPECT_EQ(stats_milli_log10(3), -2522);
    EXPECT_EQ(stats_milli_log10(500), -301);
    EXPECT_EQ(stats_milli_log10(9999), 999);
    EXPECT_EQ(stats_milli_log10(10000), 1000);
    EXPECT_EQ(stats_milli_log10(123456), 2091);
    // The shipped table recomputed.
    for (u32 x = 2; x < ENTROPY_TABLE_SIZE; x += 7) {
        // At exact powers of ten the true result is a whole number, where a tiny floating-point
        // error before the cut could shift it by one. Of the three values only 100 lies on the
        // stride 2, 9, 16 and so on.
        if (x == 10 || x == 100 || x == 1000) continue;
        const long double v = 1000.0L * (std::log10((long double)x) - 3.0L);
        EXPECT_EQ(entropy_milli_log10_table[x], (i16)std::trunc(v)) << x;
    }
}

TEST(Entropy, Values)
{
    EXPECT_EQ(stats_byte_entropy((const u8*)"aaaa", 4), 0);
    // Two equally likely bytes carry one bit, which fixes the scale: 10000 stands for one bit per
    // byte.
    EXPECT_EQ(stats_byte_entropy((const u8*)"abab", 4), 10000);
    std::string all;
    for (int i = 0; i < 256; ++i) all += (char)i;
    // Eight bits would be 80000 on this scale, but the integer steps lose precision: 64256 is 256
    // times 251. That fits a share of 1000 / 256 cut to 3, whose table value is -2522, since 3 *
    // 2522 / 30.1 is about 251.
    EXPECT_EQ(stats_byte_entropy((const u8*)all.data(), 256), 64256);
    EXPECT_EQ(stats_byte_entropy(nullptr, 4), 0);
    EXPECT_EQ(stats_byte_entropy((const u8*)"a", 0), 0);
    // Counts large enough that count * 1000 passes 32 bits.
    const i32 big[2] = {3000000, 3000000};
    // 3000000 * 1000 is 3000000000, above the i32 maximum of 2147483647. The two halves must still
    // give the same 10000 as "abab".
    EXPECT_EQ(stats_counts_entropy(big, 2, 6000000), 10000);
    EXPECT_EQ(stats_counts_entropy(big, 0, 6000000), 0);
    EXPECT_EQ(stats_counts_entropy(big, 2, 0), 0);
}

class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, though TearDown still runs.
        ASSERT_NE(services, nullptr);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
    }
    void TearDown() override
    {
        // The set must go back to the host before leaks are counted, or its blocks would be added
        // to the one that is expected.
        features_destroy(features, services);
        EXPECT_EQ(session.leaks(), 1u);  // the session's own services record
    }
    i32 number(u32 id)
    {
        // Starting at 1 means a 0 afterwards proves that the getter itself reported the number as
        // present.
        i32 missing = 1;
        const i32 v = features_get_number(features, id, &missing);
        EXPECT_EQ(missing, 0);
        return v;
    }
    HostSession session;
    // Members are initialised in declaration order, so session has to stay above this line.
    HostServices* services = session.services;
    FeatureSet* features = nullptr;
};

TEST_F(FeatureTest, Setters)
{
    EXPECT_TRUE(stats_set_working_length(features, 321));
    EXPECT_EQ(number(15005), 321);
    // The arguments are the lengths before and after removal; the stored number is their
    // difference, 30 - 20 = 10.
    EXPECT_TRUE(stats_set_comment_bytes_removed(features, 30, 20));
    EXPECT_EQ(number(15006), 10);
    EXPECT_TRUE(stats_set_escape_bytes_removed(features, 3, 1));  // one %41
    EXPECT_EQ(number(15007), 2);
    EXPECT_TRUE(stats_set_escape_bytes_removed(features, 5, 5));
    EXPECT_EQ(number(15007), 2);  // unchanged when nothing was removed
    EXPECT_FALSE(stats_set_working_length(nullptr, 1));
    EXPECT_FALSE(stats_set_comment_bytes_removed(nullptr, 2, 1));

    const ByteHistogram h = histogram_of("abcd12;;");
    EXPECT_TRUE(stats_set_char_features(features, 8, &h));
    EXPECT_EQ(number(15010), 4);
    EXPECT_EQ(number(15011), 2);
    EXPECT_EQ(number(15012), 2);
    EXPECT_EQ(number(15013), 50);
    EXPECT_EQ(number(15014), 25);
    EXPECT_EQ(number(15015), 25);
    // The setter works from the histogram and the right-hand side from the raw text, so equality
    // shows that both routes to the entropy agree.
    EXPECT_EQ(number(15038), stats_byte_entropy((const u8*)"abcd12;;", 8));
    EXPECT_GT(number(15038), 0);
    EXPECT_TRUE(stats_set_char_features(features, 0, &h));  // nothing set
    EXPECT_FALSE(stats_set_char_features(features, 8, nullptr));
}

TEST_F(FeatureTest, WordFeatures)
{
    WordPositions positions{};
    // The values 17 and 5 differ so that a swap shows: the second field must arrive under 15009
    // and the third under 15008.
    WordStream main_stream{&positions, 17, 5};
    WordStream* streams[3] = {&main_stream, nullptr, nullptr};
    WordIndex index{nullptr, nullptr, streams};
    EXPECT_TRUE(stats_set_word_features(features, &index));
    EXPECT_EQ(number(15008), 5);
    EXPECT_EQ(number(15009), 17);
    EXPECT_FALSE(stats_set_word_features(features, nullptr));
    EXPECT_FALSE(stats_set_word_features(nullptr, &index));
}

// Counters of the punctuation patterns over a text.
PunctuationPatternCounts patterns_of(const std::string& s)
{
    std::string text = s;
    ByteSpan span{(u8*)text.data(), (u32)text.size()};
    PunctuationPatternCounts counts{};
    // Zeroing leaves counts_filled at 0; with the flag already set, the call below would leave the
    // counters untouched.
    ScanState state{};
    state.working_text = &span;
    state.punctuation = &counts;
    // EXPECT is needed here because the ASSERT macros return without a value and this function
    // returns one.
    EXPECT_TRUE(stats_fill_punctuation_patterns(&state));
    EXPECT_EQ(state.counts_filled, 1);
    return counts;
}

TEST(PunctuationPatterns, Counters)
{
    const struct {
        const char* text;
        // Index into the count array. A row checks this one counter, so other counters the same
        // text raises go unnoticed unless another row names them.
        int counter;
        // Hits may overlap: four quotes hold three pairs and "<<<" holds two shifts. In the long
        // operator row the six hits are ^, ~, <<, >>, & and |, while && and || add nothing.
        int count;
    } cases[] = {
        {") +'", 8, 1},  {") +'", 0, 1},  {")+'", 8, 1},   {")+'", 0, 1},
        {"x==1", 34, 1}, {"x==1", 33, 0}, {"x=1", 33, 1},  {"x= 1", 33, 1},
        {"x=  1", 33, 0},                                      // exactly one space
        {"''''", 1, 3},                                        // overlapping
        {"a+= 'b'", 4, 1}, {"a+='b'", 4, 1}, {"a+ ='b'", 4, 0},
        {"x == 'a' == \"b\"", 32, 2},
        {"f(a)==b) ==c", 37, 2},
        {"a^b~c<<d>>e&f|g&&h||i", 40, 6},
        {"<<<", 40, 2},
        {"&", 40, 0},                                          // needs both neighbours
        {"x123456 1234 123456", 44, 2},
        {"12345", 44, 0},
        {"\x80" "12345", 44, 1},
        {"new[1]; new [2]", 51, 2},
        {"x(new Date(new ", 47, 2},
        {"(function(){})(function", 25, 2},
        {"1.5, 2.", 36, 2}, {"1.5, 2.", 43, 1}, {"1.5, 2.", 41, 1},
        {"1+2 - 3", 38, 2}, {"1+2 - 3", 39, 2},
        {"\\\\\\", 29, 2},
        {"'a'+ 'b' +c", 31, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(patterns_of(c.text).count[c.counter], c.count) << c.text << " #" << c.counter;
}

TEST(PunctuationPatterns, FilledOnce)
{
    std::string text = "a+'b'";
    ByteSpan span{(u8*)text.data(), (u32)text.size()};
    PunctuationPatternCounts counts{};
    ScanState state{};
    state.working_text = &span;
    state.punctuation = &counts;
    ASSERT_TRUE(stats_fill_punctuation_patterns(&state));
    EXPECT_EQ(counts.count[0], 1);
    // The flag set by the first call makes this one return true without counting; a second pass
    // would raise the counter to 2.
    EXPECT_TRUE(stats_fill_punctuation_patterns(&state));
    EXPECT_EQ(counts.count[0], 1);

    // An empty text fills nothing and sets the flag; missing parts answer false.
    ScanState empty{};
    ByteSpan none{(u8*)text.data(), 0};
    PunctuationPatternCounts zero{};
    empty.working_text = &none;
    empty.punctuation = &zero;
    EXPECT_TRUE(stats_fill_punctuation_patterns(&empty));
    EXPECT_EQ(empty.counts_filled, 1);
    // With the flag cleared, the false below comes from the missing counter block and not from the
    // path for already filled counters.
    empty.counts_filled = 0;
    empty.punctuation = nullptr;
    EXPECT_FALSE(stats_fill_punctuation_patterns(&empty));
    EXPECT_FALSE(stats_fill_punctuation_patterns(nullptr));
    ScanState no_text{};
    no_text.punctuation = &zero;
    EXPECT_FALSE(stats_fill_punctuation_patterns(&no_text));
}

}  // namespace
