// JavaScript rule function 2 (rules_js_set2): scripts recognised by the shape of their strings,
// assignments and concatenations. Word anchors and byte-histogram ranges come first; then walks
// over W (line starts, assignments, '+' operands, bracketed string lists, quoted strings, runs of
// digits) collect short strings into work buffers that are searched for dictionary words. Two
// blocks of rules, each numbered from 1. Every W[i] is read through byte_at, so a byte outside W
// has no class and equals no character.
#include <cstring>

#include "module/char_class.h"
#include "module/features.h"
#include "rules/js/js_rules.h"
#include "rules/toolkit/rule_context.h"
#include "text/statistics.h"
#include "text/text_helpers.h"
#include "text/word_matcher.h"

namespace {

// The double quote as an unsigned byte, which serves both as an index into the histogram H and as
// a value to compare with byte_at. The two constants below, for the single quote and the
// backslash, are used the same way.
constexpr u8 dq = 0x22;
constexpr u8 sq = 0x27;
constexpr u8 bs = 0x5C;

// The cast matters for characters of 0x80 and above: where char is signed they would widen to
// negative numbers and could not equal the unsigned byte value read from W.
bool is(const ByteSpan& w, i32 i, char c) { return byte_at(w, i) == static_cast<u8>(c); }
bool letter(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_LETTER); }
bool digit(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_DIGIT); }
bool name_char(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_NAME); }
bool blank(const ByteSpan& w, i32 i) { return byte_is(w, i, CHAR_BLANK); }
bool quote(const ByteSpan& w, i32 i) {
    const i32 b = byte_at(w, i);
    return b == dq || b == sq;
}
bool line_break(const ByteSpan& w, i32 i) {
    const i32 b = byte_at(w, i);
    return b == '\r' || b == '\n';
}

// A CR or LF among W[i - 9 .. i - 1].
bool break_before(const ByteSpan& w, i32 i) {
    // The walk may begin below offset 0 when i is less than 9. Such offsets match no character, so
    // the window just shrinks at the start of W; for i = 3 only W[0..2] can hold the break.
    for (i32 k = i - 9; k < i; ++k)
        if (line_break(w, k)) return true;
    return false;
}

// The four bytes "dmfy" start at W[i], all inside W.
bool dmfy_at(const ByteSpan& w, i32 i) {
    return is(w, i, 'd') && is(w, i + 1, 'm') && is(w, i + 2, 'f') && is(w, i + 3, 'y');
}

// W[a..b) cut to W, as a search span.
ByteSpan clipped(const ByteSpan& w, i32 a, i32 b) {
    // Starts as an empty span, so that a cut which leaves it unset still gives the caller
    // something of length 0 to search rather than stray values.
    ByteSpan out{nullptr, 0};
    slice_clipped(w, a, b, &out);
    return out;
}

// The first offset at or after x and before e (cut to W) whose byte is not blank; -1 when the
// walk reaches e or meets a byte of 0x80 or above.
i32 first_nonblank(const ByteSpan& w, i32 x, i32 e) {
    // The end is cut before x is compared with it, so a start at or behind the usable end gives -1
    // before a pointer is formed. Callers can therefore pass x = end + 1 after a match on the last
    // byte.
    e = min_of(e, len(w));
    if (x < 0 || x >= e) return -1;
    const u8* p = text_skip_class(w.data + x, w.data + e, SKIP_BLANKS);
    return p ? static_cast<i32>(p - w.data) : -1;
}

// The first name token of W from offset x over n bytes (n cut to what W holds from x).
bool token_at(const ByteSpan& w, i32 x, i32 n, ByteSpan* out) {
    // A start outside W leaves out as it was. Callers that go on after a failure must not read the
    // token, which is why the calls stand in front of the token's use in an && chain.
    if (x < 0 || x >= len(w)) return false;
    return text_first_name_token(w.data + x, min_of(n, len(w) - x), out);
}

// The offset in hay of the first occurrence of the bytes of needle, or -1.
i32 find_in(const RuleContext& r, const ByteSpan& hay, const ByteSpan& needle) {
    // An empty needle counts as absent. Without this a name of length 0 could pass for a hit, and
    // the rules that take found tokens as proof of a repeated name would hold for nothing.
    if (len(needle) <= 0) return -1;
    return r.find_bytes(hay, needle.data, len(needle));
}

// Two spans hold the same bytes.
bool equal_spans(const ByteSpan& a, const ByteSpan& b) {
    // The lengths are compared first, so that the prefix comparison over len(a) covers the whole
    // of both spans. Without it "ab" would equal "abc".
    return len(a) == len(b) && text_compare_prefix(&a, &b, len(a)) == 0;
}

// The number of the listed words that occur in X.
i32 words_found(const RuleContext& r, const ByteSpan& x, WordList words) {
    // Counts distinct list entries, not occurrences: a word that stands ten times in X adds one.
    // The thresholds of the callers are thus shares of the list, such as four of seven in
    // bracket_string_outcome.
    i32 m = 0;
    for (const i32 w : words)
        if (r.contains(x, w)) ++m;
    return m;
}

// The number of occurrences of the bytes of needle in W[from..to), each search starting one byte
// after the previous occurrence, whose next byte is c (inside W; c = 0: any next byte).
i32 count_followed(const RuleContext& r, const ByteSpan& needle, i32 from, i32 to, char c) {
    const ByteSpan& W = r.W;
    const i32 l = len(needle);
    i32 n = 0;
    // Moving on by one byte rather than by the needle's length lets overlapping occurrences count.
    // For the needle "aa", the text "aaa(" and c = '(', the hit at 0 is followed by 'a' and the
    // hit at 1 by '(', which gives 1.
    for (i32 at = from; at < to;) {
        const i32 o = find_in(r, clipped(W, at, to), needle);
        if (!found(o)) break;
        // The search result is relative to the cut span, so the cursor has to be added to get an
        // offset in W. The following byte is then read from W itself and may lie at or behind
        // `to`.
        const i32 q = at + o;
        if (c == 0 || is(W, q + l, c)) ++n;
        at = q + 1;
    }
    return n;
}

// The length of the string in a buffer: the bytes before its first NUL, or all of it.
i32 string_length(const ByteSpan& buffer) {
    // The buffer carries its own fill level this way, which lets rules_js_gather_bracket_strings
    // append across calls without a separate count. It holds only if the bytes not yet written are
    // zero, so the buffer has to be cleared before its first use.
    const void* nul = std::memchr(buffer.data, 0, buffer.length);
    return nul ? static_cast<i32>(static_cast<const u8*>(nul) - buffer.data) : len(buffer);
}

// A name and the quoted value assigned to it.
struct Assignment {
    // Points into W, not to a copy: lone_assignment_test gets the offset of the name back by
    // subtracting W.data from it.
    ByteSpan name;
    ByteSpan value;
};

// An operand of a '+' chain, as a span of W.
struct OperandRef {
    // Points into W and owns nothing. The operand is only as long as length says; no NUL ends it.
    u8* text;
    i32 length;
};

// Block 1, rule 1, step 3: a line beginning "if" followed by '(' between s - 400 and s. The
// caller has made sure that s - 400 lies inside W.
bool if_line_before(const ByteSpan& W, i32 s) {
    i32 q = s - 400;
    for (;;) {
        q += text_next_line_offset(W.data + q, s - q);
        if (q >= s) return false;
        q += text_skip_control_and_blanks(W.data + q, s - q);
        if (is(W, q, 'i') && is(W, q + 1, 'f')) {
            // Control bytes pass as space here, so an "if" with its '(' on the following line
            // matches as well as "if(". The parenthesis must itself stand before s; one at s or
            // later does not count.
            i32 k = q + 2;
            while (k < s && byte_at(W, k) <= 0x20) ++k;
            if (k < s && is(W, k, '(')) return true;
        }
        // Guarantees progress. A pass in which neither the line search nor the skipping moved q
        // would otherwise look at the same byte for ever.
        q += 1;
        if (q >= s) return false;
    }
}

// Block 1, rule 1: the grade of the collected bracket strings; out_of_memory is set when the
// buffer cannot be had.
Outcome bracket_string_outcome(RuleContext& r, i32 len_w, bool* out_of_memory) {
    const ByteSpan& W = r.W;
    // 1. Anchor a.
    i32 a = -1;
    // The anchors are found from the back to the front: a in the last 1024 bytes, b between the
    // middle and a, s before b. Each search is bounded by the anchor found before it, so the order
    // of the steps cannot be changed. The caller admits only len_w of 2048 or more, which keeps
    // this start inside W.
    for (i32 i = len_w - 1024; i < len_w;) {
        const i32 x = r.next(1702, i);
        if (!found(x)) break;
        // Takes only a hit that stands free near the start of a line: no double quote or letter
        // right before it, no letter at x + 5, and a line break among the nine bytes before. A hit
        // inside a quoted string or a longer name is passed over.
        if (byte_at(W, x - 1) != dq && !letter(W, x - 1) && !letter(W, x + 5) && break_before(W, x)) {
            a = x;
            break;
        }
        i = x + 4;
    }
    if (!found(a)) return kNoOutcome;
    // 2. Anchor b.
    i32 b = -1;
    // With len_w = 2048 the search for a begins at 1024, which is also len_w / 2. A hit exactly
    // there leaves no bytes for b, and the rule ends here.
    if (!(len_w / 2 < a)) return kNoOutcome;
    for (i32 j = len_w / 2; j < a;) {
        const i32 x = r.next(1685, j);
        // Hits come in rising order, so the first one behind a means that no later one can lie
        // before it. That ends the rule, not just the loop.
        if (!found(x) || x > a) return kNoOutcome;
        // Bounds the text between the anchors. For len_w = 8000 and a = 7000 the loop starts at
        // 4000, and x may be 4000 to 6700: the distance must be 300 to 3000 bytes.
        if (!letter(W, x - 1) && !letter(W, x + 3) && in(a - x, 300, 3000) && break_before(W, x)) {
            b = x;
            break;
        }
        j = x + 4;
    }
    if (!found(b)) return kNoOutcome;
    // 3. Anchor s; s > len/4 (at least 512) keeps the if-line search inside W.
    i32 s = -1;
    for (i32 k = 0; k < b;) {
        const i32 x = r.seq(25, k, {1501, 135});
        if (!found(x) || x > b) return kNoOutcome;
        // For the smallest len_w, 2048, the bound x > len_w / 4 gives x of at least 513, so the
        // window that if_line_before opens 400 bytes earlier starts at offset 113 or later.
        if (!letter(W, x - 1) && x > 200 && x > len_w / 4 && if_line_before(W, x)) {
            s = x;
            break;
        }
        k = x + 4;
    }
    if (!found(s)) return kNoOutcome;
    // 4. The bracket-string buffer.
    WorkBuffer buffer(1024, true, r.services);
    if (!buffer.ok()) {
        *out_of_memory = true;
        return kNoOutcome;
    }
    // Both gather calls write through this one span. The second finds the end of the text of the
    // first by its NUL and appends to it; the && stops after a failed first call, so the stretch
    // from b to a is read only when the one from s to b gave true.
    ByteSpan strings{buffer.data(), 1024};
    // 5-6.
    if (!(rules_js_gather_bracket_strings(r.state, s, b, &strings) &&
          rules_js_gather_bracket_strings(r.state, b, a, &strings)))
        return kNoOutcome;
    // Ten bytes or fewer are not searched for words. The spaces that the gathering adds after each
    // closed list count towards this length.
    if (!(string_length(strings) > 10)) return kNoOutcome;
    // 7-8.
    const i32 m = words_found(r, buffer.span(1024), {164, 15, 1012, 1088, 324, 118, 1217});
    if (m >= 4) return Outcome{20189, 27};
    if (m == 3) return Outcome{20189, 2};
    return kNoOutcome;
}

