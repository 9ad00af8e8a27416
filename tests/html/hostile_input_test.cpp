// Malformed and crafted markup: unclosed constructs, NUL bytes, long runs, many tags and
// attributes, and memory failures at every allocation of a build.
#include <string>

#include "html_fixture.h"

namespace {

using HostileTest = HtmlTest;

// The count must not be negative: the cast to size_t would turn it into a huge reservation.
std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(HostileTest, UnclosedConstructsAtTheEnd) {
    // Every prefix of a text with every kind of construct builds, reads inside the text only
    // (the sanitizer builds check that) and leaves consistent lists.
    const std::string text =
        "<!doctype html><html><head><title>t</title><style>s{}</style>"
        "<script language=javascript>var a = '</script>'; // c\n/* d */ b(\"x\\\"y\");</script>"
        "</head><body onload=\"go()\"><!-- c -- d --><![cdata[z]]><?php e ?><% f %><#g#>"
        "<a href='javascript:h()' title=\"a&amp;b%41\">i</a><img src=x/><br/>&#150;&#x41;"
        "<xfa:script>k</xfa:script><?xml version='1'?></body></html>";
    // Starts at 1 because a build refuses an empty input. Each prefix cuts the text at another
    // byte, so every construct in it is left open at each of its positions.
    for (size_t n = 1; n <= text.size(); ++n) {
        ASSERT_EQ(build(text.substr(0, n)), STATUS_OK) << n;
        i32 count = 0;
        for (HtmlNode* e = doc->first; e; e = e->next) ++count;
        EXPECT_EQ(count, doc->element_count) << n;
        i32 total = 0;
        for (PtrListNode* s = doc->scripts->first; s; s = s->next) {
            auto* script = static_cast<HtmlScript*>(s->data);
            EXPECT_GT(script->text.length, 0);
            // Script spans are offsets into the lexer's buffer, not into the input, so the bound
            // is the number of bytes used there.
            EXPECT_LE(script->text.offset + script->text.length, doc->lexer->used);
            total += script->text.length;
        }
        EXPECT_EQ(total, doc->script_length) << n;
    }
}

TEST_F(HostileTest, NulBytesAndHighBytes) {
    // The explicit length is needed: built from a plain C string, the text would end at the first
    // NUL and hold just "<a".
    std::string text("<a\0 href='\0x'>\0<\0>\xff<\x80", 20);
    ASSERT_EQ(build(text), STATUS_OK);
    EXPECT_EQ(doc->element_count, 1);
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // All 256 byte values go through script content, plain text and an unclosed tag's attributes.
    // The run contains both quotes, '<', '>' and '&', so just the status is asserted.
    ASSERT_EQ(build("<script>" + all + "</script>" + all + "<p " + all), STATUS_OK);
    ASSERT_EQ(build(all + all), STATUS_OK);
}

TEST_F(HostileTest, ManyUnclosedTagsAndAttributes) {
    const int n = 20000;
    ASSERT_EQ(build(repeat("<div>", n)), STATUS_OK);
    EXPECT_EQ(doc->element_count, n);
    EXPECT_EQ(doc->tag_count[29], n);
    // The unknown zz tags split the text without ending the div's collection, so each x becomes a
    // child of its own.
    ASSERT_EQ(build("<div>" + repeat("x<zz>", n)), STATUS_OK);  // many children of one element
    i32 children = 0;
    for (HtmlNode* c = doc->first->first_child; c; c = c->next) ++children;
    EXPECT_EQ(children, n);
    // Repeated attribute names are not merged: each onclick is kept and adds its own script.
    ASSERT_EQ(build("<a " + repeat("onclick=x ", n) + ">"), STATUS_OK);
    EXPECT_EQ(doc->first->attributes->count, n);
    EXPECT_EQ(doc->scripts->count, n);
    // Of each pair only src reaches the URL list, which gives n entries and not 2n.
    ASSERT_EQ(build("<a " + repeat("src=x foo=y ", n) + ">"), STATUS_OK);
    EXPECT_EQ(doc->url_attributes->count, n);
    ASSERT_EQ(build("<a" + repeat(" x", n)), STATUS_OK);
    ASSERT_EQ(build(repeat("<a title='", n)), STATUS_OK);
    ASSERT_EQ(build(repeat("<!--", n)), STATUS_OK);
    ASSERT_EQ(build(repeat("<![", n)), STATUS_OK);
    ASSERT_EQ(build(repeat("<?", n)), STATUS_OK);
    ASSERT_EQ(build(repeat("&#", n)), STATUS_OK);
    // No known tag name comes out of this text, so the element list stays empty.
    ASSERT_EQ(build(repeat("<abc", n) + ">"), STATUS_OK);
    EXPECT_EQ(doc->element_count, 0);
}

TEST_F(HostileTest, LongRunsOfMarkupBytes) {
    const int n = 100000;
    // Each unit runs through three scanners: plain text, script content that never closes, and an
    // unquoted attribute value in an unclosed tag.
    for (const char* unit : {"<", "</", "<!", "<%", "&", "%", "-", "\\", "'", "\""}) {
        ASSERT_EQ(build(repeat(unit, n)), STATUS_OK) << unit;
        ASSERT_EQ(build("<script>" + repeat(unit, n)), STATUS_OK) << unit;
        ASSERT_EQ(build("<a title=" + repeat(unit, n)), STATUS_OK) << unit;
    }
    // Of the whole run, just the last '<' forms a tag with "b>", hence one element.
    ASSERT_EQ(build(repeat("<", n) + "b>"), STATUS_OK);
    EXPECT_EQ(doc->element_count, 1);
}

TEST_F(HostileTest, DeepNestingNeedsNoStack) {
    const int n = 50000;
    // The tags nest 100000 deep, so building or freeing by recursion over the depth would exhaust
    // the stack. Each repetition adds two start and two end tags, hence 4 * n elements.
    ASSERT_EQ(build(repeat("<div><span>", n) + repeat("</span></div>", n)), STATUS_OK);
    EXPECT_EQ(doc->element_count, 4 * n);
}

TEST_F(HostileTest, ScriptsRunningToTheEndDoNotRepeatWork) {
    // Each script opens a string that never closes and holds a quoted end tag: it is cut there,
    // and the next script starts right after. (The last one holds only the quote and the end tag,
    // which leaves it empty; its end tag is then never read.)
    const int n = 20000;
    ASSERT_EQ(build(repeat("<script>&quot;</script>", n)), STATUS_OK);
    EXPECT_EQ(doc->scripts->count, n - 1);
    for (PtrListNode* s = doc->scripts->first; s; s = s->next)
        EXPECT_EQ(span(static_cast<HtmlScript*>(s->data)->text), "\"");
    // All n start tags are listed but only n - 1 end tags, as the last one is never read: 39999
    // for n = 20000.
    EXPECT_EQ(doc->element_count, 2 * n - 1);
    // The same with the scripts ending inside a line comment, and alternating delimiters.
    ASSERT_EQ(build(repeat("<script>x&quot;</script>\"//x", n)), STATUS_OK);
    EXPECT_EQ(doc->scripts->count, n);
    EXPECT_EQ(span(static_cast<HtmlScript*>(doc->scripts->last->data)->text), "x\"");
    // The y after the last end tag makes the difference from the first text: here the last script
    // keeps its quote, so all n are listed.
    ASSERT_EQ(build(repeat("<script>&quot;</script>x<script>&apos;</script>y", n / 2)), STATUS_OK);
    EXPECT_EQ(doc->scripts->count, n);
    EXPECT_EQ(span(static_cast<HtmlScript*>(doc->scripts->last->data)->text), "'");
    ASSERT_EQ(build(repeat("<xfa:script>a=/</xfa:script>x/*", n)), STATUS_OK);
}

// The build's token loop over a prepared lexer, optionally without the script checkpoints; the
// tokens and script contents as text.
std::string build_shown(HostileTest* t, const std::string& text, bool memo) {
    // The lexer is opened by hand because the switch must be set before the first token is read,
    // and html_document_build would create the lexer and run it in one call.
    t->open_lexer(text);
    HtmlDocument* doc = t->doc;
    doc->lexer->script_memo_off = memo ? 0 : 1;
    std::string out;
    HtmlNode* container = nullptr;  // owned here
    i32 mode = HTML_MODE_SKIP_WHITE;
    for (;;) {
        HtmlNode* token = nullptr;
        EXPECT_EQ(html_lexer_next_token(doc, &token, container, mode), STATUS_OK);
        // A null token with an OK status marks the end of the text.
        if (!token) break;
        // Raw mode covers one token, the one right after a style start tag, so it is reset after
        // each read and set again below when needed.
        mode = HTML_MODE_SKIP_WHITE;
        out += t->show(token) + " ";
        // Text leaves the container open, so the next token is read with the same container.
        if (container && token->type == HTML_NODE_TEXT) {
            html_node_free_chain(token, t->services);
            continue;
        }
        // Any other token closes the container, even a comment, which the real build reads past.
        // Both runs being compared use this same loop, so the comparison still holds. The
        // container may be null here.
        html_node_free_chain(container, t->services);
        container = nullptr;
        // An unknown tag has no tag record, so it must be dropped before the id is read.
        if (token->type != HTML_NODE_START_TAG || !token->tag) {
            html_node_free_chain(token, t->services);
            continue;
        }
        const i32 id = token->tag->id;
        if (id == HTML_TAG_SCRIPT || id == HTML_TAG_XFA_SCRIPT) {
            HtmlNode* content = nullptr;
            EXPECT_EQ(html_lexer_script_content(doc, &content, token), STATUS_OK);
            // Content is null when the script is empty or starts directly with markup; the status
            // is OK all the same.
            if (content) {
                out += '{';
                out += t->span(content->text);
                out += "} ";
            }
            html_node_free_chain(content, t->services);
        }
        if (id == HTML_TAG_STYLE) mode = HTML_MODE_RAW_TEXT;
        // Ownership of the start tag moves to container. It is freed at the next token that is not
        // text, or after the loop.
        container = token;
    }
    html_node_free_chain(container, t->services);
    return out;
}

TEST_F(HostileTest, ScriptCheckpointsChangeNothing) {
    const char* const pieces[] = {
        "<script>", "</script>", "<xfa:script>", "</xfa:script>", "&quot;", "&apos;", "\"", "'",
        "//", "/*", "*/", "\n", "x", "ab", " ", "=", "/", "\\", "<", "]", "-", "--", ">", "(",
        "&amp;", "<b>", "</b>", "&#47;", "&#10;",
    };
    const size_t count = sizeof pieces / sizeof pieces[0];
    // The fixed seed makes each run produce the same texts, so a failure can be repeated. The u32
    // arithmetic wraps by definition, and the shift drops the low bits, which repeat with short
    // periods in this kind of generator.
    u32 seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const u32 n = 20 + next() % 400;
        for (u32 i = 0; i < n; ++i) {
            // Script openings are common, so that many scans start inside earlier literals.
            const u32 r = next() % (count + 6);
            const char* piece = r < count ? pieces[r] : (r % 2 ? "<script>&quot;" : "<script>x'");
            text.append(piece);
        }
        // The run without checkpoints is the reference. Checkpoints may save work but must not
        // change a token or a script's content.
        const std::string plain = build_shown(this, text, false);
        const std::string memo = build_shown(this, text, true);
        ASSERT_EQ(memo, plain) << text;
    }
}

