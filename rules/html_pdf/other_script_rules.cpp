// The other-script rule set (rules_otherscript_set1): scripts of languages other than HTML,
// JavaScript and VBScript. Word chains and counts, an exact-sample fingerprint, a marker in the
// raw text followed by a blob in the permuted base64 alphabet, the byte histogram and
// dictionary-2 words. Every window is one unsigned comparison (in_u); every class reported is
// definite. Positions found in the working text serve unchanged as raw-text offsets (rules 2 and
// 3); bytes right after a word are read with byte_at, so a word at the end of the text reads
// nothing past it.
#include "module/stages.h"
#include "rules/toolkit/rule_context.h"
#include "text/decoders.h"
#include "text/dictionaries.h"

namespace {

// The byte at i is '.' or '['.
bool member_follows(const ByteSpan& x, i32 i) {
    const i32 b = byte_at(x, i);
    return b == '.' || b == '[';
}

enum BlobResult { BLOB_NO, BLOB_YES, BLOB_NO_MEMORY };

// The blob test of rules 2 and 3: the marker in the 100 raw-text bytes from b (not at b itself),
// at least 1024 bytes of raw text after it, and the 32 bytes from the marker on decoding in the
// permuted alphabet to at least 10 bytes that hold word 1144. The work buffer is given back on
// every path.
BlobResult blob_test(const RuleContext& r, i32 b, const u8* marker, i32 marker_length) {
    ByteSpan window{nullptr, 0};
    if (!slice_n(r.R, b, 100, &window)) return BLOB_NO;
    const i32 m = r.find_bytes(window, marker, marker_length);
    if (m <= 0) return BLOB_NO;
    if (!(m + 1024 < len(r.R) - b)) return BLOB_NO;
    ByteSpan source{nullptr, 0};
    if (!slice_n(r.R, b + m, 32, &source)) return BLOB_NO;
    WorkBuffer buffer(33, true, r.services);
    if (!buffer.ok()) return BLOB_NO_MEMORY;
    ByteSpan decoded = buffer.span(33);
    if (!text_base64_decode_permuted(&source, &decoded, 12) || len(decoded) < 10) return BLOB_NO;
    return r.seek_word(&decoded, 1144) ? BLOB_YES : BLOB_NO;
}

}  // namespace

