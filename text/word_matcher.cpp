// Word search: Boyer-Moore and naive literal search, the dictionary-1 word matcher with its three
// multi-word automata, and the dictionary-2 presence tests.
#include "text/word_matcher.h"

#include <algorithm>
#include <cstring>

#include "text/dictionaries.h"

// Words of the classifier stream (trie 1) and of the VBScript stream (trie 2).
const StreamSubsetPair stream_subset_table[STREAM_SUBSET_PAIRS] = {
    // trie 1, WORD_STREAM_CLASSIFIER: 126 words
    {1, 4}, {1, 11}, {1, 17}, {1, 33}, {1, 58}, {1, 64}, {1, 74}, {1, 78}, {1, 86}, {1, 123},
    {1, 134}, {1, 147}, {1, 152}, {1, 168}, {1, 184}, {1, 189}, {1, 198}, {1, 199}, {1, 227},
    {1, 233}, {1, 236}, {1, 263}, {1, 276}, {1, 289}, {1, 290}, {1, 301}, {1, 307}, {1, 314},
    {1, 343}, {1, 356}, {1, 362}, {1, 370}, {1, 396}, {1, 407}, {1, 436}, {1, 446}, {1, 448},
    {1, 468}, {1, 494}, {1, 512}, {1, 523}, {1, 528}, {1, 531}, {1, 532}, {1, 534}, {1, 540},
    {1, 573}, {1, 589}, {1, 603}, {1, 605}, {1, 624}, {1, 685}, {1, 694}, {1, 737}, {1, 761},
    {1, 767}, {1, 794}, {1, 824}, {1, 851}, {1, 853}, {1, 860}, {1, 906}, {1, 907}, {1, 909},
    {1, 924}, {1, 933}, {1, 936}, {1, 946}, {1, 993}, {1, 1073}, {1, 1087}, {1, 1092}, {1, 1117},
    {1, 1130}, {1, 1139}, {1, 1142}, {1, 1154}, {1, 1155}, {1, 1167}, {1, 1168}, {1, 1181},
    {1, 1196}, {1, 1201}, {1, 1218}, {1, 1219}, {1, 1225}, {1, 1232}, {1, 1244}, {1, 1251},
    {1, 1272}, {1, 1276}, {1, 1288}, {1, 1305}, {1, 1364}, {1, 1369}, {1, 1370}, {1, 1374},
    {1, 1376}, {1, 1385}, {1, 1387}, {1, 1391}, {1, 1392}, {1, 1415}, {1, 1429}, {1, 1444},
    {1, 1447}, {1, 1485}, {1, 1494}, {1, 1499}, {1, 1501}, {1, 1519}, {1, 1521}, {1, 1538},
    {1, 1541}, {1, 1544}, {1, 1561}, {1, 1587}, {1, 1592}, {1, 1618}, {1, 1625}, {1, 1645},
    {1, 1655}, {1, 1656}, {1, 1682}, {1, 1696}, {1, 1702},
    // trie 2, WORD_STREAM_VBSCRIPT: 306 words
    {2, 5}, {2, 8}, {2, 15}, {2, 16}, {2, 17}, {2, 20}, {2, 21}, {2, 29}, {2, 39}, {2, 58},
    {2, 60}, {2, 65}, {2, 66}, {2, 75}, {2, 82}, {2, 86}, {2, 87}, {2, 88}, {2, 98}, {2, 102},
    {2, 107}, {2, 110}, {2, 116}, {2, 117}, {2, 119}, {2, 120}, {2, 121}, {2, 126}, {2, 129},
    {2, 132}, {2, 135}, {2, 136}, {2, 145}, {2, 150}, {2, 151}, {2, 159}, {2, 160}, {2, 164},
    {2, 167}, {2, 168}, {2, 170}, {2, 174}, {2, 178}, {2, 182}, {2, 184}, {2, 189}, {2, 195},
    {2, 196}, {2, 198}, {2, 222}, {2, 238}, {2, 239}, {2, 246}, {2, 247}, {2, 275}, {2, 280},
    {2, 281}, {2, 298}, {2, 301}, {2, 307}, {2, 314}, {2, 315}, {2, 316}, {2, 322}, {2, 324},
    {2, 327}, {2, 330}, {2, 338}, {2, 341}, {2, 346}, {2, 348}, {2, 349}, {2, 350}, {2, 353},
    {2, 356}, {2, 358}, {2, 361}, {2, 370}, {2, 373}, {2, 377}, {2, 382}, {2, 385}, {2, 386},
    {2, 393}, {2, 404}, {2, 407}, {2, 409}, {2, 418}, {2, 427}, {2, 432}, {2, 438}, {2, 444},
    {2, 445}, {2, 447}, {2, 448}, {2, 458}, {2, 460}, {2, 466}, {2, 468}, {2, 474}, {2, 480},
    {2, 488}, {2, 489}, {2, 491}, {2, 501}, {2, 503}, {2, 507}, {2, 516}, {2, 523}, {2, 526},
    {2, 528}, {2, 530}, {2, 531}, {2, 532}, {2, 534}, {2, 536}, {2, 537}, {2, 540}, {2, 549},
    {2, 553}, {2, 563}, {2, 566}, {2, 571}, {2, 578}, {2, 581}, {2, 586}, {2, 589}, {2, 595},
    {2, 605}, {2, 607}, {2, 613}, {2, 627}, {2, 634}, {2, 635}, {2, 637}, {2, 644}, {2, 661},
    {2, 662}, {2, 668}, {2, 697}, {2, 701}, {2, 716}, {2, 733}, {2, 740}, {2, 741}, {2, 750},
    {2, 751}, {2, 756}, {2, 761}, {2, 766}, {2, 767}, {2, 768}, {2, 771}, {2, 775}, {2, 780},
    {2, 786}, {2, 793}, {2, 800}, {2, 804}, {2, 829}, {2, 830}, {2, 843}, {2, 852}, {2, 853},
    {2, 855}, {2, 860}, {2, 863}, {2, 869}, {2, 877}, {2, 882}, {2, 884}, {2, 899}, {2, 909},
    {2, 916}, {2, 918}, {2, 919}, {2, 921}, {2, 929}, {2, 936}, {2, 943}, {2, 944}, {2, 945},
    {2, 951}, {2, 955}, {2, 960}, {2, 962}, {2, 969}, {2, 979}, {2, 980}, {2, 981}, {2, 984},
    {2, 1000}, {2, 1010}, {2, 1011}, {2, 1012}, {2, 1013}, {2, 1025}, {2, 1031}, {2, 1040},
    {2, 1043}, {2, 1047}, {2, 1049}, {2, 1051}, {2, 1054}, {2, 1075}, {2, 1080}, {2, 1088},
    {2, 1134}, {2, 1138}, {2, 1141}, {2, 1142}, {2, 1144}, {2, 1148}, {2, 1167}, {2, 1168},
    {2, 1174}, {2, 1179}, {2, 1184}, {2, 1189}, {2, 1196}, {2, 1208}, {2, 1212}, {2, 1224},
    {2, 1236}, {2, 1239}, {2, 1244}, {2, 1261}, {2, 1262}, {2, 1267}, {2, 1272}, {2, 1274},
    {2, 1285}, {2, 1287}, {2, 1288}, {2, 1291}, {2, 1296}, {2, 1301}, {2, 1317}, {2, 1323},
    {2, 1327}, {2, 1335}, {2, 1339}, {2, 1345}, {2, 1347}, {2, 1348}, {2, 1352}, {2, 1368},
    {2, 1371}, {2, 1374}, {2, 1376}, {2, 1382}, {2, 1389}, {2, 1391}, {2, 1392}, {2, 1402},
    {2, 1410}, {2, 1422}, {2, 1431}, {2, 1432}, {2, 1438}, {2, 1439}, {2, 1451}, {2, 1453},
    {2, 1464}, {2, 1467}, {2, 1468}, {2, 1495}, {2, 1499}, {2, 1501}, {2, 1506}, {2, 1518},
    {2, 1521}, {2, 1527}, {2, 1534}, {2, 1539}, {2, 1544}, {2, 1549}, {2, 1553}, {2, 1556},
    {2, 1561}, {2, 1573}, {2, 1578}, {2, 1581}, {2, 1586}, {2, 1587}, {2, 1592}, {2, 1600},
    {2, 1602}, {2, 1618}, {2, 1635}, {2, 1641}, {2, 1643}, {2, 1646}, {2, 1650}, {2, 1652},
    {2, 1654}, {2, 1659}, {2, 1660}, {2, 1678}, {2, 1679}, {2, 1683}, {2, 1689}, {2, 1696},
    {2, 1702}, {2, 1712}, {2, 1723},
};

