// The script rule stage: the VBScript preparation (comment-line strip, statistics, folding and
// decoding, word stream 2), the stage's guards and order, and the command-line features.
#include "module/stages.h"
#include "rules/html_pdf/command_line_features.h"
#include "rules/script/script_rules.h"
#include "rules/toolkit/rule_terms.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Drives the preparation of VBScript objects, the script rule stage around it and the command-line
// features that read its result. A test hands a text over with set_object, which renews the index
// and the features, then runs the preparation or the whole stage and looks at the working text,
// the feature numbers and stream 2. The preparation has to run before the command-line features,
// because they search stream 2 and that stream is built there. Index, features, options and
// finding list are shared through the fixture, so leftovers of one case could show up in the next.
class ScriptStageTest : public RuleScanTest {
protected:
    void SetUp() override {
        RuleScanTest::SetUp();
        options.preparation_flags = PREP_STRIP_COMMENTS;
    }

    // A VBScript object as the scan driver hands it over: every text is these bytes, and nothing
    // is indexed yet as stream 2.
    void set_object(const std::string& text, u32 flags = PREP_STRIP_COMMENTS) {
        // A fresh index: no stream 2 from an earlier case.
        wordidx_destroy(index, services);
        // Cleared at once, so that a failed create, which leaves this function through the ASSERT,
        // does not leave a pointer to the destroyed index behind.
        index = nullptr;
        ASSERT_EQ(wordidx_create(&index, matcher, services), STATUS_OK);
        set_text(text);
        state.content_type = CONTENT_VBSCRIPT;
        options.preparation_flags = flags;
        state.options = &options;
        // -1 cannot be a length, so a test that still finds it knows the preparation did not get
        // as far as recording one.
        state.length_before_cleanup = -1;
        fresh_features();
    }

    // Replaces the feature object, so values written by an earlier case cannot pass for results of
    // this one. The state keeps its own pointer and has to be set to the new object as well.
    void fresh_features() {
        features_destroy(features, services);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        state.features = features;
    }

    std::string working_text() const {
        return std::string(reinterpret_cast<const char*>(working.data), working.length);
    }
    // Reads one byte past the span, so the buffer behind the working text must be at least one
    // byte longer than its length. The preparation is expected to leave a zero there.
    u8 byte_after_working() const { return working.data[working.length]; }
    // A feature that was not written reads as 0 here, and several tests use that 0 as the sign of
    // an unset feature.
    i32 number(u32 id) const { return features_get_number(features, id, nullptr); }
    i32 flag(u32 id) const { return features_get_flag(features, id, nullptr); }
    // The array of streams may itself be missing, so it is tested before the slot is read.
    bool stream2_built() const { return index->streams && index->streams[WORD_STREAM_VBSCRIPT]; }

    ScanOptions options{};
};

TEST_F(ScriptStageTest, TheStripKeepsCodeLinesAndDropsCommentLinesAndIndents) {
    struct StripCase {
        const char* name;
        std::string text;
        u32 flags;
        std::string after;
    };
    // In the first case 26 bytes become 12: the comment line with its LF takes 12 and the indent
    // 2. Blank lines vanish too, but a quote after code and a rem line stay, and a TAB at the line
    // start is kept.
    const std::vector<StripCase> cases = {
        {"three lines", "x = 1\n' a comment\n  y = 2\n", PREP_STRIP_COMMENTS, "x = 1\ny = 2\n"},
        {"last line a comment without LF", "msgbox 1\n' the end", PREP_STRIP_COMMENTS,
         "msgbox 1\n"},
        {"a quote after code stays", "x = 1 ' note\n\n\n   rem kept\n", PREP_STRIP_COMMENTS,
         "x = 1 ' note\nrem kept\n"},
        {"a TAB is no blank here", "\tx = 1\n' c\n", PREP_STRIP_COMMENTS, "\tx = 1\n"},
        {"nothing to drop", "x = 1\ny = 2\n", PREP_STRIP_COMMENTS, "x = 1\ny = 2\n"},
        {"strip flag clear", "x = 1\n' a comment\n  y = 2\n", 0, "x = 1\n' a comment\n  y = 2\n"},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_object(c.text, c.flags);
        ASSERT_EQ(rules_script_prepare(&state), STATUS_OK);
        EXPECT_EQ(working_text(), c.after);
        EXPECT_EQ(byte_after_working(), 0);
        // The scan text keeps its length over the same, changed bytes.
        EXPECT_EQ(scan.length, c.text.size());
        // The recorded length is that of the text after the strip, 12 in the first case, not that
        // of the object as it arrived.
        EXPECT_EQ(state.length_before_cleanup, static_cast<i32>(c.after.size()));
        // The expected statistics are computed from the expected text with the same functions, so
        // the check is that the features describe the stripped text, including the percentages and
        // the entropy, which are taken over its length.
        ByteHistogram expected{};
        const ByteSpan after{reinterpret_cast<u8*>(const_cast<char*>(c.after.data())),
                             static_cast<u32>(c.after.size())};
        stats_build_histogram(&after, &expected);
        EXPECT_EQ(0, std::memcmp(expected.count, state.histogram.count, sizeof expected.count));
        EXPECT_EQ(number(15010), stats_count_letters(&expected));
        EXPECT_EQ(number(15011), stats_count_digits(&expected));
        EXPECT_EQ(number(15012), stats_count_punctuation(&expected));
        EXPECT_EQ(number(15013), stats_percent_of(stats_count_letters(&expected), len(after)));
        EXPECT_EQ(number(15014), stats_percent_of(stats_count_digits(&expected), len(after)));
        EXPECT_EQ(number(15015), stats_percent_of(stats_count_punctuation(&expected), len(after)));
        EXPECT_EQ(number(15038), stats_counts_entropy(expected.count, 256, len(after)));
        EXPECT_TRUE(stream2_built());
    }
}

