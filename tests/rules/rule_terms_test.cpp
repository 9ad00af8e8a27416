// The rule toolkit's terms: comparisons, checked spans, word-index terms as the rules call them,
// text searches over spans, statistics and features, work buffers.
#include "rules/toolkit/rule_context.h"
#include "tests/rules/rules_fixture.h"
#include "text/dictionaries.h"

namespace {

TEST(RuleComparisons, SignedAndUnsignedWindows) {
    struct Case {
        i32 x, a, b;
        bool in_signed, in_unsigned;
    } cases[] = {
        {1500, 1500, 1900, true, true},   {1900, 1500, 1900, true, true},
        {1901, 1500, 1900, false, false}, {1499, 1500, 1900, false, false},
        {-1, 0, 100, false, false},       {-1, -5, 5, true, true},
        // Bounds the wrong way round: the signed test never holds, the unsigned one holds for
        // every x outside (b, a).
        {5, 10, 0, false, false},         {20, 10, 0, false, true},
    };
    // The unsigned results agree with comparing x - a to b - a as unsigned numbers: for 20 with
    // bounds 10 and 0, 10 is not above 0xFFFFFFF6, so the test holds.
    for (const Case& c : cases) {
        EXPECT_EQ(in(c.x, c.a, c.b), c.in_signed) << c.x << " in " << c.a << ".." << c.b;
        EXPECT_EQ(in_u(c.x, c.a, c.b), c.in_unsigned) << c.x << " in [" << c.a << ", " << c.b << "]";
    }
    // Position 0 is a match at the start of the text, so a position must not be tested as a plain
    // truth value.
    EXPECT_TRUE(found(0));
    EXPECT_FALSE(found(-1));
}

TEST(RuleSpans, SpansThatDoNotFitAreRefused) {
    std::string text = "0123456789";
    const ByteSpan x{reinterpret_cast<u8*>(text.data()), 10};
    ByteSpan out{};
    // The end is exclusive: 2 to 5 takes the three bytes at offsets 2, 3 and 4.
    EXPECT_TRUE(slice(x, 2, 5, &out));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data), out.length), "234");
    EXPECT_TRUE(slice(x, 10, 10, &out));  // empty, at the end: inside
    EXPECT_EQ(out.length, 0u);

    struct Case {
        const char* what;
        bool ok;
    };
    const Case refused[] = {
        {"begins before 0", slice(x, -1, 3, &out)},
        {"ends past the end", slice(x, 8, 11, &out)},
        {"reversed", slice(x, 5, 4, &out)},
        {"n past the end", slice_n(x, 7, 4, &out)},
        {"n negative", slice_n(x, 3, -1, &out)},
        {"a + n wraps", slice_n(x, 0x7FFFFFF0, 0x20, &out)},
        {"from past the end", slice_from(x, 11, &out)},
        {"head longer than x", slice_head(x, 11, &out)},
        {"tail longer than x", slice_tail(x, 11, &out)},
        {"no bytes", slice(ByteSpan{nullptr, 0}, 0, 0, &out)},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(c.ok) << c.what;
    }
    // The last successful slice left out pointing at the end of the text, so null here shows that
    // a refusal clears the result instead of leaving an old span behind.
    EXPECT_EQ(out.data, nullptr);
    EXPECT_TRUE(slice_tail(x, 3, &out));
    EXPECT_EQ(out.data, x.data + 7);

    // The clipped form cuts the span to the text instead.
    EXPECT_TRUE(slice_clipped(x, -5, 3, &out));
    // -5 to 3 becomes 0 to 3, and below 8 to 100 becomes 8 to 10. A span that begins past the end,
    // such as 12 to 20, has nothing left and is refused.
    EXPECT_EQ(out.data, x.data);
    EXPECT_EQ(out.length, 3u);
    EXPECT_TRUE(slice_clipped(x, 8, 100, &out));
    EXPECT_EQ(out.length, 2u);
    EXPECT_FALSE(slice_clipped(x, 12, 20, &out));
    EXPECT_EQ(out.length, 0u);

    // Bytes outside read as -1 and have no class.
    EXPECT_EQ(byte_at(x, 0), '0');
    EXPECT_EQ(byte_at(x, 10), -1);
    EXPECT_EQ(byte_at(x, -1), -1);
    EXPECT_TRUE(byte_is(x, 9, CHAR_DIGIT));
    EXPECT_FALSE(byte_is(x, 10, CHAR_DIGIT));
    // The literal is split because a hex escape takes in all hex digits that follow, and the
    // letter a would be read as one of them.
    std::string high = "\xC3" "a";
    const ByteSpan h{reinterpret_cast<u8*>(high.data()), 2};
    EXPECT_FALSE(byte_is(h, 0, CHAR_LETTER | CHAR_NAME));
}

