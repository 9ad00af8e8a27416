// JavaScript rule function 3: firing texts of real words with near misses where a boundary
// decides, the graded choices, the work buffers failing, the mended half comparison and the report
// protocol.
#include <functional>

#include "module/features.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// One row of a test table: a text with the inputs that go with it and the report expected from it.
// Rows are aggregates, so the default on the last member lets most of them stop after name_class.
// The function run reads only text, size and tweak; code and name_class are compared by
// expect_table, and tests that call run directly check codes() themselves.
struct Case {
    const char* name;
    std::string text;
    // Independent of the bytes in text, so a rule that needs a large input can be tested on a
    // small one: the repeated-half rows pass 250000 with a text of about 6000 bytes.
    i64 size;  // -1: the text's length
    // Expected code; when it is 0 the row also carries 0 as name_class. Two rules can share a
    // code, as 20284 does for rules 14 and 15 of the second block, so the row name has to say
    // which rule is meant.
    u32 code;  // 0: nothing reported
    i32 name_class;
    // Changes after the texts, histogram and features are set.
    std::function<void(ScanState&, FeatureSet*)> tweak = nullptr;
};

// Fixture that runs rule function 3 over one text at a time. The steps of run depend on their
// order: new report list, then text, then the default flag, then the row's own changes, then the
// rules. Rows of a table share one fixture object, so whatever a row changes has to be set again
// by the next run.
class JsRules3Test : public RuleScanTest {
protected:


    // fail_at: the host's allocation request that fails during the rules (0: none).
    Status run(const Case& c, u64 fail_at = 0) {
        // Starts each run with no reports, so codes() shows this run alone: the suppression test
        // runs twice and expects exactly 60123, then exactly 60124. Suppressed codes have to
        // outlive this call, because tests call suppress before run.
        fresh_list();
        // Has to come before the tweak. The histogram and features are set along with the text, so
        // counts a row writes by hand would be lost if the text were set after them.
        set_stage_text(c.text, c.size);
        // The flag read by rules 18 and 38 to 40 of the second block is set only by the cases
        // that need it.
        EXPECT_EQ(features_set_flag(features, 10011, 0), STATUS_OK);
        // Runs after the flag is cleared, so a row can set flag 10011 back to 1, as rows 18 and 38
        // to 40 of the second block do. The test for an empty function is needed because calling
        // an empty std::function throws std::bad_function_call.
        if (c.tweak) c.tweak(state, features);
        return run_rules(rules_js_set3, fail_at);
    }

    // Runs the rows one after another and compares status, code and name_class through
    // expect_reported. The row name goes along because rows of one table differ only in their
    // data, and a failure has to tell which row it came from.
    void expect_table(const std::vector<Case>& cases) {
        for (const Case& c : cases) expect_reported(c.name, run(c), c.code, c.name_class);
    }
};

// ---- First block ----

// Rule 2: a head with 1561 and 656, then `steps` + 1 blocks of 400 bytes, each " var" and bytes of
// its own. Step k compares the first half of block k - 1 with block k's: it is unequal when k is
// listed in `broken` (that block and the ones after it take another pattern).
std::string repeated_half_text(i32 steps, std::vector<i32> broken, i32 length) {
    // The head is 1200 bytes and stays so, because each replace takes out as many bytes as it puts
    // in. Block k therefore starts at 1200 + 400 * k. With 10 steps there are 11 blocks ending at
    // 5600, and the padding at the end brings the text to 6000.
    std::string text = fill("_=_=", 1200);
    text.replace(100, word(1561).size(), word(1561));
    text.replace(1100, word(656).size(), word(656));
    i32 variant = 0;
    for (i32 k = 0; k <= steps; ++k) {
        // Adds 1 when k is listed, and the new value stays for the blocks that follow. That is why
        // a listed step breaks one comparison and not two: with {4}, blocks 3 and 4 differ, while
        // blocks 4 and 5 both use variant 1 and are equal again.
        for (const i32 b : broken) variant += b == k;
        std::string block = cat({" ", word(1501), fill("abcdefghij", 395), " "});
        // Writes the bytes that tell variants apart, at 10 to 149, inside the first 200 bytes that
        // are compared and clear of the leading word. At i = 10 variant 0 gives 'k' and variant 1
        // gives 'n'. A change after the first half would leave the step equal.
        for (size_t i = 10; i < 150; ++i) block[i] = static_cast<char>('a' + (variant * 3 + i) % 26);
        text += block;
    }
    // Pads only a text that is too short. A length of 0 therefore leaves the last block at the
    // very end of the text, which the test of the cut ninth block relies on.
    if (static_cast<i32>(text.size()) < length) text += fill("_=_=", length - static_cast<i32>(text.size()));
    return text;
}

// Places the limit between 8 and 9 equal steps among the first 10. The row with 11 steps has 9
// equal ones in all, but only 8 of them in the first 10, so it must stay silent. The size 204799
// is one below 200 * 1024. The last row leaves the histogram as the text gives it, with well under
// the 2000 underscores the other rows set.
TEST_F(JsRules3Test, RepeatedHalvesCountAtMostTenSteps) {
    // The blocks start at a space so that each 1501 follows a blank; size 250000 for the window.
    const auto H_ok = [](ScanState& s, FeatureSet*) { s.histogram.count['_'] = 2000; };
    expect_table({
        {"10 equal steps", repeated_half_text(10, {}, 6000), 250000, 20222, 27, H_ok},
        {"9 equal steps", repeated_half_text(10, {4}, 6000), 250000, 20222, 27, H_ok},
        {"8 equal steps", repeated_half_text(10, {4, 7}, 6000), 250000, 0, 0, H_ok},
        // Only the first 10 steps are looked at: an equal 11th does not make up for a missing one.
        {"11th step not looked at", repeated_half_text(11, {4, 7}, 6400), 250000, 0, 0, H_ok},
        {"size below its window", repeated_half_text(10, {}, 6000), 204799, 0, 0, H_ok},
        {"without the underscores", repeated_half_text(10, {}, 6000), 250000, 0, 0},
    });
}

// Shows that a half must lie wholly inside the text to count. Nine equal steps are just enough to
// report, so losing the last one is visible at once, and the uncut text is run beside it to prove
// that the cut alone makes the difference.
TEST_F(JsRules3Test, RepeatedHalfEndingAtTheEndOfTheTextDoesNotCount) {
    // Nine steps, the ninth block cut so that its half would pass the end of W: 8 count.
    std::string text = repeated_half_text(9, {}, 0);
    // The text has 1200 + 10 * 400 = 5200 bytes and is cut to 4900. Block 9 starts at 4800, so 100
    // bytes of it remain where the comparison needs 200.
    text.resize(text.size() - 300);
    const auto H_ok = [](ScanState& s, FeatureSet*) { s.histogram.count['_'] = 2000; };
    std::string whole = repeated_half_text(9, {}, 0);
    expect_table({{"ninth half past the end", text, 250000, 0, 0, H_ok},
                  {"ninth block whole", whole, 250000, 20222, 27, H_ok}});
}

