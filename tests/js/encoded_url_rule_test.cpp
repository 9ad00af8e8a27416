// The encoded-URL rule and its decoders.
#include "js/encoded_url_rule.h"
#include "tests/js/script_model_fixture.h"

namespace {

using EncodedUrlRuleTest = ModelTest;

// The characters as decimal numbers shifted by `shift`, joined by commas.
std::string encode(const std::string& text, int shift) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (i) out += ",";
        out += std::to_string(static_cast<int>(static_cast<u8>(text[i])) + shift);
    }
    return out;
}

std::string list_script(const std::string& decoded, int shift) {
    return pad_to(cat("x='", encode(decoded, shift), "';for(;;){}"), 400);
}

TEST_F(EncodedUrlRuleTest, ConstantShiftAddressWithSchemeAndSlashes) {
    EXPECT_EQ(rule(3, list_script("xhttp://example.com/index.html?q=1&r=2&s=3", 3)), 20020u);
    EXPECT_EQ(rule(3, list_script("xhttps://example.com/index.html?q=1&r=2&s=3", 7)), 20020u);
    // The same address behind a "<".
    EXPECT_EQ(rule(3, list_script("<http://example.com/index.html?q=1&r=2&s=3", 3)), 0u);
    // Scheme letters from the very first token are not recognised.
    EXPECT_EQ(rule(3, list_script("http://example.com/index.html?q=1&r=2&s=3x", 3)), 0u);
    // Without a loop in the script a short literal is not decoded.
    EXPECT_EQ(rule(3, pad_to(cat("x='", encode("xhttp://example.com/index.html?q=1&r=2&s=3", 3), "';"), 400)),
              0u);
    // Too short a script.
    EXPECT_EQ(rule(3, cat("x='", encode("xhttp://example.com/index.html?q=1&r=2&s=3", 3), "';for(;;){}")),
              0u);
}

TEST_F(EncodedUrlRuleTest, PositionShiftedAddress) {
    // Each character is stored as its code minus (index mod 3): the decoder adds it back.
    const std::string decoded = "xhttp://example.com/index.html?q=1&r=2&s=3";
    std::string list;
    for (size_t i = 0; i < decoded.size(); i++) {
        if (i) list += ",";
        list += std::to_string(static_cast<int>(static_cast<u8>(decoded[i])) - static_cast<int>(i % 3));
    }
    EXPECT_EQ(rule(3, pad_to(cat("x='", list, "';for(;;){}"), 400)), 20020u);
}

TEST_F(EncodedUrlRuleTest, FixedShapes) {
    // 3000 bytes from the script's start, "-" and a hex digit every 8 bytes.
    std::string dashes;
    for (int i = 0; i < 375; i++) dashes += "-azzzzzz";
    EXPECT_EQ(rule(3, cat("x='", dashes, "';")), 20023u);
    std::string broken = dashes;
    broken[48 + 1] = 'z';
    EXPECT_EQ(rule(3, cat("x='", broken, "';")), 0u);
    // The same 3000 bytes after one "tolowercase" name.
    EXPECT_EQ(rule(3, cat(dword(173), ";x='", std::string(3000, 'q'), "';")), 20020u);
    EXPECT_EQ(rule(3, cat(dword(173), ";x='", std::string(2999, 'q'), "';")), 0u);
    // Four ".indexof" among few kept bytes, and a cookie after the literal.
    auto indexof = [&](int n) {
        std::string t;
        for (int i = 0; i < 4; i++) t += (i < n ? ".indexof" : ".indexog") + std::string(600, '~');
        t += std::string(20, 'x') + std::string(700, '-');
        return cat("x='", t, "';", lit(1330));
    };
    EXPECT_EQ(rule(3, indexof(4)), 20021u);
    EXPECT_EQ(rule(3, indexof(3)), 0u);
    // A try over "document" whose catch parameter is made of the listed letters.
    auto caught = [&](const std::string& name) {
        return pad_to(cat("try{", dword(1232), ";}catch(", name, "){}x='", std::string(200, 'q'),
                          "';for(;;){}"),
                      400);
    };
    EXPECT_EQ(rule(3, caught("wasdf")), 20022u);
    EXPECT_EQ(rule(3, caught("wasdx")), 0u);
    EXPECT_EQ(rule(3, caught("a111s")), 0u);
    EXPECT_EQ(rule(3, caught("eeea")), 0u);
}

