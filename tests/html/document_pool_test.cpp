// The document's records from its pool: the same document whether every record is a host request
// or records are carved from chunks, and memory failures at every record request and at every
// chunk of a long document leave a sound prefix of the document, freed whole.
#include <string>

#include "html_fixture.h"

namespace {

class DocumentPoolTest : public HtmlTest {
public:
    // Discarded tokens (comments, unknown tags, text after end tags) between kept ones, so that
    // released records are handed out again; decode events, scripts and URL attributes on the way.
    static std::string page(int rows) {
        std::string out =
            "<html><body onload=\"go()\"><script language=vbscript>a '</script>' b</script>";
        for (int i = 0; i < rows; ++i) {
            out += "<p class=c" + std::to_string(i) + ">text <!-- c --><zz q=1>u</zz>";
            out += "<a href='javascript:h(" + std::to_string(i) + ")' title='%41&amp;'>i</a> t ";
            if (i % 7 == 0) out += "<img src=x dynsrc=y><a <%x%>><?xml v='1'?>";
        }
        return out;
    }

    struct Shape {
        std::vector<std::string> elements;  // show() of each element, in document order
        std::string full;                   // elements() with the children
        Strings scripts;
        i32 url_attributes;
    };

    Shape shape() {
        Shape s;
        for (HtmlNode* e = doc->first; e; e = e->next) s.elements.push_back(show(e));
        s.full = elements();
        s.scripts = scripts();
        s.url_attributes = doc->url_attributes->count;
        return s;
    }

    // A document cut short by a memory failure: its elements and scripts are the reference's
    // first ones, its counts agree, and its scripts join.
    void expect_prefix(const Shape& reference, const char* where, u64 n) {
        Shape s = shape();
        ASSERT_LE(s.elements.size(), reference.elements.size()) << where << n;
        for (size_t i = 0; i < s.elements.size(); ++i)
            ASSERT_EQ(s.elements[i], reference.elements[i]) << where << n << " element " << i;
        ASSERT_LE(s.scripts.size(), reference.scripts.size()) << where << n;
        for (size_t i = 0; i < s.scripts.size(); ++i)
            ASSERT_EQ(s.scripts[i], reference.scripts[i]) << where << n << " script " << i;
        i32 per_tag = 0;
        for (i32 count : doc->tag_count) per_tag += count;
        EXPECT_EQ(per_tag, doc->element_count) << where << n;
        EXPECT_EQ(static_cast<size_t>(doc->element_count), s.elements.size()) << where << n;
        ByteSpan joined{nullptr, 0};
        EXPECT_TRUE(html_document_join_scripts(doc, &joined, services)) << where << n;
        host_free(joined.data, services);
    }

    // Builds the page with request n of the build (0: none) failing, once or from then on;
    // *refused tells whether the host refused anything.
    Status build_with_fault(u64 n, bool every_after, bool separate, bool* refused) {
        free_document();
        EXPECT_EQ(html_document_create(&doc, tables, services), STATUS_OK);
        if (separate) doc->records.separate = true;
        const u64 failed = test_host_stats(host).failed_requests;
        test_host_fail_allocation(host, n, every_after);
        Status st = html_document_build(doc, &input);
        test_host_clear_faults(host);
        *refused = test_host_stats(host).failed_requests != failed;
        return st;
    }

    // Fails each request of the build in turn, once and from then on, until a build meets no
    // failure; answers the number of requests the build makes.
    u64 fail_each_request(const Shape& reference, bool separate) {
        free_document();
        const u64 live = test_host_stats(host).live_blocks;
        u64 requests = 0;
        for (bool every_after : {false, true}) {
            bool refused = true;
            u64 n = 1;
            for (; refused && n < 100000; ++n) {
                Status st = build_with_fault(n, every_after, separate, &refused);
                if (st == STATUS_OK) {
                    EXPECT_EQ(shape().full, reference.full) << n;
                    EXPECT_EQ(shape().scripts, reference.scripts) << n;
                    continue;
                }
                EXPECT_TRUE(refused) << n;
                EXPECT_EQ(st, STATUS_NO_MEMORY) << n;
                if (st != STATUS_NO_MEMORY) break;
                expect_prefix(reference, every_after ? "from request " : "request ", n);
            }
            EXPECT_FALSE(refused);
            requests = n - 2;
        }
        free_document();
        EXPECT_EQ(test_host_stats(host).live_blocks, live);
        return requests;
    }
};

TEST_F(DocumentPoolTest, CarvedAndSeparateRecordsMakeTheSameDocument) {
    ASSERT_EQ(build(page(400)), STATUS_OK);
    const Shape carved = shape();
    EXPECT_GT(doc->element_count, 1000);
    bool refused = false;
    ASSERT_EQ(build_with_fault(0, false, true, &refused), STATUS_OK);
    const Shape separate = shape();
    EXPECT_EQ(separate.full, carved.full);
    EXPECT_EQ(separate.scripts, carved.scripts);
    EXPECT_EQ(separate.url_attributes, carved.url_attributes);
}

// Every record a host request: each one failed in turn.
TEST_F(DocumentPoolTest, FailureAtEveryRecordRequest) {
    ASSERT_EQ(build(page(12)), STATUS_OK);
    const Shape reference = shape();
    const i32 elements = doc->element_count;
    // Every record reached the host: more requests than elements.
    EXPECT_GT(fail_each_request(reference, true), static_cast<u64>(elements));
}

// Records carved from chunks: the pool runs dry in the middle of a long document at each of its
// chunk requests in turn.
TEST_F(DocumentPoolTest, PoolExhaustedMidDocument) {
    const u64 before = test_host_stats(host).requests;
    ASSERT_EQ(html_document_create(&doc, tables, services), STATUS_OK);
    // The address-sanitizer build makes every record a request: a shorter page will do there.
    const bool separate = doc->records.separate;
    free_document();
    ASSERT_EQ(build(page(separate ? 20 : 300)), STATUS_OK);
    const u64 requests = test_host_stats(host).requests - before - 1;  // less the probe document
    const Shape reference = shape();
    if (!separate) {
        // At most one host request per element, with the document record, lexer and lists.
        EXPECT_LE(requests, static_cast<u64>(doc->element_count));
        EXPECT_GT(fail_each_request(reference, false), 3u);  // the chunks ran out several times
    } else {
        fail_each_request(reference, false);
    }
}

}  // namespace
