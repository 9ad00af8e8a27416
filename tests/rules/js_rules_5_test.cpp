// JavaScript rule function 5, blocks 1 and 2: firing texts with the real words (each rule's own
// code and class, past the rules before it), the near misses where a boundary decides, the report
// protocol, the guards and the work buffers failing.
#include <algorithm>
#include <functional>

#include "module/features.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    u32 code;  // 0: nothing reported
    i32 name_class;
    std::string raw = "";  // the raw text when it differs from the working text
    i64 size = -1;         // the object size when it differs from the text's length
    // Changes to the state after the texts, histogram and features are set.
    std::function<void(ScanState&)> tweak = nullptr;
};

class JsRules5Test : public RuleScanTest {
protected:
    // The texts as the rule stage hands them over: histogram and features of the working text.
    void prepare(const Case& c) {
        if (c.raw.empty())
            set_text(c.text, c.size);
        else
            set_texts(c.text, c.raw, c.text, c.size);
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    }

    void fresh_list() {
        findings_destroy(list, services);
        list = nullptr;
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }

    // fail_at: the host's allocation request that fails during the rules (0: none).
    Status run(const Case& c, u64 fail_at = 0) {
        fresh_list();
        prepare(c);
        if (c.tweak) c.tweak(state);
        return run_rules(rules_js_set5, fail_at);
    }

    void expect_table(const std::vector<Case>& cases) {
        for (const Case& c : cases) expect_reported(c.name, run(c), c.code, c.name_class);
    }
};

// ---- Block 1 ----

// Rule 15: the chain 1232 1535 512 (512 at 28), the words counted up to word 185 `distance`
// bytes after it, from `at` in a text of `length` blanks.
std::vector<TextPiece> chain15(i32 distance, i32 at = 0) {
    return {{at, words({1232, 1535, 512, 1639, 1677, 28, 512, 512})}, {at + 28 + distance, word(185)}};
}
std::string rule15_text(i32 distance) { return compose(400, chain15(distance), ' '); }

// Rule 41: the text's first 300 bytes (word 1334 first) again after word 939 at 1200, in 3000
// bytes; `extra` pieces are written over the rest.
std::string rule41_text(std::vector<TextPiece> extra = {}) {
    const std::string head = compose(300, {{0, word(1334)}, {100, "function start() { return 1; }"}}, 'q');
    std::vector<TextPiece> pieces = {{0, head}, {1200, cat({word(939), " ", head})}};
    pieces.insert(pieces.end(), extra.begin(), extra.end());
    return compose(3000, pieces, ' ');
}

// Rule 25: two 1592s, 740 and 1539, then `body` written after word 1539.
std::string rule25_text(const std::string& body) {
    return cat({words({1592, 1592, 740}), word(1539), body});
}

// Rule 13: the 200 bytes before word 1494 at 300 (words 189, 1539 and 236 near its end) hash to
// `target`.
std::string rule13_text(u32 target) {
    const std::string prefix = compose(196, {{154, words({189, 1539, 236})}}, ' ');
    return cat({std::string(104, ' '), forge_hash(prefix, target), word(1494), std::string(100, ' ')});
}

// Rule 12: counts and chains before word 1501 at 5000 in a text of 102400 letters; the raw text
// holds `control` control bytes (no blanks) in its first 8192 bytes.
std::string rule12_text(std::vector<TextPiece> extra = {}) {
    std::vector<TextPiece> pieces = {{0, words({1233, 1233, 1327, 1233, 1233, 934, 540, 934, 324, 934, 934})},
                                     {5000, cat({" ", word(1501), " "})}};
    pieces.insert(pieces.end(), extra.begin(), extra.end());
    return compose(102400, pieces, 'q');
}
std::string rule12_raw(i32 control) {
    return cat({std::string(static_cast<size_t>(control), '\x01'), std::string(9000 - static_cast<size_t>(control), 'q')});
}


// Rule 1: a text of `length` letters with the common conditions (word 547 alone, 51 of word 1155, 1652,
// the chain from 1068 to 1068 around the first 671 at about 70000) and `extra` pieces.
std::string rule1_text(i32 length, std::vector<TextPiece> extra) {
    std::vector<TextPiece> pieces = {{1000, cat({" ", word(547), " "})},
                                     {2000, repeated(cat({" ", word(1155)}), 51)},
                                     {10000, cat({" ", word(1652), " "})},
                                     {70000, cat({" ", words({1068, 1028, 1155, 671, 841, 1068})})}};
    pieces.insert(pieces.end(), extra.begin(), extra.end());
    return compose(length, pieces, 'q');
}
// The chain of alternatives c and d of rule 1, from `at` (1068 at at + 29 with `longer` unset).
TextPiece rule1_chain(i32 at, bool longer = false) {
    return {at, longer ? cat({words({1155, 1652, 657, 1068, 1395}), word(1697), " "})
                       : cat({words({1155, 1652, 657}), word(1068), " "})};
}
TextPiece rule1_enc(i32 at) { return {at, cat({" ", words({1374, 914, 1374}), word(440), " "})}; }

// Rule 19: about 40000 bytes of one digit in nine, the words counted and the closing chain 15
// 1501 1232 in the last 100 bytes; `tail` follows word 1232.
std::string rule19_text(const std::string& tail) {
    std::string text = repeated("qxzqxzqx1", 4444);
    const std::string counted = words({1501, 1031, 491, 916, 503});
    text.replace(1000, counted.size(), counted);
    for (i32 at : {2000, 3000, 4000, 5000}) text.replace(static_cast<size_t>(at), 5, cat({" ", word(1501), " "}));
    const std::string chain = cat({words({15, 1501}), word(1232), tail});
    text.replace(text.size() - 95, chain.size(), chain);
    return text;
}

// ---- Block 2 ----

// Rule 38: word 1501 then 934 (A) at `at` + 4, the chain 984 934 540 with 540 `distance` bytes
// after A.
std::vector<TextPiece> chain38(i32 distance, i32 at = 196) {
    const std::string chain = cat({words({984, 934}), word(540)});
    const i32 a = at + 4;
    const i32 f = a + distance;
    return {{at, words({1501, 934})}, {f - static_cast<i32>(chain.size() - word(540).size()), chain}};
}
std::string rule38_text(i32 distance, i32 at = 196) { return compose(1100, chain38(distance, at), ' '); }

// Block 2, rule 3: a list of numbers with the chain from 189 to 168 past the middle and word 1584
// after it.
std::string numbers_text(i32 chain_at) {
    std::string text = repeated("11,111,", 1429);
    const std::string chain = cat({" ", words({189, 236, 1494, 1444, 1308, 168, 1584})});
    text.replace(static_cast<size_t>(chain_at), chain.size(), chain);
    return text;
}

// Block 2, rule 12: word 934 alone at `a`, word 540 100 bytes on, word 1444 between them and
// word 150 at `ready`.
std::string switch_text(i32 a, i32 ready) {
    return compose(1100, {{ready, cat({" ", word(150), " "})}, {a - 1, cat({" ", word(934), " "})},
                          {a + 20, cat({" ", word(1444), " "})}, {a + 100, cat({" ", word(540), " "})}},
                   ' ');
}

