// The late stage for parts taken out of PDF files: images (12), links (10), whose features are
// written before their rules run, and whole documents (13). Other content passes.
#include "module/stages.h"
#include "rules/script/pdf_object_rules.h"

Status stage_pdf_object_rules(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    switch (state->content_type) {
        case CONTENT_PDF_IMAGE:
            return rules_pdfimage_set1(state, list);
        case CONTENT_PDF_LINK: {
            const Status st = featx_pdf_uri_features(state);
            if (status_failed(st)) return st;
            return rules_pdfuri_set1(state, list);
        }
        case CONTENT_PDF_DOCUMENT:
            return rules_pdfdoc_set1(state, list);
        default:
            return STATUS_OK;
    }
}
