// The report protocol, the simple-rule and rule-function walks, and the dispatchers' guards.
#include "module/stages.h"
#include "rules/toolkit/rule_context.h"
#include "rules/toolkit/rule_engine.h"
#include "tests/rules/rules_fixture.h"

namespace {

// ---- A rule function written with the toolkit ----------------------------------------------------

Status three_reports(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    // A null list or missing services ends the function here, with the status that require gives,
    // before a report is tried.
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_SERVICES)) return s;
    // report answers true when the function has to end, and r.status then holds what to return:
    // STATUS_OK after a listed definite code, the error after a failure.
    if (r.report(101, 5)) return r.status;  // suspicious: goes on
    if (r.report(102, 9)) return r.status;  // definite: stops
    if (r.report(103, 5)) return r.status;
    return r.status;
}

// A graded rule: the stronger match reports the definite code.
Status graded(ScanState* state, DetectionList* list, i32 strength) {
    RuleContext r(state, list);
    // Both limits are exclusive: 11 gives 21096 with class 9, 10 still gives 21097 with class 5,
    // and 5 gives no outcome.
    const Outcome chosen = strength > 10 ? Outcome{21096, 9} : strength > 5 ? Outcome{21097, 5} : kNoOutcome;
    // Reporting kNoOutcome lists nothing and leaves the status at STATUS_OK, so the no-match case
    // needs no branch of its own.
    if (r.report(chosen)) return r.status;
    return r.status;
}

class ReportProtocolTest : public TokenRuleScanTest {};

TEST_F(ReportProtocolTest, DefiniteStopsSuspiciousAndSuppressedGoOn) {
    set_text("text of the scan");
    EXPECT_EQ(three_reports(&state, list), STATUS_OK);
    // 102 was reported second but stands first, because a definite code goes ahead of a suspicious
    // one. 103 is missing because 102 ended the function.
    EXPECT_EQ(codes(), (std::vector<u32>{102, 101}));
}

TEST_F(ReportProtocolTest, SuppressedDefiniteCodeLetsTheFunctionGoOn) {
    set_text("text of the scan");
    suppress(102);
    EXPECT_EQ(three_reports(&state, list), STATUS_OK);
    // 101 and 103 are both suspicious and keep the order in which they were reported.
    EXPECT_EQ(codes(), (std::vector<u32>{101, 103}));
}

TEST_F(ReportProtocolTest, FailureStatusesEndTheFunction) {
    set_text("text of the scan");
    // The fault is set after set_text, so the first request it meets is the one made for listing
    // code 101.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(three_reports(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(three_reports(&state, nullptr), STATUS_BAD_ARGUMENT);
    // Without services the report itself fails.
    ScanState no_services = state;
    no_services.services = nullptr;
    // This context skips require, so report has to notice the missing services itself and answer
    // true to end the caller.
    RuleContext r(&no_services, list);
    EXPECT_TRUE(r.report(101, 5));
    EXPECT_EQ(r.status, STATUS_BAD_ARGUMENT);
}

TEST_F(ReportProtocolTest, GradedRulesChooseTheirOutcome) {
    set_text("text of the scan");
    EXPECT_EQ(graded(&state, list, 3), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(graded(&state, list, 7), STATUS_OK);
    EXPECT_EQ(graded(&state, list, 11), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{21096, 21097}));
    EXPECT_EQ(list->head->name_class, 9);
}

// ---- Walks over tables ----------------------------------------------------------------------------

std::vector<std::string> calls;

Status fn_suspicious(ScanState* s, DetectionList* l) {
    calls.push_back("suspicious");
    return findings_add(l, 201, 4, s->services);
}
// The status is STATUS_OK whether 202 was listed or suppressed, so a walk cannot tell from the
// status alone that it has to stop.
Status fn_definite(ScanState* s, DetectionList* l) {
    calls.push_back("definite");
    RuleContext r(s, l);
    if (r.report(202, 30)) return r.status;
    return r.status;
}
Status fn_no_memory(ScanState*, DetectionList*) {
    calls.push_back("no memory");
    return STATUS_NO_MEMORY;
}
Status fn_quiet_status(ScanState*, DetectionList*) {
    calls.push_back("quiet");
    // A value other than STATUS_OK lets a test see whose status the walk handed back.
    return 0x1000000;
}
Status fn_later(ScanState*, DetectionList*) {
    // A marker: its name in calls would show that a walk ran past the point where it had to stop.
    calls.push_back("later");
    return STATUS_OK;
}

Status simple_match(ScanState*) {
    calls.push_back("match");
    return STATUS_RULE_MATCH;
}
Status simple_miss(ScanState*) {
    calls.push_back("miss");
    return STATUS_OK;
}
Status simple_fails(ScanState*) {
    calls.push_back("fails");
    // The match bit is set together with an error, so the walk has to treat the failure as
    // stronger than the match.
    return STATUS_OUT_OF_RANGE | STATUS_RULE_MATCH;
}

class RuleWalkTest : public TokenRuleScanTest {
protected:
    void SetUp() override {
        TokenRuleScanTest::SetUp();
        // calls is shared by the tests of this program, so names left by an earlier test would
        // break the comparisons.
        calls.clear();
        set_text("text of the scan");
    }
};

