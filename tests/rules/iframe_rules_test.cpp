// The iframe rules: pages of real words that fire a rule with its code and class, the near misses
// where a bound decides, and the walk over the iframes (end tags skipped, every iframe examined).
#include "module/features.h"
#include "rules/html_pdf/html_document_rules.h"
#include "tests/rules/rules_fixture.h"
#include "rules/toolkit/rule_context.h"

namespace {

std::string w(i32 id) { return word(id); }
std::string pad(char c, i32 n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), c); }

struct FrameCase {
    const char* name;
    std::string page;
    i32 signature;
    u32 code;       // 0: nothing reported
    i32 name_class;
};

class IframeRulesTest : public RuleScanTest {
protected:
    std::string r_debug(const std::string&) {
        HtmlNode* I = html_tag_first(document, 49);
        UrlView u{};
        RuleContext r(&state, list);
        r.url(I, 133, &u);
        return "t=" + std::to_string(html_node_text_length(I)) + " off=" + std::to_string(html_node_text_offset(I)) +
               " w=" + std::to_string(html_element_width(document, I)) + " path=" + std::to_string(u.path.length) +
               " file=" + std::to_string(u.file.length) + " q=" + std::to_string(u.query.length) + " ext=" +
               std::to_string(u.ext);
    }
    Status scan(const std::string& page, i32 signature = 0) {
        findings_destroy(list, services);
        EXPECT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        set_page(page);
        state.signature = static_cast<SignatureCode>(signature);
        return rules_htmldoc_iframe(&state, list);
    }
    i32 first_class() const { return list->head ? list->head->name_class : 0; }
};

// An iframe of the given size and attributes with a src URL, between two paragraphs.
std::string frame(const std::string& size, const std::string& src, const std::string& more = "") {
    return "<iframe " + size + " src=\"" + src + "\"" + more + "></iframe>";
}

// An iframe start tag whose name and attribute text is `t` bytes long, padded with a title.
std::string sized(const std::string& inner, i32 t) {
    const std::string base = inner + " title=";
    return "<" + base + pad('p', t - static_cast<i32>(base.size())) + ">";
}

// Three iframes of width 0 with bare srcs; the second one's height given.
std::string bars(const std::string& second_height) {
    return "<iframe width=0 height=5 src=\"a\"></iframe><iframe width=0 " + second_height +
           " src=\"b\"></iframe><iframe width=0 height=5 src=\"c\"></iframe>";
}

