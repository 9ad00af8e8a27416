// Common rule function 1 (rules_common_set1): page shapes from the parsed document, short
// fragments parsed on their own, word chains and absences, and word sequences weighed against
// the byte histogram. Two blocks of rules, each numbered from 1.
#include <cstring>

#include "module/char_class.h"
#include "rules/common/common_rules.h"
#include "rules/toolkit/rule_context.h"

namespace {

// Tag and attribute ids of the document tests.
enum : i32 {
    // The ids are handed straight to the document's lookups and compared with its nodes' tags, so
    // they must match the numbering the parser uses. A wrong number would not fail to build; the
    // rule would just test another element.
    TAG_A = 1,
    TAG_APPLET = 6,
    TAG_BODY = 16,
    TAG_DIV = 29,
    TAG_FRAME = 37,
    TAG_HEAD = 45,
    TAG_HTML = 47,
    TAG_IFRAME = 49,
    TAG_IMG = 51,
    TAG_INPUT = 52,
    TAG_LINK = 61,
    TAG_META = 66,
    TAG_NOSCRIPT = 73,
    TAG_OBJECT = 74,
    TAG_P = 78,
    TAG_SCRIPT = 91,
    TAG_TABLE = 103,
    TAG_TITLE = 110,
    // Attribute ids are numbered apart from tag ids: 62, 101 and the others here are meant only
    // for doc_element_attribute and the helpers built on it.
    ATTRIBUTE_CLASSID = 26,
    ATTRIBUTE_ID = 62,
    ATTRIBUTE_ONLOAD = 101,
    ATTRIBUTE_SRC = 133,
    ATTRIBUTE_VALUE = 146,
};

// W[a..b) cut to W, as a search span (empty when nothing is left).
ByteSpan clipped(const ByteSpan& w, i32 a, i32 b) {
    // The span starts empty because the result of slice_clipped is ignored: if that call writes
    // nothing, the caller still gets a span that can be searched.
    ByteSpan out{nullptr, 0};
    slice_clipped(w, a, b, &out);
    return out;
}

// byte_at answers below zero past the end, and the cast to u8 makes the wanted byte zero or more,
// so a position outside x does not match. Callers can therefore test a byte without a bounds check
// of their own.
bool is_byte(const ByteSpan& x, i32 i, char c) { return byte_at(x, i) == static_cast<u8>(c); }

// The lower-case hex digits that make a hex run.
bool hex_run_byte(i32 b) { return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'f'); }

// The value of attribute a of e; {null, 0} when there is none.
ByteSpan value_of(const RuleContext& r, const HtmlNode* e, i32 a) {
    ByteSpan v{nullptr, 0};
    // The span is reset when the read fails, so callers can rely on its length whatever the failed
    // call left in it. A missing attribute and a failed read look the same from outside; callers
    // that must tell them apart also test the attribute itself.
    if (!doc_attribute_value(r.D, doc_element_attribute(e, a), &v)) v = ByteSpan{nullptr, 0};
    return v;
}

// Block 1, rule 4: from i = p + 8, up to ten decimal digits ended by the end of W, '>' or '"'.
bool digits_to_end(const ByteSpan& w, i32 from) {
    // Looks at no more than ten positions. With from on the first digit, "42>" is accepted at '>'
    // and "42x" is refused at 'x'. An end mark in the very first position is accepted too, so no
    // digit is required.
    for (i32 i = from; i < from + 10; ++i) {
        const i32 b = byte_at(w, i);
        if (b < 0 || b == '>' || b == 0x22) return true;
        if (b < '0' || b > '9') return false;
    }
    // Ten digits in a row are accepted without looking at the byte that follows them.
    return true;
}

// Block 1, rule 6: the fragment W[a..e) parsed into a private document is a lone sized iframe
// with a relative source and no id. The status is a failure only when memory or the parser
// fails; *counted tells whether the fragment counts.
Status fragment_is_hidden_iframe(RuleContext& r, i32 a, i32 e, bool* counted) {
    *counted = false;
    // The length is not checked here. The caller lets through only fragments whose length passed
    // its 11 to 99 test, which keeps n positive for the casts and the buffer small.
    const i32 n = e - a;
    WorkBuffer buffer(static_cast<u32>(n) + 1, true, r.services);
    if (!buffer.ok()) return STATUS_NO_MEMORY;
    const u8* from = r.W.data + a;
    // Copying stops at the first NUL, but build is still given all n bytes. For a 40-byte fragment
    // with a NUL at offset 12, 12 bytes are copied and the span's length stays 40.
    const void* nul = std::memchr(from, 0, static_cast<size_t>(n));
    const size_t copied = nul ? static_cast<size_t>(static_cast<const u8*>(nul) - from) : static_cast<size_t>(n);
    std::memcpy(buffer.data(), from, copied);
    PrivateDocument g;
    // Any nonzero status from create ends the check at once, while build below is judged by its
    // failure bits alone. *counted is still false on both early returns, so a fragment that could
    // not be parsed is not counted.
    if (Status s = g.create(r.state->name_tables, r.services)) return s;
    const Status h = g.build(ByteSpan{buffer.data(), static_cast<u32>(n)});
    // rules_common_set1 returns r.status when no rule ends it, so the status of the parse is kept
    // there even when it carries no failure bits.
    r.status = h;
    if (h & 0x3ff) return h;
    HtmlDocument* G = g.get();
    HtmlNode* f = doc_tag_first(G, TAG_IFRAME);
    // The sizes and the url are assigned inside the condition below, and each is read only after
    // the tests before it held, so the order of the terms matters. A negative size is refused. One
    // side must be 0 and the other above 1: 0 by 100 passes, while 0 by 0 and 0 by 1 do not. The
    // element count must be exactly 2, which rules out fragments with further elements.
    i32 ht, wd;
    HtmlUrl* u;
    *counted = doc_element_count(G) == 2 && f && (ht = doc_element_height(G, f)) >= 0 &&
               (wd = doc_element_width(G, f)) >= 0 && ((wd == 0 && ht > 1) || (wd > 1 && ht == 0)) &&
               !doc_element_attribute(f, ATTRIBUTE_ID) &&
               (u = doc_attribute_url(G, doc_element_attribute(f, ATTRIBUTE_SRC))) != nullptr &&
               doc_url_scheme_id(u) == 27 && len(doc_url_text(u)) > 0;
    return h;
}

// Block 1, rule 69: some object element's classid value holds word 1692.
bool object_classid_holds(const RuleContext& r) {
    // Follows the chain of elements with the same tag from the first object element on and stops
    // at the first hit. A document without such an element gives a null start and the answer
    // false.
    for (HtmlNode* e = r.first(TAG_OBJECT); e; e = r.tnext(e)) {
        const ByteSpan v = value_of(r, e, ATTRIBUTE_CLASSID);
        // value_of gives an empty span for a missing attribute, so the attribute is tested as well
        // and the search result counts only for an element that has one.
        if (doc_element_attribute(e, ATTRIBUTE_CLASSID) && found(r.find_word(v, 1692))) return true;
    }
    return false;
}

