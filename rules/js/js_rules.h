// The five rule functions of the JavaScript rule set (run by rules_js_run).
#pragma once

#include "module/scan_state.h"

Status rules_js_set1(ScanState* state, DetectionList* list);
Status rules_js_set2(ScanState* state, DetectionList* list);
Status rules_js_set3(ScanState* state, DetectionList* list);
Status rules_js_set4(ScanState* state, DetectionList* list);
Status rules_js_set5(ScanState* state, DetectionList* list);

// rules_js_set2's bracket-string routine: appends the short quoted strings of bracketed lists on
// the lines of W[from..to) to the NUL-ended string in buffer (data, capacity); true when a ']' was
// met while fewer than 100 bytes were in the buffer.
bool rules_js_gather_bracket_strings(ScanState* state, i32 from, i32 to, ByteSpan* buffer);
