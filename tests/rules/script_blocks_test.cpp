// The script-block predicates: the length window, the two word orders, word lists that can never
// match, and scans without a document.
#include "rules/html_pdf/html_rules.h"
#include "rules/html_pdf/script_blocks.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Checks that a script block passes only when its length lies in a window and its words are
// present, first on bare spans and then on parsed pages. The fixture's helper turns a string and a
// word list into the span and the terminated array that the predicate takes. The later tests go
// through the scan state instead, where set_text leaves no document and set_page parses one, so
// the same words can pass or fail depending on how they reached the working text.
class ScriptBlocksTest : public RuleScanTest {
protected:
    // Works on a copy because the span takes a writable pointer. The -1 pushed behind the ids ends
    // the list and is counted in the size handed over, so an empty list still arrives as one
    // entry.
    bool block_has(const std::string& text, i32 min, i32 max, std::vector<i32> words, bool ordered) {
        std::string copy = text;
        const ByteSpan block{reinterpret_cast<u8*>(copy.data()), static_cast<u32>(copy.size())};
        words.push_back(-1);
        return rules_block_text_has_words(matcher, &block, min, max, words.data(),
                                          static_cast<i32>(words.size()), ordered);
    }
};

TEST_F(ScriptBlocksTest, LengthWindowIncludesBothEnds) {
    const std::string block = compose(400, {{10, words({168, 1501})}});
    EXPECT_TRUE(block_has(block, 400, 500, {168, 1501}, false));
    EXPECT_TRUE(block_has(block, 300, 400, {168, 1501}, true));
    EXPECT_FALSE(block_has(block, 401, 500, {168, 1501}, false));
    EXPECT_FALSE(block_has(block, 300, 399, {168, 1501}, false));
    EXPECT_FALSE(block_has(block, 325, 0, {168}, false));  // min above max: nothing passes
}

TEST_F(ScriptBlocksTest, OrderedWordsSearchFromThePreviousMatch) {
    // 1625 occurs only before 298.
    const std::string block = words({1625, 1276, 298});
    EXPECT_TRUE(block_has(block, 0, 100, {1625, 1276, 298, 1625}, false));
    // The ordered search has moved past 298 by the time it needs 1625 again, and the single 1625
    // stands at the start. The unordered call above accepts that one occurrence for both entries.
    EXPECT_FALSE(block_has(block, 0, 100, {1625, 1276, 298, 1625}, true));
    EXPECT_TRUE(block_has(words({1625, 1276, 298, 1625}), 0, 100, {1625, 1276, 298, 1625}, true));
    // A word listed twice in a row matches the same occurrence.
    EXPECT_TRUE(block_has(block, 0, 100, {1276, 1276, 298}, true));
    EXPECT_FALSE(block_has(block, 0, 100, {298, 1625}, true));
}

TEST_F(ScriptBlocksTest, ListsThatNeverMatch) {
    const std::string block = words({168, 1501});
    EXPECT_FALSE(block_has(block, 0, 100, {}, false));
    EXPECT_FALSE(block_has(block, 0, 100, {0, 168}, false));
    EXPECT_FALSE(block_has(block, 0, 100, {1725}, true));
    // One id that is not found fails the whole list, even with 168 and 1501 around it in the
    // block.
    EXPECT_FALSE(block_has(block, 0, 100, {168, 77, 1501}, false));
}

TEST_F(ScriptBlocksTest, WithoutDocumentNoBlockPasses) {
    const std::string text = compose(400, {{0, words({168, 1501, 1387, 1625, 1276, 298, 1625, 1433, 1625,
                                                     1562, 1172, 1494})}});
    set_text(text);
    EXPECT_FALSE(rules_scriptblock_has_words(&state, 0, 1000, 168, 1501, -1));
    EXPECT_FALSE(rules_scriptblock_has_words_in_order(&state, 0, 1000, 168, -1));
    EXPECT_FALSE(rules_scriptblock_has_words(nullptr, 0, 1000, 168, -1));
    // The joined working text holds the words of the simple rule, but no block does.
    EXPECT_EQ(rules_html_simple1(&state), STATUS_OK);
}

TEST_F(ScriptBlocksTest, SimpleRuleTakesOneBlockOfItsLength) {
    const std::string twelve = words({168, 1501, 1387, 1625, 1276, 298, 1625, 1433, 1625, 1562, 1172, 1494});
    // Pads the body with semicolons to exactly block_length bytes. The body must not be longer
    // than that: the subtraction is unsigned and would wrap to a huge count.
    auto page = [&](i32 block_length, const std::string& body) {
        std::string block = body + std::string(static_cast<size_t>(block_length) - body.size(), ';');
        return cat({"<html><body><script>", block, "</script><p>x</p></body></html>"});
    };
    for (i32 length : {350, 500}) {
        set_page(page(length, twelve));
        EXPECT_EQ(rules_html_simple1(&state), STATUS_RULE_MATCH) << length;
    }
    for (i32 length : {349, 501}) {
        set_page(page(length, twelve));
        EXPECT_EQ(rules_html_simple1(&state), STATUS_OK) << length;
    }
    // The last word before the others.
    set_page(page(400, word(1494) + " " +
                           words({168, 1501, 1387, 1625, 1276, 298, 1625, 1433, 1625, 1562, 1172})));
    EXPECT_EQ(rules_html_simple1(&state), STATUS_OK);
    // The words split over two blocks of the right length.
    const std::string half = words({168, 1501, 1387, 1625, 1276, 298});
    const std::string rest = words({1625, 1433, 1625, 1562, 1172, 1494});
    // Both blocks are 400 bytes, inside the 350 to 500 window, so the split of the words is what
    // stops the match.
    set_page(cat({"<html><body><script>", half, std::string(400 - half.size(), ';'), "</script><script>", rest,
                  std::string(400 - rest.size(), ';'), "</script></body></html>"}));
    EXPECT_EQ(rules_html_simple1(&state), STATUS_OK);
}

}  // namespace
