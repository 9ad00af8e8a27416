// Script rule function 1 (rules_script_set1): its four helpers, the second half of its rule list
// and the small terms both halves share. Used only by script_rules_1.cpp and
// script_rules_1_late.cpp.
#pragma once

#include "module/char_class.h"
#include "rules/toolkit/rule_context.h"
#include "text/text_helpers.h"

// The offset of a run of 3 to 5 decimal digits at `from`, after spaces, or -1. The walk stops at
// `end` and at the end of the text.
i32 rules_script_find_short_number(const ByteSpan* text, i32 from, i32 end);
// The first run of name characters after leading spaces.
bool rules_script_first_word_span(const u8* text, i32 length, ByteSpan* out);
// The occurrences of word 843 in the text that no ASCII letter precedes.
i32 rules_script_count_unprefixed_word(const WordIndex* index, i32 stream, const ByteSpan* text);
// The whole-word occurrences of words 586, 298 and 361 in the text.
i32 rules_script_count_whole_word_triple(const WordIndex* index, i32 stream, const ByteSpan* text);

// Rules 76-130, run with the same context after rules 1-75 went on; returns what the function
// returns.
Status rules_script_set1_late(RuleContext& r, i32 F15011, i32 F15010);

namespace script1 {

// X[a..b), or a span without bytes when it does not lie inside X.
inline ByteSpan sub(const ByteSpan& x, i32 a, i32 b) {
    ByteSpan out{nullptr, 0};
    slice(x, a, b, &out);
    return out;
}

inline bool is_name_char(u8 b) { return b < 0x80 && char_is(b, CHAR_NAME); }
inline bool is_letter_byte(u8 b) { return b < 0x80 && char_is(b, CHAR_LETTER); }
inline bool is_digit_byte(u8 b) { return b < 0x80 && char_is(b, CHAR_DIGIT); }
inline bool is_hex_byte(u8 b) { return b < 0x80 && char_is(b, CHAR_HEX); }

// find(X, V): the bytes of V occur in X; an empty V or a refused X never matches.
inline bool occurs(const RuleContext& r, const ByteSpan& v, const ByteSpan& x) {
    return v.data && v.length > 0 && r.find_bytes(x, v.data, len(v)) >= 0;
}

// A := args(X): the call's arguments; false when X is refused or holds no '('.
inline bool args(const ByteSpan& x, CallArguments* a) {
    *a = CallArguments{};
    return x.data && len(x) > 0 && text_parse_call_arguments(x.data, len(x), a);
}
// A[i], 1-based, and its kind.
inline const ByteSpan& arg(const CallArguments& a, i32 i) { return a.argument[i - 1]; }
inline bool arg_present(const CallArguments& a, i32 i) { return a.argument[i - 1].data != nullptr; }
inline bool arg_name(const CallArguments& a, i32 i) { return a.kind[i - 1] == CALL_ARG_NAME; }
inline bool arg_string(const CallArguments& a, i32 i) { return a.kind[i - 1] == CALL_ARG_STRING; }
// The first byte of a present, non-empty argument, or -1.
inline i32 arg_first_byte(const CallArguments& a, i32 i) {
    const ByteSpan& x = a.argument[i - 1];
    return x.data && x.length > 0 ? x.data[0] : -1;
}

// stats_sum_over_distinct_bytes over an argument's bytes.
i32 sum_over(const RuleContext& r, const ByteSpan& x);

// tally(X, b): over the first 200 bytes of X, m bytes equal to b and n other quotes (0x22, 0x27).
void tally(const ByteSpan& x, u8 b, i32* m, i32* n);

// The quoted strings of X from offset a up to offset end: each call of next() gives the next
// string's content offset and length in X.
struct QuotedWalk {
    QuotedWalk(const ByteSpan& x, i32 from, i32 end);
    bool next();
    const ByteSpan& text;
    i32 start;
    i32 end;
    i32 offset;
    i32 length;
};

}  // namespace script1
