// The iframe rules of the HTML-document stage. None is built yet: the function checks its
// arguments and reports nothing.
#include "rules/html_pdf/html_document_rules.h"

Status rules_htmldoc_iframe(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    return STATUS_OK;
}
