// The HTML-document stage: its fixed steps and protocol, each of its first rules with a page of
// real words that fires it past the rules before it, the graded cases and the near misses at
// their edges.
#include <algorithm>

#include "module/module_interface.h"
#include "module/stages.h"
#include "rules/html_pdf/html_document_rules.h"
#include "rules/html_pdf/html_features.h"
#include "rules/toolkit/rule_context.h"
#include "tests/rules/rules_fixture.h"

namespace {

std::string w(i32 id) { return word(id); }
std::string w2(i32 id) { return word2(id); }
// Clamps a negative count to zero. Callers such as style20464 and p20465 subtract the lengths of
// words looked up at run time, and a negative result cast to size_t would ask for an enormous
// string.
std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), c); }

// ---- Pages of the rules, each with the knob its near miss turns ----

std::string p30282(bool typed) {
    // The near miss differs by one attribute: with `typed` set the tag gets a type before its src,
    // and the case table then expects nothing from an otherwise equal script.
    return std::string("<html><head><script ") + (typed ? "type=\"a\" " : "") + "src=\"x" + w(1591) +
           "12345678 " + w(1636) + "\"></script></head></html>";
}

// Five wide web frames without extension, then one to a short .html file, then `extra` iframe
// nodes after it.
std::string p30310(const std::string& last_file, bool two_after) {
    // Both knobs act on the sixth frame: a file name of four bytes reports and one of five does
    // not, and `two_after` changes how many iframe nodes follow it.
    std::string out = "<html><head><title>" + w2(241) + " x</title></head><body>";
    // The last path segment is the bare "f", so none of these five URLs ends in a file extension.
    for (int i = 0; i < 5; ++i) out += "<iframe width=640 height=360 src=\"http://a%25" + w(140).substr(1) + "b/f\"></iframe>";
    out += "<iframe width=640 height=360 src=\"http://a.com/" + last_file + ".html\"></iframe>";
    // The sixth frame's own end tag already follows it, so one more start tag makes the two iframe
    // nodes that the near miss is named after.
    if (two_after) out += "<iframe>";
    return out + "</body></html>";
}

// The file name decides, "q" against "r". The page is far shorter than the sizes the rule is tried
// with, so the cases pass an object size of their own: 30000 reports and 20000 does not.
std::string p30309(const std::string& file) {
    return "<html><head><style>" + w(1217) + " " + w(1457) + "</style><div class=a><iframe src=\"http://example.com/" +
           run('a', 40) + "/" + file + ".php\"></iframe></div></head></html>";
}

// Takes ready-made script elements, so one head can hold s30358, s20679 or both in a row; the
// suppression test relies on that order.
std::string p30358(const std::string& scripts) { return "<html><head>" + scripts + "</head></html>"; }
std::string s30358() { return "<script src=\"http://ab.com/ab/" + w(1479) + ".js\"></script>"; }
std::string s20679() { return "<script src=\"https://" + w2(224) + ".com/ab/xxxxx.js\"></script>"; }

// The host is the knob: second-list words 26 and 85 both report, and "other" does not, with the
// frame and both styles left alone.
std::string p30354(const std::string& host_word) {
    return "<body style=\"" + w(1247) + " " + w(852) + "\"><iframe width=1 height=1 style=\"" + w(242) + " " +
           w(852) + "\" src=\"http://" + host_word + ".com/" + w2(41) + ".php?" + w2(3) + "1\"></iframe></body>";
}

std::string p60003(const std::string& delay) {
    // Held in one variable so that the refresh target and the link's href are the same string in
    // every case.
    const std::string href = "http://x.example/a";
    return "<meta http-equiv=\"" + w(959) + "\" content=\"" + delay + "url=" + href + "\"><font><a href=\"" + href +
           "\">x</a></font>";
}

