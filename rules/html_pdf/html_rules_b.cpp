// HTML rule set B (rules_html_set2): the second rule function of the HTML rule set. Word chains
// in the joined script text, the order and node states of the page's elements, the src URLs of
// script elements, attribute values and element texts, and a few byte scans. Every window is one
// unsigned comparison (in_u); every class reported is definite, so the first report the host
// keeps ends the set. The document is not required: without one every document term answers
// null, 0 or false and the rules that need it do not hold.
#include "module/char_class.h"
#include "rules/html_pdf/html_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/text_helpers.h"
#include "text/word_matcher.h"

namespace {

// Tag ids in the numbering that doc_node_tag_id answers with and that r.first and r.present take.
// A changed value would make a rule quietly look for another element, with no error.
enum : i32 {
    TAG_APPLET = 6,
    TAG_BODY = 16,
    TAG_BUTTON = 18,
    TAG_DIV = 29,
    TAG_HEAD = 45,
    TAG_HTML = 47,
    TAG_META = 66,
    TAG_P = 78,
    TAG_SCRIPT = 91,
    TAG_SPAN = 97,
    TAG_TABLE = 103,
    TAG_TITLE = 110,
};

// Attribute ids for r.attr and r.val. They are numbered apart from the tag ids, so the two sets
// must not be mixed in a call.
enum : i32 {
    ATTR_ARCHIVE = 10,
    ATTR_CODE = 28,
    ATTR_ID = 62,
    ATTR_LANGUAGE = 67,
    ATTR_SRC = 133,
    ATTR_STYLE = 136,
};

// The one scheme id that http_without_query lets through; a URL with any other id fails there.
constexpr i32 SCHEME_HTTP = 3;

// E exists and has the tag (any node state).
bool is_tag(const HtmlNode* e, i32 tag) { return e && doc_node_tag_id(e) == tag; }
// tag:type, E exists with the tag in that node state.
bool is_node(const HtmlNode* e, i32 tag, i32 type) { return is_tag(e, tag) && doc_node_type(e) == type; }
// Either node state passes, so an opening and a closing script record both count. Rules that care
// which one they have call is_node instead.
bool is_script(const HtmlNode* e) { return is_tag(e, TAG_SCRIPT); }
// Null gives false here and in is_start, so the result of a step through the elements can be
// passed in without its own test.
bool is_end(const HtmlNode* e) { return e && doc_node_type(e) == DOC_NODE_END_TAG; }
bool is_start(const HtmlNode* e) { return e && doc_node_type(e) == DOC_NODE_START_TAG; }

// A span holds w (a missing span holds nothing).
bool holds(const RuleContext& r, const ByteSpan* x, i32 w) { return x && r.contains(*x, w); }
// A missing span counts as empty, while holds treats a missing span as a failure. This is what
// lets a URL with no query at all through http_without_query.
bool is_empty(const ByteSpan* x) { return !x || x->length == 0; }

// A URL with the web scheme and no query.
bool http_without_query(const HtmlUrl* u) {
    // The null test comes first, so a missing URL fails before its scheme or query is asked for.
    // Callers rely on this and pass the result of r.url unchecked.
    return u && doc_url_scheme_id(u) == SCHEME_HTTP && is_empty(doc_url_query(u));
}

// The bytes of X below 0x80 that are decimal digits or one of the extra bytes.
i32 digits_or(const ByteSpan& x, const char* extra) {
    // A span without data counts as 0, whatever its length says.
    if (!x.data) return 0;
    i32 n = 0;
    for (u32 i = 0; i < x.length; ++i) {
        const u8 c = x.data[i];
        // Bytes of 0x80 and above are dropped before char_is is asked, and no extra byte can bring
        // them back.
        if (c >= 0x80) continue;
        bool counted = char_is(c, CHAR_DIGIT);
        // The loop stops as soon as the byte is counted, so a byte adds at most 1 even if it is a
        // digit and also stands in the extra list, or is listed twice.
        for (const char* e = extra; !counted && *e; ++e) counted = c == static_cast<u8>(*e);
        n += counted;
    }
    return n;
}

// The anchors of rules 63 and 64: a, then r and j (the same chain twice), then d; d must be
// found and the first 809 of the text must fall twice up to d.
struct ChainAnchors {
    // Positions in the working text, filled in together by chain_anchors. Rules 63 and 64 go on
    // from j, where their byte window starts.
    i32 a, r, j, d;
};

// The output is written once all four searches succeed, but the last line can still answer false
// after that. The caller may use the anchors only when the result is true.
bool chain_anchors(const RuleContext& r, ChainAnchors* out) {
    i32 a = r.seq(30, 0, {1232, 473});
    // The second pair is tried only when the first is missing, so a match of the first pair wins
    // even if the second would match earlier in the text.
    if (!found(a)) a = r.seq(30, 0, {1232, 1584});
    if (!found(a)) return false;
    const i32 q = r.seq(30, a, {1455, 388, 1036, 1702});
    if (!found(q)) return false;
    const i32 j = r.seq(30, q, {1455, 388, 1036, 1702});
    if (!found(j)) return false;
    const i32 d = r.seq(70, j, {809, 1444, 1539});
    if (!found(d)) return false;
    *out = ChainAnchors{a, q, j, d};
    // The bound on j keeps the repeated chain within the first 1024 bytes, which leaves the
    // callers room for a window of fixed size after it.
    return r.count(809, 0, d) == 2 && j < 1024;
}

// Rule 12: the last script record's element follows the end of the page, and its gap to the next
// script element bounds where the chain 1494 853 is looked for near the end of the text.
bool last_script_gap(RuleContext& r) {
    const i32 L = len(r.W);
    // 12.1
    HtmlNode* e = doc_script_element(doc_script_last(r.D));
    // The element just before the last script must be the closing html tag, so a script inside the
    // page ends the rule here.
    if (!is_node(r.eprev(e), TAG_HTML, DOC_NODE_END_TAG)) return false;
    HtmlNode* n = r.tnext(e);
    if (!n) return false;
    // The distance from the end of the script's own tag to the start of the next script record.
    // For a script followed by its closing tag this is the size of its body.
    const i32 gap = r.off(n) - r.end(e);
    if (gap >= 14000) return false;
    // The start of the last gap bytes of the text. With L = 1000 and gap = 300 it is 700. The gap
    // is measured on element offsets and can exceed L, in which case the clamp gives 0.
    const i32 tail = max_of(0, L - gap);
    // 12.2 the start position
    const i32 percent = r.H['%'];
    // The default start. It stays in use when there are few percent signs, and also when twice
    // their count reaches the gap or the text length.
    i32 a = tail;
    // With 20 percent signs or fewer the start is not moved, but word 981 or more than ten of word
    // 1105 must then be present somewhere in the text.
    if (percent <= 20) {
        if (!r.has(981) && r.count(1105) <= 10) return false;
    } else if (2 * percent < gap && 2 * percent < L) {
        // Moves the start forward by two bytes for each percent sign, then back by ten as a
        // margin. With L = 1000, gap = 600 and percent = 50, tail is 400 and a becomes 500, then
        // 490. With L = 100, gap = 1000 and percent = 30 it is -840, the negative start handled
        // below.
        a = L + 2 * percent - gap;
        if (a > 10) a -= 10;
    }
    // 12.3 a negative start finds nothing, and the tail is searched instead
    i32 t = r.seq(50, a, {1494, 853});
    // When a was left equal to tail this repeats the same search and changes nothing; it matters
    // only when the percent count moved the start.
    if (!found(t)) t = r.seq(50, tail, {1494, 853});
    if (!found(t)) return false;
    // 12.4
    const bool strong = r.has_from(236, t) || r.has_from(1521, t) || r.has_from(1127, t) ||
                        r.count_from(853, t) > 5;
    // 12.5
    if (strong) return true;
    // Without a strong word the chain must begin in the last 49 bytes: for L = 1000, t must be at
    // least 951.
    if (L - t >= 50) return false;
    // Any one of these words is enough. They are looked for from tail, not from t, so they may
    // stand before the chain.
    for (const i32 w : {189, 1285, 236, 1196, 1387})
        if (r.has_from(w, tail)) return true;
    return false;
}

// Rule 35's element conditions.
bool body_script_frame(const RuleContext& r) {
    HtmlNode* b = r.first(TAG_BODY);
    HtmlNode* x = r.enext(b);
    // The element right after the opening body must be a script with content; one without a child
    // node fails.
    if (!is_script(x) || !r.child(x)) return false;
    HtmlNode* before = r.eprev(b);
    // Two elements must come before the body, and the farther one must not be a script. A page
    // with fewer elements ahead of the body fails.
    if (!before || !r.eprev(before) || is_script(r.eprev(before))) return false;
    // The next body record has to be the closing one, and it must have an element before it, which
    // the gap test below looks at.
    HtmlNode* e = r.tnext(b);
    if (!is_end(e) || !r.eprev(e)) return false;
    HtmlNode* x2 = r.tnext(x);
    // The script record after x must exist and be the last one, so no further script may follow
    // the one that opens the body.
    if (!x2 || r.tnext(x2)) return false;
    // The distance between the ends of the last script record and of the closing body tag, so it
    // includes the closing body tag itself.
    const i32 gap = r.end(e) - r.end(x2);
    // If something other than a script stands right before the closing body tag, at most 99 bytes
    // may separate the two ends.
    if (!is_script(r.eprev(e)) && gap > 99) return false;
    if (!is_tag(r.enext(e), TAG_HTML)) return false;
    // A page of ten elements or fewer passes whatever the gap; from eleven on the gap must be at
    // least 6.
    return r.elements() < 11 || gap > 5;
}

// Rule 36's element conditions.
bool body_script_close(const RuleContext& r) {
    HtmlNode* e = r.first(TAG_SCRIPT);
    // A language attribute on the first script rules the page out, whatever its value.
    if (!e || r.attr(e, ATTR_LANGUAGE)) return false;
    if (!is_tag(r.eprev(e), TAG_BODY)) return false;
    HtmlNode* n = r.tnext(e);
    if (!is_end(n)) return false;
    // The element before the script is known to be a body by now, so this steps from that body to
    // the next body record, normally its closing tag.
    HtmlNode* body_next = r.tnext(r.eprev(e));
    // A body record that ends before the script gives a negative difference, which the unsigned
    // window rejects together with distances above 2099.
    if (!body_next || !in_u(r.end(body_next) - r.end(n), 11, 2099)) return false;
    HtmlNode* h = r.enext(body_next);
    // The html record must follow directly, and it must end less than 100 bytes after the body
    // record does.
    return is_tag(h, TAG_HTML) && r.end(h) - r.end(body_next) < 100;
}

// Rule 38: the last script record, reached by walking the records from the first.
bool last_record_text(const RuleContext& r, ByteSpan* out) {
    bool any = false;
    // Each pass overwrites the output, so the last record's text remains, even if it is empty.
    // With no records the output is left untouched and the answer is false.
    for (ScriptWalk b(r); b.next();) {
        *out = b.text;
        any = true;
    }
    return any;
}

// Rule 50.2: the last script element among the last element and the four before it.
HtmlNode* late_script(const RuleContext& r) {
    HtmlNode* x = doc_element_last(r.D);
    // Steps backwards from the end, so the script nearest the end wins. For a page closing with
    // script, body and html end tags it is found at k = 2. Fewer than five elements simply end the
    // loop early.
    for (i32 k = 0; k < 5 && x; ++k, x = r.eprev(x))
        if (is_script(x)) return x;
    return nullptr;
}

// Rule 60: the 2000 elements after D all exist and are div, p or span elements.
bool block_elements_follow(const RuleContext& r, HtmlNode* d) {
    if (!d) return false;
    // The walk starts at D, but D itself is neither counted nor tested. D and its 2000 followers
    // make 2001 elements, which is the lower bound that rule 60 puts on the element count.
    HtmlNode* e = d;
    for (i32 k = 0; k < 2000; ++k) {
        e = r.enext(e);
        if (!e) return false;
        const i32 t = r.tag(e);
        // The node state is not looked at, so closing tags count towards the 2000 as well. One
        // element of another tag ends the walk.
        if (t != TAG_DIV && t != TAG_P && t != TAG_SPAN) return false;
    }
    return true;
}

// Rule 63 (A): the applet's archive ends in word 1683 and its code holds 1182, at 1 x 1.
bool applet_shape(const RuleContext& r) {
    HtmlNode* p = r.first(TAG_APPLET);
    ByteSpan v{nullptr, 0};
    if (!r.val(p, ATTR_ARCHIVE, &v) || len(v) <= 10) return false;
    // The same span was over 10 bytes before the seek and must be under 10 after it, so this
    // relies on seek_word shortening v. A longer copy must be taken first if the full value is
    // ever needed later.
    if (!r.seek_word(&v, 1683) || len(v) >= 10) return false;
    ByteSpan w{nullptr, 0};
    // The code value must be 11 to 39 bytes long; the length is taken here, before the seek at the
    // end changes w.
    if (!r.val(p, ATTR_CODE, &w) || !in_u(len(w), 11, 39)) return false;
    if (doc_element_width(r.D, p) != 1 || doc_element_height(r.D, p) != 1) return false;
    return r.seek_word(&w, 1182);
}

// Rule 63 (B): the first div has a short id and a style of 16 to 19 bytes with 242 then 852.
bool div_shape(const RuleContext& r) {
    HtmlNode* d = r.first(TAG_DIV);
    ByteSpan id{nullptr, 0};
    // The id must be present but may be as short as the value allows; the limit is four bytes.
    if (!r.val(d, ATTR_ID, &id) || len(id) >= 5) return false;
    ByteSpan v{nullptr, 0};
    if (!r.val(d, ATTR_STYLE, &v) || !in_u(len(v), 16, 19)) return false;
    return r.seek_words(&v, {242, 852});
}

// Rule 70: one-byte quoted strings after the first "[(" (or "[((") before a quote in the first
// quarter of the text, their bytes gathered (at most 48), and the chain 1451 1700 916 in them.
bool single_character_strings(const RuleContext& r) {
    // Both the search for the opening and the gathering of strings stop at this point. Rule 70
    // requires a text of at least 2049 bytes, so the quarter is 512 bytes or more.
    const i32 quarter = len(r.W) / 4;
    const u8* w = r.W.data;
    auto is_quote = [](u8 c) { return c == '\'' || c == '"'; };
    i32 open = -1;
    // The loop stops at the first opening found. Its bound keeps i + 2 inside the quarter, and the
    // form with two brackets tests i + 3 separately before reading it.
    for (i32 i = 0; i + 2 < quarter && open < 0; ++i) {
        if (w[i] != '[' || w[i + 1] != '(') continue;
        if (is_quote(w[i + 2]) || (i + 3 < quarter && w[i + 2] == '(' && is_quote(w[i + 3]))) open = i;
    }
    if (open < 0) return false;
    u8 gathered[48];
    i32 count = 0;
    const u8* end = w + quarter;
    // Starts at the bracket after '[', ahead of the first quote, so that the first string is taken
    // as a whole and its quote is not missed.
    const u8* from = w + open + 1;
    while (count < 48 && from < end) {
        i32 n = 0;
        // The code uses s as the first byte inside the quotes and n as the number of bytes up to
        // the closing quote.
        const u8* s = text_find_quoted(from, end, &n);
        if (!s) break;
        // Only strings of exactly one byte are gathered; empty and longer ones are stepped over
        // without ending the scan. From 'a', 'bc', 'd' the result is ad. The loop's test on count
        // keeps the write inside the 48 bytes.
        if (n == 1) gathered[count++] = s[0];
        const u8* close = s + n;
        if (close >= end - 1) break;
        // Goes on behind the closing quote. Starting on it would make it look like the opening of
        // a new string and put all later pairs out of step.
        from = close + 1;
    }
    // Fewer than 16 gathered bytes are not searched at all.
    if (count < 16) return false;
    // The span points into the local array, so it must not outlive this function; only the yes or
    // no of the search is returned.
    ByteSpan g{gathered, static_cast<u32>(count)};
    return r.seek_words(&g, {1451, 1700, 916});
}

// Rule 71.2 and 71.3: the run of name bytes after the first single quote from j, going on over
// joints whose third byte is '+'; a run that reaches the end of the text gives no report.
bool long_joined_string(const RuleContext& r, i32 j, i32 d) {
    const i32 L = len(r.W);
    const u8* w = r.W.data;
    // A negative j becomes L, so the quote search does not run and the next test answers false
    // without reading the text.
    i32 v = j < 0 ? L : j;
    while (v < L && w[v] != '\'') ++v;
    if (v >= L) return false;
    i32 k = v + 1;
    while (k < L) {
        const u8 c = w[k];
        if (c < 0x80 && char_is(c, CHAR_NAME)) {
            ++k;
            continue;
        }
        // Only the third byte is checked and six are skipped, with k + 5 < L keeping the step
        // inside the text. For a joint such as ' + 'a the step covers the closing quote, the
        // spaces, the plus, the opening quote and the a, and the run continues behind it.
        if (k + 5 < L && w[k + 2] == '+') {
            k += 6;
            continue;
        }
        break;
    }
    if (k >= L) return false;
    // d / 4 is compared with the position where the run ends, not with its length. The length,
    // joints and opening quote included, is measured against the whole text: in 10000 bytes a run
    // of 9000 gives 90 percent and passes.
    return k > v && k > d / 4 && pct(k - v, L) > 80;
}

}  // namespace