TEST_F(ScriptStageTest, FoldingAndDecodingShortenTheTextButNotL0) {
    const std::string text = "a = \"ab\" & \"cd\"\nb = \"%41%42%43\"\n";
    // Folding joins the two literals and decoding turns %41%42%43 into lower-case abc, so 32 bytes
    // shrink to 21 while the recorded length stays at 32.
    set_object(text, PREP_STRIP_COMMENTS | PREP_FOLD_CONCATENATION | PREP_DECODE_ESCAPES);
    ASSERT_EQ(rules_script_prepare(&state), STATUS_OK);
    EXPECT_EQ(state.length_before_cleanup, static_cast<i32>(text.size()));
    EXPECT_EQ(working_text(), "a = \"abcd\"\nb = \"abc\"\n");
    EXPECT_EQ(byte_after_working(), 0);
    // The statistics describe the text before folding and decoding; 15005..15009 stay unset.
    ByteHistogram before{};
    const ByteSpan whole{reinterpret_cast<u8*>(const_cast<char*>(text.data())),
                         static_cast<u32>(text.size())};
    stats_build_histogram(&whole, &before);
    EXPECT_EQ(number(15012), stats_count_punctuation(&before));
    for (u32 id = 15005; id <= 15009; ++id) EXPECT_EQ(number(id), 0) << id;
    // Stream 2 is built over the prepared text.
    EXPECT_EQ(wordidx_find_next(index, WORD_STREAM_VBSCRIPT, 1592, 0), -1);
}

TEST_F(ScriptStageTest, OtherContentIsLeftAlone) {
    for (const i32 type : {CONTENT_HTML, CONTENT_XML_PART}) {
        SCOPED_TRACE(type);
        set_object("x = 1\n' a comment\n  y = 2\n");
        state.content_type = type;
        EXPECT_EQ(rules_script_prepare(&state), STATUS_OK);
        EXPECT_EQ(working_text(), "x = 1\n' a comment\n  y = 2\n");
        EXPECT_EQ(state.length_before_cleanup, -1);
        EXPECT_EQ(number(15010), 0);
        EXPECT_FALSE(stream2_built());
        // The stage answers with the command-line features, which find nothing in stream 2.
        EXPECT_EQ(stage_script_rules(&state, list), STATUS_OK);
        state.features = nullptr;
        // Without features the command-line step answers unavailable, and the stage passes that
        // status on.
        EXPECT_EQ(stage_script_rules(&state, list), STATUS_UNAVAILABLE);
    }
}

