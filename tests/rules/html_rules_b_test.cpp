// HTML rule set B: every rule with a text or page made of our real words that fires it (with its
// code and class, past the rules before it), near misses where a boundary decides, the walks
// after suppressed reports, failure statuses, the guards and a scan without a document.
#include <algorithm>

#include "module/stages.h"
#include "rules/html_pdf/html_rules.h"
#include "rules/toolkit/rule_context.h"
#include "tests/rules/rules_fixture.h"

namespace {

// A negative count would turn into a huge size_t and make std::string throw, so callers that
// compute the count by subtraction must keep it at zero or more.
std::string dots(i32 n) { return std::string(static_cast<size_t>(n), '.'); }
std::string run_of(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }
// The content goes in raw. Text holding a closing script tag would end the element early and
// change both the element list and the joined script text that the page cases rely on.
std::string script(const std::string& content) { return "<script>" + content + "</script>"; }

// The words joined with no separator.
std::string joined(std::initializer_list<i32> ids) { return words(ids, ""); }

// The cases are built by position, here and in the rows added at the end of html_cases, so the
// order of the fields matters. With code 0 the name_class is never compared, which is why the near
// misses simply give 0 for it.
struct HtmlCase {
    const char* name;
    bool page;         // the text is a page (parsed, its scripts joined); else the working text
    std::string text;
    i64 size;          // object size; -1: the text's length
    u32 code;          // 0: nothing reported
    i32 name_class;
    std::string scan;  // a scan text apart from the working text (text cases)
};

// The empty scan makes load give one text to both roles. The size is separate from the text
// because some rules look at the object's size: rule 2 fires on 401 bytes with the default size,
// but a text of 500 bytes with a stated object size of 100000 reports nothing.
HtmlCase text_case(const char* name, const std::string& text, u32 code, i32 name_class, i64 size = -1) {
    return HtmlCase{name, false, text, size, code, name_class, ""};
}

// A page goes through the parser in load, so offsets and element counts come from the markup as
// written. A stated size lets a short page stand for a large object, as in the rule 60 cases,
// where a few kilobytes are declared as 150000 bytes.
HtmlCase page_case(const char* name, const std::string& page, u32 code, i32 name_class, i64 size = -1) {
    return HtmlCase{name, true, page, size, code, name_class, ""};
}

// Rule 2's chains.
std::string rule2_text(i32 length) {
    // The words stay at the start and only the total length changes, so the cases probe the length
    // limits alone: 401 and 599 fire, while 400 and 600 do not, so both limits are exclusive.
    return compose(length, {{0, words({1685, 1702, 1232, 1685, 1702, 168, 503, 298, 1625, 233})}});
}

// Rule 13: b - d, the distance from the start of word 1031 to the word 189 after it.
std::string rule13_text(i32 distance) {
    // Word 1031 has to stay last in this list, because the next line finds its start by counting
    // back from the end.
    const std::string head = words({484, 254, 491, 1031});
    // words leaves one separator byte after its last word. Taking off that byte and the length of
    // word 1031 gives the offset where word 1031 starts.
    const i32 d = static_cast<i32>(head.size() - word(1031).size() - 1);
    // Word 189 lands exactly `distance` bytes after the start of word 1031. The cases show that
    // both ends count: 400 and 800 fire, 399 and 801 do not. The two middle words sit at 100 and
    // 200, so they stay ahead of word 189 even at the shortest distance.
    return compose(2000, {{0, head}, {100, word(717)}, {200, word(1608)}, {d + distance, word(189)}});
}

// Rule 12: a page closed before its last script; the '%' bytes and the words that the first
// branch asks for sit in the first script.
std::string rule12_page(i32 percent, bool with_981) {
    // The last script is the same in every case, so the outcome rests on the first one. With no
    // '%' but with word 981 the rule fires; without that word, 20 '%' bytes give nothing and 21
    // give a report. The spaces round word 981 keep it apart from the bytes before it and from the
    // closing tag.
    return "<html><body>" + script(dots(200) + run_of('%', percent) + (with_981 ? " " + word(981) + " " : "")) +
           "</body></html>" + script(words({1494, 853, 236}) + dots(100));
}

// Rule 22: the last script opens right after the end of the page; `lead` bytes before 1494.
std::string rule22_page(i32 lead) {
    // The page's own body is empty, so the words come only from the last script and `lead` is the
    // offset of word 1494 in it. A lead of 19 fires and 20 does not.
    return "<html><body></body></html>" + script(dots(lead) + words({1494, 152, 443}) + dots(100));
}

// Rule 36: the body ends `between` after the script's end.
std::string rule36_page(const std::string& between) {
    // With an empty `between` the body's end tag follows the script's end tag directly, and
    // nothing is reported. A short paragraph there moves the end of the body away from the script
    // and the rule fires. The script is the same both times, so this gap is the one difference.
    return "<html><body>" + script(words({1285, 168, 1494, 853}) + dots(5100) + " eval;") + between +
           "</body></html>";
}

// Rule 45: the words it needs, with or without the word that lifts its "unless".
std::string rule45_text(const std::string& extra) {
    // `extra` goes in the middle of the needed words. It must bring its own trailing separator, as
    // a result of words does, so that word 1297 still starts cleanly; an empty `extra` works
    // because the first group already ends with one.
    return compose(500, {{0, words({168, 168, 344, 495}) + extra + words({1297, 1676})}});
}

// Rule 50: the four chains and the words after them.
std::string rule50_script() {
    // The chains are joined without extra bytes because each words call ends with a separator. The
    // same script serves a page where it comes after the end of the document, one where it sits
    // inside the body, and the walk over two scripts, so only its place decides the result.
    return words({1444, 1246, 1494, 993, 470, 100, 678}) + words({1706, 1706, 1706}) +
           words({1706, 1144, 801, 1216, 1664, 1629}) + words({1706, 1144, 801, 113, 1216, 1353, 1263, 1629}) +
           words({913, 113, 715}) + "&amp;quot; " + words({113, 185, 1407, 1629}) + words({1140, 961, 1619});
}

// Rule 51: the word 258 at `at`.
std::string rule51_text(i32 at) {
    // The three groups before `at` are fixed, so only the distance to word 258 varies: at 600 the
    // rule fires, at 505 it does not. `at` must lie beyond the group at 50 and leave room for the
    // word within the 1000 bytes.
    return compose(1000, {{0, words({189, 846})},
                          {20, words({503, 689})},
                          {50, words({1491, 1084, 894, 965, 29, 853, 1232})},
                          {at, word(258)}});
}

// Rule 54: `scr` words 482 between its anchors; `tail` after them.
std::string rule54_text(i32 scr, const std::string& tail) {
    // Two of the `scr` copies of word 482 stand in the last group, so the run at 10 holds scr - 2
    // of them: for 6 that is 4 + 2. Six fire and five do not. `scr` must be at least 2, and the
    // run must end before the group at 40.
    return compose(600, {{0, word(914) + " "},
                         {10, repeated(word(482) + " ", scr - 2)},
                         {40, words({1165, 815})},
                         {70, words({482, 482, 1552, 866, 1327}) + tail}});
}

// Rule 56: `maps` words 1067 and `strings` words 1422 in all.
std::string rule56_text(i32 maps, i32 strings) {
    // The group at 60 already holds one word 1067 and three words 1422, hence maps - 1 and strings
    // - 3 more at 200. For 7 and 8 that adds 6 and 5 and the rule fires; for 7 and 7 it adds 6 and
    // 4 and it does not, so equal counts are not enough. `maps` must be at least 1 and `strings`
    // at least 3.
    return compose(1000, {{0, word(257)},
                          {20, words({184, 184, 168, 356})},
                          {60, words({1422, 1067, 1422, 1422, 775})},
                          {200, repeated(word(1067) + " ", maps - 1) + repeated(word(1422) + " ", strings - 3)}});
}

// Rule 59: a div whose text holds `digits` digits among `length` bytes.
std::string rule59_page(i32 length, i32 digit_count) {
    // The digits come first and 'x' fills the rest, so digit_count must not exceed length. All
    // 2100 bytes as digits fire; 2048 digits in 2048 bytes do not, and neither do 2100 digits in
    // 2200 bytes, where the 100 'x' bytes are left out of the count.
    return "<html><body><div>" + run_of('7', digit_count) + run_of('x', length - digit_count) + "</div>" +
           script(dots(600)) + "</body></html>";
}

// Rule 60: `pairs` p elements after the first div (and one more start tag when `odd`), the
// document ending there.
std::string rule60_page(i32 pairs, bool odd) {
    // Start and end tags are separate entries in the element list, so each pair counts twice. 1000
    // pairs make 2000 elements after the div and fire; 999 pairs with one more start tag make 1999
    // and do not. The div, body and document are left open on purpose: any closing tag after the
    // pairs would add to the count.
    return "<html><body><applet archive=\"x" + word(1327) + "x" + word(1015) + ".jar\"></applet>" +
           script(words({809, 1285, 1444, 1561, 656}) + dots(2000)) + "<div>" + repeated("<p></p>", pairs) +
           (odd ? "<p>" : "");
}

// Rule 66: word 1451 `distance` bytes after the chain's last word.
std::string rule66_text(i32 distance) {
    const std::string chain = words({940, 40, 630, 1019, 1216, 487, 1019, 1232, 1654, 18, 487, 189, 846});
    // Searching from the end gives the start of the last word without assuming how long its
    // separator is, so the distance is measured from the start of word 846, not from its end.
    const i32 a = static_cast<i32>(chain.rfind(word(846)));
    // 1001 bytes from the start of word 846 fire and 1000 do not, so the limit itself is outside
    // the range. The total of 1500 leaves room for word 1451 after the longest distance used.
    return compose(1500, {{0, chain}, {a + distance, word(1451)}});
}

// Rule 70: one-byte quoted strings after "[(" in the first quarter, holding `gathered`.
std::string rule70_text(const std::string& gathered) {
    // The list ends with a comma before its closing parenthesis, because each byte adds the same
    // four-byte entry: quote, byte, quote, comma.
    std::string list = "[(";
    for (const char c : gathered) {
        // A single quote is wrapped in double quotes, since inside single quotes it would close
        // its own string. For the bytes a and ' the list holds 'a',"'", and both entries still
        // carry exactly one byte.
        list += c == '\'' ? "\"'\"," : std::string("'") + c + "',";
    }
    list += ")";
    // Words 135 and 701 are joined with no separator, so 701 starts as many bytes after the start
    // of 135 as 135 is long; WordsShapedForTheirRules checks that this is at most 5. The list must
    // end inside the first quarter, 750 of the 3000 bytes, and before the group at 800.
    return compose(3000, {{0, list}, {800, words({1174, 116, 1685, 1702}) + word(135) + word(701)}, {1200, run_of(',', 201)},
                          {1500, "%%%"}});
}

// Rule 71: a run of name bytes from the first quote after j with "' + '" joints, holding word
// 1088 at 5800 and ending at `end` (at the end of the text: it never ends).
std::string rule71_text(i32 length, i32 end) {
    // The quote at the end of this line opens the run. The loop then adds 45 bytes at a time, 40
    // name bytes and a five-byte joint that closes one string and opens the next, so each step
    // leaves a string open.
    std::string text = "math " + word(1592) + " " + words({1592, 740, 1539}) + "'";
    while (static_cast<i32>(text.size()) < 5700) text += run_of('q', 40) + "' + '";
    // The loop stops at the first size of 5700 or more, so at 5744 at the latest. The padding is
    // therefore 56 to 100 bytes, never negative, and word 1088 starts exactly at 5800 whatever the
    // lengths of the words at the front.
    text += run_of('q', 5800 - static_cast<i32>(text.size())) + word(1088);
    // `end` must not come before the end of word 1088, or this count turns negative. Both cases
    // leave room, with 5900 and 6000.
    text += run_of('q', end - static_cast<i32>(text.size()));
    // For 6000 and 5900 the semicolon sits at 5900 and 99 dots follow, which brings the text to
    // exactly 6000 bytes. With `end` equal to the length nothing is added, so the run meets the
    // end of the text with no byte to stop it, and the rule reports nothing.
    if (end < length) text += ";" + dots(length - end - 1);
    return text;
}

// A word in quotes: inside a script, "//" out of a string starts a comment that the lexer drops.
std::string quoted(i32 id) { return "'" + word(id) + "' "; }

// Most rows go through the two helpers. The rows for rules 52 and 55 are added afterwards because
// they need a scan text that differs from the working text, which the helpers cannot set.
std::vector<HtmlCase> html_cases() {
    // Both cases of rule 1 share this chain, so the number of 'k' bytes is all that differs
    // between them: 10801 fires, 10800 does not.
    const std::string rule1_chain = words({1685, 1664, 1664, 1664, 1664}) + quoted(484);
    // 513 copies of 16 hex digits make a run of 8208 bytes, used as the text of the inner div in
    // the rule 62 case.
    const std::string hex_text = repeated("0123456789abcdef", 513);
    // A near miss keeps its hit's text and changes as little as it can, so a failure points at one
    // condition. Element counts include end tags: in the rule 53 near miss the script gives 2, the
    // 29 paragraphs 58 and the last start tag 1, which makes 61, while its hit has 2 + 50 = 52. A
    // hit must also avoid firing an earlier rule, because the first report ends the set and its
    // code would be the one found.
    std::vector<HtmlCase> cases = {
        // 1.
        page_case("1 hit",
                  "<html><body>" + script(rule1_chain + run_of('k', 10801)) +
                      "<applet></applet></body></html>",
                  30239, 28),
        page_case("1 exactly 10800 'k'",
                  "<html><body>" + script(rule1_chain + run_of('k', 10800)) +
                      "<applet></applet></body></html>",
                  0, 0),
        // 2.
        text_case("2 at 400", rule2_text(400), 0, 0),
        text_case("2 at 401", rule2_text(401), 30013, 10),
        text_case("2 at 599", rule2_text(599), 30013, 10),
        text_case("2 at 600", rule2_text(600), 0, 0),
        text_case("2 object of 100000 bytes", rule2_text(500), 0, 0, 100000),
        // 3.
        text_case("3 hit",
                  compose(5000, {{0, words({168, 491, 1664, 1664})}, {60, words({853, 1539, 1562, 121, 853})}}),
                  30053, 17),
        // 4.
        text_case("4 hit",
                  compose(2000, {{0, words({168, 491, 1539, 1562})},
                                 {60, words({1232, 448, 657, 448, 1232, 448, 657})}}),
                  30056, 17),
        // 5.
        text_case("5 hit",
                  compose(5000, {{0, words({168, 491, 1664, 1664})}, {60, words({1036, 853, 189, 853, 168, 491})}}),
                  30405, 17),
        text_case("5 three words 1036",
                  compose(5000, {{0, words({168, 491, 1664, 1664})},
                                 {60, words({1036, 853, 189, 853, 168, 491})},
                                 {1000, words({1036, 1036})}}),
                  0, 0),
        // 6.
        page_case("6 hit",
                  "<html><head></head><script src=\"http://" + word(407) + ".example/a.js\"></script><body>" +
                      script(dots(1000)) + "</body></html>",
                  30059, 17),
        page_case("6 src with a query",
                  "<html><head></head><script src=\"http://" + word(407) + ".example/a.js?q=1\"></script><body>" +
                      script(dots(1000)) + "</body></html>",
                  0, 0),
        // 7.
        text_case("7 hit",
                  compose(1500, {{0, words({1444, 187, 168, 491})},
                                 {70, words({1444, 1232, 1144, 240, 1648})},
                                 {200, words({152, 913, 776})}}),
                  30068, 17),
        // 8.
        page_case("8 hit",
                  "<html><body>" + script(dots(300)) + "</body></html><script src=\"http://" + word(1113) +
                      ".example/a.js\"></script>",
                  30077, 17),
        page_case("8 src holding 395",
                  "<html><body>" + script(dots(300)) + "</body></html><script src=\"http://" + word(1113) +
                      ".example/" + word(395) + "\"></script>",
                  0, 0),
        // 9.
        page_case("9 hit",
                  "<html><body>" + script(dots(300)) +
                      "</body></html><script src=\"&#104;ttp://x.example/a.js\"></script>",
                  30078, 17),
        page_case("9 src read without decoding",
                  "<html><body>" + script(dots(300)) + "</body></html><script src=\"http://x.example/a.js\"></script>",
                  0, 0),
        // 10.
        page_case("10 hit",
                  "<script src=\"http://" + word(407) + ".example/a.js\"></script><html><body>" + script(dots(300)) +
                      "</body></html>",
                  30079, 17),
        page_case("10 with a language attribute",
                  "<script language=\"javascript\" src=\"http://" + word(407) +
                      ".example/a.js\"></script><html><body>" + script(dots(300)) + "</body></html>",
                  0, 0),
        // 11.
        page_case("11 hit",
                  "<html><body><button style=\"display:none\">x</button>" +
                      script(words({168, 853, 468, 1625, 853, 1407}) + dots(300)) + "</body></html>",
                  30088, 17),
        page_case("11 button shown",
                  "<html><body><button style=\"color:red\">x</button>" +
                      script(words({168, 853, 468, 1625, 853, 1407}) + dots(300)) + "</body></html>",
                  0, 0),
        // 12.
        page_case("12 hit with word 981", rule12_page(0, true), 30093, 17),
        page_case("12 at 20 '%' takes the first branch", rule12_page(20, false), 0, 0),
        page_case("12 at 21 '%' searches again from the tail", rule12_page(21, false), 30093, 17),
        // 13.
        text_case("13 at 400", rule13_text(400), 30094, 17),
        text_case("13 at 800", rule13_text(800), 30094, 17),
        text_case("13 at 399", rule13_text(399), 0, 0),
        text_case("13 at 801", rule13_text(801), 0, 0),
        // 14.
        page_case("14 hit", "<html><body></body></html>" + script(words({1494, 853, 152, 443}) + dots(100)), 30095,
                  17),
        page_case("14 without 443", "<html><body></body></html>" + script(words({1494, 853, 152}) + dots(100)), 0,
                  0),
        // 15.
        text_case("15 hit",
                  compose(1000, {{0, words({1494, 853, 657, 168, 1685})}, {100, words({484, 298, 1407, 236, 1494})}}),
                  30098, 17),
        // 16.
        text_case("16 hit", compose(1000, {{0, words({393, 1391, 1104, 206, 1685, 318, 1104, 516})}}), 30099, 17),
        // 17.
        text_case("17 hit", compose(1000, {{0, words({573, 1095, 1425, 1144, 1544, 1152})}}), 30101, 17),
        // 18.
        page_case("18 hit", script(words({168, 1625, 468, 717, 1608, 1494}) + dots(100)) + "<html><body></body></html>",
                  30102, 17),
        page_case("18 script inside the page",
                  "<html><body>" + script(words({168, 1625, 468, 717, 1608, 1494}) + dots(100)) + "</body></html>", 0,
                  0),
        // 19.
        text_case("19 hit", compose(1000, {{0, words({1494, 853, 1130, 1544, 657, 1685, 1494, 853, 573, 780})}}),
                  30110, 17),
        // 20.
        text_case("20 hit",
                  compose(1000, {{0, words({168, 1664, 1193, 1433, 1193, 1433, 1608, 1608})}, {940, words({121, 1608})}}),
                  30111, 17),
        // 21.
        text_case("21 hit", compose(2000, {{0, words({1433, 168, 1664, 853, 168, 448, 1664, 491})}}), 30112, 17),
        // 22.
        page_case("22 hit, 1494 19 bytes into the script", rule22_page(19), 30113, 17),
        page_case("22 1494 20 bytes into the script", rule22_page(20), 0, 0),
        // 23.
        text_case("23 hit", compose(1000, {{0, words({1645, 953, 1118, 715, 100, 1144, 1658})}}), 30117, 17),
        // 24.
        text_case("24 hit",
                  compose(1000, {{0, words({1494, 853, 657, 1685})}, {800, words({484, 1625, 233, 1608, 1494})}}),
                  30119, 17),
        // 25.
        text_case("25 hit", compose(1000, {{0, words({573, 815, 1144, 504, 1210})}}), 30120, 17),
        // 26.
        page_case("26 hit",
                  "<html><body>" + script(words({1685, 1539, 189}) + dots(300) + words({1451, 1625, 236, 189})) +
                      "</body></html><script></script>",
                  30157, 17),
        // 27.
        page_case("27 hit",
                  "<html><body>" + script(dots(7900) + words({298, 1625, 1608, 134, 1494})) +
                      "</body></html><script></script>",
                  30160, 17),
        page_case("27 no script after the page",
                  "<html><body>" + script(dots(7900) + words({298, 1625, 1608, 134, 1494})) + "</body></html>", 0, 0),
        // 28.
        text_case("28 hit", compose(12000, {{0, words({853, 189, 1285, 1193, 1285, 1494})}}), 30161, 17),
        // 29.
        text_case("29 hit", compose(60000, {{0, words({448, 168, 491, 168, 491})}, {100, words({853, 121})}}), 30163,
                  17),
        // 30.
        page_case("30 hit",
                  "<html><head><title>x</title>" + script(words({168, 491, 168, 491, 966, 121}) + dots(60000)) +
                      "</head></html>",
                  30164, 17),
        // 31.
        page_case("31 hit",
                  "<html><body>" + script(words({189, 853, 168, 1625, 1285, 1193, 1433, 1494}) + dots(11000)) +
                      "</body></html>",
                  30165, 17),
        // 33.
        page_case("33 hit", "<html><body>" + script(words({189, 853, 168, 1494}) + dots(1500)) + "</body></html>",
                  30169, 17),
        // 34.
        page_case("34 hit", "<html><body>" + script(words({503, 121, 853}) + dots(1500)) + "</body></html>", 30170,
                  17),
        page_case("34 with a meta element",
                  "<html><head><meta></head><body>" + script(words({503, 121, 853}) + dots(1500)) + "</body></html>",
                  0, 0),
        // 35.
        page_case("35 hit",
                  "<html><head></head><body>" + script(words({1285, 1193, 1494, 1625, 853, 189}) + dots(3100)) +
                      "</body></html>",
                  30175, 17),
        // 36.
        page_case("36 hit", rule36_page("<p>some text</p>"), 30176, 17),
        page_case("36 body ends right after the script", rule36_page(""), 0, 0),
        // 37.
        page_case("37 hit",
                  script(words({1494, 853, 1407, 236, 717}) + dots(1000)) + "<html><body><p>" + dots(1000) +
                      "</p></body></html>",
                  30180, 17),
        // 38.
        page_case("38 hit",
                  "<html><head>" + script(dots(600)) + "</head><body><p>" + dots(10000) + "</p>" +
                      script(words({168, 1625, 468, 236, 717, 853, 1494, 1562}) + dots(450)) + "</body></html>",
                  30181, 17),
        // 39.
        page_case("39 hit",
                  script(words({189, 1625, 1561, 491, 717, 189, 1664, 853}) + dots(14100)) +
                      "<html><body><table></table></body></html>",
                  30199, 17),
        // 40.
        page_case("40 hit",
                  "<html><body><p>" + dots(1200) + "</p>" +
                      script(words({298, 1625, 1494, 134, 1608, 1525, 853}) + dots(400)) + "</body></html>",
                  30213, 17),
        // 41.
        page_case("41 hit", "<html><body>" + script(words({853, 1494, 233, 1608, 298}) + dots(560)) + "</body></html>",
                  30219, 17),
        // 42.
        page_case("42 hit",
                  "<html><body>" + script(words({1444, 1232, 1685, 1702}) + quoted(484) + words({1444, 298, 236, 1451}) + dots(1750)) +
                      "</body></html>",
                  30229, 17),
        // 43.
        page_case("43 hit", script(words({1387, 1481, 1645, 1048}) + dots(150)), 30261, 17),
        text_case("43 without a script record", compose(200, {{0, words({1387, 1481, 1645, 1048})}}), 0, 0),
        // 44.
        page_case("44 hit", script(words({1192, 392, 632, 632}) + dots(6100)), 30262, 17),
        // 45.
        text_case("45 hit with 332", rule45_text(words({332})), 30263, 17),
        text_case("45 hit with the pair 26 1284", rule45_text(words({26, 1284})), 30263, 17),
        text_case("45 none of 527, 1123, 332 nor the pair", rule45_text(""), 0, 0),
        // 46.
        text_case("46 hit", compose(600, {{0, word(1034)}}), 30266, 17),
        text_case("46 at 500", compose(500, {{0, word(1034)}}), 0, 0),
        // 47.
        text_case("47 hit", compose(2500, {{0, words({823, 1606})}}), 30266, 17),
        // 48.
        text_case("48 hit", compose(120000, {{0, words({667, 1033})}, {500, words({1362, 1705, 1097})}}), 30268, 17),
        // 49.
        text_case("49 hit",
                  compose(35000, {{0, words({1156})},
                                  {100, words({1451, 838, 254})},
                                  {300, words({551, 809, 698})},
                                  {500, words({314, 490})}}),
                  30274, 17),
        // 50.
        page_case("50 hit", "<html><body></body></html>" + script(rule50_script()), 30290, 17, 15000),
        page_case("50 script inside the page", "<html><body>" + script(rule50_script()) + "</body></html>", 0, 0,
                  15000),
        // 51.
        text_case("51 hit", rule51_text(600), 30317, 17),
        text_case("51 word 258 just 500 bytes on", rule51_text(505), 0, 0),
        // 53.
        page_case("53 hit",
                  script(words({189, 1685, 1702, 1685, 1232, 433, 1702}) + dots(3000)) + repeated("<p>x</p>", 25),
                  50069, 30),
        page_case("53 with 61 elements",
                  script(words({189, 1685, 1702, 1685, 1232, 433, 1702}) + dots(3000)) + repeated("<p>x</p>", 29) +
                      "<p>",
                  0, 0),
        // 54.
        text_case("54 hit", rule54_text(6, word(1544)), 20059, 27),
        text_case("54 five words 482", rule54_text(5, word(1544)), 0, 0),
        // 56.
        text_case("56 hit", rule56_text(7, 8), 20061, 27),
        text_case("56 as many 1422 as 1067", rule56_text(7, 7), 0, 0),
        // 57.
        text_case("57 hit",
                  compose(2000, {{0, words({1501, 168, 491, 651})},
                                 {100, words({181, 1566, 811})},
                                 {900, words({1232, 15, 1466, 240})},
                                 {1500, word(853)}}),
                  20064, 27),
        // 58.
        text_case("58 hit", compose(600, {{0, words({1232, 15, 306, 1457, 1621, 544})}}), 20068, 27),
        // 59.
        page_case("59 hit", rule59_page(2100, 2100), 20075, 27, 5000),
        page_case("59 text of 2048 bytes", rule59_page(2048, 2048), 0, 0, 5000),
        page_case("59 100 bytes not counted", rule59_page(2200, 2100), 0, 0, 5000),
        // 60.
        page_case("60 hit with 2000 elements after the div", rule60_page(1000, false), 20077, 27, 150000),
        page_case("60 the document ends after 1999", rule60_page(999, true), 0, 0, 150000),
        // 61.
        page_case("61 hit",
                  "<html><body><div style=\"" + words({1247, 852}) + "\">" + repeated("11a", 44000) + "</div>" +
                      script(words({189, 1232, 1584, 470, 1232, 334, 1403, 181, 1232, 334, 809}) + dots(1100)) +
                      "</body></html>",
                  20079, 27),
        // 62.
        page_case("62 hit",
                  "<html><body><div id=\"a" + word(388) + "\"><div>" + hex_text + "</div>" +
                      script(words({334, 228, 181, 747, 818, 298, 656, 1407}) + dots(400)) + "</body></html>",
                  20081, 27),
        // 64.
        page_case("64 hit",
                  "<html><body>" +
                      script(words({809, 1232, 473, 1455, 388, 1036, 1702, 1455, 388, 1036, 1702, 809, 1444, 1539}) +
                             run_of('5', 5000)) +
                      "</body></html>",
                  20088, 27),
        // 65.
        text_case("65 hit", compose(3500, {{0, word(809)}, {3120, words({168, 189, 503})}, {3200, word(809)}}, ' '),
                  20095, 27, 11000),
        // 66.
        text_case("66 at 1001", rule66_text(1001), 20103, 27),
        text_case("66 at 1000", rule66_text(1000), 0, 0),
        // 67.
        text_case("67 hit",
                  compose(500, {{0, joined({1232, 433, 1669, 1315})},
                                {100, words({1555, 1554}) + joined({1644, 1232, 433, 1669, 841})}}),
                  60028, 42),
        // 68.
        text_case("68 hit",
                  compose(2000, {{0, words({189, 168, 491})},
                                 {30, words({1677, 1639, 28, 512, 1535, 1232, 1327, 185})},
                                 {500, word(1451)}}),
                  20121, 27),
        // 69.
        text_case("69 hit",
                  compose(1000, {{0, words({1216, 1494, 657, 1327, 1329, 1019})},
                                 {150, words({168, 334, 942, 487, 1424, 491})},
                                 {300, words({260, 919, 421, 1232, 579, 260, 1537})}}),
                  60089, 42),
        // 70.
        text_case("70 hit", rule70_text(joined({1451, 1700, 916})), 60090, 31),
        text_case("70 the first 15 bytes", rule70_text(joined({1451, 1700, 916}).substr(0, 15)), 0, 0),
        // 71.
        text_case("71 hit", rule71_text(6000, 5900), 20595, 46),
        text_case("71 run reaching the end", rule71_text(6000, 6000), 0, 0),
    };
    // 52: the scan text four times longer than the working text.
    const std::string text52 = compose(400, {{0, words({189, 853, 788})},
                                             {30, words({1521, 1494, 1629, 242, 852})},
                                             {200, words({788, 1315})}});
    // The working text has 400 bytes, so the limit is 4 x (400 + 1) = 1604, and 400 + 1204 meets
    // it exactly. The next row has one dot less, 1603 bytes, and reports nothing.
    cases.push_back(HtmlCase{"52 hit", false, text52, 5000, 30363, 28, text52 + dots(1204)});
    cases.push_back(HtmlCase{"52 scan text shorter than 4 x (L + 1)", false, text52, 5000, 0, 0, text52 + dots(1203)});
    // 55: word 1544 only in the scan text, after the working text's anchors.
    const std::string text55 = rule54_text(6, "");
    // The empty tail leaves word 1544 out of the working text, so rule 54, which has the same
    // code, cannot be the one that reports here. The scan text repeats the working text and adds
    // the two words after it.
    cases.push_back(HtmlCase{"55 hit", false, text55, -1, 20059, 27, text55 + " " + words({1544, 504})});
    cases.push_back(HtmlCase{"55 scan text without 504", false, text55, -1, 0, 0, text55 + " " + words({1544})});
    return cases;
}

// Used in three steps: load puts a case into the scan state, the test runs the rule set, and
// expect_report compares the list with what the case expects. queries_of serves the tests on
// suppressed codes, where the list alone shows too little.
class HtmlRulesBTest : public RuleScanTest {
protected:

