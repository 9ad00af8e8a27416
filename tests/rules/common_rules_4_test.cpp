// Common rule function 4: firing texts with the shipped words, the near misses where a boundary
// decides, and the frame's guards.
#include <cctype>

#include "module/features.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Shared base for the rule tests. A test puts a text or page in place, sets the text features and,
// where a rule needs them, the punctuation counters, then calls run() and compares codes(). The
// rules read those numbers as the test set them, so a case can claim 300 digits for a text that
// has none.
class CommonRules4Test : public RuleScanTest {
protected:
    // Walks the linked findings and returns the class of the first entry with this code. -1 means
    // the code is not in the list, which the suppression test uses as its proof that nothing was
    // reported.
    i32 class_of(u32 code) const {
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        return -1;
    }
    // Replaces the findings list so that codes from an earlier run in the same test cannot satisfy
    // a later comparison. A failing ASSERT leaves only this helper, which is why it returns void;
    // the caller goes on.
    void fresh_list() {
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }
    // Writes the three numbers straight into the feature set. The arguments run digits, letters,
    // punctuation while the ids run 15011, 15010, 15012, so the order has to be watched when
    // either side changes.
    void set_counts(i32 digits, i32 letters, i32 punct) {
        ASSERT_EQ(features_set_number(features, 15011, digits), STATUS_OK);
        ASSERT_EQ(features_set_number(features, 15010, letters), STATUS_OK);
        ASSERT_EQ(features_set_number(features, 15012, punct), STATUS_OK);
    }
    // Runs the function on a fresh list: its status, and the codes it reported.
    Status run() {
        // The list is swapped before each call, yet a code passed to suppress() earlier stays
        // suppressed: the test of rules 49 and 50 relies on that across several runs.
        fresh_list();
        return rules_common_set4(&state, list);
    }
};

// Appends dots up to `length` and leaves a text that is already that long unchanged. Without the
// comparison the subtraction would wrap as an unsigned value and ask for a huge append.
std::string pad_to(std::string text, i32 length) {
    if (static_cast<i32>(text.size()) < length) text.append(static_cast<size_t>(length) - text.size(), '.');
    return text;
}

// 7: eighteen words in a text of 1000..2000 bytes.
std::string rule7_text(bool all) {
    // Dropping the last id leaves out word 1646 and nothing else. Both variants go through the
    // same padding to 1000 bytes, the lower end of the range, so the missing word is what
    // separates the firing text from the near miss.
    std::vector<i32> ids = {1174, 170, 164, 1696, 1208, 15, 1578, 931, 1179, 800, 87, 324, 1659, 1012, 716, 980, 151, 1646};
    if (!all) ids.pop_back();
    std::string text;
    for (i32 id : ids) text += word(id) + " ";
    return pad_to(text, 1000);
}

// 73: two chains ending in word 108, `gap` filler bytes apart.
std::string rule73_text(i32 gap) {
    // The near miss uses a gap of 104 and is labelled 150 bytes apart: the distance also takes in
    // bytes of the chains, so `gap` is smaller than the distance the rule sees.
    return words({1610, 397, 108}) + std::string(static_cast<size_t>(gap), '.') + words({714, 397, 108});
}

// 30: word 1329 at 250, the chains before it and the words after it.
std::string rule30_text(i32 at) {
    // Only `at` moves here, with the first chain fixed at 100. The near miss with word 1329 at 200
    // does not use this helper, because it also moves that first chain to 0.
    return compose(600, {{100, words({1232, 15, 657, 259, 430, 1327})}, {at, words({1329, 1537, 185, 1019, 1535})}});
}

// 4: word 1031 first, a chain past the middle and word 1444 with three 1501 near the end.
std::string rule4_text(i32 length) {
    // The last two pieces are placed relative to the length, so one helper serves texts on both
    // sides of the size limits. At 1024 bytes they start at 522 and 724, at 4096 bytes at 2058 and
    // 3796.
    return compose(length, {{0, words({1031})},
                            {20, words({1561, 1561, 1561})},
                            {length / 2 + 10, words({298, 656, 491, 1501})},
                            {length - 300, words({1444, 1501, 1501, 1501})}});
}

// 77: a chain after word 1031, word 314 400 bytes on, commas for the digit count.
std::string rule77_text() {
    // The text is 800 bytes long, so a quarter of it is 200. The firing case sets 300 digits and
    // the near miss 199, one below that quarter; the 100 commas fill offsets 500 to 599.
    return compose(800, {{0, words({1031, 298, 656, 236, 491})}, {400, words({314})}, {500, std::string(100, ',')}});
}

// Each text must yield exactly one code with its class. Since the whole list is compared, the test
// also fails when another rule of the function starts to match one of these texts.
TEST_F(CommonRules4Test, WordRulesFireWithTheirCodesAndClasses) {
    struct Case {
        // A label for the failure message only; the rule function never sees it.
        const char* rule;
        u32 code;
        i32 name_class;
        std::string text;
        i32 digits, punct;
    };
    // Rule 4 needs fewer digits than punctuation bytes, hence 0 against 10. Rule 77 needs its
    // digit share, hence 300 for 800 bytes. The other three cases leave both numbers at 0.
    const Case cases[] = {
        {"7", 60195, 31, rule7_text(true), 0, 0},
        {"73", 20381, 38, rule73_text(60), 0, 0},
        {"30", 60215, 31, rule30_text(250), 0, 0},
        {"4", 20342, 27, rule4_text(2048), 0, 10},
        {"77", 20386, 27, rule77_text(), 300, 0},
    };
    // The cases share one fixture, so each pass puts in its own text and overwrites the three
    // features before it runs. EXPECT rather than ASSERT lets the remaining cases run after a
    // failure.
    for (const Case& c : cases) {
        set_text(c.text);
        set_counts(c.digits, 0, c.punct);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule;
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
    }
}

// Counterparts of the firing cases above, each breaking a condition of its rule. An empty list is
// demanded, so no other rule of the function may pick the text up instead.
TEST_F(CommonRules4Test, NearMissesReportNothing) {
    struct Case {
        const char* rule;
        std::string text;
        i32 digits, punct;
    };
    // Rule 4 gets 10 digits against 10 punctuation bytes, which shows that equality is not enough.
    // Rule 77 gets 199 digits where a quarter of 800 bytes is 200. For both, the text is the one
    // that fires above.
    const Case cases[] = {
        {"7 without its last word", rule7_text(false), 0, 0},
        {"73 with the chains 150 bytes apart", rule73_text(104), 0, 0},
        {"30 with word 1329 at 200", compose(600, {{0, words({1232, 15, 657, 259, 430, 1327})},
                                                   {200, words({1329, 1537, 185, 1019, 1535})}}),
         0, 0},
        {"4 with digits not below punctuation", rule4_text(2048), 10, 10},
        {"77 with digits below a quarter", rule77_text(), 199, 0},
    };
    for (const Case& c : cases) {
        set_text(c.text);
        set_counts(c.digits, 0, c.punct);
        // The status is not looked at here, only the codes; the firing cases check the status.
        run();
        EXPECT_TRUE(codes().empty()) << c.rule;
    }
}

// Both ends of the size range belong to it: 1024 and 4096 bytes fire, 1023 and 4097 do not. The
// pieces that depend on the length move with it, so the size itself decides the result.
TEST_F(CommonRules4Test, Rule4HoldsFrom1024To4096Bytes) {
    const struct {
        i32 length;
        bool fires;
    } cases[] = {{1023, false}, {1024, true}, {4096, true}, {4097, false}};
    for (const auto& c : cases) {
        set_text(rule4_text(c.length));
        set_counts(0, 0, 10);
        run();
        // Compares two truth values. A case with `fires` false passes for any list other than
        // exactly {20342}, so it is a looser check than asking for an empty list.
        EXPECT_EQ(codes() == std::vector<u32>{20342}, c.fires) << c.length;
    }
}

