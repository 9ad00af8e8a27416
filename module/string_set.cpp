/*
 * Wraps the host engine's string-set functions in a small module-side record. Creation pairs the
 * host's handle with a list for duplicated texts, additions and queries go through that handle,
 * and destruction gives up the handle before the list. Each function looks the engine table up
 * again and tests the entry it needs before calling it.
 */
#include "module/string_set.h"

#include <cstring>

Status strset_create(StringSet** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    HostEngineTable* engine = host_engine_table(services);
    if (!engine || !engine->strset_create) return STATUS_UNAVAILABLE;
    auto* set = static_cast<StringSet*>(host_alloc_zeroed(1, sizeof(StringSet), services));
    if (!set) return STATUS_NO_MEMORY;
    Status st = plist_create(&set->copies, services);
    if (status_failed(st)) {
        host_free(set, services);
        return st;
    }
    set->handle = engine->strset_create(services->host, services->context, 1024, engine->word_228,
                                        engine->word_210, set);
    // Without a handle the list and the record are undone here, and out stays unwritten.
    if (!set->handle) {
        plist_destroy(set->copies, nullptr, services);
        host_free(set, services);
        return STATUS_UNAVAILABLE;
    }
    *out = set;
    return STATUS_OK;
}

Status strset_add(StringSet* set, const char* text, u32 copy, const HostServices* services) {
    if (!set || !text || !services) return STATUS_BAD_ARGUMENT;
    HostEngineTable* engine = host_engine_table(services);
    if (!engine || !engine->strset_add) return STATUS_UNAVAILABLE;
    const char* added = text;
    if (copy == 1) {
        size_t n = std::strlen(text);
        // The limit keeps n + 1 within the u32 passed to the allocator.
        if (n >= 0xFFFFFFFFu) return STATUS_NO_MEMORY;
        auto* dup = static_cast<char*>(host_alloc_zeroed(1, static_cast<u32>(n + 1), services));
        if (!dup) return STATUS_NO_MEMORY;
        std::memcpy(dup, text, n);
        // The list takes the duplicate before the host sees it; if the append fails, nothing else
        // holds it, so it is freed here.
        if (status_failed(plist_append(set->copies, dup, services))) {
            host_free(dup, services);
            return STATUS_NO_MEMORY;
        }
        added = dup;
    }
    return engine->strset_add(set->handle, added) > 0 ? STATUS_OK : STATUS_NO_MEMORY;
}

// Zero can also mean a null argument or a missing host entry.
i32 strset_query(const StringSet* set, const char* argument, const HostServices* services) {
    HostEngineTable* engine = host_engine_table(services);
    if (!set || !argument || !engine || !engine->strset_query) return 0;
    return engine->strset_query(set->handle, argument);
}

Status strset_destroy(StringSet* set, const HostServices* services) {
    if (!set || !services) return STATUS_BAD_ARGUMENT;
    HostEngineTable* engine = host_engine_table(services);
    // The host's set goes first because it was given pointers to the duplicates.
    if (engine && engine->strset_destroy && set->handle) engine->strset_destroy(set->handle);
    if (set->copies) plist_destroy(set->copies, nullptr, services);
    host_free(set, services);
    return STATUS_OK;
}
