// The features of a PDF link part: the link, its scheme, its host with the fingerprints of the
// host and of its top-level domain, its path components, the extension of its last segment,
// whether the host is a plain number, and whether the head of the PDF file that holds the link
// has a given name entry.
#include <cstring>

#include "rules/script/pdf_object_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/dictionaries.h"

namespace {

constexpr u32 kBlockSize = 20480;
constexpr i32 kHeaderScanEnd = 256;  // offsets 0..255

// Scheme words of dictionary 2; a scheme's number is also the id of its flag.
constexpr i32 kWordHttp = 312;
constexpr i32 kWordFile = 514;
enum : u32 { SCHEME_NONE = 0, SCHEME_PLAIN = 10039, SCHEME_SECURE = 10040, SCHEME_FILE = 10041 };

// The component buffer: copies of T[a..b), each followed by a NUL.
struct Components {
    u8* data;
    i32 length;
    void copy(const ByteSpan& t, i32 a, i32 b) {
        length = b - a;
        std::memcpy(data, t.data + a, static_cast<size_t>(length));
        data[length] = 0;
    }
    ByteSpan span() const { return ByteSpan{data, static_cast<u32>(length)}; }
};

bool all_digits(const ByteSpan& x) { return digits(x) == len(x); }

// A value of 21..49 bytes: its bytes in 0x20..0x7F, in order, begin with dictionary-2 word 107
// when at least 11 of them are left.
bool value_begins_with_word(const u8* value, i32 length, const HostServices* services) {
    if (!in(length, 21, 49)) return false;
    WorkBuffer copy(static_cast<u32>(length), true, services);
    if (!copy.ok()) return false;
    i32 j = 0;
    for (i32 k = 0; k < length; ++k)
        if (value[k] >= 0x20 && value[k] <= 0x7F) copy.data()[j++] = value[k];
    return j >= 11 && pre2(copy.span(j), 107);
}

}  // namespace

bool featx_match_container_header(u32 container_value, const HostServices* services) {
    ByteSpan b{nullptr, 0};
    if (host_container_block(&b, HOST_BLOCK_HEAD, services) != STATUS_OK) return false;
    const u32 expected = container_value < kBlockSize ? container_value : kBlockSize;
    if (b.length != expected || !b.data) return false;

    // Bytes at or past |B| match nothing: a container under 263 bytes is searched to its end.
    const i32 end = min_of(len(b), kHeaderScanEnd);
    bool in_value = false;
    i32 slashes = 0;
    i32 open = 0;
    for (i32 off = 0; off < end; ++off) {
        const i32 c = byte_at(b, off);
        if (!in_value) {
            if (c == '/') ++slashes;
            ByteSpan name{nullptr, 0};
            if (byte_at(b, off + 7) == 'r' && slice_n(b, off, 8, &name) && pre2(name, 177)) {
                in_value = true;
                off += 8;  // the scan goes on at off + 9
            }
            // Only the first five '/' can start the name; the sixth ends the scan even then.
            if (slashes > 5) return false;
        } else if (c == '(') {
            open = off;
        } else if (c == ')' && byte_is(b, off + 1, CHAR_BLANK)) {
            // Without a '(' after the name the value starts at offset 1.
            return value_begins_with_word(b.data + open + 1, off - open - 1, services);
        }
    }
    return false;
}

