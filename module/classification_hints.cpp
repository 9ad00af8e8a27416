/*
 * Answers two yes-or-no questions about a scanned input: whether it resembles bulk data, and
 * whether it resembles a widely used script library. The input's size chooses which tests apply.
 * Word positions come from the prebuilt word index, while short pieces cut from the normalised
 * head or tail are searched directly. The data test may settle on no early, but once past its
 * input checks the library test only leaves early with yes. Its last resort is a hash of the first
 * 16 normalised bytes, looked up in a fixed table.
 */
#include "module/classification_hints.h"

#include "module/classify_text.h"

using namespace cls;

namespace {

bool head_begins(const ByteSpan& h, const char* prefix) {
    // The null test has to come first, as a span may have no data.
    return h.data && has_prefix(h.data, h.length, prefix);
}

// The last n bytes of a span (all of it when shorter).
ByteSpan last_bytes(const ByteSpan& s, u32 n) {
    if (!s.data) return ByteSpan{nullptr, 0};
    // For a span of 1000 bytes and n = 300 the result starts at 700; a span of 200 bytes comes
    // back whole.
    u32 k = s.length < n ? s.length : n;
    return ByteSpan{s.data + (s.length - k), k};
}

// The bytes [from, from + n) of a span, cut at its end.
ByteSpan slice(const ByteSpan& s, u32 from, u32 n) {
    // Refusing a start at or past the end also keeps the unsigned subtraction below from wrapping.
    // With length 1000, from 990 and n 20, ten bytes are returned.
    if (!s.data || from >= s.length) return ByteSpan{nullptr, 0};
    u32 k = s.length - from < n ? s.length - from : n;
    return ByteSpan{s.data + from, k};
}

bool found1(i32 id, const ByteSpan& region, const HostServices* s) {
    // An empty slice arrives here as a null pointer with length 0 and is passed on as such.
    return found_any(1, id, region.data, region.length, s);
}
bool found2(i32 id, const ByteSpan& region, const HostServices* s) {
    return found_any(2, id, region.data, region.length, s);
}

bool five_lines_begin_with_hash(const ByteSpan& t) {
    // Only the first 4096 bytes are looked at, so five lines that run beyond them do not count.
    u32 end = t.length < 4096 ? t.length : 4096;
    u32 pos = 0;
    for (int k = 0; k < 5; ++k) {
        if (pos >= end || t.data[pos] != '#') return false;
        // The fifth '#' is enough; stopping here avoids looking for a line after it.
        if (k == 4) break;
        pos += next_line_offset(t.data + pos, end - pos);
    }
    return true;
}

// A comment whose 128 bytes (from 10 bytes in) occur again later in the head.
bool comment_test(const ByteSpan& nh, const HostServices* s) {
    if (nh.length <= 0x3FFF) return false;
    const u32 end = nh.length < 1024 ? nh.length : 1024;
    // The i + 1 bound keeps the two-byte comparison inside the head.
    for (u32 i = 0; i + 1 < end; ++i) {
        if (nh.data[i] != '/' || nh.data[i + 1] != '*') continue;
        if (static_cast<u64>(i) + 138 + 128 > nh.length) return false;
        const u8* sample = nh.data + i + 10;
        // The sample covers bytes i + 10 to i + 137 and the search starts at i + 138, so the
        // sample cannot match itself. For a comment at 0 that is 10 to 137, searched from 138 on.
        // The result is returned either way, so only the first comment opening is tried.
        return text_find_bytes(nh.data + i + 138, clamp_len(nh.length - i - 138), sample, 128, s) !=
               nullptr;
    }
    return false;
}

bool short_head_test(const ByteSpan& h, const ByteSpan& nh, const HostServices* s) {
    // Compares the normalised length with the raw opening. Callers come here with a raw head of
    // 20480 bytes, so this branch takes heads that start with a comment and have under 1024 bytes
    // in normalised form. Longer ones are left to comment_test, which needs more than 0x3FFF
    // bytes.
    if (nh.length < 1024 && head_begins(h, "/*")) return true;
    return comment_test(nh, s);
}

// Bytes 1..1023 of the head are hex digits.
bool hex_run(const ByteSpan& h) {
    // Byte 0 is left out because the caller has already matched a quote there. The length test
    // keeps the loop within the head.
    if (h.length < 1024) return false;
    for (u32 i = 1; i < 1024; ++i)
        if (!is_hex(h.data[i])) return false;
    return true;
}

}  // namespace