// Takes away one required input at a time and expects STATUS_BAD_ARGUMENT. The text is set again
// before each step, and this has to restore the pointer nulled in the step before, or the last run
// could not return STATUS_OK.
TEST_F(CommonRules4Test, GuardsAndAMissingDocument) {
    set_text(rule7_text(true));
    // Rule 7's text would fire if evaluation began, so the empty list after this run shows that
    // the guard acts before anything is reported.
    state.punctuation = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    EXPECT_TRUE(codes().empty());
    set_text(rule7_text(true));
    state.word_index = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    set_text(rule7_text(true));
    // Calls the function directly because run() would hand over a valid list.
    EXPECT_EQ(rules_common_set4(&state, nullptr), STATUS_BAD_ARGUMENT);
    // No document: the element tests hold.
    set_text(rule7_text(true));
    // Checks the precondition of the last step: a fixture given only a text has no document. Rule
    // 7 is then expected to report as usual, so a null document is a valid state and not a bad
    // argument.
    ASSERT_EQ(state.document, nullptr);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60195});
}

// A suppressed code is not an error: the status stays STATUS_OK and the entry is simply absent, so
// class_of() gives -1.
TEST_F(CommonRules4Test, ASuppressedCodeLetsTheFunctionGoOn) {
    set_text(rule7_text(true));
    suppress(60195);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(class_of(60195), -1);
}

// 38: word 236 first, the codes of "eval function var" from offset `start`, the word 189 once
// more in the text, and a comma share of 25%.
std::string rule38_text(i32 start, const std::string& inserted = "") {
    // Decimal character codes, each followed by a comma. `inserted` goes between the codes of
    // "function " and those of "var", so anything that ends the decoding there keeps the last word
    // from being decoded.
    std::string codes = "101,118,97,108,32,102,117,110,99,116,105,111,110,32," + inserted + "118,97,114,";
    // Four bytes repeated 16384 times make 65536 bytes, and one byte in four is a comma, which
    // gives the 25% share.
    std::string text = repeated(",...", 65536 / 4);
    // The blanks after word 236 grow with `start`: four for offset 13, three for offset 12.
    const std::string head = word(236) + std::string(static_cast<size_t>(start - 9), ' ');
    text.replace(0, head.size(), head);
    // Replaces exactly as many bytes as it writes, so the codes do not change the text length
    // however long `inserted` is.
    text.replace(static_cast<size_t>(start), codes.size(), codes);
    text.replace(1000, 5, word(189) + " ");
    return text;
}

// Pins where the decoding starts and how it treats odd numbers. With the codes at offset 12, the
// reading from 13 meets "01," instead of "101,", so the 'e' is lost and "eval" never appears. A 31
// ends the decoding before "var" is reached, while "065," and "7," do not keep the rule from
// firing.
TEST_F(CommonRules4Test, Rule38DecodesFromThirteenBytesAfterItsWord) {
    const struct {
        const char* name;
        std::string text;
        bool fires;
    } cases[] = {
        {"codes from offset 13", rule38_text(13), true},
        {"codes from offset 12 lose their first character", rule38_text(12), false},
        {"a code below 32 stops the decoding", rule38_text(13, "31,"), false},
        {"a leading zero is passed over", rule38_text(13, "065,"), true},
        {"one digit is passed over", rule38_text(13, "7,"), true},
    };
    for (const auto& c : cases) {
        set_text(c.text);
        // 65536 * 6 / 10 is 39321 in integer arithmetic, a digit share of about 60%. It is set by
        // hand, since the text itself holds few digits.
        set_counts(65536 * 6 / 10, 0, 0);
        run();
        EXPECT_EQ(codes() == std::vector<u32>{60221}, c.fires) << c.name;
    }
}

// 76: the chain ending in word 1172 at 1538, word 1501 at 1000, a hex run from 534 ending in a
// single quote at `quote`.
std::string rule76_text(i32 quote) {
    // The 'a' bytes are the hex run and end right before the quote. The later words keep fixed
    // distances from word 1172 at 1538: 1638 is 100 bytes past it, 1838 is 300 past it. Moving a
    // piece therefore means moving the others with it.
    return compose(2000, {{534, std::string(static_cast<size_t>(quote - 534), 'a') + "'"},
                          {1000, words({1501})},
                          {1500, words({1285, 656, 1451, 236, 1172})},
                          {1638, words({189})},
                          {1700, words({298})},
                          {1838, words({168})}});
}

// Word 1501 stands at 1000. A quote at 991 is nine bytes before it and the rule fires; at 990 it
// is ten bytes before, and nothing is reported.
TEST_F(CommonRules4Test, Rule76QuoteNineBytesBeforeTheWord) {
    set_text(rule76_text(991));
    run();
    EXPECT_EQ(codes(), std::vector<u32>{20385});
    set_text(rule76_text(990));
    run();
    EXPECT_TRUE(codes().empty());
}

// 74 on a page: the words in its script, an empty script whose php source holds word 23.
std::string rule74_page(bool with_source, const std::string& more = "") {
    // `more` is added behind word 185, so extra script text does not shift the pieces rule 74
    // depends on. The test of the order of rules 74 and 73 uses this to make both hold on one
    // page.
    const std::string script = cat({words({1232, 15, 657, 913, 407}), std::string(120, ' '), words({185}), more});
    std::string page = "<html><body><script>" + script + "\n</script>";
    if (with_source)
        page += "<script src=\"http://cdn.example.com/" + word(23) + "/aaaaaaaaaaaaaaaaaaaaaaaaaaaa/p.php\"></script>";
    return page + "</body></html>";
}

// The two pages differ only in the script element with the src attribute. Its body is empty, so
// what makes the rule fire can come only from the source address, not from script text.
TEST_F(CommonRules4Test, Rule74ReadsTheScriptSources) {
    set_page(rule74_page(true));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20379});
    EXPECT_EQ(class_of(20379), 38);
    set_page(rule74_page(false));
    run();
    EXPECT_TRUE(codes().empty());
}

// 84: 30 occurrences of word 1501 with the given gaps, each in "var a=[1,2]; ", word 1463 at
// 7000 and the braces near the end.
std::string rule84_text(const std::vector<i32>& gaps) {
    // Each gap is added to `at` before the piece is placed, so n gaps give n + 1 occurrences and
    // 29 gaps give the 30. The gaps must add up to less than about 4980, or the 13-byte pieces run
    // into the one at 5000; the two lists used end at 4700 and 3900.
    std::vector<TextPiece> pieces;
    i32 at = 0;
    pieces.push_back({at, "var a=[1,2]; "});
    for (i32 g : gaps) pieces.push_back({at += g, "var a=[1,2]; "});
    pieces.push_back({5000, words({1174})});
    pieces.push_back({6000, "{"});
    pieces.push_back({7000, words({1463})});
    pieces.push_back({8187, "}"});
    return compose(8192, pieces);
}

