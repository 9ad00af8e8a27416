// Hands the parsed tree to the script model's walk. Kept apart from the parser frame so that a
// program using only the parser does not need the script model.
#include "js/js_parser.h"

// The script model's tree walk (defined with the script model).
Status js_model_walk(JsNode* node, JsScriptModel* model);

Status js_parser_build_model(JsParser* parser, JsScriptModel* model) {
    if (!parser || !model) return STATUS_BAD_ARGUMENT;
    Status s = js_model_walk(&parser->root, model);
    if (js_status_is_memory(s)) return STATUS_NO_MEMORY;
    if (s != 0) return JS_STATUS_PARSE_FAILED;
    return 0;
}
