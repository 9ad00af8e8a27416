// The parsed-script stage: a cheap prefilter over the word index and the byte histogram, then for
// each JavaScript text (the working text, or the script elements of the HTML document) a parse,
// the script model and the parsed-script rule table, with at most one detection per script.
#include <cstring>

#include "html/html_document.h"
#include "html/html_queries.h"
#include "js/js_parser.h"
#include "js/parsed_script_rules.h"
#include "js/parsed_script_stage.h"
#include "js/script_model.h"
#include "module/findings.h"
#include "module/stages.h"
#include "text/statistics.h"
#include "text/word_index.h"

namespace {

// ---- Prefilter terms over stream 0 -------------------------------------------------------------

struct Terms {
    // Must not be null: the members pass it on untested, and the prefilter checks it before
    // building a Terms.
    const WordIndex* index;

    bool has(i32 w) const { return wordidx_has_in_range(index, 0, w, 0, 0); }
    bool has(i32 w, i32 from, i32 to) const { return wordidx_has_in_range(index, 0, w, from, to); }
    i32 count(i32 w) const { return wordidx_count(index, 0, w, 0, 0); }
    i32 count(i32 w, i32 from, i32 to) const { return wordidx_count(index, 0, w, from, to); }
    i32 next(i32 w, i32 from) const { return wordidx_find_next(index, 0, w, from); }
    template <typename... W>
    i32 seq(i32 window, i32 start, W... words) const {
        return wordidx_find_sequence(index, 0, window, start, words...);
    }
    template <typename... W>
    bool found(i32 window, i32 start, W... words) const {
        return seq(window, start, words...) != -1;
    }
};

// x in [a, b]: one unsigned subtraction, so values below a fail.
bool in(i32 x, i32 a, i32 b) {
    // Needs a <= b. For in(2048, 2049, 8191) the left side wraps to 0xFFFFFFFF, which is above
    // 6142, so the result is false; 2049 gives 0 and 8191 gives 6142, both true.
    return static_cast<u32>(x) - static_cast<u32>(a) <= static_cast<u32>(b) - static_cast<u32>(a);
}

}  // namespace