namespace {

// A length above 0x7FFFFFFF turns negative here, so the searches' tests on the text length (n <= 0
// or n < m) reject it instead of scanning.
inline i32 span_length(const ByteSpan* s) { return static_cast<i32>(s->length); }

}  // namespace

// ---- Boyer-Moore ---------------------------------------------------------------------------------

void bm_fill(BoyerMooreTable* table, const ByteSpan* pattern) {
    // The table keeps the pointer to the span, not a copy of the bytes, so both the span and its
    // data must outlive every search with the table.
    const u8* x = pattern->data;
    const i32 m = span_length(pattern);
    // The shift tables hold 256 entries: other lengths leave a table that finds nothing.
    table->pattern = m >= BM_MIN_PATTERN && m <= BM_MAX_PATTERN && x ? pattern : nullptr;
    if (!table->pattern) return;
    i32* suff = table->suffix;
    i32* gs = table->good_suffix;
    i32* bc = table->bad_char;

    // Suffix lengths: suff[i] = longest common suffix of the pattern and its prefix ending at i.
    suff[m - 1] = m;
    // f is the end of the last compared window and g the position just left of its matching part.
    // For "abab" the finished suffix array is {0, 2, 0, 4}: the 2 at index 1 says that "ab" ending
    // there is also the pattern's ending.
    i32 g = m - 1;
    i32 f = 0;
    for (i32 i = m - 2; i >= 0; --i) {
        // Inside the known window, i mirrors the position i + m - 1 - f near the pattern's end.
        // Its length can be reused only if it stops short of the window's left edge; otherwise
        // bytes left of g must be compared.
        if (i > g && suff[i + m - 1 - f] < i - g) {
            suff[i] = suff[i + m - 1 - f];
        } else {
            // Comparison resumes at g, never to its right, so g only moves left and the whole pass
            // stays linear in m.
            if (i < g) g = i;
            f = i;
            while (g >= 0 && x[g] == x[g + m - 1 - f]) --g;
            suff[i] = f - g;
        }
    }

    // Good-suffix shifts.
    for (i32 i = 0; i < m; ++i) gs[i] = m;
    // j runs on across the outer loop. As i falls, the prefixes that are also suffixes get shorter
    // and their shifts longer, so each gs[j] receives the smallest usable shift first and the == m
    // test keeps it.
    i32 j = 0;
    for (i32 i = m - 1; i >= -1; --i) {
        // suff[i] == i + 1 means that the whole prefix ending at i is also a suffix. The round
        // with i == -1 stands for the empty prefix and gives the remaining cells the full shift m.
        if (i == -1 || suff[i] == i + 1) {
            for (; j < m - 1 - i; ++j) {
                if (gs[j] == m) gs[j] = m - 1 - i;
            }
        }
    }
    // These shifts align an inner copy of the matched suffix, so they override the prefix shifts
    // above. Ascending i makes the rightmost copy win, which is the smallest shift. "abab" ends
    // with gs = {2, 2, 4, 1}.
    for (i32 i = 0; i <= m - 2; ++i) gs[m - 1 - suff[i]] = m - 1 - i;

    // Bad-character shifts.
    for (i32 c = 0; c < 256; ++c) bc[c] = m;
    // The last pattern byte is left out, since its shift would be 0. Later occurrences overwrite
    // earlier ones: in "abab", 'a' gets 1 and 'b' gets 2, while absent bytes keep 4.
    for (i32 i = 0; i <= m - 2; ++i) bc[x[i]] = m - 1 - i;
}

// Allocates a table that refers to the caller's span; the caller releases it with bm_destroy and
// keeps the span alive until then. *out is written only on success.
Status bm_prepare(BoyerMooreTable** out, const ByteSpan* pattern, const HostServices* services) {
    if (!out || !pattern || !pattern->data || !services) return STATUS_BAD_ARGUMENT;
    const i32 m = span_length(pattern);
    // Rejected here because bm_fill has no status to return: it would hand back a table that finds
    // nothing.
    if (m < BM_MIN_PATTERN || m > BM_MAX_PATTERN) return STATUS_BAD_ARGUMENT;
    auto* table = static_cast<BoyerMooreTable*>(host_alloc(sizeof(BoyerMooreTable), services));
    if (!table) return STATUS_NO_MEMORY;
    bm_fill(table, pattern);
    *out = table;
    return STATUS_OK;
}

