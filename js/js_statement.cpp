// Statement and program grammar, with the error tolerance of the top-level statement loop.
#include <cstring>

#include "js/js_grammar.h"
#include "js/js_grammar_support.h"
#include "text/name_set.h"

using namespace jsg;

namespace {

// Parses a statement with one of the context flags set, putting it back on success.
Status parse_body_with(JsParser* p, u8* flag, JsNode* body) {
    // The old value is saved instead of clearing the flag afterwards, because loops nest: when an
    // inner loop ends, the flag goes back to 1 and a "break" later in the outer body stays legal.
    u8 saved = *flag;
    *flag = 1;
    Status s = js_parse_statement(p, body);
    if (s) return s;
    *flag = saved;
    return 0;
}

// Builds the key under which a label is stored. The span comes from the node pool but points at
// the identifier's own text without copying it. Null means either no payload or a failed
// allocation; the caller reports both as out of memory.
ByteSpan* label_span(JsParser* p, const JsNode* label) {
    const auto* t = static_cast<const JsTextPayload*>(label->payload);
    if (!t) return nullptr;
    auto* span = static_cast<ByteSpan*>(host_pool_alloc(p->node_pool, sizeof(ByteSpan), p->services));
    if (!span) return nullptr;
    span->data = t->text;
    span->length = t->length;
    return span;
}

// Gives repeats_at the lookahead's start and the offset 64 bytes after it. Near the end of the
// source the test is skipped: with a length of 1000 it runs only for positions below 872. The sum
// is made in 64 bits so that it cannot wrap.
bool repeats_at_statement(const JsParser* p, u32 start) {
    if (static_cast<u64>(start) + 128 >= p->length) return false;
    u32 at = p->lookahead.start;
    return repeats_at(p, at, at + 64, at + 64);
}

// Shared by "break" and "continue". It reads the keyword, then an optional label on the same line,
// then the end of the statement, and only at the end checks whether a jump without a label is
// allowed in this place.
Status parse_jump(JsParser* p, JsNode* out, bool is_break) {
    Status s = is_break ? js_expect_keyword(p, JS_TEXT("break"))
                        : js_expect_keyword(p, JS_TEXT("continue"));
    if (s) return s;
    JsNode* label = nullptr;
    // The position is the end of the keyword, so a ";" right there is the lookahead: no label can
    // follow and the line break check is not needed.
    if (before_end(p) && p->source[p->position] == ';') {
        s = js_lex(p, nullptr);
        if (s) return s;
    } else {
        bool crossed = false;
        s = js_peek_line_break(p, &crossed);
        if (s) return s;
        // A line break after the keyword ends the statement. An identifier on the next line then
        // begins a new statement instead of being read as the label, and no semicolon is looked
        // for.
        if (!crossed) {
            if (ahead_type(p, JS_TOKEN_IDENTIFIER)) {
                label = new_node(p);
                if (!label) return JS_STATUS_NO_NODE;
                s = js_parse_variable_identifier(p, label);
                if (s) return s;
                ByteSpan name{};
                if (label->payload) {
                    const auto* t = static_cast<const JsTextPayload*>(label->payload);
                    name.data = t->text;
                    name.length = t->length;
                }
                // A label is in the set only while its own statement is being parsed, so this
                // accepts only jumps to an enclosing label.
                if (!nameset_contains(p->labels, &name)) {
                    return js_raise_error(p, nullptr, JS_ERR_UNKNOWN_LABEL);
                }
            }
            s = js_consume_semicolon(p);
            if (s) return s;
        }
    }
    // Without a label, "break" needs an enclosing loop or switch and "continue" needs a loop. The
    // semicolon has been read by now, so for a lone "break;" at offset 0 the recorded offset is 6.
    // A labelled jump was checked against the label set instead.
    if (!label) {
        if (is_break && !p->in_iteration && !p->in_switch) {
            return js_raise_error(p, nullptr, JS_ERR_ILLEGAL_BREAK);
        }
        if (!is_break && !p->in_iteration) {
            return js_raise_error(p, nullptr, JS_ERR_ILLEGAL_CONTINUE);
        }
    }
    return is_break ? js_make_break(p->node_pool, label, out, p->services)
                    : js_make_continue(p->node_pool, label, out, p->services);
}

}  // namespace