// Tries independent tests and returns true at the first that holds; true only means that parsing
// is worth its cost. It judges the object as a whole, so one answer covers all scripts of an HTML
// document. The stage reaches the rules only through this gate, so a rule widened to new words or
// sizes may also need a wider test here.
bool js_stage_prefilter(ScanState* state) {
    if (!state || !state->word_index) return false;
    const Terms t{state->word_index};
    const i32 L = state->working_length_at_start;
    // Current length of the working text, 0 when there is none. It can differ from L, the length
    // at the start; test 24 uses C to place its search in the last 200 bytes.
    const i32 C = state->working_text ? static_cast<i32>(state->working_text->length) : 0;
    const i32 size = static_cast<i32>(state->object_size);
    const ByteHistogram* h = &state->histogram;
    const i32* H = h->count;
    // More than 262144 bytes ends the prefilter before any test, so even a telling word is ignored
    // in such an object.
    if (L > 0x40000) return false;
    i32 p, q;

    // 1
    if (in(L, 32769, 65535) && ((t.count(1451) < 3 && t.found(50, 0, 1702, 139)) || t.has(681)))
        return true;
    // 2
    if (in(L, 2049, 8191) && t.has(157)) return true;
    // 3
    if (in(L, 10241, 40959) && t.has(1092) && t.count(468) > 10) return true;
    // 4
    if (t.found(100, 0, 1702, 1444, 1685)) return true;
    if (t.has(822) || t.has(25) || t.has(1120)) return true;
    // 5
    if (t.found(60, 0, 298, 656, 236) || t.found(100, 0, 1685, 1702, 1685, 189) ||
        t.found(50, 0, 189, 1259) || t.found(10, 0, 1259, 1539))
        return true;
    // 6
    if (L > 4096 && H[':'] > 1300 && t.found(30, 0, 1539, 236, 189)) return true;
    // 7
    if (L > 3072 && size >= 4096 &&
        (((p = t.next(1170, 0)) != -1 && t.found(30, p, 1451, 189)) ||
         t.found(70, 0, 1170, 1444, 21)))
        return true;
    // 8
    if (L > 2048 && (t.has(1514) || t.found(80, 0, 1685, 168, 1444, 433, 168))) return true;
    // 9
    if (in(L, 65537, 262142)) {
        const i32 n = stats_count_letters(h);
        // Picks texts made mostly of numbers: over 32768 digits, few braces, and fewer letters
        // than characters in the range from 33 to 64.
        if (n > 100 && H['}'] + H['{'] < 100 && stats_count_digits(h) > 0x8000 &&
            n < stats_sum_range(h, 33, 64))
            return true;
    }
    // 10
    if (L > 4095) {
        // The demand on word 173 depends on size. Up to 65536 bytes its count must exceed L /
        // 5000, so L = 20000 needs five; from there to below 0x20000 it must exceed 20. At 4095
        // bytes or less word 731 alone decides.
        if (L <= 65536) {
            if (L > 4096 && t.found(60, 0, 1232, 1584, 173) && L / 5000 < t.count(173)) return true;
        } else if (L < 0x20000 && t.count(173) > 20 && t.found(60, 0, 1232, 1584, 173)) {
            return true;
        }
    } else if (t.has(731)) {
        return true;
    }
    // 11, and 12 unless test 11 skips it
    bool skip_12 = false;
    if (size <= 65536 || L <= 8192) {
        // p is assigned inside the condition, and the order of the && terms makes sure the second
        // search never starts from -1. The chained tests below rely on the same order.
        if (L < 8192 && (p = t.next(1330, 0)) != -1 && t.found(50, p, 780, 1253)) return true;
        // Texts of 500 bytes or less are kept from test 12. The other branch needs no such flag,
        // since it is only taken with L above 8192.
        skip_12 = L <= 500;
    } else if (L < size / 2 && t.found(50, 0, 1685, 1702, 29)) {
        return true;
    }
    if (!skip_12 && (p = t.seq(15, 0, 491, 1172)) != -1 && t.found(80, p, 1407, 491, 1232, 15))
        return true;
    // 13
    if (L < 4096 && (p = t.seq(15, 0, 491, 1172)) != -1 && (q = t.seq(20, p, 1539, 236)) != -1 &&
        t.found(80, q, 1407, 189))
        return true;
    // 14
    if (in(L, 1025, 2047) && (p = t.seq(10, 0, 1501, 1512)) != -1 &&
        t.found(30, p, 1512, 1539, 236))
        return true;
    // 15
    if (in(L, 20481, 65535) && stats_count_digits(h) > 10240) return true;
    // 16
    if ((in(L, 2049, 131071) && t.count(388) < 5 &&
         wordidx_find_delimited(t.index, 0, 388, 0, state->working_text,
                                WORDIDX_NO_LETTER_BEFORE | WORDIDX_NO_LETTER_AFTER) != -1) ||
        (L > 100 && t.found(50, 0, 656, 1561, 656, 1561, 1285)) ||
        (in(L, 2049, 40959) && t.found(200, 0, 580, 283)))
        return true;
    // 17
    if (in(L, 4097, 20479) && (p = t.next(981, 0)) != -1 && t.count(512, p, 0) > 3 && p < 4096)
        return true;
    // 18
    if ((in(L, 1025, 32767) && t.found(50, 0, 1232, 231, 849)) ||
        (in(L, 2049, 10239) && t.found(1000, 0, 47, 774, 1455, 383, 810)))
        return true;
    // 19
    if ((in(L, 20481, 51199) && t.count(911) == 5) || t.has(1112) || t.has(867) || t.has(680) ||
        t.has(326) || t.has(1133))
        return true;
    // 20
    if (t.found(60, 0, 1501, 853, 503, 121) || t.found(60, 0, 503, 541, 638) || t.count(789) >= 1)
        return true;
    // 21
    if (in(size, 21701, 22699) && t.has(1488) && t.has(189) && t.has(1625) && t.has(717) &&
        t.has(1699))
        return true;
    // 22
    if (t.has(13) || t.has(1614) || t.found(30, 0, 189, 853, 168) || (L <= 699 && t.has(550)))
        return true;
    // 23
    if (t.found(40, 0, 1232, 15, 962, 853, 1258) ||
        (in(L, 1025, 20479) && t.has(334) && t.has(865)) ||
        (L <= 1023 && t.found(100, 0, 181, 1554, 809)) ||
        t.found(500, 0, 1645, 1402, 1166, 1298, 811, 1402))
        return true;
    // 24
    if ((C >= 1501 && t.found(200, C - 200, 853, 15, 853, 15, 853, 121, 15)) ||
        (L <= 20479 && t.found(200, 0, 181, 1645, 1532, 433)) ||
        (in(L, 501, 4095) && t.count(604) >= 3) ||
        (t.found(50, 0, 568, 168, 1494) && t.next(405, 0) != -1))
        return true;
    // 25
    if ((L <= 499 && t.count(95) >= 2 && t.found(60, 0, 168, 95, 1584, 657) &&
         t.found(50, 0, 473, 181, 95)) ||
        t.found(30, 0, 1501, 1552, 782, 973) ||
        (t.has(37) && t.found(70, 0, 1492, 1501, 1311, 37)))
        return true;
    // 26
    if (L >= 501 && t.found(60, 0, 168, 1494, 1608, 1172) && t.found(30, 0, 1494, 784)) return true;
    // 27
    if (t.found(30, 0, 1353, 67, 1263)) return true;
    // 28
    if (in(L, 14001, 16383) && t.has(189, L - 100, L) && t.count(1501, 0, 5000) >= 71 &&
        t.found(500, 0, 298, 1539, 1562))
        return true;
    // 29
    if (in(L, 20481, 32767) && t.found(50, 0, 1232, 15, 236)) return true;
    // 30
    if (in(L, 10241, 20479) && t.found(80, 0, 189, 236, 15)) return true;
    // 31
    if (in(L, 20481, 40959) && t.found(80, 0, 1232, 1584, 1521, 715)) return true;
    return false;
}

