// JavaScript rule function 4 (rules_js_set4): obfuscated loader scripts recognised by word anchors
// at fixed places, word counts in windows around them, byte-class ratios and short walks between
// occurrences of frequent words. Two blocks of rules, each numbered from 1; the walks too long for
// one condition are helpers below. Every byte of W is read through byte_at, so a byte outside W
// has no class and equals no character, and every search span is cut at the end of W.
#include "module/char_class.h"
#include "rules/js/js_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/statistics.h"
#include "text/text_helpers.h"

namespace {

// The cast keeps c in 0..255. A plain char above 0x7F can be negative; it would then miss its own
// byte and could equal the negative value that byte_at gives outside the text.
bool is(const ByteSpan& w, i32 i, char c) { return byte_at(w, i) == static_cast<u8>(c); }
bool blank(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_BLANK); }
bool name_char(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_NAME); }

// W[a..b) cut to W, as a search span.
ByteSpan clipped(const ByteSpan& w, i32 a, i32 b) {
    // Starts empty, so that callers get an empty span, not an indeterminate pointer, if
    // slice_clipped writes nothing.
    ByteSpan out{nullptr, 0};
    slice_clipped(w, a, b, &out);
    return out;
}

// The first offset in W[a..b) (cut to W) holding byte c, or -1.
i32 first_of(const ByteSpan& w, i32 a, i32 b, char c) {
    // Both ends are clamped here, so callers may pass ranges such as lw - 50 or semi + 1
    // unchecked. With lw = 30 the first starts at 0, and a range whose start is not below its end
    // gives -1.
    const i32 end = min_of(b, len(w));
    for (i32 i = max_of(a, 0); i < end; ++i)
        if (is(w, i, c)) return i;
    return -1;
}

// The first name token in the n bytes of W from i. The token search also looks at the byte one
// past its length; where that would be the end of W the length is shortened by one, which finds
// the same token without reading past W.
bool name_at(const ByteSpan& w, i32 i, i32 n, ByteSpan* out) {
    const i32 lw = len(w);
    if (i < 0 || i >= lw || n <= 0) return false;
    // With lw = 100, i = 90 and n = 20, n becomes 9: the search gets offsets 90 to 98 and may look
    // at 99, the last byte. Equality counts too, so n = 10 is also cut to 9.
    if (i + n >= lw) n = lw - i - 1;
    // The cut above leaves 0 when i is the last byte of W, and there is then nothing to search.
    if (n <= 0) return false;
    return text_first_name_token(w.data + i, n, out);
}

// The literal span (bytes in W or elsewhere) occurs in W[a..b), cut to W.
bool occurs_in(const RuleContext& r, const ByteSpan& needle, i32 a, i32 b) {
    // An absent or empty needle counts as not found, so a rule whose name extraction gave nothing
    // cannot pass through this test.
    if (!needle.data || needle.length == 0) return false;
    return found(r.find_bytes(clipped(r.W, a, b), needle.data, len(needle)));
}

// The tail test: the first ';' of the last 50 bytes, then the first '}' after it, which must lie
// in the last 4 bytes.
bool tail_test(const ByteSpan& w) {
    const i32 lw = len(w);
    const i32 semi = first_of(w, lw - 50, lw, ';');
    if (semi < 0) return false;
    // Just the first '}' after that ';' is judged. With lw = 1000 the accepted offsets are 996 to
    // 999, and a '}' at 970 fails the test even if another one stands at 998.
    const i32 brace = first_of(w, semi + 1, lw, '}');
    return brace >= 0 && brace > lw - 5;
}

// Block 1, rule 7: the name called in the 20 bytes after p, searched before word 154.
bool call_name_test(const RuleContext& r, i32 p) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // Step 1.
    if (!(p + 20 < lw)) return false;
    // Step 2.
    i32 o = -1;
    i32 i = p;
    // In the 20 bytes from p, o becomes the first '(' and i stops at the first byte after it that
    // is not a name character. The flag tells a name that ends inside the window from one cut off
    // by its edge, which is rejected.
    bool ended = false;
    for (; i < p + 20; ++i) {
        if (o < 0) {
            if (is(W, i, '(')) o = i;
        } else if (!name_char(W, i)) {
            ended = true;
            break;
        }
    }
    if (!ended) return false;
    // Step 3.
    if (!(i - o > 3)) return false;
    // The guard above leaves at least 3 name bytes. With '(' at p + 3 and the next non-name byte
    // at p + 9, i - o is 6 and the name is the 5 bytes p + 4 to p + 8.
    const ByteSpan name{W.data + o + 1, static_cast<u32>(i - o - 1)};
    // Step 4.
    i32 q = r.next(154);
    if (!found(q)) return false;
    // At most five occurrences of word 154 are tried, and one that has the name in the 300 bytes
    // before it is enough. An occurrence at offset 300 or lower is passed over, but still uses up
    // one of the five tries.
    for (i32 k = 0; k < 5 && found(q); ++k, q = r.next(154, q + 1)) {
        if (q > 300 && occurs_in(r, name, q - 300, q)) return true;
    }
    return false;
}

// Block 1, rule 8: the name after "]." in the segments between occurrences of word 1501, then the
// segments that index, assign, call and name it.
bool member_name_walk(const RuleContext& r, i32 b, bool* out_of_memory) {
    const ByteSpan& W = r.W;
    // Step 1.
    i32 pos = r.next(1501);
    if (!found(pos)) return false;
    ByteSpan name{nullptr, 0};
    // A round covers the text from one occurrence of word 1501 to the next and ends the walk at a
    // gap above 600 bytes. Inside it, the first "]." with a name token behind it and no ';' before
    // it sets name. A later segment overwrites an earlier one, so step 2 sees the last name found.
    for (i32 seg = 0; seg < 30; ++seg) {
        const i32 e = r.next(1501, pos + 1);
        if (!found(e) || e - pos > 600) break;
        for (i32 i = pos; i < e; ++i) {
            if (is(W, i, ']') && is(W, i + 1, '.') && i + 2 < e) {
                ByteSpan token{nullptr, 0};
                if (name_at(W, i + 2, e - i, &token)) {
                    name = token;
                    break;
                }
            }
            if (is(W, i, ';')) break;
        }
        // pos outlives this loop on purpose of step 4, which goes on from the segment where the
        // walk stopped and does not start again at the first occurrence.
        pos = e;
    }
    // Step 2.
    if (!name.data) return false;
    // Step 3.
    WorkHistogram t256(false, r.services);
    // Both a missing buffer and a failed rule return false; the flag is what lets the caller tell
    // them apart in its final status.
    if (!t256.ok()) {
        *out_of_memory = true;
        return false;
    }
    // T is fetched once and read again after later clear() calls, so it relies on t256 keeping its
    // counters at the same address.
    i32* T = t256.counts();
    // Step 4.
    i32 hits = 0;
    i32 t = 0;
    i32 first = 0;
    for (i32 seg = 0; seg < 20; ++seg) {
        const i32 e = r.next(1501, pos + 1);
        if (!found(e)) break;
        const i32 L = e - pos;
        // The first segment sets the length the others are held against and cannot score itself.
        // With first = 80, later segments are examined when they are 40 to 8000 bytes long.
        if (seg == 0) {
            first = L;
        } else if (first / 2 <= L && L <= 100 * first) {
            t256.clear();
            i32 dot = -1;
            for (i32 i = pos; i < e; ++i) {
                const i32 c = byte_at(W, i);
                // A negative value means outside W and must not reach T as an index.
                if (c < 0) break;
                ++T[c];
                if (c == '.') dot = i + 1;
                // Counting stops after the first ')', so the histogram describes the head of the
                // segment, while L below is the length of the whole segment.
                if (c == ')') break;
            }
            // A hit needs exactly one '[', '=', '.' and '(' up to the first ')', punctuation worth
            // a quarter of the whole segment, and an end before b. As there is one '.', dot is the
            // offset right behind it, and the name from step 1 must occur between there and the
            // end of the segment.
            if (T['['] == 1 && T['='] == 1 && T['.'] == 1 && T['('] == 1 &&
                stats_count_punctuation(t256.get()) >= L / 4 && e < b && len(name) >= 4 && dot >= 0 &&
                occurs_in(r, name, dot, e))
                ++hits;
        }
        pos = e;
        // t also counts the reference segment and those of unfitting length, which makes the
        // majority test at the end stricter: with t = 20, at least 11 hits are needed.
        ++t;
    }
    // Step 5.
    return hits > 0 && hits > t / 2;
}

// Block 1, rule 9: the grade, once the rule's conditions hold.
Outcome colon_grade(const RuleContext& r, bool* out_of_memory) {
    const i32 k783 = r.cnt(783);
    const i32 k465 = r.cnt(465);
    const i32 k1463 = r.cnt(1463);
    const i32 colon = r.H[':'];
    // Two ways lead to the first grade. A single 783 and 465 need word 1463 to outnumber the
    // colons by more than 2; several 783 need word 465 to number between half the colons and all
    // of them, for example 20 to 40 for 40 colons.
    if ((k783 == 1 && k465 == 1 && colon >= 1 && k1463 > colon + 2) ||
        (in(k783, 2, 6) && colon / 2 <= k465 && k465 <= colon))
        return Outcome{20346, 27};
    if (!(in(k783, 2, 8) && k465 < colon)) return kNoOutcome;
    const i32 s = r.next(1561);
    if (!found(s)) return kNoOutcome;
    // The second grade repeats the comparison on the tail from the first 1561 on, for texts where
    // word 465 is too rare overall. With 40 colons and ten 465 in the whole text the first grade
    // fails, but a tail with 12 colons and eight 465 passes, as 8 lies between 6 and 12.
    const i32 k = r.count_from(465, s);
    WorkHistogram t256(true, r.services);
    if (!t256.ok()) {
        *out_of_memory = true;
        return kNoOutcome;
    }
    ByteSpan rest = clipped(r.W, s, len(r.W));
    stats_build_histogram(&rest, t256.get());
    const i32 tc = t256.counts()[':'];
    if (tc / 2 <= k && k <= tc) return Outcome{20347, 27};
    return kNoOutcome;
}

// Block 1, rule 10: later segments between occurrences of word 1501 repeat the first pair of equal
// segments.
bool repeated_segment_walk(const RuleContext& r, i32 t) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // Step 1.
    i32 pos = r.next(1501);
    // The two counters together end the walk after 100 judged segments. More than 40 must match,
    // and len1 times t must exceed a third of the text: for lw = 60000, len1 = 50 and t = 450 give
    // 22500, which is above 20000.
    i32 matches = 0;
    i32 mismatches = 0;
    i32 len1 = 0;
    i32 ref = 0;
    // Step 2.
    while (matches + mismatches < 100 && found(pos)) {
        const i32 e = r.next(1501, pos + 1);
        if (!found(e)) break;
        // The upper length limit holds len1 to 490, and with 500 bytes left after e the comparison
        // starting at e stays inside W. Segments outside these limits are stepped over without
        // counting either way.
        if (in(e - pos, 20, 500) && e + 500 < lw) {
            if (matches == 0) {
                // The compared length leaves out the last 10 bytes of the segment, so its end may
                // vary. A segment of 60 bytes is compared over 50. Until a first equal pair turns
                // up, failures are not counted as mismatches.
                len1 = e - pos - 10;
                if (same(W, pos, W, e, len1)) {
                    // ref and len1 stay fixed from here on, so later segments are held against
                    // this one and not against their neighbour, and small changes cannot add up
                    // unnoticed.
                    ref = pos;
                    matches = 1;
                }
            } else if (same(W, ref, W, e, len1)) {
                ++matches;
            } else {
                ++mismatches;
            }
        }
        pos = e;
    }
    // Step 3.
    return matches > 40 && len1 * t > lw / 3;
}

