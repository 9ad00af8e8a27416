// HTML rule set A (rules_html_set1): a page for every rule that fires it with its own code and
// class past the 132 others, near misses where a boundary decides, the report protocol, the
// guards and one page through the whole scan.
#include "host/test_host.h"
#include "module/module_interface.h"
#include "module/stages.h"
#include "rules/html_pdf/html_rules.h"
#include "rules/toolkit/rule_context.h"
#include "tests/rules/rules_fixture.h"

namespace {

// `n` must not be negative, since it is cast to size_t unchecked; padded returns before calling
// this with a negative count.
std::string run_of(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }

// A page of the usual shape: markup before and after one script inside html and body.
std::string page(const std::string& js, const std::string& before = "", const std::string& after = "") {
    // `before` and `after` lie inside the body on either side of the script, so markup that a rule
    // counts can be added without touching the script text. The frame itself gives six tags: start
    // and end of html, body and script.
    return cat({"<html><body>", before, "<script>", js, "</script>", after, "</body></html>"});
}

// The page made `length` bytes long by a leading comment.
std::string padded(const std::string& text, i32 length) {
    // The 7 is the comment's own markup, four bytes to open and three to close. A text of 2000
    // bytes padded to 3000 gets 993 spaces: 4 + 993 + 3 + 2000 = 3000.
    const i32 room = length - static_cast<i32>(text.size()) - 7;
    // A text that is already long enough, or less than 7 bytes short, comes back unchanged, so the
    // result can be shorter or longer than `length` but is not cut.
    if (room < 0) return text;
    // The comment goes in front, which moves the page to higher offsets but leaves the script text
    // and its inner distances as they were.
    return cat({"<!--", run_of(' ', room), "-->", text});
}

// The words in script text, each followed by the separator; a word holding "//" or "/*" is put in a
// string literal, since the page's script scanner drops comments.
std::string ws(std::initializer_list<i32> ids, const std::string& separator = " ") {
    // The separator follows the last word as well, so results can be joined with cat without two
    // words running together.
    std::string out;
    for (i32 w : ids) {
        const std::string text = word(w);
        // Either comment opener would make the script scanner drop the text from there on, and the
        // word would be missing from what the rules search.
        const bool comment = text.find("//") != std::string::npos || text.find("/*") != std::string::npos;
        // The quotes enclose the word alone and the separator stays outside, so the order and the
        // gaps between words hardly change.
        out += comment ? cat({"\"", text, "\""}) : text;
        out += separator;
    }
    return out;
}

// A script text of `length` bytes: the words from offset 0, then filler.
std::string js(i32 length, const std::string& head) { return compose(length, {{0, head}}); }

// One row of the table: a page, the object size and the two features to load with it, and the
// expected outcome. A row without a code expects an empty list.
struct PageCase {
    const char* name;
    std::string page;
    i64 size;      // object size; 0: the page's length
    i32 f11;       // F15011
    i32 f12;       // F15012
    u32 code;      // 0: nothing reported
    // Compared with the class of the reported entry; unused in rows whose code is 0.
    i32 name_class;
};

// Rule 16's first chain and its closing words.
const std::string kChain16 = ws({1539, 98, 298, 1685, 189, 1702, 917, 629, 629, 997, 914, 98, 1685, 298,
                                    1193, 1036, 1702});
// Kept apart from the chain because both cases of rule 16 put it in a second script, so the length
// of the first block can move between 3400 and 3401 bytes without it.
const std::string kTail16 = ws({298, 1625, 189, 189});

// Rule 27: the chain, its anchors and their distances (a is the start of 674).
std::string rule27_text(i32 b_at) {
    // The text ends 100 bytes after the larger of b_at and 500, so the anchor at 460 fits even
    // when word 576 comes early. 700 gives 800 bytes and reports; 300 gives 600 bytes with 576
    // ahead of the anchors at 350, 410 and 460, and does not.
    return compose((b_at > 500 ? b_at : 500) + 100, {{0, ws({168, 1625, 1501, 656, 674})},
                                {100, word(468)},
                                {150, word(148)},
                                {350, ws({29, 308})},
                                {410, word(1699)},
                                {460, word(134)},
                                {b_at, word(576)}});
}

// Rules 36 and 37: chain B1, then 101 '+' and 101 quotes, then write( 1200 bytes after B1.
std::string rule36_text(i32 quotes, char quote = '"') {
    // The same ten words open every variant. Rules 36 and 37 share the text and are told apart by
    // the page: with an iframe it is 10059, without one 10060.
    const std::string b1 = ws({168, 168, 491, 491, 168, 1562, 298, 1625, 1407, 491});
    // The pieces are spaced so that none overlaps: 101 plus signs fill 200 to 300, the quotes
    // begin at 400 and word 448 stands at 1300. 101 quotes of either kind report and 100 do not.
    return compose(2000, {{0, b1}, {200, run_of('+', 101)}, {400, run_of(quote, quotes)}, {1300, word(448)}});
}

std::string rule41_text(i32 pairs) {
    // In the script each pair is the four characters \x41, so 100 of them fill offsets 200 to 599
    // of the 800. The boundary lies between 99, which is silent, and 100.
    return compose(800, {{0, ws({745, 331, 901, 1496, 1232, 506, 1237})}, {200, repeated("\\x41", pairs)}});
}

// Rule 71's text: var, five more within 500 bytes, then the chains.
const std::string kRule71 = cat({repeated(ws({1501}), 6), ws({168, 491, 168, 1625, 468, 1488, 298, 298, 189})});

// The script page brings six tags and each paragraph two more. Six paragraphs with an id make 18
// elements, a third of them with an id, and report. Five with and two without make 20, a quarter
// with an id, and do not.
std::string rule73_page(i32 paragraphs_with_id, i32 paragraphs_without) {
    std::string markup;
    // The 500 bytes of text in each paragraph add page length without adding elements.
    for (i32 i = 0; i < paragraphs_with_id; ++i) markup += cat({"<p id=\"p\">", run_of('x', 500), "</p>"});
    for (i32 i = 0; i < paragraphs_without; ++i) markup += "<p></p>";
    return page(js(200, ws({1387, 851, 479, 1608, 484, 1193, 1433, 1494})), markup);
}

// Both word groups start with 298 and 1625 and lie 100 bytes apart. The divs are copies of one
// another; 51 report and 50 do not, and ten different tag names on the page silence it even with
// 51.
std::string rule76_page(i32 divs) {
    return page(compose(300, {{0, ws({298, 1625, 851, 479})}, {100, ws({298, 1625, 1608, 1172, 233})}}),
                repeated("<div id=\"a\" style=\"b\"></div>", divs));
}

// Rule 77: no head, no html or body end tag, a script with a relative src; `groups` groups of two
// hex digits and a comma close the text (fromcharcode holds one more).
std::string rule77_page(i32 groups) {
    // The 2400 dots hold the words away from the groups and give the script its length. `groups`
    // is the boundary: 901 reports, 900 does not.
    const std::string text = cat({ws({1407, 1501}), run_of('.', 2400), repeated("ab,", groups)});
    // The html and body elements are left open on purpose, since the missing end tags belong to
    // the condition; page() would have added them.
    return cat({"<html><body><p></p><script src=\"x.js\">", text, "</script>"});
}

// Rule 88: three scripts, the first with a relative src and a type.
std::string rule88_page(const std::string& hex) {
    // `hex` stands in the first script. 201 copies of "ab" form one run of 402 hex digits and
    // report; "ab," repeated as often holds the same digits but each pair stands alone, and that
    // does not.
    return cat({"<html><body><script src=\"x.js\" type=\"t\">", ws({1494}), hex, "</script><script>",
                ws({1494}), "</script><script>", js(600, ws({1494})), "</script></body></html>"});
}

// `split_at` is the offset of the closing words, and the text runs on for 500 bytes after it.
std::string rule116_text(const std::string& head, i32 split_at) {
    // With 61000 the closing words lie about that far from whichever anchor `head` puts at the
    // start.
    return compose(split_at + 500, {{0, head}, {split_at, ws({1451, 592, 168})}});
}

// Works for any tag name. Each unit is a start and an end tag, so n units count as 2n tags: rule
// 131 reports with 28 divs, which is 56 tags, and stays silent with 27, which is 54.
std::string paragraphs(i32 n, const std::string& tag) { return repeated(cat({"<", tag, "></", tag, ">"}), n); }

// Built in a function because the pages are composed at run time from looked-up words. Each row
// has to get past all the rules that run before its own, which is why many rows are padded or
// claim a larger object size: a smaller page could meet an earlier rule or miss a size condition
// of its own.
std::vector<PageCase> page_cases() {
    // 600 bytes of filler without a single word, for rules 95 and 96, where the markup has to
    // decide. Rule 95 gets 30001 digits in one div; rule 96 gets 101 divs of 300 digits, 30300 in
    // all, so that no single div is long.
    const std::string std_js = js(600, "");
    // Boundary rows come in pairs. Rule 16 needs a block of 3401 bytes, not 3400. Rule 101 needs
    // the script to exceed nine tenths of the object: 90001 of 100000 reports, 90000 does not. In
    // the last row of rule 116 the closing words at 60150 lie about 59950 bytes from the anchor at
    // 200 and further from the one at 0; the nearer one is tried first and found, so the other is
    // not used. Rules 30 and 75 each have a row in which an earlier candidate decides although a
    // later one would fit.
    return {
        {"1 hash of the 68-byte text", page(forge_hash(run_of('.', 64), 0x414CA183u)), 0, 0, 0, 30207, 17},
        {"1 another hash", page(forge_hash(run_of('.', 64), 0x414CA184u)), 0, 0, 0, 0, 0},
        {"2 one of the words", page(js(100, ws({904}))), 0, 0, 0, 452, 15},
        {"2 the PDF form API among them", page(js(100, ws({1027}))), 0, 0, 0, 452, 15},
        {"2 a page counting its frames", page(js(100, "var n = window.frames.length; ")), 0, 0, 0, 0, 0},
        {"2 a page asking to verify an address", page(js(100, "s = 'please verify your e-mail'; ")), 0, 0, 0, 0,
         0},
        {"2 the spray fills among them", page(js(100, ws({1522, 1661}))), 0, 0, 0, 452, 15},
        {"2 a page offering a bookmark", page(js(100, "window.external.AddFavorite(location.href, document.title); ")),
         0, 0, 0, 0, 0},
        {"2 a page setting a behavior", page(js(100, "el.style.behavior='url(#default#homepage)'; ")), 0, 0, 0, 0, 0},
        {"2 with 1687 too", page(js(100, ws({904, 1687}))), 0, 0, 0, 0, 0},
        {"3", padded(page(js(1500, ws({1685, 1308, 1616, 1329, 1308, 1686, 1561}))), 3000), 0, 0, 0, 50012,
         18},
        {"4", padded(page(js(1800, ws({1685, 98, 1702, 1444, 1232, 1052, 1658, 484, 1702}))), 3000), 0, 0, 0,
         50013, 18},
        {"4 with 599", padded(page(js(1800, ws({1685, 98, 1702, 1444, 1232, 1052, 1658, 484, 1702, 599}))), 3000),
         0, 0, 0, 0, 0},
        {"5",
         padded(cat({"<html><body><script language=\"vbs\">", js(650, ws({283, 503, 87})),
                     "</script><script language=\"javascript\">", compose(200, {{100, ws({121, 853})}}),
                     "</script></body></html>"}),
                82000),
         0, 0, 0, 50014, 18},
        {"6", cat({"<script>", js(42000, ws({168, 491, 503})), "</script>"}), 50000, 0, 0, 50037, 18},
        {"7", page(compose(600, {{0, ws({298, 1625, 479, 503, 233, 503, 233, 503, 503, 298, 519, 717})},
                                 {300, ws({168, 1387})}})),
         15000, 0, 0, 50000, 30},
        {"7 pair starting before 50",
         page(compose(600, {{0, ws({298, 1625, 479, 503, 233, 503, 233, 503, 503, 298, 519, 717})},
                            {40, ws({168, 1387})}})),
         15000, 0, 0, 0, 0},
        {"8",
         cat({"<html><body><script>", js(30, ws({168})), "</script><script>",
              js(470, ws({1044, 795, 363, 298, 656, 809, 484, 298, 656, 710})), "</script></body></html>"}),
         45000, 0, 0, 50001, 30},
        {"9", page(js(400, ws({1608, 1315, 1343, 216, 1616})), "<embed src=\"a.swf\">"), 10000, 0, 0, 50002,
         30},
        {"10", page(js(3000, ws({1501, 1329, 820, 1616, 1608}))), 50000, 0, 0, 50003, 30},
        {"11", page(js(300, ws({168, 491, 1046, 189, 479, 1664, 1193, 1625})), "<applet></applet><p></p><p></p>"),
         37000, 0, 0, 50005, 30},
        {"11 without 1193", page(js(300, ws({168, 491, 1046, 189, 479, 1664, 1625})), "<applet></applet><p></p><p></p>"),
         37000, 0, 0, 0, 0},
        {"12",
         page(compose(36000, {{0, ws({1444, 1685, 189, 98, 1702, 820})},
                              {160, ws({1664, 484, 233, 298, 1625, 1664})},
                              {400, run_of('-', 10001)}})),
         36300, 0, 0, 50006, 30},
        {"13", page(js(500, cat({". ", ws({612, 391, 1539, 1098, 612, 398, 1686})})), "<iframe></iframe>"), 5000, 0, 0, 50007,
         30},
        {"14", page(js(700, ws({29, 121, 178, 132, 951}))), 5000, 0, 0, 50008, 30},
        {"15", page(js(1200, ws({1222, 1315, 1273, 1616, 216, 1315, 1273}))), 50000, 0, 0, 50009, 30},
        {"16 block of 3401 bytes",
         cat({"<html><body><script>", compose(3401, {{0, kChain16}, {300, ws({189})}}), "</script><script>",
              compose(100, {{0, kTail16}}), "</script></body></html>"}),
         0, 0, 0, 40110, 40},
        {"16 block of 3400 bytes",
         cat({"<html><body><script>", compose(3400, {{0, kChain16}, {300, ws({189})}}), "</script><script>",
              compose(100, {{0, kTail16}}), "</script></body></html>"}),
         0, 0, 0, 0, 0},
        {"17", page(js(2500, ws({1539, 98, 1685, 1308, 1616, 1702}))), 0, 0, 0, 40116, 40},
        {"18", page(compose(7000, {{6700, ws({189, 1232, 1172, 1561})}})), 10000, 5000, 0, 40148, 40},
        {"19", page(compose(1500, {{0, ws({1685, 98, 1702, 1539, 1232, 1308})}, {1300, ws({1685, 1702, 1651})}})),
         5000, 0, 0, 40115, 40},
        {"20", page(js(300, ws({1539, 1687, 1700, 1714, 1693}))), 0, 0, 0, 294, 10},
        {"21", page(js(300, ws({1595, 1098, 1476, 188, 1567, 1686}))), 0, 0, 0, 81, 10},
        {"22", page(js(300, cat({ws({851, 479, 503, 1260, 189}), ws({168, 1562, 717, 484})}))), 0, 0, 0, 123, 15},
        {"23", page(js(300, ws({195, 1391, 980, 1645}))), 0, 0, 0, 456, 15},
        {"24", page(js(300, ws({1232, 1451, 325, 189})), cat({"<img alt=\"", run_of('a', 3000), "\">"})), 0, 0, 0,
         30137, 28},
        {"25", page(js(300, ws({1685, 1539, 168, 236, 1451, 1625, 189})), cat({"<div>", run_of('a', 3001), "</div>"})),
         0, 0, 0, 30138, 28},
        {"26", page(js(300, ws({90, 612, 92, 1623, 1567})), "<iframe></iframe>"), 5000, 0, 0, 30145, 17},
        {"27", page(rule27_text(700)), 0, 0, 0, 10014, 38},
        {"27 576 too close", page(rule27_text(300)), 0, 0, 0, 0, 0},
        {"28", cat({"<script>", ws({168, 1625, 468, 148, 298, 1699, 717, 576}, ";"), "</script>"}), 0, 0, 0, 10020,
         38},
        {"29", page(compose(600, {{0, ws({439, 168, 708, 189, 853, 503, 1681})}, {300, ws({802, 1664})}})), 0, 0,
         0, 10025, 38},
        {"30 first element",
         cat({"<script>", compose(1000, {{850, ws({1433, 503, 1664, 853, 1494})}}), "</script>"}), 0, 0, 0,
         10026, 38},
        {"30 the first passing block decides",
         page(compose(1000, {{850, ws({1433, 503, 1664, 853, 1494})}}), "",
              cat({"<script>", compose(1000, {{850, ws({1433, 503, 1664, 853, 1494})}}), "</script>"})),
         0, 0, 0, 0, 0},
        {"31", page(compose(1100, {{0, ws({168, 1501, 298, 1625, 1562, 1172, 233, 1494})}, {1070, ws({503})}})),
         0, 0, 0, 10029, 38},
        {"32", page(js(1200, ws({1501, 1315, 832, 1343, 216, 1343, 1616, 1608, 1685}))), 0, 0, 0, 10032, 38},
        {"33", page(js(300, ws({1609, 1687, 1098, 1686, 1232})), "<form></form>"), 0, 0, 0, 10037, 16},
        {"34", page(js(600, ws({1518, 1371, 1352, 1602}))), 0, 0, 0, 10052, 5},
        {"35",
         page(js(800, cat({ws({1494}), repeated(ws({1608}), 11), repeated(ws({966}), 11), run_of('+', 30)}))),
         0, 0, 0, 10053, 5},
        {"36", page(rule36_text(101), "<iframe></iframe>"), 0, 0, 0, 10059, 38},
        {"37", page(rule36_text(101)), 0, 0, 0, 10060, 5},
        {"37 with 100 quotes", page(rule36_text(100)), 0, 0, 0, 0, 0},
        {"37 single quotes count", page(rule36_text(101, '\'')), 0, 0, 0, 10060, 5},
        {"38", page(compose(1000, {{0, ws({1625, 298, 1562, 717, 717, 448})}, {200, run_of('q', 401)}})), 0, 0, 0,
         10061, 38},
        {"39", page(js(1100, ws({1222, 1315, 1343, 1616}))), 0, 0, 0, 10064, 5},
        {"40",
         page(compose(6000, {{0, repeated(ws({1501}), 51)},
                             {300, ws({189})},
                             {400, run_of('=', 101)},
                             {600, run_of('"', 101)},
                             {800, run_of('+', 101)},
                             {5960, word(121)}})),
         0, 0, 0, 10065, 38},
        {"41 with 100 pairs", page(rule41_text(100)), 0, 0, 0, 10076, 38},
        {"41 with 99 pairs", page(rule41_text(99)), 0, 0, 0, 0, 0},
        {"42", page(js(600, ws({1468, 1287, 300, 412}))), 5000, 0, 0, 10094, 5},
        {"43", page(js(400, ws({4, 1301, 1468, 1553}))), 0, 0, 0, 10098, 5},
        {"44",
         page(compose(8000, {{0, run_of('%', 1001)},
                             {1100, repeated(ws({1501}), 51)},
                             {1500, ws({503, 503, 503, 1387, 917, 351, 1237})}})),
         0, 0, 0, 10096, 38},
        {"45",
         page(compose(21000, {{0, ws({1391, 178, 1208, 1376})},
                              {100, repeated(ws({448}), 51)},
                              {1000, repeated(ws({1468}), 766)}})),
         0, 0, 0, 10102, 5},
        {"46", page(js(400, ws({1427, 1434, 1468, 1420}))), 0, 0, 0, 10104, 5},
        {"47", page(js(400, ws({1406, 517, 1378, 300, 1553}))), 0, 0, 0, 10105, 5},
        {"48",
         page(js(500, cat({ws({168, 981}), repeated(ws({1193, 1433}), 4),
                           ws({168, 1494, 1103, 1608, 717, 1625, 717, 1625})}))),
         5000, 0, 0, 10106, 5},
        {"49",
         cat({"<html><body><script language=\"vbscript\">", js(700, ws({133, 178, 58, 980, 1696})),
              "</script></body></html>"}),
         2000, 0, 0, 10120, 5},
        {"50", page(js(600, ws({1501, 820, 1260, 1616, 1539, 216, 1273}))), 5000, 0, 0, 10139, 38},
        {"51", page(js(600, ws({133, 1238, 1245, 1252, 1259, 133, 1685}))), 0, 0, 0, 10146, 38},
        {"52", page(js(1100, ws({1280, 1238, 1280, 1259, 1280, 1252}))), 5000, 0, 0, 10147, 38},
        {"53", page(js(400, ws({1203, 265, 1685, 272, 1203, 286}))), 0, 0, 0, 10150, 38},
        {"54", page(js(600, ws({1501, 1651, 139, 1685, 1651, 111, 118, 1308}))), 0, 0, 0, 10152, 38},
        {"55", page(js(400, ws({90, 615, 391, 398, 92})), "<iframe></iframe>"), 5000, 0, 0, 10170, 38},
        {"56", page(js(400, ws({90, 1567, 62, 92, 1623, 1637}))), 0, 0, 0, 10171, 38},
        {"57", page(js(1100, ws({237, 720, 734, 727, 951}))), 0, 0, 0, 10189, 38},
        {"58", page(js(600, ws({121, 720, 944, 874}))), 5000, 0, 0, 10190, 38},
        {"59", page(js(600, ws({4, 87, 981, 412, 87, 482}))), 0, 0, 0, 10191, 38},
        {"60", page(js(400, ws({1261, 888, 1000, 1468}))), 0, 0, 0, 10192, 38},
        {"61", page(js(600, ws({29, 195, 178, 951, 132})), "<object></object>"), 0, 0, 0, 10193, 38},
        {"62", page(js(300, ws({90, 461, 594, 92})), "<embed>"), 0, 0, 0, 10265, 16},
        {"63", page(js(1100, ws({188, 552, 1532, 1476, 1686, 104}))), 5000, 0, 0, 10194, 38},
        {"64", page(js(400, ws({125, 62, 1686, 1714, 1693, 1687}))), 0, 0, 0, 10269, 38},
        {"65", page(js(300, ws({342, 1056, 1672, 1637, 1623})), "<button></button>"), 0, 0, 0, 10266, 16},
        {"66", page(js(300, ws({1645, 684, 1658, 1118, 1444, 1702, 1444, 325, 1222, 853})),
                    "<button style=\"x\"></button>"),
         0, 0, 0, 10276, 16},
        {"67", page(compose(300, {{10, ws({1444, 189, 846, 1539, 503, 1539, 503, 689, 189, 484})}}),
                    "<button style=\"x\"></button>"),
         0, 0, 0, 10277, 16},
        {"68", page(js(300, ws({1609, 1336, 1098, 1700})), "<form></form>"), 0, 0, 0, 10281, 16},
        {"69", page(js(300, ws({1322, 1336, 1357, 1322, 189, 1308}))), 0, 0, 0, 10287, 20},
        {"70", page(js(300, ws({851, 853, 1561, 656, 1407, 1645, 262, 451})),
                    "<object classid=\"clsid:x/html>\" id=\"o\"></object>"),
         0, 0, 0, 10288, 16},
        {"71", page(js(600, kRule71)), 0, 0, 0, 10067, 27},
        {"71 ends the function before 72", page(js(1100, cat({kRule71, ws({1387, 576, 861, 917, 791})}))), 0, 0, 0,
         10067, 27},
        {"72", page(js(1100, ws({1501, 1501, 1501, 1501, 1501, 1501, 189, 1625, 1387, 576, 491, 298, 1488, 861, 917, 791}))),
         0, 0, 0, 10089, 27},
        {"73 six of 18 elements with an id", rule73_page(6, 0), 5000, 0, 0, 10112, 27},
        {"73 five of 20 elements with an id", rule73_page(5, 2), 5000, 0, 0, 0, 0},
        {"73 ten elements",
         cat({"<html><body id=\"b\">", repeated(cat({"<p id=\"p\">", run_of('x', 500), "</p>"}), 2), "<script>",
              js(200, ws({1387, 851, 479, 1608, 484, 1193, 1433, 1494})), "</script></body></html>"}),
         5000, 0, 0, 0, 0},
        {"74", padded(page(js(600, ws({1308, 14, 1651, 1685, 133}))), 3000), 5000, 0, 0, 10113, 27},
        {"75", page(run_of('7', 600), "<meta http-equiv=\"refresh\" content=\"0;<font\">"), 9000, 0, 0, 10116, 27},
        {"75 the first meta with both attributes decides",
         page(run_of('7', 600), "<meta http-equiv=\"expires\" content=\"0\"><meta http-equiv=\"refresh\" content=\"<font\">"),
         9000, 0, 0, 0, 0},
        {"76 51 identical divs", rule76_page(51), 5000, 0, 0, 10162, 27},
        {"76 50 divs", rule76_page(50), 5000, 0, 0, 0, 0},
        {"76 ten different tags",
         cat({"<html><body><p></p><b></b><i></i><u></u><em></em><span></span>",
              repeated("<div id=\"a\" style=\"b\"></div>", 51), "<script>",
              compose(300, {{0, ws({298, 1625, 851, 479})}, {100, ws({298, 1625, 1608, 1172, 233})}}),
              "</script></body></html>"}),
         5000, 0, 0, 0, 0},
        {"77 901 groups counted", rule77_page(901), 0, 0, 0, 10163, 27},
        {"77 the last group is not counted", rule77_page(900), 0, 0, 0, 0, 0},
        {"78", page(js(1100, ws({1608, 244, 1161, 1308, 1608, 1685}))), 0, 0, 0, 10079, 27},
        {"79", page(js(2100, ws({5, 1651, 1308, 111, 5, 1685}))), 6000, 0, 0, 10091, 27},
        {"80", page(cat({ws({168, 1625, 976, 717, 503}), repeated("1,", 2600)})), 0, 0, 3000, 10097, 27},
        {"81", page(js(300, ws({851, 479, 1451, 503, 1625, 168, 351}))), 20000, 0, 0, 10121, 27},
        {"82", padded(page(js(400, ws({433, 62, 1686, 1098}))), 2000), 0, 0, 0, 10122, 27},
        {"83",
         page(js(300, cat({"thisvar thisvar ", ws({1433, 1172, 1433, 189, 853}), "thisvar thisvar ",
                           ws({1433, 1172, 1433, 189, 853})})),
              "<object></object>"),
         0, 0, 0, 10075, 27},
        {"84", page(js(6100, cat({ws({439, 189, 981, 717, 1562, 976, 503, 1260}), repeated(ws({1193, 1433}), 4)}))),
         0, 5000, 0, 10099, 27},
        {"84 three pairs", page(js(6100, cat({ws({439, 189, 981, 717, 1562, 976, 503, 1260}), repeated(ws({1193, 1433}), 3)}))),
         0, 5000, 0, 0, 0},
        {"85", page(js(3100, ws({133, 1238, 1308, 272, 133, 1252, 286, 133, 1685}))), 20000, 0, 0, 10161, 27},
        {"86", padded(page(js(1100, ws({1056, 1672, 1567, 92, 321, 1637})), "<iframe></iframe>"), 6000), 0, 0, 0,
         10137, 27},
        {"87", page(compose(10100, {{0, ws({1501, 1273, 1616, 216, 832})}, {200, repeated(ws({1273}), 11)}})),
         30000, 0, 0, 10155, 27},
        {"88", rule88_page(repeated("ab", 201)), 0, 0, 0, 10141, 27},
        {"88 pairs apart", rule88_page(repeated("ab,", 201)), 0, 0, 0, 0, 0},
        {"89",
         cat({"<html><body onload=\"init()\"><script>",
              compose(1100, {{0, ws({1561, 1625, 233, 1172, 1441, 1608})},
                             {100, ws({168, 1387, 1608, 851})},
                             {200, ws({1079, 1417, 717, 1407, 636, 1444})}}),
              "</script></body></html>"}),
         5000, 0, 0, 10156, 27},
        {"90", page(js(600, ws({552, 188, 1532, 1098})), "<applet></applet>"), 0, 0, 0, 10157, 27},
        {"91", padded(page(js(400, ws({139, 1651, 1685, 1637}))), 3000), 0, 0, 0, 10169, 27},
        {"92", page(js(600, ws({29, 121, 874, 944}))), 5000, 0, 0, 10166, 27},
        {"93", page(js(1100, ws({4, 1518, 1371, 412}))), 0, 0, 0, 10205, 27},
        {"94", page(js(600, ws({349, 1168, 741, 1217, 979}))), 5000, 0, 0, 10223, 27},
        {"95", page(std_js, cat({"<div>", run_of('1', 30001), "</div>"})), 40000, 0, 0, 10239, 27},
        {"96", page(std_js, repeated(cat({"<div>", run_of('1', 300), "</div>"}), 101)), 40000, 0, 0, 10241, 27},
        {"97", padded(page(js(1100, ws({1609, 433, 1098, 1714, 1693})), "<form></form>"), 6000), 0, 0, 0, 10245,
         27},
        {"98", page(js(400, ws({104, 62, 1686, 125}))), 5000, 0, 0, 10250, 27},
        {"99", page(js(1100, ws({237, 734, 727, 1685, 237, 720}))), 0, 0, 0, 10256, 27},
        {"100", page(js(600, ws({1287, 300, 888, 1468}))), 5000, 0, 0, 10257, 27},
        {"101 at 90001 of 100000", page(js(90001, cat({". ", ws({678, 351, 1232, 1407, 1387, 1561, 1625, 351, 189})}))), 100000,
         60000, 0, 10261, 27},
        {"101 at 90000 of 100000", page(js(90000, cat({". ", ws({678, 351, 1232, 1407, 1387, 1561, 1625, 351, 189})}))), 100000,
         60000, 0, 0, 0},
        {"102",
         page(js(1100, ws({298, 233, 233, 1625, 612, 612, 612, 1685, 1036, 1702})),
              "<object><param value=\"v\"></object>", repeated("<script>x</script>", 10)),
         20000, 0, 0, 10268, 27},
        {"103", page(js(1100, ws({29, 178, 195, 132, 951, 944})), "<object></object>"), 0, 0, 0, 10262, 27},
        {"104", padded(page(js(400, ws({1427, 1434, 1406, 517}))), 2000), 0, 0, 0, 10224, 27},
        {"105",
         page(js(350, cat({ws({351, 189, 351, 853}), word(1237), word(92)})),
              cat({"<div id=\"", run_of('x', 2001), "\"></div>"})),
         400000, 0, 0, 10243, 27},
        {"106", page(js(2100, ws({1501, 1608, 1315, 832, 216}))), 20000, 0, 0, 10282, 27},
        {"107", page(js(600, ws({90, 594, 1637, 92, 1623})), "<embed>"), 0, 0, 0, 10283, 27},
        {"108",
         padded(page(js(300, ws({1685, 363, 1451, 1625, 236, 189})), cat({"<input value=\"", run_of('7', 3001), "\">"})),
                6000),
         0, 0, 0, 30147, 28},
        {"109", padded(page(cat({ws({1539, 168, 189, 1232, 1172}), run_of('5', 10001)})), 51000), 0, 0, 0, 30148, 28},
        {"110", padded(page(js(1100, ws({1609, 1687, 1700, 1098})), "<input>"), 11000), 0, 0, 0, 30149, 28},
        {"111", padded(page(compose(7100, {{7000, ws({1539, 236, 189})}})), 71000), 0, 3000, 0, 30153, 28},
        {"112", padded(page(compose(5100, {{4900, ws({1539, 1685, 1651})}})), 51000), 0, 3000, 0, 30154, 28},
        {"113",
         padded(cat({"<applet></applet><script>", compose(7100, {{6800, ws({1539, 1685, 1444, 189, 1561})}}),
                     "</script>"}),
                71000),
         0, 3000, 0, 30156, 28},
        {"114", page(js(50100, ws({236, 189, 1232, 1539, 1625})), "<applet></applet>"), 0, 0, 0, 30189, 28},
        {"115", padded(page(js(300, ws({1407, 592, 1451, 1232, 189})), cat({"<div>", run_of('x', 400), "</div>"})), 7000),
         0, 0, 0, 30195, 28},
        {"116 first anchor",
         page(rule116_text(ws({1444, 1407, 1407, 1444, 189}), 61000)), 0, 20000, 0, 30196, 28},
        {"116 second anchor when the first is missing",
         page(rule116_text(cat({ws({916, 1407, 156, 1407}), ws({1444, 189})}), 61000)), 0, 20000, 0, 30196, 28},
        {"116 second anchor not tried when the first is found",
         page(compose(62000, {{0, ws({916, 1407, 156, 1407})},
                              {200, ws({1444, 1407, 1444, 189})},
                              {60150, ws({1451, 592, 168})}})),
         0, 20000, 0, 0, 0},
        {"117", padded(page(js(2100, ws({1539, 139, 1651, 1685}))), 21000), 0, 0, 2000, 30210, 28},
        {"118", padded(page(js(600, ws({1444, 168, 1664, 363, 1625, 479, 592}))), 11000), 0, 0, 0, 30218, 28},
        {"119", padded(page(js(600, ws({552, 29, 1685, 133})), "<applet></applet>"), 11000), 0, 0, 0, 30221, 28},
        {"120", padded(page(js(900, ws({809, 914, 710, 168, 363, 168, 1232, 949})), "<span></span>"), 41000), 0, 0,
         0, 30222, 28},
        {"121", padded(page(js(600, ws({809, 811, 818, 1672, 92})), "<div></div>"), 6000), 0, 0, 0, 30223, 28},
        {"122", padded(page(js(1100, ws({1539, 1308, 216, 1616, 1685}))), 6000), 0, 2000, 0, 30224, 28},
        {"123", padded(page(js(700, ws({29, 503, 189, 809, 592})), "<applet></applet>"), 15000), 0, 0, 0, 30225, 28},
        {"124", padded(page(js(400, ws({1567, 62, 1686, 1098})), "<iframe></iframe>"), 3000), 0, 0, 0, 30226, 28},
        {"125", padded(page(js(400, cat({". ", ws({689, 233, 479, 1664, 1562})}))), 82000), 0, 0, 0, 30227, 28},
        {"126", padded(page(js(700, ws({1056, 809, 236, 1685})), paragraphs(11, "div")), 31000), 0, 0, 0, 30228, 28},
        {"127", page(js(900, ws({1539, 125, 1686, 1476}))), 0, 0, 0, 30230, 28},
        {"128", padded(page(js(1100, ws({576, 1685, 1308, 1651})), "<object></object>"), 11000), 0, 0, 0, 30231, 28},
        {"129", padded(page(js(500, ws({90, 1658, 1637, 92}))), 6000), 0, 0, 0, 30232, 28},
        {"130", padded(page(js(300, cat({". ", ws({612, 391, 398, 92})}))), 2000), 0, 0, 400, 30235, 28},
        {"131", page(js(1000, ws({168, 1685, 689, 236, 1561})), paragraphs(28, "div")), 0, 0, 0, 30236, 28},
        {"131 with 54 divs", page(js(1000, ws({168, 1685, 689, 236, 1561})), paragraphs(27, "div")), 0, 0, 0, 0, 0},
        {"132", padded(page(js(600, ws({1685, 1329, 1315, 1308}))), 6000), 0, 0, 0, 30237, 28},
        {"133", page(cat({ws({1608, 1608, 168, 491, 1664, 1664, 1664, 1664}), run_of('%', 801)}), "<applet></applet>"),
         0, 0, 0, 30238, 28},
    };
}

// Each test loads its page through one helper or sets it directly, and calls the rule function
// with the fixture's state and list, without the stages around it.
class HtmlRulesATest : public RuleScanTest {
protected:
    // The page as the scan has it, with the two features the function reads first.
    void load(const std::string& text, i64 size, i32 f11, i32 f12) {
        // A new list for each page, since reports of the previous one would otherwise be compared
        // with this page's codes.
        findings_destroy(list, services);
        // Cleared before the create call, so that the destroyed list is not left behind if
        // creation fails and the ASSERT returns early.
        list = nullptr;
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        // The table writes 0 for the page's own length, while set_page expects -1 for it.
        set_page(text, size ? size : -1);
        // Both numbers are written for every page, zeros included. The feature set is not
        // recreated here, so a value from the row before would otherwise remain.
        ASSERT_EQ(features_set_number(features, 15011, f11), STATUS_OK);
        ASSERT_EQ(features_set_number(features, 15012, f12), STATUS_OK);
    }
};

// Calls the whole rule set for each row, so a row also shows that none of the other rules takes
// the page first.
TEST_F(HtmlRulesATest, EachRuleWithItsPageAndTheNearMisses) {
    for (const PageCase& c : page_cases()) {
        SCOPED_TRACE(c.name);
        load(c.page, c.size, c.f11, c.f12);
        EXPECT_EQ(rules_html_set1(&state, list), STATUS_OK);
        if (c.code) {
            // The whole list is compared, so a second report fails the row even when the expected
            // code is present.
            EXPECT_EQ(codes(), std::vector<u32>{c.code});
            // EXPECT does not stop the test, so the list may be empty here after a miss; the check
            // avoids reading through a null head.
            if (list->head) {
                // The head is enough, because the comparison above allows a single entry.
                EXPECT_EQ(list->head->name_class, c.name_class);
            }
        } else {
            // The streamed value names the code that was reported by mistake and is read when the
            // list is not empty.
            EXPECT_TRUE(codes().empty()) << "reported " << (codes().empty() ? 0 : codes()[0]);
        }
    }
}

// Rule 34 (class 5) and rule 50 (definite) in one page.
const std::string kSuspiciousThenDefinite =
    page(js(700, cat({ws({1518, 1371, 1352, 1602}), ws({1501, 820, 1260, 1616, 1539, 216, 1273})})));
// Rules 20 and 21 (both definite) in one page.
const std::string kTwoDefinite = page(js(400, cat({ws({1539, 1687, 1700, 1714, 1693}), ws({1595, 1098, 1476, 188, 1567, 1686})})));

TEST_F(HtmlRulesATest, SuspiciousReportLetsALaterDefiniteOneReport) {
    // The object size is 5000, as in the row of rule 50, so that the definite rule can report as
    // well.
    load(kSuspiciousThenDefinite, 5000, 0, 0);
    EXPECT_EQ(rules_html_set1(&state, list), STATUS_OK);
    // Both reports are kept. The definite 10139 stands ahead of the suspicious 10052, although the
    // rule for 10052 comes first in the set.
    EXPECT_EQ(codes(), (std::vector<u32>{10139, 10052}));
}

// The page satisfies rules 20 and 21. Without suppression the first definite report ends the
// function, so 81 can show up once 294 is suppressed.
TEST_F(HtmlRulesATest, SuppressedCodeLetsTheNextRuleReport) {
    load(kTwoDefinite, 0, 0, 0);
    EXPECT_EQ(rules_html_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{294});

    suppress(294);
    // Loaded again to start from an empty list; otherwise the 294 of the first run would still be
    // in it.
    load(kTwoDefinite, 0, 0, 0);
    EXPECT_EQ(rules_html_set1(&state, list), STATUS_OK);
    // A suppressed code is neither listed nor counted as the end of the run: the function goes on
    // to the next rule that matches.
    EXPECT_EQ(codes(), std::vector<u32>{81});
}

TEST_F(HtmlRulesATest, FailureOfTheReportIsReturned) {
    load(kTwoDefinite, 0, 0, 0);
    // Armed after load, because load creates a list itself and would use up the failure. The first
    // allocation that the rules ask for is then the one that fails.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_html_set1(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    // The failed report leaves no partial entry in the list.
    EXPECT_TRUE(codes().empty());

    // A suspicious report kept, then the failure of the definite one.
    load(kSuspiciousThenDefinite, 5000, 0, 0);
    // The second allocation fails this time: the suspicious report gets the first one, and the
    // definite report that follows it runs into the failure.
    test_host_fail_allocation(host, 2);
    EXPECT_EQ(rules_html_set1(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    // The entry made before the failure stays, so a caller that gets STATUS_NO_MEMORY may still
    // hold findings in its list.
    EXPECT_EQ(codes(), std::vector<u32>{10052});
}

TEST_F(HtmlRulesATest, GuardsAndTheFeaturesReadFirst) {
    load(kTwoDefinite, 0, 0, 0);
    EXPECT_EQ(rules_html_set1(nullptr, list), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(rules_html_set1(&state, nullptr), STATUS_BAD_ARGUMENT);
    // The pointers are cleared in a copy, so the fixture's own state stays whole for the calls
    // after it.
    ScanState bare = state;
    bare.working_text = nullptr;
    EXPECT_EQ(rules_html_set1(&bare, list), STATUS_BAD_ARGUMENT);
    // Copied afresh before each check, so that exactly one pointer is missing and the refusal can
    // be traced to it.
    bare = state;
    bare.services = nullptr;
    EXPECT_EQ(rules_html_set1(&bare, list), STATUS_BAD_ARGUMENT);
    bare = state;
    bare.word_index = nullptr;
    EXPECT_EQ(rules_html_set1(&bare, list), STATUS_BAD_ARGUMENT);
    // None of the five refused calls has reported anything, although the loaded page would give
    // 294.
    EXPECT_TRUE(codes().empty());

    // Without a feature set both features read 0 and the rules run.
    bare = state;
    // The feature set is optional, unlike the three pointers above: both numbers read as 0, the
    // values this page was loaded with.
    bare.features = nullptr;
    EXPECT_EQ(rules_html_set1(&bare, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{294});
}

TEST_F(HtmlRulesATest, WithoutADocumentTheWordIndexRulesStillMatch) {
    load(kTwoDefinite, 0, 0, 0);
    // The missing document is not an error either. Rule 20 finds its words through the word index,
    // so the result is the same as with a document.
    state.document = nullptr;
    EXPECT_EQ(rules_html_set1(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{294});
}

// Tests the terms that the rules are built from directly on a RuleContext, with one small page
// that holds each case: an element with text, one without a child, and scripts with a relative, an
// absolute and no src.
TEST_F(HtmlRulesATest, TextAndUrlSchemeTerms) {
    set_page("<html><body><div id=\"d\">hello</div><p></p><script src=\"x.js\">a</script>"
             "<script src=\"http://h/x.js\">b</script><script>c</script></body></html>");
    // Built after set_page, so that it sees the document of this page.
    RuleContext r(&state, list);
    ByteSpan text{};
    EXPECT_TRUE(r.text(r.first(29), &text));
    // The span carries a length, so the string is built from pointer and length and does not rely
    // on a terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data), text.length), "hello");
    EXPECT_FALSE(r.text(r.first(78), &text));  // no child
    // A null node gives false, so a rule may pass on the result of a failed search without
    // checking it first.
    EXPECT_FALSE(r.text(nullptr, &text));
    HtmlNode* s = r.first(91);
    // 27 is the answer for a src that is present but has no ':' in it, such as "x.js". It must be
    // kept apart from 0, which means there is no src to look at.
    EXPECT_EQ(r.url_scheme(s, 133), 27);  // no ':' in the value
    // Start and end tags are both nodes of the same tag, so two steps lead from one script start,
    // past its end tag, to the next script start.
    s = r.tnext(r.tnext(s));
    EXPECT_NE(r.url_scheme(s, 133), 27);
    EXPECT_NE(r.url_scheme(s, 133), 0);
    s = r.tnext(r.tnext(s));
    EXPECT_EQ(r.url_scheme(s, 133), 0);  // no src
    // A null node reads like a node without the attribute.
    EXPECT_EQ(r.url_scheme(nullptr, 133), 0);
}

// The text holds words 168 and 189 and no others from the lists asked for, so each term is tried
// once with a list that holds and once with a list that one word spoils.
TEST_F(HtmlRulesATest, WordListPresenceTerms) {
    set_text(ws({168, 189}));
    RuleContext r(&state, list);
    EXPECT_TRUE(r.has_all({168, 189}));
    EXPECT_FALSE(r.has_all({168, 189, 1608}));
    // An empty list gives false and not the usual true of an empty "all", so a rule with no words
    // in its list cannot match every page.
    EXPECT_FALSE(r.has_all({}));
    EXPECT_TRUE(r.has_any({1608, 189}));
    EXPECT_FALSE(r.has_any({1608, 1444}));
    EXPECT_TRUE(r.has_none({1608, 1444}));
    // One present word is enough to make has_none false, even when another word of the list is
    // missing.
    EXPECT_FALSE(r.has_none({1608, 168}));
}

// The same page goes through the caller of the rule sets, which must pass the report and the
// status through unchanged.
TEST_F(HtmlRulesATest, ReportsThroughTheHtmlRuleSet) {
    load(kTwoDefinite, 0, 0, 0);
    EXPECT_EQ(rules_html_run(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{294});
}

template <typename Fn>
Fn slot(u32 index) {
    // The table holds untyped entries, and nothing checks the cast: the caller has to name the
    // function type that belongs to the index.
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

// The whole scan of a page through the entry table with profile 0.
ScanResult scan_page(const std::string& bytes) {
    // The host is created first and destroyed last, because the instance, the object and the scan
    // all get their services from it.
    TestHost* host = test_host_create();
    ModuleInstance* instance = nullptr;
    // A return of 0 is success for these entries. EXPECT only records a failure and lets the
    // function go on to its clean-up calls.
    EXPECT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                  test_host_context(host)));
    TestObject* obj = test_object_from_bytes(host, bytes.data(), bytes.size(), "page.html");
    ScanContext* scan = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(instance, test_host_interface(host),
                                                          test_object_context(obj), test_object_file(obj),
                                                          test_object_size_low(obj), 0, test_object_name(obj),
                                                          &scan));
    // The option has to be set between creating the scan and running it, so that the run already
    // uses profile 0.
    EXPECT_EQ(0u, slot<EntrySetOption>(SLOT_SET_OPTION)(scan, OPTION_PROFILE, 0));
    ScanResult result = {};
    // Tested with status_failed and not against 0, so a status that is not a failure is accepted
    // as well.
    EXPECT_FALSE(status_failed(slot<EntryScan>(SLOT_SCAN)(scan, &result)));
    // Taken down in the order of dependence: the scan uses the object and the instance, so it goes
    // before both.
    slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan);
    test_object_destroy(obj);
    slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
    // Counted after everything has been given back and before the host goes away; any block still
    // held at this point is a leak of the module or of the test object.
    EXPECT_EQ(0u, test_host_leaks(host));
    test_host_destroy(host);
    return result;
}

// Sends the page that gives 294 in the direct calls through the entry table. The same code in the
// result shows that the stages before the rules recognise the bytes as a page and hand it on.
TEST(HtmlRulesAScan, APageReachesTheFirstHtmlRuleFunction) {
    const ScanResult result = scan_page(kTwoDefinite);
    EXPECT_EQ(result.content_type, 1u);
    // The page also satisfies the rule for 81, so the result carries the first definite report.
    EXPECT_EQ(result.code, 294u);
    EXPECT_EQ(result.verdict, 2u);
}

}  // namespace