TEST_F(IframeRulesTest, EachRuleFiresWithItsCodeAndClass) {
    const std::string one = "width=1 height=1";
    const std::string tag31 = "iframe width=1 height=1 src=\"abc.php?x=" + w(1327) + "zz" + w(1611) + "\"";
    const FrameCase cases[] = {
        // 9: a zero frame first in the document.
        {"9", frame("width=0 height=0", "http://x.example/" + w(1197)) + "<p></p>", 0, 30151, 39},
        {"9 after an element", "<p></p>" + frame("width=0 height=0", "http://x.example/" + w(1197)), 0, 0, 0},
        {"9 about:blank", frame("width=0 height=0", "http://x.example/" + w(1197) + w(128)), 0, 0, 0},
        // 10.
        {"10", "<p></p>" + frame(one, "http://x.example/" + w(922)), 0, 30260, 39},
        {"10 wider", "<p></p>" + frame("width=2 height=1", "http://x.example/" + w(922)) + "<p></p>", 0, 0, 0},
        // 31: class 38 when the tag starts in the first 10 bytes.
        {"31 early", sized(tag31, 81), 0, 20276, 38},
        {"31 late", "<p>a</p><p>b</p><p>c</p><p>d</p><p>e</p>" + sized(tag31, 81), 0, 20276, 5},
        {"31 tag too short", sized(tag31, 70), 0, 0, 0},
        // 35: a short page, a frame without width whose host begins with d2 word 232.
        {"35", "<iframe src=\"http://" + word2(232) + "x.example/a\">", 0, 20518, 38},
        // 37: a short URL holding d2 word 192.
        {"37", sized("iframe width=1 src=\"http://x.io/" + word2(192) + "aaaa\"", 60), 0, 20702, 38},
        // 38 and 40: hosts holding d2 words 225 and 389.
        {"38", sized("iframe width=2 src=\"http://" + word2(225) + ".example/" + pad('a', 50) + "\"", 150), 0,
         20779, 38},
        // 39: a short URL whose host holds d2 word 555.
        {"39", sized("iframe width=2 src=\"http://" + word2(555) + ".io/\"", 50), 0, 20906, 38},
        {"40", sized("iframe width=2 src=\"http://" + word2(389) + ".io/\"", 80), 0, 21073, 38},
        {"40 long url", sized("iframe width=2 src=\"http://" + word2(389) + ".io/" + pad('a', 20) + "\"", 80), 0, 0,
         0},
        // 3: a small frame closed right before an html start tag.
        {"3", "<p></p>" + frame("width=1 height=1", "http://x.example/a.htm") + "<html>", 0, 30086, 39},
        {"3 with a query", "<p></p>" + frame("width=1 height=1", "http://x.example/a.htm?q") + "<html>", 0, 0, 0},
        // 4: a small frame to a numeric host posting a form.
        {"4", "<p></p>" + frame(one, "http://1.2.3.4" + w(1037) + "?a=1") + "<p></p>", 0, 30105, 39},
        {"4 named host", "<p></p>" + frame(one, "http://a.example" + w(1037) + "?a=1") + "<p></p>", 0, 0, 0},
        // 13: a hidden 10 x 10 frame after the html end tag.
        {"13", "<html></html>" + frame("width=10 height=10 style=\"" + w(100) + "\"", "http://x.example/" + w(1502) +
                                        ".php"), 0, 30289, 39},
        // 20: a frame to a .pl host whose src was decoded.
        {"20", "<body>" + frame("width=1 style=x frameborder=0", "http://x.pl/&#x61;") + "</body>", 0, 152, 37},
        // 5 to 8: frames after a head, between scripts, between elements, inside a div.
        {"5", "<head></head>" + frame(one, "http://x.example/" + w(1569) + "?a=1"), 0, 30140, 39},
        {"6", "<script></script>" + frame("", "http://x.example/" + w(1569)) + "<script></script>", 0, 30141, 39},
        {"7", "<p></p>" + frame("width=0 height=0", "http://x.example/a" + w(455)) + "<p></p>", 0, 30142, 39},
        {"8", "<div>" + frame("style=\"" + w(100) + "\"", "http://x.example/" + w(922)) + "</div>", 0, 30143, 39},
        {"8 shown", "<div>" + frame("style=\"color:red\"", "http://x.example/" + w(922)) + "</div>", 0, 0, 0},
        // 11: after a link, before the closing body.
        {"11", "<body><a></a>" + frame("width=3", "http://x.example/" + w(333)) + "</body>", 0, 30158, 39},
        // 14 to 20: the page-frame rules.
        {"14", "<p></p>" + frame(one + " style=x", "http://1.2.3.4/a"), 0, 324, 37},
        {"15", "<body>" + frame(one, "http://x.example/a") + "</body>", 0, 326, 37},
        {"16", "<body>" + frame(one + " style=x", "http://x.example/" + w(808)) + "</body>", 0, 340, 37},
        {"17", "<body>" + frame("style=\"" + w(100) + "\"", "http://x.example" + w(1053)) + "</body>", 0, 15, 37},
        {"18", "<body>" + frame(one + " frameborder=0", "http://a%41b.example/x") + "</body>", 0, 137, 37},
        {"19", "<html></html>" + frame(one, "http://x.cn/a"), 0, 138, 37},
        {"19 other domain", "<html></html>" + frame(one, "http://x.de/a"), 0, 0, 0},
        // 21 and 22: suspicious frames around the html element.
        {"21", "<p></p><html>" + frame("height=1", "http://x.example/a") + "</html><p></p>", 0, 10002, 5},
        {"22", frame(one, "http://1.2.3.4/a"), 0, 10005, 5},
        // 23: three thin bars in a row, each with a bare src.
        {"23", "<p></p>" + bars("height=5") + "<script></script>", 0, 10006, 38},
        {"23 second frame not a bar", "<p></p>" + bars("height=1") + "<script></script>", 0, 0, 0},
        // 24 and its drop list.
        {"24", "<p></p>" + frame("width=2 height=1", "http://x.example/" + w(922)), 0, 10009, 38},
        {"24 dropped", "<p></p>" + frame("width=2 height=1", "http://x.example/" + w(922) + w(517)), 0, 0, 0},
        // 25, 26, 29.
        {"25", "<iframe src=\"" + word2(17) + "x.example/a\">", 0, 10213, 38},
        {"26", "<body><iframe onload=\"a" + w(269) + w(1667) + " " + w(868) + "\"></iframe></body>", 0, 10111, 38},
        {"29", "<p></p>" + frame(one, "http://1.2.3.4/" + w(1521) + w(1279)) + "<p></p>", 0, 30284, 28},
        // 32, 34 and 36: short frame tags.
        {"32", "<p></p>" + sized("iframe width=0 height=0 src=\"http://" + w(1526) + ".x/" + w(1455) + ".htm\"", 81),
         0, 20365, 38},
        {"34", "<p></p>" + sized("iframe width=1 height=1 src=\"http://x.example/ab" + word2(287) + "/x\"", 60), 0,
         20514, 38},
        {"36", "<p></p>" + sized("iframe width=0 height=0 src=\"http://" + word2(155) + ".io/" + word2(411) +
                                     "x.htm\"",
                                 81),
         0, 20616, 38},
        // 2: signature 9, a web frame in a short page.
        {"2", "<p>" + pad('x', 20) + "</p>" + frame("height=1", "http://x.example/a"), 9, 30081, 39},
        {"2 other signature", "<p>" + pad('x', 20) + "</p>" + frame("height=1", "http://x.example/a"), 8, 0, 0},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scan(c.page, c.signature), STATUS_OK);
        if (c.code == 0) {
            EXPECT_TRUE(codes().empty()) << codes()[0];
            if (!codes().empty()) continue;
        } else {
            EXPECT_FALSE(codes().empty()) << r_debug(c.page);
            if (codes().empty()) continue;
            EXPECT_EQ(codes()[0], c.code);
            EXPECT_EQ(first_class(), c.name_class);
        }
    }
}

