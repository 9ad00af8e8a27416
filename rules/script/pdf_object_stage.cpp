// The late stage for PDF link, image and document parts.
// Placeholder until its rules land: checks its arguments and reports nothing.
#include "module/stages.h"

Status stage_pdf_object_rules(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    return STATUS_OK;
}
