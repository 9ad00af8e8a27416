// The HTML rule set: its simple rule, its two tables and its dispatcher.
#include "module/stages.h"
#include "rules/html_pdf/html_rules.h"
#include "rules/toolkit/rule_context.h"
#include "rules/toolkit/rule_engine.h"

namespace {

const SimpleRuleRow rules_html_simple_table[2] = {
    {rules_html_simple1, 60002, 43},
    {nullptr, 0, 0},
};

const RuleSetFn rules_html_table[3] = {
    rules_html_set1,
    rules_html_set2,
    nullptr,
};

}  // namespace

// One script block of 350..500 bytes holding the twelve words in this order.
Status rules_html_simple1(ScanState* state) {
    RuleContext r(state, nullptr);
    return r.block_inorder(350, 500, {168, 1501, 1387, 1625, 1276, 298, 1625, 1433, 1625, 1562, 1172, 1494})
               ? STATUS_RULE_MATCH
               : STATUS_OK;
}

Status rules_html_run(ScanState* state, DetectionList* list) {
    return rules_run_dispatcher(state, list, rules_html_simple_table,
                                rules_table_length(rules_html_simple_table), rules_html_table,
                                rules_table_length(rules_html_table));
}
