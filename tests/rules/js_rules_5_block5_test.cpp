// JavaScript rule function 5, block 5: firing texts with the real words (each rule's own code and
// class, past the blocks before it), the near misses where a boundary decides, an exact sample
// made to hash to its fingerprint, the report protocol and the work buffer failing.
#include <string>
#include <vector>

#include "module/char_class.h"
#include "module/features.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

class JsRules5Block5Test : public RuleScanTest {
protected:
    // The working text as the rule stage hands it over (scan and raw texts the same unless scan
    // is given); fail_at: the host's allocation request that fails during the rules (0: none).
    Status run(const std::string& text, u64 fail_at = 0, const std::string& scan = "", i64 size = -1) {
        fresh_list();
        if (scan.empty())
            set_text(text, size);
        else
            set_texts(scan, text, text, size);
        EXPECT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        if (fail_at) test_host_fail_allocation(host, fail_at, false);
        const Status s = rules_js_set5(&state, list);
        test_host_clear_faults(host);
        return s;
    }
};

struct Case {
    const char* name;
    std::string text;
    u32 code;  // 0: nothing reported
    i32 name_class;
};

// A sample of n bytes from `prefix` whose host hash is target, its last four bytes chosen so; the
// filler byte is varied until none of them is a blank (a rule that drops blanks must see them).
std::string sample_hashing_to(const std::string& prefix, i32 n, u32 target) {
    for (char f = 'a'; f <= 'z'; ++f) {
        const std::string body = cat({prefix, std::string(static_cast<size_t>(n - 4) - prefix.size(), f)});
        const std::string s = forge_hash(body, target);
        bool blank = false;
        for (size_t i = s.size() - 4; i < s.size(); ++i)
            blank = blank || char_is(static_cast<u8>(s[i]), CHAR_BLANK) || static_cast<u8>(s[i]) <= 0x20;
        if (!blank) return s;
    }
    ADD_FAILURE() << "no sample without blanks";
    return prefix;
}

// Rule 9: four 1216 and three 421, the chain 421 1327 1639 1677 right after the first 1216, word
// 185 less than 100 bytes from the end with the chain 379 1019 1216 after it, `bars` of '|' and
// dots for the punctuation share.
std::string rule9(i32 bars, i32 length = 800, std::vector<TextPiece> more = {}) {
    std::vector<TextPiece> pieces = {
        {0, words({1216, 421, 1327, 1639, 1677})},
        {200, words({1216, 421, 1216, 421})},
        {100, std::string(static_cast<size_t>(bars), '|')},
        {length - 80, words({185, 379, 1019, 1216})}};
    pieces.insert(pieces.end(), more.begin(), more.end());
    return compose(length, pieces, '.');
}

// Rule 10: the chain 1494 853 152 1144 with dictionary-2 word 71 after it, "/stat" right before
// word 1039, word 1720 `gap` bytes after 1144, and 150 of '%'.
std::vector<TextPiece> rule10_pieces(i32 at, i32 gap) {
    const std::string chain = words({1494, 853, 152, 1144});
    const i32 a = at + static_cast<i32>(chain.size()) - static_cast<i32>(word(1144).size()) - 1;
    return {{at, cat({chain, word2(71)})},
            {a + 40, cat({word2(106), word(1039)})},
            {a + gap, word(1720)},
            {a + gap + 20, std::string(150, '%')}};
}

// Rule 17: twelve of word 1501 from offset 0, word 1031 first at `at` with the chain 393 1702
// 1285 206 701 after it (its last word 34 bytes on).
std::string rule17(i32 at) {
    return compose(9000, {{0, repeated(word(1501) + " ", 12)}, {at, words({1031, 393, 1702, 1285, 206, 701})}},
                   ' ');
}

// Rule 16: four of word 503 and 1327 after them; between two occurrences of word 468 400 bytes
// apart, a sample whose bytes without its blanks hash to the rule's fingerprint (a blank put
// back in the text after the hashing).
std::string rule16(bool exact) {
    const std::string head = word(468);
    std::string s = sample_hashing_to(head, 399, 0x4110319Cu);
    if (!exact) s[10] = static_cast<char>(s[10] + 1);
    s = cat({head, " ", s.substr(head.size())});
    return compose(40000, {{0, words({503, 503, 503, 503, 1327})}, {100, s}, {500, word(468)}}, ' ');
}

TEST_F(JsRules5Block5Test, RulesFire) {
    const std::vector<Case> cases = {
        {"9: 20904/27", rule9(60), 20904, 27},
        {"9: too few '|'", rule9(49), 0, 0},
        {"10: 20907/38", compose(600, rule10_pieces(0, 100), ' '), 20907, 38},
        {"10: 1720 too far", compose(600, rule10_pieces(0, 121), ' '), 0, 0},
        {"16: 20917/27", rule16(true), 20917, 27},
        {"16: the sample differs", rule16(false), 0, 0},
        {"17: 20918/27, the chain ending 1023 bytes before the end", rule17(7943), 20918, 27},
        {"17: the chain ending 1024 bytes before the end", rule17(7942), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.text), STATUS_OK) << c.name;
        if (c.code == 0) {
            EXPECT_TRUE(codes().empty()) << c.name << ": reported " << (codes().empty() ? 0 : codes()[0]);
            continue;
        }
        ASSERT_FALSE(codes().empty()) << c.name << ": nothing reported";
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.name;
        EXPECT_EQ(list->head->name_class, c.name_class) << c.name;
    }
}

TEST_F(JsRules5Block5Test, ReportProtocol) {
    // Rules 9 and 10 both hold: the definite report of rule 9 ends the function with 0.
    const std::string both = rule9(60, 800, rule10_pieces(300, 100));
    EXPECT_EQ(run(both), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20904});
    // A suppressed code lets the next rule report.
    suppress(20904);
    EXPECT_EQ(run(both), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20907});
    // A failing report's status is returned as it is.
    EXPECT_EQ(run(rule17(7943), 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Block5Test, SampleBufferFailing) {
    // Rule 16's buffer cannot be had: no report, no memory left (checked at teardown), and the
    // function ends with the out-of-memory status.
    EXPECT_EQ(run(rule16(true), 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
