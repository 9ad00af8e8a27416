// Script rule function 1 (rules_script_set1): a firing text for the rules, in our real words, with
// the near misses where a boundary decides; the frame and report protocol; VBScript on word
// stream 2; the four helpers; and the stage around the function.
#include <functional>

#include "module/stages.h"
#include "rules/script/script_rules.h"
#include "rules/script/script_rules_1.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Runs rules_script_set1 over texts built to meet one rule at a time and compares the code and
// class at the head of the finding list. The texts are put together from word numbers and loaded
// into the scan state with their index; the function then works on that index, the text itself and
// the digit and letter totals, which the tests set by hand as features. The finding list and the
// features carry over between runs, so a case has to clear or set them first. Later tests cover
// the order and suppression of reports, the helpers and the stage.
constexpr i32 kVb = CONTENT_VBSCRIPT;
constexpr i32 kHtml = CONTENT_HTML;

// Adds to the rule fixture a one-call run and the means to reset what a run leaves behind. A test
// that skips clear_list sees the findings of its earlier runs, and digits_letters values hold
// until they are set again.
class ScriptRules1Test : public RuleScanTest {
protected:
    // The text as the working, scan and raw text of an HTML object (or another type); runs the
    // function and answers its status.
    Status run(const std::string& text, i64 size = -1, i32 type = kHtml) {
        // A size of -1 takes the text's own length. Other values let a short text stand for a
        // larger object, as the row for rule 4 does with a few words and 20000.
        set_text(text, size);
        state.content_type = type;
        // Done after set_text, because it throws away the index that set_text filled and puts one
        // with stream 2 alone in its place.
        if (type == kVb) vbscript_only(text);
        return rules_script_set1(&state, list);
    }
    // A VBScript object as the preparation leaves it: stream 2 only (stream 0 is never built).
    void vbscript_only(const std::string& text) {
        wordidx_destroy(index, services);
        index = nullptr;
        ASSERT_EQ(wordidx_create(&index, matcher, services), STATUS_OK);
        // The state holds its own pointer to the index and would otherwise still refer to the
        // destroyed one.
        state.word_index = index;
        index_stream(WORD_STREAM_VBSCRIPT, text);
    }
    // The rules take these totals from the features and do not count them in the text, so a test
    // can state 80000 digits for a text of words and dots. Mind the order: digits go to 15011,
    // letters to 15010.
    void digits_letters(i32 digits, i32 letters) {
        ASSERT_EQ(features_set_number(features, 15011, digits), STATUS_OK);
        ASSERT_EQ(features_set_number(features, 15010, letters), STATUS_OK);
    }
    // An empty list gives 0, which the table also uses for its rows without a report.
    i32 head_class() const { return list->head ? list->head->name_class : 0; }
    // Makes a new list in place of the old one, so that codes()[0] and the head belong to the next
    // run.
    void clear_list() {
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }
};

// Appends the filler up to the given total length and leaves a text that is already as long or
// longer unchanged. It does not cut, so a caller that relies on the final length must start with
// less.
std::string pad(const std::string& text, i32 length, char filler = ' ') {
    std::string out = text;
    if (static_cast<i32>(out.size()) < length)
        out.append(static_cast<size_t>(length) - out.size(), filler);
    return out;
}

// Rule 10 (suspicious, 530/5) for an object of 11000..12000 bytes.
std::string rule10_words() { return words({298, 409, 16, 136, 860, 458}); }

// Rule 23: the name assigned the split is the name passed to ubound; the chain ends in the last
// tenth of W; one double quote near each end pairs across more than half of W.
std::string rule23_text() {
    // The last tenth of 22000 bytes starts at 19800, so the words at 20500 lie in it. The quotes
    // at 5 and 21990 are 21985 bytes apart, more than the 11000 that make half of W.
    return compose(
        22000, {{5, "\""},
                {20500, " vv=" + word(1451) + "(s) " + word(1499) + "(vv) " + words({136, 860})},
                {21990, "\""}});
}

// Rule 40: a run of letters right after word 168 whose first letters repeat after it.
std::string rule40_text(const std::string& run_and_after) {
    // The caller supplies the run of letters and what follows it, since that is what decides:
    // "abcdef abcde " repeats the first five of six letters and fires, while "abcde abcd " has a
    // run of five and reports nothing.
    return compose(15000, {{0, words({767, 945, 860, 767})},
                           {80, word(168) + " " + run_and_after},
                           {13000, word(1272) + " " + words({168, 945, 945}) + words({168, 981}) +
                                       repeated(word(1272) + " ", 4)}});
}

// Rule 83: a block of word 1031 up to a 1272 holding words 298 460 87 16 1262, the name called
// right after word 1031, then `calls` calls of it after the block.
std::string rule83_text(i32 calls) {
    const std::string head = word(356) + " " + repeated(word(184) + " ", 6) +
                             words({1174, 980, 1578, 1012, 775, 322, 507, 151, 1467, 1376});
    // Word 1272 stands last because it closes the block. Calls placed before it would lie inside
    // the block and not after it.
    const std::string block = word(1031) + "   myfunc(x) " + words({298, 460, 16, 1262, 87, 1272});
    // Besides the calls the tail brings 110 quotes and 110 equals signs. With 101 calls it is 707
    // plus 220 bytes, well inside the 12500 that the pad below fills up.
    const std::string tail = repeated("myfunc(", calls) + repeated("\"=", 110);
    return pad(head + block + tail, 12500);
}

// Rule 94: blocks of word 1031 up to a 1272 in the given order: 'r' with one word 1262, 'a' long
// with words 980 322 507, 'b' with words 980 448 1012.
std::string rule94_text(const std::string& order) {
    std::vector<TextPiece> pieces = {{0, word(356) + " " + repeated(word(184) + " ", 21) +
                                             repeated(word(1174) + " ", 6) + word(448) + " "}};
    // The offset where the next block starts. It must lie behind the opening words, which are set
    // at 0.
    i32 at = 200;
    // A block closes 100 bytes before the next one opens, so they do not overlap: "rab" starts its
    // blocks at 200, 700 and 2000 and leaves the offset at 2600, far from word 1382 at 8800. The
    // order matters because a block with word 1262 resets what earlier blocks gained.
    for (const char kind : order) {
        if (kind == 'r') {
            pieces.push_back({at, word(1031) + " " + word(1262) + " "});
            pieces.push_back({at + 400, word(1272) + " "});
            at += 500;
        } else if (kind == 'a') {
            pieces.push_back({at, word(1031) + " " + words({980, 322, 507})});
            pieces.push_back({at + 1200, word(1272) + " "});
            at += 1300;
        } else {
            pieces.push_back({at, word(1031) + " " + words({980, 448, 1012})});
            pieces.push_back({at + 500, word(1272) + " "});
            at += 600;
        }
    }
    pieces.push_back({8800, word(1382) + " "});
    return compose(9000, pieces, ' ');
}

// Rule 130: a = 12 chains from the first word 301, each 488 1327 then 605 301 in their windows;
// c(1327) is `hidden` (12 fires, 13 never does).
std::string rule130_text(i32 hidden) {
    // The loop below adds 11 of word 1327, so hidden - 11 more go here and hidden must be at least
    // 11. For 12 one is added, for 13 two.
    std::string text = word(605) + " " + word(488) + " " + repeated(word(1327) + " ", hidden - 11) +
                       repeated(word(382) + " ", 12) + repeated(".", 40) + " ";
    // Eleven rounds together with the opening and closing words give 12 each of 301, 488 and 605.
    // A count of 12 for word 1327 equals a; 13 is neither 12 nor 24, so that text reports nothing.
    for (i32 i = 0; i < 11; ++i) {
        text += word(301);
        // Adds exactly 60 blanks, whatever the length so far, and so fixes the distance from word
        // 301 to the next 488.
        text = pad(text, static_cast<i32>(text.size()) + 60);
        text += word(488) + word(1327);  // 1327 starts 10 bytes after 488
        text = pad(text, static_cast<i32>(text.size()) + 20);
        text += word(605) + " ";
    }
    return text + word(301) + " ";
}

