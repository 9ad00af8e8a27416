// Common rule function 6 (rules_common_set6), rules 1-75: word anchors and the windows between
// them, span profiles by their own histograms, command lines and call arguments, a short decoded
// byte string, element walks over scripts, buttons, links and images, and span fingerprints by
// the host's hash. Rules 2, 3 and 27 have suspicious outcomes that let the function go on; after
// rule 75 the second half (common_rules_6_rest.cpp) runs under the same protocol.
#include "module/char_class.h"
#include "rules/common/common_rules.h"
#include "rules/common/common_rules_6_rest.h"
#include "rules/toolkit/rule_context.h"
#include "text/statistics.h"
#include "text/text_helpers.h"

namespace {

// Tags, attributes, node types and the extension id share one unscoped enum, so the compiler does
// not keep the families apart. The number 91 is both TAG_SCRIPT and ATTRIBUTE_ONCLICK, and
// swapping one for the other would still compile. Pass TAG_ names to first() and tags(),
// ATTRIBUTE_ names to val() and url(), and compare EXTENSION_JS with UrlView::ext.
enum : i32 {
    TAG_A = 1,
    TAG_B = 8,
    TAG_BUTTON = 18,
    TAG_DIV = 29,
    TAG_FORM = 36,
    TAG_HTML = 47,
    TAG_IMG = 51,
    TAG_META = 66,
    TAG_OBJECT = 74,
    TAG_P = 78,
    TAG_SCRIPT = 91,
    TAG_SPAN = 97,
    TAG_TITLE = 110,
    ATTRIBUTE_CLASSID = 26,
    ATTRIBUTE_HREF = 58,
    ATTRIBUTE_LANGUAGE = 67,
    ATTRIBUTE_ONCLICK = 91,
    ATTRIBUTE_SRC = 133,
    ATTRIBUTE_TYPE = 143,
    NODE_START_TAG = 5,
    NODE_END_TAG = 6,
    EXTENSION_JS = 4,
};

// The largest i32. decimal_run holds its i64 total to this after each digit, so the next step
// reaches at most 2147483647 * 10 + 9 = 21474836479, and the final cast back to i32 loses nothing.
constexpr i32 kDecimalLimit = 2147483647;

// The chosen outcome of a graded rule: choice 1 is the first listed, 0 none.
Outcome pick(i32 choice, std::initializer_list<Outcome> outcomes) {
    // choice counts from 1, hence the - 1 in the index. With two outcomes, choice 2 gives the
    // second one, while 0 and 3 give kNoOutcome instead of reading outside the list. The size is
    // cast to i32 so that both sides of the comparison are signed.
    return choice >= 1 && choice <= static_cast<i32>(outcomes.size()) ? outcomes.begin()[choice - 1] : kNoOutcome;
}

// a - k when a > k, else 0: the start of a window that reaches k bytes back.
i32 back(i32 a, i32 k) { return a > k ? a - k : 0; }

bool is_digit_at(const ByteSpan& x, i32 i) { return byte_is(x, i, CHAR_DIGIT); }

// d2in(k, X[a..+n)): false when the span does not lie inside X.
bool d2in_at(const RuleContext& r, i32 k, const ByteSpan& x, i32 a, i32 n) {
    // A window that runs over the end of x counts as a miss and is not shortened. Callers near the
    // end of the text therefore cut n themselves, as rule 73 does with min_of(L - b, 30), or check
    // the room first, as rule 28 does with e + 50 < L.
    ByteSpan v{nullptr, 0};
    return slice_n(x, a, n, &v) && r.d2in(k, v);
}

// d2in(k, X[a..b)).
bool d2in_span(const RuleContext& r, i32 k, const ByteSpan& x, i32 a, i32 b) {
    // Unlike d2in_at this takes an end offset, not a length. Callers that reach back make sure
    // beforehand that a cannot be negative: rule 46 tests z > 100 before it looks at z - 100..z.
    ByteSpan v{nullptr, 0};
    return slice(x, a, b, &v) && r.d2in(k, v);
}

// The offset of the first byte c in X[a..b), or -1.
i32 first_of(const ByteSpan& x, i32 a, i32 b, u8 c) {
    ByteSpan v{nullptr, 0};
    // A window outside x gives the same -1 as a byte that is not there, so a caller cannot tell
    // the two apart. A hit is returned as an offset into x, not into the window, which lets
    // callers use it directly as the start of the next search.
    if (!slice(x, a, b, &v)) return -1;
    for (i32 i = 0; i < len(v); ++i)
        if (v.data[i] == c) return a + i;
    return -1;
}

// The number of bytes between the first two single quotes of X[a..b) and the first quote's
// offset; -1 when the span holds fewer than two.
i32 quoted_gap(const ByteSpan& x, i32 a, i32 b, i32* first) {
    const i32 q1 = first_of(x, a, b, 0x27);
    if (q1 < 0) return -1;
    // The search goes on one byte past the first quote, otherwise it would find the same quote
    // again.
    const i32 q2 = first_of(x, q1 + 1, b, 0x27);
    if (q2 < 0) return -1;
    *first = q1;
    // Both quotes are left out of the count: quotes at offsets 10 and 75 give 75 - 10 - 1 = 64,
    // the length rule 19 asks for. *first is written only on this path, so after a -1 the caller's
    // variable keeps its old value.
    return q2 - q1 - 1;
}

// The value of attribute a of e; false when it is missing or empty.
bool value_of(const RuleContext& r, const HtmlNode* e, i32 a, ByteSpan* v) {
    *v = ByteSpan{nullptr, 0};
    // A successful r.val is not enough, because the attribute may be there with an empty value.
    // The callers go on to measure or slice the value, so the pointer and the length are both
    // checked here.
    return r.val(e, a, v) && v->data && v->length > 0;
}

// The first `script` start tag whose `src` is a .js URL with a file name beginning with word w.
bool script_src_js(const RuleContext& r, i32 w) {
    for (HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        UrlView u{};
        // End tags are passed over, and a script whose src does not fit does not stop the walk, so
        // a matching script may stand anywhere in the list. The address must parse before u.ext
        // and u.file are read, which is why r.url stands ahead of them in the condition.
        if (r.node_type(e) == NODE_START_TAG && r.url(e, ATTRIBUTE_SRC, &u) && u.ext == EXTENSION_JS &&
            pre1(u.file, w))
            return true;
    }
    return false;
}

// ---- Rules 1-33 --------------------------------------------------------------------------------

// 2. The first occurrence of 27 after b (at most five) with a quote right after it: the bytes from
// that quote up to the first ')' counted by hand. *choice: 1 the definite outcome, 2 the suspicious
// one, 0 none.
Status rule2_choice(const RuleContext& r, i32 b, i32* choice) {
    *choice = 0;
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    i32 q = b;
    bool quote = false;
    // The loop stops early once a quote is found, and q then stays on the occurrence that has it.
    // After a miss q moves on by one byte, since searching again from the same offset would return
    // the same occurrence.
    for (i32 pass = 0; pass < 5 && !quote; ++pass) {
        q = r.nx(27, q);
        // Fewer than 300 bytes left ends the rule with choice 0 and STATUS_OK, as a missing word
        // does. The test also keeps q + 3 inside W for the byte test below and for the counting
        // loop.
        if (q == -1 || L - q < 300) return STATUS_OK;
        if (byte_at(W, q + 3) == 0x27)
            quote = true;
        else
            ++q;
    }
    if (!quote) return STATUS_OK;
    // The loop below only increments, so the counts must be zero before it starts. Rules 14 and 24
    // pass false instead and let stats_build_histogram fill the table. Running out of memory is
    // returned as a status, so it is not mistaken for a rule that did not match.
    WorkHistogram g(true, r.services);
    if (!g.ok()) return STATUS_NO_MEMORY;
    i32 n = 0;
    // Counting starts at the quote itself, so n includes it, and the ')' is left out. Without a
    // ')' the run goes to the end of W.
    for (i32 i = q + 3; i < L && W.data[i] != ')'; ++i, ++n) ++g.counts()[W.data[i]];
    const i32 spaces = g.counts()[' '];
    // More than a fifth of the run must be digits: n = 400 needs at least 81. After that, at most
    // one space together with a length of 300..800 or 5000..7000 gives choice 1. Two to four
    // spaces, or another length, give choice 2: n = 900 with no space is a 2.
    if (spaces >= 5 || stats_count_digits(g.get()) <= n / 5) return STATUS_OK;
    *choice = spaces <= 1 && (in(n, 300, 800) || in(n, 5000, 7000)) ? 1 : 2;
    return STATUS_OK;
}

// 3. At most three chains; the first of 70..200 bytes decides by its dictionary-2 words (1: word
// 572, 2: word 466, 3: neither, in a text without elements that does not begin with '#').
i32 rule3_choice(const RuleContext& r, i32 elements) {
    i32 p = 0;
    for (i32 pass = 0; pass < 3; ++pass) {
        // The three searches hang on one another: x is the end of the chain, y the next 715 from
        // there, z the next 1521 from y. If one is missing, a later start could not complete the
        // set either, so the result is 0 at once.
        const i32 x = r.seq(40, p, {1494, 853, 1521});
        if (x == -1) return 0;
        const i32 y = r.nx(715, x);
        if (y == -1) return 0;
        const i32 z = r.nx(1521, y);
        if (z == -1) return 0;
        ByteSpan X{nullptr, 0};
        // Rule 3's own guard accepts a first chain of 50..200 bytes, but this test needs 70. A
        // first chain of 60 bytes therefore passes the guard and is skipped here, and the decision
        // falls to the second or third chain.
        if (in(z - x, 70, 200) && slice(r.W, x, z, &X)) {
            if (r.d2in(572, X)) return 1;
            if (r.d2in(466, X)) return 2;
            // Word 572 wins over 466 because it is tested first. A span with neither word in a
            // text that has elements, or that begins with '#', does not end the walk, and the next
            // chain gets its turn.
            if (elements == 0 && byte_at(r.W, 0) != '#') return 3;
        }
        // The next chain is searched from the 1521 that closed this one, so the spans x..z of two
        // passes do not overlap.
        p = z;
    }
    return 0;
}

// 7. At most three occurrences of 944 from offset 100 with their words before them.
bool rule7_walk(const RuleContext& r) {
    i32 p = 0;
    for (i32 pass = 0; pass < 3; ++pass) {
        p = r.nx(944, p);
        // An occurrence before offset 100 fails the whole rule and is not skipped. The test also
        // keeps the window starts p - 100, p - 50 and p - 20 below from going negative.
        if (p == -1 || p < 100) return false;
        // The three windows all end at p but reach back different distances: 100 bytes for 184, 50
        // for 1539 and 20 for 853. One of the dictionary-2 words 235 and 464 must lie in the last
        // 50 bytes as well.
        if (r.has(1539, p - 50, p) && r.has(184, p - 100, p) && r.has(853, p - 20, p) &&
            (d2in_span(r, 235, r.W, p - 50, p) || d2in_span(r, 464, r.W, p - 50, p)))
            return true;
        // Moving on by four bytes keeps the next search from returning the occurrence just tested.
        p += 4;
    }
    return false;
}

// 9. The profile by the most frequent byte (a double quote or a space).
bool rule9_profile(const RuleContext& r, const Set6Counts& f, i32 g) {
    const i32 L = len(r.W);
    const i32 punctuation = stats_count_punctuation(r.histogram);
    if (r.topbyte() == 0x22) {
        const i32 v = r.H[0x22];
        // The quote count is taken out of the punctuation total before the comparison, while the
        // space branch below compares with the whole total. With punctuation 2000 and v = 600 the
        // bound here is 1400 / 3 = 466 and passes, where 2000 / 3 = 666 would fail. Rule 9's guard
        // already holds g to 46..64, so this branch accepts 46..55.
        return g <= 55 && v > (punctuation - v) / 3 && v > f.digits && in(r.F(15038), 49001, 51999) &&
               in(pct(f.punct, L), 40, 50) && in(r.nx(168), 0, 49) && in(r.c(1501), 10, 20) &&
               in(r.c(701), 2, 6) && r.c(503) == 1 && r.c(1584) == 1 && r.c(181) == 1 && !r.has(1444);
    }
    // Rule 9's guard lets in just two top bytes, the double quote and the space, so what reaches
    // this point has the space on top. A new top byte in that guard would need its own branch
    // here, or it would be judged by the space count.
    const i32 v = r.H[' '];
    // Three mixes of word counts are accepted. The second and third both want 6..10 of word 1444
    // and differ in the words that go with it, while the first wants only 1..3. A text with 4 or 5
    // of them fails all three.
    return v > punctuation / 3 && v > f.digits && r.F(15038) > 50000 && in(pct(f.punct, L), 15, 25) &&
           in(r.c(1501), 20, 60) && in(r.nx(1501), 0, 49) &&
           ((in(r.c(1444), 1, 3) && in(r.c(168), 6, 12) && in(r.c(1561), 1, 2)) ||
            (in(r.c(1444), 6, 10) && r.c(827) == 1 && r.c(181) == 1) ||
            (in(r.c(1444), 6, 10) && in(r.c(168), 8, 12) && r.c(1561) == 1 && r.c(809) == 1));
}

// 9. The four chains of 20664, tried in order.
bool rule9_chains(const RuleContext& r) {
    i32 a, b, d;
    // Each search starts at the offset the one before it returned, so every result is tested for
    // >= 0 before it is used. Only this first chain has a limit on where it ends: its last word
    // must begin before offset 1024.
    if ((a = r.seq(100, 0, {827, 1031, 1444})) >= 0 && (b = r.seq(100, a, {473, 1407, 512})) >= 0 && b < 1024)
        return true;
    if ((a = r.nx(827)) >= 0 && (b = r.seq(100, a, {473, 809, 1407, 512})) >= 0 && in(r.c(189, b, b + 200), 1, 2))
        return true;
    // This differs from the chain above in its last words, 503 in place of 1407 and 512, and in
    // the window in which 189 is counted: 100 bytes from the end of the chain instead of 200.
    if ((a = r.nx(827)) >= 0 && (b = r.seq(100, a, {473, 809, 503})) >= 0 && in(r.c(189, b, b + 100), 1, 2))
        return true;
    return r.c(1232) == 1 && (b = r.seq(200, 0, {1232, 1407, 1545, 503})) >= 0 && r.c(657) == 1 &&
           (d = r.seq(100, b, {657, 1584, 101, 181})) >= 0 && in(r.count_from(1407, d), 5, 8);
}

// 9. The element walk over `span`, `div`, `p`, `b`: the first tag with a start tag whose end tag
// lies more than 1024 bytes on gives the sum over its first 14 elements.
i64 rule9_walk(const RuleContext& r) {
    // The order of the tags matters, because the first one with at least one counted pair supplies
    // the whole result. Lengths found under span are not added to those under div.
    for (const i32 tag : {TAG_SPAN, TAG_DIV, TAG_P, TAG_B}) {
        i64 u = 0;
        bool counted = false;
        HtmlNode* e = r.first(tag);
        // The limit of 14 is on elements visited, and start and end tags both use it up. A tag
        // whose first long pair comes later than that adds nothing.
        for (i32 i = 0; i < 14 && e; ++i, e = r.tnext(e)) {
            const HtmlNode* n = r.tnext(e);
            const i32 o = r.off(e);
            const i32 o2 = r.off(n);
            // A pair counts only when the very next element of the same tag is an end tag, so the
            // outer one of two directly nested start tags is left out. A start at 500 and an end
            // at 3000 add 2500, a distance of exactly 1024 adds nothing, and neither does a start
            // tag at offset 0.
            if (r.node_type(e) == NODE_START_TAG && r.node_type(n) == NODE_END_TAG && o > 0 && o2 > o &&
                o2 - o > 1024) {
                u += o2 - o;
                counted = true;
            }
        }
        if (counted) return u;
    }
    return 0;
}

// 9. 1: the chains of a small text; 2: the element walk of a large page; 0: none.
i32 rule9_choice(const RuleContext& r, i32 elements) {
    const i32 L = len(r.W);
    const i32 TL = len(r.T);
    // A text that fits this size profile is decided here by its chains alone and does not reach
    // the element walk. The two profiles cannot overlap, since this one allows at most 2 elements
    // and the next needs at least 11.
    if (elements <= 2 && in(L, 3000, 6000) && in(TL - L, 50, 500))
        return rule9_chains(r) ? 1 : 0;
    // Rule 9 holds L to at most 8000, so 10 * L stays at or below 80000 and cannot overflow.
    if (!(in(TL, 16384, 262144) && TL > 10 * L && in(elements, 11, 299))) return 0;
    const i64 u = rule9_walk(r);
    // The percentage is worked out only when u is at most 32768, so the cast from i64 loses
    // nothing. It matters for the smaller pages: with TL = 16384 and u = 14000 the share is about
    // 85, and the choice is 2 although u is under the fixed limit.
    return u > 32768 || pct(static_cast<i32>(u), TL) > 80 ? 2 : 0;
}

// 14. The histogram of W[a..b) picks an outcome (1 or 2); a fingerprint of the span can hold it
// back (0).
Status rule14_choice(const RuleContext& r, i32 a, i32 b, i32* choice) {
    *choice = 0;
    const ByteSpan& W = r.W;
    // Rule 14 calls this with b - a in 500..32768, so d is never zero where it divides in the
    // percentages below.
    const i32 d = b - a;
    ByteSpan X{nullptr, 0};
    if (!slice(W, a, b, &X)) return STATUS_OK;
    i32 chosen = 0;
    {
        // The inner block ends the histogram's life before the fingerprint is taken, so the work
        // memory is not held through the hashing.
        WorkHistogram g(false, r.services);
        if (!g.ok()) return STATUS_NO_MEMORY;
        stats_build_histogram(&X, g.get());
        const i32* G = g.counts();
        const i32 rr = pct(stats_count_punctuation(g.get()), d);
        const i32 sum = G['_'] + G['$'] + G['+'];
        // Choice 1 needs nearly pure punctuation with '$' on top. In a span of 1000 bytes, 300
        // '$', 150 '+', 120 '.' and 150 '_' fit: the sum 600 is over 500, 300 lies in 150..450,
        // and the shares are 30, 15 and 12. Choice 2 takes a punctuation share of 50..60 with
        // about half those shares, and does not ask which byte is on top.
        if (rr >= 99 && stats_most_frequent_byte(g.get()) == '$' && sum > d / 2 &&
            in(G['$'], G['+'], 3 * G['+']) && G['+'] > G['.'] && in(pct(G['$'], d), 20, 50) &&
            in(pct(G['.'], d), 10, 20) && in(pct(G['+'], d), 10, 20))
            chosen = 1;
        else if (in(rr, 50, 60) && sum > d / 4 && in(G['$'], G['+'], 3 * G['+']) && G['+'] > G['.'] &&
                 in(pct(G['$'], d), 10, 20) && in(pct(G['.'], d), 5, 10) && in(pct(G['+'], d), 5, 10))
            chosen = 2;
    }
    // With no profile matched there is nothing to hold back, so the hash is not computed.
    if (chosen == 0) return STATUS_OK;
    ByteSpan Y{nullptr, 0};
    bool fingerprint = false;
    // How much is hashed depends on the size of the text: the whole span when W has 50000..60000
    // bytes, otherwise its first 4096 bytes if it is longer than that. A shorter span in a text of
    // another size gets no fingerprint, and its choice stands.
    if (in(len(W), 50000, 60000)) {
        Y = X;
        fingerprint = true;
    } else if (d > 4096) {
        fingerprint = slice_n(W, a, 4096, &Y);
    }
    if (fingerprint) {
        const u32 h = r.hash(Y);
        // Either of these two values cancels the match, and *choice keeps the 0 set at the top.
        // The constants belong to the exact lengths chosen above, so changing 4096 or the size
        // range would make them stop matching.
        if (h == 0xd1ae0e22u || h == 0x352cd90bu) return STATUS_OK;
    }
    *choice = chosen;
    return STATUS_OK;
}

// 15. At most k occurrences of 536 (never one at offset 0); the first followed by dictionary-2
// word 342 decides by the command line from a.
bool rule15_walk(const RuleContext& r, i32 k, i32 a) {
    const i32 L = len(r.W);
    i32 p = 0;
    for (i32 pass = 0; pass < k; ++pass) {
        // Searching from p + 1 steps past the last hit, and it is also why the first search begins
        // at offset 1.
        p = r.nx(536, p + 1);
        if (p == -1 || L - p < 30) return false;
        // The first occurrence with word 342 in its 30 bytes ends the walk either way: its command
        // line is accepted or the rule fails, and later occurrences are not tried. The test above
        // has already made sure that 30 bytes are left.
        if (d2in_at(r, 342, r.W, p, 30)) {
            // The options are read from a, the end of the chain in rule 15, and not from p. The
            // line needs a value of 2 for option 3, at least two options and an argument longer
            // than 200 bytes.
            ByteSpan v{nullptr, 0};
            CommandLineOptions o{};
            return slice_from(r.W, a, &v) && command_options(v, &o) && o.option3_value == 2 &&
                   o.option_count >= 2 && o.argument_length > 200;
        }
    }
    return false;
}

// The decimal value of the digit run at X[i], held to at most 2147483647.
i32 decimal_run(const ByteSpan& x, i32 i) {
    // With no digit at X[i] the loop does not run and the result is 0. The total is an i64 so that
    // one more digit can be added before the limit is applied.
    i64 v = 0;
    for (; is_digit_at(x, i); ++i) {
        v = v * 10 + (x.data[i] - '0');
        if (v > kDecimalLimit) v = kDecimalLimit;
    }
    return static_cast<i32>(v);
}

// 16. The byte string of the digit runs between o and o', its words, then the quoted brackets
// before word 716.
Status rule16_holds(const RuleContext& r, i32 m, i32 o, i32 o2, bool* holds) {
    *holds = false;
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    {
        // The buffer has one byte more than m because a 0 is written after the last value. The
        // loop below makes at most m steps and stores at most one byte in each, so n cannot go
        // past m.
        WorkBuffer buffer(static_cast<u32>(m) + 1, false, r.services);
        if (!buffer.ok()) return STATUS_NO_MEMORY;
        u8* B = buffer.data();
        i32 n = 0;
        // A number starts where a non-digit is followed by a digit. The '(' at o is such a
        // non-digit, so the first number is taken too. Each value keeps its low eight bits:
        // "(72,300)" gives the bytes 72 and 300 - 256 = 44. A number held at the limit gives 255.
        for (i32 i = o; i < o2 && i - o < m; ++i)
            if (!is_digit_at(W, i) && is_digit_at(W, i + 1)) B[n++] = static_cast<u8>(decimal_run(W, i + 1) & 0xFF);
        B[n] = 0;
        const ByteSpan s{B, static_cast<u32>(n)};
        // The length range and all four words must hold. The returned status is STATUS_OK, because
        // a mismatch is not an error, and *holds still has the false from the top.
        if (!(in(n, 400, 800) && r.d2in(446, s) && r.d2in(105, s) && r.d2in(378, s) && r.d2in(375, s)))
            return STATUS_OK;
    }
    // This part can only cancel a match. A text of 4096 bytes or less skips it and holds as soon
    // as its byte string fits.
    if (L > 4096) {
        i32 v = 0;
        i32 p = 10;
        // The limit is tested after an occurrence has been looked at, so the first one beyond
        // offset 2048 is still counted and then ends the loop. Starting at 10 keeps p - 1 and p -
        // 3 from going negative.
        do {
            p = r.nx(716, p);
            if (p == -1) break;
            if (byte_at(W, p + 3) == ' ' && byte_at(W, p - 1) == 0x22 && byte_at(W, p - 3) == ']') ++v;
            ++p;
        } while (p < 2048);
        // Four or more occurrences with the bracket and quote before them and a space after them
        // cancel the match. Three still let it hold.
        if (v >= 4) return STATUS_OK;
    }
    *holds = true;
    return STATUS_OK;
}

// 20. x from s, then at most three steps to the next 1501 four bytes on; a third step that finds
// one ends the rule. x is not tested before the steps: a -1 makes the next search start at 3.
bool rule20_anchor(const RuleContext& r, i32 a, i32* x) {
    *x = r.nx(1501, back(a, 700));
    for (i32 pass = 0; pass < 3; ++pass) {
        const i32 y = r.nx(1501, *x + 4);
        // Nothing further to find means that *x is the last occurrence, and the anchor stands.
        if (y == -1) return true;
        *x = y;
        // Up to two further occurrences are allowed. With 1501 at 900, 950 and 1000 the steps find
        // 950 and 1000, the third finds none, and x is 1000. One more at 1050 makes the third step
        // succeed, and the rule fails.
        if (pass == 2) return false;
    }
    return true;
}

// 23. W[..a) holds exactly two double quotes, each within 100 bytes of one of its ends.
bool rule23_quotes(const ByteSpan& W, i32 a) {
    i32 n = 0;
    for (i32 i = 0; i < a && i < len(W); ++i)
        if (W.data[i] == 0x22) {
            // One quote in the middle decides at once. With a = 2000 the quotes may lie at 0..100
            // or from 1900 on, so 40 and 1950 pass and 500 fails.
            if (!(i <= 100 || i >= a - 100)) return false;
            ++n;
        }
    return n == 2;
}

// 24. The statement from a to the first ';' within 1024 bytes, by its own histogram.
Status rule24_holds(const RuleContext& r, i32 a, bool* holds) {
    *holds = false;
    const ByteSpan& W = r.W;
    // m is cut to what is left of W, which keeps the search window inside the text even when a
    // lies near its end.
    const i32 m = min_of(len(W) - a, 1024);
    const i32 i = first_of(W, a, a + m, ';');
    ByteSpan X{nullptr, 0};
    // The span stops before the ';'. With no ';' in reach, or fewer than 500 bytes before it, the
    // rule does not hold and no histogram is built.
    if (i < 0 || !slice(W, a, i, &X) || !in(len(X), 500, 1024)) return STATUS_OK;
    WorkHistogram g(false, r.services);
    if (!g.ok()) return STATUS_NO_MEMORY;
    stats_build_histogram(&X, g.get());
    const i32* G = g.counts();
    const i32 n = len(X);
    // There must be two to three digits for each '+'. In a span of 600 bytes, 100 '+' and 250
    // digits fit the range 200..300. With 150 parentheses the last sum is 250, which also lies in
    // 600 / 3..600 / 2. Digits and punctuation together must make up more than 80 percent.
    const i32 digits_count = stats_count_digits(g.get());
    const i32 rr = pct(stats_count_punctuation(g.get()), n);
    const i32 t = pct(digits_count, n);
    *holds = G[0x27] < 5 && in(rr, 30, 50) && in(t, 30, 50) && in(digits_count, 2 * G['+'], 3 * G['+']) &&
             rr + t > 80 && in(G['('] + G[')'] + G['+'], n / 3, n / 2);
    return STATUS_OK;
}

// 25. The first two single quotes of W[a..a+l) and the fingerprint of the 200 bytes after the first.
bool rule25_quotes(const RuleContext& r, i32 a, i32 l) {
    i32 q = -1;
    ByteSpan Y{nullptr, 0};
    // The gap is tested first, and at 300 bytes or more it makes sure that the 200 hashed bytes
    // all lie between the two quotes. q is set only when the gap was found, so the order of the
    // two conditions must stay.
    return in(quoted_gap(r.W, a, a + l, &q), 300, 400) && slice_n(r.W, q + 1, 200, &Y) &&
           r.hash(Y) == 0x5da3bd28u;
}

// ---- Rules 34-75 -------------------------------------------------------------------------------

// 35. The first ten `button` start tags: the ones whose `onclick` value holds the words.
bool rule35_buttons(const RuleContext& r) {
    i32 u = 0, hits = 0;
    for (HtmlNode* e = r.first(TAG_BUTTON); e && u < 10; e = r.tnext(e)) {
        // End tags are skipped before u is raised, so they do not use up the limit of ten.
        if (r.node_type(e) != NODE_START_TAG) continue;
        ++u;
        ByteSpan v{nullptr, 0}, Y{nullptr, 0};
        // The length test makes sure that the value has the 30 bytes taken for Y. r.wseek is given
        // Y by address, and the two searches that follow work on Y as it stands after that call,
        // so it has to come first.
        if (value_of(r, e, ATTRIBUTE_ONCLICK, &v) && in(len(v), 60, 100) && slice_head(v, 30, &Y) &&
            r.wseek(&Y, 985) && (found(r.wfind(Y, 407)) || found(r.wfind(Y, 1039))))
            ++hits;
    }
    // A tenth start tag stops the loop, but five are already too many for this range. Buttons
    // without the words are allowed as long as two to four have them.
    return in(u, 2, 4) && in(hits, 2, 4);
}

// 41. W[..30) holds a '=' and, after the first one, a double quote.
bool equals_then_quote(const ByteSpan& W) {
    const i32 e = first_of(W, 0, min_of(30, len(W)), '=');
    // The search for the quote starts after the '=', so a quote before it does not count. Both
    // must lie in the first 30 bytes.
    return e >= 0 && first_of(W, e + 1, min_of(30, len(W)), 0x22) >= 0;
}

// 43. A `script` start tag with a long `type` ending in word 259 and a .js `src` on a host that
// begins with dictionary-2 word 284.
bool rule43_walk(const RuleContext& r) {
    for (HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        ByteSpan v{nullptr, 0}, tail{nullptr, 0};
        UrlView u{};
        // A length over 30 makes len(v) - 10 a valid start. The word is tested at the beginning of
        // the last ten bytes, so it must start exactly ten bytes before the end of the value.
        if (r.node_type(e) == NODE_START_TAG && value_of(r, e, ATTRIBUTE_TYPE, &v) && len(v) > 30 &&
            slice_from(v, len(v) - 10, &tail) && pre1(tail, 259) && r.url(e, ATTRIBUTE_SRC, &u) &&
            u.ext == EXTENSION_JS && pre2(u.host, 284))
            return true;
    }
    return false;
}

// 47. A `script` start tag whose `language` value is longer than 10 bytes and begins with
// dictionary-2 word 482.
bool rule47_walk(const RuleContext& r) {
    for (HtmlNode* e = r.first(TAG_SCRIPT); e; e = r.tnext(e)) {
        ByteSpan v{nullptr, 0};
        if (r.node_type(e) == NODE_START_TAG && value_of(r, e, ATTRIBUTE_LANGUAGE, &v) && len(v) > 10 &&
            pre2(v, 482))
            return true;
    }
    return false;
}

// 50. Three occurrences of 1031 carrying dictionary-2 words 575, 119 and 108, each once, with
// their own windows up to the next 1272.
bool rule50_marks(const RuleContext& r) {
    const i32 L = len(r.W);
    bool A = false, B = false, C = false;
    i32 p = 0;
    // Five passes for three marks leave room for two occurrences that carry none of the words.
    for (i32 pass = 0; pass < 5; ++pass) {
        p = r.nx(1031, p);
        if (p == -1 || p + 32 > L) break;
        const i32 q = r.nx(1272, p);
        if (q == -1) break;
        ByteSpan X{nullptr, 0};
        // The words are looked for in the 24 bytes from p + 8 on, and the test on p + 32 above
        // makes sure that they exist. The windows below count from the same point s.
        if (!slice(r.W, p + 8, p + 32, &X)) break;
        const i32 s = p + 8;
        if (r.d2in(575, X)) {
            // A mark seen a second time, or one whose window does not fit, fails the rule
            // outright. The same holds for the other two marks, so a good second copy cannot make
            // up for a bad first one. The three may come in any order.
            if (A || !(in(q - s, 400, 600) && in(r.c(184, s, q), 1, 3) && r.c(980, s, q) == 1 &&
                       r.c(1347, s, q) == 1 && r.c(1584, s, q) == 1))
                return false;
            A = true;
        } else if (r.d2in(119, X)) {
            if (B || !(in(q - s, 500, 800) && r.c(322, s, q) == 1 && r.c(448, s, q) == 1 && r.c(188, s, q) == 2))
                return false;
            B = true;
        } else if (r.d2in(108, X)) {
            if (C || !(in(q - s, 500, 700) && r.c(980, s, q) == 1 && r.c(1347, s, q) == 1 && r.c(1584, s, q) == 1))
                return false;
            C = true;
        } else if (!A && !B && !C) {
            // An occurrence with none of the words is passed over only after a mark has been seen.
            // If the very first one has none, the loop ends and the final test fails.
            break;
        }
        // The next search starts eight bytes past this occurrence and not at q, so an occurrence
        // inside the current window is also looked at.
        p = s;
    }
    return A && B && C;
}

// 53. k chains one after another, each searched from one byte past the previous one's last word.
bool rule53_chains(const RuleContext& r, i32 k) {
    i32 p = 0;
    for (i32 i = 0; i < k; ++i) {
        // Rule 53 passes the number of 1494 in the text as k, having checked that 853 occurs as
        // often. Asking for k chains in a row therefore means that no occurrence may stand outside
        // one.
        const i32 x = r.seq(30, p, {1681, 1494, 853});
        if (x < 0) return false;
        p = x + 1;
    }
    return true;
}

// 55. One pass: the call at x, its first argument and the name before it, and the same call
// again after word 139.
bool rule55_pass(const RuleContext& r, i32 x, i32 y) {
    const ByteSpan& W = r.W;
    ByteSpan V{nullptr, 0}, M{nullptr, 0}, Z{nullptr, 0}, Q{nullptr, 0};
    CallArguments args{};
    // V is used for two overlapping windows in turn: from x + 8 to get the name M, then from x to
    // parse the call. The tests must stay in this order, since the second slice replaces the
    // first. The call's first argument has to be a plain name.
    if (!(y - x > 300 && r.has(811, x, y) && r.has(139, x, y) && slice(W, x + 8, x + 58, &V) &&
          text_first_name_token(V.data, len(V), &M) && slice(W, x, x + 50, &V) &&
          text_parse_call_arguments(V.data, len(V), &args) && args.count > 0 && args.kind[0] == CALL_ARG_NAME))
        return false;
    const ByteSpan A = args.argument[0];
    const i32 n = len(A);
    i32 z;
    // The offsets treat word 139 as four bytes long. With an argument of 3 bytes, '(' is at z + 4,
    // the argument at z + 5..z + 7 and ')' at z + 8. Q has the same length as A, so finding A in
    // it means that the two are equal. z >= 100 keeps z - 50 valid.
    return A.data && in(n, 1, 20) && (z = r.nx(139, x)) >= 0 && z >= 100 && z <= y && slice(W, z - 50, z, &Z) &&
           found(r.find_bytes(Z, M.data, len(M))) && z + n + 5 < y && byte_at(W, z + 4) == '(' &&
           byte_at(W, z + n + 5) == ')' && slice(W, z + 5, z + 5 + n, &Q) && found(r.find_bytes(Q, A.data, n));
}

bool rule55_calls(const RuleContext& r, i32 k) {
    i32 p = 0;
    for (i32 pass = 0; pass < k; ++pass) {
        const i32 x = r.nx(1031, p);
        if (x == -1) return false;
        const i32 y = r.nx(491, x);
        if (y == -1) return false;
        if (rule55_pass(r, x, y)) return true;
        // The next pass starts at the 491 that closed this stretch, so any 1031 inside the stretch
        // is not tried as a start. k is thus only an upper limit on the passes.
        p = y;
    }
    return false;
}

// 60. At most t stretches from 1031 to the next 491 with two 811 and a chain close to the end.
bool rule60_passes(const RuleContext& r, i32 t) {
    i32 p = 0;
    for (i32 pass = 0; pass < t; ++pass) {
        const i32 x = r.nx(1031, p);
        if (x == -1) return false;
        const i32 y = r.nx(491, x);
        if (y == -1) return false;
        i32 u, v, w;
        // u and v are the first two 811 of the stretch, and the chain is searched from the second
        // one. Its last word must begin less than 50 bytes before y. The w < y test is needed
        // because the search itself does not stop at y.
        if (y - x > 300 && in(r.c(811, x, y), 2, 3) && (u = r.nx(811, x)) >= 0 && (v = r.nx(811, u + 1)) >= 0 &&
            (w = r.seq(30, v, {576, 376})) >= 0 && w < y && y - w < 50)
            return true;
        p = y;
    }
    return false;
}

// 61, 65. At most four occurrences of 1031 from s, eight bytes apart at least, for dictionary-2
// word 72 at nine bytes past one. A span that does not lie inside W fails that pass.
bool word72_after_1031(const RuleContext& r, i32 s) {
    i32 p = s;
    for (i32 pass = 0; pass < 4; ++pass) {
        p = r.nx(1031, p);
        if (p == -1) return false;
        ByteSpan X{nullptr, 0};
        // Word 72 must stand exactly nine bytes after the start of 1031, as pre2 tests the
        // beginning of the slice. Finding it elsewhere in the eight bytes is not enough.
        if (slice(r.W, p + 9, p + 17, &X) && pre2(X, 72)) return true;
        p += 8;
    }
    return false;
}

// 63. Occurrences of 236 from offset 1 followed by 21 50..150 bytes on; at most two may miss.
bool rule63_count(const RuleContext& r, i32 t) {
    i32 v = 0, p = 0;
    for (i32 pass = 0; pass < t; ++pass) {
        p = r.nx(236, p + 1);
        if (p >= 0) {
            // The next 21 is judged by its distance alone. If the nearest one is closer than 50
            // bytes the occurrence is a miss, even when another 21 would lie in the range.
            const i32 q = r.nx(21, p);
            if (q >= 0 && in(q - p, 50, 150)) ++v;
        }
    }
    // A pass is a miss when it finds no 236 or when the 21 does not fit. With t = 6, four good
    // passes are enough, since 6 - 4 = 2.
    return t - v <= 2;
}

// 64. The first `a` start tag right before an `img`, with a fitting `href`, decides.
bool rule64_links(const RuleContext& r) {
    for (HtmlNode* e = r.first(TAG_A); e; e = r.tnext(e)) {
        // enext gives the next element of whatever tag, where tnext stays with the same tag, so
        // the image has to be the element directly after the link.
        const HtmlNode* img = r.enext(e);
        ByteSpan v{nullptr, 0};
        // Links that fail these tests are skipped, but the first that passes them settles the
        // result below, good or bad. The minimum length of 60 makes sure that the value has the 40
        // bytes taken next.
        if (!(r.node_type(e) == NODE_START_TAG && r.tag(img) == TAG_IMG && value_of(r, e, ATTRIBUTE_HREF, &v) &&
              in(len(v), 60, 120) && pre1(v, 259)))
            continue;
        ByteSpan Y{nullptr, 0}, src{nullptr, 0};
        // The two seeks work on the same Y one after the other, so their order is part of the
        // test. The src value itself must be longer than 4096 bytes.
        return slice_head(v, 40, &Y) && r.wseek(&Y, 985) && r.wseek(&Y, 854) &&
               value_of(r, img, ATTRIBUTE_SRC, &src) && len(src) > 4096;
    }
    return false;
}

// 69. At most min(k, 4) occurrences of 934 from offset 4 with 540 50..200 bytes on.
bool rule69_passes(const RuleContext& r, i32 k) {
    i32 p = 0;
    for (i32 pass = 0; pass < min_of(k, 4); ++pass) {
        // Adding four steps past the previous hit. It also applies to the first pass, so an
        // occurrence in the first four bytes of W is not considered.
        p = r.nx(934, p + 4);
        if (p == -1) return false;
        const i32 q = r.nx(540, p);
        if (q == -1) return false;
        // Two things are needed near the ends of the stretch: 1233 or 984 within 30 bytes after p,
        // and another 934 in the last ten bytes before q. As q is at least 50 bytes past p, the
        // two windows cannot overlap.
        if (in(q - p, 50, 200) && (r.has(1233, p, p + 30) || r.has(984, p, p + 30)) && r.c(934, q - 10, q) > 0)
            return true;
    }
    return false;
}

// 70. From a, letters passed over: the first '(' opens; then ')' closes, the first ',' marks the
// length, a second ',' fails, and each '+' counts.
bool rule70_walk(const ByteSpan& W, i32 a, i32 n) {
    bool open = false;
    i32 o = 0, l = -1, commas = 0, plus = 0;
    for (i32 i = a; i < len(W); ++i) {
        const u8 b = W.data[i];
        if (char_is(b, CHAR_LETTER)) continue;
        if (!open) {
            if (b == '(') {
                open = true;
                o = i;
            }
            continue;
        }
        // The first ')' after the opening bracket ends the walk, even if a further '(' came
        // between them. With no comma before it l is still -1 and the range test fails. n is the
        // number of 1501 that rule 70 counted in the whole text, and the '+' must equal it or be
        // one fewer.
        if (b == ')') return in(l, 200, 400) && in(plus, n - 1, n);
        if (b == ',') {
            if (++commas == 2) return false;
            // The distance runs from the '(' to the first comma: with '(' at 10 and ',' at 260, l
            // is 250 and passes.
            l = i - o;
        } else if (b == '+') {
            ++plus;
        }
    }
    return false;
}

}  // namespace

