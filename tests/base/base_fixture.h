// A test host with one object and the services record a scan context would hold for it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/test_host.h"
#include "module/host_services.h"

// Each test starts with a host, one object and a services record made from that object's context,
// and ends by requiring that the host reports no leaks and no protocol errors. SetUp reaches
// make_object with a default spec, and a test may call it again to swap the object. After a swap,
// handles and tables taken from the old object or record must be fetched again.
class BaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = test_host_create();
        ASSERT_NE(host, nullptr);
        make_object(TestObjectSpec{});
    }

    void TearDown() override {
        // The record is itself a block of host memory, so it has to go before the leak count is
        // read.
        if (services) {
            EXPECT_EQ(host_services_release(services), STATUS_OK);
        }
        services = nullptr;
        EXPECT_EQ(test_host_leaks(host), 0u) << "module memory left behind";
        EXPECT_EQ(test_host_stats(host).protocol_errors, 0u) << test_host_last_protocol_error(host);
        test_host_destroy(host);
    }

    // Replaces the fixture's object (and its services) with one built from spec.
    void make_object(const TestObjectSpec& spec) {
        // The record goes before its object, since it was created from that object's context.
        if (services) host_services_release(services);
        services = nullptr;
        if (object) test_object_destroy(object);
        object = test_object_create(host, spec);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(host_services_create(&services, test_host_interface(host),
                                       test_object_context(object)),
                  STATUS_OK);
    }

    void make_object_from(const std::string& bytes, const char* name = nullptr) {
        TestObjectSpec spec;
        spec.bytes.assign(bytes.begin(), bytes.end());
        if (name) {
            spec.has_name = true;
            spec.name = name;
        }
        make_object(spec);
    }

    u64 leaks() { return test_host_leaks(host); }

    TestHost* host = nullptr;
    TestObject* object = nullptr;
    HostServices* services = nullptr;
};
