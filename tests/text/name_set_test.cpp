// NameSet (both modes) and the WordTable.
#include <deque>

#include "tests/text/word_test_support.h"
#include "text/dictionaries.h"
#include "text/name_set.h"

namespace {

// Runs the name set against a real host pool, covering hashing, put and lookup, chaining inside
// one bucket, removal, argument checks, and the word table built on the same structure. A test
// stores the set it creates in the fixture, and TearDown releases it. Keys are made through
// name(), which keeps text and span alive for the whole test, so a set may go on referring to
// them. Tests that need a collision get it from same_bucket() or from names that agree in their
// first 32 bytes.
class NameSetTest : public WordHostTest {
protected:
    // The base class goes first because the pool is created from its services.
    void SetUp() override {
        WordHostTest::SetUp();
        pool = nameset_create_pool(8, services);
        ASSERT_NE(pool, nullptr);
    }
    // Releases in reverse order of creation: the set before the pool it was built with, and both
    // before the base class takes down the host. Tests that never assign the set pass null here,
    // which nameset_destroy accepts.
    void TearDown() override {
        nameset_destroy(set, services);
        host_pool_destroy(pool, services);
        WordHostTest::TearDown();
    }

    // Each call makes a new string and a new span, even for text used before. Passing the same
    // text twice therefore gives two distinct records, which is how the tests show that matching
    // goes by content.
    ByteSpan* name(const std::string& text) {
        names_.push_back(text);
        spans_.push_back(span_of(names_.back()));
        return &spans_.back();
    }

    // A name of six bytes, other than "aaaaaa", in the bucket of "aaaaaa" (the nth such name).
    ByteSpan* same_bucket(i32 buckets, int nth) {
        std::string base = "aaaaaa";
        ByteSpan a = span_of(base);
        // Masking equals taking the remainder only when the bucket count is a power of two: 8
        // buckets give mask 7, the low three hash bits.
        const u32 mask = static_cast<u32>(buckets - 1);
        for (int k = 1;; ++k) {
            std::string other = std::to_string(k);
            // Pads the number to six bytes, so 1 becomes "1aaaaa" and 12 becomes "12aaaa". The
            // leading digit keeps a candidate from ever equalling the base name.
            other.resize(6, 'a');
            ByteSpan b = span_of(other);
            // The countdown sits behind the bucket test, so only matching candidates use it up:
            // nth 0 returns the first match, nth 1 the second. The result goes through name()
            // because the local string dies on return.
            if ((nameset_hash(&b) & mask) == (nameset_hash(&a) & mask) && nth-- == 0) return name(other);
        }
    }

