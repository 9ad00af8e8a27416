// A container inside a container: the parent chain and what container_info answers at each level.
#include <gtest/gtest.h>

#include "host/test_host.h"

namespace {

// Climbs from an object's own context, first with one container around it and then with a second
// container outside that one. The handle that parent answers serves twice: container_info must
// report the format of that level, and the next parent call starts from it. A null parent ends the
// chain, after ZIP in the first pass and after OpenXML in the second.
TEST(OuterContainer, ParentChain) {
    TestHost* host = test_host_create();
    HostInterface* hi = test_host_interface(host);
    HostObjectTable* t = test_host_object_table(host);
    for (bool outer : {false, true}) {
        TestObjectSpec spec;
        spec.bytes = {'<', '?', 'x', 'm', 'l'};
        spec.container = TestContainer::Formatted;
        spec.container_format = "ZIP";
        spec.has_outer_container = outer;
        spec.outer_container_format = "OpenXML";
        TestObject* obj = test_object_create(host, spec);
        ASSERT_NE(nullptr, obj);
        HostObject first = t->parent(hi, test_object_context(obj));
        ASSERT_EQ(test_object_parent(obj), first);
        // kind starts at 7, so the check for 0 further down passes on a written value and not on a
        // leftover.
        u32 a = 0, kind = 7;
        const char* format = nullptr;
        ASSERT_EQ(0, t->container_info(hi, first, &a, &kind, &format));
        EXPECT_STREQ("ZIP", format);
        HostObject second = t->parent(hi, first);
        if (!outer) {
            EXPECT_EQ(nullptr, second);
        } else {
            ASSERT_NE(nullptr, second);
            ASSERT_EQ(0, t->container_info(hi, second, &a, &kind, &format));
            EXPECT_STREQ("OpenXML", format);
            EXPECT_EQ(0u, kind);
            EXPECT_EQ(nullptr, t->parent(hi, second));  // the top
        }
        test_object_destroy(obj);
    }
    EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
    test_host_destroy(host);
}

}  // namespace
