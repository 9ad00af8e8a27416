// Common rule function 6, rules 1-75: firing texts with the shipped words, the near misses where a
// boundary decides, the report protocol and the frame's guards.
#include <functional>

#include "module/features.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Fixture for calling rules_common_set6 on a hand-made state. A test builds the texts with
// set_text, set_texts or set_page, then sets the feature values its rule depends on, then calls
// run() and reads the outcome with codes() or class_of(). The state outlives run(), so a second
// run() sees the same texts and features and starts with a new list.
class CommonRules6Test : public RuleScanTest {
protected:
    // Walks the list from its head and returns the class of the first entry with this code. The -1
    // for an absent code equals no class expected in this file, so a class check also fails when
    // the report is missing.
    i32 class_of(u32 code) const {
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        return -1;
    }
    // ASSERT_EQ leaves just this helper when it fails, not the calling test: the failure is
    // recorded, but the case still goes on to run the rules.
    void set_number(u32 id, i32 value) { ASSERT_EQ(features_set_number(features, id, value), STATUS_OK); }
    // The argument order is not the id order: digits go to 15011, letters to 15010 and punctuation
    // to 15012. So set_counts(0, 15000, 0) stores 15000 under 15010.
    void set_counts(i32 digits, i32 letters, i32 punct) {
        set_number(15011, digits);
        set_number(15010, letters);
        set_number(15012, punct);
    }
    // Every feature the rules read back to 0.
    void clear_features() {
        // The cases of a table share one fixture, so without this a value such as the 95 that case
        // "59" puts in 15013 would still be there for the next case. It covers numbers; the bytes
        // stored under 18002 by set_title are not touched here.
        for (u32 id : {15010u, 15011u, 15012u, 15013u, 15014u, 15015u, 15038u}) set_number(id, 0);
    }
    // Stores the text directly under the feature, with its length passed along, so a test can
    // choose the title without writing it into a page.
    void set_title(const std::string& title) {
        ASSERT_EQ(features_set_bytes(features, 18002, reinterpret_cast<const u8*>(title.data()),
                                     static_cast<u32>(title.size()), services),
                  STATUS_OK);
    }
    // Runs the function on a fresh list: its status.
    Status run() {
        // A new list for each call keeps the reports of an earlier run out of codes(). Tests that
        // call run() twice over one text, for instance around suppress(), depend on it.
        fresh_list();
        return rules_common_set6(&state, list);
    }
};

// Shorthand for the words of the dictionary that word() uses by default. Words of dictionary 2 are
// written with word2() throughout, and the same id gives a different entry there.
std::string w(i32 id) { return word(id); }
std::string sp(i32 n) { return std::string(static_cast<size_t>(n), ' '); }
// The count must not be negative, here and in sp(): the cast would turn -1 into the largest size_t
// and std::string would throw. Callers that pass a difference, such as 500 minus a message's size,
// have to keep it at 0 or above.
std::string ch(i32 n, char c) { return std::string(static_cast<size_t>(n), c); }

// A case: its state made by `setup`, then the codes the function reports, in list order.
struct Case {
    // Labels the failure messages and nothing else; the number in it is the rule's, the rest tells
    // variants of one rule apart.
    const char* rule;
    // Held as a function so that the loop can run it after clear_features(); a state built while
    // the table is initialised would be overwritten by the next row.
    std::function<void()> setup;
    // Compared with the whole list, so an additional report fails the case as much as a missing
    // one. An empty vector means that nothing may be reported.
    std::vector<u32> codes;
    // Checked by the firing table alone. The near-miss loop does not look at it, which is why its
    // rows with no codes carry 0.
    i32 name_class;  // of the first code
};

// ---- Texts ------------------------------------------------------------------------------------

// 2: the chain, its end tag at 280, then `src` with a quoted stretch of `body` up to ')'.
std::string rule2_text(const std::string& body) {
    // The quote before `body` has no partner: the stretch is ended by the ')' straight after it.
    // The body can therefore be varied without moving anything that stands before offset 300.
    return compose(1200, {{0, words({1494, 853, 1196, 1278})},
                          {60, words({168, 27, 1407, 853, 1407, 656, 236, 1494, 853})},
                          {280, w(784)},
                          {300, w(27) + "'" + body + ")"}});
}
// Gives n - 1 bytes. For n = 400 and 3 spaces that is 3 spaces and 396 bytes of "1." repeated, 399
// in all, or 400 together with the opening quote of rule2_text. The spaces decide the outcome:
// none gives 20565, three give 20637, five give no report.
std::string digits_body(i32 n, i32 spaces) { return ch(spaces, ' ') + fill("1.", n - 1 - spaces); }

// 3: the chain after 90 '%', the window holding `inside`.
std::string rule3_text(const std::string& inside, char first = '.') {
    std::string t = compose(400, {{0, ch(90, '%')},
                                  {100, words({1494, 853, 1521, 715, 1691}) + inside},
                                  {250, w(1521)}});
    // Overwrites the first of the 90 '%', so 89 are left at offsets 1 to 89. The '#' near miss
    // differs from the firing case "3 neither" in this one byte, which shows that the byte alone
    // holds the report back.
    t[0] = first;
    return t;
}

// 19: `gap` bytes between the two quotes after word 984.
std::string rule19_text(i32 gap) {
    // Word 540 has a fixed offset, so changing `gap` moves nothing but the closing quote. With 64
    // bytes the rule reports; 63 and 65 are the misses on either side.
    return compose(300, {{0, words({1501, 135, 984}) + "'" + ch(gap, '.') + "'"}, {108, w(540)}});
}

// 20: x at 100, the forged span from x + 20, the chain from `chain_at`.
std::string rule20_text(i32 chain_at, u32 target) {
    // forge_hash adds four bytes to what it is given, so the 146 dots become a span of 150 bytes,
    // offsets 120 to 269. Its fingerprint is then `target`, and a chain placed from 600 on stays
    // clear of it.
    return compose(1500, {{100, w(1501)},
                          {120, forge_hash(ch(146, '.'), target)},
                          {chain_at, words({656, 853, 1407, 1494})},
                          {1420, w(1407)}});
}

// 24: the statement from word 189 to ';' of `units` ten-byte units.
std::string rule24_text(i32 units) {
    // One unit, "(12+3)+4,a", is ten bytes. 60 units make 600 bytes and the rule reports; 102
    // units make 1020, which with word 189 and the space reach the 1024-byte near miss. The
    // statement starts after offset 30 and still ends inside the 1500 bytes.
    return compose(1500, {{30, words({168, 491, 236}) + w(189) + " " + repeated("(12+3)+4,a", units) + ";"}});
}

// 14: from word 1181 a span of `d` bytes of the given byte counts, the rest digits, then word 1269.
std::string rule14_span(i32 d, i32 dollars, i32 plus, i32 dots, i32 unders, i32 bangs) {
    // `d` counts from the start of word 1181 up to, but not including, word 1269, so the word's
    // own bytes are part of the span.
    std::string s = w(1181);
    s += ch(dollars, '$') + ch(plus, '+') + ch(dots - 1, '.') + ch(unders, '_') + ch(bangs, '!');
    // The digits fill whatever is left of `d`, so the word and the runs together must not exceed
    // it. For 2000, 800, 300, 240, 600, 51 the runs take 800 + 300 + 239 + 600 + 51 = 1990 bytes,
    // which leaves 10 for word 1181 and the digits.
    s += fill("0123456789", d - static_cast<i32>(s.size()));
    return s + w(1269);
}
// The span starts at 100 and needs 2000 bytes plus word 1269, so `length` has to be larger than
// that. The 3000 used by the callers leaves filler behind it.
std::string rule14_first(i32 length) { return compose(length, {{100, rule14_span(2000, 800, 300, 240, 600, 51)}}); }

