// Decoder of the encoded-script format, one step at a time.
#include "text/script_encoder.h"

// The format's encoding table: each plain character (TAB, then 0x20..0x7F) with its encoded form
// in tables 0, 1 and 2, as published.
const ScriptEncodingRow screnc_encoding_table[97] = {
    {0x09, {0x64, 0x37, 0x69}},
    {0x20, {0x50, 0x7E, 0x2C}},
    {0x21, {0x22, 0x5A, 0x65}},
    {0x22, {0x4A, 0x45, 0x72}},
    {0x23, {0x61, 0x3A, 0x5B}},
    {0x24, {0x5E, 0x79, 0x66}},
    {0x25, {0x5D, 0x59, 0x75}},
    {0x26, {0x5B, 0x27, 0x4C}},
    {0x27, {0x42, 0x76, 0x45}},
    {0x28, {0x60, 0x63, 0x76}},
    {0x29, {0x23, 0x62, 0x2A}},
    {0x2A, {0x65, 0x4D, 0x43}},
    {0x2B, {0x5F, 0x51, 0x33}},
    {0x2C, {0x7E, 0x53, 0x42}},
    {0x2D, {0x4F, 0x52, 0x20}},
    {0x2E, {0x52, 0x20, 0x63}},
    {0x2F, {0x7A, 0x26, 0x4A}},
    {0x30, {0x21, 0x54, 0x5A}},
    {0x31, {0x46, 0x71, 0x38}},
    {0x32, {0x20, 0x2B, 0x79}},
    {0x33, {0x26, 0x66, 0x32}},
    {0x34, {0x63, 0x2A, 0x57}},
    {0x35, {0x2A, 0x58, 0x6C}},
    {0x36, {0x76, 0x7F, 0x2B}},
    {0x37, {0x47, 0x7B, 0x46}},
    {0x38, {0x25, 0x30, 0x52}},
    {0x39, {0x2C, 0x31, 0x4F}},
    {0x3A, {0x29, 0x6C, 0x3D}},
    {0x3B, {0x69, 0x49, 0x70}},
    {0x3C, {0x3F, 0x3F, 0x3F}},
    {0x3D, {0x27, 0x78, 0x7B}},
    {0x3E, {0x3F, 0x3F, 0x3F}},
    {0x3F, {0x67, 0x5F, 0x51}},
    {0x40, {0x3F, 0x3F, 0x3F}},
    {0x41, {0x62, 0x29, 0x7A}},
    {0x42, {0x41, 0x24, 0x7E}},
    {0x43, {0x5A, 0x2F, 0x3B}},
    {0x44, {0x66, 0x39, 0x47}},
    {0x45, {0x32, 0x33, 0x41}},
    {0x46, {0x73, 0x6F, 0x77}},
    {0x47, {0x4D, 0x21, 0x56}},
    {0x48, {0x43, 0x75, 0x5F}},
    {0x49, {0x71, 0x28, 0x26}},
    {0x4A, {0x39, 0x42, 0x78}},
    {0x4B, {0x7C, 0x46, 0x6E}},
    {0x4C, {0x53, 0x4A, 0x64}},
    {0x4D, {0x48, 0x5C, 0x74}},
    {0x4E, {0x31, 0x48, 0x67}},
    {0x4F, {0x72, 0x36, 0x7D}},
    {0x50, {0x6E, 0x4B, 0x68}},
    {0x51, {0x70, 0x7D, 0x35}},
    {0x52, {0x49, 0x5D, 0x22}},
    {0x53, {0x3F, 0x6A, 0x55}},
    {0x54, {0x4B, 0x50, 0x3A}},
    {0x55, {0x6A, 0x69, 0x60}},
    {0x56, {0x2E, 0x23, 0x6A}},
    {0x57, {0x7F, 0x09, 0x71}},
    {0x58, {0x28, 0x70, 0x6F}},
    {0x59, {0x35, 0x65, 0x49}},
    {0x5A, {0x7D, 0x74, 0x5C}},
    {0x5B, {0x24, 0x2C, 0x5D}},
    {0x5C, {0x2D, 0x77, 0x27}},
    {0x5D, {0x54, 0x44, 0x59}},
    {0x5E, {0x37, 0x3F, 0x25}},
    {0x5F, {0x7B, 0x6D, 0x7C}},
    {0x60, {0x3D, 0x7C, 0x23}},
    {0x61, {0x6C, 0x43, 0x6D}},
    {0x62, {0x34, 0x38, 0x28}},
    {0x63, {0x6D, 0x5E, 0x31}},
    {0x64, {0x4E, 0x5B, 0x39}},
    {0x65, {0x2B, 0x6E, 0x7F}},
    {0x66, {0x30, 0x57, 0x36}},
    {0x67, {0x6F, 0x4C, 0x54}},
    {0x68, {0x74, 0x34, 0x34}},
    {0x69, {0x6B, 0x72, 0x62}},
    {0x6A, {0x4C, 0x25, 0x4E}},
    {0x6B, {0x33, 0x56, 0x30}},
    {0x6C, {0x56, 0x73, 0x5E}},
    {0x6D, {0x3A, 0x68, 0x73}},
    {0x6E, {0x78, 0x55, 0x09}},
    {0x6F, {0x57, 0x47, 0x4B}},
    {0x70, {0x77, 0x32, 0x61}},
    {0x71, {0x3B, 0x35, 0x24}},
    {0x72, {0x44, 0x2E, 0x4D}},
    {0x73, {0x2F, 0x64, 0x6B}},
    {0x74, {0x59, 0x4F, 0x44}},
    {0x75, {0x45, 0x3B, 0x21}},
    {0x76, {0x5C, 0x2D, 0x37}},
    {0x77, {0x68, 0x41, 0x53}},
    {0x78, {0x36, 0x61, 0x58}},
    {0x79, {0x58, 0x7A, 0x48}},
    {0x7A, {0x79, 0x22, 0x2E}},
    {0x7B, {0x09, 0x60, 0x50}},
    {0x7C, {0x75, 0x6B, 0x2D}},
    {0x7D, {0x38, 0x4E, 0x29}},
    {0x7E, {0x55, 0x3D, 0x3F}},
    {0x7F, {0x51, 0x67, 0x2F}},
};

