// The module's status codes in words, for messages of the command-line programs.
#pragma once

#include <cstdio>
#include <string>

#include "module/types.h"

// Turns a status code into a short phrase, falling back to its hexadecimal value when no phrase
// matches.
inline std::string status_text(Status st) {
    // The STATUS_REPORTED bits are masked off first, so a code gets the same phrase with or
    // without them.
    switch (st & ~STATUS_REPORTED) {
        case STATUS_OK: return "success";
        case STATUS_BAD_ARGUMENT: return "bad argument";
        case STATUS_NO_MEMORY: return "out of memory";
        case STATUS_UNAVAILABLE: return "host service or data unavailable";
        case STATUS_OUT_OF_RANGE: return "value out of range or nothing decoded";
        case STATUS_BAD_OPTION: return "bad option value";
        case STATUS_READ_FAILED: return "read or seek failed";
        case STATUS_WRITE_FAILED: return "short write";
        case STATUS_BAD_ENCODED_CHAR: return "bad character in an encoded script";
        default: break;
    }
    char buf[32];
    // Prints st unmasked, so STATUS_REPORTED still shows in the number.
    std::snprintf(buf, sizeof buf, "status 0x%X", st);
    return buf;
}