// Frees the table alone; the pattern span still belongs to whoever passed it to bm_prepare.
void bm_destroy(BoyerMooreTable* table, const HostServices* services) {
    if (table) host_free(table, services);
}

// Returns the offset of the first occurrence, or -1. The pattern is compared from its last byte
// backwards, so that one mismatch can skip several alignments.
i32 bm_search(const BoyerMooreTable* table, const ByteSpan* text) {
    if (!table || !table->pattern || !text || !text->data) return -1;
    const u8* x = table->pattern->data;
    const i32 m = span_length(table->pattern);
    const u8* y = text->data;
    const i32 n = span_length(text);
    if (m <= 0 || n < m) return -1;
    const i32* gs = table->good_suffix;
    const i32* bc = table->bad_char;
    i32 j = 0;
    // j is the offset at which the pattern is aligned. Stopping at n - m keeps y[i + j] inside the
    // text.
    while (j <= n - m) {
        i32 i = m - 1;
        while (i >= 0 && x[i] == y[i + j]) --i;
        if (i < 0) return j;
        // The bad-character part can be zero or negative, but gs[i] is at least 1, so j always
        // advances. With "abab" in "abaabab", j goes 0, 1, 3: the mismatch at j = 1, i = 1 gives
        // max(2, -1) = 2, and the match is returned at 3.
        j += std::max(gs[i], bc[y[i + j]] - m + 1 + i);
    }
    return -1;
}

// ---- Literal searches -----------------------------------------------------------------------------

namespace {

// The naive search over raw bytes. The comparison at a candidate stops early, as equal, at a NUL
// that text and needle hold at the same place (needles hold no NUL in practice).
u8* find_naive(const u8* text, i32 n, const u8* needle, i32 m) {
    // The order of these tests matters: an empty text finds nothing, even for an empty needle,
    // while an empty needle in a non-empty text matches at its start.
    if (n <= 0) return nullptr;
    if (m <= 0) return const_cast<u8*>(text);
    if (m > n) return nullptr;
    const u8 first = needle[0];
    const u8* p = text;
    // The last place where the needle still fits, so p[k] with k < m stays inside the text.
    const u8* last = text + (n - m);
    while (p <= last) {
        // memchr jumps to the next place where the first byte fits. The + 1 includes the candidate
        // at last itself.
        p = static_cast<const u8*>(std::memchr(p, first, static_cast<size_t>(last - p) + 1));
        if (!p) return nullptr;
        // Byte 0 was already matched by memchr, so comparison starts at 1; a one-byte needle is
        // accepted at once.
        i32 k = 1;
        if (first != 0) {
            while (k < m && p[k] == needle[k] && needle[k] != 0) ++k;
        } else {
            k = m;  // both hold a NUL at the first byte
        }
        // k == m must be tested first, because needle[k] lies past the needle's end in that case.
        if (k == m || (p[k] == needle[k] && needle[k] == 0)) return const_cast<u8*>(p);
        ++p;
    }
    return nullptr;
}

}  // namespace

u8* text_find_naive(const ByteSpan* text, const ByteSpan* needle) {
    if (!text || !needle || !text->data) return nullptr;
    const i32 n = span_length(text);
    if (n <= 0) return nullptr;
    const i32 m = span_length(needle);
    // A null needle pointer is accepted only together with length 0, which find_naive answers with
    // the start of the text.
    if (m > 0 && !needle->data) return nullptr;
    return find_naive(text->data, n, needle->data, m);
}

u8* text_find_bytes(const u8* haystack, i32 haystack_length, const void* needle, i32 needle_length,
                    const HostServices* services) {
    // Unlike text_find_naive, an empty needle is a miss here, not a match at the start.
    if (!haystack || haystack_length <= 0 || !needle || needle_length <= 0 || !services) {
        return nullptr;
    }
    const u8* pattern = static_cast<const u8*>(needle);
    // Filling the table costs a pass over 256 bad-character cells plus the pattern, so needles
    // below 10 bytes take the naive search. Those longer than the table's limit take it too.
    if (needle_length >= 10 && needle_length <= BM_MAX_PATTERN) {
        if (needle_length > haystack_length) return nullptr;
        // The table lives on the stack for this call.
        ByteSpan pattern_span{const_cast<u8*>(pattern), static_cast<u32>(needle_length)};
        // The table points at pattern_span, so both must stay in this scope until bm_search
        // returns.
        BoyerMooreTable table;
        bm_fill(&table, &pattern_span);
        ByteSpan text{const_cast<u8*>(haystack), static_cast<u32>(haystack_length)};
        const i32 at = bm_search(&table, &text);
        return at < 0 ? nullptr : const_cast<u8*>(haystack) + at;
    }
    return find_naive(haystack, haystack_length, pattern, needle_length);
}

// ---- Dictionary 2 ---------------------------------------------------------------------------------

bool dict2_occurs_in(i32 id, const ByteSpan* text, const HostServices* services) {
    // Valid ids run from 1 to DICT2_ENTRY_COUNT - 1.
    if (id < 1 || id >= DICT2_ENTRY_COUNT || !text || !text->data || !services) return false;
    const i32 n = span_length(text);
    if (n < 2) return false;
    // One byte more than the copy limit passed below, so the zeroed last byte is never written by
    // a copy that keeps to 63.
    u8 word[64] = {};
    const i32 m = dict_copy_word(DICT_2, id, word, 63);
    // A word that could not be copied (m <= 0) or that is longer than the text counts as absent.
    if (m <= 0 || m > n) return false;
    return text_find_bytes(text->data, n, word, m, services) != nullptr;
}

i32 dict2_count_present(const u8* haystack, i32 haystack_length, const i32* ids, i32 id_count,
                        u8 stop_at_first_miss, const HostServices* services) {
    if (!haystack || haystack_length <= 0 || !ids || !services) return 0;
    i32 found = 0;
    for (i32 k = 0; k < id_count; ++k) {
        // Cleared for every id, so no bytes of the previous word remain behind a shorter one.
        u8 word[63] = {};
        const i32 m = dict_copy_word(DICT_2, ids[k], word, 63);
        const bool hit =
            m > 0 && text_find_bytes(haystack, haystack_length, word, m, services) != nullptr;
        if (hit) {
            ++found;
        } else if (stop_at_first_miss) {
            // With the flag set, the result is the length of the leading run of present words: for
            // present, absent, present it is 1, and without the flag it is 2. Repeated ids are
            // counted each time.
            break;
        }
    }
    return found;
}