// The table used for the character with index i in a block is screnc_pick[i mod 64], as published.
const u8 screnc_pick[64] = {
    1, 2, 0, 1, 2, 0, 2, 0, 0, 2, 0, 2, 1, 0, 2, 0,
    1, 0, 2, 0, 1, 1, 2, 0, 0, 2, 1, 0, 2, 0, 0, 2,
    1, 1, 0, 2, 0, 2, 0, 1, 0, 1, 1, 2, 0, 1, 0, 2,
    1, 0, 2, 0, 1, 1, 2, 0, 0, 1, 1, 2, 0, 1, 0, 2,
};

namespace {

constexpr u8 kStartMarker[4] = {'#', '@', '~', '^'};
constexpr i32 kStartMarkerLength = 4;

// Fills the three decoding tables and the base64 digit table. The state must arrive zero-filled,
// since encoded bytes that no row names are not written here.
void build_tables(ScriptDecoderState* st)
{
    // Control bytes start out decoding to themselves. This has to run before the rows, which
    // replace some of these entries: 0x09 is an encoded form in each of the three tables.
    for (int t = 0; t < 3; ++t) {
        for (int b = 0; b < 32; ++b) st->inverse[t][b] = (u8)b;
    }
    // Row order matters: the rows of '<', '>' and '@' name 0x3F, whose real owners come later.
    for (const ScriptEncodingRow& row : screnc_encoding_table) {
        for (int t = 0; t < 3; ++t) st->inverse[t][row.encoded[t] & 0x7F] = row.plain;
    }
    // The table ends at index 126, which is why screnc_decode_number refuses digits from 0x7F up.
    // Other characters, '=' among them, count as 0.
    for (int c = 0; c < 127; ++c) {
        i32 v = 0;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        st->digit_value[c] = v;
    }
}

inline void emit(ScriptDecoder* d, u8 b) { d->out[d->out_length++] = b; }

inline void add_checksum(ScriptDecoderState* st, u8 b)
{
    // The sum is taken unsigned so that a long block wraps instead of overflowing a signed
    // integer.
    st->checksum = (i32)((u32)st->checksum + b);
}

// A decoded length of 0x80000000 or more is stored as a negative number. Unsigned subtraction lets
// it count down without signed overflow, and the decoder only ever compares remaining with 0.
inline void count_down(i32* remaining) { *remaining = (i32)((u32)*remaining - 1u); }

// Maps the byte after '@' to the character it stands for: "@#" gives a carriage return and "@!"
// gives '<'. An unknown ASCII byte becomes '?' rather than an error.
u8 unescape(u8 b)
{
    if (b >= 0x80) return b;
    switch (b) {
    case '#': return '\r';
    case '&': return '\n';
    case '!': return '<';
    case '*': return '>';
    case '$': return '@';
    default: return '?';
    }
}

}  // namespace

