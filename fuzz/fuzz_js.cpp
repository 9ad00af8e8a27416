// The JavaScript lexer and parser.
#include "fuzz/fuzz_common.h"
#include "js/js_parser.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static FuzzHost fh;
    u64 before = fh.live();
    auto* text = static_cast<u8*>(host_alloc_zeroed(1, static_cast<u32>(size + 1), fh.services));
    if (!text) return 0;
    std::memcpy(text, data, size);
    ByteSpan span = {text, static_cast<u32>(size)};
    JsParser* parser = nullptr;
    if (js_parser_create(&parser, fh.services) == 0) {
        js_parser_parse(parser, &span);
        js_parser_destroy(parser, fh.services);
    }
    host_free(text, fh.services);
    fuzz_check_balance(fh, before);
    return 0;
}
