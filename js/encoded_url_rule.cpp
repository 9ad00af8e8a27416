// Row 3 of the parsed-script rules: the encoded-URL rule and its decoders.
#include "js/encoded_url_rule.h"

#include <cstring>
#include <initializer_list>

#include "js/parsed_script_rules.h"
#include "js/parsed_script_terms.h"
#include "text/text_helpers.h"
#include "text/word_matcher.h"

namespace {

// Recognises scripts that carry a web address or other content as encoded data, and answers with a
// numeric code or 0. js_rule_03 drives the work: it picks one long literal, tries fixed shapes and
// the prefixed hexadecimal decoder, then turns the bytes into a token list. Two searches look in
// that list for the start of "http" and report offset, type and shift, which decode_and_test uses
// to decode the list in place. Decoding overwrites the tokens, so the searches must run first.
constexpr u32 kMaxToken = 255;  // a length byte holds no more

u32 token_length(const u8* t) { return t ? t[0] : 0; }

// The token after t, or null at the end of the list.
const u8* next_token(const u8* t) {
    // From the last token this gives the address of the 0 length byte, not null, so a walker must
    // test t[0] as well as the pointer.
    if (!t || t[0] == 0) return nullptr;
    return t + 1 + t[0];
}

// Token i of the list counted from t (0 is t itself), or null past the end.
const u8* token_at(const u8* t, i32 i) {
    for (; t && i > 0; i--) t = next_token(t);
    return t && t[0] ? t : nullptr;
}

bool tokens_equal(const u8* a, const u8* b) {
    return a && b && a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

// Same length and the same bytes but the last.
bool same_but_last(const u8* a, const u8* b) {
    return a && b && a[0] && a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0] - 1u) == 0;
}

u8 last_byte(const u8* t) { return t[t[0]]; }

i32 digit_value(u8 c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 lies above the largest base numlist_base can give, 10 + 26 = 36, so any other byte stops
    // the number in js_numlist_token_value.
    return 99;
}

i32 mod3(i32 k) { return k % 3; }

}  // namespace

i32 js_numlist_token_value(const u8* token, i32 base) {
    if (!token) return 0;
    const u32 n = token[0];
    const u8* p = token + 1;
    u32 i = 0;
    bool negative = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) negative = p[i++] == '-';
    // Unsigned arithmetic makes a long number wrap instead of overflowing. In base 16 the token
    // "68" gives 6 * 16 + 8 = 104. A byte that is no digit of the base ends the number, and the
    // digits before it still count.
    u32 value = 0;
    for (; i < n; i++) {
        const i32 d = digit_value(p[i]);
        if (d >= base) break;
        value = value * static_cast<u32>(base) + static_cast<u32>(d);
    }
    return static_cast<i32>(negative ? 0u - value : value);
}

u8* js_numlist_tokenize(const u8* text, u32 n, u8* seen, const HostServices* services) {
    if (!text || !seen || !services || n < 32) return nullptr;
    const u32 size = 2 * n;
    auto* list = static_cast<u8*>(host_alloc_zeroed(1, size, services));
    if (!list) return nullptr;
    // The length byte stays 0 until a separator closes the token, so an unfinished last token ends
    // the list. A text ending in "104,116,11" closes with 3 '1' '0' '4' 3 '1' '1' '6' 0, and the
    // two bytes written after that 0 are not read.
    u32 length_at = 0;  // length byte of the token being built
    u32 w = 1;          // next byte to write
    i32 separator = -1;
    auto add = [&](u8 b) {
        if (w - length_at - 1 >= kMaxToken) return false;  // a longer token ends the list
        list[w++] = b;
        return true;
    };
    for (u32 i = 0; i < n; i++) {
        const u8 c = text[i];
        if (c == ' ' || c == '"' || c == '\'' || c == '-') continue;
        // Once a separator other than '(' is known, '(' stands for the digit 8, and '#' right
        // before a separator for the digit 9. Both are marked in seen as those digits, so
        // numlist_base counts them.
        if (separator != -1 && separator != '(') {
            if (c == '(') {
                seen['8'] = 1;
                if (!add('8')) break;
                continue;
            }
            if (c == '#' && i + 1 < n && text[i + 1] == separator) {
                seen['9'] = 1;
                if (!add('9')) break;
                continue;
            }
        }
        if (c == ']') break;
        seen[c] = 1;
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
            if (!add(c)) break;
            continue;
        }
        if (separator == -1) separator = c;
        if (c != separator) break;
        if (w == length_at + 1) continue;  // a separator after an empty token
        list[length_at] = static_cast<u8>(w - length_at - 1);
        length_at = w;
        w++;
        if (w > size - 11) break;
    }
    return list;
}

