// Checked spans, byte tests and the dictionary and statistics terms.
#include "rules/toolkit/rule_terms.h"

#include "module/char_class.h"
#include "text/dictionaries.h"
#include "text/statistics.h"
#include "text/text_helpers.h"

namespace {

// Turns offsets and lengths into checked spans, bytes and counts, keeping no state between calls.
// The exact slice functions all end in the one range test of slice, and lacks and same build on
// them; single-byte reads in the pattern and number terms go through byte_at, whose -1 marks the
// outside. The dictionary, statistics and text terms check for missing bytes before handing the
// span on. This helper writes through out untested, so its callers must rule out null first.
bool refuse(ByteSpan* out) {
    *out = ByteSpan{nullptr, 0};
    return false;
}

}  // namespace

bool slice(const ByteSpan& x, i32 a, i32 b, ByteSpan* out) {
    if (!out) return false;
    // Passing this test means 0 <= a <= b <= |X|, so the length below cannot go negative. An empty
    // span is still a success: with 10 bytes, a = b = 10 answers true with length 0.
    if (!x.data || a < 0 || b < a || b > len(x)) return refuse(out);
    *out = ByteSpan{x.data + a, static_cast<u32>(b - a)};
    return true;
}

bool slice_n(const ByteSpan& x, i32 a, i32 n, ByteSpan* out) {
    // a + n computed wide: an anchor near the top of the range never wraps into the text.
    const i64 end = static_cast<i64>(a) + n;
    if (n < 0 || end > len(x)) return out ? refuse(out) : false;
    return slice(x, a, static_cast<i32>(end), out);
}

bool slice_from(const ByteSpan& x, i32 a, ByteSpan* out) { return slice(x, a, len(x), out); }

bool slice_head(const ByteSpan& x, i32 n, ByteSpan* out) { return slice(x, 0, n, out); }

bool slice_tail(const ByteSpan& x, i32 n, ByteSpan* out) {
    // Tested before the subtraction, since len(x) - n could overflow for a very negative n.
    if (n < 0 || n > len(x)) return out ? refuse(out) : false;
    return slice(x, len(x) - n, len(x), out);
}

bool slice_clipped(const ByteSpan& x, i32 a, i32 b, ByteSpan* out) {
    if (!out) return false;
    if (!x.data) return refuse(out);
    // With 10 bytes, a = -4 and b = 3 give [0, 3), while a = 12 starts at 10 and leaves nothing. A
    // negative b is not raised to 0; it falls at or below the start and ends in the empty answer,
    // which keeps a pointer into X, unlike a refusal.
    const i32 from = a < 0 ? 0 : (a > len(x) ? len(x) : a);
    const i32 to = b > len(x) ? len(x) : b;
    if (to <= from) {
        *out = ByteSpan{x.data + from, 0};
        return false;
    }
    *out = ByteSpan{x.data + from, static_cast<u32>(to - from)};
    return true;
}

bool slice_cut(const ByteSpan& x, i32 a, i32 n, ByteSpan* out) {
    if (!out) return false;
    if (!x.data || a < 0 || n <= 0 || a >= len(x)) return refuse(out);
    // Comparing n with the remainder avoids forming a + n, which could overflow. With 10 bytes, a
    // = 7 and n = 5 leave 3 bytes.
    const i32 rest = len(x) - a;
    *out = ByteSpan{x.data + a, static_cast<u32>(n < rest ? n : rest)};
    return true;
}

i32 byte_at(const ByteSpan& x, i32 i) {
    if (!x.data || i < 0 || i >= len(x)) return -1;
    return x.data[i];
}

bool byte_is(const ByteSpan& x, i32 i, u32 char_class) {
    const i32 b = byte_at(x, i);
    // The sign test must precede the cast, which would turn -1 into byte 0xFF.
    return b >= 0 && char_is(static_cast<u8>(b), char_class);
}

i32 byte_count(const ByteSpan& x, u8 b) {
    if (!x.data) return 0;
    i32 n = 0;
    for (u32 i = 0; i < x.length; ++i) n += x.data[i] == b;
    return n;
}

bool pre1(const ByteSpan& x, i32 w) { return starts_with(x, DICT_1, w); }
bool pre2(const ByteSpan& x, i32 k) { return starts_with(x, DICT_2, k); }

bool starts_with(const ByteSpan& x, u32 dictionary, i32 id) {
    if (!x.data || len(x) <= 0) return false;
    return dict_starts_with(x.data, len(x), dictionary, id);
}

i32 pct(i32 a, i32 b) { return stats_percent_of(a, b); }

// Example: 3 of 8 gives 3000 / 8 = 375. From a = 2147484 the product no longer fits and wraps, so
// a large a can give a negative result.
i32 per_mille(i32 a, i32 b) {
    if (b == 0) return 0;
    // 32-bit arithmetic as the rules state it, wrapping instead of overflowing.
    const i32 scaled = static_cast<i32>(static_cast<u32>(a) * 1000u);
    // Dividing the smallest i32 by -1 overflows, so this divisor is handled by unsigned negation,
    // which wraps.
    if (b == -1) return static_cast<i32>(0u - static_cast<u32>(scaled));
    return scaled / b;
}

i32 entropy(const ByteSpan& x) { return x.data ? stats_byte_entropy(x.data, len(x)) : 0; }

namespace {

i32 class_count(const ByteSpan& x, u32 flags) {
    // A length above 0x7FFFFFFF reads as negative through len and also counts as nothing.
    if (!x.data || len(x) <= 0) return 0;
    return static_cast<i32>(text_count_chars_by_class(x.data, x.length, flags));
}

}  // namespace

