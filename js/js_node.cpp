// Syntax-tree nodes: allocation, ranges, payload access, ordered lists and the constructors.
#include "js/js_node.h"

#include "js/js_parser.h"

namespace {

// No constructor runs and no field gets a default here, so each caller writes the fields itself,
// and only after testing the result for null.
template <typename T>
T* new_payload(HostPool pool, const HostServices* services) {
    return static_cast<T*>(host_pool_alloc(pool, sizeof(T), services));
}

// Sets kind and payload of a node whose payload was just filled.
template <typename T>
Status install(JsNode* out, u32 kind, T* payload) {
    // A failed payload allocation is reported here for every constructor that needs one: they skip
    // their field writes on null and still call this. Returning before out is touched leaves the
    // node with its earlier kind and payload.
    if (!payload) return JS_STATUS_NO_MEMORY;
    // out is dereferenced without a test, so it must be non-null by now. Kind and payload change
    // together because the kind tells a reader which payload struct the untyped pointer leads to.
    out->kind = kind;
    out->payload = payload;
    return 0;
}

// Array, block, object, program and sequence nodes share this and differ only in kind. The list is
// held by pointer, not copied, so cells inserted later through the same JsNodeList also show up
// under the node.
Status make_list_kind(HostPool pool, u32 kind, JsNodeList* list, JsNode* out,
                      const HostServices* services) {
    auto* pl = new_payload<JsListPayload>(pool, services);
    if (pl) pl->list = list;
    return install(out, kind, pl);
}

// Serves expression statements, return and throw. The expression is stored as given, null
// included, so the node is built successfully even when there is no expression.
Status make_expression_kind(HostPool pool, u32 kind, JsNode* expression, JsNode* out,
                            const HostServices* services) {
    auto* pl = new_payload<JsExpressionPayload>(pool, services);
    if (pl) pl->expression = expression;
    return install(out, kind, pl);
}

// Serves identifiers and literals. Only the pointer to the text is kept, so the bytes it points to
// must stay alive and unchanged as long as the node is used.
Status make_text_kind(HostPool pool, u32 kind, u8* text, u32 length, u32 escape, JsNode* out,
                      const HostServices* services) {
    auto* pl = new_payload<JsTextPayload>(pool, services);
    if (pl) {
        pl->text = text;
        pl->length = length;
        pl->escape = escape;
        // Set explicitly because new_payload gives no field a value; every identifier and literal
        // starts with 0 here.
        pl->word_id = 0;
    }
    return install(out, kind, pl);
}

// Reads op without a test, so both callers check op and its text first. prefix is 1 when the
// operator stands before its argument, as in ++x, and 0 when it follows, as in x++.
Status make_operator_kind(HostPool pool, u32 kind, const JsToken* op, JsNode* argument, u8 prefix,
                          JsNode* out, const HostServices* services) {
    auto* pl = new_payload<JsUnaryPayload>(pool, services);
    if (pl) {
        pl->op = op->text;
        pl->op_length = op->length;
        pl->op_escape = static_cast<u32>(op->escape);
        pl->argument = argument;
        pl->prefix = prefix;
    }
    return install(out, kind, pl);
}

}  // namespace

// ---- Nodes -----------------------------------------------------------------------------------

JsNode* js_node_new(HostPool pool, const HostServices* services) {
    if (!pool) return nullptr;
    auto* n = static_cast<JsNode*>(host_pool_alloc(pool, sizeof(JsNode), services));
    if (!n) return nullptr;
    // JS_EMPTY marks a node that no constructor has filled yet. While it stays so,
    // js_node_not_empty answers false and js_list_insert leaves the node out of lists.
    n->kind = JS_EMPTY;
    n->payload = nullptr;
    // -1 means "no range". js_list_insert relies on it being below every start that
    // js_node_set_range accepts.
    n->start = -1;
    n->end = -1;
    return n;
}

// Keeps the rule that a set range has 0 <= start <= end, which the ordering in js_list_insert
// builds on. An empty range such as 5 to 5 is accepted; 5 to 4 is refused and the node keeps its
// old range.
Status js_node_set_range(JsNode* node, i32 start, i32 end) {
    if (!node || start < 0 || end < start) return JS_STATUS_BAD_STATE;
    node->start = start;
    node->end = end;
    return 0;
}

