// ScanOptions: the report level and the profile, and what the profile fixes.
#pragma once

#include "module/host_services.h"

struct ScanOptions {
    i32 report_level;       // option 1: 0..2
    i32 profile;            // option 2: 0, -1, -2, -3
    u32 window;             // size threshold of the classifier's middle read
    u32 read_limit;         // most bytes assembled into the scan text
    u32 stage_flags;        // 0x1 HTML document, 0x2 parsed-script stage, 0x4 HTML to text
    u32 preparation_flags;  // 0x1 comments, 0x2 concatenation, 0x4 escapes, 0x10 plain data, 0x20 tail
};

enum : u32 { OPTION_REPORT_LEVEL = 1, OPTION_PROFILE = 2 };

enum : u32 {
    STAGE_HTML_DOCUMENT = 0x1,
    STAGE_PARSED_SCRIPT = 0x2,
    STAGE_HTML_TO_TEXT = 0x4,
};

enum : u32 {
    PREP_STRIP_COMMENTS = 0x1,
    PREP_FOLD_CONCATENATION = 0x2,
    PREP_DECODE_ESCAPES = 0x4,
    PREP_PLAIN_DATA_CHECK = 0x10,
    PREP_CLASSIFY_TAIL = 0x20,
};

Status opts_create(ScanOptions** out, const HostServices* services);
Status opts_destroy(ScanOptions* options, const HostServices* services);
Status opts_set(ScanOptions* options, u32 id, i32 value);
Status opts_apply_profile(ScanOptions* options, i32 profile);
Status opts_get(const ScanOptions* options, u32 id, i32* out);
u32 opts_window(const ScanOptions* options);
u32 opts_read_limit(const ScanOptions* options);
bool opts_html_document(const ScanOptions* options);
bool opts_parsed_script_stage(const ScanOptions* options);
bool opts_html_to_text(const ScanOptions* options);
bool opts_strip_comments(const ScanOptions* options);
bool opts_fold_concatenation(const ScanOptions* options);
bool opts_decode_escapes(const ScanOptions* options);
bool opts_plain_data_check(const ScanOptions* options);
bool opts_classify_tail(const ScanOptions* options);
