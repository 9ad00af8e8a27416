// HTML rule set A, rules 71 to 133: the second half of rules_html_set1, leaning on the page's
// markup (element and script counts, the tags around the first script and the body element,
// attribute values) besides the word index. Every rule of this half is definite.
#include "rules/html_pdf/html_rules_a.h"
#include "text/statistics.h"

namespace {

enum : i32 {
    TAG_APPLET = 6,
    TAG_BODY = 16,
    TAG_DIV = 29,
    TAG_EMBED = 33,
    TAG_FORM = 36,
    TAG_HEAD = 45,
    TAG_HTML = 47,
    TAG_IFRAME = 49,
    TAG_INPUT = 52,
    TAG_META = 66,
    TAG_OBJECT = 74,
    TAG_PARAM = 79,
    TAG_SCRIPT = 91,
    TAG_SPAN = 97,
    TAG_LAST = 143,
    ATTR_CONTENT = 35,
    ATTR_HTTP_EQUIV = 61,
    ATTR_ID = 62,
    ATTR_ONLOAD = 101,
    ATTR_SRC = 133,
    ATTR_STYLE = 136,
    ATTR_TYPE = 143,
    ATTR_VALUE = 146,
    SCHEME_NO_COLON = 27,
};

bool hex_byte(u8 b) { return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F'); }

// Rule 77: groups of two hex digits over the positions more than 3 bytes before the end; a group
// advances 3 bytes, any other byte 1.
i32 hex_groups(const ByteSpan& x) {
    i32 groups = 0;
    for (i32 i = 0; i < len(x) - 3;) {
        if (hex_byte(x.data[i]) && hex_byte(x.data[i + 1])) {
            ++groups;
            i += 3;
        } else {
            ++i;
        }
    }
    return groups;
}

// Rule 88: a run of adjacent hex pairs over the same positions longer than 200 pairs; any byte
// that does not start a pair ends the run.
bool long_hex_run(const ByteSpan& x) {
    i32 run = 0;
    for (i32 i = 0; i < len(x) - 3;) {
        if (hex_byte(x.data[i]) && hex_byte(x.data[i + 1])) {
            if (++run > 200) return true;
            i += 2;
        } else {
            run = 0;
            ++i;
        }
    }
    return false;
}

// Rule 80: the bytes that are decimal digits or ','.
i32 digits_and_commas(const ByteSpan& x) { return digits(x) + byte_count(x, ','); }

// Body shape Q: the first body element has a next body element T, and a script element stands
// just before T; Q' wants that script element to be an end tag.
bool body_shape(const RuleContext& r, bool end_tag) {
    const HtmlNode* body = r.first(TAG_BODY);
    const HtmlNode* t = body ? r.tnext(body) : nullptr;
    const HtmlNode* s = t ? r.eprev(t) : nullptr;
    return s && r.tag(s) == TAG_SCRIPT && (!end_tag || r.node_type(s) == DOC_NODE_END_TAG);
}

bool body_shape_q(const RuleContext& r) { return body_shape(r, false); }
bool body_shape_q2(const RuleContext& r) { return body_shape(r, true); }

bool is_tag(const RuleContext& r, const HtmlNode* e, i32 tag, i32 type) {
    return e && r.tag(e) == tag && r.node_type(e) == type;
}

}  // namespace

Status rules_html_set1_second_half(RuleContext& r, i32 F11, i32 F12) {
    const i32 O = r.N;
    const i32 LS = len(r.T);
    const i32 L = len(r.W);
    HtmlDocument* const doc = r.D;
    i32 p, q, a, b, c, d, e, k, s, t;
    HtmlNode* E;
    HtmlNode* N;
    HtmlNode* S;
    HtmlScript* R;
    ByteSpan V{};
    ByteSpan X{};

    // 71.
    if (r.scripts() == 1 && found(a = r.next(1501, 0)) && in_u(r.count(1501, a + 1, a + 500), 5, 9) &&
        found(b = r.seq(100, a + 1, {168, 491})) &&
        found(c = r.seq(1000, b + 1, {168, 1625, 468, 1488})) && found(d = r.seq(50, c + 1, {298})) &&
        found(r.seq(50, d + 1, {298, 189})) && r.report(10067, 27))
        return r.status;
    // 72.
    if (L > 1000 && r.scripts() == 1 && r.count(1501) > 5 && in_u(r.count(168), 1, 4) &&
        r.has_all({189, 1625, 1387, 576, 491, 298, 1488, 861, 917, 791}) && r.report(10089, 27))
        return r.status;
    // 73. The element walk adds up the text lengths of the elements with an id.
    if (in_u(O, 2001, 19999) && found(a = r.next(1387, 0)) && found(b = r.next(1494, a)) &&
        r.count(851, a, b) == 1 && r.count(479, a, b) == 1 && r.count(1608, a, b) == 1 &&
        r.count(484, a, b) == 1 && r.count(1193, a, b) == 1 && r.count(1433, a, b) > 0) {
        k = 0;
        s = 0;
        for (E = doc_element_first(doc); E; E = r.enext(E)) {
            if (!r.attr(E, ATTR_ID)) continue;
            ++k;
            if (r.text(E, &V)) s += len(V);
        }
        const i32 n = r.elements();
        if (n > 10 && k * 200 / n > 50 && LS / 2 < s && r.report(10112, 27)) return r.status;
    }
    // 74. object size in [2001, 49999]; scan length in [2001, 49999]; working length in
    //     [501, 9999]; elements in [6, 20]; body shape Q; seqn(300, 0: 1308 14 1651 1685 133) found.
    if (in_u(O, 2001, 49999) && in_u(LS, 2001, 49999) && in_u(L, 501, 9999) &&
        in_u(r.elements(), 6, 20) && body_shape_q(r) && found(r.seqn(300, 0, {1308, 14, 1651, 1685, 133})) &&
        r.report(10113, 27))
        return r.status;
    // 75. The first meta element with both attributes decides.
    if (O >= 8501 && r.scripts() >= 1 && stats_digits_exceed_10e(r.histogram) &&
        (E = r.first(TAG_META))) {
        for (HtmlNode* M = E; M; M = r.tnext(M)) {
            if (!r.attr(M, ATTR_HTTP_EQUIV) || !r.attr(M, ATTR_CONTENT)) continue;
            if (r.val(M, ATTR_HTTP_EQUIV, &V) && r.seek_word(&V, 959) && r.val(M, ATTR_CONTENT, &X) &&
                r.seek_word(&X, 713) && r.report(10116, 27))
                return r.status;
            break;
        }
    }
    // 76. Distinct tags, not elements, are counted.
    if (in_u(O, 1001, 99999) && doc_element_first(doc) && r.scripts() <= 3 &&
        found(r.seqn(120, 0, {298, 1625, 851, 479})) &&
        found(r.seqn(120, 0, {298, 1625, 1608, 1172, 233}))) {
        k = 0;
        for (E = doc_element_first(doc); E; E = r.enext(E))
            if (r.attr(E, ATTR_ID) && r.attr(E, ATTR_STYLE)) ++k;
        t = 0;
        for (i32 tag = 1; tag <= TAG_LAST; ++tag)
            if (r.first(tag)) ++t;
        if (k > 50 && t < 10 && r.report(10162, 27)) return r.status;
    }
    // 77.
    if (in_u(L, 5001, 19999) && in_u(r.elements(), 6, 14) && in_u(r.scripts(), 1, 3) &&
        doc_element_first(doc) && !r.first(TAG_HEAD) && (E = r.first(TAG_HTML)) && !r.tnext(E) &&
        (E = r.first(TAG_BODY)) && !r.tnext(E) && r.count(1407) != 0 && (S = r.first(TAG_SCRIPT)) &&
        r.tnext(S) && r.attr(S, ATTR_SRC)) {
        const i32 n = r.count(1501);
        if (in_u(n, 1, 19) && r.H['['] < 3 * n && r.url_scheme(S, ATTR_SRC) == SCHEME_NO_COLON &&
            hex_groups(r.W) > 900 && r.report(10163, 27))
            return r.status;
    }
    // 78. working length in [1001, 19999]; scripts in [1, 3]; has(1608, 0, 380);
    //     p = seq(300, 0: 1608 244 1161 1308); seq(300, p + 1: 1608 1685) found.
    if (in_u(L, 1001, 19999) && in_u(r.scripts(), 1, 3) && r.has(1608, 0, 380) &&
        found(p = r.seq(300, 0, {1608, 244, 1161, 1308})) && found(r.seq(300, p + 1, {1608, 1685})) &&
        r.report(10079, 27))
        return r.status;
    // 79. object size in [5001, 99999]; working length in [2001, 29999]; elements in [6, 30];
    //     present(47 html); p = seqn(400, 0: 5 1651 1308 111); seqn(400, p + 1: 5 1685) found.
    if (in_u(O, 5001, 99999) && in_u(L, 2001, 29999) && in_u(r.elements(), 6, 30) &&
        r.present(TAG_HTML) && found(p = r.seqn(400, 0, {5, 1651, 1308, 111})) &&
        found(r.seqn(400, p + 1, {5, 1685})) && r.report(10091, 27))
        return r.status;
    // 80.
    if (in_u(L, 5001, 39999) && (R = doc_script_first(doc)) && !doc_script_next(doc) && F12 > 2000 &&
        r.has_all({168, 1625, 976, 717, 503}) && doc_script_text(doc, R, &V) &&
        8 * L < 10 * digits_and_commas(V) && r.report(10097, 27))
        return r.status;
    // 81.
    if (L < 800 && O > 10000 && rules_one_script_record(doc) && r.elements() < 20 &&
        r.has_all({851, 479, 1451, 503, 1625, 168}) && r.no(189) && r.has(351) && r.report(10121, 27))
        return r.status;
    // 82. scan length in [1001, 29999]; working length in [301, 4999]; scripts = 1; body shape Q';
    //     has(433, 0, 380); seq(300, 0: 433 62 1686 1098) found.
    if (in_u(LS, 1001, 29999) && in_u(L, 301, 4999) && r.scripts() == 1 && body_shape_q2(r) &&
        r.has(433, 0, 380) && found(r.seq(300, 0, {433, 62, 1686, 1098})) && r.report(10122, 27))
        return r.status;
    // 83.
    if (r.first(TAG_OBJECT) && found(a = r.seqn(4, 0, {298, 1501})) &&
        found(b = r.seqn(4, a + 1, {298, 1501})) &&
        found(c = r.seqn(100, b + 1, {1433, 1172, 1433, 189, 853})) &&
        found(d = r.seqn(4, c + 1, {298, 1501})) && found(e = r.seqn(4, d + 1, {298, 1501})) &&
        found(r.seqn(100, e + 1, {1433, 1172, 1433, 189, 853})) && r.report(10075, 27))
        return r.status;
    // 84. The first of the four pair searches starts one byte after the pair 503 1260.
    if (in_u(L, 6001, 59999) && F11 > 4000 && r.scripts() < 3 && found(a = r.next(439, 0)) &&
        found(r.next(189, a + 1)) && found(r.next(981, a + 1)) && found(r.next(717, a + 1)) &&
        found(r.next(1562, a + 1)) && found(r.next(976, a + 1)) &&
        found(p = r.seqn(30, a + 1, {503, 1260})) && found(p = r.seqn(20, p + 1, {1193, 1433})) &&
        found(p = r.seqn(20, p + 1, {1193, 1433})) && found(p = r.seqn(20, p + 1, {1193, 1433})) &&
        found(r.seqn(20, p + 1, {1193, 1433})) && r.report(10099, 27))
        return r.status;
    // 85. object size in [10001, 199999]; working length in [3001, 49999]; elements in [6, 40];
    //     p = seq(400, 0: 133 1238 1308 272); q = seq(400, p + 1: 133 1252 286);
    //     seq(400, q + 1: 133 1685) found.
    if (in_u(O, 10001, 199999) && in_u(L, 3001, 49999) && in_u(r.elements(), 6, 40) &&
        found(p = r.seq(400, 0, {133, 1238, 1308, 272})) && found(q = r.seq(400, p + 1, {133, 1252, 286})) &&
        found(r.seq(400, q + 1, {133, 1685})) && r.report(10161, 27))
        return r.status;
    // 86. scan length in [5001, 99999]; working length in [1001, 9999]; present(49 iframe);
    //     p = seqn(300, 0: 1056 1672 1567 92); seqn(200, p + 1: 321 1637) found.
    if (in_u(LS, 5001, 99999) && in_u(L, 1001, 9999) && r.present(TAG_IFRAME) &&
        found(p = r.seqn(300, 0, {1056, 1672, 1567, 92})) && found(r.seqn(200, p + 1, {321, 1637})) &&
        r.report(10137, 27))
        return r.status;
    // 87. object size in [20001, 299999]; working length in [10001, 99999]; scripts in [1, 4];
    //     count(1273) > 10; seq(600, 0: 1501 1273 1616 216 832) found.
    if (in_u(O, 20001, 299999) && in_u(L, 10001, 99999) && in_u(r.scripts(), 1, 4) &&
        r.count(1273) > 10 && found(r.seq(600, 0, {1501, 1273, 1616, 216, 832})) && r.report(10155, 27))
        return r.status;
    // 88.
    if (in_u(L, 1001, 9999) && r.elements() <= 16 && (S = r.first(TAG_SCRIPT)) &&
        r.url_scheme(S, ATTR_SRC) == SCHEME_NO_COLON && r.attr(S, ATTR_TYPE) && in_u(r.scripts(), 3, 6) &&
        r.no(168) && r.no(1501) && in_u(r.count(1494), 3, 6) && long_hex_run(r.W) && r.report(10141, 27))
        return r.status;
    // 89.
    if (in_u(L, 1001, 2999) && O - L > 1000 && r.elements() <= 20 && doc_element_first(doc) &&
        (E = r.first(TAG_BODY)) && r.attr(E, ATTR_ONLOAD) &&
        r.has_all({168, 1608, 851, 1387, 1079, 1417, 717, 1172, 1441, 1407, 636, 1444}) &&
        found(r.seqn(500, 0, {1561, 1625, 233, 1172, 1441, 1608})) &&
        found(r.seqn(500, 0, {168, 1387, 1608, 851})) && r.report(10156, 27))
        return r.status;
    // 90. working length in [501, 9999]; first(6 applet) exists; has(552);
    //     seq(400, 0: 552 188 1532 1098) found.
    if (in_u(L, 501, 9999) && r.first(TAG_APPLET) && r.has(552) &&
        found(r.seq(400, 0, {552, 188, 1532, 1098})) && r.report(10157, 27))
        return r.status;
    // 91. scan length in [2001, 49999]; working length in [301, 4999]; elements in [6, 20];
    //     body shape Q'; seq(300, 0: 139 1651 1685 1637) found.
    if (in_u(LS, 2001, 49999) && in_u(L, 301, 4999) && in_u(r.elements(), 6, 20) && body_shape_q2(r) &&
        found(r.seq(300, 0, {139, 1651, 1685, 1637})) && r.report(10169, 27))
        return r.status;
    // 92. object size in [1001, 49999]; working length in [501, 9999]; scripts = 1;
    //     block(501, 9999: 29 121 874 944); seq(400, 0: 29 121 874 944) found.
    if (in_u(O, 1001, 49999) && in_u(L, 501, 9999) && r.scripts() == 1 &&
        r.block(501, 9999, {29, 121, 874, 944}) && found(r.seq(400, 0, {29, 121, 874, 944})) &&
        r.report(10166, 27))
        return r.status;
    // 93. working length in [1001, 29999]; scripts in [1, 3]; has(1518, 0, 380); walk: block
    //     length in [1001, 29999] and seek 4 1518 1371 412 -> report, stop.
    if (in_u(L, 1001, 29999) && in_u(r.scripts(), 1, 3) && r.has(1518, 0, 380)) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 1001, 29999) && r.seek_words(&w.text, {4, 1518, 1371, 412})) {
                if (r.report(10205, 27)) return r.status;
                break;
            }
    }
    // 94. object size in [1001, 99999]; working length in [501, 9999]; elements in [6, 24];
    //     seqn(400, 0: 349 1168 741 1217) found; has(979).
    if (in_u(O, 1001, 99999) && in_u(L, 501, 9999) && in_u(r.elements(), 6, 24) &&
        found(r.seqn(400, 0, {349, 1168, 741, 1217})) && r.has(979) && r.report(10223, 27))
        return r.status;
    // 95.
    if (in_u(O, 30001, 49999) && in_u(L, 501, 819) && in_u(r.elements(), 6, 15)) {
        for (E = r.first(TAG_DIV); E; E = r.tnext(E)) {
            if (r.node_type(E) != DOC_NODE_START_TAG) continue;
            N = doc_node_first_child(E);
            if (r.node_type(N) != DOC_NODE_TEXT || !doc_node_text(doc, N, &V)) continue;
            if (len(V) > 30000 && digits(V) > 30000) {
                if (r.report(10239, 27)) return r.status;
                break;
            }
        }
    }
    // 96.
    if (in_u(O, 30001, 49999) && in_u(L, 501, 799) && r.first(TAG_DIV)) {
        k = 0;
        s = 0;
        for (E = r.first(TAG_DIV); E; E = r.tnext(E)) {
            if (r.node_type(E) != DOC_NODE_START_TAG) continue;
            N = doc_node_first_child(E);
            if (r.node_type(N) != DOC_NODE_TEXT || !doc_node_text(doc, N, &V) || len(V) <= 20) continue;
            ++k;
            s += digits(V);
        }
        if (s > 30000 && k > 100 && r.elements() - 2 * k < 15 && r.report(10241, 27)) return r.status;
    }
    // 97. scan length in [5001, 99999]; working length in [1001, 19999]; first(36 form) exists;
    //     seq(300, 0: 1609 433 1098 1714 1693) found.
    if (in_u(LS, 5001, 99999) && in_u(L, 1001, 19999) && r.first(TAG_FORM) &&
        found(r.seq(300, 0, {1609, 433, 1098, 1714, 1693})) && r.report(10245, 27))
        return r.status;
    // 98. object size in [1001, 29999]; working length in [301, 2999]; scripts = 1; elements in
    //     [6, 16]; S = first(91 script) exists with eprev(S) a body start tag;
    //     seq(300, 0: 104 62 1686 125) found.
    if (in_u(O, 1001, 29999) && in_u(L, 301, 2999) && r.scripts() == 1 && in_u(r.elements(), 6, 16) &&
        (S = r.first(TAG_SCRIPT)) && is_tag(r, r.eprev(S), TAG_BODY, DOC_NODE_START_TAG) &&
        found(r.seq(300, 0, {104, 62, 1686, 125})) && r.report(10250, 27))
        return r.status;
    // 99. working length in [1001, 19999]; scripts in [1, 3]; p = seqn(400, 0: 237 734 727 1685);
    //     seqn(400, p + 1: 237 720) found.
    if (in_u(L, 1001, 19999) && in_u(r.scripts(), 1, 3) &&
        found(p = r.seqn(400, 0, {237, 734, 727, 1685})) && found(r.seqn(400, p + 1, {237, 720})) &&
        r.report(10256, 27))
        return r.status;
    // 100. object size in [2001, 99999]; working length in [501, 19999]; has(1287, 0, 380);
    //      seq(400, 0: 1287 300 888 1468) found.
    if (in_u(O, 2001, 99999) && in_u(L, 501, 19999) && r.has(1287, 0, 380) &&
        found(r.seq(400, 0, {1287, 300, 888, 1468})) && r.report(10257, 27))
        return r.status;
    // 101. Compared in floating point.
    if (in_u(O, 80001, 129999) && static_cast<double>(L) > 0.9 * static_cast<double>(O) &&
        in_u(r.elements(), 4, 12) && r.scripts() == 1 && in_u(F11, 50001, 79999) &&
        found(a = r.seq(150, 0, {678, 351, 1232, 1407, 1387})) &&
        found(r.seq(150, a + 1, {1561, 1625, 351, 189})) && r.report(10261, 27))
        return r.status;
    // 102.
    if (in_u(O, 10001, 29999) && in_u(r.scripts(), 11, 49) && in_u(r.elements(), 23, 199) && L >= 1001 &&
        (r.first(TAG_APPLET) || r.first(TAG_OBJECT)) && (E = r.first(TAG_PARAM)) && r.attr(E, ATTR_VALUE) &&
        found(a = r.seq(150, 0, {298, 233, 233, 1625})) && found(b = r.seq(150, a + 1, {612, 612, 612})) &&
        found(r.seq(50, b + 1, {1685, 1036, 1702})) && r.report(10268, 27))
        return r.status;
    // 103. working length in [1001, 29999]; first(74 object) exists; p = seq(400, 0: 29 178 195 132);
    //      seq(400, p + 1: 951 944) found.
    if (in_u(L, 1001, 29999) && r.first(TAG_OBJECT) && found(p = r.seq(400, 0, {29, 178, 195, 132})) &&
        found(r.seq(400, p + 1, {951, 944})) && r.report(10262, 27))
        return r.status;
    // 104. scan length in [1001, 49999]; working length in [301, 9999]; body shape Q;
    //      seqn(400, 0: 1427 1434 1406 517) found.
    if (in_u(LS, 1001, 49999) && in_u(L, 301, 9999) && body_shape_q(r) &&
        found(r.seqn(400, 0, {1427, 1434, 1406, 517})) && r.report(10224, 27))
        return r.status;
    // 105.
    if (in_u(O, 300001, 499999) && in_u(L, 301, 499) && in_u(r.elements(), 4, 20) && doc_element_first(doc) &&
        r.scripts() == 1 && found(a = r.seq(15, 0, {351, 189})) && found(b = r.seq(15, a + 1, {351, 853})) &&
        found(r.seq(15, b + 1, {1237, 92}))) {
        for (E = doc_element_first(doc); E; E = r.enext(E))
            if (r.node_type(E) == DOC_NODE_START_TAG && r.val(E, ATTR_ID, &V) && len(V) > 2000) {
                if (r.report(10243, 27)) return r.status;
                break;
            }
    }
    // 106. object size in [10001, 199999]; working length in [2001, 49999]; scripts in [1, 4];
    //      elements in [6, 40]; seqn(500, 0: 1501 1608 1315 832 216) found.
    if (in_u(O, 10001, 199999) && in_u(L, 2001, 49999) && in_u(r.scripts(), 1, 4) &&
        in_u(r.elements(), 6, 40) && found(r.seqn(500, 0, {1501, 1608, 1315, 832, 216})) &&
        r.report(10282, 27))
        return r.status;
    // 107. working length in [501, 9999]; elements in [6, 20]; present(33 embed);
    //      seq(400, 0: 90 594 1637 92 1623) found.
    if (in_u(L, 501, 9999) && in_u(r.elements(), 6, 20) && r.present(TAG_EMBED) &&
        found(r.seq(400, 0, {90, 594, 1637, 92, 1623})) && r.report(10283, 27))
        return r.status;
    // 108. C = the first found of C1 to C5.
    if (LS > 5000 && in_u(L, 101, 599) && in_u(r.elements(), 6, 27) && (E = r.first(TAG_INPUT)) &&
        r.attr(E, ATTR_VALUE) &&
        (found(r.seq(400, 0, {1685, 363, 1451, 1625, 236, 189})) ||
         found(r.seq(400, 0, {1539, 325, 1625, 1539, 236, 189})) ||
         found(r.seq(400, 0, {1539, 1625, 787, 325, 189})) ||
         found(r.seq(300, 0, {1232, 484, 1539, 236, 189})) ||
         found(r.seq(450, 0, {168, 787, 236, 325, 1451, 1494}))) &&
        r.val(E, ATTR_VALUE, &V) && digits(V) > 3000 && r.report(30147, 28))
        return r.status;
    // 109.
    if (LS > 50000 && in_u(L, 3001, 69999) && (S = r.first(TAG_SCRIPT)) && (N = r.enext(S)) &&
        is_tag(r, N, TAG_SCRIPT, DOC_NODE_END_TAG) && (r.tlen(S) > 3000 || r.off(N) - r.end(S) > 3000) &&
        (R = doc_script_first(doc)) && doc_script_element(R) == S &&
        found(r.seq(300, 0, {1539, 168, 189, 1232, 1172})) && doc_script_text(doc, R, &V) && len(V) > 0 &&
        digits(V) > 10000 && r.report(30148, 28))
        return r.status;
    // 110. scan length in [10001, 99999]; working length in [1001, 9999]; elements in [6, 20];
    //      first(52 input) exists; has(1609, 0, 380); seq(400, 0: 1609 1687 1700 1098) found.
    if (in_u(LS, 10001, 99999) && in_u(L, 1001, 9999) && in_u(r.elements(), 6, 20) && r.first(TAG_INPUT) &&
        r.has(1609, 0, 380) && found(r.seq(400, 0, {1609, 1687, 1700, 1098})) && r.report(30149, 28))
        return r.status;
    // 111.
    if (LS > 70000 && in_u(L, 7001, 99999) && in_u(r.elements(), 3, 17) && F11 > 2500 &&
        (S = r.first(TAG_SCRIPT)) && is_tag(r, r.eprev(S), TAG_BODY, DOC_NODE_START_TAG) &&
        is_tag(r, r.enext(r.enext(S)), TAG_BODY, DOC_NODE_END_TAG) &&
        found(r.seq(200, L - 200, {1539, 236, 189})) && r.report(30153, 28))
        return r.status;
    // 112. scan length > 50000; working length in [5001, 99999]; elements in [3, 17];
    //      F15011 > 2500; S = first(91 script) with eprev(S) a body start tag;
    //      seq(300, working length - 300: 1539 1685 1651) found.
    if (LS > 50000 && in_u(L, 5001, 99999) && in_u(r.elements(), 3, 17) && F11 > 2500 &&
        (S = r.first(TAG_SCRIPT)) && is_tag(r, r.eprev(S), TAG_BODY, DOC_NODE_START_TAG) &&
        found(r.seq(300, L - 300, {1539, 1685, 1651})) && r.report(30154, 28))
        return r.status;
    // 113.
    if (LS > 70000 && in_u(L, 7001, 165999) && in_u(r.elements(), 3, 17) && F11 > 2500 &&
        (S = r.first(TAG_SCRIPT)) && is_tag(r, r.eprev(S), TAG_APPLET, DOC_NODE_END_TAG) && r.enext(S) &&
        !r.enext(r.enext(S)) && found(r.seq(350, L - 350, {1539, 1685, 1444, 189, 1561})) &&
        r.report(30156, 28))
        return r.status;
    // 114.
    if (in_u(LS, 50001, 169999) && in_u(L, 50001, 169999) && (S = r.first(TAG_SCRIPT)) && r.enext(S) &&
        r.has_all({1232, 236, 1539, 189, 1625}) && r.elements() < 30 && found(r.seq(200, 0, {236, 189})) &&
        (E = r.first(TAG_BODY)) && r.tag(r.enext(E)) == TAG_APPLET && (N = r.tnext(E)) &&
        r.node_type(N) == DOC_NODE_END_TAG && r.tag(r.eprev(N)) == TAG_SCRIPT &&
        r.tag(r.enext(N)) == TAG_HTML && r.off(r.enext(N)) == r.off(N) + r.tlen(N) && r.report(30189, 28))
        return r.status;
    // 115. The division is signed and truncates.
    if (in_u(LS, 6001, 99999) && in_u(L, 201, 499) && (r.has(1407, 0, 380) || r.has(1625, 0, 380)) &&
        r.has(592, 0, 380) && r.has(1451, 0, 380) && r.has(1232, 0, 380) && r.has(189, 0, 380) &&
        (S = r.first(TAG_SCRIPT)) && (r.off(S) - r.off(doc_element_first(doc))) * 100 / L > 90 &&
        r.tag(r.enext(S)) == TAG_SCRIPT && r.tag(r.enext(r.enext(S))) == TAG_BODY &&
        (E = r.enext(r.enext(r.enext(S)))) && r.tag(E) == TAG_HTML && r.off(E) == r.end(r.enext(r.enext(S))) &&
        r.report(30195, 28))
        return r.status;
    // 116. The second anchor is tried only when the first is missing.
    if (in_u(L, 60001, 99999) &&
        (found(a = r.seq(100, 0, {1444, 1407})) || found(a = r.seq(50, 0, {916, 1407, 156}))) &&
        found(b = r.next(1451, a)) && b - a > 60000 && r.count(1407, 0, a + 100) == 2 &&
        r.has(592, b, b + 300) && found(r.seq(15, 0, {1444, 189})) && r.has(168, b, b + 300) &&
        L / 4 < F11 && r.report(30196, 28))
        return r.status;
    // 117. scan length in [20001, 99999]; working length in [2001, 19999]; scripts = 1; body shape Q';
    //      F15012 > 1000; seqn(400, 0: 1539 139 1651 1685) found.
    if (in_u(LS, 20001, 99999) && in_u(L, 2001, 19999) && r.scripts() == 1 && body_shape_q2(r) &&
        F12 > 1000 && found(r.seqn(400, 0, {1539, 139, 1651, 1685})) && r.report(30210, 28))
        return r.status;
    // 118.
    if (in_u(LS, 10001, 19999) && in_u(L, 501, 999) && r.scripts() == 1 &&
        r.has_all({1444, 168, 1664, 363, 1625, 479, 592}) && body_shape_q(r) && r.report(30218, 28))
        return r.status;
    // 119. scan length in [10001, 49999]; working length in [501, 4999]; first(6 applet) exists;
    //      has(552, 0, 380); seq(300, 0: 552 29 1685 133) found.
    if (in_u(LS, 10001, 49999) && in_u(L, 501, 4999) && r.first(TAG_APPLET) && r.has(552, 0, 380) &&
        found(r.seq(300, 0, {552, 29, 1685, 133})) && r.report(30221, 28))
        return r.status;
    // 120.
    if (in_u(LS, 40001, 44999) && in_u(L, 801, 999) && r.scripts() == 1 &&
        r.has_all({168, 710, 1232, 809, 949, 914}) && (S = r.first(TAG_SCRIPT)) &&
        r.tag(r.eprev(S)) == TAG_SPAN && found(r.seq(350, 0, {809, 914, 710, 168, 363, 168})) &&
        r.report(30222, 28))
        return r.status;
    // 121. scan length in [5001, 49999]; working length in [501, 9999]; elements in [6, 20];
    //      S = first(91 script) with eprev(S) a div end tag; seq(400, 0: 809 811 818 1672 92) found.
    if (in_u(LS, 5001, 49999) && in_u(L, 501, 9999) && in_u(r.elements(), 6, 20) &&
        (S = r.first(TAG_SCRIPT)) && is_tag(r, r.eprev(S), TAG_DIV, DOC_NODE_END_TAG) &&
        found(r.seq(400, 0, {809, 811, 818, 1672, 92})) && r.report(30223, 28))
        return r.status;
    // 122. scan length in [5001, 99999]; working length in [1001, 19999]; scripts in [1, 2];
    //      body shape Q; F15011 > 1000; seqn(400, 0: 1539 1308 216 1616 1685) found.
    if (in_u(LS, 5001, 99999) && in_u(L, 1001, 19999) && in_u(r.scripts(), 1, 2) && body_shape_q(r) &&
        F11 > 1000 && found(r.seqn(400, 0, {1539, 1308, 216, 1616, 1685})) && r.report(30224, 28))
        return r.status;
    // 123. D = the first found of three chains.
    if (in_u(LS, 14501, 24999) && in_u(L, 601, 899) && (r.has(629) || r.has(29)) && r.has(503) &&
        (r.has(809) || r.has(189)) && r.has(592) && r.first(TAG_APPLET) && body_shape_q(r) &&
        (found(r.seq(700, 0, {189, 809, 592})) || found(r.seq(700, 0, {949, 656, 809})) ||
         found(r.seq(700, 0, {189, 656, 1664}))) &&
        r.report(30225, 28))
        return r.status;
    // 124. scan length in [2001, 29999]; working length in [301, 2999]; first(49 iframe) exists;
    //      body shape Q'; seq(300, 0: 1567 62 1686 1098) found.
    if (in_u(LS, 2001, 29999) && in_u(L, 301, 2999) && r.first(TAG_IFRAME) && body_shape_q2(r) &&
        found(r.seq(300, 0, {1567, 62, 1686, 1098})) && r.report(30226, 28))
        return r.status;
    // 125.
    if (in_u(LS, 81001, 84999) && in_u(L, 351, 499) && (S = r.first(TAG_SCRIPT)) && (N = r.tnext(S)) &&
        is_tag(r, r.enext(N), TAG_BODY, DOC_NODE_END_TAG) &&
        found(r.seq(500, 0, {689, 233, 479, 1664, 1562})) && r.report(30227, 28))
        return r.status;
    // 126. scan length in [30001, 99999]; working length in [601, 9999]; elements < 120;
    //      seq(400, 0: 1056 809 236 1685) found; the div walk counts more than 20 div elements.
    if (in_u(LS, 30001, 99999) && in_u(L, 601, 9999) && r.elements() < 120 &&
        found(r.seq(400, 0, {1056, 809, 236, 1685}))) {
        k = 0;
        for (E = r.first(TAG_DIV); E; E = r.tnext(E)) ++k;
        if (k > 20 && r.report(30228, 28)) return r.status;
    }
    // 127. scan length < 30000; working length in [801, 4999]; scripts = 1;
    //      block(801, 4999: 1539 125 1686 1476); seq(400, 0: 1539 125 1686 1476) found.
    if (LS < 30000 && in_u(L, 801, 4999) && r.scripts() == 1 && r.block(801, 4999, {1539, 125, 1686, 1476}) &&
        found(r.seq(400, 0, {1539, 125, 1686, 1476})) && r.report(30230, 28))
        return r.status;
    // 128. scan length in [10001, 99999]; working length in [1001, 9999]; first(74 object) exists;
    //      has(576); seq(300, 0: 576 1685 1308 1651) found.
    if (in_u(LS, 10001, 99999) && in_u(L, 1001, 9999) && r.first(TAG_OBJECT) && r.has(576) &&
        found(r.seq(300, 0, {576, 1685, 1308, 1651})) && r.report(30231, 28))
        return r.status;
    // 129. scan length in [5001, 59999]; working length in [401, 3999]; elements in [6, 24];
    //      body shape Q; seq(400, 0: 90 1658 1637 92) found.
    if (in_u(LS, 5001, 59999) && in_u(L, 401, 3999) && in_u(r.elements(), 6, 24) && body_shape_q(r) &&
        found(r.seq(400, 0, {90, 1658, 1637, 92})) && r.report(30232, 28))
        return r.status;
    // 130. scan length in [1001, 19999]; working length in [201, 1999]; F15012 > 300; elements in
    //      [6, 20]; has(612, 0, 380); seq(300, 0: 612 391 398 92) found.
    if (in_u(LS, 1001, 19999) && in_u(L, 201, 1999) && F12 > 300 && in_u(r.elements(), 6, 20) &&
        r.has(612, 0, 380) && found(r.seq(300, 0, {612, 391, 398, 92})) && r.report(30235, 28))
        return r.status;
    // 131.
    if (LS < 22000 && in_u(L, 801, 1499) && found(r.seq(1000, 0, {168, 1685, 689, 236, 1561})) &&
        r.block(1000, 1500, {168, 1685, 689, 1561}) && r.first(TAG_DIV)) {
        k = 0;
        for (E = r.first(TAG_DIV); E; E = r.tnext(E)) ++k;
        if (k > 55 && r.report(30236, 28)) return r.status;
    }
    // 132. scan length in [5001, 49999]; working length in [501, 4999]; scripts = 1; body shape Q';
    //      seqn(300, 0: 1685 1329 1315 1308) found.
    if (in_u(LS, 5001, 49999) && in_u(L, 501, 4999) && r.scripts() == 1 && body_shape_q2(r) &&
        found(r.seqn(300, 0, {1685, 1329, 1315, 1308})) && r.report(30237, 28))
        return r.status;
    // 133.
    if (LS < 10000 && r.first(TAG_APPLET) &&
        found(r.seq(300, 0, {1608, 1608, 168, 491, 1664, 1664, 1664, 1664})) && r.H['%'] > 800 &&
        r.report(30238, 28))
        return r.status;

    return r.status;
}
