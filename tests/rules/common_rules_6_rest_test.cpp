// Common rule function 6, second half: firing texts with the shipped words, the near misses where
// a boundary decides, the shared conditions of the rule pairs, the fixed spans at the ends of the
// working text, and the report protocol. The first half is not called here: run_second_half reads
// the three text features and tests the inputs as the function's frame does, then calls
// rules_common_set6_rest.
#include "module/features.h"
#include "rules/common/common_rules_6_rest.h"
#include "tests/rules/rules_fixture.h"

namespace {

// The frame of rules_common_set6 before its second half: the features first, then the inputs.
Status run_second_half(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    const Set6Counts f{r.F(15011), r.F(15010), r.F(15012)};
    if (Status s = r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION)) return s;
    return rules_common_set6_rest(r, f);
}

// `n` bytes of w from offset a get a chosen host hash: the last four of them are rewritten.
std::string forge_at(std::string w, i32 a, i32 n, u32 target) {
    const std::string forged = forge_hash(w.substr(static_cast<size_t>(a), static_cast<size_t>(n - 4)), target);
    w.replace(static_cast<size_t>(a), static_cast<size_t>(n), forged);
    return w;
}

// `prefix`, two chosen letters and four forged bytes, all lower-case letters or digits, so that
// the host's hash of the whole is `target` (for attribute values and spans without blanks).
[[maybe_unused]] std::string forge_plain(const std::string& prefix, u32 target) {
    const auto plain = [](const std::string& s) {
        for (size_t i = s.size() - 4; i < s.size(); ++i) {
            const char c = s[i];
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
        }
        return true;
    };
    for (char c1 = 'a'; c1 <= 'z'; ++c1)
        for (char c2 = 'a'; c2 <= 'z'; ++c2)
            for (char c3 = 'a'; c3 <= 'z'; ++c3) {
                std::string out = forge_hash(cat({prefix, std::string{c1, c2, c3}}), target);
                if (plain(out)) return out;
            }
    ADD_FAILURE() << "no plain bytes for the hash";
    return prefix;
}

class CommonRules6RestTest : public RuleScanTest {
protected:
    void number(u32 id, i32 value) { ASSERT_EQ(features_set_number(features, id, value), STATUS_OK); }
    void flag(u32 id, i32 value) { ASSERT_EQ(features_set_flag(features, id, static_cast<u8>(value)), STATUS_OK); }

    // A fresh feature set: every feature reads 0 again.
    void fresh_features() {
        features_destroy(features, services);
        features = nullptr;
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        state.features = features;
    }

    // The page parsed into the document (the scan and raw texts are the page) with a working text
    // of its own.
    void set_page_text(const std::string& page, const std::string& w, i64 size = -1) {
        set_page(page, size);
        working_bytes.assign(w.begin(), w.end());
        working_bytes.push_back(0);
        working = ByteSpan{working_bytes.data(), static_cast<u32>(w.size())};
        HtmlDocument* d = document;
        HtmlNameTables* t = name_tables;
        reset_state(size >= 0 ? size : static_cast<i64>(page.size()));
        state.content_type = CONTENT_HTML;
        state.document = d;
        state.name_tables = t;
        state.features = features;
    }

    Status run() {
        fresh_list();
        return run_second_half(&state, list);
    }

    i32 class_of(u32 code) const {
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        return -1;
    }
};

std::string pad(std::string text, i32 length, char filler = '.') {
    if (static_cast<i32>(text.size()) < length) text.append(static_cast<size_t>(length) - text.size(), filler);
    return text;
}

// A page of `elements` elements (p start and end tags, then `scripts` script elements) padded to
// `length` bytes.
[[maybe_unused]] std::string page_of(i32 elements, i32 scripts, i32 length, const std::string& extra = "") {
    std::string page = extra;
    for (i32 i = 0; i < scripts; ++i) page += "<script>x</script>";
    i32 left = elements - 2 * scripts;
    for (; left >= 2; left -= 2) page += "<p>x</p>";
    if (left == 1) page += "<br>";
    return pad(page, length, ' ');
}

// 147: the three chains, the last word 1502 at most 150 bytes after word 259.
std::string rule147_text() {
    return pad(cat({words({1494, 1196, 1278}, ""), word(259), " ", words({913, 437, 1147, 1502, 1291}),
                    words({579, 1131}, ""), word(1502)}),
               2000);
}

