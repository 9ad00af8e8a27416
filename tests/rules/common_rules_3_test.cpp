// Common rule function 3: firing texts built from our words, the near misses where a boundary
// decides, the backward name walk at the start of the text, and the report protocol.
#include <tuple>

#include "module/features.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Tests follow one sequence: set_text installs the scanned text, set_counts overrides the three
// features where a rule weighs them, rules_common_set3 runs over the shared state, and the result
// is read from list. A second scan within a test starts with fresh_list, so that codes reported by
// the earlier scan cannot satisfy or spoil its checks.
class CommonRules3Test : public RuleScanTest {
protected:
    // Walks the linked findings from the head and returns the class of the first entry with this
    // code, or -1 when there is none. One comparison with 27 or 31 therefore checks both that the
    // code was reported and that it carries the right class.
    i32 class_of(u32 code) const {
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        return -1;
    }
    // The old list is destroyed before its pointer is overwritten, otherwise it would leak. A
    // failing ASSERT here leaves just this helper, not the calling test, which would then run on
    // with whatever list holds.
    void fresh_list() {
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }
    // The letter, digit and punctuation features the function reads first.
    void set_counts(i32 letters, i32 digits, i32 punct) {
        // The counts are written straight into the features and are not derived from the text, so
        // a case may state more digits than its text contains.
        ASSERT_EQ(features_set_number(features, 15010, letters), STATUS_OK);
        ASSERT_EQ(features_set_number(features, 15011, digits), STATUS_OK);
        ASSERT_EQ(features_set_number(features, 15012, punct), STATUS_OK);
    }
};

std::string padded(const std::string& text, i32 length, char filler = '.') {
    // Text already long enough is returned uncut, so the result can exceed the requested length.
    // This return also keeps the unsigned subtraction below from wrapping. As an example,
    // padded("ab", 5) gives "ab...", while padded("abcdef", 5) stays six bytes long.
    if (static_cast<i32>(text.size()) >= length) return text;
    return text + std::string(static_cast<size_t>(length) - text.size(), filler);
}

// One firing example: the label shown on failure, the code and class expected in the findings, the
// text to scan, and the values for the three count features.
struct Case {
    const char* rule;
    u32 code;
    i32 name_class;
    std::string text;
    i32 letters, digits, punct;
};

std::vector<Case> cases() {
    // In this table the 20xxx codes go with class 27 and the 60xxx codes with class 31. Some
    // counts match their text: 350 copies of "01," in row 2.8 hold the 700 digits and 350 commas
    // given. Others are set apart from it, as in row 1.19, where 17000 digits are repeated but
    // 25000 are stated.
    return {
        {"1.5", 20243, 27,
         compose(600, {{0, words({314, 1232, 1535, 512}) + words({1494, 657, 1329, 1232, 334, 942})},
                       {540, words({1019, 1444, 657})}}),
         0, 0, 0},
        {"1.6", 20383, 27,
         compose(700, {{420, words({1494, 1196})}, {460, words({1329, 1444, 185, 1537, 1019, 487, 334, 191})}}), 0,
         0, 0},
        {"1.8", 20254, 27,
         compose(16400, {{0, word(1174) + " " + repeated(words({168, 491}), 20)}, {16340, words({189, 1174})}}, 0x5C),
         0, 6000, 0},
        {"2.6", 20328, 27,
         padded(repeated(word(1501) + " '+='+=\"\" ", 200), 8192 - 10) + word(189) + "(1);...", 0, 1200, 2000},
        {"2.2", 20302, 27,
         compose(8192,
                 {{0, words({1501})}, {5500, words({1702, 189, 1702, 1031, 491, 491, 491, 1172, 1561, 503, 689})}}),
         0, 0, 0},
        {"2.8", 20336, 27, words({701, 189, 236}) + repeated("01,", 350), 16, 700, 350},
        {"2.10", 20338, 27,
         compose(2100, {{0, words({1501, 701, 656})},
                        {2010, words({298, 1539, 236, 134, 701, 853})},
                        {2090, words({189})}}),
         0, 0, 10},
        {"2.11", 60155, 31, "ab= " + words({1347, 393, 164, 324, 189, 182}) + "'", 0, 0, 0},
        {"2.16", 60163, 31,
         words({121, 134, 236, 1451, 1031, 1539, 1501, 1501, 1501, 1501, 1501, 656, 491, 555, 298, 298}) +
             repeated("|", 33000),
         0, 25000, 33050},
        {"2.21", 60169, 31, padded(words({800, 931, 330, 503, 121}), 150), 0, 0, 0},
        {"1.4", 60116, 31, words({1501, 189}) + repeated("'a'+", 6000) + "'a';", 0, 0, 12000},
        {"1.11", 60122, 31, words({1031, 189, 916, 135, 468}) + repeated("a= 5;f('b');", 1500), 0, 0, 0},
        {"1.13", 60128, 31, words({189, 916, 135, 468}) + repeated("a[5]='b';", 1000), 0, 0, 0},
        {"1.15", 60134, 31, words({799, 468, 189}) + repeated("$[5]='b';", 800), 0, 1000, 0},
        {"1.28", 60151, 31, words({121, 298}) + "'" + std::string(40000, 'a') + "'" + word(1451) + ";", 0, 0, 0},
        {"2.9", 20337, 27,
         padded(words({1501, 1521, 1584, 470, 355, 181, 1308, 168, 1501}) + repeated(words({1232}), 25) + words({1444}),
                3000, 'x'),
         0, 1100, 1100},
        {"1.30", 60152, 31,
         padded(words({168, 168, 168, 491, 491, 491}) + repeated("a='b';", 60) + repeated("f('c',1)++x)](", 12), 2100,
                ' ') +
             "x();",
         0, 0, 400},
        {"1.31", 60153, 31,
         padded("a[(" + repeated("function ((((object))))''''", 4000) + words({937}), 261844, 'z') +
             repeated("a:'b',", 50) + word(121),
         0, 0, 60000},
        {"1.19", 60143, 31,
         words({298}) + word(135) + word(468) + "'" + repeated("1,", 17000) + "') " + words({189}), 0, 25000, 17000},
        {"1.24", 60148, 31,
         padded("(" + words({168}) + repeated("a[1],", 30) + word(135) + words({393, 916, 1451, 1501}) + ")('" +
                    std::string(16000, 'z') + "'",
                20000, '%'),
         0, 3000, 0},
        {"1.18", 20269, 27,
         padded(padded(words({1174}) + repeated(word(1501) + " ", 100) + repeated(word(468), 12) +
                           repeated("',", 3500),
                       28500, ' ') +
                    word(1685) + " " + word(135) + word(168) + " " + word(189) + " " + repeated(word(1501) + " ", 15),
                30000 - 10, ' ') +
             word(1702) + " 1;",
         0, 0, 0},
        {"2.1", 20301, 27,
         padded(word(1501) + " " + repeated("a='';;", 1200) + repeated(word(1501) + " ", 150) +
                    repeated(words({1376}), 10) + repeated(words({1544}), 5) + repeated(words({1467}), 15),
                19980, ' ') +
             words({298, 701, 189}),
         0, 0, 0},
        {"1.14", 60131, 31, words({168, 656, 421, 135}) + repeated("a+='a';", 40000) + repeated("'a'+", 10), 0,
         60000, 0},
        {"1.12", 20259, 27,
         words({1232, 118, 259, 334, 210, 1702, 1031, 1501}) + "\"" + std::string(1100, 'a') + "\" " +
             words({1501, 236, 656, 298, 1285}) + std::string(1000, ' ') + words({1561, 491}),
         0, 300, 0},
        {"2.7", 20335, 27,
         words({1501, 840, 752, 606}) + "\"" + repeated("\\x4", 1300) + "\" " + words({70, 612, 1444}), 100, 3000,
         0},
        {"1.17", 60140, 31, words({121, 298, 189}) + "'" + std::string(62000, 'a') + "' " + word(1451) + ";", 0, 0,
         0},
        {"2.13", 60157, 31,
         "a(" + word(168) + "'" + std::string(104000, '7') + "' " + words({293}) + "y)();", 0, 100000, 100},
        {"2.22", 60170, 31,
         padded(words({1031}) + repeated("a+='';", 600) + repeated(";\"\"", 120), 11990, ' ') + word(1269), 0, 0,
         4800},
        {"2.30", 60179, 31, repeated("a='b'+'';", 900) + repeated("f('c')'.;',' ", 20), 0, 0, 0},
        {"2.15", 60159, 31,
         "x='" + std::string(66000, '7') + "', " + words({1353, 1539, 293}) + " y)();", 0, 60000, 100},
        {"1.26", 20293, 27,
         compose(20000, {{100, word(528) + fill("0123456789abcdef", 1008)},
                         {19000, words({980, 1174, 116, 448, 1088})},
                         {19900, word(1376)}}),
         0, 15000, 0},
    };
}

