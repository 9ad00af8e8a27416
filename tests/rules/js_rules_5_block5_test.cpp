// JavaScript rule function 5, block 5: firing texts with the real words (each rule's own code and
// class, past the blocks before it), the near misses where a boundary decides, an exact sample
// made to hash to its fingerprint, the report protocol and the work buffer failing.
#include <string>
#include <vector>

#include "module/char_class.h"
#include "module/features.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

class JsRules5Block5Test : public RuleScanTest {
protected:
    // The working text as the rule stage hands it over (scan and raw texts the same unless scan
    // is given); fail_at: the host's allocation request that fails during the rules (0: none).
    Status run(const std::string& text, u64 fail_at = 0, const std::string& scan = "", i64 size = -1) {
        fresh_list();
        if (scan.empty())
            set_text(text, size);
        else
            set_texts(scan, text, text, size);
        EXPECT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        return run_rules(rules_js_set5, fail_at);
    }
};

struct Case {
    const char* name;
    std::string text;
    u32 code;  // 0: nothing reported
    i32 name_class;
};

// A sample of n bytes from `prefix` whose host hash is target, its last four bytes chosen so; the
// filler byte is varied until none of them is a blank (a rule that drops blanks must see them).
std::string sample_hashing_to(const std::string& prefix, i32 n, u32 target) {
    for (char f = 'a'; f <= 'z'; ++f) {
        const std::string body = cat({prefix, std::string(static_cast<size_t>(n - 4) - prefix.size(), f)});
        const std::string s = forge_hash(body, target);
        bool blank = false;
        for (size_t i = s.size() - 4; i < s.size(); ++i)
            blank = blank || char_is(static_cast<u8>(s[i]), CHAR_BLANK) || static_cast<u8>(s[i]) <= 0x20;
        if (!blank) return s;
    }
    ADD_FAILURE() << "no sample without blanks";
    return prefix;
}

// Rule 9: four 1216 and three 421, the chain 421 1327 1639 1677 right after the first 1216, word
// 185 less than 100 bytes from the end with the chain 379 1019 1216 after it, `bars` of '|' and
// dots for the punctuation share.
std::string rule9(i32 bars, i32 length = 800, std::vector<TextPiece> more = {}) {
    std::vector<TextPiece> pieces = {
        {0, words({1216, 421, 1327, 1639, 1677})},
        {200, words({1216, 421, 1216, 421})},
        {100, std::string(static_cast<size_t>(bars), '|')},
        {length - 80, words({185, 379, 1019, 1216})}};
    pieces.insert(pieces.end(), more.begin(), more.end());
    return compose(length, pieces, '.');
}

// Rule 10: the chain 1494 853 152 1144 with dictionary-2 word 71 after it, "/stat" right before
// word 1039, word 1720 `gap` bytes after 1144, and 150 of '%'.
std::vector<TextPiece> rule10_pieces(i32 at, i32 gap) {
    const std::string chain = words({1494, 853, 152, 1144});
    const i32 a = at + static_cast<i32>(chain.size()) - static_cast<i32>(word(1144).size()) - 1;
    return {{at, cat({chain, word2(71)})},
            {a + 40, cat({word2(106), word(1039)})},
            {a + gap, word(1720)},
            {a + gap + 20, std::string(150, '%')}};
}

// Rule 17: twelve of word 1501 from offset 0, word 1031 first at `at` with the chain 393 1702
// 1285 206 701 after it (its last word 34 bytes on).
std::string rule17(i32 at) {
    return compose(9000, {{0, repeated(word(1501) + " ", 12)}, {at, words({1031, 393, 1702, 1285, 206, 701})}},
                   ' ');
}

// Rule 16: four of word 503 and 1327 after them; between two occurrences of word 468 400 bytes
// apart, a sample whose bytes without its blanks hash to the rule's fingerprint (a blank put
// back in the text after the hashing).
std::string rule16(bool exact) {
    const std::string head = word(468);
    std::string s = sample_hashing_to(head, 399, 0x4110319Cu);
    if (!exact) s[10] = static_cast<char>(s[10] + 1);
    s = cat({head, " ", s.substr(head.size())});
    return compose(40000, {{0, words({503, 503, 503, 503, 1327})}, {100, s}, {500, word(468)}}, ' ');
}

// Rule 3: the chain 1494 853 441, word 1686 and 1327 after it with `sample` (dictionary-2 word 557
// or 173) 100 bytes before word 407; '%' everywhere else.
std::string rule3(const std::string& sample) {
    return compose(1000, {{0, words({1494, 853, 441})}, {40, cat({words({1686, 1327}), sample})}, {150, word(407)}},
                   '%');
}

// Rule 29: the chain 393 1174 116 at 0, word 1592 at 100, two of 1544, one more 1174 at 1000 and
// the chain 1174 1382 at 1500, letters around; a space at `space` (0: none).
std::string rule29(i32 space) {
    std::vector<TextPiece> pieces = {{0, words({393, 1174, 116})},
                                     {100, word(1592)},
                                     {700, cat({word(1544), word(1544)})},
                                     {1000, word(1174)},
                                     {1500, words({1174, 1382})}};
    if (space) pieces.push_back({space, " "});
    return compose(2000, pieces, 'q');
}

// Rule 42: ten "var; " at 0, the chain 168 491 393 1451 at 9200 and ten more "var; " after it,
// letters around.
std::string rule42() {
    return compose(10000, {{0, repeated(word(1501) + "; ", 10)},
                           {9200, words({168, 491, 393, 1451})},
                           {9600, repeated(word(1501) + "; ", 10)}},
                   'q');
}

