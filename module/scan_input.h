// ScanInput: the per-object record of the classifier and the text loader, the normalisation of
// text and the adaptive read limit.
#pragma once

#include "module/host_services.h"
#include "module/options.h"

struct WordIndex;

struct ScanInput {
    WordIndex* word_index;   // the scan context's index (the classifier fills stream 1)
    HostHandle file;         // the object
    u32 size;                // object size (low word)
    const u16* name;         // UTF-16 object name or null
    SignatureCode signature;  // of the head; 1 when created
    u8 region_flag;          // the classifier works on a region cut from the tail
    ByteSpan head;           // host-owned head block
    ByteSpan norm_head;      // normalised copy of the head (empty in region mode)
    ByteSpan tail;           // host-owned tail block
    ByteSpan norm_tail;      // normalised copy of the tail, or of the region in region mode
    ByteSpan middle;         // block read from the middle of the object, normalised in place
    ByteSpan scan_text;      // the normalised scan text
    ByteSpan raw_text;       // the same bytes before normalisation
    u8 content_type;
    u8 subtype;
    i32 origin;
    u64 container_value;     // the container's 64-bit value (PDF containers only)
};

Status scaninput_create(ScanInput** out, HostHandle file, const u16* name, u32 size,
                        WordIndex* word_index, const HostServices* services);
Status scaninput_destroy(ScanInput* input, const HostServices* services);

u8 scaninput_content_type(const ScanInput* input);
u8 scaninput_subtype(const ScanInput* input);
i32 scaninput_origin(const ScanInput* input);
u32 scaninput_container_value(const ScanInput* input);  // low 32 bits
i32 scaninput_signature(const ScanInput* input);        // 1 for null
ByteSpan* scaninput_raw_text(ScanInput* input);

// Normalises source into destination (which may be the source itself). The destination's data must
// hold at least source length + 1 bytes: the output is never longer than the input and is
// NUL-terminated.
Status scaninput_normalise_text(const ByteSpan* source, ByteSpan* destination);

// Allocates a buffer of length + 1 bytes, normalises the bytes into it and stores it in out.
// An empty or missing source leaves out empty. Frees whatever out held before.
Status scaninput_normalise_copy(const u8* data, u32 length, ByteSpan* out,
                                const HostServices* services);

Status scaninput_read_limit(const ScanInput* input, i32* limit, const HostServices* services);
Status scaninput_load_text(ScanInput* input, ByteSpan* scan_text, const ScanOptions* options,
                           const HostServices* services);
