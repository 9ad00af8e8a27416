// Model features of a command line in a prepared VBScript text.
#pragma once

#include "module/scan_state.h"

// Finds the first dictionary-1 word 1592 in word stream 2, parses the '-' options from there and
// sets flags 10025 to 10029 and numbers 15033 and 15034. STATUS_UNAVAILABLE for a missing state,
// feature set or working text; otherwise 0, also when nothing is found or the text is under 32
// bytes.
Status featx_command_line_features(ScanState* state, FeatureSet* features);
