// Common rule function 1: a firing text for each rule, the near misses where a boundary decides,
// and the report protocol.
#include "module/stages.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// The tests build a text or page from numbered dictionary words, place it in the fixture's state,
// call rules_common_set1 and then look into the list it filled. A test that runs several cases
// calls fresh_list between them, because a code left over from one case would answer for the next.
// Most checks look for one code only, so a text may set off other rules as well without failing
// its case.
class CommonRules1Test : public RuleScanTest {
protected:
    // The class reported with `code`, or -1 when the code is not in the list.
    i32 class_of(u32 code) const {
        // The first entry with the code wins, so a code reported twice looks the same as one
        // reported once. TwoRulesOfOneCode counts the entries itself for that reason.
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        return -1;
    }
    // A working text with the instance's name tables, as every scan has them.
    void set_script(const std::string& text, i64 size = -1) {
        set_text(text, size);
        // The tests that have iframe fragments parsed out of a bare text come through here, while
        // the plain word rules do with set_text alone. A failed ASSERT leaves only this helper, so
        // the calling test would still go on, with state.name_tables not set by it.
        ASSERT_EQ(html_tables_create(&name_tables, services), STATUS_OK);
        state.name_tables = name_tables;
    }
};

// One row of a table test. `rule` is just a label for failure messages, written as block and rule
// number, so "2.5" is rule 5 of block 2. `code` and `name_class` are what the list must hold
// afterwards. `size` is handed on unchanged beside the text, and -1 is the value for rows that
// need no particular size.
struct TextCase {
    const char* rule;
    u32 code;
    i32 name_class;
    std::string text;
    i64 size;
};

// Texts of words (each followed by a space), padded with filler to at least `length` bytes.
std::string padded(const std::string& text, i32 length) {
    // The length test comes first because the subtraction is unsigned and would wrap to a huge
    // count for a text longer than `length`. Such a text comes back uncut, so a case that depends
    // on an exact size must start from a shorter one. A text of 3 bytes padded to 5 gets two dots.
    return static_cast<i32>(text.size()) >= length ? text
                                                   : text + std::string(static_cast<size_t>(length) - text.size(), '.');
}

