// PtrList: a doubly linked list of pointers with its count, kept in insertion order.
#pragma once

#include "module/host_services.h"

struct PtrListNode {
    void* data;
    PtrListNode* next;  // towards the last end
    PtrListNode* prev;  // towards the first end
};

struct PtrList {
    PtrListNode* first;
    PtrListNode* last;
    i32 count;
};

using PtrListFreeFn = void (*)(void* data, const HostServices* services);

Status plist_create(PtrList** out, const HostServices* services);
Status plist_append(PtrList* list, void* data, const HostServices* services);
Status plist_remove_last(PtrList* list, const HostServices* services);
Status plist_destroy_nodes(PtrList* list, const HostServices* services);
Status plist_destroy(PtrList* list, PtrListFreeFn free_fn, const HostServices* services);
