// The whole scan through the entry table with our host, on script-like and markup-like objects.
#include <benchmark/benchmark.h>

#include <string>

#include "host/test_host.h"
#include "module/module_interface.h"

namespace {

// Drives complete scans through the module's entry table, as a host would. Each call looks up its
// entry by slot number and casts it to the function type named at the call; the compiler cannot
// check that slot and type belong together. scan_object keeps one host and one instance for the
// whole run and gives each iteration its own object and scan, and BM_CreateInstance measures the
// instance setup which that leaves out.
template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

std::string make_script(size_t size) {
    static const char* lines[] = {
        "var data = document.getElementById('content').innerHTML;\n",
        "function decode(s) { var r = ''; for (var i = 0; i < s.length; i++) r += String.fromCharCode(s.charCodeAt(i) ^ 7); return r; }\n",
        "window.setTimeout(function () { location.href = 'http://example.com/' + escape(data); }, 100);\n",
        "/* a comment that the clean-up removes */ var x = 'a' + 'b' + \"\\x41\\u0042\";\n",
    };
    std::string s;
    // Stops at the first whole line that reaches size, so the script is never cut in the middle of
    // a statement.
    for (size_t i = 0; s.size() < size; ++i) s += lines[i % 4];
    return s;
}

std::string make_page(size_t size) {
    std::string s = "<!DOCTYPE html><html><head><title>Page</title></head><body>\n";
    while (s.size() < size) {
        s += "<div class=\"item\"><a href=\"http://example.com/x?id=1\">link</a>"
             "<img src=\"a.png\" width=\"10\" height=\"10\"></div>\n"
             "<script>document.write('<p>' + navigator.userAgent + '</p>');</script>\n";
    }
    // The closing tags come on top of size, so the page is complete but somewhat longer than asked
    // for.
    return s + "</body></html>\n";
}

void scan_object(benchmark::State& state, const std::string& bytes, const char* name) {
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                    test_host_context(host));
    for (auto _ : state) {
        // A new object and scan for each iteration, so no scan context is used twice. Creating and
        // destroying them counts towards the measured time.
        TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), name);
        ScanContext* scan = nullptr;
        // The 0 after the low half of the size is the high half, which holds for objects below 4
        // GiB.
        slot<EntryCreateScan>(SLOT_CREATE_SCAN)(instance, test_host_interface(host),
                                                test_object_context(obj), test_object_file(obj),
                                                test_object_size_low(obj), 0, test_object_name(obj),
                                                &scan);
        ScanResult r = {};
        benchmark::DoNotOptimize(slot<EntryScan>(SLOT_SCAN)(scan, &r));
        // The scan was created from the object's context and file, so it is destroyed before the
        // object.
        slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan);
        test_object_destroy(obj);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
    test_host_destroy(host);
}

void BM_ScanScript(benchmark::State& state) {
    scan_object(state, make_script(static_cast<size_t>(state.range(0))), "bench.js");
}
// The sizes are 4096 and 131072 bytes; comparing their throughput separates the fixed cost per
// scan from the cost per byte.
BENCHMARK(BM_ScanScript)->Arg(4 << 10)->Arg(128 << 10);

void BM_ScanPage(benchmark::State& state) {
    scan_object(state, make_page(static_cast<size_t>(state.range(0))), "bench.html");
}
BENCHMARK(BM_ScanPage)->Arg(4 << 10)->Arg(128 << 10);

void BM_CreateInstance(benchmark::State& state) {
    TestHost* host = test_host_create();
    // The host is shared by all iterations, so only creating and destroying the instance is timed.
    for (auto _ : state) {
        ModuleInstance* instance = nullptr;
        slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                        test_host_context(host));
        slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
    }
    test_host_destroy(host);
}
BENCHMARK(BM_CreateInstance);

}  // namespace
