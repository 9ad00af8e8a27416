// The dictionary functions and the checker of the vocabulary in data/*.def.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "text/dictionaries.h"

namespace {

// Checks the dictionary lookup functions and the word lists they serve. The word tables are
// compiled in a second time as plain text, giving kWords1 and kWords2 as the expected values for
// what the functions return. A table of constraints is then included repeatedly, with macros that
// pick out one kind of line per read, and each resulting list drives one vocabulary test. Those
// tests read words through the functions, so a changed word that breaks a constraint fails with
// its id.
struct PlainWord {
    int id;
    std::string text;
};

// Plain arrays first: an initializer list of thousands of strings is very slow to compile.
struct RawWord {
    int id;
    const char* text;
    size_t size;
};
// The key line of a word table expands to nothing here, so it adds no element to the arrays. The
// tests get the key from dict_key instead.
#define DICT_KEY(k)
// sizeof minus one drops only the terminating NUL, so a NUL inside a word would still be counted.
// The trailing comma lets the table lines stand directly in the initializer.
#define W(id, text) {id, text, sizeof(text) - 1},
constexpr RawWord kRaw1[] = {
#include "data/dictionary1.def"
};
constexpr RawWord kRaw2[] = {
#include "data/dictionary2.def"
};
#undef W
#undef DICT_KEY

// N is deduced from the array, so the table can grow without a count kept here. Building each
// string from pointer and size keeps an embedded NUL, which GlobalRules can then report.
template <size_t N>
std::vector<PlainWord> plain_words(const RawWord (&raw)[N])
{
    std::vector<PlainWord> words;
    for (const RawWord& r : raw) words.push_back({r.id, std::string(r.text, r.size)});
    return words;
}
// Tests index this list by id - 1, as in kWords1[1723] for word 1724, so the table has to list its
// ids in order from 1 without gaps.
const std::vector<PlainWord> kWords1 = plain_words(kRaw1);
const std::vector<PlainWord> kWords2 = plain_words(kRaw2);

// Several lists below reuse this struct and give min and max another meaning: kNonLetterAt keeps a
// byte offset in min, and kNearEnd keeps a distance from the end in max.
struct Bound {
    u32 dictionary;
    int id;
    int min;
    int max;  // 0: no upper bound
};
// A word that must not hold another's text.
struct Exclusion {
    u32 dictionary;
    int id;
    u32 other_dictionary;
    int other;
};
// A word tested at an offset from a found dictionary-1 word.
struct Agreement {
    int found;
    int offset;
    u32 dictionary;
    int id;
};
// Counts of a word in a bounded text: n times in at most max bytes, or more than length / k.
struct WordCount {
    int id;
    int times;
    int max;  // 0: a ratio, `times` is k
};
// Dictionary-1 words that must fit a window together (see data/word_bounds.def); Block2 is a block of
// dictionary-2 words.
enum class Fit { Sequence, Within, Block, Block2 };
// For a chain, window is the number of bytes it may span. The order of words matters for Sequence
// and Within, because the last word is measured differently from those before it.
struct WordFit {
    Fit kind;
    int window;
    std::vector<int> words;
};

// data/word_bounds.def is read once per kind of line; the other kinds expand to nothing.
#define BOUND(d, id, lo, hi) {d, id, lo, hi},
// All kinds except BOUND are empty for this first read. A new kind of line needs a definition,
// empty or not, ahead of each include of the table, or its lines would be left as plain text
// inside the initializer.
#define EXCLUDES(d, id, d2, id2)
#define SEQ(window, ...)
#define WITHIN(window, ...)
#define BLOCK(max, ...)
#define BLOCK2(max, ...)
#define AGREES(w, offset, d, id)
#define TIMES(w, n, max)
#define RATIO(w, k)
#define LOWER(d, id)
#define HEX(d, id)
#define NONLETTER(w, offset)
#define NEAR_END(w, n)
#define BEGINS(d, id, text)
const std::vector<Bound> kBounds = {
#include "data/word_bounds.def"
};
#undef BOUND
#undef EXCLUDES
// A macro has to be undefined before it gets a different body. From here on, the kind just read
// goes back to nothing and the next kind gets a body that forms one list element.
#define BOUND(d, id, lo, hi)
#define EXCLUDES(d, id, d2, id2) {d, id, d2, id2},
const std::vector<Exclusion> kExclusions = {
#include "data/word_bounds.def"
};
#undef EXCLUDES
#undef SEQ
#undef WITHIN
#undef BLOCK
#define EXCLUDES(d, id, d2, id2)
// The ids arrive as variable arguments and become the braced list for the vector, so SEQ(40, 7, 8,
// 9) turns into {Fit::Sequence, 40, {7, 8, 9}}.
#define SEQ(window, ...) {Fit::Sequence, window, {__VA_ARGS__}},
#define WITHIN(window, ...) {Fit::Within, window, {__VA_ARGS__}},
#undef BLOCK2
#define BLOCK(max, ...) {Fit::Block, max, {__VA_ARGS__}},
#define BLOCK2(max, ...) {Fit::Block2, max, {__VA_ARGS__}},
const std::vector<WordFit> kFits = {
#include "data/word_bounds.def"
};
#undef SEQ
#undef WITHIN
#undef BLOCK
#undef BLOCK2
#define BLOCK2(max, ...)
#undef AGREES
#define SEQ(window, ...)
#define WITHIN(window, ...)
#define BLOCK(max, ...)
#define AGREES(w, offset, d, id) {w, offset, d, id},
const std::vector<Agreement> kAgreements = {
#include "data/word_bounds.def"
};
#undef AGREES
#undef TIMES
#undef RATIO
#define AGREES(w, offset, d, id)
#define TIMES(w, n, max) {w, n, max},
// The 0 in the last field marks a ratio. CountsFitTheirTexts picks its rule by that value, so a
// TIMES line must have a max above 0.
#define RATIO(w, k) {w, k, 0},
const std::vector<WordCount> kCounts = {
#include "data/word_bounds.def"
};
#undef TIMES
#undef RATIO
#undef LOWER
#define TIMES(w, n, max)
#define RATIO(w, k)
#define LOWER(d, id) {d, id, 0, 0},
// Words tested on normalised text (the bound fields unused).
const std::vector<Bound> kLowerCase = {
#include "data/word_bounds.def"
};
#undef LOWER
#undef HEX
#define LOWER(d, id)
#define HEX(d, id) {d, id, 0, 0},
// Words read as the head of a run of hex digits (the bound fields unused).
const std::vector<Bound> kHexWords = {
#include "data/word_bounds.def"
};
#undef HEX
#undef NONLETTER
#define HEX(d, id)
#define NONLETTER(w, offset) {1, w, offset, 0},
// Dictionary-1 words whose byte at `offset` (the bound's low field) a rule reads as no letter.
const std::vector<Bound> kNonLetterAt = {
#include "data/word_bounds.def"
};
#undef NONLETTER
#undef NEAR_END
#define NONLETTER(w, offset)
#define NEAR_END(w, n) {1, w, 0, n},
// Dictionary-1 words found fewer than `n` bytes (the bound's high field) before the text's end.
const std::vector<Bound> kNearEnd = {
#include "data/word_bounds.def"
};
#undef NEAR_END
#undef BEGINS
#define NEAR_END(w, n)
#define BEGINS(d, id, text) {d, id, text},
// Words whose first bytes a rule tests before the word itself.
struct Beginning {
    // The text carries no length and is measured with strlen when compared, so it cannot contain a
    // NUL.
    u32 dictionary;
    int id;
    const char* text;
};
const std::vector<Beginning> kBeginnings = {
#include "data/word_bounds.def"
};
#undef BEGINS
#undef NEAR_END
#undef NONLETTER
#undef HEX
#undef TIMES
#undef RATIO
#undef LOWER
#undef BOUND
#undef EXCLUDES
#undef SEQ
#undef WITHIN
#undef BLOCK
#undef BLOCK2
#undef AGREES

// Reads a word back through the stored form. The 128 bytes exceed the longest lengths GlobalRules
// allows, 84 and 63, so nothing is cut. A bad id or dictionary yields an empty string, which is
// why many callers first assert that the result is not empty.
std::string word(u32 dictionary, i32 id)
{
    u8 buffer[128];
    const i32 n = dict_copy_word(dictionary, id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

const u8* bytes(const std::string& s) { return reinterpret_cast<const u8*>(s.data()); }

// ---- Functions --------------------------------------------------------------------------------

TEST(Dictionaries, CopyWordCutsToTheBufferAndAlwaysTerminates)
{
    const i32 length = dict_word_length(DICT_1, 1724);
    ASSERT_GT(length, 0);
    // The extra bytes, like the rest, start as 0xEE, so a write past the given size shows up as a
    // changed byte.
    std::vector<u8> buffer(static_cast<size_t>(length) + 8, 0xEE);

    // With size 1 there is room only for the terminator: no character is copied, byte 0 becomes
    // NUL and byte 1 keeps its fill.
    EXPECT_EQ(dict_copy_word(DICT_1, 1724, buffer.data(), 1), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 0xEE);

    EXPECT_EQ(dict_copy_word(DICT_1, 1724, buffer.data(), length + 1), length);
    EXPECT_EQ(buffer[static_cast<size_t>(length)], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data())), kWords1[1723].text);

    // One byte less than word plus terminator costs the last character, not the NUL. The return
    // value counts the bytes copied, so it is length - 1 here.
    EXPECT_EQ(dict_copy_word(DICT_1, 1724, buffer.data(), length), length - 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data())),
              kWords1[1723].text.substr(0, static_cast<size_t>(length - 1)));

    // Dictionary-2 word 493 is the one word a 63-byte buffer cannot hold whole.
    u8 name[63];
    EXPECT_EQ(dict_copy_word(DICT_2, 493, name, sizeof name), 62);
    EXPECT_EQ(name[62], 0);
}

