// The HTML lexer and document build, then the joined scripts.
#include "fuzz/fuzz_common.h"
#include "html/html_document.h"
#include "html/html_queries.h"
#include "html/html_tables.h"

#include <cstring>

// Builds a document from a zero-terminated copy of the input, joins its scripts, then walks all
// elements, attributes and scripts through the query functions. Most query results are dropped,
// since the calls themselves are the test. Everything made for one input is freed before the
// balance check.
extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static FuzzHost fh;
    // Built once and kept, before the live count is taken, so the tables do not show up as a leak.
    static HtmlNameTables* tables = [] {
        HtmlNameTables* t = nullptr;
        if (html_tables_create(&t, fh.services) != 0) std::abort();
        return t;
    }();
    WordMatcher* matcher = fuzz_matcher(fh);
    u64 before = fh.live();
    // The extra zeroed byte leaves a terminator after the copied input.
    auto* text = static_cast<u8*>(host_alloc_zeroed(1, static_cast<u32>(size + 1), fh.services));
    if (!text) return 0;
    std::memcpy(text, data, size);
    ByteSpan span = {text, static_cast<u32>(size)};
    HtmlDocument* doc = nullptr;
    if (html_document_create(&doc, tables, fh.services) == 0) {
        // A document whose build failed is not queried, but it is still destroyed below.
        if (!status_failed(html_document_build(doc, &span))) {
            ByteSpan joined = {nullptr, 0};
            html_document_join_scripts(doc, &joined, fh.services);
            // The joined buffer belongs to the caller and is separate from the document.
            host_free(joined.data, fh.services);
            // The queries the rules make: sizes, styles, texts and every URL's analysis.
            for (HtmlNode* e = html_element_first(doc); e; e = html_element_next(e)) {
                html_element_width(doc, e);
                html_element_height(doc, e);
                html_element_hidden_by_style(doc, e, matcher);
                ByteSpan text;
                html_node_text(doc, e, &text);
                // An element may have no attribute list at all.
                for (PtrListNode* n = e->attributes ? e->attributes->first : nullptr; n; n = n->next) {
                    auto* a = static_cast<HtmlAttribute*>(n->data);
                    html_attribute_value(doc, a, &text);
                    if (HtmlUrl* url = html_attribute_url(doc, a)) {
                        html_url_host_is_ipv4(url);
                        html_url_domain_not_shared(doc, url);
                    }
                }
            }
            // Unlike the element walk, the step takes the document and not the current script.
            for (HtmlScript* s = html_script_first(doc); s; s = html_script_next(doc)) {
                ByteSpan text;
                html_script_text(doc, s, &text);
            }
        }
        html_document_destroy(doc, fh.services);
    }
    // The document was built over this buffer, so the buffer goes after it.
    host_free(text, fh.services);
    fuzz_check_balance(fh, before);
    return 0;
}
