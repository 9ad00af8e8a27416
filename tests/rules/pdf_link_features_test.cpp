// The link-part features and the container-header test: every feature of a link with the edges
// of its form, scheme, walk and last segment, and the header's name, value and block edges.
#include <map>

#include "rules/script/pdf_object_rules.h"
#include "tests/rules/pdf_part_fixture.h"

namespace {

// Starts from 0xFFFFFFFF and is turned into an i32 because features_get_number returns signed
// values. The 32 bits are the same, so hashes with the top bit set appear as negative numbers on
// both sides of a comparison.
i32 crc(const std::string& s) {
    return static_cast<i32>(test_host_crc32(0xFFFFFFFFu, s.data(), static_cast<u32>(s.size())));
}

// A head block: filler with the name entry at `at`, a space, then `value` (its own parentheses
// and what follows them).
std::string header(i32 size, i32 at, const std::string& value) {
    return compose(size, {{at, cat({word2(177), " ", value})}});
}

// A value of exactly n bytes between the parentheses, beginning with word 107.
std::string value_of(i32 n) {
    std::string v = word2(107);
    // Pads with 'x' or cuts to n bytes. n must not be smaller than word 107, or the word itself is
    // cut and the value fails for another reason than its length.
    v.resize(static_cast<size_t>(n), 'x');
    // The blank after ')' is part of the form: a ')' without one does not end the value.
    return cat({"(", v, ") "});
}

class ContainerHeaderTest : public PdfPartTest {
protected:
    // With `value` left at 0 the container is exactly as long as the block. Passing another number
    // separates the two, which the rows on short and full blocks need.
    bool header_in(const std::string& block, u64 value = 0) {
        place("a part", block, value ? value : block.size());
        // Asks with the value that place() stored in the state, so block and container value come
        // from the same call.
        return featx_match_container_header(state.container_value, state.services);
    }
};

TEST_F(ContainerHeaderTest, NameValueAndBlockEdges) {
    struct Case {
        const char* name;
        std::string block;
        u64 value;  // 0: the block's length
        bool expect;
    };
    // 30 bytes lie well inside the accepted lengths, so rows that use this value test something
    // other than its length.
    const std::string v = value_of(30);
    // Value lengths of 21 and 49 pass, 20 and 50 do not. In the rows on printable bytes, word 107
    // supplies 10: with 11 bytes of 0x01 the value is 21 long, so the length is accepted and the
    // printable count alone refuses it; turning one 0x01 into 'x' makes 11 and passes. The block
    // must hold the smaller of the container's value and 20480 bytes: 100 bytes fail for 101, and
    // for 30000 a block of 20480 passes while 20479 fails.
    const std::vector<Case> cases = {
        {"a small container", header(100, 10, v), 0, true},
        {"value of 20", header(100, 10, value_of(20)), 0, false},
        {"value of 21", header(100, 10, value_of(21)), 0, true},
        {"value of 49", header(100, 10, value_of(49)), 0, true},
        {"value of 50", header(100, 10, value_of(50)), 0, false},
        {"value with 10 printable bytes",
         header(100, 10, cat({"(", word2(107), std::string(11, '\x01'), ") "})), 0, false},
        {"value with 11 printable bytes",
         header(100, 10, cat({"(", word2(107), std::string(10, '\x01'), "x) "})), 0, true},
        {"value without a word 107", header(100, 10, "(javascript is lower case here) "), 0, false},
        {"a ')' without a blank after it is passed over",
         header(100, 10, cat({"(", word2(107), " a)b and more) "})), 0, true},
        {"a ')' as the last byte",
         compose(60, {{59 - 40, cat({word2(177), " ", "(", word2(107), " 0123456789abcdefgh)"})}}),
         0, false},
        {"no '(' after the name: the value starts at offset 1",
         cat({"X", word2(107), " 12", word2(177), " ab) ", std::string(60, '.')}), 0, true},
        {"five '/' before the name", cat({"/a/b/c/d/e", header(100, 0, v)}), 0, false},
        {"four '/' before the name", cat({"/a/b/c/d", header(100, 0, v)}), 0, true},
        {"a name past offset 255 is not seen", header(400, 256, v), 0, false},
        {"the decision at offset 255 in 262 bytes", header(262, 255 - 31 - 9, v), 0, true},
        {"the decision at offset 255 in 263 bytes", header(263, 255 - 31 - 9, v), 0, true},
        {"a name cut by the end of 262 bytes", compose(262, {{255, word2(177).substr(0, 7)}}), 0,
         false},
        {"a block shorter than the container", header(100, 10, v), 101, false},
        {"a full block of a larger container", header(20480, 10, v), 30000, true},
        {"a block of 20479 for a larger container", header(20479, 10, v), 30000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(header_in(c.block, c.value), c.expect);
    }
}

TEST_F(ContainerHeaderTest, NothingToAskGivesFalse) {
    // The block is a good one, but the last argument leaves the container out, so there is nothing
    // to read it from.
    place("a part", header(100, 10, value_of(30)), 100, false);
    EXPECT_FALSE(featx_match_container_header(100, state.services));
    place("a part", "", 100);
    EXPECT_FALSE(featx_match_container_header(100, state.services));
    EXPECT_FALSE(featx_match_container_header(100, nullptr));
    // The value's buffer cannot be had.
    place("a part", header(100, 10, value_of(30)), 100);
    // The failure comes back as plain false: a caller cannot tell a missing buffer from a header
    // that does not match.
    test_host_fail_allocation(host, 1);
    EXPECT_FALSE(featx_match_container_header(100, state.services));
    test_host_clear_faults(host);
    // The same call succeeds once the fault is gone, which shows that the false before it came
    // from the allocation and not from the block.
    EXPECT_TRUE(featx_match_container_header(100, state.services));
}

// The features one link text writes. Numbers and flags not listed read 0 (flags 10039..10042
// included); byte strings not listed stay unset; `set` lists the members of string set 19902.
struct LinkCase {
    const char* name;
    std::string text;
    // Holds flags and numbers together; check() chooses the getter by the id.
    std::map<u32, i32> values;
    std::map<u32, std::string> bytes;
    std::vector<std::string> set;
};

class LinkFeaturesTest : public PdfPartTest {
protected:
    // Runs the feature writer on one text and compares the whole listed range of ids, not just
    // those the row names. A feature written where none is expected therefore fails the row too.
    void check(const LinkCase& c) {
        SCOPED_TRACE(c.name);
        set_text(c.text);
        state.content_type = CONTENT_PDF_LINK;
        // Needed before each text: a value left from the previous row would be read as written by
        // this one.
        fresh_features();
        // A failed ASSERT leaves this function only, so the loop in the test still goes on to the
        // next row.
        ASSERT_EQ(featx_pdf_uri_features(&state), STATUS_OK);
        for (u32 id :
             {10024u, 10038u, 10039u, 10040u, 10041u, 10042u, 15030u, 15031u, 15043u, 15046u}) {
            const auto it = c.values.find(id);
            const i32 want = it == c.values.end() ? 0 : it->second;
            // Ids below FEATURE_NUMBER_FIRST are flags, the others numbers, and each kind has its
            // own getter. 10024 is read as a flag and 15030 as a number.
            const i32 got = id < FEATURE_NUMBER_FIRST ? features_get_flag(features, id, nullptr)
                                                      : features_get_number(features, id, nullptr);
            EXPECT_EQ(got, want) << id;
        }
        for (u32 id : {18003u, 18004u, 18005u, 18006u}) {
            // Starts as null so that a string that was not written is seen as "" below, without
            // building a std::string from a null pointer.
            const u8* data = nullptr;
            const i32 n = features_get_bytes(features, id, &data, nullptr);
            const std::string got = data ? std::string(reinterpret_cast<const char*>(data), n) : "";
            const auto it = c.bytes.find(id);
            EXPECT_EQ(got, it == c.bytes.end() ? "" : it->second) << id;
        }
        // Asked with an empty name, the query gives the number of members. Together with the
        // lookups below this proves the set equal to the list: none is missing and none is extra.
        // It relies on the names in a row being distinct.
        EXPECT_EQ(features_query(features, FEATURE_STRING_SET, "", nullptr, services),
                  static_cast<i32>(c.set.size()));
        for (const std::string& m : c.set)
            EXPECT_EQ(features_query(features, FEATURE_STRING_SET, m.c_str(), nullptr, services), 1)
                << m;
    }
};

TEST_F(LinkFeaturesTest, EveryFeatureAtItsEdges) {
    const std::string http = word2(312);
    // 16 bytes with a four-letter last label, so the rows that isolate it as the host also expect
    // 15046, the hash of "info".
    const std::string host16 = "www.example.info";
    // In these rows 15043 is expected where a host is followed by '/', so the bare digit hosts in
    // parentheses list none. For 15046 the edge is the host's length: "abcdef.info" has 6 + 1 + 4
    // = 11 bytes and gets it, "abcde.info" has 10 and does not. The digit rows set 10038 for
    // 3123456789 but not for 4123456789; both fit into 32 bits, so that range is not what
    // separates them. A file name is cut before it is stored: "page.html" goes to the set as
    // "page.htm" and its extension to 18005 as "htm".
    const std::vector<LinkCase> cases = {
        {"a parenthesised text of 3 bytes", "(a)", {{15030, 1}}, {}, {}},
        {"3 bytes of content", "(abc)", {{15030, 1}}, {{18004, "abc"}}, {}},
        {"4 bytes of content", "(abcd)", {{15030, 1}}, {{18003, "abcd"}, {18004, "abcd"}}, {}},
        {"secure scheme with slashes: the host after them",
         cat({http, "s://", host16, "/a"}),
         {{10040, 1}, {15030, 1}, {15043, crc(host16)}, {15046, crc("info")}},
         {{18003, cat({http, "s://", host16, "/a"})}, {18004, host16}},
         {}},
        {"secure scheme without slashes: the walk starts at the scheme",
         cat({http, "s:", host16, "/a"}),
         {{10040, 1}, {15030, 1}, {15043, crc(cat({http, "s:", host16}))}},
         {{18003, cat({http, "s:", host16, "/a"})}, {18004, cat({http, "s:", host16})}},
         {}},
        {"plain scheme, a file name with a four-letter extension loses its last byte",
         cat({http, "://host.example.com/dir/page.html"}),
         {{10039, 1}, {10024, 1}, {15030, 3}, {15031, 3}, {15043, crc("host.example.com")}},
         {{18003, cat({http, "://host.example.com/dir/page.html"})},
          {18004, "host.example.com"},
          {18005, "htm"},
          {18006, "dir"}},
         {"dir", "page.htm"}},
        {"a file name and a query",
         cat({http, "://host.example.com/file.php?id=0123456789abcdefghij"}),
         {{10039, 1}, {15030, 2}, {15031, 8}, {15043, crc("host.example.com")}},
         {{18003, cat({http, "://host.example.com/file.php?id=0123456789abcdefghij"})},
          {18004, "host.example.com"},
          {18006, "file.php"}},
         {"file.php"}},
        {"a one-byte component at the last separator",
         cat({http, "://host.example.com/a/bcd"}),
         {{10039, 1}, {15030, 2}, {15043, crc("host.example.com")}},
         {{18003, cat({http, "://host.example.com/a/bcd"})}, {18004, "host.example.com"}},
         {}},
        {"ten digits beginning with 3",
         cat({"(", http, "://3123456789)"}),
         {{10039, 1}, {10038, 1}, {15030, 1}},
         {{18003, cat({http, "://3123456789"})}, {18004, "3123456789"}},
         {}},
        {"ten digits beginning with 4",
         cat({"(", http, "://4123456789)"}),
         {{10039, 1}, {15030, 1}},
         {{18003, cat({http, "://4123456789"})}, {18004, "4123456789"}},
         {}},
        {"nine digits",
         cat({"(", http, "://912345678)"}),
         {{10039, 1}, {10038, 1}, {15030, 1}},
         {{18003, cat({http, "://912345678"})}, {18004, "912345678"}},
         {}},
        {"eleven digits",
         cat({"(", http, "://91234567890)"}),
         {{10039, 1}, {15030, 1}},
         {{18003, cat({http, "://91234567890"})}, {18004, "91234567890"}},
         {}},
        {"a file link: every component goes to the set, no host",
         cat({"(", word2(514), "://server/share/doc.pdf)"}),
         {{10041, 1}, {10024, 1}, {15030, 5}, {15031, 11}},
         {{18003, cat({word2(514), "://server/share/doc.pdf"})}, {18005, "pdf"}, {18006, "share"}},
         {"server", "share", "doc.pdf"}},
        {"a file link without separator",
         cat({"(", word2(514), ":abcdefgh)"}),
         {{10041, 1}},
         {{18003, cat({word2(514), ":abcdefgh"})}},
         {}},
        {"a scheme word without ':'",
         cat({"(", http, "abcdefgh/xyz)"}),
         {{15030, 2}, {15043, crc(cat({http, "abcdefgh"}))}},
         {{18003, cat({http, "abcdefgh/xyz"})}, {18004, cat({http, "abcdefgh"})}},
         {"xyz"}},
        {"a host of exactly 11 bytes with a 4-byte top-level domain",
         cat({http, "://abcdef.info/x"}),
         {{10039, 1}, {15030, 1}, {15043, crc("abcdef.info")}, {15046, crc("info")}},
         {{18003, cat({http, "://abcdef.info/x"})}, {18004, "abcdef.info"}},
         {}},
        {"a host of 10 bytes",
         cat({http, "://abcde.info/x"}),
         {{10039, 1}, {15030, 1}, {15043, crc("abcde.info")}},
         {{18003, cat({http, "://abcde.info/x"})}, {18004, "abcde.info"}},
         {}},
    };
    for (const LinkCase& c : cases) check(c);
}

TEST_F(LinkFeaturesTest, TextsOfAnotherFormWriteNothing) {
    // One text for each way to miss the form: too short, an opening parenthesis that is not
    // closed, an unknown scheme, and a byte before the parenthesis.
    for (const std::string text : {"ab", "(abcdef", "hxxp://host.example.com/", "x(abc)"}) {
        SCOPED_TRACE(text);
        set_text(text);
        fresh_features();
        // A mark that the function would not write for these texts. Features that start at 0 could
        // not show the difference between writing 0 and writing nothing.
        features_set_number(features, 15030, 99);
        // A text of another form is no error: the status is OK and the features stay as they were.
        EXPECT_EQ(featx_pdf_uri_features(&state), STATUS_OK);
        EXPECT_EQ(features_get_number(features, 15030, nullptr), 99);
        EXPECT_EQ(features_get_bytes(features, 18003, nullptr, nullptr), 0);
    }
}

TEST_F(LinkFeaturesTest, TheContainerHeaderIsAskedForSomeHosts) {
    const std::string http = word2(312);
    // The 30-byte value and the container value equal to the block's size make this a header that
    // matches. Flag 10042 then depends on whether the header is asked for at all.
    const std::string block = header(200, 10, value_of(30));
    struct Case {
        const char* name;
        std::string text;
        i32 expect;
    };
    // Hosts of 13 to 19 bytes lead to the question: "abcdefghi.com" has 9 + 4 = 13 bytes,
    // "abcdefghijklmno.com" 15 + 4 = 19, and one byte less or more gives 0. The query rows use the
    // host "ab", which is too short for that path, so the query alone decides there: it needs word
    // 385 or 110 and at least 21 bytes.
    const std::vector<Case> cases = {
        {"a host of 13 bytes", cat({http, "://abcdefghi.com/x"}), 1},
        {"a host of 12 bytes", cat({http, "://abcdefgh.com/x"}), 0},
        {"a host of 19 bytes", cat({http, "://abcdefghijklmno.com/x"}), 1},
        {"a host of 20 bytes", cat({http, "://abcdefghijklmnop.com/x"}), 0},
        {"a query with word 385", cat({http, "://ab/?", word2(385), "0123456789abcdefghij"}), 1},
        {"a query with word 110", cat({http, "://ab/?", word2(110), "0123456789abcdefghij"}), 1},
        {"a query of 21 bytes", cat({http, "://ab/?", word2(110), "0123456789abcdef"}), 1},
        {"a query of 20 bytes", cat({http, "://ab/?", word2(110), "0123456789abcde"}), 0},
        {"another query", cat({http, "://ab/?abcdefgh0123456789abcdefghij"}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_text(c.text);
        place("a part", block, block.size());
        fresh_features();
        ASSERT_EQ(featx_pdf_uri_features(&state), STATUS_OK);
        EXPECT_EQ(features_get_flag(features, 10042, nullptr), c.expect);
    }
}

TEST_F(LinkFeaturesTest, GuardsAndAMissingBuffer) {
    // A complete link, so that the refusals below come from the missing pointer and not from the
    // text.
    set_text(cat({word2(312), "://host.example.com/a"}));
    EXPECT_EQ(featx_pdf_uri_features(nullptr), STATUS_BAD_ARGUMENT);
    ScanState copy = state;
    copy.services = nullptr;
    EXPECT_EQ(featx_pdf_uri_features(&copy), STATUS_BAD_ARGUMENT);
    copy = state;
    // The link features read the scan text, so unlike in the form rules it is required here.
    copy.scan_text = nullptr;
    EXPECT_EQ(featx_pdf_uri_features(&copy), STATUS_BAD_ARGUMENT);
    copy = state;
    copy.features = nullptr;
    EXPECT_EQ(featx_pdf_uri_features(&copy), STATUS_BAD_ARGUMENT);
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(featx_pdf_uri_features(&state), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    // Without its buffer the function must not store the link's text, not even in part.
    EXPECT_EQ(features_get_bytes(features, 18003, nullptr, nullptr), 0);
}

}  // namespace
