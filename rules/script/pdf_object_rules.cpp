// The rule functions of parts taken out of PDF files, all reporting class 33: images
// (rules_pdfimage_set1: size windows of the image and its container and the hash of the start of
// the raw image), links (rules_pdfuri_set1: the link's length, the container's size, the host or
// top-level-domain fingerprint of the link features, the hash and entropy of the container's head
// block) and whole documents (rules_pdfdoc_set1: a short document whose producer entry names a
// given tool, and a linearized document whose tail block ends in a long line of script with base64
// text).
#include "rules/script/pdf_object_rules.h"
#include "rules/toolkit/rule_context.h"

namespace {

constexpr i32 kFullBlock = 20480;
constexpr i32 kTailEnd = 512;  // E: the last 512 bytes of the tail block

bool hash_is_one_of(u32 h, std::initializer_list<u32> values) {
    for (const u32 v : values)
        if (h == v) return true;
    return false;
}

// The container's head block when the host gives it and it is a full block.
bool full_container_head(const RuleContext& r, ByteSpan* b) {
    return host_container_block(b, HOST_BLOCK_HEAD, r.services) == STATUS_OK &&
           len(*b) == kFullBlock;
}

}  // namespace

Status rules_pdfimage_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    if (Status s = r.require(RULE_NEEDS_LIST)) return s;
    if (r.type != CONTENT_PDF_IMAGE) return STATUS_OK;
    const i32 N = r.N;
    const i32 K = r.K;
    ByteSpan X{nullptr, 0};

    // 1.
    if ((in(N, 8001, 11999) || in(N, 20001, 59999)) && in(K, 32769, 2097151) && len(r.R) > 8192 &&
        slice_head(r.R, 200, &X) &&
        hash_is_one_of(r.hash(X), {0x22DB59A2, 0xA95E8205, 0x41D8E77A}) && r.report(21013, 33))
        return r.status;
    // 2. A raw text under 1024 bytes is not hashed.
    if (in(N, 262145, 524287) && in(K, 262145, 2097151) && slice_head(r.R, 1024, &X) &&
        hash_is_one_of(r.hash(X), {0x3342AFB8, 0x63AEE0B9, 0x7A82F981, 0xA4D083F6, 0xA77963D6,
                                   0xBB29C85D, 0xE43C33D5}) &&
        r.report(21150, 33))
        return r.status;

    return r.status;
}

// The detection list is not tested up front: with none, the first link rule that holds returns
// the report's failure.
Status rules_pdfuri_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    if (Status s = r.require(RULE_NEEDS_SERVICES | RULE_NEEDS_SCAN_TEXT | RULE_NEEDS_FEATURES))
        return s;
    if (r.type != CONTENT_PDF_LINK) return STATUS_OK;
    const i32 K = r.K;
    ByteSpan B{nullptr, 0};
    ByteSpan X{nullptr, 0};

    // 1. F15043 holds a 32-bit hash as a signed number: its 32 bits are compared.
    if (in(len(r.T), 21, 24) && in(K, 40001, 1048575) &&
        static_cast<u32>(r.F(15043)) == 0xA93C5423u && full_container_head(r, &B) &&
        slice_head(B, 430, &X) && r.hash(X) == 0x0A26EA02u && slice(B, 1024, 5120, &X) &&
        entropy(X) > 68000 && r.report(21151, 33))
        return r.status;
    // 2.
    if (in(len(r.T), 31, 49) && in(K, 32769, 131071) &&
        static_cast<u32>(r.F(15046)) == 0xC953660Eu && full_container_head(r, &B) &&
        slice_head(B, 368, &X) && r.hash(X) == 0x60955C53u && slice(B, 1024, 9216, &X) &&
        entropy(X) > 62000 && r.report(21166, 33))
        return r.status;

    return r.status;
}

Status rules_pdfdoc_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_SCAN_TEXT)) return s;
    if (r.type != CONTENT_PDF_DOCUMENT) return STATUS_OK;
    const i32 N = r.N;
    const ByteSpan& T = r.T;
    const ByteSpan& R = r.R;
    ByteSpan X{nullptr, 0};

    // 1. After a '/' that begins word 550, a 'p' that begins word 300 reports, before the next
    // '/'. A suppressed report lets the walk go on and report again at a later match.
    if (in(N, 40001, 2097151) && in(len(T), 151, 499) && byte_at(T, 0) == '<') {
        bool in_value = false;
        for (i32 i = 0; i < len(T) - 50; ++i) {
            if (!in_value) {
                if (T.data[i] == '/' && T.data[i + 1] == 'p' && slice(T, i + 1, i + 9, &X) &&
                    pre2(X, 550)) {
                    in_value = true;
                    i += 8;  // the walk goes on at i + 9
                }
            } else if (T.data[i] == 'p' && slice(T, i, i + 16, &X) && pre2(X, 300)) {
                if (r.report(21152, 33)) return r.status;
            } else if (T.data[i] == '/') {
                break;
            }
        }
    }

    // 2.
    if (in(N, 30721, 131071) && len(R) > 16384 && byte_at(R, 23) == '<' && byte_at(R, 7) == '5' &&
        slice(R, 23, 63, &X) && pre2(X, 532) && slice(R, 1024, 5120, &X) && entropy(X) > 68000) {
        ByteSpan B{nullptr, 0};
        const Status st = host_object_block(&B, HOST_BLOCK_TAIL, r.services);
        if (st != STATUS_OK) return st;
        if (len(B) != kFullBlock || !B.data) return STATUS_OK;
        if (!slice_head(B, 4096, &X) || entropy(X) <= 68000) return STATUS_OK;
        ByteSpan E{nullptr, 0};
        slice_tail(B, kTailEnd, &E);
        // The first '<' that begins word 180 and starts a line longer than 100 bytes decides.
        for (i32 j = 0; j < kTailEnd - 100; ++j) {
            if (E.data[j] != '<' || !slice(E, j, j + 10, &X) || !pre2(X, 180)) continue;
            ByteSpan rest{nullptr, 0};
            slice(E, j, kTailEnd, &rest);
            const i32 L = line(rest);
            if (L <= 100) continue;
            ByteSpan text_line{nullptr, 0};
            slice(E, j, j + L, &text_line);
            if (r.d2in(493, text_line) && r.d2in(197, text_line) && r.report(21169, 33))
                return r.status;
            break;
        }
    }

    return r.status;
}
