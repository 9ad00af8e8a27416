// The stages and rule sets the scan driver and the rule-stage driver call.
#pragma once

#include "module/scan_state.h"

// Each stage takes the shared scan state and the detection list and answers with a status word.
// STATUS_REPORTED has none of the low 10 bits set, so status_failed does not count it as a
// failure.
Status stage_html_document_rules(ScanState* state, DetectionList* list);
Status stage_parsed_script_rules(ScanState* state, DetectionList* list);
Status stage_pdf_object_rules(ScanState* state, DetectionList* list);
Status stage_script_rules(ScanState* state, DetectionList* list);

// These share the RuleSetFn signature, so each can stand in a RuleSetTable.
Status rules_html_run(ScanState* state, DetectionList* list);
Status rules_js_run(ScanState* state, DetectionList* list);
Status rules_pdfform_set1(ScanState* state, DetectionList* list);
Status rules_pdfscript_set1(ScanState* state, DetectionList* list);
Status rules_otherscript_set1(ScanState* state, DetectionList* list);
Status rules_common_run(ScanState* state, DetectionList* list);
