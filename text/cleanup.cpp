// Clean-up steps over the working text, in place.
#include "text/cleanup.h"

#include <cstring>

#include "text/dictionaries.h"

namespace {

inline bool is_quote(u8 c) { return c == '\'' || c == '"'; }

// True when one of the eight bytes of v is b.
inline bool word_has_byte(u64 v, u8 b)
{
    const u64 ones = 0x0101010101010101ull;
    const u64 x = v ^ (ones * b);
    return ((x - ones) & ~x & (ones << 7)) != 0;
}

// Offset of the first of the bytes a, b and c at or after r (n when none): eight bytes at a time,
// then byte by byte within the word that holds one.
inline u32 next_of(const u8* t, u32 r, u32 n, u8 a, u8 b, u8 c)
{
    while (n - r >= 8) {
        u64 v;
        std::memcpy(&v, t + r, 8);
        if (word_has_byte(v, a) || word_has_byte(v, b) || word_has_byte(v, c)) break;
        r += 8;
    }
    while (r < n && t[r] != a && t[r] != b && t[r] != c) ++r;
    return r;
}

// Dictionary-1 words that open a kept conditional-compilation comment, by the byte after '@'.
bool begins_conditional_comment(const u8* at, u32 remaining)
{
    const i32 length = (i32)remaining;
    switch (at[1]) {
    case 'c':
        return dict1_starts_with(at, length, 1419);
    case 's':
        return dict1_starts_with(at, length, 1690);
    case 'i':
        return dict1_starts_with(at, length, 1136);
    case 'e':
        return dict1_starts_with(at, length, 1423) || dict1_starts_with(at, length, 1070) ||
               dict1_starts_with(at, length, 305);
    default:
        return false;
    }
}

}  // namespace

bool text_strip_block_comments(ByteSpan* text)
{
    if (!text || !text->data || text->length < 2) return false;
    u8* t = text->data;
    const u32 n = text->length;
    u32 w = 0;
    bool in_single = false, in_double = false, in_comment = false;
    // The input byte before the current one (the write position may have overwritten it).
    u8 prev = 0;
    for (u32 q = 0; q < n; ++q) {
        // Runs: inside a comment nothing up to the next '*' matters; outside, nothing up to the
        // next quote or '/', which is kept as it is.
        const u32 k =
            in_comment ? next_of(t, q, n, '*', '*', '*') : next_of(t, q, n, '\'', '"', '/');
        if (k > q) {
            prev = t[k - 1];
            if (!in_comment) {
                if (w != q) std::memmove(t + w, t + q, k - q);
                w += k - q;
            }
            q = k;
            if (q == n) break;
        }
        const u8 c = t[q];
        if (in_comment) {
            if (c == '*' && q + 2 < n && t[q + 1] == '/') {
                in_comment = false;
                prev = '/';
                ++q;
                continue;
            }
            prev = c;
            continue;
        }
        if (is_quote(c)) {
            if (!(q > 0 && prev == '\\')) {
                if (c == '\'') in_single = !in_single;
                else in_double = !in_double;
            }
            t[w++] = c;
            prev = c;
            continue;
        }
        if (c == '/' && q + 3 < n && t[q + 1] == '*' && !in_single && !in_double) {
            const bool kept_conditional =
                t[q + 2] == '@' && n - q > 8 && begins_conditional_comment(t + q + 2, n - q - 2);
            const bool continues_text =
                q > 0 && (prev == '/' || prev == '\\') && w > 0 && t[w - 1] == prev;
            if (!kept_conditional && !continues_text) {
                in_comment = true;
                prev = '*';
                ++q;
                continue;
            }
        }
        t[w++] = c;
        prev = c;
    }
    if (w >= n) return false;
    t[w] = 0;
    text->length = w;
    return true;
}

i32 text_fold_concatenation(ByteSpan* text)
{
    if (!text || !text->data || text->length == 0) return 0;
    u8* t = text->data;
    const u32 n = text->length;
    u32 w = 0, r = 0;
    i32 folds = 0;
    while (r < n) {
        // The run up to the next quote stays as it is.
        const u32 k = next_of(t, r, n, '\'', '"', '"');
        if (k > r) {
            if (w != r) std::memmove(t + w, t + r, k - r);
            w += k - r;
            r = k;
            if (r == n) break;
        }
        const u8 c = t[r];
        if (is_quote(c)) {
            u32 j = r + 1;
            while (j < n && (t[j] == ' ' || t[j] == '\n')) ++j;
            if (j < n && (t[j] == '+' || t[j] == '&')) {
                ++j;
                while (j < n && (t[j] == ' ' || t[j] == '\n')) ++j;
                if (j < n && is_quote(t[j])) {
                    ++folds;
                    const u32 after = j + 1;
                    if (after >= n) {
                        r = n;
                    } else if (t[after] == t[j]) {
                        // An empty literal: go on at its closing quote so that a following
                        // concatenation folds too.
                        r = after;
                    } else {
                        t[w++] = t[after];
                        r = after + 1;
                    }
                    continue;
                }
            }
        }
        t[w++] = c;
        ++r;
    }
    t[w] = 0;
    text->length = w;
    return folds;
}