// Owns the parser and the model for one text: both are created here and destroyed on every path
// that created them. Returns a failure status, or the model build's or findings_add's own status;
// finding nothing is 0.
Status js_check_script(ScanState* state, ByteSpan* text, DetectionList* list) {
    if (!state) return STATUS_BAD_ARGUMENT;
    // Nothing to check is success, not an error. The length test must precede memcmp, which reads
    // five bytes.
    if (!text || !text->data || text->length < 10 || std::memcmp(text->data, "<?xml", 5) == 0)
        return 0;
    JsParser* parser = nullptr;
    Status st = js_parser_create(&parser, state->services);
    if (status_failed(st)) return st;
    st = js_parser_parse(parser, text);
    // On this path and the next, state has not yet been given the pointers, so freeing what exists
    // is enough.
    if (status_failed(st)) {
        js_parser_destroy(parser, state->services);
        return st;
    }
    JsScriptModel* model = nullptr;
    st = js_model_create(&model, state->word_table, state->matcher, state->services);
    if (status_failed(st)) {
        js_parser_destroy(parser, state->services);
        return st;
    }
    // Published only when both exist, and cleared at the end, so state never keeps pointers to
    // destroyed objects after the return.
    state->js_parser = parser;
    state->js_model = model;
    Status result = js_parser_build_model(parser, model);
    // A status that is no failure but has one of bits 24 to 30 set skips the rules and is returned
    // unchanged. Other successes are reset to 0.
    if (!status_failed(result) && (result & 0x7F000000u) == 0) {
        result = 0;
        if (!list) {
            result = STATUS_BAD_ARGUMENT;
        } else {
            for (const JsRuleEntry* row = js_rule_table; row->rule; row++) {
                // The memory flag is tested before the code, so a code given by a rule that ran
                // out of memory is dropped.
                u32 code = row->rule(parser, model);
                // A rule that ran out of memory did not hold or fail on the script: the check
                // fails.
                if (parser->out_of_memory) {
                    result = STATUS_NO_MEMORY;
                    break;
                }
                if (code) {
                    // The first code ends the loop, and the status of adding it becomes the
                    // result, so a failed add reaches the caller.
                    result = findings_add(list, code, row->name_class, state->services);
                    break;
                }
            }
        }
    }
    // Destroyed in reverse order of creation, the model before the parser that filled it.
    js_model_destroy(model, state->services);
    js_parser_destroy(parser, state->services);
    state->js_parser = nullptr;
    state->js_model = nullptr;
    return result;
}

// Returns the status of the last script checked, or 0 when none was. Detections are passed through
// list, not through the return value.
Status stage_parsed_script_rules(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    if (state->content_type == CONTENT_XML_PART) return 0;
    if (!js_stage_prefilter(state)) return 0;
    // Here the whole working text is one script, so the document is not consulted.
    if (state->content_type == CONTENT_JAVASCRIPT || state->content_type == CONTENT_PDF_SCRIPT)
        return js_check_script(state, state->working_text, list);
    HtmlDocument* doc = state->document;
    Status st = 0;
    // The walk's position is kept in doc, as the next call takes nothing else; code in this loop
    // must not start another script walk on the same document.
    for (HtmlScript* s = html_script_first(doc); s; s = html_script_next(doc)) {
        if (html_node_tag_id(html_script_element(s)) != HTML_TAG_SCRIPT) continue;
        const i32 language = html_script_language(s);
        if (language != 1 && language != 2) continue;
        ByteSpan text;
        // A script whose text cannot be had is passed over and does not fail the stage.
        if (!html_script_text(doc, s, &text)) continue;
        st = js_check_script(state, &text, list);
        // Without a failure or a definite first finding the walk goes on, so one document can
        // yield a detection from several scripts.
        if (status_failed(st) || findings_first_is_definite(list)) break;
    }
    return st;
}