// A rule with several ways to hold has a row for each way tried here: 1.24 must fire on word 408,
// on word 1722 and on word 3, each alone, and 1.68 on three different pairs. Order and repetition
// in a row are part of its text, so sorting the numbers or dropping duplicates changes what the
// rule reads.
std::vector<TextCase> word_cases() {
    return {
        {"1.5", 30289, 39, words({1521, 1502, 407, 470, 242, 852, 1217, 1457, 715, 1691}), -1},
        {"1.8", 289, 10, words({49, 1494}), -1},
        {"1.8 by word 1657", 289, 10, words({1657, 1494}), -1},
        {"1.11", 55, 10,
         words({995, 1562, 503, 503, 503, 503, 503, 995, 1562, 995, 1562, 503, 503, 503, 503, 995, 1562, 995,
                1562, 995, 1562, 503, 995, 1562, 503, 1562, 995, 189}),
         -1},
        {"1.12", 209, 5, words({162, 189, 1608}), -1},
        {"1.15", 406, 23, words({1525, 1494, 1562, 1564}), -1},
        {"1.17", 432, 15, words({1342, 1544}), -1},
        {"1.18", 515, 5, words({772, 1365, 1177, 1483, 169, 1354, 821, 1494}), -1},
        {"1.19", 398, 15, words({846, 366}), -1},
        {"1.20", 399, 10, words({846, 359}), -1},
        {"1.21", 400, 10, words({846, 1570, 393}), -1},
        {"1.22", 203, 8, words({295, 1012}), -1},
        {"1.23", 236, 8, words({1379, 817}), -1},
        {"1.24", 237, 8, words({408}), -1},
        {"1.24 by word 1722", 237, 8, words({1722}), -1},
        {"1.24 by word 3", 237, 8, words({3}), -1},
        {"1.25", 238, 8, words({673}), -1},
        {"1.26", 63, 8, words({915, 1594}), -1},
        {"1.27", 80, 10, words({541, 503, 1194, 638}), -1},
        {"1.28", 83, 10, words({484, 1501, 30, 1625, 1608, 1494}), -1},
        {"1.29", 84, 10, words({1133, 189, 853, 638, 503}), -1},
        {"1.31", 88, 10, words({168, 1494, 1608, 1172, 1501, 484, 298, 1625}), -1},
        {"1.32", 90, 10, words({168, 853, 503, 121, 638}), -1},
        {"1.33", 93, 10,
         words({1501, 1501, 298, 1501, 1625, 1193, 1433, 1193, 1433, 1193, 1433, 1193, 1433, 1608, 189}), -1},
        {"1.34", 94, 10, words({168, 298, 1625, 1433, 576, 1433, 853, 121}), -1},
        {"1.35", 96, 10, words({168, 1494, 1608, 1172, 1501, 484, 1501, 1561, 1625}), -1},
        {"1.36", 98, 10, words({853, 1433, 1433, 1685, 1702, 1685, 121, 1702, 185, 1685, 121}), -1},
        {"1.37", 103, 10, words({920, 853, 851, 479, 503, 1260}), -1},
        {"1.38", 110, 10, words({512, 1433, 1433, 1433, 976, 1433, 1494}), -1},
        {"1.40", 107, 15, words({853, 189, 503, 1260, 168, 1608, 717, 484, 503, 1260, 1501, 503, 1260}), -1},
        {"1.42", 407, 15, words({839, 1494}), -1},
        {"1.43", 12, 5, words({1045, 541, 503}), -1},
        {"1.44", 439, 15, words({1203, 851, 479, 503, 1562, 717, 484, 1625}), -1},
        {"1.45", 497, 5, words({991, 189, 298, 1625}), -1},
        {"1.46", 440, 15, words({216, 1494}), -1},
        {"1.48", 409, 10, words({980, 1645, 1118, 1165, 393, 1454}), -1},
        {"1.49", 411, 10, words({1208, 980, 853, 322, 58, 1376}), -1},
        {"1.50", 442, 15, words({1418, 22}), -1},
        {"1.51", 412, 10, words({335}), -1},
        {"1.52", 503, 5, words({13}), -1},
        {"1.54", 463, 12, words({1336, 644, 648}), -1},
        {"1.55", 476, 7, padded(".........................", 25) + words({1449, 853}), -1},
        {"1.56", 472, 9, words({76}), -1},
        {"1.56 by word 1175", 472, 9, words({1175}), -1},
        {"1.57", 447, 12, words({1662}), -1},
        {"1.58", 133, 11, words({90}), -1},
        {"1.59", 418, 10, words({186}), -1},
        {"1.60", 481, 11, words({1384}), -1},
        {"1.61", 455, 15, words({1180}), -1},
        {"1.62", 478, 11, words({400, 1685, 1702, 1345}), -1},
        {"1.66", 467, 11, words({1221, 1173}), -1},
        {"1.68", 122, 5, words({189, 1472}), -1},
        {"1.68 eval beside a spray fill", 122, 5, words({189, 1624}), -1},
        {"1.68 a lure beside a styled top", 122, 5, words({1658, 900}), -1},
        {"2.5", 10108, 5, words({1394, 1394, 1394, 1394, 1394, 1394, 1394, 1394, 1544, 954, 585, 31, 1413}), 2500},
        {"2.6", 10273, 16, words({189, 1172, 236, 503, 853, 468, 811, 1232, 1402, 139, 1166, 1298, 484}), -1},
        {"2.7", 10274, 16, words({189, 1172, 236, 503, 853, 468, 761, 1232, 1402, 139, 1166, 1298, 484}), -1},
        {"2.8", 10275, 16, words({853, 761, 741, 1387, 1645, 1402, 1166, 1298, 189, 1402}), -1},
        {"2.10", 10289, 16, words({593, 675, 851, 853, 1561, 656, 1407, 1645, 262, 451}), -1},
        {"2.11", 10290, 16, words({189, 1539, 503, 1539, 503, 689, 484, 851, 853, 1561, 656, 1407, 1645, 262, 1612}), -1},
        {"2.15", 30265, 17, padded(words({846, 1077, 871, 643, 181}), 500), -1},
        {"2.16", 30269, 17, padded(words({1494, 192, 851, 192, 809}) + word(503) + word(1543), 600), -1},
        {"2.19", 30275, 17, words({1708, 1306, 639, 1026, 1608, 1249, 233, 820}), -1},
        {"2.21", 30277, 17, words({731, 693, 1702, 25, 1387}), -1},
        {"2.22", 30278, 17, words({731, 693, 1702, 590, 1387}), -1},
        {"2.23", 30302, 17, words({731, 693, 1702, 590, 351}), -1},
        {"2.24", 30279, 17, words({731, 693, 1702, 626, 1387}), -1},
        {"2.25", 30283, 17, words({1591, 1636}), -1},
        {"2.26", 30285, 17, words({672, 672, 672, 298, 1516, 146, 701, 321, 1002}), -1},
        {"2.29", 30295, 17, words({1489, 1489, 1489, 1489, 1702, 1708, 734, 298, 710, 189}), -1},
        {"2.31", 30298, 17, words({666, 236, 1139, 1702, 25, 1387, 731, 565}), -1},
        {"2.32", 30299, 17, words({1685, 1702, 1303, 29, 827, 512, 189, 1362, 1539, 236, 1685, 1620, 1702}), -1},
    };
}

TEST_F(CommonRules1Test, EachWordRuleFiresWithItsCodeAndClass) {
    for (const TextCase& c : word_cases()) {
        // The label goes into the trace, since a failure inside the loop would otherwise show only
        // the shared line and not the row.
        SCOPED_TRACE(c.rule);
        fresh_list();
        set_text(c.text, c.size);
        const Status s = rules_common_set1(&state, list);
        // Only the low ten bits of the status have to be zero here, so a result with higher bits
        // set still passes. ReportProtocol is stricter and compares with STATUS_OK.
        EXPECT_EQ(s & 0x3ff, 0u);
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule << " codes " << codes().size();
    }
}

