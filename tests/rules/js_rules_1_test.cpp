// JavaScript rule function 1: a firing text for each rule (its own code and class, past the rules
// before it), the near misses where a boundary decides, the graded choices and the report
// protocol.
#include <cstring>
#include <functional>
#include <memory>

#include "module/features.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Tables of hand-built script texts drive rules_js_set1, and the tests compare the codes it leaves
// in the report list. Each Case goes through run: an empty list, the text placed in the state, an
// optional change to counts or features, then the rules with an optional allocation failure. The
// builders put numbered dictionary words at byte offsets, because many rules depend on position,
// distance or proportion as much as on the words. Tests that need separate raw text, an
// exact-sized buffer or null fields fill the state themselves and call the rule function directly.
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

// The list, state and features come from the base fixture and are shared by the cases of one test.
// A table can therefore hold firing texts and near misses side by side only because run rebuilds
// what the previous case left behind.
class JsRules1Test : public RuleScanTest {
protected:


    // fail_at: the host's allocation request that fails during the rules (0: none).
    Status run(const Case& c, u64 fail_at = 0) {
        // Codes of the case before would otherwise still be in the list, and a near miss that
        // expects nothing would see them.
        fresh_list();
        // The size given here may differ from the text's length. The two cases of rule 7 use the
        // same 1000-byte text with sizes 24999 and 25000, and only the first reports.
        set_stage_text(c.text, c.size);
        // This has to follow set_stage_text, which would overwrite the changed counts. The test
        // for an empty function is needed because calling an empty std::function throws.
        if (c.tweak) c.tweak(state, features);
        // A non-zero fail_at counts allocation requests, so 1 hits whatever asks for memory first:
        // the buffer of rule 34 when its text is present, otherwise the report itself.
        return run_rules(rules_js_set1, fail_at);
    }

    // A near miss is written as code 0 with class 0, so firing and silent cases can share one
    // table.
    void expect_table(const std::vector<Case>& cases) {
        // The argument run(c) is evaluated before expect_reported starts, so the list already
        // holds this case's result when it is checked. The case name identifies the failing row.
        for (const Case& c : cases) expect_reported(c.name, run(c), c.code, c.name_class);
    }
};

// Raises the count of byte b in the histogram (bytes the clean-up removed before indexing).
void add_count(ScanState& s, u8 b, i32 n) { s.histogram.count[b] += n; }

