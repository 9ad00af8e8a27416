// StringSet: a host-held set of texts, with the copies the module made for it.
#pragma once

#include "module/host_services.h"
#include "text/ptr_list.h"

struct StringSet {
    void* handle;     // the host's set
    PtrList* copies;  // texts duplicated for the set, freed with it
};

Status strset_create(StringSet** out, const HostServices* services);
Status strset_add(StringSet* set, const char* text, u32 copy, const HostServices* services);
i32 strset_query(const StringSet* set, const char* argument, const HostServices* services);
Status strset_destroy(StringSet* set, const HostServices* services);
