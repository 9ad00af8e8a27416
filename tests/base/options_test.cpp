// Scan options: the report level, the profiles and the flag readers.
#include "module/options.h"
#include "tests/base/base_fixture.h"

namespace {

// Drives the option calls on a record that is created anew for each test, so a profile or level
// set in one test can't carry over into the next. Choosing a profile sets the window, the read
// limit and both flag words together, and the readers are compared with what the profile should
// have stored. The other tests check that a refused value changes nothing, that null arguments get
// a status or a default, and that a failed creation hands nothing back. Creation and destruction
// both go through the base fixture's `services`.
class OptionsTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        ASSERT_EQ(opts_create(&options, services), STATUS_OK);
    }
    void TearDown() override {
        // Runs before the base tear-down, because destroying the record still needs `services`.
        EXPECT_EQ(opts_destroy(options, services), STATUS_OK);
        BaseTest::TearDown();
    }
    ScanOptions* options = nullptr;
};

TEST_F(OptionsTest, ProfilesFixWindowLimitAndFlags) {
    struct Row {
        i32 profile;
        u32 window, read_limit, stage_flags, preparation_flags;
    };
    // In profile 0, 0x37 is 0x1 + 0x2 + 0x4 + 0x10 + 0x20, so all five preparation readers answer
    // true, while stage flags 3 turn on the first two stages and leave HTML-to-text off. Profiles
    // -2 and -3 differ only in the read limit, 65536 against 20480.
    const Row rows[] = {{0, 20480, 0x20000, 3, 0x37},
                        {-1, 20480, 0x1FFFF, 4, 2},
                        {-2, 20480, 0x10000, 4, 0},
                        {-3, 20480, 20480, 4, 0}};
    // The defaults are profile 0.
    EXPECT_EQ(options->report_level, 0);
    EXPECT_EQ(options->profile, 0);
    EXPECT_EQ(options->stage_flags, 3u);
    EXPECT_EQ(options->preparation_flags, 0x37u);
    for (const Row& r : rows) {
        ASSERT_EQ(opts_set(options, OPTION_PROFILE, r.profile), STATUS_OK);
        // 99 is no profile, so a get that reports success without writing its result is caught.
        i32 got = 99;
        EXPECT_EQ(opts_get(options, OPTION_PROFILE, &got), STATUS_OK);
        EXPECT_EQ(got, r.profile);
        EXPECT_EQ(opts_window(options), r.window);
        EXPECT_EQ(opts_read_limit(options), r.read_limit);
        EXPECT_EQ(options->stage_flags, r.stage_flags);
        EXPECT_EQ(options->preparation_flags, r.preparation_flags);
        // The expected answers come from the row, not from the record, so a reader testing the
        // wrong bit fails here. For profile -1, stage flags 4 must give false, false, true.
        EXPECT_EQ(opts_html_document(options), (r.stage_flags & 1) != 0);
        EXPECT_EQ(opts_parsed_script_stage(options), (r.stage_flags & 2) != 0);
        EXPECT_EQ(opts_html_to_text(options), (r.stage_flags & 4) != 0);
        EXPECT_EQ(opts_strip_comments(options), (r.preparation_flags & 0x1) != 0);
        EXPECT_EQ(opts_fold_concatenation(options), (r.preparation_flags & 0x2) != 0);
        EXPECT_EQ(opts_decode_escapes(options), (r.preparation_flags & 0x4) != 0);
        EXPECT_EQ(opts_plain_data_check(options), (r.preparation_flags & 0x10) != 0);
        EXPECT_EQ(opts_classify_tail(options), (r.preparation_flags & 0x20) != 0);
    }
    // Profile -1 keeps only concatenation folding among the clean-up steps.
    ASSERT_EQ(opts_set(options, OPTION_PROFILE, -1), STATUS_OK);
    EXPECT_FALSE(opts_strip_comments(options));
    EXPECT_TRUE(opts_fold_concatenation(options));
    EXPECT_FALSE(opts_decode_escapes(options));
}

