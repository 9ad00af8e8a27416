// HTML rule set A (rules_html_set1): the first rule function of the HTML rule set, 133 rules in
// order over the working text (the joined scripts of the page), its word index, the byte
// histogram, two text features and the page's document. Every rule reports once; a class-5
// report lets the function go on, every other class ends it. Rules 71 to 133 lean on the markup
// (element and script counts, the tags around the first script and the body element, attribute
// values) and are all definite.
#include "rules/html_pdf/html_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/statistics.h"

namespace {

enum : i32 {
    TAG_APPLET = 6,
    TAG_BODY = 16,
    TAG_BUTTON = 18,
    TAG_DIV = 29,
    TAG_EMBED = 33,
    TAG_FORM = 36,
    TAG_HEAD = 45,
    TAG_HTML = 47,
    TAG_IFRAME = 49,
    TAG_IMG = 51,
    TAG_INPUT = 52,
    TAG_META = 66,
    TAG_OBJECT = 74,
    TAG_OPTION = 77,
    TAG_PARAM = 79,
    TAG_SCRIPT = 91,
    TAG_SPAN = 97,
    TAG_LAST = 143,
    ATTR_CLASSID = 26,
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

// The two quote bytes counted by rules 36 and 37.
i32 quote_bytes(const ByteSpan& x) { return byte_count(x, '\'') + byte_count(x, '"'); }

// Rule 38: some byte of X comes right after more than 400 consecutive bytes in a..z.
bool long_lower_run(const ByteSpan& x) {
    i32 run = 0;
    for (i32 i = 0; i < len(x); ++i) {
        if (run > 400) return true;
        const u8 b = x.data[i];
        run = (b >= 'a' && b <= 'z') ? run + 1 : 0;
    }
    return false;
}

// Rule 41: backslash-'x' pairs over the positions more than 4 bytes before the end, each pair
// advancing 4 bytes; counting stops at 100.
i32 backslash_x_pairs(const ByteSpan& x) {
    i32 k = 0;
    for (i32 i = 0; i < len(x) - 4 && k < 100;) {
        if (x.data[i] == '\\' && x.data[i + 1] == 'x') {
            ++k;
            i += 4;
        } else {
            ++i;
        }
    }
    return k;
}

// Rule 30's decision for the block's element E.
bool rule30_placed(const RuleContext& r, const HtmlNode* e) {
    const HtmlNode* before = r.eprev(e);
    if (!before) return true;
    const HtmlNode* same = r.tprev(e);
    if (same && r.node_type(same) == DOC_NODE_END_TAG) return true;
    if (r.present(TAG_HEAD) && r.tag(before) == TAG_HEAD && r.node_type(before) == DOC_NODE_END_TAG)
        return true;
    return r.present(TAG_HTML) && r.tag(before) == TAG_HTML &&
           r.node_type(before) == DOC_NODE_END_TAG;
}

// One script record: the first record exists and no second one follows.
bool one_script_record(HtmlDocument* document) {
    return doc_script_first(document) != nullptr && doc_script_next(document) == nullptr;
}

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

Status rules_html_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    // Read first; a missing state or feature set reads as 0.
    const i32 F11 = r.F(15011);
    const i32 F12 = r.F(15012);
    if (Status s = r.require(RULE_NEEDS_COMMON)) return s;
    const i32 O = r.N;
    const i32 LS = len(r.T);
    const i32 L = len(r.W);
    HtmlDocument* const doc = r.D;
    i32 p, q, a, b, c, d, e, f, k, s, t;
    HtmlNode* E;
    HtmlNode* N;
    HtmlNode* S;
    HtmlScript* B;
    HtmlScript* R;
    ByteSpan V{};
    ByteSpan X{};

