// Debugging aid: text dumps of the token stream and of the syntax tree.
#include "js/js_tree_print.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns JavaScript tokens and syntax trees into indented text for debugging. The token dump drives
// the scanner over a source buffer with its own parser state until end of input or an error. The
// tree dump starts at a root node and recurses through small helpers, all appending to one string,
// with the depth passed down to set the indentation. A node's kind decides how its untyped payload
// is read, and the two name tables are indexed by enum value, so both depend on the enums'
// numbering.
const char* const kKindNames[] = {
    "Empty",           "Assignment",     "Array",         "Block",           "Binary",
    "Break",           "Call",           "Catch",         "Conditional",     "Continue",
    "DoWhile",         "Debugger",       "EmptyStatement", "ExpressionStatement", "For",
    "ForIn",           "FunctionDeclaration", "FunctionExpression", "Identifier", "If",
    "Literal",         "Labeled",        "Logical",       "Member",          "New",
    "Object",          "Program",        "Property",      "Return",          "Sequence",
    "Switch",          "SwitchCase",     "This",          "Throw",           "Try",
    "Unary",           "Update",         "VariableDeclaration", "VariableDeclarator", "While",
    "With",            "ChainHead",      "BinaryChain",
};

// Only the number of entries is checked here. Two swapped names still compile, so a new kind needs
// its name at the same position as its enum value.
static_assert(sizeof(kKindNames) / sizeof(kKindNames[0]) == 43, "one name per kind value");

// The length is explicit, so the text needs no terminating zero. With null text nothing is
// appended, whatever the length says.
void append_text(std::string* out, const u8* text, u32 length) {
    if (text) out->append(reinterpret_cast<const char*>(text), length);
}

// Two ints of at most 11 characters each, the space and the dash make 24 characters, so 32 bytes
// are enough.
void append_range(std::string* out, const JsNode* n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %d-%d", n->start, n->end);
    out->append(buf);
}

// Declared ahead because the two helpers below call it and it calls them back for the children.
void dump(const JsNode* n, int depth, std::string* out);

// A null list prints nothing, like an empty one. Each cell must carry a node, because dump reads
// it without a null check.
void dump_list(const JsNodeList* list, int depth, std::string* out) {
    if (!list) return;
    for (const JsNodeListCell* c = list->first; c; c = c->next) dump(c->node, depth, out);
}

// A missing child leaves no line and no placeholder. A For node with a null init therefore shows
// its test first, and the reader can't tell the slots apart from the dump alone.
void dump_child(const JsNode* n, int depth, std::string* out) {
    if (n) dump(n, depth, out);
}

