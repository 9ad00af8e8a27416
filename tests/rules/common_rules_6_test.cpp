// Common rule function 6, rules 1-75: firing texts with the shipped words, the near misses where a
// boundary decides, the report protocol and the frame's guards.
#include <functional>

#include "module/features.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

class CommonRules6Test : public RuleScanTest {
protected:
    i32 class_of(u32 code) const {
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        return -1;
    }
    void set_number(u32 id, i32 value) { ASSERT_EQ(features_set_number(features, id, value), STATUS_OK); }
    void set_counts(i32 digits, i32 letters, i32 punct) {
        set_number(15011, digits);
        set_number(15010, letters);
        set_number(15012, punct);
    }
    // Every feature the rules read back to 0.
    void clear_features() {
        for (u32 id : {15010u, 15011u, 15012u, 15013u, 15014u, 15015u, 15038u}) set_number(id, 0);
    }
    void set_title(const std::string& title) {
        ASSERT_EQ(features_set_bytes(features, 18002, reinterpret_cast<const u8*>(title.data()),
                                     static_cast<u32>(title.size()), services),
                  STATUS_OK);
    }
    // Runs the function on a fresh list: its status.
    Status run() {
        fresh_list();
        return rules_common_set6(&state, list);
    }
};

std::string w(i32 id) { return word(id); }
std::string sp(i32 n) { return std::string(static_cast<size_t>(n), ' '); }
std::string ch(i32 n, char c) { return std::string(static_cast<size_t>(n), c); }

// A case: its state made by `setup`, then the codes the function reports, in list order.
struct Case {
    const char* rule;
    std::function<void()> setup;
    std::vector<u32> codes;
    i32 name_class;  // of the first code
};

// ---- Texts ------------------------------------------------------------------------------------

// 2: the chain, its end tag at 280, then `src` with a quoted stretch of `body` up to ')'.
std::string rule2_text(const std::string& body) {
    return compose(1200, {{0, words({1494, 853, 1196, 1278})},
                          {60, words({168, 27, 1407, 853, 1407, 656, 236, 1494, 853})},
                          {280, w(784)},
                          {300, w(27) + "'" + body + ")"}});
}
std::string digits_body(i32 n, i32 spaces) { return ch(spaces, ' ') + fill("1.", n - 1 - spaces); }

// 3: the chain after 90 '%', the window holding `inside`.
std::string rule3_text(const std::string& inside, char first = '.') {
    std::string t = compose(400, {{0, ch(90, '%')},
                                  {100, words({1494, 853, 1521, 715, 1691}) + inside},
                                  {250, w(1521)}});
    t[0] = first;
    return t;
}

// 19: `gap` bytes between the two quotes after word 984.
std::string rule19_text(i32 gap) {
    return compose(300, {{0, words({1501, 135, 984}) + "'" + ch(gap, '.') + "'"}, {108, w(540)}});
}

// 20: x at 100, the forged span from x + 20, the chain from `chain_at`.
std::string rule20_text(i32 chain_at, u32 target) {
    return compose(1500, {{100, w(1501)},
                          {120, forge_hash(ch(146, '.'), target)},
                          {chain_at, words({656, 853, 1407, 1494})},
                          {1420, w(1407)}});
}

// 24: the statement from word 189 to ';' of `units` ten-byte units.
std::string rule24_text(i32 units) {
    return compose(1500, {{30, words({168, 491, 236}) + w(189) + " " + repeated("(12+3)+4,a", units) + ";"}});
}

// 14: from word 1181 a span of `d` bytes of the given byte counts, the rest digits, then word 1269.
std::string rule14_span(i32 d, i32 dollars, i32 plus, i32 dots, i32 unders, i32 bangs) {
    std::string s = w(1181);
    s += ch(dollars, '$') + ch(plus, '+') + ch(dots - 1, '.') + ch(unders, '_') + ch(bangs, '!');
    s += fill("0123456789", d - static_cast<i32>(s.size()));
    return s + w(1269);
}
std::string rule14_first(i32 length) { return compose(length, {{100, rule14_span(2000, 800, 300, 240, 600, 51)}}); }

