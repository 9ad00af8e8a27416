// NameSet and the WordTable.
#include "text/name_set.h"

#include <cstring>

#include "text/dictionaries.h"

// Implements a chained hash table whose buckets are themselves entries, so the first name in a
// bucket needs no further allocation. Lookups, inserts and removals hash the name to its bucket,
// then walk the chain comparing full names. The header comes from the host allocator but buckets
// and overflow entries come from a pool, so the pool must outlive the set. Names are held by
// reference and must stay unchanged while their entries are in use. The word table is the same
// structure, filled once with dictionary words and their ids.
u32 nameset_hash(const ByteSpan* name) {
    u32 h = 0x811C9DC5u;
    if (!name || !name->data) return h;
    // Names that agree in their first 32 bytes share a hash and so a chain; the full comparison
    // during the walk tells them apart.
    const u32 n = name->length < 32 ? name->length : 32;
    for (u32 k = 0; k < n; ++k) h = (h * 0x01000193u) ^ name->data[k];
    return h;
}

HostPool nameset_create_pool(i32 bucket_count, const HostServices* services) {
    if (bucket_count <= 0 || !services) return nullptr;
    // The product is formed in 64 bits so that it cannot wrap before the limit is tested. At 12
    // bytes an entry, 178956970 buckets pass and one more is refused.
    const u64 block = static_cast<u64>(bucket_count) * sizeof(NameSetEntry);
    if (block > 0x7FFFFFFFu) return nullptr;
    return host_pool_create(static_cast<u32>(block), static_cast<u32>(block), 1, services);
}

NameSet* nameset_create(i32 bucket_count, i32 mode, HostPool pool, const HostServices* services) {
    if (!pool || !services) return nullptr;
    if (mode != NAMESET_MODE_NAMES && mode != NAMESET_MODE_WORDS) return nullptr;
    // The bucket index is the hash masked with count - 1, which stays in range for any count > 0.
    if (bucket_count <= 0) return nullptr;
    const u64 bytes = static_cast<u64>(bucket_count) * sizeof(NameSetEntry);
    if (bytes > 0x7FFFFFFFu) return nullptr;
    auto* set = static_cast<NameSet*>(host_alloc(sizeof(NameSet), services));
    if (!set) return nullptr;
    auto* buckets = static_cast<NameSetEntry*>(host_pool_alloc(pool, static_cast<u32>(bytes), services));
    if (!buckets) {
        host_free(set, services);
        return nullptr;
    }
    // Zeroed buckets are empty entries with no successor, which the chain walks depend on.
    std::memset(buckets, 0, static_cast<size_t>(bytes));
    set->mode = mode;
    set->buckets = buckets;
    set->bucket_count = bucket_count;
    return set;
}

void nameset_destroy(NameSet* set, const HostServices* services) {
    if (set) host_free(set, services);
}

namespace {

bool same_name(const ByteSpan* a, const ByteSpan* b) {
    if (a->length != b->length) return false;
    // The length test keeps memcmp away from the null data that an empty name may have.
    return a->length == 0 || std::memcmp(a->data, b->data, a->length) == 0;
}

NameSetEntry* bucket_of(const NameSet* set, const ByteSpan* name) {
    // A power of two lets the mask reach every bucket: 8 gives mask 7. A count of 6 would give
    // mask 5, which never selects buckets 2 and 3.
    const u32 mask = static_cast<u32>(set->bucket_count) - 1;
    return &set->buckets[nameset_hash(name) & mask];
}

const NameSetEntry* find_entry(const NameSet* set, const ByteSpan* name) {
    for (const NameSetEntry* e = bucket_of(set, name); e; e = e->next) {
        // A removed entry has a null name but stays linked, so the walk steps over it instead of
        // stopping.
        if (e->name && same_name(e->name, name)) return e;
    }
    return nullptr;
}

bool usable(const NameSet* set, const ByteSpan* name) {
    // Null data is accepted only for a name of length 0.
    return set && name && set->buckets && set->bucket_count > 0 &&
           (set->mode == NAMESET_MODE_NAMES || set->mode == NAMESET_MODE_WORDS) &&
           (name->data || name->length == 0);
}

}  // namespace

u16 nameset_lookup(const NameSet* set, const ByteSpan* name) {
    if (!usable(set, name)) return NAMESET_NOT_FOUND;
    const NameSetEntry* e = find_entry(set, name);
    // Only the low half survives: a stored 65537 reads back as 1, and a stored -1 looks the same
    // as an absent name.
    return e ? static_cast<u16>(e->value & 0xFFFF) : NAMESET_NOT_FOUND;
}

