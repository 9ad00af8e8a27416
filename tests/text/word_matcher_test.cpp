// Word search: Boyer-Moore and literal searches, the multi-word automaton, the matcher and the
// dictionary-2 tests.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "tests/text/word_test_support.h"
#include "text/dictionaries.h"

namespace {

// Picks each byte independently and uniformly from alphabet, which must not be empty: size() - 1
// would wrap round for an empty one. The callers seed rng with constants, so a failing round comes
// back on the next run with the same standard library.
std::string random_text(std::mt19937& rng, const std::string& alphabet, size_t n) {
    std::string s(n, ' ');
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (char& c : s) c = alphabet[pick(rng)];
    return s;
}

// Turns npos into -1, the form bm_search uses for no match, so both results can be compared
// directly.
i32 reference_find(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    return at == std::string::npos ? -1 : static_cast<i32>(at);
}

using WordMatcherTest = WordHostTest;

// Checks text_find_bytes for every needle length drawn and Boyer-Moore for the lengths it takes,
// both against std::string::find. All of them must report the first occurrence, not just any
// occurrence.
TEST_F(WordMatcherTest, BoyerMooreAndLiteralSearchAgreeWithReference) {
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        // Small alphabets make partial matches, repeated suffixes and shifts of every size.
        const std::string alphabet = round % 2 ? "ab" : "abc\n";
        // Gives lengths 1 to 60, and 201 to 260 on each fiftieth round, so both sides of the
        // 254-byte limit for a Boyer-Moore table can come up.
        const size_t m = 1 + rng() % 60 + (round % 50 == 0 ? 200 : 0);
        std::string needle = random_text(rng, alphabet, m);
        std::string text = random_text(rng, alphabet, rng() % 400);
        // Overwrites the tail without changing the length, so a match ends exactly on the last
        // byte. An earlier chance match can still exist, which is why the expected index is worked
        // out afterwards.
        if (round % 3 == 0 && text.size() > m) text.replace(text.size() - m, m, needle);  // at the end
        const i32 expected = reference_find(text, needle);

        const u8* hay = reinterpret_cast<const u8*>(text.data());
        const u8* got = text_find_bytes(hay, static_cast<i32>(text.size()), needle.data(),
                                        static_cast<i32>(m), services);
        // text_find_bytes answers with a pointer into the text or null; it becomes an index or -1
        // here to match the reference.
        const i32 got_at = got ? static_cast<i32>(got - hay) : -1;
        ASSERT_EQ(got_at, text.empty() ? -1 : expected) << "needle " << needle << " text " << text;

        // bm_prepare accepts exactly this range, as the next test pins down. A needle outside it
        // is checked through text_find_bytes alone.
        if (m >= 6 && m <= 254) {
            ByteSpan pattern = span_of(needle);
            ByteSpan t = span_of(text);
            BoyerMooreTable* table = nullptr;
            ASSERT_EQ(bm_prepare(&table, &pattern, services), STATUS_OK);
            ASSERT_EQ(bm_search(table, &t), expected) << "needle " << needle << " text " << text;
            bm_destroy(table, services);
        }
    }
}

// Probes both sides of each length limit: 5 and 255 are refused, 6 and 254 accepted. A null
// pattern and a failed allocation must give different statuses.
TEST_F(WordMatcherTest, BoyerMoorePreparationChecksItsPattern) {
    std::string text(300, 'x');
    struct Case {
        size_t length;
        Status expected;
    } cases[] = {{5, STATUS_BAD_ARGUMENT}, {6, STATUS_OK}, {254, STATUS_OK}, {255, STATUS_BAD_ARGUMENT}};
    for (const Case& c : cases) {
        ByteSpan pattern{reinterpret_cast<u8*>(text.data()), static_cast<u32>(c.length)};
        BoyerMooreTable* table = nullptr;
        EXPECT_EQ(bm_prepare(&table, &pattern, services), c.expected) << c.length;
        // Runs for the refused lengths too, where table started as null and no table was built.
        bm_destroy(table, services);
    }
    BoyerMooreTable* table = nullptr;
    EXPECT_EQ(bm_prepare(&table, nullptr, services), STATUS_BAD_ARGUMENT);
    // Makes the next allocation request fail. The pattern of 10 bytes is valid, so the status can
    // only come from the lack of memory.
    test_host_fail_allocation(host, 1);
    ByteSpan pattern{reinterpret_cast<u8*>(text.data()), 10};
    EXPECT_EQ(bm_prepare(&table, &pattern, services), STATUS_NO_MEMORY);
}

