// Common rule function 2 (rules_common_set2): style and size literals next to script words, object
// elements with class ids and code bases, oversized hidden elements, VBScript that addresses an
// object by its id, VML namespace pages, long runs of repeated byte groups, fixed literal pieces
// and long chains of dictionary words; then long script texts (the spacing of a few words over
// tens of kilobytes, quoted strings and concatenations, repeated assignments, the byte make-up of
// fixed regions). Two blocks of rules, each numbered from 1. Every W[i] is read through byte_at,
// so a byte outside W equals no character.
#include "module/char_class.h"
#include "rules/common/common_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/statistics.h"
#include "text/text_helpers.h"

namespace {

// Both quote characters are kept as byte values because they serve two uses: compared with byte_at
// results, and taken as indices into H and the local count table.
constexpr u8 dq = 0x22;
constexpr u8 sq = 0x27;

// byte_at yields an i32, so the character is cast to u8 first: a char above 0x7F could otherwise
// turn negative where char is signed and would not match. Callers may pass positions past the end
// without a test of their own, and the rules rely on that when they look at offsets such as p8 +
// 3.
bool is(const ByteSpan& x, i32 i, char c) { return byte_at(x, i) == static_cast<u8>(c); }
// The two kinds are not told apart, so an opening single quote and a closing double quote both
// count. A position outside x gives false, which lets the counters probe neighbours such as j - 1
// directly.
bool is_quote(const ByteSpan& x, i32 i) {
    const i32 b = byte_at(x, i);
    return b == dq || b == sq;
}

// X[a..b) cut to X, as a search span (empty when nothing is left).
ByteSpan clipped(const ByteSpan& x, i32 a, i32 b) {
    ByteSpan out{nullptr, 0};
    slice_clipped(x, a, b, &out);
    return out;
}

// bytes(X[a..b), "lit"): the position in X of the literal's first occurrence in the span cut to X,
// or -1.
i32 lit_at(const RuleContext& r, const ByteSpan& x, i32 a, i32 b, const char* s, i32 n) {
    const ByteSpan v = clipped(x, a, b);
    // No data pointer means that nothing of the window lies inside x; the search is skipped and
    // counts as a miss.
    if (!v.data) return -1;
    const i32 o = r.find_bytes(v, s, n);
    // The cut may have moved the start, so the offset is taken from the two data pointers and not
    // from a. With a = -5 the span starts at 0, and a hit at offset 3 gives position 3, not -2.
    return o < 0 ? -1 : static_cast<i32>(v.data - x.data) + o;
}
// The array size N includes the terminating zero, which must not be searched for: "px" has N = 3
// and is looked up as 2 bytes. The whole literal has to fit in the window, so a literal of three
// bytes in [x + 5, x + 10) can start no later than x + 7.
template <size_t N>
i32 wb(const RuleContext& r, i32 a, i32 b, const char (&s)[N]) {
    return lit_at(r, r.W, a, b, s, static_cast<i32>(N - 1));
}

// digits(X[a..b)) with the span cut to X.
i32 digits_in(const ByteSpan& x, i32 a, i32 b) {
    const ByteSpan v = clipped(x, a, b);
    // An empty window counts as 0 digits. A caller that asks for exactly 0 has to make sure itself
    // that the window exists, as call_name_repeats does with b0 > 1024.
    return v.data ? static_cast<i32>(text_count_chars_by_class(v.data, v.length, COUNT_CLASS_DIGITS)) : 0;
}

// The URL text and file name of a URL (empty spans for a null URL).
ByteSpan url_text(const HtmlUrl* u) {
    // A null URL, or one for which the document gives no text, ends as an empty span, so callers
    // can test the length without a null check. The span is a view; the bytes stay where the
    // document keeps them.
    const ByteSpan* t = u ? doc_url_text(u) : nullptr;
    return t ? *t : ByteSpan{nullptr, 0};
}
ByteSpan url_file(const HtmlUrl* u) {
    const ByteSpan* t = u ? doc_url_file_name(u) : nullptr;
    return t ? *t : ByteSpan{nullptr, 0};
}

// The value of attribute k of e equals the single byte c.
bool value_is(const RuleContext& r, const HtmlNode* e, i32 k, char c) {
    ByteSpan v{nullptr, 0};
    // The length is tested before data[0] is read, so an empty value does not reach the byte
    // compare. The match is exact: a value such as 01 has length 2 and fails.
    return r.val(e, k, &v) && len(v) == 1 && v.data[0] == static_cast<u8>(c);
}

// The span walk of 7.104 rules 17 and 23: from the first span element, at most `limit` span
// elements; the first start tag with an id and a text longer than `min_text` makes it hold.
bool long_span_walk(const RuleContext& r, i32 limit, i32 min_text) {
    // The limit counts elements visited, not elements that pass: an end tag or a span without an
    // id uses up a step too. With limit 4, a fitting span in fifth place is not seen.
    HtmlNode* e = r.first(97);
    for (i32 k = 0; e && k < limit; ++k, e = r.tnext(e))
        if (r.node_type(e) == 5 && r.attr(e, 62) && r.end(e) - r.off(e) > min_text) return true;
    return false;
}

// The object walk of 7.104 rules 34 and 65: some start-tag object with an id, and a class id
// holding word 958, whose id value occurs in a VBScript record holding words 1684, 885 and 413.
// The records that can count do not depend on the object, so all qualifying ids go into one
// multi-string automaton and each counting record is read once: time linear in the page.
struct IdNode {
    // The children of a node form a linked list: child is the first of them, sibling the next one
    // below the same parent, and -1 ends the list. fail is an index as well, with 0 for the root.
    // The list costs a scan per step but keeps a node at 12 + 4 = 16 bytes, where a table of 256
    // indices would take 1024.
    i32 child, sibling, fail;
    // The byte on the edge from the parent to this node. The root has no such edge, and its value
    // is not read.
    u8 byte;
    // Set where an id ends, and later also where a shorter id ends as a suffix of the path. The
    // matcher therefore needs a single look at the current node per byte.
    u8 end;
    u8 pad[2];
};

i32 id_child(const IdNode* t, i32 n, u8 b) {
    // Siblings carry different bytes, because the builder adds a child only after this search has
    // missed. The scan thus visits at most 256 nodes, and no more than one can match.
    for (i32 c = t[n].child; c >= 0; c = t[c].sibling)
        if (t[c].byte == b) return c;
    return -1;
}

bool object_qualifies(const RuleContext& r, const HtmlNode* o, ByteSpan* id) {
    // object_walk applies this test twice, first to size its arrays and then to fill them. The two
    // passes must agree, or the trie could outgrow its memory. *id has a meaning only after a true
    // result, since a later test can still fail once it has been set.
    ByteSpan cls{nullptr, 0};
    return r.node_type(o) == 5 && r.val(o, 62, id) && r.val(o, 26, &cls) && r.contains(cls, 958);
}

bool record_counts(const RuleContext& r, const HtmlScript* s, ByteSpan* t) {
    *t = ByteSpan{nullptr, 0};
    // The language test stands first, so the text is fetched for language 3 alone. The null check
    // keeps the word searches off a record without text. The three words may stand in any order,
    // because contains looks through the full text each time.
    return doc_script_language(s) == 3 && doc_script_text(r.D, s, t) && t->data && r.contains(*t, 1684) &&
           r.contains(*t, 885) && r.contains(*t, 413);
}

// 1 when the walk holds, 0 when not, -1 when the automaton could not have its memory.
i32 object_walk(const RuleContext& r, HtmlNode* first) {
    // The bytes of the qualifying ids together are, with the root, an upper bound for the number
    // of trie nodes; shared prefixes need fewer. The sum is kept in 64 bits so that many long ids
    // cannot wrap it before the check against the cap below.
    i64 total = 0;
    ByteSpan id{nullptr, 0}, t{nullptr, 0};
    for (HtmlNode* o = first; o; o = r.tnext(o))
        if (object_qualifies(r, o, &id)) total += len(id);
    // Without id bytes there is nothing to look for, and the script texts need not be read.
    if (total == 0) return 0;
    bool any = false;
    // doc_script_next gets the document and not the record, so the position is held on the
    // document's side and a new walk has to begin with doc_script_first. This pass stops at the
    // first counting record; it spares building the trie when there is none.
    for (HtmlScript* s = doc_script_first(r.D); s && !any; s = doc_script_next(r.D)) any = record_counts(r, s, &t);
    if (!any) return 0;
    // The largest total let through, 134,217,726, gives 134,217,727 nodes of 16 bytes, or
    // 2,147,483,632 bytes, just under 2^31. Anything longer is treated like a failed allocation.
    if (total >= 0x7FFFFFF) return -1;
    const u32 nodes = static_cast<u32>(total) + 1;
    // The queue receives each node except the root once, so the node count is enough for it too.
    // If either array fails the result is -1, which the callers keep apart from a plain 0.
    WorkArray<IdNode> trie(nodes, false, r.services);
    WorkArray<i32> queue(nodes, false, r.services);
    if (!trie.ok() || !queue.ok()) return -1;
    IdNode* n = trie.data();
    n[0] = IdNode{-1, -1, 0, 0, 0, {0, 0}};
    // The next free index; index 0 is the root. Ids "ab" and "ac" have a total of 4, so 5 nodes
    // are reserved, but the shared a leaves used at 4.
    i32 used = 1;
    for (HtmlNode* o = first; o; o = r.tnext(o)) {
        if (!object_qualifies(r, o, &id)) continue;
        i32 at = 0;
        for (i32 j = 0; j < len(id); ++j) {
            i32 c = id_child(n, at, id.data[j]);
            if (c < 0) {
                c = used++;
                // The new node goes to the head of the parent's list. Its sibling is read from
                // n[at].child here, before the next statement overwrites that link; the other way
                // round the node would point to itself and the older children would be lost.
                n[c] = IdNode{-1, n[at].child, 0, id.data[j], 0, {0, 0}};
                n[at].child = c;
            }
            at = c;
        }
        // Two objects with the same id end on the same node, so a duplicate adds no nodes.
        n[at].end = 1;
    }
    // Failure links in breadth-first order; an id that ends inside a longer match still counts.
    i32 head = 0, tail = 0;
    // Nodes at depth 1 keep the fail = 0 they were created with, because the one shorter suffix of
    // a single byte is the empty one. They seed the queue.
    for (i32 c = n[0].child; c >= 0; c = n[c].sibling) queue[static_cast<u32>(tail++)] = c;
    while (head < tail) {
        const i32 u = queue[static_cast<u32>(head++)];
        for (i32 c = n[u].child; c >= 0; c = n[c].sibling) {
            // The link of c is the longest proper suffix of its path that is also a path from the
            // root. The search starts at the parent's link and shortens it until a child with the
            // same byte exists. For ids "abc" and "b", the node for ab links to the node for b.
            i32 f = n[u].fail;
            while (f != 0 && id_child(n, f, n[c].byte) < 0) f = n[f].fail;
            const i32 g = id_child(n, f, n[c].byte);
            // The search can miss even at the root; then no suffix continues with this byte and
            // the root itself is the link.
            n[c].fail = g >= 0 ? g : 0;
            // Takes over the match flag of the link target. The target is nearer to the root and
            // was finished earlier, which is why breadth-first order is needed. With ids "abc" and
            // "b", the node for ab gets end = 1, so the text abx matches at its b although abc
            // never completes.
            n[c].end = static_cast<u8>(n[c].end | n[n[c].fail].end);
            queue[static_cast<u32>(tail++)] = c;
        }
    }
    // The walk starts over and applies record_counts again, because the first pass may have
    // stopped early and kept no list of records.
    for (HtmlScript* s = doc_script_first(r.D); s; s = doc_script_next(r.D)) {
        if (!record_counts(r, s, &t)) continue;
        // The state starts at the root for each record, so an id cannot match across the border
        // between two scripts.
        i32 at = 0;
        for (u32 j = 0; j < t.length; ++j) {
            while (at != 0 && id_child(n, at, t.data[j]) < 0) at = n[at].fail;
            const i32 g = id_child(n, at, t.data[j]);
            // A byte that no path continues with puts the automaton back at the root and is used
            // up. A step down adds 1 to the depth and a failure step takes at least 1 away, so the
            // number of steps stays linear in the text length.
            at = g >= 0 ? g : 0;
            if (n[at].end) return 1;
        }
    }
    return 0;
}

// 7.104 rule 25: the chain of step positions after b, its last position before e.
bool step_chain(const RuleContext& r, i32 b, i32 e) {
    const ByteSpan& W = r.W;
    i32 p1, p2, p3, p4, p5, p6, p7, p8;
    // The assignments sit inside the && chain, so a position is set before it is read, and the
    // first miss ends the search. The byte 3 past each hit of word 793 must read 1, 2, 3, 4 and
    // then, with a hit of word 1608 before each, 3 and 4 again. Comparing p8 alone with e is
    // enough, because each search starts at or after the hit before it.
    return found(p1 = r.next(793, b)) && is(W, p1 + 3, '1') && found(p2 = r.next(793, p1 + 3)) &&
           is(W, p2 + 3, '2') && found(p3 = r.next(793, p2 + 3)) && is(W, p3 + 3, '3') &&
           found(p4 = r.next(793, p3 + 3)) && is(W, p4 + 3, '4') && found(p5 = r.next(1608, p4)) &&
           found(p6 = r.next(793, p5)) && is(W, p6 + 3, '3') && found(p7 = r.next(1608, p6)) &&
           found(p8 = r.next(793, p7)) && is(W, p8 + 3, '4') && p8 < e;
}

// 7.104 rule 29: at most two tries from w.
bool quote_byte_tries(const RuleContext& r, i32 w) {
    const ByteSpan& W = r.W;
    for (i32 t = 0; t < 2; ++t) {
        // The + 1 steps off the position already used, so that the search does not return it
        // again.
        w = r.next(1702, w + 1);
        i32 q;
        // Wants a2=, a double quote, one byte and a closing quote. The literal has 4 bytes, so the
        // byte is at q + 4 and the closing quote at q + 5. q is at most w + 12, so these reads end
        // at w + 17, inside the bound w + 20 < len(W).
        if (found(w) && w + 20 < len(W) && found(q = wb(r, w + 6, w + 16, "a2=\"")) && is(W, q + 5, '"')) {
            const i32 x = r.next(212, w);
            // The first w with the right form decides, with no second try. A gap of 2000 bytes
            // needs an H value above 500 for the quoted byte; a gap of 1000 or less fails whatever
            // that value is.
            return found(x) && (x - w) / 4 < r.H[static_cast<u8>(byte_at(W, q + 4))] && x - w > 1000;
        }
    }
    return false;
}

// 7.104 rule 53, steps 1 to 5.
bool vml_page(const RuleContext& r) {
    ByteSpan t{nullptr, 0}, u{nullptr, 0}, rest{nullptr, 0};
    // 1.
    HtmlNode* h = r.first(47);
    i32 x;
    // The two literals take 7 + 29 = 36 bytes by themselves, which is what the length test asks to
    // exceed. rest starts at the first literal, so the namespace name has to come after xmlns:v
    // and not before it.
    if (!r.own_text(h, &t) || len(t) <= 36 || !found(x = r.bytes(t, "xmlns:v")) || !slice_from(t, x, &rest) ||
        r.bytes(rest, "urn:schemas-microsoft-com:vml") < 0)
        return false;
    // 2.
    HtmlNode* st = r.first(100);
    HtmlNode* c;
    // A start tag is wanted whose next element of the same kind is an end tag, with a child
    // holding fewer than 100 bytes of text. seek_word advances u, so the three words must come in
    // this order.
    if (r.node_type(st) != 5 || !r.tnext(st) || r.node_type(r.tnext(st)) != 6 || !(c = r.child(st)) ||
        !r.own_text(c, &u) || len(u) >= 100 || !r.seek_word(&u, 256) || !r.seek_word(&u, 284) ||
        !r.seek_word(&u, 1427))
        return false;
    // 3.
    HtmlNode* b = r.first(16);
    HtmlNode* b2 = r.tnext(b);
    HtmlNode* b3 = r.tnext(b2);
    HtmlNode* b4 = r.tnext(b3);
    // Two pairs in strict alternation and nothing after them: start, end, start, end. A fifth
    // element of this kind, such as a third start tag, fails.
    if (r.node_type(b) != 5 || r.node_type(b2) != 6 || r.node_type(b3) != 5 || r.node_type(b4) != 6 ||
        r.tnext(b4))
        return false;
    // 4. A gap of 0 or less gives no span.
    const i32 g = r.off(b2) - r.end(b);
    ByteSpan X{nullptr, 0};
    i32 y, z;
    // The bytes between the first start tag and its end tag are searched in steps: v:, then style
    // after it, then width: after that. Each slice begins at the last hit, so the same strings in
    // another order do not pass.
    if (g <= 0 || g >= 100 || !doc_span_text(r.D, &X, r.end(b), g) || !found(y = r.bytes(X, "v:")) ||
        !slice_from(X, y, &rest) || !found(z = r.bytes(rest, "style")) || !slice_from(rest, z, &rest) ||
        r.bytes(rest, "width:") < 0)
        return false;
    // 5.
    HtmlNode* m = r.first(33);
    // Without the element or a usable attribute, url is null and url_text gives an empty span. The
    // result tests url itself before the scheme is read. The URL text must have 5 to 14 bytes.
    HtmlUrl* url = m ? r.url(r.attr(m, 133)) : nullptr;
    const ByteSpan ut = url_text(url);
    return url && doc_url_scheme_id(url) == 27 && len(ut) > 4 && len(ut) < 15 && r.contains(ut, 240);
}

// 7.104 rule 60: five counted repeats of the eight-byte group W[c+9..c+17).
bool repeated_group(const ByteSpan& W, i32 c, i32 n) {
    i32 count = 0;
    // W[c + 17] is the first byte after the reference group, so k = 0 tests a group that follows
    // it directly. With one separator byte between groups that have no inner repeat, hits fall at
    // k = 1, 10, 19, 28 and 37, and the fifth gives true. The compares reach at most W[c + n +
    // 23], which the caller covers with b < lw - 200.
    for (i32 k = 0; k < n;) {
        if (same(W, c + k + 17, W, c + 9, 8)) {
            if (++count >= 5) return true;
            k += 9;
        } else {
            k += 1;
        }
    }
    return false;
}

// 7.104 rule 67 from the textarea's child on.
bool textarea_seeks(const RuleContext& r) {
    HtmlNode* t = r.first(106);
    // tnext returns end tags as well, as the body walk in vml_page shows. So this asks for an
    // element with neither an end tag nor a second start tag of its kind behind it.
    if (!t || r.tnext(t)) return false;
    HtmlNode* c = r.child(t);
    if (!c) return false;
    const i32 x = r.off(c);
    ByteSpan Z{nullptr, 0};
    // More than 4096 bytes of T must follow x, and Z then takes the first 2048 of them. The exact
    // length test matters, because the limits below are measured against 2048.
    if (x <= 0 || len(r.T) - x <= 4096 || !doc_span_text(r.D, &Z, x, 2048) || len(Z) != 2048) return false;
    // Z shrinks from the front as words are found, so its length tells how far the search has
    // come. More than 1748 of 2048 bytes left means that the first two words took up fewer than
    // 300 bytes.
    if (!r.seek_word(&Z, 643) || !r.seek_word(&Z, 853) || len(Z) <= 1748 || !r.seek_word(&Z, 1016)) return false;
    const i32 r1 = len(Z);
    if (r1 <= 1024 || !r.seek_word(&Z, 1232)) return false;
    const i32 r2 = len(Z);
    // Distances are differences of remaining lengths. With r1 = 1700 and r2 = 450 the seek for
    // word 1232 moved on by 1250 bytes, inside 1001 to 1799, and the five last words must then
    // leave more than 350 bytes. seek_words has to stand before the last compare because it
    // changes len(Z).
    return r1 - r2 > 1000 && r1 - r2 < 1800 && r2 < 500 && r.seek_words(&Z, {15, 306, 1217, 1457, 1621}) &&
           r2 - len(Z) < 100;
}

// ---- Second block ----

// The bytes of W[a..e) that are '%' or 'f'.
i32 percent_or_f(const ByteSpan& W, i32 a, i32 e) {
    i32 n = 0;
    // The range is cut to W at both ends, so a caller may pass unchecked positions. Lower-case f
    // counts, F does not.
    for (i32 j = max_of(a, 0); j < e && j < len(W); ++j)
        if (W.data[j] == '%' || W.data[j] == 'f') ++n;
    return n;
}

// 7.105 rule 14: the div walk from q, at most four div elements.
bool div_walk(const RuleContext& r, HtmlNode* q) {
    // Set once a start tag's attribute 136 holds word 355 or 852, and not cleared again. The text
    // test then applies to that div and to the later ones, which need no such attribute of their
    // own. Skipped divs still use up one of the four steps.
    bool flag = false;
    for (i32 k = 0; q && k < 4; ++k, q = r.tnext(q)) {
        if (!flag) {
            ByteSpan v{nullptr, 0};
            if (r.node_type(q) != 5 || !r.val(q, 136, &v)) continue;
            // seek_word changes the span it is given. After a miss of word 355 the search for word
            // 852 must still start from the whole value, hence the copy.
            ByteSpan w = v;
            if (!r.seek_word(&v, 355) && !r.seek_word(&w, 852)) continue;
            flag = true;
        }
        ByteSpan t{nullptr, 0};
        // More than 10240 bytes are required, so the loop below can read t.data[0..4096) without a
        // length test. A shorter text moves on to the next div; the first long one decides the
        // result.
        if (r.node_type(q) != 5 || !r.text(q, &t) || len(t) <= 10240) continue;
        i32 h = 0, o = 0;
        for (i32 j = 0; j < 4096; ++j) {
            const u8 c = t.data[j];
            if (c == ',' || byte_is(t, j, CHAR_HEX))
                ++h;
            else
                ++o;
        }
        // h and o add up to 4096, which makes h > 2 * o the stricter half: 2731 against 1365
        // passes (2731 > 2730), 2730 against 1366 fails (2730 < 2732).
        return h >= 2048 && h > 2 * o;
    }
    return false;
}

// 7.105 rule 17: the iframe walk (two previous elements per iframe).
bool iframe_walk(const RuleContext& r) {
    for (HtmlNode* f = r.first(49); f; f = r.tnext(f)) {
        if (r.node_type(f) != 5 || !r.attr(f, 133)) continue;
        HtmlNode* e = r.eprev(f);
        // A continue in this loop still runs the step, so a previous element that fails a test
        // uses up one of the two tries. The elements looked at are the two directly before the
        // iframe, of whatever kind.
        for (i32 k = 0; e && k < 2; ++k, e = r.eprev(e)) {
            ByteSpan v{nullptr, 0};
            if (r.tag(e) != 29 || !r.val(e, 62, &v) || !r.seek_word(&v, 1582)) continue;
            if (!r.val(e, 136, &v) || !r.seek_word(&v, 1217)) continue;
            // m counts from the place where the seek for word 1217 left v: word 1457 has to start
            // 1 to 14 bytes on, and 0 is refused.
            const i32 m = r.find_word(v, 1457);
            if (m < 1 || m > 14) continue;
            // The value is fetched again because the seek has moved v. Word 310 may therefore also
            // stand before the other two words.
            if (r.val(e, 136, &v) && r.seek_word(&v, 310)) return true;
        }
    }
    return false;
}

// 7.105 rule 20 from the object element o on.
bool object_params(const RuleContext& r, HtmlNode* o) {
    ByteSpan v{nullptr, 0};
    if (!r.val(o, 26, &v) || !r.seek_word(&v, 1692)) return false;
    // The three attributes must be exactly the single bytes x, 1 and 1; a longer value such as x1
    // fails in value_is.
    if (!value_is(r, o, 62, 'x') || !value_is(r, o, 57, '1') || !value_is(r, o, 151, '1')) return false;
    // The elements are followed without skipping: the object, two elements with tag 79, then the
    // object's end tag. One more element in between breaks the chain. The words are tied to their
    // places, 797 in the first and 1375 in the second.
    HtmlNode* p1 = r.enext(o);
    if (r.tag(p1) != 79 || !r.val(p1, 80, &v) || !r.seek_word(&v, 797) || !value_is(r, p1, 146, '1')) return false;
    HtmlNode* p2 = r.enext(p1);
    if (r.tag(p2) != 79 || !r.val(p2, 80, &v) || !r.seek_word(&v, 1375) || !value_is(r, p2, 146, '1')) return false;
    HtmlNode* p3 = r.enext(p2);
    return r.tag(p3) == 74 && r.node_type(p3) == 6;
}

// 7.105 rule 26: the walk back from the last script's element, at most 20 elements.
bool script_back_walk(const RuleContext& r, HtmlNode* q) {
    // k counts the elements visited, so those that fail a test use up steps too. An element with
    // attribute 133 is passed over, and the text must have 71 to 149 bytes with word 310 after
    // word 806.
    for (i32 k = 0; q && k < 20; ++k, q = r.tprev(q)) {
        ByteSpan t{nullptr, 0}, v{nullptr, 0}, tail{nullptr, 0};
        if (r.node_type(q) != 5 || r.attr(q, 133) || !r.text(q, &t) || !in(len(t), 71, 149) ||
            !r.seek_word(&t, 806) || !r.seek_word(&t, 310))
            continue;
        // enext gives the neighbour of whatever kind, unlike the tprev of the loop: q must be
        // followed directly by an end tag and then by the start tag whose attributes are tested.
        HtmlNode* e = r.enext(q);
        if (r.node_type(e) != 6) continue;
        HtmlNode* e2 = r.enext(e);
        if (r.node_type(e2) != 5 || !r.val(e2, 67, &v) || !r.seek_word(&v, 259)) continue;
        // The last three bytes of the value must hold word 150, and len(v) > 3 asks for at least
        // one byte in front of them.
        if (!r.val(e2, 133, &v) || len(v) <= 3 || !slice_tail(v, 3, &tail) || !r.seek_word(&tail, 150)) continue;
        return true;
    }
    return false;
}

// 7.105 rule 30, steps 1 to 4, from s0 and t.
bool repeated_name(const RuleContext& r, i32 s0, i32 t, i32* counted) {
    const ByteSpan& W = r.W;
    i32 p, e;
    // Searches resume 4 bytes after a hit. The last compare makes sure that some bytes are left
    // between the two hits in which an assignment can be looked for.
    if (!found(p = r.seq(250, s0, {1501, 1501, 1501})) || !found(e = r.next(1501, p + 4)) || p + 4 >= e) return false;
    i32 j = p + 4;
    while (j < e && !is(W, j, '=')) ++j;
    if (j >= e) return false;
    ++j;
    while (j < e && is(W, j, ' ')) ++j;
    if (j >= e) return false;
    // The first byte after the = and its spaces belongs to the name whatever it is; from the
    // second byte on only letters do. A name such as $abcdefgh has length 9 and is just long
    // enough.
    const i32 ns = j++;
    while (j < e && byte_is(W, j, CHAR_LETTER)) ++j;
    const i32 L = j - ns;
    if (!in(L, 9, 19)) return false;
    i32 assigned = 0, repeats = 0;
    // Each pass uses up two further hits of word 1501 and reads the stretch between them; the
    // stretch up to b is not read. Twenty passes thus need 40 hits after e, and running out gives
    // false. The caller has already asked for more than 60 hits between s and t.
    for (i32 pass = 0; pass < 20; ++pass) {
        const i32 b = r.next(1501, e + 4);
        if (!found(b) || !found(e = r.next(1501, b + 4))) return false;
        for (i32 x = b; x < e; ++x) {
            if (is(W, x, '='))
                ++assigned;
            else if (same(W, x, W, ns, L)) {
                // Together with the loop's own step the scan goes on L + 1 bytes after the start
                // of a hit. The byte directly behind a name is therefore not looked at, and a =
                // there is not counted.
                ++repeats;
                x += L;
            }
        }
    }
    *counted = assigned;
    // assigned must be exactly 20, which bounds repeats on both sides: at least 21, and at most
    // 59, because 59 / 3 is 19 while 60 / 3 is 20. The digits from s0 + 4096 up to t must number
    // 11 to 19.
    return repeats > 0 && assigned == 20 && assigned < repeats && assigned > repeats / 3 &&
           in(digits_in(W, s0 + 4096, t), 11, 19);
}

// 7.105 rule 31, steps 1 to 3, from a0 and b0.
bool call_name_repeats(const RuleContext& r, i32 a0, i32 b0) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 s = a0, e = -1, ns = -1, L = 0;
    bool named = false;
    for (i32 tr = 0; tr < 5; ++tr) {
        s = r.seq(250, s + 4, {1501, 1501, 1501});
        e = r.next(1501, s + 4);
        // Wants a stretch of 41 to 99 bytes from s to e with 100 more bytes of W behind it, the
        // window in which the name is looked up below. A try that lacks this leaves ns and L as
        // they were.
        if (!found(s) || !found(e) || !in(e - s, 41, 99) || e + 100 >= lw) continue;
        i32 j = s;
        while (j < e && !is(W, j, '=')) ++j;
        if (j >= e) continue;
        const i32 start = j + 1;
        bool done = false;
        // The text from behind the = up to a ( is a candidate name, and with more than one ( the
        // candidate grows: in x=ab(c(1) it is first ab, then ab(c. The first one that turns up
        // again in the 100 bytes after e ends the tries; without a repeat the last candidate stays
        // in ns and L.
        for (j = start; j < e; ++j) {
            if (!is(W, j, '(')) continue;
            ns = start;
            L = j - start;
            named = true;
            if (L > 0 && lit_at(r, W, e, e + 100, reinterpret_cast<const char*>(W.data + ns), L) >= 0) {
                done = true;
                break;
            }
        }
        if (done) break;
    }
    // The passes below are entered when the name has 9 to 19 bytes and the 1024 bytes from s on
    // hold 41 to 59 digits. When they are not entered, the digit test at the end decides alone.
    if (named && in(L, 9, 19) && s + 1024 < lw && in(digits_in(W, s, s + 1024), 41, 59)) {
        i32 ee = e;
        for (i32 pass = 0; pass < 20; ++pass) {
            const i32 f = r.next(1501, ee + 4);
            // Neighbouring hits of word 1501 must be 41 to 139 bytes apart. A misfit on the first
            // pass just ends the loop and leaves the decision to the last test; on a later pass it
            // makes the rule fail.
            if (!found(f) || !in(f - ee, 41, 139)) {
                if (pass == 0) break;
                return false;
            }
            bool hit = false;
            // The name was taken from directly behind its =, a leading space included, so the
            // compare at j + 1 uses the same starting point.
            for (i32 j = ee; j < f && !hit; ++j) hit = is(W, j, '=') && same(W, j + 1, W, ns, L);
            if (!hit) return false;
            ee = f;
        }
    }
    // b0 > 1024 ensures that the window has its full 1024 bytes; a cut one could be free of digits
    // just by being short.
    return b0 > 1024 && digits_in(W, b0 - 1024, b0) == 0;
}

