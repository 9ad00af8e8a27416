// JavaScript rule function 5, blocks 3 and 4: firing texts with the real words (each rule's own
// code and class, past the rules and blocks before it), the near misses where a boundary decides,
// the report protocol and the work buffers failing.
#include <algorithm>

#include <cstring>

#include "module/features.h"
#include "module/module_interface.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

class JsRules5Block34Test : public RuleScanTest {
protected:
    void fresh_list() {
        findings_destroy(list, services);
        list = nullptr;
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }

    // The working text as the rule stage hands it over; fail_at: the host's allocation request
    // that fails during the rules (0: none).
    // scan: the scan text when it differs from the working text.
    Status run(const std::string& text, u64 fail_at = 0, const std::string& scan = "") {
        fresh_list();
        if (scan.empty())
            set_text(text);
        else
            set_texts(scan, text, text);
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

// ---- Block 3 ----

// Rule 5: one var, the chain 984 540 and dictionary-2 word 211 before word 540.
std::string b3_rule5(bool with_sample) {
    return compose(1100, {{0, cat({words({1501, 984}), with_sample ? word2(211) : std::string("xx"), " ", word(540)})}},
                   ' ');
}

// Rule 2: word 1305 at 0, word 236 past half the text, then 1172, 45 of 1305, four of 168 and
// word 689, twelve of 1501 after it; digits and punctuation bytes fill the gaps (about 36 and 25
// percent). The scan text is to be more than twice as long.
std::string b3_rule2() {
    return compose(3000, {{0, words({1305, 1451, 189})},
                          {30, repeated("123,;x", 260)},
                          {1600, cat({words({236, 1172}), repeated(word(1305) + " ", 45), repeated(word(168) + " ", 4)})},
                          {2200, word(689)},
                          {2300, repeated(word(1501) + " ", 12)},
                          {2400, repeated("12x,", 147)}},
                   ' ');
}

// Rule 17: the words and the punctuation patterns the counters must show (the last, ")[", only
// when `bracket`).
std::string b3_rule17(bool bracket) {
    return compose(5000, {{0, words({236, 58, 931, 120, 1282, 829, 1179, 116, 1174, 843})},
                          {200, cat({repeated("x+'a ", 7), repeated("a'+x ", 7), repeated("a](b ", 11)})},
                          {400, cat({"a)) a), a][ a12345 ", bracket ? "a)[1 " : ""})}},
                   ' ');
}

// Rule 10: letters and digits of many kinds (the entropy), a run of '-', the chain 860 503 1586
// 860 near the start, one 189 and one 980; the text is one line from a single quote when
// `quoted`, with its first line break at `lf`.
std::string b3_rule10(bool quoted, i32 lf) {
    std::string t = repeated("abcdefghijklmnopqrstuvwxyz0123456789", 2000);
    const std::vector<TextPiece> pieces = {{0, quoted ? "'" : "q"},
                                           {100, words({860, 503, 1586, 860}, "-")},
                                           {1000, words({189, 980}, "-")},
                                           {2000, std::string(1000, '-')},
                                           {lf, "\n"}};
    for (const TextPiece& p : pieces) t.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    return t;
}

// ---- Block 4 ----

// Rule 5: the chain 260 1327, dictionary-2 word 339 right after it, then one each of 940, 1019,
// 1216 and 487 within 100 bytes.
std::string b4_rule5(i32 length) {
    return compose(length, {{0, cat({words({260, 1327}), word2(339), " ", words({940, 1019, 1216, 487})})}}, ' ');
}

// Rule 7: word 1387 at 0, word 1494 at 3500 (k = 3500), 656 past k/2, the counts between them
// and `brackets` each of '[', ';' and '=' in the slice; `tail` pieces follow.
std::string b4_rule7(i32 brackets, i32 length = 4000, std::vector<TextPiece> tail = {}) {
    std::vector<TextPiece> pieces = {
        {0, word(1387)},
        {10, cat({words({236, 236, 236}), repeated(word(869) + " ", 6), word(1501)})},
        {200, repeated("[;=", brackets)},
        {2500, word(656)},
        {3500, word(1494)}};
    pieces.insert(pieces.end(), tail.begin(), tail.end());
    return compose(length, pieces, ' ');
}

// Rule 8: word 846 at 100 after a 189, word 484 20000 bytes on with a 189 after it; the slice
// between holds 30 of 1305 and mostly backslashes, '|' and ','; digits, backslashes and 'x'
// outside it. The scan text is to be more than 65536 bytes longer.
std::string b4_rule8() {
    return compose(72000, {{90, words({189, 846})},
                           {110, repeated(word(1305) + " ", 30)},
                           {500, std::string(8000, '\\')},
                           {8600, std::string(1000, '|')},
                           {9700, std::string(4000, ',')},
                           {20100, words({484, 189})},
                           {20200, std::string(17000, '1')},
                           {37300, std::string(13000, '\\')},
                           {50400, std::string(21500, 'x')}},
                   ' ');
}

// Rule 19: the chain 1451 206 1285 512 1535 1327 at `at` with dictionary-2 word 304 after it, one
// 1031 between, and 1444 with 782 2600 bytes on.
// Rule 18: seven of word 1031, two of word 491, words 491 and 1539 right before word 236, one word
// 1625, word 314 with `after` and word 1031 after it, fifty commas.
std::string b4_rule18(const std::string& after) {
    return compose(1000, {{0, repeated(words({1031}), 6)},
                          {100, words({491, 1539, 236})},
                          {300, words({491})},
                          {500, words({1625})},
                          {700, cat({word(314), " ", after, " ", word(1031)})},
                          {800, std::string(50, ',')}}, ' ');
}

std::vector<TextPiece> b4_rule19(i32 at) {
    return {{at, cat({words({1451, 206, 1285, 512, 1535, 1327}), word2(304)})},
            {at + 500, word(1031)},
            {at + 2600, words({1444, 782})}};
}

// Rule 9: a candidate pair 981 .. 189 (600 bytes) at `at` with the counts between them.
std::vector<TextPiece> b4_rule9_candidate(i32 at) {
    return {{at, cat({word(981), " ", repeated(word(1608) + " ", 3), repeated(word(512) + " ", 4),
                      repeated(word(1285) + " ", 5), words({1561, 1031})})},
            {at + 600, word(189)}};
}
// Candidates at 20000 (and 40000 when `second`); a space in the first one's 4096-byte slice
// 16384 bytes before it when `space`.
std::string b4_rule9(bool second, bool space) {
    std::vector<TextPiece> pieces = b4_rule9_candidate(20000);
    if (second) {
        const std::vector<TextPiece> more = b4_rule9_candidate(40000);
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    if (space) pieces.push_back({20000 - 16384 + 4095, " "});
    return compose(70000, pieces, 'q');
}

// Rule 10: word 1501 just before the first 1305, dictionary-2 word 346 before the next (when
// `sample`), the chain 314 .. 780 at 500 with eight 1305 inside; 1305 twenty times in all, and
// '0' and '[' to balance its underscores.
std::string b4_rule10(bool sample) {
    return compose(1000, {{0, cat({words({1501, 1305}), sample ? word2(346) : std::string("xx"), " ", word(1305)})},
                          {500, cat({words({314, 168, 1117}), repeated(word(1305) + " ", 8), words({1654, 780})})},
                          {700, repeated(word(1305) + " ", 10)},
                          {850, cat({std::string(60, '0'), " ", std::string(20, '[')})}},
                   ' ');
}

// Rule 11: the chain 606 168, dictionary-2 word 346 within the first half, then the chain of seven
// words about 300 bytes on, and two more 1117.
std::string b4_rule11(bool with_sample) {
    return compose(600, {{0, cat({words({606, 168}), with_sample ? word2(346) : std::string("xx")})},
                         {250, words({314, 168, 1117, 1654, 1327, 407, 780})},
                         {450, words({1117, 1117})}},
                   ' ');
}

// Rule 21: word 236 at offset 0 and the first word 21 at 100 (101 bytes after it); the chains
// and counts; the two later 236s at 1100 and 6000, the second followed by 21 only when
// `followed`.
std::string b4_rule21(bool followed) {
    std::string pairs = repeated(word(21) + " " + word(619) + " ", 11);
    std::vector<TextPiece> pieces = {
        {0, word(236)},
        {100, word(21)},
        {1000, words({139, 1025, 1025, 1025})},
        {1100, words({236, 491})},
        {1200, word(1031)},
        {3000, cat({words({376, 1387, 21, 21, 619}), pairs})},
        {4000, word(1501)},
        {5000, repeated(word(1387) + " ", 10)},
        {6000, word(236)}};
    if (followed) pieces.push_back({6100, word(21)});
    return compose(20000, pieces, ' ');
}

// Rule 14: the chain 307 761 741 at 30 (a = 49, s = 55), '(' and a double quote opening at
// s + `quote` with dictionary-2 word 492 after it and no closing quote; letters around.
std::string b4_rule14(i32 quote) {
    return compose(1000, {{30, words({307, 761, 741})},
                          {55 + quote - 1, "(\""},
                          {150, word2(492)},
                          {900, word(761)}},
                   'q');
}

// Rule 15: 1495, then the chain 189 1602 793 761 (c = 21) with dictionary-2 words 425 and 182
// after it, a ')' 80 bytes after word 189; word 126 at `at126` when given.
std::string b4_rule15(i32 at126 = 0) {
    std::vector<TextPiece> pieces = {{0, cat({words({1495, 189, 1602, 793, 761}), word2(425), " ", word2(182)})},
                                     {88, ")"}};
    if (at126) pieces.push_back({at126, word(126)});
    return compose(500, pieces, ' ');
}


// `n` bytes of upper-case letters and digits in a fixed pseudo-random order: a high byte entropy
// (about 5.2 bits) without any of our words, which are lower case.
std::string noise(i32 n, u32 seed = 1) {
    static const char kSet[] = "QWERTYUIOPASDFGHJKLZXCVBNM0123456789";
    std::string out(static_cast<size_t>(n), ' ');
    for (char& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = kSet[(seed >> 16) % 36];
    }
    return out;
}

// Rule 1: the chain 711 468 101 near the start with five more 468, word 503 past 95 percent of
// the text, then 980 and the chains 1345 322 448 1217 and 1702 189 315; letters, few spaces.
std::string b4_rule1(i32 at503) {
    return compose(140000, {{10, cat({words({711, 468, 101}), repeated(word(468), 5)})},
                            {at503, word(503)},
                            {137000, words({980, 1345, 322, 448, 1217, 1702, 189, 315})}},
                   'q');
}

// Rule 3: word 236 at 210, then 200 of 360 from 300, the single words and four 1501 in the
// range, and word 1139 `span` bytes after word 236.
std::string b4_rule3(i32 span) {
    return compose(2400, {{210, word(236)},
                          {300, repeated(word(360) + " ", 200)},
                          {1300, words({189, 1584, 1444, 1501, 1501, 1501, 1501, 657})},
                          {210 + span, word(1139)}},
                   ' ');
}

// Rule 4: the chain 1305 152, word 1327 with dictionary-2 word 311 after it, and word 1720 `gap`
// bytes after word 152 with one 1232 and two 1305 right after it.
std::string b4_rule4(i32 gap) {
    return compose(1024, {{0, words({1305, 152})},
                          {20, cat({word(1327), " ", word2(311)})},
                          {10 + gap, words({1720, 1232, 1305, 1305})}},
                   ' ');
}

// Rule 6: the chain 298 233 916, then 298 656, the range up to the second 916 with one 1407, one
// 1172 and ten 1501; the other counts after it; dots and a high entropy.
std::string b4_rule6(i32 vars) {
    return compose(4096, {{0, words({298, 233, 916})},
                          {40, words({298, 656})},
                          {100, cat({words({1407, 1172}), repeated(word(1501) + " ", vars)})},
                          {600, words({916, 1444, 168, 1407, 1407})},
                          {700, std::string(20, '.')},
                          {800, noise(3290)}},
                   ' ');
}

// Rule 12: thirty 1501 and twenty 168 in the first 400 bytes, the chains 139 1332 and 139 29,
// one 1561, 293, 1031 and 236; the next 1501 at `next1501`, the single word 121 at 35000 after
// word 491; letters elsewhere.
std::string b4_rule12(i32 next1501) {
    return compose(40000, {{0, cat({repeated(word(1501) + " ", 30), repeated(word(168) + " ", 20)})},
                           {400, words({1561, 139, 1332, 139, 29, 293, 1031, 236})},
                           {next1501, word(1501)},
                           {34950, words({491, 121})}},
                   'q');
}

// Rule 13: words 934 and 1233 past 16384 each after a '|', 1233 934 540 984 and 31 of 1305;
// backslashes and 'x' in equal numbers among noise.
std::string b4_rule13(const std::string& before) {
    std::string t = noise(120000);
    for (i32 i = 0; i < 120000; i += 40) t.replace(static_cast<size_t>(i), 2, "\\x");
    return over(t, {{1000, repeated(cat({" ", word(1305)}), 31)},
                    {20000, cat({" ", before, word(934), " ", before, word(1233), " ", words({540, 984})})}});
}

// Rule 16: the chain 1065, 955 1382, 1561, then word 307 past 80 percent of the text beginning
// dictionary-2 word 96.
std::string b4_rule16(i32 at307) {
    return compose(1000, {{0, words({1065, 955, 1382, 1561})}, {at307, cat({word(307), "\r\n"})}}, ' ');
}

// Rule 17: word 86 at 0 and past 1 MiB, no space in the first 100 KiB after it, 'a' the top
// byte; two 761 and word 1432.
std::string b4_rule17(i32 second86) {
    return compose(1200000, {{0, word(86)}, {second86, word(86)}, {1150000, words({761, 761, 1432})}}, 'a');
}

// Rule 20: two words 1501 in the 2000 bytes before the chain 236 134 853 1494 (the second within
// 150 bytes), dictionary-2 word 268 in the 100 bytes before it; 200 single quotes.
std::string b4_rule20(i32 at268) {
    return compose(4000, {{100, std::string(200, '\'')},
                          {2000, word(1501)},
                          {at268, word2(268)},
                          {2900, word(1501)},
                          {3000, words({236, 134, 853, 1494})}},
                   ' ');
}

// Rule 22: the chain 314 168 1584 942 1535 181 1444 379, the same chain without its head past
// the middle, 503 then 134 134 236 656 500 bytes on; the counts of 1172, 1031, 168; noise.
std::string b4_rule22(i32 at503) {
    const std::string tail = words({1584, 942, 1535, 181, 1444, 379});
    return over(noise(3000), {{100, cat({words({314, 168}), tail})},
                              {300, cat({repeated(word(1172) + " ", 3), repeated(word(1031) + " ", 3),
                                         repeated(word(168) + " ", 9)})},
                              {at503, cat({" ", word(503), " "})},
                              {1000, words({134, 134, 236, 656})},
                              {1600, cat({" ", tail})}});
}

// Rule 23: the chain 410 934, then 934 98 540 168 1233 1024..2048 bytes on, 1646 848 1186 168,
// 1507 574 and 33 164 716; word 150 more than 10 KiB after, 198; digits fill the rest.
std::string b4_rule23(i32 at150) {
    return compose(120000, {{100, words({410, 934})},
                            {1300, words({934, 98, 540, 168, 1233, 1646, 848, 1186, 168, 1507, 574})},
                            {2000, words({33, 164, 716})},
                            {at150, word(150)},
                            {30000, word(198)}},
                   '1');
}


// `n` bytes drawn in a fixed pseudo-random order from upper-case letters, digits and 13
// punctuation bytes (no quote, '$', '=', ';', '(', ')', '!' or braces): about 5.6 bits a byte.
std::string noise_punct(i32 n, u32 seed = 7) {
    static const char kSet[] = "QWERTYUIOPASDFGHJKLZXCVBNM0123456789#%&*+-/:@^_|~";
    std::string out(static_cast<size_t>(n), ' ');
    for (char& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = kSet[(seed >> 16) % 49];
    }
    return out;
}

// Block 3 rule 1: 350 of 1305 from 0 with word 1327 at `at1327` and the chain 1473 298 after it,
// thirty 1501, fifteen 168 and the single words, then the chain 1232 185 1444 1232 185 at 7000.
std::string b3_rule1(i32 at1327) {
    return compose(10000, {{0, repeated(word(1305) + " ", 150)},
                           {at1327, words({1327, 1473, 298})},
                           {1600, repeated(word(1305) + " ", 200)},
                           {3700, repeated(word(1501) + " ", 40)},
                           {3900, repeated(word(168) + " ", 20)},
                           {4100, words({503, 981, 293, 236, 1031, 139})},
                           {7000, words({1232, 185, 1444, 1232, 185})}},
                   ' ');
}

// Block 3 rule 3: word 1501 first, the chains of 1345 393 .. 448, 1167 1088 1031 and 507 1376
// 1544 near the start, the chains from 1659 and 1608 791 at `tail`; letters, commas and '('
// in their shares.
std::string b3_rule3(i32 tail) {
    const std::string unit = cat({std::string(44, 'q'), ",((", std::string(33, '1')});
    return over(fill(unit, 10000), {{0, words({1501, 1345, 393, 1345, 393, 786, 322, 448, 1167, 1088, 1031, 507, 1376, 1544})},
                                    {tail, words({1659, 1134, 1174, 503, 393, 1391, 1608, 791})}});
}

// Block 3 rule 4: word 1387 first, 300 each of 139, ';', '.' and LF, three 1501, and the chain
// 916 1451 656 189 at `at916`.
std::string b3_rule4(i32 at916) {
    return compose(10000, {{0, words({1387, 1501, 1501, 1501})},
                           {100, repeated(word(139) + ";.\n", 300)},
                           {at916, words({916, 1451, 656, 189})}},
                   ' ');
}

// Block 3 rule 6: 798 and 29 near the start, 29 1501 at 2000, the first 1031 near the end with a
// head section (dictionary-2 word 374 9 bytes after it) of mode `head` and, after the next 1031
// (dictionary-2 word 70 9 bytes after it), a body section of mode `body` whose closing word 491
// lies `body_object` bytes on; noise, quotes and commas.
std::string b3_rule6(i32 body_object, i32 head = 1, i32 body = 1) {
    const i32 o = 16000;
    const std::string head_words = head == 1 ? words({491, 491, 491, 1625, 1625, 1625, 170, 798})
                                             : words({491, 491, 503, 1537, 1537, 1537});
    const i32 next = head == 1 ? 300 : 150;
    const std::string body_words = body == 1 ? words({18, 1065, 783, 465, 465, 416, 416, 416, 1537, 1537, 1537, 1537})
                                             : cat({words({512, 167, 512, 1327, 416}), repeated(word(553) + " ", 6),
                                                    repeated(word(1537) + " ", 6)});
    const std::string closing = body == 1 ? words({491}) : words({491, 416, 491, 416});
    return over(noise(18000), {{10, cat({" ", words({798, 29})})},
                               {1000, std::string(1000, '7')},
                               {2000, cat({" ", words({29, 1501})})},
                               {3000, std::string(100, ',')},
                               {3200, std::string(200, '"')},
                               {5000, cat({" ", words({798, 798})})},
                               {o, cat({word(1031), " = ", word2(374), " ", head_words})},
                               {o + next, cat({word(1031), " = ", word2(70), " ", body_words})},
                               {o + next + 9 + body_object, cat({" ", closing})}});
}

// Block 3 rule 7: word 139 first, 300 of 139 with '(', ';' and '.', the chain 1451 168 with one
// 503 and one 189 after it at `tail`.
std::string b3_rule7(i32 tail) {
    return compose(12000, {{0, repeated(word(139) + "(;.", 300)}, {tail, words({1451, 168, 503, 189})}}, ' ');
}

// Block 3 rule 9: the chain 1584 426 426 101, word 298 with dictionary-2 word 142 after it, then
// 1118 `gap` bytes on with 715, 1691 and 988 after it, and one more 1118 988.
std::string b3_rule9(i32 gap) {
    return compose(1000, {{0, words({1584, 426, 426, 101})},
                          {100, cat({word(298), " ", word2(142)})},
                          {100 + gap, words({1118, 715, 1691, 988})},
                          {600, words({1118, 988})}},
                   ' ');
}

// Block 3 rule 12: twelve 1501 from 0, one 407, then 1232 at `at1232` with two 503 and one 1444
// after it; letters.
std::string b3_rule12(i32 at1232) {
    return compose(4000, {{0, repeated(word(1501) + " ", 12)}, {200, word(407)}, {at1232, words({1232, 503, 503, 1444})}},
                   'q');
}

// Block 3 rule 13: the chain 164 15 1031 and word 1174 with 1031 right before it near the start,
// twelve 1031 up to 5000, fifteen 1501, 58 and 1345; noise with '+' and '=' in proportion.
std::string b3_rule13(i32 at1174) {
    return over(noise_punct(8000), {{50, cat({" ", words({164, 15, 1031})})},
                                    {at1174, cat({" ", words({1174, 58, 1345})})},
                                    {1000, cat({" ", repeated(word(1031) + " ", 9)})},
                                    {5000, cat({" ", words({1031})})},
                                    {6000, cat({" ", repeated(word(1501) + " ", 15)})},
                                    {7000, std::string(60, '=')}});
}

// Block 3 rule 14: word 799 first, 45 of 1468 and 33 of 71, the chain 222 1031 71 at 1200 and at
// `second`, one 429; quotes, '$', '=', ';' and '(' in proportion over noise.
std::string b3_rule14(i32 second) {
    return over(noise_punct(12000), {{0, cat({word(799), " ", repeated(word(1468) + " ", 45)})},
                                     {500, cat({" ", repeated(word(71) + " ", 33)})},
                                     {1200, cat({" ", words({222, 1031, 71})})},
                                     {1500, cat({" ", word(429), " "})},
                                     {2000, std::string(600, '"')},
                                     {2700, std::string(600, '$')},
                                     {3400, std::string(200, '=')},
                                     {3700, std::string(300, ';')},
                                     {4100, std::string(900, '(')},
                                     {second, cat({" ", words({222, 1031, 71})})}});
}

// Block 3 rule 15: 1031 75 184 16 298 136 before the chain 1272 980 178 1174 1391 (b at about
// 1000), two 75 1539 after it, the chain 1208 448 1088 1376 `span` bytes after b and 1592 1040.
std::string b3_rule15(i32 span) {
    const std::string head = words({1272, 980, 178, 1174});
    return compose(6000, {{600, words({1031, 75, 184, 16, 298, 136})},
                          {1000 - static_cast<i32>(head.size()), cat({head, words({1391})})},
                          {1100, words({75, 1539, 75, 1539})},
                          {1000 + span - 20, words({1208, 448, 1088, 1376, 1592, 1040})}},
                   ' ');
}

// Block 3 rule 16: word 1592 first and the words of the range, then 1155 and 1267 near the end;
// '$' and spaces in equal numbers, three '['.
std::string b3_rule16(i32 at1155) {
    return compose(800, {{0, words({1592, 537, 656, 206, 180, 432}, "$")},
                         {100, std::string(20, '$')},
                         {200, std::string(27, ' ')},
                         {300, "[[["},
                         {at1155, words({1155, 1267}, "$")}},
                   'q');
}

// Block 3 rule 18: word 1501 first, 134 236 1451 near it, the chain 189 1702 1031 1451 at `tail`;
// mostly spaces with a block of letters.
std::string b3_rule18(i32 tail) {
    return compose(5000, {{0, words({1501, 134, 236, 1451})}, {1000, std::string(1000, 'q')}, {tail, words({189, 1702, 1031, 1451})}},
                   ' ');
}

TEST_F(JsRules5Block34Test, RulesFire) {
    const std::vector<Case> cases = {
        {"b3 5: 20751/51", b3_rule5(true), 20751, 51},
        {"b3 5: no sample", b3_rule5(false), 0, 0},
        {"b3 10: 20768/27", b3_rule10(true, 40000), 20768, 27},
        {"b3 10: no quote", b3_rule10(false, 40000), 0, 0},
        {"b3 10: the first line just past half", b3_rule10(true, 36000), 20768, 27},
        {"b3 10: the first line not past half", b3_rule10(true, 35998), 0, 0},
        {"b4 5: 20802/27", b4_rule5(400), 20802, 27},
        {"b4 5: 100 bytes not left", b4_rule5(120), 0, 0},
        {"b4 7: 20818/51", b4_rule7(150), 20818, 51},
        {"b4 7: too few brackets", b4_rule7(99), 0, 0},
        {"b4 9: 20821/27", b4_rule9(false, false), 20821, 27},
        {"b4 9: two candidates", b4_rule9(true, false), 20821, 27},
        // The first candidate that passes the counts decides: its slice holds a space.
        {"b4 9: the first candidate's slice", b4_rule9(true, true), 0, 0},
        {"b4 10: 20823/27", b4_rule10(true), 20823, 27},
        {"b4 10: no sample", b4_rule10(false), 0, 0},
        {"b4 11: 20824/27", b4_rule11(true), 20824, 27},
        {"b4 11: no sample", b4_rule11(false), 0, 0},
        {"b4 14: 20858/48", b4_rule14(10), 20858, 48},
        // With no closing quote, s + n + 64 > len(W) needs the quote before s + 63.
        {"b4 14: quote at s + 62", b4_rule14(62), 20858, 48},
        {"b4 14: quote at s + 63, text too short", b4_rule14(63), 0, 0},
        {"b4 14: quote at s + 64 unseen", b4_rule14(64), 0, 0},
        {"b4 15: 20651/48 at the first ')'", b4_rule15(), 20651, 48},
        // Word 126 after c decides even though a ')' comes first.
        {"b4 15: word 126 too far", b4_rule15(200), 0, 0},
        {"b4 15: word 126 in reach", b4_rule15(100), 20651, 48},
        {"b4 19: 20853/27", compose(3000, b4_rule19(0), ' '), 20853, 27},
        {"b4 21: 20855/27", b4_rule21(true), 20855, 27},
        // Word 236 at offset 0 is never looked at; the search past the last one finds nothing and
        // counts nothing (not the 21 at 100 from the text's start).
        {"b4 21: offset 0 and the failed search", b4_rule21(false), 0, 0},
    };
    for (const Case& c : cases) {
        expect_reported(c.name, run(c.text), c.code, c.name_class);
    }
}

TEST_F(JsRules5Block34Test, MoreBlock3RulesFire) {
    const std::vector<Case> cases = {
        {"b3 1: 20739/27", b3_rule1(1500), 20739, 27},
        {"b3 1: word 1327 too near", b3_rule1(900), 0, 0},
        {"b3 3: 20748/27", b3_rule3(9500), 20748, 27},
        {"b3 3: the tail chain not past 90 percent", b3_rule3(8800), 0, 0},
        {"b3 4: 20750/27", b3_rule4(9800), 20750, 27},
        {"b3 4: word 916 too early", b3_rule4(9600), 0, 0},
        {"b3 6: 20752/27", b3_rule6(600), 20752, 27},
        {"b3 6: the body's object too near", b3_rule6(400), 0, 0},
        {"b3 6: 20753/27", b3_rule6(1100, 2, 2), 20753, 27},
        {"b3 6: mode 2 body too short", b3_rule6(900, 2, 2), 0, 0},
        // A body of the other mode than the head's finds nothing.
        {"b3 6: a mode 1 head, a mode 2 body", b3_rule6(1100, 1, 2), 0, 0},
        {"b3 6: a mode 2 head, a mode 1 body", b3_rule6(600, 2, 1), 0, 0},
        {"b3 7: 20755/27", b3_rule7(11500), 20755, 27},
        {"b3 7: the chain not past 90 percent", b3_rule7(10000), 0, 0},
        {"b3 9: 20760/27", b3_rule9(200), 20760, 27},
        {"b3 9: word 1118 too near", b3_rule9(90), 0, 0},
        {"b3 12: 20775/27", b3_rule12(3500), 20775, 27},
        {"b3 12: word 1232 not past 80 percent", b3_rule12(3000), 0, 0},
        {"b3 13: 20778/27", b3_rule13(90), 20778, 27},
        {"b3 13: word 1174 too far from 1031", b3_rule13(300), 0, 0},
        {"b3 14: 20780/27", b3_rule14(7000), 20780, 27},
        {"b3 14: the second chain in the first half", b3_rule14(5500), 0, 0},
        {"b3 15: 20785/27", b3_rule15(600), 20785, 27},
        {"b3 15: the second chain too far", b3_rule15(850), 0, 0},
        {"b3 16: 20786/46", b3_rule16(750), 20786, 46},
        {"b3 16: word 1155 too far from the end", b3_rule16(650), 0, 0},
        {"b3 18: 20787/27", b3_rule18(4500), 20787, 27},
        {"b3 18: the chain not past 85 percent", b3_rule18(4000), 0, 0},
    };
    for (const Case& c : cases) {
        // Rule 18: an object well above the working text.
        const std::string scan(std::max<size_t>(c.text.size(), 9000), ' ');
        expect_reported(c.name, run(c.text, 0, scan), c.code, c.name_class);
    }
}

TEST_F(JsRules5Block34Test, MoreBlock4RulesFire) {
    const std::vector<Case> cases = {
        {"b4 1: 20788/27", b4_rule1(136000), 20788, 27},
        {"b4 1: word 503 not past 95 percent", b4_rule1(132000), 0, 0},
        {"b4 3: 20798/27", b4_rule3(1300), 20798, 27},
        {"b4 3: word 1139 too far", b4_rule3(2100), 0, 0},
        {"b4 4: 20800/27", b4_rule4(90), 20800, 27},
        {"b4 4: word 1720 too far", b4_rule4(110), 0, 0},
        {"b4 6: 20811/27", b4_rule6(10), 20811, 27},
        {"b4 6: too few words in the range", b4_rule6(8), 0, 0},
        {"b4 12: 20825/27", b4_rule12(33000), 20825, 27},
        {"b4 12: the gap not wide enough", b4_rule12(30000), 0, 0},
        {"b4 13: 20826/51", b4_rule13("|"), 20826, 51},
        {"b4 13: a letter before the words", b4_rule13("q"), 0, 0},
        {"b4 16: 20839/27", b4_rule16(850), 20839, 27},
        {"b4 16: word 307 not past 80 percent", b4_rule16(700), 0, 0},
        {"b4 17: 20848/46", b4_rule17(1100000), 20848, 46},
        {"b4 17: the two 86 less than 1 MiB apart", b4_rule17(1000000), 0, 0},
        {"b4 18: 20849/27", b4_rule18(word2(347)), 20849, 27},
        {"b4 18: no dictionary-2 word 347 after word 314", b4_rule18("qqq"), 0, 0},
        {"b4 20: 20854/27", b4_rule20(2850), 20854, 27},
        {"b4 20: the sample out of reach", b4_rule20(2700), 0, 0},
        {"b4 22: 20860/48", b4_rule22(700), 20860, 48},
        {"b4 22: word 503 more than 500 bytes before", b4_rule22(400), 0, 0},
        {"b4 23: 20865/51", b4_rule23(20000), 20865, 51},
        {"b4 23: word 150 too near", b4_rule23(5000), 0, 0},
    };
    for (const Case& c : cases) {
        expect_reported(c.name, run(c.text), c.code, c.name_class);
    }
}

// Rule 2 weighs the text before clean-up against the scan text: the histogram and the shares are
// those of the working text before clean-up (here with 12000 '%' and 12000 digits more), as the
// rule stage hands them over.
TEST_F(JsRules5Block34Test, Block4Rule2ReadsTheTextBeforeCleanUp) {
    const std::string text = compose(4500, {{300, words({1494, 853, 694})},
                                            {600, words({1494, 853})},
                                            {700, cat({word(1225), " ", word2(202)})},
                                            {4480, word(1720)}},
                                     '1');
    std::string before = cat({text, std::string(12000, '%'), std::string(12000, '1')});
    const auto run_before = [&](i32 scan_length) {
        fresh_list();
        set_texts(std::string(static_cast<size_t>(scan_length), ' '), text, text);
        const ByteSpan b{reinterpret_cast<u8*>(before.data()), static_cast<u32>(before.size())};
        stats_build_histogram(&b, &state.histogram);
        state.length_before_cleanup = static_cast<i32>(before.size());
        EXPECT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        return rules_js_set5(&state, list);
    };
    EXPECT_EQ(run_before(46000), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20793});
    EXPECT_EQ(list->head ? list->head->name_class : 0, 27);
    // The scan text not ten times the working text.
    EXPECT_EQ(run_before(44000), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Block34Test, ReportProtocol) {
    const std::string both = b4_rule7(150, 8000, b4_rule19(4000));
    // A definite report ends the function: only rule 7 reports.
    EXPECT_EQ(run(both), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20818});
    // A suppressed code lets the next rule report.
    suppress(20818);
    EXPECT_EQ(run(both), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20853});
    // A failing report's status is returned as it is.
    EXPECT_EQ(run(b4_rule5(400), 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Block34Test, WholeTextCounts) {
    const std::string scan(7000, ' ');
    EXPECT_EQ(run(b3_rule2(), 0, scan), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20741});
    EXPECT_EQ(list->head->name_class, 27);
    // The scan text no longer than twice the working text.
    EXPECT_EQ(run(b3_rule2(), 0, std::string(6000, ' ')), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // The counts cannot be had: no report, no memory left, the out-of-memory status.
    EXPECT_EQ(run(b3_rule2(), 1, scan), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Block34Test, PunctuationCounters) {
    const std::string scan(5500, ' ');
    EXPECT_EQ(run(b3_rule17(true), 0, scan), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60285});
    EXPECT_EQ(list->head->name_class, 31);
    // Without ")[" the rule does not hold, and the counters it filled stay filled.
    EXPECT_EQ(run(b3_rule17(false), 0, scan), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(state.counts_filled, 1);
    EXPECT_EQ(state.punctuation->count[5], 11);
    EXPECT_EQ(state.punctuation->count[46], 0);
}

TEST_F(JsRules5Block34Test, WorkBufferFailing) {
    // Rule 7's histogram cannot be had: the rule does not hold, no memory is left (checked at
    // teardown) and the function ends with the out-of-memory status.
    EXPECT_EQ(run(b4_rule7(150), 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    // A later rule still runs and reports.
    EXPECT_EQ(run(b4_rule7(150, 8000, b4_rule19(4000)), 1), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20853});
    // Rule 8's slice counts, with and without the buffer.
    const std::string scan(142000, ' ');
    EXPECT_EQ(run(b4_rule8(), 0, scan), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20820});
    EXPECT_EQ(run(b4_rule8(), 1, scan), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

// Scans the bytes as an object of that name on a fresh host and instance.
Status scan_object(const std::string& bytes, const char* name, ScanResult* result) {
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                  test_host_context(host)));
    TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), name);
    ScanContext* scan = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                      instance, test_host_interface(host), test_object_context(obj), test_object_file(obj),
                      test_object_size_low(obj), test_object_size_high(obj), test_object_name(obj), &scan));
    std::memset(result, 0, sizeof *result);
    const Status st = slot<EntryScan>(SLOT_SCAN)(scan, result);
    EXPECT_EQ(0u, slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan));
    test_object_destroy(obj);
    EXPECT_EQ(0u, slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance));
    EXPECT_EQ(0u, test_host_leaks(host));
    test_host_destroy(host);
    return st;
}

