// The built-in model handed to the host's model service, evaluated once per scan through the
// module's callbacks.
#include "module/model_binding.h"

#include "module/model_queries.h"
#include "module/scan_state.h"
#include "text/dictionaries.h"

namespace {

// Ties each query ID to the function that answers it; IDs may share one, as 19952 to 19954 do.
// model_evaluate registers the table before the model runs, since model_cb_query reaches these
// functions through the feature set.
const FeatureQueryRow kModelQueryTable[] = {
    {19952, model_query_word},       {19953, model_query_word},    {19954, model_query_word},
    {19956, model_query_pattern},    {19957, model_query_pattern}, {19955, model_query_byte_count},
    {19958, model_query_title},      {19959, model_query_image_sum},
};

// The callbacks call this before anything else, so an early return reports the value as missing.
// The feature lookups then receive the same pointer to record their own result.
void set_missing(i32* missing) {
    if (missing) *missing = 1;
}

}  // namespace

Status model_source_create(ModelSource** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* source = static_cast<ModelSource*>(host_alloc_zeroed(1, sizeof(ModelSource), services));
    if (!source) return STATUS_NO_MEMORY;
    *out = source;
    return STATUS_OK;
}

// Keeps a pointer to the embedded bytes without copying them, so the source does not own the blob
// and destroying the context frees just the source record.
Status model_source_load_builtin(ModelSource* source) {
    if (!source) return STATUS_BAD_ARGUMENT;
    const u8* blob = nullptr;
    u32 size = embedded_model_blob(&blob);
    if (!blob || size == 0) return STATUS_BAD_ARGUMENT;
    source->builtin_blob = blob;
    source->builtin_size = size;
    if (size > 32) {
        // Reads four little-endian 16-bit numbers from bytes 24 to 31: bytes 8 and 1 at offset 24
        // give 8 + 256 = 264. A blob of 32 bytes or fewer leaves the version at its zeroed state.
        for (int i = 0; i < 4; ++i)
            source->builtin_version[i] = static_cast<u32>(blob[24 + 2 * i] | (blob[25 + 2 * i] << 8));
    }
    return STATUS_OK;
}

Status model_source_builtin(ModelSource* source, const u8** blob, u32* size,
                            const HostServices* services) {
    if (!source || !blob || !size || !services) return STATUS_BAD_ARGUMENT;
    if (!source->builtin_blob) {
        Status st = model_source_load_builtin(source);
        if (status_failed(st)) return st;
    }
    *blob = source->builtin_blob;
    *size = source->builtin_size;
    return STATUS_OK;
}

Status model_source_choose(ModelSource* source, const u8** blob, u32* size,
                           const HostServices* services) {
    if (!source || !blob || !size || !services) return STATUS_BAD_ARGUMENT;
    if (!source->chosen_blob) {
        // The fields of the source serve directly as outputs, so success fills the cache that the
        // test above looks at. On failure they stay unset and the next call tries again.
        Status st = model_source_builtin(source, &source->chosen_blob, &source->chosen_size, services);
        if (status_failed(st)) return st;
        source->chosen_version = source->builtin_version;
    }
    *blob = source->chosen_blob;
    *size = source->chosen_size;
    return STATUS_OK;
}

// The context keeps its own clone of the services, but its memory comes from the services passed
// in, and model_context_destroy must be given services that can free it.
Status model_context_create(ModelContext** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* ctx = static_cast<ModelContext*>(host_alloc_zeroed(1, sizeof(ModelContext), services));
    if (!ctx) return STATUS_NO_MEMORY;
    Status st = host_services_clone(&ctx->services, services);
    if (!status_failed(st)) st = model_source_create(&ctx->source, services);
    if (!status_failed(st)) st = strset_create(&ctx->strings, services);
    if (status_failed(st)) {
        // Zeroed fields let destroy work on a half-built context: strings and services are tested
        // before they are released.
        model_context_destroy(ctx, services);
        return st;
    }
    *out = ctx;
    return STATUS_OK;
}

// Makes a shallow copy for one scan: source, strings and model handle still belong to the
// instance. Passing the copy to model_context_destroy would free them while the instance uses
// them.
Status model_context_clone(ModelContext** out, const ModelContext* instance_context,
                           HostServices* scan_services) {
    if (!out || !instance_context || !scan_services) return STATUS_BAD_ARGUMENT;
    auto* ctx = static_cast<ModelContext*>(host_alloc_zeroed(1, sizeof(ModelContext), scan_services));
    if (!ctx) return STATUS_NO_MEMORY;
    *ctx = *instance_context;
    ctx->services = scan_services;
    // The feature set belongs to a single scan; model_evaluate puts in the right one before
    // callbacks run.
    ctx->features = nullptr;
    *out = ctx;
    return STATUS_OK;
}

Status model_context_destroy(ModelContext* ctx, const HostServices* services) {
    if (!ctx || !services) return STATUS_BAD_ARGUMENT;
    HostEngineTable* engine = host_engine_table(services);
    // The model goes first, while the host pointers needed to free it are still at hand.
    if (ctx->model_handle && engine && engine->model_free)
        engine->model_free(services->host, services->context, ctx->model_handle);
    host_free(ctx->source, services);
    if (ctx->strings) strset_destroy(ctx->strings, services);
    if (ctx->services) host_services_release(ctx->services);
    host_free(ctx, services);
    return STATUS_OK;
}

