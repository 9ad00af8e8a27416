// The script model's walk (word occurrences, kind and text lists, in-place lower-casing) and the
// script-model queries with their quirks.
#include <random>

#include "tests/js/script_model_fixture.h"

namespace {

using ScriptModelTest = ModelTest;

// A hand-made node for the kind queries.
struct NodeStore {
    // Each node has its own allocation, so its address stays the same when the vector grows. The
    // model's lists keep these addresses, so the store must outlive the queries made on them.
    std::vector<std::unique_ptr<JsNode>> nodes;
    // The store keeps ownership. The payload is null, so such a node suits queries on kind, start
    // and end, but not those that read text.
    JsNode* make(u32 kind, i32 start, i32 end) {
        nodes.push_back(std::make_unique<JsNode>(JsNode{kind, nullptr, start, end}));
        return nodes.back().get();
    }
};

TEST_F(ScriptModelTest, WordStepStripsQuotesLowerCasesAndRecordsAtTheStart) {
    // "src" (3 bytes) as identifier, 'x' stripped to one byte, a 2-byte identifier, an upper-case
    // string of a dictionary word.
    const std::string text = "ab = src + 'x'; var q = 'EVAL';";
    ASSERT_EQ(build(text), STATUS_OK);
    // The letters of src begin at byte 5, but the identifier node starts at 4, on the blank before
    // it. A string literal starts at its opening quote, which is why the next word is found at 24
    // and not at 25.
    EXPECT_EQ(offsets(27), std::vector<i32>{4});  // the identifier node's start
    EXPECT_EQ(offsets(189), std::vector<i32>{24});
    EXPECT_EQ(source_now(), "ab = src + 'x'; var q = 'eval';");
    // The one-byte literal is a literal node but no text node; the literal kind list holds both.
    EXPECT_EQ(js_count_kind(model, JS_LITERAL), 2);
    JsNodeListCell* c = js_model_text_nodes(model);
    std::vector<i32> text_starts;
    for (; c; c = c->next) text_starts.push_back(c->node->start);
    // Of ab, src, 'x', q and 'EVAL' only the two texts of three bytes or more are listed.
    EXPECT_EQ(text_starts, (std::vector<i32>{4, 24}));
    JsTextPayload* x = js_node_text(js_model_kind_list(model, JS_LITERAL)->first->node);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(x->text), x->length), "x");
    // The payload text has lost its quotes, and word id 0 means that no dictionary word was
    // assigned.
    EXPECT_EQ(x->word_id, 0u);
}

TEST_F(ScriptModelTest, OnlyTheFirst32BytesAreLowerCasedButTheWholeTextIsLookedUp) {
    // Of the 40 letters the first 32 change and the last eight stay upper case in the source.
    const std::string upper = "'" + std::string(40, 'A') + "';";
    ASSERT_EQ(build(upper), STATUS_OK);
    EXPECT_EQ(source_now(), "'" + std::string(32, 'a') + std::string(8, 'A') + "';");
    // A null text and a zero length are both refused with false.
    EXPECT_FALSE(js_lowercase_prefix(nullptr, 3));
    u8 b[2] = {'A', 'B'};
    EXPECT_FALSE(js_lowercase_prefix(b, 0));
}

TEST_F(ScriptModelTest, TwelveOccurrencesTakeTwoFurtherChunks) {
    std::string text;
    // Each round adds five bytes, so the occurrences lie at 0, 5, 10 and so on up to 55. A chunk
    // holds five offsets: two chunks take the first ten, and the third holds 50 and 55 with its
    // free slots at -1.
    for (int i = 0; i < 12; i++) text += "eval;";
    ASSERT_EQ(build(text), STATUS_OK);
    const JsWordOccurrences* head = js_model_word_occurrences(model, 189);
    ASSERT_NE(head, nullptr);
    // The head keeps the count and the first and last offsets for the whole chain, not just for
    // its own chunk.
    EXPECT_EQ(head->count, 12);
    EXPECT_EQ(head->first, 0u);
    EXPECT_EQ(head->last, 55u);
    ASSERT_NE(head->next, nullptr);
    ASSERT_NE(head->next->next, nullptr);
    const JsWordOccurrences* third = head->next->next;
    EXPECT_EQ(third->next, nullptr);
    EXPECT_EQ(third->offsets[0], 50);
    EXPECT_EQ(third->offsets[1], 55);
    EXPECT_EQ(third->offsets[2], -1);
    EXPECT_EQ(third->offsets[4], -1);
}

