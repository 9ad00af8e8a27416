// Base64, permuted base64 and chr() decoders into caller-supplied buffers.
#include "text/decoders.h"

namespace {

// Turns encoded payload text into plain bytes in a buffer the caller supplies. Both base64
// decoders look characters up in tables built at compile time and assemble bytes with the same
// three helpers, but they differ in how they treat characters outside the alphabet and in when
// they stop. The chr() decoder is a separate scanner that carries its match state from byte to
// byte, and its range form only checks bounds before passing it a slice. No state outlives a call.
constexpr u8 kNotInAlphabet = 0xFF;

struct Base64Table {
    u8 value[256];
    // Inverts an alphabet: entry x holds the 6-bit digit of character x, so in the standard table
    // 'A' gives 0 and '/' gives 63. All 256 entries are filled, so any input byte is a valid
    // index.
    constexpr explicit Base64Table(const char* alphabet) : value()
    {
        for (int i = 0; i < 256; ++i) value[i] = kNotInAlphabet;
        for (int i = 0; i < 64; ++i) value[(u8)alphabet[i]] = (u8)i;
    }
};

constexpr char kStandardAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPermutedAlphabet[] =
    "abcdwxyzstuvrqponmijklefghABCDWXYZSTUVMNOPQRIJKLEFGH9876543210+/";
// The table constructor reads exactly 64 characters; the 65th counted here is the terminating NUL.
static_assert(sizeof(kStandardAlphabet) == 65 && sizeof(kPermutedAlphabet) == 65);

constexpr Base64Table kStandard{kStandardAlphabet};
constexpr Base64Table kPermuted{kPermutedAlphabet};

// Right shift of a digit value taken as a signed 8-bit number: 0xFF stays all ones.
inline u8 shr(u8 v, int k) { return (u8)((i8)v >> k); }
inline u8 shl(u8 v, int k) { return (u8)(v << k); }

// Four 6-bit digits make three bytes, and the casts drop the bits shifted out at the top. "TWFu"
// has digits 19, 22, 5 and 46: 76 | 1 = 'M', 96 | 1 = 'a', 64 | 46 = 'n'.
inline u8 first_byte(u8 a, u8 b) { return (u8)(shl(a, 2) | shr(b, 4)); }
inline u8 second_byte(u8 b, u8 c) { return (u8)(shl(b, 4) | shr(c, 2)); }
inline u8 third_byte(u8 c, u8 d) { return (u8)(shl(c, 6) | d); }

}  // namespace

i32 text_base64_decode(const ByteSpan* source, const ByteSpan* destination)
{
    if (!source || !destination) return -1;
    if (!source->data || !destination->data) return 0;
    const u8* s = source->data;
    u8* out = destination->data;
    const u32 n = source->length;
    const u32 capacity = destination->length;
    u32 i = 0, w = 0;
    if (capacity > 3) {
        // The strict > 4 leaves a final full group to the tail code: 8 characters take one round
        // here and the other 4 go below.
        while (n - i > 4 && w + 3 < capacity) {
            const u8 a = kStandard.value[s[i]], b = kStandard.value[s[i + 1]];
            const u8 c = kStandard.value[s[i + 2]], d = kStandard.value[s[i + 3]];
            if (a == kNotInAlphabet || b == kNotInAlphabet || c == kNotInAlphabet ||
                d == kNotInAlphabet)
                return (i32)w;
            out[w++] = first_byte(a, b);
            out[w++] = second_byte(b, c);
            out[w++] = third_byte(c, d);
            i += 4;
        }
    }
    // The last group, without the alphabet test.
    const u32 r = n - i;
    // A single left-over character carries only six bits, too few for a byte.
    if (r <= 1) return (i32)w;
    // Absent digits count as 0, while '=' is looked up like any character and gives 0xFF.
    u8 v[4] = {0, 0, 0, 0};
    for (u32 k = 0; k < 4 && k < r; ++k) v[k] = kStandard.value[s[i + k]];
    if (w + 1 >= capacity) return (i32)w;
    out[w++] = first_byte(v[0], v[1]);
    if (r < 3 || w + 1 >= capacity) return (i32)w;
    out[w++] = second_byte(v[1], v[2]);
    if (r < 4 || w + 1 >= capacity) return (i32)w;
    out[w++] = third_byte(v[2], v[3]);
    return (i32)w;
}