bool js_numlist_pair_matches_mod3(const u8* token, i32 index, i32 type) {
    const u8* next = next_token(token);
    // Equal characters at neighbouring positions must decode alike. For "tt" (116) at positions 1
    // and 2, type 3 has the tokens "115" and "114", and '4' + 2 equals '5' + 1. Tokens that differ
    // before the last byte, such as "120" and "119", do not match.
    if (!same_but_last(token, next)) return false;
    const i32 a = last_byte(token), b = last_byte(next);
    if (type == 3) return b + mod3(index + 1) == a + mod3(index);
    if (type == 4) return b - mod3(index + 1) == a - mod3(index);
    return false;
}

bool js_numlist_decodes_to_url(const u8* token, i32 base, i32 index, i32 type) {
    u8 decoded[8];
    const u8* t = token;
    for (i32 j = 0; j < 8; j++) {
        if (!t || t[0] == 0 || t[0] > 10) return false;
        i32 v = static_cast<u8>(js_numlist_token_value(t, base));
        v += type == 3 ? mod3(index + j) : -mod3(index + j);
        decoded[j] = static_cast<u8>(v);
        if (j == 0 && decoded[0] != 'h') return false;
        t = next_token(t);
    }
    return std::memcmp(decoded, "http://", 7) == 0 || std::memcmp(decoded, "https://", 8) == 0;
}

u32 js_numlist_find_url_mod3(const u8* list, i32 base, i32* type) {
    if (type) *type = 0;
    if (!list || !type) return 0;
    // previous is the candidate for 'h' and t for the first 't', so the pair test on t and its
    // successor looks for the "tt" of "http" before the costlier eight-token decode. k counts
    // tokens from the start of the list, the same count decode_and_test uses for its shift.
    const u8* previous = list;
    const u8* t = next_token(list);
    for (i32 k = 1; t && t[0]; k++, previous = t, t = next_token(t)) {
        if (token_length(t) < 2 || token_length(previous) < 2) continue;
        if (js_numlist_pair_matches_mod3(t, k, 3) &&
            js_numlist_decodes_to_url(previous, base, k - 1, 3)) {
            *type = 3;
            return static_cast<u32>(previous - list);
        }
        if (js_numlist_pair_matches_mod3(t, k, 4) &&
            js_numlist_decodes_to_url(previous, base, k - 1, 4)) {
            *type = 4;
            return static_cast<u32>(previous - list);
        }
    }
    return 0;
}

