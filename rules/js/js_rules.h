// The five rule functions of the JavaScript rule set (run by rules_js_run).
#pragma once

#include "module/scan_state.h"

Status rules_js_set1(ScanState* state, DetectionList* list);
Status rules_js_set2(ScanState* state, DetectionList* list);
Status rules_js_set3(ScanState* state, DetectionList* list);
Status rules_js_set4(ScanState* state, DetectionList* list);
Status rules_js_set5(ScanState* state, DetectionList* list);
