/*
 * Wraps the host's function tables so that the rest of the module can call them through one
 * record. host_services_create fetches the three tables once, and from then on each wrapper checks
 * the pointers it is about to use, calls the slot with the stored host and context, and answers
 * null, 0, -1, false or an error status when something is absent. Calls about the current object
 * work on a handle opened from the context, while those about its container first look up the
 * parent object and open a handle for that. The handle is opened anew on each such call.
 */
#include "module/host_services.h"

#include <cstring>

Status host_services_create(HostServices** out, HostInterface* host, HostContext context) {
    if (!out || !host || !context || !host->get_table) return STATUS_BAD_ARGUMENT;
    // All three tables are fetched before anything is allocated, so these early returns have
    // nothing to give back.
    auto* system = static_cast<HostSystemTable*>(host->get_table(host, context, HOST_TABLE_SYSTEM));
    if (!system) return STATUS_UNAVAILABLE;
    auto* object = static_cast<HostObjectTable*>(host->get_table(host, context, HOST_TABLE_OBJECT));
    if (!object) return STATUS_UNAVAILABLE;
    auto* engine = static_cast<HostEngineTable*>(host->get_table(host, context, HOST_TABLE_ENGINE));
    if (!engine) return STATUS_UNAVAILABLE;
    if (!system->alloc) return STATUS_UNAVAILABLE;
    // Calls the slot directly because host_alloc needs a finished record, which does not exist
    // yet.
    auto* s = static_cast<HostServices*>(system->alloc(host, context, sizeof(HostServices), 0));
    if (!s) return STATUS_NO_MEMORY;
    s->host = host;
    s->context = context;
    s->system = system;
    s->object = object;
    s->engine = engine;
    *out = s;
    return STATUS_OK;
}

// A shallow copy: both records point to the same host and tables, but each is its own allocation
// and needs its own release.
Status host_services_clone(HostServices** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* copy = static_cast<HostServices*>(host_alloc(sizeof(HostServices), services));
    if (!copy) return STATUS_NO_MEMORY;
    *copy = *services;
    *out = copy;
    return STATUS_OK;
}

Status host_services_release(HostServices* services) {
    if (!services) return STATUS_BAD_ARGUMENT;
    // The record frees itself through its own table; copy what the call needs first.
    HostServices self = *services;
    // Passing services as both arguments would leave the record to be read while it is being
    // freed; the copy on the stack avoids that.
    host_free(services, &self);
    return STATUS_OK;
}

static bool has_system(const HostServices* s) { return s && s->host && s->system; }

void* host_alloc(u32 size, const HostServices* s) {
    if (!has_system(s) || !s->system->alloc) return nullptr;
    return s->system->alloc(s->host, s->context, size, 0);
}

void* host_alloc_zeroed(u32 count, u32 size, const HostServices* s) {
    if (!has_system(s) || !s->system->alloc_zeroed) return nullptr;
    // Widened to 64 bits so that the product cannot wrap: 65536 elements of 65536 bytes give
    // 0x100000000, which is refused, where 32-bit arithmetic would ask for 0 bytes.
    u64 total = static_cast<u64>(count) * size;
    if (total > 0xFFFFFFFFu) return nullptr;  // an overflowing request is refused
    return s->system->alloc_zeroed(s->host, s->context, static_cast<u32>(total), 0);
}

// Always moves to a new block. Growth leaves the added bytes zero, shrinking cuts the contents,
// and a null old makes it a plain zeroed allocation. If it fails, old is neither freed nor changed
// and still belongs to the caller.
void* host_realloc(void* old, u32 new_size, u32 old_size, const HostServices* s) {
    void* p = host_alloc_zeroed(1, new_size, s);
    if (!p) return nullptr;
    if (old) {
        // Copies the smaller size. Growing from 10 to 16 bytes copies 10, and shrinking from 16 to
        // 10 copies 10 as well.
        std::memcpy(p, old, old_size < new_size ? old_size : new_size);
        host_free(old, s);
    }
    return p;
}

void host_free(void* p, const HostServices* s) {
    // Accepting null here lets cleanup code free optional pointers without testing them first.
    if (!has_system(s) || !s->system->free || !p) return;
    s->system->free(s->host, s->context, p);
}

