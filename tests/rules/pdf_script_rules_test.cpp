// The PDF script rule set: a text of real words for every rule that fires it past the rules before
// it, near misses where a boundary decides, the report protocol, the work buffer of the
// unescaped-tail rule and the guards.
#include "module/stages.h"
#include "tests/rules/rules_fixture.h"

namespace {

// The cast needs n to be zero or more, because a negative n would turn into a huge size_t and the
// string could not be built.
std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }

// n decimal digits, every digit about as often as the others.
std::string digit_run(i32 n) {
    // The run starts at '1' and wraps to '0' at the tenth digit: digit_run(2) is "12" and
    // digit_run(12) is "123456789012". It holds nothing but digits, so a row can set a digit count
    // exactly, such as 5001 against 5000 for rule 6.
    std::string out;
    for (i32 i = 0; i < n; ++i) out += static_cast<char>('0' + (i + 1) % 10);
    return out;
}

// A short name for the single word without the separator that words() puts in, for rows that place
// a word at an exact offset or join it directly to the next bytes.
std::string w(i32 id) { return word(id); }

// One row of the table, filled by position. The first four members are written in each row and the
// rest default to 0, so a row that sets a late member must write the ones before it: rule 51 gives
// 0, 0, 120000 to reach start_length. Moving a member would silently change what the rows mean.
struct PdfCase {
    const char* name;
    i32 length;  // L
    std::vector<TextPiece> pieces;
    // The whole list must equal this one code, so a row also fails when an earlier rule fires
    // first or a later one adds a second report.
    u32 expect;  // 0: nothing reported
    // load() turns 0 into -1 for set_texts, so a size of zero bytes can't be asked for in a row.
    i64 size = 0;         // O; 0: the scan length
    u32 container = 0;    // C
    // With 0, load() leaves the value that is already in the state after set_texts.
    i32 start_length = 0; // W0; 0: L
    // When set, the scan text is this many dots and the composed text is the working text alone,
    // so the two lengths can differ: rule 76 has a working text of 5000 bytes under a scan text of
    // 8500.
    i32 scan_length = 0;  // S; 0: the working text is the scan text
};

// Rule 24: the anchors, then `matches` occurrences of word 1388; with `at_zero` the first of them
// is the text's first byte.
PdfCase rule24(const char* name, i32 matches, bool at_zero, u32 expect) {
    // The first two words come six times, then the last three once. This part is the same in the
    // three rows, so their results differ by the matches of word 1388 alone.
    const std::string anchors = repeated(words({1387, 168}), 6) + words({189, 1442, 1719});
    // The limit lies between 51 and 52: the row with 52 is reported and the row with 51 is not.
    const std::string imports = repeated(words({1388}), matches);
    // Here the matches lead and the anchors move to byte 1000. The row has 52 matches and still
    // expects nothing, because the one at byte 0 does not count and 51 are left, one too few.
    if (at_zero) return {name, 2000, {{0, imports}, {1000, anchors}}, expect};
    return {name, 2000, {{1, anchors}, {200, imports}}, expect};
}

// Rule 70: "string" at byte 0, then near the end the anchor chain whose last word follows a quote
// and `digits` digits, and word 218 right after it with a '2' eight bytes on.
PdfCase rule70(const char* name, i32 digits, u32 expect) {
    // The digits stand between the quote and word 805. The rows fix both ends of the accepted
    // range: 2 and 14 digits report 20437, while 1 and 15 do not. For 2 digits the middle of the
    // tail reads "12 after the opening quote, then word 805 with no separator.
    const std::string tail =
        cat({words({701, 450, 845}), "\"", digit_run(digits), w(805), w(218), "2"});
    // The tail is placed by its end: it starts at 200 minus its size, so its '2' is byte 199
    // whatever the digit count. More digits move the anchors towards the start and leave the end
    // where it is. The value 50000 is the container C, below the 0x10000 up to which rule 71 still
    // reports with word 480 absent or present.
    return {name, 200, {{0, w(1031)}, {200 - static_cast<i32>(tail.size()), tail}}, expect, 0, 50000};
}

