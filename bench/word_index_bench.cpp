// Word index: building stream 0 over ~128 KiB of script-like text, a few queries, and the cost of
// building the matcher itself.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "module/host_services.h"
#include "text/dictionaries.h"
#include "text/word_index.h"
#include "text/word_matcher.h"

namespace {

// Times building a word index, querying it, and building the matcher beneath it. One BenchHost,
// made on first use, supplies the host services, the matcher and a generated text to all
// benchmarks here. Most query benchmarks also share one index over that text, made by built_index
// before their timed loop starts; the crafted case builds its own. Queries draw their words from
// frequent, which make_text fills, so they ask for words that were favoured when the text was
// generated.
struct BenchHost {
    TestHost* host = nullptr;
    HostServices* services = nullptr;
    WordMatcher* matcher = nullptr;
    std::string text;
    std::vector<i32> frequent;  // ids of words that occur in the text

    BenchHost() {
        host = test_host_create();
        host_services_create(&services, test_host_interface(host), test_host_context(host));
        matcher_create(&matcher, services);
        text = make_text(128 * 1024);
    }
    ~BenchHost() {
        matcher_destroy(matcher, services);
        host_services_release(services);
        test_host_destroy(host);
    }

    static std::string word(i32 id) {
        // Room for the word and a terminator; pop_back removes the terminator, so the string has
        // the word's exact length.
        std::string w(static_cast<size_t>(dict1_word_length(id)) + 1, '\0');
        dict1_copy_word(id, reinterpret_cast<u8*>(w.data()), static_cast<i32>(w.size()));
        w.pop_back();
        return w;
    }