// ---- Program ---------------------------------------------------------------------------------

Status js_parse_program(JsParser* p, JsNode* root) {
    if (!usable(p, root)) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    i32 start = pos(p);
    // Loads the first lookahead. js_lex treats whatever the lookahead holds as the consumed token,
    // so without this step the first call would consume the zeroed record.
    s = js_peek(p);
    if (s) return s;
    JsNodeList* list = new_list(p);
    if (!list) return JS_STATUS_NO_LIST;
    // The status is stored instead of returned at once, so that the statements read before or
    // between errors still become a program node; js_parser_parse judges the stored status later.
    p->parse_status = js_parse_source_elements(p, list);
    // With no statement kept, the root stays all zero and the parse status is the result, which is
    // 0 for a source holding only blank space.
    if (!list->first) return p->parse_status;
    s = js_make_program(p->node_pool, list, root, p->services);
    if (s) return s;
    range_to_now(p, root, start);
    return 0;
}

Status js_parse_source_elements(JsParser* p, JsNodeList* list) {
    if (!usable(p, list)) return JS_STATUS_BAD_STATE;
    Status s = parse_prologue(p, list);
    if (s) return s;
    // The loop's status is that of the last failed attempt: a statement passed over leaves the
    // parse status at its failure even when later statements parse.
    u32 budget = JS_STATEMENT_RETRIES;
    JsNode* element = nullptr;
    bool failed = false;
    Status last_failure = 0;
    while (before_end(p)) {
        // After a failure the same node is filled again, so retries take no further element nodes
        // from the pool.
        if (!failed) {
            element = new_node(p);
            if (!element) return JS_STATUS_NO_NODE;
        }
        s = js_parse_source_element(p, element);
        if (s) {
            // A failed allocation is not retried: the parse ends as out of memory.
            if (js_status_is_memory(s)) {
                p->out_of_memory = 1;
                return s;
            }
            // The budget covers the whole program and successes do not refill it: 20 failures are
            // passed over and the 21st ends the loop. It also guarantees an end when an attempt
            // fails without consuming anything. A nesting count at the limit ends the loop at
            // once.
            if (budget == 0 || p->nesting >= JS_MAX_NESTING) return s;
            budget--;
            failed = true;
            last_failure = s;
            // Nothing is rewound. The next attempt starts at the current lookahead, which can lie
            // in the middle of the failed statement.
            continue;
        }
        failed = false;
        // The node is still empty when the lookahead was the end of input, for instance when only
        // blank space was left after the last statement. There is nothing to append.
        if (element->kind == JS_EMPTY) return 0;
        s = append(p, list, element);
        if (s) return s;
    }
    return last_failure;
}

// Adds to js_parse_statement what that method has no branch for, "let" and "const" declarations.
// At the end of input it returns 0 and leaves the node untouched, where js_parse_statement raises
// an error.
Status js_parse_source_element(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    if (ahead_type(p, JS_TOKEN_EOF)) return 0;
    if (ahead_keyword(p, JS_TEXT("const")) || ahead_keyword(p, JS_TEXT("let"))) {
        return js_parse_lexical_declaration(p, p->lookahead.text, p->lookahead.length, out);
    }
    if (ahead_keyword(p, JS_TEXT("function"))) {
        // This path does not go through js_parse_statement and its guard, so nested function
        // declarations have to be counted here.
        DepthGuard guard(p);
        if (!guard.ok) return JS_STATUS_SYNTAX_ERROR;
        return js_parse_function_declaration(p, out);
    }
    return js_parse_statement(p, out);
}

// ---- Statements ------------------------------------------------------------------------------