// Rule 24: the chain 579 1105 before the chain 1494 853 441, words 1686 1327 1385 and then 407
// after it, the chain 1431 193 1105 after 407, one more 579 and 60 of '%'.
std::string rule24(i32 gap) {
    return compose(5000, {{0, words({579, 1105})},
                          {100, word(579)},
                          {200, words({1494, 853, 441})},
                          {240, words({1686, 1327, 1385})},
                          {221 + gap, word(407)},
                          {400, words({1431, 193, 1105})},
                          {1000, std::string(60, '%')}},
                   ' ');
}

// Rule 33: dictionary-2 word 130 and word 761 at the start, word 448 near the end, two single
// quotes and one '[' for the one '(' of 448, among upper- and lower-case letters of every kind.
std::string rule33(i32 quotes) {
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    return over(fill(letters, 2000), {{0, word2(130)},
                                      {50, word(761)},
                                      {1000, cat({std::string(static_cast<size_t>(quotes), 0x27), "["})},
                                      {1900, word(448)}});
}

// Rule 2: four of the pair 1494 853, the chain 1494 853 441 with 1686 and 407 after it, one more
// 441, 300 digits; '%' everywhere else. The scan text is to be more than twice as long.
std::string rule2() {
    return compose(5000, {{0, words({1494, 853, 441})},
                          {40, word(1686)},
                          {150, word(407)},
                          {1000, repeated(words({1494, 853}), 3)},
                          {2000, word(441)},
                          {3000, std::string(300, '1')}},
                   '%');
}

// Rule 35: word 1305 at 0 and 250 more from 1500, 1174 past half the text, 1702 near the end, the
// counts of 547, 168, 1031 and 1561; digits and ';' around. The object is to be 5000 bytes longer.
std::string rule35() {
    return over(fill("11;", 8000), {{0, word(1305)},
                                    {1500, repeated(word(1305) + ";", 249)},
                                    {4200, cat({word(547), ";", repeated(word(168) + ";", 6), word(1031), ";",
                                                repeated(word(1561) + ";", 4)})},
                                    {5000, word(1174)},
                                    {7000, word(1702)}});
}

// Rule 1: from the first word 571 at 500, 100 bytes made to hash to `target`; the counts of 571,
// 301, 1573 and 863; the chain 1382 189 916 at 2000, 1382 301 after it and one more 1382 at 4700.
std::string rule1(u32 target) {
    return compose(5000, {{500, forge_hash(cat({word(571), std::string(96 - word(571).size(), 'p')}), target)},
                          {1000, cat({repeated(word(571) + " ", 11), repeated(word(301) + " ", 4), words({1573, 1573, 863})})},
                          {2000, words({1382, 189, 916})},
                          {2100, words({1382, 301})},
                          {4700, word(1382)}},
                   ' ');
}

// Rule 5: the bash head, one 189 at 150 with 761 after it and 80 bytes from it made to hash to
// `target`; half letters, the rest mostly '$'.
std::string rule5(u32 target) {
    const std::string sample = forge_hash(cat({words({189, 761}), fill("q$", 76 - static_cast<i32>(words({189, 761}).size()))}), target);
    return over(fill("q$", 300), {{0, word2(118)}, {50, "$$$$$$"}, {150, sample}});
}

// Rule 34: word 427 at 100 with dictionary-2 word 369 10 bytes on and word 1689 before it; the
// counts of 1184, 202, 1382 and 1561; from the first word 480 at 3000 1000 bytes with its four
// 480 and one 491, made to hash to `target`, then 1685; the chain 1561 .. 1652 after it.
std::string rule34(u32 target) {
    const std::string body = cat({repeated(word(480) + " ", 4), word(491), " "});
    const std::string sample = forge_hash(cat({body, std::string(996 - body.size(), 'p')}), target);
    return compose(10000, {{50, word(1689)},
                           {100, word(427)},
                           {110, word2(369)},
                           {300, words({1184, 202, 1382, 1382, 1382})},
                           {3000, cat({sample, word(1685)})},
                           {6000, words({1561, 1315, 1685, 104, 1652, 1652, 1652})}},
                   ' ');
}

// Rule 15: the chain 1196 1278 1010 195 at 1000, the chain 1544 528 after it, 5000 of '0' and no line
// break after it (`lf`: one there, 0: none).
std::string rule15(i32 lf) {
    std::vector<TextPiece> pieces = {{1000, words({1196, 1278, 1010, 195})},
                                     {1100, words({1544, 528})},
                                     {2000, std::string(5000, '0')}};
    if (lf) pieces.push_back({lf, "\n"});
    return compose(70000, pieces, ' ');
}

// Rule 20: the chain 794 794 150 after word 1117, word 1416 with dictionary-2 words 19, 15 and 144
// after it, words 1717 and 334 before word 885 `gap` bytes after 1117.
std::string rule20(i32 gap) {
    return compose(2000, {{300, words({1117, 794, 794, 150})},
                          {400, cat({word(1416), " ", word2(19), " ", word2(15), " ", word2(144)})},
                          {300 + gap - 50, words({1717, 334})},
                          {300 + gap, word(885)}},
                   ' ');
}