    // This has to return void, because ASSERT_EQ leaves the function with a bare return when it
    // fails.
    void load(const HtmlCase& c) {
        // expect_report compares the whole list, so reports left from the case before would make
        // this one fail.
        fresh_list();
        if (c.page) {
            set_page(c.text, c.size);
        } else if (!c.scan.empty()) {
            // Only rows with a scan text of their own come here. The working text goes in as the
            // third argument and the size belongs to the object, not to either text.
            set_texts(c.scan, c.scan, c.text, c.size);
        } else {
            set_text(c.text, c.size);
        }
        state.content_type = CONTENT_HTML;
        // Rule 71 reads the letters' share; every case has it.
        ASSERT_EQ(features_set_number(features, 15013, 95), STATUS_OK);
    }

    void expect_report(u32 code, i32 name_class) {
        if (code) {
            // The whole list is compared, not just searched for the code, so a second report or an
            // earlier rule firing fails the case as well.
            EXPECT_EQ(codes(), std::vector<u32>{code});
            // EXPECT_EQ does not stop the test, so after a missing report the code still gets here
            // with an empty list, and reading the head without this check would crash the run.
            if (list->head) {
                EXPECT_EQ(list->head->name_class, name_class);
            }
        } else {
            EXPECT_TRUE(codes().empty()) << "reported " << (codes().empty() ? 0 : codes()[0]);
        }
    }