// Block 1, rule 13: the quoted literal after the calls of word 189 repeats.
bool repeated_literal_test(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // Step 1.
    i32 s = 0;
    i32 x = -1;
    i32 tstart = 0;
    i32 tlen = 0;
    bool template_found = false;
    // Up to three places are tried for the template, the text between '(' and the next double
    // quote. An attempt that does not fit moves s behind the occurrence it used; too few
    // occurrences, or one in the last bytes, end the test.
    for (i32 attempt = 0; attempt < 3 && !template_found; ++attempt) {
        x = r.next(189, s);
        if (!found(x)) return false;
        const i32 y = r.next(189, x + 4);
        if (!found(y) || x > lw - 10 || y > lw - 10) return false;
        // Of two occurrences less than 30 bytes apart the later one is used: x = 100 and y = 120
        // give 120. Step 2 does the same, so that both steps look at the same kind of place.
        if (y - x < 30) x = y;
        if (is(W, x + 4, '(') && byte_at(W, x + 5) >= 0 && !is(W, x + 5, 0x22) && x < lw / 2) {
            const i32 j = first_of(W, x + 5, x + 20, 0x22);
            // The template needs at least 2 bytes. With the quote at x + 9, it is the 4 bytes x +
            // 5 to x + 8.
            if (j >= 0 && j - x - 5 >= 2) {
                tstart = x + 5;
                tlen = j - x - 5;
                template_found = true;
                break;
            }
        }
        s = x + 4;
    }
    if (!template_found) return false;
    // Step 2.
    s = x;
    i32 hits = 0;
    i32 n = 0;
    for (i32 step = 0; step < 10; ++step) {
        x = r.next(189, s);
        if (!found(x)) break;
        const i32 y = r.next(189, x + 4);
        if (!found(y)) break;
        if (y - x < 30) x = y;
        // A single miss decides the rule, because hits must equal n at the end. An occurrence
        // followed by other text, or one too near the end of W for the comparison, raises n alone.
        if (x + 10 + tlen < lw && same(W, x + 5, W, tstart, tlen)) ++hits;
        s = x + 4;
        ++n;
    }
    // Step 3.
    return hits == n;
}

// Block 1, rule 14: the window a..b without its '^' bytes holds the word chain.
bool caret_window_test(const RuleContext& r, i32 a, i32 b, bool* out_of_memory) {
    // The caller has already limited the window to between 100 and 1024 bytes, which also bounds
    // the buffer allocated from L.
    const i32 L = b - a;
    // Step 1.
    WorkBuffer copy(static_cast<u32>(L), true, r.services);
    if (!copy.ok()) {
        *out_of_memory = true;
        return false;
    }
    i32 n = 0;
    i32 c = 0;
    for (i32 i = a; i < b; ++i) {
        const i32 v = byte_at(r.W, i);
        if (v < 0) break;
        if (v == '^') {
            ++c;
        } else {
            // At most one byte is written for a byte read, so n cannot pass the L bytes of the
            // buffer.
            copy.data()[n++] = static_cast<u8>(v);
        }
    }
    // The span covers just the n bytes written. Words that carets split in W are contiguous here,
    // which is why the chain is sought in the copy. Before that, the copy must keep over half of
    // the window and the carets must make up over a tenth: 60 carets in 400 bytes leave 340 and
    // pass.
    ByteSpan T = copy.span(n);
    // Step 2.
    if (!(n > L / 2 && c > L / 10)) return false;
    // Step 3.
    return r.seek_words(&T, {516, 1544, 1592, 196, 1040, 670, 1144, 1107, 251, 1544});
}

// Block 1, rule 17: the end test after p, with its bracket walk.
bool bracket_end_test(const RuleContext& r, i32 p) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // Step 1.
    const i32 x = r.next(382, p);
    if (found(x)) {
        // Word 1065 is consulted only when no 1501 follows x. A gap of more than a tenth of the
        // text settles the test at once, without the bracket walk.
        i32 y = r.next(1501, x);
        if (!found(y)) y = r.next(1065, x);
        if (found(y) && y - x > lw / 10) return true;
    }
    // Step 2 and 3.
    static const i32 kWords[] = {465, 576, 1463, 1725};
    for (const i32 w : kWords) {
        if (w == 1725) break;
        i32 start = p;
        // The first '[' at or after the window start, kept while the windows move forward.
        i32 bracket = -1;
        i32 scanned = 0;
        for (;;) {
            const i32 q = r.next(w, start);
            if (!found(q) || q + 1024 > lw) break;
            // bracket is the next '[' at or after the current window start, and is searched again
            // only once q has moved past it. Overlapping windows of the same word therefore do not
            // rescan the text; lw stands for no bracket left.
            if (bracket < q) {
                i32 i = max_of(q, scanned);
                while (i < lw && !is(W, i, '[')) ++i;
                scanned = i;
                bracket = i < lw ? i : lw;
            }
            // A window without a '[' in its first 500 bytes says nothing, so the walk moves to the
            // next occurrence of the same word.
            if (bracket >= q + 500 || bracket >= lw) {
                start = q + 1;
                continue;
            }
            for (i32 i = bracket; i < q + 500 && i < lw; ++i) {
                if (!is(W, i, '[')) continue;
                // A word that does not follow is placed at lw, so the nearer of the two can be
                // taken with a plain minimum. If both are missing, the values are equal and the
                // bracket is passed over.
                i32 e1 = r.delim(1501, i, 1);
                if (!found(e1)) e1 = lw;
                i32 e2 = r.delim(1065, i, 1);
                if (!found(e2)) e2 = lw;
                if (e1 == e2) continue;
                const i32 d = min_of(e1, e2) - i;
                // d is the distance from the bracket to the nearer word. For lw = 12000 it must
                // exceed 400; a distance of 2000 passes by itself, while 700 passes only if word
                // 382 occurs in the first 6000 bytes.
                if (d > lw / 30 &&
                    (in(d, lw / 10, lw / 3) || (in(d, 500, 1024) && r.has(382, 0, lw / 2))))
                    return true;
            }
            // The first window that holds a '[' decides the whole test. If none of its brackets
            // fits, neither later windows nor the remaining words are tried.
            return false;
        }
    }
    // Step 4.
    return false;
}

// Block 1, rule 18: the calls of a name after ";}}." behind the occurrences of word 491.
bool closing_brace_walk(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    static const char kLiteral[] = ";}}.";
    i32 from = 0;
    i32 hits = 0;
    for (i32 window = 0; window < 50; ++window) {
        const i32 q = r.next(491, from);
        // The occurrences must follow each other within 1024 bytes, starting from offset 0, and
        // stay in the first half of the text with 1024 bytes to spare. The first one that does not
        // ends the walk.
        if (!found(q) || q + 1024 > lw / 2 || q - from > 1024) break;
        const i32 end = min_of(q + 30, lw);
        i32 i = first_of(W, q + 6, end, ';');
        if (i >= 0) {
            i32 k = 0;
            for (; i < end; ++i) {
                // k is how many characters of the literal have been matched so far, and k < 4
                // keeps the index off its terminator. Blanks between the characters are skipped,
                // so a match may be spread over several lines.
                if (k < 4 && is(W, i, kLiteral[k])) {
                    ++k;
                } else if (!blank(W, i)) {
                    break;
                }
            }
            ByteSpan token{nullptr, 0};
            // The byte where the scan stopped must begin a name of at least 4 bytes that is
            // directly followed by '('.
            if (i < end && name_char(W, i) && i + 20 < lw && name_at(W, i, 20, &token) &&
                len(token) > 3 && is(W, i + len(token), '('))
                ++hits;
        }
        from = q + 1;
    }
    // With at most 50 windows, no more than four may miss, and a walk that breaks off before its
    // 46th window cannot pass.
    return hits > 45;
}

// Block 1, rule 26: the windows after the occurrences of word 154, then the final test.
bool final_test_26(const RuleContext& r) {
    if (found(r.seq(30, 0, {29, 869, 29}))) return true;
    i32 f, g, t;
    // This accepts the first word 29 when a 1702 follows within 100 bytes, with an 869 and fewer
    // than five 29 between them. f and g are set inside the condition, so the order of its
    // operands matters.
    if (found(f = r.next(29)) && found(g = r.next(1702, f)) && g - f < 100 && r.has(869, f, g) &&
        r.cnt(29, f, g) < 5)
        return true;
    if (r.cnt(869) == 1 && r.cnt(75) == 1 && in(t = r.cnt(1501), 1, 19)) {
        const i32 k = r.cnt(1031);
        // The count of word 1031 must lie strictly between half of t and t: for t = 10, 6 to 9
        // pass.
        return t / 2 < k && k < t;
    }
    return false;
}

// Block 1, rule 26: walks the windows that open at word 154 and collects evidence for the final
// test. L is the caller's count of word 154 and also limits the steps. With L up to 2, one window
// of fitting length with a listed word is enough; for L from 4 to 9, three scoring windows are
// needed. For L = 3 or above 9 no branch can succeed.
bool window_score_walk(const RuleContext& r, i32 L) {
    const i32 lw = len(r.W);
    // Step 1.
    i32 score = 0;
    i32 v = 0;
    i32 e = 0;
    for (i32 step = 0; step < L; ++step) {
        // Step 2.
        const i32 pe = e;
        v = r.next(154, v + 1);
        if (!found(v)) return false;
        // The window runs to the next word 189. Word 1702 closes it only if no 189 follows v at
        // all.
        e = r.next(189, v);
        if (!found(e)) e = r.next(1702, v);
        if (!found(e)) continue;
        // Step 3.
        if (L <= 2 && in(e - v, 100, 700)) {
            // The answer of the final test is returned either way, so after the first fitting
            // window no other one is tried.
            if (r.has(1561, v, e) || r.has(1407, v, e) || r.has(1172, v, e)) return final_test_26(r);
            continue;
        }
        // Step 4.
        if (!in(L, 4, 9)) continue;
        // One of these signs is enough for a point, and a window gives at most one point. The last
        // sign looks at the gap before the window instead: over half of the text since the
        // previous window's end, with exactly two 491 in it. pe is 0 on the first step, so pe > 0
        // limits that sign to steps with an earlier window.
        if ((r.has(1387, v, e) && r.has(298, v, e) && r.has(656, v, e)) || r.has(1172, v, e) ||
            r.has(236, v, e) || r.has(189, v, e) ||
            (r.has(29, v, e) && r.has(869, v, e) && r.has(75, v, e) && in(e - v, 50, 200)) ||
            (pe > 0 && v > pe && v - pe > lw / 2 && r.cnt(491, pe, v) == 2))
            ++score;
        // Step 5.
        if (score >= 3) return final_test_26(r);
    }
    return false;
}

// Block 1, rule 27: the long segments between occurrences of word 1501 are letters, not digits.
bool long_segment_walk(const RuleContext& r, i32 a, i32 b, bool* out_of_memory) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    // Step 1.
    WorkHistogram t256(false, r.services);
    if (!t256.ok()) {
        *out_of_memory = true;
        return false;
    }
    i32 s = a;
    i32 sum = 0;
    bool long_seen = false;
    // Step 2.
    for (i32 seg = 0; seg < 10 && s + 1 < b; ++seg) {
        const i32 e = r.next(1501, s + 1);
        if (!found(e) || r.has(168, s, e)) break;
        // Segments up to a tenth of the text are stepped over. A longer one must also have over
        // 300 bytes, under a tenth digits and over half letters, and the first that does not
        // rejects the rule.
        if (e - s > lw / 10) {
            ByteSpan part = clipped(W, s, e);
            stats_build_histogram(&part, t256.get());
            if (!(e - s > 300 && stats_count_digits(t256.get()) < (e - s) / 10 &&
                  stats_count_letters(t256.get()) > (e - s) / 2))
                return false;
            // The judged segments must cover nearly the whole text. For lw = 9000, two of 4200 and
            // 4000 bytes sum to 8200, above the limit of 7976.
            sum += e - s;
            long_seen = true;
        }
        s = e;
    }
    // Step 3.
    return long_seen && sum > lw - 1024;
}

