// The host scanning engine's objects as the module sees them: tables of function pointers whose
// slot positions (byte offset / pointer size) are part of the interface.
#pragma once

#include "module/types.h"

// Declared ahead because the tables below name these types before their definitions, or use them
// as pointers alone.
struct HostInterface;
struct ModelCallbacks;
struct ModelContext;

// Identifiers of the host's service tables.
enum : u32 {
    // Passed as table_id to get_table, which returns an untyped pointer. The ID and the type it is
    // cast to must match, or calls land in the wrong slots.
    HOST_TABLE_OBJECT = 0,
    HOST_TABLE_SYSTEM = 1,
    HOST_TABLE_ENGINE = 12,
};

// What object_info returns: the second word points to the current object's UTF-16 name.
struct HostObjectInfo {
    // Present to keep name in the second word; an assertion below checks that position.
    void* reserved;
    const u16* name;
};

struct HostInterface {
    // Not called; it takes up the first pointer so that get_table lands at 0x04.
    void* slot0;                                                              // 0x00
    void* (*get_table)(HostInterface* host, HostContext ctx, u32 table_id);   // 0x04
    // The second argument may be a context or an object: host_current_handle passes the context
    // and host_handle_for can pass a parent object.
    HostHandle (*open_handle)(HostInterface* host, void* ctx_or_object, u32 a, u32 b);  // 0x08
};

// The slotN arrays stand for entries the module does not use. Their lengths carry the layout:
// slot6[10] covers slots 6 to 15, so alloc is slot 16, which is 16 * 4 = 0x40. To use one of these
// entries, split its array and keep the total number of slots the same.
struct HostSystemTable {
    void* slot0[2];                                                                     // 0x00
    u32 (*read)(HostInterface* host, HostContext ctx, HostHandle file, void* buffer, u32 size,
                u32 zero, u64* done);                                                   // 0x08
    u32 (*write)(HostInterface* host, HostContext ctx, HostHandle file, const void* buffer,
                 u32 size, u32 zero, u64* done);                                        // 0x0C
    void* slot4;                                                                        // 0x10
    i32 (*seek)(HostInterface* host, HostContext ctx, HostHandle file, u32 offset_low,
                u32 offset_high, u32 origin);                                           // 0x14
    void* slot6[10];                                                                    // 0x18
    void* (*alloc)(HostInterface* host, HostContext ctx, u32 size, u32 zero);           // 0x40
    void (*free)(HostInterface* host, HostContext ctx, void* p);                        // 0x44
    // Takes one size and not count and size, so the product and its overflow check are the work of
    // host_alloc_zeroed.
    void* (*alloc_zeroed)(HostInterface* host, HostContext ctx, u32 size, u32 zero);    // 0x48
    void* slot19[11];                                                                   // 0x4C
    void* (*pool_alloc)(HostPool pool, u32 size);                                       // 0x78
    // Same signature as pool_alloc, so mixing the two up would compile; only the position tells
    // them apart.
    void* (*pool_alloc_b)(HostPool pool, u32 size);                                     // 0x7C
    HostPool (*pool_create)(HostInterface* host, HostContext ctx, u32 first_block,
                            u32 next_block, u32 flags);                                 // 0x80
    void (*pool_destroy)(HostPool pool);                                                // 0x84
};

// Three functions among 56 slots: parent is slot 10, object_info slot 24 and container_info slot
// 55.
struct HostObjectTable {
    void* slot0[10];                                                                    // 0x00
    HostObject (*parent)(HostInterface* host, void* ctx_or_object);                     // 0x28
    void* slot11[13];                                                                   // 0x2C
    const HostObjectInfo* (*object_info)(HostInterface* host, HostContext ctx);        // 0x60
    void* slot25[30];                                                                   // 0x64
    // Three results come back through pointers, and 0 is the value that host_container_info takes
    // as success.
    i32 (*container_info)(HostInterface* host, HostObject object, u32* a, u32* kind,
                          const char** format);                                         // 0xDC
};

// The largest table, and the one where a wrong padding length does the most harm, since each later
// entry shifts with it. Example: slot76[47] covers 76 to 122, so strset_create is slot 123, which
// is 123 * 4 = 0x1EC.
struct HostEngineTable {
    void* slot0[4];                                                                     // 0x00
    // The length comes back through a 64-bit pointer, while the block itself is the return value
    // and may be null.
    const u8* (*get_block)(HostHandle handle, u32 which, u64* length);                  // 0x10
    void* slot5[41];                                                                    // 0x14
    // 0 means success here; host_container_value64 further insists on a value above zero.
    i32 (*get_value64)(HostHandle handle, u64* value);                                  // 0xB8
    void* slot47[7];                                                                    // 0xBC
    // The seed is a parameter; host_hash passes all ones each time, so hashes made through it can
    // be compared with each other.
    u32 (*hash32)(u32 seed, const void* data, u32 length);                              // 0xD8
    void* slot55[20];                                                                   // 0xDC
    // Returns nonzero for a suppressed code, the opposite sense of the calls in this table where 0
    // is success.
    i32 (*is_suppressed)(HostHandle handle, u32 kind, u32 code);                        // 0x12C
    void* slot76[47];                                                                   // 0x130
    // Returns an untyped set, which the destroy, add and query entries take as their first
    // argument without host or context.
    void* (*strset_create)(HostInterface* host, HostContext ctx, u32 capacity, void* word_228,
                           void* word_210, void* owner);                                // 0x1EC
    void (*strset_destroy)(void* set);                                                  // 0x1F0
    i32 (*strset_add)(void* set, const char* text);                                     // 0x1F4
    void* slot126;                                                                      // 0x1F8
    i32 (*strset_query)(void* set, const char* argument);                               // 0x1FC
    void* slot128[4];                                                                   // 0x200
    // A plain data word and not a function, as is word_228 below; both sit between function slots
    // and have their positions checked too.
    void* word_210;                                                                     // 0x210
    void* slot133[5];                                                                   // 0x214
    void* word_228;                                                                     // 0x228
    void* slot139[18];                                                                  // 0x22C
    // The handle comes back through the last parameter. It is what eval_create needs, so a model
    // has to be loaded before an evaluation can be made.
    i32 (*model_load)(HostInterface* host, HostContext ctx, const ModelCallbacks* callbacks,
                      const void* blob, u32 blob_size, uintptr_t* model_handle);        // 0x274
    void (*model_free)(HostInterface* host, HostContext ctx, uintptr_t model_handle);   // 0x278
    void* slot159;                                                                      // 0x27C
    // Ties a loaded model to a ModelContext, the same type that each function in ModelCallbacks
    // takes first. The evaluation it returns is what eval_run, eval_veto and eval_free work on.
    void* (*eval_create)(HostInterface* host, HostContext ctx, uintptr_t model_handle,
                         ModelContext* context);                                        // 0x280
    void (*eval_free)(void* evaluation);                                                // 0x284
    void* slot162;                                                                      // 0x288
    i32 (*eval_run)(void* evaluation);                                                  // 0x28C
    i32 (*eval_veto)(void* evaluation);                                                 // 0x290
};

