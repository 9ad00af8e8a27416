// The PDF form rule set (rules_pdfform_set1): word chains in the script text of a form part, gated
// on the working length, the object size and the digits of the working text. Every window is one
// unsigned comparison (in_u); every class reported is definite.
#include "module/stages.h"
#include "rules/toolkit/rule_context.h"
#include "text/statistics.h"

// Takes its measures once and then tries sixteen independent rules in order. Each rule is one &&
// chain that opens with a window on the length or the object size and ends with r.report, so a
// report is made when every test before it has held. A true answer from r.report returns at once;
// a false one lets the later rules run. The order therefore decides which number is given when a
// text fits several rules.
Status rules_pdfform_set1(ScanState* state, DetectionList* list) {
    RuleContext r(state, list);
    // The needs are checked before the working text is measured or searched; a nonzero status goes
    // straight back to the caller.
    if (Status s = r.require(RULE_NEEDS_LIST | RULE_NEEDS_WORKING_TEXT | RULE_NEEDS_INDEX |
                             RULE_NEEDS_SERVICES))
        return s;
    // Rules 7, 8 and 11 gate on this size together with L, for example 1500 to 1900 here with 200
    // to 600 there, so both must fit.
    const i32 O = r.N;
    // Rules 3 and 4 also start a search near the end, at L - 160 and L - 480. Their windows begin
    // at 17000 and 140000 and are tested first, which keeps those starts above zero. Rule 15
    // scales a count by it: at L = 45056, L >> 4 asks for 2816 occurrences.
    const i32 L = len(r.W);
    // The limits on D are plain counts, not shares, so they only make sense beside the window on
    // L. Rule 3 wants more than 10000 digits in at most 20000 bytes, which is over half the text.
    const i32 D = stats_count_digits(r.histogram);
    // Holds the position a chain was found at. Rules 2 to 5 start their next chain at p + 1, and
    // rule 15 counts from p. It has no value until the chain's own term assigns it, so that term
    // must stay ahead of each use.
    i32 p;

    // 1.
    if (in_u(L, 40000, 60000) && found(r.seq(200, 0, {629, 629, 336, 1398, 156, 1685, 1702, 1497})) &&
        D > 6000 && r.report(40135, 35))
        return r.status;
    // 2.
    if (in_u(L, 10000, 20000) &&
        found(p = r.seq(500, 0, {168, 1501, 298, 1501, 1625, 1625, 1172, 976, 298, 1501, 1172, 976,
                                 976, 1172, 976, 976, 1625, 1082})) &&
        found(r.seq(185, p + 1, {1501, 298, 1501, 701, 701, 1664})) && D > 7000 &&
        r.report(40251, 35))
        return r.status;
    // 3.
    if (in_u(L, 17000, 20000) && D > 10000 && found(p = r.seq(10, 0, {1501})) &&
        found(r.seq(400, p + 1, {298, 1501, 1625, 1433, 484, 298, 1625, 1172, 587, 1608, 1172, 1172,
                                 1082, 587})) &&
        found(r.seq(160, L - 160, {484, 701, 1433, 1608, 29, 233, 1433})) && r.report(40261, 35))
        return r.status;
    // 4.
    if (in_u(L, 140000, 160000) && found(p = r.seq(170, 0, {168, 1501, 298, 1501, 1608, 491})) &&
        found(r.seq(65, p + 1, {168, 1387})) &&
        found(r.seq(480, L - 480, {1501, 298, 1501, 656, 1285, 512, 1608, 656})) && D > 8000 &&
        r.report(40304, 35))
        return r.status;
    // 5.
    if (in_u(L, 5000, 10000) &&
        found(p = r.seq(320, 0, {587, 1501, 298, 656, 1172, 206, 298, 1172, 206, 1172, 206})) &&
        found(r.seq(100, p + 1, {206, 656, 1082})) && r.report(40333, 35))
        return r.status;
    // 6.
    if (in_u(L, 60000, 75000) && found(r.seq(95, 0, {1685, 1702, 1398, 1497})) && D > 5000 &&
        r.report(40339, 35))
        return r.status;
    // 7.
    if (in_u(O, 1500, 1900) && in_u(L, 200, 600) &&
        found(r.seq(400, 0, {368, 1261, 1082, 1098, 1407, 992, 1451, 1407, 1172, 1082})) &&
        r.report(10284, 33))
        return r.status;
    // 8.
    if (in_u(O, 1500, 1900) && in_u(L, 200, 600) &&
        found(r.seq(400, 0, {368, 1261, 1082, 1241, 1407, 1451, 1407, 1172, 1082})) &&
        r.report(10286, 33))
        return r.status;
    // 9.
    if (in_u(L, 6000, 10000) && found(r.seq(50, 0, {168, 1172})) &&
        found(r.seq(400, 0, {467, 1664, 1664, 656, 710})) && r.report(10292, 33))
        return r.status;
    // 10.
    if (in_u(L, 18000, 25000) && r.has(1172) && found(r.seq(150, 0, {503, 656, 139, 1407, 236})) &&
        r.has(1261) && r.report(10294, 33))
        return r.status;
    // 11.
    if (in_u(O, 1500, 1999) && in_u(L, 200, 700) &&
        found(r.seq(450, 0, {368, 1497, 212, 1082, 1099, 1193, 719, 1172, 656, 1539, 1366})) &&
        r.report(10271, 33))
        return r.status;
    // 12.
    if (in_u(L, 7000, 14000) && found(r.seq(400, 0, {168, 1664, 491})) &&
        found(r.seq(800, 0, {168, 1561, 491})) && found(r.seq(2800, 0, {168, 1172, 1539, 491})) &&
        r.H['='] > 300 && r.report(30030, 34))
        return r.status;
    // 13.
    if (in_u(L, 7000, 14000) && found(r.seq(850, 0, {168, 1172, 1539, 491})) &&
        found(r.seq(800, 0, {168, 1561, 491})) && found(r.seq(200, 0, {168, 853, 491})) &&
        r.report(30031, 34))
        return r.status;
    // 14.
    if (in_u(L, 50000, 61000) && found(r.seq(300, 0, {629, 629, 336, 1398, 1685, 1441, 29, 29, 189})) &&
        r.report(30243, 34))
        return r.status;
    // 15.
    if (in_u(L, 45056, 49152) && found(p = r.seq(50, 0, {1209, 235, 701})) && r.count(235) > 1 &&
        r.count(1546, p, 0) >= (L >> 4) && r.report(30288, 34))
        return r.status;
    // 16.
    if (in_u(L, 80000, 100000) && found(r.seq(100, 0, {1209, 388, 1209, 841})) &&
        r.count(1428) > 4000 && r.count(1428) >= (L >> 5) && r.report(30397, 34))
        return r.status;

    // Reached when no report has answered true. The status kept in r is handed back, not a fixed
    // STATUS_OK.
    return r.status;
}