TEST(RuleStatistics, PercentAndPerMille) {
    EXPECT_EQ(pct(50, 200), 25);
    EXPECT_EQ(pct(0, 200), 0);
    // A part larger than the whole answers 0, not a percentage above 100. per_mille has no such
    // limit: -7 * 1000 / 2 is -3500. A zero divisor answers 0.
    EXPECT_EQ(pct(201, 200), 0);
    EXPECT_EQ(per_mille(3, 1000), 3);
    EXPECT_EQ(per_mille(-7, 2), -3500);
    EXPECT_EQ(per_mille(5, 0), 0);
    std::string text = "ab12 ;";
    const ByteSpan x{reinterpret_cast<u8*>(text.data()), 6};
    EXPECT_EQ(digits(x), 2);
    EXPECT_EQ(letters(x), 2);
    EXPECT_EQ(others(x), 2);
    EXPECT_EQ(digits(ByteSpan{nullptr, 0}), 0);
    EXPECT_EQ(entropy(ByteSpan{nullptr, 0}), 0);
}

class RuleTermsTest : public TokenRuleScanTest {};

TEST_F(RuleTermsTest, UpperBoundZeroMeansNoUpperBound) {
    // Word 7 at offsets 0, 20, 40; word 8 at 60.
    set_text(compose(80, {{0, tok(7)}, {20, tok(7)}, {40, tok(7)}, {60, tok(8)}}));
    RuleContext r(&state, list);
    // Both calls answer 0, the first position of word 7. The difference shows that a bound that
    // merely works out as 0 is treated like a literal 0.
    const i32 computed_zero = r.next(7) - r.next(7, 0);  // a computed upper bound that is 0
    EXPECT_EQ(r.count(7, 10, computed_zero), 2);
    EXPECT_EQ(r.c(7, 10, 0), 2);
    EXPECT_EQ(r.count_from(7, 10), 2);
    EXPECT_TRUE(r.has(7, 41, 0) == false);
    EXPECT_TRUE(r.has(7, 40, computed_zero));
    // Only the word at 20 starts within 10 to 39. In the case with -50 and 20, the words at 0 and
    // 20 both count, so the upper bound is inclusive.
    EXPECT_EQ(r.count(7, 10, 39), 1);
    EXPECT_EQ(r.count(7, 30, 10), 0);  // reversed, with a real upper bound
    EXPECT_EQ(r.count(7, -50, 20), 2);  // a negative lower bound bounds nothing
    // A count outside the limits answers 0 and is not cut to fit: three words do not pass 1 to 2,
    // but they pass 3 to 3.
    EXPECT_EQ(r.countb(7, 0, 0, 1, 2), 0);
    EXPECT_EQ(r.cntb(7, 0, 0, 3, 3), 3);
    // "count in lo..hi" as a bounded count: 0 never passes, even with lo = 0.
    EXPECT_FALSE(r.count_in(9, 0, 0, 0, 5));
    EXPECT_TRUE(r.count_in(7, 0, 0, 0, 5));
}

TEST_F(RuleTermsTest, PositionsAndMinusOneAnswers) {
    set_text(compose(100, {{5, tok(7)}, {30, tok(8)}, {50, tok(7)}, {90, tok(9)}}));
    RuleContext r(&state, list);
    EXPECT_EQ(r.next(7), 5);
    EXPECT_EQ(r.nx(7, 6), 50);
    EXPECT_EQ(r.next(7, 51), -1);
    EXPECT_EQ(r.next(1725), -1);  // outside the dictionary
    // last looks backwards from an inclusive upper bound: the word at 50 is past 49, so the one at
    // 5 is the answer.
    EXPECT_EQ(r.last(7, 49), 5);
    EXPECT_EQ(r.last(7, 4), -1);
    EXPECT_TRUE(r.no(10));
    // A position term that is -1 fails every window whose lower end is 0 or more.
    EXPECT_FALSE(in(r.next(10), 0, 100));
    // Read as unsigned, -1 is 0xFFFFFFFF, far above 100, so the unsigned window refuses it too.
    EXPECT_FALSE(in_u(r.next(10), 0, 100));
    // The other stream was never built.
    EXPECT_EQ(r.on(2).next(7), -1);
    EXPECT_EQ(r.on(2).count(7), 0);
}

