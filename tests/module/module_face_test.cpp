// The module's face: exports, entry slots, instance and scan-context lifecycles, the road of a scan
// and the report rule, all through the entry table with our host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "module/module_interface.h"
#include "text/dictionaries.h"

namespace {

// Drives the module through its entry table: slot() fetches the entry at an index and casts it to
// the signature the caller names, so a wrong pairing of type and number compiles without
// complaint. The usual road is host, instance, object, scan context, then options or a callback,
// one scan, an optional type-name or decode call on the same context, and teardown in reverse.
// Outcomes are read from the status, whose STATUS_REPORTED bit is separate from failure, and from
// a ScanResult filled beforehand so that untouched fields show. Other tests make the host refuse
// allocations, tables or models and then count what is still held.
template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

// Gives each test a fresh host with one live instance on it. A test must release its own objects,
// outputs and scan contexts, because TearDown counts what the host still holds.
struct Fixture : ::testing::Test {
    TestHost* host = nullptr;
    ModuleInstance* instance = nullptr;

    void SetUp() override {
        host = test_host_create();
        ASSERT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(
                          &instance, test_host_interface(host), test_host_context(host)));
    }
    // The order matters: the instance goes first, so that its memory does not count as a leak,
    // then the host is questioned, and only then destroyed. The check for a null instance covers a
    // SetUp whose creation failed.
    void TearDown() override {
        if (instance) {
            EXPECT_EQ(0u, slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance));
        }
        EXPECT_EQ(0u, test_host_leaks(host)) << test_host_last_protocol_error(host);
        EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
        test_host_destroy(host);
    }

    TestObject* object(const std::string& bytes, const char* name = nullptr) {
        return test_object_from_bytes(host, bytes.data(), bytes.size(), name);
    }

    // Uses the fixture's instance and host interface but the object's own context, file, size
    // halves and name. The caller owns the context left in *out and must destroy it before the
    // object.
    Status create_scan(TestObject* obj, ScanContext** out) {
        return slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
            instance, test_host_interface(host), test_object_context(obj), test_object_file(obj),
            test_object_size_low(obj), test_object_size_high(obj), test_object_name(obj), out);
    }

    // Scans the bytes as an object of that name; the result's verdict starts at 77.
    Status scan(const std::string& bytes, const char* name, ScanResult* result, i32 level = -1,
                ContentTypeName* type_name = nullptr, i32 profile = 0) {
        TestObject* obj = object(bytes, name);
        ScanContext* ctx = nullptr;
        Status st = create_scan(obj, &ctx);
        EXPECT_EQ(0u, st);
        // A negative level leaves option 1 unset, so the scan runs with the module's own default;
        // levels from 0 up are passed on. The profile in option 2 is set in each case, even when
        // it is 0.
        if (level >= 0) {
            EXPECT_EQ(0u, slot<EntrySetOption>(SLOT_SET_OPTION)(ctx, 1, level));
        }
        EXPECT_EQ(0u, slot<EntrySetOption>(SLOT_SET_OPTION)(ctx, 2, profile));
        std::memset(result, 0, sizeof *result);
        // The 77 is a marker: a scan that reports nothing leaves it in place, whereas a report
        // overwrites it with 1 or 2. The other fields start at zero, so a code of 0 also means
        // nothing was written there.
        result->verdict = 77;
        st = slot<EntryScan>(SLOT_SCAN)(ctx, result);
        // The type name is asked for after the scan, which settles the type, and before the
        // context is destroyed.
        if (type_name) slot<EntryGetContentTypeName>(SLOT_GET_CONTENT_TYPE_NAME)(ctx, type_name);
        EXPECT_EQ(0u, slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx));
        test_object_destroy(obj);
        return st;
    }
};

const std::string kScript = "var greeting = 'hello world'; document.write(greeting);\n";

TEST(ModuleExports, InformationRecord) {
    EXPECT_EQ(1u, module_get_abi_version());
    const ModuleInfo* info = module_get_info();
    // Two calls must return the same address, so callers may compare or keep the pointer.
    ASSERT_EQ(info, module_get_info());
    EXPECT_STREQ("NORVELTA", info->name);
    EXPECT_EQ(8u, info->version[0]);
    EXPECT_EQ(504u, info->version[3]);
    EXPECT_EQ(2022, info->build_year);
    EXPECT_EQ(12, info->build_month);
    EXPECT_EQ(10, info->build_second);
    for (u8 b : info->reserved_ff) EXPECT_EQ(0xFF, b);
    ASSERT_NE(nullptr, info->dependencies);
    ASSERT_NE(nullptr, info->description);
    // The sixth entry, with an empty name, ends the dependency list. The loop runs over it too, so
    // its two reserved fields must hold -1 like those of the real entries.
    const char* names[] = {"KESMO", "TELVOR", "TULVAN", "SALDUR", "GADRIN", ""};
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(names[i], info->dependencies[i].name);
        EXPECT_EQ(-1, info->dependencies[i].reserved[0]);
        EXPECT_EQ(-1, info->dependencies[i].reserved[1]);
    }
    EXPECT_EQ(16, info->dependencies[3].build);
    EXPECT_EQ(0, info->dependencies[5].major);
}

