// The later rules of the HTML-document stage, in source order, and the frame-URL features, set
// once between 20640 and 20652 whatever the rules before them reported. The rules read the page
// shape (tag counts, title, forms, links, metas, styles) and search spans of the document; the
// fingerprint rules hash a fixed span found in a long style or attribute text.
#include "rules/html_pdf/html_document_later_rules.h"

#include "module/char_class.h"
#include "module/features.h"
#include "text/dictionaries.h"

namespace {

enum : i32 {
    TAG_A = 1,
    TAG_B = 8,
    TAG_BASE = 9,
    TAG_BODY = 16,
    TAG_BUTTON = 18,
    TAG_DIV = 29,
    TAG_FORM = 36,
    TAG_FRAME = 37,
    TAG_H1 = 39,
    TAG_H2 = 40,
    TAG_HTML = 47,
    TAG_IMG = 51,
    TAG_INPUT = 52,
    TAG_LINK = 61,
    TAG_META = 66,
    TAG_OPTION = 77,
    TAG_SCRIPT = 91,
    TAG_SELECT = 92,
    TAG_SPAN = 97,
    TAG_STYLE = 100,
    TAG_TITLE = 110,
};

enum : i32 {
    ATTR_ACTION = 5,
    ATTR_ALT = 9,
    ATTR_BACKGROUND = 12,
    ATTR_CONTENT = 35,
    ATTR_HREF = 58,
    ATTR_HTTP_EQUIV = 61,
    ATTR_ID = 62,
    ATTR_SRC = 133,
    ATTR_STYLE = 136,
};

enum : i32 { SCHEME_HTTP = 3, SCHEME_HTTPS = 4 };
enum : i32 { EXT_PHP = 3, EXT_JS = 4 };

bool is_tag(const HtmlNode* e, i32 tag) { return e && doc_node_tag_id(e) == tag; }
bool is_start(const HtmlNode* e) { return e && doc_node_type(e) == DOC_NODE_START_TAG; }
bool is_end(const HtmlNode* e) { return e && doc_node_type(e) == DOC_NODE_END_TAG; }
bool is_opening(const HtmlNode* e) {
    return e && (doc_node_type(e) == DOC_NODE_START_TAG || doc_node_type(e) == DOC_NODE_START_END_TAG);
}

bool starts2(const ByteSpan& x, i32 k) { return starts_with(x, DICT_2, k); }
bool starts1(const ByteSpan& x, i32 w) { return starts_with(x, DICT_1, w); }
// The n bytes of X from offset i begin with dictionary-2 word k (the window cut to X).
bool window_starts2(const ByteSpan& x, i32 i, i32 n, i32 k) {
    ByteSpan v{};
    return slice_clipped(x, i, i + n, &v) && i >= 0 && starts2(v, k);
}
// The last n bytes of X begin with dictionary-2 word k.
bool tail_starts2(const ByteSpan& x, i32 n, i32 k) {
    ByteSpan v{};
    return slice_tail(x, n, &v) && starts2(v, k);
}
bool ends_with_440(const ByteSpan& x) { return tail_starts2(x, 4, 440); }
// X begins with dictionary-2 word k followed by '.'.
bool starts2_dot(const ByteSpan& x, i32 k) {
    const i32 n = dict_word_length(DICT_2, k);
    return n > 0 && starts2(x, k) && byte_at(x, n) == '.';
}
bool head2(const RuleContext& r, const ByteSpan& x, i32 n, i32 k) {
    ByteSpan v{};
    return slice_clipped(x, 0, n, &v) && r.contains2(k, v);
}
bool title(const RuleContext& r, ByteSpan* out) { return r.text(r.first(TAG_TITLE), out); }
// host_hash(X) is one of the listed values; a rule whose values are not known lists none.
bool hash_in(const RuleContext& r, const ByteSpan& x, std::initializer_list<u32> values) {
    if (values.size() == 0 || !x.data) return false;
    const u32 h = r.hash(x);
    for (const u32 v : values)
        if (h == v) return true;
    return false;
}
// The n bytes of X from offset i, hashed against the values.
bool span_hash_in(const RuleContext& r, const ByteSpan& x, i32 i, i32 n, std::initializer_list<u32> values) {
    ByteSpan v{};
    return slice_n(x, i, n, &v) && hash_in(r, v, values);
}
// The first '/' in X[0..limit) followed by dictionary-2 word k within a window of n bytes (also
// k2 when not 0), or -1.
i32 slash_before(const ByteSpan& x, i32 from, i32 limit, i32 n, i32 k, i32 k2 = 0) {
    for (i32 i = from; i < limit && i < len(x); ++i) {
        if (x.data[i] != '/') continue;
        if (window_starts2(x, i + 1, n, k) || (k2 && window_starts2(x, i + 1, n, k2))) return i;
    }
    return -1;
}

// ---- The rules, in source order. Each answers true when the stage must return r.status. ----

// 20633: a large shop page of 101..149 options, 10..20 a and 7..9 img elements, selects and
// forms 1..3 each, elements between n/300 and n/100; F18002 of 6..12 bytes holding d2 word
// 367; exactly three img start tags right after an a element with an alt of 10..14 bytes holding
// d2 word 559 and a src holding d2 word 505, 333 or 459.
bool rule_20633(RuleContext& r) {
    const i32 n = len(r.T);
    const i32 elements = r.elements();
    const ByteSpan t = r.F_bytes(18002);
    if (!in_u(n, 32768, 131072) || elements < n / 300 || elements > n / 100 ||
        !in(r.tagcount(TAG_OPTION), 101, 149) || !in(r.tagcount(TAG_A), 10, 20) || !in(r.tagcount(TAG_IMG), 7, 9) ||
        !in(r.tagcount(TAG_SELECT), 1, 3) || !in(r.tagcount(TAG_FORM), 1, 3) || !in(len(t), 6, 12) ||
        !r.contains2(367, t))
        return false;
    i32 m = 0;
    for (const HtmlNode* e = r.first(TAG_IMG); e; e = r.tnext(e)) {
        ByteSpan alt{};
        ByteSpan src{};
        if (!is_start(e) || !is_tag(r.eprev(e), TAG_A) || !r.val(e, ATTR_ALT, &alt) || !in(len(alt), 10, 14) ||
            !r.contains2(559, alt) || !r.val(e, ATTR_SRC, &src))
            continue;
        if (r.contains2(505, src) || r.contains2(333, src) || r.contains2(459, src)) ++m;
    }
    // 20633.
    return m == 3 && r.report(20633, 38);
}

// 20634: a page of 81..109 options, 25..40 a, 3..10 img, 2..4 selects and forms, elements
// between n/100 and n/40, flag F10022; a form whose action of 4..16 bytes ends with d2 word 440,
// directly followed by a select whose options of 3..20 bytes of text holding d2 word 505, 333,
// 459, 245, or of 6..12 bytes beginning 'g' holding 558, number 4..6.
bool rule_20634(RuleContext& r) {
    const i32 n = len(r.T);
    const i32 elements = r.elements();
    if (!in_u(n, 10240, 32768) || elements < n / 100 || elements > n / 40 || !in(r.tagcount(TAG_OPTION), 81, 109) ||
        !in(r.tagcount(TAG_A), 25, 40) || !in(r.tagcount(TAG_IMG), 3, 10) || !in(r.tagcount(TAG_SELECT), 2, 4) ||
        !in(r.tagcount(TAG_FORM), 2, 4) || r.F(10022) == 0)
        return false;
    for (const HtmlNode* f = r.first(TAG_FORM); f; f = r.tnext(f)) {
        ByteSpan action{};
        const HtmlNode* s = r.enext(f);
        if (!is_start(f) || !r.val(f, ATTR_ACTION, &action) || !in(len(action), 4, 16) || !ends_with_440(action) ||
            !is_tag(s, TAG_SELECT) || !is_start(s))
            continue;
        const HtmlNode* s_end = r.tnext(s);
        i32 m = 0;
        for (const HtmlNode* o = r.enext(s); o && o != s_end; o = r.enext(o)) {
            ByteSpan x{};
            if (!is_tag(o, TAG_OPTION) || !is_start(o) || !r.text(o, &x)) continue;
            const bool listed = in(len(x), 3, 20) && (r.contains2(505, x) || r.contains2(333, x) ||
                                                      r.contains2(459, x) || r.contains2(245, x));
            const bool g = in(len(x), 6, 12) && x.data[0] == 'g' && r.contains2(558, x);
            if (listed || g) ++m;
        }
        // 20634.
        if (in(m, 4, 6) && r.report(20634, 38)) return true;
        break;
    }
    return false;
}

// 20635: a page of 2..6 forms, 50..100 divs, 1..5 img, 4..20 a, 10..30 inputs, 1..4 spans,
// under 200 elements, flag F10022; F18002 of 25..45 bytes holding d2 words 320 and 303; the first
// form whose action ends with d2 word 440 holds the title text and is at most 10 bytes longer.
bool rule_20635(RuleContext& r) {
    const ByteSpan t = r.F_bytes(18002);
    if (!in_u(len(r.T), 10240, 32768) || r.elements() >= 200 || !in(r.tagcount(TAG_FORM), 2, 6) ||
        !in(r.tagcount(TAG_DIV), 50, 100) || !in(r.tagcount(TAG_IMG), 1, 5) || !in(r.tagcount(TAG_A), 4, 20) ||
        !in(r.tagcount(TAG_INPUT), 10, 30) || !in(r.tagcount(TAG_SPAN), 1, 4) || r.F(10022) == 0 ||
        !in(len(t), 25, 45) || !r.contains2(320, t) || !r.contains2(303, t))
        return false;
    for (const HtmlNode* f = r.first(TAG_FORM); f; f = r.tnext(f)) {
        ByteSpan action{};
        if (!r.val(f, ATTR_ACTION, &action) || !ends_with_440(action)) continue;
        // 20635.
        return len(action) <= len(t) + 10 && found(r.find_bytes(action, t.data, len(t))) && r.report(20635, 38);
    }
    return false;
}

// 20640: a small page without scripts, 2..4 a elements and at most 39 divs; the first a start
// tag with a web URL whose host (10..20 bytes) is shorter than its file name and whose first child
// is followed by a node without tag decides: the host holds d2 word 559 and the first 10 bytes
// of the file name d2 word 291.
bool rule_20640(RuleContext& r) {
    if (!in_u(len(r.T), 300, 102400) || r.elements() >= 100 || !in(r.tagcount(TAG_A), 2, 4) ||
        r.tagcount(TAG_DIV) > 39 || r.scripts() != 0)
        return false;
    for (const HtmlNode* e = r.first(TAG_A); e; e = r.tnext(e)) {
        UrlView u{};
        const HtmlNode* c = r.child(e);
        if (!is_start(e) || !r.url(e, ATTR_HREF, &u) || (u.scheme != SCHEME_HTTP && u.scheme != SCHEME_HTTPS) ||
            !in(len(u.host), 10, 20) || len(u.host) >= len(u.file) || !c || !c->next || doc_node_tag_id(c->next) != 0)
            continue;
        // 20640.
        return r.contains2(559, u.host) && head2(r, u.file, 10, 291) && r.report(20640, 38);
    }
    return false;
}

// The frame-URL features: the first of at most two frames whose src host is longer than 8
// bytes. An empty part leaves its byte string unset and its length 0.
void set_frame_url_features(const RuleContext& r) {
    FeatureSet* set = r.state->features;
    if (!set || !in_u(len(r.T), 1024, 8192) || r.tagcount(TAG_FRAME) > 2) return;
    for (const HtmlNode* e = r.first(TAG_FRAME); e; e = r.tnext(e)) {
        UrlView u{};
        if (!r.url(e, ATTR_SRC, &u) || len(u.host) <= 8) continue;
        const struct {
            u32 bytes_id, length_id;
            ByteSpan part;
        } parts[] = {{18012, 15044, u.host}, {18013, 15041, u.path}, {18014, 15042, u.file}, {18015, 15045, u.query}};
        for (const auto& p : parts) {
            if (p.part.data && len(p.part) > 0)
                features_set_bytes(set, p.bytes_id, p.part.data, p.part.length, r.services);
            features_set_number(set, p.length_id, len(p.part));
        }
        return;
    }
}

// 20652, two rules on one window at the end of the scan text. The byte i bytes before the end is
// read through the bounded byte read: at i = 0 it lies past the text and matches nothing.
bool rule_20652(RuleContext& r) {
    const i32 n = len(r.T);
    if (!in_u(n, 500, 524288) || r.F(10030) == 0 || r.elements() >= 100) return false;
    i32 window = 0;
    for (i32 i = 0; i <= 15 && window == 0; ++i) {
        ByteSpan p{};
        if (byte_at(r.T, n - i) != '<' || !slice_n(r.T, n - i, i, &p)) continue;
        if (i >= 9 && starts2(p, 250))
            window = 300;
        else if (i >= 6 && starts2(p, 11) && n > 500)
            window = n > 8192 ? 8192 : n > 2048 ? 2048 : 500;
        else if (i >= 7 && starts2(p, 68) && n > 1024)
            window = 1024;
    }
    ByteSpan T{};
    if (window == 0 || !slice_tail(r.T, window, &T) || !r.seek_word(&T, 1196)) return false;
    const i32 d = r.find_word(T, 784);
    if (!found(d)) return false;
    ByteSpan head{};
    // 20652.
    if (in(d, 40, 100) && slice_head(T, d, &head) && r.seek_words(&head, {1327, 1233, 1482, 1233, 150}) &&
        r.report(20652, 51))
        return true;
    // V from word 1196 again.
    ByteSpan V = T;
    // 20652.
    return len(V) > 100 && r.seek_words(&V, {934, 1233, 934, 540}) && r.report(20652, 51);
}

// 20669: six to nine spans, the last element a span; the spans with an id cover all of a long
// page but less than 8192 bytes.
bool rule_20669(RuleContext& r) {
    const i32 n = len(r.T);
    const i32 c = r.tagcount(TAG_SPAN);
    if (!in_u(n, 120000, 150000) || !in(r.elements(), 40, 80) || !is_tag(doc_element_last(r.D), TAG_SPAN) ||
        !in(c, 6, 9) || !r.first(TAG_SPAN))
        return false;
    i32 e = 0;
    i32 m = 0;
    i64 sum = 0;
    i32 k = 0;
    for (const HtmlNode* s = r.first(TAG_SPAN); s && k < c; s = r.tnext(s)) {
        ++k;
        if (is_start(s) && r.attr(s, ATTR_ID)) {
            const i32 o = r.off(s);
            const HtmlNode* t = r.tnext(s);
            if (t && is_end(t))
                e = r.off(t);
            else if (!t && m > 0)
                e = n;
            if (o > 0 && o < e && e - o > 1024) {
                ++m;
                sum += e - o;
            }
        }
        if (!r.tnext(s) || e >= n || (k >= 5 && sum == 0)) break;
    }
    // 20669.
    return m >= 2 && sum < n && n - sum < 8192 && r.report(20669, 27);
}

// 20673: a short page of one or two scripts, flag F10030; the first script's tag text of
// 100..200 bytes with a .php src whose 20-byte host holds d2 word 255 and whose query of 30..60
// bytes holds d2 word 312.
bool rule_20673(RuleContext& r) {
    const HtmlNode* s = r.first(TAG_SCRIPT);
    UrlView u{};
    // 20673.
    return in_u(len(r.T), 500, 2048) && in(r.tagcount(TAG_SCRIPT), 1, 2) && r.F(10030) != 0 && r.elements() < 20 &&
           in(r.tlen(s), 100, 200) && r.url(s, ATTR_SRC, &u) && u.ext == EXT_PHP && len(u.host) == 20 &&
           r.contains2(255, u.host) && in(len(u.query), 30, 60) && r.contains2(312, u.query) && r.report(20673, 27);
}

// 20731: a page without scripts, 2..30 a elements and at most 39 divs; among the first four a
// elements one with a web URL of 100..200 bytes whose host holds d2 word 435.
bool rule_20731(RuleContext& r) {
    if (!in_u(len(r.T), 2048, 8192) || r.scripts() != 0 || r.elements() >= 150 || !in(r.tagcount(TAG_A), 2, 30) ||
        r.tagcount(TAG_DIV) > 39)
        return false;
    i32 k = 0;
    for (const HtmlNode* e = r.first(TAG_A); e && k < 4; e = r.tnext(e), ++k) {
        UrlView u{};
        // 20731.
        if (r.url(e, ATTR_HREF, &u) && u.scheme == SCHEME_HTTP && in(len(u.text), 100, 200) &&
            r.contains2(435, u.host))
            return r.report(20731, 38);
    }
    return false;
}

// 20817: a meta refresh whose content has a query beginning with d2 word 571 and an '@' after it.
bool rule_20817(RuleContext& r) {
    const i32 n = len(r.T);
    if (!(in_u(n, 100, 600) || in_u(n, 1000, 3000)) || r.elements() >= 30 || r.tagcount(TAG_A) != 0 ||
        !in(r.tagcount(TAG_META), 1, 3))
        return false;
    for (const HtmlNode* e = r.first(TAG_META); e; e = r.tnext(e)) {
        ByteSpan h{};
        ByteSpan C{};
        if (!is_opening(e) || !r.val(e, ATTR_HTTP_EQUIV, &h) || !starts1(h, 959) || !r.val(e, ATTR_CONTENT, &C) ||
            !in(len(C), 50, 150))
            continue;
        if (!r.contains2(281, C)) {
            if (len(C) <= 30) return false;
            i32 f = -1;
            for (i32 i = 20; i <= len(C) - 11 && f < 0; ++i)
                if (C.data[i] == '?') f = i;
            ByteSpan q{};
            ByteSpan rest{};
            // f >= 9 always holds here; kept as written.
            if (f < 0 || !slice_n(C, f + 1, 5, &q) || !starts2(q, 571) || r.contains2(524, C) || f < 9 ||
                !slice_n(C, f, len(C) - f - 4, &rest) || !found(r.find_bytes(rest, "@")))
                return false;
        }
        if (r.contains2(162, C)) return false;
        // 20817.
        return r.report(20817, 38);
    }
    return false;
}

// 20771: two metas, the second a refresh; a short div styled with word 100 whose text is a large
// part of the page. A scan of exactly 600 bytes never reports.
bool rule_20771(RuleContext& r) {
    const i32 s = len(r.T);
    if (!in_u(s, 300, 2048) || !in(r.elements(), 4, 8) || r.tagcount(TAG_META) != 2 || r.tagcount(TAG_DIV) >= 4)
        return false;
    const HtmlNode* M = r.tnext(r.first(TAG_META));
    ByteSpan h{};
    ByteSpan C{};
    ByteSpan style{};
    ByteSpan tail{};
    ByteSpan x{};
    const HtmlNode* D = r.first(TAG_DIV);
    if (!r.val(M, ATTR_HTTP_EQUIV, &h) || !r.seek_word(&h, 959) || !r.val(M, ATTR_CONTENT, &C) ||
        !in(len(C), 50, 150) || !D || r.tlen(D) >= 40 || !r.val(D, ATTR_STYLE, &style) || !r.contains(style, 100) ||
        !slice_tail(C, 8, &tail) || !r.contains(tail, 91) || !r.child(D))
        return false;
    const i32 t = r.own_text(r.child(D), &x) ? len(x) : 0;
    // 20771.
    if (s < 600 && t > s / 3 && r.report(20771, 38)) return true;
    // 20771.
    return s > 600 && t > s / 2 && r.report(20771, 38);
}

// 20773: a page of 501..1499 elements, a quarter to a half of them links; a title of 20..50
// bytes holding d2 word 246; among the first 20 a start tags a web URL without query whose file
// name is longer than a third of it and whose host of 16..25 bytes holds 246.
bool rule_20773(RuleContext& r) {
    const i32 elements = r.elements();
    const i32 links = r.tagcount(TAG_A);
    ByteSpan t{};
    if (!in_u(len(r.T), 16384, 65536) || !in(elements, 501, 1499) || links < elements / 4 || links > elements / 2 ||
        !title(r, &t) || !in(len(t), 20, 50) || !r.contains2(246, t))
        return false;
    i32 k = 0;
    for (const HtmlNode* e = r.first(TAG_A); e && k < 20; e = r.tnext(e)) {
        if (!is_start(e)) continue;
        ++k;
        UrlView u{};
        // 20773.
        if (r.url(e, ATTR_HREF, &u) && u.scheme == SCHEME_HTTP && len(u.query) == 0 &&
            len(u.file) > len(u.text) / 3 && in(len(u.host), 16, 25) && r.contains2(246, u.host))
            return r.report(20773, 38);
    }
    return false;
}

// A host that begins with d2 word 292 and '.', longer than twice the word.
bool host_292(const RuleContext& r, const HtmlNode* e) {
    UrlView u{};
    return r.url(e, ATTR_HREF, &u) && starts2_dot(u.host, 292) && len(u.host) > 2 * dict_word_length(DICT_2, 292);
}

// 20792: a title of 10..30 bytes beginning with d2 word 303 and holding 516; among the a
// elements (2..4), or else the base elements (1..2), one whose host begins with word 292 and '.'
// and is more than twice its length.
bool rule_20792(RuleContext& r) {
    ByteSpan t{};
    if (!in_u(len(r.T), 3000, 6000) || !in(r.elements(), 31, 79) || !title(r, &t) || !in(len(t), 10, 30) ||
        !starts2(t, 303) || !r.contains2(516, t))
        return false;
    const i32 tag = in(r.tagcount(TAG_A), 2, 4) ? TAG_A : in(r.tagcount(TAG_BASE), 1, 2) ? TAG_BASE : 0;
    for (const HtmlNode* e = tag ? r.first(tag) : nullptr; e; e = r.tnext(e))
        // 20792.
        if (host_292(r, e)) return r.report(20792, 38);
    return false;
}

// 20796: one or two base elements, a title of 20..50 bytes beginning with d2 word 320 and
// holding 303 and 516; a base start-end tag whose host begins with word 292 and '.'.
bool rule_20796(RuleContext& r) {
    ByteSpan t{};
    if (!in_u(len(r.T), 16384, 32768) || !in(r.elements(), 41, 79) || !in(r.tagcount(TAG_BASE), 1, 2) ||
        !title(r, &t) || !in(len(t), 20, 50) || !starts2(t, 320) || !r.contains2(303, t) || !r.contains2(516, t))
        return false;
    for (const HtmlNode* e = r.first(TAG_BASE); e; e = r.tnext(e)) {
        UrlView u{};
        // 20796.
        if (r.node_type(e) == DOC_NODE_START_END_TAG && r.url(e, ATTR_HREF, &u) && starts2_dot(u.host, 292))
            return r.report(20796, 38);
    }
    return false;
}

// 20797: a large page with a title of 15..35 bytes beginning with d2 word 320 and holding 516 or
// 561, under 20 metas; the first meta start-end tag with an http-equiv beginning with d1 word 959
// whose content of over 40 bytes holds copy2(223) followed by '.'.
bool rule_20797(RuleContext& r) {
    ByteSpan t{};
    if (!in_u(len(r.T), 131072, 262144) || !in(r.elements(), 31, 59) || !title(r, &t) || !in(len(t), 15, 35) ||
        !starts2(t, 320) || !(r.contains2(516, t) || r.contains2(561, t)) || r.tagcount(TAG_META) >= 20)
        return false;
    for (const HtmlNode* e = r.first(TAG_META); e; e = r.tnext(e)) {
        ByteSpan h{};
        ByteSpan C{};
        if (r.node_type(e) != DOC_NODE_START_END_TAG || !r.val(e, ATTR_HTTP_EQUIV, &h) || !starts1(h, 959)) continue;
        WordCopy c = copy2(223, 64);
        if (c.length <= 0 || c.length >= 63) return false;
        c.bytes[c.length] = '.';
        // 20797.
        return r.val(e, ATTR_CONTENT, &C) && len(C) > 40 && found(r.find_bytes(C, c.bytes, c.length + 1)) &&
               r.report(20797, 38);
    }
    return false;
}

// 20814: over 100 elements and 20 scripts; a title of 10..100 bytes beginning with or holding
// d2 word 58; among the first six scripts a start tag whose src of 10..100 bytes holds d2 word 336.
bool rule_20814(RuleContext& r) {
    ByteSpan t{};
    if (!in_u(len(r.T), 8192, 131072) || r.elements() <= 100 || r.tagcount(TAG_SCRIPT) <= 20 || !title(r, &t) ||
        !in(len(t), 10, 100) || !r.contains2(58, t))
        return false;
    i32 k = 0;
    for (const HtmlNode* e = r.first(TAG_SCRIPT); e && k < 6; e = r.tnext(e), ++k) {
        ByteSpan src{};
        // 20814.
        if (is_start(e) && r.val(e, ATTR_SRC, &src) && in(len(src), 10, 100) && r.contains2(336, src))
            return r.report(20814, 38);
    }
    return false;
}

// 20845: 3..8 a elements, a title of 8..10 bytes whose last 5 bytes begin with d2 word 420;
// among the a start tags whose href (8..16 bytes) ends with word 440, one beginning with d2 word
// 303 and one beginning with d2 word 1.
bool rule_20845(RuleContext& r) {
    ByteSpan t{};
    if (!in_u(len(r.T), 1024, 4096) || !in(r.elements(), 31, 49) || !in(r.tagcount(TAG_A), 3, 8) || !title(r, &t) ||
        !in(len(t), 8, 10) || !tail_starts2(t, 5, 420))
        return false;
    bool a303 = false;
    bool a1 = false;
    for (const HtmlNode* e = r.first(TAG_A); e; e = r.tnext(e)) {
        ByteSpan h{};
        if (!is_start(e) || !r.val(e, ATTR_HREF, &h) || !in(len(h), 8, 16) || !ends_with_440(h)) continue;
        a303 = a303 || starts2(h, 303);
        a1 = a1 || starts2(h, 1);
    }
    // 20845.
    return a303 && a1 && r.report(20845, 38);
}

// 20871: a large page of few inputs (at most 10), divs (at most 40), 2..20 img, at most two h1
// and one or two styles; a style text over half the scan; img start tags with src values over
// 1024 bytes totalling over 16384 bytes, one of the img tags of 20..80 bytes holding d2 word 541.
bool rule_20871(RuleContext& r) {
    const i32 n = len(r.T);
    ByteSpan style{};
    if (!in_u(n, 102400, 524288) || !in(r.elements(), 31, 99) || r.tagcount(TAG_INPUT) > 10 ||
        r.tagcount(TAG_DIV) > 40 || !in(r.tagcount(TAG_IMG), 2, 20) || r.tagcount(TAG_H1) > 2 ||
        !in(r.tagcount(TAG_STYLE), 1, 2) || !r.text(r.first(TAG_STYLE), &style) || len(style) <= n / 2)
        return false;
    i64 total = 0;
    bool telling = false;
    for (const HtmlNode* e = r.first(TAG_IMG); e; e = r.tnext(e)) {
        ByteSpan src{};
        ByteSpan own{};
        if (!is_opening(e)) continue;
        if (r.val(e, ATTR_SRC, &src) && len(src) > 1024) total += len(src);
        if (in(r.tlen(e), 20, 80) && r.own_text(e, &own) && r.contains2(541, own)) telling = true;
    }
    // 20871.
    return total > 16384 && telling && r.report(20871, 38);
}

// 20875: 3..5 links, 21..39 a, one or two forms, 251..399 options; the first link's href (over
// 8 bytes) begins with d2 word 445.
bool rule_20875(RuleContext& r) {
    ByteSpan h{};
    // 20875.
    return in_u(len(r.T), 20000, 25000) && in(r.tagcount(TAG_LINK), 3, 5) && in(r.tagcount(TAG_A), 21, 39) &&
           in(r.tagcount(TAG_FORM), 1, 2) && in(r.tagcount(TAG_OPTION), 251, 399) &&
           r.val(r.first(TAG_LINK), ATTR_HREF, &h) && len(h) > 8 && starts2(h, 445) && r.report(20875, 38);
}

// 20897: a short page of one or two a, 3..6 b elements; the first a's href is a web URL whose host
// begins with d2 word 120.
bool rule_20897(RuleContext& r) {
    UrlView u{};
    // 20897.
    return in_u(len(r.T), 300, 3000) && in(r.tagcount(TAG_A), 1, 2) && in(r.elements(), 11, 29) &&
           in(r.tagcount(TAG_B), 3, 6) && r.url(r.first(TAG_A), ATTR_HREF, &u) && u.scheme == SCHEME_HTTP &&
           starts2(u.host, 120) && r.report(20897, 38);
}

// The first form start tag's action of 20..40 bytes.
bool first_action(const RuleContext& r, ByteSpan* action) {
    for (const HtmlNode* e = r.first(TAG_FORM); e; e = r.tnext(e))
        if (is_start(e)) return r.val(e, ATTR_ACTION, action) && in(len(*action), 20, 40);
    return false;
}

// 20923: 6..10 forms, 3..5 img, 2..4 buttons, 501..699 elements; a title of 10..32 bytes holding
// d2 word 481; the first form start tag's action (20..40 bytes) holds d2 word 100.
bool rule_20923(RuleContext& r) {
    ByteSpan t{};
    ByteSpan a{};
    // 20923.
    return in_u(len(r.T), 30000, 50000) && in(r.tagcount(TAG_FORM), 6, 10) && in(r.tagcount(TAG_IMG), 3, 5) &&
           in(r.tagcount(TAG_BUTTON), 2, 4) && in(r.elements(), 501, 699) && title(r, &t) && in(len(t), 10, 32) &&
           r.contains2(481, t) && first_action(r, &a) && r.contains2(100, a) && r.report(20923, 38);
}

// 20927: 2..4 forms and img, 201..299 elements; a title of 25..45 bytes whose last 10 bytes hold
// d2 word 215; the first form start tag's action (20..40 bytes) ends with word 440 and lacks d2
// word 80.
bool rule_20927(RuleContext& r) {
    ByteSpan t{};
    ByteSpan tail{};
    ByteSpan a{};
    // 20927.
    return in_u(len(r.T), 32768, 65536) && in(r.tagcount(TAG_FORM), 2, 4) && in(r.tagcount(TAG_IMG), 2, 4) &&
           in(r.elements(), 201, 299) && title(r, &t) && in(len(t), 25, 45) && slice_tail(t, 10, &tail) &&
           r.contains2(215, tail) && first_action(r, &a) && ends_with_440(a) && !r.contains2(80, a) &&
           r.report(20927, 38);
}

// 21037: a large style text with a path of two marked segments; the fingerprint of 4096 bytes.
bool rule_21037(RuleContext& r) {
    const i32 n = len(r.T);
    const HtmlNode* form = r.first(TAG_FORM);
    ByteSpan A{};
    ByteSpan T{};
    if (!in_u(n, 65536, 131072) || !in(r.tagcount(TAG_FORM), 1, 2) || r.tagcount(TAG_IMG) != 1 ||
        !in(r.elements(), 41, 59) || !r.val(form, ATTR_ACTION, &A) || len(A) <= 16 || !tail_starts2(A, 4, 440))
        return false;
    const HtmlNode* S = r.first(TAG_STYLE);
    const HtmlNode* S2 = r.tnext(S);
    if (!S2 || !r.text(S, &T) || len(T) <= 65536) return false;
    const i32 a = r.off(S);
    const i32 b = r.off(S2);
    if (!(a < b) || b <= 65536 || b - a <= n / 2) return false;
    const i32 i = slash_before(T, 0, 1024, 16, 327);
    if (!found(i)) return false;
    const i32 j = slash_before(T, i, 32768, 4, 556);
    // 21037.
    return found(j) && span_hash_in(r, T, j, 4096, {0xEF5A1C99u}) && r.report(21037, 38);
}

// D: how much the scan text is longer than the working text the state was made with.
i32 shrink(const RuleContext& r) { return len(r.T) - r.lenI; }

// 21050: one link with a long href of dictionary-1 word 780, one meta whose long content has a
// '=' early followed by d1 word 167 and a d2 word 267 in its rest.
bool rule_21050(RuleContext& r) {
    const HtmlNode* L = r.first(TAG_LINK);
    const HtmlNode* M = r.first(TAG_META);
    const i32 D = shrink(r);
    ByteSpan H{};
    ByteSpan C{};
    if (!in_u(len(r.T), 400, 2048) || !in(r.elements(), 6, 12) || r.tagcount(TAG_LINK) != 1 ||
        r.tagcount(TAG_META) != 1 || r.tlen(L) <= 100 || !r.val(L, ATTR_HREF, &H) || len(H) <= 50 ||
        !starts1(H, 780) || !M || r.tlen(M) <= D / 2 || !r.val(M, ATTR_CONTENT, &C) ||
        len(C) <= 200 || len(C) <= D / 3)
        return false;
    for (i32 i = 4; i <= 19; ++i) {
        ByteSpan a{};
        ByteSpan b{};
        // 21050.
        if (byte_at(C, i) == '=' && slice_clipped(C, i + 2, i + 10, &a) && starts1(a, 167) &&
            slice_n(C, i + 10, (len(C) - i - 10) / 2, &b) && starts2(b, 267))
            return r.report(21050, 38);
    }
    return false;
}

// 21056: one meta whose content (over 100 bytes) holds d2 word 384 in its first 50 bytes.
bool rule_21056(RuleContext& r) {
    const HtmlNode* M = r.first(TAG_META);
    ByteSpan C{};
    // 21056.
    return in_u(len(r.T), 400, 1024) && in(r.elements(), 6, 12) && r.tagcount(TAG_META) == 1 && M &&
           r.tlen(M) > shrink(r) / 2 && r.val(M, ATTR_CONTENT, &C) && len(C) > 100 && head2(r, C, 50, 384) &&
           r.report(21056, 38);
}

// 21058: the fingerprint of a long link href; without a path that sets the expected value, no
// report.
bool rule_21058(RuleContext& r) {
    const i32 n = len(r.T);
    const i32 elements = r.elements();
    ByteSpan t{};
    if (!in_u(n, 102400, 262144) || r.N >= 1048576 || !in(elements, 10, 60) || !in(r.tagcount(TAG_LINK), 1, 3) ||
        !in(r.tagcount(TAG_META), 4, 8) || !title(r, &t) || !in(len(t), 11, 29))
        return false;
    if (n <= 131072 ? !in(elements, 10, 20) : !in(elements, 35, 60)) return false;
    const HtmlNode* link = r.first(TAG_LINK);
    ByteSpan H{};
    ByteSpan style{};
    u32 expected = 0;
    bool set = false;
    if (r.tlen(link) > 65536 && r.val(link, ATTR_HREF, &H) && len(H) > 65536) {
        expected = 0xB0EBBDD2u;
        set = true;
    } else if (r.text(r.first(TAG_STYLE), &style) && len(style) > n / 2 && r.tlen(link) > 8192 &&
               r.val(link, ATTR_HREF, &H) && len(H) > 8192) {
        expected = 0x7E7A0604u;
        set = true;
    }
    // 21058.
    return set && span_hash_in(r, H, 0, 1024, {expected}) && r.report(21058, 38);
}

// 21080: a page of 40..60 elements without title; the first img's tag text over 200 bytes with a
// src of 26..34 bytes holding d2 word 288, or over 300 bytes with the fingerprint of its first
// 200 bytes (no value known).
bool rule_21080(RuleContext& r) {
    const HtmlNode* img = r.first(TAG_IMG);
    ByteSpan own{};
    ByteSpan src{};
    if (!in_u(len(r.T), 5000, 7000) || !in(r.elements(), 40, 60) || !in(r.tagcount(TAG_DIV), 20, 30) ||
        !in(r.tagcount(TAG_IMG), 1, 2) || !in(r.tagcount(TAG_FORM), 1, 3) || r.present(TAG_TITLE) ||
        r.tlen(img) <= 200)
        return false;
    const bool word = r.val(img, ATTR_SRC, &src) && in(len(src), 26, 34) && r.contains2(288, src);
    const bool print = r.tlen(img) > 300 && r.own_text(img, &own) && span_hash_in(r, own, 0, 200, {});
    // 21080.
    return (word || print) && r.report(21080, 38);
}

// 21089: a page of 2..6 script elements with at most one script record, 3..5 img, 10..14 divs;
// a title of 3..16 bytes holding d2 word 549; the first script start tag with a tag text over
// 4096 bytes and a src over 4096 bytes whose first 50 bytes hold d1 word 761.
bool rule_21089(RuleContext& r) {
    ByteSpan t{};
    if (!in_u(len(r.T), 8192, 11000) || !in(r.elements(), 40, 60) || !in(r.tagcount(TAG_SCRIPT), 2, 6) ||
        r.scripts() > 1 || !in(r.tagcount(TAG_IMG), 3, 5) || !in(r.tagcount(TAG_DIV), 10, 14) || !title(r, &t) ||
        !in(len(t), 3, 16) || !r.contains2(549, t))
        return false;
    for (const HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        ByteSpan src{};
        ByteSpan head{};
        if (!is_start(e) || r.tlen(e) <= 4096 || !r.val(e, ATTR_SRC, &src) || len(src) <= 4096) continue;
        u8 copy[64] = {};
        const i32 n = dict_copy_word(DICT_1, 761, copy, sizeof copy);
        // 21089.
        return n > 4 && n < 64 && slice_head(src, 50, &head) && found(r.find_bytes(head, copy, n)) &&
               r.report(21089, 38);
    }
    return false;
}

// 21095: a script near the closing body tag whose src names one of the words of known samples.
bool rule_21095(RuleContext& r) {
    const HtmlNode* L = doc_tag_last(r.D, TAG_BODY);
    const HtmlNode* P = r.eprev(L);
    const i32 scripts = r.tagcount(TAG_SCRIPT);
    if (!in_u(len(r.T), 1024, 131072) || r.tagcount(TAG_BODY) != 2 || !is_end(L) || !is_tag(P, TAG_SCRIPT) ||
        scripts < 2)
        return false;
    const i32 n = min_of(scripts, 10);
    i32 k = 0;
    for (const HtmlNode* e = P; e && k < n; e = r.tprev(e), ++k) {
        UrlView U{};
        if (!is_start(e) || !r.url(e, ATTR_SRC, &U) || len(U.text) <= 30) continue;
        bool hit = false;
        if (len(U.host) > 0 && r.contains2(379, U.host)) {
            hit = true;
        } else if (len(U.host) == 0 && len(U.path) > 5 && U.text.data[0] == '/') {
            hit = tail_starts2(U.path, 5, 289) || r.contains2(379, U.path);
        } else if (U.ext == EXT_JS && len(U.host) > 0 && r.contains2(523, U.file)) {
            hit = r.contains2(474, U.path);
        }
        // 21095.
        if (hit) return r.report(21095, 38);
    }
    return false;
}

// A style value or text over `least` bytes: the body's style, the first style's text, or the
// style of one of the first five divs.
bool big_style(const RuleContext& r, i32 least, ByteSpan* out) {
    if (r.val(r.first(TAG_BODY), ATTR_STYLE, out) && len(*out) > least) return true;
    if (r.text(r.first(TAG_STYLE), out) && len(*out) > least) return true;
    i32 k = 0;
    for (const HtmlNode* d = r.first(TAG_DIV); d && k < 5; d = r.tnext(d), ++k)
        if (r.val(d, ATTR_STYLE, out) && len(*out) > least) return true;
    return false;
}

// The fingerprint of 4096 bytes 1024 bytes after the first '/' within the first 50 bytes that
// begins with d2 word 327 (20-byte window); no value is known.
bool print_21108(const RuleContext& r, const ByteSpan& x) {
    const i32 i = slash_before(x, 0, 50, 20, 327);
    return found(i) && span_hash_in(r, x, i + 1024, 4096, {});
}

// 21108: a page of a huge style with the fingerprint, then one of several page shapes. No
// fingerprint value is known: it never reports.
bool rule_21108(RuleContext& r) {
    const i32 n = len(r.T);
    const i32 divs = r.tagcount(TAG_DIV);
    ByteSpan s{};
    if (!(in_u(n, 102400, 262144) || in_u(n, 524288, 1048576)) || !in(r.tagcount(TAG_IMG), 1, 5) ||
        !in(r.tagcount(TAG_INPUT), 3, 6) || !(in(divs, 16, 39) || in(divs, 60, 100)) || !big_style(r, 65536, &s) ||
        len(s) <= 102400)
        return false;
    if (!(n < 262144 ? pct(len(s), n) > 85 : pct(len(s), n) <= 19) || !print_21108(r, s)) return false;
    const HtmlNode* html = r.first(TAG_HTML);
    const HtmlNode* script = r.first(TAG_SCRIPT);
    const HtmlNode* h2 = r.first(TAG_H2);
    const ByteSpan f = r.F_bytes(18002);
    ByteSpan t{};
    const bool shape = (html && r.off(html) >= 101 && script && r.off(script) < 10) ||
                       (r.tagcount(TAG_H2) == 2 && r.text(h2, &t) && in(len(t), 10, 20) && starts2(t, 66)) ||
                       (r.tagcount(TAG_TITLE) == 2 && in(len(f), 10, 20) && starts2(f, 303)) ||
                       (r.tagcount(TAG_H2) == 2 && in(len(f), 8, 10) && tail_starts2(f, 5, 420));
    // 21108.
    return shape && r.report(21108, 38);
}

// 21109: two h2 headings, the first of 10..20 bytes beginning with d2 word 66; the fingerprint
// (21108's) of the first of 20 divs with a style over 102400 bytes. It never reports.
bool rule_21109(RuleContext& r) {
    ByteSpan t{};
    if (!in_u(len(r.T), 102400, 262144) || !in(r.tagcount(TAG_IMG), 5, 10) || !in(r.tagcount(TAG_INPUT), 2, 4) ||
        !in(r.tagcount(TAG_DIV), 101, 199) || r.tagcount(TAG_H2) != 2 || !r.text(r.first(TAG_H2), &t) ||
        !in(len(t), 10, 20) || !starts2(t, 66))
        return false;
    i32 k = 0;
    for (const HtmlNode* d = r.first(TAG_DIV); d && k < 20; d = r.tnext(d), ++k) {
        ByteSpan s{};
        if (r.tlen(d) <= 65536 || !r.val(d, ATTR_STYLE, &s) || len(s) <= 102400) continue;
        // 21109.
        return print_21108(r, s) && r.report(21109, 38);
    }
    return false;
}

// 21110: a huge first style whose fingerprint sits 16384 bytes after a marked '/'.
bool rule_21110(RuleContext& r) {
    ByteSpan T{};
    const ByteSpan f = r.F_bytes(18002);
    if (!in_u(len(r.T), 102400, 1048576) || !in_u(r.N, 131072, 1048576) || !in(r.tagcount(TAG_STYLE), 1, 2) ||
        r.tagcount(TAG_TITLE) != 2 || !r.text(r.first(TAG_STYLE), &T) || len(T) <= 102400 || !in(len(f), 15, 25) ||
        !(starts2(f, 320) || starts2(f, 470)))
        return false;
    for (i32 i = 0; i < 1024 && i < len(T); ++i) {
        if (T.data[i] != '/' || i + 32768 >= len(T)) continue;
        if (!window_starts2(T, i + 1, 16, 327) && !window_starts2(T, i + 1, 16, 363)) continue;
        // 21110.
        return span_hash_in(r, T, i + 16384, 4096, {0xB2914275u, 0xD8307D1Bu, 0x3EFFF26Du}) && r.report(21110, 38);
    }
    return false;
}

// 21116: a scriptless page of two forms, a style text over 32768 bytes beginning with d1 word
// 433 and its fingerprint at a '(' after d1 words 1654 and 780; then a form action or the title
// feature. No fingerprint value is known: it never reports.
bool rule_21116(RuleContext& r) {
    ByteSpan T{};
    if (!in_u(len(r.T), 32768, 102400) || r.scripts() != 0 || r.tagcount(TAG_FORM) != 2 ||
        !in(r.elements(), 65, 90) || r.tagcount(TAG_IMG) != 2 || r.tagcount(TAG_STYLE) != 2 ||
        !in(r.tagcount(TAG_INPUT), 2, 4) || !in(r.tagcount(TAG_META), 1, 2) || !in(r.tagcount(TAG_SPAN), 12, 16) ||
        !r.text(r.first(TAG_STYLE), &T) || len(T) <= 32768 || !starts1(T, 433))
        return false;
    bool print = false;
    for (i32 i = 16384; i <= 24575 && i < len(T) && !print; ++i) {
        ByteSpan a{};
        ByteSpan b{};
        if (T.data[i] != '(' || !slice_from(T, i - 3, &a) || !starts1(a, 1654) || !slice_from(T, i + 1, &b) ||
            !starts1(b, 780))
            continue;
        print = span_hash_in(r, T, i, 2048, {});
    }
    if (!print) return false;
    const ByteSpan f = r.F_bytes(18002);
    bool page = len(f) >= 11 && starts2(f, 549);
    for (const HtmlNode* e = r.first(TAG_FORM); e && !page; e = r.tnext(e)) {
        ByteSpan a{};
        page = r.val(e, ATTR_ACTION, &a) && (ends_with_440(a) || starts1(a, 1144));
    }
    // 21116.
    return page && r.report(21116, 38);
}

// 21117: two forms and img; the fingerprint of the first img's long src at a marked '/'; a title
// feature beginning with d2 word 549. No fingerprint value is known: it never reports.
bool rule_21117(RuleContext& r) {
    ByteSpan src{};
    if (!in_u(len(r.T), 102400, 262144) || !in(r.elements(), 60, 90) || r.tagcount(TAG_FORM) != 2 ||
        r.tagcount(TAG_IMG) != 2 || !in(r.tagcount(TAG_DIV), 2, 4) || !in(r.tagcount(TAG_INPUT), 2, 4) ||
        !in(r.tagcount(TAG_META), 1, 2) || !r.val(r.first(TAG_IMG), ATTR_SRC, &src) || len(src) <= 65536)
        return false;
    bool print = false;
    for (i32 i = 0; i < 100 && !print; ++i)
        if (src.data[i] == '/' && window_starts2(src, i + 1, 16, 327)) print = span_hash_in(r, src, i, 2048, {});
    const ByteSpan f = r.F_bytes(18002);
    // 21117.
    return print && len(f) > 10 && starts2(f, 549) && r.report(21117, 38);
}

// 21120: six script records, a title of 15..30 bytes beginning with d2 word 109; the fingerprint
// of the first div's huge style. No value is known: it never reports.
bool rule_21120(RuleContext& r) {
    ByteSpan t{};
    const i32 divs = r.tagcount(TAG_DIV);
    if (!in_u(len(r.T), 102400, 131072) || !in(r.elements(), 25, 40) || r.scripts() != 6 || !in(divs, 3, 5) ||
        !title(r, &t) || !in(len(t), 15, 30) || !starts2(t, 109))
        return false;
    i32 k = 0;
    for (const HtmlNode* d = r.first(TAG_DIV); d && k < divs; d = r.tnext(d), ++k) {
        ByteSpan s{};
        if (!is_start(d) || r.tlen(d) <= 65536 || !r.val(d, ATTR_STYLE, &s) || len(s) <= 65536) continue;
        // 21120.
        return span_hash_in(r, s, 0, 4096, {}) && r.report(21120, 38);
    }
    return false;
}

// The fingerprint 16384 bytes after the first '/' within the first `limit` bytes that begins
// with d2 word 363 and lies more than 32768 bytes before the end.
bool print_363(const RuleContext& r, const ByteSpan& x, i32 limit, std::initializer_list<u32> values) {
    for (i32 i = 0; i < limit && i < len(x); ++i)
        if (x.data[i] == '/' && len(x) - i > 32768 && window_starts2(x, i + 1, 16, 363))
            return span_hash_in(r, x, i + 16384, 4096, values);
    return false;
}

// 21121: a tiny page without title whose second body carries a huge background with the
// fingerprint. No value is known: it never reports.
bool rule_21121(RuleContext& r) {
    const HtmlNode* b = r.tnext(r.first(TAG_BODY));
    ByteSpan bg{};
    // 21121.
    return in_u(len(r.T), 102400, 524288) && in(r.elements(), 5, 10) && in(r.tagcount(TAG_HTML), 1, 2) &&
           !r.present(TAG_TITLE) && r.tlen(b) > 65536 && r.val(b, ATTR_BACKGROUND, &bg) && len(bg) > 102400 &&
           print_363(r, bg, 30, {}) && r.report(21121, 38);
}

// 21122: the first body's huge style with the fingerprint. No values are known: it never
// reports.
bool rule_21122(RuleContext& r) {
    const HtmlNode* b = r.first(TAG_BODY);
    ByteSpan s{};
    // 21122.
    return in_u(len(r.T), 262144, 524288) && in(r.elements(), 50, 100) && in(r.tagcount(TAG_IMG), 1, 2) &&
           in(r.tagcount(TAG_BUTTON), 1, 3) && in(r.tagcount(TAG_INPUT), 2, 4) && r.tagcount(TAG_DIV) < 30 &&
           r.tlen(b) > 65536 && r.val(b, ATTR_STYLE, &s) && len(s) > 102400 && print_363(r, s, 50, {}) &&
           r.report(21122, 38);
}

// 21140: a page of thousands of spans with a late script block and a style holding a '.l' name of
// d2 word 545 near d2 word 90. The byte after each '.' is read through the bounded byte read.
bool rule_21140(RuleContext& r) {
    const i32 n = len(r.T);
    const i32 spans = r.tagcount(TAG_SPAN);
    const ByteSpan f = r.F_bytes(18002);
    if (!in_u(n, 102400, 262144) || spans <= 2000 || spans <= r.elements() / 2 ||
        !in(r.tagcount(TAG_SCRIPT), 11, 16) || r.off(r.first(TAG_SCRIPT)) <= n / 2 || !in(len(f), 10, 30) ||
        !r.contains2(320, f))
        return false;
    const HtmlNode* script = nullptr;
    i32 k = 0;
    for (const HtmlNode* e = doc_element_last(r.D); e && k < 8 && !script; e = r.eprev(e), ++k)
        if (is_tag(e, TAG_SCRIPT) && is_start(e)) script = e;
    UrlView U{};
    ByteSpan T{};
    if (!r.url(script, ATTR_SRC, &U) || U.ext != EXT_JS || len(U.text) <= 8 || !r.text(r.first(TAG_STYLE), &T) ||
        !in(len(T), 2500, 3500))
        return false;
    for (i32 i = 0; i < len(T); ++i) {
        ByteSpan rest{};
        if (T.data[i] != '.' || byte_at(T, i + 1) != 'l' || !slice_from(T, i, &rest) || !starts2(rest, 545)) continue;
        ByteSpan w{};
        // 21140.
        return slice_clipped(T, i, i + 30, &w) && r.contains2(90, w) && r.report(21140, 38);
    }
    return false;
}

using StageRule = bool (*)(RuleContext& r);
constexpr StageRule kBeforeFrames[] = {rule_20633, rule_20634, rule_20635, rule_20640};
constexpr StageRule kAfterFrames[] = {
    rule_20652, rule_20669, rule_20673, rule_20731, rule_20817, rule_20771, rule_20773, rule_20792,
    rule_20796, rule_20797, rule_20814, rule_20845, rule_20871, rule_20875, rule_20897, rule_20923,
    rule_20927, rule_21037, rule_21050, rule_21056, rule_21058, rule_21080, rule_21089, rule_21095,
    rule_21108, rule_21109, rule_21110, rule_21116, rule_21117, rule_21120, rule_21121, rule_21122,
    rule_21140,
};

}  // namespace

bool stage_html_document_later_rules(RuleContext& r) {
    for (const StageRule rule : kBeforeFrames)
        if (rule(r)) return true;
    // Set once here, whatever suspicious reports came before.
    set_frame_url_features(r);
    for (const StageRule rule : kAfterFrames)
        if (rule(r)) return true;
    return false;
}
