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
        if (fail_at) test_host_fail_allocation(host, fail_at, false);
        const Status s = rules_js_set5(&state, list);
        test_host_clear_faults(host);
        return s;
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
        EXPECT_EQ(run(c.text), STATUS_OK) << c.name;
        if (c.code == 0) {
            EXPECT_TRUE(codes().empty()) << c.name << ": reported " << (codes().empty() ? 0 : codes()[0]);
            continue;
        }
        ASSERT_FALSE(codes().empty()) << c.name << ": nothing reported";
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.name;
        EXPECT_EQ(list->head->name_class, c.name_class) << c.name;
    }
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