// The length of the file name is the boundary: "abcdefgh" with 8 bytes reports, "abcdefg" with 7
// does not.
std::string p60022(const std::string& file) {
    return "<html><head><script type=\"text/javascript\" src=\"http://abc.com/" + file + ".php?" + w2(3) +
           "12345\"></script></head><body>x</body></html>";
}

// An hcp link whose URL holds the first chain with `lead` bytes before it and `tail` after.
std::string p20083_first(i32 lead, i32 tail) {
    // The first-try case uses 1100 bytes before the chain and 200 after it. That same page reports
    // with an object size of 5000 and stays silent with 4096, so the size passed matters as much
    // as the text.
    return "<html><body><a href='hcp://" + run('x', lead) + words({919, 147, 1039, 657, 516, 1539, 236}) +
           run('y', tail) + "'>x</a></body></html>";
}

// The fifth word is 382 where the first chain has 516, so the first chain is not complete here and
// the second one has to match. The digits start right after word 236.
std::string p20083_second(i32 digits) {
    return "<html><body><a href='hcp://" + run('x', 100) + words({919, 147, 1039, 657, 382, 1539}) + w(236) +
           run('7', digits) + run('y', 100) + "'>x</a></body></html>";
}

// A vbscript whose text around it repeats the six bytes before it after a '/'; `before` is the
// element before the script.
std::string p20097(const std::string& before, const std::string& lead) {
    // `lead` is written twice, directly before the script and again after the '/' that follows it,
    // so the two copies always agree. `before` picks the code: an end tag of div, table, p or b
    // gives 20097 to 20100, and a head start tag gives 20101.
    return "<html><head></head><body><div><table><p><b>x</b></p></table></div>" + before + lead +
           "<script type=\"" + w(1665) + "\" src=\"" + w(437) + w(328) + "abc\"></script>/" + lead +
           "<p>x</p></body></html>";
}

// A script that fails the last step, then one that qualifies: the code is the second's.
std::string p20097_two() {
    // The same script text serves both places, which leaves the six bytes and the element in front
    // as the differences. "abcdeg" fails because g is not a hex digit.
    const std::string script = "<script type=\"" + w(1665) + "\" src=\"" + w(437) + w(328) + "abc\"></script>";
    // The failing script stands after a div end tag and the qualifying one after a table end tag.
    // A code taken from the first would be 20097; the table expects 20098.
    return "<html><head></head><body><div><table><p><b>x</b></p></table></div></div>abcdeg" + script +
           "/abcdeg<p>x</p></table>abcdef" + script + "/abcdef<p>x</p></body></html>";
}

std::string p20112(i32 tail) {
    const std::string chain = words({1041, 1212, 1408, 1368, 1164, 1368, 1164, 411, 547}) + w(411);
    // `at` is the offset at which the closing word 411 has to start so that it ends `tail` bytes
    // before the end of the 600-byte text.
    const i32 at = 600 - tail - static_cast<i32>(w(411).size());
    // The chain is shifted back by its own length less that last word, so it ends at 600 - tail:
    // offset 580 for a tail of 20, which reports, and 400 for a tail of 200, which does not.
    return compose(600, {{0, w(1041) + " "}, {at - static_cast<i32>(chain.size()) + static_cast<i32>(w(411).size()), chain}});
}

// Words 1206 and 1583 both report as the content. The near miss puts 959 there, the word that
// already stands in http-equiv, to show that its presence alone is not enough.
std::string p20145(i32 word_in_tag) {
    return "<html><head><noscript><meta http-equiv=\"" + w(959) + "\" content=\"" + w(word_in_tag) +
           "\"></noscript></head></html>";
}

// Two long texts of name bytes in divs with ids.
std::string p20149(i32 first, i32 second) {
    // Both cases hold 90000 bytes of text in all. 20000 and 70000 report because one text passes
    // 65536 bytes; 30000 and 60000 do not, so the lengths are not added up.
    return "<html><body><div id=\"abcdefghijkl\">" + run('a', first) + "</div><div id=\"abcdefghijkl\">" +
           run('b', second) + "</div></body></html>";
}

