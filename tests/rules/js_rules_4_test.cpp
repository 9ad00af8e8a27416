// JavaScript rule function 4: firing texts with the real words (each rule's own code and class,
// past the rules before it), the near misses where a boundary decides, the report protocol, the
// guards and the work buffers failing.
#include <functional>
#include <tuple>

#include "module/features.h"
#include "rules/js/js_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    u32 code;  // 0: nothing reported
    i32 name_class;
    // Changes to the state after the texts, histogram and features are set.
    std::function<void(ScanState&, FeatureSet*)> tweak = nullptr;
};

class JsRules4Test : public RuleScanTest {
protected:
    // The texts as the rule stage hands them over: histogram and features of the working text.
    void prepare(const std::string& text) {
        set_text(text);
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
        prepare(c.text);
        if (c.tweak) c.tweak(state, features);
        return run_rules(rules_js_set4, fail_at);
    }

    void expect_table(const std::vector<Case>& cases) {
        for (const Case& c : cases) expect_reported(c.name, run(c), c.code, c.name_class);
    }
};

// Block two, rule 38: words 1610 and 714 each followed by 397 and 108; the two 108s lie
// `distance` bytes apart. The chain starts at `at` in a text of `length` blank bytes.
std::string redirect_pair(i32 distance, i32 at = 0, i32 length = 0) {
    const std::string first = words({1610, 397}) + word(108);
    const std::string second = words({714, 397}) + word(108);
    const i32 a = at + static_cast<i32>(first.size() - word(108).size());
    const i32 second_at = a + distance - static_cast<i32>(second.size() - word(108).size());
    const i32 end = second_at + static_cast<i32>(second.size()) + 1;
    const i32 n = length > end ? length : end;
    return compose(n, {{at, first}, {second_at, second}}, ' ');
}

// Block two, rule 20: the first 100 words 1501 name 31 reused names, then 60 new names with a
// double quote right after them and `near` new names with word 503 after them (the rest reused);
// the counts of 937, 1031, 1501 and 503 and the digit and letter shares follow.
std::string name_reuse_text(i32 near) {
    std::string t;
    const auto name = [](i32 k) { return cat({"jq", std::string(1, static_cast<char>('a' + k / 26)),
                                              std::string(1, static_cast<char>('a' + k % 26))}); };
    for (i32 k = 0; k < 31 + 9 - near; ++k) t += cat({word(1501), " cab = cab;\n"});
    for (i32 k = 0; k < 60; ++k) t += cat({word(1501), " ", name(k), " = \"a\";\n"});
    for (i32 k = 0; k < near; ++k) t += cat({word(1501), " ", name(100 + k), " = ", word(503), ";\n"});
    t += repeated(cat({word(1501), " qq=12345678;", word(1031), " ", word(937), "\n"}), 200);
    t += repeated(word(1031) + "\n", 50);
    t += repeated(cat({word(1501), " qq=1234567;\n"}), 700);
    t += repeated(word(503) + "\n", 21);
    return t + fill("qqqqq qq;; ", 70000 - static_cast<i32>(t.size()));
}

// Block one, rule 15: word 1501 first, the chains of 393 in the first 150 bytes, word 154 after
// them and 503 689 at `tail`, in a 500-byte text.
std::string head_chain_text(i32 tail) {
    return compose(500, {{0, words({1501, 393, 1174, 116, 786})}, {60, word(154)}, {tail, words({503, 689})}}, ' ');
}

// Block one, rule 14: the window from word 1696 to word 164 holds the chain of rule 14 once its
// '^' bytes are taken out. The chain's 516 is written with carets when `spelled` is set.
std::string caret_window_text(i32 length = 2000) {
    const std::string chain = cat({word(516), " ^^^^", word(1544), " ^^^^", word(1592), " ^^^^", word(196),
                                   " ^^^^", word(1040), " ^^^^", word(670), " ^^^^", word(1144), " ^^^^",
                                   word(1107), " ^^^^", word(251), " ^^^^", word(1544), " ^^^^^^^^^^^^^^^^"});
    return compose(length, {{0, words({1031, 1501, 1501})}, {40, cat({word(1696), " ", chain, " ", word(164)})}},
                   ' ');
}

// Block two, rule 10: word 1501 first (twice, as word 786 holds word 168), the counts of rule 10
// and 786 and the chain 1174 116 in
// the first half, in a 700-byte text; `extra` is written at 400.
std::string short_loader_text(const std::string& extra = "") {
    std::vector<TextPiece> pieces = {{0, words({1501, 1501, 393, 503, 786, 1174, 116})}};
    if (!extra.empty()) pieces.push_back({400, extra});
    return compose(700, pieces, ' ');
}

// Block one, rule 27: word 1501 at 0, 600 and 4500 in a 5000-byte text of letters, the chain 298
// 656 1501 after word 393; `digit_run` digits written into the second segment.
std::string long_segment_text(i32 digit_run = 0) {
    std::vector<TextPiece> pieces = {{0, words({1501})}, {600, words({1501})},
                                     {4500, words({1501, 393, 298, 656, 1501})}};
    if (digit_run) pieces.push_back({1000, std::string(static_cast<size_t>(digit_run), '1')});
    return compose(5000, pieces, 'q');
}

// Block one, rule 30: four words 1501 in the first KiB, the chains from the middle, and
// `segments` segments of `step` bytes between words 1501 from 2000 on.
std::string late_segment_text(i32 segments, i32 step) {
    std::vector<TextPiece> pieces = {{0, words({1501, 1501, 1501, 1501})},
                                     {100, words({1174, 116, 1376})},
                                     {8500, words({393, 800, 151, 448, 1088})}};
    for (i32 k = 0; segments > 0 && k <= segments; ++k) pieces.push_back({2000 + k * step, words({1501})});
    return compose(17000, pieces, ' ');
}

// Block two, rule 36: the chains of rule 36, and `plain` single quotes and `after_line` quotes
// right after a LF in the first 4 KiB; `extra_at` places one more quote (0: none).
std::string quote_text(i32 plain, i32 after_line, i32 extra_at = 0) {
    std::vector<TextPiece> pieces = {{0, words({393, 1345})},
                                     {100, words({322, 15, 1012})},
                                     {150, words({324})},
                                     {200, words({393, 1646})},
                                     {250, words({393, 1174, 116})},
                                     {300, words({469})},
                                     {1000, std::string(static_cast<size_t>(plain), '\'')},
                                     {2000, repeated("\n'", after_line)}};
    if (extra_at) pieces.push_back({extra_at, "'"});
    return compose(8192, pieces, ' ');
}

// Block two, rule 1: word 189, fifty statements of words 1031 and 491, parentheses, word 1463 at
// 3000 and word 701 after it, in a 16384-byte text that ends with `tail`.
std::string tail_text(const std::string& tail) {
    const i32 length = 16384;
    return compose(length,
                   {{0, words({189})},
                    {100, repeated(words({1031, 491}) + ";", 50)},
                    {1000, std::string(1200, '(')},
                    {3000, words({1463})},
                    {9000, words({701})},
                    {length - static_cast<i32>(tail.size()), tail}},
                   ' ');
}

// Block two, rule 3: thirty statements of words 1031 and 491 before word 1463 at 4000, in an
// 8000-byte text of letters with the byte counts of grades 20406 and 20407; `head` is written at
// 50 and `after` at 4100.
std::string graded_text(const std::string& head, const std::string& after) {
    std::vector<TextPiece> pieces = {{100, repeated(words({1031, 491}), 30)},
                                     {600, std::string(150, '(')},
                                     {800, std::string(150, ',')},
                                     {1000, std::string(50, '{')},
                                     {1100, std::string(50, ';')},
                                     {1200, std::string(70, '=')},
                                     {1300, std::string(100, '[')},
                                     {3000, words({189})},
                                     {4000, words({1463})}};
    if (!head.empty()) pieces.push_back({50, head});
    if (!after.empty()) pieces.push_back({4100, after});
    return compose(8000, pieces, 'q');
}