Status js_parse_statement(JsParser* p, JsNode* out) {
    // Chooses the grammar rule by the lookahead. Punctuators and keywords with a rule of their own
    // are handled first; whatever remains is parsed as an expression, which may turn out to be a
    // label. A branch that falls through to the end gets its range there, while blocks and
    // function declarations return directly.
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    if (ahead_type(p, JS_TOKEN_EOF)) return js_throw_unexpected(p, &p->lookahead);
    DepthGuard guard(p);
    if (!guard.ok) return JS_STATUS_SYNTAX_ERROR;
    // The position is still the end of the previous token. Skipping blank space first makes the
    // range begin at the statement itself.
    Status s = js_skip_space(p);
    if (s) return s;
    i32 start = pos(p);
    // This is a reference to the live lookahead, so its contents change with each js_lex. Values
    // needed later have to be copied out before the next token is read.
    const JsToken& ahead = p->lookahead;
    bool handled = false;

    if (ahead.type == JS_TOKEN_PUNCTUATOR) {
        if (repeats_at_statement(p, p->position)) {
            // Outside any block this puts the count at the limit, so the loop in
            // js_parse_source_elements gives up instead of spending its retries on the repeated
            // text.
            p->nesting = JS_MAX_NESTING;
            return JS_STATUS_SYNTAX_ERROR;
        }
        if (ahead_punct(p, JS_TEXT(";"))) {
            s = js_lex(p, nullptr);
            if (s) return s;
            js_make_empty_statement(out);
            handled = true;
        } else if (ahead_punct(p, JS_TEXT("{"))) {
            // The limit itself is allowed: going from 47 to 48 passes, going from 48 to 49 is
            // refused.
            if (++p->nesting > JS_MAX_NESTING) return JS_STATUS_SYNTAX_ERROR;
            s = js_parse_block(p, out);
            // Counted down before the status is looked at, so a block that fails inside does not
            // use up a level for the statements after it.
            p->nesting--;
            return s;
        } else if (ahead_punct(p, JS_TEXT("("))) {
            JsNode* expression = new_node(p);
            if (!expression) return JS_STATUS_NO_NODE;
            s = js_parse_expression(p, expression);
            if (s) return s;
            s = js_consume_semicolon(p);
            if (s) return s;
            s = js_make_expression_statement(p->node_pool, expression, out, p->services);
            if (s) return s;
            handled = true;
        }
    } else if (ahead.type == JS_TOKEN_KEYWORD) {
        // Assumed for all keywords and taken back in the last branch, so a keyword without a rule
        // here goes on to the expression path.
        handled = true;
        if (ahead_keyword(p, JS_TEXT("do"))) {
            JsNode* body = new_node(p);
            JsNode* test = new_node(p);
            if (!body || !test) return JS_STATUS_NO_NODE;
            s = js_expect_keyword(p, JS_TEXT("do"));
            // The first failure stays in s and skips all later steps, so the node is built only
            // when every part was read.
            if (!s) s = parse_body_with(p, &p->in_iteration, body);
            if (!s) s = js_expect_keyword(p, JS_TEXT("while"));
            if (!s) s = js_expect_punctuator(p, JS_TEXT("("));
            if (!s) s = js_parse_expression(p, test);
            if (!s) s = js_expect_punctuator(p, JS_TEXT(")"));
            // The semicolon after "do ... while (...)" is optional even on the same line, so
            // js_consume_semicolon, which would demand a line break or "}", is not used.
            if (!s && ahead_punct(p, JS_TEXT(";"))) s = js_lex(p, nullptr);
            if (!s) s = js_make_do_while(p->node_pool, body, test, out, p->services);
        } else if (ahead_keyword(p, JS_TEXT("if"))) {
            s = js_parse_if(p, out);
        } else if (ahead_keyword(p, JS_TEXT("for"))) {
            s = js_parse_for(p, out);
        } else if (ahead_keyword(p, JS_TEXT("try"))) {
            s = js_parse_try(p, out);
        } else if (ahead_keyword(p, JS_TEXT("break"))) {
            s = js_parse_break(p, out);
        } else if (ahead_keyword(p, JS_TEXT("continue"))) {
            s = js_parse_continue(p, out);
        } else if (ahead_keyword(p, JS_TEXT("return"))) {
            s = js_parse_return(p, out);
        } else if (ahead_keyword(p, JS_TEXT("switch"))) {
            s = js_parse_switch(p, out);
        } else if (ahead_keyword(p, JS_TEXT("var"))) {
            // Copied before "var" is consumed, because ahead then describes the next token. The
            // text itself stays readable through the pointer.
            u8* kind = ahead.text;
            u32 kind_length = ahead.length;
            JsNodeList* declarations = new_list(p);
            if (!declarations) return JS_STATUS_NO_LIST;
            s = js_expect_keyword(p, JS_TEXT("var"));
            if (!s) s = js_parse_declarations(p, nullptr, 0, declarations);
            if (!s) s = js_consume_semicolon(p);
            if (!s) {
                s = js_make_variable_declaration(p->node_pool, declarations, kind, kind_length,
                                                 out, p->services);
            }
        } else if (ahead_keyword(p, JS_TEXT("with"))) {
            JsNode* object = new_node(p);
            JsNode* body = new_node(p);
            if (!object || !body) return JS_STATUS_NO_NODE;
            s = js_expect_keyword(p, JS_TEXT("with"));
            if (!s) s = js_expect_punctuator(p, JS_TEXT("("));
            if (!s) s = js_parse_expression(p, object);
            if (!s) s = js_expect_punctuator(p, JS_TEXT(")"));
            if (!s) s = js_parse_statement(p, body);
            if (!s) s = js_make_with(p->node_pool, object, body, out, p->services);
        } else if (ahead_keyword(p, JS_TEXT("throw"))) {
            JsNode* argument = new_node(p);
            if (!argument) return JS_STATUS_NO_NODE;
            s = js_expect_keyword(p, JS_TEXT("throw"));
            if (s) return s;
            bool crossed = false;
            // JavaScript allows no line break between "throw" and its expression. The check has to
            // come before the expression is parsed, while the position is still the end of the
            // keyword. "return" differs: there a line break just ends the statement.
            s = js_peek_line_break(p, &crossed);
            if (s) return s;
            if (crossed) return js_raise_error(p, nullptr, JS_ERR_NEWLINE_AFTER_THROW);
            s = js_parse_expression(p, argument);
            if (!s) s = js_consume_semicolon(p);
            if (!s) s = js_make_throw(p->node_pool, argument, out, p->services);
        } else if (ahead_keyword(p, JS_TEXT("while"))) {
            JsNode* test = new_node(p);
            JsNode* body = new_node(p);
            if (!test || !body) return JS_STATUS_NO_NODE;
            s = js_expect_keyword(p, JS_TEXT("while"));
            if (!s) s = js_expect_punctuator(p, JS_TEXT("("));
            if (!s) s = js_parse_expression(p, test);
            if (!s) s = js_expect_punctuator(p, JS_TEXT(")"));
            if (!s) s = parse_body_with(p, &p->in_iteration, body);
            if (!s) s = js_make_while(p->node_pool, test, body, out, p->services);
        } else if (ahead_keyword(p, JS_TEXT("debugger"))) {
            s = js_expect_keyword(p, JS_TEXT("debugger"));
            if (!s) s = js_consume_semicolon(p);
            if (!s) s = js_make_debugger(out);
        } else if (ahead_keyword(p, JS_TEXT("function"))) {
            // Reached for a function in statement position, such as the body of an "if". The guard
            // taken at the top of this call already counts it.
            return js_parse_function_declaration(p, out);
        } else {
            handled = false;
        }
        if (s) return s;
    }

    if (!handled) {
        JsNode* expression = new_node(p);
        if (!expression) return JS_STATUS_NO_NODE;
        s = js_parse_expression(p, expression);
        if (s) return s;
        // A label is recognised only after the fact: the expression is parsed first, and if it is
        // a single identifier followed by ":", it becomes the label.
        if (expression->kind == JS_IDENTIFIER && ahead_punct(p, JS_TEXT(":"))) {
            s = js_lex(p, nullptr);
            if (s) return s;
            ByteSpan* name = label_span(p, expression);
            if (!name) return JS_STATUS_NO_MEMORY;
            // The set in force can be null, so one is made before the first lookup and insertion.
            if (!p->labels) {
                s = make_body_labels(p);
                if (s) return s;
            }
            // Only enclosing labels clash: "a: a: x;" is refused, while "a: x; a: y;" passes
            // because the first "a" is removed once its body is parsed.
            if (nameset_contains(p->labels, name)) {
                return js_raise_error(p, nullptr, JS_ERR_LABEL_REDECLARED);
            }
            // Kept in a local so that the name is removed from the very set it was added to,
            // whatever p->labels points to after the body.
            NameSet* labels = p->labels;
            s = nameset_put(labels, name, 1, p->label_pool, p->services);
            if (s) return JS_STATUS_NO_MEMORY;
            JsNode* body = new_node(p);
            if (!body) return JS_STATUS_NO_NODE;
            s = js_parse_statement(p, body);
            if (s) return s;
            // The label's scope ends with its body, so a later "break a" outside it is an unknown
            // label.
            nameset_remove(labels, name);
            s = js_make_labeled(p->node_pool, expression, body, out, p->services);
        } else {
            s = js_consume_semicolon(p);
            if (s) return s;
            s = js_make_expression_statement(p->node_pool, expression, out, p->services);
        }
        if (s) return s;
    }
    range_to_now(p, out, start);
    return 0;
}