TEST_F(CommonRules3Test, EachRuleFiresWithItsCodeAndClass) {
    for (const Case& c : cases()) {
        // Many rows share the same expectations below, so the trace is what tells which rule
        // failed.
        SCOPED_TRACE(c.rule);
        fresh_list();
        set_text(c.text);
        set_counts(c.letters, c.digits, c.punct);
        const Status s = rules_common_set3(&state, list);
        // The check covers the low ten bits of the status, so a value with higher bits set still
        // passes. Tests that need an exact result compare with STATUS_OK instead.
        EXPECT_EQ(s & 0x3ff, 0u);
        // This looks up one code and tolerates others beside it; the number of reported codes is
        // printed to help when the expected one is missing.
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule << " codes " << codes().size();
    }
}

// Block 1, rule 3: a long-gap text that misses the strong code's conditions gets 20239.
std::string long_gap_text(i32 length) {
    // The repeat counts are part of the profile: 101 copies of word 1501 and 11 of word 1031, all
    // near the start, so that the rest of the text up to the closing chain is one long stretch of
    // filler.
    const std::string head =
        words({1659}) + repeated(word(1501) + " ", 101) + words({1702}) + repeated(words({1031}), 11);
    // The closing chain is placed relative to the end, so it moves with the length: offset 130100
    // for 131100 bytes and 130072 for 131072. The two scans thus differ in length and gap but not
    // in their words.
    return compose(length, {{0, head}, {length - 1000, words({168, 1501, 1174})}}, 'a');
}

// The firing length of 131100 lies inside the accepted range and not on its edge, while the second
// scan, at 131072, sits just under it.
TEST_F(CommonRules3Test, LongGapsGiveTheWeakerCode) {
    set_text(long_gap_text(131100));
    set_counts(131100, 0, 0);
    EXPECT_EQ(rules_common_set3(&state, list) & 0x3ff, 0u);
    EXPECT_EQ(class_of(20239), 27);
    // The stronger code must be absent as well, which shows that the weaker one replaces it and is
    // not added to it.
    EXPECT_EQ(class_of(20238), -1);

    // One byte below the length range: nothing.
    fresh_list();
    set_text(long_gap_text(131073 - 1));
    set_counts(131072, 0, 0);
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(20239), -1);
}

// Block 1, rule 7: from the tenth string on, each gap is one '+' (with blanks); 250 such gaps
// hold, 249 do not, and a gap of two '+' ends the walk.
std::string plus_joined(i32 strings, i32 doubled_after) {
    std::string text = "x";
    // Counting starts at 1, so a doubled_after of 0 matches no string and leaves each gap a single
    // '+'. With 5, the fifth string is the one followed by "++".
    for (i32 i = 1; i <= strings; ++i) text += "\"abcde\"" + std::string(i == doubled_after ? "++" : "+");
    // Each string with its '+' takes 8 bytes, so even 300 of them fill only about 2400. Padding to
    // 16400 gives the rows the same length and leaves the number and shape of the gaps as the
    // difference.
    return padded(text + " " + word(189) + " ", 16400);
}