// Rule 5: a head of semicolon runs after 1501 and 1387, then filler, 916 and 189 at the end.
std::string semicolon_text(const std::string& filler) {
    // Fixed layout: the head fills 0 to 499, whole fillers follow, 916 starts at 9930 and 189 at
    // 9990. The fillers take at most 9400 bytes and so end by 9900, which leaves blanks before 916
    // whatever filler is passed. A filler longer than 9400 bytes would give none at all.
    const i32 L = 10000;
    std::string head = word(1501) + " " + word(1387) + " ";
    while (head.size() < 500) head += "x = 123456789012345;";
    // The loop adds whole 20-byte statements and can pass 500, so the head is cut back. Without
    // this the offsets of the two closing words would still hold, but the fillers could run into
    // them.
    head.resize(500);
    // Whole fillers only, so that the brackets stay balanced.
    std::string text = head + repeated(filler, (L - 600) / static_cast<i32>(filler.size()));
    // Integer division leaves a rest that differs by filler: "x=[1];" fits 1566 times and ends at
    // 9896, the two others end at 9900. Padding up to a fixed offset, not by a fixed amount, keeps
    // 916 at the same place in each text.
    text += fill(" ", L - 70 - static_cast<i32>(text.size())) + word(916);
    text += fill(" ", L - 10 - static_cast<i32>(text.size())) + word(189);
    return text + fill(" ", L - static_cast<i32>(text.size()));
}

// The three texts differ only in their filler, and each filler holds one semicolon, so what stands
// between the semicolons decides the code. Square brackets give 20227, calls with a quoted
// argument give 20228, and calls without quotes give nothing.
TEST_F(JsRules3Test, SemicolonRunsGradedByTheirBrackets) {
    expect_table({
        {"20227 with brackets", semicolon_text("x=[1];"), -1, 20227, 27},
        {"20228 with quoted calls", semicolon_text("f('ab',c);"), -1, 20228, 27},
        {"neither grade", semicolon_text("f(ab,c);"), -1, 0, 0},
    });
}

// Rule 12: n lines of hex digits, then 1501 and the chain 189 168, 689, 491 at the end; the
// histogram counts the 'x' and backslash bytes of the text before its clean-up.
std::string hex_line_text(const std::string& head) {
    // The head is followed directly by 1501, so the line break of its last hex line touches the
    // word. The padding then puts 491 at 900 and ends the text at 1000 for each head. The largest
    // head, 11 lines of 33 bytes, takes 363 bytes and leaves room for the words before 900.
    std::string text = head + word(1501) + " " + word(189) + " " + word(168) + " " + word(689) + " ";
    text += fill(".", 900 - static_cast<i32>(text.size()));
    text += word(491);
    return text + fill(".", 1000 - static_cast<i32>(text.size()));
}

// Each line is `digits` bytes plus one line break, so the default gives 33 bytes. The 16-digit
// pattern is repeated and cut where needed: 31 digits end in 'e', and 33 digits end in a '0' that
// starts the pattern again.
std::string hex_lines(i32 lines, i32 digits = 32) {
    std::string out;
    for (i32 k = 0; k < lines; ++k) out += fill("0123456789abcdef", digits) + "\n";
    return out;
}

// Counts from 5 to 10 lines report, while 4 and 11 do not. The rows with a damaged line keep four
// good ones, so the damaged one has to count for a report to appear. An empty line between the hex
// lines also stops the rule, though five good ones are there, while slashes and a blank before the
// last line do not. The final row repeats the first without the raised counts.
TEST_F(JsRules3Test, HexLinesBeforeTheFirstVar) {
    const auto escaped = [](ScanState& s, FeatureSet*) {
        s.histogram.count['x'] = 1200;
        s.histogram.count['\\'] = 10;
    };
    // One good line kept for the rows that build a variant of it. In the row with '/' after a
    // digit, substr(1) drops its leading '0', which is written again before the slash.
    const std::string line = hex_lines(1);
    expect_table({
        {"5 lines", hex_line_text(hex_lines(5)), 3000, 20237, 27, escaped},
        {"10 lines", hex_line_text(hex_lines(10)), 3000, 20237, 27, escaped},
        {"4 lines", hex_line_text(hex_lines(4)), 3000, 0, 0, escaped},
        {"11 lines", hex_line_text(hex_lines(11)), 3000, 0, 0, escaped},
        {"31 digits", hex_line_text(hex_lines(4) + hex_lines(1, 31)), 3000, 0, 0, escaped},
        {"33 digits", hex_line_text(hex_lines(4) + hex_lines(1, 33)), 3000, 0, 0, escaped},
        {"two line breaks", hex_line_text(hex_lines(3) + line + "\n" + line), 3000, 0, 0, escaped},
        {"'/' after a digit", hex_line_text(hex_lines(4) + "0/" + line.substr(1)), 3000, 0, 0, escaped},
        {"led by slashes", hex_line_text(hex_lines(4) + "// " + line), 3000, 20237, 27, escaped},
        {"without the escapes", hex_line_text(hex_lines(5)), 3000, 0, 0},
    });
}

// Rule 23: a long first string, the chains near each other, quotes, ")]" and ");" at the end.
std::string closing_text(i32 blanks) {
    // All the parts the rule looks for stand in the first part of the text and are the same for
    // each call. Only the number of blanks behind the closing ");" varies.
    std::string text = cat({"\"", fill("k", 2100), "\" ", words({491, 135, 168}), word(135), " ", word(468),
                            "\"1\" ", word(135), " ", word(168), " 'x' ", word(29), " ", word(75), ")] ",
                            words({1407, 421}), "^ ", repeated("\"+\"", 50)});
    // Subtracts the closing call and the blanks, so the text is 5000 bytes for any count and only
    // the place of ");" moves: 4998 with no blanks, 4990 with 8, 4989 with 9. The limit under test
    // is thus the distance to the end, not the length.
    text += fill(".", 5000 - static_cast<i32>(text.size()) - 2 - blanks);
    return text + ");" + std::string(static_cast<size_t>(blanks), ' ');
}

TEST_F(JsRules3Test, ClosingCallBeforeTrailingBlanks) {
    expect_table({
        {"no blanks", closing_text(0), -1, 60120, 31},
        {"8 blanks", closing_text(8), -1, 60120, 31},
        {"9 blanks", closing_text(9), -1, 0, 0},
    });
}

// Rule 1: 1501 and a name far before 189 and the same name near the end, in punctuation.
std::string named_tail_text(i32 length) {
    // The second piece is placed from the end, so it moves with the length: for 16385 bytes it
    // starts at 15885, for 16384 at 15884. The two rows for rule 1 therefore differ by one byte of
    // filler and nothing else.
    return compose(length, {{100, word(1501) + " foo"}, {length - 500, word(189) + "(foo) " + word(916)}}, ';');
}

// Rule 10: the chain from 1501 to 1031 over about 400 bytes near the head, with 1521 twice, 1144
// once, 1312 and 1457 between.
std::string chain_head_text(i32 start) {
    // Offsets are counted from start, so the distances inside the chain stay the same wherever it
    // is put. The row with 1031 too far takes 390 bytes from offset 20, which keeps 1457 at 350
    // and drops 1031 at 420. It then sets 1031 at 530, so the distance from 1501 grows from 400 to
    // 510.
    return compose(1500, {{start, word(1501)},
                          {start + 60, word(809)},
                          {start + 100, word(1312)},
                          {start + 140, word(1521)},
                          {start + 180, word(181)},
                          {start + 220, word(433)},
                          {start + 260, word(1521)},
                          {start + 300, word(1144)},
                          {start + 330, word(1457)},
                          {start + 400, word(1031)}});
}

// Rule 14: 168 at offset 0, 393 with a quote 14 bytes on, 1659 1179 1012, then five 189 and two
// more 393 each before a marked 503, in punctuation.
std::string call_marker_text() {
    // Quote, word, closing bracket position and the slash are kept in one string, so that each
    // counted call is followed by the same marker.
    const std::string marker = cat({"\"x", word(503), "x(/ "});
    std::vector<TextPiece> pieces = {{0, word(168) + " "},
                                     {20, word(393) + ".floor(123\""},
                                     {300, words({1659, 1179, 1012})}};
    // Five of 189 at 400, 700, 1000, 1300 and 1600, then 393 at 2500 and 2800. Five is as many as
    // the rule takes: the row with a sixth 189 lays one more at 3500 over this same text and
    // expects no report.
    for (i32 k = 0; k < 5; ++k) pieces.push_back({400 + 300 * k, word(189) + " " + marker});
    for (i32 k = 0; k < 2; ++k) pieces.push_back({2500 + 300 * k, word(393) + " " + marker});
    return compose(8000, pieces, ';');
}