TEST_F(RuleWalkTest, TableStopsAtDefiniteAndFailure) {
    // The null slot is counted in the 4 and skipped. 201 has a suspicious class and lets the walk
    // go on; 202 ends it before fn_later.
    const RuleSetFn stop_at_definite[] = {fn_suspicious, nullptr, fn_definite, fn_later};
    EXPECT_EQ(rules_run_table(&state, list, stop_at_definite, 4, STATUS_OK), STATUS_OK);
    EXPECT_EQ(calls, (std::vector<std::string>{"suspicious", "definite"}));
    EXPECT_EQ(codes(), (std::vector<u32>{202, 201}));

    calls.clear();
    const RuleSetFn stop_at_failure[] = {fn_no_memory, fn_later};
    EXPECT_EQ(rules_run_table(&state, list, stop_at_failure, 2, STATUS_OK), STATUS_NO_MEMORY);
    EXPECT_EQ(calls, (std::vector<std::string>{"no memory"}));
}

TEST_F(RuleWalkTest, TableGoesOnAfterSuppressedAndReturnsTheLastStatus) {
    suppress(202);
    const RuleSetFn slots[] = {fn_definite, fn_quiet_status, nullptr};
    // The suppressed definite code does not end the walk, so the result is the status of
    // fn_quiet_status, the last function called.
    EXPECT_EQ(rules_run_table(&state, list, slots, 3, STATUS_OK), 0x1000000u);
    EXPECT_EQ(calls, (std::vector<std::string>{"definite", "quiet"}));
    EXPECT_TRUE(codes().empty());
    // No function at all: the status handed in.
    const RuleSetFn empty[] = {nullptr};
    EXPECT_EQ(rules_run_table(&state, list, empty, 1, 7u << 20), 7u << 20);
}

TEST_F(RuleWalkTest, SimpleRowsReportForTheirRules) {
    // The row without a function is passed over. 302 is suspicious and goes on, 303 is definite
    // and stops, so simple_match runs twice and 304 is not reached.
    const SimpleRuleRow rows[] = {
        {simple_miss, 301, 42}, {nullptr, 0, 0}, {simple_match, 302, 5},
        {simple_match, 303, 42}, {simple_match, 304, 42},
    };
    Status status = STATUS_OK;
    EXPECT_TRUE(rules_run_simple_rows(&state, list, rows, 5, &status));
    EXPECT_EQ(status, STATUS_OK);
    EXPECT_EQ(calls, (std::vector<std::string>{"miss", "match", "match"}));
    EXPECT_EQ(codes(), (std::vector<u32>{303, 302}));
}

TEST_F(RuleWalkTest, SimpleRowsGoOnAfterSuppressedAndStopAtFailures) {
    suppress(303);
    const SimpleRuleRow rows[] = {{simple_match, 303, 42}, {simple_miss, 304, 42}};
    // Starting from 123 shows that the walk itself writes STATUS_OK when it reaches the end and
    // answers false.
    Status status = 123;
    EXPECT_FALSE(rules_run_simple_rows(&state, list, rows, 2, &status));
    EXPECT_EQ(status, STATUS_OK);
    EXPECT_TRUE(codes().empty());

    calls.clear();
    const SimpleRuleRow failing[] = {{simple_fails, 305, 42}, {simple_match, 306, 42}};
    EXPECT_TRUE(rules_run_simple_rows(&state, list, failing, 2, &status));
    EXPECT_EQ(status, STATUS_OUT_OF_RANGE | STATUS_RULE_MATCH);
    EXPECT_EQ(calls, (std::vector<std::string>{"fails"}));

    // 307 is only suspicious, yet the walk stops at it, because the entry could not be allocated.
    test_host_fail_allocation(host, 1);
    const SimpleRuleRow matching[] = {{simple_match, 307, 5}, {simple_match, 308, 42}};
    EXPECT_TRUE(rules_run_simple_rows(&state, list, matching, 2, &status));
    EXPECT_EQ(status, STATUS_NO_MEMORY);
}

// ---- The dispatchers ------------------------------------------------------------------------------

class DispatcherTest : public TokenRuleScanTest {};

TEST_F(DispatcherTest, GuardsComeBeforeAnyRule) {
    using Dispatcher = Status (*)(ScanState*, DetectionList*);
    const Dispatcher dispatchers[] = {rules_html_run, rules_js_run, rules_common_run};
    // The words of the suspicious whole-scan rule 519/5 of the common set.
    set_text(toks({846, 1365, 772, 1177}));
    for (Dispatcher run : dispatchers) {
        struct Case {
            const char* what;
            void (*take_away)(ScanState&);
        } cases[] = {
            {"punctuation block", [](ScanState& s) { s.punctuation = nullptr; }},
            {"scan text bytes", [](ScanState& s) { s.scan_text = nullptr; }},
            {"working text bytes", [](ScanState& s) { s.working_text->data = nullptr; }},
            {"word index", [](ScanState& s) { s.word_index = nullptr; }},
            {"services", [](ScanState& s) { s.services = nullptr; }},
        };
        for (const Case& c : cases) {
            // The copied state still points at the fixture's span. Clearing data through that
            // pointer would spoil the later cases, so each case gets a span of its own.
            ByteSpan w = working;
            ScanState copy = state;
            copy.working_text = &w;
            c.take_away(copy);
            EXPECT_EQ(run(&copy, list), STATUS_BAD_ARGUMENT) << c.what;
        }
        EXPECT_EQ(run(nullptr, list), STATUS_BAD_ARGUMENT);
        EXPECT_EQ(run(&state, nullptr), STATUS_BAD_ARGUMENT);
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(DispatcherTest, RunToTheEndWithoutDetections) {
    set_text(compose(400, {{0, toks({168, 1501, 1387})}}));
    EXPECT_EQ(rules_html_run(&state, list), STATUS_OK);
    EXPECT_EQ(rules_js_run(&state, list), STATUS_OK);
    EXPECT_EQ(rules_common_run(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
