// Expression grammar: assignments, conditionals, flat binary chains with folded string runs,
// unary, postfix, call, member and new expressions, primaries, array and object literals, and
// function literals and declarations.
#include <cstring>

#include "js/js_grammar.h"
#include "js/js_grammar_support.h"

using namespace jsg;

namespace {

// Parses JavaScript expressions by recursive descent. Control runs from js_parse_expression down
// through assignment, binary chain, unary, postfix and call or member parsing to js_parse_primary,
// which turns back to the upper levels for brackets, arrays, objects and functions. The levels
// decide from the token in p->lookahead and fill the node their caller passed as out; to wrap an
// operand already there, they move it away with take_node and build the parent in out. A nonzero
// status goes straight up. The parser also carries allow_in, nesting and label state, which nested
// constructs change as they go.
bool is_quoted_literal(const JsNode* n) {
    if (!n || n->kind != JS_LITERAL || !n->payload) return false;
    const auto* t = static_cast<const JsTextPayload*>(n->payload);
    // Three bytes are the least that leave something between the quotes, so an empty string is
    // turned down and js_fold_string_runs can subtract 2 from a length without reaching 0.
    if (!t->text || t->length < 3) return false;
    u8 q = t->text[0];
    return (q == '"' || q == '\'') && t->text[t->length - 1] == q;
}

bool op_is(const JsChainItem* item, const char* text, u32 length) {
    // The last item of a chain has a null op, so this is false there and a walk along a run stops.
    return item->op && item->op_length == length && std::memcmp(item->op, text, length) == 0;
}

}  // namespace

// ---- Sequence, assignment, conditional --------------------------------------------------------

Status js_parse_expression(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_parse_assignment(p, out);
    if (s) return s;
    // Without a comma, out already holds the result and no sequence node is made.
    if (!ahead_punct(p, JS_TEXT(","))) return 0;
    JsNodeList* list = new_list(p);
    if (!list) return JS_STATUS_NO_LIST;
    JsNode* first = take_node(p, out);
    if (!first) return JS_STATUS_NO_NODE;
    s = append(p, list, first);
    if (s) return s;
    while (before_end(p) && ahead_punct(p, JS_TEXT(","))) {
        s = js_lex(p, nullptr);
        if (s) return s;
        JsNode* next = new_node(p);
        if (!next) return JS_STATUS_NO_NODE;
        s = js_parse_assignment(p, next);
        if (s) return s;
        s = append(p, list, next);
        if (s) return s;
    }
    // The first expression now lives in a node of its own, so out is emptied before it becomes the
    // sequence.
    out->kind = JS_EMPTY;
    out->payload = nullptr;
    out->start = -1;
    out->end = -1;
    return js_make_sequence(p->node_pool, list, out, p->services);
}

Status js_parse_assignment(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    // Recursion is counted: a = b = c reaches this line three times before the first call returns.
    // The limit turns very deep input into a syntax error instead of letting the call stack run
    // out.
    if (++p->nesting > JS_MAX_NESTING) return JS_STATUS_SYNTAX_ERROR;
    i32 entry = pos(p);
    Status s = js_parse_binary_chain(p, out);
    if (s) return s;
    if (ahead_punct(p, JS_TEXT("?"))) {
        JsNode* test = take_node(p, out);
        JsNode* consequent = new_node(p);
        JsNode* alternate = new_node(p);
        if (!test || !consequent || !alternate) return JS_STATUS_NO_NODE;
        s = js_lex(p, nullptr);
        if (s) return s;
        // JavaScript allows "in" between "?" and ":" even inside a for header, so it is switched
        // on for the consequent. The value held before is put back for the alternate.
        u8 allow_in = p->allow_in;
        p->allow_in = 1;
        s = js_parse_assignment(p, consequent);
        if (s) return s;
        p->allow_in = allow_in;
        s = js_expect_punctuator(p, JS_TEXT(":"));
        if (s) return s;
        s = js_parse_assignment(p, alternate);
        if (s) return s;
        s = js_make_conditional(p->node_pool, test, consequent, alternate, out, p->services);
        if (s) return s;
        range_to_now(p, out, entry);
    } else if (js_match_assign_operator(&p->lookahead)) {
        // The target is checked while the operator is still the lookahead, so a bad left side
        // fails before more input is read.
        if (!js_is_assign_target(out)) return js_raise_error(p, nullptr, JS_ERR_INVALID_ASSIGN_TARGET);
        JsNode* left = take_node(p, out);
        JsNode* right = new_node(p);
        if (!left || !right) return JS_STATUS_NO_NODE;
        JsToken op;
        s = js_lex(p, &op);
        if (s) return s;
        // Recursing for the right side groups from the right: a = b = c is read as a = (b = c).
        s = js_parse_assignment(p, right);
        if (s) return s;
        s = js_make_assignment(p->node_pool, left, &op, right, out, p->services);
        if (s) return s;
        range_to_now(p, out, entry);
    }
    p->nesting--;
    return 0;
}

// ---- Binary chains ---------------------------------------------------------------------------

