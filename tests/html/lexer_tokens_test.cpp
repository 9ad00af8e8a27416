// Token streams of small texts, read in the normal mode without a container.
#include "html_fixture.h"

namespace {

using LexerTest = HtmlTest;

// A text and the tokens it must give, each written as a kind prefix, a colon and the content. A
// std::string can hold a NUL byte, but only when its length is passed, as with "a\0b" and 3; a
// plain literal would stop at the NUL.
struct TokenCase {
    std::string text;
    Strings tokens;
};

// EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the printed text
// tells which case failed.
void run_cases(LexerTest* t, const std::vector<TokenCase>& cases) {
    for (const TokenCase& c : cases) EXPECT_EQ(t->tokens(c.text), c.tokens) << "text: " << c.text;
}

// A run of white space shrinks to one space, and a leading run is dropped. A trailing space
// survives before a tag ("x </b>" gives "T:x ") but not at the end of the text. A lone "<" or "</"
// at the end takes the text before it along, so "x <" gives no token at all.
TEST_F(LexerTest, TextAndWhiteSpace) {
    run_cases(this, {
        {"a  b", {"T:a b"}},
        {"  x ", {"T:x"}},
        {"\t\n a \r\n b\n", {"T:a b"}},
        {"x </b>", {"T:x ", "E:b"}},
        {"x <b>", {"T:x ", "S:b"}},
        {"x <", {}},
        {"x </", {}},
        {std::string("a\0b", 3), {std::string("T:a\0b", 5)}},
        {"\xc3\xa9<\xc3", {"T:\xc3\xa9<\xc3"}},
    });
}

// A numeric reference to an upper-case letter comes out lowered: 65 gives "a". 321 is 256 + 65 and
// gives "A", the low byte left unlowered. Without its semicolon 65 is still decoded but 321 stays
// as written. A known name also consumes the byte after it, so "&ampx y" loses its x. A decoded
// "<" stays text and opens no tag.
TEST_F(LexerTest, CharacterReferencesInText) {
    run_cases(this, {
        {"&lt;", {"T:<"}},
        {"&#65;", {"T:a"}},
        {"&#x41;", {"T:a"}},
        {"&#x;", {std::string("T:\0", 3)}},
        {"a&#150;b", {"T:ab"}},
        {"&#321;", {"T:A"}},
        {"&#321", {"T:&#321"}},
        {"&#65", {"T:a"}},
        {"&;", {"T:&"}},
        {"&ampx y", {"T:& y"}},
        {"&foo;", {"T:&foo;"}},
        {"&#;", {"T:&#;"}},
        {"&", {"T:&"}},
        {"a&lt;b>c", {"T:a<b>c"}},
    });
}

// What happens at the end of the text depends on the construct: an open comment still gives its
// token, while an open CDATA section or end tag gives none. Declarations vanish without splitting
// the text around them, so "a<!>b" is one token. A "<" that starts no markup, as in "<3 a" or "</
// div>", stays text. In "<abc<def id=1>" the second "<" restarts the tag and abc is lost.
TEST_F(LexerTest, Markup) {
    run_cases(this, {
        {"<!-- a -- b -->", {"C: a -= b "}},
        {"<!--a--->", {"C:a-"}},
        {"<!--a--!>", {"C:a"}},
        {"<!--x", {"C:x"}},
        {"<!--[if ie]>x", {"X:if ie", "T:x"}},
        {"<![if x]>", {"X:if x"}},
        {"<![cdata[x]]>", {"D:x"}},
        {"<![cdata[a]]]>", {"D:a]"}},
        {"<![cdata[x", {}},
        {"<!doctype html>x", {"T:x"}},
        {"<!doctype html public \"a>b\" [<!x>]>y", {"T:y"}},
        {"<!x>y", {"T:y"}},
        {"<!-x>y", {"T:y"}},
        {"a<!>b", {"T:ab"}},
        {"<?target data?>", {"P:target| data"}},
        {"<?>", {"P:|"}},
        {"<?php echo 1 ?>", {"PHP:php echo 1 "}},
        {"<?xml version=\"1.0\"?>x", {"XML:", "T:x"}},
        {"a<%= x %>b", {"T:a", "A:= x ", "T:b"}},
        {"a<% b", {"T:a"}},
        {"a<%b", {"T:a<%b"}},
        {"<#x#>", {"H:x"}},
        {"a<<b>", {"T:a<", "S:b"}},
        {"<3 a", {"T:<3 a"}},
        {"</ div>", {"T:</ div>"}},
        {"<</b>", {"T:<", "E:b"}},
        {"</div x=1>y", {"E:div", "T:y"}},
        {"</div", {}},
        {"<abc<def id=1>", {"S?:def[id=1]"}},
        {"<abc<3>", {"S?:abc"}},
    });
}

// Value rules differ by attribute. In an unquoted value the slash of "/>" belongs to src, so the
// tag is not self-closed, but it ends alt. A "</" cuts a quoted title and its ">" ends the tag,
// whereas onclick keeps both. A line break is dropped from href and becomes a space in title.
// Percent escapes are decoded when complete, but %8a stays as written; a decoded space ends an
// unquoted value. Names without a table row, such as foo, are left out.
TEST_F(LexerTest, Attributes) {
    run_cases(this, {
        {"<a href='x'>", {"S:a[href=x]"}},
        {"<a href=\"x y\">", {"S:a[href=x y]"}},
        {"<a foo=1 id=2>", {"S:a[id=2]"}},
        {"<a href>", {"S:a[href=]"}},
        {"<a id title=t>", {"S:a[id=,title=t]"}},
        {"<a id = 'v' >", {"S:a[id=v]"}},
        {"<img src=x />", {"SE:img[src=x]"}},
        {"<img src=x/>", {"S:img[src=x/]"}},
        {"<img alt=x/>", {"SE:img[alt=x]"}},
        {"<p/>", {"SE:p"}},
        {"<a title='a%41b'>", {"S:a[title=aab]"}},
        {"<a title=a%20b>", {"S:a[title=a]"}},
        {"<a title='a%2'>", {"S:a[title=a%2]"}},
        {"<a title='%8a'>", {"S:a[title=%8a]"}},
        {"<a title='a&amp;b'>", {"S:a[title=a&b]"}},
        {"<a title=x<b>", {"S:a[title=x]", "S:b"}},
        {"<a title=\"a</b>c\">", {"S:a[title=a]", "T:c\">"}},
        {"<a onclick=\"a</b>c\">", {"S:a[onclick=a</b>c]"}},
        {"<a title=\"a \\\" b\">", {"S:a[title=a \\\" b]"}},
        {"<a title='  x  y  '>", {"S:a[title=x y]"}},
        {"<a style='a:  b'>", {"S:a[style=a:b]"}},
        {"<a href='a\nb' title='a\nb'>", {"S:a[href=ab,title=a b]"}},
        {"<a title=a\"b>", {"S:a[title=a\"b]"}},
        {"<a title=ab\">", {"S:a[title=ab\"]"}},
        {"<a title=<%x%> id=1>", {"S:a[title=<%x%>,id=1]"}},
        {"<a title=<x y>", {"S:a[title=<x]"}},
        {"<a <%x%> id=1>", {"S:a[<%x>,id=1]"}},
        {"<a <?y?>>", {"S:a[<?y>]"}},
        {"<a id=1<b>", {"S:a[id=1]", "S:b"}},
        {"<a id=\"1", {"S:a[id=1]"}},
    });
}

// One line break or form feed right after a start tag is skipped, but a space is not, nor is a
// break after img. In "<p\n>\nx" the tag takes 4 bytes and the skipped break makes 5; "<img>\nx"
// also stops at 5, which is still before its break.
TEST_F(LexerTest, NewlineAfterStartTag) {
    struct Case {
        const char* text;
        u64 position;  // of the cursor after the first token
    };
    const Case cases[] = {
        {"<p\n>\nx", 5}, {"<p>\fx", 4}, {"<p> x", 3}, {"<img>\nx", 5}, {"<hr>\nx", 5},
        {"<hr/>\nx", 6}, {"<img/>\nx", 6}, {"<zz>\nx", 5},
    };
    for (const Case& c : cases) {
        open_lexer(c.text);
        HtmlNode* node = nullptr;
        ASSERT_EQ(html_lexer_next_token(doc, &node, nullptr, HTML_MODE_SKIP_WHITE), STATUS_OK);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(doc->cursor->position, c.position) << c.text;
        // The caller owns each token it receives, so every round frees its own.
        html_node_free_chain(node, services);
    }
}

TEST_F(LexerTest, DecodeEventsOfValues) {
    open_lexer("<a title='a%41b&amp;&#65;&#x42;c'>");
    HtmlNode* node = nullptr;
    ASSERT_EQ(html_lexer_next_token(doc, &node, nullptr, HTML_MODE_SKIP_WHITE), STATUS_OK);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->attributes->count, 1);
    auto* a = static_cast<HtmlAttribute*>(node->attributes->first->data);
    EXPECT_EQ(span(a->value), "aab&abc");
    std::string events;
    for (PtrListNode* n = a->decode_events->first; n; n = n->next) {
        auto* e = static_cast<HtmlDecodeEvent*>(n->data);
        events += std::to_string(e->kind) + "@" + std::to_string(e->position) + " ";
    }
    // Each event reads kind@position, and the position counts bytes of the decoded value, not of
    // the source. In "aab&abc" the percent escape made byte 1 (kind 3), the named reference byte 3
    // (kind 0), the decimal one byte 4 (kind 1) and the hexadecimal one byte 5 (kind 2).
    EXPECT_EQ(events, "3@1 0@3 1@4 2@5 ");
    html_node_free_chain(node, services);
}

