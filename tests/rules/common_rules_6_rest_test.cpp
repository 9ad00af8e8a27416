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
    // The statement order here is part of what the tests rely on. The three features are read
    // through the context before its inputs are tested, so the reads also happen in runs that the
    // guards then turn away.
    RuleContext r(state, list);
    // Brace initialisation evaluates left to right and fills the members by position: 15011 goes
    // into the first member, 15010 into the second and 15012 into the third. The ids are not in
    // numeric order, so sorting them would silently swap two counts.
    const Set6Counts f{r.F(15011), r.F(15010), r.F(15012)};
    // A non-zero status ends the run before any rule is tried. TheFrameGuards depends on this:
    // with the punctuation, the word index or the list missing it expects STATUS_BAD_ARGUMENT,
    // although its text would make rule 141 report.
    if (Status s = r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION)) return s;
    return rules_common_set6_rest(r, f);
}

// `n` bytes of w from offset a get a chosen host hash: the last four of them are rewritten.
std::string forge_at(std::string w, i32 a, i32 n, u32 target) {
    // forge_hash gets the span without its last four bytes and returns it with four computed ones,
    // so the length stays n and nothing behind the span moves. For rule 141 (a 106, n 500) bytes
    // 106..601 are kept and 602..605 rewritten. The span has to lie wholly inside w, or substr
    // would hand over fewer bytes. Words inside the span must be written before the call, since
    // any later change breaks the hash.
    const std::string forged = forge_hash(w.substr(static_cast<size_t>(a), static_cast<size_t>(n - 4)), target);
    w.replace(static_cast<size_t>(a), static_cast<size_t>(n), forged);
    return w;
}

// `prefix`, two chosen letters and four forged bytes, all lower-case letters or digits, so that
// the host's hash of the whole is `target` (for attribute values and spans without blanks).
std::string forge_plain(const std::string& prefix, u32 target) {
    // Only the four forged bytes are tested. The prefix is the caller's own text and may hold
    // other characters, such as the ':' and '/' of a URL. A blank, a quote or a '>' among the
    // forged bytes would cut an attribute value short or be dropped from a span whose blanks are
    // skipped.
    const auto plain = [](const std::string& s) {
        for (size_t i = s.size() - 4; i < s.size(); ++i) {
            const char c = s[i];
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
        }
        // Reached when each of the last four bytes is a lower-case letter or a digit, which is 36
        // of the 256 byte values.
        return true;
    };
    // Three letters vary, which gives 26 * 26 * 26 = 17576 candidates. If the forged bytes spread
    // evenly, about one candidate in 2557 has four plain ones, so around seven are expected and
    // the search can be relied on to end early. The result is seven bytes longer than the prefix:
    // three letters and four forged bytes.
    for (char c1 = 'a'; c1 <= 'z'; ++c1)
        for (char c2 = 'a'; c2 <= 'z'; ++c2)
            for (char c3 = 'a'; c3 <= 'z'; ++c3) {
                // Each new letter triple changes the hash state before the last four bytes, so
                // forge_hash has to come up with other bytes for the same target.
                std::string out = forge_hash(cat({prefix, std::string{c1, c2, c3}}), target);
                if (plain(out)) return out;
            }
    // ADD_FAILURE marks the test as failed without leaving the function, which could not use a
    // fatal assertion because it returns a value. The bare prefix keeps the caller's table
    // building going.
    ADD_FAILURE() << "no plain bytes for the hash";
    return prefix;
}

// A table case: the page (empty: no document), the scan text (empty: the working text), the
// working text, the features set (ids below 15000 are flags), the object size (-1: the scan
// text's length) and the code expected with its class (code 0: nothing reported).
struct Feature {
    // The id alone decides which setter check() uses: 15014 goes in as a number, 10017 as a flag.
    u32 id;
    // A flag's value is narrowed to u8 before it is stored, so it has to fit in 0..255; numbers
    // keep the full i32.
    i32 value;
};
// The defaults let most rows stop after the feature set. A row that expects nothing leaves
// name_class at 0, because check() does not compare the class when the code is 0.
struct Case {
    // Printed with each failed expectation, so it has to tell the row apart from its neighbours in
    // the same table.
    const char* rule;
    u32 code;
    // When this is not empty, `scan` is ignored: the page then serves as the scan and raw text as
    // well as the source of the document.
    std::string page;
    std::string scan;
    std::string text;
    std::vector<Feature> set;
    i32 name_class = 0;
    // Worth setting only for rules that look at the object size apart from the text; a negative
    // value means the size follows from the text that was set.
    i64 size = -1;
};

// The fixture keeps features, texts and list apart so that each can be renewed alone. A test first
// sets the texts, then the features, then calls run(), which renews only the list. Repeated run()
// calls therefore see the same texts and features.
class CommonRules6RestTest : public RuleScanTest {
protected:
    // ASSERT_EQ returns from this helper only, not from the test that called it; the failure is
    // still recorded, but the test goes on.
    void number(u32 id, i32 value) { ASSERT_EQ(features_set_number(features, id, value), STATUS_OK); }
    void flag(u32 id, i32 value) { ASSERT_EQ(features_set_flag(features, id, static_cast<u8>(value)), STATUS_OK); }

    // A fresh feature set: every feature reads 0 again.
    void fresh_features() {
        // The pointer is cleared between destroy and create so that the fixture does not hold a
        // destroyed set if the creation fails. The state has a pointer of its own to the features,
        // which is why it is set again at the end; without that the rules would go on reading the
        // destroyed set.
        features_destroy(features, services);
        features = nullptr;
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        state.features = features;
    }

    // The page parsed into the document (the scan and raw texts are the page) with a working text
    // of its own.
    void set_page_text(const std::string& page, const std::string& w, i64 size = -1) {
        // set_page comes first because it parses the page and sets the texts from it. The working
        // text is then replaced by w, so that a rule's words and the page's elements can be chosen
        // independently of each other.
        set_page(page, size);
        working_bytes.assign(w.begin(), w.end());
        // The zero byte is in the storage but not in the span, whose length is w.size(). It has to
        // be appended before the span takes the data pointer, since push_back may move the
        // vector's storage.
        working_bytes.push_back(0);
        working = ByteSpan{working_bytes.data(), static_cast<u32>(w.size())};
        HtmlDocument* d = document;
        HtmlNameTables* t = name_tables;
        // The document and name tables are copied to locals before this call and put into the
        // state after it, so the state ends up with the parsed page whatever the reset does to
        // those members. A negative size stands for the page's length, not for the length of w.
        reset_state(size >= 0 ? size : static_cast<i64>(page.size()));
        state.content_type = CONTENT_HTML;
        state.document = d;
        state.name_tables = t;
        state.features = features;
    }

    // Each run starts from a new list, so codes() shows this run alone. Suppressed codes and
    // features set earlier in the test stay in force, which lets a test run the same text before
    // and after suppress().
    Status run() {
        fresh_list();
        return run_second_half(&state, list);
    }

    // A case of a table: its texts and features set, the function run, its one code (or none).
    void check(const Case& c) {
        // Features are renewed before the texts because set_page_text copies the feature pointer
        // into the state, and the row's values are written last, into the new set. Nothing a
        // former row has set can thus help a later one to fire.
        fresh_features();
        if (!c.page.empty())
            set_page_text(c.page, c.text, c.size);
        else if (!c.scan.empty())
            set_texts(c.scan, c.scan, c.text, c.size);
        else
            set_text(c.text, c.size);
        // Zero is what an unset feature reads, so a row lists only the values its rule needs to
        // differ from 0.
        for (const Feature& f : c.set) {
            if (f.id < 15000)
                flag(f.id, f.value);
            else
                number(f.id, f.value);
        }
        // EXPECT rather than ASSERT is used so that one failing row does not hide the rows after
        // it.
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        // The whole list is compared, not just searched for the code. A row therefore also fails
        // when another rule reports on the same text, and each text has to be chosen so that it
        // sets off its own rule alone.
        EXPECT_EQ(codes(), c.code ? std::vector<u32>{c.code} : std::vector<u32>{}) << c.rule;
        if (c.code) {
            EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
        }
    }

    // Takes the first entry with the code, from the head of the list on.
    i32 class_of(u32 code) const {
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        // The classes expected in these tables are 0 or more, so -1 makes the comparison fail when
        // the code is missing.
        return -1;
    }
};

// Text that already has `length` bytes or more comes back unchanged, not cut. The count is a
// minimum, so a caller that needs an exact length has to keep its words shorter than that.
std::string pad(std::string text, i32 length, char filler = '.') {
    if (static_cast<i32>(text.size()) < length) text.append(static_cast<size_t>(length) - text.size(), filler);
    return text;
}

