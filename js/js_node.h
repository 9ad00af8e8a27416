// Syntax-tree nodes of the JavaScript parser: the node record, its kinds, the payload of each
// kind, the ordered node lists and the constructors through which the grammar fills nodes.
// Everything lives in the parser's node pool and goes with it.
#pragma once

#include "js/js_lexer.h"
#include "js/js_status.h"
#include "module/host_services.h"
#include "module/types.h"

// Node kinds. The values are shared with the script model, its queries and the rules.
enum : u32 {
    JS_EMPTY = 0x10000000,
    JS_ASSIGNMENT_EXPRESSION = 0x10000001,
    JS_ARRAY_EXPRESSION = 0x10000002,
    JS_BLOCK_STATEMENT = 0x10000003,
    JS_BINARY_EXPRESSION = 0x10000004,  // never built
    JS_BREAK_STATEMENT = 0x10000005,
    JS_CALL_EXPRESSION = 0x10000006,
    JS_CATCH_CLAUSE = 0x10000007,
    JS_CONDITIONAL_EXPRESSION = 0x10000008,
    JS_CONTINUE_STATEMENT = 0x10000009,
    JS_DO_WHILE_STATEMENT = 0x1000000A,
    JS_DEBUGGER_STATEMENT = 0x1000000B,
    JS_EMPTY_STATEMENT = 0x1000000C,
    JS_EXPRESSION_STATEMENT = 0x1000000D,
    JS_FOR_STATEMENT = 0x1000000E,
    JS_FOR_IN_STATEMENT = 0x1000000F,
    JS_FUNCTION_DECLARATION = 0x10000010,
    JS_FUNCTION_EXPRESSION = 0x10000011,
    JS_IDENTIFIER = 0x10000012,
    JS_IF_STATEMENT = 0x10000013,
    JS_LITERAL = 0x10000014,
    JS_LABELED_STATEMENT = 0x10000015,
    JS_LOGICAL_EXPRESSION = 0x10000016,
    JS_MEMBER_EXPRESSION = 0x10000017,
    JS_NEW_EXPRESSION = 0x10000018,
    JS_OBJECT_EXPRESSION = 0x10000019,
    JS_PROGRAM = 0x1000001A,
    JS_PROPERTY = 0x1000001B,
    JS_RETURN_STATEMENT = 0x1000001C,
    JS_SEQUENCE_EXPRESSION = 0x1000001D,
    JS_SWITCH_STATEMENT = 0x1000001E,
    JS_SWITCH_CASE = 0x1000001F,
    JS_THIS_EXPRESSION = 0x10000020,
    JS_THROW_STATEMENT = 0x10000021,
    JS_TRY_STATEMENT = 0x10000022,
    JS_UNARY_EXPRESSION = 0x10000023,
    JS_UPDATE_EXPRESSION = 0x10000024,
    JS_VARIABLE_DECLARATION = 0x10000025,
    JS_VARIABLE_DECLARATOR = 0x10000026,
    JS_WHILE_STATEMENT = 0x10000027,
    JS_WITH_STATEMENT = 0x10000028,
    JS_CHAIN_HEAD = 0x10000029,    // not a node kind: asks js_node_payload for a chain's first item
    JS_BINARY_CHAIN = 0x1000002A,
    JS_KIND_LIST_END = 0x1000002B,  // not a node kind: ends kind lists given to the queries
};

// Property kinds.
enum : u16 { JS_PROPERTY_VALUE = 1, JS_PROPERTY_GET = 4, JS_PROPERTY_SET = 8 };

struct JsNode {
    u32 kind;
    void* payload;
    i32 start;  // -1 until the grammar sets the range
    i32 end;
};

struct JsNodeListCell {
    JsNode* node;
    JsNodeListCell* next;
    JsNodeListCell* prev;
};

struct JsNodeList {
    i32 count;
    JsNodeListCell* first;
    JsNodeListCell* last;
};

