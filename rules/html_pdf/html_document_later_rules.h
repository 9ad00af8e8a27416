// The later rules of the HTML-document stage, with the frame-URL features between them.
#pragma once

#include "rules/toolkit/rule_context.h"

// Runs the later rules in source order on the stage's rule context; true when the stage must
// return r.status now.
bool stage_html_document_later_rules(RuleContext& r);
