// The host's object table: parent, object information and container information.
#include "host/host_state.h"

namespace {

// Answers pointers into the TestObject itself, so a returned parent is valid only until that
// object is destroyed.
HostObject obj_parent(HostInterface* iface, void* ctx_or_object) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    HostNode* node = host_node_from(host, ctx_or_object, "parent");
    if (!node) return nullptr;
    // Null for the host-level node, so o must not be dereferenced before the kind is checked.
    TestObject* o = node->object;
    if (node->kind == NodeKind::Container) {
        // The first container's parent is the outer one, when configured; the top has none.
        return node == &o->container && o->has_outer ? &o->outer : nullptr;
    }
    if (node->kind != NodeKind::Object) return nullptr;
    // Hides only this step; a container node reached another way still answers its own parent.
    if (o->leave_out_parent.load()) return nullptr;
    return &o->container;
}

const HostObjectInfo* obj_info(HostInterface* iface, HostContext ctx) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    HostNode* node = host_node_from(host, ctx, "object_info");
    if (!node || node->kind != NodeKind::Object) return nullptr;
    TestObject* o = node->object;
    // With info_without_name set, a nameless object still answers its record, whose name pointer
    // is null.
    if (!o->has_name && !o->info_without_name) return nullptr;
    return &o->info;
}

// Answers 0 on success and -1 otherwise. The outputs are written only on success, and format
// points into the node's own string, so it lives as long as the object.
i32 obj_container_info(HostInterface* iface, HostObject object, u32* a, u32* kind,
                       const char** format) {
    TestHost* host = host_from_interface(iface);
    if (!host) return -1;
    if (!a || !kind || !format) {
        host_protocol_error(host, "container_info: null output");
        return -1;
    }
    HostNode* node = host_node_from(host, object, "container_info");
    // An object or host-level node is a valid argument here, so it gets -1 without a protocol
    // error.
    if (!node || node->kind != NodeKind::Container) return -1;
    *a = 0;
    *kind = node->container_kind;
    *format = node->format.c_str();
    return 0;
}

}  // namespace

void host_fill_object_slots(HostObjectTable* object) {
    object->parent = obj_parent;
    object->object_info = obj_info;
    object->container_info = obj_container_info;
}