TEST_F(CommonRules6Test, RulesFireWithTheirCodesAndClasses) {
    const Case cases[] = {
        {"2 definite", [&] { set_text(rule2_text(digits_body(400, 0))); }, {20565}, 27},
        {"2 suspicious", [&] { set_text(rule2_text(digits_body(400, 3))); }, {20637}, 5},
        {"3 word 572", [&] { set_text(rule3_text(w(1691) + " " + word2(572))); }, {20638}, 27},
        {"3 word 466", [&] { set_text(rule3_text(w(1691) + " " + word2(466))); }, {20711}, 51},
        {"3 neither", [&] { set_text(rule3_text(w(1691))); }, {20712}, 2},
        {"4",
         [&] {
             set_text(compose(600, {{100, words({1501, 1305, 916, 1700, 1451})}, {220, words({1232, 1305, 1305, 1305, 1305})}}));
         },
         {20639}, 27},
        {"5",
         [&] {
             const std::string page = compose(250, {{0, word(202) + " " + word2(92) + " " + word2(509)}});
             set_texts(page, page, compose(100, {{0, words({116, 980, 1174, 1376})}}));
         },
         {20641}, 27},
        {"6",
         [&] {
             set_text(compose(20000, {{10, words({1031, 1031})}, {17000, words({1501, 236, 1561})},
                                      {17100, w(1501)}, {17200, w(1501)}, {17300, w(1501)}}));
             set_number(15013, 90);
         },
         {20648}, 27},
        {"7",
         [&] {
             set_text(compose(5000, {{0, words({1539, 409})},
                                     {200, repeated(w(184) + " ", 16)},
                                     {300, repeated(w(853) + " ", 6)},
                                     {400, words({1539, 1539})},
                                     {1000, w(184) + " " + w(1539) + " " + word2(235) + " " + w(853) + " " + w(944)},
                                     {2000, words({853, 944})}}));
         },
         {20644}, 27},
        {"8",
         [&] {
             set_text(compose(20000, {{100, words({429, 503, 689, 656})}, {600, w(701)}, {1000, ch(30, '"')},
                                      {2000, w(1625)}},
                              ' '));
             set_counts(0, 15000, 0);
         },
         {20663}, 27},
        {"10",
         [&] {
             set_text(compose(5000, {{200, words({827, 1232, 473})}, {400, words({809, 503})},
                                     {500, repeated(cat({" ", w(1407)}), 6)}}));
             set_number(15038, 39000);
             set_number(15013, 35);
         },
         {20666}, 27},
        {"11",
         [&] {
             set_text(compose(20000, {{12000, words({827, 1664, 189}) + repeated(w(1407) + " ", 5) + repeated(w(916) + " ", 5)}}),
                      40000);
             set_number(15038, 50000);
             set_number(15013, 50);
         },
         {21115}, 27},
        {"12",
         [&] {
             set_text(over(fill("0123456789", 8000),
                           {{100, words({827, 503}) + repeated(w(1407) + " ", 4) + repeated(w(1625) + " ", 4) +
                                      repeated(w(168) + " ", 5) + words({1451, 1387})},
                            {1000, sp(800)}}));
             set_number(15038, 51000);
             set_number(15013, 60);
         },
         {20668}, 27},
        {"13",
         [&] {
             set_text(over(fill("0123456789", 30000), {{0, words({1407, 98, 168, 701, 503})},
                                                        {100, words({236, 491})},
                                                        {5000, sp(4000)},
                                                        {29500, words({701, 503})}}));
             set_counts(0, 25000, 0);
         },
         {20671}, 27},
        {"14 first outcome", [&] { set_text(rule14_first(3000)); }, {20681}, 27},
        {"14 second outcome",
         [&] { set_text(compose(3000, {{100, rule14_span(1000, 150, 80, 60, 50, 200)}, {2000, ch(200, '$')}})); },
         {20696}, 27},
        {"15",
         [&] {
             set_text(compose(3000, {{100, words({536})},
                                     {200, words({536}) + word2(342)},
                                     {1600, words({980, 1696, 1592}) + "-w hidden -command " + ch(300, 'x')},
                                     {2500, w(853)}}));
         },
         {20685}, 27},
        {"18",
         [&] { set_text(compose(200, {{0, words({1501, 934, 135}) + word2(266) + " " + words({984, 934, 540})}})); },
         {20689}, 51},
        {"19", [&] { set_text(rule19_text(64)); }, {20690}, 51},
        {"20", [&] { set_text(rule20_text(600, 0x34290740u)); }, {20692}, 51},
        {"21",
         [&] {
             set_text(compose(6000, {{0, words({606})},
                                     {100, words({1305, 1327})},
                                     {200, words({503, 1451, 840})},
                                     {800, w(1501)},
                                     {1000, repeated(w(1305) + " ", 100)},
                                     {5000, w(1444)}}));
         },
         {20687}, 27},
        {"22",
         [&] {
             set_text(compose(3000, {{0, words({606, 840})},
                                     {100, repeated(w(1305) + " ", 100)},
                                     {1200, words({324, 324, 1327, 576, 1444})},
                                     {1300, repeated(w(1501) + " ", 10)},
                                     {2300, w(314)}}));
         },
         {20693}, 27},
        {"23",
         [&] {
             set_text(compose(11000, {{10, "\""}, {2000, "\" " + words({189, 853, 298, 656, 1285})}, {2070, words({189, 853})}}));
             set_counts(2000, 0, 0);
         },
         {20272}, 27},
        {"24", [&] { set_text(rule24_text(60)); }, {20703}, 27},
        {"26",
         [&] {
             set_text(compose(17000, {{0, words({1444, 185, 101}) + w(91)}, {118, forge_hash(ch(4092, '.'), 0x2d18d763u)}}));
             set_number(15013, 90);
         },
         {20713}, 27},
        {"27",
         [&] {
             set_text(compose(1500, {{0, words({236, 809, 1584})},
                                     {50, repeated(w(1305) + " ", 101)},
                                     {1100, words({1444, 1327, 1327}) + word2(539) + " " + word2(403) + " " + words({11, 594})}}));
         },
         {20721}, 2},
        {"28",
         [&] {
             set_text(compose(2500, {{0, words({1305, 236}) + word2(334) + " " + words({1539, 259})},
                                     {500, words({334, 657, 210, 1717})},
                                     {600, repeated(w(1305) + " ", 51)}}));
         },
         {20717}, 38},
        {"29",
         [&] {
             set_text(compose(3000, {{0, w(1305)},
                                     {20, words({1584, 118, 259, 236}) + word2(334) + " " + words({1487, 334})},
                                     {700, words({1717, 210})},
                                     {800, repeated(w(1305) + " ", 50)},
                                     {1400, w(1232)},
                                     {1500, w(1232)}}));
         },
         {20718}, 38},
        {"30",
         [&] {
             set_text(compose(800, {{0, words({236}) + word2(334)},
                                    {100, words({1584, 657, 1305})},
                                    {140, repeated(w(1305) + " ", 9)},
                                    {240, repeated(w(1501) + " ", 6) + words({1717, 210, 259, 334, 334})},
                                    {450, words({657, 656, 841, 1315})},
                                    {600, w(1305)}}));
         },
         {20719}, 38},
        {"31",
         [&] {
             set_text(compose(2000, {{0, repeated(w(1305) + " ", 25)},
                                     {300, words({236, 164, 324, 334, 181, 1584, 1539}) + word2(458)},
                                     {400, repeated(w(1305) + " ", 26)},
                                     {1000, w(1232)},
                                     {1200, w(1232)}}));
         },
         {20720}, 38},
        {"32",
         [&] {
             set_text(compose(700, {{0, words({189, 846, 512, 185, 1444, 1232, 1327, 1639})},
                                    {200, w(689)},
                                    {450, word2(443)},
                                    {500, w(484)}}));
         },
         {20726}, 38},
        {"33", [&] { set_text(compose(2000, {{100, words({439, 168, 1501})}, {300, words({1664, 853})}, {900, words({189, 1681})}})); },
         {10025}, 38},
        {"34",
         [&] {
             set_text(compose(1100, {{0, words({1494, 152, 1144}) + word2(200) + " " + words({1286, 52})}, {200, w(1720)}}));
         },
         {20728}, 38},
        {"37",
         [&] {
             set_text(compose(2000, {{0, words({827, 1031})},
                                     {100, words({1172, 1172, 1172, 1451, 1451})},
                                     {500, words({236, 491, 1031})},
                                     {600, words({1172, 1451, 189, 1444, 236})},
                                     {1100, words({1232, 503})},
                                     {1500, words({1172, 1172})},
                                     {1700, words({827, 827, 827})}}));
         },
         {20749}, 27},
        {"38",
         [&] {
             set_text(compose(5000, {{0, w(1501) + "=="}, {4900, words({503, 1494, 1473})}}));
             set_number(15013, 90);
         },
         {20756}, 27},
        {"39",
         [&] {
             set_text(compose(1200, {{0, words({1305, 236, 334, 181, 1584, 1539}) + word2(458)},
                                     {100, repeated(w(1305) + " ", 30)},
                                     {500, w(1539)},
                                     {700, w(1232)},
                                     {800, w(1232)},
                                     {900, words({1232, 1539})}}));
         },
         {20761}, 38},
        {"40",
         [&] {
             set_text(compose(2500, {{0, words({1444, 1473, 1031, 139, 1332, 164, 1584, 809, 324, 1646})},
                                     {400, repeated(w(168) + " ", 5)},
                                     {600, repeated(w(1305) + " ", 51)},
                                     {1300, w(1232)}}));
             set_number(15015, 25);
         },
         {20762}, 27},
        {"41",
         [&] {
             set_text(compose(5000, {{0, "x=\"1\" " + w(1501)}, {4500, words({1031, 503, 1473, 1494})}}));
             set_number(15013, 80);
             set_number(15038, 45000);
         },
         {20769}, 27},
        {"44",
         [&] {
             const std::string text = compose(2000, {{0, w(1501)}, {10, repeated("\\x", 900)},
                                                     {1830, words({503, 1473, 15})}, {1900, words({1444, 1232})}});
             set_texts(text + ch(2100, '.'), text, text);
             set_counts(10, 5, 0);
             set_number(15038, 33000);
         },
         {20782}, 27},
        {"45",
         [&] {
             set_text(compose(1500, {{0, w(189)},
                                     {100, words({846, 168, 491})},
                                     {400, words({1444, 1327, 1327, 421, 1535, 1232, 21, 1639, 1677})},
                                     {700, w(1451)}}));
         },
         {20783}, 38},
        {"46",
         [&] {
             set_text(compose(1200, {{0, words({1305, 236, 324, 164, 181, 1646, 1539, 1539, 1539})},
                                     {150, repeated(w(1305) + " ", 20)},
                                     {355, word2(52)},
                                     {400, w(1031)},
                                     {700, w(1232)},
                                     {800, w(1232)}}));
         },
         {20789}, 27},
        {"48",
         [&] {
             set_text(compose(200, {{30, w(1232) + "." + w(185) + "." + w(1444) + "." + w(503) + "." + w(1473)}}));
             set_counts(10, 0, 10);
             set_number(15013, 80);
             set_number(15038, 48000);
         },
         {20799}, 27},
        {"54", [&] { set_text(compose(1200, {{100, words({934, 1233, 984})}, {200, words({934, 540})}})); }, {20819}, 51},
        {"59",
         [&] {
             set_text(words({1592, 852}) + "-w hidden -noninteractive -command " + ch(3600, 'x') + " " + ch(500, '.'));
             set_number(15013, 95);
         },
         {20831}, 46},
    };
    for (const Case& c : cases) {
        clear_features();
        c.setup();
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), c.codes) << c.rule;
        if (!c.codes.empty()) {
            EXPECT_EQ(class_of(c.codes[0]), c.name_class) << c.rule;
        }
    }
}

}  // namespace