// Block one, rule 13: eleven calls of word 189 forty bytes apart, each with the literal `literal`
// (the sixth with `sixth`), after the chain 1451 916, in an 8192-byte text of ';' bytes.
std::string literal_calls_text(const std::string& literal, const std::string& sixth) {
    std::vector<TextPiece> pieces = {{0, cat({word(1451), word(916)})}, {60, words({1031})}};
    for (i32 k = 0; k < 11; ++k)
        pieces.push_back({200 + 40 * k, cat({word(189), "(", k == 5 ? sixth : literal, "\""})});
    return compose(8192, pieces, ';');
}

// Block one, rule 17: words 1031 491 and two 1501 before word 1463 at 3000, word 382 at 3100
// and 393 after it, one 1501 at `late`, and 100 '+' bytes, in an 8192-byte text; with `bracket`
// a "[]" right after word 1463 for the bracket walk.
std::string end_test_text(i32 late, bool bracket = false) {
    return compose(8192,
                   {{0, words({1031, 491})},
                    {3010, bracket ? "[]" : "  "},
                    {100, words({1501})},
                    {200, words({1501})},
                    {400, std::string(100, '+')},
                    {3000, words({1463})},
                    {3100, word(382)},
                    {3200, words({393})},
                    {late, words({1501})}},
                   ' ');
}

// Block one, rule 9: the counts and chains of rule 9 with word 1561 at 400; `before` ':' bytes
// before it and `after` after it, `brs` words 783 and `tops` words 1463.
std::string graded_colon_text(i32 before, i32 after, i32 brs, i32 tops) {
    std::vector<TextPiece> pieces = {{0, repeated(word(1501) + " ", 11)},
                                     {100, repeated(words({1031, 491}), 5)},
                                     {200, words({154, 656})},
                                     {300, words({1263})},
                                     {400, words({1561, 656, 783, 465, 1315})},
                                     {180, std::string(static_cast<size_t>(before), ':')},
                                     {1000, std::string(static_cast<size_t>(after), ':')},
                                     {1100, repeated(words({783}), brs - 1)},
                                     {1200, repeated(words({1463}), tops)},
                                     {2000, std::string(300, '\'')}};
    return compose(4096, pieces, ' ');
}

// Block one, rule 8: a name after "]." in the first segment between words 1501 (and `later` in a
// second one, when given), a long gap, six segments that index, assign and call the name, then
// 1174 1501 and the chain 783 465 1315, word 1463 near the end, quotes and brackets; `name` is the
// name walk A finds, `called` the one the segments call.
std::string member_text(const std::string& name, const std::string& called, const std::string& later = "") {
    std::vector<TextPiece> pieces = {{0, cat({word(1501), " x=a].", name, ";"})}, {30, word(1501)}};
    if (!later.empty()) {
        pieces.back() = {30, cat({word(1501), " y=b].", later, ";"})};
        pieces.push_back({60, word(1501)});
    }
    for (i32 k = 0; k < 6; ++k)
        pieces.push_back({700 + 400 * k, cat({word(1501), " q=z[0].", called, "(", std::string(110, ','), ")"})});
    pieces.push_back({3100, words({1174, 1501, 783, 465, 1315})});
    pieces.push_back({3250, std::string(10, '[')});
    pieces.push_back({3500, words({1463})});
    pieces.push_back({3550, std::string(500, '\'')});
    return compose(4096, pieces, ' ');
}

// Block two, rule 2: fifty 100-byte segments between words 1501 from 100 on, each with one word
// 168 and one 491 (but `bad` of them without their 168), forty more 491 1031 pairs and 41 more
// 1501 later, the byte counts of the rule, and word 1463 near the end of a 16384-byte text.
std::string segment_text(i32 bad) {
    const i32 length = 16384;
    std::vector<TextPiece> pieces;
    for (i32 k = 0; k < 50; ++k)
        pieces.push_back({100 + 100 * k, k < bad ? words({1501, 491, 1031}) : words({1501, 168, 491, 1031})});
    pieces.push_back({5100, words({1501})});
    pieces.push_back({6000, repeated(words({491, 1031}), 40)});
    pieces.push_back({7000, repeated(words({1501}), 41)});
    pieces.push_back({8000, std::string(200, '=')});
    pieces.push_back({8300, std::string(200, ';')});
    pieces.push_back({8600, std::string(3200, ',')});
    pieces.push_back({12000, std::string(500, '1')});
    pieces.push_back({15000, words({1463, 1174})});
    pieces.push_back({length - 10, "x = 1;   }"});
    return compose(length, pieces, ' ');
}

// Block two, rule 22: word 1501 at 0, 1463, a delimited 189 at 4000 and 503 689, in a 6000-byte
// text of letters; `split` writes the chain 1451 916 of gate G2 and `pair_at` places the pair
// 1031 491.
std::string gate_text(bool split, i32 pair_at) {
    std::vector<TextPiece> pieces = {{0, words({1501})},
                                     {100, words({1463})},
                                     {pair_at, words({1031, 491})},
                                     {500, words({503, 689})},
                                     {4000, " eval "}};
    if (split) pieces.push_back({200, cat({word(1451), word(916), " "})});
    return compose(6000, pieces, 'q');
}

// Block one, rule 2: word 189 in the first bytes, the anchors 748, 1400 and 625 after '|' bytes,
// in a 17000-byte text; `head` is written first.
std::string listed_text(const std::string& head, const std::string& anchors) {
    return compose(17000, {{0, head}, {100, anchors}}, ' ');
}

// The anchors 748 and 1400 after '|' bytes, and 625 after `before_625`.
std::string barred(const std::string& before_625) {
    return cat({"|", word(748), " |", word(1400), before_625, word(625)});
}

// Block two, rule 23: eight words 1031 each followed by a name made of '0' and 'o' 8 bytes on
// (the last one `last`), three 154 and three 1702, and more of both bytes.
std::string zero_name_text(const std::string& last) {
    std::vector<TextPiece> pieces = {{3000, words({154, 154, 154, 1702, 1702, 1702})},
                                     {3200, std::string(150, 'o')},
                                     {3400, std::string(150, '0')}};
    for (i32 k = 0; k < 8; ++k)
        pieces.push_back({100 + 40 * k, cat({word(1031), "= ", k == 7 ? last : std::string("0oo0a"), " "})});
    return compose(4096, pieces, ' ');
}

// Block two, rule 18: W begins with `head` (word 1501 at 7, a name after it), then 600 calls of
// word 1031, 1501 and 70 naming it from 12850 on, quotes, in a 102400-byte text of letters.
std::string call_pair_text(const std::string& head) {
    std::vector<TextPiece> pieces = {{0, head}, {60000, std::string(4000, '\'')}};
    for (i32 k = 0; k < 600; ++k)
        pieces.push_back({12850 + 64 * k, cat({words({1031, 1501, 70}), "abcdef = 1;"})});
    return compose(102400, pieces, 'q');
}

