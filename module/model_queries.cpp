// Placeholders: the query callbacks answer 0 until the document and word queries they use land.
#include "module/model_queries.h"

i32 model_query_word(ScanState*, u32, const char*, const HostServices*) { return 0; }
i32 model_query_byte_count(ScanState*, u32, const char*, const HostServices*) { return 0; }
i32 model_query_pattern(ScanState*, u32, const char*, const HostServices*) { return 0; }
i32 model_query_title(ScanState*, u32, const char*, const HostServices*) { return 0; }
i32 model_query_image_sum(ScanState*, u32, const char*, const HostServices*) { return 0; }
