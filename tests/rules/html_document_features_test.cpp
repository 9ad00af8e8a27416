// The document and embedded-command features and the feature predicates, on pages and texts of
// our real words.
#include <vector>

#include "rules/html_pdf/html_features.h"
#include "rules/toolkit/rule_context.h"
#include "tests/rules/rules_fixture.h"

namespace {

std::string w(i32 id) { return word(id); }
std::string w2(i32 id) { return word2(id); }
std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), c); }

ByteSpan span_of(const std::string& s) {
    return ByteSpan{reinterpret_cast<u8*>(const_cast<char*>(s.data())), static_cast<u32>(s.size())};
}

class HtmlFeaturesTest : public RuleScanTest {
protected:
    void features_of(const std::string& text) {
        features_destroy(features, services);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        set_page(text);
        state.features = features;
        ASSERT_EQ(featx_html_document_features(features, document, services), STATUS_OK);
        ASSERT_EQ(featx_embedded_command_features(matcher, features, &scan, document, services), STATUS_OK);
    }
    i32 number(u32 id) const { return features_get_number(features, id, nullptr); }
    i32 flag(u32 id) const { return features_get_flag(features, id, nullptr); }
    std::string bytes(u32 id) const {
        const u8* data = nullptr;
        const i32 n = features_get_bytes(features, id, &data, nullptr);
        return data && n > 0 ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(n)) : "";
    }
};

TEST_F(HtmlFeaturesTest, CountsAndTitle) {
    features_of("<html><body><div></div><img><script>x</script><p>x</p></body></html>");
    EXPECT_EQ(number(15016), doc_element_count(document));
    EXPECT_EQ(number(15023), 2);
    EXPECT_EQ(number(15025), 1);
    EXPECT_EQ(number(15021), 2);
    EXPECT_EQ(number(15022), 1);
    EXPECT_EQ(number(15017), 0);
    EXPECT_EQ(bytes(18002), "");
    EXPECT_EQ(number(15029), 0);
    EXPECT_EQ(flag(10022), 0);

    // A listed prefix that passes the title test; one that passes the test without the prefix.
    const struct {
        std::string title;
        i32 listed, match;
    } titles[] = {
        {w2(109) + " " + w2(320) + " " + w2(544), 1, 1},
        {w2(109) + " here", 1, 0},
        {w2(305) + " x", 0, 0},
    };
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title);
        features_of("<html><head><title>" + t.title + "</title></head></html>");
        EXPECT_EQ(bytes(18002), t.title);
        EXPECT_EQ(number(15029), static_cast<i32>(t.title.size()));
        EXPECT_EQ(flag(10022), t.listed);
        EXPECT_EQ(flag(10018), t.match);
    }
    features_of("<html><body><button>" + w2(381) + "</button></body></html>");
    EXPECT_EQ(flag(10020), 1);
}

TEST_F(HtmlFeaturesTest, FormFeatures) {
    // With more than two form tags the one posting to itself is described; with two, the first.
    features_of("<form action=\"/a/b\"></form><form action=\"#\"></form><form action=\"/c\"></form>");
    EXPECT_EQ(bytes(18007), "#");
    EXPECT_EQ(number(15035), 1);
    features_of("<form action=\"/a/b\"><form action=\"#\">");
    EXPECT_EQ(bytes(18007), "/a/b");
    EXPECT_GT(number(15028), 0);
    features_of("<form action=\"/a/b\"></form><form action=\"#\"></form>");
    EXPECT_EQ(bytes(18007), "#");
    // An action of 4 bytes sets the length but not the flag; 5 bytes ending with the word set both.
    features_of("<form action=\"" + w2(440) + "\"></form>");
    EXPECT_EQ(number(15035), 4);
    EXPECT_EQ(flag(10037), 0);
    features_of("<form action=\"x" + w2(440) + "\"></form>");
    EXPECT_EQ(flag(10037), 1);
    // Options of the first select inside the form, up to the next select.
    const std::string options = "<option>" + w2(261) + "</option><option>" + w2(333) + "</option><option>zz</option>";
    features_of("<form action=x><select>" + options + "</select><select></select></form><form></form>");
    EXPECT_EQ(number(15039), 2);
    features_of("<select>" + options + "</select><select></select><form action=x></form><form></form>");
    EXPECT_EQ(number(15039), 0);
    // A password input and the telling pair of inputs.
    features_of("<form action=x><input type=\"" + w2(308) + "\"><input type=\"" + w2(270) + "w\" value=\"" +
                w2(154) + "xx\"></form>");
    EXPECT_EQ(flag(10019), 1);
    EXPECT_EQ(flag(10021), 0);
    features_of("<form action=x><input type=\"" + w2(308) + "\"><input type=\"" + w2(270) + "word\" value=\"" +
                w2(154) + "xx\"></form>");
    EXPECT_EQ(flag(10021), 1);
    // Without a form the first input is the start.
    features_of("<p><input type=\"" + w2(308) + "\">");
    EXPECT_EQ(flag(10019), 1);
}

