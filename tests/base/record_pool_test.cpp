// The record pool: zero-filled, aligned and disjoint records of every size class, released records
// handed out again cleared, oversized requests refused, the pool freed whole, and a pooled list.
#include <algorithm>
#include <cstring>
#include <utility>

#include "tests/base/base_fixture.h"
#include "text/ptr_list.h"

namespace {

using RecordPoolTest = BaseTest;

TEST_F(RecordPoolTest, RecordsAreZeroedAlignedAndDisjoint) {
    RecordPool pool;
    record_pool_init(&pool, services);
    EXPECT_EQ(test_host_stats(host).live_pools, 0u);  // nothing until the first record
    std::vector<std::pair<u8*, u32>> got;
    for (int round = 0; round < 200; ++round) {
        for (u32 size = 1; size <= RECORD_POOL_MAX_SIZE; size += 15) {
            auto* p = static_cast<u8*>(record_pool_alloc(&pool, size));
            ASSERT_NE(p, nullptr) << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % RECORD_POOL_GRAIN, 0u);
            for (u32 i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << size;
            std::memset(p, 0xEE, size);
            got.emplace_back(p, size);
        }
    }
    std::sort(got.begin(), got.end());
    for (size_t i = 1; i < got.size(); ++i)
        ASSERT_LE(got[i - 1].first + got[i - 1].second, got[i].first);
    // Released records come back cleared, for a request of their size class.
    for (auto& [p, size] : got) record_pool_release(&pool, p, size);
    for (u32 size = 1; size <= RECORD_POOL_MAX_SIZE; size += 15) {
        auto* p = static_cast<u8*>(record_pool_alloc(&pool, size));
        ASSERT_NE(p, nullptr);
        for (u32 i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << size;
    }
    EXPECT_EQ(record_pool_alloc(&pool, 0), nullptr);
    EXPECT_EQ(record_pool_alloc(&pool, RECORD_POOL_MAX_SIZE + 1), nullptr);
    EXPECT_EQ(record_pool_alloc(nullptr, 16), nullptr);
    EXPECT_EQ(test_host_stats(host).live_pools, 1u);
    record_pool_finish(&pool);
    EXPECT_EQ(test_host_stats(host).live_pools, 0u);
    // A finished pool serves again, from a new host pool.
    EXPECT_NE(record_pool_alloc(&pool, 24), nullptr);
    record_pool_finish(&pool);
}

TEST_F(RecordPoolTest, FailuresReachTheCaller) {
    RecordPool pool;
    record_pool_init(&pool, services);
    pool.separate = true;  // every record a host request
    test_host_fail_allocation(host, 1, false);  // the host pool itself
    EXPECT_EQ(record_pool_alloc(&pool, 16), nullptr);
    test_host_fail_allocation(host, 2, false);  // the record after the pool
    EXPECT_EQ(record_pool_alloc(&pool, 16), nullptr);
    EXPECT_NE(record_pool_alloc(&pool, 16), nullptr);
    test_host_clear_faults(host);
    record_pool_finish(&pool);
    EXPECT_TRUE(pool.separate);  // the mode outlives the release
}

TEST_F(RecordPoolTest, PooledListGivesItsNodesBack) {
    RecordPool pool;
    record_pool_init(&pool, services);
    PtrList* list = nullptr;
    EXPECT_EQ(plist_create_in(nullptr, &pool), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(plist_create_in(&list, nullptr), STATUS_BAD_ARGUMENT);
    ASSERT_EQ(plist_create_in(&list, &pool), STATUS_OK);
    int a, b, c;
    for (int* p : {&a, &b, &c}) ASSERT_EQ(plist_append(list, p, services), STATUS_OK);
    PtrListNode* last = list->last;
    ASSERT_EQ(plist_remove_last(list, services), STATUS_OK);
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(list->last->data, &b);
    if (!pool.separate) {
        // The node just given back serves the next append, cleared and linked afresh.
        ASSERT_EQ(plist_append(list, &c, services), STATUS_OK);
        EXPECT_EQ(list->last, last);
        EXPECT_EQ(list->last->next, nullptr);
        EXPECT_EQ(list->last->prev->data, &b);
    }
    EXPECT_EQ(plist_destroy_nodes(list, services), STATUS_OK);
    record_pool_finish(&pool);
}

}  // namespace