// The two lists are chosen so that counting too many gaps would turn the result round. The firing
// one has 20 of its first 20 gaps in range but only 20 of 29 overall; the other has 15 of the
// first 20, yet 24 of 29 overall.
TEST_F(CommonRules4Test, Rule84LooksAtTwentyGapsOnly) {
    std::vector<i32> tail_out(20, 100);  // 20 gaps in 40..200, then 9 outside
    tail_out.insert(tail_out.end(), 9, 300);
    std::vector<i32> head_out(5, 300);  // 5 of the first 20 gaps outside
    head_out.insert(head_out.end(), 24, 100);
    set_text(rule84_text(tail_out));
    set_counts(0, 4000, 0);
    run();
    EXPECT_EQ(codes(), std::vector<u32>{20400});
    set_text(rule84_text(head_out));
    set_counts(0, 4000, 0);
    run();
    EXPECT_TRUE(codes().empty());
}

// 28: twelve calls of word 189 100 bytes apart, the one at `odd` calling another name.
std::string rule28_text(i32 odd) {
    // The calls start at 100, 200 and so on up to 1200. `odd` is compared with those offsets, so 0
    // matches none of them and leaves the twelve calls with the same name.
    std::vector<TextPiece> pieces = {{5000, words({1451, 916})}, {6000, words({168, 491})}};
    for (i32 i = 1; i <= 12; ++i) pieces.push_back({100 * i, word(189) + (100 * i == odd ? "(xyz);" : "(abc);")});
    return compose(8192, pieces);
}

// Passing 500 changes the fifth call to another name. Eleven calls of the first name remain, split
// into four before and seven after it, and the rule no longer fires.
TEST_F(CommonRules4Test, Rule28FollowsTheSameCallName) {
    set_text(rule28_text(0));
    set_counts(0, 0, 3000);
    run();
    EXPECT_EQ(codes(), std::vector<u32>{20359});
    set_text(rule28_text(500));
    set_counts(0, 0, 3000);
    run();
    EXPECT_TRUE(codes().empty());
}

// 49 and 50: the words of their shared conditions, ':' bytes, and the counters set directly.
TEST_F(CommonRules4Test, Rule50RunsAfterRule49) {
    // Builds one input for both rules. `pair` decides whether word 298 is present, which the
    // shared conditions need, and `colons` sets the number of ':' bytes before the padding to
    // 4096. The counters are written by hand and marked as filled, so they need not agree with the
    // text.
    const auto prepare = [&](i32 colons, bool pair) {
        set_text(pad_to(words({1012, 15, 1179, 170}) + (pair ? words({298}) : "") + std::string(static_cast<size_t>(colons), ':'), 4096));
        for (const auto& [k, v] : std::vector<std::pair<i32, i32>>{{5, 5}, {10, 5}, {14, 2}, {19, 10}, {0, 3}, {8, 1}, {18, 6}, {29, 1}})
            punctuation->count[k] = v;
        state.counts_filled = 1;
    };
    // Both rules hold for this input, as the next run shows, but only 60232 is reported: the
    // function ends at its first reported code and rule 49 comes first.
    prepare(300, true);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60232});
    // With rule 49's code suppressed, the same input reaches rule 50. The suppression stays in
    // force for the rest of the test, so the runs below are about rule 50.
    suppress(60232);
    prepare(300, true);
    run();
    EXPECT_EQ(codes(), std::vector<u32>{60235});
    // The run before had 300 ':' bytes and fired. 255 is the largest count that must not, so the
    // comparison is strict.
    prepare(255, true);  // 50 needs more than 255 ':' bytes
    run();
    EXPECT_TRUE(codes().empty());
    prepare(300, false);  // the shared conditions fail: neither runs
    run();
    EXPECT_TRUE(codes().empty());
}

// 10: one quoted string of `content` bytes holding the words, in a text of 10000 bytes.
std::string rule10_text(i32 content) {
    // `content` is the size between the quotes, and the 'x' bytes fill what the words leave free.
    // It must not be smaller than the words themselves, or the unsigned subtraction wraps.
    std::string inner = words({1174, 168, 189, 298}) + repeated(word(1501) + " ", 10);
    inner.append(static_cast<size_t>(content) - inner.size(), 'x');
    return pad_to("'" + inner + "'", 10000);
}

// The text has 10000 bytes, so 9000 bytes of content are exactly 90% and fire, while 8999 fall
// short. The two quotes are not part of the count.
TEST_F(CommonRules4Test, Rule10StringOfNinetyPercentOfTheScanText) {
    const struct {
        i32 content;
        bool fires;
    } cases[] = {{9000, true}, {8999, false}};
    for (const auto& c : cases) {
        set_text(rule10_text(c.content));
        for (const auto& [k, v] : std::vector<std::pair<i32, i32>>{{5, 3}, {18, 6}, {24, 6}}) punctuation->count[k] = v;
        state.counts_filled = 1;
        run();
        EXPECT_EQ(codes() == std::vector<u32>{60196}, c.fires) << c.content;
    }
}

// 62: its words, 90 occurrences of word 1501 near the end and 300 '=' bytes in `length` bytes.
std::string rule62_text(i32 length) {
    // Only the last piece depends on the length: the 90 occurrences start 500 bytes before the
    // end. The rest stays put, so going from 8192 to 8193 bytes adds a single filler byte and
    // shifts that block by one.
    return compose(length, {{0, repeated(word(1031) + " ", 5) + words({1263, 21, 980, 168, 491})},
                            {200, repeated(word(843) + " ", 11)},
                            {400, std::string(300, '=')},
                            {length - 500, repeated(word(1501) + " ", 90)}});
}

// Words and counters are the same in both cases. At 8192 bytes they meet the smaller thresholds;
// one byte more brings in the larger ones, which these counts do not reach.
TEST_F(CommonRules4Test, Rule62UsesTheSmallerThresholdsUpTo8192Bytes) {
    const struct {
        i32 length;
        bool fires;
    } cases[] = {{8192, true}, {8193, false}};
    for (const auto& c : cases) {
        set_text(rule62_text(c.length));
        for (const auto& [k, v] : std::vector<std::pair<i32, i32>>{{18, 36}, {33, 11}, {37, 3}, {43, 3}, {44, 6}, {45, 2}, {5, 1}})
            punctuation->count[k] = v;
        state.counts_filled = 1;
        run();
        EXPECT_EQ(codes() == std::vector<u32>{60248}, c.fires) << c.length;
    }
}

// 33 and 35: 11000 bytes with the shared words, quotes, brackets and commas; word 1282 when
// rule 33's first six conditions are to hold.
std::string rule35_text(bool with_1282) {
    // 0x27 is the single quote. The runs lie apart, at 100 to 1499, 1600 to 1999 and 2100 to 3499,
    // and the rest is 'x', which adds no quote, bracket or comma of its own.
    std::string head = words({1174, 168, 843});
    if (with_1282) head += words({1282});
    return compose(11000, {{0, head}, {100, std::string(1400, 0x27)}, {1600, std::string(400, '[')},
                           {2100, std::string(1400, ',')}},
                   'x');
}

// Covers how two rules depend on each other: rule 35 gets its turn only if rule 33 fails within
// its first six conditions. Both passes use the same counters, so word 1282 alone decides.
// Changing the order of rule 33's conditions could therefore change what rule 35 reports.
TEST_F(CommonRules4Test, Rule35IsSkippedWhenRule33sFirstSixHold) {
    for (const bool with_1282 : {true, false}) {
        set_text(rule35_text(with_1282));
        for (const auto& [k, v] : std::vector<std::pair<i32, i32>>{{5, 10}, {7, 70}, {10, 70}, {17, 40}, {19, 70}, {27, 40}, {28, 50}})
            punctuation->count[k] = v;
        state.counts_filled = 1;
        run();
        // With word 1282, rule 33 fails on its counters and rule 35 is not evaluated.
        EXPECT_EQ(codes(), with_1282 ? std::vector<u32>{} : std::vector<u32>{60222}) << with_1282;
    }
}