// `second_frame` adds a lone iframe start tag between the first frame and the form, which is
// enough to silence the rule.
std::string p20229(bool second_frame) {
    return "<html><body><iframe src=\"" + w(130) + " " + w(781) + "\" style=\"" + w(852) + " " + w(1457) +
           "\"></iframe>" + (second_frame ? "<iframe>" : "") + "<form action=\"" + w(1327) + " " + w(96) + " " +
           w(407) + "\"><input name=x><input name=\"" + w(762) + "\" value=\"" + w(511) + " " + w(1105) +
           "\"></form></body></html>";
}

// `pairs` counts the inputs that carry both the name and the value word: two report, one does not.
// The second, empty form is in both cases.
std::string p20230(i32 pairs) {
    std::string out = "<html><body><form id=\"a" + w(1325) + "\" action=\"" + w(407) + "\">";
    for (i32 i = 0; i < pairs; ++i) out += "<input name=\"" + w(762) + "\" value=\"" + w(511) + "\">";
    return out + "</form><form></form></body></html>";
}

// The 205 empty paragraphs put 410 tags ahead of the script, so the page has a large element count
// while the host stays the one thing that varies.
std::string p20367(const std::string& host) {
    std::string out = "<html><body>";
    for (int i = 0; i < 205; ++i) out += "<p></p>";
    return out + "<script src=\"http://" + host + "/ab/c" + w(1672) + "\"></script></body></html>";
}

// The gap separates the two words from the closing elements. 110000 dots report; the near miss
// passes 65536 - 200, which is 65336 dots.
std::string p20416(i32 gap) {
    return "<html><body><style>x</style>" + words({1544, 528}) + run('.', gap) + "<p></p><script></script>";
}

// The login-page counts with the given title and body style.
std::string login_page(const std::string& title, const std::string& style, i32 inner_divs) {
    // The counts are fixed except for the divs inside the form: four pairs outside it, then
    // `inner_divs` pairs within, of which two are enough for 20464 and one is not. Title and style
    // choose between 20464 and 20466.
    std::string out = "<html><head><title>" + title + "</title></head><body style=\"" + style + "\">";
    for (int i = 0; i < 4; ++i) out += "<div></div>";
    out += "<a href=x>x</a><form action=\"/login" + w2(440) + "\">";
    for (i32 i = 0; i < inner_divs; ++i) out += "<div></div>";
    return out + "<input><input><button>a</button><button>b</button></form></body></html>";
}

std::string style20464(i32 length) {
    const std::string head = w2(90) + ";" + w2(301) + ";";
    const std::string tail = w2(531) + ";" + w2(101);
    // The filler takes what the four words leave, so the style is exactly `length` bytes long. If
    // the words alone were longer, run would give nothing and the result would exceed `length`.
    return head + run('x', length - static_cast<i32>(head.size() + tail.size())) + tail;
}

std::string p20465(i32 url_length) {
    std::string out = "<html>";
    for (int i = 0; i < 110; ++i) out += "<p></p>";
    // `url_length` covers the whole URL, this lead included. The filler makes up the rest, so 28
    // and 30 are total lengths and not counts of z.
    const std::string lead = "http://" + w2(42) + "com" + w2(500) + "x/";
    // Two titles precede the script and a third follows it.
    out += "<title>a</title><title>b</title><script src=\"" + lead +
           run('z', url_length - static_cast<i32>(lead.size())) + "\"></script><title>c</title>";
    return out + "</html>";
}

// The space breaks the run after 3000 of its 73000 bytes. The 70000 bytes behind it are still
// unbroken, yet the table expects no report.
std::string p20507(bool space) {
    return "<!-- x -->" + words({1345, 116, 786, 178, 1347, 1434}) + w(528) + run('q', 3000) +
           (space ? " " : "") + run('q', 70000) + "<object></object><object></object>";
}

