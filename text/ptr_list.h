// PtrList: a doubly linked list of pointers with its count, kept in insertion order.
#pragma once

#include "module/host_services.h"
#include "text/record_pool.h"

struct PtrListNode {
    void* data;
    PtrListNode* next;  // towards the last end
    PtrListNode* prev;  // towards the first end
};

struct PtrList {
    PtrListNode* first;
    PtrListNode* last;
    i32 count;
    RecordPool* pool;  // where the list and its nodes live; null: host blocks
};

using PtrListFreeFn = void (*)(void* data, const HostServices* services);

Status plist_create(PtrList** out, const HostServices* services);
// A list whose record and nodes are carved from the pool (and given back to it).
Status plist_create_in(PtrList** out, RecordPool* pool);
Status plist_append(PtrList* list, void* data, const HostServices* services);
Status plist_remove_last(PtrList* list, const HostServices* services);
Status plist_destroy_nodes(PtrList* list, const HostServices* services);
Status plist_destroy(PtrList* list, PtrListFreeFn free_fn, const HostServices* services);
