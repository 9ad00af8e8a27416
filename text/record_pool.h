// RecordPool: small records of a few fixed sizes carved from one host pool.
//
// The owner embeds the record and calls record_pool_init; the host pool is made by the first
// request, so an owner that never asks costs nothing. Records are zero-filled and 16-byte aligned;
// sizes are rounded up to a multiple of 16, at most RECORD_POOL_MAX_SIZE. Memory comes from the
// host in chunks that grow from 2 KiB to 64 KiB, so most requests touch no host service. A
// released record goes on the free list of its size and is handed out again (cleared) by the next
// request of that size. record_pool_finish frees every record at once with the host pool.
//
// In separate mode each record is a host pool request of its own and released records are not
// reused: the mode of the address-sanitizer build, so that the sanitizer sees overruns between
// records, and of tests that reach every record with the host's fault injection.
#pragma once

#include <cstring>

#include "module/host_services.h"

enum : u32 {
    RECORD_POOL_GRAIN = 16,
    RECORD_POOL_CLASSES = 16,
    RECORD_POOL_MAX_SIZE = RECORD_POOL_GRAIN * RECORD_POOL_CLASSES,
};

struct RecordPool {
    const HostServices* services;
    HostPool pool;       // null until the first request
    u8* next;            // unused bytes of the current chunk
    u8* end;
    u32 chunk_size;      // size of the next chunk
    bool separate;       // every record a host request (set on init under the address sanitizer)
    void* free_slots[RECORD_POOL_CLASSES];  // released records per size class, linked by first word
};

void record_pool_init(RecordPool* pool, const HostServices* services);
// Frees every record of the pool; the pool may be used again afterwards.
void record_pool_finish(RecordPool* pool);
// The rare path of record_pool_alloc: a new chunk (or the host pool itself).
void* record_pool_alloc_slow(RecordPool* pool, u32 size);

#if defined(__SANITIZE_ADDRESS__)
#define RECORD_POOL_SEPARATE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECORD_POOL_SEPARATE 1
#endif
#endif
#ifndef RECORD_POOL_SEPARATE
#define RECORD_POOL_SEPARATE 0
#endif

// A zero-filled record of size bytes; null without memory, for a null pool or an oversized record.
inline void* record_pool_alloc(RecordPool* pool, u32 size) {
    if (pool && !pool->separate && size - 1 < RECORD_POOL_MAX_SIZE) {
        const u32 cls = (size - 1) / RECORD_POOL_GRAIN;
        const u32 bytes = (cls + 1) * RECORD_POOL_GRAIN;
        if (void* slot = pool->free_slots[cls]) {
            std::memcpy(&pool->free_slots[cls], slot, sizeof(void*));
            std::memset(slot, 0, bytes);
            return slot;
        }
        if (static_cast<size_t>(pool->end - pool->next) >= bytes) {
            void* out = pool->next;
            pool->next += bytes;
            return out;
        }
    }
    return record_pool_alloc_slow(pool, size);
}

// Gives a record of size bytes back for reuse; nothing for null arguments.
inline void record_pool_release(RecordPool* pool, void* record, u32 size) {
    if (!pool || pool->separate || !record || size - 1 >= RECORD_POOL_MAX_SIZE) return;
    const u32 cls = (size - 1) / RECORD_POOL_GRAIN;
    std::memcpy(record, &pool->free_slots[cls], sizeof(void*));
    pool->free_slots[cls] = record;
}
