// The test host's own records, shared by its source files.
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/test_host.h"
#include "module/host_tables.h"

enum : u32 {
    HOST_MAGIC = 0x54534F48u,      // "HOST"
    NODE_MAGIC = 0x45444F4Eu,      // "NODE"
    ENGINE_MAGIC = 0x454E474Eu,    // "ENGN"
    FILE_MAGIC = 0x454C4946u,      // "FILE"
    POOL_MAGIC = 0x4C4F4F50u,      // "POOL"
    STRSET_MAGIC = 0x54455353u,    // "SSET"
    MODEL_MAGIC = 0x4C444F4Du,     // "MODL"
    EVAL_MAGIC = 0x4C415645u,      // "EVAL"
};

// The host's block length for head and tail.
constexpr size_t HOST_BLOCK_SIZE = 20480;

enum class NodeKind : u32 { HostLevel, Object, Container };

struct HostNode;

// What open_handle hands out: the engine's view of one node.
struct EngineHandle {
    u32 magic;
    HostNode* node;
};

// A context handle or an object as the host's tables see it.
struct HostNode {
    u32 magic;
    NodeKind kind;
    TestHost* host;
    TestObject* object;  // the object this node belongs to (null for the host level)
    EngineHandle engine;
    // The node's data as get_block and get_value64 answer it.
    std::vector<u8> head;
    std::vector<u8> tail;
    u64 value;
    // Container nodes: what container_info answers.
    u32 container_kind;
    std::string format;
};

enum class FileKind : u32 { ObjectMemory, ObjectPath, Output };

struct HostFile {
    u32 magic;
    FileKind kind;
    TestObject* object;
    TestOutput* output;
    u64 position;
};

// The interface object and a way back to its host; standard layout so that the interface pointer the
// module holds is the shell's address.
struct HostShell {
    HostInterface iface;
    TestHost* owner;
};

// One thread's share of a host's allocation accounting. Only its own thread writes it (plain
// relaxed load and store, no locked update), so threads allocating at once share no cache line;
// the host sums every thread's record when asked. A block freed on another thread than the one
// that allocated it makes the two records' live counts wrap; their sum stays right.
struct alignas(64) HostThreadCounters {
    std::atomic<u64> requests;
    std::atomic<u64> failed_requests;
    std::atomic<u64> live_blocks;
    std::atomic<u64> live_bytes;
    std::atomic<u64> live_pools;
    std::thread::id thread;
    bool shared;               // the host's fallback record: locked updates
    HostThreadCounters* next;  // the host's list, guarded by counters_mutex
    // The objects this thread created and has not destroyed, so that the host can destroy what a
    // test leaves. Only a destroy on another thread than the creating one contends for the lock.
    std::mutex objects_mutex;
    TestObject* objects;
};

struct TestHost {
    HostShell shell;
    HostSystemTable system;
    HostObjectTable object;
    HostEngineTable engine;
    u32 magic;
    HostNode root;  // the host-level context
    // The two words strset_create is handed back.
    u32 strset_word_a;
    u32 strset_word_b;

    u64 serial;  // tells a new host at a freed host's address from the old one
    std::atomic<bool> table_missing[3];  // object, system, engine
    // Allocation faults: read by every request, written only when a test arms them, on a line of
    // their own. Only while a fault is armed do requests take a shared number (armed_requests),
    // which orders them across threads.
    alignas(64) std::atomic<u64> fail_at;  // 0: no fault
    std::atomic<bool> fail_every_after;
    std::atomic<u64> max_request;
    alignas(64) std::atomic<u64> armed_requests;  // requests since the fault was armed
    // Allocation accounting, one record per thread that allocated.
    alignas(64) std::mutex counters_mutex;
    HostThreadCounters* counters;
    HostThreadCounters fallback;  // for threads whose own record could not be allocated
    std::atomic<u64> live_string_sets;
    std::atomic<u64> live_evaluations;
    std::atomic<u64> live_models;
    std::atomic<u64> protocol_errors;
    std::atomic<u32> refuse_string_sets;
    std::atomic<u32> refuse_model_loads;
    std::atomic<bool> refuse_eval_create;
    // Whether any code is suppressed and whether a model script is set: while not, the scans read
    // neither under the mutex.
    std::atomic<bool> any_suppressed;
    std::atomic<bool> has_model_script;
    std::atomic<i32> model_veto;

