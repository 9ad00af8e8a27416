// JavaScript rule function 2: a firing text for each rule that our words let fire (its own code
// and class, past the rules before it), the near misses where a boundary decides, the bracket
// string routine on its own, the report protocol and the work buffers failing.
#include <algorithm>

#include "module/features.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// A text of blanks with pieces written over it.
std::string spaced_text(i32 length, const std::vector<TextPiece>& pieces, char filler = ' ') {
    // The filler matters to rules that look at byte frequencies. Rule 33 of block 2 fires over '.'
    // as filler and misses over blanks, with the same pieces in both rows.
    return compose(length, pieces, filler);
}

// The text with pieces written over it.
std::string over_text(std::string base, const std::vector<TextPiece>& pieces) {
    // Replacing p.bytes.size() bytes by as many keeps the length and the later offsets, so the
    // other pieces of the text stay where the rule expects them. That holds while a piece ends
    // inside the text: one running past the end would lengthen it, and an offset beyond the end
    // makes std::string::replace throw. Example: "\"))q;" at 1000 overwrites bytes 1000 to 1004.
    for (const TextPiece& p : pieces) base.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    return base;
}

// One row of a table: the text, the byte counts the histogram gets on top of it, and the single
// code and class the run should leave. A near miss has code 0 and class 0. In WorkBuffersFailing
// code and name_class are not looked at, so the zeros there don't mean that the text is silent.
struct Case {
    const char* name;
    std::string text;
    // Handed to set_text beside the text, so a row can state a size larger than its bytes:
    // histogram_text() has 5000 bytes but its rows pass 20000, and block 1's rule 14 passes 9000
    // for 3000.
    i64 size;  // -1: the text's length
    u32 code;  // 0: nothing reported
    i32 name_class;
    // Counts added to the histogram (bytes the clean-up removed before indexing); the character
    // features are computed after them.
    std::vector<std::pair<u8, i32>> counts = {};
};

// Tests call run() or expect_table() for the whole rule function, and gather() for the
// bracket-string routine alone. Both work on the fixture's state, so set_text() has to come before
// gather(), while run() sets the text itself.
class JsRules2Test : public RuleScanTest {
protected:

    // The texts as the rule stage hands them over; fail_at: the host's allocation request that
    // fails during the rules (0: none).
    Status run(const Case& c, u64 fail_at = 0) {
        // A new list for each run keeps the codes of an earlier run out of this one.
        // WorkBuffersFailing depends on it: it expects an empty list right after a run that
        // reported.
        fresh_list();
        set_text(c.text, c.size);
        // The counts go into the histogram alone; the text and the offsets in it are untouched.
        // They come on top of what the text has, so a pair such as {'(', 0} changes nothing.
        for (const auto& [b, n] : c.counts) state.histogram.count[b] += n;
        // Must follow the additions: features computed earlier would describe the bare text, and
        // rows that reach their limits through `counts` would no longer fire.
        EXPECT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        // With fail_at 0 no request fails; 1 fails the first allocation made while the rules run,
        // 2 the second. Building the text and the features above is not part of that count.
        return run_rules(rules_js_set2, fail_at);
    }

    // Runs the rows in order, each from a fresh list, and passes the row's name along to label a
    // failure. Suppressed codes stay in force from row to row and from one expect_table to the
    // next within a test, as ReportProtocol needs.
    void expect_table(const std::vector<Case>& cases) {
        for (const Case& c : cases) expect_reported(c.name, run(c), c.code, c.name_class);
    }

    // The bracket-string routine over the text, into a buffer of `capacity` bytes.
    bool gather(i32 from, i32 to, std::vector<u8>& buffer) {
        // The span points into the vector, so what the routine appends is visible in `buffer`
        // after the call, and a second call with the same vector goes on from what the first one
        // left.
        ByteSpan span{buffer.data(), static_cast<u32>(buffer.size())};
        return rules_js_gather_bracket_strings(&state, from, to, &span);
    }
};

// Reads the buffer as a C string bounded by its size: the bytes before the first NUL, or the whole
// buffer when it holds none.
std::string collected(const std::vector<u8>& buffer) {
    std::string s;
    for (u8 b : buffer) {
        if (b == 0) break;
        s += static_cast<char>(b);
    }
    return s;
}

// Block 1, rule 2: seven names joined by " + ", each assigned a string that holds one word.
std::string operand_text() {
    // The assignments stand at 500 and the sum that uses the names at 2000, so the rule has to
    // resolve ka to kg back to their strings. The near miss in FirstBlockRulesFire drops kg from
    // both places and keeps the rest, which leaves six words and no report.
    return spaced_text(4000, {{0, words({1031, 1539, 98})},
                          {100, words({491, 701})},
                          {500, " ka = \"random\"; kb = \"msxml2.xmlhttp\"; kc = \"%tmp%\"; kd = \"winmgmts\";"
                                " ke = \"midb\"; kf = \"" + word(1327) + "\"; kg = \"" + word(1659) + "\";"},
                          {2000, " (ka + kb + kc + kd + ke + kf + kg);"}},
                   'q');
}
// Shared by the firing row, the six-word near miss and the two failing-buffer rows of rule 2, so a
// different outcome between them can't come from the byte counts.
const std::vector<std::pair<u8, i32>> kOperandCounts = {{')', 50}, {']', 20}, {'+', 50}, {'=', 70},
                                                        {';', 30}, {0x22, 150}};

// Block 1, rule 4: its words, word 322 past the first third, and `names` lines that assign a
// 40-byte string to a name that never comes back.
std::string lone_text(i32 names) {
    // The leading newline puts the first name at the start of a line. The letter makes the names
    // distinct (nameaq, namebq and so on), so none of them occurs twice. A line takes 53 bytes:
    // seven lines and the newline fill 3000 to 3371, well inside the 5000 bytes. More than 26
    // names would leave the letters a to z.
    std::string lines = "\n";
    for (i32 k = 0; k < names; ++k)
        lines += cat({"name", std::string(1, static_cast<char>('a' + k)), "q = \"", std::string(40, 'q'), "\";\n"});
    return spaced_text(5000, {{0, words({1685, 1702, 168, 135, 484})}, {2000, word(322)}, {3000, lines}});
}
// The rows with seven and with six names both use these counts, so the number of names alone
// decides between a report and none.
const std::vector<std::pair<u8, i32>> kLoneCounts = {{'[', 11}, {'.', 41}, {'+', 61}, {'(', 91},
                                                     {',', 101}, {0x22, 401}};

