// The tag and attribute name hashes: 178 buckets of singly linked entries, built once per instance.
#include <cstring>

#include "html/html_tables.h"

// Builds two chained hashes over the static tag and attribute tables and answers name lookups from
// them. html_tables_create fills both, and html_tables_destroy frees them together with the
// HtmlNameTables that holds them. Entries point at the table rows and their name bytes instead of
// copying them, so those must outlive the hashes. Building and lookup both pick the bucket with
// html_name_hash, so a change to it moves both sides together. The typed lookups only cast the row
// that html_name_lookup finds.
u32 html_name_hash(const u8* name, i32 length) {
    u32 h = 0;
    for (i32 i = 0; i < length; ++i) h = h * 31u + name[i];
    // The u32 arithmetic wraps for long names, which is harmless because it wraps alike on every
    // call. "br" gives 98 * 31 + 114 = 3152, and 3152 % 178 is bucket 126.
    return h % HTML_NAME_BUCKETS;
}

// Accepts null and a partly filled hash, since unused buckets are null from the zeroed allocation;
// the failure paths below depend on both.
static void free_hash(HtmlNameEntry** hash, const HostServices* services) {
    if (!hash) return;
    for (i32 b = 0; b < HTML_NAME_BUCKETS; ++b) {
        HtmlNameEntry* entry = hash[b];
        while (entry) {
            HtmlNameEntry* next = entry->next;
            host_free(entry, services);
            entry = next;
        }
    }
    host_free(hash, services);
}

// Each new entry goes to the head of its bucket's chain.
static Status add_entry(HtmlNameEntry** hash, const void* row, const char* name, i32 length,
                        const HostServices* services) {
    auto* entry = static_cast<HtmlNameEntry*>(host_alloc_zeroed(1, sizeof(HtmlNameEntry), services));
    if (!entry) return STATUS_NO_MEMORY;
    u32 b = html_name_hash(reinterpret_cast<const u8*>(name), length);
    entry->row = row;
    entry->name = name;
    entry->name_length = length;
    entry->next = hash[b];
    // Head insertion means that, of two rows with the same name, the later one is found first.
    hash[b] = entry;
    return STATUS_OK;
}

static HtmlNameEntry** new_hash(const HostServices* services) {
    return static_cast<HtmlNameEntry**>(
        host_alloc_zeroed(HTML_NAME_BUCKETS, sizeof(HtmlNameEntry*), services));
}

static Status build_tag_hash(HtmlNameEntry*** out, const HostServices* services) {
    HtmlNameEntry** hash = new_hash(services);
    if (!hash) return STATUS_NO_MEMORY;
    for (i32 i = 1; i < HTML_TAG_TABLE_ROWS; ++i) {  // row 0 ("unknown!") is left out
        const HtmlTagRow& row = html_tag_table[i];
        if (status_failed(add_entry(hash, &row, row.name, row.name_length, services))) {
            // The partial hash is freed here and *out is left unset, so the caller's field keeps
            // its null.
            free_hash(hash, services);
            return STATUS_NO_MEMORY;
        }
    }
    *out = hash;
    return STATUS_OK;
}

static Status build_attribute_hash(HtmlNameEntry*** out, const HostServices* services) {
    HtmlNameEntry** hash = new_hash(services);
    if (!hash) return STATUS_NO_MEMORY;
    for (i32 i = 0; i < HTML_ATTRIBUTE_ID_COUNT; ++i) {  // row 0 included
        const HtmlAttributeRow& row = html_attribute_table[i];
        if (status_failed(add_entry(hash, &row, row.name, row.name_length, services))) {
            free_hash(hash, services);
            return STATUS_NO_MEMORY;
        }
    }
    *out = hash;
    return STATUS_OK;
}

Status html_tables_create(HtmlNameTables** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* tables =
        static_cast<HtmlNameTables*>(host_alloc_zeroed(1, sizeof(HtmlNameTables), services));
    if (!tables) return STATUS_NO_MEMORY;
    // If the tag hash fails, the attribute hash is never started; its field is still null from the
    // zeroed allocation, so the cleanup can pass both to free_hash.
    if (status_failed(build_tag_hash(&tables->tag_hash, services)) ||
        status_failed(build_attribute_hash(&tables->attribute_hash, services))) {
        free_hash(tables->tag_hash, services);
        free_hash(tables->attribute_hash, services);
        host_free(tables, services);
        return STATUS_NO_MEMORY;
    }
    *out = tables;
    return STATUS_OK;
}

Status html_tables_destroy(HtmlNameTables* tables, const HostServices* services) {
    if (!tables || !services) return STATUS_BAD_ARGUMENT;
    free_hash(tables->tag_hash, services);
    free_hash(tables->attribute_hash, services);
    host_free(tables, services);
    return STATUS_OK;
}

// Matches whole names byte for byte, so case matters and a mere prefix does not match. Null or
// empty input and unknown names all give null.
const void* html_name_lookup(HtmlNameEntry* const* hash, const u8* name, i32 length) {
    if (!hash || !name || length <= 0) return nullptr;
    for (const HtmlNameEntry* e = hash[html_name_hash(name, length)]; e; e = e->next)
        if (e->name_length == length && std::memcmp(e->name, name, static_cast<size_t>(length)) == 0)
            return e->row;
    return nullptr;
}

const HtmlTagRow* html_tag_lookup(const HtmlNameTables* tables, const u8* name, i32 length) {
    if (!tables) return nullptr;
    return static_cast<const HtmlTagRow*>(html_name_lookup(tables->tag_hash, name, length));
}

const HtmlAttributeRow* html_attribute_lookup(const HtmlNameTables* tables, const u8* name,
                                              i32 length) {
    if (!tables) return nullptr;
    return static_cast<const HtmlAttributeRow*>(
        html_name_lookup(tables->attribute_hash, name, length));
}