u32 js_numlist_find_url_shift(const u8* list, i32 base, i32* type, i32* shift) {
    if (type) *type = 0;
    if (!list || !type || !shift) return 0;
    const u8* t0 = nullptr;
    i32 index = 0;
    for (const u8* t1 = list; t1 && t1[0]; t0 = t1, t1 = next_token(t1), index++) {
        const u8* t2 = next_token(t1);
        if (t2 && t2[0] > 10) break;
        // With index 1, t0 would be the first token, whose offset 0 reads as not found.
        if (!t0 || index == 1 || !t2 || t2[0] == 0) continue;
        if (t0[0] != t1[0] || t2[0] != t1[0] || !tokens_equal(t1, t2) || tokens_equal(t0, t1))
            continue;
        const u8* t3 = token_at(t2, 1);
        bool repeat = false;
        for (i32 k = 1; k <= 4 && !repeat; k++) {
            const u8* a = token_at(t3, k);
            repeat = a && tokens_equal(a, token_at(a, 1));
        }
        if (!repeat || !t3) continue;
        const i32 v0 = static_cast<u16>(js_numlist_token_value(t0, base));
        const i32 v1 = static_cast<u16>(js_numlist_token_value(t1, base));
        const i32 v3 = static_cast<u16>(js_numlist_token_value(t3, base));
        // 't' (116) is 12 above 'h' (104) and 4 above 'p' (112), and a constant shift keeps these
        // distances. Tokens 107, 119, 119, 115 pass and give type 2 with shift 3. Unshifted text
        // gives shift 0, which js_rule_03 turns down.
        if (v1 == v0 + 12 && v1 == v3 + 4) {
            *type = v0 > 104 ? 2 : 1;
            *shift = v0 > 104 ? v0 - 104 : 104 - v0;
            return static_cast<u32>(t0 - list);
        }
    }
    return 0;
}

u32 js_decode_prefixed_hex_pairs(const ByteSpan* text, const HostServices* services,
                                 bool* no_memory) {
    if (!text || !text->data || text->length <= 0x4FFF || !services) return 0;
    const u8* s = text->data;
    const u32 n = text->length;
    u32 prefix = 0;
    // A prefix is found by its repeat: p bytes, two bytes of data, then the same p bytes. The
    // lengths are tried in the listed order and the first match wins. The length check above keeps
    // the farthest read, 14 + 2 + 14 = 30 bytes, inside the text.
    for (u32 p : {10u, 14u, 5u, 12u, 13u}) {
        if (std::memcmp(s, s + p + 2, p) == 0) {
            prefix = p;
            break;
        }
    }
    if (!prefix) return 0;
    const u32 size = n / prefix;
    auto* out = static_cast<u8*>(host_alloc_zeroed(1, size, services));
    if (!out) {
        if (no_memory) *no_memory = true;
        return 0;
    }
    u32 k = 0;
    // The bound on k protects out: pairs that follow each other without a prefix between them
    // could yield more than n / prefix bytes.
    for (u32 i = 0; i < n && k + 2 < size;) {
        if (i + prefix <= n && std::memcmp(s + i, s, prefix) == 0) {
            i += prefix;
            continue;
        }
        if (i + 2 > n) break;
        u8 b = static_cast<u8>(text_parse_uint(s + i, 2, 16));
        if (b >= 'A' && b <= 'Z') b = static_cast<u8>(b + ('a' - 'A'));
        out[k++] = b;
        i += 2;
    }
    u32 code = 0;
    if (k > 3000) {
        // The second search starts at the first hit, so "0x2000" counts only when it comes after
        // "9090".
        const u8* at = text_find_bytes(out, static_cast<i32>(k), "9090", 4, services);
        if (at && text_find_bytes(at, static_cast<i32>(k - (at - out)), "0x2000", 6, services))
            code = 20057;
    }
    host_free(out, services);
    return code;
}