// Block 1, rule 3: W begins with 41 words 1501; its last two thirds concatenate literals.
std::string concat_text() {
    // The chain starts with six different literals and gets fifty times "abcd" after them, 56
    // operands in one expression closed by ';'. It begins at 1500, which is past the first third
    // of the 4000 bytes (1333).
    std::string chain = " x = \"random\" + \"msxml2.xmlhttp\" + \"%tmp%\" + \"winmgmts\" + \"midb\" + \"" + word(1327) + "\"";
    for (int i = 0; i < 50; ++i) chain += " + \"abcd\"";
    chain += ";";
    return spaced_text(4000, {{0, repeated(cat({word(1501), " "}), 41)},
                          {170, " a='1'; b='2'; c='3'; d='4'; e='5'; f='6'; "},
                          {1500, chain}});
}

// Block 1, rule 20: the private histogram from word 853 to the first dq "))" x ';'.
std::string histogram_text() {
    // The repeated unit has 16 bytes, two runs of seven 'x' with a '%' between them and a
    // backslash at the end. 170 units from 760 take 2720 bytes, so the closing piece goes to 760 +
    // 2720 = 3480. If the unit or the repeat count changes, that offset must change with it, or
    // the closing piece lands inside the run or away from it.
    return spaced_text(5000, {{0, words({1501, 168})},
                          {700, words({1174, 980, 393, 503, 853})},
                          {760, repeated("xxxxxxx%xxxxxxx\\", 170)},
                          {760 + 16 * 170, "\"))x;"},
                          {4550, words({1376, 1544, 1382, 1376})}});
}
// These raise the histogram of the whole text. The rule's private histogram is taken from the
// bytes themselves, so it comes from the repeated units in histogram_text() and not from here.
const std::vector<std::pair<u8, i32>> kHistogramCounts = {{'\\', 1700}, {'x', 1700}, {'0', 4000}};

// Block 2, rule 12: "@if" .. "@end" with two words assigned as strings.
std::string assigned_words_piece() {
    // Also serves as the later rule in other tests: spliced into a text that fires an earlier
    // rule, it shows by code 60077 whether the function went on to block 2.
    return cat({words({1136, 1451, 1451, 1451, 1700, 1700, 1700, 916, 916, 916}), "x = '", word(1174), "' y='",
                word(980), "' ", word(305)});
}

// Block 2, rule 14: assignments of long strings after word 1501.
std::string long_assignments(std::initializer_list<i32> lengths) {
    // Writes one line for each length, in the order given, from offset 0; the order matters
    // because a short string breaks the run. With {1100, 1100, 100, 1100, 1100} there are four
    // long strings but no three in a row, and the rule stays silent. The lines must end before
    // 8800, where the rule's words stand.
    std::string out;
    for (i32 n : lengths) out += cat({word(1501), " aa = '", std::string(static_cast<size_t>(n), 'y'), "';\n"});
    return spaced_text(9000, {{0, out}, {8800, words({1685, 1174, 980, 1010, 689, 1702})}});
}

// Block 2, rule 21: "+=" and a quote after a name, 40 times again.
std::string append_text(const std::string& lead, const std::string& name) {
    // Writes 41 appends in total. The first "+='" starts at the length of lead plus name: 2 + 3 =
    // 5 in the firing row, 157 + 3 = 160 in the late one. With a lead of one blank the byte before
    // "abc" is at offset 0, and the rule does not hold; with two blanks it is at offset 1, and it
    // does.
    return spaced_text(9000, {{0, cat({lead, name, "+='x';", repeated(cat({name, "+='x';"}), 40)})}});
}
const std::vector<std::pair<u8, i32>> kAppendCounts = {{'=', 520}, {'+', 520}, {0x27, 600}};

// Block 2, rule 29: a string after "'f" read at stride k.
std::string stride_text(const std::string& spelled) {
    // The caller decides the stride by how it spells the string: plain words are read at stride 1,
    // the output of spaced() at stride 2. The words at 1500 lie outside the string and are the
    // same for both.
    return spaced_text(3000, {{0, cat({word(1501), " x='", spelled, "'"})}, {1500, words({1561, 701})}});
}

// Puts a '.' after every character, so the original ones sit at the even offsets: "abc" becomes
// "a.b.c." and reading every second byte gives "abc" back.
std::string spaced(const std::string& s) {
    std::string out;
    for (char c : s) {
        out += c;
        out += '.';
    }
    return out;
}

// Block 1, rule 11: segments between blank-led occurrences of word 1031, each closed by ';'; the
// first holds word 853 after a delimited word 491 (a second such segment when `twice`).
std::string segments_text(bool twice) {
    // Word 1031 occurs six times, at 100, 400, 700, 1000, 1300 and 1600, each led by a blank.
    std::vector<TextPiece> pieces = {{0, word(189)},
                                     {100, cat({" ", words({1031, 491, 853, 298})})},
                                     {2000, words({1702, 1685})},
                                     {3000, word(576)}};
    for (i32 x = 400; x <= 1300; x += 300) {
        // The ';' five bytes ahead of the next occurrence closes the segment before it: 395 closes
        // the one opened at 100, 695 the one opened at 400, and 1595, written after the loop, the
        // one opened at 1300.
        pieces.push_back({x - 5, ";"});
        pieces.push_back({x, cat({" ", word(1031)})});
    }
    pieces.push_back({1595, ";"});
    pieces.push_back({1600, cat({" ", word(1031)})});
    // Offset 420 lies in the segment from 400 to the ';' at 695, so this makes a second segment
    // with word 853 after word 491. That is the whole difference between the firing row and the
    // near miss of rule 11.
    if (twice) pieces.push_back({420, words({491, 853})});
    return spaced_text(5000, pieces);
}

// Shows how the pieces are joined: strings of one bracket follow each other with nothing between
// them ('abc', 'def' give "abcdef"), and a closed bracket adds a blank. The bracket left open at
// the end adds none, hence "abcdef x" without a trailing blank.
TEST_F(JsRules2Test, BracketStringsAreGatheredFromLetterLines) {
    const std::string text =
        "skip ['zz']\nvar a = ['abc', 'def']\n// ['no']\n1 ['no2']\nend ['x";
    set_text(text);
    std::vector<u8> buffer(1024, 0);
    EXPECT_TRUE(gather(0, static_cast<i32>(text.size()), buffer));
    // The first partial line, the comment line and the line led by a digit are passed over; a
    // string still open at the end runs to it.
    EXPECT_EQ(collected(buffer), "abcdef x");
}