// A definite report ends the rule function, so a row proves its rule only if no earlier rule fires
// definitely on the same text. When a text is changed, the rules before the intended one matter as
// much as the rule itself.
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
        {"10: 30234/17 (z = 32 with the 0 of word 846, u = 16 with the u of words 846 and 1377)",
         compose(1000, {{850, cat({words({846, 964, 1085, 1377}), std::string(31, '0'), std::string(14, 'u'),
                                   " ", word(484)})}}),
         -1, 30234, 17},
        {"10: z = 31, u = 16",
         compose(1000, {{850, cat({words({846, 964, 1085, 1377}), std::string(30, '0'), std::string(14, 'u'),
                                   " ", word(484)})}}),
         -1, 0, 0},
        {"10: p at 80 % of the length",
         compose(1000, {{800, cat({words({846, 964, 1085, 1377}), std::string(31, '0'), std::string(14, 'u'),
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
    // Near misses change one quantity of a firing row. For rule 10, dropping one of the 31 written
    // zeros lowers z from 32 to 31, and moving the piece from 850 to 800 in 1000 bytes puts p at
    // exactly 80 %; either change silences the rule.
    expect_table(cases);
}

// The spaced string of rule 34 of the first block: every second byte from the 'f' spells the
// words, the bytes between are '~'; closed by an apostrophe unless `open`.
std::string spaced(const std::string& spelled, bool open = false) {
    // The opening is 7 bytes long, so the first spelled letter lands on index 7 and the spelled
    // letters stay on odd indexes when the string is placed at offset 0. A change to this prefix
    // shifts the end-of-text cases that rely on that parity.
    std::string out = "var a='";
    // Each spelled byte takes two bytes of output. A spelling of n bytes gives 7 + 2n bytes, plus
    // one for the apostrophe when the string is closed.
    for (char c : spelled) {
        out += c;
        out += '~';
    }
    // An open string has no apostrophe to stop at, so the end of the text is what must stop the
    // walk over it.
    if (!open) out += '\'';
    return out;
}

// The length must leave room for the fixed pieces at 400 and 800 and for the last one at length -
// 150. With 2000, that last piece starts at 1850.
std::string spaced_rule_text(i32 length) {
    // The words with their blanks take 36 bytes and the padding 60, so 96 bytes are spelled.
    // Spaced and closed they fill 7 + 192 + 1 = 200 bytes, which ends well before the next piece
    // at 400.
    const std::string spelled = cat({"function math random msxml2.xmlhttp ", std::string(60, 'z')});
    return compose(length, {{0, spaced(spelled)}, {400, words({1501, 1174})}, {800, word(1501)},
                            {length - 150, word(701)}});
}

// These rules look at larger texts, proportions and repeat counts, so filler and number of repeats
// are part of the trigger. For rule 21 the name in parentheses decides: zqzq gives n = 4 and
// reports, zqz gives n = 3 and does not, with the rest of the text the same.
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
             // The additions go on top of what the text itself contributes to the histogram. They
             // stand for characters that were counted before the clean-up and are no longer in the
             // working text, so the text alone would not show why this case fires.
             add_count(s, '&', 301);
             // 0x22 is the double quote.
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
         compose(2001, {{0, spaced(cat({"f", fill("x", 994)}), true)}, {400, words({1501, 1174})}, {800, word(1501)},
                        {1850, word(701)}}),
         -1, 0, 0},
    };
    // Rows with a tweak fire on text and altered counts together, so copying such a text to
    // another test without its tweak does not carry the trigger over.
    expect_table(cases);
}

// The text joins the shared head with the tail of rule 26 at 100 and the tail of rule 27 at 400,
// so both rules match and the order of the rules decides which code appears.
TEST_F(JsRules1Test, SuppressedRuleLetsTheRuleAfterItReport) {
    // Rules 26 and 27 share their head: with 50049 suppressed, 10272 follows.
    const std::string text =
        compose(2000, {{0, "#"}, {10, words({1137, 602, 738, 22, 1068})},
                       {100, words({1563, 851, 274, 274, 865, 1480, 274, 1004, 1004, 1004})},
                       {400, words({1387, 853, 1645, 1402, 1166, 1298, 811, 1402})}});
    // This run comes first to show that rule 26 matches here. Without it, a 10272 in the second
    // run could also mean that rule 26 had never matched.
    expect_table({{"26 before 27", text, -1, 50049, 27}});
    // Suppression is set outside run, which calls fresh_list before the rules. The second
    // expectation therefore also depends on the suppression outliving a new list.
    suppress(50049);
    // A suppressed match must not end the function as a definite report does, or rule 27 would not
    // be reached.
    expect_table({{"27 after a suppressed 26", text, -1, 10272, 27}});
}

// Rule 34 needs memory for its own work before it can report. The test separates two outcomes of
// losing that memory: a later rule still reports, or nothing does and the failure has to show in
// the status.
TEST_F(JsRules1Test, SpacedStringRuleWithoutItsBuffer) {
    // Rule 38 holds on the same text once the digits and letters say so.
    const std::string text = over(spaced_rule_text(2000), {{2000 - 30, words({189, 189})}});
    // The tail at 1970 is the one the table uses for rule 38 on a text of ones. This text is
    // mostly other filler, so the two features that the ones would otherwise have produced are set
    // by hand.
    const auto counts = [](ScanState&, FeatureSet* f) {
        features_set_number(f, 15011, 5000);
        features_set_number(f, 15010, 50);
    };
    // With memory available, rule 34 reports definitely and ends the function, so rule 38 stays
    // unseen although its conditions hold as well.
    expect_table({{"34 first", text, -1, 20113, 27, counts}});
    // Failing request 1 takes the buffer from rule 34. The function has to continue rather than
    // return at once, and the report of rule 38 needs a later request, which succeeds.
    EXPECT_EQ(run({"38 runs when 34 has no buffer", text, -1, 0, 0, counts}, 1), STATUS_OK);
    // The exact comparison shows that rule 34 added nothing before it gave up. A report found in
    // spite of the lost buffer makes the status STATUS_OK.
    EXPECT_EQ(codes(), std::vector<u32>{20117});

    // Without a later report the function ends out of memory: not all its rules could run.
    EXPECT_EQ(run({"34 alone", spaced_rule_text(2000), -1, 0, 0}, 1), STATUS_NO_MEMORY);
    // The list must be empty here, so the out-of-memory status is the only sign that the result is
    // incomplete.
    EXPECT_TRUE(codes().empty());
}

// The text of rule 45 of the first block: 'a' everywhere, word 86 at p, the tail near the end;
// word 800 at `property_at`.
std::string repeat_rule_text(i32 p, i32 property_at) {
    // The tail starts at 170000 - 1000 = 169000. Callers choose property_at relative to that
    // point: 170000 - 500 = 169500 lies after it, 50 and 150 lie before it.
    const i32 length = 170000;
    // The pieces are kept in a vector because the last one is optional.
    std::vector<TextPiece> pieces = {{0, word(547)},
                                     {p, word(86)},
                                     {length - 1000, words({1012, 1382, 382, 1174})}};
    // A negative property_at leaves word 800 out of the text, which is the case where neither code
    // of rule 45 may appear. Offset 0 would still count as a position.
    if (property_at >= 0) pieces.push_back({property_at, word(800)});
    // With p = 100 the place of word 800 picks the code: after the tail's start 20130, before it
    // 20131. With p = 1 and the word only before the tail, nothing reports, because the second
    // choice needs p of at least 2.
    return compose(length, pieces, 'a');
}

// Several rows here differ from their neighbour by position alone, so the offsets near the end of
// a text are as significant as the words. Changing a text's length moves those distances too.
TEST_F(JsRules1Test, FirstBlockLaterRulesFire) {
    // For rule 39, the last two pieces move together from 1940 and 1976 to 1930 and 1966 in a text
    // of 2000 bytes. That shift of 10 bytes takes word 15 out of the last 20 bytes while the
    // distances between the words stay the same, so only the end condition is tested.
    const std::vector<Case> cases = {
        {"35: 20114/27",
         compose(6000, {{0, words({1017, 168})}, {30, repeated(words({168, 491}), 210)}, {5900, word(701)}},
                 ' '),
         -1, 20114, 27, [](ScanState& s, FeatureSet*) { add_count(s, ';', 1100); }},
        {"37: 20116/27", over(fill("1", 2000), {{0, "var "}, {2000 - 35, words({298, 656, 236, 189})}}), -1,
         20116, 27},
        {"38: 20117/27", over(fill("1", 2000), {{2000 - 30, words({189, 189})}}), -1, 20117, 27},
        {"39: 20118/27",
         over(fill("1", 2000), {{100, fill("q", 80)}, {1940, words({1501, 656, 1285})}, {1976, words({189, 1232, 15})}}),
         -1, 20118, 27},
        {"39: word 15 not in the last 20 bytes",
         over(fill("1", 2000), {{100, fill("q", 80)}, {1930, words({1501, 656, 1285})}, {1966, words({189, 1232, 15})}}),
         -1, 0, 0},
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
    // The row order follows the rule numbers, but nothing depends on it, because each row starts
    // from a new list and a newly placed text.
    expect_table(cases);
}

// Runs of the given bytes, in order.
std::string runs(std::initializer_list<std::pair<char, i32>> parts) {
    // The bytes come out grouped rather than mixed, which suits rules that look at counts. For
    // example, 64 of '[' followed by 95 of ']' gives 159 bytes.
    std::string out;
    // The count must not be negative: the cast would turn it into a huge size and the string
    // constructor would throw.
    for (const auto& [c, n] : parts) out += std::string(static_cast<size_t>(n), c);
    return out;
}

// Block two, rule 3: its words over a filler that sets the proportions.
std::string bracket_rule_text(const std::string& base) {
    // The base alone picks the code: ones with brackets give 20141, double quotes with brackets
    // 20142. Its bracket counts must also agree under a mask. 64 and 95 differ only in their low
    // five bits and pass, while 63 and 64 differ in the higher bits as well and fail. The base
    // needs well over 100 bytes, since the last piece starts 100 before its end.
    return over(base, {{0, cat({words({168, 189, 168, 1688, 1003, 1122}), repeated(words({1031}), 6),
                                repeated(words({491}), 4)})},
                       {static_cast<i32>(base.size()) - 100, words({1501, 1501, 168})}});
}

// Block two, rule 8: the proportions of a text of `length` bytes with one word 701 at its start
// and one word 168.
std::string proportion_text(i32 length, std::initializer_list<std::pair<char, i32>> parts) {
    // The runs start at 20, so the two words must fit before that, and the blanks after the runs
    // fill up the length. The runs for 20153 add up to 2567 bytes and end at 2587, those for 20157
    // add up to 2197 and end at 2217, both inside 3000. Changing the length changes the
    // proportions even when the runs stay as they are.
    return compose(length, {{0, words({701, 168})}, {20, runs(parts)}}, ' ');
}

// Block two, rule 12: the proportions of its texts (2000 bytes, word 1501 at 0).
std::string assigned_name_text(const std::vector<TextPiece>& pieces) {
    // The punctuation run is 150 + 300 + 120 = 570 bytes long and covers 1000 to 1569. It supplies
    // the counts the rule needs, so the rows have to vary only the name and its uses.
    std::vector<TextPiece> all = {{0, "var "}, {1000, runs({{'+', 150}, {'\'', 300}, {'=', 120}})}};
    // The caller's pieces go after the common ones because some lie inside the punctuation run,
    // such as the calls at 1100 and 1500, and have to show on top of it.
    all.insert(all.end(), pieces.begin(), pieces.end());
    // The name's second use picks the code. With the assignment at 99, the name starts at 100: a
    // plain use at 1990 gives 20159, a bracketed one at 500 gives 20178, and a plain use at 300
    // followed by a call at 1500 gives 20207. A name of 6 bytes gives nothing.
    return compose(2000, all);
}

// Block two, rules 19 and 24: the histogram shape around words 1031, 701 and 1702.
std::string shaped_text(i32 length, const std::string& head, std::initializer_list<std::pair<char, i32>> parts) {
    // The head must stay below 200 bytes and the runs must end before length - 100, or they would
    // run into the next piece. The largest set for 7000 bytes is 2130 bytes long and ends at 2329,
    // far from 6900.
    return compose(length, {{0, head}, {200, runs(parts)}, {length - 100, word(1702)}}, ' ');
}

// Block two, rule 27: a call of word 168 whose body [d, f) holds `body`.
std::string call_body_text(const std::string& body) {
    // The body has room for 1480 bytes, from 300 up to the next piece at 1780; the longest one
    // used has 541. Blanks as filler keep the punctuation counts of that span down to what the
    // body brings.
    return compose(4000, {{0, words({491, 168})},
                          {50, word(1174)},
                          {100, cat({" (", words({168}), "ab "})},
                          {200, repeated(words({1501}), 12)},
                          {300, body},
                          {1780, words({1501, 721})},
                          {2000, words({298, 656, 1685, 1501})},
                          {2100, cat({"x.", word(164), " x.", word(324), " "})},
                          {3810, words({1081, 1088, 1702})},
                          {3900, word(29)}},
                   ' ');
}

// Several rules here have more than one code, so the rows come in groups that share a builder and
// vary the one part that decides between the codes.
TEST_F(JsRules1Test, SecondBlockRulesFire) {
    // Eight copies of a three-word chain for rule 5. They stand at 4012, just behind the second
    // appearance of the name at 4000, while 13 more copies follow the first part of the text at
    // 1000.
    const std::string chains5 = repeated(words({1451, 1700, 916}), 8);
    const std::vector<Case> cases = {
        {"1: 60039/27",
         over(fill("1'1'\"1", 40000), {{100, word(1562)},
                                       {15000, words({1031, 791, 587, 189, 1688, 1003, 1172, 1122, 29, 1625})},
                                       {40000 - 70, words({1501, 168, 1501, 1501})}}),
         -1, 60039, 27},
        {"2: 60040/31",
         compose(10000, {{0, "var "}, {9500, words({189, 393, 393, 393, 1391, 1134, 1347, 1434, 1345, 711, 101,
                                                     1075, 382, 1659, 164, 15, 1012, 1088})}}),
         -1, 60040, 31},
        {"3: 20141/27", bracket_rule_text(fill("1[]", 10000)), -1, 20141, 27},
        {"3: 20142/27", bracket_rule_text(fill("\"[]", 10000)), -1, 20142, 27},
        {"3: brackets 64 and 95 pass the mask",
         bracket_rule_text(over(fill("\"", 10000), {{2000, runs({{'[', 64}, {']', 95}, {'(', 40}})}})), -1, 20142,
         27},
        {"3: brackets 63 and 64 differ under the mask",
         bracket_rule_text(over(fill("\"", 10000), {{2000, runs({{'[', 63}, {']', 64}, {'(', 40}})}})), -1, 0, 0},
        {"4: 20144/38",
         compose(800, {{0, words({168, 1709, 521})}, {40, words({168, 521, 832, 615, 314, 168})}, {250, word(260)}}),
         -1, 20144, 38},
        {"5: 20147/27",
         over(fill("''(", 6000), {{0, "string, qwertyzu="},
                                  {100, words({1539, 1079})},
                                  {1000, repeated(words({1451, 1700, 916}), 13)},
                                  {4000, "qwertyzu "},
                                  {4012, chains5}}),
         -1, 20147, 27},
        {"6: 20151/27",
         compose(3000, {{0, words({168, 512, 1407, 512, 298, 981, 236, 189})}, {3000 - 60, words({629, 206, 656})}}),
         -1, 20151, 27},
        {"7: 20152/27",
         compose(3000, {{0, words({120, 1460})}, {50, "var"}, {300, "var"}, {600, "var"}, {850, "var"},
                        {900, "var"}, {950, "var"}, {1000, word(393)}, {2850, words({1561, 1285})},
                        {2950, word(701)}}),
         -1, 20152, 27},
        {"7: only a fourth pair in tolerance",
         compose(3000, {{0, words({120, 1460})}, {50, "var"}, {300, "var"}, {600, "var"}, {700, "var"},
                        {800, "var"}, {900, "var"}, {1000, "var"}, {1100, "var"}, {1200, "var"}, {1450, "var"},
                        {1500, word(393)}, {2850, words({1561, 1285})}, {2950, word(701)}}),
         -1, 0, 0},
        {"8: 20153/2",
         proportion_text(3000, {{'\'', 800}, {'(', 150}, {')', 150}, {'+', 150}, {'1', 300}, {'[', 15},
                                {']', 15}, {'.', 7}, {'q', 980}}),
         -1, 20153, 2},
        {"8: 20157/2",
         proportion_text(3000, {{'\'', 700}, {'(', 80}, {')', 80}, {'+', 120}, {'1', 200}, {'[', 15},
                                {']', 15}, {'.', 7}, {'q', 980}}),
         -1, 20157, 2},
        {"9: 20154/27",
         compose(2400, {{0, words({1501, 189})}, {100, runs({{'+', 250}, {'\'', 400}, {'.', 300}})},
                        {2400 - 10, word(701)}},
                 ' '),
         -1, 20154, 27},
        {"10: 20155/27",
         over(fill("1", 7000), {{0, words({168, 1031, 1501, 1501})},
                                {6500, words({681, 656, 236, 1172, 1407, 651, 293, 1501})}}),
         -1, 20155, 27},
        {"11: 20156/27",
         compose(7000, {{0, "var"}, {500, "var"}, {1000, "var"}, {1500, "var"}, {1600, repeated("var ", 7)},
                        {3600, words({1010, 689})}, {4000, word(393)}, {4100, word(1702)},
                        {7000 - 90, words({298, 656, 1501, 701})}}),
         -1, 20156, 27},
        {"12: 20159/27", assigned_name_text({{99, " xyz=eval "}, {1990, "xyz"}}), -1, 20159, 27},
        {"12: 20178/27 (bracketed)", assigned_name_text({{99, " xyz=eval "}, {500, "[xyz]"}}), -1, 20178, 27},
        {"12: 20178/27 (step 6)", assigned_name_text({{99, " xyz=eval "}, {300, " xyz "}, {500, "[xyz]"}}), -1,
         20178, 27},
        {"12: 20207/27", assigned_name_text({{99, " xyz=eval "}, {300, " xyz "}, {1500, "xyz("}}), -1, 20207, 27},
        {"12: called, word 189 in the first 101 bytes",
         assigned_name_text({{49, " xyz=eval "}, {300, " xyz "}, {1100, "xyz("}, {1700, "[xyz]"}}), -1, 0, 0},
        {"12: a name of 6 bytes", assigned_name_text({{95, " abcdef=eval "}, {1990, "abcdef"}}), -1, 0, 0},
        {"12: 20159/27 by word 1497", assigned_name_text({{99, " xyz=" + word(1497) + " "}, {1990, "xyz"}}), -1,
         20159, 27},
        {"12: word 1497 inside a name", assigned_name_text({{99, " xyz=" + word(1497) + "x "}, {1990, "xyz"}}), -1,
         0, 0},
    };
    // A class of 2 marks a suspicious report, after which the function goes on. The two rows of
    // rule 8 therefore also need texts on which the later rules stay silent.
    expect_table(cases);
}

// The shared word chains below let rows differ by a single word, which is what the graded rules 19
// and 24 decide on.
TEST_F(JsRules1Test, SecondBlockLaterRulesFire) {
    // Rules 17, 19 and 24 all start from these two words. Word 1031 occurs once here, and rule 19
    // compares that count with the count of word 168.
    const std::string head = words({1031, 701});
    // The chain brings one word 168 of its own. After head alone the counts are 1 and 1, and rule
    // 19 gives 20176/27. With one more word 168 they are 2 and 1, and it gives 20167/27. Without
    // the chain the same code comes with class 2.
    const std::string chain = words({168, 1539, 98, 491, 1285});
    // This is head followed by the chain without its last word, 1285. The three rows of rule 24
    // share it, so the runs behind it alone choose between 20182/27, 20184/27 and the fall-back
    // 20182/2.
    const std::string head24 = words({1031, 701, 168, 1539, 98, 491});
    const std::vector<Case> cases = {
        {"13: 20160/27",
         over(fill("qqq'''..q.1.", 6000),
              {{0, " adfromfil= char "}, {100, word(135) + "adfromfil"}, {600, word(135) + "adfromfil"},
               {1100, word(135) + "adfromfil"},
               {1500, "azzzzzzzz['"}, {2000, "azzzzzzzz[]"}, {2500, "azzzzzzzz[]"}, {3500, word(1685) + ")"},
               {4000, "azzzzzzzz[]"}, {4700, word(1702)}, {5000, "azzzzzzzz[]"}, {5500, "]"},
               {5600, repeated("[]", 5)}}),
         -1, 20160, 27},
        {"14: 20162/27",
         compose(5000, {{0, cat({words({1031, 168, 168, 701, 701, 701, 1702}), repeated(words({1451, 916}), 11)})},
                        {1000, runs({{'.', 100}, {'[', 15}, {']', 15}, {'1', 300}, {'\'', 1500}, {',', 300}})}},
                 ' '),
         -1, 20162, 27},
        {"15: 20163/27",
         compose(3000, {{0, "var var "}, {1300, words({298, 656, 236, 134, 656, 189})}, {2000, "'"}, {2700, "'"}}),
         -1, 20163, 27},
        {"16: 20164/27",
         compose(1500, {{0, cat({repeated("var ", 12),
                                 words({1544, 980, 980, 980, 1174, 1174, 1174, 1174, 437, 298, 656, 164, 324, 15,
                                        1012})})}}),
         -1, 20164, 27},
        {"17: 20165/27",
         compose(5000, {{0, head}, {500, word(189)}, {900, chain},
                        {1500, runs({{'.', 100}, {'[', 15}, {']', 15}, {'1', 300}, {'\'', 600}, {',', 600}})},
                        {4500, word(1702)}},
                 ' '),
         -1, 20165, 27},
        {"18: 20166/27",
         compose(2000, {{0, "var"}, {20, words({656, 164, 324, 15, 1012, 547, 547, 547})},
                        {400, cat({repeated("var ", 12), words({1174, 980, 298})})}}),
         -1, 20166, 27},
        {"19: 20167/2 without the chain",
         shaped_text(7000, cat({head, words({168})}),
                     {{'.', 100}, {'[', 15}, {']', 15}, {'1', 300}, {'\'', 1000}, {',', 700}}),
         7000, 20167, 2},
        {"19: 20167/27 with the chain and word 168 more often than 1031",
         shaped_text(7000, cat({head, chain, words({168})}),
                     {{'.', 100}, {'[', 15}, {']', 15}, {'1', 300}, {'\'', 1000}, {',', 700}}),
         7000, 20167, 27},
        {"19: 20176/27 with the chain and as many",
         shaped_text(7000, cat({head, chain}),
                     {{'.', 100}, {'[', 15}, {']', 15}, {'1', 300}, {'\'', 1000}, {',', 700}}),
         7000, 20176, 27},
        {"20: 20172/27",
         compose(2000, {{0, "var"}, {50, words({393, 1391, 1544, 382, 324})}, {200, word(164)}, {250, word(15)},
                        {350, word(1012)}, {1900, word(1702)}}),
         -1, 20172, 27},
        {"21: 20188/27",
         compose(3000, {{0, cat({repeated(words({1031}), 10), repeated(words({1501}), 20), repeated(words({491}), 6)})},
                        {400, words({1451, 980, 1174, 15, 1012, 164, 324, 393})}}),
         -1, 20188, 27},
        {"22: 20179/27",
         compose(2500, {{0, words({168, 168, 656, 1285, 298, 298, 916, 1451})}, {350, words({491, 189})}}), -1, 20179,
         27},
        {"23: 20180/27",
         compose(2000, {{0, words({382, 489, 701, 1174, 1174, 1685, 164, 15, 1012, 1088, 1702})},
                        {1940, words({1031, 1539, 98, 491})}}),
         -1, 20180, 27},
        {"24: 20182/27",
         shaped_text(3000, head24, {{'u', 200}, {'0', 300}, {'\\', 200}, {'[', 50}, {']', 50}, {'1', 500}, {',', 800}}),
         3000, 20182, 27},
        {"24: 20184/27",
         shaped_text(3000, head24,
                     {{'(', 120}, {')', 120}, {'[', 50}, {']', 50}, {'"', 110}, {'+', 150}, {'1', 200}, {',', 300}}),
         3000, 20184, 27},
        {"24: 20182/2, the fall-back",
         shaped_text(3000, head24, {{'[', 50}, {']', 50}, {'1', 200}, {',', 800}}), 3000, 20182, 2},
        {"25: 20183/27",
         compose(3000, {{450, words({1319, 1501, 1501})},
                        {500, cat({"\"", fill("0123456789", 2247), "\""})},
                        {2750, words({298, 656, 1172, 1407})},
                        {2950, words({189, 1539, 236})}}),
         -1, 20183, 27},
        {"26: 20185/27",
         compose(3000, {{0, word(382)}, {100, "\nvar\nvar\nvar\nvar\nvar var"}, {200, word(701)},
                        {2100, words({1685, 164, 324, 547})}, {2850, word(1702)}}),
         -1, 20185, 27},
        {"27: 20186/27", call_body_text(runs({{';', 14}, {'(', 10}, {'=', 20}, {'1', 50}, {'\'', 2}})), -1, 20186, 27},
        {"27: 20187/27", call_body_text(runs({{';', 14}, {'(', 10}, {'=', 15}, {'1', 500}, {'\'', 2}})), -1, 20187, 27},
        {"27: 20174/2", call_body_text(runs({{';', 14}, {'(', 10}, {'=', 20}, {'1', 50}, {'\'', 2}, {'[', 1}})), -1,
         20174, 2},
        {"28: 60045/31",
         over(fill("qq,", 5000), {{0, "abcdq=1;"}, {20, "string window prototype.x( object "}, {100, "+abcdq "},
                                  {200, "location "}, {300, "!== "}, {4500, cat({" ", word(1685), "x[1](x(2))) "})}}),
         -1, 60045, 31,
         [](ScanState& s, FeatureSet*) {
             // These assignments replace the counts taken from the text, unlike add_count, which
             // adds to them. The values therefore hold however many of these characters the pieces
             // above contain.
             s.histogram.count['+'] = 60;
             s.histogram.count['='] = 90;
             // Opening and closing brackets get equal counts, 120 and 120 here and 30 and 30 for
             // the square ones, so the histogram describes balanced text.
             s.histogram.count['('] = 120;
             s.histogram.count[')'] = 120;
             s.histogram.count['['] = 30;
             s.histogram.count[']'] = 30;
         }},
    };
    // For rule 27 the body decides alone. Twenty '=' and 50 ones give 20186, 15 and 500 give
    // 20187, and adding a single '[' to the first body turns it into the suspicious 20174/2.
    expect_table(cases);
}

// The rule combines a high count of one word with a set of short chains around it, in a text of
// 46000 bytes. Both parts are needed in the same text.
TEST_F(JsRules1Test, FirstBlockRule12Fires) {
    // Word 420 is named separately because it is both the repeated word and a member of the
    // chains.
    const std::string z = word(420);
    // The chains hold word 420 five times, each time beside other words of the list. With the two
    // in the head and the 200 copies from offset 1000 on, the text has 207 of them.
    const std::string chains = cat({words({1685, 420, 1702, 420, 298, 420, 656, 168, 491, 420, 1451, 29, 420})});
    // The repeated copies start at 1000, which leaves the start of the text to the head and the
    // chains.
    expect_table({{"12: 30313/28",
                   compose(46000, {{0, cat({words({168, 420, 420}), chains})}, {1000, repeated(z + " ", 200)}}), -1,
                   30313, 28}});
}

// Three outcomes of a report are checked: a suspicious one lets later rules run, a definite one
// ends the function with success, and one that cannot be stored ends it with the error.
TEST_F(JsRules1Test, ReportProtocol) {
    // A suspicious report (20157/2 of block two's rule 8) lets the function go on: rule 12 adds
    // 20159/27, which goes in front.
    const std::string both =
        compose(2800, {{0, words({1501, 701, 168})},
                       {20, runs({{'\'', 700}, {'(', 80}, {')', 80}, {'+', 120}, {'1', 200}, {'[', 15}, {']', 15},
                                  {'.', 7}, {'=', 140}, {'q', 900}})},
                       {2500, " xyz=eval "},
                       {2790, "xyz"}},
                ' ');
    // The text has to satisfy two rules at once. The runs end at 20 + 2257 = 2277, before the
    // assignment at 2500, and the name assigned there returns at 2790, close to the end of the
    // 2800 bytes.
    EXPECT_EQ(run({"8 then 12", both, -1, 0, 0}), STATUS_OK);
    // The order in the vector matters: the definite 20159 was found second but stands first.
    EXPECT_EQ(codes(), (std::vector<u32>{20159, 20157}));

    // A definite report ends the function with 0; a failing report's status is returned as it is.
    const Case rule2{"2", compose(2000, {{0, words({439, 678, 708, 189, 853, 503, 1681})}}), -1, 0, 0};
    // The case's own code and class stay 0 because run does not look at them; only expect_table
    // does.
    EXPECT_EQ(run(rule2), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{10050});
    // Rule 2 asks for no buffer, so the first request is the one for its report. Here the failure
    // must come back as the status, while a lost buffer in rule 34 still lets later rules run.
    EXPECT_EQ(run(rule2, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

// A text on which rule 2 fires is used so that the last check can tell a function that ran from
// one that returned early with success and reported nothing.
TEST_F(JsRules1Test, Guards) {
    set_text(compose(2000, {{0, words({439, 678, 708, 189, 853, 503, 1681})}}));
    // The exact list expected at the end of this test also requires that these guard calls leave
    // no code behind in it.
    expect_guards(rules_js_set1, "wis");
    // The scan text, the matcher and the punctuation block are not required.
    ScanState missing = state;
    // The pointers are cleared in a copy, so the fixture's own state keeps them and no other field
    // is disturbed.
    missing.scan_text = nullptr;
    missing.matcher = nullptr;
    missing.punctuation = nullptr;
    // Both checks are needed: success alone could come from an early return, and the code 10050
    // shows that the rules were really evaluated without these three fields.
    EXPECT_EQ(rules_js_set1(&missing, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{10050});
}

// The spelled letters sit on the odd indexes from 7 on, and 7 + 2 * 997 = 2001, which is the
// length of the text. The walk therefore meets the NUL exactly; one more step would go to 2003,
// outside the block of 2002 bytes.
TEST_F(JsRules1Test, SpacedStringStopsAtTheEndOfTheText) {
    // The working text in a block of exactly its length and its NUL, so that a read past it shows
    // in the sanitizer build: the spaced string has no closing apostrophe and its every-second-byte
    // walk lands on the NUL and would step over it.
    const std::string text = compose(2001, {{0, spaced(cat({"f", fill("x", 994)}), true)}, {400, words({1501, 1174})},
                                            {800, word(1501)}, {1850, word(701)}});
    // This has to come first: it sets up the whole stage state, and afterwards only the data
    // pointer is exchanged.
    set_stage_text(text, -1);
    // The block must stay alive until the rules have run, since the working text only borrows its
    // address.
    std::unique_ptr<u8[]> exact(new u8[text.size() + 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    // The byte after the text has to be written explicitly, because new leaves the array
    // uninitialized and memcpy copies only the text.
    exact[text.size()] = 0;
    // Length and contents remain those of the text placed before; only the end of the allocation
    // moves up to the end of the text.
    working.data = exact.get();
    // The function is called directly because run would place the text again and undo the exchange
    // of the pointer.
    EXPECT_EQ(rules_js_set1(&state, list), STATUS_OK);
    // A walk that ended properly finds no closed string, so rule 34 must not report either.
    EXPECT_TRUE(codes().empty());
}

// Block one, rule 46: W begins with word 168 and a name called at 16; the head chains set a and
// b; the first variant's chain between them, the second variant's digits, backslashes and
// commas, and the name again around word 848 near the end, each on demand.
std::string chain_rule_text(bool first_variant, bool second_variant, bool tail) {
    // The tail is measured from this length and starts at 2000 - 80 = 1920. The other pieces have
    // fixed offsets below that.
    const i32 length = 2000;
    // The words are joined without blanks so that b falls where it is expected: the chain starts
    // at 1300 and its last word 32 bytes later, at 1332.
    const std::string b_chain = cat({word(1232), word(433), word(1403), word(181)});
    // The first piece is 27 bytes long, so it ends before the next one at 30. Its name takes 9 to
    // 15, which puts the parenthesis at 16; the same name has to be repeated in the tail.
    std::vector<TextPiece> pieces = {
        {0, "function abcdefg(x) system "},
        {30, words({1232, 185, 379, 491})},
        {75, words({512, 1144, 167, 491})},
        {100, words({1584, 657})},  // a at 109
        {1300, b_chain},            // b at 1332
    };
    // Offset 125 lies between a at 109 and b at 1332, where this variant's chain is looked for.
    if (first_variant) pieces.push_back({125, words({168, 967, 150, 181, 503})});
    if (second_variant) {
        // The run is 400 + 201 = 601 bytes long and covers 300 to 900, so it also lies between a
        // and b and ends before the next piece at 1000.
        pieces.push_back({300, runs({{'1', 400}, {'\\', 201}})});
        // Three words 168, the last followed by the 11 commas; word 503 comes 32 bytes on.
        pieces.push_back({1000, cat({words({168, 168}), word(168), std::string(11, ','), std::string(20, '.'),
                                     words({503})})});
    }
    // Both variants need this part. With both of them present but no tail, the rule reports
    // nothing.
    if (tail) pieces.push_back({length - 80, cat({"abcdefg ", words({848}), "abcdefg"})});
    return compose(length, pieces);
}

// The four rows of rule 46 switch the parts of one text on and off. Both variants together give
// 60037, so the first is tried before the second; the second alone gives 60038; without a variant,
// or without the tail, nothing is reported.
TEST_F(JsRules1Test, FirstBlockRulesOnTheChangedWord) {
    const std::vector<Case> cases = {
        {"36: 20115/27",
         compose(600, {{0, words({168, 491})},
                       {30, words({1584, 657})},
                       {55, words({334, 1403})},
                       {75, words({173, 588})},
                       {120, words({150})},
                       {450, words({173, 118, 259})},
                       {480, words({509, 1315})},
                       {520, words({1403, 181, 657})}}),
         -1, 20115, 27},
        {"46: 60037/47, the first variant wins", chain_rule_text(true, true, true), -1, 60037, 47},
        {"46: 60038/47", chain_rule_text(false, true, true), -1, 60038, 47},
        {"46: the common tail fails", chain_rule_text(true, true, false), -1, 0, 0},
        {"46: neither variant", chain_rule_text(false, false, true), -1, 0, 0},
    };
    expect_table(cases);
}

// Block one, rule 41: the first block sets the length 3; each `two` segment adds 2 to bad (a gap
// over 200 bytes and a block of length 1), each `one` segment 1; 195 good blocks follow.
std::string block_walk_text(i32 twos_before, bool one_then_two) {
    // An empty pair of braces gives length 1, against 3 for {ab}. The semicolon and the 200 dots
    // put at least 201 bytes before the next block, just over the limit. That gap counts with the
    // block before it, so one segment adds 2 in a single step.
    const std::string two = cat({"string{};", std::string(200, '.')});
    // The opening block must come first, because later blocks are compared with its length of 3.
    std::string body = cat({"var{ab};...", repeated(two, twos_before)});
    // The single step makes the count odd and the double step then jumps over 10: from 8 to 9 and
    // on to 11.
    if (one_then_two) body += cat({"string{};", two});
    // The good blocks follow the bad ones, so a walk that stops early does not get to count them.
    body += repeated("string{ab};", 195);
    // The longer body has 11 + 4 * 209 + 9 + 209 + 195 * 11 = 3210 bytes and fits into the 5000.
    return compose(5000, {{0, body}});
}

// The stop is a test for equality, not for a limit being passed. More bad blocks can therefore
// still report, which is surprising enough to be pinned down: 11 bad blocks fire, exactly 10 do
// not.
TEST_F(JsRules1Test, BlockWalkStopsOnlyAtExactlyTenBadBlocks) {
    // The first row takes four double segments to 8, then 9 and 11, and the walk goes on to the
    // 195 good blocks. In the second row five double segments make exactly 10, the walk ends
    // there, and rule 41 stays silent.
    expect_table({
        {"41: bad 8, 9, then 11", block_walk_text(4, true), -1, 20123, 27},
        {"41: bad reaches 10", block_walk_text(5, false), -1, 0, 0},
    });
}

// The raw text starts as a copy of the working text and only single bytes are replaced, so an
// offset means the same place in both. The local string named working hides the fixture member of
// that name within this test.
TEST_F(JsRules1Test, RawStringRuleReadsTheRawText) {
    // Block two, rule 15: the quotes stand in the raw text only; its walk starts at a word position
    // of W.
    const std::string working =
        compose(3000, {{0, "var var "}, {1300, words({298, 656, 236, 134, 656, 189})}});
    std::string raw = working;
    // The last 500 of 3000 bytes begin at 2500. A string from 2000 to 2700 is still open there, so
    // the rule fires although the working text contains no quote at these places.
    raw[2000] = '\'';
    raw[2700] = '\'';
    // The raw text goes in as the middle argument; the other two are the unquoted working text.
    set_texts(working, raw, working);
    // This path does not go through run, so the character features are computed here from the
    // histogram. The assertion stops the test if that fails, since the rules would otherwise work
    // on features that were not set.
    ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    EXPECT_EQ(rules_js_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20163});

    // The list still holds 20163 from the first half, which would spoil the check for an empty
    // list.
    fresh_list();
    // The late quote has to go when the earlier one is added. The string then runs from 2000 to
    // 2400 and ends 100 bytes before the last 500 begin.
    raw[2700] = '.';
    raw[2400] = '\'';  // closes the string before the last 500 bytes
    // The working text is the same as before, so the features set for the first half still
    // describe it and are not computed again.
    set_texts(working, raw, working);
    EXPECT_EQ(rules_js_set1(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
