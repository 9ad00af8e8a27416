// Common rule function 2: a firing text for rules of both blocks (their own code and class, past
// the rules before them), the near misses where a boundary decides, the report protocol and the
// guards.
#include "module/features.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// One row of a table test: the input, what is added to its histogram, and the one report expected.
// Both trailing members have defaults, so a plain text row can stop after name_class. A row that
// expects silence gives 0 for both code and name_class.
struct Case {
    const char* name;
    std::string text;
    // Passed on apart from the text, so a row can probe a limit on the scanned size with a short
    // text. Rule 22, for example, uses 1000 bytes of text with sizes of 100000 and 80000.
    i64 size;  // -1: the text's length
    u32 code;  // 0: nothing reported
    i32 name_class;
    // Counts added to the histogram (bytes the clean-up removed before indexing).
    std::vector<std::pair<u8, i32>> counts = {};
    // Chooses set_page instead of set_text in run(). Rows that set it must also spell out counts,
    // even as {}, because the members are filled in order.
    bool page = false;  // parsed as a page, its scripts joined into the working text
};

// Fixture that runs rules_common_set2 over one Case at a time. The findings list is replaced for
// each run, while codes passed to suppress() stay in force, which the tests of rule order depend
// on.
class CommonRules2Test : public RuleScanTest {
protected:
    // Gives the next run an empty list, so that codes() shows only what that run reported. An
    // ASSERT that fails here leaves just this helper; the caller goes on.
    void fresh_list() {
        findings_destroy(list, services);
        // Cleared before the create call, so the member does not keep pointing at the destroyed
        // list if creation fails.
        list = nullptr;
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }

    // Runs one row in a fixed order: new list, text or page, added counts, features, rules.
    // fail_at goes to run_rules; the tests of memory failure pass 1, and the table rows leave it
    // at 0.
    Status run(const Case& c, u64 fail_at = 0) {
        fresh_list();
        if (c.page)
            set_page(c.text, c.size);
        else
            set_text(c.text, c.size);
        // Only the counts change; the text and its word positions stay as they are. With {'z',
        // 1301} the histogram gains 1301 'z' while a 4400-byte text keeps its length, so a byte
        // ratio can be set without moving a word.
        for (const auto& [b, n] : c.counts) state.histogram.count[b] += n;
        // The character features are derived from the histogram, so this has to follow the loop
        // that adds the counts. In the other order the features would not reflect the added bytes.
        EXPECT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        return run_rules(rules_common_set2, fail_at);
    }

    // Each row goes through run(), so a finding of one row cannot satisfy the next. The row's name
    // is handed to the check to tell which one failed.
    void expect_table(const std::vector<Case>& cases) {
        for (const Case& c : cases) expect_reported(c.name, run(c), c.code, c.name_class);
    }
};

// Places the pieces at their byte offsets and fills the rest with blanks, so the distances between
// words in a table can be read straight from the offsets.
std::string spaced(i32 length, const std::vector<TextPiece>& pieces) { return compose(length, pieces, ' '); }

// Block 1, rule 38 (and 37 when `both`).
std::string rule38_text(i32 length, bool both) {
    // Word 1565 at the start and the seven-word chain at 100 are enough for rule 38. The length is
    // a parameter because it decides the rule: 2500 bytes report and 2501 do not.
    std::vector<TextPiece> pieces = {{0, words({1565})}, {100, words({1501, 558, 315, 1315, 989, 187, 187})}};
    // These are the ten words that the row for rule 37 also has at offset 1000. With them a
    // 2500-byte text meets both rules, and the expected 50087 shows that rule 37 reports first.
    if (both) pieces.push_back({1000, words({168, 1501, 156, 587, 1561, 1625, 491, 853, 233, 233})});
    return spaced(length, pieces);
}

// Each rule gets a text that fires it, and some get a second row that differs in one quantity. For
// rule 43 the second row only cuts the run of commas in a 5000-byte text from 700 to 620, so the
// limit lies between the two.
TEST_F(CommonRules2Test, FirstBlockWordRulesFire) {
    // A limit can also be an upper one. Rule 58 reports with 60 added '|' in 1000 bytes and stays
    // silent with 120, so raising a count in a row does not always keep its rule firing.
    expect_table({
        {"1: second case, 30351/28",
         spaced(3000, {{0, words({388, 880, 747})}, {100, words({388, 1487})}, {200, words({997, 98})}}), -1, 30351,
         28},
        {"1: second case needs 1500 bytes after a",
         spaced(1600, {{0, words({388, 880, 747})}, {100, words({388, 1487})}, {200, words({997, 98})}}), -1, 0, 0},
        {"36: 50075/18",
         spaced(2000, {{0, words({168, 1501, 264, 1501, 1645, 1521, 1217, 1457, 1348, 715, 635, 851, 1494, 851, 181})}}),
         -1, 50075, 18},
        // Rule 43: the first chain and word 189 after word 1172, 1300 double quotes and 700 commas.
        {"43: 50078/30",
         spaced(5000, {{0, words({1685, 1444, 433, 1702, 1444})}, {100, words({1172, 189})},
                       {1000, std::string(1300, '"')}, {3000, std::string(700, ',')}}),
         -1, 50078, 30},
        {"43 with 620 commas",
         spaced(5000, {{0, words({1685, 1444, 433, 1702, 1444})}, {100, words({1172, 189})},
                       {1000, std::string(1300, '"')}, {3000, std::string(620, ',')}}),
         -1, 0, 0},
        {"37: 50087/18", spaced(3000, {{0, words({558})}, {100, words({1501, 558, 315, 1315, 989, 187, 187})},
                                       {1000, words({168, 1501, 156, 587, 1561, 1625, 491, 853, 233, 233})}}),
         -1, 50087, 18},
        {"38: 50088/18 at 2500", rule38_text(2500, false), -1, 50088, 18},
        {"38: not at 2501", rule38_text(2501, false), -1, 0, 0},
        {"37 before 38 at 2500", rule38_text(2500, true), -1, 50087, 18},
        {"39: 50090/15", spaced(5000, {{0, words({782, 1263, 782, 1315, 920})},
                                       {1000, words({168, 716, 782, 1552, 1501, 1343, 612})}}),
         -1, 50090, 15},
        {"41: 50070/30", spaced(4000, {{0, words({1685, 168, 1170, 1444, 21, 1702, 168})}}), 4200, 50070, 30},
        {"42: 50077/30", spaced(4400, {{0, words({1451, 1444, 1685, 433, 1702, 841})}, {1000, words({236, 189, 189})}}),
         -1, 50077, 30, {{'z', 1301}}},
        {"42: too few 'z'", spaced(4400, {{0, words({1451, 1444, 1685, 433, 1702, 841})}, {1000, words({236, 189, 189})}}),
         -1, 0, 0, {{'z', 1000}}},
        {"44: 50080/30", spaced(1500, {{0, words({1562, 121, 820, 1699})}}), -1, 50080, 30, {{'z', 201}}},
        {"45: 50082/30", spaced(300, {{0, words({1645, 1658, 1702, 1685, 98, 1702, 1539, 233, 785, 519})}}), -1, 50082,
         30},
        {"46: 50083/30", spaced(2100, {{0, words({484, 1605, 189, 233, 1031, 765, 524, 795, 886})}}), -1, 50083, 30,
         {{',', 551}}},
        {"47: 50084/30", spaced(4600, {{0, words({484, 1605, 820, 1031, 765, 524, 795, 886, 1172})}}), -1, 50084, 30,
         {{',', 1401}}},
        {"55: 50094/15", spaced(1000, {{0, words({524, 1702, 1044, 1685, 228, 351, 112, 1044})}}), -1, 50094, 15,
         {{',', 1201}}},
        {"58: 50100/18", spaced(1000, {{0, words({846, 315, 37, 989, 811})}}), -1, 50100, 18, {{'|', 60}}},
        {"58: too many '|'", spaced(1000, {{0, words({846, 315, 37, 989, 811})}}), -1, 0, 0, {{'|', 120}}},
        {"64: 20017/16", spaced(1000, {{0, words({604, 1598, 1475, 811, 334, 1566, 181})}}), -1, 20017, 16},
    });
}

// The two rows for rule 1 hold the same words in the same 9000 bytes. Only the second chain moves,
// from offset 8600 to offset 100, which puts it nearer than the 8192 bytes the rule wants between
// the chains.
TEST_F(CommonRules2Test, SecondBlockWordRulesFire) {
    expect_table({
        {"1: 20073/27", spaced(9000, {{0, words({1232, 334, 91, 651, 1407, 1387})}, {8600, words({1539, 656, 189})}}),
         -1, 20073, 27},
        {"1: 8192 bytes apart is not enough",
         spaced(9000, {{0, words({1232, 334, 91, 651, 1407, 1387})}, {100, words({1539, 656, 189})}}), -1, 0, 0},
        {"16: 60025/42", spaced(800, {{0, words({1387, 9, 1285, 1608, 1172, 1494})}}), -1, 60025, 42},
        {"27: 20111/38",
         spaced(900, {{0, words({1232, 15, 1521, 715, 1691, 1521, 914, 1165, 273, 482, 1082, 1164, 1041, 1232, 15})}}), -1,
         20111, 38},
        {"33: 20148/27", spaced(2000, {{0, words({314, 1329, 1019, 1444})}, {500, words({1232, 15, 657, 259})},
                                       {1000, words({784})}}),
         -1, 20148, 27},
    });
}

// The three pages share one script, so the word part of the rule is met in each of them. What
// changes is the body: an element inside the div, or a missing onselect, is enough to stop the
// report.
TEST_F(CommonRules2Test, BodyPageRules) {
    // The words stand in a script element because the working text of a page is made from its
    // scripts. Placed in the body as plain text they would not reach it.
    const std::string script = "<script>" + spaced(300, {{0, words({168, 168, 344, 495, 527})}}) + "</script>";
    expect_table({
        {"51: 30403/17",
         "<html><head>" + script + "</head><body onselect='a' onload='b'><div></div></body></html>", -1, 30403, 17,
         {}, true},
        {"51: the div holds an element",
         "<html><head>" + script + "</head><body onselect='a' onload='b'><div><p></p></div></body></html>", -1, 0, 0,
         {}, true},
        {"51: without onselect", "<html><head>" + script + "</head><body onload='b'><div></div></body></html>", -1, 0,
         0, {}, true},
    });
}