// Block 1, rule 2: the operands of spaced '+' chains in the last two thirds of W, looked up as
// assigned double-quoted strings.
bool operand_lookup_test(const RuleContext& r, bool* out_of_memory) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    WorkArray<OperandRef> ops(128, true, r.services);
    WorkBuffer output(1024, false, r.services);
    if (!ops.ok() || !output.ok()) {
        *out_of_memory = true;
        return false;
    }
    // Operands are taken from the last two thirds, less the final 50 bytes. For lw = 6000 that is
    // 2000 to 5949. The margins at both ends let the checks at k - 2 and k + 2 stay inside W for
    // the lengths that rule 2 admits.
    const i32 start = lw / 3;
    const i32 end = lw - 50;
    if (!(start < end)) return false;
    // Tells whether the next '+' opens a new chain. In "aa + bb + cc;" the first '+' stores aa and
    // bb, and the second stores only cc, since bb is already there. The ';' right after cc sets
    // the flag again for the next chain.
    bool expect_left = true;
    u32 n = 0;
    for (i32 k = start; k < end && n < 128; ++k) {
        if (!(is(W, k - 1, ' ') && is(W, k, '+') && is(W, k + 1, ' ') &&
              (letter(W, k + 2) || is(W, k + 2, '_')) && name_char(W, k - 2)))
            continue;
        if (expect_left) {
            i32 j = k - 2;
            while (j > start && j > k - 50 && name_char(W, j)) --j;
            // The walk back must have stopped at a byte that is no name character, behind start
            // and within 49 bytes of the '+'. That caps a left name at 47 bytes; a longer one
            // drops this '+' altogether, its right operand included.
            if (!(j > start && j > k - 50)) continue;
            ops[n++] = OperandRef{W.data + j + 1, k - j - 2};
            expect_left = false;
        }
        // The left operand may just have taken the last of the 128 slots, so the count is tested
        // again before the right one is stored.
        if (!expect_left && n < 128) {
            i32 e = k + 2;
            while (e < k + 50 && e < end && name_char(W, e)) ++e;
            if (e < k + 50 && e < end) {
                ops[n++] = OperandRef{W.data + k + 2, e - k - 2};
                // Only these three bytes, right behind the name, close the chain. With anything
                // else after it the chain stays open, and the next '+' adds its right operand
                // alone.
                if (is(W, e, ')') || is(W, e, ']') || is(W, e, ';')) expect_left = true;
            }
        }
    }
    if (n == 0) return false;
    // Names are looked up in about the first two thirds of W. For lw = 6000 that is 0 to 3999,
    // while the operands come from 2000 on, so the ranges overlap and a name used early enough can
    // be met at its own place in a chain.
    const i32 limit = lw - start;
    const ByteSpan hay = clipped(W, 0, limit);
    i32 outlen = 0;
    for (u32 i = 0; i < n; ++i) {
        const ByteSpan t{ops[i].text, static_cast<u32>(ops[i].length)};
        const i32 l = len(t);
        // The offset of the first occurrence that stands as a whole name. Only this one is looked
        // at for a value: if no quoted text follows it closely, the operand adds nothing, even if
        // the name comes back later.
        i32 p = -1;
        for (i32 at = 0; at < limit;) {
            const i32 o = find_in(r, clipped(hay, at, limit), t);
            if (!found(o)) break;
            const i32 x = at + o;
            // The byte behind the name must exist before limit and must not continue the name, so
            // "ab" does not match in "abc". The byte before it is tested the same way, except for
            // a hit at offset 0 or 1.
            if (x + l < limit && !name_char(W, x + l) && (x <= 1 || !name_char(W, x - 1))) {
                p = x;
                break;
            }
            at = x + 1;
        }
        if (!found(p)) continue;
        i32 q1 = -1;
        i32 q2 = -1;
        // The value is whatever stands between the first two double quotes in the 20 bytes after
        // the name. For the text ab = "xy" at offset 0 the quotes are at 5 and 8, the difference
        // is 3, and the two bytes xy are copied.
        for (i32 k = p + l; k <= p + l + 19 && k < limit; ++k) {
            if (byte_at(W, k) != dq) continue;
            if (!found(q1)) {
                q1 = k;
            } else {
                q2 = k;
                break;
            }
        }
        // The lower bound drops empty strings. The upper one keeps the copy of q2 - q1 - 1 bytes
        // inside the 1024 bytes of output: outlen can reach 1023 and no more. A value that does
        // not fit is left out, and a shorter one later may still go in.
        if (found(q2) && in(q2 - q1, 2, 1024 - outlen)) {
            std::memcpy(output.data() + outlen, W.data + q1 + 1, static_cast<size_t>(q2 - q1 - 1));
            outlen += q2 - q1 - 1;
        }
    }
    if (outlen == 0) return false;
    // The values were joined in operand order with nothing between them, so a word cut into pieces
    // across several variables is whole again here. Seven of the ten words are needed.
    return words_found(r, output.span(outlen), {1174, 116, 980, 1179, 1012, 1327, 1347, 1345, 382, 1659}) > 6;
}

// The literal text of the '+' concatenations in W[from..len), names resolved against W[0..upto),
// joined into output; the number of bytes joined, or -1 without memory.
i32 joined_literals(const RuleContext& r, i32 from, i32 upto, u32 max_operands, u32 output_size,
                    WorkBuffer* output, i32* operand_count) {
    const ByteSpan& W = r.W;
    WorkArray<ConcatOperand> ops(max_operands, true, r.services);
    // Returns -1 so that a caller can tell missing memory from a join that gave 0 bytes. output
    // belongs to the caller, which searches it after the return; ops is needed only in here.
    if (!ops.ok() || !output->ok()) return -1;
    const i32 n = text_split_concat_operands(W.data + from, W.data + len(W), ops.data(),
                                             static_cast<i32>(max_operands));
    if (operand_count) *operand_count = n;
    // Stands between the split and the join for a reason: it works on the n operands that the
    // split stored, and the join then reads the same records with their names looked up.
    text_resolve_concat_operands(W.data, W.data + upto, ops.data(), n, r.services);
    return text_join_literal_operands(ops.data(), n, output->data(), static_cast<i32>(output_size));
}

// Block 1, rule 4: retained assignments of long strings to names that never come back.
bool lone_assignment_test(const RuleContext& r, bool* out_of_memory) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    WorkArray<Assignment> records(20, true, r.services);
    if (!records.ok()) {
        *out_of_memory = true;
        return false;
    }
    u32 kept = 0;
    // One pass for each line start, with the first at offset 0. The walk ends when the next line
    // start would lie at the end of W or when 20 records are kept, whichever comes first.
    for (i32 cursor = 0;;) {
        // The parser writes straight into the next free slot. If it fails, or if the name has
        // fewer than 5 bytes or the value fewer than 30, kept does not move and the next pass
        // writes over the slot.
        Assignment& a = records[kept];
        if (text_parse_name_equals_quoted(W.data + cursor, W.data + min_of(cursor + 1024, lw), &a.name,
                                          &a.value) &&
            len(a.name) >= 5 && len(a.value) >= 30) {
            // Has to leave the loop at 20, since the next pass would otherwise bind a to
            // records[20], one behind the last slot.
            if (++kept == 20) break;
        }
        const i32 d = text_next_line_offset(W.data + cursor, lw - cursor);
        if (!(d < lw - cursor)) break;
        cursor += d;
    }
    if (kept == 0) return false;
    i32 lone = 0;
    for (u32 i = 0; i < kept; ++i) {
        const i32 at = static_cast<i32>(records[i].name.data - W.data);
        // Starts one byte behind the beginning of the name, so that the name does not find itself.
        // The bytes are searched anywhere, so a later longer name that contains this one also
        // counts as a return; an earlier use does not. When a name is assigned twice, the first
        // record is not lone but the last may be.
        if (!found(find_in(r, clipped(W, at + 1, lw), records[i].name))) ++lone;
    }
    return lone >= 7;
}

// Block 1, rules 8, 10, 16: the name assigned after word 101 at d: d + 4, blanks, '=', blanks;
// p is set to the offset after the blanks that follow '='.
bool assigned_after(const ByteSpan& W, i32 d, i32* p) {
    const i32 lw = len(W);
    // Each step gives up once it would leave W, and p is written only when all of them succeed, so
    // callers may read it only behind this call in an && chain. With a blank at d + 4, '=' at d +
    // 5 and a blank at d + 6, p becomes d + 7.
    if (!(d + 4 < lw)) return false;
    i32 x = first_nonblank(W, d + 4, lw);
    if (!(found(x) && is(W, x, '=') && x + 1 < lw)) return false;
    x = first_nonblank(W, x + 1, lw);
    if (!found(x)) return false;
    *p = x;
    return true;
}

// Block 1, rule 10: "_ = " and four to six digits at a blank-led offset before L.
bool digit_assignment(const ByteSpan& W, i32 L) {
    // Only u is held below L. The furthest byte read is u + 9, and since the caller passes L = p -
    // 10, that still lies before its p.
    for (i32 u = 0; u < L; ++u) {
        if (!(is(W, u, '_') && blank(W, u + 1) && is(W, u + 2, '=') && (u == 0 || blank(W, u - 1))))
            continue;
        i32 count = 0;
        bool rejected = false;
        // Blanks before the first digit are skipped and a blank after one ends the number. For "_
        // = 12345;" the blank at u + 3 is passed, five digits are counted and the ';' stops the
        // walk, which gives true. A letter in place of the ';' would reject the candidate.
        for (i32 i = u + 3; i <= u + 9; ++i) {
            if (blank(W, i)) {
                if (count == 0) continue;
                break;
            }
            if (digit(W, i)) {
                ++count;
                continue;
            }
            if (letter(W, i)) rejected = true;
            break;
        }
        if (!rejected && in(count, 4, 6)) return true;
    }
    return false;
}

// Block 1, rule 11: segments between blank-led occurrences of word 1031.
bool segment_walk(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 f = 0;
    i32 n = 0;
    for (i32 x = r.delim(1031, 1, 1); found(x);) {
        // Fetched before the tests, because it serves twice: as the end of the current segment and
        // as the start of the next pass, which has to go on even when this occurrence is not led
        // by a blank.
        const i32 next_x = r.delim(1031, x + 1, 1);
        if (blank(W, x - 1)) {
            const i32 y = found(next_x) ? next_x : lw;
            i32 back = -1;
            // Finds the last byte of the segment that is not blank, looking back nine bytes at
            // most. If all nine are blank, back stays -1 and the segment counts for nothing.
            for (i32 i = y - 1; i >= y - 9; --i) {
                if (blank(W, i)) continue;
                back = byte_at(W, i);
                break;
            }
            if (back == '}' || back == ';') {
                i32 z = -1;
                i32 t = -1;
                // A segment of 150 to 500 bytes always counts: in f when word 491 and then 853
                // occur in it, otherwise in n. One of 40 to 120 bytes can only raise f. Other
                // lengths, such as 130, change neither.
                if (in(y - x, 150, 500)) {
                    if (found(z = r.delim(491, x, 3)) && found(t = r.next(853, z)) && t < y) {
                        ++f;
                    } else {
                        ++n;
                    }
                } else if (in(y - x, 40, 120)) {
                    if (found(z = r.next(491, x)) && found(t = r.next(853, z)) && t < y) ++f;
                }
            }
            // This segment ran to the end of W, because no further occurrence was found, so there
            // is nothing left to walk.
            if (y == lw) break;
        }
        x = next_x;
    }
    // Exactly one segment may hold the two words, and at least four of the longer ones must lack
    // them. A second holder makes the test fail just as none at all does.
    return f == 1 && n >= 4;
}