// The word followed by one space, n times.
std::string rep(i32 id, i32 n) { return repeated(word(id) + " ", n); }

// n bytes of c.
std::string run_of(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }

// A text of `length` blanks with pieces written over it.
std::string blank(i32 length, const std::vector<TextPiece>& pieces) { return compose(length, pieces, ' '); }

// Word 135 directly followed by word 168 (the chains of window 5).
std::string new_function() { return word(135) + word(168) + " "; }

// One firing case: the working text, the three text features and the punctuation counters.
struct Firing {
    // The cases are filled by position, so the three numbers before the counters are digits,
    // letters and punctuation, in that order. In `counters` the first number of a pair is the
    // index into punctuation->count and the second is the value put there.
    const char* rule;
    u32 code;
    i32 name_class;
    std::string text;
    i32 digits, letters, punct;
    std::vector<std::pair<i32, i32>> counters;
};

// 15: the chain, the single words and one quoted string of `content` bytes.
std::string rule15_text(i32 content) {
    // The quoted string starts at 200 in a text of 12000 bytes. The longest content used, 9000
    // bytes, ends with its closing quote at 9201, so it fits without making the text longer.
    return blank(12000, {{0, words({491}) + new_function() + words({1172, 75, 236, 491, 168, 168})},
                         {200, cat({"'", run_of('a', content), "'"})}});
}
// Kept as a function so that the firing case and the boundary test use the same counters and
// differ only in the string length.
std::vector<std::pair<i32, i32>> rule15_counters() { return {{0, 3}, {7, 5}, {8, 3}, {12, 7}, {19, 5}}; }

// 19: a string of 11000 bytes opened after `head` (its '(' right before the quote), the words after.
std::string rule19_text(const char* head) {
    // With the head "a('" the first piece is 3 + 11000 + 2 = 11005 bytes long and ends before the
    // words at 11100. A head longer than about 95 bytes would overlap them.
    return blank(12000, {{0, cat({head, run_of('a', 11000), "')"})},
                         {11100, words({189, 1451, 916}) + new_function() + words({1501, 491})}});
}
std::vector<std::pair<i32, i32>> rule19_counters() { return {{2, 1}, {11, 1}, {13, 1}, {26, 31}}; }

// 29: word 1387 at 100, word 1501 at 500 and at `second` (the gap), 38 more from 6000, the words
// of the first steps after them; every other byte a blank.
std::string rule29_text(i32 second) {
    // `second` has to lie between 500 and 6000 so that it forms the first gap. For the values
    // used, the gap from 500 to `second` is the wide one and the one from `second` to 6000 stays
    // below a sixth of the text.
    return blank(20000, {{100, words({1387})},
                         {500, words({1501})},
                         {second, words({1501})},
                         {6000, rep(1501, 38)},
                         {7000, rep(1031, 12) + rep(134, 3) + words({236, 491, 1702, 701, 503})}});
}

// Adds a table-driven check for cases that need a single text. Rules that read a page, or a scan
// text different from the working text, have their own tests because check() sets just one text.
class CommonRules4FiringTest : public CommonRules4Test {
protected:
    // Takes one case through the full sequence: text, features, counters, run. The expected list
    // holds exactly one code, so a rule that comes earlier in the function and also matches would
    // make the case fail, even if the intended rule still holds.
    void check(const Firing& c) {
        set_text(c.text);
        set_counts(c.digits, c.letters, c.punct);
        // Writes only the indexes the case names. The flag is set even when the case has no
        // counters, so the function is told that the counters are ready in each case.
        for (const auto& [k, v] : c.counters) punctuation->count[k] = v;
        state.counts_filled = 1;
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule;
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
    }
};

// Rules 4, 7 and 10 are absent here because they have tests above. A case's pieces are written
// into a text of fixed length at fixed offsets, so a piece must end before the next one begins. In
// rule 11, for example, the 60 brackets at 300 end at 359, well before the words at 1000.
TEST_F(CommonRules4FiringTest, Rules1To13) {
    const Firing cases[] = {
        {"1", 60187, 31,
         blank(32000, {{0, words({322, 1174, 1376, 236, 206, 135, 134, 134})},
                       {200, rep(21, 10)},
                       {400, rep(1031, 20)},
                       {800, rep(1501, 100)}}),
         0, 0, 0, {}},
        {"2", 60188, 31,
         blank(16000, {{0, words({236}) + rep(1031, 16) + rep(491, 16)},
                       {2000, rep(135, 7) + words({1174, 1174, 1561, 298})},
                       {3000, run_of('(', 700)},
                       {4000, run_of('+', 500)},
                       {15800, rep(1501, 11)}}),
         2000, 0, 0, {{1, 21}, {5, 16}, {8, 250}, {9, 11}, {10, 11}, {12, 170}, {13, 21}, {18, 40}, {19, 11}}},
        {"3", 60189, 31,
         blank(12000, {{0, words({1263, 1174, 116, 783, 21, 1353, 503, 135})},
                       {200, rep(1031, 15) + rep(491, 15)},
                       {1000, rep(1501, 200)}}),
         0, 0, 0, {}},
        {"5", 60193, 31,
         blank(5000, {{0, words({1174, 170, 164, 15, 1347, 1179, 689, 829, 393, 1285, 324, 1012, 116, 716, 980,
                                 1646, 503, 1410, 853, 135, 135, 168})},
                      {1000, rep(1501, 20)}}),
         0, 0, 0, {}},
        {"6", 60194, 31,
         blank(3000, {{0, words({1174, 164, 1696, 1208, 15, 1410, 1179, 800, 87, 120, 324, 1659, 1012, 116, 716, 980,
                                 151, 1646, 1571, 168})},
                      {1000, rep(530, 100)}}),
         0, 0, 0, {}},
        {"8", 60197, 31,
         blank(3000, {{0, words({382, 324, 1012, 1179, 393, 1659, 135, 135, 135, 491, 168, 168, 236})}}), 0, 0, 0,
         {{8, 10}, {11, 10}, {13, 7}, {25, 1}}},
        {"9", 60198, 31,
         blank(12000, {{0, words({1451, 134, 1179, 800, 1659, 1282, 701, 491, 491, 1174})},
                       {300, rep(168, 6) + rep(135, 6)},
                       {1000, rep(1501, 30)}}),
         0, 0, 0, {{5, 11}, {6, 11}, {12, 11}, {13, 11}, {15, 3}}},
        {"11", 60199, 31,
         blank(6000, {{0, repeated("x=['a'].y;", 12)},
                      {300, run_of('[', 60)},
                      {1000, rep(135, 3)},
                      {1200, rep(1501, 150)},
                      {3100, run_of('+', 40)},
                      {3500, new_function()},
                      {5500, repeated("a[](", 10)}}),
         0, 0, 0, {}},
        {"12", 60200, 31,
         blank(7000, {{0, words({1174, 1174, 916, 116, 689, 1282, 120, 980, 800, 503, 503, 135, 783, 1353, 1315, 1065,
                                 841, 841, 1263, 1263, 21, 21, 1561})},
                      {1000, rep(168, 5) + rep(491, 5) + rep(1501, 30)}}),
         0, 0, 0, {}},
        {"13", 60201, 31,
         blank(22000, {{0, words({236, 134, 134, 818, 1451, 1332, 1332, 98, 1353, 116, 1263, 468, 1282, 503, 189, 75,
                                  1065, 1065})},
                       {500, rep(135, 5) + rep(841, 5) + rep(491, 10) + rep(1187, 10)},
                       {1000, rep(168, 25) + rep(1501, 50)}}),
         0, 0, 0, {}},
    };
    // The failure messages carry the rule label, so one broken case can be told from the others in
    // the table.
    for (const Firing& c : cases) check(c);
}

