// The script rule stage for HTML, VBScript and XML parts: the VBScript preparation (its only
// stage, so it strips, counts and indexes the text itself), the two script rule functions, then
// the command-line features.
#include "module/stages.h"
#include "rules/html_pdf/command_line_features.h"
#include "rules/script/script_rules.h"
#include "rules/toolkit/rule_engine.h"
#include "text/cleanup.h"
#include "text/statistics.h"
#include "text/word_index.h"

const RuleSetFn rules_script_table[3] = {rules_script_set1, rules_script_set2, nullptr};

namespace {

constexpr u32 kMinWorkingLength = 10;

enum StripState { STRIP_LINE_START, STRIP_COMMENT_LINE, STRIP_CODE_LINE };

// Drops the leading spaces and LFs of each line and every line that begins with a single quote
// (with its LF), in place. Only the space and LF are blanks: the scan text has its TABs and CRs
// mapped already. A NUL follows the retained bytes when anything was dropped.
void strip_comment_lines(ByteSpan* w) {
    u8* text = w->data;
    u32 kept = 0;
    StripState state = STRIP_LINE_START;
    for (u32 i = 0; i < w->length; ++i) {
        const u8 c = text[i];
        switch (state) {
            case STRIP_LINE_START:
                if (c == ' ' || c == '\n') continue;
                if (c == '\'') {
                    state = STRIP_COMMENT_LINE;
                    continue;
                }
                text[kept++] = c;
                state = STRIP_CODE_LINE;
                break;
            case STRIP_COMMENT_LINE:
                if (c == '\n') state = STRIP_LINE_START;
                break;
            case STRIP_CODE_LINE:
                text[kept++] = c;
                if (c == '\n') state = STRIP_LINE_START;
                break;
        }
    }
    if (kept == w->length) return;
    w->length = kept;
    text[kept] = 0;
}

}  // namespace

Status rules_script_prepare(ScanState* state) {
    if (!state || !state->word_index || !state->services) return STATUS_BAD_ARGUMENT;
    if (state->content_type != CONTENT_VBSCRIPT) return STATUS_OK;
    ByteSpan* w = state->working_text;
    if (!w || !w->data) return STATUS_BAD_ARGUMENT;
    const ScanOptions* options = state->options;

    if (opts_strip_comments(options) && w->length >= 2) strip_comment_lines(w);
    stats_build_histogram(w, &state->histogram);
    // L0 and the character features describe the stripped text; folding and decoding below may
    // shorten it further.
    state->length_before_cleanup = static_cast<i32>(w->length);
    if (state->length_before_cleanup > 0)
        stats_set_char_features(state->features, state->length_before_cleanup, &state->histogram);
    if (opts_fold_concatenation(options)) text_fold_concatenation(w);
    if (opts_decode_escapes(options)) text_decode_escapes(w);

    // A text of blanks and comment lines only is harmless: it is not indexed (the index refuses
    // an empty text) and the stage ends clean.
    if (w->length == 0) return STATUS_OK;
    const Status st =
        wordidx_scan_text(state->word_index, WORD_STREAM_VBSCRIPT, w, state->services);
    return status_failed(st) ? st : STATUS_OK;
}

Status stage_script_rules(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    if (!state->scan_text || !state->scan_text->data || !state->word_index || !state->matcher ||
        !state->services || !state->punctuation)
        return STATUS_BAD_ARGUMENT;
    const ByteSpan* w = state->working_text;
    if (!w || w->length < kMinWorkingLength) return STATUS_OK;

    Status st = rules_script_prepare(state);
    if (status_failed(st)) return st;
    if (w->length == 0) return STATUS_OK;

    st = rules_run_table(state, list, rules_script_table, rules_table_length(rules_script_table),
                         STATUS_OK);
    if (status_failed(st) || findings_first_is_definite(list)) return st;
    return featx_command_line_features(state, state->features);
}