TEST_F(RuleTermsTest, SequencesWithWindowsAndAnchors) {
    // 7 at 0, 8 at 25, 9 at 50; a second chain 7 at 200, 8 at 210, 9 at 220.
    set_text(compose(300, {{0, tok(7)}, {25, tok(8)}, {50, tok(9)},
                           {200, tok(7)}, {210, tok(8)}, {220, tok(9)}}));
    RuleContext r(&state, list);
    EXPECT_EQ(r.seq(50, 0, {7, 8, 9}), 50);    // last word exactly window bytes after the first
    EXPECT_EQ(r.seq(49, 0, {7, 8, 9}), 220);   // too far: the search starts again at the next 7
    // The second chain spans 220 - 200 = 20 bytes, one more than the window allows, and no other
    // chain follows.
    EXPECT_EQ(r.seq(19, 0, {7, 8, 9}), -1);
    const i32 p = r.seq(50, 0, {7, 8});
    EXPECT_EQ(p, 25);
    // Starting at 26 passes over the word 7 at 0, so the next chain begins at 200 and ends at 220.
    EXPECT_EQ(r.seq(50, p + 1, {7, 8, 9}), 220);  // anchored after the first chain
    EXPECT_EQ(r.seq(10, 0, {9}), 50);             // a single word: its first position
    // The start is -20. Unlike the negative lower bound of count, it makes the search fail,
    // although word 7 stands at 0.
    EXPECT_EQ(r.seq(100, 300 - 320, {7}), -1);    // a start counted back past 0
    EXPECT_EQ(r.seq(-1, 0, {7, 8}), -1);
    EXPECT_EQ(r.seqn(50, 0, {7, 8, 9}), 50);
    // within: (last start + 1 - first start) <= window.
    EXPECT_TRUE(r.within(51, 0, {7, 8, 9}));
    EXPECT_TRUE(r.within(21, 0, {7, 8, 9}));  // the second chain
    EXPECT_FALSE(r.within(20, 0, {7, 8, 9}));
    EXPECT_TRUE(r.inorder({7, 9, 8}));  // 7 at 0, 9 at 50, 8 at 210
    // The second 9 has to be a later one, at 220, and no 7 follows it. Matching the 9 at 50 twice
    // would have let the 7 at 200 complete the order.
    EXPECT_FALSE(r.inorder({9, 9, 7}));
}

TEST_F(RuleTermsTest, DelimitedAndWholeWords) {
    // Word 7 stands at 1 with a letter before it, at 5 with a letter after it, and at 10 between
    // spaces. The tests below tell these three apart.
    set_text(cat({"x", tok(7), " ", tok(7), "y ", tok(7), " ", tok(8), "."}));
    RuleContext r(&state, list);
    const i32 second = r.next(7, r.next(7) + 1);
    const i32 third = r.next(7, second + 1);
    EXPECT_EQ(r.delimited(7, 0, r.W, WORDIDX_NO_LETTER_BEFORE), second);
    EXPECT_EQ(r.dl(7, 0, r.W, WORDIDX_NO_LETTER_BEFORE | WORDIDX_NO_LETTER_AFTER), third);
    EXPECT_EQ(r.delimited(7, len(r.W), r.W, 1), -1);
    EXPECT_EQ(r.delim(7, 0, WORDIDX_NO_LETTER_BEFORE), second);
    EXPECT_EQ(r.delimited(7, second + 1, 3), third);
    // Of the three 7s only the last is free on both sides, and the 8 between a space and a full
    // stop counts as well.
    EXPECT_EQ(r.whole_words(r.W, {7, 8}), 2);
    EXPECT_EQ(r.wholewords({7}), 1);
    // 1725 lies outside the dictionary and adds nothing to the count.
    EXPECT_EQ(r.cww(r.W, {8, 1725}), 1);
}

