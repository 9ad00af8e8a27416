// The document queries: element walks, node texts, attributes, width, height, the style test, the
// URL word search and the script cursor.
#include "html/html_queries.h"
#include "html_fixture.h"
#include "text/word_matcher.h"

namespace {

// Asks questions of documents built from short pieces of markup and checks the answers, including
// those for missing, out-of-range and null input. Most tests build a page, take an element from a
// walk and pass it to the query under test. Some answers are stored in the document or its nodes:
// sizes, the style test, the URL word search and the script cursor, so several tests ask twice or
// look at the stored state. The word matcher is made on the first call of word(), which has to
// come before a test passes it on.
class QueryTest : public HtmlTest {
public:
    void TearDown() override {
        if (matcher) {
            EXPECT_EQ(matcher_destroy(matcher, services), STATUS_OK);
        }
        HtmlTest::TearDown();
    }

    // A null span becomes "-", which keeps it apart from a span that is present but empty.
    std::string text(const ByteSpan& s) {
        return s.data ? std::string(reinterpret_cast<const char*>(s.data), s.length) : "-";
    }

    // A dictionary-1 word as text.
    std::string word(i32 id) {
        // Created on demand, so tests that need no dictionary do not pay for one. The matcher is
        // then kept until TearDown.
        if (!matcher) {
            EXPECT_EQ(matcher_create(&matcher, services), STATUS_OK);
        }
        return text(*matcher->words[id]);
    }