// ---- Tries -----------------------------------------------------------------------------------------

Status trie_create(TrieRoot** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    // The zeroed state_count marks the trie as not compiled: trie_insert requires it to be 0 and
    // trie_scan requires it to be non-zero.
    auto* root = static_cast<TrieRoot*>(host_alloc_zeroed(1, sizeof(TrieRoot), services));
    if (!root) return STATUS_NO_MEMORY;
    *out = root;
    return STATUS_OK;
}

// The leaves are not freed here: they come from the pool given to trie_insert and go with it.
void trie_destroy(TrieRoot* root, const HostServices* services) {
    if (!root) return;
    host_free(root->next, services);
    host_free(root->output_start, services);
    host_free(root->output_ids, services);
    host_free(root, services);
}

Status trie_insert(TrieRoot* root, const ByteSpan* word, i32 id, HostPool pool,
                   const HostServices* services) {
    if (!root || !word || !word->data || !pool || !services) return STATUS_BAD_ARGUMENT;
    if (id < WORD_ID_FIRST || id > WORD_ID_LAST) return STATUS_BAD_ARGUMENT;
    // Words are found by their first three bytes; shorter ones could never be found.
    if (span_length(word) < 3) return STATUS_BAD_ARGUMENT;
    // The compiled table is built once from the whole leaf list, so a leaf added later would never
    // be matched.
    if (root->state_count != 0) return STATUS_BAD_ARGUMENT;  // already compiled
    auto* leaf = static_cast<TrieLeaf*>(host_pool_alloc(pool, sizeof(TrieLeaf), services));
    if (!leaf) return STATUS_NO_MEMORY;
    // Only the pointer is kept. The word's bytes must stay valid and unchanged until trie_compile
    // has run; scanning afterwards does not read them.
    leaf->text = word->data;
    leaf->length = span_length(word);
    leaf->id = id;
    // New leaves go to the front, so the list is in reverse order of insertion. trie_compile sorts
    // it, which makes the order irrelevant. Equal texts under different ids are both kept.
    leaf->next = root->leaves;
    root->leaves = leaf;
    ++root->leaf_count;
    return STATUS_OK;
}

namespace {

// Texts compared as NUL-terminated strings of unsigned bytes (words hold no NUL): a word sorts
// before a longer word that begins with it.
bool leaf_less(const TrieLeaf* a, const TrieLeaf* b) {
    const i32 n = std::min(a->length, b->length);
    const int c = std::memcmp(a->text, b->text, static_cast<size_t>(n));
    if (c != 0) return c < 0;
    if (a->length != b->length) return a->length < b->length;
    // The id breaks ties between equal texts, so the compiled order does not depend on the order
    // of insertion.
    return a->id < b->id;
}

// Temporary host blocks of the compiler, freed on every path.
struct CompileScratch {
    // Declared first because the destructor passes it to host_free; the pointers start null so
    // that an early return frees nothing but what was allocated.
    const HostServices* services;
    TrieLeaf** sorted = nullptr;
    u32* node = nullptr;      // per word: its prefix's state at the current depth
    u32* terminal = nullptr;  // per word: the state where it ends
    u32* fail = nullptr;
    // Words ending exactly in a state; reused later as the fill position in that state's output
    // list.
    u32* own_count = nullptr;
    // Words reported in a state: its own and those inherited along its suffix links.
    u32* out_count = nullptr;
    ~CompileScratch() {
        host_free(sorted, services);
        host_free(node, services);
        host_free(terminal, services);
        host_free(fail, services);
        host_free(own_count, services);
        host_free(out_count, services);
    }
};

// Top bit of a transition entry: at least one word ends in the target state. The scan can test it
// without looking at the output lists.
constexpr u32 kEndsWord = 0x80000000u;
// The other 31 bits are the target's row offset (state number times class count), which can be
// added to a byte class without a multiplication.
constexpr u32 kRowMask = 0x7FFFFFFFu;

}  // namespace