// The shared part of 20523 and 20402: a form with a select of telling options, two scripts.
std::string p20523(const std::string& h2, i32 telling) {
    // `h2` separates two codes on one page: with second-list word 32 it is 20523, with a plain
    // heading 20402. With two telling options in place of four, neither is reported.
    std::string out = "<html><head><title>t</title></head><body>";
    for (int i = 0; i < 80; ++i) out += "<p></p>";
    out += "<script type=a src=\"http://a.com/" + w(1117) + ".js?" + w(594) + "\"></script>";
    out += "<script type=a src=\"http://a.com/" + w(1117) + ".js?" + w(847) + w(594) + "\"></script>";
    out += "<script></script><script></script>";
    out += "<h2>" + h2 + "</h2><form action=\"#\"><select>";
    const i32 ks[] = {261, 505, 459, 303, 333};
    // The first `telling` options take their words from the list in order and the others get "zz",
    // so there are five options whatever the count.
    for (i32 i = 0; i < 5; ++i) out += "<option>" + (i < telling ? w2(ks[i]) : std::string("zz")) + "</option>";
    out += run('x', 400) + "</select></form>";
    // The dots bring the page above 17000 bytes without adding an element.
    return out + run('.', 17000) + "</body></html>";
}

// Six forms of which `telling` post to an action of words 407 and 1639.
std::string p20524(i32 telling) {
    // All six forms have the same class and differ in the action alone. Four telling ones report,
    // two do not.
    std::string out = "<html><head><title>" + w2(367) + " x</title></head><body>";
    for (i32 i = 0; i < 6; ++i)
        out += "<form class=\"" + run('c', 40) + "\" action=\"" + (i < telling ? w(407) + w(1639) : "plain/path") +
               "\"></form>";
    for (i32 i = 0; i < 13; ++i) out += "<input>";
    out += "<script></script><script></script>";
    return out + run('.', 41000) + "</body></html>";
}

// Both inputs lie in the second form. The value may report in two ways, with words 461 and 499
// together or as the short word 353 alone.
std::string p20538(const std::string& value) {
    std::string out = "<html><head><title>" + w2(549) + " " + w2(479) + "</title></head><body>";
    out += "<form action=\"/a" + w2(440) + "\"></form><form action=\"/b" + w2(440) + "\">";
    out += "<input type=\"" + w2(270) + "word\" value=\"" + value + "\"><input>";
    return out + "</form>" + run('.', 2100) + "</body></html>";
}

std::string p20541(bool chain) {
    // `chain` inserts word 440 between the two word groups and 1327; without it the same object
    // gives no report even with the origin flag set.
    const std::string value = words({1592, 1544}) + words({197, 1374}) + (chain ? w(440) + " " : "") + w(1327) +
                              run('v', 80);
    return "<html><body><object width=1 height=1><param name=a value=\"" + value +
           "\"></object><object width=1 height=1><param name=b value=x></object><script>x</script>" +
           run('.', 800) + "</body></html>";
}

// `second_chain` puts word 847 before 594 in the second URL. Otherwise an "x" stands there, so the
// URL keeps its query and loses the one word.
std::string p20542(bool second_chain) {
    std::string out = "<html><head><title>" + w2(559) + " x</title></head><body>";
    for (int i = 0; i < 40; ++i) out += "<p></p>";
    out += "<form action=\"#\"><input><input><input></form>";
    out += "<script src=\"http://a.com/" + w(1117) + ".js\"></script>";
    out += "<script src=\"http://a.com/" + w(1117) + ".js?" + (second_chain ? w(847) : std::string("x")) + w(594) +
           "\"></script>";
    for (int i = 0; i < 4; ++i) out += "<script></script>";
    return out + run('.', 17000) + "</body></html>";
}