// Covers inputs at the limits of text_find_naive and text_find_bytes. The two differ on an empty
// needle: the naive search returns the start of the text, while text_find_bytes returns null.
TEST_F(WordMatcherTest, NaiveSearchEdges) {
    std::string text = "hello world";
    std::string empty;
    std::string world = "world";
    std::string longer = "hello world!";
    ByteSpan t = span_of(text);
    ByteSpan e = span_of(empty);
    ByteSpan w = span_of(world);
    ByteSpan l = span_of(longer);
    EXPECT_EQ(text_find_naive(&t, &w), t.data + 6);
    EXPECT_EQ(text_find_naive(&t, &e), t.data);  // empty needle: the text's start
    EXPECT_EQ(text_find_naive(&e, &w), nullptr);
    EXPECT_EQ(text_find_naive(&t, &l), nullptr);  // longer than the text
    // These three calls each spoil one argument: an empty needle, null services and a text length
    // of 0. The word "world" is in the buffer, so the last two would find it if the argument were
    // ignored.
    EXPECT_EQ(text_find_bytes(t.data, 11, "", 0, services), nullptr);
    EXPECT_EQ(text_find_bytes(t.data, 11, "world", 5, nullptr), nullptr);
    EXPECT_EQ(text_find_bytes(t.data, 0, "world", 5, services), nullptr);

    // A NUL that needle and text hold at the same place ends the comparison as equal.
    std::string nul_text("ab\0x", 4);
    std::string nul_needle("ab\0y", 4);
    ByteSpan nt = span_of(nul_text);
    ByteSpan nn = span_of(nul_needle);
    // The strings differ only in their fourth byte, behind the NUL. A match at the start therefore
    // shows that the comparison ended at the NUL and never reached 'x' against 'y'.
    EXPECT_EQ(text_find_naive(&nt, &nn), nt.data);
}

// Every occurrence of every word at every offset, by brute force.
std::map<i32, std::vector<i32>> brute_force(const std::vector<TestWord>& words, const std::string& text) {
    // Only words that occur get an entry, so the size of the map is the number of distinct words
    // found, which the tests compare with cell.distinct.
    std::map<i32, std::vector<i32>> found;
    for (size_t i = 0; i < text.size(); ++i) {
        for (const TestWord& w : words) {
            // compare shortens its range at the end of the text, so a tail shorter than the word
            // compares unequal and does not read past the end.
            if (text.compare(i, w.text.size(), w.text) == 0 && i + w.text.size() <= text.size()) {
                // The outer loop runs over offsets, so each word's list comes out in ascending
                // order. The tests compare lists element by element and so demand that order from
                // the scan as well.
                found[w.id].push_back(static_cast<i32>(i));
            }
        }
    }
    return found;
}

