// The pointer list: order both ways, removal from the last end, destruction with and without data.
#include <string>

#include "tests/base/base_fixture.h"
#include "text/ptr_list.h"

namespace {

using PtrListTest = BaseTest;

// Collects the data pointers by following `next` from the first node; an empty list gives an empty
// vector. It is used together with the backward walk, since a change that mends only one
// direction's links would pass one walk and fail the other.
std::vector<void*> forward(const PtrList* l) {
    std::vector<void*> out;
    for (const PtrListNode* n = l->first; n; n = n->next) out.push_back(n->data);
    return out;
}
// Follows `prev` from the last node, so it also proves that `last` was moved along with the links.
std::vector<void*> backward(const PtrList* l) {
    std::vector<void*> out;
    for (const PtrListNode* n = l->last; n; n = n->prev) out.push_back(n->data);
    return out;
}

// The free function gets no argument of the test's own, so the test passes its vector through this
// global. It must be set before plist_destroy runs with record_free.
std::vector<void*>* g_freed = nullptr;
// Only notes the pointer and frees nothing, because the elements in the test are local variables.
void record_free(void* data, const HostServices*) { g_freed->push_back(data); }

TEST_F(PtrListTest, InsertionOrderBothWays) {
    int a, b, c;
    PtrList* l = nullptr;
    ASSERT_EQ(plist_create(&l, services), STATUS_OK);
    for (int* p : {&a, &b, &c}) ASSERT_EQ(plist_append(l, p, services), STATUS_OK);
    EXPECT_EQ(l->count, 3);
    EXPECT_EQ(forward(l), (std::vector<void*>{&a, &b, &c}));
    EXPECT_EQ(backward(l), (std::vector<void*>{&c, &b, &a}));
    // Removal has to clear the new last node's `next` and move `last` back to it. The walks then
    // give a, b and b, a.
    ASSERT_EQ(plist_remove_last(l, services), STATUS_OK);
    EXPECT_EQ(forward(l), (std::vector<void*>{&a, &b}));
    EXPECT_EQ(backward(l), (std::vector<void*>{&b, &a}));
    EXPECT_EQ(l->count, 2);
    EXPECT_EQ(plist_destroy_nodes(l, services), STATUS_OK);  // the data is not ours
}

TEST_F(PtrListTest, RemovingTheOnlyNodeEmptiesTheList) {
    int a;
    PtrList* l = nullptr;
    ASSERT_EQ(plist_create(&l, services), STATUS_OK);
    ASSERT_EQ(plist_append(l, &a, services), STATUS_OK);
    ASSERT_EQ(plist_remove_last(l, services), STATUS_OK);
    // Both ends must become null: a stale `last` would make the next append link to a node that is
    // gone.
    EXPECT_EQ(l->first, nullptr);
    EXPECT_EQ(l->last, nullptr);
    EXPECT_EQ(l->count, 0);
    EXPECT_EQ(plist_remove_last(l, services), STATUS_OK);  // empty stays empty
    EXPECT_EQ(l->count, 0);
    ASSERT_EQ(plist_append(l, &a, services), STATUS_OK);  // and is usable again
    EXPECT_EQ(forward(l), (std::vector<void*>{&a}));
    EXPECT_EQ(plist_destroy_nodes(l, services), STATUS_OK);
}

TEST_F(PtrListTest, DestroyHandsEachElementToTheFreeFunctionNewestFirst) {
    int a, b, c;
    std::vector<void*> freed;
    g_freed = &freed;
    PtrList* l = nullptr;
    ASSERT_EQ(plist_create(&l, services), STATUS_OK);
    for (int* p : {&a, &b, &c}) ASSERT_EQ(plist_append(l, p, services), STATUS_OK);
    EXPECT_EQ(plist_destroy(l, record_free, services), STATUS_OK);
    EXPECT_EQ(freed, (std::vector<void*>{&c, &b, &a}));
    // `freed` is local to this test, so the global must not keep pointing at it.
    g_freed = nullptr;
}

TEST_F(PtrListTest, DestroyWithoutFunctionFreesTheDataThroughTheHost) {
    PtrList* l = nullptr;
    ASSERT_EQ(plist_create(&l, services), STATUS_OK);
    // The elements are host blocks here, not locals, because a null free function makes
    // plist_destroy give each one back to the host.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(plist_append(l, host_alloc(16, services), services), 0u);
    EXPECT_EQ(plist_destroy(l, nullptr, services), STATUS_OK);
    // The fixture checks that nothing is left.
}

TEST_F(PtrListTest, FailuresLeaveTheListUnchanged) {
    int a, b;
    PtrList* l = nullptr;
    EXPECT_EQ(plist_create(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(plist_create(&l, nullptr), STATUS_BAD_ARGUMENT);
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(plist_create(&l, services), STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    ASSERT_EQ(plist_create(&l, services), STATUS_OK);
    ASSERT_EQ(plist_append(l, &a, services), STATUS_OK);
    // The next allocation is the new node. Its failure must leave the count at 1 and `b` unlinked.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(plist_append(l, &b, services), STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    EXPECT_EQ(l->count, 1);
    EXPECT_EQ(forward(l), (std::vector<void*>{&a}));
    EXPECT_EQ(l->first->next, nullptr);
    EXPECT_EQ(plist_append(nullptr, &a, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(plist_append(l, &a, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(plist_remove_last(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(plist_remove_last(l, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(plist_destroy(nullptr, nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(plist_destroy_nodes(l, nullptr), STATUS_BAD_ARGUMENT);
    // The refused calls above left the list whole, so it can still be destroyed. Only the nodes
    // are freed, as `a` is a local.
    EXPECT_EQ(plist_destroy_nodes(l, services), STATUS_OK);
}

}  // namespace