// One row of the table: a text, the object size and digit total it runs with, and the report
// expected at the head of the list. Rows with code 0 are near misses of a rule that fires in a
// neighbouring row.
struct FireCase {
    const char* name;
    // Built when its turn comes, so that the texts, up to 205000 bytes long, are not all held in
    // memory together. Plain functions such as rule23_text fit as well as lambdas.
    std::function<std::string()> text;
    i64 size;    // object size, -1: the text's length
    i32 digits;  // F15011
    u32 code;    // 0: nothing reported
    i32 name_class;
};

// The rows are not sorted by rule. A text must not meet another definite rule that is evaluated
// before its own, or the head of the list would carry the wrong code.
TEST_F(ScriptRules1Test, EachRuleFiresWithItsCodeAndClass) {
    const FireCase cases[] = {
        {"1",
         [] {
             return words({1499, 1451, 1468, 189, 860, 247});
         },
         -1, 0, 271, 10},
        {"2",
         [] {
             // Shares its first four words with rule 1; with 386 in place of 860 and 247 the
             // report is 275 instead of 271.
             return words({1499, 1451, 1468, 189, 386});
         },
         -1, 0, 275, 10},
        {"3",
         [] {
             return words({860, 409, 1468, 523, 877, 635, 16, 1453});
         },
         -1, 0, 277, 10},
        {"4",
         [] {
             return repeated(word(1650) + " ", 5) + words({87, 661, 39});
         },
         20000, 0, 195, 10},
        {"5",
         [] {
             return pad(words({1339, 1451, 16, 409, 1499, 962, 136, 860}), 9000, '.');
         },
         -1, 0, 299, 10},
        {"6",
         [] {
             return words({1553, 960});
         },
         -1, 0, 120, 15},
        {"7",
         [] {
             return pad(words({1352, 662, 1208, 82, 980, 1391, 174, 563, 980, 1391, 1376, 1047}),
                        9500, '.');
         },
         -1, 0, 30054, 17},
        {"8",
         [] {
             return pad(words({349, 116, 164, 1652, 150, 1696, 150, 116, 1464, 150, 164, 150, 116}),
                        3000, '.');
         },
         -1, 0, 30316, 17},
        {"13",
         [] {
             return pad(words({1144, 1544, 60, 716, 1345, 448, 1167, 1544}), 300, '.');
         },
         -1, 0, 30058, 17},
        {"16",
         [] {
             return pad(words({349, 1696, 1080, 164, 1652, 1080}), 500, '.');
         },
         -1, 0, 30033, 17},
        {"19",
         [] {
             // The hundred 7s do not reach the digit feature, which the row sets to 0: the run
             // does not count digits itself.
             return words({468, 298, 1499, 1468, 136, 860}) + std::string(300, '!') +
                    std::string(100, '7');
         },
         -1, 0, 10018, 38},
        {"21",
         [] {
             // The name given to word 1499 also stands at offset 0. The words sit at 50600, in the
             // last 400 of 51000 bytes.
             return compose(51000, {{0, "vv"},
                                    {50600, word(1451) + " " + word(298) + " " + word(1499) +
                                                "(vv) " + words({1468, 136, 860})}});
         },
         -1, 0, 60006, 44},
        {"21: an empty argument never matches",
         [] {
             // The same text with nothing between the parentheses. An empty name could be found at
             // the start of whatever text, so it has to count as no match, or the rule would fire
             // here.
             return compose(51000, {{0, "vv"},
                                    {50600, word(1451) + " " + word(298) + " " + word(1499) +
                                                "() " + words({1468, 136, 860})}});
         },
         -1, 0, 0, 0},
        {"22",
         [] {
             // vv is assigned from a call of uu and then passed to word 860, and uu appears again
             // after word 168. The names tie the three places together.
             return compose(13500, {{0, "vv=uu("},
                                    {100, words({566, 1272})},
                                    {200, word(860) + " (vv) " + word(168) + "   uu( " +
                                              words({1272, 1272})}});
         },
         -1, 0, 60008, 44},
        {"22: the pattern past the first 1000 bytes",
         [] {
             // The assignment moves from 0 to 1200, outside the first 1000 bytes, and nothing else
             // changes. The pieces need not be listed by offset.
             return compose(13500, {{1200, "vv=uu("},
                                    {100, words({566, 1272})},
                                    {200, word(860) + " (vv) " + word(168) + "   uu( " +
                                              words({1272, 1272})}});
         },
         -1, 0, 0, 0},
        {"25",
         [] {
             return pad(words({1174, 980, 1391, 980, 178, 980, 489, 980, 1345, 1499, 1451, 503, 189,
                               860, 174}) +
                            repeated(word(1174) + " ", 10) +
                            "hkey_local_machine\\software\\classes\\folder\\defaulticon\\",
                        6000, '.');
         },
         -1, 0, 60012, 44},
        {"26",
         [] {
             return pad(words({356, 1174, 860, 87}) + repeated(word(119) + " ", 102) +
                            repeated(word(348) + " ", 51),
                        10100, '.');
         },
         -1, 0, 60014, 44},
        {"28",
         [] {
             return pad(word(356) + " " +
                            words({1174, 980, 1391, 980, 178, 860, 503, 1499, 174, 1389, 382, 174,
                                   1389, 382}),
                        3800, '.');
         },
         -1, 0, 50103, 44},
        {"29",
         [] {
             // The words of rule 28 behind 40 dots and in a text of 4500 instead of 3800 bytes;
             // the report changes from 50103 to 50104.
             return pad(std::string(40, '.') + word(356) + " " +
                            words({1174, 980, 1391, 980, 178, 860, 503, 1499, 174, 1389, 382, 174,
                                   1389, 382}),
                        4500, '.');
         },
         -1, 0, 50104, 44},
        {"30",
         [] {
             // Rules 30 to 33 share code 20024, so the row's name, text and digit total say which
             // one is meant, not the code.
             return compose(82100, {{0, repeated(word(1468) + " ", 5200)}, {82000, word(860)}},
                            '.');
         },
         -1, 80000, 20024, 44},
        {"31",
         [] {
             // With 60000 digits instead of 80000 rule 30 no longer holds; the 500 slashes then
             // bring the second sum over its limit. The next row leaves them out and reports
             // nothing.
             return compose(82100,
                            {{0, repeated(word(1468) + " ", 5200)},
                             {50000, std::string(500, '/')},
                             {82000, word(860)}},
                            '.');
         },
         -1, 60000, 20024, 44},
        {"31: the second sum not above a - 1000 either",
         [] {
             return compose(82100, {{0, repeated(word(1468) + " ", 5200)}, {82000, word(860)}},
                            '.');
         },
         -1, 60000, 0, 0},
        {"32", [] { return word(860) + " " + repeated(word(1468) + " ", 600); }, 13000, 3000, 20024,
         44},
        {"34",
         [] {
             // The name abcdefg occurs three times: at the start, behind words 168 and 298, and as
             // the first argument at 3210.
             return compose(5000, {{0, "abcdefg"},
                                   {3110, words({168, 298}) + "abcdefg "},
                                   {3210, word(119) + " " + word(16) + "(abcdefg, 1) "},
                                   {3300, word(860)}});
         },
         12000, 0, 20025, 44},
        {"37",
         [] {
             return compose(4500, {{0, "abcde"},
                                   {100, word(298) + " " + word(409) + "(abcde) " +
                                             words({1468, 16}) + "abcde "},
                                   {4100, word(860)}});
         },
         -1, 0, 20029, 44},
        {"42",
         [] {
             // The filler is the same x that is passed as the quoted second argument, so nearly
             // the whole text consists of that one byte.
             return compose(33500,
                            {{0, "abcd"},
                             {33000, word(1451) + "(abcd,\"x\") " + repeated(word(1468), 6) + " " +
                                         word(860)}},
                            'x');
         },
         -1, 0, 20036, 44},
        {"38",
         [] {
             return compose(33500,
                            {{0, "abc"},
                             {32900, "bbb"},
                             {33000, word(1451) + "(abc,\"x\") " + word(298) + " " + word(1499) +
                                         "(bbb) " + word(860)}},
                            'x');
         },
         -1, 0, 20030, 44},
        {"39",
         [] {
             // The sixteen letters a to p stand once at the start, right behind uuu, and once near
             // the end, where uuu is the argument in the parentheses.
             return compose(33000,
                            {{0, "uuu.uuuabcdefghijklmnop" + std::string(101, '=')},
                             {32600, words({860, 168}) + "abcdefghijklmnop(uuu) " + words({1451, 1272})}});
         },
         -1, 0, 20031, 44},
        {"44",
         [] {
             return compose(
                 5000,
                 {{0, "abcd"}, {4500, word(860) + "(abcd) " + words({168, 298, 409, 16, 1468, 1272})}});
         },
         9000, 0, 20038, 44},
        {"45",
         [] {
             return compose(33000, {{0, repeated(word(530) + " ", 31) + word(909) + " "},
                                    {600, word(298)},
                                    {32950, words({184, 136, 1272})}});
         },
         -1, 0, 20039, 44},
        {"46",
         [] {
             return compose(41500, {{41000, words({1451, 1499, 1468, 136, 860, 168, 298, 16, 1272})}});
         },
         -1, 40000, 20040, 44},
        {"47: after rule 46 did not hold",
         [] {
             // 38000 digits and 2000 asterisks make up the 40000 that rule 46 got from digits
             // alone. Without the asterisks, as in the next row, neither rule reports.
             return compose(41500, {{0, std::string(2000, '*')},
                                    {41000, words({1451, 1499, 1468, 136, 860, 168, 298, 16, 1272})}});
         },
         -1, 38000, 20040, 44},
        {"47: neither sum",
         [] {
             return compose(41500, {{41000, words({1451, 1499, 1468, 136, 860, 168, 298, 16, 1272})}});
         },
         -1, 38000, 0, 0},
        {"55",
         [] {
             return compose(
                 17000, {{5000, words({1451, 1499, 1468, 136, 168, 945, 298, 1468, 16, 87, 860})}});
         },
         -1, 10000, 20048, 44},
        {"59",
         [] {
             return compose(52500, {{100, word(1451)}, {52000, words({298, 1499, 136, 860})}});
         },
         -1, 30000, 20052, 44},
        {"68",
         [] {
             return compose(3200, {{0, repeated(word(184) + " ", 11) +
                                           words({503, 87, 298, 16, 136, 87, 377})},
                                   {3050, words({322, 507, 322, 448, 1167, 1391, 1376, 1189})}});
         },
         -1, 0, 60031, 42},
        {"73",
         [] {
             return compose(4500, {{0, words({668, 168, 298, 409, 189, 16, 1518, 962, 136}) +
                                           repeated(word(530) + " ", 10)},
                                   {3000, words({1272, 929, 771, 860})}});
         },
         -1, 1000, 60036, 42},
        {"85",
         [] {
             // The first myfn is followed by a blank, so it is not one of the calls. Thirteen
             // calls fire, the twelve of the next row do not.
             return pad(word(1012) + " " + word(168) + " myfn " +
                            words({298, 409, 16, 16, 1518, 1272}) + repeated("myfn(", 13) +
                            std::string(41, '"'),
                        4500, '.');
         },
         -1, 0, 60068, 31},
        {"85: twelve calls",
         [] {
             return pad(word(1012) + " " + word(168) + " myfn " +
                            words({298, 409, 16, 16, 1518, 1272}) + repeated("myfn(", 12) +
                            std::string(41, '"'),
                        4500, '.');
         },
         -1, 0, 0, 0},
        {"87",
         [] {
             return pad(word(1501) + " x=\"" + std::string(1100, 'a') + "\" " +
                            words({29, 1285, 869, 75, 168, 491, 1659, 1451}),
                        2100, '.');
         },
         -1, 0, 60084, 31},
        {"92",
         [] {
             return compose(2100, {{0, words({1031, 761})},
                                   {500, words({507, 980, 164, 1012})},
                                   {2010, words({1174, 980, 170})}});
         },
         -1, 0, 20224, 27},
        {"93",
         [] {
             return compose(
                 4200,
                 {{0, word(356) + " " + repeated(word(184) + " ", 31)},
                  {1100, words({1031, 503, 1272})},
                  {2200, words({1174, 980, 1659, 980, 322, 448, 1012, 1467, 1088, 1376})},
                  {3000, std::string(300, '!')}},
                 ' ');
         },
         -1, 50, 20225, 27},
        {"96",
         [] {
             return pad(words({348, 16, 1262, 962, 1174, 1301}) + "\"" + std::string(2600, 'a') +
                            "\") x(\"b\") x(\"c\") x(\"d\")",
                        4200, '.');
         },
         -1, 0, 60132, 31},
        {"100",
         [] {
             return compose(
                 600, {{0, words({1501, 116, 786, 418, 980, 1244}) + repeated(word(66) + " ", 11) +
                               words({448, 1012, 1327, 1544}) + std::string(11, '>')},
                       {550, word(1272)}});
         },
         -1, 0, 20297, 27},
        {"103",
         [] {
             return compose(
                 1100, {{0, words({189, 853})}, {100, std::string(300, '!')}, {1060, word(503)}},
                 ' ');
         },
         -1, 300, 20309, 46},
        {"105",
         [] {
             return compose(3100, {{0, words({159, 1712, 1031, 1031, 980, 1013, 466, 322, 448, 1167,
                                              980, 1376, 1272})},
                                   {1800, words({980, 322, 507})}});
         },
         -1, 0, 20323, 27},
        {"108",
         [] {
             return compose(
                 2100, {{0, std::string(110, '=') + std::string(120, '"') + std::string(60, '+')},
                        {2020, words({1174, 980, 116, 1376})}});
         },
         -1, 0, 20331, 46},
        {"114",
         [] {
             return compose(17000, {{0, std::string(50, '=') + std::string(50, '&') +
                                            std::string(60, '(') + std::string(110, '"')},
                                    {16900, words({860, 1031, 298, 409, 136, 1272})}});
         },
         -1, 9000, 20376, 44},
        {"115",
         [] {
             return compose(17000, {{0, words({1031, 1272, 129, 16, 189})},
                                    {16000, words({1174, 1382, 860, 184})}});
         },
         -1, 0, 20377, 44},
        {"119",
         [] {
             return compose(4600,
                            {{0, words({1174, 980, 1391, 1534, 1544, 1167})},
                             {100, word(86)},
                             {200, word(382)},
                             {3000, word(1391)}},
                            'a');
         },
         -1, 0, 20390, 27},
        {"121",
         [] {
             // The filler x keeps the first 1024 bytes free of blanks behind the quote at 5. The
             // next row puts one blank at 900 and nothing is reported.
             return compose(70000, {{5, "'"}, {69700, words({1451, 298, 1468, 136, 860})}}, 'x');
         },
         -1, 0, 20421, 27},
        {"121: a space after the quote in the first 1024 bytes",
         [] {
             return compose(
                 70000, {{5, "'"}, {900, " "}, {69700, words({1451, 298, 1468, 136, 860})}}, 'x');
         },
         -1, 0, 0, 0},
        {"122",
         [] {
             return compose(33500, {{0, "vv"},
                                    {33000, words({1451, 298}) + word(1499) + "(vv) " +
                                                words({1468, 136, 860})}});
         },
         -1, 0, 20422, 27},
        {"124",
         [] {
             return compose(5000, {{0, repeated(word(1468) + " ", 101)},
                                   {1000, std::string(170, '(') + std::string(260, '"')},
                                   {4500, words({1031, 1272, 860, 184})}});
         },
         140000, 0, 20424, 27},
        {"125",
         [] {
             return compose(
                 700, {{0, words({1495, 1451, 843, 607, 353, 1144})}, {400, words({1382, 863})}});
         },
         -1, 0, 20456, 48},
        {"126",
         [] {
             // Sixteen hex digits follow the path; the next row has the same text without them and
             // does not fire.
             return pad(word(540) + " %" + word(1049) + "\\..\\abcdef0123456789\" \"\" \"", 100,
                        '.');
         },
         -1, 0, 20474, 27},
        {"126: no hex digits after the '%'",
         [] { return pad(word(540) + " %" + word(1049) + "\\..\\\" \"\" \"", 100, '.'); }, -1, 0, 0,
         0},
        {"35",
         [] {
             return compose(21000, {{0, "a=abc&abc&abc"},
                                    {300, std::string(201, '&') + std::string(215, '=')},
                                    {15000, words({136, 860, 1272})}});
         },
         -1, 0, 20026, 44},
        {"58",
         [] {
             return compose(5000, {{0, "myname"},
                                   {1000, word(168) + " myname " + word(409) + "(vv) " + word(16) +
                                              "(vv,1) " + words({1272, 860, 1468})}});
         },
         20000, 0, 20051, 44},
        {"60",
         [] {
             return compose(11000, {{0, "abcde"},
                                    {6000, word(860) + "(abcde) " + word(1272) + " xxxxxxxxxx " +
                                               word(168) + " abcde " + words({1272, 1272})}});
         },
         -1, 0, 20053, 44},
        {"91",
         [] {
             return compose(17000, {{0, "aa " + word(528) + " " + std::string(25, ':') + "="},
                                    {16500, word(1451) + "(aa,\"x\") " +
                                                words({980, 1391, 1345, 1012, 1088, 159, 860})}});
         },
         -1, 0, 20221, 27},
        {"106",
         [] {
             // Three groups of four words, each padded to 100 bytes, so that the groups start
             // exactly 100 bytes apart.
             std::string chains;
             for (int i = 0; i < 3; ++i) chains += pad(words({151, 1467, 65, 1088}), 100);
             return compose(
                 8300, {{0, repeated(word(356) + " ", 11) + repeated(word(1174) + " ", 6) +
                                words({324, 1578, 87, 1272, 1272, 1272, 1272, 322, 448, 1167}) + chains},
                        {7000, repeated(word(1376) + " ", 5)}});
         },
         -1, 0, 20324, 27},
        {"129",
         [] {
             // The opening group and the eleven of the loop make 12, and so do the words 301,
             // counted with the one after the loop, and the words 382 here.
             std::string text = pad(words({1138, 984, 984, 1288}) + repeated(word(382) + " ", 12) +
                                        std::string(40, '.'),
                                    400);
             for (int i = 0; i < 11; ++i) {
                 text += word(301);
                 text = pad(text, static_cast<i32>(text.size()) + 56);
                 text += words({1138, 984, 984, 1288});
             }
             return text + word(301) + " ";
         },
         -1, 150, 20490, 27},
        {"43",
         [] {
             return compose(
                 33000, {{0, "xyz"},
                         {32850, word(860) + " " + word(189) + "(\"run(xyz)\") " +
                                     words({168, 298, 184, 184, 184, 136, 119, 16, 409, 1272})}});
         },
         -1, 0, 20037, 44},
        {"48",
         [] {
             // The three runs take 33000 bytes, from 100 to 33100, and end short of the words at
             // 33500. Longer runs would reach into them.
             return compose(34000, {{0, "abcd"},
                                    {100, cat({std::string(11000, '('), std::string(12000, '"'),
                                               std::string(10000, ')')})},
                                    {33500, words({168, 503, 1272}) + word(860) + "(abcd)"}});
         },
         -1, 0, 20041, 44},
        {"95",
         [] {
             return compose(
                 4200,
                 {{0,
                   words({356, 1174, 980, 1174, 116, 373, 1544}) + repeated(word(1468) + " ", 31)},
                  {1500, words({1659, 980,  87,   980,  87,   178,  1208, 448, 1088, 1031, 1174,
                                87,   1578, 1174, 1618, 1696, 1031, 761,  981, 503,  503})}});
         },
         -1, 0, 20260, 27},
        {"101",
         [] {
             return compose(1500, {{0, words({168, 356, 1659})},
                                   {500, word(1272)},
                                   {1000, words({507, 322, 448, 1208, 298, 448, 136})},
                                   {1177, word(1618)}});
         },
         -1, 0, 20298, 27},
        {"107",
         [] {
             // The chains of rule 106 again, with other counts around them: nine of word 1174
             // instead of six, three of 1376 instead of five, one of 356 instead of eleven. The
             // report is 20325, not 20324.
             std::string chains;
             for (int i = 0; i < 3; ++i) chains += pad(words({151, 1467, 65, 1088}), 100);
             return compose(5000, {{0, word(356) + " " + repeated(word(1174) + " ", 9) +
                                           words({324, 87, 1272, 1272, 1272, 322, 448, 1167}) + chains},
                                   {3000, repeated(word(1376) + " ", 3)}});
         },
         -1, 0, 20325, 27},
        {"33",
         [] {
             return pad(word(860) + "   " + words({1468, 1468}) + repeated(word(1468) + " ", 7810),
                        164000, '.');
         },
         -1, 100000, 20024, 44},
        {"36",
         [] {
             return compose(205000, {{0, cat({repeated(word(945) + " ", 5001),
                                              std::string(5001, '&'), std::string(10001, '"'),
                                              std::string(5001, '#'), std::string(10000, ',')})},
                                     {204900, word(860)}});
         },
         -1, 0, 20027, 44},
        {"49",
         [] {
             return compose(
                 103000,
                 {{0, words({168, 860, 1272, 860, 1586}) + repeated(word(1468) + " ", 10001)},
                  {102500, word(1174)}},
                 '.');
         },
         -1, 70000, 20042, 44},
        {"51",
         [] {
             return compose(133000,
                            {{0, "abc"},
                             {131500, word(503) + "(abc,\"xxx\",d) " +
                                          repeated(word(503) + " ", 7) + word(860)},
                             {132100, word(1272)}},
                            'x');
         },
         -1, 0, 20044, 44},
        {"56",
         [] {
             return compose(134000, {{0, "abcd"},
                                     {132000, word(860) + "(abcd) " + word(981) + " " +
                                                  repeated(word(1468) + " ", 201)},
                                     {133950, word(1272)}});
         },
         -1, 0, 20049, 44},
        {"57",
         [] {
             return compose(15000, {{0, "abcd"},
                                    {11000, word(767) + " " + word(945) + "(abcd) " +
                                                words({860, 767, 168, 945, 981})}});
         },
         -1, 0, 20050, 44},
        {"61",
         [] {
             return compose(104000,
                            {{0, "abcd " + words({945, 87})},
                             {103000, word(860) + "(abcd) " + repeated(word(168) + " ", 11)}});
         },
         210000, 0, 20055, 44},
        {"74",
         [] {
             return compose(68000, {{67600, words({860, 1272, 1272, 168, 168, 168, 168})}}, ' ');
         },
         90000, 40000, 20134, 27},
        {"41",
         [] {
             return compose(83000,
                            {{0, words({767, 1539, 767, 1539})},
                             {82000, words({168, 981, 767, 1539, 767, 860, 767, 168, 860})}});
         },
         -1, 0, 20033, 44},
        {"67",
         [] {
             return word(356) + " " + word(980) + " " + repeated(word(530) + " ", 26) +
                    words({151, 1174, 330, 503, 1451, 530, 1468}) + repeated(word(530) + " ", 51) +
                    std::string(800, ' ') + words({860, 168}) + repeated(word(530) + " ", 16) +
                    word(168) + " ";
         },
         3100, 0, 20127, 27},
        {"75",
         [] {
             return pad(words({356, 980, 151, 1174, 330, 503, 1451}) +
                            repeated(word(530) + " ", 6) + words({860, 168, 164, 448, 168}) +
                            repeated(word(530) + " ", 5),
                        1100);
         },
         4200, 0, 20137, 27},
        {"77",
         [] {
             return compose(4200, {{0, words({1031, 980, 1013, 1208, 448})},
                                   {700, word(466)},
                                   {800, words({1712, 980, 980, 164, 507})},
                                   {1500, repeated(word(159) + " ", 5)},
                                   {2000, words({1031, 1272, 136, 136, 980, 980})}});
         },
         -1, 0, 20158, 27},
        {"80",
         [] {
             return compose(19000, {{0, "ab"},
                                    {100, "'"},
                                    {200, cat({"q", word(528)})},
                                    {300, std::string(25, ':') + std::string(1500, '0')},
                                    {18500, word(1451) + "(ab,\"q\") " +
                                                words({1075, 1391, 1544, 860, 1382})}});
         },
         -1, 10000, 60044, 31},
        {"98",
         [] {
             return compose(1100, {{0, words({184, 1244, 1174, 980, 116, 1544, 373})},
                                   {200, words({1659, 87})},
                                   {250, words({980, 60})},
                                   {280, words({1031, 298, 1696, 1696})},
                                   {700, words({1272, 1031, 322, 507, 322, 1012})}});
         },
         -1, 0, 20262, 27},
        {"102",
         [] {
             return compose(
                 8500, {{600, word(1168)},
                        {4500, words({1592, 1544, 196, 1040, 1374, 447, 1144, 1544, 480, 1236, 1544,
                                      1144, 1544, 1544, 1556}) +
                                   repeated(word(1556) + " ", 4) + repeated(word(1544) + " ", 4)}});
         },
         -1, 0, 20303, 46},
        {"109",
         [] {
             return compose(132000, {{0, word(189)}, {131900, words({1451, 916})}}, '!');
         },
         -1, 0, 20332, 27},
        {"70",
         [] {
             const std::string tail =
                 word(1451) + "(ab,\"x\") " + words({136, 860, 168, 1468, 1272});
             // Two bytes of name and 121098 of filler put the tail at exactly 121100, and five
             // blanks follow it.
             return cat({"ab", std::string(121100 - 2, 'x'), tail, "     "});
         },
         160000, 100000, 60033, 44},
        {"76",
         [] {
             // The quoted # given to word 1451 is the byte that fills the run of 31 behind the
             // name and the single quote at the start. The digit total is set by hand to 100500 of
             // 101000 bytes.
             return compose(
                 101000,
                 {{0, cat({"end ab '", std::string(31, '#')})},
                  {100850, word(298) + " " + word(1451) + "(ab,\"#\") " + words({1468, 136, 860})}},
                 '1');
         },
         -1, 100500, 60041, 31},
        {"78",
         [] {
             return compose(
                 103000,
                 {{0, cat({"ab'", std::string(25, '#')})},
                  {102100, word(503) + "(x,y,\"1\") " + word(503) + " " + word(1451) +
                               "(ab,\"#\") " + words({1468, 136, 860, 168, 298, 409, 16, 409})}},
                 '!');
         },
         -1, 0, 60042, 31},
        {"79",
         [] {
             return compose(
                 103000,
                 {{0, cat({words({168, 298, 409, 16, 409, 136, 1272}), "ab '", std::string(25, '#'),
                           std::string(13000, '!')})},
                  {102880, word(298) + " " + word(1451) + "(ab,\"#\") " + words({1468, 136, 860})}},
                 '0');
         },
         -1, 85834, 60043, 31},
        {"69",
         [] {
             return compose(
                 9000, {{0, cat({repeated(word(184) + " ", 6), words({87, 298, 16, 136, 87}),
                                 std::string(151, '&')})},
                        {5000, words({322, 448, 1167, 1467, 65, 1376, 1376, 1376, 1376, 322, 716})},
                        {5200, word(88)},
                        {5400, word(507)}});
         },
         -1, 0, 60032, 42},
        {"88",
         [] {
             return compose(
                 400, {{0, words({1495, 238, 238, 1660, 164, 281, 766, 549, 432, 553})},
                       {300, words({1287, 1043, 1274, 1043, 1274, 21, 110, 1287, 110, 110})}});
         },
         -1, 0, 20212, 48},
        {"89",
         [] {
             return pad(words({595, 979, 571, 531, 1382, 164, 427, 1600, 1382, 571, 1600, 1382, 145,
                               1600, 1600, 1678, 1643}),
                        4200, '.');
         },
         -1, 0, 20213, 48},
        {"9",
         [] {
             return words({346, 1054, 980, 356});
         },
         -1, 0, 470, 20},
        {"10 (suspicious)", rule10_words, 11500, 0, 530, 5},
        {"11",
         [] {
             return words({356, 160});
         },
         -1, 0, 488, 20},
        {"12",
         [] {
             return words({751, 1239, 356});
         },
         -1, 0, 114, 8},
        {"14",
         [] {
             return words({697, 356, 1696, 1391});
         },
         -1, 0, 437, 15},
        {"15 (suspicious)",
         [] {
             return words({1391, 503, 503, 132});
         },
         -1, 0, 493, 5},
        {"17",
         [] {
             return words({1208, 980, 853, 322, 58, 1376});
         },
         -1, 0, 411, 10},
        {"23", rule23_text, -1, 0, 60019, 44},
        {"27",
         [] {
             return words({356, 107, 20, 581, 107, 107, 20, 20, 581, 581, 581}) +
                    repeated(word(1422) + " ", 5);
         },
         -1, 0, 60021, 42},
        {"40: a run of six letters whose first five repeat",
         [] { return rule40_text("abcdef abcde "); }, 50000, 0, 20032, 44},
        {"40: a run of five letters", [] { return rule40_text("abcde abcd "); }, 50000, 0, 0, 0},
        {"53",
         [] {
             return compose(
                 81950,
                 {{0, "aa"}, {40920, word(1451) + "(aa,\"x\") " + words({298, 1468, 136, 860})}},
                 'x');
         },
         -1, 60000, 20046, 44},
        {"53: an empty string has no first byte",
         [] {
             // With an empty second argument there is no first byte to count, so the rule has to
             // end without a report. The piece starts at 40921 instead of 40920 because the
             // argument is one byte shorter, which leaves the words after it where they were.
             return compose(
                 81950,
                 {{0, "aa"}, {40921, word(1451) + "(aa,\"\") " + words({298, 1468, 136, 860})}},
                 'x');
         },
         -1, 60000, 0, 0},
        {"63",
         [] {
             return words({184, 184, 168, 356, 107, 20, 581, 107, 107, 20, 581}) +
                    repeated(word(1422) + " ", 5);
         },
         -1, 0, 20061, 27},
        {"65",
         [] {
             return words({855, 480, 1291, 627, 1174, 980, 1391, 170});
         },
         -1, 0, 60029, 42},
        {"66: the fingerprint after word 793",
         [] {
             const std::string head = words({1592, 852}) + word(793);
             // Three bytes before the end of the opening words. The forged span starts at q + 10,
             // so seven filler bytes stand between the words and it.
             const i32 q = static_cast<i32>(head.size()) - 3;
             // The span is 296 letters plus the four bytes that forge_hash adds, 300 in all, and
             // hashes to 0x85406fc2. A window that is shifted or of another length covers other
             // bytes, so offset and length have to agree with the rule.
             return compose(
                 6500, {{0, head}, {q + 10, forge_hash(std::string(296, 'a'), 0x85406fc2u)}}, 'a');
         },
         -1, 0, 20122, 46},
        {"71",
         [] {
             // The last three words are joined with an empty separator and stand in the text as
             // one piece.
             return pad(
                 words({1144, 1544, 1391, 239, 1208, 116, 786, 418}) + words({1468, 637, 899}, ""),
                 600, '.');
         },
         -1, 0, 60034, 42},
        {"72: the literal reversed within the 159 bytes before word 174",
         [] {
             // The x moves the reversed literal to offset 1. In the next row it starts at 0 and
             // does not count, and the row after that puts it too far before word 174.
             return "x"
                    "lrugifnocotua"
                    " " +
                    word(174);
         },
         -1, 0, 60035, 42},
        {"72: the literal's last byte at offset 0 falls outside",
         [] {
             return "lrugifnocotua"
                    " " +
                    word(174);
         },
         -1, 0, 0, 0},
        {"72: the literal 160 bytes before",
         [] { return "xlrugifnocotua" + std::string(160, '.') + word(174); }, -1, 0, 0, 0},
        {"81 (suspicious)",
         [] {
             return word(202) + " " + words({399, 535, 854, 1282, 1165, 1204});
         },
         -1, 0, 60046, 3},
        {"82 (suspicious)",
         [] {
             // Differs from the text of rule 81 in its last word alone: 1383 in place of 1204.
             return word(202) + " " + words({399, 535, 854, 1282, 1165, 1383});
         },
         -1, 0, 60047, 3},
        {"83: the 101st call after the block", [] { return rule83_text(101); }, -1, 0, 60051, 31},
        {"83: the 100th call", [] { return rule83_text(100); }, -1, 0, 0, 0},
        {"86",
         [] {
             return pad(words({1382, 980, 1391, 170, 1382, 1262, 16, 1518, 1262, 16, 962}), 2100,
                        '.');
         },
         -1, 500, 60076, 31},
        {"94: flags gained after the block with word 1262", [] { return rule94_text("rab"); }, -1,
         0, 20226, 27},
        {"94: a later block with word 1262 sets the flags back", [] { return rule94_text("abr"); },
         -1, 0, 0, 0},
        {"97",
         [] {
             return words({980, 1000, 1208, 1544, 164, 324, 15, 1179, 1174, 116, 1376});
         },
         -1, 0, 60133, 31},
        {"113",
         [] {
             return pad(words({307, 1031, 1174, 116, 1410, 8, 1010, 860, 315, 382}), 700, '.');
         },
         -1, 0, 60227, 31},
        {"117",
         [] {
             return pad(words({1174, 168, 1012, 980, 1586, 298, 1410, 909, 1578, 1467, 151, 1179}) +
                            repeated(word(1586) + " ", 70) + std::string(110, '+'),
                        2100, '.');
         },
         -1, 0, 60240, 31},
        {"64",
         [] {
             // Words 111 and 114 are run together where they come from single word() calls and
             // stand apart where words() writes them. The spacing decides which of them stand
             // alone, so a blank added here would change the text the rule sees.
             return pad(words({1501}) + word(111) + word(114) + " " +
                            words({986, 853, 853, 656, 168, 1387, 111, 114, 21, 298, 1584, 168, 111,
                                   114, 1440, 473, 614, 809, 1444, 1709}) +
                            word(111) + word(114) + word(248) + " " + std::string(500, '.') + " " +
                            word(1354) + word(512),
                        1200, '.');
         },
         -1, 0, 20072, 27},
        {"118",
         [] {
             return pad(words({1174, 168, 1012, 980, 1586, 298, 58}) + word(121) + word(1586) + " " +
                            repeated(word(1586) + " ", 70) + std::string(110, '+'),
                        2100, '.');
         },
         -1, 0, 60241, 31},
        {"18",
         [] {
             return pad(words({298, 780, 1468, 409, 1431, 1468, 121, 1468, 16, 780, 1431, 962, 740,
                               1518}) +
                            word(168) + word(860) + word(945) + word(1468),
                        29500, '.');
         },
         -1, 0, 50102, 18},
        {"84",
         [] {
             // Digits follow word 1142 in both places. Here they start with 123 the first time and
             // with word2(536) the second; the next row makes the first three the same at both,
             // and the rule stays silent.
             return compose(400, {{0, word(1142) + "12345 " + repeated(word(1244) + " x ", 4)},
                                  {300, word(1142) + " " + word2(536) + " "}});
         },
         -1, 0, 20204, 27},
        {"84: the same three digits after both words 1142",
         [] {
             return compose(400,
                            {{0, word(1142) + word2(536) + "45 " + repeated(word(1244) + " x ", 4)},
                             {300, word(1142) + " " + word2(536) + " "}});
         },
         -1, 0, 0, 0},
        {"104",
         [] {
             return compose(5000, {{0, word(356) + " " + words({1244, 980, 87, 178}) +
                                           repeated(word(980) + " ", 4) + repeated(word(87) + " ", 10) +
                                           repeated(word(1272) + " ", 4) + repeated(word(530) + " ", 21) +
                                           words({1317, 507, 322, 448, 1167, 170})}});
         },
         -1, 0, 20317, 27},
        {"111",
         [] {
             // The pad is applied before word 860 is added, so 860 starts at offset 2500 and the
             // quoted string of 400 lies between it and the other words.
             return pad(words({1499, 1518, 1451, 1586, 168, 298, 298, 298, 298, 298}) + word(962) +
                            word(1262) + word(16) + " " + std::string(8, '+') + " \"" +
                            std::string(400, 'x') + "\" ",
                        2500, ' ') +
                    word(860);
         },
         -1, 0, 60223, 31},
        {"112",
         [] {
             return pad(words({530, 189, 168, 962, 1518, 1468, 1174, 298}) + word(1262) + word(16) +
                            " " + std::string(8, '+') + " \"" + std::string(4000, 'x') + "\" ",
                        4300, ' ') +
                    word(860);
         },
         -1, 0, 60224, 31},
        {"123",
         [] {
             // The object size is 10000 for a W of 5000. The next row shortens W to 4000 with the
             // words again 300 bytes from the end, and the middle window no longer fits.
             return compose(5000, {{0, word(184) + "="}, {4700, words({298, 136, 860})}}, 'x');
         },
         10000, 0, 20423, 27},
        {"123: a W too short for the middle window",
         [] {
             return compose(4000, {{0, word(184) + "="}, {3700, words({298, 136, 860})}}, 'x');
         },
         10000, 0, 0, 0},
        {"130", [] { return rule130_text(12); }, -1, 100, 20491, 27},
        {"130: c(1327) neither a nor 2a", [] { return rule130_text(13); }, -1, 100, 0, 0},
        {"20",
         [] {
             // Word 184 stands once. The next row adds a second one at 200 and nothing is
             // reported, so it is the count and not the mere presence that decides.
             return compose(81000, {{100, word(184)},
                                    {80800, words({298, 409, 1518, 16, 1468, 1468, 1618, 1468, 1618,
                                                   1618, 136, 860})}});
         },
         -1, 0, 60004, 44},
        {"20: word 184 twice",
         [] {
             return compose(81000, {{100, word(184)},
                                    {200, word(184)},
                                    {80800, words({298, 409, 1518, 16, 1468, 1468, 1618, 1468, 1618,
                                                   1618, 136, 860})}});
         },
         -1, 0, 0, 0},
        {"50",
         [] {
             return compose(170000, {{0, "abcd"},
                                     {168000, word(298) + " " + word(409) + "(abcd) " +
                                                  words({136, 298, 409, 860})}});
         },
         -1, 0, 20043, 44},
        {"52",
         [] {
             return compose(260, {{0, "ab"},
                                  {200, word(298) + " " + word(409) + "(ab) " +
                                            words({1468, 16, 136, 860})}});
         },
         70000, 0, 20045, 44},
        {"54",
         [] {
             // Ten patterns of four bytes stand in a row from offset 0. In the next row an & comes
             // after the ninth, at offset 36, and the rule no longer holds.
             return compose(170000, {{0, repeated("=\"x\"", 10)},
                                     {1000, std::string(1001, '=')},
                                     {3000, std::string(101, '"')},
                                     {169950, word(860)}},
                            ' ');
         },
         -1, 0, 20047, 44},
        {"54: a '&' before the tenth pattern",
         [] {
             return compose(170000, {{0, repeated("=\"x\"", 9) + "&" + "=\"x\""},
                                     {1000, std::string(1001, '=')},
                                     {3000, std::string(101, '"')},
                                     {169950, word(860)}},
                            ' ');
         },
         -1, 0, 0, 0},
        {"116",
         [] {
             return compose(4000, {{0, word(184) + "=\"\"="},
                                   {1000, word(184)},
                                   {2100, word(1262) + words({16, 586, 409, 530, 1262, 16, 586})},
                                   {2300, word(860)}});
         },
         20000, 0, 20378, 44},
        {"99 (suspicious)",
         [] {
             // The pattern of sixteen hex digits is repeated to 1008 bytes, 63 times. The next row
             // keeps that length and replaces the last byte with g, so that single byte decides.
             return compose(20000, {{100, word(528) + fill("0123456789abcdef", 1008)},
                                    {19000, words({980, 1174, 116, 448, 1088})},
                                    {19900, word(1376)}});
         },
         -1, 15000, 20293, 2},
        {"99: a byte in the 1024 after word 528 is no hex digit",
         [] {
             return compose(20000, {{100, word(528) + fill("0123456789abcdef", 1007) + "g"},
                                    {19000, words({980, 1174, 116, 448, 1088})},
                                    {19900, word(1376)}});
         },
         -1, 15000, 0, 0},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list keeps its findings between runs; without this the head could be a definite code
        // from an earlier row.
        clear_list();
        // Set for every row, as the features are not renewed either. The letter total is 0
        // throughout the table, so a rule that needs a high letter share has a test of its own.
        digits_letters(c.digits, 0);
        EXPECT_EQ(run(c.text(), c.size), STATUS_OK);
        if (c.code == 0) {
            EXPECT_TRUE(codes().empty()) << codes()[0];
            continue;
        }
        // Reading codes()[0] of an empty vector would be undefined. The failure is recorded and
        // the loop goes on, so one silent rule does not hide the rows behind it.
        if (codes().empty()) {
            ADD_FAILURE() << "nothing reported";
            continue;
        }
        // The head alone is compared. A definite finding goes in front of suspicious ones, so a
        // further suspicious report from the same text does not disturb a definite row.
        EXPECT_EQ(codes()[0], c.code);
        EXPECT_EQ(head_class(), c.name_class);
    }
}

}  // namespace

