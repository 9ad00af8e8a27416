// JavaScript parser benchmarks: a packaged library when installed, and synthetic scripts with
// long flat constructs, many small literals and deep-but-bounded nesting.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_session.h"
#include "js/js_parser.h"
#include "module/host_services.h"

namespace {

// Times the JavaScript parser on whole scripts. Each benchmark prepares its text once, in a
// static, and hands it to run_parse, which creates a new parser for each iteration and destroys it
// after one parse. The figures therefore include parser creation and destruction, while the host
// session is set up once outside the loop.
struct ParserBench : HostSession {};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.append(s);
    return out;
}

void run_parse(benchmark::State& state, const std::string& text) {
    // read_file returns an empty string when the file cannot be opened, so a library that is not
    // installed ends here as a skipped benchmark.
    if (text.empty()) {
        state.SkipWithError("no input");
        return;
    }
    ParserBench b;
    std::vector<u8> buffer(text.begin(), text.end());
    for (auto _ : state) {
        JsParser* parser = nullptr;
        if (js_parser_create(&parser, b.services) != 0) {
            state.SkipWithError("parser creation failed");
            return;
        }
        ByteSpan span{buffer.data(), static_cast<u32>(buffer.size())};
        // The result is kept from being optimised away but not tested, so input that the parser
        // rejects is timed as well.
        benchmark::DoNotOptimize(js_parser_parse(parser, &span));
        js_parser_destroy(parser, b.services);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_JsParseLibrary(benchmark::State& state) {
    static const std::string text = read_file("/usr/share/javascript/jquery/jquery.js");
    run_parse(state, text);
}
BENCHMARK(BM_JsParseLibrary);

void BM_JsParseOperatorChain(benchmark::State& state) {
    // The final c gives the last minus its right operand, so the chain of 20000 repeats is a
    // complete expression.
    static const std::string text = "x=" + repeat("a+'s'*b-", 20000) + "c;";
    run_parse(state, text);
}
BENCHMARK(BM_JsParseOperatorChain);

void BM_JsParseStatements(benchmark::State& state) {
    static const std::string text =
        repeat("var a = b.c(d, 'e') || [1, 2]; if (a) { a++; } else f(a);\n", 2000);
    run_parse(state, text);
}
BENCHMARK(BM_JsParseStatements);

void BM_JsParseObjectLiterals(benchmark::State& state) {
    // The comma after the last literal is legal in an array and adds no element.
    static const std::string text = "x=[" + repeat("{a:1,b:'c'},", 5000) + "];";
    run_parse(state, text);
}
BENCHMARK(BM_JsParseObjectLiterals);

void BM_JsParseDeepInput(benchmark::State& state) {
    // The 40 parentheses are never closed, so this is not a valid script; it measures how the
    // parser copes with long runs of prefix operators inside nesting.
    static const std::string text = repeat("(", 40) + repeat("typeof ", 20000) + "a";
    run_parse(state, text);
}
BENCHMARK(BM_JsParseDeepInput);

}  // namespace