// A page of `elements` elements (p start and end tags, then `scripts` script elements) padded to
// `length` bytes.
std::string page_of(i32 elements, i32 scripts, i32 length, const std::string& extra = "") {
    // `elements` counts start and end tags separately: a script or p pair uses up two. page_of(90,
    // 2, 3000) writes 2 scripts, which leaves 86, and then 43 p pairs. What `extra` holds comes on
    // top of the count, so page_of(6, 2, 40000, "<form></form>") has the form's two tags besides
    // the six.
    std::string page = extra;
    for (i32 i = 0; i < scripts; ++i) page += "<script>x</script>";
    i32 left = elements - 2 * scripts;
    for (; left >= 2; left -= 2) page += "<p>x</p>";
    if (left == 1) page += "<br>";
    return pad(page, length, ' ');
}

// 147: the three chains, the last word 1502 at most 150 bytes after word 259.
std::string rule147_text() {
    // Two later tests copy only the first 150 bytes of this text into another one, so whatever the
    // rule needs has to stay within those bytes. The object size is not part of the text: callers
    // pass 70000 for the rule to hold and 50000 for a miss.
    return pad(cat({words({1494, 1196, 1278}, ""), word(259), " ", words({913, 437, 1147, 1502, 1291}),
                    words({579, 1131}, ""), word(1502)}),
               2000);
}

// 141: word 121 at 100, word 1562 right after it, a ')' `paren` bytes after that, and the 500
// bytes from word 1562 fingerprinted.
std::string rule141_text(i32 paren) {
    // The first piece starts at 99 so that its blank stands there and word 121 begins at 100. The
    // fingerprinted span is 106..605. The ')' is put at 106 + paren, which is 906 for 800 and 805
    // for 699; both lie behind the span, so the two texts have the same fingerprint bytes and
    // differ only in the distance. A negative `paren` writes no ')'.
    std::string w = compose(2048, {{99, cat({" ", words({121})})}, {106, word(1562)}});
    if (paren >= 0) w[static_cast<size_t>(106 + paren)] = ')';
    return forge_at(w, 106, 500, 0x6fb17172u);
}

// 140: word 201 at 500 with its 100 bytes fingerprinted, the chain 1473 491 1031 200 bytes on.
std::string rule140_text() {
    // The span 500..599 begins with word 201, and the chain at 700 lies outside it. The
    // fingerprint and the chain can therefore be broken one at a time.
    std::string w = compose(2048, {{500, word(201)}, {700, words({1473, 491, 1031})}});
    return forge_at(w, 500, 100, 0xd1996d29u);
}

// 133/134: the anchors by the first way (word 727 at 10, word 187 at 1600, the chain 312 260
// 1664 between them, words 185 and 503 inside) and `after_t` written at 500 after the anchor
// word 264; with `tail` at 2000.
std::string rule133_text(const std::string& after_t, const std::string& tail = "") {
    // With `after_t` empty neither sequence of rule 133 is written while the anchors stay, and the
    // table then expects 21113 instead of 21112 or 21114. `tail` at 2000 lies behind the last
    // anchor word at 1600, so a second rule's words can be added without touching the anchors.
    return compose(3000, {{10, cat({" ", words({727})})},
                          {100, words({312, 260, 1664})},
                          {300, words({185, 503})},
                          {500, after_t},
                          {1600, words({187})},
                          {2000, tail}});
}

// These rules need no document, no feature values and no separate scan text. Only the row for 147
// gives an object size, 70000, although its text has just 2000 bytes. The local Case hides the
// wider one of the file.
TEST_F(CommonRules6RestTest, TextRulesFireWithTheirCodesAndClasses) {
    struct Case {
        const char* rule;
        u32 code;
        i32 name_class;
        std::string text;
        i64 size;
    };
    // 21113 is expected with class 5 where the other rows have 27, 28 or 38. It is the code that
    // ASuspiciousReportLetsALaterDefiniteRuleReport later uses to show that such a report does not
    // end the function.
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
    // Done by hand instead of through check() because the local Case has no page, scan or feature
    // fields.
    for (const Case& c : cases) {
        fresh_features();
        set_text(c.text, c.size);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule;
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
    }
}

