// Every allocation of building the ground records is failed in turn: each failure is reported as
// such, and tearing down what was built leaves nothing behind.
#include "module/features.h"
#include "module/findings.h"
#include "module/options.h"
#include "module/string_set.h"
#include "tests/base/base_fixture.h"
#include "text/ptr_list.h"

namespace {

const int kOwner = 0;

// Builds and tears down a bit of everything, the way a scan context does. Answers the first failure
// status met (0 when everything was built).
Status build_and_tear_down(HostInterface* iface, HostContext ctx) {
    HostServices* services = nullptr;
    Status st = host_services_create(&services, iface, ctx);
    if (status_failed(st)) return st;
    HostServices* clone = nullptr;
    FeatureSet* features = nullptr;
    DetectionList* list = nullptr;
    ScanOptions* options = nullptr;
    PtrList* plist = nullptr;
    Status first = STATUS_OK;
    auto note = [&first](Status s) {
        if (status_failed(s) && !status_failed(first)) first = s;
        return !status_failed(s);
    };
    if (note(host_services_clone(&clone, services)) && note(features_create(&features, clone)) &&
        note(features_add_string(features, 19902, "copied", 1, clone)) &&
        note(features_add_string(features, 19902, "kept", 0, clone)) &&
        note(features_set_bytes(features, 18003, reinterpret_cast<const u8*>("bytes"), 5, clone)) &&
        note(findings_create(&list, &kOwner, clone)) && note(findings_add(list, 20101, 3, clone)) &&
        note(findings_add(list, 20102, 9, clone)) &&
        note(findings_add_named(list, 20103, "model", clone)) &&
        note(opts_create(&options, clone)) && note(plist_create(&plist, clone))) {
        void* data = host_alloc_zeroed(4, 8, clone);
        if (!data) note(STATUS_NO_MEMORY);
        else if (!note(plist_append(plist, data, clone))) host_free(data, clone);
    }
    if (plist) plist_destroy(plist, nullptr, clone);
    if (options) opts_destroy(options, clone);
    if (list) findings_destroy(list, clone);
    if (features) features_destroy(features, clone);
    if (clone) host_services_release(clone);
    host_services_release(services);
    return first;
}

using TeardownTest = BaseTest;

TEST_F(TeardownTest, EveryFailedAllocationIsReportedAndNothingLeaks) {
    HostInterface* iface = test_host_interface(host);
    HostContext ctx = test_object_context(object);
    const u64 baseline = leaks();  // the fixture's own services record
    for (bool every_after : {false, true}) {
        bool completed = false;
        for (u64 n = 1; n < 100 && !completed; ++n) {
            u64 failed_before = test_host_stats(host).failed_requests;
            test_host_fail_allocation(host, n, every_after);
            Status st = build_and_tear_down(iface, ctx);
            test_host_fail_allocation(host, 0);
            bool refused = test_host_stats(host).failed_requests != failed_before;
            // Failing exactly one request may hit a free of an ignored result; it must still
            // surface as a memory failure.
            EXPECT_EQ(st, refused ? STATUS_NO_MEMORY : STATUS_OK) << "request " << n;
            completed = !refused;
            EXPECT_EQ(leaks(), baseline) << "request " << n << (every_after ? " and after" : "");
        }
        EXPECT_TRUE(completed);
    }
    // String-set refusals on the way.
    test_host_refuse_string_sets(host, 1);
    EXPECT_EQ(build_and_tear_down(iface, ctx), STATUS_UNAVAILABLE);
    EXPECT_EQ(leaks(), baseline);
}

}  // namespace
