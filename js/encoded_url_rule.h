// The encoded-URL rule (row 3 of the parsed-script rules) and its decoders: a list of numbers that
// encodes a web address, shifted by a constant or by each character's position mod 3, and a text
// of prefixed hexadecimal pairs.
#pragma once

#include "js/js_parser.h"
#include "js/script_model.h"

// Token lists: a sequence of {length byte, token bytes}; a length byte of 0 ends the list. A list
// made by js_numlist_tokenize always ends inside its buffer, and the readers below stop there.

// A zero-filled buffer of 2N bytes holding the tokens of the first N bytes of the text (null for
// a missing argument, N < 32 or no memory); `seen` (256 bytes) marks the bytes met. The caller
// frees the buffer with host_free.
u8* js_numlist_tokenize(const u8* text, u32 n, u8* seen, const HostServices* services);
// List offset of the token where a position-shifted "http" begins (type 3 or 4), or 0 (type 0).
u32 js_numlist_find_url_mod3(const u8* list, i32 base, i32* type);
// List offset of the token that encodes "h" under a constant shift (type 1 adds the shift, type 2
// subtracts it), or 0 (type 0).
u32 js_numlist_find_url_shift(const u8* list, i32 base, i32* type, i32* shift);
// Token k + 1 equals token k but for its last byte, as a mod-3 shift of type 3 or 4 makes it.
bool js_numlist_pair_matches_mod3(const u8* token, i32 index, i32 type);
// The eight tokens from `token` decode (mod-3 shift of type 3 or 4 from index i) to "http://?"
// or "https://".
bool js_numlist_decodes_to_url(const u8* token, i32 base, i32 index, i32 type);
// A number of the token's bytes in the base: optional sign, digits of the base, wrapping 32-bit
// arithmetic.
i32 js_numlist_token_value(const u8* token, i32 base);

// 20057 when the text, read as a repeated prefix and hexadecimal pairs, decodes to more than
// 3000 bytes holding "9090" and later "0x2000"; else 0. *no_memory (when given) is set when the
// decoding buffer could not be had.
u32 js_decode_prefixed_hex_pairs(const ByteSpan* text, const HostServices* services,
                                 bool* no_memory);