Status trie_compile(TrieRoot* root, const HostServices* services) {
    if (!root || !services) return STATUS_BAD_ARGUMENT;
    // Compiling again is a no-op. state_count is set only at the very end, so a failed attempt can
    // be repeated.
    if (root->state_count != 0) return STATUS_OK;
    // What an earlier failed attempt left.
    host_free(root->next, services);
    host_free(root->output_start, services);
    host_free(root->output_ids, services);
    root->next = nullptr;
    root->output_start = nullptr;
    root->output_ids = nullptr;
    CompileScratch scratch{services};
    const i32 count = root->leaf_count;
    // At least 1, so that a trie without words still makes non-empty allocations and compiles to
    // the root state alone.
    const u32 words = static_cast<u32>(count > 0 ? count : 1);

    // Byte classes of the bytes the words use.
    bool used[256] = {};
    i32 longest = 0;
    for (const TrieLeaf* l = root->leaves; l; l = l->next) {
        for (i32 k = 0; k < l->length; ++k) used[l->text[k]] = true;
        longest = std::max(longest, l->length);
    }
    // Class 0 is shared by all bytes that occur in no word. Such a byte cannot continue a match,
    // so its column stays 0 in every row and leads back to the root.
    u32 classes = 1;
    for (u32 b = 0; b < 256; ++b) root->byte_class[b] = used[b] ? static_cast<u16>(classes++) : 0;
    root->class_count = classes;

    // Words sorted by text: the words of one prefix are then adjacent at every depth.
    scratch.sorted = static_cast<TrieLeaf**>(host_alloc(words * sizeof(TrieLeaf*), services));
    scratch.node = static_cast<u32*>(host_alloc_zeroed(words, sizeof(u32), services));
    scratch.terminal = static_cast<u32*>(host_alloc_zeroed(words, sizeof(u32), services));
    if (!scratch.sorted || !scratch.node || !scratch.terminal) return STATUS_NO_MEMORY;
    i32 k = 0;
    for (TrieLeaf* l = root->leaves; l; l = l->next) scratch.sorted[k++] = l;
    // Needed by both the state count and the numbering below, which compare a word only with its
    // neighbour.
    std::sort(scratch.sorted, scratch.sorted + count, leaf_less);
    // Starts at 1 for the root. Each word then adds a state for every byte beyond the prefix it
    // shares with its predecessor: "abc", "abd", "bcd" give 1 + 3 + 1 + 3 = 8 states.
    u64 states = 1;
    for (i32 i = 0; i < count; ++i) {
        const TrieLeaf* cur = scratch.sorted[i];
        i32 common = 0;
        if (i > 0) {
            const TrieLeaf* prev = scratch.sorted[i - 1];
            const i32 n = std::min(prev->length, cur->length);
            while (common < n && prev->text[common] == cur->text[common]) ++common;
        }
        states += static_cast<u64>(cur->length - common);
    }
    const u64 cells = states * classes;
    // Row offsets must leave the top bit free for kEndsWord, and the table's size in bytes must
    // fit the allocator's 32-bit sizes.
    if (cells >= kRowMask || cells * sizeof(u32) > 0xFFFFFFFFu) return STATUS_NO_MEMORY;
    const u32 state_count = static_cast<u32>(states);
    root->next = static_cast<u32*>(host_alloc_zeroed(static_cast<u32>(cells), sizeof(u32), services));
    scratch.fail = static_cast<u32*>(host_alloc_zeroed(state_count, sizeof(u32), services));
    scratch.own_count = static_cast<u32*>(host_alloc_zeroed(state_count, sizeof(u32), services));
    scratch.out_count = static_cast<u32*>(host_alloc_zeroed(state_count, sizeof(u32), services));
    // One entry more than there are states, so the list of state s is always [output_start[s],
    // output_start[s + 1]).
    root->output_start = static_cast<u32*>(host_alloc_zeroed(state_count + 1, sizeof(u32), services));
    if (!root->next || !scratch.fail || !scratch.own_count || !scratch.out_count ||
        !root->output_start) {
        return STATUS_NO_MEMORY;
    }
    u32* next = root->next;

    // The trie, one depth at a time so that states are numbered breadth-first. Entries hold row
    // offsets; 0 (the root's row) means "no child" until the table is completed.
    u32 made = 1;
    for (i32 depth = 0; depth < longest; ++depth) {
        // No state has this number, so the first word of each depth always opens a new state.
        u32 last_parent = 0xFFFFFFFFu;
        u32 last_class = 0;
        u32 last_state = 0;
        for (i32 i = 0; i < count; ++i) {
            const TrieLeaf* l = scratch.sorted[i];
            // The word ended at a smaller depth; its terminal state is already recorded.
            if (l->length <= depth) continue;
            const u32 parent = scratch.node[i];
            const u32 c = root->byte_class[l->text[depth]];
            // Words that share a prefix are adjacent, so comparing with the last parent and class
            // is enough to give each distinct prefix one state.
            if (parent != last_parent || c != last_class) {
                last_parent = parent;
                last_class = c;
                last_state = made++;
                next[parent * classes + c] = last_state * classes;
            }
            scratch.node[i] = last_state;
            if (l->length == depth + 1) {
                scratch.terminal[i] = last_state;
                ++scratch.own_count[last_state];
                // emit subtracts this length from a match's end to get its start.
                root->word_length[l->id] = l->length;
            }
        }
    }

    // In state order (breadth-first): suffix links, completed rows and the words per state. A
    // state's suffix state is shallower, so its row and its counts are already complete.
    for (u32 state = 0; state < state_count; ++state) {
        const u32 row = state * classes;
        // The suffix state stands for the longest proper suffix of this state's text that is also
        // a prefix of some word. In the eight-state example, state 5 (abc) has suffix state 4
        // (bc).
        const u32 fail_row = scratch.fail[state] * classes;
        scratch.out_count[state] =
            scratch.own_count[state] + (state ? scratch.out_count[scratch.fail[state]] : 0);
        // Class 0 is skipped, which leaves its column at the root.
        for (u32 c = 1; c < classes; ++c) {
            const u32 child_row = next[row + c];
            if (child_row != 0) {
                // The child's suffix state is where the parent's suffix state goes on the same
                // class. Children of the root get 0 explicitly; the general formula would make
                // them their own suffix state. Dividing by classes is exact because the end flags
                // are not set yet.
                scratch.fail[child_row / classes] = state ? next[fail_row + c] / classes : 0;
            } else {
                // A missing child takes the suffix state's transition, so the scan makes exactly
                // one lookup per byte and never follows suffix links.
                next[row + c] = state ? next[fail_row + c] : 0;
            }
        }
    }

    // Output lists: each state's own words (in text order), then those of its suffix state.
    u64 total = 0;
    // Prefix sums over out_count; a word counts once for each state that reports it, so the total
    // can exceed the number of words.
    for (u32 s = 0; s < state_count; ++s) {
        root->output_start[s] = static_cast<u32>(total);
        total += scratch.out_count[s];
        // Keeps total * sizeof(i32) within 32 bits for the allocation.
        if (total > 0x3FFFFFFFu) return STATUS_NO_MEMORY;
    }
    root->output_start[state_count] = static_cast<u32>(total);
    root->output_ids = static_cast<i32*>(
        host_alloc_zeroed(static_cast<u32>(total > 0 ? total : 1), sizeof(i32), services));
    if (!root->output_ids) return STATUS_NO_MEMORY;
    for (u32 s = 0; s < state_count; ++s) scratch.own_count[s] = 0;  // now the fill cursor
    // Equal texts end in the same state and are stored side by side, in ascending id.
    for (i32 i = 0; i < count; ++i) {
        const u32 s = scratch.terminal[i];
        root->output_ids[root->output_start[s] + scratch.own_count[s]++] = scratch.sorted[i]->id;
    }
    // Ascending order matters: the suffix state has a smaller number, so its list is already
    // complete, inherited ids included. With "abcd" and "bcd", the state of "abcd" lists its own
    // id and then that of "bcd". own_count[s] again equals the number of own words and gives the
    // place to append.
    for (u32 s = 1; s < state_count; ++s) {
        const u32 f = scratch.fail[s];
        if (scratch.out_count[f]) {
            std::memcpy(root->output_ids + root->output_start[s] + scratch.own_count[s],
                        root->output_ids + root->output_start[f], scratch.out_count[f] * sizeof(i32));
        }
    }

    // Rows are exact multiples of the class count: divide by shifting out its factors of two and
    // multiplying by the inverse of its odd part modulo 2^32.
    u32 shift = 0;
    while (!((classes >> shift) & 1)) ++shift;
    // classes is at least 1, so the loop above finds a set bit. Example: 12 classes give shift 2
    // and odd part 3.
    const u32 odd = classes >> shift;
    u32 inverse = odd;
    // Newton's iteration: an odd number is its own inverse modulo 8, and each step doubles the
    // number of correct bits, so five steps cover 32. For 3 the inverse is 0xAAAAAAAB, and row 60
    // of 12 classes gives (60 >> 2) * 0xAAAAAAAB = 5 modulo 2^32.
    for (int step = 0; step < 5; ++step) inverse *= 2 - odd * inverse;
    root->row_shift = shift;
    root->row_inverse = inverse;
    // Mark the transitions into states where words end.
    for (u64 i = 0; i < cells; ++i) {
        if (scratch.out_count[(next[i] >> shift) * inverse]) next[i] |= kEndsWord;
    }
    root->longest = longest;
    // Set last: a non-zero value tells trie_scan that every array above is complete.
    root->state_count = static_cast<i32>(state_count);
    return STATUS_OK;
}

