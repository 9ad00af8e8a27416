// The host's model service: loading copies the callback table; evaluation runs the scripted
// behaviour a test installed (nothing by default) and answers the configured veto.
#include <new>

#include "host/host_state.h"

namespace {

struct HostModel {
    u32 magic;
    TestHost* host;
    ModelCallbacks callbacks;  // copied: the module's table lives on its stack
    u32 blob_size;
};

struct HostEvaluation {
    u32 magic;
    HostModel* model;
    ModelContext* context;
    TestObject* object;  // the scanned object, when the context handle is one
};

HostModel* model_from(uintptr_t handle) {
    auto* model = reinterpret_cast<HostModel*>(handle);
    if (!model || model->magic != MODEL_MAGIC) return nullptr;
    return model;
}

HostEvaluation* eval_from(void* p) {
    auto* ev = static_cast<HostEvaluation*>(p);
    if (!ev || ev->magic != EVAL_MAGIC) return nullptr;
    return ev;
}

i32 mdl_load(HostInterface* iface, HostContext ctx, const ModelCallbacks* callbacks,
             const void* blob, u32 blob_size, uintptr_t* model_handle) {
    TestHost* host = host_from_interface(iface);
    if (!host) return -1;
    host_node_from(host, ctx, "model_load");
    if (!callbacks || !model_handle || (!blob && blob_size)) {
        host_protocol_error(host, "model_load: null callbacks, blob or handle");
        return -1;
    }
    u32 refuse = host->refuse_model_loads.load();
    while (refuse > 0) {
        if (host->refuse_model_loads.compare_exchange_weak(refuse, refuse - 1)) {
            std::lock_guard<std::mutex> lock(host->mutex);
            host->model_stats.refused_loads++;
            return 1;
        }
    }
    auto* model = new (std::nothrow) HostModel{};
    if (!model) return -1;
    model->magic = MODEL_MAGIC;
    model->host = host;
    model->callbacks = *callbacks;
    model->blob_size = blob_size;
    host->live_models.fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(host->mutex);
        TestModelStats& s = host->model_stats;
        s.loads++;
        s.last_blob_size = blob_size;
        const u8* b = static_cast<const u8*>(blob);
        s.last_blob_head.assign(b, b + (blob_size < 32 ? blob_size : 32));
        s.callbacks_version = callbacks->version;
    }
    *model_handle = reinterpret_cast<uintptr_t>(model);
    return 0;
}

void mdl_free(HostInterface* iface, HostContext ctx, uintptr_t model_handle) {
    TestHost* host = host_from_interface(iface);
    if (!host || !model_handle) return;
    host_node_from(host, ctx, "model_free");
    HostModel* model = model_from(model_handle);
    if (!model) {
        host_protocol_error(host, "model_free: not a model");
        return;
    }
    model->magic = 0;
    host->live_models.fetch_sub(1);
    delete model;
}

void* mdl_eval_create(HostInterface* iface, HostContext ctx, uintptr_t model_handle,
                      ModelContext* context) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    HostNode* node = host_node_from(host, ctx, "eval_create");
    HostModel* model = model_from(model_handle);
    if (!model) {
        host_protocol_error(host, "eval_create: not a model");
        return nullptr;
    }
    if (host->refuse_eval_create.load()) return nullptr;
    auto* ev = new (std::nothrow) HostEvaluation{};
    if (!ev) return nullptr;
    ev->magic = EVAL_MAGIC;
    ev->model = model;
    ev->context = context;
    ev->object = node && node->kind == NodeKind::Object ? node->object : nullptr;
    host->live_evaluations.fetch_add(1);
    return ev;
}

void mdl_eval_free(void* p) {
    HostEvaluation* ev = eval_from(p);
    if (!ev) return;
    ev->magic = 0;
    ev->model->host->live_evaluations.fetch_sub(1);
    delete ev;
}

i32 mdl_eval_run(void* p) {
    HostEvaluation* ev = eval_from(p);
    if (!ev) return -1;
    TestModelScript script;
    if (ev->object) {
        ev->object->eval_runs.fetch_add(1);
        std::lock_guard<std::mutex> lock(ev->object->mutex);
        if (ev->object->has_script) script = ev->object->script;
    }
    if (!script) {
        std::lock_guard<std::mutex> lock(ev->model->host->mutex);
        script = ev->model->host->model_script;
    }
    if (!script) return 0;
    return script(ev->model->callbacks, ev->context);
}

i32 mdl_eval_veto(void* p) {
    HostEvaluation* ev = eval_from(p);
    if (!ev) return 0;
    if (ev->object) {
        ev->object->veto_queries.fetch_add(1);
        std::lock_guard<std::mutex> lock(ev->object->mutex);
        if (ev->object->has_veto) return ev->object->veto;
    }
    std::lock_guard<std::mutex> lock(ev->model->host->mutex);
    return ev->model->host->model_veto;
}

}  // namespace

void host_fill_model_slots(HostEngineTable* engine) {
    engine->model_load = mdl_load;
    engine->model_free = mdl_free;
    engine->eval_create = mdl_eval_create;
    engine->eval_free = mdl_eval_free;
    engine->eval_run = mdl_eval_run;
    engine->eval_veto = mdl_eval_veto;
}