// Each rule is one chain of && tests with r.report at its end, so a rule is reported only after
// all its tests have held. Offsets are assigned inside the chain and used by the tests to their
// right, so moving a test can make it read a value that is not set yet. When report returns true
// the function ends with r.status, otherwise the next rule runs.
Status rules_common_set6(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    Set6Counts f{0, 0, 0};
    // The feature numbers do not follow the order of the fields: digits is 15011 and letters is
    // 15010. The same f goes to rule 9's profile and at the end to the second half.
    f.digits = r.F(15011);
    f.letters = r.F(15010);
    f.punct = r.F(15012);
    // A status other than zero ends the function here, before the first rule has looked at the
    // text.
    if (Status s = r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION)) return s;
    const ByteSpan& W = r.W;
    const ByteSpan& T = r.T;
    const i32 L = len(W);
    const i32 TL = len(T);
    const i32 E = r.elements();
    // These variables are shared by all the rules and are not cleared between them, so each one
    // may hold a value left by an earlier rule. A rule must assign a variable in its own chain
    // before it reads it. X is shared in the same way.
    i32 a, b, d, e, g, k, l, m, n, p, s, t, x, y, z;
    bool holds = false;
    ByteSpan X{nullptr, 0};

    // 1.
    if (in(L, 200, 400) && TL < 3 * L && E <= 29 && f.letters > L / 2 && in(r.tags(TAG_META), 1, 2) &&
        r.tags(TAG_FORM) == 2 && r.scripts() == 1 && in(a = r.nx(168), 0, 9) && (b = r.nx(193, a)) >= 0 &&
        L - b < 50 && (d = r.seq(100, a, {491, 821, 1354, 512})) >= 0 &&
        (e = r.seq(150, d, {1170, 1431, 1552, 740, 851, 193})) >= 0 && e == b && r.d2in(564, r.F_bytes(18002)) &&
        r.report(20636, 38))
        return r.status;
    // 2.
    if (L > 500 && r.has(27) && (a = r.seq(50, 0, {1494, 853, 1196, 1278})) >= 0 && (b = r.nx(784, a)) >= 0 &&
        in(b - a, 200, 300) && r.has(27, a, b) && r.c(168, a, b) == 1 && r.c(853, a, b) == 2 &&
        r.c(1407, a, b) == 2 && (e = r.seq(100, a, {853, 1407, 656, 236})) >= 0 &&
        (g = r.seq(30, e, {1494, 853})) >= 0 && g < b) {
        // The status is checked before k is used, so that a failed allocation leaves the function
        // and is not read as a choice.
        if (Status st = rule2_choice(r, b, &k)) return st;
        // k = 0 becomes kNoOutcome. When report returns false, control falls through to rule 3.
        if (r.report(pick(k, {Outcome{20565, 27}, Outcome{20637, 5}}))) return r.status;
    }
    // 3.
    if (L > 100 && (a = r.seq(40, 0, {1494, 853, 1521})) >= 0 && (b = r.nx(715, a)) >= 0 &&
        (e = r.nx(1521, b)) >= 0 && in(e - a, 50, 200) && a > 20 && (k = r.c(853, a - 20, e)) > 0 &&
        r.c(1521) >= 2 * k && in(r.c(1691, a, e), 1, 2) && in(r.c(715, a, e), 1, 2) && r.H['%'] > 80 &&
        r.report(pick(rule3_choice(r, E), {Outcome{20638, 27}, Outcome{20711, 51}, Outcome{20712, 2}})))
        return r.status;
    // 4.
    if (L > 150 && in(r.c(1305), 4, 20) && (a = r.seq(50, 0, {1305, 916})) >= 0 && (b = r.nx(1232, a)) >= 0 &&
        in(b - a, 50, 200) && (d = r.nx(1501, back(a, 30))) >= 0 && in(b - d, 50, 150) && r.c(916, d, b) == 1 &&
        r.c(1700, d, b) == 1 && r.c(1451, d, b) == 1 && r.c(1305, d, b) == 1 && in(r.c(1305, b, b + 100), 4, 10) &&
        r.report(20639, 27))
        return r.status;
    // 5.
    if (in(L, 50, 300) && in(TL, 200, 500) && ((a = r.nx(980)) >= 0 || (a = r.nx(393)) >= 0) &&
        (b = r.nx(1376, a)) >= 0 && b - a < L / 2 && r.has(116, 0, b) && pre1(T, 202) &&
        r.has(1174, back(a, 40), back(a, 40) + 80) && slice_head(T, 200, &X) && r.d2in(92, X) && r.d2in(509, X) &&
        r.report(20641, 27))
        return r.status;
    // 6.
    if (in(L, 16384, 32768) && r.H[' '] < 100 && in(r.c(1501), 4, 12) && in(r.c(1031), 2, 6) &&
        (a = r.nx(1031)) >= 0 && (b = r.nx(1501, a + 100)) >= 0 && pct(b - a, L) > 80 && r.F(15013) > 80 &&
        r.has_from(236, b) && r.c(1561) == 1 && r.count_from(1561, b) == 1 && r.report(20648, 27))
        return r.status;
    // 7.
    if (in(L, 4096, 32768) && r.c(1296) < 3 && in(k = r.c(944), 2, 6) && in(m = r.c(853), 4 * k, 5 * k) &&
        in(r.c(184), 2 * m, 4 * m) && in(r.c(1539), m / 2, m) && found(r.seq(80, 0, {1539, 409})) && rule7_walk(r) &&
        r.report(20644, 27))
        return r.status;
    // 8.
    if (in(L, 20000, 200000) && r.H[' '] > L / 10 && f.letters > L / 2 && E < 50 && in(k = r.c(689), 1, 4) &&
        in(L, 15000 * k, 50000 * k) && r.c(503) == k && r.c(701) == k && r.c(1625) == k &&
        in(r.H[0x22], 20 * k, 40 * k) && (a = r.nx(429)) >= 0 && (b = r.nx(701, a)) >= 0 && in(b - a, 400, 600) &&
        r.c(503, a, b) == 1 && r.c(689, a, b) == 1 && r.c(656, a, b) == 1 && r.report(20663, 27))
        return r.status;
    // 9.
    if (in(L, 1000, 8000) && TL > L && (r.topbyte() == ' ' || r.topbyte() == 0x22) && r.F(15038) > 49000 &&
        in(g = r.F(15013), 46, 64) && (r.c(827) == 1 || in(r.c(181), 1, 2) || in(r.c(809), 1, 2)) &&
        rule9_profile(r, f, g) && r.report(pick(rule9_choice(r, E), {Outcome{20664, 27}, Outcome{20665, 27}})))
        return r.status;
    // 10.
    if (in(L, 4096, 131072) && E <= 1 && (e = r.F(15038)) > 30000 && (g = r.F(15013)) > 30 &&
        ((in(e, 38000, 40000) && g <= 40) || (in(e, 48000, 54000) && in(g, 45, 65))) && r.c(827) == 1 &&
        in(r.c(809), 1, 3) && (a = r.seq(100, 0, {809, 503})) >= 0 && a > 300 &&
        (b = r.seq(200, a - 300, {827, 1232, 473})) >= 0 && b < a &&
        ((in(r.count_from(916, a), 4, 6) && in(r.count_from(1407, a), 4, 6)) || in(r.count_from(1407, a), 6, 8)) &&
        (x = r.nx(1407, a)) >= 0 && x == r.dl(1407, a, W, 3) && r.report(20666, 27))
        return r.status;
    // 11.
    if (in(L, 15000, 25000) && in(r.N, 30000, 50000) && E == 0 && in(r.F(15038), 49001, 52999) &&
        in(r.F(15013), 46, 64) && r.c(827) == 1 && in(r.c(189), 1, 3) && (a = r.seq(500, 0, {827, 1664, 189})) >= 0 &&
        a > L / 2 && in(k = r.count_from(1407, a), 5, 7) && in(r.count_from(916, a), k, k + 2) &&
        r.report(21115, 27))
        return r.status;
    // 12.
    if (in(L, 6000, 10000) && E == 0 && in(r.F(15038), 50001, 52999) && in(r.F(15013), 56, 64) && r.c(827) == 1 &&
        (a = r.seq(300, 0, {827, 503})) >= 0 && in(r.count_from(1407, a), 4, 6) && in(r.count_from(1625, a), 4, 8) &&
        in(r.count_from(503, a), 1, 3) && in(r.count_from(168, a), 5, 7) && r.c(1451) == 1 && r.c(1387) == 1 &&
        r.topbyte() == ' ' && in(pct(r.H[' '], L), 9, 13) && r.report(20668, 27))
        return r.status;
    // 13.
    if (in(L, 25000, 50000) && r.c(98) == 1 && in(r.c(503), 2, 4) && in(r.c(701), 2, 4) &&
        (a = r.seq(150, 0, {98, 168, 701, 503})) >= 0 && a < 150 && (b = r.nx(491, a)) >= 0 && b - a < 1024 &&
        r.c(236, 0, b) == 1 && r.c(491, 0, b) == 1 && r.c(1407, 0, b) == 1 && (d = r.nx(701, a + 10)) >= 0 &&
        L - d < 1024 && pct(f.letters, L) > 70 && in(r.H[' '], L / 8, L / 6) && r.topbyte() == ' ' && E < 50 &&
        r.report(20671, 27))
        return r.status;
    // 14.
    if (in(L, 1024, 524288) && r.H['$'] > 250 && (a = r.nx(1181)) >= 0 && (b = r.nx(1269, a)) >= 0 &&
        in(b - a, 500, 32768) && (E < 100 || a < L / 4)) {
        // A histogram that cannot be allocated ends the whole function with its status, not just
        // this rule.
        if (Status st = rule14_choice(r, a, b, &k)) return st;
        if (r.report(pick(k, {Outcome{20681, 27}, Outcome{20696, 27}}))) return r.status;
    }
    // 15.
    if (in(L, 2048, 8192) && in(r.c(980), 1, 3) && in(r.c(1696), 1, 3) && in(r.c(853), 1, 3) &&
        in(k = r.c(536), 2, 5) && r.has(1592) && (a = r.seq(100, 0, {980, 1696, 1592})) >= 0 && L - a < L / 2 &&
        rule15_walk(r, k, a) && r.report(20685, 27))
        return r.status;
    // 16.
    if (L > 2048 && !is_digit_at(W, 0) && !is_digit_at(T, 0) && (a = r.nx(329)) >= 0 && r.H[','] > 500 &&
        a + 2048 < L) {
        // The guard leaves more than 2048 bytes after a, so m is between 2049 and 4000. It sets
        // both the reach of the search for ')' and the size of the buffer in rule16_holds.
        m = min_of(L - a, 4000);
        ByteSpan V{nullptr, 0};
        // find_bytes gives an offset inside the slice, so the start of the slice is added back to
        // get one into W: a '(' at 5 in X becomes a + 15. p is scratch and is overwritten by the
        // next line.
        const i32 o = slice(W, a + 10, a + 60, &X) && found(p = r.find_bytes(X, "(")) ? a + 10 + p : -1;
        // This search starts at a and not at o, so it may return a ')' that stands before the '('.
        // The o2 > o test below then rejects the text.
        const i32 o2 = slice(W, a, a + m, &V) && found(p = r.find_bytes(V, ")")) ? a + p : -1;
        // o is at least a + 10 and o2 lies before a + m, so the distance is smaller than m. The
        // digit walk in rule16_holds therefore reaches o2 before its own limit of m steps.
        if (found(o) && found(o2) && o2 > o && in(o2 - o, 1000, 4000)) {
            if (Status st = rule16_holds(r, m, o, o2, &holds)) return st;
            if (holds && r.report(20684, 27)) return r.status;
        }
    }
    // 17.
    if (L > 50 && (a = r.nx(1233)) >= 0 && (b = r.nx(540, a)) >= 0 && in(b - a, 50, 200) && r.c(984, a, b) > 0 &&
        a > 10 && r.has(135, a - 10, a) && script_src_js(r, 1233) && r.report(20686, 51))
        return r.status;
    // 18.
    if (in(L, 100, 16384) && r.has(934) && r.has(540) && (a = r.seq(20, 0, {934, 135})) >= 0 &&
        (b = r.seq(30, a, {934, 540})) >= 0 && r.has(984, a, b) && a < b && r.has(1501, back(a, 20), a) &&
        (d2in_at(r, 400, W, a, 20) || d2in_at(r, 266, W, a, 20)) && r.report(20689, 51))
        return r.status;
    // 19.
    if (in(L, 100, 16384) && r.has(540) && r.has(984) && (a = r.nx(984)) >= 0 && (b = r.nx(540, a)) >= 0 &&
        in(b - a, 80, 200) && r.c(1501, back(a, 50), a) == 1 && r.c(135, back(a, 50), a) == 1 &&
        quoted_gap(W, a, b, &p) == 64 && r.report(20690, 51))
        return r.status;
    // 20.
    if (in(L, 500, 4096) && r.has_from(1407, L - 100) && r.count_from(1501, L - 500) <= 1 &&
        (a = r.seq(L - 100, 80, {656, 853, 1407, 1494})) >= 0 && a > 500 && rule20_anchor(r, a, &x) && x >= 0 &&
        x + 200 < L && slice(W, x + 20, x + 170, &X) && r.hash(X) == 0x34290740u && r.report(20692, 51))
        return r.status;
    // 21.
    if (in(L, 4096, 1048576) && r.has(840) && r.has(606) && in(r.c(1305), 100, 500) &&
        (a = r.seq(30, 0, {1305, 1327})) >= 0 && (b = r.nx(1501, a)) >= 0 && in(b - a, 500, 1000) &&
        r.c(503, a, b) == 1 && r.c(1451, a, b) == 1 && r.c(840, a, b) == 1 && (e = r.nx(1444, b)) >= 0 &&
        in(r.c(1305, a, e), 100, 300) && in(e - a, 3000, 8000) && r.report(20687, 27))
        return r.status;
    // 22.
    if (in(L, 2048, 1048576) && r.has(606) && in(r.c(1305), 100, 300) && (a = r.nx(840)) >= 0 &&
        (b = r.nx(314, a)) >= 0 && in(b - a, 2000, 3000) && in(r.c(324, a, b), 2, 6) && in(r.c(1501, a, b), 10, 20) &&
        in(r.c(1327, a, b), 1, 3) && in(r.c(1305, a, b), 100, 200) && in(r.c(576, a, b), 1, 3) &&
        r.c(1444, a, b) == 1 && r.report(20693, 27))
        return r.status;
    // 23.
    if (in(L, 10240, 131072) && E < 8 && in(r.c(189), 1, 3) && (a = r.seq(15, 0, {189, 853})) >= 0 &&
        in(a, 1024, 4096) && (b = r.seq(15, a + 10, {189, 853})) >= 0 && in(b - a, 50, 100) && r.has(298, a, b) &&
        r.has(656, a, b) && r.has(1285, a, b) && !r.has(1501) && r.H[0x22] < 10 && r.H['('] + r.H[')'] < 10 &&
        in(f.digits, L / 10, L / 4) && rule23_quotes(W, a) && r.report(20272, 27))
        return r.status;
    // 24.
    if (in(L, 600, 1048576) && in(r.c(189), 1, 5) && (a = r.seq(25, 0, {236, 189})) >= 0 && a > 50 &&
        r.c(491, a - 50, a) == 1 && r.c(168, a - 50, a) == 1) {
        if (Status st = rule24_holds(r, a, &holds)) return st;
        // rule24_holds sets holds to false when it starts, so a true left by rule 16 cannot carry
        // over to here.
        if (holds && r.report(20703, 27)) return r.status;
    }
    // 25.
    if (in(L, 1024, 2097152) && r.c(1494) >= 1 &&
        (a = r.seq(700, 0, {981, 512, 1285, 512, 1285, 236, 236, 1561, 656, 1494})) >= 0 && a + 300 < L &&
        (l = a + 400 < L ? 400 : L - a) > 0 && (b = r.nx(1031, back(a, 800))) >= 0 && b < a &&
        in(a - b, 600, 800) && (n = r.c(512, b, a)) >= 4 && in(r.c(1285, b, a), n / 2, n) &&
        in(r.c(236, b, a), n / 2, n) && rule25_quotes(r, a, l) && r.report(20710, 27))
        return r.status;
    // 26.
    if (in(L, 16384, 32768) && r.c(1444) == 1 && r.H[' '] < 5 && (a = r.seq(40, 0, {1444, 185, 101, 91})) >= 0 &&
        a < 50 && f.punct < L / 200 && r.F(15013) > 80 && slice(W, a + 100, a + 4196, &X) &&
        r.hash(X) == 0x2d18d763u && r.report(20713, 27))
        return r.status;
    // 27.
    if (L > 500 && r.c(1305) > 80 && r.has(594) && in(r.c(11), 1, 3) && (a = r.seq(20, 0, {11, 594})) >= 0 &&
        a > 200 && a + 200 < L && r.has(236, 0, a) && r.has(809, 0, a) && r.has(1584, 0, a) &&
        r.c(1305, 0, a) > 100 && in(r.c(1444, back(a, 500), a), 1, 3) && in(r.c(1327, back(a, 500), a), 2, 4) &&
        slice(W, a - 150, a + 30, &X) && r.d2in(539, X) && r.d2in(403, X) && r.report(20721, 2))
        return r.status;
    // 28.
    if (L > 500 && r.c(1305) > 10 && (a = r.nx(1305)) >= 0 && (b = r.seq(100, a, {334, 657, 210, 1717})) >= 0 &&
        in(b - a, 400, 800) && r.c(236, a, b) == 1 && r.c(1539, a, b) == 1 && in(r.c(259, a, b), 1, 2) &&
        b + 1024 < L && r.c(1305, b, b + 1024) > 50 && (e = r.nx(236, a)) >= 0 && e + 50 < L &&
        d2in_at(r, 334, W, e, 50) && r.report(20717, 38))
        return r.status;
    // 29.
    if (L > 500 && r.c(1305) > 50 && (p = r.nx(1305)) >= 0 && (a = r.seq(50, p, {1584, 118, 259})) >= 0 &&
        (b = r.seq(30, a, {1717, 210})) >= 0 && in(b - a, 500, 1000) && r.c(236, a, b) == 1 &&
        r.c(1487, a, b) == 1 && in(r.c(334, a, b), 1, 2) && (d = r.nx(1232, b)) >= 0 &&
        (e = r.nx(1232, d + 1)) >= 0 && in(d - a, 1000, 3000) && in(r.c(1305, a, e), 40, 100) &&
        (g = r.nx(236, a)) >= 0 && g + 50 < e && d2in_at(r, 334, W, g, 50) && r.report(20718, 38))
        return r.status;
    // 30.
    if (L > 500 && r.c(1305) > 10 && (a = r.seq(50, 0, {1584, 657, 1305})) >= 0 &&
        (b = r.seq(150, a, {657, 656, 841, 1315})) >= 0 && in(b - a, 300, 500) && (n = r.c(1305, a, b)) > 8 &&
        in(r.c(1501, a, b), n / 2, n) && r.c(1717, a, b) == 1 && r.c(210, a, b) == 1 && r.c(259, a, b) == 1 &&
        in(r.c(334, a, b), 2, 3) && (g = r.nx(236, back(a, 500))) >= 0 && g < a && d2in_at(r, 334, W, g, 50) &&
        r.report(20719, 38))
        return r.status;
    // 31.
    if (L > 500 && r.c(1305) > 50 && (p = r.nx(1305)) >= 0 && (a = r.seq(50, p, {236, 164, 324})) >= 0 &&
        (b = r.nx(1232, a)) >= 0 && in(b - a, 600, 1000) && r.c(334, a, b) == 1 && r.c(181, a, b) == 1 &&
        r.c(1584, a, b) == 1 && in(r.c(1539, a, b), 1, 3) && (e = r.nx(1232, b + 1)) >= 0 && in(e - a, 800, 1500) &&
        in(r.c(1305, a, e), 20, 40) && (g = r.nx(1539, a)) >= 0 && g + 50 < e &&
        (d2in_at(r, 458, W, g, 50) || d2in_at(r, 334, W, g, 50)) && r.report(20720, 38))
        return r.status;
    // 32.
    if (L > 500 && in(r.c(189), 1, 3) && (a = r.seq(30, 0, {189, 846})) >= 0 && (b = r.nx(484, a)) >= 0 &&
        in(b - a, 400, 600) && r.c(512, a, b) == 1 && r.c(185, a, b) == 1 && r.c(1444, a, b) == 1 &&
        r.c(1232, a, b) == 1 && r.c(1327, a, b) == 1 && r.c(1639, a, b) == 1 && (d = r.nx(689, a)) >= 0 && d < b &&
        in(b - d, 200, 400) && d2in_span(r, 443, W, b - 100, b) && r.report(20726, 38))
        return r.status;
    // 33.
    if (in(L, 1024, 8192) && r.c(439) <= 3 && (a = r.seq(50, 0, {439, 168, 1501})) >= 0 &&
        (b = r.seq(100, a, {189, 1681})) >= 0 && in(b - a, 500, 1500) && r.c(1664, a, b) == 1 &&
        r.c(853, a, b) == 1 && r.c(189, a, b) == 1 && r.report(10025, 38))
        return r.status;
    // 34.
    if (L > 1024 && (a = r.nx(1494)) >= 0 && (b = r.nx(1720, a)) >= 0 && a < 1024 && in(b - a, 150, 250) &&
        r.c(152, a, b) == 1 && r.c(1144, a, b) == 1 && r.c(1286, a, b) == 1 && r.c(52, a, b) == 1 &&
        !r.has(1482, a, b) && ((E == 0 && a < 10) || (E > 100 && a < 500 && L < 16384 && pct(L, r.N) < 20)) &&
        (e = r.nx(1144, a)) >= 0 && e + 50 < b && d2in_at(r, 200, W, e, 50) && r.report(20728, 38))
        return r.status;
    // 35.
    if (in(TL, 1500, 8000) && L < 2048 && E < 100 && r.tags(TAG_FORM) <= 2 && r.tags(TAG_SCRIPT) == 2 &&
        r.scripts() > 2 && in(r.c(1031), 1, 3) && in(r.c(985), 3, 5) && (a = r.seq(20, 0, {1031, 985})) >= 0 &&
        (b = r.nx(164, a)) >= 0 && in(b - a, 200, 300) && r.c(701, a, b) == 1 && r.text(r.first(TAG_TITLE), &X) &&
        r.d2in(377, X) && r.d2in(355, X) && in(r.tags(TAG_BUTTON), 3, 8) && rule35_buttons(r) &&
        r.report(20743, 38))
        return r.status;
    // 36.
    if (in(r.count_from(934, L - 200), 2, 4) && found(r.seq(L - 100, 100, {934, 934, 540})) &&
        script_src_js(r, 1233) && r.report(20745, 51))
        return r.status;
    // 37.
    if (in(L, 1024, 131072) && in(r.c(827), 4, 6) && (n = r.c(236)) >= 2 && r.c(1172) >= 3 * n &&
        (a = r.seq(100, 0, {827, 1031})) >= 0 && (b = r.seq(100, a, {236, 491, 1031})) >= 0 &&
        in(b - a, 400, 1024) && in(r.c(1172, a, b), 3, 4) && in(r.c(1451, a, b), 2, 3) &&
        (d = r.seq(30, b, {1232, 503})) >= 0 && in(d - a, 1024, 2048) && in(r.c(236, a, d), 2, 3) &&
        in(r.c(1172, a, d), 4, 8) && in(r.c(1451, a, d), 3, 5) && in(k = r.c(189, a, d), 1, 2) &&
        r.c(1444, a, d) == k && r.report(20749, 27))
        return r.status;
    // 38.
    if (in(L, 4096, 32768) && in(r.c(1501), 1, 5) && in(r.H['='], 2, 8) && r.H[' '] < 20 &&
        in(a = r.nx(1501), 0, 49) && (b = r.nx(503, a)) >= 0 && b > L - 200 && found(r.seq(50, b, {1494, 1473})) &&
        r.F(15013) > 80 && r.report(20756, 27))
        return r.status;
    // 39.
    if (L > 500 && r.c(1305) > 30 && (a = r.nx(1305)) >= 0 && (b = r.nx(1305, a + 1)) >= 0 && r.c(236, a, b) == 1 &&
        r.c(334, a, b) == 1 && r.c(181, a, b) == 1 && r.c(1584, a, b) == 1 && (d = r.nx(1232, a)) >= 0 &&
        in(d - a, 600, 1000) && (e = r.nx(1232, d + 1)) >= 0 && (g = r.nx(1232, e + 1)) >= 0 &&
        in(g - a, 800, 1500) && in(r.c(1305, a, g), 20, 40) && in(r.c(1539, a, g), 2, 4) &&
        (x = r.nx(1539, a)) >= 0 && x + 50 < g && (d2in_at(r, 458, W, x, 50) || d2in_at(r, 334, W, x, 50)) &&
        r.report(20761, 38))
        return r.status;
    // 40.
    if (in(L, 1024, 4096) && r.c(1305) > 50 && in(r.c(1473), 1, 2) && in(r.c(1444), 1, 5) &&
        (a = r.seq(10, 0, {1444, 1473})) >= 0 && (x = r.nx(168, a)) >= 0 && in(x - a, 300, 500) &&
        (b = r.nx(1232, a)) >= 0 && in(b - a, 1024, 2048) && in(r.c(1305, a, b), 50, 100) &&
        in(r.c(1031, a, b), 1, 2) && in(r.c(168, a, b), 5, 10) && in(r.c(139, a, b), 1, 3) &&
        in(r.c(1332, a, b), 1, 3) && r.c(164, a, b) == 1 && r.c(1584, a, b) == 1 && r.c(809, a, b) == 1 &&
        r.c(324, a, b) == 1 && r.c(1646, a, b) == 1 && in(r.F(15015), 21, 29) && r.report(20762, 27))
        return r.status;
    // 41.
    if (in(L, 4096, 32768) && in(k = r.c(1473), 1, 2) && in(r.c(1031), k, 4) && in(r.c(1501), k, 3) &&
        (a = r.nx(1031)) >= 0 && pct(a, L) > 80 && r.count_from(503, a) == 1 && r.count_from(1473, a) == 1 &&
        r.count_from(1494, a) == 1 && r.F(15013) > 75 && r.F(15038) > 44000 && f.punct < L / 100 &&
        equals_then_quote(W) && r.report(20769, 27))
        return r.status;
    // 42.
    if (L > 100 && in(r.tags(TAG_OBJECT), 1, 4) && in(r.c(1308), 1, 2) && (a = r.nx(1308)) >= 0 && a > 10 &&
        r.has(1444, a - 10, a) && (x = r.seq(150, a, {1308, 786, 980, 1391, 1376})) >= 0 && in(x - a, 100, 200) &&
        d2in_at(r, 229, W, a, 100) && value_of(r, r.first(TAG_OBJECT), ATTRIBUTE_CLASSID, &X) && r.d2in(171, X) &&
        r.report(20770, 27))
        return r.status;
    // 43.
    if (TL > 8192 && in(r.c(934), 1, 3) && found(r.seq(100, 0, {934, 934, 540})) && rule43_walk(r) &&
        r.report(20777, 51))
        return r.status;
    // 44.
    if (in(L, 1024, 4096) && TL / 2 > L && f.digits > f.letters && r.H[0x5c] > TL / 10 && r.has(503) &&
        r.has(15) && (a = r.nx(1501)) >= 0 && (b = r.seq(30, 0, {503, 1473, 15})) >= 0 && pct(b - a, L) > 80 &&
        (x = r.nx(1444, b)) >= 0 && (y = r.nx(1232, x)) >= 0 && pct(y, L) > 90 &&
        in(r.H['x'], r.H[0x5c] - 5, r.H[0x5c] + 20) && pct(r.H['x'], TL) > 20 && r.F(15038) > 32000 &&
        r.F(15038) < 35000 && r.report(20782, 27))
        return r.status;
    // 45.
    if (L > 500 && in(r.c(189), 1, 5) && in(r.c(846), 1, 5) && (a = r.seq(50, 0, {846, 168, 491})) >= 0 &&
        (b = r.nx(1451, a)) >= 0 && in(b - a, 500, 1024) && (x = r.nx(1444, a)) >= 0 && x < b &&
        in(b - x, 200, 400) && in(r.c(1327, x, b), 2, 3) && r.c(421, x, b) == 1 && r.c(1535, x, b) == 1 &&
        r.c(1232, x, b) == 1 && r.c(21, x, b) == 1 && r.c(1639, x, b) == 1 && r.c(1677, x, b) == 1 &&
        r.report(20783, 38))
        return r.status;
    // 46.
    if (L > 1024 && in(r.c(1305), 20, 40) && (a = r.seq(30, 0, {1305, 236})) >= 0 && (b = r.nx(1305, a)) >= 0 &&
        in(b - a, 100, 300) && r.c(324, a, b) == 1 && r.c(164, a, b) == 1 && r.c(181, a, b) == 1 &&
        (x = r.nx(1232, a)) >= 0 && (y = r.nx(1232, x + 1)) >= 0 && in(y - a, 600, 1200) && r.c(1646, a, y) == 1 &&
        in(r.c(1539, a, y), 3, 6) && (z = r.nx(1031, a)) >= 0 && z > 100 &&
        (d2in_span(r, 52, W, z - 100, z) || d2in_span(r, 543, W, z - 100, z)) && r.report(20789, 27))
        return r.status;
    // 47.
    if (in(L, 4096, 16384) && in(r.scripts(), 1, 2) && in(E, 1, 19) && in(r.c(811), 1, 3) && in(r.c(1025), 5, 10) &&
        in(r.c(791), 4, 8) && in(r.c(612), 1, 2) && in(r.c(619), 15, 25) && (a = r.nx(612)) >= 0 && a > 100 &&
        r.has(298, a - 50, a) && (b = r.seq(300, a - 1, {612, 1387, 136, 136, 619, 21, 619, 21, 619})) >= 0 &&
        (d = r.seq(150, b, {1387, 1036, 1702, 670})) >= 0 && in(d - a, 300, 500) && (x = r.nx(619, d)) >= 0 &&
        (y = r.nx(1025, x)) >= 0 && in(y - x, 500, 1000) && in(k = r.c(619, x, y), 10, 20) &&
        in(r.c(21, x, y), k - 1, k + 1) && rule47_walk(r) && r.report(20794, 38))
        return r.status;
    // 48.
    if (in(L, 100, 1024) && r.c(1473) == 1 && r.c(1232) == 1 && (a = r.seq(50, 0, {1232, 185, 1444, 1473})) >= 0 &&
        a >= 20 && a <= L / 2 && (r.has(503, a - 20, a) || r.has(379, a - 20, a)) && r.H[' '] < 5 &&
        f.digits >= f.punct && f.digits <= 3 * f.punct && r.F(15013) > 75 && r.F(15038) > 47000 &&
        r.report(20799, 27))
        return r.status;
    // Rules 49 and 50 share these conditions; rule 50 runs only when rule 49 does not hold.
    if (in(L, 4096, 16384) && r.c(1345) == 1 && in(r.c(800), 2, 4) && in(r.c(448), 2, 4) && in(r.c(1391), 1, 3) &&
        in(r.c(1031), 3, 7) && in(r.c(184), 10, 30) && r.F(15038) > 50000 && (a = r.nx(1345)) >= 0 && a > 100 &&
        ((r.has(1031, a, a + 30) && r.has(1272, a - 30, a)) || (r.has(448, a, a + 100) && r.has(980, a - 30, a)))) {
        // 49.
        if (r.c(1592) == 1 && in(r.c(1376), 1, 2) && found(r.seq(300, 0, {1592, 852, 1040, 1374, 440, 537, 251, 537})) &&
            (b = r.seq(200, L - 1024, {800, 780, 516})) >= 0 && L - b < 300) {
            // The else below belongs to the conditions of rule 49, not to this report. When they
            // hold but report returns false, rule 50 is still not tried and the function goes on
            // to rule 51.
            if (r.report(20803, 27)) return r.status;
        }
        // 50.
        else if (rule50_marks(r) && r.report(20804, 27)) {
            return r.status;
        }
    }
    // 51.
    if (in(L, 1000, 3000) && r.c(1709) == 1 && r.c(185) == 1 && r.c(503) == 1 && in(k = r.c(491), 20, 40) &&
        in(r.c(168), k, k + 10) && in(r.c(1031), 1, 5) && in(r.c(139), 2, 4) && found(r.seq(50, 0, {139, 491, 916})) &&
        in(r.seq(50, 0, {1709, 168, 1139}), 0, 99) && (a = r.seq(30, 0, {185, 503, 1327})) >= 0 && a > L / 2 &&
        (b = r.nx(1232, a)) >= 0 && in(b - a, 50, 150) && r.count_from(1444, b) == 1 && r.report(20812, 27))
        return r.status;
    // 52.
    if (in(L, 131072, 524288) && E < 4 && r.scripts() == 1 && r.c(1494) == 1 && r.c(853) == 1 && r.c(1196) == 1 &&
        r.c(441) == 2 && in(r.c(761), 1, 3) && in(a = r.seq(30, 0, {1494, 853}), 0, 49) &&
        in(b = r.seq(200, a, {1196, 259, 1232, 154, 491, 784}), 0, 299) &&
        (d = r.seq(50, b, {1202, 1066, 761})) >= 0 && (e = r.nx(1431, d)) >= 0 && in(e - d, 65536, 131072) &&
        (g = r.seq(30, e, {780, 1066, 761})) >= 0 && (x = r.nx(433, g)) >= 0 && L - x < 100 &&
        in(x - g, 204800, 307200) && r.F(15013) > 75 && r.F(15038) > 50000 && r.report(20813, 27))
        return r.status;
    // 53.
    if (in(TL, 65536, 524288) && in(TL, r.N / 4, r.N / 2) && in(L, 2048, 8192) && in(k = r.c(1494), 2, 5) &&
        r.c(853) == k && r.H['%'] > 4 * L && r.F(15015) > 30 && r.F(15014) > 60 && (a = r.nx(1494)) >= 0 &&
        (b = r.nx(1494, a + 1)) >= 0 && in(b - a, 50, 200) && r.c(1196, a, b) == 1 && rule53_chains(r, k) &&
        r.report(20816, 27))
        return r.status;
    // 54.
    if (in(L, 1000, 16384) && r.has(1233) && r.has(540) && in(r.c(934), 2, 4) &&
        (a = r.seq(40, 0, {934, 1233, 984})) >= 0 && (b = r.seq(12, a, {934, 540})) >= 0 && in(b - a, 50, 150) &&
        r.report(20819, 51))
        return r.status;
    // 55.
    if (in(TL, 1000, 131072) && in(r.c(811), 2, 4) && in(r.c(139), 1, 3) && in(r.c(1387), 10, 30) &&
        in(r.c(236), 1, 3) && found(r.seq(100, 0, {139, 1025, 1025, 1025})) && found(r.seq(30, 0, {236, 1259, 21})) &&
        in(r.c(619), 3, 10) && (a = r.seq(50, 0, {619, 21, 619})) >= 0 && a > 200 && r.has(1387, a - 150, a) &&
        (b = r.seq(70, a + 1, {619, 21, 619, 21, 619})) >= 0 && in(r.c(1387, a, b), 2, 3) &&
        in(k = r.c(1031), 1, 5) && rule55_calls(r, k) && r.report(20822, 27))
        return r.status;
    // 56.
    if (in(L, 16384, 524288) && r.has(934) && r.has(471) && r.has(34) && r.H[0x0d] + r.H[0x0a] < 1024 &&
        (a = r.nx(34)) >= 0 && a + 1024 < L && in(r.c(34, a, a + 1024), 20, 40) && found(r.seq(15, 0, {471, 594})) &&
        in(f.digits, f.punct, 2 * f.punct) && in(r.F(15014), 40, 65) && in(r.H[','], L / 4, L / 2) &&
        r.topbyte() == ',' && r.report(20619, 51))
        return r.status;
    // 57.
    if (in(L, 2048, 4096) && in(TL, 16384, 65536) && in(r.H['%'], 400, 700) && in(k = r.c(189), 2, 3) &&
        in(r.c(853), k / 2 + 3, k / 2 + 4) && (a = r.seq(30, 0, {189, 853, 1031})) >= 0 && (b = r.nx(189, a)) >= 0 &&
        a < 100 && in(b - a, 200, 300) && r.c(236, a, b) == 1 && r.c(1172, a, b) == 1 && r.c(853, a, b) == 2 &&
        r.c(1494, b, b + 50) == 1 && (d = r.nx(853, b + 50)) >= 0 && in(d - b, 200, 500) &&
        r.tags(TAG_HTML) == 4 && pct(L, TL) < 20 && r.report(20829, 27))
        return r.status;
    // 58.
    if (in(L, 131072, 1048576) && in(r.count_from(236, 131072), 1, 8) && in(r.count_from(1494, 131072), 1, 8) &&
        (a = r.seq(80, 0, {236, 853, 1494})) >= 0 && a > 131072 && r.c(1501, a - 131072, a) == 1 &&
        r.c(656, a - 131072, a) == 1 && r.topbyte() == 0x27 && (E > 100 || (E == 0 && L - a > 1024)) &&
        lacks(W, a - 102400, a - 94208, '&') && r.report(20830, 27))
        return r.status;
    // 59.
    {
        // The options are declared in a block of their own, so they start out zeroed and are gone
        // before rule 60.
        CommandLineOptions o{};
        // k is held to 1..2 before L / k is used, so the division cannot be by zero. The argument
        // is measured against one k-th of the text: with L = 8000 and k = 2 it must take up more
        // than 80 percent of 4000 bytes, and 3300 is enough.
        if (in(L, 4096, 16384) && in(k = r.c(1592), 1, 2) && r.c(852) == k &&
            in(a = r.seq(80, 0, {1592, 852}), 0, 199) && pct(a, L) < 10 && r.F(15013) > 90 && command_options(W, &o) &&
            o.option3_value == 2 && o.option4_seen && (l = o.argument_length) > 0 && pct(l, L / k) > 80 &&
            r.report(20831, 46))
            return r.status;
    }
    // 60.
    if (in(TL, 8192, 131072) && in(r.c(811), 2, 4) && in(m = r.c(1259), 4, 15) && in(r.c(139), m, 2 * m) &&
        in(r.c(236), m / 2, m) && (in(r.c(988), 1, 2) || in(r.c(1516), 1, 2)) && in(r.c(1387), 10, 30) &&
        found(r.seq(30, 0, {236, 1259, 21})) && in(n = r.c(619), 10, 30) && in(r.c(21), n, 3 * n) &&
        (a = r.seq(50, 0, {619, 21, 619})) >= 0 && a > 200 && r.has(1387, a - 200, a) &&
        (b = r.seq(70, a + 1, {619, 21, 619, 21, 619})) >= 0 && in(r.c(1387, a, b), 1, 3) &&
        (t = min_of(r.c(1031), 5)) > 0 && rule60_passes(r, t) && r.report(20832, 27))
        return r.status;
    // 61.
    if (in(L, 4096, 131072) && in(r.c(1031), 7, 20) && in(r.c(314), 1, 5) && in(r.c(236), 4, 8) && r.has(1172) &&
        (a = r.seq(150, 0, {236, 1031, 1079, 656})) >= 0 && a > 1024 && (b = r.nx(314, a)) >= 0 &&
        in(b - (s = back(a, 2048)), 3000, 5000) && in(r.c(1031, s, a), 3, 5) && word72_after_1031(r, s) &&
        r.report(20840, 27))
        return r.status;
    // 64.
    if (in(TL, 65536, 262144) && in(r.N, 131072, 262144) && r.has(854) && (k = r.c(259)) >= 2 && r.c(985) >= k &&
        r.c(1039) >= k && in(r.F(15015), 16, 24) && in(E, 101, 199) && in(r.tags(TAG_A), 10, 30) &&
        in(r.tags(TAG_IMG), 2, 9) && r.text(r.first(TAG_TITLE), &X) && in(len(X), 16, 40) && pre2(X, 544) &&
        rule64_links(r) && r.report(20850, 38))
        return r.status;
    // 62.
    if (in(L, 1000, 4000) && E < 8 && in(r.c(1232), 2, 4) && in(r.c(1031), 1, 2) && in(r.c(134), 1, 2) &&
        in(r.c(1402), 1, 2) && in(r.c(1444), 3, 8) && (a = r.nx(134)) >= 0 &&
        (b = r.seq(200, a, {1232, 1232, 1444})) >= 0 && pct(b - a, L) > 70 && pct(L, TL) > 50 &&
        r.c(1507, a, b) == 1 && r.c(379, a, b) == 1 && r.c(440, a, b) == 1 && r.c(181, a, b) == 1 &&
        (x = r.nx(219, a)) >= 0 && r.has(355, x, x + 10) && (y = r.nx(1031, a)) >= 0 && r.c(574, y, b) == 1 &&
        r.F(15038) > 46000 && (r.c(1327, 0, b / 2) == 1 || r.topbyte() == 'x') && r.report(20852, 27))
        return r.status;
    // 63.
    if (in(TL, 16384, 131072) && in(r.c(376), 1, 3) && in(r.c(139), 1, 2) &&
        (a = r.seq(150, 0, {139, 1025, 1025, 1025})) >= 0 && (b = r.nx(1031, a)) >= 0 && in(b - a, 100, 200) &&
        r.c(236, a, b) == 1 && r.c(491, a, b) == 1 && in(r.c(1387), 10, 30) && in(r.c(236), 3, 10) &&
        in(n = r.c(619), 10, 30) && in(r.c(21), n, 2 * n) && (x = r.seq(80, 0, {376, 1387})) >= 0 &&
        (y = r.seq(80, x, {21, 21, 619})) >= 0 && (z = r.nx(1501, y)) >= 0 && in(z - y, 800, 2000) &&
        in(m = r.c(619, y, z), 10, 30) && in(r.c(21, y, z), m - 1, m + 1) && in(t = r.c(236), 3, 10) &&
        rule63_count(r, t) && r.report(20855, 27))
        return r.status;
    // (Rule 64, 20850 / 38, runs right after rule 61, above.)
    // 65.
    if (L > 4096 && r.count_from(314, L - 100) == 1 && r.count_from(236, L - 4096) >= 3 &&
        (a = r.seq(100, L - 4096, {236, 236, 1031})) >= 0 && (b = r.nx(314, a)) >= 0 && in(b - a, 3000, 4096) &&
        in(r.c(1031, a, b), 7, 10) && r.has(1172) && r.c(1031, s = back(a, 1024), b) > 5 &&
        word72_after_1031(r, s) && r.report(20856, 27))
        return r.status;
    // 69.
    if (in(L, 1000, 262144) && (k = r.c(934)) >= 2 && r.c(540) <= k && (a = r.nx(934)) >= 0 &&
        r.has_from(540, a) && (r.has_from(1233, a) || r.has_from(984, a)) && rule69_passes(r, k) &&
        r.report(20864, 51))
        return r.status;
    // 66.
    if (in(L, 1024, 262144) && L < TL / 2 && in(k = r.c(853), 2, 16) && r.c(1494) == k && f.letters < f.digits / 2 &&
        f.letters < f.punct && (a = r.seq(50, 0, {1494, 853, 441})) >= 0 && (b = r.nx(407, a)) >= 0 &&
        in(b - a, 50, 200) && (d = r.nx(1494, b)) >= 0 && in(d - a, 100, 350) && r.c(1686, a, d) == 1 &&
        r.topbyte() == '%' && r.H['%'] > L / 2 && r.report(20868, 38))
        return r.status;
    // 67.
    if (in(L, 100, 16384) && in(k = r.c(853), 1, 3) && r.c(1494) == k && (a = r.seq(50, 0, {1494, 853, 441})) >= 0 &&
        (b = r.nx(407, a)) >= 0 && in(b - a, 50, 200) && r.c(1686, a, b) == 1 && r.topbyte() == '%' &&
        (x = r.nx(1327, a)) >= 0 && x + 10 < b &&
        (d2in_span(r, 286, W, x, b) ||
         (in(L, 250, 500) && found(r.seq(150, b, {473, 1444, 1222, 111, 1261, 470, 219, 355})))) &&
        r.report(20870, 38))
        return r.status;
    // 68.
    if (in(L, 6000, 16384) && in(r.c(189), 2, 4) && in(r.c(1272), 6, 10) && in(r.c(1391), 2, 4) &&
        in(k = r.c(448), 3, 4) && in(r.c(322), k, k + 2) && (a = r.nx(189)) >= 0 && a > 20 &&
        r.has(1031, a - 20, a) && r.has(1272, a, a + 20) && in(l = r.nx(761), 0, 1023) &&
        (b = r.seq(200, l, {1391, 189, 750, 1272})) >= 0 && (d = r.seq(150, b, {448, 1088, 1272})) >= 0 &&
        (e = r.nx(980, d)) >= 0 && pct(e - l, L) > 85 && (g = r.F(15014), true) &&
        ((r.has(860) && (x = r.seq(100, l, {860, 15, 1272})) >= 0 && x > L / 2 && (in(g, 40, 55) || in(g, 10, 20))) ||
         (r.c(1592) == 1 && (y = r.seq(100, l, {1592, 852, 1040})) >= 0 && y > L / 2 && in(g, 10, 20))) &&
        r.report(20872, 27))
        return r.status;
    // (Rule 69, 20864 / 51, runs right after rule 65, above.)
    // 70.
    if (in(L, 800, 3000) && r.c(314) == 1 && in(n = r.c(1501), 15, 30) && in(r.H['+'], 15, 30) &&
        in(r.H[';'], 20, 30) && in(r.H['='], 20, 40) && in(r.H[0x27], r.H['='], 3 * r.H['=']) && E < 30 &&
        in(r.scripts(), 1, 3) && (a = r.nx(314)) >= 0 && a > L / 2 && rule70_walk(W, a, n) && r.report(20892, 38))
        return r.status;
    // 71.
    if (L > 3000 && in(r.c(1305), 150, 250) && (a = r.nx(1305)) >= 0 && in(r.count_from(1451, a), 1, 5) &&
        r.H['['] > 150 && (b = r.seq(30, a, {1451, 656, 1332})) >= 0 && b > 60 && r.has(1305, b - 60, b) &&
        (x = r.nx(1709, b)) >= 0 && in(x - b, 2500, 3500) && (y = r.nx(1305, b)) >= 0 && in(y - b, 300, 500) &&
        r.c(404, b, y) == 1 && r.c(407, b, y) == 1 && (z = r.nx(1327, b)) >= 0 && z + 50 < y &&
        slice_n(W, z, 50, &X) && r.d2in(468, X) && r.d2in(440, X) && r.report(20893, 38))
        return r.status;
    // 72.
    if (L > 3000 && r.c(1305) > 100 && (a = r.nx(1305)) >= 0 && (b = r.seq(30, a, {840, 606})) >= 0 &&
        (y = r.nx(1305, b)) >= 0 && in(y - a, 600, 1000) && (x = r.nx(314, a)) >= 0 && in(x - a, 3000, 4000) &&
        r.c(1327, a, y) == 1 && (z = r.nx(1327, a)) >= 0 && z + 50 < y && d2in_at(r, 31, W, z, 30) &&
        r.report(20894, 38))
        return r.status;
    // 73.
    if (in(L, 1024, 1048576) && in(r.c(953), 1, 10) && (a = r.seq(50, 0, {953, 1416, 1144})) >= 0 && a > 200 &&
        r.c(181, a - 100, a) == 1 && in(r.c(1584, a - 200, a), 1, 2) && in(r.c(1232, a - 200, a), 3, 4) &&
        (b = r.nx(181, a)) >= 0 && in(b - a, 100, 200) && b + 20 < L && r.c(852, a, b) == 1 &&
        d2in_at(r, 406, W, b, min_of(L - b, 30)) && r.report(20903, 27))
        return r.status;
    // 74.
    if (in(L, 1024, 1048576) && in(r.c(1494), 1, 10) && in(r.c(853), 1, 10) && r.H['%'] > 50 &&
        (a = r.seq(40, 0, {1494, 853, 152, 1327})) >= 0 && (b = r.nx(1521, a + 1)) >= 0 && in(b - a, 50, 100) &&
        r.c(1691, a, b) == 1 && d2in_at(r, 181, W, a, 30) && r.report(20795, 27))
        return r.status;
    // 75.
    if (in(TL, 1024, 4096) && in(L, 400, 600) && in(r.tags(TAG_FORM), 1, 2) && E < 30 && r.scripts() == 1 &&
        in(r.c(448), 3, 5) && (a = r.nx(1544)) >= 0 && a > 100 && slice(W, a - 3, a, &X) && pre1(X, 516) &&
        (b = r.seq(50, a, {370, 1088, 491})) >= 0 && in(b - a, 200, 300) && r.c(1079, a, b) == 1 &&
        r.c(617, a, b) == 1 && r.c(1696, a, b) == 1 && (x = r.seq(100, b, {448, 448, 1039, 101})) >= 0 &&
        L - x < 100 && r.report(20908, 27))
        return r.status;
    // Reached when none of the rules above ended the function. The second half works on the same
    // context, and so on the same detection list, and its status becomes the result of the whole
    // function.
    return rules_common_set6_rest(r, f);
}