// Rules 28, 30 and 35 are tested above. Rules 15, 19 and 29 take their texts from helpers shared
// with the boundary tests, so a changed helper affects both. Rule 18 uses compose() with its
// default filler instead of blanks. Several rules need words close to the end: rule 17 has its
// last one at 590 of 600 bytes, rule 32 at 520 of 550.
TEST_F(CommonRules4FiringTest, Rules14To37) {
    const Firing cases[] = {
        {"14", 60203, 31, blank(800, {{0, words({468, 1327, 1282, 1646, 189, 1668, 1451, 916, 843, 298})}}), 0, 0, 0, {}},
        {"15", 60202, 31,
         rule15_text(8000), 0, 0, 0, rule15_counters()},
        {"16", 60204, 31,
         blank(16000, {{0, repeated("x=['a'];", 12)},
                       {200, new_function() + rep(1501, 30)},
                       {1000, repeated("[]", 150)},
                       {2000, repeated("()", 150)},
                       {15000, repeated("a[0].b()+", 15) + repeated("f[0](", 3)}}),
         0, 0, 0, {{5, 6}, {9, 11}, {11, 6}, {7, 1000}, {8, 50}, {12, 50}}},
        {"17", 20348, 27,
         blank(600, {{0, words({468, 298, 1501, 1685, 1327, 393, 1646, 324, 189, 1451, 916})}, {590, words({1702})}}), 0,
         0, 0, {}},
        {"18", 20355, 27,
         compose(20000, {{100, words({1387})},
                         {200, rep(1561, 5) + rep(503, 3) + words({1525})},
                         {600, words({1501})},
                         {1000, words({154})},
                         {9000, words({154})},
                         {15000, words({1702})}}),
         2000, 0, 1500, {}},
        {"19", 60205, 31,
         rule19_text("a('"), 0, 0, 0, rule19_counters()},
        {"20", 60206, 31,
         blank(10000, {{0, rep(168, 21) + rep(491, 21) + repeated("'a' ", 25) + rep(135, 1)},
                       {4000, repeated("()", 150)},
                       {5000, repeated("''", 40)},
                       {9600, repeated("a[0](", 6)}}),
         0, 0, 0, {{5, 1}, {6, 1}, {7, 1}, {9, 1}, {11, 1}, {14, 1}, {17, 1}, {19, 1}, {8, 60}}},
        {"21", 60207, 31,
         blank(8000, {{0, words({1174, 1282, 206, 818, 164, 324, 1012, 1179, 491, 168}) + rep(236, 5) + rep(135, 5)},
                      {500, rep(1501, 20)},
                      {2000, words({134})},
                      {4000, repeated("()", 150)},
                      {7500, words({1376})}}),
         0, 0, 0, {{0, 11}, {8, 21}, {11, 21}, {14, 11}, {18, 21}}},
        {"22", 60208, 31,
         blank(12000, {{0, cat({"'", run_of('%', 200), "'"})},
                       {300, words({1282, 1174, 116, 1353, 1263, 21, 135}) + rep(491, 5) + rep(168, 5)},
                       {2000, cat({words({382}), run_of('+', 30)})},
                       {3000, run_of('=', 300)},
                       {4000, repeated("''", 200)},
                       {11200, rep(1501, 16)}}),
         0, 0, 0, {}},
        {"23", 60209, 31,
         blank(1000, {{0, cat({words({914, 1696, 516, 16, 1468}), "& ", words({168, 1179, 1012}), "a.vbe"})},
                      {980, words({547})}}),
         0, 0, 0, {}},
        {"24", 60210, 31,
         blank(10000, {{0, words({1031, 503, 135, 1263, 1353, 116})},
                       {3500, words({689})},
                       {4500, words({1174})},
                       {7500, words({382})},
                       {9600, rep(1501, 6)}}),
         0, 0, 0, {{17, 21}, {6, 30}, {7, 200}, {19, 200}}},
        {"25", 60213, 31,
         blank(600, {{0, words({189, 853, 168, 1451, 236, 1172, 1285, 134, 189, 853, 1232, 15, 853, 298})},
                     {300, run_of('%', 100)}}),
         0, 0, 0, {}},
        {"26", 60214, 31,
         blank(3000, {{0, words({1174, 168}) + rep(135, 5) + rep(1501, 10)},
                      {200, run_of('+', 100)},
                      {400, repeated("'a'", 180)},
                      {1000, repeated("[]", 100)},
                      {2900, repeated("x[0](", 4)}}),
         0, 0, 0, {{0, 21}, {6, 61}, {19, 31}}},
        {"27", 60211, 31,
         blank(5000, {{0, words({1174, 1263, 1353, 393, 503, 116, 135}) + rep(168, 3) + rep(491, 3)},
                      {1000, cat({"'", run_of('a', 400), "'"})},
                      {4700, rep(1501, 6)}}),
         0, 0, 0, {{5, 1}}},
        {"29", 20360, 27,
         rule29_text(5000), 1000, 0, 0, {}},
        {"31", 60216, 31,
         blank(7000, {{0, words({1501, 168, 701, 135, 914})},
                      {100, repeated("[]", 200)},
                      {1000, repeated("''", 400)},
                      {6800, repeated("a[0](", 5)}}),
         0, 0, 0, {{5, 6}, {6, 100}, {7, 200}, {18, 100}, {19, 200}, {27, 100}}},
        {"32", 60218, 31,
         blank(550, {{0, cat({words({1501, 1327, 716, 1493, 189, 101, 1451, 916, 135, 298}), "[+++"})},
                     {520, words({1065})}}),
         0, 0, 0, {}},
        {"33", 60219, 31,
         blank(8000, {{0, words({1174, 1282, 168, 843})}, {100, repeated("''", 500)}}), 0, 0, 0,
         {{5, 8}, {6, 60}, {10, 40}, {27, 40}, {7, 800}, {19, 800}}},
        {"34", 60217, 31,
         blank(700, {{0, cat({words({1501, 168, 134}), "^[[[[[[ '", run_of('a', 50), "' ", rep(298, 5)})},
                     {400, words({236, 189})}}),
         0, 0, 0, {}},
        {"36", 20362, 27,
         blank(4000, {{0, words({1501, 393, 1463, 154})},
                      {100, run_of('[', 100)},
                      {300, run_of('=', 15)},
                      {3000, words({1463})}}),
         0, 0, 1200, {}},
        {"37", 60220, 31,
         blank(700, {{0, cat({"% ", words({324, 1012, 1174, 236, 610, 829, 1179, 716, 547, 382, 15, 116, 168, 168})})}}), 0, 0,
         0, {}},
    };
    for (const Firing& c : cases) check(c);
}

