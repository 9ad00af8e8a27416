// The later rules of the HTML-document stage and the frame-URL features: pages of real words that
// fire a rule through the whole stage, the bounds that decide, and the features from one frame.
#include <algorithm>

#include "module/features.h"
#include "module/stages.h"
#include "rules/toolkit/rule_document.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Builds HTML pages as strings, with words looked up by number, and checks which finding codes the
// whole HTML-document stage reports on them. Small helpers make filler and pad a page to a chosen
// size, because size bounds are part of what several rules decide on. The fixture's run_page
// replaces the findings list and the feature set before it runs the stage; a test then reads the
// codes, the class of the first finding or the features left behind. Those results belong to the
// latest run, so they must be checked before the next one. Many tests pair a page that fires with
// near misses that differ in a word, a distance, a count, a size or a flag.
std::string w(i32 id) { return word(id); }
std::string w2(i32 id) { return word2(id); }
// A negative n gives an empty string. Callers pass differences such as "target minus current
// size", and without the clamp a negative one would turn into a huge size_t.
std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), c); }

// `page` padded with text before its last `tail` bytes to exactly n bytes.
std::string sized(const std::string& page, size_t tail, i32 n) {
    // tail must not exceed the page size, or the subtraction wraps and substr throws. Callers pass
    // the length of the closing markup: 7 for "</html>", 14 for "</body></html>", 12 for
    // "x</p></html>".
    const std::string head = page.substr(0, page.size() - tail);
    // A page already longer than n gets no filler and keeps its own length, so n has to be at
    // least the size of the unpadded page.
    return head + run('.', n - static_cast<i32>(page.size())) + page.substr(page.size() - tail);
}

// Drives the whole stage instead of a single rule function, so a test also sees the findings of
// other rules and the features that the stage sets along the way.
class LaterRulesTest : public RuleScanTest {
protected:
    // Can be called repeatedly in one test: codes and features of an earlier page are destroyed
    // first and cannot leak into the next result. A flag of 0 means that no flag is set.
    Status run_page(const std::string& text, u32 flag = 0) {
        findings_destroy(list, services);
        EXPECT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        set_page(text);
        features_destroy(features, services);
        EXPECT_EQ(features_create(&features, services), STATUS_OK);
        // The feature set was just recreated, so the state must be pointed at the new one; the old
        // pointer is no longer valid.
        state.features = features;
        options.stage_flags = 0x1;
        state.options = &options;
        // The flag has to be set after features_create, because it lives in the feature set that
        // the lines above replace, and before the stage, whose rules read it.
        if (flag) features_set_flag(features, flag, 1);
        return stage_html_document_rules(&state, list);
    }
    // Looks for one code and ignores the rest. Tests use it where other findings would not matter;
    // comparing codes() with a whole vector also demands that nothing else was reported.
    bool reported(u32 code) const {
        const std::vector<u32> c = codes();
        return std::find(c.begin(), c.end(), code) != c.end();
    }
    // Copies the value into a string of its own, so it outlives the feature set. An unset feature
    // and one of length zero both come back as an empty string.
    std::string bytes(u32 id) const {
        const u8* data = nullptr;
        const i32 n = features_get_bytes(features, id, &data, nullptr);
        return data && n > 0 ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(n)) : "";
    }
    i32 number(u32 id) const { return features_get_number(features, id, nullptr); }
    ScanOptions options{};
};

// The kept tail of 12 bytes is "x</p></html>", so the filler lands inside the p element and the
// frameset stays untouched. Each page is 2000 bytes, whatever the number of frames.
std::string frames(std::initializer_list<std::string> srcs) {
    std::string out = "<html><frameset>";
    for (const std::string& s : srcs) out += "<frame src=\"" + s + "\">";
    return sized(out + "</frameset><p>x</p></html>", 12, 2000);
}