// Ordinary library code (lower-cased, as the rules read it) that holds the texts these rules once
// read: a branch (503), a CSS calc with eval, this and catch (497), a background colour beside a
// document.write (407), a number helper named getRandomIdBase (203), a power beside a
// document.write (440), a created iframe and an ad frame written with its size (133), a platform
// test (418), a loop, a width or an attribute beside eval (122), a library's handler that runs a
// fetched script through its own eval (237). None of them reports.
TEST_F(CommonRules1Test, OrdinaryLibraryCodeIsNotReported) {
    // The strings are written in lower case by hand because set_text receives them directly. A new
    // sample has to be lower-cased too, or it would not look like the text the rules read.
    const char* const texts[] = {
        "if (a) { b(); }",
        "el.style.width = 'calc(100% - 2px)'; eval(s); this.a = 1; try { f(); } catch (e) { }",
        "ctx.backgroundcolor = c; document.write(s);",
        "function getrandomidbase() { return parsefloat(x); }",
        "var n = math.pow(2, 8); document.write(n);",
        "var f = document.createelement(\"iframe\"); f.src = u;",
        "document.write(\"<iframe src=\\\"https://ads.example.invalid/s\\\" width=\\\"728\\\" height=\\\"90\\\"></iframe>\");",
        "if (navigator.platform.indexof('win') > -1) { k = 1; }",
        "var n = 0; do{ n++; } while (n < 3); eval(s);",
        "el.style.top = '0'; w = '100%'; t.setattribute('a', 1); eval(s);",
        "var w = window.outerwidth; var r = document.createrange(); eval(s);",
        "var n = document.images.length; var f = frames[0]; eval(s);",
        "// call support if this fails\nvar t = '/objstm'; eval(s); el.style.top = '0';",
        "var blink = d.getseconds()%2;",
        "var h = {javascript: function(xhr) { return dojo.eval(xhr.responsetext); }};",
        "try { x = new xmlhttprequest(); } catch (e) { x = new activexobject(\"microsoft.xmlhttp\"); }",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        fresh_list();
        set_text(text);
        rules_common_set1(&state, list);
        // The whole list has to be empty, not merely free of one code, so a rule added to this
        // function later also fails here if it fires on one of these texts.
        EXPECT_TRUE(codes().empty()) << codes().size() << " codes, the first " << (codes().empty() ? 0 : codes()[0]);
    }
}

// Rule 4: "i=" after word 739, then up to ten digits ended by the end of W, '>' or '"'.
TEST_F(CommonRules1Test, DigitsAfterTheIdEndWhereTheRuleSays) {
    // The last word is added with word() and not words(), so no space follows it and the tail
    // starts right at its end.
    const std::string chain = words({152, 1552, 621, 1691, 715}) + word(739);
    // No digit at all is enough when the terminator comes at once, as in '"' and '>x'. A lone '1'
    // holds because the text ends there, while '1a' fails on the letter after one digit.
    // '1234567890z' holds although a letter follows: ten digits use up the allowance, and the byte
    // after them no longer decides.
    const struct {
        std::string tail;
        bool holds;
    } cases[] = {
        {"\"", true}, {">x", true}, {"12\"", true}, {"1234567890z", true}, {"1", true},
        {"1a", false}, {" ", false}, {"x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        fresh_list();
        set_text(chain + c.tail);
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(30286), c.holds ? 39 : -1);
    }
}

// Rule 3: dictionary-2 word 293 in the ten bytes from 5 bytes into word 1569.
TEST_F(CommonRules1Test, WordAfterTheStyledFrame) {
    for (const bool styled : {true, false}) {
        fresh_list();
        // Both texts have the same words before and after, and word 1569 is added without a
        // trailing space. The only difference is in the bytes that directly follow it, so those
        // alone decide whether the code appears.
        set_text(cat({words({1343, 920, 1327}), word(1569), styled ? ".visibility=0" : " = 0;         ",
                      " ..................... ", word(1720)}));
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(30141), styled ? 39 : -1) << styled;
    }
}

// Rule 16: the anchor must lie past offset 500 with no letter just before it.
TEST_F(CommonRules1Test, AnchorPastFiveHundredWithNoLetterBeforeIt) {
    // This ends in the space that words() adds. The block is placed to finish right before offset
    // p, so that space sits at p - 1, the byte each case then overwrites. The copies of word 633
    // inside it start below the tested offset and cannot serve as the anchor themselves.
    const std::string before = words({168, 633, 633, 576});
    const struct {
        i32 p;
        char previous;
        bool holds;
    } cases[] = {{501, ' ', true}, {500, ' ', false}, {501, 'k', false}, {501, '\x80', true}};
    // Offset 500 fails and 501 holds with the same space in front, which pins the limit. With 'k'
    // in front 501 fails, and with byte 0x80 it holds, so a byte outside ASCII must not be taken
    // for a letter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        fresh_list();
        std::string text = compose(3000, {{c.p - static_cast<i32>(before.size()), before},
                                          {c.p, word(633)},
                                          {2000, words({1282, 1544})}});
        // The overwrite has to come after compose, which puts the space there. Done on the parts,
        // it would have to alter `before` for each case.
        text[static_cast<size_t>(c.p - 1)] = c.previous;
        set_text(text);
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(430), c.holds ? 15 : -1);
    }
}

// Rules 19 to 21 run only while word 846 occurs 1 to 9 times.
TEST_F(CommonRules1Test, FontCountGatesThreeRules) {
    // The values lie on both sides of each limit: 0 and 10 must stay silent, 1 and 9 must report.
    // Rule 19 stands for the three here, with word 366 as its second word; the codes of rules 20
    // and 21 are not looked at.
    for (const i32 n : {0, 1, 9, 10}) {
        fresh_list();
        set_text(repeated(words({846}), n) + words({366}));
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(398), (n >= 1 && n <= 9) ? 15 : -1) << n;
    }
}

// Rule 47: more backslashes than half the working text.
TEST_F(CommonRules1Test, BackslashesPastHalfTheText) {
    for (const i32 n : {500, 501}) {
        fresh_list();
        // The padded part is exactly 500 bytes. With 500 backslashes the text has 1000 bytes and
        // they make up just half, which is not enough. With 501 it has 1001 bytes, and 501 is more
        // than 500.5.
        set_text(padded(words({846}), 500) + std::string(static_cast<size_t>(n), '\\'));
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(23), n == 501 ? 15 : -1) << n;
    }
}

