// The test host: its interface object, get_table and open_handle, configuration, faults and
// accounting.
#include "host/test_host.h"

#include <new>

#include "host/host_state.h"

// The cast works because iface is the first member of the standard-layout HostShell, so both share
// one address. The magic test rejects a shell whose owner is not a live TestHost.
TestHost* host_from_interface(HostInterface* iface) {
    if (!iface) return nullptr;
    TestHost* host = reinterpret_cast<HostShell*>(iface)->owner;
    if (!host || host->magic != HOST_MAGIC) return nullptr;
    return host;
}

// Takes host->mutex, which is not recursive, so a caller must not already hold it. The count
// covers every error, while the text keeps only the latest.
void host_protocol_error(TestHost* host, const std::string& message) {
    if (!host) return;
    host->protocol_errors.fetch_add(1);
    std::lock_guard<std::mutex> lock(host->mutex);
    host->last_protocol_error = message;
}

// The common gate for pointers the module passes in. The magic is read through the pointer, so it
// must point at readable memory. A node of another host is refused like a wrong pointer, and null
// is recorded as a protocol error too.
HostNode* host_node_from(TestHost* host, void* ctx_or_object, const char* operation) {
    auto* node = static_cast<HostNode*>(ctx_or_object);
    if (!node || node->magic != NODE_MAGIC || node->host != host) {
        host_protocol_error(host, std::string(operation) + ": not a context handle or object");
        return nullptr;
    }
    return node;
}

namespace {

// The first host takes serial 1, so the 0 in a thread's empty cache matches no host.
std::atomic<u64> g_host_serial{0};

}  // namespace

// Reached when the thread's cache names another host or an older serial. A thread that alternates
// between two hosts comes here at each switch and finds its existing record again.
HostThreadCounters* host_thread_counters_find(TestHost* host) {
    std::thread::id self = std::this_thread::get_id();
    HostThreadCounters* found = nullptr;
    {
        std::lock_guard<std::mutex> lock(host->counters_mutex);
        for (HostThreadCounters* c = host->counters; c; c = c->next)
            if (c->thread == self) found = c;
        if (!found) {
            found = new (std::nothrow) HostThreadCounters{};
            // The fallback is not put in the thread's cache, so the next call tries again to make
            // a record.
            if (!found) return &host->fallback;
            found->thread = self;
            // Pushed at the head under counters_mutex. Records stay on the list until the host is
            // destroyed, even after their thread has ended, so their counts remain in the sums.
            found->next = host->counters;
            host->counters = found;
        }
    }
    t_host_counters = {host, host->serial, found};
    return found;
}

// Runs after host_request_refused has counted the request, so only failures are added here. An
// oversized request is refused whether or not a fault is armed, and it still uses up a number when
// one is.
bool host_request_checked(TestHost* host, HostThreadCounters* c, u64 size) {
    u64 at = host->fail_at.load(std::memory_order_relaxed);
    // Only an armed fault numbers the requests across threads.
    u64 since = at ? host->armed_requests.fetch_add(1) + 1 : 0;
    if (size > host->max_request.load(std::memory_order_relaxed)) {
        host_count(c, c->failed_requests, 1);
        return true;
    }
    if (at == 0) return false;
    // With fail_at 3, requests 1 and 2 pass and 3 is refused. Request 4 passes in single mode and
    // is refused when fail_every_after is set.
    bool refused = host->fail_every_after.load() ? since >= at : since == at;
    if (refused) host_count(c, c->failed_requests, 1);
    return refused;
}

// Any node of this host will do as ctx, whatever its kind. A table set as left out and an unknown
// id both answer null without a protocol error.
static void* get_table(HostInterface* iface, HostContext ctx, u32 table_id) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    if (!host_node_from(host, ctx, "get_table")) return nullptr;
    switch (table_id) {
    case HOST_TABLE_OBJECT:
        return host->table_missing[0].load() ? nullptr : &host->object;
    case HOST_TABLE_SYSTEM:
        return host->table_missing[1].load() ? nullptr : &host->system;
    case HOST_TABLE_ENGINE:
        return host->table_missing[2].load() ? nullptr : &host->engine;
    default:
        return nullptr;
    }
}