TEST_F(LaterRulesTest, FrameFeaturesComeFromTheFirstFrameWithALongHost) {
    // The first host, abcd.com, has 8 bytes and is passed over; the second, abcdefgh.com, has 12
    // and supplies all the values below. Its URL splits into host, directory "/dir", file name
    // "file" without ".php", and query "q=12".
    EXPECT_EQ(run_page(frames({"http://abcd.com/a/b.php?x=1", "http://abcdefgh.com/dir/file.php?q=12"})), STATUS_OK);
    EXPECT_EQ(bytes(18012), "abcdefgh.com");
    EXPECT_EQ(number(15044), 12);
    EXPECT_EQ(bytes(18013), "/dir");
    EXPECT_EQ(number(15041), 4);
    EXPECT_EQ(bytes(18014), "file");
    EXPECT_EQ(number(15042), 4);
    EXPECT_EQ(bytes(18015), "q=12");
    EXPECT_EQ(number(15045), 4);

    // Without a query: its length 0, its bytes unset.
    EXPECT_EQ(run_page(frames({"http://abcdefgh.com/dir/file.php"})), STATUS_OK);
    EXPECT_EQ(bytes(18012), "abcdefgh.com");
    EXPECT_EQ(number(15045), 0);
    EXPECT_EQ(bytes(18015), "");

    // Three frames: nothing is set.
    const std::string s = "http://abcdefgh.com/dir/file.php?q=12";
    // The same URL yields features when it stands alone, so here the number of frames is what
    // keeps them unset.
    EXPECT_EQ(run_page(frames({s, s, s})), STATUS_OK);
    EXPECT_EQ(bytes(18012), "");
    EXPECT_EQ(number(15044), 0);
}

// 20640 is definite and comes before the features: it ends the stage and they stay unset.
TEST_F(LaterRulesTest, DefiniteReportBeforeTheFeaturesLeavesThemUnset) {
    const auto page = [](const std::string& host) {
        // The frame is the same in both pages and would give features by itself; only the host of
        // the link changes between the two runs.
        std::string out = "<html><frameset><frame src=\"http://abcdefgh.com/dir/file.php?q=12\"></frameset>"
                          "<a href=\"http://" +
                          host + ".com/" + w2(291) + "abcdefghijkl.html\">x<zz>y</a><a href=\"#\">y</a>";
        return sized(out + "<p>x</p></html>", 12, 2000);
    };
    EXPECT_EQ(run_page(page(w2(559) + "ab")), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20640}));
    EXPECT_EQ(bytes(18012), "");
    // The control run: with a neutral host nothing is reported and the host feature appears. This
    // shows that the empty value above comes from the stage ending early and not from an unusable
    // frame.
    EXPECT_EQ(run_page(page("zzzzzzzab")), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(bytes(18012), "abcdefgh.com");
}

// 20652: the window at the end of the scan text, then the five words before the script's end.
TEST_F(LaterRulesTest, WindowAtTheEnd) {
    // The whole script is passed to sized as the tail, so the filler goes in front of it and the
    // words keep their distance to the end at any page size.
    const std::string tail = "<script>" + words({1327, 1233, 1482, 1233, 150}) + "</script></html>";
    const std::string page = "<html><p>x</p>" + tail;
    EXPECT_EQ(run_page(sized(page, tail.size(), 3000), 10030), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20652}));
    EXPECT_EQ(list->head->name_class, 51);
    EXPECT_EQ(run_page(sized(page, tail.size(), 3000)), STATUS_OK);  // without the flag
    EXPECT_FALSE(reported(20652));
    EXPECT_EQ(run_page(sized(page, tail.size(), 500), 10030), STATUS_OK);  // no window
    EXPECT_FALSE(reported(20652));
}

