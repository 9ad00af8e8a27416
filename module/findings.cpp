/*
 * Collects the detections of one scan in a singly linked list whose head is the one that counts:
 * the readers at the end look at the head entry alone. Both ways of adding first drop empty input
 * and codes the host suppresses, then allocate a zeroed entry and let link_entry choose its place.
 * A dropped detection is reported as STATUS_OK, so callers that need to know whether anything was
 * recorded have to ask findings_any. The veto flag travels with the list but does not affect its
 * order or contents.
 */
#include "module/findings.h"

#include <cstring>

Status findings_create(DetectionList** out, const void* owner, const HostServices* services) {
    if (!out || !owner || !services) return STATUS_BAD_ARGUMENT;
    auto* list = static_cast<DetectionList*>(host_alloc_zeroed(1, sizeof(DetectionList), services));
    if (!list) return STATUS_NO_MEMORY;
    // The pointer is kept, not copied, so the owner has to outlive the list; findings_destroy does
    // not free it.
    list->owner = owner;
    *out = list;
    return STATUS_OK;
}

Status findings_destroy(DetectionList* list, const HostServices* services) {
    if (!list || !services) return STATUS_BAD_ARGUMENT;
    DetectionEntry* e = list->head;
    while (e) {
        // Read before the entry is freed, as the link lives inside it.
        DetectionEntry* next = e->next;
        host_free(e, services);
        e = next;
    }
    host_free(list, services);
    return STATUS_OK;
}

// Definite entries go to the front, so the latest one leads; others go to the end in order of
// arrival. Example: adding classes 3, 7, 4 and 9 gives the order 9, 7, 3, 4.
static void link_entry(DetectionList* list, DetectionEntry* e) {
    if (e->definite || !list->head) {
        e->next = list->head;
        list->head = e;
        return;
    }
    DetectionEntry* last = list->head;
    while (last->next) last = last->next;
    // The next field of e is still null from the zeroed allocation, which ends the list here.
    last->next = e;
}

Status findings_add(DetectionList* list, u32 code, i32 name_class, const HostServices* services) {
    if (!list || !services) return STATUS_BAD_ARGUMENT;
    if (code == 0 || name_class == 0) return STATUS_OK;
    if (host_is_code_suppressed(list->owner, code, services)) return STATUS_OK;
    auto* e = static_cast<DetectionEntry*>(host_alloc_zeroed(1, sizeof(DetectionEntry), services));
    if (!e) return STATUS_NO_MEMORY;
    e->code = code;
    e->name_class = name_class;
    // Class 5 is not definite, class 6 is. This one bit decides whether the entry can overtake
    // those already listed.
    e->definite = name_class > 5 ? 1 : 0;
    link_entry(list, e);
    return STATUS_OK;
}

Status findings_add_named(DetectionList* list, u32 code, const char* name,
                          const HostServices* services) {
    if (!list || !services) return STATUS_BAD_ARGUMENT;
    if (code == 0 || !name) return STATUS_OK;
    if (host_is_code_suppressed(list->owner, code, services)) return STATUS_OK;
    auto* e = static_cast<DetectionEntry*>(host_alloc_zeroed(1, sizeof(DetectionEntry), services));
    if (!e) return STATUS_NO_MEMORY;
    e->code = code;
    // A named detection is definite whatever its code, and its name_class stays 0 from the zeroed
    // allocation.
    e->definite = 1;
    // Bounded copy: never read past the name's terminator nor past 64 bytes.
    std::memcpy(e->own_name, name, strnlen(name, sizeof e->own_name));
    e->has_own_name = 1;
    link_entry(list, e);
    return STATUS_OK;
}

// 0 has two meanings: the list is empty, or its head was added by name. findings_any or
// findings_first_has_name tells them apart.
i32 findings_first_class(const DetectionList* list) {
    return list && list->head ? list->head->name_class : 0;
}
u32 findings_first_code(const DetectionList* list) { return list && list->head ? list->head->code : 0; }
// Null is returned just for a missing or empty list. For a head added by class the result is an
// empty string, and the pointer lives as long as the list.
const char* findings_first_name(const DetectionList* list) {
    return list && list->head ? list->head->own_name : nullptr;
}
bool findings_first_is_definite(const DetectionList* list) {
    return list && list->head && list->head->definite;
}
bool findings_any(const DetectionList* list) { return list && list->head; }
bool findings_first_has_name(const DetectionList* list) {
    return list && list->head && list->head->has_own_name;
}
bool findings_vetoed(const DetectionList* list) { return list && list->veto; }
void findings_set_veto(DetectionList* list, bool value) {
    if (list) list->veto = value ? 1 : 0;
}