// The result is untyped and the caller casts it. Apart from JS_CHAIN_HEAD, the requested kind is
// not compared with the node's own, so the caller must have matched node->kind before using the
// result as that kind's struct.
void* js_node_payload(const JsNode* node, u32 kind) {
    if (!node || !node->payload) return nullptr;
    // Depends on the order of the kind enumerators: the kinds with a payload must lie from
    // JS_ASSIGNMENT_EXPRESSION to JS_BINARY_CHAIN. A new kind numbered outside these bounds would
    // get null here even with a payload installed.
    if (kind < JS_ASSIGNMENT_EXPRESSION || kind > JS_BINARY_CHAIN) return nullptr;
    if (kind == JS_CHAIN_HEAD) {
        // JS_CHAIN_HEAD is a way of asking, not the node's kind: it applies to a JS_BINARY_CHAIN
        // node and yields the chain's first entry instead of the chain payload itself.
        if (node->kind != JS_BINARY_CHAIN) return nullptr;
        return static_cast<JsChainPayload*>(node->payload)->first;
    }
    return node->payload;
}

// Looks at the outermost kind alone: x, a.b and a[0] qualify, while a call or a literal does not.
// A null node gives false.
bool js_is_assign_target(const JsNode* node) {
    return node && (node->kind == JS_IDENTIFIER || node->kind == JS_MEMBER_EXPRESSION);
}

// Treats a null pointer and an unfilled node alike, so callers need one test for "nothing was
// parsed here".
bool js_node_not_empty(const JsNode* node) { return node && node->kind != JS_EMPTY; }

// ---- Lists -----------------------------------------------------------------------------------

JsNodeList* js_list_new(HostPool pool, const HostServices* services) {
    if (!pool) return nullptr;
    auto* list = static_cast<JsNodeList*>(host_pool_alloc(pool, sizeof(JsNodeList), services));
    if (!list) return nullptr;
    list->count = 0;
    list->first = nullptr;
    list->last = nullptr;
    return list;
}

bool js_list_not_empty(const JsNodeList* list) { return list && list->first; }

// Keeps cells in source order by node start. The position is decided once, from the range the node
// has now, so kind and range must be set before the call; changing the range afterwards does not
// move the cell.
Status js_list_insert(JsNodeList* list, JsNode* node, HostPool pool, const HostServices* services) {
    if (!list || !node) return JS_STATUS_BAD_STATE;
    // An unfilled node is skipped but reported as success, before any pool memory is used. A
    // return of 0 therefore does not prove that count grew.
    if (node->kind == JS_EMPTY) return 0;
    auto* cell = static_cast<JsNodeListCell*>(host_pool_alloc(pool, sizeof(JsNodeListCell),
                                                              services));
    // The cell is allocated before any link is changed, so on this failure the list is exactly as
    // it was.
    if (!cell) return JS_STATUS_NO_LIST;
    cell->node = node;
    cell->next = nullptr;
    cell->prev = nullptr;
    // A list missing either end pointer is treated as empty, and both ends are set to the new
    // cell.
    if (!list->first || !list->last) {
        list->first = cell;
        list->last = cell;
    } else if (node->start < list->last->node->start) {
        // Walk back to the first cell that ends before the new node starts. No node ends below
        // -1, so a node without range (start -1) always goes first: take that path directly,
        // which keeps lists of many range-less nodes linear.
        JsNodeListCell* after = nullptr;
        // With a single cell the walk is pointless: this branch means the new node starts before
        // that cell's node, whose end is not below its own start, so it cannot end before the new
        // node. The new cell simply goes first.
        if (list->first != list->last && node->start >= 0) {
            for (JsNodeListCell* c = list->last; c; c = c->prev) {
                // Example: the list holds 0-4 and 10-14, and 6-8 is inserted. 6 is below 10, so
                // the walk begins at the tail: 14 < 6 fails, 4 < 6 holds, and the cell lands after
                // 0-4, giving 0-4, 6-8, 10-14.
                if (c->node->end < node->start) {
                    after = c;
                    break;
                }
            }
        }
        if (!after) {
            // Reached when no node ends before the new one starts. This also covers a node
            // enclosing the ones already listed, such as 0-20 inserted into 2-5, 8-12, which
            // becomes the first cell.
            cell->next = list->first;
            list->first->prev = cell;
            list->first = cell;
        } else {
            cell->prev = after;
            cell->next = after->next;
            if (after->next) after->next->prev = cell;
            after->next = cell;
            if (list->last == after) list->last = cell;
        }
    } else {
        // The usual path when nodes arrive in source order, done in constant time. Equal starts
        // also come here, so such nodes keep their order of insertion, and so do range-less nodes
        // following one another.
        cell->prev = list->last;
        list->last->next = cell;
        list->last = cell;
    }
    list->count++;
    return 0;
}

