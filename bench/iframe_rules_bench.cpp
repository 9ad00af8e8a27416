// Iframe rules over crafted pages: many start-end iframes that pass rule 28's tests (its walk to
// the last iframe once cost N^2/2 steps), and one huge iframe tag among many elements (rule 27's
// margin once overflowed 32 bits).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/test_host.h"
#include "html/html_document.h"
#include "html/html_tables.h"
#include "module/findings.h"
#include "module/host_services.h"
#include "module/stages.h"
#include "rules/html_pdf/html_document_rules.h"
#include "text/dictionaries.h"
#include "text/word_index.h"
#include "text/word_matcher.h"

namespace {

// Times the iframe rules alone on two crafted pages. FrameBench parses the page and fills a
// ScanState once in its constructor; run() then applies the rules to that same state with a new
// findings list each time. Creating and destroying the list is part of the measured time, building
// the document is not.
std::string text_of(i32 id) {
    // One byte more than the word, since the copy is given room for a terminator; pop_back drops
    // it again.
    std::string w(static_cast<size_t>(dict1_word_length(id)) + 1, '\0');
    dict1_copy_word(id, reinterpret_cast<u8*>(w.data()), static_cast<i32>(w.size()));
    w.pop_back();
    return w;
}

// The frame number is part of the host name, so no two frames share an address: frame 12 gets
// a%4112.example.
std::string frames_page(int frames) {
    std::string out = "<html><body>";
    for (int i = 0; i < frames; ++i)
        out += "<iframe width=100 height=0 src=\"http://a%41" + std::to_string(i) + ".example/" + text_of(941) + "\"/>";
    return out + "</body></html>";
}

std::string long_tag_page() {
    std::string out;
    for (int i = 0; i < 5000; ++i) out += "<p></p>";
    // The 5000 paragraphs come first, 35000 bytes of them, so the iframe starts far into the page;
    // its title alone then adds 500000 bytes.
    return out + "<iframe width=0 height=0 src=\"aaaaaaa\" title=\"" + std::string(500000, 't') + "\">";
}

struct FrameBench {
    TestHost* host = nullptr;
    HostServices* services = nullptr;
    WordMatcher* matcher = nullptr;
    WordIndex* index = nullptr;
    HtmlNameTables* tables = nullptr;
    HtmlDocument* document = nullptr;
    DetectionList* list = nullptr;
    FeatureSet* features = nullptr;
    ScanState state{};
    std::vector<u8> bytes;
    ByteSpan text{};
    int owner = 0;

    FrameBench(const std::string& page, i32 signature) : bytes(page.begin(), page.end()) {
        // The terminator is added before the span is taken, because push_back may move the buffer.
        // The span's length leaves it out.
        bytes.push_back(0);
        text = ByteSpan{bytes.data(), static_cast<u32>(page.size())};
        host = test_host_create();
        host_services_create(&services, test_host_interface(host), test_host_context(host));
        matcher_create(&matcher, services);
        wordidx_create(&index, matcher, services);
        html_tables_create(&tables, services);
        html_document_create(&document, tables, services);
        html_document_build(document, &text);
        features_create(&features, services);
        state.object_size = text.length;
        // The state points at this object's own member, so a FrameBench must not be copied or
        // moved once constructed.
        state.scan_text = &text;
        state.content_type = 1;
        state.signature = static_cast<SignatureCode>(signature);
        state.services = services;
        state.word_index = index;
        state.document = document;
        state.features = features;
    }
    ~FrameBench() {
        // Teardown runs in reverse order of creation: the services are released only after the
        // objects made with them, and the host goes last.
        features_destroy(features, services);
        html_document_destroy(document, services);
        html_tables_destroy(tables, services);
        wordidx_destroy(index, services);
        matcher_destroy(matcher, services);
        host_services_release(services);
        test_host_destroy(host);
    }
    void run() {
        // A new list for each run keeps findings from piling up over the iterations.
        findings_create(&list, &owner, services);
        benchmark::DoNotOptimize(rules_htmldoc_iframe(&state, list));
        findings_destroy(list, services);
    }
};

void BM_IframeRulesManyFrames(benchmark::State& state) {
    FrameBench b(frames_page(static_cast<int>(state.range(0))), 0);
    for (auto _ : state) b.run();
    state.SetComplexityN(state.range(0));
}
// From 500 to 5000 frames, linear cost grows about 10 times and quadratic cost about 100 times, so
// the fitted complexity shows which one holds.
BENCHMARK(BM_IframeRulesManyFrames)->Arg(500)->Arg(5000)->Complexity();

void BM_IframeRulesLongTag(benchmark::State& state) {
    FrameBench b(long_tag_page(), 6);
    for (auto _ : state) b.run();
}
BENCHMARK(BM_IframeRulesLongTag);

}  // namespace