i32 js_binary_precedence(const JsToken* t, bool allow_in) {
    // 0 means that the token is no binary operator here and ends the chain. js_parse_binary_chain
    // tests only for nonzero, so the levels 1 to 11 do not shape the flat list it builds.
    if (!t || !t->text || t->length == 0) return 0;
    const u8* x = t->text;
    u32 n = t->length;
    if (t->type == JS_TOKEN_KEYWORD) {
        if (n == 10 && std::memcmp(x, "instanceof", 10) == 0) return 7;
        // With allow_in off, "in" counts as no operator, so in for (x in o) the chain stops after
        // x and leaves "in" for the caller.
        if (n == 2 && x[0] == 'i' && x[1] == 'n') return allow_in ? 7 : 0;
        return 0;
    }
    if (t->type != JS_TOKEN_PUNCTUATOR) return 0;
    u8 c = x[0];
    u8 d = n > 1 ? x[1] : 0;
    if (n == 1) {
        switch (c) {
            case '|': return 3;
            case '^': return 4;
            case '&': return 5;
            case '<': case '>': return 7;
            case '+': case '-': return 9;
            case '*': case '/': case '%': return 11;
            default: return 0;
        }
    }
    // "<=" gives 7 and "<<" gives 8. Assignment operators such as "+=", or ">>=" in the three-byte
    // case, fall through to 0, which leaves them to js_parse_assignment.
    if (n == 2) {
        if (c == '|' && d == '|') return 1;
        if (c == '&' && d == '&') return 2;
        if ((c == '=' || c == '!') && d == '=') return 6;
        if ((c == '<' || c == '>') && d == '=') return 7;
        if ((c == '<' && d == '<') || (c == '>' && d == '>')) return 8;
        return 0;
    }
    if (n == 3) {
        if ((c == '=' || c == '!') && d == '=' && x[2] == '=') return 6;
        if (c == '>' && d == '>' && x[2] == '>') return 8;
    }
    return 0;
}

Status js_parse_binary_chain(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    i32 entry = pos(p);
    // The caller's setting governs the operator tests of this chain, while p->allow_in is switched
    // on for parsing the operands.
    bool allow_in = p->allow_in != 0;
    p->allow_in = 1;
    Status s = js_parse_unary(p, out);
    if (s) return s;
    if (js_binary_precedence(&p->lookahead, allow_in) == 0) return 0;

    JsNode* operand = take_node(p, out);
    if (!operand) return JS_STATUS_NO_NODE;
    JsChainItem* first = nullptr;
    JsChainItem* last = nullptr;
    // An item pairs an operand with the operator that follows it: a + b - c becomes (a, +), (b,
    // -), (c, null). The null operator marks the end for op_is.
    auto add_item = [&](JsNode* n, const JsToken* op) -> bool {
        auto* item = static_cast<JsChainItem*>(
            host_pool_alloc(p->node_pool, sizeof(JsChainItem), p->services));
        if (!item) return false;
        item->operand = n;
        // The item keeps a pointer to the operator's text, not a copy, so that text must live as
        // long as the tree.
        item->op = op ? op->text : nullptr;
        item->op_length = op ? op->length : 0;
        item->next = nullptr;
        if (last) {
            last->next = item;
        } else {
            first = item;
        }
        last = item;
        return true;
    };
    while (js_binary_precedence(&p->lookahead, allow_in) != 0) {
        JsToken op;
        s = js_lex(p, &op);
        if (s) return s;
        if (!add_item(operand, &op)) return JS_STATUS_NO_MEMORY;
        operand = new_node(p);
        if (!operand) return JS_STATUS_NO_NODE;
        s = js_parse_unary(p, operand);
        if (s) return s;
    }
    if (!add_item(operand, nullptr)) return JS_STATUS_NO_MEMORY;
    p->allow_in = allow_in ? 1 : 0;

    auto* chain = static_cast<JsChainPayload*>(
        host_pool_alloc(p->node_pool, sizeof(JsChainPayload), p->services));
    if (!chain) return JS_STATUS_NO_MEMORY;
    chain->first = first;
    // A null result can mean that there is no run or that folding gave up; a failed allocation
    // also sets p->out_of_memory. The chain is complete without its runs, so parsing goes on
    // either way.
    chain->runs = js_fold_string_runs(p, first);
    // The first operator alone picks the kind: a && b + c is a logical expression, while a + b &&
    // c is a binary chain.
    out->kind = (op_is(first, JS_TEXT("&&")) || op_is(first, JS_TEXT("||"))) ? JS_LOGICAL_EXPRESSION
                                                                           : JS_BINARY_CHAIN;
    out->payload = chain;
    range_to_now(p, out, entry);
    return 0;
}