// Block 1, rule 33: the segments between occurrences of word 1501 are array statements.
bool array_statement_walk(const RuleContext& r) {
    const ByteSpan& W = r.W;
    i32 s = r.next(1501);
    if (!found(s)) return false;
    i32 hits = 0;
    i32 n = 0;
    for (i32 seg = 0; seg < 100; ++seg) {
        const i32 e = r.next(1501, s + 4);
        if (!found(e)) break;
        // A segment counts in n before its length is tested, so segments of unfitting length or
        // with a word 168 weigh as misses.
        ++n;
        if (in(e - s, 30, 200) && r.no(168, s, e)) {
            // The '=' is sought within 20 bytes of the segment start, and the '[' after it must
            // lie within those same 20 bytes, so a long name before the '=' makes the segment a
            // miss.
            const i32 eq = first_of(W, s + 4, s + 20, '=');
            const bool bracket = eq >= 0 && first_of(W, eq + 1, s + 20, '[') >= 0;
            bool close = false;
            // The "];" may start at any of the last 5 bytes, which leaves room for a few blanks or
            // a line break before the next occurrence of word 1501.
            for (i32 j = e - 5; j <= e - 1 && !close; ++j) close = is(W, j, ']') && is(W, j + 1, ';');
            if (bracket && close) ++hits;
        }
        s = e;
    }
    // Up to nine segments may be misses: a full walk of 100 needs 91 hits.
    return n > 0 && n - hits < 10;
}

// Block 2, rule 3: the grade, once the rule's conditions and gate hold.
Outcome brace_grade(const RuleContext& r, i32 p, i32 nb) {
    const i32 lw = len(r.W);
    const auto H = r.H;
    // nb is the caller's count of word 1031 before p, and m counts word 491 over the same stretch.
    // All grades below ask these two to be close, and the first grade that fits is returned, so
    // their order decides between overlapping ones.
    const i32 m = r.cnt(491, 0, p);
    if (r.has(393) && r.has(1174) && nb > 5 && in(m, nb - 5, nb + 5) &&
        in(H[','], H['('] / 2, 3 * H['(']) && in(H['{'], nb, nb + 80) && H['('] > lw / 80)
        return Outcome{20406, 27};
    // This grade also accepts twice as many 491 as 1031: for nb = 40, m near 40 fits, and so does
    // m near 80, since m / 2 is compared as well. The remaining grades compare m alone.
    if (r.has(189, p / 2, p) && (in(m / 2, nb - 5, nb + 5) || in(m, nb - 5, nb + 5)) &&
        in(H[';'], H['('] / 4, H['('] / 2) && in(H['='], H['{'], H['{'] + 50) &&
        in(H['('], H['['], 3 * H['[']))
        return Outcome{20407, 27};
    if (r.has(189, p / 2, p) && in(m, nb - 5, nb + 5) && in(H['='], 2 * H['{'], 4 * H['{']) &&
        in(H[';'], H['='], 2 * H['=']) && in(H['('], H['['], 3 * H['[']))
        return Outcome{20408, 27};
    if (r.has(189, 0, p) && in(m, nb - 3, nb + 3) && in(H['='], H['{'], 2 * H['{']) &&
        in(H[';'], 2 * H['='], 4 * H['=']) && in(H['('], H['['] / 2, 2 * H['[']))
        return Outcome{20409, 27};
    // The word pair is required near each other, and p must lie in the last quarter of the text:
    // beyond 15000 for lw = 20000.
    if (found(r.seq(20, 0, {1174, 116})) && p > lw - lw / 4 && nb > 5 && in(m, nb - 5, nb + 5) &&
        in(H[','], H['('] / 2, 3 * H['(']) && in(H['{'], nb, nb + 50) && H['('] > lw / 100)
        return Outcome{20410, 27};
    return kNoOutcome;
}

// Block 2, rule 3: the gate before the grades.
bool brace_gate(const RuleContext& r, i32 p, i32 c) {
    const ByteSpan& W = r.W;
    // c is the number of 1463 in the text. With one or two, the decision rests on what follows
    // word 576; with more, on word pairs around 783 and after p.
    if (c <= 2) {
        const i32 e = r.delim(576, p, 3);
        if (!found(e)) return true;
        // The first byte from e + 4 to e + 8 that is not blank decides: a '{' closes the gate,
        // anything else opens it. Five blanks, or the end of the text before such a byte, close it
        // too.
        for (i32 i = e + 4; i < e + 9; ++i) {
            if (byte_at(W, i) < 0) return false;
            if (!blank(W, i)) return !is(W, i, '{');
        }
        return false;
    }
    // One of three pairs near the first 783 opens the gate. Failing that, or without a 783, the
    // pairs that begin with 1463 are tried from p + 1 on, past the occurrence that the caller
    // found.
    const i32 x = r.next(783);
    if (found(x) && (found(r.seq(15, x, {465, 1263})) || found(r.seq(15, x, {465, 21})) ||
                     found(r.seq(15, x, {465, 841}))))
        return true;
    return found(r.seq(30, p + 1, {1463, 21})) || found(r.seq(30, p + 1, {1463, 1315})) ||
           found(r.seq(30, p + 1, {1463, 1263}));
}

// Block 2, rule 13: the property calls after a quoted string in the first 4 KiB.
bool property_call_walk(const RuleContext& r) {
    const ByteSpan& W = r.W;
    i32 d = 0;
    i32 e = 0;
    // Starting at 101 keeps the lower end of the window, x - 81, inside the text. x is the offset
    // right behind a double quote and a '.'.
    for (i32 x = 101; x <= 4096; ++x) {
        if (!(is(W, x - 1, '.') && is(W, x - 2, 0x22) && r.has(1501, x - 81, x + 29))) continue;
        ++d;
        // d counts the places and e the ");" pairs found in the 49 offsets from each. One place
        // can give several pairs; once e has passed 10, a later place adds at most one, because
        // the loop breaks again at its first pair.
        for (i32 j = x; j <= x + 48; ++j) {
            if (is(W, j, ')') && is(W, j + 1, ';')) {
                ++e;
                if (e > 10) break;
            }
        }
    }
    // At least four places are needed, and the pairs may fall short of them by one: six places
    // need five pairs.
    return d >= 4 && d - e <= 1;
}

// Block 2, rule 18: the name after the first 1501 follows the calls of word 1031 and 70.
bool call_pair_walk(const RuleContext& r, const ByteSpan& name) {
    const i32 lw = len(r.W);
    i32 k = 0;
    i32 x = 0;
    for (i32 step = 0; step < 100; ++step) {
        x = r.next(1031, x + 1);
        if (!found(x)) break;
        const i32 y = r.delim(70, x, 1);
        // The pair must lie within 100 bytes with exactly one 1501 between, in the first half of
        // the text, and have the name in the 100 bytes from y. A pair that fails ends the walk,
        // and as k must reach 100, it also fails the rule.
        if (!found(y) || y - x > 100 || r.cnt(1501, x, y) != 1 || lw - y < lw / 2 ||
            !occurs_in(r, name, y, y + 100))
            break;
        ++k;
    }
    const i32 n = r.cnt(1031);
    const i32 c70 = r.cnt(70);
    const i32 c1501 = r.cnt(1501);
    // The three counts must be large and nearly equal. For lw = 200000, n has to lie between 1000
    // and 2000, and the counts of 70 and 1501 within 100 of it.
    return k == 100 && n > 500 && in(n, lw / 200, lw / 100) && in(c70, n - 100, n + 100) &&
           in(c1501, n - 100, n + 100);
}

// Block 2, rule 20: the names after word 1501 that are not used again.
bool name_reuse_walk(const RuleContext& r) {
    const ByteSpan& W = r.W;
    i32 names = 0;
    i32 unrepeated = 0;
    i32 quoted = 0;
    i32 near = 0;
    i32 from = 0;
    for (i32 step = 0; step < 100; ++step) {
        const i32 q = r.next(1501, from);
        if (!found(q)) break;
        i32 x = q + 4;
        ByteSpan token{nullptr, 0};
        if (name_at(W, x, 10, &token) && len(token) >= 3) {
            ++names;
            // x moves on by the length of the token, so that the reuse search and the two checks
            // below look at the text after the name and not at the name itself.
            x += len(token);
            if (!occurs_in(r, token, x, x + 1024)) ++unrepeated;
            if (first_of(W, x, x + 10, 0x22) >= 0) {
                // A name counts as quoted or as near, not both: word 503 is looked for only if no
                // double quote stands in the next 10 bytes.
                ++quoted;
            } else if (r.has(503, x, x + 50)) {
                ++near;
            }
            from = x;
        } else {
            from = q + 4;
        }
    }
    // As an example, 60 names with 40 unrepeated, 33 quoted and 12 near pass: 40 is above 30 and
    // above 33, the difference of 7 is below 10, and 12 lies between 8 and 20.
    return unrepeated > names / 2 && unrepeated > quoted && unrepeated - quoted < 10 &&
           in(near, 8, 20);
}

// Block 2, rule 23: the name after each occurrence of word 1031 is made of zeros and o's.
bool zero_name_walk(const RuleContext& r, i32 n) {
    const ByteSpan& W = r.W;
    i32 hits = 0;
    i32 q = r.next(1031);
    for (i32 k = 0; k < n && found(q); ++k, q = r.next(1031, q + 1)) {
        ByteSpan token{nullptr, 0};
        // A missing or short name is skipped here, yet still fails the rule, because hits can then
        // no longer reach n.
        if (!name_at(W, q + 8, 20, &token) || len(token) <= 3) continue;
        // The last byte of the name is left free, so the test covers the bytes before it. A
        // different character among those rejects the rule at once.
        for (u32 i = 0; i + 1 < token.length; ++i) {
            if (token.data[i] != '0' && token.data[i] != 'o') return false;
        }
        ++hits;
    }
    // The caller passes the count of word 1031 as n, so equality means that all of its occurrences
    // carry such a name.
    return hits == n;
}

// Block 2, rule 33: the stepped count of word 164 with no letter on either side.
i32 stepped_count_164(const RuleContext& r) {
    const i32 lw = len(r.W);
    i32 off = 0;
    i32 n = 0;
    for (i32 k = 0; k < 3; ++k) {
        // The third find serves only to show that there are too many: the caller accepts a result
        // of 1 or 2. The search resumes 4 bytes after a find, so the same occurrence is not
        // counted twice.
        const i32 f = r.delim(164, off, 3);
        if (!found(f)) break;
        ++n;
        off = f + 4;
        if (off >= lw) break;
    }
    return n;
}

// Block 2, rule 36: single quotes in W[0..4095) and those right after a line break.
bool quote_line_test(const ByteSpan& w) {
    i32 q = 0;
    i32 nl = 0;
    for (i32 i = 0; i < 4095; ++i) {
        if (!is(w, i, 0x27)) continue;
        ++q;
        // For i = 0 this looks at offset -1, which equals no character, so a quote at the very
        // start does not count as following a line break.
        if (is(w, i - 1, '\r') || is(w, i - 1, '\n')) ++nl;
    }
    // About half of the quotes must stand right after a line break, as when lines open with one
    // quote and close with another. 40 quotes with 20 at line starts pass; 40 with all 40 at line
    // starts do not.
    return in(q, 20, 80) && in(q / 2, nl - 1, nl + 2);
}

// Block 2, rule 39: a long line between occurrences of word 1501.
bool long_line_walk(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 s = 0;
    for (i32 step = 0; step < 5; ++step) {
        const i32 e = r.next(1501, s + 4);
        if (!found(e)) return false;
        // The stretch must hold a quarter to half of the text and no word 1031. The first one
        // starts at offset 0, not at an occurrence of word 1501.
        if (in(e - s, lw / 4, lw / 2) && r.cnt(1031, s, e) == 0) {
            bool blank_seen = false;
            const i32 end = min_of(s + 1024, lw);
            // The first 100 bytes may contain blanks, as a statement's opening does; the bytes
            // from there to s + 1024 may not. A blank there moves the walk on to the next stretch.
            for (i32 i = s + 100; i < end && !blank_seen; ++i) blank_seen = blank(W, i);
            if (!blank_seen) return true;
        }
        s = e;
    }
    return false;
}

}  // namespace

