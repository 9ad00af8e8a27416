// A stand-in for the host scanning engine, for the tests, the scan command, the benchmarks and the
// fuzz targets.
//
// One TestHost holds the host's interface object, its three service tables and the state shared by
// every object scanned through it. The module instance is created against the host-level context
// (test_host_context); every scanned object is a TestObject with its own context handle and file
// handle, and any number of objects may live and be scanned at once, one per thread.
//
// Context handles, container objects and engine handles are host-owned records. Every object has a
// parent: its container when one was configured, else a neutral root container (kind 0, empty format,
// value 0, no data).
//
// Typical use:
//   TestHost* host = test_host_create();
//   module_create_instance(&instance, test_host_interface(host), test_host_context(host));
//   TestObject* o = test_object_from_bytes(host, data, size, "page.html");
//   module_create_scan(instance, test_host_interface(host), test_object_context(o),
//                      test_object_file(o), test_object_size_low(o), test_object_size_high(o),
//                      test_object_name(o), &scan);
//   ... module_scan, module_destroy_scan, test_object_destroy, module_destroy_instance ...
//   EXPECT_EQ(test_host_leaks(host), 0u); test_host_destroy(host);
// A scan context must be created with its object's context handle: the host-level context has no
// data, name or parent.
//
// Thread use: configure the host (suppressed codes, model behaviour, faults) before starting scans;
// every call here is nevertheless safe from several threads at once. Allocation accounting is kept
// per thread and summed by test_host_stats, so threads scanning at once write no shared counter;
// only an armed allocation fault numbers the requests of all threads in one shared count.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "module/host_tables.h"
#include "module/types.h"

struct TestHost;
struct TestObject;
struct TestOutput;

// ---- Host ------------------------------------------------------------------------------------

TestHost* test_host_create();
// Frees the host with the objects and outputs still on it. What the module still holds (blocks,
// pools, string sets, models) is not freed: check test_host_leaks before destroying.
void test_host_destroy(TestHost* host);

HostInterface* test_host_interface(TestHost* host);
// The host-level context handle: pass it with the interface to module_create_instance.
HostContext test_host_context(TestHost* host);

// The host's tables, writable: a test may clear a single slot to see how the module copes.
HostSystemTable* test_host_system_table(TestHost* host);
HostObjectTable* test_host_object_table(TestHost* host);
HostEngineTable* test_host_engine_table(TestHost* host);

// The host's hash function: reflected CRC-32 (polynomial 0xEDB88320), register started at seed, no
// final inversion.
u32 test_host_crc32(u32 seed, const void* data, u32 length);

// ---- Objects ---------------------------------------------------------------------------------

enum class TestContainer : u32 {
    None = 0,       // the neutral root container
    Pdf = 1,        // container_info kind 2202
    Formatted = 2,  // kind 0 with the given format string (e.g. one beginning "ZIP")
};

// A container's head and tail blocks taken from a file, as the engine serves them for a container
// of `size` bytes: the head block is its first min(size, 20480) bytes and the tail block its last
// min(size, 20480) bytes. When the file is shorter than the container, a block that would need
// bytes past the file's end is not there (get_block answers null for it).
struct TestContainerFile {
    u64 file_size;
    u64 size;
    std::vector<u8> head;  // empty: not served
    std::vector<u8> tail;
};

// Reads the blocks of the container file at path for a container of *size bytes, or of the file's
// own size when size is null. False, with *error set, when the path is no regular file or cannot
// be read whole where the blocks lie.
bool test_container_file_read(const std::string& path, const u64* size, TestContainerFile* out,
                              std::string* error);