// Rule 74: the anchor chain near the start, then letters and digits with no space from d+100 on;
// `space_at` puts one space at that offset from d (0: none).
PdfCase rule74(const char* name, i32 space_at, u32 expect) {
    // The order of the four words matters, since d below is worked out from the sizes of the first
    // two.
    const std::string head = words({1444, 185, 1702, 1501});
    // d is the offset of word 1702, the third word: the sizes of the two words before it plus one
    // separator byte after each. It has to be changed together with the head, or the space in the
    // next rows lands on the wrong byte.
    const i32 d = static_cast<i32>(w(1444).size() + w(185).size()) + 2;
    // The letters fill bytes 200 to 3699 and the digits 3700 to 8699, so the two runs meet with no
    // gap and cover the offsets around d+4196 where the rows put their space.
    std::vector<TextPiece> pieces{{0, head}, {200, run('q', 3500)}, {3700, digit_run(5000)}};
    // The space lands inside the digit run, so it relies on a later piece being written over an
    // earlier one. At d+4195 it stops the rule and at d+4196 it does not: the bytes from d+100 to
    // d+4195 are 4096 in number, and a space just after them no longer matters.
    if (space_at) pieces.push_back({d + space_at, " "});
    return {name, 10000, pieces, expect};
}

// Rule 79: two fromcharcode, word 916 150 bytes after the first, and the words the unescaped tail
// must hold; `escapes` pairs of backslash-n shorten the copy.
PdfCase rule79(const char* name, const std::string& words_tail, i32 escapes, u32 expect) {
    // The offsets depend on each other. The first word 1407 is at 9700 and word 916 at 9850, the
    // 150 bytes between them. The escapes start at 9560 and take two bytes each, so 60 pairs end
    // at 9680; more than 70 would run past 9700 into the first word 1407. With 60 pairs the copy
    // stays within 400 bytes, with 20 it is too long and nothing is reported.
    return {name,
            10000,
            {{100, digit_run(5500)},
             {9560, repeated("\\n", escapes)},
             {9700, w(1407)},
             {9720, w(1407)},
             {9850, w(916)},
             {9893, words_tail}},
            expect};
}

// Rule 80: the anchors, and the 200 bytes from f given the fingerprint hash; `blank` puts a space
// before f.
PdfCase rule80(const char* name, i32 length, i32 f, bool blank, u32 hash, u32 expect) {
    // Dictionary-2 word 251 begins seven bytes into the anchor word.
    const std::string head = w(619).substr(0, 7) + word2(251) + ">";
    // The head is padded with dots to 196 bytes and forge_hash brings the span to the 200 bytes
    // that give the wanted hash. A span that passes the end of the text is cut afterwards, which
    // spoils the hash: at f = 1300 it ends exactly at 1500 and stays whole, at f = 1350 just 150
    // bytes are left and the rule must not fire.
    std::string span = forge_hash(head + run('.', 196 - static_cast<i32>(head.size())), hash);
    if (f + 200 > length) span.resize(static_cast<size_t>(length - f));
    std::vector<TextPiece> pieces{{f, span}};
    if (blank) pieces.push_back({f - 1, " "});
    pieces.push_back({f < 400 ? 900 : 0, words({1031, 1285, 168, 1309, 628})});
    return {name, length, pieces, expect};
}

// Rule 83: the anchors and the character mix, and word 576 at the given offsets.
PdfCase rule83(const char* name, std::vector<i32> at, u32 expect) {
    // The digits, 30000 in all, are split into four runs so that bytes 10000, 20000, 30000 and
    // 40000 fall in the gaps between them. Word 576 can then be placed there without damaging a
    // run. The '+' run starts at 95500, after the last offset used by the rows, which is 93000.
    std::vector<TextPiece> pieces{{0, w(1031) + " " + repeated(words({1501}), 8)},
                                  {50, w(1031)},
                                  {11000, digit_run(8000)},
                                  {21000, digit_run(8000)},
                                  {31000, digit_run(8000)},
                                  {41000, digit_run(6000)},
                                  {95500, run('+', 10000)},
                                  {106000, run('=', 2000)}};
    // Both rows give nine offsets, and the pairs are taken in order. In the first row the 4th pair
    // is 70000 and 80000, 10000 bytes apart; in the second it is 70000 and 88000, 18000 apart,
    // which is too far. The ninth offset has no partner.
    for (i32 p : at) pieces.push_back({p, w(576)});
    // O is given as 300000, larger than the text of 110000 bytes, and C as 0x90000, so the rule
    // sees the size and container it asks for without a text of that size.
    return {name, 110000, pieces, expect, 300000, 0x90000};
}