// Each text comes from the same builder as a firing one and departs from it in a single respect:
// the object size, the ')' or one byte of the fingerprinted span. An empty list therefore points
// at that one condition.
TEST_F(CommonRules6RestTest, TextNearMissesReportNothing) {
    struct Case {
        const char* rule;
        std::string text;
        i64 size;
    };
    // The rows for 141 bracket its distance from below: a ')' 800 bytes after the start of word
    // 1562 reports in the table above, one 699 bytes after it does not, and neither does a text
    // without any.
    const Case cases[] = {
        {"147 with a size outside both windows", rule147_text(), 50000},
        {"141 without a ')' in the 1024 bytes from its word", rule141_text(-1), -1},
        {"141 with the ')' 699 bytes on", rule141_text(699), -1},
        {"140 with its fingerprint off by a byte", [] {
             // Byte 550 is in the middle of the fingerprinted span 500..599, clear of the start of
             // word 201 and of the chain at 700. The hash is the one thing that changes, as the
             // words stay where they were.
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

// 143: word 853 at 15 with its 1024 bytes fingerprinted in a text of '%' bytes.
std::string rule143_text(u32 value) { return forge_at(pad(words({1494, 853}), 2048, '%'), 15, 1024, value); }

// 94: the whole working text fingerprinted.
std::string rule94_text() { return forge_at(pad(words({473, 473, 441, 223}), 200), 0, 200, 0x6b7563d3u); }

// 138: word 281 with dictionary-2 word 487 before it, word 1561 at 1500 and word 1501 at 1900;
// the bytes between them, blanks dropped, fingerprinted. `blank` is the byte written where the
// first blank stands.
std::string rule138_text(char blank) {
    // The hash is forged over the text as it looks once its blanks are gone, and only then are the
    // blanks put in, right after word 1561. Dropping the first blank, tab, line feed, carriage
    // return and form feed gives back exactly the hashed bytes. A 0x80 in the place of the first
    // blank is kept by the rule, adds a byte to the hashed text and makes it miss.
    const std::string kept = forge_plain(cat({word(1561), fill("x", 380)}), 0x1eac2fbcu);
    // Word 1501 is written at 1500 plus the length of this piece, directly behind it, so no filler
    // 'y' gets into the span that is hashed.
    std::string between = cat({word(1561), std::string{blank}, "\t\n\r\f", kept.substr(word(1561).size())});
    return compose(5000, {{100, cat({word2(487), word(281)})},
                          {200, words({1144})},
                          {1500, between},
                          {1500 + static_cast<i32>(between.size()), word(1501)}},
                   'y');
}

// 100: three pairs 1494 853 (the gap a..b is 985 bytes), word 824 20 bytes after a; the second
// branch's words when `second`; the gap fingerprinted with `value` when not 0.
std::string rule100_text(bool second, u32 value) {
    // a is 15, the start of word 853 in the first pair, and the next pair starts at 1000, which
    // gives the gap of 1000 - 15 = 985 bytes. Word 824 at 20 is inside that gap and so belongs to
    // the hashed bytes.
    std::vector<TextPiece> pieces = {{0, words({1494, 853})}, {20, word(824)}, {1000, words({1494, 853})},
                                     {2000, words({1494, 853})}};
    // These pieces start at 1200 or later, outside the gap 15..999. Adding them leaves the
    // fingerprint alone and decides only whether the second branch can hold.
    if (second) {
        pieces.push_back({1200, words({1431, 890, 1231})});
        pieces.push_back({1300, word2(407)});
        pieces.push_back({2500, word(1431)});
    }
    // Forging comes after all pieces are in place. A `value` of 0 leaves the gap as composed,
    // which is how the table gets a fingerprint miss, with or without the second branch's words.
    std::string w = compose(2800, pieces, '%');
    return value ? forge_at(w, 15, 985, value) : w;
}

// 116: word 853 at 15 in 10000 bytes of '%'; the first way's chain (r at 3020) and the second
// way's words; way 1's span or way 2's span fingerprinted.
std::string rule116_text(bool way1, bool way2, i32 forged_way) {
    // The two ways hash different spans: way 1 covers 3020..7115 and way 2 covers 15..2062. Word
    // 579 at 500 is inside way 2's span, words 441 and 407 at 2550 and 2600 are behind it.
    std::vector<TextPiece> pieces = {{0, words({1494, 853})}};
    if (way1) pieces.push_back({3000, words({441, 1066, 761})});
    if (way2) {
        pieces.push_back({500, word(579)});
        pieces.push_back({2550, word(441)});
        pieces.push_back({2600, word(407)});
    }
    // With both ways' words written and only way 2's span forged, the first way finds its chain
    // but not its fingerprint. The table expects no report then, although way 2 by itself would
    // give 21079: once the chain of the first way is there, a miss does not fall through.
    std::string w = compose(10000, pieces, '%');
    if (forged_way == 1) w = forge_at(w, 3020, 4096, 0x38c2ab23u);
    if (forged_way == 2) w = forge_at(w, 15, 2048, 0x47f6d21du);
    return w;
}

// 116, third way: the chain of words 1225 1105 579 near the start and word 407 at `at` with word
// 324 beginning 4 bytes before it (`gap`: the bytes of word 324 written before word 407), the 300
// bytes from word 407 fingerprinted.
std::string rule116_way3_text(i32 at, i32 gap = 4) {
    // By default only the first four bytes of word 324 are written, and the beginning of word 407
    // completes it, so the two words overlap. Passing the whole length of word 324 as `gap` puts
    // the words side by side instead; word 324 then begins too far ahead and nothing is reported.
    // The piece starts at at - gap so that word 407 stays at `at` in both forms.
    const std::string w = compose(10000, {{0, words({1494, 853})},
                                          {100, words({1225, 1105, 579})},
                                          {at - gap, cat({word(324).substr(0, static_cast<size_t>(gap)), word(407)})}},
                                  '%');
    return forge_at(w, at, 300, 0x47bb6a8eu);
}

// 79: no spaces but in the span between two words 579: "e-mail" and "sign in to" written with
// `o` for its last letter.
std::string rule79_text(char o) {
    // `o` is the last letter of the phrase and the only byte that differs between the rows: '0'
    // still gives 20925, 'x' gives nothing. The words around it are joined without separators
    // because the text may have no spaces outside the span between the two words 579.
    return compose(300000, {{0, cat({word(1494), word(853), word(761)})},
                            {5019, cat({word(579), word2(544), "sign in t", std::string{o}, word(579)})},
                            {100000, word(761)},
                            {200000, word(761)}},
                   '%');
}

// 152: word 1327 and dictionary-2 word 228 at `at`, the counted words from 100.
std::string rule152_text(i32 at) {
    // The boundary is a single byte: with `at` 4 the rule reports, with 3 it does not. The counted
    // words start at 100, so moving word 1327 does not disturb them.
    return compose(400, {{at, cat({word(1327), " ", word2(228)})}, {100, words({393, 1592, 534, 534, 1544, 1544, 1544})}});
}

// 97: words 512 1407 (a at `at` + 7) with dictionary-2 word 60 in the 30 bytes before a, then
// the sequence 264 780 372 1654 and 1686 1105 223.
std::string rule97_text(i32 at) {
    // For `at` 125, a is 132 and the 30 bytes before it are 102..131; dictionary-2 word 60 is
    // written at 110, inside them. For `at` 5, a is 12, so the window would start 18 bytes before
    // the text.
    std::vector<TextPiece> pieces = {{at, words({512, 1407})}, {200, words({264, 780, 372, 1654})},
                                     {250, words({1686, 1105, 223})}, {1000, word(223)},
                                     {1100, word(260)},           {1200, word(512)}};
    // Keeps the piece's offset from going negative: with `at` 5 it would be -10. That row is about
    // the window not fitting, so the word is simply left out.
    if (at >= 20) pieces.push_back({at - 15, word2(60)});
    return compose(1500, pieces);
}

// 113 and 123: two pairs 1494 853, the sequence 441 1686 407 1508 bytes after a, word 685 at
// the end when `tail`.
std::string rule113_text(bool tail) {
    // Word 685 at 3970 starts exactly 30 bytes before the end of the 4000. With it the table
    // expects 21074 from rule 113; without it 21092 from rule 123, which in addition needs the two
    // features 15007 and 15004 that its row sets.
    std::vector<TextPiece> pieces = {{0, words({1494, 853})}, {1000, words({1494, 853})}, {1500, words({441, 1686, 407})}};
    if (tail) pieces.push_back({3970, word(685)});
    return compose(4000, pieces, '%');
}

// 85 and 86: no spaces; their shared words, 85's chain at 8000 and 86's at 12000.
std::string rule85_text() {
    // One text holds the words of both rules, so the features decide which one reports: 15013 at
    // 60 gives 20967 from rule 85, at 40 it gives 21102 from rule 86. Word 685 at 20970 starts 30
    // bytes before the end.
    return compose(21000, {{0, cat({word(1494), word(853), word(694)})},
                           {8000, words({441, 1552, 1585, 407, 219, 355}, "")},
                           {8200, word(761)},
                           {12000, words({407, 1494, 853, 761}, "")},
                           {18000, word(761)},
                           {20970, word(685)}},
                   '%');
}

// 92 and 93: word 1305 at 100 and 1200, a block of it from 2000, its last one at 6050 with
// dictionary-2 word 145 before it; (i)'s words, or (ii)'s counts (`documents` of word 1232)
// with 93's words, and word 201 for (ii) when `y`.
std::string rule92_text(bool first, i32 documents, bool y) {
    // Word 1305 is written 2 + 399 + 1 = 402 times. The block from 2000 has 3995 bytes until
    // dictionary-2 word 145 at 5995, which is enough for 399 copies of at most ten bytes. That
    // word stands 55 bytes before the last 1305 at 6050.
    std::vector<TextPiece> pieces = {{100, word(1305)}, {1200, word(1305)}, {2000, repeated(words({1305}), 399)},
                                     {5995, word2(145)}, {6050, word(1305)}};
    // The chain for (i) carries its own dictionary-2 word 218 at its end, so the row that uses it
    // passes `y` as false.
    if (first) pieces.push_back({300, cat({words({210, 1717, 1048, 334, 1584}), word2(218)})});
    // The number of words 1232 decides whether (ii) is entered: with four the rules go on, with
    // three both 92 and 93 end without a report. The other pieces are the same in both cases.
    if (documents > 0) {
        pieces.push_back({1300, repeated(words({1232}), documents)});
        pieces.push_back({1400, words({236})});
        pieces.push_back({1500, repeated(words({168}), 20)});
        pieces.push_back({1700, words({1709})});
        pieces.push_back({400, word2(415)});
    }
    // With the counts met, this one word chooses between the rules: present, rule 92 gives 21033;
    // missing, rule 93 gives 21034.
    if (y) pieces.push_back({1800, word2(218)});
    return compose(10000, pieces);
}

// 105: word 846 at `font`, words 853 484 at 2490 (e = 2496), '%' bytes all over.
std::string rule105_text(i32 font) {
    // Only word 846 moves. At 300 the rule reports, at 600 it does not, while words 853 and 484
    // near 2490 stay in place.
    return compose(3000, {{font, word(846)}, {2490, words({853, 484})}}, '%');
}

// 150: word 1225 at `at` with dictionary-2 word 320 after it, the 4096 bytes from it
// fingerprinted when they lie inside the text.
std::string rule150_text(i32 at) {
    // With `at` 100 the span is 100..4195 and can be forged. With 8989 only 11 bytes are left in
    // the text of 9000, and forge_at, which needs the whole span, is skipped.
    std::string w = compose(9000, {{0, words({1494, 853})}, {at, cat({word(1225), word2(320)})}}, '%');
    return at + 4096 <= 9000 ? forge_at(w, at, 4096, 0x71eb19b1u) : w;
}

// 120: word 168 at `at` with its 1024 bytes fingerprinted when they lie inside the text.
std::string rule120_text(i32 at) {
    // The block of words 1305 at 2000 and word 1473 at 8980 stay the same for both uses. At 4000
    // the span 4000..5023 lies between them.
    std::string w = compose(9000, {{0, words({1494, 853})}, {2000, repeated(words({1305}), 100)}, {at, word(168)},
                                   {8980, word(1473)}});
    // 8960 + 1024 = 9984 is past the 9000 bytes of the text, so that row goes in unforged and
    // tests that a span running over the end gives no report.
    return at + 1024 <= 9000 ? forge_at(w, at, 1024, 0xb0cd3972u) : w;
}

// Covers the rules that weigh counts and sizes together with a hash. Many rows come in pairs that
// differ in one input, so a changed limit shows up as one failing row of a pair.
TEST_F(CommonRules6RestTest, ProfileAndFingerprintRules) {
    // Nothing but blanks, so it adds no word a rule could find. It makes the object size 300000
    // while the working text of rule 148 has only 40000 bytes.
    const std::string big_scan(300000, ' ');
    // The boundary rows are worked out from the builders. For 116's third way a is 15 and half of
    // the 10000 bytes is 5000: word 407 at 15 + 5001 = 5016 reports, at 5015 it does not. For 143
    // the page "<b></b>" counts as two elements and "<b>" as one, with the same working text.
    const Case cases[] = {
        {"143 by its first value", 21143, "<b></b>", "", rule143_text(0xa95ba43cu), {{15014, 30}}, 27},
        {"143 by its second value", 21143, "<b></b>", "", rule143_text(0x40bcc75du), {{15014, 30}}, 27},
        {"143 with one element", 0, "<b>", "", rule143_text(0xa95ba43cu), {{15014, 30}}},
        {"148", 21156, "", big_scan,
         forge_at(pad(cat({words({1494, 853, 1196}), repeated(words({1305}), 150)}), 40000), 21, 1024, 0x9ee9557cu),
         {}, 38},
        {"94", 21049, page_of(90, 2, 3000), "", rule94_text(), {}, 38},
        {"138", 21127, "<input><input><img src=a>", "", rule138_text(' '), {}, 27},
        {"138 keeps a byte of 0x80 and above", 0, "<input><input><img src=a>", "", rule138_text('\x80'), {}},
        {"100 by its fingerprint", 21054, page_of(10, 3, 10000), "", rule100_text(false, 0x7605e84bu),
         {{15010, 100}, {15012, 200}, {15011, 300}}, 38},
        {"100 by its second branch after a fingerprint miss", 21054, page_of(10, 3, 10000), "",
         rule100_text(true, 0), {{15010, 100}, {15012, 200}, {15011, 300}}, 38},
        {"100 with neither", 0, page_of(10, 3, 10000), "", rule100_text(false, 0),
         {{15010, 100}, {15012, 200}, {15011, 300}}},
        {"116 by its first way", 21078, "", std::string(25000, ' '), rule116_text(true, false, 1),
         {{15011, 5000}, {15010, 100}, {15014, 50}}, 38},
        {"116 by its second way", 21079, "", std::string(25000, ' '), rule116_text(false, true, 2),
         {{15011, 5000}, {15010, 100}, {15014, 50}}, 38},
        {"116 by its fourth way", 21087, pad("<b>", 700000, ' '), "",
         forge_at(compose(300000, {{0, words({1494, 853})}, {200, word(761)}}, '%'), 200, 4096, 0x2c63e4e2u),
         {{15011, 5000}, {15010, 100}, {15014, 50}}, 38},
        // a is the start of word 853; word 407 must start more than |W|/2 = 5000 bytes after it.
        {"116 by its third way", 21083, "", std::string(25000, ' '),
         rule116_way3_text(static_cast<i32>(word(1494).size()) + 1 + 5001), {{15011, 5000}, {15010, 100}, {15014, 50}},
         38},
        {"116's third way with word 407 |W|/2 after a", 0, "", std::string(25000, ' '),
         rule116_way3_text(static_cast<i32>(word(1494).size()) + 1 + 5000), {{15011, 5000}, {15010, 100}, {15014, 50}}},
        {"116's third way with the whole word 324 before word 407", 0, "", std::string(25000, ' '),
         rule116_way3_text(6000, static_cast<i32>(word(324).size())), {{15011, 5000}, {15010, 100}, {15014, 50}}},
        {"116: the first way's miss ends it", 0, "", std::string(25000, ' '), rule116_text(true, true, 2),
         {{15011, 5000}, {15010, 100}, {15014, 50}}},
        {"79 reads '0' as 'o'", 20925, "", std::string(700000, ' '), rule79_text('0'), {{15013, 5}, {15014, 60}}, 38},
        {"79 with another byte", 0, "", std::string(700000, ' '), rule79_text('x'), {{15013, 5}, {15014, 60}}},
        {"152 with word 1327 at 4", 21171, page_of(10, 0, 2000), "", rule152_text(4), {}, 38},
        {"152 never looks at the first 4 bytes", 0, page_of(10, 0, 2000), "", rule152_text(3), {}},
        {"97", 21048, "", "", rule97_text(125), {}, 38},
        {"97 with W[a-30..a) before the text", 0, "", "", rule97_text(5), {}},
        {"113", 21074, "", std::string(9000, ' '), rule113_text(true), {{15014, 60}}, 38},
        {"123", 21092, "", std::string(9000, ' '), rule113_text(false),
         {{15014, 60}, {15007, 5000}, {15004, 6000}}, 38},
        {"85", 20967, "", std::string(50000, ' '), rule85_text(), {{15013, 60}, {15014, 50}, {15015, 30}}, 38},
        {"86 when one of 85's conditions fails", 21102, "", std::string(50000, ' '), rule85_text(),
         {{15013, 40}, {15014, 50}, {15015, 30}}, 38},
        {"92 by (i)", 21033, "", "", rule92_text(true, 0, false), {}, 27},
        {"92 by (ii)", 21033, "", "", rule92_text(false, 4, true), {}, 27},
        {"93 when (ii)'s prefix fails", 21034, "", "", rule92_text(false, 4, false), {}, 27},
        {"92 and 93 end when (ii)'s counts fail", 0, "", "", rule92_text(false, 3, false), {}},
        {"105 from offset 0 when word 846 lies before s", 21062, "", "", rule105_text(300), {}, 27},
        {"105 with word 846 after s", 0, "", "", rule105_text(600), {}},
        {"150", 21168, "", std::string(70000, ' '), rule150_text(100), {}, 27},
        {"150 with its word at the end of the text", 0, "", std::string(70000, ' '), rule150_text(8989), {}},
        {"120", 21086, "", "", rule120_text(4000), {{15010, 1000}, {15013, 70}}, 38},
        {"120 with its span past the end", 0, "", "", rule120_text(8960), {{15010, 1000}, {15013, 70}}},
    };
    for (const Case& c : cases) check(c);
}

// 87: word 761 with word 741 and dictionary-2 word 492 after it at `at`.
std::string rule87_text(i32 at) {
    // Half of the 7000 bytes is 3500. With `at` 500 the first word 761 lies before that and the
    // rule reports; with 3500 it stands exactly on the limit and is no longer visited. The two
    // words 761 at 5000 are behind the limit in both cases.
    return compose(7000, {{100, repeated(words({393}), 4)},
                          {200, words({58, 1208, 236, 236, 236})},
                          {at, cat({word(761), " ", words({741}), word2(492)})},
                          {5000, words({761, 761})}});
}

// 109 and 110: ten or more words 1501 before a, of which the `first` and the `second`
// (counted from 0) have dictionary-2 word 175 4 bytes on; the second one 250 bytes before a.
std::string passes_1501_text(i32 length, std::vector<TextPiece> pieces, i32 a, i32 first, i32 second, i32 m) {
    // The start is worked back from a, so that the `second` hit ends up 250 bytes before a
    // whichever pass it is. With a 3112 and `second` 5 the words begin at 2762 and the hit is at
    // 2862; with `second` 10 they begin at 2662 and the hit is at 2862 again. Only the number of
    // passes before it changes.
    const i32 from = a - 250 - 20 * second;
    for (i32 i = 0; i < m; ++i) {
        // The words stand 20 bytes apart, which has to leave room for word 1501, a blank and
        // dictionary-2 word 175, or a hit would run into the next pass.
        const bool hit = i == first || i == second;
        pieces.push_back({from + 20 * i, hit ? cat({word(1501), " ", word2(175)}) : word(1501)});
    }
    // `pieces` was taken by value, so the words are added to the function's own copy of the
    // caller's list.
    return compose(length, pieces);
}

// These rules start from an anchor word and look at fixed distances around it, so offsets matter
// more than in the other tables. Moving one piece can take it out of its window without any
// visible error in the text itself.
TEST_F(CommonRules6RestTest, AnchorRules) {
    // Near misses change one piece. For 77 it is a blank at 200, between words 1473 and 1501. For
    // 109 the second hit is pass 10 counted from 0, the eleventh, where pass 5 reports. For 139
    // the third group moves from 24000 to 39955, so close to the end of the 40000 bytes that the
    // rule's 20-byte span no longer fits.
    const Case cases[] = {
        {"76", 20909, "", "",
         compose(2000, {{100, words({727, 193, 168, 1501})},
                        {200, word2(548)},
                        {300, words({1089, 1089})},
                        {400, repeated(words({1182}), 4)},
                        {700, words({691, 168, 136})},
                        {800, words({691, 168, 136})},
                        {1500, std::string(15, '$')}}),
         {}, 27},
        {"77", 20911, "", "",
         compose(2000, {{100, word(1473)}, {300, word(1501)}, {400, word(1501)}, {500, word(1501)},
                        {800, words({236, 134, 134, 189})}}),
         {}, 27},
        {"77 with a space after a + 10", 0, "", "",
         compose(2000, {{100, word(1473)}, {200, " "}, {300, word(1501)}, {400, word(1501)}, {500, word(1501)},
                        {800, words({236, 134, 134, 189})}}),
         {}},
        {"78 with a gap of 150..300", 20924, "", "",
         compose(5000, {{500, word(1501)},
                        {650, words({1517, 1517, 1552, 1552})},
                        {720, word2(350)},
                        {740, word2(362)},
                        {880, words({482, 168, 1232, 1431})},
                        {950, repeated(words({298}), 3)},
                        {1000, repeated(words({1501}), 4)},
                        {1100, words({761})},
                        {1150, repeated(words({656}), 3)},
                        {1303, words({324, 168})},
                        {3000, repeated(words({1517}), 3)}}),
         {}, 38},
        {"80", 20926, page_of(4, 1, 20000), "",
         compose(20000, {{10, word(1501)}, {5000, "="}, {19960, cat({word(1494), word(1473), word(853)})}}),
         {{15013, 90}, {15038, 35000}}, 38},
        {"81", 20928, "", "",
         compose(4000, {{1000, " "}, {1001, word(1501)}, {2100, word(298)}, {2200, word(236)}, {2500, word(1501)},
                        {2980, cat({word(134), " ", word(853), " ", word(1494)})}},
                 '7'),
         {}, 38},
        {"82", 20929, "", "",
         compose(3000, {{100, words({264, 1654, 1327, 407})},
                        {150, words({780, 1105, 223, 223, 168})},
                        {400, words({503})},
                        {410, words({1327})},
                        {450, words({576, 827, 1039})}}),
         {}, 38},
        {"84", 20966, "", "",
         compose(4000, {{150, words({853})},
                        {200, words({1010, 980, 87})},
                        {300, words({1174})},
                        {1485, words({1376, 1088})},
                        {1500, word(784)},
                        {2500, repeated(words({87}), 70)}}),
         {}, 38},
        {"87", 21008, "", "", rule87_text(500), {}, 27},
        {"87's walk stops at |W|/2", 0, "", "", rule87_text(3500), {}},
        {"88", 21012, "", "",
         compose(3000, {{950, word(512)},
                        {1000, words({981, 236, 656, 1031})},
                        {1100, words({1561})},
                        {1150, repeated(words({1539}), 6)},
                        {1200, repeated(words({1305}), 16)},
                        {1600, word(189)}}),
         {}, 27},
        {"89", 21019, page_of(4, 1, 8000), "",
         compose(1000, {{0, words({1494, 853, 1501})}, {100, words({1561, 206, 491})}}), {{10017, 1}}, 27},
        {"91", 21032, "", "",
         compose(6000, {{100, word(1473)},
                        {200, word(168)},
                        {300, words({210, 1717, 1416, 334, 1584})},
                        {500, word(1709)},
                        {4980, word2(145)},
                        {5000, word2(218)}}),
         {}, 27},
        {"96", 21047, "", "",
         compose(4000, {{100, words({260, 233})},
                        {300, words({168, 168, 512, 1407, 223})},
                        {1500, word(260)},
                        {2000, words({324})},
                        {2010, words({193})},
                        {2040, words({1039})},
                        {2060, word2(54)},
                        {3000, word(260)}}),
         {}, 38},
        {"98", 21052, "", "",
         compose(7000, {{50, word(407)},
                        {100, words({393, 1686, 164, 441, 236})},
                        {1000, words({1444, 1646, 1444, 393})},
                        {2000, repeated(words({1305}), 40)},
                        {3000, repeated(words({1232}), 10)},
                        {4000, words({1031, 1031})},
                        {6500, word(314)}}),
         {}, 27},
        {"109", 21068, "", "",
         passes_1501_text(9000, {{3000, words({393, 314, 334, 1308})}, {3100, words({181, 470, 433})},
                                 {4000, repeated(words({1327}), 2)}, {6000, word(168)}},
                          3112, 1, 5, 12),
         {}, 38},
        {"109 with the second hit after ten passes", 0, "", "",
         passes_1501_text(9000, {{3000, words({393, 314, 334, 1308})}, {3100, words({181, 470, 433})},
                                 {4000, repeated(words({1327}), 2)}, {6000, word(168)}},
                          3112, 1, 10, 12),
         {}},
        {"112", 21071, "", std::string(700000, ' '),
         forge_at(compose(300000, {{0, words({1494, 853, 694, 1225})}, {20000, word(1196)}, {25000, word(761)}}, '%'),
                  26024, 4096, 0xc0c8b279u),
         {{15014, 60}}, 38},
        {"114", 20487, "", "",
         compose(40000, {{100, word(231)},
                         {200, words({111, 849, 1584, 1521})},
                         {300, words({123, 407, 1247, 852, 1217, 1457, 181})},
                         {600, words({314, 1487, 849, 849, 841})},
                         {700, words({1031, 849})},
                         {1200, word(491)}}),
         {}, 27},
        {"115", 21077, "", "",
         compose(3000, {{150, repeated(words({1501}), 3)},
                        {200, cat({word(1261), word(1654)})},
                        {500, words({314, 249, 185, 503, 1261})},
                        {540, words({1584, 657, 1416})},
                        {600, words({783})},
                        {650, repeated(words({1065}), 5)},
                        {750, repeated(words({465}), 5)},
                        {800, repeated(words({617}), 4)},
                        {1500, word(181)}}),
         {}, 38},
        {"125", 21094, "", "",
         forge_at(compose(15000, {{0, words({1494, 853, 1010})}, {6000, word(784)}, {10000, words({1494, 853, 1010})}}),
                  21, 2989, 0x7e0dd8b3u),
         {{15007, 4000}}, 38},
        {"126", 21099, "", "",
         compose(5000, {{10, words({322, 167, 1308, 1031})},
                        {500, repeated(cat({word(512), ">="}), 100)},
                        {2000, std::string(210, '|')},
                        {4850, words({576, 260, 407})},
                        {4985, word(324)}}),
         {}, 27},
        {"136", 21119, page_of(6, 2, 40000, "<form></form>"), "",
         forge_at(compose(15000, {{0, words({1494, 853})}, {2500, words({1494, 853})}, {5000, repeated(words({223}), 15)}}),
                  15, 2048, 0xf283df1bu),
         {}, 38},
        {"139", 21128, page_of(28, 0, 2000, cat({"<img src=a>", repeated("<div></div>", 5)})), "",
         compose(40000, {{0, repeated(words({1305}), 1500)},
                         {19800, word2(487)},
                         {20000, cat({words({711, 1305, 118}), word(692), word2(421)})},
                         {21800, word2(487)},
                         {22000, cat({words({711, 1305, 118}), word(692), word2(421)})},
                         {23800, word2(487)},
                         {24000, cat({words({711, 1305, 118}), word(692), word2(421)})}}),
         {}, 27},
        {"139 with its third pass's 20 bytes past the end", 0,
         page_of(28, 0, 2000, cat({"<img src=a>", repeated("<div></div>", 5)})), "",
         compose(40000, {{0, repeated(words({1305}), 1500)},
                         {19800, word2(487)},
                         {20000, cat({words({711, 1305, 118}), word(692), word2(421)})},
                         {21800, word2(487)},
                         {22000, cat({words({711, 1305, 118}), word(692), word2(421)})},
                         {39700, word2(487)},
                         {39955, cat({words({711, 1305, 118}), word(692)})}}),
         {}},
        {"142", 21141, "", std::string(150000, ' '),
         compose(110000, {{0, words({1494, 853, 579})}, {40, word2(561)}, {55, word2(109)}, {109950, word(685)}}), {}, 27},
        {"146", 21154, page_of(6, 1, 31500), "",
         forge_at(compose(31000, {{100, word(798)}, {30000, word(798)}, {30100, word(798)}, {30200, word(798)},
                                  {30300, word(268)}, {30950, word(1494)}}),
                  100, 1024, 0xfecddb6eu),
         {}, 38},
        {"149", 21157, "", "",
         forge_at(compose(150000, {{0, words({1494, 853, 694, 1196, 1010})}, {20000, word(86)}, {100000, word(503)},
                                   {140000, word(1592)}},
                          '%'),
                  20000, 1024, 0x05cef12au),
         {}, 27},
        {"151", 21170, page_of(12, 0, 2000, "<iframe></iframe>"), "",
         compose(10000, {{100, word(1561)},
                         {200, repeated(words({135}), 2)},
                         {300, repeated(words({1444}), 2)},
                         {400, words({1501, 1561, 1353})},
                         {500, repeated(words({1031}), 10)},
                         {600, repeated(words({168}), 29)},
                         {3000, words({135, 416, 919, 482, 1444}, "")},
                         {5000, words({1353, 491, 168})},
                         {6000, repeated(words({1305}), 300)}}),
         {{15012, 10}}, 38},
    };
    // Rows are independent of each other, because check() renews features, texts and list; they
    // can be moved or removed freely.
    for (const Case& c : cases) check(c);
}

// 83's walk: two words 761 after |W|/4 with words 780 and 1066 before them and word 993 far
// after; the second one past |W|/2 with the chain from word 441 before it.
std::string rule83_walk_text() {
    // A quarter of 300000 is 75000 and half is 150000. The first word 761 at 80000 is past the
    // quarter only, the second at 200000 past the half. Each has words 780 and 1066 starting 15
    // bytes before it, and word 993 at 220000 follows both, 140000 and 20000 bytes on. The chain
    // at 199000 stands between the two, so only the second one has it before itself within a short
    // distance.
    return compose(300000, {{0, words({1494, 853})},
                            {79985, words({780, 1066})},
                            {80000, word(761)},
                            {199000, words({441, 1261, 539, 1686, 193, 1431, 852, 852})},
                            {199985, words({780, 1066})},
                            {200000, word(761)},
                            {220000, word(993)},
                            {299990, word(685)}},
                   '%');
}

// 107: the chain ending in 252 '|' 324 (a), its words and counts after it.
std::string rule107_text() {
    // All offsets are written relative to a, so the group can be moved as one. The piece at a - 12
    // holds word 252 and '|' in its first 12 bytes, which makes word 324 start at 1100.
    const i32 a = 1100;
    return compose(20000, {{a - 80, words({1305, 1451, 1172, 512, 314})},
                           {a - 12, cat({word(252), "|", word(324)})},
                           {a + 100, words({236})},
                           {a + 200, words({139, 139, 1332, 1332})},
                           {a + 800, repeated(words({1305}), 30)},
                           {a + 1500, word(189)},
                           {a + 2500, word(689)},
                           {a + 3000, repeated(words({1305}), 40)}});
}

// Here a rule has several branches with codes of their own, or depends on how often words occur.
// Rule 83 shows the first kind: 20961 for a short working text, 20962 for the walk through a long
// one.
TEST_F(CommonRules6RestTest, GradedWalkAndCountRules) {
    // For the second row of 145, word 1144 stands at 2990, so its 30 bytes from 2997 would end at
    // 3027 in a text of 3000; at 2000 they end at 2037 and fit. For 135 the hashed span
    // 30000..38191 ends before the block of words 1305 at 40000, so changing that block's count
    // does not alter the hash.
    const Case cases[] = {
        {"83 by its short text", 20961, "", std::string(400, ' '),
         compose(150, {{0, words({1494, 853})}, {40, words({907, 959, 1424, 1327})}}, '%'), {{15014, 60}}, 27},
        {"83 never at 1024 bytes", 0, "", std::string(3000, ' '),
         compose(1024, {{0, words({1494, 853})}, {40, words({907, 959, 1424, 1327})}}, '%'), {{15014, 60}}},
        {"83 by its walk", 20962, "", std::string(700000, ' '), rule83_walk_text(), {{15014, 60}}, 27},
        {"95", 21051, "", "",
         compose(12000, {{100, words({196, 1652, 1374, 447})},
                         {1000, words({1376, 860})},
                         {2000, repeated(words({860}), 27)},
                         {2500, words({800, 800, 448, 322, 322, 1272, 1272})},
                         {2700, repeated(words({980}), 8)},
                         {7000, words({1208, 860, 168, 860, 1272})}}),
         {{15011, 1000}, {15010, 100}}, 27},
        {"99", 21053, "", "",
         compose(5000, {{0, words({1494, 853, 579})},
                        {700, words({1494})},
                        {720, words({853})},
                        {1000, words({1031, 473, 809, 1451, 955, 473, 809, 314})},
                        {2400, words({1494, 853, 441, 1585, 407})},
                        {3000, std::string(1500, '%')}}),
         {}, 38},
        {"104", 21063, "", "",
         compose(4400, {{100, repeated(words({307}), 8)},
                        {300, repeated(words({209}), 25)},
                        {700, words({1327, 1327, 1288, 1288})},
                        {800, repeated(words({1031}), 5)},
                        {900, repeated(words({1184}), 9)},
                        {1200, repeated(words({1686}), 14)},
                        {4200, words({793, 427, 432, 111})},
                        {4250, words({1376})},
                        {4300, words({780, 1654, 372, 1184})}}),
         {{15013, 70}}, 48},
        {"107", 21066, "", "", rule107_text(), {}, 27},
        {"110", 21069, "", "",
         passes_1501_text(7000, {{1000, words({314, 314, 1308, 168})},
                                 {3000, words({189, 1561, 1285})},
                                 {3150, words({491})},
                                 {3200, words({1584, 181, 433})},
                                 {4000, words({1327, 1327})},
                                 {6000, words({1282})}},
                          3014, 1, 5, 12),
         {}, 38},
        {"132", 21111, "", "",
         compose(400000, {{100, word(761)},
                          {200000, word(761)},
                          {250000, words({185, 503, 1327})},
                          {250100, words({576, 264, 372, 1654})},
                          {250200, words({1686, 1105, 223, 324, 193})},
                          {300000, word(761)},
                          {350000, word(761)}}),
         {{15013, 80}}, 38},
        {"135", 21118, "", "",
         forge_at(compose(490000, {{100, word(407)},
                                   {30000, word(152)},
                                   {40000, repeated(words({1305}), 8000)},
                                   {121000, repeated(words({241}), 18000)},
                                   {485000, word(1225)}}),
                  30000, 8192, 0x1b4c9704u),
         {}, 38},
        {"145", 21147, page_of(20, 3, 4000), "",
         compose(3000, {{100, words({322, 1686, 407, 804, 507})},
                        {1990, word(185)},
                        {2000, cat({word(1144), "(1)", word2(65)})}}),
         {{15013, 80}}, 38},
        {"145 with the 30 bytes from b + 7 past the end", 0, page_of(20, 3, 4000), "",
         compose(3000, {{100, words({322, 1686, 407, 804, 507})}, {2980, word(185)}, {2990, cat({word(1144), "(1)"})}}),
         {{15013, 80}}},
    };
    for (const Case& c : cases) check(c);
}

// `n` copies of a piece of markup.
std::string tags_of(const std::string& markup, i32 n) { return repeated(markup, n); }

// 117: four forms, `images` img elements whose src values are `src` bytes long, 90 elements.
std::string rule117_page(i32 images, i32 src) {
    // The two form pairs count as four elements, because end tags count too.
    std::string page = tags_of("<form></form>", 2);
    for (i32 i = 0; i < images; ++i) page += cat({"<img src=", std::string(static_cast<size_t>(src), 'a'), ">"});
    // The p pairs fill up to 90 elements: with two images (90 - 4 - 2) / 2 = 42 pairs, and 4 + 2 +
    // 84 = 90. The division drops a remainder, so `images` has to be even for the total to be met.
    // The src length, 1100 for a report and 1000 for none, does not affect the count.
    return pad(cat({page, tags_of("<p>x</p>", (90 - 4 - images) / 2)}), 13000, ' ');
}

// 124: an iframe of width 100 whose tag text is about 200 bytes, the first form followed by
// `after`, 17 div and 5 input elements in all.
std::string rule124_page(const std::string& after) {
    // `after` stands directly behind the form's start tag because the rule looks at which elements
    // follow it: a single "<b>" put in front of the inputs is enough for no report.
    return pad(cat({"<iframe width=100 title=", std::string(170, 't'), "></iframe><form>", after,
                    "</form>", tags_of("<div></div>", 8), "<input><input><input>"}),
               4000, ' ');
}

// 127: a body whose text is 300 bytes, a meta and a script element, 120 bytes, the end of the
// body.
std::string rule127_page() {
    // The markup comes to 12 + 300 + 6 + 18 + 120 + 7 = 463 bytes, and the padding to 563 leaves
    // exactly 100 blanks after the end of the body. Changing any of the runs shifts that
    // remainder, so the total has to be adjusted with it.
    return pad(cat({"<html><body>", std::string(300, 'y'), "<meta><script>x</script>", std::string(120, 'z'),
                    "</body>"}),
               563, ' ');
}

// 129 and 130: the shared shape (title after a quarter, form after half of the page) with a
// form action and the first img's src value.
std::string rule129_page(const std::string& action, const std::string& src) {
    // The two runs of 'x' place the elements. The title starts at 11000, past a quarter of 40000.
    // The form starts at 21291 plus the length of `src`, past the half: 21292 for the one-byte src
    // and 21378 for the forged one of 87 bytes.
    return pad(cat({std::string(11000, 'x'), "<title>t</title>", tags_of("<iframe></iframe>", 2),
                    tags_of("<div></div>", 20), "<img src=", src, "><img src=b>", std::string(10000, 'x'),
                    "<form action=", action, "></form>", tags_of("<p>x</p>", 30)}),
               40000, ' ');
}

// Shared by all rows of 129 and 130, so that only the page's action and src decide which of the
// two reports.
std::string rule129_text() {
    return pad(cat({repeated(words({168}), 100), repeated(words({1521}), 5), repeated(words({315}), 20)}), 25000);
}

// 103 and 108: a title, a first h3 with dictionary-2 word 414, divs, scripts, p elements and img
// elements: `bad` whose src is short, then `good` whose src URL has the host `host` and a text of
// about 100 bytes, the host of the `other`-th good one changed.
std::string image_page(const std::string& title, i32 divs, i32 scripts, i32 ps, i32 bs, i32 bad, i32 good,
                       const std::string& host, i32 other, i32 length) {
    // `bad` images come before the `good` ones on purpose: they take up places in the rule's walk
    // without counting. With 4 of them the tenth good image is the 14th walked and rule 103
    // reports; with 5 it is the 15th and it does not.
    std::string page = cat({"<title>", title, "</title><h3>", word2(414), "</h3>", tags_of("<div></div>", divs),
                            tags_of("<script>x</script>", scripts), tags_of("<p>x</p>", ps),
                            tags_of("<b></b>", bs)});
    for (i32 i = 0; i < bad; ++i) page += "<img src=a>";
    for (i32 i = 0; i < good; ++i) {
        std::string h = host;
        // The last four bytes of the host are ".com", so this changes the digit before them:
        // shop12345.com becomes shop1234q.com. The length stays the same, which leaves the host
        // name as the only difference. An `other` of -1 matches no image.
        if (i == other) h[h.size() - 5] = 'q';
        page += cat({"<img src=http://", h, "/", std::string(70, 'p'), ".png>"});
    }
    // Brings the img elements to 55 in total whatever `bad` and `good` are: 43 more for 0 and 12,
    // 38 more for 5 and 12. Their sum must not exceed 55.
    page += tags_of("<img src=a>", 55 - bad - good);
    return pad(page, length, ' ');
}

// Used for rules 103, 108 and 102 alike, so the page alone decides which of them reports.
std::string rule103_text() {
    return pad(cat({repeated(words({314}), 10), words({531, 1600, 1226}), repeated(words({1354, 821, 512}), 10),
                    repeated(words({576}), 5)}),
               12000);
}

// The working texts here hold what the rule asks for, and most near misses are made in the page.
// Rule 101's is the exception: its page stays as it is and the second word group moves from 300 to
// 944 in a text of 1000 bytes.
TEST_F(CommonRules6RestTest, DocumentRules) {
    const std::string host = cat({word2(258), "shop12345.com"});
    // The rows for 129 and 130 fix their order. With the action login.php rule 129 reports even
    // though the img src also has 130's fingerprint; with login.asp the same src gives 21106. In
    // the rows for 108, changing the host of image 3 alone is enough to lose the report.
    const Case cases[] = {
        {"101", 21057, pad(cat({"<form><input></form>", tags_of("<p>x</p>", 120)}), 20000, ' '), "",
         compose(1000, {{200, words({314, 473, 470, 242, 852})}, {300, cat({words({185, 379}), word2(457), " ", word(407)})}}),
         {}, 38},
        {"101 with W[b-20..b+20) past the end", 0, pad(cat({"<form><input></form>", tags_of("<p>x</p>", 120)}), 20000, ' '),
         "",
         compose(1000, {{200, words({314, 473, 470, 242, 852})},
                        {944, cat({words({185, 379}), word2(457), " ", word(407)})}}),
         {}},
        {"111", 21070,
         pad(cat({"<div></div><h2>", pad(word2(62), 30, 'x'), "</h2><script>x</script>", tags_of("<p>x</p>", 24)}), 6000,
             ' '),
         "", compose(400, {{10, cat({word(827), "("})}}), {{10037, 1}, {15023, 25}, {15025, 3}}, 38},
        {"117", 21081, rule117_page(2, 1100), "",
         compose(2500, {{0, words({407, 460, 491, 460, 491})}, {2300, words({1646, 322, 1686, 804})}}), {{15013, 70}}, 38},
        {"117 with a short src value in its walk", 0, rule117_page(2, 1000), "",
         compose(2500, {{0, words({407, 460, 491, 460, 491})}, {2300, words({1646, 322, 1686, 804})}}), {{15013, 70}}},
        {"119", 21082, pad(cat({"<title>", word2(320), " account</title><button></button>", tags_of("<p>x</p>", 40)}), 35000, ' '),
         "",
         forge_at(compose(6000, {{100, words({193, 1232, 441, 1402, 1232, 441, 1585, 1327})},
                                 {240, word(407)},
                                 {400, word(168)},
                                 {600, word(491)},
                                 {3000, words({193, 167, 167})}}),
                  400, 200, 0xd0d70814u),
         {}, 38},
        {"121", 21085, cat({"<title>t</title>", tags_of("<p>x</p>", 124)}), "",
         forge_at(compose(110000, {{60000, words({167, 756, 407, 1552})},
                                   {60100, words({167, 407, 1066, 761})},
                                   {70000, words({167})},
                                   {80000, words({761})}}),
                  static_cast<i32>(60100 + words({167, 407, 1066}).size()), 2048, 0x37cc3439u),
         {}, 38},
        {"124", 21093, rule124_page("<input><input><div><span></span></div>"), "",
         compose(1500, {{100, words({334, 181, 193, 193, 223})}}), {}, 38},
        {"124 with another element after the form", 0, rule124_page("<b><input><input><div><span></span></div>"), "",
         compose(1500, {{100, words({334, 181, 193, 193, 223})}}), {}},
        {"127", 21101, rule127_page(), "", pad(words({260, 379, 1327}), 50), {}, 38},
        {"129 by the form's action", 21105, rule129_page("login.php", "a"), "", rule129_text(), {}, 38},
        {"129 holds over 130's fingerprint", 21105, rule129_page("login.php", forge_plain(pad("http://b.example/", 80, 'c'), 0xa29c9e75u)),
         "", rule129_text(), {}, 38},
        {"130 when 129 fails", 21106, rule129_page("login.asp", forge_plain(pad("http://b.example/", 80, 'c'), 0xa29c9e75u)), "",
         rule129_text(), {}, 38},
        {"131", 21107, pad(cat({"<style>", std::string(110000, 'c'), "</style><style></style>"}), 120000, ' '), "",
         compose(1000, {{10, words({827, 315, 1402})},
                        {50, words({1494, 853, 1196})},
                        {100, words({851, 1105, 851, 223, 656, 656, 324, 1059})},
                        {900, word(784)}}),
         {}, 38},
        {"137", 21124,
         cat({std::string(6000, 'x'), "<title>t</title><iframe></iframe><img src=a>", tags_of("<script>x</script>", 8),
              tags_of("<p>x</p>", 20)}),
         "",
         compose(12000, {{1000, word(1327)}, {1050, word2(56)}, {1100, words({314, 249, 1444, 503})}, {5000, word(314)},
                         {6000, repeated(words({1305}), 200)}}),
         {}, 38},
        {"103 with ten hosts among the first ten walked", 21061,
         image_page(cat({word2(428), " customer"}), 160, 10, 25, 30, 0, 12, host, -1, 60000), "", rule103_text(), {}, 38},
        {"103 with the tenth counted the 14th walked", 21061,
         image_page(cat({word2(428), " customer"}), 160, 10, 25, 30, 4, 12, host, -1, 60000), "", rule103_text(), {}, 38},
        {"103 with the tenth counted the 15th walked", 0,
         image_page(cat({word2(428), " customer"}), 160, 10, 25, 30, 5, 12, host, -1, 60000), "", rule103_text(), {}},
        {"108", 21067, image_page("a title of the page", 160, 10, 40, 80, 0, 12, host, -1, 60000), "", rule103_text(),
         {}, 38},
        {"108 with a second host", 0, image_page("a title of the page", 160, 10, 40, 80, 0, 12, host, 3, 60000), "",
         rule103_text(), {}},
    };
    for (const Case& c : cases) check(c);
}

// 90: words 1031 and 1186 with dictionary-2 word 526 ending in word 1186, word 189, and
// dictionary-2 word 88 in the last 10 bytes of a text of `length` bytes.
std::string rule90_text(i32 length) {
    // The first five bytes of dictionary-2 word 526 are followed by word 1186, which supplies the
    // rest of it, so one run of bytes holds both words. The last piece is placed from the end of
    // the text and moves with `length`, while the others stay at 10 and 30; a length of 60 reports
    // and 90 does not.
    return compose(length, {{10, cat({word(1031), word2(526).substr(0, 5), word(1186)})},
                            {30, word(189)},
                            {length - 10, word2(88)}});
}

// 106: '=' and word 1608 at `at`, dictionary-2 word 158 150 bytes on with its 100 bytes
// fingerprinted, and the punctuation the rule counts; no line break anywhere.
std::string rule106_text(i32 at) {
    // '=' goes to at - 1, so `at` must be at least 1; with 1 it stands at offset 0, the earliest
    // place possible, and the rule does not report. The punctuation runs follow each other without
    // a gap from 10000 to 18499, far behind the hashed span.
    std::string w = compose(20000, {{at - 1, cat({"=", word(1608)})},
                                    {at + 150, word2(158)},
                                    {10000, std::string(3000, '+')},
                                    {13000, std::string(1500, '!')},
                                    {14500, std::string(2000, '[')},
                                    {16500, std::string(2000, ']')}});
    // The hashed 100 bytes start with dictionary-2 word 158 and move with `at`, so the row with
    // `at` 1 has a valid fingerprint too and fails for its offset alone.
    return forge_at(w, at + 150, 100, 0x67b6ed5du);
}

// Several builders here join part of one word to another so that the two overlap; changing a
// dictionary entry may therefore break a text that does not name that entry in full.
TEST_F(CommonRules6RestTest, RulesOnTheChangedWords) {
    const Case cases[] = {
        {"90", 21020, pad("<script>x</script>", 200, ' '), "", rule90_text(60), {}, 27},
        {"90 never at 81..99 bytes", 0, pad("<script>x</script>", 200, ' '), "", rule90_text(90), {}},
        {"128", 21103, pad(cat({"<link href=a><link href=", std::string(70000, 'h'), ">"}), 140000, ' '), "",
         compose(12000, {{11500, cat({words({473, 441, 135, 1327}), word2(283).substr(0, 3), words({407, 1686})})}}), {},
         38},
        {"144", 21144, "", "",
         compose(1000, {{100, words({185, 1551})},
                        {150, words({379, 1619})},
                        {200, word2(99)},
                        {250, word2(59)},
                        {300, word2(328)},
                        {400, words({1444})},
                        {410, word2(388)},
                        {900, std::string(20, '/')}}),
         {}, 27},
        {"106", 21139, "", "", rule106_text(500), {{15012, 11000}}, 27},
        {"106 never looks at word 1608 at offset 1", 0, "", "", rule106_text(1), {{15012, 11000}}},
        {"83 by its short text's second branch", 20961, "", std::string(600, ' '),
         compose(250, {{0, words({1494, 853})}, {40, words({907, 959, 1424, 1327})}, {170, word(1482)}}, '%'),
         {{15014, 60}}, 27},
    };
    for (const Case& c : cases) check(c);
}

// 118: the pairs and anchors of its counts, word 260 `g` bytes after e (1119).
std::string rule118_text(i32 g, i32 length) {
    // With `g` 981 word 260 stands at 2100, with 1300 at 2419. The three rows vary gap and length
    // separately: 981 in 3500 bytes reports, 1300 in 3500 does not, and 981 in 4000 does not
    // either, so the shorter gap counts only below 4000 bytes.
    return compose(length, {{80, words({853})},
                            {100, words({1494, 441})},
                            {250, word(407)},
                            {400, repeated(words({1494, 853, 189}), 3)},
                            {700, words({853, 189})},
                            {1100, words({1407, 1105, 512})},
                            {1119 + g, word(260)}});
}

// Counting start and end tags this gives 70 div, 10 script and 80 p elements, 160 in all.
std::string rule118_page() {
    return pad(cat({tags_of("<div></div>", 35), tags_of("<script>x</script>", 5), tags_of("<p>x</p>", 40)}), 10000, ' ');
}

// 102: the p elements walked: their texts in order, each padded to 50 bytes.
std::string rule102_page(std::initializer_list<std::string> texts) {
    // Everything but the p elements is fixed, with the same numbers of div and script elements as
    // the pages of rule 103.
    std::string page = cat({"<title>t</title><h3>", word2(414), "</h3>", tags_of("<div></div>", 160),
                            tags_of("<script>x</script>", 10), tags_of("<b></b>", 60)});
    // The texts come before the one-letter p elements, so they are the first ones met in document
    // order. Each starts with its own words and is filled with 'x' to 50 bytes.
    for (const std::string& t : texts) page += cat({"<p>", pad(t, 50, 'x'), "</p>"});
    // Keeps the p pairs at 25 in total: three texts leave 22 short ones. A list of more than 25
    // texts would not fit this count.
    page += tags_of("<p>x</p>", 25 - static_cast<i32>(texts.size()));
    return pad(page, 60000, ' ');
}

TEST_F(CommonRules6RestTest, MoreDocumentRules) {
    // The three texts differ in their first letter and in the dictionary word that goes with it.
    // The pairing matters: "every " with word 469, which counts after "to ", is used below as a
    // text that is no hit.
    const std::string e_hit = cat({"every ", word2(404)});
    const std::string t_hit = cat({"to ", word2(469)});
    const std::string h_hit = cat({"hello ", word2(55)});
    // For 102 all three rows have three long texts. The second has three hits but none starting
    // with 'h'; the third has its 'h' but only two hits. Neither reports, so both conditions are
    // needed.
    const Case cases[] = {
        {"118 by a gap of 800..1200 under 4000 bytes", 21084, rule118_page(), "", rule118_text(981, 3500), {}, 38},
        {"118 with a gap of 1201..1499", 0, rule118_page(), "", rule118_text(1300, 3500), {}},
        {"118 with a gap of 800..1200 at 4000 bytes", 0, rule118_page(), "", rule118_text(981, 4000), {}},
        {"122", 21090,
         pad(cat({"<title>", word2(549), " page</title>", tags_of("<script></script>", 6), "<script>x</script>",
                  tags_of("<img src=a>", 4), tags_of("<div></div>", 12), tags_of("<p>x</p>", 18)}),
             9000, ' '),
         "", compose(2500, {{100, words({189, 189})}, {1500, words({223, 1590, 1407, 856, 512, 1327, 185})}}), {}, 38},
        {"102 with three hits, one of them 'h'", 21059, rule102_page({e_hit, t_hit, h_hit}), "", rule103_text(), {}, 38},
        {"102 without an 'h' hit", 0, rule102_page({e_hit, t_hit, t_hit}), "", rule103_text(), {}},
        {"102: an 'e' text that fails its word is no hit", 0,
         rule102_page({cat({"every ", word2(469)}), t_hit, h_hit}), "", rule103_text(), {}},
    };
    for (const Case& c : cases) check(c);
}

// The features satisfy rule 85, and rule 86 can report on the same text when 85 fails. The empty
// list shows that holding, not reporting, is what skips rule 86. This differs from
// ASuppressedCodeLetsTheNextRuleReport, where the later rule gets its turn.
TEST_F(CommonRules6RestTest, Rule85HoldingSkipsRule86EvenSuppressed) {
    set_texts(std::string(50000, ' '), std::string(50000, ' '), rule85_text());
    number(15013, 60);
    number(15014, 50);
    number(15015, 30);
    // Without this the run would give 20967, as in the table row with the same text and features.
    suppress(20967);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// Both rules copy text into a buffer they have to request. The tests hold them to passing the
// failure on as a status, since an empty list with STATUS_OK would look the same as a text on
// which nothing holds.
TEST_F(CommonRules6RestTest, BufferRulesWithoutTheirBuffer) {
    // Rule 79's buffer is the first request of the run; without it the scan fails instead of
    // reading as clean.
    set_texts(std::string(700000, ' '), std::string(700000, ' '), rule79_text('0'));
    // The same two feature values as in the table row for 79, so the run gets as far as the rule's
    // request for its buffer.
    number(15013, 5);
    number(15014, 60);
    // The list is made before the fault is armed, so that the failing request is the rule's and
    // not the list's. For the same reason run_second_half is called directly: run() would make
    // another list after the arming.
    fresh_list();
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(run_second_half(&state, list), STATUS_NO_MEMORY);
    // Cleared at once, because the second part of the test builds new features, a page and a list,
    // which need working allocations.
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
    // The same for rule 138.
    fresh_features();
    // Page and working text are those of the reporting row for 138, so only the failed request can
    // account for the missing code.
    set_page_text("<input><input><img src=a>", rule138_text(' '));
    fresh_list();
    // Armed again for the second rule, after all its setup is done.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(run_second_half(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
}

// The anchors of 134 and the words of 147 share one text: the latter are the tail at 2000..2149.
// The object size of 70000 is what lets 147 hold.
TEST_F(CommonRules6RestTest, ASuspiciousReportLetsALaterDefiniteRuleReport) {
    // 134 appends 21113 / 5 and the function goes on to rule 147, whose definite report goes in
    // front and ends it.
    set_text(rule133_text("", rule147_text().substr(0, 150)), 70000);
    EXPECT_EQ(run(), STATUS_OK);
    // The order in the list is not the order of reporting: 21113 was added first, yet the later
    // definite code stands at the head.
    EXPECT_EQ(codes(), (std::vector<u32>{30339, 21113}));
}

// The same text is run twice, and the only difference between the runs is the suppressed code.
TEST_F(CommonRules6RestTest, ASuppressedCodeLetsTheNextRuleReport) {
    // 141 holds first; with its code suppressed rule 147 reports.
    std::string w = rule141_text(800);
    // Overwrites bytes 1300..1449, behind the hashed span 106..605 and the ')' at 906, so rule 141
    // still holds. 150 bytes are replaced by 150, which keeps the text at 2048.
    w.replace(1300, 150, rule147_text().substr(0, 150));
    set_text(w, 70000);
    EXPECT_EQ(run(), STATUS_OK);
    // Only one code, although rule 147 would hold too: the definite report of 141 ends the
    // function before 147 is reached.
    EXPECT_EQ(codes(), std::vector<u32>{21137});
    // The suppression outlives the new list that the next run() makes.
    suppress(21137);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{30339});
}

// The text is one on which rule 141 reports, so an empty list proves that the guard came before
// the rules. It is set again before each case so that the pointer cleared for the former one does
// not decide the next.
TEST_F(CommonRules6RestTest, TheFrameGuards) {
    set_text(rule141_text(800));
    state.punctuation = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    EXPECT_TRUE(codes().empty());
    set_text(rule141_text(800));
    // Checked separately from the punctuation, because either missing input alone has to be enough
    // for STATUS_BAD_ARGUMENT.
    state.word_index = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    set_text(rule141_text(800));
    // Called directly because run() passes the fixture's own list. codes() is not read after it,
    // as no list took part in this call.
    EXPECT_EQ(run_second_half(&state, nullptr), STATUS_BAD_ARGUMENT);
    // Nothing holds: 0 and an empty list.
    set_text(pad("", 4096));
    // The counterpart to the guards: with valid inputs and a text of 4096 dots the function
    // returns STATUS_OK with no entry, so a caller can tell an empty result from a refused run by
    // the status.
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
