// The HTML rule set's simple rule and rule functions (run by rules_html_run).
#pragma once

#include "module/scan_state.h"

Status rules_html_simple1(ScanState* state);
Status rules_html_set1(ScanState* state, DetectionList* list);
Status rules_html_set2(ScanState* state, DetectionList* list);
