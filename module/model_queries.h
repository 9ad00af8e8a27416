// The model's query callbacks over the scan state (query features 19952..19959).
#pragma once

#include "module/features.h"
#include "module/scan_state.h"

i32 model_query_word(ScanState* state, u32 id, const char* argument, const HostServices* services);
i32 model_query_byte_count(ScanState* state, u32 id, const char* argument,
                           const HostServices* services);
i32 model_query_pattern(ScanState* state, u32 id, const char* argument,
                        const HostServices* services);
i32 model_query_title(ScanState* state, u32 id, const char* argument, const HostServices* services);
i32 model_query_image_sum(ScanState* state, u32 id, const char* argument,
                          const HostServices* services);