// The rows follow the rule numbers. A row must get past the rules with lower numbers, so a changed
// text can make an earlier rule report instead, as the row of rule 70 with 1 digit shows: it
// expects rule 71's code. A new rule with loose conditions can break rows far from its own.
std::vector<PdfCase> pdf_cases() {
    // Four rows share this chain and differ in length alone: 250 and 500 report, 249 and 501 do
    // not, so both ends of the length range belong to it.
    const std::string chain1 = words({1501, 467, 1510, 1299, 1381, 658});
    const std::string chain5 = cat({words({168, 502, 701, 914, 701, 701, 1082}),
                                    words({1501, 1664, 298, 1387, 206, 1561, 1625, 206, 206, 1561, 1625}),
                                    words({44, 44, 168, 976, 168, 976, 168, 1387})});
    // Both rows of rule 6 use this chain, so 5001 against 5000 digits is the one difference
    // between them.
    const std::string chain6 =
        cat({words({168, 1501, 1082}), words({168, 1501, 298, 1625, 1625, 1172, 976, 298, 1172, 976, 976,
                                             1172, 976, 976, 1625, 1082})});
    // Word 480 of the second dictionary stands between words 1544 and 218. That is accepted while
    // C is at most 0x10000; at 0x10001 the same text must report nothing.
    const std::string rule71 = cat({words({701, 450}), w(845), w(1544), word2(480), w(218), ":2"});
    // Limits are tested on both sides where a row pair exists. For rule 72 the first words are at
    // byte 0 of 20000: the others at 19500 report, but at 18976, which is 20000 - 1024, the
    // distance equals the limit and nothing is reported. Rule 35 reports at length 5001 and not at
    // 5000, and rule 68 reports at 7200 digits and not at 7199. Change both rows of a pair
    // together when a limit moves.
    return {
        {"1 at 250", 250, {{0, chain1}}, 40016},
        {"1 at 500", 500, {{0, chain1}}, 40016},
        {"1 at 249", 249, {{0, chain1}}, 0},
        {"1 at 501", 501, {{0, chain1}}, 0},
        {"2", 14000,
         {{0, words({168, 1501})}, {100, repeated(words({853}), 101)}, {1000, repeated(words({1664}), 5)},
          {14000 - 15, w(189)}},
         40025},
        {"3", 6000,
         {{0, words({168, 853, 1716, 1716, 1407, 1407, 853, 853})},
          {5500, words({1716, 1716, 1716, 1716, 1716, 1716, 1716, 1716, 853, 976, 976, 976})}},
         40050},
        {"4", 4000,
         {{0, words({1501, 853, 1501})},
          {2500, words({1501, 1561, 1625, 976, 976, 1561, 1625, 976, 1501, 1387, 298})}},
         40078},
        {"5", 5000, {{0, chain5}}, 40079},
        {"6", 12000, {{0, chain6}, {1000, digit_run(5001)}}, 40087},
        {"6 with 5000 digits", 12000, {{0, chain6}, {1000, digit_run(5000)}}, 0},
        {"7", 8000,
         {{0, words({168, 1501, 1407, 491, 168, 1501, 1539, 1539, 298, 1625, 491, 491, 1501, 1539, 298,
                     1625, 189})}},
         40139},
        {"8", 8000,
         {{0, words({168, 168, 853, 1501, 1625, 1539, 298, 717, 1539, 1562, 491, 1501})},
          {7550, words({1501, 1082, 587, 1664, 1387, 1433, 1433, 1433, 1501, 1608, 1608, 1608, 1608, 701})}},
         40152},
        {"9", 6000,
         {{5700, words({189, 189, 189, 298, 1501, 1625, 134, 189, 1539, 236, 189, 1685, 189, 1702})}},
         40154},
        {"10", 27000,
         {{0, words({168, 298, 1625, 1539, 491})}, {100, repeated(words({818, 298, 1625}), 21)},
          {1000, digit_run(15001)}},
         40216},
        {"11", 4000,
         {{0, words({189, 1501, 189, 1501, 853, 1501, 1539, 1501, 1387, 1501, 1664, 1501})},
          {1000, digit_run(801)}},
         40220},
        {"12", 60000, {{0, digit_run(50001)}, {59800, words({1501, 124, 701, 1501, 853, 1539, 236})}}, 40221},
        {"13", 50000, {{0, words({1501, 168, 1608})}, {100, digit_run(5001)}, {49990, w(189)}}, 40226},
        {"14", 30000,
         {{0, w(1387)}, {100, digit_run(20001)}, {29750, words({1501, 124, 29, 298, 656, 1608, 189})}},
         40254},
        {"15", 8000, {{0, words({168, 1501, 298, 656, 1608, 1172, 1407, 189})}, {1000, digit_run(5001)}},
         40293},
        {"16", 80000, {{0, w(1387)}, {100, digit_run(60001)}, {79750, words({124, 29, 298, 1608, 189})}},
         40307},
        {"17 (suspicious)", 1000,
         {{0, words({168, 168, 168, 168, 168, 1501, 298, 298, 298, 717, 168, 1501, 1193, 1433, 1193, 1433,
                     1193, 1433, 1193, 1433, 254})}},
         10044},
        {"18", 500, {{0, words({168, 189, 168, 1719, 468, 254, 1501, 1387, 1501, 1501, 189, 1442})}}, 10046},
        {"19", 500, {{0, words({1387, 189, 168, 503, 491, 503, 189, 142})}}, 10048},
        {"20", 1000,
         {{0, words({1501, 1501, 1501, 1501, 1501, 1501, 168, 491, 168, 1625, 468, 1488, 298, 298, 189})}},
         10066},
        {"20 with five of word 1501", 1000,
         {{0, words({1501, 1501, 1501, 1501, 1501, 168, 491, 168, 1625, 468, 1488, 298, 298, 189})}}, 0},
        {"21 (suspicious)", 10500,
         {{0, words({168, 1501, 853, 189})}, {200, repeated(words({1501, 853}), 50)}}, 10070},
        {"22", 21000,
         {{0, cat({repeated(words({298, 1625, 710}), 5), words({168, 503, 701, 168, 298, 1625, 701, 491})})}},
         10071},
        {"22 with four chains", 21000,
         {{0, cat({repeated(words({298, 1625, 710}), 4), words({168, 503, 701, 168, 298, 1625, 701, 491})})}},
         0},
        {"23", 1000, {{0, words({853, 853, 1625, 1625, 976, 976, 1478, 672})}}, 10073},
        rule24("24 with 52 matches (suspicious)", 52, false, 10074),
        rule24("24 with 51 matches", 51, false, 0),
        rule24("24 with 52 matches, the first at byte 0", 52, true, 0),
        {"25", 500, {{0, words({1561, 791, 717, 717, 1525, 1625, 491})}}, 10172},
        {"26", 500, {{0, words({298, 1608, 976, 1625, 1625, 717, 189})}}, 10176},
        {"27", 700, {{0, words({503, 1260, 1219})}}, 10177},
        {"27 at 800", 800, {{0, words({503, 1260, 1219})}}, 0},
        {"28", 500, {{0, words({796, 194, 1623, 618, 1381, 484, 1608, 1307})}}, 10181},
        {"29", 2000, {{0, words({168, 298, 1625, 1433, 576, 491, 121, 121, 121})}}, 10185},
        {"30", 120, {{0, words({1082, 701, 853, 104, 1664, 189})}}, 10209},
        {"31", 6000,
         {{0, words({168, 189, 168, 168, 491, 1172, 1562, 587, 168, 491, 168, 491, 1561, 503, 689})},
          {5960, w(484)}},
         10263},
        {"32", 200, {{100, w(846)}}, 212},
        {"32 by word 1616", 200, {{100, w(1616)}}, 212},
        {"32 with word 1501 in the first 50 bytes", 200, {{40, w(1501)}, {100, w(846)}}, 0},
        {"32 with C = 0x40000", 200, {{100, w(846)}}, 0, 0, 0x40000},
        {"33", 500, {{0, words({189, 1562, 1285, 503, 1625, 1387})}}, 214},
        {"33 with word 930", 500, {{0, words({189, 1562, 1285, 503, 1625, 1387, 930})}}, 0},
        {"34", 200, {{0, words({121, 121, 121, 1699})}}, 215},
        {"35", 6000, {{0, words({761, 1433, 1562, 1193})}}, 218},
        {"35 at 5001", 5001, {{0, words({761, 1433, 1562, 1193})}}, 218},
        {"35 at 5000", 5000, {{0, words({761, 1433, 1562, 1193})}}, 0},
        {"36", 1000, {{0, words({957, 168, 1562, 189})}}, 219},
        {"37", 1000, {{0, words({503, 98, 1562, 717, 484, 1625, 189})}}, 220},
        {"38", 200, {{50, w(1485)}}, 222},
        {"38 by word 1609", 200, {{50, w(1609)}}, 222},
        {"38 a text encoded to base 64", 200, {{50, "var b = btoa(s);"}}, 0},
        {"39", 4000, {{0, words({298, 298, 345, 717, 189, 1562, 189})}}, 223},
        {"40", 200, {{0, words({643, 189})}}, 224},
        {"41", 200, {{0, words({1625, 233, 853, 647})}}, 26},
        {"42", 200, {{0, words({1625, 853, 1247})}}, 28},
        {"42 by word 757", 200, {{0, words({1625, 853, 757})}}, 28},
        {"42 a text helper masking bytes", 200, {{0, "try { c = s.charCodeAt(i) & 0x7f; } catch (e) { app.alert(e); }"}},
         0},
        {"43", 2000, {{0, words({1625, 503, 189, 1562, 717, 484})}, {100, digit_run(900)}}, 37},
        {"43 with 800 digits", 2000, {{0, words({1625, 503, 189, 1562, 717, 484})}, {100, digit_run(800)}},
         0},
        {"44", 200, {{0, words({1625, 853, 647})}}, 38},
        {"45", 9000, {{0, words({189, 1625, 1433, 717, 254, 957, 1193, 1193, 1193, 1193, 1562, 1562, 1562, 1562})}},
         39},
        {"46", 3200, {{0, words({189, 189})}, {100, run('(', 20)}}, 41},
        {"47", 1000, {{0, words({1193, 1193, 1193, 1193, 1625, 1433, 1562, 189}, ".")}}, 43},
        {"48", 1000,
         {{0, words({503, 717, 853, 189, 1625})}, {100, run(' ', 300)}, {500, digit_run(40)}}, 49},
        {"49", 500, {{0, words({1087, 995, 853}, ".")}, {100, run('e', 20)}}, 50},
        {"50", 1000, {{0, words({1452})}, {100, run('7', 100)}}, 74},
        {"51", 120, {{0, words({168, 636, 233, 1193, 1625, 1193})}}, 30018, 0, 0, 120000},
        {"51 with W0 = 100999", 120, {{0, words({168, 636, 233, 1193, 1625, 1193})}}, 0, 0, 0, 100999},
        {"52", 16000, {{15000, cat({words({636, 298, 1625}), w(1539), w(1562)})}}, 30020},
        {"52 with the last pair 7 bytes apart", 16000,
         {{15000, cat({words({636, 298, 1625}), words({1539, 1562})})}}, 0},
        {"53", 300, {{0, words({785, 298, 1625, 1433})}}, 30022},
        {"54", 4000,
         {{0, w(853)}, {100, run('%', 600)}, {1500, w(853)}, {1600, w(1625)}, {1700, w(1561)},
          {2000, w(206)}, {2100, w(206)}, {2200, words({298, 224})}, {2300, w(1625)}, {2400, w(1625)}},
         30041},
        {"54 without 1625 after u: 1561 is sought from the start", 4000,
         {{0, w(853)}, {100, run('%', 600)}, {800, w(1625)}, {900, w(1625)}, {1000, w(1625)},
          {1500, w(853)}, {1700, w(1561)}, {2000, w(206)}, {2100, w(206)}, {2200, words({298, 224})}},
         30041},
        {"55", 5000, {{0, words({853, 853, 1625, 1561, 206, 206, 468, 298, 853})}}, 30042},
        {"56", 20000, {{0, words({168, 1539, 236, 121})}}, 30044},
        {"57", 2500, {{0, words({168, 853, 853, 853, 853, 1625})}}, 30050},
        {"58", 500, {{0, words({233, 1625, 1539, 484, 1172, 1172})}}, 30061},
        {"59", 500, {{0, words({749, 1625})}}, 30064},
        {"60", 3000, {{0, words({168, 1082, 853, 1530})}}, 30085},
        {"61", 500, {{0, words({1219, 1664, 1664, 298, 1664, 1219, 1664})}}, 30089},
        {"62", 500, {{0, words({701, 1664, 1664, 168, 1539, 1539, 484, 1307})}}, 30090},
        {"63", 12000, {{9000, words({168, 1562, 1561, 1562, 168, 1562, 717})}, {11950, w(189)}}, 30092},
        {"64", 5000, {{0, words({298, 853, 853, 1625, 1561, 1625, 206, 206, 1561, 468, 298})}}, 30122},
        {"65", 5000, {{4600, words({168, 298, 1625, 206, 1625, 717})}}, 30125},
        {"66", 12000, {{0, words({1082, 1144, 168, 168, 1625, 1625, 1172, 206, 1172, 206})}}, 30159},
        {"67", 600, {{0, words({1031, 1195, 1270, 1172, 491})}}, 30240},
        {"68", 15000, {{0, words({1685, 989, 1702, 701, 468})}, {100, digit_run(7200)}}, 30259},
        {"68 with 7199 digits", 15000, {{0, words({1685, 989, 1702, 701, 468})}, {100, digit_run(7199)}}, 0},
        {"69", 8000, {{0, words({1261, 1608, 1401, 656, 298, 656, 1407})}}, 30273},
        rule70("70 with 2 digits", 2, 20437),
        rule70("70 with 14 digits", 14, 20437),
        // One digit misses rule 70, and rule 71 then holds for the same text.
        rule70("70 with 1 digit", 1, 20438),
        rule70("70 with 15 digits", 15, 0),
        {"71", 100, {{44, rule71}}, 20438},
        {"71 with C = 0x10000", 100, {{44, rule71}}, 20438, 0, 0x10000},
        {"71 with C = 0x10001 and word 480 between", 100, {{44, rule71}}, 0, 0, 0x10001},
        {"72", 20000, {{0, words({189, 503, 491, 1031, 1031})}, {19500, words({1561, 1608, 134})}}, 20450},
        {"72 with r - v = L - 1024", 20000,
         {{0, words({189, 503, 491, 1031, 1031})}, {18976, words({1561, 1608, 134})}}, 0},
        {"73", 2000, {{100, words({450, 845, 1544, 218})}}, 20451},
        rule74("74", 0, 20452),
        rule74("74 with a space at d+4196", 4196, 20452),
        rule74("74 with a space at d+4195", 4195, 0),
        {"75", 20000,
         {{0, words({1501, 701, 841, 1387})}, {100, digit_run(9000)}, {9101, run('%', 4200)},
          {13302, run('\'', 3300)}, {19900, words({853, 701})}},
         20453},
        {"76", 5000,
         {{10, w(676)}, {100, run('%', 1200)}, {1301, digit_run(3300)}, {4650, w(1501)}, {4800, w(503)},
          {4970, w(189)}},
         20531, 0, 0, 0, 8500},
        {"77", 70000,
         {{0, words({1031, 701, 1135, 1096, 219, 219, 314, 1031, 701, 1135, 1096, 219, 852})},
          {1000, words({1077, 1228, 860})}, {2000, digit_run(40000)}},
         20623},
        {"78", 10000, {{0, w(135)}, {200, digit_run(5500)}, {9000, words({1451, 1407})}}, 20653},
        rule79("79", cat({"[\\\"join\\\"] ", "domain\\n= ", w(1451)}), 60, 20695),
        rule79("79 with a backslash before x", cat({"[\\\"join\\\"] ", "domain\\x= ", w(1451)}), 60, 0),
        rule79("79 with the copy longer than 400 bytes", cat({"[\\\"join\\\"] ", "domain\\n= ", w(1451)}), 20,
               0),
        rule80("80", 1500, 500, true, 0x1F08AD1Fu, 20708),
        rule80("80 with another hash", 1500, 500, true, 0x1F08AD1Eu, 0),
        rule80("80 without the blank before f", 1500, 500, false, 0x1F08AD1Fu, 0),
        rule80("80 at byte 0", 1500, 0, false, 0x1F08AD1Fu, 0),
        rule80("80 with the span ending at the end of the text", 1500, 1300, true, 0x1F08AD1Fu, 20708),
        rule80("80 with the span cut by the end of the text", 1500, 1350, true, 0x1F08AD1Fu, 0),
        {"81", 200, {{50, cat({words({1685}), w(1641), ".", word2(213)})}}, 20709},
        {"81 without a '.' in f+8 .. f+18", 200, {{50, cat({words({1685}), w(1641), "-----------", word2(213)})}},
         0, 0, 0},
        {"82", 3000,
         {{0, cat({w(1025), " ", words({1353, 914, 1082, 1082, 1082, 491})})},
          {200, cat({words({701}), word2(501), words({118, 101})})},
          {300, cat({words({701}), word2(501), words({118, 101})})},
          {400, cat({words({701}), word2(501), words({118, 101})})},
          {1000, cat({words({1031, 1625}), word2(326)})},
          {1300, repeated(words({1031}) + "..........", 5)}},
         20809},
        {"82 with two anchors of 701 missing word 501", 3000,
         {{0, cat({w(1025), " ", words({1353, 914, 1082, 1082, 1082, 491})})},
          {200, cat({words({701}), word2(501), words({118, 101})})},
          {300, cat({words({701}), words({118, 101})})},
          {400, cat({words({701}), words({118, 101})})},
          {1000, cat({words({1031, 1625}), word2(326)})},
          {1300, repeated(words({1031}) + "..........", 5)}},
         0},
        rule83("83 with g = 9 and 4 pairs", {10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000},
               20810),
        rule83("83 with g = 9 and the 4th pair too far apart",
               {10000, 20000, 30000, 40000, 50000, 60000, 70000, 88000, 93000}, 0),
    };
}

