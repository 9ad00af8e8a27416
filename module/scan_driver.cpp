// scan_run: classify, load, choose the working text, run the stages, evaluate the model, report.
#include <cstring>

#include "html/html_document.h"
#include "html/script_extract.h"
#include "module/model_binding.h"
#include "module/scan_driver.h"
#include "module/scan_input.h"
#include "module/classify.h"
#include "module/stages.h"
#include "text/dictionaries.h"
#include "text/word_index.h"

namespace {

// Takes one object from its size check to at most one reported finding. After classification and
// loading, scan_run gathers borrowed pointers to the scan's parts in a temporary ScanState, which
// the rule stages and the model share, while detections collect in the scan's findings list. A
// definite first finding makes the remaining stages and the model unnecessary. Encoded scripts
// leave early with a notification instead. The caller learns of a report through STATUS_REPORTED
// in the returned status.
constexpr u64 kMinSize = 16;
// 104,857,600 bytes, or 100 MiB; both bounds are themselves accepted. The cap also means that
// size_high is 0 for every object that passes, so size_low alone holds the full size from there
// on.
constexpr u64 kMaxSize = 0x6400000;

struct FlagRow {
    i32 value;
    u32 feature;
};

// A value without a row, such as 9, sets no flag at all.
constexpr FlagRow kContentTypeFlags[] = {
    {1, 10002}, {2, 10003}, {3, 10004}, {4, 10005}, {5, 10006},
    {6, 10007}, {7, 10008}, {8, 10009}, {10, 10023},
};
constexpr FlagRow kSubtypeFlags[] = {{1, 10012}, {2, 10016}};
constexpr FlagRow kOriginFlags[] = {{1, 10010}, {2, 10011}, {3, 10013},
                                    {4, 10014}, {5, 10015}, {6, 10017}};

template <size_t N>
void set_flag_for(FeatureSet* features, const FlagRow (&rows)[N], i32 value) {
    for (const FlagRow& row : rows)
        if (row.value == value) features_set_flag(features, row.feature, 1);
}

// Working text by content type; *stop set when the scan ends here with status 0.
Status choose_working_text(ScanContext* scan, i32 type, ByteSpan* scan_text, ByteSpan* working,
                           bool* stop) {
    const HostServices* s = scan->services;
    *working = {nullptr, 0};
    switch (type) {
        case CONTENT_HTML:
        case CONTENT_PDF_FORM:
            // Extraction by html_to_text wins when both options are on. With neither, the working
            // text stays empty and only the scan text is examined.
            if (opts_html_to_text(scan->options)) {
                // The scan owns this buffer and scan_context_destroy frees it; the span handed
                // back in working only borrows it.
                scan->working_buffer.data =
                    static_cast<u8*>(host_alloc_zeroed(1, scan_text->length + 1, s));
                if (!scan->working_buffer.data) return STATUS_NO_MEMORY;
                scan->working_buffer.length = 0;
                Status st = html_extract_script_blocks(scan_text, &scan->working_buffer);
                if (status_failed(st)) return st;
                *working = scan->working_buffer;
            } else if (opts_html_document(scan->options)) {
                // The document has to be built from the scan text first, because joining collects
                // the scripts out of it.
                Status st = html_document_build(scan->document, scan_text);
                if (status_failed(st)) return st;
                // Every argument is set here: a false answer is a failed reallocation.
                if (!html_document_join_scripts(scan->document, &scan->working_buffer, s))
                    return STATUS_NO_MEMORY;
                *working = scan->working_buffer;
            }
            return STATUS_OK;
        case CONTENT_JAVASCRIPT:
        case CONTENT_VBSCRIPT:
        case CONTENT_PDF_SCRIPT:
        case CONTENT_OTHER_SCRIPT:
        case CONTENT_XML_PART:
            *working = *scan_text;
            // Both spans now share one buffer, so a change to the bytes of one shows in the other.
            return STATUS_OK;
        case CONTENT_PDF_LINK:
        case CONTENT_PDF_IMAGE:
        case CONTENT_PDF_DOCUMENT:
            // These types have no script text of their own: the working text stays empty, but the
            // stages still run on the scan text.
            return STATUS_OK;
        default:
            *stop = true;
            return STATUS_OK;
    }
}

void write_report(const DetectionList* list, ScanResult* result) {
    bool definite = findings_first_is_definite(list);
    result->verdict = definite ? VERDICT_DEFINITE : VERDICT_SUSPICIOUS;
    result->code = findings_first_code(list);
    // Cleared in full so that no bytes of an earlier name remain, and so that the name reads as
    // empty when neither source below supplies one.
    std::memset(result->name, 0, sizeof result->name);
    if (findings_first_has_name(list)) {
        std::memcpy(result->name, findings_first_name(list), sizeof result->name);
        return;
    }
    // Without a name of its own, the finding is named by a dictionary word chosen from its class;
    // word 0 leaves the name empty.
    u32 word = detection_name_word(findings_first_class(list));
    if (word) dict1_copy_word(word, reinterpret_cast<u8*>(result->name), 31);
}

// Runs the stages in order while no definite detection exists.
Status run_stages(ScanState* state, DetectionList* list, bool parsed_script_stage) {
    const i32 type = state->content_type;
    Status st = STATUS_OK;
    // VBScript skips this whole block and gets only the script rules at the end. JavaScript is the
    // reverse: it goes through this block and not through the script rules. HTML and XML parts can
    // pass through both.
    if (type != CONTENT_VBSCRIPT) {
        st = stage_html_document_rules(state, list);
        if (status_failed(st)) return st;
        if (!findings_first_is_definite(list)) {
            st = scan_rule_stage(state, list);
            if (status_failed(st)) return st;
        }
        if (parsed_script_stage && !findings_first_is_definite(list)) {
            st = stage_parsed_script_rules(state, list);
            if (status_failed(st)) return st;
        }
        if (!findings_first_is_definite(list)) {
            st = stage_pdf_object_rules(state, list);
            if (status_failed(st)) return st;
        }
    }
    if ((type == CONTENT_HTML || type == CONTENT_VBSCRIPT || type == CONTENT_XML_PART) &&
        !findings_first_is_definite(list)) {
        st = stage_script_rules(state, list);
        if (status_failed(st)) return st;
    }
    return st;
}

}  // namespace

