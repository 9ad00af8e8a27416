// featx_command_line_features: what a command line after dictionary-1 word 1592 sets, as features
// for the model. It reports no detection.
#include "rules/html_pdf/command_line_features.h"

#include "text/statistics.h"
#include "text/text_helpers.h"
#include "text/word_index.h"

namespace {

constexpr i32 kMinWorkingLength = 32;
constexpr i32 kCommandWord = 1592;

}  // namespace

Status featx_command_line_features(ScanState* state, FeatureSet* features) {
    if (!state || !features || !state->working_text || !state->working_text->data)
        return STATUS_UNAVAILABLE;
    const ByteSpan& w = *state->working_text;
    const i32 length = static_cast<i32>(w.length);
    if (length < kMinWorkingLength) return STATUS_OK;
    // Stream 2 is built only for VBScript: other content finds nothing here.
    const i32 p = wordidx_find_next(state->word_index, WORD_STREAM_VBSCRIPT, kCommandWord, 0);
    if (p < 0 || p >= length) return STATUS_OK;
    CommandLineOptions options{};
    if (!text_parse_command_options(w.data + p, length - p, &options)) return STATUS_OK;

    // The setters' statuses are not looked at.
    features_set_flag(features, 10025, options.option4_seen);
    features_set_flag(features, 10026, options.option5_seen);
    if (options.argument_length > 0) {
        features_set_flag(features, 10027, 1);
        features_set_number(features, 15033, options.argument_length);
        features_set_number(features, 15034, stats_percent_of(options.argument_length, length));
    } else {
        features_set_flag(features, 10027, 0);
    }
    if (options.option3_value == 2) {
        features_set_flag(features, 10028, 1);
    } else if (options.option3_value == 3) {
        features_set_flag(features, 10029, 1);
    }
    return STATUS_OK;
}