    // Null until word() has run; TearDown destroys it before the base fixture goes.
    WordMatcher* matcher = nullptr;
};

TEST_F(QueryTest, ElementWalks) {
    ASSERT_EQ(build("<div></div>"), STATUS_OK);
    // The start tag and the end tag are separate elements with the same tag id 29, hence 2 in both
    // counts.
    EXPECT_EQ(html_element_count(doc), 2);
    EXPECT_EQ(html_tag_count(doc, 29), 2);
    EXPECT_TRUE(html_tag_present(doc, 29));
    HtmlNode* first = html_element_first(doc);
    EXPECT_EQ(html_node_type(first), HTML_NODE_START_TAG);
    EXPECT_EQ(html_node_tag_id(first), 29);
    EXPECT_EQ(html_element_last(doc), html_element_next(first));
    EXPECT_EQ(html_node_type(html_element_last(doc)), HTML_NODE_END_TAG);
    EXPECT_EQ(html_element_prev(html_element_last(doc)), first);
    EXPECT_EQ(html_element_next(html_element_last(doc)), nullptr);
    EXPECT_EQ(html_tag_first(doc, 29), first);
    EXPECT_EQ(html_tag_last(doc, 29), html_element_last(doc));
    // The per-tag links join the start tag to its end tag here, since both carry id 29.
    EXPECT_EQ(html_tag_next(first), html_element_last(doc));
    EXPECT_EQ(html_tag_prev(html_element_last(doc)), first);
    EXPECT_EQ(html_tag_next(html_element_last(doc)), nullptr);

    // Elements never have tag 0; ids outside the table answer nothing.
    for (i32 tag : {0, -1, 144, 1 << 30}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(html_tag_first(doc, tag), nullptr);
        EXPECT_EQ(html_tag_last(doc, tag), nullptr);
        EXPECT_EQ(html_tag_count(doc, tag), 0);
        EXPECT_FALSE(html_tag_present(doc, tag));
        ByteSpan out{};
        EXPECT_FALSE(html_tag_first_text(doc, tag, &out));
    }
    // 143 is just inside the limit tested above; the answer is null because the page has no such
    // element.
    EXPECT_EQ(html_tag_first(doc, 143), nullptr);
    EXPECT_EQ(html_tag_last(doc, 143), nullptr);
}

TEST_F(QueryTest, PerTagWalkSkipsOtherTags) {
    // A p, a text and a br stand between the images, so a walk that followed plain document order
    // would stop at elements without a src.
    ASSERT_EQ(build("<img src=a><p>x<img src=b><br><img src=c>"), STATUS_OK);
    std::string seen;
    for (HtmlNode* e = html_tag_first(doc, 51); e; e = html_tag_next(e)) {
        ByteSpan v;
        EXPECT_TRUE(html_attribute_value(doc, html_element_attribute(e, HTML_ATTR_SRC), &v));
        seen += text(v);
    }
    EXPECT_EQ(seen, "abc");
    seen.clear();
    // The backward links must give the same images in reverse, which catches a list linked
    // properly in one direction alone.
    for (HtmlNode* e = html_tag_last(doc, 51); e; e = html_tag_prev(e)) {
        ByteSpan v;
        html_attribute_value(doc, html_element_attribute(e, HTML_ATTR_SRC), &v);
        seen += text(v);
    }
    EXPECT_EQ(seen, "cba");
}

TEST_F(QueryTest, TagFirstText) {
    ASSERT_EQ(build("<title>Hello there</title><title>second</title><p><b>x</b>"), STATUS_OK);
    ByteSpan out{};
    EXPECT_TRUE(html_tag_first_text(doc, HTML_TAG_TITLE, &out));
    // With two titles in the page, the first one answers.
    EXPECT_EQ(text(out), "Hello there");
    // A p start tag directly followed by another element has no child.
    EXPECT_FALSE(html_tag_first_text(doc, 78, &out));
    // out still held "Hello there" from the call before; a failed query clears it.
    EXPECT_EQ(out.data, nullptr);
    EXPECT_FALSE(html_tag_first_text(doc, 49, &out));
    EXPECT_FALSE(html_tag_first_text(doc, HTML_TAG_TITLE, nullptr));
    EXPECT_TRUE(html_tag_first_text(doc, 8, &out));
    EXPECT_EQ(text(out), "x");
}

TEST_F(QueryTest, NodeTexts) {
    ASSERT_EQ(build("<a href=\"u\" id=k>link</a>"), STATUS_OK);
    HtmlNode* a = html_element_first(doc);
    ByteSpan out{};
    // A tag's text is its name and its attributes' names and values, without separators.
    EXPECT_TRUE(html_node_text(doc, a, &out));
    // a + href + u + id + k is 1 + 4 + 1 + 2 + 1 = 9 bytes. The quotes, equals signs and spaces of
    // the markup are not among them.
    EXPECT_EQ(text(out), "ahrefuidk");
    EXPECT_EQ(html_node_text_length(a), 9);
    // The end is exclusive: one past the last of the 9 bytes.
    EXPECT_EQ(html_node_text_end(a), html_node_text_offset(a) + 9);
    // Text hangs below its element as a child and has tag id 0, so it is reached from here and not
    // by the element walk.
    HtmlNode* child = html_node_first_child(a);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(html_node_type(child), HTML_NODE_TEXT);
    EXPECT_EQ(html_node_tag_id(child), 0);
    EXPECT_TRUE(html_node_text(doc, child, &out));
    EXPECT_EQ(text(out), "link");

    // Only node types 2..12 have a text here; out stays as it was for the others.
    HtmlNode fake{};
    fake.type = HTML_NODE_XML_DECL;
    fake.text = a->text;
    // A recognisable value, so that the length of 7 afterwards shows the call did not touch out.
    out = {reinterpret_cast<u8*>(&fake), 7};
    EXPECT_FALSE(html_node_text(doc, &fake, &out));
    EXPECT_EQ(out.length, 7u);
    fake.type = HTML_NODE_TEXT;
    fake.text = {1 << 30, 4};  // past the used size
    EXPECT_FALSE(html_node_text(doc, &fake, &out));
    // The two failures differ: a node type without text leaves out alone, while a suitable type
    // whose span does not resolve clears it.
    EXPECT_EQ(out.data, nullptr);
}

TEST_F(QueryTest, DocumentSpanTextIsClipped) {
    ASSERT_EQ(build("<b>abc</b>"), STATUS_OK);
    // The number of bytes in the buffer is the limit that spans are cut to.
    const i32 used = doc->lexer->used;
    ByteSpan out{};
    EXPECT_TRUE(html_document_span_text(doc, &out, 0, 1 << 30));
    EXPECT_EQ(static_cast<i32>(out.length), used);
    // Starting at the last byte and asking for 5 leaves 1.
    EXPECT_TRUE(html_document_span_text(doc, &out, used - 1, 5));
    EXPECT_EQ(out.length, 1u);
    const struct {
        i32 offset;
        // Clipping applies to the end alone. A start at used has no byte left, and {-1, 3} is
        // refused outright although part of it would fall inside the buffer. Zero and negative
        // lengths are refused too.
        i32 length;
    } bad[] = {{used, 1}, {-1, 3}, {0, 0}, {0, -4}, {1 << 30, 1}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.offset);
        // Filled with a non-null pointer and length before each case, so that the cleared result
        // is the work of the call.
        out = {reinterpret_cast<u8*>(doc), 3};
        EXPECT_FALSE(html_document_span_text(doc, &out, b.offset, b.length));
        EXPECT_EQ(out.data, nullptr);
        EXPECT_EQ(out.length, 0u);
    }
    EXPECT_FALSE(html_document_span_text(doc, nullptr, 0, 1));
}