namespace {

// Scanner states of the escape decoder.
enum EscapeState : u8 {
    ESC_START,
    ESC_PERCENT,       // after '%' or backslash 'x'
    ESC_PERCENT_HEX,   // after one hex digit of a two-digit escape
    ESC_PERCENT_U,     // after '%u' or backslash 'u'
    ESC_PERCENT_U0,
    ESC_PERCENT_U00,
    ESC_AMP,
    ESC_AMP_HASH,
    ESC_DECIMAL,
    ESC_AMP_HASH_X,
    ESC_HEX,
    ESC_BACKSLASH,
};

// Beyond this many decoding levels the text is left as the last pass made it: each pass is a full
// walk, and crafted text (such as %25 repeated) would otherwise need one pass per two bytes.
constexpr int kMaxEscapePasses = 16;

inline int hex_value(u8 c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

inline u8 decoded_byte(u32 value)
{
    if (value < 32 || value > 126) return ' ';
    if (value >= 'A' && value <= 'Z') return (u8)(value + 32);
    return (u8)value;
}

// One pass from offset `start` (the bytes before it are known to stay as they are); returns the
// new length (the text is NUL-terminated at it) and sets *first_change to the offset of the first
// decoded byte (n when nothing was decoded). Between sequences the run up to the next '%', '&' or
// backslash is moved at once (not at all while nothing has been decoded).
u32 decode_escapes_pass(u8* t, u32 n, u32 start, u32* first_change)
{
    u32 w = start, mark = 0;
    *first_change = n;
    u32 value = 0;
    EscapeState state = ESC_START;
    for (u32 r = start; r < n; ++r) {
        if (state == ESC_START) {
            const u32 lead = next_of(t, r, n, '%', '&', '\\');
            if (w != r) std::memmove(t + w, t + r, lead - r);
            w += lead - r;
            r = lead;
            if (r == n) break;
            const u8 c = t[r];
            state = c == '%' ? ESC_PERCENT : c == '&' ? ESC_AMP : ESC_BACKSLASH;
            mark = r;
            value = 0;
            continue;
        }
        const u8 c = t[r];
        const int h = hex_value(c);
        EscapeState next = ESC_START;
        bool emit = false;
        switch (state) {
        case ESC_START:
            break;  // handled above
        case ESC_PERCENT:
            if (h >= 0) { value = (u32)h; next = ESC_PERCENT_HEX; }
            else if (c == 'u') next = ESC_PERCENT_U;
            break;
        case ESC_PERCENT_HEX:
            if (h >= 0) { value = value * 16 + (u32)h; emit = true; }
            break;
        case ESC_PERCENT_U:
            if (c == '0') next = ESC_PERCENT_U0;
            break;
        case ESC_PERCENT_U0:
            if (c == '0') next = ESC_PERCENT_U00;
            break;
        case ESC_PERCENT_U00:
            if (h >= 0) { value = (u32)h; next = ESC_PERCENT_HEX; }
            break;
        case ESC_BACKSLASH:
            if (c == 'x') next = ESC_PERCENT;
            else if (c == 'u') next = ESC_PERCENT_U;
            break;
        case ESC_AMP:
            if (c == '#') next = ESC_AMP_HASH;
            break;
        case ESC_AMP_HASH:
            if (c >= '0' && c <= '9') { value = (u32)(c - '0'); next = ESC_DECIMAL; }
            else if (c == 'x') next = ESC_AMP_HASH_X;
            break;
        case ESC_DECIMAL:
            if (c >= '0' && c <= '9') { value = value * 10 + (u32)(c - '0'); next = ESC_DECIMAL; }
            else if (c == ';') emit = true;
            break;
        case ESC_AMP_HASH_X:
            if (h >= 0) { value = (u32)h; next = ESC_HEX; }
            break;
        case ESC_HEX:
            if (h >= 0) { value = value * 16 + (u32)h; next = ESC_HEX; }
            else if (c == ';') emit = true;
            break;
        }
        if (emit) {
            if (*first_change == n) *first_change = w;
            t[w++] = decoded_byte(value);
            state = ESC_START;
        } else if (next == ESC_START) {
            // The sequence broke off: copy it with the byte that broke it, and start afresh.
            for (u32 k = mark; k <= r; ++k) t[w++] = t[k];
            state = ESC_START;
        } else {
            state = next;
        }
    }
    if (state != ESC_START) {
        for (u32 k = mark; k < n; ++k) t[w++] = t[k];
    }
    t[w] = 0;
    return w;
}

}  // namespace

ByteSpan* text_decode_escapes(ByteSpan* text)
{
    if (!text || !text->data || text->length == 0) return text;
    // A pass reads the text exactly as the previous pass did up to the first byte that pass
    // decoded, and is in its start state there, so each pass starts at that byte.
    u32 start = 0;
    for (int pass = 0; pass < kMaxEscapePasses; ++pass) {
        const u32 before = text->length;
        u32 first_change = before;
        text->length = decode_escapes_pass(text->data, before, start, &first_change);
        if (text->length == before) break;
        start = first_change;
    }
    return text;
}
