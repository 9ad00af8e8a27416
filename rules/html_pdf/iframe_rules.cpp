// The iframe rules of the HTML-document stage: 40 rules run for every iframe of the document in
// document order (end tags skipped), on the frame's size, attributes, neighbours and the parts of
// its src URL. A suspicious report lets the rules go on, for this iframe and the next ones.
#include "rules/html_pdf/html_document_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/dictionaries.h"

namespace {

// These values are compared directly with what doc_node_tag_id returns, so renumbering one here
// silently changes which element a rule matches.
enum : i32 {
    TAG_A = 1,
    TAG_BODY = 16,
    TAG_DIV = 29,
    TAG_HEAD = 45,
    TAG_HTML = 47,
    TAG_IFRAME = 49,
    TAG_SCRIPT = 91,
    TAG_TABLE = 103,
    TAG_TR = 111,
};

// These numbers are handed to r.attr, r.val and r.url as lookup keys, so they have to agree with
// the ids the parsed document uses.
enum : i32 {
    ATTR_BORDER = 15,
    ATTR_CLASS = 25,
    ATTR_FRAMEBORDER = 52,
    ATTR_HEIGHT = 57,
    ATTR_ID = 62,
    ATTR_MARGINHEIGHT = 74,
    ATTR_MARGINWIDTH = 75,
    ATTR_NAME = 80,
    ATTR_ONLOAD = 101,
    ATTR_SCROLLING = 125,
    ATTR_SRC = 133,
    ATTR_STYLE = 136,
    ATTR_TITLE = 141,
    ATTR_WIDTH = 151,
};

// The flag named web in the rule groups means SCHEME_HTTP alone; SCHEME_HTTPS is accepted by name
// only in rule 33.
enum : i32 { SCHEME_HTTP = 3, SCHEME_HTTPS = 4, SCHEME_MHTML = 7, SCHEME_NONE = 27, SCHEME_HCP = 32 };
// Each test for EXT_NONE is paired with has_u or web, so a frame without a src URL can't pass as
// one whose URL has no extension.
enum : i32 { EXT_NONE = 0, EXT_HTM = 1, EXT_HTML = 2, EXT_PHP = 3, EXT_ASP = 5 };
enum : i32 { TLD_CN = 3, TLD_PL = 4 };

// The iframe at hand: t is its tag text length when its turn begins; u its src URL (has_u false
// without one, and every condition on the URL then fails).
struct Frame {
    HtmlNode* I;
    // w and h may be negative. Rules that need a real size say so with a lower bound, while rules
    // 18 to 20 and 37 to 40 have only upper bounds and so accept negative values, and rule 35 asks
    // for a negative w.
    i32 t, w, h;
    bool has_u;
    UrlView u;
    // The handle for the doc_url_* calls, filled separately from u; the helpers below test has_u
    // before they pass it on.
    HtmlUrl* url;
    // Start-tag iframes after this one in the chain (rule 28).
    i32 starts_after;
};

// Null counts as no match, so the rules can test a neighbour that may not exist without a check of
// their own.
bool is_tag(const HtmlNode* e, i32 tag) { return e && doc_node_tag_id(e) == tag; }
// The node type separates a start tag from an end tag. A rule that uses is_tag instead accepts
// both, so swapping one helper for the other changes what the rule matches.
bool is_node(const HtmlNode* e, i32 tag, i32 type) { return is_tag(e, tag) && doc_node_type(e) == type; }
// Tests presence only; the value isn't looked at. Rules that care about the value read it with
// r.val.
bool has(const RuleContext& r, const HtmlNode* e, i32 a) { return r.attr(e, a) != nullptr; }

bool has_none(const RuleContext& r, const HtmlNode* e, std::initializer_list<i32> attributes) {
    for (const i32 a : attributes)
        if (has(r, e, a)) return false;
    return true;
}

// The const_cast is there because the document function takes a non-const node, while the rules
// hold their neighbours as const.
i32 width(const RuleContext& r, const HtmlNode* e) { return doc_element_width(r.D, const_cast<HtmlNode*>(e)); }
i32 height(const RuleContext& r, const HtmlNode* e) { return doc_element_height(r.D, const_cast<HtmlNode*>(e)); }
bool hidden(const RuleContext& r, const HtmlNode* e) {
    return doc_element_hidden_by_style(r.D, const_cast<HtmlNode*>(e), r.matcher);
}

// X holds dictionary-1 word w / none of the words / at least one of them.
bool holds(const RuleContext& r, const ByteSpan& x, i32 w) { return r.contains(x, w); }
bool holds_none(const RuleContext& r, const ByteSpan& x, WordList words) {
    for (const i32 w : words)
        if (r.contains(x, w)) return false;
    return true;
}
// The same test against the other dictionary. Mind the argument order: contains takes the span
// first and contains2 the word id first.
bool holds_none2(const RuleContext& r, const ByteSpan& x, WordList words) {
    for (const i32 k : words)
        if (r.contains2(k, x)) return false;
    return true;
}

// A web URL with a text of more than 9 bytes that lacks word 128 and holds word w.
bool web_url_with(const RuleContext& r, const Frame& f, i32 w) {
    // has_u comes first so that nothing is read from the view of a frame without a URL. A text of
    // 9 bytes fails the length test and one of 10 passes.
    return f.has_u && f.u.scheme == SCHEME_HTTP && len(f.u.text) > 9 && !holds(r, f.u.text, 128) &&
           holds(r, f.u.text, w);
}

bool unshared(const RuleContext& r, const Frame& f) { return f.has_u && doc_url_domain_not_shared(r.D, f.url); }
bool ipv4(const Frame& f) { return f.has_u && doc_url_host_is_ipv4(f.url); }
bool escapes(const Frame& f) { return f.has_u && doc_url_host_has_escapes(f.url); }
// Takes no Frame: the question goes to the document as a whole, not to the URL of the iframe at
// hand.
bool urlword(const RuleContext& r, i32 w) { return doc_urls_contain_word(r.D, r.matcher, w); }

// The first n bytes of X begin with entry id of dictionary d.
bool head_starts(const ByteSpan& x, i32 n, u32 d, i32 id) {
    // If slice_head fails the answer is false, and v is not used.
    ByteSpan v{};
    return slice_head(x, n, &v) && starts_with(v, d, id);
}

// find(X, copy2(k, n)) where the copy is more than `more_than` bytes long.
bool copy_in(const RuleContext& r, const ByteSpan& x, i32 k, i32 n, i32 more_than) {
    // The length floor keeps a short or empty copy from being used as a search key. With the 4
    // that rule 36 passes for the file, a 4-byte copy fails and a 5-byte copy is searched for.
    const WordCopy c = copy2(k, n);
    return c.length > more_than && found(r.find_bytes(x, c.bytes, c.length));
}

// Size gates G1 and G2.
bool gate1(const RuleContext& r, const Frame& f) {
    // One side must be at least 1 while the other is at most 1: 1x300, 300x0 and 1x1 pass, but 0x0
    // and 2x2 fail unless the style hides the frame. Both sides must be non-negative for the size
    // part.
    return (f.h >= 0 && f.w >= 0 && ((f.w <= 1 && f.h >= 1) || (f.w >= 1 && f.h <= 1))) || hidden(r, f.I);
}
bool gate2(const RuleContext& r, const Frame& f) {
    // Differs from the first gate in both directions: 0x0 and 7x7 pass here, 11x11 fails, and so
    // does 1x300, because a long side now needs the other to be 0. The h <= 0 test also lets a
    // negative height through when w is at least 1.
    return (in_u(f.w, 0, 1) && in_u(f.h, 0, 1)) || (f.w >= 1 && f.h <= 0) || (f.w == 0 && f.h >= 1) ||
           (f.w >= 0 && f.w == f.h && f.w <= 10) || hidden(r, f.I);
}
// Bar(E): a start tag of a thin bar without an id.
bool bar(const RuleContext& r, const HtmlNode* e) {
    if (!e || r.node_type(e) != DOC_NODE_START_TAG) return false;
    const i32 w = width(r, e);
    const i32 h = height(r, e);
    // Stricter than the size gates: one side must be exactly 0 and the other above 1. So 0x300 and
    // 300x0 pass, while 1x300, 0x1 and 0x0 don't.
    return h >= 0 && w >= 0 && ((w < 1 && h > 1) || (w > 1 && h < 1)) && !has(r, e, ATTR_ID);
}
// The src URL of E has no scheme and a non-empty text.
bool bare_src(const RuleContext& r, const HtmlNode* e) {
    // v is read only after r.url has succeeded. Rule 23 applies this to the second and third
    // frame; for the first it makes the same checks itself and also refuses a text that begins
    // with a dot.
    UrlView v{};
    return r.url(e, ATTR_SRC, &v) && v.scheme == SCHEME_NONE && len(v.text) > 0;
}

// Rule 12's query: a prefix copied from a dictionary-2 word, then decimal digits only.
bool digits_after_copy(const ByteSpan& q, i32 k, i32 copied) {
    // copied is the prefix length the caller counts on. A dictionary copy of another length fails
    // before the comparison, so the loop can start right behind the prefix. A query that is only
    // the prefix would pass, since the loop then has nothing to check; the length ranges in rule
    // 12 exclude that.
    WordCopy c = copy2(k, 8);
    if (c.length != copied || !same(q, 0, ByteSpan{c.bytes, static_cast<u32>(c.length)}, 0, copied)) return false;
    for (i32 i = copied; i < len(q); ++i)
        if (!byte_is(q, i, CHAR_DIGIT)) return false;
    return true;
}

// Rules 1 to 13. Each block answers true when the function must return r.status.
bool rules_1_13(RuleContext& r, const Frame& f) {
    // The rules run in number order, and r.report stands last in each condition, so it is called
    // only when the rest holds. When it answers false, control falls through to the next rule, so
    // one frame can cause several reports.
    const HtmlNode* I = f.I;
    const UrlView& U = f.u;
    const bool web = f.has_u && U.scheme == SCHEME_HTTP;
    // End tags count as elements here: for a frame that is closed at once, n1 is its own end tag
    // and n2 the first element behind it. n2 is asked for even when n1 is null, so enext has to
    // accept null.
    const HtmlNode* n1 = r.enext(I);
    const HtmlNode* n2 = r.enext(n1);
    // Null when nothing comes before the frame. Rule 9 needs exactly that, while rules 4 and 7
    // need a predecessor.
    const HtmlNode* p1 = r.eprev(I);
    // 1.
    if (len(r.T) == 51 && r.hash(r.T) == 0xBB7D98A9u && r.report(30208, 5)) return true;
    // 2.
    if (r.sig == 9 && in_u(f.h, 0, 2) && f.has_u && len(U.text) > 0 && U.scheme == SCHEME_HTTP && len(U.host) > 0 &&
        len(r.T) > 20 && r.elements() < 50 && !holds(r, r.T, 279) && r.report(30081, 39))
        return true;
    // 3.
    if ((f.h < 5 || f.w < 5) && f.h >= 0 && f.w >= 0 && is_node(n1, TAG_IFRAME, DOC_NODE_END_TAG) &&
        is_node(n2, TAG_HTML, DOC_NODE_START_TAG) && r.off(n2) - r.end(n1) <= 199 && web && len(U.query) == 0 &&
        U.ext == EXT_HTM && len(U.host) > 0 && unshared(r, f)) {
        ByteSpan name{};
        // Only a name of 7 to 9 bytes that holds the word stops the rule. A missing name, or a
        // 10-byte name with the same word in it, still counts as plain.
        const bool plain_name = !r.val(I, ATTR_NAME, &name) || !in_u(len(name), 7, 9) || !r.contains2(111, name);
        if (plain_name && r.report(30086, 39)) return true;
    }
    // 4.
    if (f.h < 5 && f.w < 5 && f.h >= 0 && f.w >= 0 && n2 && p1 && web && len(U.query) > 0 && len(U.text) > 9 &&
        len(U.host) > 0 && ipv4(f) && !holds(r, U.text, 128) && holds(r, U.text, 1037) && unshared(r, f) &&
        r.report(30105, 39))
        return true;
    // 5.
    if (f.h == 1 && f.w == 1 && is_tag(p1, TAG_HEAD) && web && len(U.query) > 0 && len(U.host) > 0 &&
        web_url_with(r, f, 1569) && unshared(r, f) && r.report(30140, 39))
        return true;
    // 6.
    if (is_tag(p1, TAG_SCRIPT) && is_tag(n2, TAG_SCRIPT) && web && in_u(len(U.text), 10, 100) && len(U.host) > 0 &&
        !holds(r, U.text, 128) && holds(r, U.text, 1569) && unshared(r, f) && r.report(30141, 39))
        return true;
    // 7.
    if (f.h == 0 && f.w == 0 && p1 && n2 && r.enext(n2) && len(U.host) > 0 && web_url_with(r, f, 455) &&
        unshared(r, f) && r.report(30142, 39))
        return true;
    // 8.
    if (is_tag(p1, TAG_DIV) && n1 && is_tag(n2, TAG_DIV) && len(U.host) > 0 && web_url_with(r, f, 922) &&
        hidden(r, I) && unshared(r, f) && r.report(30143, 39))
        return true;
    // 9.
    if (f.h == 0 && f.w == 0 && !p1 && web_url_with(r, f, 1197) && r.report(30151, 39)) return true;
    // 10.
    if (f.h == 1 && f.w == 1 && web_url_with(r, f, 922) && r.report(30260, 39)) return true;
    // 11.
    if (in_u(f.w, 0, 4) && is_tag(p1, TAG_A) && n1 && is_node(n2, TAG_BODY, DOC_NODE_END_TAG) &&
        web_url_with(r, f, 333) && r.report(30158, 39))
        return true;
    // 12.
    if (f.w == 2 && f.h == 2 && r.tnext(I) && n1 && r.node_type(n1) == DOC_NODE_END_TAG && has(r, I, ATTR_NAME) &&
        has(r, I, ATTR_SCROLLING) && web && len(U.text) > 0 && len(U.file) > 0 && len(U.query) > 0 &&
        U.ext != EXT_NONE) {
        const ByteSpan& q = U.query;
        // Both forms leave room for 5 to 7 digits: 7 to 9 bytes less a 2-byte prefix, or 9 to 11
        // bytes less a 4-byte prefix. For example, a 2-byte prefix followed by 12345 makes 7 bytes
        // and passes for EXT_HTML.
        const bool query = (in_u(len(q), 7, 9) && U.ext == EXT_HTML && digits_after_copy(q, 299, 2)) ||
                           (in_u(len(q), 9, 11) && U.ext == EXT_PHP && digits_after_copy(q, 67, 4));
        if (query && r.report(30286, 39)) return true;
    }
    // 13.
    if (f.w == 10 && f.h == 10 && has(r, I, ATTR_STYLE) && is_node(p1, TAG_HTML, DOC_NODE_END_TAG) && web &&
        len(U.text) > 9 && len(U.file) > 0 && U.ext == EXT_PHP && holds(r, U.file, 1502) && hidden(r, I) &&
        (len(U.host) > 49 || holds_none2(r, U.host, {164, 566, 238})) && r.report(30289, 39))
        return true;
    return false;
}

// Rules 14 to 22.
bool rules_14_22(RuleContext& r, const Frame& f) {
    const HtmlNode* I = f.I;
    const UrlView& U = f.u;
    const bool web = f.has_u && U.scheme == SCHEME_HTTP;
    const HtmlNode* n1 = r.enext(I);
    const HtmlNode* n2 = r.enext(n1);
    const HtmlNode* p1 = r.eprev(I);
    // 14.
    if (f.w == 1 && f.h == 1 && (p1 || n1) && has(r, I, ATTR_STYLE) &&
        has_none(r, I, {ATTR_TITLE, ATTR_MARGINHEIGHT, ATTR_MARGINWIDTH, ATTR_NAME, ATTR_ID, ATTR_FRAMEBORDER}) &&
        web && len(U.text) > 0 && len(U.host) > 0 && ipv4(f) &&
        holds_none(r, U.text, {292, 1178, 45, 1101, 777, 699, 759, 722, 1511, 1064}) && r.report(324, 37))
        return true;
    // 15.
    if (f.w == 1 && f.h == 1 &&
        has_none(r, I,
                 {ATTR_STYLE, ATTR_TITLE, ATTR_MARGINHEIGHT, ATTR_MARGINWIDTH, ATTR_NAME, ATTR_ID, ATTR_FRAMEBORDER}) &&
        web && in_u(len(U.text), 1, 199) && len(U.host) > 0 && !holds(r, U.text, 730) && !holds(r, U.text, 1402) &&
        holds_none2(r, U.host, {239, 176, 297, 48, 356, 332, 179, 172, 259, 148, 282, 429})) {
        // is_tag ignores the node type, so a frame right behind either the start or the end tag of
        // head or body qualifies, and its content is not looked at.
        bool context = is_tag(p1, TAG_BODY) || is_tag(p1, TAG_HEAD);
        if (!context) {
            const HtmlNode* c = r.child(I);
            WordCopy k = copy2(424, 8);
            ByteSpan x{};
            // Otherwise the frame's child must be a text equal to the 4-byte copy; a fifth byte
            // makes it fail. The lengths are checked before the bytes are compared.
            context = c && r.node_type(c) == DOC_NODE_TEXT && k.length == 4 && r.own_text(c, &x) && len(x) == 4 &&
                      same(x, 0, ByteSpan{k.bytes, 4}, 0, 4);
        }
        if (context && unshared(r, f) && r.report(326, 37)) return true;
    }
    // 16.
    if (f.w == 1 && f.h == 1 && is_tag(n1, TAG_IFRAME) && is_tag(n2, TAG_BODY) && !has(r, I, ATTR_NAME) && web &&
        holds(r, U.text, 808)) {
        const WordCopy k = copy2(525, 16);
        // A style attribute is enough by itself. If the copy is not 4 bytes long, the file name is
        // not searched and only the attribute can satisfy the rule.
        const bool styled =
            has(r, I, ATTR_STYLE) || (k.length == 4 && found(r.find_bytes(U.file, k.bytes, k.length)));
        if (styled && r.report(340, 37)) return true;
    }
    // 17.
    if (is_tag(n1, TAG_IFRAME) && is_tag(n2, TAG_BODY) && has(r, I, ATTR_STYLE) &&
        has_none(r, I, {ATTR_NAME, ATTR_WIDTH, ATTR_HEIGHT}) && web && holds(r, U.text, 1053) && hidden(r, I) &&
        r.report(15, 37))
        return true;
    // 18.
    if (f.w < 3 && f.h < 3 && is_tag(n1, TAG_IFRAME) && is_tag(n2, TAG_BODY) && !has(r, I, ATTR_STYLE) &&
        has(r, I, ATTR_WIDTH) && has(r, I, ATTR_HEIGHT) && has(r, I, ATTR_FRAMEBORDER) && !has(r, I, ATTR_NAME) &&
        web && escapes(f) && !holds(r, U.text, 707) && !holds(r, U.text, 538) && r.report(137, 37))
        return true;
    // 19.
    if (is_node(p1, TAG_HTML, DOC_NODE_END_TAG) && has(r, I, ATTR_WIDTH) && has(r, I, ATTR_HEIGHT) && f.w < 5 &&
        f.h < 5 && !has(r, I, ATTR_NAME) && (!has(r, I, ATTR_STYLE) || hidden(r, I)) && web &&
        (U.tld == TLD_CN || U.tld == TLD_PL) && holds_none(r, U.host, {1205, 1360, 485}) && r.report(138, 37))
        return true;
    // 20.
    if ((f.w < 5 || f.h < 5) && is_tag(n1, TAG_IFRAME) && is_node(n2, TAG_BODY, DOC_NODE_END_TAG) &&
        has(r, I, ATTR_STYLE) && has(r, I, ATTR_FRAMEBORDER) && !has(r, I, ATTR_NAME) &&
        doc_attribute_decode_count(r.attr(I, ATTR_SRC)) > 0 && web && U.tld == TLD_PL && len(U.host) > 0 &&
        unshared(r, f) && r.report(152, 37))
        return true;
    // 21.
    if (in_u(f.h, 0, 1) && is_node(p1, TAG_HTML, DOC_NODE_START_TAG) && r.eprev(p1) && n1 &&
        is_node(n2, TAG_HTML, DOC_NODE_END_TAG) && r.enext(n2) && !has(r, I, ATTR_NAME) && !has(r, I, ATTR_ID) &&
        web && len(U.text) > 0 && r.report(10002, 5))
        return true;
    // 22.
    if ((!p1 || (is_node(p1, TAG_HTML, DOC_NODE_START_TAG) && !r.eprev(p1))) &&
        is_node(n1, TAG_IFRAME, DOC_NODE_END_TAG) && (!n2 || (r.tnext(I) && r.tnext(r.tnext(I)))) &&
        !has(r, I, ATTR_NAME) && web && len(U.text) > 0 && len(U.host) > 0 && gate1(r, f)) {
        ByteSpan border{};
        // A missing border attribute is as good as a border of exactly "0". Values such as "00" or
        // "0px" fail because the length must be 1, which is also checked before the first byte is
        // read.
        const bool no_border = !has(r, I, ATTR_BORDER) ||
                               (r.val(I, ATTR_BORDER, &border) && len(border) == 1 && border.data[0] == '0');
        // One of the four signs on this frame's URL is enough, but one hit of the four urlword
        // calls, in any URL of the document, blocks the report.
        if (no_border &&
            (ipv4(f) || holds(r, U.text, 1050) || holds(r, U.text, 940) || holds(r, U.text, 1373)) &&
            !urlword(r, 696) && !urlword(r, 1642) && !urlword(r, 517) && !urlword(r, 1511) && r.report(10005, 5))
            return true;
    }
    return false;
}

// Rule 24's drop list: the words of well-known hosts and pages.
bool dropped_24(const RuleContext& r, const Frame& f) {
    const UrlView& U = f.u;
    // A single one of these words drops the frame; the next test needs both of its words.
    if (!holds_none(r, U.text, {1486, 342, 755, 1601, 1642, 1476, 179, 1540, 608, 1713, 542, 384, 1183, 12,
                                1693, 1508, 723, 1627, 736, 232, 517, 1215, 499, 287, 1110, 1471, 1367, 927}))
        return true;
    if (holds(r, U.text, 1238) && holds(r, U.text, 1119)) return true;
    ByteSpan name{};
    // The name matters only when it is exactly 10 bytes long and holds the word.
    if (r.val(f.I, ATTR_NAME, &name) && len(name) == 10 && holds(r, name, 963)) return true;
    // A text of 200 bytes stays in, one of 201 is dropped.
    if (len(U.text) >= 201) return true;
    // Drops an EXT_ASP URL whose query repeats its own host, such as host a.example with query
    // ref=a.example. The test on the host length keeps an empty host from being searched for.
    return len(U.query) > 0 && len(U.host) > 0 && U.ext == EXT_ASP &&
           found(r.find_bytes(U.query, U.host.data, len(U.host)));
}

// Rules 23 to 29.
bool rules_23_29(RuleContext& r, const Frame& f) {
    HtmlNode* I = f.I;
    const UrlView& U = f.u;
    const bool web = f.has_u && U.scheme == SCHEME_HTTP;
    const HtmlNode* n1 = r.enext(I);
    const HtmlNode* n2 = r.enext(n1);
    const HtmlNode* p1 = r.eprev(I);
    // 23.
    if (!r.present(TAG_TABLE) && r.N < 10000 && bar(r, I) && f.has_u && U.scheme == SCHEME_NONE && len(U.text) > 0 &&
        U.text.data[0] != '.' && is_node(n1, TAG_IFRAME, DOC_NODE_END_TAG)) {
        // The rule wants three bars in a row, each closed at once: I, its end tag, I2, its end tag
        // e2, I3 and its end tag. n1 is already known to be the first end tag, so n2 is where the
        // second frame has to start. If the elements run out early, is_tag and is_node reject the
        // null.
        const HtmlNode* I2 = n2;
        const HtmlNode* e2 = r.enext(I2);
        const HtmlNode* I3 = r.enext(e2);
        if (is_tag(I2, TAG_IFRAME) && bar(r, I2) && bare_src(r, I2) && is_node(e2, TAG_IFRAME, DOC_NODE_END_TAG) &&
            is_tag(I3, TAG_IFRAME) && bar(r, I3) && bare_src(r, I3) &&
            is_node(r.enext(I3), TAG_IFRAME, DOC_NODE_END_TAG) && r.tagcount(TAG_SCRIPT) > 0 && r.report(10006, 38))
            return true;
    }
    // 24.
    if (r.elements() > 2 && r.tnext(I)) {
        // One of these places is enough. r.tnext(I) was just tested for null; for a closed frame
        // it is the frame's own end tag, so the second test asks whether the body's end tag
        // follows it. n1 without n2 means only one element comes after the frame.
        const bool context = !p1 || is_node(r.enext(r.tnext(I)), TAG_BODY, DOC_NODE_END_TAG) || (n1 && !n2) ||
                             is_node(p1, TAG_BODY, DOC_NODE_START_TAG) || is_node(p1, TAG_TABLE, DOC_NODE_END_TAG) ||
                             is_node(p1, TAG_TR, DOC_NODE_END_TAG) || is_node(p1, TAG_SCRIPT, DOC_NODE_END_TAG) ||
                             is_node(p1, TAG_HTML, DOC_NODE_END_TAG);
        // The negated holds_none asks for at least one of the ten words, and dropped_24 can then
        // still withdraw the frame. The two dictionary-2 words are looked for only in hosts of 11
        // to 29 bytes: a 10-byte host passes unchecked, an 11-byte host must hold neither.
        if (context && web && len(U.text) > 0 && len(U.host) > 0 && unshared(r, f) && gate1(r, f) &&
            !holds_none(r, U.text, {1290, 255, 983, 834, 1037, 1302, 1458, 922, 1245, 122}) && !dropped_24(r, f) &&
            (len(U.host) < 11 || len(U.host) > 29 || (!r.contains2(121, U.host) && !r.contains2(89, U.host))) &&
            r.report(10009, 38))
            return true;
    }
    // 25.
    if (f.has_u && U.scheme == SCHEME_MHTML && len(U.text) > 0 && holds_none(r, U.text, {583, 1185, 77}) &&
        byte_at(r.T, 0) != '#' && !(len(U.host) >= 4 && head_starts(U.host, 4, DICT_2, 528)) &&
        (len(U.text) < 25 || !starts_with(U.text, DICT_2, 17)) && r.report(10213, 38))
        return true;
    // 26.
    if (n1 && has_none(r, I, {ATTR_SRC, ATTR_HEIGHT, ATTR_WIDTH}) && has(r, I, ATTR_ONLOAD)) {
        // The frame has an onload but no src, width or height, so its place in the document stands
        // in for the size and URL tests of other rules. Having no element before it, or no second
        // element after it, is enough.
        const bool context = is_node(n2, TAG_BODY, DOC_NODE_END_TAG) || !p1 ||
                             is_node(p1, TAG_BODY, DOC_NODE_START_TAG) || is_node(p1, TAG_TR, DOC_NODE_END_TAG) ||
                             is_node(p1, TAG_TABLE, DOC_NODE_END_TAG) || is_node(p1, TAG_HTML, DOC_NODE_END_TAG) ||
                             !n2;
        ByteSpan v{};
        // v is passed by address because the seek moves it along the text; it is a local view, so
        // the attribute itself stays untouched.
        if (context && r.val(I, ATTR_ONLOAD, &v) && r.seek_words(&v, {269, 1667, 868}) && r.report(10111, 38))
            return true;
    }
    // 27. The margin is computed in 64 bits: a long tag among many elements overflows 32.
    if ((r.sig == 6 || r.sig == 7) && !has(r, I, ATTR_CLASS) && gate2(r, f) && f.has_u && len(U.text) > 5 &&
        (U.scheme == SCHEME_HTTP || U.scheme == SCHEME_NONE)) {
        // With 41 elements and a 90-byte tag the margin is 20 * (90 + 30) = 2400, as the halving
        // rounds down. With t at 3000 the frame must then start beyond 3000 - 100 - 2400 = 500.
        // Many elements or a long tag can push that limit below zero, and then the position no
        // longer restricts anything.
        const i64 margin = static_cast<i64>(r.elements() / 2) * (static_cast<i64>(r.end(I)) - r.off(I) + 30);
        if (static_cast<i64>(r.off(I)) > static_cast<i64>(f.t) - 100 - margin && !holds(r, r.T, 898) &&
            r.report(10270, 38))
            return true;
    }
    // 28. The start-tag iframes after this one were counted once, in one pass over the chain.
    if (f.h == 0 && f.w == 100 && !has(r, I, ATTR_CLASS) && !has(r, I, ATTR_ID) && f.has_u && len(U.text) > 0 &&
        holds(r, U.text, 941) && unshared(r, f) && escapes(f)) {
        const bool closing = is_node(p1, TAG_HTML, DOC_NODE_END_TAG) && !n2;
        // The 1 stands for this frame, so without the closing position at least four more start
        // tags must follow: 1 + 3 fails, 1 + 4 passes.
        if ((closing || 1 + f.starts_after > 4) && r.report(30364, 28)) return true;
    }
    // 29.
    if (r.node_type(I) == DOC_NODE_START_TAG && f.w == 1 && f.h == 1 && web && len(U.text) > 0 && len(U.host) > 0 &&
        ipv4(f) && holds(r, U.text, 1521) && holds(r, U.text, 1279) && r.report(30284, 28))
        return true;
    return false;
}

// Rule 30: a help-centre URL whose word chain is followed by one of two tails. Both outcomes
// need the chain; only the last test has an otherwise. A failed seek leaves V where it stood.
Outcome rule_30(const RuleContext& r, const Frame& f) {
    const UrlView& U = f.u;
    // Both the tag text and the URL text must be 301 to 2047 bytes long, which bounds the text the
    // seeks below have to go through.
    if (!in_u(f.t, 301, 2047) || !f.has_u || U.scheme != SCHEME_HCP || !in_u(len(U.text), 301, 2047))
        return kNoOutcome;
    // V is a copy of the view, so seeking in it leaves the frame's URL intact for the rules that
    // follow.
    ByteSpan V = U.text;
    // The second word has two alternatives. Because a failed seek doesn't move V, the search for
    // 225 starts at the same place as the one for 919, right after 432.
    const bool chain = r.seek_word(&V, 432) && (r.seek_word(&V, 919) || r.seek_word(&V, 225)) &&
                       r.seek_words(&V, {147, 1039, 657});
    if (!chain) return kNoOutcome;
    // The first tail is sought on a copy, so V keeps marking the end of the chain for the second
    // tail.
    ByteSpan W = V;
    bool tail = r.seek_word(&W, 189);
    if (tail) {
        // Word 189 must be followed either by 1539 and 236 or by 853. If 1539 is found but 236
        // isn't, 853 is sought from behind 1539, not from behind 189.
        tail = r.seek_word(&W, 1539) && r.seek_word(&W, 236);
        // W stays at the last word found.
        if (!tail) tail = r.seek_word(&W, 853);
    }
    if (tail) return Outcome{20074, 27};
    // The other tail starts again where the chain ended.
    W = V;
    return r.seek_words(&W, {382, 516, 66}) ? Outcome{20085, 27} : kNoOutcome;
}

// Rules 30 to 32.
bool rules_30_32(RuleContext& r, const Frame& f) {
    // rule_30 only picks the outcome and the report is made here. For kNoOutcome the report must
    // answer false, or rules 31 and 32 would not be reached.
    const UrlView& U = f.u;
    // 30.
    if (r.report(rule_30(r, f))) return true;
    // 31.
    if (in_u(f.t, 71, 149) && f.w == 1 && f.h == 1 && f.has_u && len(U.path) == 0 && U.ext == EXT_PHP &&
        len(U.file) == 3 && holds(r, U.text, 1611) && len(U.query) > 10 && byte_at(U.query, 1) == '=' &&
        holds(r, U.query, 1327) && r.report(20276, r.off(f.I) < 10 ? 38 : 5))
        return true;
    // 32.
    if (in_u(f.t, 51, 99) && f.w == 0 && f.h == 0 && f.has_u && U.ext == EXT_HTM && holds(r, U.host, 1526) &&
        holds(r, U.file, 1455) && r.report(20365, 38))
        return true;
    return false;
}

// Rule 33's outcome.
Outcome rule_33(const RuleContext& r, const Frame& f) {
    const UrlView& U = f.u;
    const i32 elements = r.elements();
    // These limits hold for all outcomes below: a text under 2048 bytes, fewer than 100 elements,
    // a non-zero r.F(10015) and a URL text of at least 11 bytes.
    if (len(r.T) >= 2048 || r.F(10015) == 0 || elements >= 100 || !f.has_u || len(U.text) <= 10) return kNoOutcome;
    const i32 frames = r.tagcount(TAG_IFRAME);
    // Comes before the scheme test, so here the kind of URL doesn't matter. With 20 elements, 4
    // scripts and 7 iframes, 10 < 11 holds and the outcome is 20473; with 6 iframes, 10 < 10 fails
    // and the URL decides.
    if (elements == frames || elements / 2 < r.tagcount(TAG_SCRIPT) + frames) return Outcome{20473, 38};
    // The host length is tested before its first byte is read. From 30 elements or 200 bytes of
    // text on, the outcome is 20517; a smaller document gets 20473, the same as above.
    if ((U.scheme == SCHEME_HTTP || U.scheme == SCHEME_HTTPS) && len(U.host) > 0 && U.host.data[0] != '.')
        return (elements > 29 || len(r.T) > 199) ? Outcome{20517, 5} : Outcome{20473, 38};
    return kNoOutcome;
}

// Rules 33 to 40.
bool rules_33_40(RuleContext& r, const Frame& f) {
    const UrlView& U = f.u;
    // Only rules 38 to 40 use this flag; rules 34 to 37 test has_u alone and so accept other
    // schemes too.
    const bool web = f.has_u && U.scheme == SCHEME_HTTP;
    // 33.
    if (r.report(rule_33(r, f))) return true;
    // 34.
    if (in_u(f.t, 41, 59) && f.w == 1 && f.h == 1 && f.has_u && U.ext == EXT_NONE && in_u(len(U.path), 5, 11)) {
        ByteSpan tail{};
        // Since the tail is cut to the last 4 bytes of the path, an entry of 4 bytes matches only
        // at the path's very end, and a longer one can't match.
        if (slice_tail(U.path, 4, &tail) && (starts_with(tail, DICT_2, 287) || starts_with(tail, DICT_2, 45)) &&
            r.report(20514, 38))
            return true;
    }
    // 35.
    if (len(r.T) < 500 && f.t < 100 && f.w < 0 && f.has_u && U.ext == EXT_NONE && starts_with(U.host, DICT_2, 232) &&
        r.report(20518, 38))
        return true;
    // 36.
    if (in_u(f.t, 51, 99) && f.w == 0 && f.h == 0 && f.has_u && (U.ext == EXT_HTM || U.ext == EXT_HTML) &&
        in_u(len(U.text), 31, 39) && copy_in(r, U.file, 411, 16, 4) && copy_in(r, U.host, 155, 16, 8) &&
        r.report(20616, 38))
        return true;
    // 37.
    if (in_u(f.t, 51, 79) && f.w <= 1 && f.has_u && U.ext == EXT_NONE && in_u(len(U.text), 16, 29) &&
        (r.contains2(192, U.text) || r.contains2(83, U.text)) && r.report(20702, 38))
        return true;
    // 38.
    if (in_u(f.t, 101, 199) && f.w <= 2 && U.ext == EXT_NONE && web && len(U.text) > 60 && r.contains2(225, U.host) &&
        r.report(20779, 38))
        return true;
    // 39.
    if (in_u(f.t, 41, 59) && f.w <= 2 && U.ext == EXT_NONE && web && len(U.text) < 30 && r.contains2(555, U.host) &&
        r.report(20906, 38))
        return true;
    // 40.
    if (in_u(f.t, 61, 99) && f.w <= 2 && U.ext == EXT_NONE && web && len(U.text) < 30 && r.contains2(389, U.host) &&
        r.report(21073, 38))
        return true;
    return false;
}

}  // namespace