// Rule 55 with its 15-byte chain; rule 64 with its counts before the chain.
TEST_F(CommonRules1Test, ShortChainRulesFireWithOurWords) {
    set_text(cat({word(1069), " ", word(1589), " ", word(407), " ", words({1494, 1615, 379}),
                  words({1615, 1615, 1615})}),
             5500);
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(30342), 28);

    // The second half checks another rule, and the fresh list keeps the report of the first half
    // out of it.
    fresh_list();
    set_text(words({168, 491, 916, 1232, 15, 981}), 20000);
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(458), 15);
}

// Rule 6: fragments from word 152 to word 555 holding a lone sized iframe.
std::string iframe_fragments(i32 n) {
    // Each round adds one complete fragment on its own line, so `n` is the number of frames the
    // rule can count. The frame has one side of 0 and the other of 5, the shape that counts;
    // FrameOfTheWrongSizeDoesNotCount shows sizes that do not.
    std::string out;
    for (i32 i = 0; i < n; ++i)
        out += cat({word(1494), "(\"", word(152), "><iframe width=0 height=5 src=a.htm>http", word(555),
                    "x\");\n"});
    return out;
}

TEST_F(CommonRules1Test, FourHiddenFramesOrThreeOnAPlainPage) {
    for (const i32 n : {2, 3, 4}) {
        fresh_list();
        // A bare text has no table, so the lower limit applies: two frames are too few, while
        // three and four report.
        set_script(iframe_fragments(n));
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(10006), n >= 3 ? 38 : -1) << n;
    }
    // A page with a table needs four.
    for (const i32 n : {3, 4}) {
        fresh_list();
        // The same fragments now sit in the script of a real page, because the table has to be
        // found in the document. Three frames, enough in the bare text above, no longer report
        // here.
        set_page("<table><tr><td>t</td></tr></table><script>" + iframe_fragments(n) + "</script>");
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(10006), n == 4 ? 38 : -1) << n;
    }
}

// Only fragments of 11 to 99 bytes are parsed.
TEST_F(CommonRules1Test, FragmentOfAHundredBytesIsNotParsed) {
    // The measured fragment starts with word 152 and stops before word 555, so the word that ends
    // it is not part of the length.
    for (const i32 length : {99, 100}) {
        std::string fragment = word(152) + "><iframe width=0 height=5 src=a.htm>";
        // The filler goes behind the closed tag, which leaves the frame itself intact, so the
        // length is all that differs between the cases. The tag part takes 36 bytes, so word 152
        // may have at most 63; a longer one would make the unsigned subtraction wrap.
        fragment += std::string(static_cast<size_t>(length) - fragment.size(), 'x');
        std::string text;
        // Four copies are enough for either limit, so a missing report can only come from
        // fragments being skipped.
        for (i32 i = 0; i < 4; ++i) text += cat({word(1494), "(\"", fragment, word(555), "x\");\n"});
        fresh_list();
        set_script(text);
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(10006), length == 99 ? 38 : -1) << length;
    }
}

TEST_F(CommonRules1Test, FrameOfTheWrongSizeDoesNotCount) {
    // None of these has one side of 0 and the other of 5: 0 by 1 and 0 by 0 are too small on the
    // second side, and 5 by 5 has no zero side. Each is repeated four times, so the count cannot
    // be what keeps the rule silent.
    for (const char* size : {"width=0 height=1", "width=0 height=0", "width=5 height=5"}) {
        std::string text;
        for (i32 i = 0; i < 4; ++i)
            text += cat({word(1494), "(\"", word(152), "><iframe ", size, " src=a.htm>http", word(555), "x\");\n"});
        fresh_list();
        set_script(text);
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(10006), -1) << size;
    }
}

// Every failed allocation of the fragment walk (its buffer, the document, the parse) fails the
// function with that status and leaves nothing behind.
TEST_F(CommonRules1Test, FragmentWalkWithoutMemoryFailsTheScan) {
    // The text is set once and each round runs on the same state. A failed call that damaged the
    // state would therefore show up in a later round.
    set_script(iframe_fragments(4));
    // `n` is the number of the allocation that is made to fail, starting with the first. The first
    // round that succeeds has gone past the last allocation the function makes, so by then each of
    // them has failed once.
    for (u64 n = 1;; ++n) {
        SCOPED_TRACE(n);
        fresh_list();
        test_host_fail_allocation(host, n, false);
        const Status s = rules_common_set1(&state, list);
        // The fault is cleared before anything is checked, so it cannot hit an allocation made by
        // the test itself or by the next fresh_list.
        test_host_clear_faults(host);
        if (s == STATUS_OK) {
            EXPECT_EQ(class_of(10006), 38);
            break;
        }
        EXPECT_EQ(s, STATUS_NO_MEMORY);
        // A failed run may not leave a half-finished result: no code is listed even if the walk
        // had already counted frames before memory ran out.
        EXPECT_TRUE(codes().empty());
        // This bound ends the loop if the function keeps failing for a reason other than the
        // chosen allocation; without it the loop would have no end.
        ASSERT_LT(n, 200u);
    }
}