// Block 1, rule 18: the short name assigned before p, called in the last 20 bytes of W. The walk
// back stops at offset 0: a name that would reach before it does not hold.
bool short_name_called_at_end(const RuleContext& r, i32 p) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 e = -1;
    i32 i = -1;
    // Walks back over at most ten bytes, p included: first to the nearest '=', then over name
    // characters to the byte before the name. With ';' at 0, "abc" at 1 to 3, '=' at 4 and p = 5,
    // e is 4, i is 0 and the length is 4 - 0 - 1 = 3.
    for (i32 j = p; j >= p - 9 && j >= 0; --j) {
        if (!found(e)) {
            if (is(W, j, '=')) e = j;
        } else if (!name_char(W, j)) {
            i = j;
            break;
        }
    }
    // A blank between the name and '=' stops the walk at once and gives length 0, which is refused
    // here along with one-letter names.
    if (!found(i) || !in(e - i - 1, 2, 5)) return false;
    ByteSpan name{W.data + i + 1, static_cast<u32>(e - i - 1)};
    const i32 from = max_of(lw - 20, 0);
    // Only the first occurrence in the last 20 bytes is tested for a '(' behind it. The offset is
    // relative to the cut tail, so from is added back before W is read.
    const i32 o = find_in(r, clipped(W, from, lw), name);
    return found(o) && is(W, from + o + len(name), '(');
}

// Block 1, rule 21: the first assignment after word 1501 at p, with a long open string after it,
// whose name does not come back from q on.
bool open_string_test(const RuleContext& r, i32 p, i32 q) {
    const ByteSpan& W = r.W;
    ByteSpan token{nullptr, 0};
    if (!token_at(W, p + 4, 20, &token)) return false;
    // The token need not begin exactly at p + 4, so its end is worked out from its own pointer
    // instead of from p.
    const i32 after = static_cast<i32>(token.data - W.data) + len(token);
    i32 x = first_nonblank(W, after, q);
    if (!(found(x) && is(W, x, '='))) return false;
    x = first_nonblank(W, x + 1, q);
    if (!(found(x) && quote(W, x))) return false;
    if (!(x + 4098 < q)) return false;
    // The search gives back the full count, 4098, only when the closing quote is not among the
    // bytes behind the opening one, so any other result means a shorter string. The line above
    // makes sure that all 4098 bytes lie before q.
    if (text_index_of_byte(W.data + x + 1, 4098, W.data[x]) != 4098) return false;
    return !found(find_in(r, clipped(W, q, len(W)), token));
}

// Block 2, rule 6: names called after word 189 and defined after word 168, and strings of digits
// after a quote in the second half of W.
bool defined_call_test(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    ByteSpan tokens[5];
    i32 n = 0;
    // Keeps at most five names, in the order of their calls. A name called twice is stored twice.
    for (i32 p = r.next(189, 0); found(p) && p + 1 < lw && n < 5; p = r.next(189, p + 1)) {
        if (p + 5 < lw && is(W, p + 4, '(') && token_at(W, p + 5, lw - p - 5, &tokens[n])) ++n;
    }
    if (n == 0) return false;
    i32 matches = 0;
    for (i32 q = r.next(168, 0); found(q) && q + 1 < lw; q = r.next(168, q + 1)) {
        ByteSpan t{nullptr, 0};
        if (!(q + 8 < lw && token_at(W, q + 8, lw - q - 8, &t) && in(len(t), 3, 9))) continue;
        // Every stored name is compared with each definition, so repeats add up: one definition of
        // a name that was stored twice gives two matches, which already meets the bound below.
        for (i32 j = 0; j < n; ++j)
            if (equal_spans(tokens[j], t)) ++matches;
    }
    if (!(matches >= 2 && lw / 2 < lw - 3)) return false;
    i32 z = 0;
    // Counts quotes that are directly followed by '0' and a second digit, whether the quote opens
    // or closes a string. At least 16 are needed. Ending at lw - 4 keeps k + 2 inside W.
    for (i32 k = lw / 2; k <= lw - 4; ++k)
        if (quote(W, k) && is(W, k + 1, '0') && digit(W, k + 2)) ++z;
    return z > 15;
}

// Block 2, rule 7: f(f(...)) after word 189, the same name defined after word 168 and its body
// holding four words.
bool nested_call_test(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    ByteSpan t1{nullptr, 0};
    bool call = false;
    for (i32 p = r.next(189, 0); found(p) && p + 1 < lw; p = r.next(189, p + 1)) {
        const i32 x = p + 5;
        ByteSpan t2{nullptr, 0};
        if (!(x < lw && is(W, p + 4, '(') && token_at(W, x, lw - x, &t1) && len(t1) > 0)) continue;
        // The offset behind the '(' that should follow the first name. For "(ab(ab(" with its
        // first '(' at p + 4, x is p + 5, y is p + 8, and the byte at y - 1 is the second '('.
        const i32 y = x + len(t1) + 1;
        if (y < lw && is(W, y - 1, '(') && token_at(W, y, lw - y, &t2) && equal_spans(t1, t2)) {
            call = true;
            break;
        }
    }
    if (!call) return false;
    i32 q = -1;
    // Takes the first definition whose name equals the one in the nested call. If none does, q
    // stays -1 and the return below is false without any further search.
    for (i32 x = r.next(168, 0); found(x) && x + 1 < lw; x = r.next(168, x + 1)) {
        ByteSpan t3{nullptr, 0};
        if (x + 8 < lw && token_at(W, x + 8, lw - x - 8, &t3) && len(t3) > 0 && equal_spans(t3, t1)) {
            q = x;
            break;
        }
    }
    i32 e = -1;
    // e is the first occurrence of word 491 from q on and serves as the end of the stretch to
    // search. The four words must all lie between q and e, in any order.
    return found(q) && found(e = r.next(491, q)) && r.has(236, q, e) && r.has(139, q, e) &&
           r.has(206, q, e) && r.has(1285, q, e);
}

// Block 2, rule 8: a listed word's first occurrence in 1..1023 stands as a string assigned by '='.
bool assigned_word(const ByteSpan& W, i32 p) {
    // p comes straight from r.next, so this range also turns away a word that was not found. The
    // last condition asks for p of at least 3, which leaves the loop at least one byte to look at
    // before the quote.
    if (!(in(p, 1, 1023) && quote(W, p - 1) && p - 2 > 0)) return false;
    for (i32 j = p - 2; j >= 1; --j) {
        if (blank(W, j)) continue;
        return is(W, j, '=');
    }
    return false;
}

// Block 2, rule 19: quoted strings from `from` to `end`: ones, shorts and those after a '+'.
struct QuotedCounts {
    // Strings of exactly one byte. They are counted in shorts as well, whose bound is fewer than
    // four bytes.
    i32 ones;
    i32 shorts;
    i32 plus;
    i32 zero_led;  // longer than 8 bytes, first byte '0'
};

QuotedCounts count_quoted(const ByteSpan& W, i32 from, i32 end) {
    QuotedCounts k{0, 0, 0, 0};
    const u8* stop = W.data + min_of(end, len(W));
    for (const u8* at = W.data + from; at < stop;) {
        i32 l = 0;
        const u8* c = text_find_quoted(at, stop, &l);
        if (!c) break;
        const i32 o = static_cast<i32>(c - W.data);
        if (l == 1) ++k.ones;
        if (l < 4) ++k.shorts;
        // c points behind the opening quote, so the quote is at o - 1. A '+' directly before it is
        // at o - 2; with one space between them the space is at o - 2 and the '+' at o - 3. Wider
        // gaps do not count.
        if ((o - 3 > 0 && is(W, o - 2, '+')) || (is(W, o - 2, ' ') && is(W, o - 3, '+'))) ++k.plus;
        if (l > 8 && is(W, o, '0')) ++k.zero_led;
        // Steps over the closing quote as well. Otherwise it would be taken for the opening quote
        // of the next string, and the text between strings would be counted instead of the
        // strings.
        at = c + l + 1;
    }
    return k;
}

// Block 2, rule 21: the name before the first "+=" and a quote, appended to as often again.
bool append_name_test(const RuleContext& r) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 i = -1;
    // Only the first "+=" with a quote right behind it, at offset 0 to 159, names the variable. If
    // that one fails the tests below, no other is tried.
    for (i32 x = 0; x <= 159; ++x) {
        if (is(W, x, '+') && is(W, x + 1, '=') && quote(W, x + 2)) {
            i = x;
            break;
        }
    }
    if (!(found(i) && i >= 2)) return false;
    i32 k = i - 1;
    while (k > 0 && name_char(W, k)) --k;
    // The walk must stop at a byte that is no name character, at offset 1 or later; a name that
    // reaches back further is refused. With k = 1 and "+=" at i = 5 the name is W[2..4], three
    // bytes, the shortest allowed.
    if (k < 1 || !in(i - k - 1, 3, 10)) return false;
    const ByteSpan nm{W.data + k + 1, static_cast<u32>(i - k - 1)};
    const i32 l = len(nm);
    const i32 lim = min_of(lw, 4096);
    i32 count = 0;
    for (i32 at = 1; at < lim;) {
        const i32 o = find_in(r, clipped(W, at, lim), nm);
        if (!found(o)) break;
        const i32 q = at + o;
        // The count includes the first append, from which the name was taken. Nothing is asked of
        // the byte before the name, so a longer name that ends in the same bytes counts too. The
        // three bytes behind the name must lie inside the first 4096 of W.
        if (q + l + 2 < lim && is(W, q + l, '+') && is(W, q + l + 1, '=') && quote(W, q + l + 2)) ++count;
        at = q + 1;
    }
    return count >= 40;
}

// Block 2, rule 29: the text after "'f" read at the stride that spells "fun", sampled into a
// buffer of its own; out_of_memory is set when the buffer cannot be had.
bool stride_sample_test(const RuleContext& r, i32 a, bool* out_of_memory) {
    const ByteSpan& W = r.W;
    const i32 lw = len(W);
    i32 start = -1;
    i32 stride = 0;
    for (i32 i = a; i < 50; ++i) {
        if (!found(start)) {
            if (byte_at(W, i) == sq && is(W, i + 1, 'f')) start = i + 1;
            continue;
        }
        // The distance from 'f' is tried as the stride: 'u' must stand one stride behind 'f' and
        // 'n' two. With 'f' at 11, 'u' at 14 and 'n' at 17 the stride is 3. The first distance
        // that fits is taken, and a stride of 1, plain text, qualifies too.
        const i32 k = i - start;
        if (is(W, i, 'u') && is(W, start + 2 * k, 'n')) {
            stride = k;
            break;
        }
    }
    if (stride <= 0) return false;
    WorkBuffer sample(201, true, r.services);
    if (!sample.ok()) {
        *out_of_memory = true;
        return false;
    }
    for (i32 j = 0; j < 200; ++j) {
        // All 200 samples have to lie in the first half of W; one beyond it fails the test. With
        // start 11 and stride 3 the last offset is 11 + 199 * 3 = 608, so lw must be at least
        // 1218.
        const i32 o = start + j * stride;
        if (!(o < lw / 2)) return false;
        sample.data()[j] = W.data[o];
    }
    const ByteSpan text = sample.span(200);
    return r.contains(text, 168) && r.contains(text, 393) && r.contains(text, 1174);
}

