// The model's query callbacks: word counts and positions, word-pattern queries, byte counts, the
// title test and the image sum, answered on demand over the scan state.
#include "module/model_queries.h"

#include <cstring>

#include "html/html_document.h"
#include "html/html_queries.h"
#include "text/dictionaries.h"
#include "text/name_set.h"
#include "text/word_index.h"
#include "text/word_matcher.h"

namespace {

// The limit leaves room in QueryPattern's words[25]: 22 ids fill indexes 0 to 21, the terminator
// takes index 22 at the latest, and 23 and 24 keep the -1 they started with.
constexpr i32 kMaxPatternWords = 22;

// Dictionary-1 id of a word of the word table, 0 when the text is no dictionary-1 word.
i32 word_id(const WordTable* table, const u8* text, u32 length) {
    // Texts under three bytes are turned away before the lookup. Since 0 means "no word" to the
    // callers, only ids 1 to 1724 may come back.
    if (!table || length < 3) return 0;
    ByteSpan name = {const_cast<u8*>(text), length};
    u16 v = nameset_lookup(table, &name);
    if (!nameset_found(v) || v < 1 || v > 1724) return 0;
    return v;
}

bool is_blank(u8 c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Compares from the current position, so the '$' that model_pattern_parse stopped at is part of
// the compared text.
bool starts_with_dict2(const QueryPattern* p, i32 id) {
    return dict_starts_with(p->text + p->position, p->length - p->position, DICT_2, id);
}

}  // namespace

// Reads a list such as 'abc','def' into ids. The caller must give room for 23 entries. A false
// result may leave ids partly filled and without a new terminator, so they must not be used then.
bool model_pattern_words(const u8* text, i32 length, i32* ids, const WordTable* table,
                         const HostServices* services, bool* no_memory) {
    if (!text || !ids || length <= 2) return false;
    auto* buf = static_cast<u8*>(host_alloc_zeroed(1, static_cast<u32>(length) + 1, services));
    if (!buf) {
        if (no_memory) *no_memory = true;
        return false;
    }
    // The escapes are resolved by overwriting, which the caller's const text does not allow, hence
    // the private copy. It is freed at the single exit below, so the loop leaves by break and not
    // by return.
    std::memcpy(buf, text, static_cast<size_t>(length));
    bool ok = true;
    i32 count = 0;
    i32 i = 0;
    bool after_word = false;
    while (ok && i < length) {
        u8 c = buf[i];
        if (is_blank(c)) {
            // A comma counts only directly after a word, blanks aside. A leading or second comma
            // falls through to the last branch and ends the list without an error.
            ++i;
        } else if (c == ',' && after_word) {
            after_word = false;
            ++i;
        } else if (c == '\'') {
            // Collect the quoted word in place.
            i32 w = 0;
            // The word is compacted over its own bytes. Writing starts where reading starts and an
            // escape reads two bytes but writes one, so w cannot overtake the read position: a\'b
            // takes four bytes and leaves the three bytes a'b.
            u8* word = buf + i + 1;
            ++i;
            bool closed = false;
            while (i < length) {
                if (buf[i] == '\\' && i + 1 < length && buf[i + 1] == '\'') {
                    word[w++] = '\'';
                    i += 2;
                } else if (buf[i] == '\'') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word[w++] = buf[i++];
                }
            }
            // One unclosed quote, unknown word or 23rd word rejects the whole list; a shortened
            // list would ask a different question.
            i32 id = closed ? word_id(table, word, static_cast<u32>(w)) : 0;
            if (!id || count >= kMaxPatternWords) {
                ok = false;
                break;
            }
            ids[count++] = id;
            after_word = true;
        } else {
            break;  // any other byte ends the list
        }
    }
    // The terminator is written only on success. A list that ended before its first word succeeds
    // too, with -1 at index 0.
    if (ok) ids[count] = -1;
    host_free(buf, services);
    return ok;
}