// 1: a page whose one script holds the chains.
std::string rule1_page() {
    const std::string script =
        cat({w(168), sp(80), words({491, 821, 1354, 512, 1170, 1431, 1552, 740, 851}), w(193)});
    // The title element holds just "t". The title text that decides rule 1 is put under feature
    // 18002 by the case itself, through set_title.
    return cat({"<html><head><meta charset=utf-8><title>t</title></head><body><form></form><script>", script,
                "</script></body></html>"});
}

// 9: the words of the space profile with chain 1 of 20664, in a text of spaces.
std::string rule9_script(i32 length) {
    // Twenty copies of word 1501 come first and six of word 168 stand before 1561. The 20664 chain
    // is the piece at offset 100; rule9_page leaves words out of that piece to get to 20665
    // instead.
    return compose(length, {{0, repeated(w(1501) + " ", 20)},
                            {100, words({827, 1031, 1444, 473, 1407, 512})},
                            {300, cat({repeated(w(168) + " ", 6), w(1561)})}},
                   ' ');
}
// 9: the same words far from each other (no chain of 20664) in a page whose `div` holds 40000 bytes,
// after a `span` of `span_bytes` bytes when that is above 0.
std::string rule9_page(i32 span_bytes) {
    // The repeats at 0 and 300 are those of rule9_script, but the piece at 100 keeps 827 and 1444
    // and drops the four other words. That leaves the decision to the page's elements.
    const std::string script = compose(1000, {{0, repeated(w(1501) + " ", 20)},
                                              {100, words({827, 1444})},
                                              {300, cat({repeated(w(168) + " ", 6), w(1561)})}},
                                       ' ');
    std::string page = "<html><body><p>x</p><b>y</b>";
    // With 0 there is no `span` element at all, not an empty one. That page reports 20665; with a
    // `span` of 2000 bytes before the same `div` nothing is reported.
    if (span_bytes > 0) page += cat({"<span>", ch(span_bytes, '.'), "</span>"});
    return cat({page, "<div>", ch(40000, '.'), "</div><script>", script, "</script></body></html>"});
}

// 16: the codes of `message` (500 bytes) after word 329, one of them replaced by `odd` when given.
std::string rule16_text(const std::string& odd = "") {
    std::string message = word2(446) + " " + word2(105) + " " + word2(378) + " " + word2(375) + " ";
    // Pads the message to exactly 500 bytes. The four words and their spaces must take no more
    // than that, or the count passed to ch() would be negative.
    message += ch(500 - static_cast<i32>(message.size()), 'a');
    std::string codes;
    for (size_t i = 0; i < message.size(); ++i) {
        if (i) codes += ",";
        // The cast through u8 keeps bytes above 127 positive, so they are written as 128 to 255.
        // `odd` takes the place of the first code: 4294967398 is 4294967296 + 102, so a sum that
        // wrapped at 32 bits would read it as the ordinary code 102. The near miss expects no
        // report for it.
        codes += (i == 0 && !odd.empty()) ? odd : std::to_string(static_cast<int>(static_cast<u8>(message[i])));
    }
    // A code takes at most three digits and a comma, so 500 of them need no more than 2000 bytes
    // and the list ends well before the ten commas at 2400.
    return compose(2500, {{0, cat({w(329), codes, ")"})}, {2400, ch(10, ',')}});
}

// 17, 36: a script record with a .js source named after word 1233, then `script`.
std::string js_source_page(const std::string& script) {
    // The first script has a source and no body, and the second a body and no source, so a rule
    // that needs both has to combine two script records of the same page.
    return cat({"<html><script src=\"http://h.com/", w(1233), "x.js\"></script><script>", script, "</script></html>"});
}

// 25: the chain before a quoted stretch whose first 200 bytes are forged to `target`.
std::string rule25_text(u32 target) {
    const std::string chain = words({981, 512, 1285, 512, 1285, 236, 236, 1561, 656});
    // The quoted stretch is 350 bytes: 196 dots and four forged bytes, then 150 more dots outside
    // the fingerprint. The target 0x5da3bd28 reports 20710, while the next value, 0x5da3bd29,
    // reports nothing.
    const std::string tail = cat({w(1494), "('", forge_hash(ch(196, '.'), target), ch(150, '.'), "'"});
    return compose(1400, {{100, words({1031, 512, 512})}, {750, cat({chain, tail})}});
}

// 35: a page with a title, a script and two buttons whose `onclick` values hold the words.
std::string rule35_page(i32 buttons) {
    const std::string script = compose(300, {{0, words({1031, 985, 701})}, {250, w(164)}});
    const std::string value = cat({w(985), w(1039), ch(55, '.')});
    std::string page = cat({"<html><head><title>", word2(377), " ", word2(355), "</title></head><body><script>",
                            script, "</script>"});
    // Every button carries the same value, so the two cases differ in the number of matching
    // elements alone: two buttons report 20743, one reports nothing.
    for (i32 i = 0; i < buttons; ++i) page += cat({"<button onclick=\"", value, "\">b</button>"});
    return cat({page, ch(1200, '.'), "</body></html>"});
}

// 47: the chains of the script of a page whose `script` has the language value.
std::string rule47_page(const std::string& language) {
    // The script is identical for both callers, so the language value by itself decides: one that
    // begins with dictionary-2 word 482 reports 20794, another value reports nothing.
    const std::string script =
        compose(4500, {{0, cat({repeated(w(791) + " ", 4), w(811)})},
                       {150, w(298)},
                       {170, words({612, 1387, 136, 136, 619, 21, 619, 21, 619})},
                       {500, words({1387, 1036, 1702, 670})},
                       {600, repeated(words({619, 21}), 12)},
                       {1300, repeated(w(1025) + " ", 5)}});
    return cat({"<html><body><script language=\"", language, "\">", script, "</script></body></html>"});
}

// 49, 50: the shared conditions with 1345 after 1272 and 1031 after it.
std::string rule49_text() {
    // The two pieces at 700 and 4750 are the ones the combined test for rules 49 and 50 adds to
    // rule50_text, to make both rules hold over one text.
    return compose(5000, {{200, words({1272, 1345, 1031, 1031, 1031})},
                          {400, words({448, 448, 1391, 800})},
                          {500, repeated(w(184) + " ", 10)},
                          {700, words({1592, 852, 1040, 1374, 440, 537, 251, 537})},
                          {4750, words({800, 780, 516})}});
}
// 50: three occurrences of 1031 carrying dictionary-2 words `a`, `b`, `c`, each with its window.
std::string rule50_text(i32 a, i32 b, i32 c) {
    // The three occurrences stand at 1000, 1600 and 2300, and the 1272 behind each at 1508, 2208
    // and 2908, so the windows are 508, 608 and 608 bytes long. The words inside differ per
    // window. With 575, 119 and 108 the rule reports; with 575 given twice it does not.
    return compose(4500, {{1000, cat({w(1031), "  ", word2(a), " "})},
                          {1100, words({184, 184, 980, 1347, 1584})},
                          {1508, w(1272)},
                          {1600, cat({w(1031), "  ", word2(b), " "})},
                          {1700, words({322, 448, 188, 188})},
                          {2208, w(1272)},
                          {2300, cat({w(1031), "  ", word2(c), " "})},
                          {2400, words({980, 1347, 1584})},
                          {2908, w(1272)},
                          {3000, words({980, 1345, 448})},
                          {3500, words({1391, 800, 800})},
                          {3700, repeated(w(184) + " ", 10)}});
}