i32 digits(const ByteSpan& x) { return class_count(x, COUNT_CLASS_DIGITS); }
i32 letters(const ByteSpan& x) { return class_count(x, COUNT_CLASS_LETTERS); }
i32 others(const ByteSpan& x) { return class_count(x, COUNT_CLASS_OTHER); }

i32 line(const ByteSpan& x) { return x.data ? text_next_line_offset(x.data, len(x)) : 0; }

bool name(const ByteSpan& x, ByteSpan* out) {
    if (!x.data || !out || len(x) <= 0) return false;
    return text_first_name_token(x.data, len(x), out);
}

// An empty span inside X answers true, as it holds no byte at all.
bool lacks(const ByteSpan& x, i32 a, i32 b, u8 c) {
    ByteSpan span{nullptr, 0};
    if (!slice(x, a, b, &span)) return false;
    for (u32 i = 0; i < span.length; ++i)
        if (span.data[i] == c) return false;
    return true;
}

i32 first_byte(const ByteSpan& x, i32 a, i32 b, ByteTest test) {
    if (!x.data || !test) return -1;
    const i32 from = a < 0 ? 0 : a;
    // b is inclusive, so it is capped at the last offset; for an empty X that is -1 and the loop
    // does not run.
    const i32 to = b < len(x) - 1 ? b : len(x) - 1;
    for (i32 i = from; i <= to; ++i)
        if (test(x.data[i])) return i;
    return -1;
}

i32 bytes_of_class(const ByteSpan& x, u32 char_class) {
    if (!x.data) return 0;
    i32 n = 0;
    for (u32 i = 0; i < x.length; ++i) n += x.data[i] < 0x80 && char_is(x.data[i], char_class);
    return n;
}

WordCopy copy2(i32 k, i32 n) {
    WordCopy c{};
    // The cap matches the size of the bytes array, so a larger n cannot make the copy run past it.
    const i32 size = n < 1 ? 1 : (n > 256 ? 256 : n);
    c.length = dict_copy_word(DICT_2, k, c.bytes, size);
    // A negative result becomes 0, so the length can be used directly as a byte count.
    if (c.length < 0) c.length = 0;
    return c;
}

bool same(const ByteSpan& x, i32 a, const ByteSpan& y, i32 b, i32 n) {
    ByteSpan u{nullptr, 0};
    ByteSpan v{nullptr, 0};
    // With n = 0 the result is true as long as both offsets lie inside their texts or at their
    // ends.
    if (!slice_n(x, a, n, &u) || !slice_n(y, b, n, &v)) return false;
    for (i32 i = 0; i < n; ++i) {
        if (u.data[i] != v.data[i]) return false;
    }
    return true;
}

bool command_options(const ByteSpan& x, CommandLineOptions* out) {
    if (!x.data || !out) return false;
    return text_parse_command_options(x.data, len(x), out);
}

bool is_line_break(u8 byte) { return char_is(byte, CHAR_LINE_BREAK); }

bool ident(const ByteSpan& x, ByteSpan* out) {
    if (!x.data || !out || len(x) <= 0) return false;
    return text_first_identifier(x.data, len(x), out);
}

namespace {

bool pattern_byte(const ByteSpan& x, i32 i, i32 p) {
    const i32 b = byte_at(x, i);
    // Needed because PATTERN_NONE is also -1 and would otherwise equal the answer for an offset
    // outside X.
    if (b < 0) return false;
    if (p == PATTERN_QUOTE) return b == 0x27 || b == 0x22;
    if (p == PATTERN_DIGIT) return b >= '0' && b <= '9';
    return b == p;
}

}  // namespace

i32 pattern_count(const ByteSpan& x, i32 first, i32 second, bool spaced, i32 a, i32 b) {
    if (!x.data) return 0;
    const i32 from = max_of(a, 0);
    const i32 to = min_of(b, len(x) - 1);
    i32 n = 0;
    for (i32 k = from; k <= to; ++k) {
        if (!pattern_byte(x, k, first)) continue;
        // Every offset is tried, so matches may overlap: 'a' then 'a' counts 2 in "aaa". The
        // alternatives are joined by ||, so an offset counts once even when both the adjacent and
        // the spaced form fit.
        if (second == PATTERN_NONE || pattern_byte(x, k + 1, second) ||
            (spaced && byte_at(x, k + 1) == ' ' && pattern_byte(x, k + 2, second)))
            ++n;
    }
    return n;
}

u32 decimal_u32(const ByteSpan& x, i32 i) {
    if (!x.data || i < 0) return 0;
    i32 k = i;
    while (k < len(x) && (byte_at(x, k) == ' ' || (byte_at(x, k) >= 0x09 && byte_at(x, k) <= 0x0D))) ++k;
    bool negative = false;
    // Either sign is stepped over, but only one: "+-5" has no digit after its sign and gives 0.
    if (byte_at(x, k) == '+' || byte_at(x, k) == '-') negative = byte_at(x, k++) == '-';
    u64 value = 0;
    bool any = false;
    for (; k < len(x) && byte_at(x, k) >= '0' && byte_at(x, k) <= '9'; ++k) {
        any = true;
        // Accumulation stops once the value passes 32 bits, so the u64 cannot overflow however
        // many digits follow.
        if (value <= 0xFFFFFFFFu) value = value * 10 + static_cast<u64>(byte_at(x, k) - '0');
    }
    if (!any) return 0;
    // The limit is applied before the sign: "-1" gives 0xFFFFFFFF by negation, and "-4294967296"
    // gives the same value by saturation.
    if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    const u32 v = static_cast<u32>(value);
    return negative ? 0u - v : v;
}
