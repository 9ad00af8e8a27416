// A rule scan of a part taken out of a PDF file: the scan's host services move to an object of
// given bytes (its head and tail blocks) inside a PDF container of given bytes and value, so the
// host's object and container blocks are the test's.
#pragma once

#include "tests/rules/rules_fixture.h"

// Bytes that look random (high entropy), the same for the same seed.
inline std::string noise(i32 length, u32 seed = 1) {
    std::string out(static_cast<size_t>(length), '\0');
    u32 x = seed * 2654435761u + 12345u;
    for (char& c : out) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

inline std::vector<u8> bytes_of(const std::string& s) {
    return std::vector<u8>(s.begin(), s.end());
}

class PdfPartTest : public RuleScanTest {
protected:
    void TearDown() override {
        drop_part();
        RuleScanTest::TearDown();
    }

    // The object's bytes and its container; without a container the object has none.
    void place(const std::string& object_bytes, const std::string& container_bytes,
               u64 container_value, bool with_container = true) {
        drop_part();
        TestObjectSpec spec;
        spec.bytes = bytes_of(object_bytes);
        spec.container = with_container ? TestContainer::Pdf : TestContainer::None;
        spec.container_bytes = bytes_of(container_bytes);
        spec.container_size = container_value;
        part = test_object_create(host, spec);
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(host_services_create(&part_services, test_host_interface(host),
                                       test_object_context(part)),
                  STATUS_OK);
        state.services = part_services;
        state.container_value = static_cast<u32>(container_value);
        if (!with_container) test_object_leave_out_parent(part, true);
    }

    void drop_part() {
        if (part_services) host_services_release(part_services);
        if (part) test_object_destroy(part);
        part_services = nullptr;
        part = nullptr;
        state.services = services;
    }

    void fresh_list() {
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }

    void fresh_features() {
        features_destroy(features, services);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        state.features = features;
    }

    TestObject* part = nullptr;
    HostServices* part_services = nullptr;
};
