// Clean-up steps run on the working text before it is indexed: block-comment stripping,
// string-concatenation folding and escape decoding.
//
// All three work in place: they read ahead of where they write, shorten the span's length and
// leave a NUL right after the new length. The input must be NUL-terminated one byte past its
// length (the working text always is). None of them allocates.
#pragma once

#include "module/types.h"

// Removes /* ... */ comments outside quotes (kept: conditional-compilation comments and a /* that
// continues a line comment or follows an escape). True when bytes were removed.
bool text_strip_block_comments(ByteSpan* text);

// Joins quoted literals concatenated with + or &. Returns the number of folds.
i32 text_fold_concatenation(ByteSpan* text);

// Decodes %XX, %u00XX, \xXX, \u00XX, &#D; and &#xH; escapes, pass after pass until the length no
// longer changes. Returns `text`.
ByteSpan* text_decode_escapes(ByteSpan* text);
