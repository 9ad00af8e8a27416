// The 15 entry functions: argument checks, then the worker. A worker's status is passed on only
// when it has failure bits; entry slot 8 returns the scan's status unchanged.
#include <cstring>

#include "module/module_interface.h"
#include "module/scan_driver.h"
#include "text/dictionaries.h"

namespace {

// Folds each non-failing status into STATUS_OK, so a caller of the entry functions cannot tell one
// kind of success from another; a failing status keeps its exact value.
Status pass_failure(Status s) { return status_failed(s) ? s : STATUS_OK; }

}  // namespace

// Builds a services record just for this call, creates the instance with it and drops it again.
// *out is written on the last step alone, so after a failure the caller's pointer still holds its
// old value.
Status module_create_instance(ModuleInstance** out, HostInterface* host, HostContext ctx) {
    if (!out || !host || !ctx) return STATUS_BAD_ARGUMENT;
    HostServices* temp = nullptr;
    Status st = host_services_create(&temp, host, ctx);
    if (status_failed(st)) return st;
    ModuleInstance* instance = nullptr;
    st = module_instance_create(&instance, temp);
    // Released before st is looked at, so the failing path does not leak the record. It also means
    // the instance cannot go on using this pointer after its creation.
    host_services_release(temp);
    if (status_failed(st)) return st;
    *out = instance;
    return STATUS_OK;
}

Status module_get_version(ModuleVersion* out) {
    if (!out) return STATUS_BAD_ARGUMENT;
    return pass_failure(module_version_fill(out));
}

Status module_get_detection_names(ModuleInstance* instance, DetectionNameEntry** out) {
    // The instance's own services record is handed to the builder, which is why an instance
    // without one is refused here.
    if (!instance || !out || !instance->services) return STATUS_BAD_ARGUMENT;
    return pass_failure(module_detection_names_build(out, instance->services));
}

Status module_free_detection_names(ModuleInstance* instance, DetectionNameEntry* list) {
    // Passes the same services record as module_get_detection_names does, so a list should come
    // back through the instance that built it.
    if (!instance || !list || !instance->services) return STATUS_BAD_ARGUMENT;
    return pass_failure(module_detection_names_free(list, instance->services));
}

Status module_set_disabled_ids(ModuleInstance* instance, const u32* ids, u32 count) {
    // A null ids is refused even when count is 0, so a caller with an empty list still has to pass
    // a real pointer.
    if (!instance || !instance->disabled_ids || !ids) return STATUS_BAD_ARGUMENT;
    return pass_failure(module_disabled_ids_set(instance->disabled_ids, ids, count));
}

Status module_create_scan(ModuleInstance* instance, HostInterface* host, HostContext ctx,
                          HostHandle file, u32 size_low, u32 size_high, const u16* name,
                          ScanContext** out) {
    // The name and the two size halves are not tested here: a null name or a zero size goes on to
    // scan_context_create.
    if (!instance || !host || !ctx || !file || !out) return STATUS_BAD_ARGUMENT;
    HostServices* temp = nullptr;
    Status st = host_services_create(&temp, host, ctx);
    if (status_failed(st)) return st;
    ScanContext* scan = nullptr;
    st = scan_context_create(instance, file, size_low, size_high, name, &scan, temp);
    // Same order as in module_create_instance: release first, then test st, so that both outcomes
    // give the temporary record back.
    host_services_release(temp);
    if (status_failed(st)) return st;
    *out = scan;
    return STATUS_OK;
}

Status module_set_option(ScanContext* scan, u32 id, i32 value) {
    if (!scan || !scan->options) return STATUS_BAD_ARGUMENT;
    // Unknown IDs stop here, so opts_set sees just these two; module_get_option applies the same
    // filter, which keeps the two calls in step.
    if (id != OPTION_REPORT_LEVEL && id != OPTION_PROFILE) return STATUS_BAD_ARGUMENT;
    return pass_failure(opts_set(scan->options, id, value));
}

Status module_get_option(ScanContext* scan, u32 id, i32* out) {
    if (!scan || !scan->options || !out) return STATUS_BAD_ARGUMENT;
    if (id != OPTION_REPORT_LEVEL && id != OPTION_PROFILE) return STATUS_BAD_ARGUMENT;
    return pass_failure(opts_get(scan->options, id, out));
}

Status module_scan(ScanContext* scan, ScanResult* out) {
    if (!scan || !out) return STATUS_BAD_ARGUMENT;
    // A second scan on one context would rebuild records it still owns.
    if (scan->scanned) return STATUS_BAD_ARGUMENT;
    // Set before the run, not after it, so a scan that fails also uses up the context. The caller
    // has to create a new scan context to try again.
    scan->scanned = 1;
    return scan_run(scan, out);
}

Status module_destroy_scan(ScanContext* scan) {
    if (!scan) return STATUS_BAD_ARGUMENT;
    return pass_failure(scan_context_destroy(scan));
}

Status module_get_content_type_name(ScanContext* scan, ContentTypeName* out) {
    if (!scan || !out) return STATUS_BAD_ARGUMENT;
    // Clearing the whole record first leaves the name all zero when no table row matches the type;
    // the call still returns STATUS_OK then, with content_type filled in.
    std::memset(out, 0, sizeof *out);
    out->content_type = static_cast<u32>(scan->last_content_type);
    for (const NameTableRow& row : kContentTypeNameTable) {
        // The key is compared as a signed value because last_content_type is signed. The first
        // matching row wins, as the loop stops after it.
        if (static_cast<i32>(row.key) != scan->last_content_type) continue;
        dict1_copy_word(row.word, reinterpret_cast<u8*>(out->name), sizeof out->name);
        break;
    }
    return STATUS_OK;
}

Status module_set_callback(ScanContext* scan, u32 slot, NotifyFn fn, void* user_data) {
    // A null function does not remove a callback, it is an error; removal goes through
    // module_clear_callback.
    if (!scan || !fn) return STATUS_BAD_ARGUMENT;
    return pass_failure(scan_callback_set(scan->notify, slot, fn, user_data));
}

Status module_clear_callback(ScanContext* scan, u32 slot) {
    if (!scan) return STATUS_BAD_ARGUMENT;
    return pass_failure(scan_callback_clear(scan->notify, slot));
}

Status module_decode_encoded_script(ScanContext* scan, u32 ignored, HostHandle output) {
    if (!scan || !output) return STATUS_BAD_ARGUMENT;
    return pass_failure(scan_decode_encoded_to_file(scan, ignored, output));
}

Status module_destroy_instance(ModuleInstance* instance) {
    if (!instance) return STATUS_BAD_ARGUMENT;
    return pass_failure(module_instance_destroy(instance));
}
