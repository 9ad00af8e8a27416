/*
 * Keeps the values gathered during one scan in fixed arrays and answers lookups by numeric ID.
 * Each kind of value has its own ID range, and an ID minus the first of its range is the array
 * index. Setters and creators report a Status, while the getters return the value itself and tell
 * through the missing flag whether the ID could be served. Byte values are copied into host memory
 * that the set owns; the scan state is a borrowed pointer that has to be bound before query
 * callbacks that need it are run.
 */
#include "module/features.h"

#include <cstring>

namespace {

// Both ends belong to the range: with 15002 and 15046, the ID 15046 is accepted and 15047 is not.
bool in_range(u32 id, u32 first, u32 last) { return id >= first && id <= last; }

// Lets callers that do not care about the flag pass null.
void set_missing(i32* missing, i32 value) {
    if (missing) *missing = value;
}

}  // namespace

Status features_create(FeatureSet** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    // The zeroed memory is what makes features_destroy usable on a half-built set: unset byte
    // pointers and an unset string set are null and are skipped.
    auto* set = static_cast<FeatureSet*>(host_alloc_zeroed(1, sizeof(FeatureSet), services));
    if (!set) return STATUS_NO_MEMORY;
    set->bytes_count = kFeatureBytesCount;
    set->string_set_count = 1;
    Status st = strset_create(&set->string_sets[0], services);
    if (status_failed(st)) {
        features_destroy(set, services);
        return st;
    }
    *out = set;
    return STATUS_OK;
}

Status features_destroy(FeatureSet* set, const HostServices* services) {
    if (!set || !services) return STATUS_BAD_ARGUMENT;
    // Slots that were never filled are null, which host_free ignores.
    for (u32 i = 0; i < kFeatureBytesCount; ++i) host_free(set->bytes[i], services);
    if (set->string_sets[0]) strset_destroy(set->string_sets[0], services);
    host_free(set, services);
    return STATUS_OK;
}

Status features_bind_state(FeatureSet* set, ScanState* state) {
    if (!set || !state) return STATUS_BAD_ARGUMENT;
    set->state = state;
    return STATUS_OK;
}

Status features_set_flag(FeatureSet* set, u32 id, u32 value) {
    if (!set || !in_range(id, FEATURE_FLAG_FIRST, FEATURE_FLAG_LAST)) return STATUS_BAD_ARGUMENT;
    set->flags[id - FEATURE_FLAG_FIRST] = static_cast<u8>(value);
    return STATUS_OK;
}

Status features_set_number(FeatureSet* set, u32 id, i32 value) {
    if (!set || !in_range(id, FEATURE_NUMBER_FIRST, FEATURE_NUMBER_LAST)) return STATUS_BAD_ARGUMENT;
    // Example: ID 15046 goes to index 15046 - 15002 = 44, the last of the 45 numbers.
    set->numbers[id - FEATURE_NUMBER_FIRST] = value;
    return STATUS_OK;
}

// Replaces the stored bytes of one ID with a private copy. An empty value is refused, so this call
// cannot be used to clear an entry.
Status features_set_bytes(FeatureSet* set, u32 id, const u8* data, u32 length,
                          const HostServices* services) {
    if (!set || !data || length == 0 || !in_range(id, FEATURE_BYTES_FIRST, FEATURE_BYTES_LAST))
        return STATUS_BAD_ARGUMENT;
    u32 i = id - FEATURE_BYTES_FIRST;
    // The old copy goes first, so data must not point into the bytes now stored under this ID.
    host_free(set->bytes[i], services);
    // Pointer and length are reset before the allocation, so running out of memory leaves a
    // consistent empty entry and not a dangling pointer.
    set->bytes[i] = nullptr;
    set->bytes_length[i] = 0;
    auto* copy = static_cast<u8*>(host_alloc(length, services));
    if (!copy) return STATUS_NO_MEMORY;
    std::memcpy(copy, data, length);
    set->bytes[i] = copy;
    set->bytes_length[i] = static_cast<i32>(length);
    return STATUS_OK;
}

Status features_add_string(FeatureSet* set, u32 id, const char* text, u32 copy,
                           const HostServices* services) {
    if (!set || !text || id != FEATURE_STRING_SET) return STATUS_BAD_ARGUMENT;
    return strset_add(set->string_sets[0], text, copy, services);
}

u8 features_get_flag(const FeatureSet* set, u32 id, i32* missing) {
    if (!set || !in_range(id, FEATURE_FLAG_FIRST, FEATURE_FLAG_LAST)) {
        set_missing(missing, 1);
        return 0;
    }
    set_missing(missing, 0);
    return set->flags[id - FEATURE_FLAG_FIRST];
}

i32 features_get_number(const FeatureSet* set, u32 id, i32* missing) {
    if (!set || !in_range(id, FEATURE_NUMBER_FIRST, FEATURE_NUMBER_LAST)) {
        set_missing(missing, 1);
        return 0;
    }
    set_missing(missing, 0);
    return set->numbers[id - FEATURE_NUMBER_FIRST];
}

// The flag tells whether the ID is in range, not whether bytes were stored: a valid but unset ID
// gives missing 0, null data and length 0. The pointer is borrowed and ends with the next
// features_set_bytes for that ID or with the set. For an ID out of range *data is left untouched.
i32 features_get_bytes(const FeatureSet* set, u32 id, const u8** data, i32* missing) {
    if (!set || !in_range(id, FEATURE_BYTES_FIRST, FEATURE_BYTES_LAST)) {
        set_missing(missing, 1);
        return 0;
    }
    set_missing(missing, 0);
    u32 i = id - FEATURE_BYTES_FIRST;
    if (data) *data = set->bytes[i];
    return set->bytes_length[i];
}

// Tries the string set first, then the callback registered for the ID. Example: 19955 uses
// queries[3]. An ID in the query range without a callback counts as missing, just like an ID out
// of range.
i32 features_query(const FeatureSet* set, u32 id, const char* argument, i32* missing,
                   const HostServices* services) {
    if (set && id == FEATURE_STRING_SET) {
        set_missing(missing, 0);
        return strset_query(set->string_sets[0], argument, services);
    }
    if (set && in_range(id, FEATURE_QUERY_FIRST, FEATURE_QUERY_LAST)) {
        FeatureQueryFn fn = set->queries[id - FEATURE_QUERY_FIRST];
        if (fn) {
            set_missing(missing, 0);
            // The bound state is handed over as it is, null included if features_bind_state has
            // not run.
            return fn(set->state, id, argument, services);
        }
    }
    set_missing(missing, 1);
    return 0;
}

Status features_register_queries(FeatureSet* set, const FeatureQueryRow* rows, u32 count) {
    if (!set || !rows) return STATUS_BAD_ARGUMENT;
    for (u32 i = 0; i < count; ++i) {
        // Rows with a null callback or a foreign ID are skipped without an error, so a null row
        // cannot remove an earlier registration. If two rows share an ID, the later one stays.
        if (rows[i].callback && in_range(rows[i].id, FEATURE_QUERY_FIRST, FEATURE_QUERY_LAST))
            set->queries[rows[i].id - FEATURE_QUERY_FIRST] = rows[i].callback;
    }
    return STATUS_OK;
}