TEST_F(ScriptStageTest, ShortTextsAndTextsTheStripEmpties) {
    // 9 bytes: nothing prepared, no rule run.
    set_object("x = 12345");
    EXPECT_EQ(stage_script_rules(&state, list), STATUS_OK);
    EXPECT_EQ(state.length_before_cleanup, -1);
    EXPECT_FALSE(stream2_built());
    // 10 bytes: prepared and indexed.
    set_object("x = 123456");
    EXPECT_EQ(stage_script_rules(&state, list), STATUS_OK);
    EXPECT_EQ(state.length_before_cleanup, 10);
    EXPECT_GT(number(15010), 0);
    EXPECT_TRUE(stream2_built());
    // Blanks, LFs and comment lines only: a harmless file, clean, with nothing set or indexed.
    const std::string empty_after = "  ' first\n\n   \n' " + word(1592) + " -command abc\n'last";
    set_object(empty_after);
    EXPECT_EQ(stage_script_rules(&state, list), STATUS_OK);
    EXPECT_EQ(working.length, 0u);
    EXPECT_EQ(byte_after_working(), 0);
    EXPECT_EQ(state.length_before_cleanup, 0);
    EXPECT_EQ(number(15010), 0);
    // The comment line holding word 1592 and its option is dropped with the others, so the
    // command-line number stays at 0.
    EXPECT_EQ(number(15033), 0);
    EXPECT_FALSE(stream2_built());
    EXPECT_TRUE(codes().empty());
    // The index itself still refuses an empty text.
    EXPECT_EQ(wordidx_scan_text(index, WORD_STREAM_VBSCRIPT, &working, services),
              STATUS_BAD_ARGUMENT);
}