// Builds 40 random words per round, scans a random text with the first trie and compares every
// slot of the position table with brute_force. Odd rounds use short texts, even rounds texts of at
// least 4096 bytes.
TEST_F(WordMatcherTest, AutomatonFindsEveryOccurrenceAsBruteForce) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        // Words over a tiny alphabet share prefixes, contain each other and overlap themselves.
        std::set<std::string> texts;
        // Words are 3 to 9 bytes long. Three is the least that fits the trie, which groups words
        // by their first three bytes; trie_insert refuses a word of two.
        const std::string alphabet = round % 3 == 0 ? "ab" : "abc\n";
        while (texts.size() < 40) texts.insert(random_text(rng, alphabet, 3 + rng() % 7));
        std::vector<TestWord> words;
        i32 id = 1;
        for (const std::string& t : texts) {
            words.push_back({id, t, 1});
            // Leaves gaps of up to 40 between ids so that unused slots lie among the used ones.
            // The fortieth word gets at most 1 + 39 * 40 = 1561, which stays within the highest id
            // trie_insert accepts, 1724. More words or wider gaps need this sum checked again.
            id += 1 + static_cast<i32>(rng() % 40);
        }
        WordMatcher* m = make_test_matcher(words, services);
        ASSERT_NE(m, nullptr);
        HostPool pool = host_pool_create(0x20000, 0x10000, 1, services);
        // Texts of 4096 bytes and more are scanned in four slices: words across their borders.
        const size_t length = round % 2 ? 1 + rng() % 3000 : 4096 + rng() % 12000;
        // The letters x, y and z occur in no word, so they break up the text and make near misses
        // as well as matches.
        std::string text = random_text(rng, alphabet + "xyz", length);
        ByteSpan t = span_of(text);
        WordStream cell{};
        ASSERT_EQ(trie_scan(&t, m->tries[0], &cell, pool, services), STATUS_OK);

        const auto expected = brute_force(words, text);
        i32 total = 0;
        // Goes over all slots, not just the ids in use, so a position filed under a wrong id is
        // caught too. For an unused id the wanted list is empty.
        for (i32 w = 0; w < WORD_TABLE_SLOTS; ++w) {
            const auto it = expected.find(w);
            const std::vector<i32> want = it == expected.end() ? std::vector<i32>{} : it->second;
            ASSERT_EQ(positions_of(cell.positions->word[w]), want) << "word " << w << " round " << round;
            total += static_cast<i32>(want.size());
        }
        // total counts occurrences and distinct counts words that occur at least once: a word
        // found at three offsets adds 3 to the first and 1 to the second.
        EXPECT_EQ(cell.total, total);
        EXPECT_EQ(cell.distinct, static_cast<i32>(expected.size()));
        host_pool_destroy(pool, services);
        matcher_destroy(m, services);
    }
}

