// Loading the module shared library the way a host does: open it by path, resolve its three exports
// and take its table of 15 entry functions.
#pragma once

#include <string>

#include "module/types.h"

enum : u32 { MODULE_ENTRY_COUNT = 15 };

struct ModuleLibrary {
    void* library;  // the platform's library handle
    u32 (*get_abi_version)();
    const void* (*get_api)();
    const void* (*get_info)();
    // The entry table as returned by get_api, slot by slot. The module's own headers give each
    // slot's signature; callers cast.
    void* entries[MODULE_ENTRY_COUNT];
};

// Opens the library and resolves module_get_abi_version, module_get_api and module_get_info, then
// copies the entry table. False (with a message in *error when given) when the library cannot be
// opened, an export is missing or the table is null; nothing stays open then.
bool module_library_open(const std::string& path, ModuleLibrary* out, std::string* error = nullptr);
// Closes the library; the record is cleared.
void module_library_close(ModuleLibrary* module);