namespace {

// One occurrence: where the word starts in the text, and which word it is.
struct Match {
    i32 position;
    i32 id;
};

// Growable match buffer in host memory, freed when the scan ends.
struct MatchBuffer {
    const HostServices* services;
    Match* items = nullptr;
    u32 count = 0;
    u32 capacity = 0;
    ~MatchBuffer() { host_free(items, services); }
    // Makes room for `needed` items in total, not additional ones. On failure the old block stays
    // in place and the destructor frees it.
    bool grow(u32 needed) {
        // Doubles from 1024 in 64 bits, so that the size check below sees the true product.
        u64 wanted = capacity ? static_cast<u64>(capacity) * 2 : 1024;
        while (wanted < needed) wanted *= 2;
        if (wanted * sizeof(Match) > 0x7FFFFFFFu) return false;
        auto* fresh = static_cast<Match*>(host_alloc(static_cast<u32>(wanted * sizeof(Match)), services));
        if (!fresh) return false;
        if (count) std::memcpy(fresh, items, count * sizeof(Match));
        host_free(items, services);
        items = fresh;
        capacity = static_cast<u32>(wanted);
        return true;
    }
};

// One slice of the text: the lane reports the words that start in [begin, report_end) and so
// runs from begin up to report_end + longest - 1 (or the text's end). A lane starts in the root
// state at its begin, so it never reports a word that starts before it.
struct Lane {
    // Next byte to read.
    i32 pos;
    // One past the last byte to read; the part beyond report_end only completes words that start
    // before it.
    i32 end;
    // Words that start here or later belong to the next lane.
    i32 report_end;
    // Row offset of the current state, without the end flag.
    u32 row;
    MatchBuffer* matches;
};

// What the lanes share: the compiled trie and the number of matches per word id over the whole
// text.
struct ScanRun {
    const TrieRoot* root;
    u32* counts;
};

// Records the words that end just before offset `after` in the lane's current state.
bool emit(const ScanRun& ctx, Lane& lane, i32 after) {
    const TrieRoot* root = ctx.root;
    // Row offset back to state number, by the exact division prepared in trie_compile.
    const u32 state = (lane.row >> root->row_shift) * root->row_inverse;
    const u32 first = root->output_start[state];
    const u32 last = root->output_start[state + 1];
    MatchBuffer& m = *lane.matches;
    // Room for the state's whole list is secured before the loop, although some of its ids may be
    // dropped there.
    if (m.capacity - m.count < last - first && !m.grow(m.count + (last - first))) return false;
    for (u32 o = first; o < last; ++o) {
        const i32 id = root->output_ids[o];
        const i32 start = after - root->word_length[id];
        // Prevents duplicates: a word that starts in the overrun is found by the next lane from
        // its own begin.
        if (start >= lane.report_end) continue;
        m.items[m.count++] = {start, id};
        // Counted only together with a stored match, because trie_scan sizes each word's run of
        // positions from these totals.
        ++ctx.counts[id];
    }
    return true;
}

// Runs one lane to its end.
bool run_lane(const ScanRun& ctx, const u8* t, Lane& lane) {
    const u32* next = ctx.root->next;
    const u16* cls = ctx.root->byte_class;
    u32 row = lane.row;
    // i is advanced before emit is called, so it is the offset just past the byte read. A
    // five-byte word that ends with byte 11 is emitted with after = 12 and gets start 7.
    for (i32 i = lane.pos; i < lane.end;) {
        const u32 v = next[row + cls[t[i++]]];
        row = v & kRowMask;
        if (v & kEndsWord) {
            lane.row = row;
            if (!emit(ctx, lane, i)) return false;
        }
    }
    // Position and state are stored together, so a lane already advanced by run_four_lanes
    // continues here without losing a partly matched word.
    lane.pos = lane.end;
    lane.row = row;
    return true;
}

constexpr i32 kLanes = 4;
constexpr i32 kLaneMinimum = 4096;  // shorter texts run as one lane

// Four lanes stepped together: their table loads are independent, so their latencies overlap.
// Each step records a (position, state) event for every lane without branching, keeping it only
// when words end there; the events are turned into matches after each chunk of steps.
constexpr i32 kChunk = 256;

struct Event {
    // Step of the byte within the chunk, counted from 0; the caller adds the chunk's offset and 1
    // to get the end of the match.
    i32 after;
    u32 row;
};

bool run_four_lanes(const ScanRun& ctx, const u8* t, Lane* lanes) {
    const u32* next = ctx.root->next;
    const u16* cls = ctx.root->byte_class;
    // Only the steps that all four lanes can make are taken here; run_lane finishes whatever is
    // left of the longer ones.
    i32 steps = lanes[0].end - lanes[0].pos;
    for (i32 k = 1; k < kLanes; ++k) steps = std::min(steps, lanes[k].end - lanes[k].pos);
    Event events[kLanes][kChunk + 1];
    u32 r0 = lanes[0].row, r1 = lanes[1].row, r2 = lanes[2].row, r3 = lanes[3].row;
    for (i32 base = 0; base < steps; base += kChunk) {
        const i32 limit = std::min(kChunk, steps - base);
        // pos is not moved until all chunks are done, so base carries the progress within this
        // call.
        const u8* t0 = t + lanes[0].pos + base;
        const u8* t1 = t + lanes[1].pos + base;
        const u8* t2 = t + lanes[2].pos + base;
        const u8* t3 = t + lanes[3].pos + base;
        u32 c0 = 0, c1 = 0, c2 = 0, c3 = 0;
        for (i32 s = 0; s < limit; ++s) {
            const u32 v0 = next[r0 + cls[t0[s]]];
            const u32 v1 = next[r1 + cls[t1[s]]];
            const u32 v2 = next[r2 + cls[t2[s]]];
            const u32 v3 = next[r3 + cls[t3[s]]];
            r0 = v0 & kRowMask;
            r1 = v1 & kRowMask;
            r2 = v2 & kRowMask;
            r3 = v3 & kRowMask;
            // Written on each step, but the count grows only if the flag is set, so an event
            // without a word is overwritten by the next one.
            events[0][c0] = {s, r0};
            events[1][c1] = {s, r1};
            events[2][c2] = {s, r2};
            events[3][c3] = {s, r3};
            // The top bit is kEndsWord, which makes this add 1 or 0.
            c0 += v0 >> 31;
            c1 += v1 >> 31;
            c2 += v2 >> 31;
            c3 += v3 >> 31;
        }
        const u32 counts[kLanes] = {c0, c1, c2, c3};
        for (i32 k = 0; k < kLanes; ++k) {
            // Offset just past the chunk's first byte. With pos = 2500, base = 256 and event step
            // 3 the match ends before 2760.
            const i32 at = lanes[k].pos + base + 1;
            for (u32 e = 0; e < counts[k]; ++e) {
                // emit reads the state from the lane, so the event's row is put there for the
                // call; the true final rows are restored after the last chunk.
                lanes[k].row = events[k][e].row;
                if (!emit(ctx, lanes[k], at + events[k][e].after)) return false;
            }
        }
    }
    const u32 r[kLanes] = {r0, r1, r2, r3};
    for (i32 k = 0; k < kLanes; ++k) {
        lanes[k].pos += steps;
        lanes[k].row = r[k];
    }
    return true;
}

}  // namespace

