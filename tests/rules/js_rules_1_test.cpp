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

    // fail_at: the host's allocation request that fails during the rules (0: none).
    Status run(const Case& c, u64 fail_at = 0) {
        fresh_list();
        prepare(c.text, c.size);
        if (c.tweak) c.tweak(state, features);
        if (fail_at) test_host_fail_allocation(host, fail_at, false);
        const Status s = rules_js_set1(&state, list);
        test_host_clear_faults(host);
        return s;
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
void add_count(ScanState& s, u8 b, i32 n) { s.histogram.count[b] += n; }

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

// The spaced string of rule 34 of the first block: every second byte from the 'f' spells the
// words, the bytes between are '~'; closed by an apostrophe unless `open`.
std::string spaced(const std::string& spelled, bool open = false) {
    std::string out = "var a='";
    for (char c : spelled) {
        out += c;
        out += '~';
    }
    if (!open) out += '\'';
    return out;
}

std::string spaced_rule_text(i32 length) {
    const std::string spelled = cat({"function math random msxml2.xmlhttp ", std::string(60, 'z')});
    return compose(length, {{0, spaced(spelled)}, {400, words({1501, 1174})}, {800, word(1501)},
                            {length - 150, word(701)}});
}

TEST_F(JsRules1Test, FirstBlockRulesFireOnLongerTexts) {
    const std::vector<Case> cases = {
        {"18: 20004/38",
         over(fill("1,", 30000), {{0, words({168, 1719, 468, 254, 168, 1387, 1442})},
                                  {200, repeated(words({168, 491, 468}), 118)}}),
         30000, 20004, 38},
        {"19: 20014/27",
         compose(3000, {{0, words({168, 1295, 298, 548, 656})},
                        {100, words({168, 189, 168, 853, 189, 1539})},
                        {200, cat({repeated(words({1501}), 6), words({1387, 168})})},
                        {600, word(134)}}),
         -1, 20014, 27},
        {"20: 20028/44",
         over(fill("kkkkkkka", 93000), {{0, "a=0"}, {100, word(1468)}, {93000 - 40, words({860, 860})}}), -1,
         20028, 44},
        {"21: 20029/44 ('(' at p + 7, n = 4)",
         compose(9000, {{0, cat({words({298}), word(409), "(zqzq) ", word(1468), " ", word(16), "zqzq "})},
                        {7500, word(860)}}),
         -1, 20029, 44},
        {"21: n = 3",
         compose(9000, {{0, cat({words({298}), word(409), "(zqz) ", word(1468), " ", word(16), "zqz "})},
                        {7500, word(860)}}),
         -1, 0, 0},
        {"22: 20034/44", over(fill("1", 100000), {{100000 - 46, words({298, 409, 1468, 16, 860, 503})}}), -1,
         20034, 44},
        {"23: 20024/44 (blanks the clean-up removed)",
         compose(5000, {{0, words({860})}, {20, repeated(words({1468}), 260)}}), 20000, 20024, 44,
         [](ScanState& s, FeatureSet*) { add_count(s, ' ', 5000); }},
        {"24: 20035/44",
         compose(32000, {{100, repeated(words({87}), 300)}, {32000 - 50, word(860)}}), -1, 20035, 44,
         [](ScanState& s, FeatureSet*) {
             add_count(s, '&', 301);
             add_count(s, 0x22, 901);
             add_count(s, '=', 400);
         }},
        {"25: 20054/44",
         compose(90000, {{0, words({860, 888})}, {100, repeated(words({888}), 3001)}}, ' '), -1, 20054, 44},
        {"26: 50049/27",
         compose(2000, {{0, "#"}, {10, words({1137, 602, 738, 22, 1068})},
                        {100, words({1563, 851, 274, 274, 865, 1480, 274, 1004, 1004, 1004})}}),
         -1, 50049, 27},
        {"27: 10272/27",
         compose(1000, {{0, "#"}, {10, words({1137, 602, 738, 22, 1068})},
                        {100, words({1387, 853, 1645, 1402, 1166, 1298, 811, 1402})}}),
         -1, 10272, 27},
        {"28: 20059/27", compose(1000, {{0, words({1165, 815, 482, 482, 482, 1552, 866, 504, 382, 1544})}}),
         -1, 20059, 27},
        {"29: 20060/27", compose(1000, {{0, words({189, 168, 482, 866, 1165, 270, 258})}}), -1, 20060, 27},
        {"30: 20062/27",
         compose(1000, {{0, cat({words({257, 184, 184, 168, 356, 1422, 1422, 1067, 1422, 1422, 581}),
                                 repeated(words({1067}), 6), repeated(words({1422}), 4)})}}),
         -1, 20062, 27},
        {"31: 20063/27",
         compose(3500, {{0, cat({words({257, 860, 853, 116, 1174, 116, 516, 164, 860, 853}),
                                 repeated(words({1067}), 7), repeated(words({1422}), 8),
                                 repeated(words({20}), 3), repeated(words({581}), 4)})}}),
         -1, 20063, 27},
        {"32: 20068/27", compose(1000, {{0, words({1232, 15, 306, 1457, 1621, 544})}}), -1, 20068, 27},
        {"33: 20095/27", compose(4000, {{0, word(809)}, {3050, words({168, 189, 503, 809})}}, ' '), 11000,
         20095, 27},
        {"34: 20113/27", spaced_rule_text(2000), -1, 20113, 27},
        {"34: the spaced string runs to the end of W",
         compose(2001, {{0, spaced(fill("x", 995), true)}, {400, word(1501)}, {800, word(1501)},
                        {1850, word(701)}}),
         -1, 0, 0},
    };
    expect_table(cases);
}

TEST_F(JsRules1Test, SuppressedRuleLetsTheRuleAfterItReport) {
    // Rules 26 and 27 share their head: with 50049 suppressed, 10272 follows.
    const std::string text =
        compose(2000, {{0, "#"}, {10, words({1137, 602, 738, 22, 1068})},
                       {100, words({1563, 851, 274, 274, 865, 1480, 274, 1004, 1004, 1004})},
                       {400, words({1387, 853, 1645, 1402, 1166, 1298, 811, 1402})}});
    expect_table({{"26 before 27", text, -1, 50049, 27}});
    suppress(50049);
    expect_table({{"27 after a suppressed 26", text, -1, 10272, 27}});
}

TEST_F(JsRules1Test, SpacedStringRuleWithoutItsBuffer) {
    // Rule 38 holds on the same text once the digits and letters say so.
    const std::string text = over(spaced_rule_text(2000), {{2000 - 30, words({189, 189})}});
    const auto counts = [](ScanState&, FeatureSet* f) {
        features_set_number(f, 15011, 5000);
        features_set_number(f, 15010, 50);
    };
    expect_table({{"34 first", text, -1, 20113, 27, counts}});
    EXPECT_EQ(run({"38 runs when 34 has no buffer", text, -1, 0, 0, counts}, 1), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20117});

    // Without a later report the function ends out of memory: not all its rules could run.
    EXPECT_EQ(run({"34 alone", spaced_rule_text(2000), -1, 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

// The text of rule 45 of the first block: 'a' everywhere, word 86 at p, the tail near the end;
// word 800 at `property_at`.
std::string repeat_rule_text(i32 p, i32 property_at) {
    const i32 length = 170000;
    std::vector<TextPiece> pieces = {{0, word(547)},
                                     {p, word(86)},
                                     {length - 1000, words({1012, 1382, 382, 1174})}};
    if (property_at >= 0) pieces.push_back({property_at, word(800)});
    return compose(length, pieces, 'a');
}

TEST_F(JsRules1Test, FirstBlockLaterRulesFire) {
    const std::vector<Case> cases = {
        {"35: 20114/27",
         compose(6000, {{0, words({1017, 168})}, {30, repeated(words({168, 491}), 210)}, {5900, word(701)}},
                 ' '),
         -1, 20114, 27, [](ScanState& s, FeatureSet*) { add_count(s, ';', 1100); }},
        {"37: 20116/27", over(fill("1", 2000), {{0, "var "}, {2000 - 35, words({298, 656, 236, 189})}}), -1,
         20116, 27},
        {"38: 20117/27", over(fill("1", 2000), {{2000 - 30, words({189, 189})}}), -1, 20117, 27},
        {"40: 20120/27",
         compose(20000, {{100, words({1144, 189, 1663, 1702, 1654})},
                         {4200, cat({repeated(words({168, 491}), 40), repeated(words({168}), 20)})},
                         {19000, words({1076, 1076, 1444})}}),
         -1, 20120, 27},
        {"41: 20123/27", compose(4500, {{0, "var "}, {20, repeated("string{ab};", 150)}}), -1, 20123, 27},
        {"42: 20124/27",
         compose(5000, {{0, cat({words({168, 168, 168, 393, 393, 393, 841, 1031, 1031, 1702}),
                                 repeated(words({656}), 35), repeated(words({503}), 20),
                                 repeated(words({134}), 25)})},
                        {4750, words({656, 503, 134})}}),
         -1, 20124, 27},
        {"43: 20128/27",
         compose(5000, {{0, words({168, 491, 393, 168, 1345, 1174, 800, 1434, 1584, 1174, 761, 164, 15, 1174,
                                   116, 1629})},
                        {4000, word(382)}}),
         -1, 20128, 27},
        {"44: 20129/27",
         compose(1000, {{0, words({168, 491, 393, 1174, 489, 164, 1012, 164, 324, 1561, 1174, 1382, 382,
                                   547})}}),
         -1, 20129, 27},
        {"45: 20130/27 (word 800 after t)", repeat_rule_text(100, 170000 - 500), -1, 20130, 27},
        {"45: 20131/27 (word 800 only before t, p >= 2)", repeat_rule_text(100, 50), -1, 20131, 27},
        {"45: word 800 nowhere", repeat_rule_text(100, -1), -1, 0, 0},
        {"45: p = 1, word 800 only before t", repeat_rule_text(1, 150), -1, 0, 0},
        {"47: 20133/27", compose(9000, {{0, repeated("string(){};_ =+ '.......", 250)}}), -1, 20133, 27},
        {"48: 20135/27", over(fill("1 ", 8000), {{200, repeated("var 1;=;=;=;=1 ", 210)}}), -1, 20135, 27},
        {"49: 20136/27",
         over(fill("1,(1)-", 6000), {{0, words({189, 491, 1031, 1539, 236})}, {3000, std::string(150, 'a')}}),
         -1, 20136, 27},
        {"50: 20138/27", compose(2000, {{0, words({1544, 1012, 1174, 980, 324, 382, 1327})}, {1500, word(1702)}}),
         -1, 20138, 27},
        {"51: 20140/27",
         over(fill("\"(", 17000), {{0, words({1031, 651, 491, 1031, 491, 1688, 1003, 1031, 491, 1451})},
                                   {200, repeated(words({139}), 1001)},
                                   {16900, word(1031)}}),
         -1, 20140, 27},
    };
    expect_table(cases);
}

}  // namespace
