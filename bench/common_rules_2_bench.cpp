// Common rule function 2: the object walk over a crafted page of many qualifying objects and one
// long VBScript record that holds the walk's three words but none of the ids (each id once cost a
// search of the whole record), scanned whole at two sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "host/test_host.h"
#include "module/module_interface.h"
#include "text/dictionaries.h"

namespace {

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

std::string word(i32 id) {
    u8 buffer[128] = {};
    const i32 n = dict_copy_word(DICT_1, id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), n > 0 ? static_cast<size_t>(n) : 0);
}

std::string object_page(int objects) {
    std::string out = "<html><body>\n";
    for (int i = 0; i < objects; ++i)
        out += "<object id=\"obj" + std::to_string(i) + "x\" classid=\"" + word(958) + "\"></object>\n";
    std::string record = word(885) + " " + word(413) + "\n";
    while (record.size() < static_cast<size_t>(objects) * 64) record += "dim value = value + 1\n";
    out += "<script language=\"vbscript\">" + record + word(1684) + "</script>\n<script>var a = 1;</script>\n";
    return out + "</body></html>\n";
}

void BM_ObjectWalk(benchmark::State& state) {
    const std::string bytes = object_page(static_cast<int>(state.range(0)));
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host), test_host_context(host));
    for (auto _ : state) {
        TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), "page.html");
        ScanContext* scan = nullptr;
        slot<EntryCreateScan>(SLOT_CREATE_SCAN)(instance, test_host_interface(host), test_object_context(obj),
                                                test_object_file(obj), test_object_size_low(obj), 0,
                                                test_object_name(obj), &scan);
        ScanResult r = {};
        benchmark::DoNotOptimize(slot<EntryScan>(SLOT_SCAN)(scan, &r));
        slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan);
        test_object_destroy(obj);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
    test_host_destroy(host);
}
BENCHMARK(BM_ObjectWalk)->Arg(1000)->Arg(4000);

}  // namespace
