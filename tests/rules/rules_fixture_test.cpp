// The rule fixture itself: real words indexed where they stand, pages parsed and joined, the
// VBScript stream, chosen host hashes.
#include "rules/toolkit/rule_context.h"
#include "tests/rules/rules_fixture.h"

namespace {

class RuleFixtureTest : public RuleScanTest {};

TEST_F(RuleFixtureTest, RealWordsAreIndexedWhereTheyStand) {
    const std::string text = "x = 1; " + word(189) + "(y);";
    set_text(text);
    EXPECT_EQ(word(189).size(), static_cast<size_t>(dict_word_length(DICT_1, 189)));
    EXPECT_EQ(wordidx_find_next(index, WORD_STREAM_MAIN, 189, 0), 7);
    EXPECT_FALSE(word2(1).empty());
}

TEST_F(RuleFixtureTest, PageScriptsAreJoinedIntoTheWorkingText) {
    const std::string page =
        "<html><body><script>var a = 1;</script><p>text</p><script>" + word(189) +
        "(b);</script></body></html>";
    set_page(page);
    ASSERT_NE(state.document, nullptr);
    EXPECT_EQ(state.content_type, CONTENT_HTML);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(scan.data), scan.length), page);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(working.data), working.length),
              "var a = 1;" + word(189) + "(b);");
    EXPECT_EQ(wordidx_find_next(index, WORD_STREAM_MAIN, 189, 0), 10);
    // A second page replaces the first; a page without scripts leaves no working text.
    set_page("<html><body>no scripts</body></html>");
    EXPECT_EQ(working.length, 0u);
    EXPECT_EQ(wordidx_find_next(index, WORD_STREAM_MAIN, 189, 0), -1);
}

TEST_F(RuleFixtureTest, VbscriptTextHasWordStreamTwo) {
    // The first word of the VBScript trie.
    i32 id = 0;
    for (const StreamSubsetPair& pair : stream_subset_table)
        if (pair.trie == WORD_STREAM_VBSCRIPT) {
            id = pair.id;
            break;
        }
    ASSERT_GT(id, 0);
    set_vbscript("rem " + word(id) + " end");
    EXPECT_EQ(state.content_type, CONTENT_VBSCRIPT);
    EXPECT_EQ(wordidx_find_next(index, WORD_STREAM_VBSCRIPT, id, 0), 4);
}

TEST_F(RuleFixtureTest, ForgedSpanHasTheChosenHostHash) {
    for (u32 target : {0u, 0xFFFFFFFFu, 0x12345678u, 0xDEADBEEFu}) {
        const std::string bytes = forge_hash("some span", target);
        ASSERT_EQ(bytes.size(), 13u);
        set_text(bytes);
        RuleContext r(&state, list);
        EXPECT_EQ(r.hash(ByteSpan{working.data, working.length}), target);
    }
}

}  // namespace