    std::mutex mutex;  // guards everything below
    std::string last_protocol_error;
    std::set<u32> suppressed;
    TestModelScript model_script;
    TestModelStats model_stats;
    std::set<TestOutput*> outputs;
};

struct TestObject {
    TestHost* host;
    // Its place on the creating thread's list (host_thread_counters(host)->objects).
    HostThreadCounters* registry;
    TestObject* prev;
    TestObject* next;
    HostNode node;
    HostNode container;
    HostNode outer;  // the container's own container, when one was configured
    bool has_outer;
    HostFile file;
    u64 size;
    std::vector<u8> bytes;  // memory objects
    std::FILE* stream;      // path objects
    std::u16string name;
    bool has_name;
    bool info_without_name;
    HostObjectInfo info;

    std::atomic<bool> leave_out_parent;
    std::atomic<bool> leave_out_handle;
    std::atomic<bool> fail_seeks;
    std::atomic<u32> fail_reads_from;
    std::atomic<u32> read_limit;
    std::atomic<u32> read_calls;
    std::atomic<u32> eval_runs;
    std::atomic<u32> veto_queries;

    std::mutex mutex;  // guards everything below
    std::vector<u32> suppression_queries;
    bool has_script;
    TestModelScript script;
    bool has_veto;
    i32 veto;
};

struct TestOutput {
    TestHost* host;
    HostFile file;
    std::mutex mutex;
    std::vector<u8> bytes;
    u64 limit;
};

// Helpers shared by the host's source files.
TestHost* host_from_interface(HostInterface* iface);
HostNode* host_node_from(TestHost* host, void* ctx_or_object, const char* operation);
void host_protocol_error(TestHost* host, const std::string& message);
// The last host and record the calling thread counted on; the serial tells a new host at the same
// address from the old one.
struct HostCountersCache {
    TestHost* host;
    u64 serial;
    HostThreadCounters* counters;
};
inline thread_local HostCountersCache t_host_counters = {nullptr, 0, nullptr};

// The rare path of host_thread_counters: finds or makes the thread's record.
HostThreadCounters* host_thread_counters_find(TestHost* host);
// The calling thread's accounting record on this host (the shared fallback record when there is
// no memory for one).
inline HostThreadCounters* host_thread_counters(TestHost* host) {
    const HostCountersCache& cache = t_host_counters;
    if (cache.host == host && cache.serial == host->serial) return cache.counters;
    return host_thread_counters_find(host);
}
// Adds delta (wrapping) to a counter of the calling thread's record.
inline void host_count(HostThreadCounters* c, std::atomic<u64>& counter, u64 delta) {
    if (c->shared)
        counter.fetch_add(delta);
    else
        counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}
// The rare path of host_request_refused: an armed fault or an oversized request.
bool host_request_checked(TestHost* host, HostThreadCounters* counters, u64 size);
// Counts one allocation request of size bytes and answers whether fault injection refuses it;
// counters is the calling thread's record.
inline bool host_request_refused(TestHost* host, HostThreadCounters* counters, u64 size) {
    host_count(counters, counters->requests, 1);
    if (host->fail_at.load(std::memory_order_relaxed) == 0 &&
        size <= host->max_request.load(std::memory_order_relaxed))
        return false;
    return host_request_checked(host, counters, size);
}

// Table fillers, one per source file.
void host_fill_memory_slots(HostSystemTable* system);
void host_fill_file_slots(HostSystemTable* system);
void host_fill_object_slots(HostObjectTable* object);
void host_fill_engine_slots(HostEngineTable* engine);
void host_fill_model_slots(HostEngineTable* engine);

// Fills a node's head and tail blocks from the object's first and last bytes.
void host_node_set_blocks(HostNode* node, const u8* head, size_t head_length, const u8* tail,
                          size_t tail_length);
