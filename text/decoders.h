// Decoders that rule functions run on a stretch of encoded payload: standard base64, base64 with a
// permuted alphabet, and chr(NNN) call sequences. None allocates; the caller supplies the output.
#pragma once

#include "module/types.h"

// Standard base64 into destination->data (capacity destination->length; its last byte is never
// written). Returns the bytes written, or -1 when either span is missing. A group of four holding
// a character outside the alphabet ends the decoding.
i32 text_base64_decode(const ByteSpan* source, const ByteSpan* destination);

// Base64 with the permuted alphabet into a zero-filled buffer of capacity + 1 bytes. Stops before
// a decoded byte of 0 or 0x80 and above. Sets destination->length to the bytes written; false
// (nothing done) for a missing span, null data or capacity <= 0.
bool text_base64_decode_permuted(const ByteSpan* source, ByteSpan* destination, i32 capacity);

// Keeps only the characters spelled as chr(N), chr(NN) or chr(NNN) with values 32..126 (upper-case
// letters lowered). Returns the bytes written (no NUL).
u32 text_decode_chr_calls(const u8* text, u32 length, u8* output, u32 output_size);

// text_decode_chr_calls over span bytes from..to inclusive (to = 0: the last byte).
u32 text_decode_chr_range(const ByteSpan* span, i32 from, i32 to, u32 output_size, u8* output);
