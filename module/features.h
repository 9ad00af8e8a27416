// FeatureSet: the typed features of one scan by numeric ID.
#pragma once

#include "module/host_services.h"
#include "module/string_set.h"

// Only declared, since the set stores and passes the pointer without looking inside.
struct ScanState;

// The ranges do not overlap, so an ID alone settles which kind of value it names. Both limits are
// valid IDs, and the array sizes below follow from them.
enum : u32 {
    FEATURE_FLAG_FIRST = 10002,
    FEATURE_FLAG_LAST = 10042,
    FEATURE_NUMBER_FIRST = 15002,
    FEATURE_NUMBER_LAST = 15046,
    FEATURE_BYTES_FIRST = 18002,
    FEATURE_BYTES_LAST = 18015,
    FEATURE_STRING_SET = 19902,
    FEATURE_QUERY_FIRST = 19952,
    FEATURE_QUERY_LAST = 19959,
};

// The + 1 counts the inclusive upper end: 10042 - 10002 + 1 = 41 flags. In the same way there are
// 45 numbers, 14 byte values and 8 queries.
constexpr u32 kFeatureFlagCount = FEATURE_FLAG_LAST - FEATURE_FLAG_FIRST + 1;
constexpr u32 kFeatureNumberCount = FEATURE_NUMBER_LAST - FEATURE_NUMBER_FIRST + 1;
constexpr u32 kFeatureBytesCount = FEATURE_BYTES_LAST - FEATURE_BYTES_FIRST + 1;
constexpr u32 kFeatureQueryCount = FEATURE_QUERY_LAST - FEATURE_QUERY_FIRST + 1;

using FeatureQueryFn = i32 (*)(ScanState* state, u32 id, const char* argument,
                               const HostServices* services);

struct FeatureQueryRow {
    u32 id;
    FeatureQueryFn callback;
};

// Allocated zeroed by features_create, so a flag or number that was never set reads as 0 with
// missing 0.
struct FeatureSet {
    // Borrowed: features_destroy does not free it.
    ScanState* state;
    u8 flags[kFeatureFlagCount];
    i32 numbers[kFeatureNumberCount];
    // Owned copies, one per ID, with the length at the same index in bytes_length.
    // features_set_bytes changes the two together.
    u8* bytes[kFeatureBytesCount];
    i32 bytes_length[kFeatureBytesCount];
    u32 bytes_count;
    // Created along with the set and destroyed with it; FEATURE_STRING_SET is the single ID that
    // reaches it.
    StringSet* string_sets[1];
    u32 string_set_count;
    // Indexed by ID minus FEATURE_QUERY_FIRST; null means that no callback is registered.
    FeatureQueryFn queries[kFeatureQueryCount];
};

Status features_create(FeatureSet** out, const HostServices* services);
Status features_destroy(FeatureSet* set, const HostServices* services);
Status features_bind_state(FeatureSet* set, ScanState* state);
Status features_set_flag(FeatureSet* set, u32 id, u32 value);
Status features_set_number(FeatureSet* set, u32 id, i32 value);
Status features_set_bytes(FeatureSet* set, u32 id, const u8* data, u32 length,
                          const HostServices* services);
Status features_add_string(FeatureSet* set, u32 id, const char* text, u32 copy,
                           const HostServices* services);
u8 features_get_flag(const FeatureSet* set, u32 id, i32* missing);
i32 features_get_number(const FeatureSet* set, u32 id, i32* missing);
i32 features_get_bytes(const FeatureSet* set, u32 id, const u8** data, i32* missing);
i32 features_query(const FeatureSet* set, u32 id, const char* argument, i32* missing,
                   const HostServices* services);
Status features_register_queries(FeatureSet* set, const FeatureQueryRow* rows, u32 count);