    HostPool pool = nullptr;
    NameSet* set = nullptr;
    // Deques, because push_back leaves references to existing elements valid. In a vector, growth
    // would move the strings and spans and leave earlier pointers dangling.
    std::deque<std::string> names_;
    std::deque<ByteSpan> spans_;
};

TEST_F(NameSetTest, HashIsFnv1OverTheFirst32Bytes) {
    // No bytes are mixed in, so the FNV offset basis comes back unchanged.
    EXPECT_EQ(nameset_hash(name("")), 0x811C9DC5u);
    // FNV-1 multiplies before it xors: the basis times the prime 0x01000193 is 0x050C5D1F in 32
    // bits, and xor with 0x61 gives 0x050C5D7E. The reverse order would give another value.
    EXPECT_EQ(nameset_hash(name("a")), 0x050C5D7Eu);
    EXPECT_EQ(nameset_hash(name("foobar")), 0x31F0B262u);
    const std::string head(32, 'k');
    EXPECT_EQ(nameset_hash(name(head + "12345678")), nameset_hash(name(head)));
}

TEST_F(NameSetTest, PutLookupAndUpdate) {
    set = nameset_create(8, NAMESET_MODE_NAMES, pool, services);
    ASSERT_NE(set, nullptr);
    ByteSpan* foo = name("foo");
    ASSERT_EQ(nameset_put(set, foo, 7, pool, services), STATUS_OK);
    EXPECT_EQ(nameset_lookup(set, name("foo")), 7);  // found by text, not by record
    EXPECT_TRUE(nameset_contains(set, name("foo")));
    // A prefix of a stored name, and below it a stored name with one more letter, must both miss,
    // so the length has to take part in the match.
    EXPECT_EQ(nameset_lookup(set, name("fo")), NAMESET_NOT_FOUND);
    EXPECT_FALSE(nameset_found(nameset_lookup(set, name("foox"))));
    ASSERT_EQ(nameset_put(set, name("foo"), 0x12345, pool, services), STATUS_OK);
    // The update went through a different span, yet the first one sees it, so both reach the same
    // entry. 0x12345 loses its top digit in the 16-bit result.
    EXPECT_EQ(nameset_lookup(set, foo), 0x2345);  // low 16 bits
    // A value of -1 is absent for contains; a 16-bit 0xFFFF is stored zero-extended.
    ASSERT_EQ(nameset_put(set, name("gone"), -1, pool, services), STATUS_OK);
    EXPECT_FALSE(nameset_contains(set, name("gone")));
    ASSERT_EQ(nameset_put16(set, name("wide"), 0xFFFF, pool, services), STATUS_OK);
    EXPECT_TRUE(nameset_contains(set, name("wide")));
}

TEST_F(NameSetTest, LongNamesSharingABucketAreToldApart) {
    set = nameset_create(8, NAMESET_MODE_NAMES, pool, services);
    ASSERT_NE(set, nullptr);
    const std::string head(32, 'n');
    ByteSpan* a = name(head + "alpha123");
    ByteSpan* b = name(head + "beta4567");
    // Establishes the collision the rest relies on. All the names here are 40 bytes long with the
    // same first 32, so neither hash nor length separates them; only comparing the last eight
    // bytes does.
    EXPECT_EQ(nameset_hash(a), nameset_hash(b));
    ASSERT_EQ(nameset_put(set, a, 1, pool, services), STATUS_OK);
    ASSERT_EQ(nameset_put(set, b, 2, pool, services), STATUS_OK);
    EXPECT_EQ(nameset_lookup(set, name(head + "alpha123")), 1);
    EXPECT_EQ(nameset_lookup(set, name(head + "beta4567")), 2);
    EXPECT_EQ(nameset_lookup(set, name(head + "gamma890")), NAMESET_NOT_FOUND);
}

TEST_F(NameSetTest, RemovedEntriesAreReused) {
    set = nameset_create(8, NAMESET_MODE_NAMES, pool, services);
    ASSERT_NE(set, nullptr);
    ByteSpan* first = name("aaaaaa");
    // Must share the bucket of the first name, or the put below would never meet the removed entry
    // in its chain.
    ByteSpan* second = same_bucket(8, 0);
    ASSERT_EQ(nameset_put(set, first, 1, pool, services), STATUS_OK);
    ASSERT_EQ(nameset_remove(set, first), STATUS_OK);
    EXPECT_FALSE(nameset_contains(set, first));
    EXPECT_EQ(nameset_lookup(set, first), NAMESET_NOT_FOUND);
    EXPECT_EQ(nameset_remove(set, first), STATUS_OK);  // absent: still 0

    // Snapshot taken after the removal, so that the next put can be shown to make no request to
    // the host.
    const u64 requests = test_host_stats(host).requests;
    ASSERT_EQ(nameset_put(set, second, 2, pool, services), STATUS_OK);
    EXPECT_EQ(test_host_stats(host).requests, requests) << "the removed entry takes the name";
    EXPECT_EQ(nameset_lookup(set, second), 2);

    // A full chain grows from the pool; when the pool is exhausted the set says so.
    ASSERT_EQ(nameset_put(set, first, 3, pool, services), STATUS_OK);
    EXPECT_EQ(nameset_lookup(set, first), 3);
    EXPECT_EQ(nameset_lookup(set, second), 2);
    // Armed before the update, so an update that asked the host for memory would show up as a
    // failure.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(nameset_put(set, name("aaaaaa"), 4, pool, services), STATUS_OK) << "an update takes nothing";
    // Index 1 picks a name different from the one index 0 gave. Both entries already in the chain
    // are live, so this third name needs a new one.
    EXPECT_EQ(nameset_put(set, same_bucket(8, 1), 5, pool, services), NAMESET_STATUS_POOL_EXHAUSTED);
}

TEST_F(NameSetTest, RemovalIsOnlyForModeOne) {
    set = nameset_create(8, NAMESET_MODE_NAMES, pool, services);
    ASSERT_NE(set, nullptr);
    ByteSpan* kept = name("kept");
    ASSERT_EQ(nameset_put(set, kept, 9, pool, services), STATUS_OK);
    // Any mode but 1, not only the word table's: nothing changes and the set says so.
    for (i32 mode : {i32{NAMESET_MODE_WORDS}, 0, 3}) {
        // Written straight into the field because nameset_create refuses modes 0 and 3, as
        // CreationChecks shows.
        set->mode = mode;
        EXPECT_EQ(nameset_remove(set, kept), NAMESET_STATUS_UNAVAILABLE) << mode;
    }
    set->mode = NAMESET_MODE_NAMES;
    EXPECT_EQ(nameset_lookup(set, kept), 9);
}

TEST_F(NameSetTest, CreationChecks) {
    struct Case {
        i32 buckets;
        i32 mode;
        bool pool;
        bool made;
    } cases[] = {{8, 1, true, true}, {8, 2, true, true}, {8, 0, true, false}, {8, 3, true, false},
                 {8, 1, false, false}, {0, 1, true, false}, {-8, 1, true, false}};
    for (const Case& c : cases) {
        NameSet* s = nameset_create(c.buckets, c.mode, c.pool ? pool : nullptr, services);
        EXPECT_EQ(s != nullptr, c.made) << c.buckets << " " << c.mode << " " << c.pool;
        // Rows that are refused pass null here, so one call serves both outcomes.
        nameset_destroy(s, services);
    }
    EXPECT_EQ(nameset_create_pool(0, services), nullptr);
    EXPECT_EQ(nameset_create_pool(8, nullptr), nullptr);
    EXPECT_EQ(nameset_lookup(nullptr, name("x")), NAMESET_NOT_FOUND);
    EXPECT_FALSE(nameset_contains(nullptr, name("x")));
    nameset_destroy(nullptr, services);
}

TEST_F(NameSetTest, WordTableMapsEveryWordToItsId) {
    // The word table gets a pool of its own, which must outlive each table built from it and is
    // destroyed last.
    HostPool words = host_pool_create(0x10000, 0x10000, 1, services);
    WordTable* table = nullptr;
    ASSERT_EQ(nameset_build_word_table(&table, words, services), STATUS_OK);
    // The full sweep runs only if the dictionary reports a length for word 1; the checks after it
    // run either way.
    if (dict1_word_length(1) > 0) {
        for (i32 id = 1; id <= 1724; ++id) {
            // One byte more than the word, and the copy is told the full size. Dropping that byte
            // afterwards leaves a name of exactly the word's length: a five-letter word uses a
            // buffer of six.
            std::string text(static_cast<size_t>(dict1_word_length(id)) + 1, '\0');
            dict1_copy_word(id, reinterpret_cast<u8*>(text.data()), static_cast<i32>(text.size()));
            text.pop_back();
            ASSERT_EQ(nameset_lookup(table, name(text)), id) << text;
        }
    }
    EXPECT_EQ(nameset_lookup(table, name("no such word here")), NAMESET_NOT_FOUND);
    // The word table is read-only: removal is not available.
    std::string first(static_cast<size_t>(dict1_word_length(1)) + 1, '\0');
    dict1_copy_word(1, reinterpret_cast<u8*>(first.data()), static_cast<i32>(first.size()));
    first.pop_back();
    // Compared with itself after the refused removal rather than with id 1, so the check also
    // holds when the sweep above was skipped.
    const u16 before = nameset_lookup(table, name(first));
    EXPECT_EQ(nameset_remove(table, name(first)), NAMESET_STATUS_UNAVAILABLE);
    EXPECT_EQ(nameset_lookup(table, name(first)), before);
    nameset_destroy_word_table(table, services);

    EXPECT_EQ(nameset_build_word_table(&table, nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(nameset_build_word_table(&table, words, nullptr), STATUS_BAD_ARGUMENT);
    // Fails the build at its first few allocations and again far into the work. In each round the
    // live block count must return to its value before the call, so a half-built table gives back
    // what it took.
    for (u64 n : {1u, 2u, 3u, 100u}) {
        const u64 live = test_host_stats(host).live_blocks;
        test_host_fail_allocation(host, n, false);
        EXPECT_EQ(nameset_build_word_table(&table, words, services), STATUS_NO_MEMORY) << n;
        test_host_clear_faults(host);
        EXPECT_EQ(test_host_stats(host).live_blocks, live) << n;
    }
    host_pool_destroy(words, services);
}

}  // namespace