// Rules run in number order. Each tests its length windows early, leaves the dearer searches and
// element walks for later, and calls r.report last, so nothing is reported unless every condition
// held. A true answer from r.report ends the set with r.status; a false one lets the next rule
// run.
Status rules_html_set2(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    // A non-zero status here leaves before any text, count or element is read, since the rules
    // below depend on what this call prepares.
    if (Status s = r.require(RULE_NEEDS_COMMON)) return s;
    // Three sizes are used side by side and are not interchangeable: O is r.N, S is the length of
    // r.T and L the length of r.W. Starts such as L - 80 show that chain positions count in r.W.
    const i32 O = r.N;
    const i32 S = len(r.T);
    const i32 L = len(r.W);
    // Shared by many rules and not reset between them, so a value may be left over from an earlier
    // rule. Each rule has to assign one of these before it reads it, and the order of the terms in
    // its condition ensures that.
    i32 p = -1, q = -1, t = -1;

    // 1.
    if (S < 55000 && is_node(r.eprev(r.tnext(r.first(TAG_BODY))), TAG_APPLET, DOC_NODE_END_TAG) &&
        found(r.seq(400, 0, {1685, 1664, 1664, 1664, 1664, 484})) && r.H['k'] > 10800 &&
        r.report(30239, 28))
        return r.status;
    // 2.
    if (O < 100000 && in_u(L, 401, 599) && found(p = r.seq(30, 0, {1685, 1702, 1232})) &&
        found(q = r.seq(30, p + 1, {1685, 1702, 168})) &&
        found(r.seq(100, q + 1, {503, 298, 1625, 233})) && r.report(30013, 10))
        return r.status;
    // 3.
    if (O < 60000 && in_u(L, 4001, 59999) && found(p = r.seq(100, 0, {168, 491, 1664, 1664})) &&
        found(r.seq(200, p + 1, {853, 1539, 1562, 121, 853})) && r.report(30053, 17))
        return r.status;
    // 4.
    if (O < 10000 && in_u(L, 1001, 9999) && found(p = r.seq(100, 0, {168, 491, 1539, 1562})) &&
        found(r.seq(150, p + 1, {1232, 448, 657, 448, 1232, 448, 657})) && r.report(30056, 17))
        return r.status;
    // 5.
    if (O < 60000 && in_u(L, 4001, 59999) && r.count(1036) < 3 && r.count(168) < 10 &&
        found(p = r.seq(100, 0, {168, 491, 1664, 1664})) &&
        found(r.seq(300, p + 1, {1036, 853, 189, 853, 168, 491})) && r.report(30405, 17))
        return r.status;
    // 6. A script element with a web src between the end of the head and the body; the walk ends
    // at its report.
    if (O < 100000 && in_u(L, 901, 99999)) {
        for (HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
            HtmlAttribute* a = r.attr(e, ATTR_SRC);
            // The four elements must be neighbours: the closing head, this script, its closing
            // tag, the opening body. Anything in between moves the walk on to the next script.
            if (!a || !is_node(r.eprev(e), TAG_HEAD, DOC_NODE_END_TAG) ||
                !is_node(r.enext(e), TAG_SCRIPT, DOC_NODE_END_TAG) ||
                !is_node(r.enext(r.enext(e)), TAG_BODY, DOC_NODE_START_TAG))
                continue;
            const HtmlUrl* u = r.url(a);
            // The URL text must hold word 407 and must not hold word 128.
            if (!http_without_query(u) || holds(r, doc_url_text(u), 128) || !holds(r, doc_url_text(u), 407))
                continue;
            ByteSpan text{nullptr, 0};
            // The script must yield a text of its own as well as having a src; if own_text fails,
            // this script is skipped.
            if (!r.own_text(e, &text) || r.contains(text, 259)) continue;
            if (r.report(30059, 17)) return r.status;
            // Reached when the report did not end the set; the remaining scripts are not tried, so
            // the rule reports at most once.
            break;
        }
    }
    // 7.
    if (O < 10000 && in_u(L, 1001, 1999) && found(p = r.seq(60, 0, {1444, 187, 168, 491})) &&
        found(q = r.seq(150, p + 1, {1444, 1232, 1144, 240, 1648})) &&
        found(r.seq(100, q + 1, {152, 913, 776})) && r.report(30068, 17))
        return r.status;
    // 8. A script element after the end of the page with a short web src; the walk ends at its
    // report.
    if (O < 100000) {
        for (HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
            if (!is_node(r.eprev(e), TAG_HTML, DOC_NODE_END_TAG) ||
                !is_node(r.enext(e), TAG_SCRIPT, DOC_NODE_END_TAG))
                continue;
            const HtmlUrl* u = r.url(r.attr(e, ATTR_SRC));
            // The path may be at most nine bytes long, and an empty one passes.
            if (!http_without_query(u) || len(doc_url_path(u)) >= 10) continue;
            const ByteSpan* text = doc_url_text(u);
            // Word 1113 must be in the URL, and each of the other three excludes it.
            if (!holds(r, text, 1113) || holds(r, text, 128) || holds(r, text, 828) || holds(r, text, 395))
                continue;
            if (r.report(30077, 17)) return r.status;
            break;
        }
    }
    // 9. A script element after the end of the page whose short web src was read with decode
    // events; the walk ends at its report.
    if (O < 100000) {
        for (HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
            HtmlAttribute* a = r.attr(e, ATTR_SRC);
            // The opening and closing script tags must start less than 300 bytes apart. That
            // distance covers the opening tag with its src as well as any content.
            if (!a || !is_node(r.eprev(e), TAG_HTML, DOC_NODE_END_TAG) ||
                !is_node(r.enext(e), TAG_SCRIPT, DOC_NODE_END_TAG) || r.off(r.enext(e)) - r.off(e) >= 300)
                continue;
            const HtmlUrl* u = r.url(a);
            const ByteSpan* text = doc_url_text(u);
            // Together with the upper limit below, the URL text must be 4 to 59 bytes long.
            if (!http_without_query(u) || len(text) <= 3) continue;
            const i32 decodes = doc_attribute_decode_count(a);
            if (decodes <= 0) continue;
            // Word 128 is tolerated only when nearly the whole URL was decoded. For a text of 30
            // bytes, 20 decode events are skipped and 21 pass; below ten bytes the bound is
            // negative and one event is enough.
            if (holds(r, text, 128) && decodes <= len(text) - 10) continue;
            if (holds(r, text, 975) || len(text) >= 60) continue;
            // The element behind the closing tag: the page may end there, or another script may
            // follow, but nothing else.
            HtmlNode* after = r.enext(r.enext(e));
            if (after && !is_script(after)) continue;
            if (r.report(30078, 17)) return r.status;
            break;
        }
    }
    // 10.
    if (O < 100000 && in_u(L, 201, 99999)) {
        HtmlNode* e = r.first(TAG_SCRIPT);
        // Unlike the rules above, this one looks at the first script alone: it must be closed and
        // followed at once by the opening html tag, so it stands ahead of the page.
        if (is_node(r.enext(e), TAG_SCRIPT, DOC_NODE_END_TAG) &&
            is_node(r.enext(r.enext(e)), TAG_HTML, DOC_NODE_START_TAG) && !r.attr(e, ATTR_LANGUAGE)) {
            const HtmlUrl* u = r.url(r.attr(e, ATTR_SRC));
            const ByteSpan* text = doc_url_text(u);
            if (http_without_query(u) && holds(r, text, 407) && !holds(r, text, 720) &&
                !holds(r, text, 364) && !holds(r, doc_url_file_name(u), 264) && r.report(30079, 17))
                return r.status;
        }
    }
    // 11.
    if (in_u(L, 201, 99999) && found(p = r.seq(50, 0, {168, 853})) &&
        (found(r.seq(350, p + 1, {468, 1625, 853, 1407})) || found(r.seq(390, 0, {468, 1625, 853, 976}))) &&
        doc_element_hidden_by_style(r.D, r.first(TAG_BUTTON), r.matcher) && r.report(30088, 17))
        return r.status;
    // 12.
    if (O < 100000 && last_script_gap(r) && r.report(30093, 17)) return r.status;
    // 13.
    {
        i32 d = -1, b = -1;
        // b is the first 189 looked for from d, and the two counts cover just the stretch between
        // them. A second 717 or 1608 in that stretch fails the rule, while one outside it does not
        // matter.
        if (in_u(L, 201, 99999) && found(d = r.seq(100, 0, {484, 254, 491, 1031})) &&
            found(b = r.next(189, d)) && in_u(b - d, 400, 800) && r.count(717, d, b) == 1 &&
            r.count(1608, d, b) == 1 && r.report(30094, 17))
            return r.status;
    }
    // 14. The last of the single-word alternatives holds whenever 443 occurs.
    if (in_u(L, 101, 1999) && is_script(doc_element_last(r.D)) &&
        found(p = r.seq(40, 0, {1494, 853, 152})) &&
        (found(r.seq(7, p + 1, {715, 577})) || found(r.seq(7, 0, {715, 1111})) ||
         found(r.seq(10, 0, {443}))) &&
        r.report(30095, 17))
        return r.status;
    // 15.
    if (in_u(L, 101, 24999) && found(p = r.seq(80, 0, {1494, 853, 657, 168, 1685})) &&
        found(r.seq(300, p + 1, {484, 298, 1407, 236, 1494})) && r.report(30098, 17))
        return r.status;
    // 16.
    if (in_u(L, 101, 1999) && found(r.seq(700, 0, {393, 1391, 1104, 206, 1685, 318, 1104, 516})) &&
        r.report(30099, 17))
        return r.status;
    // 17.
    if (in_u(L, 101, 5999) && found(r.seq(300, 0, {573, 1095, 1425, 1144, 1544, 1152})) &&
        r.report(30101, 17))
        return r.status;
    // 18.
    if (in_u(L, 101, 97999) && found(r.seq(500, 0, {168, 1625, 468, 717, 1608, 1494})) &&
        is_script(r.eprev(r.first(TAG_HTML))) && r.report(30102, 17))
        return r.status;
    // 19.
    if (in_u(L, 101, 2999) &&
        found(r.seq(400, 0, {1494, 853, 1130, 1544, 657, 1685, 1494, 853, 573, 780})) &&
        r.report(30110, 17))
        return r.status;
    // 20.
    if (in_u(L, 101, 49999) && found(r.seq(550, 0, {168, 1664, 1193, 1433, 1193, 1433, 1608, 1608})) &&
        found(r.seq(80, L - 80, {121, 1608})) && r.report(30111, 17))
        return r.status;
    // 21.
    if (in_u(L, 101, 22999) && found(r.seq(1000, 0, {1433, 168, 1664, 853, 168, 448, 1664, 491})) &&
        r.report(30112, 17))
        return r.status;
    // 22. A last script element right after the end of the page whose text starts with 1494; the
    // walk over the html elements ends at its report.
    if (in_u(L, 101, 1999) && O < 100000) {
        i32 i = r.seq(200, 0, {1494, 152, 443});
        if (!found(i)) i = r.seq(200, 0, {1494, 152, 1648});
        // The byte in front of the match. A match at position 0 has none, and the test for a value
        // of at least 0 rejects it. The test against 'a' rejects a match that directly follows a
        // lower-case letter, and also braces and bytes of 0x80 and above.
        const i32 before = byte_at(r.W, i - 1);
        if (found(i) && before >= 0 && before < 'a') {
            HtmlNode* last = doc_element_last(r.D);
            for (HtmlNode* e = r.first(TAG_HTML); e; e = r.tnext(e)) {
                HtmlNode* s = r.enext(e);
                // The closing html tag, an opening script and exactly one more element must end
                // the page; a later element of any kind means no match for this html record.
                if (!is_end(e) || !is_node(s, TAG_SCRIPT, DOC_NODE_START_TAG) || !r.enext(s) ||
                    r.enext(s) != last)
                    continue;
                ByteSpan text{nullptr, 0};
                HtmlNode* c = r.child(s);
                if (!c || !r.own_text(c, &text)) continue;
                const i32 at = r.find_word(text, 1494);
                // Word 1494 must begin within the first 20 bytes of the script's text. A failed
                // search gives a negative position, which the unsigned window rejects.
                if (!in_u(at, 0, 19) || r.contains(text, 1327)) continue;
                if (r.report(30113, 17)) return r.status;
                break;
            }
        }
    }
    // 23.
    if (in_u(L, 101, 42999) && found(r.seq(400, 0, {1645, 953, 1118, 715, 100, 1144, 1658})) &&
        r.report(30117, 17))
        return r.status;
    // 24.
    if (S > 300 && in_u(L, 301, 4999) && found(r.seq(50, 0, {1494, 853, 657, 1685})) &&
        found(r.seq(200, L - 220, {484, 1625, 233, 1608, 1494})) && r.report(30119, 17))
        return r.status;
    // 25.
    if (S > 300 && in_u(L, 301, 9999) && found(r.seq(650, 0, {573, 815, 1144, 504, 1210})) &&
        r.report(30120, 17))
        return r.status;
    // 26.
    if (in_u(S, 301, 74999) && in_u(L, 301, 49999) && found(r.seq(300, 0, {1685, 1539, 189})) &&
        found(r.seq(300, L - 300, {1451, 1625, 236, 189}))) {
        // Steps from the first html record to the second, which must be the closing tag with a
        // script right behind it. Rule 27 uses the same pair of tests.
        HtmlNode* n = r.tnext(r.first(TAG_HTML));
        if (is_end(n) && is_script(r.enext(n)) && r.report(30157, 17)) return r.status;
    }
    // 27.
    if (in_u(L, 7001, 16599) && found(r.seq(200, L - 200, {298, 1625, 1608, 134, 1494}))) {
        HtmlNode* n = r.tnext(r.first(TAG_HTML));
        if (is_end(n) && is_script(r.enext(n)) && r.report(30160, 17)) return r.status;
    }
    // 28.
    if (in_u(L, 10001, 99999) && found(r.seq(300, 0, {853, 189, 1285, 1193, 1285, 1494})) &&
        r.report(30161, 17))
        return r.status;
    // 29.
    if (in_u(L, 50001, 99999) && found(p = r.seq(100, 0, {448, 168, 491, 168, 491})) &&
        found(r.seq(200, p + 1, {853, 121})) && r.report(30163, 17))
        return r.status;
    // 30.
    {
        i32 d = -1, c = -1;
        // The search for c starts at d + 1, so the pair 168 491 has to occur a second time;
        // starting at d could find the same match again.
        if (in_u(L, 10001, 99999) && found(d = r.seq(50, 0, {168, 491})) &&
            found(c = r.seq(50, d + 1, {168, 491})) && found(r.seq(100, c + 1, {966, 121})) &&
            is_tag(r.eprev(r.first(TAG_SCRIPT)), TAG_TITLE)) {
            HtmlScript* first = doc_script_first(r.D);
            ByteSpan text{nullptr, 0};
            // The pair 966 121 was already found in the joined text, but it must also be in the
            // first script record, whose own length must be 50001 to 89999 bytes.
            if (first && doc_script_text(r.D, first, &text) && in_u(len(text), 50001, 89999) &&
                r.seek_words(&text, {966, 121}) && r.report(30164, 17))
                return r.status;
        }
    }
    // 31.
    if (in_u(L, 10001, 99999) && r.elements() <= 10 &&
        found(r.seq(300, 0, {189, 853, 168, 1625, 1285, 1193, 1433, 1494}))) {
        HtmlNode* e = r.first(TAG_SCRIPT);
        // The order asked for is body, script, next script record, body. The step by tag to the
        // next script record allows other elements in between, which rules 32 and 33 do not.
        if (is_tag(r.eprev(e), TAG_BODY) && is_tag(r.enext(r.tnext(e)), TAG_BODY) && r.report(30165, 17))
            return r.status;
    }
    // 32. The script's share of the text, in whole percent (computed wide).
    if (in_u(L, 1001, 4999) && found(r.seq(120, 0, {503, 189, 853}))) {
        HtmlNode* e = r.first(TAG_SCRIPT);
        // The division rounds down: with L = 2000 a stretch of 1820 bytes gives 91 and passes,
        // while 1819 gives 90 and fails. The window on L rules out a zero divisor, and the wide
        // type keeps the product with 100 from overflowing.
        if (is_tag(r.eprev(e), TAG_BODY) && is_tag(r.enext(r.enext(e)), TAG_BODY) &&
            static_cast<i64>(r.off(r.enext(e)) - r.off(e)) * 100 / L >= 91 && r.report(30167, 17))
            return r.status;
    }
    // 33.
    if (in_u(S, 1001, 4999) && in_u(L, 1001, 4999) && found(r.seq(300, 0, {189, 853, 168, 1494}))) {
        HtmlNode* e = r.first(TAG_SCRIPT);
        if (is_tag(r.eprev(e), TAG_BODY) && is_tag(r.enext(r.enext(e)), TAG_BODY) && r.report(30169, 17))
            return r.status;
    }
    // 34.
    if (in_u(S, 1001, 4999) && in_u(L, 1001, 4999)) {
        // e is the anchor from either chain. The second is tried only if word 503 was not found,
        // and the follow-up pair then starts behind whichever matched.
        i32 e = r.seq(12, 0, {503});
        if (!found(e)) e = r.seq(100, 0, {1285, 1193, 1494});
        if (found(e) && (found(r.seq(80, e + 1, {121, 853})) || found(r.seq(20, 0, {853, 121}))) &&
            !r.present(TAG_META)) {
            // Scripts must stand at both edges of the body: right after the first body record and
            // right before the next one. One script's opening and closing tags can satisfy both
            // tests.
            HtmlNode* b = r.first(TAG_BODY);
            if (is_script(r.enext(b)) && is_script(r.eprev(r.tnext(b))) && r.report(30170, 17))
                return r.status;
        }
    }
    // 35.
    if (in_u(S, 3001, 4999) && in_u(L, 2001, 4999) && r.elements() < 30 && r.has(1285) && r.has(1193) &&
        r.has(1494) && r.has(1625) && r.has(853) && r.has(189) && body_script_frame(r) &&
        r.report(30175, 17))
        return r.status;
    // 36.
    {
        i32 d = -1;
        // The position d must lie in the last 199 bytes of the text. The element walk in
        // body_script_close comes after the cheaper word tests.
        if (in_u(S, 5001, 84999) && in_u(L, 5001, 84999) && r.elements() < 26 && r.has(1285) &&
            r.has(168) && r.count(1494) == 1 && r.has(853) && found(d = r.delimited(189, 0, 3)) &&
            L - d < 200 && body_script_close(r) && r.count(168) < 10 && r.report(30176, 17))
            return r.status;
    }
    // 37.
    if (in_u(S, 2001, 34999) && in_u(L, 1001, 6399) && r.has(1494) && r.has(853) && r.has(1407) &&
        r.has(236) && r.has(717)) {
        HtmlNode* h = r.first(TAG_HTML);
        // Only when a closing script tag stands right before the first html record does this take
        // the child of the element before that tag; otherwise c is null and the rule fails below.
        HtmlNode* c = is_node(r.eprev(h), TAG_SCRIPT, DOC_NODE_END_TAG) ? r.child(r.eprev(r.eprev(h))) : nullptr;
        ByteSpan text{nullptr, 0};
        if (c && r.block(500, 1500, {1494, 853}) && r.own_text(c, &text) && len(text) > 100 &&
            r.report(30180, 17))
            return r.status;
    }
    // 38.
    if (in_u(S, 10001, 79999) && in_u(L, 1001, 6999) && r.has(168) && r.has(1625) && r.has(468) &&
        r.has(236) && r.has(717) && r.has(853) && r.has(1494)) {
        HtmlNode* e = r.tnext(r.first(TAG_BODY));
        ByteSpan text{nullptr, 0};
        // The page has to end its body with a script pair, then the closing body and closing html
        // tags, with at most nine bytes between those two. Only then are the script records walked
        // for the last text, which must be 401 to 799 bytes long.
        if (is_end(e) && is_node(r.eprev(e), TAG_SCRIPT, DOC_NODE_END_TAG) &&
            is_node(r.eprev(r.eprev(e)), TAG_SCRIPT, DOC_NODE_START_TAG) &&
            is_node(r.enext(e), TAG_HTML, DOC_NODE_END_TAG) && r.off(r.enext(e)) - r.end(e) <= 9 &&
            last_record_text(r, &text) && in_u(len(text), 401, 799) && r.contains(text, 168) &&
            r.contains(text, 1494) && r.contains(text, 1562) && r.contains(text, 853) &&
            r.report(30181, 17))
            return r.status;
    }
    // 39.
    if (in_u(S, 14001, 127999) && found(r.seq(600, 0, {189, 1625, 1561, 491, 717, 189, 1664, 853})) &&
        is_tag(r.eprev(r.tnext(r.first(TAG_BODY))), TAG_TABLE)) {
        HtmlNode* h = r.first(TAG_HTML);
        // The share of the page ahead of the html tag, rounded down, must be at least 41 percent.
        // For S = 20000 an offset of 8200 passes, while 8199 gives 40 and fails. The window on S
        // rules out a zero divisor.
        if (h && is_script(r.eprev(r.eprev(h))) &&
            static_cast<i64>(r.off(h) - r.off(doc_element_first(r.D))) * 100 / S > 40 && r.report(30199, 17))
            return r.status;
    }
    // 40.
    if (in_u(S, 1501, 125999) && L < 9000 && r.has(298) && r.has(1625) && r.has(853) && r.has(1525) &&
        r.has(1608) && r.has(134) && r.has(1494) && r.block(300, 600, {1494, 134, 1608, 1525, 853}) &&
        r.report(30213, 17))
        return r.status;
    // 41.
    if (in_u(S, 601, 909) && r.scripts() == 1 && r.has(853) && r.has(233) && r.has(1608) &&
        r.has(1494) && r.has(298) && r.block(560, 750, {853, 1494, 233}) && r.report(30219, 17))
        return r.status;
    // 42.
    if (in_u(S, 1601, 45999) && found(r.seq(45, 0, {1444, 1232, 1685, 1702})) &&
        found(r.seq(100, 0, {484, 1444, 298, 236})) && r.block(1700, 1900, {1232, 1685, 1451, 236}) &&
        r.report(30229, 17))
        return r.status;
    // 43.
    if (r.scripts() > 0 && in_u(L, 101, 499) && S < 700 && r.has(1387) && r.has(1481) && r.has(1645) &&
        r.has(1048) && r.report(30261, 17))
        return r.status;
    // 44.
    if (r.scripts() > 0 && in_u(L, 6001, 6999) && r.has(1192) && r.has(392) && r.count(632) > 1 &&
        r.report(30262, 17))
        return r.status;
    // 45. Read as: the rule fails when 527, 1123 and 332 are all absent and the pair 26 1284 is not
    // found; otherwise one of the three pairs must be found.
    if (r.count(168) > 1 && in_u(S, 251, 999) && in_u(L, 131, 799) && r.has(344) && r.has(495) &&
        !(r.no(527) && r.no(1123) && r.no(332) && !found(r.seq(600, 0, {26, 1284}))) &&
        (found(r.seq(600, 0, {1297, 1676})) || found(r.seq(600, 0, {459, 570})) ||
         found(r.seq(600, 0, {1091, 1283}))) &&
        r.report(30263, 17))
        return r.status;
    // 46.
    if (in_u(L, 501, 999) && r.has(1034) && r.report(30266, 17)) return r.status;
    // 47.
    if (in_u(L, 2001, 2999) && r.has(823) && r.has(1606) && r.report(30266, 17)) return r.status;
    // 48.
    if (in_u(L, 110001, 129999) && found(r.seq(1000, 0, {667, 1033})) &&
        found(r.seq(100, 0, {1362, 1705, 1097})) && r.report(30268, 17))
        return r.status;
    // 49.
    if (in_u(O, 30001, 39999) && r.has(1156) && found(r.seq(100, 0, {1451, 838, 254})) &&
        found(r.seq(100, 0, {551, 809, 698})) && found(r.seq(100, 0, {314, 490})) && r.report(30274, 17))
        return r.status;
    // 50.
    if (in_u(O, 10001, 19999) && found(p = r.seq(150, 0, {1444, 1246, 1494, 993, 470, 100, 678})) &&
        r.count_from(1706, p) > 2 && found(p = r.seq(200, p, {1706, 1144, 801, 1216, 1664, 1629})) &&
        found(p = r.seq(300, p, {1706, 1144, 801, 113, 1216, 1353, 1263, 1629})) &&
        found(p = r.seq(200, p, {913, 113, 715, 2, 113, 185, 1407, 1629})) && r.has_from(1140, p) &&
        r.has_from(961, p) && r.has_from(1619, p)) {
        // 50.2 and 50.3: an earlier script element that opens right after the end of the page;
        // a suppressed report lets the walk go on.
        HtmlNode* x = late_script(r);
        // Starts at the script record before x, so x itself is not tested. If none of the last
        // five elements is a script, x is null and the rule is expected to find nothing to walk.
        for (HtmlNode* w = r.tprev(x); w && r.eprev(w); w = r.tprev(w))
            if (is_start(w) && is_node(r.eprev(w), TAG_HTML, DOC_NODE_END_TAG) && r.report(30290, 17))
                return r.status;
    }
    // 51.
    {
        i32 a = -1, b = -1, c = -1;
        // The distance from a to b must be 501 to 999 bytes. It then serves as the first argument
        // of the search for c, and the seven words must all lie between c and b.
        if (L > 700 && found(a = r.seq(20, 0, {189, 846})) && found(b = r.next(258, a)) && a + 500 < b &&
            b < a + 1000 && found(c = r.seq(b - a, a, {503, 689})) && r.has(1491, c, b) &&
            r.has(1084, c, b) && r.has(894, c, b) && r.has(965, c, b) && r.has(29, c, b) &&
            r.has(853, c, b) && r.has(1232, c, b) && r.report(30317, 17))
            return r.status;
    }
    // 52.
    {
        i32 g = -1, f = -1;
        // The working text must be less than a quarter of the full one: for S = 4000, L must be
        // below 1000. From g to f there must be 151 to 299 bytes, and the five words have to fall
        // between them.
        if (O < 8000 && L < (S >> 2) && found(g = r.seq(25, 0, {189, 853, 788})) &&
            found(f = r.seq(10, g, {788, 1315})) && g + 150 < f && f < g + 300 && r.has(1521, g, f) &&
            r.has(1494, g, f) && r.has(1629, g, f) && r.has(242, g, f) && r.has(852, g, f) &&
            r.report(30363, 28))
            return r.status;
    }
    // 53.
    if (in_u(O, 3200, 36000) && r.scripts() <= 3 && in_u(r.elements(), 50, 60) &&
        found(r.seq(80, 0, {189, 1685, 1702, 1685, 1232, 433, 1702})) && r.report(50069, 30))
        return r.status;
    // 54. and 55. share the anchors a and i (up to i - a < 1024, the window L > 500 included).
    {
        // e has no start value; rule 54 assigns it inside its condition before reading it, and
        // rule 55 does not use it.
        i32 a = -1, i = -1, e;
        // i is assigned twice, first by the pair 1165 815 and then by the longer chain after it,
        // and the later position is what counts. If a step fails, i may be -1 or half way, so both
        // rules test anchored before relying on it.
        const bool anchored = L > 500 && found(a = r.next(914, 0)) && found(i = r.seq(50, a, {1165, 815})) &&
                              found(i = r.seq(50, i, {482, 1552, 866, 1327})) &&
                              r.count(482, a, i) > 5 && i - a < 1024;
        // 54.
        if (anchored && found(e = r.next(1544, i)) && e - i < 80 && r.report(20059, 27)) return r.status;
        // 55. Without the test on 1544; the byte at i + 5 must lie inside the working text.
        const i32 after = byte_at(r.W, i + 5);
        // A copy of the span, because seek_words is given a pointer to change; passing r.T itself
        // would disturb later rules that read it.
        ByteSpan scan = r.T;
        if (anchored && after >= 0 && after != '/' && r.seek_words(&scan, {866, 1544, 504}) &&
            r.report(20059, 27))
            return r.status;
    }
    // 56.
    if (r.has(257) && found(p = r.seq(100, 0, {184, 184, 168, 356})) &&
        found(r.seq(350, p, {1422, 1067, 1422, 1422, 775})) && 6 < r.count(1067) &&
        r.count(1067) < r.count(1422) && r.report(20061, 27))
        return r.status;
    // 57.
    {
        i32 l = -1, h = -1;
        // More than 800 bytes must lie between the two chains, and each of the three counted words
        // must occur exactly once in that stretch.
        if (in_u(L, 1025, 4095) && r.has(853) && found(l = r.seq(100, 0, {1501, 168, 491, 651})) &&
            found(h = r.seq(600, l, {1232, 15, 1466, 240})) && h - l > 800 && r.count(181, l, h) == 1 &&
            r.count(1566, l, h) == 1 && r.count(811, l, h) == 1 && r.report(20064, 27))
            return r.status;
    }
    // 58.
    if (in_u(L, 501, 8191) && found(p = r.seq(80, 0, {1232, 15, 306, 1457, 1621})) && r.has(544, p, p + 10) &&
        r.report(20068, 27))
        return r.status;
    // 59. A div holding a long text of digits and 'c'; the walk ends at its report.
    if (in_u(O, 2049, 65535) && in_u(L, 501, 1023) && in_u(r.elements(), 8, 14)) {
        for (HtmlNode* d = r.first(TAG_DIV); d; d = r.tnext(d)) {
            HtmlNode* c = r.child(d);
            ByteSpan text{nullptr, 0};
            // Closing div records are skipped, and the child's node type is tested before its text
            // is taken.
            if (!is_start(d) || doc_node_type(c) != DOC_NODE_TEXT || !r.own_text(c, &text) || len(text) <= 2048)
                continue;
            const i32 k = digits_or(text, "c");
            // At least 2049 bytes must count, and fewer than 100 may be anything else: a text of
            // 3000 bytes needs k of 2901 or more.
            if (k <= 2048 || k <= len(text) - 100) continue;
            if (r.report(20075, 27)) return r.status;
            break;
        }
    }
    // 60.
    if (in_u(O, 102401, 204799) && in_u(L, 1501, 4095) && r.has(809) && r.has(1285) && r.has(1444) &&
        found(r.seq(50, 0, {1561, 656})) && in_u(r.elements(), 2001, 3999)) {
        ByteSpan v{nullptr, 0};
        // After the seek more than four bytes must be left, with '/' as the fourth, so v is read
        // in its shortened form. The walk over 2000 elements comes last because it costs the most.
        if (r.val(r.first(TAG_APPLET), ATTR_ARCHIVE, &v) && len(v) > 10 && r.seek_words(&v, {1327, 1015}) &&
            len(v) > 4 && byte_at(v, 3) == '/' && block_elements_follow(r, r.first(TAG_DIV)) &&
            r.report(20077, 27))
            return r.status;
    }
    // 61.
    if (in_u(O, 102401, 262143) && in_u(L, 1025, 2047) && r.has(189) &&
        found(p = r.seq(40, 0, {1232, 1584, 470})) && found(p = r.seq(60, p, {1232, 334, 1403, 181})) &&
        found(r.seq(60, p, {1232, 334, 809})) && in_u(r.elements(), 8, 14)) {
        HtmlNode* d = r.first(TAG_DIV);
        HtmlNode* c = r.child(d);
        ByteSpan v{nullptr, 0};
        ByteSpan text{nullptr, 0};
        ByteSpan head{nullptr, 0};
        // The text must be longer than 131072 bytes, but only its first 10240 are counted. Digits
        // must make up more than half and less than four fifths of them, 5121 to 8191, so a block
        // of digits alone does not match.
        if (r.val(d, ATTR_STYLE, &v) && r.seek_words(&v, {1247, 852}) && doc_node_type(c) == DOC_NODE_TEXT &&
            r.own_text(c, &text) && len(text) > 131072 && slice_head(text, 10240, &head) &&
            in_u(bytes_of_class(head, CHAR_DIGIT), 5121, 8191) && r.report(20079, 27))
            return r.status;
    }
    // 62.
    if (in_u(O, 8193, 131071) && in_u(L, 301, 1023) && found(p = r.seq(70, 0, {334, 228, 181, 747})) &&
        r.has_from(818, p) && found(p = r.seq(60, p, {298, 656, 1407})) && in_u(r.elements(), 8, 15)) {
        HtmlNode* d = r.first(TAG_DIV);
        // The text is taken from the div record after the first, while the id tested below belongs
        // to the first.
        HtmlNode* c = r.child(r.tnext(d));
        ByteSpan v{nullptr, 0};
        ByteSpan text{nullptr, 0};
        ByteSpan head{nullptr, 0};
        // Half the document size, capped at 8192: O = 10000 gives 5000, and from 16384 on the cap
        // applies. The text must exceed 8192 bytes, so it is long enough for n.
        const i32 n = min_of(O / 2, 8192);
        // The count must equal n, so a single byte that is not a hex digit, such as a space or
        // line break, fails the rule.
        if (r.val(d, ATTR_ID, &v) && len(v) > 2 && r.seek_word(&v, 388) && doc_node_type(c) == DOC_NODE_TEXT &&
            r.own_text(c, &text) && len(text) > 8192 && slice_head(text, n, &head) &&
            bytes_of_class(head, CHAR_HEX) == n && r.report(20081, 27))
            return r.status;
    }
    // 63.
    {
        ChainAnchors k{};
        ByteSpan window{nullptr, 0};
        // Fewer than 1000 of the 10240 bytes from j may be something other than digits and the
        // four listed characters. j is below 1024 and L at least 65537, so the window fits in the
        // text.
        if (in_u(L, 65537, 204799) && chain_anchors(r, &k) && k.j + 10240 < L &&
            (applet_shape(r) || div_shape(r)) && slice_n(r.W, k.j, 10240, &window) &&
            digits_or(window, "+,.w") > 9240 && r.report(20082, 27))
            return r.status;
    }
    // 64.
    {
        ChainAnchors k{};
        ByteSpan window{nullptr, 0};
        // Here the fit does depend on j: with L = 5000 it must be below 904. The digits are
        // counted in 4096 bytes but measured against a third of the whole text, so the bar rises
        // from 1365 to 3413 across the length window.
        if (in_u(L, 4097, 10239) && chain_anchors(r, &k) && k.j + 4096 < L && in_u(r.elements(), 6, 14) &&
            slice_n(r.W, k.j, 4096, &window) && bytes_of_class(window, CHAR_DIGIT) > L / 3 &&
            r.report(20088, 27))
            return r.status;
    }
    // 65.
    {
        i32 o = -1;
        // Starting ten bytes past t keeps the search for q from finding the same 809 again. The
        // first 168 after that point must come no earlier than the last 99 bytes before q, so over
        // 2900 bytes pass without one. More than a third as many spaces as the text has bytes are
        // needed as well.
        if (in_u(L, 2049, 4095) && in_u(O, 10241, 11999) && found(t = r.next(809, 0)) && t < 20 &&
            found(q = r.next(809, t + 10)) && q - t > 3000 && found(o = r.next(168, t + 10)) && o > q - 100 &&
            found(p = r.seq(20, o, {189, 503})) && p < q && r.H[' '] > L / 3 && r.report(20095, 27))
            return r.status;
    }
    // 66.
    if (in_u(L, 1025, 2047) &&
        found(p = r.seq(250, 0, {940, 40, 630, 1019, 1216, 487, 1019, 1232, 1654, 18, 487, 189, 846})) &&
        found(q = r.next(1451, p)) && in_u(q - p, 1001, 1499) && r.report(20103, 27))
        return r.status;
    // 67.
    {
        i32 a = -1, b = -1;
        // The first chain may stand anywhere, since the search for 1555 starts again at 0. From q
        // on the parts are close together: at most 49 bytes to a and 44 more to b.
        if (L < 1024 && found(r.seq(40, 0, {1232, 433, 1669, 1315})) && found(q = r.next(1555, 0)) &&
            found(a = r.seq(40, q, {1554, 1644})) && a - q < 50 && found(b = r.seq(40, a, {1232, 433, 1669, 841})) &&
            b - a < 45 && r.report(60028, 42))
            return r.status;
    }
    // 68.
    {
        i32 a = -1, w = -1, a2 = -1;
        if (L < 4096 && found(a = r.next(189, 0)) && found(w = r.next(1451, a)) && in_u(w - a, 400, 700) &&
            found(a2 = r.seq(60, a, {189, 168, 491}))) {
            bool each = true;
            // Each word must occur exactly once between a2 and w; a missing word fails just as a
            // repeated one does. After the first failure the remaining words are no longer
            // counted.
            for (const i32 x : {1677, 1639, 28, 512, 1535, 1232, 1327, 185}) each = each && r.count(x, a2, w) == 1;
            if (each && r.report(20121, 27)) return r.status;
        }
    }
    // 69.
    {
        i32 a = -1, b = -1;
        // The first argument of each search limits its steps, while the differences limit how far
        // apart the starts of the chains are: under 384 bytes from q to a, and under 256 from a to
        // b.
        if (found(q = r.seq(512, 0, {1216, 1494, 657, 1327, 1329, 1019})) &&
            found(a = r.seq(256, q, {168, 334, 942, 487, 1424, 491})) && a - q < 384 &&
            found(b = r.seq(256, a, {260, 919, 421, 1232, 579, 260, 1537})) && b - a < 256 &&
            r.report(60089, 42))
            return r.status;
    }
    // 70.
    if (in_u(L, 2049, 65535) && in_u(r.H['%'], 2, 6) && r.H[','] > 200 && r.has(1174) && r.has(116) &&
        r.has(1685) && r.has(1702) && found(r.seq(5, 0, {135, 701})) && single_character_strings(r) &&
        r.report(60090, 31))
        return r.status;
    // 71.
    {
        i32 a = -1, b = -1, c = -1, j = -1;
        // The stretch from a to b must itself be at least 4096 bytes, so it covers much of the
        // text: with L = 5000 at most 904 bytes lie outside it. j comes from a search behind the
        // first 1592 and must lie in the first eighth of that length, below 1000 for a stretch of
        // 8000. The byte loop runs last.
        if (in_u(L, 4096, 16384) && r.countb(1592, 0, 0, 1, 3) > 0 && found(a = r.next(393, 0)) &&
            found(b = r.next(1088, 0)) && in_u(b - a, 4096, 16384) && r.countb(1592, a, b, 1, 3) > 0 &&
            r.F(15015) <= 2 && r.F(15013) > 90 && found(c = r.next(1592, 0)) && a <= c && c <= b &&
            found(j = r.seq(40, c + 1, {1592, 740, 1539})) && j < (b - a) / 8 &&
            long_joined_string(r, j, b - a) && r.report(20595, 46))
            return r.status;
    }

    // No report ended the set. The context's status is handed on as it stands, in place of a fixed
    // success value.
    return r.status;
}