// Block 2, rule 16: the chain 1584 1521 1327, the words counted up to word 181 and `call` (word
// 635 with its quoted argument) between them.
std::string handler_text(const std::string& call) {
    return compose(1200, {{100, words({1584, 1521, 1327})},
                          {150, words({1457, 407, 1691, 715, 1494, 473, 470})},
                          {300, cat({word(635), call})},
                          {426, word(181)}},
                   ' ');
}

// The bytes in the permuted base64 alphabet the decoder of rules 9 reads (a multiple of 3 bytes).
std::string permuted_base64(const std::string& bytes) {
    static const char kAlphabet[] = "abcdwxyzstuvrqponmijklefghABCDWXYZSTUVMNOPQRIJKLEFGH9876543210+/";
    std::string out;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        const u32 v = (static_cast<u8>(bytes[i]) << 16) | (static_cast<u8>(bytes[i + 1]) << 8) | static_cast<u8>(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) out += kAlphabet[(v >> (6 * k)) & 63];
    }
    return out;
}

// Rules 9: the counted words, word 1654 before 1344 at 2000 (block 1) or 9000 (block 2), and two
// 1076s (the second followed by '.') in the last 1024 bytes.
std::string sample_text(bool block2) {
    const i32 n = block2 ? 40000 : 30000;
    const i32 a = block2 ? 9000 : 2000;
    const std::string counted = block2 ? cat({repeated(words({314}), 12), repeated(words({134}), 3), repeated(words({701}), 12),
                                              repeated(words({1076}), 2)})
                                       : cat({repeated(words({314}), 2), repeated(words({134}), 4), repeated(words({701}), 20)});
    return compose(n, {{100, counted}, {a - 50, word(1654)}, {a, word(1344)}, {n - 500, cat({words({1076}), word(1076), "."})}},
                   ' ');
}
// The raw text: the encoded sample (its first bytes are dictionary-2 word 441) `at` bytes after
// the anchor.
std::string sample_raw(bool block2, i32 at, const std::string& decoded = "httpschrw.js") {
    const i32 a = block2 ? 9000 : 2000;
    return compose(a + 6000, {{a + at, permuted_base64(decoded)}}, ' ');
}

// Block 2, rule 1: a quoted argument of `digits` digits after word 27 at 100 (and one of 100 digits
// before it when `short_first`), the chain from 1494 to 1278 and the words up to 784.
std::string quoted_text(i32 digits, bool short_first = false) {
    std::vector<TextPiece> pieces;
    i32 at = 100;
    if (short_first) {
        pieces.push_back({20, cat({word(27), "'", std::string(60, '7'), "')"})});
    }
    pieces.push_back({at, cat({word(27), "'", std::string(static_cast<size_t>(digits), '7'), "')"})});
    const std::string chain = words({1494, 853, 1196});
    const i32 a = 560 + static_cast<i32>(chain.size());
    pieces.push_back({560, cat({chain, word(1278)})});
    pieces.push_back({a + 30, cat({words({853, 1407, 656, 236, 1494, 853, 1407, 168}), word(27), "=x"})});
    pieces.push_back({a + 250, word(784)});
    return compose(33000, pieces, ' ');
}

// Block 1, rule 8: digits with 700 assignments, 20 calls of 1664, one 491 and eleven 1031s after
// 103000; `breaks` bytes are written at 100 bytes into the windows that start at the listed
// multiples of 10240.
std::string hex_text(char breaks, std::vector<i32> windows) {
    std::string statements = cat({repeated("var x=(\"1\");", 700), repeated(word(1664), 20), " ", word(491), " ",
                                  repeated(cat({" ", word(1031)}), 11)});
    std::vector<TextPiece> pieces = {{103000, statements}};
    for (i32 w : windows) pieces.push_back({w * 10240 + 100, std::string(1, breaks)});
    return compose(103000 + static_cast<i32>(statements.size()) + 100, pieces, '1');
}

// Block 2, rule 19: word 1146 at 50, the three chains up to word 314 at 600, and `pieces` over
// the rest.
std::string frames_text(std::vector<TextPiece> pieces) {
    pieces.insert(pieces.begin(), {{50, word(1146)},
                                   {200, words({612, 1455, 260})},
                                   {300, words({1170, 1170, 848, 1402, 1222, 1170, 193})},
                                   {450, words({164, 804, 324})},
                                   {600, word(314)},
                                   {1400, word(612)}});
    return compose(1500, pieces, ' ');
}

// Block 1, rule 7: 66000 bytes of letters with one digit and ten ';' in every 60, the chains
// 410 934 168 and 934 98 540 a thousand bytes apart and forty more 934s after them.
std::string rule7_text() {
    std::string text = repeated(cat({std::string(49, 'q'), std::string(10, ';'), "1"}), 1100);
    std::vector<TextPiece> pieces = {{0, cat({word(1414), " "})}, {100, cat({" ", words({410, 934, 168})})},
                                     {1125, cat({" ", words({934, 98, 540})})}};
    for (i32 i = 0; i < 40; ++i) pieces.push_back({3000 + 1000 * i, cat({" ", word(934), " "})});
    for (const TextPiece& p : pieces) text.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    return text;
}

// Block 1, rule 31: words 1501 1387 1031 at the head, then 121 units of 30 digits, 7 '(', 7 ';',
// 10 quotes, 16 commas and 30 letters, then words 916 and 189.
std::string rule31_text() {
    std::string body = repeated(cat({std::string(30, '0'), "(((((((;;;;;;;''''''''''", std::string(16, ','),
                                     std::string(30, 'q')}),
                                121);
    body.replace(5000, 5, cat({" ", word(1501), " "}));
    return cat({words({1501, 1387, 1031}), body, " ", words({916, 189})});
}

// Block 1, rule 14: the chain 189 236, `list` 1024 bytes after it, and 256 bytes from dictionary-2
// word 451 that hash to `target`.
std::string rule14_text(const std::string& list, u32 target) {
    return compose(4000, {{100, words({189, 236})}, {1129, list},
                          {2605, forge_hash(cat({word2(451), std::string(245, ' ')}), target)}},
                   ' ');
}

// Block 2, rule 36: words 205 and 147 (dictionary-2 word 512 at A), 1592 and 657 (dictionary-2
// word 138 at c), the chain to 916 that ends at b, and `words_at` bytes on the two words the walk
// looks for; `second` is written at 700.
std::string command_text(i32 words_at, const std::string& second = "") {
    std::vector<TextPiece> pieces = {{10, cat({word(205), " ", word2(512), " ", word2(338), " ", word2(227), " "})},
                                     {60, cat({word(1592), " ", word2(138), " "})},
                                     {words_at, cat({" ", word2(360), " ", word2(254), " "})},
                                     {120, cat({" ", words({147, 1374})})},
                                     {500, word(1327)},
                                     {1100, words({782, 440, 656, 916})}};
    if (!second.empty()) pieces.push_back({700, second});
    return compose(2000, pieces, ' ');
}