// Block 2, rule 2: an onload value with a lower-case hex run of more than 3000 bytes.
TEST_F(CommonRules1Test, LongHexRunInTheOnloadValue) {
    const std::string script = words({1501, 189, 168, 1685, 1702, 185, 468, 409, 1079, 1417});
    // The first value is 188 times 16 plus 6, so 3014 hex digits in one run. The second is longer,
    // but the 'g' cuts it into two runs of 3000, and neither is more than 3000. The last has 3001
    // hex digits, yet the upper-case 'A' does not count and leaves two runs of 1500. The two plain
    // runs of 3001 and 3000 mark the limit itself.
    const struct {
        std::string value;
        bool holds;
    } cases[] = {
        {repeated("0123456789abcdef", 188) + "abcdef", true},
        {std::string(3000, 'a') + "g" + std::string(3000, 'b'), false},
        {std::string(3001, 'a'), true},
        {std::string(3000, 'a'), false},
        {std::string(1500, 'a') + "A" + std::string(1500, 'a'), false},
    };
    for (const auto& c : cases) {
        fresh_list();
        set_page(cat({"<html><body onload=\"", c.value, "\"><script>", script, "</script></body></html>"}));
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(10039), c.holds ? 16 : -1) << c.value.size();
    }
}

// Block 2, rule 13: a page with exactly one script.
TEST_F(CommonRules1Test, OneScriptPageOnly) {
    const std::string head = words({1232, 236, 1539, 189});
    const std::string tail = words({1625, 1451});
    for (const bool two : {false, true}) {
        fresh_list();
        const std::string body = head + std::string(400, 'x') + tail;
        const std::string scripts = two ? "<script>" + body + "</script><script>y</script>" : "<script>" + body + "</script>";
        // The filler goes into the paragraph and not into a script. Both pages are filled up to
        // 3000 bytes before the closing tags, so they end up equally long and the second script is
        // the only thing that can change the result.
        set_page(padded("<html>" + scripts + "<p>", 3000) + "</p></html>");
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(30190), two ? -1 : 28) << two;
    }
}

// Block 2, rule 33: a working text of exactly 1000 bytes never holds.
TEST_F(CommonRules1Test, CommaRuleSkipsAThousandBytes) {
    const std::string chain = words({1139, 1702, 690, 731, 1515, 1362, 1451, 666});
    // Both neighbours of 1000 must report, so this is a single excluded length and not a
    // threshold. The chain and its 400 commas have to stay below 999 bytes together, or padded
    // would return the same text for all three lengths.
    for (const i32 length : {999, 1000, 1001}) {
        fresh_list();
        set_text(padded(chain + std::string(400, ','), length));
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(30300), length == 1000 ? -1 : 17) << length;
    }
}

// Block 2, rules 27 and 28: rule 28 runs only when rule 27's conditions fail, also when 27's code
// is suppressed.
TEST_F(CommonRules1Test, SecondLoadRuleOnlyWhenTheFirstFails) {
    // Word 484 is the one difference between the two texts. With it the conditions of rule 27
    // hold; without it they fail and rule 28 gets its turn on otherwise equal input.
    auto text = [](bool with_484) {
        return cat({words({1489, 1489, 1489, 1489, 1702, 1708, 734}), with_484 ? words({484}) : "",
                    std::string(700, ','), words({1489, 710, 189}), std::string(300, '.')});
    };
    set_text(text(true));
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(30292), 17);
    EXPECT_EQ(class_of(30293), -1);

    fresh_list();
    // Code 30292 can no longer be reported, yet the conditions of rule 27 still hold for this
    // text. Rule 28 must stay silent all the same, so it depends on those conditions and not on
    // whether a report was made.
    suppress(30292);
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(30293), -1);

    fresh_list();
    set_text(text(false));
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(30293), 17);
}

// The report protocol: a suspicious report lets the function go on, the definite one stands in
// front; a suppressed code lets the next rule report; a failing report is returned.
TEST_F(CommonRules1Test, ReportProtocol) {
    // Word 13 sets off rule 52 (code 503), word 1384 rule 60 (code 481) and word 1180 rule 61
    // (code 455). The report of 503 lets the function go on, 481 is definite, is put in front and
    // ends it, so 455 is not reached.
    set_text(words({13, 1384, 1180}));
    EXPECT_EQ(rules_common_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{481, 503}));

    fresh_list();
    // With 481 suppressed, rule 60 no longer ends the function. Rule 61 is reached and its code
    // 455 takes the front place.
    suppress(481);
    EXPECT_EQ(rules_common_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{455, 503}));

    fresh_list();
    // The first allocation of this run belongs to a report, so its failure has to come back as the
    // result of the function and no entry may be left in the list.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_common_set1(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());

    // A missing list is refused with a status of its own, even though the state still holds a text
    // on which rules fire.
    EXPECT_EQ(rules_common_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
}

// The counterpart of TextCase for rules that need a parsed document: `page` is HTML that goes to
// set_page, so tags, attributes and script blocks can be told apart. The other fields mean the
// same.
struct PageCase {
    const char* rule;
    u32 code;
    i32 name_class;
    std::string page;
    i64 size;
};