// A definite report ends the function; a suppressed code lets the next rule report.
TEST_F(CommonRules2Test, ReportProtocol) {
    // One text that meets two rules: the words of rule 36 at offset 0 and those of rule 55 at
    // 1400. The 1201 commas that rule 55 needs come from the counts in the rows below.
    const std::string text = spaced(2000, {{0, words({168, 1501, 264, 1501, 1645, 1521, 1217, 1457, 1348, 715, 635, 851,
                                                      1494, 851, 181})},
                                           {1400, words({524, 1702, 1044, 1685, 228, 351, 112, 1044})}});
    // Both rules hold here, yet only 50075 is expected, because the report of rule 36 ends the
    // function before rule 55 is reached.
    expect_table({{"36 first", text, -1, 50075, 18, {{',', 1201}}}});
    // The suppression has to outlive the list that the next table replaces. It is set between the
    // two tables so that the same text is seen with and without it.
    suppress(50075);
    expect_table({{"55 after a suppressed 36", text, -1, 50094, 15, {{',', 1201}}}});
}

// The text is the one that reports 60025 in the table of the second block, so a finding is really
// due when memory fails. The failure must come back as the status of the rule function instead of
// being swallowed.
TEST_F(CommonRules2Test, FailingFindingsAddIsReturned) {
    const Case c{"16", spaced(800, {{0, words({1387, 9, 1285, 1608, 1172, 1494})}}), -1, 60025, 42};
    EXPECT_EQ(run(c, 1), STATUS_NO_MEMORY);
    // The refused finding must leave no trace: the list still has to be empty, not hold a code
    // that was only partly added.
    EXPECT_TRUE(codes().empty());
}

// Calls the rule function directly instead of through run(), since run() always supplies a full
// state and a list. The guard cases must precede drop_document(), as the last call expects an
// otherwise complete state.
TEST_F(CommonRules2Test, Guards) {
    // The text would report 60025. That gives the later check for an empty list its meaning: the
    // refused calls must return before they try the rules, not merely find nothing.
    set_text(spaced(800, {{0, words({1387, 9, 1285, 1608, 1172, 1494})}}));
    EXPECT_EQ(rules_common_set2(&state, nullptr), STATUS_BAD_ARGUMENT);
    // Each guard case works on its own copy of the state with a single pointer set to null. The
    // fixture's state stays complete, so the cases do not influence each other or the final call.
    ScanState no_index = state;
    no_index.word_index = nullptr;
    EXPECT_EQ(rules_common_set2(&no_index, list), STATUS_BAD_ARGUMENT);
    ScanState no_punct = state;
    no_punct.punctuation = nullptr;
    EXPECT_EQ(rules_common_set2(&no_punct, list), STATUS_BAD_ARGUMENT);
    ScanState no_scan = state;
    no_scan.scan_text = nullptr;
    EXPECT_EQ(rules_common_set2(&no_scan, list), STATUS_BAD_ARGUMENT);
    // Covers the three refused calls that were given a real list. Together with the status this
    // shows that a missing input is detected before the first report.
    EXPECT_TRUE(codes().empty());
    // Without a document the page rules do not hold; the word rules still run.
    drop_document();
    // A missing document is treated differently from a missing index: it is no argument error. The
    // call returns STATUS_OK, and rule 16, which needs only words, still reports.
    EXPECT_EQ(rules_common_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60025});
}

}  // namespace

