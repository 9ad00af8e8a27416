// Text statistics: histogram readers, fixed-point entropy, feature setters and the
// punctuation-pattern counters.
#include "text/statistics.h"

#include <bit>

#include "data/entropy_table.h"
#include "text/word_index.h"

namespace {

inline i32 h(const ByteHistogram* histogram, u8 b) { return histogram->count[b]; }

inline bool is_digit(u8 c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---- Histogram and text counts ----------------------------------------------------------------

void stats_build_histogram(const ByteSpan* text, ByteHistogram* histogram)
{
    // An empty text returns before the clearing below, so the histogram keeps whatever counts it
    // had.
    if (!text || !text->data || text->length == 0 || !histogram) return;
    for (i32& c : histogram->count) c = 0;
    const u8* t = text->data;
    for (u32 i = 0; i < text->length; ++i) ++histogram->count[t[i]];
}

// Both ends are included and are clamped to the byte range: 250 to 300 sums 250 to 255. A range
// wholly outside it leaves the loop empty and gives 0.
i32 stats_sum_range(const ByteHistogram* histogram, i32 from, i32 to)
{
    if (!histogram || from > to) return 0;
    if (from < 0) from = 0;
    if (to > 255) to = 255;
    i32 sum = 0;
    for (i32 b = from; b <= to; ++b) sum += histogram->count[b];
    return sum;
}

i32 stats_count_letters(const ByteHistogram* histogram)
{
    return stats_sum_range(histogram, 'A', 'Z') + stats_sum_range(histogram, 'a', 'z');
}

i32 stats_count_digits(const ByteHistogram* histogram)
{
    return stats_sum_range(histogram, '0', '9');
}

i32 stats_count_punctuation(const ByteHistogram* histogram)
{
    // The four ASCII runs around the digits and letters. Space, control bytes and bytes above '~'
    // are in none of them, and no byte counts both here and as a letter or digit.
    return stats_sum_range(histogram, '!', '/') + stats_sum_range(histogram, ':', '@') +
           stats_sum_range(histogram, '[', '`') + stats_sum_range(histogram, '{', '~');
}

i32 stats_most_frequent_byte(const ByteHistogram* histogram)
{
    if (!histogram) return 0;
    i32 best = 0;
    for (i32 b = 1; b < 256; ++b) {
        // The strict comparison lets the lowest byte value win a tie.
        if (histogram->count[b] > histogram->count[best]) best = b;
    }
    // An empty histogram also answers 0, so 0 alone does not prove that NUL bytes are present.
    return histogram->count[best] > 0 ? best : 0;
}

i32 stats_most_frequent_count(const ByteHistogram* histogram)
{
    if (!histogram) return 0;
    const i32 count = histogram->count[stats_most_frequent_byte(histogram)];
    return count > 0 ? count : 0;
}

bool stats_code_punct_exceeds_6e(const ByteHistogram* histogram)
{
    if (!histogram) return false;
    const i64 code = (i64)h(histogram, '=') + h(histogram, ';') + h(histogram, '+') +
                     h(histogram, ')') + h(histogram, '(') + h(histogram, '\'') + h(histogram, '"');
    // With ten 'e', 61 of these characters are enough and 60 are not. The 64-bit product cannot
    // overflow.
    return 6 * (i64)h(histogram, 'e') < code;
}

bool stats_digits_exceed_10e(const ByteHistogram* histogram)
{
    if (!histogram) return false;
    // Compares the total of all digits, strictly: without any 'e', a single digit is enough.
    return 10 * (i64)h(histogram, 'e') < (i64)stats_count_digits(histogram);
}

bool stats_digit_reaches_10e(const ByteHistogram* histogram)
{
    if (!histogram) return false;
    // Here one digit value has to reach the limit by itself, and equality counts. Without any 'e'
    // the limit is 0, which a count of 0 already reaches.
    const i64 limit = 10 * (i64)h(histogram, 'e');
    for (u8 d = '0'; d <= '9'; ++d) {
        if (h(histogram, d) >= limit) return true;
    }
    return false;
}

bool stats_e_reaches_10_spaces(const ByteHistogram* histogram)
{
    if (!histogram) return false;
    // Equality counts here too, so a histogram without spaces gives true whatever the count of
    // 'e'.
    return h(histogram, 'e') >= 10 * (i64)h(histogram, ' ');
}

i32 stats_sum_over_distinct_bytes(const ByteHistogram* histogram, const u8* text, i32 length)
{
    if (!histogram || !text || length <= 0) return 0;
    bool seen[256] = {};
    i32 sum = 0;
    for (i32 i = 0; i < length; ++i) {
        const u8 b = text[i];
        // Each byte value adds its histogram count once, however often the text repeats it. With
        // counts of 5 for 'a' and 2 for 'b', the text "aab" gives 7, not 12.
        if (seen[b]) continue;
        seen[b] = true;
        sum += histogram->count[b];
    }
    return sum;
}

u32 text_count_chars_by_class(const u8* text, u32 length, u32 flags)
{
    if (!text || length == 0) return 0;
    u32 count = 0;
    for (u32 i = 0; i < length; ++i) {
        const u8 c = text[i];
        // A byte belongs to exactly one class; spaces, punctuation and bytes from 0x80 up are all
        // in the "other" class. The flags select which classes are counted, and 0 selects none.
        u32 cls = COUNT_CLASS_OTHER;
        if (is_digit(c)) cls = COUNT_CLASS_DIGITS;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) cls = COUNT_CLASS_LETTERS;
        if (flags & cls) ++count;
    }
    return count;
}

i32 stats_percent_of(i32 part, i32 whole)
{
    // A part larger than the whole yields 0 rather than a value above 100. The division truncates,
    // so 2 of 3 gives 66.
    if (whole <= 0 || part <= 0 || part > whole) return 0;
    // 64-bit product: part * 100 would overflow 32 bits for parts above 21 million.
    return (i32)((i64)part * 100 / whole);
}

// ---- Entropy ------------------------------------------------------------------------------------

i16 stats_milli_log10(u32 x)
{
    // Divides by ten until x is a valid table index; each division takes 1 off the logarithm,
    // which k * 1000 adds back in thousandths. The digits cut off by the division make the result
    // slightly approximate.
    i32 k = 0;
    while (x >= ENTROPY_TABLE_SIZE) {
        x /= 10;
        ++k;
    }
    return (i16)(k * 1000 + entropy_milli_log10_table[x]);
}

i32 stats_counts_entropy(const i32* counts, i32 count_number, i32 total)
{
    if (!counts || count_number <= 0 || total <= 0) return 0;
    i64 sum = 0;
    for (i32 i = 0; i < count_number; ++i) {
        if (counts[i] <= 0) continue;
        // Per-mille probability; 64-bit so that counts above 4 million do not wrap.
        const u32 p = (u32)((u64)(u32)counts[i] * 1000u / (u32)total);
        // Counts below a thousandth of the total, such as 1 in 2000, round down to 0 and add
        // nothing, which also keeps 0 away from the logarithm.
        if (p == 0) continue;
        const i32 log10_milli = stats_milli_log10(p);
        // Dividing by 0.3010, the base-10 logarithm of 2, changes the base: 3000 thousandths
        // become 9966, which still fits 16 bits.
        const i16 log2_milli = (i16)(log10_milli * 10000 / 3010);
        // Both factors are in thousandths, so dividing their product by 100 leaves
        // ten-thousandths.
        sum += -((i64)log2_milli * (i64)p) / 100;
    }
    return (i32)sum;
}

i32 stats_byte_entropy(const u8* bytes, i32 length)
{
    if (!bytes || length <= 0) return 0;
    // Builds its own counts, so no histogram is needed and none is changed.
    i32 counts[256] = {};
    for (i32 i = 0; i < length; ++i) ++counts[bytes[i]];
    return stats_counts_entropy(counts, 256, length);
}

// ---- Features -----------------------------------------------------------------------------------

bool stats_set_working_length(FeatureSet* features, i32 length)
{
    if (!features) return false;
    features_set_number(features, FEATURE_WORKING_LENGTH, length);
    return true;
}

bool stats_set_comment_bytes_removed(FeatureSet* features, i32 before, i32 after)
{
    if (!features) return false;
    // The feature is written only when the text got shorter; otherwise it keeps its earlier value.
    // The result is still true, as it reports valid arguments and not a written feature.
    if (after < before) features_set_number(features, FEATURE_COMMENT_BYTES_REMOVED, before - after);
    return true;
}

bool stats_set_escape_bytes_removed(FeatureSet* features, i32 before, i32 after)
{
    if (!features) return false;
    if (after < before) features_set_number(features, FEATURE_ESCAPE_BYTES_REMOVED, before - after);
    return true;
}

bool stats_set_word_features(FeatureSet* features, const WordIndex* index)
{
    if (!features || !index) return false;
    features_set_number(features, FEATURE_DISTINCT_WORDS, wordidx_distinct(index, WORD_STREAM_MAIN));
    features_set_number(features, FEATURE_TOTAL_WORDS, wordidx_total(index, WORD_STREAM_MAIN));
    return true;
}

bool stats_set_char_features(FeatureSet* features, i32 length_before_cleanup,
                             const ByteHistogram* histogram)
{
    if (!features || !histogram) return false;
    // Without a positive length no feature is written, not even the plain counts, yet the call
    // succeeds.
    if (length_before_cleanup <= 0) return true;
    const i32 letters = stats_count_letters(histogram);
    const i32 digits = stats_count_digits(histogram);
    const i32 punctuation = stats_count_punctuation(histogram);
    features_set_number(features, FEATURE_LETTER_COUNT, letters);
    features_set_number(features, FEATURE_DIGIT_COUNT, digits);
    features_set_number(features, FEATURE_PUNCTUATION_COUNT, punctuation);
    // The percentages and the entropy are relative to the length passed in, not to the histogram's
    // own total, so they need not agree with the sum of its counts.
    features_set_number(features, FEATURE_LETTER_PERCENT,
                        stats_percent_of(letters, length_before_cleanup));
    features_set_number(features, FEATURE_DIGIT_PERCENT,
                        stats_percent_of(digits, length_before_cleanup));
    features_set_number(features, FEATURE_PUNCTUATION_PERCENT,
                        stats_percent_of(punctuation, length_before_cleanup));
    features_set_number(features, FEATURE_BYTE_ENTROPY,
                        stats_counts_entropy(histogram->count, 256, length_before_cleanup));
    return true;
}

// ---- Punctuation patterns ------------------------------------------------------------------------

namespace {

// Pattern elements besides literal bytes.
constexpr char Q = '\x01';       // single or double quote
// The class codes 1 to 5 share the element strings with literal bytes, so no pattern can use those
// byte values as literals. The value 0 is taken as well, as the end of a pattern.
constexpr char D = '\x02';       // decimal digit
constexpr char OP = '\x03';      // one of % * + - /
constexpr char NOT_EQ = '\x04';  // any byte but '='
constexpr char NOT_D = '\x05';   // any byte but a decimal digit

// A pattern, and where its blank form has its one space (0: no blank form; 1: after the first
// element; 2: before the last of three elements; 3: before the fourth).
struct PunctuationPattern {
    const char* elements;  // null: counted apart (counter 40)
    i32 blank_at;
};

// The closing 0 is required in each array, since pattern_matches stops only there or at a
// mismatch.
constexpr char k_plus_q[] = {'+', Q, 0};
constexpr char k_q_q[] = {Q, Q, 0};
constexpr char k_semi_q[] = {';', Q, 0};
constexpr char k_close_q[] = {')', Q, 0};
constexpr char k_plus_eq_q[] = {'+', '=', Q, 0};
constexpr char k_brack_q[] = {'[', Q, 0};
constexpr char k_comma_q[] = {',', Q, 0};
constexpr char k_open_q[] = {'(', Q, 0};
constexpr char k_q_dot[] = {Q, '.', 0};
constexpr char k_eq_q[] = {'=', Q, 0};
constexpr char k_q_comma[] = {Q, ',', 0};
constexpr char k_amp_q[] = {'&', Q, 0};
constexpr char k_q_amp[] = {Q, '&', 0};
constexpr char k_q_colon[] = {Q, ':', 0};
constexpr char k_colon_q[] = {':', Q, 0};
constexpr char k_bslash_q[] = {'\\', Q, 0};
constexpr char k_q_plus[] = {Q, '+', 0};
constexpr char k_eqeq_q[] = {'=', '=', Q, 0};
// The leading element keeps "==5" out of this counter and leaves it to counter 34. It also needs a
// real byte before the '=', so "=5" at the very start of the text is not counted.
constexpr char k_x_eq_d[] = {NOT_EQ, '=', D, 0};
constexpr char k_eqeq_d[] = {'=', '=', D, 0};
constexpr char k_q_d[] = {Q, D, 0};
constexpr char k_d_dot[] = {D, '.', 0};
constexpr char k_d_op[] = {D, OP, 0};
constexpr char k_op_d[] = {OP, D, 0};
constexpr char k_d_comma[] = {D, ',', 0};
constexpr char k_d_dot_d[] = {D, '.', D, 0};
// The leading non-digit makes a run of five or more digits count once, at its start: "x1234567"
// adds 1. A run at the very start of the text has no byte before it and is not counted.
constexpr char k_five_digits[] = {NOT_D, D, D, D, D, D, 0};

// A row's position is its counter number and its bit in PatternMasks, so moving a row changes
// which counter it feeds.
constexpr PunctuationPattern kPatterns[PUNCTUATION_PATTERN_COUNT] = {
    /*  0 */ {k_plus_q, 1},
    /*  1 */ {k_q_q, 0},
    /*  2 */ {k_semi_q, 0},
    /*  3 */ {k_close_q, 0},
    /*  4 */ {k_plus_eq_q, 2},
    /*  5 */ {"](", 0},
    /*  6 */ {k_brack_q, 0},
    /*  7 */ {k_comma_q, 1},
    /*  8 */ {")+", 1},
    /*  9 */ {")]", 0},
    /* 10 */ {"]+", 1},
    /* 11 */ {"))", 0},
    /* 12 */ {"()", 0},
    /* 13 */ {k_open_q, 0},
    /* 14 */ {"),", 1},
    /* 15 */ {k_q_dot, 0},
    /* 16 */ {").", 0},
    /* 17 */ {"=[", 1},
    /* 18 */ {k_eq_q, 1},
    /* 19 */ {k_q_comma, 1},
    /* 20 */ {k_amp_q, 1},
    /* 21 */ {k_q_amp, 1},
    /* 22 */ {")&", 1},
    /* 23 */ {k_q_colon, 1},
    /* 24 */ {k_colon_q, 1},
    /* 25 */ {"(function", 0},
    /* 26 */ {k_bslash_q, 0},
    /* 27 */ {"+[", 1},
    /* 28 */ {"][", 0},
    /* 29 */ {"\\\\", 0},
    /* 30 */ {")=", 1},
    /* 31 */ {k_q_plus, 1},
    /* 32 */ {k_eqeq_q, 2},
    /* 33 */ {k_x_eq_d, 2},
    /* 34 */ {k_eqeq_d, 2},
    /* 35 */ {k_q_d, 0},
    /* 36 */ {k_d_dot, 0},
    /* 37 */ {")==", 1},
    /* 38 */ {k_d_op, 1},
    /* 39 */ {k_op_d, 1},
    /* 40 */ {nullptr, 0},
    /* 41 */ {k_d_comma, 0},
    /* 42 */ {")(", 0},
    /* 43 */ {k_d_dot_d, 0},
    /* 44 */ {k_five_digits, 0},
    /* 45 */ {"===", 0},
    /* 46 */ {")[", 0},
    /* 47 */ {"(new ", 0},
    /* 48 */ {"],", 1},
    /* 49 */ {"+(", 1},
    /* 50 */ {"];", 0},
    /* 51 */ {"new[", 3},
    /* 52 */ {"){", 1},
};

constexpr i32 kBitwiseCounter = 40;

// Being constexpr lets the same test build kMasks at compile time and check the text at run time,
// so the two cannot disagree.
constexpr bool element_matches(char e, u8 c)
{
    switch (e) {
    case Q: return c == '\'' || c == '"';
    case D: return c >= '0' && c <= '9';
    case OP: return c == '%' || c == '*' || c == '+' || c == '-' || c == '/';
    case NOT_EQ: return c != '=';
    case NOT_D: return !(c >= '0' && c <= '9');
    default: return (u8)e == c;
    }
}

// For each byte value, the patterns that can start with it (first) and those whose next byte it
// can be (second: the second element, or the space of a blank form after the first element);
// bit n = counter n. Every pattern has at least two bytes, so a pattern can match at offset i
// only when it is in first[t[i]] & second[t[i + 1]].
struct PatternMasks {
    // One bit per pattern limits the table to 64 rows.
    u64 first[256];
    u64 second[256];
    constexpr PatternMasks() : first(), second()
    {
        for (int c = 0; c < 256; ++c) {
            for (int n = 0; n < PUNCTUATION_PATTERN_COUNT; ++n) {
                const PunctuationPattern& p = kPatterns[n];
                // Counter 40 has no elements and so gets no bit; bitwise_occurrences feeds it
                // instead.
                if (!p.elements) continue;
                const u64 bit = u64{1} << n;
                if (element_matches(p.elements[0], (u8)c)) first[c] |= bit;
                // Only blank_at 1 puts the space in second place. With 2 or 3 the second byte is
                // still the second element, as in "+= '".
                if (element_matches(p.elements[1], (u8)c) || (p.blank_at == 1 && c == ' '))
                    second[c] |= bit;
            }
        }
    }
};

constexpr PatternMasks kMasks{};

// Matches the pattern at offset i; with `blank` set, one space stands before element blank_at.
bool pattern_matches(const u8* t, u32 n, u32 i, const PunctuationPattern& p, bool blank)
{
    u32 pos = i;
    // For pattern 0 with blank set, "+ '" matches '+' at k = 0, takes the space when k reaches
    // blank_at 1, and then matches the quote. Two spaces would fail, because only one is skipped.
    for (i32 k = 0; p.elements[k]; ++k) {
        if (blank && k == p.blank_at) {
            if (pos >= n || t[pos] != ' ') return false;
            ++pos;
        }
        // The bound is tested before the byte is read, so a pattern cut off by the end of the text
        // fails without reading past it.
        if (pos >= n || !element_matches(p.elements[k], t[pos])) return false;
        ++pos;
    }
    return true;
}

i32 bitwise_occurrences(const u8* t, u32 n, u32 i)
{
    const u8 c = t[i];
    if (c == '^' || c == '~') return 1;
    // Counts overlapping pairs: "<<" gives 1 and ">>>" gives 2, while a single '<' gives nothing.
    if (c == '<' || c == '>') return (i + 1 < n && t[i + 1] == c) ? 1 : 0;
    // Counts only a lone character with a different neighbour on each side: "a&b" gives 1 and
    // "a&&b" gives 0. At the first or last byte of the text a neighbour is lacking, and nothing is
    // counted.
    if (c == '&' || c == '|') return (i > 0 && i + 1 < n && t[i - 1] != c && t[i + 1] != c) ? 1 : 0;
    return 0;
}

}  // namespace

bool stats_fill_punctuation_patterns(ScanState* state)
{
    if (!state || !state->working_text || !state->working_text->data) return false;
    // Read as signed, a length of 2 GiB or more is negative and is refused.
    if ((i32)state->working_text->length < 0 || !state->punctuation) return false;
    // The counters are added to and not cleared here, so a second pass over the same state would
    // double them. For the same reason they must be zero before the first pass.
    if (state->counts_filled) return true;
    const u8* t = state->working_text->data;
    const u32 n = state->working_text->length;
    i32* counter = state->punctuation->count;
    for (u32 i = 0; i < n; ++i) {
        counter[kBitwiseCounter] += bitwise_occurrences(t, n, i);
        // The last byte can still be a '^' or '~', so it is counted before leaving. No pattern
        // fits in one byte, and the next line reads t[i + 1].
        if (i + 1 >= n) break;
        // The masks narrow the table to a few rows. At the '+' of "a+ 'b'" the next byte is a
        // space, which leaves patterns 0, 27, 39 and 49; the full comparison then accepts only 0.
        u64 candidates = kMasks.first[t[i]] & kMasks.second[t[i + 1]];
        while (candidates) {
            const int k = std::countr_zero(candidates);
            // Clears the lowest set bit, the one just taken, so the loop runs once per candidate.
            candidates &= candidates - 1;
            const PunctuationPattern& p = kPatterns[k];
            if (pattern_matches(t, n, i, p, false)) ++counter[k];
            // Both forms share one counter, but one offset cannot add twice: where the blank form
            // has its space, the plain form needs an element that no space matches.
            if (p.blank_at > 0 && pattern_matches(t, n, i, p, true)) ++counter[k];
        }
    }
    state->counts_filled = 1;
    return true;
}
