// The 128-entry character-class table (bytes of 0x80 and above belong to no class).
#pragma once

#include "module/types.h"

namespace charclass {

constexpr u32 classify(unsigned c) {
    u32 m = 0;
    if (c >= '0' && c <= '9') m |= CHAR_DIGIT | CHAR_NAME | CHAR_HEX;
    if (c >= 'A' && c <= 'Z') m |= CHAR_LETTER | CHAR_NAME | CHAR_UPPER;
    if (c >= 'a' && c <= 'z') m |= CHAR_LETTER | CHAR_NAME | CHAR_LOWER;
    if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) m |= CHAR_HEX;
    if (c == '-' || c == '.' || c == ':' || c == '_') m |= CHAR_NAME;
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ') m |= CHAR_BLANK;
    if (c == '\n' || c == '\f' || c == '\r') m |= CHAR_LINE_BREAK;
    return m;
}

struct CharClassTable {
    u32 mask[128];
    constexpr CharClassTable() : mask() {
        for (unsigned c = 0; c < 128; ++c) mask[c] = classify(c);
    }
};

inline constexpr CharClassTable kTable{};

}  // namespace charclass

// Class mask of a byte; 0 for bytes of 0x80 and above.
inline u32 char_class(u8 c) { return c < 128 ? charclass::kTable.mask[c] : 0u; }
inline bool char_is(u8 c, u32 mask) { return (char_class(c) & mask) != 0; }
