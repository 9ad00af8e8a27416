// The module's face towards the host: records laid out for the host, the instance and the scan
// context, and the entry table.
#pragma once

#include "module/findings.h"
#include "module/host_services.h"
#include "module/options.h"

// The records below hold these types by pointer, so declarations are enough here. Code that
// reaches into one needs its full definition; ScanResult gets its own further down.
struct WordMatcher;
struct WordIndex;
struct WordTable;
struct HtmlNameTables;
struct HtmlDocument;
struct ModelContext;
struct ScanInput;
struct ScanResult;

// The size is 32 name bytes plus five 4-byte integers, 52 in all. ModuleInfo points to these
// records instead of embedding them.
struct ModuleDependency {
    char name[32];
    i32 major;
    i32 minor;
    i32 build;
    i32 reserved[2];  // -1 each
};
LAYOUT_ASSERT(sizeof(ModuleDependency) == 52);

// Shared with the host by byte offset, so fields must not be moved, resized or inserted. The
// asserted offsets rest on 4-byte pointers: dependencies at 64, description at 68, and the tail
// from 72 to 140.
struct ModuleInfo {
    char name[32];
    u32 version[4];
    u16 build_year;
    // Six single bytes follow the year at offset 48: they run from 50 to 55, so reserved_ff starts
    // at 56 without padding.
    u8 build_month, build_day, build_hour, build_minute, build_second, zero;
    u8 reserved_ff[8];
    const ModuleDependency* dependencies;
    const char* description;
    u8 tail[68];
};
LAYOUT_ASSERT(offsetof(ModuleInfo, version) == 32);
LAYOUT_ASSERT(offsetof(ModuleInfo, build_year) == 48);
LAYOUT_ASSERT(offsetof(ModuleInfo, build_month) == 50);
LAYOUT_ASSERT(offsetof(ModuleInfo, reserved_ff) == 56);
LAYOUT_ASSERT(offsetof(ModuleInfo, dependencies) == 64);
LAYOUT_ASSERT(offsetof(ModuleInfo, description) == 68);
LAYOUT_ASSERT(sizeof(ModuleInfo) == 140);

struct ModuleVersion {
    u32 major, minor, build, revision;
};
LAYOUT_ASSERT(sizeof(ModuleVersion) == 16);

// A linked list node with its name stored inline, so one node is one 72-byte block: 4 for the
// class, 64 for the name and 4 for the link.
struct DetectionNameEntry {
    u32 name_class;
    char name[64];
    DetectionNameEntry* next;
};
LAYOUT_ASSERT(offsetof(DetectionNameEntry, name) == 4);
LAYOUT_ASSERT(offsetof(DetectionNameEntry, next) == 68);
LAYOUT_ASSERT(sizeof(DetectionNameEntry) == 72);

struct ContentTypeName {
    u32 content_type;
    char name[16];
};
LAYOUT_ASSERT(sizeof(ContentTypeName) == 20);

// Ten untyped words; their meaning is a matter between the notifying code and the callback.
struct NotifyEvent {
    u32 word[10];
};
LAYOUT_ASSERT(sizeof(NotifyEvent) == 40);

// Declared ahead because the callback type takes the scan context as its owner argument.
struct ScanContext;
using NotifyFn = void (*)(u32 slot, ScanContext* owner, const NotifyEvent* event, void* user_data);

// user_data is kept beside the function because the callback type takes it as its last argument,
// which lets the host find its own state again.
struct NotifySlot {
    NotifyFn function;
    void* user_data;
};

struct NotifyCallback {
    ScanContext* owner;
    NotifySlot slot[2];  // only slot 1 is ever set or called
};

// Six ranges of 10000 codes cover 60000 codes in all. The constant also sizes the lengths array,
// so changing it changes the record.
constexpr u32 kDisabledIdRanges = 6;

struct DisabledIdTable {
    u8** arrays;  // one byte array per range of 10000 codes
    u32 lengths[kDisabledIdRanges];
};