// Block 2, rule 35: chains 1031 1501 with a long stretch to the next 1501 and word 761 before the
// following 491.
i32 stretch_count(const RuleContext& r) {
    const i32 lw = len(r.W);
    i32 count = 0;
    for (i32 from = 0; from < lw;) {
        const i32 s = r.seq(40, from, {1031, 1501});
        if (!found(s)) break;
        i32 u = -1;
        i32 v = -1;
        if (s + 1 < lw && found(u = r.next(1501, s + 1)) && u - s > 4096 && found(v = r.next(491, s)) &&
            u < v && v < u + 1024 && r.has(761, u, v)) {
            ++count;
            // Goes on from the end of the counted stretch, so that one stretch is not counted
            // twice. After a failure the search moves by a single byte instead, since the next
            // chain may begin right behind this one.
            from = v;
        } else {
            from = s + 1;
        }
    }
    return count;
}

}  // namespace

// Walks from line to line and, on lines that begin with a letter, appends the strings of one
// bracketed list to the buffer, each list ended by a space. The return value is not whether
// something was copied: it is true once a ']' was met while the buffer held fewer than 100 bytes,
// text from an earlier call included. False also covers missing arguments and ranges of ten bytes
// or fewer.
bool rules_js_gather_bracket_strings(ScanState* state, i32 from, i32 to, ByteSpan* buffer) {
    if (!buffer || !buffer->data || from + 10 >= to) return false;
    if (!state || !state->working_text || !state->working_text->data) return false;
    const ByteSpan W = *state->working_text;
    // The walk reads W in place: a range outside W is cut to it.
    to = min_of(to, len(W));
    if (from < 0 || from + 10 >= to) return false;
    const i32 capacity = len(*buffer);
    u8* out = buffer->data;
    // Appends behind what is already in the buffer, which is how the two calls of
    // bracket_string_outcome build one text.
    i32 used = string_length(*buffer);
    bool found_end = false;
    bool in_bracket = false;
    i32 pos = from;
    while (pos < to && used < capacity) {
        pos += text_next_line_offset(W.data + pos, to - pos);
        if (pos >= to) break;
        pos += text_skip_control_and_blanks(W.data + pos, to - pos);
        if (pos >= to) break;
        // A comment line is left by stepping over the slashes and going back to the line search.
        // Lines that begin with something other than a letter are dropped in the same way below.
        if (is(W, pos, '/') && is(W, pos + 1, '/')) {
            pos += 2;
            continue;
        }
        if (!letter(W, pos)) {
            pos += 1;
            continue;
        }
        // This loop does not stop at line breaks, so a list may run over several lines. It ends at
        // the first ']' or when a limit is reached; after a ']' the outer loop goes on with a
        // following line, so a second list on the same line is not read.
        while (pos < to && used < capacity) {
            if (!in_bracket && is(W, pos, '[')) in_bracket = true;
            if (in_bracket && quote(W, pos)) {
                const i32 n = text_index_of_byte(W.data + pos + 1, to - pos - 1, W.data[pos]);
                // Strings that are empty or longer than 12 bytes are stepped over, not cut.
                // Strings taken from parentheses further down have no such limit.
                if (in(n, 1, 12)) {
                    // A string goes in whole or not at all. One that would fill the buffer ends
                    // the walk, and the result is what has been learned up to that point.
                    if (used + n >= capacity) return found_end;
                    std::memcpy(out + used, W.data + pos + 1, static_cast<size_t>(n));
                    used += n;
                }
                pos = pos + n + 2;
            } else if (in_bracket && is(W, pos, '(')) {
                // Reads a parenthesised list of quoted strings ahead of pos. l and src are
                // overwritten by each string, so only the last one is kept: for ("ab","cd") that
                // is cd. Any byte other than a quote, comma, blank, control byte or ')' stops the
                // reading with closed still false.
                i32 q = pos + 1;
                i32 l = 0;
                i32 src = 0;
                bool closed = false;
                while (q < to) {
                    const i32 c = byte_at(W, q);
                    if (c == ')') {
                        closed = true;
                        break;
                    }
                    if (c == dq || c == sq) {
                        l = text_index_of_byte(W.data + q + 1, to - q - 1, static_cast<u8>(c));
                        src = q + 1;
                        q = q + 1 + l + 1;
                    } else if (c == ',' || c <= 0x20) {
                        ++q;
                    } else {
                        break;
                    }
                }
                // If the list was not closed, pos has not moved, and the loop goes on behind the
                // '(' byte by byte, so strings inside are then met by the quote branch above. If
                // it was closed, pos goes to the ')'.
                if (closed) {
                    if (l > 0) {
                        if (used + l >= capacity) return found_end;
                        std::memcpy(out + used, W.data + src, static_cast<size_t>(l));
                        used += l;
                    }
                    pos = q;
                }
            }
            // Also just past `to`, inside W.
            if (is(W, pos, ']')) {
                // found_end is never set back to false, so one early list is enough. Lists that
                // end with 100 bytes or more in the buffer are still copied but do not set it.
                if (used < 100) found_end = true;
                in_bracket = false;
                if (pos < to && used < capacity) out[used++] = ' ';
                pos += 1;
                break;
            }
            // After a string pos is already behind the closing quote, usually on the comma, and
            // this step skips it. In ["ab","cd"] the walk thus lands on the quote that opens cd.
            pos += 1;
        }
    }
    return found_end;
}