Status rules_htmldoc_iframe(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    // Built only after both pointers have been tested; the next line then checks what the rules
    // use without further tests, such as the document and the matcher.
    RuleContext r(state, list);
    if (!r.D || !r.services || !r.matcher || !state->scan_text) return STATUS_BAD_ARGUMENT;
    HtmlNode* first = r.first(TAG_IFRAME);
    if (!first) return STATUS_OK;
    i32 starts_left = 0;
    // Counts the start tags once before the main loop; counting again for each frame would make
    // the work grow with the square of the number of iframes.
    for (const HtmlNode* e = first; e; e = r.tnext(e))
        if (r.node_type(e) == DOC_NODE_START_TAG) ++starts_left;
    for (HtmlNode* I = first; I; I = r.tnext(I)) {
        const i32 type = r.node_type(I);
        // Lowered before the value is stored, so that the current frame isn't counted: with three
        // start tags the frames get 2, 1 and 0.
        if (type == DOC_NODE_START_TAG) --starts_left;
        // Only end tags are skipped, so an iframe node of another type still reaches the rules;
        // that is why bar and rule 29 test for a start tag themselves.
        if (type == DOC_NODE_END_TAG) continue;
        // A fresh frame for each turn, so no URL or size is carried over from the previous iframe.
        Frame f{};
        f.I = I;
        f.t = r.tlen(I);
        f.w = width(r, I);
        f.h = height(r, I);
        // The result is kept in has_u because f.u may be used only when this call succeeded. The
        // next line uses another overload, which gives the handle instead of the parts.
        f.has_u = r.url(I, ATTR_SRC, &f.u);
        f.url = r.url(r.attr(I, ATTR_SRC));
        f.starts_after = starts_left;
        // The groups run in this order and stop at the first that answers true, which ends the
        // walk for the whole document and not just for this iframe.
        if (rules_1_13(r, f) || rules_14_22(r, f) || rules_23_29(r, f) || rules_30_32(r, f) ||
            rules_33_40(r, f)) return r.status;
    }
    // Reached when no report ended the walk; the status still reflects what the earlier reports
    // left in the context.
    return r.status;
}