// open_braces supplies the start and the list, which close_block needs for the finished node. The
// closing brace is checked here, so a block cut off by the end of the source fails instead of
// being closed early.
Status js_parse_block(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    i32 start = 0;
    JsNodeList* statements = nullptr;
    Status s = open_braces(p, &start, &statements);
    if (!s) s = parse_elements_to_brace(p, statements);
    if (!s) s = js_expect_punctuator(p, JS_TEXT("}"));
    if (s) return s;
    return close_block(p, statements, start, out);
}

Status js_parse_if(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    JsNode* test = new_node(p);
    JsNode* consequent = new_node(p);
    // Created even when no "else" follows, in which case it is passed on still empty.
    JsNode* alternate = new_node(p);
    if (!test || !consequent || !alternate) return JS_STATUS_NO_NODE;
    Status s = js_expect_keyword(p, JS_TEXT("if"));
    if (!s) s = js_expect_punctuator(p, JS_TEXT("("));
    if (!s) s = js_parse_expression(p, test);
    if (!s) s = js_expect_punctuator(p, JS_TEXT(")"));
    if (!s) s = js_parse_statement(p, consequent);
    // A nested "if" in the consequent has already looked for its own "else" by now, so in "if (a)
    // if (b) x; else y;" the "else" belongs to the inner one.
    if (!s && ahead_keyword(p, JS_TEXT("else"))) {
        s = js_lex(p, nullptr);
        if (!s) s = js_parse_statement(p, alternate);
    }
    if (s) return s;
    return js_make_if(p->node_pool, test, consequent, alternate, out, p->services);
}

