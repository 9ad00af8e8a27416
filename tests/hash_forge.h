// Texts whose host hash is chosen: four forged bytes at the end of a prefix.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/test_host.h"

// The host hash's table rows, and for each top byte the row that has it (the reflected CRC-32's
// rows differ in their top bytes, so a step can be run backwards).
struct CrcRows {
    u32 table[256];
    u8 by_top[256];
};

inline CrcRows crc_rows() {
    CrcRows rows;
    for (u32 i = 0; i < 256; ++i) {
        u32 c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        rows.table[i] = c;
        rows.by_top[c >> 24] = static_cast<u8>(i);
    }
    return rows;
}

// `prefix` followed by four bytes chosen so that the host's hash of the whole (the test host's
// reflected CRC-32, register seeded with all ones, no final inversion) is `target`.
inline std::string forge_hash(const std::string& prefix, u32 target) {
    const CrcRows rows = crc_rows();
    const u32 before = test_host_crc32(0xFFFFFFFFu, prefix.data(), static_cast<u32>(prefix.size()));
    // Four steps over zero bytes are invertible: each step's top byte names its table row.
    u32 x = target;
    for (int k = 0; k < 4; ++k) {
        const u8 row = rows.by_top[x >> 24];
        x = ((x ^ rows.table[row]) << 8) | row;
    }
    const u32 tail = x ^ before;
    std::string out = prefix;
    for (int k = 0; k < 4; ++k) out += static_cast<char>((tail >> (8 * k)) & 0xFF);
    EXPECT_EQ(test_host_crc32(0xFFFFFFFFu, out.data(), static_cast<u32>(out.size())), target);
    return out;
}

// `stem` (at most 10 bytes), a 5-digit counter and four forged bytes that are lower-case letters or
// digits (they pass normalisation unchanged), whose host hash is `target`.
inline std::string forge_printable(const std::string& stem, u32 target) {
    for (u32 k = 0; k < 1000000; ++k) {
        char counter[16];
        std::snprintf(counter, sizeof counter, "%05u", k);
        const std::string h = forge_hash(stem + counter, target);
        bool ok = true;
        for (size_t i = h.size() - 4; i < h.size(); ++i)
            ok = ok && ((h[i] >= 'a' && h[i] <= 'z') || (h[i] >= '0' && h[i] <= '9'));
        if (ok) return h;
    }
    ADD_FAILURE() << "no printable text";
    return "";
}