// Rule 1 holds for every iframe start tag: three frames give three entries, and the other rules
// still run (an end tag is not an iframe of its own).
TEST_F(IframeRulesTest, FingerprintCountsEveryFrame) {
    const std::string frames = "<iframe><iframe></iframe><iframe>";
    const std::string page = forge_hash(frames + pad('z', 51 - static_cast<i32>(frames.size()) - 4), 0xBB7D98A9u);
    ASSERT_EQ(page.size(), 51u);
    EXPECT_EQ(scan(page), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{30208, 30208, 30208}));
    const std::string other = page.substr(0, 50) + static_cast<char>(page[50] ^ 1);
    EXPECT_EQ(scan(other), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// Rule 30: both outcomes need the chain (432, then 919 or else 225, then 147 1039 657); after it
// one tail reports 20074, otherwise the other 20085. Without the chain neither tail reports.
TEST_F(IframeRulesTest, HelpCentreChains) {
    const auto words = [](std::initializer_list<i32> ids) {
        std::string out = "hcp://";
        for (const i32 id : ids) out += w(id) + " ";
        return out;
    };
    const auto page = [](const std::string& src) {
        const std::string s = src + pad('q', 320 - static_cast<i32>(src.size()));
        return "<iframe src='" + s + "'>";
    };
    const struct {
        const char* name;
        std::string src;
        u32 code;  // 0: nothing reported
    } cases[] = {
        {"chain, 189 1539 then 853", words({432, 919, 147, 1039, 657, 189, 1539, 853}), 20074},
        // The attribute value is decoded: word 225 is written with its '&' escaped.
        {"chain by 225, 189 1539 236",
         "hcp://" + w(432) + " &amp;" + w(225).substr(1) + " " + words({147, 1039, 657, 189, 1539, 236}).substr(6),
         20074},
        {"chain, the other tail", words({432, 919, 147, 1039, 657, 382, 516, 66}), 20085},
        {"chain, first tail broken", words({432, 919, 147, 1039, 657, 189, 382, 516, 66}), 20085},
        {"chain, no tail", words({432, 919, 147, 1039, 657, 189, 1539}), 0},
        {"no 432", words({919, 147, 1039, 657, 189, 1539, 853, 382, 516, 66}), 0},
        {"no 919 nor 225", words({432, 147, 1039, 657, 382, 516, 66}), 0},
        {"no 657", words({432, 919, 147, 1039, 189, 1539, 853, 382, 516, 66}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scan(page(c.src)), STATUS_OK);
        EXPECT_EQ(codes(), c.code ? std::vector<u32>{c.code} : std::vector<u32>{});
        if (c.code) {
            EXPECT_EQ(first_class(), 27);
        }
    }
}

// Rule 33 on a page of iframes only, and a web frame among other elements.
TEST_F(IframeRulesTest, ShortPagesWithTheFlag) {
    const std::string src = "http://x.example/aaaa";
    EXPECT_EQ(scan(frame("", src)), STATUS_OK);
    EXPECT_TRUE(codes().empty());  // without flag 10015
    findings_destroy(list, services);
    ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    set_page(frame("", src));
    features_set_flag(features, 10015, 1);
    EXPECT_EQ(rules_htmldoc_iframe(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20473}));
    EXPECT_EQ(first_class(), 38);

    std::string many;
    for (i32 i = 0; i < 20; ++i) many += "<p></p>";
    findings_destroy(list, services);
    ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
    set_page(many + frame("", src));
    features_set_flag(features, 10015, 1);
    EXPECT_EQ(rules_htmldoc_iframe(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20517}));
    EXPECT_EQ(first_class(), 5);
}

