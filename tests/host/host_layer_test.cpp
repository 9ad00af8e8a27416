// The test host itself: tables, files, memory, objects, engine services, model service, faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "host/module_loader.h"
#include "host/test_host.h"

namespace {

// The i * 7 term alone repeats after 256 bytes. Adding i / 251 shifts the value by one or two over
// such a distance: byte 0 is 0 and byte 256 is 1. A block served from the wrong offset therefore
// does not compare equal by accident.
std::vector<u8> pattern(size_t n) {
    std::vector<u8> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<u8>(i * 7 + i / 251);
    return v;
}

// Gives each test its own host and the three tables a module would fetch through get_table. The
// fixture counts protocol errors on the way out but does not look at leaks, so a test that cares
// about them compares test_host_leaks itself before it ends.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = test_host_create();
        ASSERT_NE(host, nullptr);
        iface = test_host_interface(host);
        root = test_host_context(host);
        sys = static_cast<HostSystemTable*>(iface->get_table(iface, root, HOST_TABLE_SYSTEM));
        obj = static_cast<HostObjectTable*>(iface->get_table(iface, root, HOST_TABLE_OBJECT));
        eng = static_cast<HostEngineTable*>(iface->get_table(iface, root, HOST_TABLE_ENGINE));
        // A fatal failure here keeps the test body from running, so the bodies use the three
        // tables without checking them again.
        ASSERT_TRUE(sys && obj && eng);
    }
    void TearDown() override {
        // The count covers the whole test, so a call that breaks the protocol fails a test whose
        // other checks all passed. It has to be read before the host is destroyed, and so does the
        // error text.
        EXPECT_EQ(test_host_stats(host).protocol_errors, expected_protocol_errors)
            << test_host_last_protocol_error(host);
        test_host_destroy(host);
    }
    // Takes an object's context or a parent from test_object_parent, since open_handle accepts
    // both. The pair 12 and 3 is what the host expects; OpenHandleChecksItsArguments shows that 12
    // and 4 gets null.
    HostHandle handle_of(void* ctx_or_object) { return iface->open_handle(iface, ctx_or_object, 12, 3); }

    TestHost* host = nullptr;
    HostInterface* iface = nullptr;
    HostContext root = nullptr;
    HostSystemTable* sys = nullptr;
    HostObjectTable* obj = nullptr;
    HostEngineTable* eng = nullptr;
    // A test that provokes errors on purpose sets this to their exact number. It may do so before
    // or after the offending call, because the comparison waits until TearDown.
    u64 expected_protocol_errors = 0;
};

TEST(HostHash, ReflectedCrcWithoutFinalInversion) {
    // The usual CRC-32 check value for these nine digits is 0xCBF43926. The host leaves out the
    // last inversion, so the answer is its complement, 0x340BC6D9.
    EXPECT_EQ(test_host_crc32(0xFFFFFFFFu, "123456789", 9), 0x340BC6D9u);
    // A length of zero hands the starting register back unchanged.
    EXPECT_EQ(test_host_crc32(0xFFFFFFFFu, "", 0), 0xFFFFFFFFu);
    // The seed is taken as given, so starting from 0 yields another value than starting from all
    // ones.
    EXPECT_EQ(test_host_crc32(0, "123456789", 9), 0x2DFD2D88u);
    // Chaining: the register carries over.
    u32 part = test_host_crc32(0xFFFFFFFFu, "1234", 4);
    EXPECT_EQ(test_host_crc32(part, "56789", 5), 0x340BC6D9u);
    TestHost* host = test_host_create();
    // The function in the engine table must agree with the direct one, because a module reaches
    // the hash through the table.
    EXPECT_EQ(test_host_engine_table(host)->hash32(0xFFFFFFFFu, "123456789", 9), 0x340BC6D9u);
    test_host_destroy(host);
}

TEST_F(HostTest, TablesAnswerPerIdAndCanBeLeftOut) {
    // An id without a table gets null and is not counted as a protocol error: this test leaves the
    // expected count at zero.
    EXPECT_EQ(iface->get_table(iface, root, 5), nullptr);
    test_host_leave_out_table(host, HOST_TABLE_ENGINE, true);
    EXPECT_EQ(iface->get_table(iface, root, HOST_TABLE_ENGINE), nullptr);
    EXPECT_EQ(iface->get_table(iface, root, HOST_TABLE_SYSTEM), sys);
    // Leaving a table out counts as a fault, so clearing the faults brings it back, at the same
    // address that SetUp received.
    test_host_clear_faults(host);
    EXPECT_EQ(iface->get_table(iface, root, HOST_TABLE_ENGINE), eng);
    // Any object's context reaches the same tables.
    TestObject* o = test_object_from_bytes(host, "abc", 3);
    EXPECT_EQ(iface->get_table(iface, test_object_context(o), HOST_TABLE_OBJECT), obj);
    test_object_destroy(o);
}