// Longer texts with the rarer scanner paths: long backslash runs, "<\/", references that make a
// '<' or vanish, literals opened right after '=' and blocks kept by '@'.
TEST_F(HostileTest, ScriptCheckpointsChangeNothingOnRarerPaths) {
    const std::string run(101, '\\');
    const std::string pieces[] = {
        "<script>", "</script>", "<xfa:script>", "</xfa:script>", "&quot;", "\"", "'", "//", "/*",
        "*/", "\n", "x", " ", "=", "/", "\\", "<", "]", "--", ">", "(", "&lt;", "<\\/script>",
        "&#47;", "/*@", run, "= /", "<script>&quot;", "<script>x'", "<script>a=/", "&#150;", "<s",
        "</s", "<!--", "-->", "&#60;/script>",
    };
    const size_t count = sizeof pieces / sizeof pieces[0];
    u32 seed = 99;
    int with_checkpoints = 0;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        const u32 n = 20 + next() % 800;
        for (u32 i = 0; i < n; ++i) text.append(pieces[next() % count]);
        const std::string plain = build_shown(this, text, false);
        // The run with checkpoints must come second: build_shown leaves its document in doc, and
        // the next line looks there for the checkpoints.
        const std::string memo = build_shown(this, text, true);
        if (doc->lexer->script_memo) ++with_checkpoints;
        ASSERT_EQ(memo, plain) << text;
    }
    // Without this the test would also pass if no text ever led to a checkpoint, comparing two
    // identical runs.
    EXPECT_GT(with_checkpoints, 0);  // checkpoints were made
}