// Rule 31: the chain 1717 701 168 1584 236 at 0, 1416 236 with dictionary-2 word 496 after it,
// four more 236, three of 334, and word 181 700 bytes on.
std::string rule31(bool sample) {
    return compose(1000, {{0, words({1717, 701, 168, 1584, 236})},
                          {100, words({1416, 236})},
                          {130, sample ? word2(496) : std::string("xx")},
                          {300, repeated(word(236) + " ", 4)},
                          {400, repeated(word(334) + " ", 3)},
                          {700, word(181)}},
                   ' ');
}

// Rule 12: the bash head with word 1689, four of 1382, dictionary-2 word 369 and 150 bytes on the
// chain 1561 .. 355 past half the text; the sample `before` bytes before the chain's last word.
std::string rule12(i32 before) {
    const std::string chain = words({1561, 1315, 1685, 104, 716, 1652, 118, 355});
    const i32 a = 3000 + static_cast<i32>(chain.size() - word(355).size()) - 1;
    return compose(5000, {{0, cat({word2(118), " ", word(1689)})},
                          {100, repeated(word(1382) + " ", 4)},
                          {a - before, word2(369)},
                          {3000, chain}},
                   ' ');
}

// Rule 37: word 1305 at 0 and 600, 48 more, word 168 just before the second, five of 1174 with
// the chain 1702 1174 near the end, the counts of 393, 168 and 1561; digits, letters and ';'.
std::string rule37() {
    return over(fill("111qq;", 7000), {{0, word(1305)},
                                       {590, cat({word(168), ";", word(1305)})},
                                       {2000, repeated(word(1305) + ";", 48)},
                                       {3000, repeated(word(1174) + ";", 4)},
                                       {4000, cat({words({393, 168}, ";"), repeated(word(1561) + ";", 2)})},
                                       {6950, words({1702, 1174}, ";")}});
}

// Rule 43: word 916 near the end with two var, 1451, 1700, 1407 and ten 1305 after it, word 189
// at the end, 400 double quotes; ';' everywhere else.
std::string rule43() {
    return compose(40000, {{10000, std::string(400, 0x22)},
                           {39100, cat({words({916, 1501, 1501, 1451, 1700, 1407}), repeated(word(1305) + " ", 10)})},
                           {39960, word(189)}},
                   ';');
}

// Rule 44: the chain 1592 168, word 440, the chain 761 916 1144 721 past half the text with one
// more 761, the chain 75 916 at the end, four backquotes; bytes of many kinds around.
std::string rule44(i32 backquotes) {
    std::string kinds;
    for (char c = 'a'; c <= 'z'; ++c) kinds += c;
    for (char c = 'A'; c <= 'Z'; ++c) kinds += c;
    for (char c = '0'; c <= '9'; ++c) kinds += c;
    return over(fill(kinds, 800), {{0, words({1592, 168})},
                                   {100, word(440)},
                                   {200, std::string(static_cast<size_t>(backquotes), '`')},
                                   {500, words({761, 916, 1144, 721})},
                                   {600, word(761)},
                                   {760, words({75, 916})}});
}

// Rule 8: word 86 at 2000 after `before` and again at 400000, 'a' everywhere else; a line break
// at `lf` (0: none).
std::string rule8(char before, i32 lf) {
    std::vector<TextPiece> pieces = {{1999, cat({std::string(1, before), word(86)})}, {400000, word(86)}};
    if (lf) pieces.push_back({lf, "\n"});
    return compose(530000, pieces, 'a');
}

// Rule 22: fourteen lines of 300 bytes starting with '#' but for `other` of them after the first,
// the chain 955 1382 in the second, word 1561 and then word 307 (dictionary-2 word 96 at its
// start) after them.
std::string rule22(i32 other) {
    std::string lines;
    for (i32 i = 0; i < 14; ++i)
        lines += cat({std::string(1, i >= 1 && i <= other ? 'q' : '#'), std::string(298, 'q'), "\n"});
    return over(cat({lines, std::string(800, 'q')}),
                {{310, words({955, 1382})}, {1000, word(1561)}, {4500, cat({word(307), "\r\n"})}});
}

// Rule 27: eval with no letters around at 10000, the counts of 689, 1031, 168, 1561 and two var,
// the chain 1561 139 1332; letters, digits, single quotes, backslashes and other punctuation.
std::string rule27() {
    return over(fill("abcdefghi01234'\\;,.", 24000), {{10000, cat({";", word(189), ";"})},
                                                        {11000, repeated(word(689) + ";", 4)},
                                                        {12000, cat({words({1031, 1031, 1501, 1501}, ";"), words({1561, 139, 1332})})},
                                                        {13000, repeated(word(168) + ";", 50)}});
}

// Rule 28: one function and one var near the start, word 491 at 106000 with six of 189 and of 503
// before the next 491, the chain 980 829 164 15 after it; letters, no spaces.
std::string rule28(i32 space) {
    std::vector<TextPiece> pieces = {{100, words({168, 1501}, ";")},
                                     {106000, cat({word(491), ";", repeated(words({189, 503}, ";"), 6)})},
                                     {107000, cat({word(491), ";", words({980, 829, 164, 15}, ";")})}};
    if (space) pieces.push_back({space, " "});
    return compose(110000, pieces, 'q');
}

// Rule 36: word 301 at 100, 400000 and 405000, the chain 198 1382 301 934 after it, one each of 1573 and
// 761, ten of 571; upper- and lower-case letters of every kind.
std::string rule36() {
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    return over(fill(letters, 420000), {{100, word(301)},
                                        {1000, cat({words({1573, 761}, ";"), repeated(word(571) + ";", 10)})},
                                        {400000, word(301)},
                                        {405000, word(301)},
                                        {410000, words({198, 1382, 301, 934})}});
}

