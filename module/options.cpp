/*
 * Keeps the settings of a scan and answers the questions the stages ask about them. A caller
 * chooses only a report level and a profile; the profile copies a whole table row of limits and
 * flags into the options. The getters at the end turn those fields into plain answers and accept
 * null options, falling back to a default limit or to false.
 */
#include "module/options.h"

namespace {

struct ProfileRow {
    i32 profile;
    u32 window, read_limit, stage_flags, preparation_flags;
};

// Profile 0 runs the HTML document and parsed-script stages (3 = 1 + 2) with all five preparations
// (0x37). The negative profiles use HTML to text instead, and their read limit falls from 131071
// to 65536 to 20480.
constexpr ProfileRow kProfiles[] = {
    {0, 20480, 0x20000, 3, 0x37},
    {-1, 20480, 0x1FFFF, 4, 2},
    {-2, 20480, 0x10000, 4, 0},
    {-3, 20480, 20480, 4, 0},
};

bool stage(const ScanOptions* o, u32 flag) { return o && (o->stage_flags & flag); }
bool prep(const ScanOptions* o, u32 flag) { return o && (o->preparation_flags & flag); }

}  // namespace

Status opts_create(ScanOptions** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* o = static_cast<ScanOptions*>(host_alloc_zeroed(1, sizeof(ScanOptions), services));
    if (!o) return STATUS_NO_MEMORY;
    // Profile 0 has a row, so this cannot fail here. The report level stays at the 0 of the zeroed
    // allocation.
    opts_apply_profile(o, 0);
    *out = o;
    return STATUS_OK;
}

Status opts_destroy(ScanOptions* options, const HostServices* services) {
    if (!options || !services) return STATUS_BAD_ARGUMENT;
    host_free(options, services);
    return STATUS_OK;
}

// Replaces everything the profile fixes but leaves the report level alone. An unknown profile
// changes nothing.
Status opts_apply_profile(ScanOptions* options, i32 profile) {
    if (!options) return STATUS_BAD_ARGUMENT;
    for (const ProfileRow& row : kProfiles) {
        if (row.profile != profile) continue;
        options->window = row.window;
        options->read_limit = row.read_limit;
        options->stage_flags = row.stage_flags;
        options->preparation_flags = row.preparation_flags;
        options->profile = profile;
        return STATUS_OK;
    }
    return STATUS_BAD_ARGUMENT;
}

Status opts_set(ScanOptions* options, u32 id, i32 value) {
    if (!options) return STATUS_BAD_ARGUMENT;
    if (id == OPTION_REPORT_LEVEL) {
        // The cast turns negative values into large ones, so a single comparison rejects both -1
        // and 3.
        if (static_cast<u32>(value) > 2) return STATUS_BAD_OPTION;
        options->report_level = value;
        return STATUS_OK;
    }
    if (id == OPTION_PROFILE) {
        // Checked here so that a bad value reports STATUS_BAD_OPTION; opts_apply_profile would
        // answer STATUS_BAD_ARGUMENT, which here stands for an unknown id.
        if (value < -3 || value > 0) return STATUS_BAD_OPTION;
        return opts_apply_profile(options, value);
    }
    return STATUS_BAD_ARGUMENT;
}

Status opts_get(const ScanOptions* options, u32 id, i32* out) {
    if (!options || !out) return STATUS_BAD_ARGUMENT;
    if (id == OPTION_REPORT_LEVEL) *out = options->report_level;
    else if (id == OPTION_PROFILE) *out = options->profile;
    else return STATUS_BAD_ARGUMENT;
    return STATUS_OK;
}

u32 opts_window(const ScanOptions* o) { return o && o->window ? o->window : 4096; }
u32 opts_read_limit(const ScanOptions* o) { return o && o->read_limit ? o->read_limit : 0x10000; }
bool opts_html_document(const ScanOptions* o) { return stage(o, STAGE_HTML_DOCUMENT); }
bool opts_parsed_script_stage(const ScanOptions* o) { return stage(o, STAGE_PARSED_SCRIPT); }
bool opts_html_to_text(const ScanOptions* o) { return stage(o, STAGE_HTML_TO_TEXT); }
bool opts_strip_comments(const ScanOptions* o) { return prep(o, PREP_STRIP_COMMENTS); }
bool opts_fold_concatenation(const ScanOptions* o) { return prep(o, PREP_FOLD_CONCATENATION); }
bool opts_decode_escapes(const ScanOptions* o) { return prep(o, PREP_DECODE_ESCAPES); }
bool opts_plain_data_check(const ScanOptions* o) { return prep(o, PREP_PLAIN_DATA_CHECK); }
bool opts_classify_tail(const ScanOptions* o) { return prep(o, PREP_CLASSIFY_TAIL); }