TEST_F(HostileTest, RandomMarkupKeepsTheDocumentSound) {
    const char* const pieces[] = {
        "<", ">", "</", "/>", "<!--", "-->", "--", "<!", "<![cdata[", "]]>", "<?", "?>", "<%", "%>",
        "<#", "#>", "<?xml ", "<!doctype ", "<div", "<a", "<img", "<script", "</script>", "<style>",
        "</style>", "<xfa:script>", " href=", " onclick=", " style=", " language=", " src=", "=",
        "\"", "'", "&", "&amp;", "&#", "&#x", ";", "%", "%41", "%2", "\\", "\n", " ", "x",
        "javascript:", "view-source:", "\0", "\xff", "/", "*", "//", "/*", "*/", "(", "]",
    };
    const size_t count = sizeof pieces / sizeof pieces[0];
    u32 seed = 777;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        // At least one piece is drawn, since an empty text would be refused by the build.
        const u32 n = 1 + next() % 200;
        for (u32 i = 0; i < n; ++i) {
            const char* piece = pieces[next() % count];
            // Appending a C string stops at its first zero byte, so the NUL piece would add
            // nothing and has to be pushed as a character.
            if (piece[0]) text.append(piece);
            else text.push_back('\0');  // the "\0" piece
        }
        ASSERT_EQ(build(text), STATUS_OK) << text;
        const i32 used = doc->lexer->used;
        i32 elements = 0;
        for (HtmlNode* e = doc->first; e; e = e->next, ++elements) {
            ASSERT_NE(e->tag, nullptr);
            EXPECT_LE(e->text.offset + e->text.length, used);
            for (HtmlNode* ch = e->first_child; ch; ch = ch->next) {
                EXPECT_EQ(ch->parent, e);
                EXPECT_LE(ch->text.offset + ch->text.length, used);
            }
            // The attribute list is read without a null check, so each listed element must have
            // one, end tags included.
            for (PtrListNode* a = e->attributes->first; a; a = a->next) {
                auto* attribute = static_cast<HtmlAttribute*>(a->data);
                EXPECT_EQ(attribute->owner, e);
                EXPECT_LE(attribute->value.offset + attribute->value.length, used);
            }
        }
        EXPECT_EQ(elements, doc->element_count);
        i32 total = 0;
        for (PtrListNode* p = doc->scripts->first; p; p = p->next) {
            auto* script = static_cast<HtmlScript*>(p->data);
            EXPECT_GT(script->text.length, 0);
            EXPECT_LE(script->text.offset + script->text.length, used);
            total += script->text.length;
        }
        EXPECT_EQ(total, doc->script_length);
        ByteSpan joined{nullptr, 0};
        // Joining succeeds only if the script texts fit the recorded total. With no scripts the
        // span is left as it is, so its length 0 still matches.
        EXPECT_TRUE(html_document_join_scripts(doc, &joined, services));
        EXPECT_EQ(joined.length, static_cast<u32>(total));
        host_free(joined.data, services);
    }
}