// 55: the chains, then the call after 1031 and the same call after word 139.
std::string rule55_text() {
    // The names kxj and qzv are arbitrary, but the pieces at 500 and 700 share them: the first is
    // the plain call, the second has word 139 between the name and its bracket. Change them in
    // both places together.
    return compose(1000, {{0, words({139, 1025, 1025, 1025})},
                          {100, words({236, 1259, 21})},
                          {150, repeated(w(1387) + " ", 10)},
                          {210, words({619, 21, 619, 1387, 619, 21, 619, 1387, 21, 619})},
                          {500, cat({w(1031), "  kxj(qzv) ", w(811)})},
                          {700, cat({"kxj ", w(139), "(qzv) "})},
                          {900, words({491, 811})}});
}

// 58: the chain past 131072 in a text of single quotes, `amp` at the given offset when above 0.
std::string rule58_text(i32 amp) {
    std::string t = compose(140000, {{9000, words({1501, 656})}, {135000, words({236, 853, 1494})}}, '\'');
    // Offset 0 stands for "no '&'", so the first byte cannot be chosen. The callers pass 35000,
    // which blocks the report, and 135016 - 94208 = 40808, the first byte after the 8192 examined
    // ones, which does not. Those bytes are thus 32616 to 40807.
    if (amp > 0) t[static_cast<size_t>(amp)] = '&';
    return t;
}

// 61: four 1031 after s = 0, the second with dictionary-2 word 72 nine bytes on.
std::string rule61_text() {
    return compose(6000, {{100, words({1172, 236, 236, 236})},
                          {500, words({1031, 1031})},
                          {700, cat({w(1031), "   ", word2(72)})},
                          {1500, words({236, 1031, 1079, 656})},
                          {2000, repeated(w(1031) + " ", 4)},
                          {3500, w(314)}});
}

// 61: s = 978; three 1031 in s..a without word 72, the fourth at the end of the text followed by `tail`.
std::string rule61_end_text(const std::string& tail) {
    // compose() gives exactly 5000 bytes, so the last 1031 starts at 5000 and `tail` alone sets
    // its distance from the end. The six bytes "   .bi" give no report; the eleven bytes "
    // .bid...." give 20840.
    return cat({compose(5000, {{100, cat({words({1172, 236, 236, 236}), repeated(w(1031) + " ", 4)})},
                               {1000, w(1031)},
                               {1100, w(1031)},
                               {3000, words({236, 1031, 1079, 656})},
                               {4500, w(314)}}),
                w(1031), tail});
}

// 62: the words from word 134 to the chain near the end.
std::string rule62_text() {
    // Thirteen words open the text and the closing chain is at 1600 of 2000 bytes. The text is not
    // enough by itself: the case also sets feature 15038 to 47000.
    return compose(2000, {{0, words({134, 1327, 1507, 379, 440, 181, 219, 355, 1402, 1031, 574, 1444, 1444})},
                          {1600, words({1232, 1232, 1444})}});
}

// 64: a page whose first link before an image has the words in its `href`.
std::string rule64_page() {
    std::string page = cat({"<html><head><title>", word2(544), " account update now</title></head><body>"});
    // These ten links contain no image, so they must be passed over before the link that carries
    // the words is found.
    page += repeated("<a href=x>l</a>", 10);
    page += cat({"<a href=\"", w(259), w(985), w(854), ch(50, '.'), "\"><img src=\"", ch(5000, 'q'), "\"></a><img src=y>"});
    page += repeated("<p>x</p>", 40);
    page += cat({"<script>", words({854, 259, 259, 985, 985, 1039, 1039}), "</script>"});
    // Brings the page to 70000 bytes before its closing tags. The markup above, mostly the
    // 5000-byte image source, must stay shorter than that or the count would be negative.
    return cat({page, ch(70000 - static_cast<i32>(page.size()), '.'), "</body></html>"});
}

// 66, 69: word 934 twice with 540 after the second, in a text of '%' with the chain of rule 66.
std::string rule66_text(bool with69) {
    std::vector<TextPiece> pieces = {{300, words({1494, 853, 441, 1686})}, {400, w(407)}, {500, words({1494, 853})}};
    // The pieces for rule 69 are appended last although their offsets, 10 and 100, are the lowest:
    // a piece is placed by its offset and not by its position in the vector. With them the text
    // satisfies rules 66 and 69 together.
    if (with69) {
        pieces.push_back({10, words({934, 1233})});
        pieces.push_back({100, words({934, 540})});
    }
    return compose(1200, pieces, '%');
}

// 70: a page with one script: the counts, then the bracket after 314.
std::string rule70_page(const std::string& inside, bool closed = true) {
    // Sixteen assignments and the run after them give 16 + 5 = 21 '=' and as many ';', with 32
    // single quotes. With `closed` false the bracket at 700 gets no ')', and a scan for one runs
    // into the end of the script.
    const std::string script = compose(1200, {{0, cat({repeated(w(1501) + "='';", 16), "=====;;;;;"})},
                                              {700, cat({w(314), "(", inside, closed ? ")" : ""})}});
    return cat({"<script>", script, "</script>"});
}

// 75: a page with a form whose event value is the one script.
std::string rule75_page() {
    const std::string script = compose(500, {{50, w(448)},
                                             {150, cat({w(516), words({1544, 1079, 617, 1696})})},
                                             {400, words({370, 1088, 491, 448, 448, 1039, 101})}});
    // The page has no script element, so the value of `onclick` has to be picked up as a script
    // for the rule to see its words.
    return cat({"<html><body><form onclick=\"", script, "\"></form>", ch(600, '.'), "</body></html>"});
}

