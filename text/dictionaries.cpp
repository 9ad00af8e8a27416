// Access to the built-in dictionaries and model blob. The words stay scrambled in the module's
// data; they are unscrambled only into buffers the caller owns.
#include "text/dictionaries.h"

#include <cstring>

#include "data/dictionary_data.h"

namespace {

// Serves dictionary words by id from tables whose bytes are stored XORed with a key and their
// position. The public functions choose a table, by number through this lookup or dictionary 1
// directly, and pass it to shared helpers. An unknown number becomes a null table, which the
// helpers reject together with a bad id before they read lengths or offsets. Comparing scrambles
// the plain side on the fly; copying unscrambles in the caller's buffer.
const DictionaryTable* table_of(u32 dictionary)
{
    if (dictionary == DICT_1) return &g_dictionary1;
    if (dictionary == DICT_2) return &g_dictionary2;
    return nullptr;
}

// Callers pass ids of 0 or more; a negative id is refused like one past the end.
bool valid_id(const DictionaryTable* t, i32 id) { return t && id >= 0 && id < t->count; }

// Compares `count` plain bytes with stored bytes, last byte first, without unscrambling the
// stored side.
bool equal_scrambled(const u8* plain, const u8* stored, i32 count, u8 key)
{
    // The position enters the XOR modulo 256. With a key of 0x20, for example, 'b' (0x62) at index
    // 1 must be stored as 0x43. A count of 0 compares equal.
    for (i32 k = count - 1; k >= 0; --k) {
        if (stored[k] != static_cast<u8>(plain[k] ^ key ^ (k & 0xFF))) return false;
    }
    return true;
}

const u8* stored_entry(const DictionaryTable* t, i32 id, i32* out_length)
{
    if (!valid_id(t, id)) return nullptr;
    const i32 length = t->lengths[id];
    if (out_length) *out_length = length;
    // An entry without bytes gives null too, but by then the caller's length has been set to 0.
    return length > 0 ? t->bytes + t->offsets[id] : nullptr;
}

i32 copy_word(const DictionaryTable* t, i32 id, u8* buffer, i32 size)
{
    if (!valid_id(t, id) || size <= 0 || !buffer) return 0;
    const i32 length = t->lengths[id];
    // One byte is reserved for the NUL, so a 5-byte word in a buffer of 4 is cut to 3, and a size
    // of 1 yields just the NUL.
    const i32 n = length < size - 1 ? length : size - 1;
    if (n > 0) std::memcpy(buffer, t->bytes + t->offsets[id], static_cast<size_t>(n));
    for (i32 k = 0; k < n; ++k) buffer[k] = static_cast<u8>(buffer[k] ^ t->key ^ (k & 0xFF));
    buffer[n] = 0;
    return n;
}

bool starts_with(const u8* text, i32 length, const DictionaryTable* t, i32 id)
{
    if (!text || length == 0) return false;
    i32 word_length = 0;
    const u8* stored = stored_entry(t, id, &word_length);
    // The length test must precede the comparison, which reads word_length bytes of the text. It
    // also turns away negative lengths, since a stored word has at least one byte. A table whose
    // key is 0 matches nothing.
    if (!stored || length < word_length || t->key == 0) return false;
    return equal_scrambled(text, stored, word_length, t->key);
}

}  // namespace

const u8* dict_stored_entry(u32 dictionary, i32 id, i32* out_length)
{
    return stored_entry(table_of(dictionary), id, out_length);
}

const u8* dict1_stored_entry(i32 id, i32* out_length)
{
    return stored_entry(&g_dictionary1, id, out_length);
}

i32 dict_word_length(u32 dictionary, i32 id)
{
    const DictionaryTable* t = table_of(dictionary);
    return valid_id(t, id) ? t->lengths[id] : 0;
}

i32 dict1_word_length(i32 id) { return dict_word_length(DICT_1, id); }

i32 dict_copy_word(u32 dictionary, i32 id, u8* buffer, i32 size)
{
    return copy_word(table_of(dictionary), id, buffer, size);
}

i32 dict1_copy_word(i32 id, u8* buffer, i32 size)
{
    return copy_word(&g_dictionary1, id, buffer, size);
}

u8 dict_key(u32 dictionary)
{
    const DictionaryTable* t = table_of(dictionary);
    return t ? t->key : 0;
}

bool dict_starts_with(const u8* text, i32 length, u32 dictionary, i32 id)
{
    return starts_with(text, length, table_of(dictionary), id);
}

bool dict1_starts_with(const u8* text, i32 length, i32 id)
{
    return starts_with(text, length, &g_dictionary1, id);
}

i32 dict_stored_equal(const u8* plain, const u8* stored, i32 count, u8 key)
{
    // Checked before the pointers, so with nothing to compare even null arguments count as equal.
    if (count <= 0) return 0;
    if (!plain || !stored) return -1;
    return equal_scrambled(plain, stored, count, key) ? 0 : -1;
}

u32 embedded_model_blob(const u8** out)
{
    // A null out asks for the size alone; otherwise the caller gets a pointer to the blob itself,
    // not a copy.
    if (out) *out = g_model_blob;
    return g_model_blob_size;
}
