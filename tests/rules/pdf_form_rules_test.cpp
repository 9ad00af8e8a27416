// The PDF form rule set: every rule with a text made for it and a near miss, the windows' edges,
// suppressed codes and failure statuses.
#include "module/stages.h"
#include "tests/rules/rules_fixture.h"

namespace {

std::string run_of(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }

// The pieces are laid into a text of `length` bytes at their offsets, while `size` is handed to
// set_text separately. This lets a window on the size be tested without a text that long: the case
// "7 hit at size 1900" composes 400 bytes and states a size of 1900.
struct FormCase {
    const char* name;
    i32 length;  // L
    i32 size;    // O; 0: the length
    std::vector<TextPiece> pieces;
    u32 expect;  // 0: nothing reported
};

// The chains of rules 2, 12 and 13, used by several cases.
const std::string kChain2a = words({168, 1501, 298, 1501, 1625, 1625, 1172, 976, 298, 1501, 1172, 976,
                                   976, 1172, 976, 976, 1625, 1082});
const std::string kChain3 = words({298, 1501, 1625, 1433, 484, 298, 1625, 1172, 587, 1608, 1172, 1172,
                                  1082, 587});
const std::string kTail3 = words({484, 701, 1433, 1608, 29, 233, 1433});
const std::string kTail4 = words({1501, 298, 1501, 656, 1285, 512, 1608, 656});
const std::string kChain5 = words({587, 1501, 298, 656, 1172, 206, 298, 1172, 206, 1172, 206});
const std::string kChain7 = words({368, 1261, 1082, 1098, 1407, 992, 1451, 1407, 1172, 1082});
// Differs from kChain7 by word 1241 in place of 1098 and by the lack of 992. Keep these
// differences: they are what lets one text yield 10284 and the other 10286 although their sizes
// lie close together.
const std::string kChain8 = words({368, 1261, 1082, 1241, 1407, 1451, 1407, 1172, 1082});
const std::string kChain11 = words({368, 1497, 212, 1082, 1099, 1193, 719, 1172, 656, 1539, 1366});
// Has no word 853, which kRule13 carries near its end. The row with 300 '=' expects an empty list,
// so this chain must not meet rule 13 either.
const std::string kRule12 = words({168, 1664, 491, 168, 1561, 491, 168, 1172, 1539, 491});
// Its hit row has no run of '=', so the report of 30031 rests on the chain alone.
const std::string kRule13 = words({168, 1172, 1539, 491, 168, 1561, 491, 168, 853, 491});

// Most hits have a partner row that changes one condition, so a wrong result points at that
// condition. For rule 3 the last 160 of 18000 bytes begin at 17840: a tail at 18000 - 150 = 17850
// lies inside them, one at 18000 - 161 = 17839 starts a byte too early. For rule 4 the tail stays
// 400 bytes from the end in both rows, so the length alone decides between 150000 and 160001.
std::vector<FormCase> form_cases() {
    const std::string chain1 = words({629, 629, 336, 1398, 156, 1685, 1702, 1497});
    // The four words also occur in chain1, but there 1398 comes before 1685 and 1702, here after
    // them. Reordering either list could make its text meet the other rule.
    const std::string chain6 = words({1685, 1702, 1398, 1497});
    // Stays at offset 100 in both rows of rule 9. What changes is the pair before it: 168 and 1172
    // stand together in the hit, while the miss moves 1172 to offset 60.
    const std::string chain9 = words({467, 1664, 1664, 656, 710});
    const std::string chain14 = words({629, 629, 336, 1398, 1685, 1441, 29, 29, 189});
    // At both lengths tested the smallest count of word 1546 that reports is the length divided by
    // 16: 45056 / 16 = 2816 and 49152 / 16 = 3072. One row puts 5 occurrences before this head and
    // 2815 after it; the total of 2820 would be enough, yet nothing is expected, because counting
    // starts behind the head.
    const std::string head15 = words({1209, 235, 701, 235});
    // The count for rule 16 is tested at one length, 100000, where 4001 occurrences of word 1428
    // report and 4000 do not.
    const std::string head16 = words({1209, 388, 1209, 841});
    return {
        {"1 hit", 50000, 0, {{0, chain1}, {40000, run_of('7', 6001)}}, 40135},
        {"1 exactly 6000 digits", 50000, 0, {{0, chain1}, {40000, run_of('7', 6000)}}, 0},
        {"2 hit", 15000, 0,
         {{0, kChain2a}, {200, words({1501, 298, 1501, 701, 701, 1664})}, {5000, run_of('1', 7001)}},
         40251},
        {"2 second chain too wide", 15000, 0,
         {{0, kChain2a}, {200, words({1501, 298, 1501, 701, 701})}, {400, word(1664)},
          {5000, run_of('1', 7001)}},
         0},
        {"3 hit", 18000, 0,
         {{0, word(1501)}, {10, kChain3}, {1000, run_of('2', 10001)}, {18000 - 150, kTail3}}, 40261},
        {"3 tail before the last 160 bytes", 18000, 0,
         {{0, word(1501)}, {10, kChain3}, {1000, run_of('2', 10001)}, {18000 - 161, kTail3}}, 0},
        {"4 hit", 150000, 0,
         {{0, words({168, 1501, 298, 1501, 1608, 491})}, {60, words({168, 1387})},
          {1000, run_of('3', 8001)}, {150000 - 400, kTail4}},
         40304},
        {"4 length past the window", 160001, 0,
         {{0, words({168, 1501, 298, 1501, 1608, 491})}, {60, words({168, 1387})},
          {1000, run_of('3', 8001)}, {160001 - 400, kTail4}},
         0},
        {"5 hit", 7000, 0, {{0, kChain5}, {100, words({206, 656, 1082})}}, 40333},
        {"5 second chain too wide", 7000, 0, {{0, kChain5}, {100, words({206, 656})}, {220, word(1082)}},
         0},
        {"6 hit", 70000, 0, {{0, chain6}, {1000, run_of('4', 5001)}}, 40339},
        {"6 exactly 5000 digits", 70000, 0, {{0, chain6}, {1000, run_of('4', 5000)}}, 0},
        {"7 hit at size 1900", 400, 1900, {{0, kChain7}}, 10284},
        {"7 size 1901", 400, 1901, {{0, kChain7}}, 0},
        {"8 hit at size 1500", 400, 1500, {{0, kChain8}}, 10286},
        {"8 size 1901", 400, 1901, {{0, kChain8}}, 0},
        {"8 size 1499", 400, 1499, {{0, kChain8}}, 0},
        {"9 hit", 8000, 0, {{0, words({168, 1172})}, {100, chain9}}, 10292},
        {"9 pair too far apart", 8000, 0, {{0, word(168)}, {60, word(1172)}, {100, chain9}}, 0},
        {"10 hit", 20000, 0, {{0, words({503, 656, 139, 1407, 236})}, {500, words({1172, 1261})}}, 10294},
        {"10 without word 1261", 20000, 0, {{0, words({503, 656, 139, 1407, 236})}, {500, word(1172)}}, 0},
        {"11 hit at size 1999", 500, 1999, {{0, kChain11}}, 10271},
        {"11 size 2000", 500, 2000, {{0, kChain11}}, 0},
        {"12 hit", 10000, 0, {{0, kRule12}, {200, run_of('=', 301)}}, 30030},
        {"12 exactly 300 '='", 10000, 0, {{0, kRule12}, {200, run_of('=', 300)}}, 0},
        {"13 hit", 10000, 0, {{0, kRule13}}, 30031},
        {"13 last chain too wide", 10000, 0,
         {{0, words({168, 1172, 1539, 491, 168, 1561, 491, 168, 853})}, {300, word(491)}}, 0},
        {"14 hit", 55000, 0, {{0, chain14}}, 30243},
        {"14 length past the window", 61001, 0, {{0, chain14}}, 0},
        {"15 hit at 45056 with 2816", 45056, 0, {{0, head15}, {100, repeated(word(1546), 2816)}}, 30288},
        {"15 at 45056 with 2815", 45056, 0, {{0, head15}, {100, repeated(word(1546), 2815)}}, 0},
        {"15 occurrences before the chain do not count", 45056, 0,
         {{0, repeated(word(1546), 5)}, {100, head15}, {200, repeated(word(1546), 2815)}}, 0},
        {"15 hit at 49152 with 3072", 49152, 0, {{0, head15}, {100, repeated(word(1546), 3072)}}, 30288},
        {"15 at 49152 with 3071", 49152, 0, {{0, head15}, {100, repeated(word(1546), 3071)}}, 0},
        {"16 hit with 4001", 100000, 0, {{0, head16}, {100, repeated(word(1428), 4001)}}, 30397},
        {"16 with 4000", 100000, 0, {{0, head16}, {100, repeated(word(1428), 4000)}}, 0},
    };
}

class PdfFormRulesTest : public RuleScanTest {};

TEST_F(PdfFormRulesTest, EachRuleWithItsTextAndANearMiss) {
    for (const FormCase& c : form_cases()) {
        SCOPED_TRACE(c.name);
        // The list is rebuilt for each row, since codes() would otherwise still show the report of
        // the row before. The old list goes first because findings_create overwrites the pointer.
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        set_text(compose(c.length, c.pieces), c.size ? c.size : c.length);
        state.content_type = CONTENT_PDF_FORM;
        EXPECT_EQ(rules_pdfform_set1(&state, list), STATUS_OK);
        if (c.expect) {
            // Comparing the whole vector also catches a second rule that reports on the same text.
            EXPECT_EQ(codes(), std::vector<u32>{c.expect});
        } else {
            EXPECT_TRUE(codes().empty()) << "reported " << (codes().empty() ? 0 : codes()[0]);
        }
    }
}

TEST_F(PdfFormRulesTest, SuppressedCodeLetsTheNextRuleReport) {
    // A text that passes rules 12 and 13: the first definite report ends the set.
    const std::string text = compose(10000, {{0, kRule12}, {100, kRule13}, {300, run_of('=', 301)}});
    set_text(text);
    EXPECT_EQ(rules_pdfform_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{30030});

    // The list is replaced but the text stays, so the second run differs from the first by the
    // suppression alone.
    findings_destroy(list, services);
    ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    // A suppressed report does not count as definite, so the set goes on from rule 12 to rule 13.
    suppress(30030);
    EXPECT_EQ(rules_pdfform_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{30031});
}

TEST_F(PdfFormRulesTest, FailureStatusOfTheReportIsReturned) {
    set_text(compose(400, {{0, kChain7}}), 1900);
    // Armed right before the call, so that the allocation that fails is one the rule set asks for
    // while it reports rule 7.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_pdfform_set1(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    // A report that failed must not leave an entry behind in the list.
    EXPECT_TRUE(codes().empty());
}

TEST_F(PdfFormRulesTest, GuardsAndWhatIsNotRequired) {
    // This text meets rule 7. That gives the later check for an empty list its meaning: a call
    // that got past its guard could have reported 10284.
    set_text(compose(400, {{0, kChain7}}), 1900);
    EXPECT_EQ(rules_pdfform_set1(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_pdfform_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
    ScanState copy = state;
    copy.working_text = nullptr;
    EXPECT_EQ(rules_pdfform_set1(&copy, list), STATUS_BAD_ARGUMENT);
    // A span that exists but has no data: its length of 400 must not be enough to pass the guard.
    // The copy keeps its address, so it has to stay alive through the call.
    ByteSpan no_bytes{nullptr, 400};
    // Taken anew from `state` before each change, so that one field is missing at a time and an
    // earlier null cannot be the cause of the refusal.
    copy = state;
    copy.working_text = &no_bytes;
    EXPECT_EQ(rules_pdfform_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.word_index = nullptr;
    EXPECT_EQ(rules_pdfform_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.services = nullptr;
    EXPECT_EQ(rules_pdfform_set1(&copy, list), STATUS_BAD_ARGUMENT);
    EXPECT_TRUE(codes().empty());
    // Neither the scan text nor the punctuation block is needed.
    copy = state;
    copy.scan_text = nullptr;
    copy.punctuation = nullptr;
    EXPECT_EQ(rules_pdfform_set1(&copy, list), STATUS_OK);
    // The code shows that the rules really ran on the copy; the status alone would not, as it is
    // the same when no rule holds.
    EXPECT_EQ(codes(), std::vector<u32>{10284});
}

}  // namespace
