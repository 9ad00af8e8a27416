// The HTML lexer and document build, then the joined scripts.
#include "fuzz/fuzz_common.h"
#include "html/html_document.h"
#include "html/html_tables.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static FuzzHost fh;
    static HtmlNameTables* tables = [] {
        HtmlNameTables* t = nullptr;
        if (html_tables_create(&t, fh.services) != 0) std::abort();
        return t;
    }();
    u64 before = fh.live();
    auto* text = static_cast<u8*>(host_alloc_zeroed(1, static_cast<u32>(size + 1), fh.services));
    if (!text) return 0;
    std::memcpy(text, data, size);
    ByteSpan span = {text, static_cast<u32>(size)};
    HtmlDocument* doc = nullptr;
    if (html_document_create(&doc, tables, fh.services) == 0) {
        if (!status_failed(html_document_build(doc, &span))) {
            ByteSpan joined = {nullptr, 0};
            html_document_join_scripts(doc, &joined, fh.services);
            host_free(joined.data, fh.services);
        }
        html_document_destroy(doc, fh.services);
    }
    host_free(text, fh.services);
    fuzz_check_balance(fh, before);
    return 0;
}
