// The object-element rules and the PDF-form caption rule: a page of real words for each rule,
// the near misses at its edges, the end tags in the chains and the walk over many params.
#include "module/stages.h"
#include "rules/html_pdf/html_document_rules.h"
#include "rules/toolkit/rule_context.h"
#include "tests/rules/rules_fixture.h"

namespace {

std::string w(i32 id) { return word(id); }
std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), c); }

// An object with the attributes of 395, inside the page shape given by the tags after html.
std::string p395(const std::string& after_html, const std::string& close) {
    return "<html>" + after_html + "<div style=\"" + w(100) + "\"><object classid=\"" + w(683) +
           "\" id=a type=b codebase=c></object></div><script></script>" + close + "</html>";
}

std::string p423(const std::string& id, const std::string& codebase) {
    return "<html><body><object classid=x id=\"" + id + "\"" + codebase + "></object><script></script></body></html>";
}

std::string p329(const std::string& after) {
    return "<html><object classid=x type=\"" + w(1436) + "a)\">" + after + "</object></html>";
}

std::string p20058(const std::string& first_name) {
    return "<html><body><object id=a classid=\"" + w(815) + "\"><param name=\"" + first_name +
           "\"><param name=x><param name=\"" + w(504) + "\" value=\"" + w(382) + "\"></object></body></html>";
}

// The object and its two params of 20069 and 20070; `value` is the second param's value.
std::string p20069(const std::string& id, const std::string& value) {
    return "<html><body><object id=\"" + id + "\" classid=\"clsid:&amp;#x3c;" + run('0', 36) +
           "\"><param name=a><param name=\"xx" + w(758) + "\" value=\"" + value + "\"></object></body></html>";
}

// A value of `length` bytes that ends with the chain, its last word starting `tail` bytes before the
// end.
std::string chain_value(std::initializer_list<i32> chain, i32 length, i32 tail) {
    std::string c;
    for (const i32 id : chain) c += w(id) + " ";
    c.resize(c.size() - 1);
    const std::string last = w(*(chain.end() - 1));
    std::string out = run('v', length - static_cast<i32>(c.size()) - (tail - static_cast<i32>(last.size()))) + c;
    return out + run('t', length - static_cast<i32>(out.size()));
}

struct ObjectCase {
    const char* name;
    std::string page;
    i64 size;
    u32 code;
    i32 name_class;
};

class ObjectRulesTest : public RuleScanTest {
protected:
    void page(const std::string& text, i64 size = -1, i32 type = CONTENT_HTML) {
        set_page(text, size);
        state.content_type = type;
        options.stage_flags = 0x1;
        state.options = &options;
    }
    void fresh() {
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    }
    i32 first_class() const { return list->head ? list->head->name_class : 0; }
    ScanOptions options{};
};

TEST_F(ObjectRulesTest, EachRuleFiresWithItsCodeAndClass) {
    const std::string a20069 = w(456) + "1";
    const std::string v20070 = chain_value({1544, 1144, 407}, 501, 40);
    const ObjectCase cases[] = {
        {"395 shape A", p395("<head></head><body>", "</body>"), -1, 395, 15},
        {"395 shape B", p395("<body><head></head>", "</body>"), -1, 395, 15},
        {"395 other shape", p395("<body><p></p>", "</body>"), -1, 0, 0},
        {"423", p423(w(1261), ""), -1, 423, 15},
        {"423 id of 7 bytes", p423(w(1261) + "x", ""), -1, 0, 0},
        {"423 listed codebase", p423(w(1261), " codebase=\"http://a.com/" + w(1673) + "\""), -1, 0, 0},
        {"423 other codebase", p423(w(1261), " codebase=\"http://a.com/x.cab\""), -1, 423, 15},
        {"329", p329(""), -1, 329, 37},
        {"329 a param right after", p329("<param name=a>"), -1, 0, 0},
        {"329 object of 80000 bytes", p329(""), 80000, 0, 0},
        {"487", "<object classid=\"x" + w(320) + "\"></object>", -1, 487, 6},
        {"20058", p20058("aaaaaaaa" + w(866)), -1, 20058, 27},
        {"20058 short first name", p20058("a" + w(866)), -1, 0, 0},
        {"20069", p20069(a20069, chain_value({700, 634, 1544, 1144}, 501, 40)), 2000, 20069, 27},
        {"20070", p20069(a20069, v20070), 2000, 20070, 27},
        {"20070 value of 500 bytes", p20069(a20069, chain_value({1544, 1144, 407}, 500, 40)), 2000, 0, 0},
        {"20070 last word 50 bytes before the end", p20069(a20069, chain_value({1544, 1144, 407}, 600, 50)), 2000, 0, 0},
        {"20070 id of 9 bytes", p20069(a20069 + "x", v20070), 2000, 0, 0},
        {"20070 object of 1024 bytes", p20069(a20069, v20070), 1024, 0, 0},
        {"the object's end tag is skipped", "<object></object><object classid=\"" + w(320) + "\">", -1, 487, 6},
        {"no object", "<html><body><p>x</p></body></html>", -1, 0, 0},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        page(c.page, c.size);
        EXPECT_EQ(rules_htmldoc_object(&state, list), STATUS_OK);
        const std::vector<u32> got = codes();
        EXPECT_EQ(got.empty() ? 0u : got[0], c.code);
        EXPECT_EQ(first_class(), c.name_class);
    }
}