// The near miss has a 16-letter host, so the host is still long but lacks second-list word 439.
std::string p20572(const std::string& host) {
    std::string out = "<html><head><style>x</style></head><body><div><a href=\"http://" + host + "/p?" + run('q', 120) +
                      "\">x</a></div><div></div>";
    for (int i = 0; i < 6; ++i) out += "<p></p>";
    return out + run('.', 2800) + "</body></html>";
}

// The link text is the knob: word 353 inside a sentence reports, the same word alone is too short.
std::string p20594(const std::string& text) {
    return "<html><body><a href=\"http://" + w2(383) + ".com/" + w2(47) + "/" + run('u', 220) + "\">" + text +
           "</a>" + run('.', 2100) + "</body></html>";
}

// Four images report and three do not. Both tables keep their four cells, so the image count is
// the one difference.
std::string p20631(i32 images) {
    std::string out = "<html><head><title>" + w2(367) + " x</title></head><body><table>";
    for (int i = 0; i < 4; ++i) out += "<td></td>";
    for (i32 i = 0; i < images; ++i) out += "<img src=\"/img/" + w2(261) + ".png\">";
    out += "</table><table><td></td><td></td><td></td><td></td></table>";
    for (int i = 0; i < 50; ++i) out += "<p></p>";
    return out + run('.', 8300) + "</body></html>";
}

// The same text goes into both links; word 437 of the second list makes the page report and
// "plain" does not.
std::string p20632(const std::string& link_text) {
    std::string out = "<html><head><title>please " + w2(559) + " " + w2(320) + " details</title></head><body>";
    out += "<a href=\"#\">" + link_text + "</a><a href=\"#\">" + link_text + "</a><form><select>";
    for (int i = 0; i < 30; ++i) out += "<option>o</option>";
    out += "</select></form>";
    for (int i = 0; i < 20; ++i) out += "<p></p>";
    return out + run('.', 18000) + "</body></html>";
}

struct StageCase {
    const char* name;
    std::string page;
    // -1 stands for the length of the page itself. Other values let a short page pass for a larger
    // object.
    i64 size;
    u32 code;  // 0: nothing
    i32 name_class;
};

// Adds what the stage reads beyond the page: content type, options and a feature set that can be
// replaced between pages.
class HtmlDocumentStageTest : public RuleScanTest {
protected:
    void page(const std::string& text, i64 size = -1, i32 type = CONTENT_HTML) {
        set_page(text, size);
        state.content_type = type;
        // Without bit 0x1 the stage leaves the document alone, as the test with flags 0x2 shows,
        // so each page sets it again.
        options.stage_flags = 0x1;
        // The options are a member of the fixture, so this pointer stays valid for the whole test.
        state.options = &options;
    }
    Status run_page(const std::string& text, i64 size = -1, i32 type = CONTENT_HTML) {
        page(text, size, type);
        return stage_html_document_rules(&state, list);
    }
    // Gives the class of the first entry with the code, and 0 when the code is not in the list.
    i32 class_of(u32 code) const {
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        return 0;
    }
    // A fresh detection list and feature set.
    void fresh() {
        // Needed between pages of one test: findings and features would otherwise carry over. A
        // failed ASSERT leaves this helper and not the calling test.
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        features_destroy(features, services);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        // The state still points at the destroyed set until this line.
        state.features = features;
    }
    ScanOptions options{};
};