// Rule 38: 101 of 1305 from 0 with the chain 1473 298 after the first, 1442 1200 bytes on, the
// counts between the first 1305 and word 1232 at 2500.
std::string rule38() {
    return compose(3000, {{0, cat({words({1305, 1473, 298}), repeated(word(1305) + ";", 100)})},
                          {1200, word(1442)},
                          {1300, cat({words({503, 981, 293, 236, 139}), repeated(word(1501) + " ", 10),
                                      repeated(word(168) + " ", 8)})},
                          {2500, word(1232)}},
                   ' ');
}

// Rule 40: 501 of 1305, word 1709, dictionary-2 word 358 and 441 before the chain 1327 407 1431
// 852 at 10000; digits around. The object is to be 16385 bytes longer.
std::string rule40() {
    return over(fill("1234567890", 20000), {{1000, repeated(word(1305) + ";", 501)},
                                            {9950, cat({word2(358), ";", word(441), ";", word(1709)})},
                                            {10000, words({1327, 407, 1431, 852})}});
}

// Rule 32: five segments from word 1031 on, each with one 491: the first counted by its ']'
// (j = 150), the second by the digit 7 bytes after 491; then, when `steps`, a third with 1625 and a
// fourth with 236 (n = 4); else a third by its digit and a fourth with both 1625 and 236 (n steps
// from 3 to 5). Commas, two '[', one 314 and digits for the counts.
std::string rule32(bool steps) {
    std::vector<TextPiece> pieces = {{100, word(1031)},
                                     {247, "]"},
                                     {250, word(491)},
                                     {300, std::string(30, ',')},
                                     {350, "[["},
                                     {420, word(1031)},
                                     {430, cat({word(491), " 7"})},
                                     {450, word(1031)},
                                     {960, word(314)},
                                     {980, fill("1234567890", 100)}};
    if (steps) {
        pieces.insert(pieces.end(), {{460, word(491)},
                                     {500, word(1625)},
                                     {700, word(1031)},
                                     {710, word(491)},
                                     {735, words({1539, 236})},
                                     {950, word(1031)}});
    } else {
        pieces.insert(pieces.end(), {{460, cat({word(491), " 7"})},
                                     {480, word(1031)},
                                     {490, word(491)},
                                     {520, word(1625)},
                                     {735, words({1539, 236})},
                                     {750, word(1031)},
                                     {950, word(1031)}});
    }
    return compose(1100, pieces, ' ');
}

// Rule 19: word 168 at 0, at 250000 and at 268000, three each of 503 and 689 between the last two,
// one 189, the chains 1345 980 1052 and 761 322 448; letters around, `spaces` of them in
// W[16384..32768).
std::string rule19(i32 spaces) {
    return compose(270000, {{0, word(168)},
                            {500, cat({words({1345, 980, 1052, 189}, ";"), words({761, 322, 448}, ";")})},
                            {16384, std::string(static_cast<size_t>(spaces), ' ')},
                            {250000, word(168)},
                            {260000, repeated(words({503, 689}, ";"), 3)},
                            {268000, word(168)}},
                   'q');
}

// Rule 26: word 410 at 0, the chain 1660 716 271 1552, the chain 1561 656 491 780 with the byte
// before 780 twice and after it once the same, one more each of 1561 and 780, three of 189;
// lower-case letters and punctuation of every kind around.
std::string rule26(const std::string& after) {
    std::string kinds;
    for (char c = 'a'; c <= 'z'; ++c) kinds += c;
    return over(fill(cat({kinds, "!#$%&*+,-./:;<>?@^_~[]{}()|    "}), 9000),
                {{0, word(410)},
                 {100, words({1660, 716, 271, 1552})},
                 {200, cat({words({1561, 656, 491}), "xx", word(780), after})},
                 {5000, words({1561, 780, 189, 189, 189})}});
}

// Rule 39: the chain 139 1332 782 692, the chain 1442 612 491 ending gap + 19 bytes on and 134 651 491
// 1442 after it, word 185 past half the text and 512 near the end; 600 of 1305, 60 of 168, 30
// of 491 and the other counts; digits and ';' around.
std::string rule39(i32 gap) {
    return over(fill("12;3;", 16000), {{0, words({139, 1332, 782, 692})},
                                       {20 + gap, words({1442, 612, 491})},
                                       {1100 + gap, words({134, 651, 491, 1442})},
                                       {3500, repeated(word(1305) + ";", 600)},
                                       {9600, repeated(word(168) + ";", 60)},
                                       {10200, repeated(word(491) + ";", 28)},
                                       {10500, words({1544, 1473, 1473, 236, 139, 761, 761}, ";")},
                                       {11000, word(185)},
                                       {15000, word(512)}});
}

// Rule 7: the pair 1031 482 at 0 and at 500, the chains 185 1451, 491 918 147 180 and 1155 21
// between them, 761 at 1500 with 858 after it, a third 1031, and from 600 the three chains of 790,
// the last with its word 1025 `end` bytes before the end; letters around.
std::string rule7(i32 end) {
    const std::string last = words({790, 1155, 1025, 21});
    const i32 length = 3000;
    const i32 at1025 = static_cast<i32>(word(790).size() + word(1155).size()) + 2;
    return compose(length, {{0, words({1031, 482})},
                            {20, words({185, 1451})},
                            {40, words({491, 918, 147, 180})},
                            {80, words({1155, 21})},
                            {500, words({1031, 482})},
                            {600, words({790, 89, 1155})},
                            {700, words({790, 380, 1155})},
                            {1500, word(761)},
                            {1600, word(858)},
                            {2000, word(1031)},
                            {length - end - at1025, last}},
                   'q');
}