// The handle is the EngineHandle embedded in the node, so nothing is allocated or released and
// repeated calls on a node answer the same pointer.
static HostHandle open_handle(HostInterface* iface, void* ctx_or_object, u32 a, u32 b) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    // Checked before the node, so wrong arguments are what gets reported even when the pointer is
    // bad as well.
    if (a != 12 || b != 3) {
        host_protocol_error(host, "open_handle: arguments other than 12, 3");
        return nullptr;
    }
    HostNode* node = host_node_from(host, ctx_or_object, "open_handle");
    if (!node) return nullptr;
    switch (node->kind) {
    case NodeKind::Object:
        // Only the object's own handle can be left out; its containers still answer theirs.
        return node->object->leave_out_handle.load() ? nullptr : &node->engine;
    case NodeKind::Container:
        return &node->engine;
    default:
        return nullptr;
    }
}

// Leaves head, tail and format as constructed, which is empty. The engine handle points back at
// the node, so a node must not be copied or moved after this.
static void node_init(HostNode* node, TestHost* host, TestObject* object, NodeKind kind) {
    node->magic = NODE_MAGIC;
    node->kind = kind;
    node->host = host;
    node->object = object;
    node->engine.magic = ENGINE_MAGIC;
    node->engine.node = node;
    node->value = 0;
    node->container_kind = 0;
}

TestHost* test_host_create() {
    // The braces zero the plain members; the steps below set only what must differ from zero or
    // null.
    auto* host = new (std::nothrow) TestHost{};
    if (!host) return nullptr;
    host->magic = HOST_MAGIC;
    host->shell.owner = host;
    host->shell.iface.get_table = get_table;
    host->shell.iface.open_handle = open_handle;
    host_fill_memory_slots(&host->system);
    host_fill_file_slots(&host->system);
    host_fill_object_slots(&host->object);
    host_fill_engine_slots(&host->engine);
    host_fill_model_slots(&host->engine);
    // These slots point into the host itself, so a TestHost has to stay at the address it was
    // created at.
    host->engine.word_228 = &host->strset_word_a;
    host->engine.word_210 = &host->strset_word_b;
    node_init(&host->root, host, nullptr, NodeKind::HostLevel);
    host->model_veto.store(0);
    // Left at zero, the limit would refuse each request larger than 0 bytes.
    host->max_request.store(UINT64_MAX);
    host->serial = g_host_serial.fetch_add(1) + 1;
    // Several threads may count on this record at once, so host_count must use locked updates for
    // it.
    host->fallback.shared = true;
    return host;
}

// Tears down in dependency order: objects first, because their lists live in the counter records,
// then outputs, then the records, then the host. No other thread may still be using the host.
void test_host_destroy(TestHost* host) {
    if (!host) return;
    std::set<TestOutput*> outputs;
    {
        std::lock_guard<std::mutex> lock(host->mutex);
        // Taking the set out lets the loop below destroy outputs without erasing from the set it
        // is walking.
        outputs.swap(host->outputs);
    }
    // Every scan has ended: the objects left on the threads' lists are destroyed here.
    std::vector<HostThreadCounters*> records;
    {
        std::lock_guard<std::mutex> lock(host->counters_mutex);
        for (HostThreadCounters* c = host->counters; c; c = c->next) records.push_back(c);
    }
    // The fallback is not on the counters list but may hold objects too. It is a member of the
    // host, so the delete loop further down does not touch it.
    records.push_back(&host->fallback);
    for (HostThreadCounters* c : records) {
        TestObject* left;
        {
            std::lock_guard<std::mutex> lock(c->objects_mutex);
            left = c->objects;
            c->objects = nullptr;
        }
        while (left) {
            // Read before the destroy, which frees left.
            TestObject* next = left->next;
            left->host = nullptr;  // already taken off the list
            test_object_destroy(left);
            left = next;
        }
    }
    for (TestOutput* o : outputs) {
        // A null host makes test_output_destroy skip the lock and the erase, since the set has
        // already been emptied.
        o->host = nullptr;
        test_output_destroy(o);
    }
    host->magic = 0;
    for (HostThreadCounters* c = host->counters; c;) {
        HostThreadCounters* next = c->next;
        delete c;
        c = next;
    }
    delete host;
}

HostInterface* test_host_interface(TestHost* host) { return host ? &host->shell.iface : nullptr; }
HostContext test_host_context(TestHost* host) { return host ? &host->root : nullptr; }
HostSystemTable* test_host_system_table(TestHost* host) { return host ? &host->system : nullptr; }
HostObjectTable* test_host_object_table(TestHost* host) { return host ? &host->object : nullptr; }
HostEngineTable* test_host_engine_table(TestHost* host) { return host ? &host->engine : nullptr; }