struct TestObjectSpec {
    // The object's bytes, or (when path is set) a real file read through on demand.
    std::vector<u8> bytes;
    std::string path;
    // The object's name in UTF-8, handed out as UTF-16 by object_info. Without a name object_info
    // answers null, unless info_without_name asks for a record whose name word is null.
    bool has_name = false;
    std::string name;
    bool info_without_name = false;
    // The parent container.
    TestContainer container = TestContainer::None;
    std::string container_format;  // Formatted only
    u64 container_size = 0;        // get_value64 on the container's handle
    std::vector<u8> container_bytes;  // the container's own head/tail data (empty: none)
    // The container's blocks from a file, in place of container_bytes (read when the object is
    // created; container_size still gives the value).
    const TestContainerFile* container_file = nullptr;
    // A container around the container (kind 0 with this format, e.g. the document format above a
    // ZIP archive); without it the container has no parent.
    bool has_outer_container = false;
    std::string outer_container_format;
};

// Null when the file cannot be opened or memory runs out.
TestObject* test_object_create(TestHost* host, const TestObjectSpec& spec);
// Shorthand: an object of these bytes with an optional name and no container.
TestObject* test_object_from_bytes(TestHost* host, const void* data, size_t size,
                                   const char* utf8_name = nullptr);
void test_object_destroy(TestObject* object);

HostContext test_object_context(TestObject* object);  // the per-object context handle
HostHandle test_object_file(TestObject* object);      // the object's file handle (read/seek)
const u16* test_object_name(TestObject* object);      // UTF-16, NUL-terminated; null without name
u64 test_object_size(TestObject* object);
u32 test_object_size_low(TestObject* object);
u32 test_object_size_high(TestObject* object);
// The parent container object as parent() answers it (null when the parent is left out).
HostObject test_object_parent(TestObject* object);

// ---- Per-object observations and faults -------------------------------------------------------

// Detection codes is_suppressed was asked about for this object, in order.
std::vector<u32> test_object_suppression_queries(TestObject* object);
// Calls of eval_run and eval_veto made for this object.
u32 test_object_eval_runs(TestObject* object);
u32 test_object_veto_queries(TestObject* object);
u32 test_object_reads(TestObject* object);  // read calls on the object's file handle

// Reads fail (answer non-zero, *done = 0) from the read call numbered first_failing (1 = the next
// one) on; 0 clears the fault.
void test_object_fail_reads(TestObject* object, u32 first_failing);
// Every read answers at most this many bytes (0 = no limit).
void test_object_limit_reads(TestObject* object, u32 max_bytes);
void test_object_fail_seeks(TestObject* object, bool fail);
// parent() answers null for this object.
void test_object_leave_out_parent(TestObject* object, bool leave_out);
// open_handle answers null for this object (its container is not affected).
void test_object_leave_out_handle(TestObject* object, bool leave_out);

// ---- Output files ----------------------------------------------------------------------------

TestOutput* test_output_create(TestHost* host);
void test_output_destroy(TestOutput* output);
HostHandle test_output_file(TestOutput* output);
std::vector<u8> test_output_bytes(TestOutput* output);
// Writes accept at most this many bytes in total (short writes after that); UINT64_MAX = no limit.
void test_output_limit(TestOutput* output, u64 max_total);

// ---- Suppressed detection codes ----------------------------------------------------------------

void test_host_set_suppressed(TestHost* host, const std::vector<u32>& codes);
void test_host_add_suppressed(TestHost* host, u32 code);
void test_host_clear_suppressed(TestHost* host);

// ---- Model service -----------------------------------------------------------------------------

// model_load checks the callback table (version 1) and the blob (magic, format revision 2, header,
// size, checksum and well-formed rules; layout in data/model_blob.def), answers non-zero for a
// malformed one and parses the rules once. Without a script, eval_run evaluates the loaded rules
// through the module's callbacks and eval_veto answers the veto they decided (a per-object veto, or
// a non-zero host-wide one, configured below takes precedence).
//
// What eval_run does instead when a script is set: called with the module's callback table (as
// copied by model_load) and the per-scan model context given to eval_create. Its answer is
// eval_run's answer.
using TestModelScript = std::function<i32(const ModelCallbacks& callbacks, ModelContext* context)>;

