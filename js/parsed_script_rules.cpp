// The parsed-script rules, one function per row of the table, conditions in their order.
// Row 3, the encoded-URL rule, lives with its decoders.
#include "js/parsed_script_rules.h"

#include <cstring>
#include <initializer_list>

#include "js/parsed_script_terms.h"
#include "text/statistics.h"
#include "text/text_helpers.h"

// Tests one parsed script for fixed combinations of word positions, node kinds, node lengths and
// the bytes of long texts. A rule here wraps parser and model in its own JsRuleTerms, gives 0 as
// soon as a needed condition fails, and gives a code once a full set of conditions holds.
// Positions found by one search feed the next as start or bound, and the node behind a hit is
// fetched with r.M() or r.literal() after the search. The table is read from the top and ends at
// the row with a null function, so row order decides which code is given to a script that fits two
// rows.
const JsRuleEntry js_rule_table[JS_RULE_ROWS + 1] = {
    {js_rule_01, 28}, {js_rule_02, 28}, {js_rule_03, 28}, {js_rule_04, 28}, {js_rule_05, 18},
    {js_rule_06, 18}, {js_rule_07, 20}, {js_rule_08, 28}, {js_rule_09, 17}, {js_rule_10, 17},
    {js_rule_11, 10}, {js_rule_12, 10}, {js_rule_13, 15}, {js_rule_14, 38}, {js_rule_15, 10},
    {js_rule_16, 18}, {js_rule_17, 18}, {js_rule_18, 16}, {js_rule_19, 17}, {js_rule_20, 38},
    {js_rule_21, 5},  {js_rule_22, 16}, {js_rule_23, 27}, {js_rule_24, 28}, {js_rule_25, 28},
    {js_rule_26, 28}, {js_rule_27, 28}, {js_rule_28, 28}, {js_rule_29, 27}, {js_rule_30, 16},
    {nullptr, 0},
};

namespace {

// The length is tested before memcmp, so a text shorter than the prefix gives false without being
// read. A null payload or null text also gives false, which lets callers pass the result of
// r.text() directly.
bool starts_with(const JsTextPayload* t, const char* prefix, u32 n) {
    return t && t->text && t->length >= n && std::memcmp(t->text, prefix, n) == 0;
}

// The cast is unchecked, so the node must be one whose payload is a JsFunctionPayload. A null
// payload or a null parameter list counts as zero parameters.
u32 param_count(const JsNode* function) {
    auto* f = static_cast<const JsFunctionPayload*>(function->payload);
    return f && f->params ? static_cast<u32>(f->params->count) : 0;
}

// A null payload reads as unnamed; row 1 still passes over such a function because param_count
// then gives 0.
bool has_name(const JsNode* function) {
    auto* f = static_cast<const JsFunctionPayload*>(function->payload);
    return f && f->name;
}

}  // namespace

