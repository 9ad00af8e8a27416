// The JavaScript lexer and parser, the script model's tree walk and the thirty parsed-script rules
// over the (partial) tree.
#include "fuzz/fuzz_common.h"
#include "js/js_parser.h"
#include "js/parsed_script_rules.h"
#include "js/script_model.h"
#include "text/name_set.h"

#include <cstring>

// Parses a zero-terminated copy of the input, builds the script model from the parser and runs
// each rule in the table on both. The pool, word table and matcher are shared by all inputs and
// made before the live count, so only per-input memory is checked.
extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static FuzzHost fh;
    WordMatcher* matcher = fuzz_matcher(fh);
    // Must precede the word table, whose initialiser tests this pool and allocates from it.
    static HostPool pool = host_pool_create(0x10000, 0x10000, 1, fh.services);
    static WordTable* table = [] {
        WordTable* t = nullptr;
        if (!pool || nameset_build_word_table(&t, pool, fh.services) != 0) std::abort();
        return t;
    }();
    u64 before = fh.live();
    auto* text = static_cast<u8*>(host_alloc_zeroed(1, static_cast<u32>(size + 1), fh.services));
    if (!text) return 0;
    std::memcpy(text, data, size);
    ByteSpan span = {text, static_cast<u32>(size)};
    JsParser* parser = nullptr;
    if (js_parser_create(&parser, fh.services) == 0) {
        // The status is ignored on purpose of coverage: the model is built from whatever tree the
        // parser has.
        js_parser_parse(parser, &span);
        JsScriptModel* model = nullptr;
        if (js_model_create(&model, table, matcher, fh.services) == 0) {
            if (!status_failed(js_parser_build_model(parser, model))) {
                // The table ends with a row whose rule is null.
                for (const JsRuleEntry* row = js_rule_table; row->rule; ++row)
                    row->rule(parser, model);
            }
            // Released in reverse order of creation: model, parser, then the text.
            js_model_destroy(model, fh.services);
        }
        js_parser_destroy(parser, fh.services);
    }
    host_free(text, fh.services);
    fuzz_check_balance(fh, before);
    return 0;
}
