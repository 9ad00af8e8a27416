// HTML parser benchmarks: document build and script join over a generated page, markup-heavy and
// script-heavy texts, crafted texts that once cost quadratic time, and quick script extraction.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/host_session.h"
#include "html/html_document.h"
#include "module/host_services.h"

namespace {

// Times document build plus script join over generated and crafted pages, and script extraction on
// its own. run_build makes one HtmlBench, whose name tables serve all iterations, while each
// iteration creates, builds, joins and destroys its own document. The HostSession base is
// constructed first and destroyed last, so services exist both when the tables are created and
// when they are destroyed. Extraction needs neither session nor tables, only an input and an
// output buffer.
struct HtmlBench : HostSession {
    HtmlNameTables* tables = nullptr;

    HtmlBench() { html_tables_create(&tables, services); }
    ~HtmlBench() { html_tables_destroy(tables, services); }
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.append(s);
    return out;
}

// The section number goes into ids, links, handlers and scripts, so sections differ. Each script
// holds a closing script tag inside a string literal, a regular expression with an escaped slash
// and both kinds of comment, which makes finding the script's end harder than in plain markup.
std::string page(int sections) {
    std::string body;
    for (int i = 0; i < sections; ++i) {
        body += "<div class=\"post\" id=\"p" + std::to_string(i) +
                "\"><h2><a href=\"http://example.test/posts/" + std::to_string(i) +
                ".html?ref=home&amp;x=1\" title=\"Post &quot;" + std::to_string(i) +
                "&quot;\">Post</a></h2>\n<p style=\"color: red; display : block\">Some text with "
                "an <b>entity</b> &lt;here&gt; and a link <img src=/i/" + std::to_string(i) +
                ".png width=100 height=20 onclick=\"go(" + std::to_string(i) +
                ")\"></p><!-- comment " + std::to_string(i) + " -->\n"
                "<script type=\"text/javascript\">var a" + std::to_string(i) +
                " = 'x</script>y'; // note\nif (a < b) { c = /re\\/g/; } /* block */</script>\n"
                "</div>\n";
    }
    return "<!doctype html><html><head><title>Bench</title><style>p { margin: 0 }</style>"
           "</head><body onload=\"init()\">\n" + body + "</body></html>";
}

void run_build(benchmark::State& state, const std::string& text) {
    HtmlBench bench;
    std::vector<u8> bytes(text.begin(), text.end());
    // The span points into bytes, which is not changed afterwards, so the same input serves all
    // iterations.
    ByteSpan input{bytes.data(), static_cast<u32>(bytes.size())};
    for (auto _ : state) {
        HtmlDocument* doc = nullptr;
        html_document_create(&doc, bench.tables, bench.services);
        html_document_build(doc, &input);
        ByteSpan joined{nullptr, 0};
        html_document_join_scripts(doc, &joined, bench.services);
        benchmark::DoNotOptimize(joined.length);
        // The joined text comes back in a buffer that the caller must release through the same
        // services; it is not left to the document's destruction.
        host_free(joined.data, bench.services);
        html_document_destroy(doc, bench.services);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void BM_BuildPage(benchmark::State& state) { run_build(state, page(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_BuildPage)->Arg(10)->Arg(300);

void BM_BuildManyTags(benchmark::State& state) {
    // 34 bytes repeated 5000 times give 170000 bytes, nearly all of it tags and attributes.
    run_build(state, repeat("<td><a href=x title='t'>y</a></td>", 5000));
}
BENCHMARK(BM_BuildManyTags);

void BM_BuildLongScript(benchmark::State& state) {
    // One script element of 5000 lines. Each line has an escaped quote, an end tag inside a
    // string, a division that must not be taken for a regular expression, and a line comment.
    run_build(state, "<script>" + repeat("var s = \"a\\\"b</p>\"; x = y / 2; // c\n", 5000) +
                         "</script>");
}
BENCHMARK(BM_BuildLongScript);

void BM_BuildScriptsCutBack(benchmark::State& state) {
    run_build(state, repeat("<script>&quot;</script>", 5000));
}
BENCHMARK(BM_BuildScriptsCutBack);

void BM_BuildLessThanRun(benchmark::State& state) { run_build(state, repeat("<", 100000)); }
BENCHMARK(BM_BuildLessThanRun);

void BM_ExtractScriptBlocks(benchmark::State& state) {
    const std::string text = page(300);
    std::vector<u8> in(text.begin(), text.end());
    // The output span carries no capacity, so the buffer is made as large as the whole input plus
    // one byte.
    std::vector<u8> out(text.size() + 1);
    ByteSpan input{in.data(), static_cast<u32>(in.size())};
    for (auto _ : state) {
        // The length starts from 0 in each iteration, so no output length carries over from the
        // last one.
        ByteSpan output{out.data(), 0};
        html_extract_script_blocks(&input, &output);
        benchmark::DoNotOptimize(output.length);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ExtractScriptBlocks);

}  // namespace
