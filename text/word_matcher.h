// Word search: the per-instance WordMatcher (plain dictionary-1 words, Boyer-Moore tables, three
// multi-word tries), the single-word and literal searches, and the dictionary-2 presence tests.
#pragma once

#include "module/host_services.h"
#include "module/types.h"

// Word streams of the word index; trie n of the matcher feeds stream n.
enum : i32 {
    WORD_STREAM_MAIN = 0,        // all 1724 dictionary-1 words, the cleaned working text
    WORD_STREAM_CLASSIFIER = 1,  // 126 words, the classifier's normalised text
    WORD_STREAM_VBSCRIPT = 2,    // 306 words, the prepared VBScript text
    WORD_STREAM_COUNT = 3,
};

enum : i32 {
    WORD_ID_FIRST = 1,
    WORD_ID_LAST = 1724,
    WORD_TABLE_SLOTS = 1725,  // tables indexed by dictionary-1 id; slot 0 unused
    BM_MIN_PATTERN = 6,
    BM_MAX_PATTERN = 254,
    STREAM_SUBSET_PAIRS = 432,  // 126 pairs for trie 1, then 306 for trie 2
};

// Boyer-Moore tables of one pattern of 6..254 bytes. The pattern is referenced, not copied.
struct BoyerMooreTable {
    const ByteSpan* pattern;
    i32 good_suffix[256];
    i32 suffix[256];
    i32 bad_char[256];
};
LAYOUT_ASSERT(sizeof(BoyerMooreTable) == 769 * 4);

// One word of a trie (pool record); text is shared with the matcher's word copy.
struct TrieLeaf {
    TrieLeaf* next;
    const u8* text;
    i32 length;
    i32 id;
};

// A set of words compiled into an automaton that reports every occurrence of every word
// (overlapping ones included) in one pass over a text, one table step per text byte. Words are
// added with trie_insert and the automaton is made by trie_compile; trie_scan needs a compiled
// root. States are numbered breadth-first, so the shallow states that most bytes visit lie
// together at the start of the table.
struct TrieRoot {
    TrieLeaf* leaves;       // inserted words, most recent first (pool records)
    i32 leaf_count;
    i32 state_count;        // 0 until compiled
    u32 class_count;        // byte classes: 0 = a byte of no word, 1.. the bytes words use
    i32 longest;            // length of the longest word
    u32 row_shift;          // row / class_count == (row >> row_shift) * row_inverse (exact)
    u32 row_inverse;
    u16 byte_class[256];
    // Transition table, state_count * class_count entries. An entry holds the target state's
    // row offset (state * class_count); bit 31 is set when words end in the target state.
    u32* next;
    // Words that end in a state (its own and those of its longest proper suffix state):
    // output_ids[output_start[s] .. output_start[s + 1]).
    u32* output_start;
    i32* output_ids;
    i32 word_length[1725];  // by id, to turn an end offset into a start offset
};

// Ascending byte offsets of every occurrence of one word (pool record, count >= 1).
struct PositionList {
    i32* positions;
    i32 count;
};

// Occurrences by dictionary-1 id; null where the word does not occur (slot 0 always null).
struct WordPositions {
    PositionList* word[1725];
};

// One stream of a word index: its table and the figures known once it is built.
struct WordStream {
    WordPositions* positions;  // null until a scan succeeded
    i32 total;                 // occurrences of all words
    i32 distinct;              // words with at least one occurrence
};

struct WordMatcher {
    ByteSpan** words;              // 1725 slots by id; NUL-terminated plain copies
    BoyerMooreTable** bm_tables;   // 1725 slots; set for words of 6..254 bytes
    HostPool pool;                 // trie leaves
    TrieRoot** tries;              // 3: all words, classifier words, VBScript words
};

struct StreamSubsetPair {
    i32 trie;
    i32 id;
};
extern const StreamSubsetPair stream_subset_table[STREAM_SUBSET_PAIRS];

Status matcher_create(WordMatcher** out, const HostServices* services);
Status matcher_destroy(WordMatcher* matcher, const HostServices* services);

// First occurrence of dictionary-1 word `id` in the text, or null.
u8* matcher_find_word(const WordMatcher* matcher, const ByteSpan* text, i32 id);
// Finds word `id` in the text; on success `out` (when given, and it may be `text` itself) becomes
// {the occurrence, the bytes from it to the end of the text}.
bool matcher_seek_word(const WordMatcher* matcher, const ByteSpan* text, ByteSpan* out, i32 id);

// Literal searches: first occurrence of the needle, or null.
u8* text_find_naive(const ByteSpan* text, const ByteSpan* needle);
u8* text_find_bytes(const u8* haystack, i32 haystack_length, const void* needle, i32 needle_length,
                    const HostServices* services);

// Dictionary-2 presence tests.
bool dict2_occurs_in(i32 id, const ByteSpan* text, const HostServices* services);
i32 dict2_count_present(const u8* haystack, i32 haystack_length, const i32* ids, i32 id_count,
                        u8 stop_at_first_miss, const HostServices* services);

// Boyer-Moore.
Status bm_prepare(BoyerMooreTable** out, const ByteSpan* pattern, const HostServices* services);
// Fills a caller-owned table; a pattern outside 6..254 bytes gives a table that finds nothing.
void bm_fill(BoyerMooreTable* table, const ByteSpan* pattern);
void bm_destroy(BoyerMooreTable* table, const HostServices* services);
i32 bm_search(const BoyerMooreTable* table, const ByteSpan* text);

// Tries.
Status trie_create(TrieRoot** out, const HostServices* services);
Status trie_insert(TrieRoot* root, const ByteSpan* word, i32 id, HostPool pool,
                   const HostServices* services);
Status trie_compile(TrieRoot* root, const HostServices* services);
void trie_destroy(TrieRoot* root, const HostServices* services);
// Fills `cell` with the positions of every word of the root in the text (tables from `pool`).
Status trie_scan(const ByteSpan* text, const TrieRoot* root, WordStream* cell, HostPool pool,
                 const HostServices* services);