// Block one, rule 10: 250 100-byte statements from word 1501 at 0, the first `same` of them
// alike and the rest another, then 491 154 1561, in a 32768-byte text.
std::string repeated_text(i32 same_count) {
    std::vector<TextPiece> pieces = {{30000, words({491, 154, 1561})}};
    for (i32 k = 0; k < 250; ++k)
        pieces.push_back({100 * k, cat({word(1501), k < same_count ? " a==1;" : " b==2;"})});
    return compose(32768, pieces, ' ');
}

// Block one, rule 33: `head` (words 393 and 1501) at 0, five '[' bytes, word 1463 at 10000 with
// `after` it, and commas, in a 16384-byte text.
std::string array_walk_text(const std::string& head, const std::string& after) {
    return compose(16384,
                   {{0, head}, {100, std::string(5, '[')}, {10000, cat({words({1463}), after})},
                    {12000, std::string(2000, ',')}},
                   ' ');
}

// Block two, rule 13: statements with a property call on a quoted string, 100 bytes apart from
// 200 on (written as `units`), the counts of the rule, digits, in a 32768-byte text of letters.
std::string property_texts(const std::vector<std::string>& units) {
    std::vector<TextPiece> pieces = {{0, cat({word(1501), " x=\"\".f();"})},
                                     {5000, words({1625, 937})},
                                     {6000, repeated(words({1315, 841}), 40)},
                                     {10000, repeated(word(1501) + " ", 400)},
                                     {20000, std::string(4000, '1')}};
    for (size_t k = 0; k < units.size(); ++k)
        pieces.push_back({200 + 100 * static_cast<i32>(k), cat({word(1501), " ", units[k]})});
    return compose(32768, pieces, 'q');
}

// Five statements written as `unit`.
std::string property_text(const std::string& unit) { return property_texts(std::vector<std::string>(5, unit)); }

// A first statement whose call is followed by fifteen ");" pairs (e reaches 11 there), then `rest`
// statements written as `unit`.
std::string dense_property_text(i32 rest, const std::string& unit) {
    std::vector<std::string> units = {"x=\"\".f()" + repeated(");", 15)};
    units.insert(units.end(), static_cast<size_t>(rest), unit);
    return property_texts(units);
}

// Block one, rule 26: word 154 at `at`, the chain 1561 1315 1685 and 1702 at 300, and the final
// chain 29 869 29, in a 4096-byte text.
std::string atob_window_text(i32 at) {
    return compose(4096,
                   {{at, word(154)}, {300, words({1561, 1315, 1685, 1702, 1031})}, {1000, words({29, 869, 29})}},
                   ' ');
}

// Block two, rules 15 and 16: words 1463, 1451 916, six 1501, one '=' and one '.', and `more`
// in a 2000-byte text of letters.
std::string split_text(const std::vector<TextPiece>& more) {
    std::vector<TextPiece> pieces = {{100, words({1463})},
                                     {150, cat({" ", word(1451), word(916), " = . "})},
                                     {300, repeated(word(1501) + " ", 6)}};
    pieces.insert(pieces.end(), more.begin(), more.end());
    return compose(2000, pieces, 'q');
}

// Block one, rule 28: word 799 at 0 and its chain, word 468 at 100 with the first ')' at
// `close`, a delimited 189 near the end, quotes above dots above semicolons.
std::string array_call_text(i32 close) {
    return compose(3000,
                   {{0, words({799, 168, 298, 491})}, {100, word(468)}, {close, ")"}, {1000, "\x27\x27\x27..\x27"},
                    {2950, " eval "}},
                   ' ');
}

// Block two, rule 39: a 6000-byte first segment of letters before 21 words 1501 (a blank at `blank`
// when not 0), the words and counts of the rule, commas, in a 20480-byte text.
std::string long_line_text(i32 blank) {
    std::vector<TextPiece> pieces = {
        {2000, words({1012, 322, 1174, 1382, 503, 1451, 236, 236, 236, 1539, 1539, 1539, 1539, 98, 168, 491})},
        {6000, repeated(word(1501) + " ", 21)},
        {10000, std::string(4096, ',')}};
    if (blank) pieces.push_back({blank, " "});
    return compose(20480, pieces, 'q');
}

// Block one, rule 24: words 1592 and eleven 1031 before word 1463 at 700, the chains 783 465 1263
// after it and 516 196 1040 852 1327 at `chain`, the later 783, 465 and 1065, in a 6000-byte text.
std::string late_chain_text(i32 chain) {
    return compose(6000,
                   {{0, cat({words({1592}), repeated(word(1031) + " ", 11)})},
                    {700, words({1463})},
                    {720, words({783, 465, 1263})},
                    {800, words({783})},
                    {900, repeated(word(465) + " ", 8)},
                    {1000, repeated(word(1065) + " ", 9)},
                    {chain, words({516, 196, 1040, 852, 1327})}},
                   ' ');
}

// Block two, rule 29: word 1501 at 0, the chain 1305 916 1700 1451 right after it, the chain 15
// 1232 1305 1305 1305 from `second` on, two more 1305 and `between` before the second chain.
std::string require_chain_text(i32 second, const std::string& between) {
    return compose(400,
                   {{0, cat({word(1501), " ", word(1305), word(916), word(1700), word(1451)})},
                    {60, between},
                    {second, cat({word(15), word(1232), word(1305), word(1305), word(1305)})},
                    {300, words({1305, 1305})}},
                   ' ');
}