    // A suppressed report leaves nothing in the list, but the object records each time it is asked
    // about a code. Counting those queries shows how many times a rule tried to report, and so
    // whether its walk went on after the first attempt.
    u32 queries_of(u32 code) {
        const std::vector<u32> q = test_object_suppression_queries(object);
        return static_cast<u32>(std::count(q.begin(), q.end(), code));
    }
};

TEST_F(HtmlRulesBTest, EachRuleWithItsTextAndTheNearMisses) {
    for (const HtmlCase& c : html_cases()) {
        // All cases run in one test, so this name is what tells which row a failure belongs to.
        SCOPED_TRACE(c.name);
        load(c);
        EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
        expect_report(c.code, c.name_class);
    }
}

// Rule 32 at exactly 91 percent: the script's share (its element offsets) of the working text.
TEST_F(HtmlRulesBTest, Rule32AtNinetyOneAndNinetyPercent) {
    // This script alone carries the rule's words. The second one holds just dots and lies after
    // it, so changing the second one's length moves the total but not the first one's share.
    const std::string first = words({503, 189, 853}) + dots(1000);
    auto page = [&](i32 second) {
        return "<html><body>" + script(first) + "</body>" + script(dots(second)) + "</html>";
    };
    // This first page only serves to measure the script; its second script has one byte because
    // its length has no effect on the offsets read below.
    set_page(page(1));
    HtmlNode* e = doc_tag_first(document, 91);
    // The element after the script's start tag is its end tag, so the difference of their text
    // offsets is what the script takes up.
    const i32 share = doc_node_text_offset(doc_element_next(e)) - doc_node_text_offset(e);
    // Integer division gives the greatest length whose percentage is still 91. With a share of
    // 1100, for example, it is 1208: 110000 / 1208 is 91 when cut to a whole number, while 110000
    // / 1209 is 90.
    const i32 longest = share * 100 / 91;  // the longest working text at 91 percent
    // The loop below makes the second script as long as the total less the first one, so the total
    // must be larger for that count to stay positive.
    ASSERT_GT(longest, static_cast<i32>(first.size()));
    for (const i32 length : {longest, longest + 1}) {
        SCOPED_TRACE(length);
        fresh_list();
        set_page(page(length - static_cast<i32>(first.size())));
        // If the joined scripts came out a byte longer or shorter than planned, the two lengths
        // would no longer sit on either side of the limit and the results would prove nothing.
        ASSERT_EQ(static_cast<i32>(working.length), length);
        EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
        expect_report(length == longest ? 30167 : 0, 17);
    }
}

// Rule 63 through either shape of the page: the applet's (A) or the first div's (B).
TEST_F(HtmlRulesBTest, Rule63ThroughTheAppletOrTheDiv) {
    // Both shapes share this script and its 70000 digits, so whether rule 63 reports depends on
    // the markup put before it.
    const std::string chain =
        words({809, 1232, 473, 1455, 388, 1036, 1702, 1455, 388, 1036, 1702, 809, 1444, 1539});
    const std::string body = script(chain + run_of('7', 70000)) + "</body></html>";
    const std::string applet = "<applet archive=\"xxxxxxxx" + word(1683) + ".jar\" code=\"&amp;lt;iframe.class\" "
                               "width=1 height=1></applet>";
    const std::string div = "<div id=\"a\" style=\"" + word(242) + ";" + word(852) + ";xx\"></div>";
    // The last two shapes repeat the first two with one property changed: a width of 2 instead of
    // 1 for the applet, and an id of five bytes instead of one for the div. Each is enough to stop
    // the report.
    struct Shape {
        const char* name;
        std::string markup;
        u32 code;
    } shapes[] = {
        {"A", applet, 20082},
        {"B", div, 20082},
        {"A at 2 x 1", "<applet archive=\"xxxxxxxx" + word(1683) + ".jar\" code=\"&amp;lt;iframe.class\" width=2 "
                       "height=1></applet>",
         0},
        {"B with a long id", "<div id=\"abcde\" style=\"" + word(242) + ";" + word(852) + ";xx\"></div>", 0},
    };
    // The code attribute writes its ampersand as a character reference, so decoding the attribute
    // once gives a value that starts with exactly this word. If the word table changed, shape A
    // would stop matching for a reason that has nothing to do with the rule, and this check says
    // so first.
    ASSERT_EQ(word(1182), "&lt;iframe");
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        fresh_list();
        set_page("<html><body>" + s.markup + body);
        EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
        expect_report(s.code, 27);
    }
}