TEST_F(CommonRules3Test, PlusJoinedStringsNeedTwoHundredFiftyGaps) {
    // Strings 10 to 259 give 250 gaps, and one string fewer gives 249. With 300 strings a doubled
    // gap at 20 stops the walk far short of 250, while one at 5 lies before the tenth string and
    // costs nothing.
    for (const auto& [strings, doubled, fires] :
         std::vector<std::tuple<i32, i32, bool>>{{259, 0, true}, {258, 0, false}, {300, 20, false}, {300, 5, true}}) {
        // Both inputs are packed into one number, so a failure at 300020 means 300 strings with
        // the doubled gap after the twentieth.
        SCOPED_TRACE(strings * 1000 + doubled);
        fresh_list();
        set_text(plus_joined(strings, doubled));
        rules_common_set3(&state, list);
        // Comparing the class test with the flag covers both directions in one line. A report of
        // this code under another class would count as not firing.
        EXPECT_EQ(class_of(60117) == 31, fires);
    }
}

// Block 1, rule 5: the second chain must end 401..1023 bytes after the first.
TEST_F(CommonRules3Test, ChainGapBounds) {
    // The first chain stays at offset 0 in each row, so moving the second one alone changes the
    // distance between their ends.
    const std::string head = words({314, 1232, 1535, 512}) + words({1494, 657, 1329, 1232, 334, 942});
    // The offsets put the second chain inside the window, too close at 300 and too far at 1100.
    // The text is 1300 bytes in each case, so length plays no part in the outcome.
    for (const auto& [offset, fires] : std::vector<std::pair<i32, bool>>{{540, true}, {300, false}, {1100, false}}) {
        SCOPED_TRACE(offset);
        fresh_list();
        set_text(compose(1300, {{0, head}, {offset, words({1019, 1444, 657})}}));
        rules_common_set3(&state, list);
        EXPECT_EQ(class_of(20243) == 27, fires);
    }
}

// Block 1, rule 29: the name before '=' is searched at the end of the text; a name that runs
// from offset 0 up to its '=' leaves the walk without offsets and the rule without a report.
std::string name_walk_text(const std::string& head) {
    // The head brings one more word 1501, which makes 300 with the 299 repeated here. Each
    // repeated one is followed by "=;".
    std::string body = head + repeated(word(1501) + "=;", 299) + words({1544, 382}) + repeated("=;", 100);
    // A shorter body is filled to 8187 bytes, and the five bytes of "ab(0)" bring the text to
    // 8192. The call to the name ab therefore ends exactly at the end of the text.
    return padded(body, 8192 - 5) + "ab(0)";
}

// The two heads differ just in the leading "x ". With it the name ab starts at offset 2 and the
// backward walk meets a blank before the text begins; without it the name starts at offset 0.
TEST_F(CommonRules3Test, NameWalkStopsAtTheStartOfTheText) {
    set_text(name_walk_text("x ab=" + word(1501) + " " + word(189) + "(0);"));
    set_counts(0, 0, 1500);
    EXPECT_EQ(rules_common_set3(&state, list) & 0x3ff, 0u);
    EXPECT_EQ(class_of(20294), 27);

    fresh_list();
    set_text(name_walk_text("ab=" + word(1501) + " " + word(189) + "(0);"));
    set_counts(0, 0, 1500);
    // Running into the start of the text is an ordinary non-match: the status must show no error
    // even though nothing is reported.
    EXPECT_EQ(rules_common_set3(&state, list) & 0x3ff, 0u);
    EXPECT_EQ(class_of(20294), -1);
}

// Block 2, rule 4: the words are sought in the region copied without its '^' bytes.
std::string caret_text() {
    // With the carets taken out, the middle piece reads "powershell -enc ". As it stands in the
    // text, neither word appears whole.
    return words({1244, 980, 116, 786, 1696}) + "p^o^w^e^r^s^h^e^l^l -^e^n^c " + words({447, 1144, 1544}) +
           word(1088) + " ";
}

// Three scans cover the copy: one that succeeds, one whose buffer cannot be allocated, and one
// where blanks replace two carets.
TEST_F(CommonRules3Test, CaretRegionCopiedWithoutCarets) {
    set_text(caret_text());
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_OK);
    EXPECT_EQ(class_of(20310), 46);

    // Without the buffer the scan fails instead of reading as clean, and nothing is left behind.
    fresh_list();
    // Armed after fresh_list, so the failure falls on the scan and cannot hit the creation of the
    // new list.
    test_host_fail_allocation(host, 1, false);
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_NO_MEMORY);
    // The fault is cleared before the next fresh_list, so that it cannot carry over into the setup
    // of the third scan.
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());

    // The carets are the only thing joining the word: kept, the chain is not found.
    fresh_list();
    std::string plain = caret_text();
    // Five bytes replace five, so every offset and the length stay the same. Once the remaining
    // carets are dropped the word reads "p o wershell".
    plain.replace(plain.find("p^o^w"), 5, "p o w");
    set_text(plain);
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(20310), -1);
}

// Block 1, rule 20: one array of short strings after "new array(", the code chosen by the quote
// byte: double quotes meet the first tier (60144), apostrophes only the third (60147).
std::string string_array(const std::string& unit) {
    // The third byte of the unit is its quote character, and it opens the first string. With the
    // unit ab"," the text runs "ab","ab"," and so on, so a single parameter switches the quote of
    // the whole array.
    const std::string head = word(298) + " " + word(135) + word(468) + unit.substr(2, 1);
    return head + repeated(unit, 6600) + "'); " + word(189) + "(x);";
}