// ---- Constructors ----------------------------------------------------------------------------

Status js_make_assignment(HostPool pool, JsNode* left, const JsToken* op, JsNode* right,
                          JsNode* out, const HostServices* services) {
    auto* pl = new_payload<JsAssignmentPayload>(pool, services);
    // As in the other constructors, a failed allocation skips the writes and is left to install.
    // Constructors never set the node's range; that takes a separate js_node_set_range call.
    if (pl) {
        pl->left = left;
        // A missing operator token is allowed and recorded as null text with length 0 and escape
        // 0, so readers must test op before reading its bytes.
        pl->op = op ? op->text : nullptr;
        pl->op_length = op ? op->length : 0;
        pl->op_escape = op ? static_cast<u32>(op->escape) : 0;
        pl->right = right;
    }
    return install(out, JS_ASSIGNMENT_EXPRESSION, pl);
}

Status js_make_array(HostPool pool, JsNodeList* elements, JsNode* out,
                     const HostServices* services) {
    return make_list_kind(pool, JS_ARRAY_EXPRESSION, elements, out, services);
}

Status js_make_block(HostPool pool, JsNodeList* statements, JsNode* out,
                     const HostServices* services) {
    // Tests the list pointer, not its contents: an empty block needs an empty JsNodeList, while a
    // null list is refused. js_make_array and js_make_object have no such test and store a null
    // list as it is.
    if (!pool || !statements || !out) return JS_STATUS_NOT_APPLICABLE;
    return make_list_kind(pool, JS_BLOCK_STATEMENT, statements, out, services);
}

Status js_make_break(HostPool pool, JsNode* label, JsNode* out, const HostServices* services) {
    auto* pl = new_payload<JsJumpPayload>(pool, services);
    // Break and continue use the same payload struct, so the node kind is what tells them apart.
    // The label is stored unchecked, null included.
    if (pl) pl->label = label;
    return install(out, JS_BREAK_STATEMENT, pl);
}

Status js_make_call(HostPool pool, JsNode* callee, JsNodeList* arguments, JsNode* out,
                    const HostServices* services) {
    auto* pl = new_payload<JsCallPayload>(pool, services);
    if (pl) {
        pl->callee = callee;
        pl->arguments = arguments;
    }
    return install(out, JS_CALL_EXPRESSION, pl);
}

Status js_make_catch(HostPool pool, JsNode* param, JsNode* body, JsNode* out,
                     const HostServices* services) {
    auto* pl = new_payload<JsCatchPayload>(pool, services);
    if (pl) {
        pl->param = param;
        pl->body = body;
    }
    return install(out, JS_CATCH_CLAUSE, pl);
}

Status js_make_conditional(HostPool pool, JsNode* test, JsNode* consequent, JsNode* alternate,
                           JsNode* out, const HostServices* services) {
    auto* pl = new_payload<JsConditionalPayload>(pool, services);
    if (pl) {
        pl->test = test;
        pl->consequent = consequent;
        pl->alternate = alternate;
    }
    return install(out, JS_CONDITIONAL_EXPRESSION, pl);
}

Status js_make_continue(HostPool pool, JsNode* label, JsNode* out, const HostServices* services) {
    auto* pl = new_payload<JsJumpPayload>(pool, services);
    if (pl) pl->label = label;
    return install(out, JS_CONTINUE_STATEMENT, pl);
}