TEST_F(HtmlRulesBTest, WithoutADocumentOnlyTheTextRulesHold) {
    // Rule 46 needs no document, rule 43 does (a script record).
    set_text(compose(600, {{0, word(1034)}}));
    state.content_type = CONTENT_HTML;
    // The rest of the test means something only if set_text leaves the state without a parsed
    // page.
    ASSERT_EQ(state.document, nullptr);
    EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{30266});

    fresh_list();
    // The same words fire rule 43 when they stand in a script element of a page, so the silence
    // here comes from the missing script record and not from the text.
    set_text(compose(200, {{0, words({1387, 1481, 1645, 1048})}}));
    EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(HtmlRulesBTest, SuppressedCodesEndSomeWalksAndLetOthersGoOn) {
    // Rule 6 with two script elements that pass: the walk ends at the first report.
    const std::string src = "<script src=\"http://" + word(407) + ".example/a.js\"></script>";
    // Each part of this test suppresses a code of its own, so the queries counted for one part are
    // not mixed with those of another.
    suppress(30059);
    // The head and the script element appear twice, so that the rule has a second match it could
    // go on to after the suppressed one.
    set_page("<html><head></head>" + src + "<body>" + script(dots(1000)) + "</body><head></head>" + src +
             "<body></body></html>");
    EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // One query for two matching elements shows that the walk stopped although the report was
    // suppressed and nothing reached the list.
    EXPECT_EQ(queries_of(30059), 1u);

    // Rule 50 with two script elements that open after the end of the page: both are reported.
    suppress(30290);
    fresh_list();
    // The second script is empty and adds no words. It is there as another script element opening
    // after the end of the page, which gives the rule a second element to report.
    set_page("<html><body></body></html>" + script(rule50_script()) + "</html><script></script>", 15000);
    EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(queries_of(30290), 2u);

    // Rule 59 with two divs that pass: the walk ends at the first report.
    suppress(20075);
    fresh_list();
    // Either div alone passes rule 59 with its 2100 digits, so a walk that went on would ask about
    // the code twice.
    set_page("<html><body><div>" + run_of('7', 2100) + "</div><div>" + run_of('7', 2100) + "</div>" +
                 script(dots(600)) + "</body></html>",
             9000);
    EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
    EXPECT_EQ(queries_of(20075), 1u);
}