// The buffer is filled with 'z' and not with zeros, so that even a single NUL written by the
// routine would show in the comparison.
TEST_F(JsRules2Test, BracketStringsShortRangeLeavesTheBufferAlone) {
    set_text("head\nvar a = ['abc']\n");
    std::vector<u8> buffer(1024, 'z');
    EXPECT_FALSE(gather(0, 10, buffer));
    EXPECT_EQ(buffer, std::vector<u8>(1024, 'z'));
}

// A string of 13 bytes is dropped when it is a plain list element, yet its bracket still adds the
// blank and the routine returns true. As the last argument of a call the same string is kept, and
// the short 'zz' before it is the one left out. The line "head" comes first because the routine
// passes over the line its range starts in.
TEST_F(JsRules2Test, BracketStringsLongStringOnlyAsLastCallArgument) {
    const std::string plain = "head\nvar a = ['1234567890123']\n";
    set_text(plain);
    std::vector<u8> buffer(1024, 0);
    EXPECT_TRUE(gather(0, static_cast<i32>(plain.size()), buffer));
    EXPECT_EQ(collected(buffer), " ");

    const std::string call = "head\nvar a = [f('zz', '1234567890123')]\n";
    set_text(call);
    std::vector<u8> second(1024, 0);
    EXPECT_TRUE(gather(0, static_cast<i32>(call.size()), second));
    EXPECT_EQ(collected(second), "1234567890123 ");
}

// New strings are appended at the first NUL, here offset 100, so the buffer ends with 103 bytes:
// the old 100 and "ab ". The result is false all the same, so a caller must not take false to mean
// that the buffer is unchanged.
TEST_F(JsRules2Test, BracketStringsCloseAfterHundredBytesAppendsButIsFalse) {
    const std::string text = "head\nvar a = ['ab']\n";
    set_text(text);
    std::vector<u8> buffer(1024, 0);
    std::fill(buffer.begin(), buffer.begin() + 100, 'a');
    EXPECT_FALSE(gather(0, static_cast<i32>(text.size()), buffer));
    EXPECT_EQ(collected(buffer), cat({std::string(100, 'a'), "ab "}));
}

// A buffer that the first call fills to its last byte holds no NUL: the second call measures it
// within its capacity and reads nothing past it (the sanitizer build shows a read beyond).
TEST_F(JsRules2Test, BracketStringsSecondCallAfterAFullBuffer) {
    // The lengths are chosen to fill 1024 bytes exactly: 78 lines give 12 letters and a blank, 78
    // * 13 = 1014, and the last line gives 9 letters and a blank, 10 more. A change to the buffer
    // size or to one of the strings breaks this sum.
    std::string text = "head\n";
    for (int i = 0; i < 78; ++i) text += "a = ['abcdefghijkl']\n";
    text += "a = ['abcdefghi']\n";
    const i32 first_end = static_cast<i32>(text.size());
    text += "b = ['more']\nb = ['more']\n";
    set_text(text);
    std::vector<u8> buffer(1024, 0);
    EXPECT_TRUE(gather(0, first_end, buffer));
    EXPECT_EQ(buffer[1023], ' ');
    // Proves the precondition of the second call: with no NUL in the buffer, a search for the end
    // of its contents has only the capacity to stop it.
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), 0);
    // Starting five bytes back puts the range inside the last "a" line. The rest of that line is
    // passed over as a partial one, so the first "b" line is the first to be read whole.
    EXPECT_FALSE(gather(first_end - 5, static_cast<i32>(text.size()), buffer));
    EXPECT_EQ(buffer[1023], ' ');
}