std::vector<PageCase> page_cases() {
    // The script has to contain the id of the input element for rule 2.1, and "zq1" is that id in
    // the row below. The spaces around it keep it apart from the words.
    const std::string id_script = words({168, 1494, 1545, 189, 851, 1562, 221, 243}) + " zq1 ";
    // Rule 1.69 has two rows for its two ways to hold: word 1692 as the class id of an object
    // element beside the script, or inside a padded script block together with the other words. In
    // row 2.3 the input has no id, because there only its value matters.
    return {
        {"1.1", 50031, 41, "<script>" + padded(words({920, 940, 564, 1691, 715}), 200) + "</script>", -1},
        {"1.10", 313, 10, "<script>" + words({957, 1625, 1193, 233, 1562, 1494, 995}) + "</script>", 9800},
        {"1.13", 377, 21,
         "<html><head><meta x=1><script>" + words({1625, 1562, 717}) + "</script></head></html>", 920},
        {"1.14", 468, 23,
         "<html><body><script>" + words({976, 995, 523, 1494, 860, 1702, 1468, 635, 409}) + "</script></body></html>",
         3000},
        {"1.41", 435, 15, "<script>" + words({541, 1625, 717, 995, 1562, 503, 168}) + "</script>", 8200},
        {"1.53", 480, 20, "<p>a</p><script>" + words({1345, 190, 278}) + "</script>", -1},
        {"1.65", 465, 10, "<script>" + words({1103, 503, 298, 1625, 717, 1562, 1494}) + "</script>", 2000},
        {"1.69 object", 459, 6,
         "<object classid=\"" + word(1692) + "\"></object><script>" + words({812, 773}) + "</script>", -1},
        {"1.69 block", 459, 6, "<script>" + padded(words({812, 773, 573, 1165, 1692}), 250) + "</script>", -1},
        {"2.1", 10017, 38, "<input id=\"zq1\" value=\"" + word(468) + "\"><script>" + id_script + "</script>", -1},
        {"2.3", 10049, 16,
         "<input value=\"" + word(468) + "\"><script>" + words({168, 1494, 1545, 189, 851, 1608}) + "</script>", -1},
        {"2.12", 10291, 16, "<script>" + words({675, 451}) + "</script>", -1},
        {"2.14", 30071, 17,
         "<html></html><script>" +
             padded(words({121, 853, 168, 168}) + words({121, 1664, 1539, 1664}), 1500) + "</script>",
         -1},
    };
}

TEST_F(CommonRules1Test, EachPageRuleFiresWithItsCodeAndClass) {
    for (const PageCase& c : page_cases()) {
        SCOPED_TRACE(c.rule);
        fresh_list();
        set_page(c.page, c.size);
        // As in the word table, only the low ten bits of the status are checked, and the code may
        // stand anywhere in the list.
        EXPECT_EQ(rules_common_set1(&state, list) & 0x3ff, 0u);
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
    }
}

// Block 2, rule 1: one script cursor for the whole walk; a first element whose id no script holds
// uses the scripts up, and an empty id never matches.
TEST_F(CommonRules1Test, IdSearchSharesOneScriptCursor) {
    // This script and the second input are the same as in row 2.1, which does report. The silence
    // expected here is therefore due to the input placed in front of them.
    const std::string script = words({168, 1494, 1545, 189, 851, 1562, 221, 243}) + " zq1 ";
    const std::string value = word(468);
    // With "qq9" the search for the first id runs through the only script without a match, so
    // nothing is left for "zq1". The empty id must end the same way: were it taken as found in any
    // text, the first input would make the rule fire.
    for (const char* first : {"qq9", ""}) {
        fresh_list();
        set_page(cat({"<input id=\"", first, "\" value=\"", value, "\"><input id=\"zq1\" value=\"", value,
                      "\"><script>", script, "</script>"}));
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(10017), -1) << first;
    }
}

std::vector<TextCase> chain_cases() {
    const std::string hex(1001, 'a');
    // The block is filled to 32 bytes because 800 is 25 times 32: in a run of such blocks the
    // bytes 800 further on are the same again, which is the repeat that rule 2.38 looks for. Word
    // 741 must fit into 32 bytes, or padded returns it longer and the period no longer divides
    // 800. The 200 copies give 6400 bytes.
    std::string blocks = padded(word(741), 32);
    blocks = repeated(blocks, 200);
    // The two rows of 2.53 share their beginning, filler and length. The strong one also has words
    // 168, 818, 236 and 656 and must report 30335; without them the weaker code 30336 is expected.
    return {
        {"2.4", 10063, 5,
         cat({word(1501), std::string(10001, '.'), words({1501, 1387, 1625, 1562, 1407, 134, 1625, 189, 254}), hex}),
         -1},
        {"2.9", 10280, 16,
         cat({std::string(1000, '.'), words({168, 1539, 468, 98, 1525, 664, 254, 1407, 1407, 1685, 1036}),
              words({1444, 1232, 1172, 1685, 98})}),
         -1},
        {"2.17", 30270, 17, padded(repeated(words({1664}), 6) + repeated(words({1501}), 16) + words({1240}), 900), -1},
        {"2.18", 30271, 17, padded(repeated(words({1501}), 41) + words({1060, 1052, 601}), 21000), -1},
        {"2.20", 30276, 17, words({655, 1501, 1645, 1521, 1416, 1144, 1217, 1457, 655, 851, 181}), -1},
        {"2.30", 30296, 17, padded(words({236, 462, 462, 462, 1139, 728, 822, 1702, 25, 1362, 1536}), 600), -1},
        {"2.34", 30301, 17, padded(words({666, 236, 1139, 1702, 69, 731, 1515, 1362}) + std::string(401, ','), 1600),
         -1},
        {"2.35", 30304, 17,
         padded(words({189, 1702, 1139, 177, 1625, 1608, 484, 1514}) + std::string(401, '!'), 1100), -1},
        {"2.36", 30305, 17, padded(words({236, 1139, 1702, 25, 731, 565, 666}), 400), -1},
        {"2.37", 30306, 17,
         cat({words({1645, 1521, 1416, 1144, 1217, 1457, 1083, 1083}), std::string(60, '.'), words({851, 181})}), -1},
        {"2.38", 30307, 17, cat({words({835, 121, 761}), blocks, std::string(1200, '.')}), -1},
        {"2.39", 30308, 17, words({842, 842, 842, 1494, 152, 470, 1217, 1457, 325, 968, 809, 968}), -1},
        {"2.40", 30309, 17, words({1494, 470, 152, 1144, 778, 1521}), 10000},
        {"2.53 strong", 30335, 28,
         padded(cat({"k = ", words({1227, 1139, 337, 1702, 189, 1387, 168, 818, 236, 656}), std::string(4000, ',')}), 10001),
         -1},
        {"2.53 weak", 30336, 28,
         padded(cat({"k = ", words({1227, 1139, 337, 1702, 189, 1387}), std::string(4000, ',')}), 10001), -1},
    };
}

