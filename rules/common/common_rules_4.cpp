// Common rule function 4 (rules_common_set4): profiles of the working text (size windows, word
// presence and count windows, punctuation against length), quoted-string walks, byte-pair counts
// near the text's ends, word chains measured by distance, a short decoded character list, and a
// few element walks. Every report is definite: the first one not suppressed ends the function.
#include "module/char_class.h"
#include "rules/common/common_rules.h"
#include "rules/toolkit/rule_context.h"

namespace {

// Runs a fixed series of independent tests on one scanned document and, when all the conditions of
// a test hold, reports that test's pair of numbers through a RuleContext. The entry function
// builds the context, reads its text features, lets require() stop the run, then takes the tests
// in source order, which is not strictly numeric. A test is mostly one && chain: size limits and
// counts come first, helpers and the P profile later, and report() last, so a report is reached
// only when the rest held. P values are read only after Pfill() has returned true. The helpers
// hold the parts that need loops; they read the context's texts and counts and keep no state
// between calls. Offsets travel between steps as plain integers, where a negative value means not
// found.
enum : i32 {
    // The ids are passed to the element and attribute lookups of the context or compared with what
    // they return, so they must equal the numbers the document model uses; a wrong one would make
    // a lookup miss without an error. The i32 base type lets them go into i32 parameters without
    // casts.
    TAG_HTML = 47,
    TAG_LINK = 61,
    TAG_P = 78,
    TAG_SCRIPT = 91,
    ATTRIBUTE_HREF = 58,
    ATTRIBUTE_ID = 62,
    ATTRIBUTE_REL = 117,
    ATTRIBUTE_SRC = 133,
    // Walks over the elements of one tag compare this with r.node_type(), because such a walk can
    // also yield nodes of other kinds. Whether those other nodes use up the walk's limit differs:
    // rules 41 and 81 skip them before counting, rule 74 counts them.
    NODE_START_TAG = 5,
};

// These go into cnt and cnts where a byte value would otherwise stand. Q and DG replace one
// literal byte by a kind of byte, and NONE as the second value leaves the first one to be counted
// alone, as for '+' in rules 11 and 22.
constexpr i32 Q = PATTERN_QUOTE;
constexpr i32 DG = PATTERN_DIGIT;
constexpr i32 NONE = PATTERN_NONE;

// The three text features, read before the guards.
struct TextCounts {
    // The rules measure these three against different bases: some take a share of L0 (rule 2 wants
    // digits above 10%), others compare with a fraction of L (rule 29 wants more than L / 30) or
    // with each other (rule 4 wants fewer digits than punctuation). Keep the base when a limit is
    // changed.
    i32 digits;   // F15011
    i32 letters;  // F15010
    i32 punct;    // F15012
};

// c(w) in lo..hi over the whole text (a count of 0 never passes).
bool cin(const RuleContext& r, i32 w, i32 lo, i32 hi) { return r.count_in(w, 0, 0, lo, hi); }

// |T| in |W|..|W|+extra.
bool tnear(const RuleContext& r, i32 extra) { return in(len(r.T), len(r.W), len(r.W) + extra); }

// Adds both quote characters, and opening and closing ones alike, so a text with 50 complete
// quoted strings and no other quotes gives 100. Limits on this sum are therefore about twice the
// number of strings. Rules 43, 45 and 78 read the histogram directly because they treat the two
// characters separately.
i32 quotes(const RuleContext& r) { return r.H[0x27] + r.H[0x22]; }
// Sums both sides of the bracket pair, as parens() does for its own pair: 80 balanced pairs give
// 160. Rule 16 wants more than 15 per mille of this sum, which balanced text meets with about 8
// per mille of '['. Rules that test r.H['['] alone count one side, so the two kinds of limit
// cannot be swapped.
i32 squares(const RuleContext& r) { return r.H['['] + r.H[']']; }
i32 parens(const RuleContext& r) { return r.H['('] + r.H[')']; }

// a and b are offsets of the pattern's first byte. The callers end the range at L - 2 or earlier
// for two bytes and at L - 1 or earlier with NONE, so that the last position still has room for
// the whole pattern.
i32 cnt(const ByteSpan& x, i32 c1, i32 c2, i32 a, i32 b) { return pattern_count(x, c1, c2, false, a, b); }
// The form with the flag set. Its callers end the range at L - 3 or earlier, one byte sooner than
// cnt needs for a pair, so keep that margin when a new range is added.
i32 cnts(const ByteSpan& x, i32 c1, i32 c2, i32 a, i32 b) { return pattern_count(x, c1, c2, true, a, b); }

// The cast keeps a char of 0x80 and above from turning negative where char is signed. Without it
// such a char could not equal a byte value and might equal the negative result byte_at gives
// outside the span, which rule39_count uses as its stop sign. An offset outside the span thus
// compares as false, so callers may probe next to an end.
bool is_byte(const ByteSpan& x, i32 i, char c) { return byte_at(x, i) == static_cast<u8>(c); }
bool is_digit_at(const ByteSpan& x, i32 i) { return byte_is(x, i, CHAR_DIGIT); }

// The bytes of X that have none of the class bits (bytes of 0x80 and above included).
i32 bytes_outside(const ByteSpan& x, u32 classes) {
    i32 n = 0;
    for (i32 i = 0; i < len(x); ++i)
        if (!char_is(x.data[i], classes)) ++n;
    return n;
}

// The value of attribute a of e; false when it is missing or empty.
bool value_of(const RuleContext& r, const HtmlNode* e, i32 a, ByteSpan* v) {
    *v = ByteSpan{nullptr, 0};
    // A lookup can succeed and still give an empty value, so the span itself is tested too. Since
    // v was cleared beforehand, a failed lookup cannot leave the value of the element before it in
    // the caller's span.
    return r.val(e, a, v) && v->data && v->length > 0;
}

// ---- Rules 1-38 --------------------------------------------------------------------------------

// 10. The walk over T's quoted strings stops at the first whose content is above 89% of |T|.
bool rule10_string(const RuleContext& r) {
    // The base of the percentage is not zero here: the caller has already required |W| of at least
    // 10000 and |T| of at least |W|. With |T| = 12000, a content of 10800 bytes is 90% and passes,
    // while one of 10000 bytes is 83% and the walk goes on.
    for (QuotedStringWalk s(r.T, len(r.T)); s.next();)
        if (pct(s.length, len(r.T)) > 89) return true;
    return false;
}

// 11. Patterns near the text's start, around a, and near its end.
bool rule11_patterns(const RuleContext& r, i32 a) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    // Keeps the start window inside a short text; under the caller's limit of at least 4096 bytes
    // it comes to 1023. The window around a needs a of at least 501 so that a - 500 stays
    // positive, and its upper end is cut at L - 1. For a = 4000 and L = 6000 it covers 3500..4499,
    // and the last window covers 4976..5998.
    const i32 m = min_of(1023, L - 3);
    return cnts(W, '=', '[', 0, m) > 10 && cnt(W, '[', Q, 0, m) > 10 && cnt(W, ']', '.', 0, m) > 10 && a >= 501 &&
           cnt(W, '+', NONE, a - 500, min_of(a + 499, L - 1)) > 15 && cnt(W, ']', '(', L - 1024, L - 2) > 5;
}

// 15. The first quoted string of W with a content of 7001..8999 bytes decides.
bool rule15_string(RuleContext& r) {
    // The return stands inside the loop, so when the profile does not fit, no later string of the
    // same size is tried. Pfill() sits here and not in the caller's chain, which means the profile
    // is asked for only once a string of that size has been found, and before the first P() is
    // read.
    for (QuotedStringWalk s(r.W, len(r.W)); s.next();)
        if (in(s.length, 7001, 8999))
            return r.Pfill() && in(r.P(0), 2, 7) && in(r.P(7), 4, 8) && in(r.P(8), 2, 6) && in(r.P(12), 6, 10) &&
                   in(r.P(19), 4, 10);
    return false;
}

// 16. Patterns over the first and last 2048 bytes.
bool rule16_patterns(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    // With the caller's 15000..20000 bytes this is 2047, and the two windows cannot overlap. For L
    // = 16000 they are 0..2047 and 13952..15997. A text under 2048 bytes would make L - 2048
    // negative, so the size limit in the caller has to stay above that.
    const i32 m = min_of(2047, L - 3);
    return cnts(W, '=', '[', 0, m) > 2 && cnt(W, Q, ']', 0, m) > 10 && cnt(W, ']', '.', L - 2048, L - 3) > 10 &&
           cnts(W, ')', '+', L - 2048, L - 3) > 10 && cnt(W, ']', '(', L - 2048, L - 3) > 2;
}

// 19. The content lengths of the strings whose opening quote follows a '(' at offset 1 or later.
i32 rule19_sum(const RuleContext& r) {
    // Stays 0 when no string qualifies, which fails the caller's test for more than 90% of L. The
    // sum takes contents without their quotes, so in a text of 20000 bytes the qualifying strings
    // need more than 18000 bytes between them.
    i32 sum = 0;
    // s.offset is the first byte of the content, so the opening quote is at s.offset - 1 and the
    // byte before it at s.offset - 2. In x("abc") the content starts at 3 and the '(' is at 1,
    // which adds 3. In ("abc") the '(' is at 0, so the string is left out.
    for (QuotedStringWalk s(r.W, len(r.W)); s.next();)
        if (s.offset - 2 >= 1 && is_byte(r.W, s.offset - 2, '(')) sum += s.length;
    return sum;
}

// 20. At least 21 non-empty quoted strings in W[..2048).
bool rule20_strings(const RuleContext& r) {
    // Empty strings are walked but not counted, so a run of empty pairs cannot reach the limit by
    // itself. The walk is bounded by the fixed 2048 and not by the text's length; the caller's
    // minimum of 8192 bytes keeps that bound inside W.
    i32 n = 0;
    for (QuotedStringWalk s(r.W, 2048); s.next();)
        if (s.length > 0) ++n;
    return n >= 21;
}

// 22. The quoted strings of W[..1024): their share of the 1024 bytes and their odd bytes.
bool rule22_strings(const RuleContext& r) {
    // total takes in every content length of the walk, while odd counts the bytes that belong to
    // neither the name nor the blank class. A slice that fails adds to total alone and so lowers
    // the odd share.
    i32 total = 0, odd = 0;
    for (QuotedStringWalk s(r.W, 1024); s.next();) {
        total += s.length;
        ByteSpan v{nullptr, 0};
        if (slice_n(r.W, s.offset, s.length, &v)) odd += bytes_outside(v, CHAR_NAME | CHAR_BLANK);
    }
    // The order matters when no string was found: total is then 0, the first test fails, and the
    // second, which has total as its base, is not evaluated. As an example, 200 content bytes are
    // 19% of 1024, and 60 odd bytes among them are 30%, so both tests pass.
    return pct(total, 1024) > 15 && pct(odd, total) > 25;
}

// 26. The number of quoted strings of W.
i32 quoted_count(const ByteSpan& x) {
    // Counts strings and not their bytes, and includes empty ones, unlike rule20_strings. The
    // caller sets the number against L: in a text of 3000 bytes, 120 strings are 4% and pass its
    // limit of more than 3%, whatever their lengths are.
    i32 n = 0;
    for (QuotedStringWalk s(x, len(x)); s.next();) ++n;
    return n;
}

// 27. One long quoted string in the first part of W (10..40%).
bool rule27_string(const RuleContext& r) {
    const i32 L = len(r.W);
    // Three limits must hold for the same string. In short texts the 350 bytes decide; in longer
    // ones the share does. At L = 20000 a content of 400 bytes is just 2% and fails, while 600
    // bytes is 3% and passes if it starts at, say, offset 5000, which is 25% of the text. The walk
    // goes on past strings that fail.
    for (QuotedStringWalk s(r.W, L); s.next();)
        if (s.length > 350 && pct(s.length, L) > 2 && in(pct(s.offset, L), 10, 40)) return true;
    return false;
}

