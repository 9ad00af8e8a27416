// HostServices: the one record through which the module reaches the host's services, and the thin
// wrappers every other component calls. The wrappers never report; they answer a default.
#pragma once

#include "module/host_tables.h"
#include "module/types.h"

// Holds pointers alone and owns none of them: releasing the record frees its own memory and leaves
// the tables to the host.
struct HostServices {
    HostInterface* host;
    HostContext context;
    HostSystemTable* system;   // table 1
    HostObjectTable* object;   // table 0
    HostEngineTable* engine;   // table 12
};
// Five pointers of 4 bytes each make 20.
LAYOUT_ASSERT(sizeof(HostServices) == 20);

// Filled by host_container_info. The format text belongs to the host and is not copied, so this
// record must not free it.
struct HostContainerInfo {
    u32 a;
    u32 kind;
    const char* format;
};

// Values for the which parameter of host_object_block and host_container_block, which hand it to
// the host unchanged.
enum : u32 { HOST_BLOCK_HEAD = 1, HOST_BLOCK_TAIL = 2 };
enum : u32 { HOST_CONTAINER_KIND_PDF = 2202 };

Status host_services_create(HostServices** out, HostInterface* host, HostContext context);
Status host_services_clone(HostServices** out, const HostServices* services);
// Call once for each record made by host_services_create or host_services_clone; the pointer is
// dead afterwards.
Status host_services_release(HostServices* services);

// Null means either that the host refused or that the record or slot is absent. Give the memory
// back with host_free through services of the same host.
void* host_alloc(u32 size, const HostServices* s);
void* host_alloc_zeroed(u32 count, u32 size, const HostServices* s);
// The caller has to supply old_size, because the block's length is not stored anywhere the wrapper
// could look.
void* host_realloc(void* old, u32 new_size, u32 old_size, const HostServices* s);
void host_free(void* p, const HostServices* s);
Status host_free_if_set(void* p, const HostServices* s);
u32 host_read(void* buffer, u32 element_size, u32 count, HostHandle file, const HostServices* s);
// The result counts elements, not bytes, for reading and writing alike; 0 also covers bad
// arguments and a product above 32 bits.
u32 host_write(const void* buffer, u32 element_size, u32 count, HostHandle file,
               const HostServices* s);
i32 host_seek(HostHandle file, u32 offset_low, u32 offset_high, u32 origin, const HostServices* s);
HostPool host_pool_create(u32 first_block, u32 next_block, u32 flags, const HostServices* s);
void* host_pool_alloc(HostPool pool, u32 size, const HostServices* s);
void* host_pool_alloc_b(HostPool pool, u32 size, const HostServices* s);
void host_pool_destroy(HostPool pool, const HostServices* s);

HostInterface* host_interface(const HostServices* s);
HostContext host_context_handle(const HostServices* s);
HostSystemTable* host_system_table(const HostServices* s);
HostObjectTable* host_object_table(const HostServices* s);
HostEngineTable* host_engine_table(const HostServices* s);

// Returns null if no handle can be opened. The functions below that need a handle open their own,
// so it is not passed between them.
HostHandle host_current_handle(const HostServices* s);
HostHandle host_handle_for(HostObject object, const HostServices* s);
u32 host_hash(const ByteSpan* span, const HostServices* s);
Status host_object_block(ByteSpan* out, u32 which, const HostServices* s);
Status host_object_name(const u16** out, const HostServices* s);
Status host_container_block(ByteSpan* out, u32 which, const HostServices* s);
Status host_container_value64(u64* out, const HostServices* s);
Status host_container_info(HostContainerInfo* out, const HostServices* s);
bool host_is_code_suppressed(const void* owner, u32 code, const HostServices* s);
// False means that dst was not touched.
bool mem_copy_bounded(void* dst, u32 capacity, const void* src, u32 n);
