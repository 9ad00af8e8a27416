// The model's query callbacks over the scan state (query features 19952..19959).
#pragma once

#include "module/features.h"
#include "module/scan_state.h"

struct WordTable;

// A parsed pattern of queries 19956 and 19957; every field starts at -1.
struct QueryPattern {
    i32 from;
    i32 to;
    i32 max_distance;
    i32 words[25];  // -1-terminated; the sequence search may read index 24
    const u8* text;
    i32 length;
    i32 position;
    i32 working_length;
    u8 no_memory;  // the word list could not be copied
};

i32 model_query_word(ScanState* state, u32 id, const char* argument, const HostServices* services);
i32 model_query_byte_count(ScanState* state, u32 id, const char* argument,
                           const HostServices* services);
i32 model_query_pattern(ScanState* state, u32 id, const char* argument,
                        const HostServices* services);
i32 model_query_title(ScanState* state, u32 id, const char* argument, const HostServices* services);
i32 model_query_image_sum(ScanState* state, u32 id, const char* argument,
                          const HostServices* services);

bool model_pattern_parse(QueryPattern* pattern, const WordTable* table,
                         const HostServices* services);
i32 model_pattern_next_key(QueryPattern* pattern);
// *no_memory (when given) is set when the list could not be copied.
bool model_pattern_words(const u8* text, i32 length, i32* ids, const WordTable* table,
                         const HostServices* services, bool* no_memory);
