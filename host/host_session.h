// A host with one object and the module's services over the object's context: what a test, a
// benchmark or a fuzz target needs to call the module's parts directly. The services come from the
// module's host-services record, so users link the module's base library.
#pragma once

#include "host/test_host.h"
#include "module/host_services.h"

struct HostSession {
    TestHost* host = nullptr;
    TestObject* object = nullptr;
    HostServices* services = nullptr;

    // An object of the given bytes (16 placeholder bytes by default).
    explicit HostSession(const TestObjectSpec& spec = default_spec()) {
        host = test_host_create();
        object = host ? test_object_create(host, spec) : nullptr;
        if (object)
            host_services_create(&services, test_host_interface(host), test_object_context(object));
    }
    ~HostSession() {
        if (services) host_services_release(services);
        test_object_destroy(object);
        test_host_destroy(host);
    }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Blocks, pools, string sets, evaluations and models still live.
    u64 leaks() const { return test_host_leaks(host); }

    static TestObjectSpec default_spec() {
        TestObjectSpec spec;
        spec.bytes.assign(16, 'x');
        return spec;
    }
};