TEST(Dictionaries, OutOfRangeArgumentsWriteNothing)
{
    u8 buffer[16];
    std::memset(buffer, 0xEE, sizeof buffer);
    struct Case {
        u32 dictionary;
        i32 id;
        i32 size;
    };
    // 1725 and 579 are one past the last ids, and 0 and 3 are no dictionaries. In these cases not
    // even a terminator is written, so a caller cannot rely on the buffer after a result of 0.
    // Both ids move when a word is added.
    const Case cases[] = {
        {3, 1, 16},  {0, 1, 16},   {DICT_1, 1725, 16}, {DICT_2, 579, 16},
        {DICT_1, 1, 0}, {DICT_1, 1, -5}, {DICT_1, -1, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dict_copy_word(c.dictionary, c.id, buffer, c.size), 0) << c.dictionary << "/" << c.id;
        EXPECT_EQ(buffer[0], 0xEE) << c.dictionary << "/" << c.id;
    }
    EXPECT_EQ(dict1_copy_word(1725, buffer, 16), 0);
    EXPECT_EQ(dict_copy_word(DICT_1, 1, nullptr, 16), 0);
    EXPECT_EQ(buffer[0], 0xEE);

    // The 77 shows that a failed lookup leaves the length argument as it was. A caller that
    // ignores the null result would go on with its old value.
    i32 length = 77;
    EXPECT_EQ(dict1_stored_entry(1725, &length), nullptr);
    EXPECT_EQ(dict_stored_entry(3, 1, &length), nullptr);
    EXPECT_EQ(dict_stored_entry(DICT_2, 579, &length), nullptr);
    EXPECT_EQ(dict1_stored_entry(-1, &length), nullptr);
    EXPECT_EQ(length, 77);

    EXPECT_EQ(dict1_word_length(1725), 0);
    EXPECT_EQ(dict_word_length(DICT_2, 579), 0);
    EXPECT_EQ(dict_word_length(3, 1), 0);
    EXPECT_EQ(dict_key(3), 0);
    EXPECT_EQ(dict_key(0), 0);
}