// Offsets are written as for 4-byte pointers and converted to the build's pointer size, so the
// check holds for either width. Example: 0x40 is slot 16, which is byte 64 with 4-byte pointers
// and 128 with 8-byte ones. The division has to come before the multiplication for this to work.
#define HOST_SLOT_AT(type, field, offset) \
    static_assert(offsetof(type, field) == (offset) / 4 * sizeof(void*), #type "." #field)

// A change to the padding above stops the build here. Without these checks it would compile and
// call a different host function at run time.
HOST_SLOT_AT(HostInterface, get_table, 0x04);
HOST_SLOT_AT(HostInterface, open_handle, 0x08);
HOST_SLOT_AT(HostSystemTable, read, 0x08);
HOST_SLOT_AT(HostSystemTable, write, 0x0C);
HOST_SLOT_AT(HostSystemTable, seek, 0x14);
HOST_SLOT_AT(HostSystemTable, alloc, 0x40);
HOST_SLOT_AT(HostSystemTable, free, 0x44);
HOST_SLOT_AT(HostSystemTable, alloc_zeroed, 0x48);
HOST_SLOT_AT(HostSystemTable, pool_alloc, 0x78);
HOST_SLOT_AT(HostSystemTable, pool_alloc_b, 0x7C);
HOST_SLOT_AT(HostSystemTable, pool_create, 0x80);
HOST_SLOT_AT(HostSystemTable, pool_destroy, 0x84);
HOST_SLOT_AT(HostObjectTable, parent, 0x28);
HOST_SLOT_AT(HostObjectTable, object_info, 0x60);
HOST_SLOT_AT(HostObjectTable, container_info, 0xDC);
HOST_SLOT_AT(HostEngineTable, get_block, 0x10);
HOST_SLOT_AT(HostEngineTable, get_value64, 0xB8);
HOST_SLOT_AT(HostEngineTable, hash32, 0xD8);
HOST_SLOT_AT(HostEngineTable, is_suppressed, 0x12C);
HOST_SLOT_AT(HostEngineTable, strset_create, 0x1EC);
HOST_SLOT_AT(HostEngineTable, strset_destroy, 0x1F0);
HOST_SLOT_AT(HostEngineTable, strset_add, 0x1F4);
HOST_SLOT_AT(HostEngineTable, strset_query, 0x1FC);
// The data words are checked like the functions, because reading them from a wrong place would
// give a function address instead.
HOST_SLOT_AT(HostEngineTable, word_210, 0x210);
HOST_SLOT_AT(HostEngineTable, word_228, 0x228);
HOST_SLOT_AT(HostEngineTable, model_load, 0x274);
HOST_SLOT_AT(HostEngineTable, model_free, 0x278);
HOST_SLOT_AT(HostEngineTable, eval_create, 0x280);
HOST_SLOT_AT(HostEngineTable, eval_free, 0x284);
HOST_SLOT_AT(HostEngineTable, eval_run, 0x28C);
HOST_SLOT_AT(HostEngineTable, eval_veto, 0x290);
// The name is the second 4-byte word of the record that the host returns.
LAYOUT_ASSERT(offsetof(HostObjectInfo, name) == 4);

// The module's callback table handed to the host's model service (copied by the host).
struct ModelCallbacks {
    // The first word, ahead of the four function pointers; the size assertion below counts it.
    u32 version;
    // Has the same missing flag as the getters in module/features.h, so a 0 result can be told
    // from an ID that could not be served.
    i32 (*get_value)(ModelContext* ctx, u32 id, i32* missing);
    // Data and length are swapped compared with features_get_bytes: here the pointer is returned
    // and the length goes out through a parameter.
    const u8* (*get_bytes)(ModelContext* ctx, u32 id, i32* length, i32* missing);
    i32 (*query)(ModelContext* ctx, u32 id, const char* argument, u32 ignored, i32* missing);
    // The name comes as a borrowed C string together with the code, the same pair that
    // findings_add_named takes.
    i32 (*report)(ModelContext* ctx, u32 code, const char* name);
};
// One 4-byte version and four 4-byte pointers make 20 bytes, with report as the last at 16. A new
// callback would change both numbers.
LAYOUT_ASSERT(sizeof(ModelCallbacks) == 20);
LAYOUT_ASSERT(offsetof(ModelCallbacks, report) == 16);