TEST(ModuleExports, VersionSlot) {
    ModuleVersion v = {};
    EXPECT_EQ(0u, slot<EntryGetVersion>(SLOT_GET_VERSION)(&v));
    EXPECT_EQ(8u, v.major);
    EXPECT_EQ(3u, v.minor);
    EXPECT_EQ(7u, v.build);
    EXPECT_EQ(504u, v.revision);
    EXPECT_EQ(STATUS_BAD_ARGUMENT, slot<EntryGetVersion>(SLOT_GET_VERSION)(nullptr));
}

TEST_F(Fixture, NullArgumentsAnswerBadArgument) {
    HostInterface* hi = test_host_interface(host);
    HostContext hc = test_host_context(host);
    ModuleInstance* out = nullptr;
    ScanContext* scan = nullptr;
    int dummy = 0;
    // Any non-null address will do as a handle here: these calls are expected to stop at another
    // argument that is null, before the handle is used.
    HostHandle file = &dummy;
    const u32 ids[] = {2};
    i32 value = 0;
    ScanResult r;
    ContentTypeName n;
    DetectionNameEntry* names = nullptr;
    auto notify = +[](u32, ScanContext*, const NotifyEvent*, void*) {};
    // Each row has one null where the entry demands a value, and valid-looking arguments
    // elsewhere, so the refusal can be traced to that argument. The failure message gives the
    // zero-based position in this list, so a row inserted in the middle renumbers those after it.
    std::vector<Status> got = {
        slot<EntryCreateInstance>(0)(nullptr, hi, hc),
        slot<EntryCreateInstance>(0)(&out, nullptr, hc),
        slot<EntryCreateInstance>(0)(&out, hi, nullptr),
        slot<EntryGetDetectionNames>(2)(nullptr, &names),
        slot<EntryGetDetectionNames>(2)(instance, nullptr),
        slot<EntryFreeDetectionNames>(3)(instance, nullptr),
        slot<EntrySetDisabledIds>(4)(nullptr, ids, 1),
        slot<EntrySetDisabledIds>(4)(instance, nullptr, 1),
        slot<EntryCreateScan>(5)(nullptr, hi, hc, file, 100, 0, nullptr, &scan),
        slot<EntryCreateScan>(5)(instance, hi, hc, nullptr, 100, 0, nullptr, &scan),
        slot<EntryCreateScan>(5)(instance, hi, hc, file, 100, 0, nullptr, nullptr),
        slot<EntrySetOption>(6)(nullptr, 1, 0),
        slot<EntryGetOption>(7)(nullptr, 1, &value),
        slot<EntryScan>(8)(nullptr, &r),
        slot<EntryDestroyScan>(9)(nullptr),
        slot<EntryGetContentTypeName>(10)(nullptr, &n),
        slot<EntrySetCallback>(11)(nullptr, 1, notify, nullptr),
        slot<EntryClearCallback>(12)(nullptr, 1),
        slot<EntryDecodeEncodedScript>(13)(nullptr, 0, file),
        slot<EntryDestroyInstance>(14)(nullptr),
    };
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(STATUS_BAD_ARGUMENT, got[i]) << "case " << i;
    // The refused calls must also leave the output pointers alone; a non-null value here would be
    // an instance or context that nobody destroys.
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(nullptr, scan);
}

// Request numbers to fail: every one of the first 64, then a spread up to the last.
std::vector<u64> failure_points(u64 total) {
    std::vector<u64> points;
    // With a total of 1000 the step is 5: the loop yields 1 to 64, then 69, 74 and so on to 999,
    // and the line after it adds 1000. Up to 400 requests the step is 1, so each number is tried
    // and the last one appears twice, which only repeats a pass. A total of 0 gives an empty list.
    u64 step = total > 400 ? total / 200 : 1;
    for (u64 n = 1; n <= total; n += (n < 64 ? 1 : step)) points.push_back(n);
    if (total) points.push_back(total);
    return points;
}