namespace {

TEST_F(ScriptRules1Test, FrameGuards) {
    // These words fire rule 1, so the empty list checked further down shows that the guards stop
    // the function before it reports.
    set_text(words({1499, 1451, 1468, 189, 860, 247}));
    state.content_type = kHtml;
    EXPECT_EQ(rules_script_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
    state.services = nullptr;
    EXPECT_EQ(rules_script_set1(&state, list), STATUS_BAD_ARGUMENT);
    // set_text puts the state's members back, so the missing index is the one fault in the next
    // call.
    set_text(words({1499, 1451, 1468, 189, 860, 247}));
    state.word_index = nullptr;
    EXPECT_EQ(rules_script_set1(&state, list), STATUS_BAD_ARGUMENT);
    EXPECT_TRUE(codes().empty());
    // An empty working text: nothing to test.
    set_text("");
    EXPECT_EQ(rules_script_set1(&state, list), STATUS_OK);
    // No rule holds: 0 and the list unchanged.
    EXPECT_EQ(run(pad("nothing to see here", 5000, '.')), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScriptRules1Test, ReportProtocol) {
    const std::string definite_1 = words({1499, 1451, 1468, 189, 860, 247});  // rule 1, 271
    const std::string definite_17 = words({1208, 980, 853, 322, 58, 1376});   // rule 17, 411
    // A definite report ends the function.
    EXPECT_EQ(run(definite_1 + definite_17), STATUS_OK);
    // Rule 17 holds for this text too, as the suppressed run below shows, but it comes after rule
    // 1 and is not reached.
    EXPECT_EQ(codes(), (std::vector<u32>{271}));
    // A suppressed definite code lets the next rule run.
    clear_list();
    // A suppressed code is not added to the list, and the function goes on as if nothing had been
    // reported.
    suppress(271);
    EXPECT_EQ(run(definite_1 + definite_17), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{411}));
    // A suspicious report is appended and the function goes on; the definite one goes in front.
    clear_list();
    // 11500 lies in rule 10's range of 11000 to 12000 bytes; the text itself is much shorter.
    EXPECT_EQ(run(rule10_words() + definite_17, 11500), STATUS_OK);
    // 530 was added first and 411 later, so the order here comes from the definite finding being
    // put in front.
    EXPECT_EQ(codes(), (std::vector<u32>{411, 530}));
    // A failure status of a report ends the function with it.
    clear_list();
    set_text(definite_17);
    // Armed after set_text, so the failing request is one made by the function: the new finding of
    // rule 17.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_script_set1(&state, list), STATUS_NO_MEMORY);
    // Cleared so that later allocations through the same host succeed again.
    test_host_clear_faults(host);
}

// Rule 24 answers to the same text as rule 23, under code 60020. Rule 23 is definite and would end
// the function, so its code has to be suppressed before rule 24 gets its turn.
TEST_F(ScriptRules1Test, Rule24RunsOnlyAfterRule23ReportedAndTheFunctionWentOn) {
    EXPECT_EQ(run(rule23_text()), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{60019}));
    clear_list();
    suppress(60019);
    EXPECT_EQ(run(rule23_text()), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{60020}));
    // Without the quote pair across half of W rule 24 does not hold.
    clear_list();
    std::string text = rule23_text();
    // Overwrites the second quote in place. The text stays 22000 bytes long and the words keep
    // their offsets, so the lost quote pair is the one difference.
    text[21990] = '.';
    EXPECT_EQ(run(text), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScriptRules1Test, Rule72GivesItsBufferBackAndEndsWithoutMemory) {
    const std::string text =
        "x"
        "lrugifnocotua"
        " " +
        word(174);
    // run() is not used here, because the fault has to be armed between filling the state and
    // calling the function.
    set_text(text);
    state.content_type = kHtml;
    // The rule's buffer is the first request; without it the function ends with out-of-memory.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_script_set1(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
}

// Rule 62: its first chain in stream 0.
std::string rule62_text() {
    return words({914, 440, 1165, 815, 482, 482, 482, 1552, 866, 504, 382, 1544});
}

// Rule 110: VBScript only.
std::string rule110_text() {
    return pad(words({855, 829, 1012, 1646, 1179, 322, 507, 448, 1174, 116}) +
                   repeated(word(184) + " ", 10) + "\"&",
               2100, '.');
}

// Rule 90: quoted strings of one byte near the head, many long ones that begin with '0'.
std::string rule90_text() {
    return pad(words({168, 168}) + "%^\\\\ " + word(1702) + " " + repeated(word(1501) + " ", 51) +
                   repeated("'a' ", 7) + repeated("\"0000000000\" ", 17) + std::string(120, '0'),
               2100, '.');
}

// The same text runs once as HTML and once as VBScript, so the content type and the indexed stream
// are all that differ. For rule 110 the list is not cleared between the runs, because the first
// must leave it empty.
TEST_F(ScriptRules1Test, VBScriptRunsOnStreamTwo) {
    // Rule 110 holds for VBScript only.
    EXPECT_EQ(run(rule110_text(), -1, kHtml), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run(rule110_text(), -1, kVb), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{60167}));
    EXPECT_EQ(head_class(), 31);
    // Rules 62 and 90 read stream 0, which VBScript objects do not have.
    const struct {
        std::string text;
        u32 code;
    } stream0[] = {{rule62_text(), 20059}, {rule90_text(), 60096}};
    for (const auto& c : stream0) {
        SCOPED_TRACE(c.code);
        clear_list();
        EXPECT_EQ(run(c.text, -1, kHtml), STATUS_OK);
        EXPECT_EQ(codes(), (std::vector<u32>{c.code}));
        clear_list();
        // As VBScript the index has no stream 0, so the words these rules look for are not found
        // and nothing is reported.
        EXPECT_EQ(run(c.text, -1, kVb), STATUS_OK);
        EXPECT_TRUE(codes().empty());
    }
}