// With the open div passed as container, an unclosed comment stops at "</div>", and that end tag
// is then read as a token of its own.
TEST_F(LexerTest, CommentEndsBeforeContainerTag) {
    open_lexer("<div><!-- a </div>x");
    HtmlNode* div = nullptr;
    ASSERT_EQ(html_lexer_next_token(doc, &div, nullptr, HTML_MODE_SKIP_WHITE), STATUS_OK);
    ASSERT_NE(div, nullptr);
    Strings out;
    for (;;) {
        HtmlNode* node = nullptr;
        ASSERT_EQ(html_lexer_next_token(doc, &node, div, HTML_MODE_SKIP_WHITE), STATUS_OK);
        // STATUS_OK with a null node marks the end of the text; it is not an error.
        if (!node) break;
        out.push_back(show(node));
        html_node_free_chain(node, services);
    }
    EXPECT_EQ(out, (Strings{"C: a ", "E:div", "T:x"}));
    // The div is freed only after the loop because each call reads it as the container.
    html_node_free_chain(div, services);
    // Without a container the comment runs to the end.
    EXPECT_EQ(tokens("<div><!-- a </div>x"), (Strings{"S:div", "C: a </div>x"}));
}

// Raw text keeps references, double spaces and "<i>" unchanged and stops at "</style>", even
// though no container is given here.
TEST_F(LexerTest, RawTextMode) {
    open_lexer("a&amp;b  <i> </style>");
    HtmlNode* node = nullptr;
    ASSERT_EQ(html_lexer_next_token(doc, &node, nullptr, HTML_MODE_RAW_TEXT), STATUS_OK);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(show(node), "T:a&amp;b  <i> ");
    html_node_free_chain(node, services);
    // The mode belongs to the call, not to the lexer: the cursor was left at "</style>", so a
    // normal call goes on from there.
    ASSERT_EQ(html_lexer_next_token(doc, &node, nullptr, HTML_MODE_SKIP_WHITE), STATUS_OK);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(show(node), "E:style");
    html_node_free_chain(node, services);
}