Status trie_scan(const ByteSpan* text, const TrieRoot* root, WordStream* cell, HostPool pool,
                 const HostServices* services) {
    // The cell is assigned only at the end, so on an error it keeps what it held before.
    if (!text || !root || !cell || !pool || !services || !text->data) return STATUS_BAD_ARGUMENT;
    const i32 n = span_length(text);
    if (n <= 0) return STATUS_BAD_ARGUMENT;
    if (root->state_count == 0) return STATUS_BAD_ARGUMENT;  // not compiled

    auto* table = static_cast<WordPositions*>(host_pool_alloc(pool, sizeof(WordPositions), services));
    if (!table) return STATUS_NO_MEMORY;
    // A null entry means that the word does not occur in the text.
    std::memset(table, 0, sizeof(WordPositions));

    // Indexed directly by word id.
    u32 counts[WORD_TABLE_SLOTS] = {};
    MatchBuffer buffers[kLanes] = {{services}, {services}, {services}, {services}};
    Lane lanes[kLanes];
    const i32 lane_count = n >= kLaneMinimum ? kLanes : 1;
    // A word that starts on a lane's last reported byte needs longest - 1 further bytes.
    const i32 overrun = root->longest > 0 ? root->longest - 1 : 0;
    for (i32 k = 0; k < lane_count; ++k) {
        // The product is formed in 64 bits, as n * k could exceed 32. The slices meet exactly: n =
        // 10000 gives begins 0, 2500, 5000 and 7500.
        const i32 begin = static_cast<i32>(static_cast<i64>(n) * k / lane_count);
        const i32 report_end = static_cast<i32>(static_cast<i64>(n) * (k + 1) / lane_count);
        const i32 end = static_cast<i32>(std::min<i64>(n, static_cast<i64>(report_end) + overrun));
        lanes[k] = {begin, end, report_end, 0, &buffers[k]};
    }
    const ScanRun ctx{root, counts};
    const u8* t = text->data;
    // Advances all lanes by their common length; the loop below then runs each to its own end, or
    // does all the work when there is a single lane.
    if (lane_count == kLanes && !run_four_lanes(ctx, t, lanes)) return STATUS_NO_MEMORY;
    for (i32 k = 0; k < lane_count; ++k) {
        if (!run_lane(ctx, t, lanes[k])) return STATUS_NO_MEMORY;
    }

    // Position lists: one block for the lists, one for all positions, each word's run in order
    // (lane by lane, and each lane's starts are below the next lane's).
    i32 distinct = 0;
    for (i32 id = WORD_ID_FIRST; id <= WORD_ID_LAST; ++id) distinct += counts[id] ? 1 : 0;
    u64 total64 = 0;
    for (i32 k = 0; k < lane_count; ++k) total64 += buffers[k].count;
    // Checked in 64 bits before narrowing, so that the byte size of the positions block fits the
    // allocation.
    if (total64 * sizeof(i32) > 0x7FFFFFFFu) return STATUS_NO_MEMORY;
    const u32 total = static_cast<u32>(total64);
    // Without matches no blocks are made and every entry of the table stays null.
    if (total > 0) {
        auto* lists = static_cast<PositionList*>(
            host_pool_alloc(pool, static_cast<u32>(distinct) * sizeof(PositionList), services));
        auto* positions =
            static_cast<i32*>(host_pool_alloc(pool, total * static_cast<u32>(sizeof(i32)), services));
        if (!lists || !positions) return STATUS_NO_MEMORY;
        u32 offset = 0;
        PositionList* list = lists;
        for (i32 id = WORD_ID_FIRST; id <= WORD_ID_LAST; ++id) {
            if (!counts[id]) continue;
            list->positions = positions + offset;
            // Starts as the fill position; after the loop below it equals counts[id], the length
            // of the run reserved here.
            list->count = 0;
            table->word[id] = list++;
            offset += counts[id];
        }
        for (i32 k = 0; k < lane_count; ++k) {
            // A word has a fixed length and a lane meets its ends in ascending order, so its
            // starts ascend as well. Taking the lanes in order keeps each list sorted across the
            // whole text.
            for (u32 j = 0; j < buffers[k].count; ++j) {
                PositionList* l = table->word[buffers[k].items[j].id];
                l->positions[l->count++] = buffers[k].items[j].position;
            }
        }
    }
    // The lists belong to the pool; the cell only points at them.
    cell->positions = table;
    cell->total = static_cast<i32>(total);
    cell->distinct = distinct;
    return STATUS_OK;
}