// Block 1, rule 21: 110000 digits, 500 of word 1305 before the first 1501, the second 1501 more
// than half the text on, and the words after it.
std::string rule21_text() {
    std::vector<TextPiece> pieces = {{0, repeated(cat({word(1305), ";"}), 500)},
                                     {6000, cat({";", word(1501), ";"})},
                                     {66000, repeated(cat({";", word(1501)}), 50)},
                                     {67000, cat({";", word(1709), ";", word(1709), ";", word(139), ";", word(1332), ";",
                                                  word(981), ";", word(1442), ";", words({236, 512, 761}), word(741)})}};
    return compose(110000, pieces, '1');
}

// Block 1, rule 40: `length` bytes of `unit`, words 121 and 853 twice, the chain from 189 at 1000,
// 1685 alone at a third of the text, two 1702s (one near the end), four '{' and four ';'.
std::string rule40_text(i32 length, const std::string& unit) {
    std::string t = repeated(unit, length / static_cast<i32>(unit.size()) + 1).substr(0, static_cast<size_t>(length));
    for (const TextPiece& p : std::vector<TextPiece>{
             {100, cat({"1", word(121), "1", word(121), "1{{{{;;;;1", word(1702), "1"})},
             {1000, cat({"1", word(189), "1", word(853), "1", word(656), "1", word(1285), "1", word(189), "1", word(853), "1"})},
             {length / 3 - 1, cat({"1", word(1685), "1"})},
             {length - 50, cat({"1", word(1702), "1"})}})
        t.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    return t;
}

// `unit` repeated to `length` bytes with the pieces written over it.
std::string over(const std::string& unit, i32 length, const std::vector<TextPiece>& pieces) {
    std::string t = repeated(unit, length / static_cast<i32>(unit.size()) + 1).substr(0, static_cast<size_t>(length));
    for (const TextPiece& p : pieces) t.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    return t;
}

