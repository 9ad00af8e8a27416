// Parser frame: lifecycle and results, the statement loop's error tolerance, node lists and node
// helpers, and allocation failures.
#include "tests/js/js_test_support.h"

namespace {

// Checks what callers can rely on from the parser by driving it at two levels. Most tests run a
// whole source text and then compare the dumped tree with parse_status and the error fields,
// because a parse can return STATUS_OK and still have recorded a syntax error. Others fill in a
// parser by hand and call the token, list or node functions directly, which needs source and
// length set before the first peek. The allocation tests arm a host fault, run one call, clear the
// fault and compare the leak count with a baseline taken earlier.
class JsParserTest : public JsTest {};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(JsParserTest, LifecycleArguments) {
    JsParser* p = nullptr;
    EXPECT_EQ(js_parser_create(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_parser_create(&p, nullptr), STATUS_BAD_ARGUMENT);
    ASSERT_EQ(js_parser_create(&p, services), STATUS_OK);
    EXPECT_EQ(p->line, 1);
    EXPECT_EQ(p->allow_in, 1);
    ByteSpan empty = hold("");
    EXPECT_EQ(js_parser_parse(p, &empty), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_parser_parse(p, nullptr), STATUS_BAD_ARGUMENT);
    // A length without data is refused just like an empty span, so both halves of the span are
    // checked before scanning starts.
    ByteSpan no_data{nullptr, 3};
    EXPECT_EQ(js_parser_parse(p, &no_data), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_parser_parse(nullptr, &empty), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_parser_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_parser_destroy(p, services), STATUS_OK);

    // Every allocation of the creation may fail; nothing is left behind.
    const u64 base = test_host_leaks(host);
    // Creation makes at least three allocations, since arming the fault at 1, 2 or 3 must each
    // time give STATUS_NO_MEMORY. The leak count is compared per round, so a cleanup path that
    // misses an earlier allocation shows up at its own n.
    for (u64 n = 1; n <= 3; ++n) {
        test_host_fail_allocation(host, n);
        JsParser* q = nullptr;
        EXPECT_EQ(js_parser_create(&q, services), STATUS_NO_MEMORY) << n;
        EXPECT_EQ(q, nullptr);
        test_host_clear_faults(host);
        EXPECT_EQ(test_host_leaks(host), base) << n;
    }
}

TEST_F(JsParserTest, ProgramResults) {
    // Only blanks and comments: success, root left all zero.
    EXPECT_EQ(parse("  /* a */ // b\n <!-- c\n"), STATUS_OK);
    // A zero kind is how a caller tells an empty program from a parsed one, as the status is
    // STATUS_OK in both cases.
    EXPECT_EQ(parser->root.kind, 0u);
    EXPECT_EQ(parser->root.payload, nullptr);
    EXPECT_EQ(parser->root.start, 0);

    // An unterminated block comment at the start fails at once.
    EXPECT_EQ(parse("/* open"), JS_STATUS_PARSE_FAILED);
    EXPECT_EQ(parser->error_code, JS_ERR_UNEXPECTED_TOKEN);

    // A NUL byte ends the program.
    EXPECT_EQ(tree(std::string("a;\0 @@@", 7)),
              "Program 0-2\n  ExpressionStatement 0-2\n    Identifier 0-1 a\n");
    // The @ bytes start no token and would leave a syntax error here if the scanner went past the
    // NUL.
    EXPECT_EQ(parser->parse_status, 0u);
}

TEST_F(JsParserTest, BrokenStatementInTheMiddleIsPassedOver) {
    EXPECT_EQ(tree("a = 1;\nb = ;\nc = 3;"),
              "Program 0-19\n"
              "  ExpressionStatement 0-6\n"
              "    Assignment 0-5 =\n"
              "      Identifier 0-1 a\n"
              "      Literal 4-4 1\n"
              "  ExpressionStatement 13-19\n"
              "    Assignment 13-18 =\n"
              "      Identifier 13-14 c\n"
              "      Literal 17-17 3\n");
    // The error of the skipped statement at 7-12 stays recorded although the later one parsed and
    // the root reaches 19. A caller that needs a faultless parse must test parse_status as well as
    // the returned status.
    EXPECT_EQ(parser->parse_status, JS_STATUS_SYNTAX_ERROR);
}

// Twenty failures are tolerated; the 21st ends the loop, keeping what was built before it.
TEST_F(JsParserTest, RetryBudget) {
    // A break outside a loop is a syntax error, so each copy uses up one retry. Each is six bytes
    // long, which puts y at 20 * 6 = 120.
    EXPECT_EQ(parse(repeat("break;", 20) + "y;"), STATUS_OK);
    EXPECT_NE(js_dump_tree(&parser->root).find("Identifier 120-121 y"), std::string::npos);
    EXPECT_EQ(parser->parse_status, JS_STATUS_SYNTAX_ERROR);

    // With no statement built before the budget runs out, the whole parse fails and the root stays
    // zero.
    EXPECT_EQ(parse(repeat("break;", 21) + "y;"), JS_STATUS_PARSE_FAILED);
    EXPECT_EQ(parser->root.kind, 0u);
    EXPECT_EQ(parser->parse_status, JS_STATUS_SYNTAX_ERROR);

    // One good statement in front turns the same failure into STATUS_OK. The root still ends at 2
    // + 21 * 6 = 128, past its only child, so its range shows how far the parser got and not what
    // the tree holds.
    EXPECT_EQ(parse("x;" + repeat("break;", 21) + "y;"), STATUS_OK);
    EXPECT_EQ(js_dump_tree(&parser->root),
              "Program 0-128\n  ExpressionStatement 0-2\n    Identifier 0-1 x\n");
    EXPECT_EQ(parser->parse_status, JS_STATUS_SYNTAX_ERROR);
}

// A byte that starts no token fails every attempt at the same place; the statement whose last
// token precedes it is lost with it, the ones before are kept.
TEST_F(JsParserTest, ByteThatStartsNoTokenEndsTheProgram) {
    // Consuming a token also scans the next one as lookahead. Taking the semicolon at 12 therefore
    // runs into the # at 14, and the y statement fails before it can be added to the list.
    EXPECT_EQ(tree("x = 1;\ny = 2; # z = 3;"),
              "Program 0-14\n"
              "  ExpressionStatement 0-6\n"
              "    Assignment 0-5 =\n"
              "      Identifier 0-1 x\n"
              "      Literal 4-4 1\n");
    EXPECT_EQ(parser->error_offset, 14u);
    // The second line starts at offset 7, so the column is 14 - 7 + 1 = 8.
    EXPECT_EQ(parser->error_column, 8);
}

// A failed directive in the prologue ends the loop without retry.
TEST_F(JsParserTest, FailedPrologueEndsTheLoop) {
    // The string at 5-8 is read as a directive and the = after it is the failure. The root ends at
    // 8 and c is not tried, unlike a failure after the prologue, which is passed over.
    EXPECT_EQ(parse("'a'; 'b' = 1; c;"), STATUS_OK);
    EXPECT_EQ(js_dump_tree(&parser->root),
              "Program 0-8\n  ExpressionStatement 0-4\n    Literal 0-2 'a'\n");
}

// After a failure inside a function body the flags stay as the failure left them.
TEST_F(JsParserTest, FlagsStayAfterAFailureInAFunctionBody) {
    // A break at the top level is normally an error, yet here both it and the return are accepted,
    // because the failure inside the while body skips the restoring of the loop and function
    // state. Restoring it on the error path would change this tree.
    EXPECT_EQ(tree("function f() { while (1) { x = ; } }\nreturn 1; break;"),
              "Program 0-53\n"
              "  Return 37-46\n"
              "    Literal 44-44 1\n"
              "  Break 47-53\n");
}

TEST_F(JsParserTest, ColumnIsOneAtTheStartOfALine) {
    Attempt a = attempt("\n\n@");
    EXPECT_EQ(a.status, JS_STATUS_SYNTAX_ERROR);
    EXPECT_EQ(a.offset, 2u);
    EXPECT_EQ(parser->error_column, 1);
}

TEST_F(JsParserTest, ListInsertKeepsStartOrder) {
    ASSERT_EQ(js_parser_create(&parser, services), STATUS_OK);
    HostPool pool = parser->node_pool;
    // The kind is set before insertion because a node that is still JS_EMPTY would not be added to
    // the list.
    auto node = [&](i32 start, i32 end) {
        JsNode* n = js_node_new(pool, services);
        n->kind = JS_IDENTIFIER;
        js_node_set_range(n, start, end);
        return n;
    };
    // Walks the list forwards by appending and backwards by prepending, so the two strings match
    // only if next, prev, first and last all agree.
    auto order = [](const JsNodeList* l) {
        std::string s;
        for (const JsNodeListCell* c = l->first; c; c = c->next) s += std::to_string(c->node->start) + " ";
        std::string back;
        for (const JsNodeListCell* c = l->last; c; c = c->prev) back = std::to_string(c->node->start) + " " + back;
        EXPECT_EQ(s, back) << "links disagree";
        return s;
    };
    // Inserting 30, 10, 20 covers an empty list, a new head and a place in the middle.
    JsNodeList* list = js_list_new(pool, services);
    ASSERT_EQ(js_list_insert(list, node(30, 35), pool, services), 0u);
    ASSERT_EQ(js_list_insert(list, node(10, 15), pool, services), 0u);
    ASSERT_EQ(js_list_insert(list, node(20, 25), pool, services), 0u);
    EXPECT_EQ(order(list), "10 20 30 ");
    ASSERT_EQ(js_list_insert(list, node(5, 6), pool, services), 0u);
    EXPECT_EQ(order(list), "5 10 20 30 ");
    EXPECT_EQ(list->count, 4);
    // A range-less node goes first; an empty node is not taken.
    ASSERT_EQ(js_list_insert(list, js_node_new(pool, services), pool, services), 0u);
    // A new node starts at -1, below any real offset, which is why it sorts to the front once it
    // has a kind.
    JsNode* unset = js_node_new(pool, services);
    unset->kind = JS_SEQUENCE_EXPRESSION;
    ASSERT_EQ(js_list_insert(list, unset, pool, services), 0u);
    EXPECT_EQ(order(list), "-1 5 10 20 30 ");
    // Two inserts returned success but the count rose only from 4 to 5. A zero status does not
    // prove that the node was linked.
    EXPECT_EQ(list->count, 5);
    EXPECT_TRUE(js_list_not_empty(list));
    EXPECT_FALSE(js_list_not_empty(js_list_new(pool, services)));
}

TEST_F(JsParserTest, NodeHelpers) {
    ASSERT_EQ(parse("a && b; c + d; e"), STATUS_OK);
    const JsNodeList* top = static_cast<JsListPayload*>(parser->root.payload)->list;
    auto expression_of = [](const JsNodeListCell* c) {
        return static_cast<JsExpressionPayload*>(c->node->payload)->expression;
    };
    JsNode* logical = expression_of(top->first);
    JsNode* chain = expression_of(top->first->next);
    JsNode* name = expression_of(top->last);
    ASSERT_EQ(logical->kind, JS_LOGICAL_EXPRESSION);
    ASSERT_EQ(chain->kind, JS_BINARY_CHAIN);
    // The payload is handed out only if it fits the kind asked for, so a null result guards the
    // cast. The && node has no chain head, while the + node has one.
    EXPECT_EQ(js_node_payload(logical, JS_CHAIN_HEAD), nullptr);
    auto* head = static_cast<JsChainItem*>(js_node_payload(chain, JS_CHAIN_HEAD));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->op_length, 1u);
    // Identifiers and literals share JsTextPayload, so an identifier also answers when asked as a
    // literal.
    EXPECT_EQ(js_node_payload(name, JS_LITERAL), name->payload);
    EXPECT_EQ(js_node_payload(name, JS_EMPTY), nullptr);
    EXPECT_EQ(js_node_payload(name, JS_KIND_LIST_END), nullptr);
    EXPECT_EQ(static_cast<JsTextPayload*>(name->payload)->word_id, 0u);

