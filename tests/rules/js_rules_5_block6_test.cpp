// JavaScript rule function 5, block 6: firing texts with the real words (each rule's own code and
// class, past the blocks before it), the near misses where a boundary decides, an exact sample
// made to hash to its fingerprint, the names and the number of rule 39, the object re-read by
// rule 27 with its host services failing, the report protocol, and one case through the whole
// scan.
#include <string>
#include <vector>

#include "module/features.h"
#include "rules/js/js_rules.h"
#include "rules/toolkit/rule_terms.h"
#include "tests/rules/rules_fixture.h"

namespace {

class JsRules5Block6Test : public RuleScanTest {
protected:
    void TearDown() override {
        if (tail_object) test_object_destroy(tail_object);
        RuleScanTest::TearDown();
    }

    // The working text as the rule stage hands it over (scan and raw texts the same); fail_at:
    // the host's allocation request that fails during the rules (0: none).
    // size: the object's size when it is not the text's length.
    Status run(const std::string& text, u64 fail_at = 0, i64 size = -1) {
        fresh_list();
        set_text(text, size);
        return run_rules(fail_at);
    }

    Status run_rules(u64 fail_at = 0) {
        EXPECT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        return RuleScanTest::run_rules(rules_js_set5, fail_at);
    }

    // Rule 27's setting: the working text W, the raw text `raw`, and a test object of `object`
    // bytes behind the scan state's file handle (its size the object's size).
    void set_object(const std::string& w, const std::string& raw, const std::string& object) {
        fresh_list();
        if (tail_object) test_object_destroy(tail_object);
        tail_object = test_object_from_bytes(host, object.data(), object.size());
        ASSERT_NE(tail_object, nullptr);
        set_texts(w, raw, w, static_cast<i64>(object.size()));
        state.file = test_object_file(tail_object);
    }