// Row 1: a script mostly made of long texts, with a function whose parameters are named alike.
u32 js_rule_01(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable()) return 0;
    const i32 L = r.L;
    if (L <= 39999 || !r.jhas(1451, 0, 2000) || r.jcount(1451, 0, 0) >= 2) return 0;
    if (!r.jtext(0, 10000, L) || !r.M()) return 0;
    JsNode* q = r.M();
    // B stays at the start of the first long text while q moves on below. The function searches
    // are bounded by B, so they look at the code ahead of the texts.
    const i32 B = r.start(q);
    if (r.jnear(0, B, JS_FUNCTION_EXPRESSION, JS_TRY_STATEMENT, JS_CATCH_CLAUSE) == -1) return 0;
    i32 sum = 0, texts = 0;
    // Each search resumes one byte past the end of the text just added, so a text is not counted
    // twice. The loop ends at the first search that finds no further long text.
    for (;;) {
        sum += r.length(q);
        texts++;
        if (!r.jtext(r.end(q) + 1, 10000, L)) break;
        q = r.M();
    }
    // At least two texts, together 30720 bytes or more and no less than half the script. For L =
    // 40000 the fixed minimum decides; for L = 80000 the half does, and the sum must reach 40000.
    if (sum <= 30719 || sum < (L >> 1) || texts < 2) return 0;
    const i32 c = r.jkinds(JS_FUNCTION_EXPRESSION, 0, B);
    if (c < 1 || c > 10) return 0;
    JsNodeListCell* cell = r.jfirst(0, B, JS_FUNCTION_EXPRESSION);
    // Visits up to c functions, but up to five when c is smaller: c = 2 allows five cells, c = 8
    // allows eight. A cell that starts past B ends the rule.
    for (i32 n = 0; cell && cell->node && n < (c < 5 ? c : 5); n++, cell = cell->next) {
        JsNode* f = cell->node;
        if (r.start(f) > B) return 0;
        // Named functions and those with fewer than two parameters are passed over. The first one
        // that gets past this line settles the rule, since both outcomes below return.
        if (has_name(f) || param_count(f) <= 1) continue;
        const i32 s = r.start(f);
        // The first identifier found in the 100 bytes from the function's start is the model for
        // the comparison. It must have 5 to 11 bytes, otherwise the rule gives 0.
        JsNodeListCell* id = r.jfirst(s, s + 100, JS_IDENTIFIER);
        const JsTextPayload* t = id ? r.text(id->node) : nullptr;
        if (!t || t->length < 5 || t->length > 11) return 0;
        i32 alike = 0;
        // Ten later identifiers must share the model's first four bytes; the model itself is not
        // counted, so eleven names are needed in all. The minimum length of 5 on both sides keeps
        // the four-byte compare inside the texts.
        for (JsNodeListCell* x = id->next; x && x->node; x = x->next) {
            const JsTextPayload* u = r.text(x->node);
            if (u && u->length >= 5 && u->length <= 11 && std::memcmp(u->text, t->text, 4) == 0 &&
                ++alike == 10)
                return 30343;
        }
        return 0;
    }
    return 0;
}

// Row 2: a long text and a short non-alphanumeric separator used to split it.
u32 js_rule_02(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable()) return 0;
    const i32 L = r.L;
    if (L <= 11999 || !r.jtext(0, L - 2000, L)) return 0;
    // The long text must be saved here, because after the pattern search below M() gives the
    // separator instead.
    JsNode* q = r.M();
    const i32 b = r.jpat(100, 0, 15, kLoose, JS_FUNCTION_DECLARATION, JS_RETURN_STATEMENT,
                         JS_MEMBER_EXPRESSION, JS_IDENTIFIER, 1451, JS_LITERAL);
    if (b == -1 || r.start(q) < b || r.jcount(916, b, b + 10) == 0) return 0;
    const JsTextPayload* sep = r.text(r.M());
    if (!sep) return 0;
    // The position found has to equal the start of the long text, so the same shape around another
    // literal does not count.
    if (r.jpat(30, b, 10, kStrict, JS_EXPRESSION_STATEMENT, JS_CALL_EXPRESSION, JS_IDENTIFIER, 189,
               JS_CALL_EXPRESSION, JS_IDENTIFIER, JS_LITERAL) != r.start(q))
        return 0;
    const u32 n = sep->length;
    // Every character of the separator must fall in COUNT_CLASS_OTHER. The lower limit of 2 also
    // keeps the division below away from zero.
    if (n < 2 || n > 5 || text_count_chars_by_class(sep->text, n, COUNT_CLASS_OTHER) != n) return 0;
    // The quotient bounds how many pieces a split could give. With n = 2 the text needs 10002
    // bytes (10002 / 2 = 5001), with n = 5 it needs 25005.
    if (r.length(q) > L - 2000 && static_cast<u32>(r.length(q)) / n > 5000) return 20019;
    return 0;
}

// Row 4: a long literal of "koko11" groups.
u32 js_rule_04(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable()) return 0;
    if (r.L < 2048 || r.jlen(JS_LITERAL, 0, 2048, r.L) == -1) return 0;
    const JsTextPayload* t = r.text(r.literal());
    if (!t || t->length <= 2048) return 0;
    // Groups lie 8 bytes apart and 6 bytes of each are compared, so the last two bytes of a group
    // may be anything. The last compare ends at 9 * 8 + 6 = 78, well inside the 2048 bytes
    // required above.
    for (u32 g = 0; g < 10; g++) {
        if (std::memcmp(t->text + g * 8, "koko11", 6) != 0) return 0;
    }
    return 30267;
}

