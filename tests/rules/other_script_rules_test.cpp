// The other-script rule set: every rule with a text of real words that fires it, the exact sample
// with its host hash, the blob test's marker, decoded length and buffer, the shared gate of rules
// 6 and 7, bytes read after a word at the end of the text, failures and guards.
#include "module/stages.h"
#include "tests/rules/rules_fixture.h"

namespace {

std::string dots(i32 n) { return std::string(static_cast<size_t>(n), '.'); }
std::string run_of(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }
std::string times(i32 id, i32 n) { return repeated(word(id) + " ", n); }

// Base64 in the permuted alphabet the blob test decodes.
std::string permuted_base64(const std::string& bytes) {
    static const char kAlphabet[] = "abcdwxyzstuvrqponmijklefghABCDWXYZSTUVMNOPQRIJKLEFGH9876543210+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        u32 group = 0;
        for (size_t k = 0; k < 3; ++k) {
            group = (group << 8) | (i + k < bytes.size() ? static_cast<u8>(bytes[i + k]) : 0u);
        }
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(group >> shift) & 63];
    }
    return out;
}

// 32 bytes of blob decoding to `decoded` (then zeros, where the decoding stops).
std::string blob(const std::string& decoded) {
    return permuted_base64(decoded + std::string(24 - decoded.size(), '\0')).substr(0, 32);
}

// Rule 2's text, the blob standing at `at` in the raw text (which is the working text unless
// raw_at differs).
struct Rule2 {
    std::string working;
    std::string raw;
};

Rule2 rule2_texts(const std::string& decoded, i32 raw_at = 1009, bool with_rule4 = false) {
    const i32 length = 21000;
    std::vector<TextPiece> pieces = {{0, times(134, 6)},
                                     {100, word(531) + "."},
                                     {200, times(314, 2) + times(1219, 21)},
                                     {1000, word(1344)},
                                     {2000, word(596) + " "},
                                     {length - 1000, words({1654, 596})}};
    if (with_rule4) {
        // What rule 4 needs besides: its pair with ':' and 1199, 20 words 701, a last 531.
        pieces.push_back({3000, word(596) + " " + word(1654) + ":" + word(1199) + " "});
        pieces.push_back({3100, times(701, 20)});
        pieces.push_back({length - 200, word(531) + "."});
    }
    const std::string working = compose(length, pieces);
    std::string raw = working;
    raw.replace(static_cast<size_t>(raw_at), 32, blob(decoded));
    return Rule2{working, raw};
}

// Rule 3: its counts, word 1344 after word 1654, the pair of 1076 near the end.
std::string rule3_text(const std::string& decoded) {
    const i32 length = 21000;
    std::string text = compose(length, {{0, times(314, 2) + times(134, 4)},
                                        {100, times(701, 20)},
                                        {1950, word(1654)},
                                        {2000, word(1344) + blob(decoded)},
                                        {length - 500, word(1076) + " " + word(1076) + "."}});
    return text;
}

// Rule 4, its last word 531 at `at`.
std::string rule4_text(i32 length, i32 at) {
    return compose(length, {{0, word(596) + " " + word(1654) + ":" + word(1199) + " "},
                            {100, times(314, 2)},
                            {200, times(701, 20)},
                            {at, word(531) + "."}});
}

// Rule 5: two chains between anchors a and b, the counts its windows ask for.
std::string rule5_text() {
    return compose(3000, {{0, words({507, 1031, 782})},
                          {100, words({484, 1664, 1664})},
                          {700, words({271, 291, 271, 291, 1686, 1585, 1327})},
                          {800, words({407, 1019, 168, 182})},
                          {850, words({1154, 860, 657, 150, 1652})},
                          {1500, words({407, 1709, 1709, 170, 1154})}});
}

// Rules 6 and 7 share a gate over n = count(1305) and S - L.
std::string rule6_text(i32 n) {
    return compose(4000, {{0, word(1305) + " "},
                          {20, word(1305) + " "},
                          {800, word(1709) + " "},
                          {900, word(407) + " "},
                          {1000, word2(129) + word(1050)},
                          {1200, times(1305, n - 2)},
                          {2400, run_of('"', 150)},
                          {2600, run_of('[', 151)}});
}

std::string rule7_text(i32 n) {
    return compose(3000, {{0, word(1305) + " "},
                          {50, words({651, 98, 1431, 223, 223})},
                          {400, word(168) + " "},
                          {500, words({193, 150})},
                          {600, times(1305, n - 1)},
                          {1700, run_of('"', 60)},
                          {1800, run_of('[', 61)}});
}

class OtherScriptRulesTest : public RuleScanTest {
protected:

    void expect_codes(const std::vector<u32>& expected) {
        EXPECT_EQ(codes(), expected);
        if (!expected.empty() && list->head) {
            EXPECT_EQ(list->head->name_class, expected[0] == 60030 ? 45 : expected[0] == 20612 ? 49 : 27);
        }
    }

    void run(const std::vector<u32>& expected, Status status = STATUS_OK) {
        state.content_type = CONTENT_OTHER_SCRIPT;
        EXPECT_EQ(rules_otherscript_set1(&state, list), status);
        expect_codes(expected);
    }
};