bool classify_plain_data_hint(const ScanInput* in, i32 g, const HostServices* services) {
    if (!in || !services) return false;
    const u32 S = in->size;
    const ByteSpan& H = in->head;
    const ByteSpan& NH = in->norm_head;
    const ByteSpan& NT = in->norm_tail;
    WordIndex* ix = in->word_index;
    const i32 distinct = wordidx_distinct(ix, kStream);
    const i32 total = wordidx_total(ix, kStream);

    // For g of 0 or 2 in this size band the answer is settled inside the block; the g == 3 rule
    // below is for other calls.
    if (S >= 0x20001 && S <= 0x1FFFFF && (g == 0 || g == 2)) {
        if (distinct <= 3) {
            // These counts must be tested before the total below, which would turn away an input
            // that repeats one of the two words often.
            if ((total < 10 && g == 2) || count_all(ix, 1501) > 20 || count_all(ix, 168) > 50)
                return true;
            if (total >= 5) return false;
            if (S <= 0x3FFFF && head_begins(H, "//")) return true;
            if (S > 0x7FFFF) {
                // Above 0xFFFFF bytes, or with a raw head that is not exactly 20480 bytes, the
                // short-head shortcut does not apply and only the repeated comment can give a yes.
                if (S > 0xFFFFF || H.length != 20480) return comment_test(NH, services);
                return short_head_test(H, NH, services);
            }
            if (H.length == 20480 && head_begins(H, "\"")) {
                // More than 19456 normalised bytes against 20480 raw ones means the two lengths
                // differ by less than 1024. Only then are the raw bytes after the quote tested as
                // hex digits.
                if (NH.length > 0x4C00) return hex_run(H);
                return short_head_test(H, NH, services);
            }
            if (H.length == 20480) return short_head_test(H, NH, services);
            return comment_test(NH, services);
        }
        if (S <= 0xFFFFF) {
            // A head opening with a line comment is decided by the word total alone; the tail is
            // not consulted.
            if (head_begins(H, "//")) return total < 20;
            if (g == 2 && NT.length > 0x4000) {
                // The tail is known to exceed 0x4000 bytes here, so this is a full 300 bytes.
                ByteSpan last300 = last_bytes(NT, 300);
                if (has(ix, 1117, 0, 100) && found1(1680, last300, services)) return true;
                if (found1(934, last300, services)) return true;
            }
        }
        return false;
    }
    // The limit of 10 words is half the one used above for the same opening.
    if (g == 3 && S >= 0x20001 && S <= 0xFFFFF && head_begins(H, "//")) return total < 10;
    return false;
}

// Step h of the library hint: what the head begins with, for mid-sized objects.
static bool library_head_start(const ByteSpan& nh, const HostServices* s) {
    // t[0] and t[1] are read without a length test, which relies on the caller having required
    // more than 8191 bytes.
    const u8* t = nh.data;
    const u32 n = nh.length;
    ByteSpan first20 = slice(nh, 0, 20);
    // The first byte selects one case, so at most one group of word tests runs; other openings
    // answer no.
    switch (t[0]) {
    case '#': return five_lines_begin_with_hash(nh);
    case '$': return starts2(t, n, 2, 447);
    case '/':
        if (t[1] == '*') return found2(36, first20, s) || found2(168, first20, s);
        if (t[1] == '/') return found2(547, first20, s) || found2(368, first20, s);
        return false;
    case 'd':
        // When the first word matches, this line gives the final answer and the test after it is
        // not tried.
        if (starts1(t, n, 0, 1232)) return starts1(t, n, 0, 1494) || starts1(t, n, 9, 848);
        return starts2(t, n, 0, 495);
    case 'h': return starts2(t, n, 0, 568);
    case 'i': return starts2(t, n, 0, 422);
    case 'r': return starts2(t, n, 0, 53);
    case 't': return starts2(t, n, 0, 153);
    case 'v': return found2(490, first20, s);
    default: return false;
    }
}

