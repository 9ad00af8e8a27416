// Quick script extraction: copies the script blocks of an HTML text out of the markup, one after
// the other, without parsing.
#pragma once

#include "module/types.h"

// The output buffer holds at least the input length + 1 bytes; on return it holds the blocks and a
// zero byte, and its length is theirs. Always 0.
Status html_extract_script_blocks(const ByteSpan* input, ByteSpan* output);