// Rule 34: `pairs` blocks of 1031, then 1501 and 491 150 and 180 bytes on; the chain 1174 1702
// 1174 1353 in the first block; the counts in the middle; the chain 1315 576 491 841 near the end.
std::string pair_block_text(i32 pairs) {
    std::string text;
    for (i32 k = 0; k < pairs; ++k) {
        // Each block is composed to 300 bytes, so the distances from 1031 to 1501 and 491 are the
        // same in each block and the next 1031 comes 300 bytes later. The extra chain of the first
        // block goes in at 20, in the gap before 150.
        std::vector<TextPiece> block = {{0, word(1031)}, {150, word(1501)}, {180, word(491)}};
        if (k == 0) block.push_back({20, words({1174, 1702, 1174, 1353})});
        text += compose(300, block);
    }
    // Adds to the words already in the blocks. With 10 pairs that makes 60 of 1031, 70 of 491 and
    // 250 of 1501; with 9 pairs it makes 59, 69 and 249. Whoever changes the number of blocks
    // changes these totals too.
    text += cat({repeated(words({1031, 491}), 50), repeated(words({491}), 10), repeated(words({1501}), 240),
                 repeated(words({189}), 31), repeated(words({236}), 25), repeated(words({1539}), 25)});
    return over(fill(".", 12000), {{0, text}, {11000, words({1315, 576, 491, 841})}});
}

// Rule 15: the head (1031 1501 491 from its start, or 1501 first and 1031 at 200), the counts and
// the byte shares of both grades, 491 1685 and 1702 near the end.
std::string graded_share_text(const std::string& extra_commas) {
    // The first 1000 bytes stay blank for the head, which the rows lay over the result.
    const i32 L = 12000;
    // The body holds 49 of 1031, 99 of 1501 and 49 of 491; the head "1031 1501 491" brings the
    // first two to 50 and 100. The run of 180 commas is 1.5 percent of 12000 bytes. The row for
    // neither grade adds 100 more, about 2.3 percent in all, and loses the report.
    const std::string body =
        cat({repeated(words({1031}), 49), repeated(words({1501}), 99), repeated(words({491}), 49),
             repeated(words({468}), 11), words({1174}), repeated("\"", 1200), repeated("[", 200), repeated(",", 180),
             extra_commas, repeated(":", 300), repeated(";", 200), repeated("(", 109), repeated(")", 109)});
    return over(fill(" ", L), {{1000, body}, {9000, words({491, 1685})}, {L - 50, word(1702)}});
}

// Rule 33: 1501 at the head with the chains after it, `blocks` equal blocks of 90 bytes led by 1501
// from offset 500, 1561 656 at 3000, then quoted sums.
std::string equal_block_text(i32 blocks) {
    // 1501 with its blank and 86 bytes of filler make 90 bytes. A run of n equal blocks has n - 1
    // comparisons between neighbours, so 21 blocks give the 20 that report and 20 blocks give only
    // 19.
    const std::string block = cat({word(1501), " ", fill("q=1;", 86)});
    // The order of the pieces matters because they overlap. The 3100 blanks come first to clear
    // the quoted sums from the start of the text, and the words are then written over the blanks;
    // put last, the blanks would wipe them out. With 21 blocks the run ends at 2390, before the
    // words at 3000.
    return over(fill("x='y'+z;", 33000),
                {{0, fill(" ", 3100)},
                 {0, word(1501)},
                 {20, words({1685, 154, 1702, 491})},
                 {100, words({421, 1174, 980, 116, 786, 841, 629, 1539, 468, 629, 1172})},
                 {500, repeated(block, blocks)},
                 {3000, words({1561, 656})}});
}