// What outlives a single scan: word matcher, word table, name tables, model and disabled codes.
// Scan contexts point back here and their model copies share the instance's source and handle, so
// destroy the scans before the instance.
struct ModuleInstance {
    DisabledIdTable* disabled_ids;
    HostServices* services;
    WordMatcher* matcher;
    HostPool pool;
    WordTable* word_table;
    HtmlNameTables* name_tables;
    ModelContext* model;
};

// The state of one scan. It has services and a pool of its own, separate from the instance's, and
// its model record is a copy made for this scan.
struct ScanContext {
    ModuleInstance* instance;
    ScanOptions* options;
    HostHandle file;
    // The object size is split into two 32-bit halves: size_high 1 with size_low 0 means
    // 4294967296 bytes.
    u32 size_low;
    u32 size_high;
    i32 last_content_type;
    NotifyCallback* notify;
    HostServices* services;
    HostPool pool;
    ScanInput* input;
    HtmlDocument* document;
    WordIndex* word_index;
    ByteSpan working_buffer;
    DetectionList* findings;
    ModelContext* model;
    // Scanning another object takes a new context.
    u8 scanned;  // a scan context is scanned once
};

// The scan result, laid out for the host.
struct ScanResult {
    u32 content_type;
    u32 zero;
    u32 verdict;  // 1 suspicious, 2 definite
    u32 code;
    char name[64];
};
// Four 4-byte fields put the name at offset 16, and its 64 bytes bring the record to 80.
LAYOUT_ASSERT(sizeof(ScanResult) == 80);
LAYOUT_ASSERT(offsetof(ScanResult, name) == 16);

enum : u32 { VERDICT_SUSPICIOUS = 1, VERDICT_DEFINITE = 2 };

// Entry-table slots.
using EntryCreateInstance = Status (*)(ModuleInstance** out, HostInterface* host, HostContext ctx);
using EntryGetVersion = Status (*)(ModuleVersion* out);
using EntryGetDetectionNames = Status (*)(ModuleInstance* instance, DetectionNameEntry** out);
using EntryFreeDetectionNames = Status (*)(ModuleInstance* instance, DetectionNameEntry* list);
using EntrySetDisabledIds = Status (*)(ModuleInstance* instance, const u32* ids, u32 count);
using EntryCreateScan = Status (*)(ModuleInstance* instance, HostInterface* host, HostContext ctx,
                                   HostHandle file, u32 size_low, u32 size_high, const u16* name,
                                   ScanContext** out);
using EntrySetOption = Status (*)(ScanContext* scan, u32 id, i32 value);
using EntryGetOption = Status (*)(ScanContext* scan, u32 id, i32* out);
using EntryScan = Status (*)(ScanContext* scan, ScanResult* out);
using EntryDestroyScan = Status (*)(ScanContext* scan);
using EntryGetContentTypeName = Status (*)(ScanContext* scan, ContentTypeName* out);
using EntrySetCallback = Status (*)(ScanContext* scan, u32 slot, NotifyFn fn, void* user_data);
using EntryClearCallback = Status (*)(ScanContext* scan, u32 slot);
using EntryDecodeEncodedScript = Status (*)(ScanContext* scan, u32 ignored, HostHandle output);
using EntryDestroyInstance = Status (*)(ModuleInstance* instance);

// These numbers are positions in the entry table and part of the contract with the host.
// Renumbering one would make the host call a different function with the wrong arguments, so new
// entries belong at the end, before the count.
enum : u32 {
    SLOT_CREATE_INSTANCE = 0,
    SLOT_GET_VERSION = 1,
    SLOT_GET_DETECTION_NAMES = 2,
    SLOT_FREE_DETECTION_NAMES = 3,
    SLOT_SET_DISABLED_IDS = 4,
    SLOT_CREATE_SCAN = 5,
    SLOT_SET_OPTION = 6,
    SLOT_GET_OPTION = 7,
    SLOT_SCAN = 8,
    SLOT_DESTROY_SCAN = 9,
    SLOT_GET_CONTENT_TYPE_NAME = 10,
    SLOT_SET_CALLBACK = 11,
    SLOT_CLEAR_CALLBACK = 12,
    SLOT_DECODE_ENCODED_SCRIPT = 13,
    SLOT_DESTROY_INSTANCE = 14,
    ENTRY_SLOT_COUNT = 15,
};