bool classify_known_library_hint(const ScanInput* in, const HostServices* services) {
    if (!in || !services) return false;
    const ByteSpan& NH = in->norm_head;
    const ByteSpan& NT = in->norm_tail;
    // This minimum also covers the fixed reads of the first bytes here and in library_head_start.
    if (!NH.data || NH.length <= 8191) return false;
    const u32 S = in->size;
    const u8* t = NH.data;
    const u32 n = NH.length;
    WordIndex* ix = in->word_index;

    // Rules a to i need a long tail as well as the size limit. The rules after this block do
    // without the tail.
    if (S <= 0x3FFFFF && NT.length > 10240) {
        // a
        if (has(ix, 11, 0, 1024) || has(ix, 1117, 0, 0x4000) || has(ix, 276, 0, 4096)) return true;
        if (has(ix, 33, 0, 200) && has(ix, 1541, 0, 200)) return true;
        // b
        if (has(ix, 1519, 0, 4096)) {
            // The word may first occur anywhere in the index; what counts is that 1519 appears
            // within 200 bytes of it. A negative position stands for absent, here and below.
            i32 c = first(ix, 794);
            if (c >= 0 && has(ix, 1519, c, c + 200)) return true;
        } else {
            if (has(ix, 1370, 0, 100)) return true;
            if (has(ix, 123, 0, 1024) && has(ix, 1369, 0, 2048)) return true;
            if (has(ix, 1494, 0, 100) && has(ix, 1521, 0, 100) && has(ix, 407, 0, 150)) return true;
            if (has(ix, 1501, 0, 4) && has(ix, 168, 0, 25) && found2(449, slice(NH, 0, 20), services))
                return true;
        }
        // c
        if (S >= 0x40001 && S <= 0x2FFFFF && count(ix, 1305, 0, 4096) > 20) {
            // Takes the first half of the tail: for 12000 bytes, bytes 0 to 5999. The end of the
            // tail has its own test next.
            if (found1(934, slice(NT, 0, NT.length / 2), services)) return true;
            if (found1(1117, last_bytes(NT, 1024), services)) return true;
            if (S > 0x80000 && starts1(t, n, 4, 1305) && found1(1305, last_bytes(NT, 200), services))
                return true;
        }
        // d
        if (S >= 0x20001 && S <= 0x7FFFF && has(ix, 1201, 0, 100)) {
            i32 p = first(ix, 1501);
            // Index offsets serve as positions in the normalised head. The p >= 0 test must come
            // before the conversion to u32, where -1 would become a huge offset.
            if (p >= 0 && p < 2048 && found2(426, slice(NH, p, 20), services) &&
                found1(98, slice(NH, p, 100), services))
                return true;
            i32 q = first(ix, 168);
            if (q >= 0 && q < 300 && found1(404, slice(NH, q, 20), services)) return true;
        }
        // e to g
        if (S >= 400001 && S <= 1999999 && found1(198, last_bytes(NT, 2048), services)) return true;
        // An absent word 168 gives a negative position and fails the comparison, so the word must
        // exist and start late.
        if (S >= 0x100001 && S <= 0x1FFFFF && has(ix, 1501, 0, 100) && first(ix, 168) > 8192 &&
            found1(198, last_bytes(NT, 2048), services))
            return true;
        if (S >= 0x20001 && S <= 599999 &&
            (found1(1610, last_bytes(NT, 30), services) || has(ix, 1444, 0, 5) ||
             has(ix, 1656, 0, 5)))
            return true;
        // h
        if (S >= 0x40001 && S <= 0x1FFFFF && library_head_start(NH, services)) return true;
        // i
        if (S >= 0x80001 && S <= 0x3FFFFF) {
            // Trying offset 1 as well allows for one leading character. If that character is '!',
            // it is enough without a further word.
            if (starts2(t, n, 0, 226) || starts2(t, n, 1, 226)) {
                if (found1(1155, slice(NH, 0, 20), services) ||
                    found2(371, slice(NH, 0, 100), services) || t[0] == '!')
                    return true;
            } else {
                i32 c = first(ix, 168);
                if (c >= 0 && c < 200 && has(ix, 1155, c, c + 10)) return true;
                if (starts2(t, n, 0, 260) || starts1(t, n, 0, 1494)) return true;
                i32 p = first(ix, 1501);
                if (p >= 0 && p < 1024) {
                    u32 up = static_cast<u32>(p);
                    if (starts1(t, n, up + 4, 730) || starts2(t, n, up + 4, 161)) return true;
                    if (p < 10) {
                        // When the first occurrence is within the opening ten bytes, a second one
                        // gets the same test. For p = 0 the search goes on from offset 4.
                        i32 e = next_from(ix, 1501, p + 4);
                        if (e >= 0 && e < 1024 && starts1(t, n, static_cast<u32>(e) + 4, 730))
                            return true;
                    }
                }
            }
        }
    }
    if (S >= 0x20001 && S <= 0x1FFFFF) {
        i32 i = first(ix, 168);
        // The i > 0 test makes t[i - 1] valid, and the comparison with n keeps the position inside
        // the head, since the index can report one beyond it.
        if (i > 0 && static_cast<u32>(i) < n) {
            u8 before = t[i - 1];
            if (before == '!' || before == '(' || before == '=') {
                // Must stay ahead of the next test, which reads t[i - 2] and would reach before
                // the buffer for i = 1.
                if (i == 1) return true;
                if (is_blank(t[i - 2])) return true;
                if (t[0] == '/' && t[1] == '*') return true;
                // Accepts the word when no '<' precedes it. For a head where it follows "x=" at i
                // = 2, neither the blank nor the comment test applies, the loop finds no '<', and
                // the answer is yes.
                if (i < 512) {
                    bool angle = false;
                    for (i32 k = 0; k < i && !angle; ++k) angle = t[k] == '<';
                    if (!angle) return true;
                }
            }
        } else {
            // Reached when word 168 is absent, stands at offset 0 or lies beyond the head. Needs
            // two or three occurrences of 1501, exactly one 236 early on, and a last 1501 before
            // offset 500.
            i32 c = count_all(ix, 1501);
            if ((c == 2 || c == 3) && count(ix, 236, 0, 1024) == 1 &&
                wordidx_find_last(ix, kStream, 1501, 20480) < 500)
                return true;
        }
    }
    if (S >= 0x40001 && S <= 0xFFFFF && (has(ix, 1305, 0, 0) || has(ix, 1385, 0, 1024))) return true;
    if (S >= 0x20001 && S <= 0xFFFFF) {
        // Up to seven leading blanks are skipped before the quotes must follow; an eighth makes
        // the test fail. The k < n test keeps n - k from wrapping.
        u32 k = 0;
        while (k < 7 && k < n && is_blank(t[k])) ++k;
        if (has_prefix(t + k, n - k, "'''")) return true;
    }
    // Tried last, after the index and text rules. The callee wants at least 10240 head bytes, so a
    // head that passed the 8191 test above may still be turned away there.
    if (S > 0x40000) return classify_known_prefix_hash(&NH, services);
    return false;
}

