// The clean-up steps in place: comments, concatenations, escapes. The first byte chooses which.
#include "fuzz/fuzz_common.h"
#include "text/cleanup.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    if (size < 1) return 0;
    const u8 steps = data[0];
    ++data;
    --size;
    // One byte more for the terminator, and guard bytes after it that must stay untouched.
    auto* text = static_cast<u8*>(std::malloc(size + 1 + 16));
    if (!text) return 0;
    std::memcpy(text, data, size);
    std::memset(text + size, 0, 1 + 16);
    ByteSpan span = {text, static_cast<u32>(size)};
    if (steps & 1) text_strip_block_comments(&span);
    if (steps & 2) text_fold_concatenation(&span);
    if (steps & 4) text_decode_escapes(&span);
    if (span.length > size || text[span.length] != 0) std::abort();
    for (size_t i = size + 1; i < size + 17; ++i)
        if (text[i] != 0) std::abort();
    std::free(text);
    return 0;
}