// 141: word 121 at 100, word 1562 right after it, a ')' `paren` bytes after that, and the 500
// bytes from word 1562 fingerprinted.
std::string rule141_text(i32 paren) {
    std::string w = compose(2048, {{99, cat({" ", words({121})})}, {106, word(1562)}});
    if (paren >= 0) w[static_cast<size_t>(106 + paren)] = ')';
    return forge_at(w, 106, 500, 0x6fb17172u);
}

// 140: word 201 at 500 with its 100 bytes fingerprinted, the chain 1473 491 1031 200 bytes on.
std::string rule140_text() {
    std::string w = compose(2048, {{500, word(201)}, {700, words({1473, 491, 1031})}});
    return forge_at(w, 500, 100, 0xd1996d29u);
}

// 133/134: the anchors by the first way (word 727 at 10, word 187 at 1600, the chain 312 260
// 1664 between them, words 185 and 503 inside) and `after_t` written at 500 after the anchor
// word 264; with `tail` at 2000.
std::string rule133_text(const std::string& after_t, const std::string& tail = "") {
    return compose(3000, {{10, cat({" ", words({727})})},
                          {100, words({312, 260, 1664})},
                          {300, words({185, 503})},
                          {500, after_t},
                          {1600, words({187})},
                          {2000, tail}});
}

TEST_F(CommonRules6RestTest, TextRulesFireWithTheirCodesAndClasses) {
    struct Case {
        const char* rule;
        u32 code;
        i32 name_class;
        std::string text;
        i64 size;
    };
    const Case cases[] = {
        {"147 by the object size", 30339, 28, rule147_text(), 70000},
        {"141", 21137, 27, rule141_text(800), -1},
        {"140", 21134, 38, rule140_text(), -1},
        {"133 by its first sequence", 21112, 38,
         rule133_text(cat({" ", words({264, 372, 1654, 1686, 324, 91, 407})})), -1},
        {"133 by its second sequence", 21114, 38,
         rule133_text(cat({" ", words({264, 1654, 1686, 780, 168, 407})})), -1},
        {"134 without either sequence", 21113, 5, rule133_text(""), -1},
    };
    for (const Case& c : cases) {
        fresh_features();
        set_text(c.text, c.size);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule;
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
    }
}

TEST_F(CommonRules6RestTest, TextNearMissesReportNothing) {
    struct Case {
        const char* rule;
        std::string text;
        i64 size;
    };
    const Case cases[] = {
        {"147 with a size outside both windows", rule147_text(), 50000},
        {"141 without a ')' in the 1024 bytes from its word", rule141_text(-1), -1},
        {"141 with the ')' 699 bytes on", rule141_text(699), -1},
        {"140 with its fingerprint off by a byte", [] {
             std::string w = rule140_text();
             w[550] = 'x';
             return w;
         }(),
         -1},
    };
    for (const Case& c : cases) {
        fresh_features();
        set_text(c.text, c.size);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_TRUE(codes().empty()) << c.rule;
    }
}

TEST_F(CommonRules6RestTest, ASuspiciousReportLetsALaterDefiniteRuleReport) {
    // 134 appends 21113 / 5 and the function goes on to rule 147, whose definite report goes in
    // front and ends it.
    set_text(rule133_text("", rule147_text().substr(0, 150)), 70000);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{30339, 21113}));
}

TEST_F(CommonRules6RestTest, ASuppressedCodeLetsTheNextRuleReport) {
    // 141 holds first; with its code suppressed rule 147 reports.
    std::string w = rule141_text(800);
    w.replace(1300, 150, rule147_text().substr(0, 150));
    set_text(w, 70000);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{21137});
    suppress(21137);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{30339});
}

TEST_F(CommonRules6RestTest, TheFrameGuards) {
    set_text(rule141_text(800));
    state.punctuation = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    EXPECT_TRUE(codes().empty());
    set_text(rule141_text(800));
    state.word_index = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    set_text(rule141_text(800));
    EXPECT_EQ(run_second_half(&state, nullptr), STATUS_BAD_ARGUMENT);
    // Nothing holds: 0 and an empty list.
    set_text(pad("", 4096));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
