// Small bounded text tests shared by the classifier, the language guess, the hints and the read
// limit. Every probe is bounded by the length it is given: host blocks are not NUL-terminated.
#pragma once

#include "module/char_class.h"
#include "module/host_services.h"
#include "text/dictionaries.h"
#include "text/text_helpers.h"
#include "text/word_index.h"
#include "text/word_matcher.h"

namespace cls {

constexpr i32 kStream = 1;  // the classifier's word-index stream

inline i32 clamp_len(u64 n) { return n > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<i32>(n); }

// The text [at, len) begins with word id of the dictionary; false when at is past the end.
inline bool starts(const u8* text, u32 len, u32 at, i32 dictionary, i32 id) {
    if (!text || at >= len) return false;
    return dict_starts_with(text + at, clamp_len(len - at), dictionary, id);
}
inline bool starts1(const u8* text, u32 len, u32 at, i32 id) { return starts(text, len, at, 1, id); }
inline bool starts2(const u8* text, u32 len, u32 at, i32 id) { return starts(text, len, at, 2, id); }

// The word, copied into a 32-byte buffer, has a length within [min_len, max_len] and occurs in
// [region, region + len).
inline bool found(i32 dictionary, i32 id, u32 min_len, u32 max_len, const u8* region, u32 len,
                  const HostServices* s) {
    if (!region || len == 0) return false;
    u8 word[32] = {};
    i32 n = dict_copy_word(dictionary, id, word, 32);
    if (n <= 0 || static_cast<u32>(n) < min_len || static_cast<u32>(n) > max_len) return false;
    return text_find_bytes(region, clamp_len(len), word, n, s) != nullptr;
}
inline bool found_any(i32 dictionary, i32 id, const u8* region, u32 len, const HostServices* s) {
    return found(dictionary, id, 1, 31, region, len, s);
}

// Offset just after the first run of CR and LF bytes; the length when there is none or the text
// ends inside the run.
inline u32 next_line_offset(const u8* text, u32 len) {
    if (!text || len == 0) return 0;
    i32 r = text_next_line_offset(text, clamp_len(len));
    return r < 0 ? 0 : static_cast<u32>(r);
}

inline bool is_blank(u8 c) { return char_is(c, CHAR_BLANK); }
inline bool is_letter(u8 c) { return char_is(c, CHAR_LETTER); }
inline bool is_lower(u8 c) { return c >= 'a' && c <= 'z'; }
inline bool is_hex(u8 c) { return char_is(c, CHAR_HEX); }
inline u8 lower_ascii(u8 c) { return (c >= 'A' && c <= 'Z') ? static_cast<u8>(c + 32) : c; }

inline bool has_prefix(const u8* text, u32 len, const char* prefix) {
    u32 i = 0;
    for (; prefix[i]; ++i)
        if (i >= len || text[i] != static_cast<u8>(prefix[i])) return false;
    return true;
}

// Word-index stream 1 queries.
inline bool has(WordIndex* ix, i32 w, i32 a, i32 b) { return wordidx_has_in_range(ix, kStream, w, a, b); }
inline bool present(WordIndex* ix, i32 w) { return wordidx_find_next(ix, kStream, w, 0) >= 0; }
inline i32 first(WordIndex* ix, i32 w) { return wordidx_find_next(ix, kStream, w, 0); }
inline i32 next_from(WordIndex* ix, i32 w, i32 from) { return wordidx_find_next(ix, kStream, w, from); }
inline i32 count(WordIndex* ix, i32 w, i32 a, i32 b) { return wordidx_count(ix, kStream, w, a, b); }
inline i32 count_all(WordIndex* ix, i32 w) { return wordidx_count(ix, kStream, w, 0, 0); }

}  // namespace cls