// Rule 6: the chain 1279 118 1686 (a, at 2000) with two each of 322 and 507 before it and the
// chain 422 422 1501 250 bytes before it on a line ending in dictionary-2 word 520; after a the
// chain 185 379 1216 1441 336 (c), dictionary-2 word 295 and word 1031 within 300 bytes, the chain
// 260 168 291 291, then 336 and "string = " with word 295; four more 291, five more 168, one 491,
// and word 512 with 1327 800 bytes after a.
std::string rule6(const std::string& line_end) {
    const std::string head = words({1279, 118, 1686});
    const i32 a = 2000 + static_cast<i32>(head.size() - word(1686).size()) - 1;
    const std::string chain = words({185, 379, 1216, 1441, 336});
    const i32 c = a + 20 + static_cast<i32>(chain.size() - word(336).size()) - 1;
    return compose(4000, {{1200, words({322, 322, 507, 507})},
                          {a - 250, cat({words({422, 422, 1501}), "x ", line_end, "\n"})},
                          {2000, head},
                          {a + 20, chain},
                          {c + 40, word2(295)},
                          {c + 100, word(1031)},
                          {c + 150, words({260, 168, 291, 291})},
                          {c + 300, word(336)},
                          {c + 330, cat({word(1031), " = ", word2(295)})},
                          {c + 400, repeated(word(291) + " ", 4)},
                          {c + 550, repeated(word(168) + " ", 5)},
                          {c + 650, word(491)},
                          {a + 800, words({512, 1327})}},
                   ' ');
}

// Rule 18: the chains 1391 980 178 489 and 1534 1659 350 1659 1134 at the start, twenty of 1544;
// three of word 86 from `first`, 30000 bytes apart, each with word 1031 50 bytes before it and one
// word 491 `object_gap` bytes after it before the next 1031 (the last one 20000 bytes on);
// letters around.
std::string rule18(i32 first, i32 object_gap) {
    std::vector<TextPiece> pieces = {{0, words({1391, 980, 178, 489})},
                                     {100, words({1534, 1659, 350, 1659, 1134})},
                                     {400, repeated(word(1544) + " ", 20)}};
    for (i32 i = 0; i < 3; ++i) {
        const i32 p = first + 30000 * i;
        pieces.push_back({p - 50, word(1031)});
        pieces.push_back({p, word(86)});
        pieces.push_back({p + object_gap, word(491)});
    }
    pieces.push_back({first + 60000 + 20000, word(1031)});
    return compose(first + 90000, pieces, 'q');
}

// Rule 23: the chain 955 298 with dictionary-2 word 131 six bytes after 298 and word 498 after
// it; word 1561 `d` bytes before word 307 (at 1000) with two 409 and dictionary-2 word 128
// between; the call after 307 closed by a ')' `close` bytes from its start, spaces around.
std::string rule23(i32 d, i32 close) {
    return compose(2000, {{500, cat({word(955), " ", word(298), "  ", word2(131)})},
                          {600, word2(498)},
                          {1000 - d, words({1561, 409, 409})},
                          {1000 - d + 40, word2(128)},
                          {1000, word(307)},
                          {1000 + close, ")"}},
                   ' ');
}

// Rule 41: `args` quoted call arguments of 12 letters at the start, four of 1031 and four of 1501,
// the chain 1232 656 433 at 5000 with word 181 `gap` bytes after 433 and one 1031 and one 1501
// after it; one '/' in 15 bytes. The scan text is to be more than 16384 bytes longer.
std::string rule41(i32 args, i32 gap) {
    return over(fill("qqqqqqqqqqqqqq/", 20000),
                {{0, repeated("(\"aaaaaaaaaaaa\")", args)},
                 {1000, repeated(word(1031) + " ", 4)},
                 {2000, repeated(word(1501) + " ", 4)},
                 {5000, cat({words({1232, 656}), word(433), std::string(static_cast<size_t>(gap), 'q'),
                             words({181, 1031, 1501})})}});
}

