// Text statistics: the byte histogram of the working text and its readers, a fixed-point byte
// entropy, the text-statistics feature setters, the percentage helper and the punctuation-pattern
// counters.
#pragma once

#include "module/features.h"
#include "module/scan_state.h"
#include "module/types.h"

struct WordIndex;

enum : u32 {
    FEATURE_WORKING_LENGTH = 15005,
    FEATURE_COMMENT_BYTES_REMOVED = 15006,
    FEATURE_ESCAPE_BYTES_REMOVED = 15007,
    FEATURE_DISTINCT_WORDS = 15008,
    FEATURE_TOTAL_WORDS = 15009,
    FEATURE_LETTER_COUNT = 15010,
    FEATURE_DIGIT_COUNT = 15011,
    FEATURE_PUNCTUATION_COUNT = 15012,
    FEATURE_LETTER_PERCENT = 15013,
    FEATURE_DIGIT_PERCENT = 15014,
    FEATURE_PUNCTUATION_PERCENT = 15015,
    FEATURE_BYTE_ENTROPY = 15038,
};

enum : i32 { PUNCTUATION_PATTERN_COUNT = 53 };

// Classes of text_count_chars_by_class; they add up.
enum : u32 {
    COUNT_CLASS_DIGITS = 1,
    COUNT_CLASS_LETTERS = 2,
    COUNT_CLASS_OTHER = 4,
};

// ---- Histogram and text counts ----------------------------------------------------------------

// Zeroes the histogram and counts every byte of the span (nothing for a null or empty span or a
// null histogram).
void stats_build_histogram(const ByteSpan* text, ByteHistogram* histogram);

i32 stats_sum_range(const ByteHistogram* histogram, i32 from, i32 to);
i32 stats_count_letters(const ByteHistogram* histogram);
i32 stats_count_digits(const ByteHistogram* histogram);
i32 stats_count_punctuation(const ByteHistogram* histogram);
i32 stats_most_frequent_byte(const ByteHistogram* histogram);
i32 stats_most_frequent_count(const ByteHistogram* histogram);

bool stats_code_punct_exceeds_6e(const ByteHistogram* histogram);
bool stats_digits_exceed_10e(const ByteHistogram* histogram);
bool stats_digit_reaches_10e(const ByteHistogram* histogram);
bool stats_e_reaches_10_spaces(const ByteHistogram* histogram);

// Sum of the histogram counts of the distinct byte values of the text (each value once).
i32 stats_sum_over_distinct_bytes(const ByteHistogram* histogram, const u8* text, i32 length);

u32 text_count_chars_by_class(const u8* text, u32 length, u32 flags);

// part * 100 / whole when 0 < part <= whole, else 0.
i32 stats_percent_of(i32 part, i32 whole);

// ---- Entropy ------------------------------------------------------------------------------------

// trunc(1000 * log10(x / 1000)); -8000 for 0.
i16 stats_milli_log10(u32 x);

// About 10000 x the Shannon entropy in bits per byte.
i32 stats_byte_entropy(const u8* bytes, i32 length);
i32 stats_counts_entropy(const i32* counts, i32 count_number, i32 total);

// ---- Features -----------------------------------------------------------------------------------

bool stats_set_working_length(FeatureSet* features, i32 length);
bool stats_set_comment_bytes_removed(FeatureSet* features, i32 before, i32 after);
bool stats_set_escape_bytes_removed(FeatureSet* features, i32 before, i32 after);
bool stats_set_word_features(FeatureSet* features, const WordIndex* index);
bool stats_set_char_features(FeatureSet* features, i32 length_before_cleanup,
                             const ByteHistogram* histogram);

// Fills state->punctuation from the working text once per scan (state->counts_filled).
bool stats_fill_punctuation_patterns(ScanState* state);