TEST_F(HtmlDocumentStageTest, EachRuleFiresWithItsCodeAndClass) {
    const std::string h20464 = w2(217) + " x";
    // Near misses stand next to the case they vary and change one input of it, so a failing row
    // points at a single condition.
    const StageCase cases[] = {
        {"30282", p30282(false), -1, 30282, 28},
        {"30282 typed script skipped", p30282(true), -1, 0, 0},
        {"30310", p30310("abcd", false), -1, 30310, 28},
        {"30310 two iframe nodes after", p30310("abcd", true), -1, 0, 0},
        {"30310 file of 5 bytes", p30310("abcde", false), -1, 0, 0},
        {"30309", p30309("q"), 30000, 30309, 28},
        {"30309 other file", p30309("r"), 30000, 0, 0},
        {"30309 size below", p30309("q"), 20000, 0, 0},
        {"30358", p30358(s30358()), -1, 30358, 28},
        {"20679", p30358(s20679()), -1, 20679, 27},
        {"30354 first host word", p30354(w2(26)), -1, 30354, 28},
        {"30354 second host word", p30354(w2(85)), -1, 30354, 28},
        {"30354 no host word", p30354("other"), -1, 0, 0},
        {"60003", p60003("2;"), -1, 60003, 43},
        {"60003 other delay", p60003("3;"), -1, 0, 0},
        {"60022", p60022("abcdefgh"), -1, 60022, 42},
        {"60022 file of 7 bytes", p60022("abcdefg"), -1, 0, 0},
        {"20083 first try", p20083_first(1100, 200), 5000, 20083, 27},
        {"20083 second try", p20083_second(1100), 5000, 20083, 27},
        {"20083 small object", p20083_first(1100, 200), 4096, 0, 0},
        {"20097 after a div end tag", p20097("</div>", "abcdef"), -1, 20097, 16},
        {"20098 after a table end tag", p20097("</table>", "abcdef"), -1, 20098, 16},
        {"20099 after a p end tag", p20097("</p>", "abcdef"), -1, 20099, 16},
        {"20100 after a b end tag", p20097("</b>", "abcdef"), -1, 20100, 16},
        {"20101 after a head start tag", p20097("<head>", "abcdef"), -1, 20101, 16},
        {"20098 after a failing script", p20097_two(), -1, 20098, 16},
        {"20097 non-hex head", p20097("</div>", "abcdeg"), -1, 0, 0},
        {"20097 after a span", p20097("<span>", "abcdef"), -1, 0, 0},
        {"20112", p20112(20), -1, 20112, 27},
        {"20112 chain ends too early", p20112(200), -1, 0, 0},
        {"20145", p20145(1206), -1, 20145, 38},
        {"20145 second word", p20145(1583), -1, 20145, 38},
        {"20145 neither word", p20145(959), -1, 0, 0},
        {"20149", p20149(20000, 70000), -1, 20149, 27},
        {"20149 no text over 64 KiB", p20149(30000, 60000), -1, 0, 0},
        {"20229", p20229(false), -1, 20229, 38},
        {"20229 a second iframe", p20229(true), -1, 0, 0},
        {"20230", p20230(2), -1, 20230, 38},
        {"20230 one pair", p20230(1), -1, 0, 0},
        {"20367", p20367("a" + w(1397)), -1, 20367, 38},
        {"20367 other host", p20367("abc.de"), -1, 0, 0},
        {"20416", p20416(110000), -1, 20416, 38},
        {"20416 gap of 64 KiB", p20416(65536 - 200), 0, 0, 0},
        {"20464", login_page(h20464, style20464(80), 2), -1, 20464, 38},
        {"20464 one div in the form", login_page(h20464, style20464(80), 1), -1, 0, 0},
        {"20466", login_page(w2(217) + " " + w2(214) + run('x', 45 - 17 - 9), "s", 2), -1, 20466, 38},
        {"20465", p20465(28), -1, 20465, 38},
        {"20465 URL of 30 bytes", p20465(30), -1, 0, 0},
        {"20507", p20507(false), 500000, 20507, 27},
        {"20507 a space in the run", p20507(true), 500000, 0, 0},
        {"20523", p20523(w2(32) + " now", 4), -1, 20523, 38},
        {"20402", p20523("plain", 4), -1, 20402, 5},
        {"20524", p20524(4), -1, 20524, 38},
        {"20524 two telling forms", p20524(2), -1, 0, 0},
        {"20538 value with 461 and 499", p20538(w2(461) + " " + w2(499)), -1, 20538, 38},
        {"20538 short value with 353", p20538(w2(353)), -1, 20538, 38},
        {"20538 other value", p20538("nothing here"), -1, 0, 0},
        {"20542", p20542(true), -1, 20542, 38},
        {"20542 second URL without 847", p20542(false), -1, 0, 0},
        {"20572", p20572("abcdef" + w2(439) + "1234567"), -1, 20572, 38},
        {"20572 host without the word", p20572("abcdefghijklmnop"), -1, 0, 0},
        {"20594", p20594("your " + w2(353) + " is locked"), -1, 20594, 38},
        {"20594 short text", p20594(w2(353)), -1, 0, 0},
        {"20631", p20631(4), -1, 20631, 38},
        {"20631 three images", p20631(3), -1, 0, 0},
        {"20632", p20632(w2(437)), -1, 20632, 38},
        {"20632 plain link texts", p20632("plain"), -1, 0, 0},
        {"20523 two telling options", p20523(w2(32) + " now", 2), -1, 0, 0},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        EXPECT_EQ(run_page(c.page, c.size), STATUS_OK);
        const std::vector<u32> got = codes();
        if (c.code == 0) {
            EXPECT_TRUE(got.empty()) << (got.empty() ? 0 : got[0]);
        } else {
            // Compares the first entry alone; the class check below looks its code up in the whole
            // list.
            EXPECT_EQ(got.empty() ? 0u : got[0], c.code);
            EXPECT_EQ(class_of(c.code), c.name_class);
        }
    }
}