// 7.105 rule 34, steps 1 to 3, before L.
bool literal_pair(const RuleContext& r, i32 L) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 o = r.next(1501, 0), p = found(o) ? r.next(1501, o + 4) : -1;
    for (;;) {
        if (!found(o) || !found(p)) return false;
        // Two neighbouring hits match when they are 17 to 99 bytes apart and the 3 bytes at offset
        // 4 are the same after both. p + 10 < lw keeps the compared bytes inside W. Otherwise the
        // pair moves on by one hit.
        if (in(p - o, 17, 99) && p + 10 < lw && same(W, o + 4, W, p + 4, 3)) break;
        if (p >= L) return false;
        o = p;
        p = r.next(1501, o + 4);
    }
    // The break above can happen with p already at or past L, so the limit is tested once more.
    if (p >= L) return false;
    // Three limits in one: the literal must open and give its 100 characters before L, within 1024
    // bytes of p and inside W. The last of these allows the direct reads of W.data[j] below.
    const i32 stop = min_of(min_of(L, p + 1024), lw);
    i32 j = p;
    while (j < stop && !is(W, j, '\'')) ++j;
    if (j >= stop) return false;
    i32 count = 0;
    // ++j steps over the opening quote. Letters, digits, / and + count, the base64 characters
    // without the = padding. Other bytes are skipped without resetting the count, but a closing
    // quote before the hundredth character makes the rule fail.
    for (++j; j < stop && count < 100; ++j) {
        const u8 c = W.data[j];
        if (c == sq) return false;
        if (byte_is(W, j, CHAR_LETTER | CHAR_DIGIT) || c == '/' || c == '+') ++count;
    }
    if (count < 100) return false;
    // Now the page structure is checked: a script of language 1 without attribute 133 and with
    // more than 100 bytes of text, an end tag directly before it, and before that a start tag that
    // has attribute 133 but not 67. A script that fails a test passes the turn to the next one.
    for (ScriptWalk w(r); w.next();) {
        HtmlNode* el = w.element();
        if (w.language() != 1 || !el || r.attr(el, 133) || len(w.text) <= 100) continue;
        HtmlNode* p1 = r.eprev(el);
        if (r.node_type(p1) != 6) continue;
        HtmlNode* p2 = r.eprev(p1);
        ByteSpan v{nullptr, 0}, tail{nullptr, 0};
        if (r.node_type(p2) != 5 || r.attr(p2, 67) || !r.val(p2, 133, &v) || !in(len(v), 5, 39)) continue;
        // Copied before the first seek moves v, so that word 1144 is searched in the whole value.
        ByteSpan v2 = v;
        if (!r.seek_word(&v, 150) && !r.seek_word(&v2, 1144)) continue;
        // The four words must lie in the last 100 bytes of the script text, in any order, since
        // contains does not move the span.
        if (slice_tail(w.text, 100, &tail) && r.contains(tail, 268) && r.contains(tail, 945) &&
            r.contains(tail, 1232) && r.contains(tail, 15))
            return true;
    }
    return false;
}

