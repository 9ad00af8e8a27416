// Basic types shared by every part of the module.
#pragma once

#include <cstddef>
#include <cstdint>

using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;
using u64 = uint64_t;
using i8 = int8_t;
using i16 = int16_t;
using i32 = int32_t;
using i64 = int64_t;

// 32-bit status word: 0 is success, a status is a failure when its low 10 bits are set.
using Status = u32;

enum : Status {
    STATUS_OK = 0,
    STATUS_BAD_ARGUMENT = 0x800001,
    STATUS_NO_MEMORY = 0x800002,
    STATUS_UNAVAILABLE = 0x800003,
    STATUS_OUT_OF_RANGE = 0x800004,
    STATUS_BAD_OPTION = 0x800005,
    STATUS_READ_FAILED = 0x80000B,
    STATUS_WRITE_FAILED = 0x80000C,
    STATUS_BAD_ENCODED_CHAR = 0x80001E,
    // A failed script parse: carries no failure bits.
    STATUS_PARSE_FAILED = 0x1000000,
    // A detection was reported (scan) or a simple rule matched (rule engine).
    STATUS_REPORTED = 0x80000000u,
    STATUS_RULE_MATCH = 0x80000000u,
};

inline bool status_failed(Status s) { return (s & 0x3FFu) != 0; }

// The byte string used everywhere. Normalised and cleaned-up texts are NUL-terminated one byte
// past the length.
struct ByteSpan {
    u8* data;
    u32 length;
};

// Handles the host passes as words: pointer-sized in every build.
using HostContext = void*;
using HostHandle = void*;
using HostObject = void*;
using HostPool = void*;

// The kind of signature at an object's head (0..19), as the classifier finds it.
using SignatureCode = i32;

// Character classes of the 128 ASCII bytes.
enum : u32 {
    CHAR_DIGIT = 0x01,
    CHAR_LETTER = 0x02,
    CHAR_NAME = 0x04,
    CHAR_BLANK = 0x08,
    CHAR_LINE_BREAK = 0x10,
    CHAR_LOWER = 0x20,
    CHAR_UPPER = 0x40,
    CHAR_HEX = 0x80,
};

// The layout checks of records shared with the host hold for the 32-bit target only.
#if UINTPTR_MAX == 0xFFFFFFFFu
#define NORVELTA_32BIT 1
#define LAYOUT_ASSERT(cond) static_assert(cond, #cond)
#else
#define NORVELTA_32BIT 0
#define LAYOUT_ASSERT(cond) static_assert(true, "")
#endif

#if defined(_WIN32)
#define NORVELTA_EXPORT extern "C" __declspec(dllexport)
#else
#define NORVELTA_EXPORT extern "C" __attribute__((visibility("default")))
#endif
