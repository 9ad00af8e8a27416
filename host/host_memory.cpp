// The host's memory: plain and zero-filled blocks with accounting, and pools.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/host_state.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse the call, even
// behind a defined() on the same line.
#define HOST_UNDER_ASAN 1
#endif
#endif
#ifndef HOST_UNDER_ASAN
// Always defined as 0 or 1, since sys_pool_create uses it in an ordinary expression.
#define HOST_UNDER_ASAN 0
#endif

namespace {

constexpr u64 kBlockLive = 0x4B434F4C42455649ull;   // live block
constexpr u64 kBlockFreed = 0x4445455246465245ull;  // freed block
// Written right after the last requested byte and compared in sys_free to detect a write past the
// end.
constexpr u64 kCanary = 0xC0DEFACEC0DEFACEull;
// Plain blocks are filled with this byte: their contents are undefined to the module.
constexpr u8 kUndefinedFill = 0xA5;

// Placed before every plain block; 16 bytes keep the block aligned as malloc's.
struct BlockHeader {
    u64 magic;
    // The requested size, without header and guard. sys_free needs it to find the guard and to
    // lower live_bytes.
    u32 size;
    u32 reserved;
};
// block_alloc steps forward by this size and sys_free steps back by it; a size that is no multiple
// of 16 would break the alignment of the returned pointer.
static_assert(sizeof(BlockHeader) == 16);

// Lays out header, data and guard in one malloc block: a request of 10 takes 16 + 10 + 8 = 34
// bytes. A request of 0 still gives a non-null pointer, with the guard directly behind the header.
void* block_alloc(HostInterface* iface, u32 size, bool zero) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    HostThreadCounters* c = host_thread_counters(host);
    if (host_request_refused(host, c, size)) return nullptr;
    // In a 32-bit build a request near 4 GiB cannot carry its header and guard.
    const size_t overhead = sizeof(BlockHeader) + sizeof(kCanary);
    auto* raw = static_cast<u64>(size) + overhead <= static_cast<u64>(SIZE_MAX)
                    ? static_cast<u8*>(std::malloc(static_cast<size_t>(size) + overhead))
                    : nullptr;
    if (!raw) {
        host_count(c, c->failed_requests, 1);
        return nullptr;
    }
    auto* header = reinterpret_cast<BlockHeader*>(raw);
    header->magic = kBlockLive;
    header->size = size;
    header->reserved = 0;
    u8* p = raw + sizeof(BlockHeader);
    std::memset(p, zero ? 0 : kUndefinedFill, size);
    // Copied bytewise because the end of the data need not be aligned for a u64.
    std::memcpy(p + size, &kCanary, sizeof(kCanary));
    host_count(c, c->live_blocks, 1);
    host_count(c, c->live_bytes, size);
    return p;
}

// A non-zero word is reported, but the request is still served.
void* sys_alloc(HostInterface* iface, HostContext ctx, u32 size, u32 zero_word) {
    TestHost* host = host_from_interface(iface);
    if (host && zero_word != 0) host_protocol_error(host, "alloc: non-zero word after the size");
    if (host) host_node_from(host, ctx, "alloc");
    return block_alloc(iface, size, false);
}

void* sys_alloc_zeroed(HostInterface* iface, HostContext ctx, u32 size, u32 zero_word) {
    TestHost* host = host_from_interface(iface);
    if (host && zero_word != 0)
        host_protocol_error(host, "alloc_zeroed: non-zero word after the size");
    if (host) host_node_from(host, ctx, "alloc_zeroed");
    return block_alloc(iface, size, true);
}

// Null is ignored. A block with the wrong magic is reported and left alone, without touching the
// counters.
void sys_free(HostInterface* iface, HostContext ctx, void* p) {
    TestHost* host = host_from_interface(iface);
    if (!host || !p) return;
    host_node_from(host, ctx, "free");
    u8* raw = static_cast<u8*>(p) - sizeof(BlockHeader);
    auto* header = reinterpret_cast<BlockHeader*>(raw);
    if (header->magic != kBlockLive) {
        host_protocol_error(host, header->magic == kBlockFreed ? "free: block freed twice"
                                                                : "free: not a host block");
        return;
    }
    u64 canary;
    std::memcpy(&canary, static_cast<u8*>(p) + header->size, sizeof(canary));
    // A damaged guard is only reported; the block is still released and counted as freed.
    if (canary != kCanary) host_protocol_error(host, "free: write past the end of a block");
    header->magic = kBlockFreed;
    HostThreadCounters* c = host_thread_counters(host);
    // All bits set is -1 modulo 2^64, so adding it lowers a count by one. The next line subtracts
    // the size the same way and has to read the header before it is freed.
    host_count(c, c->live_blocks, ~static_cast<u64>(0));
    host_count(c, c->live_bytes, 0 - static_cast<u64>(header->size));
    std::free(raw);
}

// A pool hands out zero-filled memory carved from blocks of its block sizes; a request larger than
// the block size gets a block of its own. Under the address sanitizer every request is a separate
// block, so that the sanitizer sees overruns between pool allocations.
struct PoolBlock {
    PoolBlock* next;
    size_t size;
    size_t used;
    // data follows, 16-byte aligned
};
// Rounded up to 16 so that the data is aligned: with 8-byte pointers the struct's 24 bytes become
// 32.
constexpr size_t kPoolBlockHeader = (sizeof(PoolBlock) + 15) & ~static_cast<size_t>(15);