// The fixture's list, feature set and state are used again for many texts within one test, so
// load() has to renew whatever a run of the rules can leave behind.
class PdfScriptRulesTest : public RuleScanTest {
protected:
    // The case's texts on a fresh list and feature set, with the text features the rule-stage
    // driver sets.
    void load(const PdfCase& c) {
        // The old list goes first, while its pointer is still held; creating over it would lose
        // its entries. A fresh list also keeps the codes of the last case out of codes(). The
        // ASSERT macros return from load() alone and need it to return void.
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        // Feature values set for the previous text must not reach the next one, so the set is
        // renewed as well.
        features_destroy(features, services);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        const std::string text = compose(c.length, c.pieces);
        // A scan text of dots holds no words, so what the rules find in such a case comes from the
        // working text.
        const std::string scan_text = c.scan_length ? run('.', c.scan_length) : text;
        set_texts(scan_text, text, text, c.size ? c.size : -1);
        state.content_type = CONTENT_PDF_SCRIPT;
        // Written for each case, also when it is 0, so that the C of an earlier row does not stay
        // in the state.
        state.container_value = c.container;
        // Comes after set_texts, so the case's own value is the one that stays.
        if (c.start_length) state.working_length_at_start = c.start_length;
        // Needs the new feature set and the length and histogram of the text now loaded, so it
        // runs last.
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    }

