// The common rule set's whole-scan rules and its dispatcher's stops.
#include "module/stages.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// chr(NN) calls spelling the text.
std::string chr_calls(const std::string& text) {
    std::string out;
    // Going through unsigned char keeps bytes above 127 positive in the printed number. Each call
    // ends with a plus sign, the last one too: "ab" becomes chr(97)+chr(98)+.
    for (unsigned char c : text) out += cat({"chr(", std::to_string(c), ")+"});
    return out;
}

// The defaults make a text that matches rules_common_simple3. Near misses fill the fields by
// position, so their order matters to the tests below.
struct ChrScan {
    i32 occurrences = 157;                       // of word 1586 between the anchors
    // The order is part of the match: swapping 1391 and 46, or putting an extra 654 early, loses
    // it.
    std::vector<i32> decoded{914, 133, 1391, 46, 654};  // words spelled by the chr() calls
    i32 length = 3000;
};

// Lays the pieces out from offset 100 in a text of c.length bytes. The decoded words are joined
// without separators before being spelled as chr() calls, so they appear in the text only in
// encoded form.
std::string chr_scan_text(const ChrScan& c) {
    std::string spelled;
    for (i32 w : c.decoded) spelled += word(w);
    const std::string body = cat({words({1645}), repeated(words({1586}), c.occurrences),
                                  chr_calls(spelled), " ", words({1118, 980, 174})});
    return compose(c.length, {{100, body}});
}

// The page of whole-scan rule 60001 and the pieces its near misses change.
struct MarkerPage {
    std::string attribute = word2(472) + "q";  // its last byte is the marker
    // The template adds an equals sign and a quote, so three bytes lie between the end of word 472
    // and this value: the marker and those two.
    std::string value = word2(73);             // begins 7 bytes after word 472
    std::string style = "q" + word2(91) + " " + word(284) + " " + word(1427);
    std::string after_body = " q: " + word2(276) + " ";
    bool with_div = true;
    i32 size = 12000;
};

// Builds a page of exactly p.size bytes: the head and tail are made first, and script filler takes
// up whatever is left between them.
std::string marker_page(const MarkerPage& p) {
    const std::string script = words({168, 1276, 1407, 236, 491, 181});
    std::string page = cat({"<html ", p.attribute, "=\"", p.value, "\" lang=\"en-padding-padding-padding\">",
                            "<head><title>t</title><style>", p.style, "</style><script>", script});
    const std::string tail = cat({"</script></head><body onload=\"f()\">", p.after_body,
                                  p.with_div ? "<div>d</div>" : "", "</body></html>"});
    // The script fills the page so that the working text is more than half of it.
    const i32 fill = p.size - static_cast<i32>(page.size() + tail.size());
    // The fixed parts must leave room for filler, since a negative remainder cast to size_t below
    // would ask for an enormous string.
    EXPECT_GT(fill, 0);
    // The filler statement is 7 bytes long and spaces make up the remainder: a fill of 100 gives
    // 14 statements and 2 spaces.
    page += repeated("x = 1; ", fill / 7) + std::string(static_cast<size_t>(fill % 7), ' ');
    return page + tail;
}

class CommonRulesTest : public RuleScanTest {};

TEST_F(CommonRulesTest, MarkerPageRuleMatchesItsPage) {
    set_page(marker_page(MarkerPage{}));
    ASSERT_EQ(scan.length, 12000u);
    EXPECT_EQ(rules_common_simple1(&state), STATUS_RULE_MATCH);
    // The run returns STATUS_OK even though the rule itself returned STATUS_RULE_MATCH; the match
    // shows only as a code in the list.
    EXPECT_EQ(rules_common_run(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60001});
    // The marker may be any byte.
    MarkerPage other;
    // The marker has to change in the attribute, the style and the body together, because the rule
    // compares them.
    other.attribute = word2(472) + "z";
    other.style = "z" + word2(91) + " " + word(284) + " " + word(1427);
    other.after_body = " z: " + word2(276) + " ";
    set_page(marker_page(other));
    EXPECT_EQ(rules_common_simple1(&state), STATUS_RULE_MATCH);
}

TEST_F(CommonRulesTest, MarkerPageRuleNearMisses) {
    std::vector<std::pair<const char*, MarkerPage>> cases;
    MarkerPage p;
    // Both size limits are exclusive: 10240 and 20480 fail, while the default 12000 matches.
    p.size = 10240;
    cases.push_back({"object of 10240 bytes", p});
    p = MarkerPage{};
    p.size = 20480;
    cases.push_back({"object of 20480 bytes", p});
    p = MarkerPage{};
    p.attribute = word2(472) + "qq";
    cases.push_back({"word 73 8 bytes after word 472", p});
    p = MarkerPage{};
    // The marker moves behind the opening quote, so three bytes still separate the two words. This
    // is the one case in the list that matches.
    p.attribute = word2(472);
    p.value = "q" + word2(73);
    cases.push_back({"marker byte inside the value: still 7 bytes", p});
    p = MarkerPage{};
    p.style = "z" + word2(91) + " " + word(284) + " " + word(1427);
    cases.push_back({"another byte before word 91", p});
    p = MarkerPage{};
    p.style = "q" + word2(91) + " " + word(1427) + " " + word(284);
    cases.push_back({"words 284 and 1427 out of order", p});
    p = MarkerPage{};
    p.after_body = " q " + word2(276) + " ";
    cases.push_back({"no ':' after the marker", p});
    p = MarkerPage{};
    // The colon and ten filler bytes put 11 bytes between the marker and word 276.
    p.after_body = " q:" + std::string(10, 'y') + word2(276) + " ";
    cases.push_back({"marker more than 10 bytes before word 276", p});
    p = MarkerPage{};
    p.with_div = false;
    cases.push_back({"no div", p});
    for (const auto& [name, page] : cases) {
        set_page(marker_page(page));
        // The expected result hangs on the start of the case name, so renaming that case would
        // turn its expectation into no match.
        const bool expect_match = std::string(name).rfind("marker byte inside", 0) == 0;
        EXPECT_EQ(rules_common_simple1(&state), expect_match ? STATUS_RULE_MATCH : STATUS_OK) << name;
    }
}