TEST_F(CommonRules1Test, EachChainRuleFiresWithItsCodeAndClass) {
    for (const TextCase& c : chain_cases()) {
        SCOPED_TRACE(c.rule);
        fresh_list();
        set_text(c.text, c.size);
        EXPECT_EQ(rules_common_set1(&state, list) & 0x3ff, 0u);
        // A definite report by an earlier rule ends the function before the rule under test is
        // reached. The message therefore names the front code of the list, which shows which rule
        // got in first.
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule << " first " << (codes().empty() ? 0 : codes()[0]);
    }
}

std::vector<TextCase> more_cases() {
    // The two rows of 2.58 differ only in 100 dots before the last three words: close by, the code
    // is 30346, and further away it is 30347. Rows 2.51 and 2.52 differ in one word, 562 against
    // 1074. Edits to one row of such a pair should be repeated in the other, or the pair no longer
    // isolates its difference.
    return {
        {"1.7", 208, 10,
         padded(cat({" ", words({189, 1608}), std::string(50, '.'), words({956}), "x))"}), 1100), -1},
        {"1.9", 298, 10, words({688, 1172, 168, 1501, 298, 1625, 1608, 233, 1494}), -1},
        {"1.30", 87, 10, padded(words({168, 1501, 1501}), 400) + words({503, 189, 853}), -1},
        {"1.63", 130, 37, words({53, 1494, 993, 470, 219, 355, 1494, 152, 1542}), -1},
        {"1.67", 467, 11, words({1221, 1173, 1387, 1387}), -1},
        {"2.41", 30311, 17,
         padded(cat({words({853, 298, 744, 853, 853, 853, 853, 1139, 1669, 1315, 903, 21, 809}),
                     repeated(words({1052, 181}), 6), words({181, 1052, 809, 811, 325, 1412, 740})}),
                1600),
         -1},
        {"2.42", 30312, 17,
         cat({words({1139, 1669, 1315, 903, 21, 809}), repeated(words({1052, 181}), 3),
              words({181, 1052, 809, 811})}),
         -1},
        {"2.43", 30315, 17,
         cat({words({782, 1263, 1494, 152, 1217, 1457, 635, 1312, 913, 1144, 801, 1312}), words({597, 1720})}), 2000},
        {"2.44", 30318, 17, padded(cat({words({25, 1232, 1584, 25, 236, 1708, 1172, 734}), std::string(401, ',')}), 600),
         -1},
        {"2.45", 30319, 17,
         padded(cat({words({25, 236, 822, 1139, 1702, 25, 822, 1362, 1020}), std::string(101, ',')}), 600), -1},
        {"2.46", 30320, 17, padded(cat({words({25, 236, 1020, 503, 25, 1702, 462}), std::string(301, '!')}), 600), -1},
        {"2.47", 30321, 17, padded(cat({words({1044, 1562, 1232, 1120, 731, 1515}), std::string(40, ',')}), 600), -1},
        {"2.48", 30322, 17, padded(cat({words({1451, 1562, 1232, 1120, 1599, 1515}), std::string(40, ',')}), 600), -1},
        {"2.49", 30323, 17, padded(cat({words({1514, 189, 1232, 1198, 1451, 236, 1514}), std::string(40, '!')}), 1600),
         -1},
        {"2.50", 30324, 17, padded(cat({words({1702, 62, 189, 1539, 1562, 1515, 402}), std::string(40, ',')}), 1600),
         -1},
        {"2.51", 30327, 17,
         padded(cat({std::string(300, '.'), words({1451, 1172, 562, 1232, 189, 236, 1259}), std::string(40, ',')}),
                4100),
         -1},
        {"2.52", 30329, 17,
         padded(cat({std::string(300, '.'), words({1451, 1172, 1074, 1232, 189, 236, 1259}), std::string(40, ',')}),
                4100),
         -1},
        {"2.58 near", 30346, 28,
         cat({words({220, 1448, 1448, 1448, 1448, 1448, 1584, 1521, 1448, 1217, 1457}), word(433), word(181), word(1448), " ", word(635),
              "'-em     ", words({1444, 1308, 220})}),
         -1},
        {"2.58 far", 30347, 28,
         cat({words({220, 1448, 1448, 1448, 1448, 1448, 1584, 1521, 1448, 1217, 1457}), word(433), word(181), word(1448), " ", word(635),
              "'-em     ", std::string(100, '.'), words({1444, 1308, 220})}),
         -1},
        {"2.59", 30349, 28,
         cat({words({1645, 1521, 470, 1217, 1457}), word(821), word(1354), word(512), word(24), std::string(300, '.'),
              words({325, 1671, 181})}),
         -1},
        {"2.60", 30350, 28,
         cat({std::string(40, '.'), words({1645, 181}), "-012/5 ", words({1055, 165, 98, 1444, 189, 236})}), -1},
        {"2.61", 30351, 28, padded(cat({words({388, 1487, 880, 747, 997, 98})}), 1700), -1},
    };
}