// For callers that want to learn that there was nothing to free; host_free stays silent about it.
Status host_free_if_set(void* p, const HostServices* s) {
    if (!p || !s) return STATUS_BAD_ARGUMENT;
    host_free(p, s);
    return STATUS_OK;
}

// Returns the number of whole elements read, in the manner of fread. A short count is the one sign
// of trouble, since the result comes from done alone.
u32 host_read(void* buffer, u32 element_size, u32 count, HostHandle file, const HostServices* s) {
    if (!has_system(s) || !s->system->read || !buffer || element_size == 0) return 0;
    u64 total = static_cast<u64>(element_size) * count;
    if (total > 0xFFFFFFFFu) return 0;
    // Starts at 0, so a host call that does not write it counts as nothing read.
    u64 done = 0;
    s->system->read(s->host, s->context, file, buffer, static_cast<u32>(total), 0, &done);
    // A reported count above the request is cut back, so the result cannot exceed count.
    if (done > total) done = total;
    // Rounds down: 38 bytes read of 10 four-byte elements give 9, although the buffer also holds 2
    // bytes of the tenth.
    return static_cast<u32>(done / element_size);
}

u32 host_write(const void* buffer, u32 element_size, u32 count, HostHandle file,
               const HostServices* s) {
    if (!has_system(s) || !s->system->write || !buffer || element_size == 0) return 0;
    u64 total = static_cast<u64>(element_size) * count;
    if (total > 0xFFFFFFFFu) return 0;
    u64 done = 0;
    s->system->write(s->host, s->context, file, buffer, static_cast<u32>(total), 0, &done);
    if (done > total) done = total;
    return static_cast<u32>(done / element_size);
}

// -1 stands for a seek that could not even be tried; any other outcome is the host's own result,
// unchanged.
i32 host_seek(HostHandle file, u32 offset_low, u32 offset_high, u32 origin, const HostServices* s) {
    if (!has_system(s) || !s->system->seek) return -1;
    return s->system->seek(s->host, s->context, file, offset_low, offset_high, origin);
}

HostPool host_pool_create(u32 first_block, u32 next_block, u32 flags, const HostServices* s) {
    if (!has_system(s) || !s->system->pool_create) return nullptr;
    return s->system->pool_create(s->host, s->context, first_block, next_block, flags);
}

// The pool slots take the pool alone, without host or context. The services record is needed here
// just to find the function.
void* host_pool_alloc(HostPool pool, u32 size, const HostServices* s) {
    if (!has_system(s) || !s->system->pool_alloc || !pool) return nullptr;
    return s->system->pool_alloc(pool, size);
}

void* host_pool_alloc_b(HostPool pool, u32 size, const HostServices* s) {
    if (!has_system(s) || !s->system->pool_alloc_b || !pool) return nullptr;
    return s->system->pool_alloc_b(pool, size);
}

void host_pool_destroy(HostPool pool, const HostServices* s) {
    if (!has_system(s) || !s->system->pool_destroy || !pool) return;
    s->system->pool_destroy(pool);
}

HostInterface* host_interface(const HostServices* s) { return s ? s->host : nullptr; }
HostContext host_context_handle(const HostServices* s) { return s ? s->context : nullptr; }
HostSystemTable* host_system_table(const HostServices* s) { return s ? s->system : nullptr; }
HostObjectTable* host_object_table(const HostServices* s) { return s ? s->object : nullptr; }
HostEngineTable* host_engine_table(const HostServices* s) { return s ? s->engine : nullptr; }

// The engine table is required although it is not called here: callers pass the handle on to its
// functions.
HostHandle host_current_handle(const HostServices* s) {
    if (!s || !s->host || !s->engine || !s->host->open_handle) return nullptr;
    return s->host->open_handle(s->host, s->context, 12, 3);
}

HostHandle host_handle_for(HostObject object, const HostServices* s) {
    if (!s || !s->host || !s->host->open_handle) return nullptr;
    // A null object falls back to the context, which gives the same call as host_current_handle
    // makes.
    return s->host->open_handle(s->host, object ? object : s->context, 12, 3);
}

// 0 also stands for a hash that could not be computed, so callers cannot tell that case from a
// real hash of 0.
u32 host_hash(const ByteSpan* span, const HostServices* s) {
    if (!span || !s || !s->engine || !s->engine->hash32) return 0;
    // Null data is accepted with length 0, where there is nothing to read.
    if (!span->data && span->length) return 0;
    return s->engine->hash32(0xFFFFFFFFu, span->data, span->length);
}