TEST_F(QueryTest, ElementAttributes) {
    ASSERT_EQ(build("<a href='first' href='second' title='' x='a%41b&amp;c' <% block %>>"),
              STATUS_OK);
    HtmlNode* a = html_element_first(doc);
    ByteSpan out{};
    EXPECT_TRUE(html_attribute_value(doc, html_element_attribute(a, HTML_ATTR_HREF), &out));
    // Of two attributes with the same name, the first is the one found.
    EXPECT_EQ(text(out), "first");
    HtmlAttribute* title = html_element_attribute(a, 141);
    // An empty title is still found as an attribute but has no value, which callers must tell
    // apart from an absent attribute, such as id 62 below, that gives null.
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(html_attribute_has_value(title));
    EXPECT_FALSE(html_attribute_value(doc, title, &out));
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(html_element_attribute(a, 62), nullptr);
    // An attribute outside the table is dropped; a block stands as attribute id 0.
    HtmlAttribute* block = html_element_attribute(a, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block->asp_block, nullptr);

    ASSERT_EQ(build("<a title='a%41b&amp;c'>"), STATUS_OK);
    HtmlAttribute* t = html_element_attribute(html_element_first(doc), 141);
    EXPECT_TRUE(html_attribute_value(doc, t, &out));
    // %41 stands for A and &amp; for &. The value comes out in lower case, so a%41b&amp;c reads
    // aab&c, and the two replacements give a decode count of 2.
    EXPECT_EQ(text(out), "aab&c");
    EXPECT_EQ(html_attribute_decode_count(t), 2);
    EXPECT_TRUE(html_attribute_has_value(t));
}

