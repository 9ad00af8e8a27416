// The rule functions the HTML-document stage runs before its own rules.
#pragma once

#include "module/scan_state.h"

// The caption rule of PDF form parts (content type 4 only).
Status rules_htmldoc_pdfform(ScanState* state, DetectionList* list);
// The iframe rules.
Status rules_htmldoc_iframe(ScanState* state, DetectionList* list);
// The object-element rules.
Status rules_htmldoc_object(ScanState* state, DetectionList* list);