void dump(const JsNode* n, int depth, std::string* out) {
    // Two spaces per level: a node at depth 3 starts after 6 spaces.
    out->append(static_cast<size_t>(depth) * 2, ' ');
    out->append(js_kind_name(n->kind));
    // This kind ends after its name; neither its range nor its payload is read.
    if (n->kind == JS_EMPTY) {
        out->push_back('\n');
        return;
    }
    append_range(out, n);
    int d = depth + 1;
    // The payload is a void pointer, so the compiler can't check the casts below. Each case must
    // name the struct that the node's kind really carries, and kinds sharing a case must share
    // that struct.
    const void* pl = n->payload;
    if (!pl) {
        out->push_back('\n');
        return;
    }
    // The kinds handled here add text to the header line, so each case ends the line itself and
    // returns. The others break out to the shared newline and the second switch.
    switch (n->kind) {
        case JS_IDENTIFIER:
        case JS_LITERAL: {
            auto* t = static_cast<const JsTextPayload*>(pl);
            out->push_back(' ');
            append_text(out, t->text, t->length);
            if (t->escape) out->append(" (escaped)");
            out->push_back('\n');
            return;
        }
        case JS_ASSIGNMENT_EXPRESSION:
        case JS_BINARY_EXPRESSION: {
            auto* a = static_cast<const JsAssignmentPayload*>(pl);
            out->push_back(' ');
            append_text(out, a->op, a->op_length);
            out->push_back('\n');
            dump_child(a->left, d, out);
            dump_child(a->right, d, out);
            return;
        }
        case JS_UNARY_EXPRESSION:
        case JS_UPDATE_EXPRESSION: {
            auto* u = static_cast<const JsUnaryPayload*>(pl);
            out->push_back(' ');
            append_text(out, u->op, u->op_length);
            out->append(u->prefix ? " prefix\n" : " postfix\n");
            dump_child(u->argument, d, out);
            return;
        }
        case JS_LOGICAL_EXPRESSION:
        case JS_BINARY_CHAIN: {
            auto* c = static_cast<const JsChainPayload*>(pl);
            // Operators go on the header line first and operands follow as children. Items holding
            // (no operator, a), (+, b) and (-, c) give " + -" and then a, b and c; an item without
            // an operator is skipped only in this first pass.
            for (const JsChainItem* it = c->first; it; it = it->next) {
                if (!it->op) continue;
                out->push_back(' ');
                append_text(out, it->op, it->op_length);
            }
            out->push_back('\n');
            for (const JsChainItem* it = c->first; it; it = it->next) dump_child(it->operand, d, out);
            // Runs belong to the chain rather than to an item, so they come after all the
            // operands, with each literal one level deeper than an operand.
            for (const JsStringRun* r = c->runs; r; r = r->next) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%*sRun %d\n", d * 2, "", r->count);
                out->append(buf);
                dump_child(r->literal, d + 1, out);
            }
            return;
        }
        case JS_MEMBER_EXPRESSION: {
            auto* m = static_cast<const JsMemberPayload*>(pl);
            out->append(m->computed ? " [\n" : " .\n");
            dump_child(m->object, d, out);
            dump_child(m->property, d, out);
            return;
        }
        case JS_PROPERTY: {
            auto* p = static_cast<const JsPropertyPayload*>(pl);
            out->append(p->kind == JS_PROPERTY_GET   ? " get\n"
                        : p->kind == JS_PROPERTY_SET ? " set\n"
                                                     : "\n");
            dump_child(p->key, d, out);
            dump_child(p->value, d, out);
            return;
        }
        case JS_VARIABLE_DECLARATION: {
            auto* v = static_cast<const JsVariableDeclarationPayload*>(pl);
            // Unlike the node's numeric kind, this one is a text pointer with its own length, and
            // it may be null.
            if (v->kind) {
                out->push_back(' ');
                append_text(out, v->kind, v->kind_length);
            }
            out->push_back('\n');
            dump_list(v->declarations, d, out);
            return;
        }
        default: break;
    }
    out->push_back('\n');
    switch (n->kind) {
        case JS_ARRAY_EXPRESSION:
        case JS_BLOCK_STATEMENT:
        case JS_OBJECT_EXPRESSION:
        case JS_PROGRAM:
        case JS_SEQUENCE_EXPRESSION:
            dump_list(static_cast<const JsListPayload*>(pl)->list, d, out);
            break;
        case JS_BREAK_STATEMENT:
        case JS_CONTINUE_STATEMENT:
            dump_child(static_cast<const JsJumpPayload*>(pl)->label, d, out);
            break;
        case JS_CALL_EXPRESSION:
        case JS_NEW_EXPRESSION: {
            auto* c = static_cast<const JsCallPayload*>(pl);
            dump_child(c->callee, d, out);
            dump_list(c->arguments, d, out);
            break;
        }
        case JS_CATCH_CLAUSE: {
            auto* c = static_cast<const JsCatchPayload*>(pl);
            dump_child(c->param, d, out);
            dump_child(c->body, d, out);
            break;
        }
        case JS_CONDITIONAL_EXPRESSION:
        case JS_IF_STATEMENT: {
            auto* c = static_cast<const JsConditionalPayload*>(pl);
            dump_child(c->test, d, out);
            dump_child(c->consequent, d, out);
            dump_child(c->alternate, d, out);
            break;
        }
        case JS_DO_WHILE_STATEMENT: {
            auto* w = static_cast<const JsDoWhilePayload*>(pl);
            // The body comes before the test, as in the source; a While node prints them the other
            // way round.
            dump_child(w->body, d, out);
            dump_child(w->test, d, out);
            break;
        }
        case JS_EXPRESSION_STATEMENT:
        case JS_RETURN_STATEMENT:
        case JS_THROW_STATEMENT:
            dump_child(static_cast<const JsExpressionPayload*>(pl)->expression, d, out);
            break;
        case JS_FOR_STATEMENT: {
            auto* f = static_cast<const JsForPayload*>(pl);
            dump_child(f->init, d, out);
            dump_child(f->test, d, out);
            dump_child(f->update, d, out);
            dump_child(f->body, d, out);
            break;
        }
        case JS_FOR_IN_STATEMENT: {
            auto* f = static_cast<const JsForInPayload*>(pl);
            dump_child(f->left, d, out);
            dump_child(f->right, d, out);
            dump_child(f->body, d, out);
            break;
        }
        case JS_FUNCTION_DECLARATION:
        case JS_FUNCTION_EXPRESSION: {
            auto* f = static_cast<const JsFunctionPayload*>(pl);
            // Name, parameters and body share one depth, so without a name the first child line
            // can be a parameter.
            dump_child(f->name, d, out);
            dump_list(f->params, d, out);
            dump_child(f->body, d, out);
            break;
        }
        case JS_LABELED_STATEMENT: {
            auto* l = static_cast<const JsLabeledPayload*>(pl);
            dump_child(l->label, d, out);
            dump_child(l->body, d, out);
            break;
        }
        case JS_SWITCH_STATEMENT: {
            auto* s = static_cast<const JsSwitchPayload*>(pl);
            dump_child(s->discriminant, d, out);
            dump_list(s->cases, d, out);
            break;
        }
        case JS_SWITCH_CASE: {
            auto* s = static_cast<const JsSwitchCasePayload*>(pl);
            // With a null test, the case's statements directly follow its header.
            dump_child(s->test, d, out);
            dump_list(s->consequent, d, out);
            break;
        }
        case JS_TRY_STATEMENT: {
            auto* t = static_cast<const JsTryPayload*>(pl);
            dump_child(t->block, d, out);
            dump_list(t->handlers, d, out);
            dump_child(t->finalizer, d, out);
            break;
        }
        case JS_VARIABLE_DECLARATOR: {
            auto* v = static_cast<const JsVariableDeclaratorPayload*>(pl);
            dump_child(v->name, d, out);
            dump_child(v->init, d, out);
            break;
        }
        case JS_WHILE_STATEMENT: {
            auto* w = static_cast<const JsWhilePayload*>(pl);
            dump_child(w->test, d, out);
            dump_child(w->body, d, out);
            break;
        }
        case JS_WITH_STATEMENT: {
            auto* w = static_cast<const JsWithPayload*>(pl);
            dump_child(w->object, d, out);
            dump_child(w->body, d, out);
            break;
        }
        default: break;
    }
}

}  // namespace