// 28. Word 189 followed by '(' and a name, the same name after each later occurrence. The token
// is looked for in the 20 bytes from W[p+5], cut at the end of W.
bool rule28_calls(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    i32 p = 0;
    ByteSpan token{nullptr, 0};
    // Looks for the first occurrence whose argument gives a usable name. The loop has no condition
    // of its own: it ends by the break with token set, by running out of occurrences, by one in
    // the last bytes of W, or after three failed attempts. The margin of 10 bytes leaves room for
    // the '(' and the start of a name after the word.
    for (i32 attempts = 0;;) {
        const i32 o = r.nx(189, p);
        if (o < 0 || o > L - 10) return false;
        const i32 o2 = r.nx(189, o + 4);
        if (o2 < 0 || o2 > L - 10) return false;
        // Two occurrences less than 30 bytes apart are taken as one group and the later one is
        // used. With occurrences at 100 and 112, p becomes 112; with 100 and 200 it stays 100, and
        // 200 is left for the next search. Both loops must group in the same way, or the second
        // would compare names at other places than the first.
        p = o2 - o < 30 ? o2 : o;
        ByteSpan v{nullptr, 0};
        // The '(' is expected at p + 4 and the name from p + 5. The clipped slice allows fewer
        // than 20 bytes at the end of W, and a name of one byte is refused because it would be
        // found too easily in the later windows.
        if (is_byte(W, p + 4, '(') && slice_clipped(W, p + 5, p + 25, &v) && name(v, &token) && len(token) >= 2)
            break;
        ++attempts;
        // Moves past the occurrence just tried; without this step the next search would find the
        // same one again and use up the attempts.
        p += 4;
        if (attempts >= 3) return false;
    }
    p += 4;
    i32 passes = 0, hits = 0;
    // Checks up to 10 further groups against token. Running out of occurrences ends the loop
    // without counting a pass, so a shortage of groups does not count against the text. If there
    // is no later group, both counters stay 0 and the comparison after the loop holds.
    for (i32 round = 0; round < 10; ++round) {
        const i32 o = r.nx(189, p);
        if (o < 0) break;
        const i32 o2 = r.nx(189, o + 4);
        if (o2 < 0) break;
        p = o2 - o < 30 ? o2 : o;
        ByteSpan v{nullptr, 0};
        // Here the window is a fixed 10 bytes from p + 5, so the whole token has to fit inside it.
        // A group within the last 20 bytes of W gets no hit but is still counted as a pass, which
        // makes the final equality fail.
        if (p + 20 < L && slice_n(W, p + 5, 10, &v) && found(r.find_bytes(v, token.data, len(token)))) ++hits;
        ++passes;
        p += 4;
    }
    // One group without the name is enough to fail, since hits can then no longer catch up with
    // passes. Eight groups need eight hits.
    return hits == passes && r.topcount() > L / 4;
}

// 29. Steps 1-5 after the word tests.
bool rule29_gap(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    if (!((r.has(98) && found(r.seq(80, 0, {1539, 98, 168}))) ||
          (cin(r, 503, 1, 4) && (found(r.seq(30, 0, {701, 503})) || found(r.seq(50, 0, {503, 1260}))))))
        return false;
    // Walks neighbouring pairs of occurrences until one gap lies within L / 6..L / 2. For L =
    // 24000 that is 4000..12000. x and y keep the ends of the accepted gap for the slice further
    // down, so they must not be advanced after the break.
    i32 x = r.nx(1501), y = -1, gap = 0;
    while (x >= 0) {
        y = r.nx(1501, x + 1);
        if (y < 0) return false;
        if (in(y - x, L / 6, L / 2)) {
            gap = y - x;
            break;
        }
        x = y;
    }
    // Covers a text with no occurrence at all, where the loop body did not run. The comparison is
    // strict while the one in the loop includes its lower end, so at L = 24000 a gap of exactly
    // 4000 leaves the loop and is turned down here.
    if (x < 0 || !(gap > L / 6)) return false;
    if ((r.has(1252) && r.has(139) && r.has(1441) && r.has(393)) || (r.has(139) && r.has(29) && r.has(189)))
        return true;
    // Reached when neither group of words was complete; the bytes of the gap itself then decide.
    // The slice runs from the start of the first occurrence up to the start of the second.
    ByteSpan v{nullptr, 0};
    if (!(x > 0 && slice(W, x, y, &v))) return false;
    const i32 odd = bytes_outside(v, CHAR_DIGIT | CHAR_LETTER | CHAR_BLANK);
    // Two limits on bytes that are not digits, letters or blanks. Up to a gap of 8000 the share is
    // the tighter one: a gap of 4800 allows fewer than 60. Beyond 8000, where gap / 80 passes 100,
    // the fixed limit takes over.
    return odd < 100 && odd < gap / 80;
}

// 34. Some quoted string of W longer than 45 bytes.
bool long_string(const RuleContext& r, i32 over) {
    for (QuotedStringWalk s(r.W, len(r.W)); s.next();)
        if (s.length > over) return true;
    return false;
}

// 38. Two- and three-digit character codes after word 236, decoded into a cleared 32-byte
// buffer; numbers with a leading '0' or of one digit are passed byte by byte.
bool rule38_codes(const RuleContext& r, i32 g) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    // The decoded bytes stay in this local buffer, and the span built over it later is used only
    // before the function returns. The loop's n < 32 is what keeps the writes inside it.
    u8 b[32] = {};
    i32 n = 0;
    // Starts 13 bytes after the start of word 236 and reads no further than offset 199, so with
    // the caller's g below 30 at least 157 positions are open. i + 3 < L keeps the longest form,
    // three digits and a comma, inside the text.
    for (i32 i = g + 13; i < 200 && i + 3 < L && n < 32;) {
        const i32 before = byte_at(W, i - 1);
        const i32 c0 = byte_at(W, i);
        // A number counts only when it starts right after a blank, '(' or ','. Otherwise the tail
        // of a longer number would be read as a number of its own: in 1105, the 105 follows a
        // digit and is passed over.
        if ((before == ' ' || before == '(' || before == ',') && c0 >= '1' && c0 <= '9' && is_digit_at(W, i + 1)) {
            i32 v = -1, length = 0;
            // The comma belongs to the form. In (72,105,9 the 72 takes three bytes with its comma
            // and gives 'H', then 105 takes four and gives 'i', its start being accepted because
            // the byte before it is the comma just passed. A last number followed by ')' leaves
            // length at 0 and is not decoded.
            if (is_byte(W, i + 2, ',')) {
                v = 10 * (c0 - '0') + (byte_at(W, i + 1) - '0');
                length = 3;
            } else if (is_digit_at(W, i + 2) && is_byte(W, i + 3, ',')) {
                v = 100 * (c0 - '0') + 10 * (byte_at(W, i + 1) - '0') + (byte_at(W, i + 2) - '0');
                length = 4;
            }
            if (length) {
                // A value outside the printable range ends the decoding but keeps what is already
                // in the buffer, so the word tests below still run on the first part of the list.
                if (v < 32 || v > 126) break;
                b[n++] = static_cast<u8>(v);
                i += length;
                continue;
            }
        }
        ++i;
    }
    if (n == 0) return false;
    const ByteSpan decoded{b, static_cast<u32>(n)};
    // All three words have to be in the same decoded run of at most 32 bytes; their order is not
    // tested.
    return found(r.wfind(decoded, 189)) && found(r.wfind(decoded, 168)) && found(r.wfind(decoded, 1501));
}

// ---- Rules 39-84 -------------------------------------------------------------------------------

// 39. The letters, digits, '+' and '/' of the first double-quoted string after a + 4, up to b.
i32 rule39_count(const ByteSpan& w, i32 a, i32 b) {
    // The caller compares the result with k = b - a and wants it within k - 50..k. For k = 3000 at
    // least 2950 bytes must be of the counted kinds, so one string has to fill nearly the whole
    // stretch and leaves 50 bytes for the start, the quotes and everything else.
    i32 n = 0;
    bool inside = false;
    for (i32 i = a + 4; i < b; ++i) {
        const i32 c = byte_at(w, i);
        if (c < 0) break;
        if (!inside) {
            // The quote is tested before the distance, so an opening quote at a + 101 is still
            // accepted; any other byte there gives up with a count of 0. A single quote does not
            // open a string here.
            if (c == 0x22)
                inside = true;
            else if (i > a + 100)
                break;
        } else {
            // The first closing quote ends the count. Nothing after it is added, so a value split
            // over several strings gives the length of its first piece only.
            if (c == 0x22) break;
            if (c == '+' || c == '/' || char_is(static_cast<u8>(c), CHAR_DIGIT | CHAR_LETTER)) ++n;
        }
    }
    return n;
}

// 40. The first script record's text is 401..799 bytes.
bool rule40_first_script(const RuleContext& r) {
    HtmlScript* s = doc_script_first(r.D);
    ByteSpan t{nullptr, 0};
    // The tests run from left to right so that the text is not asked for without a record, and its
    // length is not read unless the text was obtained. A first script with no text or the wrong
    // size gives false; later scripts are not looked at.
    return s && doc_script_text(r.D, s, &t) && in(len(t), 401, 799);
}

// 41. The first inline script start tag (of the first 15) with a 200..500-byte text holding word
// 1444 decides: more than half of its first L - 1 bytes are hex digits ('\' 'x' counts once).
bool rule41_hex_script(const RuleContext& r) {
    // Counts start tags before the other tests, so scripts with a src or without text also use up
    // the 15. This limits the work on pages with many scripts.
    i32 starts = 0;
    for (HtmlNode* e = r.first(TAG_SCRIPT); e && starts < 15; e = r.tnext(e)) {
        if (r.node_type(e) != NODE_START_TAG) continue;
        ++starts;
        if (r.attr(e, ATTRIBUTE_SRC)) continue;
        ByteSpan x{nullptr, 0};
        if (!r.text(e, &x)) continue;
        const i32 L = len(x);
        if (!in(L, 200, 500) || !found(r.wfind(x, 1444))) continue;
        i32 n = 0;
        // Stops one byte early so that x.data[i + 1] exists; the last byte is therefore not
        // examined as a digit of its own.
        for (i32 i = 0; i < L - 1; ++i) {
            if (x.data[i] == '\\' && x.data[i + 1] == 'x') {
                // The backslash and the 'x' count as one together, and the extra step moves past
                // the 'x'. An escape such as \x41 gives three counts for four bytes, so a text of
                // 400 bytes made of escapes reaches about 300 and passes the limit of 200. Plain
                // words score lower, as only some of their letters are hex digits.
                ++n;
                ++i;
            } else if (char_is(x.data[i], CHAR_HEX)) {
                ++n;
            }
        }
        return n > L / 2;
    }
    return false;
}

// 52. A quoted 'a' between b and e.
bool quoted_a(const ByteSpan& w, i32 b, i32 e) {
    // A negative b is raised to 0. e limits the opening quote alone, so the closing one may lie
    // just past it, while k + 2 < len(w) keeps all three bytes inside the span. The two quotes
    // need not be the same character.
    for (i32 k = max_of(b, 0); k < e && k + 2 < len(w); ++k)
        if ((w.data[k] == 0x27 || w.data[k] == 0x22) && w.data[k + 1] == 'a' &&
            (w.data[k + 2] == 0x27 || w.data[k + 2] == 0x22))
            return true;
    return false;
}

