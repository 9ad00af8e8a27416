// The expression and statement grammars: recursive descent over the token operations of the
// parser. Every operation takes the parser and an output node (from js_node_new), fills it and
// returns a status; JS_STATUS_BAD_STATE when the parser is unusable or the node is missing.
#pragma once

#include "js/js_parser.h"

// ---- Expressions -------------------------------------------------------------------------------

Status js_parse_expression(JsParser* parser, JsNode* out);
Status js_parse_assignment(JsParser* parser, JsNode* out);
Status js_parse_binary_chain(JsParser* parser, JsNode* out);
Status js_parse_unary(JsParser* parser, JsNode* out);
Status js_parse_postfix(JsParser* parser, JsNode* out);
Status js_parse_call_member(JsParser* parser, JsNode* out);
Status js_parse_new_callee(JsParser* parser, JsNode* out);
Status js_parse_new(JsParser* parser, JsNode* out);
Status js_parse_dot_property(JsParser* parser, JsNode* out);
Status js_parse_computed_property(JsParser* parser, JsNode* out);
Status js_parse_arguments(JsParser* parser, JsNodeList* list);
Status js_parse_primary(JsParser* parser, JsNode* out);
Status js_parse_array(JsParser* parser, JsNode* out);
Status js_parse_object(JsParser* parser, JsNode* out);
Status js_parse_property(JsParser* parser, JsNode* out);
Status js_parse_property_key(JsParser* parser, JsNode* out);
Status js_parse_accessor_function(JsParser* parser, JsNodeList* params, JsNode* out);
Status js_parse_function_expression(JsParser* parser, JsNode* out);
Status js_parse_function_declaration(JsParser* parser, JsNode* out);
Status js_parse_params(JsParser* parser, JsNodeList** out);
Status js_parse_function_body(JsParser* parser, JsNode* out);

// Folds the runs of quoted literals joined by "+" in a chain; null on any failure.
JsStringRun* js_fold_string_runs(JsParser* parser, JsChainItem* first);
// Non-zero when the token continues a binary chain.
i32 js_binary_precedence(const JsToken* token, bool allow_in);

// ---- Statements --------------------------------------------------------------------------------

Status js_parse_program(JsParser* parser, JsNode* root);
Status js_parse_source_elements(JsParser* parser, JsNodeList* list);
Status js_parse_source_element(JsParser* parser, JsNode* out);
Status js_parse_statement(JsParser* parser, JsNode* out);
Status js_parse_block(JsParser* parser, JsNode* out);
Status js_parse_if(JsParser* parser, JsNode* out);
Status js_parse_for(JsParser* parser, JsNode* out);
Status js_parse_return(JsParser* parser, JsNode* out);
Status js_parse_break(JsParser* parser, JsNode* out);
Status js_parse_continue(JsParser* parser, JsNode* out);
Status js_parse_switch(JsParser* parser, JsNode* out);
Status js_parse_switch_case(JsParser* parser, JsNode* out);
Status js_parse_try(JsParser* parser, JsNode* out);
Status js_parse_lexical_declaration(JsParser* parser, u8* kind, u32 kind_length, JsNode* out);
Status js_parse_declarations(JsParser* parser, u8* kind, u32 kind_length, JsNodeList* list);
Status js_parse_variable_identifier(JsParser* parser, JsNode* out);