TEST_F(CommonRules3Test, ArrayOfStringsGradedByQuote) {
    // Both units are five bytes long, so the two texts have equal length and equal counts. Only
    // the quote and the placement of the comma differ between the rows.
    for (const auto& [unit, code] : std::vector<std::pair<std::string, u32>>{{"ab'',", 60147}, {"ab\",\"", 60144}}) {
        SCOPED_TRACE(code);
        fresh_list();
        const std::string text = string_array(unit);
        set_text(text);
        const i32 n = static_cast<i32>(text.size());
        // Each five-byte unit holds two letters and three punctuation bytes, hence two fifths and
        // three fifths of the length. Multiplying before dividing keeps the precision, and at
        // about 33000 bytes the products are far from the i32 limit.
        set_counts(n * 2 / 5, 0, n * 3 / 5);
        EXPECT_EQ(rules_common_set3(&state, list) & 0x3ff, 0u);
        // The whole list is compared, so a text that meets several tiers must still give a single
        // report.
        EXPECT_EQ(codes(), (std::vector<u32>{code}));
        EXPECT_EQ(class_of(code), 31);
    }
}

// Block 2, rule 34: ten array literals of five commas or more in the first 2048 bytes; an array
// start at offset 0 ends the walk at once.
std::string array_runs(const std::string& prefix) {
    // Each literal has six strings and so exactly the five commas required. It takes 30 bytes, so
    // fifteen of them fill 450 bytes, well inside the 2048, and leave five more than the ten
    // needed.
    const std::string units = prefix + repeated("a=['1','2','3','4','5','6'].x;", 15);
    return compose(10240, {{0, units},
                           {1000, std::string(60, '[')},
                           {1100, std::string(600, ',')},
                           {6700, word(135) + word(168) + " ++++++"},
                           {10040, repeated("x](+", 30)}});
}

// In the first text the earliest "=[" is at offset 1, behind the letter a, and the walk can
// proceed.
TEST_F(CommonRules3Test, ArrayRunsFromTheFirstArrayStart) {
    set_text(array_runs(""));
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(60186), 31);

    fresh_list();
    // The prefix puts "=[" at offset 0 and leaves all fifteen qualifying literals after it. The
    // missing report thus comes from where the first array starts and not from too few arrays.
    set_text(array_runs("=['1'].x;"));
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(60186), -1);
}

// Block 1, rule 21: the first ')' after two ';' in the 40 bytes after word 298 decides, whether or
// not that occurrence lies in the 120 bytes before the chain.
std::string semicolon_tries(bool far_one_first) {
    // The chain sits at 8155, so the 120 bytes before it begin at 8035. The try at 8055 lies
    // inside them, and the optional one at 7955 lies outside.
    const i32 n = 8200;
    std::vector<TextPiece> pieces{{0, repeated("=;", 400)},
                                  {800, std::string(500, '\'')},
                                  {n - 145, word(298) + " a;b;c)"},
                                  {n - 45, words({298, 1501}) + word(701) + "[0]"}};
    // Added to the vector last although it comes earlier in the text than the other try; its place
    // is set by the offset and not by its position among the pieces.
    if (far_one_first) pieces.push_back({n - 245, word(298) + " a;b;c)"});
    return compose(n, pieces);
}

// Both texts contain the good try close to the chain. The second adds an earlier one outside the
// range, which decides first, so the good one no longer counts.
TEST_F(CommonRules3Test, FirstDecidingTryEndsTheTries) {
    set_text(semicolon_tries(false));
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(20279), 27);

    fresh_list();
    set_text(semicolon_tries(true));
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(20279), -1);
}

// Block 1, rule 22: exactly 255 digit-comma pairs in the 2048 bytes from the array.
std::string digit_pairs(i32 pairs) {
    // The words go in with fixed repeat counts of 4, 8 and 101, so that the number of pairs is the
    // one thing that varies between the scans.
    const std::string head = words({1539, 98, 678, 701, 503, 1260}) + repeated(words({1561}), 4) + words({1018}) +
                             repeated(words({1292}), 8) + repeated(words({1605}), 101);
    // The 256 pairs of the largest case take 512 bytes, so the run ends well within the 2048 bytes
    // examined, and the ")" after it closes the array in each case.
    return compose(16384, {{0, head}, {2000, word(135) + word(468) + repeated("1,", pairs) + ")"},
                           {14000, std::string(200, '"')}});
}

TEST_F(CommonRules3Test, ExactlyTwoHundredFiftyFivePairs) {
    // Testing one pair fewer and one more shows that the count is matched for equality and is not
    // a minimum.
    for (const auto& [pairs, fires] : std::vector<std::pair<i32, bool>>{{255, true}, {254, false}, {256, false}}) {
        SCOPED_TRACE(pairs);
        fresh_list();
        set_text(digit_pairs(pairs));
        set_counts(0, 0, 1200);
        rules_common_set3(&state, list);
        EXPECT_EQ(class_of(60145) == 31, fires);
    }
}

// Block 2, rule 5: one report, the first of four codes whose words and digit share hold.
std::string graded_text(const std::string& extras) {
    // The first three pieces are common to all the tiers. The extras stand at 15400, in the last
    // 984 bytes of the 16384, and are what the tiers change along with the digit count.
    return compose(16384, {{0, words({701, 503, 1539, 98, 168, 1065, 1702, 717, 717, 236})},
                           {100, words({1387})},
                           {2100, repeated(words({1501}), 40)},
                           {15400, words({491, 701, 701}) + extras}});
}

TEST_F(CommonRules3Test, GradedCodesInTheirOrder) {
    // Digits make up about 9% of the 16384 bytes at 1500 and about 18% at 3000. The second row
    // keeps all the extra words of the first, so its different code has to come from the higher
    // digit share or the added word 1332.
    const std::vector<std::tuple<std::string, i32, u32>> tiers{
        {words({1525, 189, 1174, 1172}), 1500, 20312},
        {words({1525, 189, 1174, 1172, 1332}), 3000, 20313},
        {words({1174, 1332}), 3000, 20314},
    };
    for (const auto& [extras, digit_count, code] : tiers) {
        SCOPED_TRACE(code);
        fresh_list();
        set_text(graded_text(extras));
        set_counts(0, digit_count, 0);
        rules_common_set3(&state, list);
        EXPECT_EQ(class_of(code), 27);
        // Code 20321 has no firing row here, but it is checked for absence with the others, so
        // each text must yield exactly one of the four.
        for (const u32 other : {20312u, 20313u, 20314u, 20321u})
            if (other != code) {
                EXPECT_EQ(class_of(other), -1) << other;
            }
    }
}

