// Script rule function 2, rules 95 on. Not written yet: it answers the context's status.
#include "rules/script/script_rules_2.h"

Status rules_script_set2_rest(RuleContext& r, i32, i32, i32) { return r.status; }