Status screnc_decode_number(const i32* digit_value, const u8* digits, u32* out)
{
    i32 v[6];
    for (int i = 0; i < 6; ++i) {
        if (digits[i] >= 0x7F) return STATUS_BAD_ENCODED_CHAR;
        v[i] = digit_value[digits[i]];
    }
    // Four digits carry the first three bytes, six bits each, and the last two digits carry the
    // fourth; the low four bits of the sixth digit are dropped. For "DgAAAA" the values are 3, 32,
    // 0, 0, 0, 0, so b0 is 12 | 2 = 14, the other bytes are 0 and the number is 14.
    const u32 b0 = (u32)((v[0] << 2) | (v[1] >> 4)) & 0xFF;
    const u32 b1 = (u32)((v[1] << 4) | (v[2] >> 2)) & 0xFF;
    const u32 b2 = (u32)((v[2] << 6) | v[3]) & 0xFF;
    const u32 b3 = (u32)((v[4] << 2) | (v[5] >> 4)) & 0xFF;
    *out = b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
    return STATUS_OK;
}

Status screnc_create(ScriptDecoder** out, const HostServices* services)
{
    // The out pointer is cleared before allocating, so a failed allocation leaves the caller with
    // null, not with an old pointer.
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    *out = nullptr;
    auto* decoder = static_cast<ScriptDecoder*>(host_alloc_zeroed(1, sizeof(ScriptDecoder), services));
    if (!decoder) return STATUS_NO_MEMORY;
    auto* st = static_cast<ScriptDecoderState*>(
        host_alloc_zeroed(1, sizeof(ScriptDecoderState), services));
    if (!st) {
        host_free(decoder, services);
        return STATUS_NO_MEMORY;
    }
    build_tables(st);
    st->state = SCRENC_STATE_START;
    decoder->state = st;
    *out = decoder;
    return STATUS_OK;
}

// The state goes first because its pointer lives in the decoder record. The input and output
// buffers stay with the caller.
Status screnc_destroy(ScriptDecoder* decoder, const HostServices* services)
{
    if (!decoder || !services) return STATUS_BAD_ARGUMENT;
    if (decoder->state) host_free(decoder->state, services);
    host_free(decoder, services);
    return STATUS_OK;
}

i32 screnc_finish(ScriptDecoder* d, const HostServices* services)
{
    if (!d || !d->state || !d->out || d->out_length < 0) return 0;
    ScriptDecoderState* st = d->state;
    // Only these two states can hold marker bytes that were consumed but not yet written.
    if (st->state != SCRENC_STATE_MARKER && st->state != SCRENC_STATE_FLUSH) return 0;
    // A search in progress holds the marker from its first byte. A flush already under way keeps
    // its index, so bytes written earlier are not repeated.
    if (st->state == SCRENC_STATE_MARKER) st->flush_index = 0;
    // The held bytes are marker bytes flush_index .. flush_index + char_index - 1.
    i32 written = 0;
    // Unlike screnc_step, this checks the capacity itself. If the input ended in "#@~" and two
    // bytes fit, "#@" is written, char_index drops to 1 and flush_index stands at 2.
    while (st->char_index > 0 && (u32)d->out_length < d->out_capacity) {
        emit(d, kStartMarker[st->flush_index++]);
        --st->char_index;
        ++written;
    }
    // Staying in the flush state lets the next call go on with the remaining bytes once the output
    // has been emptied.
    st->state = st->char_index > 0 ? SCRENC_STATE_FLUSH : SCRENC_STATE_MARKER;
    return written;
}