    // Statements made of dictionary words, identifiers, numbers and punctuation.
    std::string make_text(size_t size) {
        // The fixed seed gives the same text and the same words in each run, so results can be
        // compared between runs.
        std::mt19937 rng(1234);
        const char* filler[] = {"var x", " = ", "(", ");\n", "\"", "'", " + ", "[0]", "{", "}\n",
                                "abc", "q1", "0x4f", "..", "function", " if ", "return "};
        // Draws 40 ids from 1 to 1724. The draws are independent, so an id may occur twice.
        for (i32 k = 0; k < 40; ++k) frequent.push_back(1 + static_cast<i32>(rng() % 1724));
        std::string out;
        while (out.size() < size) {
            // Of the ten values, 0 to 2 pick a frequent word, 3 picks one from the whole id range,
            // and 4 to 9 pick filler: about 30, 10 and 60 per cent of the pieces.
            const u32 r = rng() % 10;
            if (r < 3) {
                out += word(frequent[rng() % frequent.size()]);
            } else if (r < 4) {
                out += word(1 + static_cast<i32>(rng() % 1724));
            } else {
                out += filler[rng() % (sizeof(filler) / sizeof(filler[0]))];
            }
        }
        // Cuts the text to exactly size bytes, which may split the last piece.
        out.resize(size);
        return out;
    }
};

BenchHost& bench_host() {
    static BenchHost b;
    return b;
}

// The span borrows the string's storage, so it holds only while the string is neither resized nor
// destroyed.
ByteSpan text_span(std::string& s) { return {reinterpret_cast<u8*>(s.data()), static_cast<u32>(s.size())}; }

void BM_IndexBuild(benchmark::State& state) {
    BenchHost& b = bench_host();
    ByteSpan t = text_span(b.text);
    // Kept outside the loop so that the count can be reported afterwards; the same text is indexed
    // each time, so the last count stands for all.
    i64 matches = 0;
    for (auto _ : state) {
        WordIndex* index = nullptr;
        // The matcher comes from the shared host, so its construction is not part of this figure.
        wordidx_create(&index, b.matcher, b.services);
        wordidx_scan_text(index, WORD_STREAM_MAIN, &t, b.services);
        matches = wordidx_total(index, WORD_STREAM_MAIN);
        benchmark::DoNotOptimize(matches);
        wordidx_destroy(index, b.services);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetBytesProcessed(static_cast<i64>(state.iterations()) * t.length);
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMicrosecond);

// Shared index for the query benchmarks.
struct BuiltIndex {
    WordIndex* index = nullptr;
    BuiltIndex() {
        BenchHost& b = bench_host();
        ByteSpan t = text_span(b.text);
        wordidx_create(&index, b.matcher, b.services);
        wordidx_scan_text(index, WORD_STREAM_MAIN, &t, b.services);
    }
};

WordIndex* built_index() {
    static BuiltIndex built;
    return built.index;
}

void BM_FindNext(benchmark::State& state) {
    // The first call builds the index, so it is fetched before the loop to keep that cost out of
    // the timing.
    WordIndex* index = built_index();
    const std::vector<i32>& words = bench_host().frequent;
    const i32 n = static_cast<i32>(bench_host().text.size());
    u32 k = 0;
    for (auto _ : state) {
        // The start position jumps through the text instead of moving forward: k = 17 gives
        // 134623, which wraps to 3551 in a text of 131072 bytes. As 7919 is odd and the size is a
        // power of two, all positions are reached before one repeats.
        benchmark::DoNotOptimize(wordidx_find_next(index, 0, words[k % words.size()], static_cast<i32>((k * 7919u) % static_cast<u32>(n))));
        ++k;
    }
}
BENCHMARK(BM_FindNext);

void BM_CountRange(benchmark::State& state) {
    WordIndex* index = built_index();
    const std::vector<i32>& words = bench_host().frequent;
    u32 k = 0;
    for (auto _ : state) {
        // The bounds are fixed offsets inside the 131072-byte text, so only the word changes
        // between calls.
        benchmark::DoNotOptimize(wordidx_count(index, 0, words[k % words.size()], 1000, 90000));
        ++k;
    }
}
BENCHMARK(BM_CountRange);

void BM_FindSequence(benchmark::State& state) {
    WordIndex* index = built_index();
    const std::vector<i32>& w = bench_host().frequent;
    u32 k = 0;
    for (auto _ : state) {
        // At most 36, so a + 2 is at most 38 and stays inside the 40 frequent words.
        const u32 a = k % 37;
        // The word list has variable length and is closed by -1; leaving that out would make the
        // callee read past the arguments.
        benchmark::DoNotOptimize(wordidx_find_sequence(index, 0, static_cast<i32>(state.range(0)), 0, w[a], w[a + 1], w[a + 2], -1));
        ++k;
    }
}
BENCHMARK(BM_FindSequence)->Arg(20)->Arg(2000);

void BM_InOrderWithin(benchmark::State& state) {
    WordIndex* index = built_index();
    const std::vector<i32>& w = bench_host().frequent;
    u32 k = 0;
    for (auto _ : state) {
        const u32 a = k % 37;
        // Here the number of words, 3, is passed ahead of them, so no -1 follows; it must agree
        // with the ids given.
        benchmark::DoNotOptimize(wordidx_in_order_within(index, 0, 30, 0, 3, w[a], w[a + 1], w[a + 2]));
        ++k;
    }
}
BENCHMARK(BM_InOrderWithin);

void BM_CountWholeWords(benchmark::State& state) {
    BenchHost& b = bench_host();
    WordIndex* index = built_index();
    ByteSpan t = text_span(b.text);
    for (auto _ : state) {
        // Only the first 4 of the frequent ids are counted.
        benchmark::DoNotOptimize(wordidx_count_whole_words(index, 0, &t, b.frequent.data(), 4));
    }
}
BENCHMARK(BM_CountWholeWords);

// A crafted text: 32 Ki starts of the first word, the second word only at the end, so that every
// start fails the window.
void BM_FindSequenceCrafted(benchmark::State& state) {
    BenchHost& b = bench_host();
    const std::string w1 = BenchHost::word(b.frequent[0]);
    const std::string w2 = BenchHost::word(b.frequent[1]);
    std::string text;
    while (text.size() < 128 * 1024) text += w1 + " ";
    // The only place where the second word is added on purpose, after all the repeats of the
    // first.
    text += w2;
    ByteSpan t = text_span(text);
    WordIndex* index = nullptr;
    wordidx_create(&index, b.matcher, b.services);
    wordidx_scan_text(index, 0, &t, b.services);
    for (auto _ : state) {
        // Both queries use the same two words and the same limit of 5, the first with a closing -1
        // and the second with a count of 2. One iteration's time is the sum of both.
        benchmark::DoNotOptimize(wordidx_find_sequence(index, 0, 5, 0, b.frequent[0], b.frequent[1], -1));
        benchmark::DoNotOptimize(wordidx_in_order_within(index, 0, 5, 0, 2, b.frequent[0], b.frequent[1]));
    }
    wordidx_destroy(index, b.services);
}
BENCHMARK(BM_FindSequenceCrafted)->Unit(benchmark::kMicrosecond);

void BM_FindWord(benchmark::State& state) {
    BenchHost& b = bench_host();
    ByteSpan t = text_span(b.text);
    // Shortens only this local span to the first 16384 bytes; the shared text stays as it is.
    t.length = 16 * 1024;
    u32 k = 0;
    for (auto _ : state) {
        // Goes through the ids 1 to 1724 in turn, so the time averages over words of differing
        // length and frequency.
        benchmark::DoNotOptimize(matcher_find_word(b.matcher, &t, 1 + static_cast<i32>(k % 1724)));
        ++k;
    }
}
BENCHMARK(BM_FindWord)->Unit(benchmark::kMicrosecond);

void BM_MatcherCreate(benchmark::State& state) {
    BenchHost& b = bench_host();
    for (auto _ : state) {
        // A separate matcher, so the shared one that other benchmarks rely on is left alone.
        WordMatcher* m = nullptr;
        matcher_create(&m, b.services);
        matcher_destroy(m, b.services);
    }
}
BENCHMARK(BM_MatcherCreate)->Unit(benchmark::kMillisecond);

}  // namespace