// Rules 40, 41 and 52 need a page, and rules 49 and 50 are tested above. Offsets are tight in
// places: in rule 39 the string at 45 takes 3202 bytes with its quotes and ends at 3246, just
// before the words at 3260. Rule 58 is the case that uses the letter count, 17000 of 20000 bytes
// or 85%.
TEST_F(CommonRules4FiringTest, Rules39To60) {
    const Firing cases[] = {
        {"39", 20364, 38,
         blank(6000, {{0, words({1444, 659, 1010, 1031, 1501})},
                      {45, cat({"\"", run_of('a', 3200), "\""})},
                      {3260, words({1501, 236, 298, 1285, 656, 1561, 491})}}),
         700, 0, 0, {}},
        {"42", 20372, 27,
         blank(1000, {{0, words({489, 468, 1031, 1031, 1031, 1031, 1031, 298, 491, 491, 491, 491, 1451, 916, 189, 1031})},
                      {960, words({393, 164, 324, 1702})}}),
         0, 0, 0, {}},
        {"43", 60225, 31,
         blank(9000, {{0, words({393, 1263, 1353, 21, 1031, 491})},
                      {200, run_of('"', 120)},
                      {400, run_of('\'', 120)},
                      {600, run_of('+', 120)},
                      {8700, rep(1501, 5)}}),
         0, 0, 0, {{2, 1}, {3, 1}, {5, 1}, {8, 30}, {12, 50}, {18, 120}}},
        {"44", 60226, 31, blank(1000, {{0, words({1174, 1410, 1031, 116, 8, 1010, 860, 315, 382, 307})}}), 0, 0, 0, {}},
        {"45", 60228, 31,
         blank(5000, {{0, words({1174, 1031, 491})},
                      {100, run_of('"', 250)},
                      {400, run_of('=', 120)},
                      {600, run_of('+', 60)},
                      {700, repeated("()", 30)},
                      {4800, repeated("a[0]()]", 6)}}),
         0, 0, 0, {}},
        {"46", 60229, 31,
         blank(1000, {{0, words({1174, 116, 236, 15, 1179, 1012, 324})}, {200, repeated("[0]('x',1);", 21)},
                      {500, "%%"}}),
         0, 0, 0, {}},
        {"47", 60230, 31,
         blank(45000, {{0, words({1174, 1179, 1376, 135, 1282, 1467, 1012, 236, 151, 931, 206, 134, 298})},
                       {1000, run_of('\'', 675)},
                       {2000, run_of('(', 336) + run_of(')', 336)},
                       {3000, run_of(',', 900)},
                       {4000, run_of('+', 160)}}),
         0, 0, 0, {}},
        {"48", 60231, 31, blank(5000, {{0, words({1012, 1696, 855, 15, 1179, 1467})}}), 0, 0, 0,
         {{0, 6}, {7, 6}, {13, 6}, {18, 6}, {29, 6}, {30, 3}}},
        {"51", 60234, 31,
         blank(5000, {{0, cat({words({1501, 421}), new_function(), words({491, 29, 298}), "^[."})}}), 0, 0, 0,
         {{0, 1}, {7, 1}, {8, 1}, {11, 1}, {12, 6}, {13, 1}, {19, 1}, {31, 1}, {40, 1}, {42, 1}}},
        {"53", 60237, 31, blank(5000, {{0, words({393, 236, 134, 843, 843}) + rep(298, 8)}}), 0, 0, 0,
         {{5, 11}, {6, 11}, {7, 1}, {9, 6}, {13, 11}, {14, 1}, {19, 1}, {25, 1}, {31, 1}, {32, 6}, {35, 11}}},
        {"54", 60238, 31,
         blank(70000, {{0, words({592, 1407, 101, 1031, 135, 1174, 393})}, {1000, run_of(',', 12000)}}), 0, 0, 0,
         {{12, 6}}},
        {"55", 60239, 31,
         blank(3000, {{0, words({101, 116, 829, 15, 1347, 1282, 1646, 1174, 168, 206, 134, 1012, 236, 1179, 547, 382,
                                 298})}}),
         0, 0, 0, {}},
        {"56", 60242, 31, blank(1000, {{0, words({1451, 1347, 1646, 182, 716, 164, 916, 189, 393, 135, 507})}}), 0, 0, 0,
         {}},
        {"57", 60243, 31, blank(9000, {{0, words({1174, 393, 298})}, {100, run_of('=', 100)}}), 0, 0, 0,
         {{7, 11}, {5, 16}, {9, 11}, {13, 16}, {33, 21}, {35, 16}, {8, 120}, {38, 120}, {39, 250}}},
        {"58", 60244, 31, blank(20000, {{0, new_function()}, {100, repeated("[]", 100)}}), 0, 17000, 0,
         {{5, 6}, {8, 1}, {7, 50}, {19, 50}, {10, 100}, {17, 100}, {41, 60}}},
        {"59", 60245, 31, blank(3000, {{0, words({701, 168})}}), 0, 0, 0,
         {{6, 40}, {10, 40}, {13, 5}, {14, 10}, {18, 10}, {27, 40}, {28, 40}, {35, 5}, {40, 20}, {19, 120}}},
        {"60", 60246, 31,
         blank(10000, {{0, new_function()},
                       {100, run_of('+', 20)},
                       {200, run_of('=', 30)},
                       {300, run_of('\'', 50)},
                       {400, run_of('[', 120)},
                       {600, run_of('.', 10)},
                       {700, run_of('(', 20)}}),
         0, 0, 0, {{42, 1}, {5, 10}, {7, 20}, {19, 20}, {17, 30}, {28, 20}}},
    };
    for (const Firing& c : cases) check(c);
}

