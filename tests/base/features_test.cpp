// The feature set: typed IDs, byte strings, the string set of 19902 and the query slots.
#include <cstring>

#include "module/features.h"
#include "module/scan_state.h"
#include "tests/base/base_fixture.h"

namespace {

// Drives a feature set through its setters, getters and query function, on a set created for each
// test and destroyed before the base fixture counts leaks. Getters answer with a value and a
// missing flag, and the tests check the two together, because a stored 0 and an ID that holds
// nothing give the same value. Byte strings and the texts of 19902 are copied with memory from the
// services record, so the set must be destroyed while that record is alive.
class FeaturesTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        ASSERT_EQ(features_create(&set, services), STATUS_OK);
    }
    void TearDown() override {
        // googletest runs TearDown even after a fatal failure in SetUp, so set may still be null
        // here.
        if (set) {
            EXPECT_EQ(features_destroy(set, services), STATUS_OK);
        }
        // The base teardown releases services and then counts leaks, so the set must already be
        // gone.
        BaseTest::TearDown();
    }
    FeatureSet* set = nullptr;
};

TEST_F(FeaturesTest, IdRangesOfFlagsAndNumbers) {
    struct Case {
        u32 id;
        bool flag_ok, number_ok;
    };
    // The rows sit on both sides of the range edges: flags are accepted at 10002 and 10042 but not
    // at 10001 or 10043, numbers at 15002 and 15046 but not at 15001 or 15047.
    const Case cases[] = {{10001, false, false}, {10002, true, false}, {10042, true, false},
                          {10043, false, false}, {15001, false, false}, {15002, false, true},
                          {15046, false, true},  {15047, false, false}, {25003, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(features_set_flag(set, c.id, 1), c.flag_ok ? STATUS_OK : STATUS_BAD_ARGUMENT)
            << c.id;
        EXPECT_EQ(features_set_number(set, c.id, 7), c.number_ok ? STATUS_OK : STATUS_BAD_ARGUMENT)
            << c.id;
        // The start value -1 is neither answer a getter gives, so a getter that does not write the
        // flag fails the test.
        i32 missing = -1;
        // For 10002 the flag reads 1 with missing 0, while the number getter gives 0 with missing
        // 1. The refused number setter has not touched the flag.
        EXPECT_EQ(features_get_flag(set, c.id, &missing), c.flag_ok ? 1 : 0);
        EXPECT_EQ(missing, c.flag_ok ? 0 : 1) << c.id;
        missing = -1;
        EXPECT_EQ(features_get_number(set, c.id, &missing), c.number_ok ? 7 : 0);
        EXPECT_EQ(missing, c.number_ok ? 0 : 1) << c.id;
    }
    EXPECT_EQ(features_set_flag(nullptr, 10002, 1), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_set_number(nullptr, 15002, 1), STATUS_BAD_ARGUMENT);
}

TEST_F(FeaturesTest, ValuesAreZeroAndPresentUntilSet) {
    i32 missing = -1;
    EXPECT_EQ(features_get_number(set, 15046, &missing), 0);
    EXPECT_EQ(missing, 0);
    // A non-null start value shows that reading an empty byte string sets the pointer to null.
    const u8* data = reinterpret_cast<const u8*>("untouched");
    EXPECT_EQ(features_get_bytes(set, 18002, &data, &missing), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(missing, 0);
    // A flag keeps one byte: 2 reads as 2, 0x102 as 2.
    ASSERT_EQ(features_set_flag(set, 10012, 2), STATUS_OK);
    EXPECT_EQ(features_get_flag(set, 10012, &missing), 2);
    ASSERT_EQ(features_set_flag(set, 10013, 0x102), STATUS_OK);
    EXPECT_EQ(features_get_flag(set, 10013, &missing), 2);
    // A number keeps its sign and is not cut to a byte as a flag is.
    ASSERT_EQ(features_set_number(set, 15010, -5), STATUS_OK);
    EXPECT_EQ(features_get_number(set, 15010, &missing), -5);
    // Null set: missing, and a null missing pointer is tolerated.
    EXPECT_EQ(features_get_flag(nullptr, 10002, &missing), 0);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(features_get_number(set, 15010, nullptr), -5);
}

TEST_F(FeaturesTest, ByteStringsAreExactCopies) {
    std::string first = "first value";
    ASSERT_EQ(features_set_bytes(set, 18002, reinterpret_cast<const u8*>(first.data()),
                                 static_cast<u32>(first.size()), services),
              STATUS_OK);
    first[0] = 'X';  // the set holds its own copy
    const u8* data = nullptr;
    i32 missing = -1;
    // The getter returns the length, 11 here without a terminator, so the bytes are compared by
    // count and not as a C string.
    ASSERT_EQ(features_get_bytes(set, 18002, &data, &missing), 11);
    EXPECT_EQ(std::memcmp(data, "first value", 11), 0);
    // The second value replaces the first (the first is freed: no leak at the end).
    ASSERT_EQ(features_set_bytes(set, 18002, reinterpret_cast<const u8*>("2nd"), 3, services),
              STATUS_OK);
    // The pointer is fetched again, because the one from the first read led to the value that was
    // just replaced.
    ASSERT_EQ(features_get_bytes(set, 18002, &data, &missing), 3);
    EXPECT_EQ(std::memcmp(data, "2nd", 3), 0);
    // Length 0 or null data: refused, the value kept.
    EXPECT_EQ(features_set_bytes(set, 18002, reinterpret_cast<const u8*>("x"), 0, services),
              STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_set_bytes(set, 18002, nullptr, 3, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_get_bytes(set, 18002, &data, &missing), 3);
    // 15002 is a valid ID for a number, yet it has no byte string. An ID without one leaves the
    // caller's pointer as it was, whereas a known ID with an empty value sets it to null.
    for (u32 id : {18001u, 18016u, 15002u}) {
        EXPECT_EQ(features_set_bytes(set, id, reinterpret_cast<const u8*>("x"), 1, services),
                  STATUS_BAD_ARGUMENT);
        const u8* kept = reinterpret_cast<const u8*>("kept");
        EXPECT_EQ(features_get_bytes(set, id, &kept, &missing), 0);
        EXPECT_EQ(missing, 1);
        EXPECT_STREQ(reinterpret_cast<const char*>(kept), "kept");
    }
    // Without memory the value is empty afterwards.
    test_host_fail_allocation(host, 1);
    // The old value "2nd" is lost although the new one could not be stored. This differs from the
    // refused arguments above, which keep it.
    EXPECT_EQ(features_set_bytes(set, 18002, reinterpret_cast<const u8*>("abc"), 3, services),
              STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    EXPECT_EQ(features_get_bytes(set, 18002, &data, &missing), 0);
    EXPECT_EQ(data, nullptr);
}

TEST_F(FeaturesTest, StringSetOf19902) {
    char text[] = "alpha";
    EXPECT_EQ(features_add_string(set, 19902, text, 1, services), STATUS_OK);
    std::strcpy(text, "omega");  // copied by the module
    EXPECT_EQ(features_add_string(set, 19902, "alpha", 0, services), STATUS_OK);
    // These refused calls change nothing: the query below still answers 2, for the two accepted
    // adds of "alpha".
    EXPECT_EQ(features_add_string(set, 19903, "alpha", 1, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_add_string(set, 19902, nullptr, 1, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_add_string(nullptr, 19902, "alpha", 1, services), STATUS_BAD_ARGUMENT);
    i32 missing = -1;
    EXPECT_EQ(features_query(set, 19902, "alpha", &missing, services), 2);
    EXPECT_EQ(missing, 0);
    // The answer 0 shows that the set does not look into the caller's buffer, which holds "omega"
    // by now.
    EXPECT_EQ(features_query(set, 19902, "omega", &missing, services), 0);
    EXPECT_EQ(features_query(set, 19902, "", &missing, services), 2);
}

// Packs what the callback received into one number: the ID's distance from 19950 in hundreds, 10
// for a state, 1 for an argument and 1000 for services. A test can then tell from the result which
// of them were passed on.
i32 record_query(ScanState* state, u32 id, const char* argument, const HostServices* services) {
    return static_cast<i32>(id - 19950) * 100 + (state ? 10 : 0) + (argument ? 1 : 0) +
           (services ? 1000 : 0);
}

TEST_F(FeaturesTest, QueriesAnswerOnlyThroughRegisteredSlots) {
    i32 missing = -1;
    // An ID that can have a slot still counts as missing until a callback is registered for it.
    EXPECT_EQ(features_query(set, 19955, "x", &missing, services), 0);
    EXPECT_EQ(missing, 1);
    const FeatureQueryRow rows[] = {{19955, record_query},
                                    {19959, record_query},
                                    {19951, record_query},   // outside: ignored
                                    {19960, record_query},   // outside: ignored
                                    {19956, nullptr}};       // no callback: ignored
    // Registration succeeds although three of the five rows are skipped, so the status does not
    // tell whether a given row was taken.
    EXPECT_EQ(features_register_queries(set, rows, 5), STATUS_OK);
    ScanState state{};
    EXPECT_EQ(features_bind_state(set, &state), STATUS_OK);
    // 19955 with state, argument and services gives 5 * 100 + 10 + 1 + 1000 = 1511. The 10 comes
    // from the state bound above.
    EXPECT_EQ(features_query(set, 19955, "x", &missing, services), 1511);
    EXPECT_EQ(missing, 0);
    // A null argument is handed to the callback as it is: 900 + 10 + 1000 = 1910, without the
    // final 1.
    EXPECT_EQ(features_query(set, 19959, nullptr, &missing, services), 1910);
    for (u32 id : {19951u, 19956u, 19960u, 15002u}) {
        // Reset on each pass, so that the 1 left by the previous ID cannot satisfy the check.
        missing = -1;
        EXPECT_EQ(features_query(set, id, "x", &missing, services), 0) << id;
        EXPECT_EQ(missing, 1) << id;
    }
    EXPECT_EQ(features_query(nullptr, 19955, "x", &missing, services), 0);
    EXPECT_EQ(features_register_queries(nullptr, rows, 1), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_register_queries(set, nullptr, 1), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_bind_state(set, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_bind_state(nullptr, &state), STATUS_BAD_ARGUMENT);
}

TEST_F(FeaturesTest, CreationFailuresLeaveNothingBehind) {
    FeatureSet* other = nullptr;
    EXPECT_EQ(features_create(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(features_create(&other, nullptr), STATUS_BAD_ARGUMENT);
    test_host_refuse_string_sets(host, 1);
    EXPECT_EQ(features_create(&other, services), STATUS_UNAVAILABLE);
    // The engine table is cleared in a local copy, so the fixture's own record stays whole for the
    // teardown.
    HostServices no_engine = *services;
    no_engine.engine = nullptr;
    EXPECT_EQ(features_create(&other, &no_engine), STATUS_UNAVAILABLE);
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(features_create(&other, services), STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    // No failed create has written to the out pointer. That their partial work was freed is
    // checked by the leak count in the base teardown.
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(features_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
}

}  // namespace
