// The HTML-document stage: the first stage of a scan of a page or of a PDF form part. It sets the
// document features, may raise one notification, runs the caption, iframe and object rule
// functions, then its own rules over the parsed document. Every word test is a text search on a
// span of the document or of the scan text; the word index itself is never queried.
//
// Node offsets index the document's buffer; where a rule applies one to the scan text it cuts the
// span with the slice terms, and a span that does not fit fails the rule.
#include "module/char_class.h"
#include "module/module_interface.h"
#include "module/stages.h"
#include "rules/html_pdf/html_document_rules.h"
#include "rules/html_pdf/html_features.h"
#include "rules/toolkit/rule_context.h"
#include "text/dictionaries.h"
#include "text/word_matcher.h"

#include <cstring>

namespace {

enum : i32 {
    TAG_A = 1,
    TAG_B = 8,
    TAG_BODY = 16,
    TAG_BUTTON = 18,
    TAG_DIV = 29,
    TAG_FONT = 35,
    TAG_FORM = 36,
    TAG_H1 = 39,
    TAG_H2 = 40,
    TAG_H3 = 41,
    TAG_HEAD = 45,
    TAG_HTML = 47,
    TAG_IFRAME = 49,
    TAG_IMG = 51,
    TAG_INPUT = 52,
    TAG_LI = 60,
    TAG_META = 66,
    TAG_NOSCRIPT = 73,
    TAG_OBJECT = 74,
    TAG_OPTION = 77,
    TAG_P = 78,
    TAG_PARAM = 79,
    TAG_SCRIPT = 91,
    TAG_SELECT = 92,
    TAG_STYLE = 100,
    TAG_TABLE = 103,
    TAG_TD = 105,
    TAG_TITLE = 110,
};

enum : i32 {
    ATTR_ACTION = 5,
    ATTR_CHARSET = 22,
    ATTR_CLASS = 25,
    ATTR_CONTENT = 35,
    ATTR_HREF = 58,
    ATTR_HTTP_EQUIV = 61,
    ATTR_ID = 62,
    ATTR_LANGUAGE = 67,
    ATTR_NAME = 80,
    ATTR_SRC = 133,
    ATTR_STYLE = 136,
    ATTR_TYPE = 143,
    ATTR_VALUE = 146,
};

enum : i32 { SCHEME_HTTP = 3, SCHEME_HTTPS = 4, SCHEME_HCP = 32 };
enum : i32 { EXT_NONE = 0, EXT_HTML = 2, EXT_PHP = 3, EXT_JS = 4 };

bool is_tag(const HtmlNode* e, i32 tag) { return e && doc_node_tag_id(e) == tag; }
bool is_node(const HtmlNode* e, i32 tag, i32 type) { return is_tag(e, tag) && doc_node_type(e) == type; }
bool is_start(const HtmlNode* e) { return e && doc_node_type(e) == DOC_NODE_START_TAG; }
bool is_end(const HtmlNode* e) { return e && doc_node_type(e) == DOC_NODE_END_TAG; }

i32 width(const RuleContext& r, const HtmlNode* e) {
    return doc_element_width(r.D, const_cast<HtmlNode*>(e));
}
i32 height(const RuleContext& r, const HtmlNode* e) {
    return doc_element_height(r.D, const_cast<HtmlNode*>(e));
}

// find(X, copy2(k)) with the copied length.
bool holds_copy(const RuleContext& r, const ByteSpan& x, const WordCopy& c) {
    return c.length > 0 && found(r.find_bytes(x, c.bytes, c.length));
}
bool holds_copy2(const RuleContext& r, const ByteSpan& x, i32 k) { return holds_copy(r, x, copy2(k, 64)); }

// The last 4 bytes of X begin with dictionary-2 word 440.
bool ends_with_440(const ByteSpan& x) {
    ByteSpan t{};
    return slice_tail(x, 4, &t) && starts_with(t, DICT_2, 440);
}

// X ends with dictionary-2 word k.
bool ends_with2(const ByteSpan& x, i32 k) {
    ByteSpan t{};
    const i32 n = dict_word_length(DICT_2, k);
    return n > 0 && slice_tail(x, n, &t) && starts_with(t, DICT_2, k);
}

// The first title's text.
bool title_text(const RuleContext& r, ByteSpan* out) { return r.text(r.first(TAG_TITLE), out); }

// ---- The rules, in source order. Each answers true when the stage must return r.status. ----

// 30282: script src URLs with word 1591 well before the end and one of five words.
bool rule_30282(RuleContext& r) {
    if (r.N >= 150000) return false;
    for (const HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        ByteSpan v{};
        if (is_end(e) || r.val(e, ATTR_TYPE, &v) || !r.val(e, ATTR_SRC, &v)) continue;
        const i32 p = r.find_word(v, 1591);
        if (!found(p) || len(v) - p <= 7) continue;
        bool listed = false;
        for (const i32 w : {1636, 461, 1437, 149, 94}) listed = listed || r.contains(v, w);
        // 30282.
        if (listed && r.report(30282, 28)) return true;
    }
    return false;
}

// An iframe of 640 x 360 whose src URL is short.
bool wide_frame(const RuleContext& r, const HtmlNode* e, UrlView* u) {
    return width(r, e) == 640 && height(r, e) == 360 && r.url(e, ATTR_SRC, u) && len(u->text) < 90;
}

// 30310: five web iframes of 640 x 360 without extension, then one with a short .html name.
bool rule_30310(RuleContext& r) {
    ByteSpan title{};
    if (len(r.T) >= 1000 || !r.first(TAG_IFRAME) || !title_text(r, &title) || len(title) <= 7 ||
        !starts_with(title, DICT_2, 241))
        return false;
    i32 n = 0;
    const HtmlNode* e = r.first(TAG_IFRAME);
    for (i32 steps = 0; e && steps < 10;) {
        if (is_end(e)) {
            e = r.tnext(e);
            continue;
        }
        ++steps;
        UrlView u{};
        if (!wide_frame(r, e, &u) || !r.contains(u.host, 140) || u.ext != EXT_NONE ||
            (u.scheme != SCHEME_HTTP && u.scheme != SCHEME_HTTPS))
            break;
        ++n;
        e = r.tnext(e);
    }
    UrlView u{};
    // 30310.
    return n == 5 && e && r.tnext(e) && !r.tnext(r.tnext(e)) && wide_frame(r, e, &u) && u.scheme == SCHEME_HTTP &&
           u.ext == EXT_HTML && len(u.file) < 5 && r.report(30310, 28);
}

// 30309: a style with two words, a classed div, then an iframe to a one-letter php file.
bool rule_30309(RuleContext& r) {
    if (!in_u(r.N, 20001, 69999)) return false;
    const HtmlNode* s = r.first(TAG_STYLE);
    for (i32 steps = 0; s && steps < 4; ++steps, s = r.tnext(s)) {
        if (!is_start(s) || !r.enext(s)) continue;
        const HtmlNode* d = r.enext(r.enext(s));
        if (!is_tag(d, TAG_DIV)) continue;
        ByteSpan t{};
        r.text(s, &t);
        if (!r.contains(t, 1217) || !r.contains(t, 1457) || !r.attr(d, ATTR_CLASS)) continue;
        const HtmlNode* i = r.enext(d);
        UrlView u{};
        if (!is_tag(i, TAG_IFRAME) || !r.url(i, ATTR_SRC, &u) || len(u.text) <= 50 || len(u.file) != 1 ||
            u.file.data[0] != 'q' || u.ext != EXT_PHP)
            continue;
        // 30309.
        return r.report(30309, 28);
    }
    return false;
}

// 30358 and 20679: short script src URLs with a short path, by scheme.
bool rule_30358_20679(RuleContext& r) {
    if (r.N >= 100000) return false;
    for (const HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        UrlView u{};
        if (!is_start(e) || !r.url(e, ATTR_SRC, &u) || !in(len(u.text), 31, 49) || !in(len(u.path), 1, 6))
            continue;
        const bool web = u.scheme == SCHEME_HTTP && (r.contains(u.text, 1479) || r.contains(u.text, 513));
        // 30358.
        if (web && r.report(30358, 28)) return true;
        // 20679.
        if (!web && u.scheme == SCHEME_HTTPS && u.ext == EXT_JS && r.contains2(224, u.host) && r.report(20679, 27))
            return true;
    }
    return false;
}

// 30354: a styled body and a 1 x 1 styled iframe to a php file on a listed host.
bool rule_30354(RuleContext& r) {
    if (r.N >= 1000 || r.elements() >= 15) return false;
    const HtmlNode* b = r.first(TAG_BODY);
    ByteSpan v{};
    if (!r.tnext(b) || !is_tag(r.eprev(r.tnext(b)), TAG_IFRAME) || !r.val(b, ATTR_STYLE, &v) ||
        !r.seek_words(&v, {1247, 852}))
        return false;
    const HtmlNode* i = r.first(TAG_IFRAME);
    UrlView u{};
    if (width(r, i) != 1 || height(r, i) != 1 || !r.val(i, ATTR_STYLE, &v) || !r.seek_words(&v, {242, 852}) ||
        !r.url(i, ATTR_SRC, &u) || len(u.host) <= 0 || len(u.file) <= 0 || len(u.query) <= 3)
        return false;
    const WordCopy q = copy2(3, 10);
    if (q.length != 3 || std::memcmp(u.query.data, q.bytes, 3) != 0) return false;
    const WordCopy h1 = copy2(26, 10);
    const WordCopy h2 = copy2(85, 10);
    const WordCopy f = copy2(41, 10);
    // 30354.
    return h1.length == 6 && h2.length == 8 && (holds_copy(r, u.host, h1) || holds_copy(r, u.host, h2)) &&
           u.ext == EXT_PHP && f.length == 5 && holds_copy(r, u.file, f) && r.report(30354, 28);
}

// 60003: a tiny refresh page whose content value is "2;" and the first link's href.
bool rule_60003(RuleContext& r) {
    if (r.N >= 300 || r.elements() >= 15) return false;
    const HtmlNode* m = r.first(TAG_META);
    ByteSpan v{};
    ByteSpan c{};
    ByteSpan h{};
    // 60003.
    return m && r.attr(m, ATTR_HTTP_EQUIV) && !r.first(TAG_BODY) && r.first(TAG_FONT) && r.first(TAG_A) &&
           r.val(m, ATTR_HTTP_EQUIV, &v) && r.seek_word(&v, 959) && r.val(m, ATTR_CONTENT, &c) && len(c) > 10 &&
           r.val(r.first(TAG_A), ATTR_HREF, &h) && len(h) > 10 && len(c) == len(h) + 6 && c.data[0] == '2' &&
           c.data[1] == ';' && found(r.find_bytes(c, h.data, len(h))) && r.report(60003, 43);
}

// 60022: an empty script with a type but no charset or language right after the first head,
// body, p, table or div, whose http src has no path, a query of 7..12 bytes beginning with
// copy2(3), a php file name over 7 bytes without words 150, 1502 and 209, a top-level domain
// other than 3 and a host without copy2(569) or copy2(438) (dictionary 1 for 150, 1502, 209).
bool rule_60022(RuleContext& r) {
    if (r.N >= 10000) return false;
    const WordCopy q = copy2(3, 10);
    if (q.length <= 0) return false;
    const HtmlNode* e = r.first(TAG_SCRIPT);
    for (i32 steps = 0; e && steps < 20; ++steps, e = r.tnext(e)) {
        const HtmlNode* p = r.eprev(e);
        const i32 t = r.tag(p);
        if (!is_start(e) || !is_node(r.enext(e), TAG_SCRIPT, DOC_NODE_END_TAG) || !p ||
            (t != TAG_HEAD && t != TAG_BODY && t != TAG_P && t != TAG_TABLE && t != TAG_DIV) || r.first(t) != p)
            continue;
        UrlView u{};
        if (!r.attr(e, ATTR_TYPE) || r.attr(e, ATTR_CHARSET) || r.attr(e, ATTR_LANGUAGE) ||
            !r.url(e, ATTR_SRC, &u) || u.scheme != SCHEME_HTTP || len(u.path) != 0 || !in(len(u.query), 7, 12) ||
            q.length > len(u.query) || std::memcmp(u.query.data, q.bytes, static_cast<size_t>(q.length)) != 0 ||
            len(u.file) <= 7 ||
            r.contains(u.file, 150) || r.contains(u.file, 1502) || r.contains(u.file, 209) || u.ext != EXT_PHP ||
            u.tld == 3 || holds_copy2(r, u.host, 569) || holds_copy2(r, u.host, 438))
            continue;
        // 60022.
        return r.report(60022, 42);
    }
    return false;
}

// 20083: the first link's long hcp URL with either chain.
bool rule_20083(RuleContext& r) {
    const HtmlNode* a = r.first(TAG_A);
    UrlView u{};
    if (r.N <= 4096 || !is_start(a) || !r.url(a, ATTR_HREF, &u) || u.scheme != SCHEME_HCP ||
        !in(len(u.text), 1025, 4095))
        return false;
    ByteSpan v = u.text;
    // 20083.
    if (r.seek_words(&v, {919, 147, 1039, 657, 516, 1539, 236}) && len(v) > 100 && len(u.text) - len(v) > 1024)
        return r.report(20083, 27);
    v = u.text;
    if (!r.seek_words(&v, {919, 147, 1039, 657, 382, 1539, 236}) || !in_u(len(v), 1025, 2047)) return false;
    const i32 rest = len(v);
    ByteSpan head{};
    slice_head(v, rest - 100, &head);
    const i32 n = bytes_of_class(head, CHAR_DIGIT) + byte_count(head, ',');
    // 20083.
    return n >= rest - 200 && r.report(20083, 27);
}

// 20097..20101: a script with a short src after a div, table, p or b end tag or a head start
// tag, whose text around it repeats a hex name after a '/'.
bool rule_20097(RuleContext& r) {
    u32 code = 0;
    for (const HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        code = 0;
        ByteSpan v{};
        if (!is_start(e) || !r.val(e, ATTR_TYPE, &v) || !r.seek_word(&v, 1665) || !r.val(e, ATTR_SRC, &v) ||
            !r.seek_words(&v, {437, 328}) || !in_u(len(v), 8, 19))
            continue;
        const HtmlNode* p = r.eprev(e);
        if (is_node(p, TAG_HEAD, DOC_NODE_START_TAG)) code = 20101;
        else if (is_end(p) && r.tag(p) == TAG_DIV) code = 20097;
        else if (is_end(p) && r.tag(p) == TAG_TABLE) code = 20098;
        else if (is_end(p) && r.tag(p) == TAG_P) code = 20099;
        else if (is_end(p) && r.tag(p) == TAG_B) code = 20100;
        const HtmlNode* n = r.enext(e);
        const i32 j = r.off(e);
        const i32 k = r.off(n);
        ByteSpan s{};
        if (!code || !is_end(n) || j <= 20 || k <= j || !r.enext(n) || r.off(r.enext(n)) <= k + 10 ||
            !doc_span_text(r.D, &s, j - 6, k - j + 20) || len(s) <= 30) {
            code = 0;
            continue;
        }
        i32 c = max_of(len(s) - 20, 0);
        while (c < len(s) && s.data[c] != '/') ++c;
        bool hex = c + 6 < len(s) && std::memcmp(s.data + c + 1, s.data, 6) == 0;
        for (i32 i = 0; hex && i < 6; ++i) hex = byte_is(s, i, CHAR_HEX);
        if (!hex) {
            code = 0;
            continue;
        }
        break;
    }
    // 20097, 20098, 20099, 20100, 20101.
    return code != 0 && r.report(code, 16);
}

// 20112: a small page of few elements, word 1041 in its first 50 bytes and the chain near its end.
bool rule_20112(RuleContext& r) {
    ByteSpan head{};
    ByteSpan v = r.T;
    // 20112.
    return in_u(len(r.T), 401, 799) && r.elements() < 4 && slice_head(r.T, 50, &head) && r.seek_word(&head, 1041) &&
           r.seek_words(&v, {1041, 1212, 1408, 1368, 1164, 1368, 1164, 411, 547, 411}) && len(v) < 50 &&
           r.report(20112, 27);
}

// 20145: the element after the first noscript is a refresh meta whose tag text holds 1206 or
// 1583 (dictionary 1).
bool rule_20145(RuleContext& r) {
    const HtmlNode* m = r.enext(r.first(TAG_NOSCRIPT));
    ByteSpan v{};
    ByteSpan t{};
    // 20145.
    return is_tag(m, TAG_META) && r.val(m, ATTR_HTTP_EQUIV, &v) && r.contains(v, 959) && r.own_text(m, &t) &&
           (r.contains(t, 1206) || r.contains(t, 1583)) && r.report(20145, 38);
}

// The first text of a start tag with an id whose child is a text node of more than `min`
// bytes, mostly name bytes at its head; its id length, or 0.
i32 long_text_child(const RuleContext& r, const HtmlNode* e, i32 min, ByteSpan* t) {
    ByteSpan id{};
    ByteSpan head{};
    const HtmlNode* c = r.child(e);
    if (!is_start(e) || !r.val(e, ATTR_ID, &id) || r.node_type(c) != DOC_NODE_TEXT || !doc_node_text(r.D, c, t) ||
        len(*t) <= min || !slice_head(*t, 100, &head) || bytes_of_class(head, CHAR_NAME) <= 60)
        return 0;
    return len(id);
}

// 20149: a big page most of which is a few long texts of name bytes in elements with ids.
bool rule_20149(RuleContext& r) {
    const i32 n = len(r.T);
    if (!in_u(n, 81921, 204799) || !(r.first(TAG_DIV) || r.first(TAG_H3) || r.first(TAG_LI))) return false;
    const HtmlNode* anchor = nullptr;
    ByteSpan t{};
    i32 l = 0;
    for (const i32 tag : {TAG_DIV, TAG_H3, TAG_LI}) {
        const HtmlNode* e = r.first(tag);
        for (i32 steps = 0; e && steps < 5 && !anchor; ++steps, e = r.tnext(e)) {
            l = long_text_child(r, e, 10240, &t);
            if (in(l, 11, 39)) anchor = e;
        }
        if (anchor) break;
    }
    if (!anchor) return false;
    i64 total = len(t);
    i32 most = 0;
    const HtmlNode* e = r.tnext(anchor);
    for (i32 steps = 0; e && steps < 10; ++steps, e = r.tnext(e)) {
        ByteSpan t2{};
        const i32 l2 = long_text_child(r, e, 1024, &t2);
        if (l2 <= l / 2 || l2 >= l + 10) continue;
        total += len(t2);
        if (len(t2) > 65536) most = max_of(most, len(t2));
    }
    // 20149.
    return most > 65536 && most > n / 2 && total > n - n / 10 && r.report(20149, 27);
}

// 20229: a lone styled iframe, then a form whose first inputs include the telling pair.
bool rule_20229(RuleContext& r) {
    const HtmlNode* i = r.first(TAG_IFRAME);
    ByteSpan v{};
    if (!r.val(i, ATTR_SRC, &v) || !r.seek_words(&v, {130, 781}) || !r.val(i, ATTR_STYLE, &v) ||
        !r.seek_words(&v, {852, 1457}))
        return false;
    for (const HtmlNode* e = r.tnext(i); e; e = r.tnext(e)) {
        if (is_start(e)) return false;
    }
    const HtmlNode* f = r.first(TAG_FORM);
    if (!f || r.off(f) <= r.off(i) || !r.val(f, ATTR_ACTION, &v) || !r.seek_words(&v, {1327, 96, 407})) return false;
    const HtmlNode* e = r.enext(f);
    for (i32 steps = 0; e && steps < 10 && is_tag(e, TAG_INPUT); ++steps, e = r.enext(e)) {
        ByteSpan name{};
        ByteSpan value{};
        // 20229.
        if (r.val(e, ATTR_NAME, &name) && r.seek_word(&name, 762) && r.val(e, ATTR_VALUE, &value) &&
            r.seek_words(&value, {511, 1105}))
            return r.report(20229, 38);
    }
    return false;
}

// 20230: the first form's id holds 1325 and its action of at most 64 bytes holds 1144 or 407 but
// not 511; among the next ten inputs before the next form, two whose name holds 762 or 432 and
// whose value of at most 64 bytes holds 511 or 1105 (dictionary 1).
bool rule_20230(RuleContext& r) {
    const HtmlNode* f = r.first(TAG_FORM);
    ByteSpan id{};
    ByteSpan a{};
    if (!r.val(f, ATTR_ID, &id) || !r.contains(id, 1325) || !r.val(f, ATTR_ACTION, &a) || len(a) > 64 ||
        r.contains(a, 511) || !(r.contains(a, 1144) || r.contains(a, 407)))
        return false;
    const HtmlNode* next_form = r.tnext(f);
    const i32 limit = next_form ? r.off(next_form) : 0x7FFFFFFF;
    i32 n = 0;
    const HtmlNode* e = r.first(TAG_INPUT);
    while (e && r.off(e) <= r.off(f)) e = r.tnext(e);
    for (i32 steps = 0; e && steps < 10 && r.off(e) < limit; ++steps, e = r.tnext(e)) {
        ByteSpan name{};
        ByteSpan value{};
        if (r.val(e, ATTR_NAME, &name) && (r.contains(name, 762) || r.contains(name, 432)) &&
            r.val(e, ATTR_VALUE, &value) && len(value) <= 64 && (r.contains(value, 511) || r.contains(value, 1105)))
            ++n;
    }
    // 20230.
    return n >= 2 && r.report(20230, 38);
}

// 20367: a large page of few script records with a short http script src: a file name under 3
// bytes, a path of 1..4 bytes, 1672 in the URL and 1397 or 1711 in the host (dictionary 1).
bool rule_20367(RuleContext& r) {
    const i32 elements = r.elements();
    const i32 scripts = r.scripts();
    if (elements <= 200 || !r.present(TAG_SCRIPT) || scripts >= 100 || 10 * scripts >= elements) return false;
    i32 starts = 0;
    for (const HtmlNode* e = r.first(TAG_SCRIPT); e && starts < 20; e = r.tnext(e)) {
        if (!is_start(e)) continue;
        ++starts;
        UrlView u{};
        // 20367.
        if (r.url(e, ATTR_SRC, &u) && u.scheme == SCHEME_HTTP && in(len(u.text), 11, 39) && len(u.file) < 3 &&
            in(len(u.path), 1, 4) && r.contains(u.text, 1672) &&
            (r.contains(u.host, 1397) || r.contains(u.host, 1711)))
            return r.report(20367, 38);
    }
    return false;
}

// 20416: a big page whose last element ends a script or a style, with more than 64 KiB of text
// before it or inside a style, and two words at the head of that text.
bool rule_20416(RuleContext& r) {
    const i32 n = len(r.T);
    const HtmlNode* u = doc_element_last(r.D);
    if (!in_u(n, 102401, 524287) || !is_end(u) || (r.tag(u) != TAG_SCRIPT && r.tag(u) != TAG_STYLE)) return false;
    i32 a = 0;
    i32 b = 0;
    const HtmlNode* p = r.eprev(u);
    if (r.tag(u) == TAG_SCRIPT && is_node(p, TAG_HTML, DOC_NODE_END_TAG)) {
        a = r.off(p);
        b = r.off(u);
    } else if (r.tag(u) == TAG_STYLE && n - r.off(u) > 65536) {
        a = r.off(u);
        b = n;
    } else {
        if (r.tagcount(TAG_STYLE) > 6) return false;
        const HtmlNode* s = r.first(TAG_STYLE);
        bool chosen = false;
        for (i32 steps = 0; s && steps < 3 && !chosen; ++steps, s = r.tnext(s)) {
            const HtmlNode* e = r.tnext(s);
            const HtmlNode* next = r.enext(e);
            if (is_start(s) && is_end(e) && next && r.off(next) - r.off(e) > 65536) {
                a = r.off(e);
                b = r.off(next);
                chosen = true;
            }
        }
        if (!chosen) return false;
    }
    ByteSpan t{};
    // 20416.
    return b - a > 65536 && doc_span_text(r.D, &t, a, 100) && len(t) > 0 && r.seek_words(&t, {1544, 528}) &&
           r.report(20416, 38);
}

// The page counts of 20464 and 20466 (tag counts take start and end tags): fewer than 100
// elements, one or two forms (1..4 form tags), two to four inputs, two buttons (2..4 tags), 6..40
// div tags and one to three links (1..6 tags).
bool login_page_counts(const RuleContext& r) {
    return r.elements() < 100 && in(r.tagcount(TAG_FORM), 1, 4) && in(r.tagcount(TAG_INPUT), 2, 4) &&
           in(r.tagcount(TAG_BUTTON), 2, 4) && in(r.tagcount(TAG_DIV), 6, 40) && in(r.tagcount(TAG_A), 1, 6);
}

// 20464: the login page counts, a title starting with dictionary-2 word 217, a body style of
// 51..99 or over 32768 bytes with copy2(90) and copy2(301) in its first 50 bytes and copy2(531)
// and copy2(101) in its last 30, a form action ending with word 440, and 2..4 div start tags
// between the form and its end tag (or the body's end when it has none).
bool rule_20464(RuleContext& r) {
    ByteSpan title{};
    const HtmlNode* body = r.first(TAG_BODY);
    ByteSpan style{};
    ByteSpan head{};
    ByteSpan tail{};
    if (!login_page_counts(r) || !title_text(r, &title) || !starts_with(title, DICT_2, 217) ||
        !r.val(body, ATTR_STYLE, &style) || !(in(len(style), 51, 99) || len(style) > 32768) ||
        !slice_head(style, 50, &head) || !slice_tail(style, 30, &tail) || !holds_copy2(r, head, 90) ||
        !holds_copy2(r, head, 301) || !holds_copy2(r, tail, 531) || !holds_copy2(r, tail, 101))
        return false;
    const HtmlNode* f = r.first(TAG_FORM);
    ByteSpan a{};
    if (!r.val(f, ATTR_ACTION, &a) || !ends_with_440(a)) return false;
    const HtmlNode* close = r.tnext(f);
    if (!is_end(close)) close = r.tnext(body);
    if (!close) return false;
    i32 divs = 0;
    for (const HtmlNode* d = r.first(TAG_DIV); d; d = r.tnext(d)) {
        if (is_start(d) && r.off(d) > r.off(f) && r.off(d) < r.off(close)) ++divs;
    }
    // 20464.
    return in(divs, 2, 4) && r.report(20464, 38);
}

// 20466: the login page counts and a title of 41..49 bytes starting with dictionary-2 word 217
// that holds copy2(214).
bool rule_20466(RuleContext& r) {
    ByteSpan title{};
    // 20466.
    return login_page_counts(r) && title_text(r, &title) && in(len(title), 41, 49) &&
           starts_with(title, DICT_2, 217) && holds_copy2(r, title, 214) && r.report(20466, 38);
}

// 20465: more than 100 elements, fewer than 20 scripts, 3..10 titles; one of the first four
// titles directly followed by a script whose src URL of 26..29 bytes has a host starting with
// dictionary-2 word 42 and a path starting with dictionary-2 word 500.
bool rule_20465(RuleContext& r) {
    if (r.elements() <= 100 || r.tagcount(TAG_SCRIPT) >= 20 || !in(r.tagcount(TAG_TITLE), 3, 10)) return false;
    const HtmlNode* t = r.first(TAG_TITLE);
    for (i32 steps = 0; t && steps < 4; ++steps, t = r.tnext(t)) {
        const HtmlNode* s = r.enext(t);
        UrlView u{};
        // 20465.
        if (is_node(s, TAG_SCRIPT, DOC_NODE_START_TAG) && r.url(s, ATTR_SRC, &u) && in(len(u.text), 26, 29) &&
            starts_with(u.host, DICT_2, 42) && starts_with(u.path, DICT_2, 500))
            return r.report(20465, 38);
    }
    return false;
}

// 20507: a large page made mostly of objects, opening with a dictionary-2 word-81 head, whose first
// 4096 bytes hold the chain and a run of 4096 bytes without a space after it.
bool rule_20507(RuleContext& r) {
    const i32 elements = r.elements();
    const i32 objects = r.tagcount(TAG_OBJECT);
    if (!in_u(r.N, 400001, 599999) || len(r.T) <= 65536 || !in_u(elements, 1, 9) || objects > elements ||
        2 * objects < elements || byte_at(r.T, 0) != '<' || !starts_with(r.T, DICT_2, 81) ||
        r.off(doc_element_first(r.D)) < 3)
        return false;
    ByteSpan v{};
    ByteSpan run{};
    if (!slice_head(r.T, 4096, &v) || !r.seek_words(&v, {1345, 116, 786, 178, 1347, 1434, 528})) return false;
    const i32 p = static_cast<i32>(v.data - r.T.data);
    // 20507.
    return len(r.T) - p > 4096 && slice_n(r.T, p, 4096, &run) && !found(r.find_bytes(run, " ")) &&
           r.report(20507, 27);
}

// 20523 / 20402: a form with a short self action, a select of few telling options inside it,
// two consecutive js scripts of the chains; graded by an h2 text or the title.
bool rule_20523(RuleContext& r) {
    if (!in_u(len(r.T), 16385, 65535) || !in_u(r.tagcount(TAG_SCRIPT), 4, 13) || !in_u(r.elements(), 81, 799) ||
        !in_u(r.tagcount(TAG_FORM), 1, 4) || !in_u(r.tagcount(TAG_SELECT), 1, 4))
        return false;
    const HtmlNode* f = r.first(TAG_FORM);
    ByteSpan a{};
    if (!r.val(f, ATTR_ACTION, &a) || !((len(a) == 1 && a.data[0] == '#') || (len(a) > 4 && r.contains(a, 407))))
        return false;
    const i32 from = r.off(f);
    const HtmlNode* close = r.tnext(f);
    if (!is_end(close)) return false;
    const i32 to = r.off(close);
    i32 m = 0;
    i32 h = 0;
    const HtmlNode* s = r.first(TAG_SELECT);
    for (i32 steps = 0; s && steps < 4 && h < 1; ++steps, s = r.tnext(s)) {
        const HtmlNode* s_end = r.tnext(s);
        if (!is_start(s) || !s_end || r.off(s) <= from || r.off(s_end) <= r.off(s) || r.off(s_end) >= to ||
            !in_u(r.off(s_end) - r.off(s), 401, 1023))
            continue;
        m = 0;
        h = 0;
        for (const HtmlNode* e = r.enext(s); e && m < 5 && r.off(e) < to; e = r.tnext(e)) {
            if (!is_node(e, TAG_OPTION, DOC_NODE_START_TAG)) continue;
            ++m;
            ByteSpan o{};
            if (!r.text(e, &o)) continue;
            for (const i32 k : {261, 505, 459, 303, 333, 561, 245}) {
                if (starts_with(o, DICT_2, k)) {
                    ++h;
                    break;
                }
            }
        }
    }
    if (h < 3 || m - h > 2) return false;
    i32 first_at = -1;
    bool pair = false;
    i32 starts = 0;
    for (const HtmlNode* e = r.first(TAG_SCRIPT); e && starts < 20 && !pair; e = r.tnext(e)) {
        if (!is_start(e)) continue;
        ++starts;
        UrlView u{};
        if (!r.attr(e, ATTR_TYPE) || !r.url(e, ATTR_SRC, &u) || u.ext != EXT_JS || len(u.file) > 29 ||
            !r.contains(u.file, 1117))
            continue;
        ByteSpan v = u.text;
        if (first_at < 0) {
            if (r.seek_word(&v, 594)) first_at = starts;
            continue;
        }
        if (starts != first_at + 1 || !r.seek_words(&v, {847, 594})) return false;
        pair = true;
    }
    if (!pair) return false;
    const WordCopy c = copy2(32, 63);
    bool strong = false;
    const HtmlNode* e = r.first(TAG_H2);
    for (i32 steps = 0; e && steps < 4 && !strong; ++steps, e = r.tnext(e)) {
        ByteSpan t{};
        strong = is_start(e) && r.text(e, &t) && len(t) > c.length && holds_copy(r, t, c);
    }
    ByteSpan title{};
    const HtmlNode* t = r.first(TAG_TITLE);
    if (!strong && is_start(t) && r.text(t, &title))
        strong = starts_with(title, DICT_2, 559) || starts_with(title, DICT_2, 367);
    // 20523, 20402.
    return r.report(strong ? Outcome{20523, 38} : Outcome{20402, 5});
}

// 20524: a mid-sized page of many small forms with hardly any script text, a title starting
// with dictionary-2 word 367 or 559; the forms of 51..199 bytes of tag text whose action of 6..31
// bytes holds 407 and one of 1639, 1677, 1579, 28, 978 (dictionary 1) number m with 2 < m < half
// the forms and half the forms - m <= 2.
bool rule_20524(RuleContext& r) {
    const i32 forms = r.tagcount(TAG_FORM);
    const i32 inputs = r.tagcount(TAG_INPUT);
    ByteSpan title{};
    if (!in_u(len(r.T), 40001, 79999) || len(r.W) >= 1024 || !in(forms, 8, 15) || inputs <= forms ||
        inputs >= 3 * forms || !in(r.tagcount(TAG_SCRIPT), 4, 9) || !title_text(r, &title) ||
        !(starts_with(title, DICT_2, 367) || starts_with(title, DICT_2, 559)))
        return false;
    i32 m = 0;
    for (const HtmlNode* f = r.first(TAG_FORM); f; f = r.tnext(f)) {
        ByteSpan a{};
        if (!is_start(f) || !in(r.tlen(f), 51, 199) || !r.val(f, ATTR_ACTION, &a) || !in(len(a), 6, 31) ||
            !r.contains(a, 407))
            continue;
        for (const i32 w : {1639, 1677, 1579, 28, 978}) {
            if (r.contains(a, w)) {
                ++m;
                break;
            }
        }
    }
    const i32 half = forms / 2;
    // 20524.
    return m > 2 && m < half && half - m <= 2 && r.report(20524, 38);
}

// 20538: a small page of two self-posting forms (2..4 form tags), a title with copy2(549) and copy2(479), and an
// input whose type starts with dictionary-2 word 270 and whose value of 10..20 bytes starts with
// 461 and ends with 499, or of at most 9 bytes starts with 353 (all dictionary 2).
bool rule_20538(RuleContext& r) {
    ByteSpan title{};
    if (!in_u(len(r.T), 2048, 8192) || r.elements() >= 200 || r.scripts() > 3 || !in(r.tagcount(TAG_FORM), 2, 4) ||
        !in(r.tagcount(TAG_INPUT), 2, 4) || !title_text(r, &title) || !holds_copy2(r, title, 549) ||
        !holds_copy2(r, title, 479))
        return false;
    i32 self = 0;
    for (const HtmlNode* f = r.first(TAG_FORM); f; f = r.tnext(f)) {
        ByteSpan a{};
        if (r.val(f, ATTR_ACTION, &a) && in(len(a), 4, 16) && ends_with_440(a)) ++self;
    }
    if (self != 2) return false;
    for (const HtmlNode* e = r.first(TAG_INPUT); e; e = r.tnext(e)) {
        ByteSpan t{};
        ByteSpan v{};
        if (!r.val(e, ATTR_TYPE, &t) || !starts_with(t, DICT_2, 270) || !r.val(e, ATTR_VALUE, &v)) continue;
        const bool telling = (in(len(v), 10, 20) && starts_with(v, DICT_2, 461) && ends_with2(v, 499)) ||
                             (len(v) <= 9 && starts_with(v, DICT_2, 353));
        // 20538.
        if (telling) return r.report(20538, 38);
    }
    return false;
}

// 20541: a small page of two tiny objects of one size and a few params, with flag 10017; a param
// value over 100 bytes holding 1592 1544 197 in order and then, when what follows is more than an
// eighth of the scan text, 516 1544 534 1575, else 197 1374 440 1327 (dictionary 1).
bool rule_20541(RuleContext& r) {
    const i32 n = len(r.T);
    const HtmlNode* o1 = r.first(TAG_OBJECT);
    while (o1 && is_end(o1)) o1 = r.tnext(o1);
    const HtmlNode* o2 = r.tnext(o1);
    while (o2 && is_end(o2)) o2 = r.tnext(o2);
    if (!in_u(n, 800, 8192) || r.elements() >= 300 || !in(r.scripts(), 1, 3) || !o2 ||
        !in(r.tagcount(TAG_PARAM), 2, 6) || !r.F(10017))
        return false;
    const i32 w = width(r, o1);
    const i32 h = height(r, o1);
    if (!in(w, 0, 4) || !in(h, 0, 4) || width(r, o2) != w || height(r, o2) != h) return false;
    for (const HtmlNode* p = r.first(TAG_PARAM); p; p = r.tnext(p)) {
        ByteSpan v{};
        if (!r.val(p, ATTR_VALUE, &v) || len(v) <= 100 || !r.seek_words(&v, {1592, 1544, 197})) continue;
        const bool long_rest = len(v) > n / 8;
        const bool chain = long_rest ? r.seek_words(&v, {516, 1544, 534, 1575}) : r.seek_words(&v, {197, 1374, 440, 1327});
        // 20541.
        if (chain) return r.report(20541, 38);
    }
    return false;
}

// 20542: a page of two forms (2..4 form tags), the first posting to itself, two consecutive js scripts with
// word 1117 (or 150) in their file names, the second's URL holding 847 then 594 (dictionary 1),
// and a title starting with dictionary-2 word 559 or 367.
bool rule_20542(RuleContext& r) {
    ByteSpan title{};
    ByteSpan a{};
    if (!in_u(len(r.T), 16384, 32768) || !in(r.tagcount(TAG_FORM), 2, 4) || !in(r.tagcount(TAG_SCRIPT), 6, 12) ||
        !in(r.tagcount(TAG_INPUT), 3, 8) || !in_u(r.elements(), 81, 799) ||
        !r.val(r.first(TAG_FORM), ATTR_ACTION, &a) || !(len(a) == 1 ? a.data[0] == '#' : ends_with_440(a)) ||
        !title_text(r, &title) || !(starts_with(title, DICT_2, 559) || starts_with(title, DICT_2, 367)))
        return false;
    const HtmlNode* before = nullptr;
    for (const HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        if (!is_start(e)) continue;
        UrlView u{};
        const bool named = r.url(e, ATTR_SRC, &u) && u.ext == EXT_JS &&
                           (r.contains(u.file, 1117) || r.contains(u.file, 150));
        ByteSpan v = u.text;
        // 20542.
        if (named && before && r.seek_words(&v, {847, 594})) return r.report(20542, 38);
        before = named ? e : nullptr;
    }
    return false;
}

// 20572: a small page of two links (2..4 a tags), 2..4 div tags, at most two script records, one
// or two style tags, whose first link's
// URL is long for the page, with a host of 15..30 bytes holding copy2(439) and a query longer
// than half the URL.
bool rule_20572(RuleContext& r) {
    const i32 n = len(r.T);
    const i32 elements = r.elements();
    UrlView u{};
    // 20572.
    return in_u(n, 2000, 6000) && in(elements, 11, 49) && elements >= n / 200 && elements <= n / 80 &&
           in(r.tagcount(TAG_A), 2, 4) && in(r.tagcount(TAG_DIV), 2, 4) && r.scripts() <= 2 &&
           in(r.tagcount(TAG_STYLE), 1, 2) && r.url(r.first(TAG_A), ATTR_HREF, &u) && len(u.text) >= n / 40 &&
           len(u.text) <= n / 10 && in(len(u.host), 15, 30) && holds_copy2(r, u.host, 439) &&
           len(u.query) > len(u.text) / 2 && r.report(20572, 38);
}

// 20594: a small page of one to three links (1..6 a tags), one whose href URL of 200..500 bytes holds
// copy2(383) in its host and copy2(47) in its first 50 bytes, with a text of 15..40 bytes holding
// copy2(353).
bool rule_20594(RuleContext& r) {
    if (!in_u(len(r.T), 2048, 8192) || r.elements() >= 100 || !in(r.tagcount(TAG_A), 1, 6)) return false;
    for (const HtmlNode* e = r.first(TAG_A); e; e = r.tnext(e)) {
        UrlView u{};
        ByteSpan head{};
        ByteSpan t{};
        // 20594.
        if (is_start(e) && r.url(e, ATTR_HREF, &u) && in(len(u.text), 200, 500) && holds_copy2(r, u.host, 383) &&
            slice_head(u.text, 50, &head) && holds_copy2(r, head, 47) && r.text(e, &t) && in(len(t), 15, 40) &&
            holds_copy2(r, t, 353))
            return r.report(20594, 38);
    }
    return false;
}

// 20631: a page of a few tables with four to six cells per table, a title holding copy2(367);
// inside the first table the img elements whose src of more than 8 bytes holds copy2(261),
// copy2(505), copy2(333) or copy2(459) number half the cells, or 4..6.
bool rule_20631(RuleContext& r) {
    const i32 tables = r.tagcount(TAG_TABLE);
    const i32 cells = r.tagcount(TAG_TD);
    const ByteSpan title = r.F_bytes(18002);
    const HtmlNode* t = r.first(TAG_TABLE);
    const HtmlNode* t_end = r.tnext(t);
    if (!in_u(len(r.T), 8192, 16384) || !in(r.elements(), 100, 299) || !in(tables, 2, 4) ||
        !in(cells, 4 * tables, 6 * tables) || !holds_copy2(r, title, 367) || !is_start(t) || !is_end(t_end))
        return false;
    i32 m = 0;
    for (const HtmlNode* e = r.first(TAG_IMG); e && r.off(e) < r.off(t_end); e = r.tnext(e)) {
        ByteSpan v{};
        if (r.off(e) <= r.off(t) || !r.val(e, ATTR_SRC, &v) || len(v) <= 8) continue;
        for (const i32 k : {261, 505, 333, 459}) {
            if (holds_copy2(r, v, k)) {
                ++m;
                break;
            }
        }
    }
    // 20631.
    return (m == cells / 2 || in(m, 4, 6)) && r.report(20631, 38);
}

// 20632: a page of many options, one or two selects and forms, a title of 20..40 bytes holding
// dictionary-2 words 320 and 559; of the a start tags with a text, those with an empty or "#"
// href number at least half the links, and among them those whose text holds dictionary-2 word
// 559 (empty href) or 437 or 265 ("#" href) number at least half the links too.
bool rule_20632(RuleContext& r) {
    const i32 n = len(r.T);
    const i32 elements = r.elements();
    const i32 links = r.tagcount(TAG_A);
    const ByteSpan title = r.F_bytes(18002);
    if (!in_u(n, 16384, 65536) || elements < n / 300 || elements > n / 100 || !in(r.tagcount(TAG_OPTION), 51, 119) ||
        !in(links, 2, 16) || !in(r.tagcount(TAG_SELECT), 1, 2) || !in(r.tagcount(TAG_FORM), 1, 2) ||
        !in(len(title), 20, 40) || !r.contains2(320, title) || !r.contains2(559, title))
        return false;
    i32 empty_or_hash = 0;
    i32 telling = 0;
    for (const HtmlNode* e = r.first(TAG_A); e; e = r.tnext(e)) {
        ByteSpan t{};
        ByteSpan h{};
        if (!is_start(e) || !r.attr(e, ATTR_HREF) || !r.text(e, &t)) continue;
        const bool empty = !r.val(e, ATTR_HREF, &h);
        const bool hash = !empty && len(h) == 1 && h.data[0] == '#';
        if (!empty && !hash) continue;
        ++empty_or_hash;
        if ((empty && r.contains2(559, t)) || (hash && (r.contains2(437, t) || r.contains2(265, t)))) ++telling;
    }
    // 20632.
    return 2 * empty_or_hash >= links && 2 * telling >= links && r.report(20632, 38);
}

// The own rules in source order.
using StageRule = bool (*)(RuleContext& r);
constexpr StageRule kRules[] = {
    rule_30282, rule_30310, rule_30309, rule_30358_20679, rule_30354, rule_60003, rule_60022,
    rule_20083, rule_20097, rule_20112, rule_20145, rule_20149, rule_20229, rule_20230,
    rule_20367, rule_20416, rule_20464, rule_20466, rule_20465, rule_20507, rule_20523,
    rule_20524, rule_20538, rule_20541, rule_20542, rule_20572, rule_20594, rule_20631,
    rule_20632,
    // The later rules and the frame-URL features follow here.
};

// A tiny page of six elements whose h1 id holds dictionary-2 word 201 raises the notification.
void notify_small_heading(const RuleContext& r) {
    const HtmlNode* h = r.first(TAG_H1);
    ByteSpan id{};
    if (r.N < 100 && r.elements() == 6 && r.scripts() == 0 && is_start(h) && r.val(h, ATTR_ID, &id) &&
        r.contains2(201, id)) {
        const NotifyEvent event{};
        scan_callback_notify(r.state->notify, 1, &event);
    }
}

}  // namespace

