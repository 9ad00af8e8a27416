// The second half of common rule function 6 (rules 76 on), called by rules_common_set6 after
// its first half with the same rule context and the three text counts its frame read.
#pragma once

#include "rules/toolkit/rule_context.h"

// The three text features common rule function 6 reads before its guards.
struct Set6Counts {
    i32 digits;   // F15011
    i32 letters;  // F15010
    i32 punct;    // F15012
};

// Runs the later rules under the function's protocol and returns the function's status.
Status rules_common_set6_rest(RuleContext& r, const Set6Counts& f);