// Row 5.
u32 js_rule_05(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable()) return 0;
    const i32 L = r.L;
    if (L <= 4095 || r.jlen(JS_LITERAL, 0, L - 2500, L) == -1 || !r.literal()) return 0;
    // Kept in p because literal() is read again later, after a second search, for the short
    // literal of 60 to 70 bytes.
    JsNode* p = r.literal();
    const i32 rc = r.jfind(189, r.end(p), L);
    if (rc == -1 || rc < r.end(p)) return 0;
    if (r.jcount(512, 0, r.start(p)) <= 3 || r.jcount(236, 0, r.start(p)) <= 2) return 0;
    if (r.jlen(JS_LITERAL, 0, 60, 70) == -1 || !r.literal()) return 0;
    // The word after the long literal must sit in the last 49 bytes: with L = 5000, rc must be
    // 4951 or more.
    if (L - rc >= 50) return 0;
    const JsTextPayload* t = r.text(r.literal());
    if (t && t->length > 60 && starts_with(t, "abcdefgh", 8)) return 50097;
    return 0;
}

// Row 6.
u32 js_rule_06(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable()) return 0;
    if (!js_in(r.L, 1200, 32768)) return 0;
    const i32 a = r.jseq(140, 0, 231, 111, 849, 1584, 1521);
    if (a == -1 || r.jlen(JS_LITERAL, a, 10, 300) == -1 || !r.literal()) return 0;
    JsNode* m = r.literal();
    // The literal has to begin no more than 50 bytes after the word sequence, so an unrelated one
    // further down is refused.
    if (r.start(m) < a || r.start(m) > a + 50) return 0;
    const JsTextPayload* t = r.text(m);
    if (!t || t->length <= 40) return 0;
    // Only the first 40 bytes of the literal are searched, and the length test above makes sure
    // they exist.
    if (r.seek(123, ByteSpan{t->text, 40}) && r.jseq(20, a, 848, 849) != -1) return 50071;
    return 0;
}

// Row 7.
u32 js_rule_07(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || r.L > 2000) return 0;
    const i32 a = r.jseq(420, 0, 393, 1454, 164, 716, 324, 393, 1345, 1056, 118, 164, 15, 1179, 1012);
    if (a == -1) return 0;
    // Both kinds are counted from the sequence to the end of the script, and each count must reach
    // five on its own.
    if (r.jkinds(JS_TRY_STATEMENT, a, r.L) >= 5 && r.jkinds(JS_CATCH_CLAUSE, a, r.L) >= 5)
        return 10297;
    return 0;
}

// Row 8.
u32 js_rule_08(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || r.L <= 7999) return 0;
    const i32 L = r.L;
    const i32 b = r.jseq(420, 0, 1715, 29, 869);
    if (b == -1) return 0;
    // With b at 40 or less the check is skipped rather than failed, since there may not be 40
    // bytes ahead of b to look at.
    if (b > 40 && !r.contains(r.span(b - 40, 40), "15232", 5)) return 0;
    if (r.jlen(JS_LITERAL, b, L / 2, L) == -1 || !r.literal()) return 0;
    JsNode* m = r.literal();
    const i32 c = r.end(m);
    // The literal must fill more than half of the script, and the closing words are looked for
    // from its end onward.
    if (c - r.start(m) > L / 2 && r.jseq(100, c, 1539, 236, 29) != -1) return 30352;
    return 0;
}

// Row 9.
u32 js_rule_09(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 3001, 9999)) return 0;
    const i32 b = r.jseq(25, 0, 47, 774);
    // Keeping b + 50 below L holds the 10-byte window at b + 12 inside the script. The version
    // text must fit entirely in that window.
    if (b == -1 || b + 50 >= r.L || !r.contains(r.span(b + 12, 10), "1.6.0", 5)) return 0;
    const i32 c = r.jseq(30, b, 1455, 809, 383);
    if (c == -1 || c + 100 >= r.L) return 0;
    const i32 m = r.find_offset(810, r.span(c, 100));
    if (m != -1 && b < m && m < b + 1000) return 30264;
    return 0;
}

