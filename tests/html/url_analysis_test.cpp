// URL analysis of URL attribute values, the host tests and the domain-sharing test.
#include <algorithm>
#include <random>

#include "html/html_queries.h"
#include "html_fixture.h"
#include "text/word_matcher.h"

namespace {

// A part as a string, "-" when it is absent; checks that every part is NUL-terminated.
std::string part(const ByteSpan* s) {
    if (!s || !s->data) return "-";
    EXPECT_EQ(s->data[s->length], 0) << "part not NUL-terminated";
    return std::string(reinterpret_cast<const char*>(s->data), s->length);
}

class UrlTest : public HtmlTest {
public:
    // The analysis of the first attribute `attribute` of the first element of `tag`.
    HtmlUrl* url_of(i32 tag, i32 attribute) {
        return html_attribute_url(doc, html_element_attribute(html_tag_first(doc, tag), attribute));
    }

    HtmlUrl* href(const std::string& value) {
        EXPECT_EQ(build("<a href='" + value + "'>"), STATUS_OK);
        return url_of(1, HTML_ATTR_HREF);
    }

    // The plain reading of the domain-sharing test, for comparison.
    bool plain_not_shared(HtmlUrl* url) {
        const ByteSpan* host = html_url_host(url);
        if (!host || host->length == 0) return false;
        if (doc->url_attributes->count <= 1) return true;
        std::string h = part(host);
        std::string domain = h;
        size_t dots = std::count(h.begin(), h.end(), '.');
        if (!html_url_host_is_ipv4(url) && dots >= 2) {
            size_t last = h.rfind('.');
            domain = h.substr(h.rfind('.', last - 1));
        }
        for (PtrListNode* n = doc->url_attributes->first; n; n = n->next) {
            auto* a = static_cast<HtmlAttribute*>(n->data);
            if (!a->owner || html_node_tag_id(a->owner) == HTML_TAG_IFRAME) continue;
            std::string other = part(html_url_host(html_attribute_url(doc, a)));
            if (other != "-" && other.size() > domain.size() &&
                other.find(domain) != std::string::npos)
                return false;
        }
        return true;
    }
};

struct UrlCase {
    const char* value;
    i32 scheme;
    const char* host;
    const char* path;
    const char* file_name;
    i32 extension;
    const char* query;
    i32 tld;
};

TEST_F(UrlTest, PartsOfRealWorldShapes) {
    const UrlCase cases[] = {
        {"ftp://a.b.c/x/y.htm?q=1", 5, "a.b.c", "/x", "y", 1, "q=1", 0},
        {"ftp://a.b/y.htm", 5, "a.b", "-", "y", 1, "-", 0},
        {"//h/x", 27, "-", "//h", "x", 0, "-", 0},
        {"page.htm", 27, "-", "page.htm", "-", 0, "-", 0},
        {"page.htm?a", 27, "-", "-", "page", 1, "a", 0},
        {"ftp://a.b?q", 5, "a.b", "-", "-", 0, "q", 0},
        {":x", 0, "-", "-", "-", 0, "-", 0},
        {"javascript:x()", 1, "-", "-", "-", 0, "-", 0},
        {"about:blank", 2, "-", "-", "-", 0, "-", 0},
        {"vbscript:msgbox", 29, "-", "-", "-", 0, "-", 0},
        {"nosuch:thing/x.htm", 0, "-", "-", "-", 0, "-", 0},
        {"http://", 3, "-", "-", "-", 0, "-", 0},
        {"http://h", 3, "h", "-", "-", 0, "-", 0},
        // Userinfo and port stay in the host, so the port hides the top-level domain.
        {"http://user:pw@host.com.cn:8080/dir/file.HTML?x=1&y=2", 3, "user:pw@host.com.cn:8080",
         "/dir", "file", 2, "x=1&y=2", 0},
        {"HTTPS://WWW.EXAMPLE.COM.CN/", 4, "WWW.EXAMPLE.COM.CN", "-", "-", 0, "-", 1},
        {"http://shop.example.com.au/a/b/c.php", 3, "shop.example.com.au", "/a/b", "c", 3, "-", 2},
        {"http://1.2.3.4/a.js", 3, "1.2.3.4", "-", "a", 4, "-", 0},
        {"http://xn--80ak6aa92e.info/index.asp?id=1", 3, "xn--80ak6aa92e.info", "-", "index", 5,
         "id=1", 8},
        {"mailto:someone@x.de", 6, "someone@x.de", "-", "-", 0, "-", 5},
        // Backslashes after the colon are skipped but do not end the host.
        {"http:\\\\evil.pl\\x.js", 3, "evil.pl\\x.js", "-", "-", 0, "-", 0},
        {"file:///c:/windows/x.asp", 11, "c:", "/windows", "x", 5, "-", 0},
        {"http://h/dir/?a=1", 3, "h", "/dir", "-", 0, "a=1", 0},
        {"http://h/a.b.c", 3, "h", "-", "a.b", 0, "-", 0},
        {"http://h/x.HtM", 3, "h", "-", "x", 1, "-", 0},
        {"http://h/x.", 3, "h", "-", "x", 0, "-", 0},
        // A '?' ends the file name at its last '.' only; without one there is no file name.
        {"http://h/download?id=3", 3, "h", "-", "-", 0, "id=3", 0},
        {"http://h/?", 3, "h", "-", "-", 0, "-", 0},
        // %XX escapes are decoded before the analysis (upper-case letters lowered).
        {"http://h/%41b.htm", 3, "h", "-", "ab", 1, "-", 0},
        {"http://cn", 3, "cn", "-", "-", 0, "-", 0},
        {"telnet://x.hk", 21, "x.hk", "-", "-", 0, "-", 6},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.value);
        HtmlUrl* url = href(c.value);
        ASSERT_NE(url, nullptr);
        if (std::string(c.value).find('%') == std::string::npos) {
            EXPECT_EQ(part(html_url_text(url)), c.value);
        }
        EXPECT_EQ(html_url_scheme_id(url), c.scheme);
        EXPECT_EQ(part(html_url_host(url)), c.host);
        EXPECT_EQ(part(html_url_path(url)), c.path);
        EXPECT_EQ(part(html_url_file_name(url)), c.file_name);
        EXPECT_EQ(html_url_extension_id(url), c.extension);
        EXPECT_EQ(part(html_url_query(url)), c.query);
        EXPECT_EQ(html_url_tld_id(url), c.tld);
        // The analysis is made once and kept in the attribute.
        EXPECT_EQ(url_of(1, HTML_ATTR_HREF), url);
    }
}