TEST_F(JsRules5Block5Test, RulesFire) {
    const std::vector<Case> cases = {
        {"1: 20866/27", rule1(0xACD73546u), 20866, 27},
        {"1: another hash", rule1(0xACD73547u), 0, 0},
        {"3: 20869/38 with word 173", rule3(word2(173)), 20869, 38},
        {"3: with word 557", rule3(word2(557)), 20869, 38},
        {"3: with neither", rule3("xx"), 0, 0},
        {"5: 20888/48", rule5(0xA9B29B2Bu), 20888, 48},
        {"5: another hash", rule5(0xA9B29B2Au), 0, 0},
        {"6: 20896/27", rule6(word2(520)), 20896, 27},
        {"6: another line end", rule6("lost"), 0, 0},
        {"7: 20901/46, word 1025 50 bytes before the end", rule7(50), 20901, 46},
        {"7: 51 bytes before it", rule7(51), 0, 0},
        {"8: 20902/46", rule8(' ', 0), 20902, 46},
        {"8: a letter before word 86", rule8('x', 0), 0, 0},
        {"8: a line break within m bytes of it", rule8(' ', 2000 + 130000 - 2), 0, 0},
        {"9: 20904/27", rule9(60), 20904, 27},
        {"22: 20936/27", rule22(0), 20936, 27},
        {"22: '#' lines 92 percent of 4096 bytes", rule22(1), 20936, 27},
        {"22: 85 percent", rule22(2), 0, 0},
        {"27: 20963/27", rule27(), 20963, 27},
        {"28: 20952/27", rule28(0), 20952, 27},
        {"28: a space in W[1024..+8192)", rule28(1024 + 8191), 0, 0},
        {"36: 20985/27", rule36(), 20985, 27},
        {"38: 20987/27", rule38(), 20987, 27},
        {"24: 20940/38", rule24(79), 20940, 38},
        {"24: word 407 101 bytes on", rule24(101), 0, 0},
        {"33: 20969/46", rule33(2), 20969, 46},
        {"33: one single quote", rule33(1), 0, 0},
        {"9: too few '|'", rule9(49), 0, 0},
        {"10: 20907/38", compose(600, rule10_pieces(0, 100), ' '), 20907, 38},
        {"10: 1720 too far", compose(600, rule10_pieces(0, 121), ' '), 0, 0},
        {"12: 20913/48, the sample 200 bytes before the chain", rule12(200), 20913, 48},
        {"12: the sample starting 201 bytes before it", rule12(201), 0, 0},
        {"15: 20916/27", rule15(0), 20916, 27},
        {"15: the first line 65536 bytes long", rule15(1107 + 65535), 0, 0},
        {"15: 65537 bytes long", rule15(1107 + 65536), 20916, 27},
        {"16: 20917/27", rule16(true), 20917, 27},
        {"16: the sample differs", rule16(false), 0, 0},
        {"20: 20895/49", rule20(650), 20895, 49},
        {"20: word 885 801 bytes on", rule20(801), 0, 0},
        {"31: 20964/27", rule31(true), 20964, 27},
        {"31: no sample", rule31(false), 0, 0},
        {"19: 20920/27", rule19(9), 20920, 27},
        {"19: ten spaces in W[16384..32768)", rule19(10), 0, 0},
        {"26: 20949/48", rule26("x"), 20949, 48},
        {"26: another byte after word 780", rule26("y"), 0, 0},
        {"29: 20954/27", rule29(0), 20954, 27},
        {"29: a space at a + 519", rule29(619), 0, 0},
        {"29: a space at a + 520", rule29(620), 20954, 27},
        {"34: 20982/48", rule34(0xF6CA9C81u), 20982, 48},
        {"34: another hash", rule34(0xF6CA9C80u), 0, 0},
        {"32: 20965/27, four steps", rule32(true), 20965, 27},
        {"32: n steps from 3 to 5", rule32(false), 0, 0},
        {"39: 20988/27", rule39(1000), 20988, 27},
        {"39: the second chain ending 2048 bytes on", rule39(2029), 20988, 27},
        {"39: 2049 bytes on", rule39(2030), 0, 0},
        {"42: 20993/27", rule42(), 20993, 27},
        {"43: 20996/27", rule43(), 20996, 27},
        {"44: 20999/27", rule44(4), 20999, 27},
        {"44: seven backquotes", rule44(7), 0, 0},
        {"17: 20918/27, the chain ending 1023 bytes before the end", rule17(7943), 20918, 27},
        {"17: the chain ending 1024 bytes before the end", rule17(7942), 0, 0},
        {"18: 20919/27", rule18(1024, 16385), 20919, 27},
        {"18: word 86 at 1023", rule18(1023, 16385), 0, 0},
        {"18: word 491 16384 bytes after the first 86", rule18(1024, 16384), 0, 0},
        {"23: 20938/27, the ')' 31 bytes after word 307", rule23(80, 31), 20938, 27},
        {"23: 32 bytes after it", rule23(80, 32), 0, 0},
        {"23: word 1561 79 bytes before word 307", rule23(79, 31), 0, 0},
    };
    for (const Case& c : cases) {
        expect_reported(c.name, run(c.text), c.code, c.name_class);
    }
}

// Rule 4: the head "#!/bin/bash", two of 427 and three of 314, and 256 bytes from 16 bytes before
// word 167 (at `at`) made to hash to one of the two fingerprints.
std::string rule4(i32 at, u32 target) {
    const std::string head = cat({word2(118), " "});
    std::vector<TextPiece> pieces = {{0, head}, {1000, words({427, 427, 314, 314, 314})}};
    if (at >= 16) {
        pieces.push_back({at - 16, forge_hash(cat({std::string(16, 'p'), word(167), std::string(236 - word(167).size(), 'p')}), target)});
    } else {
        // The 256 bytes from offset 0 hash to the fingerprint, word 167 inside the first 16.
        pieces.push_back({0, forge_hash(cat({head, word(167), std::string(252 - head.size() - word(167).size(), 'p')}),
                                        target)});
    }
    return compose(70000, pieces, ' ');
}

// Rule 13: the chain 1685 1501 716 at 0, word 1702 at 1400, the chain 716 491 701 at 6000;
// between the first two a run of `run` letters between double quotes ("q"q"q...), after them 600
// separate groups "q"; the counts of 701, 1031, 1019 and 1172.
std::string rule13(i32 run) {
    std::string quoted = "\"";
    for (i32 i = 0; i < run; ++i) quoted += "q\"";
    return compose(8000, {{0, words({1685, 1501, 716})},
                          {50, word(701)},
                          {100, quoted},
                          {1400, word(1702)},
                          {1500, repeated("\"q\" ", 600)},
                          {3600, word(701)},
                          {4000, cat({repeated(word(1031) + " ", 6), words({1019, 1172, 1172})})},
                          {6000, words({716, 491, 701})}},
                   ' ');
}