// Row 10.
u32 js_rule_10(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 20000, 50000)) return 0;
    const i32 b = r.jpat(20, 0, 5, kStrict, JS_FUNCTION_DECLARATION, JS_IDENTIFIER, 1651);
    if (b == -1 || r.jcount(911, b, r.L) != 5) return 0;
    if (r.jlen(JS_LITERAL, b, 20480, r.L) == -1 || !r.literal()) return 0;
    const JsTextPayload* t = r.text(r.literal());
    // The prefix is two bytes, a backslash and an x, so it matches a text in which the escape is
    // still spelled out.
    if (t && t->length > 20480 && starts_with(t, "\\x", 2)) return 30272;
    return 0;
}

// Row 11.
u32 js_rule_11(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || r.L < 400) return 0;
    const i32 L = r.L;
    const i32 b = r.jfind(503, 0, L);
    if (b == -1 || r.jfind(853, b, L) == -1) return 0;
    const i32 rc = r.jfind(189, b, L);
    if (rc == -1 || rc - b >= 50) return 0;
    if (r.jlen(JS_LITERAL, 0, 500, L) == -1 || !r.literal()) return 0;
    const JsTextPayload* t = r.text(r.literal());
    if (!t || t->length <= 100) return 0;
    // Searches the 50 bytes that start 100 before the end and leaves the last 50 out: for a text
    // of 600 bytes, offsets 500 to 549. The length test above keeps the start from going below
    // zero.
    if (r.seek(1133, ByteSpan{t->text + t->length - 100, 50})) return 84;
    return 0;
}

// Row 12.
u32 js_rule_12(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable()) return 0;
    const i32 L = r.L;
    if (!js_in(L, 801, 2047) && !js_in(L, 20001, 22699)) return 0;
    if (!r.jhas(189, 0, L) || !r.jhas(656, 0, L) || !r.jhas(134, 0, L)) return 0;
    if (r.jseq(60, 0, 29, 308) == -1 || r.jlen(JS_CALL_EXPRESSION, 0, 100, 300) == -1) return 0;
    JsNode* m = r.M();
    // At most the first 50 bytes of the call are searched, whatever its length.
    const i32 n = r.length(m) < 50 ? r.length(m) : 50;
    if (r.seek(1488, r.span(r.start(m), n))) return 483;
    return 0;
}

// Row 13.
u32 js_rule_13(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || r.L <= 50) return 0;
    const i32 b = r.jseq(50, 0, 1444, 164, 1614);
    if (b == -1) return 0;
    const i32 c = r.jcount(164, 0, 0);
    // Word 164 must occur at least once per 80 bytes and exactly as often as word 1614. For L =
    // 800 that means ten or more of each.
    if (c < r.L / 80 || c != r.jcount(1614, 0, 0)) return 0;
    if (r.seek(926, r.span(b, r.L - b))) return 441;
    return 0;
}

// Row 14.
u32 js_rule_14(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 301, 699)) return 0;
    const i32 a = r.jseq(200, 0, 503, 1232, 1584, 1521, 470, 242, 503);
    if (a == -1) return 0;
    const i32 rc = r.jseq(50, a, 1232, 433, 181);
    if (rc == -1) return 0;
    if (r.seek(550, r.span(a, rc - a))) return 10140;
    return 0;
}

// Row 15.
u32 js_rule_15(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || r.L <= 8000) return 0;
    if (r.jfind(1258, 0, 10) == -1 || r.jcount(1258, 0, 0) <= 5) return 0;
    const i32 a = r.jseq(200, 0, 1232, 15, 962, 853, 1258);
    if (a == -1) return 0;
    if (!r.jhas(134, 0, 0) || !r.jhas(1285, 0, 0) || !r.jhas(236, 0, 0) || !r.jhas(656, 0, 0))
        return 0;
    const i32 b = r.jfind(1293, 0, a);
    // The 100 bytes searched from b must end before a, so the window cannot run into the sequence
    // found above.
    if (b == -1 || b + 100 >= a) return 0;
    if (r.seek(981, r.span(b, 100))) return 301;
    return 0;
}