    JsNode* n = js_node_new(parser->node_pool, services);
    // Both bad ranges are refused before anything is written, so start and end keep their unset
    // value of -1.
    EXPECT_EQ(js_node_set_range(n, 7, 6), JS_STATUS_BAD_STATE);
    EXPECT_EQ(js_node_set_range(n, -1, 6), JS_STATUS_BAD_STATE);
    EXPECT_EQ(n->start, -1);
    EXPECT_EQ(n->end, -1);
    EXPECT_FALSE(js_node_not_empty(n));
    EXPECT_EQ(js_node_new(nullptr, services), nullptr);

    // A constructor whose payload cannot be had leaves the node empty.
    JsToken t{};
    js_token_set(&t, JS_TOKEN_IDENTIFIER, source.data, 1, 0, 1, 0, 0, 1);
    // Armed only after the node exists, so the first allocation to fail is the payload's.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(js_make_identifier(parser->node_pool, &t, n, services), JS_STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_EQ(n->kind, JS_EMPTY);
    EXPECT_EQ(js_make_identifier(parser->node_pool, nullptr, n, services),
              JS_STATUS_NOT_APPLICABLE);

    // Usable up to and including the end.
    parser->position = parser->length;
    EXPECT_TRUE(js_parser_is_usable(parser));
    // The end itself is a valid position, where the scanner reports end of input. One past it is
    // the first bad one.
    parser->position = parser->length + 1;
    EXPECT_FALSE(js_parser_is_usable(parser));
    parser->position = parser->length;
}

TEST_F(JsParserTest, TokenOperations) {
    ASSERT_EQ(js_parser_create(&parser, services), STATUS_OK);
    source = hold("a /* x */ ;\n  b");
    parser->source = source.data;
    parser->length = source.length;
    // Peeking fills the lookahead without moving the position, and the first js_lex then hands
    // that token out.
    ASSERT_EQ(js_peek(parser), 0u);
    EXPECT_EQ(parser->position, 0u);
    JsToken t{};
    ASSERT_EQ(js_lex(parser, &t), 0u);
    EXPECT_EQ(t.type, JS_TOKEN_IDENTIFIER);
    EXPECT_EQ(parser->position, 1u) << "the end of the consumed token, not of the lookahead";
    EXPECT_TRUE(js_match_punctuator(&parser->lookahead, JS_TEXT(";")));
    bool crossed = true;
    // The comment between a and the semicolon holds no newline, so it does not count as a line
    // break.
    ASSERT_EQ(js_peek_line_break(parser, &crossed), 0u);
    EXPECT_FALSE(crossed);
    EXPECT_EQ(js_expect_punctuator(parser, JS_TEXT(";")), 0u);
    ASSERT_EQ(js_peek_line_break(parser, &crossed), 0u);
    EXPECT_TRUE(crossed);
    // Still the end of the semicolon at 10-11, although the lookahead is already b at 14.
    EXPECT_EQ(parser->position, 11u);
    EXPECT_EQ(js_expect_keyword(parser, nullptr, 0), JS_STATUS_BAD_STATE);
    EXPECT_EQ(js_expect_keyword(parser, JS_TEXT("if")), JS_STATUS_SYNTAX_ERROR);
    EXPECT_EQ(parser->error_code, JS_ERR_UNEXPECTED_IDENTIFIER);
    // The error points at the lookahead that did not match, not at the current position of 11. Its
    // line starts at 12, which gives column 14 - 12 + 1 = 3.
    EXPECT_EQ(parser->error_offset, 14u);
    EXPECT_EQ(parser->error_column, 3);
    EXPECT_FALSE(js_match_keyword(nullptr, JS_TEXT("if")));
    EXPECT_FALSE(js_match_punctuator(&t, nullptr, 0));

    JsToken keyword{};
    u8 text[] = "class";
    js_token_set(&keyword, JS_TOKEN_KEYWORD, text, 5, 0, 1, 0, 0, 5);
    // Cleared because the failed js_expect_keyword above left its code here, which would hide
    // whether this call records one.
    parser->error_code = 0;
    EXPECT_EQ(js_throw_unexpected(parser, &keyword), 0u) << "reserved words pass silently";
    EXPECT_EQ(parser->error_code, 0);
    js_token_set(&keyword, JS_TOKEN_KEYWORD, text, 2, 0, 1, 0, 0, 2);
    EXPECT_EQ(js_token_copy(&t, &keyword), 0u);
    EXPECT_EQ(js_token_copy(nullptr, &keyword), JS_STATUS_BAD_STATE);
}

// Every allocation of a parse may fail: a failed allocation answers STATUS_NO_MEMORY (never a
// parse result), a parse that met none answers as without faults, and nothing leaks. The second
// text has syntax errors (a statement passed over, then one that fails for good).
TEST_F(JsParserTest, AllocationFailuresDuringAParse) {
    const std::string texts[] = {
        "var a = {x: 1, get y() { return 2 }}; function f(b) { l: for (;;) { break l; } }\n"
        "try { f('s' + 't' + u) } catch (e) { switch (e) { case 1: default: } }",
        "var s = 'a' + 'b' + 'c'; var = ; f(1, 2); g('x' + 'y') ) ;",
        ")))",
    };
    const u64 base = test_host_leaks(host);
    for (const std::string& text : texts) {
        JsParser* clean = nullptr;
        ASSERT_EQ(js_parser_create(&clean, services), STATUS_OK);
        ByteSpan cs = hold(text);
        // The fault-free result is taken from the same text, so the loop needs no hard-coded
        // status for texts that contain errors.
        const Status expected = js_parser_parse(clean, &cs);
        EXPECT_EQ(js_parser_destroy(clean, services), STATUS_OK);
        // Once n exceeds the number of allocations a text needs, no request is refused and the run
        // must match the fault-free status.
        for (u64 n = 1; n <= 200; ++n) {
            JsParser* p = nullptr;
            ASSERT_EQ(js_parser_create(&p, services), STATUS_OK);
            ByteSpan s = hold(text);
            const u64 failed_before = test_host_stats(host).failed_requests;
            // Armed after the parser and its source exist, so the fault can hit only the parse.
            test_host_fail_allocation(host, n, n % 2 == 0);
            Status st = js_parser_parse(p, &s);
            test_host_clear_faults(host);
            const bool refused = test_host_stats(host).failed_requests != failed_before;
            // The statement loop tolerates syntax errors, but a refused allocation must not be
            // passed over in the same way, or a truncated tree would look like a valid result.
            EXPECT_EQ(refused ? STATUS_NO_MEMORY : expected, st) << text << " allocation " << n;
            EXPECT_EQ(js_parser_destroy(p, services), STATUS_OK);
            // Measured after the destroy, so a half-built tree must be fully released by it.
            EXPECT_EQ(test_host_leaks(host), base) << n;
        }
    }
}

}  // namespace
