// JavaScript rule function 5 (rules_js_set5): the frame of its six blocks of rules. It reads the
// features the rules use throughout, checks the guards and runs the blocks in order, each in a
// file of its own (js_rules_5_block1.cpp ... block6.cpp).
#include "rules/js/js_rules.h"
#include "rules/js/js_rules_5_blocks.h"
#include "text/decoders.h"

i32 set5_find_span(const RuleContext& r, const ByteSpan& hay, i32 a, i32 n) {
    ByteSpan needle{nullptr, 0};
    if (!slice_n(r.W, a, n, &needle)) return -1;
    return r.find_bytes(hay, needle.data, n);
}

bool set5_raw_base64_sample(const RuleContext& r, i32 a, bool* out_of_memory) {
    const ByteSpan& R = r.R;
    const i32 lr = len(R);
    const i32 m = r.d2find(441, 7, clipped(R, a, a + 100));
    if (!(m > 0 && m + 1024 < lr - a)) return false;
    WorkBuffer decoded(33, true, r.services);
    if (!decoded.ok()) {
        *out_of_memory = true;
        return false;
    }
    ByteSpan sample{nullptr, 0};
    ByteSpan out{decoded.data(), 0};
    if (!slice_n(R, a + m, 32, &sample) || !text_base64_decode_permuted(&sample, &out, 12) ||
        len(out) < 10)
        return false;
    return r.seek_word(&out, 1144);
}

Status rules_js_set5(ScanState* state, DetectionList* list) {
    Set5Context c(state, list);
    RuleContext& r = c.r;
    c.digits = r.F(15011);
    c.letters = r.F(15010);
    c.punct = r.F(15012);
    if (!list) return STATUS_BAD_ARGUMENT;
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_WORKING_TEXT | RULE_NEEDS_INDEX |
                             RULE_NEEDS_SERVICES | RULE_NEEDS_PUNCTUATION))
        return s;
    using Block = bool (*)(Set5Context*);
    static const Block kBlocks[] = {rules_js_set5_block1, rules_js_set5_block2,
                                    rules_js_set5_block3, rules_js_set5_block4,
                                    rules_js_set5_block5, rules_js_set5_block6};
    for (const Block block : kBlocks)
        if (block(&c)) return r.status;
    return c.out_of_memory ? STATUS_NO_MEMORY : r.status;
}