TEST(ModuleLifecycle, InstanceBuildTearsDownOnEveryFailure) {
    TestHost* host = test_host_create();
    // A first, undisturbed creation measures how many requests it makes; the loop below then
    // repeats the creation with the n-th request failing. This only works while creation makes the
    // same requests each time.
    u64 before = test_host_stats(host).requests;
    ModuleInstance* instance = nullptr;
    ASSERT_EQ(0u, slot<EntryCreateInstance>(0)(&instance, test_host_interface(host),
                                               test_host_context(host)));
    u64 total = test_host_stats(host).requests - before;
    EXPECT_EQ(0u, slot<EntryDestroyInstance>(14)(instance));
    for (u64 n : failure_points(total)) {
        test_host_fail_allocation(host, n);
        instance = nullptr;
        Status st = slot<EntryCreateInstance>(0)(&instance, test_host_interface(host),
                                                 test_host_context(host));
        // The fault is lifted before anything is checked, so one that was not reached cannot
        // strike the cleanup or the next pass.
        test_host_clear_faults(host);
        // A creation that succeeds in spite of a refused request counts as an error too: no
        // request may be treated as optional.
        EXPECT_TRUE(status_failed(st)) << "allocation " << n;
        EXPECT_EQ(nullptr, instance);
        if (instance) slot<EntryDestroyInstance>(14)(instance);
        // An assertion rather than an expectation, because a leaked block would stay in the count
        // and make the later passes fail as well, hiding which request caused it.
        ASSERT_EQ(0u, test_host_leaks(host)) << "allocation " << n;
    }
    EXPECT_EQ(0u, test_host_stats(host).protocol_errors);
    test_host_destroy(host);
}

TEST(ModuleLifecycle, MissingTableFailsWithUnavailable) {
    TestHost* host = test_host_create();
    for (u32 table : {HOST_TABLE_SYSTEM, HOST_TABLE_OBJECT, HOST_TABLE_ENGINE}) {
        test_host_leave_out_table(host, table, true);
        ModuleInstance* instance = nullptr;
        EXPECT_EQ(STATUS_UNAVAILABLE, slot<EntryCreateInstance>(0)(&instance, test_host_interface(host),
                                                                   test_host_context(host)));
        // The table is put back before the next pass, so exactly one of the three is absent each
        // time and each proves necessary by itself.
        test_host_leave_out_table(host, table, false);
    }
    EXPECT_EQ(0u, test_host_leaks(host));
    test_host_destroy(host);
}

TEST(ModuleLifecycle, RefusedModelTwiceFailsInstance) {
    TestHost* host = test_host_create();
    // Two refusals make the creation fail, while the single refusal set further down is survived.
    // The same host serves both halves, so the second also shows that a failed creation leaves
    // nothing behind that blocks a later one.
    test_host_refuse_model_load(host, 2);
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(STATUS_UNAVAILABLE, slot<EntryCreateInstance>(0)(&instance, test_host_interface(host),
                                                               test_host_context(host)));
    EXPECT_EQ(0u, test_host_leaks(host));
    test_host_refuse_model_load(host, 1);
    ASSERT_EQ(0u, slot<EntryCreateInstance>(0)(&instance, test_host_interface(host),
                                               test_host_context(host)));
    EXPECT_EQ(0u, slot<EntryDestroyInstance>(14)(instance));
    EXPECT_EQ(0u, test_host_leaks(host));
    test_host_destroy(host);
}

TEST_F(Fixture, ScanContextBuildTearsDownOnEveryFailure) {
    TestObject* obj = object(kScript, "a.js");
    // The host's leak count would include the memory of the fixture's live instance, so this test
    // compares blocks plus pools with a baseline instead. The baseline is taken after the object
    // is made, so the object's own memory is part of it.
    auto live = [&] { return test_host_stats(host).live_blocks + test_host_stats(host).live_pools; };
    u64 base = live();
    u64 before = test_host_stats(host).requests;
    ScanContext* scan = nullptr;
    ASSERT_EQ(0u, create_scan(obj, &scan));
    u64 total = test_host_stats(host).requests - before;
    EXPECT_EQ(0u, slot<EntryDestroyScan>(9)(scan));
    for (u64 n : failure_points(total)) {
        test_host_fail_allocation(host, n);
        scan = nullptr;
        Status st = create_scan(obj, &scan);
        test_host_clear_faults(host);
        EXPECT_TRUE(status_failed(st)) << "allocation " << n;
        EXPECT_EQ(nullptr, scan);
        // Back to the baseline after each failed build: whatever the context had acquired before
        // the refused request has been given back, and the instance's share is unchanged.
        ASSERT_EQ(base, live()) << "allocation " << n;
    }
    test_object_destroy(obj);
}

TEST_F(Fixture, ScanContextAcceptsNullName) {
    TestObject* obj = object(kScript);
    ScanContext* scan = nullptr;
    ASSERT_EQ(0u, create_scan(obj, &scan));
    EXPECT_EQ(0u, slot<EntryDestroyScan>(9)(scan));
    test_object_destroy(obj);
}

