// DetectionList: the detections of one scan, definite ones in front.
#pragma once

#include "module/host_services.h"

// Entries come from zeroed memory, so the fields that an adding function does not set read as 0.
struct DetectionEntry {
    i32 name_class;  // 1..51 for rule detections, 0 for the model's
    u32 code;
    // Derived when the entry is added: 1 for a class above 5 or for a named entry. link_entry
    // relies on it for the order.
    u8 definite;
    char own_name[64];
    u8 has_own_name;
    DetectionEntry* next;
};

struct DetectionList {
    const void* owner;  // the instance's disabled-ID table
    // Owns the chain. Once a definite entry is in the list, the head is definite too.
    DetectionEntry* head;
    // Kept as given by findings_set_veto; what follows from it is up to the reader.
    u8 veto;
};

Status findings_create(DetectionList** out, const void* owner, const HostServices* services);
Status findings_destroy(DetectionList* list, const HostServices* services);
// Code 0 or class 0 records nothing and still returns STATUS_OK, as does a suppressed code.
Status findings_add(DetectionList* list, u32 code, i32 name_class, const HostServices* services);
Status findings_add_named(DetectionList* list, u32 code, const char* name,
                          const HostServices* services);
i32 findings_first_class(const DetectionList* list);
u32 findings_first_code(const DetectionList* list);
const char* findings_first_name(const DetectionList* list);
bool findings_first_is_definite(const DetectionList* list);
bool findings_any(const DetectionList* list);
bool findings_first_has_name(const DetectionList* list);
bool findings_vetoed(const DetectionList* list);
void findings_set_veto(DetectionList* list, bool value);
