// The clean-up steps and the text statistics over script-like text. Each iteration copies the
// text first (the steps work in place); BM_CopyOnly measures that copy alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "module/scan_state.h"
#include "text/cleanup.h"
#include "text/statistics.h"

namespace {

// Builds script-like text once per benchmark and times in-place clean-up steps and read-only
// statistics over it. The clean-up benchmarks pass a step to run_step, which restores the text
// into one working buffer before each call, so no iteration sees text already cleaned. The two
// statistics benchmarks skip that copy and point a span straight at the string.
std::string make_cleanup_text(size_t size)
{
    static const char* lines[] = {
        "var a = 'abc' + 'def' + \"ghi\"; /* a comment to strip */ x = a & 'z';\n",
        "document.write(unescape('%3Cscript%3E%u0061lert(1)%3C/script%3E'));\n",
        "s = \"\\x68\\x65\\x6c\\x6c\\x6f\" + '&#119;&#x6f;rld'; // line comment\n",
        "if (n > 10) { n = n - 1; } /*@cc_on kept? @*/ else { n += 2; }\n",
    };
    std::string s;
    // Whole lines are appended, so the text may pass size by part of a line. The modulus must
    // match the number of strings in lines.
    for (size_t i = 0; s.size() < size; ++i) s += lines[i % 4];
    return s;
}

template <typename Step>
void run_step(benchmark::State& state, Step step)
{
    const std::string text = make_cleanup_text((size_t)state.range(0));
    // One byte more than the text, for the terminator written in the loop.
    std::vector<u8> buffer(text.size() + 1);
    for (auto _ : state) {
        std::copy(text.begin(), text.end(), buffer.begin());
        buffer[text.size()] = 0;
        // The span is rebuilt each time because a step receives it by pointer and may change its
        // length.
        ByteSpan span{buffer.data(), (u32)text.size()};
        step(&span);
        benchmark::DoNotOptimize(span.length);
    }
    // Throughput counts the input size, not what a step leaves behind, so the steps can be
    // compared with each other and with BM_CopyOnly.
    state.SetBytesProcessed((i64)state.iterations() * (i64)text.size());
}

void BM_CopyOnly(benchmark::State& state) { run_step(state, [](ByteSpan*) {}); }
void BM_StripComments(benchmark::State& state) { run_step(state, text_strip_block_comments); }
void BM_FoldConcatenation(benchmark::State& state) { run_step(state, text_fold_concatenation); }
void BM_DecodeEscapes(benchmark::State& state) { run_step(state, text_decode_escapes); }
void BM_AllSteps(benchmark::State& state)
{
    run_step(state, [](ByteSpan* s) {
        text_strip_block_comments(s);
        text_fold_concatenation(s);
        text_decode_escapes(s);
    });
}

void BM_HistogramAndEntropy(benchmark::State& state)
{
    const std::string text = make_cleanup_text((size_t)state.range(0));
    // The cast drops const and nothing is copied, so the code called below must only read these
    // bytes.
    ByteSpan span{(u8*)text.data(), (u32)text.size()};
    ByteHistogram h{};
    for (auto _ : state) {
        stats_build_histogram(&span, &h);
        benchmark::DoNotOptimize(stats_counts_entropy(h.count, 256, (i32)text.size()));
    }
    state.SetBytesProcessed((i64)state.iterations() * (i64)text.size());
}

void BM_PunctuationPatterns(benchmark::State& state)
{
    const std::string text = make_cleanup_text((size_t)state.range(0));
    ByteSpan span{(u8*)text.data(), (u32)text.size()};
    PunctuationPatternCounts counts{};
    ScanState scan{};
    scan.working_text = &span;
    scan.punctuation = &counts;
    for (auto _ : state) {
        // Put back to 0 before each call, so that the call does not start with the value left by
        // the previous one.
        scan.counts_filled = 0;
        stats_fill_punctuation_patterns(&scan);
        benchmark::DoNotOptimize(counts.count[0]);
    }
    state.SetBytesProcessed((i64)state.iterations() * (i64)text.size());
}

}  // namespace

BENCHMARK(BM_CopyOnly)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_StripComments)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_FoldConcatenation)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_DecodeEscapes)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_AllSteps)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_HistogramAndEntropy)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_PunctuationPatterns)->Arg(1 << 16)->Arg(1 << 20);