TEST_F(JsRules5Test, Block1RulesFire) {
    const std::string letters(4900, 'a');
    expect_table({
        {"10: 20527/49",
         compose(2000, {{10, words({634, 1501, 1501, 1501, 1501, 1501, 1031, 1031})}, {150, word2(209)},
                        {200, words({1137, 531, 1137, 483, 150})}},
                 ' '),
         20527, 49},
        {"11: 20528/49",
         compose(3000, {{10, words({1137, 1137, 1137, 1137, 483, 93, 1031, 1031, 1031, 1031, 1031})},
                        {500, cat({repeated(words({324, 1463}), 4), word(1463)})},
                        {2900, words({324, 299})}},
                 ' '),
         20528, 49},
        {"2: 20502/27",
         compose(12000, {{100, words({393, 1544, 507, 322, 491})}, {1000, word(448)}, {1400, word(1167)},
                         {1600, word(1088)}, {11000, cat({" ", words({1561, 1174, 1382})})}},
                 ' '),
         20502, 27},
        {"5: 20509/27", compose(4000, {{3000, words({1451, 689, 916, 1174, 1382, 189})}}, ' '), 20509, 27},
        {"5: split at 60 percent", compose(4000, {{2400, words({1451, 689, 916, 1174, 1382, 189})}}, ' '), 0, 0},
        {"7: 20511/27", rule7_text(), 20511, 27},
        {"13: 20530/27", rule13_text(0x0B16D6ADu), 20530, 27},
        {"14: 20532/27", rule14_text(repeated("1,", 50), 0xC6DD839Au), 20532, 27},
        {"14: 90 digits and commas", rule14_text(repeated("1,", 45), 0xC6DD839Au), 0, 0},
        {"14: another hash", rule14_text(repeated("1,", 50), 0xC6DD839Bu), 0, 0},
        {"13: another hash", rule13_text(0x0B16D6ACu), 0, 0},
        {"15: 20536/27", rule15_text(100), 20536, 27},
        {"15: 185 at 80", rule15_text(80), 20536, 27},
        {"15: 185 at 150", rule15_text(150), 20536, 27},
        {"15: 185 at 79", rule15_text(79), 0, 0},
        {"15: 185 at 151", rule15_text(151), 0, 0},
        {"25: 20596/46", rule25_text(cat({"'", letters, "';"})), 20596, 46},
        // The string starts at the entity and ends at a ';' without a '+' near it.
        {"25: entity start", rule25_text(cat({"&#", letters, "; ", std::string(60, 'a')})), 20596, 46},
        // A string that runs to the end of the text ends the walk with 0.
        {"25: string to the end", rule25_text(cat({"'", letters})), 0, 0},
        {"17: 20570/27",
         compose(8000, {{100, words({1561, 656, 988, 1016})}, {5000, words({217, 1092})}, {5100, word2(12)}}, ' '),
         20570, 27},
        // 22, second alternative (no word 189 for the first).
        {"22: 20577/27",
         over("q1;", 10000,
              {{10, cat({";", word(1445), ";", word(1558), ";", word(1309), ";", word(314), ";"})},
               {200, cat({";", word(1584), ";", word(397), ";"})},
               {400, repeated(cat({word(853), ";"}), 10)},
               {1000, cat({";", word(1451), ";", word(236), ";", word(656), ";"})},
               {1100, cat({";", word(491), ";"})}}),
         20577, 27},
        {"23: 20578/27",
         compose(3000, {{0, words({1305, 840, 606})}, {100, words({1431, 193, 414})}, {500, word(1501)},
                        {600, repeated(cat({word(1305), ";"}), 100)}, {1700, words({324, 1031, 1031, 689, 689, 848})},
                        {2000, word(314)}},
                 ' '),
         20578, 27},
        {"24: 20587/51",
         compose(140000, {{1000, cat({" ", word(154), " "})}, {1100, cat({" ", words({916, 1451, 1285})})},
                          {1300, cat({" ", word(1473), " ", word2(352), " "})}, {2000, cat({" ", words({1501, 1501, 168})})}},
                 'q'),
         20587, 51},
        {"26: 20599/27",
         compose(2000, {{100, cat({word(1174), " "})}, {200, words({980, 980, 1345, 236})},
                        {300, words({1174, 1376, 1012, 1544})}, {400, words({164, 716, 1327})}, {800, word(1702)}},
                 ' '),
         20599, 27},
        {"26: 1702 beyond half the text", compose(2000, {{100, cat({word(1174), " "})}, {200, words({980, 980, 1345, 236})},
                                                   {300, words({1174, 1376, 1012, 1544})}, {400, words({164, 716, 1327})},
                                                   {1101, word(1702)}},
                                           ' '),
         0, 0},
        {"28: 20602/49",
         over(cat({std::string(19, 'q'), "(())::", std::string(4, '\''), ":"}), 40000,
              {{10, cat({" ", words({1172, 291, 1344})})}, {3044, cat({word(291), " "})},
               {3100, cat({" ", word2(540), " ", word2(140), " ", word2(123), " ", word2(567), " ", word2(57), " "})},
               {3544, cat({" ", word(1172), " "})}}),
         20602, 49},
        {"29: 20605/27",
         over("xxx0;;,,::", 30000,
              {{10, cat({";", words({393, 512, 1442, 293, 236}), ";"})}, {100, cat({";", word(1501), ";"})},
               {4100, cat({";", word(1501), ";"})}, {5000, repeated(cat({word(1305), ";"}), 200)},
               {8000, repeated(cat({word(1501), ";"}), 28)}, {9000, repeated(cat({word(1031), ";"}), 20)},
               {10000, repeated(cat({word(491), ";"}), 20)}}),
         20605, 27},
        {"31: 20609/27", rule31_text(), 20609, 27},
        {"37: 20626/27",
         compose(20000, {{10, words({1174, 393, 393})}, {100, repeated(cat({" ", word(1031)}), 30)},
                         {400, repeated(cat({" ", word(491)}), 30)}, {700, repeated(cat({" ", word(1501)}), 25)},
                         {15000, cat({" ", word(1561), " "})},
                         {16000, cat({std::string(300, '+'), std::string(400, '\''), std::string(200, ','),
                                      std::string(150, ':'), std::string(150, '['), std::string(100, '='),
                                      std::string(200, ';')})}},
                 'q'),
         20626, 27},
        // 34, first alternative.
        {"34: 20619/51",
         over(cat({std::string(11, 'q'), std::string(8, ';'), "|"}), 20000,
              {{10, cat({";", word(934), ";", word(471), ";", word(594), ";"})},
               {1000, repeated(cat({word(34), ";"}), 20)}}),
         20619, 51},
        {"35: 20620/51",
         cat({repeated("__require'>><", 6000), " ", words({1233, 934, 198}), std::string(110000 - 78000 - 27, 'q')}),
         20620, 51},
        {"36: 20622/27", [] {
             std::string t = repeated("11q", 4000);
             for (const TextPiece& p : std::vector<TextPiece>{
                      {10, cat({" ", word(1501), " "})},
                      {100, cat({" ", words({1031})})},
                      {10000, cat({" ", words({1031, 491, 29})})},
                      {10100, cat({" ", words({236, 1172, 1407, 491, 1561, 1501, 1501, 1501, 1501})})}})
                 t.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
             return t;
         }(), 20622, 27},
        {"38: 20627/27",
         cat({words({1501, 236, 298, 134}), repeated("\\x4a", 750), " ", word(189), " ", repeated("\\x4a", 200)}),
         20627, 27},
        // 21: the counts of 'x' and the backslash, taken before the clean-up, above 80 percent of
        // len(W) each; a count above len(W) makes the share 0.
        {"18: 20571/27", [] {
             std::string t = compose(5000, {{100, words({1561, 656, 988, 1530})},
                                            {300, cat({word(1031), " ", repeated(words({853}), 12)})},
                                            {500, word(988)}, {1007, word(491)}, {2000, words({1407, 1407})}},
                                     ' ');
             // As many '%' as 'u'.
             t.replace(4000, static_cast<size_t>(std::count(t.begin(), t.end(), 'u')), std::string(std::count(t.begin(), t.end(), 'u'), '%'));
             return t;
         }(), 20571, 27},
        {"21: 20576/27", rule21_text(), 20576, 27, "", 275000,
         [](ScanState& s) { s.histogram.count['x'] = s.histogram.count[0x5C] = 100000; }},
        {"21: 81 percent", rule21_text(), 20576, 27, "", 275000,
         [](ScanState& s) { s.histogram.count['x'] = s.histogram.count[0x5C] = 89100; }},
        {"21: 80 percent", rule21_text(), 0, 0, "", 275000,
         [](ScanState& s) { s.histogram.count['x'] = s.histogram.count[0x5C] = 88999; }},
        {"21: above len(W)", rule21_text(), 0, 0, "", 275000,
         [](ScanState& s) { s.histogram.count['x'] = s.histogram.count[0x5C] = 110001; }},
        {"33: 20613/49",
         compose(3000, {{100, words({1222, 415})}, {300, words({1222, 415, 406, 1539, 210, 1561})},
                        {500, words({1222, 1539, 512, 512, 512, 1031, 1031, 1031})},
                        {1000, repeated(words({415}), 8)},
                        {2750, words({415, 1232, 1535})}, {2920, words({848, 1399, 415})}},
                 ' '),
         20613, 49},
        {"20: 20575/27",
         over("q", 110000,
              {{0, cat({";", word(934), ";", repeated(cat({word(1305), ";"}), 1000)})},
               {11000, cat({";", word(1501), ";"})},
               {71000, cat({";", repeated(cat({word(1501), ";"}), 100), repeated(cat({word(1031), ";"}), 100),
                            repeated(cat({word(1709), ";"}), 4), word(139), ";", word(1332), ";", word(981), ";",
                            word(1442), ";", words({236, 512, 761}), word(741), ";"})}}),
         20575, 27},
        {"39: 20628/27",
         over("qqq;", 10000,
              {{10, cat({";", word(1031), ";"})}, {500, cat({";", words({1501, 1501, 1285, 1285, 236, 1561})})},
               {3000, cat({";", word(491), ";", word(1685), ";"})}, {9950, cat({";", word(1702), ";"})}}),
         20628, 27},
        // 40: graded by length; a text of 8192..16384 bytes never holds.
        {"40: 20629/27 below 8192 bytes", rule40_text(6000, "q1"), 20629, 27},
        {"40: 20629/27 above 16384 bytes", rule40_text(20000, "qq1"), 20629, 27},
        {"40: 10000 bytes, half letters", rule40_text(10000, "q1"), 0, 0},
        {"40: 10000 bytes, two thirds letters", rule40_text(10000, "qq1"), 0, 0},
        {"41: 20630/2", rule41_text(), 20630, 2, "", 6000},
        {"41: text as long as the object", rule41_text(), 0, 0, "", 3000},
    });
}