    // 1.
    if (L == 68 && r.hash(r.W) == 0x414CA183u && r.report(30207, 17)) return r.status;
    // 2.
    if (r.has_any({904, 819, 1661, 1522, 131, 1630, 1027}) && r.no(1687) && r.report(452, 15))
        return r.status;
    // 3. scan length in [2001, 49999]; working length in [1001, 9999]; scripts <= 2;
    //    p = seq(400, 0: 1685 1308 1616 1329); seq(300, p + 1: 1308 1686 1561) found.
    if (in_u(LS, 2001, 49999) && in_u(L, 1001, 9999) && r.scripts() <= 2 &&
        found(p = r.seq(400, 0, {1685, 1308, 1616, 1329})) &&
        found(r.seq(300, p + 1, {1308, 1686, 1561})) && r.report(50012, 18))
        return r.status;
    // 4.
    if (in_u(LS, 2001, 49999) && found(r.seq(2000, 0, {1685, 98, 1702, 1444, 1232, 1052, 1658, 1702})) &&
        r.block(1700, 2200, {1685, 98, 1702, 1444, 1232, 1052, 1658, 484, 1702}) && r.no(599) &&
        r.no(1357) && r.report(50013, 18))
        return r.status;
    // 5.
    if (in_u(LS, 80001, 85999) && r.scripts() == 2 && (B = doc_script_first(doc)) &&
        doc_script_language(B) == 4 && doc_script_language(doc_script_next(doc)) == 2 &&
        found(r.seq(60, 0, {283, 503, 87})) && r.block(600, 750, {283, 503, 87}) &&
        found(r.seq(10, L - 100, {121, 853})) && r.report(50014, 18))
        return r.status;
    // 6.
    if (in_u(O, 40001, 849999) && in_u(L, 41001, 829999) && r.scripts() == 1 &&
        in_u(r.elements(), 2, 3) && (B = doc_script_first(doc)) && doc_script_language(B) == 1 &&
        (E = r.first(TAG_SCRIPT)) && doc_element_height(doc, E) == -1 &&
        r.node_type(E) == DOC_NODE_START_TAG && (N = r.tnext(E)) &&
        r.node_type(N) == DOC_NODE_END_TAG && found(r.seq(25, 0, {168, 491})) &&
        (r.has(503, L - 500, 0) || r.has(503, 0, 70) || r.has(853, L - 500, 0) ||
         found(r.seq(6, 0, {1261, 1229}))) &&
        in_u(r.count(168), 1, 9) && in_u(r.count(503), 1, 2) && r.report(50037, 18))
        return r.status;
    // 7.
    if (in_u(O, 10000, 20000) && in_u(L, 500, 1000) && in_u(r.elements(), 4, 26) &&
        found(r.seq(30, 50, {168, 1387})) && found(p = r.seq(110, 0, {298, 1625, 479, 503, 233})) &&
        found(q = r.seq(110, p + 1, {503, 233, 503, 503})) &&
        found(r.seq(150, q + 1, {298, 519, 717})) && r.report(50000, 30))
        return r.status;
    // 8.
    if (in_u(O, 30000, 60000) && in_u(L, 300, 700) && in_u(r.elements(), 6, 40) &&
        r.scripts() == 2 && in_u(O / L, 70, 110) && r.block(26, 50, {168}) &&
        found(p = r.seq(220, 0, {1044, 795, 363, 298, 656, 809})) && found(q = r.next(484, p + 1)) &&
        found(r.seq(100, q + 1, {298, 656, 710})) && r.report(50001, 30))
        return r.status;
    // 9. object size in [5001, 29999]; working length in [301, 2999]; elements in [4, 30];
    //    present(33 embed); seq(300, 0: 1608 1315 1343 216 1616) found.
    if (in_u(O, 5001, 29999) && in_u(L, 301, 2999) && in_u(r.elements(), 4, 30) &&
        r.present(TAG_EMBED) && found(r.seq(300, 0, {1608, 1315, 1343, 216, 1616})) &&
        r.report(50002, 30))
        return r.status;
    // 10. object size in [20001, 199999]; working length in [2001, 19999]; scripts in [1, 3];
    //     seq(250, 0: 1501 1329 820 1616 1608) found; block(2001, 19999: 1329 820 1616).
    if (in_u(O, 20001, 199999) && in_u(L, 2001, 19999) && in_u(r.scripts(), 1, 3) &&
        found(r.seq(250, 0, {1501, 1329, 820, 1616, 1608})) &&
        r.block(2001, 19999, {1329, 820, 1616}) && r.report(50003, 30))
        return r.status;
    // 11.
    if (in_u(O, 35001, 39999) && L < 600 && r.scripts() == 1 && in_u(r.elements(), 10, 15) &&
        r.present(TAG_APPLET) && r.has_all({189, 1046, 479, 1664, 1193, 1625}) &&
        found(r.seq(30, 0, {168, 491, 1046, 189})) && r.report(50005, 30))
        return r.status;
    // 12.
    if (in_u(O, 35001, 39999) && in_u(L, 35001, 39999) && in_u(r.elements(), 6, 9) &&
        r.scripts() == 1 && O - L <= 600 && r.H['-'] > 10000 && r.has(189) &&
        found(r.seq(90, 0, {1444, 1685, 98, 1702, 820})) &&
        found(r.seq(150, 151, {1664, 484, 233, 298, 1625, 1664})) && r.report(50006, 30))
        return r.status;
    // 13. object size in [1001, 9999]; working length in [401, 3999]; present(49 iframe);
    //     not has(1420); p = seq(200, 0: 612 391 1539 1098); seq(200, p + 1: 612 398 1686) found.
    if (in_u(O, 1001, 9999) && in_u(L, 401, 3999) && r.present(TAG_IFRAME) && r.no(1420) &&
        found(p = r.seq(200, 0, {612, 391, 1539, 1098})) &&
        found(r.seq(200, p + 1, {612, 398, 1686})) && r.report(50007, 30))
        return r.status;
    // 14. object size in [3001, 39999]; working length in [601, 5999]; scripts = 1; has(121),
    //     has(132), has(951), has(178); seq(500, 0: 29 121 178 132) found; not has(1420).
    if (in_u(O, 3001, 39999) && in_u(L, 601, 5999) && r.scripts() == 1 &&
        r.has_all({121, 132, 951, 178}) && found(r.seq(500, 0, {29, 121, 178, 132})) &&
        r.no(1420) && r.report(50008, 30))
        return r.status;
    // 15. object size in [40001, 99999]; working length in [1001, 9999]; elements in [6, 40];
    //     p = seq(300, 0: 1222 1315 1273 1616); seq(600, p + 1: 216 1315 1273) found.
    if (in_u(O, 40001, 99999) && in_u(L, 1001, 9999) && in_u(r.elements(), 6, 40) &&
        found(p = r.seq(300, 0, {1222, 1315, 1273, 1616})) &&
        found(r.seq(600, p + 1, {216, 1315, 1273})) && r.report(50009, 30))
        return r.status;
    // 16.
    if (L > 3400 && r.first_block() &&
        found(r.seq(300, 0, {1539, 98, 298, 1685, 189, 1702, 917, 629, 629, 997, 914, 98, 1685, 298,
                             1193, 1036, 1702})) &&
        found(r.seq(100, L - 100, {298, 1625, 189, 189}))) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 3401, 3999) && r.seek_words(&w.text, {1685, 1702, 298, 189, 189})) {
                if (r.report(40110, 40)) return r.status;
                break;
            }
    }
    // 17. working length in [2001, 29999]; first block; seq(400, 0: 1539 98 1685 1308 1616) found;
    //     walk: block length in [2001, 29999] and seek 1685 1308 1616 1702 -> report, stop.
    if (in_u(L, 2001, 29999) && r.first_block() &&
        found(r.seq(400, 0, {1539, 98, 1685, 1308, 1616}))) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 2001, 29999) && r.seek_words(&w.text, {1685, 1308, 1616, 1702})) {
                if (r.report(40116, 40)) return r.status;
                break;
            }
    }
    // 18.
    if ((in_u(O, 7001, 12999) || in_u(O, 59001, 60999) || in_u(O, 85001, 99999)) &&
        (in_u(L, 6001, 12999) || in_u(L, 59001, 59999) || in_u(L, 85001, 99999)) &&
        in_u(r.elements(), 6, 25) && r.scripts() == 1 &&
        (in_u(F11, 4001, 7999) || in_u(F11, 35001, 39999) || in_u(F11, 55001, 64999)) &&
        found(r.seq(350, L - 350, {189, 1232, 1172, 1561})) && r.report(40148, 40))
        return r.status;
    // 19. object size in [4001, 59999]; working length in [1001, 19999]; scripts = 1;
    //     seq(300, 0: 1685 98 1702 1539 1232 1308) found; seq(300, working length - 300:
    //     1685 1702 1651) found.
    if (in_u(O, 4001, 59999) && in_u(L, 1001, 19999) && r.scripts() == 1 &&
        found(r.seq(300, 0, {1685, 98, 1702, 1539, 1232, 1308})) &&
        found(r.seq(300, L - 300, {1685, 1702, 1651})) && r.report(40115, 40))
        return r.status;
    // 20. working length in [201, 4999]; has(1687), has(1693), has(1700); not has(1420);
    //     not has(1385); seq(400, 0: 1539 1687 1700 1714) found.
    if (in_u(L, 201, 4999) && r.has_all({1687, 1693, 1700}) && r.no(1420) && r.no(1385) &&
        found(r.seq(400, 0, {1539, 1687, 1700, 1714})) && r.report(294, 10))
        return r.status;
    // 21. working length in [201, 9999]; scripts <= 3; p = seq(300, 0: 1595 1098 1476 188);
    //     seq(300, p + 1: 1567 1686) found.
    if (in_u(L, 201, 9999) && r.scripts() <= 3 && found(p = r.seq(300, 0, {1595, 1098, 1476, 188})) &&
        found(r.seq(300, p + 1, {1567, 1686})) && r.report(81, 10))
        return r.status;
    // 22.
    if (r.within(100, 0, {851, 479, 503, 1260, 189}) && r.within(100, 0, {168, 1562, 717, 484}) &&
        r.no(1352) && r.report(123, 15))
        return r.status;
    // 23.
    if (r.has_any({1071, 195, 7, 464, 862, 265, 1698, 153, 1129, 994, 1294, 1153, 704, 1340, 1707,
                   1161, 792, 954, 354}) &&
        r.has_none({753, 1524, 79, 161, 158, 417, 1057}) && r.has_any({1376, 418, 356, 1391}) &&
        r.has(980) && r.has(1645) &&
        r.has_none({1257, 919, 1406, 1211, 1714, 208, 425, 1116, 892, 695, 663, 1008, 1214, 718,
                    1622, 454, 1567}) &&
        r.count(1402) < 5 && r.report(456, 15))
        return r.status;
    // 24.
    if (LS > 300 && in_u(L, 201, 999) &&
        (((E = r.first(TAG_IMG)) && r.tlen(E) > 3000) ||
         ((E = r.first(TAG_OPTION)) && r.tlen(E) > 3000)) &&
        found(r.seq(600, 0, {1232, 1451, 325, 189})) && r.report(30137, 28))
        return r.status;
    // 25.
    if (LS > 300 && in_u(L, 201, 999) && (E = r.first(TAG_DIV)) && (N = r.enext(E)) &&
        r.tag(N) == TAG_DIV && r.node_type(N) == DOC_NODE_END_TAG && r.off(N) - r.off(E) > 3000 &&
        found(r.seq(600, 0, {1685, 1539, 168, 236, 1451, 1625, 189})) && r.report(30138, 28))
        return r.status;
    // 26. working length in [101, 1999]; object size in [1001, 19999]; elements in [4, 20];
    //     present(49 iframe); not has(1420); seq(250, 0: 90 612 92 1623 1567) found.
    if (in_u(L, 101, 1999) && in_u(O, 1001, 19999) && in_u(r.elements(), 4, 20) &&
        r.present(TAG_IFRAME) && r.no(1420) && found(r.seq(250, 0, {90, 612, 92, 1623, 1567})) &&
        r.report(30145, 17))
        return r.status;
    // 27.
    if (L < 32768 && r.inorder({168, 1625, 674, 468, 148, 1699, 134}) &&
        found(a = r.seq(150, 0, {168, 1501, 656, 674})) && found(b = r.next(576, a)) &&
        in_u(b - a, 301, 1023) && r.count(168, a, b) == 0 && found(c = r.next(468, a)) &&
        c - a < 150 && found(d = r.seq(11, c, {29, 308})) && in_u(d - c, 201, 399) &&
        r.count(148, c, d) > 0 && found(e = r.next(134, d)) && in_u(e - d, 51, 299) &&
        r.report(10014, 38))
        return r.status;
    // 28.
    if (r.elements() == 2 && r.scripts() == 1 && r.H[' '] < 10 && r.count(656) < 5 &&
        r.inorder({168, 1625, 468, 148, 298, 1699, 717, 576}) && r.report(10020, 38))
        return r.status;
    // 29. The alternatives A1 to A9, tried in order.
    if ((found(r.seq(800, 0, {439, 168, 708, 189, 853, 503, 1681})) ||
         found(r.seq(800, 0, {439, 168, 708, 853, 503, 189, 1681})) ||
         found(r.seq(800, 0, {439, 168, 708, 503, 189, 853, 1681})) ||
         found(r.seq(800, 0, {439, 168, 1501, 189, 853, 503, 1681})) ||
         found(r.seq(800, 0, {439, 168, 1501, 503, 189, 853, 1681})) ||
         found(r.seq(800, 0, {439, 168, 1501, 503, 853, 189, 1681})) ||
         found(r.seq(800, 0, {439, 168, 189, 853, 503, 1681})) ||
         found(r.seq(820, 0, {439, 168, 1501, 853, 503, 189, 1681})) ||
         found(r.seq(820, 0, {439, 168, 1501, 503, 853, 189, 1681}))) &&
        r.block(500, 900, {168, 802, 1664, 853, 189}) && r.report(10025, 38))
        return r.status;
    // 30. The first block whose words pass decides, reporting or not.
    if (r.inorder({1433, 503, 853, 1494})) {
        for (ScriptWalk w(r); w.next();) {
            V = w.text;
            if (!r.seek_word(&V, 1433) || V.data - w.text.data <= 800) continue;
            const u8* const at1433 = V.data;
            if (!r.seek_words(&V, {1664, 853, 1494}) || V.data - at1433 >= 140) continue;
            if (rule30_placed(r, w.element()) && r.report(10026, 38)) return r.status;
            break;
        }
    }
    // 31.
    if (L > 1000 && r.scripts() == 1 && in_u(r.elements(), 1, 9) && r.has(1501) &&
        r.count(1501) != 0 &&
        found(a = r.seq(250, 0, {168, 1501, 298, 1625, 1562, 1172, 233, 1494})) &&
        found(b = r.next(503, a)) && L - b < 50 && r.report(10029, 38))
        return r.status;
    // 32. working length in [1001, 19999]; scripts in [1, 4]; p = seq(300, 0: 1501 1315 832 1343);
    //     q = seq(300, p + 1: 216 1343 1616); seq(300, q + 1: 1608 1685) found.
    if (in_u(L, 1001, 19999) && in_u(r.scripts(), 1, 4) &&
        found(p = r.seq(300, 0, {1501, 1315, 832, 1343})) &&
        found(q = r.seq(300, p + 1, {216, 1343, 1616})) && found(r.seq(300, q + 1, {1608, 1685})) &&
        r.report(10032, 38))
        return r.status;
    // 33. working length in [201, 4999]; present(36 form); seq(400, 0: 1609 1687 1098 1686 1232)
    //     found; not has(1420).
    if (in_u(L, 201, 4999) && r.present(TAG_FORM) &&
        found(r.seq(400, 0, {1609, 1687, 1098, 1686, 1232})) && r.no(1420) && r.report(10037, 16))
        return r.status;
    // 34. working length in [501, 9999]; scripts = 1; seq(300, 0: 1518 1371 1352 1602) found.
    if (in_u(L, 501, 9999) && r.scripts() == 1 && found(r.seq(300, 0, {1518, 1371, 1352, 1602})) &&
        r.report(10052, 5))
        return r.status;
    // 35.
    if (r.scripts() == 1 && r.first_block() && found(a = r.next(1494, 0)) &&
        found(b = r.next(1608, a))) {
        const i32 x = r.count(1608, a, 0);
        const i32 y = r.count(966, b, 0);
        if (x > 10 && y > 10 && x + y < r.H['+'] && r.report(10053, 5)) return r.status;
    }
    // 36 and 37: B = the first found of B1, B2, B3.
    {
        auto chain_b = [&r]() {
            i32 at = r.seq(600, 0, {168, 168, 491, 491, 168, 1562, 298, 1625, 1407, 491});
            if (!found(at)) at = r.seq(600, 0, {168, 491, 1172, 168, 168, 491, 1562, 298, 1625, 233, 491});
            if (!found(at))
                at = r.seq(600, 0, {168, 168, 491, 491, 189, 168, 168, 491, 298, 1625, 233, 491});
            return at;
        };
        // 36.
        if (r.present(TAG_IFRAME) && r.first_block() && found(p = chain_b()) &&
            found(q = r.next(448, p + 1)) && in_u(q - p, 1001, 2999) && slice(r.W, p, q, &V) &&
            byte_count(V, '+') > 100 && quote_bytes(V) > 100 && r.report(10059, 38))
            return r.status;
        // 37.
        if (r.first_block() && found(p = chain_b()) && found(q = r.next(448, p + 1)) &&
            in_u(q - p, 1001, 2999) && slice(r.W, p, q, &V) && byte_count(V, '+') > 100 &&
            quote_bytes(V) > 100 && r.report(10060, 5))
            return r.status;
    }
    // 38.
    if (r.first_block() && found(r.seq(300, 0, {1625, 298, 1562, 717, 717, 448}))) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 501, 1999) && r.contains(w.text, 1625) && r.contains(w.text, 298) &&
                r.contains(w.text, 1562) && r.contains(w.text, 717) && r.contains(w.text, 448) &&
                long_lower_run(w.text)) {
                if (r.report(10061, 38)) return r.status;
                break;
            }
    }
    // 39. working length in [1001, 49999]; first block; seq(500, 0: 1222 1315 1343) found;
    //     walk: block length in [1001, 49999] and contains 1222 1315 1343 1616 -> report, stop.
    if (in_u(L, 1001, 49999) && r.first_block() && found(r.seq(500, 0, {1222, 1315, 1343}))) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 1001, 49999) && r.contains(w.text, 1222) &&
                r.contains(w.text, 1315) && r.contains(w.text, 1343) && r.contains(w.text, 1616)) {
                if (r.report(10064, 5)) return r.status;
                break;
            }
    }
    // 40.
    if (r.first_block() && r.count(1501) > 50 && r.count(503) < 45 && r.has(189)) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 5000, 20000) && slice_tail(w.text, 50, &V) && r.contains(V, 121) &&
                !r.contains(w.text, 168) && byte_count(w.text, '=') > 100 &&
                byte_count(w.text, '"') > 100 && byte_count(w.text, '+') > 100) {
                if (r.report(10065, 38)) return r.status;
                break;
            }
    }
    // 41.
    if (L > 400 && r.first_block() && r.has_all({745, 331, 901, 1496, 1232})) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 500, 1000) && !r.contains(w.text, 189) &&
                !r.contains(w.text, 168) && r.contains(w.text, 506) && r.contains(w.text, 1237) &&
                backslash_x_pairs(w.text) >= 100) {
                if (r.report(10076, 38)) return r.status;
                break;
            }
    }
    // 42. object size in [2001, 99999]; working length in [501, 29999]; has(1287), has(300),
    //     has(1468); seq(400, 0: 1468 1287 300 412) found.
    if (in_u(O, 2001, 99999) && in_u(L, 501, 29999) && r.has_all({1287, 300, 1468}) &&
        found(r.seq(400, 0, {1468, 1287, 300, 412})) && r.report(10094, 5))
        return r.status;
    // 43. working length in [301, 9999]; scripts <= 2; block_inorder(301, 9999: 4 1301 1468 1553).
    if (in_u(L, 301, 9999) && r.scripts() <= 2 && r.block_inorder(301, 9999, {4, 1301, 1468, 1553}) &&
        r.report(10098, 5))
        return r.status;
    // 44.
    if (in_u(L, 7001, 524287) && r.first_block() && r.has(1501) && r.has(503) && r.has(1387) &&
        r.count(1501) > 50 && r.count(503) > 2 && r.has(917) && r.has(351) && r.has(1237)) {
        for (ScriptWalk w(r); w.next();)
            if (len(w.text) > 4999 &&
                (r.contains(w.text, 917) || r.contains(w.text, 351) || r.contains(w.text, 1237)) &&
                slice_head(w.text, 4000, &V) && byte_count(V, '%') > 1000) {
                if (r.report(10096, 38)) return r.status;
                break;
            }
    }
    // 45.
    if (L > 20000 && one_script_record(doc) && r.has(1391) && r.has(178) && r.has(1208)) {
        const i32 n = r.count(448);
        if (n > 50 && 15 * n < r.count(1468) && r.countb(1376, 0, 0, 1, 2) > 0 && r.report(10102, 5))
            return r.status;
    }
    // 46. working length in [201, 19999]; elements in [4, 60]; has(1420), has(1427), has(1434);
    //     seq(300, 0: 1427 1434 1468 1420) found.
    if (in_u(L, 201, 19999) && in_u(r.elements(), 4, 60) && r.has_all({1420, 1427, 1434}) &&
        found(r.seq(300, 0, {1427, 1434, 1468, 1420})) && r.report(10104, 5))
        return r.status;
    // 47. working length in [201, 19999]; seq(300, 0: 1406 517 1378 300) found; has(1553).
    if (in_u(L, 201, 19999) && found(r.seq(300, 0, {1406, 517, 1378, 300})) && r.has(1553) &&
        r.report(10105, 5))
        return r.status;
    // 48. Four pair searches, each from the previous result + 1.
    if (in_u(O, 2001, 9999) && found(a = r.seq(40, 0, {168, 981})) &&
        found(a = r.seq(30, a + 1, {1193, 1433})) && found(a = r.seq(30, a + 1, {1193, 1433})) &&
        found(a = r.seq(30, a + 1, {1193, 1433})) && found(a = r.seq(30, a + 1, {1193, 1433})) &&
        found(b = r.next(168, a + 1)) && found(c = r.next(1494, b + 1)) &&
        found(d = r.next(1103, c + 1)) && found(e = r.next(1608, d + 1)) &&
        found(f = r.seq(25, e + 1, {717, 1625})) && found(r.seq(25, f + 1, {717, 1625})) &&
        r.report(10106, 5))
        return r.status;
    // 49.
    if (O > 800 && r.elements() > 2 && r.present(TAG_HTML) && r.present(TAG_BODY) &&
        r.has_all({133, 178, 58, 980, 1696})) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 601, 999) && w.language() == 3 && r.seek_word(&w.text, 133)) {
                if (r.report(10120, 5)) return r.status;
                break;
            }
    }
    // 50. object size in [1001, 29999]; working length in [501, 9999]; scripts = 1; elements in
    //     [4, 20]; p = seq(200, 0: 1501 820 1260 1616); seq(400, p + 1: 1539 216 1273) found.
    if (in_u(O, 1001, 29999) && in_u(L, 501, 9999) && r.scripts() == 1 && in_u(r.elements(), 4, 20) &&
        found(p = r.seq(200, 0, {1501, 820, 1260, 1616})) &&
        found(r.seq(400, p + 1, {1539, 216, 1273})) && r.report(10139, 38))
        return r.status;
    // 51. working length in [501, 19999]; scripts in [1, 3]; p = seq(300, 0: 133 1238 1245 1252);
    //     seq(300, p + 1: 1259 133 1685) found.
    if (in_u(L, 501, 19999) && in_u(r.scripts(), 1, 3) &&
        found(p = r.seq(300, 0, {133, 1238, 1245, 1252})) &&
        found(r.seq(300, p + 1, {1259, 133, 1685})) && r.report(10146, 38))
        return r.status;
    // 52. object size in [2001, 49999]; working length in [1001, 29999]; p = seq(400, 0: 1280 1238
    //     1280 1259); seq(400, p + 1: 1280 1252) found; block(1001, 29999: 1280 1238 1259).
    if (in_u(O, 2001, 49999) && in_u(L, 1001, 29999) &&
        found(p = r.seq(400, 0, {1280, 1238, 1280, 1259})) && found(r.seq(400, p + 1, {1280, 1252})) &&
        r.block(1001, 29999, {1280, 1238, 1259}) && r.report(10147, 38))
        return r.status;
    // 53. working length in [301, 9999]; elements in [6, 30]; p = seq(250, 0: 1203 265 1685 272);
    //     not has(1420); seq(250, p + 1: 1203 286) found.
    if (in_u(L, 301, 9999) && in_u(r.elements(), 6, 30) &&
        found(p = r.seq(250, 0, {1203, 265, 1685, 272})) && r.no(1420) &&
        found(r.seq(250, p + 1, {1203, 286})) && r.report(10150, 38))
        return r.status;
    // 54. working length in [501, 19999]; scripts <= 2; p = seq(300, 0: 1501 1651 139 1685);
    //     seq(300, p + 1: 1651 111 118 1308) found.
    if (in_u(L, 501, 19999) && r.scripts() <= 2 && found(p = r.seq(300, 0, {1501, 1651, 139, 1685})) &&
        found(r.seq(300, p + 1, {1651, 111, 118, 1308})) && r.report(10152, 38))
        return r.status;
    // 55. object size in [1001, 19999]; working length in [301, 4999]; present(49 iframe);
    //     seq(300, 0: 90 615 391 398 92) found.
    if (in_u(O, 1001, 19999) && in_u(L, 301, 4999) && r.present(TAG_IFRAME) &&
        found(r.seq(300, 0, {90, 615, 391, 398, 92})) && r.report(10170, 38))
        return r.status;
    // 56. working length in [301, 9999]; scripts = 1; elements in [6, 20]; p = seq(300, 0: 90 1567
    //     62 92); seq(200, p + 1: 1623 1637) found.
    if (in_u(L, 301, 9999) && r.scripts() == 1 && in_u(r.elements(), 6, 20) &&
        found(p = r.seq(300, 0, {90, 1567, 62, 92})) && found(r.seq(200, p + 1, {1623, 1637})) &&
        r.report(10171, 38))
        return r.status;
    // 57. working length in [1001, 29999]; first block; seq(400, 0: 237 720 734 727) found;
    //     walk: block length in [1001, 29999] and seek 237 720 727 951 -> report, stop.
    if (in_u(L, 1001, 29999) && r.first_block() && found(r.seq(400, 0, {237, 720, 734, 727}))) {
        for (ScriptWalk w(r); w.next();)
            if (in_u(len(w.text), 1001, 29999) && r.seek_words(&w.text, {237, 720, 727, 951})) {
                if (r.report(10189, 38)) return r.status;
                break;
            }
    }
    // 58. object size in [1001, 49999]; working length in [501, 19999]; has(121), has(944),
    //     has(874); seq(400, 0: 121 720 944 874) found.
    if (in_u(O, 1001, 49999) && in_u(L, 501, 19999) && r.has_all({121, 944, 874}) &&
        found(r.seq(400, 0, {121, 720, 944, 874})) && r.report(10190, 38))
        return r.status;
    // 59. working length in [501, 19999]; scripts in [1, 3]; p = seq(400, 0: 4 87 981 412);
    //     seq(400, p + 1: 87 482) found.
    if (in_u(L, 501, 19999) && in_u(r.scripts(), 1, 3) && found(p = r.seq(400, 0, {4, 87, 981, 412})) &&
        found(r.seq(400, p + 1, {87, 482})) && r.report(10191, 38))
        return r.status;
    // 60. working length in [301, 9999]; elements in [4, 30]; seq(300, 0: 1261 888 1000 1468) found;
    //     block(301, 9999: 1261 888 1000).
    if (in_u(L, 301, 9999) && in_u(r.elements(), 4, 30) &&
        found(r.seq(300, 0, {1261, 888, 1000, 1468})) && r.block(301, 9999, {1261, 888, 1000}) &&
        r.report(10192, 38))
        return r.status;
    // 61. working length in [501, 19999]; present(74 object); seq(400, 0: 29 195 178 951 132)
    //     found.
    if (in_u(L, 501, 19999) && r.present(TAG_OBJECT) && found(r.seq(400, 0, {29, 195, 178, 951, 132})) &&
        r.report(10193, 38))
        return r.status;
    // 62. working length in [201, 9999]; present(33 embed); has(594), has(461); seq(300, 0: 90 461
    //     594 92) found.
    if (in_u(L, 201, 9999) && r.present(TAG_EMBED) && r.has_all({594, 461}) &&
        found(r.seq(300, 0, {90, 461, 594, 92})) && r.report(10265, 16))
        return r.status;
    // 63. object size in [2001, 99999]; working length in [1001, 29999]; scripts = 1;
    //     p = seq(300, 0: 188 552 1532 1476); seq(300, p + 1: 1686 104) found.
    if (in_u(O, 2001, 99999) && in_u(L, 1001, 29999) && r.scripts() == 1 &&
        found(p = r.seq(300, 0, {188, 552, 1532, 1476})) && found(r.seq(300, p + 1, {1686, 104})) &&
        r.report(10194, 38))
        return r.status;
    // 64. working length in [301, 9999]; scripts in [1, 2]; not has(1420); p = seq(300, 0: 125 62
    //     1686 1714); seq(300, p + 1: 1693 1687) found.
    if (in_u(L, 301, 9999) && in_u(r.scripts(), 1, 2) && r.no(1420) &&
        found(p = r.seq(300, 0, {125, 62, 1686, 1714})) && found(r.seq(300, p + 1, {1693, 1687})) &&
        r.report(10269, 38))
        return r.status;
    // 65. working length in [201, 9999]; present(18 button); seq(400, 0: 342 1056 1672 1637 1623)
    //     found.
    if (in_u(L, 201, 9999) && r.present(TAG_BUTTON) &&
        found(r.seq(400, 0, {342, 1056, 1672, 1637, 1623})) && r.report(10266, 16))
        return r.status;
    // 66.
    if ((E = r.first(TAG_BUTTON)) && r.attr(E, ATTR_STYLE) && (r.has(853) || r.has(206)) &&
        found(r.seq(500, 0, {1645, 684, 1658, 1118, 1444, 1702, 1444, 325, 1222})) &&
        r.report(10276, 16))
        return r.status;
    // 67.
    if (r.elements() < 100 && r.tagcount(TAG_SCRIPT) <= 6 && (E = r.first(TAG_BUTTON)) &&
        r.attr(E, ATTR_STYLE) && (a = r.next(1444, 0)) > 0 &&
        found(b = r.seq(300, a, {189, 846, 1539, 503, 1539, 503, 689})) &&
        found(r.seq(20, b, {189, 484})) && r.report(10277, 16))
        return r.status;
    // 68. working length in [201, 9999]; first(36 form) exists; seq(300, 0: 1609 1336 1098 1700)
    //     found; not has(1420).
    if (in_u(L, 201, 9999) && r.first(TAG_FORM) && found(r.seq(300, 0, {1609, 1336, 1098, 1700})) &&
        r.no(1420) && r.report(10281, 16))
        return r.status;
    // 69. working length in [201, 19999]; scripts in [1, 5]; p = seq(300, 0: 1322 1336 1357);
    //     has(1308); seq(300, p + 1: 1322 189) found.
    if (in_u(L, 201, 19999) && in_u(r.scripts(), 1, 5) && found(p = r.seq(300, 0, {1322, 1336, 1357})) &&
        r.has(1308) && found(r.seq(300, p + 1, {1322, 189})) && r.report(10287, 20))
        return r.status;
    // 70.
    if ((E = r.first(TAG_OBJECT)) && r.attr(E, ATTR_CLASSID) && r.attr(E, ATTR_ID) &&
        found(r.seq(400, 0, {851, 853, 1561, 656, 1407, 1645, 262, 451})) &&
        r.val(E, ATTR_CLASSID, &V) && r.contains(V, 675) && r.report(10288, 16))
        return r.status;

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
    if (L < 800 && O > 10000 && one_script_record(doc) && r.elements() < 20 &&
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