TEST_F(Fixture, DetectionNames) {
    DetectionNameEntry* list = nullptr;
    ASSERT_EQ(0u, slot<EntryGetDetectionNames>(2)(instance, &list));
    int count = 0;
    for (DetectionNameEntry* e = list; e; e = e->next) {
        // The list must follow the order of kDetectionNameTable, since the counter serves as the
        // table index. A name may have at most 30 characters, which leaves room for the terminator
        // in 31 bytes.
        EXPECT_EQ(kDetectionNameTable[count].key, e->name_class);
        EXPECT_LT(std::strlen(e->name), 31u);
        ++count;
    }
    EXPECT_EQ(51, count);
    // The first entry is read before the list is freed; after the call below, list must not be
    // used.
    EXPECT_EQ(5u, list->name_class);
    EXPECT_EQ(0u, slot<EntryFreeDetectionNames>(3)(instance, list));
}

TEST_F(Fixture, DisabledIds) {
    const u32 ok[] = {2, 10000, 59999, 10297};
    EXPECT_EQ(0u, slot<EntrySetDisabledIds>(4)(instance, ok, 4));
    // The pointer is taken once and read again after the second call, so that call must rewrite
    // this table in place. The first index picks the array and the second the flag within it: id
    // 10297 is found at arrays[1][297].
    const DisabledIdTable* t = instance->disabled_ids;
    EXPECT_EQ(1, t->arrays[0][2]);
    EXPECT_EQ(1, t->arrays[1][297]);
    EXPECT_EQ(0, t->arrays[1][0]);
    const u32 bad[] = {5, 1, 7};
    // The ids are handled in order and the call stops at the first one out of range: 5 is marked,
    // 1 is refused and 7 is not reached. The old flags are already gone by then, so a failed call
    // does not restore the previous set. The accepted range lies between the refused neighbours 1
    // and 60000: both 2 and 59999 passed above.
    EXPECT_EQ(STATUS_OUT_OF_RANGE, slot<EntrySetDisabledIds>(4)(instance, bad, 3));
    EXPECT_EQ(1, t->arrays[0][5]);  // flags set before the bad id stay
    EXPECT_EQ(0, t->arrays[0][7]);
    EXPECT_EQ(0, t->arrays[0][2]);  // cleared by the second call
    const u32 high[] = {60000};
    EXPECT_EQ(STATUS_OUT_OF_RANGE, slot<EntrySetDisabledIds>(4)(instance, high, 1));
}

TEST_F(Fixture, OptionsAndCallbacksThroughSlots) {
    TestObject* obj = object(kScript, "a.js");
    ScanContext* scan = nullptr;
    ASSERT_EQ(0u, create_scan(obj, &scan));
    i32 v = 99;
    // A known option with a value outside its range answers STATUS_BAD_OPTION, while an unknown
    // option number answers STATUS_BAD_ARGUMENT. Option 1 refuses 3, and option 2 accepts negative
    // values but not -4.
    EXPECT_EQ(STATUS_BAD_OPTION, slot<EntrySetOption>(6)(scan, 1, 3));
    EXPECT_EQ(STATUS_BAD_OPTION, slot<EntrySetOption>(6)(scan, 2, -4));
    EXPECT_EQ(STATUS_BAD_ARGUMENT, slot<EntrySetOption>(6)(scan, 3, 0));
    EXPECT_EQ(STATUS_BAD_ARGUMENT, slot<EntryGetOption>(7)(scan, 3, &v));
    EXPECT_EQ(0u, slot<EntrySetOption>(6)(scan, 2, -1));
    EXPECT_EQ(0u, slot<EntryGetOption>(7)(scan, 2, &v));
    EXPECT_EQ(-1, v);

    // The plus sign turns the captureless lambda into a plain function pointer, the form the
    // callback entry takes. A lambda with captures would not compile here; state has to travel
    // through the user pointer.
    auto notify = +[](u32, ScanContext*, const NotifyEvent*, void*) {};
    EXPECT_EQ(STATUS_BAD_ARGUMENT, slot<EntrySetCallback>(11)(scan, 0, notify, nullptr));
    EXPECT_EQ(STATUS_BAD_ARGUMENT, slot<EntrySetCallback>(11)(scan, 2, notify, nullptr));
    EXPECT_EQ(STATUS_BAD_ARGUMENT, slot<EntrySetCallback>(11)(scan, 1, nullptr, nullptr));
    EXPECT_EQ(0u, slot<EntrySetCallback>(11)(scan, 1, notify, nullptr));
    EXPECT_EQ(0u, slot<EntryClearCallback>(12)(scan, 1));
    EXPECT_EQ(STATUS_BAD_ARGUMENT, slot<EntryClearCallback>(12)(scan, 0));

    ContentTypeName n;
    // Filled with a pattern first, so the zeros checked below prove that the call writes the
    // record even when no scan has settled a type yet.
    std::memset(&n, 0x55, sizeof n);
    EXPECT_EQ(0u, slot<EntryGetContentTypeName>(10)(scan, &n));
    EXPECT_EQ(0u, n.content_type);
    EXPECT_EQ(0, n.name[0]);
    EXPECT_EQ(0u, slot<EntryDestroyScan>(9)(scan));
    test_object_destroy(obj);
}

