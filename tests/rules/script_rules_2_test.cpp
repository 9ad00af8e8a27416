// Script rule function 2, rules 1-94: a text of real words for rules that can fire with them, near
// misses where a boundary decides, the report protocol, the work buffers of rules 21 and 68, the
// word stream by content type and the guards.
#include "rules/script/script_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }
[[maybe_unused]] std::string w(i32 id) { return word(id); }

// n upper-case letters cycling through the alphabet: letters for the letter shares and an
// entropy of about 4.7 bits per byte, matching no (lower-case) word.
[[maybe_unused]] std::string letters_run(i32 n) {
    std::string out;
    for (i32 i = 0; i < n; ++i) out += static_cast<char>('A' + i % 26);
    return out;
}

struct Set2Case {
    const char* name;
    i32 length;
    std::vector<TextPiece> pieces;
    u32 expect;  // 0: nothing reported
    char filler = '.';
    i64 size = 0;         // N; 0: the text's length
    i32 scan_length = 0;  // |T|; 0: the scan text is the working text
    std::string raw = {}; // R; empty: the working text
};

// Rules 1 and 2: the chain from word 178 to word 1646 at b, then within 100..300 bytes word 1544
// (rule 1) or word 786 with its word 168 (rule 2), and the chains and counts both share.
Set2Case rule1(const char* name, bool first) {
    const std::string head = first ? words({178, 1013, 466, 1646, 1391, 164, 15, 1012, 786})
                                   : words({178, 1013, 466, 1646, 1391, 164, 1167});
    const std::string close = first ? words({1544, 1327}) : words({786});
    return {name,
            8000,
            {{0, head},
             {first ? 250 : 200, close},
             {1000, words({448, 1586, 962, 507, 1272, 1376, 1272, 448, 448, 1451, 1208})},
             {2000, repeated(words({1031}), 11)},
             {6000, words({356})}},
            first ? 20497u : 20501u};
}

std::vector<Set2Case> set2_cases() {
    return {
        rule1("1", true), rule1("2", false),
        {"3", 12000,
         {{0, words({1167, 1646, 1451, 507, 322, 448, 1391, 1272, 1031, 1179})},
          {200, repeated(words({184}), 12)}, {1000, cat({" ", words({298, 1499, 1539})})}},
         20513},
        {"3 with word 298 after a letter", 12000,
         {{0, words({1167, 1646, 1451, 507, 322, 448, 1391, 1272, 1031, 1179})},
          {200, repeated(words({184}), 12)}, {1000, cat({"x", words({298, 1499, 1539})})}},
         0},
        {"7", 40000,
         {{0, cat({"*/:\\&&&&(((,,......", words({16, 1468, 530, 1244, 860, 909, 1578, 843, 843, 168}, "_")})}},
         60271, 'Q'},
        {"7 with as many '=' as ','", 40000,
         {{0, cat({"*/:\\&&&&(((,,==......", words({16, 1468, 530, 1244, 860, 909, 1578, 843, 843, 168}, "_")})}},
         0, 'Q'},
        {"8", 40000, {{0, cat({words({860, 1499, 1451, 298, 843}), repeated(words({530}), 15)})}}, 60276, '0'},
        {"8 with 14 of word 530", 40000, {{0, cat({words({860, 1499, 1451, 298, 843}), repeated(words({530}), 14)})}},
         0, '0'},
        {"10", 70000, {{100, words({195, 102, 1553})}}, 20521},
        {"10 by its second form", 70000,
         {{100, words({195, 102})}, {70000 - 1024, words({178, 448, 1391, 1468, 1376})}}, 20521},
        {"11", 3000,
         {{0, words({1167, 1451, 87, 507, 322, 448, 1174, 1031, 1179})}, {500, repeated(words({184}), 11)}},
         20547},
        {"11 with ten of word 184", 3000,
         {{0, words({1167, 1451, 87, 507, 322, 448, 1174, 1031, 1179})}, {500, repeated(words({184}), 10)}},
         0},
        {"4", 300,
         {{0, words({528, 307, 829, 116, 15, 1347, 503, 1012, 1208, 800, 58, 168})}}, 60267},
        {"4 with word 168 six times", 300,
         {{0, words({528, 307, 829, 116, 15, 1347, 503, 1012, 1208, 800, 58, 168, 168, 168, 168, 168, 168})}},
         0},
        {"5", 40000, {{0, words({121, 409, 503, 1174, 1382, 1501, 843})}, {200, "[{{{{{{"}}, 60268},
        {"5 with five of '{'", 40000, {{0, words({121, 409, 503, 1174, 1382, 1501, 843})}, {200, "[{{{{{"}}, 0},
        {"6", 5000, {{0, words({184, 1244, 1376, 1208, 1012, 503, 1451, 829, 1646, 1174, 116})}}, 60269},
        {"9", 5000,
         {{0, words({184, 116, 348, 468, 1499, 1012, 786, 1179, 1376, 507, 1451, 448, 503, 1646, 829, 1174})}},
         60277},
        {"18", 150,
         {{0, words({1244, 980, 1391}) + words({445, 578, 537})}, {107, words({1376, 1544})}}, 20569},
        {"18 with k - a = 121", 150,
         {{0, words({1244, 980, 1391}) + words({445, 578, 537})}, {128, words({1376, 1544})}}, 0},
        {"45", 100, {{0, words({980, 1174, 116, 1376}) + word2(317) + " " + word2(409) + " " + words({1174, 356})}},
         20722},
        {"66", 600,
         {{0, "\\/-% " + words({184, 1244, 1567, 1659, 1444, 1088, 1712, 1444, 1308, 716, 540, 980, 1174, 116,
                                  382, 1592, 793, 516, 1544})}},
         60288},
        {"67", 600, {{0, words({184, 1244, 1376, 445, 1040, 1174, 537, 1592, 980}) + "-ep x.ps1"}}, 60289},
        {"67 with word 196 and no -ep", 600,
         {{0, words({184, 1244, 1376, 445, 1040, 1174, 537, 1592, 980, 196}) + "x.ps1"}}, 60289},
        {"67 with neither", 600, {{0, words({184, 1244, 1376, 445, 1040, 1174, 537, 1592, 980}) + "x.ps1"}}, 0},
    };
}

class ScriptRules2Test : public RuleScanTest {
protected:
    // The case's texts on a fresh list and feature set, with the text features the rule-stage
    // driver sets, as HTML content (word stream 0).
    void load(const Set2Case& c) {
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        features_destroy(features, services);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        const std::string text = compose(c.length, c.pieces, c.filler);
        const std::string scan_text = c.scan_length ? run('.', c.scan_length) : text;
        set_texts(scan_text, c.raw.empty() ? text : c.raw, text, c.size ? c.size : -1);
        state.content_type = CONTENT_HTML;
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    }

    void load_text(const std::string& text) { load({"text", static_cast<i32>(text.size()), {{0, text}}, 0}); }
};

TEST_F(ScriptRules2Test, EachRuleWithItsTextAndTheNearMisses) {
    for (const Set2Case& c : set2_cases()) {
        SCOPED_TRACE(c.name);
        load(c);
        EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
        if (c.expect) {
            EXPECT_EQ(codes(), std::vector<u32>{c.expect});
        } else {
            EXPECT_TRUE(codes().empty()) << "reported " << (codes().empty() ? 0 : codes()[0]);
        }
    }
}

}  // namespace