TEST_F(JsRules5Test, Block1Rule25EndsAtTheEndOfTheText) {
    // In entity mode a byte with '+' six bytes on moves the walk by 16; eleven bytes before the
    // end that passes the end of the text: the walk ends there with 0 and nothing reports.
    std::string body = cat({"&#", std::string(4900, 'a')});
    std::string text = rule25_text(body);
    text += ";     +    ";
    ASSERT_EQ(text[text.size() - 11], ';');
    EXPECT_EQ(run({"25: past the end", text, 0, 0}), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Test, Block1Rule12CountsRawControlBytes) {
    expect_table({
        {"12: 20529/27", rule12_text(), 20529, 27, rule12_raw(5400)},
        {"12: 61 percent", rule12_text(), 20529, 27, rule12_raw(4998)},
        {"12: 69 percent", rule12_text(), 20529, 27, rule12_raw(5734)},
        {"12: 60 percent", rule12_text(), 0, 0, rule12_raw(4916)},
        {"12: 70 percent", rule12_text(), 0, 0, rule12_raw(5735)},
        // Tab, line feed, form feed and carriage return are blanks and do not count.
        {"12: blanks", rule12_text(), 0, 0, cat({std::string(5400, '\t'), std::string(3600, 'q')})},
    });
}

TEST_F(JsRules5Test, Block1Rule8HexRuns) {
    const std::vector<i32> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<i32> but_last = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case& c : std::vector<Case>{
             {"8: 20516/27", hex_text('1', {}), 20516, 27, "", 1000000},
             {"8: a blank in every window", hex_text(' ', all), 0, 0, "", 1000000},
             {"8: a byte of 0x80 in every window", hex_text('\x80', all), 0, 0, "", 1000000},
             {"8: a letter past f in every window", hex_text('g', all), 0, 0, "", 1000000},
             {"8: the window at 92160 alone", hex_text(' ', but_last), 20516, 27, "", 1000000},
         }) {
        const Status st = run(c);
        EXPECT_EQ(st, STATUS_OK) << c.name;
        EXPECT_EQ(codes(), c.code ? std::vector<u32>{c.code} : std::vector<u32>{}) << c.name;
    }
}

TEST_F(JsRules5Test, Block1Rule1ReportsOnce) {
    expect_table({
        // a: the byte before word 86 is not in the 2048 bytes from 1000 bytes after it.
        {"1a: 20498/46", rule1_text(150000, {{80000, cat({"#", word(86)})}}), 20498, 46, "", 200000},
        {"1a: the byte again", rule1_text(150000, {{80000, cat({"#", word(86)})}, {82000, "#"}}), 0, 0, "", 200000},
        // b: only b is tried with word 1374, even when c would hold.
        {"1b: 20581/46", rule1_text(100000, {rule1_enc(95000)}), 20581, 46},
        {"1b fails: c is not tried", rule1_text(100000, {rule1_enc(80000), rule1_chain(92000), rule1_chain(95000)}),
         0, 0},
        {"1c: 20581/46", rule1_text(100000, {rule1_chain(92000), rule1_chain(95000)}), 20581, 46},
        {"1c: 150000 bytes", rule1_text(150000, {rule1_chain(142000), rule1_chain(145000)}), 20581, 46},
        {"1c: 150001 bytes", rule1_text(150001, {rule1_chain(142000), rule1_chain(145000)}), 0, 0},
        // d after c fails: its chain's last word lies one percent further on.
        {"1d: 20500/46", rule1_text(100000, {rule1_chain(85000, true), rule1_chain(90970, true)}), 20500, 46},
        {"1d: at 90 percent", rule1_text(100000, {rule1_chain(85000, true), rule1_chain(90940, true)}), 0, 0},
    });
}

TEST_F(JsRules5Test, Block1Rule19ReadsTheAnchorRule15Left) {
    // Rule 15 finds no chain: the anchor is -1, below a quarter of the text.
    expect_table({
        {"19: 20573/27", rule19_text(""), 20573, 27},
        // Rule 15's chain at the end: the anchor lies beyond a quarter of the text.
        {"19: rule 15's chain at the end", rule19_text(cat({" ", words({1535, 512})})), 0, 0},
    });
}

TEST_F(JsRules5Test, RawBase64Samples) {
    ASSERT_EQ(permuted_base64("httpschrw.js").substr(0, 6), word2(441));
    expect_table({
        {"b1 9: 20519/27", sample_text(false), 20519, 27, sample_raw(false, 10)},
        {"b1 9: the sample at R[A] itself", sample_text(false), 0, 0, sample_raw(false, 0)},
        {"b1 9: no word 1144 decoded", sample_text(false), 0, 0, sample_raw(false, 10, "httpschrx.js")},
        // Fewer than 10 bytes decoded: a third byte of 0 ends the decoding after word 1144.
        {"b1 9: 8 bytes", sample_text(false), 0, 0, sample_raw(false, 10, std::string("httpchrw\0xyz", 12))},
        {"b2 9: 20672/49", sample_text(true), 20672, 49, sample_raw(true, 10)},
    });
}

