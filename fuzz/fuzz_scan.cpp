// The whole scan through the entry table with our host. Leading bytes choose the object's name
// suffix, its container, the report level and the profile; the rest is the object.
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/test_host.h"
#include "module/module_interface.h"

namespace {

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

struct Setup {
    TestHost* host = nullptr;
    ModuleInstance* instance = nullptr;
    Setup() {
        host = test_host_create();
        test_host_limit_request_size(host, 256u << 20);
        if (slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                            test_host_context(host)) != 0)
            std::abort();
    }
};

const char* const kSuffixes[] = {".html", ".js", ".vbs", ".xml", ".htm", ".vbe", ".txt", ""};
const char* const kFormats[] = {"ZIP", "ZIP/OOXML", "ZIPX", "PDF"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static Setup setup;
    if (size < 4) return 0;
    const u8 choose = data[0], container = data[1], level = data[2], profile = data[3];
    data += 4;
    size -= 4;

    TestObjectSpec spec;
    spec.bytes.assign(data, data + size);
    spec.has_name = (choose & 0x80) == 0;
    spec.name = std::string("part") + kSuffixes[choose & 7];
    switch (container % 3) {
        case 1: spec.container = TestContainer::Pdf; break;
        case 2:
            spec.container = TestContainer::Formatted;
            spec.container_format = kFormats[(container >> 2) & 3];
            break;
        default: break;
    }
    spec.container_size = size * 4u;

    TestHostStats before = test_host_stats(setup.host);
    TestObject* obj = test_object_create(setup.host, spec);
    if (!obj) return 0;
    ScanContext* scan = nullptr;
    Status st = slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
        setup.instance, test_host_interface(setup.host), test_object_context(obj),
        test_object_file(obj), test_object_size_low(obj), test_object_size_high(obj),
        test_object_name(obj), &scan);
    if (st == 0) {
        slot<EntrySetOption>(SLOT_SET_OPTION)(scan, OPTION_REPORT_LEVEL, level % 3);
        slot<EntrySetOption>(SLOT_SET_OPTION)(scan, OPTION_PROFILE, -static_cast<i32>(profile % 4));
        ScanResult result = {};
        slot<EntryScan>(SLOT_SCAN)(scan, &result);
        ContentTypeName name = {};
        slot<EntryGetContentTypeName>(SLOT_GET_CONTENT_TYPE_NAME)(scan, &name);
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