// Handles both loop forms. The head is read up to the point where either "in" or the first ";"
// decides the form; init then serves as the left side of a for-in or as the first part of an
// ordinary loop. In "for (;;)" init, test and update all stay null.
Status js_parse_for(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_expect_keyword(p, JS_TEXT("for"));
    if (!s) s = js_expect_punctuator(p, JS_TEXT("("));
    if (s) return s;
    JsNode* init = nullptr;
    JsNode* test = nullptr;
    JsNode* update = nullptr;
    JsNode* right = nullptr;
    bool for_in = false;

    if (ahead_punct(p, JS_TEXT(";"))) {
        s = js_lex(p, nullptr);
        if (s) return s;
    } else if (ahead_keyword(p, JS_TEXT("var")) || ahead_keyword(p, JS_TEXT("let"))) {
        // Keeps "in" from being read as a binary operator. Otherwise "x in o" in "for (x in o)"
        // would be swallowed as one expression and the loop form could not be told.
        p->allow_in = 0;
        i32 start = pos(p);
        JsToken keyword;
        s = js_lex(p, &keyword);
        if (s) return s;
        JsNodeList* declarations = new_list(p);
        init = new_node(p);
        if (!declarations) return JS_STATUS_NO_LIST;
        if (!init) return JS_STATUS_NO_NODE;
        s = js_parse_declarations(p, nullptr, 0, declarations);
        if (s) return s;
        s = js_make_variable_declaration(p->node_pool, declarations, keyword.text, keyword.length,
                                         init, p->services);
        if (s) return s;
        range_to_now(p, init, start);
        // Switched back on before the rest of the head is read, since "in" is an ordinary operator
        // in the test, the update, the right side and the body.
        p->allow_in = 1;
        // A for-in takes a single declarator. "for (var a, b in o)" goes to the other branch and
        // fails there because ";" is missing.
        if (declarations->count == 1 && ahead_keyword(p, JS_TEXT("in"))) {
            for_in = true;
        } else {
            s = js_expect_punctuator(p, JS_TEXT(";"));
            if (s) return s;
        }
    } else {
        p->allow_in = 0;
        init = new_node(p);
        if (!init) return JS_STATUS_NO_NODE;
        s = js_parse_expression(p, init);
        if (s) return s;
        p->allow_in = 1;
        if (ahead_keyword(p, JS_TEXT("in"))) {
            // The expression was parsed without knowing that it would be assigned to, so its form
            // is checked only now that "in" has been seen.
            if (!js_is_assign_target(init)) {
                return js_raise_error(p, nullptr, JS_ERR_INVALID_FOR_IN_TARGET);
            }
            for_in = true;
        } else {
            s = js_expect_punctuator(p, JS_TEXT(";"));
            if (s) return s;
        }
    }

    if (for_in) {
        s = js_lex(p, nullptr);
        if (s) return s;
        right = new_node(p);
        if (!right) return JS_STATUS_NO_NODE;
        s = js_parse_expression(p, right);
        if (s) return s;
    } else {
        // The first ";" is already consumed on each path that leads here. Test and update are
        // parsed only when their closing ";" or ")" does not follow at once.
        if (!ahead_punct(p, JS_TEXT(";"))) {
            test = new_node(p);
            if (!test) return JS_STATUS_NO_NODE;
            s = js_parse_expression(p, test);
            if (s) return s;
        }
        s = js_expect_punctuator(p, JS_TEXT(";"));
        if (s) return s;
        if (!ahead_punct(p, JS_TEXT(")"))) {
            update = new_node(p);
            if (!update) return JS_STATUS_NO_NODE;
            s = js_parse_expression(p, update);
            if (s) return s;
        }
    }

    s = js_expect_punctuator(p, JS_TEXT(")"));
    if (s) return s;
    JsNode* body = new_node(p);
    if (!body) return JS_STATUS_NO_NODE;
    s = parse_body_with(p, &p->in_iteration, body);
    if (s) return s;
    if (for_in) return js_make_for_in(p->node_pool, init, right, body, out, p->services);
    return js_make_for(p->node_pool, init, test, update, body, out, p->services);
}