TEST(Dictionaries, EntryZeroIsEmpty)
{
    // Id 0 counts as a valid entry without text, unlike an id out of range. The pointer is null in
    // both cases, but here the length is set to 0 and a copy does write its terminator.
    i32 length = 77;
    EXPECT_EQ(dict1_stored_entry(0, &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(dict_word_length(DICT_2, 0), 0);
    u8 buffer[8];
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(dict_copy_word(DICT_2, 0, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], 0);
    const u8 text[] = "anything";
    // An empty word is not treated as a prefix of every text; a test against entry 0 fails.
    EXPECT_FALSE(dict1_starts_with(text, 8, 0));
    EXPECT_FALSE(dict_starts_with(text, 8, DICT_2, 0));
}

TEST(Dictionaries, StoredFormIsScrambledWithKeyAndIndex)
{
    for (u32 dictionary : {DICT_1, DICT_2}) {
        const u8 key = dict_key(dictionary);
        // dict_key answers 0 for an unknown dictionary, so a real key must be something else.
        ASSERT_NE(key, 0);
        // Word 493 is the 63-byte one, so for dictionary 2 the index part of the scrambling is
        // checked up to 62.
        const i32 id = dictionary == DICT_1 ? 1232 : 493;
        const std::string plain = (dictionary == DICT_1 ? kWords1 : kWords2)[id - 1].text;
        i32 length = 0;
        const u8* stored = dict_stored_entry(dictionary, id, &length);
        ASSERT_NE(stored, nullptr);
        ASSERT_EQ(length, static_cast<i32>(plain.size()));
        // Each byte is combined with the key and with its own position. A 'c' (0x63) at position 2
        // is stored as 0x61 ^ key, so equal letters at different positions are stored differently.
        for (i32 k = 0; k < length; ++k)
            EXPECT_EQ(stored[k], static_cast<u8>(plain[k] ^ key ^ k)) << k;
    }
    EXPECT_NE(dict_key(DICT_1), dict_key(DICT_2));
}

TEST(Dictionaries, PrefixTest)
{
    const std::string w = kWords1[1232 - 1].text;
    const std::string longer = w + ".write(x)";
    EXPECT_TRUE(dict1_starts_with(bytes(w), static_cast<i32>(w.size()), 1232));
    EXPECT_TRUE(dict1_starts_with(bytes(longer), static_cast<i32>(longer.size()), 1232));
    EXPECT_TRUE(dict_starts_with(bytes(longer), static_cast<i32>(longer.size()), DICT_1, 1232));
    // The bytes present agree, but the text is one byte short.
    EXPECT_FALSE(dict1_starts_with(bytes(w), static_cast<i32>(w.size()) - 1, 1232));
    EXPECT_FALSE(dict1_starts_with(bytes(w), -1, 1232));
    EXPECT_FALSE(dict1_starts_with(nullptr, 10, 1232));
    EXPECT_FALSE(dict1_starts_with(bytes(w), 0, 1232));
    std::string changed = longer;
    // Flipping bit 0x20 changes the case of a letter. Word 1232 starts with 'd', so the text now
    // starts with 'D' and must not match: the comparison respects case.
    changed[0] ^= 0x20;
    EXPECT_FALSE(dict1_starts_with(bytes(changed), static_cast<i32>(changed.size()), 1232));
    changed = longer;
    // Only the last byte of the word differs now, which catches a comparison that stops one byte
    // early.
    changed[w.size() - 1] ^= 1;
    EXPECT_FALSE(dict1_starts_with(bytes(changed), static_cast<i32>(changed.size()), 1232));
    EXPECT_FALSE(dict_starts_with(bytes(longer), static_cast<i32>(longer.size()), 3, 1232));
    EXPECT_FALSE(dict1_starts_with(bytes(longer), static_cast<i32>(longer.size()), 1725));

    const std::string pdf = kWords2[430 - 1].text + "1.7\n";
    EXPECT_TRUE(dict_starts_with(bytes(pdf), static_cast<i32>(pdf.size()), DICT_2, 430));
}

TEST(Dictionaries, StoredEqual)
{
    i32 length = 0;
    const u8* stored = dict1_stored_entry(189, &length);
    ASSERT_NE(stored, nullptr);
    const std::string w = kWords1[189 - 1].text;
    const u8 key = dict_key(DICT_1);
    EXPECT_EQ(dict_stored_equal(bytes(w), stored, length, key), 0);
    // A key that is off by one bit changes every decoded byte, so text that matched a moment ago
    // no longer does.
    EXPECT_EQ(dict_stored_equal(bytes(w), stored, length, static_cast<u8>(key ^ 1)), -1);
    std::string other = w;
    other[0] = '#';
    EXPECT_EQ(dict_stored_equal(bytes(other), stored, length, key), -1);
    // Length 0 compares nothing and counts as equal, even though the first bytes differ. Callers
    // have to rule out an empty entry themselves.
    EXPECT_EQ(dict_stored_equal(bytes(other), stored, 0, key), 0);
    EXPECT_EQ(dict_stored_equal(nullptr, stored, length, key), -1);
}

TEST(Dictionaries, EmbeddedModelBlob)
{
    const u8* blob = nullptr;
    // The size is pinned here, again in the header field at offset 12, and as the end of the hash
    // loop. A new blob means changing all of these together.
    ASSERT_EQ(embedded_model_blob(&blob), 31174u);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(std::memcmp(blob, "GWFC", 4), 0);
    // Four 16-bit numbers, low byte first, at offsets 24 to 31, directly ahead of the hashed part.
    const u16 version[4] = {8, 3, 7, 490};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(blob[24 + 2 * i] | (blob[25 + 2 * i] << 8), version[i]) << i;
    // Header fields of our format and its checksum.
    auto u32_at = [&](u32 at) {
        // Bytes are joined low byte first. The top byte is widened to unsigned before its shift,
        // since shifting a value of 0x80 or more by 24 would not fit a signed int.
        return static_cast<u32>(blob[at] | blob[at + 1] << 8 | blob[at + 2] << 16) |
               static_cast<u32>(blob[at + 3]) << 24;
    };
    EXPECT_EQ(u32_at(8), 32u);
    EXPECT_EQ(u32_at(12), 31174u);
    // This is 32-bit FNV-1a, wrapping on overflow. It starts at byte 32, so the header is left
    // out, including the hash itself at offset 20. A header change therefore does not alter the
    // hash, while a change to any later byte does.
    u32 hash = 2166136261u;
    for (u32 i = 32; i < 31174; ++i) hash = (hash ^ blob[i]) * 16777619u;
    EXPECT_EQ(u32_at(20), hash);
    // A null argument is allowed and still gives the size.
    EXPECT_EQ(embedded_model_blob(nullptr), 31174u);
}

// ---- Vocabulary checker ---------------------------------------------------------------------------

TEST(Vocabulary, EveryWordReadsBackThroughTheStoredForm)
{
    // The counts are fixed on purpose of the id checks elsewhere: 1724 and 578 are the last valid
    // ids. Adding a word means updating these and the one-past-the-end ids 1725 and 579.
    ASSERT_EQ(kWords1.size(), 1724u);
    ASSERT_EQ(kWords2.size(), 578u);
    for (const PlainWord& w : kWords1) {
        EXPECT_EQ(dict1_word_length(w.id), static_cast<i32>(w.text.size())) << w.id;
        EXPECT_EQ(word(DICT_1, w.id), w.text) << w.id;
    }
    for (const PlainWord& w : kWords2) {
        {
            EXPECT_EQ(word(DICT_2, w.id), w.text) << w.id;
        }
    }
}

// A word that repeats itself with a period of at most half its length ("abab") overlaps itself in
// long runs of that pattern.
bool self_overlapping(const std::string& s)
{
    // A period p means each byte equals the one p places before it. "abab" has p = 2 and is
    // reported. "aba" also has period 2, but that is more than half of its 3 bytes, so only p = 1
    // is tried and the word passes.
    for (size_t p = 1; p <= s.size() / 2; ++p) {
        bool periodic = true;
        for (size_t i = p; i < s.size() && periodic; ++i) periodic = s[i] == s[i - p];
        if (periodic) return true;
    }
    return false;
}

TEST(Vocabulary, GlobalRules)
{
    // Each dictionary has its own set, so the same text may appear once in both but not twice in
    // one.
    std::set<std::string> seen1, seen2;
    int short_words = 0;
    for (const PlainWord& w : kWords1) {
        const std::string& t = w.text;
        EXPECT_TRUE(t.size() >= 3 && t.size() <= 84) << w.id;
        EXPECT_TRUE(seen1.insert(t).second) << "duplicate dictionary-1 word " << w.id << " " << t;
        for (char c : t) {
            // Dictionary-1 words may hold printable ASCII without capitals, plus the line feed. A
            // tab, a carriage return or a byte of 0x80 and above fails, whether char is signed or
            // not.
            const bool ok = c == '\n' || (c >= 0x20 && c <= 0x7E && !(c >= 'A' && c <= 'Z'));
            EXPECT_TRUE(ok) << "dictionary-1 word " << w.id << " byte " << static_cast<int>(c);
        }
        if (t.size() <= 5) ++short_words;
        EXPECT_FALSE(self_overlapping(t)) << w.id << " " << t;
    }
    // Swapping a word of up to 5 bytes for a longer one, or the reverse, changes this total and
    // fails the test even if the other rules hold.
    EXPECT_EQ(short_words, 379);

    int longest = 0;
    for (const PlainWord& w : kWords2) {
        const std::string& t = w.text;
        EXPECT_TRUE(t.size() >= 1 && t.size() <= 63) << w.id;
        EXPECT_TRUE(seen2.insert(t).second) << "duplicate dictionary-2 word " << w.id << " " << t;
        EXPECT_EQ(t.find('\0'), std::string::npos) << w.id;
        // Only word 493 may reach the full 63 bytes. Together with the final count this also
        // requires it to stay that long, which the 63-byte buffer case in the copy test depends
        // on.
        if (t.size() == 63) {
            EXPECT_EQ(w.id, 493);
            ++longest;
        }
    }
    EXPECT_EQ(longest, 1);
}

TEST(Vocabulary, LengthBounds)
{
    ASSERT_FALSE(kBounds.empty());
    for (const Bound& b : kBounds) {
        const i32 n = dict_word_length(b.dictionary, b.id);
        EXPECT_GE(n, b.min) << "dictionary " << b.dictionary << " word " << b.id;
        // A max of 0 means there is no upper limit, so only the minimum is checked.
        if (b.max > 0) {
            EXPECT_LE(n, b.max) << "dictionary " << b.dictionary << " word " << b.id;
        }
    }
}

TEST(Vocabulary, ExcludedTexts)
{
    for (const Exclusion& e : kExclusions) {
        const std::string w = word(e.dictionary, e.id);
        const std::string other = word(e.other_dictionary, e.other);
        // An empty text is found at position 0 of any string. Stopping here reports a bad id as
        // such, not as a word that holds another.
        ASSERT_FALSE(other.empty()) << e.other_dictionary << "/" << e.other;
        EXPECT_EQ(w.find(other), std::string::npos)
            << "dictionary " << e.dictionary << " word " << e.id << " holds " << e.other_dictionary << "/" << e.other;
    }
}

// Chains written back to back: every word but the last must end inside the window (the last one
// only has to start there; a block holds every word whole).
TEST(Vocabulary, ChainsFitTheirWindows)
{
    ASSERT_FALSE(kFits.empty());
    for (const WordFit& f : kFits) {
        ASSERT_FALSE(f.words.empty());
        i32 need = 0;
        for (size_t k = 0; k < f.words.size(); ++k) {
            const i32 n =
                f.kind == Fit::Block2 ? dict_word_length(DICT_2, f.words[k]) : dict1_word_length(f.words[k]);
            EXPECT_GT(n, 0) << f.words[k];
            // For words of 5, 4 and 6 bytes, a Sequence needs 5 + 4 = 9 and leaves out the last,
            // while a Block adds all three and needs 15.
            if (k + 1 < f.words.size() || f.kind == Fit::Block || f.kind == Fit::Block2) need += n;
        }
        // Within wants the last word to start strictly inside the window, hence one byte more. In
        // the 5, 4, 6 example it needs 10, where a Sequence may have its last word start exactly
        // at the window's end.
        if (f.kind == Fit::Within) need += 1;
        std::string list;
        for (int w : f.words) {
            list += ' ';
            list += std::to_string(w);
        }
        EXPECT_LE(need, f.window) << "window " << f.window << ":" << list;
    }
}

// The tested word starts `offset` bytes from the found word's start, before it when negative.
TEST(Vocabulary, PrefixTestsAgreeWithTheFoundWord)
{
    ASSERT_FALSE(kAgreements.empty());
    bool before = false;
    for (const Agreement& a : kAgreements) {
        const std::string found = word(DICT_1, a.found);
        const std::string tested = word(a.dictionary, a.id);
        ASSERT_FALSE(found.empty()) << a.found;
        ASSERT_FALSE(tested.empty()) << a.dictionary << "/" << a.id;
        // The overlap: found[f..) against tested[t..).
        const size_t f = a.offset >= 0 ? static_cast<size_t>(a.offset) : 0;
        // With offset 3, "abcdef" and "defgh" are compared from f = 3 and t = 0 over min(3, 5) = 3
        // bytes, "def". With offset -2, found "abcd" and tested "xyabc" use f = 0 and t = 2 and
        // share "abc".
        const size_t t = a.offset >= 0 ? 0 : static_cast<size_t>(-a.offset);
        before = before || a.offset < 0;
        // The two words do not overlap at this offset, so they cannot contradict each other.
        if (f >= found.size() || t >= tested.size()) continue;
        const size_t n = std::min(found.size() - f, tested.size() - t);
        EXPECT_EQ(found.compare(f, n, tested, t, n), 0)
            << "word " << a.found << " \"" << found << "\" at " << a.offset << " against dictionary "
            << a.dictionary << " word " << a.id << " \"" << tested << "\"";
    }
    // Makes sure the table still has a negative offset; otherwise the branch for words that start
    // earlier would go untested.
    EXPECT_TRUE(before);
}

// A word that must start fewer than n bytes before the end of the text is shorter than n bytes.
TEST(Vocabulary, WordsFoundNearTheEndFitBeforeIt)
{
    ASSERT_FALSE(kNearEnd.empty());
    for (const Bound& b : kNearEnd) EXPECT_LT(dict1_word_length(b.id), b.max) << "word " << b.id;
}

TEST(Vocabulary, WordsBeginWithTheBytesTestedBeforeThem)
{
    ASSERT_FALSE(kBeginnings.empty());
    for (const Beginning& b : kBeginnings) {
        const std::string w = word(b.dictionary, b.id);
        // compare clips the range to the word, so a word shorter than the tested text, or an empty
        // one, comes out unequal and does not throw.
        EXPECT_EQ(w.compare(0, std::strlen(b.text), b.text), 0)
            << "dictionary " << b.dictionary << " word " << b.id << " \"" << w << "\"";
    }
}

TEST(Vocabulary, CountsFitTheirTexts)
{
    ASSERT_FALSE(kCounts.empty());
    for (const WordCount& c : kCounts) {
        const i32 n = dict1_word_length(c.id);
        // A length of 0 would pass both limits below, so a bad id has to be stopped here.
        ASSERT_GT(n, 0) << c.id;
        if (c.max > 0) {
            // The product is the space taken by the copies laid end to end: 10 copies of a 6-byte
            // word need 60 bytes and fit a max of 64. It is widened to 64 bits so that it cannot
            // overflow.
            EXPECT_LE(static_cast<i64>(n) * c.times, c.max) << c.times << " x word " << c.id;
        } else {
            // More than length / k separate copies fit only if the word is shorter than k. With k
            // = 8 and 800 bytes, an 8-byte word fits exactly 100 times, never more, while a 7-byte
            // word fits 114 times.
            EXPECT_LT(n, c.times) << "word " << c.id << " more often than length / " << c.times;
        }
    }
}

TEST(Vocabulary, WordsOfNormalisedTextAreLowerCase)
{
    // GlobalRules already bans capitals in dictionary 1 but not in dictionary 2, so this list
    // matters most for dictionary-2 words.
    for (const Bound& b : kLowerCase) {
        const std::string w = word(b.dictionary, b.id);
        ASSERT_FALSE(w.empty()) << b.dictionary << "/" << b.id;
        for (char c : w) EXPECT_FALSE(c >= 'A' && c <= 'Z') << "dictionary " << b.dictionary << " word " << b.id;
    }
}

TEST(Vocabulary, WordsReadInHexRunsAreHexDigits)
{
    ASSERT_FALSE(kHexWords.empty());
    for (const Bound& b : kHexWords) {
        const std::string w = word(b.dictionary, b.id);
        ASSERT_FALSE(w.empty()) << b.dictionary << "/" << b.id;
        // Only lower-case a to f are accepted; a capital hex digit fails too.
        for (char c : w)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))
                << "dictionary " << b.dictionary << " word " << b.id;
    }
}