// Each step reads at most one input byte and writes at most one output byte, so room for one of
// each is enough. Some steps only change the state, so an unchanged in_pos does not mean that the
// input has ended.
Status screnc_step(ScriptDecoder* d, const HostServices* services)
{
    if (!d || !d->state || !d->in || !d->out) return STATUS_BAD_ARGUMENT;
    ScriptDecoderState* st = d->state;
    switch (st->state) {
    case SCRENC_STATE_START:
        st->char_index = 0;
        st->state = SCRENC_STATE_MARKER;
        return STATUS_OK;

    case SCRENC_STATE_MARKER: {
        const u8 b = d->in[d->in_pos];
        // char_index serves here as the number of marker bytes matched. They are withheld from the
        // output until the marker is complete, when they are dropped, or breaks off, when they are
        // flushed.
        if (b == kStartMarker[st->char_index]) {
            ++d->in_pos;
            if (++st->char_index == kStartMarkerLength) st->state = SCRENC_STATE_LENGTH_START;
        } else if (st->char_index > 0) {
            // A marker that broke off: give back the bytes matched, then look at b again.
            st->flush_index = 0;
            // The byte b is not consumed. For "##@~^" the second '#' breaks the match, the first
            // is written out, and the second then starts a new match. Restarting at b misses
            // nothing, because the four marker bytes differ from one another.
            st->state = SCRENC_STATE_FLUSH;
        } else {
            emit(d, b);
            ++d->in_pos;
        }
        return STATUS_OK;
    }

    case SCRENC_STATE_FLUSH:
        emit(d, kStartMarker[st->flush_index]);
        ++st->flush_index;
        if (--st->char_index == 0) st->state = SCRENC_STATE_MARKER;
        return STATUS_OK;

    case SCRENC_STATE_LENGTH_START:
        // The counter runs from 6 down to 0, so 6 - counter is the index of the next digit to
        // store.
        st->counter = 6;
        st->state = SCRENC_STATE_LENGTH;
        return STATUS_OK;

    case SCRENC_STATE_LENGTH: {
        st->length_digits[6 - st->counter] = d->in[d->in_pos++];
        if (--st->counter > 0) return STATUS_OK;
        u32 length = 0;
        const Status status = screnc_decode_number(st->digit_value, st->length_digits, &length);
        if (status != STATUS_OK) return status;
        st->remaining = (i32)length;
        // The same field now counts decoded characters, and must restart at 0 for the table choice
        // to match the start of the block.
        st->char_index = 0;
        // Two bytes follow the six digits; they are skipped without being looked at.
        st->counter = 2;
        st->next_state = SCRENC_STATE_BODY;
        st->state = SCRENC_STATE_SKIP;
        return STATUS_OK;
    }

    case SCRENC_STATE_SKIP:
        ++d->in_pos;
        if (--st->counter <= 0) st->state = st->next_state;
        return STATUS_OK;

    case SCRENC_STATE_BODY: {
        // Tested before any byte is read, so the first checksum digit is left in the input. A
        // block of length 0 comes straight here.
        if (st->remaining == 0) {
            st->counter = 6;
            st->state = SCRENC_STATE_CHECKSUM;
            return STATUS_OK;
        }
        const u8 b = d->in[d->in_pos];
        if (b == '@') {
            ++d->in_pos;
            // An escape uses up two of the remaining characters, one here and one for the byte
            // after '@', but it advances char_index only once.
            count_down(&st->remaining);
            st->state = SCRENC_STATE_ESCAPE;
        } else if (b >= 0x80) {
            // Bytes of a multi-byte character pass through; only its first byte counts.
            emit(d, b);
            ++d->in_pos;
            if (b >= 0xC0) count_down(&st->remaining);
        } else {
            // Here b is below 0x80, so it fits the 128 entries. The choice of table repeats every
            // 64 characters: character 66 uses the same one as character 2. Bytes from 0x80 up do
            // not advance this position.
            const u8 plain = st->inverse[screnc_pick[(u32)st->char_index % 64]][b];
            emit(d, plain);
            ++st->char_index;
            add_checksum(st, plain);
            ++d->in_pos;
            count_down(&st->remaining);
        }
        return STATUS_OK;
    }

    case SCRENC_STATE_ESCAPE: {
        // The block's length ran out right after '@', so the escape has no second byte.
        if (st->remaining == 0) return STATUS_OUT_OF_RANGE;
        const u8 plain = unescape(d->in[d->in_pos++]);
        emit(d, plain);
        count_down(&st->remaining);
        ++st->char_index;
        add_checksum(st, plain);
        st->state = SCRENC_STATE_BODY;
        return STATUS_OK;
    }

    case SCRENC_STATE_CHECKSUM: {
        st->checksum_digits[6 - st->counter] = d->in[d->in_pos++];
        if (--st->counter > 0) return STATUS_OK;
        u32 expected = 0;
        const Status status = screnc_decode_number(st->digit_value, st->checksum_digits, &expected);
        if (status != STATUS_OK) return status;
        // A checksum that does not match is not an error: the decoded text stands.
        st->checksum = 0;
        st->char_index = 0;
        // Skips the two bytes after the digits and the four-byte end marker, again without
        // comparing them.
        st->counter = 6;
        st->next_state = SCRENC_STATE_TO_CLOSE;
        st->state = SCRENC_STATE_SKIP;
        return STATUS_OK;
    }

    case SCRENC_STATE_TO_CLOSE: {
        // After a block, text is copied through up to and including the next '>', and then up to
        // and including the next '<'. Only after that does the marker search resume, so a marker
        // in between is copied as plain text.
        const u8 b = d->in[d->in_pos++];
        if (b == '>') st->state = SCRENC_STATE_TO_OPEN;
        emit(d, b);
        return STATUS_OK;
    }

    case SCRENC_STATE_TO_OPEN: {
        const u8 b = d->in[d->in_pos++];
        if (b == '<') st->state = SCRENC_STATE_START;
        emit(d, b);
        return STATUS_OK;
    }

    default:
        return STATUS_OK;
    }
}