namespace {

bool hex_digit(u8 c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The base of the numbers: one above the highest digit seen, plus the run of letters from "a"
// when "a" and "b" were both seen.
i32 numlist_base(const u8* seen) {
    i32 base = 0;
    // Digits rise, so the highest one seen sets the base: 7 gives 8. With 9 and the letters a to f
    // seen, 10 + 6 gives 16, and a gap in the letters ends the run.
    for (u8 d = '1'; d <= '9'; d++) {
        if (seen[d]) base = d - '0' + 1;
    }
    if (seen['a'] && seen['b']) {
        for (u8 c = 'a'; c <= 'z' && seen[c]; c++) base++;
    }
    return base;
}

// Steps 9 and 10: decodes the list in place and tests for a scheme followed by "//".
u32 decode_and_test(u8* list, u32 n, u32 d, i32 type, i32 shift, i32 base) {
    const u32 size = 2 * n;
    u32 p = 0;
    u32 k = 0;
    u32 at = d;
    while (p < n && list[p] != 0) {
        const u32 length = list[p];
        i32 v = static_cast<u8>(js_numlist_token_value(list + p, base));
        if (type == 1) v += shift;
        else if (type == 2) v -= shift;
        else if (type == 3) v += static_cast<i32>(k % 3);
        else if (type == 4) v -= static_cast<i32>(k % 3);
        const u8 byte = static_cast<u8>(v);
        if (byte == 0) break;
        // d is an offset into the tokens, but the address is tested in the decoded bytes, so it is
        // turned into an output index when the read reaches it.
        if (p == d) at = k;
        list[k] = byte;  // k < p + 1: the write never overtakes the read
        p += 1 + length;
        k++;
    }
    list[k] = 0;
    if (k + 1 < size) list[k + 1] = 0;
    if (at >= n) return 0;
    auto is = [&](u32 pos, const char* lit, u32 len) {
        return pos + len <= size && std::memcmp(list + pos, lit, len) == 0;
    };
    u32 pos = at;
    if (is(pos, "http", 4)) pos += 4;
    if (is(pos, "s", 1)) pos += 1;
    if (is(pos, ":", 1)) pos += 1;
    else if (is(pos, "%3", 2) && pos + 3 <= size) pos += 3;
    if (pos > 4 && is(pos, "//", 2)) return list[0] == '<' ? 0 : 20020;
    return 0;
}

}  // namespace

u32 js_rule_03(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || r.L < 400) return 0;
    const i32 L = r.L;
    // 1. A "p" function handed to eval through a call: the text after its split.
    i32 r0 = -1;
    const i32 p = r.jpat(15, 0, 10, kStrict, JS_EXPRESSION_STATEMENT, JS_CALL_EXPRESSION,
                         JS_IDENTIFIER, 189, JS_CALL_EXPRESSION, JS_FUNCTION_EXPRESSION,
                         JS_IDENTIFIER);
    if (p != -1) {
        const JsTextPayload* t = r.text(r.M());
        if (t && t->length == 1 && t->text[0] == 'p') r0 = r.jfind(1451, p, L);
    }
    // 2. The first long literal, array or constructor call.
    const i32 Q = L < 3001 ? L / 3 : 1000;
    JsNode* q = nullptr;
    for (u32 kind : {JS_LITERAL, JS_ARRAY_EXPRESSION, JS_NEW_EXPRESSION}) {
        if (r.jlen(kind, r0 == -1 ? 0 : r0, Q, L) != -1) {
            q = r.M();
            break;
        }
    }
    if (!q) return 0;
    // 3. The literal and the byte count to read.
    u32 N = 0;
    const bool through_array = q->kind != JS_LITERAL;
    // N is taken before q is replaced by the literal found near the node's start: the numbers may
    // be spread over many literals, so the length of the whole array or constructor call is the
    // amount to read.
    if (through_array) {
        N = static_cast<u32>(r.length(q));
        if (r.jnear(r.start(q), 5, JS_LITERAL) == -1) return 0;
        q = r.M();
    } else {
        if (r.jseq(25, 0, 1232, 15, 853) != -1 && L - r.end(q) <= 99) return 0;
        if (r.length(q) <= 2048 && r.jkinds(JS_WHILE_STATEMENT, 0, L) == 0 &&
            r.jkinds(JS_FOR_STATEMENT, 0, L) == 0)
            return 0;
    }
    const JsTextPayload* text = r.text(q);
    if (!text || !text->text) return 0;
    if (!through_array) N = text->length;
    // The bytes the text really has: to the end of the source for a text inside it, else its own.
    const u8* rt = text->text;
    const uintptr_t at = reinterpret_cast<uintptr_t>(rt), base_at = reinterpret_cast<uintptr_t>(r.src);
    // N may exceed the literal itself, so it is cut to what lies between the text and the end of
    // the source: with L = 5000 and the text at 1200, to 3800 bytes.
    const u32 room = at >= base_at && at - base_at < static_cast<uintptr_t>(L)
                         ? static_cast<u32>(static_cast<uintptr_t>(L) - (at - base_at))
                         : text->length;
    if (N > room) N = room;
    // 4. Fixed shapes of the literal.
    const u32 rn = text->length;
    if (r.start(q) <= 30 && rn == 3000) {
        if (r.jcount(173, 0, r.start(q)) == 1) return 20020;
        bool dashes = rt[0] == '-';
        for (u32 i = 0; dashes && i <= 48; i += 8) dashes = rt[i] == '-' && hex_digit(rt[i + 1]);
        if (dashes) return 20023;
    }
    if (r.jfind(1330, r.end(q), L) != -1 && r.start(q) <= 100 && rn >= 3000 && rn <= 5000) {
        u8 kept[1024] = {};
        u32 copied = 0, left_out = 0;
        for (u32 i = 0; i < rn && copied < 1023; i++) {
            if (rt[i] == '~' || rt[i] == '-') left_out++;
            else kept[copied++] = rt[i];
        }
        // Most of the literal must be filler: with rn = 4000, 900 kept bytes against 3100 dashes
        // and tildes pass. Asking for more than 10 kept bytes keeps span above 0.
        if (left_out > 2000 && copied < rn / 4 && copied > 10) {
            const u32 span = copied - 10;
            u32 from = 0;
            for (i32 found = 0; from < span;) {
                const u8* at = text_find_bytes(kept + from, static_cast<i32>(span - from),
                                               ".indexof", 8, parser->services);
                if (!at) break;
                if (++found == 4) return 20021;
                from = static_cast<u32>(at - kept) + 1;
            }
        }
    }
    if (L > 20480) {
        const ByteSpan whole{text->text, text->length};
        bool no_memory = false;
        const u32 code = js_decode_prefixed_hex_pairs(&whole, parser->services, &no_memory);
        if (no_memory) {
            // The rule could not be run to its end: the check fails instead of reading clean.
            parser->out_of_memory = 1;
            return 0;
        }
        if (code) return code;
    }
    // 5. A try block over a "document" name whose catch parameter is made of a few letters.
    const i32 t = r.jpat(30, r.start(q) > 300 ? r.start(q) - 300 : 0, 10, kLoose,
                         JS_TRY_STATEMENT, JS_IDENTIFIER, 1232);
    if (t != -1) {
        r.jpat(20, t, 5, kLoose, JS_CATCH_CLAUSE, JS_IDENTIFIER);
        const JsTextPayload* s = r.text(r.M());
        if (s && s->length >= 4 && s->length <= 9 && std::memcmp(s->text + 1, "111", 3) != 0 &&
            !(s->length <= 5 && std::memcmp(s->text, "eee", 3) == 0)) {
            bool letters = true;
            // strchr also finds the closing zero of its own string, so a zero byte in the name
            // needs the separate test.
            for (u32 i = 0; i < s->length && letters; i++)
                letters = std::strchr("12adefgsvw", s->text[i]) != nullptr && s->text[i] != 0;
            if (letters) return 20022;
        }
    }
    // 6. The number list.
    u8 seen[256] = {};
    u8* list = js_numlist_tokenize(rt, N, seen, parser->services);
    if (!list) {
        if (N >= 32) parser->out_of_memory = 1;  // long enough for a list: the buffer failed
        return 0;
    }
    u32 code = 0;
    const i32 base = numlist_base(seen);
    if (list[0] != 0 && base != 0) {
        // 8. Where the address begins and how it is shifted.
        i32 type = 0, shift = 0;
        // The constant shift is tried only when the position-shifted search gives offset 0. Types
        // 3 and 4 carry no shift value, so only the lower types need a nonzero one.
        u32 d = js_numlist_find_url_mod3(list, base, &type);
        if (d == 0) d = js_numlist_find_url_shift(list, base, &type, &shift);
        if (d != 0 && type != 0 && (type >= 3 || shift != 0))
            code = decode_and_test(list, N, d, type, shift, base);
    }
    host_free(list, parser->services);
    return code;
}
