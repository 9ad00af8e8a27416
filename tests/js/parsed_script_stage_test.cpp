// The parsed-script stage over a scan state made by hand: the prefilter, the script check and the
// walk over the script elements of an HTML document.
#include <random>

#include "html/html_document.h"
#include "js/parsed_script_stage.h"
#include "module/findings.h"
#include "module/stages.h"
#include "tests/js/script_model_fixture.h"
#include "text/statistics.h"
#include "text/word_index.h"

namespace {

const int kOwner = 0;  // stands for the instance's disabled-ID table

// Separate string literal statements, so that a word can be repeated or reordered without touching
// its neighbours.
std::string lits(std::initializer_list<i32> ids) {
    std::string out;
    for (i32 id : ids) out += lit(id);
    return out;
}

// Row 7 (definite, class 20) and row 21 (suspicious, class 5).
std::string row7_script() {
    std::string s = lits({393, 1454, 164, 716, 324, 393, 1345, 1056, 118, 164, 15, 1179, 1012});
    // Five try statements are needed; with four of them row 7 stays silent.
    for (int i = 0; i < 5; i++) s += "try{f()}catch(e){}";
    return s;
}
// The three calls matter, as two are too few for row 21. The script does not include word 822, so
// the stage tests add it in front to get past the prefilter.
std::string row21_script() {
    return cat("function a(){} function b(){}", lits({1172, 656, 1539, 236, 1407, 189}),
               "f();g();h();x='", std::string(2100, 'a'), "';");
}

// There is one state, one work text and one index per test. The state points at the other two, and
// a new call of state_for refills all three, so a pointer from an earlier call then shows the new
// text.
class StageTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(wordidx_create(&index, matcher, services), STATUS_OK);
        ASSERT_EQ(findings_create(&list, &kOwner, services), STATUS_OK);
        ASSERT_EQ(html_tables_create(&tables, services), STATUS_OK);
    }
    void TearDown() override {
        // The document goes before the name tables it was created with. The base class comes last
        // because it releases the matcher and the services and then checks for memory left behind.
        if (document) html_document_destroy(document, services);
        html_tables_destroy(tables, services);
        findings_destroy(list, services);
        wordidx_destroy(index, services);
        ModelTest::TearDown();
    }
    // A scan state over the text as working text, indexed and counted as the rule stage does.
    ScanState* state_for(const std::string& text, i32 type) {
        // The text is copied, so lower-casing by the walk changes this buffer and not the caller's
        // string. The copy lives until the next hold, which parse() also calls.
        work = hold(text);
        // Starting from an empty state drops the document and the parser and model pointers of an
        // earlier call.
        state = ScanState{};
        state.services = services;
        state.matcher = matcher;
        state.word_index = index;
        state.word_table = table;
        state.working_text = &work;
        state.working_length_at_start = static_cast<i32>(work.length);
        state.object_size = work.length;
        state.content_type = type;
        stats_build_histogram(&work, &state.histogram);
        EXPECT_EQ(wordidx_scan_text(index, 0, &work, services), STATUS_OK);
        return &state;
    }
    // An HTML scan state: the document is built from the page and the working text is its
    // scripts joined.
    ScanState* html_state(const std::string& page) {
        // The page is kept in a member so that the bytes given to the document builder live as
        // long as the fixture. Call this once per test: document is overwritten here, and TearDown
        // destroys only the last one.
        page_text = page;
        EXPECT_EQ(html_document_create(&document, tables, services), STATUS_OK);
        ByteSpan p{reinterpret_cast<u8*>(page_text.data()), static_cast<u32>(page_text.size())};
        EXPECT_EQ(html_document_build(document, &p), STATUS_OK);
        ByteSpan joined{nullptr, 0};
        EXPECT_TRUE(html_document_join_scripts(document, &joined, services));
        // The joined text is allocated through the services, so it is copied and freed at once;
        // otherwise the leak check in TearDown would count it.
        std::string j(reinterpret_cast<char*>(joined.data), joined.length);
        host_free(joined.data, services);
        ScanState* s = state_for(j, CONTENT_HTML);
        // This must follow state_for, which clears the whole state.
        s->document = document;
        return s;
    }
    // Shows whether a script was walked: an upper-case string literal comes back in lower case
    // only if it was.
    std::string work_text() const { return std::string(reinterpret_cast<char*>(work.data), work.length); }

    WordIndex* index = nullptr;
    DetectionList* list = nullptr;
    HtmlNameTables* tables = nullptr;
    HtmlDocument* document = nullptr;
    std::string page_text;
    ByteSpan work{};
    ScanState state{};
};

