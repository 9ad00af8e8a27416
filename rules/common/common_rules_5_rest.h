// The later rules of common rule function 5 (rules 59 on), called by rules_common_set5 after its
// first rules with the same rule context and the three text counts its frame read.
#pragma once

#include "rules/toolkit/rule_context.h"

// The three text features common rule function 5 reads before its guards.
struct Set5Counts {
    i32 digits;   // F15011
    i32 letters;  // F15010
    i32 punct;    // F15012
};

// Tag and attribute ids both halves of the function read.
enum : i32 {
    SET5_TAG_A = 1,
    SET5_TAG_BUTTON = 18,
    SET5_TAG_DIV = 29,
    SET5_TAG_FORM = 36,
    SET5_TAG_H2 = 40,
    SET5_TAG_H3 = 41,
    SET5_TAG_HEAD = 45,
    SET5_TAG_HTML = 47,
    SET5_TAG_IMG = 51,
    SET5_TAG_INPUT = 52,
    SET5_TAG_LABEL = 57,
    SET5_TAG_LINK = 61,
    SET5_TAG_META = 66,
    SET5_TAG_NOSCRIPT = 73,
    SET5_TAG_OBJECT = 74,
    SET5_TAG_OPTION = 77,
    SET5_TAG_P = 78,
    SET5_TAG_PARAM = 79,
    SET5_TAG_SCRIPT = 91,
    SET5_TAG_SELECT = 92,
    SET5_TAG_SPAN = 97,
    SET5_TAG_STYLE = 100,
    SET5_TAG_TITLE = 110,
    SET5_ATTR_ACTION = 5,
    SET5_ATTR_CODEBASE = 29,
    SET5_ATTR_CONTENT = 35,
    SET5_ATTR_HREF = 58,
    SET5_ATTR_ID = 62,
    SET5_ATTR_ONCLICK = 91,
    SET5_ATTR_ONSUBMIT = 111,
    SET5_ATTR_SRC = 133,
    SET5_ATTR_TYPE = 143,
    SET5_ATTR_VALUE = 146,
    SET5_START_TAG = 5,
    SET5_END_TAG = 6,
};

// d2find(k, m, X) with more than j bytes copied: min(m, the word's length) > j and the copy
// occurs in X.
bool set5_d2find_over(const RuleContext& r, i32 k, i32 m, const ByteSpan& x, i32 j);
// V(e, at): the attribute's value; false when it is missing or empty.
bool set5_value(const RuleContext& r, const HtmlNode* e, i32 attribute, ByteSpan* v);
// pre2(V[|V|-4..], k): the last four bytes of V begin with dictionary-2 word k.
bool set5_tail4_starts2(const ByteSpan& v, i32 k);

// Terms both halves use.
namespace set5_terms {
// c(w) in lo..hi over the whole text (the bounded count: 0 never passes).
inline bool cin(const RuleContext& r, i32 w, i32 lo, i32 hi) { return r.count_in(w, 0, 0, lo, hi); }
// c(w, a..b) in lo..hi (bounded).
inline bool cin(const RuleContext& r, i32 w, i32 a, i32 b, i32 lo, i32 hi) { return r.count_in(w, a, b, lo, hi); }
// |T| in |W|..|W|+extra.
inline bool tnear(const RuleContext& r, i32 extra) { return in(len(r.T), len(r.W), len(r.W) + extra); }
inline bool is_start(const RuleContext& r, const HtmlNode* e) { return e && r.node_type(e) == SET5_START_TAG; }
inline bool is_byte(const ByteSpan& x, i32 i, i32 c) { return byte_at(x, i) == c; }
// V(e, at) with a length in lo..hi.
inline bool value_with(const RuleContext& r, const HtmlNode* e, i32 at, i32 lo, i32 hi, ByteSpan* v) {
    return set5_value(r, e, at, v) && in(len(*v), lo, hi);
}
}  // namespace set5_terms

// Runs rules 59-92 under the function's protocol and returns the function's status.
Status rules_common_set5_rest(RuleContext& r, const Set5Counts& f);
