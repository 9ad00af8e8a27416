// A host and its services shared by the fuzz targets of one process.
#pragma once

#include <cstdlib>
#include <string>

#include "host/test_host.h"
#include "module/host_services.h"
#include "text/word_matcher.h"

struct FuzzHost {
    TestHost* host = nullptr;
    HostServices* services = nullptr;
    FuzzHost() {
        host = test_host_create();
        test_host_limit_request_size(host, 256u << 20);
        if (host_services_create(&services, test_host_interface(host), test_host_context(host)) != 0)
            std::abort();
    }
    // Live blocks and pools: a target checks that one input gives back what it took.
    u64 live() const {
        TestHostStats s = test_host_stats(host);
        return s.live_blocks + s.live_pools + s.live_string_sets;
    }
};

// The instance-wide word matcher, built once.
inline WordMatcher* fuzz_matcher(const FuzzHost& fh) {
    static WordMatcher* matcher = [&] {
        WordMatcher* m = nullptr;
        if (matcher_create(&m, fh.services) != 0) std::abort();
        return m;
    }();
    return matcher;
}

// An object of the bytes whose name suffix and container two leading bytes chose: suffix by the
// low 3 bits of `choose` (no name with bit 7), container none, PDF or formatted by `container`.
inline TestObjectSpec fuzz_object_spec(u8 choose, u8 container, const u8* data, size_t size) {
    static const char* const kSuffixes[] = {".html", ".js", ".vbs", ".xml",
                                            ".htm",  ".vbe", ".txt", ""};
    static const char* const kFormats[] = {"ZIP", "ZIP/OOXML", "ZIPX", "PDF"};
    TestObjectSpec spec;
    spec.bytes.assign(data, data + size);
    spec.has_name = (choose & 0x80) == 0;
    spec.name = std::string("part") + kSuffixes[choose & 7];
    if (container % 3 == 1) spec.container = TestContainer::Pdf;
    if (container % 3 == 2) {
        spec.container = TestContainer::Formatted;
        spec.container_format = kFormats[(container >> 2) & 3];
    }
    spec.container_size = 1 + size * 4u;
    return spec;
}

// Aborts when an input left memory behind or broke the host's rules.
inline void fuzz_check_balance(const FuzzHost& fh, u64 before) {
    if (fh.live() != before || test_host_stats(fh.host).protocol_errors != 0) std::abort();
}
