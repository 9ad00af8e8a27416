// Builds the built-in model blob at compile time from model_blob.def (layout described there).
#include <cstddef>
#include <iterator>

#include "data/dictionary_data.h"

namespace {

// Lays out the rules of model_blob.def as one constant byte array: a 32-byte header, the rule
// records with their tests directly behind them, then filler up to a fixed size. The .def is
// included once to collect the items and once more to read the settings. well_formed checks the
// items at compile time, and build relies on those limits without checking again. The hash in the
// header covers everything after the header, so it is computed last.
enum : u32 { GE = 1, LE = 2, EQ = 3, NE = 4 };
enum : u32 { ITEM_REPORT = 1, ITEM_VETO = 2, ITEM_TEST = 3 };
// The values are written into the blob as they stand, and their order matters too: has_argument
// and well_formed treat everything from SOURCE_ANY upwards as carrying text.
enum : u32 {
    SOURCE_VALUE = 1,
    SOURCE_BYTES = 2,
    SOURCE_QUERY = 3,
    SOURCE_PERCENT = 4,
    SOURCE_ANY = 5,
    SOURCE_HOLDS = 6,
    SOURCE_QUERY_PERCENT = 7
};

// One line of the .def: a rule's head or one of its tests.
struct Item {
    u32 kind;
    u32 code;           // report code; a test's source
    const char* text;   // report name; a query's argument
    u32 id;
    u32 second;
    u32 op;
    i32 operand;
};

// The settings lines expand to nothing here, so that only rule lines become array elements; the
// second inclusion swaps the roles.
#define MODEL_FORMAT(v)
#define MODEL_SIZE(v)
#define MODEL_VERSION(a, b, c, d)
#define MODEL_FILL_SEED(v)
#define MODEL_REPORT(c, n) {ITEM_REPORT, c, n, 0, 0, 0, 0},
#define MODEL_VETO() {ITEM_VETO, 0, "", 0, 0, 0, 0},
#define MODEL_VALUE(id, op, n) {ITEM_TEST, SOURCE_VALUE, "", id, 0, op, n},
#define MODEL_BYTES(id, op, n) {ITEM_TEST, SOURCE_BYTES, "", id, 0, op, n},
#define MODEL_QUERY(id, arg, op, n) {ITEM_TEST, SOURCE_QUERY, arg, id, 0, op, n},
#define MODEL_PERCENT(id, second, op, n) {ITEM_TEST, SOURCE_PERCENT, "", id, second, op, n},
#define MODEL_ANY(id, arg, op, n) {ITEM_TEST, SOURCE_ANY, arg, id, 0, op, n},
#define MODEL_HOLDS(id, arg, op, n) {ITEM_TEST, SOURCE_HOLDS, arg, id, 0, op, n},
#define MODEL_QUERY_PERCENT(id, arg, second, op, n) {ITEM_TEST, SOURCE_QUERY_PERCENT, arg, id, second, op, n},
constexpr Item kItems[] = {
#include "data/model_blob.def"
};
#undef MODEL_REPORT
#undef MODEL_VETO
#undef MODEL_VALUE
#undef MODEL_BYTES
#undef MODEL_QUERY
#undef MODEL_PERCENT
#undef MODEL_ANY
#undef MODEL_HOLDS
#undef MODEL_QUERY_PERCENT
#define MODEL_REPORT(c, n)
#define MODEL_VETO()
#define MODEL_VALUE(id, op, n)
#define MODEL_BYTES(id, op, n)
#define MODEL_QUERY(id, arg, op, n)
#define MODEL_PERCENT(id, second, op, n)
#define MODEL_ANY(id, arg, op, n)
#define MODEL_HOLDS(id, arg, op, n)
#define MODEL_QUERY_PERCENT(id, arg, second, op, n)

struct Settings {
    u32 format = 0;
    u32 size = 0;
    u16 version[4] = {};
    u32 seed = 0;
};

// The second inclusion happens inside the function body, where each settings line becomes
// assignments to s and the rule lines vanish.
constexpr Settings read_settings()
{
    Settings s;
#undef MODEL_FORMAT
#undef MODEL_SIZE
#undef MODEL_VERSION
#undef MODEL_FILL_SEED
#define MODEL_FORMAT(v) s.format = v;
#define MODEL_SIZE(v) s.size = v;
#define MODEL_VERSION(a, b, c, d) s.version[0] = a, s.version[1] = b, s.version[2] = c, s.version[3] = d;
#define MODEL_FILL_SEED(v) s.seed = v;
#include "data/model_blob.def"
    return s;
}
#undef MODEL_FORMAT
#undef MODEL_SIZE
#undef MODEL_VERSION
#undef MODEL_FILL_SEED
#undef MODEL_REPORT
#undef MODEL_VETO
#undef MODEL_VALUE
#undef MODEL_BYTES
#undef MODEL_QUERY
#undef MODEL_PERCENT
#undef MODEL_ANY
#undef MODEL_HOLDS
#undef MODEL_QUERY_PERCENT

constexpr Settings kSettings = read_settings();
constexpr u32 kSize = 31174;
constexpr u32 kHeaderSize = 32;
// The head is 8 bytes of fields plus the 32-byte name. Names stop at 31 bytes, so at least one
// zero follows each.
constexpr u32 kRuleHeadSize = 40;
constexpr u32 kTestHeadSize = 16;
constexpr u32 kNameSize = 32;
static_assert(kSettings.size == kSize, "the built-in model blob is 31174 bytes");

constexpr u32 text_length(const char* s)
{
    u32 n = 0;
    while (s[n] != 0) ++n;
    return n;
}

constexpr bool has_argument(const Item& item)
{
    return item.code == SOURCE_QUERY || item.code >= SOURCE_ANY;
}

// The argument is stored with its NUL and padded to a multiple of 4, which keeps the next record
// aligned. For 5 characters, (5 + 1 + 3) / 4 * 4 = 8, so the test takes 24 bytes.
constexpr u32 test_size(const Item& item)
{
    if (!has_argument(item)) return kTestHeadSize;
    return kTestHeadSize + (text_length(item.text) + 1 + 3) / 4 * 4;
}

// Every rule has 1..8 tests, every report a code and a name of 1..31 bytes, every query argument
// text of at most 255 bytes (alternatives: none empty), and the rules fit in the blob with room for
// no more than 128 of them.
constexpr bool well_formed()
{
    u32 rules = 0, tests = 0, total = kHeaderSize;
    for (u32 i = 0; i < std::size(kItems); ++i) {
        const Item& it = kItems[i];
        if (it.kind == ITEM_TEST) {
            if (rules == 0 || it.op < GE || it.op > NE) return false;
            if (has_argument(it) && (text_length(it.text) == 0 || text_length(it.text) > 255))
                return false;
            if (it.code >= SOURCE_ANY) {
                const u32 n = text_length(it.text);
                // '|' separates alternatives, so one at either end or two in a row would make an
                // empty alternative. The length is known to be non-zero here, so n - 1 cannot
                // wrap.
                if (it.text[0] == '|' || it.text[n - 1] == '|') return false;
                for (u32 k = 1; k < n; ++k)
                    if (it.text[k] == '|' && it.text[k - 1] == '|') return false;
            }
            ++tests;
            total += test_size(it);
            continue;
        }
        // A rule's test count is complete only when the next head appears, so the previous rule is
        // judged here and the last one in the return below.
        if (rules > 0 && (tests == 0 || tests > 8)) return false;
        if (it.kind == ITEM_REPORT &&
            (it.code == 0 || text_length(it.text) == 0 || text_length(it.text) >= kNameSize))
            return false;
        ++rules;
        tests = 0;
        total += kRuleHeadSize;
    }
    // The bound on total is what keeps all of build's record writes inside the array.
    return rules > 0 && rules <= 128 && tests > 0 && tests <= 8 && total <= kSize;
}
static_assert(well_formed(), "model_blob.def: a malformed rule");

struct Blob {
    u8 bytes[kSize];
};

// Least significant byte first: 31174 (0x79C6) is stored as C6 79 00 00.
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
    // The zeroed array supplies the NULs and padding after names and arguments, and the starting
    // value of each rule's test counter.
    Blob b{};
    b.bytes[0] = 'G', b.bytes[1] = 'W', b.bytes[2] = 'F', b.bytes[3] = 'C';
    put32(b, 4, kSettings.format);
    put32(b, 8, kHeaderSize);
    put32(b, 12, kSize);
    for (u32 i = 0; i < 4; ++i) put16(b, 24 + 2 * i, kSettings.version[i]);
    u32 at = kHeaderSize;
    u32 rules = 0;
    u32 rule_at = 0;
    for (u32 i = 0; i < std::size(kItems); ++i) {
        const Item& it = kItems[i];
        if (it.kind == ITEM_TEST) {
            // At most 16 + 256 = 272 bytes, since arguments stop at 255 characters, so it fits the
            // 16-bit size field.
            const u32 size = test_size(it);
            b.bytes[at] = static_cast<u8>(it.code);
            b.bytes[at + 1] = static_cast<u8>(it.op);
            put16(b, at + 2, static_cast<u16>(size));
            put32(b, at + 4, it.id);
            // Argument tests: its length; a query percentage adds the divisor's id above it.
            put32(b, at + 8,
                   !has_argument(it) ? it.second
                                     : text_length(it.text) | (it.code == SOURCE_QUERY_PERCENT ? it.second << 16 : 0));
            // A negative operand keeps its two's complement bits; -1 becomes four FF bytes.
            put32(b, at + 12, static_cast<u32>(it.operand));
            if (has_argument(it))
                for (u32 k = 0; it.text[k] != 0; ++k) b.bytes[at + 16 + k] = static_cast<u8>(it.text[k]);
            // The rule head is patched as its tests arrive: byte 1 counts them and bytes 2..3 hold
            // the record's size so far. One test without an argument gives 40 + 16 = 56; eight of
            // the largest give 2216, still within 16 bits.
            b.bytes[rule_at + 1]++;
            at += size;
            put16(b, rule_at + 2, static_cast<u16>(at - rule_at));
            continue;
        }
        // Remembered so that the tests that follow can update this head.
        rule_at = at;
        ++rules;
        b.bytes[at] = static_cast<u8>(it.kind == ITEM_REPORT ? 1 : 2);
        put32(b, at + 4, it.code);
        for (u32 k = 0; it.text[k] != 0; ++k) b.bytes[at + 8 + k] = static_cast<u8>(it.text[k]);
        at += kRuleHeadSize;
        put16(b, rule_at + 2, static_cast<u16>(kRuleHeadSize));
    }
    put32(b, 16, rules);
    // The space left after the last rule is filled from a xorshift generator, one low byte per
    // step. Seed 1 steps to 0x42021 and yields 0x21 first; a zero seed would yield only zeros.
    u32 x = kSettings.seed;
    for (; at < kSize; ++at) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b.bytes[at] = static_cast<u8>(x);
    }
    // 32-bit FNV-1a over the rules and the filler, so it must run after both are written. The
    // header is left out, which lets the result be stored there without changing what was hashed.
    u32 hash = 2166136261u;
    for (u32 i = kHeaderSize; i < kSize; ++i) hash = (hash ^ b.bytes[i]) * 16777619u;
    put32(b, 20, hash);
    return b;
}

// constexpr forces the whole build to happen during compilation and gives the bytes static storage
// for the exported pointer.
constexpr Blob kBlob = build();

}  // namespace

// A const at namespace scope is local to its file by default; the extern declarations in the
// header are what make these two visible elsewhere.
const u8* const g_model_blob = kBlob.bytes;
const u32 g_model_blob_size = kSize;
