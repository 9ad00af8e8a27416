// The host's engine table: data blocks, the container value, the hash, suppression and string sets.
#include <new>

#include "host/host_state.h"

namespace {

// Engine handles carry no host pointer; their node does.
HostNode* node_from_handle(HostHandle handle) {
    // A null handle or a wrong magic gives null, and each caller turns that into its own failure
    // value: null from get_block, -1 from get_value64, 0 from is_suppressed.
    auto* engine = static_cast<EngineHandle*>(handle);
    if (!engine || engine->magic != ENGINE_MAGIC) return nullptr;
    return engine->node;
}

// The result points into the node's own vector, so it holds only while that vector is neither
// changed nor destroyed. An empty block gives null with length 0 and no protocol error, so null
// alone does not mean misuse.
const u8* eng_get_block(HostHandle handle, u32 which, u64* length) {
    if (length) *length = 0;
    HostNode* node = node_from_handle(handle);
    if (!node) return nullptr;
    // This check comes after the handle check because the report needs node->host.
    if (!length || (which != 1 && which != 2)) {
        host_protocol_error(node->host, "get_block: bad block id or null length");
        return nullptr;
    }
    const std::vector<u8>& block = which == 1 ? node->head : node->tail;
    if (block.empty()) return nullptr;
    *length = block.size();
    return block.data();
}

// On failure *value is left as it was, unlike get_block, which clears its length first.
i32 eng_get_value64(HostHandle handle, u64* value) {
    HostNode* node = node_from_handle(handle);
    if (!node || !value) return -1;
    *value = node->value;
    return 0;
}

u32 eng_hash32(u32 seed, const void* data, u32 length) {
    return test_host_crc32(seed, data, length);
}

i32 eng_is_suppressed(HostHandle handle, u32 kind, u32 code) {
    HostNode* node = node_from_handle(handle);
    if (!node) return 0;
    TestHost* host = node->host;
    // A wrong kind is reported but the query still goes on and is answered by code alone.
    if (kind != 3) host_protocol_error(host, "is_suppressed: kind other than 3");
    // The query is recorded even when nothing is suppressed. The object's lock ends with this
    // block, so it is never held together with the host's lock below.
    if (node->object) {
        std::lock_guard<std::mutex> lock(node->object->mutex);
        node->object->suppression_queries.push_back(code);
    }
    // With no suppression set, the answer comes from the atomic flag without taking the host's
    // mutex.
    if (!host->any_suppressed.load()) return 0;
    std::lock_guard<std::mutex> lock(host->mutex);
    return host->suppressed.count(code) ? 1 : 0;
}

// Members sit in a vector, so duplicates are kept and eng_strset_query can count them.
struct HostStringSet {
    u32 magic;
    TestHost* host;
    std::vector<std::string> members;
};

HostStringSet* set_from(void* p) {
    auto* set = static_cast<HostStringSet*>(p);
    if (!set || set->magic != STRSET_MAGIC) return nullptr;
    return set;
}

// Capacity and owner are ignored: the vector grows as needed. The caller ends the set with
// eng_strset_destroy.
void* eng_strset_create(HostInterface* iface, HostContext ctx, u32 capacity, void* word_228,
                        void* word_210, void* owner) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    host_node_from(host, ctx, "strset_create");
    if (word_228 != host->engine.word_228 || word_210 != host->engine.word_210)
        host_protocol_error(host, "strset_create: words other than the table's");
    (void)capacity;
    (void)owner;
    // Each refused creation uses up one refusal: at 2, two calls return null and the third
    // succeeds. UINT32_MAX is not lowered and so refuses until it is changed. A failed exchange
    // reloads `refuse`, so concurrent callers cannot spend the same refusal twice.
    u32 refuse = host->refuse_string_sets.load();
    while (refuse > 0) {
        u32 next = refuse == UINT32_MAX ? refuse : refuse - 1;
        if (host->refuse_string_sets.compare_exchange_weak(refuse, next)) return nullptr;
    }
    auto* set = new (std::nothrow) HostStringSet{};
    if (!set) return nullptr;
    set->magic = STRSET_MAGIC;
    set->host = host;
    host->live_string_sets.fetch_add(1);
    return set;
}

void eng_strset_destroy(void* p) {
    HostStringSet* set = set_from(p);
    if (!set) return;
    set->magic = 0;
    // The count is reached through the set, so this must come before the delete, and the host must
    // outlive its sets.
    set->host->live_string_sets.fetch_sub(1);
    delete set;
}

i32 eng_strset_add(void* p, const char* text) {
    HostStringSet* set = set_from(p);
    if (!set || !text) return 0;
    set->members.emplace_back(text);
    return 1;
}

// After adding "a", "a" and "b", the query "a" gives 2, "c" gives 0 and the empty string gives 3,
// the number of all members.
i32 eng_strset_query(void* p, const char* argument) {
    HostStringSet* set = set_from(p);
    if (!set || !argument) return 0;
    if (*argument == 0) return static_cast<i32>(set->members.size());
    i32 n = 0;
    for (const std::string& m : set->members)
        if (m == argument) ++n;
    return n;
}

}  // namespace

// Table-driven, reflected CRC-32 that inverts nothing at the start or end. A result can therefore
// be passed as the seed for the next piece, which gives the same value as one call over both
// pieces. Null data returns the seed, whatever the length.
u32 test_host_crc32(u32 seed, const void* data, u32 length) {
    static const auto table = [] {
        struct Table { u32 v[256]; } t{};
        for (u32 i = 0; i < 256; ++i) {
            u32 c = i;
            // Entry 128 shows the step: seven shifts bring it to 1, and the eighth finds the low
            // bit set and gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t.v[i] = c;
        }
        return t;
    }();
    u32 crc = seed;
    const u8* p = static_cast<const u8*>(data);
    if (!p) return crc;
    for (u32 i = 0; i < length; ++i) crc = table.v[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void host_fill_engine_slots(HostEngineTable* engine) {
    engine->get_block = eng_get_block;
    engine->get_value64 = eng_get_value64;
    engine->hash32 = eng_hash32;
    engine->is_suppressed = eng_is_suppressed;
    engine->strset_create = eng_strset_create;
    engine->strset_destroy = eng_strset_destroy;
    engine->strset_add = eng_strset_add;
    engine->strset_query = eng_strset_query;
}