// Block 2, rule 1: the walk over the elements with one script cursor; on a hit, t is the text of
// the script that holds the element's id.
bool id_in_script(const RuleContext& r, HtmlNode* f, ByteSpan* t) {
    // doc_script_next takes only the document, so the position in the script list is kept by the
    // document and not by this pointer. Another walk over the scripts must not be started inside
    // this one. The cursor is also not rewound between elements: each script is read at most once
    // in the whole walk.
    HtmlScript* cursor = doc_script_first(r.D);
    for (HtmlNode* e = f; e; e = r.enext(e)) {
        // Only elements with both an id and a value attribute take part. The value must hold word
        // 468 before any script text is fetched, which leaves the cursor where it was for the
        // elements that are passed over.
        if (!doc_element_attribute(e, ATTRIBUTE_ID) || !doc_element_attribute(e, ATTRIBUTE_VALUE))
            continue;
        const ByteSpan v = value_of(r, e, ATTRIBUTE_ID);
        const ByteSpan u = value_of(r, e, ATTRIBUTE_VALUE);
        if (!found(r.find_word(u, 468))) continue;
        while (cursor) {
            *t = ByteSpan{nullptr, 0};
            // The result is ignored, which is why t is emptied first: a script whose text cannot
            // be had is searched as an empty span and not as the text of the script before it.
            doc_script_text(r.D, cursor, t);
            // Returns without moving the cursor, so t stays the text of the matching script. The
            // caller then looks for its further words in that text alone and not in the whole of
            // W.
            if (found(r.find_bytes(*t, v.data, len(v)))) return true;
            cursor = doc_script_next(r.D);
        }
    }
    // After a miss t may hold the text of a script that did not match, or may not have been
    // written at all, so it may be read only after a true answer.
    return false;
}

// The longest hex run of a span is more than n bytes.
bool hex_run_over(const ByteSpan& x, i32 n) {
    // A byte outside 0-9 and a-f sets the run back to zero, and upper-case digits count as
    // outside. The walk ends as soon as the limit is passed: with n = 3000 it answers at the
    // 3001st digit in a row, while a run of exactly 3000 is not enough.
    i32 run = 0;
    for (i32 i = 0; i < len(x); ++i) {
        run = hex_run_byte(x.data[i]) ? run + 1 : 0;
        if (run > n) return true;
    }
    return false;
}

// Block 2, rule 4: the hex run where the walk over W stops (past 10000 bytes, or at the end).
i32 hex_run_at_stop(const ByteSpan& w) {
    // The answer is the run at the stopping point and not the longest one. A text of 5000 hex
    // digits followed by 'z' gives 0, one that ends in 'z' and 1200 digits gives 1200, and one
    // with 10001 digits in a row gives 10001 wherever they stand. Rule 4 compares this with 1000.
    i32 run = 0;
    for (i32 i = 0; i < len(w) && run <= 10000; ++i) run = hex_run_byte(w.data[i]) ? run + 1 : 0;
    return run;
}

// Block 2, rule 38: a 32-byte block repeated 800 bytes on (the first such p), then five
// self-repeating 32-byte halves at steps of 64 bytes.
bool repeated_blocks(const ByteSpan& w, i32 p, i32 limit) {
    // The caller has checked that p is below limit, which it sets to the length of W less 1000.
    // The comparison reaches p + 832, so it stays inside W. Candidates are tried only at steps of
    // 800 from the first p, and the step is checked against limit before the next comparison.
    while (!same(w, p, w, p + 800, 32)) {
        p += 800;
        if (p >= limit) return false;
    }
    // The five places are p, p + 64, p + 128, p + 192 and p + 256. For p = 5000 the first test
    // compares 5000 with 5032 and the last compares 5256 with 5288. q can pass limit although p
    // did not, so it is tested again on each turn.
    for (i32 q = p; q <= p + 256; q += 64)
        if (!(q < limit && same(w, q, w, q + 32, 32))) return false;
    return true;
}

}  // namespace

