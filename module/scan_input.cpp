#include "module/scan_input.h"

#include <bit>
#include <cstring>

#include "module/classify_text.h"
#include "module/scan_state.h"

Status scaninput_create(ScanInput** out, HostHandle file, const u16* name, u32 size,
                        WordIndex* word_index, const HostServices* services) {
    if (!out || !file || !word_index || !services) return STATUS_BAD_ARGUMENT;
    auto* in = static_cast<ScanInput*>(host_alloc_zeroed(1, sizeof(ScanInput), services));
    if (!in) return STATUS_NO_MEMORY;
    in->word_index = word_index;
    in->file = file;
    in->size = size;
    in->name = name;
    in->signature = 1;
    *out = in;
    return STATUS_OK;
}

static void free_span(ByteSpan* span, const HostServices* s) {
    if (span->data) host_free(span->data, s);
    span->data = nullptr;
    span->length = 0;
}

Status scaninput_destroy(ScanInput* input, const HostServices* services) {
    if (!input || !services) return STATUS_BAD_ARGUMENT;
    free_span(&input->norm_head, services);
    free_span(&input->norm_tail, services);
    free_span(&input->middle, services);
    free_span(&input->scan_text, services);
    free_span(&input->raw_text, services);
    host_free(input, services);
    return STATUS_OK;
}

u8 scaninput_content_type(const ScanInput* input) { return input ? input->content_type : 0; }
u8 scaninput_subtype(const ScanInput* input) { return input ? input->subtype : 0; }
i32 scaninput_origin(const ScanInput* input) { return input ? input->origin : 0; }
u32 scaninput_container_value(const ScanInput* input) {
    return input ? static_cast<u32>(input->container_value) : 0;
}
i32 scaninput_signature(const ScanInput* input) { return input ? input->signature : 1; }
ByteSpan* scaninput_raw_text(ScanInput* input) { return input ? &input->raw_text : nullptr; }

namespace {

// What the normalisation makes of a byte: kept as its value (letters in lower case), a blank (tab,
// DEL and bytes of 0x80 and above read as a space), a line break (CR, LF) or dropped (other
// control bytes).
enum : u8 { NORM_KEEP, NORM_SPACE, NORM_LINE, NORM_DROP };

struct NormaliseTable {
    u8 kind[256];
    u8 value[256];  // the byte written: kept bytes in lower case, ' ' for a blank, '\n' for a break
    // By the kind of the last byte that was not dropped (KEEP, SPACE or LINE) and the kind of the
    // next byte: bit 0, the next byte is written; the bits above, the new last kind.
    u8 step[3][4];
    constexpr NormaliseTable() : kind(), value(), step() {
        for (unsigned c = 0; c < 256; ++c) {
            value[c] = static_cast<u8>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            if (c == '\r' || c == '\n') kind[c] = NORM_LINE;
            else if (c == ' ' || c == '\t' || c == 127 || c >= 0x80) kind[c] = NORM_SPACE;
            else if (c < 32) kind[c] = NORM_DROP;
            else kind[c] = NORM_KEEP;
            if (kind[c] == NORM_SPACE) value[c] = ' ';
            if (kind[c] == NORM_LINE) value[c] = '\n';
        }
        for (unsigned last = 0; last < 3; ++last) {
            step[last][NORM_KEEP] = (NORM_KEEP << 1) | 1;
            step[last][NORM_SPACE] = static_cast<u8>((NORM_SPACE << 1) | (last == NORM_KEEP));
            step[last][NORM_LINE] = static_cast<u8>((NORM_LINE << 1) | (last != NORM_LINE));
            step[last][NORM_DROP] = NORM_KEEP << 1;
        }
    }
};

constexpr NormaliseTable kNormalise{};

// Eight bytes at once, when the normalisation writes them as they stand but in lower case: every
// byte printable ASCII (0x20 to 0x7E), no two spaces in a row, and no leading space after a blank
// or a line break (last is the kind before them). Writes them at dst and answers true; *last
// becomes the kind of the eighth byte. Bytes in little-endian order: byte 0 is the lowest.
inline bool normalise_word(const u8* src, u8* dst, u8* last) {
    constexpr u64 ones = 0x0101010101010101ull;
    constexpr u64 high = ones << 7;
    u64 v;
    std::memcpy(&v, src, 8);
    if (v & high) return false;                           // a byte of 0x80 or above
    if (((v + ones * 0x60) & high) != high) return false;  // a byte below 0x20
    if ((v + ones) & high) return false;                   // DEL
    const u64 x = v ^ (ones * 0x20);
    const u64 space = ~((x & ~high) + ~high) & high;       // the high bit of each space
    if (space & (space << 8)) return false;
    if ((space & 0x80) && *last != NORM_KEEP) return false;
    const u64 upper = (v + ones * 0x3F) & ~(v + ones * 0x25) & high;  // 'A' to 'Z'
    v |= upper >> 2;
    std::memcpy(dst, &v, 8);
    *last = (space >> 63) ? NORM_SPACE : NORM_KEEP;
    return true;
}

}  // namespace

