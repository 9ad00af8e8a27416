// Decoder of the encoded-script format (blocks from "#@~^" to a 4-byte end marker): a resumable
// state machine that takes one small step at a time over an input buffer and appends to an output
// buffer. Text outside encoded blocks is copied through.
#pragma once

#include "module/host_services.h"
#include "module/types.h"

enum : i32 {
    SCRENC_STATE_START = 100,
    SCRENC_STATE_MARKER = 101,
    SCRENC_STATE_SKIP = 102,
    SCRENC_STATE_CHECKSUM = 103,
    SCRENC_STATE_LENGTH = 104,
    SCRENC_STATE_BODY = 105,
    SCRENC_STATE_ESCAPE = 106,
    SCRENC_STATE_FLUSH = 107,
    SCRENC_STATE_UNUSED_108 = 108,
    SCRENC_STATE_LENGTH_START = 109,
    SCRENC_STATE_UNUSED_110 = 110,
    SCRENC_STATE_UNUSED_111 = 111,
    SCRENC_STATE_TO_CLOSE = 112,
    SCRENC_STATE_TO_OPEN = 113,
};

struct ScriptDecoderState {
    u8 inverse[3][128];     // encoded byte -> plain byte, one table per encoding table
    i32 digit_value[127];   // base64 digit values; 0 for other characters
    i32 state;              // 100..113
    i32 next_state;         // entered after a skip
    u8 length_digits[6];
    u8 checksum_digits[6];
    i32 checksum;           // sum of the decoded bytes of the current block
    i32 remaining;          // characters of the current block still to decode
    i32 flush_index;
    i32 char_index;         // marker bytes matched, or characters decoded in the block
    i32 counter;            // bytes still to read or skip
};
LAYOUT_ASSERT(sizeof(ScriptDecoderState) == 932);

struct ScriptDecoder {
    const u8* in;      // input; the caller keeps a NUL after the valid bytes
    u32 in_size;       // set by the caller, not read by the decoder
    u32 in_pos;        // advanced by the decoder
    u8* out;
    u32 out_capacity;  // set by the caller, not read by the decoder
    i32 out_length;    // advanced by the decoder
    ScriptDecoderState* state;
};
LAYOUT_ASSERT(sizeof(ScriptDecoder) == 28);

// The format's published tables: each plain character (TAB, then 0x20..0x7F) with its encoded form
// in tables 0, 1 and 2; and the table a block's character i uses, screnc_pick[i mod 64].
struct ScriptEncodingRow {
    u8 plain;
    u8 encoded[3];
};
extern const ScriptEncodingRow screnc_encoding_table[97];
extern const u8 screnc_pick[64];

// Allocates a zero-filled decoder and its state and builds the tables. 0x800001 for a null
// argument, 0x800002 when either allocation fails (nothing left allocated).
Status screnc_create(ScriptDecoder** out, const HostServices* services);

// One step. Before each step the caller guarantees that the byte at in_pos is part of the input
// (and not its NUL) and that one more byte fits in the output. 0, 0x800004 for an escape at the
// end of a block, 0x80001E for a bad length or checksum character.
Status screnc_step(ScriptDecoder* decoder, const HostServices* services);

// At the end of the input: appends the start-marker bytes still held by a marker search that the
// input ended in (up to 3), as far as out_capacity allows. Returns the bytes appended; the caller
// empties the output and calls again until it answers 0.
i32 screnc_finish(ScriptDecoder* decoder, const HostServices* services);

// Six base64 digits encoding 4 bytes, read as a little-endian number. 0x80001E when a character
// is 0x7F or above.
Status screnc_decode_number(const i32* digit_value, const u8* digits, u32* out);

// Frees the state and the record. 0x800001 for a null argument.
Status screnc_destroy(ScriptDecoder* decoder, const HostServices* services);