TEST_F(RuleTermsTest, SearchesOverSpans) {
    set_text(cat({"ab", tok(7), "--", tok(8), tok(7), "xyz"}));
    RuleContext r(&state, list);
    EXPECT_EQ(r.find_word(r.W, 7), 2);
    EXPECT_EQ(r.wfind(r.W, 9), -1);
    // The two letters and the three-byte token for word 7 come first, so the dashes are at 5.
    EXPECT_EQ(r.find_bytes(r.W, "--"), 2 + static_cast<i32>(tok(7).size()));
    EXPECT_EQ(r.bytes(r.W, "zz"), -1);
    // A refused span finds nothing.
    ByteSpan refused{};
    EXPECT_FALSE(slice(r.W, 3, 1000, &refused));
    EXPECT_EQ(r.find_word(refused, 7), -1);
    EXPECT_EQ(r.find_bytes(refused, "ab"), -1);
    EXPECT_FALSE(r.d2in(1, refused));
    EXPECT_EQ(r.hash(refused), 0u);

    // seek: each word at or after the previous match; a word listed twice matches the same one.
    ByteSpan v = r.W;
    EXPECT_TRUE(r.seek_words(&v, {7, 7, 8, 7}));
    // The span is left at the start of the last match, not after it: word 8 is at 7 and the final
    // 7 at 10. That is why a word listed twice in a row can match the same place.
    EXPECT_EQ(v.data, r.W.data + r.find_word(r.W, 8) + tok(8).size());
    v = r.W;
    // After the 8 at 7 and the 7 at 10 no further 8 follows, so the whole chain fails.
    EXPECT_FALSE(r.seek_words(&v, {8, 7, 8}));
    ByteSpan w = r.W;
    EXPECT_TRUE(r.wseek(&w, 8));
    // wseek moves the beginning to the match and keeps the end, which leaves 16 - 7 = 9 bytes.
    EXPECT_EQ(len(w), len(r.W) - r.find_word(r.W, 8));

    EXPECT_EQ(r.hash(r.W), test_host_crc32(0xFFFFFFFFu, r.W.data, r.W.length));
}

TEST_F(RuleTermsTest, DictionaryPrefixSearches) {
    u8 word[64] = {};
    const i32 n = dict_copy_word(DICT_2, 472, word, sizeof word);
    // The text below holds just three bytes of the word. A word of that length would be there in
    // full and the negative checks would lose their point.
    ASSERT_GT(n, 3);
    const std::string w(reinterpret_cast<char*>(word), n);
    set_text(cat({"0123", w.substr(0, 3), "...."}));
    RuleContext r(&state, list);
    EXPECT_EQ(r.d2find(472, 3, r.W), 4);    // its first 3 bytes
    EXPECT_EQ(r.d2find(472, 31, r.W), n > 3 ? -1 : 4);
    // An empty prefix finds nothing; it does not match at offset 0.
    EXPECT_EQ(r.d2find(472, 0, r.W), -1);
    EXPECT_EQ(r.d2find(579, 31, r.W), -1);  // past the dictionary: nothing copied
    EXPECT_FALSE(r.d2in(472, r.W));
    set_text(cat({"ab", w, "cd"}));
    RuleContext r2(&state, list);
    EXPECT_TRUE(r2.d2in(472, r2.W));
    ByteSpan from{};
    ASSERT_TRUE(slice_from(r2.W, 2, &from));
    // pre2 looks only at the beginning of the span: it holds once the two leading letters are cut
    // off and fails on the full text.
    EXPECT_TRUE(pre2(from, 472));
    EXPECT_FALSE(pre2(r2.W, 472));
    ByteSpan short_head{};
    ASSERT_TRUE(slice_n(r2.W, 2, n - 1, &short_head));
    EXPECT_FALSE(pre2(short_head, 472));  // shorter than the word
}

TEST_F(RuleTermsTest, HistogramPunctuationAndFeatures) {
    set_text("a = '1' + '2'; b == 3;;;;");
    RuleContext r(&state, list);
    // Single bytes are counted, so the double equals sign adds two to the one before it.
    EXPECT_EQ(r.H['='], 3);
    EXPECT_EQ(r.H[';'], 5);
    EXPECT_EQ(r.topbyte(), ' ');
    // The punctuation counts are filled on demand: building the context leaves them alone, and the
    // first call of P fills them and sets the flag.
    EXPECT_FALSE(state.counts_filled);
    EXPECT_EQ(r.P(0), 1);  // '+' then a quote, spaced
    EXPECT_TRUE(state.counts_filled);
    EXPECT_EQ(r.P(53), 0);
    EXPECT_EQ(r.P(-1), 0);
    state.punctuation = nullptr;
    RuleContext without(&state, list);
    EXPECT_FALSE(without.Pfill());
    EXPECT_EQ(without.P(0), 0);

    ASSERT_EQ(features_set_number(features, 15013, 42), STATUS_OK);
    ASSERT_EQ(features_set_flag(features, 10012, 1), STATUS_OK);
    EXPECT_EQ(r.F(15013), 42);
    EXPECT_EQ(r.F(10012), 1);
    EXPECT_EQ(r.F(15014), 0);  // never set
    EXPECT_EQ(r.F(10011), 0);
    EXPECT_EQ(r.F_bytes(18002).length, 0u);
}