// A row name starts with the number of the rule in the first block, followed by the expected code
// and name_class or by what keeps the rule from reporting. A silent row is built from its firing
// neighbour with a small change, so it shows where a limit lies. When a firing text is altered,
// its silent partner has to be altered in the same way, or it may stay silent for another reason.
TEST_F(JsRules3Test, FirstBlockRulesFire) {
    // Some limits these rows enclose: rule 18 takes one digit in 6 bytes but not one in 5; rule 26
    // needs 50 quoted joins and stays silent at 49; rule 31 takes 300 bars in 3000 bytes but not
    // 400; rule 16 takes 189 at 32950 of 33000 bytes but not at 30000.
    expect_table({
        {"1: 60103/31", named_tail_text(16385), -1, 60103, 31},
        {"1: exactly 16384 bytes", named_tail_text(16384), -1, 0, 0},
        // The anchor below 500: 1501 is searched from the start of the text.
        {"3: 20223/27",
         over(fill("1", 8000), {{0, cat({words({298, 651, 656, 651, 651}), repeated(words({167}), 501)})},
                                {7200, words({393, 1174, 1345, 164, 15, 1012, 382, 1702})}}),
         200000, 20223, 27, [](ScanState& s, FeatureSet*) {
             // The text itself is ones and words, so the quotes and pluses are given to the
             // histogram by hand. They go with the size of 200000 passed in this row, not with the
             // 8000 bytes of text.
             s.histogram.count['\''] = 8000;
             s.histogram.count['+'] = 8000;
         }},
        {"4: 60104/31",
         over(fill("'a',", 34000), {{0, cat({" ", word(1419), " "})}, {100, cat({word(1501), " x=['a',"})},
                                    {33500, cat({" ", word(189), " "})}}),
         -1, 60104, 31},
        {"4: no array after the anchor",
         over(fill("'a',", 34000), {{0, cat({" ", word(1419), " "})}, {100, cat({word(1501), " x('a',"})},
                                    {33500, cat({" ", word(189), " "})}}),
         -1, 0, 0},
        {"6: 20231/27",
         over(fill("x='a'+b;", 5000), {{0, word(1501)}, {3000, words({1501, 116, 786, 1174})}, {4920, words({1276, 656})}}),
         -1, 20231, 27},
        {"6: no call at the end",
         over(fill("x='a'+b;", 5000), {{0, word(1501)}, {3000, words({1501, 116, 786, 1174})}, {4920, words({168, 656})}}),
         -1, 0, 0},
        {"7: 20232/27",
         compose(9000, {{0, cat({words({1162}), repeated(words({1332}), 5), repeated(words({710}), 5), words({1451})})},
                        {6000, cat({" ", word(1685), " ", words({1012, 1088, 503, 503})})},
                        {8500, cat({" ", word(1702), " ", word(1327)})}}),
         -1, 20232, 27},
        {"8: 60105/31",
         compose(20000, {{0, cat({words({168, 134, 491, 168, 236, 491, 168, 206, 491}), repeated("\"", 200),
                                  repeated("(", 120), repeated("=", 120)})},
                         {8000, cat({word(168), " ", repeated(cat({"x(\"", fill("a", 25), "\") "}), 10)})}},
                 'q'),
         -1, 60105, 31},
        {"8: two kinds of sections",
         compose(20000, {{0, cat({words({168, 134, 491, 168, 236, 491}), repeated("\"", 200), repeated("(", 120),
                                  repeated("=", 120)})},
                         {8000, cat({word(168), " ", repeated(cat({"x(\"", fill("a", 25), "\") "}), 10)})}},
                 'q'),
         -1, 0, 0},
        {"9: 20233/27",
         compose(3000, {{0, words({1501, 236, 1501, 236})},
                        {200, words({1174, 980, 116, 1345, 800, 298, 656, 1685, 1012, 1544, 164, 15, 1088, 1702})},
                        {500, cat({repeated(words({1467}), 31), words({1376}), repeated(words({1501}), 10)})}}),
         -1, 20233, 27},
        {"10: 20235/27", chain_head_text(20), -1, 20235, 27},
        {"10: 1031 too far", compose(1500, {{20, chain_head_text(20).substr(20, 390)}, {530, word(1031)}}), -1, 0,
         0},
        {"11: 20236/27",
         over(fill("1.....", 17000),
              {{0, cat({repeated(words({1172}), 31), words({1407, 721, 393, 1451, 236}), repeated(words({1685}), 20),
                        repeated(words({1702}), 15), repeated(words({1031}), 150), repeated(words({29}), 150), repeated(words({491}), 150),
                        repeated(words({1501}), 160)})}}),
         -1, 20236, 27},
        {"13: 60111/31",
         compose(70000, {{0, words({168, 1501})}, {200, repeated("'", 200)}, {2000, repeated("'", 7000)},
                         {69500, words({168, 393, 1376})}},
                 '+'),
         -1, 60111, 31},
        {"14: 60115/31", call_marker_text(), -1, 60115, 31},
        {"18: 20251/27", over(fill("qzqzq1", 40000), {{0, word(1501)}, {39500, words({268, 945, 1494})}}), -1, 20251, 27},
        {"18: too many digits", over(fill("qzqz1", 40000), {{0, word(1501)}, {39500, words({268, 945, 1494})}}), -1, 0,
         0},
        {"15: 20240/27", over(graded_share_text(""), {{0, words({1031, 1501, 491})}}), -1, 20240, 27},
        // The head chain found at 200: 20240 is not reported, 20241 is tested.
        {"15: 20241/27 with s at 200", over(graded_share_text(""), {{0, word(1501)}, {200, words({1031, 1501, 491})}}),
         -1, 20241, 27},
        {"15: neither grade", over(graded_share_text(repeated(",", 100)), {{0, word(1501)}, {200, words({1031, 1501, 491})}}),
         -1, 0, 0},
        {"29: 60127/31",
         compose(5000, {{0, cat({repeated(words({393, 1174}), 4), repeated(words({1451, 916}), 2), words({236, 656, 1031}),
                                 repeated(words({1501}), 25)})},
                        {1000, cat({repeated("1]);", 8), repeated("1]; ", 6), "]]) ", repeated("](", 25)})}}),
         -1, 60127, 31},
        {"30: 60129/31",
         compose(5000, {{0, cat({words({1031, 1353, 1685, 1702}), repeated(words({1501}), 25), repeated(words({135}), 15),
                                 repeated(words({468}), 15)})},
                        {1000, cat({repeated("',", 60), repeated("\",", 40), repeated("()", 10), repeated(") +", 10), "]]("})}}),
         -1, 60129, 31},
        {"31: 20261/27",
         compose(3000, {{0, words({679, 1031, 761, 421, 1444, 421, 732, 1561, 1380, 679, 421})},
                        {600, word(421)},
                        {1000, repeated("|", 300)},
                        {2900, word(127)}}),
         -1, 20261, 27},
        {"31: too many bars",
         compose(3000, {{0, words({679, 1031, 761, 421, 1444, 421, 732, 1561, 1380, 679, 421})},
                        {600, word(421)},
                        {1000, repeated("|", 400)},
                        {2900, word(127)}}),
         -1, 0, 0},
        {"32: 20319/27",
         compose(25000, {{0, word(1031)}, {1000, repeated(words({1327}), 30)},
                         {20000, words({298, 1501, 393, 1174, 422, 324, 1012, 1702})}}),
         200000, 20319, 27},
        {"33: 20264/27", equal_block_text(21), -1, 20264, 27},
        {"33: 19 equal blocks", equal_block_text(20), -1, 0, 0},
        {"16: 20242/27",
         over(fill(";", 33000), {{0, words({1501, 1387, 916})}, {200, repeated(words({1031}), 400)}, {32950, word(189)}}),
         -1, 20242, 27},
        {"16: 189 too early, no chain after it",
         over(fill(";", 33000), {{0, words({1501, 1387, 916})}, {200, repeated(words({1031}), 400)}, {30000, word(189)}}),
         -1, 0, 0},
        {"17: 20250/27",
         compose(9000, {{0, "'"}, {1000, words({1501, 1174, 980, 829})}, {2000, word(164)}, {8200, word(1217)},
                        {8500, word(189)}}),
         -1, 20250, 27},
        {"17: no quote at the head",
         compose(9000, {{1000, words({1501, 1174, 980, 829})}, {2000, word(164)}, {8200, word(1217)},
                        {8500, word(189)}}),
         -1, 0, 0},
        {"19: 60118/31",
         compose(20000, {{0, words({1387, 1387, 1387})},
                         {3000, cat({words({717, 717, 717, 1562, 1562, 1561, 1561}), " ", word(168), " ",
                                     repeated(words({98}), 4)})},
                         {15000, cat({" ", word(1685), " ", words({1353}), repeated(",\"", 50), repeated("(\"", 10),
                                      "\".x \"+(\" "})},
                         {19500, cat({" ", word(1702), " "})}},
                 'q'),
         -1, 60118, 31},
        {"20: 20252/27",
         over(fill("\\q'+", 17000), {{0, cat({repeated(words({168, 491}), 25), words({1174, 610})})},
                                       {16950, word(189)}}),
         -1, 20252, 27},
        {"22: 60119/31",
         compose(12000, {{0, words({1501, 168, 491})}, {20, repeated("'x',", 210)},
                         {9000, cat({" ", word(1685), " ", words({135, 1018}), repeated("() +", 11)})},
                         {11950, cat({" ", word(1702), " "})}}),
         -1, 60119, 31},
        // The counts of the working text before its clean-up: digits and escapes beyond its length.
        {"21: 20253/27", compose(20000, {{0, words({1174, 1382, 116})}, {19950, word(189)}}), 100000, 20253, 27,
         [](ScanState& s, FeatureSet* f) {
             // These two counts and the 40000 below are larger than the 20000 bytes of text could
             // hold. They match the row's size of 100000 and stand for a working text that was
             // longer before its clean-up.
             s.histogram.count['\\'] = 25000;
             s.histogram.count['x'] = 25000;
             features_set_number(f, 15011, 40000);
             features_set_number(f, 15010, 1000);
         }},
        {"26: 60125/31",
         compose(3000, {{0, words({1501, 135, 135, 468, 1685, 1702, 29, 29, 75, 869, 1561, 656, 491, 168, 168, 1031, 421})},
                        {300, cat({repeated("\"+\"", 50), " /\\w{ )^ += ',"})}}),
         -1, 60125, 31},
        {"26: 49 joins",
         compose(3000, {{0, words({1501, 135, 135, 468, 1685, 1702, 29, 29, 75, 869, 1561, 656, 491, 168, 168, 1031, 421})},
                        {300, cat({repeated("\"+\"", 49), " /\\w{ )^ += ',"})}}),
         -1, 0, 0},
        {"27: 20257/27",
         compose(9000, {{0, "'"}, {10, words({1174, 980, 829})}, {8000, words({164, 1217})}, {8500, word(189)}}), -1,
         20257, 27},
        {"34: 20266/27", pair_block_text(10), -1, 20266, 27},
        // Nine pairs: 1031 runs out before the tenth.
        {"34: nine pairs", pair_block_text(9), -1, 0, 0},
        {"35: 60137/31",
         compose(21000, {{0, words({189, 168})}, {100, words({138, 569, 525, 1400, 748, 902})},
                         {20905, words({916, 1700})}, {20985, word(258)}}),
         -1, 60137, 31},
        {"14: a sixth 189", over(call_marker_text(), {{3500, word(189)}}), -1, 0, 0},
    });
}

