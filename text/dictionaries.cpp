// Access to the built-in dictionaries and model blob (stub until the generated data lands).
#include "text/dictionaries.h"

const u8* dict_stored_entry(u32, i32, i32*) { return nullptr; }
const u8* dict1_stored_entry(i32, i32*) { return nullptr; }
i32 dict_word_length(u32, i32) { return 0; }
i32 dict1_word_length(i32) { return 0; }
i32 dict_copy_word(u32, i32, u8*, i32) { return 0; }
i32 dict1_copy_word(i32, u8*, i32) { return 0; }
u8 dict_key(u32) { return 0; }
bool dict_starts_with(const u8*, i32, u32, i32) { return false; }
bool dict1_starts_with(const u8*, i32, i32) { return false; }
i32 dict_stored_equal(const u8*, const u8*, i32, u8) { return -1; }
u32 embedded_model_blob(const u8** out)
{
    if (out) *out = nullptr;
    return 0;
}