TEST_F(JsRules5Test, Block2RulesFire) {
    expect_table({
        {"1: 20643/27", quoted_text(350), 20643, 27},
        {"1: after a short argument", quoted_text(350, true), 20643, 27},
        // From the quote to the ')': the digits and the closing quote.
        {"1: 300 bytes", quoted_text(298), 20643, 27},
        {"1: 299 bytes", quoted_text(297), 0, 0},
        {"3: 20649/27", numbers_text(6000), 20649, 27},
        {"3: chain in the first half", numbers_text(4000), 0, 0},
        // 12: the alternatives in order; b only for an anchor past 300, c for one past 100.
        {"5: 20656/27", [] {
             std::string t = repeated("qq1", 10000);
             for (const TextPiece& p : std::vector<TextPiece>{{10, cat({" ", word(1501), " "})},
                                                             {100, cat({" ", words({467, 701, 1031, 491})})},
                                                             {29000, cat({" ", words({503, 853, 1285})})}})
                 t.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
             return t;
         }(), 20656, 27},
        {"6: 20657/27",
         compose(3000, {{10, words({260, 379})},
                        {200, words({848, 1232, 1222, 841, 576, 1232, 848, 1402})},
                        {400, words({322, 1444, 691, 1444, 164, 1327})}},
                 ' '),
         20657, 27},
        {"12b: 20676/51", switch_text(350, 100), 20676, 51},
        {"12b: anchor at 300", switch_text(300, 100), 0, 0},
        {"12c: 20676/51", switch_text(250, 200), 20676, 51},
        {"12c: 150 too far before", switch_text(250, 100), 0, 0},
        {"13: 20677/27", compose(40000, {{100, cat({words({1494, 152, 1327}), word2(95)})}, {221, word(1720)}}, ' '),
         20677, 27},
        {"13: 1720 at 79", compose(40000, {{100, cat({words({1494, 152, 1327}), word2(95)})}, {200, word(1720)}}, ' '),
         0, 0},
        {"16: 20688/27", handler_text("('abcde')"), 20688, 27},
        {"16: four bytes between the quotes", handler_text("('abcd')"), 0, 0},
        {"16: no closing quote", handler_text("('abcdefghij"), 0, 0},
        // 19: the first of 814, 606 and 840 that occurs decides; one before 90 keeps 1146's place.
        {"19: 50106/30", frames_text({}), 50106, 30},
        {"19: 814 before 90", frames_text({{20, word(814)}, {700, word(606)}}), 50106, 30},
        {"19: 606 moves the anchor", frames_text({{700, word(606)}}), 0, 0},
        {"19: 840 late moves the anchor past the chains", frames_text({{1300, word(840)}}), 0, 0},
        {"17: 20691/27",
         compose(110000, {{100, words({1338, 1327})}, {406, cat({word(1327), " ", word2(191), "1"})},
                          {5000, word(1338)}, {6000, word(1656)}},
                 ' '),
         20691, 27},
        {"18: 20694/46",
         compose(40000, {{100, cat({word(105), " ", word2(231)})}, {500, words({189, 473, 334, 634, 71})}}, ' '),
         20694, 46},
        {"21: 20698/27", compose(1000, {{10, word(393)}, {100, words({1501, 1031, 1501})},
                                        {600, words({164, 324, 1493, 491, 164, 1327})}, {950, word(1702)}}, ' '),
         20698, 27},
        {"21: 1702 at len(W) - 100 after 393", compose(1000, {{10, word(393)}, {100, words({1501, 1031, 1501})},
                                        {600, words({164, 324, 1493, 491, 164, 1327})}, {910, word(1702)}}, ' '),
         0, 0},
        // 36: the walk ends at the first 657 that starts with dictionary-2 word 138.
        {"36: 20734/46", command_text(84), 20734, 46},
        {"36: the words after a later 657", command_text(800, word2(138)), 0, 0},
        {"32: 20725/27", [] {
             std::string t = repeated(cat({std::string(10, '\\'), ";", std::string(9, 'q')}), 1600);
             for (const TextPiece& p : std::vector<TextPiece>{{10, cat({" ", words({189, 846})})},
                                                             {1000, repeated(cat({" ", word(1305)}), 100)},
                                                             {20000, cat({" ", word(189), " "})},
                                                             {30000, cat({" ", word(484), " "})},
                                                             {30100, repeated(cat({" ", word(1501)}), 10)}})
                 t.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
             return t;
         }(), 20725, 27},
        {"24: 50109/30", [] {
             std::string t = repeated("11-", 1667);
             const std::string head = cat({" ", words({1174, 980, 178, 1586})});
             const std::string tail = cat({" ", words({503, 1586, 860, 189})});
             t.replace(100, head.size(), head);
             t.replace(4500, tail.size(), tail);
             return t;
         }(), 50109, 30},
        {"31: 20724/27",
         compose(20000, {{10, words({168, 1501, 1174})}, {15000, word(651)}, {15100, words({1561, 656, 236, 1172})},
                         {16000, word(134)}},
                 '1'),
         20724, 27, "", 200000},
        {"37: 20735/27",
         compose(110000, {{100, words({121, 853, 1031})}, {200, words({1451, 236, 1172, 1285, 853, 853})},
                          {382, words({121, 1494})}, {2132, word(853)}, {50000, std::string(2000, '%')}},
                 ' '),
         20735, 27},
        // 39: word 1501 67 bytes after 164 (rule 29 of this block asks for 50, this rule for 100).
        {"39: 20737/27",
         compose(6000, {{10, words({1174, 1172, 1646, 236, 189, 1031})}, {200, words({394, 164})},
                        {278, cat({"var= ", words({491, 491, 1031}), "{{ var=1; var=1; var=1;"})},
                        {400, repeated("string object var={}; var=1; ", 28)}, {4000, std::string(1300, ';')}},
                 ' '),
         20737, 27},
        // 26: the first pair of 1031 and 491 qualifies.
        {"26: 20704/27",
         compose(6000, {{10, cat({words({393, 1031, 1539, 1031, 1172, 1646}), " "})}, {100, word(393)},
                        {300, words({164, 656, 394})}, {500, word(491)},
                        {600, cat({repeated("string object {} ", 27), "object object {{{ string "})},
                        {1200, repeated("var=1;", 60)}, {2000, std::string(1200, ';')}},
                 ' '),
         20704, 27},
        {"30: 20715/27", [] {
             std::string t = repeated("q;", 5000);
             for (const TextPiece& p : std::vector<TextPiece>{
                      {0, cat({word(189), ";", word(168), ";", word(168), ";", word(491), ";"})},
                      {3000, std::string(200, '|')}, {5000, cat({";", word(1305), ";"})},
                      {6000, cat({";", word(314), ";", word(189), ";", word(168), ";"})},
                      {9000, cat({";", word(484), ";"})}, {9100, repeated(cat({";", word(1501)}), 5)}})
                 t.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
             return t;
         }(), 20715, 27},
        // 14: many distinct bytes for the entropy.
        {"14: 20680/27",
         over("0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW", 1500,
              {{10, cat({" ", word(1031), " "})}, {30, cat({" ", words({189, 189, 1501})})},
               {100, cat({" ", words({1561, 1561, 1561})})}, {700, cat({" ", words({236, 134}), "x "})}}),
         20680, 27},
        {"15: 20683/51",
         over("\\x", 210000,
              {{10, cat({";", word(1501), ";"})}, {150000, cat({";", words({236, 1031, 656, 134, 491}), word(189), ";"})}}),
         20683, 51},
        {"22: 20699/51", [] {
             std::vector<TextPiece> pieces = {{1000, cat({";", word(1233), ";"})},
                                              {1500, repeated(cat({word(34), ";"}), 30)},
                                              {250000, cat({";", words({934, 1233}), word(934), ";"})}};
             for (i32 i = 0; i < 59; ++i) pieces.push_back({2000 + 1000 * i, cat({";", word(1233), ";"})});
             return over("_x',", 270000, pieces);
         }(), 20699, 51},
        // 40: the family of rules 25, 26, 29 and 39 with fewer 1501s than 1031s.
        {"40: 20738/27",
         compose(5000, {{10, words({1174, 1172, 1646, 1539, 189, 1031})}, {200, words({394, 164})},
                        {278, cat({"var= ", words({491, 491, 1031}), "{{"})},
                        {400, repeated("string object {} ", 55)}, {1400, repeated("var=1;", 19)},
                        {3000, std::string(1200, ';')}},
                 ' '),
         20738, 27},
        {"23: 20700/27",
         over("qq;", 20000,
              {{10, cat({";", word(1501), ";"})}, {100, cat({";", word(1561), ";", word(139), ";", word(1332), ";"})},
               {500, cat({";", word(189), ";", word(236), ";"})}, {1000, repeated(cat({word(1305), ";"}), 400)},
               {19500, cat({";", word(1702), ";"})}, {19600, cat({";", word(1702), ";"})}}),
         20700, 27},
        {"35: 20733/27",
         compose(10000, {{0, words({1501, 1305})}, {100, words({293, 1473, 503, 236, 981})}, {2000, word(1305)},
                         {3000, repeated(cat({word(1305), ";"}), 300)}, {6100, repeated(words({1501}), 20)},
                         {6300, repeated(words({168}), 7)}, {6500, word(1561)},
                         {7000, words({1444, 491, 1473, 298, 168, 1232})}},
                 ' '),
         20733, 27, "", 20000},
        {"38: 20736/51", rule38_text(59), 20736, 51},
        {"38: 540 at 50", rule38_text(50), 20736, 51},
        {"38: 540 at 100", rule38_text(100), 20736, 51},
        {"38: 540 at 49", rule38_text(49), 0, 0},
        {"38: 540 at 101", rule38_text(101), 0, 0},
        // A at 0: s..A has no upper bound, so the one 1501 counts wherever it stands.
        {"38: A at 0", compose(1100, {{0, words({934})}, {40, cat({words({984, 934}), word(540)})}, {600, word(1501)}}, ' '),
         20736, 51},
        {"38: A at 0, no 1501", compose(1100, {{0, words({934})}, {40, cat({words({984, 934}), word(540)})}}, ' '), 0, 0},
    });
}