// Row 16.
u32 js_rule_16(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 1025, 20479)) return 0;
    if (r.jseq(500, 0, 334, 1232, 473, 1232, 229, 229, 865, 1480, 1232, 1004, 1004, 1004) == -1)
        return 0;
    // This search starts from 0 again, so its words may stand before or after those of the first
    // sequence.
    if (r.jseq(200, 0, 139, 1232, 1584, 809, 554) != -1) return 50049;
    return 0;
}

// Row 17.
u32 js_rule_17(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable()) return 0;
    const i32 rc = r.jseq(50, 0, 1232, 473);
    if (rc == -1) return 0;
    const i32 b = r.jseq(150, rc, 1232, 1584, 181, 1232, 1584, 1096, 1554);
    if (b == -1) return 0;
    const i32 c = r.jseq(50, b, 181, 1232, 1584, 433);
    if (c == -1) return 0;
    if (!r.jhas(809, b, b + 50) && !r.jhas(1125, b, b + 50)) return 0;
    if (c - b >= 100 || !r.jhas(811, c, r.L)) return 0;
    // Lengths from 1024 to 5000 give 0 even when all the words are in place.
    if (js_in(r.L, 301, 1023) || r.L > 5000) return 50056;
    return 0;
}

// Row 18, two ways.
u32 js_rule_18(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable()) return 0;
    if (r.L <= 10239 && (r.jhas(853, 0, 0) || r.jhas(139, 0, 0)) &&
        r.jseq(500, 0, 1232, 1584, 1402, 1166, 1298, 811, 1402) != -1)
        return 10272;
    // Reached when the first way fails for whatever reason, so a script over 10239 bytes can still
    // match here. This way needs exactly one function declaration and exactly one literal.
    if (r.jkinds(JS_FUNCTION_DECLARATION) != 1 || r.jkinds(JS_LITERAL) != 1) return 0;
    const i32 a = r.jseq(100, 0, 853, 15);
    if (a == -1 || r.jlen(JS_LITERAL, 0, 3000, a) == -1) return 0;
    const JsTextPayload* t = r.text(r.M());
    if (!t || t->length <= 1000) return 0;
    // The last 400 bytes of the literal; the length test above keeps the start inside the text.
    // All five words are sought through this one span, and one miss ends the rule.
    ByteSpan tail{t->text + t->length - 400, 400};
    for (i32 w : {1584, 1402, 1166, 1298, 811}) {
        if (!r.seek(w, &tail)) return 0;
    }
    return 10272;
}

// Row 19.
u32 js_rule_19(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 3001, 7999)) return 0;
    const i32 L = r.L;
    const i32 b = r.jseq(30, 0, 189, 853);
    if (b == -1 || r.jlen(JS_LITERAL, b, L - 1000, L) == -1) return 0;
    const i32 c = r.jseq(200, L - 200, 853, 15, 853, 15);
    // More than 50 bytes must remain after c, so that the 50-byte span below stays inside the
    // script.
    if (c == -1 || L - c <= 50) return 0;
    ByteSpan s = r.span(c, 50);
    if (r.seek(853, &s) && r.seek(189, &s)) return 30096;
    return 0;
}

// Row 20: many large arrays.
u32 js_rule_20(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 20480, 40960)) return 0;
    const i32 L = r.L;
    i32 b = 1, arrays = 0;
    for (i32 i = 0; i < 30; i++) {
        // c is an array's length, so b grows by lengths alone and falls behind the real end of the
        // arrays by the gaps between them. It serves both as the next start and as the total, plus
        // one. A result of -1 also ends the loop here.
        const i32 c = r.jlen(JS_ARRAY_EXPRESSION, b, 800, 3000);
        if (c < 800) break;
        arrays++;
        b += c;
    }
    // Twenty arrays of 800 bytes bring b to 16001, which is enough for L = 32000 but not for L =
    // 40960, where b must reach 20480.
    if (arrays < 20 || b <= 10239 || b < L / 2) return 0;
    if (r.jkinds(JS_FUNCTION_EXPRESSION) != 2 || r.jkinds(JS_RETURN_STATEMENT) != 1 ||
        r.jcount(503, b, L) >= 5)
        return 0;
    const i32 c = r.jcount(656, b, L);
    // The counts must agree exactly: 25 for statements need word 656 25 times and word 818 24
    // times after b.
    if (c > 20 && c == r.jkinds(JS_FOR_STATEMENT) && c == r.jcount(818, b, L) + 1) return 20005;
    return 0;
}

