// The whole scan through the entry table with our host. Leading bytes choose the object's name
// suffix, its container, the report level and the profile; the rest is the object.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_common.h"
#include "module/module_interface.h"

namespace {

// Drives a complete scan through the module's function table, as a host would. One instance serves
// the whole process, while each input gets its own object and scan: create, set options, scan, ask
// for the content type, perhaps decode, destroy. Entries are fetched by slot number and cast, so
// the function type named at each call must match the slot.
template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

// The base class is constructed first, so the host already exists when the instance is created
// from it.
struct Setup : FuzzHost {
    ModuleInstance* instance = nullptr;
    Setup() {
        if (slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                            test_host_context(host)) != 0)
            std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static Setup setup;
    if (size < 4) return 0;
    const u8 choose = data[0], container = data[1], level = data[2], profile = data[3];
    data += 4;
    size -= 4;

    TestObjectSpec spec = fuzz_object_spec(choose, container, data, size);

    // Taken before the object is created, so the object must be destroyed before the second
    // reading or it would count as a leak.
    TestHostStats before = test_host_stats(setup.host);
    TestObject* obj = test_object_create(setup.host, spec);
    if (!obj) return 0;
    ScanContext* scan = nullptr;
    Status st = slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
        setup.instance, test_host_interface(setup.host), test_object_context(obj),
        test_object_file(obj), test_object_size_low(obj), test_object_size_high(obj),
        test_object_name(obj), &scan);
    if (st == 0) {
        // The remainders keep both options in a small range: level 0..2 and profile 0..-3. A level
        // byte of 5 gives 2.
        slot<EntrySetOption>(SLOT_SET_OPTION)(scan, OPTION_REPORT_LEVEL, level % 3);
        slot<EntrySetOption>(SLOT_SET_OPTION)(scan, OPTION_PROFILE, -static_cast<i32>(profile % 4));
        ScanResult result = {};
        // The status is not looked at; the calls after it run even when the scan fails.
        slot<EntryScan>(SLOT_SCAN)(scan, &result);
        // Zeroed first, so a call that leaves it unfilled gives type 0 and skips the decoding.
        ContentTypeName name = {};
        slot<EntryGetContentTypeName>(SLOT_GET_CONTENT_TYPE_NAME)(scan, &name);
        // Decoding is tried for content type 6 alone, and the output lives only for that one call.
        if (name.content_type == 6) {
            TestOutput* out = test_output_create(setup.host);
            slot<EntryDecodeEncodedScript>(SLOT_DECODE_ENCODED_SCRIPT)(scan, 0, test_output_file(out));
            test_output_destroy(out);
        }
        slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan);
    }
    test_object_destroy(obj);
    TestHostStats after = test_host_stats(setup.host);
    // Whatever a scan allocates, it gives back.
    if (after.live_blocks != before.live_blocks || after.live_pools != before.live_pools ||
        after.live_string_sets != before.live_string_sets ||
        after.live_evaluations != before.live_evaluations || after.protocol_errors != 0)
        std::abort();
    return 0;
}
