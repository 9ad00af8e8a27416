// The common rule set: its three whole-scan rules, its two tables and its dispatcher.
#include "module/stages.h"
#include "rules/common/common_rules.h"
#include "rules/toolkit/rule_context.h"
#include "rules/toolkit/rule_engine.h"
#include "text/decoders.h"

namespace {

const SimpleRuleRow rules_common_simple_table[4] = {
    {rules_common_simple1, 60001, 42},
    {rules_common_simple2, 519, 5},
    {rules_common_simple3, 60023, 42},
    {nullptr, 0, 0},
};

const RuleSetFn rules_common_table[7] = {
    rules_common_set1, rules_common_set2, rules_common_set3, rules_common_set4,
    rules_common_set5, rules_common_set6, nullptr,
};

// Tag and attribute ids of the document tests.
enum : i32 {
    TAG_BODY = 16,
    TAG_DIV = 29,
    TAG_HTML = 47,
    TAG_SCRIPT = 91,
    TAG_STYLE = 100,
    ATTRIBUTE_ONLOAD = 101,
};

// A dictionary-2 word as the whole-scan rules search it: its first 31 bytes.
constexpr i32 kWordPrefix = 31;

}  // namespace

// 60001/42: a small page whose html tag, style text and body text carry the same marker byte.
Status rules_common_simple1(ScanState* state) {
    RuleContext r(state, nullptr);
    HtmlDocument* D = r.D;
    // 1-3.
    if (!in(r.N, 10241, 20479) || !in(doc_element_count(D), 6, 29) || !doc_tag_present(D, TAG_SCRIPT))
        return STATUS_OK;
    // 4. The first html tag's text.
    ByteSpan t{nullptr, 0};
    HtmlNode* h = doc_tag_first(D, TAG_HTML);
    if (!h || !doc_node_text(D, h, &t) || len(t) < 37) return STATUS_OK;
    // 5-7. Word 472, word 73 exactly 7 bytes after it, the marker byte just before word 73.
    const i32 q = r.d2find(472, kWordPrefix, t);
    ByteSpan from_q;
    if (!found(q) || !slice_from(t, q, &from_q) || r.d2find(73, kWordPrefix, from_q) != 7)
        return STATUS_OK;
    const i32 m = byte_at(t, q + 6);
    if (m <= 0) return STATUS_OK;
    // 8. The style element's text.
    HtmlNode* s = doc_tag_first(D, TAG_STYLE);
    if (doc_node_type(s) != DOC_NODE_START_TAG || doc_node_type(doc_tag_next(s)) != DOC_NODE_END_TAG)
        return STATUS_OK;
    ByteSpan u{nullptr, 0};
    HtmlNode* c = doc_node_first_child(s);
    if (!c || !doc_node_text(D, c, &u) || len(u) > 99) return STATUS_OK;
    // 9-10. Word 91 right after the marker, then words 284 and 1427 in order.
    const i32 v = r.d2find(91, kWordPrefix, u);
    ByteSpan rest;
    if (!found(v) || v == 0 || byte_at(u, v - 1) != m || !slice_from(u, v, &rest) ||
        !r.seek_word(&rest, 284) || !r.seek_word(&rest, 1427))
        return STATUS_OK;
    // 11. A body element with its end tag and an onload attribute.
    HtmlNode* b = doc_tag_first(D, TAG_BODY);
    if (doc_node_type(b) != DOC_NODE_START_TAG || doc_node_type(doc_tag_next(b)) != DOC_NODE_END_TAG ||
        !doc_element_attribute(b, ATTRIBUTE_ONLOAD))
        return STATUS_OK;
    // 12-13. Up to 100 bytes of text after the body tag, ending at the first div (or body's end).
    i32 g = 0;
    if (doc_tag_present(D, TAG_DIV)) {
        g = doc_node_text_offset(doc_tag_first(D, TAG_DIV)) - doc_node_text_end(b);
        if (g < 0) g = doc_node_text_offset(doc_tag_next(b)) - doc_node_text_end(b);
        g = min_of(g, 100);
    }
    ByteSpan x{nullptr, 0};
    if (g <= 0 || !doc_span_text(D, &x, doc_node_text_end(b), g)) return STATUS_OK;
    // 14-15. Word 276 with the marker and ':' within the 10 bytes before it.
    const i32 l = r.d2find(276, kWordPrefix, x);
    if (!found(l)) return STATUS_OK;
    const i32 k = min_of(l, 10);
    const u8 marker[2] = {static_cast<u8>(m), ':'};
    ByteSpan before;
    if (k <= 0 || !slice(x, l - k, l, &before) || !found(r.find_bytes(before, marker, 2)))
        return STATUS_OK;
    // 16-18.
    if (len(r.W) > r.N / 2 && found(r.seq(200, 0, {168, 1276, 1407, 236, 491})) && r.has(181))
        return STATUS_RULE_MATCH;
    return STATUS_OK;
}

// 519/5.
Status rules_common_simple2(ScanState* state) {
    RuleContext r(state, nullptr);
    if (r.H['|'] < 300 && r.has(846) && r.has(1365) && r.has(772) && r.has(1177))
        return STATUS_RULE_MATCH;
    return STATUS_OK;
}

// 60023/42: a chr() sequence between two anchors that decodes to five words in order.
Status rules_common_simple3(ScanState* state) {
    RuleContext r(state, nullptr);
    i32 a, b;
    if (!(r.N >= 32768 && len(r.W) >= 2048 && r.matcher && r.has(980) && r.has(174) &&
          found(a = r.next(1645)) && found(b = r.seq(2048, a, {1645, 1118, 980, 174})) &&
          r.count(1586, a, b) >= 157))
        return STATUS_OK;
    WorkBuffer buffer(256, false, r.services);
    if (!buffer.ok()) return STATUS_NO_MEMORY;
    const ByteSpan u = buffer.span(static_cast<i32>(text_decode_chr_range(&r.W, a, b, 256, buffer.data())));
    i32 p1, p2, p3, p4, p5;
    const bool in_order = found(p1 = r.find_word(u, 914)) && found(p2 = r.find_word(u, 133)) &&
                          found(p3 = r.find_word(u, 1391)) && found(p4 = r.find_word(u, 46)) &&
                          found(p5 = r.find_word(u, 654)) && p1 < p2 && p2 < p3 && p3 < p4 &&
                          p4 < p5;
    return in_order ? STATUS_RULE_MATCH : STATUS_OK;
}

Status rules_common_run(ScanState* state, DetectionList* list) {
    return rules_run_dispatcher(state, list, rules_common_simple_table,
                                rules_table_length(rules_common_simple_table), rules_common_table,
                                rules_table_length(rules_common_table));
}
