// Opening the module shared library and taking its exports.
#include "host/module_loader.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// The platform seam: open, look up, close.
#if defined(_WIN32)
void* library_open(const std::string& path, std::string* error) {
    HMODULE h = LoadLibraryA(path.c_str());
    if (!h && error) *error = "cannot load " + path;
    return reinterpret_cast<void*>(h);
}
void* library_symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void library_close(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
#else
void* library_open(const std::string& path, std::string* error) {
    // RTLD_NOW binds undefined symbols here, so an unresolved one fails the load and not a later
    // call. RTLD_LOCAL keeps the module's symbols from resolving references in libraries loaded
    // later.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h && error) {
        const char* why = dlerror();
        *error = why ? why : ("cannot load " + path);
    }
    return h;
}
void* library_symbol(void* library, const char* name) { return dlsym(library, name); }
void library_close(void* library) { dlclose(library); }
#endif

// A symbol whose address is null counts as missing. On failure *out keeps its old value.
template <typename Fn>
bool resolve(void* library, const char* name, Fn* out, std::string* error) {
    void* symbol = library_symbol(library, name);
    if (!symbol) {
        if (error) *error = std::string("missing export ") + name;
        return false;
    }
    *out = reinterpret_cast<Fn>(symbol);
    return true;
}

}  // namespace

bool module_library_open(const std::string& path, ModuleLibrary* out, std::string* error) {
    if (!out) return false;
    std::memset(out, 0, sizeof(*out));
    void* library = library_open(path, error);
    if (!library) return false;
    // Filled locally and copied to *out only after every step has succeeded, so a failed open
    // leaves the caller's record zeroed.
    ModuleLibrary m{};
    m.library = library;
    // Stops at the first missing export, which is the one the error message names.
    if (!resolve(library, "module_get_abi_version", &m.get_abi_version, error) ||
        !resolve(library, "module_get_api", &m.get_api, error) ||
        !resolve(library, "module_get_info", &m.get_info, error)) {
        library_close(library);
        return false;
    }
    const void* table = m.get_api();
    if (!table) {
        if (error) *error = "module_get_api answered null";
        library_close(library);
        return false;
    }
    // Reads MODULE_ENTRY_COUNT pointers, so the module's table must have at least that many slots.
    // The copied entries point into the library and are usable only while it is open.
    std::memcpy(m.entries, table, sizeof(m.entries));
    *out = m;
    return true;
}

void module_library_close(ModuleLibrary* module) {
    if (!module) return;
    if (module->library) library_close(module->library);
    // The cleared library pointer makes a second close do nothing.
    std::memset(module, 0, sizeof(*module));
}