// 7.105 rule 35: the three marks.
bool three_marks(const RuleContext& r) {
    bool m1 = false, m2 = false, m4 = false;
    i32 p = 0;
    for (;;) {
        // Each round starts 10 bytes after the last p, so the search moves forward and the loop
        // ends with the first missing hit. The first round starts at position 10.
        const i32 a = r.next(1031, p + 10);
        if (!found(a) || !found(p = r.next(1272, a))) break;
        const i32 g = p - a;
        // The ranges for m1 and m4 share 1501 to 2047. A gap of 1600 sets m1 if its words fit and
        // m1 is still open; otherwise it can still set m4. One gap sets at most one mark, so the
        // rule needs at least three pairs.
        if (in(g, 1501, 2999) && !m1 && r.cnt(164, a, p) > 0 && r.cnt(324, a, p) > 0 && r.cnt(1695, a, p) > 0 &&
            r.cnt(980, a, p) > 0 && r.cnt(314, a, p) == 1)
            m1 = true;
        else if (in(g, 401, 1023) && !m2 && r.cnt(164, a, p) > 0 && r.cnt(15, a, p) == 1 && r.cnt(1012, a, p) == 1 &&
                 r.cnt(980, a, p) > 0)
            m2 = true;
        else if (in(g, 1025, 2047) && !m4 && r.cnt(16, a, p) > 0 && r.cnt(298, a, p) > 0)
            m4 = true;
    }
    return m1 && m2 && m4;
}

// 7.105 rule 42, steps 1 to 3.
bool bracket_quote_counts(const RuleContext& r, i32 p) {
    const ByteSpan& W = r.W;
    i32 A = 0, B = 0;
    // Covers the last 1024 bytes before p. Ending at p - 3 keeps k + 2 below p, so the + belongs
    // to the same stretch. A ] or ) counts when the + follows directly or after one space.
    for (i32 k = max_of(p - 1024, 0); k <= p - 3; ++k) {
        const bool plus = is(W, k + 1, '+') || (is(W, k + 1, ' ') && is(W, k + 2, '+'));
        if (!plus) continue;
        if (is(W, k, ']')) ++A;
        if (is(W, k, ')')) ++B;
    }
    i32 Q = 0;
    const i32 stop = min_of(1024, len(W));
    // The search resumes l + 1 bytes after q: with q at 10 and l = 5, at 16. An empty string moves
    // the search on as well but is not added to Q.
    for (i32 from = 1; from < stop;) {
        i32 l = 0;
        const u8* q = text_find_quoted(W.data + from, W.data + stop, &l);
        if (!q) break;
        if (l > 0) ++Q;
        from = static_cast<i32>(q - W.data) + l + 1;
    }
    // With more than 25 hits for ) this branch settles the result, and A is not considered even if
    // it is above 25 too. With n = 8 hits of word 168 in the first 1024 bytes, word 491 and the
    // quoted strings must each reach 7.
    if (B > 25) {
        const i32 n = r.cnt(168, 0, 1024);
        return n > 5 && r.cnt(491, 0, 1024) >= n - 1 && Q >= n - 1;
    }
    return A > 25 && Q > 50;
}