TEST_F(RuleTermsTest, MissingPartsReadAsEmpty) {
    RuleContext r(nullptr, nullptr);
    // Even with no needs named, a null state is refused. The terms below still answer 0, -1 or
    // false, so they can be called without a guard.
    EXPECT_EQ(r.require(0), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(r.H['a'], 0);
    EXPECT_EQ(r.count(7), 0);
    EXPECT_EQ(r.seq(10, 0, {7}), -1);
    EXPECT_EQ(r.find_word(r.W, 7), -1);
    EXPECT_EQ(r.F(15010), 0);
    EXPECT_EQ(r.P(3), 0);
    EXPECT_EQ(r.elements(), 0);
    EXPECT_FALSE(r.block(0, 1000, {7}));
    EXPECT_FALSE(r.first_block());
    ScriptWalk walk(r);
    EXPECT_FALSE(walk.next());
    EXPECT_EQ(walk.language(), 1);
    ByteSpan value{};
    EXPECT_FALSE(r.val(r.first(91), 133, &value));
}

TEST_F(RuleTermsTest, GuardsNameWhatIsMissing) {
    set_text("some working text");
    RuleContext r(&state, list);
    EXPECT_EQ(r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION | RULE_NEEDS_FEATURES |
                        RULE_NEEDS_RAW_TEXT),
              STATUS_OK);
    struct Case {
        const char* what;
        u32 needs;
        void (*take_away)(ScanState&);
    } cases[] = {
        {"scan text bytes", RULE_NEEDS_SCAN_TEXT, [](ScanState& s) { s.scan_text->data = nullptr; }},
        {"working text", RULE_NEEDS_WORKING_TEXT, [](ScanState& s) { s.working_text = nullptr; }},
        {"word index", RULE_NEEDS_INDEX, [](ScanState& s) { s.word_index = nullptr; }},
        {"matcher", RULE_NEEDS_MATCHER, [](ScanState& s) { s.word_index = nullptr; }},
        {"services", RULE_NEEDS_SERVICES, [](ScanState& s) { s.services = nullptr; }},
        {"punctuation", RULE_NEEDS_PUNCTUATION, [](ScanState& s) { s.punctuation = nullptr; }},
        {"features", RULE_NEEDS_FEATURES, [](ScanState& s) { s.features = nullptr; }},
        {"raw text", RULE_NEEDS_RAW_TEXT, [](ScanState& s) { s.raw_text = nullptr; }},
    };
    for (const Case& c : cases) {
        // The first case clears data through the pointer to the fixture's own scan span, which the
        // copied state shares. Setting the text again restores it for the next case.
        set_text("some working text");
        ScanState copy = state;
        c.take_away(copy);
        RuleContext missing(&copy, list);
        // The matcher need is refused once the word index is gone, although the state's matcher
        // pointer is still set.
        EXPECT_EQ(missing.require(c.needs), STATUS_BAD_ARGUMENT) << c.what;
        // A missing part fails only the needs that name it; the list is still there and passes.
        EXPECT_EQ(missing.require(RULE_NEEDS_LIST), STATUS_OK) << c.what;
    }
    RuleContext no_list(&state, nullptr);
    EXPECT_EQ(no_list.require(RULE_NEEDS_LIST), STATUS_BAD_ARGUMENT);
}

TEST_F(RuleTermsTest, WorkBuffersAreGivenBack) {
    {
        WorkBuffer zeroed(64, true, services);
        ASSERT_TRUE(zeroed.ok());
        EXPECT_EQ(zeroed.data()[63], 0);
        // A span longer than the buffer is cut to its 64 bytes.
        EXPECT_EQ(zeroed.span(100).length, 64u);
        WorkBuffer plain(16, false, services);
        EXPECT_TRUE(plain.ok());
        EXPECT_GT(test_host_stats(host).live_blocks, 0u);
    }
    // Both buffers went out of scope at the brace above, so this count is the level to which the
    // refused buffer must add nothing. Blocks not given back would show in the leak check of
    // TearDown.
    const u64 live = test_host_stats(host).live_blocks;
    test_host_fail_allocation(host, 1);
    WorkBuffer refused(64, true, services);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.size(), 0u);
    EXPECT_EQ(refused.span(10).length, 0u);
    test_host_clear_faults(host);
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
}

}  // namespace