// Spans are resolved against the text the lexer has stored, so a token is read first. Three bytes
// are in use, and a span from offset 1 can therefore cover only two.
TEST_F(LexerTest, ResolveSpan) {
    open_lexer("abc");
    HtmlNode* node = nullptr;
    ASSERT_EQ(html_lexer_next_token(doc, &node, nullptr, HTML_MODE_SKIP_WHITE), STATUS_OK);
    ByteSpan out;
    HtmlSpan s{1, 10};
    ASSERT_TRUE(html_lexer_resolve_span(doc->lexer, &s, &out));
    EXPECT_EQ(out.length, 2u);  // clipped to the used size
    // An offset equal to the used size, an empty span and negative numbers are refused rather than
    // clipped. The output pointer is also cleared, which shows because the successful call above
    // had set it.
    for (HtmlSpan bad : {HtmlSpan{3, 1}, HtmlSpan{0, 0}, HtmlSpan{-1, 2}, HtmlSpan{0, -1}}) {
        EXPECT_FALSE(html_lexer_resolve_span(doc->lexer, &bad, &out));
        EXPECT_EQ(out.data, nullptr);
    }
    EXPECT_FALSE(html_lexer_resolve_span(nullptr, &s, &out));
    html_node_free_chain(node, services);
}

}  // namespace