// 20541 reads flag 10017, which the scan driver sets from the object's origin.
TEST_F(HtmlDocumentStageTest, Rule20541NeedsTheOriginFlag) {
    // The page is complete here and lacks the flag alone, so the empty result is due to the flag.
    EXPECT_EQ(run_page(p20541(true)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    fresh();
    page(p20541(true));
    // Has to come after fresh, which replaces the feature set and would drop the flag.
    features_set_flag(features, 10017, 1);
    EXPECT_EQ(stage_html_document_rules(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20541});
    EXPECT_EQ(class_of(20541), 38);
    fresh();
    page(p20541(false));
    features_set_flag(features, 10017, 1);
    EXPECT_EQ(stage_html_document_rules(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// Counts a call when it arrives for slot 1 and all its event words are zero, so a call in another
// shape leaves the counter unchanged and fails the test.
void count_notification(u32 slot, ScanContext*, const NotifyEvent* event, void* user_data) {
    bool zero = true;
    for (const u32 v : event->word) zero = zero && v == 0;
    if (slot == 1 && zero) ++*static_cast<int*>(user_data);
}

TEST_F(HtmlDocumentStageTest, TypesAndStageFlagThatNeverReachTheDocument) {
    for (const i32 type : {CONTENT_JAVASCRIPT, CONTENT_PDF_SCRIPT, CONTENT_OTHER_SCRIPT, CONTENT_XML_PART,
                           CONTENT_PDF_LINK}) {
        SCOPED_TRACE(type);
        fresh();
        EXPECT_EQ(run_page(p30282(false), -1, type), STATUS_OK);
        EXPECT_TRUE(codes().empty());
        // Feature 15016 receives the element count once the stage gets to the document, so 0 shows
        // that it returned earlier and did not merely find nothing.
        EXPECT_EQ(features_get_number(features, 15016, nullptr), 0);
    }
    fresh();
    page(p30282(false));
    options.stage_flags = 0x2;
    EXPECT_EQ(stage_html_document_rules(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(features_get_number(features, 15016, nullptr), 0);
    // A PDF form part and the other types reach the rules.
    fresh();
    EXPECT_EQ(run_page(p30282(false), -1, CONTENT_PDF_FORM), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{30282});
    EXPECT_EQ(features_get_number(features, 15016, nullptr), doc_element_count(document));
}

TEST_F(HtmlDocumentStageTest, Guards) {
    EXPECT_EQ(stage_html_document_rules(nullptr, list), STATUS_BAD_ARGUMENT);
    page(p30282(false));
    EXPECT_EQ(stage_html_document_rules(&state, nullptr), STATUS_BAD_ARGUMENT);
    state.document = nullptr;
    EXPECT_EQ(stage_html_document_rules(&state, list), STATUS_BAD_ARGUMENT);
    // The document is put back first, so the last refusal can come from the missing services
    // alone.
    state.document = document;
    state.services = nullptr;
    EXPECT_EQ(stage_html_document_rules(&state, list), STATUS_BAD_ARGUMENT);
}

TEST_F(HtmlDocumentStageTest, SmallHeadingPageRaisesOneNotification) {
    int calls = 0;
    NotifyCallback record{};
    record.slot[1].function = count_notification;
    record.slot[1].user_data = &calls;
    const std::string heading = "<html><body><h1 id=\"x" + w2(201) + "\"></h1></body></html>";
    page(heading);
    state.notify = &record;
    // The heading holds a looked-up word, so the test checks that the page is still under 100
    // bytes before it relies on that.
    ASSERT_LT(heading.size(), 100u);
    EXPECT_EQ(stage_html_document_rules(&state, list), STATUS_OK);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(codes().empty());
    // Seven elements, or an id without the word: no notification.
    for (const std::string& other : {std::string("<html><body><h1 id=\"x") + w2(201) + "\"></h1><p></body></html>",
                                     std::string("<html><body><h1 id=\"xyz\"></h1></body></html>")}) {
        page(other);
        state.notify = &record;
        EXPECT_EQ(stage_html_document_rules(&state, list), STATUS_OK);
    }
    // The counter runs through the whole test, so 1 means that neither later page added a call.
    EXPECT_EQ(calls, 1);
}

// A definite caption report ends the stage before the iframe and object rules.
TEST_F(HtmlDocumentStageTest, DefiniteCaptionReportSkipsTheOtherRuleFunctions) {
    // The object is there for the second half: it gives 487 when the page is scanned as HTML,
    // which proves that the PDF form run stopped before reaching it.
    std::string form = "<font></font><object classid=\"x" + w(320) + "\"></object>";
    for (i32 i = 0; i < 180; ++i) form += "<caption><text>a" + w(1647) + "</text></caption>";
    form += repeated("<p></p>", 120);
    EXPECT_EQ(run_page(form, 300000, CONTENT_PDF_FORM), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{10295});
    // As an HTML page the caption rule does not run and the object rule reports.
    fresh();
    EXPECT_EQ(run_page(form, 300000, CONTENT_HTML), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{487});
}

// 30358 and 20679 share one walk: a suppressed or suspicious report lets it go on.
TEST_F(HtmlDocumentStageTest, SuppressedCodeLetsTheWalkGoOn) {
    EXPECT_EQ(run_page(p30358(s30358() + s20679())), STATUS_OK);
    // Both scripts qualify, yet one code is listed: the definite 30358 ended the walk before the
    // second script.
    EXPECT_EQ(codes(), std::vector<u32>{30358});
    fresh();
    suppress(30358);
    EXPECT_EQ(run_page(p30358(s30358() + s20679())), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20679});
}

// 20402 is suspicious: the stage goes on to the rules after it and returns 0.
TEST_F(HtmlDocumentStageTest, SuspiciousReportLetsTheStageGoOn) {
    EXPECT_EQ(run_page(p20523("plain", 4)), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20402});
    EXPECT_EQ(class_of(20402), 5);
}

TEST_F(HtmlDocumentStageTest, FailedReportIsReturned) {
    page(p20112(20));
    // Armed after the page is set up, so that the failing allocation falls into the stage and not
    // into the fixture.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(stage_html_document_rules(&state, list), STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