TEST_F(ScriptRules1Test, FindShortNumber) {
    // The answer is the offset of the first digit from the start of the span: two blanks before
    // 123 give 2, and a search from 1 in "x12345" gives 1. Runs of three to five digits count, and
    // blanks may come before them, but a TAB may not.
    const struct {
        const char* text;
        i32 from, end, expected;
    } cases[] = {
        {"  123x", 0, 10, 2},  {"12345", 0, 100, 0},  // the walk stops at the text's end
        {"123456", 0, 10, -1}, {"12x", 0, 10, -1},    // six digits, two digits
        {" 1 23", 0, 10, -1},  {"\t123", 0, 10, -1},  // spaces only before the first digit
        {"x12345", 1, 4, 1},   {"x123", 4, 10, -1},
        {"123", 4, 10, -1},    {"123", 1, 1, -1},  // from past the text, from at end
        {"123", -1, 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string s = c.text;
        ByteSpan span{reinterpret_cast<u8*>(const_cast<char*>(s.data())),
                      static_cast<u32>(s.size())};
        EXPECT_EQ(rules_script_find_short_number(&span, c.from, c.end), c.expected);
    }
    EXPECT_EQ(rules_script_find_short_number(nullptr, 0, 10), -1);
}

TEST_F(ScriptRules1Test, FirstWordSpan) {
    // Leading blanks are skipped, then bytes are taken up to the first one that cannot be part of
    // the span. Dots, colons and hyphens belong to it; a blank, an opening parenthesis or the
    // given length ends it. If nothing is taken, as with "  (ab", the answer is false.
    const struct {
        const char* text;
        i32 length;
        const char* expected;  // null: false
    } cases[] = {
        {"   a.b:c(", 9, "a.b:c"}, {"   ", 3, nullptr},  {"  (ab", 5, nullptr},
        {"ab-cd ef", 8, "ab-cd"},  {"abcdef", 3, "abc"}, {"abc", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ByteSpan out{nullptr, 0};
        const bool got =
            rules_script_first_word_span(reinterpret_cast<const u8*>(c.text), c.length, &out);
        EXPECT_EQ(got, c.expected != nullptr);
        // Both are tested so that a wrong true does not build a string from a null pointer.
        if (got && c.expected) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data), out.length), c.expected);
        }
    }
    ByteSpan out{nullptr, 0};
    EXPECT_FALSE(rules_script_first_word_span(nullptr, 3, &out));
    EXPECT_FALSE(rules_script_first_word_span(reinterpret_cast<const u8*>("abc"), 3, nullptr));
}