// ---- Payloads, fields in their stored order ----------------------------------------------------

// JS_IDENTIFIER, JS_LITERAL.
struct JsTextPayload {
    u8* text;  // into the source, or into the node pool for a folded string run
    u32 length;
    u32 escape;
    u32 word_id;  // 0 until the model walk looks the text up
};

// JS_ASSIGNMENT_EXPRESSION (and the never-built JS_BINARY_EXPRESSION).
struct JsAssignmentPayload {
    JsNode* left;
    u8* op;
    u32 op_length;
    u32 op_escape;
    JsNode* right;
};

// JS_ARRAY_EXPRESSION (elements), JS_BLOCK_STATEMENT and JS_PROGRAM (statements),
// JS_OBJECT_EXPRESSION (properties), JS_SEQUENCE_EXPRESSION (expressions).
struct JsListPayload {
    JsNodeList* list;
};

// JS_BREAK_STATEMENT, JS_CONTINUE_STATEMENT.
struct JsJumpPayload {
    JsNode* label;  // or null
};

// JS_CALL_EXPRESSION, JS_NEW_EXPRESSION.
struct JsCallPayload {
    JsNode* callee;
    JsNodeList* arguments;
};

// JS_CATCH_CLAUSE.
struct JsCatchPayload {
    JsNode* param;
    JsNode* body;
};

// JS_CONDITIONAL_EXPRESSION, JS_IF_STATEMENT (alternate: an empty node without "else").
struct JsConditionalPayload {
    JsNode* test;
    JsNode* consequent;
    JsNode* alternate;
};

// JS_DO_WHILE_STATEMENT.
struct JsDoWhilePayload {
    JsNode* body;
    JsNode* test;
};

// JS_EXPRESSION_STATEMENT (expression), JS_RETURN_STATEMENT (argument or null),
// JS_THROW_STATEMENT (argument).
struct JsExpressionPayload {
    JsNode* expression;
};

// JS_FOR_STATEMENT; the first three may be null.
struct JsForPayload {
    JsNode* init;
    JsNode* test;
    JsNode* update;
    JsNode* body;
};

// JS_FOR_IN_STATEMENT.
struct JsForInPayload {
    JsNode* left;
    JsNode* right;
    JsNode* body;
};

// JS_FUNCTION_DECLARATION, JS_FUNCTION_EXPRESSION (name and params may be null there).
struct JsFunctionPayload {
    JsNode* name;
    JsNodeList* params;
    JsNodeList* defaults;  // always null
    JsNode* body;
};

// JS_LABELED_STATEMENT.
struct JsLabeledPayload {
    JsNode* label;
    JsNode* body;
};

// JS_MEMBER_EXPRESSION.
struct JsMemberPayload {
    u8 computed;  // 1 for "[" access, 0 for "."
    JsNode* object;
    JsNode* property;
};

// JS_PROPERTY.
struct JsPropertyPayload {
    JsNode* key;
    JsNode* value;
    u16 kind;  // JS_PROPERTY_VALUE, JS_PROPERTY_GET, JS_PROPERTY_SET
};

// JS_SWITCH_STATEMENT.
struct JsSwitchPayload {
    JsNode* discriminant;
    JsNodeList* cases;
};

// JS_SWITCH_CASE.
struct JsSwitchCasePayload {
    JsNode* test;  // null for the default clause
    JsNodeList* consequent;
};

// JS_TRY_STATEMENT.
struct JsTryPayload {
    JsNode* block;
    JsNodeList* guarded_handlers;  // always null
    JsNodeList* handlers;          // the catch clause, when there is one
    JsNode* finalizer;             // or null
};

// JS_UNARY_EXPRESSION, JS_UPDATE_EXPRESSION.
struct JsUnaryPayload {
    u8* op;
    u32 op_length;
    u32 op_escape;
    JsNode* argument;
    u8 prefix;
};