// Rule 21: word 761 twice in the chain 761 307 761 741 at `at`, letters around; dictionary-2 word
// 492 after it when `sample`, and a line break `lf` bytes after the chain's last word (0: none).
std::string rule21(i32 length, i32 at, bool sample, i32 lf) {
    const std::string chain = words({761, 307, 761, 741});
    const i32 a = at + static_cast<i32>(chain.size() - word(741).size()) - 1;
    std::vector<TextPiece> pieces = {{at, chain}};
    if (sample) pieces.push_back({a + 20, word2(492)});
    if (lf) pieces.push_back({a + lf, "\n"});
    return compose(length, pieces, 'q');
}

// Rule 30: word 645, word 1086 first at about 1100, word 1273 near the end, 120 of 139; with
// `branch176` the chain 1144 645 176 at 2000 and 139 522 139 883 19 about 100 bytes on (code 20304),
// else 60 of 1187, the chain 883 .. 1025 over the first 1086 and 1144 645 after it, ten each of
// 437 and 407 (code 20959); `extra`: one more piece.
std::string rule30(bool branch176, std::vector<TextPiece> extra = {}) {
    std::vector<TextPiece> pieces = {{4000, repeated(word(139) + " ", 120)}, {9950, word(1273)}};
    if (branch176) {
        pieces.push_back({1100, word(1086)});
        pieces.push_back({2000, words({1144, 645, 176})});
        pieces.push_back({2120, words({139, 522, 139, 883, 19})});
    } else {
        pieces.push_back({1100, cat({words({883, 1043, 634, 1187, 756, 1086, 1025, 1025}), words({1144, 645})})});
        pieces.push_back({5000, repeated(word(1187) + " ", 60)});
        pieces.push_back({6000, cat({repeated(word(437) + " ", 10), repeated(word(407) + " ", 10)})});
    }
    pieces.insert(pieces.end(), extra.begin(), extra.end());
    return compose(10000, pieces, ' ');
}

TEST_F(JsRules5Block5Test, EdgeCases) {
    const std::vector<Case> cases = {
        {"4: 20887/48, the first fingerprint", rule4(2000, 0xFFB634F5u), 20887, 48},
        {"4: the second fingerprint", rule4(2000, 0xBE288B76u), 20887, 48},
        {"4: another hash", rule4(2000, 0x12345678u), 0, 0},
        // The sample would begin before offset 0: the rule does not hold, whatever W[0..256) hashes to.
        {"4: word 167 in the first 16 bytes", rule4(12, 0xFFB634F5u), 0, 0},
        // A run "q"q"q... counts every other group: 400 letters give 200.
        {"13: 20914/27, groups that do not overlap", rule13(400), 20914, 27},
        {"13: 600 letters give 300", rule13(600), 20914, 27},
        {"13: 602 letters give 301", rule13(602), 0, 0},
        {"21: 20935/27, the tail test alone", rule21(5000, 4200, true, 0), 20935, 27},
        {"21: the tail test fails, the line too short", rule21(5000, 4200, false, 0), 0, 0},
        {"21: the line lengths decide", rule21(5000, 100, false, 1500), 20935, 27},
        {"21: a line of 901 bytes", rule21(5000, 100, false, 900), 0, 0},
        {"30: 20304/27 with word 176", rule30(true), 20304, 27},
        {"30: 20959/27 without it", rule30(false), 20959, 27},
        // Word 176 chooses the first branch, which fails; the second is not tried.
        {"30: word 176 and the second branch's text", rule30(false, {{9000, word(176)}}), 0, 0},
    };
    for (const Case& c : cases) {
        expect_reported(c.name, run(c.text), c.code, c.name_class);
    }
}

// Rule 11: the bash head with word 1689, two pairs 427 .. 1184 (`gap` bytes apart for the second)
// with dictionary-2 words 84 and 369 between, words 301, 147, 222 after the first pair, 860, 1652
// and 202 after the second, word 1552 at the end.
std::string rule11(i32 gap) {
    const std::string between = cat({" ", word2(84), " ", word2(369), " "});
    return compose(5000, {{0, cat({word2(118), " ", word(1689)})},
                          {100, cat({word(427), between})},
                          {200, word(1184)},
                          {250, words({301, 147, 147})},
                          {450, word(222)},
                          {600, cat({word(427), between})},
                          {600 + gap, word(1184)},
                          {800, words({860, 860, 1652, 1652})},
                          {1200, word(202)},
                          {4970, word(1552)}},
                   ' ');
}

// Rule 25: the chain 301 116 532 at 0 with dictionary-2 word 542 after it and word 761 1280 bytes
// on; then blocks 532 .. 761 of 1300 bytes, each with word 542 at its start, every 1400 bytes;
// `bad`: the block (1..) that is 200 bytes long; two of 605, one of 307 and of 21; letters.
std::string rule25(i32 blocks, i32 bad) {
    std::vector<TextPiece> pieces = {{0, cat({words({301, 116, 532}), word2(542)})},
                                     {1300, word(761)},
                                     {8500, words({605, 605, 307, 21})}};
    for (i32 i = 1; i <= blocks; ++i) {
        const i32 q = 1400 * i;
        pieces.push_back({q, cat({word(532), word2(542)})});
        pieces.push_back({q + (i == bad ? 200 : 1300), word(761)});
    }
    return compose(9000, pieces, 'q');
}

