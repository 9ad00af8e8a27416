// Script rule function 1 (rules_script_set1): a firing text for the rules, in our real words, with
// the near misses where a boundary decides; the frame and report protocol; VBScript on word
// stream 2; the four helpers; and the stage around the function.
#include <functional>

#include "rules/script/script_rules.h"
#include "rules/script/script_rules_1.h"
#include "tests/rules/rules_fixture.h"

namespace {

constexpr i32 kVb = CONTENT_VBSCRIPT;
constexpr i32 kHtml = CONTENT_HTML;

class ScriptRules1Test : public RuleScanTest {
protected:
    // The text as the working, scan and raw text of an HTML object (or another type); runs the
    // function and answers its status.
    Status run(const std::string& text, i64 size = -1, i32 type = kHtml) {
        set_text(text, size);
        state.content_type = type;
        if (type == kVb) vbscript_only(text);
        return rules_script_set1(&state, list);
    }
    // A VBScript object as the preparation leaves it: stream 2 only (stream 0 is never built).
    void vbscript_only(const std::string& text) {
        wordidx_destroy(index, services);
        index = nullptr;
        ASSERT_EQ(wordidx_create(&index, matcher, services), STATUS_OK);
        state.word_index = index;
        index_stream(WORD_STREAM_VBSCRIPT, text);
    }
    void digits_letters(i32 digits, i32 letters) {
        ASSERT_EQ(features_set_number(features, 15011, digits), STATUS_OK);
        ASSERT_EQ(features_set_number(features, 15010, letters), STATUS_OK);
    }
    i32 head_class() const { return list->head ? list->head->name_class : 0; }
    void clear_list() {
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }
};

std::string pad(const std::string& text, i32 length, char filler = ' ') {
    std::string out = text;
    if (static_cast<i32>(out.size()) < length) out.append(static_cast<size_t>(length) - out.size(), filler);
    return out;
}

// Rule 10 (suspicious, 530/5) for an object of 11000..12000 bytes.
std::string rule10_words() { return words({298, 409, 16, 136, 860, 458}); }

// Rule 23: the name assigned the split is the name passed to ubound; the chain ends in the last
// tenth of W; one double quote near each end pairs across more than half of W.
std::string rule23_text() {
    return compose(22000, {{5, "\""},
                           {20500, " vv=" + word(1451) + "(s) " + word(1499) + "(vv) " +
                                       words({136, 860})},
                           {21990, "\""}});
}

// Rule 40: a run of letters right after word 168 whose first letters repeat after it.
std::string rule40_text(const std::string& run_and_after) {
    return compose(15000, {{0, words({767, 945, 860, 767})},
                           {80, word(168) + " " + run_and_after},
                           {13000, word(1272) + " " + words({168, 945, 945}) + words({168, 981}) +
                                       repeated(word(1272) + " ", 4)}});
}

// Rule 83: a block of word 1031 up to a 1272 holding words 298 460 87 16 1262, the name called
// right after word 1031, then `calls` calls of it after the block (word 87 holds the 1272).
std::string rule83_text(i32 calls) {
    const std::string head = word(356) + " " + repeated(word(184) + " ", 6) +
                             words({1174, 980, 1578, 1012, 775, 322, 507, 151, 1467, 1376});
    const std::string block = word(1031) + "   myfunc(x) " + words({298, 460, 16, 1262, 87});
    const std::string tail = repeated("myfunc(", calls) + repeated("\"=", 110);
    return pad(head + block + tail, 12500);
}

// Rule 94: blocks of word 1031 up to a 1272 in the given order: 'r' with one word 1262, 'a' long
// with words 980 322 507, 'b' with words 980 448 1012.
std::string rule94_text(const std::string& order) {
    std::vector<TextPiece> pieces = {{0, word(356) + " " + repeated(word(184) + " ", 21) +
                                             repeated(word(1174) + " ", 6) + word(448) + " "}};
    i32 at = 200;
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
    std::string text = word(605) + " " + word(488) + " " + repeated(word(1327) + " ", hidden - 11) +
                       repeated(word(382) + " ", 12) + repeated(".", 40) + " ";
    for (i32 i = 0; i < 11; ++i) {
        text += word(301);
        text = pad(text, static_cast<i32>(text.size()) + 60);
        text += word(488) + word(1327);  // 1327 starts 10 bytes after 488
        text = pad(text, static_cast<i32>(text.size()) + 20);
        text += word(605) + " ";
    }
    return text + word(301) + " ";
}

struct FireCase {
    const char* name;
    std::function<std::string()> text;
    i64 size;       // object size, -1: the text's length
    i32 digits;     // F15011
    u32 code;       // 0: nothing reported
    i32 name_class;
};

TEST_F(ScriptRules1Test, EachRuleFiresWithItsCodeAndClass) {
    const FireCase cases[] = {
        {"1", [] { return words({1499, 1451, 1468, 189, 860, 247}); }, -1, 0, 271, 10},
        {"2", [] { return words({1499, 1451, 1468, 189, 386}); }, -1, 0, 275, 10},
        {"3", [] { return words({860, 409, 1468, 523, 877, 635, 16, 1453}); }, -1, 0, 277, 10},
        {"4", [] { return repeated(word(1650) + " ", 5) + words({87, 661, 39}); }, 20000, 0, 195, 10},
        {"9", [] { return words({346, 1054, 980, 356}); }, -1, 0, 470, 20},
        {"10 (suspicious)", rule10_words, 11500, 0, 530, 5},
        {"11", [] { return words({356, 160}); }, -1, 0, 488, 20},
        {"12", [] { return words({751, 1239, 356}); }, -1, 0, 114, 8},
        {"14", [] { return words({697, 356, 1696, 1391}); }, -1, 0, 437, 15},
        {"15 (suspicious)", [] { return words({1391, 503, 503, 132}); }, -1, 0, 493, 5},
        {"17", [] { return words({1208, 980, 853, 322, 58, 1376}); }, -1, 0, 411, 10},
        {"23", rule23_text, -1, 0, 60019, 44},
        {"27",
         [] {
             return words({356, 107, 20, 581, 107, 107, 20, 20, 581, 581, 581}) +
                    repeated(word(1422) + " ", 5);
         },
         -1, 0, 60021, 42},
        {"40: a run of six letters whose first five repeat", [] { return rule40_text("abcdef abcde "); },
         50000, 0, 20032, 44},
        {"40: a run of five letters", [] { return rule40_text("abcde abcd "); }, 50000, 0, 0, 0},
        {"53", [] {
             return compose(81950, {{0, "aa"}, {40920, word(1451) + "(aa,\"x\") " + words({298, 1468, 136, 860})}},
                            'x');
         },
         -1, 60000, 20046, 44},
        {"53: an empty string has no first byte", [] {
             return compose(81950, {{0, "aa"}, {40921, word(1451) + "(aa,\"\") " + words({298, 1468, 136, 860})}},
                            'x');
         },
         -1, 60000, 0, 0},
        {"63",
         [] {
             return words({184, 184, 168, 356, 107, 20, 581, 107, 107, 20, 581}) +
                    repeated(word(1422) + " ", 5);
         },
         -1, 0, 20061, 27},
        {"65", [] { return words({855, 480, 1291, 627, 1174, 980, 1391, 170}); }, -1, 0, 60029, 42},
        {"66: the fingerprint after word 793",
         [] {
             const std::string head = words({1592, 852}) + word(793);
             const i32 q = static_cast<i32>(head.size()) - 3;
             return compose(6500, {{0, head}, {q + 10, forge_hash(std::string(296, 'a'), 0x85406fc2u)}}, 'a');
         },
         -1, 0, 20122, 46},
        {"71",
         [] {
             return pad(words({1144, 1544, 1391, 239, 1208, 116, 786, 418}) +
                            words({1468, 637, 899}, ""),
                        600, '.');
         },
         -1, 0, 60034, 42},
        {"72: the literal reversed within the 159 bytes before word 174",
         [] { return "x" "lrugifnocotua" " " + word(174); }, -1, 0, 60035, 42},
        {"72: the literal's last byte at offset 0 falls outside",
         [] { return "lrugifnocotua" " " + word(174); }, -1, 0, 0, 0},
        {"72: the literal 160 bytes before", [] { return "xlrugifnocotua" + std::string(160, '.') + word(174); },
         -1, 0, 0, 0},
        {"81 (suspicious)", [] { return word(202) + " " + words({399, 535, 854, 1282, 1165, 1204}); }, -1, 0,
         60046, 3},
        {"82 (suspicious)", [] { return word(202) + " " + words({399, 535, 854, 1282, 1165, 1383}); }, -1, 0,
         60047, 3},
        {"83: the 101st call after the block", [] { return rule83_text(101); }, -1, 0, 60051, 31},
        {"83: the 100th call", [] { return rule83_text(100); }, -1, 0, 0, 0},
        {"86",
         [] {
             return pad(words({1382, 980, 1391, 170, 1382, 1262, 16, 1518, 1262, 16, 962}), 2100, '.');
         },
         -1, 500, 60076, 31},
        {"94: flags gained after the block with word 1262", [] { return rule94_text("rab"); }, -1, 0, 20226, 27},
        {"94: a later block with word 1262 sets the flags back", [] { return rule94_text("abr"); }, -1, 0, 0, 0},
        {"97", [] { return words({980, 1000, 1208, 1544, 164, 324, 15, 1179, 1174, 116, 1376}); }, -1, 0, 60133,
         31},
        {"113",
         [] { return pad(words({307, 1031, 1174, 116, 1410, 8, 1010, 860, 315, 382}), 700, '.'); }, -1, 0, 60227,
         31},
        {"117",
         [] {
             return pad(words({1174, 168, 1012, 980, 1586, 298, 1410, 909, 1578, 1467, 151, 1179}) +
                            repeated(word(1586) + " ", 70) + std::string(110, '+'),
                        2100, '.');
         },
         -1, 0, 60240, 31},
        {"123", [] { return compose(5000, {{0, word(184) + "="}, {4700, words({298, 136, 860})}}, 'x'); }, 10000,
         0, 20423, 27},
        {"123: a W too short for the middle window",
         [] { return compose(4000, {{0, word(184) + "="}, {3700, words({298, 136, 860})}}, 'x'); }, 10000, 0, 0,
         0},
        {"130", [] { return rule130_text(12); }, -1, 100, 20491, 27},
        {"130: c(1327) neither a nor 2a", [] { return rule130_text(13); }, -1, 100, 0, 0},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear_list();
        digits_letters(c.digits, 0);
        EXPECT_EQ(run(c.text(), c.size), STATUS_OK);
        if (c.code == 0) {
            EXPECT_TRUE(codes().empty()) << codes()[0];
            continue;
        }
        if (codes().empty()) {
            ADD_FAILURE() << "nothing reported";
            continue;
        }
        EXPECT_EQ(codes()[0], c.code);
        EXPECT_EQ(head_class(), c.name_class);
    }
}

}  // namespace