// Row 21.
u32 js_rule_21(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 1024, 4096)) return 0;
    const i32 L = r.L;
    if (r.jkinds(JS_FUNCTION_DECLARATION) != 2 || !js_in(r.jkinds(JS_CALL_EXPRESSION), 3, 9))
        return 0;
    const i32 Q = L / 4;
    i32 at = 0;
    // Each search starts at the previous hit, which forces the order of the six words, and all
    // must lie in the first quarter: for L = 2000, before offset 500.
    for (i32 w : {1172, 656, 1539, 236, 1407, 189}) {
        at = r.jfind(w, at, Q);
        if (at == -1) return 0;
    }
    const i32 h = at;
    const i32 l = r.jlen(JS_LITERAL, h, 2000, L);
    // h is the position of the last word, not the start of the literal, so any gap between them
    // counts as remainder too. With h = 300 and l = 2600, L must be 2901 to 2999.
    if (l > 2000 && h + l < L && L < h + l + 100) return 318;
    return 0;
}

// Row 22.
u32 js_rule_22(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 500, 4096)) return 0;
    const i32 L = r.L;
    if (r.jcount(604, 0, L) <= 2) return 0;
    const i32 b = r.jfind(604, 0, L);
    if (b == -1) return 0;
    const i32 c = r.jseq(200, b, 156, 651, 656, 853, 1407);
    if (c == -1) return 0;
    if (r.jkinds(JS_WHILE_STATEMENT, b, c) != 1 || r.jkinds(JS_RETURN_STATEMENT, b, c) != 1)
        return 0;
    const i32 rc = r.jfind(811, b, L);
    if (rc != -1 && r.jseq(200, rc, 334, 1566, 181) != -1) return 20015;
    // A second way to the same code, tried when the first finds nothing; it asks for much higher
    // word counts in exchange for other sequences.
    if (r.jcount(604, 0, L) > 10 && r.jcount(1232, 0, L) > 20 && r.jcount(15, 0, L) > 20) {
        const i32 q = r.jseq(200, b, 452, 452, 579, 206, 656);
        if (q != -1 && r.jseq(100, q, 1584, 181, 181, 433) != -1) return 20015;
    }
    return 0;
}

// Row 23.
u32 js_rule_23(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 200, 5000)) return 0;
    if (r.jcount(568, 0, r.L) != 1) return 0;
    const i32 rc = r.jseq(120, 0, 1232, 1584, 14, 181);
    if (rc == -1) return 0;
    const i32 b = r.jseq(50, rc, 568, 1232, 15);
    if (b == -1) return 0;
    const i32 q = r.jfind(405, b, r.L);
    // The closing word must lie more than 100 bytes past the first sequence, so a script with
    // everything packed together gives 0.
    if (q != -1 && q - rc > 100) return 20009;
    return 0;
}

// Row 24.
u32 js_rule_24(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || r.L > 500) return 0;
    if (r.jcount(95, 0, r.L) <= 1) return 0;
    const i32 rc = r.jpat(20, 0, 5, kStrict, JS_FUNCTION_DECLARATION, JS_IDENTIFIER, 95);
    if (rc == -1) return 0;
    const i32 b = r.jseq(60, rc, 1584, 657);
    if (b == -1) return 0;
    const i32 c = r.jseq(50, b, 473, 181, 95);
    if (c == -1 || c - b >= 300) return 0;
    if (r.jcount(473, b, c) != 2 || r.jcount(15, b, c) != 1) return 0;
    if (r.seek(407, r.span(b, c - b))) return 30390;
    return 0;
}

// Row 25.
u32 js_rule_25(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 501, 2047)) return 0;
    const i32 rc = r.jseq(60, 0, 1232, 782, 113);
    // The opening sequence must be in the first quarter, while the next search starts 300 bytes
    // before the end. L is at least 501 here, so that start is not negative.
    if (rc == -1 || rc >= r.L / 4) return 0;
    const i32 b = r.jseq(15, r.L - 300, 1552, 191);
    if (b == -1) return 0;
    const i32 c = r.jpat(20, b, 5, kLoose, JS_IF_STATEMENT, JS_IDENTIFIER, 1552);
    if (c == -1) return 0;
    const i32 q = r.jpat(20, c, 5, kStrict, JS_VARIABLE_DECLARATOR, JS_IDENTIFIER, 1654);
    if (q == -1 || r.jseq(40, q, 1444, 185, 503, 1654) == -1) return 0;
    // Word 973 has to occur twice, once between b and c and once between c and q; two hits on the
    // same side are not enough.
    if (r.seek(973, r.span(b, c - b)) && r.seek(973, r.span(c, q - c))) return 30391;
    return 0;
}

