// Content classification: signature, regions, container and name decide what an object is.
#pragma once

#include "module/host_services.h"
#include "module/options.h"
#include "module/scan_input.h"

// Origins of the classified content.
enum ContentOrigin : i32 {
    ORIGIN_NONE = 0,
    ORIGIN_PDF = 1,
    ORIGIN_FORMAT_340 = 2,
    ORIGIN_FORMAT_136 = 4,
    ORIGIN_AFTER_IMAGE = 5,
    ORIGIN_FORMAT_13 = 6,
};

Status classify_content(ScanInput* input, const ScanOptions* options, const HostServices* services);
SignatureCode classify_signature(const ByteSpan* head);
bool classify_pdf_trailer_object(const ScanInput* input, ByteSpan* out);
i32 classify_by_name(const ScanInput* input, const HostServices* services);