Status host_object_block(ByteSpan* out, u32 which, const HostServices* s) {
    if (!out || !s || !s->engine) return STATUS_BAD_ARGUMENT;
    HostHandle h = host_current_handle(s);
    if (!h || !s->engine->get_block) return STATUS_UNAVAILABLE;
    u64 length = 0;
    const u8* data = s->engine->get_block(h, which, &length);
    out->data = const_cast<u8*>(data);
    out->length = static_cast<u32>(length);
    // Unlike host_container_block, this succeeds even if the host returned null or an empty block,
    // so callers have to look at the span before using it.
    return STATUS_OK;
}

Status host_object_name(const u16** out, const HostServices* s) {
    if (!out || !s || !s->host || !s->object || !s->object->object_info) return STATUS_BAD_ARGUMENT;
    const HostObjectInfo* info = s->object->object_info(s->host, s->context);
    // Without an info record *out keeps its old value and the call still returns STATUS_OK, so
    // callers should set it to null beforehand.
    if (info) *out = info->name;
    return STATUS_OK;
}

// Does not test s itself; its callers have done so by the time they call it.
static HostObject current_parent(const HostServices* s) {
    if (!s->host || !s->object || !s->object->parent) return nullptr;
    return s->object->parent(s->host, s->context);
}

// Reads a block of the object that contains the current one. *out is written just when there is at
// least one byte, so a success means a usable span.
Status host_container_block(ByteSpan* out, u32 which, const HostServices* s) {
    if (!out || !s) return STATUS_BAD_ARGUMENT;
    if (!s->engine || !s->engine->get_block) return STATUS_UNAVAILABLE;
    HostObject parent = current_parent(s);
    if (!parent) return STATUS_UNAVAILABLE;
    HostHandle h = host_handle_for(parent, s);
    if (!h) return STATUS_UNAVAILABLE;
    u64 length = 0;
    const u8* data = s->engine->get_block(h, which, &length);
    if (!data || length == 0) return STATUS_UNAVAILABLE;
    out->data = const_cast<u8*>(data);
    out->length = static_cast<u32>(length);
    return STATUS_OK;
}

Status host_container_value64(u64* out, const HostServices* s) {
    if (!s) return STATUS_BAD_ARGUMENT;
    if (!out || !s->engine || !s->engine->get_value64) return STATUS_UNAVAILABLE;
    HostObject parent = current_parent(s);
    if (!parent) return STATUS_UNAVAILABLE;
    HostHandle h = host_handle_for(parent, s);
    if (!h) return STATUS_UNAVAILABLE;
    u64 value = 0;
    // The signed comparison refuses 0 and also values with the top bit set: 0x8000000000000000
    // turns negative and is answered as unavailable.
    if (s->engine->get_value64(h, &value) != 0 || static_cast<i64>(value) <= 0)
        return STATUS_UNAVAILABLE;
    *out = value;
    return STATUS_OK;
}

Status host_container_info(HostContainerInfo* out, const HostServices* s) {
    if (!out || !s || !s->object || !s->object->container_info) return STATUS_UNAVAILABLE;
    HostObject parent = current_parent(s);
    if (!parent) return STATUS_UNAVAILABLE;
    // The host writes straight into the caller's record, so its fields should be read after
    // STATUS_OK alone.
    if (s->object->container_info(s->host, parent, &out->a, &out->kind, &out->format) != 0)
        return STATUS_UNAVAILABLE;
    return STATUS_OK;
}

bool host_is_code_suppressed(const void* /*owner*/, u32 code, const HostServices* s) {
    // Codes 0 and 1 are never suppressed. Whatever is lacking on the host's side also gives false,
    // so in doubt a detection is kept.
    if (code <= 1 || !s || !s->engine || !s->engine->is_suppressed) return false;
    HostHandle h = host_current_handle(s);
    if (!h) return false;
    return s->engine->is_suppressed(h, 3, code) != 0;
}

// All or nothing: when n exceeds capacity nothing is copied, and n equal to capacity still fits.
// The two areas must not overlap, as memcpy does the copying.
bool mem_copy_bounded(void* dst, u32 capacity, const void* src, u32 n) {
    if (!dst || !src || capacity < n) return false;
    std::memcpy(dst, src, n);
    return true;
}