// 20771: the div text against a third of the scan below 600 bytes, a half above; 600 never.
TEST_F(LaterRulesTest, RefreshDivAroundSixHundredBytes) {
    // The page is padded with spaces at its end to n bytes, so the length of the div text and the
    // size of the scan can be varied independently.
    const auto page = [](i32 text, i32 n) {
        const std::string content = "0;url=http://x.example/" + run('a', 40) + w(91);
        std::string out = "<meta name=a><meta http-equiv=\"" + w(959) + "\" content=\"" + content +
                          "\"><div style=\"" + w(100) + "\">" + run('t', text) + "</div>";
        return out + run(' ', n - static_cast<i32>(out.size()));
    };
    const struct {
        i32 text, size;
        // With 599 bytes a third is about 200, so 250 bytes of text fire. With 601 bytes a half is
        // about 300, so 250 fail and 350 fire. At exactly 600 neither length fires.
        bool fires;
    } cases[] = {{250, 599, true}, {250, 600, false}, {350, 600, false}, {250, 601, false}, {350, 601, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size * 1000 + c.text);
        // Guards the helper: if the markup alone were longer than the wanted size, run would add
        // nothing and the case would test the wrong side of the bound.
        ASSERT_EQ(page(c.text, c.size).size(), static_cast<size_t>(c.size));
        EXPECT_EQ(run_page(page(c.text, c.size)), STATUS_OK);
        EXPECT_EQ(reported(20771), c.fires);
    }
}

// 20817: a refresh to a query beginning with d2 word 571 with an '@' after it.
TEST_F(LaterRulesTest, RefreshToAnAddress) {
    const auto page = [](const std::string& query) {
        const std::string content = "0;url=http://abcdefghijkl.example/x?" + query + "&u=a@b.example/" + run('z', 10);
        const std::string out = "<html><meta http-equiv=\"" + w(959) + "\" content=\"" + content + "\"></html>";
        return sized(out, 7, 400);
    };
    EXPECT_EQ(run_page(page(w2(571) + "1")), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20817}));
    EXPECT_EQ(run_page(page("pagx=1")), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(run_page(page(w2(571) + w2(162))), STATUS_OK);  // d2 word 162 ends the rule
    EXPECT_TRUE(codes().empty());
}