TEST_F(CommonRules1Test, EachHistogramRuleFiresWithItsCodeAndClass) {
    for (const TextCase& c : more_cases()) {
        SCOPED_TRACE(c.rule);
        fresh_list();
        set_text(c.text, c.size);
        EXPECT_EQ(rules_common_set1(&state, list) & 0x3ff, 0u);
        // The expected class is checked along with the code, so a rule that reports the right code
        // under a wrong class fails too.
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule << " first " << (codes().empty() ? 0 : codes()[0]);
    }
}

// Rules that read the digit count, the signature code or the scan text apart from W.
TEST_F(CommonRules1Test, RulesOfTheScanFacts) {
    // Block 1, rule 2: signature 9, no word 279 in the scan text, a script block with the words.
    set_page("<script>" + padded(words({920, 940, 1691, 715}), 200) + "</script>");
    // The signature is set after set_page, so nothing the page setup does to the state can replace
    // it before the call.
    state.signature = static_cast<SignatureCode>(9);
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(30081), 39);

    // Block 1, rule 39: digits past half the working text.
    fresh_list();
    set_text(padded(words({1501, 1501, 1387, 298, 1625, 1608, 189}), 200));
    // The digit count is read from feature 15011, so it is set by hand and need not match the
    // text. The text is padded to 200 bytes, and 150 is past half of that.
    ASSERT_EQ(features_set_number(features, 15011, 150), STATUS_OK);
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(111), 10);
}

// Block 1, rules 66 and 67 report the same code, each holding alone; the class is definite, so
// the first report ends the function.
TEST_F(CommonRules1Test, TwoRulesOfOneCode) {
    // class_of stops at the first match and could not tell one report of 467 from two, so the
    // entries are counted here.
    auto count467 = [this] {
        i32 n = 0;
        for (u32 c : codes()) n += c == 467;
        return n;
    };
    set_text(words({1221, 1173, 1387, 1387}));
    rules_common_set1(&state, list);
    EXPECT_EQ(count467(), 1);

    fresh_list();
    // The same words follow 101 copies of word 827. The count must still be exactly one: the code
    // may neither vanish nor be reported a second time by the other rule.
    set_text(repeated(words({827}), 101) + words({1221, 1173, 1387, 1387}));
    rules_common_set1(&state, list);
    EXPECT_EQ(count467(), 1);
}

// Block 2, rule 54: a long gap between its anchors, many digits, then three short chains.
TEST_F(CommonRules1Test, LongGapThenShortChains) {
    // The dots make a gap of 20001 bytes between words 356 and 133. From word 1208 on the words
    // are added with word(), without spaces, so the steps of each short chain directly follow one
    // another.
    set_text(cat({word(356), std::string(20001, '.'), word(133), " ", words({980, 1391, 58}), word(1208), word(790),
                  word(1544), word(448), word(1208), word(790), word(66), word(448), word(164), word(790), word(66)}));
    // The filler is dots and not digits, so the large digit count the rule wants is put into the
    // feature by hand.
    ASSERT_EQ(features_set_number(features, 15011, 20001), STATUS_OK);
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(30340), 28);
}

// Block 2, rules 56 and 57: at most the first four p elements are looked at.
TEST_F(CommonRules1Test, ParagraphWalkLooksAtFourElements) {
    const std::string script =
        "<script>" + padded(words({168, 1387, 298, 1625, 134, 1608, 189}) + "xxxxxxxxxx", 400) + "</script>";
    // Each text starts with its word and is then filled to a fixed length, 40 bytes for rule 56
    // and 17 for rule 57. The digit right after word 259 belongs to the first text and has to stay
    // next to the word.
    const std::string text56 = padded(word(259) + "1", 40);
    const std::string text57 = padded(word(1402), 17);
    // The numbers in the names fit the limit of four when end tags are counted as well. After
    // "<p>a</p>" the tested paragraph opens as the third p, and after two such pairs as the fifth,
    // which is out of reach. The cases for rule 57 also put a link in front.
    const struct {
        const char* name;
        std::string before;
        std::string text;
        u32 code;
        bool holds;
    } cases[] = {
        {"56 third", "<p>a</p>", text56, 30344, true},
        {"56 fifth", "<p>a</p><p>b</p>", text56, 30344, false},
        {"57 third", "<a>l</a><p>a</p>", text57, 30345, true},
        {"57 fifth", "<a>l</a><p>a</p><p>b</p>", text57, 30345, false},
    };
    for (const auto& c : cases) {
        fresh_list();
        set_page(cat({script, c.before, "<p>", c.text, "</p>"}));
        rules_common_set1(&state, list);
        EXPECT_EQ(class_of(c.code), c.holds ? 28 : -1) << c.name;
    }
}

// Block 2, rule 38: the search gives up after its first 800-byte repeat.
TEST_F(CommonRules1Test, RepeatSearchStopsAtTheFirstRepeat) {
    // A block repeated 800 bytes on, whose halves do not repeat, before blocks that would hold.
    std::string first = padded(word(741), 64);
    // Byte 40 is byte 8 of the second half. Changing it makes the two 32-byte halves differ, so
    // this block repeats 800 bytes on but does not repeat within itself.
    first[40] = 'q';
    // The 64 bytes of the block and 736 dots add up to 800, so the second copy starts exactly 800
    // bytes after the first.
    std::string text = cat({words({835, 121, 761}), first, std::string(736, '.'), first});
    // These are the blocks and the filler that make row 2.38 report. They come behind the first
    // repeat, so the code stays away only because the search has already given up.
    text += repeated(padded(word(741), 32), 200) + std::string(1200, '.');
    set_text(text);
    rules_common_set1(&state, list);
    EXPECT_EQ(class_of(30307), -1);
}

}  // namespace