TEST_F(HostTest, BlocksAreHeadAndTailOf20480Bytes) {
    struct Case { size_t size; size_t block; };
    // The block length is the smaller of the object's size and 20480. Up to 20480 bytes, head and
    // tail are both the whole object. At 20481 the head covers bytes 0 to 20479 and the tail 1 to
    // 20480, and at 70000 the tail starts at 49520.
    const Case cases[] = {{0, 0}, {1, 1}, {100, 100}, {20479, 20479}, {20480, 20480},
                          {20481, 20480}, {70000, 20480}};
    for (const Case& c : cases) {
        std::vector<u8> data = pattern(c.size);
        TestObject* o = test_object_from_bytes(host, data.data(), data.size());
        HostHandle h = handle_of(test_object_context(o));
        ASSERT_NE(h, nullptr);
        // Starting from 99 shows that the host writes the length even when the answer is 0.
        u64 head_len = 99, tail_len = 99;
        // Selector 1 asks for the head and 2 for the tail.
        const u8* head = eng->get_block(h, 1, &head_len);
        const u8* tail = eng->get_block(h, 2, &tail_len);
        EXPECT_EQ(head_len, c.block) << c.size;
        EXPECT_EQ(tail_len, c.block) << c.size;
        if (c.block) {
            EXPECT_EQ(std::memcmp(head, data.data(), c.block), 0);
            // The tail ends with the object's last byte, so its offset is the size less the block
            // length: 0 for 100 bytes, 1 for 20481.
            EXPECT_EQ(std::memcmp(tail, data.data() + c.size - c.block, c.block), 0);
            // Stable for the whole scan: the same bytes at the same address.
            u64 again = 0;
            EXPECT_EQ(eng->get_block(h, 1, &again), head);
            EXPECT_EQ(again, head_len);
        } else {
            // An empty object has no block at all: the pointer is null and the length 0, which a
            // caller must expect before it reads.
            EXPECT_EQ(head, nullptr);
            EXPECT_EQ(tail, nullptr);
        }
        u64 value = 0;
        // A return of 0 means success. The value is the object's full size, so it stays 70000
        // where the blocks stop at 20480.
        EXPECT_EQ(eng->get_value64(h, &value), 0);
        EXPECT_EQ(value, c.size);
        test_object_destroy(o);
    }
}

TEST_F(HostTest, OpenHandleChecksItsArguments) {
    TestObject* o = test_object_from_bytes(host, "abc", 3);
    EXPECT_EQ(iface->open_handle(iface, test_object_context(o), 12, 4), nullptr);
    // Three calls in this test return null, yet one error is expected in total. A null handle is
    // therefore not by itself a breach of the protocol.
    expected_protocol_errors = 1;
    EXPECT_EQ(handle_of(root), nullptr);  // the host level has no data
    test_object_leave_out_handle(o, true);
    EXPECT_EQ(handle_of(test_object_context(o)), nullptr);
    // The handle is withheld for the object alone; its parent still opens.
    EXPECT_NE(handle_of(test_object_parent(o)), nullptr);
    test_object_destroy(o);
}

TEST_F(HostTest, ParentChainAndContainerInformation) {
    struct Case {
        TestContainer container;
        const char* format;
        u32 kind;
        const char* expected_format;
    };
    // The kind and the format are independent answers: the Pdf container gives 2202 with a fixed
    // format name, while a Formatted one gives kind 0 and the text taken from the spec.
    const Case cases[] = {
        {TestContainer::None, "", 0, ""},
        {TestContainer::Pdf, "", 2202, "PDF"},
        {TestContainer::Formatted, "ZIP archive", 0, "ZIP archive"},
    };
    for (const Case& c : cases) {
        TestObjectSpec spec;
        spec.bytes = {1, 2, 3};
        spec.container = c.container;
        spec.container_format = c.format;
        // This size needs more than 32 bits, so a host that cut it to a u32 on the way would fail
        // the comparison further down.
        spec.container_size = c.container == TestContainer::None ? 0 : 123456789012ull;
        TestObject* o = test_object_create(host, spec);
        HostContext ctx = test_object_context(o);
        HostObject parent = obj->parent(iface, ctx);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent, test_object_parent(o));
        // The chain is one step long: the object leads to its parent, and the parent and the root
        // lead to null.
        EXPECT_EQ(obj->parent(iface, parent), nullptr);
        EXPECT_EQ(obj->parent(iface, root), nullptr);
        // Both start at 7 so that a kind of 0 is seen to have been written and not merely left
        // over.
        u32 a = 7, kind = 7;
        const char* format = nullptr;
        EXPECT_EQ(obj->container_info(iface, parent, &a, &kind, &format), 0);
        EXPECT_EQ(kind, c.kind);
        // The format pointer is set even for an object without a container, so a caller can read
        // the string without a null check once the call has returned 0.
        ASSERT_NE(format, nullptr);
        EXPECT_STREQ(format, c.expected_format);
        u64 value = 1;
        // A handle on the parent answers with the container's size, not with the three bytes of
        // the object inside it.
        EXPECT_EQ(eng->get_value64(handle_of(parent), &value), 0);
        EXPECT_EQ(value, spec.container_size);
        // The object itself is no container.
        EXPECT_NE(obj->container_info(iface, ctx, &a, &kind, &format), 0);
        // The fault is set after the parent has already been handed out once, so the host decides
        // on each call whether to answer.
        test_object_leave_out_parent(o, true);
        EXPECT_EQ(obj->parent(iface, ctx), nullptr);
        test_object_destroy(o);
    }
}