namespace {

// Host hashes (reflected CRC-32, polynomial 0xEDB88320, register started at 0xFFFFFFFF, no final
// inversion) of the first 16 normalised bytes of widely used script libraries. Each prefix was
// written from the usual opening of the library's distributed file (its licence banner or first
// statement), normalised as the classifier normalises a head, and hashed; the tests recompute
// every value from its text.
constexpr KnownPrefix kKnownPrefixes[] = {
    {0x8610A309u, "/*! jquery v1.4."},
    {0x9F0B9248u, "/*! jquery v1.5."},
    {0xB426C18Bu, "/*! jquery v1.6."},
    {0xAD3DF0CAu, "/*! jquery v1.7."},
    {0x2AA5EC05u, "/*! jquery v1.8."},
    {0x33BEDD44u, "/*! jquery v1.9."},
    {0x01686A2Fu, "/*! jquery v1.10"},
    {0x766F5AB9u, "/*! jquery v1.11"},
    {0xEF660B03u, "/*! jquery v1.12"},
    {0xF0C9C9E3u, "/*! jquery v2.0."},
    {0xE9D2F8A2u, "/*! jquery v2.1."},
    {0xC2FFAB61u, "/*! jquery v2.2."},
    {0x4875AE86u, "/*! jquery v3.0."},
    {0x516E9FC7u, "/*! jquery v3.1."},
    {0x7A43CC04u, "/*! jquery v3.2."},
    {0x6358FD45u, "/*! jquery v3.3."},
    {0x2C196B82u, "/*! jquery v3.4."},
    {0x35025AC3u, "/*! jquery v3.5."},
    {0x1E2F0900u, "/*! jquery v3.6."},
    {0x07343841u, "/*! jquery v3.7."},
    {0xB92F5781u, "/*! jquery ui - "},
    {0xA092201Au, "/*! jquery migra"},
    {0xA71F7E92u, "/*! jquery valid"},
    {0x2147DDEAu, "/*!\n* bootstrap "},
    {0x45C41766u, "/*! modernizr 3."},
    {0xE48C12FCu, "/* modernizr 2.8"},
    {0xEBEA63B9u, "/*!\n* vue.js v2."},
    {0xA159E01Eu, "/** @license rea"},
    {0x83462FA6u, "/**\n* @license a"},
    {0xECDC5441u, "/*\nangularjs v1."},
    {0x7E929D31u, "// underscore.js"},
    {0xE6B8AB0Du, "// backbone.js 1"},
    {0x0C47010Du, "//! moment.js\n//"},
    {0xEA9A4412u, "/*!\n* sizzle css"},
    {0x01A4BA3Cu, "/*!\n* chart.js v"},
    {0xE724D4C1u, "/*! hammer.js - "},
    {0x0BA1CECAu, "/*! swfobject v2"},
    {0x4E066972u, "/* prototype jav"},
    {0x2DD4F34Fu, "/*\n---\nmootools:"},
    {0x14F2F8DBu, "/** vim: et:ts=4"},
    {0xB8DD0FE0u, "/**!\n* @fileover"},
    {0xCE32F176u, "/**\n* @popperjs/"},
    {0x51329B9Au, "// https://d3js."},
    {0x2806938Cu, "// threejs.org/l"},
    {0x8E1CFB70u, "/**!\n@license\nha"},
    {0x3B6DCABEu, "/*!\n* knockout j"},
    {0xB80FC0EEu, "/*!\n* socket.io "},
    {0xB250C828u, "/* axios v0.21.1"},
    {0x51FF24B2u, "/* zepto v1.2.0 "},
    {0xFBF8E8A9u, "/*\nhighcharts js"},
    {0x8DE40B4Bu, "/* @preserve\n* l"},
    {0xA90C95B7u, "/*! select2 4.0."},
    {0x0ACA8E32u, "/*! datatables 1"},
    {0x3D72CBD5u, "/*!\nfullcalendar"},
    {0xAF8A0A8Fu, "/*!\n* isotope pa"},
    {0xC1C944B0u, "/*!\n* masonry pa"},
    {0x4B720C53u, "/*!\n* imagesload"},
    {0x8F48CF22u, "/*!\n* clipboard."},
    {0x3715471Eu, "/**\n* marked - a"},
    {0x73A30421u, "/*! pako 2.0.3 h"},
    {0xBBF6CF8Eu, "/**\n* core-js 3."},
    {0xD8662050u, "/*!\njszip v3.7.1"},
    {0x26881FD3u, "/* sockjs-client"},
    {0xD4F4459Du, "/*!\n* mustache.j"},
    {0xE762CDF4u, "var swfobject=fu"},
    {0xC1A034AEu, "var requirejs,re"},
    {0x425B948Cu, "var prototype={v"},
    {0xA944EDD5u, "var zepto=functi"},
    {0xA7C120E6u, "window.modernizr"},
    {0x0F549377u, "goog.provide('go"},
};

}  // namespace