TEST_F(ScriptModelTest, FoldedRunsAreIndexedAsOneLiteral) {
    ASSERT_EQ(build("x = 'ev' + 'al' + src + 'po' + 'p';"), STATUS_OK);
    // Two joined literals and the identifier between them; the member literals are not walked.
    EXPECT_EQ(offsets(189), std::vector<i32>{4});
    // A joined literal takes the start of its first part, so 'ev' + 'al' counts at 4 and 'po' +
    // 'p' at 24. The identifier breaks the run, which leaves two literals instead of four.
    EXPECT_EQ(offsets(27), std::vector<i32>{17});
    EXPECT_EQ(offsets(47), std::vector<i32>{24});
    EXPECT_EQ(js_count_kind(model, JS_LITERAL), 2);
}

TEST_F(ScriptModelTest, WhileBodyIsRecordedBeforeItsTest) {
    // In the source the three words begin at bytes 7 (test), 15 (body) and 23 (after the loop).
    // They are recorded as body, test, last statement.
    ASSERT_EQ(build("while (eval) { eval; } eval;"), STATUS_OK);
    const std::vector<i32> o = offsets(189);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_GT(o[0], o[1]) << "the body's occurrence is recorded first";
    EXPECT_GT(o[2], o[0]);
    const JsWordOccurrences* head = js_model_word_occurrences(model, 189);
    // The field first holds the offset recorded first, which here is not the smallest one.
    EXPECT_EQ(head->first, static_cast<u32>(o[0]));
    // Recording order, not source order: the test's "eval" is not found after the body's.
    EXPECT_EQ(js_find_word(model, 189, 0, 0), o[0]);
}

TEST_F(ScriptModelTest, CatchWithReservedParameterStillWalksItsBody) {
    // The parameter is a reserved word, yet the build succeeds and the eval in the body is still
    // recorded.
    ASSERT_EQ(build("try { a(); } catch (class) { eval(); }"), STATUS_OK);
    EXPECT_EQ(offsets(189).size(), 1u);
    EXPECT_EQ(js_count_kind(model, JS_CATCH_CLAUSE), 1);
}

TEST_F(ScriptModelTest, EmptyProgramFailsTheWalk) {
    EXPECT_EQ(build("/* only a comment */"), STATUS_PARSE_FAILED);
    JsNode empty{JS_EMPTY, nullptr, 0, 0};
    // Three outcomes are kept apart: a program without statements is a parse failure, an empty
    // node is not applicable, and a null node or list is a bad state.
    EXPECT_EQ(js_model_walk(&empty, model), JS_STATUS_NOT_APPLICABLE);
    EXPECT_EQ(js_model_walk(nullptr, model), JS_STATUS_BAD_STATE);
    EXPECT_EQ(js_model_walk_list(nullptr, model), JS_STATUS_BAD_STATE);
}

// Every allocation of the walk may fail, also inside a subtree whose own failures are passed
// over: the build answers STATUS_NO_MEMORY, never a parse failure, and the model goes as usual.
TEST_F(ScriptModelTest, FailedAllocationsOfTheWalkAreMemoryFailures) {
    std::string text = "try { x } catch (eval) { var q = 'a' + 'b'; }\n";
    for (int i = 0; i < 14; i++) text += cat("f(", lit(27), " ", dword(27), ");\n");
    // Each round starts with a new parser and model, both made before the fault is set, so n
    // counts the requests of the walk alone.
    for (u64 n = 1; n <= 120; ++n) {
        drop_model();
        ASSERT_FALSE(status_failed(parse(text)));
        ASSERT_EQ(js_model_create(&model, table, matcher, services), STATUS_OK);
        const u64 failed_before = test_host_stats(host).failed_requests;
        test_host_fail_allocation(host, n, n % 3 == 0);
        Status st = js_parser_build_model(parser, model);
        // The fault is cleared before anything else runs, or it could hit the calls that clean up.
        test_host_clear_faults(host);
        // When n is larger than the number of requests the walk makes, nothing is refused and the
        // build must succeed. Comparing the counters lets one loop test both results without
        // knowing that number.
        const bool refused = test_host_stats(host).failed_requests != failed_before;
        EXPECT_EQ(refused ? STATUS_NO_MEMORY : STATUS_OK, st) << "allocation " << n;
    }
}