// Runs the rules in order, each as one && chain that also sets the offsets its later conditions
// use. When r.report gives true the function returns at once with r.status, so earlier rules win
// over later ones; when it gives false the report was suppressed and the following rules still
// run. A condition can be moved only if each variable it reads is set to its left.
Status rules_js_set2(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    const i32 digits_n = r.F(15011);
    const i32 letters_n = r.F(15010);
    const i32 punct = r.F(15012);
    if (!list) return STATUS_BAD_ARGUMENT;
    // The rules below read the list, the working text, the index and the services without testing
    // them again. A non-zero status ends the function here, before the first rule.
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_WORKING_TEXT | RULE_NEEDS_INDEX |
                             RULE_NEEDS_SERVICES))
        return s;
    const ByteSpan& W = r.W;
    const auto H = r.H;
    const i32 lw = len(W);
    // Kept apart from lw because the two can differ: rule 14 wants size above 8192 with lw of at
    // most 5000, and rule 20 wants lw below half of size.
    const i64 size = r.N;
    // Set when a rule could not have its work buffer: the function still runs its other rules,
    // but does not end as if it had run them all.
    bool out_of_memory = false;
    // Scratch values shared by all rules and not initialised. As an && chain may stop before an
    // assignment, a value left by one rule means nothing to the next, and each rule has to set
    // what it reads.
    i32 p, q, a, a2, b, c, d, e, f, g, i, k, m, n, s, s1, s2, t, t1, t2, t3, c1, c2, c3, c4;
    ByteSpan token{nullptr, 0};
    ByteSpan name{nullptr, 0};
    ByteSpan value{nullptr, 0};

    // First block.
    // 1. The grade: class 27 for four or more words, class 2 for three.
    if (in(lw, 2048, 8192) && H[dq] > 100 && H[dq] >= H[','] && H[dq] <= 5 * H[','] &&
        found(p = r.next(1702, lw - 1024)) && r.count_in(1501, 0, p, 5, 19) &&
        r.count_in(135, 0, p, 2, 19) && r.count_in(701, 0, p, 1, 9) && r.count_in(1685, 0, p, 1, 9) &&
        r.report(bracket_string_outcome(r, lw, &out_of_memory)))
        return r.status;
    // 2.
    if (in(lw, 3072, 8192) && digits_n < 500 && in(H[')'], 40, 300) && in(H[']'], 10, 200) &&
        in(H['+'], 40, 300) && in(H['='], 60, 250) && in(H[';'], 20, 200) && in(H[dq], 100, 400) &&
        (found(s = r.seq(20, 0, {1031, 1539, 98})) || found(s = r.seq(20, 0, {1031, 914, 98}))) &&
        r.has(491, s, s + 1024) && r.has(701, s, s + 1024) &&
        2 * (static_cast<i64>(digits_n) + punct) < letters_n && operand_lookup_test(r, &out_of_memory) &&
        r.report(60049, 31))
        return r.status;
    // 3. The buffers are taken before the W[0..255] test and checked after it.
    if (in(lw, 2048, 10240) && (H[dq] > 100 || H[sq] > 100) && H['='] > 40 && H['+'] > 25 &&
        ((H['%'] > 70 && found(r.seq(50, 0, {1031, 189})) &&
          ((r.cnt(189) > 3 && r.cnt(853) > 3) || (r.cnt(189) > 7 && r.cnt(853) >= 1 && r.cnt(168) > 7) ||
           r.has(98))) ||
         (H['+'] > 100 && H[dq] > 200 && H['['] > 15 && H['.'] < 10 && r.cnt(1501) > 15 &&
          in(r.cnt(1031), 1, 5)) ||
         (H['('] > 35 && (found(r.seq(20, 0, {1031, 1539, 98})) || found(r.seq(20, 0, {1031, 914, 98})))) ||
         (r.next(1501) == 0 && r.cnt(1501, 0, 1024) > 40))) {
        WorkBuffer output(1024, false, r.services);
        WorkArray<ConcatOperand> ops(128, true, r.services);
        ByteSpan head = clipped(W, 0, 256);
        if (byte_count(head, dq) + byte_count(head, sq) + byte_count(head, '=') > 15) {
            // Missing memory is noted only for a script that has passed the test above. If the
            // head of W does not qualify, the rule would not have used the buffers and its result
            // stands without them.
            if (!output.ok() || !ops.ok()) {
                out_of_memory = true;
            } else if ((n = text_split_concat_operands(W.data + lw / 3, W.data + lw, ops.data(), 128)) > 50) {
                // Operands come from the last two thirds and names are looked up in about the
                // first two thirds. For lw = 6000 these are 2000 to 5999 and 0 to 3999.
                text_resolve_concat_operands(W.data, W.data + lw - lw / 3, ops.data(), n, r.services);
                if ((m = text_join_literal_operands(ops.data(), n, output.data(), 1024)) > 100 &&
                    words_found(r, output.span(m),
                                {1174, 116, 980, 1179, 1012, 1327, 1347, 1345, 382, 1659, 1134}) >= 6 &&
                    r.report(60050, 31))
                    return r.status;
            }
        }
    }
    // 4.
    if (in(lw, 4096, 12288) && (H['{'] != H['}'] || H['('] != H[')'] || H[dq] % 2 != 0) &&
        H['['] > 10 && H['.'] > 40 && H['+'] > 60 && H['('] > 90 && H[','] > 100 && H[dq] > 400 &&
        (r.has(1162) || r.has(484)) &&
        (r.has_from(322, lw / 3) || r.has_from(1088, lw / 3) || r.has_from(610, lw / 3) ||
         r.has_from(1167, lw / 3) || r.has_from(188, lw / 3)) &&
        r.has(1685) && r.has(1702) && r.has(168) && r.has(135) && lone_assignment_test(r, &out_of_memory) &&
        r.report(60054, 31))
        return r.status;
    // 5.
    if (in(lw, 4096, 14336) && found(a = r.next(701)) && found(b = r.next(1702, lw - 200)) &&
        r.count_in(1501, a, b, 1, 4) && r.count_in(135, a, b, 2, 4) && r.cnt(1685, a, b) == 1 &&
        r.cnt(1702, a, b) == 1 && r.cnt(701, 0, b) == 1 && H[dq] >= lw / 5 && H[dq] <= lw / 2 &&
        H['+'] >= H[dq] / 3 && H['+'] <= H[dq] / 2 && H['['] == H[']'] && H['('] == H[')'] &&
        H[')'] > 2 * H[']'] && H['{'] == H['}'] && H['{'] < 10 && digits_n < 200 && punct > lw / 4 &&
        punct < lw / 2 + 1024 && r.report(20190, 27))
        return r.status;
    // 6.
    if (in(lw, 1024, 20480) && found(a = r.next(1501)) && found(b = r.next(1031)) && (a < 10 || b < 20) &&
        b < lw / 10 && H['['] == H[']'] && H['{'] == H['}'] && (e = H['='] + H['+'], true) && H[dq] >= e &&
        H[dq] <= 3 * e &&
        (found(s = r.seq(20, 0, {1561, 1685})) || found(s = r.seq(20, 0, {298, 1685}))) &&
        found(t = r.next(1702, s)) && s > lw / 2 && in(t - s, 100, 1024) && r.count_in(1174, s, t, 1, 3) &&
        (c1 = r.cnt(1031)) > 8 && c1 < lw / 60 && H['='] > lw / 60 && digits_n < lw / 4 &&
        (c2 = r.cnt(1561), c3 = r.cnt(491), c4 = r.cnt(1501), true) &&
        (c2 == 1 || (in(c2, 2, 4) && r.cnt(1561, s + 5, t) == 1)) && in(c3, c1 - 3, c1 + 3) &&
        c4 >= c1 / 2 && c4 <= 4 * c1 && r.report(20191, 27))
        return r.status;
    // 7.
    if (in(lw, 4096, 10240) && found(a = r.next(1501)) && found(a2 = r.next(1501, a + 4)) &&
        in(a2 - a, 10, 40) && found(b = r.next(1031, a)) && b - a >= lw / 4 && b - a <= lw / 2 &&
        r.count_in(1174, 0, 0, 5, 9) && (c = r.cnt(1501, a, b)) > 100 && H['['] == H[']'] &&
        H['{'] == H['}'] && digits_n >= lw / 35 && digits_n <= lw / 20 &&
        (c1 = r.cnt(1031), c2 = r.cnt(491), c3 = r.cnt(1501), true) && c2 > 0 && in(c1, c2, c2 + 5) &&
        in(c3, c, c + 20) && r.report(20192, 27))
        return r.status;
    // 8. Word 101's token may not take W's last byte; only a single quote before "dmfy".
    if (in(lw, 35000, 65000) &&
        ((H['.'] < 130 && H['/'] > 60 && H['+'] > 100 && H['('] > 100 && H[','] > 200 && H[dq] > 800) ||
         (H['+'] > 1000 && (H[sq] + 200 > 2 * H['+'] || H[dq] + 200 > 2 * H['+']))) &&
        (H['('] != H[')'] || H['{'] != H['}']) && r.cnt(168) <= 1 && (r.has(189) || r.has(1376)) &&
        found(a = r.next(1659)) && found(b = r.next(393)) && b < a && found(c = r.next(393, a)) &&
        found(r.next(1584, c)) && found(d = r.delim(101, lw / 2, 2)) && assigned_after(W, d, &p) &&
        text_first_name_token(W.data + p, lw - p - 1, &token) && len(token) < 25 &&
        found(t = find_in(r, clipped(W, 0, lw / 2), token)) && (q = t + len(token)) < lw) {
        // Looks for the first single quote in the 100 bytes behind the name. That quote alone
        // decides: if "dmfy" does not follow it, the rule ends without trying a later one.
        for (i = 0; i < 100; ++i) {
            if (q + 10 + i >= lw) break;
            if (byte_at(W, q + i) == sq) {
                if (dmfy_at(W, q + i + 1) && r.report(60056, 31)) return r.status;
                break;
            }
        }
    }
    // 9.
    if (in(lw, 4096, 8192) && found(a = r.seq(22, 0, {1010, 689})) &&
        found(b = r.seq(50, lw - 300, {298, 656})) && found(c = r.next(701, b)) && a < c &&
        r.cnt(1501, 0, a) > 10 && a > lw / 2 && r.cnt(1174, a - 50, a) == 1 && found(p = r.next(1501)) &&
        found(q = r.next(1501, p + 4)) && (g = q - p) > 200) {
        // g is the distance between the first two occurrences of word 1501. The loop takes up to
        // three further pairs, third with fourth, fifth with sixth and seventh with eighth, and
        // asks for one with nearly the same distance. For g = 300 a distance of 281 to 319 fits.
        i32 prev = q;
        for (k = 0; k < 3; ++k) {
            const i32 q1 = r.next(1501, prev + 4);
            if (!found(q1)) break;
            const i32 q2 = r.next(1501, q1 + 4);
            if (!found(q2)) break;
            if (g - 20 < q2 - q1 && q2 - q1 < g + 20) {
                if (r.report(20194, 27)) return r.status;
                break;
            }
            prev = q2;
        }
    }
    // 10.
    if (in(lw, 1024, 5000) && r.cnt(1501, 0, lw / 2) <= 10 && r.cnt(1702) <= 5 && r.cnt(1031) > 0 &&
        r.cnt(491) > 0 && r.cnt(853) == 1 && found(s = r.seq(80, 0, {1031, 491, 853})) && s > lw - 100 &&
        !r.has_from(1031, s) && r.has(393, 0, s) && r.has(164, 0, s) && r.has(324, 0, s) &&
        r.has(15, 0, s) && found(p = r.next(168)) &&
        (found(q = r.next(1702)) ? (p = min_of(p, q), true) : true) && p <= lw - lw / 3 &&
        p - 10 > 0 && digit_assignment(W, p - 10) && r.report(20195, 27))
        return r.status;
    // 11.
    if (in(lw, 4096, 8192) && found(a = r.next(189)) && found(b = r.next(1031, a)) && a < 100 &&
        b < lw - lw / 3 && r.cnt(189) > 0 && r.count_from(1031, b) > 5 &&
        found(r.seq(80, b, {1031, 491, 853})) && found(c = r.seq(40, b, {1031, 298})) &&
        (d = r.next(576, c), d = found(d) ? d : lw, true) && d - c >= 400 && d - c <= lw - lw / 3 &&
        r.cnt(1702, c, d) > 0 && r.cnt(1685, c, d) == 1 && segment_walk(r) && r.report(20196, 27))
        return r.status;
    // 12.
    if (in(lw, 3500, 5500) && H['+'] > 80 && 2 * H['+'] < H['('] + 50 && H['='] > 100 &&
        2 * H['='] < H[dq] + 50 && r.cnt(1501) > 100 && in(r.cnt(135), 2, 4) && in(r.cnt(168), 3, 7) &&
        (r.cnt(1561) == 1 || (r.cnt(1561) == 0 && r.cnt(298) == 1)) &&
        in(static_cast<i32>(r.has(1174)) + r.has(116) + r.has(980) + r.has(1179) + r.has(1012) +
               r.has(1327) + r.has(1347) + r.has(1345) + r.has(1659),
           1, 4) &&
        r.report(60057, 31))
        return r.status;
    // 13.
    if (in(lw, 6000, 10240) && found(a = r.next(1501)) && a < 10 &&
        (found(b = r.next(1561, lw - 400)) || found(b = r.next(298, lw - 400))) &&
        found(p = r.next(656, b)) && p - b < 40 && found(e = r.next(701, b)) &&
        in(c = r.cnt(1501, a, b), 9, 29) && found(a2 = r.next(1501, a + 4)) && (g = a2 - a) > 400 &&
        g > lw / c &&
        static_cast<i32>(text_count_chars_by_class(W.data + a, static_cast<u32>(g), 2)) > g - g / 10) {
        i32 prev = a2;
        bool spaced = true;
        // The number of further gaps to check grows with the count c: one for c = 9, four for c =
        // 20, six for c = 29. All of them have to fit, and the first that does not clears spaced.
        for (k = 0; k < c / 4 - 1; ++k) {
            // The search starts 50 bytes short of the expected place and the gap may be off by 50
            // either way. Word 168 must not occur in the gap, and word 1501 at most once between
            // its ends. Each gap is measured from the last accepted occurrence, so small
            // differences do not add up.
            if (!(found(q = r.next(1501, prev + g - 50)) && q < e && r.cnt(1501, prev + 4, q - 4) < 2 &&
                  r.cnt(168, prev, q) == 0 && in(q - prev, g - 50, g + 50))) {
                spaced = false;
                break;
            }
            prev = q;
        }
        bool tail = spaced && r.has(1497, lw - 300, e);
        // Runs only when the gaps were even and word 1497 was not found near the end. It then
        // accepts a quote directly followed by 'e' in the same stretch, from lw - 300 up to
        // shortly before e.
        for (k = lw - 300; spaced && !tail && k < e - 4; ++k)
            tail = quote(W, k) && is(W, k + 1, 'e');
        if (tail && r.report(20198, 27)) return r.status;
    }
    // 14.
    if (size > 8192 && in(lw, 2000, 5000) && found(a = r.next(1501)) && found(b = r.next(170, a)) &&
        a < 10 && b - a > lw - 100 && found(c = r.next(1031, a)) && r.cnt(1501, a, c) > 15 &&
        r.count_in(393, c, b, 4, 7) && r.count_in(164, c, b, 1, 2) && r.cnt(324, c, b) == 1 &&
        r.cnt(15, c, b) > 0 && r.cnt(1012, c, b) == 1 && r.report(20200, 27))
        return r.status;
    // 15.
    if (lw > 2048 && (s1 = lw > 4096 ? lw - 4096 : 0, true) && found(e = r.next(916, lw - 200)) &&
        e > lw - 100 && r.count_in(189, s1, e, 4, 6) && s1 < e) {
        // The walk covers the last 4096 bytes of W, or all of it if W is shorter: for lw = 5000 it
        // starts at 904. A chain that fails a test moves the start one byte behind it, so later
        // chains are tried as well.
        for (k = s1; k < e;) {
            if (!found(s = r.seq(30, k, {1444, 1232}))) break;
            if (byte_at(W, s - 1) == dq && e - s > 2048 && found(t = r.seq(40, s, {189, 189, 236})) &&
                t < e && r.cnt(168, s, e) == 1 && r.count_in(1501, s, e, 3, 6) &&
                r.count_in(206, s, e, 1, 4)) {
                if (r.report(20201, 27)) return r.status;
                break;
            }
            k = s + 1;
        }
    }
    // 16. Either quote before "dmfy".
    if (in(lw, 8193, 16383) && H['{'] <= 1 && H['{'] == H['}'] && r.next(1501) == 0 &&
        r.has_from(1376, lw - 100) && found(a = r.next(1659)) && found(b = r.next(393)) && b < a &&
        found(c = r.next(393, a)) && found(r.next(1584, c)) && found(d = r.delim(101, 0, 2)) &&
        assigned_after(W, d, &p) && quote(W, p) && lw - p > lw / 2 && dmfy_at(W, p + 1) &&
        r.report(60058, 31))
        return r.status;
    // 17. Any byte before "dmfy"; a suppressed report lets the search go on.
    if (in(lw, 8192, 16384) && ((H[sq] > 100 && H[dq] > 20) || (H[dq] > 100 && H[sq] > 20)) &&
        H['/'] > 30 && (c1 = r.cnt(1031)) > 40 && (c2 = r.cnt(491)) > 40 && in(c1, c2, c2 + 5) &&
        found(r.seq(100, lw - 1024, {298, 1501, 701}))) {
        // Tries each occurrence of word 491 in the first half of W, and for each the 20 offsets
        // from p + 7 to p + 26.
        for (i32 from = 1; found(p = r.next(491, from)) && p <= lw / 2; from = p + 1) {
            for (i = 0; i < 20; ++i)
                if (dmfy_at(W, p + 7 + i) && r.report(60059, 31)) return r.status;
        }
    }
    // 18. p is compared with the count c.
    if (found(a = r.next(1501)) && a < 10 && in(c = r.cnt(1501), 1, 19) &&
        (r.cnt(1407) > lw / 50 || r.cnt(1525) > lw / 50) && punct > digits_n / 2 && punct >= lw / 4 &&
        punct <= 3 * digits_n) {
        p = -1;
        // The step goes with the word: 4 with word 189, 3 with word 1497. It is both the offset at
        // which no letter may stand and the distance by which the search moves on after a rejected
        // hit. Word 1497 is tried only when no hit for 189 was accepted.
        for (const i32 step : {4, 3}) {
            const i32 w = step == 4 ? 189 : 1497;
            for (i32 from = 0; from < lw;) {
                const i32 x = r.next(w, from);
                if (!found(x)) break;
                if (x > c && !letter(W, x - 1) && !letter(W, x + step)) {
                    p = x;
                    break;
                }
                from = x + step;
            }
            if (found(p)) break;
        }
        if (found(p) && short_name_called_at_end(r, p) && r.report(20202, 27)) return r.status;
    }
    // 19.
    if (in(lw, 16384, 32768) && found(a = r.next(1501)) && a < 20 && found(b = r.next(1031, a)) &&
        b - a < 2048 && found(c = r.next(1382, b)) && c > lw - 2048 && found(d = r.next(1382, c + 5)) &&
        d > lw - 50 && r.cnt(1501, b, d) > 10 && r.cnt(1702, b, d) > 10 && r.cnt(1174, b, d) > 10 &&
        (n = r.cnt(324, b, d)) > 0 && r.cnt(1012, b, d) > 0 && r.cnt(164, b, d) > n &&
        r.has(236, b, d) && found(s = r.seq(50, b, {1561, 656})) && s < lw / 10 &&
        digits_n >= lw / 100 && digits_n <= lw / 80 && r.report(20203, 27))
        return r.status;
    // 20. Decided at the first dq followed by "))", a byte and ';'.
    if (lw < size / 2 && in(lw, 4096, 8192) && H[bs] > lw / 3 && H['x'] > lw / 3 && digits_n > lw - 1024 &&
        found(a = r.next(1501)) && a < 300 && r.next(168) > a && r.count_in(1501, a, 0, 1, 14) &&
        found(s = r.seq(80, a, {503, 853})) && r.has(1174, a, s) && r.has(980, a, s) && r.has(393, a, s) &&
        found(e = r.next(1376, s)) && e > lw - 500 && e - s >= lw / 2 && e - s <= lw - 1024 &&
        r.has_from(1544, e) && r.has_from(1382, e) && r.cnt(1376, a, e - 3) == 0 &&
        r.count_from(1376, e) == 2) {
        WorkArray<i32> hist(256, true, r.services);
        if (!hist.ok()) {
            out_of_memory = true;
        } else {
            for (k = s; k < e; ++k) {
                // Counts the bytes from s on only, unlike H, which is taken as a total for the
                // script. The count is raised before the test, so the deciding quote is itself
                // included.
                hist[W.data[k]] += 1;
                if (byte_at(W, k) == dq && is(W, k + 1, ')') && is(W, k + 2, ')') && is(W, k + 4, ';')) {
                    m = k - s;
                    // Ties the two byte counts to the length walked: for m = 4000 there must be
                    // 200 to 400 '%' and as many backslashes. The walk must also have covered more
                    // than half of W.
                    if (m > lw / 2 && in(hist['%'], m / 20, m / 10) && in(hist[bs], m / 20, m / 10) &&
                        hist[dq] < 100 && r.report(20205, 27))
                        return r.status;
                    break;
                }
            }
        }
    }
    // 21.
    if (in(lw, 50001, 69999) && (H[dq] > 4000 || H[sq] > 4000) && (H['('] != H[')'] || H['{'] != H['}']) &&
        r.has(189) && r.no(168) && r.cnt(1501) < 10 && found(b = r.next(393)) && found(a = r.next(1659, b)) &&
        found(c = r.next(393, a)) && found(r.next(1584, c)) && found(p = r.next(1501)) &&
        found(q = r.next(1501, p + 1))) {
        // Moves over neighbouring pairs of word 1501 until the gap between them leaves 18001 to
        // 21999 bytes of W. For lw = 60000 the gap must be 38001 to 41999 bytes. If no pair fits,
        // q ends as not found and the test below fails.
        while (found(q) && !(18000 < lw - (q - p) && lw - (q - p) < 22000)) {
            p = q;
            q = r.next(1501, p + 1);
        }
        if (found(q) && open_string_test(r, p, q) && r.report(60060, 31)) return r.status;
    }
    // 22.
    if (in(lw, 8192, 32768) && found(a = r.next(189)) && a < 10 &&
        (found(s = r.seq(70, a, {168, 168, 491, 1172})) || found(s = r.seq(100, a, {168, 1561, 503, 689, 491})) ||
         found(s = r.seq(150, a, {168, 1561, 503, 491}))) &&
        found(b = r.next(783, s)) && b > lw / 2 && found(c = r.next(1451, b)) && c > lw - 100 &&
        c - b >= lw / 4 && c - b <= lw / 2 && H[sq] < 50 && H[sq] > H[bs] && r.cnt(465, b - 100, b) == 1 &&
        r.cnt(1065, b - 100, b) == 1 && r.cnt(168, b - 100, b + 100) == 1 &&
        r.cnt(491, b - 100, b + 150) == 1 && r.count_from(1561, b) == 1 &&
        ((digits_n >= lw / 4 && digits_n <= lw / 3 + 2048) || (digits_n >= lw / 3 && digits_n <= lw / 2 + 2048)) &&
        r.report(20206, 27))
        return r.status;
    // 23.
    if (in(lw, 4096, 6000) && found(a = r.next(1501)) && found(b = r.next(393, a)) && b - a > 4096 &&
        b - a > lw - 1024 && found(s = r.seq(50, a, {1561, 656, 1065})) && s >= lw / 5 && s <= lw / 2 &&
        r.cnt(189, a, s) == 1 && r.count_in(1501, a, s, 11, 29) && r.cnt(503, a, s) > 4 &&
        r.cnt(503, s, b) == 0 && r.cnt(1031, a, s) == 0 && r.count_in(1031, s, b, 11, 29) &&
        found(t1 = r.seq(80, 0, {1659, 491, 1031})) && in(t1, s, b) &&
        found(t2 = r.seq(80, 0, {1501, 164, 1031})) && in(t2, s, b) &&
        found(t3 = r.seq(80, 0, {1317, 1702, 1031})) && in(t3, s, b) && digits_n < 1024 &&
        punct > 2 * digits_n && r.report(20208, 27))
        return r.status;

    // Second block.
    // 1.
    if (in(lw, 30000, 35000) && in(H['+'], 40, 80) && in(H[','], 120, 220) && in(H[dq], 150, 250) &&
        in(H['['], 300, 350) && in(H['_'], 400, 600) && size > 0 && digits_n * 100LL / size > 38 &&
        r.has(514) && r.has(1573) && r.has(170) && r.has(489) && (r.has(1275) || r.has(1631)) &&
        r.has(174) && r.has(1420) && r.has(534) && (r.has(1191) || r.has(1226) || r.has(531)) &&
        r.has(549) && r.has(416) && r.has(1012) && r.has(969) && r.has(1376) && r.has(1592) &&
        r.report(60061, 31))
        return r.status;
    // 2.
    if (in(lw, 2049, 16383) && H['+'] > 60 && H['='] > 80 && (H[dq] > 180 || H[sq] > 180) &&
        r.has_from(853, lw / 4) &&
        (found(s = r.seq(40, 0, {503, 1174})) || found(s = r.seq(40, 0, {503, 1134}))) && 0 < s &&
        s < lw && quote(W, s - 1)) {
        WorkBuffer output(2048, false, r.services);
        // Operands come from the last third and names from everything before it. For lw = 6000
        // both bounds are 4000, so the two ranges meet without overlapping.
        m = joined_literals(r, lw - lw / 3, lw - lw / 3, 256, 2048, &output, nullptr);
        if (m < 0) {
            out_of_memory = true;
        } else if (words_found(r, output.span(m), {393, 1659, 168, 1217, 503, 116, 324, 164, 742}) >= 2 &&
                   r.report(60064, 31)) {
            return r.status;
        }
    }
    // 3.
    if (in(lw, 1025, 4095) && H[dq] > 40 && (r.has(980) || r.has(1174) || r.has(393))) {
        n = 0;
        for (const i32 w : {1174, 980, 1659, 393, 1345, 489, 1179, 1012}) {
            // Looks at the first occurrence of each word only. It must follow a quote, and word
            // 503 must begin no more than 40 bytes before it, led by a quote or a dot. The start
            // is held at 0 when p is 40 or less. Five of the eight words have to pass.
            if (found(p = r.next(w)) && p > 0 && quote(W, p - 1) &&
                found(q = r.next(503, p > 40 ? p - 40 : 0)) && 0 < q && q < p &&
                (quote(W, q - 1) || is(W, q - 1, '.')))
                ++n;
        }
        if (n > 4 && r.report(60067, 31)) return r.status;
    }
    // 4.
    if (in(lw, 1025, 16383) && r.has(1174) && r.has(116) && r.has(1347) && found(a = r.next(1136)) &&
        found(b = r.next(305, a)) && r.cnt(1451, a, b) == 3 && r.cnt(1700, a, b) == 3 &&
        r.cnt(916, a, b) == 3 && found(r.seq(40, 1, {168, 491})) &&
        text_count_numeric_operations(W.data, lw) >= 4 && r.report(60069, 31))
        return r.status;
    // 5.
    if (in(lw, 2049, 8191) && (r.has(393) || r.has(1012) || r.has(1208)) && r.cnt(1501, 0, 2048) > 20 &&
        H[dq] > 50 && H['+'] > 30) {
        // Leaves the loop with p at the first occurrence of word 168 whose chain lies within 1024
        // bytes and has word 134 exactly three times before s. If none fits, p runs out, and the
        // tests that follow the loop refuse it.
        for (p = r.next(168, 1); found(p) && p + 1 < lw; p = r.next(168, p + 1)) {
            if (found(s = r.seq(1024, p, {134, 206, 134, 236, 206})) && s - p < 1024 && r.cnt(134, p, s) == 3)
                break;
        }
        // The name read at p + 8 must occur more than 30 times with '(' right behind it. The place
        // it was read from counts as well if '(' follows there directly.
        if (found(p) && p + 1 < lw && p + 8 < lw && token_at(W, p + 8, 50, &token) && len(token) >= 4 &&
            count_followed(r, token, 1, lw, '(') > 30 && r.report(60070, 31))
            return r.status;
    }
    // 6.
    if (in(lw, 1025, 16383) && digits_n > 500 && H['+'] > 20 && H['-'] > 20 && (H[dq] > 50 || H[sq] > 50) &&
        r.cnt(189) > 1 && r.cnt(1501) > 40 && r.cnt(168) > 20 && defined_call_test(r) && r.report(60071, 31))
        return r.status;
    // 7.
    if (in(lw, 1024, 8192) && r.has(189) && r.has(168) && r.has(491) && nested_call_test(r) &&
        r.report(60072, 31))
        return r.status;
    // 8.
    if (lw > 16384) {
        n = 0;
        // Each word can add one at most, since only its first occurrence is passed on. Four of the
        // ten have to stand as assigned strings in the first 1024 bytes.
        for (const i32 w : {1347, 1134, 1174, 1345, 1659, 236, 1012, 610, 1179, 1544})
            if (assigned_word(W, r.next(w))) ++n;
        if (n >= 4 && r.report(60073, 31)) return r.status;
    }
    // 9.
    if (in(lw, 4096, 20480) && r.has(981) && found(a = r.next(1501)) && found(b = r.next(1702, a)) && a < 100 &&
        b - a > lw / 2 && H[dq] > digits_n && H['['] == H[']'] && H['('] == H[')'] && digits_n >= 100 &&
        digits_n <= lw / 15 && H[','] >= H[dq] / 4 && H[','] <= H[dq] / 2 && (c = r.cnt(98, a, b)) > 0 &&
        r.cnt(1539, a, b) > c && r.cnt(1088, a, b) > 0 && r.cnt(189, a, b) > 0 &&
        found(r.seq(150, a, {168, 298, 656, 491, 916})) && (g = b / 2, true) &&
        found(t = r.seq(80, g, {168, 1685})) && t < b && b - t < g) {
        for (k = 0; k < b;) {
            // Both searches must succeed or the loop ends, because a later start could not find
            // what is missing from here on. Only the start of the search is tied to b.
            if (!found(s = r.seq(40, k + 10, {1539, 98, 168})) || !found(e = r.seq(80, s, {236, 491}))) break;
            if (in(e - s, 500, 2048) && (n = r.cnt(1539, s + 10, e)) > 0 &&
                (r.cnt(236, s, e) == n - 1 || r.cnt(592, s, e) > n)) {
                if (r.report(20209, 27)) return r.status;
                break;
            }
            k = s + 1;
        }
    }
    // 10. A suppressed report lets the walk go on.
    if (lw > 16384 && r.has(1501) && (r.has(189) || r.has(1376)) && found(a = r.next(1659)) &&
        found(b = r.next(393)) && b < a && found(c = r.next(393, a)) && found(r.next(1584, c)) &&
        found(d = r.delim(101, 0, 2)) && d > lw - lw / 5 && assigned_after(W, d, &p) &&
        text_first_name_token(W.data + p, lw - p, &token) && in(len(token), 3, 19) &&
        found(t = find_in(r, clipped(W, 0, 1024), token)) && (q = t + len(token)) < 1024) {
        // Tries each quote of either kind from q to offset 1023, unlike rule 8 of the first block,
        // where the first single quote decides.
        for (k = q; k < 1024; ++k)
            if (quote(W, k) && dmfy_at(W, k + 1) && r.report(60074, 31)) return r.status;
    }
    // 11.
    if (in(lw, 2049, 8191) && r.has(393) && found(s1 = r.seq(2048, 0, {168, 656, 1172, 1407, 236, 491})) &&
        found(s2 = r.seq(2048, 0, {168, 134, 656, 236, 134, 491})) && s1 != s2 &&
        (m = max_of(s1, s2)) > 0) {
        bool percent = false;
        bool caret = false;
        // Each occurrence of word 134 before m gives one vote, for whichever of '%' and '^' comes
        // first in the 50 bytes from it. Both flags are needed, so at least two occurrences have
        // to take part.
        for (p = r.next(134, 0); found(p) && p + 1 < m; p = r.next(134, p + 1)) {
            for (k = p; k <= p + 49 && k < lw; ++k) {
                if (is(W, k, '%')) {
                    percent = true;
                    break;
                }
                if (is(W, k, '^')) {
                    caret = true;
                    break;
                }
            }
        }
        if (percent && caret && r.report(60075, 31)) return r.status;
    }
    // 12.
    if (found(a = r.next(1136)) && found(b = r.next(305, a)) && (n = r.cnt(1451, a, b)) >= 3 &&
        r.cnt(1700, a, b) == n && r.cnt(916, a, b) == n) {
        m = 0;
        // Only the first occurrence of each word from a on is looked at, and it must lie before b.
        // Two of the four have to pass as assigned literals.
        for (const i32 w : {1134, 1174, 980, 829})
            if (found(p = r.next(w, a)) && p < b && text_is_assigned_literal(W.data + p, W.data + a)) ++m;
        if (m >= 2 && r.report(60077, 31)) return r.status;
    }
    // 13.
    if (in(lw, 2049, 8191) && H['+'] > 40 && H[dq] > 80 && r.count_in(168, 0, 0, 1, 9) &&
        (r.has(393) || r.has(1174))) {
        i32 taken = -1;
        k = 0;
        // Tries at most five occurrences of word 701 and stops at the first that has more than 15
        // '+' in the 256 bytes from it.
        for (p = r.next(701, 1); found(p) && p + 1 < lw && k < 5; p = r.next(701, p + 1), ++k) {
            if (byte_count(clipped(W, p, p + 256), '+') > 15) {
                taken = p;
                break;
            }
        }
        if (found(taken)) {
            WorkBuffer output(2048, false, r.services);
            // The same offset splits W in two: operands are read from taken onwards, and their
            // names are looked up in the text before it.
            m = joined_literals(r, taken, taken, 100, 2048, &output, nullptr);
            if (m < 0) {
                out_of_memory = true;
            } else if (m > 512 && words_found(r, output.span(m), {1134, 1544, 116, 382, 1012, 1345}) >= 4 &&
                       r.report(60078, 31)) {
                return r.status;
            }
        }
    }
    // 14.
    if (in(lw, 8193, 32767) && found(s = r.seq(1024, 0, {1685, 1174, 980, 1010, 689, 1702}))) {
        n = 0;
        k = 0;
        for (p = r.next(1501, 0); found(p) && p + 1 < lw && k < 5; p = r.next(1501, p + 1), ++k) {
            // The first failure ends the walk, so n counts an unbroken run from the first
            // occurrence of word 1501. Three long strings are needed, and each must be read
            // completely before s. The first test keeps the parser's range from being empty or
            // reversed.
            if (p + 4 >= s || !text_parse_name_equals_quoted(W.data + p + 4, W.data + s, &name, &value) ||
                len(value) < 1024)
                break;
            ++n;
        }
        if (n > 2 && r.report(60079, 31)) return r.status;
    }
    // 15.
    if (in(lw, 2048, 16384) && r.count_in(1187, 0, 0, 1, 4) && r.cnt(1451) < 5 &&
        (found(r.seq(60, 0, {701, 1451, 916})) || found(r.seq(6, 0, {701, 503}))) &&
        found(r.seq(50, 0, {1187, 1451})) && r.has(1332)) {
        for (p = r.next(236, 1); found(p) && p + 1 < lw; p = r.next(236, p + 1)) {
            const ByteSpan x = clipped(W, p, p + 40);
            // The counts are exact. Text such as (a<<2|b)&255 fits, since one shift gives both
            // '<'; a doubled && or || within the 40 bytes does not.
            if (byte_count(x, '&') == 1 && byte_count(x, '<') == 2 && byte_count(x, '|') == 1) {
                if (r.report(60080, 31)) return r.status;
                break;
            }
        }
    }
    // 16.
    if (in(lw, 2049, 131071) && found(a = r.next(1501)) && r.has(29) && (r.has(1285) || r.has(134)) &&
        ((found(r.seq(50, 0, {1285, 869, 75})) && found(r.seq(100, 0, {168, 491, 1659})) && r.has(1451)) ||
         (found(r.seq(50, 0, {134, 869, 656})) && r.has(189) && r.has(236)))) {
        bool long_value = false;
        // Stops at the first value longer than 1024 bytes or at the first occurrence at offset
        // 1024 or later. When no such value is found, the 30 bytes from a can still satisfy the
        // rule through their quotes, '=' and '['.
        for (p = r.next(1501, 0); found(p) && p < 1024 && !long_value; p = r.next(1501, p + 1))
            long_value = p + 4 < lw && text_parse_name_equals_quoted(W.data + p + 4, W.data + lw, &name, &value) &&
                         len(value) > 1024;
        const ByteSpan x = clipped(W, a, a + 30);
        if ((long_value ||
             (byte_count(x, dq) + byte_count(x, sq) >= 1 && byte_count(x, '=') == 1 && byte_count(x, '[') == 1 &&
              found(q = r.next(1327, a)) && q - a < 1024)) &&
            r.report(60081, 31))
            return r.status;
    }
    // 17.
    if (lw > 8192 && r.has(189) && r.has(1419) && r.has(1501) &&
        (found(r.seq(100, 0, {1451, 1700, 916})) || found(r.seq(50, 0, {139, 1285, 916}))) &&
        found(p = r.next(189)) && p + 5 < lw && is(W, p + 4, '(') && token_at(W, p + 5, lw - p - 5, &token) &&
        in(len(token), 3, 19) && found(a = r.next(1501)) && p > a + 4096 && a + 4 < p &&
        text_parse_name_equals_quoted(W.data + a + 4, W.data + p, &name, &value) &&
        text_compare_prefix(&name, &token, len(name)) == 0 && len(value) > 4096 && r.report(60082, 31))
        return r.status;
    // 18.
    if (lw > 65536 && H['/'] > 80 && found(s1 = r.seq(80, 0, {1174, 980, 8})) &&
        found(s2 = r.seq(30, s1, {1278, 1010})) && found(c = r.next(692, s2)) &&
        found(r.seq(30, c, {115, 1174}))) {
        n = 0;
        i32 start = 0;
        // Moves over at most 30 line starts and counts those with "//" directly at the start;
        // indented comments do not count. Twenty are enough.
        for (k = 0; k < 30; ++k) {
            start += text_next_line_offset(W.data + start, lw - start);
            if (start >= lw) break;
            if (is(W, start, '/') && is(W, start + 1, '/') && start + 2 < lw) ++n;
        }
        if (n >= 20 && r.report(60083, 31)) return r.status;
    }
    // 19.
    if (in(lw, 2049, 8191) && in(H['%'], 1, 3) && in(H['^'], 1, 3) && in(H[bs], 2, 10) &&
        in(H['0'], 257, 1023) && r.cnt(168) > 1 && r.cnt(1501) > 50 && r.has(1702) &&
        found(a = r.next(168)) && a < 50) {
        const QuotedCounts head = count_quoted(W, a + 1, 1024);
        // Three ways to qualify: seven one-byte strings; or four of them with four strings behind
        // a '+'; or five strings shorter than four bytes with two behind a '+'. The count over all
        // of W is made only if one of them holds.
        if ((head.ones > 6 || (head.ones > 3 && head.plus > 3) || (head.shorts > 4 && head.plus > 1)) &&
            count_quoted(W, 1, lw).zero_led > 16 && r.report(60085, 31))
            return r.status;
    }
    // 20.
    if (lw > 4096 && r.has(393) && found(s = r.seq(1024, 0, {134, 206, 656, 134, 236, 206})) &&
        found(t = r.next(170, s)) && t > lw - 1024) {
        n = 0;
        k = 0;
        // Looks at the first 29 occurrences of word 1501 in the first third of W at most. One that
        // does not parse still uses up a try, because continue runs the ++k of the loop.
        for (p = r.next(1501, 0); found(p) && p < lw / 3 && k < 29; p = r.next(1501, p + 1), ++k) {
            if (!(p + 4 < lw && text_parse_name_equals_quoted(W.data + p + 4, W.data + lw, &name, &value) &&
                  len(value) >= 5))
                continue;
            i32 j = 0;
            while (j < len(value) && byte_is(value, j, CHAR_LETTER)) ++j;
            // The inner walk reached the end, so the value consists of letters only. As it has at
            // least five bytes, an empty value cannot pass here.
            if (j == len(value)) ++n;
        }
        if (n > 15 && r.report(60086, 31)) return r.status;
    }
    // 21.
    if (in(lw, 8192, 131072) && H['='] > 500 && H['+'] > 500 && (H[sq] > H['='] || H[dq] > H['=']) &&
        r.no(168) && append_name_test(r) && r.report(60087, 31))
        return r.status;
    // 22.
    if (in(lw, 4096, 16384) && found(a = r.next(1501)) && found(b = r.next(189, a)) && a < 50 &&
        r.cnt(189) < 3 && b >= lw / 2 && b <= lw - 1024 && r.count_from(1501, lw / 2) == 0 &&
        (c = r.cnt(1545, a, b)) > 4 && r.cnt(29, a, b) > 2 * c && r.count_in(168, a, b, 4, 10) &&
        r.count_in(1501, 0, 0, 4, 7) && r.delim(189, a, 3) == b && r.report(20211, 27))
        return r.status;
    // 23.
    if (in(lw, 8192, 16384) && r.has(139) && r.has(916) && r.has(1451) && r.has(206) &&
        r.count_in(168, 0, 0, 11, 19) && found(r.seq(20, 0, {503, 689})) && found(r.seq(10, 0, {491, 1174})) &&
        found(r.seq(20, 0, {491, 393})) && found(r.seq(40, 0, {491, 512})) &&
        found(r.seq(40, 0, {491, 1285})) && found(r.seq(20, 0, {491, 236})) &&
        found(r.seq(40, 0, {491, 1659})) && r.report(60088, 31))
        return r.status;
    // 24.
    if (H['='] > 50 && in(H['+'], H['='] - 20, H['='] + 20) && r.has(421) && r.has(154) &&
        found(r.seq(10, 0, {491, 1172})) && found(p = r.next(236)) && p < lw &&
        byte_count(clipped(W, p, p + 60), '^') > 0 && p > 0) {
        bool plus_eq = false;
        // Searches back over 20 offsets from p for the '=' of a "+=". The lower bound of 1 keeps k
        // - 1 from dropping below 0 when p is small.
        for (k = p; k >= max_of(1, p - 19) && !plus_eq; --k) plus_eq = is(W, k, '=') && is(W, k - 1, '+');
        if (plus_eq && r.report(60091, 31)) return r.status;
    }
    // 25.
    if (in(lw, 2048, 8192) && r.has(1460) && found(r.seq(30, 0, {1451, 916})) && r.next(1501) == 0 &&
        found(b = r.next(393)) && b > 2048) {
        // The empty body is intended: the loop leaves i at the first quote among the first 20
        // bytes, or at 20 if there is none, which the test of i <= 19 below then refuses.
        for (i = 0; i <= 19 && !quote(W, i); ++i) {
        }
        i32 l = 0;
        const u8* str = nullptr;
        if (i <= 19 && is(W, i + 1, 'f') && (str = text_find_quoted(W.data + i, W.data + lw, &l)) && l > 256) {
            // The cast only fits the pointer to the span type, whose data is not const. The bytes
            // are counted and not written.
            const ByteSpan x{const_cast<u8*>(str), static_cast<u32>(l)};
            if (byte_count(x, '(') >= 1 && byte_count(x, '{') == 1 && r.report(60093, 31)) return r.status;
        }
    }
    // 26.
    if (in(lw, 65536, 524288) && r.cnt(189) < 5 && found(s = r.seq(30, 0, {189, 168, 298})) &&
        (s < 1024 || s > lw - 1024) && found(r.seq(40, 0, {1407, 656, 1407})) && r.has(134) && r.has(1285)) {
        i32 paren = 0;
        i32 eq = 0;
        i32 qp = 0;
        // Sorts each occurrence of word 168 by the byte before it. The third counter asks for
        // more: a double quote before the word, '(' before that quote, and a space or '(' at p +
        // 8. It must end at exactly 1, while the other two need at least 1.
        for (p = r.next(168, 0); found(p) && p + 1 < lw; p = r.next(168, p + 1)) {
            if (!(p > 1)) continue;
            if (is(W, p - 1, '(')) ++paren;
            if (is(W, p - 1, '=')) ++eq;
            if (byte_at(W, p - 1) == dq && p - 2 > 0 && is(W, p - 2, '(') && p + 8 < lw &&
                (is(W, p + 8, ' ') || is(W, p + 8, '(')))
                ++qp;
        }
        if (paren >= 1 && eq >= 1 && qp == 1 && r.report(60094, 31)) return r.status;
    }
    // 27.
    if (lw > 16384 && found(a = r.next(1659)) && found(b = r.next(393)) && b < a && found(c = r.next(393, a)) &&
        found(r.next(1584, c)) && r.next(1501) == 0 && found(r.seq(10, 0, {189, 168})) &&
        found(r.seq(40, 0, {503, 491}))) {
        // Leaves i at the first '[' among the first 50 bytes, or at 50 if there is none. The bound
        // i + 5 < lw covers the quote and the four bytes of "dmfy" that are read behind it.
        for (i = 0; i <= 49 && !(i + 5 < lw && is(W, i, '[')); ++i) {
        }
        i32 l = 0;
        // The string must take up more than 85 percent of W: for lw = 20000 more than 17000 bytes.
        // The factor is 64 bits wide, since an i32 product would overflow once lw passes about 25
        // million.
        if (i <= 49 && quote(W, i + 1) && dmfy_at(W, i + 2) && text_find_quoted(W.data + i + 1, W.data + lw, &l) &&
            l > lw * 85LL / 100 && r.report(60095, 31))
            return r.status;
    }
    // 28.
    if (in(lw, 4096, 16384) && found(a = r.next(168)) && found(b = r.next(1702, a)) &&
        found(s1 = r.seq(10, a, {135, 701})) && found(s2 = r.seq(10, s1, {135, 701})) && s2 < b &&
        r.cnt(1685) > 0 && r.cnt(841) == 1 && H['('] > 100 && H['('] == H[')'] && H[sq] > lw / 5 &&
        H[','] + H['+'] > lw / 10 && r.report(20215, 31))
        return r.status;
    // 29.
    if (in(lw, 1024, 5120) && found(a = r.next(1501)) && a < 50 && found(e = r.next(701)) && e - a > 1024 &&
        (found(f = r.next(1561)) || found(f = r.next(298))) && f >= e - 500 && f <= e &&
        stride_sample_test(r, a, &out_of_memory) && r.report(20216, 27))
        return r.status;
    // 30.
    if (in(lw, 2000, 6000) && found(a = r.next(1501)) && a < 50 && found(a2 = r.next(1501, a + 10)) &&
        a2 - a > lw - 1024 && r.has_from(421, a2) && found(r.seq(100, lw - 500, {298, 656, 236})) &&
        H['='] >= H['+'] && H['='] <= H['+'] + 20 && H[sq] >= 2 * H['+'] && H[sq] <= 2 * H['+'] + 20 &&
        digits_n > 1024 && 2 * digits_n > letters_n && r.report(20217, 31))
        return r.status;
    // 31.
    if (in(lw, 50000, 65536) && found(a = r.next(1501)) && a < 50 &&
        found(s = r.seq(60, a + 4, {1501, 701, 701, 1501})) && found(t = r.next(1702, lw - 100)) &&
        r.count_in(1702, s, t, 1, 3) && r.cnt(168, s, t) > 0 && r.cnt(1134, s, t) > 0 && H[sq] > lw / 10 &&
        H[dq] == 0 && H['>'] == 0 && digits_n > lw / 10 && punct > 2 * digits_n && r.report(20218, 31))
        return r.status;
    // 32.
    if (in(lw, 512000, 1048576) && found(p = r.next(189)) && p > lw - 100 && r.has_from(491, p) &&
        found(q = r.next(1501, lw / 2)) && p - q < 1024 && found(r.seq(50, q, {1501, 268, 945})) &&
        letters_n > lw - 65536 && r.report(20219, 27))
        return r.status;
    // 33.
    if (in(lw, 10240, 16384) && r.cnt(1501) < 3 && r.cnt(1702) < 3 && r.cnt(1031) < 3 &&
        found(p = r.next(1702)) && p > lw - 2048 && r.count_in(1285, 0, 0, 1, 2) && r.count_in(1561, 0, 0, 1, 2) &&
        r.count_in(491, 0, 0, 1, 2) && r.count_in(869, 0, 0, 1, 2) && found(r.seq(50, 0, {168, 1539, 98})) &&
        H['('] == H[')'] && H[sq] > lw / 10 && digits_n >= lw / 12 && digits_n <= lw / 6 &&
        H[','] >= H[sq] / 4 && H[','] <= H[sq] / 2 && punct > 3 * digits_n && letters_n > 3 * digits_n &&
        punct > letters_n && punct > lw / 3 && in(r.topbyte(), 0x27, 0x2F) && r.report(20220, 27))
        return r.status;
    // 34.
    if (in(lw, 65536, 262144) && found(p = r.next(189)) && p > lw - 50 && found(q = r.next(1501, lw / 3)) &&
        p - q < 1024 && found(r.seq(50, q, {1501, 268, 945})) && digits_n * 100LL / lw > 10 &&
        letters_n * 100LL / lw > 70 && r.report(60097, 31))
        return r.status;
    // 35. Its own anchor q, the same as rule 34's.
    if (in(lw, 32768, 131072) && found(q = r.next(1501, lw / 3)) && found(s = r.seq(10, q, {268, 837})) &&
        found(t = r.next(491, s)) && t - s < 100 && stretch_count(r) == 2 && r.report(60098, 31))
        return r.status;
    // 36.
    if (in(lw, 2048, 16384) && found(a = r.next(1501, lw / 2)) && lw - a < 1024 && found(r.next(1561, a)) &&
        found(r.seq(10, a, {135, 168}))) {
        n = 0;
        bool early = true;
        for (k = 2; k <= 1022; ++k) {
            // k is the offset behind "+=", and the quote may follow at once or after one space.
            // Starting at 2 keeps k - 2 from going below 0.
            if (!(is(W, k - 2, '+') && is(W, k - 1, '=') && (quote(W, k) || (is(W, k, ' ') && quote(W, k + 1)))))
                continue;
            // Evaluated for the first append only: its '+' must stand at offset 100 or lower, or
            // the rule fails however many follow.
            if (n == 0 && k - 2 > 100) early = false;
            ++n;
        }
        // The test of punct comes before the divisions by it. The divisions round down, so "above
        // 10" means at least 11 percent: for punct = 1000 there must be 110 '+', 110 '=' and 260
        // quotes.
        if (early && n > 20 && punct > 0 && H['+'] * 100LL / punct > 10 && H['='] * 100LL / punct > 10 &&
            (static_cast<i64>(H[sq]) + H[dq]) * 100 / punct > 25 && r.report(60101, 31))
            return r.status;
    }

    // Reached only when no rule has returned with a report, so a report that was made takes
    // precedence over missing memory. The flag tells the caller that at least one rule could not
    // be decided.
    return out_of_memory ? STATUS_NO_MEMORY : r.status;
}