// Block 1, rule 16: the chains found in succession must reach L / 200 exactly.
std::string chain_count(i32 chains) {
    // The length fixes the quota: 4096 / 200 is 20 in integer division. Changing the length here
    // would change how many chains the test needs.
    return compose(4096, {{0, words({1174, 1501})},
                          {100, word(1685) + " " + words({189, 1353})},
                          {200, repeated(words({1501, 1387}), chains)},
                          {1400, words({1702})},
                          {2000, repeated(words({1501}), 25)}});
}

TEST_F(CommonRules3Test, ChainsMustReachTheirQuota) {
    // Twenty chains meet the quota and nineteen miss it by one.
    for (const auto& [chains, fires] : std::vector<std::pair<i32, bool>>{{20, true}, {19, false}}) {
        SCOPED_TRACE(chains);
        fresh_list();
        set_text(chain_count(chains));
        rules_common_set3(&state, list);
        EXPECT_EQ(class_of(20265) == 27, fires);
    }
}

// Block 2, rule 33: the words are found in the contents of the quoted strings of S, copied into
// one buffer; without the buffer the scan fails.
// Each text in its own apostrophe-quoted string.
std::string quoted(const std::vector<std::string>& texts) {
    // For the texts ab and c the result is 'ab' 'c' with a blank after each. Nothing is escaped,
    // so a text with an apostrophe in it would end its string early.
    std::string out;
    for (const std::string& t : texts) {
        out.push_back('\'');
        out.append(t);
        out.append("' ");
    }
    return out;
}

// The strings passed in go between word 1646 and the words 1174, 116 and 382, because the order of
// the contents matters once they are joined. The appends stand at both ends of the text: twelve of
// 7 bytes take 84, which fits in the last 90.
std::string quoted_words(const std::vector<std::string>& second) {
    const std::string appends = repeated("s+='x';", 12);
    std::vector<std::string> texts{word(1646)};
    texts.insert(texts.end(), second.begin(), second.end());
    for (const i32 w : {1174, 116, 382}) texts.push_back(word(w));
    return compose(1600, {{0, appends + words({1031}) + quoted(texts)},
                          {400, std::string(40, '+') + std::string(60, '=') + repeated("''", 20) + repeated("\"\"", 6)},
                          {1600 - 90, appends}});
}

TEST_F(CommonRules3Test, WordsInTheCopiedStrings) {
    set_text(quoted_words({word(1012)}));
    set_counts(0, 0, 500);
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_OK);
    EXPECT_EQ(class_of(60184), 31);

    fresh_list();
    // Armed once the new list exists, so that it is the scan that runs out of memory. The text and
    // counts are those that fired just before, which leaves the fault as the difference.
    test_host_fail_allocation(host, 1, false);
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());

    // The contents are joined without separators: a word split over two strings is found.
    fresh_list();
    const std::string w = word(1012);
    // The word is cut after its second byte, so in the text a quote, a blank and another quote
    // stand between its halves. The split relies on word 1012 having more than two bytes.
    set_text(quoted_words({w.substr(0, 2), w.substr(2)}));
    set_counts(0, 0, 500);
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(60184), 31);
}

// Block 1, rule 2: more "+=" appends than the limit of the length (30 below 6144 bytes, then 60),
// both in the first 1024 bytes and before the late word 1501.
std::string appends_text(i32 length, i32 appends) {
    // Word 135 opens the text three times with a different word after it each time; this head is
    // the same for all lengths and append counts.
    const std::string head = word(135) + word(168) + " " + word(135) + word(468) + " " + word(135) + word(629);
    // An append takes 5 bytes, so the largest block, 61 of them from offset 50, ends at 355 and
    // stays within the first 1024. The second block starts 600 bytes before the late words and is
    // over before they begin.
    return compose(length, {{0, head},
                            {50, repeated("+='a'", appends)},
                            {length - 1596, repeated("+='a'", appends)},
                            {length - 996, repeated(words({1501}), 6)},
                            {length - 896, words({1561})},
                            {length - 796, words({168, 168})}});
}

// The rows give the limit from both sides: 31 appends pass at 4096 bytes and 30 do not. The same
// 31 fail at 6144, the first length with the higher limit, where 61 pass.
TEST_F(CommonRules3Test, AppendLimitFollowsTheLength) {
    const std::vector<std::tuple<i32, i32, bool>> rows{
        {4096, 31, true}, {4096, 30, false}, {6144, 31, false}, {6144, 61, true}};
    for (const auto& [length, appends, fires] : rows) {
        SCOPED_TRACE(length * 100 + appends);
        fresh_list();
        set_text(appends_text(length, appends));
        // The two blocks hold 2 * appends in all, and the punctuation count is chosen so that they
        // make up just over 35% of it. For 31 appends, 6200 / 35 gives 177, and 62 of 177 is
        // 35.03%. Rounding down keeps the share from falling below 35%.
        set_counts(0, length / 6, 2 * appends * 100 / 35);
        rules_common_set3(&state, list);
        EXPECT_EQ(class_of(60114) == 31, fires);
    }
}

// Block 1, rule 25: a call list reaching its ");" past 80% of the text with too few quote-comma
// pairs leaves the flag unset, and the array phase then sets it.
std::string phases_text(const std::string& array_opening) {
    const i32 n = 33000;
    // The closing "\");" at 32900 is past the 80% mark at 26400. The 6800 array entries of 4 bytes
    // end near 28000, so they do not reach into the closing pieces.
    return compose(n, {{0, "x={'" + std::string(700, '.') + "};"},
                       {750, word(468) + "\"a\""},
                       {800, array_opening + repeated("'a',", 6800) + "];"},
                       {n - 100, "\");"},
                       {n - 50, words({298, 189})}});
}