// 7.105 rule 44, steps 1 to 4.
bool wide_regions(const RuleContext& r, i32 d, i32 rr) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 o = r.next(1501, 0);
    // Finds the first hit of word 1501 that is followed by a gap of at least rr bytes, or the last
    // hit when there is no such gap. o is set to x before the break, so it ends as the hit in
    // front of the gap.
    for (i32 x = o; found(x);) {
        const i32 y = r.next(1501, x + 1);
        o = x;
        if (!found(y) || y - x >= rr) break;
        x = y;
    }
    // For lw = 40000 the caller passes rr = 36000: o must be below 4000, and d must lie before o
    // or after o + 36000, outside the long stretch.
    if (!found(o) || lw - o <= rr || !(d < o || d > o + rr)) return false;
    bool bracket = false;
    // Within 30 bytes from o on, an = must be followed by [, directly or after one space. c + 2 <
    // lw keeps the look-ahead inside W.
    for (i32 c = o; c < o + 30 && c + 2 < lw && !bracket; ++c)
        bracket = is(W, c, '=') && (is(W, c + 1, '[') || (is(W, c + 1, ' ') && is(W, c + 2, '[')));
    if (!bracket) return false;
    // Three samples of up to 1024 bytes, starting at o, at the middle and at two thirds. For lw =
    // 60000 the last two start at 30000 and 40000.
    const i32 starts[3] = {o, lw / 2, (2 * lw) / 3};
    i32 counts[256];
    for (const i32 s : starts) {
        // The samples share one table, so it is cleared for each; otherwise the counts of one
        // sample would help the next over its limits.
        for (i32& c : counts) c = 0;
        for (i32 j = s; j < s + 1024 && j < lw; ++j) ++counts[W.data[j]];
        // One failing sample ends the rule. The quotes must come to 100 of a single kind: 60
        // single and 60 double ones are not enough.
        if (counts[static_cast<u8>(',')] < 50 || (counts[sq] < 100 && counts[dq] < 100)) return false;
    }
    return true;
}

// The quote-plus positions of X in X[a..a+n).
i32 quote_plus(const ByteSpan& x, i32 a, i32 n) {
    i32 count = 0;
    // A + counts when a quote lies within two bytes on both sides, so "a"+"b" and "a" + "b" both
    // count, and the kinds of quote need not match. Starting at 3 or later and stopping two bytes
    // before the end keeps the four neighbours inside x.
    for (i32 i = max_of(a, 3); i < a + n && i + 2 < len(x); ++i)
        if (x.data[i] == '+' && (is_quote(x, i - 1) || is_quote(x, i - 2)) && (is_quote(x, i + 1) || is_quote(x, i + 2)))
            ++count;
    return count;
}

// 7.105 rule 47: the counts over W[p+1..e), before p and in W[0..1024).
bool quote_comma_counts(const ByteSpan& W, i32 p, i32 e) {
    i32 A = 0, B = 0, C = 0;
    // A counts a comma directly after a quote, B the pair ](. Starting at p + 1 means that j - 1
    // reaches back to p at the furthest.
    for (i32 j = p + 1; j < e; ++j) {
        if (is(W, j, ',') && is_quote(W, j - 1)) ++A;
        if (is(W, j, '(') && is(W, j - 1, ']')) ++B;
    }
    // The same pair of quote and comma, now in the 1024 bytes before p. k stops at p - 2 so that
    // the comma too lies before p.
    for (i32 k = max_of(p - 1024, 0); k <= p - 2; ++k)
        if (is_quote(W, k) && is(W, k + 1, ',')) ++C;
    if (A <= 60 || C <= 40 || B <= 5) return false;
    i32 quotes = 0, brackets = 0;
    // The head of W is measured separately from the stretches around p. The caller asks for at
    // least 8192 bytes in W, so this is a full 1024 bytes.
    for (i32 j = 0; j < 1024 && j < len(W); ++j) {
        if (is_quote(W, j)) ++quotes;
        if (is(W, j, '[')) ++brackets;
    }
    return quotes > 70 && brackets > 15;
}

}  // namespace

