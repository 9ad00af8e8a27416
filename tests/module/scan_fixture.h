// A scanned object on the test host with everything the classifier and the loader need: host
// services on the object's context, a word matcher and word index, the scan input and options.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/test_host.h"
#include "module/classify.h"
#include "module/host_services.h"
#include "module/module_interface.h"
#include "module/options.h"
#include "module/scan_input.h"
#include "text/dictionaries.h"
#include "text/word_index.h"
#include "text/word_matcher.h"

// The plain text of a dictionary word ("" for an unknown one).
inline std::string word(u32 dictionary, i32 id) {
    u8 buffer[128] = {};
    i32 n = dict_copy_word(dictionary, id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), n > 0 ? n : 0);
}

inline std::vector<u8> bytes_of(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

// Text of exactly n bytes: the pattern repeated.
inline std::string repeat_to(const std::string& pattern, size_t n) {
    std::string out;
    while (out.size() < n) out += pattern;
    out.resize(n);
    return out;
}

inline std::string normalised(const std::string& s) {
    std::vector<u8> buffer(s.size() + 1);
    ByteSpan src{reinterpret_cast<u8*>(const_cast<char*>(s.data())), static_cast<u32>(s.size())};
    ByteSpan dst{buffer.data(), 0};
    if (s.empty()) return "";
    scaninput_normalise_text(&src, &dst);
    return std::string(reinterpret_cast<const char*>(buffer.data()), dst.length);
}

inline std::string text_of(const ByteSpan& span) {
    return span.data ? std::string(reinterpret_cast<const char*>(span.data), span.length) : "";
}

class ScanObject {
public:
    explicit ScanObject(const TestObjectSpec& spec, i32 profile = 0) {
        host_ = test_host_create();
        object_ = test_object_create(host_, spec);
        EXPECT_NE(object_, nullptr);
        EXPECT_EQ(host_services_create(&services_, test_host_interface(host_), test_object_context(object_)),
                  STATUS_OK);
        EXPECT_EQ(matcher_create(&matcher_, services_), STATUS_OK);
        EXPECT_EQ(wordidx_create(&index_, matcher_, services_), STATUS_OK);
        EXPECT_EQ(scaninput_create(&input_, test_object_file(object_), test_object_name(object_),
                                   test_object_size_low(object_), index_, services_),
                  STATUS_OK);
        opts_apply_profile(&options_, profile);
    }
    ScanObject(const std::string& content, const char* name = nullptr, i32 profile = 0)
        : ScanObject(spec_for(content, name), profile) {}
    ~ScanObject() {
        if (input_) scaninput_destroy(input_, services_);
        if (index_) wordidx_destroy(index_, services_);
        if (matcher_) matcher_destroy(matcher_, services_);
        if (services_) host_services_release(services_);
        EXPECT_EQ(test_host_leaks(host_), 0u);
        EXPECT_EQ(test_host_stats(host_).protocol_errors, 0u) << test_host_last_protocol_error(host_);
        test_object_destroy(object_);
        test_host_destroy(host_);
    }
    ScanObject(const ScanObject&) = delete;
    ScanObject& operator=(const ScanObject&) = delete;

    static TestObjectSpec spec_for(const std::string& content, const char* name) {
        TestObjectSpec spec;
        spec.bytes = bytes_of(content);
        if (name) {
            spec.has_name = true;
            spec.name = name;
        }
        return spec;
    }

    Status classify() { return classify_with(&options_); }
    Status classify_with(const ScanOptions* options) {
        return classify_content(input_, options, services_);
    }
    Status load(ByteSpan* out) { return scaninput_load_text(input_, out, &options_, services_); }

    TestHost* host() { return host_; }
    TestObject* object() { return object_; }
    HostServices* services() { return services_; }
    ScanInput* input() { return input_; }
    ScanOptions* options() { return &options_; }
    WordIndex* index() { return index_; }

private:
    TestHost* host_ = nullptr;
    TestObject* object_ = nullptr;
    HostServices* services_ = nullptr;
    WordMatcher* matcher_ = nullptr;
    WordIndex* index_ = nullptr;
    ScanInput* input_ = nullptr;
    ScanOptions options_{};
};

// One object scanned through the entry table with our host: a fresh instance, one scan context,
// the scan's status and result; no leak and no protocol error.
struct EntryScanOutcome {
    Status status = 0;
    ScanResult result{};
};

template <typename Fn>
Fn entry_slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

// Options set before the scan: a report level of -1 and a profile of 0 keep the defaults.
inline EntryScanOutcome scan_through_entries(const TestObjectSpec& spec, i32 report_level = -1,
                                             i32 profile = 0) {
    EntryScanOutcome out;
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(0u, entry_slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                          test_host_context(host)));
    TestObject* obj = test_object_create(host, spec);
    EXPECT_NE(obj, nullptr);
    ScanContext* ctx = nullptr;
    EXPECT_EQ(0u, entry_slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                      instance, test_host_interface(host), test_object_context(obj), test_object_file(obj),
                      test_object_size_low(obj), test_object_size_high(obj), test_object_name(obj), &ctx));
    if (profile != 0) {
        EXPECT_EQ(0u, entry_slot<EntrySetOption>(SLOT_SET_OPTION)(ctx, 2, profile));
    }
    if (report_level >= 0) {
        EXPECT_EQ(0u, entry_slot<EntrySetOption>(SLOT_SET_OPTION)(ctx, 1, report_level));
    }
    out.status = entry_slot<EntryScan>(SLOT_SCAN)(ctx, &out.result);
    EXPECT_EQ(0u, entry_slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx));
    test_object_destroy(obj);
    EXPECT_EQ(0u, entry_slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance));
    EXPECT_EQ(0u, test_host_leaks(host));
    EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
    test_host_destroy(host);
    return out;
}

// The bytes scanned through the entry table as an object of that name: its status, with the
// result in *result.
inline Status scan_named(const std::string& bytes, const char* name, ScanResult* result) {
    const EntryScanOutcome out = scan_through_entries(ScanObject::spec_for(bytes, name));
    *result = out.result;
    return out.status;
}

// One instance on a fresh test host for several scans through the entry table; no leak and no
// protocol error when the test ends.
class EntryScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = test_host_create();
        ASSERT_EQ(0u, entry_slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                            test_host_context(host)));
    }
    void TearDown() override {
        if (instance) {
            EXPECT_EQ(0u, entry_slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance));
        }
        EXPECT_EQ(0u, test_host_leaks(host)) << test_host_last_protocol_error(host);
        EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
        test_host_destroy(host);
    }

    // One scan context over the object: the scan's status, with the result in *result.
    Status scan(const TestObjectSpec& spec, ScanResult* result) {
        TestObject* obj = test_object_create(host, spec);
        EXPECT_NE(obj, nullptr);
        ScanContext* ctx = nullptr;
        EXPECT_EQ(0u, entry_slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                          instance, test_host_interface(host), test_object_context(obj), test_object_file(obj),
                          test_object_size_low(obj), test_object_size_high(obj), test_object_name(obj), &ctx));
        *result = ScanResult{};
        const Status st = entry_slot<EntryScan>(SLOT_SCAN)(ctx, result);
        EXPECT_EQ(0u, entry_slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx));
        test_object_destroy(obj);
        return st;
    }
    Status scan(const std::string& bytes, const char* name, ScanResult* result) {
        return scan(ScanObject::spec_for(bytes, name), result);
    }
    Status scan_page(const std::string& bytes, ScanResult* result) { return scan(bytes, "page.html", result); }

    TestHost* host = nullptr;
    ModuleInstance* instance = nullptr;
};