// Rules run in the order written, and the first one whose report answers true ends the function
// with r.status. When report answers false the later rules still get their turn. The call must
// stay last in its condition, because it acts on the finding and may run only once all the other
// tests have held. Moving a rule changes which finding comes first, so order is part of the
// behaviour.
Status rules_common_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    // Read once and used as a byte count by several rules: against half of lw in rule 39 of the
    // first block, against 20000 in rule 54 of the second, and as part of the sums in rules 60 and
    // 61.
    const i32 digits = r.F(15011);
    // RuleContext itself accepts a null list, as the whole-scan rules show by passing one. The
    // rules here report into the list, so a null one is refused before the first rule runs.
    if (!list) return STATUS_BAD_ARGUMENT;
    const ByteSpan& W = r.W;
    const ByteSpan& S = r.T;
    const auto H = r.H;
    // The lengths are held as signed numbers, so differences such as lw - 1000 or len(S) - 115 go
    // below zero for a short text and do not wrap to a huge value. Keep the type when adding a
    // rule that counts back from the end.
    const i32 lw = len(W);
    const i32 size = r.N;
    // These scratch variables are shared by all the rules and are mostly assigned inside
    // conditions. Short-circuiting can leave one unset or holding a value from an earlier rule, so
    // a rule may read a variable only after its own assignment to it has surely run.
    i32 p, q, a, b, c, d, e, f, g, i, k, m, s, t, x;
    ByteSpan u, v;
    HtmlNode* n = nullptr;

    // 1.
    if (r.block(140, 300, {920, 940, 564, 1691, 715}) && r.report(50031, 41)) return r.status;
    // 2.
    if (r.sig == 9 && !found(r.find_word(S, 279)) && r.block(140, 300, {920, 940, 1691, 715}) &&
        r.report(30081, 39))
        return r.status;
    // 3.
    if (r.has(1343) && found(p = r.seq(200, 0, {920, 1327, 1569})) && found(e = r.next(1720, p)) &&
        r.no(128, p, e) && p + 20 < e && r.d2in(293, clipped(W, p + 5, p + 15)) && r.report(30141, 39))
        return r.status;
    // 4.
    if (found(p = r.seq(200, 0, {152, 1552, 621, 1691, 715, 739})) && p + 8 < lw && is_byte(W, p + 6, 'i') &&
        is_byte(W, p + 7, '=') && digits_to_end(W, p + 8) && r.report(30286, 39))
        return r.status;
    // 5.
    if (found(r.seq(200, 0, {1521, 1502, 407, 470, 242, 852, 1217, 1457, 715, 1691})) && r.report(30289, 39))
        return r.status;
    // 6. Fragments from word 1494 152 to word 555, each parsed on its own.
    if (lw < 5000 && found(r.seq(24, 0, {1494, 152}))) {
        // k counts the fragments that pass and f is where the next search starts. The guard above
        // has already found the opening pair once, so texts without it do not enter the loop or
        // build private documents.
        k = 0;
        f = 0;
        while (found(a = r.seq(24, f, {1494, 152})) && found(e = r.next(555, a))) {
            // A fragment that ends where the search started would be found again forever.
            f = e > f ? e : f + 1;
            // f has already moved on at this point, so skipping a fragment of the wrong length
            // cannot stall the loop. The test must also stay ahead of the call, which relies on a
            // small positive length.
            if (!in(e - a, 11, 99)) continue;
            bool counted = false;
            // Only a status with failure bits ends the whole rule function. A parse that ends
            // without them leaves the loop running, and the fragment counts or not by what the
            // document shows.
            if (Status h = fragment_is_hidden_iframe(r, a, e, &counted); h & 0x3ff) return h;
            if (counted) ++k;
        }
        // Four fragments are enough in any text. Exactly three count only where the whole document
        // has no html, body or table element, so three in an ordinary page do not report.
        if ((k >= 4 || (k == 3 && !r.present(TAG_HTML) && !r.present(TAG_BODY) && !r.present(TAG_TABLE))) &&
            r.report(10006, 38))
            return r.status;
    }
    // 7.
    if (len(S) > 1000 && found(b = r.seq(30, 0, {189, 1608})) && found(p = r.next(956, b)) && p - b < 500 &&
        found(x = r.find_bytes(clipped(W, p, lw), "))")) && p + x - b < 1100 &&
        r.has_none({1637, 660, 213, 302, 1653, 1243, 365, 68, 36, 1390, 211, 1128, 1117, 309}) &&
        r.no(687, b, b + 400) && byte_at(S, 0) != '[' && r.report(208, 10))
        return r.status;
    // 8.
    if (lw < 8192 && r.has_any({49, 1280, 1657}) && r.has(1494) && r.report(289, 10)) return r.status;
    // 9.
    if (r.sig != 3 && (r.has(688) || (r.has(816) && r.has(1459))) &&
        r.within(300, 0, {1172, 168, 1501, 298, 1625, 1608, 233}) && r.has_all({1494, 233, 1608, 1172}) &&
        r.has_none({543, 1580, 1121, 389, 1378, 1721, 319, 1613, 1710, 372}) && r.report(298, 10))
        return r.status;
    // 10.
    if (in(size, 9751, 9849) && r.present(TAG_SCRIPT) && !r.present(TAG_HTML) && !r.present(TAG_BODY) &&
        !r.present(TAG_APPLET) && !r.present(TAG_HEAD) && !r.present(TAG_TITLE) &&
        r.has_all({957, 1625, 1193, 233, 1562, 1494, 995}) && r.report(313, 10))
        return r.status;
    // 11.
    if (r.inorder({995, 1562, 503, 503, 503, 503, 503, 995, 1562, 995, 1562, 503, 503, 503,
                   503, 995, 1562, 995, 1562, 995, 1562, 503, 995, 1562, 503, 1562, 995, 189}) &&
        r.has_none({1212, 846, 1460, 1490, 1263, 1441}) && r.report(55, 10))
        return r.status;
    // 12.
    if ((r.has(189) || r.has(1494)) && r.count_in(1608, 0, 0, 1, 50) && r.has(162) &&
        r.has_none({36, 1320, 1632, 311, 1169, 518})) {
        // The two counts are needed only for the second way in: they may differ by at most one, so
        // 5 and 6 pass while 5 and 7 do not, and word 189 must occur at least once. The sequence
        // 1494, 1608 is enough without any look at the counts.
        k = r.cnt(189);
        m = r.cnt(1608);
        if ((found(r.seq(40, 0, {1494, 1608})) || (k > 0 && m - 1 <= k && k <= m + 1 && found(r.seq(50, 0, {189, 1608})))) &&
            r.report(209, 5))
            return r.status;
    }
    // 13.
    if (in(size, 901, 949) && !r.present(TAG_A) && !r.present(TAG_TABLE) && !r.present(TAG_FRAME) &&
        !r.present(TAG_DIV) && !r.present(TAG_LINK) && !r.present(TAG_IMG) && r.present(TAG_HTML) &&
        r.present(TAG_HEAD) && r.present(TAG_META) && r.present(TAG_SCRIPT) && !r.present(TAG_TITLE) &&
        !r.present(TAG_A) && r.has_all({1625, 1562, 717}) && r.no(1407) && r.no(556) && r.report(377, 21))
        return r.status;
    // 14.
    if (in(size, 2501, 7499) && !r.present(TAG_A) && !r.present(TAG_TABLE) && !r.present(TAG_FRAME) &&
        !r.present(TAG_DIV) && !r.present(TAG_LINK) && !r.present(TAG_IMG) && !r.present(TAG_META) &&
        !r.present(TAG_HEAD) && r.present(TAG_HTML) && r.present(TAG_BODY) && r.present(TAG_SCRIPT) &&
        r.has_all({976, 995, 523, 1494, 860, 1702, 1468, 635, 409}) && r.report(468, 23))
        return r.status;
    // 15.
    if (r.has_all({1525, 1494, 1562, 1564}) && r.report(406, 23)) return r.status;
    // 16.
    if (lw > 2048 && size < 65536 && found(p = r.seq(500, 0, {168, 633, 633, 576, 633})) && p > 500 &&
        !byte_is(W, p - 1, CHAR_LETTER) && r.cnt(1282) >= 1 &&
        (r.has(1544) || found(r.seq(100, p - 500, {185, 379, 1327}))) && r.report(430, 15))
        return r.status;
    // 17.
    if (size < 2200 && r.has(1342) && (r.has(1544) || r.has(1356)) && r.has_none({1116, 1687, 917}) &&
        r.report(432, 15))
        return r.status;
    // 18.
    if (r.has_all({772, 1365, 1177, 1483, 169, 1354, 821, 1494}) && r.report(515, 5)) return r.status;
    // This guard covers rules 19 to 21 together. A rule moved into the block takes on both the
    // length limit and the condition on word 846, and one moved out loses them.
    if (lw < 10000 && r.count_in(846, 0, 0, 1, 9)) {
        // 19.
        if (r.has(366) && r.report(398, 15)) return r.status;
        // 20.
        if (H['|'] < 150 && r.has(359) && r.no(572) && r.report(399, 10)) return r.status;
        // 21.
        if (r.has(1570) && (r.has(393) || r.has(980)) && r.has_none({1626, 669, 1520}) && H['|'] < 200 &&
            r.report(400, 10))
            return r.status;
    }
    // 22.
    if (r.has(295) && r.has(1012) && r.no(1580) && r.no(1234) && r.report(203, 8)) return r.status;
    // 23.
    if (r.has(1379) && r.has(817) && r.no(63) && r.report(236, 8)) return r.status;
    // 24.
    if (r.has_any({408, 3, 1722, 875}) && r.report(237, 8)) return r.status;
    // 25.
    if (r.has(673) && r.report(238, 8)) return r.status;
    // 26.
    if (r.has(915) && r.has(1594) && (size <= 100000 || r.cnt(1) <= 30 || r.cnt(1635) <= 30) &&
        r.report(63, 8))
        return r.status;
    // 27.
    if (r.inorder({541, 503, 1194, 638}) && r.report(80, 10)) return r.status;
    // 28.
    if ((r.type == 2 || r.tag(r.enext(r.first(TAG_BODY))) == TAG_SCRIPT ||
         r.tag(r.enext(r.tnext(r.first(TAG_HEAD)))) == TAG_SCRIPT ||
         ((n = r.first(TAG_SCRIPT)) != nullptr && !r.eprev(n))) &&
        r.within(260, 0, {484, 1501, 30, 1625, 1608, 1494}) &&
        !r.within(260, 0, {484, 1501, 30, 1539, 468, 1625}) &&
        !r.within(260, 0, {484, 1700, 1501, 30, 468, 1625}) && r.report(83, 10))
        return r.status;
    // 29.
    if (r.has_all({1133, 189, 853, 638, 503}) && r.report(84, 10)) return r.status;
    // 30.
    if (r.cnt(503) < 10 && found(p = r.seq(50, 0, {503, 189, 853})) && p > 300 &&
        r.within(40, 0, {168, 1501, 1501}) && r.cnt(1501, p - 300, p) == 0 &&
        !r.within(70, 0, {503, 541, 347}) && r.no(481) && !(r.has(1577) && r.has(498) && r.has(477)) &&
        r.no(1318) && r.report(87, 10))
        return r.status;
    // 31.
    if (r.within(90, 0, {168, 1494, 1608, 1172, 1501}) && r.within(60, 0, {1501, 484, 298, 1625}) &&
        r.report(88, 10))
        return r.status;
    // 32.
    if (r.within(45, 0, {168, 853}) && r.within(60, 0, {503, 121, 638}) && r.report(90, 10)) return r.status;
    // 33.
    if (r.within(300, 0, {1501, 1501, 298, 1501, 1625, 1193, 1433, 1193, 1433, 1193, 1433, 1193, 1433, 1608, 189}) &&
        r.report(93, 10))
        return r.status;
    // 34.
    if (r.within(130, 0, {168, 298, 1625, 1433, 576, 1433, 853, 121}) && !r.within(20, 0, {1066, 41}) &&
        r.no(434) && r.cnt(230) < 5 && r.no(313) && r.report(94, 10))
        return r.status;
    // 35.
    if (r.within(100, 0, {168, 1494, 1608, 1172}) && r.within(70, 0, {1501, 484, 1501, 1561, 1625}) &&
        r.report(96, 10))
        return r.status;
    // 36.
    if (r.within(200, 0, {853, 1433, 1433, 1685, 1702, 1685, 121, 1702, 185, 1685, 121}) && r.report(98, 10))
        return r.status;
    // 37.
    if (r.within(110, 0, {920, 853, 851, 479, 503, 1260}) && r.report(103, 10)) return r.status;
    // 38.
    if (r.within(145, 0, {512, 1433, 1433, 1433, 976, 1433, 1494}) && r.no(1207) &&
        (!in(lw, 1500, 2500) || r.first(TAG_NOSCRIPT)) && r.report(110, 10))
        return r.status;
    // 39.
    if (digits > lw / 2 && r.within(40, 0, {1501, 1501, 1387}) && r.within(150, 0, {298, 1625, 1608, 189}) &&
        !r.within(150, 0, {298, 1625, 484, 1608, 189}) &&
        r.has_none({891, 1677, 204, 1066, 629, 219, 1550, 1685, 1202, 761, 1639}) && r.report(111, 10))
        return r.status;
    // 40.
    if (r.within(300, 0, {503, 1260, 168, 1608, 717, 484, 503, 1260, 1501, 503, 1260}) &&
        (r.has(473, 0, 100) || found(r.seq(100, 0, {853, 189}))) && r.report(107, 15))
        return r.status;
    // 41.
    if (in(size, 8001, 8499) && !r.present(TAG_HTML) && !r.present(TAG_A) && !r.present(TAG_IMG) &&
        !r.present(TAG_TABLE) && r.has_all({541, 1625, 717, 995, 1562, 503, 168}) && r.report(435, 15))
        return r.status;
    // 42.
    if (r.has(839) && r.has(1494) && r.has_none({1242, 163, 253, 449, 43, 143, 285, 1265, 879}) &&
        r.report(407, 15))
        return r.status;
    // 43.
    if (r.has_all({1045, 541, 503}) && r.report(12, 5)) return r.status;
    // 44.
    if (r.has_all({1203, 851, 479, 503, 1562, 717, 484, 1625}) && size < 1010 && r.report(439, 15))
        return r.status;
    // 45.
    if (r.has_all({991, 189, 298, 1625}) && r.no(1687) && r.report(497, 5)) return r.status;
    // 46.
    if (size < 131072 && r.has(216) && r.has(1494) && r.cnt(746) < 200 && r.has_none({1009, 398, 859}) &&
        r.report(440, 15))
        return r.status;
    // 47.
    if (size < 20000 && r.has(846) && H[0x5C] > lw / 2 && 70 * H['e'] < H[0x5C] && r.no(616) && r.no(874) &&
        !r.has_from(491, lw / 2) && r.report(23, 15))
        return r.status;
    // 48.
    if (r.has_all({1165, 980, 1118, 1645}) && found(r.seq(300, 0, {1645, 1118, 1165, 393})) &&
        r.has_none({155, 1163, 646, 245, 1352, 50, 61, 41, 850, 1106, 1677, 622, 653, 1066, 1213, 703,
                    1255, 813, 881, 582}) &&
        r.has(1454) && r.report(409, 10))
        return r.status;
    // 49.
    if (r.has_all({1208, 980, 853, 322, 58}) && r.has_none({1267, 98, 1352, 404, 1549}) &&
        (r.has(1376) || r.has(1696) || found(r.seq(100, 0, {750, 969}))) && r.report(411, 10))
        return r.status;
    // 50.
    if (r.has(1418) && r.has_any({22, 552, 1625}) && r.no(1687) && r.no(1151) && r.cnt(827) <= 100 &&
        r.report(442, 15))
        return r.status;
    // 51.
    if (r.has(335) && r.report(412, 10)) return r.status;
    // 52.
    if (r.has(13) && r.report(503, 5)) return r.status;
    // 53.
    if (r.elements() > 2 && r.has(1345) && r.has(190) && r.no(1638) && r.no(1649) &&
        (r.has(278) || r.has(463)) &&
        r.has_none({831, 1572, 754, 893, 1005, 1023, 54, 1509, 1724, 453, 1029, 1421, 1456, 695, 1022,
                    1038, 1386, 457, 476, 1066, 998, 663, 1159, 1235, 1352, 769, 598, 1460, 440, 895,
                    300, 106, 1063}) &&
        r.cnt(175) < 5 && r.cnt(338) < 5 && r.has_none({387, 1411, 952, 55, 908, 533, 928}) &&
        r.report(480, 20))
        return r.status;
    // 54.
    if (r.has_any({1336, 1078, 1533, 1523, 85}) && r.has_none({391, 970, 987, 1321}) &&
        (lw <= 16384 || r.tags(TAG_SCRIPT) > 0) &&
        (found(r.seq(25, 0, {644, 648})) || found(r.seq(200, 0, {914, 648}))) && r.report(463, 12))
        return r.status;
    // 55.
    if (lw < 65536 && found(p = r.next(1449)) && p > 20 && r.no(1151) &&
        r.has(853, p - 20, min_of(p + 1024, lw)) && r.report(476, 7))
        return r.status;
    // 56.
    if ((r.has(76) || r.has(1175)) && r.no(1158) && r.report(472, 9)) return r.status;
    // 57.
    if (lw < 65536 && r.has(1662) && r.no(494) && H[' '] < 4096 && r.report(447, 12)) return r.status;
    // 58.
    if (r.has(90) && r.no(1151) && r.report(133, 11)) return r.status;
    // 59.
    if (r.has(186) && r.report(418, 10)) return r.status;
    // 60.
    if (r.has(1384) && r.report(481, 11)) return r.status;
    // 61.
    if (r.has(1180) && r.no(1597) && r.report(455, 15)) return r.status;
    // 62.
    if (r.has_all({400, 1685, 1702, 1345}) && r.report(478, 11)) return r.status;
    // 63.
    if (len(S) < 500 && r.has(53) &&
        (r.within(150, 0, {1494, 993, 470, 219, 355, 1494, 152, 1542}) ||
         r.within(150, 0, {1494, 993, 470, 219, 355, 1494, 152, 746})) &&
        r.report(130, 37))
        return r.status;
    // 64.
    if (in(size, 19000, 21000) && H[';'] < 100 && H['='] < 100 && found(p = r.seq(50, 0, {491, 916, 1232, 15})) &&
        p < 2048 && (k = r.cnt(168, 0, p)) < 5 && r.cnt(1031, 0, p) < k && (m = r.cnt(512, 0, p)) < 5 &&
        r.cnt(1285, 0, p) == m && r.cnt(981) == 1 && r.report(458, 15))
        return r.status;
    // 65.
    if (in(size, 1201, 5699) && !r.present(TAG_HTML) && !r.present(TAG_A) && !r.present(TAG_BODY) &&
        r.has_all({1103, 503, 298, 1625, 717, 1562, 1494}) && r.report(465, 10))
        return r.status;
    // 66.
    if (found(r.seq(60, 0, {1221, 1173})) && r.no(424) && r.cnt(827) <= 100 && r.report(467, 11))
        return r.status;
    // 67.
    if (found(p = r.next(1221)) && found(r.seq(60, p, {1173, 1387, 1387})) && r.no(424) && r.report(467, 11))
        return r.status;
    // 68.
    if ((r.has(189) || r.has(1658)) && r.has_any({1472, 357, 72, 1624, 923, 1559, 99, 900, 1058}) &&
        r.has_none({57, 769, 1335, 1148, 663}) && size < 1000000 && r.has_none({1430, 1102, 1333, 32}) &&
        r.report(122, 5))
        return r.status;
    // 69.
    if (r.has(812) && r.has(773) && r.no(96) && r.no(1443) &&
        (r.block(200, 300, {573, 1165, 1692}) || object_classid_holds(r)) && r.report(459, 6))
        return r.status;

    // Second block
    // 1.
    if (r.inorder({168, 1494, 1545, 189, 851, 1562}) && (n = doc_element_first(r.D)) != nullptr &&
        doc_script_first(r.D) && id_in_script(r, n, &u) && found(r.find_word(u, 221)) &&
        found(r.find_word(u, 1562)) &&
        (found(r.find_word(u, 243)) || found(r.find_word(u, 1396)) || found(r.find_word(u, 1143)) ||
         found(r.find_word(u, 340)) || found(r.find_word(u, 505)) || found(r.find_word(u, 760))) &&
        r.report(10017, 38))
        return r.status;
    // 2.
    if (size > 1000 && (n = r.first(TAG_BODY)) != nullptr &&
        r.has_all({1501, 189, 168, 1685, 1702, 185, 468, 409, 1079, 1417}) &&
        doc_element_attribute(n, ATTRIBUTE_ONLOAD) && hex_run_over(value_of(r, n, ATTRIBUTE_ONLOAD), 3000) &&
        r.report(10039, 16))
        return r.status;
    // 3.
    if (r.elements() < 10 && (n = r.first(TAG_INPUT)) != nullptr && doc_element_attribute(n, ATTRIBUTE_VALUE) &&
        found(r.seq(300, 0, {168, 1494, 1545, 189, 851, 1608})) && len(u = value_of(r, n, ATTRIBUTE_VALUE)) > 0 &&
        found(r.find_word(u, 468)) && r.report(10049, 16))
        return r.status;
    // 4.
    if (found(a = r.next(1501)) && found(e = r.next(1501, a + 1)) && e - a > 10000) {
        // Each word is searched from the place of the one before it, starting at the second 1501,
        // and e moves along the chain. After a miss chain stays false, and e is not used as a
        // start again. Equal neighbours in the list would need a start one byte further on, as the
        // second 1501 above is searched from a + 1.
        bool chain = true;
        for (const i32 w : {1387, 1625, 1562, 1407, 134, 1625, 189, 254})
            if (chain && !found(e = r.next(w, e))) chain = false;
        // hex_run_at_stop walks the bytes of W one by one, so it is asked only after the whole
        // chain has been found.
        if (chain && hex_run_at_stop(W) > 1000 && r.report(10063, 5)) return r.status;
    }
    // 5.
    if (in(size, 2001, 9999)) {
        // The count needed grows with the object. At a size of 2500 eight are enough, at 4000 it
        // takes thirteen, and at 8000 it takes twenty-one. More than twenty pass at any size the
        // outer test admits. The count is taken once, ahead of the three comparisons.
        k = r.cnt(1394);
        if (((size < 3000 && k > 7) || (size < 6000 && k > 12) || k > 20) &&
            r.has_all({1544, 954, 585, 31, 1413}) && r.report(10108, 5))
            return r.status;
    }
    // 6.
    if (r.has_all({189, 1172, 236, 503}) &&
        found(p = r.seq(3000, 0, {853, 468, 811, 1232, 1402, 139, 1166, 1298})) && found(r.next(484, p)) &&
        r.report(10273, 16))
        return r.status;
    // 7.
    if (r.has_all({189, 1172, 236, 503}) &&
        found(p = r.seq(3000, 0, {853, 468, 761, 1232, 1402, 139, 1166, 1298})) && found(r.next(484, p)) &&
        r.report(10274, 16))
        return r.status;
    // 8.
    if (r.has(1387) && (r.has(853) || r.has(139)) && r.has(761) && r.has(741) &&
        found(r.seq(500, 0, {1645, 1402, 1166, 1298, 189, 1402})) && r.report(10275, 16))
        return r.status;
    // 9.
    if (found(p = r.seq(400, 1000, {168, 1539, 468, 98, 1525, 664, 254, 1407, 1407, 1685, 1036})) &&
        found(r.next(1444, p)) && found(r.next(1232, p)) && found(r.seq(400, p, {1172, 1685, 98})) &&
        r.report(10280, 16))
        return r.status;
    // 10.
    if (found(r.seq(60, 0, {593, 675})) && found(r.seq(400, 0, {851, 853, 1561, 656, 1407, 1645, 262, 451})) &&
        r.report(10289, 16))
        return r.status;
    // 11.
    if (found(p = r.seq(3000, 0, {189, 1539, 503, 1539, 503, 689})) && found(q = r.next(484, p)) &&
        found(r.seq(400, q, {851, 853, 1561, 656, 1407, 1645, 262, 1612})) && r.report(10290, 16))
        return r.status;
    // 12.
    if (len(S) < 500 && lw < 250 && r.scripts() <= 2 && found(r.find_word(S, 675)) && r.has(451) &&
        r.report(10291, 16))
        return r.status;
    // 13.
    if (in(len(S), 2001, 4999) && doc_script_first(r.D) && !doc_script_next(r.D) && r.has(1232, 0, 300) &&
        r.has(236, 0, 300) && r.has(1539, 0, 300) && r.has(189, 0, 300) && r.has_from(1625, lw - 70) &&
        r.has_from(1451, lw - 70) && r.report(30190, 28))
        return r.status;
    // 14.
    if (size < 400000 && in(lw, 1001, 9999) && found(p = r.seq(100, 0, {121, 853, 168, 168})) &&
        found(r.seq(150, p + 1, {121, 1664, 1539, 1664}))) {
        // Looks for a script element placed directly after the closing html tag. The flag also
        // ends the loop, so one such element is enough and the rule reports at most once however
        // many there are.
        bool between = false;
        for (n = r.first(TAG_SCRIPT); n && !between; n = r.tnext(n)) {
            // Either neighbour can be null at the ends of the document, so each pointer is tested
            // before its tag and type are read.
            HtmlNode* before = r.eprev(n);
            HtmlNode* after = r.enext(n);
            // The element before must be an html end tag and the one after a script end tag.
            // Checking the node type matters because start and end tags share the same tag id: a
            // script that follows an opening html tag must not match.
            between = before && r.tag(before) == TAG_HTML && r.node_type(before) == DOC_NODE_END_TAG && after &&
                      r.tag(after) == TAG_SCRIPT && r.node_type(after) == DOC_NODE_END_TAG;
        }
        if (between && r.report(30071, 17)) return r.status;
    }
    // 15.
    if (in(lw, 401, 6999) && r.has_all({846, 1077, 871}) && found(r.seq(200, 0, {643, 181})) &&
        r.report(30265, 17))
        return r.status;
    // 16.
    if (in(lw, 501, 1999) && found(r.seq(30, 0, {1494, 192})) && found(r.seq(50, 0, {851, 192, 809})) &&
        found(r.seq(10, 0, {503, 1543})) && r.report(30269, 17))
        return r.status;
    // 17.
    if (in(lw, 801, 1199) && r.cnt(1664) > 5 && r.cnt(1501) > 15 && r.has(1240) && r.report(30270, 17))
        return r.status;
    // 18.
    if (in(lw, 20001, 23999) && r.cnt(1501) > 40 && r.has(1060) && found(r.seq(300, 0, {1052, 601})) &&
        r.report(30271, 17))
        return r.status;
    // 19.
    if (found(r.seq(300, 0, {1708, 1306, 639, 1026})) && found(r.seq(100, 0, {1608, 1249})) &&
        (found(r.seq(100, 0, {512, 351, 189})) || found(r.seq(50, 0, {233, 820}))) && r.report(30275, 17))
        return r.status;
    // 20. Two ways, tried in this order.
    if (r.has(1083) || r.has(655)) {
        // The search covers only the last 1000 bytes, or the whole text when it is shorter: a
        // length of 1500 starts it at 500. Both ways below start from this position.
        s = lw < 1000 ? 0 : lw - 1000;
        // a, b and c are all bound to one stretch: c is searched from a and must come before b.
        // With a = 600 and b = 900 the distance of 300 fits the range. A hit for 205 in the 100
        // bytes after a rules this way out, and the second way is then still tried.
        const bool first_way =
            found(a = r.seq(100, s, {1645, 1521, 1416, 1144})) && found(b = r.seq(100, a, {851, 181})) &&
            in(b - a, 200, 500) && found(c = r.seq(200, a, {1217, 1457, 1083})) && c < b &&
            !r.d2in(205, clipped(W, a, a + 100));
        // True for either way, since the first result is its first term; that is why one report
        // below serves both. The second way is looser: its sequences need not follow one another,
        // and apart from word 173, which is searched from d, each part may lie anywhere from s on.
        const bool second_way =
            first_way ||
            (found(d = r.seq(1000, s, {1501, 1645, 1521})) && (r.has_from(1416, s) || r.has_from(173, d)) &&
             r.has_from(1144, s) && found(r.seq(1000, s, {1217, 1457, 655})) &&
             found(r.seq(1000, s, {851, 181})));
        if (second_way && r.report(30276, 17)) return r.status;
    }
    if (r.has(731) && r.has(693)) {
        // Rules 21 to 24 all search from this start, which leaves the last 22000 bytes of a longer
        // text: a length of 30000 starts them at 8000. They differ only in their words and in the
        // first number given to seq.
        s = lw < 22000 ? 0 : lw - 22000;
        // 21.
        if (found(r.seq(300, s, {1702, 25, 1387})) && r.report(30277, 17)) return r.status;
        // 22.
        if (found(r.seq(300, s, {1702, 590, 1387})) && r.report(30278, 17)) return r.status;
        // 23.
        if (found(r.seq(100, s, {1702, 590, 351})) && r.report(30302, 17)) return r.status;
        // 24.
        if (found(r.seq(300, s, {1702, 626, 1387})) && r.report(30279, 17)) return r.status;
    }
    // 25.
    if (size < 40000 && found(r.seq(30, 0, {1591, 1636})) && r.report(30283, 17)) return r.status;
    // 26.
    if (r.cnt(672) >= 3 && found(r.seq(50, 0, {298, 1516, 146})) && found(r.seq(30, 0, {701, 321, 1002})) &&
        r.report(30285, 17))
        return r.status;
    // The guard sets i, from which rules 27 to 29 all go on. Word 1489 must occur at least four
    // times before the sequence is tried.
    if (r.cnt(1489) >= 4 && found(i = r.seq(100, 0, {1489, 1702, 1708, 734}))) {
        // The sum is not limited to the stretch from i to f; it is only weighed against that
        // stretch. For f - i = 3000 it must be above 1500.
        t = H['x'] + H['0'] + H[','] + H[0x22];
        // The sequence may be missing, and that decides between the rules: 27 and 28 need f, and
        // 29 applies only without it. Together with the test of holds27 this means that at most
        // one of the three conditions can hold for a text.
        f = r.seq(100, i, {1489, 710, 189});
        // 27.
        const bool holds27 = found(f) && lw > 1000 && (f - i) / 2 < t && r.has(484, i, f);
        if (holds27 && r.report(30292, 17)) return r.status;
        // 28. Only when rule 27 did not hold (a suppressed 27 still skips it).
        if (!holds27 && found(f) && f - i > lw / 2 && (f - i) / 2 < t && r.report(30293, 17)) return r.status;
        // 29.
        if (!found(f) && found(r.seq(100, i, {298, 710, 189})) && r.report(30295, 17)) return r.status;
    }
    // 30.
    if (lw > 500 && r.has(236) && r.has(25) && r.cnt(462) >= 3 &&
        found(p = r.seq(100, 0, {1139, 728, 822, 1702, 25})) && found(r.seq(60, p, {1362, 1536})) &&
        r.report(30296, 17))
        return r.status;
    // 31.
    if (r.has(666) && r.has(236) && found(p = r.seq(60, 0, {1139, 1702, 25})) && r.has_from(1387, p) &&
        found(r.seq(70, p, {731, 565})) && r.report(30298, 17))
        return r.status;
    // 32.
    if (found(p = r.seq(100, 0, {1685, 1702, 1303})) && r.has_from(29, p) && found(r.seq(50, p, {827, 512, 189})) &&
        found(r.seq(100, p, {1362, 1539, 236})) && found(r.seq(50, p, {1685, 1620, 1702})) &&
        r.report(30299, 17))
        return r.status;
    // 33.
    if (lw > 500 && found(i = r.seq(60, 0, {1139, 1702, 690})) && found(g = r.next(666, i)) &&
        r.has(1451, i, g) && found(r.seq(100, i, {731, 1515, 1362})) &&
        ((lw < 1000 && H[','] > 100) || (lw > 1000 && H[','] > (g - i) / 4)) && r.report(30300, 17))
        return r.status;
    // 34.
    if (lw > 1500 && H[','] > 400 && r.has(666) && r.has(236) && found(p = r.seq(60, 0, {1139, 1702, 69})) &&
        found(r.seq(100, p, {731, 1515, 1362})) && r.report(30301, 17))
        return r.status;
    // 35.
    if (lw > 1000 && H['!'] > 400 && found(b = r.next(1514)) && found(a = r.seq(100, 0, {189, 1702, 1139, 177})) &&
        a < b && r.has(1625, a, b) && r.has(1608, a, b) && r.has(484, a, b) && r.report(30304, 17))
        return r.status;
    // 36.
    if (lw > 300 && found(i = r.seq(60, 0, {1139, 1702, 25})) && found(g = r.next(666, i)) && r.has(236, 0, g) &&
        found(r.seq(70, i, {731, 565})) && g - i < 2000 && r.report(30305, 17))
        return r.status;
    // 37.
    if (found(a = r.seq(100, 0, {1645, 1521, 1416, 1144})) && found(b = r.seq(100, a, {851, 181})) && b > a &&
        b - a < 1000 && found(r.seq(1000, a, {1217, 1457, 1083})) && r.cnt(1083, a, b) >= 2 && b - a > 100 &&
        !r.d2in(205, clipped(W, a, a + 100)) && r.report(30306, 17))
        return r.status;
    // 38.
    if (in(lw, 7001, 29999) && r.has(835) && r.cnt(189) < 5 && r.cnt(835) < 10 && r.cnt(168) < 50 &&
        found(p = r.seq(50, 0, {121, 761, 741})) && p < lw - 1000 && repeated_blocks(W, p, lw - 1000) &&
        r.report(30307, 17))
        return r.status;
    // 39.
    if (lw < 1000 && r.cnt(968) >= 2 && r.cnt(842) >= 3 && found(a = r.seq(50, 0, {842, 1494})) &&
        found(b = r.seq(50, 0, {325, 968, 809})) && r.has(152, a, b) && found(r.seq(50, a, {470, 1217, 1457})) &&
        r.report(30308, 17))
        return r.status;
    // 40.
    if (found(a = r.seq(50, 0, {1494, 470})) && found(b = r.seq(50, a, {778, 1521})) && b - a < 500 &&
        b < size / 4 && r.has(152, a, b) && r.has(1144, a, b) && r.report(30309, 17))
        return r.status;
    // 41.
    if (in(lw, 1501, 39999) && r.has(811) && found(a = r.seq(100, 0, {853, 298, 744, 853})) &&
        found(b = r.seq(100, a, {181, 1052, 809, 811})) && r.cnt(853, a, b) >= 4 && r.cnt(1052, a, b) >= 6 &&
        r.cnt(181, a, b) >= 6 && found(c = r.seq(100, a, {1139, 1669, 1315})) &&
        found(r.seq(100, c, {903, 21, 809})) && found(r.seq(100, b, {811, 325, 1412, 740})) &&
        r.report(30311, 17))
        return r.status;
    // 42.
    if (lw < 1000 && r.has(811) && found(p = r.seq(100, 0, {181, 1052, 809, 811})) && r.cnt(1052, 0, p) >= 3 &&
        r.cnt(181, 0, p) >= 3 && found(c = r.seq(100, 0, {1139, 1669, 1315})) &&
        found(r.seq(100, c, {903, 21, 809})) && r.report(30312, 17))
        return r.status;
    // 43.
    if (size > 1500 && found(a = r.seq(100, 0, {782, 1263, 1494, 152})) && found(b = r.seq(50, a, {597, 1720})) &&
        b < 1500 && b > a && r.cnt(1312, a, b) == 2 && (d = b - a, true) && found(r.seq(d, a, {152, 1217, 1457})) &&
        found(c = r.seq(d, a, {635, 1312})) && found(r.seq(b - c, c, {913, 1144, 801, 597})) &&
        r.report(30315, 17))
        return r.status;
    // Rules 44 to 46 weigh H against the distance between two sequences. For b - a = 1800 rule 44
    // needs t above 600, rule 45 more than 300 commas and rule 46 more than 450 exclamation marks.
    // Each also has a fixed minimum, which decides when the distance is short. b > a is tested
    // first, because a negative distance would make the share meaningless.
    if (lw > 500 && r.has(25)) {
        // 44.
        if (found(a = r.seq(100, 0, {1232, 1584, 25})) && found(b = r.seq(80, a, {236, 1172, 734})) && b > a &&
            r.has(1708, a, b) && r.has(734, a, b) && (t = H[','] + H[0x22]) > 400 && t > (b - a) / 3 &&
            r.report(30318, 17))
            return r.status;
        // 45.
        if (r.has(236) && found(a = r.seq(100, 0, {1139, 1702, 25, 822})) && found(b = r.seq(60, a, {1362, 1020})) &&
            b > a && r.cnt(822, 0, b) >= 2 && H[','] > 100 && H[','] > (b - a) / 6 && r.report(30319, 17))
            return r.status;
        // 46.
        if (found(a = r.seq(100, 0, {236, 1020})) && found(b = r.seq(100, a, {503, 25, 1702, 462})) && b > a &&
            H['!'] > 300 && H['!'] > (b - a) / 4 && r.report(30320, 17))
            return r.status;
    }
    // Rules 47 and 48 ask for commas above a quarter of the distance: for b - a = 1000 it takes
    // 251. There is no fixed minimum as in the group before, so over a short distance a few commas
    // are enough.
    if (lw > 500 && r.has(1120)) {
        // 47.
        if (found(a = r.seq(150, 0, {1044, 1562, 1232, 1120})) && found(b = r.seq(100, a, {731, 1515})) && b > a &&
            H[','] > (b - a) / 4 && r.report(30321, 17))
            return r.status;
        // 48.
        if (found(a = r.seq(150, 0, {1451, 1562, 1232, 1120})) && found(b = r.seq(100, a, {1599, 1515})) && b > a &&
            H[','] > (b - a) / 4 && r.report(30322, 17))
            return r.status;
    }
    // 49.
    if (lw > 1500 && r.has(1514) && (t = H['_'] + H['!'], true) && found(a = r.seq(100, 0, {189, 1232, 1198})) &&
        found(b = r.seq(150, a, {1451, 236, 1514})) && b > a && t > (b - a) / 4 && r.report(30323, 17))
        return r.status;
    // 50.
    if (in(lw, 1501, 3999) && r.has(62) && found(a = r.seq(50, 0, {1702, 62, 189})) &&
        found(b = r.seq(150, a, {1539, 1562, 1515, 402})) && b > a && H[','] > (b - a) / 4 && r.report(30324, 17))
        return r.status;
    // Rules 51 and 52 differ only in the word that sets a. Both look back over the 300 bytes
    // before b, so b > 300 has to be tested before those searches, or their start would fall to
    // zero or below.
    if (lw > 4000 && r.has(1259)) {
        // 51.
        if (found(a = r.next(562)) && found(b = r.seq(50, a, {1232, 189, 236, 1259})) && b > a && b > 300 &&
            r.has(1451, b - 300, b) && r.has(1172, b - 300, b) && H[','] > (b - a) / 4 && r.report(30327, 17))
            return r.status;
        // 52.
        if (found(a = r.next(1074)) && found(b = r.seq(50, a, {1232, 189, 236, 1259})) && b > a && b > 300 &&
            r.has(1451, b - 300, b) && r.has(1172, b - 300, b) && H[','] > (b - a) / 4 && r.report(30329, 17))
            return r.status;
    }
    // 53. Graded by the last sequence.
    if (lw > 10000 && found(p = r.next(1227)) && found(r.seq(60, 0, {1139, 337, 1702, 189, 1387})) && p > 1 &&
        H[','] > lw / 6 && H['0'] + H[','] > lw / 3 &&
        r.report(found(r.seq(100, 0, {168, 818, 236, 656})) ? Outcome{30335, 28} : Outcome{30336, 28}))
        return r.status;
    // 54.
    if (lw > 20000 && found(a = r.next(356)) && found(b = r.next(133, a)) && b > a + 20000 && digits > 20000 &&
        found(c = r.seq(50, b, {980, 1391, 58})) && found(d = r.seq(40, c, {1208, 790, 1544, 448})) &&
        found(e = r.seq(40, d, {1208, 790, 66, 448})) && found(r.seq(30, e, {164, 790, 66})) &&
        r.report(30340, 28))
        return r.status;
    // 55.
    if (in(size, 5001, 5999) && (found(p = r.next(1069)) || found(p = r.next(575))) && r.count_from(1615, p) >= 4 &&
        found(q = r.seq(15, p, {1589, 407, 1006})) && q < p + 30 && found(r.seq(70, q, {1494, 1615, 379})) &&
        r.report(30342, 28))
        return r.status;
    // 56-57. One guard, then at most the first four p elements, rule 56 before rule 57 on each.
    if (in(lw, 301, 699) && r.elements() < 20 && found(a = r.seq(50, 0, {168, 1387})) &&
        found(b = r.seq(70, a, {298, 1625, 134})) && H['x'] + H[0x5C] > (b - a) / 4 &&
        found(r.seq(70, a, {1608, 189}))) {
        // k counts the elements visited and not those that qualify: the loop header raises it
        // after a continue as well. The walk therefore ends after four p elements even if none was
        // looked at closely.
        k = 0;
        for (n = r.first(TAG_P); n && k < 4; n = r.tnext(n), ++k) {
            // The element must be a start tag with another p element on each side, so the first
            // one is passed over but still uses up one of the four turns. It must also end within
            // the last 115 bytes of S: for a length of 600, r.end(n) has to be at least 486. The
            // null tests here protect the use of the next element below.
            if (r.node_type(n) != DOC_NODE_START_TAG || !r.tnext(n) || !r.tprev(n) || r.end(n) <= len(S) - 115)
                continue;
            // The distance from the end of this tag to the start of the next p element. If the tag
            // ends at 500 and the next one starts at 540, m is 40, the exact value rule 56 asks
            // for; rule 57 asks for 17.
            m = r.off(r.tnext(n)) - r.end(n);
            // 56.
            if (r.has(168, 0, 10) && m == 40 && r.text(n, &v) && found(r.find_word(v, 259))) {
                // Once the condition of rule 56 has held, the walk is over even when report
                // answers false. Neither rule 57 nor a later element is then tried; rule 57 ends
                // the walk in the same way.
                if (r.report(30344, 28)) return r.status;
                break;
            }
            // 57.
            if (r.has(168, 0, 30) && r.first(TAG_A) && m == 17 && r.text(n, &v) && found(r.find_word(v, 1402)) &&
                !found(r.seq(15, lw - 30, {1030, 1529}))) {
                if (r.report(30345, 28)) return r.status;
                break;
            }
        }
    }
    // 58. Graded by where the last sequence ends.
    if (r.cnt(1448) > 5 && r.has(220) && found(a = r.seq(40, 0, {1448, 1584, 1521})) &&
        found(b = r.seq(30, a, {433, 181, 1448})) && b > a && b - a < 1000 &&
        found(c = r.seq(30, a, {1448, 1217, 1457})) && c < b && found(d = r.next(635, c)) && d + 14 < lw &&
        found(r.find_bytes(clipped(W, d + 4, d + 14), "'-")) && found(r.find_bytes(clipped(W, d + 4, d + 14), "em"))) {
        // e may be missing, so it is tested before the comparison. For b = 900 a sequence found at
        // 950 gives the first outcome, while one at 1000 or later, or none at all, gives the
        // second. The rule reports in both cases; only the outcome differs.
        e = r.seq(30, d, {1444, 1308, 220});
        if (r.report(found(e) && e < b + 100 ? Outcome{30346, 28} : Outcome{30347, 28})) return r.status;
    }
    // 59.
    if (r.has(24) && r.has(1671) && found(a = r.seq(40, 0, {1645, 1521})) &&
        found(b = r.seq(40, a, {325, 1671, 181})) && b > a + 300 && found(c = r.seq(25, a, {470, 1217, 1457})) &&
        found(d = r.seq(35, c, {821, 1354, 512, 24})) && d < b && r.report(30349, 28))
        return r.status;
    // 60.
    if (r.has(1055) && r.has(165) && found(a = r.seq(100, 0, {1645, 181, 1055})) && a > 50 &&
        found(r.find_bytes(clipped(W, a - 15, a), "-012/5"))) {
        // The sum is used only when both the sequence at b and the later one at c are found.
        // Without them the rule rests on its words alone.
        t = H[','] + digits;
        b = r.seq(100, a, {1362, 298});
        // Starts as true because the sequence at b is optional: when it is missing, nothing below
        // can turn the rule down on account of its range.
        bool range = true;
        // The range for the four words runs to the end of W unless a closing sequence at c
        // shortens it.
        e = lw;
        if (found(b)) {
            // Once b is found the rule becomes stricter: b must lie more than 50 bytes before the
            // end, which also keeps the 30-byte window inside W, and that window must hold the
            // given bytes.
            range = b + 50 < lw && found(r.find_bytes(clipped(W, b, b + 30), "-145+"));
            if (range && found(c = r.seq(100, b, {1539, 826}))) {
                // Half the distance must stay below the sum: with a = 100 and c = 2100, t has to
                // be above 1000. If c is not found this test is skipped and the range stays open
                // to the end.
                range = (c - a) / 2 < t;
                e = c;
            }
        }
        // range is tested first, so e is used only when the tests above have let the stretch
        // stand. All four words must then lie between a and e.
        if (range && r.has(98, a, e) && r.has(1444, a, e) && r.has(189, a, e) && r.has(236, a, e) &&
            r.report(30350, 28))
            return r.status;
    }
    // 61.
    if (lw > 1500 && r.has_all({388, 880, 747}) && found(a = r.seq(20, 0, {388, 1487}))) {
        // Like the other sums this one is not limited to the stretch it is compared with. Only the
        // form of the rule that has a closing sequence uses it.
        t = H['v'] + H['.'] + digits;
        b = r.seq(60, a, {298, 1625, 236, 121});
        // Whether b was found selects one of two forms, and there is no way back: a b within 2000
        // bytes of a fails the rule and does not fall through to the second form. With a = 100 and
        // b = 2500, t must be above 1200 and the three words must lie between them. Without b more
        // than 1500 bytes must follow a, so the 300-byte window searched for the two words is sure
        // to lie inside W.
        const bool holds = found(b) ? b > a + 2000 && (b - a) / 2 < t && r.has(997, a, b) && r.has(98, a, b) &&
                                          r.has(1451, a, b)
                                    : lw > a + 1500 && r.has(997, a, a + 300) && r.has(98, a, a + 300);
        if (holds && r.report(30351, 28)) return r.status;
    }
    // Reached when no rule ended the function. It returns r.status and not a plain STATUS_OK, so a
    // status kept along the way, such as that of a fragment's parse, still reaches the caller.
    return r.status;
}