// Row 26.
u32 js_rule_26(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 10240, 16384)) return 0;
    const i32 L = r.L;
    if (r.jkinds(JS_VARIABLE_DECLARATOR) < 200 || r.jkinds(JS_FUNCTION_DECLARATION) <= 4 ||
        r.jkinds(JS_FUNCTION_EXPRESSION) <= 14 || r.jcount(37, 0, L) == 0)
        return 0;
    const i32 b = r.jseq(150, 0, 37, 1492, 1311, 37);
    if (b == -1) return 0;
    const i32 c = r.jnear(b, 10, JS_FUNCTION_DECLARATION);
    // The function must start strictly between a third and a half of the script and more than 5000
    // bytes after b. For L = 12000 that is 4001 to 5999, so b must be below 999.
    if (c == -1 || b + 5000 >= c || c >= L / 2 || L / 3 >= c) return 0;
    if (r.jlen(JS_LITERAL, b, 5000, c) > 5000) return 30370;
    return 0;
}

// Row 27.
u32 js_rule_27(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 400, 2048)) return 0;
    const i32 L = r.L;
    if (r.jcount(1451, 0, L) != 1 || r.jcount(656, 0, L) != 1) return 0;
    const i32 b = r.jnear(0, 20, JS_FUNCTION_DECLARATION, JS_IDENTIFIER);
    if (b == -1) return 0;
    const i32 c = r.jseq(60, b, 1232, 15, 1539, 236, 1172);
    if (c == -1 || c <= b || c >= b + 100) return 0;
    if (r.jcount(15, c, L) != 2) return 0;
    const i32 rc = r.jfind(1451, c, L);
    if (rc == -1) return 0;
    const i32 q = r.jseq(30, rc, 1232, 15);
    if (q == -1 || q >= c + 500) return 0;
    if (r.jlen(JS_LITERAL, c, 100, L) == -1) return 0;
    if (r.jnear(c, 20, JS_VARIABLE_DECLARATOR, JS_IDENTIFIER) == -1) return 0;
    // M() must be read right after jnear, which leaves the identifier there; the earlier literal
    // search sets M() as well.
    const JsTextPayload* t = r.text(r.M());
    if (t && t->length >= 4 && t->length <= 9) return 30368;
    return 0;
}

// Row 28.
u32 js_rule_28(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || r.L < 300) return 0;
    if (r.jcount(67, 0, 0) <= 4) return 0;
    const i32 rc = r.jnear(0, 50, JS_VARIABLE_DECLARATOR, JS_IDENTIFIER);
    if (rc == -1) return 0;
    const i32 q = r.jseq(60, rc, 1444, 67, 1263, 1444, 67);
    if (q == -1) return 0;
    const i32 a = r.jseq(100, q, 1232, 1469, 1444, 67);
    if (a == -1) return 0;
    const i32 b = r.jseq(100, a, 657, 29, 206, 150, 181);
    // The second sequence must lie more than 200 bytes past a; the words checked next have to fall
    // in that stretch.
    if (b == -1 || a + 200 >= b) return 0;
    if (!r.jhas(334, a, b) || !r.jhas(610, a, b)) return 0;
    const i32 r3 = r.jseq(25, a, 1232, 1584);
    if (r3 != -1 && r3 < b) return 30353;
    return 0;
}

