// The encoded-payload test: the quote search, the decode window, key recovery by the known
// plaintext, the marker and the word profile, failed allocations and memory given back.
#include "rules/script/script_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

std::string base64(const std::string& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const u32 v = (static_cast<u8>(bytes[i]) << 16) | (static_cast<u8>(bytes[i + 1]) << 8) |
                      static_cast<u8>(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) out += kAlphabet[(v >> (6 * k)) & 63];
    }
    EXPECT_EQ(i, bytes.size()) << "a length divisible by 3 keeps the last group whole";
    return out;
}

// A plaintext layout: where the marker, the first chain and the second chain stand.
struct Layout {
    i32 length = 6102;   // 8136 base64 characters, under the 8192 decoded from the quote
    i32 marker = 32;     // setlocal, searched in plaintext bytes 30..49
    i32 chain_a = 41;    // .opentextfile and url after it
    i32 chain_b = 4500;  // .expandenvironmentstrings, object, this (b = chain_b + 40)
    i32 objects = 6;
    i32 opentextfiles = 10;
    bool profile = true;
};

std::string plaintext(const Layout& l) {
    std::vector<TextPiece> pieces = {{0, word2(64)}, {l.marker, word(761)}};
    if (l.profile) {
        pieces.push_back({l.chain_a, cat({word(955), word(1654)})});
        for (i32 k = 1; k < l.opentextfiles; ++k) pieces.push_back({200 + 20 * k, word(955)});
        for (i32 k = 1; k < l.objects; ++k) pieces.push_back({1000 + 10 * k, word(491)});
        pieces.push_back({l.chain_b, word(962)});
        pieces.push_back({l.chain_b + 30, word(491)});
        pieces.push_back({l.chain_b + 40, word(298)});
    }
    return compose(l.length, pieces, '#');
}

// The script: a quote at `quote`, the base64 of the plaintext under a 32-byte key, a closing
// quote, filler up to `size` bytes.
std::string script(const std::string& plain, i32 quote = 10, i32 size = 16384) {
    std::string cipher = plain;
    for (size_t j = 0; j < cipher.size(); ++j)
        cipher[j] = static_cast<char>(cipher[j] ^ static_cast<char>(0x5A + 7 * (j % 32)));
    return compose(size, {{quote, cat({"'", base64(cipher), "'"})}}, ';');
}

class PayloadTest : public RuleScanTest {
protected:
    i32 test(const std::string& text) {
        return rules_script_payload_test(reinterpret_cast<const u8*>(text.data()),
                                         static_cast<i32>(text.size()), matcher, services);
    }
};

TEST_F(PayloadTest, EdgesOfTheForm) {
    Layout plain_profile;
    Layout no_profile;
    no_profile.profile = false;
    Layout marker_at_42;
    marker_at_42.marker = 42;
    marker_at_42.profile = false;
    Layout marker_at_43;
    marker_at_43.marker = 43;
    marker_at_43.profile = false;
    Layout short_decode;
    short_decode.length = 4092;  // under 4096 decoded bytes
    short_decode.profile = false;
    Layout enough_decode;
    enough_decode.length = 4098;
    enough_decode.profile = false;

    struct Case {
        const char* name;
        std::string text;
        i32 expect;
    };
    const std::vector<Case> cases = {
        {"the profile: b = 4540", script(plaintext(plain_profile)), 2},
        {"16383 bytes", script(plaintext(plain_profile), 10, 16383), 0},
        {"16384 bytes with the quote first", script(plaintext(plain_profile), 0, 16384), 2},
        {"quote at 99", script(plaintext(plain_profile), 99, 16500), 2},
        {"quote at 100", script(plaintext(plain_profile), 100, 16500), 0},
        {"no profile", script(plaintext(no_profile)), 1},
        {"marker ending at 49", script(plaintext(marker_at_42)), 1},
        {"marker ending at 50", script(plaintext(marker_at_43)), 0},
        {"4092 bytes decoded", script(plaintext(short_decode)), 0},
        {"4098 bytes decoded", script(plaintext(enough_decode)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test(c.text), c.expect);
    }
    // A base64 run broken early decodes too little.
    std::string broken = script(plaintext(plain_profile));
    broken[10 + 1 + 5000] = '!';
    EXPECT_EQ(test(broken), 0);
}

TEST_F(PayloadTest, TheWordProfile) {
    struct Case {
        const char* name;
        Layout layout;
        i32 expect;
    };
    std::vector<Case> cases;
    auto with = [](auto change) {
        Layout l;
        change(l);
        return l;
    };
    cases.push_back({"b at 4000", with([](Layout& l) { l.chain_b = 3960; }), 2});
    cases.push_back({"b at 6000", with([](Layout& l) { l.chain_b = 5960; }), 2});
    cases.push_back({"b at 6001", with([](Layout& l) { l.chain_b = 5961; }), 1});
    cases.push_back({"b at 3999", with([](Layout& l) { l.chain_b = 3959; }), 1});
    cases.push_back({"4 objects", with([](Layout& l) { l.objects = 4; }), 1});
    cases.push_back({"7 .opentextfile", with([](Layout& l) { l.opentextfiles = 7; }), 1});
    cases.push_back({"16 .opentextfile", with([](Layout& l) { l.opentextfiles = 16; }), 1});
    cases.push_back({"15 .opentextfile", with([](Layout& l) { l.opentextfiles = 15; }), 2});
    // The first chain is found only from a later setlocal: a at 100 or later.
    cases.push_back({"a at 115", with([](Layout& l) { l.chain_a = 100; }), 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string plain = plaintext(c.layout);
        if (std::string(c.name) == "a at 115") plain.replace(90, word(761).size(), word(761));
        EXPECT_EQ(test(script(plain)), c.expect);
    }
}

TEST_F(PayloadTest, ArgumentsAndFailedAllocations) {
    const std::string text = script(plaintext(Layout{}));
    const u8* bytes = reinterpret_cast<const u8*>(text.data());
    EXPECT_EQ(rules_script_payload_test(nullptr, 20000, matcher, services), 0);
    EXPECT_EQ(rules_script_payload_test(bytes, static_cast<i32>(text.size()), nullptr, services),
              0);
    EXPECT_EQ(rules_script_payload_test(bytes, static_cast<i32>(text.size()), matcher, nullptr), 0);
    EXPECT_EQ(rules_script_payload_test(bytes, -1, matcher, services), 0);

    // Each allocation in turn fails: the decode buffer gives 0, a later one (the private index)
    // gives 1, and nothing is left behind (the fixture checks leaks).
    const TestHostStats before = test_host_stats(host);
    i32 result = -1;
    for (u64 n = 1; n < 64 && result != 2; ++n) {
        SCOPED_TRACE(n);
        test_host_fail_allocation(host, n);
        result = test(text);
        test_host_clear_faults(host);
        EXPECT_EQ(test_host_stats(host).live_pools, before.live_pools);
        EXPECT_EQ(test_host_stats(host).live_blocks, before.live_blocks);
        if (n == 1) {
            EXPECT_EQ(result, 0);
        } else if (result != 2) {
            EXPECT_EQ(result, 1);
        }
    }
    EXPECT_EQ(result, 2);
}

}  // namespace