    TestObject* tail_object = nullptr;
};

struct Case {
    const char* name;
    std::string text;
    u32 code;  // 0: nothing reported
    i32 name_class;
};

// A sample of n bytes from `prefix` whose host hash is target, its last four bytes chosen so and
// none of them at or below 0x20 (the filler byte is varied until that holds).
std::string sample_hashing_to(const std::string& prefix, i32 n, u32 target) {
    for (char f = 'a'; f <= 'z'; ++f) {
        const std::string body = cat({prefix, std::string(static_cast<size_t>(n - 4) - prefix.size(), f)});
        const std::string s = forge_hash(body, target);
        bool low = false;
        for (size_t i = s.size() - 4; i < s.size(); ++i) low = low || static_cast<u8>(s[i]) <= 0x20;
        if (!low) return s;
    }
    ADD_FAILURE() << "no sample above 0x20";
    return prefix;
}

// Rule 6: the chain 1278 657 1315 at the start, three '=' and three of 1501, the chain 441 1501
// 189 ending at 266; `more` pieces follow.
std::string rule6(i32 length, std::vector<TextPiece> more = {}) {
    std::vector<TextPiece> pieces = {{0, words({1278, 657, 1315})},
                                     {120, cat({words({1501, 1501}), "==="})},
                                     {250, words({441, 1501, 189})}};
    pieces.insert(pieces.end(), more.begin(), more.end());
    return compose(length, pieces, 'q');
}

// Rule 16: one each of 980 and 1376 in the chain 980 1376 1327, 856 and 516 after it, two of 1244,
// letters around.
const std::vector<TextPiece> kRule16 = {{60, cat({words({980, 1376, 1327, 856, 516, 1244}), word(1244)})}};

// Rule 17: three ".bat" before the chain 656 1686 1539, word 268, one each of 761 and 1571, the
// chain 135 701 200 bytes before the end and from 701 on 85 bytes made to hash to the rule's
// fingerprint; `after`: the bytes that follow the sample (one more above 0x20 is needed).
std::string rule17(const std::string& after) {
    const std::string sample = sample_hashing_to(word(701), 85, 0x248784EDu);
    std::string text = over(fill("qqq.", 800), {{0, cat({word(412), word(412), word(412), " ", words({656, 1686, 1539})})},
                                                {100, word(268)},
                                                {300, words({761, 1571})},
                                                {600, cat({word(135), sample, after})}});
    text.resize(800, 'q');
    return text;
}

// Rule 39: word 1031, then "function(" with the names aa, bb and cc after it, "eval(" before
// bb, cc once more, and `tail` (from "!==") 50 bytes after the start; 400 backslashes elsewhere.
std::string rule39(const std::string& tail, i32 at = 1000, i32 length = 20000) {
    return compose(length, {{5000, std::string(400, '\\')},
                            {at, cat({word(1031), " ", word(1276), "aa) { ", word(1685), " bb cc ; cc ; "})},
                            {at + 50, tail}},
                   ' ');
}

// Rule 32: the chain 650 1263 168, word 1646, then word 1561 followed by `after`, ten of 1172
// and one 139 before word 1702.
std::string rule32(const std::string& after) {
    return compose(3000, {{0, words({650, 1263, 168})},
                          {100, word(1646)},
                          {200, cat({word(1561), after, " ", repeated(word(1172) + " ", 10), word(139)})},
                          {600, word(1702)}},
                   ' ');
}

// Rule 9: five var, the chain 980 829 164 15 with 1345 and 189 after it, and the chain 189 503
// past 90 percent of the text; letters around.
std::string rule9() {
    return compose(70000, {{0, repeated(word(1501) + " ", 5)},
                           {50, words({980, 829, 164, 15, 1345, 189})},
                           {65000, words({189, 503})}},
                   'q');
}

// Rule 28: word 98, the counts between it and word 181 700 bytes on, the chain 1462 236 between.
std::string rule28() {
    return compose(3000, {{1000, word(98)},
                          {1100, words({210, 1717, 168, 168, 1232, 1232, 1232, 1232})},
                          {1300, repeated(word(236) + " ", 5)},
                          {1500, words({1462, 236})},
                          {1700, word(181)}},
                   ' ');
}

// Rule 29: word 73 with 821 after it, the chains 1584 657 913 and 334 657 1717, one 210 and three
// 1232, and word 491 `gap` bytes after 73.
std::string rule29(i32 gap) {
    return compose(140000, {{1000, words({73, 821})},
                            {1050, words({1584, 334, 657, 913, 1717})},
                            {1200, words({210, 1232, 1232, 1232})},
                            {1000 + gap, word(491)}},
                   ' ');
}

// Rule 30: the chains 108 1117 108 and 314 1402 856, then twelve each of 1117, 1402 and 168 in the
// next 1024 bytes.
std::string rule30() {
    return compose(3000, {{0, words({108, 1117, 108, 314, 1402, 856})},
                          {100, repeated(words({1117, 1402, 168}), 12)}},
                   ' ');
}

// Rule 33: the chain 231 111 849 1584 1521, four more 849, one more 1521, word 123 and word 848
// about 650 bytes after the chain.
std::string rule33() {
    return compose(9000, {{0, words({231, 111, 849, 1584, 1521})},
                          {100, repeated(word(849) + " ", 4)},
                          {200, words({1521, 123})},
                          {700, word(848)}},
                   ' ');
}

// Rule 10: var at 0 and at 7000, one 189, the chain 254 393 1646 322 507 near the end, '&'
// everywhere else.
std::string rule10() {
    return compose(12000, {{0, word(1501)}, {100, word(189)}, {7000, word(1501)},
                           {11600, words({254, 393, 1646, 322, 507})}},
                   '&');
}

// Rule 14: the chain 100 497 512 and 1308 210 1487 about 180 bytes on, 181 between, 1327 with
// dictionary-2 word 366 after it; the counts of 100, 497, 1308, 1487 and 1172; no spaces.
std::string rule14() {
    return over(fill("qqq.", 61000), {{0, words({100, 497, 512}, ".")},
                                      {60, cat({word(181), ".", word(1327), ".", word2(366)})},
                                      {200, words({1308, 210, 1487}, ".")},
                                      {5000, words({100, 497, 1308}, ".")},
                                      {5100, repeated(word(1487) + ".", 4)},
                                      {5300, repeated(word(1172) + ".", 10)}});
}

// Bytes of many kinds in a fixed order (letters, digits and `punct`), for texts whose entropy a
// rule weighs.
std::string mixed(const std::string& punct, i32 n) {
    std::string kinds;
    for (char c = 'a'; c <= 'z'; ++c) kinds += c;
    for (char c = 'A'; c <= 'Z'; ++c) kinds += c;
    for (char c = '0'; c <= '9'; ++c) kinds += c;
    return fill(cat({kinds, punct}), n);
}

// Rule 3: words 1233, 934 and 410, word 1305 at 1000 and 40000 bytes on, between them 50 of 34,
// three of 934 and one 1414, 99 more 1305 after; bytes of many kinds around.
std::string rule3() {
    return over(mixed("", 110000), {{100, words({1233, 410})},
                                    {1000, word(1305)},
                                    {2000, repeated(word(34) + " ", 50)},
                                    {3000, cat({words({934, 934, 934}), word(1414)})},
                                    {41000, word(1305)},
                                    {50000, repeated(word(1305) + " ", 99)}});
}

// Rule 4: the chain 1561 1702 168 491 with word 1451 right after it at 2000, four more 1702 and two
// of 783, the chain 1319 1702 1702 491 1319 near the end; bytes of many kinds around.
std::string rule4() {
    return over(mixed("!#$%&*+,-./:;<>?@^_~", 60000), {{2000, words({1561, 1702, 168, 491, 1451})},
                                                        {30000, cat({repeated(word(1702) + " ", 4), words({783, 783})})},
                                                        {59000, words({1319, 1702, 1702, 491, 1319})}});
}

// Rule 5: the chain 1392 1592 1592 1544 1392 195 with 437 and 883 after it, two more 1031, the
// chains 1031 761 656 and 370 1155 1267 1652 near the end, a line break `lf` bytes after 437.
std::string rule5(i32 lf) {
    const std::string head = words({1392, 1592, 1592, 1544, 1392, 195});
    const i32 p = static_cast<i32>(head.size());
    return compose(3000, {{0, cat({head, words({437, 883})})},
                          {300, words({1031, 1031})},
                          {2860, words({1031, 761, 656, 370, 1155, 1267, 1652})},
                          {p + lf, "\n"}},
                   'q');
}

// Rule 12: words 89 and 484, two of 1031, four of 1155 (four '@'), 30 of '$', and from word 540
// 150 bytes before the end 50 bytes made to hash to `target`, word 576 after them; bytes of many
// kinds around.
std::string rule12(u32 target) {
    return over(mixed("", 3000), {{100, words({1031, 1031})},
                                  {200, cat({words({89, 484}), repeated(word(1155) + " ", 4), std::string(30, '$')})},
                                  {2850, forge_hash(cat({word(540), std::string(46 - word(540).size(), 'k')}), target)},
                                  {2950, word(576)}});
}

// Rule 13: word 1689 at 0, 837 at 100, and from word 1088 at 200 4096 bytes made to hash to
// `target`; the counts of 222, 962 and 860 after them; letters around.
std::string rule13(u32 target) {
    return compose(40000, {{0, word(1689)},
                           {100, word(837)},
                           {200, forge_hash(cat({word(1088), std::string(4092 - word(1088).size(), 'q')}), target)},
                           {5000, cat({words({222, 860}), repeated(word(962) + " ", 20)})}},
                   'q');
}

// Rule 31: "rem " at 0, the counts of 189, 15, 540 and 314, the chain 1276 1315 near the end, from
// 1315 to the end 364 bytes made to hash to `target` with the chain 1382 1552 in its last
// 100; letters, dots and spaces around.
std::string rule31(u32 target) {
    std::string text = over(fill(cat({std::string(14, 'q'), "....", " q"}), 30000),
                            {{0, word2(30)},
                             {100, cat({words({189, 15, 314}), repeated(word(540) + " ", 5)})},
                             {29600, word(1276)}});
    const size_t a = 29600 + word(1276).size() + 1;
    const std::string tail = cat({word(1315), fill("qqqq qqqq.", 300), words({1382, 1552}), std::string(30, 'q')});
    return cat({text.substr(0, a), forge_hash(tail, target)});
}

// Rule 20: the chain 241 168 1388 1388 716, then from word 168 to word 491 (after word 1444 1000
// bytes on) bytes made to hash to `target`, with 60 of 1388, one 1497 and one 1646 inside.
std::string rule20(u32 target) {
    std::string text = compose(3000, {{0, words({241, 168, 1388, 1388, 716})},
                                      {100, word(168)},
                                      {200, repeated(word(1388) + " ", 60)},
                                      {850, words({1497, 1646})},
                                      {1000, word(1444)},
                                      {1050, word(491)}},
                               ' ');
    return over(text, {{100, forge_hash(text.substr(100, 946), target)}});
}

// Rules 36 and 37: var at 0 and word 1319 300 bytes on, 31 of 1305, four of 1174 with the chain
// 491 1174, two of 1561 (and for rule 37 one each of 15, 1382, 164, 437 and 1345); no spaces,
// letters and ';'.
std::string rule36_37(bool more) {
    std::vector<TextPiece> pieces = {{0, word(1501)},
                                     {300, word(1319)},
                                     {500, repeated(word(1305) + ";", 31)},
                                     {1000, cat({words({491, 1174, 1174, 1174, 1174}, ";"), words({1561, 1561}, ";")})}};
    if (more) pieces.push_back({1500, words({15, 1382, 164, 437, 1345}, ";")});
    return over(fill("q;", 3000), pieces);
}

// Rule 38: var at 0, word 1387 at 1000 and 236 250 bytes on, var after it and at 80000, four of
// 701 at 130000; digits and commas around, no spaces.
std::string rule38(i32 gap) {
    return over(fill("12,34,56,78,90,", 140000), {{0, word(1501)},
                                                  {1000, word(1387)},
                                                  {1000 + gap, cat({word(236), ",", word(1501)})},
                                                  {80000, word(1501)},
                                                  {130000, words({701, 701, 701, 701}, ",")}});
}

// Rule 40: the chain 34 934 at 0, 100 of 168, five of 314 and two of 1473 after it, word 934
// again far on; letters around.
std::string rule40(i32 space) {
    std::vector<TextPiece> pieces = {{0, words({34, 934})},
                                     {1000, repeated(word(168) + " ", 100)},
                                     {2000, cat({repeated(word(314) + " ", 5), words({1473, 1473})})},
                                     {105000, word(934)}};
    if (space) pieces.push_back({space, " "});
    return compose(110000, pieces, 'q');
}

// Rule 15: the chain 236 254 484 at 0, three each of 254 and 484, five of 1232 from 200, word 1444
// (holding 918) at 250 starting a 601-byte line with `colons` of ":window", the first after word
// 156, and word 1709 after the line.
std::string rule15(i32 colons) {
    std::string line = cat({word(156), ":", word(1539), " "});
    for (i32 i = 1; i < colons; ++i) line += cat({":", word(1539), " "});
    return compose(6000, {{0, words({236, 254, 484})},
                          {50, repeated(words({254, 484}), 3)},
                          {200, repeated(word(1232) + " ", 5)},
                          {250, word(1444)},
                          {300, line},
                          {850, "\n"},
                          {900, word(1709)}},
                   ' ');
}

// Rule 24: word 1305 at 0 with the chain 336 512 206 and then, after a double quote, 201; the next
// double quote `quote` bytes after 201; 379 and 1305 300 bytes on; 50 more 1305, one 853, and 1444
// with 1473 after it at 1500.
std::string rule24(i32 quote) {
    const std::string head = cat({words({1305, 336, 512, 206}), "\""});
    const i32 i = static_cast<i32>(head.size());
    return compose(2000, {{0, cat({head, word(201)})},
                          {i + quote, "\""},
                          {250, word(379)},
                          {300, word(1305)},
                          {400, repeated(word(1305) + " ", 50)},
                          {1000, word(853)},
                          {1500, words({1444, 1473})}},
                   ' ');
}

// Rule 26: a line starting at the chain 1276 1685 1702 that assigns `names`, word 1031 40 bytes on
// and one just before the chain with word 233, and a line of its own starting "string = on" (the
// text 6 bytes into word 1276) with another 1031 1500 bytes later.
std::string rule26(const std::string& names) {
    return compose(4000, {{1200, words({233, 1031})},
                          {1280, cat({words({1276, 1685, 1702}), names})},
                          {1326, "\n"},
                          {1336, word(1031)},
                          {1999, cat({"\n", word(1031), " = on"})},
                          {3500, word(1031)}},
                   ' ');
}

// Rule 2: var at 0 and 200000, the chain 1174 1174 393 after it, one more 1174, one 189, two 236
// and 3000 of 168; lower-case letters and punctuation (as many ',' as '=').
std::string rule2() {
    std::string kinds;
    for (char c = 'a'; c <= 'z'; ++c) kinds += c;
    return over(fill(cat({kinds, "!#$%&*+,-./:;<=>?@^_~"}), 530000),
                {{0, cat({word(1501), ";"})},
                 {200000, cat({word(1501), ";", words({1174, 1174, 393})})},
                 {250000, cat({words({1174, 189, 236, 236}, ";"), std::string(10, ',')})},
                 {300000, repeated(word(168) + ";", 3000)}});
}

// Rule 11: word 380, the counts of 484, 988, 986, 544 and 89, the chain 858 643 643 with
// dictionary-2 words 233 and 294 after it; letters around.
std::string rule11() {
    return compose(40000, {{100, words({380, 484, 988, 986, 544, 544, 544})},
                           {300, repeated(word(89) + " ", 15)},
                           {1000, cat({words({858, 643, 643}), word2(233), " ", word2(294)})}},
                   'q');
}

// Rule 18: a thousand of 1305, 70 each of 168 and 1501, one 1031, the chain 853 189 1031 1305 at
// 20000 and word 1702 with "//" after it (`slashes`); ';' around, no line break.
std::string rule18(const std::string& slashes) {
    return compose(40000, {{100, repeated(word(1305) + ";", 1000)},
                           {12000, repeated(word(168) + ";", 70)},
                           {13000, repeated(word(1501) + ";", 70)},
                           {15000, word(1031)},
                           {20000, words({853, 189, 1031, 1305})},
                           {20100, cat({word(1702), slashes})}},
                   ';');
}

// Rule 23: the chain 1494 219 355 852 at 0, 1645 657 (657 `gap` - 9 bytes after 852), the chain 1494 1196 801 near the
// end; the counts of 1494, 314, 181, 809 and 168; letters and dots.
std::string rule23(i32 gap) {
    return over(fill("qq.", 20000), {{0, words({1494, 219, 355, 852})},
                                     {39 + gap - 13, words({1645, 657})},
                                     {5000, repeated(word(168) + ".", 40)},
                                     {10000, cat({words({1494, 314, 314, 181, 181}, "."), repeated(word(809) + ".", 4)})},
                                     {19600, words({1494, 1196, 801})}});
}

// Rule 25: 20001 of 1305 and the chain 934 135 1233 at 1000 with 934 again after it; digits and
// ';' around, no line break.
std::string rule25() {
    return over(fill("12;", 600000), {{1000, cat({words({934, 135, 1233}), word(934)})},
                                      {100000, repeated(word(1305) + ";", 20001)}});
}

// Rule 19: words 800 and 1646, the chain 768 315 1389 382 18, the chain 484 174 174 at 300 with
// 1174 1208 448 1376 189 after it, and 484 503 151 448 1376 1174 at 500; eight of 1174 and two of
// 189 in all; ';' around.
std::string rule19() {
    return compose(4000, {{0, words({800, 1646}, ";")},
                          {50, words({768, 315, 1389, 382, 18})},
                          {300, words({484, 174, 174})},
                          {350, words({1174, 1208, 448, 1376, 189})},
                          {500, cat({words({484, 503}), word(151), word(448), " ", words({1376, 1174})})},
                          {1000, cat({repeated(word(1174) + ";", 6), word(189)})}},
                   ';');
}

// Rules 34 and 35: a text of escapes: in each 100 bytes one 1305, 26 of "\\x", one '(' and 38
// bytes of 30 kinds (an entropy of about 3.8 bits a byte).
std::string escaped(i32 units) {
    const std::string kinds = "0123456789abcdefghijklmnopqrst";
    std::string out;
    i32 k = 0;
    for (i32 u = 0; u < units; ++u) {
        out += cat({word(1305), repeated("\\x", 26), "("});
        for (i32 i = 0; i < 38; ++i) out += kinds[static_cast<size_t>(k++ % 30)];
    }
    return out;
}

// Rule 34: var and 1305 at 0, word 1319 with 1305 after it at 5000, the counts of 1539, 1561,
// 1031 and 189; two of 393 when `math`, else the pair 491 135 once.
std::string rule34(bool math) {
    const std::string pair = math ? words({393, 393}, ";") : words({491, 135});
    return over(cat({word(1501), escaped(200)}),
                {{5000, cat({word(1319), word(1305)})},
                 {8000, cat({words({1539, 1539, 1539, 1539, 1561, 1561, 1561, 1561}, ";"),
                             repeated(word(1031) + ";", 8), word(189), ";", pair})},
                 {12000, cat({repeated(word(1305), 5), "(((((("})}});
}

// Rule 21: the chain 393 1174 178 168 75 at 0, 393 1646 322 about 670 bytes after it, 336 1327
// after that with "var .ru" and "catch" between; the counts of 393, 189, 418, 1410, 151, 1376 and
// 1327.
std::string rule21(const std::string& tld) {
    return compose(12000, {{0, words({393, 1174, 178, 168, 75})},
                           {700, words({393, 1646, 322})},
                           {760, word(336)},
                           {800, cat({word(1501), " ", tld, word(1625)})},
                           {820, word(1327)},
                           {2000, cat({words({393, 393, 189, 418, 418, 1410, 1410, 1376}), repeated(word(151) + " ", 10),
                                       repeated(word(1327) + " ", 5)})}},
                   ' ');
}

// Rule 22: word 1388 at 50, eval alone at 600 with the chain 1388 1537 1388 407 after it, the chain
// 1263 168 491 before; word 1646 750 bytes after 407 with eight 1172 between and from it 500 bytes
// made to hash to `target`; 38 more 1388 and word 324 after them.
std::string rule22(u32 target) {
    const std::string chain = words({189, 1388, 1537, 1388, 407});
    const i32 b = 600 + static_cast<i32>(chain.size() - word(407).size()) - 1;
    const i32 c = b + 750;
    return compose(5000, {{50, word(1388)},
                          {290, words({1263, 168, 491})},
                          {599, cat({" ", chain})},
                          {b + 100, repeated(word(1172) + " ", 8)},
                          {c, forge_hash(cat({word(1646), std::string(496 - word(1646).size(), 'p')}), target)},
                          {3000, cat({repeated(word(1388) + " ", 38), word(324)})}},
                   ' ');
}

TEST_F(JsRules5Block6Test, RulesFire) {
    const std::string digits53(53, '7');
    const std::vector<Case> cases = {
        {"2: 21007/27", rule2(), 21007, 27},
        {"3: 21011/51", rule3(), 21011, 51},
        {"4: 21017/27", rule4(), 21017, 27},
        {"5: 21018/46", rule5(1500), 21018, 46},
        {"5: the first line 2501 bytes long", rule5(2500), 0, 0},
        {"6: 21021/27", rule6(290), 21021, 27},
        {"6: the chain 30 bytes before the end", rule6(296), 0, 0},
        {"9: 21025/27", rule9(), 21025, 27},
        {"10: 21029/27", rule10(), 21029, 27},
        {"11: 21031/46", rule11(), 21031, 46},
        {"12: 21035/46", rule12(0x4CAA9D6Eu), 21035, 46},
        {"12: another hash", rule12(0x4CAA9D6Fu), 0, 0},
        {"13: 21038/27", rule13(0x5B4F9F61u), 21038, 27},
        {"13: another hash", rule13(0x5B4F9F60u), 0, 0},
        {"14: 21040/27", rule14(), 21040, 27},
        {"15: 21041/27", rule15(10), 21041, 27},
        {"15: seven colons", rule15(7), 0, 0},
        {"16: 21042/27", compose(300, kRule16, 'q'), 21042, 27},
        {"16: letters not above 60 percent", compose(300, kRule16, ' '), 0, 0},
        {"17: 21045/27", rule17("qq"), 21045, 27},
        // 85 bytes above 0x20 after c are hashed, but an 86th must follow.
        {"17: only 85 bytes above 0x20", rule17(std::string(100, ' ')), 0, 0},
        {"18: 21046/27", rule18("//"), 21046, 27},
        {"18: no \"//\" in the 50 bytes", rule18(""), 0, 0},
        {"19: 21055/27", rule19(), 21055, 27},
        {"20: 21060/27", rule20(0x4E9F023Au), 21060, 27},
        {"21: 21072/27", rule21(word2(16)), 21072, 27},
        {"21: another text after var", rule21(".uk"), 0, 0},
        {"22: 21075/27", rule22(0xAD8FB0E6u), 21075, 27},
        {"22: another hash", rule22(0xAD8FB0E7u), 0, 0},
        {"23: 21100/27", rule23(150), 21100, 27},
        {"23: word 657 200 bytes after 852", rule23(209), 21100, 27},
        {"23: 201 bytes", rule23(210), 0, 0},
        {"25: 21123/51", rule25(), 21123, 51},
        {"20: another hash", rule20(0x4E9F023Bu), 0, 0},
        {"24: 21104/27", rule24(100), 21104, 27},
        {"24: the next double quote 121 bytes on", rule24(121), 0, 0},
        {"26: 21132/27", rule26("= on"), 21132, 27},
        // A name that does not follow word 1276 leaves the walk on the later '=' signs.
        {"26: a later '=' of the line", rule26("= zz = on"), 21132, 27},
        {"26: no name that follows 1276", rule26("= zz"), 0, 0},
        {"28: 21138/27", rule28(), 21138, 27},
        {"29: 21142/27", rule29(600), 21142, 27},
        {"29: word 491 701 bytes after 73", rule29(701), 0, 0},
        {"30: 21145/27", rule30(), 21145, 27},
        {"31: 21146/27, the first fingerprint", rule31(0x8DA80F8Du), 21146, 27},
        {"31: the second", rule31(0xA0027815u), 21146, 27},
        {"31: another hash", rule31(0xA0027816u), 0, 0},
        {"33: 21155/27", rule33(), 21155, 27},
        // Rule 36 needs a scan text 1024 bytes longer than W; here they are the same.
        {"37: 21162/27", rule36_37(true), 21162, 27},
        {"37: without the five words", rule36_37(false), 0, 0},
        {"38: 21163/27", rule38(250), 21163, 27},
        {"38: word 236 301 bytes after 1387", rule38(301), 0, 0},
        {"40: 21167/51", rule40(0), 21167, 51},
        {"40: a space at a + 32768", rule40(3 + 4 + 32768), 0, 0},
        // Dictionary-2 word 427 must lie in W[b + 5..+8), b the start of word 1561.
        {"32: 21148/27", rule32(word2(427)), 21148, 27},
        {"32: the word a byte too far", rule32(cat({"x", word2(427)})), 0, 0},
        {"39: 21164/27", rule39("!== bb[5000]"), 21164, 27},
        {"39: 4096 is not above", rule39("!== bb[4096]"), 0, 0},
        {"39: a negative number counts as above", rule39("!== bb[-1]"), 21164, 27},
        {"39: above 2^32", rule39("!== bb[99999999999]"), 21164, 27},
        {"39: another name before '['", rule39("!== cc[5000]"), 0, 0},
        {"39: a '+' first", rule39("!== + bb[5000]"), 0, 0},
        {"39: a number ending at the end of W", rule39(cat({"!==", std::string(44, ' '), "bb[00005000"}), 19900, 20008),
         21164, 27},
        {"39: a small one ending there", rule39(cat({"!==", std::string(44, ' '), "bb[00004000"}), 19900, 20008), 0, 0},
        {"39: digits from '[' to the end", rule39(cat({"!== bb[", digits53}), 19890, 20000), 21164, 27},
    };
    for (const Case& c : cases) {
        expect_reported(c.name, run(c.text), c.code, c.name_class);
    }
}

// Rule 1: a text of letters with the words the rule counts; word 468 at 50 with dictionary-2
// word 554 after it (anchor B) and one var; `more` pieces follow.
std::string rule1(std::vector<TextPiece> more = {}) {
    std::vector<TextPiece> pieces = {{0, words({980, 164, 15, 189, 503})},
                                     {50, cat({word(468), " ", word2(554)})},
                                     {300, word(1501)}};
    pieces.insert(pieces.end(), more.begin(), more.end());
    return compose(120000, pieces, 'q');
}

// Rule 7: the chains 980 164 15 and 189 98 168 491 (b its last word) near the start, one more
// 189, letters around; a space at b + 1024 + `space` (-1: none).
std::string rule7(i32 length, i32 space) {
    const std::string chain = words({189, 98, 168, 491});
    const i32 b = 100 + static_cast<i32>(chain.size() - word(491).size()) - 1;
    std::vector<TextPiece> pieces = {{0, words({980, 164, 15})}, {100, chain}, {length - 100, word(189)}};
    if (space >= 0) pieces.push_back({b + 1024 + space, " "});
    return compose(length, pieces, 'q');
}

// Rule 8: the counts both branches share, with `filler` (letters or digits) around. The first
// branch's words (when `first`): the chain 1573 909 1573 307 at 5000 with dictionary-2 words 324
// and 323 before it; else the second branch's: 5000 of 'x', three of 448 and word 1501 15000
// bytes after the chain 1391 800, dictionary-2 words 324 and 507 after that chain.
std::string rule8(char filler, bool first) {
    std::vector<TextPiece> pieces = {{0, words({1391, 800})},
                                     {100, repeated(word(1174) + " ", 50)},
                                     {600, repeated(word(1345) + " ", 6)},
                                     {800, repeated(word(1696) + " ", 3)}};
    if (first) {
        pieces.push_back({1000, repeated(word(448) + " ", 6)});
        pieces.push_back({1100, repeated(word(1012) + " ", 6)});
        pieces.push_back({1200, repeated(word(1544) + " ", 20)});
        pieces.push_back({1400, repeated(word(1678) + " ", 31)});
        pieces.push_back({4850, cat({word2(324), " ", word2(323)})});
        pieces.push_back({5000, words({1573, 909, 1573, 307})});
    } else {
        pieces.push_back({20, cat({word2(324), " ", word2(507)})});
        pieces.push_back({1000, repeated(word(448) + " ", 3)});
        pieces.push_back({2000, std::string(5000, 'x')});
        pieces.push_back({15020, word(1501)});
    }
    return compose(20000, pieces, filler);
}

TEST_F(JsRules5Block6Test, EdgeCases) {
    const std::vector<Case> cases = {
        {"1: 21005/27 at anchor B", rule1(), 21005, 27},
        // Anchor A (the chain 1031 468) passes its own tests first and then fails: B is not tried.
        {"1: anchor A first", rule1({{30000, words({1031, 468})}}), 0, 0},
        {"7: 21022/27 by the second tail", rule7(8000, -1), 21022, 27},
        {"7: a space in the second tail's 1024 bytes", rule7(8000, 1023), 0, 0},
        {"7: a space just after them", rule7(8000, 1024), 21022, 27},
        {"8: 21023/27 with more letters than digits", rule8('q', true), 21023, 27},
        {"8: 21024/27 otherwise", rule8('1', false), 21024, 27},
        // More letters: the first branch fails, and the second, whose words are there, is not tried.
        {"8: letters choose the failing branch", rule8('q', false), 0, 0},
    };
    for (const Case& c : cases) {
        expect_reported(c.name, run(c.text, 0, 600000), c.code, c.name_class);
    }
}

TEST_F(JsRules5Block6Test, ScanTextLonger) {
    // Rule 36 with a scan text 1025 bytes longer than W; not 1024.
    fresh_list();
    set_texts(cat({rule36_37(false), std::string(1025, ' ')}), rule36_37(false), rule36_37(false));
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{21161});
    fresh_list();
    set_texts(cat({rule36_37(false), std::string(1024, ' ')}), rule36_37(false), rule36_37(false));
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// Rule 35: the same text with var, 1319 after a tenth of it, and the counts of 189, 1561, 154
// (1539 inside), 1387, 1702, 1473, 503, 1269 and 134; no 1031.
std::string rule35() {
    return over(cat({word(1501), escaped(200)}),
                {{5000, cat({word(1319), word(1305)})},
                 {8000, cat({words({189, 189, 1561, 1561, 1561, 1561, 154, 154, 154, 154, 1387, 1702}, ";"),
                             words({1473, 1473, 503, 134, 134}, ";"), repeated(word(1269), 15)})},
                 {12000, cat({repeated(word(1305), 5), "(((((("})}});
}

TEST_F(JsRules5Block6Test, EscapedText) {
    // Rule 34 needs a scan text more than twice W (or 32768 bytes longer); word 393 twice decides
    // 21158 without the pair test.
    const std::string longer(40000, ' ');
    for (const bool math : {true, false}) {
        const std::string w = rule34(math);
        fresh_list();
        set_texts(cat({w, longer}), w, w);
        EXPECT_EQ(run_rules(), STATUS_OK);
        EXPECT_EQ(codes(), std::vector<u32>{math ? 21158u : 21159u}) << math;
        fresh_list();
        set_texts(w, w, w);
        EXPECT_EQ(run_rules(), STATUS_OK);
        EXPECT_TRUE(codes().empty()) << math;
    }
    // Rule 35: a scan text 32769 bytes longer; not 32768.
    fresh_list();
    set_texts(cat({rule35(), std::string(32769, ' ')}), rule35(), rule35());
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{21160});
    fresh_list();
    set_texts(cat({rule35(), std::string(32768, ' ')}), rule35(), rule35());
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Block6Test, ReportProtocol) {
    // Rules 6 and 16 both hold: the definite report of rule 6 ends the function with 0.
    const std::string both = rule6(290, kRule16);
    EXPECT_EQ(run(both), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{21021});
    // A suppressed code lets the next rule report.
    suppress(21021);
    EXPECT_EQ(run(both), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{21042});
    // A failing report's status is returned as it is.
    EXPECT_EQ(run(rule39("!== bb[5000]"), 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Block6Test, SampleBufferFailing) {
    // Rule 17's 86 bytes cannot be had: no report, no memory left (checked at teardown), and the
    // function ends with the out-of-memory status.
    EXPECT_EQ(run(rule17("qq"), 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

// Rule 27: W is one var and letters, with no '=' and no space; the object holds the raw text and
// then, past 2 MiB, the words the private index must count (two of 1174, six of 393).
struct TailObject {
    std::string w;
    std::string object;
};

TailObject rule27_object(i32 math = 6) {
    TailObject t;
    t.w = cat({word(1501), std::string(110000, 'x')});
    std::string tail = cat({word(1174), ";", word(1174), ";", repeated(word(393) + ";", math)});
    t.object = cat({t.w, std::string(2200000, 'y'), tail, std::string(1000, 'y')});
    return t;
}

TEST_F(JsRules5Block6Test, ObjectTailReadAgain) {
    const TailObject t = rule27_object();
    set_object(t.w, t.w, t.object);
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{21136});
    EXPECT_EQ(list->head->name_class, 27);

    // Nine of word 393 in the tail: the bounded count fails.
    const TailObject nine = rule27_object(9);
    set_object(nine.w, nine.w, nine.object);
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Block6Test, ObjectTailServicesFailing) {
    const TailObject t = rule27_object();
    // The buffer, then the private index, cannot be had: no report, no memory left (checked at
    // teardown), the out-of-memory status.
    for (u64 fail_at : {1u, 2u}) {
        set_object(t.w, t.w, t.object);
        EXPECT_EQ(run_rules(fail_at), STATUS_NO_MEMORY) << fail_at;
        EXPECT_TRUE(codes().empty()) << fail_at;
    }
    // The seek fails: no report, no status.
    set_object(t.w, t.w, t.object);
    test_object_fail_seeks(tail_object, true);
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // The read fails.
    set_object(t.w, t.w, t.object);
    test_object_fail_reads(tail_object, 1);
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // A raw text longer than the object: nothing is read.
    set_object(t.w, cat({t.object, "y"}), t.object);
    const u32 reads = test_object_reads(tail_object);
    EXPECT_EQ(run_rules(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(test_object_reads(tail_object), reads);
}

TEST(JsRules5Block6Scan, ScriptReachesBlockSix) {
    // Rule 16 of block 6 in a short batch-like script: the chain 980 1376 1327, 856 and 516 right
    // after it and two of 1244, among lines of letters.
    std::string script = cat({words({980, 1376, 1327, 856, 516}), "\n", word(1244), "\n", word(1244), "\n"});
    for (int i = 0; i < 5; ++i) script += "echo downloading the update package now please wait\n";
    Status st = 0;
    ScanResult r = scan_named(script, "update.js", &st);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(21042u, r.code);

    // Without word 516 nothing of this rule reports.
    const size_t at = script.find(word(516));
    script.replace(at, word(516).size(), std::string(word(516).size(), 'q'));
    r = scan_named(script, "update.js", &st);
    EXPECT_NE(21042u, r.code);
}

}  // namespace

namespace {

// decimal_u32 reads only the bytes of its span, so a number cut by the span's end reads alike in
// every build, and its overflow does not depend on the width of long.
TEST(DecimalU32, ReadsTheSpanAlone) {
    struct Read {
        const char* text;
        i32 length;  // the span's length (the text may go on past it)
        i32 from;
        u32 value;
    };
    const Read reads[] = {
        {"5000]", 5, 0, 5000},
        {" \t\n\v\f\r+42x", 10, 0, 42},
        {"-1", 2, 0, 0xFFFFFFFFu},
        {"-5", 2, 0, 0xFFFFFFFBu},
        {"4294967295", 10, 0, 0xFFFFFFFFu},
        {"4294967296", 10, 0, 0xFFFFFFFFu},
        {"99999999999999999999999", 23, 0, 0xFFFFFFFFu},
        {"-4294967295", 11, 0, 1},
        {"-4294967296", 11, 0, 0xFFFFFFFFu},
        {"123456789", 4, 0, 1234},  // the digits past the span are not read
        {"x12", 3, 1, 12},
        {"x12", 3, 3, 0},
        {"x12", 3, -1, 0},
        {"-", 1, 0, 0},
        {"+ 7", 3, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Read& r : reads) {
        const ByteSpan x{reinterpret_cast<u8*>(const_cast<char*>(r.text)), static_cast<u32>(r.length)};
        EXPECT_EQ(decimal_u32(x, r.from), r.value) << '"' << r.text << "\" " << r.length << " " << r.from;
    }
}

}  // namespace
