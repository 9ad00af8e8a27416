// RecordPool's host side: the host pool, its chunks and its release.
#include "text/record_pool.h"

namespace {

constexpr u32 kFirstChunk = 2048;
constexpr u32 kLastChunk = 65536;

}  // namespace

void record_pool_init(RecordPool* pool, const HostServices* services) {
    if (!pool) return;
    *pool = {};
    pool->services = services;
    pool->chunk_size = kFirstChunk;
    pool->separate = RECORD_POOL_SEPARATE != 0;
}

void record_pool_finish(RecordPool* pool) {
    if (!pool) return;
    const HostServices* services = pool->services;
    const bool separate = pool->separate;
    if (pool->pool) host_pool_destroy(pool->pool, services);
    record_pool_init(pool, services);
    pool->separate = separate;
}

void* record_pool_alloc_slow(RecordPool* pool, u32 size) {
    if (!pool || !pool->services || size - 1 >= RECORD_POOL_MAX_SIZE) return nullptr;
    if (!pool->pool) {
        pool->pool = host_pool_create(16384, kLastChunk, 1, pool->services);
        if (!pool->pool) return nullptr;
    }
    const u32 bytes = ((size - 1) / RECORD_POOL_GRAIN + 1) * RECORD_POOL_GRAIN;
    if (pool->separate) return host_pool_alloc(pool->pool, bytes, pool->services);
    // What is left of the current chunk, less than this record, stays unused.
    auto* raw = static_cast<u8*>(host_pool_alloc(pool->pool, pool->chunk_size, pool->services));
    if (!raw) return nullptr;
    // Records start on the grain; a host block may be aligned to 8 bytes only (32-bit hosts).
    const u32 skew = static_cast<u32>(reinterpret_cast<uintptr_t>(raw) % RECORD_POOL_GRAIN);
    u8* chunk = raw + (skew ? RECORD_POOL_GRAIN - skew : 0);
    pool->next = chunk + bytes;
    pool->end = raw + pool->chunk_size;
    if (pool->chunk_size < kLastChunk) pool->chunk_size *= 2;
    return chunk;
}