TEST_F(JsRules5Test, ReportProtocol) {
    // Rule 15 of block 1 and rule 38 of block 2 in one text.
    std::vector<TextPiece> pieces = chain15(100);
    const std::vector<TextPiece> second = chain38(59, 600);
    pieces.insert(pieces.end(), second.begin(), second.end());
    const std::string both = compose(1400, pieces, ' ');
    // A definite report ends the function before the next block.
    EXPECT_EQ(run({"two rules", both, 0, 0}), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20536});
    // A suspicious report (rule 41, class 2) lets the next block report.
    EXPECT_EQ(run({"41 and 38", rule41_text(chain38(59, 2000)), 0, 0, "", 6000}), STATUS_OK);
    std::vector<u32> got = codes();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<u32>{20630, 20736}));
    // A suppressed code lets the next rule report.
    suppress(20536);
    EXPECT_EQ(run({"the first suppressed", both, 0, 0}), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20736});
    // A failing report's status is returned as it is.
    EXPECT_EQ(run({"the report fails", rule38_text(59), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Test, WorkBufferFailing) {
    // Rule 12's histogram cannot be had: the rule does not hold, no memory is left (checked at
    // teardown) and the function ends with the out-of-memory status.
    EXPECT_EQ(run({"12 alone", rule12_text(), 0, 0, rule12_raw(5400)}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    // A later rule still runs and reports.
    EXPECT_EQ(run({"38 after 12", rule12_text(chain38(59, 50000)), 0, 0, rule12_raw(5400)}, 1), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20736});
    // The histograms of rules 7 and 31, the decode buffer of rule 9 and the counts of rule 1 of
    // block 2.
    EXPECT_EQ(run({"7", rule7_text(), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run({"31", rule31_text(), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run({"b1 9", sample_text(false), 0, 0, sample_raw(false, 10)}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run({"b2 9", sample_text(true), 0, 0, sample_raw(true, 10)}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run({"b2 1", quoted_text(350), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules5Test, Guards) {
    prepare({"38", rule38_text(59), 0, 0});
    expect_guards(rules_js_set5, "wisp");
    // The scan text and the matcher are not required.
    ScanState missing = state;
    missing.scan_text = nullptr;
    missing.matcher = nullptr;
    EXPECT_EQ(rules_js_set5(&missing, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20736});
}

TEST_F(JsRules5Test, Block1MoreRulesFire) {
    expect_table({
        {"3: 20503/27",
         compose(40000, {{9000, cat({" ", word(1451), " "})}, {18000, cat({" ", word(1451), " "})},
                         {20000, words({1664, 689, 233, 189})}, {25000, words({1664, 689, 233, 189})},
                         {35000, words({236, 1285, 298})}, {38000, cat({" ", word(1451), " "})}},
                 ' '),
         20503, 27},
        {"4: 20506/27",
         over("qqqqq  ", 30000, {{20000, cat({" ", words({656, 298, 298, 1353, 503, 689, 701})})}}), 20506, 27},
        {"6: 20510/27",
         over("qqqqqqqqqqqq1;;;;;", 120000,
              {{1000, cat({" ", word(410), " "})}, {49280, cat({" ", words({98, 540, 168})})},
               {49800, cat({" ", words({1646, 848, 1186, 168})})}, {49880, cat({" ", words({1507, 574, 182})})},
               {49960, cat({" ", words({33, 164}), word(716), "   ", word(934), " ", word(1414), " "})}}),
         20510, 27},
        {"27: 20600/27",
         over("qq;11", 20000,
              {{100, cat({" ", repeated("var= ", 300), std::string(300, ' ')})},
               {2500, cat({" ", repeated(words({1031}), 149), repeated(words({491}), 159), " "})},
               {6000, cat({" ", words({189, 1539, 1561}), " "})},
               {10000, cat({" ", words({1031, 491, 1285, 1031}), " "})}}),
         20600, 27},
        {"30: 20608/27",
         over("qq,\"(", 110000,
              {{0, cat({" ", word(1501), " "})}, {1000, cat({" ", words({1561, 818, 656, 1501}), " "})},
               {105000, cat({" ", word(189), " "})}}),
         20608, 27},
        {"32: 20610/27",
         compose(30000, {{100, words({1501})},
                         {200, words({1382, 134, 134, 206, 206, 1012, 931, 1273, 236})},
                         {400, words({1561, 656})}, {500, words({151, 1467, 1088})},
                         {600, repeated(words({1501}), 100)}, {1200, repeated(words({1702}), 20)},
                         {1400, cat({repeated(words({980}), 14), repeated(words({1174}), 14)})},
                         {1600, cat({repeated(words({491}), 15), repeated(words({1031}), 20)})},
                         {9970, words({1174, 980})}, {10000, word(314)}, {10100, words({164, 1695, 1695, 1685})},
                         {10500, word(507)}, {20100, word(393)}},
                 ' '),
         20610, 27},
    });
}

// The state as the rule stage leaves it when the text before the clean-up was `before`: its
// histogram, length and character features (the working text is the case's text).
std::function<void(ScanState&)> before_cleanup(std::string before) {
    return [before](ScanState& s) mutable {
        const ByteSpan span{reinterpret_cast<u8*>(before.data()), static_cast<u32>(before.size())};
        stats_build_histogram(&span, &s.histogram);
        s.length_before_cleanup = static_cast<i32>(before.size());
        ASSERT_TRUE(stats_set_char_features(s.features, s.length_before_cleanup, &s.histogram));
    };
}

TEST_F(JsRules5Test, Block2MoreRulesFire) {
    expect_table({
        {"20: 20697/27",
         over("qq1", 10000,
              {{10, cat({" ", word(1501), " "})}, {3000, cat({" ", words({1501, 189})})},
               {3200, cat({" ", word(1561), " "})}, {4000, cat({" ", repeated(words({1501}), 15)})},
               {7000, cat({" ", words({1561, 139}), word(1332), " "})},
               {8000, cat({" ", repeated(words({1031}), 25)})}}),
         20697, 27},
        {"25: 20701/27",
         over("qqq;", 6000,
              {{10, cat({" ", words({58, 931, 1172, 1646, 236})})}, {100, cat({" ", words({189, 491, 1031})})},
               {200, cat({" ", words({189, 491, 1031})})}, {300, cat({" ", words({164, 394, 769})})},
               {500, cat({" ", repeated(words({1031}), 23)})}, {800, cat({" ", repeated(words({491}), 28)})},
               {1200, std::string(30, '{')}, {1300, cat({repeated("var=", 60), std::string(20, '=')})}}),
         20701, 27},
        {"28: 20707/27",
         compose(8000, {{100, words({1501, 189, 1539})}, {300, words({1561})},
                        {1000, cat({words({1561, 139}), word(1332)})}, {7000, word(1702)}, {7500, word(1702)}},
                 ' '),
         20707, 27, "", -1, before_cleanup(cat({std::string(7000, 'q'), std::string(4000, ';'), std::string(5000, ' ')}))},
        {"29: 20714/27",
         over("qqq;", 6000,
              {{10, cat({" ", words({1174, 1172, 1646, 236})})}, {100, cat({" ", words({189, 1031})})},
               {200, cat({" ", word(394), " "})}, {260, cat({" ", words({164, 1501, 1031})})},
               {500, cat({" ", repeated(words({1031}), 23)})}, {800, cat({" ", repeated(words({491}), 30)})},
               {1200, std::string(30, '{')}, {1300, cat({repeated("var=", 59), std::string(20, '=')})}}),
         20714, 27},
        {"33: 20727/27",
         compose(30000, {{10, word(1501)}, {1000, repeated(cat({word(1305), ";"}), 200)}, {5000, word(1451)},
                         {6000, repeated(words({168}), 4)}, {25000, words({189, 168})},
                         {26000, repeated(words({1501}), 15)}},
                 ' '),
         20727, 27, "", 90000,
         before_cleanup(cat({std::string(21000, '\\'), std::string(31000, 'q'), std::string(36000, '1'),
                             std::string(2000, ' ')}))},
    });
}

TEST_F(JsRules5Test, Block1Rule16) {
    // Word 29 must not hold word 491: the rule counts 29 at twice 491 or more.
    expect_table({
        {"16: 20566/27",
         over("qq1;;", 20000,
              {{10, cat({" ", word(168), " "})}, {100, cat({" ", repeated(words({168}), 39)})},
               {600, cat({" ", repeated(words({1172}), 50)})}, {1200, cat({" ", repeated(words({29}), 100)})},
               {2400, cat({" ", repeated(words({512}), 40)})}, {3000, cat({" ", repeated(words({491}), 30)})},
               {3300, cat({" ", words({393, 1451, 1407, 1539, 1539, 1539, 134}), " "})},
               {3500, cat({" ", words({236, 134, 134})})}, {4000, cat({" ", repeated("var ", 250)})}}),
         20566, 27},
    });
}

TEST_F(JsRules5Test, Block2RulesOfLongRanges) {
    expect_table({
        {"7: 20659/27",
         compose(160000, {{1000, cat({word(846), " "})}, {2000, words({1172, 236, 1521})},
                          {3500, words({1584, 355, 181, 1702, 1232, 219})},
                          {4000, cat({word2(219), " ", word2(113), " "})}, {5000, word(484)}},
                 ' '),
         20659, 27},
        {"10: 20674/49",
         compose(6000, {{100, word(1117)}, {200, words({1376, 1444, 1232, 1327})}, {260, word2(18)},
                        {300, words({1327, 1327, 1327})}, {520, word(1501)}, {3000, word(314)},
                        {5850, cat({words({314, 1376, 168, 1076, 848, 1444, 848}), word(1186)})}},
                 ' '),
         20674, 49},
    });
}

// Fillers of many distinct bytes (for the entropy) that hold no dictionary word.
const char kMixed36[] = "0itn94j2k1vocexga8szrm5pldf6uhy3b7wq";
const char kMixed70[] = "0MaRq81&y@Ik$7Xb^xl~uwCDZvEFHNr*2si5T_zQVW#SOohK93J4peABfcnG6dLUmjgYtP";

TEST_F(JsRules5Test, Block2RulesOfHighEntropy) {
    expect_table({
        {"8: 20670/27",
         over(kMixed36, 60000,
              {{10, cat({";", word(1031), ";", word(491), ";", word(503), ";"})},
               {10000, cat({";", word(853), ";", word(651), ";", word(189), ";", word(853), ";", word(1031), ";",
                            word(491), ";"})},
               {20000, cat({";", word(1036), ";"})}, {30000, cat({";", word(1702), ";"})}, {40000, "\"\"\""}}),
         20670, 27},
        {"11: 20675/27",
         over(kMixed70, 10000,
              {{0, cat({word(1031), ";"})}, {100, repeated(cat({word(1031), ";"}), 49)},
               {600, repeated(cat({word(491), ";"}), 50)}, {1000, repeated(cat({word(393), ";"}), 5)},
               {1100, std::string(75, '{')}, {1200, std::string(375, '+')}, {1600, std::string(750, '"')},
               {3000, cat({";", word(1501), ";"})}, {3100, cat({";", word(298), ";"})},
               {6000, cat({";", word(1702), ";"})}, {7000, cat({";", word(1561), ";"})}}),
         20675, 27},
    });
}

TEST_F(JsRules5Test, Block2RulesOfAnEntropyRange) {
    expect_table({
        {"2: 20647/46",
         over("itn94j2k1vocega8szrm5pldf6", 20000,
              {{0, cat({word(1031), ";", word(1155), ";"})}, {500, repeated(cat({word(643), ";"}), 5)},
               {2000, std::string(400, ',')}, {3000, std::string(600, 'x')}, {4000, std::string(900, '0')},
               {6000, std::string(500, '$')},
               {19000, cat({";", word(516), ";", word(1544), ";", word(1592), ";", word(1040), ";", word(307), ";"})}}),
         20647, 46},
        {"4: 20654/27",
         over(cat({kMixed36, "#$&*~^"}), 20000,
              {{0, cat({";", word(1501), ";"})}, {1000, cat({";", word(1031), ";"})},
               {3000, cat({";", word(1501), ";", word(1561), ";", word(189), ";", word(558), ";", word(293), ";",
                           word(298), ";"})},
               {5000, repeated(cat({word(1305), ";"}), 450)}, {12000, std::string(500, 'x')}}),
         20654, 27},
        {"34: 20729/27",
         over("itnjkvocexgaszrmpldfuhybwqABCDEFGH", 40000,
              {{0, cat({";", word(1501), ";"})},
               {100, cat({";", word(168), ";", word(168), ";", word(656), ";", word(1285), ";", word(916), ";",
                          word(1407), ";"})},
               {1000, repeated(cat({word(1501), ";"}), 18)}, {3000, std::string(4500, '.')},
               {39000, cat({";", word(491), ";"})}}),
         20729, 27},
    });
}

TEST_F(JsRules5Test, Block2Rule27) {
    // Dictionary-2 word 396 is looked for in the 10 bytes from the start of word 521.
    ASSERT_NE(cat({word2(521), "  "}).find(word2(396).substr(0, 7)), std::string::npos);
    const std::string text =
        over("0,0x", 110000,
             {{1000, cat({" ", word(665), " ", word2(577), " ", word2(5), " ", word2(248), "\n"})},
              {1200, cat({" ", word(858), " ", word2(521), " "})}, {2000, cat({" ", words({668, 89})})},
              {3000, cat({" ", words({668, 380})})}, {4000, cat({" ", words({790, 634})})}});
    expect_table({
        {"27: 20705/46", text, 20705, 46, "", 600000},
        {"27: object of 524287 bytes", text, 0, 0, "", 524287},
    });
}

}  // namespace