Status stage_html_document_rules(ScanState* state, DetectionList* list) {
    if (!state || !list) return STATUS_BAD_ARGUMENT;
    const i32 type = state->content_type;
    if (type == CONTENT_JAVASCRIPT || type == CONTENT_PDF_SCRIPT || type == CONTENT_OTHER_SCRIPT ||
        type == CONTENT_XML_PART || type == CONTENT_PDF_LINK)
        return STATUS_OK;
    if (!opts_html_document(state->options)) return STATUS_OK;
    const WordMatcher* matcher = wordidx_matcher(state->word_index);
    if (!state->services || !state->document || !matcher) return STATUS_BAD_ARGUMENT;

    Status status = featx_html_document_features(state->features, state->document, state->services);
    if (status_failed(status)) return status;
    const ByteSpan no_text{nullptr, 0};
    status = featx_embedded_command_features(matcher, state->features, state->scan_text ? state->scan_text : &no_text,
                                             state->document, state->services);
    if (status_failed(status)) return status;

    RuleContext r(state, list);
    notify_small_heading(r);

    if (type == CONTENT_PDF_FORM) {
        status = rules_htmldoc_pdfform(state, list);
        if (status_failed(status)) return status;
        if (findings_first_is_definite(list)) return STATUS_OK;
    }
    status = rules_htmldoc_iframe(state, list);
    if (status_failed(status)) return status;
    if (findings_first_is_definite(list)) return STATUS_OK;
    status = rules_htmldoc_object(state, list);
    if (status_failed(status)) return status;
    if (findings_first_is_definite(list)) return STATUS_OK;

    r.status = status;
    for (const StageRule rule : kRules) {
        if (rule(r)) return r.status;
    }
    return r.status;
}
