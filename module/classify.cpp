/*
 * Decides what a scanned object contains from its first and last bytes, its container, its name
 * and its text, and writes the answer into the ScanInput. classify_content resets the result
 * fields and runs classify_steps, which fetches the two blocks, takes a signature, may narrow the
 * tail to a region, normalises the text and looks at the container. What is still open then goes
 * to decide_by_language. The steps share the ScanInput and depend on their order: region_flag
 * decides which text is normalised, and origin must be stored before the language step reads it.
 * An OK status with content type 0 means that nothing was recognised.
 */
#include "module/classify.h"

#include "module/classification_hints.h"
#include "module/classify_text.h"
#include "module/language_guess.h"
#include "module/scan_state.h"

using namespace cls;

// ---- Signatures -------------------------------------------------------------------------------

static u32 read_u32le(const u8* p) {
    // Each byte is widened to 32 bits before its shift, so a top byte of 0x80 or more never
    // reaches a sign bit, and p needs no alignment.
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
           static_cast<u32>(p[3]) << 24;
}

// The '%' family: a text signature that may hide markup, and two PDF versions.
static i32 percent_signature(const u8* h, u32 n) {
    if (!starts2(h, n, 0, 430)) return 0;
    // Looks for markup on the first line only, within bytes 5 to 31. A '<' followed by dictionary
    // word 7 withdraws the signature, so the text goes on to the later steps instead of stopping
    // at code 3.
    for (u32 i = 5; i <= 31 && i < n; ++i) {
        if (h[i] == '\r' || h[i] == '\n') break;
        if (h[i] == '<' && starts2(h, n, i, 7)) return 0;
    }
    // Bytes 5 and 7 can be read without a test because the caller passes at least 18 bytes. Byte
    // 23 in the next test has no such guarantee, so the size test there must stay first.
    if (h[7] == '7' && h[5] == '1') return 18;
    if (n > 8192 && h[23] == '<' && h[7] == '5' && h[5] == '1' && starts2(h, n, 23, 532)) return 19;
    return 3;
}