TEST_F(HtmlRulesBTest, SuppressedCodeLetsTheNextRuleReport) {
    // Rules 46 and 47 share their code; rule 46 and rule 58 both hold on this text.
    const std::string text = compose(600, {{0, word(1034)}, {100, words({1232, 15, 306, 1457, 1621, 544})}});
    set_text(text);
    EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
    // Rule 58 holds on this text too but is not listed, which shows that a report that goes
    // through ends the set.
    EXPECT_EQ(codes(), std::vector<u32>{30266});
    fresh_list();
    // The text stays as it was set above; only the list is new and the code now suppressed. The
    // suppressed report does not end the set, so the scan gets as far as rule 58.
    suppress(30266);
    EXPECT_EQ(rules_html_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20068});
}

TEST_F(HtmlRulesBTest, FailureStatusOfTheReportIsReturned) {
    set_text(compose(600, {{0, word(1034)}, {100, words({1232, 15, 306, 1457, 1621, 544})}}));
    // The first allocation of the scan fails, and the report needs one. The text also fires rule
    // 58, so a set that went on after the failure could still list that rule's code; the empty
    // list below rules this out.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_html_set2(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
}

TEST_F(HtmlRulesBTest, Guards) {
    // This text fires rule 46, so a call that got past a guard would leave a report behind. That
    // gives the empty list checked after the loop its meaning.
    set_text(compose(600, {{0, word(1034)}}));
    EXPECT_EQ(rules_html_set2(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_html_set2(&state, nullptr), STATUS_BAD_ARGUMENT);
    // A span that exists but has no bytes is a case apart from a missing span. The length of 600
    // matches the real text, so the null pointer is what must be refused, not an empty length.
    ByteSpan no_bytes{nullptr, 600};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // A new copy in each round keeps the broken members from adding up, so each refusal is due
        // to the one member cleared in that round.
        ScanState copy = state;
        if (k == 0) copy.scan_text = nullptr;
        if (k == 1) copy.scan_text = &no_bytes;
        if (k == 2) copy.working_text = nullptr;
        if (k == 3) copy.working_text = &no_bytes;
        if (k == 4) copy.word_index = nullptr;
        if (k == 5) copy.services = nullptr;
        EXPECT_EQ(rules_html_set2(&copy, list), STATUS_BAD_ARGUMENT);
    }
    EXPECT_TRUE(codes().empty());
    // Neither the document nor the punctuation block is needed.
    ScanState copy = state;
    copy.punctuation = nullptr;
    copy.document = nullptr;
    EXPECT_EQ(rules_html_set2(&copy, list), STATUS_OK);
    // Getting the report, and not just an OK status, shows that the rules really ran without the
    // two blocks.
    EXPECT_EQ(codes(), std::vector<u32>{30266});
}

// The words the rules need shaped so that they can fire.
TEST_F(HtmlRulesBTest, WordsShapedForTheirRules) {
    EXPECT_EQ(word(1015).substr(3, 1), "/");              // rule 60: the fourth byte after seek
    EXPECT_LE(word(135).size(), 5u);  // rule 70: 701 written after 135 begins within 5 bytes of it
    // rule70_text spends four bytes on each of these, so 48 give a list of 2 + 192 + 1 = 195
    // bytes, well inside the first quarter of its 3000 bytes.
    EXPECT_LE(word(1451).size() + word(1700).size() + word(916).size(), 48u);  // rule 70's harvest
}

}  // namespace