TEST_F(HtmlFeaturesTest, EmbeddedCommandText) {
    // One blank before word 202 sets the flag; two blanks set nothing.
    features_of(" " + w(202) + " version=1 ?>");
    EXPECT_EQ(flag(10030), 1);
    features_of("  " + w(202) + " version=1 ?>");
    EXPECT_EQ(flag(10030), 0);

    // The command text inside a comment of a page of no elements.
    auto page = [&](const std::string& command) {
        const std::string head = w(202) + " ?><!-- " + w2(348) + " ";
        return head + run(' ', 70 - static_cast<i32>(head.size())) + "<" + w2(578) + ">" + command + "</" +
               w2(578) + "> " + run('x', 600) + " -->";
    };
    features_of(page("c^e^r^t^u^t^i^l -urlcache -f http://x/y"));
    EXPECT_EQ(bytes(18010), "certutil -urlcache -f http://x/y");
    EXPECT_EQ(number(15040), 32);
    EXPECT_EQ(flag(10031), 1);
    EXPECT_EQ(flag(10033), 0);
    features_of(page("ab^cde"));
    EXPECT_EQ(number(15040), 5);
    features_of(page("ab^cd"));
    EXPECT_EQ(number(15040), 0);
    EXPECT_EQ(bytes(18010), "");
    // The text enclosed by the word-174 element ends the walk.
    const std::string head = w(202) + " ?><!-- " + w2(348) + " ";
    features_of(head + run(' ', 70 - static_cast<i32>(head.size())) + "<" + w2(174) + ">inner</" + w2(174) + "> " +
                run('x', 600) + " -->");
    EXPECT_EQ(bytes(18011), "inner");
}

TEST_F(HtmlFeaturesTest, CommandElementText) {
    const std::string page = w(202) + " ?>" + run('p', 700) + "<command>run</command>" + run('q', 100) + "<" +
                             w(1079) + " >" + "echo one two three four five six" + "</" + w(1079) + ">" +
                             run('z', 1100);
    features_of(page);
    EXPECT_EQ(bytes(18008), "run");
    EXPECT_EQ(number(15036), 3);
    EXPECT_EQ(bytes(18009), "echo one two three four five six");
    EXPECT_EQ(number(15037), 32);
}

TEST_F(HtmlFeaturesTest, CommandWordFlagsAndClosingTag) {
    const struct {
        std::string text;
        i32 flags;
    } cases[] = {
        {w2(417) + "12", 0},   // 10 bytes: never examined
        {w2(417) + "123", 0x01},
        {"x " + w2(69) + " " + w2(34) + " " + w2(220) + " " + w2(139) + " " + w2(115) + " " + run('.', 10), 0x3E},
        {"x" + w2(34) + run(' ', 12), 0},  // not at a word start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ByteSpan s = span_of(c.text);
        EXPECT_EQ(featx_command_word_flags(&s), c.flags);
    }
    // The closing tag needs its word; nothing past the length is read.
    const std::string t = "<" + w2(578) + ">ab</" + w2(578) + ">";
    ByteSpan out{};
    ASSERT_TRUE(featx_find_closing_tag_text(reinterpret_cast<const u8*>(t.data()), static_cast<i32>(t.size()), 578, &out));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data), out.length), "ab");
    const std::vector<u8> tight = {'x', '>', 'a', 'b', '<'};
    EXPECT_FALSE(featx_find_closing_tag_text(tight.data(), static_cast<i32>(tight.size()), 578, &out));
}