// 74. Among the first 10 script elements, an empty start tag whose src is a 51..149-byte URL
// with extension id 3 and holds word 23 well before its end.
bool rule74_script_src(const RuleContext& r) {
    // Limits the walk by elements of any node type, so closing tags use up part of the 10 when the
    // walk yields them.
    i32 walked = 0;
    for (HtmlNode* e = r.first(TAG_SCRIPT); e && walked < 10; e = r.tnext(e)) {
        ++walked;
        if (r.node_type(e) != NODE_START_TAG || r.child(e)) continue;
        HtmlAttribute* a = r.attr(e, ATTRIBUTE_SRC);
        ByteSpan v{nullptr, 0};
        if (!a || !value_of(r, e, ATTRIBUTE_SRC, &v)) continue;
        HtmlUrl* u = r.url(a);
        const ByteSpan* ut = u ? doc_url_text(u) : nullptr;
        if (!u || doc_url_extension_id(u) != 3 || !ut || !in(len(ut), 51, 149)) continue;
        // wseek takes the span by address and moves its start to the word it finds, so len(v) is
        // then what remains from there to the end of the attribute. For a URL of 100 bytes more
        // than 25 must remain, which turns down a word that stands near the end.
        if (r.wseek(&v, 23) && len(v) > len(ut) / 4) return true;
    }
    return false;
}

// 76. Steps 1-3: a gap of 400..8192 bytes between occurrences of 1501 before m, and a hex run
// from 20 bytes after its start ending in a single quote less than 10 bytes before x.
bool rule76_hex_run(const RuleContext& r, i32 m) {
    const ByteSpan& W = r.W;
    // The search opens up to 1024 bytes before m, and prev starts at that same offset although no
    // occurrence need be there. The first gap is thus measured from the window's edge: for m =
    // 3000 the window opens at 1976, and an occurrence at 2500 gives a gap of 524, which is
    // accepted. Only the start of each search is held below m; the occurrence found may lie beyond
    // it.
    i32 e = m > 1024 ? m - 1024 : 0;
    i32 prev = e;
    i32 x = -1;
    for (;;) {
        if (e >= m) return false;
        x = r.nx(1501, e);
        if (x < 0) return false;
        if (in(x - prev, 400, 8192)) break;
        prev = x;
        e = x + 1;
    }
    // The run must reach from 20 bytes after prev almost up to x without any other byte. With prev
    // = 1976 and x = 2500 it starts at 1996, and the single quote that ends it has to be at
    // 2491..2499. A run that reaches x without a stop byte fails.
    i32 i = prev + 20;
    if (!(i < x)) return false;
    while (i < x && byte_is(W, i, CHAR_HEX)) ++i;
    if (i >= x) return false;
    return byte_at(W, i) == 0x27 && x - i < 10;
}

// 79. Up to lim whole-word occurrences of 189 after offset 2048, each tried against a chain of
// words before it.
bool rule79_walk(const RuleContext& r) {
    const ByteSpan& W = r.W;
    // Each try does several word searches, so their number is bounded by the count of the word and
    // by 20.
    const i32 lim = min_of(r.c(189), 20);
    // Starting at 2049 also keeps the windows that begin at x - 1024 at offset 1025 or later. The
    // loop header advances both tries and x, so a continue below moves on to the next occurrence
    // and cannot repeat the same one.
    i32 x = r.dl(189, 2049, W, 3);
    for (i32 tries = 0; tries < lim && x >= 0; ++tries, x = r.dl(189, x + 1, W, 3)) {
        if (!(r.c(512, x - 1024, x) > 2 && r.c(236, x - 1024, x) > 1)) continue;
        // s is carried from one chain to the next. The first chain has to lie beyond offset 3000,
        // because the 3000 bytes before it are then taken as a slice: more than 2000 of them must
        // be letters, and word 1501 must be absent from the first 2000 of them.
        i32 s = r.seq(300, x - 1024, {1031, 512, 1285, 512, 1285});
        ByteSpan v{nullptr, 0};
        if (!(s >= 0 && s > 3000 && slice(W, s - 3000, s, &v) && letters(v) > 2000 && r.no(1501, s - 3000, s - 1000)))
            continue;
        // This chain and the next start from the offset the one before returned, so their order in
        // the text is fixed. The end of the last must fall less than 20 bytes before x, which ties
        // the whole series to this one occurrence.
        if (!found(s = r.seq(200, s, {236, 491}))) continue;
        if (!found(s = r.seq(200, s, {1031, 298, 656, 1285, 491}))) continue;
        if (s < x && x - s < 20) return true;
    }
    return false;
}

// 81. A marker script (src with 1117 then 594) followed within two start tags by a script with
// 1117, 1477, 150 in its src; then a stylesheet-like link shortly before the marker. A walk that
// runs out of tags before its end ends the rule.
bool rule81_walks(const RuleContext& r) {
    // k counts start tags, including those without a src, and km keeps its value at the marker. If
    // the marker is the third start tag, the second script has to be the fourth or fifth. o is the
    // marker's offset in the text and is needed again by the link walk.
    i32 k = 0, km = 0, o = -1;
    bool marked = false, ended = false;
    for (HtmlNode* e = r.first(TAG_SCRIPT); e && k < 10 && !ended; e = r.tnext(e)) {
        if (r.node_type(e) != NODE_START_TAG) continue;
        ++k;
        ByteSpan v{nullptr, 0};
        if (!value_of(r, e, ATTRIBUTE_SRC, &v)) continue;
        // The first script that fits becomes the marker and is not replaced later. The else branch
        // belongs to the scripts after it, so one element cannot serve as both. Each wseek goes on
        // in the same span, which puts the words of a src in the order written.
        if (!marked) {
            if (r.wseek(&v, 1117) && r.wseek(&v, 594)) {
                marked = true;
                o = r.off(e);
                km = k;
            }
        } else if (r.wseek(&v, 1117) && r.wseek(&v, 1477) && r.wseek(&v, 150) && in(k - km, 1, 2)) {
            ended = true;
        }
    }
    // Without both scripts there is nothing to measure the link against. An o that is negative or
    // 0 is refused too, as no link could start before it.
    if (!ended || !(o > 0)) return false;
    i32 starts = 0;
    for (HtmlNode* e = r.first(TAG_LINK); e && starts < 10; e = r.tnext(e)) {
        if (r.node_type(e) != NODE_START_TAG) continue;
        ++starts;
        // Fresh spans for each link: the seeks below shorten them, and both attributes have to be
        // present and not empty before any word is looked for.
        ByteSpan rel{nullptr, 0}, href{nullptr, 0};
        if (!value_of(r, e, ATTRIBUTE_REL, &rel) || !value_of(r, e, ATTRIBUTE_HREF, &href)) continue;
        if (!(r.wseek(&rel, 531) && r.wseek(&rel, 1617))) continue;
        if (!(r.wseek(&href, 1327) && r.wseek(&href, 531) && r.wseek(&href, 511) && r.wseek(&href, 1617))) continue;
        const i32 t = r.off(e);
        // The first link whose two attributes fit decides, even if a later one would be nearer.
        // With the marker at 1500 its offset has to be 1301..1499.
        return t < o && o - t < 200;
    }
    return false;
}

// 82. Up to 20 passes over the occurrences of 1501 from q: the ';' bytes before each close one.
bool rule82_passes(const RuleContext& r, i32 q) {
    // The two totals are compared at the end and not pair by pair. A pass over a distant pair adds
    // nothing to semis, so the result fails unless another pass found more than one ';'. When
    // nothing follows q, both are 0 and the result is true.
    i32 passes = 0, semis = 0;
    for (i32 y; passes < 20 && (y = r.nx(1501, q + 1)) >= 0; q = y) {
        ByteSpan v{nullptr, 0};
        // Looks at the three bytes right before y. The distance and word 168 are tested over the
        // whole stretch from q, and a stretch of 1024 bytes or more, or one with two or more
        // occurrences of 168, is still counted as a pass below.
        if (y - q < 1024 && r.c(168, q, y) < 2 && slice(r.W, y - 3, y, &v)) semis += byte_count(v, ';');
        ++passes;
    }
    return semis == passes;
}

// 83. Steps 1-5 from the first occurrence u of word 1463.
bool rule83_steps(const RuleContext& r, i32 u) {
    const ByteSpan& W = r.W;
    const i32 L = len(W);
    // The caller has required u < L - 2048, so e stays inside the text. e also serves as the
    // starting value of w, where it means that no '{' was found before it.
    const i32 e = u + 1024;
    // 1. The first '{' from u before e, and the last ')' ? ')' before it.
    i32 w = e, rp = 0;
    for (i32 i = u; i < e && i < L; ++i) {
        if (W.data[i] == '{') {
            w = i;
            break;
        }
        // rp stays 0 when the pattern does not occur; 0 cannot be a real position because u is at
        // least L / 20. The byte between the two ')' is free.
        if (W.data[i] == ')' && is_byte(W, i + 2, ')')) rp = i;
    }
    // 2, 3.
    if (!(w == e || (rp > 0 && w - rp < 120))) {
        // Distances from u to the '{' fall into three ranges. Above 200, the word 1463 has to come
        // again far away: for L = 20000, more than 2000 bytes after u. Below 100, the stretch from
        // the brace up to e is examined instead. From 100 to 200 the rule fails. This whole part
        // is skipped when there is no brace or when rp lies less than 120 bytes before it.
        if (w - u > 200) {
            const i32 y = r.nx(1463, w);
            if (!(y >= 0 && y - u > L / 10)) return false;
        } else if (w - u < 100) {
            // The brace must stay open up to e, since no '}' is allowed there, and fewer than 100
            // of the bytes may be anything but letters. For u = 5000 and a brace at 5060 the slice
            // covers 5060..6023.
            ByteSpan v{nullptr, 0};
            if (!(r.count_in(701, w, 0, 1, 4) && r.dl(701, w, W, 3) >= 0 && slice(W, w, e, &v) &&
                  byte_count(v, '}') == 0 && bytes_outside(v, CHAR_LETTER) < 100))
                return false;
        } else {
            return false;
        }
    }
    // 4.
    if (r.count_from(168, u) > 2) return false;
    // Ties the number of opening braces to the number of occurrences of word 168, with one missing
    // or three extra allowed: for n = 4 the text must have 3..7. A text without the word or
    // without braces fails before the range is looked at.
    const i32 n = r.c(168);
    if (!(n > 0 && r.H['{'] > 0 && in(r.H['{'], n - 1, n + 3))) return false;
    // 5.
    if (r.c(154, 0, e) == 1 || r.has(168, u, u + 100) || found(r.seq(20, 0, {168, 1501}))) return true;
    // Reached when none of the three shortcuts above applied. The first '}' from the left decides,
    // so the test means that the last 100 bytes have no '}' before the final nine. A brace at L -
    // 40 fails the rule even if another one ends the text.
    for (i32 i = max_of(L - 100, 0); i < L; ++i)
        if (W.data[i] == '}') return L - i < 10;
    return false;
}

// 84. Of the (at most 20) gaps between the first occurrences of 1501, fewer than 5 fall outside
// 40..200.
bool rule84_gaps(const RuleContext& r) {
    // The limit of 5 is fixed and does not shrink with the number of gaps: with four gaps or fewer
    // the result is true whatever their sizes. The caller guards against that by wanting more than
    // 20 times as many occurrences before its offset a as after it, for instance more than 60 when
    // 3 follow.
    i32 x = r.nx(1501), outside = 0;
    for (i32 gaps = 0; x >= 0 && gaps < 20; ++gaps) {
        const i32 y = r.nx(1501, x + 1);
        if (y < 0) break;
        if (!in(y - x, 40, 200)) ++outside;
        x = y;
    }
    return outside < 5;
}

// A '}' in the last 10 bytes of W.
bool closes_near_end(const ByteSpan& w) {
    ByteSpan v{nullptr, 0};
    // The length is cut to that of w, so a shorter text is examined whole. Rules 83 and 84 use
    // this together with equal counts of '{' and '}', which the histogram gives without saying
    // where the braces are.
    return slice_tail(w, min_of(10, len(w)), &v) && byte_count(v, '}') > 0;
}

}  // namespace