Status js_parse_return(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_expect_keyword(p, JS_TEXT("return"));
    if (s) return s;
    // Checked after the keyword is consumed, so a retry by the top-level loop continues behind
    // "return" instead of meeting it again.
    if (!p->in_function_body) return js_raise_error(p, nullptr, JS_ERR_ILLEGAL_RETURN);
    JsNode* argument = nullptr;
    u32 at = p->position;
    // A shortcut for the common "return x": one space and then the start of an identifier means
    // that an argument follows on the same line, so the line break scan is skipped. The bound on
    // at + 1 keeps the second read inside the source.
    bool space_then_name = at + 1 < p->length && p->source[at] == ' ' &&
                           js_is_identifier_start(p->source[at + 1]);
    bool parse = space_then_name;
    if (!space_then_name) {
        bool crossed = false;
        s = js_peek_line_break(p, &crossed);
        if (s) return s;
        // A line break ends the statement, so "return" followed by "x" on the next line gives a
        // return without an argument and a separate statement "x".
        if (crossed) return js_make_return(p->node_pool, nullptr, out, p->services);
        parse = !ahead_punct(p, JS_TEXT(";")) && !ahead_punct(p, JS_TEXT("}")) &&
                !ahead_type(p, JS_TOKEN_EOF);
    }
    if (parse) {
        argument = new_node(p);
        if (!argument) return JS_STATUS_NO_NODE;
        s = js_parse_expression(p, argument);
        if (s) return s;
    }
    s = js_consume_semicolon(p);
    if (s) return s;
    return js_make_return(p->node_pool, argument, out, p->services);
}

Status js_parse_break(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    return parse_jump(p, out, true);
}

Status js_parse_continue(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    return parse_jump(p, out, false);
}