// The rules missing from this table are tested above, on pages, or in the test of rule 61 below.
// In rule 79 the filler is 'a', and word 189 at 599 is written without a separator, so it runs
// straight into the filler up to 3100. The pieces at 3100 and 3500 begin with a blank to keep
// their words apart from those bytes.
TEST_F(CommonRules4FiringTest, Rules61To83) {
    const Firing cases[] = {
        {"63", 60249, 31,
         blank(2000, {{0, words({189}) + "+="}, {100, repeated("''", 120)}, {1980, "+="}}), 0, 0, 0, {{4, 100}}},
        {"64", 60250, 31, blank(2000, {{0, words({393, 1179, 1012, 1031, 503, 491, 15, 168, 382})}}), 0, 0, 0, {}},
        {"65", 60251, 31,
         blank(2000, {{0, words({1501, 503, 393})}, {100, cat({"'", run_of('a', 900), "'"})}, {1950, new_function()}}),
         0, 0, 0, {{12, 1}, {18, 1}, {26, 1}, {29, 1}, {42, 1}}},
        {"66", 60252, 31,
         blank(20000, {{0, cat({words({1501, 843}), rep(135, 2), rep(1031, 6), rep(491, 6)})},
                       {19500, repeated("[]", 150)}}),
         0, 0, 0, {{5, 10}, {12, 60}, {19, 60}, {41, 60}, {46, 60}, {28, 60}, {50, 60}, {10, 50}}},
        {"67", 60253, 31,
         blank(20000, {{0, cat({words({1501}), new_function(), words({701, 843})})},
                       {100, run_of('\'', 1200)},
                       {2000, repeated("[]", 100)},
                       {19900, "a[0]("}}),
         0, 0, 0, {{5, 10}, {48, 60}, {28, 100}, {10, 40}, {7, 300}, {19, 300}}},
        {"68", 60254, 31, blank(2000, {{0, words({168, 393, 1179, 1012, 701, 135, 1031, 843})}}), 0, 0, 0,
         {{4, 1}, {5, 1}, {12, 1}, {18, 5}, {31, 1}, {49, 1}, {25, 1}, {42, 1}, {44, 1}}},
        {"69", 60255, 31,
         blank(3000, {{0, cat({words({1501, 916, 1451, 1282}), rep(1031, 5), rep(491, 3), words({298}), "^"})},
                      {1000, repeated("()", 50)},
                      {2900, repeated("a[0](", 6)}}),
         0, 0, 0, {{0, 1}, {9, 6}, {38, 6}, {39, 6}, {35, 1}, {19, 21}, {13, 25}}},
        {"70", 60256, 31,
         blank(9000, {{0, cat({words({1501, 168, 843}), "]", run_of(')', 10)})},
                      {100, run_of('+', 300)},
                      {500, run_of('\'', 450)}}),
         0, 0, 0, {{5, 1}, {12, 1}, {42, 1}, {47, 1}, {18, 300}}},
        {"71", 60257, 31,
         blank(40000, {{0, rep(1031, 11) + rep(491, 11)},
                       {1000, repeated("[]", 500)},
                       {3000, run_of('\'', 2000)},
                       {39500, rep(1501, 6)}}),
         0, 0, 0, {{5, 1}, {35, 1}, {37, 1}, {43, 1}, {44, 1}, {19, 300}, {17, 300}, {10, 300}}},
        {"72", 60258, 31,
         blank(9000, {{0, cat({words({1501}), rep(1031, 10), rep(491, 10), words({843})})},
                      {1000, run_of('=', 20)},
                      {1100, run_of('[', 20)},
                      {1200, run_of('(', 60)},
                      {1300, run_of('\'', 30)}}),
         0, 0, 0, {{5, 20}, {9, 20}, {42, 1}, {51, 1}, {8, 50}, {12, 100}}},
        {"75", 20382, 27,
         blank(2000, {{300, words({314, 1019, 1232})}, {500, words({1329})}, {700, words({1232, 15, 657, 259})}}), 0,
         0, 0, {}},
        {"78", 20388, 27,
         blank(40000, {{0, rep(1501, 100)},
                       {1000, run_of('=', 105)},
                       {2000, run_of('"', 150)},
                       {39970, words({154})}}),
         0, 0, 0, {}},
        {"79", 20394, 38,
         compose(5000, {{0, words({981, 512, 1285})},
                        {200, words({1561, 491, 491, 236, 236, 236})},
                        {599, words({189}, "")},
                        {3100, cat({" ", words({512, 236})})},
                        {3500, cat({" ", words({1031, 512, 1285, 512, 1285, 236, 491, 1031, 298, 656, 1285, 491, 189})})}},
                 'a'),
         0, 0, 0, {}},
        {"80", 20395, 38,
         blank(4000, {{0, words({806, 123, 310, 955})},
                      {100, words({334, 397, 152})},
                      {130, words({123, 407})},
                      {500, words({1720})},
                      {520, words({334, 181})},
                      {2000, words({314, 334, 433, 1487, 848})}}),
         0, 0, 0, {}},
        {"83", 20380, 27,
         blank(10000, {{0, words({1174})}, {100, words({168, 1501})}, {1000, words({1463})}, {3000, "{"}, {9995, "}"}}),
         0, 6000, 0, {}},
    };
    for (const Firing& c : cases) check(c);
}

// 61 reads the scan text apart from the working text: 40000 bytes against 12000.
TEST_F(CommonRules4FiringTest, Rule61WithAScanTextThreeTimesTheWorkingText) {
    // check() cannot be used because it sets one text, while this rule compares two sizes: 40000 /
    // 12000 is about 3.3. The scan text is nothing but blanks, so the words can be found only in
    // the working text.
    const std::string working = blank(12000, {{0, words({701, 656, 134, 236, 1501})}, {100, "."}, {11990, "a[0]("}});
    set_texts(run_of(' ', 40000), working, working);
    set_counts(5000, 0, 0);
    punctuation->count[40] = 100;
    state.counts_filled = 1;
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60247});
    EXPECT_EQ(class_of(60247), 31);
}

// The element rules on pages: the page, its expected code and class.
TEST_F(CommonRules4FiringTest, ElementRulesOnPages) {
    // Twelve short paragraphs, added to the pages of rules 40 and 41 to give them elements besides
    // the script.
    const std::string paragraphs = repeated("<p>x</p>", 12);
    const std::string rule40_script =
        blank(520, {{0, words({189, 168, 168, 491, 1172, 236, 1561, 689, 512, 1535, 1232, 1444, 185})}, {500, words({1451})}});
    // The 300 digits are all hex digits, so this script is far above the limit that the boundary
    // test of rule 41 approaches byte by byte.
    const std::string rule41_script =
        cat({word(1444), "[ ", words({1232, 15, 657, 1327, 657}), fill("0123456789", 300)});
    const std::string rule52_script = blank(
        1100, {{0, cat({words({1117, 599, 394, 289, 1170}), "'a' ", words({1402, 298})})}});
    std::string rule82_script = repeated(word(1501) + " a=1; ", 10);
    // The old value is copied into the first piece before the assignment, so the ten assignments
    // end up at the start of the 9000 blanks.
    rule82_script = blank(9000, {{0, rule82_script},
                                 {2000, repeated("=;", 5)},
                                 {5000, words({168, 1031, 491})},
                                 {8700, words({154})}});
    const std::string rule81_words =
        blank(5000, {{0, words({323, 1444, 111, 783, 1528, 465, 531, 1617, 1678})},
                     {200, words({783, 1528, 465, 1065, 465, 1281, 1065, 465, 1281, 1065, 1031})},
                     {500, words({314, 168, 91, 433, 168, 1281})},
                     {700, rep(314, 3)}});
    // Same idea as the table of single texts, but with a page for each rule and no counters,
    // because these rules look at elements as well as words.
    const struct {
        const char* rule;
        u32 code;
        i32 name_class;
        std::string page;
    } cases[] = {
        {"40", 20366, 38, cat({"<script>", rule40_script, "</script>", paragraphs})},
        {"41", 20368, 38, cat({"<html><body><script>", rule41_script, "</script>", paragraphs, "</body></html>"})},
        {"52", 60233, 42,
         cat({"<html><body><p id=\"x\">t</p><script>", rule52_script, "</script><script>y</script></body></html>"})},
        {"81", 20397, 38,
         cat({"<html><head><link rel=\"", words({531, 1617}), "\" href=\"", words({1327, 531, 511, 1617}),
              "\"><script src=\"", words({1117, 594}), "\"></script><script src=\"", words({1117, 1477, 150}),
              "\"></script><script>", rule81_words, "</script>", repeated("<script>x</script>", 3), "</head><body></body></html>"})},
        {"82", 20398, 27, cat({"<html><head></head><body><p>x</p><script>", rule82_script, "</script></body></html>"})},
    };
    // set_counts() writes zeros into the three features after the page is in place, so the result
    // does not depend on digit, letter or punctuation totals. The counters are marked as filled
    // without any value being written.
    for (const auto& c : cases) {
        set_page(c.page);
        set_counts(0, 0, 0);
        state.counts_filled = 1;
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule;
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
    }
}

}  // namespace