JsStringRun* js_fold_string_runs(JsParser* p, JsChainItem* first) {
    if (!p || !first) return nullptr;
    JsStringRun* runs = nullptr;
    JsStringRun* last_run = nullptr;
    JsChainItem* item = first;
    while (item) {
        // A run starts where two quoted literals in a row are joined by "+". In x + "ab" + "c" the
        // run goes from "ab" to "c", with count 2 and the text abc. The chain's items stay as they
        // are; the run is a record beside them.
        if (!(is_quoted_literal(item->operand) && op_is(item, JS_TEXT("+")) && item->next &&
              is_quoted_literal(item->next->operand))) {
            item = item->next;
            continue;
        }
        JsChainItem* end = item->next;
        i32 count = 2;
        while (op_is(end, JS_TEXT("+")) && end->next && is_quoted_literal(end->next->operand)) {
            end = end->next;
            count++;
        }
        // The sum is kept in 64 bits so that adding many 32-bit lengths does not wrap. The limit
        // below keeps the joined length within i32, with room for the final zero byte.
        u64 joined = 0;
        for (JsChainItem* it = item;; it = it->next) {
            joined += static_cast<const JsTextPayload*>(it->operand->payload)->length - 2;
            if (it == end) break;
        }
        if (joined >= 0x7FFFFFFF) return nullptr;
        auto* text = static_cast<u8*>(
            host_pool_alloc(p->node_pool, static_cast<u32>(joined) + 1, p->services));
        JsNode* literal = new_node(p);
        auto* run = static_cast<JsStringRun*>(
            host_pool_alloc(p->node_pool, sizeof(JsStringRun), p->services));
        if (!text || !literal || !run) {
            p->out_of_memory = 1;
            return nullptr;
        }
        u32 at = 0;
        for (JsChainItem* it = item;; it = it->next) {
            const auto* t = static_cast<const JsTextPayload*>(it->operand->payload);
            // The bytes between the quotes are copied as they stand; no escape sequence is decoded
            // in this step.
            std::memcpy(text + at, t->text + 1, t->length - 2);
            at += t->length - 2;
            if (it == end) break;
        }
        text[at] = 0;
        if (js_make_text_literal(p->node_pool, text, at, literal, p->services)) {
            p->out_of_memory = 1;
            return nullptr;
        }
        // The range has the length of the joined text, not of the source it came from: "ab" + "c"
        // starting at 10 gets 10 to 13.
        i32 start = item->operand->start;
        if (js_node_set_range(literal, start, start + static_cast<i32>(at))) return nullptr;
        run->literal = literal;
        run->next = nullptr;
        run->first_item = item;
        run->last_item = end;
        run->count = count;
        if (last_run) {
            last_run->next = run;
        } else {
            runs = run;
        }
        last_run = run;
        // Going on after the run's last item keeps runs from overlapping.
        item = end->next;
    }
    return runs;
}

// ---- Unary and postfix -----------------------------------------------------------------------

Status js_parse_unary(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    const JsToken& ahead = p->lookahead;
    // A punctuator for which repeats_at holds at this position is refused before the recursion
    // below starts. Setting nesting to the limit means that, from this value, the next increment
    // in js_parse_assignment goes over it.
    if (ahead.type == JS_TOKEN_PUNCTUATOR &&
        repeats_at(p, p->position, p->position + 1, p->position + 64)) {
        p->nesting = JS_MAX_NESTING;
        return JS_STATUS_SYNTAX_ERROR;
    }
    i32 entry = pos(p);
    bool update = ahead_punct(p, JS_TEXT("++")) || ahead_punct(p, JS_TEXT("--"));
    bool unary = ahead_punct(p, JS_TEXT("+")) || ahead_punct(p, JS_TEXT("-")) ||
                 ahead_punct(p, JS_TEXT("~")) || ahead_punct(p, JS_TEXT("!")) ||
                 ahead_keyword(p, JS_TEXT("delete")) || ahead_keyword(p, JS_TEXT("void")) ||
                 ahead_keyword(p, JS_TEXT("typeof"));
    if (!update && !unary) return js_parse_postfix(p, out);

    // A prefix operator costs one recursive call, so !!x goes two deep here without passing
    // through js_parse_assignment and its count; the guard bounds that depth.
    DepthGuard guard(p);
    if (!guard.ok) return JS_STATUS_SYNTAX_ERROR;
    JsToken op;
    Status s = js_lex(p, &op);
    if (s) return s;
    JsNode* argument = new_node(p);
    if (!argument) return JS_STATUS_NO_NODE;
    s = js_parse_unary(p, argument);
    if (s) return s;
    // Only ++ and -- store into their operand, so only they need an assignable one; the other
    // operators take whatever js_parse_unary returned.
    if (update && !js_is_assign_target(argument)) {
        return js_raise_error(p, nullptr, JS_ERR_INVALID_ASSIGN_TARGET);
    }
    s = js_make_unary(p->node_pool, &op, argument, out, p->services);
    if (s) return s;
    range_to_now(p, out, entry);
    return 0;
}

