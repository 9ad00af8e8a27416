// The road of a scan as the model sees it: the features the driver and the rule-stage driver set,
// read back through the model's callbacks during evaluation.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "host/test_host.h"
#include "module/module_interface.h"

namespace {

// The entry table holds its functions without their types, so the caller names the function type
// and the slot index together, as in slot<EntryScan>(SLOT_SCAN). Nothing checks that the two
// belong together: a wrong pair compiles and calls through the wrong signature.
template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

// `evaluated` tells a scan whose model callback never ran from one that read zeros. Without it the
// tests that expect 0 would pass on an empty map, because operator[] creates a zero entry for an
// absent key.
struct Probe {
    bool evaluated = false;
    std::map<u32, i32> values;
};

// Scans the bytes and returns the features the model could read.
Probe probe(const std::string& bytes, const char* name, i32 profile = 0) {
    // Only these ids are read back. A test that asks for another id gets 0 from the map and no
    // error, so a new id has to be added here first.
    static const u32 kIds[] = {10002, 10003, 10004, 10008, 15002, 15003, 15004, 15005,
                               15006, 15007, 15008, 15009, 15010, 15011, 15012, 15038};
    TestHost* host = test_host_create();
    Probe p;
    // The callback runs inside the SLOT_SCAN call and writes to `p` by reference, so `p` has to
    // live until that call returns.
    test_host_set_model_script(host, [&p](const ModelCallbacks& cb, ModelContext* ctx) {
        p.evaluated = true;
        for (u32 id : kIds) {
            i32 missing = 0;
            p.values[id] = cb.get_value(ctx, id, &missing);
            EXPECT_EQ(0, missing) << id;
        }
        return 0;
    });
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                  test_host_context(host)));
    TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), name);
    ScanContext* scan = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                      instance, test_host_interface(host), test_object_context(obj),
                      test_object_file(obj), test_object_size_low(obj), 0, test_object_name(obj),
                      &scan));
    // The profile has to be set between creating the scan and running it.
    EXPECT_EQ(0u, slot<EntrySetOption>(SLOT_SET_OPTION)(scan, OPTION_PROFILE, profile));
    ScanResult r = {};
    EXPECT_FALSE(status_failed(slot<EntryScan>(SLOT_SCAN)(scan, &r)));
    slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan);
    test_object_destroy(obj);
    slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
    // The leak count is read after the scan, the object and the instance are gone but while the
    // host that keeps it still exists.
    EXPECT_EQ(0u, test_host_leaks(host));
    test_host_destroy(host);
    return p;
}

TEST(ScanRoad, DriverFeaturesOfAScript) {
    const std::string js = "var a = 1; /* note */ var b = 'x' + 'y'; alert(a + b);\n";
    Probe p = probe(js, "page.js");
    ASSERT_TRUE(p.evaluated);
    EXPECT_EQ(1, p.values[10003]);  // JavaScript
    EXPECT_EQ(0, p.values[10002]);
    EXPECT_EQ(static_cast<i32>(js.size()), p.values[15002]);
    EXPECT_EQ(static_cast<i32>(js.size()), p.values[15003]);
    EXPECT_EQ(static_cast<i32>(js.size()), p.values[15004]);
    EXPECT_EQ(10, p.values[15006]);  // "/* note */"
    EXPECT_GT(p.values[15005], 12);
    EXPECT_LT(p.values[15005], static_cast<i32>(js.size()));
    EXPECT_GT(p.values[15010], 0);  // letters before clean-up
}

TEST(ScanRoad, TextThatShrinksToTwelveBytesRunsNoStatistics) {
    // Twelve escaped bytes decode to twelve plain ones.
    std::string js;
    for (const char* c = "var abc = 1;"; *c; ++c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(*c));
        js += buf;
    }
    Probe p = probe(js, "tiny.js");
    ASSERT_TRUE(p.evaluated);
    // Each character becomes four bytes, as 'v' becomes \x76, so the text has 48 bytes and feature
    // 15007 must be 36.
    EXPECT_EQ(static_cast<i32>(js.size()) - 12, p.values[15007]);
    for (u32 id : {15005u, 15008u, 15009u, 15010u, 15011u, 15012u, 15038u})
        EXPECT_EQ(0, p.values[id]) << id;
}

TEST(ScanRoad, ProfilesWithoutCleanUp) {
    const std::string js = "var a = 1; /* note */ var b = \"\\x41\" + 'y'; alert(a + b);\n";
    Probe p = probe(js, "page.js", -2);
    ASSERT_TRUE(p.evaluated);
    EXPECT_EQ(0, p.values[15006]);
    EXPECT_EQ(0, p.values[15007]);
    // The comment and the \x41 escape are both still in the text, so its length stays that of the
    // input.
    EXPECT_EQ(static_cast<i32>(js.size()), p.values[15005]);
}

}  // namespace
