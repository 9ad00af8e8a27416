// Script rule function 2 in two parts: rules_script_set2 runs the frame and rules 1-94, then
// hands its context and the three features it read to rules_script_set2_rest for the rest.
#pragma once

#include "rules/toolkit/rule_context.h"

// Rules 95 on; returns the status the function ends with (r.status when nothing more reports).
Status rules_script_set2_rest(RuleContext& r, i32 F15010, i32 F15012, i32 F15011);
