// The parsed-script stage's own steps (the stage itself is declared with the other stages).
#pragma once

#include "module/scan_state.h"

// Whether the working text is worth parsing: cheap word-index, size and histogram tests.
bool js_stage_prefilter(ScanState* state);
// Parses one script, builds its model and runs the rule table; reports at most one detection.
Status js_check_script(ScanState* state, ByteSpan* text, DetectionList* list);