struct Pool {
    u32 magic;
    TestHost* host;
    // Size of the first carving block; later ones use next_block.
    u32 first_block;
    u32 next_block;
    bool separate;
    PoolBlock* blocks;  // the current carving block first
    PoolBlock* large;   // dedicated blocks
};

// calloc supplies the zero fill the pool promises. Carved space is not handed out again during the
// pool's life, so no allocation has to clear it.
PoolBlock* pool_new_block(size_t size) {
    auto* b = static_cast<PoolBlock*>(std::calloc(1, kPoolBlockHeader + size));
    if (!b) return nullptr;
    b->size = size;
    b->used = 0;
    return b;
}

u8* block_data(PoolBlock* b) { return reinterpret_cast<u8*>(b) + kPoolBlockHeader; }

HostPool sys_pool_create(HostInterface* iface, HostContext ctx, u32 first_block, u32 next_block,
                         u32 flags) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    host_node_from(host, ctx, "pool_create");
    if (flags != 1) host_protocol_error(host, "pool_create: flags other than 1");
    HostThreadCounters* c = host_thread_counters(host);
    if (host_request_refused(host, c, 0)) return nullptr;
    auto* pool = static_cast<Pool*>(std::calloc(1, sizeof(Pool)));
    if (!pool) {
        host_count(c, c->failed_requests, 1);
        return nullptr;
    }
    pool->magic = POOL_MAGIC;
    pool->host = host;
    // Zero picks a default: 4096 for the first block, and the first block's size for the later
    // ones.
    pool->first_block = first_block ? first_block : 4096;
    pool->next_block = next_block ? next_block : pool->first_block;
    pool->separate = HOST_UNDER_ASAN != 0;
    host_count(c, c->live_pools, 1);
    return pool;
}

// Tries the current block, then a new carving block, then a dedicated block. There is no release
// of a single allocation; everything goes with the pool.
void* pool_alloc_any(HostPool p, u32 size) {
    auto* pool = static_cast<Pool*>(p);
    if (!pool || pool->magic != POOL_MAGIC) return nullptr;
    TestHost* host = pool->host;
    HostThreadCounters* c = host_thread_counters(host);
    if (host_request_refused(host, c, size)) return nullptr;
    // A request of 0 counts as 1 byte, so it too gets an address of its own.
    size_t want = size ? size : 1;
    // The 16 leaves space for the rounding below, so neither it nor the added header can wrap
    // around.
    if (want > SIZE_MAX - kPoolBlockHeader - 16) {
        host_count(c, c->failed_requests, 1);
        return nullptr;
    }
    size_t rounded = (want + 15) & ~static_cast<size_t>(15);
    PoolBlock* current = pool->blocks;
    if (!pool->separate) {
        // Only the head block is tried. With 4096 bytes of which 4080 are used, a request of 20
        // rounds to 32 and does not fit in 16, so a new block starts and those 16 bytes stay
        // unused.
        if (current && current->size - current->used >= rounded) {
            u8* out = block_data(current) + current->used;
            current->used += rounded;
            return out;
        }
        size_t fresh = current ? pool->next_block : pool->first_block;
        fresh = (fresh + 15) & ~static_cast<size_t>(15);
        if (rounded <= fresh) {
            PoolBlock* b = pool_new_block(fresh);
            if (!b) {
                host_count(c, c->failed_requests, 1);
                return nullptr;
            }
            b->next = pool->blocks;
            pool->blocks = b;
            b->used = rounded;
            return block_data(b);
        }
    }
    // A request larger than a block (or, in separate mode, any request) gets a block of its own.
    PoolBlock* b = pool_new_block(pool->separate ? want : rounded);
    if (!b) {
        host_count(c, c->failed_requests, 1);
        return nullptr;
    }
    b->used = b->size;
    // Kept off the carving list, so the current block stays the head and its free space can still
    // serve small requests.
    b->next = pool->large;
    pool->large = b;
    return block_data(b);
}

void* sys_pool_alloc(HostPool pool, u32 size) { return pool_alloc_any(pool, size); }
void* sys_pool_alloc_b(HostPool pool, u32 size) { return pool_alloc_any(pool, size); }

void free_blocks(PoolBlock* b) {
    while (b) {
        // Read before the free, because the link lies inside the block being released.
        PoolBlock* next = b->next;
        std::free(b);
        b = next;
    }
}

// Every pointer the pool handed out becomes invalid here.
void sys_pool_destroy(HostPool p) {
    auto* pool = static_cast<Pool*>(p);
    if (!pool) return;
    if (pool->magic != POOL_MAGIC) return;  // not a pool, or destroyed twice
    // Taken out first, since the pool itself is freed before the host could be looked up again.
    TestHost* host = pool->host;
    free_blocks(pool->blocks);
    free_blocks(pool->large);
    pool->magic = 0;
    HostThreadCounters* c = host_thread_counters(host);
    host_count(c, c->live_pools, ~static_cast<u64>(0));
    std::free(pool);
}

}  // namespace

void host_fill_memory_slots(HostSystemTable* system) {
    system->alloc = sys_alloc;
    system->free = sys_free;
    system->alloc_zeroed = sys_alloc_zeroed;
    system->pool_alloc = sys_pool_alloc;
    system->pool_alloc_b = sys_pool_alloc_b;
    system->pool_create = sys_pool_create;
    system->pool_destroy = sys_pool_destroy;
}