TEST_F(QueryTest, WidthAndHeight) {
    // Reading takes the leading digits and stops at the first other character: 100px gives 100. No
    // digit at the start, as in px, -5 or an empty value, gives -1, as does a missing attribute,
    // while 0 is a real size. Numbers too large for an i32 stop at 2147483647.
    const struct {
        const char* attributes;
        i32 width;
        i32 height;
    } cases[] = {
        {"width='100px' height=20", 100, 20},
        {"width=\"px\" height=\"\"", -1, -1},
        {"width=\"-5\" height=' 7'", -1, 7},  // the value is trimmed
        {"width=007 height=0", 7, 0},
        {"width=99999999999 height=2147483647", 2147483647, 2147483647},
        {"width=2147483646", 2147483646, -1},
        {"", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        ASSERT_EQ(build(std::string("<img ") + c.attributes + ">"), STATUS_OK);
        HtmlNode* img = html_element_first(doc);
        EXPECT_EQ(html_element_width(doc, img), c.width);
        EXPECT_EQ(html_element_height(doc, img), c.height);
        // The flags are set for -1 as well, so an unusable value also counts as answered. The
        // second width query must agree with the first.
        EXPECT_TRUE(img->width_known && img->height_known);
        EXPECT_EQ(html_element_width(doc, img), c.width);
    }
}

TEST_F(QueryTest, HiddenByStyle) {
    // The style words come from the matcher's dictionary by id, and these calls also create the
    // matcher used below.
    const std::string none = word(100), hidden = word(497), visible = word(141),
                      block = word(1358), width1 = word(600);
    // A word counts at the start, after a semicolon or after a space, but not glued to other text
    // as in "x" or "max-". The visible and block words cancel a hiding word whether they stand
    // before or after it. For "x" + none + ";" + hidden the search settles on none, rejects it for
    // the x, and does not go on to hidden. With the two swapped, none is again the word chosen,
    // stands properly, and hides.
    const struct {
        std::string style;
        bool hidden;
    } cases[] = {
        {none, true},
        {"color:red;" + none, true},
        {"color:red; " + none, true},
        {"x" + none, false},
        {visible + ";" + none, false},
        {none + ";" + block, false},
        {hidden, true},
        {"max-" + width1, false},
        {width1, true},
        // Only the first word of the list found counts, wherever the others stand.
        {"x" + none + ";" + hidden, false},
        {"x" + hidden + ";" + none, true},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_EQ(build("<div style=\"" + c.style + "\">"), STATUS_OK);
        HtmlNode* div = html_element_first(doc);
        EXPECT_EQ(html_element_hidden_by_style(doc, div, matcher), c.hidden);
        // The flag is set whichever way the answer falls, so false is remembered too.
        EXPECT_TRUE(div->hidden_known);
        EXPECT_EQ(html_element_hidden_by_style(doc, div, matcher), c.hidden);
    }
    // Without a style attribute the element is not hidden, even with a matcher at hand.
    ASSERT_EQ(build("<div id=x>"), STATUS_OK);
    EXPECT_FALSE(html_element_hidden_by_style(doc, html_element_first(doc), matcher));
    // No matcher: no answer and nothing cached.
    EXPECT_FALSE(html_element_hidden_by_style(doc, html_element_first(doc), nullptr));
}

TEST_F(QueryTest, UrlsContainWord) {
    // The word follows an x directly and is still found: unlike the style test, the URL search
    // accepts it anywhere in the value. The empty href ahead of it must not end the search.
    const std::string w = word(100);
    ASSERT_EQ(build("<a href=''><img src='x" + w + "'><div title='" + word(497) + "'>"),
              STATUS_OK);
    EXPECT_TRUE(html_document_urls_contain_word(doc, matcher, 100));
    EXPECT_FALSE(html_document_urls_contain_word(doc, matcher, 497));  // not a URL attribute
    EXPECT_FALSE(html_document_urls_contain_word(doc, nullptr, 100));
    EXPECT_FALSE(html_document_urls_contain_word(nullptr, matcher, 100));
    // The answers are kept per document: asked again, the same.
    ASSERT_NE(doc->url_word_answers, nullptr);
    // Indexed by word id: 2 records a word that was found, 1 a word that was searched for without
    // success.
    EXPECT_EQ(doc->url_word_answers[100], 2);
    EXPECT_EQ(doc->url_word_answers[497], 1);
    EXPECT_TRUE(html_document_urls_contain_word(doc, matcher, 100));
    EXPECT_FALSE(html_document_urls_contain_word(doc, matcher, 497));
    // The id doubles as an index into the stored answers, so a negative or far too large one has
    // to be turned away first.
    EXPECT_FALSE(html_document_urls_contain_word(doc, matcher, -1));
    EXPECT_FALSE(html_document_urls_contain_word(doc, matcher, 5000));
}

TEST_F(QueryTest, ScriptCursor) {
    // Three sources of script in one page: a script element, an event attribute and a javascript:
    // URL.
    ASSERT_EQ(build("<script language=vbscript>a=1</script><b onclick='go()'>"
                    "<a href='javascript:run()'>"),
              STATUS_OK);
    ASSERT_EQ(html_script_count(doc), 3);
    ByteSpan out{};
    std::string walk;
    // The position is kept in the document, as html_script_next takes no record. Two walks over
    // one document would therefore disturb each other.
    for (HtmlScript* s = html_script_first(doc); s; s = html_script_next(doc)) {
        EXPECT_TRUE(html_script_text(doc, s, &out));
        walk += text(out) + "|" + std::to_string(html_script_language(s)) + "|" +
                std::to_string(html_node_tag_id(html_script_element(s))) + " ";
    }
    // Each entry is text, language and the tag id of the owning element, in page order. The
    // vbscript element gives language 3; the two scripts taken from attributes give 1.
    EXPECT_EQ(walk, "a=1|3|91 go()|1|8 javascript:run()|1|1 ");
    // Past the end the cursor stays there.
    EXPECT_EQ(html_script_next(doc), nullptr);
    EXPECT_EQ(html_script_next(doc), nullptr);
    // A new walk starts at the first record again; the last record sets the cursor too.
    EXPECT_EQ(html_script_first(doc), doc->scripts->first->data);
    // Fetching the last record moves the cursor to it, so the next step runs off the end.
    EXPECT_EQ(html_script_last(doc), doc->scripts->last->data);
    EXPECT_EQ(html_script_next(doc), nullptr);

    // A script whose span does not resolve still has a text, an empty one.
    HtmlScript broken{nullptr, {1 << 30, 5}, 2, nullptr};
    out = {reinterpret_cast<u8*>(doc), 9};
    // True with a cleared span, where html_node_text answers false for a span equally out of
    // range. Callers have to look at the length, not just the result.
    EXPECT_TRUE(html_script_text(doc, &broken, &out));
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(out.length, 0u);

    ASSERT_EQ(build("<p>no scripts</p>"), STATUS_OK);
    EXPECT_EQ(html_script_count(doc), 0);
    EXPECT_EQ(html_script_first(doc), nullptr);
    EXPECT_EQ(html_script_last(doc), nullptr);
    EXPECT_EQ(html_script_next(doc), nullptr);
}

TEST_F(QueryTest, NullSafety) {
    // Points at the fixture itself, so that a null afterwards proves the call cleared it. It is
    // filled again before later checks because each such call wipes it.
    ByteSpan out{reinterpret_cast<u8*>(this), 3};
    EXPECT_EQ(html_element_first(nullptr), nullptr);
    EXPECT_EQ(html_element_last(nullptr), nullptr);
    EXPECT_EQ(html_element_count(nullptr), 0);
    EXPECT_EQ(html_element_next(nullptr), nullptr);
    EXPECT_EQ(html_element_prev(nullptr), nullptr);
    EXPECT_EQ(html_tag_first(nullptr, 1), nullptr);
    EXPECT_EQ(html_tag_last(nullptr, 1), nullptr);
    EXPECT_EQ(html_tag_next(nullptr), nullptr);
    EXPECT_EQ(html_tag_prev(nullptr), nullptr);
    EXPECT_EQ(html_tag_count(nullptr, 1), 0);
    EXPECT_FALSE(html_tag_present(nullptr, 1));
    EXPECT_FALSE(html_tag_first_text(nullptr, 110, &out));
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(html_node_type(nullptr), 0);
    EXPECT_EQ(html_node_tag_id(nullptr), 0);
    EXPECT_EQ(html_node_first_child(nullptr), nullptr);
    EXPECT_FALSE(html_node_text(nullptr, nullptr, &out));
    EXPECT_EQ(html_node_text_offset(nullptr), 0);
    EXPECT_EQ(html_node_text_length(nullptr), 0);
    EXPECT_EQ(html_node_text_end(nullptr), 0);
    out = {reinterpret_cast<u8*>(this), 3};
    EXPECT_FALSE(html_document_span_text(nullptr, &out, 0, 1));
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(html_element_attribute(nullptr, 58), nullptr);
    out = {reinterpret_cast<u8*>(this), 3};
    EXPECT_FALSE(html_attribute_value(nullptr, nullptr, &out));
    EXPECT_EQ(out.data, nullptr);
    EXPECT_FALSE(html_attribute_value(nullptr, nullptr, nullptr));
    EXPECT_FALSE(html_attribute_has_value(nullptr));
    EXPECT_EQ(html_attribute_decode_count(nullptr), 0);
    // The same -1 as for an element without a usable size, so callers need no separate case for
    // null.
    EXPECT_EQ(html_element_width(nullptr, nullptr), -1);
    EXPECT_EQ(html_element_height(nullptr, nullptr), -1);
    EXPECT_FALSE(html_element_hidden_by_style(nullptr, nullptr, nullptr));
    EXPECT_FALSE(html_document_urls_contain_word(nullptr, nullptr, 1));
    EXPECT_EQ(html_script_count(nullptr), 0);
    EXPECT_EQ(html_script_first(nullptr), nullptr);
    EXPECT_EQ(html_script_next(nullptr), nullptr);
    EXPECT_EQ(html_script_last(nullptr), nullptr);
    out = {reinterpret_cast<u8*>(this), 3};
    EXPECT_FALSE(html_script_text(nullptr, nullptr, &out));
    EXPECT_EQ(out.data, nullptr);
    // Null gives language 1, the value the attribute scripts above have, and not 0.
    EXPECT_EQ(html_script_language(nullptr), 1);
    EXPECT_EQ(html_script_element(nullptr), nullptr);

    // A document that was never built answers like an empty one.
    ASSERT_EQ(html_document_create(&doc, tables, services), STATUS_OK);
    EXPECT_EQ(html_element_count(doc), 0);
    EXPECT_EQ(html_script_first(doc), nullptr);
    EXPECT_FALSE(html_document_span_text(doc, &out, 0, 1));
    EXPECT_FALSE(html_document_urls_contain_word(doc, nullptr, 1));
}

}  // namespace
