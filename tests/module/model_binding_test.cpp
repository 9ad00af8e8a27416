// Model binding against the test host's scripted model service.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "module/features.h"
#include "module/findings.h"
#include "module/model_binding.h"
#include "module/scan_state.h"
#include "tests/base/base_fixture.h"
#include "text/dictionaries.h"

namespace {

// Stands for the instance's table of disabled detection ids.
const u32 kDisabledIds[4] = {};

// Two service tables are in play: the base fixture's `services` for per-scan objects, and
// `instance_services` for the long-lived model context. A test creates only what it needs;
// pointers still null are skipped at teardown, so any member a test destroys itself must be reset
// to null.
class ModelBinding : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        ASSERT_EQ(host_services_create(&instance_services, test_host_interface(host),
                                       test_host_context(host)),
                  STATUS_OK);
    }

    // Per-scan objects go first, then the model context, then the services that context is
    // destroyed with. The base teardown comes last because the steps before it still use its host
    // and `services`.
    void TearDown() override {
        if (list) {
            EXPECT_EQ(findings_destroy(list, services), STATUS_OK);
        }
        if (features) {
            EXPECT_EQ(features_destroy(features, services), STATUS_OK);
        }
        // The clone is only freed, not destroyed: its source, strings and model handle are the
        // same ones `model` holds, and `model_context_destroy` on `model` gives those up once.
        if (scan_model) host_free(scan_model, services);
        if (model) {
            EXPECT_EQ(model_context_destroy(model, instance_services), STATUS_OK);
        }
        if (instance_services) {
            EXPECT_EQ(host_services_release(instance_services), STATUS_OK);
        }
        BaseTest::TearDown();
    }

    // An instance context with the model loaded and a per-scan copy with a feature set and list.
    void load_and_clone() {
        // The load has to come before the clone. The handle is a plain field that is 0 after
        // create, so a clone taken earlier would not see the loaded model.
        ASSERT_EQ(model_context_create(&model, instance_services), STATUS_OK);
        ASSERT_EQ(model_load(model, instance_services), STATUS_OK);
        ASSERT_EQ(model_context_clone(&scan_model, model, services), STATUS_OK);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        ASSERT_EQ(findings_create(&list, kDisabledIds, services), STATUS_OK);
    }

    HostServices* instance_services = nullptr;
    ModelContext* model = nullptr;
    ModelContext* scan_model = nullptr;
    FeatureSet* features = nullptr;
    DetectionList* list = nullptr;
};

TEST_F(ModelBinding, LoadHandsTheBuiltInBlobOverAndDestroyFreesTheModel) {
    ASSERT_EQ(model_context_create(&model, instance_services), STATUS_OK);
    EXPECT_EQ(model->model_handle, 0u);
    EXPECT_NE(model->services, instance_services);  // its own clone
    ASSERT_EQ(model_load(model, instance_services), STATUS_OK);
    EXPECT_NE(model->model_handle, 0u);

    const TestModelStats stats = test_host_model_stats(host);
    EXPECT_EQ(stats.loads, 1u);
    EXPECT_EQ(stats.live_models, 1u);
    EXPECT_EQ(stats.callbacks_version, 1u);
    EXPECT_EQ(stats.last_blob_size, 31174u);
    const u8* blob = nullptr;
    embedded_model_blob(&blob);
    // Checked with ASSERT because the comparison below reads 32 bytes from the recorded head.
    ASSERT_EQ(stats.last_blob_head.size(), 32u);
    EXPECT_EQ(std::memcmp(stats.last_blob_head.data(), blob, 32), 0);

    // The version read from bytes 24..31.
    ASSERT_NE(model->source, nullptr);
    // Four parts come out of eight bytes, and 490 is above 255, so a part cannot be read as a
    // single byte.
    EXPECT_EQ(model->source->builtin_version[0], 8u);
    EXPECT_EQ(model->source->builtin_version[1], 3u);
    EXPECT_EQ(model->source->builtin_version[2], 7u);
    EXPECT_EQ(model->source->builtin_version[3], 490u);
    // This compares addresses: the chosen blob is the embedded one itself, not a copy with equal
    // contents.
    EXPECT_EQ(model->source->chosen_blob, blob);
    EXPECT_EQ(model->source->chosen_version, model->source->builtin_version);

    EXPECT_EQ(model_context_destroy(model, instance_services), STATUS_OK);
    // Without this reset TearDown would destroy the context a second time.
    model = nullptr;
    EXPECT_EQ(test_host_model_stats(host).live_models, 0u);
}

