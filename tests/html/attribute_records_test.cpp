// Attribute records: creation and release, decode events, the row lookup, dispatch, adding to an
// element and the handlers called directly.
#include "html/html_url.h"
#include "html_fixture.h"

namespace {

// Drives attribute records by hand instead of parsing markup: names and values are spans into one
// prepared lexer buffer, and a bare element stands ready to receive them. Lookup turns a name span
// into a table row, dispatch runs the handler for that row, and adding to an element links the
// record into its list and, where it applies, the document's URL list. The tests share the
// document's script list and its counters, so the expected totals depend on the order of calls.
// Host allocation faults are switched on around single calls and cleared right after.
class AttributeTest : public HtmlTest {
public:
    // A document whose lexer buffer holds the text, so that spans can point into it.
    void SetUp() override {
        HtmlTest::SetUp();
        open_lexer("hrefonclickjavascript:go()foounknown!");
        HtmlNode* node = nullptr;
        // Reading one token is what brings the input into the lexer's buffer; before that the
        // spans below would have no bytes to point at.
        ASSERT_EQ(html_lexer_next_token(doc, &node, nullptr, HTML_MODE_SKIP_WHITE), STATUS_OK);
        html_node_free_chain(node, services);  // the bytes stay in the buffer
        ASSERT_EQ(html_node_create(&element, services), STATUS_OK);
        element->type = HTML_NODE_START_TAG;
        element->tag = &html_tag_table[1];  // a
    }
    void TearDown() override {
        // The element goes before the base fixture is torn down, because freeing it still needs
        // services.
        html_node_free_chain(element, services);
        HtmlTest::TearDown();
    }
    // The caller owns the result until it is added to an element. EXPECT is used because the
    // ASSERT macros return without a value and cannot stand in a function that returns a pointer.
    HtmlAttribute* make(HtmlSpan name, HtmlSpan value) {
        HtmlAttribute* a = nullptr;
        EXPECT_EQ(html_attribute_create(&a, services), STATUS_OK);
        a->name = name;
        a->value = value;
        return a;
    }
    // Offset and length into the text given to open_lexer, laid end to end: kScript starts at 4 +
    // 7 = 11 and runs for 15 bytes, so kFoo starts at 26. Changing that text means recomputing
    // these.
    const HtmlSpan kHref{0, 4}, kOnclick{4, 7}, kScript{11, 15}, kFoo{26, 3}, kUnknown{29, 8};
    HtmlNode* element = nullptr;
};

TEST_F(AttributeTest, CreateDestroyAndEvents) {
    EXPECT_EQ(html_attribute_create(nullptr, services), STATUS_BAD_ARGUMENT);
    HtmlAttribute* a = nullptr;
    EXPECT_EQ(html_attribute_create(&a, nullptr), STATUS_BAD_ARGUMENT);
    a = make(kHref, kScript);
    HtmlDecodeEvent* e = nullptr;
    ASSERT_EQ(html_attribute_add_decode_event(a, &e, services), STATUS_OK);
    EXPECT_EQ(e->kind, 0);
    EXPECT_EQ(e->position, 0);
    EXPECT_EQ(a->decode_events->count, 1);
    // Everything an attribute owns goes with it: URL record, blocks and events.
    ASSERT_EQ(html_url_create(&a->url, services), STATUS_OK);
    // A separate buffer below the URL record, so that destroying the attribute has to reach two
    // levels down.
    a->url->host.data = static_cast<u8*>(host_alloc_zeroed(1, 4, services));
    ASSERT_EQ(html_node_create(&a->asp_block, services), STATUS_OK);
    html_attribute_destroy(a, services);
    html_attribute_destroy(nullptr, services);
    // Creation needs more than one allocation. Failing from request 1 refuses the first of them;
    // failing from request 2, below, strikes when part of the attribute already exists.
    test_host_fail_allocation(host, 1, true);
    EXPECT_EQ(html_attribute_create(&a, services), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    test_host_fail_allocation(host, 2, true);  // the event list
    EXPECT_EQ(html_attribute_create(&a, services), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
}

TEST_F(AttributeTest, LookupAndDispatch) {
    EXPECT_EQ(html_attribute_lookup_row(nullptr, &kHref), nullptr);
    EXPECT_EQ(html_attribute_lookup_row(doc, nullptr), nullptr);
    // Offset 500 lies far beyond the 37 bytes of input, so the span has no text to look up.
    const HtmlSpan outside{500, 3};
    EXPECT_EQ(html_attribute_lookup_row(doc, &outside), nullptr);
    EXPECT_EQ(html_attribute_lookup_row(doc, &kHref)->id, HTML_ATTR_HREF);

    // Starting from -1 shows that dispatch writes the id even when there is no attribute to
    // handle.
    i32 id = -1;
    EXPECT_EQ(html_attribute_dispatch(doc, element, nullptr, &id), STATUS_OK);
    EXPECT_EQ(id, 0);
    struct Case {
        HtmlSpan name;
        i32 id;
        // A running total for the document, not the number this case adds, so the cases cannot be
        // reordered freely.
        i32 scripts;
    };
    // Names without a table row give id 0 and add nothing. href adds a script because its value
    // begins with javascript:, which makes 1, and onclick adds the next, which makes 2.
    const Case cases[] = {{kFoo, 0, 0}, {kUnknown, 0, 0}, {kHref, 58, 1}, {kOnclick, 91, 2}};
    for (const Case& c : cases) {
        HtmlAttribute* a = make(c.name, kScript);
        id = -1;
        EXPECT_EQ(html_attribute_dispatch(doc, element, a, &id), STATUS_OK);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(doc->scripts->count, c.scripts);
        if (c.id) {
            EXPECT_EQ(a->row, &html_attribute_table[c.id]);  // cached
        }
        // The script records stay in the document after their attribute is gone, which is why the
        // count carries on into the next case.
        html_attribute_destroy(a, services);
    }
    // Without a document nothing can be looked up; a cached row still dispatches.
    HtmlAttribute* a = make(kHref, kScript);
    EXPECT_EQ(html_attribute_dispatch(nullptr, element, a, &id), STATUS_OK);
    // id still held 91 from the last case, so 0 is a fresh answer.
    EXPECT_EQ(id, 0);
    // A handler's memory failure comes back through the dispatch.
    starve_pool();
    // With the pool starved, the script record needs a host request, and that request is the one
    // refused.
    test_host_fail_allocation(host, 1, true);
    EXPECT_EQ(html_attribute_dispatch(doc, element, a, &id), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_EQ(doc->scripts->count, 2);
    // The failed dispatch left both totals alone: two scripts of 15 bytes each make 30.
    EXPECT_EQ(doc->script_length, 30);
    html_attribute_destroy(a, services);
}

TEST_F(AttributeTest, AddToElement) {
    HtmlAttribute* href = make(kHref, kScript);
    // A refused call does not take the attribute over; href is used again below.
    EXPECT_EQ(html_element_add_attribute(nullptr, element, href), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(html_element_add_attribute(doc, nullptr, href), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(html_element_add_attribute(doc, element, nullptr), STATUS_BAD_ARGUMENT);
    // The URL list append fails: the attribute is taken off the element again.
    starve_pool();
    // With the pool starved, request 1 serves the element's own list and request 2 the URL list.
    // The last argument, false, makes this a single failure.
    test_host_fail_allocation(host, 2, false);
    EXPECT_EQ(html_element_add_attribute(doc, element, href), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_EQ(element->attributes->count, 0);
    EXPECT_EQ(doc->url_attributes->count, 0);
    // The same record is added again, so the failed attempt must have unlinked it without
    // destroying it. After success the element owns it.
    ASSERT_EQ(html_element_add_attribute(doc, element, href), STATUS_OK);
    EXPECT_EQ(href->owner, element);
    EXPECT_EQ(doc->url_attributes->count, 1);
    HtmlAttribute* onclick = make(kOnclick, kScript);
    ASSERT_EQ(html_element_add_attribute(doc, element, onclick), STATUS_OK);
    EXPECT_EQ(element->attributes->count, 2);
    // onclick joins the element's list but is no URL attribute, so the document's count stays at
    // 1.
    EXPECT_EQ(doc->url_attributes->count, 1);
    // An element without a tag row keeps its URL attributes off the document's list.
    HtmlNode* unknown = nullptr;
    ASSERT_EQ(html_node_create(&unknown, services), STATUS_OK);
    HtmlAttribute* src = make(kHref, kScript);
    ASSERT_EQ(html_element_add_attribute(doc, unknown, src), STATUS_OK);
    EXPECT_EQ(doc->url_attributes->count, 1);
    // Frees src together with its element. As src is not on the document's URL list, no entry
    // there is left pointing at freed memory.
    html_node_free_chain(unknown, services);
}

TEST_F(AttributeTest, HandlersCalledDirectly) {
    HtmlAttribute* a = make(kHref, kScript);
    // Handlers treat a missing document, element or attribute as nothing to do and answer
    // STATUS_OK. The style handler gets all three and still records no script.
    EXPECT_EQ(html_on_url_attribute(nullptr, element, a), STATUS_OK);
    EXPECT_EQ(html_on_event_attribute(doc, nullptr, a), STATUS_OK);
    EXPECT_EQ(html_on_action_attribute(doc, element, nullptr), STATUS_OK);
    EXPECT_EQ(html_on_style_attribute(doc, element, a), STATUS_OK);
    EXPECT_EQ(doc->scripts->count, 0);
    EXPECT_EQ(html_on_action_attribute(doc, element, a), STATUS_OK);
    ASSERT_EQ(doc->scripts->count, 1);
    auto* script = static_cast<HtmlScript*>(doc->scripts->first->data);
    EXPECT_EQ(script->owner, element);
    EXPECT_EQ(script->language, HTML_LANGUAGE_NONE);
    // The stored text is the whole value, with the javascript: prefix kept.
    EXPECT_EQ(span(script->text), "javascript:go()");
    HtmlScript* s = nullptr;
    const HtmlSpan empty{0, 0};
    // An empty span is refused, so no script record without text comes from here.
    EXPECT_EQ(html_script_create(&s, element, &empty, services), STATUS_BAD_ARGUMENT);
    html_attribute_destroy(a, services);
}

}  // namespace
