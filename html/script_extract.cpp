// Quick script extraction: the script blocks of an HTML text, tags included, copied one after the
// other without parsing. A block opens at the start-of-block marker word (tested at a '<' followed
// by "sc") and ends 9 bytes after the '<' of the end-of-block marker (tested at the '/' of a "</");
// quoted strings inside a block are skipped, so a quoted end marker does not end it.
#include <cstring>

#include "html/script_extract.h"
#include "text/dictionaries.h"
#include "text/text_helpers.h"

enum : i32 {
    kBlockStartWord = 1196,
    kBlockEndWord = 784,
    kBlockEndLength = 9,  // from the '<' of the end marker
};

Status html_extract_script_blocks(const ByteSpan* input, ByteSpan* output) {
    if (!output || !output->data) return STATUS_OK;
    u32 n = 0;
    if (input && input->data && input->length > 10) {
        const u8* text = input->data;
        const i64 length = input->length;
        i64 block = -1;  // start of the open block
        // A quote with no closing quote after it has none after any later quote of its kind either
        // (a closing candidate's backslashes are never counted past an opening quote), so each
        // kind is searched to the end at most once.
        i64 no_close_from[2] = {length, length};
        i64 i = 0;
        while (i < length - 10) {
            const u8 b = text[i];
            if (block < 0) {
                if (b == '<' && text[i + 1] == 's' && text[i + 2] == 'c' &&
                    dict_starts_with(text + i, static_cast<i32>(length - i), DICT_1,
                                     kBlockStartWord))
                    block = i;
                ++i;
                continue;
            }
            if (b == '"' || b == '\'') {
                i64& none = no_close_from[b == '"' ? 0 : 1];
                if (i >= none) {
                    ++i;
                    continue;
                }
                i32 quoted = 0;
                const u8* inside = text_find_quoted(text + i, text + length, &quoted);
                if (inside) {
                    i = (inside - text) + quoted + 1;
                } else {
                    none = i;
                    ++i;
                }
                continue;
            }
            if (b == '<' && text[i + 1] == '/' &&
                dict_starts_with(text + i + 1, static_cast<i32>(length - i - 1), DICT_1,
                                 kBlockEndWord)) {
                const i64 end = i + kBlockEndLength;
                std::memmove(output->data + n, text + block, static_cast<size_t>(end - block));
                n += static_cast<u32>(end - block);
                block = -1;
                i = end;
                continue;
            }
            ++i;
        }
        if (block >= 0) {
            std::memmove(output->data + n, text + block, static_cast<size_t>(length - block));
            n += static_cast<u32>(length - block);
        }
    }
    output->data[n] = 0;
    output->length = n;
    return STATUS_OK;
}
