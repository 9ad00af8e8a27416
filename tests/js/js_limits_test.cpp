// Hostile input: the nesting limit, the repetition guards, recursion that the input cannot
// deepen beyond the limits, long flat constructs, and texts cut anywhere (no read past the end;
// the buffers are exactly as long as the text).
#include "tests/js/js_test_support.h"

namespace {

class JsLimitsTest : public JsTest {};

std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(JsLimitsTest, NestingLimitCountsAssignmentsAndBlocks) {
    // The statement's own expression is the first level.
    Attempt ok = attempt(cat(repeat("(", 47), "a", repeat(")", 47)));
    EXPECT_EQ(ok.status, 0u);
    EXPECT_EQ(parser->nesting, 0u);

    Attempt deep = attempt(cat(repeat("(", 48), "a", repeat(")", 48)));
    EXPECT_EQ(deep.status, JS_STATUS_SYNTAX_ERROR);
    EXPECT_EQ(deep.error, 0) << "the limit leaves no error record";
    EXPECT_GT(parser->nesting, static_cast<u32>(JS_MAX_NESTING));

    // A block when the counter already stands at the limit.
    drop_parser();
    ASSERT_EQ(js_parser_create(&parser, services), STATUS_OK);
    source = hold("{}");
    parser->source = source.data;
    parser->length = source.length;
    ASSERT_EQ(js_peek(parser), 0u);
    parser->nesting = JS_MAX_NESTING;
    JsNode* n = js_node_new(parser->node_pool, services);
    EXPECT_EQ(js_parse_statement(parser, n), JS_STATUS_SYNTAX_ERROR);
    EXPECT_EQ(parser->error_code, 0);
    EXPECT_EQ(n->kind, JS_EMPTY);
}

TEST_F(JsLimitsTest, RepetitionGuards) {
    Attempt parens = attempt(cat(repeat("(", 130), "a"));
    EXPECT_EQ(parens.status, JS_STATUS_SYNTAX_ERROR);
    EXPECT_EQ(parens.error, 0);
    EXPECT_EQ(parser->nesting, static_cast<u32>(JS_MAX_NESTING));

    Attempt nots = attempt(cat("x = ", repeat("!", 130), "a"));
    EXPECT_EQ(nots.status, JS_STATUS_SYNTAX_ERROR);
    EXPECT_EQ(nots.error, 0);
    EXPECT_EQ(parser->nesting, static_cast<u32>(JS_MAX_NESTING));

    // The guard makes the failure final: nothing after it is tried.
    EXPECT_EQ(parse(cat("a;\n", repeat("(", 130), "\nb;")), STATUS_OK);
    EXPECT_EQ(js_dump_tree(&parser->root),
              "Program 0-3\n  ExpressionStatement 0-2\n    Identifier 0-1 a\n");
}

// Recursion the nesting counter does not see (prefix operators, "new", nested statements and
// function declarations) is bounded too: deep input fails, it does not exhaust the stack.
TEST_F(JsLimitsTest, DeepInputIsBounded) {
    const int n = 100000;
    std::string mixed;
    for (int i = 0; i < n; ++i) mixed += "!~-+"[(i * 7 + i / 3) % 4];
    std::string labels;
    for (int i = 0; i < 20000; ++i) labels += cat("l", std::to_string(i), ":");
    const std::string inputs[] = {
        repeat("(", n),
        repeat("[", n),
        repeat("{", n),
        repeat("{a:", n),
        cat(repeat("a=", n), "1"),
        cat(repeat("a?b:", n), "c"),
        repeat("x=function(){", n),
        repeat("function f(){", n),
        cat(repeat("typeof ", n), "a"),
        cat(repeat("new ", n), "a"),
        cat(repeat("if(a)", n), ";"),
        cat(repeat("if(a);else ", n), ";"),
        cat(repeat("while(a)", n), ";"),
        cat(repeat("do ", n), ";"),
        repeat("try{", n),
        cat(mixed, "a"),
        cat(labels, ";"),
    };
    for (const std::string& text : inputs) {
        Status s = parse(text);
        EXPECT_TRUE(s == STATUS_OK || s == JS_STATUS_PARSE_FAILED) << text.substr(0, 20);
        EXPECT_EQ(parser->depth, 0u) << "every frame was closed";
    }
    // Long else-if chains within the bound parse.
    EXPECT_EQ(parse(cat(repeat("if(a)b;else ", 200), "c;")), STATUS_OK);
    EXPECT_EQ(parser->parse_status, 0u);
}

// Flat constructs are parsed in loops, whatever their length.
TEST_F(JsLimitsTest, LongFlatConstructs) {
    const int n = 50000;
    std::string joined = "z='x'";
    for (int i = 0; i < n; ++i) joined += "+'x'";
    const std::string inputs[] = {
        cat("a=", repeat("b+", n), "c;"),
        cat(joined, ";"),
        cat("a", repeat(".b", n), ";"),
        cat("a", repeat("()", n), ";"),
        cat("a", repeat("[0]", n), ";"),
        cat("x=[", repeat("(a,b),", n), "];"),
        cat("x={", repeat("a:1,", n), "};"),
        repeat("a;", n),
        repeat("var a=1,b;", n),
        cat("x=[", repeat(",", n), "];"),
    };
    for (const std::string& text : inputs) {
        EXPECT_EQ(parse(text), STATUS_OK) << text.substr(0, 20);
        EXPECT_EQ(parser->parse_status, 0u) << text.substr(0, 20);
        EXPECT_EQ(parser->root.end, static_cast<i32>(text.size())) << text.substr(0, 20);
    }
    // The folded run holds every piece.
    ASSERT_EQ(parse(joined), STATUS_OK);
    const JsNode* stmt = static_cast<JsListPayload*>(parser->root.payload)->list->first->node;
    const JsNode* assign = static_cast<JsExpressionPayload*>(stmt->payload)->expression;
    const JsNode* chain = static_cast<JsAssignmentPayload*>(assign->payload)->right;
    const JsStringRun* run = static_cast<JsChainPayload*>(chain->payload)->runs;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->count, n + 1);
    EXPECT_EQ(static_cast<JsTextPayload*>(run->literal->payload)->length, static_cast<u32>(n + 1));
}