TEST(JsRules5Block34Scan, ScriptReachesBlockFour) {
    // Rule 5 of block 4 in an ordinary script: the chain 260 1327 with dictionary-2 word 339
    // right after it and the four words within 100 bytes.
    std::string script = "var s = title" + word(260) + "0) + '" + word(1327) + " " + word2(339) + "';\n";
    script += "var t = '" + words({940, 1019, 1216, 487}) + "';\n";
    for (int i = 0; i < 20; ++i) script += "count" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    ScanResult r;
    const Status st = scan_object(script, "page.js", &r);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(20802u, r.code);
}

}  // namespace

namespace {

// Block 3, rules 8 and 11: word 86 near the start of a long run of letters, word 491 (which word 86
// does not hold) near the end, or none.
std::string b3_rule8(bool with_491) {
    std::vector<TextPiece> pieces{{0, words({1031, 1217, 1217, 440, 1374, 15, 86})}};
    if (with_491)
        pieces.push_back({130000, words({491, 1031, 1031, 1189, 1696, 1544})});
    else
        pieces.push_back({140000 - 100, word2(522)});
    return compose(140000, pieces, 'a');
}

std::string b3_rule11() {
    return compose(530000, {{0, words({440, 1374, 15})},
                            {300, words({1031, 86})},
                            {450000, word(15)},
                            {490000, words({491, 1031, 1031, 1189, 1696, 1544})}},
                   'a');
}

TEST_F(JsRules5Block34Test, Block3RulesAfterWord86) {
    const Case cases[] = {
        {"block 3, 8: word 491 near the end", b3_rule8(true), 20757, 46},
        {"block 3, 8: no word 491 after word 86", b3_rule8(false), 20758, 46},
        {"block 3, 11", b3_rule11(), 20772, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.text), STATUS_OK);
        ASSERT_FALSE(codes().empty());
        EXPECT_EQ(codes()[0], c.code);
        EXPECT_EQ(list->head->name_class, c.name_class);
    }
}

}  // namespace