// The two openings are both three bytes long, so nothing shifts between the texts. Without the '['
// there is no array for the second phase to find, and the rule stays silent.
TEST_F(CommonRules3Test, ArrayPhaseAfterAThinCallList) {
    set_text(phases_text("y=["));
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(60149), 31);

    fresh_list();
    set_text(phases_text("y= "));
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(60149), -1);
}

// Block 1, rule 23: the byte after the first word 1501 is a marker compared as a byte, also from
// 0x80 up.
std::string marker_text(char first_marker) {
    const std::string v = word(1501);
    std::string head = v + " ";
    // The marker is added as a single char, after the first word 1501 and one blank, so that it
    // can be any byte value.
    head.push_back(first_marker);
    // The hex escape ends at '=' because that is not a hex digit; a letter from a to f directly
    // after it would be taken into the escape. Each unit carries the byte 0xC3 whatever marker the
    // head was given.
    const std::string unit = v + " \xC3=a' ";
    return compose(4096, {{0, head + " " + repeated(unit, 60)},
                          {2000, std::string(300, '\'')},
                          {4096 - 900, repeated(v + " ", 21) + word(298) + " " + v + "+= " + word(701) + " " +
                                           word(701)}});
}

// As a byte 0xC3 is 195, but in a signed char it is -61, so a comparison that mixes the two would
// miss the marker. In the second text the head has 0xC4 while the sixty units keep 0xC3, and
// nothing matches.
TEST_F(CommonRules3Test, MarkerByteFromTheHighHalf) {
    set_text(marker_text('\xC3'));
    set_counts(0, 0, 900);
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(60146), 31);

    fresh_list();
    set_text(marker_text('\xC4'));
    set_counts(0, 0, 900);
    rules_common_set3(&state, list);
    EXPECT_EQ(class_of(60146), -1);
}

TEST_F(CommonRules3Test, ReportProtocol) {
    const std::string text = padded(words({800, 931, 330, 503, 121}), 150);
    set_text(text);
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_OK);
    // The list must hold this one code and no other, which class_of alone would not show.
    EXPECT_EQ(codes(), (std::vector<u32>{60169}));

    fresh_list();
    suppress(60169);
    // A suppressed code is not an error: the scan succeeds and the list stays empty.
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    test_host_clear_faults(host);

    // Two rules hold: the first ends the function, and with its code suppressed the second reports.
    const std::string both =
        "ab= " + words({1347, 393, 164, 324, 189, 182}) + padded(words({800, 931, 330, 503, 121}), 100) + "'";
    // Code 60169 is still suppressed at this point. Left so, the last scan below could not report
    // it once 60155 is suppressed in its turn.
    test_host_clear_suppressed(host);
    fresh_list();
    set_text(both);
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{60155}));
    fresh_list();
    suppress(60155);
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{60169}));

    EXPECT_EQ(rules_common_set3(&state, nullptr), STATUS_BAD_ARGUMENT);
    // This makes the fixture's state unusable for further scans, so it comes last. The next test
    // is not affected, because each test gets its own fixture object.
    state.punctuation = nullptr;
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_BAD_ARGUMENT);
}

TEST_F(CommonRules3Test, FailingReportIsReturned) {
    // The same text reports 60169 in ReportProtocol, so the armed fault is what turns the report
    // into an error status and an empty list.
    set_text(padded(words({800, 931, 330, 503, 121}), 150));
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_common_set3(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
}

}  // namespace