Status rules_otherscript_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_WORKING_TEXT | RULE_NEEDS_INDEX |
                             RULE_NEEDS_SERVICES))
        return s;
    const i32 O = r.N;
    const i32 S = len(r.T);
    const i32 L = len(r.W);
    const i32 R = len(r.R);
    i32 a = -1, b = -1, i = -1;

    // 1. One known sample: its size, its length, a chain and the host hash of the whole text.
    if (O == 311 && L == 302 && found(r.seq(15, 0, {531, 180, 1372})) && r.hash(r.W) == 0xB4A54FE6u &&
        r.report(60030, 45))
        return r.status;
    // 2.
    if (in_u(L, 20481, 32767) && r.count(596) > 1 && found(i = r.next(531, 0)) && member_follows(r.W, i + 6) &&
        found(a = r.seq(10, L - 1024, {1654, 596})) && r.count(314, i, a) >= 2 && r.count(134, 0, i) > 5 &&
        r.count(1219, i, a) > 20 && found(b = r.next(1344, 0)) && b + 4096 < R) {
        static const u8 kMarker[] = {'A', 'z', 'm', '9', 'C', 'd'};
        const BlobResult blob = blob_test(r, b, kMarker, static_cast<i32>(sizeof kMarker));
        // A scan that could not run this rule must not read as clean.
        if (blob == BLOB_NO_MEMORY) return STATUS_NO_MEMORY;
        if (blob == BLOB_YES && r.report(20146, 27)) return r.status;
    }
    // 3.
    if (in_u(L, 20481, 65535) && r.countb(314, 0, 0, 2, 10) > 0 && r.countb(134, 0, 0, 4, 20) > 0 &&
        r.countb(701, 0, 0, 20, 60) > 0 && found(b = r.next(1344, 0)) && b > 1024 && r.has(1654, b - 100, b) &&
        b + 4096 < R && r.countb(1076, 0, 0, 1, 5) > 0 && found(i = r.seq(300, L - 1024, {1076, 1076})) &&
        member_follows(r.W, i + 7) && L - i < 1024) {
        u8 marker[8] = {};
        const i32 n = dict_copy_word(DICT_2, 441, marker, static_cast<i32>(sizeof marker));
        const BlobResult blob = n > 0 ? blob_test(r, b, marker, n) : BLOB_NO;
        if (blob == BLOB_NO_MEMORY) return STATUS_NO_MEMORY;
        if (blob == BLOB_YES && r.report(20519, 27)) return r.status;
    }
    // 4.
    if (in_u(L, 16384, 32768) && r.countb(314, 0, 0, 2, 5) > 0 && r.countb(701, 0, 0, 20, 40) > 0 &&
        r.countb(1199, 0, 0, 1, 4) > 0 && r.countb(531, 0, 0, 1, 5) > 0 &&
        found(a = r.seq(50, 0, {596, 1654})) && byte_at(r.W, a + 3) == ':' &&
        (r.has(1199, a, a + 10) || r.has(1444, a, a + 10)) && found(i = r.next(531, L - 1024)) &&
        member_follows(r.W, i + 6) && L - i < 1024 && r.report(20612, 49))
        return r.status;
    // 5.
    {
        i32 q = -1, s = -1;
        if (in_u(L, 2048, 8192) && r.countb(1154, 0, 0, 2, 5) > 0 && r.countb(1709, 0, 0, 2, 5) > 0 &&
            r.countb(1031, 0, 0, 2, 5) > 0 && r.countb(407, 0, 0, 2, 5) > 0 && r.countb(170, 0, 0, 1, 2) > 0 &&
            found(a = r.seq(50, 0, {507, 1031, 782})) && found(b = r.next(182, a)) && L / 5 <= b - a &&
            b - a <= L / 2 && found(q = r.seq(200, a, {271, 291, 271, 291, 1686, 1585, 1327})) &&
            found(s = r.seq(100, q, {407, 1019, 168, 182})) && s == b &&
            found(r.seq(80, s, {1154, 860, 657, 150, 1652}))) {
            const i32 e = r.count(484);
            const i32 h = r.count(1664);
            if (in_u(e, 1, 2) && r.count(484, a, b) == e && in_u(h, 2, 4) && r.count(1664, a, b) == h &&
                r.count(407, a, b) == 1 && r.report(20790, 27))
                return r.status;
        }
    }
    // The gate of rules 6 and 7: when it fails the set ends here.
    const i32 n = r.count(1305);
    if (!in_u(L, 1024, 8192) || !(S - L > 800) || !in_u(n, 50, 200)) return r.status;
    // 6.
    {
        i32 g = -1, h = -1, e = -1;
        ByteSpan before{nullptr, 0};
        if (in_u(n, 100, 200) && r.H[34] < r.H['['] && in_u(r.H['['], 100, 200) && in_u(r.H[34], 100, 200) &&
            r.count(1709) == 1 && in_u(r.count(407), 1, 3) && found(g = r.next(1305, 0)) && g <= 9 &&
            found(h = r.next(1709, g)) && in_u(h - g, 700, 1200) && r.countb(1305, g, h, 1, 2) > 0 &&
            found(e = r.next(1050, 0)) && e > 100 && slice(r.W, e - 50, e, &before) && r.d2in(129, before) &&
            r.report(20876, 27))
            return r.status;
    }
    // 7.
    {
        i32 h = -1, l = -1, q = -1;
        if (in_u(n, 50, 100) && r.H[34] < r.H['['] && in_u(r.H['['], 50, 100) && in_u(r.H[34], 50, 100) &&
            r.count(193) == 1 && in_u(r.count(150), 1, 2) && found(h = r.next(1305, 0)) && h < 10 &&
            found(l = r.next(168, h)) && in_u(l - h, 300, 500) && r.countb(223, h, l, 2, 3) > 0 &&
            r.countb(1305, h, l, 1, 2) > 0 && found(q = r.seq(100, 0, {651, 98, 1431, 223, 223})) && q < 200 &&
            r.report(20877, 27))
            return r.status;
    }

    return r.status;
}