TEST_F(ScriptStageTest, GuardsOfTheStage) {
    set_object("x = 1\ny = 2\nz = 3\n");
    EXPECT_EQ(stage_script_rules(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(stage_script_rules(&state, nullptr), STATUS_BAD_ARGUMENT);
    // A null pointer with a length of 20, long enough for the stage, so the refusal must come from
    // the pointer and not from the length.
    ByteSpan no_bytes{nullptr, 20};
    const ScanState good = state;
    ScanState copy = good;
    copy.scan_text = nullptr;
    EXPECT_EQ(stage_script_rules(&copy, list), STATUS_BAD_ARGUMENT);
    copy = good;
    copy.scan_text = &no_bytes;
    EXPECT_EQ(stage_script_rules(&copy, list), STATUS_BAD_ARGUMENT);
    copy = good;
    copy.word_index = nullptr;
    EXPECT_EQ(stage_script_rules(&copy, list), STATUS_BAD_ARGUMENT);
    copy = good;
    copy.matcher = nullptr;
    EXPECT_EQ(stage_script_rules(&copy, list), STATUS_BAD_ARGUMENT);
    copy = good;
    copy.services = nullptr;
    EXPECT_EQ(stage_script_rules(&copy, list), STATUS_BAD_ARGUMENT);
    copy = good;
    copy.punctuation = nullptr;
    EXPECT_EQ(stage_script_rules(&copy, list), STATUS_BAD_ARGUMENT);
    // A missing working text is no failure: nothing runs.
    copy = good;
    copy.working_text = nullptr;
    EXPECT_EQ(stage_script_rules(&copy, list), STATUS_OK);
    EXPECT_EQ(rules_script_prepare(nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(working_text(), "x = 1\ny = 2\nz = 3\n");
}

TEST_F(ScriptStageTest, AFailedIndexEndsTheStage) {
    set_object("x = 1\n' a comment\ny = 2\n");
    // Fails the next allocation, which is the one the index asks for when stream 2 is built. The
    // stage returns that status instead of running rules on a text without a stream.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(stage_script_rules(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
}

// The command-line text after word 1592: accepted by the option parser with an argument.
std::string command_line(const std::string& options, const std::string& argument) {
    // The options string must bring its own trailing blank, since nothing is put between it and
    // word2(310).
    return word(1592) + " " + options + word2(310) + " " + argument;
}

TEST_F(ScriptStageTest, ADefiniteDetectionSkipsTheCommandLineFeatures) {
    const std::string text = compose(64, {{0, command_line(word2(452) + " ", "abcdef")}}, ' ');
    // A suspicious head lets the features run; a definite one ends the stage before them.
    set_object(text);
    ASSERT_EQ(findings_add(list, 1001, 3, services), STATUS_OK);
    EXPECT_EQ(stage_script_rules(&state, list), STATUS_OK);
    EXPECT_EQ(flag(10025), 1);
    EXPECT_EQ(flag(10027), 1);

    set_object(text);
    // The list still holds 1001 from the first half. Class 30 is definite, so 1002 goes in front,
    // and the flags stay at 0 in the fresh features because the stage stops before it writes them.
    ASSERT_EQ(findings_add(list, 1002, 30, services), STATUS_OK);
    EXPECT_EQ(stage_script_rules(&state, list), STATUS_OK);
    EXPECT_EQ(flag(10025), 0);
    EXPECT_EQ(flag(10027), 0);
    EXPECT_EQ(codes(), (std::vector<u32>{1002, 1001}));
}

struct CommandCase {
    const char* name;
    std::string text;
    // Expected values; -7 marks a feature that must stay unwritten (it starts at -7 or 7).
    i32 f10025, f10026, f10027, f15033, f15034, f10028, f10029;
};

TEST_F(ScriptStageTest, CommandLineFeatures) {
    const std::string argument20 = "abcdefghijklmnopqrst";
    const std::string hidden = word2(467) + word2(376) + " ";           // option 3, value 2
    const std::string minimized = word2(221) + " " + word2(252) + " ";  // option 3, value 3
    // 15033 is the length of the argument and 15034 its share of the text in percent: 20 of 200
    // gives 10, 3 of 100 gives 3, 8 of 32 gives 25. At 31 bytes nothing is written, not even the
    // zeros.
    const std::vector<CommandCase> cases = {
        {"argument of 20 in 200", compose(200, {{10, command_line("", argument20)}}, ' '), 0, 0, 1,
         20, 10, -7, -7},
        {"options 4 and 5 and value 2",
         compose(200, {{0, command_line(word2(452) + " " + word2(337) + " " + hidden, argument20)}},
                 ' '),
         1, 1, 1, 20, 10, 1, -7},
        {"value 3", compose(100, {{0, command_line(minimized, "xyz")}}, ' '), 0, 0, 1, 3, 3, -7, 1},
        {"no argument", compose(60, {{60 - 21, word(1592) + " " + word2(310) + " "}}, ' '), 0, 0, 0,
         -7, -7, -7, -7},
        {"31 bytes", compose(31, {{0, command_line("", "abcdefgh")}}, ' '), -7, -7, -7, -7, -7, -7,
         -7},
        {"32 bytes", compose(32, {{0, command_line("", "abcdefgh")}}, ' '), 0, 0, 1, 8, 25, -7, -7},
        {"an option the parser does not know",
         compose(64, {{0, word(1592) + " -zzz -command abc"}}, ' '), -7, -7, -7, -7, -7, -7, -7},
        {"no word 1592", compose(64, {{0, word2(310) + " abcdef"}}, ' '), -7, -7, -7, -7, -7, -7,
         -7},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No preparation flag is set, so the text keeps its composed length and the percentages
        // can be worked out by hand.
        set_object(c.text, 0);
        // 7 and -7 are values the function is not expected to write, which separates a feature it
        // left alone from one it set to 0.
        for (u32 id : {10025u, 10026u, 10027u, 10028u, 10029u}) features_set_flag(features, id, 7);
        for (u32 id : {15033u, 15034u}) features_set_number(features, id, -7);
        ASSERT_EQ(rules_script_prepare(&state), STATUS_OK);
        EXPECT_EQ(featx_command_line_features(&state, features), STATUS_OK);
        // Maps the untouched 7 to -7, so that the table needs one mark for flags and numbers
        // alike.
        auto flag_or_mark = [&](u32 id) { return flag(id) == 7 ? -7 : flag(id); };
        EXPECT_EQ(flag_or_mark(10025), c.f10025);
        EXPECT_EQ(flag_or_mark(10026), c.f10026);
        EXPECT_EQ(flag_or_mark(10027), c.f10027);
        EXPECT_EQ(number(15033), c.f15033);
        EXPECT_EQ(number(15034), c.f15034);
        EXPECT_EQ(flag_or_mark(10028), c.f10028);
        EXPECT_EQ(flag_or_mark(10029), c.f10029);
    }
}

TEST_F(ScriptStageTest, CommandLineFeaturesOutsideVBScriptAndWithoutInputs) {
    // HTML: stream 2 was never built, so nothing is found even with word 1592 in the text.
    set_page("<html><script>" + command_line("", "abcdefghijkl") + "</script></html>");
    state.features = features;
    EXPECT_EQ(featx_command_line_features(&state, features), STATUS_OK);
    EXPECT_EQ(flag(10027), 0);
    EXPECT_EQ(number(15033), 0);

    set_object(compose(64, {{0, command_line("", "abcdef")}}, ' '), 0);
    EXPECT_EQ(featx_command_line_features(nullptr, features), STATUS_UNAVAILABLE);
    EXPECT_EQ(featx_command_line_features(&state, nullptr), STATUS_UNAVAILABLE);
    ScanState copy = state;
    copy.working_text = nullptr;
    EXPECT_EQ(featx_command_line_features(&copy, features), STATUS_UNAVAILABLE);
    ByteSpan no_bytes{nullptr, 64};
    // 64 bytes would be long enough, so the null pointer alone makes the answer unavailable.
    copy.working_text = &no_bytes;
    EXPECT_EQ(featx_command_line_features(&copy, features), STATUS_UNAVAILABLE);
}

}  // namespace