TEST_F(HostTest, ContainerBlocksComeFromTheContainerBytes) {
    TestObjectSpec spec;
    spec.bytes = {1};
    spec.container = TestContainer::Pdf;
    spec.container_bytes = pattern(30000);
    TestObject* o = test_object_create(host, spec);
    u64 len = 0;
    // The tail of 30000 bytes starts at 9520. The object's own single byte plays no part here,
    // because the handle was opened on the parent.
    const u8* tail = eng->get_block(handle_of(test_object_parent(o)), 2, &len);
    ASSERT_EQ(len, 20480u);
    EXPECT_EQ(std::memcmp(tail, spec.container_bytes.data() + 30000 - 20480, 20480), 0);
    TestObject* plain = test_object_from_bytes(host, "x", 1);
    // This parent has no container bytes. The length still holds 20480 from the call above, so
    // reading 0 afterwards proves that the host overwrote it.
    EXPECT_EQ(eng->get_block(handle_of(test_object_parent(plain)), 1, &len), nullptr);
    EXPECT_EQ(len, 0u);
    test_object_destroy(o);
    test_object_destroy(plain);
}

// A container file serves the blocks of a container of its own size or of the size given; a block
// that needs bytes past the file's end is not served.
TEST_F(HostTest, ContainerBlocksFromAFile) {
    const std::vector<u8> data = pattern(30000);
    const std::string path = ::testing::TempDir() + "host_layer_container.bin";
    {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    // The tail of a 40000-byte container would run from 19520 to 40000, past the file's 30000
    // bytes, so it is refused while the head still fits. At 30001 a single missing byte is enough
    // for that. A 10000-byte container is shorter than a block, so both blocks are all of it.
    struct Case {
        const char* name;
        bool size_given;
        u64 size;
        size_t head_from, head_length;  // head_length 0: no block
        size_t tail_from, tail_length;
    } cases[] = {
        {"the file's size", false, 0, 0, 20480, 30000 - 20480, 20480},
        {"a smaller container", true, 10000, 0, 10000, 0, 10000},
        {"a container past the file's end", true, 40000, 0, 20480, 0, 0},
        {"a small container past the end", true, 30001, 0, 20480, 0, 0},
        {"an empty container", true, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContainerFile file;
        std::string error;
        // A null pointer stands for the file's own size. Zero could not do so, because an empty
        // container is a valid case of its own in the table.
        ASSERT_TRUE(test_container_file_read(path, c.size_given ? &c.size : nullptr, &file, &error))
            << error;
        // The real length of the file stays at 30000 even when another container size is given;
        // only the size field follows the argument.
        EXPECT_EQ(file.file_size, 30000u);
        EXPECT_EQ(file.size, c.size_given ? c.size : 30000u);
        TestObjectSpec spec;
        spec.bytes = {1};
        spec.container = TestContainer::Pdf;
        // The spec refers to the file by pointer. It is declared in the loop body and so outlives
        // the object, which is destroyed at the end of the same round.
        spec.container_file = &file;
        spec.container_size = file.size;
        spec.container_bytes = pattern(5);  // not used: the file's blocks take its place
        TestObject* o = test_object_create(host, spec);
        ASSERT_NE(o, nullptr);
        HostHandle container = handle_of(test_object_parent(o));
        for (u32 which : {1u, 2u}) {
            const size_t from = which == 1 ? c.head_from : c.tail_from;
            const size_t length = which == 1 ? c.head_length : c.tail_length;
            u64 got = 7;
            const u8* block = eng->get_block(container, which, &got);
            // The lengths must agree before the comparison below, which would otherwise read
            // beyond the block the host returned.
            ASSERT_EQ(got, length) << which;
            if (length == 0) {
                EXPECT_EQ(block, nullptr);
            } else {
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(std::memcmp(block, data.data() + from, length), 0) << which;
            }
        }
        u64 value = 0;
        EXPECT_EQ(eng->get_value64(container, &value), 0);
        // The container reports the size it was given, such as 40000, not the length of the file
        // that backs it.
        EXPECT_EQ(value, file.size);
        test_object_destroy(o);
    }
    TestContainerFile file;
    std::string error;
    // A directory exists but cannot serve blocks, so it gets another message than a path that
    // leads nowhere.
    EXPECT_FALSE(test_container_file_read(::testing::TempDir(), nullptr, &file, &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_FALSE(test_container_file_read(path + ".missing", nullptr, &file, &error));
    EXPECT_EQ(error, "no such file");
    std::remove(path.c_str());
}

TEST_F(HostTest, ObjectNameIsUtf16FromUtf8) {
    // The name mixes characters of one, two, three and four bytes. The last is U+1F600, beyond 16
    // bits: less 0x10000 it is 0xF600, which splits into the surrogates 0xD83D and 0xDE00.
    TestObject* o = test_object_from_bytes(host, "x", 1, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80.js");
    const HostObjectInfo* info = obj->object_info(iface, test_object_context(o));
    ASSERT_NE(info, nullptr);
    const u16 expected[] = {'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, '.', 'j', 's', 0};
    // The loop runs over the closing 0 as well, so a name without its terminator fails here.
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i)
        EXPECT_EQ(info->name[i], expected[i]) << i;
    EXPECT_EQ(info->name, test_object_name(o));
    EXPECT_EQ(obj->object_info(iface, root), nullptr);

    TestObject* unnamed = test_object_from_bytes(host, "x", 1);
    // Two kinds of nameless object exist: this one has no record at all, while the one made with
    // info_without_name has a record whose name is null. Code that reads names has to check both
    // pointers.
    EXPECT_EQ(obj->object_info(iface, test_object_context(unnamed)), nullptr);
    EXPECT_EQ(test_object_name(unnamed), nullptr);
    TestObjectSpec spec;
    spec.info_without_name = true;
    TestObject* record_only = test_object_create(host, spec);
    info = obj->object_info(iface, test_object_context(record_only));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, nullptr);
    test_object_destroy(o);
    test_object_destroy(unnamed);
    test_object_destroy(record_only);
}

TEST_F(HostTest, ReadAndSeekOnMemoryAndRealFiles) {
    std::vector<u8> data = pattern(50000);
    std::string path = ::testing::TempDir() + "host_layer_read.bin";
    {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    TestObjectSpec from_file;
    from_file.path = path;
    // The two objects hold the same bytes, one in memory and one on disk, and go through identical
    // checks so that the two ways of reading cannot drift apart.
    TestObject* objects[] = {test_object_from_bytes(host, data.data(), data.size()),
                             test_object_create(host, from_file)};
    for (TestObject* o : objects) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(test_object_size(o), data.size());
        HostContext ctx = test_object_context(o);
        HostHandle file = test_object_file(o);
        std::vector<u8> got;
        // The buffer does not divide 50000 evenly: seven reads are full, the eighth brings 1000
        // bytes and the ninth none.
        u8 buffer[7000];
        for (;;) {
            u64 done = 0;
            // The end of the data is not an error: the read still returns 0 and says so through a
            // count of 0, which is what ends the loop.
            EXPECT_EQ(sys->read(iface, ctx, file, buffer, sizeof buffer, 0, &done), 0u);
            if (done == 0) break;
            got.insert(got.end(), buffer, buffer + done);
        }
        EXPECT_EQ(got, data);
        EXPECT_EQ(sys->seek(iface, ctx, file, 40000, 0, 0), 0);
        u64 done = 0;
        sys->read(iface, ctx, file, buffer, 4, 0, &done);
        ASSERT_EQ(done, 4u);
        EXPECT_EQ(std::memcmp(buffer, data.data() + 40000, 4), 0);
        EXPECT_EQ(sys->seek(iface, ctx, file, 50000, 0, 0), 0);  // the end itself
        // The furthest position is the size itself; one byte beyond is refused with -1.
        EXPECT_EQ(sys->seek(iface, ctx, file, 50001, 0, 0), -1);
        // The offset comes in two halves, low then high. A high half of 1 means 4 GiB, so a host
        // that ignored it would wrongly accept this as position 0.
        EXPECT_EQ(sys->seek(iface, ctx, file, 0, 1, 0), -1);
        // The two halves together form -10 as a 64-bit number, and origin 2 counts from the end.
        // That leaves ten bytes for the read of 100 that follows.
        EXPECT_EQ(sys->seek(iface, ctx, file, static_cast<u32>(-10), 0xFFFFFFFFu, 2), 0);
        sys->read(iface, ctx, file, buffer, 100, 0, &done);
        EXPECT_EQ(done, 10u);
        // Faults: seeks, reads from the second call on, short reads.
        test_object_fail_seeks(o, true);
        EXPECT_EQ(sys->seek(iface, ctx, file, 0, 0, 0), -1);
        test_object_fail_seeks(o, false);
        // Going back to the start gives the reads below enough data, so that a short count comes
        // from the fault and not from the end.
        EXPECT_EQ(sys->seek(iface, ctx, file, 0, 0, 0), 0);
        test_object_limit_reads(o, 3);
        sys->read(iface, ctx, file, buffer, 100, 0, &done);
        EXPECT_EQ(done, 3u);
        // A limit of 0 means no limit, not reads of zero bytes.
        test_object_limit_reads(o, 0);
        // Counting starts when the fault is set: the many reads before it do not matter, the next
        // one succeeds and the one after fails.
        test_object_fail_reads(o, 2);
        sys->read(iface, ctx, file, buffer, 100, 0, &done);
        EXPECT_EQ(done, 100u);
        // A failed read returns nonzero and also sets the count to 0, overwriting the 100 of the
        // read before.
        EXPECT_NE(sys->read(iface, ctx, file, buffer, 100, 0, &done), 0u);
        EXPECT_EQ(done, 0u);
        test_object_fail_reads(o, 0);
        sys->read(iface, ctx, file, buffer, 100, 0, &done);
        EXPECT_EQ(done, 100u);
        test_object_destroy(o);
    }
    std::remove(path.c_str());
    TestObjectSpec missing;
    missing.path = path + ".missing";
    // A missing file is noticed when the object is created, which returns null, and not at the
    // first read.
    EXPECT_EQ(test_object_create(host, missing), nullptr);
}

TEST_F(HostTest, OutputsCollectWrittenBytes) {
    TestOutput* out = test_output_create(host);
    HostHandle file = test_output_file(out);
    u64 done = 0;
    EXPECT_EQ(sys->write(iface, root, file, "hello ", 6, 0, &done), 0u);
    EXPECT_EQ(done, 6u);
    sys->write(iface, root, file, "world", 5, 0, &done);
    std::vector<u8> bytes = test_output_bytes(out);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello world");
    // The limit applies to the whole output, not to one write. Eleven bytes are already there, so
    // two of the next six fit: the write reports failure and yet says that 2 were taken.
    test_output_limit(out, 13);
    EXPECT_NE(sys->write(iface, root, file, "abcdef", 6, 0, &done), 0u);
    EXPECT_EQ(done, 2u);
    // Writing to an object's file handle is refused.
    TestObject* o = test_object_from_bytes(host, "abc", 3);
    EXPECT_NE(sys->write(iface, root, test_object_file(o), "x", 1, 0, &done), 0u);
    // The refused write to the object counts as an error, while the write cut short by the limit
    // does not; the total of one covers both.
    expected_protocol_errors = 1;
    test_object_destroy(o);
    test_output_destroy(out);
}

TEST_F(HostTest, PlainBlocksAreCountedAndChecked) {
    auto* a = static_cast<u8*>(sys->alloc(iface, root, 64, 0));
    auto* z = static_cast<u8*>(sys->alloc_zeroed(iface, root, 1000, 0));
    ASSERT_TRUE(a && z);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(z[i], 0);
    EXPECT_NE(a[0], 0);  // plain memory is not zero-filled
    EXPECT_EQ(test_host_stats(host).live_blocks, 2u);
    // The sum of the sizes asked for, 64 + 1000. Whatever the host adds around a block for its own
    // use is not included.
    EXPECT_EQ(test_host_stats(host).live_bytes, 1064u);
    sys->free(iface, root, a);
    sys->free(iface, root, z);
    // Freeing null is allowed and adds no protocol error.
    sys->free(iface, root, nullptr);
    EXPECT_EQ(test_host_leaks(host), 0u);
    // A request for zero bytes gets a real pointer, so null keeps its single meaning of failure.
    // The block is given back like the others.
    void* zero = sys->alloc(iface, root, 0, 0);
    EXPECT_NE(zero, nullptr);
    sys->free(iface, root, zero);
    EXPECT_EQ(test_host_leaks(host), 0u);
}

TEST_F(HostTest, AllocationFaultsFailTheNthRequest) {
    // Just the third request.
    test_host_fail_allocation(host, 3, false);
    void* p[5];
    for (void*& q : p) q = sys->alloc(iface, root, 8, 0);
    EXPECT_TRUE(p[0] && p[1] && !p[2] && p[3] && p[4]);
    // The third entry is null, which free accepts, so the loop needs no test.
    for (void* q : p) sys->free(iface, root, q);
    // The second and every later request, whatever its kind.
    test_host_fail_allocation(host, 2, true);
    HostPool pool = sys->pool_create(iface, root, 256, 256, 1);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(sys->pool_alloc(pool, 8), nullptr);
    EXPECT_EQ(sys->alloc_zeroed(iface, root, 8, 0), nullptr);
    EXPECT_EQ(sys->pool_create(iface, root, 256, 256, 1), nullptr);
    // A count of 0 disarms the fault, and the pool that saw a failed allocation goes on working.
    test_host_fail_allocation(host, 0);
    EXPECT_NE(sys->pool_alloc(pool, 8), nullptr);
    sys->pool_destroy(pool);
    // One failure from the first fault and three from the second: arming a new fault does not
    // reset the total.
    EXPECT_EQ(test_host_stats(host).failed_requests, 4u);
    EXPECT_EQ(test_host_leaks(host), 0u);
}

TEST_F(HostTest, OversizedRequestsAreRefused) {
    // The limit is inclusive, so 4096 is served and 4097 refused. It holds for pool allocations
    // too, whatever size the pool was created with.
    test_host_limit_request_size(host, 4096);
    HostPool pool = sys->pool_create(iface, root, 1024, 1024, 1);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(sys->alloc(iface, root, 4097, 0), nullptr);
    EXPECT_EQ(sys->pool_alloc(pool, 4097), nullptr);
    void* p = sys->alloc_zeroed(iface, root, 4096, 0);
    EXPECT_NE(p, nullptr);
    sys->free(iface, root, p);
    // The limit is lifted so that on a 32-bit build the refusals below come from the size itself.
    test_host_limit_request_size(host, UINT64_MAX);
#if UINTPTR_MAX == 0xFFFFFFFFu
    // A 32-bit host cannot serve a request near 4 GiB, header and all.
    EXPECT_EQ(sys->alloc(iface, root, 0xFFFFFFFFu, 0), nullptr);
    EXPECT_EQ(sys->alloc_zeroed(iface, root, 0xFFFFFFF0u, 0), nullptr);
    EXPECT_EQ(sys->pool_alloc(pool, 0xFFFFFFFFu), nullptr);
#endif
    sys->pool_destroy(pool);
    EXPECT_EQ(test_host_leaks(host), 0u);
}

TEST_F(HostTest, PoolsAreZeroFilledAndFreedWhole) {
    HostPool pool = sys->pool_create(iface, root, 1024, 512, 1);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(test_host_stats(host).live_pools, 1u);
    std::vector<std::pair<u8*, u32>> got;
    // The sizes lie on and around the 512 and 1024 given to pool_create, with zero, tiny ones and
    // some far larger than either, so allocations that fit the pool's blocks and ones that do not
    // take turns.
    const u32 sizes[] = {1, 0, 16, 100, 1024, 1025, 5000, 511, 512, 513, 70000, 3};
    for (int round = 0; round < 20; ++round) {
        for (u32 size : sizes) {
            // The two entry points alternate by round on one pool, since they must share its
            // memory without getting in each other's way.
            auto* p = static_cast<u8*>((round & 1) ? sys->pool_alloc_b(pool, size)
                                                   : sys->pool_alloc(pool, size));
            ASSERT_NE(p, nullptr) << size;
            for (u32 i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << size;
            // Dirtying the block makes the zero check above fail if the same memory is ever handed
            // out a second time.
            std::memset(p, 0xEE, size);
            got.emplace_back(p, size);
        }
    }
    // No two allocations overlap.
    std::sort(got.begin(), got.end());
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_LE(got[i - 1].first + got[i - 1].second, got[i].first);
    // Nothing was freed singly: destroying the pool releases the 240 allocations together.
    sys->pool_destroy(pool);
    EXPECT_EQ(test_host_leaks(host), 0u);
}

TEST_F(HostTest, StringSetsCopyTextsAndCount) {
    void* set = eng->strset_create(iface, root, 1024, eng->word_228, eng->word_210, nullptr);
    ASSERT_NE(set, nullptr);
    char text[8] = "alpha";
    EXPECT_GT(eng->strset_add(set, text), 0);
    std::strcpy(text, "beta");  // the set kept its own copy
    EXPECT_GT(eng->strset_add(set, text), 0);
    // Adding a text again is accepted and raises its count instead of being dropped, which is why
    // the query for it answers 2.
    EXPECT_GT(eng->strset_add(set, "alpha"), 0);
    // A null text is refused with 0 and leaves the counts alone, and a null query also answers 0.
    EXPECT_EQ(eng->strset_add(set, nullptr), 0);
    EXPECT_EQ(eng->strset_query(set, "alpha"), 2);
    EXPECT_EQ(eng->strset_query(set, "beta"), 1);
    EXPECT_EQ(eng->strset_query(set, "gamma"), 0);
    EXPECT_EQ(eng->strset_query(set, ""), 3);
    EXPECT_EQ(eng->strset_query(set, nullptr), 0);
    EXPECT_EQ(test_host_stats(host).live_string_sets, 1u);
    eng->strset_destroy(set);
    // Refusals: the next two creations, then again.
    test_host_refuse_string_sets(host, 2);
    EXPECT_EQ(eng->strset_create(iface, root, 1024, eng->word_228, eng->word_210, nullptr), nullptr);
    EXPECT_EQ(eng->strset_create(iface, root, 1024, eng->word_228, eng->word_210, nullptr), nullptr);
    set = eng->strset_create(iface, root, 1024, eng->word_228, eng->word_210, nullptr);
    EXPECT_NE(set, nullptr);
    eng->strset_destroy(set);
    // Words other than the table's are a protocol error.
    set = eng->strset_create(iface, root, 1024, nullptr, nullptr, nullptr);
    expected_protocol_errors = 1;
    eng->strset_destroy(set);
    EXPECT_EQ(test_host_leaks(host), 0u);
}

TEST_F(HostTest, SuppressionAnswersFromTheConfiguredCodesAndRecordsQueries) {
    // The answer depends on this list alone, so a code outside it is not suppressed until it is
    // added.
    test_host_set_suppressed(host, {20101, 30207});
    TestObject* o = test_object_from_bytes(host, "x", 1);
    HostHandle h = handle_of(test_object_context(o));
    EXPECT_NE(eng->is_suppressed(h, 3, 20101), 0);
    EXPECT_EQ(eng->is_suppressed(h, 3, 20102), 0);
    test_host_add_suppressed(host, 20102);
    EXPECT_NE(eng->is_suppressed(h, 3, 20102), 0);
    test_host_clear_suppressed(host);
    EXPECT_EQ(eng->is_suppressed(h, 3, 20101), 0);
    // Queries are kept on the object in the order asked, with repeats and whatever the answer was.
    // Clearing the codes does not clear this record.
    EXPECT_EQ(test_object_suppression_queries(o), (std::vector<u32>{20101, 20102, 20102, 20101}));
    test_object_destroy(o);
}

// The host passes the model context through without looking inside, so the test can put a
// structure of its own behind the pointer.
struct FakeModelContext {
    int reports = 0;
};

// Adds one to the id when a context arrives. The 15003 seen for id 15002 thus proves that both
// arguments came through.
i32 fake_get_value(ModelContext* ctx, u32 id, i32* missing) {
    *missing = 0;
    return static_cast<i32>(id) + (ctx ? 1 : 0);
}
i32 fake_report(ModelContext* ctx, u32, const char*) {
    reinterpret_cast<FakeModelContext*>(ctx)->reports++;
    return 1;
}

TEST_F(HostTest, ModelServiceCopiesCallbacksAndRunsTheScript) {
    uintptr_t handle = 0;
    {
        ModelCallbacks callbacks{1, fake_get_value, nullptr, nullptr, fake_report};
        // One rule with one test and no argument makes the 88 bytes passed below: 32 for the
        // header, 40 for the rule and 16 for the test.
        const std::vector<u8> blob = test_model_blob({{2, 0, "", {{1, 3, 10012, 0, 1, ""}}}});
        // The refusal is used up by the first load, so the second succeeds with the same
        // arguments.
        test_host_refuse_model_load(host, 1);
        EXPECT_NE(eng->model_load(iface, root, &callbacks, blob.data(), 88, &handle), 0);
        EXPECT_EQ(eng->model_load(iface, root, &callbacks, blob.data(), 88, &handle), 0);
        std::memset(&callbacks, 0, sizeof callbacks);  // the host holds its own copy
    }
    ASSERT_NE(handle, 0u);
    TestModelStats stats = test_host_model_stats(host);
    EXPECT_EQ(stats.loads, 1u);
    EXPECT_EQ(stats.refused_loads, 1u);
    EXPECT_EQ(stats.last_blob_size, 88u);
    EXPECT_EQ(stats.callbacks_version, 1u);

    i32 seen = 0;
    // With a script set, eval_run calls it in place of the blob's rules and returns its result.
    // The script sees the callbacks as the host copied them.
    test_host_set_model_script(host, [&](const ModelCallbacks& cb, ModelContext* ctx) {
        i32 missing = 1;
        seen = cb.get_value(ctx, 15002, &missing);
        cb.report(ctx, 20101, "name");
        return 0;
    });
    test_host_set_model_veto(host, 1);
    TestObject* o = test_object_from_bytes(host, "x", 1);
    FakeModelContext fake;
    auto* mctx = reinterpret_cast<ModelContext*>(&fake);
    void* ev = eng->eval_create(iface, test_object_context(o), handle, mctx);
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(eng->eval_run(ev), 0);
    EXPECT_EQ(seen, 15003);
    EXPECT_EQ(fake.reports, 1);
    EXPECT_EQ(eng->eval_veto(ev), 1);
    // An object's own behaviour takes precedence.
    test_object_set_model_veto(o, 0);
    test_object_set_model_script(o, [](const ModelCallbacks&, ModelContext*) { return 5; });
    EXPECT_EQ(eng->eval_veto(ev), 0);
    EXPECT_EQ(eng->eval_run(ev), 5);
    // Both runs count, the one with the host's script as well as the one with the object's own.
    EXPECT_EQ(test_object_eval_runs(o), 2u);
    EXPECT_EQ(test_object_veto_queries(o), 2u);
    eng->eval_free(ev);
    test_host_refuse_eval_create(host, true);
    EXPECT_EQ(eng->eval_create(iface, test_object_context(o), handle, mctx), nullptr);
    eng->model_free(iface, root, handle);
    // The object is still alive here, so objects do not count as leaks; the model and the
    // evaluation would.
    EXPECT_EQ(test_host_leaks(host), 0u);
    test_object_destroy(o);
}

TEST_F(HostTest, ManyThreadsShareOneHost) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([this, t] {
            // Sizes differ by thread, from 30000 to 30007, and all exceed a block, so each thread
            // expects the same 20480 bytes.
            std::vector<u8> data = pattern(30000 + static_cast<size_t>(t));
            for (int round = 0; round < 20; ++round) {
                TestObject* o = test_object_from_bytes(host, data.data(), data.size(), "t.js");
                HostContext ctx = test_object_context(o);
                HostPool pool = sys->pool_create(iface, ctx, 4096, 4096, 1);
                for (int i = 0; i < 50; ++i) {
                    void* p = sys->alloc(iface, ctx, 100, 0);
                    sys->pool_alloc(pool, 100);
                    sys->free(iface, ctx, p);
                }
                HostHandle h = iface->open_handle(iface, ctx, 12, 3);
                eng->is_suppressed(h, 3, 20000 + static_cast<u32>(t));
                u64 len = 0;
                eng->get_block(h, 2, &len);
                EXPECT_EQ(len, 20480u);
                sys->pool_destroy(pool);
                test_object_destroy(o);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(test_host_leaks(host), 0u);
    // Each round makes 101 requests: one pool, 50 blocks and 50 pool allocations. Frees, handles
    // and the object itself are not counted. A lost update between threads would make the total
    // fall short of 16160.
    EXPECT_EQ(test_host_stats(host).requests, 8u * 20u * 101u);
}

// Objects live on their creating thread's list: one destroyed on another thread leaves the lists
// sound, and those a test leaves are destroyed with the host (the sanitizer build sees a leak or
// a second destroy).
TEST(HostObjects, DestroyedOnAnyThreadOrLeftToTheHost) {
    TestHost* own = test_host_create();
    // Each maker writes its own 30 slots and the vector never grows, so the threads need no lock.
    std::vector<TestObject*> made(4 * 30, nullptr);
    std::vector<std::thread> makers;
    for (size_t t = 0; t < 4; ++t)
        makers.emplace_back([&, t] {
            for (size_t i = 0; i < 30; ++i) made[t * 30 + i] = test_object_from_bytes(own, "ab", 2, "o.js");
        });
    for (std::thread& th : makers) th.join();
    // Every second object goes on another thread, from the middle and both ends of the lists.
    std::thread destroyer([&] {
        // Takes the 60 even slots; the main thread then takes 1, 5, 9 and so on, 30 more, which
        // leaves 30 for the host.
        for (size_t i = 0; i < made.size(); i += 2) test_object_destroy(made[i]);
    });
    // The join has to come first, since the main thread destroys objects from the same lists
    // afterwards.
    destroyer.join();
    for (size_t i = 1; i < made.size(); i += 4) {
        // An object must stay usable after its neighbours on the list were removed by another
        // thread.
        EXPECT_EQ(test_object_size(made[i]), 2u);
        test_object_destroy(made[i]);
    }
    test_host_destroy(own);  // the other quarter
}

// Each thread keeps its own counts: what one thread allocates and another frees still sums to no
// leak, and an armed fault numbers the requests of all threads together.
TEST_F(HostTest, AccountingAndFaultsSpanThreads) {
    std::vector<void*> blocks(64);
    HostPool pool = nullptr;
    std::thread maker([&] {
        for (void*& b : blocks) b = sys->alloc(iface, root, 40, 0);
        pool = sys->pool_create(iface, root, 256, 256, 1);
    });
    // The maker has ended before its counts are read, so they must outlive the thread that made
    // them.
    maker.join();
    EXPECT_EQ(test_host_stats(host).live_blocks, 64u);
    EXPECT_EQ(test_host_stats(host).live_bytes, 64u * 40u);
    EXPECT_EQ(test_host_stats(host).live_pools, 1u);
    std::thread freer([&] {
        for (void* b : blocks) sys->free(iface, root, b);
        sys->pool_destroy(pool);
    });
    freer.join();
    EXPECT_EQ(test_host_leaks(host), 0u);
    EXPECT_EQ(test_host_stats(host).live_bytes, 0u);
    // The 64 blocks and the pool; giving them back on the other thread adds nothing.
    EXPECT_EQ(test_host_stats(host).requests, 65u);

    // One refused request among 4 x 100, whichever thread makes it.
    test_host_fail_allocation(host, 150, false);
    std::vector<std::thread> threads;
    // One counter for each thread, added up after the joins, so they need not be atomic.
    std::vector<int> refused(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                void* p = sys->alloc(iface, root, 8, 0);
                if (p)
                    sys->free(iface, root, p);
                else
                    ++refused[static_cast<size_t>(t)];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(refused[0] + refused[1] + refused[2] + refused[3], 1);
    EXPECT_EQ(test_host_stats(host).failed_requests, 1u);
    EXPECT_EQ(test_host_leaks(host), 0u);
}

TEST_F(HostTest, ProtocolErrorsAreCountedNotFatal) {
    // The pointer passed to free has 16 bytes of the array in front of it and keeps the 16-byte
    // alignment, so a look just ahead of it stays inside memory the test owns.
    alignas(16) u64 not_a_block[4] = {};
    sys->free(iface, root, &not_a_block[2]);
    void* p = sys->alloc(iface, root, 8, 0);
    static_cast<u8*>(p)[8] = 1;  // one byte past the end (inside the host's guard)
    sys->free(iface, root, p);
    expected_protocol_errors = 2;
    // The text belongs to the later of the two errors, as each one replaces the last.
    EXPECT_EQ(test_host_last_protocol_error(host), "free: write past the end of a block");
}

TEST(ModuleLoader, MissingLibraryFailsCleanly) {
    ModuleLibrary m;
    std::string error;
    EXPECT_FALSE(module_library_open("/nonexistent/libnothing.so", &m, &error));
    EXPECT_FALSE(error.empty());
    // A failed open leaves the library null, the same state that module_library_close restores in
    // the next test.
    EXPECT_EQ(m.library, nullptr);
}

TEST(ModuleLoader, OpensTheBuiltModule) {
    std::ifstream probe(NORVELTA_MODULE_PATH);
    // A module that was not built skips the test. Once the file can be opened, a loader that
    // rejects it is a real failure.
    if (!probe) GTEST_SKIP() << "module library not built: " << NORVELTA_MODULE_PATH;
    ModuleLibrary m;
    std::string error;
    ASSERT_TRUE(module_library_open(NORVELTA_MODULE_PATH, &m, &error)) << error;
    EXPECT_EQ(m.get_abi_version(), 1u);
    EXPECT_NE(m.get_info(), nullptr);
    for (void* entry : m.entries) EXPECT_NE(entry, nullptr);
    module_library_close(&m);
    EXPECT_EQ(m.library, nullptr);
}

}  // namespace
