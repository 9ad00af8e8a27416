// The classifier and the loader on one object. Leading bytes choose the name suffix, the container
// and the profile; the rest is the object.
#include "fuzz/fuzz_common.h"
#include "module/classify.h"
#include "module/options.h"
#include "module/scan_input.h"
#include "text/word_index.h"
#include "text/word_matcher.h"


// Turns each input into a test object, classifies it and, for most content types, loads its text.
// The host and matcher live for the whole process; the object, its services, the word index, the
// input and the options are made afresh and destroyed again each time.
extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static FuzzHost fh;
    WordMatcher* matcher = fuzz_matcher(fh);
    if (size < 3) return 0;
    const u8 choose = data[0], container = data[1], profile = data[2];
    data += 3;
    size -= 3;

    TestObjectSpec spec = fuzz_object_spec(choose, container, data, size);
    TestObject* obj = test_object_create(fh.host, spec);
    if (!obj) return 0;

    // The classifier works with the object's own context.
    HostServices* s = nullptr;
    if (host_services_create(&s, test_host_interface(fh.host), test_object_context(obj)) != 0) {
        test_object_destroy(obj);
        return 0;
    }
    // Counted after the object and its services exist, so the balance check must come before those
    // two are released.
    u64 before = fh.live();
    WordIndex* index = nullptr;
    ScanInput* input = nullptr;
    ScanOptions* options = nullptr;
    // Creation stops at the first failure; the pointers start null, so the clean-up destroys just
    // what was made.
    if (wordidx_create(&index, matcher, s) == 0 &&
        scaninput_create(&input, test_object_file(obj), test_object_name(obj),
                         test_object_size_low(obj), index, s) == 0 &&
        opts_create(&options, s) == 0) {
        // Maps the byte to 0, -1, -2 or -3; 7 gives -3.
        opts_apply_profile(options, -static_cast<i32>(profile % 4));
        if (!status_failed(classify_content(input, options, s)) &&
            scaninput_content_type(input) != 0 && scaninput_content_type(input) != 6) {
            ByteSpan text = {nullptr, 0};
            scaninput_load_text(input, &text, options, s);
            // Reads one byte past the reported length, which is where the terminator must be; an
            // empty result is not checked.
            if (text.length && text.data[text.length] != 0) std::abort();  // NUL-terminated
        }
    }
    if (options) opts_destroy(options, s);
    if (input) scaninput_destroy(input, s);
    if (index) wordidx_destroy(index, s);
    fuzz_check_balance(fh, before);
    host_services_release(s);
    test_object_destroy(obj);
    return 0;
}