namespace {

// A rule's firing text with the features it weighs, the object size, and counts added to the
// histogram of the text before clean-up (negative where the clean-up brought bytes in).
struct ProfileCase {
    const char* rule;
    // Zero marks a near miss: the scan must then report nothing whatever, not just leave out one
    // code.
    u32 code;
    i32 name_class;
    std::string text;
    i32 letters, digits, punct;
    // Handed to set_text next to the text. Row 1.9 gives 100000 for a text of 20000 bytes, so the
    // object can be larger than what is scanned.
    i64 size = -1;
    // The second number is a difference and not a total. It defaults to none, so most rows can
    // leave it out.
    std::vector<std::pair<u8, i32>> counts = {};
};

class CommonRules3ProfileTest : public CommonRules3Test {
protected:
    // Stricter than the table test above: the reported codes must equal the one expected, so a
    // text that also meets another rule fails here.
    void expect_fires(const std::vector<ProfileCase>& table) {
        for (const ProfileCase& c : table) {
            SCOPED_TRACE(c.rule);
            fresh_list();
            set_text(c.text, c.size);
            // Added on top of the counts present after set_text, which is why this step follows
            // it. A negative number lowers the count of that byte.
            for (const auto& [b, n] : c.counts) state.histogram.count[b] += n;
            set_counts(c.letters, c.digits, c.punct);
            EXPECT_EQ(rules_common_set3(&state, list) & 0x3ff, 0u);
            if (c.code == 0) {
                // The message tests for emptiness itself, so that codes()[0] is not read from an
                // empty vector.
                EXPECT_TRUE(codes().empty()) << c.rule << ": reported " << (codes().empty() ? 0 : codes()[0]);
            } else {
                EXPECT_EQ(codes(), (std::vector<u32>{c.code})) << c.rule;
                EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
            }
        }
    }
};

// Each word with a blank on both sides.
std::string lone(std::initializer_list<i32> ids) { return cat({" ", words(ids)}); }

TEST_F(CommonRules3ProfileTest, FirstBlockAnchorsAndWalks) {
    // The near miss for this text writes 40 dots at offset 7500, over word 1685 and the "()]" run
    // behind it, and leaves the other pieces alone.
    const std::string r1 = compose(8192, {{0, repeated(words({1031, 491}), 41)},
                                          {600, repeated("1:", 120)},
                                          {7000, repeated("()", 45)},
                                          {7500, cat({lone({1685}), repeated("()]", 12)})},
                                          {8150, lone({1702})}});
    // Firing and failing rows use this same text of 20000 bytes; they differ only in the letter
    // count, 15000 or 75% against 13000 or 65%.
    const std::string r10 =
        compose(20000, {{100, cat({word(1353), word(914), word(98), " 'x'"})},
                        {150, cat({"'", word(168), " "})},
                        {200, cat({lone({1387}), "1,2,3,4,5,6,7,"})},
                        {3000, repeated(words({717, 1562, 1561}), 4)},
                        {4500, lone({168})},
                        {16000, cat({repeated(",\"", 30), repeated("(\"", 5), repeated("\".a", 3), "\"+(\""})}});
    // The tail contains the opening "x={'a'};" once. It ends well before offset 3000, so the near
    // miss can place a second opening there without overwriting any of it.
    const std::string r27_tail = cat({"x={'a'};", repeated("'a','b',", 100), repeated("'a'+(x)", 5), repeated("'a'.b", 10),
                                "()](", repeated("()", 80)});
    const std::string r27 = compose(20000, {{0, words({1539, 98, 678})},
                                            {100, lone({701})},
                                            {150, lone({503})},
                                            {300, lone({1260})},
                                            {500, repeated(word(1276) + " ", 4)},
                                            {1000, cat({word(135), word(468), " ", r27_tail})}});
    // Row 1.9 relies on values outside its text: 40000 digits, and 25000 backslashes and 25000
    // letters x added to the histogram. Its near miss keeps all of these and lowers just the
    // object size from 100000 to 40000.
    expect_fires({
        {"1.1", 60113, 31, r1, 0, 0, 0},
        {"1.1: too few '()]' after eval", 0, 0, over(r1, {{7500, std::string(40, '.')}}), 0, 0, 0},
        {"1.9", 20255, 27, compose(20000, {{0, words({1501})}, {19950, lone({189})}}), 0, 40000, 0, 100000,
         {{0x5C, 25000}, {'x', 25000}}},
        {"1.9: the size too small", 0, 0, compose(20000, {{0, words({1501})}, {19950, lone({189})}}), 0, 40000, 0, 40000,
         {{0x5C, 25000}, {'x', 25000}}},
        {"1.10", 60121, 31, r10, 15000, 0, 0},
        {"1.10: too few letters", 0, 0, r10, 13000, 0, 0},
        {"1.27", 60150, 31, r27, 14000, 0, 1500},
        {"1.27: two openings", 0, 0, over(r27, {{3000, "y={'a'};"}}), 14000, 0, 1500},
    });
}

// `n` copies of each word, each followed by a space.
std::string times(std::initializer_list<std::pair<i32, i32>> counts) {
    std::string out;
    // The copies of one word stand together, and the words follow in the order listed, so the
    // order of the pairs decides which word comes first in the text.
    for (const auto& [id, n] : counts) out += repeated(cat({word(id), " "}), n);
    return out;
}

TEST_F(CommonRules3ProfileTest, SecondBlockGapsAndStrings) {
    const auto gap_text = [](i32 at) {
        // With the word at 100, nearly the whole 40000 bytes follow it. At 10000 there are 10000
        // bytes before it and fewer than 30000 after it, so neither side exceeds three quarters of
        // the text.
        return over(fill(",..", 40000), {{0, words({189, 298})}, {at, lone({1501})}, {30000, "["}, {39990, "];"}});
    };
    const std::string r12_body = cat({"function ", times({{1501, 101}, {843, 25}, {168, 14}}),
                                      repeated("\\\\\"[(+.", 9800), " proc_open window ", word(293), " )();"});
    // The body becomes one apostrophe-quoted string that ends in ")();". Five bytes from the end
    // of the text is the last ')' of that call, and the near miss replaces it with x, which leaves
    // ")(x;".
    const std::string r12 = cat({"var x='(", r12_body, "'; "});
    // Outside its words this text has 102 '(' and 523 apostrophes. The row's differences of -95
    // and -500 leave 7 and 23 in the histogram, so the counts before clean-up are far lower than
    // in the scanned text.
    const std::string r14 =
        compose(25000, {{0, cat({"x='(a", words({657, 1444, 164}), repeated("('a',).", 100), std::string(700, ')'),
                                 repeated("''", 160), "['['"})},
                        {24980, "()})"}},
                'x');
    expect_fires({
        {"2.3", 20306, 27, gap_text(100), 0, 0, 0},
        {"2.3: no gap over three quarters", 0, 0, gap_text(10000), 0, 0, 0},
        {"2.12", 60156, 31, r12, 0, 0, 30000},
        {"2.12: the string does not end in a call", 0, 0, over(r12, {{static_cast<i32>(r12.size()) - 5, "x"}}), 0, 0,
         30000},
        {"2.14", 60158, 31, r14, 0, 7000, 0, -1, {{'(', -95}, {0x27, -500}, {0x5C, 3500}}},
    });
}

TEST_F(CommonRules3ProfileTest, SecondBlockWordProfiles) {
    const std::string r17 = compose(30000, {{0, cat({times({{785, 1}, {168, 160}, {555, 2}, {1501, 320}, {491, 160},
                                                            {1007, 140}, {925, 15}})})}},
                                    'q');
    // The quoted string holds 7000 bytes, from 4001 to 11000. The near miss puts an apostrophe at
    // 7000 and so cuts it into pieces of 2999 and 4000, while the word counts stay as they are.
    const std::string r18 = compose(
        20000, {{0, times({{1332, 1}, {1605, 12}, {1388, 1}, {1007, 2}, {925, 3}, {555, 5}, {1319, 9}, {1031, 13},
                           {491, 16}, {1501, 55}, {1065, 1}, {1539, 1}, {134, 3}, {236, 1}, {1451, 1}, {656, 1},
                           {503, 1}, {1387, 1}, {1353, 1}, {1263, 1}, {135, 5}})},
                {4000, cat({"'", std::string(7000, 'q'), "'"})}},
        'q');
    const std::string r19 = compose(
        8000, {{0, times({{465, 1}, {1065, 1}, {116, 1}, {1174, 2}, {135, 1}, {783, 1}, {1353, 1}, {21, 2}, {1263, 2},
                          {168, 5}, {491, 3}, {1501, 60}, {298, 1}})},
               {2000, cat({"'", std::string(900, 'q'), "'"})},
               {3000, repeated("\"\"", 60)}},
        'q');
    const std::string r20 = compose(
        25000, {{0, times({{189, 1}, {98, 1}, {1007, 1}, {1539, 1}, {1387, 1}, {1332, 2}, {236, 1}, {555, 10},
                           {1018, 1}, {139, 1}, {510, 1}, {503, 1}, {1451, 1}, {1353, 1}, {1031, 5}, {1319, 10},
                           {925, 1}, {134, 2}, {1605, 20}, {1065, 2}, {1501, 50}})},
                {5000, std::string(301, ',')}},
        'q');
    // The near miss of 2.17 keeps the text and the histogram and raises only the digit count, from
    // 0 to 1000.
    expect_fires({
        {"2.17", 60164, 31, r17, 0, 0, 4500, -1, {{':', 300}, {',', 300}, {0x22, 800}}},
        {"2.17: too many digits", 0, 0, r17, 0, 1000, 4500, -1, {{':', 300}, {',', 300}, {0x22, 800}}},
        {"2.18", 60165, 31, r18, 0, 2000, 2000, -1, {{',', 400}}},
        {"2.18: no long string", 0, 0, over(r18, {{7000, "'"}}), 0, 2000, 2000, -1, {{',', 400}}},
        {"2.19", 60166, 31, r19, 0, 0, 1600},
        {"2.20", 60168, 31, r20, 0, 2500, 2500},
    });
}

TEST_F(CommonRules3ProfileTest, SecondBlockPatternCounters) {
    // Each of the sixteen strings has 982 bytes between its quotes, with the "++" in the very
    // middle, so the operator lies inside the string and not between two strings.
    const std::string r23 = cat({" this; ", repeated(cat({"var a='", std::string(490, 'q'), "++", std::string(490, 'q'),
                                                          "';"}),
                                                     16)});
    // The last two words begin 15 bytes before the end, so they are close to the end of the text
    // whatever comes before them.
    const std::string r24 =
        compose(10000, {{0, cat({times({{168, 2}, {1501, 1}}), repeated("a+'b'", 500), repeated("''", 31),
                                 repeated(";'", 6), repeated(")'", 6)})},
                        {10000 - 15, cat({word(491), word(1269)})}});
    const std::string r25 =
        compose(2000, {{0, cat({times({{855, 1}, {829, 1}, {1646, 1}, {324, 1}, {1174, 1}, {116, 1}}),
                                repeated("](", 6), repeated("['", 12), "'"})}});
    const std::string r26 =
        compose(16000, {{0, cat({times({{1031, 1}, {236, 1}, {1174, 2}, {135, 4}}), repeated("f('1',2);", 26),
                                 repeated("x='a';", 51), " a](b)+c)]d]+e))f()g('h'),i'.j).k,''"})}});
    // The quoted string takes 7600 of the 8000 bytes, 95% of the text. The words precede it, the
    // brackets follow it, and ");" is placed at 7998 - 1, so that it is followed by a single byte.
    const std::string r27 = compose(
        8000, {{0, cat({words({491, 135, 168, 168, 168, 491, 491, 29, 1172, 1501, 1501, 1501, 236, 298}), "x='",
                        std::string(7600, 'q'), "';)+)+()()()()()()()"})},
               {8000 - 3, ");"}});
    const std::string r28 = compose(
        20000, {{0, cat({times({{1332, 1}, {1451, 1}, {236, 2}, {134, 3}, {135, 5}, {1031, 5}, {1319, 5}}),
                         repeated("a+'b'", 11), repeated("](", 6), repeated("a,'b'", 11), ")+", repeated("('c'", 11),
                         "),", "'.", ")."})}});
    // The run at 12000 takes 1000 + 1600 + 300 bytes after its words, so it ends far before the
    // closing piece at 19900.
    const std::string r29 =
        compose(20000, {{12000, cat({words({1031, 1501, 491}), repeated("=['a'", 200), repeated(",'", 800),
                                     repeated(")+", 150)})},
                        {20000 - 100, repeated("=](", 12)}});
    std::string r31_words = times({{1174, 1}, {116, 1}, {382, 1}, {1065, 1}, {1353, 1}, {657, 1}, {135, 1}, {21, 1},
                                   {1263, 1}, {1031, 1}, {783, 1}, {1319, 1}, {841, 1}, {465, 1}, {491, 4},
                                   {1501, 50}, {1315, 1}, {843, 11}});
    const std::string r31 = compose(4000, {{0, r31_words}, {2000, cat({"'", std::string(900, 'q'), "'"})}});
    // The 200 "=['a'" and 800 ",'" are the same as in the text for 2.29. As expect_fires accepts a
    // single code, the words and pieces around them must keep each of the two texts from meeting
    // the other's rule.
    const std::string r32 =
        compose(20000, {{0, std::string(40, ',')},
                        {100, repeated("'.x'", 15)},
                        {11000, cat({repeated("=['a'", 200), repeated(",'", 800), std::string(150, '+')})},
                        {19000, words({135, 168})},
                        {20000 - 100, repeated("=](", 12)}});
    // All the rows give zero for the three counts, and set_counts still writes those zeros. These
    // rules must therefore fire on what they find in the text itself.
    expect_fires({
        {"2.23", 60172, 31, r23, 0, 0, 0},
        {"2.24", 60173, 31, r24, 0, 0, 0},
        {"2.25", 60174, 31, r25, 0, 0, 0},
        {"2.26", 60175, 31, r26, 0, 0, 0},
        {"2.27", 60176, 31, r27, 0, 0, 0},
        {"2.28", 60177, 31, r28, 0, 0, 0},
        {"2.29", 60178, 31, r29, 0, 0, 0},
        {"2.31", 60180, 31, r31, 0, 0, 0},
        {"2.32", 60183, 31, r32, 0, 0, 0},
    });
}

}  // namespace
