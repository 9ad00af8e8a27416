// The JavaScript rule set: its table and its dispatcher.
#include "module/stages.h"
#include "rules/js/js_rules.h"
#include "rules/toolkit/rule_engine.h"

namespace {

// The bound of 6 covers the five rule functions and the closing nullptr, so adding a function
// means raising it to 7 and keeping nullptr at the end.
const RuleSetFn rules_js_table[6] = {
    rules_js_set1, rules_js_set2, rules_js_set3, rules_js_set4, rules_js_set5, nullptr,
};

}  // namespace

Status rules_js_run(ScanState* state, DetectionList* list) {
    if (!rules_dispatch_inputs_present(state, list)) return STATUS_BAD_ARGUMENT;
    return rules_run_table(state, list, rules_js_table, rules_table_length(rules_js_table),
                           STATUS_OK);
}