// JS_VARIABLE_DECLARATION.
struct JsVariableDeclarationPayload {
    JsNodeList* declarations;
    u8* kind;  // "var", "let" or "const"; null when not given
    u32 kind_length;
};

// JS_VARIABLE_DECLARATOR.
struct JsVariableDeclaratorPayload {
    JsNode* name;
    JsNode* init;  // or null
};

// JS_WHILE_STATEMENT.
struct JsWhilePayload {
    JsNode* test;
    JsNode* body;
};

// JS_WITH_STATEMENT.
struct JsWithPayload {
    JsNode* object;
    JsNode* body;
};

// JS_LOGICAL_EXPRESSION and JS_BINARY_CHAIN: a flat chain of operands and operators.
struct JsChainItem;
struct JsStringRun;

struct JsChainPayload {
    JsChainItem* first;
    JsStringRun* runs;  // first folded string run, or null
};

struct JsChainItem {
    JsNode* operand;
    u8* op;  // the operator after this operand; null (length 0) for the last item
    u32 op_length;
    JsChainItem* next;
};

// A run of quoted string literals joined by "+", folded into one literal.
struct JsStringRun {
    JsNode* literal;  // a new JS_LITERAL over the joined inner texts (NUL-terminated)
    JsStringRun* next;
    JsChainItem* first_item;
    JsChainItem* last_item;
    i32 count;  // literals joined, at least 2
};

// ---- Nodes and lists ---------------------------------------------------------------------------

// A node of kind JS_EMPTY, range (-1, -1), no payload; null for a null pool or failed allocation.
JsNode* js_node_new(HostPool pool, const HostServices* services);
// 0, or JS_STATUS_BAD_STATE (range unchanged) for a null node, a negative start or end < start.
Status js_node_set_range(JsNode* node, i32 start, i32 end);
// The payload; for JS_CHAIN_HEAD the first item of a JS_BINARY_CHAIN node (null for others).
void* js_node_payload(const JsNode* node, u32 kind);
bool js_is_assign_target(const JsNode* node);
bool js_node_not_empty(const JsNode* node);

JsNodeList* js_list_new(HostPool pool, const HostServices* services);
// Inserts in start order (plain append for nodes met in source order); empty nodes are ignored.
Status js_list_insert(JsNodeList* list, JsNode* node, HostPool pool, const HostServices* services);
bool js_list_not_empty(const JsNodeList* list);

// ---- Constructors ------------------------------------------------------------------------------
// Each takes a payload from the pool, fills it and sets the node's kind and payload (the range is
// left as it is): 0, or JS_STATUS_NO_MEMORY with the node unchanged.

Status js_make_assignment(HostPool pool, JsNode* left, const JsToken* op, JsNode* right,
                          JsNode* out, const HostServices* services);
Status js_make_array(HostPool pool, JsNodeList* elements, JsNode* out,
                     const HostServices* services);
Status js_make_block(HostPool pool, JsNodeList* statements, JsNode* out,
                     const HostServices* services);
Status js_make_break(HostPool pool, JsNode* label, JsNode* out, const HostServices* services);
Status js_make_call(HostPool pool, JsNode* callee, JsNodeList* arguments, JsNode* out,
                    const HostServices* services);
Status js_make_catch(HostPool pool, JsNode* param, JsNode* body, JsNode* out,
                     const HostServices* services);
Status js_make_conditional(HostPool pool, JsNode* test, JsNode* consequent, JsNode* alternate,
                           JsNode* out, const HostServices* services);
Status js_make_continue(HostPool pool, JsNode* label, JsNode* out, const HostServices* services);
Status js_make_do_while(HostPool pool, JsNode* body, JsNode* test, JsNode* out,
                        const HostServices* services);
Status js_make_debugger(JsNode* out);
Status js_make_empty_statement(JsNode* out);
Status js_make_expression_statement(HostPool pool, JsNode* expression, JsNode* out,
                                    const HostServices* services);