// Tests the rules in order. The order inside a condition matters too: lengths and single words
// mostly come first, and later parts read positions that earlier parts have assigned. When report
// returns true the function ends with r.status; when it returns false the next test follows. An
// object walk without memory does not stop the run but changes the final status.
Status rules_common_set2(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    const i32 dg = r.F(15011);
    const i32 letters_n = r.F(15010);
    const i32 punct = r.F(15012);
    if (!list) return STATUS_BAD_ARGUMENT;
    // The rules rely on what these two flags ask for, so a nonzero status ends the function before
    // the first of them.
    if (Status s = r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION)) return s;
    const ByteSpan& W = r.W;
    const ByteSpan& S = r.T;
    const auto H = r.H;
    const i32 lw = len(W);
    const i32 ls = len(S);
    const i32 size = r.N;
    // Scratch positions and counts shared by the rules and assigned inside their conditions. After
    // a failed condition they keep whatever was set up to the failing part, so a rule must assign
    // a variable itself before it reads it.
    i32 a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, i = 0, n = 0, m = 0, k = 0, p = 0, q = 0, s = 0, t = 0,
        u = 0, v = 0, x = 0, y = 0, z = 0;
    HtmlNode* o = nullptr;
    // Set when the object walk could not have its memory: the function still runs its other
    // rules, but does not end as if it had run them all.
    bool out_of_memory = false;
    // Result of object_walk in rules 34 and 65: 1, 0 or -1. Their conditions test for nonzero, so
    // the body has to separate -1 from 1.
    i32 w = 0;

    // 1. Repeats an earlier rule with the same code; the second case adds no bound between the
    // text after a and i.
    if (lw > 1500 && r.has(388) && r.has(880) && r.has(747) && found(a = r.seq(20, 0, {388, 1487}))) {
        // The sum limits the gap in the first case below: with 6000 bytes between a and b, i must
        // be above 3000.
        i = H['v'] + H['.'] + dg;
        b = r.seq(60, a, {298, 1625, 236, 121});
        if (((found(b) && b > a + 2000 && (b - a) / 2 < i && r.has(997, a, b) && r.has(98, a, b) &&
              r.has(1451, a, b)) ||
             (!found(b) && lw > a + 1500 && r.has(997, a, a + 300) && r.has(98, a, a + 300))) &&
            r.report(30351, 28))
            return r.status;
    }
    // 2.
    if ((r.has(203) || r.has(971) || r.has(442)) &&
        (found(a = r.seq(150, 0, {1494, 1521, 203})) || found(a = r.seq(150, 0, {1494, 1521, 971})) ||
         found(a = r.seq(150, 0, {1494, 1521, 442}))) &&
        found(b = r.next(1720, a)) && b < a + 200 && found(c = r.seq(30, a > 150 ? a - 150 : 0, {1494, 1521})) &&
        (r.has(1457, c, b) || r.has(1115, c, b)) && found(d = r.next(635, c)) && d + 20 < lw &&
        found(q = wb(r, d + 4, d + 9, ":-")) && found(wb(r, q + 2, q + 12, "px")) && r.report(30357, 28))
        return r.status;
    // Rules 3 to 7: one chain over prefix C; the first that holds reports.
    if (r.has(1050) && r.has(152) && found(u = r.seq(70, 0, {1494, 152, 1050})) && found(t = r.next(1720, u)) &&
        t < u + 150 && u > 30) {
        // The window for rules 3 to 7 opens 30 bytes before u, so words just ahead of the sequence
        // count too. u > 30 was tested so that v stays positive.
        v = u - 30;
        // The five rules form one else-if chain, so their order is part of the result: a window
        // that fits both rule 3 and rule 5 is reported as 30359, not as 30361. When none fits,
        // kNoOutcome goes through the same report call.
        Outcome chain = kNoOutcome;
        // 3.
        if (r.has(682, v, t) && r.has(100, v, t))
            chain = {30359, 28};
        // 4.
        else if (r.has(1426, v, t) && r.has(219, v, t) && r.has(355, v, t) && r.has(242, v, t) && r.has(852, v, t))
            chain = {30360, 28};
        // 5.
        else if (r.has(546, v, t) && r.has(100, v, t))
            chain = {30361, 28};
        // 6.
        else if (found(x = r.next(715, v)) && found(wb(r, x + 5, x + 10, "\"0\"")) && found(y = r.next(1691, x)) &&
                 found(wb(r, y + 5, y + 10, "\"0\"")) && y < t)
            chain = {30365, 28};
        // 7.
        else if (r.has(242, v, t) && r.has(852, v, t) && r.has(1217, v, t) && r.has(1457, v, t) &&
                 found(wb(r, v + 5, v + 55, "aa29b51")) && found(z = r.next(635, v)) &&
                 found(wb(r, z + 4, z + 9, "-1")))
            chain = {30382, 28};
        if (r.report(chain)) return r.status;
    }
    // 8.
    if (r.has(448) && r.has(1232) && r.has(1407) && found(a = r.seq(90, 0, {168, 1172})) &&
        found(b = r.next(932, a)) && found(c = r.next(448, b)) && b + 1000 < c && c < b + 2000 &&
        c - b - 300 < H['+'] + H[sq] + dg && found(p = wb(r, b + 10, b + 40, "969612")) &&
        found(wb(r, p + 6, p + 36, "b646f6")) && r.report(30362, 28))
        return r.status;
    // 9.
    if (in(lw, 101, 9999) && found(a = r.seq(100, lw - 100, {152, 941, 715})) &&
        found(wb(r, a + 5, a + 10, "=100")) && r.report(30364, 28))
        return r.status;
    // 10.
    if (lw > 3000 && r.has(272) && r.has(712) && found(a = r.seq(100, 0, {272, 712, 1494, 152})) &&
        found(b = r.next(1720, a)) && b < a + 300 && r.has(1552, a, b) && r.has(621, a, b) &&
        found(c = r.next(715, a)) && c + 20 < lw && found(wb(r, c + 5, c + 15, "1px")) &&
        found(d = r.next(1691, a)) && d + 15 < lw && found(wb(r, d + 5, d + 15, "1px")) && r.report(30367, 28))
        return r.status;
    // 11.
    if (lw > 1000 && r.cnt(1501) > 40 && found(a = r.seq(50, 0, {689, 1501, 853})) && r.has(407, a, a + 100) &&
        found(b = r.next(864, a)) && a + 1000 < b && b < a + 2000 && r.cnt(853, a, b) == 2 &&
        r.cnt(1501, a, b) > 30 && r.has(124, a, b) && r.has(1387, a, b) && r.has(1645, a, b)) {
        // Word 1407 is used when it occurs at least four times between a and b; otherwise word
        // 1308 has to stand in its place in the sequence.
        x = r.cnt(1407, a, b) >= 4 ? 1407 : 1308;
        if (found(r.seq(40, a, {1539, x, 168})) && r.report(30369, 28)) return r.status;
    }
    // 12.
    if (lw > 6000 && r.cnt(1501) > 80 && r.cnt(168) > 10 && r.has(1059) &&
        found(a = r.seq(50, 0, {168, 1484, 1059})) && found(b = r.seq(50, a, {701, 168})) && b > a + 2000 &&
        (b - a) / 2 < dg && found(c = r.seq(100, b, {701, 841, 503, 491, 1501})) && c > b + 3000 &&
        r.cnt(1501, b, c) > 70 && r.cnt(1059, b, c) > 25 && r.cnt(503, b, c) > 10 && r.report(30371, 28))
        return r.status;
    // Rules 13 to 17: the object-element prefix Q, tested once; none of them runs when Q holds
    // with 500 <= len(W) <= 50000.
    {
        bool prefix = false;
        if (in(size, 60001, 199999) && (r.has(334) || r.has(473) || r.has(236)) && (o = r.first(74)) &&
            r.attr(o, 26)) {
            HtmlUrl* url = r.url(r.attr(o, 29));
            const ByteSpan ut = url_text(url);
            ByteSpan cls{nullptr, 0};
            // url is tested before its parts, and r.val fills cls before contains reads it. The
            // URL text must have 71 to 99 bytes, and the file name must not be empty.
            prefix = url && len(url_file(url)) > 0 && len(ut) > 70 && len(ut) < 100 && r.contains(ut, 561) &&
                     r.val(o, 26, &cls) && r.contains(cls, 641);
        }
        // Rules 13 and 14 want more than 50000 bytes in W, rules 15 to 17 fewer than 500, so at
        // most one of the two groups can apply to a page.
        if (prefix && !in(lw, 500, 50000)) {
            // 13.
            if (lw > 50000 && r.cnt(948) >= 2 && r.has(189) && found(r.seq(60, 0, {168, 948, 656, 236})) &&
                dg > lw / 2 && r.report(30375, 28))
                return r.status;
            // 14. Tested whether or not rule 13 reported.
            if (lw > 50000 && found(a = r.seq(30, 0, {1608, 1259})) && found(b = r.seq(30, a, {1362, 189})) &&
                a > lw / 2 && dg > lw / 2 && r.report(30376, 28))
                return r.status;
            // Rules 15 to 17 share this div and exclude one another: rule 15 needs attribute 136
            // on it, rule 16 needs that attribute absent, and rule 17 needs a page with no div at
            // all.
            HtmlNode* div = r.first(29);
            HtmlNode* nx;
            // 15.
            if (lw < 500 && div && r.attr(div, 136) && doc_element_hidden_by_style(r.D, div, r.matcher) &&
                (nx = r.tnext(div)) && r.off(nx) - r.end(div) > 50000 && r.report(30372, 28))
                return r.status;
            // 16.
            if (lw < 500 && div && !r.attr(div, 136) && r.node_type(div) == 5 && r.has(473) && r.attr(div, 62) &&
                r.end(div) - r.off(div) > 50000 && r.report(30373, 28))
                return r.status;
            // 17. At most six span elements.
            if (lw < 500 && !div && long_span_walk(r, 6, 50000) && r.report(30374, 28)) return r.status;
        }
    }
    // 18.
    if (size > 80000 && lw > 80000 && r.cnt(1331) >= 2 && found(a = r.seq(150, 0, {168, 656, 1362, 1331})) &&
        found(b = r.next(1331, a + 30)) && dg > lw / 2 && (r.has(818, a, b) || r.has(1451, a, b)) &&
        r.has(689, a, b) && r.has(189, a, b) && r.report(30377, 28))
        return r.status;
    // 19.
    if (r.cnt(157) >= 2 && r.has(288) && found(a = r.seq(30, 0, {168, 157})) && found(b = r.next(157, a + 30)) &&
        b < a + 1000 && r.has(656, a, b) && r.has(1451, a, b) && r.has(236, a, b) && r.has(334, a, b) &&
        r.has(1407, a, b) && r.report(30378, 28))
        return r.status;
    // Rules 20 and 21: prefix E.
    if (size > 60000 && r.has(1160) && found(a = r.seq(40, 0, {1232, 433, 1160})) && r.has_from(334, a) &&
        r.has_from(809, a) && r.has_from(1451, a) && r.has_from(656, a) && r.has_from(189, a)) {
        // Decides between the two rules: 20 needs both words after a, 21 needs at least one of
        // them missing, so a page is not reported under both.
        const bool both = r.has_from(1407, a) && r.has_from(1172, a);
        // 20.
        if (both && r.report(30379, 28)) return r.status;
        // 21.
        if (!both && lw < a + 1000 && lw < ls / 16 && r.has_from(977, a) && r.has_from(1584, a) &&
            r.has_from(1259, a) && r.has_from(181, a) && r.report(30384, 28))
            return r.status;
    }
    // 22.
    if (size > 80000 && r.cnt(977) >= 2 && found(a = r.seq(50, 0, {1539, 977, 818, 236})) &&
        found(b = r.next(977, a + 30)) && r.has(334, a, b) && r.has(1451, a, b) && r.has(656, a, b) &&
        r.report(30380, 28))
        return r.status;
    // 23. At most four span elements.
    if (ls > 90000 && size < 110000 && lw < 1000 && r.has(818) && r.has(473) && r.has(189) &&
        long_span_walk(r, 4, 90000) && r.report(30383, 28))
        return r.status;
    // 24.
    if (lw > 2000 && r.has(388) && r.has(189) && found(a = r.seq(50, 0, {1451, 388, 433})) &&
        found(b = r.seq(40, a, {1539, 236, 1259})) && in(d = b - a, 2001, 7999) &&
        found(c = r.next(1232, b - 500)) && c < b && r.has(656, c, b) && r.has(1172, c, b) &&
        d - 500 < H[','] + dg && r.report(30386, 28))
        return r.status;
    // 25.
    if (in(lw, 40001, 49999) && in(n = r.cnt(189), 1, 3) && r.cnt(1561) == n &&
        (r.cnt(1285) >= 4 || r.cnt(1407) >= 4) && r.cnt(236) >= 3 && r.cnt(793) >= 12 &&
        (found(a = r.seq(60, 0, {1232, 433, 378, 48})) || found(a = r.seq(50, 0, {1232, 433, 189})) ||
         (found(a = r.seq(40, 0, {1232, 168})) && r.has_from(1700, a))) &&
        found(b = r.seq(180, a, {168, 793, 1561, 656})) && found(e = r.next(491, b)) && e - b > 400 &&
        step_chain(r, b, e) && r.report(30387, 28))
        return r.status;
    // 26.
    if (lw > 5000 && lw > ls / 2 && found(a = r.seq(50, 0, {189, 168, 433})) &&
        found(b = r.seq(40, a, {1539, 236, 1259})) && in(b - a, 4001, 5999) && found(c = r.next(1451, b - 300)) &&
        r.has(1232, c, b) && r.has(1625, c, b) && r.has(1172, c, b) && b - c - 500 < H[','] + dg &&
        r.report(30388, 28))
        return r.status;
    // 27.
    if (lw > 3000 && r.has(1120) && found(a = r.seq(100, 0, {1451, 1444, 1232, 1120})) &&
        found(b = r.seq(100, a, {1599, 236, 121})) && b + 20 < lw && r.has(189, b + 4, b + 30) &&
        found(wb(r, b + 4, b + 14, "+w[1")) && b - a > 3000 && (b - a) / 2 < H[':'] + dg && r.report(30389, 28))
        return r.status;
    // 28.
    if (lw > 12000 && found(a = r.seq(50, 0, {189, 1702, 189})) && found(b = r.seq(40, a, {237, 657, 841})) &&
        b - a > 1000 && H['.'] + dg > 10000 && found(c = r.next(1451, b - 200)) && r.has(1451, c, b) &&
        r.has(236, c, b) && r.has(826, c, b) && r.has(1441, c, b) && r.report(30392, 28))
        return r.status;
    // 29. At most two tries.
    if (lw > 2000 && found(a = r.seq(70, 0, {1232, 433})) && found(b = r.seq(80, a, {168, 656, 1539, 244})) &&
        found(x = r.seq(70, b, {189, 1702, 1198})) && r.has(1451, 0, x) && dg > 1000 && quote_byte_tries(r, x) &&
        r.report(30393, 28))
        return r.status;
    // 30.
    if (lw > 10000 && lw > size / 2 && r.has(811) && r.has(1387) && r.has(656) && r.cnt(853) >= 2 &&
        found(r.seq(80, 0, {853, 803})) && found(a = r.seq(80, 0, {139, 1584, 228})) &&
        found(b = r.seq(30, a, {173, 579})) && found(r.seq(200, b, {493, 512, 46, 1354, 1500})) && H['%'] > 1000 &&
        H['u'] > 1000 && r.report(30398, 28))
        return r.status;
    // 31.
    if (in(size, 8001, 14999) && lw < size / 32 && found(a = r.seq(50, 0, {168, 716, 1117, 1387})) &&
        found(b = r.seq(60, a, {139, 236, 491, 916})) && found(c = r.seq(15, a, {1561, 1285})) && b > c + 30 &&
        found(wb(r, c + 6, c + 26, "\\n")) && found(d = r.seq(80, c, {298, 1285, 29})) && b > d + 20 &&
        found(wb(r, d + 4, d + 12, "pow")) && found(r.seq(20, b, {168, 716, 1117})) && r.report(30399, 28))
        return r.status;
    // 32.
    a = r.seq(100, 0, {1494, 966, 1494, 966});
    // A second chance for a W below 4000 bytes: a single pair of the two words is enough, but with
    // 25 in place of 100 as the limit. In a longer W the first miss stands.
    if (!found(a) && lw < 4000) a = r.seq(25, 0, {1494, 966});
    if (found(a) && found(b = r.next(1010, a)) && r.has_from(346, b) && r.has_from(1054, b) && r.cnt(919) < 50 &&
        r.report(634, 20))
        return r.status;
    // 33.
    if (in(size, 44001, 45999) && in(lw, 44001, 45999) && in(r.elements(), 3, 5) && r.scripts() == 1 &&
        found(r.seq(110, 0, {1232, 1685, 1232, 1702, 1685, 1139, 1702, 189, 512})) &&
        found(r.seq(160, 0, {1561, 1285, 1285, 1285, 1285})) && found(r.seq(140, 0, {1608, 1608, 1608})) &&
        r.report(50065, 18))
        return r.status;
    // 34. The object walk.
    if (size > 90000 && lw > 90000 && r.elements() >= 10 && r.has_from(1684, lw - 700) && (o = r.first(74)) &&
        r.scripts() >= 1 && (w = object_walk(r, o)) != 0) {
        // -1 says that the walk was not done, so nothing is known about this rule. It must not be
        // reported as a hit; the flag carries it to the final status while the later rules still
        // run.
        if (w < 0)
            out_of_memory = true;
        else if (r.report(50072, 18))
            return r.status;
    }
    // 35.
    if (r.has(714) &&
        found(a = r.seq(550, 0, {168, 591, 168, 714, 591, 168, 714, 591, 168, 714, 591, 168, 714, 591, 168, 714})) &&
        found(b = r.seq(550, 0, {168, 1399, 168, 1610, 1399, 168, 1610, 1399, 168, 1610, 1399, 168, 1610, 1399, 168,
                                 1610})) &&
        r.has(1117, a, b) && r.report(50074, 18))
        return r.status;
    // 36.
    if (in(size, 1750, 87000) && in(lw, 1300, 87000) && r.elements() <= 1300 &&
        found(r.seq(1300, 0, {168, 1501, 264, 1501, 1645, 1521, 1217, 1457, 1348, 715, 635, 851, 1494, 851, 181})) &&
        r.report(50075, 18))
        return r.status;
    // 37.
    if (lw >= 2500 && r.has(558) && found(r.seq(150, 0, {1501, 558, 315, 1315, 989, 187, 187})) &&
        found(r.seq(350, 0, {168, 1501, 156, 587, 1561, 1625, 491, 853, 233, 233})) && r.report(50087, 18))
        return r.status;
    // 38. At len(W) = 2500 both rule 37 and this rule are tested.
    if (lw <= 2500 && r.has(1565) && found(r.seq(250, 0, {1501, 558, 315, 1315, 989, 187, 187})) &&
        r.report(50088, 18))
        return r.status;
    // 39.
    if (lw > 4700 && found(r.seq(400, 0, {782, 1263, 782, 1315, 920})) &&
        found(r.seq(100, 0, {168, 716, 782, 1552, 1501, 1343, 612})) && r.report(50090, 15))
        return r.status;
    // 40.
    if (size > 35000 && lw > 1700 && found(r.seq(300, 0, {841, 1031, 1231, 1501, 1431, 1035, 740, 1625, 740, 1433, 827})) &&
        found(r.seq(400, 0, {1590, 1362, 524, 21, 1046, 857, 1035, 953, 30, 1625, 1561, 1625, 1487})) &&
        r.report(50092, 15))
        return r.status;
    // 41.
    if (lw > 3500 && size >= 4200 && r.has(1170) &&
        (found(r.seq(125, 0, {1685, 168, 1170, 1444, 21, 1702, 168})) ||
         found(r.seq(260, 0, {189, 168, 433, 1232, 656, 1172, 1685, 1702, 1539, 236, 1259}))) &&
        r.report(50070, 30))
        return r.status;
    // 42.
    if (lw > 4300 && H['z'] > 1300 && found(r.seq(125, 0, {1451, 1444, 1685, 433, 1702, 841})) &&
        found(r.seq(60, 0, {236, 189, 189})) && r.report(50077, 30))
        return r.status;
    // 43.
    if (in(lw, 4000, 40000) && H[dq] > 1200 && H[','] > 620 && r.has(189) &&
        (found(r.seq(60, 0, {1685, 1444, 433, 1702, 1444})) ||
         found(r.seq(80, 0, {1444, 1232, 1444, 1232, 433, 1702, 1444})) ||
         found(r.seq(90, 0, {1685, 1232, 433, 1702, 1444, 1685, 1702}))) &&
        (found(r.seq(50, 0, {1172, 189})) || found(r.seq(40, 0, {236, 1172}))) && r.report(50078, 30))
        return r.status;
    // 44.
    if (lw > 1400 && r.has(1699) && H['z'] > 200 && found(r.seq(300, 0, {1562, 121, 820, 1699})) &&
        r.report(50080, 30))
        return r.status;
    // 45.
    if (lw < 360 && r.has(519) && found(r.seq(200, 0, {1645, 1658, 1702, 1685, 98, 1702, 1539, 233, 785, 519})) &&
        r.report(50082, 30))
        return r.status;
    // 46.
    if (lw > 2000 && H[','] > 550 && r.has(886) && found(r.seq(200, 0, {484, 1605, 189, 233, 1031, 765, 524, 795, 886})) &&
        r.report(50083, 30))
        return r.status;
    // 47.
    if (lw > 4500 && H[','] > 1400 && r.has(886) &&
        found(r.seq(200, 0, {484, 1605, 820, 1031, 765, 524, 795, 886, 1172})) && r.report(50084, 30))
        return r.status;
    // 48. "/verify.php" stands before "method".
    if (in(size, 25001, 74999) && lw > size / 2 && H['%'] > size / 8 && dg > size / 4 && r.has(1394, 0, 100) &&
        found(p = r.seq(100, 0, {441, 1552, 1585})) && lw - p > 200 && found(m = wb(r, p, p + 200, "method")) &&
        found(wb(r, p, m, "/verify.php")) && r.report(30400, 39))
        return r.status;
    // Rules 49 to 52: the body-element prefix B, tested once.
    HtmlNode* body = r.first(16);
    if (body && r.attr(body, 110) && r.attr(body, 101)) {
        // 49.
        HtmlScript* sc;
        if (in(ls, 201, 1599) && in(lw, 101, 1099) && r.scripts() <= 4 && in(r.elements(), 2, 12) &&
            (sc = doc_script_first(r.D)) && doc_script_language(sc) == 1 &&
            (found(r.seq(300, 0, {78, 26, 1284})) || found(r.seq(300, 0, {1284, 1232, 26}))) && r.report(30401, 17))
            return r.status;
        // 50.
        if (r.has(121) && r.has(1608) &&
            ((H[','] > 0 && lw / H[','] < 5) || (H['|'] > 0 && lw / H['|'] < 20)) && r.report(30402, 17))
            return r.status;
        // 51. The body start tag is followed directly by an empty div and the body's end tag.
        HtmlNode* e1 = nullptr;
        // Null until assigned, because the chain below may stop before it reaches them. Rule 51
        // goes on from f1 only when up_to_f is true.
        HtmlNode* f1 = nullptr;
        HtmlNode* g1;
        // Comparing r.tnext(e1) with f1 ties two orders together: the next element of any kind is
        // also the next div element, here an end tag, so no element lies inside the div.
        const bool up_to_f = r.elements() > 4 && r.elements() < 20 && lw > 200 && (e1 = r.enext(body)) &&
                             r.node_type(e1) == 5 && r.tag(e1) == 29 && (f1 = r.enext(e1)) && r.tnext(e1) == f1 &&
                             r.node_type(f1) == 6;
        if (up_to_f && (g1 = r.enext(f1)) && r.node_type(g1) == 6 && r.tag(g1) == 16 && r.report(30403, 17))
            return r.status;
        // 52. Tested whether or not rule 51 reported.
        if (up_to_f && ls > 250 && in(lw, 131, 799) && ls < 1000 && r.cnt(168) >= 2 && r.has(344) && r.has(495) &&
            (r.has(527) || r.has(1123) || r.has(332) || found(r.seq(600, 0, {26, 1284}))) && r.report(30404, 17))
            return r.status;
    }
    // 53.
    if (size < 3000 && r.elements() < 100 && r.present(91) && vml_page(r) && r.report(10296, 38)) return r.status;
    // 54.
    if (lw > 4000 && size > 84000 && r.cnt(1468) > 150 && found(r.seq(400, 0, {174, 174, 1494, 52})) &&
        r.report(50093, 15))
        return r.status;
    // 55.
    if (H[','] > 1200 && found(r.seq(200, 0, {524, 1702, 1044, 1685, 228, 351, 112, 1044})) && r.report(50094, 15))
        return r.status;
    // 56.
    if (r.has(1521) && r.has(1494) && found(a = r.seq(40, 0, {103, 6})) && a + 150 < lw && r.has(1457, a, a + 150) &&
        found(b = r.next(635, a)) && b < a + 200 && found(p = wb(r, b + 4, b + 7, ":")) &&
        found(wb(r, p, p + 5, "-")) && r.report(30356, 28))
        return r.status;
    // 57.
    if (r.scripts() > 5 && in(lw, 59001, 66999) && found(r.seq(50, 0, {1685, 841, 1685, 1315, 491})) &&
        found(r.seq(400, 0, {1501, 351, 1172, 1539, 491})) && found(r.seq(200, 0, {1363, 1363, 716, 1212, 491, 1212})) &&
        found(r.seq(150, 0, {173, 715, 1118, 1691, 1658, 864})) && r.report(50099, 18))
        return r.status;
    // 58.
    if (ls <= 5000 && in(H['|'], 51, 119) && r.has(846) && r.has(315) && r.has(37) && r.has(989) && r.has(811) &&
        r.report(50100, 18))
        return r.status;
    // 59.
    if (lw > 3000 && found(a = r.seq(60, 0, {29, 1232, 747, 189})) && found(b = r.seq(50, a, {1444, 880, 236})) &&
        b < a + 50) {
        // For lw = 8000 the sum must exceed 4000; for lw below 6000 the fixed limit of 3000 is the
        // one that counts.
        g = H['l'] + H[','] + dg;
        if (g > 3000 && g > lw / 2 && r.report(20003, 38)) return r.status;
    }
    // 60. Each counted repeat advances by 9, so back-to-back groups count every second time.
    if (lw > 1000 && found(a = r.seq(100, 0, {168, 491, 1172})) && found(b = r.next(1494, a)) &&
        in(b - a, 351, 499) && b < lw - 200 && r.cnt(168, a, b) == 2 && r.cnt(491, a, b) == 2 &&
        r.cnt(298, a, b) == 1 && r.cnt(656, a, b) == 1 && found(c = r.next(168, a)) && (n = b - c) > 0 &&
        repeated_group(W, c, n) && r.report(20007, 38))
        return r.status;
    // 61.
    if (lw > 1000 && r.cnt(568) >= 1 && r.cnt(438) >= 2 && found(r.seq(100, 0, {14})) && r.has(173) && r.has(878) &&
        r.has(405) && r.has(619) && r.has(1016) && r.has(181) &&
        ((found(a = r.next(846, 0)) && found(x = r.next(1451, a)) && x - a > 3000 && x - a > lw - 500) ||
         (found(q = r.seq(50, 0, {568, 168, 1494})) && found(r.seq(100, q, {298, 1584, 173})))) &&
        r.report(20008, 27))
        return r.status;
    // 62.
    if (lw > 3000 && r.has(1633) && r.has(109) && r.has(706) && r.cnt(724) > 5 && r.cnt(21) > 20 && r.cnt(853) > 10 &&
        found(r.seq(50, 0, {168, 491, 1633})) && found(r.seq(100, 0, {168, 1025, 1025})) &&
        found(r.seq(120, 0, {298, 1232, 1584, 109, 181})) && found(r.seq(100, 0, {1232, 473, 298, 706})) &&
        r.report(20011, 27))
        return r.status;
    // 63.
    if (lw > 2000 && lw < ls / 2 && r.elements() > 50 && r.cnt(189) >= 2 && r.cnt(853) >= 5 &&
        found(a = r.seq(80, 0, {189, 853, 168, 1451})) && found(b = r.next(491, a)) && in(b - a, 151, 249) &&
        r.cnt(853, a, b) == 2 && found(c = r.seq(100, a, {298, 656, 236, 1172})) && c < b &&
        found(d = r.seq(50, b, {189, 853, 1494})) && d < b + 50 && found(e = r.next(853, d)) && d + 1000 < e &&
        e < d + 2500 && r.report(20012, 38))
        return r.status;
    // 64.
    if (found(a = r.next(604, 0)) && found(b = r.next(811, a)) && found(r.seq(200, b, {334, 1566, 181})) &&
        r.has(1598, a, b) && r.has(1475, a, b) && r.report(20017, 16))
        return r.status;
    // 65. The object walk of rule 34.
    if (r.elements() >= 10 && found(a = r.next(1684, 0)) && r.lenI - a < 1000 && (o = r.first(74)) &&
        r.scripts() >= 2 && (w = object_walk(r, o)) != 0) {
        // Handled as in rule 34: no report, and the final status shows that the walk was not done.
        if (w < 0)
            out_of_memory = true;
        else if (r.report(20018, 16))
            return r.status;
    }
    // 66.
    {
        HtmlNode* cn = r.child(r.first(21));
        ByteSpan T{nullptr, 0}, X{nullptr, 0}, Y{nullptr, 0};
        // Both tails are cut from the end of T, so they overlap. The first sequence must leave
        // fewer than 20 bytes of T behind it, while the second has to be found somewhere in the
        // last 2048. T has at least 16385 bytes, so both tails have their full length.
        if (ls > 16384 && cn && r.own_text(cn, &T) && in(len(T), 16385, 20479) && slice_tail(T, 100, &X) &&
            slice_tail(T, 2048, &Y) && r.seek_words(&X, {1444, 314, 1308, 784}) && len(X) < 20 &&
            r.seek_words(&Y, {853, 878, 14, 1125}) && r.report(20066, 27))
            return r.status;
    }
    // 67.
    if (textarea_seeks(r) && r.report(20067, 27)) return r.status;
    // 68.
    if (lw > 800 && found(a = r.seq(40, 0, {111, 114, 44})) && found(b = r.seq(150, a, {1387, 298, 656, 1539, 236, 503})) &&
        found(c = r.seq(150, b, {168, 1387, 1584})) &&
        found(d = r.seq(150, c, {168, 111, 114, 1440, 473, 614, 809, 1444, 1709})) &&
        found(e = r.seq(22, d, {111, 114, 248})) && found(f = r.seq(22, e, {1354, 512})) && in(f - a, 1025, 3071) &&
        r.report(20071, 27))
        return r.status;

    // Second block
    // 1.
    if (lw > 8192 && found(a = r.seq(80, 0, {1232, 334, 91, 651, 1407})) && found(b = r.next(1387, a)) &&
        found(c = r.next(1539, b)) && c - b > 8192 && found(d = r.next(656, c)) && found(r.next(189, d)) &&
        r.report(20073, 27))
        return r.status;
    // 2.
    if (in(lw, 5001, 102399) && found(a = r.seq(100, 0, {1444, 1232, 1451})) && found(b = r.next(1451, a + 10)) &&
        b - a > lw / 2 && r.has_from(1539, b) && r.has_from(189, b) && r.has_from(1172, b) && dg > lw / 2 &&
        r.report(20076, 27))
        return r.status;
    // 3.
    if (in(lw, 102401, 131071) && found(a = r.seq(40, 0, {1232, 1595, 1407})) && found(b = r.next(1539, a)) &&
        b - a > 102400 && found(c = r.next(656, b)) && found(d = r.next(1444, c)) && found(r.next(189, d)) &&
        r.report(20078, 27))
        return r.status;
    // 4.
    if (in(lw, 65537, 102399) && found(a = r.seq(50, 0, {1685, 1702, 651})) && found(b = r.seq(40, a, {503, 168})) &&
        found(c = r.next(503, b)) && c > b + 4096 && c - b > 65536 && found(r.seq(80, c, {298, 656, 1407, 168})) &&
        digits_in(W, b, b + 4096) > 2048 && r.report(20080, 27))
        return r.status;
    // 5.
    if (in(lw, 4097, 102399) && found(a = r.seq(60, 0, {168, 139, 1407})) && found(b = r.seq(40, a, {1444, 189})) &&
        b - a < 100 && found(c = r.seq(60, b, {298, 656, 1539})) && c - a > 4096 && c > lw - 100 && dg > lw / 4 &&
        dg > (c - a) / 4 && dg > 2 * letters_n && r.report(20084, 27))
        return r.status;
    // 6. When the first chain after e is missing, the second is still tried.
    if (r.cnt(492) >= 1 && found(u = r.next(432, 0)) && found(a = r.seq(40, u, {492, 147, 1039})) &&
        found(e = r.next(1039, a + 4)) && e - a > 100 && (n = percent_or_f(W, a, e)) > 100 && (e - a) / 4 < n &&
        ((found(x = r.seq(40, e, {657, 189, 853})) && found(y = r.next(784, x)) && y - x > 100) ||
         (found(x = r.seq(40, e, {657, 382, 516})) && found(y = r.next(784, x)) && y - x > 100)) &&
        r.report(20086, 27))
        return r.status;
    // 7.
    if (found(c = r.seq(40, 0, {189, 382, 1539, 236})) && c < 50 && dg > lw / 2) {
        // Searched in a copy, since seek_words moves the span while later rules read S whole. The
        // shrinkage of the copy is the distance covered: the sequence must take 201 to 499 bytes
        // from the start of S.
        ByteSpan T = S;
        if (r.seek_words(&T, {492, 432, 492, 147, 1039, 189}) && ls - len(T) > 200 && ls - len(T) < 500 &&
            r.report(20087, 27))
            return r.status;
    }
    // 8.
    if (in(lw, 4097, 10239) && found(a = r.next(1444, 0)) && found(b = r.seq(40, a, {1252, 1451, 1187})) &&
        found(c = r.next(1451, b + 10)) && c - b > lw / 2 && r.has_from(1539, c) && r.has_from(189, c) &&
        r.has_from(1172, c) && dg > lw / 2 && r.report(20089, 27))
        return r.status;
    // 9.
    if (in(lw, 4097, 10239) && found(a = r.seq(35, 0, {1451, 1700, 1187})) && found(b = r.next(189, a)) &&
        b - a > lw / 2 && (b - a) / 2 < dg && found(c = r.seq(40, b, {298, 656, 1539})) && c + 100 > lw &&
        r.report(20090, 27))
        return r.status;
    // 10.
    if (in(lw, 8193, 16383) && in(size, 8193, 13999) && ls > lw && in(ls - lw, 101, 199) &&
        (r.cnt(124) == 2 || r.cnt(124) == 4) && (r.cnt(1539) == 4 || r.cnt(1539) == 6) && r.cnt(1172) == 2 &&
        r.cnt(656) == 2 && r.cnt(298) == 4 && r.cnt(916) == 4 && r.cnt(1444) == 2 && r.cnt(168) == 2 &&
        r.cnt(491) == 2 && r.cnt(21) == 2 && found(r.seq(60, 0, {298, 1407, 916})) &&
        found(r.seq(80, 0, {124, 1407, 1407})) && (o = r.first(1)) && in(r.elements(), 8, 12)) {
        HtmlUrl* url = r.url(r.attr(o, 58));
        ByteSpan st{nullptr, 0};
        if (url && doc_url_extension_id(url) == 3 && r.val(o, 136, &st) && len(st) >= 12 && r.contains(st, 100) &&
            r.report(20091, 27))
            return r.status;
    }
    // 11.
    if (in(lw, 8193, 10239) && found(a = r.seq(20, 0, {1444, 1232})) && found(b = r.next(1451, a)) &&
        b - a > lw - 1024 && b - a > 8192 && (b - a) / 5 < dg && found(c = r.seq(25, b, {1539, 1444, 189})) &&
        found(d = r.seq(70, c, {1561, 236})) && r.has(1172, d - 100, d + 100) &&
        found(e = r.seq(40, d, {382, 547, 168, 382})) && e < 10240 && r.report(20092, 27))
        return r.status;
    // 12.
    if (in(lw, 81921, 102399) && r.cnt(189) == 1 &&
        (found(a = r.seq(70, 0, {168, 1232, 1149, 1451})) || found(a = r.seq(40, 0, {1444, 1232, 1487}))) &&
        a < 100 && found(b = r.next(298, a)) && b - a > 65536 && b - a > lw / 2 && dg > lw / 2 &&
        found(c = r.seq(50, b, {656, 1539, 236})) && c - b < 100 && r.report(20093, 27))
        return r.status;
    // 13. Both alternatives are tested in order; the code may be reported twice.
    if (in(lw, 8193, 153599) && dg > lw / 4 && found(a = r.next(629, 0)) && a < 50 &&
        found(b = r.seq(30, 0, {677, 261})) && found(c = r.seq(40, b, {1666, 1089, 503, 677})) && c < 200 &&
        found(d = r.next(1424, c)) && found(e = r.seq(35, d, {1451, 677, 916})) && e < 400) {
        // First alternative: word 1424 must also occur in the last 100 bytes. f - e > lw - 1024
        // leaves fewer than 1024 bytes of W outside the stretch from e to f.
        if (found(f = r.next(1424, lw - 100)) && f - e > lw - 1024 && in(r.cnt(1424), 2, 4) && r.report(20094, 27))
            return r.status;
        // Second alternative: for lw = 9000 the five terms must add up to at least 7976, since the
        // limit stays 1024 below lw whatever the length.
        if (H['f'] + H['.'] + H['*'] + H[','] + dg >= lw - 1024 && r.report(20094, 27)) return r.status;
    }
    // 14. No limit on word 809 beyond its two sequences.
    if (size > 10240 && lw < 2048 && r.elements() < 15 && r.scripts() == 1 && (o = r.first(29)) &&
        (found(r.seq(70, 0, {1232, 334, 809})) || found(r.seq(70, 0, {1232, 473, 809}))) && div_walk(r, o) &&
        r.report(20096, 27))
        return r.status;
    // 15.
    if (found(a = r.next(1031, 0)) && found(b = r.next(1608, 0)) && a < b && in(g = b - a, 531, 609) &&
        (found(x = r.seq(g, a, {1223, 872, 298, 1285, 853})) || found(x = r.seq(g, a, {1223, 1200, 298, 1285, 853}))) &&
        r.cnt(853, x, b) == 4 && found(r.next(1494, x)) && dg > 350 && r.report(60024, 42))
        return r.status;
    // 16.
    if (found(r.seq(700, 0, {1387, 9, 1285, 1608, 1172, 1494})) && r.report(60025, 42)) return r.status;
    // 17.
    if (lw > 1024 && found(a = r.next(1582, 0)) && found(b = r.next(1469, a)) && in(b - a, 301, 1023) &&
        r.cnt(1582, a, b) > 5 && r.cnt(168, a, b) == 1 && r.cnt(470, a, b) == 4 &&
        found(c = r.seq(40, a, {1232, 473, 1582})) && found(d = r.seq(50, c, {168, 1271, 1444, 111})) && d < b &&
        iframe_walk(r) && r.report(20102, 38))
        return r.status;
    // 18.
    if (lw > 400 && r.cnt(189) >= 2 && r.cnt(853) >= 3 && found(a = r.seq(35, 0, {189, 853, 168, 649})) &&
        found(b = r.seq(45, 0, {189, 853, 1232, 15, 649})) && in(b - a, 201, 299) && r.cnt(189, a, b) == 1 &&
        r.cnt(78, a, b) == 1 && r.cnt(15, a, b) == 1 && r.cnt(1451, a, b) == 1 && r.cnt(1172, a, b) == 1 &&
        found(d = r.next(853, b)) && in(d - b, 101, 149) && r.report(20104, 27))
        return r.status;
    // 19.
    if (lw > 1024 && r.has(1268) && r.has(849) && found(a = r.seq(80, 0, {1268, 1521, 1521})) &&
        found(b = r.next(1521, a + 5)) && in(b - a, 301, 499) && found(c = r.seq(300, a, {123, 1217, 1457, 310})) &&
        c < b && r.report(20105, 27))
        return r.status;
    // 20.
    if (r.scripts() > 0 && found(r.seq(100, 0, {168, 812, 651, 773})) && found(r.seq(50, 0, {168, 164})) &&
        (o = r.first(74)) && r.node_type(o) == 5 && object_params(r, o) && r.report(60026, 42))
        return r.status;
    // 21.
    if (found(a = r.seq(30, 0, {195, 102, 1553})) && found(b = r.next(980, a)) && in(b - a, 112001, 112999) &&
        found(r.seq(400, 0, {178, 58, 1208, 15, 102, 1391, 382})) && r.report(60027, 42))
        return r.status;
    // 22.
    if (found(a = r.seq(70, 0, {1444, 539, 1232, 15, 397, 470, 219, 355})) &&
        found(b = r.seq(50, a, {15, 1232, 15, 1232, 15, 168})) && b - a < 60 && found(c = r.seq(15, a, {1066, 1416})) &&
        found(d = r.seq(70, c, {113, 1232, 1353, 1263})) && d - c < 100 &&
        found(r.seq(60, d, {1232, 473, 809, 1521})) && r.report(20106, 38))
        return r.status;
    // 23.
    if (lw > 1024 && r.has(1268) && r.has(849) && found(a = r.seq(40, 0, {1268, 1521, 1521})) &&
        found(b = r.seq(50, a, {1256, 1232, 15, 1268})) && in(b - a, 201, 999) &&
        found(r.seq(250, b, {314, 334, 433, 1487, 848, 849, 1469})) && r.report(20107, 38))
        return r.status;
    // 24.
    if (lw > 1024 && r.has(832) && r.has(1709) && found(a = r.seq(50, 0, {1232, 832, 1521})) &&
        found(b = r.seq(60, a, {168, 1709, 832})) && b - a < 200 &&
        found(q = r.seq(60, 0, {1521, 1513, 473, 1521, 1513})) && found(s = r.seq(90, q, {1232, 1701, 1232, 294, 1232, 433})) &&
        found(s = r.seq(150, s, {1271, 1444, 111, 470, 539, 470, 635})) && found(s = r.seq(40, s, {1232, 1469, 168})) &&
        in(s - q, 401, 799) && r.report(20108, 38))
        return r.status;
    // 25.
    if (lw > 1024 && r.has(1582) && found(a = r.seq(50, 0, {1582, 473, 1582})) &&
        found(b = r.seq(80, a, {1232, 1701, 294, 1232, 433})) && b - a < 200 &&
        found(c = r.seq(80, b, {168, 1271, 1444, 111})) && found(d = r.seq(100, c, {1582, 470, 539, 1582, 470, 635})) &&
        found(d = r.seq(100, d, {1582, 470, 539, 1582, 470, 635})) && found(d = r.seq(70, d, {1232, 1469, 168, 1271})) &&
        in(d - c, 301, 599) && r.report(20109, 38))
        return r.status;
    // 26.
    {
        HtmlScript* last;
        // The last record and its element may each be missing; the chain stops before the walk in
        // that case. The walk itself goes back from this element.
        if (found(r.seq(100, 0, {806, 123, 310, 955})) && (last = doc_script_last(r.D)) &&
            (o = doc_script_element(last)) && script_back_walk(r, o) && r.report(20110, 38))
            return r.status;
    }
    // 27.
    if (lw < 1024 && r.has(1164) && found(a = r.seq(16, 0, {1232, 15})) && found(b = r.seq(16, a, {1232, 15})) &&
        found(c = r.seq(60, a, {1521, 715, 1691, 1521})) && c < b && found(d = r.seq(80, a, {914, 1165, 273})) &&
        d < b && found(e = r.seq(200, a, {482, 1082, 1164, 1041})) && e < b && r.report(20111, 38))
        return r.status;
    // Rules 28 and 29: one graded rule over prefix G; v = 0 when no "v?r " bytes are found.
    if (r.cnt(1465) > 4 && found(a = r.seq(80, 0, {1539, 236, 134, 853})) && a > 800 &&
        found(b = r.next(656, a - 800)) && r.cnt(656, b, a) == 1 && found(c = r.next(1501, b - 500)) &&
        r.cnt(1501, c, a) == 1 && in(a - c, 61, 149)) {
        v = 0;
        // Goes back from a and takes the nearest match that has exactly two hits of word 1501
        // between itself and a. Positions below 11 are not tried.
        for (i32 j = a; j >= 11; --j)
            if (is(W, j, 'v') && is(W, j + 2, 'r') && is(W, j + 3, ' ') && r.cnt(1501, j, a) == 2) {
                v = j;
                break;
            }
        // With a match this is its distance from a. With v = 0 the limits apply to a itself, so a
        // = 1500 passes without a match.
        if (in(a - v, 1001, 2047)) {
            // 28.
            if (found(r.seq(30, a, {853, 1232, 15}))) {
                // The report sits inside the branch, so once the sequence of rule 28 is found rule
                // 29 is not tested, even if report returns false and the run goes on.
                if (r.report(20125, 27)) return r.status;
            }
            // 29.
            else if (found(r.seq(20, a, {853, 827})) && r.report(20126, 27))
                return r.status;
        }
    }
    // 30.
    if (lw > 8192 && found(s = r.seq(80, 0, {558, 1702})) && found(t = r.seq(200, s, {1501, 1561, 1065})) &&
        found(x = r.seq(40, s, {491, 1285})) && found(y = r.seq(40, x, {1501, 154})) && y < t && t - s > 8192 &&
        r.cnt(1501, s, t) > 60 && repeated_name(r, s, t, &k) && r.report(20132, 27))
        return r.status;
    // 31.
    if (lw > 8192 && found(a = r.seq(20, 0, {491, 168})) && found(b = r.next(1561, a)) && b - a > 8192 &&
        in(r.cnt(1501, a, b), 61, 99) && in(r.cnt(491, a, b), 1, 2) && found(c = r.next(1065, b)) &&
        in(c - b, 901, 1199) && call_name_repeats(r, a, b) && r.report(20139, 27))
        return r.status;
    // 32.
    if (lw < 2048 && found(a = r.seq(40, 0, {1174, 980, 489})) && found(d = r.next(170, a)) && in(d - a, 501, 1023) &&
        found(b = r.seq(20, a, {164, 716, 1327})) && found(c = r.seq(40, b, {841, 324})) && c - b < 100 &&
        found(e = r.seq(180, c, {980, 1345, 164, 15, 1179})) && found(f = r.next(178, e)) &&
        found(g = r.next(58, f)) && found(q = r.next(1012, g)) && found(i = r.next(1391, q)) && i < d &&
        r.report(20143, 27))
        return r.status;
    // 33.
    if (found(a = r.next(314, 0)) && found(b = r.seq(50, a, {1232, 15, 657, 259})) && in(b - a, 401, 1023) &&
        found(c = r.next(784, b)) && in(c - a, 401, 2047) && r.cnt(1329, a, c) == 1 && r.cnt(1019, a, c) > 0 &&
        r.cnt(1232, a, c) > 0 && r.cnt(1444, a, c) > 0 && r.report(20148, 27))
        return r.status;
    // 34.
    if ((q = r.seq(80, 0, {1501, 268, 945, 1232, 15})) > 0 && literal_pair(r, q) && r.report(20170, 38))
        return r.status;
    // 35.
    if (in(lw, 10241, 20479) && r.cnt(356) == 1 && in(r.cnt(1031), 1, 7) && r.cnt(298) > 0 &&
        in(r.cnt(1244), 11, 19) && in(r.cnt(1174), 5, 11) && r.cnt(1382) > 0 && r.cnt(1618) > 8 && dg < 300 &&
        letters_n > lw / 2 && letters_n > lw - 3000 && punct > dg && punct < 1024 && three_marks(r) &&
        r.report(20177, 27))
        return r.status;
    // 36.
    if (in(lw, 501, 4095) && found(a = r.next(1031, 0)) && a < 1024 && found(b = r.next(1702, a)) &&
        r.cnt(324, a, b) > 0 && r.cnt(15, a, b) > 0 && r.cnt(1012, a, b) > 0 && r.cnt(1174, a, b) == 1 &&
        r.cnt(1031, a, b) > 0 && r.cnt(1501, a, b) > 0 &&
        (found(d = r.seq(30, 0, {491, 393})) || found(d = r.seq(50, 0, {393, 491}))) && d > a && dg < 30 &&
        r.report(20193, 27))
        return r.status;
    // 37. Only 16385..32767 and 65537..102399 qualify.
    if (in(lw, 16385, 102399) && found(i = r.delim(1539, 0, 3)) && i < lw / 10 && is(W, i + 6, '[') &&
        found(q = r.next(1702, i)) && q - i > lw - lw / 4 && found(k = r.seq(30, i, {168, 491, 701})) && k < q &&
        dg > lw / 10 && punct > lw / 4 && H[' '] < 100 && in(r.cnt(1539), 1, 3) && in(n = r.cnt(168), 1, 9) &&
        r.cnt(1531) <= n && (lw <= 32767 || lw >= 65537) && r.report(20199, 27))
        return r.status;
    // 38.
    if (in(lw, 4097, 32767) && found(a = r.next(1031, 0)) && a < 50 && r.has(1172) &&
        in(n = r.count_from(1031, a), 5, 39) && in(m = r.count_from(491, a), n / 3, n) &&
        in(k = r.count_from(783, a), n / 3, 3 * n + 5) && (q = r.count_from(465, a)) > 2 * k && q < 5 * k &&
        in(r.count_from(1065, a), q, q + 10) && in(r.count_from(656, a), 1, 4) && in(r.count_from(1702, a), 1, 3) &&
        lw / 100 < r.count_from(1501, a) && r.count_from(1501, a) <= lw / 40 &&
        (r.has(1285) || r.has(1366) || found(r.seq(25, 0, {1501, 212})) || found(r.seq(50, 0, {1501, 1172}))) &&
        lw / 10 < dg && dg < lw / 2 && r.report(20197, 27))
        return r.status;
    // 39.
    if (in(lw, 4097, 32767) && r.has(393) && r.has(1172) && r.cnt(1196) <= 1 && r.cnt(1501) > 50 &&
        found(r.seq(1024, lw - 1024, {1685, 1702}))) {
        // The counts start at the first hit of word 1196; without one they cover W from its
        // beginning.
        s = r.next(1196, 0);
        if (!found(s)) s = 0;
        n = r.count_from(168, s);
        k = r.count_from(783, s);
        m = r.count_from(491, s);
        // With n = 10 hits of word 168, words 783 and 491 must each occur at least 10 / 3 = 3
        // times.
        if (n > 4 && k > 0 && k >= n / 3 && m >= n / 3) {
            i32 l = 0;
            // Looks at the hits of word 783 one by one and counts those accepted as a call with a
            // literal. q + 1 steps off the current hit; without it the loop would not move on.
            for (q = r.next(783, s + 1); found(q); q = r.next(783, q + 1))
                if (text_is_s_call_with_literal(W.data + q, lw - q, r.matcher)) ++l;
            // Few hits must all be such calls: k = 2 or 3 needs l = k, and k = 1 fails. From 4 on
            // roughly half is enough, with a floor of 2: k = 10 needs l of at least 4, because 10
            // / 2 - 2 is 3, and k = 4 needs 2. The numeric operations are counted only after that.
            if ((k < 4 ? (k >= 2 && l == k) : (l > k / 2 - 2 && l >= 2)) &&
                text_count_numeric_operations(W.data + s, lw - s) > 4 && r.report(60065, 31))
                return r.status;
        }
    }
    // 40.
    if (in(lw, 16384, 32768) && found(a = r.next(189, 0)) && a < 10 &&
        (found(b = r.seq(70, a, {168, 168, 491, 1172})) || found(b = r.seq(100, a, {168, 1561, 503, 689, 491})) ||
         found(b = r.seq(150, a, {168, 1561, 503, 491}))) &&
        found(c = r.next(656, b)) && c > lw / 2 && found(d = r.next(1451, lw - 1024)) && d > lw - 100 &&
        in(d - c, lw / 4, lw / 2) && in(H[sq], lw / 150, lw / 50) && in(H['|'], 1024, 2048) &&
        r.cnt(29, c - 150, c) == 1 && r.cnt(1172, c - 150, c) == 1 && r.cnt(168, c - 100, c + 100) == 1 &&
        r.cnt(491, c - 100, c + 100) == 1 && r.cnt(298, c, c + 300) == 1 &&
        (in(dg, lw / 4, lw / 3 + 2048) || in(dg, lw / 3, lw / 2 + 2048)) && r.report(20210, 27))
        return r.status;
    // 41.
    if (in(lw, 2049, 5999) && found(r.seq(100, lw / 2, {1327, 423, 316, 382})) &&
        found(a = r.seq(200, 0, {1174, 980, 71, 1345, 1391, 800})) && found(b = r.seq(150, a, {298, 656, 236, 134})) &&
        found(c = r.seq(100, b, {118, 164, 15})) && found(d = r.seq(150, c, {118, 15, 1217, 1012})) &&
        found(e = r.seq(200, d, {164, 841, 324, 1179})) && e > 1024 && r.report(20214, 27))
        return r.status;
    // 42.
    if (in(lw, 6144, 32768) && found(p = r.delim(1685, 0, 3)) && p > lw / 2 && found(q = r.delim(1702, p, 3)) &&
        lw - q < 1024 && q - p > 1024 && found(f = r.seq(10, p, {135, 168})) && f < q && bracket_quote_counts(r, p) &&
        r.report(60100, 31))
        return r.status;
    // 43.
    if (in(lw, 16385, 32767) && in(n = r.cnt(1031), 101, 199) && r.cnt(1501) > n && r.cnt(491) >= n &&
        dg > (lw - 4096) / 2 && found(a = r.seq(50, 0, {1685, 393})) && found(b = r.next(1702, 0)) && a > lw / 2 &&
        b > lw - 100 && b - a < 8192 && H['('] == H[')'] && H[','] > 1024 && H[':'] < 3 && dg < 3 * letters_n &&
        2 * letters_n < dg + 2048 && r.report(20234, 27))
        return r.status;
    // 44.
    if (lw > 32768 && r.has(1419) && found(d = r.delim(189, 0, 3)) && in(r.cnt(1501), 1, 4) &&
        wide_regions(r, d, static_cast<i32>((static_cast<i64>(lw) * 90) / 100)) && r.report(60108, 31))
        return r.status;
    // 45. The regions are tested in order; the first that fails ends the rule.
    if (ls > 32768 && lw > 8192 && r.has(1419) && found(d = r.delim(189, 0, 3)) && (d < 1024 || d > lw - 1024) &&
        in(r.cnt(1501), 1, 4) && quote_plus(S, 1024, 1024) >= 100 && quote_plus(S, ls / 2, 1024) >= 100 &&
        quote_plus(S, (2 * ls) / 3, 1024) >= 100 && punct > 0 &&
        static_cast<i64>(punct) * 100 / ls > 45 && static_cast<i64>(H['+']) * 100 / punct > 20 &&
        (static_cast<i64>(H[sq]) + H[dq]) * 100 / punct > 40 && r.report(60109, 31))
        return r.status;
    // 46.
    if (ls > 20480 && lw > 10240 && found(r.delim(189, 0, 3)) && r.cnt(491) < 5 && r.cnt(168) < 5 &&
        r.cnt(1501) < 10) {
        // Steps of a fifth give four samples, at 1/5 to 4/5 of S. ls > 20480 makes t at least
        // 4096, so the samples of 2048 bytes do not overlap and the last one ends inside S.
        t = ls / 5;
        // punct > 0 has to be settled here, because the shares below are divided by it.
        if (quote_plus(S, t, 2048) > 100 && quote_plus(S, 2 * t, 2048) > 100 && quote_plus(S, 3 * t, 2048) > 100 &&
            quote_plus(S, 4 * t, 2048) > 100 && punct > 0) {
            // Whole percentages, rounded down, in 64 bits because a count times 100 can exceed 32.
            // A is the share of punct in ls, the others are shares of punct. With ls = 30000,
            // punct = 12600 and H['+'] = 2000, A is 42 and B is 15 (15.87 rounded down).
            const i64 A = static_cast<i64>(punct) * 100 / ls, B = static_cast<i64>(H['+']) * 100 / punct,
                      C = static_cast<i64>(H[sq]) * 100 / punct, D2 = static_cast<i64>(H[dq]) * 100 / punct,
                      E = static_cast<i64>(H[0x5C]) * 100 / punct;
            // Two profiles. The first wants one kind of quote above 30 percent; the second accepts
            // lower shares but asks for single quotes and backslashes together. A = 42 with B = 15
            // fails the first, yet passes the second when C is at least 24 and E at least 11.
            if (((A > 40 && B > 15 && (C > 30 || D2 > 30)) || (A > 35 && B > 12 && C > 23 && E > 10)) &&
                r.report(60110, 31))
                return r.status;
        }
    }
    // 47.
    if (in(lw, 8192, 32768) && (n = r.cnt(1031, 0, lw / 2)) > 20 && r.next(1031, 0) < 500 &&
        found(p = r.delim(1685, lw / 2, 3)) && found(e = r.next(1702, p)) && lw - e < 50 && in(e - p, 1024, 4096) &&
        in(r.cnt(491, 0, lw / 2), n - 1, n + 1) && quote_comma_counts(W, p, e) && r.report(60112, 31))
        return r.status;
    // A page can have reported rules and still end with STATUS_NO_MEMORY, because a walk that was
    // not done outranks r.status.
    return out_of_memory ? STATUS_NO_MEMORY : r.status;
}