// Rule 12: after the copied prefix the query holds digits only.
TEST_F(IframeRulesTest, DigitQuery) {
    const auto page = [](const std::string& query) {
        return "<p></p><iframe width=2 height=2 name=a scrolling=no src=\"http://x.example/page.html" + query +
               "\"></iframe><iframe>";
    };
    EXPECT_EQ(scan(page("?" + word2(299) + "12345")), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{30286}));
    EXPECT_EQ(scan(page("?" + word2(299) + "123a5")), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// Rule 28: a counted walk of the iframe start tags after the frame.
TEST_F(IframeRulesTest, StartTagsAfterTheFrame) {
    const std::string first =
        "<p></p><iframe width=100 height=0 src=\"http://x%41.example/" + w(941) + "\"></iframe>";
    const auto page = [&](i32 later) {
        std::string out = first;
        for (i32 i = 0; i < later; ++i) out += "<iframe></iframe>";
        return out + "<p></p>";
    };
    EXPECT_EQ(scan(page(0)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(scan(page(3)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(scan(page(4)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{30364}));
}

// Rule 27: a long tag among many elements; the margin is computed without overflow.
TEST_F(IframeRulesTest, MarginOfManyElements) {
    std::string page;
    for (i32 i = 0; i < 5000; ++i) page += "<p></p>";
    page += "<iframe width=0 height=0 src=\"aaaaaaa\" title=\"" + pad('t', 500000) + "\">";
    EXPECT_EQ(scan(page, 6), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{10270}));
}

TEST_F(IframeRulesTest, Guards) {
    EXPECT_EQ(rules_htmldoc_iframe(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_htmldoc_iframe(&state, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(scan("<p>no frames</p>"), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