TEST_F(UrlTest, EmptyValueHasNoParts) {
    HtmlUrl* url = href("");
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(html_url_scheme_id(url), 0);
    EXPECT_EQ(part(html_url_text(url)), "-");
    EXPECT_FALSE(html_url_domain_not_shared(doc, url));
}

TEST_F(UrlTest, OnlyUrlAttributesAreAnalysed) {
    ASSERT_EQ(build("<form action='http://a/b' id='http://c'><img src='http://d/e'>"), STATUS_OK);
    EXPECT_EQ(url_of(36, HTML_ATTR_ACTION), nullptr);
    EXPECT_EQ(url_of(36, 62), nullptr);
    HtmlUrl* src = url_of(51, HTML_ATTR_SRC);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(part(html_url_host(src)), "d");
}

TEST_F(UrlTest, HostEscapes) {
    const struct {
        const char* value;
        bool escapes;
    } cases[] = {
        {"http://%77ww.x.com/", true},
        {"http://&#119;ww.x.com/", true},
        {"http://w%77w.x.com/", true},
        {"http://www.x.com/%41", false},
        {"http://www.x.com/?a=&amp;", false},
        {"%68ttp://www.x.com/", false},  // before the host
        {"http://www.x.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        HtmlUrl* url = href(c.value);
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(html_url_host_has_escapes(url), c.escapes);
    }
}

TEST_F(UrlTest, DottedNumberHosts) {
    const struct {
        const char* host;
        bool yes;
        i32 cached;  // 0 not cached, 1 yes, 2 no
    } cases[] = {
        {"1.2.3.4", true, 1},       {"1.2.3.4:8080", true, 1}, {"10.0.0.1.evil.com", true, 1},
        {"1.2.3", false, 2},        {"1..2.3.4", false, 2},    {".1.2.3.4", false, 2},
        {"1.2.3.x4", false, 2},     {"a.1.2.3.4", false, 2},   {"11.22.33.", false, 0},
        {"1234567", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        HtmlUrl* url = href(std::string("http://") + c.host + "/");
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(html_url_host_is_ipv4(url), c.yes);
        EXPECT_EQ(url->dotted_number, c.cached);
        EXPECT_EQ(html_url_host_is_ipv4(url), c.yes);
    }
}

TEST_F(UrlTest, DomainSharing) {
    const struct {
        const char* html;
        bool not_shared;
    } cases[] = {
        {"<iframe src='http://a.b.c/'><a href='http://d.b.c/'>", false},
        {"<iframe src='http://a.b.c/'><a href='http://x.org/'><img src='http://y.net'>", true},
        {"<iframe src='http://a.b.c/'>", true},
        // One dot: the whole host is the domain, and only longer hosts count.
        {"<iframe src='http://b.c/'><a href='http://b.c/'>", true},
        {"<iframe src='http://b.c/'><a href='http://w.b.c/'>", false},
        // Other iframes do not count; other elements do, whatever their tag.
        {"<iframe src='http://a.b.c/'><iframe src='http://d.b.c/'>", true},
        {"<iframe src='http://a.b.c/'><link href='http://d.b.c/'>", false},
        // A substring, not a label match.
        {"<iframe src='http://a.b.c/'><a href='http://x.b.com/'>", false},
        {"<iframe src='http://1.2.3.4/'><a href='http://1.2.3.45/'>", false},
        {"<iframe src='http://1.2.3.4/'><a href='http://1.2.3.4/'>", true},
        {"<iframe src='http://A.B.C/'><a href='http://d.b.c/'>", true},  // compared byte for byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        ASSERT_EQ(build(c.html), STATUS_OK);
        HtmlUrl* url = url_of(HTML_TAG_IFRAME, HTML_ATTR_SRC);
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(html_url_domain_not_shared(doc, url), c.not_shared);
        EXPECT_EQ(html_url_domain_not_shared(doc, url), c.not_shared);
    }
    // The URL of any other element meets its own host: shared as soon as it has two dots.
    ASSERT_EQ(build("<a href='http://a.b.c/'><a href='http://x.org/'>"), STATUS_OK);
    EXPECT_FALSE(html_url_domain_not_shared(doc, url_of(1, HTML_ATTR_HREF)));
    EXPECT_TRUE(html_url_domain_not_shared(
        doc, html_attribute_url(doc, html_element_attribute(html_tag_last(doc, 1), HTML_ATTR_HREF))));
}

// Random documents of iframes and links over a small alphabet, so that hosts overlap in every way;
// each answer must equal the plain reading.
TEST_F(UrlTest, DomainSharingAgreesWithPlainReading) {
    std::mt19937 rng(7);
    const char alphabet[] = "ab.1";
    for (int round = 0; round < 200; ++round) {
        std::string html;
        const int n = 2 + static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i) {
            std::string host;
            const int len = 1 + static_cast<int>(rng() % 9);
            for (int k = 0; k < len; ++k) host += alphabet[rng() % 4];
            html += (rng() % 2 ? "<iframe src='http://" : "<a href='http://") + host + "/'>";
        }
        ASSERT_EQ(build(html), STATUS_OK);
        // Answers asked for in list order, then again from the cache.
        std::vector<std::pair<HtmlUrl*, bool>> expected;
        for (PtrListNode* p = doc->url_attributes->first; p; p = p->next) {
            HtmlUrl* url = html_attribute_url(doc, static_cast<HtmlAttribute*>(p->data));
            ASSERT_NE(url, nullptr);
            expected.push_back({url, plain_not_shared(url)});
        }
        for (auto& [url, want] : expected)
            EXPECT_EQ(html_url_domain_not_shared(doc, url), want) << html << " " << part(&url->host);
    }
}

// Many iframes and links: every answer comes from one pass over the hosts.
TEST_F(UrlTest, DomainSharingOverManyUrls) {
    std::string html;
    const int n = 50000;
    for (int i = 0; i < n; ++i) {
        html += "<iframe src='http://w.d" + std::to_string(i) + ".com/'>";
        html += "<a href='http://x" + std::to_string(i) + ".org/'>";
    }
    html += "<a href='http://sub.d7.com/'>";
    ASSERT_EQ(build(html), STATUS_OK);
    int not_shared = 0;
    for (HtmlNode* e = html_tag_first(doc, HTML_TAG_IFRAME); e; e = html_tag_next(e))
        not_shared += html_url_domain_not_shared(
            doc, html_attribute_url(doc, html_element_attribute(e, HTML_ATTR_SRC)));
    // ".d7.com" is in "sub.d7.com"; ".d7" also prefixes ".d70.com" and the like, which the
    // substring test does not see as the same domain, since ".d7.com" must occur whole.
    EXPECT_EQ(not_shared, n - 1);
    HtmlNode* seventh = html_tag_first(doc, HTML_TAG_IFRAME);
    for (int i = 0; i < 7; ++i) seventh = html_tag_next(seventh);
    EXPECT_FALSE(html_url_domain_not_shared(
        doc, html_attribute_url(doc, html_element_attribute(seventh, HTML_ATTR_SRC))));
}

TEST_F(UrlTest, MemoryFailureCachesNothing) {
    ASSERT_EQ(build("<a href='http://a.b.c/x/y.htm?q=1'>"), STATUS_OK);
    HtmlAttribute* a = html_element_attribute(html_tag_first(doc, 1), HTML_ATTR_HREF);
    for (u64 k = 1; k <= 5; ++k) {
        test_host_fail_allocation(host, k, false);
        EXPECT_EQ(html_attribute_url(doc, a), nullptr) << "request " << k;
        EXPECT_EQ(a->url, nullptr);
        test_host_clear_faults(host);
    }
    HtmlUrl* url = html_attribute_url(doc, a);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(part(html_url_query(url)), "q=1");
}

// Without memory for the one-pass scan each answer is still made, by the plain search.
TEST_F(UrlTest, DomainSharingWithoutMemoryForTheScan) {
    ASSERT_EQ(build("<iframe src='http://a.b.c/'><iframe src='http://q.r.s/'>"
                    "<a href='http://d.b.c/'>"),
              STATUS_OK);
    std::vector<HtmlUrl*> urls;
    for (PtrListNode* p = doc->url_attributes->first; p; p = p->next)
        urls.push_back(html_attribute_url(doc, static_cast<HtmlAttribute*>(p->data)));
    test_host_fail_allocation(host, 1, true);
    EXPECT_FALSE(html_url_domain_not_shared(doc, urls[0]));
    EXPECT_TRUE(html_url_domain_not_shared(doc, urls[1]));
    EXPECT_FALSE(html_url_domain_not_shared(doc, urls[2]));
    test_host_clear_faults(host);
}

TEST_F(UrlTest, NullSafety) {
    ASSERT_EQ(build("<a href='http://a/'>"), STATUS_OK);
    EXPECT_EQ(html_attribute_url(nullptr, nullptr), nullptr);
    EXPECT_EQ(html_attribute_url(doc, nullptr), nullptr);
    EXPECT_EQ(html_attribute_url(nullptr, html_element_attribute(html_tag_first(doc, 1), 58)),
              nullptr);
    EXPECT_EQ(html_url_text(nullptr), nullptr);
    EXPECT_EQ(html_url_host(nullptr), nullptr);
    EXPECT_EQ(html_url_path(nullptr), nullptr);
    EXPECT_EQ(html_url_file_name(nullptr), nullptr);
    EXPECT_EQ(html_url_query(nullptr), nullptr);
    EXPECT_EQ(html_url_scheme_id(nullptr), 0);
    EXPECT_EQ(html_url_tld_id(nullptr), 0);
    EXPECT_EQ(html_url_extension_id(nullptr), 0);
    EXPECT_FALSE(html_url_host_has_escapes(nullptr));
    EXPECT_FALSE(html_url_host_is_ipv4(nullptr));
    EXPECT_FALSE(html_url_domain_not_shared(nullptr, nullptr));
    EXPECT_FALSE(html_url_domain_not_shared(doc, nullptr));
    EXPECT_FALSE(html_url_domain_not_shared(nullptr, url_of(1, HTML_ATTR_HREF)));
}

}  // namespace