std::string hex_pairs(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        out += digits[static_cast<u8>(c) >> 4];
        out += digits[static_cast<u8>(c) & 15];
    }
    return out;
}

TEST_F(EncodedUrlRuleTest, PrefixedHexPairs) {
    auto text = [](bool with_marker) {
        std::string payload = "9090" + std::string(100, 'A') + (with_marker ? "0x2000" : "0x2001");
        payload += std::string(12000, 'A');
        return "abcde" + hex_pairs("Q") + "abcde" + hex_pairs(payload);
    };
    const std::string good = text(true);
    ByteSpan span{reinterpret_cast<u8*>(const_cast<char*>(good.data())), static_cast<u32>(good.size())};
    EXPECT_EQ(js_decode_prefixed_hex_pairs(&span, services, nullptr), 20057u);
    const std::string bad = text(false);
    ByteSpan miss{reinterpret_cast<u8*>(const_cast<char*>(bad.data())), static_cast<u32>(bad.size())};
    EXPECT_EQ(js_decode_prefixed_hex_pairs(&miss, services, nullptr), 0u);
    ByteSpan small{span.data, 0x4FFF};
    EXPECT_EQ(js_decode_prefixed_hex_pairs(&small, services, nullptr), 0u);
    // Through the rule, in a script longer than 20480 bytes.
    EXPECT_EQ(rule(3, cat("x='", good, "';")), 20057u);
    // Without memory for the decoding the rule does not answer clean: it marks the parse.
    bool no_memory = false;
    test_host_fail_allocation(host, 1, false);
    EXPECT_EQ(js_decode_prefixed_hex_pairs(&span, services, &no_memory), 0u);
    test_host_clear_faults(host);
    EXPECT_TRUE(no_memory);
    ASSERT_EQ(build(cat("x='", good, "';")), STATUS_OK);
    test_host_fail_allocation(host, 1, true);
    EXPECT_EQ(js_rule_table[2].rule(parser, model), 0u);
    test_host_clear_faults(host);
    EXPECT_EQ(parser->out_of_memory, 1);
}

TEST_F(EncodedUrlRuleTest, TokenizerBounds) {
    u8 seen[256] = {};
    const std::string t = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";
    EXPECT_EQ(js_numlist_tokenize(reinterpret_cast<const u8*>(t.data()), 31, seen, services),
              nullptr);
    // A token longer than 255 bytes ends the list before it.
    const std::string longer = "12,34," + std::string(300, '7') + ",56";
    u8* list = js_numlist_tokenize(reinterpret_cast<const u8*>(longer.data()),
                                   static_cast<u32>(longer.size()), seen, services);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[3], 2);
    EXPECT_EQ(list[6], 0) << "the long token's length byte stays 0";
    host_free(list, services);
    // Numbers wrap in 32 bits instead of overflowing.
    const u8 big[] = {20, '9', '9', '9', '9', '9', '9', '9', '9', '9', '9',
                      '9', '9', '9', '9', '9', '9', '9', '9', '9', '9'};
    u32 wrapped = 0;
    for (int i = 0; i < 20; i++) wrapped = wrapped * 10 + 9;
    EXPECT_EQ(static_cast<u32>(js_numlist_token_value(big, 10)), wrapped);
}

TEST_F(EncodedUrlRuleTest, ArrayLiteralIsReadToTheScriptEndAtMost) {
    // The number list after an array's first literal runs into the array's source; the read stops
    // at the end of the script.
    const std::string numbers = encode("xhttp://example.com/index.html?q=1&r=2&s=3", 3);
    std::string s = "a=['" + numbers.substr(0, 3) + "'" + numbers.substr(3) + "];for(;;){}";
    s = pad_to(s, 400);
    EXPECT_EQ(rule(3, s), 20020u);
}

}  // namespace
