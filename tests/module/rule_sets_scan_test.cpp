// The built rule sets end to end: crafted objects made of our own dictionary words, scanned
// through the entry table with our host, each reporting its rule's code (and a near miss where a
// boundary decides).
#include <functional>

#include "tests/module/scan_fixture.h"

namespace {

std::string w1(i32 id) { return word(1, id); }
std::string w2(i32 id) { return word(2, id); }

// The words, each followed by a space.
// The words, each followed by a space; a word that holds "//" is quoted (in a script it would
// otherwise open a line comment, which the document drops with the rest of its line).
std::string ws(std::initializer_list<i32> ids) {
    std::string out;
    for (i32 id : ids) {
        const std::string w = w1(id);
        out += w.find("//") == std::string::npos ? w + " " : "'" + w + "' ";
    }
    return out;
}

struct Piece {
    i32 offset;
    std::string bytes;
};

// `length` filler bytes with the pieces written over them.
std::string laid_out(i32 length, const std::vector<Piece>& pieces) {
    std::string text(static_cast<size_t>(length), '.');
    for (const Piece& p : pieces) {
        EXPECT_LE(p.offset + p.bytes.size(), text.size());
        text.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    }
    return text;
}

std::string times(const std::string& piece, i32 n) {
    std::string out;
    for (i32 i = 0; i < n; ++i) out += piece;
    return out;
}

std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }

// A form part of a PDF document: the script text in a script element (after a statement: a
// script whose first bytes are a tag is not taken as script), the object padded to `size` bytes
// after it (0: no padding).
TestObjectSpec form_part(const std::string& script, i32 size = 0) {
    std::string form = "<xdp><script>x = 0;\n" + script + "</script>";
    const std::string end = "</xdp>\n";
    if (size > 0) {
        const i32 fill = size - static_cast<i32>(form.size() + end.size());
        EXPECT_GE(fill, 0);
        form += run(' ', fill);
    }
    TestObjectSpec spec = ScanObject::spec_for(form + end, "pdf_form_1");
    spec.container = TestContainer::Pdf;
    spec.container_size = 0x100000;
    return spec;
}

TestObjectSpec named(const std::string& bytes, const char* name) { return ScanObject::spec_for(bytes, name); }

// chr(NN)+ calls spelling the text.
std::string chr_calls(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += "chr(" + std::to_string(c) + ")+";
    return out;
}

std::string chr_script(i32 occurrences, i32 size) {
    std::string spelled;
    for (i32 id : {914, 133, 1391, 46, 654}) spelled += w1(id);
    const std::string body = ws({1645}) + times(ws({1586}), occurrences) + chr_calls(spelled) + " " +
                             ws({1118, 980, 174});
    return laid_out(size, {{100, body}});
}

// The page of whole-scan rule 60001: word 73 begins 7 bytes after word 472, the byte between
// them ('q') marks the style text and the text after the body tag.
std::string marker_page(i32 size, i32 gap) {
    std::string page = "<html " + w2(472) + std::string(static_cast<size_t>(gap - 6), 'q') + "=\"" + w2(73) +
                       "\" lang=\"en-padding-padding-padding\"><head><title>t</title><style>q" + w2(91) +
                       " " + w1(284) + " " + w1(1427) + "</style><script>" +
                       ws({168, 1276, 1407, 236, 491, 181});
    const std::string tail = "</script></head><body onload=\"f()\"> q: " + w2(276) +
                             " <div>d</div></body></html>";
    const i32 fill = size - static_cast<i32>(page.size() + tail.size());
    page += times("x = 1; ", fill / 7) + run(' ', fill % 7);
    return page + tail;
}

std::string simple_html_page(i32 block) {
    const std::string twelve =
        ws({168, 1501, 1387, 1625, 1276, 298, 1625, 1433, 1625, 1562, 1172, 1494});
    return "<html><body><script>" + twelve + run(';', block - static_cast<i32>(twelve.size())) +
           "</script><p>x</p></body></html>\n";
}

struct EndToEndCase {
    const char* name;
    std::function<TestObjectSpec()> object;
    u32 code;  // 0: nothing reported
    u32 content_type;
    i32 report_level = -1;
    i32 profile = 0;  // -1: no escape decoding (word 1177 is an escape that profile 0 decodes)
};

