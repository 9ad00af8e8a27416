// The module's three exports and its information record.
#include "module/module_interface.h"

namespace {

// Static storage matters here: module_get_info gives out the address of this array, so it has to
// stay valid after that call returns.
const ModuleDependency kDependencies[] = {
    {"KESMO", 8, 3, 4, {-1, -1}},
    {"TELVOR", 8, 3, 9, {-1, -1}},
    {"TULVAN", 8, 2, 9, {-1, -1}},
    {"SALDUR", 8, 1, 16, {-1, -1}},
    {"GADRIN", 8, 1, 2, {-1, -1}},
    {"", 0, 0, 0, {-1, -1}},
};

// Not const, because module_get_info writes the dependencies field. The initialisers are
// positional, so a new or moved field in ModuleInfo shifts the values after it.
ModuleInfo g_info = {
    "NORVELTA",
    {8, 3, 7, 504},
    2022,
    12, 21, 14, 11, 10, 0,
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    nullptr,
    "Script-malware detection for HTML, script and PDF content",
    {},
};

// The index in this array is the slot number, so the order is the interface:
// module_create_instance is slot 0 and module_scan slot 8. The casts drop the signatures, so the
// compiler cannot notice a swapped pair, and a caller must cast each slot back to its exact type.
void* const kEntryTable[ENTRY_SLOT_COUNT] = {
    reinterpret_cast<void*>(&module_create_instance),
    reinterpret_cast<void*>(&module_get_version),
    reinterpret_cast<void*>(&module_get_detection_names),
    reinterpret_cast<void*>(&module_free_detection_names),
    reinterpret_cast<void*>(&module_set_disabled_ids),
    reinterpret_cast<void*>(&module_create_scan),
    reinterpret_cast<void*>(&module_set_option),
    reinterpret_cast<void*>(&module_get_option),
    reinterpret_cast<void*>(&module_scan),
    reinterpret_cast<void*>(&module_destroy_scan),
    reinterpret_cast<void*>(&module_get_content_type_name),
    reinterpret_cast<void*>(&module_set_callback),
    reinterpret_cast<void*>(&module_clear_callback),
    reinterpret_cast<void*>(&module_decode_encoded_script),
    reinterpret_cast<void*>(&module_destroy_instance),
};

}  // namespace

NORVELTA_EXPORT u32 module_get_abi_version() { return 1; }

NORVELTA_EXPORT void* const* module_get_api() { return kEntryTable; }

NORVELTA_EXPORT const ModuleInfo* module_get_info() {
    g_info.dependencies = kDependencies;  // the same address every time
    return &g_info;
}
