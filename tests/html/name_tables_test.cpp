// The tag and attribute tables, their hashes and the keyword tables.
#include <cstring>
#include <set>

#include "html_fixture.h"

namespace {

// The lookups take unsigned bytes and an explicit length, so the terminating NUL is not part of a
// name.
const u8* bytes(const char* s) { return reinterpret_cast<const u8*>(s); }
i32 len(const char* s) { return static_cast<i32>(std::strlen(s)); }

using NameTablesTest = HtmlTest;

// Comparing row addresses, not just ids, also catches two rows that share a name, since a lookup
// can return only one of them.
TEST_F(NameTablesTest, EveryTagNameFindsItsRow) {
    std::set<i32> ids;
    for (const HtmlTagRow& row : html_tag_table) {
        EXPECT_EQ(row.name_length, len(row.name)) << row.name;
        ids.insert(row.id);
        // The row with id 0 is in the table but must not be found by its name, so null can stand
        // for an unknown tag.
        if (row.id == 0) {
            EXPECT_EQ(html_tag_lookup(tables, bytes(row.name), row.name_length), nullptr);
            continue;
        }
        EXPECT_EQ(html_tag_lookup(tables, bytes(row.name), row.name_length), &row) << row.name;
    }
    // Ids run from 0 to 143 with 17 unused, which leaves 143 distinct values. A new row has to
    // keep these three checks in step.
    EXPECT_EQ(ids.size(), 143u);
    EXPECT_EQ(ids.count(17), 0u);
    EXPECT_EQ(*ids.rbegin(), 143);
}

// Here the id is also the index, so a row inserted in the middle would shift every later id.
// Unlike the tag table, row 0 can be found by name.
TEST_F(NameTablesTest, EveryAttributeNameFindsItsRow) {
    for (i32 i = 0; i < HTML_ATTRIBUTE_ID_COUNT; ++i) {
        const HtmlAttributeRow& row = html_attribute_table[i];
        EXPECT_EQ(row.id, i);
        EXPECT_EQ(row.name_length, len(row.name)) << row.name;
        EXPECT_EQ(html_attribute_lookup(tables, bytes(row.name), row.name_length), &row) << row.name;
    }
}

// The cases cover names cut by one letter, upper case, a trailing space and the empty name, none
// of which may match. A name can be in both tables with unrelated ids: "frame" is tag 37 and
// attribute 51. The value -1 stands for no row because 0 is a real attribute id.
TEST_F(NameTablesTest, LookupIsExact) {
    struct Case {
        const char* name;
        i32 tag;        // -1: no tag row
        i32 attribute;  // -1: no attribute row
    };
    const Case cases[] = {
        {"plaintext", 80, -1},    {"marginheight", -1, 74}, {"marginwidth", -1, 75},
        {"maxlength", -1, 76},    {"marginheigh", -1, -1},  {"marginwidt", -1, -1},
        {"maxlengt", -1, -1},     {"plaintex", -1, -1},     {"br", -1, -1},
        {"DIV", -1, -1},          {"div ", -1, -1},         {"xfa:script", 143, -1},
        {"unknown!", -1, 0},      {"http-equiv", -1, 61},   {"oncanplaythrough", -1, 200},
        {"frame", 37, 51},        {"", -1, -1},
    };
    for (const Case& c : cases) {
        const HtmlTagRow* tag = html_tag_lookup(tables, bytes(c.name), len(c.name));
        const HtmlAttributeRow* attr = html_attribute_lookup(tables, bytes(c.name), len(c.name));
        EXPECT_EQ(tag ? tag->id : -1, c.tag) << c.name;
        EXPECT_EQ(attr ? attr->id : -1, c.attribute) << c.name;
    }
}

TEST_F(NameTablesTest, HashWrapsAndStaysInRange) {
    // 31^6 * 'z' passes 2^32: the bucket is the wrapped value modulo 178.
    const char* name = "dataformatas";
    // The sum must be 32 bits wide, since a wider type would not wrap and would give another
    // bucket. For a short name such as "ab" nothing wraps: 97 * 31 + 98 = 3105, and 3105 modulo
    // 178 is bucket 79.
    u32 h = 0;
    for (const char* p = name; *p; ++p) h = h * 31u + static_cast<u8>(*p);
    EXPECT_EQ(html_name_hash(bytes(name), len(name)), h % 178);
    EXPECT_EQ(html_attribute_lookup(tables, bytes(name), len(name))->id, 39);
    // Bytes from 0x80 up would be negative as signed chars; the result must still be a valid
    // bucket index. A length of 0 gives bucket 0.
    const u8 high[] = {0xFF, 0xFE, 0x80};
    EXPECT_LT(html_name_hash(high, 3), 178u);
    EXPECT_EQ(html_name_hash(high, 0), 0u);
}

TEST_F(NameTablesTest, EmptyFlagsAndHandlers) {
    const std::set<i32> empty = {7,  9,  10, 12, 22,  33,  37,  46,  51,  52,  54,
                                 56, 61, 66, 79, 96, 116, 118, 123, 137, 140, 142};
    // Each row is compared in both directions, so a flag set on a tag outside the list fails just
    // as a missing one does.
    for (const HtmlTagRow& row : html_tag_table)
        EXPECT_EQ((row.flags & HTML_TAG_FLAG_EMPTY) != 0, empty.count(row.id) == 1) << row.name;
    const std::set<i32> url = {12, 24, 26, 29, 37, 41, 58, 72, 73, 113, 133, 144, 262, 263};
    // The handler goes by id, not by spelling: ids 86 to 112 take the event handler, while
    // "oncanplaythrough", id 200, is expected to have none. The id groups do not overlap, so the
    // order of these tests does not matter.
    for (const HtmlAttributeRow& row : html_attribute_table) {
        HtmlAttributeHandler want = nullptr;
        if (url.count(row.id)) want = html_on_url_attribute;
        else if (row.id == 5) want = html_on_action_attribute;
        else if (row.id >= 86 && row.id <= 112) want = html_on_event_attribute;
        else if (row.id == 136) want = html_on_style_attribute;
        EXPECT_EQ(row.handler, want) << row.name;
    }
}

TEST_F(NameTablesTest, KeywordTables) {
    auto ids = [](const HtmlKeywordRow* table) {
        std::string out;
        // A row with a null name ends each table; without it this loop would run past the array.
        // The string is built in table order, so moving a row fails the comparison too.
        for (const HtmlKeywordRow* r = table; r->name; ++r) {
            EXPECT_EQ(r->name_length, len(r->name));
            out += std::string(r->name) + "=" + std::to_string(r->id) + " ";
        }
        return out;
    };
    EXPECT_EQ(ids(html_entity_table), "quot=34 amp=38 apos=39 lt=60 gt=62 ");
    EXPECT_EQ(ids(html_script_language_table),
              "javascript=2 vbscript.encode=6 vbscript=3 vbs=4 jscript.encode=5 ");
    EXPECT_EQ(ids(html_url_extension_table), "htm=1 html=2 php=3 js=4 asp=5 ");
    EXPECT_EQ(ids(html_url_tld_table), ".com.cn=1 .com.au=2 .info=8 .de=5 .pl=4 .cn=3 .hk=6 .ph=7 ");
    std::set<i32> schemes;
    std::set<std::string> names;
    for (const HtmlKeywordRow* r = html_url_scheme_table; r->name; ++r) {
        schemes.insert(r->id);
        names.insert(r->name);
    }
    EXPECT_EQ(schemes.size(), 31u);
    EXPECT_EQ(names.size(), 31u);
    // Ids run from 1 to 32 without 27, hence 31. The URL analysis tests expect 27 for a value
    // without a scheme, such as "page.htm", so no scheme row may take it.
    EXPECT_EQ(schemes.count(27), 0u);
    EXPECT_EQ(*schemes.begin(), 1);
    EXPECT_EQ(*schemes.rbegin(), 32);
}

TEST_F(NameTablesTest, CreateFailsCleanlyWithoutMemory) {
    EXPECT_EQ(html_tables_create(nullptr, services), STATUS_BAD_ARGUMENT);
    HtmlNameTables* t = nullptr;
    EXPECT_EQ(html_tables_create(&t, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(html_tables_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
    // 1 record + 2 bucket arrays + 142 + 264 entries: fail each in turn.
    const u64 live = test_host_stats(host).live_blocks;
    // The count above makes 409 requests. Counted in that order, 145 and 146 are the last entry of
    // one table and the first of the other, and 409 is the very last request. Each failure must
    // leave the pointer null and give back everything built so far.
    for (u64 n : {1u, 2u, 3u, 100u, 144u, 145u, 146u, 300u, 409u}) {
        test_host_fail_allocation(host, n, true);
        t = nullptr;
        EXPECT_EQ(html_tables_create(&t, services), STATUS_NO_MEMORY) << n;
        EXPECT_EQ(t, nullptr);
        test_host_clear_faults(host);
        EXPECT_EQ(test_host_stats(host).live_blocks, live) << n;
    }
    // Request 410 is never made, so creation succeeds. One more allocation in the builder would
    // fail here, and the numbers would need updating.
    test_host_fail_allocation(host, 410, true);
    ASSERT_EQ(html_tables_create(&t, services), STATUS_OK);
    test_host_clear_faults(host);
    EXPECT_EQ(html_tables_destroy(t, services), STATUS_OK);
}

}  // namespace
