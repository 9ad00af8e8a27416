// Builds the built-in model blob at compile time from model_blob.def (layout described there).
#include <cstddef>
#include <iterator>

#include "data/dictionary_data.h"

namespace {

#define MODEL_FORMAT(v)
#define MODEL_SIZE(v)
#define MODEL_VERSION(a, b, c, d)
#define MODEL_REPORT(t, c, n)
#define MODEL_FILL_SEED(v)

struct Term {
    u32 id;
    i32 weight;
};
#define MODEL_TERM(id, w) {id, w},
constexpr Term kTerms[] = {
#include "data/model_blob.def"
};
#undef MODEL_TERM
#define MODEL_TERM(id, w)

struct Settings {
    u32 format = 0;
    u32 size = 0;
    u16 version[4] = {};
    i32 threshold = 0;
    u32 code = 0;
    const char* name = "";
    u32 seed = 0;
};

constexpr Settings read_settings()
{
    Settings s;
#undef MODEL_FORMAT
#undef MODEL_SIZE
#undef MODEL_VERSION
#undef MODEL_REPORT
#undef MODEL_FILL_SEED
#define MODEL_FORMAT(v) s.format = v;
#define MODEL_SIZE(v) s.size = v;
#define MODEL_VERSION(a, b, c, d) s.version[0] = a, s.version[1] = b, s.version[2] = c, s.version[3] = d;
#define MODEL_REPORT(t, c, n) s.threshold = t, s.code = c, s.name = n;
#define MODEL_FILL_SEED(v) s.seed = v;
#include "data/model_blob.def"
    return s;
}
#undef MODEL_FORMAT
#undef MODEL_SIZE
#undef MODEL_VERSION
#undef MODEL_REPORT
#undef MODEL_FILL_SEED
#undef MODEL_TERM

constexpr Settings kSettings = read_settings();
constexpr u32 kSize = 31174;
constexpr u32 kHeaderSize = 32;
constexpr u32 kTermsOffset = 72;
static_assert(kSettings.size == kSize, "the built-in model blob is 31174 bytes");
static_assert(kTermsOffset + 8 * std::size(kTerms) <= kSize, "terms fit in the blob");

struct Blob {
    u8 bytes[kSize];
};

constexpr void put32(Blob& b, u32 at, u32 v)
{
    for (u32 i = 0; i < 4; ++i) b.bytes[at + i] = static_cast<u8>(v >> (8 * i));
}

constexpr void put16(Blob& b, u32 at, u16 v)
{
    b.bytes[at] = static_cast<u8>(v);
    b.bytes[at + 1] = static_cast<u8>(v >> 8);
}

constexpr Blob build()
{
    Blob b{};
    b.bytes[0] = 'G', b.bytes[1] = 'W', b.bytes[2] = 'F', b.bytes[3] = 'C';
    put32(b, 4, kSettings.format);
    put32(b, 8, kHeaderSize);
    put32(b, 12, kSize);
    put32(b, 16, static_cast<u32>(std::size(kTerms)));
    for (u32 i = 0; i < 4; ++i) put16(b, 24 + 2 * i, kSettings.version[i]);
    put32(b, 32, static_cast<u32>(kSettings.threshold));
    put32(b, 36, kSettings.code);
    for (u32 i = 0; i < 31 && kSettings.name[i] != 0; ++i)
        b.bytes[40 + i] = static_cast<u8>(kSettings.name[i]);
    u32 at = kTermsOffset;
    for (const Term& t : kTerms) {
        put32(b, at, t.id);
        put32(b, at + 4, static_cast<u32>(t.weight));
        at += 8;
    }
    u32 x = kSettings.seed;
    for (; at < kSize; ++at) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b.bytes[at] = static_cast<u8>(x);
    }
    u32 hash = 2166136261u;
    for (u32 i = kHeaderSize; i < kSize; ++i) hash = (hash ^ b.bytes[i]) * 16777619u;
    put32(b, 20, hash);
    return b;
}

constexpr Blob kBlob = build();

}  // namespace

const u8* const g_model_blob = kBlob.bytes;
const u32 g_model_blob_size = kSize;