// Row 29: character codes in the last 400 bytes of a long text.
u32 js_rule_29(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 10240, 0x8000)) return 0;
    const i32 L = r.L;
    // T and E name the bytes to read and their end. They are either the text of a long literal and
    // its length, or the whole source and the end offset of a long call.
    const u8* T = nullptr;
    i32 E = 0;
    const i32 b = r.jseq(60, L - 100, 189, 1232, 15);
    const JsTextPayload* lit = nullptr;
    if (b != -1 && r.jlen(JS_LITERAL, 0, 10240, b) != -1) lit = r.text(r.M());
    if (lit && lit->length > 10240) {
        T = lit->text;
        E = static_cast<i32>(lit->length);
    } else {
        const i32 d = r.jseq(60, 0, 1232, 15, 1539, 236);
        if (d == -1 || d >= 50) return 0;
        // The fallback for a missing or too short literal: one call that covers all but about 100
        // bytes of what follows d.
        const i32 q = r.jlen(JS_CALL_EXPRESSION, d, L - d - 100, L);
        if (q == -1) return 0;
        E = r.end(r.M());
        if (E >= L || q < 20481 || E < 20481) return 0;
        T = r.src;
    }
    // Numbers of two or three digits each followed by a comma; the look-ahead stays below E.
    u8 values[100] = {};
    i32 count = 0;
    // Starts 400 bytes before E, which cannot go negative because E is above 10240 on both paths.
    // It stops early once 100 values are stored.
    for (i32 i = E - 400; i < E && count < 100;) {
        const u8 ch = T[i];
        if (ch == ',' || ch >= 0x80 || ch < '0' || ch > '9') {
            i++;
            continue;
        }
        i32 step = 0;
        if (i + 2 < E && T[i + 2] == ',') step = 2;
        else if (i + 3 < E && T[i + 3] == ',') step = 3;
        if (!step) {
            i++;
            continue;
        }
        // For "72,101," the comma at i + 2 gives step 2, v becomes 72 and i moves 3 bytes, to the
        // 1 of 101. The cast keeps the low byte only, so 300 would become 44.
        u8 v = static_cast<u8>(text_parse_uint(T + i, step, 10));
        i += step + 1;
        // Codes below 32 are dropped and not counted, so they do not break up a word.
        if (v < 32) continue;
        // Capitals are folded to lower case before the word search: 72, an H, is stored as 104.
        if (v >= 'A' && v <= 'Z') v = static_cast<u8>(v + ('a' - 'A'));
        values[count++] = v;
    }
    if (count < 41) return 0;
    // The last value is left out of the span, so with the minimum of 41 values 40 bytes are
    // searched.
    ByteSpan s{values, static_cast<u32>(count - 1)};
    if (r.seek(1422, &s) && r.seek(1067, &s)) return 20062;
    return 0;
}

// Row 30.
u32 js_rule_30(JsParser* parser, JsScriptModel* model) {
    JsRuleTerms r(parser, model);
    if (!r.usable() || !js_in(r.L, 20480, 40960)) return 0;
    const i32 L = r.L;
    const i32 rc = r.jseq(40, 0, 1232, 1584, 1521);
    if (rc == -1) return 0;
    const i32 b = r.jseq(40, rc, 1232, 433, 181, 91);
    if (b == -1) return 0;
    const i32 c = r.jlen(JS_LITERAL, b, 10240, 20480);
    if (c == -1) return 0;
    // c is the literal's length, so the search resumes at b + c, which lies before the literal's
    // real end by the gap between b and its start.
    i32 d = r.jseq(90, b + c, 428, 1232, 164, 428, 15, 761, 741, 91);
    if (d == -1) return 0;
    // Four assignments in a row: the first two need one pair of words and are stepped over by 120
    // bytes, the last two need another pair and a literal of 2000 to 5000 bytes, and are stepped
    // over by its length.
    for (i32 i = 0; i < 4; i++) {
        d = r.jseq(20, d, 1232, 15);
        // Stopping beyond L - 1024 keeps the 120-byte span inside the script and demands that a
        // good part of it still follows.
        if (d == -1 || d > L - 1024) return 0;
        ByteSpan s = r.span(d, 120);
        if (i < 2) {
            if (!r.seek(914, &s) || !r.seek(80, &s)) return 0;
            d += 120;
        } else {
            if (!r.seek(1127, &s) || !r.seek(482, &s)) return 0;
            const i32 e = r.jlen(JS_LITERAL, d, 2000, 5000);
            if (e == -1) return 0;
            d += e;
        }
    }
    return 20065;
}