// One firing text for a rule or for one of its outcomes. Because the whole list is compared, a row
// also shows that no other rule of the function reports on that text.
TEST_F(CommonRules6Test, RulesFireWithTheirCodesAndClasses) {
    const Case cases[] = {
        {"2 definite", [&] { set_text(rule2_text(digits_body(400, 0))); }, {20565}, 27},
        {"2 suspicious", [&] { set_text(rule2_text(digits_body(400, 3))); }, {20637}, 5},
        {"3 word 572", [&] { set_text(rule3_text(w(1691) + " " + word2(572))); }, {20638}, 27},
        {"3 word 466", [&] { set_text(rule3_text(w(1691) + " " + word2(466))); }, {20711}, 51},
        {"3 neither", [&] { set_text(rule3_text(w(1691))); }, {20712}, 2},
        {"4",
         [&] {
             set_text(compose(600, {{100, words({1501, 1305, 916, 1700, 1451})}, {220, words({1232, 1305, 1305, 1305, 1305})}}));
         },
         {20639}, 27},
        {"5",
         [&] {
             // The first two texts are the same and hold word 202 with the two dictionary-2 words,
             // while the third is a different text with the chain. The rule has to find its parts
             // in separate texts.
             const std::string page = compose(250, {{0, word(202) + " " + word2(92) + " " + word2(509)}});
             set_texts(page, page, compose(100, {{0, words({116, 980, 1174, 1376})}}));
         },
         {20641}, 27},
        {"6",
         [&] {
             // Word 1501 occurs four times, once in the chain at 17000 and again at 17100, 17200
             // and 17300, all in the last 3000 bytes.
             set_text(compose(20000, {{10, words({1031, 1031})}, {17000, words({1501, 236, 1561})},
                                      {17100, w(1501)}, {17200, w(1501)}, {17300, w(1501)}}));
             set_number(15013, 90);
         },
         {20648}, 27},
        {"7",
         [&] {
             // The occurrences add up over the pieces: word 184 comes 16 + 1 = 17 times, 853 comes
             // 6 + 1 + 1 = 8 times and 1539 comes 1 + 2 + 1 = 4 times. Moving or dropping a piece
             // changes these sums.
             set_text(compose(5000, {{0, words({1539, 409})},
                                     {200, repeated(w(184) + " ", 16)},
                                     {300, repeated(w(853) + " ", 6)},
                                     {400, words({1539, 1539})},
                                     {1000, w(184) + " " + w(1539) + " " + word2(235) + " " + w(853) + " " + w(944)},
                                     {2000, words({853, 944})}}));
         },
         {20644}, 27},
        {"8",
         [&] {
             set_text(compose(20000, {{100, words({429, 503, 689, 656})}, {600, w(701)}, {1000, ch(30, '"')},
                                      {2000, w(1625)}},
                              ' '));
             // The letter count is set by hand and does not describe the text, which is almost
             // entirely spaces. Counts in these cases are whatever the features say.
             set_counts(0, 15000, 0);
         },
         {20663}, 27},
        {"10",
         [&] {
             set_text(compose(5000, {{200, words({827, 1232, 473})}, {400, words({809, 503})},
                                     {500, repeated(cat({" ", w(1407)}), 6)}}));
             set_number(15038, 39000);
             set_number(15013, 35);
         },
         {20666}, 27},
        {"11",
         [&] {
             // Everything the rule looks for lies past offset 12000: the chain, then five copies
             // each of words 1407 and 916.
             set_text(compose(20000, {{12000, words({827, 1664, 189}) + repeated(w(1407) + " ", 5) + repeated(w(916) + " ", 5)}}),
                      40000);
             set_number(15038, 50000);
             set_number(15013, 50);
         },
         {21115}, 27},
        {"12",
         [&] {
             // The base is 8000 digits and the pieces are laid over it, so the 800 spaces at 1000
             // are a tenth of the text.
             set_text(over(fill("0123456789", 8000),
                           {{100, words({827, 503}) + repeated(w(1407) + " ", 4) + repeated(w(1625) + " ", 4) +
                                      repeated(w(168) + " ", 5) + words({1451, 1387})},
                            {1000, sp(800)}}));
             set_number(15038, 51000);
             set_number(15013, 60);
         },
         {20668}, 27},
        {"13",
         [&] {
             // Words 701 and 503 stand both in the opening chain and 500 bytes before the end,
             // with 4000 spaces between them in a text of digits.
             set_text(over(fill("0123456789", 30000), {{0, words({1407, 98, 168, 701, 503})},
                                                        {100, words({236, 491})},
                                                        {5000, sp(4000)},
                                                        {29500, words({701, 503})}}));
             set_counts(0, 25000, 0);
         },
         {20671}, 27},
        {"14 first outcome", [&] { set_text(rule14_first(3000)); }, {20681}, 27},
        {"14 second outcome",
         [&] { set_text(compose(3000, {{100, rule14_span(1000, 150, 80, 60, 50, 200)}, {2000, ch(200, '$')}})); },
         {20696}, 27},
        {"15",
         [&] {
             // Word 536 is there twice, and only the second, at 200, is followed by dictionary-2
             // word 342. A search that stopped at the first occurrence would miss the pair.
             set_text(compose(3000, {{100, words({536})},
                                     {200, words({536}) + word2(342)},
                                     {1600, words({980, 1696, 1592}) + "-w hidden -command " + ch(300, 'x')},
                                     {2500, w(853)}}));
         },
         {20685}, 27},
        {"18",
         [&] { set_text(compose(200, {{0, words({1501, 934, 135}) + word2(266) + " " + words({984, 934, 540})}})); },
         {20689}, 51},
        {"19", [&] { set_text(rule19_text(64)); }, {20690}, 51},
        {"20", [&] { set_text(rule20_text(600, 0x34290740u)); }, {20692}, 51},
        {"21",
         [&] {
             // Word 1305 comes 1 + 100 = 101 times, counting the one at offset 100.
             set_text(compose(6000, {{0, words({606})},
                                     {100, words({1305, 1327})},
                                     {200, words({503, 1451, 840})},
                                     {800, w(1501)},
                                     {1000, repeated(w(1305) + " ", 100)},
                                     {5000, w(1444)}}));
         },
         {20687}, 27},
        {"22",
         [&] {
             set_text(compose(3000, {{0, words({606, 840})},
                                     {100, repeated(w(1305) + " ", 100)},
                                     {1200, words({324, 324, 1327, 576, 1444})},
                                     {1300, repeated(w(1501) + " ", 10)},
                                     {2300, w(314)}}));
         },
         {20693}, 27},
        {"23",
         [&] {
             // The double quotes are at 10 and 2000, so 1989 bytes lie between them. The chain
             // follows the closing quote directly, and words 189 and 853 come again 70 bytes after
             // it.
             set_text(compose(11000, {{10, "\""}, {2000, "\" " + words({189, 853, 298, 656, 1285})}, {2070, words({189, 853})}}));
             set_counts(2000, 0, 0);
         },
         {20272}, 27},
        {"24", [&] { set_text(rule24_text(60)); }, {20703}, 27},
        {"26",
         [&] {
             // 4092 dots and the four forged bytes make a 4096-byte span from offset 118 to 4213.
             // Moving its start or changing a byte in it changes the fingerprint.
             set_text(compose(17000, {{0, words({1444, 185, 101}) + w(91)}, {118, forge_hash(ch(4092, '.'), 0x2d18d763u)}}));
             set_number(15013, 90);
         },
         {20713}, 27},
        {"27",
         [&] {
             set_text(compose(1500, {{0, words({236, 809, 1584})},
                                     {50, repeated(w(1305) + " ", 101)},
                                     {1100, words({1444, 1327, 1327}) + word2(539) + " " + word2(403) + " " + words({11, 594})}}));
         },
         {20721}, 2},
        {"28",
         [&] {
             // Word 1305 comes 1 + 51 = 52 times. Cases "28" to "31" share many words and differ
             // in layout and counts, so a change to one text can make a neighbouring rule report
             // as well.
             set_text(compose(2500, {{0, words({1305, 236}) + word2(334) + " " + words({1539, 259})},
                                     {500, words({334, 657, 210, 1717})},
                                     {600, repeated(w(1305) + " ", 51)}}));
         },
         {20717}, 38},
        {"29",
         [&] {
             set_text(compose(3000, {{0, w(1305)},
                                     {20, words({1584, 118, 259, 236}) + word2(334) + " " + words({1487, 334})},
                                     {700, words({1717, 210})},
                                     {800, repeated(w(1305) + " ", 50)},
                                     {1400, w(1232)},
                                     {1500, w(1232)}}));
         },
         {20718}, 38},
        {"30",
         [&] {
             set_text(compose(800, {{0, words({236}) + word2(334)},
                                    {100, words({1584, 657, 1305})},
                                    {140, repeated(w(1305) + " ", 9)},
                                    {240, repeated(w(1501) + " ", 6) + words({1717, 210, 259, 334, 334})},
                                    {450, words({657, 656, 841, 1315})},
                                    {600, w(1305)}}));
         },
         {20719}, 38},
        {"31",
         [&] {
             // The repeats of word 1305 are split by the chain at 300, 25 before it and 26 after,
             // 51 in all. The two 1232 come later.
             set_text(compose(2000, {{0, repeated(w(1305) + " ", 25)},
                                     {300, words({236, 164, 324, 334, 181, 1584, 1539}) + word2(458)},
                                     {400, repeated(w(1305) + " ", 26)},
                                     {1000, w(1232)},
                                     {1200, w(1232)}}));
         },
         {20720}, 38},
        {"32",
         [&] {
             set_text(compose(700, {{0, words({189, 846, 512, 185, 1444, 1232, 1327, 1639})},
                                    {200, w(689)},
                                    {450, word2(443)},
                                    {500, w(484)}}));
         },
         {20726}, 38},
        {"33", [&] { set_text(compose(2000, {{100, words({439, 168, 1501})}, {300, words({1664, 853})}, {900, words({189, 1681})}})); },
         {10025}, 38},
        {"34",
         [&] {
             set_text(compose(1100, {{0, words({1494, 152, 1144}) + word2(200) + " " + words({1286, 52})}, {200, w(1720)}}));
         },
         {20728}, 38},
        {"37",
         [&] {
             // Word 1172 occurs 3 + 1 + 2 = 6 times, 1451 occurs 2 + 1 = 3 times and 827 occurs 1
             // + 3 = 4 times, spread over seven pieces.
             set_text(compose(2000, {{0, words({827, 1031})},
                                     {100, words({1172, 1172, 1172, 1451, 1451})},
                                     {500, words({236, 491, 1031})},
                                     {600, words({1172, 1451, 189, 1444, 236})},
                                     {1100, words({1232, 503})},
                                     {1500, words({1172, 1172})},
                                     {1700, words({827, 827, 827})}}));
         },
         {20749}, 27},
        {"38",
         [&] {
             set_text(compose(5000, {{0, w(1501) + "=="}, {4900, words({503, 1494, 1473})}}));
             set_number(15013, 90);
         },
         {20756}, 27},
        {"39",
         [&] {
             // Word 1305 comes 1 + 30 = 31 times, and words 1232 and 1539 three times each, the
             // last of both in the piece at 900.
             set_text(compose(1200, {{0, words({1305, 236, 334, 181, 1584, 1539}) + word2(458)},
                                     {100, repeated(w(1305) + " ", 30)},
                                     {500, w(1539)},
                                     {700, w(1232)},
                                     {800, w(1232)},
                                     {900, words({1232, 1539})}}));
         },
         {20761}, 38},
        {"40",
         [&] {
             set_text(compose(2500, {{0, words({1444, 1473, 1031, 139, 1332, 164, 1584, 809, 324, 1646})},
                                     {400, repeated(w(168) + " ", 5)},
                                     {600, repeated(w(1305) + " ", 51)},
                                     {1300, w(1232)}}));
             set_number(15015, 25);
         },
         {20762}, 27},
        {"41",
         [&] {
             // In the opening assignment '=' comes before the first double quote. The near miss
             // for rule 41 keeps the rest of the text and both features and turns that order
             // round.
             set_text(compose(5000, {{0, "x=\"1\" " + w(1501)}, {4500, words({1031, 503, 1473, 1494})}}));
             set_number(15013, 80);
             set_number(15038, 45000);
         },
         {20769}, 27},
        {"44",
         [&] {
             // 900 two-byte escapes fill offsets 10 to 1809, just short of the next piece at 1830.
             // The first text is then given 2100 more bytes, so it is 4100 bytes long against 2000
             // for the two others.
             const std::string text = compose(2000, {{0, w(1501)}, {10, repeated("\\x", 900)},
                                                     {1830, words({503, 1473, 15})}, {1900, words({1444, 1232})}});
             set_texts(text + ch(2100, '.'), text, text);
             set_counts(10, 5, 0);
             set_number(15038, 33000);
         },
         {20782}, 27},
        {"45",
         [&] {
             set_text(compose(1500, {{0, w(189)},
                                     {100, words({846, 168, 491})},
                                     {400, words({1444, 1327, 1327, 421, 1535, 1232, 21, 1639, 1677})},
                                     {700, w(1451)}}));
         },
         {20783}, 38},
        {"46",
         [&] {
             // Word 1305 comes 1 + 20 = 21 times. The piece with word 1031 sits at 400, shortly
             // after dictionary-2 word 52 at 355.
             set_text(compose(1200, {{0, words({1305, 236, 324, 164, 181, 1646, 1539, 1539, 1539})},
                                     {150, repeated(w(1305) + " ", 20)},
                                     {355, word2(52)},
                                     {400, w(1031)},
                                     {700, w(1232)},
                                     {800, w(1232)}}));
         },
         {20789}, 27},
        {"48",
         [&] {
             set_text(compose(200, {{30, w(1232) + "." + w(185) + "." + w(1444) + "." + w(503) + "." + w(1473)}}));
             set_counts(10, 0, 10);
             set_number(15013, 80);
             set_number(15038, 48000);
         },
         {20799}, 27},
        {"54", [&] { set_text(compose(1200, {{100, words({934, 1233, 984})}, {200, words({934, 540})}})); }, {20819}, 51},
        {"59",
         [&] {
             // Built by concatenation and not by compose(), so the text has no filler: the words,
             // the switches, 3600 'x', a space and 500 dots. It is the one case with class 46.
             set_text(words({1592, 852}) + "-w hidden -noninteractive -command " + ch(3600, 'x') + " " + ch(500, '.'));
             set_number(15013, 95);
         },
         {20831}, 46},
        {"1",
         [&] {
             set_page(rule1_page());
             set_counts(0, 150, 0);
             set_title(word2(564));
         },
         {20636}, 38},
        {"9 chain",
         [&] {
             // The first text is 100 bytes longer than the two others, and the punctuation count
             // of 800 is set by hand, as the script itself is mostly spaces.
             const std::string text = rule9_script(4000);
             set_texts(text + ch(100, '.'), text, text);
             set_counts(0, 0, 800);
             set_number(15038, 51000);
             set_number(15013, 50);
         },
         {20664}, 27},
        {"9 element walk",
         [&] {
             set_page(rule9_page(0));
             set_counts(0, 0, 200);
             set_number(15038, 51000);
             set_number(15013, 50);
         },
         {20665}, 27},
        {"16", [&] { set_text(rule16_text()); }, {20684}, 27},
        {"17", [&] { set_page(js_source_page(cat({sp(11), words({135, 1233, 984}), ch(60, '.'), " ", w(540)}))); },
         {20686}, 51},
        {"25", [&] { set_text(rule25_text(0x5da3bd28u)); }, {20710}, 27},
        {"35", [&] { set_page(rule35_page(2)); }, {20743}, 38},
        {"36", [&] { set_page(js_source_page(compose(400, {{250, words({934, 934, 540})}}))); }, {20745}, 51},
        {"42",
         [&] {
             // Word 1376 starts at 157, 147 bytes after the start of the chain at 10. The rule's
             // other part is outside the script, in the object's class id.
             const std::string script = compose(300, {{10, cat({words({1444, 1308}), word2(229), " ", words({786, 980, 1391})})},
                                                      {157, w(1376)}});
             set_page(cat({"<html><object classid=\"clsid:x", word2(171), "1\"></object><script>", script,
                           "</script></html>"}));
         },
         {20770}, 27},
        {"43",
         [&] {
             // Two script records are needed: the first has the odd `type` value and the source
             // with dictionary-2 word 284, the second holds the word chain.
             set_page(cat({"<html><script type=\"text/javascript", ch(20, '.'), w(259), ch(7, '.'), "\" src=\"http://",
                           word2(284), "host.com/a.js\"></script><script>", words({934, 934, 540}), "</script>",
                           ch(8500, '.'), "</html>"}));
         },
         {20777}, 51},
        {"47", [&] { set_page(rule47_page(word2(482) + " xx")); }, {20794}, 38},
        {"49",
         [&] {
             set_text(rule49_text());
             set_number(15038, 51000);
         },
         {20803}, 27},
        {"50",
         [&] {
             set_text(rule50_text(575, 119, 108));
             set_number(15038, 51000);
         },
         {20804}, 27},
        {"51",
         [&] {
             // Words 491 and 168 reach 20 occurrences each, one in an early chain and 19 in the
             // repeats at 200 and 400.
             set_text(compose(2000, {{0, words({1709, 168, 1139})},
                                     {100, words({139, 491, 916, 139, 1031})},
                                     {200, repeated(w(491) + " ", 19)},
                                     {400, repeated(w(168) + " ", 19)},
                                     {1200, words({185, 503, 1327})},
                                     {1300, words({1232, 1444})}}));
         },
         {20812}, 27},
        {"52",
         [&] {
             // A script of 300000 bytes with word 433 in its last 50, so the rule has to look at
             // the far end of a long text. The script is an event value on a link, not a script
             // element.
             const std::string script =
                 compose(300000, {{0, words({1494, 853, 1196, 259, 1232, 154, 491, 784, 1202, 1066, 761, 441, 441})},
                                  {80000, words({1431, 780, 1066, 761})},
                                  {299950, w(433)}});
             set_page(cat({"<a onclick=\"", script, "\">x</a>"}));
             set_number(15013, 80);
             set_number(15038, 51000);
         },
         {20813}, 27},
        {"53",
         [&] {
             const std::string chain = cat({w(1681), w(1494), w(853)});
             const std::string text = compose(3000, {{0, cat({chain, " ", w(1196)})}, {150, chain}});
             set_texts(text + ch(70000, '.'), text, text, 200000);
             // The '%' count is written straight into the histogram, as 4 * 3000 + 1 = 12001, one
             // above four times the 3000-byte text. The text could not hold that many itself.
             state.histogram.count['%'] = 4 * 3000 + 1;
             set_number(15015, 31);
             set_number(15014, 61);
         },
         {20816}, 27},
        {"55", [&] { set_text(rule55_text()); }, {20822}, 27},
        {"56",
         [&] {
             // Word 34 comes 1 + 25 = 26 times, laid over a base made purely of punctuation.
             set_text(over(fill(",,.;", 20000), {{100, words({934, 471, 594, 34})}, {200, repeated(w(34) + " ", 25)}}));
             set_counts(100, 0, 100);
             set_number(15014, 50);
         },
         {20619}, 51},
        {"57",
         [&] {
             // The page around this script has an empty `html` element before the real one, and
             // 14000 dots after the script. The run of 450 '%' is part of the script.
             const std::string script = compose(2500, {{0, words({189, 853, 1031})},
                                                       {200, words({236, 1172, 853, 853})},
                                                       {250, words({189, 1494})},
                                                       {600, w(853)},
                                                       {1000, ch(450, '%')}});
             set_page(cat({"<html></html><html><body><script>", script, "</script>", ch(14000, '.'), "</body></html>"}));
         },
         {20829}, 27},
        {"58", [&] { set_text(rule58_text(0)); }, {20830}, 27},
        {"60",
         [&] {
             // Words 1259 and 139 come four times each in the first piece, and word 1387 comes 10
             // + 1 = 11 times over two pieces.
             set_text(compose(9000, {{0, cat({words({236, 1259, 21, 1259, 1259, 1259, 139, 139, 139, 139, 236}), w(1516)})},
                                     {200, repeated(w(1387) + " ", 10)},
                                     {300, words({619, 21, 619, 619, 21, 619, 1387, 21, 619})},
                                     {1000, repeated(words({619, 21, 21}), 5)},
                                     {2000, w(1031)},
                                     {2300, words({811, 811, 576, 376, 491})}}));
         },
         {20832}, 27},
        {"61", [&] { set_text(rule61_text()); }, {20840}, 27},
        {"62",
         [&] {
             set_text(rule62_text());
             set_number(15038, 47000);
         },
         {20852}, 27},
        {"63",
         [&] {
             // Word 619 comes 1 + 9 = 10 times, word 21 comes 2 + 9 + 1 = 12 times, and the three
             // 236 stand at 100, 2000 and 3000.
             set_text(compose(17000, {{0, words({139, 1025, 1025, 1025})},
                                      {100, words({236, 491})},
                                      {200, w(1031)},
                                      {300, cat({w(376), " ", repeated(w(1387) + " ", 10)})},
                                      {400, cat({words({21, 21, 619}), repeated(words({619, 21}), 9)})},
                                      {1500, w(1501)},
                                      {2000, w(236)},
                                      {2100, w(21)},
                                      {3000, w(236)}}));
         },
         {20855}, 27},
        {"64",
         [&] {
             set_page(rule64_page(), 140000);
             set_number(15015, 20);
         },
         {20850}, 38},
        {"65",
         [&] {
             // Word 1031 comes 1 + 1 + 6 = 8 times. The second of them, at 1100, is the one
             // followed by dictionary-2 word 72.
             set_text(compose(5000, {{100, w(1172)},
                                     {950, words({236, 236, 1031})},
                                     {1000, w(236)},
                                     {1100, cat({w(1031), "   ", word2(72)})},
                                     {1200, repeated(w(1031) + " ", 6)},
                                     {4950, w(314)}}));
         },
         {20856}, 27},
        {"66",
         [&] {
             const std::string text = rule66_text(false);
             set_texts(text + ch(1300, '.'), text, text);
             set_counts(100, 10, 500);
         },
         {20868}, 38},
        {"67",
         [&] { set_text(compose(500, {{100, cat({words({1494, 853, 441, 1327}), word2(286), " ", w(1686)})}, {250, w(407)}}, '%')); },
         {20870}, 38},
        {"68",
         [&] {
             // Word 1272 comes 1 + 2 + 1 + 2 = 6 times over the first four pieces, and word 448
             // comes 1 + 2 = 3 times.
             set_text(compose(7000, {{30, words({1031, 189, 1272})},
                                     {100, words({761, 1391, 189, 750, 1272, 448, 1088, 1272})},
                                     {4000, words({860, 15, 1272})},
                                     {5000, words({1272, 1272, 1391, 448, 448, 322, 322, 322})},
                                     {6800, w(980)}}));
             set_number(15014, 50);
         },
         {20872}, 27},
        {"69", [&] { set_text(compose(1200, {{10, words({934, 1233})}, {100, words({934, 540})}})); }, {20864}, 51},
        {"70", [&] { set_page(rule70_page(cat({ch(250, '.'), ",", ch(16, '+')}))); }, {20892}, 38},
        {"71",
         [&] {
             // Word 1305 comes 1 + 150 = 151 times, and the run of 160 '[' starts 1000 bytes after
             // word 1709.
             set_text(compose(5000, {{50, words({1305, 1451, 656, 1332})},
                                     {100, cat({words({404, 407, 1327}), word2(468), " ", word2(440)})},
                                     {500, repeated(w(1305) + " ", 150)},
                                     {3000, w(1709)},
                                     {4000, ch(160, '[')}}));
         },
         {20893}, 38},
        {"72",
         [&] {
             set_text(compose(5000, {{0, cat({words({1305, 840, 606, 1327}), word2(31)})},
                                     {800, repeated(w(1305) + " ", 101)},
                                     {3500, w(314)}}));
         },
         {20894}, 38},
        {"73",
         [&] {
             set_text(compose(1100, {{150, words({1584, 1232, 1232, 1232, 181})},
                                     {250, words({953, 1416, 1144, 852})},
                                     {400, cat({w(181), word2(406)})}}));
         },
         {20903}, 27},
        {"74",
         [&] {
             set_text(compose(1100, {{0, ch(60, '%')}, {100, cat({words({1494, 853, 152, 1327}), word2(181), " ", w(1691)})},
                                     {200, w(1521)}}));
         },
         {20795}, 27},
        {"75", [&] { set_page(rule75_page()); }, {20908}, 27},
    };
    for (const Case& c : cases) {
        // Must come before setup(): the other way round it would wipe the values the case has just
        // set.
        clear_features();
        c.setup();
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), c.codes) << c.rule;
        // codes[0] may be read only when there is a first element; on an empty vector the access
        // is undefined.
        if (!c.codes.empty()) {
            EXPECT_EQ(class_of(c.codes[0]), c.name_class) << c.rule;
        }
    }
}