// Uses a text small enough to check by hand for overlaps, a match on the last byte, very short
// texts, bad arguments and a failed allocation.
TEST_F(WordMatcherTest, ScanEdges) {
    // "aaa" overlaps itself; "aaab" begins with "aab"'s neighbour; "xyz" ends the text.
    std::vector<TestWord> words = {{1, "aaa"}, {2, "aaab"}, {3, "xyz"}, {4, "xyzw"}};
    WordMatcher* m = make_test_matcher(words, services);
    ASSERT_NE(m, nullptr);
    HostPool pool = host_pool_create(0x20000, 0x10000, 1, services);
    std::string text = "aaaaab..xyz";
    ByteSpan t = span_of(text);
    WordStream cell{};
    ASSERT_EQ(trie_scan(&t, m->tries[0], &cell, pool, services), STATUS_OK);
    // The five a's at offsets 0 to 4 hold "aaa" at 0, 1 and 2. Only the last of these is followed
    // by the b at offset 5, so "aaab" is found at 2 alone and both words are recorded there.
    EXPECT_EQ(positions_of(cell.positions->word[1]), (std::vector<i32>{0, 1, 2}));
    EXPECT_EQ(positions_of(cell.positions->word[2]), (std::vector<i32>{2}));
    EXPECT_EQ(positions_of(cell.positions->word[3]), (std::vector<i32>{8}));  // ends at the end
    EXPECT_EQ(cell.positions->word[4], nullptr);                               // would run past it

    // Texts of one and two bytes give an empty table; an empty text is refused.
    for (u32 n : {1u, 2u}) {
        WordStream small{};
        ByteSpan s{t.data, n};
        ASSERT_EQ(trie_scan(&s, m->tries[0], &small, pool, services), STATUS_OK);
        // A text too short for any word still succeeds and must provide a table, so a caller can
        // read the slots without checking the pointer first.
        ASSERT_NE(small.positions, nullptr);
        for (i32 w = 0; w < WORD_TABLE_SLOTS; ++w) EXPECT_EQ(small.positions->word[w], nullptr);
    }
    WordStream untouched{};
    ByteSpan zero{t.data, 0};
    EXPECT_EQ(trie_scan(&zero, m->tries[0], &untouched, pool, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(trie_scan(&t, nullptr, &untouched, pool, services), STATUS_BAD_ARGUMENT);

    // An exhausted pool fails the scan and leaves the cell as it was.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(trie_scan(&t, m->tries[0], &cell, pool, services), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    // The cell still has the list from the first scan. The failed scan must neither clear it nor
    // leave a partial result, so a caller may go on using the older one.
    EXPECT_EQ(positions_of(cell.positions->word[1]), (std::vector<i32>{0, 1, 2}));
    host_pool_destroy(pool, services);
    matcher_destroy(m, services);
}

// Each refused call has one thing wrong and the rest valid, so its status can be traced to that
// argument. Ids run from 1 to 1724, and data must be present and longer than two bytes.
TEST_F(WordMatcherTest, TrieInsertChecksItsArguments) {
    TrieRoot* root = nullptr;
    ASSERT_EQ(trie_create(&root, services), STATUS_OK);
    HostPool pool = host_pool_create(0x1000, 0x1000, 1, services);
    std::string word = "abcdef";
    ByteSpan w = span_of(word);
    ByteSpan short_word{w.data, 2};
    ByteSpan no_data{nullptr, 6};
    EXPECT_EQ(trie_insert(root, &w, 0, pool, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(trie_insert(root, &w, 1725, pool, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(trie_insert(root, &no_data, 5, pool, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(trie_insert(root, &short_word, 5, pool, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(trie_insert(nullptr, &w, 5, pool, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(trie_insert(root, &w, 1724, pool, services), STATUS_OK);
    EXPECT_EQ(trie_compile(root, services), STATUS_OK);
    // The same word with a valid id was acceptable before trie_compile. Compiling closes the trie,
    // so all insertions have to come first.
    EXPECT_EQ(trie_insert(root, &w, 7, pool, services), STATUS_BAD_ARGUMENT);  // compiled
    trie_destroy(root, services);
    host_pool_destroy(pool, services);
}

// Fails the nth allocation of trie_compile for n from 1 to 10. After a failure the root must
// refuse to scan, keep its inserted words and compile on a second attempt.
TEST_F(WordMatcherTest, FailedCompilationCanBeRetried) {
    std::string a = "alpha";
    std::string b = "alphabet";
    ByteSpan wa = span_of(a);
    ByteSpan wb = span_of(b);
    HostPool pool = host_pool_create(0x1000, 0x1000, 1, services);
    for (u64 n = 1; n <= 10; ++n) {
        TrieRoot* root = nullptr;
        ASSERT_EQ(trie_create(&root, services), STATUS_OK);
        ASSERT_EQ(trie_insert(root, &wa, 1, pool, services), STATUS_OK);
        ASSERT_EQ(trie_insert(root, &wb, 2, pool, services), STATUS_OK);
        // Set only after both insertions, so the failure can hit nothing but the compilation. If
        // compiling makes fewer than n requests it succeeds, and the retry branch below is
        // skipped.
        test_host_fail_allocation(host, n, false);
        const Status first = trie_compile(root, services);
        test_host_clear_faults(host);
        if (first != STATUS_OK) {
            EXPECT_EQ(first, STATUS_NO_MEMORY);
            WordStream cell{};
            EXPECT_EQ(trie_scan(&wa, root, &cell, pool, services), STATUS_BAD_ARGUMENT) << "not compiled";
            // Compiles the same root without inserting again. The scan below then finds both words
            // at offset 0, which shows that neither was lost in the failed attempt.
            ASSERT_EQ(trie_compile(root, services), STATUS_OK) << n;
        }
        std::string text = "alphabet";
        ByteSpan t = span_of(text);
        WordStream cell{};
        ASSERT_EQ(trie_scan(&t, root, &cell, pool, services), STATUS_OK);
        EXPECT_EQ(positions_of(cell.positions->word[1]), (std::vector<i32>{0}));
        EXPECT_EQ(positions_of(cell.positions->word[2]), (std::vector<i32>{0}));
        trie_destroy(root, services);
    }
    host_pool_destroy(pool, services);
}

// Pins the shape of stream_subset_table: ids from 1 to 1724, all pairs of trie 1 before those of
// trie 2, and no id twice within one trie. An id may belong to both. A change to the table has to
// update the three counts below.
TEST(StreamSubsetTable, HoldsTheTwoWordSetsWithoutRepeats) {
    std::set<i32> trie1, trie2;
    i32 in_trie1 = 0, in_trie2 = 0;
    for (const StreamSubsetPair& p : stream_subset_table) {
        ASSERT_GE(p.id, 1);
        ASSERT_LE(p.id, 1724);
        if (p.trie == 1) {
            // in_trie2 leaves zero at the first pair of trie 2, so a trie 1 pair after that fails
            // here.
            ASSERT_EQ(in_trie2, 0) << "trie 1 pairs come first";
            ++in_trie1;
            EXPECT_TRUE(trie1.insert(p.id).second) << p.id;
        } else {
            ASSERT_EQ(p.trie, 2);
            ++in_trie2;
            EXPECT_TRUE(trie2.insert(p.id).second) << p.id;
        }
    }
    EXPECT_EQ(in_trie1, 126);
    EXPECT_EQ(in_trie2, 306);
    std::vector<i32> both;
    std::set_intersection(trie1.begin(), trie1.end(), trie2.begin(), trie2.end(), std::back_inserter(both));
    // 50 ids are in both sets, so the 126 + 306 = 432 pairs name 382 different words.
    EXPECT_EQ(both.size(), 50u);
}

// Compares each word the matcher holds with the built-in dictionary and checks that a Boyer-Moore
// table exists exactly where the length allows one.
TEST_F(WordMatcherTest, MatcherHoldsTheVocabulary) {
    WordMatcher* m = nullptr;
    ASSERT_EQ(matcher_create(&m, services), STATUS_OK);
    i32 with_tables = 0;
    for (i32 id = 1; id <= 1724; ++id) {
        const ByteSpan* w = m->words[id];
        ASSERT_NE(w, nullptr);
        const i32 n = dict1_word_length(id);
        ASSERT_EQ(static_cast<i32>(w->length), n);
        std::vector<u8> copy(static_cast<size_t>(n) + 1);
        dict1_copy_word(id, copy.data(), n + 1);
        // Compares one byte more than the word's length, so the byte that follows the word in the
        // matcher must also equal the one in the copy. Storing words without that extra byte would
        // break this.
        EXPECT_EQ(std::memcmp(w->data, copy.data(), static_cast<size_t>(n) + 1), 0) << id;
        EXPECT_EQ(m->bm_tables[id] != nullptr, n >= 6 && n <= 254) << id;
        with_tables += m->bm_tables[id] ? 1 : 0;
    }
    EXPECT_EQ(m->words[0], nullptr);
    // The count holds only for the built-in vocabulary. Without one, word 1 has no length and the
    // number is not checked.
    if (dict1_word_length(1) > 0) {
        EXPECT_EQ(with_tables, 1345);
    }
    EXPECT_EQ(matcher_destroy(m, services), STATUS_OK);
    EXPECT_EQ(matcher_create(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(matcher_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
}

// The trie walk read step by step: at each offset the leaves of the text's three-byte prefix in
// ascending text order; a leaf longer than the rest of the text is skipped, an equal one recorded,
// one that sorts below the text passed over, and the first one above the text ends the offset.
std::map<i32, std::vector<i32>> literal_trie_walk(const std::vector<std::pair<std::string, i32>>& words,
                                                  const std::string& t) {
    // Keyed by the first three bytes, as the trie's own lookup is. Each list is sorted below
    // because the early break in the walk depends on ascending order.
    std::map<std::string, std::vector<std::pair<std::string, i32>>> leaves;
    for (const auto& w : words) leaves[w.first.substr(0, 3)].push_back(w);
    for (auto& [prefix, list] : leaves) std::sort(list.begin(), list.end());  // unsigned bytes
    std::map<i32, std::vector<i32>> found;
    const size_t n = t.size();
    // Written as i + 3 <= n because n - 3 would wrap round for a text shorter than three bytes.
    for (size_t i = 0; i + 3 <= n; ++i) {
        // A NUL as the second or third byte ends the offset before any lookup. A NUL as the first
        // byte is not tested here.
        if (t[i + 1] == '\0' || t[i + 2] == '\0') continue;
        const auto it = leaves.find(t.substr(i, 3));
        if (it == leaves.end()) continue;
        for (const auto& [text, id] : it->second) {
            // Has to go on, not stop: a later leaf can be shorter. With "abcb" left in the text,
            // the leaf "abcaaa" is too long and is skipped, and the next one, "abcb", still
            // matches.
            if (text.size() > n - i) continue;
            int c = 0;
            // Starts at 3 because the lookup has already matched the first three bytes. The first
            // difference decides the order, taken on unsigned bytes as in the sort.
            for (size_t k = 3; k < text.size() && c == 0; ++k) {
                c = static_cast<u8>(text[k]) - static_cast<u8>(t[i + k]);
            }
            if (c == 0) {
                // The walk continues after a match, since longer words that begin with this one
                // sort behind it and may match at the same offset.
                found[id].push_back(static_cast<i32>(i));
            } else if (c > 0) {
                // Later leaves sort no lower than this one, so they are above the text as well and
                // cannot match. With "abcd" in the text, the leaf "abce" ends the offset and
                // "abcf" is never tried.
                break;
            }
        }
    }
    return found;
}

// Scans texts built from the real vocabulary with every trie of the matcher and compares the
// results with literal_trie_walk, which models the walk's rules and not just plain substring
// search.
TEST_F(WordMatcherTest, VocabularyStreamsAgreeWithTheLiteralTrieWalk) {
    if (dict1_word_length(1) <= 0) GTEST_SKIP() << "no built-in vocabulary";
    WordMatcher* m = nullptr;
    ASSERT_EQ(matcher_create(&m, services), STATUS_OK);
    auto word = [&](i32 id) {
        return std::string(reinterpret_cast<const char*>(m->words[id]->data), m->words[id]->length);
    };
    // Set 0 holds the whole vocabulary. The others are filled from stream_subset_table, whose trie
    // number is used directly as the index of the set and so of the matcher's trie.
    std::vector<std::pair<std::string, i32>> sets[WORD_STREAM_COUNT];
    for (i32 id = 1; id <= 1724; ++id) sets[0].push_back({word(id), id});
    for (const StreamSubsetPair& p : stream_subset_table) sets[p.trie].push_back({word(p.id), p.id});

    // Vocabulary words, some cut short or glued to the next, between assorted separators.
    std::mt19937 rng(23);
    // The NUL needs the count constructor, because a "\0" literal would convert to an empty
    // string. The empty separator glues words together, so matches can also arise across the seam.
    const std::string separators[] = {"", " ", "(", ".", "\n", std::string(1, '\0'), "\xff", "=\""};
    // One length lies below the 4096 bytes at which a scan is split into slices and one above it,
    // so both ways of scanning meet the real vocabulary.
    for (size_t length : {1500u, 20000u}) {
        std::string text;
        while (text.size() < length) {
            std::string w = word(1 + static_cast<i32>(rng() % 1724));
            // Both cuts can hit the same word. A cut word is often a near miss that shares its
            // three-byte prefix with whole words, which exercises the skipping and stopping rules.
            if (rng() % 4 == 0) w.pop_back();
            if (rng() % 5 == 0) w.erase(0, 1);
            text += w + separators[rng() % std::size(separators)];
        }
        ByteSpan t = span_of(text);
        HostPool pool = host_pool_create(0x20000, 0x10000, 1, services);
        for (i32 s = 0; s < WORD_STREAM_COUNT; ++s) {
            WordStream cell{};
            ASSERT_EQ(trie_scan(&t, m->tries[s], &cell, pool, services), STATUS_OK);
            const auto expected = literal_trie_walk(sets[s], text);
            i32 total = 0;
            for (i32 w = 0; w < WORD_TABLE_SLOTS; ++w) {
                const auto it = expected.find(w);
                const std::vector<i32> want = it == expected.end() ? std::vector<i32>{} : it->second;
                ASSERT_EQ(positions_of(cell.positions->word[w]), want) << "stream " << s << " word " << w;
                total += static_cast<i32>(want.size());
            }
            EXPECT_EQ(cell.total, total) << s;
            EXPECT_EQ(cell.distinct, static_cast<i32>(expected.size())) << s;
            // Guards against an empty success: if neither side found anything, the comparisons
            // above would pass without testing the trie.
            EXPECT_GT(total, 0) << s;
        }
        host_pool_destroy(pool, services);
    }
    matcher_destroy(m, services);
}

// Counts the requests of one successful matcher_create, then repeats the creation with a failure
// at selected requests. Each attempt must report the lack of memory, leave the pointer null and
// give back all blocks and pools.
TEST_F(WordMatcherTest, MatcherCreationFailuresFreeEverything) {
    const u64 before = test_host_stats(host).requests;
    WordMatcher* m = nullptr;
    ASSERT_EQ(matcher_create(&m, services), STATUS_OK);
    // Read before matcher_destroy, so that the difference covers creation alone. The failure
    // points are numbered from 1 to this count.
    const u64 requests = test_host_stats(host).requests - before;
    matcher_destroy(m, services);
    // A spread of failure points: the first ones, ones in the word loop and the last ones.
    std::set<u64> points = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, requests - 2, requests - 1, requests};
    // The step grows with the number of requests, which adds at most 23 points however large the
    // vocabulary is. For 2300 requests the step is 101.
    for (u64 n = 11; n < requests; n += requests / 23 + 1) points.insert(n);
    for (u64 n : points) {
        // Taken anew for each point, so a block leaked at one point is reported there and does not
        // fail the points after it.
        const u64 live = test_host_stats(host).live_blocks;
        test_host_fail_allocation(host, n, false);
        m = nullptr;
        EXPECT_EQ(matcher_create(&m, services), STATUS_NO_MEMORY) << "request " << n;
        test_host_clear_faults(host);
        EXPECT_EQ(m, nullptr);
        EXPECT_EQ(test_host_stats(host).live_blocks, live) << "request " << n;
        EXPECT_EQ(test_host_stats(host).live_pools, 0u) << "request " << n;
    }
}

// Runs matcher_find_word and matcher_seek_word over a text where "val" starts at 18, inside
// "eval", and "unescape" at 4 and 26. Matches need no word boundary.
TEST_F(WordMatcherTest, FindAndSeekWord) {
    // Word 20 is short (naive search), word 21 long (its Boyer-Moore table).
    WordMatcher* m = make_test_matcher({{20, "val"}, {21, "unescape"}}, services);
    ASSERT_NE(m, nullptr);
    std::string text = "x = unescape(v); eval(x); unescape";
    ByteSpan t = span_of(text);
    EXPECT_EQ(matcher_find_word(m, &t, 20), t.data + 18);
    EXPECT_EQ(matcher_find_word(m, &t, 21), t.data + 4);

    ByteSpan out{};
    ASSERT_TRUE(matcher_seek_word(m, &t, &out, 20));
    EXPECT_EQ(out.data, t.data + 18);
    // The out span runs from the match to the end of the text, not just over the word: here 34 -
    // 18 = 16 bytes.
    EXPECT_EQ(out.length, text.size() - 18);
    EXPECT_TRUE(matcher_seek_word(m, &t, nullptr, 21));

    // The text span itself as the out span: successive seeks walk forward.
    ByteSpan walk = t;
    ASSERT_TRUE(matcher_seek_word(m, &walk, &walk, 21));
    EXPECT_EQ(walk.data, t.data + 4);
    // Steps one byte past the start of the match; without this the next seek would find the same
    // occurrence again. The length must shrink with the pointer to keep the end of the text in
    // place.
    walk.data += 1;
    walk.length -= 1;
    ASSERT_TRUE(matcher_seek_word(m, &walk, &walk, 21));
    EXPECT_EQ(walk.data, t.data + 26);
    // The second match starts at 26 of 34 bytes, so the span is exactly the 8 bytes of "unescape".
    EXPECT_EQ(walk.length, 8u);

    ByteSpan empty{t.data, 0};
    ByteSpan no_data{nullptr, 5};
    EXPECT_EQ(matcher_find_word(m, &empty, 20), nullptr);
    EXPECT_EQ(matcher_find_word(m, &no_data, 20), nullptr);
    EXPECT_EQ(matcher_find_word(nullptr, &t, 20), nullptr);
    // 0, -1 and 1725 lie outside the id range, while 22 is a valid id for which this matcher was
    // given no word.
    for (i32 id : {0, -1, 1725, 22}) EXPECT_EQ(matcher_find_word(m, &t, id), nullptr) << id;
    EXPECT_FALSE(matcher_seek_word(m, &t, &out, 1725));
    matcher_destroy(m, services);
}

// Builds the text from the dictionary's own words, so the test need not know their content. It
// checks the presence test, both counting modes and the refused arguments.
TEST_F(WordMatcherTest, DictionaryTwoTests) {
    // A text made of dictionary-2 words 1 and 3 (whatever they are).
    u8 w1[64] = {};
    u8 w3[64] = {};
    // Copies at most 63 bytes into a zeroed buffer of 64, so the last byte stays zero.
    const i32 n1 = dict_copy_word(DICT_2, 1, w1, 63);
    const i32 n3 = dict_copy_word(DICT_2, 3, w3, 63);
    std::string text = "--" + std::string(reinterpret_cast<char*>(w1), static_cast<size_t>(n1)) + "--" +
                       std::string(reinterpret_cast<char*>(w3), static_cast<size_t>(n3)) + "--";
    ByteSpan t = span_of(text);
    const i32 ids[] = {1, 0, 3};
    const i32 absent_first[] = {0, 1, 3};
    if (n1 > 0 && n3 > 0) {
        EXPECT_TRUE(dict2_occurs_in(1, &t, services));
        EXPECT_TRUE(dict2_occurs_in(3, &t, services));
        // Id 0 in the middle is never found. With the flag at 0 the count goes on past it and
        // reaches 2; with the flag at 1 it stops there, so word 3 is not counted although it
        // occurs.
        EXPECT_EQ(dict2_count_present(t.data, static_cast<i32>(t.length), ids, 3, 0, services), 2);
        EXPECT_EQ(dict2_count_present(t.data, static_cast<i32>(t.length), ids, 3, 1, services), 1);
    }
    // Stopping at the first miss when the first id is absent counts nothing.
    EXPECT_EQ(dict2_count_present(t.data, static_cast<i32>(t.length), absent_first, 3, 1, services), 0);
    EXPECT_FALSE(dict2_occurs_in(0, &t, services));
    EXPECT_FALSE(dict2_occurs_in(579, &t, services));
    EXPECT_FALSE(dict2_occurs_in(1, &t, nullptr));
    ByteSpan one{t.data, 1};
    EXPECT_FALSE(dict2_occurs_in(1, &one, services));
    EXPECT_EQ(dict2_count_present(nullptr, 5, ids, 3, 0, services), 0);
    EXPECT_EQ(dict2_count_present(t.data, static_cast<i32>(t.length), nullptr, 3, 0, services), 0);
}

}  // namespace