TEST_F(CommonRulesTest, PipeCountRuleIsSuspiciousAndTheRunGoesOn) {
    const std::string four = words({846, 1365, 772, 1177});
    // 299 pipes are the most that still match; the same text with 300 does not.
    set_text(compose(1000, {{0, four}, {100, std::string(299, '|')}}));
    EXPECT_EQ(rules_common_simple2(&state), STATUS_RULE_MATCH);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{519});

    set_text(compose(1000, {{0, four}, {100, std::string(300, '|')}}));
    EXPECT_EQ(rules_common_simple2(&state), STATUS_OK);
    set_text(compose(1000, {{0, words({846, 1365, 772})}}));
    EXPECT_EQ(rules_common_simple2(&state), STATUS_OK);
}

TEST_F(CommonRulesTest, ChrSequenceRuleMatchesItsText) {
    set_text(chr_scan_text(ChrScan{}), 40000);
    // Counted after the text is set, so that the comparison covers only what the rule allocates.
    const u64 live = test_host_stats(host).live_blocks;
    EXPECT_EQ(rules_common_simple3(&state), STATUS_RULE_MATCH);
    // The 256-byte buffer was given back.
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
}

TEST_F(CommonRulesTest, ChrSequenceRuleNearMisses) {
    struct Case {
        const char* name;
        ChrScan scan;
        // The object size handed to set_text, separate from the length of the working text in
        // scan.
        i64 size;
    } cases[] = {
        {"object of 32767 bytes", ChrScan{}, 32767},
        {"working text of 2047 bytes", ChrScan{157, {914, 133, 1391, 46, 654}, 2047}, 40000},
        {"156 occurrences between the anchors", ChrScan{156, {914, 133, 1391, 46, 654}, 3000}, 40000},
        {"decoded words out of order", ChrScan{157, {914, 133, 46, 1391, 654}, 3000}, 40000},
        {"a word twice, its first occurrence out of order",
         ChrScan{157, {914, 654, 133, 1391, 46, 654}, 3000}, 40000},
    };
    for (const Case& c : cases) {
        set_text(chr_scan_text(c.scan), c.size);
        EXPECT_EQ(rules_common_simple3(&state), STATUS_OK) << c.name;
    }
    // The working text of exactly 2048 bytes and 157 occurrences do match.
    set_text(chr_scan_text(ChrScan{157, {914, 133, 1391, 46, 654}, 2048}), 32768);
    EXPECT_EQ(rules_common_simple3(&state), STATUS_RULE_MATCH);
}

TEST_F(CommonRulesTest, ChrSequenceRuleWithoutItsBufferDoesNotMatch) {
    set_text(chr_scan_text(ChrScan{}), 40000);
    // Armed after set_text so that the failure hits the rule's own buffer. The rule then reports
    // no match, not an error.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_common_simple3(&state), STATUS_OK);
    test_host_clear_faults(host);
}

TEST_F(CommonRulesTest, DefiniteWholeScanRuleEndsTheRun) {
    // Row 1 (519/5) and row 2 (60023/42) both hold: the suspicious one is kept behind the
    // definite one, and the run ends with the report's status.
    std::string text = chr_scan_text(ChrScan{});
    // The text keeps at least 2970 bytes, above the 2048 the chr rule needs, and the chr sequence
    // itself must stay untouched for row 2 to hold.
    text.replace(2500, 30, words({846, 1365, 772, 1177}));
    set_text(text, 40000);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{60023, 519}));

    // A suppressed definite code: nothing added, the run goes on.
    findings_destroy(list, services);
    // A fresh list is needed, or the codes of the first run would still be counted.
    ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    suppress(60023);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{519});
}

TEST_F(CommonRulesTest, ReportFailureEndsTheRun) {
    set_text(compose(1000, {{0, words({846, 1365, 772, 1177})}}));
    // Here the allocation fails while a finding is being added, and unlike a failed rule buffer
    // this reaches the caller as STATUS_NO_MEMORY.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
}

TEST_F(CommonRulesTest, DocumentRuleNeedsADocument) {
    // The text goes in through set_text, not set_page. Its length is within the rule's size limits
    // and the six script words are present, so neither explains the miss.
    set_text(compose(15000, {{0, words({168, 1276, 1407, 236, 491, 181})}}));
    EXPECT_EQ(rules_common_simple1(&state), STATUS_OK);
}

}  // namespace