// Rule 24: fifteen words in a short scan text.
std::string fifteen_words() {
    // The list contains the five words that caret_words needs as well. The protocol tests use it
    // alone to reach rule 24, or joined with caret_words so that rules 24 and 25 both hold over
    // one text.
    return words({393, 786, 1696, 516, 1592, 196, 1040, 1575, 852, 1374, 447, 1544, 251, 164, 1501});
}

// Rule 25: five words and letters joined by carets.
std::string caret_words() { return words({393, 786, 1696, 516, 1501}) + repeated("a^b^", 40); }

// ---- Second block ----

// Rule 4: 1501 and 189 853 at the head, 503 at the end of a short text.
std::string number_tail(const std::string& extra = "") {
    // The extra text goes in at 100, between the head and the tail, so it moves neither of them.
    // Ten '=' signs there are enough to stop the report. The tail word starts 10 bytes before the
    // end.
    return compose(1000, {{0, words({1501, 189, 853})}, {100, extra}, {990, word(503)}});
}

// Rule 15: 200 of 1501, 8 of 1031, 10 of 491, 12 of 1608 and 25 of 189, 20 chained 189 1501 pairs.
std::string chained_pair_text() {
    // The counts come together from several parts: 25 of 1501 in the pairs and 175 in the sums
    // make 200, and 8 of 491 beside 1031 and 2 alone make 10. Changing one part shifts a total
    // that another part completes.
    std::string text = repeated(words({189, 1501}), 25);
    text += repeated(word(1501) + " x=(1+2+3); ", 175);
    text += repeated(word(1031) + " " + word(491) + " ", 8) + repeated(word(491) + " ", 2);
    text += repeated(word(1608) + "1) ", 12);
    // The filler is 10 bytes long, hence the division by 10. Only whole copies are added, which
    // keeps the brackets balanced. They end at most 9 bytes short of 23900, and the dots after
    // them fill up to 24000.
    text += repeated("x=(1+2+3);", (23900 - static_cast<i32>(text.size())) / 10);
    return text + fill(".", 24000 - static_cast<i32>(text.size()));
}

// Rule 27: 393 116 786 and 1696 at the head, the chain with carets and dashes, 164 far on.
std::string caret_chain_text() {
    // The caret stands inside the first name, so a plain search for the name without it finds
    // nothing here. The rule needs a work buffer for such a text, which is why the tests of failed
    // allocations use it too.
    std::string chain = cat({"p^owershell ", word(196), " ", word(1040), " ", word(1374), " ", word(447), " ",
                             word(1144), " ", word(1544), " ---"});
    return compose(1200, {{0, words({393, 116, 786, 1501, 1696})}, {60, chain}, {900, word(164)}});
}

// Rule 34: 1031 at the head, 576 past the first tenth, then the start word and the chain.
std::string seek_chain_text(bool with_516) {
    // The chain is built once and used in two ways. Its first word is 196, which the variant with
    // 516 takes off again.
    const std::string chain = word(196) + " " + word(1040) + " " + word(1374) + " " + word(447) + " " + word(1544);
    std::string text = words({1031, 491, 1031, 491, 1031, 491});
    text += fill(".", 400 - static_cast<i32>(text.size())) + word(576);
    text += fill(".", 1500 - static_cast<i32>(text.size()));
    // The two start words lead to two codes: 516 gives 20322 and 1544 gives 20329. In the first
    // variant substr removes 196 from the chain but keeps the blank after it, and "c^lng" with its
    // caret stands in that place. In the second the chain is whole, so 1544 occurs both before it
    // and at its end.
    text += with_516 ? word(516) + " c^lng" + chain.substr(word(196).size()) : word(1544) + " " + chain;
    return text + fill(".", 2400 - static_cast<i32>(text.size()));
}

// Rule 41: 189 at the head, 531, and 1646, 416 and 1410 after bars 400 bytes apart.
std::string bar_text(const std::string& head = "") {
    // The head goes before 189 in the same piece, so a listed word passed there stands at offset 0
    // and pushes 189 back. It has to be short enough for both to end before 531 at 100.
    return compose(20000, {{0, head + word(189)},
                           {100, word(531)},
                           {12000, cat({"|", word(1646)})},
                           {12400, cat({"|", word(416)})},
                           {12800, cat({"|", word(1410)})}});
}

// Rule 23: 1501 at the head, colons followed by quotes, 189 and a call of 843 in the second half,
// 1702 at the end; colons, quotes, '+' and '=' in their shares.
std::string section_text(const std::string& section) {
    // Opens with 50 colons followed by quotes and then 200 short sums, which supply the '+' and
    // '=' bytes. Together with 1501 this takes 1604 bytes.
    std::string text = cat({word(1501), " ", repeated("a: 'x', ", 50), repeated("a=b+c;", 200)});
    // Whole 25-byte fillers, so no quoted value is cut in half. After the 1604 bytes before them
    // 655 copies fit, which ends the part at 17979, and the section starts there, well inside the
    // second half of the 20000 bytes.
    text += repeated("ab:'cd',ef:'gh',ijklmqrs ", (18000 - static_cast<i32>(text.size())) / 25);
    text += section;
    text += fill(" ", 19950 - static_cast<i32>(text.size())) + word(1702);
    return text + fill(" ", 20000 - static_cast<i32>(text.size()));
}

// Rule 33: `bad` blocks whose 1608 has 1501 right after it, then `good` blocks whose 1608 counts
// (1031 and 491 just before it, 1501 60 bytes on), then the words of the rest in their places.
std::string marker_text(i32 bad, i32 good) {
    // Both kinds of block hold the same words once each and are 120 bytes long. Only the place of
    // 1501 differs: right after the 1608 call in a bad block, at offset 60 in a good one. The rows
    // thus test the distance, not the number of words.
    const std::string head = cat({word(1031), " ", word(491), " ", word(1608), "12); "});
    std::string text;
    // The bad blocks come first, so the 30th good one is block number bad + 30. With 10 bad blocks
    // it is the 40th and is still looked at; with 11 it is the 41st and comes too late. 41 blocks
    // end at 4920, clear of the words from 6000 on.
    for (i32 k = 0; k < bad + good; ++k) {
        std::string block = k < bad ? cat({head, word(1501), " 1234567890"}) : cat({head, "1234567890"});
        block += fill(".", 60 - static_cast<i32>(block.size()));
        if (k >= bad) block += word(1501) + " ";
        // Digits fill the block to its full 120 bytes. Since they are neither 1031 nor 491, the
        // next block's 1608 is judged by its own leading words.
        text += block + fill("5", 120 - static_cast<i32>(block.size()));
    }
    return over(fill(".", 20000), {{0, text},
                                   {6000, word(1702)},
                                   {7000, word(189)},
                                   {7100, word(189)},
                                   {8000, word(1172)},
                                   {19500, word(1561)},
                                   {19950, word(1065)}});
}

// Rule 14: 50 of 1031, 85 of 1501 and '=' bytes in the first half, then 1685 with 154 and 15 of
// 1501 up to 1702 at the end.
std::string tail_section_text(i32 vars_in_section) {
    // With 15 in the section there are 85 + 15 = 100 of 1501 in the text. With 20 there are 105,
    // so the silent row does not fail for want of words: it fails because too many of them stand
    // between 1685 and 1702.
    return over(fill(" ", 12000), {{0, cat({repeated(words({1031}), 50), repeated(words({1501}), 85),
                                            repeated("=", 500)})},
                                   {10000, cat({word(1685), " ", words({154}),
                                                repeated(words({1501}), vars_in_section)})},
                                   {11950, word(1702)}});
}