// ---- The matcher -----------------------------------------------------------------------------------

Status matcher_destroy(WordMatcher* matcher, const HostServices* services) {
    // Also used by matcher_create for a partly built matcher, so each table is checked before its
    // entries are visited.
    if (!matcher || !services) return STATUS_BAD_ARGUMENT;
    if (matcher->bm_tables) {
        for (i32 id = 0; id < WORD_TABLE_SLOTS; ++id) bm_destroy(matcher->bm_tables[id], services);
        host_free(matcher->bm_tables, services);
    }
    if (matcher->words) {
        for (i32 id = 0; id < WORD_TABLE_SLOTS; ++id) {
            ByteSpan* w = matcher->words[id];
            if (!w) continue;
            // Both the bytes and the span go here. The tables and leaves that point at them are
            // not searched any more.
            host_free(w->data, services);
            host_free(w, services);
        }
        host_free(matcher->words, services);
    }
    if (matcher->tries) {
        for (i32 t = 0; t < WORD_STREAM_COUNT; ++t) trie_destroy(matcher->tries[t], services);
        host_free(matcher->tries, services);
    }
    // Releases the trie leaves, which trie_destroy leaves alone.
    host_pool_destroy(matcher->pool, services);
    host_free(matcher, services);
    return STATUS_OK;
}

Status matcher_create(WordMatcher** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* m = static_cast<WordMatcher*>(host_alloc_zeroed(1, sizeof(WordMatcher), services));
    if (!m) return STATUS_NO_MEMORY;
    // Ids index these arrays directly, so slot 0 stays null.
    m->words = static_cast<ByteSpan**>(host_alloc_zeroed(WORD_TABLE_SLOTS, sizeof(ByteSpan*), services));
    m->bm_tables = static_cast<BoyerMooreTable**>(
        host_alloc_zeroed(WORD_TABLE_SLOTS, sizeof(BoyerMooreTable*), services));
    m->pool = host_pool_create(0x4000, 0x1000, 1, services);
    m->tries = static_cast<TrieRoot**>(host_alloc_zeroed(WORD_STREAM_COUNT, sizeof(TrieRoot*), services));
    bool ok = m->words && m->bm_tables && m->pool && m->tries;
    for (i32 t = 0; ok && t < WORD_STREAM_COUNT; ++t) ok = !status_failed(trie_create(&m->tries[t], services));

    for (i32 id = WORD_ID_FIRST; ok && id <= WORD_ID_LAST; ++id) {
        const i32 length = dict1_word_length(id);
        auto* w = static_cast<ByteSpan*>(host_alloc_zeroed(1, sizeof(ByteSpan), services));
        if (!w) {
            ok = false;
            break;
        }
        // Stored before its data is allocated, so that matcher_destroy finds and frees the span if
        // the next allocation fails.
        m->words[id] = w;
        w->length = static_cast<u32>(length);
        // One byte more than the word, zeroed, which the copy below may use up to length + 1.
        w->data = static_cast<u8*>(host_alloc_zeroed(static_cast<u32>(length) + 1, 1, services));
        if (!w->data) {
            ok = false;
            break;
        }
        dict1_copy_word(id, w->data, length + 1);
        // The table keeps a pointer to w, so the span must stay at this address for the matcher's
        // life. Words of other lengths keep a null table, and matcher_find_word searches them
        // naively.
        if (length >= BM_MIN_PATTERN && length <= BM_MAX_PATTERN) {
            ok = !status_failed(bm_prepare(&m->bm_tables[id], w, services));
        }
        // The main stream takes every word of at least three bytes; shorter ones can still be
        // found through matcher_find_word.
        if (ok && length >= 3) {
            ok = !status_failed(trie_insert(m->tries[WORD_STREAM_MAIN], w, id, m->pool, services));
        }
    }
    // The two smaller streams take their words from the subset table and share the same spans.
    // This must run after the loop above has filled words.
    for (i32 k = 0; ok && k < STREAM_SUBSET_PAIRS; ++k) {
        const StreamSubsetPair& pair = stream_subset_table[k];
        const ByteSpan* w = m->words[pair.id];
        if (span_length(w) < 3) continue;  // never findable by a trie
        ok = !status_failed(trie_insert(m->tries[pair.trie], w, pair.id, m->pool, services));
    }
    // Compiled only after all insertions, since trie_insert refuses a compiled trie.
    for (i32 t = 0; ok && t < WORD_STREAM_COUNT; ++t) ok = !status_failed(trie_compile(m->tries[t], services));

    if (!ok) {
        // Any failure during the setup, whatever its cause, frees the partial matcher and is
        // reported as STATUS_NO_MEMORY.
        matcher_destroy(m, services);
        return STATUS_NO_MEMORY;
    }
    *out = m;
    return STATUS_OK;
}

// Returns a pointer into the text at the word's first occurrence, or null. It searches directly,
// without a trie or a built stream.
u8* matcher_find_word(const WordMatcher* matcher, const ByteSpan* text, i32 id) {
    if (!matcher || !text || !text->data || text->length == 0) return nullptr;
    if (id < WORD_ID_FIRST || id > WORD_ID_LAST || !matcher->words) return nullptr;
    const ByteSpan* word = matcher->words[id];
    if (!word) return nullptr;
    const BoyerMooreTable* table = matcher->bm_tables ? matcher->bm_tables[id] : nullptr;
    if (table) {
        const i32 at = bm_search(table, text);
        return at < 0 ? nullptr : text->data + at;
    }
    return text_find_naive(text, word);
}

// On a hit, out becomes the part of the text from the match to the end, the word included: a match
// at offset 30 of 100 bytes gives length 70. On a miss out is left untouched; it may be null when
// only the answer matters.
bool matcher_seek_word(const WordMatcher* matcher, const ByteSpan* text, ByteSpan* out, i32 id) {
    u8* at = matcher_find_word(matcher, text, id);
    if (!at) return false;
    if (out) {
        // Computed before out is written, so out may be the same span as text.
        const u32 rest = text->length - static_cast<u32>(at - text->data);
        out->data = at;
        out->length = rest;
    }
    return true;
}
