// Binding of the built-in model to the host's model service.
#pragma once

#include "module/features.h"
#include "module/findings.h"
#include "module/host_services.h"

struct ModelSource {
    const u8* chosen_blob;
    u32 chosen_size;
    const u32* chosen_version;
    const u8* builtin_blob;
    u32 builtin_size;
    u32 builtin_version[4];
};
LAYOUT_ASSERT(sizeof(ModelSource) == 36);

struct ModelContext {
    HostServices* services;
    FeatureSet* features;
    DetectionList* findings;
    ModelSource* source;
    StringSet* strings;
    uintptr_t model_handle;  // 0 = no model loaded
};
LAYOUT_ASSERT(sizeof(ModelContext) == 24);

Status model_context_create(ModelContext** out, const HostServices* services);
// The per-scan copy: shares source, string set and model handle with the instance's context; only
// the record belongs to the scan context (freed with host_free).
Status model_context_clone(ModelContext** out, const ModelContext* instance_context,
                           HostServices* scan_services);
Status model_context_destroy(ModelContext* context, const HostServices* services);
Status model_source_create(ModelSource** out, const HostServices* services);
Status model_source_load_builtin(ModelSource* source);
Status model_source_choose(ModelSource* source, const u8** blob, u32* size,
                           const HostServices* services);
Status model_source_builtin(ModelSource* source, const u8** blob, u32* size,
                            const HostServices* services);
Status model_load(ModelContext* context, const HostServices* services);
Status model_evaluate(ModelContext* context, FeatureSet* features, DetectionList* list,
                      const HostServices* services);

i32 model_cb_get_value(ModelContext* context, u32 id, i32* missing);
const u8* model_cb_get_bytes(ModelContext* context, u32 id, i32* length, i32* missing);
i32 model_cb_query(ModelContext* context, u32 id, const char* argument, u32 ignored, i32* missing);
i32 model_cb_report(ModelContext* context, u32 code, const char* name);
