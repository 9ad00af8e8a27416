// Small text routines shared by the rule sets, the classifier and the parsers.
#include "text/text_helpers.h"

#include <cstring>

#include "module/char_class.h"
#include "text/dictionaries.h"
#include "text/word_matcher.h"

namespace {

inline bool is_quote(u8 c) { return c == '\'' || c == '"'; }
inline bool is_digit(u8 c) { return c >= '0' && c <= '9'; }
inline bool is_letter(u8 c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool is_blank(u8 c) { return char_is(c, CHAR_BLANK); }
inline bool is_name(u8 c) { return char_is(c, CHAR_NAME); }

// ByteSpan holds a non-const pointer, so the const is cast away here; the span borrows the
// caller's text and owns nothing. The length is narrowed to u32, so callers pass differences that
// are never negative.
inline ByteSpan span_of(const u8* p, i64 length) { return ByteSpan{const_cast<u8*>(p), (u32)length}; }

}  // namespace

// ---- Small helpers ------------------------------------------------------------------------------

u32 text_parse_uint(const u8* text, i32 length, i32 base)
{
    if (!text || length <= 0 || (base != 10 && base != 16)) return 0;
    // Leading digits are consumed until the first byte that is not a digit of the base: "12ab"
    // gives 12 in base 10 and 4779 in base 16. A text with no leading digit gives 0, the same
    // answer as bad arguments.
    u32 value = 0;
    for (i32 i = 0; i < length; ++i) {
        const u8 c = text[i];
        u32 digit;
        if (is_digit(c)) digit = (u32)(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = (u32)(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = (u32)(c - 'A' + 10);
        else break;
        // There is no overflow stop: the value wraps modulo 2^32, so "4294967296" in base 10 gives
        // 0.
        value = value * (u32)base + digit;
    }
    return value;
}

u8* text_reverse_copy(u32 count, const u8* source, u32 destination_size, u8* destination)
{
    if (count == 0 || !source || destination_size == 0 || !destination) return nullptr;
    // One byte is kept for the terminator. When the destination is too small, the end of the
    // source survives: "abcde" into 4 bytes gives "edc". The buffers must not overlap, because the
    // source is read from its end while the destination is written from its start.
    const u32 n = count < destination_size - 1 ? count : destination_size - 1;
    for (u32 i = 0; i < n; ++i) destination[i] = source[count - 1 - i];
    destination[n] = 0;
    return destination;
}

i32 text_compare_prefix(const ByteSpan* a, const ByteSpan* b, i32 count)
{
    // -2 means "not comparable" and stays apart from the ordering results -1, 0 and 1. A count of
    // 0 compares equal even when a span has no data, since that test comes before the data checks.
    if (!a || !b || count < 0) return -2;
    if (count == 0) return 0;
    if ((u32)count > a->length || (u32)count > b->length || !a->data || !b->data) return -2;
    const int c = std::memcmp(a->data, b->data, (size_t)count);
    // memcmp promises only the sign of its result, so it is reduced to exactly -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The first quote of either kind opens the string and only the same kind closes it. The result
// points at the content, and the length leaves out both quotes. On failure out_length is not
// written, and no later quote is tried as an opener.
const u8* text_find_quoted(const u8* begin, const u8* end, i32* out_length)
{
    if (!begin || !end || begin >= end) return nullptr;
    const u8* open = begin;
    while (open < end && !is_quote(*open)) ++open;
    if (open >= end) return nullptr;
    for (const u8* p = open + 1; p < end; ++p) {
        if (*p != *open) continue;
        // Escaped when an odd number of backslashes stands just before it.
        i32 backslashes = 0;
        // In "a\"b" one backslash precedes the inner quote, so the search goes on; after two
        // backslashes the quote closes. The walk back cannot pass the opening quote, because that
        // byte is not a backslash.
        for (const u8* k = p - 1; k > begin && *k == '\\'; --k) ++backslashes;
        if (backslashes % 2 != 0) continue;
        if (out_length) *out_length = (i32)(p - open - 1);
        return open + 1;
    }
    return nullptr;
}

// The position is that of the first content byte, just after the opening quote. Two bytes must
// exist before it within the bound: the quote and at least one byte that can be the '='.
bool text_is_assigned_literal(const u8* position, const u8* lower_bound)
{
    if (!position || !lower_bound || position - 2 < lower_bound) return false;
    if (!is_quote(position[-1])) return false;
    const u8* p = position - 2;
    while (p > lower_bound && is_blank(*p)) --p;
    // The walk also stops on lower_bound itself, so this comparison decides that case too: a blank
    // there gives false.
    return *p == '=';
}

const u8* text_skip_class(const u8* from, const u8* end, i32 mode)
{
    if (!from || !end || (mode != SKIP_BLANKS && mode != SKIP_NAME_CHARS)) return nullptr;
    const u32 mask = mode == SKIP_BLANKS ? CHAR_BLANK : CHAR_NAME;
    // The order of the pointers selects the direction: with from at or above end the walk goes
    // backwards. In both directions from is read and end is not, and equal pointers give null
    // without reading anything.
    const std::ptrdiff_t step = from < end ? 1 : -1;
    for (const u8* p = from; p != end; p += step) {
        if (!char_is(*p, mask)) return p;
    }
    return nullptr;
}

namespace {

// Only spaces are skipped before the token; a tab there makes the call fail unless the predicate
// accepts it. On success the span has at least one byte and points into the text; on failure out
// is left unchanged.
template <typename Pred>
bool first_token(const u8* text, i32 length, ByteSpan* out, Pred in_token)
{
    if (!text || length <= 0 || !out) return false;
    i32 i = 0;
    while (i < length && text[i] == ' ') ++i;
    if (i >= length || !in_token(text[i])) return false;
    const i32 start = i;
    while (i < length && in_token(text[i])) ++i;
    *out = span_of(text + start, i - start);
    return true;
}

}  // namespace

bool text_first_name_token(const u8* text, i32 length, ByteSpan* out)
{
    return first_token(text, length, out, is_name);
}

bool text_first_identifier(const u8* text, i32 length, ByteSpan* out)
{
    // The first character has no stricter rule than the rest, so a token such as "9ab" is accepted
    // whole.
    return first_token(text, length, out,
                       [](u8 c) { return is_letter(c) || is_digit(c) || c == '_'; });
}

i32 text_index_of_byte(const u8* data, i32 length, u8 byte)
{
    if (!data || length <= 0) return 0;
    const void* hit = std::memchr(data, byte, (size_t)length);
    // A missing byte yields the length, so the result can serve directly as the end of a field
    // that runs to the end of the data.
    return hit ? (i32)(static_cast<const u8*>(hit) - data) : length;
}

i32 text_skip_control_and_blanks(const u8* text, i32 length)
{
    if (!text || length <= 0) return 0;
    i32 i = 0;
    while (i < length && text[i] <= 0x20) ++i;
    return i;
}

i32 text_next_line_offset(const u8* text, i32 length)
{
    if (!text || length <= 0) return 0;
    // A whole run of line breaks is passed at once, so empty lines are skipped: "a\r\n\r\nb" gives
    // 5. Without a line break the result is the length.
    i32 i = 0;
    while (i < length && text[i] != '\r' && text[i] != '\n') ++i;
    while (i < length && (text[i] == '\r' || text[i] == '\n')) ++i;
    return i;
}

bool text_span_equals(const ByteSpan* span, const void* text, i32 length)
{
    if (!span || !span->data || !text || length < 0) return false;
    const size_t n = length == 0 ? std::strlen(static_cast<const char*>(text)) : (size_t)length;
    // The lengths are compared first, which keeps memcmp inside the span.
    return span->length == n && std::memcmp(span->data, text, n) == 0;
}

i32 text_count_numeric_operations(const u8* text, i32 length)
{
    if (!text || length <= 0) return 0;
    i32 count = 0;
    // Each operator is judged on its own, so a middle number serves two of them: "a = 1+2*3"
    // counts 2. The operand after the operator needs only one digit, while the one before is
    // walked back to its start.
    for (i32 o = 0; o < length; ++o) {
        const u8 c = text[o];
        if (c != '*' && c != '+' && c != '-' && c != '/') continue;
        i32 a = o + 1;
        while (a < length && is_blank(text[a])) ++a;
        if (a >= length || !is_digit(text[a])) continue;
        // Position 0 is never examined.
        i32 p = o - 1;
        while (p >= 1 && is_blank(text[p])) --p;
        if (p < 1 || !is_digit(text[p])) continue;
        while (p >= 1 && is_digit(text[p])) --p;
        // The byte before the digits must exist and must not belong to a name; otherwise the
        // digits are the tail of an identifier, as in x12+3.
        if (p < 1 || is_name(text[p])) continue;
        ++count;
    }
    return count;
}

bool text_parse_name_equals_quoted(const u8* begin, const u8* end, ByteSpan* name, ByteSpan* value)
{
    if (!begin || !end || end <= begin || !name || !value) return false;
    // This test runs before the outputs are cleared, so a false result may leave them untouched,
    // and a later failure can leave the name set with an empty value. Callers should go by the
    // return value.
    if (!is_letter(*begin) && *begin != '_') return false;
    *name = ByteSpan{nullptr, 0};
    *value = ByteSpan{nullptr, 0};
    const u8* p = begin;
    while (p < end && is_name(*p)) ++p;
    if (p >= end) return false;
    *name = span_of(begin, p - begin);
    while (p < end && is_blank(*p)) ++p;
    if (p >= end || *p != '=') return false;
    ++p;
    while (p < end && is_blank(*p)) ++p;
    if (p >= end || !is_quote(*p)) return false;
    const u8 quote = *p++;
    // The start lies one past the opening quote, so the look at p[-1] in the loop below is within
    // the range from its first step.
    const u8* start = p;
    while (p < end && !(*p == quote && p[-1] != '\\')) ++p;
    // An unclosed literal and an empty one both count as failure.
    if (p >= end || p == start) return false;
    *value = span_of(start, p - start);
    return true;
}

bool text_is_s_call_with_literal(const u8* text, i32 length, const WordMatcher* matcher)
{
    // Seven bytes are the least that hold a six-byte word and a bracket. Bytes 1 to 4 are not
    // looked at.
    if (!text || length < 7 || text[0] != 's' || text[5] != 'h') return false;
    i32 i = 6;
    while (i < length && is_blank(text[i])) ++i;
    if (i >= length || text[i] != '(') return false;
    const i32 start = i + 1;
    // The argument ends at the first ')', even one inside quotes: for ('a)b') it is 'a, which then
    // fails the quote test.
    const void* close = std::memchr(text + start, ')', (size_t)(length - start));
    if (!close) return false;
    const i32 n = (i32)(static_cast<const u8*>(close) - (text + start));
    if (n < 1) return false;
    const u8* arg = text + start;
    if (is_quote(arg[0]) && is_quote(arg[n - 1])) return true;
    bool digits_only = true;
    for (i32 k = 0; k < n && digits_only; ++k) digits_only = is_digit(arg[k]);
    if (digits_only) return true;
    // The matcher is needed only here, so the quoted and all-digit forms are accepted without one.
    // The argument's length picks the word to look for: 1315 for four bytes, 841 for five.
    if (!matcher || (n != 4 && n != 5)) return false;
    const ByteSpan span = span_of(arg, n);
    return matcher_seek_word(matcher, &span, nullptr, n == 4 ? 1315 : 841);
}

namespace {

inline bool starts_with2(const u8* p, i32 remaining, i32 id)
{
    return dict_starts_with(p, remaining, DICT_2, id);
}

// The option's value: after the option word (up to its first space) and the bytes of 0x20 and
// below that follow.
i32 option_value_position(const u8* text, i32 length, i32 dash)
{
    i32 v = dash;
    while (v < length && text[v] != ' ') ++v;
    while (v < length && text[v] <= 0x20) ++v;
    // When no value follows, this is the length, which leaves the caller zero remaining bytes.
    return v;
}

}  // namespace

// True is returned only on reaching the option that carries the argument. An unknown option, an
// unexpected value or the end of the text gives false, but the fields set up to then keep their
// values.
bool text_parse_command_options(const u8* text, i32 length, CommandLineOptions* out)
{
    if (!out) return false;
    *out = CommandLineOptions{};
    if (!text || length <= 0) return false;
    i32 i = 0;
    while (i < length) {
        if (text[i] != '-') {
            ++i;
            continue;
        }
        const u8* at = text + i;
        const i32 remaining = length - i;
        const i32 v = option_value_position(text, length, i);
        const u8* value = text + v;
        const i32 value_remaining = length - v;
        if (starts_with2(at, remaining, 473) || starts_with2(at, remaining, 33)) {
            if (!starts_with2(value, value_remaining, 405)) return false;
            out->option1_value = 4;
            ++out->option_count;
            // Scanning resumes just after the value word, and bytes other than '-' are skipped
            // until the next option.
            i = v + dict_word_length(DICT_2, 405);
        } else if (starts_with2(at, remaining, 221) || starts_with2(at, remaining, 467)) {
            i32 word = 0;
            if (starts_with2(value, value_remaining, 376)) {
                out->option3_value = 2;
                word = 376;
            } else if (starts_with2(value, value_remaining, 252)) {
                out->option3_value = 3;
                word = 252;
            } else {
                return false;
            }
            ++out->option_count;
            i = v + dict_word_length(DICT_2, word);
        } else if (starts_with2(at, remaining, 452)) {
            out->option4_seen = 1;
            ++out->option_count;
            // This option takes no value, so whatever follows it is examined next and may itself
            // be an option.
            i = v;
        } else if (starts_with2(at, remaining, 2) || starts_with2(at, remaining, 310) ||
                   (remaining > 10 && text[i + 2] == ' ' && starts_with2(at, remaining, 519))) {
            ++out->option_count;
            i32 e = v;
            while (e < length && text[e] != ' ') ++e;
            // The argument borrows the text and runs to the next space. If nothing follows the
            // option it has length 0, and the result is still true.
            out->argument = value;
            out->argument_length = e - v;
            return true;
        } else if (starts_with2(at, remaining, 337)) {
            out->option5_seen = 1;
            ++out->option_count;
            i = v;
        } else {
            return false;
        }
        // Always move on, whatever length a dictionary word has.
        if (i <= (i32)(at - text)) i = (i32)(at - text) + 1;
    }
    return false;
}

bool text_parse_call_arguments(const u8* text, i32 length, CallArguments* out)
{
    if (!text || !out) return false;
    *out = CallArguments{};
    if (length < 3) return false;
    const void* open = std::memchr(text, '(', (size_t)length);
    if (!open) return false;
    i32 p = (i32)(static_cast<const u8*>(open) - text) + 1;
    // Separators are not checked: bytes that are neither a name, a double quote nor ')' are
    // stepped over. For f(a, "b") this records a as a name and b as a string; f() succeeds with a
    // count of 0.
    while (p < length) {
        const u8 c = text[p];
        if (is_name(c) || c == '"') {
            i32 start, stop;
            u8 kind;
            if (c == '"') {
                kind = CALL_ARG_STRING;
                start = ++p;
                while (p < length && text[p] != '"') {
                    // An escaped backslash or double quote is passed as a pair so that it cannot
                    // end the string. The escapes stay in the recorded span.
                    if (text[p] == '\\' && p + 1 < length &&
                        (text[p + 1] == '\\' || text[p + 1] == '"'))
                        ++p;
                    ++p;
                }
                stop = p;
            } else {
                kind = CALL_ARG_NAME;
                start = p;
                while (p < length && is_name(text[p])) ++p;
                stop = p;
            }
            out->argument[out->count] = span_of(text + start, stop - start);
            out->kind[out->count] = kind;
            // Returning at three also keeps the index inside the fixed arrays.
            if (++out->count == 3) return true;
            if (p >= length) break;
        }
        // After a token, p has moved, so this tests the byte behind a name or the closing quote of
        // a string; the step below then passes that quote.
        if (text[p] == ')') return true;
        ++p;
    }
    return true;
}

// ---- Concatenation operands ---------------------------------------------------------------------

namespace {

// After such a byte the next '+' belongs to a new expression and has to find its own left operand.
inline bool ends_expression(u8 c)
{
    return c == ')' || c == ';' || c == ']' || c == '.' || char_is(c, CHAR_LINE_BREAK);
}

}  // namespace

i32 text_split_concat_operands(const u8* begin, const u8* end, ConcatOperand* operands,
                               i32 maximum)
{
    if (!begin || !end || begin >= end || !operands || maximum <= 0) return 0;
    i32 count = 0;
    // True when the right operand of the previous '+' is also the left operand of the next one.
    // Without it the middle of a chain would be recorded twice: x = "a" + b + "c"; gives a, b, c
    // and not a, b, b, c.
    bool left_recorded = false;
    for (const u8* o = begin; o < end; ++o) {
        if (*o != '+') continue;
        if (!left_recorded) {
            const u8* b = o - 1;
            while (b >= begin && is_blank(*b)) --b;
            if (b < begin) continue;  // only blanks before it: no operator here
            if (is_name(*b)) {
                const u8* s = b;
                while (s >= begin && is_name(*s)) --s;
                bool digits_only = true;
                for (const u8* k = s + 1; k <= b && digits_only; ++k) digits_only = is_digit(*k);
                // s stands one byte before the name, so b - s is its length. A name that touches
                // begin is not recorded, as its start is not confirmed inside the range, and plain
                // numbers are left out. The right operand is still examined in both cases.
                if (s >= begin && !digits_only) {
                    operands[count++] = ConcatOperand{s + 1, (i32)(b - s), 0};
                    if (count == maximum) return count;
                }
            } else if (is_quote(*b)) {
                const u8* s = b - 1;
                while (s >= begin && *s != *b) --s;
                // Without an opening quote the whole '+' is abandoned, its right operand included.
                if (s < begin) continue;
                operands[count++] = ConcatOperand{s + 1, (i32)(b - s - 1), 1};
                if (count == maximum) return count;
            }
        }
        // The right operand.
        const u8* r = o + 1;
        while (r < end && is_blank(*r)) ++r;
        if (r >= end) return count;
        if (is_letter(*r) || *r == '_') {
            const u8* s = r;
            while (r < end && is_name(*r)) ++r;
            // A name that runs up to end is dropped, since nothing inside the range shows where it
            // stops.
            if (r >= end) return count;
            operands[count++] = ConcatOperand{s, (i32)(r - s), 0};
        } else if (is_quote(*r)) {
            const u8* s = r + 1;
            const void* close = s < end ? std::memchr(s, *r, (size_t)(end - s)) : nullptr;
            if (!close) return count;
            r = static_cast<const u8*>(close);
            operands[count++] = ConcatOperand{s, (i32)(r - s), 1};
            ++r;
        } else {
            // Anything else on the right, such as a digit or a bracket, breaks the chain, so the
            // next '+' looks to its left again.
            left_recorded = false;
            continue;
        }
        // Checking after every append means one slot is free whenever the next operand is stored.
        if (count == maximum) return count;
        while (r < end && is_blank(*r)) ++r;
        if (r >= end) return count;
        left_recorded = !ends_expression(*r);
    }
    return count;
}

namespace {

// First occurrence of the name in [begin, end) with no name character on either side and the
// byte after it inside the range.
const u8* find_whole_name(const u8* begin, const u8* end, const u8* name, i32 length,
                          const HostServices* services)
{
    bool all_name_chars = true;
    for (i32 k = 0; k < length && all_name_chars; ++k) all_name_chars = is_name(name[k]);
    if (all_name_chars) {
        // Such an occurrence is a whole run of name characters: compare runs, in one pass.
        const u8* p = begin;
        while (p < end) {
            if (!is_name(*p)) {
                ++p;
                continue;
            }
            const u8* s = p;
            while (p < end && is_name(*p)) ++p;
            // Comparing lengths first means the bytes are compared only for runs of the right
            // size. A run that reaches end is refused, as it is in the general search below.
            if (p < end && p - s == length && std::memcmp(s, name, (size_t)length) == 0) return s;
        }
        return nullptr;
    }
    const u8* from = begin;
    while (from < end) {
        const u8* hit = text_find_bytes(from, (i32)(end - from), name, length, services);
        if (!hit) return nullptr;
        const u8* after = hit + length;
        if (after < end && (hit == begin || !is_name(hit[-1])) && !is_name(*after)) return hit;
        // Moving on by one byte, not by the name's length, keeps overlapping occurrences in reach.
        from = hit + 1;
    }
    return nullptr;
}

}  // namespace

void text_resolve_concat_operands(const u8* begin, const u8* end, ConcatOperand* operands,
                                  i32 count, const HostServices* services)
{
    if (!begin || !end || end <= begin || !operands || count <= 0 || !services) return;
    for (i32 i = 0; i < count; ++i) {
        ConcatOperand& op = operands[i];
        if (op.is_literal || !op.text || op.length <= 0) continue;
        // Only the first whole occurrence is considered. If that one is not an assignment of a
        // literal, the operand stays a name, even when an assignment follows later.
        const u8* hit = find_whole_name(begin, end, op.text, op.length, services);
        if (!hit) continue;
        const u8* p = hit + op.length;
        while (p < end && is_blank(*p)) ++p;
        if (p >= end || *p != '=') continue;
        ++p;
        while (p < end && is_blank(*p)) ++p;
        while (p < end && *p == '(') ++p;
        // For a = ("x" the operand becomes x with length 1. A comparison such as a == "x" is
        // refused here, because the second '=' stands where the quote is expected.
        if (p >= end || !is_quote(*p)) continue;
        const u8* s = p + 1;
        // An opening quote on the last byte of the range resolves to an empty literal.
        if (s >= end) {
            op = ConcatOperand{s, 0, 1};
            continue;
        }
        const void* close = std::memchr(s, *p, (size_t)(end - s));
        if (!close) continue;
        op = ConcatOperand{s, (i32)(static_cast<const u8*>(close) - s), 1};
    }
}

i32 text_join_literal_operands(const ConcatOperand* operands, i32 count, u8* output,
                               i32 output_size)
{
    if (!operands || count <= 0 || !output || output_size <= 0) return 0;
    i32 written = 0;
    for (i32 i = 0; i < count; ++i) {
        const ConcatOperand& op = operands[i];
        // Names that were not resolved are left out without a mark: "a", x, "b" joins to ab. This
        // is why text_resolve_concat_operands is of use only before this call.
        if (!op.is_literal) continue;
        if (op.length < 0 || !op.text) continue;
        // One byte of the output always stays unused, and no terminator is written: with a size of
        // 4, ab and cd give only ab. Stopping here, instead of trying shorter operands further on,
        // keeps the output a prefix of the full join. The sum is taken in 64 bits so that it
        // cannot overflow.
        if ((i64)written + op.length >= output_size) break;
        std::memcpy(output + written, op.text, (size_t)op.length);
        written += op.length;
    }
    return written;
}