TEST_F(Fixture, SizeWindow) {
    struct Case {
        size_t size;
        bool scanned;
    };
    // The lower limit is 16 bytes: at 15 the scan succeeds but leaves the result as it was, and at
    // 16 it begins filling it. The replace call swaps five bytes for five, so the length stays at
    // c.size.
    for (Case c : {Case{15, false}, Case{16, true}}) {
        std::string bytes(c.size, ' ');
        bytes.replace(0, 5, "var x");
        ScanResult r;
        std::memset(&r, 0x5A, sizeof r);
        TestObject* obj = object(bytes, "a.js");
        ScanContext* scan = nullptr;
        ASSERT_EQ(0u, create_scan(obj, &scan));
        // The report bit is masked off because only success matters here; any other bit would be a
        // failure.
        EXPECT_EQ(0u, slot<EntryScan>(8)(scan, &r) & ~STATUS_REPORTED);
        if (c.scanned) {
            EXPECT_EQ(0u, r.zero);
        } else {
            EXPECT_EQ(0x5A5A5A5Au, r.content_type);
        }
        // The verdict keeps its fill pattern in both cases: it is written only for a reported
        // detection, not merely because a scan ran.
        EXPECT_EQ(0x5A5A5A5Au, r.verdict);
        slot<EntryDestroyScan>(9)(scan);
        test_object_destroy(obj);
    }
    // Beyond 100 MiB nothing is read: the size alone decides.
    TestObject* obj = object(kScript, "a.js");
    ScanContext* scan = nullptr;
    // The size passed in is a claim: 0x6400001 is 104857601, one byte over 100 MiB, while the
    // object holds a single short line. The scan still answers success, and the read count of 0
    // proves that it stopped at the claimed size.
    ASSERT_EQ(0u, slot<EntryCreateScan>(5)(instance, test_host_interface(host),
                                           test_object_context(obj), test_object_file(obj),
                                           0x6400001, 0, nullptr, &scan));
    ScanResult r;
    std::memset(&r, 0x5A, sizeof r);
    EXPECT_EQ(0u, slot<EntryScan>(8)(scan, &r));
    EXPECT_EQ(0x5A5A5A5Au, r.content_type);
    EXPECT_EQ(0u, test_object_reads(obj));
    slot<EntryDestroyScan>(9)(scan);
    test_object_destroy(obj);
}

TEST_F(Fixture, SecondScanOfOneContextIsRefused) {
    TestObject* obj = object(kScript, "a.js");
    ScanContext* scan = nullptr;
    ASSERT_EQ(0u, create_scan(obj, &scan));
    ScanResult r = {};
    EXPECT_FALSE(status_failed(slot<EntryScan>(8)(scan, &r)));
    // A context serves one scan only. The first call uses it up, so scanning again, even the same
    // object, needs a new context.
    EXPECT_EQ(STATUS_BAD_ARGUMENT, slot<EntryScan>(8)(scan, &r));
    slot<EntryDestroyScan>(9)(scan);
    test_object_destroy(obj);
}

TEST_F(Fixture, ScriptIsClassifiedAndScanned) {
    ScanResult r;
    ContentTypeName n = {};
    Status st = scan(kScript, "greeting.js", &r, -1, &n);
    EXPECT_FALSE(status_failed(st));
    EXPECT_EQ(2u, r.content_type);
    EXPECT_EQ(2u, n.content_type);
    EXPECT_NE(0, n.name[0]);
}