// Texts one step away from a firing one. Two rows, "58 with a '&' just after them" and "61 with
// its fourth 1031 eight bytes more from the end", do expect a code: they are the other side of the
// boundary set by the row before them.
TEST_F(CommonRules6Test, NearMissesReportNothing) {
    const Case cases[] = {
        {"2 with five spaces in the counted stretch", [&] { set_text(rule2_text(digits_body(400, 5))); }, {}, 0},
        {"3 in a text that begins with '#'", [&] { set_text(rule3_text(w(1691), '#')); }, {}, 0},
        {"3 with an element",
         [&] {
             // The same text that reports 20712 in case "3 neither", now inside a page with a `b`
             // element. Having a document with elements is what stops the report.
             set_page(cat({"<b>x</b><script>", rule3_text(w(1691)), "</script>"}));
         },
         {}, 0},
        {"9 with a `span` deciding over the `div`",
         [&] {
             // Same features as the case "9 element walk"; the page differs by the 2000-byte
             // `span` alone.
             set_page(rule9_page(2000));
             set_counts(0, 0, 200);
             set_number(15038, 51000);
             set_number(15013, 50);
         },
         {}, 0},
        {"16 with a run worth more than 2147483647", [&] { set_text(rule16_text("4294967398")); }, {}, 0},
        {"19 with 63 bytes between the quotes", [&] { set_text(rule19_text(63)); }, {}, 0},
        {"19 with 65 bytes between the quotes", [&] { set_text(rule19_text(65)); }, {}, 0},
        {"20 with its chain before offset 80",
         [&] { set_text(compose(1500, {{100, w(1501)}, {120, forge_hash(ch(146, '.'), 0x34290740u)},
                                       {10, words({656, 853, 1407, 1494})}, {1420, w(1407)}})); },
         {}, 0},
        {"20 with four 1501 after s",
         [&] {
             std::string t = rule20_text(600, 0x34290740u);
             // Three more copies of word 1501 join the one at 100, which makes four. The
             // replacement need not be 12 bytes long, so the pieces behind offset 300 may shift;
             // the forged span ends at 269 and is not affected.
             t.replace(300, 12, cat({w(1501), " ", w(1501), " ", w(1501)}));
             set_text(t);
         },
         {}, 0},
        {"20 with another fingerprint", [&] { set_text(rule20_text(600, 0x34290741u)); }, {}, 0},
        {"24 with a statement of 1024 bytes", [&] { set_text(rule24_text(102)); }, {}, 0},
        {"24 with five single quotes in its statement",
         [&] {
             std::string t = rule24_text(60);
             // Turns the first five 'a' from offset 100 on into single quotes. One byte replaces
             // one byte, so the statement keeps its length and the quotes are the sole difference
             // from the firing text.
             for (size_t i = 100, n = 0; i < t.size() && n < 5; ++i) {
                 if (t[i] != 'a') continue;
                 t[i] = '\'';
                 ++n;
             }
             set_text(t);
         },
         {}, 0},
        {"25 with another fingerprint", [&] { set_text(rule25_text(0x5da3bd29u)); }, {}, 0},
        {"35 with one button", [&] { set_page(rule35_page(1)); }, {}, 0},
        {"41 with the quote before '='",
         [&] {
             set_text(compose(5000, {{0, "x\"=1 " + w(1501)}, {4500, words({1031, 503, 1473, 1494})}}));
             set_number(15013, 80);
             set_number(15038, 45000);
         },
         {}, 0},
        {"47 with another language value", [&] { set_page(rule47_page("javascript 1.2")); }, {}, 0},
        {"50 meeting word 575 twice",
         [&] {
             set_text(rule50_text(575, 575, 108));
             set_number(15038, 51000);
         },
         {}, 0},
        {"58 with a '&' in the 8192 bytes", [&] { set_text(rule58_text(35000)); }, {}, 0},
        {"58 with a '&' just after them", [&] { set_text(rule58_text(135016 - 94208)); }, {20830}, 27},
        {"61 with its fourth 1031 too close to the end", [&] { set_text(rule61_end_text("   .bi")); }, {}, 0},
        {"61 with its fourth 1031 eight bytes more from the end", [&] { set_text(rule61_end_text("   .bid....")); },
         {20840}, 27},
        {"70 with a second ','", [&] { set_page(rule70_page(cat({ch(100, '.'), ",", ch(150, '.'), ",", ch(16, '+')}))); },
         {}, 0},
        {"70 reaching the end of the text", [&] { set_page(rule70_page(cat({ch(250, '.'), ",", ch(16, '+')}), false)); },
         {}, 0},
    };
    for (const Case& c : cases) {
        clear_features();
        c.setup();
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), c.codes) << c.rule;
    }
}

