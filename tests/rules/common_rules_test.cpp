// The common rule set's whole-scan rules and its dispatcher's stops.
#include "module/stages.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// chr(NN) calls spelling the text.
std::string chr_calls(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += cat({"chr(", std::to_string(c), ")+"});
    return out;
}

struct ChrScan {
    i32 occurrences = 157;                       // of word 1586 between the anchors
    std::vector<i32> decoded{914, 133, 1391, 46, 654};  // words spelled by the chr() calls
    i32 length = 3000;
};

std::string chr_scan_text(const ChrScan& c) {
    std::string spelled;
    for (i32 w : c.decoded) spelled += tok(w);
    const std::string body = cat({toks({1645}), repeated(toks({1586}), c.occurrences),
                                  chr_calls(spelled), " ", toks({1118, 980, 174})});
    return compose(c.length, {{100, body}});
}

class CommonRulesTest : public TokenRuleScanTest {};

TEST_F(CommonRulesTest, PipeCountRuleIsSuspiciousAndTheRunGoesOn) {
    const std::string words = toks({846, 1365, 772, 1177});
    set_text(compose(1000, {{0, words}, {100, std::string(299, '|')}}));
    EXPECT_EQ(rules_common_simple2(&state), STATUS_RULE_MATCH);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{519});

    set_text(compose(1000, {{0, words}, {100, std::string(300, '|')}}));
    EXPECT_EQ(rules_common_simple2(&state), STATUS_OK);
    set_text(compose(1000, {{0, toks({846, 1365, 772})}}));
    EXPECT_EQ(rules_common_simple2(&state), STATUS_OK);
}

TEST_F(CommonRulesTest, ChrSequenceRuleMatchesItsText) {
    set_text(chr_scan_text(ChrScan{}), 40000);
    const u64 live = test_host_stats(host).live_blocks;
    EXPECT_EQ(rules_common_simple3(&state), STATUS_RULE_MATCH);
    // The 256-byte buffer was given back.
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
}

TEST_F(CommonRulesTest, ChrSequenceRuleNearMisses) {
    struct Case {
        const char* name;
        ChrScan scan;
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
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_common_simple3(&state), STATUS_OK);
    test_host_clear_faults(host);
}

TEST_F(CommonRulesTest, DefiniteWholeScanRuleEndsTheRun) {
    // Row 1 (519/5) and row 2 (60023/42) both hold: the suspicious one is kept behind the
    // definite one, and the run ends with the report's status.
    std::string text = chr_scan_text(ChrScan{});
    text.replace(2500, 30, toks({846, 1365, 772, 1177}));
    set_text(text, 40000);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{60023, 519}));

    // A suppressed definite code: nothing added, the run goes on.
    findings_destroy(list, services);
    ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    suppress(60023);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{519});
}

TEST_F(CommonRulesTest, ReportFailureEndsTheRun) {
    set_text(compose(1000, {{0, toks({846, 1365, 772, 1177})}}));
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
}

TEST_F(CommonRulesTest, DocumentRuleNeedsADocument) {
    set_text(compose(15000, {{0, toks({168, 1276, 1407, 236, 491, 181})}}));
    EXPECT_EQ(rules_common_simple1(&state), STATUS_OK);
}

}  // namespace
