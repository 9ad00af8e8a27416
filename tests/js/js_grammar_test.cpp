// Expression and statement grammar: whole trees with their ranges, and the errors each form
// raises.
#include "tests/js/js_test_support.h"

namespace {

// One row pairs a source text with the exact dump its parse must give, so adding a form to a table
// needs no new code. The row holds plain pointers, which is enough because both texts are string
// literals that live for the whole run.
struct TreeCase {
    // Offsets in the dump count characters from the start of this text, blanks and line breaks
    // included, so respacing a source shifts the numbers of what follows.
    const char* source;
    // One line for each node, indented two spaces per level below its parent: kind, start-end,
    // then what tells nodes of that kind apart, such as an operator, a name, a literal's text or
    // "prefix". The whole text is compared, so order, indentation and the last line break all
    // count.
    const char* tree;
};

// Adds no state of its own; the parser and the helpers that run it come from the support header.
// The rows of one test share one fixture object, and GoogleTest makes a new one for the next test.
class JsGrammarTest : public JsTest {};

// What an absent part prints depends on the form. A missing "else" leaves an "Empty" line, while
// omitted "for" clauses, a "return" argument, a jump label and an initialiser leave nothing. A
// default clause is therefore a SwitchCase with no test before its statements. "Empty" has no
// range, unlike the EmptyStatement that a lone ";" gives.
TEST_F(JsGrammarTest, StatementForms) {
    // Most ends are one past the last character, but a literal ends on its last one: the "0" in
    // "var i = 0" is 13-13 and its declarator 9-14. A name inside an expression starts where the
    // token before it ended, so it takes in the blank: in "; i < n" the semicolon is at 14 and "i"
    // at 16, yet the node is 15-17. A postfix update starts after its operand, so "x--" at 3 gives
    // Update 4-6 around Identifier 3-4.
    const TreeCase cases[] = {
        {"if (a) b(); else c.d[e]++;",
         "Program 0-26\n"
         "  If 0-26\n"
         "    Identifier 4-5 a\n"
         "    ExpressionStatement 7-11\n"
         "      Call 8-10\n"
         "        Identifier 7-8 b\n"
         "    ExpressionStatement 17-26\n"
         "      Update 23-25 ++ postfix\n"
         "        Member 20-23 [\n"
         "          Member 18-20 .\n"
         "            Identifier 17-18 c\n"
         "            Identifier 19-20 d\n"
         "          Identifier 21-22 e\n"},
        {"if (a) b",
         "Program 0-8\n"
         "  If 0-8\n"
         "    Identifier 4-5 a\n"
         "    ExpressionStatement 7-8\n"
         "      Identifier 7-8 b\n"
         "    Empty\n"},
        {"for (var i = 0; i < n; i++) { x += i; }",
         "Program 0-39\n"
         "  For 0-39\n"
         "    VariableDeclaration 5-14 var\n"
         "      VariableDeclarator 9-14\n"
         "        Identifier 9-10 i\n"
         "        Literal 13-13 0\n"
         "    BinaryChain 15-21 <\n"
         "      Identifier 15-17 i\n"
         "      Identifier 19-21 n\n"
         "    Update 24-26 ++ postfix\n"
         "      Identifier 22-24 i\n"
         "    Block 28-39\n"
         "      ExpressionStatement 30-37\n"
         "        Assignment 30-36 +=\n"
         "          Identifier 30-31 x\n"
         "          Identifier 34-36 i\n"},
        {"for (;;) break",
         "Program 0-14\n"
         "  For 0-14\n"
         "    Break 9-14\n"},
        {"for (k in o) ;",
         "Program 0-14\n"
         "  ForIn 0-14\n"
         "    Identifier 5-6 k\n"
         "    Identifier 9-11 o\n"
         "    EmptyStatement 13-14\n"},
        {"for (var k in o) ;",
         "Program 0-18\n"
         "  ForIn 0-18\n"
         "    VariableDeclaration 5-10 var\n"
         "      VariableDeclarator 9-10\n"
         "        Identifier 9-10 k\n"
         "    Identifier 13-15 o\n"
         "    EmptyStatement 17-18\n"},
        {"while (a) { continue; }",
         "Program 0-23\n"
         "  While 0-23\n"
         "    Identifier 7-8 a\n"
         "    Block 10-23\n"
         "      Continue 12-21\n"},
        {"do x--; while (x)",
         "Program 0-17\n"
         "  DoWhile 0-17\n"
         "    ExpressionStatement 3-7\n"
         "      Update 4-6 -- postfix\n"
         "        Identifier 3-4 x\n"
         "    Identifier 15-16 x\n"},
        {"function f(a, b) { return a || b && c; }",
         "Program 0-40\n"
         "  FunctionDeclaration 0-40\n"
         "    Identifier 9-10 f\n"
         "    Identifier 11-12 a\n"
         "    Identifier 14-15 b\n"
         "    Block 17-40\n"
         "      Return 19-38\n"
         "        Logical 25-37 || &&\n"
         "          Identifier 25-27 a\n"
         "          Identifier 30-32 b\n"
         "          Identifier 35-37 c\n"},
        // A function body's directive prologue, then its other statements.
        {"function f() { 'use strict'; 'x'.y; z }",
         "Program 0-39\n"
         "  FunctionDeclaration 0-39\n"
         "    Identifier 9-10 f\n"
         "    Block 13-39\n"
         "      ExpressionStatement 15-28\n"
         "        Literal 15-26 'use strict'\n"
         "      ExpressionStatement 29-35\n"
         "        Member 32-34 .\n"
         "          Literal 29-31 'x'\n"
         "          Identifier 33-34 y\n"
         "      ExpressionStatement 36-38\n"
         "        Identifier 36-37 z\n"},
        // "return" then a line break: no argument, and the name is the next statement.
        {"function f() { return\nx }",
         "Program 0-25\n"
         "  FunctionDeclaration 0-25\n"
         "    Identifier 9-10 f\n"
         "    Block 13-25\n"
         "      Return 15-21\n"
         "      ExpressionStatement 22-24\n"
         "        Identifier 22-23 x\n"},
        {"try { a } catch (e) { b } finally { c }",
         "Program 0-39\n"
         "  Try 0-39\n"
         "    Block 4-9\n"
         "      ExpressionStatement 6-8\n"
         "        Identifier 6-7 a\n"
         "    Catch 10-25\n"
         "      Identifier 17-18 e\n"
         "      Block 20-25\n"
         "        ExpressionStatement 22-24\n"
         "          Identifier 22-23 b\n"
         "    Block 34-39\n"
         "      ExpressionStatement 36-38\n"
         "        Identifier 36-37 c\n"},
        {"switch (x) { case 1: y; break; default: z }",
         "Program 0-43\n"
         "  Switch 0-43\n"
         "    Identifier 8-9 x\n"
         "    SwitchCase 13-30\n"
         "      Literal 18-18 1\n"
         "      ExpressionStatement 21-23\n"
         "        Identifier 21-22 y\n"
         "      Break 24-30\n"
         "    SwitchCase 31-42\n"
         "      ExpressionStatement 40-42\n"
         "        Identifier 40-41 z\n"},
        {"lbl: while (1) { break lbl; }",
         "Program 0-29\n"
         "  Labeled 0-29\n"
         "    Identifier 0-3 lbl\n"
         "    While 5-29\n"
         "      Literal 12-12 1\n"
         "      Block 15-29\n"
         "        Break 17-27\n"
         "          Identifier 23-26 lbl\n"},
        // The same label on two statements in a row; "continue" to an enclosing label outside
        // any loop.
        {"a: 1; a: { continue a; }",
         "Program 0-24\n"
         "  Labeled 0-5\n"
         "    Identifier 0-1 a\n"
         "    ExpressionStatement 3-5\n"
         "      Literal 3-3 1\n"
         "  Labeled 6-24\n"
         "    Identifier 6-7 a\n"
         "    Block 9-24\n"
         "      Continue 11-22\n"
         "        Identifier 20-21 a\n"},
        // Inside a loop, "break" and a line break end the statement; the name stands alone.
        {"while (1) { break\nx }",
         "Program 0-21\n"
         "  While 0-21\n"
         "    Literal 7-7 1\n"
         "    Block 10-21\n"
         "      Break 12-17\n"
         "      ExpressionStatement 18-20\n"
         "        Identifier 18-19 x\n"},
        {"with (o) debugger; throw e",
         "Program 0-26\n"
         "  With 0-18\n"
         "    Identifier 6-7 o\n"
         "    Debugger 9-18\n"
         "  Throw 19-26\n"
         "    Identifier 24-26 e\n"},
        {"let y; const z = 1, w = 2",
         "Program 0-25\n"
         "  VariableDeclaration 0-6 let\n"
         "    VariableDeclarator 4-5\n"
         "      Identifier 4-5 y\n"
         "  VariableDeclaration 7-25 const\n"
         "    VariableDeclarator 13-18\n"
         "      Identifier 13-14 z\n"
         "      Literal 17-17 1\n"
         "    VariableDeclarator 20-25\n"
         "      Identifier 20-21 w\n"
         "      Literal 24-24 2\n"},
        // The directive prologue ends at the first statement that is not a lone literal.
        {"'use strict'; \"x\"; y; 'z'",
         "Program 0-25\n"
         "  ExpressionStatement 0-13\n"
         "    Literal 0-11 'use strict'\n"
         "  ExpressionStatement 14-18\n"
         "    Literal 14-16 \"x\"\n"
         "  ExpressionStatement 19-21\n"
         "    Identifier 19-20 y\n"
         "  ExpressionStatement 22-25\n"
         "    Literal 22-24 'z'\n"},
        // A reserved keyword in place of a name is swallowed: the name stays empty.
        {"var class = 1",
         "Program 0-13\n"
         "  VariableDeclaration 0-13 var\n"
         "    VariableDeclarator 4-13\n"
         "      Empty\n"
         "      Literal 12-12 1\n"},
    };
    // EXPECT rather than ASSERT keeps the loop going after a mismatch, and the streamed source
    // tells which row failed.
    for (const TreeCase& c : cases) {
        EXPECT_EQ(tree(c.source), c.tree) << c.source;
        // Read after the dump, since it is the state the parser was left in by that source. A tree
        // that looks right with a nonzero status still fails the row.
        EXPECT_EQ(parser->parse_status, 0u) << c.source;
    }
}

// These go through expr(), whose dump starts at the expression itself, so there are no Program or
// ExpressionStatement lines and the root has no indent.
TEST_F(JsGrammarTest, ExpressionForms) {
    // Calls and members start at their own punctuation, not at the callee or object: in "new
    // a.b(c)(d)" the outer Call is 10-13, just "(d)", while its first child reaches back to 0. A
    // Run's literal starts at its first piece and ends at that start plus the joined length, so
    // 'a' + "bc" + 'd' gives 0-4 for "abcd" although the pieces reach offset 15. A function's name
    // and parameters print alike, so the first Identifier under an unnamed function is a
    // parameter, as "v" is in the setter.
    const TreeCase cases[] = {
        // One flat chain whatever the precedence; the first operator decides logical or not.
        {"a + b * c || d",
         "BinaryChain 0-14 + * ||\n"
         "  Identifier 0-1 a\n"
         "  Identifier 3-5 b\n"
         "  Identifier 7-9 c\n"
         "  Identifier 12-14 d\n"},
        {"a && b + c",
         "Logical 0-10 && +\n"
         "  Identifier 0-1 a\n"
         "  Identifier 4-6 b\n"
         "  Identifier 8-10 c\n"},
        // Three quoted literals joined by "+" fold into one run; the identifier does not.
        {"'a' + \"bc\" + 'd' + e",
         "BinaryChain 0-20 + + +\n"
         "  Literal 0-2 'a'\n"
         "  Literal 6-9 \"bc\"\n"
         "  Literal 13-15 'd'\n"
         "  Identifier 18-20 e\n"
         "  Run 3\n"
         "    Literal 0-4 abcd\n"},
        // Empty quotes never join; a run ends at a literal followed by "-", and the walk goes on
        // after it.
        {"'' + 'a' + 'b' - 'c' + 'd'",
         "BinaryChain 0-26 + + - +\n"
         "  Literal 0-1 ''\n"
         "  Literal 5-7 'a'\n"
         "  Literal 11-13 'b'\n"
         "  Literal 17-19 'c'\n"
         "  Literal 23-25 'd'\n"
         "  Run 2\n"
         "    Literal 5-7 ab\n"
         "  Run 2\n"
         "    Literal 17-19 cd\n"},
        {"a ? b : c = d",
         "Conditional 0-13\n"
         "  Identifier 0-1 a\n"
         "  Identifier 3-5 b\n"
         "  Assignment 7-13 =\n"
         "    Identifier 7-9 c\n"
         "    Identifier 11-13 d\n"},
        // Prefix "++" is an update node; "+" then "-" are two unary nodes.
        {"++a + -b - +-c + !typeof d",
         "BinaryChain 0-26 + - +\n"
         "  Update 0-3 ++ prefix\n"
         "    Identifier 2-3 a\n"
         "  Unary 5-8 - prefix\n"
         "    Identifier 7-8 b\n"
         "  Unary 10-14 + prefix\n"
         "    Unary 12-14 - prefix\n"
         "      Identifier 13-14 c\n"
         "  Unary 16-26 ! prefix\n"
         "    Unary 18-26 typeof prefix\n"
         "      Identifier 24-26 d\n"},
        {"new a.b(c)(d)",
         "Call 10-13\n"
         "  New 0-10\n"
         "    Member 5-7 .\n"
         "      Identifier 3-5 a\n"
         "      Identifier 6-7 b\n"
         "    Identifier 8-9 c\n"
         "  Identifier 11-12 d\n"},
        {"new new X",
         "New 0-9\n"
         "  New 4-9\n"
         "    Identifier 7-9 X\n"},
        // Array holes leave nothing; object property kinds and key forms.
        {"[1,,2, x = {a: 1, 'b': 2, get c() {}, set c(v) {}}]",
         "Array 0-51\n"
         "  Literal 1-1 1\n"
         "  Literal 4-4 2\n"
         "  Assignment 6-50 =\n"
         "    Identifier 6-8 x\n"
         "    Object 11-50\n"
         "      Property 12-16\n"
         "        Identifier 12-12 a\n"
         "        Literal 15-15 1\n"
         "      Property 18-24\n"
         "        Literal 18-20 'b'\n"
         "        Literal 23-23 2\n"
         "      Property 26-36 get\n"
         "        Identifier 30-30 c\n"
         "        FunctionExpression 34-36\n"
         "          Block 34-36\n"
         "      Property 38-49 set\n"
         "        Identifier 42-42 c\n"
         "        FunctionExpression 47-49\n"
         "          Identifier 44-45 v\n"
         "          Block 47-49\n"},
        {"x = /a[/]b/g.test(s)",
         "Assignment 0-20 =\n"
         "  Identifier 0-1 x\n"
         "  Call 17-20\n"
         "    Member 12-17 .\n"
         "      Literal 4-11 /a[/]b/g\n"
         "      Identifier 13-17 test\n"
         "    Identifier 18-19 s\n"},
        {"f = function g(a) { return this }",
         "Assignment 0-33 =\n"
         "  Identifier 0-1 f\n"
         "  FunctionExpression 4-33\n"
         "    Identifier 13-14 g\n"
         "    Identifier 15-16 a\n"
         "    Block 18-33\n"
         "      Return 20-32\n"
         "        This 26-31\n"},
        // Keywords are names after ".".
        {"a.if.null", "Member 4-9 .\n"
                      "  Member 1-4 .\n"
                      "    Identifier 0-1 a\n"
                      "    Identifier 2-4 if\n"
                      "  Identifier 5-9 null\n"},
        // A right side that is a reserved keyword parses with an empty node.
        {"a = class", "Assignment 0-9 =\n"
                      "  Identifier 0-1 a\n"
                      "  Empty\n"},
    };
    // The same two checks as for statements: the exact dump, then the status left by that parse.
    for (const TreeCase& c : cases) {
        EXPECT_EQ(expr(c.source), c.tree) << c.source;
        EXPECT_EQ(parser->parse_status, 0u) << c.source;
    }
}

// A comma list is the one form in these tables whose node carries no position; code that needs its
// extent has to take it from the children.
TEST_F(JsGrammarTest, SequenceHasNoRange) {
    // "-1--1" reads as start -1, a dash, end -1. The children keep real ranges: the assignment
    // starts at 2, right after the first comma, and ends at 8, one past the "1" at 7.
    EXPECT_EQ(expr("a, b = 1, c"),
              "Sequence -1--1\n"
              "  Identifier 0-1 a\n"
              "  Assignment 2-8 =\n"
              "    Identifier 2-4 b\n"
              "    Literal 7-7 1\n"
              "  Identifier 9-11 c\n");
}

// "new function" makes the keyword a plain callee; the braced body is no part of the
// expression (here it becomes a block of its own). A statement ended by a line break runs over
// the blank space the semicolon rule skipped.
TEST_F(JsGrammarTest, NewFunctionIsAnIdentifierCallee) {
    // The line break is at 19. New and the assignment end there, after "()", while the statement
    // ends at 20 because it takes in the break, and the block starts at that same 20.
    EXPECT_EQ(tree("x = new function ()\n{}"),
              "Program 0-22\n"
              "  ExpressionStatement 0-20\n"
              "    Assignment 0-19 =\n"
              "      Identifier 0-1 x\n"
              "      New 4-19\n"
              "        Identifier 7-16 function\n"
              "  Block 20-22\n");
}

// Guards the rule that "++" after a line break belongs to what follows. Taken as postfix it would
// give "a++" and leave "b" behind it with no separator.
TEST_F(JsGrammarTest, LineBreakBeforePostfixEndsTheExpression) {
    // The first statement ends at 2, past the line break at 1, and the update is marked "prefix"
    // with "b" as its operand.
    EXPECT_EQ(tree("a\n++b"),
              "Program 0-5\n"
              "  ExpressionStatement 0-2\n"
              "    Identifier 0-1 a\n"
              "  ExpressionStatement 2-5\n"
              "    Update 2-5 ++ prefix\n"
              "      Identifier 4-5 b\n");
}

// The sources are kept small so that each breaks one rule, and the error code and its position are
// both pinned. The second loop holds close neighbours that must parse, so that a check made too
// strict is noticed as well.
TEST_F(JsGrammarTest, ErrorsRaisedByOneStatement) {
    struct Case {
        const char* source;
        i32 error;
        // For an unwanted token this is where the token starts: 4 for the "if" in "a = if;". For a
        // rule checked once a piece has been read, it is the end of that piece: "3 = 4" gives 1,
        // just after the left side, and "break;" gives 6, after the semicolon. Input that ends too
        // early gives its length, as 6 for "f(1, 2".
        u32 offset;
    };
    // Property clashes are found only after the whole property is read. In "x = {get a() {}, a:
    // 1}" the second "a" is at 17, but the offset is 21, behind its value. A repeated label or
    // default is likewise reported after its colon: 5 for "a: a: 1".
    const Case cases[] = {
        {"a = if;", JS_ERR_UNEXPECTED_TOKEN, 4},
        {"3 = 4", JS_ERR_INVALID_ASSIGN_TARGET, 1},
        {"++5", JS_ERR_INVALID_ASSIGN_TARGET, 3},
        {"a() ++", JS_ERR_INVALID_ASSIGN_TARGET, 3},
        {"for (a() in b);", JS_ERR_INVALID_FOR_IN_TARGET, 8},
        {"for (var a, b in c);", JS_ERR_UNEXPECTED_TOKEN, 14},
        {"x = {a: 1, a: 2, get a() {}}", JS_ERR_ACCESSOR_DATA_PROPERTY, 27},
        {"x = {get a() {}, a: 1}", JS_ERR_ACCESSOR_DATA_PROPERTY, 21},
        {"x = {set a(b) {}, set a(c) {}}", JS_ERR_ACCESSOR_GET_SET, 29},
        {"x = {set a() {}}", JS_ERR_UNEXPECTED_TOKEN, 11},
        {"x = {,}", JS_ERR_UNEXPECTED_TOKEN, 5},
        {"function f(a b) {}", JS_ERR_UNEXPECTED_IDENTIFIER, 13},
        {"break;", JS_ERR_ILLEGAL_BREAK, 6},
        {"continue", JS_ERR_ILLEGAL_CONTINUE, 8},
        {"while (1) break a;", JS_ERR_UNKNOWN_LABEL, 17},
        {"return 1", JS_ERR_ILLEGAL_RETURN, 6},
        {"a: a: 1", JS_ERR_LABEL_REDECLARED, 5},
        {"try {}", JS_ERR_NO_CATCH_OR_FINALLY, 6},
        {"try {} catch () {}", JS_ERR_UNEXPECTED_TOKEN, 14},
        {"switch (a) { default: default: }", JS_ERR_MULTIPLE_DEFAULTS, 30},
        {"throw\nx", JS_ERR_NEWLINE_AFTER_THROW, 5},
        {"const x;", JS_ERR_UNEXPECTED_TOKEN, 7},
        {"x = /ab\n/", JS_ERR_UNTERMINATED_REGEXP, 7},
        {"x = 'ab", JS_ERR_UNEXPECTED_TOKEN, 7},
        {"f(1, 2", JS_ERR_UNEXPECTED_END, 6},
        {"a = 'x' 'y'", JS_ERR_UNEXPECTED_STRING, 8},
        {"a = 1 2", JS_ERR_UNEXPECTED_NUMBER, 6},
    };
    // Each source gets its own attempt, and all three results are compared even when the first one
    // differs.
    for (const Case& c : cases) {
        Attempt a = attempt(c.source);
        EXPECT_EQ(a.status, JS_STATUS_SYNTAX_ERROR) << c.source;
        EXPECT_EQ(a.error, c.error) << c.source;
        EXPECT_EQ(a.offset, c.offset) << c.source;
    }
    // What parses where the above fails.
    for (const char* ok : {"a.b = 1", "a[0] += 1", "let y", "x = {a: 1, a: 2}",
                           "x = {a: 1, 'a': 2}", "x = {get a() {}, set a(v) {}}"}) {
        // These differ from the failing rows by one detail: a member as assignment target, "let"
        // instead of "const" without a value, a key repeated as data only, and a getter paired
        // with a setter.
        Attempt a = attempt(ok);
        EXPECT_EQ(a.status, 0u) << ok;
        // Status and error are separate results, so success has to show as zero in both.
        EXPECT_EQ(a.error, 0) << ok;
    }
}

// Duplicate keys are found however many properties come between, and labels belong to the
// function body they are declared in.
TEST_F(JsGrammarTest, KeysAndLabelsInLargerScopes) {
    // Filler for the object cases: "k0: 0, k1: 1, " and so on up to "k19: 19, ". The trailing
    // comma lets a case put its own property straight after it.
    std::string keys;
    // Twenty keys put distance between the two that clash: a later "k3" has k4 to k19, sixteen
    // properties, between it and the first.
    for (int i = 0; i < 20; ++i) keys += cat("k", std::to_string(i), ": ", std::to_string(i), ", ");
    struct Case {
        // Owns its text, unlike the pointer in the other tables, because cat() builds some sources
        // at run time and a pointer into such a temporary would dangle once the table is
        // initialised.
        std::string source;
        // 0 means the source must parse; the loop derives the expected status from it.
        i32 error;
    };
    // Two data properties may share a name, but a getter clashes with data of that name or with a
    // second getter, in either order. A label is taken only while its statement is open: "a: b:
    // {...} a: ;" reuses it afterwards, whereas an "a" nested in "a" is an error. A function body
    // starts with no labels, so "g" may declare its own "a" but cannot break to an outer one, and
    // once "g" ends, "break a" finds the label of "f" again.
    const Case cases[] = {
        {cat("x = {", keys, "k3: 1}"), 0},
        {cat("x = {", keys, "get k3() {}}"), JS_ERR_ACCESSOR_DATA_PROPERTY},
        {cat("x = {", keys, "get z() {}, set z(v) {}}"), 0},
        {cat("x = {get z() {}, ", keys, "get z() {}}"), JS_ERR_ACCESSOR_GET_SET},
        {cat("x = {set z(v) {}, ", keys, "z: 1}"), JS_ERR_ACCESSOR_DATA_PROPERTY},
        {"function f() { a: { function g() { a: ; } break a; } }", 0},
        {"a: function f() { break a; }", JS_ERR_UNKNOWN_LABEL},
        {"function f() { a: b: { break a; } a: ; }", 0},
        {"function f() { a: { a: ; } }", JS_ERR_LABEL_REDECLARED},
    };
    for (const Case& c : cases) {
        Attempt a = attempt(c.source);
        // Only status and code are compared here, not the offset, so the filler can change length
        // without touching the table.
        EXPECT_EQ(a.status, c.error ? JS_STATUS_SYNTAX_ERROR : 0u) << c.source;
        EXPECT_EQ(a.error, c.error) << c.source;
    }
}

}  // namespace