// Keys that share a long prefix: found as duplicates however many come between.
TEST_F(JsLimitsTest, ManyKeysWithACommonPrefix) {
    const std::string prefix(40, 'k');
    std::string keys;
    for (int i = 0; i < 20000; ++i) keys += cat(prefix, std::to_string(i), ":1,");
    EXPECT_EQ(parse(cat("x={", keys, "};")), STATUS_OK);
    EXPECT_EQ(parser->parse_status, 0u);
    Attempt a = attempt(cat("x={", keys, "get ", prefix, "7(){}};"));
    EXPECT_EQ(a.status, JS_STATUS_SYNTAX_ERROR);
    EXPECT_EQ(a.error, JS_ERR_ACCESSOR_DATA_PROPERTY);
}

// Unterminated constructs at the end of a long text: retried a bounded number of times.
TEST_F(JsLimitsTest, UnterminatedTails) {
    const std::string body = repeat("a=b;", 20000);
    for (const char* tail : {"'abc", "\"abc\\", "/* never", "x=/abc", "x=/[abc", "\\\"abc",
                             "<!--", "0x", "a\\u12"}) {
        Status s = parse(cat(body, std::string(tail)));
        EXPECT_EQ(s, STATUS_OK) << tail;
        EXPECT_NE(parser->root.kind, 0u) << tail;
    }
}

// Every prefix of a script full of edge forms: no read past the text, no failure status.
TEST_F(JsLimitsTest, EveryPrefixOfAScript) {
    const std::string text =
        "<!-- head\n<![cdata[ var a = 0x1F, b = 017, c = 1.5e-3, d = .5;]]>\r\n"
        "x = /a[/\\]]b\\/c/gi.test('s\\'q' + \"d\\\"q\" + '\\x41\\u0041\\101\\\n');\n"
        "\\\"esc\\\"; \\u0061bc = a >>>= b !== c <= d ? e : f--;\n"
        "l: for (var k in o) { if (k) continue l; else break; } /* c */ // d\n"
        "obj = {get p() { return this }, set p(v) {}, 'q': [1,,2], r: new F};\n"
        "try { throw e } catch (e) {} finally {} switch (s) { case 1: default: }\n"
        "-->";
    for (size_t n = 1; n <= text.size(); ++n) {
        Status s = parse(text.substr(0, n));
        EXPECT_TRUE(s == STATUS_OK || s == JS_STATUS_PARSE_FAILED) << n;
    }
    EXPECT_EQ(parse(text), STATUS_OK);
    EXPECT_EQ(parser->parse_status, 0u);
}

}  // namespace