// The model reports a definite detection with its own name; report levels and the veto decide
// what reaches the result.
TEST_F(Fixture, ModelDetectionAndVeto) {
    test_host_set_model_script(host, [](const ModelCallbacks& cb, ModelContext* ctx) {
        cb.report(ctx, 4242, "Model.Named.Detection");
        return 0;
    });
    ScanResult r;
    // Level 0 is enough for a definite detection, which arrives with verdict 2 and the model's own
    // code and name.
    Status st = scan(kScript, "a.js", &r, 0);
    ASSERT_FALSE(status_failed(st));
    EXPECT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.verdict);
    EXPECT_EQ(4242u, r.code);
    EXPECT_STREQ("Model.Named.Detection", r.name);

    test_host_set_model_veto(host, 1);
    // The veto is tried at level 2, which lets the most through, so the missing report cannot be
    // put down to the level. The 77 and the zero code show that nothing reached the result.
    st = scan(kScript, "a.js", &r, 2);
    EXPECT_FALSE(st & STATUS_REPORTED);
    EXPECT_EQ(77u, r.verdict);
    EXPECT_EQ(0u, r.code);
}

TEST_F(Fixture, ModelNameOfSixtyFourCharactersHasNoTerminator) {
    // Static for two reasons: a captureless lambda may use it, and its characters stay valid while
    // the model runs.
    static const std::string name(64, 'N');
    test_host_set_model_script(host, [](const ModelCallbacks& cb, ModelContext* ctx) {
        cb.report(ctx, 7, name.c_str());
        return 0;
    });
    ScanResult r;
    Status st = scan(kScript, "a.js", &r, 0);
    ASSERT_TRUE(st & STATUS_REPORTED);
    // All 64 bytes of the field are taken by the name, so it is compared by length; a string
    // comparison would read on past the field. Code that prints or copies r.name has to respect
    // the same limit.
    EXPECT_EQ(0, std::memcmp(r.name, name.data(), 64));
}

TEST_F(Fixture, SuppressedModelDetectionIsNotReported) {
    test_host_add_suppressed(host, 4242);
    test_host_set_model_script(host, [](const ModelCallbacks& cb, ModelContext* ctx) {
        cb.report(ctx, 4242, "Model.Named.Detection");
        return 0;
    });
    ScanResult r;
    Status st = scan(kScript, "a.js", &r, 2);
    EXPECT_FALSE(st & STATUS_REPORTED);
}

TEST_F(Fixture, FailedEvaluationEndsTheScan) {
    test_host_refuse_eval_create(host, true);
    ScanResult r;
    // An evaluation that cannot be created comes back as a failed status, not as a scan that found
    // nothing, so the caller can tell the two apart.
    EXPECT_EQ(STATUS_UNAVAILABLE, scan(kScript, "a.js", &r, 2));
    test_host_refuse_eval_create(host, false);
}

}  // namespace

