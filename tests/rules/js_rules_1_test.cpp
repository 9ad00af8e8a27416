// JavaScript rule function 1: a firing text for each rule (its own code and class, past the rules
// before it), the near misses where a boundary decides, the graded choices and the report
// protocol.
#include <functional>

#include "module/features.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// A base text with pieces written over it at given offsets.
std::string over(std::string base, const std::vector<TextPiece>& pieces) {
    for (const TextPiece& p : pieces) {
        EXPECT_LE(p.offset + static_cast<i32>(p.bytes.size()), static_cast<i32>(base.size()))
            << "piece past the end";
        base.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    }
    return base;
}

// `pattern` repeated to exactly n bytes.
std::string fill(const std::string& pattern, i32 n) {
    std::string out;
    while (static_cast<i32>(out.size()) < n) out += pattern;
    out.resize(static_cast<size_t>(n));
    return out;
}

struct Case {
    const char* name;
    std::string text;
    i64 size;        // -1: the text's length
    u32 code;        // 0: nothing reported
    i32 name_class;
    // Changes to the state after the texts, histogram and features are set (counts of the
    // working text before its clean-up, features).
    std::function<void(ScanState&, FeatureSet*)> tweak = nullptr;
};

class JsRules1Test : public RuleScanTest {
protected:
    // The texts as the rule stage hands them over: histogram and features of the working text.
    void prepare(const std::string& text, i64 size) {
        set_text(text, size);
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    }

    void fresh_list() {
        findings_destroy(list, services);
        list = nullptr;
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }

    Status run(const Case& c) {
        fresh_list();
        prepare(c.text, c.size);
        if (c.tweak) c.tweak(state, features);
        return rules_js_set1(&state, list);
    }

    void expect_table(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const Status s = run(c);
            EXPECT_EQ(s, STATUS_OK) << c.name;
            if (c.code == 0) {
                EXPECT_TRUE(codes().empty()) << c.name << ": reported " << (codes().empty() ? 0 : codes()[0]);
                continue;
            }
            ASSERT_FALSE(codes().empty()) << c.name << ": nothing reported";
            EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.name;
            EXPECT_EQ(list->head->name_class, c.name_class) << c.name;
        }
    }
};

// Raises the count of byte b in the histogram (bytes the clean-up removed before indexing).
[[maybe_unused]] void add_count(ScanState& s, u8 b, i32 n) { s.histogram.count[b] += n; }

TEST_F(JsRules1Test, FirstBlockRulesFire) {
    const std::vector<Case> cases = {
        {"1: 50011/18",
         compose(12000, {{0, words({168, 468, 98, 1079, 916})},
                         {11000, words({189, 1031, 1031, 1031, 1031, 1031, 236, 1031, 592})}}),
         -1, 50011, 18},
        {"2: 10050/38", compose(2000, {{0, words({439, 678, 708, 189, 853, 503, 1681})}}), -1, 10050, 38},
        {"3: 10151/38", compose(1000, {{0, words({1685, 1146, 168, 503, 1645, 1416, 503, 1118, 189})}}), -1,
         10151, 38},
        {"4: 10153/38",
         compose(1000, {{0, words({1444, 1232})},
                        {50, word(1308) + word(168)},
                        {100, words({1416, 503, 524, 1658, 1052, 1118, 1685, 1702, 795, 1044, 765, 1346,
                                     967, 705})}}),
         -1, 10153, 38},
        {"5: 10164/38",
         compose(2000, {{0, words({1685, 1146, 168, 1645})}, {700, words({864, 1702})},
                        {1200, words({503, 1118})}}),
         -1, 10164, 38},
        {"6: 10278/16", compose(11000, {{10000, words({1685, 1645, 1658, 1702, 98, 1407, 1407, 236})}}), -1,
         10278, 16},
        {"7: 30051/17", compose(1000, {{850, words({1494, 657, 1703, 1144, 407, 657})}}), 24999, 30051, 17},
        {"7: an object of 25000 bytes (the test before rule 7 never reports)",
         compose(1000, {{850, words({1494, 657, 1703, 1144, 407, 657})}}), 25000, 0, 0},
        {"8: 30052/17", compose(1000, {{0, words({1232, 1094, 152, 913, 1144, 1648})}}), -1, 30052, 17},
        {"9: 30115/17",
         over(fill("11,", 2000), {{0, words({1501, 1664})}, {1600, words({168, 298, 1625, 976, 717})}}), -1,
         30115, 17},
        {"10: 30234/17 (z = 32, u = 16 with the u of word 1377)",
         compose(1000, {{850, cat({words({846, 964, 1085, 1377}), std::string(32, '0'), std::string(15, 'u'),
                                   " ", word(484)})}}),
         -1, 30234, 17},
        {"10: z = 31, u = 16",
         compose(1000, {{850, cat({words({846, 964, 1085, 1377}), std::string(31, '0'), std::string(15, 'u'),
                                   " ", word(484)})}}),
         -1, 0, 0},
        {"10: p at 80 % of the length",
         compose(1000, {{800, cat({words({846, 964, 1085, 1377}), std::string(32, '0'), std::string(15, 'u'),
                                   " ", word(484)})}}),
         -1, 0, 0},
        {"11: 30291/28", compose(1000, {{850, words({920, 1552, 621, 1691, 715, 1144, 1286, 1521})}}), -1, 30291,
         28},
        {"13: 10009/38", compose(2000, {{1500, words({1494, 152, 913, 1327, 1100, 940, 242, 852})}}), -1, 10009,
         38},
        {"14: 30309/17", compose(1000, {{0, words({1494, 470, 1217, 1457, 470, 993, 152, 913, 1144, 1132})}}),
         -1, 30309, 17},
        {"15: 30385/28",
         compose(500, {{0, words({842, 842, 842, 1494, 993, 1232, 1469, 152, 1144, 1457, 1312, 1312, 473, 809})}}),
         -1, 30385, 28},
        {"16: 50089/18",
         compose(1000, {{905, cat({words({1494, 1196, 1665, 430, 1327, 328, 784}), word2(269)})}}), 2000, 50089,
         18},
        {"17: 50098/18", compose(2000, {{0, words({441, 478, 503, 368, 275, 1082})}}, '%'), 12000, 50098, 18},
    };
    expect_table(cases);
}

}  // namespace