TEST(Vocabulary, BytesReadAsNoLetterAreNone)
{
    ASSERT_FALSE(kNonLetterAt.empty());
    for (const Bound& b : kNonLetterAt) {
        const std::string w = word(b.dictionary, b.id);
        ASSERT_FALSE(w.empty()) << b.id;
        if (static_cast<int>(w.size()) <= b.min) continue;  // the byte read follows the word
        const char c = w[static_cast<size_t>(b.min)];
        EXPECT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << "word " << b.id << " byte " << b.min;
    }
}

TEST(Vocabulary, NamesFitTheirFields)
{
    // These ids have to name distinct words of at most 30 bytes, each in the three-part form
    // checked below. The suspicious set has to be kept in step with this list.
    const int detection_words[] = {500, 435, 1361, 1393, 1264, 1250, 1248, 1350, 1634, 367, 166,
                                   873, 1547, 709, 1108, 1505, 982, 1435, 1576, 833, 1266, 1604,
                                   1574, 1504, 1409, 560, 1126, 887, 277, 1061, 303, 764, 1351,
                                   910, 735, 1314, 508, 97, 631, 1355, 897, 1450, 1328, 1670,
                                   990, 339, 1718, 296, 352, 1568};
    std::set<std::string> names;
    for (int id : detection_words) {
        EXPECT_LE(dict1_word_length(id), 30) << id;
        EXPECT_TRUE(names.insert(word(DICT_1, id)).second) << id;
    }
    // "<kind>.<behaviour>.<variant>"; "susp" exactly for the suspicious classes 1..5 (their words:
    // 631, 1670, 990, 1718, 500).
    const std::set<int> suspicious = {631, 1670, 990, 1718, 500};
    const std::set<std::string> kinds = {"susp", "html", "js", "vbs", "pdf", "script"};
    for (int id : detection_words) {
        const std::string name = word(DICT_1, id);
        const size_t dot = name.find('.');
        // Stops on a name without a dot, because the search for the second dot starts from this
        // position.
        ASSERT_NE(dot, std::string::npos) << name;
        const size_t second = name.find('.', dot + 1);
        // Requires exactly two dots and text after each. "js.drop.a" has dots at 2 and 7 in 9
        // bytes and passes; "js..a" fails because its second dot directly follows the first. An
        // empty first part is caught by the kinds check.
        EXPECT_TRUE(second != std::string::npos && second > dot + 1 && second + 1 < name.size() &&
                    name.find('.', second + 1) == std::string::npos)
            << name;
        const std::string kind = name.substr(0, dot);
        EXPECT_EQ(kinds.count(kind), 1u) << name;
        // This works both ways: a listed id must have the kind "susp", and a name of that kind
        // must be in the list.
        EXPECT_EQ(kind == "susp", suspicious.count(id) == 1) << name;
    }
    for (int id : {1072, 779, 905, 1062, 1675, 950, 623, 171}) EXPECT_LE(dict1_word_length(id), 15) << id;
}

