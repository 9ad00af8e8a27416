// The module's string set over the host's: copies, answers and failures.
#include <cstring>

#include "module/string_set.h"
#include "tests/base/base_fixture.h"

namespace {

using StringSetTest = BaseTest;

// Takes the place of the host's own add function; the answer 0 means the text was refused.
i32 refuse_add(void*, const char*) { return 0; }

TEST_F(StringSetTest, CopiesAreKeptAndFreedWithTheSet) {
    StringSet* set = nullptr;
    ASSERT_EQ(strset_create(&set, services), STATUS_OK);
    ASSERT_NE(set->handle, nullptr);
    EXPECT_EQ(set->copies->count, 0);
    char text[] = "value";
    // The flag 1 asks for a copy, which the set keeps in `copies` and frees when it is destroyed.
    EXPECT_EQ(strset_add(set, text, 1, services), STATUS_OK);
    EXPECT_EQ(set->copies->count, 1);
    EXPECT_NE(set->copies->first->data, static_cast<void*>(text));
    EXPECT_STREQ(static_cast<const char*>(set->copies->first->data), "value");
    // Overwriting the caller's buffer shows that the set relies on its own copy: "value" is still
    // found below and "other" is not.
    std::strcpy(text, "other");
    EXPECT_EQ(strset_add(set, "value", 0, services), STATUS_OK);  // not copied
    EXPECT_EQ(set->copies->count, 1);
    EXPECT_EQ(strset_add(set, "", 1, services), STATUS_OK);
    EXPECT_EQ(strset_query(set, "value", services), 2);
    EXPECT_EQ(strset_query(set, "other", services), 0);
    // A null text, set or services answers 0, the same as an absent text, so a caller can't tell a
    // bad call from a miss.
    EXPECT_EQ(strset_query(set, nullptr, services), 0);
    EXPECT_EQ(strset_query(nullptr, "value", services), 0);
    EXPECT_EQ(strset_query(set, "value", nullptr), 0);
    EXPECT_EQ(strset_destroy(set, services), STATUS_OK);
}

TEST_F(StringSetTest, Failures) {
    StringSet* set = nullptr;
    EXPECT_EQ(strset_create(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(strset_create(&set, nullptr), STATUS_BAD_ARGUMENT);
    // Only one creation is refused; the later ones reach the host again.
    test_host_refuse_string_sets(host, 1);
    EXPECT_EQ(strset_create(&set, services), STATUS_UNAVAILABLE);
    // A changed copy of the services leaves the fixture's own engine pointer in place for the
    // calls that follow.
    HostServices no_engine = *services;
    no_engine.engine = nullptr;
    EXPECT_EQ(strset_create(&set, &no_engine), STATUS_UNAVAILABLE);
    for (u64 n = 1; n <= 2; ++n) {  // the record, then its copies list
        test_host_fail_allocation(host, n);
        EXPECT_EQ(strset_create(&set, services), STATUS_NO_MEMORY) << n;
        test_host_fail_allocation(host, 0);
    }
    EXPECT_EQ(set, nullptr);

    ASSERT_EQ(strset_create(&set, services), STATUS_OK);
    EXPECT_EQ(strset_add(set, nullptr, 1, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(strset_add(nullptr, "x", 1, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(strset_add(set, "x", 1, &no_engine), STATUS_UNAVAILABLE);
    // The copy or its list node cannot be allocated: nothing is added, nothing leaks.
    for (u64 n = 1; n <= 2; ++n) {
        test_host_fail_allocation(host, n);
        EXPECT_EQ(strset_add(set, "x", 1, services), STATUS_NO_MEMORY) << n;
        test_host_fail_allocation(host, 0);
    }
    // Neither failed add may leave an entry in `copies`, whether the text's copy or its list node
    // was refused.
    EXPECT_EQ(set->copies->count, 0);
    EXPECT_EQ(strset_query(set, "", services), 0);
    // The host refusing the text is a memory failure.
    HostEngineTable* engine = test_host_engine_table(host);
    // The table is the one `services` works through, so the original function is saved and put
    // back once the refusal has been checked.
    auto saved = engine->strset_add;
    engine->strset_add = refuse_add;
    EXPECT_EQ(strset_add(set, "x", 1, services), STATUS_NO_MEMORY);
    engine->strset_add = saved;
    EXPECT_EQ(strset_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
    // Refused for want of services, this call leaves the set intact, and the next one can still
    // free it.
    EXPECT_EQ(strset_destroy(set, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(strset_destroy(set, services), STATUS_OK);
}

}  // namespace