TEST_F(ScriptRules1Test, WordCountHelpers) {
    const std::string w843 = word(843);
    // Word 843 stands three times: at the start, behind an x and behind a dot. The one with the
    // letter in front is not counted, which leaves 2. Words 586, 298 and 361 count once each; the
    // last 298 runs into an x and is left out, which gives 3.
    set_text(w843 + " x" + w843 + " ." + w843 + " " + words({586, 298, 361}) + word(298) + "x");
    EXPECT_EQ(rules_script_count_unprefixed_word(index, 0, &working), 2);
    EXPECT_EQ(rules_script_count_whole_word_triple(index, 0, &working), 3);
    // A stream number of 3 gives 0 and not an error.
    EXPECT_EQ(rules_script_count_unprefixed_word(index, 3, &working), 0);
    EXPECT_EQ(rules_script_count_whole_word_triple(nullptr, 0, &working), 0);
    // The pointer is valid and the length 0, so the length has to be respected even though the
    // index still holds the words.
    const ByteSpan empty{working.data, 0};
    EXPECT_EQ(rules_script_count_unprefixed_word(index, 0, &empty), 0);
    // Stream 2 was never built here.
    EXPECT_EQ(rules_script_count_unprefixed_word(index, 2, &working), 0);
}

// The command-line text after word 1592 that the option parser accepts.
std::string command_line() { return word(1592) + " " + word2(452) + " " + word2(310) + " abcdef "; }

