// A host and its services shared by the fuzz targets of one process.
#pragma once

#include <cstdlib>

#include "host/test_host.h"
#include "module/host_services.h"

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

// Aborts when an input left memory behind or broke the host's rules.
inline void fuzz_check_balance(const FuzzHost& fh, u64 before) {
    if (fh.live() != before || test_host_stats(fh.host).protocol_errors != 0) std::abort();
}
