// The two files of rules_html_set1: rules 1 to 70 with the entry (html_rules_a.cpp) and rules 71
// to 133 (html_rules_a2.cpp), run in one order with the same context.
#pragma once

#include "rules/toolkit/rule_context.h"

// One script record: the document's first script record exists and no second one follows (the
// script cursor is left past it).
bool rules_one_script_record(HtmlDocument* document);

// Rules 71 to 133 of rules_html_set1 with the entry's context and the two features it read
// first; answers what the rule function answers.
Status rules_html_set1_second_half(RuleContext& r, i32 F11, i32 F12);