// A row must not only meet its own rule but also stay clear of the rules that run before it, since
// a definite report from one of them would end the function first. After a change to one rule,
// look at the rows of later rules too. Near misses stand next to the row they vary: rule 15 loses
// the quote before word 1232, and rule 21 gets a string of 4097 bytes in place of 40000.
TEST_F(JsRules2Test, FirstBlockRulesFire) {
    const std::vector<Case> cases = {
        {"2: 60049/31", operand_text(), -1, 60049, 31, kOperandCounts},
        {"4: 60054/31", lone_text(7), -1, 60054, 31, kLoneCounts},
        {"4: six names assigned once", lone_text(6), -1, 0, 0, kLoneCounts},
        {"2: six words joined", spaced_text(4000, {{0, words({1031, 1539, 98})},
                                               {100, words({491, 701})},
                                               {500, " ka = \"random\"; kb = \"msxml2.xmlhttp\"; kc = \"%tmp%\";"
                                                     " kd = \"winmgmts\"; ke = \"midb\"; kf = \"" + word(1327) + "\";"},
                                               {2000, " (ka + kb + kc + kd + ke + kf);"}},
                                        'q'),
         -1, 0, 0, kOperandCounts},
        {"3: 60050/31", concat_text(), -1, 60050, 31, {{0x22, 60}, {'=', 40}}},
        {"5: 20190/27",
         spaced_text(5000, {{0, words({701, 1501, 135, 135, 1685})}, {4850, word(1702)}}), -1, 20190, 27,
         {{0x22, 1500}, {'+', 600}, {'(', 0}, {')', 1}}},
        {"6: 20191/27",
         spaced_text(2000, {{0, cat({word(1501), " ", repeated(cat({word(1031), " "}), 10), repeated(cat({word(491), " "}), 10),
                                 repeated(cat({word(1501), " "}), 10)})},
                        {1200, words({1561, 1685})},
                        {1300, word(1174)},
                        {1400, word(1702)}}),
         -1, 20191, 27, {{'=', 40}, {0x22, 60}, {')', 1}}},
        {"7: 20192/27",
         spaced_text(5000, {{0, repeated(cat({word(1501), "         "}), 125)},
                        {1600, words({1031, 491, 1174, 1174, 1174, 1174, 1174})}}),
         -1, 20192, 27, {{'0', 200}}},
        {"9: 20194/27",
         spaced_text(5000, {{0, word(1501)},
                        {300, word(1501)},
                        {600, word(1501)},
                        {900, word(1501)},
                        {1000, repeated(cat({word(1501), "       "}), 8)},
                        {2970, word(1174)},
                        {3000, words({1010, 689})},
                        {4800, words({298, 656, 701})}}),
         -1, 20194, 27},
        {"9: the second gap 30 bytes off",
         spaced_text(5000, {{0, word(1501)},
                        {300, word(1501)},
                        {600, word(1501)},
                        {930, word(1501)},
                        {1000, repeated(cat({word(1501), "       "}), 2)},
                        {2970, word(1174)},
                        {3000, words({1010, 689})},
                        {4800, words({298, 656, 701})}}),
         -1, 0, 0},
        {"11: 20196/27", segments_text(false), -1, 20196, 27},
        {"11: two segments with word 853 after word 491", segments_text(true), -1, 0, 0},
        {"12: 60057/31",
         spaced_text(4000, {{1, repeated(cat({word(1501), " "}), 101)},
                        {600, words({135, 135, 168, 168, 168, 1561, 1174})}}),
         -1, 60057, 31, {{'+', 100}, {'(', 200}, {'=', 120}, {0x22, 250}}},
        {"13: 20198/27",
         spaced_text(6000, {{0, word(1501)}, {550, word(1501)}, {1100, word(1501)}, {1650, word(1501)},
                            {2200, word(1501)}, {2750, word(1501)}, {3300, word(1501)}, {3850, word(1501)},
                            {4400, word(1501)}, {4950, word(1501)}, {5500, word(1501)},
                            {5650, words({1561, 656})}, {5720, word(1497)}, {5750, word(701)}},
                     'q'),
         -1, 20198, 27},
        {"14: 20200/27",
         spaced_text(3000, {{0, repeated(cat({word(1501), " "}), 16)},
                        {100, word(1031)},
                        {200, words({393, 393, 393, 393, 164, 324, 15, 1012})},
                        {2950, word(170)}}),
         9000, 20200, 27},
        {"15: 20201/27",
         spaced_text(4000, {{100, cat({word(1444), " \"", words({1232, 189, 189, 236, 168, 1501, 1501, 1501, 206}),
                                   words({189, 189})})},
                        {3920, word(916)}}),
         -1, 20201, 27},
        {"15: word 1232 without a dq before it",
         spaced_text(4000, {{100, cat({word(1444), " ", words({1232, 189, 189, 236, 168, 1501, 1501, 1501, 206}),
                                   words({189, 189})})},
                        {3920, word(916)}}),
         -1, 0, 0},
        {"17: 60059/31",
         spaced_text(9000, {{0, cat({" ", words({1031, 491}), "xdmfy ", repeated(words({1031, 491}), 41)})},
                        {8000, words({298, 1501, 701})}}),
         -1, 60059, 31, {{0x27, 150}, {0x22, 30}, {'/', 40}}},
        {"18: 20202/27",
         spaced_text(1000, {{0, word(1501)},
                        {10, repeated(cat({word(1407), " "}), 21)},
                        {400, cat({" ab=", word(189), " "})},
                        {980, "ab(1)"}}),
         -1, 20202, 27, {{'.', 300}, {'0', 200}}},
        {"19: 20203/27",
         spaced_text(20000, {{0, words({1501, 1031, 1561, 656})},
                         {100, repeated(words({1501, 1702, 1174}), 11)},
                         {500, words({324, 1012, 164, 164, 236})},
                         {18500, word(1382)},
                         {19960, word(1382)}}),
         -1, 20203, 27, {{'0', 220}}},
        {"20: 20205/27", histogram_text(), 20000, 20205, 27, kHistogramCounts},
        {"20: decided at an earlier dq \"))\", a byte and ';'",
         over_text(histogram_text(), {{1000, "\"))q;"}}), 20000, 0, 0, kHistogramCounts},
        {"21: 60060/31",
         spaced_text(60000, {{0, cat({word(1501), " abc = '", std::string(40000, 'y'), "';"})},
                             {40100, words({1501, 189, 393, 1659, 393, 1584})}}),
         -1, 60060, 31, {{0x27, 4000}, {'(', 1}}},
        {"21: the string closed 4097 bytes on",
         spaced_text(60000, {{0, cat({word(1501), " abc = '", std::string(4097, 'y'), "';"})},
                             {40100, words({1501, 189, 393, 1659, 393, 1584})}}),
         -1, 0, 0, {{0x27, 4000}, {'(', 1}}},
        {"22: 20206/27",
         spaced_text(10000, {{0, words({189, 168, 168, 491, 1172})},
                         {5900, words({465, 1065, 168, 783, 491, 1561})},
                         {9950, word(1451)}}),
         -1, 20206, 27, {{0x27, 10}, {'0', 3000}}},
        {"23: 20208/27",
         spaced_text(5000, {{0, cat({repeated(cat({word(1501), " "}), 11), word(189), " ", repeated(cat({word(503), " "}), 5)})},
                        {1500, words({1561, 656, 1065})},
                        {2000, words({1659, 491, 1031})},
                        {2100, words({1501, 164, 1031})},
                        {2200, words({1317, 1702, 1031})},
                        {2300, repeated(cat({word(1031), " "}), 8)},
                        {4950, word(393)}}),
         -1, 20208, 27},
    };
    expect_table(cases);
}

// Rule 10: "_ = " and digits before the limit.
TEST_F(JsRules2Test, FirstBlockRule10DigitRuns) {
    // Only `run`, at offset 10, differs between the rows; the words the rule also needs are fixed,
    // so a row's outcome depends on the digits and what follows them.
    auto text = [](const std::string& run) {
        return spaced_text(2000, {{10, run},
                              {500, word(168)},
                              {600, words({393, 164, 324, 15})},
                              {1950, words({1031, 491, 853})}});
    };
    // The byte after the counted digits decides. In "12345x" it is a letter and the rule fails. In
    // "1234567" six digits are counted, so the next byte is the digit 7, which is accepted.
    expect_table({
        {"10: five digits and ';'", text(" _ = 12345;"), -1, 20195, 27},
        {"10: a letter right after the digits", text(" _ = 12345x"), -1, 0, 0},
        {"10: seven digits count as six", text(" _ = 1234567"), -1, 20195, 27},
        {"10: three digits", text(" _ = 123;"), -1, 0, 0},
    });
}

// Rule 18's walk back stops at offset 0: a name that would reach before W does not hold.
TEST_F(JsRules2Test, FirstBlockRule18NameAtTheStartOfW) {
    // The name "ab" before '=' is the one called at 980 as "ab(1)". `head` sets where it starts:
    // offset 0 for "ab=", offset 1 for " ab=".
    auto text = [](const std::string& head) {
        return spaced_text(1000, {{0, cat({head, word(189), " ", word(1501)})},
                              {20, repeated(cat({word(1407), " "}), 21)},
                              {980, "ab(1)"}});
    };
    // Both rows have the same words and counts, so the one blank in front of the name is what
    // turns no report into 20202.
    expect_table({
        {"18: the name at offset 0", text("ab="), -1, 0, 0, {{'.', 300}, {'0', 200}}},
        {"18: the name after one blank", text(" ab="), -1, 20202, 27, {{'.', 300}, {'0', 200}}},
    });
}