TEST_F(ScriptModelTest, DeepMemberChainIsWalkedWithoutRecursion) {
    std::string text = "a";
    // Each link nests the tree one level deeper, so a walk that called itself per level would need
    // 200000 frames.
    for (int i = 0; i < 200000; i++) text += ".src";
    text += ";";
    ASSERT_EQ(build(text), STATUS_OK);
    EXPECT_EQ(js_count_kind(model, JS_MEMBER_EXPRESSION), 200000);
    EXPECT_EQ(js_count_word(model, 27, 0, 0), 200000) << "every offset is kept";
    // The stored count stops at 0x7FFF = 32767, while js_count_word goes through the chunks and
    // gets the full 200000. Code that needs the exact number must not read the field.
    EXPECT_EQ(js_model_word_occurrences(model, 27)->count, 0x7FFF) << "the count saturates";
}

TEST_F(ScriptModelTest, CreateAndGetterArguments) {
    JsScriptModel* m = nullptr;
    EXPECT_EQ(js_model_create(&m, nullptr, matcher, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_model_create(&m, table, nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_model_create(&m, table, matcher, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_model_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
    // The second request fails after the first was granted, so creation has to give the first
    // block back; the leak check in TearDown would report it otherwise.
    test_host_fail_allocation(host, 2);
    EXPECT_EQ(js_model_create(&m, table, matcher, services), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_EQ(js_model_kind_list(nullptr, JS_LITERAL), nullptr);
    // 1725 is the id that ends a word list, and JS_KIND_LIST_END does the same for kinds. Neither
    // has a list of its own.
    EXPECT_EQ(js_model_word_occurrences(empty_model(), 1725), nullptr);
    EXPECT_EQ(js_model_kind_list(model, JS_KIND_LIST_END), nullptr);
    EXPECT_EQ(js_model_matcher(model), matcher);
}

// ---- Word queries ------------------------------------------------------------------------------

TEST_F(ScriptModelTest, FindAndCountWordQuirks) {
    JsScriptModel* m = empty_model();
    for (i32 o : {200, 250}) js_model_record_word(5, m, o);
    EXPECT_EQ(js_find_word(m, 5, 100, 0), 200);
    // The last argument is an upper bound and 0 means none. The first offset from 100 on is 200,
    // which is above 150, so the answer is -1.
    EXPECT_EQ(js_find_word(m, 5, 100, 150), -1);
    EXPECT_EQ(js_find_word(m, 5, 300, 0), -1);
    EXPECT_EQ(js_find_word(m, 5, -1, 0), -1);
    EXPECT_EQ(js_find_word(m, 1725, 0, 0), -1);
    EXPECT_FALSE(js_has_word(nullptr, 5, 0, 0));
    // The last recorded offset is below from: nothing, though 100 would qualify.
    for (i32 o : {100, 20}) js_model_record_word(6, m, o);
    EXPECT_EQ(js_find_word(m, 6, 50, 0), -1);
    // Count stops at the first offset above the bound.
    for (i32 o : {10, 50, 20}) js_model_record_word(7, m, o);
    // Offset 10 is counted, 50 ends the count, and the 20 recorded after it is not reached. With
    // bound 0 the result is 3.
    EXPECT_EQ(js_count_word(m, 7, 0, 30), 1);
    EXPECT_EQ(js_count_word(m, 7, 0, 0), 3);
    EXPECT_EQ(js_count_word(m, 7, 40, 30), 0);
    EXPECT_EQ(js_count_word(m, 1725, 0, 0), 0);
}

TEST_F(ScriptModelTest, WordSequenceRetriesAfterTheFirstWord) {
    JsScriptModel* m = empty_model();
    for (i32 o : {0, 40}) js_model_record_word(1, m, o);
    js_model_record_word(2, m, 45);
    // From offset 0 the second word lies 45 away, more than the window of 10, so the search starts
    // again behind 0. From 40 the distance is 5, and the answer is the offset of the last word,
    // 45.
    EXPECT_EQ(js_find_word_sequence(m, 10, 0, 1, 2), 45);
    EXPECT_EQ(js_find_word_sequence(m, 10, 0, 1), 0);
    for (i32 o : {5, 30}) js_model_record_word(3, m, o);
    // The pair 0 and 5 is too wide for a window of 3, and after 40 there is no further word 3.
    EXPECT_EQ(js_find_word_sequence(m, 3, 0, 1, 3), -1);
    EXPECT_EQ(js_find_word_sequence(m, 100, 0, 1, 4), -1);
    EXPECT_EQ(js_find_word_sequence(m, 100, 0x500001, 1, 2), -1);
}

// The sequence query straight from its definition, rescanning from the head each time.
i32 reference_sequence(const JsScriptModel* m, i32 window, i32 from, const std::vector<i32>& w) {
    const JsWordOccurrences* head = js_model_word_occurrences(m, w[0]);
    if (!head || head->count == 0 || head->first > 0x500000) return -1;
    std::vector<i32> offs;
    for (const JsWordOccurrences* c = head; c; c = c->next) {
        for (i32 o : c->offsets) {
            // A slot of -1 ends this chunk only; the outer loop still goes on to the next one.
            if (o == -1) break;
            offs.push_back(o);
        }
    }
    i32 s = from;
    for (;;) {
        // The unsigned comparison also rejects a negative start. The field last is the offset
        // recorded last, so a larger one recorded earlier does not keep the search going.
        if (static_cast<u32>(s) > 0x500000 || head->last < static_cast<u32>(s)) return -1;
        i32 d = -1;
        for (i32 o : offs) {
            if (static_cast<u32>(o) >= static_cast<u32>(s) && o <= 0x500000) {
                d = o;
                break;
            }
        }
        if (d == -1) return -1;
        i32 r = d;
        bool retry = false;
        for (size_t i = 1; i < w.size(); i++) {
            r = js_find_word(m, w[i], r + 1, 0);
            // A missing later word ends the whole search, whereas a word that is only too far away
            // leads to a new start.
            if (r == -1) return -1;
            // The distance is taken from the first word, not from the previous one, so the window
            // covers the whole sequence.
            if (r - d > window) {
                retry = true;
                break;
            }
        }
        if (!retry) return r;
        // The new start lies behind the rejected first word, so s grows each time and the loop
        // ends.
        s = d + 1;
    }
}

TEST_F(ScriptModelTest, ResumedSequenceMatchesTheRescan) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; round++) {
        JsScriptModel* m = empty_model();
        for (i32 w = 1; w <= 4; w++) {
            // A word may get no occurrence at all, and the offsets come unsorted and with repeats,
            // which is where a resumed search could part from a full rescan.
            const int n = static_cast<int>(rng() % 30);
            for (int i = 0; i < n; i++) js_model_record_word(w, m, static_cast<i32>(rng() % 400));
        }
        const i32 window = static_cast<i32>(rng() % 60);
        const i32 from = static_cast<i32>(rng() % 100);
        const std::vector<i32> words = {1, 2, 3, 2, 4};
        // The list form needs the end id 1725, while the reference takes its length from the
        // vector. Word 2 appears twice, so the same occurrences are searched from two positions.
        const i32 list[] = {1, 2, 3, 2, 4, 1725};
        ASSERT_EQ(js_find_word_sequence_list(m, window, from, list),
                  reference_sequence(m, window, from, words))
            << "round " << round;
    }
}

// ---- Kind queries ------------------------------------------------------------------------------

TEST_F(ScriptModelTest, KindRangeQueries) {
    JsScriptModel* m = empty_model();
    NodeStore s;
    for (i32 start : {10, 20, 30}) js_model_add_kind_node(m, s.make(JS_LITERAL, start, start + 5));
    EXPECT_EQ(js_count_kind(m, JS_LITERAL), 3);
    EXPECT_EQ(js_count_kind(m, JS_IDENTIFIER), 0);
    // Both ends belong to the range, so 20 and 30 count. A range from 30 to 30 is empty, and an
    // upper end of 0 means no limit.
    EXPECT_EQ(js_count_kind_in_range(m, JS_LITERAL, 15, 30), 2);
    EXPECT_EQ(js_count_kind_in_range(m, JS_LITERAL, 30, 30), 0);
    EXPECT_EQ(js_count_kind_in_range(m, JS_LITERAL, 0, 0), 3);
    JsNodeListCell* c = js_first_kind_in_range(m, 11, 25, JS_LITERAL);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->node->start, 20);
    EXPECT_EQ(js_list_find_in_range(c, -1, 0), nullptr);
    // The answer is the length of the node found, 5, and not its start. The node itself, starting
    // at 20, is read through js_model_matched_node.
    EXPECT_EQ(js_find_kind_by_length(m, JS_LITERAL, 15, 5, 5), 5);
    EXPECT_EQ(js_model_matched_node(m)->start, 20);
    EXPECT_EQ(js_find_kind_by_length(m, JS_LITERAL, 0, 6, 0), -1);
    EXPECT_EQ(js_find_kind_by_length(m, JS_LITERAL, 0, 6, 5), -1);
    EXPECT_EQ(js_model_matched_node(m)->start, 20) << "nothing found: the node stays";
}

TEST_F(ScriptModelTest, KindsNearNeedsEveryFurtherKind) {
    JsScriptModel* m = empty_model();
    NodeStore s;
    js_model_add_kind_node(m, s.make(JS_CALL_EXPRESSION, 0, 5));
    js_model_add_kind_node(m, s.make(JS_CALL_EXPRESSION, 100, 120));
    js_model_add_kind_node(m, s.make(JS_IDENTIFIER, 104, 106));
    js_model_add_kind_node(m, s.make(JS_LITERAL, 110, 112));
    // The call at 0 fails because the identifier at 104 is beyond 0 + 20. From the call at 100 the
    // limit is 120, so 104 and 110 both fit, and the start of the last kind's node is returned.
    EXPECT_EQ(js_find_kinds_near(m, 0, 20, JS_CALL_EXPRESSION, JS_IDENTIFIER, JS_LITERAL), 110);
    EXPECT_EQ(js_model_matched_node(m)->start, 110);
    // With a window of 9 the limit is 109, one short of the literal at 110.
    EXPECT_EQ(js_find_kinds_near(m, 0, 9, JS_CALL_EXPRESSION, JS_IDENTIFIER, JS_LITERAL), -1);
    EXPECT_EQ(js_find_kinds_near(m, 101, 20, JS_CALL_EXPRESSION, JS_IDENTIFIER), -1);
    EXPECT_EQ(js_find_kinds_near(m, 50, 0, JS_CALL_EXPRESSION), 100);
    // A further kind with no node at all: -1, though the others would match.
    EXPECT_EQ(js_find_kinds_near(m, 0, 20, JS_CALL_EXPRESSION, JS_IDENTIFIER, JS_THIS_EXPRESSION),
              -1);
}

// kinds_near from its definition, scanning each further list from its head.
i32 reference_near(JsScriptModel* m, i32 from, i32 window, const std::vector<u32>& kinds) {
    const JsNodeList* l1 = js_model_kind_list(m, kinds[0]);
    if (!l1) return -1;
    for (const JsNodeListCell* c = l1->first; c; c = c->next) {
        const i32 s = c->node->start;
        if (from < 0 || s < from) continue;
        i32 limit = s + window;
        // The sum is 0 only for a node at 0 with a window of 0, and such a limit counts as
        // unbounded. A later node with a window of 0 has limit equal to s and finds no further
        // kind.
        if (limit == 0) limit = 0x500000;
        const JsNode* found = c->node;
        bool all = true;
        for (size_t k = 1; k < kinds.size(); k++) {
            const JsNodeList* l = js_model_kind_list(m, kinds[k]);
            if (!l) return -1;
            const JsNode* hit = nullptr;
            for (const JsNodeListCell* x = limit > s ? l->first : nullptr; x; x = x->next) {
                // Further kinds are measured from the first node, not from each other, so their
                // order in the text does not matter. The first fit in list order wins, even if
                // another is nearer.
                if (x->node->start >= s && x->node->start <= limit) {
                    hit = x->node;
                    break;
                }
            }
            if (!hit) {
                all = false;
                break;
            }
            found = hit;
        }
        if (all) return found->start;
    }
    return -1;
}

TEST_F(ScriptModelTest, ResumedKindsNearMatchesTheRescan) {
    std::mt19937 rng(11);
    for (int round = 0; round < 200; round++) {
        JsScriptModel* m = empty_model();
        NodeStore s;
        for (u32 kind : {JS_CALL_EXPRESSION, JS_IDENTIFIER, JS_LITERAL}) {
            // At least one node per kind, so these rounds do not reach the answer for a kind
            // without a list; the test above covers that.
            const int n = 1 + static_cast<int>(rng() % 25);
            for (int i = 0; i < n; i++) {
                const i32 a = static_cast<i32>(rng() % 500);
                js_model_add_kind_node(m, s.make(kind, a, a + 1 + static_cast<i32>(rng() % 40)));
            }
        }
        const i32 window = static_cast<i32>(rng() % 40);
        const i32 from = static_cast<i32>(rng() % 300);
        ASSERT_EQ(js_find_kinds_near(m, from, window, JS_CALL_EXPRESSION, JS_IDENTIFIER, JS_LITERAL),
                  reference_near(m, from, window, {JS_CALL_EXPRESSION, JS_IDENTIFIER, JS_LITERAL}))
            << "round " << round;
    }
}

TEST_F(ScriptModelTest, TextByLength) {
    std::string text = "a = '" + std::string(150, 'q') + "'; b = '" + std::string(120, 'r') + "';";
    ASSERT_EQ(build(text), STATUS_OK);
    EXPECT_EQ(js_find_text_by_length(model, 0, 10000, 0), nullptr);
    JsTextPayload* t = js_find_text_by_length(model, 0, 100, 200);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text[0], 'q');
    // The first literal starts at 4, so a search from 5 passes it and finds the second.
    t = js_find_text_by_length(model, 5, 100, 200);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text[0], 'r');
    // A negative start is accepted here, unlike in js_find_word. The limits 100 to 130 leave out
    // the 150-byte text and take the one of 120.
    EXPECT_EQ(js_find_text_by_length(model, -50, 100, 130)->text[0], 'r');
    EXPECT_EQ(js_find_text_by_length(model, 0, 100, -1), nullptr);
}

