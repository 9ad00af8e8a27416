// The road of one scan, and the rule-stage driver.
#pragma once

#include "module/module_interface.h"
#include "module/scan_state.h"

Status scan_run(ScanContext* scan, ScanResult* result);
Status scan_rule_stage(ScanState* state, DetectionList* list);