// Several near misses differ from their firing row by a single position or count. Rules 25 and 27
// need word 1501 at offset 0 and miss with it at 1; rule 8 needs four assigned words and misses
// with three. For rule 33 the filler decides: about 12000 dots make '.' the most frequent byte,
// while in the miss the blanks outnumber the 4000 dots added through the counts.
TEST_F(JsRules2Test, SecondBlockRulesFire) {
    const std::vector<Case> cases = {
        {"1: 60061/31",
         spaced_text(32000, {{0, words({514, 1573, 170, 489, 1275, 174, 1420, 534, 1191, 549, 416, 1012, 969, 1376,
                                    1592})}}),
         -1, 60061, 31, {{'+', 50}, {',', 150}, {0x22, 200}, {'[', 320}, {'_', 500}, {'0', 15000}}},
        {"2: 60064/31",
         spaced_text(3000, {{10, cat({word(503), " \"", word(1174), "\""})},
                        {900, word(853)},
                        {2200, cat({"x = \"", word(393), "\" + \"", word(1659), "\";"})}}),
         -1, 60064, 31, {{'+', 70}, {'=', 90}, {0x22, 190}}},
        {"3: 60067/31",
         spaced_text(2000, {{10, cat({" x.", word(503), "(\"", word(1174), "\") x.", word(503), "(\"", word(980),
                                  "\") x.", word(503), "(\"", word(1659), "\") x.", word(503), "(\"", word(393),
                                  "\") x.", word(503), "(\"", word(1345), "\")"})}}),
         -1, 60067, 31, {{0x22, 50}}},
        {"4: 60069/31",
         spaced_text(2000, {{1, words({1174, 116, 1347, 168, 491, 1136, 1451, 1451, 1451, 1700, 1700, 1700, 916, 916,
                                   916, 305})},
                        {600, " 1 + 2; 3 * 4; 5 - 6; 7 / 8;"}}),
         -1, 60069, 31},
        {"5: 60070/31",
         spaced_text(3000, {{0, repeated(cat({word(1501), " "}), 21)},
                        {100, word(393)},
                        {200, cat({word(168), " decode ", words({134, 134, 206, 134, 236, 206})})},
                        {400, repeated("decode(1) ", 31)}}),
         -1, 60070, 31, {{0x22, 60}, {'+', 35}}},
        {"6: 60071/31",
         spaced_text(2000, {{0, repeated(cat({word(1501), " "}), 41)},
                        {200, cat({word(189), "(abc) ", word(189), "(abc) ", repeated(cat({word(168), " abc "}), 21)})},
                        {1200, repeated("'01 ", 16)}}),
         -1, 60071, 31, {{'0', 600}, {'+', 30}, {'-', 30}, {0x22, 60}}},
        {"7: 60072/31",
         spaced_text(2000, {{10, cat({word(189), "(abc(abc) "})},
                        {100, cat({word(168), " abc ", words({236, 139, 206, 1285, 491})})}}),
         -1, 60072, 31},
        {"8: 60073/31",
         spaced_text(17000, {{10, cat({"a=\"", word(1174), "\";b= \"", word(1659), "\";c =\"", word(1012),
                                   "\";d = \"", word(1179), "\";"})}}),
         -1, 60073, 31},
        {"8: three words assigned",
         spaced_text(17000, {{10, cat({"a=\"", word(1174), "\";b= \"", word(1659), "\";c =\"", word(1012), "\";"})}}),
         -1, 0, 0},
        {"9: 20209/27",
         spaced_text(6000, {{0, words({1501, 981, 1088})},
                            {50, words({168, 298, 656, 491, 916})},
                            {1000, words({1539, 98, 168})},
                            {1200, word(1539)},
                            {1300, word(1539)},
                            {1700, words({236, 491})},
                            {3000, words({168, 1685, 189})},
                            {5000, word(1702)}}),
         -1, 20209, 27, {{'0', 200}, {0x22, 300}, {',', 100}, {')', 1}}},
        {"11: 60075/31",
         spaced_text(3000, {{0, cat({words({393, 168, 134}), "% ", words({656, 1172, 1407, 236, 491, 134}), "^ ",
                                 word(491)})}}),
         -1, 60075, 31},
        {"12: 60077/31", spaced_text(1500, {{10, assigned_words_piece()}}), -1, 60077, 31},
        {"13: 60078/31",
         spaced_text(3000, {{0, words({168, 393, 701})},
                        {30, cat({repeated("\"0\"+", 16), "\"", word(1345), "\"+\"", word(1544), "\"+\"", word(116),
                                  "\"+\"", word(1012), "\"+", repeated(cat({"\"", std::string(30, '0'), "\"+"}), 18),
                                  "\"z\";"})}}),
         -1, 60078, 31, {{0x22, 10}, {'+', 5}}},
        {"14: 60079/31", long_assignments({1100, 1100, 1100}), -1, 60079, 31},
        {"14: a short assignment ends the count", long_assignments({1100, 1100, 100, 1100, 1100}), -1, 0, 0},
        {"15: 60080/31",
         spaced_text(3000, {{0, cat({words({701, 503, 1187, 1451, 1332, 236}), "& < < | "})}}), -1, 60080, 31},
        {"16: 60081/31",
         spaced_text(3000, {{0, cat({word(1501), " aa = '", std::string(1100, 'y'), "';"})},
                        {1200, words({29, 1285, 869, 75, 168, 491, 1659, 1451})}}),
         -1, 60081, 31},
        {"17: 60082/31",
         spaced_text(9000, {{0, cat({word(1501), " abc = '", std::string(4200, 'y'), "';"})},
                        {5000, cat({words({1419, 1451, 1700, 916}), word(189), "(abc)"})}}),
         -1, 60082, 31},
        {"18: 60083/31",
         spaced_text(70000, {{0, cat({words({1174, 980, 8, 1278, 1010, 692, 115, 1174}), "\n",
                                  repeated("//abc\n", 25)})}}),
         -1, 60083, 31, {{'/', 100}}},
        {"19: 60085/31",
         spaced_text(3000, {{0, cat({word(168), " ", repeated("'a' ", 7), word(168), " ", repeated(cat({word(1501), " "}), 51),
                                 word(1702), " ", repeated("'000000000' ", 17)})}}),
         -1, 60085, 31, {{'%', 1}, {'^', 1}, {'\\', 3}, {'0', 150}}},
        {"20: 60086/31",
         spaced_text(5000, {{0, words({393, 134, 206, 656, 134, 236, 206})},
                        {100, repeated(cat({word(1501), " abcd = 'yyyyyy';\n"}), 16)},
                        {4900, word(170)}}),
         -1, 60086, 31},
        {"21: 60087/31", append_text("  ", "abc"), -1, 60087, 31, kAppendCounts},
        {"21: the walk back reaches offset 0", append_text(" ", "abc"), -1, 0, 0, kAppendCounts},
        {"21: a two-byte name", append_text("  ", "ab"), -1, 0, 0, kAppendCounts},
        {"21: the first '+=' quote at 160", append_text(std::string(157, ' '), "abc"), -1, 0, 0, kAppendCounts},
        {"22: 20211/27",
         spaced_text(5000, {{0, cat({repeated(cat({word(1501), " "}), 4), repeated(cat({word(1545), " "}), 5),
                                 repeated(cat({word(29), " "}), 11), repeated(cat({word(168), " "}), 4)})},
                        {3000, cat({" ", word(189), " "})}}),
         -1, 20211, 27},
        {"23: 60088/31",
         spaced_text(9000, {{0, cat({words({139, 916, 1451, 206}), repeated(cat({word(168), " "}), 12),
                                 words({503, 689, 491, 1174, 491, 393, 491, 512, 491, 1285, 491, 236, 491, 1659})})}}),
         -1, 60088, 31},
        {"24: 60091/31",
         spaced_text(2000, {{0, cat({words({421, 154, 491, 1172}), "x+=", word(236), " ^ "})}}), -1, 60091, 31,
         {{'=', 60}, {'+', 60}}},
        {"25: 60093/31",
         spaced_text(3000, {{0, cat({word(1501), " x='f(", std::string(300, 'y'), "{}' ", words({1451, 916, 1460})})},
                        {2500, word(393)}}),
         -1, 60093, 31},
        {"25: one byte before word 1501",
         spaced_text(3000, {{1, cat({word(1501), " x='f(", std::string(300, 'y'), "{}' ", words({1451, 916, 1460})})},
                        {2500, word(393)}}),
         -1, 0, 0},
        {"26: 60094/31",
         spaced_text(70000, {{0, cat({words({189, 168, 298, 1407, 656, 1407, 134, 1285}), "(", word(168), " =",
                                  word(168), " (\"", word(168), "( "})}}),
         -1, 60094, 31},
        {"27: 60095/31",
         spaced_text(17000, {{0, cat({word(1501), " x=['dmfy", std::string(15500, 'y'), "']; ",
                                  words({189, 168, 503, 491, 393, 1659, 393, 1584})})}}),
         -1, 60095, 31},
        {"27: one byte before word 1501",
         spaced_text(17000, {{1, cat({word(1501), " x=['dmfy", std::string(15500, 'y'), "']; ",
                                  words({189, 168, 503, 491, 393, 1659, 393, 1584})})}}),
         -1, 0, 0},
        {"29: 20216/27, stride 1", stride_text(words({168, 393, 1174})), -1, 20216, 27},
        {"29: stride 2", stride_text(spaced(words({168, 393, 1174}))), -1, 20216, 27},
        {"30: 20217/31",
         spaced_text(3000, {{0, word(1501)}, {2500, words({1501, 421})}, {2600, words({298, 656, 236})}}), -1, 20217,
         31, {{'+', 50}, {'=', 60}, {0x27, 110}, {'0', 1100}}},
        {"31: 20218/31",
         spaced_text(51000, {{0, words({1501, 1501, 701, 701, 1501, 168, 1134})}, {50950, word(1702)}}), -1, 20218, 31,
         {{0x27, 6000}, {'0', 6000}, {'.', 7000}}},
        {"33: 20220/27",
         spaced_text(12000, {{0, words({168, 1539, 98, 1285, 1561, 491, 869})}, {11000, word(1702)}}, '.'), -1, 20220,
         27, {{'q', 3500}, {'0', 1100}, {0x27, 1300}, {',', 500}}},
        {"33: a blank the most frequent byte",
         spaced_text(12000, {{0, words({168, 1539, 98, 1285, 1561, 491, 869})}, {11000, word(1702)}}, ' '), -1, 0, 0,
         {{'q', 3500}, {'0', 1100}, {0x27, 1300}, {',', 500}, {'.', 4000}}},
        {"34: 60097/31",
         spaced_text(70000, {{69400, cat({word(1501), " ", word(268), " ", word(945)})}, {69960, word(189)}}), -1,
         60097, 31, {{'0', 8000}, {'q', 50000}}},
        {"35: 60098/31 (below 65536 bytes)",
         spaced_text(40000, {{1000, words({1031, 1501})},
                         {6000, words({1501, 761, 491})},
                         {7000, words({1031, 1501})},
                         {12000, words({1501, 761, 491})},
                         {20000, cat({word(1501), " ", word(268), word(837), " ", word(491)})}}),
         -1, 60098, 31},
    };
    expect_table(cases);
}