SignatureCode classify_signature(const ByteSpan* head) {
    // Code 1 makes classify_steps stop with no content type, so a missing head or one of 17 bytes
    // or fewer is never examined further. The limit also covers the fixed indexes used below.
    if (!head || !head->data || head->length <= 17) return 1;
    const u8* h = head->data;
    const u32 n = head->length;  // at least 18 from here on
    switch (h[0]) {
    case 0x00:
        // The length of 4 is deliberate in effect: starting at byte 1, it leaves just bytes 1 to 3
        // for the comparison.
        return starts2(h, 4, 1, 448) ? 15 : 0;
    case 0x05:
        // Read little-endian, 0x10030000 stands for the bytes 00 00 03 10 at offsets 1 to 4, and
        // byte 5 must then be 0. The second form has 03 10 F8 directly after the 05.
        if ((read_u32le(h + 1) == 0x10030000u && h[5] == 0) ||
            (h[1] == 0x03 && h[2] == 0x10 && h[3] == 0xF8))
            return 17;
        return 0;
    case '#': return starts2(h, n, 0, 82) ? 12 : 0;
    case '%': return percent_signature(h, n);
    case 'B': return starts2(h, n, 0, 546) ? 14 : 0;
    case 'C':
    case 'c': return (starts2(h, n, 0, 156) || starts2(h, n, 0, 418)) ? 6 : 0;
    case 'F':
    case 'f': return (starts2(h, n, 0, 314) || starts2(h, n, 0, 551)) ? 7 : 0;
    case 'G': return starts2(h, n, 0, 184) ? 9 : 0;
    case 'I': return starts2(h, n, 0, 167) ? 8 : 0;
    case 'L': return h[1] == 0x01 ? 1 : 0;
    case 'P': return (h[1] == 0x4B && h[2] == 0x03 && h[3] == 0x04) ? 4 : 0;
    case 'R': return starts2(h, n, 0, 534) ? 5 : 0;
    case 'S': return starts2(h, n, 0, 399) ? 1 : 0;
    case 'm': return (n > 4096 && starts2(h, n, 0, 486) && starts2(h, n, 16, 188)) ? 16 : 0;
    case 'x': return (h[1] == 0x01 || h[1] == 0x9C || h[1] == 0xDA) ? 13 : 0;
    case 0x89: {
        static const u8 png[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
        for (u32 i = 0; i < 8; ++i)
            if (h[i] != png[i]) return 0;
        return 11;
    }
    case 0xCA: return (h[1] == 0xFE && h[2] == 0xBA && h[3] == 0xBE) ? 2 : 0;
    case 0xD0: return (h[1] == 0xCF && h[2] == 0x11 && h[3] == 0xE0) ? 1 : 0;
    case 0xFF: {
        if (h[1] != 0xD8 || h[2] != 0xFF) return 0;
        // In a JPEG the big-endian length at byte 4 counts itself, so the next marker lies at 4
        // plus that length. For FF D8 FF E0 00 10 this gives 16 + 4 = 20, and byte 20 must be FF.
        u16 b = static_cast<u16>(h[4] * 256 + h[5] + 4);
        // The bound comes first: a next marker beyond the head cannot be checked and is accepted,
        // and h[b] is not read.
        return (b >= n || h[b] == 0xFF) ? 10 : 0;
    }
    default: return 0;
    }
}

// ---- Tail regions -----------------------------------------------------------------------------

// Walks the lines of t backwards; a line ends at a LF (the LF is not part of it).
struct LineWalk {
    const u8* t;
    u32 end;  // the current line ends here (exclusive)
    bool first = true;
};

// The previous line as [start, end); false at the start of the text.
static bool previous_line(LineWalk* w, u32* start, u32* end) {
    // For "a\nb\n" the first call starts at 4, drops the final LF and gives [2, 3); the second
    // steps over the LF at 1 and gives [0, 1); the third returns false. A CR before the LF stays
    // in the line and counts in its length. An empty text yields one empty line first.
    u32 e = w->end;
    if (w->first) {
        w->first = false;
        if (e > 0 && w->t[e - 1] == '\n') --e;  // a final line break ends the last line
    } else {
        if (e == 0) return false;
        --e;  // skip the LF that ended the line before
    }
    u32 s = e;
    while (s > 0 && w->t[s - 1] != '\n') --s;
    *start = s;
    *end = e;
    w->end = s;
    return true;
}

bool classify_pdf_trailer_object(const ScanInput* input, ByteSpan* out) {
    if (!input || !out) return false;
    const u8* t = input->tail.data;
    const u32 tn = input->tail.length;
    if (!t || tn == 0) return false;
    LineWalk walk{t, tn};
    // The states follow the file backwards: 0 waits for the 9-byte line with word 538, 1 for the
    // 7-byte line with word 484, and 2 takes the very next line as the cross-reference entry.
    // Other lines are skipped in states 0 and 1, but all of them count towards the limit of ten.
    int state = 0;
    u32 s = 0, e = 0;
    bool entry = false;
    for (int lines = 0; lines < 10 && previous_line(&walk, &s, &e); ++lines) {
        u32 len = e - s;
        if (state == 0) {
            if (len == 9 && t[s] == 's' && starts2(t, e, s, 538)) state = 1;
        } else if (state == 1) {
            if (len == 7 && t[s] == 't' && starts2(t, e, s, 484)) state = 2;
        } else {
            // The entry must begin with '0' and have a blank right after its first ten bytes, as
            // in "0000090000 00000 n". The index is compared in 64 bits before t is read.
            entry = len >= 10 && t[s] == '0' && static_cast<u64>(s) + 10 < tn && is_blank(t[s + 10]);
            break;
        }
    }
    if (!entry) return false;
    // The decimal object offset, in 64 bits so that a long run of digits cannot wrap.
    u64 o = 0;
    for (u32 i = s; i < e && t[i] >= '0' && t[i] <= '9'; ++i) {
        o = o * 10 + (t[i] - '0');
        // Stopping above 40 bits leaves ample room for the next multiplication by ten.
        if (o > 0xFFFFFFFFFFull) return false;
    }
    const u64 S = input->size;
    // The tail is taken as the last tn bytes of the object, so a file offset becomes a tail offset
    // by subtracting S - tn. With S = 100000 and tn = 20480 the tail starts at 79520, and offset
    // 90000 becomes p = 10480. Objects that start before the tail are refused.
    if (S < tn) return false;
    const u64 tail_start = S - tn;
    if (o <= tail_start) return false;
    const u64 p = o - tail_start;
    // More than 600 bytes must follow p. This makes the narrowing of p to 32 bits lossless.
    if (p == 0 || p + 600 >= tn) return false;
    u32 rest = tn - static_cast<u32>(p);
    // Skips the object's header line, looking at no more than 16 bytes. "7 0 obj" with its LF
    // gives 8, the smallest offset accepted below.
    u32 e_off = next_line_offset(t + p, rest < 16 ? rest : 16);
    if (e_off <= 7 || p + e_off + 10 >= tn) return false;
    const u8* obj = t + p + e_off;
    u32 obj_len = rest - e_off;
    if (obj[0] != '<' || obj[1] != '<' || !starts2(obj, obj_len, 2, 4)) return false;
    u32 line = next_line_offset(obj, obj_len < 600 ? obj_len : 600);
    // The result points into the tail block and is not a copy, so it must not be freed or outlive
    // that block. It runs through the first line break, or for 600 bytes at most, and out is
    // untouched on failure.
    out->data = const_cast<u8*>(obj);
    out->length = line;
    return true;
}

// Signature 19: a startxref line among the first six lines that end in the last 50 bytes, and the
// first '%' line after it (in file order) starting with the end-of-file marker.
static bool trailer_lines_ok(const u8* t, u32 tn) {
    LineWalk walk{t, tn};
    u32 s = 0, e = 0;
    const u32 window_start = tn > 50 ? tn - 50 : 0;
    bool percent_seen = false;
    bool percent_ok = false;
    for (int lines = 0; lines < 10 && previous_line(&walk, &s, &e); ++lines) {
        // Lines get earlier with each step, so once one ends before the window no later one can
        // qualify.
        if (e < window_start) break;
        u32 len = e - s;
        // The answer is settled at this line: with no '%' line between it and the end of the tail,
        // the result is false.
        if (lines < 6 && len == 9 && starts2(t, e, s, 538)) return percent_seen && percent_ok;
        if (len > 0 && t[s] == '%') {
            // Walking backwards, the last '%' line met is the first one after startxref.
            percent_seen = true;
            percent_ok = starts2(t, e, s, 253);
        }
    }
    return false;
}

// Region search of signatures 9 and 10: the last pair (a, b) from the next-to-last byte back to
// byte 1; the region is what follows it.
static bool region_after_last_pair(const ByteSpan& t, u8 a, u8 b, ByteSpan* region) {
    // The length test keeps length - 2 from wrapping, and stopping at 1 keeps the unsigned index
    // from passing zero. With 100 bytes and the pair at 60, the region is the 38 bytes from 62. A
    // pair at the very end gives an empty region, which classify_steps then rejects as too short.
    if (t.length < 3) return false;
    for (u32 i = t.length - 2; i >= 1; --i) {
        if (t.data[i] == a && t.data[i + 1] == b) {
            region->data = t.data + i + 2;
            region->length = t.length - (i + 2);
            return true;
        }
    }
    return false;
}

static bool region_after_iend(const ByteSpan& t, ByteSpan* region) {
    static const u8 iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // Unlike the pair search, this runs forward and takes the first complete PNG end chunk: zero
    // length, type and checksum. Testing the last byte first avoids most full comparisons, and i -
    // 11 is at least 1.
    for (u32 i = 12; i < t.length; ++i) {
        if (t.data[i] != 0x82) continue;
        bool match = true;
        for (u32 k = 0; k < 12 && match; ++k) match = t.data[i - 11 + k] == iend[k];
        if (match) {
            region->data = t.data + i + 1;
            region->length = t.length - (i + 1);
            return true;
        }
    }
    return false;
}

// ---- Helpers ------------------------------------------------------------------------------------

static u32 name_length(const u16* name) {
    // A null name counts as empty, and the count stops at 0x8000 units so that an unterminated
    // name cannot keep the loop running.
    if (!name) return 0;
    u32 n = 0;
    while (n < 0x8000 && name[n]) ++n;
    return n;
}

// Only the name is folded to lower case, so the prefix must be given in lower case. The same holds
// for the suffix in name_ends_with.
static bool name_starts_with(const u16* name, u32 len, const char* prefix) {
    u32 i = 0;
    for (; prefix[i]; ++i) {
        if (i >= len) return false;
        u16 c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<u16>(c + 32);
        if (c != static_cast<u8>(prefix[i])) return false;
    }
    return true;
}

static bool name_ends_with(const u16* name, u32 len, const char* suffix) {
    u32 k = 0;
    while (suffix[k]) ++k;
    if (len <= k) return false;  // a name longer than the suffix
    for (u32 i = 0; i < k; ++i) {
        u16 c = name[len - k + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<u16>(c + 32);
        if (c != static_cast<u8>(suffix[i])) return false;
    }
    return true;
}

static u32 format_length(const char* format) {
    if (!format) return 0;
    u32 n = 0;
    while (n < 4096 && format[n]) ++n;
    return n;
}

static bool format_starts(const char* format, i32 id) {
    u32 n = format_length(format);
    return n > 0 && starts2(reinterpret_cast<const u8*>(format), n, 0, id);
}

static bool format_starts_text(const char* format, const char* prefix) {
    u32 n = format_length(format);
    return has_prefix(reinterpret_cast<const u8*>(format), n, prefix);
}

// ---- By name --------------------------------------------------------------------------------------

// How far the walk up the containers goes: deeper nesting than this is not followed.
static constexpr int kMaxContainerDepth = 32;

static bool container_info_of(HostObject object, HostContainerInfo* info, const HostServices* s) {
    if (!object || !s->object || !s->object->container_info) return false;
    return s->object->container_info(s->host, object, &info->a, &info->kind, &info->format) == 0;
}

i32 classify_by_name(const ScanInput* input, const HostServices* services) {
    if (!input || !services) return 0;
    const u16* name = input->name;
    u32 len = name_length(name);
    if (len == 0) return 0;
    static const struct {
        const char* suffix;
        i32 type;
    } kSuffixes[] = {{".js", 2}, {".vbs", 3}, {".htm", 1}, {".html", 1}};
    for (const auto& row : kSuffixes)
        if (name_ends_with(name, len, row.suffix)) return row.type;
    // An .xml name alone proves nothing; it counts only for a part nested in a ZIP within a
    // recognised outer format, which the rest of the function checks.
    if (len <= 4 || !name_ends_with(name, len, ".xml")) return 0;

    if (!services->object || !services->object->parent) return 0;
    HostObject container = services->object->parent(services->host, services->context);
    HostContainerInfo info{};
    if (!container_info_of(container, &info, services)) return 0;
    if (!format_starts_text(info.format, "ZIP")) return 0;
    // The nearest container has already been examined, so at most 31 more are asked for. Running
    // out of parents or failing to get their details ends the search with no type.
    for (int depth = 1; depth < kMaxContainerDepth; ++depth) {
        container = services->object->parent(services->host, container);
        if (!container || !container_info_of(container, &info, services)) return 0;
        // The first recognised format ends the climb whatever the head then shows. The raw head is
        // tested here, not the normalised one.
        if (format_starts(info.format, 340) || format_starts(info.format, 477)) {
            const ByteSpan& h = input->head;
            return (h.data && h.length > 6 && h.data[0] == '<' && starts1(h.data, h.length, 0, 202))
                       ? CONTENT_XML_PART
                       : 0;
        }
    }
    return 0;
}

// ---- The classifier -----------------------------------------------------------------------------

static bool image_candidate(const ScanInput* in, const HostServices* s) {
    // The cheap tests on size, name and last byte come before the container query and the hash, so
    // most images drop out early.
    const u32 S = in->size;
    bool size_ok = (S >= 8000 && S <= 12000) || (S >= 20000 && S <= 60000) ||
                   (S >= 0x40000 && S <= 0x80000);
    if (!size_ok) return false;
    u32 len = name_length(in->name);
    if (len < 6) return false;
    // This is the fifth character from the end, the one before the dot when the extension has
    // three letters: in "img0.jpg" it is the '0' at index 3. The length test above keeps the index
    // valid.
    u16 c = in->name[len - 5];
    if (c != '0' && c != '1') return false;
    const ByteSpan& t = in->tail;
    if (t.length <= 8192 || t.data[t.length - 1] != 0xD9) return false;
    HostContainerInfo info{};
    if (status_failed(host_container_info(&info, s)) || info.kind != HOST_CONTAINER_KIND_PDF)
        return false;
    if (in->head.length < 20) return false;
    ByteSpan first20{in->head.data, 20};
    static const u32 kImageHashes[] = {0x03A9A233u, 0xB56975E0u, 0xBA105871u, 0xCA90E179u,
                                       0xE483B01Bu};
    u32 hash = host_hash(&first20, s);
    for (u32 v : kImageHashes)
        if (hash == v) return true;
    return false;
}

// Result of the region step.
enum RegionOutcome { REGION_WHOLE, REGION_CUT, REGION_NOT_SCANNED };

static RegionOutcome cut_region(ScanInput* in, ByteSpan* region, i32* origin) {
    // REGION_CUT means region was set, REGION_WHOLE that the tail is used as it is, and
    // REGION_NOT_SCANNED that classification ends without a type. Signatures 18 and 19 may also be
    // lowered to 3 here, which callers see in the input afterwards.
    const ByteSpan& t = in->tail;
    const u32 S = in->size;
    switch (in->signature) {
    case 9:
    case 10:
    case 11:
    case 14: {
        bool cut = false;
        if (in->signature == 9) cut = region_after_last_pair(t, 0x00, ';', region);
        if (in->signature == 10) cut = region_after_last_pair(t, 0xFF, 0xD9, region);
        if (in->signature == 11) cut = region_after_iend(t, region);
        if (in->signature == 14) {
            // The addition is done in 64 bits so that a huge declared size cannot wrap to a small
            // one. A tail too short to hold the field gets the largest value, which makes the
            // comparison fail.
            u64 declared = t.length >= 6 ? static_cast<u64>(read_u32le(t.data + 2)) + 4 : ~0ull;
            if (t.length == 20480 || declared < t.length) {
                *region = t;
                cut = true;
            }
        }
        if (!cut) return REGION_WHOLE;
        *origin = ORIGIN_AFTER_IMAGE;
        return REGION_CUT;
    }
    case 6:
    case 7: {
        // Seeks an occurrence of word 152 with fewer than 1200 bytes from it to the end. In a
        // 20480-byte tail, a hit at 5000 leaves 15480 and the search resumes at 5001; a later hit
        // at 19500 leaves 980 and becomes the region.
        WordMatcher* m = wordidx_matcher(in->word_index);
        ByteSpan span = t;
        while (span.length > 0) {
            ByteSpan at{};
            if (!matcher_seek_word(m, &span, &at, 152)) break;
            if (at.length < 1200) {
                *region = at;
                return REGION_CUT;
            }
            // Moving one byte past the hit guarantees progress; resuming on the hit itself would
            // find it again forever.
            span.data = at.data + 1;
            span.length = at.length - 1;
        }
        // What remains holds no further match. If it is 1200 bytes or longer the content is passed
        // over, while a short remainder lets the signature decide later.
        return span.length >= 1200 ? REGION_NOT_SCANNED : REGION_WHOLE;
    }
    case 18: {
        ByteSpan object{};
        // Only a tail of exactly 20480 bytes from an object above 32768 bytes is searched. The
        // region is then the first line of the object found through the trailer.
        if (S > 0x8000 && t.length == 20480 && classify_pdf_trailer_object(in, &object)) {
            *region = object;
            return REGION_CUT;
        }
        in->signature = 3;
        return REGION_NOT_SCANNED;
    }
    case 19:
        // Outside this size range, or with a tail of another length, the trailer lines are not
        // checked and signature 19 stands.
        if (S >= 30721 && S <= 131071 && t.length == 20480 && !trailer_lines_ok(t.data, t.length)) {
            in->signature = 3;
            return REGION_NOT_SCANNED;
        }
        return REGION_WHOLE;
    default: return REGION_WHOLE;
    }
}

static void markup(ScanInput* in, const ScanOptions* o) {
    in->content_type = (opts_html_document(o) || opts_html_to_text(o)) ? CONTENT_HTML
                                                                        : CONTENT_JAVASCRIPT;
}

// Reads the middle block from offset |H| and normalises it in place.
static Status read_middle(ScanInput* in, const HostServices* s) {
    const u32 H = in->head.length;
    const u64 S = in->size;
    // The caller ensures S > 2H, so the read ends inside the object. With H = 16384 and S = 40000,
    // len is 49152 - 40000 = 9152 and the read ends at 25536. From 3H upwards a full H bytes are
    // read.
    u32 len = S < 3ull * H ? static_cast<u32>(3ull * H - S) : H;
    // An earlier middle block is released and the field cleared first, so the failure returns
    // below leave no dangling pointer. The new buffer belongs to the input only after a complete
    // read; a short read frees it.
    if (in->middle.data) host_free(in->middle.data, s);
    in->middle = ByteSpan{nullptr, 0};
    auto* buffer = static_cast<u8*>(host_alloc_zeroed(1, len + 1, s));
    if (!buffer) return STATUS_NO_MEMORY;
    if (host_seek(in->file, H, 0, 0, s) != 0 || host_read(buffer, 1, len, in->file, s) != len) {
        host_free(buffer, s);
        return STATUS_READ_FAILED;
    }
    ByteSpan m{buffer, len};
    scaninput_normalise_text(&m, &m);
    in->middle = m;
    return STATUS_OK;
}

// A long run of letters after "//" with no letter repeated next to itself.
static bool slash_letter_run(const ByteSpan& h) {
    if (h.length < 128 || h.data[0] != '/' || h.data[1] != '/') return false;
    // Covers the 126 bytes from 2 to 127. Byte 2 is compared with the second slash, which a letter
    // never equals.
    for (u32 i = 2; i < 128; ++i)
        if (!is_letter(h.data[i]) || h.data[i] == h.data[i - 1]) return false;
    return true;
}

// Steps 10 and 11: the language guess and what its answer becomes.
static Status decide_by_language(ScanInput* in, i32 g, const ScanOptions* o, const HostServices* s) {
    const u32 S = in->size;
    WordIndex* ix = in->word_index;
    const ByteSpan& H = in->head;
    const ByteSpan& NH = in->norm_head;
    const ByteSpan& NT = in->norm_tail;
    // A nonzero g on entry is a candidate type and skips every guess down to the answer. Otherwise
    // head, tail, middle and name are tried in that order until one gives a nonzero result. After
    // a region cut the normalised head is empty, so the tail goes first.
    if (g == 0 && !in->region_flag) {
        g = classify_script_language(&NH, ix, s);
        if (g == LANG_NO_MEMORY) return STATUS_NO_MEMORY;
        if (g == LANG_NOT_SCRIPT) return STATUS_OK;
        if (opts_plain_data_check(o)) {
            // A hit is stored as JavaScript whatever language was guessed, even when g is still 0.
            if (classify_plain_data_hint(in, g, s)) {
                in->content_type = CONTENT_JAVASCRIPT;
                in->subtype = SUBTYPE_PLAIN_DATA;
                return STATUS_OK;
            }
            if (g == LANG_VBSCRIPT && S > 0x20000 && S <= 0x4FFFFF) {
                bool words = present(ix, 86) || present(ix, 4) || present(ix, 528);
                // More than 10240 bytes are required, so subtracting 50 cannot wrap. The final
                // bytes are searched only when none of the three indexed words was found.
                if (!words && NT.length > 10240) {
                    ByteSpan last50{NT.data + (NT.length - 50), 50};
                    words = matcher_find_word(wordidx_matcher(ix), &last50, 860) != nullptr;
                }
                if (words) {
                    in->content_type = CONTENT_VBSCRIPT;
                    in->subtype = SUBTYPE_PLAIN_DATA;
                    return STATUS_OK;
                }
            }
        }
    }
    // When the head already holds the whole object a tail pass could add nothing, unless a region
    // was cut and the head was never examined.
    if (g == 0 && opts_classify_tail(o) && (in->region_flag || H.length < S))
        g = classify_script_language(&NT, ix, s);
    if (g == LANG_NO_MEMORY) return STATUS_NO_MEMORY;
    // The middle is read when the object is over twice the head and normalising removed more than
    // half of it, leaving little text to judge. For example, a head of 20480 reduced to 9000 in an
    // object of 50000 qualifies if the window option allows it.
    if (g == 0 && static_cast<u64>(H.length) * 2 < S && NH.length < H.length / 2 &&
        opts_window(o) > 0x4FFF) {
        Status st = read_middle(in, s);
        if (status_failed(st)) return st;
        g = classify_script_language(&in->middle, ix, s);
        if (g == LANG_NO_MEMORY) return STATUS_NO_MEMORY;
    }
    if (g == 0 && in->name) g = classify_by_name(in, s);
    if (g == 0) {
        if (S >= 0x8001 && S <= 0x1FFFF && H.length > 2 && slash_letter_run(H))
            in->content_type = CONTENT_VBSCRIPT;
        return STATUS_OK;
    }
    // The answer.
    if (g == LANG_NOT_SCRIPT) return STATUS_OK;
    if (g == LANG_JAVASCRIPT) {
        in->content_type = CONTENT_JAVASCRIPT;
        // The subtype needs a large object and over 8192 bytes of normalised head, so content
        // classified from a cut region, whose normalised head is empty, never gets one here.
        // Format 136 takes precedence over the library hint.
        if (S > 0x20000 && NH.length > 0x2000) {
            if (in->origin == ORIGIN_FORMAT_136)
                in->subtype = SUBTYPE_PLAIN_DATA;
            else if (classify_known_library_hint(in, s))
                in->subtype = SUBTYPE_KNOWN_LIBRARY;
        }
        return STATUS_OK;
    }
    if (g == LANG_MARKUP) {
        markup(in, o);
        return STATUS_OK;
    }
    // The remaining values from 1 to 13 serve directly as content types; others leave the field
    // unchanged.
    if (g > 0 && g < 14) in->content_type = static_cast<u8>(g);
    return STATUS_OK;
}

static Status classify_steps(ScanInput* in, const ScanOptions* o, const HostServices* s,
                             i32* origin) {
    // 1. The blocks and the signature.
    ByteSpan H{}, T{};
    if (status_failed(host_object_block(&H, HOST_BLOCK_HEAD, s)) || !H.data || H.length == 0)
        return STATUS_READ_FAILED;
    if (status_failed(host_object_block(&T, HOST_BLOCK_TAIL, s)) || !T.data || T.length == 0)
        return STATUS_READ_FAILED;
    in->head = H;
    in->tail = T;
    in->signature = classify_signature(&H);

    // 2. Signatures that decide at once, and the image candidate.
    i32 candidate = 0;
    switch (in->signature) {
    case 12: in->content_type = CONTENT_ENCODED_SCRIPT; return STATUS_OK;
    // These codes end the work with status OK and content type 0, before any text is normalised.
    case 1: case 2: case 3: case 4: case 5: case 8: case 13: case 16: return STATUS_OK;
    case 10:
        if (image_candidate(in, s)) {
            candidate = CONTENT_PDF_IMAGE;
            *origin = ORIGIN_PDF;
        }
        break;
    default: break;
    }

    // 3. Regions cut from the tail (not for the image candidate, which keeps its blocks whole).
    ByteSpan region = T;
    if (candidate == 0) {
        RegionOutcome r = cut_region(in, &region, origin);
        if (r == REGION_NOT_SCANNED) return STATUS_OK;
        if (r == REGION_CUT) {
            // Fewer than ten bytes after the cut are not worth classifying, so the type stays 0.
            if (region.length < 10) return STATUS_OK;
            in->region_flag = 1;
        }
    }

    // 4. The normalised blocks.
    Status st = scaninput_normalise_copy(in->region_flag ? nullptr : H.data,
                                         in->region_flag ? 0 : H.length, &in->norm_head, s);
    // After a cut the head was passed as null with length 0, so the bytes before the region play
    // no part in the language guess.
    if (status_failed(st)) return st;
    const ByteSpan& tail_text = in->region_flag ? region : T;
    st = scaninput_normalise_copy(tail_text.data, tail_text.length, &in->norm_tail, s);
    if (status_failed(st)) return st;

    // 5. The container.
    HostContainerInfo info{};
    st = host_container_info(&info, s);
    if (status_failed(st)) return st;

    if (info.kind == HOST_CONTAINER_KIND_PDF) {
        // 6. A part of a PDF container, by its name.
        const u16* name = nullptr;
        st = host_object_name(&name, s);
        if (status_failed(st)) return st;
        if (name) {
            u64 value = 0;
            st = host_container_value64(&value, s);
            if (status_failed(st)) return st;
            in->container_value = value;
            u32 len = name_length(name);
            // This replaces an image candidate set earlier: the name of the part outweighs the
            // signature.
            if (name_starts_with(name, len, "pdf_js_") || name_starts_with(name, len, "pdf_action_")) {
                candidate = CONTENT_PDF_SCRIPT;
            } else if (name_starts_with(name, len, "pdf_form_")) {
                in->content_type = CONTENT_PDF_FORM;
                *origin = ORIGIN_PDF;
                return STATUS_OK;
            } else if (name_starts_with(name, len, "pdf_uri_")) {
                in->content_type = CONTENT_PDF_LINK;
                *origin = ORIGIN_PDF;
                return STATUS_OK;
            } else if (name_starts_with(name, len, "pdf_file_")) {
                const ByteSpan& nh = in->norm_head;
                // An attached file is judged here alone, from its size and opening tag, and never
                // reaches the language step.
                if (in->size >= 401 && in->size <= 2047 && nh.length > 0 && nh.data[0] == '<' &&
                    starts1(nh.data, nh.length, 0, 202))
                    markup(in, o);
                return STATUS_OK;
            }
        }
        *origin = ORIGIN_PDF;
        // A PDF part without a candidate type, including one with no name, stays unclassified.
        if (candidate == 0) return STATUS_OK;
        // A candidate part goes straight to the language step, past the deciding signatures.
        in->origin = *origin;
        return decide_by_language(in, candidate, o, s);
    } else {
        // 7. Any other container: the origin from its format.
        if (*origin != ORIGIN_AFTER_IMAGE) {
            *origin = ORIGIN_NONE;
            // The first matching format wins, and a format of two characters or fewer leaves the
            // origin at none. An origin already set by an image cut is kept, because this block is
            // skipped for it.
            if (format_length(info.format) > 2) {
                if (format_starts(info.format, 340)) *origin = ORIGIN_FORMAT_340;
                else if (format_starts(info.format, 136)) *origin = ORIGIN_FORMAT_136;
                else if (format_starts(info.format, 13)) *origin = ORIGIN_FORMAT_13;
            }
        }
    }

    // 8. Signatures that decide now.
    switch (in->signature) {
    // Reached only after the region step let the content through, so markup with a long stretch
    // free of word 152 has already been dropped.
    case 6: case 7: markup(in, o); return STATUS_OK;
    case 18: case 19: in->content_type = CONTENT_PDF_DOCUMENT; return STATUS_OK;
    case 15: case 17: in->content_type = CONTENT_VBSCRIPT; return STATUS_OK;
    default: break;
    }

    // 10 and 11. A candidate type stands; otherwise the language guess decides.
    in->origin = *origin;
    // The origin had to be stored just before this call, since the JavaScript branch compares it
    // with format 136.
    return decide_by_language(in, candidate, o, s);
}

Status classify_content(ScanInput* input, const ScanOptions* options, const HostServices* services) {
    if (!input || !options || !services) return STATUS_BAD_ARGUMENT;
    // Clearing these first matters because many paths below return OK without writing them, and an
    // old result would otherwise show through.
    input->content_type = 0;
    input->subtype = 0;
    input->region_flag = 0;
    i32 origin = ORIGIN_NONE;
    Status st = classify_steps(input, options, services, &origin);
    // Stored here for every outcome, failures included, as most returns in classify_steps set only
    // the local value.
    input->origin = origin;
    return st;
}