TEST_F(JsRules5Block5Test, PairsAndBlocks) {
    const std::vector<Case> cases = {
        {"11: 20912/48", rule11(100), 20912, 48},
        {"11: the second pair 160 bytes apart", rule11(160), 0, 0},
        {"25: 20947/27 after four blocks", rule25(4, 0), 20947, 27},
        // Four blocks counted: a failing fifth is never looked at.
        {"25: a failing fifth block", rule25(5, 5), 20947, 27},
        {"25: a failing block before the fourth", rule25(5, 2), 0, 0},
        {"25: three blocks", rule25(3, 0), 0, 0},
    };
    for (const Case& c : cases) {
        expect_reported(c.name, run(c.text), c.code, c.name_class);
    }
}

TEST_F(JsRules5Block5Test, ScanTextAndSize) {
    // Rule 2 needs a scan text more than twice the working text.
    EXPECT_EQ(run(rule2(), 0, std::string(10002, ' ')), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20867});
    EXPECT_EQ(list->head->name_class, 38);
    EXPECT_EQ(run(rule2(), 0, std::string(10000, ' ')), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // Rule 35 needs an object more than 4096 bytes longer than the working text, measured wide:
    // an object of 4 GiB less a byte (its low 32 bits read as -1 when signed) counts as long.
    EXPECT_EQ(run(rule35(), 0, "", 8000 + 4097), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20984});
    EXPECT_EQ(run(rule35(), 0, "", 8000 + 4096), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run(rule35(), 0, "", 0xFFFFFFFFll), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20984});
    // Rule 40 with an object 16385 bytes longer; not 16384.
    EXPECT_EQ(run(rule40(), 0, "", 20000 + 16385), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20989});
    EXPECT_EQ(run(rule40(), 0, "", 20000 + 16384), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // Rule 37 with an object 1025 bytes longer; not 1024.
    EXPECT_EQ(run(rule37(), 0, "", 7000 + 1025), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20986});
    EXPECT_EQ(run(rule37(), 0, "", 7000 + 1024), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // Rule 41: word 181 starts 9 bytes after word 433, 21 quoted arguments, a scan text 16385
    // bytes longer; each boundary one step off.
    const struct {
        const char* name;
        i32 args, gap, longer;
        u32 code;
    } rule41_cases[] = {
        {"41: 20990/27", 21, 9 - static_cast<i32>(word(433).size()), 16385, 20990},
        {"41: word 181 10 bytes after word 433", 21, 10 - static_cast<i32>(word(433).size()), 16385, 0},
        {"41: 20 quoted arguments", 20, 9 - static_cast<i32>(word(433).size()), 16385, 0},
        {"41: a scan text 16384 bytes longer", 21, 9 - static_cast<i32>(word(433).size()), 16384, 0},
    };
    for (const auto& c : rule41_cases) {
        EXPECT_EQ(run(rule41(c.args, c.gap), 0, std::string(static_cast<size_t>(20000 + c.longer), ' ')), STATUS_OK)
            << c.name;
        if (c.code == 0) {
            EXPECT_TRUE(codes().empty()) << c.name << ": reported " << (codes().empty() ? 0 : codes()[0]);
            continue;
        }
        ASSERT_EQ(codes(), std::vector<u32>{c.code}) << c.name;
        EXPECT_EQ(list->head->name_class, 27) << c.name;
    }
}

TEST_F(JsRules5Block5Test, CleanedUpText) {
    // Rule 14 weighs the text before the clean-up (its histogram and character shares) against
    // the working text: 4000 of '%' before, a working text of 2000 bytes with the chain 1494 853
    // 694 579 and dictionary-2 word 529 after it, an object of 30000 bytes.
    const std::string w = compose(2000, {{0, cat({words({1494, 853, 694, 579}), word2(529)})}}, '1');
    for (const i32 percent : {4000, 1990}) {
        fresh_list();
        set_text(w, 30000);
        const std::string before = cat({w, std::string(static_cast<size_t>(percent), '%'),
                                        std::string(static_cast<size_t>(10000 - percent), '1')});
        const ByteSpan b{reinterpret_cast<u8*>(const_cast<char*>(before.data())), static_cast<u32>(before.size())};
        stats_build_histogram(&b, &state.histogram);
        state.length_before_cleanup = static_cast<i32>(before.size());
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        EXPECT_EQ(rules_js_set5(&state, list), STATUS_OK);
        if (percent > 2000)
            EXPECT_EQ(codes(), std::vector<u32>{20915});
        else
            EXPECT_TRUE(codes().empty()) << "H['%'] not above len(W)";
    }
}

TEST_F(JsRules5Block5Test, ReportProtocol) {
    // Rules 9 and 10 both hold: the definite report of rule 9 ends the function with 0.
    const std::string both = rule9(60, 800, rule10_pieces(300, 100));
    EXPECT_EQ(run(both), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20904});
    // A suppressed code lets the next rule report.
    suppress(20904);
    EXPECT_EQ(run(both), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20907});
    // A failing report's status is returned as it is.
    EXPECT_EQ(run(rule17(7943), 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Block5Test, SampleBufferFailing) {
    // Rule 16's buffer cannot be had: no report, no memory left (checked at teardown), and the
    // function ends with the out-of-memory status.
    EXPECT_EQ(run(rule16(true), 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
