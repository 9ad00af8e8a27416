// scan_rule_stage: histogram, clean-up, word index stream 0, text statistics, then the rule set of
// the content type and the common rule set.
#include "module/scan_driver.h"
#include "module/stages.h"
#include "text/cleanup.h"
#include "text/statistics.h"
#include "text/word_index.h"

namespace {

// Null means the type has no rules of its own, as with VBScript; such text still goes through the
// common rules.
RuleSetFn rule_set_for(i32 type) {
    switch (type) {
        case CONTENT_HTML: return rules_html_run;
        case CONTENT_JAVASCRIPT: return rules_js_run;
        case CONTENT_PDF_FORM: return rules_pdfform_set1;
        case CONTENT_PDF_SCRIPT: return rules_pdfscript_set1;
        case CONTENT_OTHER_SCRIPT: return rules_otherscript_set1;
        default: return nullptr;
    }
}

}  // namespace

Status scan_rule_stage(ScanState* state, DetectionList* list) {
    if (!state || !list || !state->options || !state->word_index || !state->document ||
        !state->services)
        return STATUS_BAD_ARGUMENT;
    ByteSpan* text = state->working_text;
    if (!text || text->length == 0 || !text->data) return STATUS_OK;

    // Both describe the text as it arrived, so they must be taken before the clean-up below
    // shortens it in place.
    stats_build_histogram(text, &state->histogram);
    state->length_before_cleanup = static_cast<i32>(text->length);

    const ScanOptions* o = state->options;
    const i32 type = state->content_type;
    // HTML, PDF forms and known libraries keep their block comments.
    if (opts_strip_comments(o) && state->subtype != SUBTYPE_KNOWN_LIBRARY && type != CONTENT_HTML &&
        type != CONTENT_PDF_FORM) {
        u32 before = text->length;
        if (text_strip_block_comments(text))
            stats_set_comment_bytes_removed(state->features, before, text->length);
    }
    if (opts_fold_concatenation(o)) text_fold_concatenation(text);
    if (opts_decode_escapes(o)) {
        // Measured again because the earlier steps may have shortened the text; only the loss from
        // escapes is recorded here.
        u32 before = text->length;
        text_decode_escapes(text);
        if (text->length < before)
            stats_set_escape_bytes_removed(state->features, before, text->length);
    }
    // Tested after the clean-up, so a text reduced to 12 bytes or fewer gets no word index and no
    // rules.
    if (text->length <= 12) return STATUS_OK;

    Status st = wordidx_scan_text(state->word_index, 0, text, state->services);
    if (status_failed(st)) return st;

    // The word features read the index filled just above. A feature that cannot be set ends the
    // stage quietly, before any rule runs.
    if (!stats_set_working_length(state->features, text->length) ||
        !stats_set_char_features(state->features, state->length_before_cleanup, &state->histogram) ||
        !stats_set_word_features(state->features, state->word_index))
        return STATUS_OK;

    // XML parts are indexed and measured for later use, but no rules run on them here.
    if (type == CONTENT_XML_PART) return STATUS_OK;
    if (RuleSetFn rules = rule_set_for(type)) {
        st = rules(state, list);
        if (status_failed(st)) return st;
    }
    // A definite first finding settles the verdict, so the common rules are skipped.
    if (findings_first_is_definite(list)) return STATUS_OK;
    st = rules_common_run(state, list);
    return status_failed(st) ? st : STATUS_OK;
}
