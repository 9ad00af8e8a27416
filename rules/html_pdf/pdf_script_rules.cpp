// The PDF script rule set.
// Placeholder until its rules land: checks its arguments and reports nothing.
#include "module/stages.h"

Status rules_pdfscript_set1(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    return STATUS_OK;
}