// The words stand near the end of the 520000 bytes, 600 and 50 bytes before it, and the rest is
// 'q'. The offsets belong to that length, so changing one means moving the other.
TEST_F(JsRules2Test, SecondBlockRule32OnAHalfMegabyte) {
    expect_table({{"32: 20219/27",
                   spaced_text(520000, {{519400, cat({word(1501), " ", word(268), " ", word(945)})},
                                    {519950, words({189, 491})}},
                           'q'),
                   -1, 20219, 27}});
}

// A definite report ends the function; a suppressed code lets the next rule report.
TEST_F(JsRules2Test, ReportProtocol) {
    // The piece is spliced in at 4000, between the end of the closing piece of histogram_text()
    // (3485) and its words at 4550. Cutting out as many bytes as the piece has keeps the length
    // and the offsets after it, so rule 20 still holds and the text fires both rules.
    const std::string text = cat({histogram_text().substr(0, 4000), assigned_words_piece(),
                                  histogram_text().substr(4000 + assigned_words_piece().size())});
    // Both rules hold for this text, yet 60077 is missing from the result: the report of 20205
    // ended the function before block 2.
    expect_table({{"20 before block 2's 12", text, 20000, 20205, 27, kHistogramCounts}});
    // Placed between the two tables on purpose: the first needs 20205 to be reported, and the
    // second shows that with the code suppressed the same text gets as far as block 2.
    suppress(20205);
    expect_table({{"block 2's 12 after a suppressed 20", text, 20000, 60077, 31, kHistogramCounts}});
}