Status js_make_for(HostPool pool, JsNode* init, JsNode* test, JsNode* update, JsNode* body,
                   JsNode* out, const HostServices* services);
Status js_make_for_in(HostPool pool, JsNode* left, JsNode* right, JsNode* body, JsNode* out,
                      const HostServices* services);
Status js_make_function_declaration(HostPool pool, JsNode* name, JsNodeList* params,
                                    JsNodeList* defaults, JsNode* body, JsNode* out,
                                    const HostServices* services);
Status js_make_function_expression(HostPool pool, JsNode* name, JsNodeList* params,
                                   JsNodeList* defaults, JsNode* body, JsNode* out,
                                   const HostServices* services);
Status js_make_identifier(HostPool pool, const JsToken* token, JsNode* out,
                          const HostServices* services);
Status js_make_if(HostPool pool, JsNode* test, JsNode* consequent, JsNode* alternate, JsNode* out,
                  const HostServices* services);
Status js_make_literal(HostPool pool, const JsToken* token, JsNode* out,
                       const HostServices* services);
Status js_make_labeled(HostPool pool, JsNode* label, JsNode* body, JsNode* out,
                       const HostServices* services);
// marker: the grammar's access text ("[" or "."); computed when present and starting with "[".
Status js_make_member(HostPool pool, const u8* marker, JsNode* object, JsNode* property,
                      JsNode* out, const HostServices* services);
Status js_make_new(HostPool pool, JsNode* callee, JsNodeList* arguments, JsNode* out,
                   const HostServices* services);
Status js_make_object(HostPool pool, JsNodeList* properties, JsNode* out,
                      const HostServices* services);
Status js_make_program(HostPool pool, JsNodeList* statements, JsNode* out,
                       const HostServices* services);
Status js_make_property(HostPool pool, JsNode* key, JsNode* value, u16 kind, JsNode* out,
                        const HostServices* services);
Status js_make_return(HostPool pool, JsNode* argument, JsNode* out, const HostServices* services);
Status js_make_sequence(HostPool pool, JsNodeList* expressions, JsNode* out,
                        const HostServices* services);
Status js_make_switch(HostPool pool, JsNode* discriminant, JsNodeList* cases, JsNode* out,
                      const HostServices* services);
Status js_make_switch_case(HostPool pool, JsNode* test, JsNodeList* consequent, JsNode* out,
                           const HostServices* services);
Status js_make_this(JsNode* out);
Status js_make_throw(HostPool pool, JsNode* argument, JsNode* out, const HostServices* services);
Status js_make_try(HostPool pool, JsNode* block, JsNodeList* guarded_handlers,
                   JsNodeList* handlers, JsNode* finalizer, JsNode* out,
                   const HostServices* services);
// Prefix operators; "++" and "--" give JS_UPDATE_EXPRESSION with the prefix flag set.
Status js_make_unary(HostPool pool, const JsToken* op, JsNode* argument, JsNode* out,
                     const HostServices* services);
// Postfix "++" and "--": prefix flag 0.
Status js_make_update(HostPool pool, const JsToken* op, JsNode* argument, JsNode* out,
                      const HostServices* services);
// kind: "var", "let" or "const" text, or null.
Status js_make_variable_declaration(HostPool pool, JsNodeList* declarations, u8* kind,
                                    u32 kind_length, JsNode* out, const HostServices* services);
Status js_make_variable_declarator(HostPool pool, JsNode* name, JsNode* init, JsNode* out,
                                   const HostServices* services);
Status js_make_while(HostPool pool, JsNode* test, JsNode* body, JsNode* out,
                     const HostServices* services);
Status js_make_with(HostPool pool, JsNode* object, JsNode* body, JsNode* out,
                    const HostServices* services);
// A literal over text in the pool (a folded string run); escape flag 0.
Status js_make_text_literal(HostPool pool, u8* text, u32 length, JsNode* out,
                            const HostServices* services);