Status js_parse_switch(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    JsNode* discriminant = new_node(p);
    JsNodeList* cases = new_list(p);
    if (!discriminant) return JS_STATUS_NO_NODE;
    if (!cases) return JS_STATUS_NO_LIST;
    Status s = js_expect_keyword(p, JS_TEXT("switch"));
    if (!s) s = js_expect_punctuator(p, JS_TEXT("("));
    if (!s) s = js_parse_expression(p, discriminant);
    if (!s) s = js_expect_punctuator(p, JS_TEXT(")"));
    if (!s) s = js_expect_punctuator(p, JS_TEXT("{"));
    if (s) return s;
    if (ahead_punct(p, JS_TEXT("}"))) {
        s = js_lex(p, nullptr);
        if (s) return s;
        return js_make_switch(p->node_pool, discriminant, cases, out, p->services);
    }
    // Saved because switches nest: after an inner switch the outer one must still allow "break".
    u8 in_switch = p->in_switch;
    p->in_switch = 1;
    bool seen_default = false;
    // Also stops at the end of the source; the missing "}" is then reported by the expect call
    // after the loop.
    while (before_end(p) && !ahead_punct(p, JS_TEXT("}"))) {
        JsNode* clause = new_node(p);
        if (!clause) return JS_STATUS_NO_NODE;
        s = js_parse_switch_case(p, clause);
        if (s) return s;
        auto* pl = static_cast<JsSwitchCasePayload*>(clause->payload);
        // A clause without a test is the default clause, and a switch may have only one, at any
        // place among the cases.
        if (pl && !pl->test) {
            if (seen_default) return js_raise_error(p, nullptr, JS_ERR_MULTIPLE_DEFAULTS);
            seen_default = true;
        }
        s = append(p, cases, clause);
        if (s) return s;
    }
    p->in_switch = in_switch;
    s = js_expect_punctuator(p, JS_TEXT("}"));
    if (s) return s;
    return js_make_switch(p->node_pool, discriminant, cases, out, p->services);
}