// The table has static storage, so the pointer stays valid and is not the caller's to free.
// `count` may be null, and its value follows the array, so added rows are included.
const KnownPrefix* classify_known_prefixes(u32* count) {
    if (count) *count = sizeof(kKnownPrefixes) / sizeof(kKnownPrefixes[0]);
    return kKnownPrefixes;
}

bool classify_known_prefix_hash(const ByteSpan* nh, const HostServices* services) {
    // The length requirement also guarantees the 16 bytes hashed below.
    if (!nh || !nh->data || !services || nh->length < 10240) return false;
    // Spares most other openings the hash. The table's rows begin with '/', 'g', 'v' or 'w'; a new
    // row with a first byte not listed here could not match until that byte is added.
    switch (nh->data[0]) {
    case '/': case '<': case 'a': case 'g': case 'h': case 'n': case 's': case 'v': case 'w': break;
    default: return false;
    }
    // Must be the same length as the table's prefixes, since a hash over a different number of
    // bytes would not correspond to the rows.
    ByteSpan first16{nh->data, 16};
    const u32 hash = host_hash(&first16, services);
    // Compares the hash column alone; the text of a row plays no part in the match.
    for (const KnownPrefix& row : kKnownPrefixes)
        if (row.hash == hash) return true;
    return false;
}