    // The single piece starts at 0 and is as long as the text, so no filler is added. The last 0
    // is the expected code, which load() does not read; the test makes its own checks.
    void load_text(const std::string& text) { load({"text", static_cast<i32>(text.size()), {{0, text}}, 0}); }
};

// The checks in the loop are EXPECT, so one wrong row does not hide the others, and the trace puts
// the row's name in the failure message.
TEST_F(PdfScriptRulesTest, EachRuleWithItsTextAndTheNearMisses) {
    for (const PdfCase& c : pdf_cases()) {
        SCOPED_TRACE(c.name);
        load(c);
        EXPECT_EQ(rules_pdfscript_set1(&state, list), STATUS_OK);
        if (c.expect) {
            // Comparing the whole vector checks the count as well as the code. Rows marked
            // suspicious expect a single code too, though the set goes on after it, so no later
            // rule may hold for their texts.
            EXPECT_EQ(codes(), std::vector<u32>{c.expect});
        } else {
            EXPECT_TRUE(codes().empty()) << "reported " << (codes().empty() ? 0 : codes()[0]);
        }
    }
}

// Rule 17 is met first and its report is in the list when rule 38 runs, which is what makes the
// order of the two entries worth checking.
TEST_F(PdfScriptRulesTest, SuspiciousReportsLetTheSetGoOnAndADefiniteOneGoesInFront) {
    // Rule 17 (suspicious), then rule 38 (definite); rule 40 would hold too but the set has ended.
    load_text(cat({words({168, 168, 168, 168, 168, 1501, 298, 298, 298, 717, 168, 1501, 1193, 1433, 1193,
                          1433, 1193, 1433, 1193, 1433, 254}),
                   words({1485, 643, 189})}));
    EXPECT_EQ(rules_pdfscript_set1(&state, list), STATUS_OK);
    // The definite code 222 comes first although it was reported second. Code 224 is missing
    // although words 643 and 189 are in the text, which shows that the set ended at rule 38.
    EXPECT_EQ(codes(), (std::vector<u32>{222, 10044}));
    // ASSERT, because the next line reads through the pointer.
    ASSERT_NE(list->head, nullptr);
    EXPECT_EQ(list->head->name_class, 32);
}

