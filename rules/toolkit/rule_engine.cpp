// The dispatchers' walks over simple-rule tables and rule-function tables.
#include "rules/toolkit/rule_engine.h"

#include "text/word_index.h"

// Runs a rule set in two stages over one detection list: simple rows, whose matches are reported
// here, then rule functions, which receive the list themselves. One status passes through both
// stages and each call overwrites it, so a failure or a definite head detection must end the walk
// at once or the next call would hide it.
bool rules_run_simple_rows(ScanState* state, DetectionList* list, const SimpleRuleRow* rows,
                           u32 row_count, Status* status) {
    for (u32 i = 0; rows && i < row_count; ++i) {
        const SimpleRuleRow& row = rows[i];
        if (!row.rule) continue;
        *status = row.rule(state);
        // Failure is tested before the match bit, so a status carrying both is passed back and
        // adds no detection.
        if (status_failed(*status)) return true;
        if (*status & STATUS_RULE_MATCH) {
            *status = findings_add(list, row.code, static_cast<i32>(row.name_class), state->services);
            if (status_failed(*status) || findings_first_is_definite(list)) return true;
        }
    }
    return false;
}

Status rules_run_table(ScanState* state, DetectionList* list, RuleSetTable slots,
                       u32 slot_count, Status status) {
    for (u32 i = 0; slots && i < slot_count; ++i) {
        // An empty slot leaves the status of the previous function in place.
        if (!slots[i]) continue;
        status = slots[i](state, list);
        if (status_failed(status) || findings_first_is_definite(list)) return status;
    }
    return status;
}

Status rules_run_dispatcher(ScanState* state, DetectionList* list, const SimpleRuleRow* rows,
                            u32 row_count, RuleSetTable slots, u32 slot_count) {
    if (!rules_dispatch_inputs_present(state, list)) return STATUS_BAD_ARGUMENT;
    Status status = STATUS_OK;
    // True means stop, not success: the status returned here may be a failure or that of a
    // definite report.
    if (rules_run_simple_rows(state, list, rows, row_count, &status)) return status;
    return rules_run_table(state, list, slots, slot_count, status);
}

bool rules_dispatch_inputs_present(const ScanState* state, const DetectionList* list) {
    if (!state || !list) return false;
    if (!state->scan_text || !state->scan_text->data) return false;
    if (!state->working_text || !state->working_text->data) return false;
    // The null test comes first, so the matcher is only asked of an existing index.
    if (!state->word_index || !wordidx_matcher(state->word_index)) return false;
    return state->services && state->punctuation;
}