// Rule 32: `comments` lines of `line_length` bytes (line break included) before 1501, then
// 1031 491 1174 and the other words, quotes.
std::string header_text(i32 comments, i32 line_length) {
    // Two slashes and the line break account for the 3 bytes taken off, so each line has exactly
    // line_length bytes. The test for comments > 0 matters for header_text(0, 0), where fill would
    // otherwise be asked for -3 bytes.
    const std::string head = comments > 0 ? repeated(cat({"//", fill("c", line_length - 3), "\n"}), comments) : "";
    // The words are placed from the end of the comment lines, so their distances to 1501 do not
    // depend on the head. 5 lines of 122 bytes put 1501 at 610 and report; 6 lines of 100 bytes
    // put it at 600 and do not. The offsets are nearly equal, so the line length decides.
    const i32 t = static_cast<i32>(head.size());
    return over(fill(" ", 4000), {{0, head},
                                  {t, word(1501)},
                                  {t + 100, words({1031, 491, 1174, 841, 1702, 1685, 1172})},
                                  {t + 300, repeated("'", 30)}});
}

// Rule 11: 1501 at the head and every 100 bytes from 100 on (`first_gap` bytes between the first
// two), '=' and quotes, the chain from 421 in the second half, more 1501 after it.
std::string pair_walk_text(i32 first_gap) {
    std::vector<TextPiece> pieces = {{0, word(1501)}, {100, word(1501)}};
    // Adds 29 more of 1501 after the one at 100. A first_gap of 100 puts them at 200 to 3000; a
    // gap of 600 shifts them to 700 to 3500, still before the '=' signs at 5000. Only the one gap
    // after offset 100 changes, and the later ones stay at 100 bytes.
    for (i32 k = 1; k < 30; ++k) pieces.push_back({100 + first_gap + 100 * (k - 1), word(1501)});
    pieces.push_back({5000, cat({repeated("=", 150), repeated("'", 500)})});
    pieces.push_back({11000, words({421, 1561, 656, 468, 1539, 1172, 154, 1501})});
    pieces.push_back({12000, repeated(words({1501}), 88)});
    return compose(21000, pieces);
}

// Rule 22: 1501 every 40 bytes over the first 8000, the chains from 1031 at 12000.
std::string spaced_var_text() {
    std::vector<TextPiece> pieces;
    // 200 words at 0, 40, 80 and so on up to 7960. The chains at 12000 are thus well apart from
    // the last of them.
    for (i32 k = 0; k < 200; ++k) pieces.push_back({40 * k, word(1501)});
    pieces.push_back({12000, words({1031, 491, 468, 1031, 491, 154, 1561, 1685, 1702})});
    return compose(17000, pieces);
}