// The first run is the control: it shows that the text reports 222 while nothing is suppressed, so
// the 224 of the second run can come from the suppression alone.
TEST_F(PdfScriptRulesTest, SuppressedCodeLetsTheNextRuleReport) {
    load_text(words({1485, 643, 189}));
    EXPECT_EQ(rules_pdfscript_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{222});
    suppress(222);
    // The reload empties the list but must leave the suppression in force, otherwise the second
    // run would report 222 again.
    load_text(words({1485, 643, 189}));
    EXPECT_EQ(rules_pdfscript_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{224});
}

TEST_F(PdfScriptRulesTest, FailureStatusOfTheReportIsReturned) {
    load_text(words({1485, 643, 189}));
    // Set after the load, since creating the list and the feature set may allocate too and would
    // use up the fault. The first allocation of the run is then the one for the report of rule 38.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_pdfscript_set1(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    // A report that could not be stored leaves no entry behind, and rule 40, whose words are also
    // in the text, is not tried in its place.
    EXPECT_TRUE(codes().empty());
}

TEST_F(PdfScriptRulesTest, WorkBufferOfTheUnescapedTail) {
    const PdfCase c = rule79("79", cat({"[\\\"join\\\"] ", "domain\\n= ", w(1451)}), 60, 20695);
    load(c);
    // Counted after the load, so the list and the feature set are part of the base and a
    // difference later comes from the rules.
    const u64 live = test_host_stats(host).live_blocks;
    // Without the buffer the rule is skipped, the set still ends as a scan that could not run.
    test_host_fail_allocation(host, 1);
    // The first allocation in this run is the work buffer, not a report. The status must still
    // tell the caller that the scan was incomplete, although the list is simply empty.
    EXPECT_EQ(rules_pdfscript_set1(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
    // With it the rule reports, and the buffer is given back (the report's entry stays).
    EXPECT_EQ(rules_pdfscript_set1(&state, list), STATUS_OK);
    // The same state and list are used without a new load, so this also checks that the failed run
    // left them fit for another one.
    EXPECT_EQ(codes(), std::vector<u32>{20695});
    // The one block more is the entry of the report. If the work buffer were kept, the count would
    // be live + 2.
    EXPECT_EQ(test_host_stats(host).live_blocks, live + 1);
}

TEST_F(PdfScriptRulesTest, Guards) {
    // The text would report 222, so an empty list after the bad calls shows that they returned
    // before a rule could report.
    load_text(words({1485}));
    EXPECT_EQ(rules_pdfscript_set1(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_pdfscript_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
    // The calls get a copy so that the fixture's own state stays whole for the teardown. Setting
    // the copy back before the next change leaves one thing missing at a time, so a failure points
    // to a single guard.
    ScanState copy = state;
    copy.scan_text = nullptr;
    EXPECT_EQ(rules_pdfscript_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.working_text = nullptr;
    EXPECT_EQ(rules_pdfscript_set1(&copy, list), STATUS_BAD_ARGUMENT);
    // The span itself is present and has a length of 200, but its bytes are null, so checking the
    // span pointer or the length would not catch it.
    ByteSpan no_bytes{nullptr, 200};
    copy = state;
    copy.working_text = &no_bytes;
    EXPECT_EQ(rules_pdfscript_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.word_index = nullptr;
    EXPECT_EQ(rules_pdfscript_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.services = nullptr;
    EXPECT_EQ(rules_pdfscript_set1(&copy, list), STATUS_BAD_ARGUMENT);
    // The bad calls that were given a list all shared this one, so a single check covers them.
    EXPECT_TRUE(codes().empty());
    // Without a feature set the features read as 0; the punctuation block is not needed.
    copy = state;
    // Both are taken away in the same call. Rule 38 reports from its word and needs no feature, so
    // 222 is still expected, along with STATUS_OK.
    copy.features = nullptr;
    copy.punctuation = nullptr;
    EXPECT_EQ(rules_pdfscript_set1(&copy, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{222});
}

}  // namespace
