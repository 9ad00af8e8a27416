// The PDF image, link and document rules and their stage: each rule fired, the near misses of its
// windows, the walks of the document rules, the host blocks they ask for and the report protocol.
#include "module/stages.h"
#include "rules/script/pdf_object_rules.h"
#include "tests/rules/pdf_part_fixture.h"

namespace {

// `total` bytes whose first `hashed` bytes have the host hash `target`.
std::string hashed_head(i32 hashed, u32 target, i32 total) {
    // forge_hash adds four bytes that bring the hash to `target`, so the noise before them is four
    // shorter: for 200 hashed bytes it is 196 + 4. `hashed` must be at least 4 and `total` no
    // smaller than `hashed`.
    std::string out = forge_hash(noise(hashed - 4, target), target);
    // Lies behind the hashed part, so the total can move across an edge, as from 8192 to 8193,
    // without changing the hash.
    out += noise(total - hashed, 7);
    return out;
}

class PdfRulesTest : public PdfPartTest {};

// ---- Images ---------------------------------------------------------------------------------

struct ImageCase {
    const char* name;
    i64 N;
    u32 K;
    std::string raw;
    u32 expect;
};

TEST_F(PdfRulesTest, ImageRules) {
    // Shared by the rows that vary N or K. Its 9000 bytes are above the 8193 that rule 1 needs, so
    // the raw length does not interfere.
    const std::string r1 = hashed_head(200, 0x22DB59A2, 9000);
    // Rule 1 accepts two ranges of N: 8001 and 11999 hit in the first, 20001 and 59999 in the
    // second, and 12000 falls between them. Its container must be above 32768 and below 2097152.
    // Rule 2 takes N from 262145 to below 524288 and needs 1024 raw bytes to hash; with 1023 it
    // does not hash at all.
    const std::vector<ImageCase> cases = {
        {"1 at 11999", 11999, 40000, r1, 21013},
        {"1 at 12000", 12000, 40000, r1, 0},
        {"1 at 8001", 8001, 40000, r1, 21013},
        {"1 at 8000", 8000, 40000, r1, 0},
        {"1 at 20001", 20001, 40000, r1, 21013},
        {"1 at 59999", 59999, 40000, r1, 21013},
        {"1 at 60000", 60000, 40000, r1, 0},
        {"1 container 32768", 11999, 32768, r1, 0},
        {"1 container 32769", 11999, 32769, r1, 21013},
        {"1 container 2097152", 11999, 2097152, r1, 0},
        {"1 second hash", 11999, 40000, hashed_head(200, 0xA95E8205, 9000), 21013},
        {"1 third hash", 11999, 40000, hashed_head(200, 0x41D8E77A, 9000), 21013},
        {"1 other hash", 11999, 40000, hashed_head(200, 0x41D8E77B, 9000), 0},
        {"1 raw text of 8192", 11999, 40000, hashed_head(200, 0x22DB59A2, 8192), 0},
        {"1 raw text of 8193", 11999, 40000, hashed_head(200, 0x22DB59A2, 8193), 21013},
        {"2 at 262145", 262145, 262145, hashed_head(1024, 0xE43C33D5, 20480), 21150},
        {"2 at 262144", 262144, 262145, hashed_head(1024, 0xE43C33D5, 20480), 0},
        {"2 at 524288", 524288, 262145, hashed_head(1024, 0xE43C33D5, 20480), 0},
        {"2 container 262144", 300000, 262144, hashed_head(1024, 0x3342AFB8, 20480), 0},
        {"2 a raw text of exactly 1024", 300000, 2097151, hashed_head(1024, 0x63AEE0B9, 1024),
         21150},
        {"2 a raw text of 1023 is not hashed", 300000, 2097151, hashed_head(1020, 0x63AEE0B9, 1023),
         0},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty list, so its expected vector is the complete result.
        fresh_list();
        set_texts("image", c.raw, "", c.N);
        state.content_type = CONTENT_PDF_IMAGE;
        state.container_value = c.K;
        // Goes through the stage, which shows that it hands an image part on to the image rules.
        EXPECT_EQ(stage_pdf_object_rules(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), c.expect ? std::vector<u32>{c.expect} : std::vector<u32>{});
    }
    // More hashes that rule 2 accepts. N and K are both 300000, inside its windows, so the hash is
    // the one thing that varies.
    for (const u32 h : {0x7A82F981u, 0xA4D083F6u, 0xA77963D6u, 0xBB29C85Du}) {
        fresh_list();
        set_texts("image", hashed_head(1024, h, 2000), "", 300000);
        state.content_type = CONTENT_PDF_IMAGE;
        state.container_value = 300000;
        EXPECT_EQ(rules_pdfimage_set1(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), std::vector<u32>{21150}) << std::hex << h;
    }
}

TEST_F(PdfRulesTest, ImageFrameAndProtocol) {
    set_texts("image", hashed_head(200, 0x22DB59A2, 9000), "", 11999);
    state.container_value = 40000;
    // The text meets rule 1, but the content type is another one: the set answers OK and reports
    // nothing.
    state.content_type = CONTENT_PDF_LINK;
    EXPECT_EQ(rules_pdfimage_set1(&state, list), STATUS_OK);
    state.content_type = CONTENT_PDF_IMAGE;
    EXPECT_EQ(rules_pdfimage_set1(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_pdfimage_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_TRUE(codes().empty());
    // With its code suppressed a rule that holds leaves the list empty, and the status is still
    // OK.
    suppress(21013);
    EXPECT_EQ(rules_pdfimage_set1(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    test_host_clear_suppressed(host);
    test_host_fail_allocation(host, 1);
    // The same text with the suppression lifted. The status of the failed report reaches the
    // caller, which also shows that the rule did hold in the runs before.
    EXPECT_EQ(rules_pdfimage_set1(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
}

// ---- Links ----------------------------------------------------------------------------------

// A head block of 20480 bytes for both link rules: its first 368 and first 430 bytes have the
// hashes they ask for, and the rest is noise unless `flat_from` is given.
std::string link_container(i32 block = 20480, i32 flat_from = -1) {
    // The two hashes are forged from the inside out: 364 + 4 = 368 bytes for the first, then 368 +
    // 58 + 4 = 430 for the second. The second step only appends, so the first hash stays valid;
    // forging in the other order would break it.
    std::string head = forge_hash(noise(364, 3), 0x60955C53);
    head = forge_hash(cat({head, noise(58, 4)}), 0x0A26EA02);
    std::string out = cat({head, noise(block - 430, 5)});
    // Overwrites from `flat_from` to the end with one repeated byte and keeps the length. It must
    // be 430 or more, or the forged hashes are lost.
    if (flat_from >= 0)
        out.replace(static_cast<size_t>(flat_from), out.size() - flat_from, out.size() - flat_from,
                    'a');
    return out;
}

struct LinkRuleCase {
    const char* name;
    i32 length;  // |T|
    u32 K;
    // Held as u32 so that the hashes can be written in hex, and cast to i32 when stored as number
    // features.
    u32 f15043;
    u32 f15046;
    std::string container;
    u32 expect;
};

TEST_F(PdfRulesTest, LinkRules) {
    const std::string full = link_container();
    // Rule 1 takes lengths 21 to 24 and rule 2 reaches up to 49. The flat rows show which part of
    // the block matters: flat bytes from 1024 on defeat rule 1, while from 5120 on they leave it
    // intact but defeat rule 2, which therefore depends on bytes further back. Both need the full
    // 20480 bytes.
    const std::vector<LinkRuleCase> cases = {
        {"1 at 24", 24, 40001, 0xA93C5423, 0, full, 21151},
        {"1 at 21", 21, 1048575, 0xA93C5423, 0, full, 21151},
        {"1 at 25", 25, 40001, 0xA93C5423, 0, full, 0},
        {"1 at 20", 20, 40001, 0xA93C5423, 0, full, 0},
        {"1 container 40000", 24, 40000, 0xA93C5423, 0, full, 0},
        {"1 other host hash", 24, 40001, 0xA93C5424, 0, full, 0},
        {"1 head block of 20479", 24, 40001, 0xA93C5423, 0, link_container(20479), 0},
        {"1 flat bytes in 1024..5120", 24, 40001, 0xA93C5423, 0, link_container(20480, 1024), 0},
        {"1 flat bytes from 5120 only", 24, 40001, 0xA93C5423, 0, link_container(20480, 5120),
         21151},
        {"2 at 31", 31, 32769, 0, 0xC953660E, full, 21166},
        {"2 at 49", 49, 131071, 0, 0xC953660E, full, 21166},
        {"2 at 50", 50, 131071, 0, 0xC953660E, full, 0},
        {"2 container 131072", 31, 131072, 0, 0xC953660E, full, 0},
        {"2 other domain hash", 31, 32769, 0, 0xC953660F, full, 0},
        {"2 head block of 20479", 31, 32769, 0, 0xC953660E, link_container(20479), 0},
        {"2 flat bytes from 5120", 31, 32769, 0, 0xC953660E, link_container(20480, 5120), 0},
    };
    for (const LinkRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_list();
        // The content is meaningless on purpose: the rules take the text's length and the two hash
        // features, which are set by hand below.
        set_text(std::string(static_cast<size_t>(c.length), 'l'));
        state.content_type = CONTENT_PDF_LINK;
        fresh_features();
        features_set_number(features, 15043, static_cast<i32>(c.f15043));
        features_set_number(features, 15046, static_cast<i32>(c.f15046));
        place("a link", c.container, c.K);
        // Called directly and not through the stage, because the stage would first run the feature
        // writer on this text.
        EXPECT_EQ(rules_pdfuri_set1(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), c.expect ? std::vector<u32>{c.expect} : std::vector<u32>{});
    }
}

TEST_F(PdfRulesTest, LinkFrame) {
    set_text(std::string(24, 'l'));
    state.content_type = CONTENT_PDF_LINK;
    features_set_number(features, 15043, static_cast<i32>(0xA93C5423u));
    place("a link", link_container(), 40001);
    // No list: 0 while no rule holds, the report's failure once one does.
    state.container_value = 40000;
    EXPECT_EQ(rules_pdfuri_set1(&state, nullptr), STATUS_OK);
    state.container_value = 40001;
    EXPECT_EQ(rules_pdfuri_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
    // No container: the rule does not hold.
    place("a link", link_container(), 40001, false);
    EXPECT_EQ(rules_pdfuri_set1(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    ScanState copy = state;
    copy.services = nullptr;
    EXPECT_EQ(rules_pdfuri_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.scan_text = nullptr;
    EXPECT_EQ(rules_pdfuri_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.features = nullptr;
    EXPECT_EQ(rules_pdfuri_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.content_type = CONTENT_PDF_IMAGE;
    EXPECT_EQ(rules_pdfuri_set1(&copy, list), STATUS_OK);
}

// ---- Documents ------------------------------------------------------------------------------

std::string producer(const std::string& value) { return cat({"/", word2(550), value}); }

struct DocCase {
    const char* name;
    i64 N;
    std::string text;
    u32 expect;
};

TEST_F(PdfRulesTest, DocumentRuleOne) {
    const std::string entry = producer(cat({" (", word2(300), " 1.0)"}));
    // The text must be 151 to 499 bytes long and begin with '<'. In 151 bytes the word is found at
    // offset 100 but not at 101, so its start must leave 51 bytes to the end. A '/' between the
    // name and the word ends the search, and a word before the entry does not count.
    const std::vector<DocCase> cases = {
        {"hit", 50000, compose(200, {{0, "<"}, {20, entry}}), 21152},
        {"size 40000", 40000, compose(200, {{0, "<"}, {20, entry}}), 0},
        {"size 2097151", 2097151, compose(200, {{0, "<"}, {20, entry}}), 21152},
        {"not '<' first", 50000, compose(200, {{0, "["}, {20, entry}}), 0},
        {"150 bytes", 50000, compose(150, {{0, "<"}, {20, entry}}), 0},
        {"151 bytes", 50000, compose(151, {{0, "<"}, {20, entry}}), 21152},
        {"499 bytes", 50000, compose(499, {{0, "<"}, {20, entry}}), 21152},
        {"500 bytes", 50000, compose(500, {{0, "<"}, {20, entry}}), 0},
        {"151 bytes, the word at 100", 50000,
         compose(151, {{0, "<"}, {80, producer(" ")}, {100, word2(300)}}), 21152},
        {"151 bytes, the word at 101", 50000,
         compose(151, {{0, "<"}, {80, producer("  ")}, {101, word2(300)}}), 0},
        {"a '/' before the word", 50000,
         compose(200, {{0, "<"}, {20, producer(cat({" /x ", word2(300)}))}}), 0},
        {"the word before the entry", 50000,
         compose(200, {{0, "<"}, {10, word2(300)}, {40, producer(" ")}}), 0},
        {"the word right after the name", 50000,
         compose(200, {{0, "<"}, {20, producer(word2(300))}}), 21152},
    };
    for (const DocCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_list();
        // The raw text is just "raw", far too short for rule 2, so a report here can only come
        // from rule 1.
        set_texts(c.text, "raw", "", c.N);
        state.content_type = CONTENT_PDF_DOCUMENT;
        EXPECT_EQ(stage_pdf_object_rules(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), c.expect ? std::vector<u32>{c.expect} : std::vector<u32>{});
    }
}

TEST_F(PdfRulesTest, ASuppressedDocumentRuleReportsAgainAtALaterMatch) {
    // Word 300 stands three times in one value, which gives the rule three places to match.
    const std::string value = cat({" (", word2(300), " ", word2(300), " ", word2(300), ")"});
    set_texts(compose(200, {{0, "<"}, {20, producer(value)}}), "raw", "", 50000);
    state.content_type = CONTENT_PDF_DOCUMENT;
    suppress(21152);
    EXPECT_EQ(rules_pdfdoc_set1(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    const std::vector<u32> asked = test_object_suppression_queries(object);
    // The empty list would look the same after one attempt or three. The count of queries shows
    // that a suppressed match does not end the walk: the rule asks again at each of the three
    // words.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 21152u), 3);
}

// The raw text rule 2 asks for, and an object whose tail block ends in E.
std::string raw_document(i32 size = 20000) {
    // The '5' of "%PDF-1.5" is the byte at offset 7 that a later case changes. The noise fills
    // offset 1024 to the end, so `size` must be at least 1024.
    return compose(size, {{0, "%PDF-1.5"}, {23, word2(532)}, {1024, noise(size - 1024, 9)}});
}
std::string tail_object(const std::string& e, i32 object_size = 40000) {
    // For the default size this is 19520 bytes of 'h' followed by a tail block of 4096 + 15872 +
    // 512 = 20480 bytes. `e` must be exactly 512 bytes long, or the noise no longer sits at the
    // start of the tail block.
    return cat({std::string(static_cast<size_t>(object_size - 20480), 'h'), noise(4096, 11),
                std::string(20480 - 4096 - 512, '.'), e});
}
// A line of script: word 180, the base64 alphabet (word 493) and word 197, padded to `length`.
std::string script_line(i32 length, bool with_words = true) {
    std::string line =
        with_words ? cat({word2(180), " ", word2(493), " ", word2(197), "1"}) : word2(180);
    // Cuts as well as pads: a line of 60 bytes cannot hold the 64 characters of the alphabet, so
    // it does not carry the three words.
    line.resize(static_cast<size_t>(length), ' ');
    return line;
}

struct TailCase {
    const char* name;
    std::string e;  // the last 512 bytes of the tail block
    u32 expect;
};

TEST_F(PdfRulesTest, DocumentRuleTwo) {
    // A line counts from 101 bytes on, its line feed included. The one at 411 ends exactly at 411
    // + 101 = 512 and needs no break, the one at 412 has 100 bytes left, and 99 bytes plus a line
    // feed make 100 and are skipped. Short lines are passed over, but the first long one settles
    // the result: the good line at 200 is not reached when a long line without the words comes
    // first.
    const std::vector<TailCase> cases = {
        {"a long line", compose(512, {{100, cat({script_line(150), "\n"})}}), 21169},
        {"a line of 101 bytes at 411, no break", compose(512, {{411, script_line(101)}}), 21169},
        {"a line at 412", compose(512, {{412, script_line(100)}}), 0},
        {"a line of exactly 100 bytes with its LF is skipped",
         compose(512, {{100, cat({script_line(99), "\n"})}}), 0},
        {"a short line, then a long one",
         compose(512, {{0, cat({script_line(60), "\r\n"})}, {200, cat({script_line(150), "\n"})}}),
         21169},
        {"the first long line decides",
         compose(512,
                 {{0, cat({script_line(150, false), "\n"})}, {200, cat({script_line(150), "\n"})}}),
         0},
        {"no word 197 in the line", compose(512, {{100, cat({word2(180), " ", word2(493)})}}), 0},
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_list();
        // The five bytes of "<doc>" are too few for rule 1, which leaves rule 2 alone to report.
        set_texts("<doc>", raw_document(), "", 50000);
        state.content_type = CONTENT_PDF_DOCUMENT;
        // Rule 2 reads the tail of the part's own object, so no container is given.
        place(tail_object(c.e), "", 0, false);
        EXPECT_EQ(rules_pdfdoc_set1(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), c.expect ? std::vector<u32>{c.expect} : std::vector<u32>{});
    }
}

TEST_F(PdfRulesTest, DocumentRuleTwoRawTextAndTailBlock) {
    const std::string e = compose(512, {{100, cat({script_line(150), "\n"})}});
    struct Case {
        const char* name;
        i64 N;
        std::string raw;
        std::string object;
        bool no_handle;
        Status status;
        u32 expect;
    };
    std::string not_five = raw_document();
    // Changes the last character of the version and nothing else, so a miss is due to this byte.
    not_five[7] = '4';
    std::string flat_tail = tail_object(e);
    // Replaces the 4096 noise bytes at 40000 - 20480 = 19520, the start of the tail block, with
    // one repeated byte. The length is unchanged, so the script line keeps its place at the end.
    flat_tail.replace(40000 - 20480, 4096, 4096, 'f');
    // N must be above 30720 and below 131072, and the raw text longer than 16384 bytes. The two
    // rows without a handle show the order of work: the object is asked for once the raw tests
    // have passed, so the missing handle gives STATUS_UNAVAILABLE there, but plain OK when R[7]
    // already refuses. An empty tail block is a miss and not an error.
    const std::vector<Case> cases = {
        {"hit at 30721", 30721, raw_document(), tail_object(e), false, STATUS_OK, 21169},
        {"size 30720", 30720, raw_document(), tail_object(e), false, STATUS_OK, 0},
        {"size 131072", 131072, raw_document(), tail_object(e), false, STATUS_OK, 0},
        {"raw text of 16384", 50000, raw_document(16384), tail_object(e), false, STATUS_OK, 0},
        {"raw text of 16385", 50000, raw_document(16385), tail_object(e), false, STATUS_OK, 21169},
        {"R[7] is not '5'", 50000, not_five, tail_object(e), false, STATUS_OK, 0},
        {"no handle", 50000, raw_document(), tail_object(e), true, STATUS_UNAVAILABLE, 0},
        {"no handle, raw tests fail", 50000, not_five, tail_object(e), true, STATUS_OK, 0},
        {"an empty tail block", 50000, raw_document(), "", false, STATUS_OK, 0},
        {"a tail block of 20000", 50000, raw_document(), tail_object(e).substr(20480 + 480), false,
         STATUS_OK, 0},
        {"a flat start of the tail block", 50000, raw_document(), flat_tail, false, STATUS_OK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_list();
        set_texts("<doc>", c.raw, "", c.N);
        state.content_type = CONTENT_PDF_DOCUMENT;
        place(c.object, "", 0, false);
        // Set for each row, false included, so that a handle left out for one row is not still
        // missing in the next.
        test_object_leave_out_handle(part, c.no_handle);
        // Run through the stage, which must pass the status of the rules on unchanged.
        EXPECT_EQ(stage_pdf_object_rules(&state, list), c.status);
        EXPECT_EQ(codes(), c.expect ? std::vector<u32>{c.expect} : std::vector<u32>{});
    }
}

TEST_F(PdfRulesTest, DocumentFrame) {
    // Meets rule 1, so the empty list at the end shows that neither the refused calls nor the call
    // with another content type reported.
    set_texts(compose(200, {{0, "<"}, {20, producer(cat({" ", word2(300)}))}}), "raw", "", 50000);
    state.content_type = CONTENT_PDF_DOCUMENT;
    EXPECT_EQ(rules_pdfdoc_set1(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_pdfdoc_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
    ScanState copy = state;
    copy.scan_text = nullptr;
    EXPECT_EQ(rules_pdfdoc_set1(&copy, list), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.content_type = CONTENT_PDF_IMAGE;
    EXPECT_EQ(rules_pdfdoc_set1(&copy, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(PdfRulesTest, TheStage) {
    EXPECT_EQ(stage_pdf_object_rules(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(stage_pdf_object_rules(&state, nullptr), STATUS_BAD_ARGUMENT);
    // Types this stage does not handle are accepted with OK, so a caller need not choose the stage
    // by content type.
    for (const i32 type : {CONTENT_HTML, CONTENT_JAVASCRIPT, CONTENT_XML_PART, CONTENT_PDF_FORM}) {
        state.content_type = type;
        EXPECT_EQ(stage_pdf_object_rules(&state, list), STATUS_OK);
    }
    // A link part: the features first, then the rules; a failure of the features ends the stage.
    set_text(cat({word2(312), "://host.example.com/a"}));
    state.content_type = CONTENT_PDF_LINK;
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(stage_pdf_object_rules(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_EQ(features_get_bytes(features, 18003, nullptr, nullptr), 0);
    // The same state again without the fault. The features now hold the link's text, which shows
    // that the stage itself ran the feature writer and that the failed run did not block a later
    // one.
    EXPECT_EQ(stage_pdf_object_rules(&state, list), STATUS_OK);
    EXPECT_GT(features_get_bytes(features, 18003, nullptr, nullptr), 0);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
