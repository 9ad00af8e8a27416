// The word index: building streams and the query primitives, checked against literal
// step-by-step versions of the query algorithms.
#include <random>

#include "tests/text/word_test_support.h"
#include "text/word_index.h"

namespace {

// ---- Literal reference versions of the queries, over plain position vectors ----------------------

i32 ref_next(const std::vector<i32>& v, i64 from) {
    // Positions are in ascending order, so the first hit is the nearest. The start is an i64 so
    // that callers can pass a position plus one without overflow, and -1 can mean "none" because
    // positions start at 0.
    for (i32 p : v) {
        if (p >= from) return p;
    }
    return -1;
}

i32 ref_last(const std::vector<i32>& v, i32 limit) {
    // The test decrements k before the body uses it, which lets an unsigned index run down to 0
    // without wrapping inside the loop.
    for (size_t k = v.size(); k-- > 0;) {
        if (v[k] <= limit) return v[k];
    }
    return -1;
}

i32 ref_count(const std::vector<i32>& v, i32 from, i32 to) {
    i32 n = 0;
    // An upper limit of 0 means "no limit", so a range ending at position 0 cannot be expressed.
    // Both ends are inclusive, and stepping by one byte counts overlapping occurrences.
    for (i32 p = ref_next(v, from); p != -1 && (to == 0 || p <= to); p = ref_next(v, i64{p} + 1)) ++n;
    return n;
}

bool ref_has(const std::vector<i32>& v, i32 from, i32 to) {
    // Must come first: front() and back() are undefined on an empty vector.
    if (v.empty()) return false;
    if (to == 0) to = v.back();
    // These tests compare the range with the outer positions only. With positions 3 and 20 the
    // range 5 to 10 passes them although nothing lies inside, which is why the loop below is still
    // needed.
    if (from > to || v.front() > to || v.back() < from) return false;
    for (i32 p : v) {
        if (from <= p && p <= to) return true;
    }
    return false;
}

// The chain: rebuilt from scratch for every start of the first word.
i32 ref_chain(const std::vector<std::vector<i32>>& lists, i32 window, i32 start, bool whole_chain) {
    if (lists.empty()) return -1;
    i32 p1 = ref_next(lists[0], start);
    while (p1 != -1) {
        i32 previous = p1;
        bool fits = true;
        for (size_t j = 1; j < lists.size(); ++j) {
            // The next word has to start after the previous word's first byte, not after its end,
            // so words in a chain may overlap. Taking the earliest start keeps the chain as short
            // as possible for this p1.
            const i32 p = ref_next(lists[j], i64{previous} + 1);
            // This ends the whole search and not just this attempt: a later first word can only
            // push the following words further back, so the missing one would be missing again.
            if (p == -1) return -1;
            // The distance runs from the first word's start to this word's start, not between
            // neighbours. Later words lie even further away, so the attempt can be dropped at
            // once.
            if (!whole_chain && p - p1 > window) {
                fits = false;
                break;
            }
            previous = p;
        }
        // In this mode the span also counts the first byte of the last word: starts at 10 and 14
        // need a window of 5, where the other mode is content with 4. A single word therefore
        // needs a window of 1.
        if (fits && whole_chain && i64{previous} + 1 - p1 > window) fits = false;
        if (fits) return previous;
        // Starts again from the next occurrence of the first word, since a chain that is too wide
        // from one start may fit from a later one.
        p1 = ref_next(lists[0], i64{p1} + 1);
    }
    return -1;
}

// Digits, '_' and bytes from 0x80 up are no letters, so a word next to one of them still counts as
// delimited.
bool is_letter(u8 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

i32 ref_delimited(const std::vector<i32>& v, i32 length, i32 from, const std::string& t, u32 flags) {
    const i32 n = static_cast<i32>(t.size());
    if (from >= n) return -1;
    for (i32 p = ref_next(v, from); p != -1; p = ref_next(v, i64{p} + 1)) {
        // The positions may come from a longer text than the one passed in; ascending order means
        // the rest lie beyond its end too.
        if (p >= n) return -1;
        // Flag bit 1 refuses a letter before the word and bit 2 a letter after it. The edges of
        // the text count as delimiters, and the range checks also keep the index inside the
        // string.
        const bool before_bad = (flags & 1) && p > 0 && is_letter(static_cast<u8>(t[p - 1]));
        const bool after_bad = (flags & 2) && p + length < n && is_letter(static_cast<u8>(t[p + length]));
        if (!before_bad && !after_bad) return p;
        if (p + 1 >= n) return -1;
    }
    return -1;
}

// ---- Fixture --------------------------------------------------------------------------------------

class WordIndexTest : public WordHostTest {
protected:
    // Each test calls this itself, because the word set differs. The matcher is made first since
    // the index is created on top of it. A failed ASSERT returns from this helper only, not from
    // the calling test.
    void build(const std::vector<TestWord>& words) {
        words_ = words;
        matcher = make_test_matcher(words, services);
        ASSERT_NE(matcher, nullptr);
        ASSERT_EQ(wordidx_create(&index, matcher, services), STATUS_OK);
    }

    void scan(i32 stream, std::string text) {
        // The text is kept in the fixture so that later queries can take a span over the very
        // bytes that were indexed.
        text_ = std::move(text);
        ByteSpan t = span_of(text_);
        ASSERT_EQ(wordidx_scan_text(index, stream, &t, services), STATUS_OK);
    }

    void TearDown() override {
        // The index holds a pointer to the matcher, so it is destroyed first. The null checks
        // cover a test that stopped before either object was created.
        if (index) {
            EXPECT_EQ(wordidx_destroy(index, services), STATUS_OK);
        }
        if (matcher) {
            EXPECT_EQ(matcher_destroy(matcher, services), STATUS_OK);
        }
        // The base class comes last because both destroy calls above still need the host services.
        WordHostTest::TearDown();
    }

    std::vector<i32> positions(i32 stream, i32 word) {
        return positions_of(wordidx_positions(index, stream, word));
    }

    std::vector<TestWord> words_;
    std::string text_;
    WordMatcher* matcher = nullptr;
    WordIndex* index = nullptr;
};

// Filler with words placed at given offsets.
std::string place(size_t length, const std::vector<std::pair<size_t, std::string>>& at) {
    std::string s(length, '.');
    // Replaces as many bytes as the word is long, so the offsets of other words do not move as
    // long as the word ends inside the string. Where entries overlap, the later one wins.
    for (const auto& [offset, word] : at) s.replace(offset, word.size(), word);
    return s;
}

TEST_F(WordIndexTest, QueriesAgreeWithTheLiteralAlgorithms) {
    // Short words over a small alphabet: many overlapping occurrences, letters around most of them.
    build({{3, "aba", 1}, {7, "bab", 1}, {8, "abab", 1}, {9, "b.a", 1}, {12, "aaa", 1},
           {1700, "a.a.b", 1}});
    // The fixed seed gives the same texts and queries on every run, so a failing round can be
    // repeated.
    std::mt19937 rng(5);
    const std::string alphabet = "ab.X";
    std::vector<i32> ids;
    for (const TestWord& w : words_) ids.push_back(w.id);
    ids.push_back(5);  // never occurs
    for (int round = 0; round < 40; ++round) {
        std::string text(200 + rng() % 800, ' ');
        for (char& c : text) c = alphabet[rng() % alphabet.size()];
        scan(WORD_STREAM_MAIN, text);
        const i32 n = static_cast<i32>(text_.size());
        auto pick = [&](i32 lo, i32 hi) { return lo + static_cast<i32>(rng() % static_cast<u32>(hi - lo + 1)); };

        for (int q = 0; q < 300; ++q) {
            const i32 w = ids[rng() % ids.size()];
            const std::vector<i32> v = positions(0, w);
            // Starts and ends reach five bytes beyond the text on both sides, and 0 is drawn extra
            // often because as an end it stands for "no limit".
            const i32 from = q % 10 == 0 ? 0 : pick(-5, n + 5);
            const i32 to = q % 4 == 0 ? 0 : pick(-5, n + 5);
            ASSERT_EQ(wordidx_find_next(index, 0, w, from), ref_next(v, from));
            // Here a limit of 0 is an ordinary position: only an occurrence at 0 satisfies it,
            // unlike in the two range queries below.
            ASSERT_EQ(wordidx_find_last(index, 0, w, to), ref_last(v, to));
            ASSERT_EQ(wordidx_count(index, 0, w, from, to), ref_count(v, from, to)) << from << " " << to;
            ASSERT_EQ(wordidx_has_in_range(index, 0, w, from, to), ref_has(v, from, to)) << from << " " << to;

            // Id 5 has no entry in the matcher to take a length from. The 3 has no effect on the
            // result, since the position list is empty.
            const i32 length = w == 5 ? 3 : static_cast<i32>(matcher->words[w]->length);
            const u32 flags = static_cast<u32>(q % 4);
            // Without a text the neighbours cannot be examined, so the answer is -1 even with
            // flags 0.
            ASSERT_EQ(wordidx_find_delimited(index, 0, w, from, nullptr, flags), -1);
            ByteSpan t = span_of(text_);
            ASSERT_EQ(wordidx_find_delimited(index, 0, w, from, &t, flags),
                      ref_delimited(v, length, from, text_, flags));

            // Chains of one to four words, repeats allowed.
            const i32 k = pick(1, 4);
            std::vector<i32> chain;
            std::vector<std::vector<i32>> lists;
            for (i32 j = 0; j < k; ++j) {
                chain.push_back(ids[rng() % ids.size()]);
                lists.push_back(positions(0, chain.back()));
            }
            const i32 window = pick(-2, 40);
            const i32 start = pick(0, n);
            // ref_chain itself accepts a negative window for a single word, while the list and
            // array forms refuse it; the exception is made here and not in the reference.
            const i32 seq = window < 0 ? -1 : ref_chain(lists, window, start, false);
            std::vector<i32> ended = chain;
            ended.push_back(-1);
            // The list form is given k + 1 entries because the end mark is counted; the array form
            // below takes k as the largest index at which the mark may stand.
            ASSERT_EQ(wordidx_sequence_list(index, 0, window, start, ended.data(), k + 1), seq);
            ASSERT_EQ(wordidx_find_sequence_array(index, 0, window, start, k, ended.data()), seq);
            // The counted form gets the chain without an end mark and does not refuse negative
            // windows, so it is compared with the plain reference and not with seq.
            ASSERT_EQ(wordidx_sequence_counted(index, 0, window, start, chain.data(), k),
                      ref_chain(lists, window, start, false));
            ASSERT_EQ(wordidx_in_order_within_list(index, 0, window, start, chain.data(), k),
                      window > 0 && ref_chain(lists, window, start, true) != -1);
            // Pure order is the same search with the largest possible window from the start of the
            // text, so no distance can rule a chain out.
            ASSERT_EQ(wordidx_in_order_list(index, 0, chain.data(), k),
                      ref_chain(lists, 0x7FFFFFFF, 0, false) != -1);
        }

        // Whole words: every occurrence with no letter on either side.
        ByteSpan t = span_of(text_);
        i32 whole = 0;
        for (i32 w : ids) {
            const std::vector<i32> v = positions(0, w);
            const i32 length = w == 5 ? 3 : static_cast<i32>(matcher->words[w]->length);
            // Restarts one byte after each hit, so overlapping whole words are counted separately,
            // for example "b.a" occurrences that share a letter.
            for (i32 p = ref_delimited(v, length, 0, text_, 3); p != -1;
                 p = ref_delimited(v, length, p + 1, text_, 3)) {
                ++whole;
            }
        }
        ASSERT_EQ(wordidx_count_whole_words(index, 0, &t, ids.data(), static_cast<u32>(ids.size())), whole);
    }
}

TEST_F(WordIndexTest, LongChainsAgreeWithTheLiteralAlgorithm) {
    build({{3, "abc", 1}, {4, "bca", 1}});
    std::string text;
    // "abc" starts at 0, 3, 6 and so on, and "bca" at 1, 4, 7 and so on up to 295, since the last
    // "bc" is followed by a dot.
    for (int i = 0; i < 100; ++i) text += "abc";
    scan(0, text + std::string(100, '.'));
    // 70 words: longer than any rule writes, searched without cursors.
    std::vector<i32> chain;
    std::vector<std::vector<i32>> lists;
    for (int j = 0; j < 70; ++j) {
        chain.push_back(j % 2 ? 4 : 3);
        lists.push_back(positions(0, chain.back()));
    }
    // The 70 words alternate, so the last one starts 3 * 34 + 1 = 103 bytes after the first.
    // Windows 0 and 50 can therefore not hold the chain, while 150 and above can, from all three
    // starts.
    for (i32 window : {0, 50, 150, 230, 1000}) {
        for (i32 start : {0, 7, 100}) {
            EXPECT_EQ(wordidx_sequence_counted(index, 0, window, start, chain.data(), 70),
                      ref_chain(lists, window, start, false))
                << window << " " << start;
            EXPECT_EQ(wordidx_in_order_within_list(index, 0, window, start, chain.data(), 70),
                      window > 0 && ref_chain(lists, window, start, true) != -1);
        }
    }
}

TEST_F(WordIndexTest, CountsAndRanges) {
    build({{10, "qqq"}, {11, "zzz"}});
    scan(0, place(40, {{3, "qqqq"}, {20, "qqq"}, {30, "zzz"}}));
    EXPECT_EQ(positions(0, 10), (std::vector<i32>{3, 4, 20}));  // overlapping occurrences count
    EXPECT_EQ(wordidx_count(index, 0, 10, 0, 0), 3);
    EXPECT_EQ(wordidx_count(index, 0, 10, 5, 0), 1);
    // Equal bounds ask about a single position: 4 is an occurrence and 5 is not.
    EXPECT_EQ(wordidx_count(index, 0, 10, 4, 4), 1);
    EXPECT_EQ(wordidx_count(index, 0, 10, 5, 5), 0);
    EXPECT_EQ(wordidx_count(index, 0, 10, 10, 5), 0);
    EXPECT_FALSE(wordidx_has_in_range(index, 0, 10, 10, 5));
    EXPECT_TRUE(wordidx_has_in_range(index, 0, 10, 5, 0));
    EXPECT_FALSE(wordidx_has_in_range(index, 0, 10, 21, 0));
    EXPECT_EQ(wordidx_find_next(index, 0, 10, -100), 3);
    EXPECT_EQ(wordidx_find_next(index, 0, 10, 21), -1);
    EXPECT_EQ(wordidx_find_last(index, 0, 10, 40), 20);
    EXPECT_EQ(wordidx_find_last(index, 0, 10, 2), -1);
    // The last two arguments are the accepted minimum and maximum. The count of 3 lies within 2 to
    // 3 and is returned as it is; outside 4 to 9 it becomes 0 in the next line.
    EXPECT_EQ(wordidx_count_bounded(index, 0, 10, 0, 0, 2, 3), 3);
    EXPECT_EQ(wordidx_count_bounded(index, 0, 10, 0, 0, 4, 9), 0);
    // Three occurrences of word 10 and one of word 11 make 4 in total, from 2 distinct words.
    EXPECT_EQ(wordidx_total(index, 0), 4);
    EXPECT_EQ(wordidx_distinct(index, 0), 2);
}

TEST_F(WordIndexTest, NoneAnswers) {
    build({{10, "qqq", 1 | 2}});
    // Stream 1 was never built.
    EXPECT_EQ(wordidx_find_next(index, 1, 10, 0), -1);
    EXPECT_EQ(wordidx_count(index, 1, 10, 0, 0), 0);
    EXPECT_FALSE(wordidx_has_in_range(index, 1, 10, 0, 0));
    EXPECT_EQ(wordidx_total(index, 1), 0);
    EXPECT_EQ(wordidx_find_sequence(index, 1, 10, 0, 10, -1), -1);
    scan(0, "..qqq..");
    struct Case {
        const WordIndex* index;
        i32 stream;
        i32 word;
    } cases[] = {{nullptr, 0, 10}, {index, 3, 10}, {index, -1, 10}, {index, 0, 0}, {index, 0, 1725},
                 {index, 0, 11}};
    for (const Case& c : cases) {
        // The loop body has many checks, so the trace adds the stream and word of the current case
        // to a failure message.
        SCOPED_TRACE(testing::Message() << c.stream << " " << c.word);
        EXPECT_EQ(wordidx_find_next(c.index, c.stream, c.word, 0), -1);
        EXPECT_EQ(wordidx_find_last(c.index, c.stream, c.word, 100), -1);
        EXPECT_EQ(wordidx_count(c.index, c.stream, c.word, 0, 0), 0);
        EXPECT_FALSE(wordidx_has_in_range(c.index, c.stream, c.word, 0, 0));
        // The first word is valid, so for the bad word ids it is the second place in the chain
        // that makes the search fail.
        EXPECT_EQ(wordidx_find_sequence(c.index, c.stream, 10, 0, c.word, -1), -1);
        EXPECT_FALSE(wordidx_in_order(c.index, c.stream, 1, c.word));
    }
    EXPECT_EQ(wordidx_total(nullptr, 0), 0);
    EXPECT_EQ(wordidx_distinct(index, 3), 0);
    EXPECT_EQ(wordidx_matcher(index), matcher);
    EXPECT_EQ(wordidx_matcher(nullptr), nullptr);
}

TEST_F(WordIndexTest, SequenceSearches) {
    build({{1, "aaa"}, {2, "bbb"}, {3, "ccc"}});
    // Word 1 at 0 and 100, word 2 at 50 and 105, word 3 at 110.
    scan(0, place(200, {{0, "aaa"}, {100, "aaa"}, {50, "bbb"}, {105, "bbb"}, {110, "ccc"}}));
    EXPECT_EQ(wordidx_find_sequence(index, 0, 10, 0, 1, 2, -1), 105);  // the retry from 100 fits
    // All distances count from the first word: 110 - 100 is 10 and just fits, and a window of 9
    // fails although neighbouring words are at most 5 apart.
    EXPECT_EQ(wordidx_find_sequence(index, 0, 10, 0, 1, 2, 3, -1), 110);
    EXPECT_EQ(wordidx_find_sequence(index, 0, 9, 0, 1, 2, 3, -1), -1);
    EXPECT_EQ(wordidx_find_sequence(index, 0, 60, 0, 1, 2, -1), 50);
    // Starting at 1 skips the occurrence at 0, so the chain begins at 100 and ends at 105 instead
    // of 50.
    EXPECT_EQ(wordidx_find_sequence(index, 0, 60, 1, 1, 2, -1), 105);
    EXPECT_EQ(wordidx_find_sequence(index, 0, 1000, 0, 3, 1, -1), -1);  // word 1 never after word 3
    EXPECT_EQ(wordidx_find_sequence(index, 0, 0, 7, 1, -1), 100);       // one word: its next start
    EXPECT_EQ(wordidx_find_sequence(index, 0, -1, 0, 1, 2, -1), -1);
    EXPECT_EQ(wordidx_find_sequence(index, 0, 10, -1, 1, 2, -1), -1);
    EXPECT_EQ(wordidx_find_sequence(index, 0, 10, 0, -1), -1);

    // The counted form checks nothing itself: a negative start is the text's start, a negative
    // window lets no chain of two words fit.
    EXPECT_EQ(wordidx_find_sequence_n(index, 0, 10, -5, 2, 1, 2), 105);
    EXPECT_EQ(wordidx_find_sequence_n(index, 0, -1, 0, 2, 1, 2), -1);
    // With a count of 1 there is no distance to compare, so even a negative window accepts the
    // first occurrence at 0.
    EXPECT_EQ(wordidx_find_sequence_n(index, 0, -1, 0, 1, 1, 2), 0);
    EXPECT_EQ(wordidx_find_sequence_n(index, 0, 10, 0, 0, 1, 2), -1);
    EXPECT_EQ(wordidx_find_sequence_n(index, 0, 10, 0, 2, 1, 2, 3), 105);  // only the first n

    // The array form needs an end mark within max_n.
    const i32 ended[] = {1, 2, -1, 3};
    const i32 unended[] = {1, 2, 3, 3};
    const i32 bad_first[] = {0, 2, -1};
    // The mark may stand at index max_n itself: here two words are followed by -1 at index 2. With
    // 1 in the next line the entry at index 1 is still a word, so the list counts as unended.
    EXPECT_EQ(wordidx_find_sequence_array(index, 0, 10, 0, 2, ended), 105);
    EXPECT_EQ(wordidx_find_sequence_array(index, 0, 10, 0, 1, ended), -1);
    EXPECT_EQ(wordidx_find_sequence_array(index, 0, 10, 0, 3, unended), -1);
    EXPECT_EQ(wordidx_find_sequence_array(index, 0, 10, 0, 2, bad_first), -1);

    EXPECT_TRUE(wordidx_in_order(index, 0, 3, 1, 2, 3));
    EXPECT_FALSE(wordidx_in_order(index, 0, 2, 3, 1));
    EXPECT_FALSE(wordidx_in_order(index, 0, 0, 1));
}

TEST_F(WordIndexTest, InOrderWithinCountsTheLastWordsFirstByte) {
    build({{1, "aaa"}, {2, "bbb"}});
    scan(0, place(40, {{10, "aaa"}, {14, "bbb"}, {30, "aaa"}}));
    EXPECT_TRUE(wordidx_in_order_within(index, 0, 5, 0, 2, 1, 2));   // 14 + 1 - 10 = 5
    EXPECT_FALSE(wordidx_in_order_within(index, 0, 4, 0, 2, 1, 2));
    EXPECT_EQ(wordidx_find_sequence(index, 0, 4, 0, 1, 2, -1), 14);  // 14 - 10 = 4
    // From 11 the next "aaa" is at 30, and no "bbb" follows it.
    EXPECT_FALSE(wordidx_in_order_within(index, 0, 5, 11, 2, 1, 2));
    EXPECT_TRUE(wordidx_in_order_within(index, 0, 1, 0, 1, 1));
    EXPECT_FALSE(wordidx_in_order_within(index, 0, 0, 0, 1, 1));
    EXPECT_FALSE(wordidx_in_order_within(index, 0, 5, -1, 2, 1, 2));
    EXPECT_FALSE(wordidx_in_order_within(index, 0, 5, 0, 0, 1, 2));
}

TEST_F(WordIndexTest, DelimitedSearchesAndWholeWords) {
    build({{843, "new"}, {70, "var"}, {1561, "dim"}, {298, "set"}});
    //             0         1         2         3
    //             0123456789012345678901234567890123456
    std::string text = "newvar xnew new newX var(varx) dimset";
    scan(0, text);
    ByteSpan t = span_of(text_);
    EXPECT_EQ(wordidx_find_delimited(index, 0, 843, 0, &t, 3), 12);  // 0 is followed by a letter
    EXPECT_EQ(wordidx_find_delimited(index, 0, 843, 0, &t, 1), 0);   // position 0 passes
    EXPECT_EQ(wordidx_find_delimited(index, 0, 843, 1, &t, 1), 12);
    EXPECT_EQ(wordidx_find_delimited(index, 0, 843, 0, &t, 0), 0);
    // The last "new" starts at 16, so a search from 17 finds nothing, whatever the flags allow.
    EXPECT_EQ(wordidx_find_delimited(index, 0, 843, 17, &t, 3), -1);
    EXPECT_EQ(wordidx_find_delimited(index, 0, 843, static_cast<i32>(t.length), &t, 0), -1);
    EXPECT_EQ(wordidx_find_delimited(index, 0, 70, 4, &t, 2), 21);  // "var(" not "varx"
    // A shorter text than the indexed one: positions past its end are none.
    ByteSpan head{t.data, 12};
    // In the first 12 bytes the "new" at 8 follows an x, and the next one starts at 12, exactly at
    // the end of the shortened text.
    EXPECT_EQ(wordidx_find_delimited(index, 0, 843, 1, &head, 1), -1);

    // 0 and 1725 lie outside the word ids; they must add nothing and must not stop the count.
    const i32 both[] = {843, 70, 0, 1725};
    EXPECT_EQ(wordidx_count_whole_words(index, 0, &t, both, 4), 2);  // "new" at 12, "var" at 21
    EXPECT_EQ(wordidx_count_whole_words(index, 0, &t, both, 0), 0);
    EXPECT_EQ(wordidx_count_whole_words(index, 0, &t, nullptr, 2), 0);
    // 843 and 70 with no letter before: new 0, new 12, new 16, var 21, var 25.
    EXPECT_EQ(wordidx_count_pair_843_70(index, 0, &t), 5);
    EXPECT_EQ(wordidx_count_pair_843_70(index, 3, &t), 0);
    EXPECT_EQ(wordidx_count_pair_843_70(index, 0, nullptr), 0);
    // "dim" is followed by a letter, "set" preceded by one.
    EXPECT_EQ(wordidx_count_whole_pair_1561_298(index, 0, &t), 0);
    std::string other = "dim set";
    scan(0, other);
    // A new span is needed because scan replaced text_, so the old span no longer describes the
    // indexed text.
    ByteSpan o = span_of(text_);
    EXPECT_EQ(wordidx_count_whole_pair_1561_298(index, 0, &o), 2);
}

TEST_F(WordIndexTest, StreamsAreBuiltAndRebuilt) {
    // Word 10 is in tries 0 and 1, word 11 only in trie 2.
    build({{10, "qqq", 1 | 2}, {11, "zzz", 4}});
    // Stream 1 is searched with trie 1, so "zzz" at offset 4 goes unnoticed here and shows up only
    // in stream 2.
    scan(1, "qqq zzz");
    EXPECT_EQ(positions(1, 10), (std::vector<i32>{0}));
    EXPECT_TRUE(positions(1, 11).empty());
    scan(2, "qqq zzz");
    EXPECT_EQ(positions(2, 11), (std::vector<i32>{4}));
    EXPECT_TRUE(positions(2, 10).empty());
    scan(1, "..qqq");  // a rebuild answers from the new text only
    EXPECT_EQ(positions(1, 10), (std::vector<i32>{2}));
    EXPECT_TRUE(positions(0, 10).empty());

    std::string text = "qqq";
    ByteSpan t = span_of(text);
    // One span has data but no length and the other a length but no data, so both halves of the
    // check are exercised.
    ByteSpan empty{t.data, 0};
    ByteSpan no_data{nullptr, 3};
    EXPECT_EQ(wordidx_scan_text(index, 3, &t, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(wordidx_scan_text(index, -1, &t, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(wordidx_scan_text(index, 0, &empty, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(wordidx_scan_text(index, 0, &no_data, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(wordidx_scan_text(nullptr, 0, &t, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(wordidx_scan_text(index, 0, &t, nullptr), STATUS_BAD_ARGUMENT);

    // A failed rebuild leaves a stream that answers none.
    for (u64 n : {1u, 2u, 3u}) {
        // Makes the nth allocation fail, so the rebuild is broken off at three different points in
        // turn.
        test_host_fail_allocation(host, n, false);
        EXPECT_EQ(wordidx_scan_text(index, 1, &t, services), STATUS_NO_MEMORY) << n;
        // The fault is removed before the query and before the next round, so that it cannot
        // affect later host calls.
        test_host_clear_faults(host);
        EXPECT_EQ(wordidx_find_next(index, 1, 10, 0), -1) << n;
    }
}

TEST_F(WordIndexTest, CreateAndDestroyChecks) {
    build({{10, "qqq"}});
    WordIndex* other = nullptr;
    EXPECT_EQ(wordidx_create(nullptr, matcher, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(wordidx_create(&other, nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(wordidx_create(&other, matcher, nullptr), STATUS_BAD_ARGUMENT);
    for (u64 n : {1u, 2u, 3u}) {
        const u64 live = test_host_stats(host).live_blocks;
        test_host_fail_allocation(host, n, false);
        EXPECT_EQ(wordidx_create(&other, matcher, services), STATUS_NO_MEMORY) << n;
        test_host_clear_faults(host);
        // The same number of live blocks as before shows that what was allocated ahead of the
        // failure was given back.
        EXPECT_EQ(test_host_stats(host).live_blocks, live) << n;
    }
    EXPECT_EQ(wordidx_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
}

}  // namespace
