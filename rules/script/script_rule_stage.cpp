// The script rule stage for HTML, VBScript and XML parts.
// Placeholder until its rules land: checks its arguments and reports nothing.
#include "module/stages.h"

Status stage_script_rules(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    return STATUS_OK;
}