TEST_F(JsRules4Test, RulesFire) {
    expect_table({
        {"b1 15: 20354/27", head_chain_text(420), 20354, 27},
        {"b1 15: 503 689 at len(W) - 100 is not past it", head_chain_text(393), 0, 0},
        {"b1 14: 20353/27", caret_window_text(), 20353, 27},
        {"b1 2: 60162/31", listed_text(words({189, 1090}), barred(" |")), 60162, 31},
        {"b1 2: a listed word first at offset 0", listed_text(cat({word(748), words({189, 1090})}), barred(" |")), 0, 0},
        {"b1 2: a listed word after a blank", listed_text(words({189, 1090}), barred("  ")), 0, 0},
        {"b1 3: 20339/27",
         compose(300, {{0, cat({words({298, 1501, 393, 393, 164, 15, 1012, 1685}), word(382), " ",
                                words({1702, 164, 324, 1065})})},
                       {289, words({1031}) + word(422)}}, ' '),
         20339, 27},
        {"b1 3: word 422 not in the last ten bytes",
         compose(300, {{0, cat({words({298, 1501, 393, 393, 164, 15, 1012, 1685}), word(382), " ",
                                words({1702, 164, 324, 1065})})},
                       {279, words({1031}) + word(422)}}, ' '),
         0, 0},
        {"b1 28: 20384/27", array_call_text(600), 20384, 27},
        {"b1 28: the first ')' 400 bytes after word 468", array_call_text(500), 0, 0},
        {"b1 4: 20340/27",
         compose(1500, {{0, words({1696, 1272, 980, 1244, 448, 1012, 1327})}, {100, repeated(word(66) + " ", 11)},
                        {400, std::string(11, '>')}, {1420, words({692, 1544})}}, ' '),
         20340, 27},
        {"b1 4: the chain ends before len(W) - 100",
         compose(1500, {{0, words({1696, 1272, 980, 1244, 448, 1012, 1327})}, {100, repeated(word(66) + " ", 11)},
                        {400, std::string(11, '>')}, {1380, words({692, 1544})}}, ' '),
         0, 0},
        {"b1 19: 60212/31",
         compose(1200, {{0, words({382, 516, 139, 164, 324, 916, 634, 1451, 829, 116})},
                        {300, words({1000, 1174, 512, 134, 1012, 182, 236, 393, 931})},
                        {600, words({1501, 1501, 1501, 168, 168})}, {800, repeated("](", 6)}}, ' '),
         60212, 31},
        {"b1 19: five \"](\"",
         compose(1200, {{0, words({382, 516, 139, 164, 324, 916, 634, 1451, 829, 116})},
                        {300, words({1000, 1174, 512, 134, 1012, 182, 236, 393, 931})},
                        {600, words({1501, 1501, 1501, 168, 168})}, {800, repeated("](", 5)}}, ' '),
         0, 0},
        {"b1 8: 20345/27", member_text("abcd", "abcd"), 20345, 27},
        {"b1 8: a 3-byte name never hits", member_text("abc", "abc"), 0, 0},
        {"b1 8: the segments call another name", member_text("abcd", "wxyz"), 0, 0},
        {"b1 8: walk A keeps the last name", member_text("wxyz", "abcd", "abcd"), 20345, 27},
        {"b1 8: not the first", member_text("abcd", "abcd", "wxyz"), 0, 0},
        {"b1 9: 20346/27, one 783 and one 465", graded_colon_text(1, 0, 1, 4), 20346, 27},
        {"b1 9: 20347/27 from the colons after 1561", graded_colon_text(3, 2, 2, 0), 20347, 27},
        {"b1 9: 20346 first when both could hold", graded_colon_text(1, 1, 2, 0), 20346, 27},
        {"b1 9: with one 783 never 20347", graded_colon_text(3, 2, 1, 0), 0, 0},
        {"b1 10: 20349/27", repeated_text(250), 20349, 27},
        {"b1 10: 41 later segments repeat the first", repeated_text(42), 20349, 27},
        {"b1 10: 40 later segments repeat the first", repeated_text(41), 0, 0},
        {"b1 11: 20350/27",
         compose(5000, {{0, words({1031, 1172, 491})}, {100, words({1685, 1702})}, {200, words({298, 1501})},
                        {400, words({1539, 491})}, {500, words({393, 491})},
                        {600, words({1031, 1031, 1031, 1031, 1463, 1463, 1463})}}, ' '),
         20350, 27},
        {"b1 11: a word 1031 after the last chain",
         compose(5000, {{0, words({1031, 1172, 491})}, {100, words({1685, 1702})}, {200, words({298, 1501})},
                        {400, words({1539, 491})}, {500, words({393, 491})},
                        {600, words({1031, 1031, 1031, 1463, 1463, 1463, 1031})}}, ' '),
         0, 0},
        {"b1 32: 20393/27",
         compose(8192, {{0, words({1174, 1561, 189, 189, 189, 29, 491, 576, 491})}, {200, words({393, 1031})},
                        {300, words({829, 135, 491, 1031})}, {400, repeated(word(1031) + " ", 8)},
                        {600, repeated(word(491) + " ", 10)}, {1000, repeated(word(1501) + " ", 90)}}, ' '),
         20393, 27},
        {"b1 13: 20352/27", literal_calls_text("abc", "abc"), 20352, 27},
        {"b1 13: one literal differs", literal_calls_text("abc", "abd"), 0, 0},
        {"b1 17: 20357/27 without the bracket walk", end_test_text(5000), 20357, 27},
        {"b1 17: 1501 too near after 382, no '[' for the walk", end_test_text(3500), 0, 0},
        {"b1 17: the bracket walk, 1501 890 bytes after the '['", end_test_text(3900, true), 20357, 27},
        {"b1 17: the bracket walk, 1501 490 bytes after the '['", end_test_text(3500, true), 0, 0},
        {"b1 33: 20396/27 through the gate", array_walk_text(cat({words({393, 1501}), "a=1;"}), words({1315, 1263})),
         20396, 27},
        {"b1 33: no gate, one 1501: the walk is empty", array_walk_text(cat({words({393, 1501}), "a=1;"}), ""), 0, 0},
        {"b1 33: no gate, one segment", array_walk_text(cat({words({393, 1501}), "a=1; ", word(1501), " b=1;"}), ""),
         20396, 27},
        {"b1 21: 20363/27",
         compose(3000, {{0, words({29, 869})}, {100, words({1031, 491, 154})}, {150, words({1561, 1315, 1702})},
                        {300, words({189})}}, ' '),
         20363, 27},
        {"b1 21: word 189 too far on",
         compose(3000, {{0, words({29, 869})}, {100, words({1031, 491, 154})}, {150, words({1561, 1315, 1702})},
                        {415, words({189})}}, ' '),
         0, 0},
        {"b1 23: 20370/27",
         compose(3000, {{0, words({168})}, {100, words({393, 393, 393, 1659, 164, 324, 164, 324})}, {1000, words({70})},
                        {1400, words({448, 1012, 1376, 1088})}}, ' '),
         20370, 27},
        {"b1 23: word 70 in the first quarter",
         compose(3000, {{0, words({168})}, {100, words({393, 393, 393, 1659, 164, 324, 164, 324})}, {700, words({70})},
                        {1400, words({448, 1012, 1376, 1088})}}, ' '),
         0, 0},
        {"b1 24: 20371/27", late_chain_text(1500), 20371, 27},
        {"b1 24: the chain's end not len(W)/8 after word 1463", late_chain_text(1300), 0, 0},
        {"b1 25: 20373/27",
         compose(1000, {{0, words({1501, 1501})}, {100, cat({word(1451), word(916), " [["})},
                        {300, words({1031, 1685, 1174})}, {400, words({189, 29})}, {600, words({1702})}}, ' '),
         20373, 27},
        {"b1 26: 20374/27", atob_window_text(5), 20374, 27},
        {"b1 26: word 154 at offset 0 is never seen", atob_window_text(0), 0, 0},
        {"b1 27: 20375/27", long_segment_text(), 20375, 27},
        {"b1 27: a failing long segment ends it", long_segment_text(400), 0, 0},
        {"b1 30: 20389/27, no 1501 from 1024 on", late_segment_text(0, 0), 20389, 27},
        {"b1 30: two good segments", late_segment_text(2, 500), 20389, 27},
        {"b1 30: four short segments", late_segment_text(4, 50), 20389, 27},
        {"b1 30: five short segments", late_segment_text(5, 50), 0, 0},
        {"b2 1: 20403/27, the '}' in the last 4 bytes", tail_text("x = 1;   }"), 20403, 27},
        {"b2 1: the '}' 5 bytes before the end", tail_text("x = 1;}    "), 0, 0},
        {"b2 1: the first '}' too early, a later one at the end", tail_text("x = 1;}   }"), 0, 0},
        {"b2 1: no ';' in the tail", tail_text("x = 1    }"), 0, 0},
        {"b2 1: a '}' before the ';' only", tail_text("x = {1}; "), 0, 0},
        {"b2 2: 20404/27, fifty good segments", segment_text(0), 20404, 27},
        {"b2 2: 48 good segments", segment_text(2), 20404, 27},
        {"b2 2: 47 good segments", segment_text(3), 0, 0},
        {"b2 22: G2 holds and decides", gate_text(true, 2000), 20493, 27},
        {"b2 22: G2's counts hold, its last test fails, G3 is not tried", gate_text(true, 300), 0, 0},
        {"b2 22: G3 when G2's counts fail", gate_text(false, 300), 20493, 27},
        {"b2 3: 20406 before 20407", graded_text(words({393, 1174}), ""), 20406, 27},
        {"b2 3: 20407 without word 393", graded_text(words({1174}), ""), 20407, 27},
        {"b2 3: three 1463 and no sequence after p", graded_text(words({393, 1174}), words({1463, 1463})), 0, 0},
        {"b2 3: three 1463, the last before word 21",
         graded_text(words({393, 1174}), cat({words({1463}), "    ", words({1463, 21})})), 20406, 27},
        {"b2 6: 20425/27", compose(3000, {{0, words({1463, 393, 786, 1174, 116, 298, 134, 236})}, {2950, words({189})}}, ' '),
         20425, 27},
        {"b2 6: word 189 not in the last 100 bytes",
         compose(3000, {{0, words({1463, 393, 786, 1174, 116, 298, 134, 236})}, {2900, words({189})}}, ' '), 0, 0},
        {"b2 9: 20429/27", compose(3000, {{0, words({1463, 1501, 393, 800, 1174})}, {2600, words({189, 503, 689})}}, ' '),
         20429, 27},
        {"b2 9: word 189 not 1024 bytes after 1463",
         compose(3000, {{600, words({1463, 1501, 393, 800, 1174})}, {1624, words({189, 503, 689})}}, ' '), 0, 0},
        {"b2 9: 1025 bytes after",
         compose(3000, {{600, words({1463, 1501, 393, 800, 1174})}, {1625, words({189, 503, 689})}}, ' '), 20429, 27},
        {"b2 29: 20471/27", require_chain_text(102, ""), 20471, 27},
        {"b2 29: the chains 121 bytes apart", require_chain_text(123, ""), 0, 0},
        {"b2 29: a word 1501 between them", require_chain_text(102, word(1501)), 0, 0},
        {"b2 30: 20472/27",
         compose(5000, {{0, cat({words({189, 393, 1391, 382, 322, 448, 1012}), words({1702, 1702, 1702, 1702})})}}, 'q'),
         20472, 27},
        {"b2 11: 20431/27",
         compose(600, {{0, words({393, 1174, 116})}, {50, words({393, 1345})}, {75, words({15, 1012, 189, 324, 307, 1327})},
                       {200, words({701})}, {400, words({1702})}}, ' '),
         20431, 27},
        {"b2 11: word 701 before len(W)/4",
         compose(600, {{0, words({393, 1174, 116})}, {50, words({393, 1345})}, {75, words({15, 1012, 189, 324, 307, 1327})},
                       {140, words({701})}, {400, words({1702})}}, ' '),
         0, 0},
        {"b2 19: 20442/27",
         compose(4096, {{0, repeated(words({1031, 491}), 8)}, {200, words({189, 298, 1501})}, {300, ".^"},
                        {400, std::string(11, '{')}}, 'q'),
         20442, 27},
        {"b2 19: one '{' too many",
         compose(4096, {{0, repeated(words({1031, 491}), 8)}, {200, words({189, 298, 1501})}, {300, ".^"},
                        {400, std::string(13, '{')}}, 'q'),
         0, 0},
        {"b2 31: 20476/27",
         compose(70000, {{20000, cat({" ", word(1451), word(916), " "})}, {30000, words({937})},
                         {69000, words({298, 1501, 656, 189})}}, 'q'),
         20476, 27},
        {"b2 31: word 1451 in the first quarter",
         compose(70000, {{10000, cat({" ", word(1451), word(916), " "})}, {30000, words({937})},
                         {69000, words({298, 1501, 656, 189})}}, 'q'),
         0, 0},
        {"b2 21: 20444/27",
         compose(1000, {{0, repeated("qq ", 333)}, {100, words({164, 1451})}, {130, word(916)}, {200, words({189, 507, 393})},
                        {300, words({1561, 1315})}, {400, words({182})}, {500, words({1501})}, {800, words({1702})}}, ' '),
         20444, 27},
        {"b2 21: word 1702 a quarter before the end",
         compose(1000, {{0, repeated("qq ", 333)}, {100, words({164, 1451})}, {130, word(916)}, {200, words({189, 507, 393})},
                        {300, words({1561, 1315})}, {400, words({182})}, {500, words({1501})}, {750, words({1702})}}, ' '),
         0, 0},
        {"b2 12: 20432/27",
         compose(2000, {{0, repeated(word(1501) + " ", 25)}, {200, words({393})}, {1500, words({1031, 298, 1285, 1285})}}, 'q'),
         20432, 27},
        {"b2 12: word 1031 in the first half",
         compose(2000, {{0, repeated(word(1501) + " ", 25)}, {200, words({393})}, {990, words({1031, 298, 1285, 1285})}}, 'q'),
         0, 0},
        {"b2 26: 20455/38",
         compose(30000, {{0, words({512, 1561, 1539, 236, 134, 491})},
                         {29830, words({1031, 298, 656, 75, 1407, 491, 168, 1494, 1146})}}, ' '),
         20455, 38},
        {"b2 26: the last chain ends 100 bytes before the end",
         compose(30000, {{0, words({512, 1561, 1539, 236, 134, 491})},
                         {29815, words({1031, 298, 656, 75, 1407, 491, 168, 1494, 1146})}}, ' '),
         0, 0},
        {"b2 13: 20433/27", property_text("x=\"\".f();"), 20433, 27},
        {"b2 13: no quote before the '.'", property_text("x=a.f();  "), 0, 0},
        {"b2 13: the calls not ended by \");\"", property_text("x=\"\".f() ;"), 0, 0},
        // The scan of one offset stops once e passes 10; later offsets still add one each.
        {"b2 13: e stops at 11 at the dense offset, later calls add one each",
         dense_property_text(4, "x=\"\".f();"), 20433, 27},
        {"b2 13: e stops at 11, 12 later offsets without a call end", dense_property_text(12, "x=\"\".f() ;"), 0, 0},
        {"b2 13: 11 later offsets without a call end", dense_property_text(11, "x=\"\".f() ;"), 20433, 27},
        {"b2 15: 20436/27", split_text({{400, words({189, 1539, 236, 134})}, {1200, words({937})}}), 20436, 27},
        {"b2 15: word 937 in the first half", split_text({{400, words({189, 1539, 236, 134})}, {900, words({937})}}), 0, 0},
        {"b2 16: 20439/27", split_text({{400, words({168, 491})}, {1700, words({189})}}), 20439, 27},
        {"b2 16: word 189 at 80 percent", split_text({{400, words({168, 491})}, {1600, words({189})}}), 0, 0},
        {"b2 18: 20441/27, word 1031 at offset 0 is no step",
         call_pair_text(cat({word(1031), " ", word(1501), " abcdef = 1;"})), 20441, 27,
         [](ScanState& st, FeatureSet*) { st.object_size = 300000; }},
        {"b2 18: the object not twice the text",
         call_pair_text(cat({word(1031), " ", word(1501), " abcdef = 1;"})), 0, 0},
        {"b2 23: 20447/27", zero_name_text("0oo0a"), 20447, 27},
        {"b2 23: a name with another byte", zero_name_text("0xo0a"), 0, 0},
        {"b2 23: one word 1031 without a long name", zero_name_text("0oa"), 0, 0},
        {"b2 32: 20479/27",
         compose(9000, {{0, words({58, 1174, 189, 189, 189, 164, 448, 1217})}, {300, words({829, 393, 1012, 1088})},
                        {500, cat({word(1451), word(916)})}, {700, cat({word(1451), word(916)})}}, ' '),
         20479, 27},
        {"b2 32: the second 1451 without its 916",
         compose(9000, {{0, words({58, 1174, 189, 189, 189, 164, 448, 1217})}, {300, words({829, 393, 1012, 1088})},
                        {500, cat({word(1451), word(916)})}, {700, word(1451)}, {800, word(916)}}, ' '),
         0, 0},
        {"b2 36: 20489/27", quote_text(10, 10), 20489, 27},
        {"b2 36: 19 quotes", quote_text(10, 9), 0, 0},
        {"b2 36: the twentieth quote at 4094", quote_text(10, 9, 4094), 20489, 27},
        {"b2 36: a quote at 4095 is not counted", quote_text(10, 9, 4095), 0, 0},
        {"b2 10: 20430/27", short_loader_text(), 20430, 27},
        {"b2 10: word 168 as often as 1501", short_loader_text(word(168)), 0, 0},
        {"b2 37: 20494/27",
         compose(32768, {{0, words({1031, 1407, 58, 1179, 15, 1217, 1172, 189, 189, 189, 189, 1391})},
                         {200, repeated(word(1608) + " ", 35)}, {1000, repeated(words({168, 491, 1501}), 420)}}, ' '),
         20494, 27},
        {"b2 37: thirty words 1608",
         compose(32768, {{0, words({1031, 1407, 58, 1179, 15, 1217, 1172, 189, 189, 189, 189, 1391})},
                         {200, repeated(word(1608) + " ", 30)}, {1000, repeated(words({168, 491, 1501}), 420)}}, ' '),
         0, 0},
        {"b2 39: 20496/27", long_line_text(0), 20496, 27},
        {"b2 39: a blank in the first KiB", long_line_text(1023), 0, 0},
        {"b2 39: a blank just past it", long_line_text(1024), 20496, 27},
        {"b2 38: 20381/38 at 100", redirect_pair(100), 20381, 38},
        {"b2 38: 51 apart", redirect_pair(51), 20381, 38},
        {"b2 38: 149 apart", redirect_pair(149), 20381, 38},
        {"b2 38: 50 apart", redirect_pair(50), 0, 0},
        {"b2 38: 150 apart", redirect_pair(150), 0, 0},
        // No length window: a long text fires as well as a short one.
        {"b2 38: in a long text", redirect_pair(100, 3000, 70000), 20381, 38},
    });
}

