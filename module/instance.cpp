// The module instance: built once per load, read-only afterwards but for the disabled-ID table.
#include "html/html_tables.h"
#include "module/model_binding.h"
#include "module/module_interface.h"
#include "text/dictionaries.h"
#include "text/name_set.h"
#include "text/word_matcher.h"

namespace {

// Slot p of range r stands for ID r * 10000 + p, so 20005 is slot 5 of range 2, which has 1176
// slots. These lengths size the arrays and bound the writes in module_disabled_ids_set, so an ID
// past its range's length needs a larger entry here.
constexpr u32 kDisabledIdLengths[kDisabledIdRanges] = {636, 298, 1176, 406, 340, 110};

}  // namespace

Status module_version_fill(ModuleVersion* out) {
    if (!out) return STATUS_BAD_ARGUMENT;
    *out = {8, 3, 7, 504};
    return STATUS_OK;
}

Status module_disabled_ids_create(DisabledIdTable** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* table = static_cast<DisabledIdTable*>(host_alloc_zeroed(1, sizeof(DisabledIdTable), services));
    if (!table) return STATUS_NO_MEMORY;
    table->arrays = static_cast<u8**>(host_alloc_zeroed(kDisabledIdRanges, sizeof(u8*), services));
    if (!table->arrays) {
        host_free(table, services);
        return STATUS_NO_MEMORY;
    }
    for (u32 r = 0; r < kDisabledIdRanges; ++r) {
        table->lengths[r] = kDisabledIdLengths[r];
        table->arrays[r] = static_cast<u8*>(host_alloc_zeroed(1, kDisabledIdLengths[r], services));
        if (!table->arrays[r]) {
            // The pointer array was zeroed, so destroy finds null rather than garbage in the slots
            // this loop has not reached.
            module_disabled_ids_destroy(table, services);
            return STATUS_NO_MEMORY;
        }
    }
    *out = table;
    return STATUS_OK;
}

// Frees from the inside out, since the byte arrays are reached through the pointer array and that
// one through the table.
Status module_disabled_ids_destroy(DisabledIdTable* table, const HostServices* services) {
    if (!table || !services) return STATUS_BAD_ARGUMENT;
    if (table->arrays) {
        for (u32 r = 0; r < kDisabledIdRanges; ++r) host_free(table->arrays[r], services);
        host_free(table->arrays, services);
    }
    host_free(table, services);
    return STATUS_OK;
}

// Replaces the whole set instead of adding to it: the old flags are cleared first, so a count of 0
// leaves no ID disabled.
Status module_disabled_ids_set(DisabledIdTable* table, const u32* ids, u32 count) {
    if (!table || !table->arrays || !ids) return STATUS_BAD_ARGUMENT;
    for (u32 r = 0; r < kDisabledIdRanges; ++r)
        for (u32 i = 0; i < table->lengths[r]; ++i) table->arrays[r][i] = 0;
    for (u32 i = 0; i < count; ++i) {
        u32 id = ids[i];
        // The upper bound keeps id / 10000 at 5 or less, the last of the six ranges. The old flags
        // are already gone here, so a bad ID leaves just the part of the new list that came before
        // it.
        if (id < 2 || id > 59999) return STATUS_OUT_OF_RANGE;  // flags set so far stay
        u32 r = id / 10000, p = id % 10000;
        // 10297 gives r = 1 and p = 297, the last slot of that range. 10298 is past its 298 slots
        // and is skipped without an error, as is a multiple of 10000.
        if (p != 0 && p < table->lengths[r]) table->arrays[r][p] = 1;
    }
    return STATUS_OK;
}

// Appends at the tail, so the list keeps the table's order. *out is written once the whole list
// stands; on failure the partial list is freed.
Status module_detection_names_build(DetectionNameEntry** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    DetectionNameEntry* first = nullptr;
    DetectionNameEntry* last = nullptr;
    for (const NameTableRow& row : kDetectionNameTable) {
        auto* e = static_cast<DetectionNameEntry*>(
            host_alloc_zeroed(1, sizeof(DetectionNameEntry), services));
        if (!e) {
            if (first) module_detection_names_free(first, services);
            return STATUS_NO_MEMORY;
        }
        e->name_class = row.key;
        dict1_copy_word(row.word, reinterpret_cast<u8*>(e->name), sizeof e->name);
        if (last) last->next = e;
        else first = e;
        last = e;
    }
    *out = first;
    return STATUS_OK;
}

Status module_detection_names_free(DetectionNameEntry* list, const HostServices* services) {
    if (!list || !services) return STATUS_BAD_ARGUMENT;
    while (list) {
        // The link has to be read before the entry that holds it is freed.
        DetectionNameEntry* next = list->next;
        host_free(list, services);
        list = next;
    }
    return STATUS_OK;
}

Status module_instance_create(ModuleInstance** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* inst = static_cast<ModuleInstance*>(host_alloc_zeroed(1, sizeof(ModuleInstance), services));
    if (!inst) return STATUS_NO_MEMORY;
    Status st = host_services_clone(&inst->services, services);
    // module_instance_destroy refuses an instance without services, so this one failure frees inst
    // directly, through the caller's services.
    if (status_failed(st)) {
        host_free(inst, services);
        return st;
    }
    const HostServices* s = inst->services;
    st = module_disabled_ids_create(&inst->disabled_ids, s);
    if (!status_failed(st)) st = matcher_create(&inst->matcher, s);
    if (!status_failed(st)) {
        // The word table is built with this pool, so the pool comes first here and is destroyed
        // after the table.
        inst->pool = host_pool_create(0x10000, 0x10000, 1, s);
        if (!inst->pool) st = STATUS_NO_MEMORY;
    }
    if (!status_failed(st)) st = nameset_build_word_table(&inst->word_table, inst->pool, s);
    if (!status_failed(st)) st = html_tables_create(&inst->name_tables, s);
    if (!status_failed(st)) st = model_context_create(&inst->model, s);
    if (!status_failed(st)) st = model_load(inst->model, s);
    if (status_failed(st)) {
        module_instance_destroy(inst);
        return st;
    }
    *out = inst;
    return STATUS_OK;
}

Status module_instance_destroy(ModuleInstance* inst) {
    if (!inst || !inst->services) return STATUS_BAD_ARGUMENT;
    const HostServices* s = inst->services;
    if (inst->disabled_ids) module_disabled_ids_destroy(inst->disabled_ids, s);
    if (inst->name_tables) html_tables_destroy(inst->name_tables, s);
    if (inst->matcher) matcher_destroy(inst->matcher, s);
    if (inst->model) model_context_destroy(inst->model, s);
    if (inst->word_table) nameset_destroy_word_table(inst->word_table, s);
    if (inst->pool) host_pool_destroy(inst->pool, s);
    // The clone is needed to free inst and its pointer lives inside inst, so it is copied out
    // first and released last.
    HostServices* clone = inst->services;
    host_free(inst, clone);
    host_services_release(clone);
    return STATUS_OK;
}
