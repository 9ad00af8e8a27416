// HTML-document stage: the object rules over a crafted page of many object/param pairs whose
// params all pass the first step of the param walk (the later-param search once cost N^2/2 name
// searches), and the whole stage over the same page.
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

std::string word(i32 id) {
    std::string w(static_cast<size_t>(dict1_word_length(id)) + 1, '\0');
    dict1_copy_word(id, reinterpret_cast<u8*>(w.data()), static_cast<i32>(w.size()));
    w.pop_back();
    return w;
}

// Objects with the classid word of the param walk, each followed by a param whose name starts
// the walk; no later param matches, so every walk would run to the chain's end.
std::string object_page(int objects) {
    const std::string pair = "<object id=a classid=\"" + word(815) + "\"><param name=\"aaaaaaaa" + word(866) +
                             "\" value=x></object>";
    std::string out = "<html><body>";
    for (int i = 0; i < objects; ++i) out += pair;
    return out + "</body></html>";
}

struct StageBench {
    TestHost* host = nullptr;
    HostServices* services = nullptr;
    WordMatcher* matcher = nullptr;
    WordIndex* index = nullptr;
    HtmlNameTables* tables = nullptr;
    HtmlDocument* document = nullptr;
    DetectionList* list = nullptr;
    FeatureSet* features = nullptr;
    ScanOptions options{};
    ScanState state{};
    std::vector<u8> bytes;
    ByteSpan text{};
    int owner = 0;

    explicit StageBench(const std::string& page) : bytes(page.begin(), page.end()) {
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
        options.stage_flags = STAGE_HTML_DOCUMENT;
        state.object_size = text.length;
        state.scan_text = &text;
        state.content_type = 1;
        state.services = services;
        state.word_index = index;
        state.document = document;
        state.features = features;
        state.options = &options;
    }
    ~StageBench() {
        features_destroy(features, services);
        html_document_destroy(document, services);
        html_tables_destroy(tables, services);
        wordidx_destroy(index, services);
        matcher_destroy(matcher, services);
        host_services_release(services);
        test_host_destroy(host);
    }
};

void BM_ObjectRulesManyParams(benchmark::State& state) {
    StageBench b(object_page(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        findings_create(&b.list, &b.owner, b.services);
        benchmark::DoNotOptimize(rules_htmldoc_object(&b.state, b.list));
        findings_destroy(b.list, b.services);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ObjectRulesManyParams)->Arg(500)->Arg(5000)->Complexity();

void BM_DocumentStageManyParams(benchmark::State& state) {
    StageBench b(object_page(5000));
    for (auto _ : state) {
        findings_create(&b.list, &b.owner, b.services);
        benchmark::DoNotOptimize(stage_html_document_rules(&b.state, b.list));
        findings_destroy(b.list, b.services);
    }
}
BENCHMARK(BM_DocumentStageManyParams);

}  // namespace