TEST_F(JsRules2Test, SuppressedRule17SearchesOn) {
    // "dmfy" occurs twice, so rule 17 has a second place to match once the first match is
    // suppressed. The piece for block 2's rule 12 follows, and its code shows that the function
    // gets past both.
    const std::string text = spaced_text(9000, {{0, cat({" ", words({1031, 491}), "xdmfy dmfy ", repeated(words({1031, 491}), 41),
                                                     assigned_words_piece()})},
                                            {8000, words({298, 1501, 701})}});
    suppress(60059);
    expect_table({{"block 2's 12 after two suppressed matches of 17", text, -1, 60077, 31,
                   {{0x27, 150}, {0x22, 30}, {'/', 40}}}});
}

TEST_F(JsRules2Test, FailingFindingsAddIsReturned) {
    // The code and class here are what the text gives when memory suffices; the failing run is
    // checked below by status and by the empty list, not against them.
    const Case c{"12", spaced_text(1500, {{10, assigned_words_piece()}}), -1, 60077, 31};
    // The only allocation of this text is the detection's entry.
    EXPECT_EQ(run(c, 1), STATUS_NO_MEMORY);
    // A failed add must not leave an entry behind, so the status and the list agree that nothing
    // was recorded.
    EXPECT_TRUE(codes().empty());
}

// The text is one that fires block 2's rule 12, so the empty list at the end means that the calls
// returned before the rules ran, not that there was nothing to find. Each bad state is a copy of
// the good one with one member changed, so a check can't be hidden by another.
TEST_F(JsRules2Test, Guards) {
    set_text(spaced_text(1500, {{10, assigned_words_piece()}}));
    EXPECT_EQ(rules_js_set2(&state, nullptr), STATUS_BAD_ARGUMENT);
    ScanState no_index = state;
    no_index.word_index = nullptr;
    EXPECT_EQ(rules_js_set2(&no_index, list), STATUS_BAD_ARGUMENT);
    ScanState no_services = state;
    no_services.services = nullptr;
    EXPECT_EQ(rules_js_set2(&no_services, list), STATUS_BAD_ARGUMENT);
    ScanState no_text = state;
    no_text.working_text = nullptr;
    EXPECT_EQ(rules_js_set2(&no_text, list), STATUS_BAD_ARGUMENT);
    // Null bytes with a length of 10: a check of the length alone would let this span through, so
    // the pointer has to be checked as well.
    ByteSpan empty{nullptr, 10};
    ScanState no_bytes = state;
    no_bytes.working_text = &empty;
    EXPECT_EQ(rules_js_set2(&no_bytes, list), STATUS_BAD_ARGUMENT);
    EXPECT_TRUE(codes().empty());
}

// A rule without its work buffer reports nothing and the function ends as out of memory, unless
// a later rule ends it with a definite report.
TEST_F(JsRules2Test, WorkBuffersFailing) {
    // fail_at is the number of the allocation request that fails, counted from 1 within the run.
    // It depends on the order in which a rule asks for its buffers.
    struct Failing {
        Case c;
        u64 fail_at;
    };
    // Rule 2 of block 1 asks for the operands first and the output second, rule 3 the other way
    // round, so the same number means a different buffer in the two. Swapping the requests in a
    // rule leaves these rows passing but makes their names wrong.
    const std::vector<Failing> cases = {
        {{"block 1, 2: operands", operand_text(), -1, 0, 0, kOperandCounts}, 1},
        {{"block 1, 2: output", operand_text(), -1, 0, 0, kOperandCounts}, 2},
        {{"block 1, 3: output", concat_text(), -1, 0, 0, {{0x22, 60}, {'=', 40}}}, 1},
        {{"block 1, 3: operands", concat_text(), -1, 0, 0, {{0x22, 60}, {'=', 40}}}, 2},
        {{"block 1, 20", histogram_text(), 20000, 0, 0, kHistogramCounts}, 1},
        {{"block 2, 2",
          spaced_text(3000, {{10, cat({word(503), " \"", word(1174), "\""})},
                         {900, word(853)},
                         {2200, cat({"x = \"", word(393), "\" + \"", word(1659), "\";"})}}),
          -1, 0, 0, {{'+', 70}, {'=', 90}, {0x22, 190}}},
         1},
        {{"block 2, 13: the operands",
          spaced_text(3000, {{0, words({168, 393, 701})},
                         {30, cat({repeated("\"0\"+", 16), "\"", word(1345), "\"+\"", word(1544), "\"+\"", word(116),
                                   "\"+\"", word(1012), "\"+", repeated(cat({"\"", std::string(30, '0'), "\"+"}), 18),
                                   "\"z\";"})}}),
          -1, 0, 0, {{0x22, 10}, {'+', 5}}},
         2},
        {{"block 2, 29", stride_text(words({168, 393, 1174})), -1, 0, 0}, 1},
    };
    // Three runs for each row. The first checks the status with the buffer missing. The second,
    // with memory available, proves that the text does fire, since otherwise the silence of the
    // failing run would say nothing about the buffer. The third fails again because the second has
    // put codes in the list, and checks that nothing is reported.
    for (const Failing& f : cases) {
        EXPECT_EQ(run(f.c, f.fail_at), STATUS_NO_MEMORY) << f.c.name;
        EXPECT_EQ(run(f.c), STATUS_OK) << f.c.name;
        EXPECT_FALSE(codes().empty()) << f.c.name << ": the text does not fire the rule";
        run(f.c, f.fail_at);
        EXPECT_TRUE(codes().empty()) << f.c.name;
    }
    // Block 1's rule 20 without its buffer; block 2's rule 12 still reports and ends the function.
    const std::string text = cat({histogram_text().substr(0, 4000), assigned_words_piece(),
                                  histogram_text().substr(4000 + assigned_words_piece().size())});
    // The status is STATUS_OK although a buffer was refused: the definite report of rule 12 ends
    // the function and takes the place of the out-of-memory result. The list then holds 60077
    // alone, without 20205.
    EXPECT_EQ(run({"20 failing, then 12", text, 20000, 0, 0, kHistogramCounts}, 1), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60077});
}

}  // namespace

