// The object-element rules: the attributes of every object element, the elements around it and
// its param children. Every report is definite, so the first one the host keeps ends the stage.
#include "rules/html_pdf/html_document_rules.h"
#include "rules/toolkit/rule_context.h"

namespace {

enum : i32 {
    TAG_BODY = 16,
    TAG_DIV = 29,
    TAG_HEAD = 45,
    TAG_HTML = 47,
    TAG_OBJECT = 74,
    TAG_PARAM = 79,
    TAG_SCRIPT = 91,
};
enum : i32 {
    ATTR_CLASSID = 26,
    ATTR_CODEBASE = 29,
    ATTR_ID = 62,
    ATTR_NAME = 80,
    ATTR_STYLE = 136,
    ATTR_TYPE = 143,
    ATTR_VALUE = 146,
};

bool is_tag(const HtmlNode* e, i32 tag) { return e && doc_node_tag_id(e) == tag; }
bool start_or_start_end(const HtmlNode* e) {
    const i32 type = doc_node_type(e);
    return type == DOC_NODE_START_TAG || type == DOC_NODE_START_END_TAG;
}

// The page opens with html and then the three tags given, then a div with a style attribute;
// the div, or null.
const HtmlNode* page_shape(const RuleContext& r, i32 t1, i32 t2, i32 t3) {
    const HtmlNode* e = doc_element_first(r.D);
    if (!is_tag(e, TAG_HTML)) return nullptr;
    for (const i32 t : {t1, t2, t3}) {
        e = r.enext(e);
        if (!is_tag(e, t)) return nullptr;
    }
    e = r.enext(e);
    return is_tag(e, TAG_DIV) && r.attr(e, ATTR_STYLE) ? e : nullptr;
}

// The first param after P along the tag chain whose name holds 504 and whose value holds 382.
// Objects come in document order and so do their starting params: the last answer stands for
// every later start that lies before it, so the chain is walked once over all objects.
struct ParamCursor {
    const HtmlNode* answer = nullptr;  // the last match
    bool exhausted = false;            // no match after the last start walked from

    const HtmlNode* find(const RuleContext& r, const HtmlNode* p) {
        if (exhausted) return nullptr;
        if (answer && r.off(answer) > r.off(p)) return answer;
        for (const HtmlNode* q = r.tnext(p); q; q = r.tnext(q)) {
            ByteSpan name{};
            ByteSpan value{};
            if (r.val(q, ATTR_NAME, &name) && r.contains(name, 504) && r.val(q, ATTR_VALUE, &value) &&
                r.contains(value, 382)) {
                answer = q;
                return q;
            }
        }
        exhausted = true;
        return nullptr;
    }
};

}  // namespace

Status rules_htmldoc_object(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_MATCHER | RULE_NEEDS_SERVICES)) return s;
    if (!r.D) return STATUS_BAD_ARGUMENT;
    if (!r.first(TAG_OBJECT)) return STATUS_OK;
    ParamCursor params;
    for (const HtmlNode* o = r.first(TAG_OBJECT); o; o = r.tnext(o)) {
        if (r.node_type(o) == DOC_NODE_END_TAG) continue;
        ByteSpan classid{};
        ByteSpan id{};
        ByteSpan v{};
        const bool has_classid = r.attr(o, ATTR_CLASSID) != nullptr;
        const bool has_id = r.attr(o, ATTR_ID) != nullptr;
        const bool full = has_classid && has_id && r.attr(o, ATTR_TYPE) && r.attr(o, ATTR_CODEBASE) &&
                          r.present(TAG_SCRIPT);
        const HtmlNode* div = nullptr;
        // 395.
        if (full && (div = page_shape(r, TAG_HEAD, TAG_HEAD, TAG_BODY)) && r.val(div, ATTR_STYLE, &v) &&
            r.contains(v, 100) && r.val(o, ATTR_CLASSID, &classid) && r.contains(classid, 683) && r.report(395, 15))
            return r.status;
        // 395.
        if (full && (div = page_shape(r, TAG_BODY, TAG_HEAD, TAG_HEAD)) && r.val(div, ATTR_STYLE, &v) &&
            r.contains(v, 100) && r.val(o, ATTR_CLASSID, &classid) && r.contains(classid, 683) && r.report(395, 15))
            return r.status;
        // 423.
        if (has_classid && has_id && r.present(TAG_SCRIPT) && r.val(o, ATTR_ID, &id) && len(id) == 6 &&
            r.find_word(id, 1261) == 0) {
            UrlView u{};
            ByteSpan codebase{};
            const bool listed = r.val(o, ATTR_CODEBASE, &codebase) && r.url(o, ATTR_CODEBASE, &u) &&
                                r.contains(u.text, 1673);
            if (!listed && r.report(423, 15)) return r.status;
        }
        // 329.
        if (r.N < 80000 && has_classid && r.attr(o, ATTR_TYPE) && !has_id && !r.attr(o, ATTR_STYLE) &&
            !r.attr(o, ATTR_CODEBASE) && is_tag(r.eprev(o), TAG_HTML) &&
            r.node_type(r.eprev(o)) == DOC_NODE_START_TAG && !is_tag(r.enext(o), TAG_PARAM) &&
            r.val(o, ATTR_TYPE, &v) && r.contains(v, 1436) && r.report(329, 37))
            return r.status;
        // 487.
        if (has_classid && r.val(o, ATTR_CLASSID, &classid) && r.contains(classid, 320) && r.report(487, 6))
            return r.status;
        // 20058.
        if (has_id && has_classid && r.val(o, ATTR_CLASSID, &classid) && r.contains(classid, 815)) {
            const HtmlNode* start = nullptr;
            for (const HtmlNode* e = r.enext(o); e && is_tag(e, TAG_PARAM); e = r.enext(e)) {
                ByteSpan name{};
                if (start_or_start_end(e) && r.val(e, ATTR_NAME, &name) && len(name) >= 15 && r.contains(name, 866)) {
                    start = e;
                    break;
                }
            }
            if (start && params.find(r, start) && r.report(20058, 27)) return r.status;
        }
        // 20069 / 20070.
        const HtmlNode* p1 = r.enext(o);
        const HtmlNode* p2 = r.enext(p1);
        ByteSpan name{};
        ByteSpan value{};
        if (r.val(o, ATTR_ID, &id) && r.val(o, ATTR_CLASSID, &classid) && len(id) == 8 && len(classid) > 36 &&
            in_u(r.N, 1025, 4095) && r.contains(id, 456) && r.contains(classid, 1176) && is_tag(p1, TAG_PARAM) &&
            is_tag(p2, TAG_PARAM) && r.val(p2, ATTR_NAME, &name) && len(name) >= 7 && r.seek_word(&name, 758) &&
            r.val(p2, ATTR_VALUE, &value)) {
            v = value;
            if (len(v) > 500 && r.seek_words(&v, {700, 634, 1544, 1144}) && len(v) < 50) {
                if (r.report(20069, 27)) return r.status;
            } else {
                v = value;
                if (len(v) > 500 && r.seek_words(&v, {1544, 1144, 407}) && len(v) < 50 && r.report(20070, 27))
                    return r.status;
            }
        }
    }
    return r.status;
}