// The flag features the scan driver sets before the rules run (they stay set from one case to
// the next, so a case without one clears it).
void set_flag(FeatureSet* f, u32 id, u32 value = 1) { ASSERT_EQ(features_set_flag(f, id, value), STATUS_OK); }

TEST_F(JsRules4Test, RulesFireOnLongTexts) {
    expect_table({
        {"b1 1: 60161/31",
         compose(40000, {{0, words({189})}, {100, words({120})}, {200, words({1659})},
                         {25000, words({1275, 1631, 150, 1592, 307})}, {25500, words({101, 549, 416, 164})}}, ' '),
         60161, 31},
        {"b1 1: word 1631 more than 100 bytes after 1275",
         compose(40000, {{0, words({189})}, {100, words({120})}, {200, words({1659})},
                         {25000, words({1275})}, {25110, words({1631, 150, 1592, 307})},
                         {25600, words({101, 549, 416, 164})}}, ' '),
         0, 0},
        {"b1 5: 20341/27",
         compose(70000, {{3000, words({189, 168, 491, 1172, 236, 503, 1561})}, {20000, std::string(10000, '1')}}, '\\'),
         20341, 27},
        {"b1 5: word 189 before len(W)/30",
         compose(70000, {{2000, words({189, 168, 491, 1172, 236, 503, 1561})}, {20000, std::string(10000, '1')}}, '\\'),
         0, 0},
        {"b1 12: 20351/27",
         compose(20000, {{10, words({154, 298})}, {100, words({393, 800, 448, 1088, 1539, 98, 1031, 189, 236, 916})}}, '1'),
         20351, 27},
        {"b1 12: word 298 after the chain",
         compose(20000, {{10, words({154})}, {100, words({393, 800, 448, 1088, 1539, 98, 1031, 189, 236, 916, 298})}},
                 '1'),
         0, 0},
        {"b1 6: 20343/27",
         compose(8192, {{0, words({139, 916, 1174, 393, 800})}, {100, words({164, 15, 1012, 1088})},
                        {200, words({1031, 1501, 468})}, {4000, words({1031, 1501, 468})}, {5000, words({1031, 1031, 1031})},
                        {6000, std::string(300, '[')}, {6500, std::string(400, '=')}}, 'q'),
         20343, 27},
        {"b1 6: the second chain a quarter on",
         compose(8192, {{0, words({139, 916, 1174, 393, 800})}, {100, words({164, 15, 1012, 1088})},
                        {200, words({1031, 1501, 468})}, {2000, words({1031, 1501, 468})}, {5000, words({1031, 1031, 1031})},
                        {6000, std::string(300, '[')}, {6500, std::string(400, '=')}}, 'q'),
         0, 0},
        {"b1 16: 20356/27",
         compose(40000, {{20, words({189, 1407, 168, 168, 298, 298, 1285, 1285, 1285, 491})},
                         {600, words({1501, 168, 491, 189})}, {2000, words({1544, 236, 1659})},
                         {5000, std::string(10000, '`')}, {20000, "("}}, 'q'),
         20356, 27},
        {"b1 16: balanced parentheses",
         compose(40000, {{20, words({189, 1407, 168, 168, 298, 298, 1285, 1285, 1285, 491})},
                         {600, words({1501, 168, 491, 189})}, {2000, words({1544, 236, 1659})},
                         {5000, std::string(10000, '`')}, {20000, "()"}}, 'q'),
         0, 0},
        {"b1 18: 20358/27",
         compose(40000, {{0, repeated(cat({word(491), ";}}.abcd(); "}), 50)}, {2000, repeated(word(491) + " ", 250)},
                         {5000, repeated(word(1501) + " ", 300)}, {8000, repeated(word(1031) + " ", 300)},
                         {12000, repeated(word(701) + " ", 300)}, {15000, words({154})}}, ' '),
         20358, 27},
        {"b1 18: 45 calls after the closing braces",
         compose(40000, {{0, repeated(cat({word(491), ";}}.abcd(); "}), 45)}, {900, repeated(cat({word(491), ";}}.ab(); "}), 5)},
                         {2000, repeated(word(491) + " ", 250)},
                         {5000, repeated(word(1501) + " ", 300)}, {8000, repeated(word(1031) + " ", 300)},
                         {12000, repeated(word(701) + " ", 300)}, {15000, words({154})}}, ' '),
         0, 0},
        {"b1 22: 20369/27",
         compose(40000, {{100, words({393, 1347})}, {200, words({1345})}, {300, words({800})},
                         {1000, repeated(word(1501) + " ", 200)}, {2000, repeated(word(1031) + " ", 10)},
                         {3000, std::string(200, '=')}, {4000, std::string(300, '\'')},
                         {20000, words({1463, 1174, 116, 382})}}, ' '),
         20369, 27},
        {"b1 22: twenty words 1031",
         compose(40000, {{100, words({393, 1347})}, {200, words({1345})}, {300, words({800})},
                         {1000, repeated(word(1501) + " ", 200)}, {2000, repeated(word(1031) + " ", 20)},
                         {3000, std::string(200, '=')}, {4000, std::string(300, '\'')},
                         {20000, words({1463, 1174, 116, 382})}}, ' '),
         0, 0},
        {"b1 29: 20387/27",
         compose(20000, {{1000, repeated(word(1501) + " ", 100)}, {2000, std::string(150, '=')},
                         {2500, std::string(150, '[')}, {3000, std::string(2500, '\'')},
                         {15000, words({783, 465, 1315, 393, 1174, 116, 1463})}, {16000, words({1501})}}, ' '),
         20387, 27},
        {"b1 29: a second .pdf after word 783",
         compose(20000, {{1000, repeated(word(1501) + " ", 100)}, {2000, std::string(150, '=')},
                         {2500, std::string(150, '[')}, {3000, std::string(2500, '\'')},
                         {15000, words({783, 465, 1315, 393, 1174, 116, 1463})}, {16000, words({1501, 465})}}, ' '),
         0, 0},
        {"b1 31: 20392/27",
         compose(20000, {{0, words({393})}, {100, words({1376, 1702, 1012, 1608, 976, 717})},
                         {1000, words({1561, 656})}, {1300, words({1174, 1273, 491})}, {1500, words({1174, 1382, 491})},
                         {5000, words({1501})}, {6000, words({1031, 1031})}}, ' '),
         20392, 27},
        {"b1 31: word 1501 too near word 1376",
         compose(20000, {{0, words({393})}, {100, words({1376, 1702, 1012, 1608, 976, 717})},
                         {1000, words({1561, 656})}, {1300, words({1174, 1273, 491})}, {1500, words({1174, 1382, 491})},
                         {550, words({1501})}, {6000, words({1031, 1031})}}, ' '),
         0, 0},
        {"b1 34: 20399/27, the quotes profile",
         compose(20000, {{0, words({1174, 116})}, {100, repeated(words({1031, 491}), 60)}, {2000, std::string(2000, '(')},
                         {5000, std::string(2500, '\'')}, {10000, std::string(100, ',')}, {15000, words({1463, 393, 1263})}},
                 ' '),
         20399, 27},
        {"b1 34: more quotes than twice the parentheses",
         compose(20000, {{0, words({1174, 116})}, {100, repeated(words({1031, 491}), 60)}, {2000, std::string(2000, '(')},
                         {5000, std::string(4100, '\'')}, {10000, std::string(100, ',')}, {15000, words({1463, 393, 1263})}},
                 ' '),
         0, 0},
        {"b2 7: 20426/27",
         compose(10000, {{0, repeated(words({1031, 491}), 40)}, {3000, repeated(word(491) + " ", 30)},
                         {4000, words({189, 29, 29, 491, 1031})}, {4200, std::string(1500, '+')},
                         {6000, repeated(word(1031) + std::string(60, ' '), 19)}, {7500, words({1561, 1174})},
                         {8000, repeated(word(1501) + " ", 70)}}, ' '),
         20426, 27},
        {"b2 7: too few pairs in the first quarter",
         compose(10000, {{0, repeated(words({1031, 491}), 20)}, {3000, repeated(word(491) + " ", 50)},
                         {4000, words({189, 29, 29, 491, 1031})}, {4200, std::string(1500, '+')},
                         {6000, repeated(word(1031) + std::string(60, ' '), 39)}, {7500, words({1561, 1174})},
                         {8000, repeated(word(1501) + " ", 70)}}, ' '),
         0, 0},
        {"b2 27: 20462/27",
         compose(20480, {{0, words({1501})}, {100, repeated(words({168, 491}), 200)}, {4000, std::string(500, '(')},
                         {4600, std::string(500, '{')}, {5200, std::string(300, '=')}, {5600, std::string(300, '+')},
                         {6000, std::string(2000, ',')}, {20440, words({154})}}, 'q'),
         20462, 27},
        {"b2 27: word 154 100 bytes before the end",
         compose(20480, {{0, words({1501})}, {100, repeated(words({168, 491}), 200)}, {4000, std::string(500, '(')},
                         {4600, std::string(500, '{')}, {5200, std::string(300, '=')}, {5600, std::string(300, '+')},
                         {6000, std::string(2000, ',')}, {20380, words({154})}}, 'q'),
         0, 0},
        {"b2 28: 20463/27",
         compose(20000, {{0, words({317, 516, 440, 800, 1659, 330, 393, 1467, 860, 969, 1012})},
                         {300, repeated(word(1544) + " ", 6)}, {1000, repeated(word(1226) + " ", 12)},
                         {2000, words({1174, 1382})}, {2100, words({534, 531, 883, 531, 531})}}, 'q'),
         20463, 27},
        {"b2 28: ten words 1226",
         compose(20000, {{0, words({317, 516, 440, 800, 1659, 330, 393, 1467, 860, 969, 1012})},
                         {300, repeated(word(1544) + " ", 6)}, {1000, repeated(word(1226) + " ", 10)},
                         {2000, words({1174, 1382})}, {2100, words({534, 531, 883, 531, 531})}}, 'q'),
         0, 0},
        {"b1 7: 20344/27, the second profile",
         compose(8000, {{500, words({98, 701})}, {1000, repeated(word(1501) + " ", 100)}, {1500, std::string(150, '=')},
                        {2000, std::string(3000, '\'')}, {5000, cat({word(1463), "(abcdef) "})}, {5100, words({154})}}, ' '),
         20344, 27},
        {"b1 7: the called name not before word 154",
         compose(8000, {{500, words({98, 701})}, {1000, repeated(word(1501) + " ", 100)}, {1500, std::string(150, '=')},
                        {2000, std::string(3000, '\'')}, {5000, cat({word(1463), "(abcdef) "})}, {5500, words({154})}}, ' '),
         0, 0},
        {"b1 20: 20361/27, the first profile",
         compose(10000, {{500, repeated(word(1501) + " ", 100)}, {1000, std::string(150, '=')},
                         {2000, std::string(1500, '\'')}, {4000, words({393})}, {5000, words({1463, 154})}}, ' '),
         20361, 27},
        {"b1 20: word 393 more than 2048 bytes before word 1463",
         compose(10000, {{500, repeated(word(1501) + " ", 100)}, {1000, std::string(150, '=')},
                         {2000, std::string(1500, '\'')}, {3900, words({393})}, {6000, words({1463, 154})}}, ' '),
         0, 0},
        {"b2 33: 20480/27",
         compose(12000, {{100, words({1451, 298, 1172})}, {300, words({1608, 717, 1332, 1545, 558, 121, 322})},
                         {500, words({1702, 491, 841})}, {1000, repeated(word(1031) + " ", 15)}}, 'q'),
         20480, 27},
        {"b2 33: the chain 1451 298 1172 past len(W)/5, two 298 in it",
         compose(12000, {{2500, words({1451, 298, 298, 1172})}, {300, words({1608, 717, 1332, 1545, 558, 121, 322})},
                         {500, words({1702, 491, 841})}, {1000, repeated(word(1031) + " ", 15)}}, 'q'),
         0, 0},
        {"b2 34: 20483/27",
         compose(10000, {{10, "="}, {5000, cat({word(503), " ", word(689)})}, {5100, words({1463, 189})}}, 'q'),
         20483, 27},
        {"b2 34: the first '=' too late",
         compose(10000, {{2000, "="}, {5000, cat({word(503), " ", word(689)})}, {5100, words({1463, 189})}}, 'q'),
         0, 0},
        {"b2 4: 20418/27",
         compose(110000, {{1000, words({1646})}, {2000, words({1438})}, {20000, std::string(10000, '~')},
                          {95000, words({87})}}, '1'),
         20418, 27},
        {"b2 4: word 87 at 80 percent",
         compose(110000, {{1000, words({1646})}, {2000, words({1438})}, {20000, std::string(10000, '~')},
                          {87000, words({87})}}, '1'),
         0, 0},
        {"b2 5: 20419/27",
         compose(50000, {{1000, repeated(word(1172) + " ", 150)}, {3000, repeated(word(656) + " ", 60)},
                         {5000, repeated(word(651) + " ", 60)}, {7000, repeated(word(1315) + " ", 120)},
                         {8000, repeated(word(841) + " ", 120)}, {30000, words({70})}, {31000, words({429})},
                         {49950, words({491})}}, ' '),
         20419, 27},
        {"b2 5: word 491 100 bytes before the end",
         compose(50000, {{1000, repeated(word(1172) + " ", 150)}, {3000, repeated(word(656) + " ", 60)},
                         {5000, repeated(word(651) + " ", 60)}, {7000, repeated(word(1315) + " ", 120)},
                         {8000, repeated(word(841) + " ", 120)}, {30000, words({70})}, {31000, words({429})},
                         {49900, words({491})}}, ' '),
         0, 0},
        {"b2 8: 20428/27",
         compose(110000, {{50000, words({1451, 919, 1525, 1407, 1664})}, {51000, repeated(word(1501) + " ", 20)},
                          {52000, std::string(40, '=')}}, '1'),
         20428, 27},
        {"b2 8: a byte that is no hex digit after len(W)/10",
         compose(110000, {{11500, "x"}, {50000, words({1451, 919, 1525, 1407, 1664})},
                          {51000, repeated(word(1501) + " ", 20)}, {52000, std::string(40, '=')}}, '1'),
         0, 0},
        {"b2 14: 20434/27",
         compose(210000, {{1000, words({1702, 1702, 1685, 1685})}, {2000, repeated(words({168, 491}), 1600)},
                          {30000, repeated(word(1407) + " ", 100)}, {40000, repeated(word(1561) + " ", 4)},
                          {60000, repeated(word(1463) + " ", 20)}, {100000, std::string(100000, 'q')}}, ' '),
         20434, 27, [](ScanState&, FeatureSet* f) { set_flag(f, 10014); }},
        {"b2 14: without the flag",
         compose(210000, {{1000, words({1702, 1702, 1685, 1685})}, {2000, repeated(words({168, 491}), 1600)},
                          {30000, repeated(word(1407) + " ", 100)}, {40000, repeated(word(1561) + " ", 4)},
                          {60000, repeated(word(1463) + " ", 20)}, {100000, std::string(100000, 'q')}}, ' '),
         0, 0, [](ScanState&, FeatureSet* f) { set_flag(f, 10014, 0); }},
        {"b2 25: 20449/27",
         compose(210000, {{5000, words({189})}, {10000, words({1501})}, {12000, words({393, 800})}, {20000, words({236})},
                          {21000, words({1561})}, {30000, words({134})}}, '1'),
         20449, 27, [](ScanState&, FeatureSet* f) { set_flag(f, 10012); }},
        {"b2 25: word 1561 more than 4096 bytes after 236",
         compose(210000, {{5000, words({189})}, {10000, words({1501})}, {12000, words({393, 800})}, {20000, words({236})},
                          {24100, words({1561})}, {30000, words({134})}}, '1'),
         0, 0, [](ScanState&, FeatureSet* f) { set_flag(f, 10012); }},
        {"b2 20: 20443/27", name_reuse_text(9), 20443, 27},
        {"b2 20: seven names near word 503", name_reuse_text(7), 0, 0},
        {"b2 35: 20486/27",
         compose(140000, {{70000, words({1031})}, {74500, words({656, 236, 1172, 1407})}, {75000, words({168})}}, '1'),
         20486, 27, [](ScanState&, FeatureSet* f) { set_flag(f, 10012); }},
        {"b2 35: without the flag",
         compose(140000, {{70000, words({1031})}, {74500, words({656, 236, 1172, 1407})}, {75000, words({168})}}, '1'),
         0, 0, [](ScanState&, FeatureSet* f) { set_flag(f, 10012, 0); }},
    });
}