namespace {

// 81: the link (opened with `link_open`), the marker script, the second script and the words.
std::string rule81_page(const char* link_open) {
    // `link_open` is the part that varies: "<link" or "</link", with the same attributes after it.
    // Together with the two scripts that have a source, the one with the words and the three short
    // ones, the page has six script elements.
    const std::string words81 = blank(5000, {{0, words({323, 1444, 111, 783, 1528, 465, 531, 1617, 1678})},
                                             {200, words({783, 1528, 465, 1065, 465, 1281, 1065, 465, 1281, 1065, 1031})},
                                             {500, words({314, 168, 91, 433, 168, 1281})},
                                             {700, rep(314, 3)}});
    return cat({"<html><head>", link_open, " rel=\"", words({531, 1617}), "\" href=\"", words({1327, 531, 511, 1617}),
                "\"><script src=\"", words({1117, 594}), "\"></script><script src=\"", words({1117, 1477, 150}),
                "\"></script><script>", words81, "</script>", repeated("<script>x</script>", 3),
                "</head><body></body></html>"});
}

// 28: the words of its conditions, twelve calls of word 189 in a row ending `tail` bytes before
// the end of the 8192 bytes.
std::string rule28_tail_text(i32 tail) {
    // The twelve calls take 120 bytes, ten each, so the block starts at 8192 - tail - 120 and the
    // last call starts ten bytes before its end. A tail of 10 puts that last call at 8172, a tail
    // of 11 at 8171.
    return compose(8192, {{5000, words({1451, 916})}, {6000, words({168, 491})},
                          {8192 - tail - 120, repeated(word(189) + "(abc);", 12)}});
}

// 41: the words, then digits and 'z' bytes so that the first 299 bytes hold `hex` hex digits, and
// `last` as the 300th byte.
std::string rule41_script(i32 hex, char last) {
    // The fixed words already contain some hex digits, so they are counted first and only the
    // difference is added. 'z' is not a hex digit and fills up to 299 bytes without changing the
    // count. `hex` must be at least what the words hold, and the text must not pass 299 bytes
    // before the padding.
    std::string text = cat({word(1444), "[ ", words({1232, 15, 657, 1327, 657})});
    i32 have = 0;
    // The cast matters because std::isxdigit is undefined for negative values, which a plain char
    // can have.
    for (char ch : text) have += std::isxdigit(static_cast<unsigned char>(ch)) ? 1 : 0;
    text += fill("0123456789", hex - have);
    text.append(static_cast<size_t>(299) - text.size(), 'z');
    return text + last;
}

// Turns a run into a yes or no answer, so that two neighbouring values of one limit can stand side
// by side in a test.
class CommonRules4BoundaryTest : public CommonRules4FiringTest {
protected:
    // True only when the list is exactly this one code. The status is checked inside, so a run
    // that fails outright is noticed even where the caller expects false.
    bool fires(const std::string& text, u32 code, const std::vector<std::pair<i32, i32>>& counters, i32 digits = 0,
               i32 punct = 0) {
        set_text(text);
        set_counts(digits, 0, punct);
        for (const auto& [k, v] : counters) punctuation->count[k] = v;
        state.counts_filled = 1;
        EXPECT_EQ(run(), STATUS_OK);
        return codes() == std::vector<u32>{code};
    }
    // The page version of fires(): the features are zeroed after the page is set and no counters
    // are written.
    bool page_fires(const std::string& page, u32 code) {
        set_page(page);
        set_counts(0, 0, 0);
        state.counts_filled = 1;
        EXPECT_EQ(run(), STATUS_OK);
        return codes() == std::vector<u32>{code};
    }
};

// The string limits of rule 15 are exclusive at both ends: 7000 and 9000 bytes fail while 7001 and
// 8999 fire. The surrounding words and counters are those of the firing case, so only the string
// length can change the answer.
TEST_F(CommonRules4BoundaryTest, QuotedStringBoundaries) {
    // 15: a string of 7001..8999 bytes.
    EXPECT_FALSE(fires(rule15_text(7000), 60202, rule15_counters()));
    EXPECT_TRUE(fires(rule15_text(7001), 60202, rule15_counters()));
    EXPECT_TRUE(fires(rule15_text(8999), 60202, rule15_counters()));
    EXPECT_FALSE(fires(rule15_text(9000), 60202, rule15_counters()));
    // 19: the '(' before the quote counts from offset 1.
    EXPECT_FALSE(fires(rule19_text("('"), 60205, rule19_counters()));
    // The leading blank moves the '(' from offset 0 to offset 1, the only difference from the line
    // before.
    EXPECT_TRUE(fires(rule19_text(" ('"), 60205, rule19_counters()));
}

// The two texts differ by one byte in the position of the block. With the last call at 8172 the
// rule does not fire; at 8171 that call is counted too and it does.
TEST_F(CommonRules4BoundaryTest, Rule28CallsNearTheEnd) {
    // The last call's pass looks at it only when it starts 20 bytes or more before the end.
    EXPECT_FALSE(fires(rule28_tail_text(10), 20359, {}, 0, 3000));
    EXPECT_TRUE(fires(rule28_tail_text(11), 20359, {}, 0, 3000));
}

// 20000 / 6 is 3333 in integer arithmetic. The second word at 3833 makes a gap of exactly 3333,
// which is not enough; at 3834 the gap is 3334 and the rule fires.
TEST_F(CommonRules4BoundaryTest, Rule29GapAboveASixth) {
    EXPECT_FALSE(fires(rule29_text(500 + 20000 / 6), 20360, {}, 1000));
    EXPECT_TRUE(fires(rule29_text(501 + 20000 / 6), 20360, {}, 1000));
}

// Both scripts have 151 hex digits in their first 300 bytes. In the first, one of them is the
// 300th byte, so only 150 count, and 150 is not more than half of 300. In the second, all 151 lie
// within the first 299 bytes and the rule fires.
TEST_F(CommonRules4BoundaryTest, Rule41NeverCountsTheLastByte) {
    const std::string paragraphs = repeated("<p>x</p>", 12);
    const auto page = [&](i32 hex, char last) {
        return cat({"<html><body><script>", rule41_script(hex, last), "</script>", paragraphs, "</body></html>"});
    };
    EXPECT_FALSE(page_fires(page(150, '0'), 20368));
    EXPECT_TRUE(page_fires(page(151, 'z'), 20368));
}

// The two pages are the same but for the slash, so the attributes of an end tag must not count as
// those of a link.
TEST_F(CommonRules4BoundaryTest, Rule81ReadsLinkStartTagsOnly) {
    EXPECT_TRUE(page_fires(rule81_page("<link"), 20397));
    EXPECT_FALSE(page_fires(rule81_page("</link"), 20397));
}

// The rule compares neighbouring occurrences of word 1501. A single one has no neighbour, so there
// is no comparison that could fail and the rule fires. The page case for this rule uses ten
// occurrences and covers the comparisons themselves.
TEST_F(CommonRules4BoundaryTest, Rule82WithOneOccurrenceHasNoPassToFail) {
    const std::string script = blank(9000, {{0, word(1501) + " a=1;"},
                                            {2000, "==;;"},
                                            {5000, words({168, 1031, 491})},
                                            {8700, words({154})}});
    EXPECT_TRUE(page_fires(cat({"<html><head></head><body><p>x</p><script>", script, "</script></body></html>"}),
                           20398));
}

// 74 and 73 both holding: 74 first; with its code suppressed, 73. Rule 73's words sit in a string
// (the page's script text loses its comment lines). Rules 10 and 9 (word 168 once to three times
// against five to ten times) and rules 52 and 51 (an html page against none) never hold together,
// so their order has no case.
TEST_F(CommonRules4BoundaryTest, Rule74IsReportedBeforeRule73) {
    // Rule 73's text goes into a string assigned after rule 74's words, so one page satisfies both
    // rules and the order in the function decides which is reported.
    const std::string page = rule74_page(true, cat({"a=\"", rule73_text(60), "\";"}));
    EXPECT_TRUE(page_fires(page, 20379));
    // The second call sets the same page again and gets rule 73's code, which proves that rule 73
    // held all along and was only hidden by rule 74 being reported first.
    suppress(20379);
    EXPECT_TRUE(page_fires(page, 20381));
}

}  // namespace