// Recognises the key at the current position and moves past its colon. The results are 1 for from,
// 4 for from measured back from the end, 2 for to, 3 for max_distance, 5 for a plain word list, 6
// for a bracketed one and 0 for no usable key.
i32 model_pattern_next_key(QueryPattern* p) {
    i32 left = p->length - p->position;
    const u8* at = p->text + p->position;
    // More than five bytes must be left, so at[4] is readable and at least one byte follows the
    // colon.
    if (left > 5 && at[4] == ':') {
        if (starts_with_dict2(p, 359)) {
            p->position += 5;
            // The minus sign is consumed here because the number reader in model_pattern_parse
            // accepts digits only.
            if (p->position < p->length && p->text[p->position] == '-') {
                ++p->position;
                return 4;
            }
            if (p->position < p->length && p->text[p->position] >= '0' &&
                p->text[p->position] <= '9')
                return 1;
            return 0;
        }
        if (starts_with_dict2(p, 127)) {
            p->position += 5;
            return 2;
        }
        if (starts_with_dict2(p, 454)) {
            p->position += 5;
            return 5;
        }
        if (starts_with_dict2(p, 530)) {
            p->position += 5;
            // The bracket must close at the very last byte of the pattern. The '[' is only looked
            // at; model_pattern_parse steps over it.
            return p->position < p->length && p->text[p->position] == '[' &&
                           p->text[p->length - 1] == ']'
                       ? 6
                       : 0;
        }
    }
    if (left > 7 && at[6] == ':' && starts_with_dict2(p, 240)) {
        p->position += 7;
        return 3;
    }
    return 0;
}

// Reads numeric keys in any order until a word list ends the pattern. The list is the only way to
// succeed, so it has to come last, and a repeated numeric key replaces the earlier value.
bool model_pattern_parse(QueryPattern* p, const WordTable* table, const HostServices* services) {
    if (!p || !p->text || p->length <= 2) return false;
    while (p->position < p->length) {
        u8 c = p->text[p->position];
        if (is_blank(c)) {
            ++p->position;
            continue;
        }
        if (c != '$') return false;
        i32 key = model_pattern_next_key(p);
        if (key == 0) return false;
        if (key == 5 || key == 6) {
            if (key == 6) ++p->position;  // past the '['
            bool no_memory = false;
            bool ok = model_pattern_words(p->text + p->position, p->length - p->position,
                                          p->words, table, services, &no_memory);
            // Passed on separately from the false result, so that model_query_pattern can tell a
            // failed allocation from a malformed pattern.
            if (no_memory) p->no_memory = 1;
            return ok;
        }
        // A number of 1 to 8 digits followed directly by a comma.
        i32 value = 0, digits = 0;
        while (p->position < p->length && p->text[p->position] >= '0' &&
               p->text[p->position] <= '9') {
            // Eight digits give at most 99999999, which fits an i32, so the multiplication below
            // cannot overflow.
            if (++digits > 8) return false;
            value = value * 10 + (p->text[p->position] - '0');
            ++p->position;
        }
        if (digits == 0 || p->position >= p->length || p->text[p->position] != ',') return false;
        ++p->position;
        switch (key) {
            case 1: p->from = value; break;
            case 2: p->to = value; break;
            case 3: p->max_distance = value; break;
            // Turns a distance from the end into a position, clamped at the start: with a working
            // length of 1000, 200 gives 800 and 1500 gives 0.
            case 4: p->from = value < p->working_length ? p->working_length - value : 0; break;
            default: break;
        }
    }
    return false;  // no word list
}

i32 model_query_word(ScanState* state, u32 id, const char* argument, const HostServices*) {
    if (!state || !argument || !state->word_table) return -1;
    i32 word = word_id(state->word_table, reinterpret_cast<const u8*>(argument),
                       static_cast<u32>(std::strlen(argument)));
    if (!word) return -1;
    // VBScript words are looked up in stream 2, those of other content types in stream 0, which
    // scan_rule_stage fills.
    i32 stream = state->content_type == CONTENT_VBSCRIPT ? 2 : 0;
    switch (id) {
        case 19952: return wordidx_count(state->word_index, stream, word, 0, 0);
        case 19953: return wordidx_find_next(state->word_index, stream, word, 0);
        case 19954:
            return wordidx_find_last(state->word_index, stream, word,
                                     static_cast<i32>(state->object_size));
        default: return -1;
    }
}

