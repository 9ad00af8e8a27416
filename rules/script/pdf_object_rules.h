// What the PDF-object stage calls: the link-part features, the container-header test and the rule
// functions of image, link and document parts.
#pragma once

#include "module/scan_state.h"

// The features of a link part's text (18003 to 18006, 15030, 15031, 15043, 15046, 19902 and
// flags 10024, 10038 to 10042). STATUS_BAD_ARGUMENT for a missing state, services, scan text or
// feature set, STATUS_NO_MEMORY without a component buffer, else 0 (also when the text has
// another form and nothing is written).
Status featx_pdf_uri_features(ScanState* state);

// The head block of the container holds, within its first 256 bytes, a name entry dictionary-2
// word 177 with a parenthesised value of 21..49 bytes whose printable bytes begin with
// dictionary-2 word 107. Never fails: anything missing gives false.
bool featx_match_container_header(u32 container_value, const HostServices* services);

Status rules_pdfimage_set1(ScanState* state, DetectionList* list);
Status rules_pdfuri_set1(ScanState* state, DetectionList* list);
Status rules_pdfdoc_set1(ScanState* state, DetectionList* list);