// The same kind of table for the second block, with one row for rule 28 of the first block among
// them. Rules 14 and 15 both expect 20284, so only the row name and the text tell which of them is
// meant. Rows that set flag 10011 do so in their tweak, since run clears it before each text.
TEST_F(JsRules3Test, SecondBlockRulesFire) {
    // Some silent rows keep the totals and move words only: rule 2 takes one of its 60 pairs and
    // puts it between 1685 and 1702, and rule 37 keeps 1000 colons in its runs but puts 10 of them
    // behind the marker at 28000. Others move one word over a limit: in rule 16, 1525 counts at
    // 8000 of 9000 bytes and not at 7900.
    expect_table({
        {"1: 20267/27",
         over(fill("f('a',b),,", 12000), {{0, words({1031, 1539, 98, 701, 1451, 139, 29, 869, 1561, 1685})},
                                          {11950, word(1702)}}),
         -1, 20267, 27},
        {"1: too many '~'",
         over(fill("f('a',b),,", 12000), {{0, words({1031, 1539, 98, 701, 1451, 139, 29, 869, 1561, 1685})},
                                          {1000, repeated("~", 51)}, {11950, word(1702)}}),
         -1, 0, 0},
        {"2: 20268/27",
         over(fill("1:;2;3(4)5(6)", 12000), {{0, cat({repeated(words({1031, 491}), 60), words({701})})},
                                        {8000, cat({" ", word(1685), " "})},
                                        {8300, word(1702)}}),
         -1, 20268, 27},
        {"2: 1031 between",
         over(fill("1:;2;3(4)5(6)", 12000), {{0, cat({repeated(words({1031, 491}), 59), words({701})})},
                                        {8000, cat({" ", word(1685), " ", word(1031), " ", word(491), " "})},
                                        {8300, word(1702)}}),
         -1, 0, 0},
        {"3: 20270/27",
         compose(4000, {{0, words({1031, 1347, 1434, 1174, 980, 800, 164, 1012})},
                        {500, words({1031, 393, 800, 466, 330})},
                        {1000, repeated(words({1501}), 12)},
                        {3000, word(189)}}),
         -1, 20270, 27},
        {"4: 20271/27", number_tail(), -1, 20271, 27},
        {"4: ten '='", number_tail("=========="), -1, 0, 0},
        {"5: 20273/27",
         compose(8000, {{0, cat({words({1031, 491, 1659, 1539, 236, 120, 800, 139, 1174, 1451, 1561, 656, 491, 1407, 656,
                                         1174, 1382}),
                                 repeated(words({139}), 5)})},
                        {7000, word(393)},
                        {7950, word(1208)}}),
         -1, 20273, 27},
        {"6: 20274/27",
         compose(2000, {{0, words({1501, 1285, 1285})}, {1100, words({1501, 298, 1501, 298, 1501})},
                        {1300, words({1501, 1501, 1501})}, {1920, words({916, 818, 701})}}),
         -1, 20274, 27},
        {"7: 20275/27",
         compose(3000, {{0, words({135, 187, 1501})}, {100, repeated(words({1501}), 11)},
                        {1600, words({1451, 298, 656})}, {2800, word(701)}}),
         -1, 20275, 27},
        {"7: 1031 present",
         compose(3000, {{0, words({135, 187, 1501})}, {100, repeated(words({1501}), 11)},
                        {1600, words({1451, 298, 656})}, {2000, word(1031)}, {2800, word(701)}}),
         -1, 0, 0},
        {"8: 20277/27",
         compose(4000, {{0, word(1501)},
                        {2500, cat({word(1501), " /g ", words({1031, 154, 1031, 468, 491, 29, 1685, 1702})})},
                        {3200, word(1561)}}),
         -1, 20277, 27},
        {"8: no regex flag",
         compose(4000, {{0, word(1501)},
                        {2500, cat({word(1501), " /q ", words({1031, 154, 1031, 468, 491, 29, 1685, 1702})})},
                        {3200, word(1561)}}),
         -1, 0, 0},
        {"9: 20278/27",
         compose(6000, {{0, cat({words({1174, 841, 1685, 135, 468, 1702}), repeated(words({1501}), 10)})},
                        {2000, cat({repeated("\"", 600), repeated("+", 300), repeated("=", 300)})}}),
         -1, 20278, 27},
        {"9: 1315 delimited after d",
         compose(6000, {{0, cat({words({1174, 841, 1685, 135, 468, 1702}), repeated(words({1501}), 10), words({1315})})},
                        {2000, cat({repeated("\"", 600), repeated("+", 300), repeated("=", 300)})}}),
         -1, 0, 0},
        {"10: 20280/27",
         compose(12000, {{0, repeated("a: 'x', ", 50)},
                         {1000, cat({repeated(words({1501}), 200), repeated(words({1031, 491}), 20), repeated(":", 100),
                                     repeated("'", 200)})},
                         {4000, word(154)},
                         {8000, word(1702)}}),
         -1, 20280, 27},
        {"11: 20281/27", pair_walk_text(100), -1, 20281, 27},
        {"12: 20282/27",
         compose(3600, {{0, cat({words({189}), repeated(words({656}), 5), repeated(words({1501}), 20),
                                 repeated(words({139, 134}), 4)})},
                        {600, words({491, 1451, 916})},
                        {700, words({164, 841, 324, 1685, 1668, 1702})},
                        {1500, word(66)},
                        {2500, word(1134)},
                        {3550, word(373)}}),
         -1, 20282, 27},
        {"13: 20283/27",
         compose(12000, {{0, cat({repeated(words({1031}), 50), repeated(words({1501}), 50), repeated("=", 150),
                                  repeated("'", 300)})},
                         {8000, cat({" ", word(1685), " ", word(189), " ", repeated(words({1501}), 50)})},
                         {11950, word(1702)}}),
         -1, 20283, 27},
        // The first pair 600 bytes apart is not taken; the next tries take the pair after it.
        {"11: a wide first pair", pair_walk_text(600), -1, 20281, 27},
        {"14: 20284/27", tail_section_text(15), -1, 20284, 27},
        {"14: 20 of 1501 in the section", tail_section_text(20), -1, 0, 0},
        {"15: 20284/27", chained_pair_text(), -1, 20284, 27},
        {"16: 20286/27",
         compose(9000, {{0, word(1501)}, {10, words({1174, 1451})}, {100, word(656)}, {8000, word(1525)},
                        {8950, word(189)}}),
         -1, 20286, 27},
        {"16: 1525 too early",
         compose(9000, {{0, word(1501)}, {10, words({1174, 1451})}, {100, word(656)}, {7900, word(1525)},
                        {8950, word(189)}}),
         -1, 0, 0},
        {"17: 20287/27",
         compose(9000, {{0, repeated(words({1501}), 20)},
                        {800, word(1031)},
                        {1000, cat({words({1012, 448}), repeated(words({1702}), 25), repeated(words({1685}), 30),
                                    repeated(words({1174}), 15), repeated(words({980}), 8), repeated(words({1501}), 40)})}}),
         -1, 20287, 27},
        {"18: 20288/27",
         compose(22000, {{0, words({189, 168, 168, 491, 1172, 1561, 503, 689, 491})}, {1100, word(491)},
                         {21960, word(484)}}),
         -1, 20288, 27, [](ScanState&, FeatureSet* f) { features_set_flag(f, 10011, 1); }},
        {"18: without the flag",
         compose(22000, {{0, words({189, 168, 168, 491, 1172, 1561, 503, 689, 491})}, {1100, word(491)},
                         {21960, word(484)}}),
         -1, 0, 0},
        {"21: 20291/27",
         compose(17000, {{0, cat({words({189, 168, 491, 1561}), repeated(words({139}), 7), repeated(words({1285}), 5),
                                  words({1172}), repeated(words({656}), 8), word(916)})},
                         {10000, word(1501)}}),
         -1, 20291, 27},
        {"21: 1501 too near",
         compose(17000, {{0, cat({words({189, 168, 491, 1561}), repeated(words({139}), 7), repeated(words({1285}), 5),
                                  words({1172}), repeated(words({656}), 8), word(916)})},
                         {5000, word(1501)}}),
         -1, 0, 0},
        {"19: 20295/27",
         compose(14000, {{0, cat({repeated(words({1501}), 120), repeated(words({1031, 491}), 35), repeated("=", 500)})},
                         {11000, words({189, 843})},
                         {13950, word(1702)}}),
         -1, 20295, 27},
        {"19: 843 missing",
         compose(14000, {{0, cat({repeated(words({1501}), 120), repeated(words({1031, 491}), 35), repeated("=", 500)})},
                         {11000, words({189})},
                         {13950, word(1702)}}),
         -1, 0, 0},
        {"20: 20290/27",
         over(fill("1", 5000), {{0, word(1501)}, {2000, repeated("\"+\"", 10)},
                                {4880, words({1031, 1561, 1685, 1702, 1561, 656, 1031, 1031, 1031, 1031, 491, 491, 491})}}),
         -1, 20290, 27},
        {"24: 20300/27",
         compose(12000, {{0, word(1501)},
                         {7000, cat({repeated(words({1501}), 12), repeated(words({1031, 491}), 5), words({1561, 861}),
                                     repeated("\"+\"", 10)})},
                         {8500, word(1702)}}),
         -1, 20300, 27},
        {"25: 20305/27",
         compose(6000, {{0, words({1031, 491, 1387, 1561, 1685, 1702, 1031, 491, 154})},
                        {2000, cat({repeated(words({1031, 491}), 4), words({75, 421})})},
                        {5920, words({1561, 656})}}),
         -1, 20305, 27},
        {"22: 20292/27", spaced_var_text(), -1, 20292, 27},
        {"23: 20296/27 by 189", section_text(cat({word(189), " ", word(843), "(x) "})), -1, 20296, 27},
        {"23: 20296/27 by 154", section_text(cat({word(154), " ", word(843), "(x) "})), -1, 20296, 27},
        // Five of 189 in the section: 189 is not taken, and 154 is.
        {"23: 154 after 189", section_text(cat({repeated(word(189) + " ", 5), word(154), " ", word(843), "(x) "})),
         -1, 20296, 27},
        {"23: neither taken", section_text(cat({repeated(word(189) + " ", 5), word(843), "(x) "})), -1, 0, 0},
        {"23: 843 not called", section_text(cat({word(189), " ", word(843), " x "})), -1, 0, 0},
        {"26: 20307/46",
         over(fill("1", 1000), {{0, words({393, 116, 786})}, {40, words({1501, 1501, 236, 1501, 1501, 1501})},
                                {800, words({164, 1696})}}),
         -1, 20307, 46},
        {"27: 20308/46", caret_chain_text(), -1, 20308, 46},
        // The 30th counting 1608 must be among the first 40.
        // An anchor below 10 is taken at once; later ones after a head of long comment lines.
        // The histogram counts the text before its clean-up, where the quotes of 916 were escapes.
        {"31: 20318/27",
         compose(20000, {{0, cat({words({1451, 916}), repeated(words({1501}), 11), words({189})})}, {500, "\""}}),
         100000, 20318, 27, [](ScanState& s, FeatureSet*) { s.histogram.count['"'] = 2; }},
        {"31: two quotes after 189",
         compose(20000, {{0, cat({words({1451, 916}), repeated(words({1501}), 11), words({189})})}, {500, "\"\""}}),
         100000, 0, 0, [](ScanState& s, FeatureSet*) { s.histogram.count['"'] = 2; }},
        {"32: 20299/27", header_text(0, 0), -1, 20299, 27},
        {"32: after comment lines", header_text(5, 122), -1, 20299, 27},
        {"32: comment lines of 100 bytes", header_text(6, 100), -1, 0, 0},
        {"33: 20320/27 at the 40th", marker_text(10, 30), -1, 20320, 27},
        {"33: 30 of 41", marker_text(11, 30), -1, 0, 0},
        {"33: 29 counting", marker_text(0, 29), -1, 0, 0},
        {"first block 28: 20258/27",
         over(fill("1", 4000), {{0, word(1501)}, {3000, repeated(words({1501}), 5)}, {3700, words({29, 869, 75})},
                                {3800, words({1702, 1561, 656, 1031, 491})}}),
         -1, 20258, 27},
        {"28: 20311/46",
         compose(40000, {{0, words({1031, 1501})}, {300, word(491)},
                         {1000, cat({repeated(words({1031, 491}), 149), repeated(words({1501}), 99)})},
                         {6000, cat({repeated(":", 1500), repeated("\"", 3000), repeated(",", 1200), repeated("(", 299),
                                     repeated("[", 150)})},
                         {25000, words({1685, 1702, 189})}},
                 'q'),
         -1, 20311, 46},
        {"29: 20315/27",
         compose(5000, {{0, cat({words({1561, 1685, 1702, 1031, 491, 154, 75, 168, 168, 168, 491, 491, 1501}),
                                 repeated("\"+\"", 10)})}}),
         -1, 20315, 27},
        {"29: a second 1501 halfway",
         compose(5000, {{0, cat({words({1561, 1685, 1702, 1031, 491, 154, 75, 168, 168, 168, 491, 491, 1501}),
                                 repeated("\"+\"", 10)})},
                        {2500, word(1501)}}),
         -1, 0, 0},
        {"30: 20316/27",
         compose(4000, {{0, words({629, 1561, 1315, 1174, 1382, 1501})}, {3000, words({1174, 980, 393, 448, 1088, 1376})},
                        {3100, words({1031, 491, 236})}}),
         -1, 20316, 27},
        {"34: 20322/27 from 516", seek_chain_text(true), -1, 20322, 27},
        {"34: 20329/27 from 1544", seek_chain_text(false), -1, 20329, 27},
        {"37: 20330/27",
         compose(30000, {{0, cat({repeated(words({1031, 491, 1501}), 150), repeated(":", 1000), repeated("1", 800),
                                  repeated(";", 2000)})},
                         {26000, cat({words({1501}), repeated("+", 300)})},
                         {28000, words({783, 154})}}),
         -1, 20330, 27},
        {"37: colons after the marker",
         compose(30000, {{0, cat({repeated(words({1031, 491, 1501}), 150), repeated(":", 990), repeated("1", 800),
                                  repeated(";", 2000)})},
                         {26000, cat({words({1501}), repeated("+", 300)})},
                         {28000, cat({words({783, 154}), repeated(":", 10)})}}),
         -1, 0, 0},
        {"38: 20332/27", compose(140000, {{0, word(189)}, {139500, words({1451, 916})}}, ';'), -1, 20332, 27,
         [](ScanState&, FeatureSet* f) { features_set_flag(f, 10011, 1); }},
        {"36: 20327/27",
         over(fill(",''b", 33000), {{100, cat({" ", word(1501), " [ "})}, {29500, "]"}, {30000, cat({" ", word(1501), " "})},
                                    {31000, words({1561, 189})}}),
         -1, 20327, 27},
        {"36: ';' before the ']'",
         over(fill(",''b", 33000), {{100, cat({" ", word(1501), " [ "})}, {29400, ";"}, {29500, "]"},
                                    {30000, cat({" ", word(1501), " "})}, {31000, words({1561, 189})}}),
         -1, 0, 0},
        {"39: 20333/27",
         over(fill("12xq;", 17000), {{0, words({189, 678, 298, 656, 298, 656, 1451, 298, 656, 134, 139, 818, 491, 484, 254})}}),
         -1, 20333, 27, [](ScanState&, FeatureSet* f) { features_set_flag(f, 10011, 1); }},
        {"39: without the flag",
         over(fill("12xq;", 17000), {{0, words({189, 678, 298, 656, 298, 656, 1451, 298, 656, 134, 139, 818, 491, 484, 254})}}),
         -1, 0, 0},
        {"40: 20334/27",
         compose(262200, {{0, cat({repeated(words({1501}), 201), words({1700, 1031, 491, 491, 491})})},
                          {261200, words({393, 1345, 1391, 1544, 322, 793, 761, 448, 1167, 1088, 1376})}}),
         -1, 20334, 27, [](ScanState&, FeatureSet* f) { features_set_flag(f, 10011, 1); }},
        {"41: 60160/31", bar_text(), -1, 60160, 31},
        // A listed word first standing at offset 0 fails the bar test.
        {"41: listed word at offset 0", bar_text(word(1573) + " "), -1, 0, 0},
    });
}