TEST_F(HtmlFeaturesTest, Predicates) {
    const std::string title64 = w2(305) + run('x', 64 - static_cast<i32>(w2(305).size()));
    const ByteSpan t64 = span_of(title64);
    EXPECT_TRUE(featx_match_title_text(&t64, services));
    const std::string title65 = title64 + "x";
    const ByteSpan t65 = span_of(title65);
    EXPECT_FALSE(featx_match_title_text(&t65, services));
    // Each way a title matches, with the near miss beside it (word 285 begins with word 544; word 109
    // begins with word 549, so a title of 549 then " " and 479 would start with 109).
    const struct {
        std::string title;
        bool match;
    } titles[] = {
        {w2(109) + " " + w2(320) + " " + w2(544), true}, {w2(109) + " " + w2(320), false},
        {w2(285), true},                                  {w2(544) + " " + w2(325), false},
        {w2(544) + " " + w2(325) + " " + w2(98), true},   {w2(549) + ": " + w2(479), true},
        {w2(549) + " now", false},
    };
    for (const auto& c : titles) {
        const ByteSpan s = span_of(c.title);
        EXPECT_EQ(featx_match_title_text(&s, services), c.match) << c.title;
    }
    const std::string b3 = w2(381).substr(0, 3), b = w2(381);
    const ByteSpan s3 = span_of(b3), sb = span_of(b);
    EXPECT_FALSE(featx_match_button_text(&s3, services));
    EXPECT_TRUE(featx_match_button_text(&sb, services));
    const std::string o8 = w2(261) + "12", o9 = w2(261) + "123";
    const ByteSpan s8 = span_of(o8), s9 = span_of(o9);
    EXPECT_TRUE(featx_match_option_text(&s8, services));
    EXPECT_FALSE(featx_match_option_text(&s9, services));
    const std::string prefix = w2(549) + " now";
    const ByteSpan sp = span_of(prefix);
    EXPECT_TRUE(featx_title_has_listed_prefix(&sp));
    EXPECT_FALSE(featx_match_title_text(nullptr, services));
}

TEST_F(HtmlFeaturesTest, FormPredicates) {
    // Twelve forms of which only the eleventh posts to itself: beyond the ten looked at.
    std::string forms;
    for (int i = 0; i < 12; ++i) forms += std::string("<form action=\"") + (i == 10 ? "#" : "/x/y") + "\">";
    set_page(forms);
    EXPECT_EQ(featx_find_form_with_action(document, nullptr), nullptr);
    forms.clear();
    for (int i = 0; i < 12; ++i) forms += std::string("<form action=\"") + (i == 9 ? "#" : "/x/y") + "\">";
    set_page(forms);
    EXPECT_NE(featx_find_form_with_action(document, nullptr), nullptr);
    set_page("<form action=\"" + w2(440).substr(1) + "\">");
    EXPECT_EQ(featx_find_form_with_action(document, nullptr), nullptr);

    // The input must come within ten elements of the start, the start counted.
    const std::string password = "<input type=\"" + w2(308) + "\">";
    set_page("<form>" + repeated("<p>", 8) + password);
    EXPECT_NE(featx_find_form_input(document, doc_tag_first(document, 36), 0, services), nullptr);
    set_page("<form>" + repeated("<p>", 9) + password);
    EXPECT_EQ(featx_find_form_input(document, doc_tag_first(document, 36), 0, services), nullptr);

    // A limit before the second input: only the first is tested. End tags are skipped.
    const std::string pair = "<input type=\"" + w2(270) + "word\" value=\"" + w2(154) + "xx\">";
    set_page("<input></input>" + run('x', 50) + pair);
    HtmlNode* first = doc_tag_first(document, 52);
    EXPECT_TRUE(featx_match_form_inputs(document, first, 0, services));
    EXPECT_FALSE(featx_match_form_inputs(document, first, doc_node_text_offset(first) + 10, services));
}

}  // namespace