// ---- Tree patterns -----------------------------------------------------------------------------

TEST_F(ScriptModelTest, PatternBudgetAndEmptyPattern) {
    ASSERT_EQ(build("x(eval); y(src);"), STATUS_OK);
    // Budget 0: only the candidate itself is visited.
    EXPECT_EQ(js_find_pattern(model, 100, 0, 0, kLoose, JS_CALL_EXPRESSION, JS_IDENTIFIER), -1);
    EXPECT_EQ(js_find_pattern(model, 100, 0, 1, kLoose, JS_CALL_EXPRESSION, JS_IDENTIFIER), 0);
    EXPECT_EQ(js_model_matched_node(model)->kind, JS_IDENTIFIER);
    // Only the end item: the first candidate matches at once.
    EXPECT_EQ(js_find_pattern(model, 100, 0, 0, kStrict, JS_CALL_EXPRESSION), 1);
    EXPECT_EQ(js_model_matched_node(model)->kind, JS_CALL_EXPRESSION);
    // A call node starts at its opening parenthesis, at 1 for the first call and 10 for the
    // second, so a search from 3 skips the first.
    EXPECT_EQ(js_find_pattern(model, 100, 3, 0, kStrict, JS_CALL_EXPRESSION), 10);
    // The same pattern matches with a budget of 0, so it is the budget of 0x8000 that is refused.
    EXPECT_EQ(js_find_pattern(model, 100, 0, 0x8000, kStrict, JS_CALL_EXPRESSION), -1);
    EXPECT_EQ(js_find_pattern(model, 100, 0, 5, kStrict, JS_KIND_LIST_END), -1);
}