i32 model_query_pattern(ScanState* state, u32 id, const char* argument,
                        const HostServices* services) {
    if (!state || !argument) return -1;
    QueryPattern p;
    // Filling with 0xFF bytes makes each i32 field -1, which marks from and to as not given and
    // pre-terminates words. The fields that need real values are set right after.
    std::memset(&p, 0xFF, sizeof p);
    p.no_memory = 0;
    p.text = reinterpret_cast<const u8*>(argument);
    size_t n = std::strlen(argument);
    p.length = n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<i32>(n);
    p.position = 0;
    p.working_length =
        state->working_text ? static_cast<i32>(state->working_text->length) : 0;
    if (!model_pattern_parse(&p, state->word_table, services)) {
        // The model reads -1 as "no such pattern"; a copy that failed must not read so.
        if (p.no_memory && !status_failed(state->callback_failure))
            state->callback_failure = STATUS_NO_MEMORY;
        return -1;
    }
    // Absent limits widen to the whole working text. max_distance gets no default here and reaches
    // the sequence search as -1.
    if (p.from < 0) p.from = 0;
    if (p.to < 0) p.to = p.working_length;
    switch (id) {
        // The count uses just the first word of the list, while 19957 searches for the whole
        // sequence.
        case 19956: return wordidx_count(state->word_index, 0, p.words[0], p.from, p.to);
        case 19957:
            return wordidx_find_sequence_array(state->word_index, 0, p.max_distance, p.from, 24,
                                               p.words);
        default: return 0;
    }
}

i32 model_query_byte_count(ScanState* state, u32, const char* argument, const HostServices*) {
    if (!state || !argument) return -1;
    // The cast keeps bytes from 0x80 up from becoming negative indexes. An empty argument reads
    // its terminator and so returns the count of zero bytes. scan_rule_stage builds the histogram
    // before its clean-up, so removed bytes are counted too.
    return state->histogram.count[static_cast<u8>(argument[0])];
}

i32 model_query_title(ScanState* state, u32 id, const char* argument, const HostServices* services) {
    if (!state || !argument || !services) return -1;
    size_t n = std::strlen(argument);
    if (n == 0 || id != 19958) return 0;
    const u8* title = nullptr;
    i32 missing = 0;
    i32 length = features_get_bytes(state->features, 18002, &title, &missing);
    // Titles of 128 bytes or more, or shorter than the argument, answer 0 without a search.
    if (!title || length >= 128 || static_cast<size_t>(length) < n) return 0;
    return text_find_bytes(title, length, argument, static_cast<i32>(n), services) ? 1 : 0;
}

i32 model_query_image_sum(ScanState* state, u32 id, const char* argument,
                          const HostServices* services) {
    if (!state || !argument || !services || !state->document) return -1;
    if (id != 19959) return 0;
    // The prefix test alone would accept a shorter dictionary word. With both lengths fixed at 3
    // it becomes an equality test, and checking the argument's length first keeps the comparison
    // within its bytes.
    if (std::strlen(argument) != 3 ||
        !dict_starts_with(reinterpret_cast<const u8*>(argument), 3, DICT_2, 27) ||
        dict_word_length(DICT_2, 27) != 3)
        return 0;
    i32 sum = 0;
    int seen = 0;
    // Only the first ten matching nodes are added, which bounds the work on documents with many of
    // them.
    for (const HtmlNode* img = html_tag_first(state->document, 51); img && seen < 10;
         img = html_tag_next(img), ++seen)
        sum += html_node_text_length(img);
    return sum;
}