bool nameset_contains(const NameSet* set, const ByteSpan* name) {
    if (!usable(set, name)) return false;
    const NameSetEntry* e = find_entry(set, name);
    // The full 32 bits are tested here, so a value of 0xFFFF counts as present although a lookup
    // reports it as not found.
    return e && e->value != -1;
}

Status nameset_put(NameSet* set, const ByteSpan* name, i32 value, HostPool pool,
                   const HostServices* services) {
    if (!usable(set, name)) return STATUS_BAD_ARGUMENT;
    NameSetEntry* empty = nullptr;
    NameSetEntry* last = nullptr;
    for (NameSetEntry* e = bucket_of(set, name); e; e = e->next) {
        if (!e->name) {
            // The first empty entry is only remembered, because an equal name may still follow;
            // filling it at once could leave two entries for one name.
            if (!empty) empty = e;
        } else if (same_name(e->name, name)) {
            // An update keeps the span from the first insert, so that one must stay alive, not the
            // one passed now.
            e->value = value;
            return STATUS_OK;
        }
        last = e;
    }
    if (!empty) {
        empty = static_cast<NameSetEntry*>(host_pool_alloc(pool, sizeof(NameSetEntry), services));
        if (!empty) return NAMESET_STATUS_POOL_EXHAUSTED;
        empty->next = nullptr;
        // The bucket is itself an entry, so the loop ran at least once and last is not null.
        last->next = empty;
    }
    // A reused entry keeps its next pointer, so the rest of the chain stays reachable.
    empty->name = name;
    empty->value = value;
    return STATUS_OK;
}

Status nameset_put16(NameSet* set, const ByteSpan* name, u16 value, HostPool pool,
                     const HostServices* services) {
    return nameset_put(set, name, static_cast<i32>(value), pool, services);
}

Status nameset_remove(NameSet* set, const ByteSpan* name) {
    if (!set || !name) return STATUS_BAD_ARGUMENT;
    // The mode is tested before the general check so that a word table gets its own status.
    if (set->mode != NAMESET_MODE_NAMES) return NAMESET_STATUS_UNAVAILABLE;
    if (!usable(set, name)) return STATUS_BAD_ARGUMENT;
    for (NameSetEntry* e = bucket_of(set, name); e; e = e->next) {
        if (e->name && same_name(e->name, name)) {
            // The entry is emptied but not unlinked; a later insert into the same bucket can fill
            // it again.
            e->name = nullptr;
            e->value = -1;
            return STATUS_OK;
        }
    }
    return STATUS_OK;
}

// On failure only the header is freed and *out is left alone; blocks already taken from the pool
// stay there until the pool goes.
Status nameset_build_word_table(WordTable** out, HostPool pool, const HostServices* services) {
    if (!out || !pool || !services) return STATUS_BAD_ARGUMENT;
    auto* table = static_cast<WordTable*>(host_alloc(sizeof(WordTable), services));
    if (!table) return STATUS_NO_MEMORY;
    const u64 bytes = static_cast<u64>(WORD_TABLE_BUCKETS) * sizeof(NameSetEntry);
    auto* buckets = static_cast<NameSetEntry*>(host_pool_alloc(pool, static_cast<u32>(bytes), services));
    if (!buckets) {
        host_free(table, services);
        return STATUS_NO_MEMORY;
    }
    std::memset(buckets, 0, static_cast<size_t>(bytes));
    table->mode = NAMESET_MODE_WORDS;
    table->buckets = buckets;
    table->bucket_count = WORD_TABLE_BUCKETS;
    for (i32 id = 1; id < DICT1_ENTRY_COUNT; ++id) {
        const i32 length = dict1_word_length(id);
        auto* name = static_cast<ByteSpan*>(host_pool_alloc(pool, sizeof(ByteSpan), services));
        // The extra byte holds the NUL and makes even an empty word a one-byte request.
        auto* text = static_cast<u8*>(host_pool_alloc(pool, static_cast<u32>(length) + 1, services));
        if (!name || !text) {
            host_free(table, services);
            return STATUS_NO_MEMORY;
        }
        std::memset(text, 0, static_cast<size_t>(length) + 1);
        dict1_copy_word(id, text, length + 1);
        name->data = text;
        name->length = static_cast<u32>(length);
        // Ids end at 1724, so they fit 16 bits and cannot collide with the not-found value. If two
        // ids spelled the same word, the later one would replace the earlier.
        if (status_failed(nameset_put16(table, name, static_cast<u16>(id), pool, services))) {
            host_free(table, services);
            return STATUS_NO_MEMORY;
        }
    }
    *out = table;
    return STATUS_OK;
}

void nameset_destroy_word_table(WordTable* table, const HostServices* services) {
    if (table) host_free(table, services);
}