// Both texts report in the table above when memory is there, so the failed first request is what
// takes the report away. With no other rule reporting, the failure is what the function returns.
TEST_F(JsRules3Test, FailedBuffersEndAsOutOfMemory) {
    for (const Case& c : {Case{"27", caret_chain_text(), -1, 20308, 46},
                          Case{"34", seek_chain_text(true), -1, 20322, 27}}) {
        // Passing 1 makes the first allocation request of the rules fail. The code and name_class
        // of the two cases are not compared here.
        EXPECT_EQ(run(c, 1), STATUS_NO_MEMORY) << c.name;
        EXPECT_TRUE(codes().empty()) << c.name;
    }
}

// Counterpart of the test before it: a failed buffer does not stop the rules that follow, and a
// definite report later on replaces the out-of-memory status with STATUS_OK. The second run has
// its buffer, and the report of rule 27 ends the function before rule 35 is reached.
TEST_F(JsRules3Test, RuleAfterAFailedBufferStillReports) {
    // Rule 27 loses its buffer; rule 35 of the second block holds over the same text and reports,
    // which makes the head definite and ends the function with 0.
    std::string text = caret_chain_text();
    // Keeps the first 200 bytes, which hold the head and the chain at 60, and puts digits in place
    // of the rest. 164 is set at 900 again because the cut removed it, and rule 27 still needs it
    // in the second run.
    text = over(fill("1234567890", 1200), {{0, text.substr(0, 200)}, {900, word(164)}});
    // The words for rule 35 go to 300 and beyond, so they leave the chain of rule 27 untouched.
    // The pieces are not in order of offset, which is harmless because they stand apart from each
    // other and from 164 at 900.
    text = over(text, {{600, word(1501)}, {300, words({1174, 1544, 489, 1345, 15})}, {650, word(393)},
                       {500, words({1179, 298, 29, 969})}, {1150, word(418)}});
    EXPECT_EQ(run(Case{"27 then 35", text, -1, 0, 0}, 1), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20326});
    EXPECT_EQ(run(Case{"27 with its buffer", text, -1, 0, 0}), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20308});
}

// ---- The report protocol and the guards ----

TEST_F(JsRules3Test, DefiniteReportEndsSuppressedCodeLetsTheNextRuleReport) {
    // Both rules hold over this text. In the first run 60123 is the only code, so rule 25 was not
    // reported after it. With 60123 suppressed, rule 24 no longer ends the function and 60124
    // appears alone. Both runs return STATUS_OK.
    const std::string text = fifteen_words() + caret_words();
    EXPECT_EQ(run(Case{"24 and 25", text, -1, 0, 0}), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60123});
    suppress(60123);
    EXPECT_EQ(run(Case{"24 suppressed", text, -1, 0, 0}), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60124});
}

TEST_F(JsRules3Test, RulesFourteenAndFifteenShareOneCode) {
    // With 20284 suppressed rule 15 is tested, and its report is suppressed too.
    suppress(20284);
    // The table expects 20284 from this same text, so the empty list comes from the suppression
    // and not from a rule that failed to hold.
    EXPECT_EQ(run(Case{"15 suppressed", chained_pair_text(), -1, 0, 0}), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules3Test, FailingReportStatusIsReturned) {
    // The first request fails, and its status has to come back to the caller with nothing in the
    // list. Compare the definite report, which ends the function with STATUS_OK.
    EXPECT_EQ(run(Case{"24", fifteen_words(), -1, 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules3Test, Guards) {
    // Sets the stage directly because this test does not go through run. The text satisfies rule
    // 24, so a guard that let the function go on would have something to report.
    set_stage_text(fifteen_words(), -1);
    expect_guards(rules_js_set3, "wis");
}

}  // namespace
