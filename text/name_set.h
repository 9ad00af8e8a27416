// NameSet: a chained hash set of names (held by reference) with a value each, in a host pool.
// Mode 1 serves the JavaScript parser's name sets (entries can be removed); mode 2 is the
// WordTable, which maps the text of every dictionary-1 word to its id.
#pragma once

#include "module/host_services.h"
#include "module/types.h"

enum : i32 {
    NAMESET_MODE_NAMES = 1,
    NAMESET_MODE_WORDS = 2,
    WORD_TABLE_BUCKETS = 8192,
};

// The set's own statuses.
enum : Status {
    NAMESET_STATUS_UNAVAILABLE = 0x10000000,     // operation not available in the set's mode
    NAMESET_STATUS_POOL_EXHAUSTED = 0x10000002,  // an overflow entry could not be had
};

constexpr u16 NAMESET_NOT_FOUND = 0xFFFF;

struct NameSetEntry {
    const ByteSpan* name;  // null = empty entry
    i32 value;             // -1 marks a removed or absent value in mode 1
    NameSetEntry* next;
};
LAYOUT_ASSERT(sizeof(NameSetEntry) == 12);

struct NameSet {
    i32 mode;
    NameSetEntry* buckets;  // bucket_count entries from the caller's pool
    i32 bucket_count;       // a power of two
};

// The per-instance table of dictionary-1 words: a mode-2 NameSet of 8192 buckets.
struct WordTable : NameSet {};

// FNV-1 over at most the first 32 bytes of the name.
u32 nameset_hash(const ByteSpan* name);
// A pool whose blocks hold `bucket_count` entries; null for a count <= 0 or no services.
HostPool nameset_create_pool(i32 bucket_count, const HostServices* services);
NameSet* nameset_create(i32 bucket_count, i32 mode, HostPool pool, const HostServices* services);
void nameset_destroy(NameSet* set, const HostServices* services);

// The name's value as its low 16 bits, or 0xFFFF when the name is absent.
u16 nameset_lookup(const NameSet* set, const ByteSpan* name);
inline bool nameset_found(u32 lookup_result) { return (lookup_result & 0xFFFFu) != 0xFFFFu; }
// An entry with an equal name exists and its value is not -1.
bool nameset_contains(const NameSet* set, const ByteSpan* name);

// Insert or update; the name is kept by reference. 0 or NAMESET_STATUS_POOL_EXHAUSTED.
Status nameset_put(NameSet* set, const ByteSpan* name, i32 value, HostPool pool,
                   const HostServices* services);
Status nameset_put16(NameSet* set, const ByteSpan* name, u16 value, HostPool pool,
                     const HostServices* services);
// Mode 1: empties the entry of an equal name (0 also when absent). Other modes:
// NAMESET_STATUS_UNAVAILABLE and nothing changes.
Status nameset_remove(NameSet* set, const ByteSpan* name);

// Builds the WordTable in `pool` (words, entries and buckets all live there).
Status nameset_build_word_table(WordTable** out, HostPool pool, const HostServices* services);
// Frees the table's header; its contents go with the pool.
void nameset_destroy_word_table(WordTable* table, const HostServices* services);