Status js_make_do_while(HostPool pool, JsNode* body, JsNode* test, JsNode* out,
                        const HostServices* services) {
    auto* pl = new_payload<JsDoWhilePayload>(pool, services);
    if (pl) {
        pl->body = body;
        pl->test = test;
    }
    return install(out, JS_DO_WHILE_STATEMENT, pl);
}

// For kinds that say everything by their kind, so no pool is needed and allocation cannot fail.
// Clearing the payload makes js_node_payload return null for them and drops any pointer left from
// an earlier use of the node.
static Status make_bare(JsNode* out, u32 kind) {
    if (!out) return JS_STATUS_NOT_APPLICABLE;
    out->kind = kind;
    out->payload = nullptr;
    return 0;
}

Status js_make_debugger(JsNode* out) { return make_bare(out, JS_DEBUGGER_STATEMENT); }
Status js_make_empty_statement(JsNode* out) { return make_bare(out, JS_EMPTY_STATEMENT); }
Status js_make_this(JsNode* out) { return make_bare(out, JS_THIS_EXPRESSION); }

Status js_make_expression_statement(HostPool pool, JsNode* expression, JsNode* out,
                                    const HostServices* services) {
    return make_expression_kind(pool, JS_EXPRESSION_STATEMENT, expression, out, services);
}

Status js_make_for(HostPool pool, JsNode* init, JsNode* test, JsNode* update, JsNode* body,
                   JsNode* out, const HostServices* services) {
    auto* pl = new_payload<JsForPayload>(pool, services);
    // The three header parts are stored exactly as passed. Since JavaScript lets each be left out,
    // as in for (;;), readers must be ready for an absent init, test or update.
    if (pl) {
        pl->init = init;
        pl->test = test;
        pl->update = update;
        pl->body = body;
    }
    return install(out, JS_FOR_STATEMENT, pl);
}

Status js_make_for_in(HostPool pool, JsNode* left, JsNode* right, JsNode* body, JsNode* out,
                      const HostServices* services) {
    auto* pl = new_payload<JsForInPayload>(pool, services);
    if (pl) {
        pl->left = left;
        pl->right = right;
        pl->body = body;
    }
    return install(out, JS_FOR_IN_STATEMENT, pl);
}

// Declarations and expressions have the same payload layout, so code reading name, params,
// defaults and body can serve both and look at the kind only where the difference matters.
static Status make_function_kind(HostPool pool, u32 kind, JsNode* name, JsNodeList* params,
                                 JsNodeList* defaults, JsNode* body, JsNode* out,
                                 const HostServices* services) {
    auto* pl = new_payload<JsFunctionPayload>(pool, services);
    if (pl) {
        pl->name = name;
        pl->params = params;
        pl->defaults = defaults;
        pl->body = body;
    }
    return install(out, kind, pl);
}

Status js_make_function_declaration(HostPool pool, JsNode* name, JsNodeList* params,
                                    JsNodeList* defaults, JsNode* body, JsNode* out,
                                    const HostServices* services) {
    return make_function_kind(pool, JS_FUNCTION_DECLARATION, name, params, defaults, body, out,
                              services);
}

Status js_make_function_expression(HostPool pool, JsNode* name, JsNodeList* params,
                                   JsNodeList* defaults, JsNode* body, JsNode* out,
                                   const HostServices* services) {
    return make_function_kind(pool, JS_FUNCTION_EXPRESSION, name, params, defaults, body, out,
                              services);
}

Status js_make_identifier(HostPool pool, const JsToken* token, JsNode* out,
                          const HostServices* services) {
    // An identifier must have text, so a token without it, such as end of input, is refused before
    // anything is allocated.
    if (!token || !token->text || !out) return JS_STATUS_NOT_APPLICABLE;
    return make_text_kind(pool, JS_IDENTIFIER, token->text, token->length,
                          static_cast<u32>(token->escape), out, services);
}