// ---- Objects ----

static void utf8_to_utf16(const std::string& in, std::u16string* out) {
    out->clear();
    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        u32 c = static_cast<u8>(in[i]);
        u32 need = 0;
        if (c < 0x80) need = 0;
        else if ((c & 0xE0) == 0xC0) { need = 1; c &= 0x1F; }
        else if ((c & 0xF0) == 0xE0) { need = 2; c &= 0x0F; }
        else if ((c & 0xF8) == 0xF0) { need = 3; c &= 0x07; }
        else { out->push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (u32 k = 1; k <= need; ++k) {
            if (i + k >= n || (static_cast<u8>(in[i + k]) & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (static_cast<u8>(in[i + k]) & 0x3F);
        }
        // Skips only the lead byte, so decoding resumes at the very next one. E2 82 41 gives FFFD
        // for E2, FFFD for the stray 82, then 0041.
        if (!ok) { out->push_back(0xFFFD); ++i; continue; }
        i += need + 1;
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // Splits into a surrogate pair. U+1F600 becomes 0xF600 here; its upper bits 0x3D give
            // D83D and its low ten bits 0x200 give DE00.
            c -= 0x10000;
            out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // Here the sequence was well formed but its value is a surrogate or beyond U+10FFFF,
            // so the whole sequence becomes one replacement unit.
            out->push_back(0xFFFD);
        } else {
            out->push_back(static_cast<char16_t>(c));
        }
    }
}

void host_node_set_blocks(HostNode* node, const u8* head, size_t head_length, const u8* tail,
                          size_t tail_length) {
    node->head.assign(head, head + head_length);
    node->tail.assign(tail, tail + tail_length);
}

// Data shorter than HOST_BLOCK_SIZE makes head and tail both the whole data. With 30000 bytes each
// block is 20480 long and the tail starts at 9520, so the two overlap. Empty data gives two empty
// blocks.
static void set_blocks_from(HostNode* node, const std::vector<u8>& data) {
    size_t n = data.size();
    size_t block = n < HOST_BLOCK_SIZE ? n : HOST_BLOCK_SIZE;
    host_node_set_blocks(node, data.data(), block, data.data() + (n - block), block);
}

// Sets the stream, size and both blocks of a path object. The stream stays open for later reads;
// on failure it is left in o->stream for the caller to close. An empty file succeeds with empty
// blocks.
static bool load_path_blocks(TestObject* o, const std::string& path) {
    o->stream = std::fopen(path.c_str(), "rb");
    if (!o->stream) return false;
    if (std::fseek(o->stream, 0, SEEK_END) != 0) return false;
    long end = std::ftell(o->stream);
    if (end < 0) return false;
    o->size = static_cast<u64>(end);
    size_t block = o->size < HOST_BLOCK_SIZE ? static_cast<size_t>(o->size) : HOST_BLOCK_SIZE;
    // Read into locals, so the node receives its blocks only when both reads were complete.
    std::vector<u8> head(block), tail(block);
    if (std::fseek(o->stream, 0, SEEK_SET) != 0) return false;
    if (block && std::fread(head.data(), 1, block, o->stream) != block) return false;
    if (std::fseek(o->stream, static_cast<long>(o->size - block), SEEK_SET) != 0) return false;
    if (block && std::fread(tail.data(), 1, block, o->stream) != block) return false;
    o->node.head = std::move(head);
    o->node.tail = std::move(tail);
    return true;
}

// Builds the object with its three nodes and its file handle, then links it on the creating
// thread's list. Null means no host, no memory for the object, or a path that could not be read.
TestObject* test_object_create(TestHost* host, const TestObjectSpec& spec) {
    if (!host) return nullptr;
    auto* o = new (std::nothrow) TestObject{};
    if (!o) return nullptr;
    o->host = host;
    node_init(&o->node, host, o, NodeKind::Object);
    node_init(&o->container, host, o, NodeKind::Container);
    node_init(&o->outer, host, o, NodeKind::Container);
    o->has_outer = spec.has_outer_container;
    // The outer container gets only a format; its kind and value stay 0 and its blocks empty.
    o->outer.format = spec.outer_container_format;
    o->file.magic = FILE_MAGIC;
    o->file.object = o;
    o->file.position = 0;
    if (!spec.path.empty()) {
        o->file.kind = FileKind::ObjectPath;
        if (!load_path_blocks(o, spec.path)) {
            if (o->stream) std::fclose(o->stream);
            // A plain delete is enough here because the object has not been linked on a list yet.
            delete o;
            return nullptr;
        }
    } else {
        o->file.kind = FileKind::ObjectMemory;
        o->bytes = spec.bytes;
        o->size = o->bytes.size();
        set_blocks_from(&o->node, o->bytes);
    }
    o->node.value = o->size;
    o->has_name = spec.has_name;
    o->info_without_name = spec.info_without_name;
    if (spec.has_name) utf8_to_utf16(spec.name, &o->name);
    o->info.reserved = nullptr;
    // Points into o->name, so the name must be converted first and must not change while the
    // object lives.
    o->info.name = spec.has_name ? reinterpret_cast<const u16*>(o->name.c_str()) : nullptr;

    switch (spec.container) {
    case TestContainer::Pdf:
        o->container.container_kind = 2202;
        o->container.format = spec.container_format.empty() ? "PDF" : spec.container_format;
        break;
    case TestContainer::Formatted:
        // container_kind stays 0 from node_init; only the Pdf case sets it.
        o->container.format = spec.container_format;
        break;
    case TestContainer::None:
        break;
    }
    // Taken from the spec as given and not derived from the container's bytes, so a test can state
    // a size that differs from them.
    o->container.value = spec.container_size;
    if (spec.container_file) {
        // Uses head and tail blocks that are already cut, in place of cutting them from
        // container_bytes; container_bytes is then ignored.
        o->container.head = spec.container_file->head;
        o->container.tail = spec.container_file->tail;
    } else {
        set_blocks_from(&o->container, spec.container_bytes);
    }

    // Linking comes last, after every step that can return early. The object goes to the head of
    // the list: after creating A and then B, the list is B, A and A's prev is B. Without memory
    // for a record, the registry is the fallback.
    HostThreadCounters* registry = host_thread_counters(host);
    std::lock_guard<std::mutex> lock(registry->objects_mutex);
    o->registry = registry;
    o->next = registry->objects;
    if (o->next) o->next->prev = o;
    registry->objects = o;
    return o;
}

// Null data or a zero size leaves the spec's default bytes. A null name leaves the default name
// setting, while an empty string still counts as having a name.
TestObject* test_object_from_bytes(TestHost* host, const void* data, size_t size,
                                   const char* utf8_name) {
    TestObjectSpec spec;
    const u8* p = static_cast<const u8*>(data);
    if (p && size) spec.bytes.assign(p, p + size);
    if (utf8_name) {
        spec.has_name = true;
        spec.name = utf8_name;
    }
    return test_object_create(host, spec);
}

// Unlinks through o->registry, the creating thread's record, so any thread may call this. A null
// host means test_host_destroy has already detached the list.
void test_object_destroy(TestObject* o) {
    if (!o) return;
    if (o->host && o->registry) {
        std::lock_guard<std::mutex> lock(o->registry->objects_mutex);
        // No predecessor means the object is the list's head, so the head pointer moves on
        // instead.
        if (o->prev)
            o->prev->next = o->next;
        else
            o->registry->objects = o->next;
        if (o->next) o->next->prev = o->prev;
    }
    if (o->stream) std::fclose(o->stream);
    // From here host_node_from no longer accepts these nodes. They are embedded in the object, so
    // contexts, parents and handles taken from it all end with it.
    o->node.magic = 0;
    o->container.magic = 0;
    o->outer.magic = 0;
    o->node.engine.magic = 0;
    o->container.engine.magic = 0;
    o->outer.engine.magic = 0;
    o->file.magic = 0;
    delete o;
}

HostContext test_object_context(TestObject* o) { return o ? &o->node : nullptr; }
HostHandle test_object_file(TestObject* o) { return o ? &o->file : nullptr; }
const u16* test_object_name(TestObject* o) {
    if (!o || !o->has_name) return nullptr;
    return reinterpret_cast<const u16*>(o->name.c_str());
}
u64 test_object_size(TestObject* o) { return o ? o->size : 0; }
u32 test_object_size_low(TestObject* o) { return o ? static_cast<u32>(o->size) : 0; }
// Together with the low half this splits the 64-bit size: 0x100000005 answers high 1 and low 5.
u32 test_object_size_high(TestObject* o) { return o ? static_cast<u32>(o->size >> 32) : 0; }
// Honours the same switch as the table's parent slot, so the expected value follows what the
// module is told.
HostObject test_object_parent(TestObject* o) {
    if (!o || o->leave_out_parent.load()) return nullptr;
    return &o->container;
}

// Returns a copy made under the lock, so a scan may keep recording while the caller reads it.
std::vector<u32> test_object_suppression_queries(TestObject* o) {
    if (!o) return {};
    std::lock_guard<std::mutex> lock(o->mutex);
    return o->suppression_queries;
}
u32 test_object_eval_runs(TestObject* o) { return o ? o->eval_runs.load() : 0; }
u32 test_object_veto_queries(TestObject* o) { return o ? o->veto_queries.load() : 0; }
u32 test_object_reads(TestObject* o) { return o ? o->read_calls.load() : 0; }

void test_object_fail_reads(TestObject* o, u32 first_failing) {
    if (!o) return;
    // Counted from now: the next read is number 1.
    o->fail_reads_from.store(first_failing ? o->read_calls.load() + first_failing : 0);
}
void test_object_limit_reads(TestObject* o, u32 max_bytes) {
    if (o) o->read_limit.store(max_bytes);
}
void test_object_fail_seeks(TestObject* o, bool fail) {
    if (o) o->fail_seeks.store(fail);
}
void test_object_leave_out_parent(TestObject* o, bool leave_out) {
    if (o) o->leave_out_parent.store(leave_out);
}
void test_object_leave_out_handle(TestObject* o, bool leave_out) {
    if (o) o->leave_out_handle.store(leave_out);
}

// ---- Outputs ----

TestOutput* test_output_create(TestHost* host) {
    if (!host) return nullptr;
    auto* out = new (std::nothrow) TestOutput{};
    if (!out) return nullptr;
    // The host and file fields are set before the output enters the host's set, where
    // test_host_destroy can find it.
    out->host = host;
    out->file.magic = FILE_MAGIC;
    out->file.kind = FileKind::Output;
    out->file.output = out;
    out->limit = UINT64_MAX;
    std::lock_guard<std::mutex> lock(host->mutex);
    host->outputs.insert(out);
    return out;
}

void test_output_destroy(TestOutput* out) {
    if (!out) return;
    if (out->host) {
        // Removes it from the set so that test_host_destroy does not free it a second time. The
        // lock ends before the delete.
        std::lock_guard<std::mutex> lock(out->host->mutex);
        out->host->outputs.erase(out);
    }
    out->file.magic = 0;
    delete out;
}

HostHandle test_output_file(TestOutput* out) { return out ? &out->file : nullptr; }

std::vector<u8> test_output_bytes(TestOutput* out) {
    if (!out) return {};
    std::lock_guard<std::mutex> lock(out->mutex);
    return out->bytes;
}

void test_output_limit(TestOutput* out, u64 max_total) {
    if (!out) return;
    std::lock_guard<std::mutex> lock(out->mutex);
    out->limit = max_total;
}

// ---- Suppressed codes ----

void test_host_set_suppressed(TestHost* host, const std::vector<u32>& codes) {
    if (!host) return;
    std::lock_guard<std::mutex> lock(host->mutex);
    // Replaces the whole earlier set, and duplicate codes collapse into one.
    host->suppressed = std::set<u32>(codes.begin(), codes.end());
    // Updated while the mutex is held, so concurrent setters cannot leave the flag disagreeing
    // with the set.
    host->any_suppressed.store(!host->suppressed.empty());
}
void test_host_add_suppressed(TestHost* host, u32 code) {
    if (!host) return;
    std::lock_guard<std::mutex> lock(host->mutex);
    host->suppressed.insert(code);
    host->any_suppressed.store(true);
}
void test_host_clear_suppressed(TestHost* host) {
    if (!host) return;
    std::lock_guard<std::mutex> lock(host->mutex);
    host->suppressed.clear();
    host->any_suppressed.store(false);
}

// ---- Model configuration ----

void test_host_set_model_script(TestHost* host, TestModelScript script) {
    if (!host) return;
    std::lock_guard<std::mutex> lock(host->mutex);
    host->model_script = std::move(script);
    // Setting an empty script turns the flag off again.
    host->has_model_script.store(static_cast<bool>(host->model_script));
}
void test_host_set_model_veto(TestHost* host, i32 veto) {
    if (!host) return;
    host->model_veto.store(veto);
}
void test_object_set_model_script(TestObject* o, TestModelScript script) {
    if (!o) return;
    std::lock_guard<std::mutex> lock(o->mutex);
    // Set even for an empty script, so has_script tells that one was given, not that it can be
    // called.
    o->has_script = true;
    o->script = std::move(script);
}
void test_object_set_model_veto(TestObject* o, i32 veto) {
    if (!o) return;
    std::lock_guard<std::mutex> lock(o->mutex);
    // A separate flag is needed because any veto value, 0 included, can be a deliberate setting.
    o->has_veto = true;
    o->veto = veto;
}
void test_host_refuse_model_load(TestHost* host, u32 n) {
    if (host) host->refuse_model_loads.store(n);
}
void test_host_refuse_eval_create(TestHost* host, bool refuse) {
    if (host) host->refuse_eval_create.store(refuse);
}
TestModelStats test_host_model_stats(TestHost* host) {
    if (!host) return {};
    std::lock_guard<std::mutex> lock(host->mutex);
    TestModelStats stats = host->model_stats;
    // The live count is kept in an atomic outside the mutex-guarded stats, so it is filled into
    // the copy here.
    stats.live_models = static_cast<u32>(host->live_models.load());
    return stats;
}

// ---- Faults ----

void test_host_fail_allocation(TestHost* host, u64 n, bool every_after) {
    if (!host) return;
    // Disarmed first and armed last, so no request that sees the new n meets the previous mode or
    // an old count.
    host->fail_at.store(0);
    host->fail_every_after.store(every_after);
    host->armed_requests.store(0);
    host->fail_at.store(n);
}

void test_host_limit_request_size(TestHost* host, u64 max_size) {
    if (host) host->max_request.store(max_size);
}

// The indices must match those in get_table. Other ids are ignored. Only later get_table calls are
// affected; a table pointer already handed out keeps working.
void test_host_leave_out_table(TestHost* host, u32 table_id, bool leave_out) {
    if (!host) return;
    if (table_id == HOST_TABLE_OBJECT) host->table_missing[0].store(leave_out);
    if (table_id == HOST_TABLE_SYSTEM) host->table_missing[1].store(leave_out);
    if (table_id == HOST_TABLE_ENGINE) host->table_missing[2].store(leave_out);
}

void test_host_refuse_string_sets(TestHost* host, u32 n) {
    if (host) host->refuse_string_sets.store(n);
}

void test_host_clear_faults(TestHost* host) {
    if (!host) return;
    host->fail_at.store(0);
    for (auto& missing : host->table_missing) missing.store(false);
    host->refuse_string_sets.store(0);
    host->refuse_model_loads.store(0);
    host->refuse_eval_create.store(false);
}

// ---- Accounting ----

TestHostStats test_host_stats(TestHost* host) {
    TestHostStats s{};
    if (!host) return s;
    {
        std::lock_guard<std::mutex> lock(host->counters_mutex);
        for (const HostThreadCounters* c = host->counters; c; c = c->next) {
            s.requests += c->requests.load();
            s.failed_requests += c->failed_requests.load();
            // The addition may wrap on purpose: a block allocated on one thread and freed on
            // another leaves 1 and 2^64 - 1, which sum to 0.
            s.live_blocks += c->live_blocks.load();
            s.live_bytes += c->live_bytes.load();
            s.live_pools += c->live_pools.load();
        }
    }
    // Added separately because the fallback is never linked on the counters list.
    const HostThreadCounters& f = host->fallback;
    s.requests += f.requests.load();
    s.failed_requests += f.failed_requests.load();
    s.live_blocks += f.live_blocks.load();
    s.live_bytes += f.live_bytes.load();
    s.live_pools += f.live_pools.load();
    s.live_string_sets = host->live_string_sets.load();
    s.live_evaluations = host->live_evaluations.load();
    s.live_models = host->live_models.load();
    s.protocol_errors = host->protocol_errors.load();
    return s;
}

// Counts things, not bytes: live_bytes describes the same blocks as live_blocks and is left out. A
// null host answers 0.
u64 test_host_leaks(TestHost* host) {
    TestHostStats s = test_host_stats(host);
    return s.live_blocks + s.live_pools + s.live_string_sets + s.live_evaluations + s.live_models;
}

std::string test_host_last_protocol_error(TestHost* host) {
    if (!host) return {};
    std::lock_guard<std::mutex> lock(host->mutex);
    return host->last_protocol_error;
}
