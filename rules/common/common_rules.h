// The common rule set's whole-scan rules and rule functions (run by rules_common_run).
#pragma once

#include "module/scan_state.h"

Status rules_common_simple1(ScanState* state);
Status rules_common_simple2(ScanState* state);
Status rules_common_simple3(ScanState* state);

Status rules_common_set1(ScanState* state, DetectionList* list);
Status rules_common_set2(ScanState* state, DetectionList* list);
Status rules_common_set3(ScanState* state, DetectionList* list);
Status rules_common_set4(ScanState* state, DetectionList* list);
Status rules_common_set5(ScanState* state, DetectionList* list);
Status rules_common_set6(ScanState* state, DetectionList* list);