Status js_parse_postfix(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_parse_call_member(p, out);
    if (s) return s;
    if (!ahead_punct(p, JS_TEXT("++")) && !ahead_punct(p, JS_TEXT("--"))) return 0;
    // JavaScript lets no line break stand between an operand and a postfix operator. When a is
    // followed by a new line and ++b, this returns a alone and leaves ++ unread, to become a
    // prefix operator of the next statement.
    bool crossed = false;
    s = js_peek_line_break(p, &crossed);
    if (s) return s;
    if (crossed) return 0;
    if (!js_is_assign_target(out)) return js_raise_error(p, nullptr, JS_ERR_INVALID_ASSIGN_TARGET);
    i32 start = pos(p);
    JsNode* argument = take_node(p, out);
    if (!argument) return JS_STATUS_NO_NODE;
    JsToken op;
    s = js_lex(p, &op);
    if (s) return s;
    s = js_make_update(p->node_pool, &op, argument, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

// ---- Call, member, new -----------------------------------------------------------------------

// The "(" "[" "." loop over a callee already in `out`; calls only when `calls` is set.
static Status parse_access_loop(JsParser* p, JsNode* out, bool calls) {
    // Each round makes the result so far the object of a new node, so a.b(c) becomes a call whose
    // callee is the member a.b. The loop ends at the first token that opens no further access.
    for (;;) {
        bool call = calls && ahead_punct(p, JS_TEXT("("));
        bool computed = ahead_punct(p, JS_TEXT("["));
        bool dot = ahead_punct(p, JS_TEXT("."));
        if (!call && !computed && !dot) return 0;
        i32 start = pos(p);
        JsNode* object = take_node(p, out);
        if (!object) return JS_STATUS_NO_NODE;
        Status s;
        if (call) {
            JsNodeList* args = new_list(p);
            if (!args) return JS_STATUS_NO_LIST;
            s = js_parse_arguments(p, args);
            if (s) return s;
            s = js_make_call(p->node_pool, object, args, out, p->services);
        } else {
            JsNode* property = new_node(p);
            if (!property) return JS_STATUS_NO_NODE;
            s = computed ? js_parse_computed_property(p, property)
                         : js_parse_dot_property(p, property);
            if (s) return s;
            // The bracket or dot is handed over as text, which is how js_make_member learns
            // whether the property was computed, as in a[b], or named, as in a.b.
            static const u8 kBracket[] = "[";
            static const u8 kDot[] = ".";
            s = js_make_member(p->node_pool, computed ? kBracket : kDot, object, property, out,
                               p->services);
        }
        if (s) return s;
        range_to_now(p, out, start);
    }
}

Status js_parse_call_member(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    // The new expression is finished first and the loop then works on its result, so new A(x).y
    // reads y from the created object.
    Status s = ahead_keyword(p, JS_TEXT("new")) ? js_parse_new(p, out) : js_parse_primary(p, out);
    if (s) return s;
    return parse_access_loop(p, out, true);
}

Status js_parse_new_callee(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = ahead_keyword(p, JS_TEXT("new")) ? js_parse_new(p, out) : js_parse_primary(p, out);
    if (s) return s;
    // Calls are switched off so that an argument list is left for js_parse_new: in new new A(1)(2)
    // the inner new takes (1) and the outer one takes (2).
    return parse_access_loop(p, out, false);
}

Status js_parse_new(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    // For new new A, js_parse_new_callee comes straight back here without passing through
    // js_parse_assignment, so this recursion needs a depth guard of its own.
    DepthGuard guard(p);
    if (!guard.ok) return JS_STATUS_SYNTAX_ERROR;
    i32 start = static_cast<i32>(p->lookahead.start);
    Status s = js_expect_keyword(p, JS_TEXT("new"));
    if (s) return s;
    s = js_retype_function_after_new(p);
    if (s) return s;
    JsNode* callee = new_node(p);
    JsNodeList* args = new_list(p);
    if (!callee) return JS_STATUS_NO_NODE;
    if (!args) return JS_STATUS_NO_LIST;
    s = js_parse_new_callee(p, callee);
    if (s) return s;
    // The argument list is optional: new A keeps the empty list made above, so js_make_new is
    // given a list in both forms.
    if (ahead_punct(p, JS_TEXT("("))) {
        s = js_parse_arguments(p, args);
        if (s) return s;
    }
    s = js_make_new(p->node_pool, callee, args, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

Status js_parse_computed_property(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_expect_punctuator(p, JS_TEXT("["));
    if (s) return s;
    // A full expression is allowed between the brackets, so a[b, c] holds a sequence.
    s = js_parse_expression(p, out);
    if (s) return s;
    return js_expect_punctuator(p, JS_TEXT("]"));
}

Status js_parse_dot_property(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_expect_punctuator(p, JS_TEXT("."));
    if (s) return s;
    i32 start = pos(p);
    JsToken name;
    // The name is consumed before it is checked, so the local copy is what the error is raised
    // for.
    s = js_lex(p, &name);
    if (s) return s;
    if (!js_is_identifier_name_token(&name)) return js_throw_unexpected(p, &name);
    s = js_make_identifier(p->node_pool, &name, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

// "(", items separated by ",", ")": each item parsed by `item` and appended, while the position
// is before the end. A failure ends the list with that status.
static Status parse_parenthesised_list(JsParser* p, JsNodeList* list,
                                       Status (*item)(JsParser*, JsNode*)) {
    Status s = js_expect_punctuator(p, JS_TEXT("("));
    if (s) return s;
    if (!ahead_punct(p, JS_TEXT(")"))) {
        // When the input runs out the loop stops, and the final check for ")" then reports the
        // missing bracket.
        while (before_end(p)) {
            JsNode* node = new_node(p);
            if (!node) return JS_STATUS_NO_NODE;
            s = item(p, node);
            if (s) return s;
            s = append(p, list, node);
            if (s) return s;
            if (ahead_punct(p, JS_TEXT(")"))) break;
            // After a comma the loop parses another item unconditionally. In f(a,) that item
            // begins at ")", which js_parse_primary rejects, so a trailing comma is an error in a
            // call.
            s = js_expect_punctuator(p, JS_TEXT(","));
            if (s) return s;
        }
    }
    return js_expect_punctuator(p, JS_TEXT(")"));
}

Status js_parse_arguments(JsParser* p, JsNodeList* list) {
    if (!usable(p, list)) return JS_STATUS_BAD_STATE;
    // Arguments are assignments and not full expressions, so a comma separates them and does not
    // form a sequence.
    return parse_parenthesised_list(p, list, js_parse_assignment);
}

// ---- Primary ---------------------------------------------------------------------------------

static Status make_token_literal(JsParser* p, const JsToken* t, JsNode* out) {
    Status s = js_make_literal(p->node_pool, t, out, p->services);
    if (s) return s;
    // Token ends point one past the last byte, while the node's range ends on it: a token with
    // start 4 and end 7 gets the range 4 to 6.
    js_node_set_range(out, static_cast<i32>(t->start), static_cast<i32>(t->end) - 1);
    return 0;
}

Status js_parse_primary(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    // This refers to the parser's live lookahead, which changes when js_lex runs. The branches
    // therefore test it before lexing and work on a local copy of the token afterwards.
    const JsToken& ahead = p->lookahead;
    i32 entry = pos(p);
    Status s;
    if (ahead_punct(p, JS_TEXT("("))) {
        s = js_expect_punctuator(p, JS_TEXT("("));
        if (s) return s;
        // Parentheses get no node of their own: (a) yields the node for a, with the range that was
        // set inside.
        s = js_parse_expression(p, out);
        if (s) return s;
        return js_expect_punctuator(p, JS_TEXT(")"));
    }
    if (ahead.type == JS_TOKEN_BOOLEAN || ahead.type == JS_TOKEN_NULL ||
        ahead.type == JS_TOKEN_NUMBER || ahead.type == JS_TOKEN_STRING) {
        JsToken t;
        s = js_lex(p, &t);
        if (s) return s;
        return make_token_literal(p, &t, out);
    }
    if (ahead.type == JS_TOKEN_IDENTIFIER) {
        JsToken t;
        s = js_lex(p, &t);
        if (s) return s;
        s = js_make_identifier(p->node_pool, &t, out, p->services);
        if (s) return s;
        range_to_now(p, out, entry);
        return 0;
    }
    if (ahead_keyword(p, JS_TEXT("this"))) {
        s = js_lex(p, nullptr);
        if (s) return s;
        js_make_this(out);
        range_to_now(p, out, entry);
        return 0;
    }
    if (ahead_keyword(p, JS_TEXT("function"))) return js_parse_function_expression(p, out);
    if (ahead_punct(p, JS_TEXT("["))) return js_parse_array(p, out);
    if (ahead_punct(p, JS_TEXT("{"))) return js_parse_object(p, out);
    // Where an operand is expected, a slash cannot mean division, so it must open a regular
    // expression. "/=" is tested too, because for a pattern such as /=x/ the lexer has joined its
    // first two bytes into an operator.
    if (ahead_punct(p, JS_TEXT("/")) || ahead_punct(p, JS_TEXT("/="))) {
        JsToken t{};
        s = js_scan_regexp(p, &t);
        if (s) return s;
        return make_token_literal(p, &t, out);
    }
    // No primary can start with this token. It is consumed so that the error can be raised for it.
    JsToken t;
    s = js_lex(p, &t);
    if (s) return s;
    return js_throw_unexpected(p, &t);
}

// ---- Array and object literals ---------------------------------------------------------------

Status js_parse_array(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    i32 start = static_cast<i32>(p->lookahead.start);
    JsNodeList* elements = new_list(p);
    if (!elements) return JS_STATUS_NO_LIST;
    Status s = js_expect_punctuator(p, JS_TEXT("["));
    if (s) return s;
    while (!ahead_punct(p, JS_TEXT("]"))) {
        // Commas met where an element could begin are skipped and no hole is recorded, so [1,,2]
        // gives two elements and [1,] gives one. An element's place in the list is thus not always
        // its index in the script.
        if (ahead_punct(p, JS_TEXT(","))) {
            s = js_lex(p, nullptr);
            if (s) return s;
            continue;
        }
        JsNode* element = new_node(p);
        if (!element) return JS_STATUS_NO_NODE;
        s = js_parse_assignment(p, element);
        if (s) return s;
        s = append(p, elements, element);
        if (s) return s;
        if (!ahead_punct(p, JS_TEXT("]"))) {
            s = js_expect_punctuator(p, JS_TEXT(","));
            if (s) return s;
        }
    }
    s = js_expect_punctuator(p, JS_TEXT("]"));
    if (s) return s;
    s = js_make_array(p->node_pool, elements, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

// Key text and name-set bit (plain 2, getter 4, setter 8) of a parsed property; null when the
// key is not an identifier or literal with a payload.
static const JsTextPayload* property_key(const JsNode* property, u32* bit) {
    const auto* pl = static_cast<const JsPropertyPayload*>(property->payload);
    const JsNode* key = pl ? pl->key : nullptr;
    // On a null result *bit is not written, so callers must test the pointer before they use it.
    if (!key || (key->kind != JS_IDENTIFIER && key->kind != JS_LITERAL) || !key->payload) {
        return nullptr;
    }
    *bit = pl->kind == JS_PROPERTY_GET ? 4u : pl->kind == JS_PROPERTY_SET ? 8u : 2u;
    return static_cast<const JsTextPayload*>(key->payload);
}

static bool same_text(const JsTextPayload* a, const JsTextPayload* b) {
    // An empty key matches by length alone, which keeps memcmp away from a text pointer that might
    // be null.
    return a->length == b->length && (a->length == 0 || std::memcmp(a->text, b->text, a->length) == 0);
}

// The keys of one object literal with the bits they hold (plain 2, getter 4, setter 8), hashed
// over their whole text so that keys sharing a long prefix do not pile up in one chain. Small
// objects need no table: their keys are compared with the properties already taken, whose bits
// are exactly what the table would hold.
struct KeyEntry {
    // Borrowed from the property's key node and not copied, so the table must not outlive the node
    // pool.
    const JsTextPayload* key;
    u32 bits;
    KeyEntry* next;
};

// Null buckets mean that no table has been made yet, which js_parse_object uses as its switch
// between scanning and hashing. Entries and bucket arrays all come from the table's own pool, so
// destroying the pool releases them together.
struct KeyTable {
    const HostServices* services = nullptr;
    HostPool pool = nullptr;
    KeyEntry** buckets = nullptr;
    u32 mask = 0;
    u32 count = 0;
    ~KeyTable() {
        if (pool) host_pool_destroy(pool, services);
    }
};

// The table is made when the seventeenth property arrives, with 16 already taken. The bucket count
// must be a power of two, because mask is that count minus one and selects the low bits of the
// hash.
enum : u32 { JS_OBJECT_LINEAR_KEYS = 16, JS_KEY_TABLE_FIRST_BUCKETS = 64 };

static u32 key_hash(const JsTextPayload* t) {
    // This is 32-bit FNV-1a: a byte is mixed in with xor before each multiplication, and the
    // unsigned product wraps by design.
    u32 h = 0x811C9DC5u;
    for (u32 i = 0; i < t->length; ++i) h = (h ^ t->text[i]) * 0x01000193u;
    return h;
}

// Serves both the first allocation, when there are no old buckets to move, and later doubling. The
// new array is installed only after the entries have been relinked, and a failed allocation leaves
// the table as it was. An old array stays in the pool until the table is destroyed.
static bool key_table_grow(KeyTable* table, u32 bucket_count) {
    auto** buckets = static_cast<KeyEntry**>(
        host_pool_alloc(table->pool, bucket_count * static_cast<u32>(sizeof(KeyEntry*)),
                        table->services));
    if (!buckets) return false;
    std::memset(buckets, 0, bucket_count * sizeof(KeyEntry*));
    for (u32 i = 0; table->buckets && i <= table->mask; ++i) {
        for (KeyEntry* e = table->buckets[i]; e;) {
            // Saved first, because e->next is overwritten when the entry joins its new bucket.
            KeyEntry* next = e->next;
            u32 b = key_hash(e->key) & (bucket_count - 1);
            e->next = buckets[b];
            buckets[b] = e;
            e = next;
        }
    }
    table->buckets = buckets;
    table->mask = bucket_count - 1;
    return true;
}

static KeyEntry* key_table_find(const KeyTable* table, const JsTextPayload* key) {
    // Needs a table that already has buckets; an unmade one would be read through a null pointer.
    for (KeyEntry* e = table->buckets[key_hash(key) & table->mask]; e; e = e->next) {
        if (same_text(e->key, key)) return e;
    }
    return nullptr;
}

// Adds the bits to the key's entry, making the entry when the key is new.
static bool key_table_put(KeyTable* table, const JsTextPayload* key, u32 bits) {
    if (KeyEntry* e = key_table_find(table, key)) {
        e->bits |= bits;
        return true;
    }
    // Growth comes when there are as many entries as buckets: with 64 of each, count 64 exceeds
    // mask 63, and the next new key doubles the table to 128. Chains so stay short on average.
    if (table->count > table->mask && !key_table_grow(table, (table->mask + 1) * 2)) return false;
    auto* e = static_cast<KeyEntry*>(host_pool_alloc(table->pool, sizeof(KeyEntry), table->services));
    if (!e) return false;
    // The bucket is worked out after a possible growth, since that changes the mask.
    u32 b = key_hash(key) & table->mask;
    e->key = key;
    e->bits = bits;
    e->next = table->buckets[b];
    table->buckets[b] = e;
    table->count++;
    return true;
}

static bool key_table_create(KeyTable* table, const JsNodeList* taken, const HostServices* services) {
    table->services = services;
    table->pool = host_pool_create(0x1000, 0x4000, 1, services);
    // On failure the pool stays in the table and ~KeyTable releases it, so nothing is cleaned up
    // here.
    if (!table->pool || !key_table_grow(table, JS_KEY_TABLE_FIRST_BUCKETS)) return false;
    // Properties taken before the table existed are entered now; without them a clash with one of
    // the first 16 keys would be missed.
    for (const JsNodeListCell* c = taken->first; c; c = c->next) {
        u32 bit = 0;
        const JsTextPayload* key = property_key(c->node, &bit);
        if (!key || !key_table_put(table, key, bit)) return false;
    }
    return true;
}

Status js_parse_object(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    i32 start = static_cast<i32>(p->lookahead.start);
    JsNodeList* properties = new_list(p);
    if (!properties) return JS_STATUS_NO_LIST;
    Status s = js_expect_punctuator(p, JS_TEXT("{"));
    if (s) return s;
    // The table is a local, so its destructor frees the pool on every way out of this function,
    // errors included.
    KeyTable keys;
    if (!ahead_punct(p, JS_TEXT("}"))) {
        for (;;) {
            JsNode* property = new_node(p);
            if (!property) return JS_STATUS_NO_NODE;
            s = js_parse_property(p, property);
            if (s) return s;
            u32 bit = 0;
            const JsTextPayload* text = property_key(property, &bit);
            // Refusing a property without key text here is what lets the scan over earlier
            // properties use the result of property_key without a null test.
            if (!text) return JS_STATUS_NOT_APPLICABLE;
            if (!keys.buckets && static_cast<u32>(properties->count) >= JS_OBJECT_LINEAR_KEYS &&
                !key_table_create(&keys, properties, p->services)) {
                return JS_STATUS_NO_NAME_SET;
            }
            bool found = false;
            u32 stored = 0;
            if (keys.buckets) {
                if (const KeyEntry* e = key_table_find(&keys, text)) {
                    found = true;
                    stored = e->bits;
                }
            } else {
                for (const JsNodeListCell* c = properties->first; c; c = c->next) {
                    u32 earlier_bit = 0;
                    const JsTextPayload* earlier = property_key(c->node, &earlier_bit);
                    if (!same_text(earlier, text)) continue;
                    found = true;
                    stored |= earlier_bit;
                }
            }
            // Stored bits show what the key already holds. {a: 1, a: 2} is allowed, as 2 meets 2.
            // A getter (4) followed by a setter (8) is allowed too, as 4 & 8 is 0. A second getter
            // fails on 4 & 4, and mixing a plain value with an accessor fails in either order.
            if (found) {
                if (stored == 2) {
                    if (bit != 2) return js_raise_error(p, nullptr, JS_ERR_ACCESSOR_DATA_PROPERTY);
                } else if (bit == 2) {
                    return js_raise_error(p, nullptr, JS_ERR_ACCESSOR_DATA_PROPERTY);
                } else if (stored & bit) {
                    return js_raise_error(p, nullptr, JS_ERR_ACCESSOR_GET_SET);
                }
            }
            // The bit is added only after the clash test; added earlier, a getter would find its
            // own bit stored and be refused. While there is no table, appending to the list is
            // enough, because the scan reads the bits from there.
            if (keys.buckets && !key_table_put(&keys, text, bit)) return JS_STATUS_NO_MEMORY;
            s = append(p, properties, property);
            if (s) return s;
            if (ahead_punct(p, JS_TEXT("}"))) break;
            s = js_expect_punctuator(p, JS_TEXT(","));
            if (s) return s;
            // This second test accepts one trailing comma, as in {a: 1,}.
            if (ahead_punct(p, JS_TEXT("}"))) break;
        }
    }
    s = js_expect_punctuator(p, JS_TEXT("}"));
    if (s) return s;
    s = js_make_object(p->node_pool, properties, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

Status js_parse_property_key(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    JsToken t;
    s = js_lex(p, &t);
    if (s) return s;
    // Strings and numbers become literals, and the other token types become identifiers, so a
    // keyword can serve as a property name.
    if (t.type == JS_TOKEN_STRING || t.type == JS_TOKEN_NUMBER) {
        s = js_make_literal(p->node_pool, &t, out, p->services);
    } else {
        s = js_make_identifier(p->node_pool, &t, out, p->services);
    }
    if (s) return s;
    js_node_set_range(out, static_cast<i32>(t.start), static_cast<i32>(t.end) - 1);
    return 0;
}

Status js_parse_property(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    if (ahead_type(p, JS_TOKEN_EOF) || ahead_type(p, JS_TOKEN_PUNCTUATOR)) {
        return js_throw_unexpected(p, &p->lookahead);
    }
    // Copied before js_parse_property_key consumes it, because the tests for get and set still
    // need its type and text.
    JsToken key_token = p->lookahead;
    i32 start = static_cast<i32>(key_token.start);
    JsNode* key = new_node(p);
    JsNode* value = new_node(p);
    if (!key || !value) return JS_STATUS_NO_NODE;
    s = js_parse_property_key(p, key);
    if (s) return s;
    // The token after the first word decides its meaning: in {get: 1} the colon makes get an
    // ordinary key, while in {get x() {}} its absence makes get an accessor word. A quoted "get"
    // is a string token and does not count as one.
    bool colon = ahead_punct(p, JS_TEXT(":"));
    bool getter = !colon && key_token.type == JS_TOKEN_IDENTIFIER && key_token.length == 3 &&
                  std::memcmp(key_token.text, "get", 3) == 0;
    bool setter = !colon && key_token.type == JS_TOKEN_IDENTIFIER && key_token.length == 3 &&
                  std::memcmp(key_token.text, "set", 3) == 0;
    u16 kind = JS_PROPERTY_VALUE;
    if (getter || setter) {
        kind = getter ? JS_PROPERTY_GET : JS_PROPERTY_SET;
        // The word get or set was read into key as if it were the name; this call fills the same
        // node with the real one.
        s = js_parse_property_key(p, key);
        if (s) return s;
        s = js_expect_punctuator(p, JS_TEXT("("));
        if (s) return s;
        // Stays null for a getter, which takes no parameters and so must have ")" directly after
        // "(".
        JsNodeList* params = nullptr;
        if (setter) {
            // A setter takes exactly one identifier. A second parameter fails at the check for ")"
            // below, since a comma stands there.
            if (ahead_type(p, JS_TOKEN_IDENTIFIER)) {
                params = new_list(p);
                JsNode* param = new_node(p);
                if (!params) return JS_STATUS_NO_LIST;
                if (!param) return JS_STATUS_NO_NODE;
                s = js_parse_variable_identifier(p, param);
                if (s) return s;
                s = append(p, params, param);
                if (s) return s;
            } else {
                // The token is copied before it is consumed so that the error for an empty
                // parameter list can be raised at the ")" itself.
                JsToken after = p->lookahead;
                s = js_expect_punctuator(p, JS_TEXT(")"));
                if (s) return s;
                return js_raise_error(p, &after, JS_ERR_UNEXPECTED_TOKEN);
            }
        }
        s = js_expect_punctuator(p, JS_TEXT(")"));
        if (s) return s;
        s = js_parse_accessor_function(p, params, value);
    } else {
        s = js_expect_punctuator(p, JS_TEXT(":"));
        if (s) return s;
        s = js_parse_assignment(p, value);
    }
    if (s) return s;
    s = js_make_property(p->node_pool, key, value, kind, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

// ---- Functions -------------------------------------------------------------------------------

Status js_parse_accessor_function(JsParser* p, JsNodeList* params, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    // The caller has already read the parameters and their brackets, so the function starts at its
    // body here and is built without a name.
    i32 start = pos(p);
    JsNode* body = new_node(p);
    if (!body) return JS_STATUS_NO_NODE;
    s = js_parse_function_body(p, body);
    if (s) return s;
    s = js_make_function_expression(p->node_pool, nullptr, params, nullptr, body, out,
                                    p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

// Shared by declarations and expressions once the name is dealt with. name is null for an
// anonymous expression, and start comes from the caller so that the range covers the keyword and
// name as well.
static Status parse_function_rest(JsParser* p, JsNode* name, u32 kind, i32 start, JsNode* out) {
    JsNodeList* params = nullptr;
    Status s = js_parse_params(p, &params);
    if (s) return s;
    JsNode* body = new_node(p);
    if (!body) return JS_STATUS_NO_NODE;
    s = js_parse_function_body(p, body);
    if (s) return s;
    s = kind == JS_FUNCTION_DECLARATION
            ? js_make_function_declaration(p->node_pool, name, params, nullptr, body, out,
                                           p->services)
            : js_make_function_expression(p->node_pool, name, params, nullptr, body, out,
                                          p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

Status js_parse_function_declaration(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    i32 start = pos(p);
    s = js_expect_keyword(p, JS_TEXT("function"));
    if (s) return s;
    JsNode* name = new_node(p);
    if (!name) return JS_STATUS_NO_NODE;
    // A declaration must have a name, so it is parsed without first looking for "(", unlike in a
    // function expression.
    s = js_parse_variable_identifier(p, name);
    if (s) return s;
    return parse_function_rest(p, name, JS_FUNCTION_DECLARATION, start, out);
}

Status js_parse_function_expression(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    i32 start = static_cast<i32>(p->lookahead.start);
    Status s = js_expect_keyword(p, JS_TEXT("function"));
    if (s) return s;
    JsNode* name = nullptr;
    // An expression may go unnamed: "(" straight after the keyword leaves name null.
    if (!ahead_punct(p, JS_TEXT("("))) {
        name = new_node(p);
        if (!name) return JS_STATUS_NO_NODE;
        s = js_parse_variable_identifier(p, name);
        if (s) return s;
    }
    return parse_function_rest(p, name, JS_FUNCTION_EXPRESSION, start, out);
}

Status js_parse_params(JsParser* p, JsNodeList** out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    JsNodeList* list = new_list(p);
    if (!list) return JS_STATUS_NO_LIST;
    *out = list;
    // Parameters share the list reader with call arguments, but their items are read as plain
    // identifiers.
    return parse_parenthesised_list(p, list, js_parse_variable_identifier);
}

Status js_parse_function_body(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    i32 start = 0;
    JsNodeList* statements = nullptr;
    Status s = open_braces(p, &start, &statements);
    if (s) return s;
    s = parse_prologue(p, statements);
    if (s) return s;

    // A function body starts afresh: labels, loops and switches around the function are not valid
    // targets for a break or continue inside it. The enclosing state is kept in locals while the
    // body is parsed, which lets functions nest to any depth the parser permits.
    NameSet* labels = p->labels;
    HostPool label_pool = p->label_pool;
    u8 in_function = p->in_function_body;
    u8 in_iteration = p->in_iteration;
    u8 in_switch = p->in_switch;
    p->labels = nullptr;
    p->label_pool = nullptr;
    p->in_iteration = 0;
    p->in_switch = 0;
    p->in_function_body = 1;

    s = parse_elements_to_brace(p, statements);
    if (s) {
        // The body's labels are dropped while p->labels still refers to them. Dropping after the
        // restore would hit the enclosing function's labels instead.
        drop_body_labels(p);
        p->labels = labels;
        p->label_pool = label_pool;
        return s;
    }
    // The status is held and tested only after the saved state is back, so a missing "}" does not
    // leave the body's labels and flags in the parser.
    s = js_expect_punctuator(p, JS_TEXT("}"));
    drop_body_labels(p);
    p->labels = labels;
    p->label_pool = label_pool;
    p->in_function_body = in_function;
    p->in_iteration = in_iteration;
    p->in_switch = in_switch;
    if (s) return s;
    return close_block(p, statements, start, out);
}