namespace {

// The published test vector: an encoded block of 55 characters.
const std::string kEncoded =
    "#@~^NwAAAA==\tUm.bwDR21tK~J_+sVK~~AKDV9E@#@&H/T$G6,J@!4@*6@$z@!z8@*rKA8AAA==^#~@";
const std::string kDecoded = "WScript.Echo \"Hello, world\"\r\nMsgBox \"<b>x@y</b>\"";

// Receives what the callback sees through its user pointer. The event is copied by value, so the
// test does not rely on the module's record once the callback has returned. It must outlive the
// scan.
struct Notified {
    int calls = 0;
    NotifyEvent event = {};
};

TEST_F(Fixture, EncodedScriptNotifiesAndDecodes) {
    std::string bytes = kEncoded;  // 79 bytes: the size modulo 39 is 1
    ASSERT_EQ(79u, bytes.size());
    TestObject* obj = object(bytes, "greeting.vbe");
    ScanContext* scan = nullptr;
    ASSERT_EQ(0u, create_scan(obj, &scan));
    Notified seen;
    auto notify = +[](u32 s, ScanContext*, const NotifyEvent* e, void* user) {
        auto* n = static_cast<Notified*>(user);
        ++n->calls;
        n->event = *e;
        EXPECT_EQ(1u, s);
    };
    ASSERT_EQ(0u, slot<EntrySetCallback>(11)(scan, 1, notify, &seen));
    ScanResult r = {};
    // The status is exactly 0: encoded content is announced through the callback and the content
    // type 6, not as a detection.
    EXPECT_EQ(0u, slot<EntryScan>(8)(scan, &r));
    EXPECT_EQ(6u, r.content_type);
    EXPECT_EQ(1, seen.calls);
    EXPECT_EQ(1u, seen.event.word[0]);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(0u, seen.event.word[i]);

    TestOutput* out = test_output_create(host);
    // Decoding comes after the scan and on the same context, which by then knows the content type.
    // The output belongs to the test and is destroyed separately from the context.
    EXPECT_EQ(0u, slot<EntryDecodeEncodedScript>(13)(scan, 0, test_output_file(out)));
    std::vector<u8> got = test_output_bytes(out);
    EXPECT_EQ(kDecoded, std::string(got.begin(), got.end()));
    test_output_destroy(out);
    slot<EntryDestroyScan>(9)(scan);
    test_object_destroy(obj);
}

TEST_F(Fixture, DecodeKeepsAMarkerCutOffByTheEnd) {
    // The object ends in the first bytes of a start marker: they are text, not lost.
    TestObject* obj = object(kEncoded + " then #@~", "tail.vbe");
    ScanContext* scan = nullptr;
    ASSERT_EQ(0u, create_scan(obj, &scan));
    ScanResult r = {};
    EXPECT_EQ(0u, slot<EntryScan>(8)(scan, &r));
    TestOutput* out = test_output_create(host);
    EXPECT_EQ(0u, slot<EntryDecodeEncodedScript>(13)(scan, 0, test_output_file(out)));
    std::vector<u8> got = test_output_bytes(out);
    EXPECT_EQ(kDecoded + " then #@~", std::string(got.begin(), got.end()));
    test_output_destroy(out);
    slot<EntryDestroyScan>(9)(scan);
    test_object_destroy(obj);
}

TEST_F(Fixture, DecodeSlotOnOtherContentWritesNothing) {
    TestObject* obj = object(kScript, "a.js");
    ScanContext* scan = nullptr;
    ASSERT_EQ(0u, create_scan(obj, &scan));
    ScanResult r = {};
    slot<EntryScan>(8)(scan, &r);
    TestOutput* out = test_output_create(host);
    // For content other than type 6 the slot answers success and writes nothing, so callers must
    // look at the output or the type, not at the status, to learn whether anything was decoded.
    EXPECT_EQ(0u, slot<EntryDecodeEncodedScript>(13)(scan, 0, test_output_file(out)));
    EXPECT_TRUE(test_output_bytes(out).empty());
    test_output_destroy(out);
    slot<EntryDestroyScan>(9)(scan);
    test_object_destroy(obj);
}

// Decodes the object through slot 13: the status, and the bytes written to *got.
Status decode_object(TestHost* host, ScanContext* scan, std::string* got) {
    TestOutput* out = test_output_create(host);
    Status st = slot<EntryDecodeEncodedScript>(13)(scan, 0, test_output_file(out));
    std::vector<u8> bytes = test_output_bytes(out);
    got->assign(bytes.begin(), bytes.end());
    test_output_destroy(out);
    return st;
}

// An output buffer that is full exactly where a later input chunk reads 0x8000 bytes that pass
// through unchanged is decoded text, not "nothing decoded": all of it is written. The twin with
// one escape fewer never meets that test.
TEST_F(Fixture, DecodeWritesPlainTextAfterADecodedBlock) {
    for (int escapes : {32744, 32743}) {
        std::string bytes = "#@~^0P8AAA==";
        for (int i = 0; i < escapes; ++i) bytes += "@&";
        // Each escape takes two bytes and decodes to one newline. With 32744 of them the block is
        // 12 + 65488 + 12 = 65512 bytes long, so 24 of the plain bytes bring the input to 65536,
        // twice 0x8000. The output at that point is 32744 + 24 = 32768, exactly 0x8000, and 40000
        // plain bytes follow. With 32743 escapes the output at the same input position is 32769,
        // so the two limits no longer meet.
        bytes += "AAAAAA==^#~@" + std::string(40024, 'x');
        TestObject* obj = object(bytes, "long.vbe");
        ScanContext* scan = nullptr;
        ASSERT_EQ(0u, create_scan(obj, &scan));
        ScanResult r = {};
        EXPECT_EQ(0u, slot<EntryScan>(8)(scan, &r));
        ASSERT_EQ(6u, r.content_type) << escapes;
        std::string got;
        EXPECT_EQ(0u, decode_object(host, scan, &got)) << escapes;
        EXPECT_EQ(static_cast<size_t>(escapes) + 40024, got.size()) << escapes;
        if (escapes == 32744) {
            // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of 72768
            // bytes.
            EXPECT_TRUE(got == std::string(32744, '\n') + std::string(40024, 'x')) << "decoded text";
        }
        slot<EntryDestroyScan>(9)(scan);
        test_object_destroy(obj);
    }
}

TEST_F(Fixture, DecodeFailures) {
    struct Case {
        std::string bytes;
        Status expected;
        bool short_write;
    };
    const Case cases[] = {
        {kEncoded, STATUS_WRITE_FAILED, true},
        // Plain text from the start through the first full output buffer: nothing was decoded.
        {std::string(40000, 'x') + " #@~^", STATUS_OUT_OF_RANGE, false},
    };
    for (const Case& c : cases) {
        TestObject* obj = object(c.bytes, "x.vbe");
        ScanContext* scan = nullptr;
        ASSERT_EQ(0u, create_scan(obj, &scan));
        ScanResult r = {};
        slot<EntryScan>(8)(scan, &r);
        ASSERT_EQ(6u, r.content_type);
        TestOutput* out = test_output_create(host);
        // The decoded text is longer than the 10 bytes the output accepts, so the write falls
        // short and the slot must pass that on as STATUS_WRITE_FAILED.
        if (c.short_write) test_output_limit(out, 10);
        EXPECT_EQ(c.expected, slot<EntryDecodeEncodedScript>(13)(scan, 0, test_output_file(out)));
        test_output_destroy(out);
        slot<EntryDestroyScan>(9)(scan);
        test_object_destroy(obj);
    }
}

}  // namespace

