// The corpus benchmark: the distribution's packaged JavaScript libraries and the Python
// documentation pages where they are installed (/usr/share/javascript and
// /usr/share/doc/python3.11/html, from libjs-jquery libjs-lodash libjs-three libjs-d3
// libjs-underscore libjs-mootools libjs-prototype libjs-angularjs libjs-codemirror libjs-mathjax
// libjs-pdf python3.11-doc). Skipped when neither is there.
//
// - BM_CorpusScan/N: every file scanned through the entry table as the scan command scans it (one
//   path object per file, read through the host), on N threads pulling files from one queue,
//   largest first, as the scan command does with -j.
//   The speed-up counter is this run's one-thread time over the N-thread time (0 until the
//   one-thread case has run); requests_per_pass counts the host's allocation requests of a pass.
// - BM_CorpusHtmlBuild: the document build (create, build, join, destroy) over the normalised
//   text of every documentation page, as the scan builds it; requests_per_element counts the
//   host's allocation requests of a pass over the elements it links.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/host_session.h"
#include "html/html_document.h"
#include "module/module_interface.h"
#include "module/scan_input.h"

namespace {

namespace fs = std::filesystem;

const char* const kRoots[] = {"/usr/share/javascript", "/usr/share/doc/python3.11/html"};

struct Corpus {
    std::vector<std::string> files;  // every regular file, sorted as the scan command lists them
    std::vector<size_t> by_size;     // indices into files, largest first (the -j dispatch order)
    u64 bytes = 0;
    std::vector<std::vector<u8>> pages;  // the documentation pages, normalised
    u64 page_bytes = 0;                  // their sizes before normalisation
};

bool is_page(const std::string& path) {
    return path.rfind(kRoots[1], 0) == 0 && path.size() > 5 &&
           path.compare(path.size() - 5, 5, ".html") == 0;
}

const Corpus& corpus() {
    static const Corpus c = [] {
        Corpus out;
        for (const char* root : kRoots) {
            std::error_code ec;
            if (!fs::is_directory(root, ec)) continue;
            std::vector<std::string> found;
            for (auto it = fs::recursive_directory_iterator(root, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (it->is_regular_file(ec)) found.push_back(it->path().generic_string());
            }
            std::sort(found.begin(), found.end());
            out.files.insert(out.files.end(), found.begin(), found.end());
        }
        std::vector<u64> sizes;
        for (const std::string& f : out.files) {
            std::error_code ec;
            const u64 size = fs::file_size(f, ec);
            sizes.push_back(ec ? 0 : size);
            if (!ec) out.bytes += size;
            if (!is_page(f) || ec || size == 0 || size >= 0xFFFFFFFFu) continue;
            std::ifstream in(f, std::ios::binary);
            std::vector<u8> raw((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
            if (raw.empty()) continue;
            std::vector<u8> text(raw.size() + 1);
            ByteSpan src{raw.data(), static_cast<u32>(raw.size())};
            ByteSpan dst{text.data(), 0};
            scaninput_normalise_text(&src, &dst);
            text.resize(dst.length);
            if (text.empty()) continue;
            out.page_bytes += raw.size();
            out.pages.push_back(std::move(text));
        }
        for (size_t i = 0; i < out.files.size(); ++i) out.by_size.push_back(i);
        std::stable_sort(out.by_size.begin(), out.by_size.end(),
                         [&](size_t x, size_t y) { return sizes[x] > sizes[y]; });
        return out;
    }();
    return c;
}

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

void scan_file(TestHost* host, ModuleInstance* instance, const std::string& path) {
    TestObjectSpec spec;
    spec.path = path;
    spec.has_name = true;
    spec.name = fs::path(path).filename().string();
    TestObject* obj = test_object_create(host, spec);
    if (!obj) return;
    ScanContext* scan = nullptr;
    Status st = slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
        instance, test_host_interface(host), test_object_context(obj), test_object_file(obj),
        test_object_size_low(obj), test_object_size_high(obj), test_object_name(obj), &scan);
    ScanResult r = {};
    if (!status_failed(st)) benchmark::DoNotOptimize(slot<EntryScan>(SLOT_SCAN)(scan, &r));
    if (scan) slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan);
    test_object_destroy(obj);
}

double g_one_thread_seconds = 0;  // per pass, from BM_CorpusScan/1 of this run

void BM_CorpusScan(benchmark::State& state) {
    const Corpus& c = corpus();
    if (c.files.empty()) {
        state.SkipWithError("no corpus installed");
        return;
    }
    const unsigned threads = static_cast<unsigned>(state.range(0));
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                    test_host_context(host));
    double seconds = 0;
    const u64 requests_before = test_host_stats(host).requests;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        std::atomic<size_t> next{0};
        auto worker = [&] {
            for (size_t k; (k = next.fetch_add(1)) < c.by_size.size();)
                scan_file(host, instance, c.files[c.by_size[k]]);
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
        worker();
        for (std::thread& t : pool) t.join();
        const auto elapsed = std::chrono::steady_clock::now() - started;
        seconds += std::chrono::duration<double>(elapsed).count();
    }
    const double per_pass = seconds / static_cast<double>(state.iterations());
    if (threads == 1) g_one_thread_seconds = per_pass;
    state.counters["speedup"] = g_one_thread_seconds > 0 ? g_one_thread_seconds / per_pass : 0;
    state.counters["files"] = static_cast<double>(c.files.size());
    state.counters["requests_per_pass"] =
        static_cast<double>(test_host_stats(host).requests - requests_before) /
        static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
    slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
    test_host_destroy(host);
}
BENCHMARK(BM_CorpusScan)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->UseRealTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CorpusHtmlBuild(benchmark::State& state) {
    const Corpus& c = corpus();
    if (c.pages.empty()) {
        state.SkipWithError("no documentation pages installed");
        return;
    }
    HostSession session;
    HtmlNameTables* tables = nullptr;
    html_tables_create(&tables, session.services);
    u64 requests = 0, elements = 0;
    for (auto _ : state) {
        const u64 before = test_host_stats(session.host).requests;
        for (const std::vector<u8>& page : c.pages) {
            ByteSpan input{const_cast<u8*>(page.data()), static_cast<u32>(page.size())};
            HtmlDocument* doc = nullptr;
            html_document_create(&doc, tables, session.services);
            html_document_build(doc, &input);
            ByteSpan joined{nullptr, 0};
            html_document_join_scripts(doc, &joined, session.services);
            benchmark::DoNotOptimize(joined.length);
            host_free(joined.data, session.services);
            elements += static_cast<u64>(doc->element_count);
            html_document_destroy(doc, session.services);
        }
        requests += test_host_stats(session.host).requests - before;
    }
    state.counters["requests_per_element"] =
        elements ? static_cast<double>(requests) / static_cast<double>(elements) : 0;
    state.counters["pages"] = static_cast<double>(c.pages.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.page_bytes));
    html_tables_destroy(tables, session.services);
}
BENCHMARK(BM_CorpusHtmlBuild)->Unit(benchmark::kMillisecond);

}  // namespace
