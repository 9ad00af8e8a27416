// The two size-banded hints that refine the classification of script text: plain data and
// widely used libraries.
#pragma once

#include "module/host_services.h"
#include "module/scan_input.h"

bool classify_plain_data_hint(const ScanInput* input, i32 language, const HostServices* services);
bool classify_known_library_hint(const ScanInput* input, const HostServices* services);
bool classify_known_prefix_hash(const ByteSpan* normalised_head, const HostServices* services);

// The recognised library prefixes: the host hash of each 16-byte normalised prefix beside its text.
struct KnownPrefix {
    u32 hash;
    const char* text;
};
const KnownPrefix* classify_known_prefixes(u32* count);