TEST_F(HostileTest, MemoryFailureAtEveryAllocation) {
    const std::string text =
        "<html><body onload=\"go()\"><script language=vbscript>a '</script>' b</script>"
        "<a href='javascript:h()' title='%41&amp;'>i</a><!-- c --><img src=x dynsrc=y>"
        "<style>s</style><?xml v='1'?><a <%x%>>" +
        repeat("<p>text ", 300);
    // A build without faults gives the element count to compare with later, and it leaves the
    // fixture's input set for the direct builds in the loop.
    ASSERT_EQ(build(text), STATUS_OK);
    const i32 elements = doc->element_count;
    free_document();
    // Taken after the document is freed, so the baseline holds just what the fixture itself keeps
    // alive.
    const u64 live = test_host_stats(host).live_blocks;
    bool succeeded = false;
    for (u64 n = 1; !succeeded; ++n) {
        // Bounds the loop in case the build never gets past the injected faults.
        ASSERT_LT(n, 100000u);
        free_document();
        ASSERT_EQ(html_document_create(&doc, tables, services), STATUS_OK);
        // Armed after the create, so the fault can hit only allocations made by the build.
        test_host_fail_allocation(host, n, (n & 1) != 0);
        Status st = html_document_build(doc, &input);
        // Cleared at once, because the join and the clean-up below need a working allocator.
        test_host_clear_faults(host);
        if (st == STATUS_OK) {
            // Success ends the loop only on an odd n, and only then must the document be complete.
            // An OK result on an even n just moves on to the next allocation.
            succeeded = (n & 1) != 0;
            if (succeeded) {
                EXPECT_EQ(doc->element_count, elements);
            }
            continue;
        }
        ASSERT_EQ(st, STATUS_NO_MEMORY) << n;
        // What was linked stays consistent and can be read and freed.
        i32 total = 0;
        for (PtrListNode* s = doc->scripts->first; s; s = s->next) {
            auto* script = static_cast<HtmlScript*>(s->data);
            total += script->text.length;
            ASSERT_NE(script->owner, nullptr);
            EXPECT_NE(script->owner->tag, nullptr);
        }
        // The total must be kept in step with the list even when the build stops halfway;
        // otherwise the join below could fail on a partial document.
        EXPECT_EQ(total, doc->script_length);
        for (PtrListNode* u = doc->url_attributes->first; u; u = u->next)
            EXPECT_NE(static_cast<HtmlAttribute*>(u->data)->owner->tag, nullptr);
        ByteSpan joined{nullptr, 0};
        EXPECT_TRUE(html_document_join_scripts(doc, &joined, services));
        host_free(joined.data, services);
    }
    free_document();
    // Compared once after all rounds, so a block lost in any failed build shows up here.
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
}

}  // namespace
