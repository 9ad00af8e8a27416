// The host's model service over blobs of our format: what model_load refuses, and how eval_run
// evaluates the rules through the callbacks and decides the veto.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/test_host.h"

namespace {

// A stand-in for the module's per-scan context: feature values, query answers and reports.
struct FakeScan {
    std::map<u32, i32> values;  // absent: missing
    // Keyed by id and argument together, as in "19952:eval". A pair that is not listed answers 0
    // and does not count as missing, unlike an absent value.
    std::map<std::string, i32> queries;
    std::map<u32, std::string> bytes;  // byte strings with their data (else the value is the length)
    std::vector<u32> reports;
    int stop_after = 0;  // report answers 0 (done) from this many reports on; 0 = never
};

// run passes the scan to the host as a ModelContext pointer; this turns it back in each callback.
FakeScan* scan_of(ModelContext* ctx) { return reinterpret_cast<FakeScan*>(ctx); }

i32 get_value(ModelContext* ctx, u32 id, i32* missing) {
    auto it = scan_of(ctx)->values.find(id);
    *missing = it == scan_of(ctx)->values.end();
    return *missing ? 0 : it->second;
}
// Looks in bytes first and falls back to values. On the fallback only the length has a meaning, so
// an id whose text is read by a HOLDS test has to be entered in bytes.
const u8* get_bytes(ModelContext* ctx, u32 id, i32* length, i32* missing) {
    auto it = scan_of(ctx)->bytes.find(id);
    if (it != scan_of(ctx)->bytes.end()) {
        *missing = 0;
        *length = static_cast<i32>(it->second.size());
        return reinterpret_cast<const u8*>(it->second.data());
    }
    *length = get_value(ctx, id, missing);  // the value stands for the length
    return reinterpret_cast<const u8*>("");
}
i32 query(ModelContext* ctx, u32 id, const char* argument, u32, i32* missing) {
    auto it = scan_of(ctx)->queries.find(std::to_string(id) + ":" + argument);
    *missing = 0;
    return it == scan_of(ctx)->queries.end() ? 0 : it->second;
}
i32 report(ModelContext* ctx, u32 code, const char*) {
    // The code is recorded before the answer is chosen, so with stop_after at 1 the first report
    // is kept and also answered with 0.
    FakeScan* s = scan_of(ctx);
    s->reports.push_back(code);
    return s->stop_after && static_cast<int>(s->reports.size()) >= s->stop_after ? 0 : 1;
}

// These numbers are written into the blob as each test's source and comparison, so they must match
// what the host's loader accepts.
enum : u8 { VALUE = 1, BYTES = 2, QUERY = 3, PERCENT = 4, ANY = 5, HOLDS = 6, QUERY_PERCENT = 7 };
enum : u8 { GE = 1, LE = 2, EQ = 3, NE = 4 };

class ModelServiceHost : public ::testing::Test {
protected:
    void SetUp() override {
        host = test_host_create();
        iface = test_host_interface(host);
        root = test_host_context(host);
        eng = test_host_engine_table(host);
    }
    void TearDown() override {
        // Has to come before the host is destroyed; a model or evaluation that a test forgot shows
        // up here.
        EXPECT_EQ(test_host_leaks(host), 0u);
        test_host_destroy(host);
    }
    i32 load(const std::vector<u8>& blob, uintptr_t* handle) {
        // The callbacks live on this stack frame and are gone once load returns. Later runs work
        // because the host keeps a copy.
        const ModelCallbacks cb = {1, get_value, get_bytes, query, report};
        return eng->model_load(iface, root, &cb, blob.data(), static_cast<u32>(blob.size()), handle);
    }
    // Loads, runs once over the scan and answers the veto.
    i32 run(const std::vector<u8>& blob, FakeScan* scan) {
        uintptr_t handle = 0;
        // EXPECT is used since the ASSERT macros work only in functions that return void.
        EXPECT_EQ(0, load(blob, &handle));
        void* ev = eng->eval_create(iface, root, handle, reinterpret_cast<ModelContext*>(scan));
        EXPECT_NE(ev, nullptr);
        EXPECT_EQ(0, eng->eval_run(ev));
        // Asked after eval_run, because it is the run that decides the veto. The evaluation is
        // then freed before the model it was made from.
        const i32 veto = eng->eval_veto(ev);
        eng->eval_free(ev);
        eng->model_free(iface, root, handle);
        return veto;
    }
    TestHost* host = nullptr;
    HostInterface* iface = nullptr;
    HostContext root = nullptr;
    HostEngineTable* eng = nullptr;
};

// Action 2 vetoes and carries neither code nor name; action 1 reports its code. The tests of one
// rule must hold together. In each, the second id is the divisor of a percentage, the number after
// it is the threshold, and the text is the query's argument.
const std::vector<TestModelRule> kRules = {
    {2, 0, "", {{VALUE, EQ, 10012, 0, 1, ""}}},
    {1, 29911, "js.test.first", {{VALUE, GE, 15004, 0, 100, ""}, {QUERY, GE, 19952, 0, 2, "eval"}}},
    {1, 29912, "js.test.second", {{PERCENT, GE, 15007, 15004, 40, ""}}},
    {1, 29913, "js.test.third", {{BYTES, NE, 18002, 0, 0, ""}, {VALUE, LE, 15013, 0, 10, ""}}},
};

TEST_F(ModelServiceHost, RulesReportInOrderUntilTheModuleIsDone) {
    const std::vector<u8> blob = test_model_blob(kRules, 31174);
    FakeScan all;
    // Meets the three report rules: 500 is at least 100 with two eval words, 250 of 500 is 50%,
    // and the length 5 is not 0 while 3 is within 10.
    all.values = {{10012, 0}, {15004, 500}, {15007, 250}, {18002, 5}, {15013, 3}};
    all.queries = {{"19952:eval", 2}};
    EXPECT_EQ(0, run(blob, &all));
    EXPECT_EQ(all.reports, (std::vector<u32>{29911, 29912, 29913}));

    FakeScan done = all;
    done.reports.clear();
    // The same values would earn three reports, but an answer of 0 to the first ends the
    // reporting.
    done.stop_after = 1;
    run(blob, &done);
    EXPECT_EQ(done.reports, (std::vector<u32>{29911}));

    // Near misses: one eval word, 39%, a missing feature, a zero divisor.
    FakeScan miss;
    // 195 of 500 is 39%, just under 40. The third rule passes its first test and fails because
    // 15013 is absent: a missing value fails a test, even an upper bound.
    miss.values = {{10012, 0}, {15004, 500}, {15007, 195}, {18002, 5}};
    miss.queries = {{"19952:eval", 1}};
    run(blob, &miss);
    EXPECT_TRUE(miss.reports.empty());
    FakeScan zero;
    zero.values = {{15004, 0}, {15007, 9}};
    run(blob, &zero);
    EXPECT_TRUE(zero.reports.empty());
}

TEST_F(ModelServiceHost, VetoIsDecidedByTheRunWithOrWithoutReports) {
    const std::vector<u8> blob = test_model_blob(kRules);
    FakeScan plain;
    // No report rule can match here, so the veto must come from the first rule alone.
    plain.values = {{10012, 1}};
    EXPECT_EQ(1, run(blob, &plain));
    EXPECT_TRUE(plain.reports.empty());
    FakeScan reported;
    reported.values = {{10012, 1}, {15004, 100}};
    reported.queries = {{"19952:eval", 5}};
    reported.stop_after = 1;
    EXPECT_EQ(1, run(blob, &reported));  // a report does not end the veto rules
    EXPECT_EQ(reported.reports, (std::vector<u32>{29911}));
    FakeScan other;
    // The report rule matches again but 10012 is 0, so a report on its own brings no veto.
    other.values = {{10012, 0}, {15004, 100}};
    other.queries = {{"19952:eval", 5}};
    EXPECT_EQ(0, run(blob, &other));
    // A configured host-wide veto still wins.
    test_host_set_model_veto(host, 1);
    EXPECT_EQ(1, run(blob, &other));
}

TEST_F(ModelServiceHost, MalformedBlobsAreRefused) {
    const std::vector<u8> good = test_model_blob(kRules);
    uintptr_t handle = 0;
    // The undamaged blob loads first, so the refusals below come from the damage.
    ASSERT_EQ(0, load(good, &handle));
    eng->model_free(iface, root, handle);

    struct Damage {
        const char* what;
        size_t at;
        u8 value;
        // Recomputes the checksum after the change, so that the load gets as far as the damaged
        // field. The checksum case leaves it out, as the mismatch is the point.
        bool reseal;
    };
    // The first rule starts at offset 32 and its first test at 72. The last case changes the low
    // byte of id 10012, which is 0x271C, and makes it 0x2701, or 9985.
    const Damage damages[] = {
        {"magic", 1, 'X', true},
        {"format revision", 4, 1, true},
        {"header size", 8, 33, true},
        {"blob size", 12, 0, true},
        {"rule count 0", 16, 0, true},
        {"rule count beyond the rules", 16, 5, true},
        {"checksum", 20, 0, false},
        {"unknown action", 32, 3, true},
        {"no tests", 33, 0, true},
        {"rule size", 34, 44, true},
        {"veto with a code", 36, 1, true},
        {"veto with a name", 40, 'x', true},
        {"unknown source", 72, 9, true},
        {"unknown comparison", 73, 7, true},
        {"flag id out of range", 76, 0x01, true},
    };
    for (const Damage& d : damages) {
        std::vector<u8> bad = good;
        bad[d.at] = d.value;
        if (d.reseal) test_model_blob_reseal(bad);
        // Cleared each time, so the check below shows that a refused load leaves no handle behind.
        handle = 0;
        EXPECT_NE(0, load(bad, &handle)) << d.what;
        EXPECT_EQ(handle, 0u) << d.what;
    }
    // A name without its terminator, a query argument with a NUL inside, a blob cut short.
    std::vector<TestModelRule> long_name = kRules;
    // Thirty-two characters fill the name field from offset 40 to 71 and leave no room for the
    // terminator.
    long_name[1].name = std::string(32, 'n');
    EXPECT_NE(0, load(test_model_blob(long_name), &handle));
    std::vector<TestModelRule> inner_nul = kRules;
    inner_nul[1].tests[1].argument = std::string("ev\0l", 4);
    EXPECT_NE(0, load(test_model_blob(inner_nul), &handle));
    std::vector<u8> cut(good.begin(), good.end() - 4);
    // The size field and the checksum are brought into line with the shorter blob, so neither of
    // them is what gives it away; the last rule no longer fits.
    cut[12] = static_cast<u8>(cut.size());
    test_model_blob_reseal(cut);
    EXPECT_NE(0, load(cut, &handle));
    // Twenty bytes are fewer than the 32-byte header, so the loader must check the length before
    // it reads the header's fields.
    EXPECT_NE(0, load(std::vector<u8>(good.begin(), good.begin() + 20), &handle));
    const ModelCallbacks version2 = {2, get_value, get_bytes, query, report};
    EXPECT_NE(0, eng->model_load(iface, root, &version2, good.data(), static_cast<u32>(good.size()),
                                 &handle));
    EXPECT_EQ(test_host_model_stats(host).live_models, 0u);
}

// Alternatives, byte-string texts and query shares: what each answers, and the answers that
// fail a test (a word outside the vocabulary answers -1).
TEST_F(ModelServiceHost, AlternativesTextsAndQuerySharesDecideTheirTests) {
    // An ANY test adds up the answers for its alternatives, which a bar separates. A HOLDS test
    // asks whether the text contains one of them, and QUERY_PERCENT relates a query's answer to a
    // value.
    const std::vector<TestModelRule> rules = {
        {1, 29921, "js.test.any", {{ANY, GE, 19952, 0, 3, "wscript.shell|run(|savetofile"}}},
        {1, 29922, "html.test.holds", {{HOLDS, EQ, 18007, 0, 1, "https:|.php"}}},
        {1, 29923, "js.test.share", {{QUERY_PERCENT, GE, 19955, 15004, 15, ","}}},
    };
    const std::vector<u8> blob = test_model_blob(rules);
    FakeScan hit;
    hit.values = {{15004, 200}};
    // The alternatives give 1 + 2 = 3, exactly the threshold, and 30 of 200 is exactly 15%. The
    // upper-case text below still matches the lower-case "https:".
    hit.queries = {{"19952:wscript.shell", 1}, {"19952:run(", 2}, {"19955:,", 30}};
    hit.bytes = {{18007, "HTTPS://collect.example.invalid/"}};
    run(blob, &hit);
    EXPECT_EQ(hit.reports, (std::vector<u32>{29921, 29922, 29923}));

    FakeScan miss;
    miss.values = {{15004, 201}};  // 30 of 201: 14%
    // The answers 2 and -1 stay below 3 however the -1 is treated, and ".ph" falls one letter
    // short of ".php".
    miss.queries = {{"19952:wscript.shell", 2}, {"19952:savetofile", -1}, {"19955:,", 30}};
    miss.bytes = {{18007, "/post.ph"}};
    run(blob, &miss);
    EXPECT_TRUE(miss.reports.empty());

    FakeScan absent;  // no byte string (missing) and no divisor
    // A single alternative may reach the threshold alone, with the others at 0.
    absent.queries = {{"19952:run(", 3}, {"19955:,", 30}};
    run(blob, &absent);
    EXPECT_EQ(absent.reports, (std::vector<u32>{29921}));
}

TEST_F(ModelServiceHost, NewSourcesNeedTheNewRevisionAndWellFormedArguments) {
    const std::vector<TestModelRule> plain = {{1, 29921, "js.test.any", {{QUERY, GE, 19952, 0, 1, "eval"}}}};
    std::vector<u8> old = test_model_blob(plain);
    // Byte 4 holds the format revision. It lies under the checksum, so the blob has to be resealed
    // after the change.
    old[4] = 2;  // revision 2 still loads with its own sources
    test_model_blob_reseal(old);
    uintptr_t handle = 0;
    ASSERT_EQ(0, load(old, &handle));
    eng->model_free(iface, root, handle);

    // The first two hold an empty alternative, between two bars or ahead of the first. The others
    // are well formed but name an id the source does not take: 15004 for ANY, 19952 for HOLDS, and
    // 10012 or 0 as the divisor of a share.
    const std::vector<std::vector<TestModelRule>> bad = {
        {{1, 29921, "js.test.any", {{ANY, GE, 19952, 0, 1, "eval||run("}}}},
        {{1, 29921, "js.test.any", {{ANY, GE, 19952, 0, 1, "|eval"}}}},
        {{1, 29921, "js.test.any", {{ANY, GE, 15004, 0, 1, "eval"}}}},
        {{1, 29922, "js.test.holds", {{HOLDS, EQ, 19952, 0, 1, "eval"}}}},
        {{1, 29923, "js.test.share", {{QUERY_PERCENT, GE, 19955, 10012, 1, ","}}}},
        {{1, 29923, "js.test.share", {{QUERY_PERCENT, GE, 19955, 0, 1, ","}}}},
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        handle = 0;
        EXPECT_NE(0, load(test_model_blob(bad[i]), &handle)) << i;
        EXPECT_EQ(handle, 0u) << i;
    }
    const std::vector<TestModelRule> any = {{1, 29921, "js.test.any", {{ANY, GE, 19952, 0, 1, "eval|run("}}}};
    // The argument is well formed, so the refusal comes from a source that revision 2 does not
    // have.
    std::vector<u8> old_any = test_model_blob(any);
    old_any[4] = 2;
    test_model_blob_reseal(old_any);
    EXPECT_NE(0, load(old_any, &handle));

    // 128 rules load in the new revision; 65 do not in the old one.
    std::vector<TestModelRule> many(128, plain[0]);
    ASSERT_EQ(0, load(test_model_blob(many), &handle));
    eng->model_free(iface, root, handle);
    // The 129th rule is refused, which puts the limit at exactly 128.
    many.push_back(plain[0]);
    EXPECT_NE(0, load(test_model_blob(many), &handle));
    std::vector<u8> old_many = test_model_blob(std::vector<TestModelRule>(65, plain[0]));
    old_many[4] = 2;
    test_model_blob_reseal(old_many);
    EXPECT_NE(0, load(old_many, &handle));
    EXPECT_EQ(test_host_model_stats(host).live_models, 0u);
}

}  // namespace