namespace {

// Common whole-scan rule 519 (class 5, suspicious) holds for this script when no clean-up decodes
// its character reference (profile -2).
const std::string kSuspicious =
    "var s = '%u0d and webassembly'; // <?php eval &#x3e; and more text here\n";

TEST_F(Fixture, ReportLevelsDecideOnSuspiciousDetections) {
    ScanResult r;
    // A suspicious detection is held back at levels 0 and 1 and comes through at level 2, with
    // verdict 1 instead of the 2 of a definite one.
    for (i32 level : {0, 1}) {
        Status st = scan(kSuspicious, "s.js", &r, level, nullptr, -2);
        EXPECT_FALSE(st & STATUS_REPORTED) << level;
        EXPECT_EQ(77u, r.verdict) << level;
        EXPECT_EQ(0u, r.code);
    }
    Status st = scan(kSuspicious, "s.js", &r, 2, nullptr, -2);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(1u, r.verdict);
    EXPECT_EQ(519u, r.code);
    char expected[64] = {};
    // A rule has no name of its own: the name comes from the dictionary word of its class, here 5.
    // At most 31 bytes go into a zeroed buffer of 64, so the expected text is terminated.
    dict1_copy_word(static_cast<i32>(detection_name_word(5)), reinterpret_cast<u8*>(expected), 31);
    EXPECT_STREQ(expected, r.name);
}

TEST_F(Fixture, ModelDetectionGoesInFrontOfSuspiciousOnes) {
    test_host_set_model_script(host, [](const ModelCallbacks& cb, ModelContext* ctx) {
        cb.report(ctx, 4242, "Model.Named.Detection");
        return 0;
    });
    ScanResult r;
    // Both detections exist in this scan, and level 0 would hold back the rule's. The result has
    // room for one, and it carries the model's code and verdict.
    Status st = scan(kSuspicious, "s.js", &r, 0, nullptr, -2);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(2u, r.verdict);
    EXPECT_EQ(4242u, r.code);
    // The veto drops everything: the model's detection and the rule's.
    test_host_set_model_veto(host, 1);
    // Level 2 would let rule 519 through by itself, so only the veto explains the missing report.
    st = scan(kSuspicious, "s.js", &r, 2, nullptr, -2);
    EXPECT_FALSE(st & STATUS_REPORTED);
}

TEST_F(Fixture, SuppressedRuleCodeIsNotReported) {
    // Suppression goes by code and covers rules as well as the model: at level 2 this script would
    // otherwise report 519.
    test_host_add_suppressed(host, 519);
    ScanResult r;
    EXPECT_FALSE(scan(kSuspicious, "s.js", &r, 2, nullptr, -2) & STATUS_REPORTED);
}

}  // namespace

namespace {

// The HTML rule set's simple rule reads the document's script records: one block of 350..500
// bytes holding its twelve words in order reports 60002 (class 43, definite).
std::string html_with_block(size_t block_size) {
    std::string block =
        "function run() { var a = null; try { x(); } catch (e) {} var f = function(k) { return "
        "this.k; }; try { y(); } catch (e) {} execsync('z'); try { w(); } catch (e) {} var n = "
        "frames.length; switch (n) { case 1: break; } document.write('<p>done</p>'); }";
    while (block.size() < block_size) block += ";";  // runs of blanks would be folded
    return "<html><head><title>t</title></head><body><p>text</p><script>" + block +
           "</script></body></html>\n";
}

TEST_F(Fixture, HtmlRuleReadsTheDocumentsScriptBlocks) {
    ScanResult r;
    Status st = scan(html_with_block(400), "page.html", &r, 0);
    ASSERT_TRUE(st & STATUS_REPORTED);
    EXPECT_EQ(1u, r.content_type);
    EXPECT_EQ(2u, r.verdict);
    EXPECT_EQ(60002u, r.code);
    // A block beyond 500 bytes is a near miss.
    st = scan(html_with_block(520), "page.html", &r, 0);
    EXPECT_FALSE(st & STATUS_REPORTED);
}

}  // namespace