// The fingerprints of rule 14: a span of more than 4096 bytes is fingerprinted over its first
// 4096, a working text of 50000..60000 bytes over the whole span; either listed value holds the
// report back.
TEST_F(CommonRules6Test, Rule14FingerprintsHoldTheReportBack) {
    // The first 4096 bytes are replaced by 4092 of their own and four forged ones, so the span
    // stays 8000 bytes long before word 1269. The four bytes lost are '+' from the run of 1200,
    // which leaves the byte counts nearly unchanged.
    const auto long_span = [](u32 target) {
        std::string span = rule14_span(8000, 3200, 1200, 960, 2400, 204);
        const std::string head = forge_hash(span.substr(0, 4092), target);
        return compose(9000, {{100, span.replace(0, 4096, head)}});
    };
    const auto whole_text = [](u32 target) {
        std::string span = rule14_span(2000, 800, 300, 240, 600, 51);
        const std::string end = w(1269);
        // Takes off word 1269 and the four bytes before it, forges four in their place and puts
        // the word back. The part before the word is 2000 bytes again and has the wanted
        // fingerprint.
        span = forge_hash(span.substr(0, span.size() - end.size() - 4), target) + end;
        return compose(55000, {{100, span}});
    };
    const struct {
        const char* name;
        std::string text;
        bool fires;
    } cases[] = {
        {"long span, first value", long_span(0xd1ae0e22u), false},
        {"long span, second value", long_span(0x352cd90bu), false},
        {"long span, another value", long_span(0x12345678u), true},
        {"whole text, first value", whole_text(0xd1ae0e22u), false},
        {"whole text, second value", whole_text(0x352cd90bu), false},
        {"whole text, another value", whole_text(0x12345678u), true},
    };
    for (const auto& c : cases) {
        set_text(c.text);
        EXPECT_EQ(run(), STATUS_OK) << c.name;
        // Tests for exactly one report, 20681. A row with `fires` false therefore accepts an empty
        // list and also a list with any other code.
        EXPECT_EQ(codes() == std::vector<u32>{20681}, c.fires) << c.name;
    }
}