TEST_F(OptionsTest, OutOfRangeValuesAreRefusedAndKeepTheOldValue) {
    // Level 2 differs from the default 0, so a refused set that fell back to the default would
    // show.
    ASSERT_EQ(opts_set(options, OPTION_REPORT_LEVEL, 2), STATUS_OK);
    // The values just outside the range 0 to 2, and the largest i32.
    for (i32 bad : {3, -1, 0x7FFFFFFF}) {
        EXPECT_EQ(opts_set(options, OPTION_REPORT_LEVEL, bad), STATUS_BAD_OPTION) << bad;
    }
    i32 level = -5;
    EXPECT_EQ(opts_get(options, OPTION_REPORT_LEVEL, &level), STATUS_OK);
    EXPECT_EQ(level, 2);
    for (i32 ok : {0, 1, 2}) EXPECT_EQ(opts_set(options, OPTION_REPORT_LEVEL, ok), STATUS_OK);

    ASSERT_EQ(opts_set(options, OPTION_PROFILE, -2), STATUS_OK);
    for (i32 bad : {1, -4}) EXPECT_EQ(opts_set(options, OPTION_PROFILE, bad), STATUS_BAD_OPTION);
    // The same bad profile gives a different status here: opts_set answers STATUS_BAD_OPTION,
    // opts_apply_profile STATUS_BAD_ARGUMENT.
    EXPECT_EQ(opts_apply_profile(options, 1), STATUS_BAD_ARGUMENT);
    i32 profile = 0;
    EXPECT_EQ(opts_get(options, OPTION_PROFILE, &profile), STATUS_OK);
    EXPECT_EQ(profile, -2);
    // The refusals must also leave the values derived from profile -2 alone, not just its number.
    EXPECT_EQ(opts_read_limit(options), 0x10000u);
}

TEST_F(OptionsTest, UnknownIdsAndNullsAreBadArguments) {
    i32 out = 0;
    EXPECT_EQ(opts_set(options, 3, 0), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(opts_get(options, 3, &out), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(opts_set(options, 0, 0), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(opts_set(nullptr, OPTION_REPORT_LEVEL, 0), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(opts_get(nullptr, OPTION_REPORT_LEVEL, &out), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(opts_get(options, OPTION_REPORT_LEVEL, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(opts_apply_profile(nullptr, 0), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(opts_create(nullptr, services), STATUS_BAD_ARGUMENT);
    ScanOptions* other = nullptr;
    EXPECT_EQ(opts_create(&other, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(opts_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
}

TEST_F(OptionsTest, ReadersDefaultForNullOrZero) {
    EXPECT_EQ(opts_window(nullptr), 4096u);
    EXPECT_EQ(opts_read_limit(nullptr), 0x10000u);
    // A zero window or limit reads as unset and gives the same fallback as a null record. These
    // fallbacks are smaller than profile 0's 20480 and 0x20000.
    ScanOptions zero{};
    EXPECT_EQ(opts_window(&zero), 4096u);
    EXPECT_EQ(opts_read_limit(&zero), 0x10000u);
    EXPECT_FALSE(opts_html_document(nullptr));
    EXPECT_FALSE(opts_parsed_script_stage(nullptr));
    EXPECT_FALSE(opts_html_to_text(nullptr));
    EXPECT_FALSE(opts_strip_comments(nullptr));
    EXPECT_FALSE(opts_fold_concatenation(nullptr));
    EXPECT_FALSE(opts_decode_escapes(nullptr));
    EXPECT_FALSE(opts_plain_data_check(nullptr));
    EXPECT_FALSE(opts_classify_tail(nullptr));
}

TEST_F(OptionsTest, CreationWithoutMemory) {
    ScanOptions* other = nullptr;
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(opts_create(&other, services), STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    // The output pointer stays null after the failure, so the caller has nothing to destroy.
    EXPECT_EQ(other, nullptr);
}

}  // namespace