TEST_F(StageTest, ShortAndXmlTextsAreNotParsed) {
    // Ten bytes are parsed (the walk lower-cases the string); nine are not.
    ScanState* s = state_for("x='EVAL';;", CONTENT_JAVASCRIPT);
    EXPECT_EQ(js_check_script(s, &work, list), STATUS_OK);
    EXPECT_EQ(work_text(), "x='eval';;");
    s = state_for("x='EVAL';", CONTENT_JAVASCRIPT);
    EXPECT_EQ(js_check_script(s, &work, list), STATUS_OK);
    EXPECT_EQ(work_text(), "x='EVAL';");
    // The check for an XML declaration is case-sensitive: the lower-case form is left alone, while
    // the upper-case one below is parsed as a script and its string is lower-cased.
    s = state_for("<?xml x='EVAL';", CONTENT_JAVASCRIPT);
    js_check_script(s, &work, list);
    EXPECT_EQ(work_text(), "<?xml x='EVAL';");
    s = state_for("<?XML x='EVAL';", CONTENT_JAVASCRIPT);
    js_check_script(s, &work, list);
    EXPECT_EQ(work_text(), "<?XML x='eval';");
    // A missing state is a bad argument, but a missing script counts as nothing to do.
    EXPECT_EQ(js_check_script(nullptr, &work, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(js_check_script(s, nullptr, list), STATUS_OK);
}

TEST_F(StageTest, CheckReportsTheFirstRowAndClearsTheStateFields) {
    ScanState* s = state_for(row7_script(), CONTENT_JAVASCRIPT);
    EXPECT_EQ(js_check_script(s, &work, list), STATUS_OK);
    EXPECT_EQ(findings_first_code(list), 10297u);
    EXPECT_EQ(findings_first_class(list), 20);
    // The parser and model exist only during the call, and the state must not keep pointers to
    // them afterwards.
    EXPECT_EQ(s->js_parser, nullptr);
    EXPECT_EQ(s->js_model, nullptr);
    // Without a list the rules do not run.
    EXPECT_EQ(js_check_script(state_for(row7_script(), CONTENT_JAVASCRIPT), &work, nullptr),
              STATUS_BAD_ARGUMENT);
    // An empty program fails the walk: 0x1000000, nothing reported.
    DetectionList* other = nullptr;
    // A second list is needed because the first already holds the row 7 report, so asking it for
    // any finding would prove nothing.
    ASSERT_EQ(findings_create(&other, &kOwner, services), STATUS_OK);
    EXPECT_EQ(js_check_script(state_for("/* nothing but a comment */", CONTENT_JAVASCRIPT), &work,
                              other),
              STATUS_PARSE_FAILED);
    EXPECT_FALSE(findings_any(other));
    findings_destroy(other, services);
}

TEST_F(StageTest, TwoFiringRowsReportTheLowerOne) {
    // Rows 16 and 17 both hold: row 16 is reported.
    const std::string both = pad_to(
        cat(lits({334, 1232, 473, 1232, 229, 229, 865, 1480, 1232, 1004, 1004, 1004}),
            lits({139, 1232, 1584, 809, 554}),
            lits({1232, 473, 1232, 1584, 181, 1232, 1584, 1096, 1554, 809, 181, 1232, 1584, 433, 811})),
        5100);
    EXPECT_EQ(js_rule_17(nullptr, nullptr), 0u);
    ScanState* s = state_for(both, CONTENT_JAVASCRIPT);
    EXPECT_EQ(js_check_script(s, &work, list), STATUS_OK);
    EXPECT_EQ(findings_first_code(list), 50049u);
    // Row 17 is run directly on the same text to show that it holds as well; without this, a
    // silent row 17 would pass the test too. The build refills the shared buffer, so the state's
    // text must not be used after it.
    ASSERT_EQ(build(both), STATUS_OK);
    EXPECT_EQ(js_rule_17(parser, model), 50056u) << "the later row would fire too";
}

TEST_F(StageTest, Prefilter) {
    EXPECT_FALSE(js_stage_prefilter(nullptr));
    EXPECT_FALSE(js_stage_prefilter(state_for("var a = 1; var b = 2; f(a, b);", CONTENT_JAVASCRIPT)));
    // Word 822 is enough by itself, even in a very short text.
    EXPECT_TRUE(js_stage_prefilter(state_for(cat("var a = ", lit(822)), CONTENT_JAVASCRIPT)));
    // L in [1025, 2047] with words 1501 and 1512 close, then 1512 1539 236.
    EXPECT_TRUE(js_stage_prefilter(
        state_for(pad_to(lits({1501, 1512, 1539, 236}), 1100), CONTENT_JAVASCRIPT)));
    EXPECT_FALSE(js_stage_prefilter(
        state_for(pad_to(lits({1501, 1512, 1539, 236}), 1000), CONTENT_JAVASCRIPT)));
    // Too long, whatever the tests would say.
    ScanState* s = state_for(pad_to(lit(822), 0x40001), CONTENT_JAVASCRIPT);
    // The text is 0x40001 = 262145 bytes long. Word 822 passed above, so only the length can turn
    // it down, and the stage then answers OK without a report.
    EXPECT_FALSE(js_stage_prefilter(s));
    EXPECT_EQ(stage_parsed_script_rules(s, list), STATUS_OK);
    EXPECT_FALSE(findings_any(list));
}

TEST_F(StageTest, StageOverAJavaScriptObject) {
    EXPECT_EQ(stage_parsed_script_rules(nullptr, list), STATUS_BAD_ARGUMENT);
    // Word 822 gets the text past the prefilter, so the silence comes from the content type. The
    // same text as JavaScript reports row 7 below.
    ScanState* s = state_for(cat(lit(822), row7_script()), CONTENT_XML_PART);
    EXPECT_EQ(stage_parsed_script_rules(s, list), STATUS_OK);
    EXPECT_FALSE(findings_any(list)) << "XML parts are left alone";
    s = state_for(cat(lit(822), row7_script()), CONTENT_JAVASCRIPT);
    EXPECT_EQ(stage_parsed_script_rules(s, list), STATUS_OK);
    EXPECT_EQ(findings_first_code(list), 10297u);
}

TEST_F(StageTest, HtmlScriptsAreCheckedInOrder) {
    // A suspicious report from the first block: the second block is still checked.
    ScanState* s = html_state(cat("<html><script>", lit(822), row21_script(), "</script><script>",
                                  row7_script(), "</script></html>"));
    EXPECT_EQ(stage_parsed_script_rules(s, list), STATUS_OK);
    // The list is not in the order of the blocks: the definite report from the second block stands
    // at the head and the earlier suspicious one follows it. Word 822 is only in the first block,
    // yet the second is checked, so the prefilter judges the joined text.
    EXPECT_EQ(findings_first_code(list), 10297u);
    ASSERT_NE(list->head->next, nullptr);
    EXPECT_EQ(list->head->next->code, 318u);
}

TEST_F(StageTest, DefiniteReportEndsTheDocumentWalk) {
    ScanState* s = html_state(cat("<html><script>", lit(822), row7_script(), "</script><script>",
                                  row21_script(), "</script></html>"));
    EXPECT_EQ(stage_parsed_script_rules(s, list), STATUS_OK);
    EXPECT_EQ(findings_first_code(list), 10297u);
    // The second block would add code 318, as in the test above, if the walk went on.
    EXPECT_EQ(list->head->next, nullptr);
}

TEST_F(StageTest, VbscriptAndEventScriptsAreNotChecked) {
    // Both places hold a script that fires row 7, and word 822 opens the prefilter, so an empty
    // list means that neither was checked. The script uses single quotes, which lets it stand
    // inside the double-quoted attribute.
    ScanState* s = html_state(cat("<html><script language=\"vbscript\">", lit(822), row7_script(),
                                  "</script><body onload=\"", row7_script(), "\"></body></html>"));
    EXPECT_EQ(stage_parsed_script_rules(s, list), STATUS_OK);
    EXPECT_FALSE(findings_any(list));
}

TEST_F(StageTest, HostileScriptsRunEveryRuleSafely) {
    // The fixed seed gives the same 40 texts on each run, with lengths from 10 to 30009 bytes.
    std::mt19937 rng(3);
    std::vector<std::string> texts;
    const std::string alphabet = "abcdefxyz0123456789,;'\"()[]{}+.=-~#%: \n";
    for (int i = 0; i < 40; i++) {
        std::string t;
        const size_t n = 10 + rng() % 30000;
        for (size_t k = 0; k < n; k++) t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    // Fifty thousand links of five bytes build a tree that is very deep on one side. The next two
    // texts stress a 40000-digit string and an array with 30000 commas.
    std::string chain = "a";
    for (int i = 0; i < 50000; i++) chain += ".b(c)";
    texts.push_back(chain);
    texts.push_back(cat("x='", std::string(40000, '7'), "';for(;;){}"));
    texts.push_back(cat("a=['1'", std::string(30000, ','), "];for(;;){}"));
    for (const std::string& t : texts) {
        ScanState* s = state_for(t, CONTENT_JAVASCRIPT);
        const Status st = js_check_script(s, &work, list);
        // Random text seldom parses, so a status other than OK is accepted as long as it does not
        // count as failed. The parser pointer must be cleared on that path too.
        EXPECT_FALSE(status_failed(st));
        EXPECT_EQ(s->js_parser, nullptr);
    }
}

}  // namespace