// The exports.
NORVELTA_EXPORT u32 module_get_abi_version();
// The table is untyped, so a caller must cast each slot to the Entry type of the same name before
// calling it.
NORVELTA_EXPORT void* const* module_get_api();
// The record is const and there is no matching release function, so the caller only reads it.
NORVELTA_EXPORT const ModuleInfo* module_get_info();

// Entry functions.
Status module_create_instance(ModuleInstance** out, HostInterface* host, HostContext ctx);
Status module_get_version(ModuleVersion* out);
Status module_get_detection_names(ModuleInstance* instance, DetectionNameEntry** out);
// Takes back a list from module_get_detection_names. The instance is passed along because the
// freeing needs host services.
Status module_free_detection_names(ModuleInstance* instance, DetectionNameEntry* list);
Status module_set_disabled_ids(ModuleInstance* instance, const u32* ids, u32 count);
Status module_create_scan(ModuleInstance* instance, HostInterface* host, HostContext ctx,
                          HostHandle file, u32 size_low, u32 size_high, const u16* name,
                          ScanContext** out);
// The ids are those of options.h: 1 for the report level and 2 for the profile.
Status module_set_option(ScanContext* scan, u32 id, i32 value);
Status module_get_option(ScanContext* scan, u32 id, i32* out);
Status module_scan(ScanContext* scan, ScanResult* out);
Status module_destroy_scan(ScanContext* scan);
Status module_get_content_type_name(ScanContext* scan, ContentTypeName* out);
Status module_set_callback(ScanContext* scan, u32 slot, NotifyFn fn, void* user_data);
Status module_clear_callback(ScanContext* scan, u32 slot);
Status module_decode_encoded_script(ScanContext* scan, u32 ignored, HostHandle output);
Status module_destroy_instance(ModuleInstance* instance);

// Internal operations.
Status module_instance_create(ModuleInstance** out, const HostServices* services);
Status module_instance_destroy(ModuleInstance* instance);
Status scan_context_create(ModuleInstance* instance, HostHandle file, u32 size_low, u32 size_high,
                           const u16* name, ScanContext** out, const HostServices* services);
Status scan_context_destroy(ScanContext* scan);
Status module_version_fill(ModuleVersion* out);
// The list is allocated through the given services and must go back through
// module_detection_names_free with services that can free it.
Status module_detection_names_build(DetectionNameEntry** out, const HostServices* services);
Status module_detection_names_free(DetectionNameEntry* list, const HostServices* services);
Status module_disabled_ids_create(DisabledIdTable** out, const HostServices* services);
Status module_disabled_ids_destroy(DisabledIdTable* table, const HostServices* services);
Status module_disabled_ids_set(DisabledIdTable* table, const u32* ids, u32 count);
// The record keeps the owner pointer without owning the scan context, so it must not be used after
// that context is gone.
Status scan_callback_create(NotifyCallback** out, ScanContext* owner, const HostServices* services);
Status scan_callback_destroy(NotifyCallback* record, const HostServices* services);
Status scan_callback_set(NotifyCallback* record, u32 slot, NotifyFn fn, void* user_data);
Status scan_callback_clear(NotifyCallback* record, u32 slot);
Status scan_callback_notify(NotifyCallback* record, u32 slot, const NotifyEvent* event);
Status scan_decode_encoded_to_file(ScanContext* scan, u32 ignored, HostHandle output);

// The static name tables: detection-name class -> word, content type -> word.
struct NameTableRow {
    u32 key;
    u32 word;
};
extern const NameTableRow kDetectionNameTable[51];
extern const NameTableRow kContentTypeNameTable[8];
// Takes a signed class although the row keys are unsigned; the lookup converts the key before
// comparing.
u32 detection_name_word(i32 name_class);  // 0 when no row has the class