TEST_F(CommonRules6Test, ASuspiciousReportLetsALaterDefiniteRuleReport) {
    // The text is 1200 + 800 = 2000 bytes. Rule 33's chain is laid over it from 750 on, behind the
    // quoted stretch of rule 2, so the two rules do not disturb each other.
    set_text(over(rule2_text(digits_body(400, 3)) + ch(800, '.'),
                  {{750, words({439, 168, 1501})}, {1100, words({1664, 853})}, {1300, words({189, 1681})}}));
    EXPECT_EQ(run(), STATUS_OK);
    // The definite 10025 stands ahead of 20637 in the list although rule 2 comes first by number,
    // so the expected order is part of the check.
    EXPECT_EQ(codes(), (std::vector<u32>{10025, 20637}));
    // Rule 3's 20712 and rule 27's 20721 (class 2) let the function go on too.
    set_text(rule3_text(w(1691)));
    EXPECT_EQ(run(), STATUS_OK);
    // Also proves that 20712 was reported, since class_of gives -1 for a code that is not in the
    // list.
    EXPECT_EQ(class_of(20712), 2);
}

// One text satisfies rules 66 and 69. That 20864 is alone in the list shows both that rule 69 is
// tried first and that its report ends the function.
TEST_F(CommonRules6Test, TheEarlierOfAReorderedPairReports) {
    const std::string text = rule66_text(true);
    set_texts(text + ch(1300, '.'), text, text);
    set_counts(100, 10, 500);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20864});
    // A suppressed code lets the next rule report.
    suppress(20864);
    // Nothing is set up again: run() renews the list alone, and the suppression stays in force
    // because it is not kept there.
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20868});
}