TEST_F(ModelBinding, RefusedModelIsOfferedOnceMore) {
    ASSERT_EQ(model_context_create(&model, instance_services), STATUS_OK);
    // One refusal is used up by the first offer, so the second is accepted. `loads` counts
    // accepted offers only, which is why it ends at 1 next to one refused load.
    test_host_refuse_model_load(host, 1);
    EXPECT_EQ(model_load(model, instance_services), STATUS_OK);
    EXPECT_EQ(test_host_model_stats(host).refused_loads, 1u);
    EXPECT_EQ(test_host_model_stats(host).loads, 1u);
    EXPECT_NE(model->model_handle, 0u);
}

TEST_F(ModelBinding, ModelRefusedTwiceIsUnavailable) {
    ASSERT_EQ(model_context_create(&model, instance_services), STATUS_OK);
    // Both offers are refused and no third is made. The handle stays 0, and the context remains a
    // valid object that TearDown can still destroy.
    test_host_refuse_model_load(host, 2);
    EXPECT_EQ(model_load(model, instance_services), STATUS_UNAVAILABLE);
    EXPECT_EQ(test_host_model_stats(host).refused_loads, 2u);
    EXPECT_EQ(model->model_handle, 0u);
}

TEST_F(ModelBinding, ArgumentAndTableFaults) {
    // Receives no context, since every create and clone call given it here is expected to fail;
    // there is nothing to free afterwards.
    ModelContext* out = nullptr;
    EXPECT_EQ(model_context_create(nullptr, instance_services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_context_create(&out, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_load(nullptr, instance_services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_context_destroy(nullptr, instance_services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_source_load_builtin(nullptr), STATUS_BAD_ARGUMENT);

    ASSERT_EQ(model_context_create(&model, instance_services), STATUS_OK);
    EXPECT_EQ(model_load(model, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_context_clone(nullptr, model, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_context_clone(&out, nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_context_clone(&out, model, nullptr), STATUS_BAD_ARGUMENT);

    // A copy by value, so clearing the engine leaves the fixture's table intact. It shares the
    // original's pointers and must not be released.
    HostServices no_engine = *instance_services;
    no_engine.engine = nullptr;
    EXPECT_EQ(model_load(model, &no_engine), STATUS_UNAVAILABLE);
    // The count covers every call above: none of the failed loads got as far as handing a model to
    // the host.
    EXPECT_EQ(test_host_model_stats(host).loads, 0u);
}

TEST_F(ModelBinding, CreateFailureLeavesNothingBehind) {
    // Every allocation of the create in turn, then a refused string set.
    const u64 before = leaks();
    // Run n makes the nth allocation fail. If create made three allocations, runs 1 to 3 would
    // fail and run 4 would succeed and end the loop. The bound of 20 stops a create that never
    // succeeds from looping forever.
    for (u64 n = 1;; ++n) {
        ASSERT_LT(n, 20u);
        test_host_fail_allocation(host, n, false);
        ModelContext* out = nullptr;
        const Status st = model_context_create(&out, instance_services);
        // Cleared before anything else, so a fault that was not reached cannot hit the destroy
        // call or the next run.
        test_host_clear_faults(host);
        if (st == STATUS_OK) {
            EXPECT_EQ(model_context_destroy(out, instance_services), STATUS_OK);
            break;
        }
        EXPECT_EQ(st, STATUS_NO_MEMORY) << n;
        // Checked after each run, so a leak is tied to the allocation whose failure caused it.
        EXPECT_EQ(leaks(), before) << n;
    }
    test_host_refuse_string_sets(host, 1);
    ModelContext* out = nullptr;
    // Only failure is required here, not a particular status.
    EXPECT_TRUE(status_failed(model_context_create(&out, instance_services)));
    test_host_clear_faults(host);
    // Leaks are checked by the fixture against everything but the instance services.
}

TEST_F(ModelBinding, CloneSharesTheModelButNotTheScan) {
    load_and_clone();
    ASSERT_NE(scan_model, model);
    EXPECT_EQ(scan_model->services, services);
    // The clone starts unbound; `model_evaluate` is what attaches a feature set and a findings
    // list to it.
    EXPECT_EQ(scan_model->features, nullptr);
    // These are equal pointers, so the instance context has to outlive its clones.
    EXPECT_EQ(scan_model->source, model->source);
    EXPECT_EQ(scan_model->strings, model->strings);
    EXPECT_EQ(scan_model->model_handle, model->model_handle);
}

TEST_F(ModelBinding, CallbacksReadTheScanFeatures) {
    load_and_clone();
    ASSERT_EQ(features_set_number(features, 15005, 7), STATUS_OK);
    // The flag is stored with 5 but the callback reads it back as 1: a flag answers whether it is
    // set, not the value given.
    ASSERT_EQ(features_set_flag(features, 10012, 5), STATUS_OK);
    const u8 title[] = "a page";
    ASSERT_EQ(features_set_bytes(features, 18002, title, 6, services), STATUS_OK);

    // The defaults of -1 differ from the expected 0, 1, 6 and 7, so a callback that was not called
    // or wrote nothing shows up as a failure.
    struct Seen {
        i32 number = -1, number_missing = -1;
        i32 flag = -1, flag_missing = -1;
        i32 unknown = -1, unknown_missing = -1;
        i32 bytes_length = -1, bytes_missing = -1;
        std::string bytes;
        i32 query_missing = -1;
        ModelContext* context = nullptr;
    };
    static Seen seen;
    seen = Seen{};
    test_host_set_model_script(host, [](const ModelCallbacks& cb, ModelContext* ctx) {
        seen.context = ctx;
        seen.number = cb.get_value(ctx, 15005, &seen.number_missing);
        seen.flag = cb.get_value(ctx, 10012, &seen.flag_missing);
        seen.unknown = cb.get_value(ctx, 25003, &seen.unknown_missing);
        const u8* data = cb.get_bytes(ctx, 18002, &seen.bytes_length, &seen.bytes_missing);
        // The length is given explicitly because the feature was set as six bytes without the
        // terminator.
        if (data) seen.bytes.assign(reinterpret_cast<const char*>(data), 6);
        cb.query(ctx, 19955, "a", 0, &seen.query_missing);
        return 0;
    });
    ASSERT_EQ(model_evaluate(scan_model, features, list, services), STATUS_OK);
    EXPECT_EQ(test_object_eval_runs(object), 1u);
    EXPECT_EQ(seen.context, scan_model);
    EXPECT_EQ(seen.number, 7);
    EXPECT_EQ(seen.number_missing, 0);
    EXPECT_EQ(seen.flag, 1);
    EXPECT_EQ(seen.flag_missing, 0);
    EXPECT_EQ(seen.unknown, 0);  // 25003 modulo 10000 is a number id, but no such feature
    EXPECT_EQ(seen.unknown_missing, 1);
    EXPECT_EQ(seen.bytes_length, 6);
    EXPECT_EQ(seen.bytes_missing, 0);
    EXPECT_EQ(seen.bytes, "a page");
    // The query table was registered into the scan's feature set.
    EXPECT_EQ(seen.query_missing, 0);
    // Query slots are indexed from the first query id, so that id maps to slot 0. Every slot in
    // the range must be filled, not just the one queried above.
    for (u32 id = FEATURE_QUERY_FIRST; id <= FEATURE_QUERY_LAST; ++id)
        EXPECT_NE(features->queries[id - FEATURE_QUERY_FIRST], nullptr) << id;
    EXPECT_EQ(scan_model->features, features);
    EXPECT_EQ(scan_model->findings, list);
}

// The report callback answers 1 to go on and 0 to stop. A zero code, a null name and a suppressed
// code are each dropped with 1, leaving the list unchanged.
TEST_F(ModelBinding, ReportsAddNamedDefiniteDetections) {
    load_and_clone();
    test_host_add_suppressed(host, 666);
    struct Answers {
        i32 no_code = -1, no_name = -1, suppressed = -1, reported = -1;
        bool empty_before_report = false;
    };
    static Answers answers;
    // Static so that the lambda, which captures nothing, can look at the list while the model
    // runs.
    static DetectionList* scan_list;
    answers = Answers{};
    scan_list = list;
    test_host_set_model_script(host, [](const ModelCallbacks& cb, ModelContext* ctx) {
        answers.no_code = cb.report(ctx, 0, "x");
        answers.no_name = cb.report(ctx, 12, nullptr);
        answers.suppressed = cb.report(ctx, 666, "suppressed");
        // Taken after the three dropped reports and before the accepted one, which proves that
        // 4321 is the first entry because nothing else was added.
        answers.empty_before_report = !findings_any(scan_list);
        answers.reported = cb.report(ctx, 4321, "model.found");
        return 0;
    });
    ASSERT_EQ(model_evaluate(scan_model, features, list, services), STATUS_OK);
    EXPECT_EQ(answers.no_code, 1);
    EXPECT_EQ(answers.no_name, 1);
    EXPECT_EQ(answers.suppressed, 1);
    EXPECT_TRUE(answers.empty_before_report);
    EXPECT_EQ(answers.reported, 0);  // a definite head stops the evaluation
    EXPECT_EQ(findings_first_code(list), 4321u);
    EXPECT_STREQ(findings_first_name(list), "model.found");
    EXPECT_EQ(findings_first_class(list), 0);
    EXPECT_TRUE(findings_first_is_definite(list));
    // The list is not empty: the veto was asked, and it answered 0.
    EXPECT_EQ(test_object_veto_queries(object), 1u);
    EXPECT_FALSE(findings_vetoed(list));
}

// A callback that runs out of memory cannot answer a status: the failure is kept in the scan
// state and ends the evaluation as a memory failure, not as a model that found nothing.
TEST_F(ModelBinding, CallbackOutOfMemoryFailsTheEvaluation) {
    load_and_clone();
    ScanState state = {};
    // Binding the state gives the callbacks a place to keep a failure that their return value
    // cannot express.
    ASSERT_EQ(features_bind_state(features, &state), STATUS_OK);
    u8 key[16] = {};
    const i32 key_length = dict_copy_word(DICT_2, 454, key, sizeof key);
    // A length of zero or less would give a wrong size in the cast below, or a pattern without its
    // keyword.
    ASSERT_GT(key_length, 0);
    const std::string pattern =
        std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(key_length)) + " 'abc'";
    struct Case {
        const char* what;
        bool query;
    };
    for (const Case& c : {Case{"report", false}, Case{"pattern query", true}}) {
        // Both cases share one state, so a failure kept from the report case would otherwise
        // decide the result of the query case.
        state.callback_failure = 0;
        // 7 is neither expected answer, so it reveals a script that did not run.
        i32 answer = 7;
        TestHost* h = host;
        test_host_set_model_script(host, [&](const ModelCallbacks& cb, ModelContext* ctx) {
            i32 missing = 0;
            // Armed right before the callback and disarmed right after it, so the callback alone
            // meets the failure. The status returned by the evaluation must then come from the
            // kept failure, not from a later allocation.
            test_host_fail_allocation(h, 1, false);
            answer = c.query ? cb.query(ctx, 19956, pattern.c_str(), 0, &missing)
                             : cb.report(ctx, 4321, "model.found");
            test_host_fail_allocation(h, 0);
            return 0;
        });
        EXPECT_EQ(model_evaluate(scan_model, features, list, services), STATUS_NO_MEMORY) << c.what;
        // A failed report answers 0, the same as an accepted one that stops the evaluation, so the
        // answer alone cannot tell the two apart.
        EXPECT_EQ(answer, c.query ? -1 : 0) << c.what;
        EXPECT_FALSE(findings_any(list)) << c.what;
    }
}

TEST_F(ModelBinding, VetoIsAskedOnlyForAListWithDetections) {
    load_and_clone();
    // The host would veto from the start, yet the first evaluation leaves the list empty, so the
    // question is not put and the list stays unvetoed.
    test_host_set_model_veto(host, 1);
    test_host_set_model_script(host, [](const ModelCallbacks&, ModelContext*) { return 0; });
    ASSERT_EQ(model_evaluate(scan_model, features, list, services), STATUS_OK);
    EXPECT_EQ(test_object_veto_queries(object), 0u);
    EXPECT_FALSE(findings_vetoed(list));

    // Added directly, since the script reports nothing. The veto counter runs across both
    // evaluations, so 1 means only the second one asked.
    ASSERT_EQ(findings_add(list, 20100, 30, services), STATUS_OK);
    ASSERT_EQ(model_evaluate(scan_model, features, list, services), STATUS_OK);
    EXPECT_EQ(test_object_veto_queries(object), 1u);
    EXPECT_TRUE(findings_vetoed(list));
}

TEST_F(ModelBinding, EvaluationFaults) {
    load_and_clone();
    EXPECT_EQ(model_evaluate(nullptr, features, list, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_evaluate(scan_model, nullptr, list, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_evaluate(scan_model, features, nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(model_evaluate(scan_model, features, list, nullptr), STATUS_BAD_ARGUMENT);

    test_host_refuse_eval_create(host, true);
    EXPECT_EQ(model_evaluate(scan_model, features, list, services), STATUS_UNAVAILABLE);
    // Switched off again so that the next unavailable status can only come from the missing
    // engine.
    test_host_refuse_eval_create(host, false);

    HostServices no_engine = *services;
    no_engine.engine = nullptr;
    EXPECT_EQ(model_evaluate(scan_model, features, list, &no_engine), STATUS_UNAVAILABLE);

    // Without a loaded model nothing is evaluated, but the queries are still registered.
    FeatureSet* other = nullptr;
    // A fresh set, because earlier calls may already have registered queries in `features`; filled
    // slots here must come from the call below.
    ASSERT_EQ(features_create(&other, services), STATUS_OK);
    const uintptr_t handle = scan_model->model_handle;
    // A zero handle stands for a model that was not loaded. It is put back right after the call.
    scan_model->model_handle = 0;
    EXPECT_EQ(model_evaluate(scan_model, other, list, services), STATUS_OK);
    scan_model->model_handle = handle;
    // Covers the whole test: neither the faulty calls nor the one without a model ran an
    // evaluation.
    EXPECT_EQ(test_object_eval_runs(object), 0u);
    EXPECT_NE(other->queries[0], nullptr);
    // The evaluation left the clone pointing at `other`, which is destroyed next; pointing it back
    // avoids a dangling pointer.
    scan_model->features = features;
    EXPECT_EQ(features_destroy(other, services), STATUS_OK);
}

// With a null context the readers answer 0 or null and set `missing`, while report answers 0, its
// stop value. `missing` is cleared before each call so that a 1 from the previous one cannot pass
// for the next.
TEST_F(ModelBinding, CallbacksWithoutContext) {
    i32 missing = 0;
    EXPECT_EQ(model_cb_get_value(nullptr, 15005, &missing), 0);
    EXPECT_EQ(missing, 1);
    missing = 0;
    i32 length = 0;
    EXPECT_EQ(model_cb_get_bytes(nullptr, 18002, &length, &missing), nullptr);
    EXPECT_EQ(missing, 1);
    missing = 0;
    EXPECT_EQ(model_cb_query(nullptr, 19952, "abc", 0, &missing), 0);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(model_cb_report(nullptr, 12, "x"), 0);
}

}  // namespace
