// One allocation failed at a time over the whole scan of every example: the scan either ends as a
// memory failure or reaches the verdict of the undisturbed scan, and leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "module/module_interface.h"

namespace {

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

struct Verdict {
    Status status = 0;
    u32 content_type = 0;
    u32 verdict = 0;
    u32 code = 0;
};

std::vector<u8> read_file(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class ScanFaults : public ::testing::Test {
protected:
    void SetUp() override {
        host = test_host_create();
        ASSERT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(
                          &instance, test_host_interface(host), test_host_context(host)));
    }
    void TearDown() override {
        slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
        EXPECT_EQ(0u, test_host_leaks(host));
        EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
        test_host_destroy(host);
    }

    // Scans the object; with fail_at > 0 the allocation of that number (counted from the scan
    // call) fails. *requests gets the number of allocation requests the scan made.
    Verdict scan(TestObject* obj, u64 fail_at, u64* requests, bool every_after = false) {
        ScanContext* ctx = nullptr;
        Verdict v;
        EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                          instance, test_host_interface(host), test_object_context(obj),
                          test_object_file(obj), test_object_size_low(obj),
                          test_object_size_high(obj), test_object_name(obj), &ctx));
        if (!ctx) return v;
        ScanResult r = {};
        u64 before = test_host_stats(host).requests;
        if (fail_at) test_host_fail_allocation(host, fail_at, every_after);
        v.status = slot<EntryScan>(SLOT_SCAN)(ctx, &r);
        test_host_fail_allocation(host, 0);
        if (requests) *requests = test_host_stats(host).requests - before;
        v.content_type = r.content_type;
        if (v.status & STATUS_REPORTED) {
            v.verdict = r.verdict;
            v.code = r.code;
        }
        slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx);
        return v;
    }

    void sweep(const std::string& folder, const std::string& suffix, u64 all_up_to);

    TestHost* host = nullptr;
    ModuleInstance* instance = nullptr;
};

// Every file of the folder, named by its own name or with the given suffix: each allocation of
// its scan fails in turn (alone, then with all after it), or a stride of them when the scan makes
// more than `all_up_to` requests.
void ScanFaults::sweep(const std::string& folder, const std::string& suffix, u64 all_up_to) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;
    for (const auto& path : files) {
        std::vector<u8> bytes = read_file(path);
        std::string name = path.filename().string() + suffix;
        TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), name.c_str());
        ASSERT_NE(nullptr, obj);
        u64 total = 0;
        Verdict clean = scan(obj, 0, &total);
        ASSERT_FALSE(status_failed(clean.status)) << name;
        const u64 baseline = test_host_leaks(host);
        const u64 step = total > all_up_to ? total / all_up_to + 1 : 1;
        for (bool every_after : {false, true}) {
            for (u64 n = 1; n <= total; n += step) {
                const std::string where = name + " allocation " + std::to_string(n) +
                                          (every_after ? " and after" : "");
                u64 failed_before = test_host_stats(host).failed_requests;
                Verdict v = scan(obj, n, nullptr, every_after);
                bool refused = test_host_stats(host).failed_requests != failed_before;
                if (status_failed(v.status)) {
                    EXPECT_EQ(STATUS_NO_MEMORY, v.status) << where;
                    EXPECT_TRUE(refused) << where;
                } else {
                    EXPECT_EQ(clean.status, v.status) << where;
                    EXPECT_EQ(clean.content_type, v.content_type) << where;
                    EXPECT_EQ(clean.verdict, v.verdict) << where;
                    EXPECT_EQ(clean.code, v.code) << where;
                }
                ASSERT_EQ(baseline, test_host_leaks(host)) << where;
            }
        }
        test_object_destroy(obj);
    }
}

// The examples are small: every allocation of each.
TEST_F(ScanFaults, EveryAllocationOfEveryExample) {
    sweep(NORVELTA_SOURCE_DIR "/examples", "", 4000);
}

// Nesting bombs, spliced and mutated scripts and pages: large scans, so a stride of about 100
// allocations per file.
TEST_F(ScanFaults, SeedScriptsAndPages) {
    sweep(NORVELTA_SOURCE_DIR "/fuzz/corpus/fuzz_js", ".js", 100);
    sweep(NORVELTA_SOURCE_DIR "/fuzz/corpus/fuzz_html", ".html", 100);
}

}  // namespace
