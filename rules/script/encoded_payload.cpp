// rules_script_payload_test: a quoted base64 string near the start of a script whose decoded bytes
// are a text under a repeating 32-byte XOR key. The key is recovered from a known plaintext word,
// a marker word near the start of the plaintext confirms the form, and the word profile of the
// plaintext in a private word index confirms the match.
#include "module/scan_input.h"
#include "rules/script/script_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/decoders.h"
#include "text/dictionaries.h"
#include "text/text_helpers.h"
#include "text/word_index.h"
#include "text/word_matcher.h"

namespace {

constexpr i32 kMinTextLength = 16384;
constexpr i32 kQuoteSearch = 100;
constexpr i32 kSourceLength = 8192;
constexpr u32 kDecodeCapacity = 8192;
constexpr i32 kMinDecoded = 4096;
constexpr i32 kKeyLength = 32;
constexpr i32 kPlaintextWord = 64;  // dictionary 2, exactly 32 bytes
constexpr i32 kMarkerWord = 761;    // dictionary 1, at most its first 9 bytes
constexpr i32 kMarkerFrom = 30;
constexpr i32 kMarkerSpan = 20;

// A private word index over the plaintext, destroyed on every path.
struct PayloadIndex {
    PayloadIndex(WordMatcher* matcher, const HostServices* s) : index(nullptr), services(s) {
        if (wordidx_create(&index, matcher, services) != STATUS_OK) index = nullptr;
    }
    ~PayloadIndex() {
        if (index) wordidx_destroy(index, services);
    }
    PayloadIndex(const PayloadIndex&) = delete;
    PayloadIndex& operator=(const PayloadIndex&) = delete;

    WordIndex* index;
    const HostServices* services;
};

// The word profile of a confirmed payload on stream 2 of the private index: 2 when it holds and
// its last chain ends in 4000..6000, else 1.
i32 profile_result(const WordIndex* index) {
    const WordTerms t{index, WORD_STREAM_VBSCRIPT};
    i32 a;
    i32 b;
    if (in(t.c(491), 5, 15) && in(t.c(962), 1, 3) && in(t.c(955), 8, 15) &&
        found(a = t.seq(50, 0, {761, 955, 1654})) && a < 100 &&
        found(b = t.seq(150, 0, {962, 491, 298})) && b > a)
        return in(b, 4000, 6000) ? 2 : 1;
    return 1;
}

}  // namespace

i32 rules_script_payload_test(const u8* text, i32 length, WordMatcher* matcher,
                              const HostServices* services) {
    if (!text || length < kMinTextLength || !matcher || !services) return 0;
    const i32 q = text_index_of_byte(text, kQuoteSearch, '\'');
    if (q >= kQuoteSearch) return 0;
    // The 8192 bytes after the quote lie inside a text of at least 16384 bytes.
    const ByteSpan source{const_cast<u8*>(text) + q + 1, kSourceLength};

    u8 key[40] = {};
    if (dict_copy_word(DICT_2, kPlaintextWord, key, sizeof key) != kKeyLength) return 0;

    WorkBuffer decoded(kDecodeCapacity, true, services);
    if (!decoded.ok()) return 0;
    const ByteSpan destination{decoded.data(), kDecodeCapacity};
    const i32 n = text_base64_decode(&source, &destination);
    if (n < kMinDecoded || n > kSourceLength) return 0;

    // Known plaintext: the first 32 decoded bytes are the word under the key.
    u8* plain = decoded.data();
    for (i32 j = 0; j < kKeyLength; ++j) key[j] = static_cast<u8>(key[j] ^ plain[j]);
    for (i32 j = 0; j < n; ++j) plain[j] = static_cast<u8>(plain[j] ^ key[j % kKeyLength]);

    u8 marker[10] = {};
    const i32 m = dict_copy_word(DICT_1, kMarkerWord, marker, sizeof marker);
    if (m <= 0) return 0;
    if (!text_find_bytes(plain + kMarkerFrom, kMarkerSpan, marker, m, services)) return 0;

    // The form is found; from here a failure leaves the result at 1. The decoded text (at most
    // 6144 bytes) leaves the buffer room for the normaliser's NUL.
    ByteSpan payload{plain, static_cast<u32>(n)};
    if (scaninput_normalise_text(&payload, &payload) != STATUS_OK) return 1;
    PayloadIndex words(matcher, services);
    if (!words.index) return 1;
    if (wordidx_scan_text(words.index, WORD_STREAM_VBSCRIPT, &payload, services) != STATUS_OK)
        return 1;
    return profile_result(words.index);
}