TEST_F(JsRules4Test, Block2Rule24ReadsTheScanTextAndTheStrippedBytes) {
    // The working text is what is left of a scan text almost twice as long; the comment stripper
    // removed `stripped` bytes.
    const std::string text = compose(2000, {{0, words({58, 393, 800, 151, 330, 1088})},
                                            {100, cat({word(1451), word(916), " "})},
                                            {200, words({189, 503, 1088, 491})}},
                                     ' ');
    const std::string scan_text = text + std::string(1500, ' ');
    for (const auto& [stripped, scan_bytes, code] :
         {std::tuple{5000, scan_text, 20448u}, std::tuple{2999, scan_text, 0u}, std::tuple{5000, text, 0u}}) {
        fresh_list();
        set_texts(scan_bytes, scan_bytes, text);
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        ASSERT_EQ(features_set_number(features, 15006, stripped), STATUS_OK);
        EXPECT_EQ(rules_js_set4(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), code ? std::vector<u32>{code} : std::vector<u32>{}) << stripped << " " << scan_bytes.size();
    }
}

TEST_F(JsRules4Test, Block2Rule17ReadsTheScanTextLength) {
    // The working text is what is left of a scan text of `scan_bytes` bytes.
    const std::string text =
        compose(40000, {{0, words({1501})}, {100, words({1539, 236, 1305})}, {200, words({1539, 1305, 503})},
                        {300, words({981})}, {15000, words({1501})}, {16000, repeated(word(1305) + " ", 1000)},
                        {39500, words({393})}}, '1');
    for (const auto& [scan_bytes, code] : {std::tuple{70000, 20440u}, std::tuple{65536, 0u}}) {
        fresh_list();
        const std::string scan = text + std::string(static_cast<size_t>(scan_bytes) - text.size(), ' ');
        set_texts(scan, scan, text);
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        EXPECT_EQ(rules_js_set4(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), code ? std::vector<u32>{code} : std::vector<u32>{}) << scan_bytes;
    }
}