namespace {

// Rules that read bytes at a fixed distance from a word, or chain a word within a short window,
// hold only when the word's text allows it; with our present texts they are skipped.
i32 byte_count_of(const std::string& s, char c) { return static_cast<i32>(std::count(s.begin(), s.end(), c)); }

// Two separate tests. If letter_free_at is above 0 and the word reaches past it, the answer is
// whether the byte at that index is something other than an ASCII letter, and max_length is not
// consulted. Otherwise the word may have at most max_length bytes: for word_allows(101, 4) four
// bytes pass and five don't. Index 0 can't be asked for, because 0 switches the first test off.
bool word_allows(i32 id, size_t max_length, size_t letter_free_at = 0) {
    const std::string w = word(id);
    if (letter_free_at > 0 && w.size() > letter_free_at) {
        const char c = w[letter_free_at];
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }
    return w.size() <= max_length;
}

// Block 1, rule 1: anchors a (word 1702), b (word 1685) and s (words 1501 135 after an if-line),
// bracketed strings between them holding the words of `strings`.
std::string bracket_rule_text(const std::string& first, const std::string& second, const std::string& tail = "") {
    // The order of the offsets is what matters: s at 1995, the first bracket at 2500, b at 4000,
    // the second bracket at 4500, a at 5000. Both bracket lines start after a newline and with a
    // letter, which the gathering routine needs in order to read them. `tail` goes to 5500, behind
    // the last anchor, so it adds a later rule's text without touching the collected strings.
    return spaced_text(6000, {{100, words({1501, 1501, 1501, 1501, 135, 701})},
                              {1900, "\nif (x)\n"},
                              {1995, cat({" ", word(1501), " ", word(135), " "})},
                              {2500, cat({"\nx = [", first, "]\n"})},
                              {4000, cat({"\n", word(1685), " "})},
                              {4500, cat({"\ny = [", second, "]\n"})},
                              {5000, cat({"\n", word(1702), " "})},
                              {5500, tail}});
}
// Used for the texts with four, three and two words alike, so the grade depends on the words in
// the brackets and not on the byte counts.
const std::vector<std::pair<u8, i32>> kBracketCounts = {{0x22, 200}, {',', 100}};

}  // namespace

// Grades by how many of the listed words the two brackets hold together: with four, 20189 is the
// one code reported; with three, 20189 is reported and the search goes on; with two, nothing is.
// 'zz' takes the place of a missing word so that the brackets still have two strings each.
TEST_F(JsRules2Test, Rule1GradesTheCollectedStrings) {
    const std::string four = bracket_rule_text(cat({"'", word(164), "', '", word(1012), "'"}),
                                               cat({"'", word(324), "', '", word(1088), "'"}));
    expect_table({{"1: four words, 20189/27", four, -1, 20189, 27, kBracketCounts}});
    // Three words: the suspicious class, and the function goes on to a later rule.
    const std::string three = bracket_rule_text(cat({"'", word(164), "', '", word(1012), "'"}),
                                                cat({"'", word(324), "', 'zz'"}), assigned_words_piece());
    EXPECT_EQ(run({"1: three words", three, -1, 0, 0, kBracketCounts}), STATUS_OK);
    // The comparison includes the order: 60077 stands first in codes() although rule 1 reported
    // 20189 before it.
    EXPECT_EQ(codes(), (std::vector<u32>{60077, 20189}));
    const std::string two = bracket_rule_text(cat({"'", word(164), "', 'zz'"}), cat({"'", word(324), "', 'zz'"}));
    expect_table({{"1: two words", two, -1, 0, 0, kBracketCounts}});
    // The first allocation of this text is the rule's work buffer. Without it even the four words,
    // which report above, give no code.
    EXPECT_EQ(run({"1: no buffer", four, -1, 0, 0, kBracketCounts}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules2Test, RulesAfterWord101) {
    // The words can change, and a longer word 101 would push what follows it out of the distance
    // the rules read at. The test is then skipped, since a missing report would say nothing about
    // the rules.
    if (!word_allows(101, 4)) GTEST_SKIP() << "word 101 is longer than four bytes";
    // For rule 8 the two rows differ in one byte: the quote between "abc" and "dmfy" is single in
    // the firing text and double in the miss. In the row for rule 16 a double quote before "dmfy"
    // is right, as the string there is assigned directly after word 101.
    expect_table({
        {"block 1, 8: 60056/31",
         spaced_text(40000, {{0, words({393, 1659, 393, 1584, 189})},
                             {100, "abc'dmfy"},
                             {30000, cat({word(101), " = abc;"})}}),
         -1, 60056, 31, {{'/', 70}, {'+', 110}, {'(', 110}, {',', 210}, {0x22, 810}}},
        {"block 1, 8: a double quote before dmfy",
         spaced_text(40000, {{0, words({393, 1659, 393, 1584, 189})},
                             {100, "abc\"dmfy"},
                             {30000, cat({word(101), " = abc;"})}}),
         -1, 0, 0, {{'/', 70}, {'+', 110}, {'(', 110}, {',', 210}, {0x22, 810}}},
        {"block 1, 16: 60058/31",
         spaced_text(9000, {{0, words({1501, 393, 1659, 393, 1584})},
                            {100, cat({word(101), " = \"dmfy"})},
                            {8950, word(1376)}}),
         -1, 60058, 31},
        {"block 2, 10: 60074/31",
         spaced_text(17000, {{0, cat({words({1501, 189, 393, 1659, 393, 1584}), "abc'dmfy"})},
                             {15000, cat({word(101), " = abc;"})}}),
         -1, 60074, 31},
    });
}

TEST_F(JsRules2Test, RulesChainingWord135) {
    // Word 135 may have up to five bytes. In the first row it stands twice, each time followed by
    // word 701, and a longer text would stretch those steps beyond the window.
    if (!word_allows(135, 5)) GTEST_SKIP() << "word 135 is too long for its chains of 10 bytes";
    // The count for ')' is corrected by the parentheses inside word 1685, so that this word can't
    // unbalance the totals. If it holds one '(' and no ')', the added counts are 150 and 151, and
    // with the word's own byte both come to 151. For rule 36 the start of the appends decides:
    // from 10 the first quote is at 13, from 100 it is at 103 and past the limit.
    expect_table({
        {"block 2, 28: 20215/31",
         spaced_text(5000, {{0, words({168, 135, 701, 135, 701, 1685, 841})}, {4000, word(1702)}}), -1, 20215, 31,
         {{'(', 150}, {')', 150 + byte_count_of(word(1685), '(') - byte_count_of(word(1685), ')')}, {0x27, 1100},
          {',', 600}}},
        {"block 2, 36: 60101/31",
         spaced_text(3000, {{10, repeated("x+='a';", 25)}, {2500, words({1501, 1561, 135, 168})}}), -1, 60101, 31},
        {"block 2, 36: the first '+=' quote past offset 100",
         spaced_text(3000, {{100, repeated("x+='a';", 25)}, {2500, words({1501, 1561, 135, 168})}}), -1, 0, 0},
    });
}