// 21095: the script nodes walked back from the closing body tag are at most ten.
TEST_F(LaterRulesTest, ScriptsBeforeTheClosingBody) {
    // The telling script comes first and is the farthest from the closing body tag. Start and end
    // tags both count as nodes: with 4 plain scripts its start tag is the tenth node back (5
    // elements of 2 tags), with 5 it is the twelfth and out of reach.
    const auto page = [](i32 plain) {
        std::string out = "<html><body><p>" + run('x', 1100) + "</p><script src=\"/abcdefghijklmnop/page" +
                          w2(289) + "/app.js\"></script>";
        for (i32 i = 0; i < plain; ++i) out += "<script src=\"a.js\"></script>";
        return out + "</body></html>";
    };
    EXPECT_EQ(run_page(page(4)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{21095}));
    EXPECT_EQ(run_page(page(5)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// 21056: one meta tag that is most of the page, its content opening with d2 word 384.
TEST_F(LaterRulesTest, MetaContentOpening) {
    const auto page = [](const std::string& first) {
        // The content holds over 300 bytes in a page padded to 600, which makes the meta tag more
        // than half of it.
        const std::string out = "<html><head><meta content=\"" + first + run('c', 300) +
                                "\"></head><body></body></html>";
        return sized(out, 7, 600);
    };
    std::string opening = "x";
    opening += w2(384);
    EXPECT_EQ(run_page(page(opening)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{21056}));
    // The word is still in the content but starts 50 bytes in instead of 1, so its position alone
    // stops the report.
    EXPECT_EQ(run_page(page(run('x', 50) + w2(384))), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// 20669: spans with an id that cover the page but for less than 8192 bytes; the distances come
// from the document, the page is then padded after the last span to the size that decides.
TEST_F(LaterRulesTest, SpansCoveringThePage) {
    std::string spans;
    for (i32 i = 0; i < 16; ++i) spans += "<p></p>";
    for (i32 i = 0; i < 4; ++i) spans += "<span id=s" + std::to_string(i) + ">" + run('t', 29000) + "</span>";
    // The spans are parsed once without filler. The filler is later added behind the last span, so
    // the offsets measured here also hold for the padded pages.
    set_page("<html>" + spans);
    i64 sum = 0;
    // Adds up, for each span start tag, the distance to the next span tag, which on this page is
    // its own end tag. End tags are skipped, or the gaps between spans would be counted too.
    for (const HtmlNode* e = html_tag_first(document, 97); e; e = html_tag_next(e))
        if (html_node_type(e) == DOC_NODE_START_TAG)
            sum += html_node_text_offset(html_tag_next(e)) - html_node_text_offset(e);
    ASSERT_GT(sum, 110000);
    const auto page = [&](i64 n) {
        // The 6 is the length of "<html>"; with it and the spans subtracted, the page comes out at
        // exactly n bytes.
        return "<html>" + spans + run('.', static_cast<i32>(n) - 6 - static_cast<i32>(spans.size()));
    };
    // At sum + 8192 the uncovered part is exactly 8192 bytes and the rule stays silent; one byte
    // less and it fires.
    EXPECT_EQ(run_page(page(sum + 8192)), STATUS_OK);
    EXPECT_FALSE(reported(20669));
    EXPECT_EQ(run_page(page(sum + 8191)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20669}));
    EXPECT_EQ(list->head->name_class, 27);
}

TEST_F(LaterRulesTest, ShortFormsFire) {
    // 20673: one script whose php src has a 20-byte host and a query of d2 word 312.
    const std::string src = "http://" + w2(255) + "1234.com/a.php?u=" + w2(312) + run('q', 40);
    const std::string p20673 = "<html><script title=" + run('x', 30) + " src=\"" + src + "\"></script><p>x</p></html>";
    // The same page is scanned with and without flag 10030, so the flag alone decides between the
    // report and silence.
    EXPECT_EQ(run_page(sized(p20673, 7, 800), 10030), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20673}));
    EXPECT_EQ(run_page(sized(p20673, 7, 800)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // 20897: one link to a host beginning with d2 word 120 among bold text.
    const std::string p20897 = "<html><a href=\"http://" + w2(120) +
                               "example.com/\">x</a><b>1</b><b>2</b><b>3</b><p></p><p></p></html>";
    EXPECT_EQ(run_page(sized(p20897, 7, 500)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20897}));
    // Only the filler grows, from a 500-byte page to one of 3001; the link and the bold text are
    // unchanged, so the page size ends the rule.
    EXPECT_EQ(run_page(sized(p20897, 7, 3001)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// 21058: the fingerprint of the first 1024 bytes of a long link href.
TEST_F(LaterRulesTest, LinkFingerprint) {
    std::string head;
    // forge_hash keeps the 1020-byte prefix and appends four bytes that bring the hash to the
    // wanted value. Those bytes cannot be chosen, so prefixes of other letters are tried until
    // they hold no quote, angle bracket or ampersand, which the parser could take as the end of
    // the href or as an entity.
    for (char c = 'a'; c <= 'z' && head.empty(); ++c) {
        const std::string forged = forge_hash(run(c, 1020), 0xB0EBBDD2u);
        if (forged.substr(1020).find_first_of("\"<>&") == std::string::npos) head = forged;
    }
    ASSERT_FALSE(head.empty());
    const auto page = [&](const std::string& first) {
        // The forged bytes must open the href, since the hash covers its first 1024 bytes; the
        // 65600 bytes behind them only make it long.
        std::string out = "<html><head><title>" + run('t', 15) + "</title><link href=\"" + first + run('h', 65600) +
                          "\"><meta a=1><meta a=2><meta a=3><meta a=4></head><body>";
        return sized(out + "</body></html>", 14, 110000);
    };
    EXPECT_EQ(run_page(page(head)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{21058}));
    std::string other = head;
    // Picks a letter that differs from the current one whichever prefix was chosen, so the first
    // hashed byte is sure to change while the length stays the same.
    other[0] = 'z' == other[0] ? 'y' : 'z';
    EXPECT_EQ(run_page(page(other)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// 20652's second site: the window taken afresh from word 1196, the first site's distance too long.
TEST_F(LaterRulesTest, WindowSecondSite) {
    const std::string tail = "<script>" + words({934, 1233, 934, 540}) + run('s', 120) + "</script></html>";
    const std::string page = "<html><p>x</p>" + tail;
    EXPECT_EQ(run_page(sized(page, tail.size(), 3000), 10030), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20652}));
}

// 21037: the fingerprint at the second marked '/' of a long style text.
TEST_F(LaterRulesTest, StyleFingerprint) {
    std::string span;
    for (char c = 'a'; c <= 'z' && span.empty(); ++c) {
        std::string prefix = "/";
        prefix += w2(556);
        // Fills up to 4092 bytes whatever the length of the word, so that the four forged bytes
        // end the span at 4096.
        prefix += run(c, 4092 - static_cast<i32>(prefix.size()));
        const std::string forged = forge_hash(prefix, 0xEF5A1C99u);
        // A '<' in the forged bytes could start the closing tag and cut the style text short; such
        // a prefix is dropped and the next letter tried.
        if (forged.substr(4092).find('<') == std::string::npos) span = forged;
    }
    ASSERT_EQ(span.size(), 4096u);
    const auto page = [&](const std::string& style) {
        std::string out = "<html><form action=\"http://x.example/abc" + w2(440) + "\"></form><img src=a>";
        for (i32 i = 0; i < 20; ++i) out += "<p></p>";
        // The slash in "a/" with d2 word 327 is the first marked one. The span brings its own
        // slash with d2 word 556, which makes its first byte the second one, where the hash
        // begins.
        out += "<style>a/" + w2(327) + "b" + style + run('y', 64000) + "</style>";
        return sized(out + "</html>", 7, 80000);
    };
    EXPECT_EQ(run_page(page(span)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{21037}));
    std::string other = span;
    // One changed byte inside the hashed 4096 is enough to lose the match; the choice between two
    // letters makes sure that it really changes.
    other[100] = other[100] == 'q' ? 'r' : 'q';
    EXPECT_EQ(run_page(page(other)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// A count of zero or less gives an empty string.
std::string repeat(const std::string& piece, i32 n) {
    std::string out;
    for (i32 i = 0; i < n; ++i) out += piece;
    return out;
}

// One row of the table below: name labels a failure, and page is the text already padded to its
// final size. A code other than 0 must be the only finding and carry class 38.
struct LaterCase {
    const char* name;
    std::string page;
    u32 code;  // 0: nothing
};

// The pages are built without filler first and padded in the table, since the size belongs to the
// case: the page for 20875 fires at 22000 bytes and not at 19999.
TEST_F(LaterRulesTest, ShortFormsTable) {
    const std::string bank_link = "<a href=\"http://my" + w2(435) + ".example/" + run('x', 90) + "\">x</a>";
    const std::string p20731 = "<html>" + bank_link + "<a href=\"#\">y</a></html>";
    // Keeps the path length and the second link of the firing page and changes the host, which no
    // longer contains d2 word 435.
    const std::string p20731_miss = "<html><a href=\"http://mybankin.example/" + run('x', 90) +
                                    "\">x</a><a href=\"#\">y</a></html>";
    const std::string p20875 = "<html><link href=\"" + w2(445) + "a@b.example\"><link><link>" +
                               repeat("<a>x</a>", 11) + "<form>" + repeat("<option>", 260) + "</form></html>";
    const std::string p20923 = "<html><title>" + w2(481) + " center</title><form action=\"http://x.example" +
                               w2(100) + ".html\"></form><form></form><form></form><img><img><img><button></button>" +
                               repeat("<p></p>", 270) + "</html>";
    const std::string p20927 = "<html><title>" + run('t', 20) + " the " + w2(215) + "</title><form action=\"http://x" +
                               ".example/abcdefg" + w2(440) + "\"></form><img><img>" + repeat("<p></p>", 110) +
                               "</html>";
    const std::string p21080 = "<html><form></form><img src=\"http://x.example" + w2(288) + "a.gif\" title=\"" +
                               run('t', 200) + "\">" + repeat("<div></div>", 12) + repeat("<p></p>", 10) + "</html>";
    const std::string p20792 = "<html><title>" + w2(303) + " " + w2(516) + "</title><a href=\"http://" + w2(292) +
                               ".example.com/\">x</a>" + repeat("<p></p>", 15) + "</html>";
    // 20845: a title whose last five bytes are d2 word 420, and a elements whose hrefs begin with d2
    // words 303 and 1 and end with word 440.
    const std::string a20845 = "<a href=\"" + w2(303) + w(440) + "\">x</a><a>x</a>";
    const std::string p20845 = "<html><title>abcd" + w2(420) + "</title>" + a20845 + "<a href=\"" + w2(1) + w(440) +
                               "\">x</a>" + repeat("<p></p>", 14) + "</html>";
    // An "x" in front of d2 word 1 means that the second href no longer begins with it, though it
    // still ends with word 440. One matching href of the two is not enough.
    const std::string p20845_one = "<html><title>abcd" + w2(420) + "</title>" + a20845 + "<a href=\"x" + w2(1) +
                                   w(440) + "\">x</a>" + repeat("<p></p>", 14) + "</html>";
    const std::string p20814 = "<html><title>" + w2(58) + " center</title><script src=\"http://x.example/" + w2(336) +
                               ".js\"></script>" + repeat("<script></script>", 10) + repeat("<p></p>", 40) + "</html>";
    const std::string p20796 = "<html><title>" + w2(320) + " " + w2(303) + " " + w2(516) +
                               "</title><base href=\"http://" +
                               w2(292) + ".example.com/\"/>" + repeat("<p></p>", 20) + "</html>";
    // The filler after word 167 shrinks as the word grows, so d2 word 267 starts at offset 14 (6
    // bytes of "abcd=x" plus 8) as long as word 167 has at most 8 bytes.
    std::string c21050 = "abcd=x" + w(167) + run('a', 8 - static_cast<i32>(w(167).size())) + w2(267);
    // Brings the content to 450 bytes regardless of the word lengths before it.
    c21050 += run('c', 450 - static_cast<i32>(c21050.size()));
    const std::string p21050 = "<html><head><link href=\"" + w(780) + ":" + run('d', 60) + "\" title=\"" + run('t', 40) +
                               "\"><meta content=\"" + c21050 + "\"></head><body></body></html>";
    // Word 761 stands directly behind the host here. The near miss in the table inserts 50 bytes
    // in front of it and leaves the rest as it is.
    const std::string p21089 = "<html><title>" + w2(549) + " now</title><script src=\"http://x.example/" + w(761) +
                               run('s', 4200) + "\"></script><script></script><img><img><img>" +
                               repeat("<div></div>", 5) + repeat("<p></p>", 10) + "</html>";
    const std::string p20773 = "<html><title>your " + w2(246) + " center</title><a href=\"http://" + w2(246) +
                               ".com/abcdefghijklmnopqrstu.html\">x</a>" + repeat("<a>x</a>", 99) +
                               repeat("<p></p>", 160) + "</html>";
    const std::string p20797 = "<html><title>" + w2(320) + " " + w2(516) + " check</title><meta http-equiv=\"" + w(959) +
                               "\" content=\"0;url=http://" + w2(223) + ".example.com/" + run('u', 20) + "\"/>" +
                               repeat("<p></p>", 14) + "</html>";
    // A shop page: 120 options, 16 a and 8 img tags (start and end tags both count), and `pictures`
    // links holding an img whose alt holds d2 word 559 and whose src holds 505.
    const auto shop = [](i32 pictures) {
        const std::string picture = "<a href=\"#\"><img alt=\"" + w2(559) + " it\" src=\"/" + w2(505) + ".png\"></a>";
        // Three pictures and five plain links make 8 a elements, so 16 tags; two pictures make 7,
        // so 14. The plain images fill up to 8, which keeps the img count the same in both cases.
        return "<html><title>" + w2(367) + "</title><form><select>" + repeat("<option>x", 120) +
               "</select></form>" + repeat(picture, pictures) + repeat("<a href=\"#\">y</a>", 5) +
               repeat("<img src=\"/p.png\">", 8 - pictures) + "</html>";
    };
    const LaterCase cases[] = {
        {"21050", sized(p21050, 7, 800), 21050},
        {"20633", sized(shop(3), 7, 40000), 20633},
        {"20633 two pictures", sized(shop(2), 7, 40000), 0},
        {"21089", sized(p21089, 7, 9000), 21089},
        {"21089 word late in the src", sized(std::string(p21089).replace(p21089.find(w(761)), 0, run('z', 50)), 7, 9000),
         0},
        {"20773", sized(p20773, 7, 20000), 20773},
        {"20797", sized(p20797, 7, 140000), 20797},
        {"20814", sized(p20814, 7, 9000), 20814},
        {"20814 few elements", sized("<html><title>" + w2(58) + " center</title>" + repeat("<script></script>", 11) +
                                         "</html>", 7, 9000), 0},
        {"20796", sized(p20796, 7, 20000), 20796},
        {"20731", sized(p20731, 7, 3000), 20731},
        {"20731 other host", sized(p20731_miss, 7, 3000), 0},
        {"20875", sized(p20875, 7, 22000), 20875},
        {"20875 too short", sized(p20875, 7, 19999), 0},
        {"20923", sized(p20923, 7, 40000), 20923},
        {"20927", sized(p20927, 7, 40000), 20927},
        {"21080", sized(p21080, 7, 6000), 21080},
        {"21080 with a title", sized("<title>t</title>" + p21080, 7, 6000), 0},
        {"20792", sized(p20792, 7, 4000), 20792},
        {"20845", sized(p20845, 7, 2000), 20845},
        {"20845 without the href of word 1", sized(p20845_one, 7, 2000), 0},
    };
    for (const LaterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_page(c.page), STATUS_OK);
        if (c.code == 0) {
            EXPECT_TRUE(codes().empty());
        } else {
            // Comparing the whole vector also fails a case in which a second rule fires on the
            // same page.
            EXPECT_EQ(codes(), (std::vector<u32>{c.code}));
            // The null check lets a case without any finding fail with a message instead of
            // crashing the test.
            EXPECT_EQ(list->head ? list->head->name_class : 0, 38);
        }
    }
}

// 21110: the fingerprint 16384 bytes after a marked '/' of a huge style text.
TEST_F(LaterRulesTest, HugeStyleFingerprint) {
    std::string span;
    for (char c = 'a'; c <= 'z' && span.empty(); ++c) {
        // Here the hashed span needs no word at its start, since the slash that marks it lies far
        // in front; only a '<' among the forged bytes has to be avoided.
        const std::string forged = forge_hash(run(c, 4092), 0xD8307D1Bu);
        if (forged.substr(4092).find('<') == std::string::npos) span = forged;
    }
    ASSERT_EQ(span.size(), 4096u);
    const auto page = [&](const std::string& at) {
        std::string style = "a/" + w2(327);
        // The marked slash is at index 1 of the style, so the filler runs up to index 16385 and
        // the span begins exactly 16384 bytes after the slash.
        style += run('s', 1 + 16384 - static_cast<i32>(style.size())) + at + run('s', 120000);
        return "<html><head><title>" + w2(320) + " account here</title><style>" + style +
               "</style></head></html>";
    };
    EXPECT_EQ(run_page(page(span)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{21110}));
    EXPECT_EQ(run_page(page("q" + span.substr(1))), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// 21140: thousands of spans, late scripts ending in a .js one, a style naming d2 word 545 near 90.
TEST_F(LaterRulesTest, SpansAndALateScript) {
    const auto page = [](const std::string& rule) {
        std::string style = rule;
        // Both variants of the rule text are padded to 3000 bytes, so the extra spaces in the
        // second one do not change the length of the style.
        style += run('s', 3000 - static_cast<i32>(style.size()));
        return "<html><head><title>" + w2(320) + " bank online</title><style>" + style + "</style></head><body>" +
               repeat("<span></span>", 2100) + "<p>" + run('t', 80000) + "</p>" +
               repeat("<script></script>", 5) + "<script src=\"http://x.example/app.js\"></script></body></html>";
    };
    std::string rule = w2(545);
    rule += "{" + w2(90) + "}";
    EXPECT_EQ(run_page(page(rule)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{21140}));
    std::string far = w2(545);
    // The same two words are present, but 30 spaces now separate them, so their distance is what
    // silences the rule.
    far += "{" + run(' ', 30) + w2(90) + "}";
    EXPECT_EQ(run_page(page(far)), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// 20634 and 20635 read flag 10022 with the page shape of a mail or account form.
TEST_F(LaterRulesTest, FormPagesWithTheFlag) {
    const std::string p20634 = "<html><form action=\"/a" + w2(440) + "\"><select>" +
                               repeat("<option>" + w2(333) + "</option>", 5) + "</select></form><form><select>" +
                               repeat("<option>", 80) + "</select></form>" + repeat("<a>x</a>", 13) +
                               "<img><img><img></html>";
    // The page is identical in the run below without flag 10022, so the flag decides.
    EXPECT_EQ(run_page(sized(p20634, 7, 12000), 10022), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20634}));
    EXPECT_EQ(run_page(sized(p20634, 7, 12000)), STATUS_OK);
    EXPECT_TRUE(codes().empty());

    const std::string title = "please " + w2(303) + " " + w2(320) + " account";
    // The form action repeats the title word for word and adds d2 word 440; the title is built
    // once so that the two cannot drift apart.
    const std::string p20635 = "<html><title>" + title + "</title><form action=\"" + title + w2(440) + "\"></form>" +
                               repeat("<div></div>", 25) + "<img>" + repeat("<a>x</a>", 2) +
                               repeat("<input>", 10) + "<span></span></html>";
    EXPECT_EQ(run_page(sized(p20635, 7, 12000), 10022), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20635}));
    // Replacing zero characters inserts: eleven bytes go between the copied title and d2 word 440
    // in the action. The flag is set again in this run, so the longer action alone stops the
    // report.
    const std::string longer = std::string(p20635).replace(p20635.find(w2(440)), 0, run('x', 11));
    EXPECT_EQ(run_page(sized(longer, 7, 12000), 10022), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

// 20871: a style over half the page, images carrying large inline sources and one telling img tag.
TEST_F(LaterRulesTest, LargeInlineImages) {
    const auto page = [](i32 images) {
        std::string out = "<html><head><style>" + run('s', 70000) + "</style></head><body><img alt=\"" + w2(541) +
                          "\">";
        for (i32 i = 0; i < images; ++i) out += "<img src=\"data:" + run('d', 4000) + "\">";
        // The page is padded to 120000 bytes for either number of images, so the 70000-byte style
        // stays above half of it and only the total of the inline sources changes, from 5 times
        // 4000 bytes to 4 times.
        return sized(out + repeat("<p></p>", 14) + "</body></html>", 14, 120000);
    };
    EXPECT_EQ(run_page(page(5)), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{20871}));
    EXPECT_EQ(run_page(page(4)), STATUS_OK);  // 16000 bytes of sources
    EXPECT_TRUE(codes().empty());
}

}  // namespace