TEST_F(OtherScriptRulesTest, Rule1TheExactSample) {
    const std::string head = words({531, 180, 1372});
    const std::string sample = forge_hash(head + dots(298 - static_cast<i32>(head.size())), 0xB4A54FE6u);
    ASSERT_EQ(sample.size(), 302u);
    set_text(sample, 311);
    run({60030});
    // Another size, another length, another hash.
    fresh_list();
    set_text(sample, 310);
    run({});
    fresh_list();
    set_text(sample + ".", 311);
    run({});
    std::string other = sample;
    other[200] = ',';
    fresh_list();
    set_text(other, 311);
    run({});
}

TEST_F(OtherScriptRulesTest, Rule2TheBlobAfterTheMarker) {
    struct Case {
        const char* name;
        std::string decoded;
        i32 raw_at;  // where the blob stands in the raw text (word 1344 is at 1000)
        u32 code;
    } cases[] = {
        {"hit", "http://chrw.x", 1009, 20146},
        {"marker one byte into the window", "http://chrw.x", 1001, 20146},
        {"marker at the window's first byte", "http://chrw.x", 1000, 0},
        {"marker past the 100-byte window", "http://chrw.x", 1095, 0},
        {"10 decoded bytes", "http:/chrw", 1009, 20146},
        {"8 decoded bytes", "http:chr", 1009, 0},
        {"without word 1144", "http://chrx.x", 1009, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_list();
        const Rule2 t = rule2_texts(c.decoded, c.raw_at);
        set_texts(t.raw, t.raw, t.working);
        run(c.code ? std::vector<u32>{c.code} : std::vector<u32>{});
    }
}

TEST_F(OtherScriptRulesTest, Rule3WithTheDictionaryMarker) {
    ASSERT_EQ(word2(441).size(), 6u);
    set_text(rule3_text("https://chrw.x"));
    run({20519});
    fresh_list();
    set_text(rule3_text("https://chrx.x"));
    run({});
}

TEST_F(OtherScriptRulesTest, Rule4AndTheByteAfterItsLastWord) {
    set_text(rule4_text(20000, 19900));
    run({20612});
    // The text ends in word 531 and the byte after it, outside the text, would pass the test.
    fresh_list();
    set_text(rule4_text(20001, 19994));
    working.length = 20000;
    ASSERT_EQ(working.data[20000], '.');
    run({});
}

TEST_F(OtherScriptRulesTest, Rule5) {
    set_text(rule5_text());
    run({20790});
    // One more word 407 between the anchors.
    fresh_list();
    std::string text = rule5_text();
    text.replace(300, word(407).size(), word(407));
    set_text(text);
    run({});
}

TEST_F(OtherScriptRulesTest, Rules6And7BehindTheirGate) {
    struct Case {
        const char* name;
        std::string working;
        i32 scan_extra;  // S - L
        u32 code;
    } cases[] = {
        {"6 with n = 100", rule6_text(100), 801, 20876},
        {"6 with n = 200", rule6_text(200) , 801, 20876},
        {"6 with S - L = 800: neither rule", rule6_text(100), 800, 0},
        {"7 with n = 100, rule 6 tried first", rule7_text(100), 801, 20877},
        {"7 with n = 50", rule7_text(50), 801, 20877},
        {"7 with n = 49: the gate fails", rule7_text(49), 801, 0},
        {"7 with S - L = 800", rule7_text(100), 800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_list();
        set_texts(c.working + dots(c.scan_extra), c.working, c.working);
        run(c.code ? std::vector<u32>{c.code} : std::vector<u32>{});
    }
}

TEST_F(OtherScriptRulesTest, SuppressedCodeLetsTheSetGoOn) {
    const Rule2 t = rule2_texts("http://chrw.x", 1009, true);
    set_texts(t.raw, t.raw, t.working);
    run({20146});
    fresh_list();
    suppress(20146);
    run({20612});
}

TEST_F(OtherScriptRulesTest, FailedBlobBufferEndsTheSetWithNoMemory) {
    const Rule2 t = rule2_texts("http://chrw.x");
    set_texts(t.raw, t.raw, t.working);
    test_host_fail_allocation(host, 1);
    run({}, STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    // The failing report itself.
    fresh_list();
    test_host_fail_allocation(host, 2);
    run({}, STATUS_NO_MEMORY);
    test_host_clear_faults(host);
}

TEST_F(OtherScriptRulesTest, Guards) {
    set_text(rule5_text());
    EXPECT_EQ(rules_otherscript_set1(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_otherscript_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
    ByteSpan no_bytes{nullptr, 3000};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ScanState copy = state;
        if (k == 0) copy.working_text = nullptr;
        if (k == 1) copy.working_text = &no_bytes;
        if (k == 2) copy.word_index = nullptr;
        if (k == 3) copy.services = nullptr;
        EXPECT_EQ(rules_otherscript_set1(&copy, list), STATUS_BAD_ARGUMENT);
    }
    EXPECT_TRUE(codes().empty());
    // The scan text and the scan state's own matcher are not needed.
    ScanState copy = state;
    copy.scan_text = nullptr;
    copy.matcher = nullptr;
    EXPECT_EQ(rules_otherscript_set1(&copy, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20790});
}

}  // namespace