Status scan_run(ScanContext* scan, ScanResult* result) {
    if (!scan || !result) return STATUS_BAD_ARGUMENT;
    const u64 size = (static_cast<u64>(scan->size_high) << 32) | scan->size_low;
    // Returns success before result is touched, so the caller's old contents remain. With
    // size_high 1 and size_low 0 the size is 4 GiB, and the object is refused here.
    if (size < kMinSize || size > kMaxSize) return STATUS_OK;

    // The verdict is not reset here: only write_report sets it, so it has meaning only when
    // STATUS_REPORTED is returned.
    result->content_type = 0;
    result->zero = 0;
    result->code = 0;
    result->name[0] = 0;
    const bool parsed_script_stage = opts_parsed_script_stage(scan->options);
    const HostServices* s = scan->services;

    Status st = classify_content(scan->input, scan->options, s);
    if (status_failed(st)) return st;
    // These getters read what classify_content stored in the input, so they must follow it.
    const i32 type = scaninput_content_type(scan->input);
    const i32 subtype = scaninput_subtype(scan->input);
    const i32 origin = scaninput_origin(scan->input);
    result->content_type = static_cast<u32>(type);
    if (type == CONTENT_NONE) return STATUS_OK;
    // Stored before the notification below, so a callback that receives the scan as owner already
    // finds the type that scan_decode_encoded_to_file checks.
    scan->last_content_type = type;

    if (type == CONTENT_ENCODED_SCRIPT) {
        NotifyEvent event = {};
        // The callback receives the remainder of the size by 39: for 100 bytes that is 22.
        event.word[0] = static_cast<u32>(size % 39);
        scan_callback_notify(scan->notify, 1, &event);
        return STATUS_OK;
    }

    ByteSpan scan_text = {nullptr, 0};
    st = scaninput_load_text(scan->input, &scan_text, scan->options, s);
    if (status_failed(st)) return st;

    ByteSpan working = {nullptr, 0};
    bool stop = false;
    st = choose_working_text(scan, type, &scan_text, &working, &stop);
    if (status_failed(st) || stop) return st;
    // One non-empty text is enough to go on: an HTML page without scripts has no working text but
    // still has scan text.
    if (working.length == 0 && scan_text.length == 0) return STATUS_OK;

    auto* state = static_cast<ScanState*>(host_alloc_zeroed(1, sizeof(ScanState), s));
    if (!state) return STATUS_NO_MEMORY;
    ModuleInstance* inst = scan->instance;
    state->file = scan->file;
    state->object_size = scan->size_low;
    state->signature = scaninput_signature(scan->input);
    // The state points at locals of this function, so neither it nor these pointers may be kept
    // after scan_run returns.
    state->scan_text = &scan_text;
    state->working_text = &working;
    state->working_length_at_start = static_cast<i32>(working.length);
    state->content_type = type;
    state->services = scan->services;
    state->word_index = scan->word_index;
    state->matcher = wordidx_matcher(scan->word_index);
    state->scan_pool = scan->pool;
    state->notify = scan->notify;
    state->document = scan->document;
    state->name_tables = inst->name_tables;
    state->word_table = inst->word_table;
    state->raw_text = scaninput_raw_text(scan->input);
    state->container_value = scaninput_container_value(scan->input);
    state->subtype = subtype;
    state->options = scan->options;

    DetectionList* list = scan->findings;
    bool reported = false;
    // Failures from here on are carried in st instead of returned, so that the cleanup at the end
    // always runs.
    if (!state->raw_text) {
        st = STATUS_UNAVAILABLE;
    } else {
        st = features_create(&state->features, s);
    }
    if (!status_failed(st) && !state->features) st = STATUS_UNAVAILABLE;
    if (!status_failed(st)) {
        FeatureSet* f = state->features;
        // The casts to i32 cannot overflow, since the size was capped at 100 MiB above.
        features_set_number(f, 15002, static_cast<i32>(scan->size_low));
        features_set_number(f, 15003, static_cast<i32>(scan_text.length));
        features_set_number(f, 15004, static_cast<i32>(working.length));
        features_set_number(f, 15032, static_cast<i32>(state->container_value));
        set_flag_for(f, kContentTypeFlags, type);
        set_flag_for(f, kSubtypeFlags, subtype);
        set_flag_for(f, kOriginFlags, origin);

        state->counts_filled = 0;
        state->punctuation = static_cast<PunctuationPatternCounts*>(
            host_alloc_zeroed(1, sizeof(PunctuationPatternCounts), s));
        if (!state->punctuation) st = STATUS_NO_MEMORY;
    }
    if (!status_failed(st)) st = run_stages(state, list, parsed_script_stage);
    // The model is consulted only when the rules gave no definite answer, and the state is bound
    // to the features before it runs.
    if (!status_failed(st) && !findings_first_is_definite(list)) {
        features_bind_state(state->features, state);
        st = model_evaluate(scan->model, state->features, list, s);
    }
    // A failed stage or model suppresses the report even if findings were already collected.
    if (!status_failed(st)) {
        i32 level = 0;
        // A veto silences definite findings too. At report level 0 or 1 only a definite first
        // finding is reported; at level 2, for example, a suspicious one is as well. If the level
        // cannot be read, nothing is reported.
        if (!findings_vetoed(list) && findings_any(list) &&
            !status_failed(opts_get(scan->options, OPTION_REPORT_LEVEL, &level)) &&
            ((level != 0 && level != 1) || findings_first_is_definite(list))) {
            write_report(list, result);
            reported = true;
        }
    }

    // The features may be bound to the state, so they are destroyed while it still exists. The
    // texts are not freed here, as they belong to the scan and its input.
    if (state->features) features_destroy(state->features, s);
    if (state->punctuation) host_free(state->punctuation, s);
    state->punctuation = nullptr;
    state->counts_filled = 0;
    host_free(state, s);
    return reported ? (st | STATUS_REPORTED) : st;
}
