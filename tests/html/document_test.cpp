// Documents built from whole texts: elements, children, per-tag lists, scripts and attributes.
#include <cstring>

#include "html_fixture.h"

namespace {

using DocumentTest = HtmlTest;

// Element count, per-tag counts and both kinds of lists agree.
void expect_consistent(HtmlDocument* doc) {
    // The first walk follows document order and the second follows each tag's own list. An element
    // linked into one list but not the other makes the totals disagree.
    i32 n = 0;
    for (HtmlNode* e = doc->first; e; e = e->next) {
        // A fatal failure here leaves this helper only; the calling test carries on with its next
        // statement.
        ASSERT_NE(e->tag, nullptr);
        // One comparison covers the back links and the tail: an inner element's successor must
        // point back to it, and the final element must be doc->last.
        EXPECT_EQ(e->next ? e->next->prev : doc->last, e);
        ++n;
    }
    EXPECT_EQ(n, doc->element_count);
    i32 sum = 0;
    for (i32 t = 0; t < HTML_TAG_ID_COUNT; ++t) {
        i32 k = 0;
        for (HtmlNode* e = doc->tag_first[t]; e; e = e->next_same_tag) {
            EXPECT_EQ(e->tag->id, t);
            EXPECT_EQ(e->next_same_tag ? e->next_same_tag->prev_same_tag : doc->tag_last[t], e);
            ++k;
        }
        EXPECT_EQ(k, doc->tag_count[t]) << t;
        sum += k;
    }
    // No element may be filed under id 0, so each one counted in the sum below carries a nonzero
    // tag id.
    EXPECT_EQ(doc->tag_count[0], 0);
    EXPECT_EQ(sum, doc->element_count);
}

TEST_F(DocumentTest, ElementsAndChildren) {
    struct Case {
        const char* text;
        const char* elements;
    };
    // Text goes to the start tag still collecting. In the first row the comment splits a and b
    // into two children without ending the div, while c follows an end tag and belongs to nothing.
    // The unknown zz does not end collection either. A start-end tag takes no children, so the a
    // after <b/> is dropped. Style text stays raw, with &amp; and <i> untouched, while title text
    // loses its leading space and has the double space reduced to one.
    const Case cases[] = {
        {"<div>a<!--x-->b</div>c", "S:div{a|b} E:div"},
        {"<p><q>", "S:p S:q"},
        {"<div>a<zz>b<?x?>c</div>", "S:div{a|b|c} E:div"},
        {"x<br>y<img src=a>z", "S:img[src=a]{z}"},
        {"<b/>a<i>b</i>c", "SE:b S:i{b} E:i"},
        {"<div></div>", "S:div E:div"},
        {"<style>a&amp;b <i></style>x", "S:style{a&amp;b <i>} E:style"},
        {"<title> a  b </title>", "S:title{a b } E:title"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(build(c.text), STATUS_OK) << c.text;
        EXPECT_EQ(elements(), c.elements) << c.text;
        expect_consistent(doc);
    }
    ASSERT_EQ(build("<div></div>"), STATUS_OK);
    EXPECT_EQ(doc->element_count, 2);
    // Start and end tags share one tag id, 29 for div, so the pair counts 2 and the list for that
    // tag runs from the first element to the last.
    EXPECT_EQ(doc->tag_count[29], 2);
    EXPECT_EQ(doc->first->type, HTML_NODE_START_TAG);
    EXPECT_EQ(doc->tag_first[29], doc->first);
    EXPECT_EQ(doc->tag_last[29], doc->last);
}

TEST_F(DocumentTest, BuildArguments) {
    // The document is created without building it. It goes into the fixture's doc, so TearDown
    // destroys it.
    ASSERT_EQ(html_document_create(&doc, tables, services), STATUS_OK);
    EXPECT_EQ(html_document_build(nullptr, &input), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(html_document_build(doc, nullptr), STATUS_BAD_ARGUMENT);
    u8 byte = 'x';
    ByteSpan empty{&byte, 0};
    EXPECT_EQ(html_document_build(doc, &empty), STATUS_BAD_ARGUMENT);
    ByteSpan null_data{nullptr, 3};
    EXPECT_EQ(html_document_build(doc, &null_data), STATUS_BAD_ARGUMENT);
    // A rejected call must leave the document untouched. That is why the valid one-byte build
    // below still succeeds on the same document.
    EXPECT_EQ(doc->lexer, nullptr);
    EXPECT_EQ(doc->first, nullptr);
    ByteSpan one{&byte, 1};
    EXPECT_EQ(html_document_build(doc, &one), STATUS_OK);
    EXPECT_EQ(html_document_build(doc, &one), STATUS_BAD_ARGUMENT);  // built once
    // These rejected creates are not followed by a destroy, so a block left behind by one would
    // appear in TearDown's leak check.
    HtmlDocument* d = nullptr;
    EXPECT_EQ(html_document_create(&d, nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(html_document_create(&d, tables, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(html_document_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
}

TEST_F(DocumentTest, ScriptContents) {
    struct Case {
        const char* text;
        Strings scripts;
    };
    const Case cases[] = {
        {"<script>a = '</script>'; b</script>", {"a = '</script>'; b"}},
        {"<script>a = \"</script>\"; b</script>", {"a = \"</script>\"; b"}},
        {"<script>a = 'x\\'</script>'; b</script>", {"a = 'x\\'</script>'; b"}},
        {"<script>// c\nx</script>", {"\nx"}},
        {"<script>/* c */x</script>", {"x"}},
        {"<script>/*@cc x @*/</script>", {"/*@cc x @*/"}},
        {"<script>x<!-- y\n--></script>", {"x<!-- y\n-->"}},
        {"<script>x// <!-- y --></script>", {"x"}},
        {"<script>  \n </script>", {}},
        {"<script> /* a */ // b\n </script>", {}},
        {"<script>if (a<b) x</script>", {"if (a<b) x"}},
        {"<script>x = /</script>/; y</script>", {"x = /</script>/; y"}},
        {"<script>a=b/2;'</script>'</script>", {"a=b/2;'</script>'"}},
        // The byte before a '/' is read from the buffer, also when it is the start tag's last
        // byte: here the end of the title value ("a=", or "=" and a kept space) opens a literal.
        {"<script title='a='>/y</script>/</script>", {"/y</script>/"}},
        {"<script title='= '>/y</script>/</script>", {"/y</script>/"}},
        // A comment never starts in the start tag's bytes: dropping it would cut into the tag.
        {"<script title='a/'>/x\ny</script>", {"/x\ny"}},
        {"<script>x&lt;y</script>", {"x<y"}},
        {"<script>x&#34;</script>\"</script>", {"x\"</script>\""}},
        {"<script>x<\\/script>y</script>", {"x<"}},
        {"<script>x</script >", {"x"}},
        {"<script>x</scripts>", {"x"}},
        {"<script>x<script>y</script>", {"x", "y"}},
        {"<xfa:script>x</xfa:script>", {"x"}},
        {"<xfa:script>x</script>y</xfa:script>", {"x</script>y"}},
        {"<script>a</script><script>b</script>", {"a", "b"}},
    };
    for (const Case& c : cases) {
        // build() frees the previous document and replaces doc, so nothing taken from an earlier
        // case may be used after this call.
        ASSERT_EQ(build(c.text), STATUS_OK) << c.text;
        EXPECT_EQ(scripts(), c.scripts) << c.text;
        expect_consistent(doc);
    }
}

TEST_F(DocumentTest, ScriptBoundaries) {
    // A script that starts directly with a tag gives no content; the tag is read as markup.
    ASSERT_EQ(build("<script><b>x</b></script>"), STATUS_OK);
    EXPECT_EQ(elements(), "S:script S:b{x} E:b E:script");
    EXPECT_TRUE(scripts().empty());
    // A mismatched end tag right at the start gives an empty content.
    ASSERT_EQ(build("<script></b>x</script>"), STATUS_OK);
    // The x follows an end tag, when no element is collecting text, so it appears nowhere.
    EXPECT_EQ(elements(), "S:script E:b E:script");
    // Never closed, with a quoted end tag: cut before it; the end tag is read again.
    ASSERT_EQ(build("<script>a = '</script>'; b"), STATUS_OK);
    EXPECT_EQ(scripts(), (Strings{"a = '"}));
    // The end tag that was inside the string now closes the element, and the remaining "'; b" is
    // loose text after it.
    EXPECT_EQ(elements(), "S:script{a = '} E:script");
    // Never closed, nothing quoted: all of the rest.
    ASSERT_EQ(build("<script>a < b"), STATUS_OK);
    EXPECT_EQ(scripts(), (Strings{"a < b"}));
    ASSERT_EQ(build("<script>a /* b"), STATUS_OK);
    EXPECT_EQ(scripts(), (Strings{"a /* b"}));
    // A '<' decoded from a reference is given back as the whole reference.
    ASSERT_EQ(build("<script>x&lt;/script>y</script>"), STATUS_OK);
    // The script content is x alone, stopped at the decoded end tag. The rest is then read as
    // ordinary text, where &lt; is just a character, and becomes a second child.
    EXPECT_EQ(elements(), "S:script{x|</script>y} E:script");
    ASSERT_EQ(build("<script>&lt;b>x</script>"), STATUS_OK);
    EXPECT_EQ(elements(), "S:script{<b>x} E:script");
    ASSERT_EQ(build("<script>'&lt;/script>'"), STATUS_OK);
    EXPECT_EQ(scripts(), (Strings{"'&lt;/script>'"}));  // no reference is read inside literals
    ASSERT_EQ(build("<script>x"), STATUS_OK);
    // Script content is also linked as a text child of its element, not just listed in
    // doc->scripts.
    EXPECT_EQ(doc->first->first_child->type, HTML_NODE_TEXT);
    EXPECT_EQ(span(doc->first->first_child->text), "x");
}

TEST_F(DocumentTest, LongBackslashRunBecomesComment) {
    // Outside a literal, the run of 150 backslashes and the b after it are dropped up to the
    // newline, which stays, as with a line comment.
    std::string run(150, '\\');
    ASSERT_EQ(build("<script>a" + run + "b\nc</script>"), STATUS_OK);
    EXPECT_EQ(scripts(), (Strings{"a\nc"}));
    // An even count leaves the closing quote unescaped, so the string ends there and its
    // backslashes are kept whole.
    std::string even(100, '\\');
    ASSERT_EQ(build("<script>'" + even + "'</script>"), STATUS_OK);
    EXPECT_EQ(scripts(), (Strings{"'" + even + "'"}));
}

TEST_F(DocumentTest, ScriptLanguage) {
    struct Case {
        const char* attribute;
        i32 language;
    };
    // Names that share a beginning must be told apart: vbscript.encode gives 6, vbscript 3 and
    // vbsx 4. A type attribute has no effect, since text/vbscript gives 1, the same as no
    // attribute or an empty language.
    const Case cases[] = {
        {"language=vbscript.encode", 6}, {"language=vbscript", 3},      {"language=vbsx", 4},
        {"language=javascript1.2", 2},   {"language=jscript", 1},       {"language=jscript.encode", 5},
        {"type=text/vbscript", 1},       {"", 1},                        {"language=''", 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(build(std::string("<script ") + c.attribute + ">x</script>"), STATUS_OK);
        // Must be fatal, because the next line dereferences the first list entry.
        ASSERT_EQ(doc->scripts->count, 1) << c.attribute;
        EXPECT_EQ(static_cast<HtmlScript*>(doc->scripts->first->data)->language, c.language)
            << c.attribute;
    }
}

TEST_F(DocumentTest, AttributeScripts) {
    struct Case {
        const char* text;
        Strings scripts;
    };
    const std::string vs = "view-source:javascript:";
    // An event value becomes a script only on a known tag and when it is not empty; onerror on a
    // gives none. URL values keep their prefix in the script text. The near misses mark the
    // limits: javascript:ab gives nothing where javascript:a() does, and view-source:javascript:x
    // needs one more character. The last row fixes the order: attribute scripts come before the
    // content of a later script element.
    const Case cases[] = {
        {"<a onclick=\"x()\">", {"x()"}},
        {"<a onclick=\"\">", {}},
        {"<zz onclick=\"x()\">", {}},
        {"<a onerror=\"x()\">", {}},
        {"<a href='javascript:a()'>", {"javascript:a()"}},
        {"<a href='javascript:a'>", {}},
        {"<a href='javascript:ab'>", {}},
        {"<a href='view-source:javascript:x'>", {}},
        {"<a href='view-source:javascript:xy'>", {"view-source:javascript:xy"}},
        {"<form action='javascript:go()'>", {"javascript:go()"}},
        {"<a title='javascript:a()'>", {}},
        {"<body onload=a() onunload='b()'><script>c</script>", {"a()", "b()", "c"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(build(c.text), STATUS_OK) << c.text;
        EXPECT_EQ(scripts(), c.scripts) << c.text;
        // script_length must equal the summed byte lengths of the listed scripts, 3 + 3 + 1 = 7
        // for the body row, because joining relies on that total.
        i32 total = 0;
        for (const std::string& s : c.scripts) total += static_cast<i32>(s.size());
        EXPECT_EQ(doc->script_length, total) << c.text;
    }
    ASSERT_EQ(build("<a onclick=\"x()\">"), STATUS_OK);
    EXPECT_EQ(static_cast<HtmlScript*>(doc->scripts->first->data)->owner, doc->first);
}

TEST_F(DocumentTest, UrlAttributeList) {
    // The javascript: action is taken as a script and so is missing from the URL list. The src on
    // the unknown zz is not listed, and foo is not kept even on the form.
    ASSERT_EQ(build("<form action='javascript:go()' href=h1 foo=x><zz src=s1><img src=s2 "
                    "dynsrc=d style=s>"),
              STATUS_OK);
    Strings urls;
    for (PtrListNode* n = doc->url_attributes->first; n; n = n->next) {
        auto* a = static_cast<HtmlAttribute*>(n->data);
        urls.push_back(span(a->name) + "=" + span(a->value));
        EXPECT_NE(a->owner, nullptr);
        EXPECT_NE(a->owner->tag, nullptr);
    }
    EXPECT_EQ(urls, (Strings{"href=h1", "src=s2", "dynsrc=d"}));
    EXPECT_EQ(attributes(doc->first), "action=javascript:go(),href=h1");
    HtmlAttribute* style = static_cast<HtmlAttribute*>(doc->last->attributes->last->data);
    EXPECT_TRUE(html_attribute_is_style(doc, style));
    EXPECT_FALSE(html_attribute_is_url(doc, style));
    HtmlAttribute* action = static_cast<HtmlAttribute*>(doc->first->attributes->first->data);
    EXPECT_FALSE(html_attribute_is_url(doc, action));
    EXPECT_FALSE(html_attribute_is_event(doc, action));
    EXPECT_FALSE(html_attribute_is_url(nullptr, action));
}

TEST_F(DocumentTest, JoinScripts) {
    ASSERT_EQ(build("<script>ab</script><p onclick=cd>"), STATUS_OK);
    // The span passed in already holds a block and a wrong length of 3. Joining must set the
    // length to 4, and TearDown's leak check would report the old block if it were lost.
    ByteSpan buffer{static_cast<u8*>(host_alloc_zeroed(1, 4, services)), 3};
    ASSERT_TRUE(html_document_join_scripts(doc, &buffer, services));
    ASSERT_EQ(buffer.length, 4u);
    EXPECT_EQ(std::memcmp(buffer.data, "abcd", 5), 0);  // zero byte after the total
    EXPECT_EQ(doc->script_cursor, nullptr);
    EXPECT_FALSE(html_document_join_scripts(nullptr, &buffer, services));
    EXPECT_FALSE(html_document_join_scripts(doc, nullptr, services));
    host_free(buffer.data, services);

    ASSERT_EQ(build("<p>no scripts</p>"), STATUS_OK);
    // With no scripts the call succeeds without touching the span, so the odd length 7 survives.
    ByteSpan untouched{nullptr, 7};
    EXPECT_TRUE(html_document_join_scripts(doc, &untouched, services));
    EXPECT_EQ(untouched.length, 7u);

    ASSERT_EQ(build("<script>ab</script>"), STATUS_OK);
    doc->script_length = 1;  // a total smaller than the texts is an overrun
    ByteSpan small{nullptr, 0};
    EXPECT_FALSE(html_document_join_scripts(doc, &small, services));
    // After a failed join the caller still owns whatever small.data holds.
    host_free(small.data, services);
}

}  // namespace