TEST_F(CommonRules6Test, Rule50RunsOnlyWhenRule49DoesNotHold) {
    // Both hold over one text: rule 49 reports, and suppressed it still keeps rule 50 from running.
    std::string text = rule50_text(575, 119, 108);
    // Adds what rule 49 still lacks, a chain in front of the first 1031 and three words within the
    // last 30 bytes of the 4500. The three windows of rule 50 are left as they were.
    text = over(text, {{200, words({1592, 852, 1040, 1374, 440, 537, 251, 537})}, {4470, words({800, 780, 516})}});
    set_text(text);
    set_number(15038, 51000);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20803});
    suppress(20803);
    EXPECT_EQ(run(), STATUS_OK);
    // The text without the two added pieces reports 20804 in the table, so an empty list here
    // means that rule 50 was not tried, and not that its words were missing.
    EXPECT_TRUE(codes().empty());
}

TEST_F(CommonRules6Test, GuardsComeBeforeAnyRule) {
    // This text reports 20712 on a whole state, as the end of the test shows. An empty list below
    // therefore means that the function stopped before its rules.
    set_text(rule3_text(w(1691)));
    EXPECT_EQ(rules_common_set6(&state, nullptr), STATUS_BAD_ARGUMENT);
    // Each entry nulls one pointer, so the index printed on failure names the guard that did not
    // hold.
    const std::vector<std::function<void()>> breaks = {
        [&] { state.punctuation = nullptr; },
        [&] { state.word_index = nullptr; },
        [&] { state.services = nullptr; },
        [&] { state.scan_text = nullptr; },
        [&] { state.working_text = nullptr; },
        [&] { working.data = nullptr; },
    };
    for (size_t i = 0; i < breaks.size(); ++i) {
        // Builds the state anew before each break, so that a round tests a single null pointer and
        // not the ones left by earlier rounds.
        set_text(rule3_text(w(1691)));
        breaks[i]();
        EXPECT_EQ(run(), STATUS_BAD_ARGUMENT) << i;
        EXPECT_TRUE(codes().empty()) << i;
        // Puts the working bytes back by hand, for the sake of the last entry, which nulls this
        // pointer in the fixture's own object.
        working.data = working_bytes.data();
    }
    // Without a document the element tests see none.
    set_text(rule3_text(w(1691)));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20712});
}

// Rules 2, 14, 16 and 24 take a buffer from the host: one that cannot be had fails the scan
// instead of letting it read as clean; every buffer taken is given back (the fixture checks).
TEST_F(CommonRules6Test, AFailedBufferFailsTheFunction) {
    // The texts are the firing ones from the table, so each is known to get as far as the buffer
    // its rule asks for.
    const struct {
        const char* rule;
        std::string text;
    } cases[] = {
        {"2", rule2_text(digits_body(400, 0))},
        {"14", rule14_first(3000)},
        {"16", rule16_text()},
        {"24", rule24_text(60)},
    };
    for (const auto& c : cases) {
        set_text(c.text);
        fresh_list();
        // Armed after fresh_list(), which is why run() is not used here: it makes the list itself,
        // and the failure must meet the first allocation of the function under test and no earlier
        // one.
        test_host_fail_allocation(host, 1, false);
        EXPECT_EQ(rules_common_set6(&state, list), STATUS_NO_MEMORY) << c.rule;
        EXPECT_TRUE(codes().empty()) << c.rule;
        // Clears the fault before the next round, whose set_text and fresh_list need a host that
        // works.
        test_host_clear_faults(host);
    }
}

}  // namespace
