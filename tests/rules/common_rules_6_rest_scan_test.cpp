// Common rule function 6's second half through the whole scan: a script object reaches the
// common rule set as content type 2, the first half hands over to the second, and rule 141
// reports by its fingerprint.
#include <gtest/gtest.h>

#include <string>

#include "tests/rules/rules_fixture.h"

namespace {

// Rule 141: word 121, word 1562 after it and a ')' 800 bytes on, in lower-case letters that
// the scan's normalisation and clean-up keep as they are; the 500 bytes from word 1562 get the
// rule's fingerprint with three chosen letters and four forged bytes that are letters or digits.
std::string script_of(u32 target) {
    std::string text = cat({std::string(99, 'z'), " ", word(121), " ", word(1562)});
    text += std::string(599 - text.size(), 'z');
    const auto plain = [](const std::string& s) {
        for (size_t i = s.size() - 4; i < s.size(); ++i)
            if (!((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= '0' && s[i] <= '9'))) return false;
        return true;
    };
    std::string forged;
    for (char c1 = 'a'; c1 <= 'z' && forged.empty(); ++c1)
        for (char c2 = 'a'; c2 <= 'z' && forged.empty(); ++c2)
            for (char c3 = 'a'; c3 <= 'z' && forged.empty(); ++c3) {
                std::string out = forge_hash(cat({text.substr(106), std::string{c1, c2, c3}}), target);
                if (plain(out)) forged = out;
            }
    EXPECT_FALSE(forged.empty());
    text = cat({text.substr(0, 106), forged});
    text += std::string(906 - text.size(), 'z');
    text += ")";
    return text + std::string(2048 - text.size(), 'z');
}

TEST(CommonRules6RestScan, ScriptReachesTheSecondHalf) {
    Status st = 0;
    ScanResult r = scan_named(script_of(0x6fb17172u), "page.js", &st);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(21137u, r.code);

    // Another fingerprint: nothing from this rule.
    r = scan_named(script_of(0x6fb17173u), "page.js", &st);
    EXPECT_NE(21137u, r.code);
}

}  // namespace