TEST_F(JsRules4Test, Block2Rule38NeedsEqualCounts) {
    // A second 1610 without its 714.
    const std::string text = redirect_pair(100, 0, 400) + word(1610);
    EXPECT_EQ(run({"b2 38: unequal counts", text, 0, 0}), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules4Test, ReportProtocol) {
    // Rule 10 of block two and rule 38 of the same block in one text.
    const std::string both = short_loader_text() + redirect_pair(100);
    EXPECT_EQ(run({"two rules", both, 0, 0}), STATUS_OK);
    // A definite report ends the function: only the first.
    EXPECT_EQ(codes(), std::vector<u32>{20430});
    // A suppressed code lets the next rule report.
    suppress(20430);
    EXPECT_EQ(run({"the first suppressed", both, 0, 0}), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20381});
    // A failing report's status is returned as it is.
    EXPECT_EQ(run({"the report fails", redirect_pair(100), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules4Test, WorkBufferFailing) {
    // Rule 14's copy cannot be had: the rule does not hold, no memory is left (checked at
    // teardown) and the function ends with the out-of-memory status.
    EXPECT_EQ(run({"14 alone", caret_window_text(), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    // A later rule still runs and reports.
    const std::string text = caret_window_text() + redirect_pair(100);
    EXPECT_EQ(run({"38 after 14", text, 0, 0}, 1), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20381});
    // Rule 8's table, rule 9's on its way to 20347, then rule 27's: the same.
    EXPECT_EQ(run({"8 alone", member_text("abcd", "abcd"), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run({"9 alone", graded_colon_text(3, 2, 2, 0), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run({"27 alone", long_segment_text(), 0, 0}, 1), STATUS_NO_MEMORY);
    EXPECT_TRUE(codes().empty());
}

TEST_F(JsRules4Test, Guards) {
    prepare(redirect_pair(100));
    expect_guards(rules_js_set4, "wis");
    // The scan text, the matcher and the punctuation block are not required.
    ScanState missing = state;
    missing.scan_text = nullptr;
    missing.matcher = nullptr;
    missing.punctuation = nullptr;
    EXPECT_EQ(rules_js_set4(&missing, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20381});
}

}  // namespace