const char* js_kind_name(u32 kind) {
    // The check and the subtraction need JS_EMPTY to be the lowest kind, JS_BINARY_CHAIN the
    // highest, and no gaps between them. JS_EMPTY + 2, for example, gives "Array".
    if (kind < JS_EMPTY || kind > JS_BINARY_CHAIN) return "?";
    return kKindNames[kind - JS_EMPTY];
}

const char* js_token_type_name(i32 type) {
    // Indexed directly by token type, so type 5 gives "null". The type is signed, hence the extra
    // test for negative values below.
    static const char* const kNames[] = {"none",   "boolean", "eof",         "identifier",
                                         "keyword", "null",   "number",      "punctuator",
                                         "string"};
    if (type < 0 || type > JS_TOKEN_STRING) return "?";
    return kNames[type];
}

// Returns one line per token, the end-of-input token included. On a scan error, the lines so far
// are kept and a final line gives the error code and offset.
std::string js_dump_tokens(const u8* source, u32 length) {
    std::string out;
    // One parser object serves the whole loop, since the scanner keeps its position there between
    // calls. Fields not set below stay zero.
    JsParser p{};
    p.source = const_cast<u8*>(source);
    p.length = length;
    p.line = 1;
    p.allow_in = 1;
    for (;;) {
        // A fresh zeroed token each time keeps text or an escape flag from the previous one out of
        // this line.
        JsToken t{};
        Status s = js_scan_token(&p, &t);
        char buf[64];
        if (s) {
            std::snprintf(buf, sizeof buf, "error %d at %u\n", p.error_code, p.error_offset);
            out.append(buf);
            return out;
        }
        // Only the type name and two offsets go through the fixed buffer. Token text can be of any
        // length, so it is appended straight to the string.
        std::snprintf(buf, sizeof buf, "%s %u-%u", js_token_type_name(t.type), t.start, t.end);
        out.append(buf);
        if (t.text) {
            out.push_back(' ');
            append_text(&out, t.text, t.length);
        }
        if (t.escape) out.append(" (escaped)");
        out.push_back('\n');
        if (t.type == JS_TOKEN_EOF) return out;
    }
}

// A null node gives an empty string; otherwise the root is printed without indentation.
std::string js_dump_tree(const JsNode* node) {
    std::string out;
    if (node) dump(node, 0, &out);
    return out;
}