TEST_F(ScriptRules1Test, StageEndsAfterADefiniteReportOnly) {
    auto flag = [&](u32 id) { return features_get_flag(features, id, nullptr); };
    // Suspicious: rules_script_set2 and the command-line features run.
    set_vbscript(pad(command_line() + rule10_words(), 11500, '.'));
    EXPECT_EQ(stage_script_rules(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{530}));
    // word2(452) in the command line sets this flag, so a 1 proves that the command-line step ran
    // after the suspicious report.
    EXPECT_EQ(flag(10025), 1);
    // Definite: the stage ends before them.
    clear_list();
    // The first half left 10025 at 1. A fresh object makes the 0 at the end a result of this run.
    features_destroy(features, services);
    ASSERT_EQ(features_create(&features, services), STATUS_OK);
    // At least 64 bytes are above the 32 that the command-line features need, so a flag of 0 comes
    // from the stage ending early.
    set_vbscript(pad(command_line() + words({1499, 1451, 1468, 189, 860, 247}), 64, '.'));
    EXPECT_EQ(stage_script_rules(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{271}));
    EXPECT_EQ(flag(10025), 0);
}

}  // namespace

namespace {

TEST_F(ScriptRules1Test, Rule128ReadsTheLetterShare) {
    const std::string text = pad(words({1376, 507, 448, 804, 1345, 322, 1012, 1391, 1451, 350}) +
                                     repeated(word(1539) + " ", 4) + repeated(word(184) + " ", 3) +
                                     repeated(word(1272) + " ", 5),
                                 3000);
    // 2500 of 3000 bytes is 83 percent. The text does not change between the two runs, just the
    // letter total in the feature.
    digits_letters(0, 2500);
    EXPECT_EQ(run(text), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20482}));
    clear_list();
    digits_letters(0, 2000);  // 66 percent letters
    EXPECT_EQ(run(text), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScriptRules1Test, Rule120ReadsTheRawTextsQuotes) {
    // W stays the same for all rows; what they vary is the raw text, which is searched for the
    // quote.
    const std::string W =
        words({356, 151, 1174, 330, 322, 448, 860}) + repeated(word(530) + " ", 3);
    // The search for the quote passes over offset 0, and 30 is the last offset that counts: 31
    // letters push the quote to 31. In the last row word 151 stands at 102, and a tenth of the
    // more than 3100 bytes is above 310.
    const struct {
        const char* name;
        std::string raw;
        bool fires;
    } cases[] = {
        {"a quote at offset 1", cat({"x'", std::string(3000, 'a')}), true},
        {"only a quote at offset 0", cat({"'", std::string(3000, 'a')}), false},
        {"a quote at 0 passed over, the next at 2", cat({"'a'", std::string(3000, 'a')}), true},
        {"the first quote beyond offset 30",
         cat({std::string(31, 'a'), "'", std::string(3000, 'a')}), false},
        {"a space after the quote", cat({"x'", std::string(500, 'a'), " ", std::string(2500, 'a')}),
         false},
        {"word 151 in the first tenth",
         cat({"x'", std::string(100, 'a'), word(151), std::string(3000, 'a')}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_list();
        // The four arguments are the scan text, the raw text, the working text and the object
        // size, here 40000 although the texts are far shorter.
        set_texts(W, c.raw, W, 40000);
        state.content_type = kHtml;
        EXPECT_EQ(rules_script_set1(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), c.fires ? std::vector<u32>{20420} : std::vector<u32>{});
    }
}

}  // namespace

namespace {

TEST_F(ScriptRules1Test, Rule82OnlyWhenRule81sLastChainIsMissing) {
    // Both chains present: rule 81 reports (suspicious), rule 82 is not evaluated.
    EXPECT_EQ(run(word(202) + " " + words({399, 535, 854, 1282, 1165, 1204, 1165, 1383})),
              STATUS_OK);
    // 1165 is followed by 1204 and then by 1165 and 1383, so either rule's last chain is present.
    // The single code shows that rule 81 shut rule 82 out.
    EXPECT_EQ(codes(), (std::vector<u32>{60046}));
    // Rule 81's code suppressed: it still held, so rule 82 stays out.
    clear_list();
    suppress(60046);
    EXPECT_EQ(run(word(202) + " " + words({399, 535, 854, 1282, 1165, 1204, 1165, 1383})),
              STATUS_OK);
    // Suppression hides the report of rule 81 but not the fact that it held. Rule 82 would have
    // added 60047 if it had been evaluated.
    EXPECT_TRUE(codes().empty());
}

}  // namespace

namespace {

TEST_F(ScriptRules1Test, Rule127ComparesWithTheScanText) {
    const std::string W = pad(
        words({189, 393, 1391, 382, 322, 448, 1012}) + repeated(word(1702) + " ", 5), 2100, '.');
    // W is 2100 bytes, so 8400 is exactly four times its length and must not fire, while 8500 is
    // above it. The scan text is W with more dots, so the length is all that changes between the
    // two runs.
    for (const i32 scan_length : {8500, 8400}) {
        SCOPED_TRACE(scan_length);
        clear_list();
        set_texts(pad(W, scan_length, '.'), W, W);
        state.content_type = kHtml;
        EXPECT_EQ(rules_script_set1(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), scan_length > 4 * 2100 ? std::vector<u32>{20475} : std::vector<u32>{});
    }
}

}  // namespace