Status js_make_if(HostPool pool, JsNode* test, JsNode* consequent, JsNode* alternate, JsNode* out,
                  const HostServices* services) {
    // Shares its payload struct with the conditional expression. Changing JsConditionalPayload
    // affects both, and only the node kind separates a statement from an a ? b : c expression.
    auto* pl = new_payload<JsConditionalPayload>(pool, services);
    if (pl) {
        pl->test = test;
        pl->consequent = consequent;
        pl->alternate = alternate;
    }
    return install(out, JS_IF_STATEMENT, pl);
}

Status js_make_literal(HostPool pool, const JsToken* token, JsNode* out,
                       const HostServices* services) {
    // Unlike js_make_identifier, this does not require token->text, so a literal node can carry
    // null text and readers should not assume otherwise.
    if (!token || !out) return JS_STATUS_NOT_APPLICABLE;
    return make_text_kind(pool, JS_LITERAL, token->text, token->length,
                          static_cast<u32>(token->escape), out, services);
}

Status js_make_text_literal(HostPool pool, u8* text, u32 length, JsNode* out,
                            const HostServices* services) {
    // For text that does not come from a token. Escape is fixed at 0, so the caller must pass text
    // that needs no escape handling, and must keep the bytes alive because only the pointer is
    // stored.
    return make_text_kind(pool, JS_LITERAL, text, length, 0, out, services);
}

Status js_make_labeled(HostPool pool, JsNode* label, JsNode* body, JsNode* out,
                       const HostServices* services) {
    auto* pl = new_payload<JsLabeledPayload>(pool, services);
    if (pl) {
        pl->label = label;
        pl->body = body;
    }
    return install(out, JS_LABELED_STATEMENT, pl);
}

Status js_make_member(HostPool pool, const u8* marker, JsNode* object, JsNode* property,
                      JsNode* out, const HostServices* services) {
    auto* pl = new_payload<JsMemberPayload>(pool, services);
    if (pl) {
        // Only the first byte of marker counts: "[" gives 1, as for a[b], and "." gives 0, as for
        // a.b. A null marker also gives 0, and the marker itself is not kept.
        pl->computed = marker && marker[0] == '[' ? 1 : 0;
        pl->object = object;
        pl->property = property;
    }
    return install(out, JS_MEMBER_EXPRESSION, pl);
}

Status js_make_new(HostPool pool, JsNode* callee, JsNodeList* arguments, JsNode* out,
                   const HostServices* services) {
    // Same payload as a call expression; JS_NEW_EXPRESSION alone marks the construction.
    auto* pl = new_payload<JsCallPayload>(pool, services);
    if (pl) {
        pl->callee = callee;
        pl->arguments = arguments;
    }
    return install(out, JS_NEW_EXPRESSION, pl);
}

Status js_make_object(HostPool pool, JsNodeList* properties, JsNode* out,
                      const HostServices* services) {
    return make_list_kind(pool, JS_OBJECT_EXPRESSION, properties, out, services);
}

Status js_make_program(HostPool pool, JsNodeList* statements, JsNode* out,
                       const HostServices* services) {
    if (!pool || !statements || !out) return JS_STATUS_NOT_APPLICABLE;
    return make_list_kind(pool, JS_PROGRAM, statements, out, services);
}

Status js_make_property(HostPool pool, JsNode* key, JsNode* value, u16 kind, JsNode* out,
                        const HostServices* services) {
    auto* pl = new_payload<JsPropertyPayload>(pool, services);
    if (pl) {
        pl->key = key;
        pl->value = value;
        pl->kind = kind;
    }
    return install(out, JS_PROPERTY, pl);
}

Status js_make_return(HostPool pool, JsNode* argument, JsNode* out, const HostServices* services) {
    return make_expression_kind(pool, JS_RETURN_STATEMENT, argument, out, services);
}

Status js_make_sequence(HostPool pool, JsNodeList* expressions, JsNode* out,
                        const HostServices* services) {
    if (!pool || !expressions || !out) return JS_STATUS_NOT_APPLICABLE;
    return make_list_kind(pool, JS_SEQUENCE_EXPRESSION, expressions, out, services);
}

Status js_make_switch(HostPool pool, JsNode* discriminant, JsNodeList* cases, JsNode* out,
                      const HostServices* services) {
    auto* pl = new_payload<JsSwitchPayload>(pool, services);
    if (pl) {
        pl->discriminant = discriminant;
        pl->cases = cases;
    }
    return install(out, JS_SWITCH_STATEMENT, pl);
}