// Words whose beginning or shape other code relies on.
TEST(Vocabulary, PrefixesTheCodeReliesOn)
{
    struct Prefix {
        u32 dictionary;
        int id;
        const char* begins;
    };
    const Prefix prefixes[] = {
        // Quick script extraction and the language guess.
        {1, 1196, "<sc"}, {1, 784, "/"}, {1, 202, "<"}, {1, 1232, "d"}, {1, 1494, "d"},
        // Conditional-compilation comments.
        {1, 1419, "@c"}, {1, 1690, "@s"}, {1, 1136, "@i"}, {1, 1423, "@e"}, {1, 1070, "@e"},
        {1, 305, "@e"},
        // Signatures of the classifier.
        {2, 82, "#"}, {2, 430, "%"}, {2, 546, "B"}, {2, 184, "G"}, {2, 167, "I"}, {2, 534, "R"},
        {2, 399, "S"}, {2, 486, "m"}, {2, 7, "<"}, {2, 532, "<"}, {2, 538, "s"}, {2, 484, "t"},
        {2, 253, "%"}, {2, 11, "<"}, {2, 68, "<"}, {2, 250, "<"}, {2, 81, "<"}, {2, 180, "<"},
        // Language guess, known-library hint, page and command words.
        {2, 8, "p"}, {2, 264, "e"}, {2, 483, "d"}, {2, 97, "s"}, {2, 118, "#"}, {2, 364, "#"},
        {2, 382, "#"}, {2, 444, "#"}, {2, 249, "<"}, {2, 330, "<"}, {2, 471, "<"}, {2, 573, "<"},
        {2, 212, "<"}, {2, 53, "r"}, {2, 153, "t"}, {2, 422, "i"}, {2, 495, "d"}, {2, 568, "h"},
        {2, 174, "h"}, {2, 578, "d"}, {2, 545, ".l"}, {2, 550, "p"}, {2, 300, "p"}, {2, 312, "h"},
        {2, 34, "w"}, {2, 69, "c"}, {2, 417, "c"}, {2, 115, "m"}, {2, 139, "p"}, {2, 220, "b"},
        {2, 2, "-"}, {2, 33, "-"}, {2, 221, "-"}, {2, 310, "-"}, {2, 337, "-"}, {2, 452, "-"},
        {2, 467, "-"}, {2, 473, "-"}, {2, 519, "-"},
    };
    for (const Prefix& p : prefixes) {
        const std::string w = word(p.dictionary, p.id);
        EXPECT_EQ(w.compare(0, std::strlen(p.begins), p.begins), 0)
            << "dictionary " << p.dictionary << " word " << p.id << " \"" << w << "\"";
    }
    // Either case is accepted for these words. Reading index 0 of an empty string gives NUL, so a
    // missing word fails here without reading out of bounds.
    for (u32 other : {156u, 418u}) EXPECT_TRUE(word(DICT_2, other)[0] == 'C' || word(DICT_2, other)[0] == 'c');
    for (u32 other : {314u, 551u}) EXPECT_TRUE(word(DICT_2, other)[0] == 'F' || word(DICT_2, other)[0] == 'f');

    // Words that extend word 1232.
    const std::string document = word(DICT_1, 1232);
    // Both words must begin with the whole of word 1232, so changing that word means changing
    // these with it.
    for (int id : {1494, 1216}) EXPECT_EQ(word(DICT_1, id).compare(0, document.size(), document), 0) << id;
    // A title that starts with dictionary-2 word 544 and with word 285 (the title predicate).
    const std::string mail = word(DICT_2, 544);
    EXPECT_EQ(word(DICT_2, 285).compare(0, mail.size(), mail), 0);
    // The container-header name is tested where the byte 7 bytes on is an 'r'.
    const std::string header = word(DICT_2, 177);
    // A header of fewer than 8 bytes has no byte at index 7, so it cannot conflict with the 'r'
    // expected there.
    EXPECT_TRUE(header.size() < 8 || header[7] == 'r') << header;
    // The declaration keyword followed by one separator spans 4 bytes.
    EXPECT_EQ(dict1_word_length(1501), 3);

    // Query-pattern keys: '$', a name, ':' as the last byte.
    for (int id : {359, 127, 240, 454, 530}) {
        const std::string key = word(DICT_2, id);
        // front and back need at least one character, so an empty key has to end the test here.
        ASSERT_FALSE(key.empty());
        EXPECT_EQ(key.front(), '$') << id;
        EXPECT_EQ(key.back(), ':') << id;
    }
    EXPECT_EQ(word(DICT_2, 27).size(), 3u);
}

}  // namespace
