// The calling convention of the rule sets: simple rules with their table rows, rule-function
// tables, and the walks of the dispatchers over them.
#pragma once

#include "module/scan_state.h"

// A simple rule: STATUS_RULE_MATCH (0x80000000) when it holds, 0 otherwise; a result with failure
// bits is passed back by the dispatcher. It never reports; its row names the detection.
using SimpleRuleFn = Status (*)(ScanState* state);

struct SimpleRuleRow {
    SimpleRuleFn rule;  // null: the row is skipped
    u32 code;
    u32 name_class;
};

// The simple rules of a table, in order. For a match the row's detection is added and the report
// protocol applies. Answers true when the dispatcher must return *status now (a failure status of
// a rule or of the report, or the status of a report that made the head detection definite).
// Otherwise *status is the result of the last rule or report and the walk reached the last row.
bool rules_run_simple_rows(ScanState* state, DetectionList* list, const SimpleRuleRow* rows,
                           u32 row_count, Status* status);

// The rule functions of a table, in order, null slots skipped: returns at once with a failure
// status or once the head detection is definite, else the status of the last function run
// (`status` when none runs).
Status rules_run_table(ScanState* state, DetectionList* list, RuleSetTable slots,
                       u32 slot_count, Status status);

// A dispatcher with simple rules in front of its rule functions: the guards, then the simple rows,
// then the table, each under its protocol.
Status rules_run_dispatcher(ScanState* state, DetectionList* list, const SimpleRuleRow* rows,
                            u32 row_count, RuleSetTable slots, u32 slot_count);

// The guards of the rule-set dispatchers: the state and the list; the scan text and the working
// text with their bytes; the word index, its matcher and the host services; the
// punctuation-pattern block. The lengths are not tested.
bool rules_dispatch_inputs_present(const ScanState* state, const DetectionList* list);

template <typename T, u32 N>
constexpr u32 rules_table_length(const T (&)[N]) {
    return N;
}