std::vector<EndToEndCase> end_to_end_cases() {
    const std::string chain7 = ws({368, 1261, 1082, 1098, 1407, 992, 1451, 1407, 1172, 1082});
    return {
        // The PDF form rule set.
        {"form 1", [] { return form_part(laid_out(50000, {{0, ws({629, 629, 336, 1398, 156, 1685, 1702, 1497})},
                                                          {40000, run('7', 6001)}})); }, 40135, 4},
        {"form 2", [] { return form_part(laid_out(15000, {{0, ws({168, 1501, 298, 1501, 1625, 1625, 1172, 976, 298,
                                                                  1501, 1172, 976, 976, 1172, 976, 976, 1625, 1082})},
                                                          {200, ws({1501, 298, 1501, 701, 701, 1664})},
                                                          {5000, run('1', 7001)}})); }, 40251, 4},
        {"form 3", [] { return form_part(laid_out(18000, {{0, ws({1501})},
                                                          {10, ws({298, 1501, 1625, 1433, 484, 298, 1625, 1172, 587,
                                                                   1608, 1172, 1172, 1082, 587})},
                                                          {1000, run('2', 10001)},
                                                          {18000 - 150, ws({484, 701, 1433, 1608, 29, 233, 1433})}})); },
         40261, 4},
        {"form 4", [] { return form_part(laid_out(150000, {{0, ws({168, 1501, 298, 1501, 1608, 491})},
                                                           {60, ws({168, 1387})}, {1000, run('3', 8001)},
                                                           {150000 - 400, ws({1501, 298, 1501, 656, 1285, 512, 1608, 656})}})); },
         40304, 4},
        {"form 5", [] { return form_part(laid_out(7000, {{0, ws({587, 1501, 298, 656, 1172, 206, 298, 1172, 206, 1172, 206})},
                                                         {100, ws({206, 656, 1082})}})); }, 40333, 4},
        {"form 6", [] { return form_part(laid_out(70000, {{0, ws({1685, 1702, 1398, 1497})}, {1000, run('4', 5001)}})); },
         40339, 4},
        {"form 7", [chain7] { return form_part(laid_out(400, {{0, chain7}}), 1900); }, 10284, 4},
        {"form 7, object of 1901 bytes", [chain7] { return form_part(laid_out(400, {{0, chain7}}), 1901); }, 0, 4},
        {"form 8", [] { return form_part(laid_out(400, {{0, ws({368, 1261, 1082, 1241, 1407, 1451, 1407, 1172, 1082})}}), 1500); },
         10286, 4},
        {"form 9", [] { return form_part(laid_out(8000, {{0, ws({168, 1172})}, {100, ws({467, 1664, 1664, 656, 710})}})); },
         10292, 4},
        {"form 10", [] { return form_part(laid_out(20000, {{0, ws({503, 656, 139, 1407, 236})}, {500, ws({1172, 1261})}})); },
         10294, 4},
        {"form 11", [] { return form_part(laid_out(500, {{0, ws({368, 1497, 212, 1082, 1099, 1193, 719, 1172, 656, 1539, 1366})}}), 1999); },
         10271, 4},
        {"form 12", [] { return form_part(laid_out(10000, {{0, ws({168, 1664, 491, 168, 1561, 491, 168, 1172, 1539, 491})},
                                                           {200, run('=', 301)}})); }, 30030, 4},
        {"form 13", [] { return form_part(laid_out(10000, {{0, ws({168, 1172, 1539, 491, 168, 1561, 491, 168, 853, 491})}})); },
         30031, 4},
        {"form 14", [] { return form_part(laid_out(55000, {{0, ws({629, 629, 336, 1398, 1685, 1441, 29, 29, 189})}})); },
         30243, 4},
        {"form 15 at 45056 with 2816", [] { return form_part(laid_out(45056, {{0, ws({1209, 235, 701, 235})},
                                                                              {100, times(w1(1546), 2816)}})); }, 30288, 4},
        {"form 15 at 45056 with 2815", [] { return form_part(laid_out(45056, {{0, ws({1209, 235, 701, 235})},
                                                                              {100, times(w1(1546), 2815)}})); }, 0, 4},
        {"form 16", [] { return form_part(laid_out(99990, {{0, ws({1209, 388, 1209, 841})}, {100, times(w1(1428), 4001)}})); },
         30397, 4},
        // The common rule set's whole-scan rules.
        {"common 60001", [] { return named(marker_page(12000, 7), "page.html"); }, 60001, 1},
        {"common 60001, word 73 8 bytes after word 472", [] { return named(marker_page(12000, 8), "page.html"); }, 0, 1},
        {"common 60001, object of 10240 bytes", [] { return named(marker_page(10240, 7), "page.html"); }, 0, 1},
        {"common 519", [] { return named(laid_out(1000, {{0, ws({846, 1365, 772, 1177})}, {100, run('|', 299)}}), "a.js"); },
         519, 2, 2, -1},
        {"common 519, 300 '|'", [] { return named(laid_out(1000, {{0, ws({846, 1365, 772, 1177})}, {100, run('|', 300)}}), "a.js"); },
         0, 2, 2, -1},
        {"common 60023", [] { return named(chr_script(157, 40000), "a.js"); }, 60023, 2},
        {"common 60023, 156 occurrences", [] { return named(chr_script(156, 40000), "a.js"); }, 0, 2},
        // The HTML rule set's simple rule.
        {"html 60002", [] { return named(simple_html_page(400), "page.html"); }, 60002, 1},
        {"html 60002, block of 501 bytes", [] { return named(simple_html_page(501), "page.html"); }, 0, 1},
    };
}

TEST(RuleSetsScan, EachBuiltRuleFiresFromACraftedObject) {
    for (const EndToEndCase& c : end_to_end_cases()) {
        SCOPED_TRACE(c.name);
        const EntryScanOutcome o = scan_through_entries(c.object(), c.report_level, c.profile);
        EXPECT_EQ(o.status & 0x3FFu, 0u);
        EXPECT_EQ(o.result.content_type, c.content_type);
        EXPECT_EQ(o.result.code, c.code);
        EXPECT_EQ((o.status & STATUS_REPORTED) != 0, c.code != 0);
    }
}

}  // namespace