bool text_base64_decode_permuted(const ByteSpan* source, ByteSpan* destination, i32 capacity)
{
    if (!source || !destination || !source->data || !destination->data || capacity <= 0)
        return false;
    const u8* s = source->data;
    u8* out = destination->data;
    const u32 n = source->length;
    const u32 cap = (u32)capacity;
    u32 w = 0;
    // Testing n >= 4 first keeps the unsigned n - 3 from wrapping. Only full groups are read, so
    // of 7 characters the last 3 are ignored.
    for (u32 off = 0; n >= 4 && off < n - 3; off += 4) {
        const u8 a = kPermuted.value[s[off]], b = kPermuted.value[s[off + 1]];
        const u8 c = kPermuted.value[s[off + 2]], d = kPermuted.value[s[off + 3]];
        if (w >= cap) break;
        out[w++] = first_byte(a, b);
        const i8 second = (i8)second_byte(b, c);
        // As signed values, bytes from 0x80 up are negative, so one comparison catches them
        // together with 0. What was written before the break still counts.
        if (second <= 0 || w >= cap) break;
        out[w++] = (u8)second;
        const i8 third = (i8)third_byte(c, d);
        if (third <= 0 || w >= cap) break;
        out[w++] = (u8)third;
    }
    // The length is purely an output here; the room comes from the capacity argument.
    destination->length = w;
    return true;
}

u32 text_decode_chr_calls(const u8* text, u32 length, u8* output, u32 output_size)
{
    if (!text || !output || length == 0 || output_size == 0) return 0;
    static constexpr u8 kOpen[4] = {'c', 'h', 'r', '('};
    u32 matched = 0, digits = 0, value = 0, w = 0;
    for (u32 i = 0; i < length && w < output_size; ++i) {
        const u8 c = text[i];
        // A 'c' restarts the match wherever it appears, so "cchr(65)" still decodes. The stale
        // digits and value are cleared while the rest of the opening is matched.
        if (c == 'c') {
            matched = 1;
            continue;
        }
        if (matched < 4) {
            matched = (matched > 0 && c == kOpen[matched]) ? matched + 1 : 0;
            digits = 0;
            value = 0;
            continue;
        }
        // The three-digit limit keeps the value at 999 or less. A fourth digit falls through to
        // the reset below and the call yields nothing.
        if (c >= '0' && c <= '9' && digits < 3) {
            value = value * 10 + (u32)(c - '0');
            ++digits;
            continue;
        }
        // "chr(72)&chr(105)" gives "hi": 72 is 'H' and is lowered to 104, 105 is kept, and the '&'
        // between them matches nothing.
        if (c == ')' && digits > 0 && value >= 32 && value <= 126)
            output[w++] = (value >= 'A' && value <= 'Z') ? (u8)(value + 32) : (u8)value;
        matched = 0;
    }
    return w;
}

u32 text_decode_chr_range(const ByteSpan* span, i32 from, i32 to, u32 output_size, u8* output)
{
    if (!span || !span->data || !output || span->length == 0 || output_size == 0) return 0;
    // Signed 64-bit arithmetic lets the bounds be compared with negative arguments without
    // wrapping. An end past the last byte is refused, not clamped, and from = 0 with to = 0 means
    // the whole span.
    const i64 last = (i64)span->length - 1;
    const i64 end = (to == 0) ? last : to;
    if (from < 0 || from > end || end > last) return 0;
    return text_decode_chr_calls(span->data + from, (u32)(end - from + 1), output, output_size);
}