TEST_F(ScriptModelTest, StrictAndLooseCallPatterns) {
    // The callee is another identifier; the word is the first argument.
    ASSERT_EQ(build("foo(eval);"), STATUS_OK);
    // The number after the identifier kind is the word it must carry. In strict mode the callee
    // foo does not fit and the search gives up; in loose mode it goes on to the argument at 4.
    EXPECT_EQ(js_find_pattern(model, 100, 0, 5, kStrict, JS_CALL_EXPRESSION, JS_IDENTIFIER, 189),
              -1);
    EXPECT_EQ(js_find_pattern(model, 100, 0, 5, kLoose, JS_CALL_EXPRESSION, JS_IDENTIFIER, 189), 4);
    ASSERT_EQ(build("eval(foo);"), STATUS_OK);
    EXPECT_EQ(js_find_pattern(model, 100, 0, 5, kStrict, JS_CALL_EXPRESSION, JS_IDENTIFIER, 189),
              0);
    EXPECT_EQ(js_model_matched_node(model)->kind, JS_IDENTIFIER);
    // The window is measured from the candidate's start.
    ASSERT_EQ(build("foo(1, 2, 3, 4, eval);"), STATUS_OK);
    // The call node starts at 3 and the argument's node at 15, a distance of 12, which is outside
    // a window of 10 but inside 20.
    EXPECT_EQ(js_find_pattern(model, 10, 0, 9, kLoose, JS_CALL_EXPRESSION, JS_IDENTIFIER, 189), -1);
    EXPECT_EQ(js_find_pattern(model, 20, 0, 9, kLoose, JS_CALL_EXPRESSION, JS_IDENTIFIER, 189), 15);
}

}  // namespace
