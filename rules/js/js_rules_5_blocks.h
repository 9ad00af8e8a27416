// The six blocks of JavaScript rule function 5 (rules_js_set5) and the context they share. The
// frame in js_rules_5.cpp reads the features, checks the guards and runs the blocks in order; each
// block tests its rules and answers true when the function must return r.status now.
#pragma once

#include "rules/toolkit/rule_context.h"

struct Set5Context {
    Set5Context(ScanState* state, DetectionList* list) : r(state, list) {}

    RuleContext r;
    // Features 15011, 15010 and 15012, read once at entry.
    i32 digits = 0;
    i32 letters = 0;
    i32 punct = 0;
    // The anchors the rules store into, shared by all blocks (0 at entry).
    i32 A = 0;
    i32 B = 0;
    // Set when a rule could not have its work buffer: the other rules still run, but the function
    // does not end as if it had run them all.
    bool out_of_memory = false;
};

// ---- Terms the blocks share ----

inline bool is(const ByteSpan& w, i32 i, char c) { return byte_at(w, i) == static_cast<u8>(c); }

// A position compared with a bound without being named must also be found.
inline bool before(i32 p, i32 bound) { return found(p) && p < bound; }

// a <= x <= b for values computed wide (products of counts and positions).
inline bool in_range64(i64 x, i64 a, i64 b) { return a <= x && x <= b; }

// X[a..b) cut to X, as a search span (empty when nothing is left).
inline ByteSpan clipped(const ByteSpan& x, i32 a, i32 b) {
    ByteSpan out{nullptr, 0};
    slice_clipped(x, a, b, &out);
    return out;
}

// The offset in hay of the first occurrence of the n bytes of W from offset a, or -1.
i32 set5_find_span(const RuleContext& r, const ByteSpan& hay, i32 a, i32 n);

// The base64 sample of the raw text near position a (a position in W taken as an offset into R):
// the dictionary-2 word 441 after R[a] with 1024 bytes of R beyond, 32 bytes from it decoded into
// a zeroed 33-byte buffer, and word 1144 among at least 10 decoded bytes. out_of_memory is set
// when the buffer cannot be had.
bool set5_raw_base64_sample(const RuleContext& r, i32 a, bool* out_of_memory);

bool rules_js_set5_block1(Set5Context* c);
bool rules_js_set5_block2(Set5Context* c);
bool rules_js_set5_block3(Set5Context* c);
bool rules_js_set5_block4(Set5Context* c);
bool rules_js_set5_block5(Set5Context* c);
bool rules_js_set5_block6(Set5Context* c);
