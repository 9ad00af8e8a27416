/*
 * Keeps pointers in a doubly linked list that grows and shrinks at its last end. The pool field,
 * set by plist_create_in and left null by plist_create, decides where the list record and its
 * nodes come from and where they go back to. A pooled list must therefore be destroyed before its
 * pool is finished. Destruction pops nodes one by one through plist_remove_last, then gives back
 * the record itself.
 */
#include "text/ptr_list.h"

Status plist_create(PtrList** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    // Zero-filling makes this a valid empty list, and the null pool selects host blocks later.
    auto* list = static_cast<PtrList*>(host_alloc_zeroed(1, sizeof(PtrList), services));
    if (!list) return STATUS_NO_MEMORY;
    *out = list;
    return STATUS_OK;
}

Status plist_create_in(PtrList** out, RecordPool* pool) {
    if (!out || !pool) return STATUS_BAD_ARGUMENT;
    auto* list = static_cast<PtrList*>(record_pool_alloc(pool, sizeof(PtrList)));
    if (!list) return STATUS_NO_MEMORY;
    list->pool = pool;
    *out = list;
    return STATUS_OK;
}

Status plist_append(PtrList* list, void* data, const HostServices* services) {
    if (!list || !services) return STATUS_BAD_ARGUMENT;
    auto* node = static_cast<PtrListNode*>(
        list->pool ? record_pool_alloc(list->pool, sizeof(PtrListNode))
                   : host_alloc_zeroed(1, sizeof(PtrListNode), services));
    if (!node) return STATUS_NO_MEMORY;
    node->data = data;
    node->prev = list->last;
    if (list->last) list->last->next = node;
    else list->first = node;
    list->last = node;
    ++list->count;
    return STATUS_OK;
}

// Frees the node but not the data it points to; a caller that still needs that pointer must read
// it first.
Status plist_remove_last(PtrList* list, const HostServices* services) {
    if (!list || !services) return STATUS_BAD_ARGUMENT;
    PtrListNode* node = list->last;
    if (!node) return STATUS_OK;  // an empty list stays empty
    if (list->count < 2) {
        list->first = nullptr;
        list->last = nullptr;
    } else {
        list->last = node->prev;
        if (list->last) list->last->next = nullptr;
    }
    if (list->pool) record_pool_release(list->pool, node, sizeof(PtrListNode));
    else host_free(node, services);
    --list->count;
    return STATUS_OK;
}

Status plist_destroy_nodes(PtrList* list, const HostServices* services) {
    // The empty function is needed because a null free_fn would make plist_destroy pass the data
    // to host_free.
    return plist_destroy(list, [](void*, const HostServices*) {}, services);
}

Status plist_destroy(PtrList* list, PtrListFreeFn free_fn, const HostServices* services) {
    if (!list || !services) return STATUS_BAD_ARGUMENT;
    while (list->last) {
        void* data = list->last->data;
        if (free_fn) free_fn(data, services);
        else host_free(data, services);
        plist_remove_last(list, services);
    }
    if (list->pool) record_pool_release(list->pool, list, sizeof(PtrList));
    else host_free(list, services);
    return STATUS_OK;
}