Status js_make_switch_case(HostPool pool, JsNode* test, JsNodeList* consequent, JsNode* out,
                           const HostServices* services) {
    auto* pl = new_payload<JsSwitchCasePayload>(pool, services);
    if (pl) {
        pl->test = test;
        pl->consequent = consequent;
    }
    return install(out, JS_SWITCH_CASE, pl);
}

Status js_make_throw(HostPool pool, JsNode* argument, JsNode* out, const HostServices* services) {
    return make_expression_kind(pool, JS_THROW_STATEMENT, argument, out, services);
}

Status js_make_try(HostPool pool, JsNode* block, JsNodeList* guarded_handlers,
                   JsNodeList* handlers, JsNode* finalizer, JsNode* out,
                   const HostServices* services) {
    auto* pl = new_payload<JsTryPayload>(pool, services);
    // Both handler lists and the finalizer are stored without checks, so the rule that a try needs
    // a handler or a finalizer has to be enforced by the caller.
    if (pl) {
        pl->block = block;
        pl->guarded_handlers = guarded_handlers;
        pl->handlers = handlers;
        pl->finalizer = finalizer;
    }
    return install(out, JS_TRY_STATEMENT, pl);
}

Status js_make_unary(HostPool pool, const JsToken* op, JsNode* argument, JsNode* out,
                     const HostServices* services) {
    if (!op || !op->text || !out) return JS_STATUS_NOT_APPLICABLE;
    // Separates ++ and -- from the other prefix operators. "++" has length 2 and equal bytes, so
    // it becomes an update node; "-" fails on length, as does "typeof" with 6. Testing the length
    // first also keeps text[1] from being read for a one-byte operator.
    bool update = op->length == 2 && op->text[0] == op->text[1] &&
                  (op->text[0] == '+' || op->text[0] == '-');
    // The 1 records the prefix position, so ++x made here and x++ made by js_make_update have the
    // same kind and differ in the prefix field.
    return make_operator_kind(pool, update ? JS_UPDATE_EXPRESSION : JS_UNARY_EXPRESSION, op,
                              argument, 1, out, services);
}

Status js_make_update(HostPool pool, const JsToken* op, JsNode* argument, JsNode* out,
                      const HostServices* services) {
    if (!op || !op->text || !out) return JS_STATUS_NOT_APPLICABLE;
    return make_operator_kind(pool, JS_UPDATE_EXPRESSION, op, argument, 0, out, services);
}

Status js_make_variable_declaration(HostPool pool, JsNodeList* declarations, u8* kind,
                                    u32 kind_length, JsNode* out, const HostServices* services) {
    auto* pl = new_payload<JsVariableDeclarationPayload>(pool, services);
    if (pl) {
        pl->declarations = declarations;
        pl->kind = kind;
        // Forces the length to 0 when there is no kind text, so pointer and length always agree
        // whatever the caller passed.
        pl->kind_length = kind ? kind_length : 0;
    }
    return install(out, JS_VARIABLE_DECLARATION, pl);
}

Status js_make_variable_declarator(HostPool pool, JsNode* name, JsNode* init, JsNode* out,
                                   const HostServices* services) {
    auto* pl = new_payload<JsVariableDeclaratorPayload>(pool, services);
    if (pl) {
        pl->name = name;
        pl->init = init;
    }
    return install(out, JS_VARIABLE_DECLARATOR, pl);
}

Status js_make_while(HostPool pool, JsNode* test, JsNode* body, JsNode* out,
                     const HostServices* services) {
    auto* pl = new_payload<JsWhilePayload>(pool, services);
    if (pl) {
        pl->test = test;
        pl->body = body;
    }
    return install(out, JS_WHILE_STATEMENT, pl);
}

Status js_make_with(HostPool pool, JsNode* object, JsNode* body, JsNode* out,
                    const HostServices* services) {
    auto* pl = new_payload<JsWithPayload>(pool, services);
    if (pl) {
        pl->object = object;
        pl->body = body;
    }
    return install(out, JS_WITH_STATEMENT, pl);
}
