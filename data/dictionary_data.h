// The stored form of the built-in dictionaries and the model blob. Only text/dictionaries.cpp
// reads these; everything else goes through its functions.
#pragma once

#include "module/types.h"

// One dictionary: `count` entries; entry i is `lengths[i]` scrambled bytes at `bytes + offsets[i]`
// (entry 0 is empty). Stored byte k = plain byte k ^ key ^ (k & 0xFF).
struct DictionaryTable {
    u8 key;
    i32 count;
    const u8* bytes;
    const u32* offsets;
    const i32* lengths;
};

extern const DictionaryTable g_dictionary1;
extern const DictionaryTable g_dictionary2;

extern const u8* const g_model_blob;
extern const u32 g_model_blob_size;
