// The HTML-document stage.
// Placeholder until its rules land: checks its arguments and reports nothing.
#include "module/stages.h"

Status stage_html_document_rules(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    return STATUS_OK;
}