// Eight bytes at a time where they stand as they are (normalise_word); between such words, eight
// bytes one by one without a branch: each byte is written at the next place, which only moves on
// when the byte counts (a blank or line break that collapses with the one before it, or a dropped
// byte, is overwritten by the next).
Status scaninput_normalise_text(const ByteSpan* source, ByteSpan* destination) {
    if (!source || !destination || !source->data || !destination->data) return STATUS_BAD_ARGUMENT;
    const u8* src = source->data;
    u8* dst = destination->data;
    const u32 n = source->length;
    u32 w = 0;
    u8 last = NORM_KEEP;  // kind of the last byte that was not dropped (KEEP after a drop)
    for (u32 i = 0; i < n;) {
        if constexpr (std::endian::native == std::endian::little) {
            while (n - i >= 8 && normalise_word(src + i, dst + w, &last)) {
                i += 8;
                w += 8;
            }
        }
        const u32 stop = n - i > 8 ? i + 8 : n;
        for (; i < stop; ++i) {
            const u8 c = src[i];
            const u8 step = kNormalise.step[last][kNormalise.kind[c]];
            dst[w] = kNormalise.value[c];
            w += step & 1u;
            last = static_cast<u8>(step >> 1);
        }
    }
    dst[w] = 0;
    destination->length = w;
    return STATUS_OK;
}

Status scaninput_normalise_copy(const u8* data, u32 length, ByteSpan* out,
                                const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    free_span(out, services);
    if (!data || length == 0) return STATUS_OK;
    if (length == 0xFFFFFFFFu) return STATUS_NO_MEMORY;
    auto* buffer = static_cast<u8*>(host_alloc_zeroed(1, length + 1, services));
    if (!buffer) return STATUS_NO_MEMORY;
    ByteSpan src{const_cast<u8*>(data), length};
    ByteSpan dst{buffer, 0};
    scaninput_normalise_text(&src, &dst);
    *out = dst;
    return STATUS_OK;
}

Status scaninput_read_limit(const ScanInput* input, i32* limit, const HostServices* services) {
    if (!input || !limit || !services) return STATUS_BAD_ARGUMENT;
    using namespace cls;
    const u32 S = input->size;
    const ByteSpan& NH = input->norm_head;
    const ByteSpan& NT = input->norm_tail;
    if (input->region_flag) {
        *limit = clamp_len(NT.length);
        return STATUS_OK;
    }
    if (S >= 0x500000) {
        *limit = 0x80000;
        return STATUS_OK;
    }
    if (S > 0x20000) {
        if (input->subtype == 1 || input->subtype == 2 || input->origin == 2) {
            *limit = clamp_len(S);
            return STATUS_OK;
        }
        if (NH.length > 0 && found(2, 50, 8, 8, NH.data, NH.length, services)) {
            *limit = 0x100000;
            return STATUS_OK;
        }
        const u8* sample = nullptr;
        u32 sample_len = 0;
        if (NT.data && NT.length > 0) {
            sample_len = NT.length < 600 ? NT.length : 600;
            sample = NT.data + (NT.length - sample_len);
        } else {
            if (!NH.data || NH.length <= 600) {
                *limit = 0x20000;
                return STATUS_OK;
            }
            sample_len = 600;
            sample = NH.data + (NH.length - 600);
        }
        if (sample_len > 5) {
            if (NH.length > 4 && starts1(NH.data, NH.length, 0, 202) &&
                found(2, 11, 6, 6, sample, sample_len, services)) {
                *limit = 0x100000;
                return STATUS_OK;
            }
            bool word_147_or_46 = found(2, 147, 6, 6, sample, sample_len, services) ||
                                  found(2, 46, 6, 6, sample, sample_len, services);
            if (S < 1228800 && word_147_or_46) {
                *limit = 1228800;
                return STATUS_OK;
            }
            if (S < 3072000) {
                if ((input->signature == 6 || input->signature == 7) && word_147_or_46) {
                    *limit = 3072000;
                    return STATUS_OK;
                }
                if (input->content_type == CONTENT_VBSCRIPT) {
                    *limit = 0x200000;
                    return STATUS_OK;
                }
                if (found(2, 247, 4, 31, sample, sample_len, services) ||
                    found(2, 160, 4, 31, sample, sample_len, services) ||
                    found(2, 408, 4, 31, sample, sample_len, services) ||
                    (found(2, 20, 4, 31, sample, sample_len, services) &&
                     found(2, 137, 4, 31, sample, sample_len, services))) {
                    *limit = 0x200000;
                    return STATUS_OK;
                }
            }
        }
    }
    if (input->content_type == CONTENT_JAVASCRIPT && NH.length < input->head.length / 10) {
        *limit = 0x200000;
        return STATUS_OK;
    }
    *limit = 0x20000;
    return STATUS_OK;
}