// The second object has no id: it does not take the first one's.
TEST_F(ObjectRulesTest, EachObjectReadsItsOwnIdAndClassid) {
    const std::string value = chain_value({1544, 1144, 407}, 501, 40);
    const std::string second = "<object classid=\"clsid:&amp;#x3c;" + run('0', 36) +
                               "\"><param name=a><param name=\"xx" + w(758) + "\" value=\"" + value + "\"></object>";
    page("<html><body><object id=\"" + w(456) + "1\"></object>" + second + "</body></html>", 2000);
    EXPECT_EQ(rules_htmldoc_object(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// A suppressed definite code lets the next object be examined; every object then reports.
TEST_F(ObjectRulesTest, SuppressedReportGoesOnToTheNextObject) {
    const std::string o = "<object classid=\"x" + w(320) + "\"></object>";
    page(o + o);
    suppress(487);
    EXPECT_EQ(rules_htmldoc_object(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// The later params are walked once over all objects: objects whose param chains lead to the same
// match, then a match and a chain end.
TEST_F(ObjectRulesTest, Rule20058AnswersAlongOneParamChain) {
    const std::string head = "<object id=a classid=\"" + w(815) + "\"><param name=\"aaaaaaaa" + w(866) + "\"></object>";
    const std::string match = "<param name=\"" + w(504) + "\" value=\"" + w(382) + "\">";
    // The match lies after many objects: every one of them reports it (the first report ends the run).
    page("<html><body>" + repeated(head, 50) + match + "</body></html>");
    suppress(20058);
    EXPECT_EQ(rules_htmldoc_object(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    fresh();
    test_host_set_suppressed(host, {});
    page("<html><body>" + repeated(head, 50) + match + "</body></html>");
    EXPECT_EQ(rules_htmldoc_object(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20058});
    // A match before an object's params does not count for it.
    fresh();
    page("<html><body>" + head + match + head + "</body></html>");
    suppress(20058);
    EXPECT_EQ(rules_htmldoc_object(&state, list), STATUS_OK);
    fresh();
    test_host_set_suppressed(host, {});
    page("<html><body><p>" + match + "</p>" + head + "</body></html>");
    EXPECT_EQ(rules_htmldoc_object(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ObjectRulesTest, Guards) {
    EXPECT_EQ(rules_htmldoc_object(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_htmldoc_object(&state, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_htmldoc_object(&state, list), STATUS_BAD_ARGUMENT);  // no document
    EXPECT_EQ(rules_htmldoc_pdfform(&state, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_htmldoc_iframe(&state, list), STATUS_OK);
}

// `captions` captions whose text element holds the word, padded to `elements` elements.
std::string caption_page(i32 captions, i32 elements, bool font = true) {
    std::string out = font ? "<font></font>" : "<p></p>";
    i32 n = 2;
    for (i32 i = 0; i < captions; ++i, n += 4) out += "<caption><text>a" + w(1647) + "</text></caption>";
    for (; n + 2 <= elements; n += 2) out += "<p></p>";
    if (n < elements) out += "<p>";
    return out;
}

TEST_F(ObjectRulesTest, CaptionRule) {
    const struct {
        const char* name;
        i32 captions, elements;
        i64 size;
        bool font;
        u32 code;
    } cases[] = {
        {"10295", 180, 1000, 300000, true, 10295},
        {"179 captions", 179, 1000, 300000, true, 0},
        {"object of 260000 bytes", 180, 1000, 260000, true, 0},
        {"object of 320000 bytes", 180, 1000, 320000, true, 0},
        {"950 elements", 180, 950, 300000, true, 0},
        {"951 elements", 180, 951, 300000, true, 10295},
        {"1300 elements", 180, 1300, 300000, true, 0},
        {"no font", 180, 1000, 300000, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        page(caption_page(c.captions, c.elements, c.font), c.size, CONTENT_PDF_FORM);
        ASSERT_EQ(doc_element_count(document), c.elements);
        EXPECT_EQ(rules_htmldoc_pdfform(&state, list), STATUS_OK);
        EXPECT_EQ(codes(), c.code ? std::vector<u32>{c.code} : std::vector<u32>{});
        if (c.code) {
            EXPECT_EQ(first_class(), 33);
        }
    }
}

// A caption followed by a text end tag, or by a text element without a child, is not counted.
TEST_F(ObjectRulesTest, CaptionNeedsAStartedTextWithAChild) {
    std::string out = "<font></font>";
    for (i32 i = 0; i < 179; ++i) out += "<caption><text>a" + w(1647) + "</text></caption>";
    out += "<caption></text>" + w(1647) + "</caption><caption><text></caption>";
    while (true) {
        page(out, 300000, CONTENT_PDF_FORM);
        if (doc_element_count(document) >= 1000) break;
        out += "<p></p>";
    }
    EXPECT_EQ(rules_htmldoc_pdfform(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