Status js_parse_switch_case(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    i32 start = pos(p);
    JsNode* test = nullptr;
    if (ahead_keyword(p, JS_TEXT("default"))) {
        s = js_lex(p, nullptr);
    } else {
        test = new_node(p);
        if (!test) return JS_STATUS_NO_NODE;
        s = js_expect_keyword(p, JS_TEXT("case"));
        if (!s) s = js_parse_expression(p, test);
    }
    if (!s) s = js_expect_punctuator(p, JS_TEXT(":"));
    if (s) return s;
    JsNodeList* consequent = new_list(p);
    if (!consequent) return JS_STATUS_NO_LIST;
    // The word or brace that ends the clause is left in the lookahead for js_parse_switch to act
    // on. In "case 1: case 2: x;" the first clause therefore gets an empty list.
    while (before_end(p) && !ahead_punct(p, JS_TEXT("}")) && !ahead_keyword(p, JS_TEXT("default")) &&
           !ahead_keyword(p, JS_TEXT("case"))) {
        JsNode* statement = new_node(p);
        if (!statement) return JS_STATUS_NO_NODE;
        s = js_parse_statement(p, statement);
        if (s) return s;
        s = append(p, consequent, statement);
        if (s) return s;
    }
    s = js_make_switch_case(p->node_pool, test, consequent, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

Status js_parse_try(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    JsNode* block = new_node(p);
    JsNodeList* handlers = new_list(p);
    if (!block) return JS_STATUS_NO_NODE;
    if (!handlers) return JS_STATUS_NO_LIST;
    Status s = js_expect_keyword(p, JS_TEXT("try"));
    if (!s) s = js_parse_block(p, block);
    if (s) return s;
    bool has_catch = false;
    JsNode* finalizer = nullptr;
    if (ahead_keyword(p, JS_TEXT("catch"))) {
        // Moves from the end of the try block to the word "catch", so that the clause's range
        // starts there: in "try {} catch" the position goes from 6 to 7.
        s = js_skip_space(p);
        if (s) return s;
        i32 start = pos(p);
        s = js_expect_keyword(p, JS_TEXT("catch"));
        if (!s) s = js_expect_punctuator(p, JS_TEXT("("));
        if (s) return s;
        // An empty "catch ()" is refused here, before nodes are taken for the clause.
        if (ahead_punct(p, JS_TEXT(")"))) return js_throw_unexpected(p, &p->lookahead);
        JsNode* param = new_node(p);
        JsNode* body = new_node(p);
        JsNode* clause = new_node(p);
        if (!param || !body || !clause) return JS_STATUS_NO_NODE;
        s = js_parse_variable_identifier(p, param);
        if (!s) s = js_expect_punctuator(p, JS_TEXT(")"));
        if (!s) s = js_parse_block(p, body);
        if (!s) s = js_make_catch(p->node_pool, param, body, clause, p->services);
        if (s) return s;
        range_to_now(p, clause, start);
        s = append(p, handlers, clause);
        if (s) return s;
        has_catch = true;
    }
    if (ahead_keyword(p, JS_TEXT("finally"))) {
        s = js_lex(p, nullptr);
        if (s) return s;
        finalizer = new_node(p);
        if (!finalizer) return JS_STATUS_NO_NODE;
        s = js_parse_block(p, finalizer);
        if (s) return s;
    }
    // A try block needs at least one of the two. With only "finally" the handler list is passed on
    // empty, not null.
    if (!has_catch && !finalizer) return js_raise_error(p, nullptr, JS_ERR_NO_CATCH_OR_FINALLY);
    return js_make_try(p->node_pool, block, nullptr, handlers, finalizer, out, p->services);
}

// ---- Declarations ----------------------------------------------------------------------------

Status js_parse_lexical_declaration(JsParser* p, u8* kind, u32 kind_length, JsNode* out) {
    if (!usable(p, out) || !kind || !kind_length) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    i32 start = pos(p);
    JsNodeList* declarations = new_list(p);
    if (!declarations) return JS_STATUS_NO_LIST;
    // The expected text is the one the caller took from the lookahead, so one call serves "let"
    // and "const".
    s = js_expect_keyword(p, reinterpret_cast<const char*>(kind), kind_length);
    if (!s) s = js_parse_declarations(p, kind, kind_length, declarations);
    if (!s) s = js_consume_semicolon(p);
    if (!s) {
        s = js_make_variable_declaration(p->node_pool, declarations, kind, kind_length, out,
                                         p->services);
    }
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}

Status js_parse_declarations(JsParser* p, u8* kind, u32 kind_length, JsNodeList* list) {
    if (!usable(p, list)) return JS_STATUS_BAD_STATE;
    // Only "const" makes the initialiser compulsory: "const a;" then fails on the missing "=",
    // while "let a;" gives a declarator with a null init. Callers that pass a null kind get the
    // optional form.
    bool is_const = kind && kind_length == 5 && std::memcmp(kind, "const", 5) == 0;
    for (;;) {
        Status s = js_skip_space(p);
        if (s) return s;
        i32 start = pos(p);
        JsNode* declarator = new_node(p);
        JsNode* name = new_node(p);
        if (!declarator || !name) return JS_STATUS_NO_NODE;
        s = js_parse_variable_identifier(p, name);
        if (s) return s;
        JsNode* init = nullptr;
        if (is_const || ahead_punct(p, JS_TEXT("="))) {
            s = js_expect_punctuator(p, JS_TEXT("="));
            if (s) return s;
            init = new_node(p);
            if (!init) return JS_STATUS_NO_NODE;
            // Parses an assignment rather than a full expression, because the comma has to stay a
            // separator: "a = 1, b = 2" must give two declarators, not one sequence.
            s = js_parse_assignment(p, init);
            if (s) return s;
        }
        s = js_make_variable_declarator(p->node_pool, name, init, declarator, p->services);
        if (s) return s;
        range_to_now(p, declarator, start);
        s = append(p, list, declarator);
        if (s) return s;
        if (!ahead_punct(p, JS_TEXT(","))) return 0;
        s = js_lex(p, nullptr);
        if (s) return s;
        // When the source stops right after a comma, the list ends with the declarators read so
        // far.
        if (!before_end(p)) return 0;
    }
}

// Reads one plain name, for declarators, catch parameters and jump labels. A reserved word makes
// js_throw_unexpected return 0, and the node then stays empty without a payload, so callers have
// to test the payload before they read the name from it.
Status js_parse_variable_identifier(JsParser* p, JsNode* out) {
    if (!usable(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    i32 start = pos(p);
    JsToken t;
    s = js_lex(p, &t);
    if (s) return s;
    if (t.type != JS_TOKEN_IDENTIFIER) return js_throw_unexpected(p, &t);
    s = js_make_identifier(p->node_pool, &t, out, p->services);
    if (s) return s;
    range_to_now(p, out, start);
    return 0;
}
