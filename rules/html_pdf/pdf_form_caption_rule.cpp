// The caption rule of PDF form parts: a large form part with very many caption elements whose
// following text element holds the word.
#include "rules/html_pdf/html_document_rules.h"
#include "rules/toolkit/rule_context.h"

namespace {

enum : i32 { TAG_CAPTION = 19, TAG_FONT = 35, TAG_TEXT = 142 };

}  // namespace

Status rules_htmldoc_pdfform(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_MATCHER | RULE_NEEDS_SERVICES)) return s;
    if (!r.D) return STATUS_BAD_ARGUMENT;
    // 10295.
    if (!in_u(r.N, 260001, 319999) || !in_u(r.elements(), 951, 1299) || !r.present(TAG_FONT) ||
        !r.present(TAG_CAPTION))
        return STATUS_OK;
    i32 n = 0;
    for (const HtmlNode* c = r.first(TAG_CAPTION); c; c = r.tnext(c)) {
        const HtmlNode* e = r.enext(c);
        if (r.node_type(e) != DOC_NODE_START_TAG || r.tag(e) != TAG_TEXT || !r.child(e)) continue;
        ByteSpan t{};
        if (r.text(e, &t) && r.contains(t, 1647)) ++n;
    }
    if (n >= 180 && r.report(10295, 33)) return r.status;
    return r.status;
}