// Tries the rules of both blocks in order and returns r.status as soon as a report() call returns
// true, so an earlier rule takes precedence over a later one that would also match. In the
// conditions, searches, counts and ratios mostly stand before the byte walks, so a helper runs
// only on text that has passed the tests to its left.
Status rules_js_set4(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    const i32 digits_n = r.F(15011);
    const i32 letters_n = r.F(15010);
    const i32 punct = r.F(15012);
    if (!list) return STATUS_BAD_ARGUMENT;
    // The helpers below take their histograms and buffers from r.services and read the text
    // through W, so nothing past this point may run unless these needs are met.
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_WORKING_TEXT | RULE_NEEDS_INDEX |
                             RULE_NEEDS_SERVICES))
        return s;
    const ByteSpan& W = r.W;
    const auto H = r.H;
    const i32 lw = len(W);
    // Set when a rule could not have its work buffer: the function still runs its other rules,
    // but does not end as if it had run them all.
    bool out_of_memory = false;
    // These have no value until a condition assigns them, and the rules reuse them for different
    // things. As && and || run left to right, a variable may be read only after the operand that
    // sets it; moving operands around can make a rule read a value left by an earlier one.
    i32 p, q, a, b, c, d, e, f, g, h, i, j, k, m, n, s, t, x, y;

    // 1.
    if (in(lw, 32768, 65536) && found(a = r.next(189)) && a < 10 && found(b = r.next(120)) &&
        found(c = r.next(1659, b)) && c < 2048 && found(d = r.next(1275, c)) && d > lw / 2 &&
        found(e = r.next(1631, d)) && e - d < 100 && found(f = r.next(150, e)) && f - e < 200 &&
        found(g = r.next(1592, f)) && g - f < 200 && found(h = r.next(307, g)) && h - g < 200 &&
        found(i = r.next(101, h)) && i - h > 200 && found(j = r.next(549, i)) && j - i < 100 &&
        found(r.next(416, j)) && (r.has_from(164, lw / 2) || r.has_from(324, lw / 2)) &&
        r.report(60161, 31))
        return r.status;
    // 2.
    if (in(lw, 16385, 65535) && found(a = r.next(189)) && a < 10 && r.has_any({1090, 557, 1474}) &&
        found(b = r.next(748)) && b < lw / 2 && found(c = r.next(1400, b)) && c - b < 1024 &&
        found(d = r.next(625, c)) && d - c < 1024) {
        static const i32 kListed[] = {947, 625, 1470, 1548, 214, 763, 297, 215,
                                      125, 1400, 525, 748, 569, 215, 403};
        bool listed_ok = true;
        for (const i32 w : kListed) {
            const i32 at = r.next(w);
            if (!found(at)) continue;
            // The first occurrence of a listed word must have a '|' directly before it. Words that
            // do not occur are passed over, while one at offset 0 has no byte before it and fails
            // the rule.
            if (!(at > 0 && is(W, at - 1, '|'))) {
                listed_ok = false;
                break;
            }
        }
        if (listed_ok && r.report(60162, 31)) return r.status;
    }
    // 3.
    if (r.count_in(422, 0, 0, 1, 2) && r.count_in(1031, 0, 0, 1, 4) && r.has_from(422, lw - 10) &&
        found(a = r.seq(80, 0, {298, 1501, 393})) && found(b = r.next(1065, a)) && b - a < 1024 &&
        r.count_in(393, a, b, 2, 4) && found(x = r.seq(150, a, {164, 15, 1012})) && x < b &&
        found(d = r.seq(100, a, {1685, 382, 1702})) && d < b &&
        found(x = r.seq(100, d, {164, 324})) && x < b && found(r.seq(15, 0, {1031, 422})) &&
        r.report(20339, 27))
        return r.status;
    // 4.
    if (in(lw, 500, 2048) && found(a = r.next(1696)) && found(b = r.seq(30, a, {692, 1544})) &&
        in(b, lw - 100, lw - 10) && r.count_in(1272, a, b, 1, 2) && (n = r.cnt(980, a, b)) > 0 &&
        r.cnt(1244, a, b) == n && r.cnt(66, a, b) > 10 && r.has(448, a, b) && r.has(1012, a, b) &&
        r.has(1327, a, b) && H['>'] > 10 && H['<'] < 5 && r.cnt(1544, a, b) <= 3 &&
        r.report(20340, 27))
        return r.status;
    // 5.
    if (in(lw, 65536, 524288) && found(a = r.next(189)) && in(a, lw / 30, lw / 10) &&
        found(b = r.seq(150, a, {168, 491, 1172, 236, 503, 1561})) && b - a < 200 &&
        digits_n > lw / 10 && H[' '] < 1024 && r.topbyte() == 0x5C && (m = r.topcount()) > punct / 2 &&
        m > lw / 4 && m > 2 * letters_n && digits_n > letters_n && r.report(20341, 27))
        return r.status;
    // 6.
    if (in(lw, 4096, 32768) && r.count_in(139, 0, 0, 1, 9) && r.count_in(916, 0, 0, 1, 2) &&
        in(n = r.cnt(1031), 5, 9) && r.cnt(491) < n && r.count_in(1174, 0, 0, 1, 9) &&
        found(r.seq(50, 0, {393, 800})) && found(r.seq(300, 0, {164, 1012, 1088})) &&
        found(r.seq(300, 0, {164, 15, 1012, 1088})) && found(a = r.seq(150, 0, {1031, 1501, 468})) &&
        a < 1024 && found(b = r.seq(150, a, {1031, 1501, 468})) && b - a > lw / 4 &&
        in(H['['], 200, 500) && H['='] > H['['] && punct > lw / 14 && r.report(20343, 27))
        return r.status;
    // 7.
    if (in(lw, 4096, 131072) && r.count_in(1463, 0, 0, 1, 2) && found(p = r.next(1463, lw / 10)) &&
        p > lw / 4 && r.no(1232)) {
        // nb and na split the occurrences of word 1501 into those before p and those after it; the
        // profiles below compare nb with the bracket or '=' count of the whole text.
        const i32 nb = r.cnt(1501, 0, p);
        const i32 na = r.count_from(1501, p + 1);
        const bool profile_a = punct > lw / 8 && H[','] > nb && in(nb, H['['] / 3, H['[']) &&
                               digits_n > lw / 8 && H['-'] < H['+'] / 10 && r.has(98, 0, p) &&
                               r.has(701, 0, p);
        // The leading !profile_a spares the remaining lookups once an earlier profile holds. It
        // does not change the outcome, since the profiles are joined by || below.
        const bool profile_b = !profile_a && punct > lw / 3 && digits_n < lw / 10 &&
                               in(nb, H['='] / 2, H['=']) && H[0x27] > H[','] && r.has(98, 0, p) &&
                               r.has(701, 0, p) && p <= lw - 1024;
        // This profile continues the range of the one above downwards: with 200 '=' signs that one
        // takes nb from 100 to 200, this one from 20 to 100. In return it asks that neither 1463
        // nor 1501 occurs after p.
        const bool profile_c = !profile_a && !profile_b && punct > lw / 3 && digits_n < lw / 10 &&
                               in(nb, H['='] / 10, H['='] / 2) && H[0x27] > H[','] &&
                               r.cnt(98, 0, p) <= 3 && r.has(701, 0, p) && !r.has_from(1463, p + 1) &&
                               na == 0 && nb > 0;
        if ((profile_a || profile_b || profile_c) && call_name_test(r, p) && r.report(20344, 27))
            return r.status;
    }
    // 8.
    if (lw > 2048 && r.count_in(1463, 0, 0, 1, 2) && found(p = r.next(1463, lw / 2)) && p > lw - 1024 &&
        in(s = H[0x27] + H[0x22], H[','] / 2, 4 * H[',']) && found(a = r.seq(80, 0, {1174, 1501})) &&
        found(b = r.seq(100, a, {783, 465, 1315})) && r.cnt(1501, 0, b) > (b - a) / 100 &&
        r.no(1232) && r.cnt(1501, 0, p) < H['['] && punct > lw / 4 && digits_n < punct &&
        member_name_walk(r, b, &out_of_memory) && r.report(20345, 27))
        return r.status;
    // 9. 20346 or 20347/27.
    if (in(lw, 4096, 65536) && r.count_in(1561, 0, 0, 1, 2) && in(n = r.cnt(1031), 5, 49) &&
        n - 2 < (k = r.cnt(491)) && k < n + 2 && r.cnt(1501) > 2 * n && r.has(1263) &&
        found(r.seq(200, 0, {1561, 656, 783, 465, 1315})) && (q = H[0x27] + H[0x22]) > lw / 20 &&
        q > H['=']) {
        bool anchored = false;
        if (r.cnt(154) > 0) {
            // The window is the 100 bytes before x, cut at the start of the text. If word 154
            // occurs at all, this chain alone can anchor the rule; the one with word 612 is for
            // texts without any 154.
            anchored = found(x = r.seq(100, 0, {154, 656})) && r.has(491, x > 100 ? x - 100 : 0, x);
        } else {
            anchored = r.cnt(612) > 0 && found(x = r.seq(100, 0, {612, 503})) &&
                       r.has(1315, x > 100 ? x - 100 : 0, x);
        }
        if (anchored && r.report(colon_grade(r, &out_of_memory))) return r.status;
    }
    // 10.
    if (in(lw, 32768, 524288) && found(a = r.next(1501)) && a < 10 && found(b = r.next(1501, a + 4)) &&
        r.count_in(1561, 0, 0, 1, 3) && (t = r.cnt(1501)) > lw / 150 && in(t, H['='] / 2, H['=']) &&
        H['='] > 300 && in(H[';'], H['='] - 300, H['='] + 100) &&
        ((b - a > lw / 100 && found(r.seq(50, 0, {154, 1501})) &&
          found(r.seq(100, 0, {1561, 656, 1387})) && r.has_from(421, a)) ||
         found(r.seq(80, 0, {491, 154, 1561}))) &&
        repeated_segment_walk(r, t) && r.report(20349, 27))
        return r.status;
    // 11.
    if (in(lw, 4096, 16384) && r.cnt(1702) == 1 && r.count_in(1031, 0, 0, 5, 9) &&
        r.count_in(1463, 0, 0, 3, 7) && found(r.seq(100, 0, {1031, 1172, 491})) &&
        found(r.seq(100, 0, {1685, 1702})) && found(a = r.seq(15, 0, {298, 1501})) &&
        found(b = r.seq(50, a, {1539, 491})) && in(b - a, 100, 300) && digits_n < lw / 4 &&
        punct < lw / 4 && found(c = r.has(393) ? r.next(393) : r.next(1174)) &&
        r.has(491, c, c + 50) && found(d = r.seq(200, 0, {1031, 1463, 1463})) &&
        (!r.has_from(1463, d + 1) || !r.has_from(1031, d + 1)) && r.report(20350, 27))
        return r.status;
    // 12.
    if (in(lw, 16384, 32768) && digits_n > lw / 3 && found(a = r.seq(50, 0, {393, 800})) &&
        found(b = r.seq(50, a, {1539, 98, 1031})) && found(c = r.seq(50, b, {189, 236, 916})) &&
        c < 1024 && r.has(448, a, c) && r.has(1088, a, c) && r.count_in(154, 0, 1024, 1, 4) &&
        r.count_in(298, 0, 1024, 1, 2) && H[','] + digits_n > lw / 2 && !r.has_from(154, 1024) &&
        !r.has_from(298, c) && !r.has_from(1501, c) && r.report(20351, 27))
        return r.status;
    // 13.
    if (in(lw, 8192, 131072) && r.cnt(189) > 10 && found(a = r.seq(80, 0, {1451, 916})) &&
        (a < 500 || a > lw - 500) && r.count_in(1031, 0, 0, 1, 4) &&
        stats_count_punctuation(r.histogram) > lw / 3 && repeated_literal_test(r) &&
        r.report(20352, 27))
        return r.status;
    // 14.
    if (in(lw, 2000, 16384) && (n = r.cnt(1031)) >= lw / 1500 && n < 20 && r.cnt(1501) > H['{'] &&
        found(a = r.next(1696)) && found(b = r.next(164, a)) && in(b - a, 100, 1024) &&
        r.cnt(516, a, b) == 1 && r.cnt(164, a, b) == 1 && !found(r.seq(15, 0, {465, 18})) &&
        caret_window_test(r, a, b, &out_of_memory) && r.report(20353, 27))
        return r.status;
    // 15.
    if (in(lw, 400, 1000) && found(a = r.next(1501)) && a < 10 && found(b = r.seq(20, a, {503, 689})) &&
        b > lw - 100 && found(x = r.seq(40, a, {393, 786})) && x < 150 &&
        found(d = r.seq(40, a, {393, 1174, 116})) && d < 150 && found(x = r.next(154, d)) && x < b &&
        digits_n < 100 && r.report(20354, 27))
        return r.status;
    // 16.
    if (in(lw, 32768, 131072) && r.has_all({1544, 236, 1659}) && found(a = r.next(189)) && a < 50 &&
        found(b = r.next(1407, a)) && found(c = r.next(491, b)) && c < 1024 && r.no(1031, a, c) &&
        r.cnt(168, a, c) == 2 && r.cnt(298, a, c) == 2 && r.count_in(1285, a, c, 3, 4) &&
        H['`'] > lw / 100 && H['('] != H[')'] && found(d = r.next(1501, c)) &&
        found(e = r.next(491, d)) && e - d < 100 && r.has(168, d, e) && r.count_in(189, c, 0, 1, 2) &&
        in(punct, lw / 5, lw / 3) && punct > digits_n && r.report(20356, 27))
        return r.status;
    // 17.
    if (in(lw, 8192, 65536) && found(p = r.next(1463)) && p > lw / 4 &&
        found(a = r.seq(60, 0, {1031, 491})) && a < p && r.count_from(393, p) == 1 &&
        H['['] == H[']'] && in(H['+'], lw / 100, lw / 10) && !r.has_from(1031, p) &&
        !r.has_from(18, p) && r.no(1232)) {
        // Which profile applies depends on where word 1501 lies: mostly before p leads to the
        // first, otherwise the second is tried. p exceeds a quarter of at least 8192 bytes, so p -
        // 100 cannot become negative.
        const i32 nb = r.cnt(1501, 0, p);
        bool profile;
        if (nb > 0 && r.count_from(1501, p) < nb && r.count_in(1031, 0, p, 1, 29)) {
            profile = !r.has_from(783, p - 100) || found(r.seq(40, p, {465, 1263})) ||
                      found(r.seq(40, p, {465, 21}));
        } else {
            // Word 783 must be absent up to 100 bytes before p and present from p on, and word
            // 1263 must be more frequent after p than before it, though it has to occur on both
            // sides.
            profile = r.no(783, 0, p - 100) && r.has_from(783, p) && (k = r.cnt(1263, 0, p)) > 0 &&
                      r.count_from(1263, p) > k && found(r.seq(40, p, {465, 1263}));
        }
        if (profile && bracket_end_test(r, p) && r.report(20357, 27)) return r.status;
    }
    // 18.
    if (in(lw, 32768, 65536) && digits_n < 1024 && r.has(154) && (t = r.cnt(1501)) > lw / 200 &&
        t < lw / 100 && (n = r.cnt(1031)) > lw / 200 && n < lw / 100 && n - 10 < (k = r.cnt(491)) &&
        k < n + 10 && n - 10 < (k = r.cnt(701)) && k < n + 10 && closing_brace_walk(r) &&
        r.report(20358, 27))
        return r.status;
    // 19.
    if (in(lw, 800, 1600) &&
        r.has_all({382, 516, 139, 164, 324, 916, 634, 1451, 829, 116, 1000, 1174, 512, 134, 1012, 182,
                   236, 393, 931}) &&
        r.count_in(1501, 0, 0, 3, 7) && r.count_in(168, 0, 0, 2, 6)) {
        // Counts the places where ']' is directly followed by '('. More than five are needed, and
        // a blank between the two characters breaks the pair.
        i32 calls = 0;
        for (i32 o = 0; o + 1 < lw; ++o)
            if (is(W, o, ']') && is(W, o + 1, '(')) ++calls;
        if (calls > 5 && r.report(60212, 31)) return r.status;
    }
    // 20.
    if (in(lw, 4096, 65536) && r.count_in(1463, 0, 0, 1, 2) && found(p = r.next(1463)) && p > lw / 10 &&
        r.has(154, p, p + 300) && (t = r.cnt(1501)) > p / 250 && t < p / 10) {
        const i32 nb = r.cnt(1501, 0, p);
        const i32 na = r.count_from(1501, p);
        q = H[0x22] + H[0x27];
        // The three profiles are alternatives for what fills the text: quotes here, then '-' and
        // ',' with many digits, then digits far above letters with few brackets. For the last,
        // 3000 commas ask for 100 to 200 '['.
        const bool profile_a = q > lw / 10 && H['['] < q && nb > na && nb > lw / 250 && na < 20 &&
                               in(nb, H['='] / 2, H['=']);
        const bool profile_b = !profile_a && H['-'] > lw / 10 && H[','] > lw / 10 &&
                               H['['] < H['-'] && digits_n > lw / 4 && nb > 2 * na &&
                               r.count_from(1463, p + 10) == 1;
        const bool profile_c = !profile_a && !profile_b && in(H['['], H[','] / 30, H[','] / 15) &&
                               digits_n > 4 * letters_n && in(digits_n, punct, 2 * punct) &&
                               nb > 2 * na && r.count_from(1463, p + 10) == 1;
        // The window is the 2048 bytes before p, or everything before p if that is shorter.
        s = p > 2048 ? p - 2048 : 0;
        const i32 top = r.topbyte();
        // A profile alone is not enough. It also needs 393 or 1174 shortly before p, or 1174
        // anywhere before p with many commas, or a most frequent byte in the ASCII run '!' to '/'
        // that fills over a fifth of a text made up mostly of punctuation.
        if ((profile_a || profile_b || profile_c) &&
            (r.has(393, s, p) || r.has(1174, s, p) || (r.has(1174, 0, p) && H[','] > lw / 8) ||
             (in(top, '!', '/') && punct > lw / 2 && r.topcount() > lw / 5)) &&
            r.report(20361, 27))
            return r.status;
    }
    // 21.
    if (in(lw, 2048, 20000) && r.count_in(1031, 0, 0, 1, 9) && found(r.seq(60, 0, {29, 869})) &&
        found(r.seq(80, 0, {1561, 1315, 1702})) && found(a = r.seq(60, 0, {1031, 491, 154})) &&
        found(b = r.next(1561, a)) && found(c = r.next(189, b)) && in(c - a, 100, 300)) {
        const i32 nb = r.cnt(1501, 0, a);
        const i32 na = r.count_from(1501, a);
        // Either word 1501 is rare, with fewer than 10 in all, or nearly all of it lies after a:
        // for nb = 3, na must be at least 31.
        if ((nb + na < 10 || na > 10 * nb) && r.report(20363, 27)) return r.status;
    }
    // 22.
    if (in(lw, 32768, 262144) && r.count_in(1463, 0, 0, 1, 2) && found(p = r.next(1463)) &&
        p > lw / 4 && found(x = r.seq(50, 0, {393, 1347})) && x < p && r.has(1345, 0, p) &&
        r.has(800, 0, p) && found(r.seq(40, p, {1174, 116, 382})) && (t = r.cnt(1501), true) &&
        H['='] > lw / 300 && in(H[0x27], H['='], 2 * H['=']) && in(t, H['='] - 10, H['='] + 10) &&
        t / 30 < (k = r.cnt(1031)) && k < t / 10 && r.report(20369, 27))
        return r.status;
    // 23.
    if (in(lw, 2048, 8192) && r.count_in(70, 0, 0, 1, 4) && found(a = r.next(168)) && a < 50 &&
        found(b = r.seq(50, 0, {1012, 1376, 1088})) && in(b - a, 1024, 4096) && r.has(448, b - 200, b) &&
        r.cnt(393, a, b) >= 3 && r.has(1659, a, b) && found(x = r.seq(100, 0, {164, 324, 164, 324})) &&
        x < b && found(d = r.next(70)) && d > lw / 4 && d < b && r.report(20370, 27))
        return r.status;
    // 24.
    if (in(lw, 6000, 32768) && found(p = r.next(1463)) && p > lw / 10 && r.has(1592, 0, p) &&
        r.cnt(1031, 0, p) > 10 && r.count_from(1031, p) <= 3 && r.cnt(465, 0, p) <= 3 &&
        r.count_from(465, p) > 8 && r.cnt(1065, 0, p) <= 3 && r.count_from(1065, p) > 8 &&
        r.count_from(783, p) >= 2 && r.no(18) && found(a = r.seq(50, 0, {783, 465, 1263})) && p > 100 &&
        a > p - 100 && found(b = r.seq(300, p, {516, 196, 1040, 852, 1327})) && b - p > lw / 8 &&
        r.report(20371, 27))
        return r.status;
    // 25.
    if (in(lw, 500, 4096) && r.cnt(1031) < 3 && found(a = r.seq(100, 0, {1031, 1685, 1174})) &&
        found(b = r.next(1702, lw / 2)) && a < b && b - a < lw / 3 && r.has(189, a, b) &&
        r.cnt(29, a, b) > 0 && (t = r.cnt(1501)) >= 2 && in(t, H['='] / 2, H['=']) &&
        ((in(t, H['['] / 4, H['[']) && r.has(1451, 0, lw / 2) && r.has(916, 0, lw / 2)) ||
         ((k = r.cnt(1305)) > lw / 40 && k < lw / 10 && r.count_in(1305, a, b, 11, 29))) &&
        r.report(20373, 27))
        return r.status;
    // 26.
    if (in(lw, 2048, 102400) && r.count_in(1031, 0, 0, 1, 14) && r.cnt(1561) <= 3 &&
        found(a = r.seq(30, 0, {1561, 1315, 1685})) && found(b = r.next(1702, a)) && b - a < 700 &&
        b - a < lw / 4 && r.cnt(29) < 5 && (k = r.cnt(154)) > 0 && window_score_walk(r, k) &&
        r.report(20374, 27))
        return r.status;
    // 27.
    if (in(lw, 4096, 16384) && found(a = r.next(1501)) && a < 100 && found(b = r.next(393)) && b > a &&
        found(r.seq(120, b, {298, 656, 1501})) && long_segment_walk(r, a, b, &out_of_memory) &&
        r.report(20375, 27))
        return r.status;
    // 28.
    if (in(lw, 2048, 262144) && found(a = r.next(799)) && a < 10 && found(b = r.delim(189, 0, 3)) &&
        b > lw - 100 && b - a > lw - 100 && H[0x27] > H['.'] && H['.'] > H[';'] && H['('] < 20 &&
        found(x = r.seq(300, a, {168, 298, 491})) && x < 1024 && found(c = r.next(468, a)) && c < b) {
        // Just the first ')' after c is judged, and it must come between 401 and 1023 bytes later.
        // A nearer one fails the rule even if others follow.
        const i32 close = first_of(W, c, c + 1024, ')');
        if (close >= 0 && close - c > 400 && r.report(20384, 27)) return r.status;
    }
    // 29.
    if (in(lw, 16384, 102400) && found(p = r.next(783)) && p > lw / 2 &&
        r.has(1463, p - 1024, p + 1024) && r.cnt(1031) < 10 && found(r.seq(50, p, {393, 1174, 116})) &&
        (found(r.seq(10, p, {465, 1315})) || found(r.seq(10, p, {465, 1263})) ||
         found(r.seq(10, p, {465, 21}))) &&
        H[0x27] > lw / 10) {
        const i32 nb = r.cnt(1501, 0, p);
        const i32 na = r.count_from(1501, p);
        // For nb = 300 and na = 20 this asks for at most twenty 465 from p on, and for 300 to 600
        // each of '=' and '['.
        if (nb > 5 * na && na < 50 && r.count_from(465, p) <= na && in(H['='], nb, 2 * nb) &&
            in(H['['], nb, 2 * nb) && r.report(20387, 27))
            return r.status;
    }
    // 30.
    if (in(lw, 16384, 131072) && r.count_in(1501, 0, 1024, 4, 14) && r.has_all({393, 1174, 116, 1376}) &&
        found(a = r.seq(100, lw / 2, {393, 800, 151})) && found(r.seq(50, a, {448, 1088}))) {
        bool holds = false;
        s = r.next(1501, 1024);
        // No word 1501 after the first 1024 bytes satisfies the rule by itself; otherwise the
        // segments that follow are judged.
        if (!found(s)) {
            holds = true;
        } else {
            n = 0;
            i32 good = 0;
            for (i32 seg = 0; seg < 20; ++seg) {
                const i32 e2 = r.next(1501, s + 1);
                if (!found(e2)) break;
                if (in(e2 - s, 100, 1024) && r.cnt(168, s, e2) < 2) ++good;
                ++n;
                s = e2;
            }
            // Up to four segments may be unfitting, so a full walk needs 16 good ones out of 20.
            // Fewer than five segments cannot fail.
            holds = n - good < 5;
        }
        if (holds && r.report(20389, 27)) return r.status;
    }
    // 31.
    if (in(lw, 16384, 131072) && found(a = r.next(393)) && found(b = r.next(1376)) && b > a &&
        b - a < 500 && found(c = r.next(1501, b)) && c - b > lw / 40 && r.has(1702, b, b + 1024) &&
        r.has(1012) && r.count_in(1608, 0, 0, 1, 2) && r.count_in(976, 0, 0, 1, 3) &&
        r.count_in(717, 0, 0, 1, 5) && found(d = r.seq(80, 0, {1561, 656})) &&
        found(e = r.next(1273, d)) && e - d > lw / 100 && found(r.seq(100, 0, {1174, 1382, 491})) &&
        found(r.seq(100, 0, {1174, 1273, 491})) && (m = r.cnt(491), true) &&
        in(r.cnt(1031), m, 2 * m) && r.report(20392, 27))
        return r.status;
    // 32.
    if (in(lw, 8192, 65536) && r.has(1174) && r.count_in(1561, 0, 0, 1, 2) && r.cnt(1501) > lw / 100 &&
        r.count_in(29, 0, 0, 1, 3) && r.count_in(189, 0, 0, 3, 9) && (n = r.cnt(1031)) > lw / 1000 &&
        n < lw / 100 && r.cnt(491) > n && r.cnt(393) == 1 &&
        found(r.seq(150, 0, {189, 29, 491, 576, 491})) && found(r.seq(100, 0, {393, 1031})) &&
        found(r.seq(150, 0, {829, 135, 491, 1031})) && r.report(20393, 27))
        return r.status;
    // 33.
    if (in(lw, 16384, 102400) && found(p = r.next(1463)) && p > lw / 2 && r.cnt(1031) < 20 &&
        (r.has(393) || r.has(1174)) && punct > lw / 10 && H[':'] < H['='] && H[':'] < lw / 1000 &&
        H['{'] < lw / 500) {
        // Step 1.
        bool gate = found(r.seq(10, p, {465, 1315})) || found(r.seq(10, p, {465, 1263})) ||
                    found(r.seq(10, p, {465, 21})) ||
                    (found(r.seq(30, p, {1463, 1315})) && found(r.seq(40, p, {1463, 1263}))) ||
                    ((f = r.cnt(1463)) > 0 && f < lw / 1000 && r.cnt(576) < f &&
                     found(r.seq(30, p, {1463, 21})) && found(r.seq(40, p, {1463, 1263})));
        // Step 2.
        if (!gate) gate = array_statement_walk(r);
        // Step 3.
        const i32 nb = r.cnt(1501, 0, p);
        const i32 na = r.count_from(1501, p);
        // Word 1501 must be at least a third more frequent before p than after it: for na = 30, nb
        // has to reach 40. The '=' and '[' counts are again measured against nb.
        if (gate && nb >= na + na / 3 && na < lw / 200 && r.count_from(465, p) <= na &&
            in(H['='], nb, 3 * nb) && H['['] > nb && r.report(20396, 27))
            return r.status;
    }
    // 34.
    if (in(lw, 16384, 65536) && found(p = r.next(1463)) && p > lw / 2 &&
        r.count_from(1463, p) < lw / 1000 && !r.has_from(168, p) && (n = r.cnt(1031)) > lw / 400 &&
        n < lw / 100 && (m = r.cnt(491)) > n / 2 && in(m, n - 5, n + 5) && r.count_from(393, p) == 1 &&
        r.cnt(1174) == 1 && found(r.seq(15, 0, {1174, 116})) && punct > lw / 6) {
        i32 u, wb, wa;
        // Words 135 and 1539 must both be frequent and within 15 of each other. For lw = 20000, k
        // has to exceed 400 and stay below 4000.
        const bool calls = (k = r.cnt(135)) > lw / 50 && k < lw / 5 && (x = r.cnt(1539)) > lw / 50 &&
                           in(x, k - 15, k + 15);
        // Tried only when the first profile fails. u, wb and wa are set inside the condition, and
        // the tests for above 0 keep a comparison with an absent word from passing on zeros.
        const bool quotes =
            !calls && in(H[0x27], H['('], 2 * H['(']) && H[','] < H['('] && H['['] < H[','] / 2 &&
            (((u = r.count_from(1263, p)) > 0 && r.cnt(1263, 0, p) <= u) ||
             ((wb = r.cnt(1501, 0, p)) > 0 && (wa = r.count_from(1501, p)) > 0 && in(wa, wb, 3 * wb)));
        if ((calls || quotes) && r.report(20399, 27)) return r.status;
    }

    // Second block.
    const i32 pctL = pct(letters_n, lw);
    const i32 pctD = pct(digits_n, lw);
    const i32 pctP = pct(punct, lw);
    // Some rules of this block also look at lengths other than that of W: lenS is that of r.T, and
    // rule 24 takes lw as a percentage of it. Rule 28 is bounded by size alone and sets no limits
    // on lw.
    const i32 lenS = len(r.T);
    const i32 size = r.N;

    // 1.
    if (in(lw, 16384, 65536) && found(p = r.next(1463)) && p > lw / 10 && lw - p > 4096 &&
        r.has(189, 0, p) && !r.has_from(168, p) && r.count_in(701, p, 0, 1, 3) && r.cnt(1501) < 3 &&
        r.cnt(135) < 3 && (n = r.cnt(1031)) > lw / 400 && n < lw / 100 && in(H[';'], n, n + 100) &&
        (m = r.cnt(491)) > n / 2 && in(m, n - 5, n + 5) && digits_n < lw / 10 &&
        (H['['] > H['+'] || H['('] > H['+']) && in(punct, lw / 15, lw / 4) &&
        first_of(W, 0, 1024, '+') < 0 && first_of(W, p, p + 4096, '}') < 0 && tail_test(W) &&
        r.report(20403, 27))
        return r.status;
    // 2.
    if (in(lw, 16384, 65536) && found(p = r.next(1463)) && p > lw / 2 && lw - p < 2048 &&
        (n = r.cnt(1031)) > lw / 200 && n < lw / 50 && r.cnt(491) == n && r.cnt(1501) > n &&
        r.has(1174, p - 1024, p + 1024) && (e = H['='], true) && in(H[';'], e - 10, e + 10) &&
        in(e / 2, n, n + 100) && in(punct, lw / 5, lw / 2) && in(digits_n, lw / 100, lw / 10) &&
        tail_test(W) && found(s = r.next(1501))) {
        i32 good = 0;
        bool all = true;
        for (i32 seg = 0; seg < 50; ++seg) {
            const i32 e2 = r.next(1501, s + 1);
            // All 50 segments must exist; running out of occurrences fails the rule, however good
            // the segments before were. Of the 50, at least 48 must fit.
            if (!found(e2)) {
                all = false;
                break;
            }
            if (in(e2 - s, 50, 150) && r.cnt(168, s, e2) == 1 && r.cnt(491, s, e2) == 1) ++good;
            s = e2;
        }
        if (all && 50 - good < 3 && r.report(20404, 27)) return r.status;
    }
    // 3. 20406, 20407, 20408, 20409 or 20410/27.
    if (in(lw, 2000, 131072) && found(p = r.next(1463)) && p > lw / 10 && in(c = r.cnt(1463), 1, 49) &&
        c < lw / 100 && H[':'] < 20) {
        // With nb = 40, fewer than four 1031 may follow p. The same nb goes to brace_grade, which
        // compares it with the count of 491, and brace_gate runs first, so grading starts only
        // when the gate is open.
        const i32 nb = r.cnt(1031, 0, p);
        if (r.count_from(1031, p) < nb / 10 && in(nb, p / 160, p / 10) && punct > lw / 20 &&
            letters_n > lw / 3 && (lw > 7000 || (r.has_from(516, p) && r.has_from(382, p))) &&
            brace_gate(r, p, c) && r.report(brace_grade(r, p, nb)))
            return r.status;
    }
    // 4.
    if (in(lw, 102400, 262144) && r.has(1646) && r.has(1438) && found(a = r.next(87)) && a > lw / 2 &&
        r.cnt(87) <= 2 && pct(a, lw) > 80 && pctD > 70 && digits_n > 3 * punct &&
        digits_n > 10 * letters_n && in(H['~'], lw / 15, lw / 8) && in(r.topbyte(), '0', '9') &&
        r.distinct() < 20 && r.report(20418, 27))
        return r.status;
    // 5.
    if (in(lw, 40000, 102400) && r.cnt(1463) <= 2 && r.cnt(937) <= 2 && found(a = r.next(70)) &&
        a > lw / 2 && found(b = r.next(429)) && b > a && found(c = r.next(491, a)) && lw - c < 100 &&
        (k = r.cnt(1172)) > lw / 400 && k < lw / 200 && r.cnt(656) > lw / 1000 &&
        r.cnt(651) > lw / 1000 && (x = r.cnt(1315)) > 100 && (y = r.cnt(841), true) &&
        max_of(x, y) - min_of(x, y) < 50 && r.report(20419, 27))
        return r.status;
    // 6.
    if (in(lw, 2048, 4096) && found(a = r.next(1463)) && a < 100 && found(b = r.next(189)) &&
        b > lw - 100 && r.count_in(393, a, b, 1, 3) && r.has(786, a, b) &&
        found(x = r.seq(15, a, {1174, 116})) && x < b && found(c = r.seq(100, 0, {298, 134})) && c < b &&
        r.has(236, c, b) && r.report(20425, 27))
        return r.status;
    // 7.
    if (in(lw, 8192, 32768) && found(a = r.next(1031)) && a < 10 && (n = r.cnt(1031)) > lw / 200 &&
        n < lw / 100 && r.cnt(491) > n && r.cnt(1501) > n && r.cnt(1561) == 1 &&
        r.count_in(189, 0, 0, 1, 4) && r.count_in(1174, 0, 0, 1, 4) &&
        found(x = r.seq(200, 0, {189, 29, 29, 491, 1031})) && x < lw / 2 && in(punct, lw / 8, lw / 3) &&
        punct > digits_n && H['+'] > H[0x22] && H['+'] > lw / 30) {
        k = 0;
        // Counts chains that are searched for from the first quarter of the text. The search moves
        // on from x + 1, so it advances with every find. For lw = 24000 the count must lie between
        // 60 and 200.
        for (i32 from = 0; from < lw / 4;) {
            x = r.seq(50, from, {1031, 491});
            if (!found(x)) break;
            ++k;
            from = x + 1;
        }
        if (in(k, lw / 400, lw / 120) && r.report(20426, 27)) return r.status;
    }
    // 8.
    if (in(lw, 102400, 262144) && r.cnt(1451) == 1 && r.count_in(919, 0, 0, 1, 2) &&
        r.count_in(1525, 0, 0, 1, 2) && r.count_in(1407, 0, 0, 1, 9) && r.count_in(1664, 0, 0, 1, 5) &&
        (t = r.cnt(1501)) > 10 && in(t, H['='] / 4, H['=']) && H[0x22] < H['='] && digits_n > lw / 2 &&
        lw / 10 + 4096 < lw) {
        bool hex = true;
        // Looks at the 4096 bytes that start at a tenth of the text, and one byte that is not a
        // hex digit ends it. The last condition above ensures that this stretch lies inside W.
        for (i32 o = lw / 10; o < lw / 10 + 4096 && hex; ++o) hex = byte_is(W, o, CHAR_HEX);
        if (hex && r.report(20428, 27)) return r.status;
    }
    // 9.
    if (in(lw, 1000, 4096) && found(a = r.next(1463)) && a < lw / 4 && r.cnt(1463) < 3 &&
        found(b = r.next(189, lw / 2)) && b - a > 1024 && r.count_in(393, 0, 0, 1, 3) &&
        (t = r.cnt(1501)) > 0 && t < lw / 100 && r.has(1174, 0, b) && found(r.seq(50, 0, {393, 800})) &&
        (found(r.seq(30, b, {503, 689})) || found(r.seq(50, b, {503, 298})) ||
         found(r.seq(50, b, {1501, 189}))) &&
        r.report(20429, 27))
        return r.status;
    // 10.
    if (in(lw, 700, 2048) && found(a = r.next(1501)) && a < 50 && r.count_in(393, 0, 0, 1, 3) &&
        (t = r.cnt(1501)) < 10 && r.cnt(168) < t && r.count_in(503, 0, 0, 1, 4) &&
        r.has(786, 0, lw / 2) && found(r.seq(15, 0, {1174, 116})) && in(H['+'], H[';'], 3 * H[';']) &&
        r.report(20430, 27))
        return r.status;
    // 11.
    if (in(lw, 400, 1024) && r.cnt(1501) < 3 && found(a = r.next(1702)) && a > lw / 2 &&
        r.count_in(393, 0, a, 1, 4) && found(b = r.next(701)) && b < a && b > lw / 4 &&
        r.has(15, 0, b) && r.has(1012, 0, b) && r.has(189, 0, b) && r.has(324, 0, b) &&
        r.has(307, 0, b) && r.has(1327, 0, b) && found(x = r.seq(50, 0, {393, 1174, 116})) && x < b &&
        found(x = r.seq(50, 0, {393, 1345})) && x < b && r.report(20431, 27))
        return r.status;
    // 12.
    if (in(lw, 1024, 4096) && r.cnt(1031) == 1 && r.cnt(1285) == 2 && r.cnt(393) == 1 &&
        (t = r.cnt(1501)) > lw / 100 && t < lw / 50 && found(a = r.next(1501)) && a < 100 &&
        found(b = r.next(1031)) && b > lw / 2 && found(x = r.next(298)) && x > b &&
        found(x = r.next(1285)) && x > b && found(x = r.next(393)) && x < b && pctL > 70 && pctD < 15 &&
        r.report(20432, 27))
        return r.status;
    // 13.
    if (in(lw, 32768, 131072) && found(a = r.next(1501)) && a < 200 && found(x = r.next(1625)) &&
        x > lw / 8 && r.cnt(1501) > lw / 100 && r.cnt(1315) > lw / 1000 && r.cnt(841) > lw / 1000 &&
        r.count_in(937, 0, 0, 1, 2) && r.count_in(1625, 0, 0, 1, 2) && in(H['('], H['.'], H['.'] + 10) &&
        pctL > 50 && pctD > 10 && (a <= 50 || first_of(W, 0, 10, 0x22) >= 0) &&
        property_call_walk(r) && r.report(20433, 27))
        return r.status;
    // 14.
    if (in(lw, 200000, 524288) && r.F(10014) && r.cntb(1561, 0, 0, 3, 6) > 0 && (k = r.cnt(1702)) > 0 &&
        in(r.cnt(1685), k, k + 1) && r.cntb(1463, 0, 0, 15, 25) > 0 && found(x = r.next(1463)) &&
        x > lw / 4 && ((pctL < 50 && pctD > 10) || (pctL > 50 && pctD < 10)) &&
        in(pctL + pctD, 50, 65) && (c = r.cnt(168), true) && (m = r.cnt(491)) > lw / 500 &&
        in(c, lw / 150, lw / 80) && in(c, m - 5, m + 5) && in(r.cnt(1407), c / 100, c) &&
        r.cnt(1031) < c / 10 && r.report(20434, 27))
        return r.status;
    // 15.
    if (in(lw, 1024, 8192) && found(a = r.next(937)) && a > lw / 2 && r.count_in(1463, 0, 0, 1, 4) &&
        r.count_in(189, 0, 0, 1, 4) && (t = r.cnt(1501)) > 5 && t < lw / 200 && r.cnt(168) < t &&
        r.has(916, 0, a) && found(r.seq(20, 0, {1539, 236})) && r.has(134) && r.cnt(1451) == 1 &&
        r.cnt(916) == 1 && in(H['='], H['.'], 3 * H['.']) && letters_n > lw / 2 && r.report(20436, 27))
        return r.status;
    // 16.
    if (in(lw, 1024, 8192) && found(a = r.next(189, lw / 2)) && pct(a, lw) > 80 &&
        r.count_in(1463, 0, 0, 1, 4) && r.count_in(189, 0, 0, 1, 4) && (t = r.cnt(1501)) > 5 &&
        t < lw / 200 && r.has(916, 0, a) && r.cnt(1451) == 1 && r.cnt(916) == 1 &&
        in(H['='], H['.'], 3 * H['.']) && letters_n > lw / 2 && (c = r.cnt(168)) < t &&
        r.cnt(491) == c && r.report(20439, 27))
        return r.status;
    // 17.
    if (in(lw, 32768, 131072) && lenS > 65536 && digits_n > letters_n && r.has(393) &&
        found(a = r.next(1501)) && found(b = r.next(1501, a + 1)) && in(b - a, lw / 4, lw / 2) &&
        (k = r.count_from(1305, b)) > lw / 50 && k < lw / 20 && r.cnt(1501) < k &&
        found(r.seq(50, 0, {1539, 236, 1305})) && found(r.seq(40, 0, {1539, 1305, 503})) &&
        r.cnt(981) == 1 && found(c = r.next(393)) && lw - c < 1024 && r.report(20440, 27))
        return r.status;
    // 18.
    if (in(lw, 102400, 262144) && size / 2 > lw && letters_n > digits_n && letters_n > lw / 2 &&
        found(a = r.next(1501)) && a < 50 && found(b = r.next(1501, a + 1)) &&
        in(b - a, lw / 8, lw / 3) && in(H[0x27], lw / 30, lw / 10) && H['='] > 500 &&
        in(H['='], H[';'] - 500, H[';'] + 500)) {
        ByteSpan name_n{nullptr, 0};
        // The name is taken from the 20 bytes that start 4 after the first 1501; call_pair_walk
        // then looks for this same name behind each pair it visits.
        if (name_at(W, a + 4, 20, &name_n) && call_pair_walk(r, name_n) && r.report(20441, 27))
            return r.status;
    }
    // 19.
    if (in(lw, 4096, 8192) && letters_n > 3 * digits_n && r.has(189) && in(k = r.cnt(298), 1, 4) &&
        r.cnt(1501) == k && found(a = r.next(1031)) && a < 50 && in(H['.'], 1, 3) && in(H['^'], 1, 3) &&
        (c = r.cnt(1463), true) && in(n = r.cnt(1031), 4, 20) && r.cnt(491) == n &&
        (g = H['{']) > 10 && in(c + n, g - 4, g) && r.report(20442, 27))
        return r.status;
    // 20.
    if (in(lw, 65536, 184320) && letters_n > 4 * digits_n && r.count_in(503, 0, 0, 21, 49) &&
        (g = r.cnt(937)) > lw / 600 && g < lw / 200 && r.cnt(1031) > g && (t = r.cnt(1501)) > lw / 100 &&
        t < lw / 50 && in(pctD, 8, 14) && in(pctL, 51, 69) && name_reuse_walk(r) && r.report(20443, 27))
        return r.status;
    // 21.
    if (in(lw, 800, 4096) && r.has(164) && r.count_in(1451, 0, 0, 1, 2) && r.count_in(916, 0, 0, 1, 2) &&
        r.count_in(189, 0, 0, 1, 2) && r.cnt(507) == 1 && pctD < 15 && in(pctL, 51, 74) &&
        found(a = r.seq(15, 0, {1561, 1315})) && found(b = r.next(1702)) && b > a && lw - b < lw / 4 &&
        r.count_in(182, 0, b, 1, 2) && in(t = r.cnt(1501), 1, 49) && r.cnt(1031) < t &&
        ((r.has(1174) && r.has(980)) || r.has(393)) && r.report(20444, 27))
        return r.status;
    // 22.
    if (in(lw, 5000, 65536) && r.no(1232) && found(a = r.delim(189, lw / 2, 3)) && pct(a, lw) > 60 &&
        r.count_in(1463, 0, 0, 1, 4) && r.count_in(189, 0, 0, 1, 4) && r.cnt(1501) < 20 &&
        r.cnt(1031) < 3 && r.cnt(491) < 3 && in(H['='], H['.'] / 2, 3 * H['.']) && letters_n > lw / 2 &&
        H['{'] < 20) {
        // The first gate is for texts over 16384 bytes with a single 503 and a single 937, the
        // latter followed by 1625 within 100 bytes. e is set here and used in the operand after
        // it.
        bool gate = lw > 16384 && r.cnt(503) == 1 && r.cnt(937) == 1 && found(e = r.next(937)) &&
                    r.has(1625, e, e + 100);
        if (!gate) {
            // If 1451 and 916 occur equally often and close together, this branch alone decides:
            // by a 1031 and 491 chain after the first quarter if word 1031 occurs, or else by a
            // single 1387. Texts that do not fit that picture are judged by word 503 instead.
            if (in(s = r.cnt(1451), 1, 3) && r.cnt(916) == s && found(r.seq(80, 0, {1451, 916}))) {
                gate = r.has(1031) ? found(r.seq(150, lw / 4, {1031, 491})) : r.cnt(1387) == 1;
            } else {
                gate = r.count_in(503, 0, 0, 1, 2) && found(r.seq(80, 0, {503, 689})) &&
                       (found(r.seq(150, 0, {1031, 491})) || found(r.seq(50, lw - 100, {1501, 189})) ||
                        found(r.seq(500, lw - 1024, {1463, 189})));
            }
        }
        if (gate) {
            h = 0;
            // h is where the opening word is expected: the start of the text, or, if its first two
            // bytes are equal, the offset that line() gives for the first 1024 bytes. Word 1501 or
            // 1031 must follow within 50 bytes, unless the text is over 80 percent letters with
            // few digits and few 1501.
            if (byte_at(W, 0) == byte_at(W, 1)) h = line(clipped(W, 0, 1024));
            if (((found(x = r.next(1501, h)) && x < h + 50) || (found(x = r.next(1031, h)) && x < h + 50) ||
                 (r.cnt(1501) < 5 && pctL > 80 && pctD < 5)) &&
                r.report(20493, 27))
                return r.status;
        }
    }
    // 23.
    if (in(lw, 2048, 16384) && in(n = r.cnt(1031), 6, 14) && r.cnt(1561) <= 3 && r.cnt(29) < 5 &&
        in(H['o'], lw / 30, lw / 10) && max_of(H['o'], H['0']) < 2 * min_of(H['o'], H['0']) &&
        (m = r.cnt(154)) < n && m > 2 && in(r.cnt(1702), m - 2, m + 2) && zero_name_walk(r, n) &&
        r.report(20447, 27))
        return r.status;
    // 24.
    if (in(lw, 1024, 16384) && pct(lw, lenS) < 60 && r.has(58) && r.count_in(189, 0, 0, 1, 7) &&
        found(r.seq(50, 0, {393, 800})) && found(r.seq(150, 0, {151, 330, 1088})) &&
        found(r.seq(40, 0, {1451, 916})) &&
        (found(r.seq(100, 0, {189, 503, 1088, 491})) || found(r.seq(200, 0, {750, 189, 189})) ||
         found(r.seq(80, 0, {750, 969}))) &&
        in(r.F(15006), 3000, 8000) && r.report(20448, 27))
        return r.status;
    // 25.
    if (in(lw, 204800, 262144) && pctD > 70 && r.cnt(189) == 1 && found(a = r.next(1501)) && a > 8192 &&
        found(b = r.next(236)) && found(c = r.next(1561)) && c > lw / 12 && c > b && in(c - b, 500, 4096) &&
        r.cnt(236) == 1 && r.cnt(134) == 1 && found(x = r.seq(50, 0, {393, 800})) && x < c && r.F(10012) &&
        r.report(20449, 27))
        return r.status;
    // 26.
    if (in(lw, 25000, 40000) && found(a = r.seq(150, 0, {1539, 236, 134, 491})) && a < lw / 10 &&
        r.count_in(512, 0, a, 1, 4) && r.cnt(1561, 0, a) == 1 && found(b = r.next(1031, a)) &&
        b > lw - 4096 && b - a > lw - 4096 && found(c = r.seq(100, b, {298, 656, 75, 1407, 491})) &&
        found(x = r.seq(100, c, {168, 1494, 1146})) && x > lw - 100 && r.report(20455, 38))
        return r.status;
    // 27.
    if (in(lw, 16384, 131072) && found(a = r.next(1501)) && a < 50 && found(b = r.next(154, a)) &&
        b - a > lw - 100 && letters_n > lw / 2 && in(punct, lw / 6, lw / 3) && (c = r.cnt(168)) >= lw / 120 &&
        c <= lw / 80 && in(r.cnt(491), c - 50, c + 50) && in(H['('], 2 * c, 3 * c) &&
        in(H['{'], 2 * c, 3 * c) && in(H['='], c, 3 * c) && in(H['+'], c, 3 * c)) {
        i32 links = 0;
        // The loop ends once c / 10 links are found, 30 for c = 300. A search that fails earlier
        // leaves links short of that and the rule does not match.
        for (i32 from = 0; links < c / 10; ++links) {
            x = r.seq(80, from, {168, 491});
            if (!found(x)) break;
            from = x;
        }
        if (links >= c / 10 && r.report(20462, 27)) return r.status;
    }
    // 28.
    if (in(size, 16384, 3145728) && r.has_all({516, 440, 800, 1659, 330, 393, 1467, 860, 969, 1012}) &&
        r.count_in(1544, 0, 0, 5, 19) && r.count_in(1226, 0, 0, 11, 99) &&
        found(a = r.seq(20, 0, {1174, 1382})) && a < 8192 && letters_n > lw / 2 &&
        ((found(x = r.next(317)) && x < 1024) || (found(x = r.seq(50, 0, {1652, 135, 629})) && x < a)) &&
        (found(r.seq(100, 0, {534, 531, 883, 531, 531})) ||
         found(r.seq(100, 0, {534, 1226, 883, 1226, 1226})) ||
         found(r.seq(150, 0, {116, 382, 516, 1031, 883, 619, 491, 116, 382, 516}))) &&
        r.report(20463, 27))
        return r.status;
    // 29.
    if (r.cnt(1305) > 5 && found(a = r.seq(35, 0, {1305, 916, 1700, 1451})) &&
        found(b = r.seq(50, a, {15, 1232, 1305, 1305, 1305})) && in(b - a, 80, 120) &&
        found(c = r.next(1501, a > 40 ? a - 40 : 0)) && r.no(1501, c + 1, b) && r.report(20471, 27))
        return r.status;
    // 30.
    if (in(lw, 4096, 102400) && r.has(189) && r.has(393) && r.count_in(1702, 0, 0, 4, 7) &&
        found(r.seq(100, 0, {189, 393})) && found(r.seq(150, 0, {322, 448, 1012})) &&
        found(r.seq(100, 0, {189, 393, 1391, 382})) && digits_n < lw / 10 && letters_n > lw / 2 &&
        r.report(20472, 27))
        return r.status;
    // 31.
    if (in(lw, 65536, 102400) && r.has(189) && r.count_in(1451, 0, 0, 1, 2) &&
        r.count_in(916, 0, 0, 1, 2) && r.count_in(937, 0, 0, 1, 2) && r.count_in(1501, 0, 0, 1, 4) &&
        found(x = r.next(1451)) && x > lw / 4 && found(b = r.seq(100, lw - 1024, {298, 1501, 656})) &&
        found(r.next(189, b)) && pctL > 90 && pctD < 5 && r.report(20476, 27))
        return r.status;
    // 32.
    if (in(lw, 8192, 20480) && r.has_all({1012, 58, 393, 1174}) && r.count_in(164, 0, 0, 1, 3) &&
        r.count_in(189, 0, 0, 3, 14) && found(a = r.seq(150, 0, {393, 1012, 1088})) && a > 200 &&
        r.has(829, a - 200, a) && found(r.seq(100, 0, {164, 448, 1217})) && in(k = r.cnt(1451), 1, 9)) {
        i32 links = 0;
        for (i32 from = 0; links < k; ++links) {
            x = r.seq(50, from, {1451, 916});
            if (!found(x)) break;
            from = x;
        }
        // k is the count of word 1451, so as many successful searches as there are occurrences are
        // needed; the first failed one leaves links below k.
        if (links == k && r.report(20479, 27)) return r.status;
    }
    // 33.
    if (in(lw, 10240, 32768) && letters_n > lw / 2 && r.has_all({1608, 717, 1332, 1545}) &&
        r.count_in(1702, 0, 0, 1, 3) && r.count_in(558, 0, 0, 1, 3) && r.count_in(121, 0, 0, 1, 5) &&
        r.count_in(1031, 0, 0, 11, 19) && found(r.seq(50, 0, {1702, 491, 841})) &&
        (r.cnt(322) == 1 || in(stepped_count_164(r), 1, 2))) {
        bool holds;
        // The presence of word 1387 picks the test. With it, at most two may occur and a 168 must
        // follow the first at a distance of 300 bytes to an eighth of the text. Without it, words
        // 1451 and 1172 must lie close together with 298 between or beside them.
        if (r.has(1387)) {
            holds = r.cnt(1387) < 3 && found(a = r.next(1387)) && found(b = r.next(168, a)) &&
                    in(b - a, 300, lw / 8);
        } else {
            holds = (found(x = r.seq(200, 0, {1451, 298, 1172})) && x < lw / 5) ||
                    (in(k = r.cnt(1451), 1, 4) && r.cntb(1172, 0, 0, 1, k) > 0 && found(d = r.next(1451)) &&
                     found(e = r.next(1172, d)) && e - d < 1024 && r.cnt(298, d, e) == 1);
        }
        if (holds && r.report(20480, 27)) return r.status;
    }
    // 34.
    if (in(lw, 8192, 102400) && pctL > 80 && H[' '] < lw / 100 && H[0x0D] + H[0x0A] < 50 && pctP <= 12 &&
        r.cnt(1501) < 20 && r.cntb(189, 0, 0, 1, 4) > 0 &&
        (r.cntb(689, 0, 0, 1, 2) > 0 || r.cntb(1451, 0, 0, 1, 2) > 0)) {
        // Step 1.
        const bool anchored =
            (r.cntb(503, 0, 0, 1, 3) > 0 && found(s = r.seq(15, 0, {503, 689})) && s > lw / 5) ||
            (r.cntb(1451, 0, 0, 1, 3) > 0 && found(s = r.seq(15, 0, {1451, 689})) && s > lw / 5) ||
            (found(s = r.seq(30, 0, {1451, 916})) && s > lw / 3 && r.cntb(1451, 0, 0, 1, 3) > 0);
        // Step 2.
        i32 u, w;
        // anchored has to come first: || stopped at the alternative that held, so s is that
        // alternative's offset, and the search for 1463 below starts from it. Had all of them
        // failed, s would not be a usable offset.
        const bool call = anchored &&
                          ((r.cntb(135, 0, 0, 2, 6) > 0 && found(t = r.seq(100, 0, {135, 135})) &&
                            found(u = r.next(843, t)) && found(x = r.delim(189, u, 3)) && x > lw / 3) ||
                           (r.cnt(135) < 2 && found(w = r.next(1463, s)) && found(x = r.next(189, w)) &&
                            x > lw / 3));
        // Step 3.
        if (call && (i = first_of(W, 0, 4096, '=')) >= 0 && found(y = r.next(1463, lw / 8)) && y > i &&
            y - i > lw / 3 && r.report(20483, 27))
            return r.status;
    }
    // 35.
    if (in(lw, 131072, 524288) && r.F(10012) && pctD > 80 && found(a = r.next(1031)) &&
        found(b = r.next(168, a + 1)) && in(pct(a, lw), 41, 59) && in(pct(b, lw), 41, 59) &&
        in(b - a, lw / 40, lw / 10) && r.cnt(168) < 3 && b > 10240 &&
        found(x = r.seq(100, b - 1024, {656, 236, 1172, 1407})) && x < b && r.report(20486, 27))
        return r.status;
    // 36.
    if (in(lw, 8192, 131072) && r.cnt(393) < 10 && found(a = r.seq(40, 0, {393, 1345})) &&
        found(b = r.seq(150, 0, {322, 15, 1012})) && b > a && found(c = r.next(469)) && c > b &&
        r.count_in(393, a, c, 1, 9) && r.count_in(324, a, c, 1, 2) &&
        found(x = r.seq(40, a, {393, 1646})) && x < c && found(x = r.seq(50, a, {393, 1174, 116})) &&
        x < c && quote_line_test(W) && r.report(20489, 27))
        return r.status;
    // 37.
    if (in(lw, 32768, 65536) && r.has(1031, 0, 100) && r.cnt(1407) == 1 && r.cnt(58) == 1 &&
        r.count_in(1179, 0, 0, 1, 2) && r.count_in(189, 0, 0, 4, 5) && (k = r.cnt(1608)) > 30 &&
        k < lw / 100 && found(r.seq(80, 0, {1179, 15, 1217})) && found(r.seq(80, 0, {1172, 189})) &&
        (c = r.cnt(1391) > 0 ? r.cnt(1391) : r.cnt(829), true) && in(c, 1, 2)) {
        // a, m and t are counts in this rule, not offsets. For lw = 40000, a and m must both lie
        // between 500 and 1333 and differ by less than 30; a = 600 with m = 620 passes when t lies
        // between 60 and 600.
        a = r.cnt(168);
        m = r.cnt(491);
        t = r.cnt(1501);
        if (in(a, lw / 80, lw / 30) && in(m, lw / 80, lw / 30) && max_of(a, m) - min_of(a, m) < 30 &&
            in(a, t, 10 * t) && r.report(20494, 27))
            return r.status;
    }
    // 38.
    if ((k = r.cnt(1610)) > 0 && r.cnt(714) == k && found(a = r.seq(80, 0, {1610, 397, 108})) &&
        found(b = r.seq(80, 0, {714, 397, 108})) && in(max_of(a, b) - min_of(a, b), 51, 149) &&
        r.report(20381, 38))
        return r.status;
    // 39.
    if (in(lw, 20480, 32768) && H[','] > lw / 100 && in(pctL, 76, 84) && pctD < 10 && r.has(1012) &&
        r.has(322) && r.cnt(1174) < 3 && r.cnt(1382) < 3 && r.count_in(503, 0, 0, 1, 4) &&
        r.count_in(1451, 0, 0, 1, 4) && in(g = r.cnt(236), 3, 5) && g < (k = r.cnt(1539)) && k < 3 * g &&
        r.cnt(1501) > lw / 1000 && found(r.seq(15, 0, {1174, 1382})) && found(r.seq(35, 0, {1539, 98, 168})) &&
        (k = r.cnt(491), true) && in(r.cnt(168), k, 3 * k) && long_line_walk(r) && r.report(20496, 27))
        return r.status;

    // Reached only when no report() call returned true. A match returns r.status directly, even if
    // an earlier rule had to be skipped for want of a buffer, so the memory error is given only
    // for a run without such a match.
    return out_of_memory ? STATUS_NO_MEMORY : r.status;
}