// In most tests report() closes the condition and the return follows at once. When report() gives
// false the condition as a whole is false and control falls through to the next test, so a
// suppressed report costs nothing but the search. Tests are not exclusive, and their order decides
// which number is reported when several fit: moving one can change the result for the same text.
Status rules_common_set4(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    TextCounts f{0, 0, 0};
    // Offsets and shares in the tests come from other members of the context; these three values
    // are read once here and reused by all the tests below.
    f.digits = r.F(15011);
    f.letters = r.F(15010);
    f.punct = r.F(15012);
    // A status other than zero is returned as it is, before any test has run and without a report.
    // Everything after this line may rely on what the two flags ask for.
    if (Status s = r.require(RULE_NEEDS_COMMON | RULE_NEEDS_PUNCTUATION)) return s;
    const ByteSpan& W = r.W;
    // Fractions of L use integer division and scale the limits with the text. In rule 18, L =
    // 18000 asks for 1000..1800 punctuation bytes, 1500..2250 digits and 6000..9000 bytes between
    // the two occurrences of word 154. Rule 62 goes further and picks one of two sets of P limits,
    // depending on whether L is above 8192.
    const i32 L = len(W);
    // Most tests want T to be at least as long as W and longer by a small amount at most, through
    // tnear(). Where the difference itself is part of the test, TL is compared directly: rule 61
    // pairs 10000..15000 bytes of W with 30000..60000 of T.
    const i32 TL = len(r.T);
    // The base for shares of the histogram and of the text features, while P values are set
    // against L. Tests that take a per mille of L0 check L0 > 0 first. Shares can also be set
    // against each other: in rule 38, commas at 25% call for digits above 50%.
    const i32 L0 = r.L0;
    // Most tests want very few elements, typically fewer than 10, and so apply to bare script
    // text. Rules 40 and 41 ask for more than 10 and apply to pages.
    const i32 E = r.elements();
    // Read once because many of the later tests use it. Rule 52 needs the element; the tests with
    // !html are closed to any document that has it.
    const bool html = r.present(TAG_HTML);
    // Shared by all the tests and left unset here. A test has to assign a variable in its own
    // chain before reading it, since the value may be left over from an earlier one. The order of
    // the && terms is thus part of the logic: a search result is checked against 0 before it
    // serves as a start or in a difference. Rule 14 moves a through five searches, each starting
    // at the last match, which makes the words appear in that order.
    i32 a, b, d, e, g, k, m, n, o, s, u, x, y, z;

    // 1.
    if (in(L, 30000, 40000) && tnear(r, 500) && E < 10 && (r.has(507) || r.has(322)) && r.has(1174) &&
        r.has(1376) && cin(r, 236, 1, 2) && cin(r, 206, 1, 3) && cin(r, 135, 1, 5) && cin(r, 134, 2, 4) &&
        cin(r, 21, 5, 15) && cin(r, 491, 10, 30) && cin(r, 1031, 15, 40) && cin(r, 1501, 50, 150) &&
        r.c1561_298(W) < 5 && pct(f.punct, L0) < 10 && r.report(60187, 31))
        return r.status;
    // 2.
    if (in(L, 15000, 25000) && tnear(r, 500) && E < 10 && pct(f.digits, L0) > 10 && pct(r.H['('], L0) > 3 &&
        pct(r.H['+'], L0) > 2 && r.has(236) && r.c(1031, 0, 1024) > 15 && r.c(491, 0, 1024) > 15 &&
        r.count_from(1501, L - 1024) > 10 && cin(r, 135, 6, 9) && r.c(1174) == 2 && r.c1561_298(W) == 2 &&
        r.Pfill() && r.P(1) > 20 && r.P(5) > 15 && per_mille(r.P(8), L) > 14 && r.P(9) > 10 && r.P(10) > 10 &&
        per_mille(r.P(12), L) > 9 && r.P(13) > 20 && per_mille(r.P(18), L) > 1 && r.P(19) > 10 &&
        r.report(60188, 31))
        return r.status;
    // 3.
    if (in(L, 10000, 16000) && tnear(r, 500) && E < 10 && r.has_all({1263, 1174, 116, 783, 21}) &&
        (r.has(1353) || r.has(98)) && (r.has(503) || r.has(689)) && cin(r, 135, 1, 5) && cin(r, 1031, 10, 30) &&
        cin(r, 491, 10, 30) && cin(r, 1501, 150, 300) && r.report(60189, 31))
        return r.status;
    // 4.
    if (in(L, 1024, 4096) && r.c(1031) == 1 && cin(r, 1444, 1, 3) && cin(r, 1561, 3, 5) &&
        r.c(1065) < (n = r.c(1561)) && (a = r.nx(1031)) >= 0 && a < 100 &&
        (b = r.seq(200, a, {298, 656, 491, 1501})) >= 0 && b - a > L / 2 &&
        (e = r.seq(150, a, {1444, 1501, 1501, 1501})) >= 0 && e > b && e > L - 400 &&
        r.count_from(1501, e + 1) < 3 && f.digits < f.punct && f.digits < L / 8 && r.report(20342, 27))
        return r.status;
    // 5.
    if (in(L, 4000, 6000) && tnear(r, 100) && E < 10 &&
        r.has_all({1174, 170, 164, 15, 1347, 1179, 689, 829, 393, 1285, 324, 1012, 116, 716, 980, 1646}) &&
        cin(r, 503, 1, 3) && cin(r, 1410, 1, 3) && cin(r, 853, 1, 3) && cin(r, 491, 1, 5) && cin(r, 135, 2, 10) &&
        cin(r, 168, 1, 5) && cin(r, 1501, 10, 30) && r.report(60193, 31))
        return r.status;
    // 6.
    if (in(L, 2000, 4000) && tnear(r, 100) && E < 10 &&
        r.has_all({1174, 164, 1696, 1208, 15, 1410, 1179, 800, 87, 120, 324, 1659, 1012, 116, 716, 980, 151, 1646,
                   1571}) &&
        cin(r, 168, 1, 5) && cin(r, 530, 50, 150) && r.report(60194, 31))
        return r.status;
    // 7.
    if (in(L, 1000, 2000) && tnear(r, 100) && E < 10 &&
        r.has_all({1174, 170, 164, 1696, 1208, 15, 1578, 931, 1179, 800, 87, 324, 1659, 1012, 716, 980, 151, 1646}) &&
        r.report(60195, 31))
        return r.status;
    // 10.
    if (in(L, 10000, 20000) && tnear(r, 100) && E < 10 && cin(r, 1174, 1, 3) && cin(r, 168, 1, 3) &&
        cin(r, 189, 1, 3) && cin(r, 1501, 10, 30) && r.c843_70(W) < 5 && r.c1561_298(W) > 0 && r.Pfill() &&
        r.P(5) > 2 && r.P(18) > 5 && r.P(24) > 5 && rule10_string(r) && r.report(60196, 31))
        return r.status;
    // 8.
    if (in(L, 2000, 4000) && tnear(r, 100) && E < 10 && r.has_all({382, 324, 1012, 1179, 393, 1659}) &&
        cin(r, 135, 3, 7) && cin(r, 491, 1, 5) && cin(r, 168, 2, 6) && cin(r, 236, 1, 3) && r.Pfill() &&
        r.P(8) >= 10 && r.P(11) >= 10 && r.P(13) >= 7 && r.P(25) >= 1 && r.report(60197, 31))
        return r.status;
    // 9.
    if (in(L, 10000, 20000) && tnear(r, 200) && E < 10 && (r.has(1451) || r.has(916)) &&
        (r.has(134) || r.has(236)) && (r.has(1179) || r.has(1012)) && (r.has(800) || r.has(120)) &&
        (r.has(1134) || r.has(1659)) && (r.has(1282) || r.has(116)) && cin(r, 701, 1, 10) && cin(r, 491, 2, 10) &&
        cin(r, 168, 5, 10) && cin(r, 135, 5, 20) && cin(r, 1501, 25, 50) && r.has(1174) && r.Pfill() &&
        r.P(5) > 10 && r.P(6) > 10 && r.P(12) > 10 && r.P(13) > 10 && r.P(15) > 2 && r.report(60198, 31))
        return r.status;
    // 11.
    if (in(L, 4096, 10240) && tnear(r, 100) && E < 10 && L0 > 0 && per_mille(r.H['['], L0) > 10 &&
        per_mille(r.H['+'], L0) > 5 && (a = r.seq(5, 100, {135, 168})) >= 0 && a > L / 2 && cin(r, 168, 1, 4) &&
        cin(r, 135, 4, 8) && cin(r, 1501, 100, 200) && r.c843_70(W) < 5 && r.c1561_298(W) < 3 &&
        rule11_patterns(r, a) && r.report(60199, 31))
        return r.status;
    // 12.
    if (in(L, 6000, 20000) && tnear(r, 100) && E < 10 && r.has(1174) && r.c(916) == 1 && r.c(116) == 1 &&
        r.c(689) == 1 && r.c(1282) == 1 && r.c(120) == 1 && r.c(980) == 1 && r.c(800) == 1 && r.c(503) == 2 &&
        r.c(1174) == 2 && cin(r, 135, 1, 5) && cin(r, 783, 1, 10) && cin(r, 1353, 1, 10) && cin(r, 1315, 1, 15) &&
        cin(r, 1065, 1, 25) && cin(r, 841, 2, 15) && cin(r, 1263, 2, 50) && cin(r, 21, 2, 100) &&
        cin(r, 168, 5, 50) && cin(r, 491, 5, 50) && cin(r, 1501, 25, 250) && r.c1561_298(W) == 1 &&
        r.report(60200, 31))
        return r.status;
    // 13.
    if (in(L, 20000, 28000) && tnear(r, 200) && E < 10 && r.has_all({236, 134, 818, 1451, 1332}) &&
        cin(r, 98, 1, 3) && cin(r, 1353, 1, 3) && cin(r, 116, 1, 3) && cin(r, 1263, 1, 5) && cin(r, 468, 1, 5) &&
        cin(r, 1282, 1, 5) && cin(r, 236, 1, 5) && cin(r, 503, 1, 5) && cin(r, 1451, 1, 5) && cin(r, 189, 1, 5) &&
        cin(r, 75, 1, 5) && cin(r, 818, 1, 5) && cin(r, 134, 2, 6) && cin(r, 1065, 2, 8) && cin(r, 1332, 2, 8) &&
        cin(r, 135, 5, 20) && cin(r, 841, 5, 20) && cin(r, 491, 10, 25) && cin(r, 1187, 10, 25) &&
        cin(r, 168, 25, 50) && cin(r, 1501, 50, 100) && r.report(60201, 31))
        return r.status;
    // 15.
    if (in(L, 10000, 60000) && tnear(r, 500) && E < 10 && found(r.seq(20, 0, {491, 135, 168})) &&
        r.c(1172) == 1 && r.c(75) == 1 && r.c(236) == 1 && cin(r, 135, 1, 4) && cin(r, 491, 2, 6) &&
        cin(r, 168, 3, 7) && rule15_string(r) && r.report(60202, 31))
        return r.status;
    // 14.
    if (in(L, 500, 1500) && tnear(r, 50) && E < 10 && found(r.seq(10, 0, {468, 1327})) && (a = r.nx(1282)) >= 0 &&
        (a = r.nx(1646, a)) >= 0 && (a = r.nx(189, a)) >= 0 && (a = r.nx(1668, a)) >= 0 &&
        (a = r.nx(1451, a)) >= 0 && r.nx(916, a) >= 0 && r.c843_70(W) == 1 && r.c1561_298(W) == 1 &&
        r.report(60203, 31))
        return r.status;
    // 16.
    if (in(L, 15000, 20000) && tnear(r, 100) && E < 10 && L0 > 0 && per_mille(squares(r), L0) > 15 &&
        per_mille(parens(r), L0) > 15 && found(r.seq(5, 0, {135, 168})) && cin(r, 135, 1, 5) && cin(r, 168, 1, 5) &&
        cin(r, 1501, 20, 60) && r.c843_70(W) < 5 && r.c1561_298(W) < 5 && rule16_patterns(r) && r.Pfill() &&
        r.P(5) > 5 && r.P(9) > 10 && r.P(11) > 5 && pct(r.P(7), L) > 5 && per_mille(r.P(8), L) > 2 &&
        per_mille(r.P(12), L) > 2 && r.report(60204, 31))
        return r.status;
    // 17.
    if (in(L, 400, 2048) && E < 10 && r.scripts() <= 1 && (a = r.nx(468)) >= 0 && (b = r.nx(1702)) >= 0 &&
        b - a > L - 50 && (k = r.seq(10, a, {298, 1501})) >= 0 && (k = r.nx(1685, k)) >= 0 &&
        r.count_in(298, a, k, 1, 3) && r.has(1327, a, b) && r.c(393, a, b) == 1 && r.c(1646, a, b) == 1 &&
        (e = r.seq(150, k, {324, 189, 1451, 916})) >= 0 && e < b && r.report(20348, 27))
        return r.status;
    // 18.
    if (in(L, 16384, 32768) && (d = r.nx(1387)) >= 0 && d < L / 10 && (k = r.nx(1501, d)) >= 0 &&
        in(k - d, 300, 700) && cin(r, 1561, 4, 7) && !r.has_from(1561, L / 4) && cin(r, 503, 3, 5) &&
        r.count_from(1702, L / 2) == 1 && r.c(1525) == 1 && (u = r.nx(154, d)) >= 0 && (x = r.nx(154, u + 10)) >= 0 &&
        in(x - u, L / 3, L / 2) && in(f.punct, L / 18, L / 10) && in(f.digits, L / 12, L / 8) && u + 2048 < L) {
        // A block of its own because the slice needs a variable. The gate has already checked u +
        // 2048 < L, so the 1024 bytes lie inside the text. If a blank byte is found or the report
        // is suppressed, control goes on to rule 19.
        ByteSpan v{nullptr, 0};
        // 18. (no blank byte in W[u+1024..u+2048))
        if (slice(W, u + 1024, u + 2048, &v) && bytes_of_class(v, CHAR_BLANK) == 0 && r.report(20355, 27))
            return r.status;
    }
    // 19.
    if (in(L, 10000, 40000) && in(TL, L, L + 1500) && r.scripts() < 2 && E < 10 && r.has_all({189, 1451, 916}) &&
        found(r.seq(5, 0, {135, 168})) && cin(r, 168, 1, 10) && cin(r, 1501, 1, 50) && cin(r, 491, 1, 10) &&
        cin(r, 135, 1, 10) && r.c843_70(W) < 5 && r.c1561_298(W) < 2 && pct(rule19_sum(r), L) > 90 && r.Pfill() &&
        r.P(2) > 0 && r.P(11) > 0 && r.P(13) > 0 && r.P(26) > 30 && r.report(60205, 31))
        return r.status;
    // 20.
    if (in(L, 8192, 16384) && tnear(r, 100) && E < 10 && pct(parens(r), L) > 2 && pct(quotes(r), L) > 0 &&
        r.c(168, 0, 2048) > 20 && r.c(491, 0, 2048) > 20 && cin(r, 135, 1, 5) && r.c843_70(W) < 5 &&
        r.c1561_298(W) < 2 && cnt(W, ']', '(', L - 500, L - 2) > 5 && rule20_strings(r) && r.Pfill() &&
        r.P(5) > 0 && r.P(6) > 0 && r.P(7) > 0 && r.P(9) > 0 && r.P(11) > 0 && r.P(14) > 0 && r.P(17) > 0 &&
        r.P(19) > 0 && r.P(8) > 20 && per_mille(r.P(8), L) > 5 && r.report(60206, 31))
        return r.status;
    // 21.
    if (in(L, 5000, 25000) && tnear(r, 100) && E < 10 && pct(parens(r), L) > 2 && (a = r.nx(134)) >= 0 &&
        in(a, 1024, 3072) && (b = r.nx(1376)) >= 0 && b > L - 1024 &&
        r.has_all({1174, 1282, 206, 818, 164, 324, 1012, 1179}) && cin(r, 491, 1, 5) && cin(r, 134, 1, 10) &&
        cin(r, 168, 1, 10) && cin(r, 236, 5, 10) && cin(r, 135, 5, 10) && cin(r, 1501, 20, 100) && r.Pfill() &&
        r.P(0) > 10 && r.P(8) > 20 && r.P(11) > 20 && r.P(14) > 10 && r.P(18) > 20 && r.report(60207, 31))
        return r.status;
    // 22.
    if (in(L, 10000, 30000) && tnear(r, 100) && E < 10 && pct(r.H['='], L0) > 1 && pct(quotes(r), L0) > 2 &&
        (a = r.delim(382, 0, 3)) >= 0 && r.has_all({1282, 1174, 116, 1353, 1263, 21}) &&
        r.count_from(1501, L - 1024) > 15 && cin(r, 135, 1, 10) && cin(r, 491, 5, 25) && cin(r, 168, 5, 25) &&
        cnt(W, '+', NONE, a, min_of(a + 499, L - 1)) > 25 && rule22_strings(r) && r.report(60208, 31))
        return r.status;
    // 23. (no element test)
    if (in(L, 801, 1199) && in(TL, L, L + 200) && (a = r.nx(914)) >= 0 && a < 30 &&
        (found(r.seq(100, 0, {914, 1696, 516})) || found(r.seq(100, 0, {914, 1696, 1586})) ||
         found(r.seq(100, 0, {914, 236, 1696}))) &&
        found(r.seq(80, 0, {16, 1468, 1262})) && r.has_all({168, 1179, 1012}) &&
        (r.has_from(547, L - 30) || r.has_from(1368, L - 30)) &&
        (found(r.find_bytes(W, ".vbe")) || found(r.find_bytes(W, ".vbs"))) && r.report(60209, 31))
        return r.status;
    // 24.
    if (in(L, 5000, 30000) && tnear(r, 100) && E < 10 && r.has_all({1174, 1263, 1353}) && (a = r.nx(1031)) >= 0 &&
        a < 300 && (d = r.nx(689)) >= 0 && pct(d, L) > 30 && (b = r.nx(1174)) >= 0 && pct(b, L) > 40 && d < b &&
        (e = r.delim(382, 0, 3)) >= 0 && pct(e, L) > 70 && r.c(503) == 1 && cin(r, 1174, 1, 2) &&
        cin(r, 116, 1, 2) && cin(r, 135, 1, 10) && r.count_from(1501, L - 500) > 5 && r.c1561_298(W) < 2 &&
        r.Pfill() && r.P(17) > 20 && r.P(17) < r.P(6) && pct(r.P(7), L) > 1 && pct(r.P(19), L) > 1 &&
        r.report(60210, 31))
        return r.status;
    // 27.
    if (in(L, 2000, 40000) && tnear(r, 100) && E < 10 && r.has_all({1174, 1263, 1353}) &&
        (r.c(980) == 1 || r.c(393) == 1) && r.c(503) == 1 && r.c(116) == 1 && (n = r.c(168)) > 2 &&
        r.c(491) == n && r.count_from(1501, L - 500) > 5 && cin(r, 1174, 1, 3) && cin(r, 135, 1, 3) &&
        r.c1561_298(W) < 2 && r.Pfill() && r.P(5) > 0 && rule27_string(r) && r.report(60211, 31))
        return r.status;
    // 25.
    if (in(L, 400, 1300) && TL < 2048 && E < 15 && pct(r.H['%'], L0) > 10 &&
        (k = r.seq(20, 0, {189, 853, 168})) >= 0 && (k = r.nx(1451, k)) >= 0 &&
        (k = r.seq(60, k, {236, 1172, 1285, 134})) >= 0 && (k = r.seq(30, k, {189, 853, 1232, 15})) >= 0 &&
        r.nx(853, k) >= 0 && r.c1561_298(W) == 1 && r.report(60213, 31))
        return r.status;
    // 26.
    if (in(L, 2048, 4096) && tnear(r, 1024) && E < 10 && pct(r.H['+'], L0) > 2 && pct(squares(r), L0) > 5 &&
        pct(quotes(r), L0) > 10 && (r.has(1174) || r.has(1282)) && cin(r, 168, 1, 5) && cin(r, 135, 5, 10) &&
        cin(r, 1501, 10, 20) && r.c843_70(W) < 8 && r.c1561_298(W) == 0 && cnt(W, ']', '(', L - 500, L - 2) > 2 &&
        r.Pfill() && r.P(0) > 20 && r.P(6) > 60 && r.P(19) > 30 && pct(quoted_count(W), L) > 3 &&
        r.report(60214, 31))
        return r.status;
    // 28.
    if (in(L, 8192, 32768) && E < 10 && r.c(189) > 10 && found(r.seq(40, 0, {1451, 916})) && cin(r, 168, 1, 4) &&
        cin(r, 491, 1, 4) && f.punct > L / 3 && rule28_calls(r) && r.report(20359, 27))
        return r.status;
    // 29.
    if (in(L, 16384, 40000) && E < 14 && cin(r, 1387, 1, 2) && cin(r, 1031, 10, 20) && (a = r.nx(1387)) >= 0 &&
        a < 400 && (b = r.nx(1501, a)) >= 0 && in(b - a, 200, 1024) && r.has(1702) && (n = r.c(1501)) > L / 600 &&
        n < L / 200 && cin(r, 134, 2, 8) && cin(r, 236, 1, 8) &&
        (found(r.seq(30, 0, {1065, 1702})) || found(r.seq(100, 0, {491, 1702})) ||
         found(r.seq(100, 0, {762, 1702}))) &&
        f.digits > L / 30 && rule29_gap(r) && r.report(20360, 27))
        return r.status;
    // 30.
    if (in(L, 501, 1048575) && (a = r.nx(1329)) >= 0 && a > 200 && (m = r.seq(30, a - 200, {1232, 15, 657})) >= 0 &&
        m < a && (m = r.seq(20, m, {259, 430, 1327})) >= 0 && m < a && (x = r.nx(1537, a)) >= 0 && x - a < 1024 &&
        (y = r.nx(185, a)) >= 0 && y - a < 1024 && (z = r.seq(40, a, {1019, 1535})) >= 0 && z - a < 1024 &&
        r.report(60215, 31))
        return r.status;
    // 31.
    if (in(L, 6000, 12000) && tnear(r, 100) && E < 10 && pct(squares(r), L0) > 4 && pct(quotes(r), L0) > 9 &&
        (a = r.nx(1501)) >= 0 && a < 10 && cin(r, 168, 1, 3) && cin(r, 701, 1, 5) && cin(r, 135, 1, 5) &&
        cin(r, 914, 1, 5) && r.c843_70(W) < 10 && r.c1561_298(W) < 5 && cnt(W, ']', '(', L - 1024, L - 2) > 3 &&
        r.Pfill() && r.P(5) > 5 && pct(r.P(6), L) > 0 && pct(r.P(7), L) > 1 && pct(r.P(18), L) > 0 &&
        pct(r.P(19), L) > 1 && pct(r.P(27), L) > 0 && r.report(60216, 31))
        return r.status;
    // 34.
    if (in(L, 400, 900) && tnear(r, 300) && r.H['^'] > 0 && r.H['['] > 5 && (a = r.nx(1501)) >= 0 && a < 10 &&
        (b = r.nx(168, a)) >= 0 && b - a < 100 && (d = r.nx(134, b)) >= 0 && d - b < 80 &&
        (e = r.nx(236, d)) >= 0 && e - d > 200 && (g = r.nx(189, e)) >= 0 && g - e < 30 && r.c1561_298(W) > 4 &&
        long_string(r, 45)) {
        // The last condition of rule 34 is a negative one on the first 30 bytes. The gate's
        // minimum of 400 bytes means that the slice has its full length, so its result is not
        // tested.
        ByteSpan head{nullptr, 0};
        slice_clipped(W, 0, 30, &head);
        if (!r.d2in(488, head) && r.report(60217, 31)) return r.status;
    }
    // 32.
    if (in(L, 450, 650) && tnear(r, 100) && r.H['['] > 0 && r.H['+'] > 2 && (r.has(1501, 0, 10) || r.has(168, 0, 10)) &&
        r.has_from(1065, L - 50) && r.has_all({1327, 716, 1493, 189, 101, 1451, 916, 135}) && r.c1561_298(W) > 0 &&
        r.c843_70(W) < 5 && r.report(60218, 31))
        return r.status;
    // 33 and 35 share a gate; 35 runs only when one of 33's first six conditions fails.
    if (L > 1024 && TL < L + 500 && E < 20 && !html && r.has(1174)) {
        // Both values are needed by rule 33 and by rule 35, so they are worked out once after the
        // shared gate.
        const i32 pairs = r.c1561_298(W);
        const i32 words = r.c843_70(W);
        // 33.
        const bool head33 = in(L, 6000, 12000) && pairs <= 2 && in(words, 1, 5) && pct(quotes(r), L0) > 10 &&
                            r.has(1282) && cin(r, 168, 1, 5);
        // The size ranges overlap at 10000..12000. A text of 11000 bytes that meets all of head33
        // is tried against rule 33 alone, even if its profile then does not fit; without word
        // 1282, the same text goes to rule 35. Folding the profile into head33 would change which
        // texts reach the second branch.
        if (head33) {
            if (r.Pfill() && in(r.P(5), 6, 12) && per_mille(r.P(6), L) > 5 && per_mille(r.P(10), L) > 3 &&
                per_mille(r.P(27), L) > 3 && pct(r.P(7), L) > 8 && pct(r.P(19), L) > 8 && r.report(60219, 31))
                return r.status;
        } else if (in(L, 10000, 16000) && pairs <= 2 && in(words, 1, 5) && r.H['.'] < 20 && r.H[')'] < 30 &&
                   pct(squares(r), L0) > 2 && pct(r.H[','], L0) > 10 && r.no(914) && cin(r, 168, 1, 3) &&
                   r.Pfill() && in(r.P(5), 8, 16) && per_mille(r.P(7), L) > 5 && per_mille(r.P(10), L) > 5 &&
                   per_mille(r.P(17), L) > 2 && per_mille(r.P(19), L) > 5 && per_mille(r.P(27), L) > 2 &&
                   per_mille(r.P(28), L) > 3 && r.report(60222, 31)) {
            // 35.
            return r.status;
        }
    }
    // 36.
    if (in(L, 2048, 32768) && E < 10 && r.has(1501) && r.has(393) && r.c(1501) < r.H['['] && r.c(154) < 5 &&
        r.c(168) < 5 && in(r.H['='], r.H['['] / 12, r.H['['] / 4) && (a = r.seq(30, 0, {1463, 154})) >= 0 &&
        (b = r.nx(1463, a)) >= 0 && b - a > L / 2 && f.digits < 1024 && f.punct > L / 4 && r.report(20362, 27))
        return r.status;
    // 37.
    if (in(L, 500, 2000) && tnear(r, 100) && E < 10 && r.H['%'] > 0 && r.has(324) && r.has(1012) &&
        (a = r.nx(1174)) >= 0 && (a = r.nx(236, a)) >= 0 && (a = r.nx(610, a)) >= 0 && (a = r.nx(829, a)) >= 0 &&
        r.nx(1179, a) >= 0 && r.delim(716, 0, 3) >= 0 && r.delim(547, 0, 3) >= 0 && r.delim(382, 0, 3) >= 0 &&
        r.delim(15, 0, 3) >= 0 && r.delim(116, 0, 3) >= 0 && cin(r, 168, 2, 9) && r.c843_70(W) < 10 &&
        r.c1561_298(W) < 5 && (L < 800 || (r.has(1410) && r.has(1420)) || r.H['/'] > 50) && r.report(60220, 31))
        return r.status;
    // 38.
    if (in(L, 65536, 131072) && tnear(r, 100) && E < 10 && (u = pct(r.H[','], L0)) > 20 &&
        pct(f.digits, L0) > 2 * u && r.c(236) == 1 && r.c(189) == 1 && r.c843_70(W) == 0 && (g = r.nx(236)) >= 0 &&
        g < 30 && rule38_codes(r, g) && r.report(60221, 31))
        return r.status;

    // 39.
    if (L > 1024 && (a = r.seq(30, 0, {1444, 659})) >= 0 && (a = r.seq(100, a, {1010, 1031, 1501})) >= 0 &&
        (b = r.nx(1501, a + 4)) >= 0 && (k = b - a) > L / 2 && (g = r.seq(40, b, {236, 656})) >= 0 && g - b < 100 &&
        found(r.seq(40, b, {298, 1285})) && (g = r.nx(1561, g)) >= 0 && (g = r.nx(491, g)) >= 0 &&
        in(f.digits, L / 12, L / 6) && g - a > 2000 && in(rule39_count(W, a, b), k - 50, k) && r.report(20364, 38))
        return r.status;
    // 40.
    if (E > 10 && r.tag(doc_element_first(r.D)) == TAG_SCRIPT && (a = r.nx(189)) >= 0 && a < 50 &&
        (m = r.nx(1451, a)) >= 0 && in(m - a, 400, 800) &&
        (s = r.seq(200, 0, {189, 168, 168, 491, 1172, 236, 1561})) >= 0 && (s = r.nx(689, s)) >= 0 && s < m &&
        r.has(512, s, m) && r.has(1535, s, m) && r.has(1232, s, m) && r.has(1444, s, m) && r.has(185, s, m) &&
        rule40_first_script(r) && r.report(20366, 38))
        return r.status;
    // 41.
    if (E > 10 && r.c(15) < 10 && cin(r, 657, 2, 8) && (a = r.seq(40, 0, {1444, 1232, 15, 657})) >= 0 &&
        (m = r.seq(80, a, {1327, 657})) >= 0 && m - a < 100 && (b = r.nx(1444, max_of(a - 50, 0))) >= 0 && b < a &&
        is_byte(W, b + 6, '[') && rule41_hex_script(r) && r.report(20368, 38))
        return r.status;
    // 42.
    if (in(L, 400, 2048) && r.has(489) && r.has(468) && (a = r.nx(1031)) >= 0 &&
        (s = r.seq(150, 0, {393, 164, 324, 1702})) >= 0 && s > L - 100 && s - a > L / 2 && r.has(298, a, s) &&
        r.count_in(1031, a, s, 5, 14) && r.c(491, a, s) > r.c(1031, a, s) / 2 &&
        (e = r.seq(50, a, {1451, 916, 189, 1031})) >= 0 && e < s && r.report(20372, 27))
        return r.status;
    // 43.
    if (in(L, 8192, 32768) && tnear(r, 100) && E < 10 && L0 > 0 && per_mille(r.H[0x22], L0) > 10 &&
        per_mille(r.H[0x27], L0) > 10 && per_mille(r.H['+'], L0) > 10 && r.has_all({393, 1263, 1353, 21}) &&
        (a = r.seq(120, 0, {1031, 491})) >= 0 && a < 500 &&
        (r.count_from(1501, L - 500) > 4 || r.count_from(1065, L - 100) > 1) && r.c1561_298(W) == 0 && r.Pfill() &&
        r.P(2) > 0 && r.P(3) > 0 && r.P(5) > 0 && r.P(8) > 25 && per_mille(r.P(12), L) > 3 &&
        per_mille(r.P(18), L) > 10 && r.report(60225, 31))
        return r.status;
    // 44.
    if (in(L, 501, 32767) && E < 10 && !html && r.has(1174) && r.has(1410) && (m = r.delim(307, 0, 3)) > 0) {
        // Start of a window of up to 1200 bytes that ends at the match m. For m = 5000 it is 3800,
        // for m = 700 it is 0, so the start cannot become negative.
        const i32 fm = m >= 1200 ? m - 1200 : 0;
        // All the words have to fall inside fm..m, so the same words spread over the rest of the
        // text do not count. The final chain starts at fm and must give an offset below m for the
        // same reason.
        if ((r.has(1031, fm, m) || r.has(1712, fm, m)) && r.has(1174, fm, m) && r.has(116, fm, m) &&
            r.has(1410, fm, m) && r.has(8, fm, m) && r.has(1010, fm, m) && r.has(860, fm, m) &&
            (e = r.seq(35, fm, {315, 382})) >= 0 && e < m && r.report(60226, 31))
            return r.status;
    }
    // 45.
    if (in(L, 4096, 16384) && tnear(r, 100) && E < 10 && pct(r.H[0x22], L0) > 3 && pct(r.H['='], L0) > 1 &&
        pct(r.H['+'], L0) > 0 && pct(parens(r), L0) > 0 && (r.has(1174) || r.has(1282)) && (n = r.c(1031)) > 0 &&
        r.c(491) == n && r.c843_70(W) < 5 && r.c1561_298(W) == 0 && cnt(W, ']', '(', L - 500, L - 2) > 4 &&
        cnt(W, ')', ']', L - 500, L - 2) > 4 && r.report(60228, 31))
        return r.status;
    // 46.
    if (in(L, 500, 2500) && in(TL, L, 2 * L) && E < 10 && r.has_all({1174, 116, 236, 15, 1179, 1012, 324}) &&
        cnt(W, '[', DG, 0, L - 3) > 20 && cnts(W, Q, ',', 0, L - 3) > 10 && cnt(W, ']', '(', 0, L - 3) > 5 &&
        cnt(W, '%', NONE, 0, L - 3) > 1 && r.report(60229, 31))
        return r.status;
    // 47.
    if (in(L, 32768, 98304) && tnear(r, 200) && E < 10 && r.H['['] < 10 && L0 > 0 &&
        in(per_mille(quotes(r), L0), 11, 19) && in(per_mille(parens(r), L0), 11, 19) &&
        in(per_mille(r.H[','], L0), 11, 29) && in(per_mille(r.H['+'], L0), 2, 5) && r.has(1174) && r.has(1179) &&
        cin(r, 1376, 1, 3) && cin(r, 135, 1, 3) && cin(r, 1282, 1, 3) && cin(r, 1467, 1, 3) && cin(r, 1012, 1, 3) &&
        cin(r, 236, 1, 3) && cin(r, 151, 1, 3) && cin(r, 931, 1, 3) && cin(r, 206, 1, 5) && cin(r, 134, 1, 5) &&
        in(r.c1561_298(W), 1, 4) && r.report(60230, 31))
        return r.status;
    // 48.
    if (in(L, 4096, 8192) && tnear(r, 100) && E < 10 && r.has_all({1012, 1696, 855, 15, 1179, 1467}) &&
        r.c1561_298(W) < 2 && r.Pfill() && r.P(0) > 5 && r.P(7) > 5 && r.P(13) > 5 && r.P(18) > 5 && r.P(29) > 5 &&
        r.P(30) > 2 && r.report(60231, 31))
        return r.status;
    // 49 and 50 share a gate; 50 runs after 49 whatever 49 gives.
    if (in(L, 2048, 10240) && in(TL, L, 2 * L) && E < 10 && !html && r.H[':'] > 0 && r.has_all({1012, 15, 1179}) &&
        (r.has(1376) || r.has(170)) && r.c843_70(W) < 5 && in(r.c1561_298(W), 1, 4) && r.Pfill()) {
        // 49.
        if (r.P(5) > 4 && r.P(10) > 4 && r.P(14) > 1 && r.P(19) > 9 && r.report(60232, 31)) return r.status;
        // 50.
        if (r.H[':'] > 255 && (r.P(0) > 2 || r.P(31) > 2) && (r.P(8) > 0 || r.P(14) > 0) && r.P(18) > 5 &&
            r.P(29) > 0 && r.report(60235, 31))
            return r.status;
    }
    // 52.
    if (in(L, 1024, 4096) && html && r.scripts() > 1) {
        // Only the first element of this tag is considered. If it is missing, is not a start tag
        // or has no id attribute, rule 52 fails without trying the next one.
        HtmlNode* p = r.first(TAG_P);
        // The chain first narrows the text to b..e, less than 30 bytes long, and quoted_a() then
        // looks for its three bytes there. b and e have to be found before that call, as they are
        // its bounds.
        if (p && r.node_type(p) == NODE_START_TAG && r.attr(p, ATTRIBUTE_ID) && r.has(1117) && r.has(599) &&
            (a = r.seq(15, 0, {394, 289})) >= 0 && (b = r.nx(1170, a)) >= 0 && (e = r.nx(1402, b)) >= 0 &&
            e - b < 30 && r.c843_70(W) < 5 && r.c1561_298(W) > 0 && b < e && quoted_a(W, b, e) &&
            r.report(60233, 42))
            return r.status;
    }
    // 51.
    if (in(L, 4096, 65536) && tnear(r, 100) && !html && E < 10 && r.H['^'] > 0 && in(r.H['['], 1, 9) &&
        in(r.H['.'], 1, 9) && r.has(1501) && r.has(421) && found(r.seq(5, 0, {135, 168})) &&
        found(r.seq(30, 0, {491, 29})) && cin(r, 168, 1, 5) && cin(r, 491, 1, 5) && cin(r, 135, 1, 5) &&
        r.c843_70(W) < 2 && in(r.c1561_298(W), 1, 4) && r.Pfill() && in(r.P(0), 1, 19) && in(r.P(7), 1, 19) &&
        in(r.P(8), 1, 9) && in(r.P(11), 1, 4) && in(r.P(12), 6, 19) && in(r.P(13), 1, 9) && in(r.P(19), 1, 19) &&
        in(r.P(31), 1, 19) && in(r.P(40), 1, 9) && r.P(42) == 1 && r.report(60234, 31))
        return r.status;
    // 53.
    if (in(L, 4096, 8192) && in(TL, L, 2 * L) && !html && E < 10 && r.has_all({393, 236, 134}) &&
        in(r.c843_70(W), 2, 9) && in(r.c1561_298(W), 6, 14) && r.Pfill() && r.P(5) > 10 && r.P(6) > 10 &&
        r.P(7) > 0 && r.P(9) > 5 && r.P(13) > 10 && r.P(14) > 0 && r.P(19) > 0 && r.P(25) > 0 && r.P(31) > 0 &&
        r.P(32) > 5 && r.P(35) > 10 && r.report(60237, 31))
        return r.status;
    // 54.
    if (in(L, 65536, 262144) && tnear(r, 100) && !html && E < 10 && pct(r.H[','], L0) > 15 &&
        r.has_all({592, 1407, 101}) && cin(r, 1031, 1, 10) && cin(r, 135, 1, 5) && cin(r, 1174, 1, 5) &&
        cin(r, 393, 1, 5) && r.c843_70(W) < 5 && r.c1561_298(W) < 5 && r.Pfill() && in(r.P(12), 6, 19) &&
        r.P(18) < 5 && r.P(33) < 10 && r.report(60238, 31))
        return r.status;
    // 55.
    if (in(L, 2048, 8192) && tnear(r, 100) && !html && E < 10 &&
        r.has_all({101, 116, 829, 15, 1347, 1282, 1646, 1174, 168, 206, 134, 1012, 236, 1179}) &&
        r.delim(547, 0, 3) >= 0 && r.delim(382, 0, 3) >= 0 && r.c1561_298(W) > 0 && r.report(60239, 31))
        return r.status;
    // 56.
    if (in(L, 500, 4096) && tnear(r, 200) && !html && E < 10 && r.H['['] < 5 && r.has_all({1451, 1347, 1646, 182}) &&
        r.delim(716, 0, 3) >= 0 && r.delim(164, 0, 3) >= 0 && r.delim(916, 0, 3) >= 0 && r.delim(189, 0, 3) >= 0 &&
        cin(r, 393, 1, 10) && r.c(135) == (n = r.c(393)) && r.c(507) == n && r.c(189) == n && r.c1561_298(W) < 2 &&
        r.report(60242, 31))
        return r.status;
    // 57.
    if (in(L, 8192, 32768) && tnear(r, 200) && !html && E < 10 && pct(r.H['='], L0) > 0 && r.has(1174) &&
        r.has(393) && in(r.c1561_298(W), 1, 3) && r.Pfill() && (r.P(7) > 10 || r.P(19) > 10) && r.P(5) > 15 &&
        r.P(9) > 10 && r.P(13) > 15 && r.P(33) > 20 && r.P(35) > 15 && per_mille(r.P(8), L) > 10 &&
        per_mille(r.P(38), L) > 10 && per_mille(r.P(39), L) > 20 && r.report(60243, 31))
        return r.status;
    // 58.
    if (in(L, 16384, 65536) && tnear(r, 100) && !html && E < 10 && r.H['.'] < 20 && r.H['('] < 40 &&
        pct(f.letters, L0) > 80 && pct(squares(r), L0) > 0 && found(r.seq(5, 0, {135, 168})) && r.c843_70(W) < 5 &&
        r.c1561_298(W) < 2 && r.Pfill() && r.P(5) > 5 && r.P(8) > 0 && in(per_mille(r.P(7) + r.P(19), L), 3, 9) &&
        in(per_mille(r.P(10), L), 3, 9) && in(per_mille(r.P(17), L), 3, 9) && in(per_mille(r.P(41), L), 2, 4) &&
        r.report(60244, 31))
        return r.status;
    // 59.
    if (in(L, 2000, 4000) && in(TL, L, 2 * L) && !html && E < 10 && r.has(701) && cin(r, 168, 1, 5) &&
        r.c843_70(W) <= 5 && r.c1561_298(W) <= 5 && r.Pfill() && in(r.P(6), 31, 59) && in(r.P(10), 21, 59) &&
        in(r.P(13), 1, 9) && in(r.P(14), 6, 19) && in(r.P(18), 6, 14) && in(r.P(27), 21, 59) &&
        in(r.P(28), 21, 59) && in(r.P(35), 1, 14) && in(r.P(40), 11, 59) && in(pct(r.P(19), L), 3, 5) &&
        r.report(60245, 31))
        return r.status;
    // 60.
    if (in(L, 8192, 65536) && tnear(r, 100) && !html && E < 10 && L0 > 0 && per_mille(r.H['+'], L0) > 0 &&
        per_mille(r.H['='], L0) > 1 && per_mille(quotes(r), L0) > 3 && per_mille(r.H['['], L0) > 9 &&
        in(r.H['.'], 6, 19) && in(r.H['('], 11, 34) && cin(r, 168, 1, 5) && cin(r, 135, 1, 10) &&
        r.c843_70(W) < 5 && r.c1561_298(W) < 2 && r.Pfill() && r.P(42) > 0 && r.P(18) < 5 && r.P(33) < 5 &&
        in(r.P(5), 6, 19) && per_mille(r.P(7) + r.P(19), L) > 1 && per_mille(r.P(17), L) > 1 &&
        per_mille(r.P(28), L) > 0 && r.report(60246, 31))
        return r.status;
    // 61.
    if (in(L, 10000, 15000) && in(TL, 30000, 60000) && !html && E < 10 && in(r.H['('], 1, 14) &&
        in(r.H['.'], 1, 9) && in(r.H['['], 1, 4) && pct(f.digits, L0) > 30 && r.no(168) && cin(r, 701, 1, 5) &&
        cin(r, 656, 1, 5) && cin(r, 134, 1, 5) && cin(r, 236, 1, 5) && cin(r, 1501, 1, 10) && r.c843_70(W) < 10 &&
        r.c1561_298(W) < 3 && cnt(W, ']', '(', L - 20, L - 2) > 0 && r.Pfill() && r.P(18) < 15 &&
        per_mille(r.P(40), L) > 5 && r.report(60247, 31))
        return r.status;
    // 62.
    if (in(L, 2048, 32768) && tnear(r, 100) && !html && E < 10 && pct(r.H['='], L0) > 2 && r.has(1263) &&
        r.has(21) && r.c(1031, 0, 2048) > 4 && r.count_from(1501, L - 1024) > 4 &&
        (r.c(980) == 1 || r.c(393) == 1 || r.c(1174) == 1) && found(r.seq(100, 0, {168, 491})) &&
        r.c843_70(W) > 10 && r.c1561_298(W) < 2 && per_mille(r.c(1501), L) > 9 && r.Pfill() &&
        (L <= 8192 ? r.P(18) > 35 && r.P(33) > 10 && r.P(37) > 2 && r.P(43) > 2 && r.P(44) > 5
                   : r.P(18) > 50 && r.P(33) > 40 && r.P(37) > 5 && r.P(43) > 15 && r.P(44) > 10) &&
        r.P(45) > 1 && (r.P(5) == 1 || r.delim(382, 0, 3) >= 0) && r.report(60248, 31))
        return r.status;
    // 63.
    if (in(L, 1024, 8192) && tnear(r, 100) && !html && E < 10 && pct(quotes(r), L0) > 9 && r.delim(189, 0, 3) >= 0 &&
        cnt(W, '+', '=', 0, 49) > 0 && cnt(W, '+', '=', L - 50, L - 2) > 0 && r.Pfill() && pct(r.P(4), L) > 4 &&
        r.report(60249, 31))
        return r.status;
    // 64.
    if (in(L, 1024, 4096) && tnear(r, 100) && !html && E < 10 && r.has_all({393, 1179, 1012, 1031, 503, 491, 15}) &&
        r.has_none({1232, 1000, 1646, 1174, 829}) && cin(r, 168, 1, 3) && r.delim(382, 0, 3) >= 0 &&
        r.report(60250, 31))
        return r.status;
    // 65. The first quoted string of W above 40% of |W| decides.
    if (in(L, 512, 4096) && in(TL, L, 2 * L) && !html && E < 10 && r.has(1501) && cin(r, 503, 1, 5) &&
        cin(r, 393, 1, 5) && r.c843_70(W) < 2 && r.c1561_298(W) < 2 &&
        (((a = r.seq(5, 0, {135, 168})) >= 0 && a > L - 200) || ((e = r.delim(189, 0, 3)) >= 0 && e > L - 200))) {
        // The gate has already placed a late match within the last 200 bytes of W, through either
        // of two searches. The walk adds the demand for one dominant string: at L = 1000, a
        // content of 400 bytes is 40% and is passed over, one of 420 bytes is 42% and is taken.
        for (QuotedStringWalk q(W, L); q.next();) {
            if (pct(q.length, L) <= 40) continue;
            if (r.Pfill() && in(r.P(12), 1, 5) && in(r.P(18), 1, 5) && r.P(26) > 0 && r.P(29) > 0 &&
                (r.P(42) == 1 || r.P(11) == 1) && r.report(60251, 31))
                return r.status;
            // Apart from its length, nothing about the string enters the profile test, so another
            // long string would give the same answer. Leaving the loop here moves on to rule 66.
            break;
        }
    }
    // 66.
    if (in(L, 16384, 65536) && tnear(r, 16384) && !html && E < 10 && r.H['&'] < 10 && r.H['.'] < 20 &&
        r.H[']'] == r.H['['] && pct(squares(r), L0) > 0 && r.has(1501) && cin(r, 135, 2, 6) &&
        r.c(1031, 0, 2048) > 5 && r.c(491, 0, 2048) > 5 && in(r.c843_70(W), 1, 4) && r.c1561_298(W) < 5 &&
        cnt(W, '[', NONE, L - 1024, L - 1) > 10 && r.Pfill() && in(r.P(5), 6, 19) && r.P(33) < 10 && r.P(12) > 50 &&
        r.P(19) > 50 && r.P(41) > 50 && (u = r.P(46)) > 50 && in(r.P(28), u - 10, u + 10) && r.P(50) > 50 &&
        pct(r.P(10), r.P(50)) > 70 && r.report(60252, 31))
        return r.status;
    // 67.
    if (in(L, 16384, 102400) && tnear(r, 100) && !html && E < 10 && r.H[']'] == r.H['['] &&
        pct(squares(r), L0) > 0 && pct(quotes(r), L0) > 5 && r.has(1501) && found(r.seq(5, 0, {135, 168})) &&
        r.delim(701, 0, 3) >= 0 && in(r.c843_70(W), 1, 4) && r.c1561_298(W) < 5 &&
        cnt(W, ']', ')', L - 1024, L - 2) + cnt(W, ']', '(', L - 1024, L - 2) > 0 && r.Pfill() &&
        in(r.P(5), 6, 19) && r.P(18) < 10 && r.P(48) > 50 && (u = r.P(28)) > 50 && in(pct(r.P(10), u), 35, 45) &&
        pct(r.P(7) + r.P(19), L) > 2 && r.report(60253, 31))
        return r.status;
    // 68.
    if (in(L, 1024, 524288) && tnear(r, 1024) && !html && E < 10 && r.H['['] < 10 && (a = r.nx(168)) >= 0 &&
        (b = r.nx(701, a)) >= 0 && r.has(393, a, b) && r.has(1179, a, b) && r.has(1012, a, b) &&
        cin(r, 135, 1, 5) && cin(r, 1031, 1, 10) && in(r.c843_70(W), 1, 4) && r.c1561_298(W) < 5 && r.Pfill() &&
        in(r.P(4), 1, 5) && in(r.P(5), 1, 5) && in(r.P(12), 1, 10) && in(r.P(18), 5, 15) && in(r.P(31), 1, 10) &&
        in(r.P(49), 1, 5) && r.P(25) == 1 && r.P(42) == 1 && r.P(44) > 0 && r.report(60254, 31))
        return r.status;
    // 69.
    if (in(L, 2048, 8192) && tnear(r, 100) && !html && E < 10 && r.H['^'] > 0 && pct(parens(r), L0) > 2 &&
        r.has_all({1501, 916, 1451, 1282}) && r.c(1031, 0, 1024) > 4 && r.c(491, 0, 1024) > 2 &&
        in(r.c1561_298(W), 1, 4) && cnt(W, ']', '(', L - 1024, L - 2) > 5 && r.Pfill() && in(r.P(0), 1, 9) &&
        in(r.P(9), 6, 19) && in(r.P(38), 6, 14) && in(r.P(39), 6, 14) && r.P(35) > 0 && (u = r.P(19)) > 20 &&
        in(r.P(13), u, u + 10) && r.report(60255, 31))
        return r.status;
    // 70.
    if (in(L, 8192, 32768) && tnear(r, 100) && !html && E < 10 && in(r.H[']'], 1, 9) && in(r.H[')'], 6, 19) &&
        pct(r.H['+'], L0) > 2 && pct(quotes(r), L0) > 4 && (a = r.nx(1501)) >= 0 && a < 10 && cin(r, 168, 1, 3) &&
        in(r.c843_70(W), 1, 4) && r.c1561_298(W) < 2 && r.Pfill() && in(r.P(5), 1, 4) && in(r.P(12), 1, 2) &&
        in(r.P(42), 1, 2) && (r.P(47) == 1 || r.P(51) == 1) && pct(r.P(18), L) > 2 && r.report(60256, 31))
        return r.status;
    // 71.
    if (in(L, 32768, 65536) && tnear(r, 100) && !html && E < 10 && pct(squares(r), L0) > 1 &&
        pct(quotes(r), L0) > 4 && r.count_from(1501, L - 1024) > 5 && (m = r.c(1031)) > 10 &&
        cin(r, 491, m - 5, m + 5) && r.Pfill() && r.P(5) == 1 && r.P(35) > 0 && r.P(37) > 0 && r.P(43) > 0 &&
        r.P(44) > 0 && per_mille(r.P(19), L) > 5 && per_mille(r.P(17), L) > 5 &&
        in(r.P(10), r.P(17) - 10, r.P(17) + 10) && r.report(60257, 31))
        return r.status;
    // 72.
    if (in(L, 8192, 65536) && tnear(r, 100) && !html && E < 10 && in(r.H['='], 11, 29) && in(r.H['['], 11, 29) &&
        L0 > 0 && per_mille(parens(r), L0) > 5 && per_mille(quotes(r), L0) > 2 && r.has(1501) &&
        r.c(491, 0, 512) > 9 && r.c(1031, 0, 512) > 9 && in(r.c843_70(W), 1, 4) && r.c1561_298(W) < 2 &&
        r.Pfill() && in(r.P(5), 11, 29) && in(r.P(9), 11, 29) && in(r.P(42), 1, 2) && in(r.P(51), 1, 2) &&
        pct(r.P(8), r.P(12)) > 40 && r.report(60258, 31))
        return r.status;
    // 74.
    if (r.has(407) && (a = r.seq(80, 0, {1232, 15, 657, 913, 407})) >= 0 && (b = r.nx(185, a)) >= 0 &&
        in(b - a, 100, 200) && rule74_script_src(r) && r.report(20379, 38))
        return r.status;
    // 73.
    if ((n = r.c(1610)) > 0 && r.c(714) == n && (a = r.seq(80, 0, {1610, 397, 108})) >= 0 &&
        (b = r.seq(80, 0, {714, 397, 108})) >= 0 && in(max_of(a, b) - min_of(a, b), 51, 149) && r.report(20381, 38))
        return r.status;
    // 75.
    if ((m = r.nx(1329)) >= 0 && (a = r.seq(50, m, {1232, 15, 657, 259})) >= 0) {
        // Opens the window up to 300 bytes before the first occurrence of word 1329, or at 0 when
        // fewer bytes precede it.
        const i32 fm = m > 300 ? m - 300 : 0;
        // The distance is measured from the window's start: for m = 1000 it opens at 700 and a
        // must be 1101..1723; for m = 200 it opens at 0 and a must be 401..1023. The count of 1
        // for word 1329 is the occurrence at m itself, so a second one before a fails the rule.
        if (in(a - fm, 401, 1023) && r.c(314, fm, a) == 1 && r.c(1329, fm, a) == 1 && r.c(1019, fm, a) > 0 &&
            r.c(1232, fm, a) > 0 && r.report(20382, 27))
            return r.status;
    }
    // 76.
    if ((m = r.seq(150, 0, {1285, 656, 1451, 236, 1172})) >= 0 && (a = r.nx(189, m)) >= 0 && in(a - m, 50, 150) &&
        (b = r.nx(168, m)) >= 0 && in(b - m, 200, 500) && r.c(298, m, b) > 0 && rule76_hex_run(r, m) &&
        r.report(20385, 27))
        return r.status;
    // 77.
    if (L < 1024 && (a = r.nx(1031)) >= 0 && (b = r.nx(314, a)) >= 0 &&
        (s = r.seq(200, a, {298, 656, 236, 491})) >= 0 && s < b && in(b - a, 300, 700) && f.digits > f.punct &&
        f.digits > L / 4 && r.H['['] < 3 && in(r.H[','], f.digits / 4, f.digits / 2) && r.report(20386, 27))
        return r.status;
    // 78.
    if (in(L, 32768, 131072) && E < 20 && r.scripts() <= 2 && (a = r.nx(1501)) >= 0 && a < 50 &&
        (b = r.nx(154)) >= 0 && L - b < 50 && (n = r.c(1501)) < L / 100 && n > L / 1000 &&
        in(r.H['='], n, n + 10) && in(r.H[0x22], n, 2 * n) && r.report(20388, 27))
        return r.status;
    // 79.
    if (in(L, 3000, 2097152) && r.has_all({189, 512, 1285, 981}) && (a = r.seq(200, 0, {981, 512, 1285})) >= 0 &&
        (b = r.nx(189, a)) >= 0 && in(b - a, 400, 1024) && r.c(1561, a, b) == 1 && r.c(491, a, b) == 2 &&
        r.c(236, a, b) == 3 && rule79_walk(r) && r.report(20394, 38))
        return r.status;
    // 80.
    if ((a = r.seq(100, 0, {806, 123, 310, 955})) >= 0 && (z = r.seq(100, 0, {314, 334, 433, 1487, 848})) >= 0 &&
        a < z && in(z - a, 1024, 4096) && (a = r.seq(100, a, {334, 397, 152})) >= 0 && (m = r.nx(1720, a)) >= 0 &&
        in(m - a, 200, 600) && (a = r.seq(50, a, {123, 407})) >= 0 && a < m && (m = r.seq(50, m, {334, 181})) >= 0 &&
        m < z && r.report(20395, 38))
        return r.status;
    // 81. (step 4 follows only when step 3 ended the script walk)
    if (in(TL, 4096, 32768) && E < 100 && in(r.scripts(), 4, 19) && r.has(323) && cin(r, 314, 4, 7) &&
        found(r.seq(150, 0, {323, 1444, 111, 783, 1528, 465, 531, 1617, 1678})) &&
        found(r.seq(300, 0, {783, 1528, 465, 1065, 465, 1281, 1065, 465, 1281, 1065, 1031})) &&
        found(r.seq(100, 0, {314, 168, 91, 433, 168, 1281})) && rule81_walks(r) && r.report(20397, 38))
        return r.status;
    // 82.
    if (in(L, 8192, 102400) && in(E, 5, 19) && r.scripts() == 1 && (a = r.nx(168)) >= 0 && a > L / 2 &&
        r.c(1463) < 3 && (n = r.c(1031)) > 0 && r.c(491) == n && (m = r.c(1501, 0, a)) < r.H['='] &&
        m < r.H[';'] && (b = r.nx(154, a)) >= 0 && L - b < 500 && pct(L, r.N) > 80 && (o = r.nx(1501)) >= 0 &&
        rule82_passes(r, o) && r.report(20398, 27))
        return r.status;
    // 83.
    if (in(L, 8192, 131072) && (u = r.nx(1463)) >= 0 && u >= L / 20 && u < L - 2048 &&
        (r.has(1174, 0, u) || r.has(393, 0, u)) && cin(r, 1463, 1, 2) && r.H['{'] == r.H['}'] && f.letters > L / 2 &&
        closes_near_end(W) && (r.scripts() == 0 || (r.scripts() == 1 && E < 10)) && r.no(1494) && r.no(1208) &&
        rule83_steps(r, u) && r.report(20380, 27))
        return r.status;
    // 84.
    if (in(L, 4096, 131072) && (a = r.nx(1463)) >= 0 && (b = r.nx(1501)) >= 0 && b < 10 && r.c(1463) < 3 &&
        r.H['{'] == r.H['}'] && f.letters > L / 3 && f.letters > f.punct && r.H['{'] < L / 1000 && pct(a, L) > 80 &&
        pct(a, r.N) > 80 && (m = r.c(1501, 0, a)) >= 0 && (o = r.count_from(1501, a)) < m && o < 10 && 20 * o < m &&
        in(r.H['='], m, 3 * m) && in(r.H[','], m, 3 * m) && in(r.H['['], r.H['='] / 2, 2 * r.H['=']) &&
        r.has(1174) && !r.has_from(1031, a) && closes_near_end(W) && (r.scripts() == 0 || (r.scripts() == 1 && E < 10)) &&
        rule84_gaps(r) && r.report(20400, 27))
        return r.status;
    // Reached when no test made a report that stood, including the case where one fitted but was
    // suppressed. The status is whatever the context holds at that point.
    return r.status;
}
