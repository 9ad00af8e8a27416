// The built-in vocabulary (two scrambled word dictionaries) and the built-in model blob.
// This is the only code that reads their stored form; everything else names words by id and
// reaches their text through these functions.
#pragma once

#include "module/types.h"

enum : u32 {
    DICT_1 = 1,
    DICT_2 = 2,
};

enum : i32 {
    DICT1_ENTRY_COUNT = 1725,  // ids 1..1724; entry 0 is empty; 1725 ends word lists
    DICT2_ENTRY_COUNT = 579,   // ids 1..578; entry 0 is empty
    DICT1_END_ID = 1725,
    EMBEDDED_MODEL_BLOB_SIZE = 31174,
};

// Stored (scrambled) bytes of an entry; null for an unknown dictionary or id >= entry count.
// When `out_length` is given it receives the entry's length (untouched on null).
const u8* dict_stored_entry(u32 dictionary, i32 id, i32* out_length);
const u8* dict1_stored_entry(i32 id, i32* out_length);

// Length of an entry; 0 for an unknown dictionary or an id past the end.
i32 dict_word_length(u32 dictionary, i32 id);
i32 dict1_word_length(i32 id);

// Copies min(size - 1, length) plain bytes of the word into `buffer`, NUL-terminates and returns
// that count. Writes nothing and returns 0 for an unknown dictionary, an id past the end or
// size <= 0.
i32 dict_copy_word(u32 dictionary, i32 id, u8* buffer, i32 size);
i32 dict1_copy_word(i32 id, u8* buffer, i32 size);

// Key byte of a dictionary; 0 for an unknown dictionary.
u8 dict_key(u32 dictionary);

// True when `text` (of `length` bytes) begins with the word, compared without unscrambling it.
bool dict_starts_with(const u8* text, i32 length, u32 dictionary, i32 id);
bool dict1_starts_with(const u8* text, i32 length, i32 id);

// 0 when `count` plain bytes equal `stored` unscrambled with `key`, else -1.
i32 dict_stored_equal(const u8* plain, const u8* stored, i32 count, u8 key);

// The built-in model blob: returns its size and points `out` at its first byte.
u32 embedded_model_blob(const u8** out);