namespace {

// Block 1, rule 65: ten elements or more, an object whose id the VBScript record names.
std::string object_page(const std::string& named_id, int objects) {
    // The objects get the ids obj0x, obj1x and so on up to the number below `objects`. With 3000
    // objects obj2999x therefore exists and obj3000x does not, which is what the two large rows
    // rely on.
    std::string out = "<html><body>";
    // The closing 'x' in each id ends the number. Without it obj2 would also be found at the start
    // of obj20, and a page could match through an object other than the one named.
    for (int i = 0; i < objects; ++i)
        out += "<object id=\"obj" + std::to_string(i) + "x\" classid=\"" + word(958) + "\"></object>";
    // The four empty paragraphs add to the element count, and the VBScript element carries the
    // name between its own words. The second script is a plain one that names no object.
    out += "<p></p><p></p><p></p><p></p><script language=\"vbscript\">" + words({885, 413}) + named_id + " " +
           word(1684) + "</script><script>var a = 1;</script></body></html>";
    return out;
}

// With 3000 objects and only the last one named, the walk must not give up early. The third row
// shows that the id is looked for as a substring: xobj7xy contains obj7x from its second byte on.
TEST_F(CommonRules2Test, ObjectWalk) {
    expect_table({
        {"65: 20018/16, the last object named", object_page("obj2999x", 3000), -1, 20018, 16, {}, true},
        {"65: no object named", object_page("obj3000x", 3000), -1, 0, 0, {}, true},
        {"65: an id that ends inside a longer name", object_page("xobj7xy", 10), -1, 20018, 16, {}, true},
    });
}

// The walk's automaton without its memory: the function ends as out of memory.
TEST_F(CommonRules2Test, ObjectWalkWithoutMemory) {
    // The page names an existing object, so without the failure it would meet rule 65. An empty
    // list at the end is therefore the result of the missing memory and not of a page that fails
    // the rule.
    const Case c{"65", object_page("obj2x", 10), -1, 0, 0, {}, true};
    EXPECT_EQ(run(c, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

}  // namespace

namespace {

// Block 1, rules 3 to 7: prefix C, then the words of rule 3 (when `rule3`) and rule 5.
std::string chain_text(bool rule3) {
    // The words 100 and 546 are present either way; rule3 only puts word 682 in front of them.
    // Rule 5 thus has its words in both texts, and the expected codes show that it reports only
    // when rule 3 does not.
    std::string inner = rule3 ? words({682, 100, 546}) : words({100, 546});
    return compose(400, {{40, words({1494, 152, 1050})}, {90, inner}, {150, word(1720)}}, ' ');
}

// Block 1, rule 60: the eight-byte group repeated back to back `groups` times from c + 9.
std::string group_text(int groups) {
    // The groups are joined with nothing between them, and the next piece stands at offset 200.
    // Ten groups take 80 bytes after the word at offset 50, which leaves room; many more would run
    // into that piece.
    return compose(1500, {{0, words({168, 491, 1172})},
                          {50, cat({word(168), " ", repeated("qzkqzkqj", groups)})},
                          {200, words({491, 298, 656})},
                          {300, words({168, 491})},
                          {450, word(1494)}},
                   ' ');
}

// Block 2, rule 37 over `length` bytes: '[' right after word 1539, word 1702 near the end.
std::string bracket_window_text(i32 length) {
    // The length moves only word 1702, which stays 20 bytes before the end, while the opening
    // chain keeps its place at offset 10. The '[' is joined straight to word 1539, with no filler
    // between them.
    return compose(length, {{10, cat({";", word(1539), "[", words({168, 491, 701})})}, {length - 20, word(1702)}});
}

// The group rows fit a count of one for every two adjacent groups: ten give 10 / 2 = 5 and nine
// give 9 / 2 = 4. Five is enough for rule 60 and four is not.
TEST_F(CommonRules2Test, NearMisses) {
    std::vector<Case> cases = {
        {"3 holds: only 30359", chain_text(true), -1, 30359, 28},
        {"3 fails: 5 reports", chain_text(false), -1, 30361, 28},
        {"60: ten groups back to back count five", group_text(10), -1, 20007, 38},
        {"60: nine groups count four", group_text(9), -1, 0, 0},
    };
    // The middle length is the one that must not report, so the rule accepts separate ranges of
    // length and not a single limit. Testing only the smallest and largest value would miss that.
    for (const i32 length : {20000, 40000, 70000}) {
        const bool holds = length != 40000;
        // The counts grow with the length, always one above a tenth for '0' and one above a
        // quarter for ','. For 20000 bytes that is 2001 and 5001. The byte ratios then stay alike,
        // and the length alone decides.
        cases.push_back({holds ? "block 2, 37: 20199/27" : "block 2, 37: not at 40000", bracket_window_text(length), -1,
                         holds ? 20199u : 0u, holds ? 27 : 0,
                         {{'0', length / 10 + 1}, {',', length / 4 + 1}}});
    }
    expect_table(cases);
}

}  // namespace

namespace {

// Block 2, rules 28 and 29: prefix G with "var " 1500 bytes before a, then `tail` after a.
std::string graded_text(const std::string& tail) {
    // The whole prefix is the same for every row, and only the tail after the last chain varies. A
    // tail must be appended there, since rules 28 and 29 are told apart by the words that follow.
    return compose(3000, {{0, repeated(cat({word(1465), " "}), 5)},
                          {1000, word(1501) + " "},
                          {2300, word(656)},
                          {2400, word(1501) + " "},
                          {2470, cat({words({1539, 236, 134}), tail})}},
                   ' ');
}

// The second tail adds word 827, so it has the words of rule 29 (853 and 827) as well as those of
// rule 28. Only 20125 may appear: rule 28 wins over rule 29, which is tried for the tail without
// words 1232 and 15.
TEST_F(CommonRules2Test, GradedRule28And29) {
    expect_table({
        {"28: 20125/27", graded_text(words({853, 1232, 15})), -1, 20125, 27},
        {"28 holds: only 20125", graded_text(words({853, 1232, 15, 827})), -1, 20125, 27},
        {"29: 20126/27", graded_text(words({853, 827})), -1, 20126, 27},
        {"neither", graded_text(words({853})), -1, 0, 0},
    });
}

}  // namespace

namespace {

// The words come from the script in the head, and the body carries both handlers. The body holds a
// paragraph and not the empty div of the rule 51 pages, so the pages for rules 49 and 50 differ
// from those in that point.
std::string body_page(const std::string& script) {
    return "<html><head><script>" + script + "</script></head><body onselect='a' onload='b'><p>x</p></body></html>";
}

// Either ratio is enough by itself. With the same 400-byte script, 30 added '|' report without any
// added comma, 15 do not, and 100 added commas report without any '|'.
TEST_F(CommonRules2Test, Rule50WithoutCommas) {
    const std::string script = compose(400, {{0, words({121, 1608})}}, ' ');
    expect_table({
        {"50: the '|' ratio alone", body_page(script), -1, 30402, 17, {{'|', 30}}, true},
        {"50: too few '|'", body_page(script), -1, 0, 0, {{'|', 15}}, true},
        {"50: the ',' ratio", body_page(script), -1, 30402, 17, {{',', 100}}, true},
    });
}

}  // namespace

namespace {

// Block 2, rule 44: one "var" (so o is that occurrence) before an array of quoted strings.
std::string one_var_text(i32 at) {
    // Ten thousand copies of a four-byte group give a text of exactly 40000 bytes. The pieces
    // below overwrite parts of it in place, so the length does not depend on where they go.
    std::string out = repeated("'a',", 10000);
    const std::string head = cat({word(1419), " ;", word(189), "; "});
    // The replaced range is as long as the new text, so nothing behind it shifts and `at` remains
    // a true offset in the finished text.
    out.replace(0, head.size(), head);
    const std::string var = cat({word(1501), " x = ["});
    // `at` has to lie behind the head, or the head would be damaged, and far enough from the end
    // for the whole piece to fit. Otherwise the text would grow.
    out.replace(static_cast<size_t>(at), var.size(), var);
    return out;
}

// The text is identical in both rows except for where the single "var" stands. Offset 100
// satisfies the rule and offset 5000 is too late, even though nothing else was taken away.
TEST_F(CommonRules2Test, Rule44WithOneVar) {
    expect_table({
        {"44: o is the only occurrence", one_var_text(100), -1, 60108, 31},
        {"44: o too late for r", one_var_text(5000), -1, 0, 0},
    });
}

}  // namespace

namespace {

// In 1000 bytes the last 100 begin at offset 900. The chain at 920 starts inside them and the one
// at 880 starts 20 bytes too early, while the words and the length stay the same.
TEST_F(CommonRules2Test, Rule9AtTheEnd) {
    // The chain starts in the last 100 bytes; "=100" follows word 715 within its window.
    expect_table({
        {"9: 30364/28", compose(1000, {{920, cat({words({152, 941}), word(715), "100"})}}, ' '), -1, 30364, 28},
        {"9: the chain starts too early", compose(1000, {{880, cat({words({152, 941}), word(715), "100"})}}, ' '), -1, 0,
         0},
    });
}

}  // namespace

namespace {

TEST_F(CommonRules2Test, Rule27AfterWord121) {
    // The argument is joined directly to word 121, so its leading blanks are the distance between
    // that word and the literal.
    const auto text = [](const std::string& after) {
        return compose(4000, {{0, words({1451, 1444, 1232, 1120})}, {3500, cat({words({1599, 236}), word(121), after})}},
                       ' ');
    };
    // Seven extra blanks before "+w[1]" are enough to move it out of the window after word 121.
    // The 2000 added '0' are the same in both rows, so the digits do not explain the difference.
    expect_table({
        {"27: 30389/28", text("+w[1] eval"), -1, 30389, 28, {{'0', 2000}}},
        {"27: the literal past its window", text("       +w[1] eval"), -1, 0, 0, {{'0', 2000}}},
    });
}

}  // namespace

namespace {

// Rules 13 and 14 of block 1: an object with a class id and an ftp code base (prefix Q), and a
// script of digits whose joined length is `target` bytes.
class ObjectPrefixTest : public CommonRules2Test {
protected:
    // Builds the page around a script of about the wanted length: half the zeros, then the words,
    // then the rest of the zeros. The caller must ask for more bytes than the words need.
    std::string page(i32 script_length) {
        // The address is 24 + 50 + 10 = 84 bytes long: the scheme and host with their slash, the
        // run of 'd', and the file name. Shortening the run changes the length of the code base
        // that the prefix is given.
        const std::string url = "ftp://files.example.org/" + std::string(50, 'd') + "/setup.cab";
        std::string script = cat({words({168, 948, 656, 236}), word(948), " ", word(189), " "});
        script += std::string(static_cast<size_t>(script_length / 2), '0');
        script += cat({" ", word(1608), word(1259), " ", word(1362), word(189), " "});
        // Fills up to exactly script_length. The subtraction is unsigned, so a script_length below
        // the size already built would wrap round to a huge count instead of giving an empty
        // string.
        script += std::string(static_cast<size_t>(script_length) - script.size(), '0');
        return "<html><body><object classid=\"" + word(641) + "x\" codebase=\"" + url +
               "\"></object><script>" + script + "</script></body></html>";
    }
    // The page whose working text is exactly `target` bytes.
    std::string sized_page(i32 target) {
        // A trial page is parsed first, because the working text is longer or shorter than the
        // script by an amount known only after parsing.
        set_page(page(target));
        // If a target of 50001 gave a working text of 50004 bytes, the overhead would be 3 and the
        // second script would be built with 49998 bytes. This works as long as the overhead does
        // not depend on the script's length.
        const i32 overhead = static_cast<i32>(state.working_text->length) - target;
        const std::string out = page(target - overhead);
        set_page(out);
        // Confirms that the corrected page really hits the target. The limit under test is one
        // byte wide, so an error of a single byte would make the table meaningless.
        EXPECT_EQ(static_cast<i32>(state.working_text->length), target);
        return out;
    }
};

// Two limits are tested apart. Working texts of 50001 and 50000 bytes share the size 100000, and
// the third row keeps the longer text but lowers the size to 60000, one below the accepted range.
TEST_F(ObjectPrefixTest, LengthWindow) {
    // Both pages are built before the table starts, because sized_page() replaces the current page
    // while measuring. The table then sets each page again with the size its row gives.
    const std::string above = sized_page(50001);
    const std::string at = sized_page(50000);
    expect_table({
        {"13: 30375/28 above 50000", above, 100000, 30375, 28, {}, true},
        {"13: no rule of the group at 50000", at, 100000, 0, 0, {}, true},
        {"13: the size outside 60001..199999", above, 60000, 0, 0, {}, true},
    });
    // Rule 14 is tested whether or not rule 13 reported.
    suppress(30375);
    expect_table({{"14 after a suppressed 13", above, 100000, 30376, 28, {}, true}});
}

}  // namespace

namespace {

// Rule 7 of the chain: its words between v and t, the marker after v and `after` word 635.
std::string rule7_text(const char* after) {
    // The marker at 66 and word 635 at 76 stand between the prefix at 40 and the closing word at
    // 150. The argument is joined straight to word 635, so its distance from that word depends
    // only on the word's length.
    return compose(400, {{40, words({1494, 152, 1050})}, {66, "aa29b51"}, {76, cat({word(635), after})},
                         {90, words({242, 852, 1217, 1457})}, {150, word(1720)}},
                   ' ');
}

// Rules whose windows after a word need the word short enough (words 635, 1691 and 240).
TEST_F(CommonRules2Test, WindowsAfterShortWords) {
    // The misses keep the length of the text. "+1" replaces "-1" for rule 7, and two blanks before
    // the ':' for rule 56 push it out of the window after word 635 although all the characters are
    // still there.
    expect_table({
        {"6: 30365/28",
         compose(400, {{40, words({1494, 152, 1050})}, {90, cat({word(715), "\"0\" ", word(1691), "\"0\" "})},
                       {150, word(1720)}},
                 ' '),
         -1, 30365, 28},
        // Rule 7: the marker in W[v+5..v+55) and "-1" four to nine bytes after word 635.
        {"7: 30382/28", rule7_text("-1"), -1, 30382, 28},
        {"7 with no \"-1\" after word 635", rule7_text("+1"), -1, 0, 0},
        {"10: 30367/28",
         compose(3500, {{0, words({272, 712, 1494, 152})},
                        {100, cat({words({1552, 621}), word(715), "1px ", word(1691), "1px ", word(1720)})}},
                 ' '),
         -1, 30367, 28},
        {"56: 30356/28",
         compose(400, {{0, words({1521, 1494})}, {60, cat({words({103, 6, 1457}), word(635), ": -1px"})}}, ' '), -1,
         30356, 28},
        {"56: the ':' past its window",
         compose(400, {{0, words({1521, 1494})}, {60, cat({words({103, 6, 1457}), word(635), "  : -1px"})}}, ' '), -1,
         0, 0},
    });
}

// Block 1, rule 53: a VML page; `gap` is what stands between the first body tags.
std::string vml_page(const std::string& gap) {
    // The first body element holds `gap` and the second is empty, so an empty argument leaves
    // nothing but tags between the body elements. The embed element at the end takes word 240 in
    // its src.
    return "<html xmlns:v=\"urn:schemas-microsoft-com:vml\"><head><style>" + words({256, 284, 1427}) +
           "</style><script>var a = 1;</script></head><body>" + gap + "</body><body></body><embed src=\"" +
           word(240) + "\"></html>";
}

// Both pages have the same style words, script and embed element. Only the content of the first
// body differs, so the second row fails on that condition alone.
TEST_F(CommonRules2Test, VmlPage) {
    expect_table({
        {"53: 10296/38", vml_page("<v:oval style=\"width:1\">"), -1, 10296, 38, {}, true},
        {"53: nothing between the body tags", vml_page(""), -1, 0, 0, {}, true},
    });
}

}  // namespace

namespace {

// For rule 2 only the "px" after the number is dropped. For rule 19 the second word 157 moves from
// 400 to 1400, and the text grows from 600 to 1600 bytes just to make room for it.
TEST_F(CommonRules2Test, FirstBlockShortWordChains) {
    expect_table({
        {"2: 30357/28",
         compose(400, {{0, cat({words({1494, 1521, 203, 1457}), word(635), ":-5px ", word(1720)})}}, ' '), -1, 30357,
         28},
        {"2: no 'px' after ':-'",
         compose(400, {{0, cat({words({1494, 1521, 203, 1457}), word(635), ":-5 ", word(1720)})}}, ' '), -1, 0, 0},
        {"4: 30360/28",
         compose(400, {{40, words({1494, 152, 1050})}, {90, words({1426, 219, 355, 242, 852})}, {150, word(1720)}}, ' '),
         -1, 30360, 28},
        {"19: 30378/28", compose(600, {{0, words({168, 157, 656, 1451, 236, 334, 1407, 288})}, {400, word(157)}}, ' '),
         -1, 30378, 28},
        {"19: the second word too far", compose(1600, {{0, words({168, 157, 656, 1451, 236, 334, 1407, 288})},
                                                      {1400, word(157)}},
                                                ' '),
         -1, 0, 0},
    });
}

}  // namespace

namespace {

// Block 1, rule 35: "function h" then "function f s" five times, sixteen words.
std::string chain35(i32 head, i32 first, i32 second) {
    // Starts with the pair of word 168 and `head`; the loop then adds five groups of three. In
    // both calls of this helper `head` equals `second`, so the name that opens the chain comes
    // back in the groups.
    std::vector<i32> ids = {168, head};
    for (int k = 0; k < 5; ++k) ids.insert(ids.end(), {168, first, second});
    // Two words and five groups of three make 17, so this cuts off the last `second`. The chain
    // therefore ends with 168 and `first`, at the sixteen words the rule is built on.
    ids.resize(16);
    std::string out;
    for (const i32 id : ids) out += word(id) + " ";
    return out;
}

// The size is again separate from the text: rule 22 gets the same 1000 bytes with 100000 and then
// 80000. Rule 24 is missed in two independent ways, by too few commas and by chains that stand too
// close.
TEST_F(CommonRules2Test, FirstBlockWordChains) {
    const std::string r35 = compose(1500, {{0, chain35(591, 714, 591)},
                                           {400, word(1117) + " "},
                                           {500, chain35(1399, 1610, 1399)}},
                                    ' ');
    // The parameter places the last chain, and the middle one always stays 300 bytes before it.
    // With 3000 they are at 2700 and 3000; with 1900 they are at 1600 and 1900, under the 2000
    // bytes needed from the first chain.
    const auto r24 = [](i32 gap) {
        return compose(6000, {{0, words({1451, 388, 433, 189})},
                              {gap - 300, words({1232, 656, 1172})},
                              {gap, words({1539, 236, 1259})}},
                       ' ');
    };
    expect_table({
        {"22: 30380/28",
         compose(1000, {{0, words({1539, 977, 818, 236, 334, 1451, 656})}, {300, word(977)}}, ' '), 100000, 30380, 28},
        {"22: the size at 80000",
         compose(1000, {{0, words({1539, 977, 818, 236, 334, 1451, 656})}, {300, word(977)}}, ' '), 80000, 0, 0},
        {"24: 30386/28", r24(3000), -1, 30386, 28, {{',', 2600}}},
        {"24: too few ',' and digits", r24(3000), -1, 0, 0, {{',', 100}}},
        {"24: the chains under 2000 bytes apart", r24(1900), -1, 0, 0, {{',', 2600}}},
        {"32: 634/20", compose(300, {{0, words({1494, 966, 1010, 346, 1054})}}, ' '), -1, 634, 20},
        {"32: no %windir%", compose(300, {{0, words({1494, 966, 346, 1054})}}, ' '), -1, 0, 0},
        {"35: 50074/18", r35, -1, 50074, 18},
        {"40: 50092/15",
         compose(2000, {{0, words({841, 1031, 1231, 1501, 1431, 1035, 740, 1625, 740, 1433, 827})},
                        {500, words({1590, 1362, 524, 21, 1046, 857, 1035, 953, 30, 1625, 1561, 1625, 1487})}},
                 ' '),
         40000, 50092, 15},
    });
}

}  // namespace

namespace {

// Rules 2, 8 and 9 are given 4001 added '0' for 8000 bytes, one more than half. With 3000 rule 2
// stays silent although its words have not changed.
TEST_F(CommonRules2Test, SecondBlockDigitRunRules) {
    // The closing chain is fixed at offset 6000, so the rules that share it differ only in the
    // words at the head of the text.
    const auto split_text = [](const std::vector<i32>& head) {
        std::string out;
        for (const i32 id : head) out += word(id) + " ";
        return compose(8000, {{0, out}, {6000, words({1451, 1539, 189, 1172})}}, ' ');
    };
    // Position is tested at both ends. Rule 9 wants its last chain near the end, so 7920 of 8000
    // passes and 7000 fails; rule 15 wants word 1608 soon after its chain, so 570 passes and 700
    // fails.
    expect_table({
        {"2: 20076/27", split_text({1444, 1232, 1451}), -1, 20076, 27, {{'0', 4001}}},
        {"2: too few digits", split_text({1444, 1232, 1451}), -1, 0, 0, {{'0', 3000}}},
        {"8: 20089/27", split_text({1444, 1252, 1451, 1187}), -1, 20089, 27, {{'0', 4001}}},
        {"9: 20090/27", compose(8000, {{0, words({1451, 1700, 1187})}, {7920, words({189, 298, 656, 1539})}}, ' '), -1,
         20090, 27, {{'0', 4001}}},
        {"9: the last chain too early",
         compose(8000, {{0, words({1451, 1700, 1187})}, {7000, words({189, 298, 656, 1539})}}, ' '), -1, 0, 0,
         {{'0', 4001}}},
        {"15: 60024/42",
         compose(1000, {{0, words({1031, 1223, 872, 298, 1285, 853, 853, 853, 853, 1494})}, {570, word(1608)}}, ' '), -1,
         60024, 42, {{'0', 351}}},
        {"15: unescape too far",
         compose(1000, {{0, words({1031, 1223, 872, 298, 1285, 853, 853, 853, 853, 1494})}, {700, word(1608)}}, ' '), -1,
         0, 0, {{'0', 351}}},
    });
}

}  // namespace

namespace {

// Most misses here move one word and leave the rest alone: 360 to 450 for rule 18, 450 to 700 for
// rule 19, 700 to 1200 for rule 32. In rule 36 a doubled word 1174 is enough, so its count must
// not be exceeded.
TEST_F(CommonRules2Test, SecondBlockChainRules) {
    // Only the third piece moves. It must stay between the chain at 100 and word 849 at 1000,
    // otherwise the order of the words would change along with the distance.
    const auto r19 = [](i32 second) {
        return compose(1500, {{0, words({1268, 1521, 1521})},
                              {100, words({123, 1217, 1457, 310})},
                              {second, word(1521)},
                              {1000, word(849)}},
                       ' ');
    };
    const std::string r32_words = words({1174, 980, 489, 164, 716, 1327, 841, 324, 980, 1345, 164, 15, 1179, 178, 58,
                                         1012, 1391});
    expect_table({
        {"18: 20104/27",
         compose(600, {{0, words({189, 853, 168, 649})}, {100, words({78, 1451, 1172})},
                       {200, words({189, 853, 1232, 15, 649})}, {360, word(853)}},
                 ' '),
         -1, 20104, 27},
        {"18: the last alert too far",
         compose(600, {{0, words({189, 853, 168, 649})}, {100, words({78, 1451, 1172})},
                       {200, words({189, 853, 1232, 15, 649})}, {450, word(853)}},
                 ' '),
         -1, 0, 0},
        {"19: 20105/27", r19(450), -1, 20105, 27},
        {"19: the next listener too far", r19(700), -1, 0, 0},
        {"23: 20107/38",
         compose(1500, {{0, words({1268, 1521, 1521})}, {300, words({1256, 1232, 15, 1268})},
                        {400, words({314, 334, 433, 1487, 848, 849, 1469})}},
                 ' '),
         -1, 20107, 38},
        {"32: 20143/27", compose(1500, {{0, r32_words}, {700, word(170)}}, ' '), -1, 20143, 27},
        {"32: the close too far", compose(1500, {{0, r32_words}, {1200, word(170)}}, ' '), -1, 0, 0},
        {"36: 20193/27", compose(1000, {{0, words({1031, 324, 15, 1012, 1174, 1501, 1702, 491, 393})}}, ' '), -1, 20193,
         27},
        {"36: two randoms", compose(1000, {{0, words({1031, 324, 15, 1012, 1174, 1174, 1501, 1702, 491, 393})}}, ' '),
         -1, 0, 0},
        {"41: 20214/27",
         compose(3000, {{0, words({1174, 980, 71, 1345, 1391, 800})}, {300, words({298, 656, 236, 134})},
                        {500, words({118, 164, 15})}, {700, words({118, 15, 1217, 1012})},
                        {1100, words({164, 841, 324, 1179})}, {2000, words({1327, 423, 316, 382})}},
                 ' '),
         -1, 20214, 27},
    });
}

}  // namespace

namespace {

// These texts are long because the rules measure distances within the text itself, which the
// separate size cannot imitate. Rule 3 needs more than 102400 bytes between its chains, so 105000
// passes and 100000 does not.
TEST_F(CommonRules2Test, SecondBlockLongTexts) {
    // Real digits, not added counts, because rule 4 cares where they stand. At offset 100 they
    // follow the first chain closely enough; at 3000 the same digits come too late.
    const std::string digits(3000, '7');
    // Some misses add instead of removing: rule 12 fails once word 189 also appears in the first
    // chain. For rule 5 the last chain moves from 5930 to 5800 in 6000 bytes, so it no longer
    // stands close enough to the end.
    expect_table({
        {"3: 20078/27", compose(110000, {{0, words({1232, 1595, 1407})}, {105000, words({1539, 656, 1444, 189})}}, ' '),
         -1, 20078, 27},
        {"3: under 102400 bytes apart",
         compose(110000, {{0, words({1232, 1595, 1407})}, {100000, words({1539, 656, 1444, 189})}}, ' '), -1, 0, 0},
        {"4: 20080/27",
         compose(80000, {{0, words({1685, 1702, 651, 503, 168})}, {100, digits},
                         {75000, words({503, 298, 656, 1407, 168})}},
                 ' '),
         -1, 20080, 27},
        {"4: too few digits after b",
         compose(80000, {{0, words({1685, 1702, 651, 503, 168})}, {3000, digits},
                         {75000, words({503, 298, 656, 1407, 168})}},
                 ' '),
         -1, 0, 0},
        {"5: 20084/27", compose(6000, {{0, words({168, 139, 1407, 1444, 189})}, {5930, words({298, 656, 1539})}}, ' '),
         -1, 20084, 27, {{'0', 2000}}},
        {"5: the last chain too early",
         compose(6000, {{0, words({168, 139, 1407, 1444, 189})}, {5800, words({298, 656, 1539})}}, ' '), -1, 0, 0,
         {{'0', 2000}}},
        {"11: 20092/27",
         compose(9500, {{0, words({1444, 1232})},
                        {8700, words({1451, 1539, 1444, 189, 1561, 236, 1172, 382, 547, 168, 382})}},
                 ' '),
         -1, 20092, 27, {{'0', 2000}}},
        {"12: 20093/27", compose(90000, {{0, words({1444, 1232, 1487})}, {80000, words({298, 656, 1539, 236, 189})}}, ' '),
         -1, 20093, 27, {{'0', 50000}}},
        {"12: eval twice",
         compose(90000, {{0, words({1444, 1232, 1487, 189})}, {80000, words({298, 656, 1539, 236, 189})}}, ' '), -1, 0,
         0, {{'0', 50000}}},
        {"21: 60027/42",
         compose(115000, {{0, words({195, 102, 1553, 178, 58, 1208, 15, 102, 1391, 382})}, {112500, word(980)}}, ' '),
         -1, 60027, 42},
    });
}

// The chains depend on order and on repeated words, so neither can be shortened without losing the
// rule. In the text for rule 25 the piece at 300 comes again unchanged at 400.
TEST_F(CommonRules2Test, SecondBlockNestedChains) {
    expect_table({
        {"22: 20106/38",
         compose(600, {{0, cat({words({1444, 539, 1232, 15, 397, 470, 219}), word(355), word(15), word(1232), word(15),
                                word(1232), word(15), word(168), " ", words({1066, 1416, 113, 1232, 1353, 1263, 1232,
                                                                             473, 809, 1521})})}},
                 ' '),
         -1, 20106, 38},
        {"24: 20108/38",
         compose(1500, {{0, words({1232, 832, 1521, 168, 1709, 832})},
                        {300, words({1521, 1513, 473, 1521, 1513})},
                        {370, words({1232, 1701, 1232, 294, 1232, 433})},
                        {430, words({1271, 1444, 111, 470, 539, 470, 635})},
                        {800, words({1232, 1469, 168})}},
                 ' '),
         -1, 20108, 38},
        {"25: 20109/38",
         compose(1500, {{0, words({1582, 473, 1582, 1232, 1701, 294, 1232, 433})},
                        {200, words({168, 1271, 1444, 111})},
                        {300, words({1582, 470, 539, 1582, 470, 635})},
                        {400, words({1582, 470, 539, 1582, 470, 635})},
                        {600, words({1232, 1469, 168, 1271})}},
                 ' '),
         -1, 20109, 38},
    });
}

}  // namespace

namespace {

// Each copy is followed by a blank, so n copies count as n separate words and do not run together
// into one.
std::string times(i32 id, int n) { return repeated(word(id) + " ", n); }

// Word counts are given by real repetitions in the text, while byte counts come from the
// histogram. For rule 54 the limit is exact: 151 copies report and 150 do not, with the size held
// at 90000.
TEST_F(CommonRules2Test, FirstBlockCountedWords) {
    // The 80 groups of three words begin at 2600 and the closing chain stands at 6500. That leaves
    // 3900 bytes, or about 48 for each group, before the two would collide.
    const std::string r12 =
        compose(7000, {{0, cat({words({168, 1484, 1059}), times(168, 10)})},
                       {2500, words({701, 168})},
                       {2600, repeated(cat({word(1501), " ", word(1059), " ", word(503), " "}), 80)},
                       {6500, words({701, 841, 503, 491, 1501})}},
                ' ');
    // The last three pieces are the counted ones, with 6, 21 and 11 copies. Each starts at its own
    // offset, so a larger count must still end before the next piece begins.
    const std::string r62 = compose(4000, {{0, words({168, 491, 1633})},
                                           {100, words({168, 1025, 1025})},
                                           {300, words({298, 1232, 1584, 109, 181})},
                                           {500, words({1232, 473, 298, 706})},
                                           {700, times(724, 6)},
                                           {800, times(21, 21)},
                                           {1200, times(853, 11)}},
                                    ' ');
    expect_table({
        {"12: 30371/28", r12, -1, 30371, 28, {{'0', 5000}}},
        {"12: too few digits", r12, -1, 0, 0, {{'0', 100}}},
        {"18: 30377/28", compose(90000, {{0, words({168, 656, 1362, 1331, 1451, 689, 189})}, {200, word(1331)}}, ' '),
         -1, 30377, 28, {{'0', 50000}}},
        {"20: 30379/28", compose(500, {{0, words({1232, 433, 1160, 334, 809, 1451, 656, 189, 1407, 1172})}}, ' '), 70000,
         30379, 28},
        {"20: the size at 60000",
         compose(500, {{0, words({1232, 433, 1160, 334, 809, 1451, 656, 189, 1407, 1172})}}, ' '), 60000, 0, 0},
        {"28: 30392/28",
         compose(13000, {{0, words({189, 1702, 189})}, {2000, words({1451, 236, 826, 1441})},
                         {2100, words({237, 657, 841})}},
                 ' '),
         -1, 30392, 28, {{'0', 10001}}},
        {"30: 30398/28",
         compose(11000, {{0, words({853, 803, 853, 811, 1387, 656})},
                         {200, words({139, 1584, 228, 173, 579, 493, 512, 46, 1354, 1500})}},
                 ' '),
         -1, 30398, 28, {{'%', 1001}, {'u', 1001}}},
        {"54: 50093/15", compose(5000, {{0, words({174, 174, 1494, 52})}, {500, times(1468, 151)}}, ' '), 90000, 50093,
         15},
        {"54: 150 cmd.exe", compose(5000, {{0, words({174, 174, 1494, 52})}, {500, times(1468, 150)}}, ' '), 90000, 0,
         0},
        {"59: 20003/38", compose(4000, {{0, words({29, 1232, 747, 189, 1444, 880, 236})}}, ' '), -1, 20003, 38,
         {{',', 3000}}},
        {"62: 20011/27", r62, -1, 20011, 27},
        {"68: 20071/27",
         compose(2000, {{0, words({111, 114, 44})},
                        {100, words({1387, 298, 656, 1539, 236, 503})},
                        {300, words({168, 1387, 1584})},
                        {500, words({168, 111, 114, 1440, 473, 614, 809, 1444, 1709})},
                        {1400, words({111, 114, 248, 1354, 512})}},
                 ' '),
         -1, 20071, 27},
    });
}

}  // namespace

namespace {

// The misses keep nearly everything in place. Rule 8 loses one literal through its last character,
// and rule 48 has the same two literals in reverse order, which shows that their order matters and
// not just their presence.
TEST_F(CommonRules2Test, FirstBlockLiteralsAndSpans) {
    // The literals follow word 932 inside the same piece, so they stay between the opening words
    // and word 448 at 1300 whatever their content.
    const auto r8 = [](const std::string& literals) {
        return compose(2000, {{0, words({168, 1172, 1232, 1407})}, {100, word(932) + " " + literals},
                              {1300, word(448)}},
                       ' ');
    };
    expect_table({
        {"8: 30362/28", r8("969612 b646f6"), -1, 30362, 28, {{'+', 2000}}},
        {"8: the second literal missing", r8("969612 b646f7"), -1, 0, 0, {{'+', 2000}}},
        {"11: 30369/28",
         compose(2000, {{0, words({689, 1501, 853, 407})}, {100, words({1539, 1308, 168, 853, 124, 1387, 1645})},
                        {200, times(1501, 41)}, {1400, word(864)}},
                 ' '),
         -1, 30369, 28},
        {"26: 30388/28",
         compose(6000, {{0, words({189, 168, 433})}, {4500, words({1451, 1232, 1625, 1172})},
                        {4700, words({1539, 236, 1259})}},
                 ' '),
         -1, 30388, 28},
        {"48: 30400/39", compose(30000, {{0, cat({words({1394, 441, 1552, 1585}), "/verify.php method"})}}, ' '), -1,
         30400, 39, {{'%', 4000}, {'0', 8000}}},
        {"48: method before the page",
         compose(30000, {{0, cat({words({1394, 441, 1552, 1585}), "method /verify.php"})}}, ' '), -1, 0, 0,
         {{'%', 4000}, {'0', 8000}}},
    });
}

// Word 29 ends in word 491: it stands more than 100 bytes before c.
TEST_F(CommonRules2Test, SecondBlockByteMakeUp) {
    // Word 29 is placed at 10880 and the chain at 11000, which leaves the 120 bytes that keep them
    // apart. Between the rows only '|' changes, from 1500 to 2100 added in 20000 bytes, so the
    // rule has an upper limit for it.
    expect_table({
        {"40: 20210/27",
         compose(20000, {{0, words({189, 168, 168, 491, 1172})}, {10880, word(29)}, {11000, words({1172, 168, 491, 656, 298})},
                         {19950, word(1451)}},
                 ' '),
         -1, 20210, 27, {{'\'', 200}, {'|', 1500}, {'0', 6000}}},
        {"40: too many '|'",
         compose(20000, {{0, words({189, 168, 168, 491, 1172})}, {10880, word(29)}, {11000, words({1172, 168, 491, 656, 298})},
                         {19950, word(1451)}},
                 ' '),
         -1, 0, 0, {{'\'', 200}, {'|', 2100}, {'0', 6000}}},
    });
}

}  // namespace

namespace {

// Rule 43 depends on balance as well as amount. Its first row adds a single ')' to the histogram,
// and without that one byte the same text counts as unbalanced and nothing is reported.
TEST_F(CommonRules2Test, ByteCountRules) {
    // The extra word 1501 after the 110 groups makes 111 of it against 110 of the other two words
    // from this piece.
    const std::string r43 = compose(20000, {{0, cat({repeated(words({1031, 1501, 491}), 110), word(1501)})},
                                            {15000, words({1685, 393})},
                                            {19950, word(1702)}},
                                    ' ');
    // For rule 6 the "%f" pairs are written into the text: 100 of them fill 200 bytes from offset
    // 50 to 250, just before the chain at 260. More pairs would overwrite that chain.
    expect_table({
        {"block 2, 6: 20086/27",
         compose(800, {{0, words({432, 492, 147, 1039})}, {50, repeated("%f", 100)},
                       {260, words({1039, 657, 189, 853})}, {500, word(784)}},
                 ' '),
         -1, 20086, 27},
        {"block 2, 6: too few '%' and 'f'",
         compose(800, {{0, words({432, 492, 147, 1039})}, {50, repeated("%f", 40)},
                       {260, words({1039, 657, 189, 853})}, {500, word(784)}},
                 ' '),
         -1, 0, 0},
        {"block 2, 13: 20094/27",
         compose(9000, {{0, words({629, 677, 261, 1666, 1089, 503, 677, 1424, 1451, 677, 916})}, {8950, word(1424)}},
                 ' '),
         -1, 20094, 27, {{'0', 3000}}},
        {"block 2, 43: 20234/27", r43, -1, 20234, 27, {{')', 1}, {',', 1100}, {'0', 8000}, {'a', 2000}}},
        {"block 2, 43: unbalanced parentheses", r43, -1, 0, 0, {{',', 1100}, {'0', 8000}, {'a', 2000}}},
    });
}

}  // namespace

namespace {

TEST_F(CommonRules2Test, Rule29QuotedByte) {
    // The attribute is joined straight to word 1702 in the second piece, so the quoted byte stands
    // at a fixed short distance from that word.
    const auto r29 = [](const std::string& attribute) {
        return compose(2100, {{0, words({1232, 433, 1451, 168, 656, 1539, 244, 189, 1702, 1198})},
                              {200, cat({word(1702), attribute})},
                              {1500, word(212)}},
                       ' ');
    };
    // The rule takes the byte to count from the quotes, here 'k'. The text is the same in both
    // rows; 400 added 'k' satisfy it and 100 do not, while the digits stay at 1001.
    expect_table({
        {"block 1, 29: 30393/28", r29("   a2=\"k\""), -1, 30393, 28, {{'0', 1001}, {'k', 400}}},
        {"block 1, 29: too few of the quoted byte", r29("   a2=\"k\""), -1, 0, 0, {{'0', 1001}, {'k', 100}}},
    });
}

}  // namespace

namespace {

TEST_F(CommonRules2Test, EscapesAndScanTextSeeks) {
    // Block 1, rule 31: "pow" must start inside the eight bytes after word 29, so it follows it directly.
    const auto r31 = [](const std::string& escape) {
        // The escape is the only variable part. Both versions are two bytes long, so the windows
        // behind it, including the tight one after word 29, stay where they are.
        return compose(300, {{0, cat({words({168, 716, 1117, 1387, 1561, 1285}), escape, " ", words({298, 1285}),
                                      word(29), "pow ", words({139, 236, 491, 916, 168, 716, 1117})})}},
                       ' ');
    };
    // Only the last word 189 moves, and the two chains before it keep their places. Offset 300 is
    // near enough to the second chain and 600 is too far.
    const auto r7 = [](i32 at) {
        return compose(1000, {{0, words({189, 382, 1539, 236})}, {100, words({492, 432, 492, 147, 1039})},
                              {at, word(189)}},
                       ' ');
    };
    // "\\n" in the source is a backslash and an 'n' in the text, not a line break. "nn" replaces
    // it with two ordinary bytes, so the miss is due to the missing backslash alone.
    expect_table({
        {"block 1, 31: 30399/28", r31("\\n"), 14000, 30399, 28},
        {"block 1, 31: no escaped line break", r31("nn"), 14000, 0, 0},
        {"block 2, 7: 20087/27", r7(300), -1, 20087, 27, {{'0', 501}}},
        {"block 2, 7: the last eval too far", r7(600), -1, 0, 0, {{'0', 501}}},
    });
}

}  // namespace

namespace {

// Block 1, rule 21: the working text under a sixteenth of the scan text.
TEST_F(CommonRules2Test, Rule21ShortWorkingText) {
    // Its length of 500 bytes is one side of the comparison, so changing it also moves the scan
    // lengths at which the rule starts to hold.
    const std::string working =
        compose(500, {{0, words({1232, 433, 1160, 334, 809, 1451, 656, 189, 977, 1584, 1259, 181})}}, ' ');
    // A sixteenth of 9000 is 562.5, which is above the 500 bytes of working text, so the rule
    // holds. A sixteenth of 7000 is 437.5, which is below them, so nothing is reported.
    for (const i32 scan_length : {9000, 7000}) {
        fresh_list();
        // run() passes one text for all uses, but this rule compares two different ones. The steps
        // of run() are therefore repeated here by hand, and the features still have to be set
        // after the texts.
        set_texts(std::string(static_cast<size_t>(scan_length), ' '), working, working, 70000);
        EXPECT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        EXPECT_EQ(rules_common_set2(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), scan_length == 9000 ? std::vector<u32>{30384} : std::vector<u32>{}) << scan_length;
    }
}

}  // namespace

namespace {

// The rule needs word 438 at least twice before the second chain. One copy less is the only
// difference between the rows.
TEST_F(CommonRules2Test, Rule61SecondChain) {
    const auto text = [](i32 nows) {
        return compose(1200, {{0, words({568, 168, 1494, 298, 1584, 173})},
                              {200, cat({times(438, nows), words({14, 878, 405, 619, 1016, 181})})}},
                       ' ');
    };
    expect_table({
        {"61: 20008/27", text(2), -1, 20008, 27},
        {"61: one 'now'", text(1), -1, 0, 0},
    });
}

}  // namespace

namespace {

TEST_F(CommonRules2Test, Rule25StepChain) {
    const auto text = [](const std::string& steps) {
        // The steps start at 100 and must end before word 491 at 600. The last piece supplies the
        // counted words: five, four and three copies.
        return compose(45000, {{0, words({1232, 433, 189, 168, 793, 1561, 656})},
                               {100, steps},
                               {600, word(491)},
                               {700, cat({times(793, 5), times(1285, 4), times(236, 3)})}},
                       ' ');
    };
    const std::string u = word(1608) + " ";
    // Both rows contain the same steps and the same two copies of word 1608. Swapping sha2 and
    // sha3 near the start breaks the chain, so the rule follows the sequence and does not only
    // count its members.
    expect_table({
        {"25: 30387/28", text("sha1 sha2 sha3 sha4 " + u + "sha3 " + u + "sha4 "), -1, 30387, 28},
        {"25: a step out of order", text("sha1 sha3 sha2 sha4 " + u + "sha3 " + u + "sha4 "), -1, 0, 0},
    });
}

}  // namespace

namespace {

// The second page has the same three words with the first two exchanged. The body and its handlers
// are the same, so the order in the script decides.
TEST_F(CommonRules2Test, Rule49BodyHandlers) {
    expect_table({
        {"49: 30401/17", body_page(compose(200, {{0, words({78, 26, 1284})}}, ' ')), -1, 30401, 17, {}, true},
        {"49: the words out of order", body_page(compose(200, {{0, words({26, 78, 1284})}}, ' ')), -1, 0, 0, {}, true},
    });
}

}  // namespace

namespace {

// Block 1, rule 52 is tested whether or not rule 51 reported.
TEST_F(CommonRules2Test, Rule52AfterASuppressed51) {
    // This is the page that reports 30403 in the table for rule 51. It meets both rules, but the
    // second code can only be seen once the first is suppressed.
    const std::string script = "<script>" + spaced(300, {{0, words({168, 168, 344, 495, 527})}}) + "</script>";
    const std::string page = "<html><head>" + script + "</head><body onselect='a' onload='b'><div></div></body></html>";
    suppress(30403);
    expect_table({{"52: 30404/17", page, -1, 30404, 17, {}, true}});
}

}  // namespace

namespace {

// Block 1, rule 57: six scripts, the working text 59001 to 66999 bytes.
TEST_F(CommonRules2Test, Rule57SixScripts) {
    // The number of scripts must change without moving the length out of the accepted range, so
    // the extra scripts are tiny compared with the one that holds the words.
    const auto page = [](i32 scripts) {
        std::string out = "<html><body>";
        // Counting from 1 gives one short script fewer than asked for, and the long script below
        // makes up the number. For six scripts, five of 11 bytes add 55 to the 60000, and for
        // five, four add 44; both totals stay within 59001 to 66999.
        for (i32 k = 1; k < scripts; ++k) out += cat({"<script>var a", std::to_string(k), " = 1;</script>"});
        out += "<script>" +
               compose(60000, {{0, words({1685, 841, 1685, 1315, 491})}, {100, words({1501, 351, 1172, 1539, 491})},
                               {300, words({1363, 1363, 716, 1212, 491, 1212})},
                               {500, words({173, 715, 1118, 1691, 1658, 864})}},
                       ' ') +
               "</script></body></html>";
        return out;
    };
    expect_table({
        {"57: 50099/18", page(6), -1, 50099, 18, {}, true},
        {"57: five scripts", page(5), -1, 0, 0, {}, true},
    });
}

}  // namespace

namespace {

// Block 1, prefix Q: an object with a class id holding word 641 and an ftp code base of 84 bytes.
std::string q_object() {
    return cat({"<object classid=\"", word(641), "x\" codebase=\"ftp://files.example.org/", std::string(50, 'd'),
                "/setup.cab\"></object>"});
}

// The body part comes before the script in the page, so the elements a rule walks over precede the
// script that supplies its words.
std::string page_of(const std::string& body, const std::string& script) {
    return cat({"<html><body>", body, "<script>", script, "</script></body></html>"});
}

// A start tag whose own text (its name and attributes) is longer than `n` bytes.
std::string long_tag(const std::string& name, const std::string& attributes, i32 n) {
    // The title value alone has n bytes, so the start tag exceeds n whatever the name and
    // attributes are. The element has no content, which separates a long tag from a long distance
    // between tags.
    return cat({"<", name, attributes, " title=\"", std::string(static_cast<size_t>(n), 'x'), "\"></", name, ">"});
}

TEST_F(CommonRules2Test, FirstBlockLongElementRules) {
    // Slightly above 50000 bytes, used as the content of the div for rule 15. The miss takes the
    // first 40000 bytes of it, so only the distance to the end tag changes.
    const std::string gap(50100, 'x');
    // Three empty span elements are six tags, so the long span after them is the seventh. That is
    // too late for rule 17, though the tag itself is unchanged from the row that reports.
    expect_table({
        {"15: 30372/28",
         page_of(cat({q_object(), "<div style=\"", word(100), "\">", gap, "</div>"}), word(334)), 100000,
         30372, 28, {}, true},
        {"15: the div's end too near",
         page_of(cat({q_object(), "<div style=\"", word(100), "\">", gap.substr(0, 40000), "</div>"}),
                 word(334)),
         100000, 0, 0, {}, true},
        {"16: 30373/28", page_of(cat({q_object(), long_tag("div", " id=\"a\"", 50100)}), word(473)), 100000, 30373, 28,
         {}, true},
        {"17: 30374/28", page_of(cat({q_object(), long_tag("span", " id=\"a\"", 50100)}), word(334)), 100000, 30374,
         28, {}, true},
        {"17: the span in seventh place",
         page_of(cat({q_object(), repeated("<span></span>", 3), long_tag("span", " id=\"a\"", 50100)}), word(334)),
         100000, 0, 0, {}, true},
        {"23: 30383/28", page_of(long_tag("span", " id=\"a\"", 90100), words({818, 473, 189})), -1, 30383, 28, {},
         true},
    });
}

// These rules need a particular document as well as words, so each has its own page. They are only
// tested firing; no near misses are given here.
TEST_F(CommonRules2Test, FirstBlockDocumentRules) {
    const std::string r33 = spaced(44500, {{0, words({1232, 1685, 1232, 1702, 1685, 1139, 1702, 189, 512})},
                                           {200, words({1561, 1285, 1285, 1285, 1285})},
                                           {400, words({1608, 1608, 1608})}});
    std::string objects;
    // Five objects with the ids obj0x to obj4x. The script names obj2x, so the match is neither
    // the first nor the last object.
    for (int i = 0; i < 5; ++i)
        objects += cat({"<object id=\"obj", std::to_string(i), "x\" classid=\"", word(958), "\"></object>"});
    // The 91000 blanks stand between the name and the closing word 1684 inside the same script, so
    // the length of the script comes from blanks and not from further words.
    const std::string r34 = cat({"<html><body>", objects, "<script language=\"vbscript\">", words({885, 413}),
                                 "obj2x ", std::string(91000, ' '), word(1684), "</script></body></html>"});
    // The words of this script are spread over 3000 bytes, with word 853 returning at 1800. The
    // page below adds 26 paragraphs before it and 4000 bytes of plain text after it.
    const std::string r63 = spaced(3000, {{0, words({189, 853, 168, 1451})},
                                          {40, words({298, 656, 236, 1172})},
                                          {100, words({853, 853})},
                                          {220, words({491, 189, 853, 1494})},
                                          {1800, word(853)}});
    const std::string r63_page =
        cat({"<html><body>", repeated("<p></p>", 26), "<script>", r63, "</script>", std::string(4000, 'x'),
             "</body></html>"});
    expect_table({
        {"33: 50065/18", cat({"<html><script>", r33, "</script></html>"}), -1, 50065, 18, {}, true},
        {"34: 50072/18", r34, -1, 50072, 18, {}, true},
        {"63: 20012/38", r63_page, -1, 20012, 38, {}, true},
    });
}

// Node texts are read from the parser's buffer, which holds the token texts one after the
// other (runs of blanks cut to one), so the fillers are dots.
TEST_F(CommonRules2Test, FirstBlockCodeAndTextareaRules) {
    // The words begin at 15000, deep inside the code element. The filler must not be blank: a run
    // of blanks would be cut to one and the words would move to the front.
    std::string code = compose(17000, {{15000, words({853, 878, 14, 1125})}});
    // Appended after the 17000 bytes, so these words close the element's text and do not depend on
    // any offset in the composed part.
    code += cat({words({1444, 314, 1308}), word(784), ".."});
    const std::string r66 = cat({"<html><body><code>", code, "</code><script>var a = 1;</script></body></html>"});
    // Word 643 is a tag's text, so it stands in an attribute value; the text goes on after it.
    const std::string z = compose(2048, {{10, word(853)},
                                         {100, word(1016)},
                                         {1650, words({1232, 15, 306, 1217, 1457, 1621})}});
    // The textarea is left open, so the text goes on after the inner tag. The argument is added at
    // the very end and serves to bring in a second textarea.
    const auto r67 = [&](const std::string& second) {
        return cat({"<html><body><script>var a = 1;</script><textarea>ab<b title=\"", word(643), "\">", z,
                    std::string(3000, 'x'), second});
    };
    // The page for two textareas is the reporting one with a single start tag added. The words are
    // all still there, so the rule must insist on exactly one such element.
    expect_table({
        {"66: 20066/27", r66, -1, 20066, 27, {}, true},
        {"67: 20067/27", r67(""), -1, 20067, 27, {}, true},
        {"67: two textareas", r67("<textarea>"), -1, 0, 0, {}, true},
    });
}

}  // namespace

namespace {

// Like spaced(), but with dots as filler. The only blanks are then those in the pieces, and long
// stretches of filler do not count as blank runs.
std::string dotted(i32 length, const std::vector<TextPiece>& pieces) { return compose(length, pieces, '.'); }

// Pages for rules that look through elements for one that fits. The second row for rule 14 puts a
// long div without a style first, and the walk must go on to the next one and not stop at it.
TEST_F(CommonRules2Test, SecondBlockElementWalks) {
    // Sixteen of the seventeen characters in the pattern are hex digits, about 94 percent. The
    // pattern in the failing row has sixteen among thirty-six, about 44 percent, at the same
    // length of 11000.
    const std::string hex = fill("0123456789abcdef,", 11000);
    const std::string r14_script = words({1232, 334, 809});
    const std::string r17 = spaced(1100, {{0, words({1582, 1232, 473, 1582, 168, 1271, 1444, 111})},
                                          {100, repeated(word(1582) + " ", 4)},
                                          {200, repeated(word(470) + " ", 4)},
                                          {400, word(1469)}});
    // Only the style of the div varies. The miss puts ten dots between words 1217 and 1457, so the
    // words are present and in order but too far apart.
    const auto r17_page = [&](const std::string& style) {
        return cat({"<html><body><div id=\"", word(1582), "\" style=\"", style, "\"></div><iframe src=\"x\"></iframe>",
                    "<script>", r17, "</script></body></html>"});
    };
    // The page for rule 20 needs both sides: the object with its two param names, and a script
    // holding the two word chains.
    const std::string r20_script = spaced(200, {{0, words({168, 812, 651, 773})}, {100, words({168, 164})}});
    const std::string r20 =
        cat({"<html><body><object classid=\"", word(1692), "\" id=\"x\" height=\"1\" width=\"1\"><param name=\"",
             word(797), "\" value=\"1\"><param name=\"", word(1375), "\" value=\"1\"></object><script>", r20_script,
             "</script></body></html>"});
    expect_table({
        {"14: 20096/27", page_of(cat({"<div style=\"", word(355), "\">", hex, "</div>"}), r14_script), -1, 20096, 27,
         {}, true},
        {"14: a long div without the style is passed over",
         page_of(cat({"<div>", hex, "</div><div style=\"", word(852), "\">", hex, "</div>"}), r14_script), -1, 20096,
         27, {}, true},
        {"14: the text not hex enough",
         page_of(cat({"<div style=\"", word(355), "\">", fill("0123456789abcdefghijklmnopqrstuvwxyz", 11000),
                      "</div>"}),
                 r14_script),
         -1, 0, 0, {}, true},
        {"17: 20102/38", r17_page(words({1217, 1457, 310})), -1, 20102, 38, {}, true},
        {"17: the width word too far", r17_page(cat({word(1217), "..........", words({1457, 310})})), -1, 0, 0, {},
         true},
        {"20: 60026/42", r20, -1, 60026, 42, {}, true},
    });
}

// Block 2, rule 35: three marks, each from a stretch between word 1031 and word 1272 (the first
// word 1031 searched from offset 10).
std::string spaced_words(const std::vector<i32>& ids) {
    // The blank at the front and after each word keeps them apart from the filler around the
    // piece. That matters in marks_text(), where the filler is the letter 'q' and would otherwise
    // join on to a word.
    std::string out = " ";
    for (const i32 id : ids) out += cat({word(id), " "});
    return out;
}

std::string marks_text() {
    // The tail has two single words and then 12, 6 and 9 copies of three others. It stands behind
    // the last stretch, so its words do not fall into one of the three marks.
    std::vector<i32> tail = {356, 1382};
    for (int k = 0; k < 12; ++k) tail.push_back(1244);
    for (int k = 0; k < 6; ++k) tail.push_back(1174);
    for (int k = 0; k < 9; ++k) tail.push_back(1618);
    // The three stretches run from 100 to 2000, from 3000 to 3500 and from 5000 to 6500. Each has
    // different words after word 1031, so each can give a different mark.
    return compose(12000,
                   {{100, spaced_words({1031, 164, 324, 1695, 980, 314})},
                    {2000, spaced_words({1272})},
                    {3000, spaced_words({1031, 164, 15, 1012, 980})},
                    {3500, spaced_words({1272})},
                    {5000, spaced_words({1031, 16, 298})},
                    {6500, spaced_words({1272})},
                    {7000, spaced_words(tail)}},
                   'q');
}

TEST_F(CommonRules2Test, SecondBlockCountsAndMarks) {
    // The counted words are packed at the start with 6, 3, 3, 8 and 8 copies, and 60 copies of
    // word 1501 follow from offset 1000. The digits are left to the rows: 1000 added to 5000 bytes
    // report and 400 do not.
    const std::string r38 = spaced(5000, {{0, cat({repeated(words({1031}), 6), repeated(words({491}), 3),
                                                   repeated(word(783) + " ", 3), repeated(word(465) + " ", 8),
                                                   repeated(word(1065) + " ", 8), words({656, 1702, 1172, 1285})})},
                                          {1000, repeated(word(1501) + " ", 60)}});
    expect_table({
        {"35: 20177/27", marks_text(), -1, 20177, 27},
        {"38: 20197/27", r38, -1, 20197, 27, {{'0', 1000}}},
        {"38: too few digits", r38, -1, 0, 0, {{'0', 400}}},
    });
}

// The misses overwrite one region with dots of the same length, 90 for the thirty "x]+" and 12 for
// the six "](". The other pieces keep their offsets, so only the missing characters can change the
// result.
TEST_F(CommonRules2Test, SecondBlockQuotedRegions) {
    // The thirty "x]+" take 90 bytes from 4800 to 4890 and so end before the words at 5000. They
    // have to stay in front of these words when the count is changed.
    const std::string r42 = dotted(8000, {{0, repeated("'a',", 60)},
                                          {4800, repeated("x]+", 30)},
                                          {5000, spaced_words({1685, 135, 168})},
                                          {7500, spaced_words({1702})}});
    // Quoted strings stand on both sides of word 1685 at 5000: 45 of them end at 4780 and 70 more
    // run from 5100 to 5380. The "](" pairs start at 5500, so they count as coming after that
    // word.
    const std::string r47 = dotted(8192, {{0, repeated(words({1031, 491}), 21)},
                                          {300, repeated("['a',", 40)},
                                          {4600, repeated("'a',", 45)},
                                          {5000, spaced_words({1685})},
                                          {5100, repeated("'a',", 70)},
                                          {5500, repeated("](", 6)},
                                          {8192 - 40, spaced_words({1702})}});
    // A four-byte group repeated 10000 times gives 40000 bytes. Rules 45 and 46 share it, and only
    // word 1419 in front decides between the codes 60109 and 60110.
    const std::string plus = repeated("'a'+", 10000);
    expect_table({
        {"42: 60100/31", r42, -1, 60100, 31},
        {"42: too few ']+'", over(r42, {{4800, std::string(90, '.')}}), -1, 0, 0},
        {"45: 60109/31", cat({words({1419, 189, 1501}), plus}), -1, 60109, 31},
        {"46: 60110/31", cat({words({189, 1501}), plus}), -1, 60110, 31},
        {"47: 60112/31", r47, -1, 60112, 31},
        {"47: too few '](' after eval", over(r47, {{5500, std::string(12, '.')}}), -1, 0, 0},
    });
}

}  // namespace

namespace {

// Block 2, rule 30: a name assigned after the third "var", then twenty passes over pairs of "var",
// each with `repeats` copies of the name and one '=' (the first pass `first` of them).
std::string repeated_name_text(i32 repeats, i32 first) {
    // Each pass contributes two "var", one '=' and `repeats` copies of the name. The name itself
    // is assigned once before the passes, in the piece that takes them in.
    std::string passes;
    // Only the first pass takes its number of '=' from `first`, and the other nineteen have one
    // each. Values of 0, 1 and 2 therefore give 19, 20 and 21 assignments, one on each side of the
    // number the rule accepts.
    for (int k = 0; k < 20; ++k)
        passes += cat({word(1501), " k", repeated("=", k == 0 ? first : 1), " ", repeated("qwertyuiop ", repeats),
                       "; ", word(1501), " z; "});
    return compose(9500, {{0, words({558, 1702, 491, 1285, 1501, 154})},
                          {100, cat({word(1501), " a; ", word(1501), " x = qwertyuiop; ", word(1501), " y; ", passes,
                                     repeated(cat({word(1501), " "}), 20)})},
                          {5000, "123456789012345"},
                          {9000, words({1501, 1561, 1065})}});
}

// Block 2, rule 31: 65 "var" between the first chain and word 1561, no digits: only step 3 decides.
std::string call_name_text(const std::string& before_location) {
    // The argument stands at 8500, 500 bytes before word 1561 at 9000 and so inside the 1024 bytes
    // that are looked at. An empty argument leaves only filler there.
    return compose(10500, {{0, words({491, 168})},
                           {100, repeated(cat({word(1501), " "}), 65)},
                           {5000, words({491})},
                           {8500, before_location},
                           {9000, words({1561})},
                           {10000, words({1065})}});
}

// Block 2, rule 34: a pair of "var abc", a literal of letters after the second, the chain last;
// the script after an end tag whose start tag has a src holding word 1144.
std::string literal_page(i32 letters) {
    // The same name is assigned twice, first a number and then the literal, because the rule works
    // on such a pair. The literal's length is the parameter: 120 letters report and 90 do not.
    const std::string script =
        cat({word(1501), " abc=1; x=1;.....", word(1501), " abc='", std::string(static_cast<size_t>(letters), 'q'),
             "'; ", words({1501, 268, 945, 1232, 15})});
    // The first script has no text and is there for its src. The words come from the second
    // script, which directly follows the first one's end tag.
    return cat({"<html><body><script src=\"", word(1144), ".js\"></script><script>", script,
                "</script></body></html>"});
}

// Rule 30 is missed from both sides, with 19 and with 21 assignments, so the number must match
// exactly. With no copies of the name in the passes it fails as well, even though the assignments
// are right.
TEST_F(CommonRules2Test, SecondBlockRepeatsAndLiterals) {
    expect_table({
        {"30: 20132/27", repeated_name_text(2, 1), -1, 20132, 27},
        {"30: 19 assignments", repeated_name_text(2, 0), -1, 0, 0},
        {"30: 21 assignments", repeated_name_text(2, 2), -1, 0, 0},
        {"30: no repeat", repeated_name_text(0, 1), -1, 0, 0},
        {"31: 20139/27, decided by step 3 alone", call_name_text(""), -1, 20139, 27},
        {"31: a digit in the 1024 bytes before word 1561", call_name_text("7"), -1, 0, 0},
        {"34: 20170/38", literal_page(120), -1, 20170, 38, {}, true},
        {"34: the literal too short", literal_page(90), -1, 0, 0, {}, true},
    });
}

}  // namespace

namespace {

// Block 2, rule 39: calls of a six-letter name starting with word 783, literal arguments.
std::string s_call_text(const std::string& argument) {
    // Pads word 783 with 'c' to five letters and adds 'h' to make six: a one-letter word would get
    // four 'c'. The word must not be longer than five bytes, since the unsigned subtraction would
    // wrap.
    const std::string call = cat({word(783), std::string(5 - word(783).size(), 'c'), "h(", argument, ") "});
    // The call appears twice with the same argument, so one wrong argument spoils both. The short
    // sums after the calls and the 51 copies of word 1501 are the same for each row.
    return compose(5000, {{0, cat({words({393, 1172, 168, 168, 168, 168, 168, 491, 491}), call, call,
                                   "1+2 3*4 5-6 7/8 9+1 "})},
                          {200, repeated(cat({word(1501), " "}), 51)},
                          {4500, words({1685, 1702})}});
}

// Block 2, rule 10: an a element with a php link and a hidden style, one script with its counts.
std::string link_page(i32 functions) {
    // The pieces hold fixed numbers of the counted words, and only the copies of word 168 vary.
    // Two of them are accepted and three are too many.
    const std::string script =
        compose(8300, {{0, words({298, 1407, 916, 124, 1407, 1407})},
                       {200, words({124, 1539, 1539, 1172, 1172, 656, 656, 298, 298, 298, 916, 916, 916})},
                       {500, words({1444, 1444, 21, 21})},
                       {700, repeated(cat({word(168), " "}), functions)}},
                ' ');
    // The link's style takes word 100 and its text is 30 letters long. This part stays the same in
    // both rows, so the miss comes from the script alone.
    return cat({"<html><body><a href=\"x/index.php\" style=\"", word(100), "\">", std::string(30, 'a'),
                "</a><script>", script, "</script></body></html>"});
}

TEST_F(CommonRules2Test, SecondBlockCallsAndLinks) {
    expect_table({
        {"39: 60065/31", s_call_text("'a'"), -1, 60065, 31},
        {"39: a call without a literal", s_call_text("a"), -1, 0, 0},
        {"10: 20091/27", link_page(2), -1, 20091, 27, {}, true},
        {"10: three functions", link_page(3), -1, 0, 0, {}, true},
    });
}

}  // namespace

namespace {

// Block 2, rule 26: a script whose text holds words 806 and 310, followed by a script start tag
// with a language holding word 259 and a source ending in word 150.
std::string source_page(const std::string& source) {
    // The first script supplies the words, and the second is there for its start tag alone. Their
    // order matters, because the rule looks for the tag after the text.
    const std::string text = compose(100, {{0, words({806, 123, 310, 955})}}, ' ');
    return cat({"<html><body><script>", text, "</script><script language=\"", word(259), "\" src=\"", source,
                "\"></script></body></html>"});
}

// The extra "1" shifts word 150 one byte away from the end of the source. The word is still in the
// attribute, so the rule must compare the ending and not search the whole value.
TEST_F(CommonRules2Test, SecondBlockScriptSource) {
    expect_table({
        {"26: 20110/38", source_page(cat({"x.", word(150)})), -1, 20110, 38, {}, true},
        {"26: the word before the last three bytes", source_page(cat({"x.", word(150), "1"})), -1, 0, 0, {}, true},
    });
}

}  // namespace