// Host-wide behaviour; an object's own script or veto, when set, takes precedence.
void test_host_set_model_script(TestHost* host, TestModelScript script);
void test_host_set_model_veto(TestHost* host, i32 veto);
void test_object_set_model_script(TestObject* object, TestModelScript script);
void test_object_set_model_veto(TestObject* object, i32 veto);

// A model blob of our format (data/model_blob.def) for tests: the rules in order, the header and
// checksum filled in, `size` bytes in all (0: just the rules; a larger size pads with zeros).
struct TestModelTest {
    u8 source;  // 1 value, 2 byte-string length, 3 query, 4 percentage, 5 sum of a query over
                // '|'-separated alternatives, 6 byte string holds an alternative, 7 query percentage
    u8 op;      // 1 >=, 2 <=, 3 ==, 4 !=
    u32 id;
    u32 second;  // percentage divisor id (sources 4 and 7)
    i32 operand;
    std::string argument;  // query argument
};
struct TestModelRule {
    u8 action;  // 1 report, 2 veto
    u32 code;
    std::string name;
    std::vector<TestModelTest> tests;
};
std::vector<u8> test_model_blob(const std::vector<TestModelRule>& rules, u32 size = 0);
// Recomputes the checksum of a blob a test changed.
void test_model_blob_reseal(std::vector<u8>& blob);

// model_load answers non-zero for the next n calls.
void test_host_refuse_model_load(TestHost* host, u32 n);
// eval_create answers null while set.
void test_host_refuse_eval_create(TestHost* host, bool refuse);

struct TestModelStats {
    u32 loads;              // accepted model_load calls
    u32 refused_loads;
    u32 live_models;        // loaded and not freed
    u32 last_blob_size;
    std::vector<u8> last_blob_head;  // the first (up to) 32 bytes of the last accepted blob
    u32 callbacks_version;  // of the last accepted callback table
};
TestModelStats test_host_model_stats(TestHost* host);

// ---- Host-wide faults ----------------------------------------------------------------------------

// Allocation requests (alloc, alloc_zeroed, pool_create, pool_alloc, pool_alloc_b) are counted from
// this call on; request number n (1 = the next) fails, and with every_after also all later ones.
// n = 0 clears the fault.
void test_host_fail_allocation(TestHost* host, u64 n, bool every_after = true);
// Requests for more than max_size bytes (plain or pool) are refused; UINT64_MAX (the default) = no
// limit. Not cleared by test_host_clear_faults.
void test_host_limit_request_size(TestHost* host, u64 max_size);
// get_table answers null for this table id.
void test_host_leave_out_table(TestHost* host, u32 table_id, bool leave_out);
// strset_create answers null for the next n calls (UINT32_MAX: always).
void test_host_refuse_string_sets(TestHost* host, u32 n);
// Clears every host-wide fault (allocation, tables, string sets, model refusals).
void test_host_clear_faults(TestHost* host);

// ---- Accounting ----------------------------------------------------------------------------------

struct TestHostStats {
    u64 requests;          // allocation requests since creation (including failed ones)
    u64 failed_requests;   // refused by fault injection or lack of memory
    u64 live_blocks;       // alloc / alloc_zeroed blocks not freed
    u64 live_bytes;        // their sizes
    u64 live_pools;        // pools not destroyed
    u64 live_string_sets;  // string sets not destroyed
    u64 live_evaluations;  // evaluations not freed
    u64 live_models;       // models not freed
    u64 protocol_errors;   // calls that broke the host's rules (bad handle, wrong arguments,
                           // foreign or double free)
};
TestHostStats test_host_stats(TestHost* host);
// live blocks + pools + string sets + evaluations + models: 0 when the module left nothing behind.
u64 test_host_leaks(TestHost* host);
// The last protocol error, for diagnostics ("" when none).
std::string test_host_last_protocol_error(TestHost* host);