Status featx_pdf_uri_features(ScanState* state) {
    RuleContext r(state, nullptr);
    if (Status s = r.require(RULE_NEEDS_SERVICES | RULE_NEEDS_SCAN_TEXT | RULE_NEEDS_FEATURES))
        return s;
    FeatureSet* f = state->features;
    const ByteSpan& T = r.T;
    const i32 size = len(T);
    if (size < 3) return STATUS_OK;

    // 2. The form: "(...)" or a text that begins with word 312.
    i32 a;
    i32 n;
    ByteSpan head{nullptr, 0};
    if (byte_at(T, 0) == '(') {
        if (byte_at(T, size - 1) != ')') return STATUS_OK;
        a = 1;
        n = size - 2;
    } else if (byte_at(T, 0) == 'h' && slice_head(T, 4, &head) && pre2(head, kWordHttp)) {
        a = 0;
        n = size;
    } else {
        return STATUS_OK;
    }

    // 3.
    WorkBuffer buffer(static_cast<u32>(size) + 1, true, r.services);
    if (!buffer.ok()) return STATUS_NO_MEMORY;
    Components part{buffer.data(), 0};

    // 4.
    if (n > 3) features_set_bytes(f, 18003, T.data + a, static_cast<u32>(n), r.services);

    // 5. The scheme; the bytes after the scheme word are read checked.
    u32 scheme = SCHEME_NONE;
    if (n >= 8) {
        ByteSpan rest{nullptr, 0};
        slice_from(T, a, &rest);
        i32 b = 0;
        if (pre2(rest, kWordHttp)) {
            b = dict_word_length(DICT_2, kWordHttp);
            if (byte_at(T, a + b) == 's') {
                ++b;
                scheme = SCHEME_SECURE;
            } else {
                scheme = SCHEME_PLAIN;
            }
        } else if (pre2(rest, kWordFile)) {
            b = dict_word_length(DICT_2, kWordFile);
            scheme = SCHEME_FILE;
        }
        if (scheme != SCHEME_NONE && byte_at(T, a + b) == ':') {
            if (scheme == SCHEME_FILE) {
                a += b + 1;
            } else if (byte_at(T, a + b + 1) == '/' && byte_at(T, a + b + 2) == '/') {
                a += b + 3;
            }
            features_set_flag(f, scheme, 1);
        }
    }

    // 6. The walk; the last byte of T is never examined.
    i32 start = a;
    i32 count = 0;
    i32 total = 0;
    i32 length = 0;
    i32 i = a;
    for (; i < size - 1; ++i) {
        const i32 c = T.data[i];
        if (c != '/' && c != '?') continue;
        length = i - start;
        if (length >= 2) {
            part.copy(T, start, i);
            if (count > 0 || scheme == SCHEME_FILE) {
                features_add_string(f, FEATURE_STRING_SET, reinterpret_cast<const char*>(part.data),
                                    1, r.services);
                total += length;
            } else {
                // The host and its fingerprints.
                features_set_bytes(f, 18004, part.data, static_cast<u32>(length), r.services);
                features_set_number(f, 15043, static_cast<i32>(r.hash(part.span())));
                if (in(length, 13, 19) &&
                    featx_match_container_header(state->container_value, r.services))
                    features_set_flag(f, 10042, 1);
                if (in(length, 11, 19) && part.data[length - 5] == '.')
                    features_set_number(
                        f, 15046, static_cast<i32>(r.hash(ByteSpan{part.data + length - 4, 4})));
            }
        }
        ++count;
        start = i + 1;
        if (c == '?') {
            ByteSpan query{nullptr, 0};
            if (size > i + 20 && slice_n(T, i + 1, 8, &query) &&
                (pre2(query, 385) || pre2(query, 110)) &&
                featx_match_container_header(state->container_value, r.services))
                features_set_flag(f, 10042, 1);
            break;
        }
    }

    bool extension = false;
    bool numeric_host = false;
    // 7. By the separators met; a one-byte component at the last one sets no 18006.
    if (count >= 2 && length >= 2)
        features_set_bytes(f, 18006, part.data, static_cast<u32>(length), r.services);
    // The last segment, after one separator or more (never after a '?': start is then i + 1).
    if (count >= 1 && i - start >= 3) {
        ++count;
        part.copy(T, start, i);
        features_add_string(f, FEATURE_STRING_SET, reinterpret_cast<const char*>(part.data), 1,
                            r.services);
        const i32 L = part.length;
        if (L >= 5) {
            if (part.data[L - 4] == '.') {
                extension = true;
                features_set_bytes(f, 18005, part.data + L - 3, 3, r.services);
            } else if (part.data[L - 5] == '.') {
                extension = true;
                features_set_bytes(f, 18005, part.data + L - 4, 4, r.services);
            }
        }
    }
    if (count == 0 && i == size - 1 && scheme != SCHEME_FILE) {
        count = 1;
        length = i - start;
        if (length >= 2) {
            part.copy(T, start, i);
            features_set_bytes(f, 18004, part.data, static_cast<u32>(length), r.services);
            if (in(length, 8, 10) && all_digits(part.span()) && (length < 10 || part.data[0] < '4'))
                numeric_host = true;
        }
    }

    // 8.
    features_set_number(f, 15030, count);
    features_set_number(f, 15031, total);
    features_set_flag(f, 10024, extension ? 1 : 0);
    features_set_flag(f, 10038, numeric_host ? 1 : 0);
    return STATUS_OK;
}