// Tries the chosen blob, then the built-in one; the host reports success with 0.
// STATUS_UNAVAILABLE means that the host has no loader or took neither.
Status model_load(ModelContext* ctx, const HostServices* services) {
    if (!ctx || !services) return STATUS_BAD_ARGUMENT;
    const u8* blob = nullptr;
    u32 size = 0;
    Status st = model_source_choose(ctx->source, &blob, &size, services);
    if (status_failed(st)) return st;
    HostEngineTable* engine = host_engine_table(services);
    if (!engine || !engine->model_load) return STATUS_UNAVAILABLE;
    // Built on the stack: the host copies it.
    const ModelCallbacks callbacks = {1, model_cb_get_value, model_cb_get_bytes, model_cb_query,
                                      model_cb_report};
    if (engine->model_load(services->host, services->context, &callbacks, blob, size,
                           &ctx->model_handle) == 0)
        return STATUS_OK;
    st = model_source_builtin(ctx->source, &blob, &size, services);
    if (status_failed(st)) return st;
    if (engine->model_load(services->host, services->context, &callbacks, blob, size,
                           &ctx->model_handle) == 0)
        return STATUS_OK;
    // Clears whatever a failed load may have left, because model_evaluate and
    // model_context_destroy treat a non-zero handle as a loaded model.
    ctx->model_handle = 0;
    return STATUS_UNAVAILABLE;
}

Status model_evaluate(ModelContext* ctx, FeatureSet* features, DetectionList* list,
                      const HostServices* services) {
    if (!ctx || !features || !list || !services) return STATUS_BAD_ARGUMENT;
    // The callbacks get nothing but ctx, so the features and findings of this scan must be stored
    // in it before eval_run. One context therefore serves one evaluation at a time.
    ctx->features = features;
    ctx->findings = list;
    features_register_queries(features, kModelQueryTable,
                              sizeof kModelQueryTable / sizeof kModelQueryTable[0]);
    // Without a model there is nothing to evaluate, which counts as success; the queries are
    // registered by then all the same.
    if (!ctx->model_handle) return STATUS_OK;
    HostEngineTable* engine = host_engine_table(services);
    if (!engine || !engine->eval_create || !engine->eval_run || !engine->eval_free)
        return STATUS_UNAVAILABLE;
    void* evaluation = engine->eval_create(services->host, services->context, ctx->model_handle, ctx);
    if (!evaluation) return STATUS_UNAVAILABLE;
    engine->eval_run(evaluation);
    // The veto matters just when something was found, and the engine may lack it. It is asked of
    // the finished evaluation, so it has to come before eval_free.
    if (findings_any(list) && engine->eval_veto && engine->eval_veto(evaluation) != 0)
        findings_set_veto(list, true);
    engine->eval_free(evaluation);
    // A callback that failed (a detection not kept, a query without memory) fails the evaluation.
    if (features->state && status_failed(features->state->callback_failure))
        return features->state->callback_failure;
    return STATUS_OK;
}

i32 model_cb_get_value(ModelContext* ctx, u32 id, i32* missing) {
    set_missing(missing);
    if (!ctx) return 0;
    // The last four digits of the ID choose the kind of value: 19952 leaves 9952 and is read as a
    // number, 10297 leaves 297 and is read as a flag, reduced to 0 or 1.
    if (id % 10000 >= 5000) return features_get_number(ctx->features, id, missing);
    return features_get_flag(ctx->features, id, missing) != 0 ? 1 : 0;
}

// A null ctx leaves *length untouched, so the caller must look at missing or at the returned
// pointer before using it.
const u8* model_cb_get_bytes(ModelContext* ctx, u32 id, i32* length, i32* missing) {
    set_missing(missing);
    if (!ctx) return nullptr;
    const u8* data = nullptr;
    i32 n = features_get_bytes(ctx->features, id, &data, missing);
    if (length) *length = n;
    return data;
}

i32 model_cb_query(ModelContext* ctx, u32 id, const char* argument, u32 /*ignored*/, i32* missing) {
    set_missing(missing);
    if (!ctx) return 0;
    // Uses the services held in ctx, which in a per-scan copy are those of the scan and not of the
    // instance.
    return features_query(ctx->features, id, argument, missing, ctx->services);
}

i32 model_cb_report(ModelContext* ctx, u32 code, const char* name) {
    if (!ctx) return 0;
    Status st = findings_add_named(ctx->findings, code, name, ctx->services);
    if (status_failed(st)) {
        // A detection that could not be kept: the evaluation stops and the scan fails with it.
        ScanState* state = ctx->features ? ctx->features->state : nullptr;
        // Keeps the first failure; a later one does not overwrite it. The engine sees just a 0,
        // and model_evaluate returns the stored status after the run.
        if (state && !status_failed(state->callback_failure)) state->callback_failure = st;
        return 0;
    }
    // 1 lets the evaluation go on, 0 ends it: once the first finding is definite, further ones are
    // not needed.
    return findings_first_is_definite(ctx->findings) ? 0 : 1;
}