// Reads exactly count bytes at offset into buffer; false on a failed seek or a short read.
static bool read_at(const ScanInput* in, u32 offset, u8* buffer, u32 count, const HostServices* s) {
    if (count == 0) return true;
    if (host_seek(in->file, offset, 0, 0, s) != 0) return false;
    return host_read(buffer, 1, count, in->file, s) == count;
}

// Appends count bytes to span (whose buffer holds capacity + 1 bytes); refused when they do not fit.
static bool append(ByteSpan* span, u32 capacity, const u8* data, u32 count) {
    if (!data || count > capacity || span->length > capacity - count) return false;
    std::memcpy(span->data + span->length, data, count);
    span->length += count;
    span->data[span->length] = 0;
    return true;
}

// Normalises the count bytes at the end of span in place and shortens the span accordingly.
static void normalise_suffix(ByteSpan* span, u32 count) {
    ByteSpan part{span->data + (span->length - count), count};
    scaninput_normalise_text(&part, &part);
    span->length = span->length - count + part.length;
    span->data[span->length] = 0;
}

Status scaninput_load_text(ScanInput* input, ByteSpan* scan_text, const ScanOptions* options,
                           const HostServices* services) {
    if (!input || !scan_text || !options || !services) return STATUS_BAD_ARGUMENT;
    u32 limit = opts_read_limit(options);
    if (limit > 0x1FFFF) {
        i32 adaptive = 0;
        scaninput_read_limit(input, &adaptive, services);
        limit = adaptive > 0 ? static_cast<u32>(adaptive) : 0;
    }
    const u32 S = input->size;
    const u32 n = S < limit ? S : limit;
    if (n == 0xFFFFFFFFu) return STATUS_NO_MEMORY;

    free_span(&input->scan_text, services);
    free_span(&input->raw_text, services);
    auto* scan_buf = static_cast<u8*>(host_alloc_zeroed(1, n + 1, services));
    if (!scan_buf) return STATUS_NO_MEMORY;
    auto* raw_buf = static_cast<u8*>(host_alloc_zeroed(1, n + 1, services));
    if (!raw_buf) {
        host_free(scan_buf, services);
        return STATUS_NO_MEMORY;
    }
    ByteSpan scan{scan_buf, 0};
    ByteSpan raw{raw_buf, 0};
    auto clamp = [n](u32 len) { return len < n ? len : n; };
    auto fail = [&](Status status) {
        host_free(scan_buf, services);
        host_free(raw_buf, services);
        return status;
    };

    const ByteSpan& NH = input->norm_head;
    if (input->region_flag) {
        append(&scan, n, input->norm_tail.data, clamp(input->norm_tail.length));
    } else {
        const ByteSpan& head = input->head;
        const u32 H = head.length;
        append(&raw, n, head.data, clamp(H));
        append(&scan, n, NH.data, clamp(NH.length));
        if (H < S && static_cast<u64>(H) * 2 < S) {
            // Head and tail are apart: read the object from the end of the head up to n.
            if (H < n) {
                u32 want = n - H;
                u8* at = scan.data + scan.length;
                if (want > n - scan.length) want = n - scan.length;
                if (!read_at(input, H, at, want, services)) return fail(STATUS_READ_FAILED);
                append(&raw, n, at, want);
                scan.length += want;
                normalise_suffix(&scan, want);
                if (n == 0x20000 && S > 0x20000 && S < 0x40000 && scan.length < 0x8000 &&
                    input->content_type == CONTENT_HTML) {
                    u32 more = S - n;
                    if (more > n - scan.length) more = n - scan.length;
                    at = scan.data + scan.length;
                    if (!read_at(input, H + want, at, more, services))
                        return fail(STATUS_READ_FAILED);
                    scan.length += more;
                    normalise_suffix(&scan, more);
                }
            }
        } else if (H < S) {
            // The blocks overlap or meet: add the part of the tail beyond the head.
            const ByteSpan& tail = input->tail;
            u32 extra = S - H;
            if (tail.data && tail.length == H && extra <= tail.length && extra <= n - scan.length &&
                extra <= n - raw.length) {
                const u8* from = tail.data + (tail.length - extra);
                append(&raw, n, from, extra);
                append(&scan, n, from, extra);
                normalise_suffix(&scan, extra);
            }
        }
    }
    scan.data[scan.length] = 0;
    raw.data[raw.length] = 0;
    input->scan_text = scan;
    input->raw_text = raw;
    *scan_text = scan;
    return STATUS_OK;
}
