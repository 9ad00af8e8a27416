// The services record and the host_ wrappers.
#include <cstring>

#include "tests/base/base_fixture.h"

namespace {

using HostServicesTest = BaseTest;

// Checks how a services record is created, cloned and released, and which default the host_
// wrappers answer when the record, a table or the host fails them. The wrappers take the record as
// their last argument and report failure in the form of their result: null, 0, -1, false or a
// status. Failures are provoked through the test_ functions or by clearing a table pointer in a
// local copy of the record. Tests that need other content call make_object or make_object_from
// first, which also replaces the services record they go on to use.
TEST_F(HostServicesTest, CreateChecksArgumentsAndTables) {
    HostInterface* iface = test_host_interface(host);
    HostContext ctx = test_object_context(object);
    HostServices* s = nullptr;
    EXPECT_EQ(host_services_create(nullptr, iface, ctx), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(host_services_create(&s, nullptr, ctx), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(host_services_create(&s, iface, nullptr), STATUS_BAD_ARGUMENT);
    // One table at a time is left out and then put back, so each failure comes from that table
    // alone: a record needs all three.
    for (u32 table : {HOST_TABLE_SYSTEM, HOST_TABLE_OBJECT, HOST_TABLE_ENGINE}) {
        test_host_leave_out_table(host, table, true);
        EXPECT_EQ(host_services_create(&s, iface, ctx), STATUS_UNAVAILABLE) << table;
        test_host_leave_out_table(host, table, false);
    }
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(host_services_create(&s, iface, ctx), STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    // None of the failed calls above has written to s.
    EXPECT_EQ(s, nullptr);

    ASSERT_EQ(host_services_create(&s, iface, ctx), STATUS_OK);
    EXPECT_EQ(host_interface(s), iface);
    EXPECT_EQ(host_context_handle(s), ctx);
    // The record hands back the host's own tables, not copies of them.
    EXPECT_EQ(host_system_table(s), test_host_system_table(host));
    EXPECT_EQ(host_object_table(s), test_host_object_table(host));
    EXPECT_EQ(host_engine_table(s), test_host_engine_table(host));
    // This record is separate from the fixture's and needs its own release, or the teardown would
    // count it as a leak.
    EXPECT_EQ(host_services_release(s), STATUS_OK);
}

TEST_F(HostServicesTest, CloneIsAPlainCopyAndReleaseFreesThroughItself) {
    HostServices* copy = nullptr;
    EXPECT_EQ(host_services_clone(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(host_services_clone(&copy, nullptr), STATUS_BAD_ARGUMENT);
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(host_services_clone(&copy, services), STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    ASSERT_EQ(host_services_clone(&copy, services), STATUS_OK);
    EXPECT_NE(copy, services);
    // Equal bytes mean that the table pointers in the clone lead to the same tables as those in
    // the original. Only the record itself is duplicated.
    EXPECT_EQ(std::memcmp(copy, services, sizeof(HostServices)), 0);
    EXPECT_EQ(host_services_release(nullptr), STATUS_BAD_ARGUMENT);
    // Releasing the clone leaves the original usable; the fixture releases that one later.
    EXPECT_EQ(host_services_release(copy), STATUS_OK);
}

// Every wrapper answers its default without services, or without the table it needs.
TEST_F(HostServicesTest, WrappersAnswerDefaultsWhenSomethingIsMissing) {
    // These copies live on the stack with one table pointer cleared. They are not host memory and
    // must not be given to host_services_release.
    HostServices no_system = *services;
    no_system.system = nullptr;
    HostServices no_engine = *services;
    no_engine.engine = nullptr;
    HostServices no_object = *services;
    no_object.object = nullptr;
    const HostServices* without[] = {nullptr, &no_system};
    u8 buffer[16];
    ByteSpan span{buffer, 4};
    // The memory, file and pool wrappers in this loop go through the system table, so a record
    // without it is treated like no record.
    for (const HostServices* s : without) {
        EXPECT_EQ(host_alloc(8, s), nullptr);
        EXPECT_EQ(host_alloc_zeroed(1, 8, s), nullptr);
        EXPECT_EQ(host_realloc(nullptr, 8, 0, s), nullptr);
        host_free(buffer, s);  // must not reach any host
        EXPECT_EQ(host_read(buffer, 1, 4, test_object_file(object), s), 0u);
        EXPECT_EQ(host_write(buffer, 1, 4, test_object_file(object), s), 0u);
        EXPECT_EQ(host_seek(test_object_file(object), 0, 0, 0, s), -1);
        EXPECT_EQ(host_pool_create(0x1000, 0x1000, 1, s), nullptr);
        // The buffer's address serves as a pool handle that is not null, so the null answer comes
        // from the missing table and not from a check of the pool.
        EXPECT_EQ(host_pool_alloc(reinterpret_cast<HostPool>(buffer), 8, s), nullptr);
        EXPECT_EQ(host_pool_alloc_b(reinterpret_cast<HostPool>(buffer), 8, s), nullptr);
        host_pool_destroy(reinterpret_cast<HostPool>(buffer), s);
    }
    // Unlike host_free, this wrapper returns a status and so can report that there were no
    // services.
    EXPECT_EQ(host_free_if_set(buffer, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(host_interface(nullptr), nullptr);
    EXPECT_EQ(host_context_handle(nullptr), nullptr);
    EXPECT_EQ(host_system_table(nullptr), nullptr);
    EXPECT_EQ(host_object_table(nullptr), nullptr);
    EXPECT_EQ(host_engine_table(nullptr), nullptr);

    for (const HostServices* s : {static_cast<const HostServices*>(nullptr),
                                  static_cast<const HostServices*>(&no_engine)}) {
        EXPECT_EQ(host_current_handle(s), nullptr);
        EXPECT_EQ(host_hash(&span, s), 0u);
        // The default is false, so without the engine table a detection counts as not suppressed.
        EXPECT_FALSE(host_is_code_suppressed(nullptr, 20101, s));
        ByteSpan out{};
        // Here both a missing record and a missing engine table count as a bad argument. The
        // container wrappers below tell the two apart.
        EXPECT_EQ(host_object_block(&out, HOST_BLOCK_HEAD, s), STATUS_BAD_ARGUMENT);
        u64 value = 0;
        EXPECT_EQ(host_container_value64(&value, s), s ? STATUS_UNAVAILABLE : STATUS_BAD_ARGUMENT);
        EXPECT_EQ(host_container_block(&out, HOST_BLOCK_HEAD, s),
                  s ? STATUS_UNAVAILABLE : STATUS_BAD_ARGUMENT);
    }
    EXPECT_EQ(host_handle_for(nullptr, nullptr), nullptr);
    EXPECT_EQ(host_hash(nullptr, services), 0u);
    const u16* name = nullptr;
    // A missing object table is a bad argument for the name, but makes the container information
    // below unavailable.
    EXPECT_EQ(host_object_name(&name, &no_object), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(host_object_name(nullptr, services), STATUS_BAD_ARGUMENT);
    HostContainerInfo info{};
    EXPECT_EQ(host_container_info(&info, &no_object), STATUS_UNAVAILABLE);
    EXPECT_EQ(host_container_info(&info, nullptr), STATUS_UNAVAILABLE);
    // Even a null out pointer gives STATUS_UNAVAILABLE here, so this status alone does not tell a
    // wrong call from a missing container.
    EXPECT_EQ(host_container_info(nullptr, services), STATUS_UNAVAILABLE);
    u64 value = 0;
    // The container value needs the object table as well as the engine table, whose absence was
    // tested in the loop above.
    EXPECT_EQ(host_container_value64(&value, &no_object), STATUS_UNAVAILABLE);
}

TEST_F(HostServicesTest, ReadReturnsWholeElementsOnly) {
    make_object_from("0123456789");
    HostHandle file = test_object_file(object);
    char buffer[32] = {};
    EXPECT_EQ(host_read(buffer, 1, 4, file, services), 4u);  // bytes
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Three elements of 4 bytes ask for 12, but 6 are left, and 6 / 4 gives 1 whole element.
    EXPECT_EQ(host_read(buffer, 4, 3, file, services), 1u);  // 6 bytes left: one element of 4
    // The 2 bytes beyond the whole element are in the buffer too and the file has moved past them,
    // although the result does not count them.
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(host_read(buffer, 1, 4, file, services), 0u);  // at the end

    ASSERT_EQ(host_seek(file, 0, 0, 0, services), 0);
    // The host's read count is compared after the three calls, to show that they are turned down
    // before the host is asked.
    u32 reads = test_object_reads(object);
    EXPECT_EQ(host_read(buffer, 0, 4, file, services), 0u);  // element size 0 reads nothing
    EXPECT_EQ(host_read(nullptr, 1, 4, file, services), 0u);
    // 0x10000 * 0x10001 is 0x100010000. Cut to 32 bits it would be 0x10000, far more than the
    // buffer holds.
    EXPECT_EQ(host_read(buffer, 0x10000, 0x10001, file, services), 0u);  // size overflows
    EXPECT_EQ(test_object_reads(object), reads);
    test_object_limit_reads(object, 3);
    // 10 bytes are asked for and 3 arrive, which make one whole element of 2.
    EXPECT_EQ(host_read(buffer, 2, 5, file, services), 1u);  // a short read of 3 bytes
    test_object_limit_reads(object, 0);
    test_object_fail_reads(object, 1);
    // A failed read looks the same as the end of the file: both give 0.
    EXPECT_EQ(host_read(buffer, 1, 4, file, services), 0u);
    test_object_fail_reads(object, 0);
}

TEST_F(HostServicesTest, WriteReturnsWholeElementsOnly) {
    TestOutput* out = test_output_create(host);
    HostHandle file = test_output_file(out);
    EXPECT_EQ(host_write("abcdef", 1, 6, file, services), 6u);
    // The result counts elements and not bytes: 6 bytes written as 2 elements of 3.
    EXPECT_EQ(host_write("ghijkl", 3, 2, file, services), 2u);
    EXPECT_EQ(host_write("x", 0, 1, file, services), 0u);
    // The limit covers the whole output. 12 bytes are written already, so 4 more fit.
    test_output_limit(out, 16);
    EXPECT_EQ(host_write("mnopqrst", 4, 2, file, services), 1u);  // 4 of 8 bytes taken
    // The output ends with the "mnop" that still fitted and has no trace of the "x" written with
    // element size 0.
    std::vector<u8> bytes = test_output_bytes(out);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdefghijklmnop");
    // The fixture does not know about this output, so the test has to destroy it.
    test_output_destroy(out);
}

TEST_F(HostServicesTest, SeekAnswersZeroOrMinusOne) {
    make_object_from("0123456789");
    HostHandle file = test_object_file(object);
    EXPECT_EQ(host_seek(file, 5, 0, 0, services), 0);
    char c = 0;
    // The byte read afterwards proves that the position really moved to offset 5.
    EXPECT_EQ(host_read(&c, 1, 1, file, services), 1u);
    EXPECT_EQ(c, '5');
    // The object has 10 bytes, so offset 11 lies beyond its end and is refused.
    EXPECT_EQ(host_seek(file, 11, 0, 0, services), -1);
    test_object_fail_seeks(object, true);
    // Offset 0 is valid in itself, so this -1 comes from the host's failure.
    EXPECT_EQ(host_seek(file, 0, 0, 0, services), -1);
}

TEST_F(HostServicesTest, AllocationWrappers) {
    auto* z = static_cast<u8*>(host_alloc_zeroed(10, 10, services));
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(z[i], 0);
    host_free(z, services);
    // count x size beyond 32 bits fails like a refused allocation.
    EXPECT_EQ(host_alloc_zeroed(0x10000, 0x10001, services), nullptr);
    EXPECT_EQ(host_alloc_zeroed(0xFFFFFFFFu, 2, services), nullptr);
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(host_alloc(8, services), nullptr);
    EXPECT_EQ(host_alloc_zeroed(1, 8, services), nullptr);
    test_host_fail_allocation(host, 0);
    void* p = host_alloc(8, services);
    EXPECT_EQ(host_free_if_set(p, services), STATUS_OK);
    // Null is an error for host_free_if_set, while host_free below accepts it and does nothing.
    EXPECT_EQ(host_free_if_set(nullptr, services), STATUS_BAD_ARGUMENT);
    host_free(nullptr, services);
}

TEST_F(HostServicesTest, ReallocCopiesTheSmallerSizeAndKeepsTheOldBlockOnFailure) {
    auto* old = static_cast<u8*>(host_alloc(8, services));
    std::memcpy(old, "abcdefgh", 8);
    // Growing: old bytes, then zeros.
    auto* grown = static_cast<u8*>(host_realloc(old, 16, 8, services));
    // The new size comes before the old size in the call: 8 bytes are copied and the other 8 read
    // as zero. On success the old block is freed by the wrapper, so old must not be used or freed
    // again.
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::memcmp(grown, "abcdefgh\0\0\0\0\0\0\0\0", 16), 0);
    // Shrinking copies only the new size (the sanitizer checks the bounds).
    auto* shrunk = static_cast<u8*>(host_realloc(grown, 3, 16, services));
    // The smaller of 3 and 16 is copied; taking the old size would write past the new block.
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(std::memcmp(shrunk, "abc", 3), 0);
    // Failure: null, the old block untouched and still owned by the caller.
    test_host_fail_allocation(host, 1);
    // The result goes into no variable here. A caller that overwrote its only pointer with this
    // null would lose a block it still has to free.
    EXPECT_EQ(host_realloc(shrunk, 64, 3, services), nullptr);
    test_host_fail_allocation(host, 0);
    EXPECT_EQ(std::memcmp(shrunk, "abc", 3), 0);
    // The count also proves that both successful calls freed the block they replaced.
    EXPECT_EQ(test_host_stats(host).live_blocks, 2u);  // the services record and the block
    host_free(shrunk, services);
    // No old block: a fresh zero-filled one.
    auto* fresh = static_cast<u8*>(host_realloc(nullptr, 4, 0, services));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(std::memcmp(fresh, "\0\0\0\0", 4), 0);
    host_free(fresh, services);
}

TEST_F(HostServicesTest, PoolWrappers) {
    HostPool pool = host_pool_create(0x1000, 0x1000, 1, services);
    ASSERT_NE(pool, nullptr);
    auto* a = static_cast<u8*>(host_pool_alloc(pool, 100, services));
    auto* b = static_cast<u8*>(host_pool_alloc_b(pool, 0x3000, services));  // beyond a block
    ASSERT_TRUE(a && b);
    // Pool memory arrives filled with zeros from both allocation functions, including the block
    // that is larger than the pool's 0x1000.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a[i], 0);
    // ASSERT stops at the first wrong byte, where EXPECT could report up to 0x3000 of them.
    for (int i = 0; i < 0x3000; ++i) ASSERT_EQ(b[i], 0);
    EXPECT_EQ(host_pool_alloc(nullptr, 8, services), nullptr);
    // Destroying the pool gives back a and b with it. They are not freed one by one, and the leak
    // count in the teardown confirms that nothing is left.
    host_pool_destroy(pool, services);
    host_pool_destroy(nullptr, services);
}

TEST_F(HostServicesTest, HashIsTheHostsCrcStartedAtAllOnes) {
    u8 text[] = "123456789";
    ByteSpan span{text, 9};
    // The well-known CRC-32 of "123456789" is 0xCBF43926. This is that value with its bits
    // inverted, so the final inversion of the usual CRC-32 is not applied.
    EXPECT_EQ(host_hash(&span, services), 0x340BC6D9u);
    ByteSpan empty{text, 0};
    // With no bytes to process the start value comes back unchanged. An empty span can thus be
    // told from the null one below, which gives 0.
    EXPECT_EQ(host_hash(&empty, services), 0xFFFFFFFFu);
    ByteSpan broken{nullptr, 4};
    EXPECT_EQ(host_hash(&broken, services), 0u);
}

TEST_F(HostServicesTest, HandlesOfTheObjectAndItsParent) {
    HostHandle current = host_current_handle(services);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(host_handle_for(nullptr, services), current);  // null: the current object
    HostHandle parent = host_handle_for(test_object_parent(object), services);
    ASSERT_NE(parent, nullptr);
    EXPECT_NE(parent, current);
    test_object_leave_out_handle(object, true);
    // The record was created while the handle was there and still answers null now, so the handle
    // is asked for on each call and not kept in the record.
    EXPECT_EQ(host_current_handle(services), nullptr);
}

TEST_F(HostServicesTest, ObjectBlocks) {
    // With 30000 bytes the object is longer than one block of 20480 but shorter than two. The tail
    // begins at 30000 - 20480 = 9520, so the blocks share 10960 bytes, which a caller that scans
    // both sees twice.
    std::string data(30000, 'x');
    data.replace(0, 4, "HEAD");
    data.replace(data.size() - 4, 4, "TAIL");
    make_object_from(data);
    ByteSpan head{}, tail{};
    ASSERT_EQ(host_object_block(&head, HOST_BLOCK_HEAD, services), STATUS_OK);
    ASSERT_EQ(host_object_block(&tail, HOST_BLOCK_TAIL, services), STATUS_OK);
    EXPECT_EQ(head.length, 20480u);
    EXPECT_EQ(tail.length, 20480u);
    EXPECT_EQ(std::memcmp(head.data, "HEAD", 4), 0);
    EXPECT_EQ(std::memcmp(tail.data + tail.length - 4, "TAIL", 4), 0);
    EXPECT_EQ(host_object_block(nullptr, HOST_BLOCK_HEAD, services), STATUS_BAD_ARGUMENT);
    test_object_leave_out_handle(object, true);
    // The block is reached through the object's handle, so without a handle it is unavailable.
    EXPECT_EQ(host_object_block(&head, HOST_BLOCK_HEAD, services), STATUS_UNAVAILABLE);
}

TEST_F(HostServicesTest, ObjectName) {
    make_object_from("x", "pdf_js_1");
    const u16* name = nullptr;
    ASSERT_EQ(host_object_name(&name, services), STATUS_OK);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name[0], u'p');
    EXPECT_EQ(name[7], u'1');
    // The name is 8 units of 16 bits followed by a zero, so it can be read up to its terminator.
    EXPECT_EQ(name[8], 0);
    make_object_from("x");  // no record from the host: out untouched
    const u16 sentinel[] = {1, 0};
    name = sentinel;
    // Success does not promise a name. The caller must set the pointer beforehand and check it
    // afterwards.
    EXPECT_EQ(host_object_name(&name, services), STATUS_OK);
    EXPECT_EQ(name, sentinel);
}

TEST_F(HostServicesTest, ContainerBlockValueAndInformation) {
    TestObjectSpec spec;
    spec.bytes = {'x'};
    spec.container = TestContainer::Pdf;
    // The size needs more than 32 bits, so a value cut on its way would show up as 0x23456789.
    spec.container_size = 0x123456789ull;
    spec.container_bytes = {'%', 'P', 'D', 'F'};
    make_object(spec);
    ByteSpan block{};
    ASSERT_EQ(host_container_block(&block, HOST_BLOCK_HEAD, services), STATUS_OK);
    // A container shorter than a full block gives a block of its real length, 4 here.
    EXPECT_EQ(block.length, 4u);
    EXPECT_EQ(std::memcmp(block.data, "%PDF", 4), 0);
    EXPECT_EQ(host_container_block(nullptr, HOST_BLOCK_HEAD, services), STATUS_BAD_ARGUMENT);
    u64 value = 0;
    EXPECT_EQ(host_container_value64(&value, services), STATUS_OK);
    EXPECT_EQ(value, 0x123456789ull);
    HostContainerInfo info{};
    ASSERT_EQ(host_container_info(&info, services), STATUS_OK);
    EXPECT_EQ(info.kind, HOST_CONTAINER_KIND_PDF);

    // The three container wrappers depend on the parent and become unavailable together when it is
    // left out.
    test_object_leave_out_parent(object, true);
    EXPECT_EQ(host_container_block(&block, HOST_BLOCK_HEAD, services), STATUS_UNAVAILABLE);
    EXPECT_EQ(host_container_value64(&value, services), STATUS_UNAVAILABLE);
    EXPECT_EQ(host_container_info(&info, services), STATUS_UNAVAILABLE);

    spec.container = TestContainer::Formatted;
    spec.container_format = "ZIP-based document";
    spec.container_bytes.clear();
    // The new object has its parent again; the setting above belonged to the old one.
    make_object(spec);
    ASSERT_EQ(host_container_info(&info, services), STATUS_OK);
    // Kind 0 goes with a format text here, so for such a container the text carries the
    // information.
    EXPECT_EQ(info.kind, 0u);
    EXPECT_STREQ(info.format, "ZIP-based document");
    // Without container bytes there is no block to return, although the container information is
    // available.
    EXPECT_EQ(host_container_block(&block, HOST_BLOCK_TAIL, services), STATUS_UNAVAILABLE);
}

TEST_F(HostServicesTest, ContainerValueMustBePositive) {
    struct Case {
        u64 size;
        Status expected;
    };
    // The limit lies at the sign bit: 0x7FFFFFFFFFFFFFFF is the largest accepted value, and
    // 0x8000000000000000 would be negative as a signed number.
    const Case cases[] = {{0, STATUS_UNAVAILABLE},  // host answers 0 with the value 0
                          {1, STATUS_OK},
                          {0x7FFFFFFFFFFFFFFFull, STATUS_OK},
                          {0x8000000000000000ull, STATUS_UNAVAILABLE}};
    for (const Case& c : cases) {
        TestObjectSpec spec;
        spec.bytes = {'x'};
        spec.container_size = c.size;
        make_object(spec);
        // The start value 77 shows that a refused value leaves the out parameter untouched.
        u64 value = 77;
        EXPECT_EQ(host_container_value64(&value, services), c.expected) << c.size;
        EXPECT_EQ(value, c.expected == STATUS_OK ? c.size : 77u);
    }
    // The neutral root container of a top-level file still gives its information.
    HostContainerInfo info{};
    // The object of the last case is still in place, so the information is available even where
    // the value was refused.
    ASSERT_EQ(host_container_info(&info, services), STATUS_OK);
    EXPECT_EQ(info.kind, 0u);
    EXPECT_STREQ(info.format, "");
}

TEST_F(HostServicesTest, SuppressionNeverAsksForCodesZeroAndOne) {
    // The host is told to suppress 0 and 1 too, so the two false answers below can come only from
    // the wrapper.
    test_host_set_suppressed(host, {0, 1, 2, 20101});
    EXPECT_FALSE(host_is_code_suppressed(nullptr, 0, services));
    EXPECT_FALSE(host_is_code_suppressed(nullptr, 1, services));
    EXPECT_TRUE(host_is_code_suppressed(nullptr, 2, services));
    EXPECT_TRUE(host_is_code_suppressed(nullptr, 20101, services));
    EXPECT_FALSE(host_is_code_suppressed(nullptr, 20102, services));
    // The list holds 20102 as well: the host is asked about a code above 1 even when it is not
    // suppressed, and is not asked about 0 and 1.
    EXPECT_EQ(test_object_suppression_queries(object), (std::vector<u32>{2, 20101, 20102}));
    test_object_leave_out_handle(object, true);
    // 20101 is still suppressed at the host, but without a handle the answer falls back to false.
    EXPECT_FALSE(host_is_code_suppressed(nullptr, 20101, services));
}

TEST(MemCopyBounded, CopiesOnlyWhatFits) {
    struct Case {
        bool dst, src;
        u32 capacity, n;
        bool expected;
    };
    // A copy fits when n is at most the capacity: 8 into 8 works, and 9 into 8 is refused as a
    // whole and not shortened. Zero bytes into a capacity of 0 also succeed.
    const Case cases[] = {{true, true, 8, 8, true},  {true, true, 8, 9, false},
                          {true, true, 8, 0, true},  {false, true, 8, 1, false},
                          {true, false, 8, 1, false}, {true, true, 0, 0, true}};
    for (const Case& c : cases) {
        char dst[8] = "-------";
        // The source is longer than the largest n of 9, so a refusal can only be due to the
        // destination or a null pointer.
        const char src[] = "abcdefghi";
        EXPECT_EQ(mem_copy_bounded(c.dst ? dst : nullptr, c.capacity, c.src ? src : nullptr, c.n),
                  c.expected);
        if (c.expected) {
            EXPECT_EQ(std::memcmp(dst, src, c.n), 0);
        } else {
            // The dash from the initial text is still there, so a refused copy has not begun to
            // write.
            EXPECT_EQ(dst[0], '-');
        }
    }
}

}  // namespace
