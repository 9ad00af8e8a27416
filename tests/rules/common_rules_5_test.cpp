// Common rule function 5: firing texts with the shipped words, the near misses where a boundary
// decides, the report protocol and the frame's guards.
#include "html/html_queries.h"
#include "module/features.h"
#include "rules/common/common_rules.h"
#include "tests/rules/rules_fixture.h"

namespace {

// The base fixture owns the state, the list and the features. This class adds a lookup of a
// report's class, two feature setters and a run that starts from an empty list, so the tests below
// differ only in the text or page they load.
class CommonRules5Test : public RuleScanTest {
protected:
    // Walks the list from its head and gives the class of the first entry with this code, so a
    // list holding several reports can be asked about each one separately.
    i32 class_of(u32 code) const {
        for (const DetectionEntry* e = list->head; e; e = e->next)
            if (e->code == code) return e->name_class;
        // No case expects class -1, so a code that was not reported shows up as a class mismatch
        // beside the failed code comparison instead of reading past the list.
        return -1;
    }
    // ASSERT_EQ returns only from this helper. A feature that cannot be stored fails the test, but
    // the calling test body still goes on to its next statement.
    void set_number(u32 id, i32 value) { ASSERT_EQ(features_set_number(features, id, value), STATUS_OK); }
    // The argument order is digits, letters, punctuation while the ids run 15011, 15010, 15012, so
    // a caller must follow the parameter names and not the numeric order of the features. Used
    // where a rule depends on counts that the page text itself does not supply.
    void set_counts(i32 digits, i32 letters, i32 punct) {
        set_number(15011, digits);
        set_number(15010, letters);
        set_number(15012, punct);
    }
    // Runs the function on a fresh list: its status.
    Status run() {
        // A new list for each run keeps reports of an earlier table row out of codes(). The tests
        // that make an allocation fail do not use run(): they create the list first and arm the
        // failure afterwards, so that it falls inside the rule function and not here.
        fresh_list();
        return rules_common_set5(&state, list);
    }
};

// Only ever lengthens: a text already at or past the length comes back unchanged. A builder whose
// words outgrow its target therefore yields a longer text, which moves any boundary counted from
// the end. For example, pad_to("abc", 5) gives "abc..".
std::string pad_to(std::string text, i32 length, char filler = '.') {
    if (static_cast<i32>(text.size()) < length) text.append(static_cast<size_t>(length) - text.size(), filler);
    return text;
}

// 5: word 1232 at 210 with its words and dictionary-2 word 263 after it, 1720 near the end.
std::string rule5_text(bool with_263) {
    // The text is 400 bytes long, so word 1720 at 385 starts 15 bytes before the end. Without word
    // 263 the same slot holds "opaque", which leaves the rest of the chain in place and removes
    // just that one condition.
    return compose(400, {{210, cat({words({1232, 715, 1691, 1327}), with_263 ? word2(263) : std::string("opaque")})},
                         {385, word(1720)}});
}

// 7: the chains, and the seven words once each between e and b (b = 4400 - 4 + shift).
std::string rule7_text(i32 split_at) {
    // The length follows split_at, so word 1451 keeps its place 100 bytes before the end while its
    // distance from the earlier chains grows. 4400 still fires and 4410 does not: those ten bytes
    // carry b - e across 4096.
    return compose(split_at + 100, {{0, words({189, 168, 168, 491})},
                                    {100, words({503, 1539, 1561})},
                                    {200, words({168, 1561, 503, 689, 491})},
                                    {300, words({1232, 491})},
                                    {400, words({1709, 531})},
                                    {500, words({480, 576, 512, 168, 809, 421, 848})},
                                    {split_at, word(1451)}});
}

// 13: the chains from a and the closing chain at `close`.
std::string rule13_text(i32 close) {
    // The compared position lies 18 bytes into the closing chain, and the limit is |W| - 100 =
    // 1100. With close = 1082 it is exactly 1100, which is not enough; with 1083 it is 1101 and
    // the rule fires, so the comparison is strict.
    return compose(1200, {{0, words({1539, 236, 1407, 491})},
                          {50, words({1539, 236, 134})},
                          {100, words({1232, 1584, 1416})},
                          {300, words({1172})},
                          {close, words({1232, 334, 181})}});
}

std::string rule25_text() {
    return compose(600, {{0, words({307, 1391, 980})},
                         {30, words({882, 259, 1446, 1404, 1494, 657, 1327})},
                         {500, word(1088)}});
}

// Word 1501 stands at 0, which makes slice_at itself the distance b - a. In a text of 500 bytes,
// 400 is exactly 80% and must stay silent, while 480 is 96% and fires.
std::string rule26_text(i32 slice_at) {
    return compose(500, {{0, words({1501})}, {20, words({96, 407, 996, 1315, 1316})}, {slice_at, word(185)}});
}

std::string rule64_text() {
    return compose(2500, {{0, words({1444})},
                          {100, words({1327, 1117})},
                          {850, words({1444, 656, 1444, 656, 1232, 1584, 397})},
                          {950, words({853, 1407, 512})},
                          {1000, words({1608})},
                          {2000, words({314})},
                          {2010, words({1399, 1444, 1315})}});
}

// 72 (with word 1501 first) and 74: word 540 in the call shape after the chain.
std::string call_text(bool with_var, i32 gap) {
    // The spaces widen the distance between the chain and the call without adding a word. With a
    // gap of 1024 the text is already past 100 bytes and gets no padding. The variant with word
    // 1501 also satisfies rule 74, which shows once code 60282 is suppressed.
    return pad_to((with_var ? words({1501}) : std::string()) + words({135, 1233, 984}) +
                      std::string(static_cast<size_t>(gap), ' ') + "." + word(540) + "() ",
                  100, ' ');
}

// Eight words in a row, with no offsets or padding to keep. The guard tests, the failing report
// test and the page for rule 1 reuse it as a text that is known to give 20604, so a missing or
// changed result there comes from what they altered.
std::string rule87_text() { return words({195, 102, 58, 178, 448, 1391, 1468, 1376}); }

// The chain starts at 0, so ftp_at is close to the distance b - s that the rule measures. 500
// satisfies its minimum of 400 and 390 falls short.
std::string rule88_text(i32 ftp_at) {
    return compose(1200, {{0, words({189, 846, 1233, 934, 540, 314})}, {ftp_at, word(484)}});
}

// The chain that fixes s is at 100, so word 1501 has to lie between 50 and 100. At 90 it does; at
// 20 it is still in front of s but too far away, which separates "before" from "just before".
std::string rule89_text(i32 var_at) {
    return compose(1200, {{var_at, words({1501})}, {100, words({934, 1233})}, {300, words({934, 540})}});
}

// 91: m = 1, or m = 2 with word 1376 at 100 and word 168 at f.
std::string rule91_text(i32 m, i32 f) {
    // The list is a vector because the second variant appends to it. Its later pieces belong at
    // 400 and f, in front of the one at 950, so the pieces are placed by their offsets and need
    // not be listed in order.
    std::vector<TextPiece> pieces = {{0, words({1501})},
                                     {10, words({1391, 1345, 178, 1327, 491, 393, 164, 15, 1012})},
                                     {100, words({1376})},
                                     {200, words({1702})},
                                     {300, words({491})},
                                     {950, words({324})}};
    // With m = 1 the value of f is not used. With two of word 1702, word 168 at 500 satisfies the
    // rule, while at 900 it makes v negative and nothing may be reported.
    if (m == 2) {
        pieces.push_back({400, words({1702})});
        pieces.push_back({f, words({168})});
    }
    return compose(1000, pieces);
}

// Word 612 moves together with block_at and stays 20 bytes in front of word 840, so only the
// distance from the first chain changes. That chain starts at 0, which puts the limit at 1400: a
// block at 1500 fires and one at 1390 does not.
std::string rule92_text(i32 block_at) {
    return compose(3000, {{0, words({1114, 848, 1402, 1222, 193})},
                          {200, words({164, 804, 324, 314})},
                          {block_at - 20, words({612})},
                          {block_at, words({840, 260})}});
}

std::string rule8_text() {
    return compose(2500, {{100, cat({words({678, 1501, 1501}), word2(29)})},
                          {400, words({298, 656, 1172})},
                          {430, words({1407})},
                          {500, words({189, 189, 1539, 236})}});
}

// 18: word 1501 at 0, the value "abcdef" after 0x22 '=' and again at `again`, then the chain.
std::string rule18_text(i32 again) {
    // The quote, the '=' and the value fill bytes 10 to 17, so the second copy must start at 18 or
    // later to leave the first intact. At 22 the repeat lies before the following words and
    // counts; at 80 it comes after q, where the rule no longer accepts it.
    return compose(300, {{0, words({1501})},
                         {10, "\"=abcdef"},
                         {again, "abcdef"},
                         {60, words({656})},
                         {100, words({134, 134, 236, 134, 1494})}});
}

std::string rule23_text() {
    return compose(1500, {{100, words({1031, 1625, 1407, 1172})},
                          {400, words({236, 491, 1031})},
                          {500, words({236, 1501, 298, 298, 1625, 717})},
                          {1200, words({491})}});
}

std::string rule27_text() {
    // The filler 'q' turns the gaps into letters, where the default filler would add punctuation.
    // In a text of 11000 bytes the gaps outweigh the words, so the choice of filler decides the
    // character profile.
    return compose(11000, {{100, words({1608, 717, 1332, 322, 1088, 393, 1441, 139})},
                           {300, repeated(words({468}), 5)},
                           {400, repeated(words({1031}), 11)},
                           {600, words({1702, 491})},
                           {1000, words({1387})},
                           {1300, words({1501})}},
                   'q');
}

std::string rule33_text() {
    return compose(10000, {{100, words({1232, 849, 168, 111})},
                           {3000, words({260})},
                           {3010, words({1232, 727, 168, 827})},
                           {4500, words({249, 314, 260, 1039, 249, 21})},
                           {6000, words({260, 1039, 1218, 1039})},
                           {7000, words({1709, 809})}});
}

std::string rule57_text() {
    // The 110 copies of word 1305 have the 1200 bytes up to the digit block at 1600. A higher
    // count could run into that block, and word 314 has to stay within the last 40 bytes of the
    // text.
    return compose(3000, {{0, words({1501, 185, 848, 1455, 1431, 414, 999, 890, 379, 259, 1096})},
                          {200, words({1501})},
                          {300, words({612, 1444, 324})},
                          {400, repeated(words({1305}), 110)},
                          {1600, fill("0123456789", 800)},
                          {2960, word(314)}});
}

std::string rule58_text(i32 k) {
    // cat adds no separators: word 407 touches word 101, and the letters "ab" touch the
    // dictionary-2 word. Only k varies, and the table passes the first and the last entry the rule
    // accepts, so both ends of its list are exercised.
    return pad_to(cat({words({185, 689, 1170, 1431, 414}), word(407), word(101), " ",
                       words({804, 507, 388, 1455, 503, 1144}), "ab", word2(k), " "}),
                  400);
}

std::string rule66_text(i32 more) {
    // One copy of word 1305 stands alone at 400 and `more` further copies follow from 420. 45 of
    // them are dense enough for the rule and 30 are not, with the other chains unchanged in both
    // texts.
    return compose(1500, {{50, words({1117})},
                          {70, word2(372)},
                          {150, words({1305, 1455})},
                          {170, words({1354, 185, 336, 1451, 656, 206, 310, 841})},
                          {400, words({1305})},
                          {420, repeated(words({1305}), more)},
                          {900, repeated(words({841}), 6)},
                          {1300, words({1691})}});
}

std::string rule83_text() {
    return compose(11000, {{100, words({236, 134, 1332, 1545, 558, 121, 164})},
                           {300, repeated(words({1031}), 12)},
                           {500, words({1702, 491, 841})},
                           {700, words({1451, 937, 1172})}},
                   'q');
}

// 85: the branch on c(619): with two of it word 1539 is needed, else word 1285 must be absent.
std::string rule85_text(bool certutil, bool globals) {
    // Three of the four combinations are used. With neither flag word 1285 is absent and the rule
    // fires. With both, two of word 619 and word 1539 excuse its presence. With certutil alone
    // nothing excuses it and the rule must stay silent.
    std::vector<TextPiece> pieces = {
        {0, words({1545, 1545})},
        {100, words({1407, 1451, 1561, 139, 491, 491, 491, 491, 168, 168, 168, 168, 809})},
        {2500, word(576)}};
    if (certutil) pieces.push_back({1000, words({1285})});
    if (globals) pieces.push_back({1200, words({619, 619, 1539})});
    return compose(3000, pieces);
}

// 73: the ten words, the chain 29 75, and the five words between quotes (the first whole-word
// occurrence of word 134 unquoted when `late`).
std::string rule73_text(bool late) {
    // Each word gets its own pair of single quotes and a space after it. When `late` is set, a
    // bare word 134 at 400 comes before the quoted one at 500, so a search for the first
    // occurrence meets the unquoted copy and the rule fails although a quoted one exists.
    std::string quoted;
    for (i32 w : {134, 139, 1187, 651, 984}) quoted += cat({"'", word(w), "' "});
    return compose(33000, {{0, words({574, 1414, 1646, 1252, 1172, 98, 314, 182, 896, 1305})},
                           {300, cat({word(29), word(75)})},
                           {400, late ? words({134}) : std::string()},
                           {500, quoted}});
}

std::string rule70_text() {
    return compose(11000, {{0, words({1414, 1187, 139, 1501, 769, 75, 1031, 821, 984, 587, 134, 314, 410, 1709, 1507,
                                      848})},
                           {400, words({1646, 182, 33, 164, 324})},
                           {500, cat({word(271), word(291), word(716)})},
                           {600, words({98, 168})},
                           {700, words({717, 98})},
                           {800, "*:"}});
}

std::string rule69_text(i32 bars) {
    // The bars follow word 1252 directly, with no separator between them. 12 bars fire and 19 do
    // not, so the rule sets an upper limit on their number and more bars do not make the text more
    // telling.
    return compose(33000, {{0, words({139, 164, 324, 271, 1414, 1407, 1646, 291, 762, 1172, 1233, 821, 98, 1263, 984,
                                      1709, 182, 1507})},
                           {600, cat({word(1252), std::string(static_cast<size_t>(bars), '|')})}});
}

std::string rule6_text() {
    return compose(600, {{0, words({189, 168, 168, 491, 1172})},
                         {100, words({168, 1561, 503, 689, 491})},
                         {200, cat({words({1232, 15, 1521, 715, 1691, 1327}), word2(263)})},
                         {400, word(1451)}});
}

// 12: three steps over word 1289, each with word 1327 just before and word 407 after; the last
// at `last`.
std::string rule12_text(i32 last, bool second_hits = true) {
    // Word 1327 touches word 1289 here, as the rule wants it just before. In `bare` six letters
    // take its place, so word 1289 and word 407 are still found but the step misses.
    const std::string step = cat({word(1327), word(1289), word(407), " "});
    const std::string bare = cat({"qqqqqq", word(1289), word(407), " "});
    // All three steps have to qualify. Replacing the middle one is enough to silence the rule, and
    // so is moving the last to 3100, which is exactly 100 bytes from the end of the 3200-byte
    // text.
    return compose(3200, {{0, words({298, 656, 105, 250, 918, 919, 419, 139})},
                          {100, step},
                          {200, second_hits ? step : bare},
                          {last, step},
                          {1000, words({314, 1461})},
                          {1100, words({1031, 617, 1444, 379, 827})}});
}

// 15: the chains around a run of letters whose second half has a quote (or a space) first.
std::string rule15_text(char first) {
    // `first` is the only byte that differs between the firing text and the near miss. It follows
    // 300 letters and decides whether a quote or a space is the first non-letter met in the run.
    return pad_to(cat({words({938, 381, 1501}), word(938), std::string(300, 'q'), std::string(1, first), "qq",
                       word(268), word(945), word(938), word(938), word(1494), " "}),
                  600);
}

std::string rule16_text() {
    return compose(5000, {{0, words({1444, 529, 168, 369})},
                          {200, words({491, 841})},
                          {400, words({848, 390, 168, 369, 1477, 841})},
                          {600, words({1709, 168, 827})},
                          {700, repeated(words({1046}), 4)}});
}

// 36: the scan text is longer than the working text.
std::string rule36_text() {
    // Padded to 5000 bytes here. The caller adds the extra bytes to the scan text alone, because
    // this text by itself, used for all the texts, must not fire.
    return pad_to(words({1012, 174, 855, 1646, 1282, 1174, 1347, 829, 116, 182, 1407, 307}), 5000);
}

// 46: five chains, the last one `last_gap` bytes long.
std::string rule46_text(i32 last_gap) {
    // Builds the text chain by chain, since each chain is placed relative to the position the
    // previous one reached and fixed offsets would not hold.
    std::string text = words({130});
    for (i32 i = 0; i < 5; ++i) {
        std::string unit = cat({words({1031, 726, 1232, 473}), word(726), " "});
        // x is the offset of the second word 726 of this chain in the finished text: the unit ends
        // with that word and one space, so both lengths are taken off the end. It has to be
        // computed before more words are added to the unit.
        const size_t x = text.size() + unit.size() - word(726).size() - 1;
        unit += words({219, 219, 219, 219, 473, 809});
        text += unit;
        // Only the fifth chain takes the length under test. With 210 all five are alike and the
        // rule fires; with 260 four good chains remain and it does not.
        const i32 gap = i == 4 ? last_gap : 210;
        // Pads to the point where word 809 and its one-byte separator fill the rest of the gap, so
        // that word 856 begins exactly `gap` bytes after x. pad_to cannot shorten, so the words
        // already placed after x must fit inside the gap.
        text = pad_to(text, static_cast<i32>(x) + gap - static_cast<i32>(word(809).size()) - 1);
        text += words({809, 856});
    }
    return pad_to(text, 1400);
}

std::string rule76_text() {
    return compose(5000, {{0, words({1031})},
                          {100, words({1451, 503})},
                          {200, repeated(words({168}), 3)},
                          {300, repeated(words({1501}), 25)},
                          {500, repeated(words({656}), 3)},
                          {600, repeated(words({298}), 4)},
                          {4800, word(916)}});
}

std::string rule9_text() {
    return compose(3000, {{0, words({629, 336, 473})},
                          {200, words({1222, 168, 896, 809, 809, 1709, 1172})},
                          {400, words({1031, 896, 809, 809, 1709, 1172})},
                          {600, repeated(words({1031}), 9)},
                          {1500, words({851, 740})},
                          {2500, words({173})}});
}

std::string rule17_text() {
    return compose(2000, {{0, words({1444, 1359, 168})},
                          {100, words({1359, 168, 848, 390, 168, 369, 1477, 841})},
                          {300, words({168, 473, 1477})},
                          {400, words({809, 609})},
                          {450, words({827, 756})},
                          {500, repeated(words({1046}), 3)},
                          {900, words({1494})}});
}

// 19: an 'f' with the chain 1031 1501 1501 after it, and a run of 1024 digits and '#' from
// x + 50 (cut by one other byte when `cut`).
std::string rule19_text(bool cut) {
    // The run is 1024 bytes long. The '.' at index 700 splits it into pieces of 700 and 323 bytes,
    // so neither reaches the full length although the count of digits and '#' falls by only one.
    std::string run = fill("123#", 1024);
    if (cut) run[700] = '.';
    return compose(5000, {{500, "f"}, {510, words({1031, 1501, 1501})}, {571, run},
                          {3000, words({1561, 656, 1561, 1285, 1285, 236, 1494})}});
}

std::string rule24_text() {
    return compose(5000, {{0, words({1376, 507, 1544, 800, 1012, 1391})},
                          {100, words({466, 1208, 1499})},
                          {200, words({448, 1468, 962, 1088})},
                          {300, words({1013})},
                          {700, words({1272})}});
}

std::string rule42_text() {
    return compose(110000, {{100, words({934, 168, 482, 482, 701})},
                            {200, words({984, 1414, 410})},
                            {300, words({98, 540, 168})},
                            {400, words({1646, 848, 1186, 168})},
                            {500, words({1507, 574, 182})},
                            {600, words({33, 164, 716})},
                            {103000, words({1233, 540})}});
}

std::string rule56_text() {
    return compose(1200, {{0, words({689, 1455, 185, 324})},
                          {100, words({1170, 1431, 414, 999, 298, 656, 168, 324, 379, 259, 1096})},
                          {300, words({118, 101, 118, 118, 890, 118, 223, 848, 1402})},
                          {500, words({1170, 441, 848, 193})},
                          {600, words({1646, 322, 1686, 167})},
                          {700, words({407, 804, 507})},
                          {1000, words({314, 324})}});
}

std::string rule39_text() {
    return pad_to(cat({words({1376, 1451, 1407, 1282, 1700, 1012, 1179, 58}), repeated(words({843}), 7)}), 1200);
}

std::string rule43_text() {
    // The eight braces stand directly before the '[' so that they form one unbroken run. The
    // padding to 33000 comes after them and cannot separate them.
    return pad_to(cat({words({121, 409, 503, 1174, 1382, 689, 1501, 1561, 843}), std::string(8, '{'), "["}), 33000);
}

std::string rule10_text() {
    return compose(8000, {{0, words({70, 393, 170, 330, 421})},
                          {200, repeated(words({29}), 41)},
                          {600, repeated(words({818}), 6)},
                          {700, repeated(words({503}), 6)},
                          {800, repeated(words({491}), 16)},
                          {1000, repeated(words({1031}), 2)},
                          {1100, repeated(words({168}), 25)}});
}

std::string rule11_text() {
    // The offsets leave each repeated block limited room: 300 copies of word 1501 have 2000 bytes,
    // so at most 6 bytes each with the separator, and 250 of word 1031 have 2000 up to 8000. Raise
    // a count only together with the offset of the next piece.
    return compose(40000, {{0, repeated(words({1501}), 300)},
                           {2000, repeated(words({29}), 101)},
                           {3000, repeated(words({1407, 818, 919, 512}), 41)},
                           {6000, repeated(words({1031}), 250)},
                           {8000, repeated(words({491}), 220)},
                           {12000, words({393, 170, 330, 421})}},
                   'q');
}

std::string rule21_text() {
    // Runs of 300 ';', 300 '=' and 800 digits stand beside the words, so the character counts
    // differ strongly from those of a text made of words and letters alone. The last chain starts
    // 500 bytes before the end.
    return compose(8000, {{0, words({189, 503, 393, 182, 507})},
                          {100, repeated(words({1031}), 3)},
                          {200, repeated(words({491}), 4)},
                          {300, std::string(300, ';')},
                          {700, std::string(300, '=')},
                          {1100, fill("0123456789", 800)},
                          {7500, words({164, 841, 324})}},
                   'q');
}

std::string rule29_text() {
    // Two groups of words lie about 260000 bytes apart, in a text of 270000. Both ends are needed:
    // the first chain is at the very start and the others are all in the last 10000 bytes.
    return compose(270000, {{0, words({178, 1208, 1300})},
                            {260000, words({1664})},
                            {260100, repeated(words({512, 1285}), 4)},
                            {260300, words({1561, 656, 189})},
                            {260400, words({393, 951, 1391, 1376, 1088})}},
                   'q');
}

std::string rule41_text() {
    return compose(3000, {{0, words({1608})},
                          {100, std::string(500, ',')},
                          {700, fill("0123456789", 1600)},
                          {1200, words({1501})},
                          {2500, words({70, 189})}});
}

std::string rule62_text() {
    // Built without padding, so no filler thins out the counts. The literal words take 29 bytes
    // and the seven runs 1050, which gives 1079 bytes in all; changing one run also shifts the
    // share of the others.
    return cat({"object;eval;eval;eval;window;", std::string(150, '('), std::string(150, ')'), std::string(150, '+'),
                std::string(150, 'l'), std::string(100, 'o'), std::string(200, '0'), std::string(150, '2')});
}

std::string rule77_text() {
    return compose(2000, {{0, words({1501, 1327, 1482})},
                          {100, words({1019, 487, 1677, 1639, 28, 1535, 512})},
                          {400, words({448})},
                          {500, repeated(words({1305}), 25)},
                          {800, std::string(40, '[')},
                          {900, std::string(50, '\'')}});
}

std::string rule79_text() {
    // The pieces are written over a repeating pattern of letters, dots and spaces instead of a
    // single filler character, so the gaps look like short words with punctuation between them.
    return over(fill("qxqx.q. ", 5000), {{0, words({98, 512, 512, 168})},
                                         {100, words({1031})},
                                         {200, words({503, 1451, 1451})},
                                         {300, words({168, 168})},
                                         {400, repeated(words({1501}), 25)},
                                         {600, repeated(words({656}), 3)},
                                         {700, repeated(words({298}), 4)},
                                         {4700, words({916})}});
}

// 81: the scan text holds word 86 in its first 1024 bytes and is more than ten times the
// working text.
std::string rule81_working() {
    // The words are joined by ';' and the result padded to 2000 bytes. The scan text used with it
    // has 25000 bytes, a ratio of 12.5 where the rule asks for more than ten, so lengthening this
    // text past 2500 bytes would silence the rule.
    return pad_to(cat({repeated(word(1174) + ";", 61), repeated(word(1382) + ";", 61),
                       words({761, 393, 58, 1696}, ";"), words({164, 15, 1012, 1088}, ";")}),
                  2000);
}

// 34, 35, 37, 38, 40, 44: word profiles with the punctuation patterns their counters read.
std::string rule34_text() {
    // A space parts the two-character patterns, so neighbours cannot combine into further pairs:
    // "](" followed directly by "['" would also contain "([". Word 1561 gets a space on both sides
    // for the same reason.
    return pad_to(cat({words({236, 1172, 518, 168, 168, 701, 1451, 656, 656}), repeated(words({843}), 6),
                       repeated(cat({" ", word(1561), " "}), 4), " ]( [' )+ )] (' '. ^ "}),
                  3000);
}

std::string rule35_text() {
    return pad_to(cat({words({1327, 189, 116, 1285, 503, 592, 182, 168, 1174}), repeated(words({843}), 2),
                       repeated(cat({" ", word(1561), " "}), 2), " ^ (new "}),
                  3000);
}

std::string rule37_text() {
    return pad_to(cat({words({189, 1327, 829, 1353, 236}), repeated(cat({" ", word(1561), " "}), 2),
                       repeated(words({1031}), 31), " +=' ]( [' )+ )] ]+ '. ^ ][ ==1 '1 x12345 "}),
                  9000);
}

std::string rule38_text() {
    // 103000 bytes in the working text, while the caller makes the scan text one byte longer. The
    // padding follows the single "](" pattern and adds no other bracket.
    return pad_to(cat({words({116, 829, 1285, 1282, 236, 206, 701, 101, 1174, 168, 135}),
                       repeated(words({1501}), 6), " ]( "}),
                  103000);
}

std::string rule40_text() {
    return pad_to(cat({words({1376, 829, 116, 1347, 1407, 75, 1282, 1646, 1174, 1012, 1179, 58}), " ]( [' "}), 2000);
}

std::string rule44_text() {
    // Holds exactly one "='" pattern. The accepted number is 1 to 3, so the caller can append
    // three more and reach four, the first count that must fail.
    return pad_to(cat({words({1282, 206, 1012, 236, 58, 15, 829, 116, 1174, 168}), repeated(words({1501}), 6),
                       repeated(cat({" ", word(1561), " "}), 4), " =' "}),
                  33000);
}

std::string rule3_text() {
    // The number of copies is part of the profile: four "+'", two "('", seven "='", four "'+", two
    // each of "1+" and "+1", then "++++", "((((" and two "''". Adding or dropping one changes a
    // count that the rule may test.
    return pad_to(cat({words({916, 1451, 656, 507, 1174, 189, 843}), cat({" ", word(1561), " "}),
                       "+' +' +' +' (' (' '. =' =' =' =' =' =' =' '+ '+ '+ '+ 1+ 1+ +1 +1 ++++ (((( '' '' "}),
                  800);
}

std::string rule4_text() {
    // Here the filler is 'q', because the default '.' would add thousands of punctuation marks to
    // a text whose punctuation is being counted. The 21 plus signs come last and run straight into
    // the filler.
    return pad_to(cat({words({29, 421, 236, 1315, 656, 491, 491, 491, 168, 168, 168, 168, 843}),
                       cat({" ", word(1561), " "}),
                       ")+ )+ )) () () () () () ), a=1 b=2 c=3 ^ 1,2,3,4,5,6,7,8,9,0, )( (new ], ",
                       std::string(21, '+')}),
                  4500, 'q');
}

std::string rule14_text() {
    // Where copies meet, further pairs arise: 151 of "+='" also give 150 of "'+", and 210 of "){"
    // also give 209 of "{)". A change to either number therefore moves two counters.
    return pad_to(cat({words({1174, 393, 307, 135}), repeated("+='", 151), " )' (' ", repeated("){", 210)}), 21000);
}

std::string rule71_text() {
    return pad_to(cat({words({1501, 909, 393}), repeated(words({843}), 6), repeated(cat({" ", word(1561), " "}), 6),
                       repeated("[]+.'", 150), " ]( )] ]+ ), ', :' '1 1, )[ "}),
                  9000, 'q');
}

std::string rule22_text() {
    // Close to the text for rule 21, but without word 189 and with 500 digits instead of 800. The
    // test expects 20469 alone, so these differences must keep rule 21 from reporting on it.
    return compose(8000, {{0, words({393, 507})},
                          {100, repeated(words({1031}), 4)},
                          {200, repeated(words({491}), 4)},
                          {300, std::string(300, ';')},
                          {700, std::string(300, '=')},
                          {1100, fill("0123456789", 500)},
                          {7000, words({182, 503})},
                          {7500, words({164, 841, 324})}},
                   'q');
}

// 68: the letters quoted after '[' 0x22 at `at` begin with word 1451.
std::string rule68_text(i32 at) {
    // The anchor words stand at 9000, so `at` sets how far before them the quoted letters lie: 500
    // bytes for 8500 and 1100 bytes for 7900. The background consists of letters and spaces, so
    // the only quotes and brackets are the ones placed here.
    return over(fill("qx zk ", 18000), {{at, "[\"split\",\"ab\"]"}, {9000, words({689, 701, 656})}});
}

// 2: the anchor from word 1387 (its first alternative), then report (D); the one 189 after 1685.
std::string rule2_text() {
    return compose(1200, {{0, words({1501})},
                          {50, words({1561})},
                          {100, words({1387, 393, 1347})},
                          {300, words({324, 916})},
                          {400, words({1451, 1685, 189})},
                          {450, words({324})},
                          {1000, words({1702})}});
}

// 2 by report (B) alone: words 324, 1451 and 916 after e (word 1501 at `var_at`), no chain for
// (A), (C) or (D).
std::string rule2b_text(i32 var_at) {
    // Word 1451 has moved from the chain at 400 into the one at 300, which breaks the chain of
    // report (D) and completes the set for (B). With var_at = 0 word 1501 comes first of all; at
    // 100 it follows word 1561 and nothing is reported.
    return compose(1200, {{var_at, words({1501})},
                          {50, words({1561})},
                          {130, words({1387, 393, 1347})},
                          {300, words({324, 1451, 916})},
                          {400, words({1685, 189})},
                          {450, words({324})},
                          {1000, words({1702})}});
}

// 45: word 846 at 10, the five words and a dictionary-2 word in the 300 bytes before 484.
std::string rule45_text(i32 d2) {
    // Word 484 at 800 makes 500 to 800 the window, and the block at 550 lies inside it. The rule
    // accepts 331 or 351 as the dictionary-2 word; 263 is a real word of that dictionary too, so
    // the near miss tests which word it is and not whether there is one.
    return compose(1000, {{10, words({846})},
                          {550, cat({words({657, 1584, 1717, 334, 210}), word2(d2)})},
                          {800, words({484})}});
}

TEST_F(CommonRules5Test, TextRulesFireWithTheirCodesAndClasses) {
    struct Case {
        const char* rule;
        u32 code;
        i32 name_class;
        std::string text;
    };
    // The expected list holds one code per text, so a row also proves that no other rule of the
    // function reports on it. When a word is added to a text, check that it does not complete the
    // chain of another rule.
    const Case cases[] = {
        {"5", 20411, 38, rule5_text(true)},
        {"7", 20413, 38, rule7_text(4400)},
        {"13", 20454, 38, rule13_text(1083)},
        {"25", 20478, 27, rule25_text()},
        {"26", 20481, 27, rule26_text(480)},
        {"45 by word 331", 20515, 27, rule45_text(331)},
        {"45 by word 351", 20515, 27, rule45_text(351)},
        {"64", 20562, 27, rule64_text()},
        {"72", 60282, 51, call_text(true, 0)},
        {"74", 60284, 51, call_text(false, 0)},
        {"87", 20604, 27, rule87_text()},
        {"88", 20606, 51, rule88_text(500)},
        {"89", 20614, 51, rule89_text(90)},
        {"91 with one 1702", 20617, 27, rule91_text(1, 0)},
        {"91 with two", 20617, 27, rule91_text(2, 500)},
        {"92", 50105, 30, rule92_text(1500)},
        {"8", 20417, 38, rule8_text()},
        {"18", 20460, 38, rule18_text(22)},
        {"23", 20470, 27, rule23_text()},
        {"27", 20484, 27, rule27_text()},
        {"33", 20505, 38, rule33_text()},
        {"57", 20545, 27, rule57_text()},
        {"58 by its first word", 20546, 27, rule58_text(122)},
        {"58 by its last word", 20546, 27, rule58_text(10)},
        {"66", 20564, 27, rule66_text(45)},
        {"69", 60279, 51, rule69_text(12)},
        {"70", 60280, 51, rule70_text()},
        {"73", 60283, 51, rule73_text(false)},
        {"83", 20598, 27, rule83_text()},
        {"85 without word 1285", 20593, 27, rule85_text(false, false)},
        {"85 with word 1285 and two of 619", 20593, 27, rule85_text(true, true)},
        {"6", 20412, 38, rule6_text()},
        {"12", 20446, 27, rule12_text(300)},
        {"15", 20457, 27, rule15_text('\'')},
        {"16", 20458, 38, rule16_text()},
        {"46", 20520, 27, rule46_text(210)},
        {"76", 20579, 27, rule76_text()},
        {"9", 20415, 27, rule9_text()},
        {"17", 20459, 38, rule17_text()},
        {"19", 20461, 38, rule19_text(false)},
        {"24", 20477, 27, rule24_text()},
        {"42", 20512, 27, rule42_text()},
        {"56", 20544, 27, rule56_text()},
        {"39", 60270, 31, rule39_text()},
        {"43", 60274, 31, rule43_text()},
        {"10", 20427, 27, rule10_text()},
        {"11", 20435, 27, rule11_text()},
        {"21", 20468, 27, rule21_text()},
        {"29", 20488, 27, rule29_text()},
        {"41", 20508, 27, rule41_text()},
        {"62", 20560, 27, rule62_text()},
        {"77", 20580, 27, rule77_text()},
        {"79", 20583, 27, rule79_text()},
        {"22", 20469, 27, rule22_text()},
        {"2", 20391, 27, rule2_text()},
        {"2 by report (B)", 20391, 27, rule2b_text(0)},
    };
    // EXPECT is used throughout so that one failing rule does not hide the rows after it, and the
    // rule's number in the message tells which row failed.
    for (const Case& c : cases) {
        set_stage_text(c.text);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        // Comparing the whole list, and not just searching it, makes a second report as much a
        // failure as a missing one.
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule;
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
    }
}

TEST_F(CommonRules5Test, Rule36NeedsAScanTextLongerThanTheWorkingText) {
    const std::string text = rule36_text();
    // The two spaces make the scan text 5002 bytes long against 5000 in the working text. They add
    // no word, so the length alone makes the difference to the second half of the test, where all
    // texts are equal and nothing is reported.
    set_texts(text + "  ", text, text);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60264});
    set_text(text);
    run();
    EXPECT_TRUE(codes().empty());
}

TEST_F(CommonRules5Test, PunctuationProfilesFire) {
    const struct {
        const char* rule;
        u32 code;
        std::string text;
        i32 extra;  // bytes of the scan text past the working text
    } cases[] = {
        {"34", 60262, rule34_text(), 0}, {"35", 60263, rule35_text(), 0}, {"37", 60265, rule37_text(), 0},
        {"38", 60266, rule38_text(), 1}, {"40", 60273, rule40_text(), 1}, {"44", 60275, rule44_text(), 0},
        {"3", 60259, rule3_text(), 0},   {"4", 60260, rule4_text(), 0},   {"14", 60261, rule14_text(), 0},
        {"71", 60281, rule71_text(), 0},
    };
    for (const auto& c : cases) {
        // Rules 38 and 40 get one byte more in the scan text than in the working text; for the
        // other rows both are the same length.
        set_texts(cat({c.text, std::string(static_cast<size_t>(c.extra), ' ')}), c.text, c.text);
        // Has to come after set_texts, since the features are derived from the length and
        // histogram that loading the texts leaves in the state. ASSERT stops the test here because
        // the profile rules mean nothing without these features.
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule;
        EXPECT_EQ(class_of(c.code), 31 + (c.code == 60279 ? 20 : 0)) << c.rule;
    }
    // Rule 44 with four "=" quote patterns: P[18] is past 1..3.
    set_text(cat({rule44_text(), " =' =' ='"}));
    // The text holds one "='" and the three appended ones bring it to four, one more than the rule
    // allows. Everything else in the profile is as in the firing row.
    run();
    EXPECT_TRUE(codes().empty());
}

TEST_F(CommonRules5Test, Rule68GathersQuotedLettersBeforeItsAnchor) {
    // Each miss changes one value of the firing row. 7900 puts the quoted letters 1100 bytes
    // before the anchor instead of 500, and 22000 lowers the size while the text stays the same.
    const struct {
        i32 at;
        i32 size;
        bool fires;
    } cases[] = {{8500, 25000, true}, {7900, 25000, false}, {8500, 22000, false}};
    for (const auto& c : cases) {
        // The size is passed separately and is larger than the 18000 bytes of text, so the rule
        // can be tried at two sizes without building another text.
        set_text(rule68_text(c.at), c.size);
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        run();
        EXPECT_EQ(codes() == std::vector<u32>{20568}, c.fires) << c.at << " " << c.size;
    }
}

TEST_F(CommonRules5Test, Rule81ReadsTheScanTextsHead) {
    const std::string w = rule81_working();
    // The word starts at offset 1, well inside the first 1024 bytes. The scan text is 25000 bytes,
    // 12.5 times the working text of 2000.
    const std::string t = pad_to(cat({"<", word(86), ">"}), 25000);
    set_texts(t, t, w);
    ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20585});
    // 1024 dots in front push the word to offset 1025, just outside the head the rule reads. The
    // scan text only grows, so the length ratio still holds and the position alone decides.
    const std::string late = cat({std::string(1024, '.'), t});
    set_texts(late, late, w);
    run();
    EXPECT_TRUE(codes().empty());
}

TEST_F(CommonRules5Test, TextNearMissesReportNothing) {
    // Most rows share a builder with a firing row of the table above and change a single argument,
    // so a failure points at one boundary. The names use the rules' own letters for positions,
    // with |W| for the length of the working text.
    const struct {
        const char* rule;
        std::string text;
    } cases[] = {
        {"5 without its dictionary-2 word", rule5_text(false)},
        {"7 with b - e above 4096", rule7_text(4410)},
        {"13 with b = |W| - 100", rule13_text(1082)},
        {"26 with b - a at 80% of |W|", rule26_text(400)},
        {"45 with neither dictionary-2 word", rule45_text(263)},
        {"74 with the call 1024 bytes after s", call_text(false, 1024)},
        {"88 with b - s below 400", rule88_text(390)},
        {"89 without word 1501 in the 50 bytes before s", rule89_text(20)},
        {"91 with two and v below 0", rule91_text(2, 900)},
        {"92 with word 840 before a + 1400", rule92_text(1390)},
        {"18 with the value again only after q", rule18_text(80)},
        {"66 with 1305 too rare after a", rule66_text(30)},
        {"69 with 19 bars", rule69_text(19)},
        {"73 with its first 134 unquoted", rule73_text(true)},
        {"85 with one 1285 and no 619", rule85_text(true, false)},
        {"12 with its last step 100 bytes from the end", rule12_text(3100)},
        {"12 with a step that misses", rule12_text(300, false)},
        {"15 with a space before the quote", rule15_text(' ')},
        {"46 with its fifth chain too long", rule46_text(260)},
        {"19 with its run cut", rule19_text(true)},
        {"2 with word 1501 first at 100", rule2b_text(100)},
    };
    for (const auto& c : cases) {
        set_stage_text(c.text);
        // A rule that does not hold is a normal outcome, so the status has to be STATUS_OK here
        // too; an error status with an empty list must not pass as a miss.
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_TRUE(codes().empty()) << c.rule << ": " << (codes().empty() ? 0u : codes()[0]);
    }
}

// 82 and 84: one rule, two outcomes by where word 1501 stands (b) against |W| - 100.
std::string rule82_text(i32 b, i32 evals) {
    // `evals` sets how many of word 189 the head holds, and b places word 1501 on its own. The two
    // values are independent, which lets the table cross the count with the position.
    std::string head = word(1031) + ";";
    for (i32 i = 0; i < evals; ++i) head += word(189) + ";";
    head += word(236) + ";" + word(134) + ";" + repeated(word(1561) + ";", 4) + repeated(word(298) + ";", 3);
    return compose(1000, {{0, head}, {200, std::string(50, '(') + std::string(20, '+')}, {b, word(1501)}});
}

TEST_F(CommonRules5Test, Rule82ChoosesItsOutcomeByWhereTheAnchorStands) {
    // The text is 1000 bytes, so the dividing point is 900. An anchor at 800 lies below it and
    // gives 20590 if word 189 occurs twice; at 950 it lies above and one occurrence gives 20591.
    // At exactly 900 neither comparison is true.
    const struct {
        i32 b, evals;
        std::vector<u32> expected;
    } cases[] = {
        {800, 2, {20590}},
        {950, 1, {20591}},
        {900, 2, {}},  // b = |W| - 100: neither outcome
        {900, 1, {}},
        {800, 1, {}},  // the first outcome needs two 189
    };
    for (const auto& c : cases) {
        set_text(rule82_text(c.b, c.evals));
        // The two features are set by hand after the text is loaded, so the outcome depends on
        // these values and not on what the short text would yield.
        set_number(15013, 40);
        set_number(15015, 40);
        EXPECT_EQ(run(), STATUS_OK) << c.b;
        EXPECT_EQ(codes(), c.expected) << c.b << " " << c.evals;
    }
    set_text(rule82_text(800, 2));
    set_number(15013, 40);
    // The text is the one that gave 20590 with both features at 40. Lowering this one alone to 29
    // silences the rule, so its minimum lies between 30 and 40.
    set_number(15015, 29);
    run();
    EXPECT_TRUE(codes().empty());
}

// 90: word 189 at 10 (too early), then the qualifying pair at 200, and a digit-heavy stretch.
std::string rule90_text() {
    // The stretch repeats ten bytes, three of punctuation and seven digits, 429 times: 3003 digits
    // in 4500 bytes. The qualifying pair has just the ten bytes from 200 to 210, and a longer
    // piece there would collide with the stretch.
    return compose(4500, {{10, words({189})},
                          {100, words({1539, 491})},
                          {200, words({189, 189})},
                          {210, fill("(+)1023456", 4290)}});
}

// 78: word 1181 at 100, a stretch of '$' and '_' up to word 1269 5000 bytes on.
std::string rule78_text(char odd) {
    // The stretch of 4990 bytes from 110 ends exactly where word 1269 begins at 5100. Index 1000
    // is a '$' in the pattern, as 1000 is a multiple of 5, so passing '$' changes nothing while
    // 'a' puts a single letter among the first 2048 bytes.
    std::string stretch = fill("$_$_!", 4990);
    stretch[1000] = odd;
    return compose(5300, {{100, word(1181)}, {110, stretch}, {5100, word(1269)}});
}

TEST_F(CommonRules5Test, HistogramRulesTakeAHostBufferAndGiveItBack) {
    set_stage_text(rule90_text());
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20615});
    set_stage_text(rule78_text('$'));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20582});
    // A letter in the stretch's first 2048 bytes ends rule 78 before it takes its buffer.
    set_stage_text(rule78_text('a'));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(CommonRules5Test, ARuleWithoutItsBufferEndsTheFunctionAsOutOfMemory) {
    // Both rules that need a buffer for these texts go through the same steps. The strings belong
    // to the braced list, which lives until the loop ends, so the references stay valid.
    for (const std::string& text : {rule90_text(), rule78_text('$')}) {
        set_stage_text(text);
        fresh_list();
        // The list already exists, so the first allocation from here on is the rule's own buffer.
        // Arming the failure before fresh_list() could spend it on the list instead.
        test_host_fail_allocation(host, 1);
        EXPECT_EQ(rules_common_set5(&state, list), STATUS_NO_MEMORY);
        // The failure is switched off before the checks, so that neither they nor the next round
        // meet it. The list must still be empty, as a rule that stops for lack of memory leaves no
        // report behind.
        test_host_clear_faults(host);
        EXPECT_TRUE(codes().empty());
    }
}

TEST_F(CommonRules5Test, ASuppressedCodeLetsTheNextRuleReport) {
    set_stage_text(call_text(true, 0));
    // The text satisfies rules 72 and 74, but normally only 60282 appears because a successful
    // report ends the function. A suppressed report does not end it, so the later rule gets its
    // turn.
    suppress(60282);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60284});
    // Rule 45 tries word 351 after word 331's report was suppressed: both suppressed, nothing.
    suppress(20515);
    // The suppression was set before this text was loaded and still applies: loading a new text
    // does not clear it. The same text gives 20515 in the table of firing texts.
    set_stage_text(rule45_text(331));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

TEST_F(CommonRules5Test, AFailingReportIsReturned) {
    set_stage_text(rule87_text());
    fresh_list();
    // Rule 87 takes no buffer, so here the first allocation belongs to the report itself. The
    // function must hand the error back and not go on to later rules as it does after a suppressed
    // code.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_common_set5(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
}

TEST_F(CommonRules5Test, GuardsAndAMissingDocument) {
    // The text is loaded again before each guard, which restores the pointer cleared by the
    // previous one. That way one argument at a time is null and each status can be traced to a
    // single check.
    set_stage_text(rule87_text());
    state.punctuation = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    set_stage_text(rule87_text());
    state.word_index = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    set_stage_text(rule87_text());
    state.scan_text = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    set_stage_text(rule87_text());
    state.working_text = nullptr;
    EXPECT_EQ(run(), STATUS_BAD_ARGUMENT);
    set_stage_text(rule87_text());
    EXPECT_EQ(rules_common_set5(&state, nullptr), STATUS_BAD_ARGUMENT);
    // No document: the element tests answer 0 and the text rules still report.
    set_stage_text(rule87_text());
    // States the condition this part depends on: loading plain text leaves no document. If that
    // ever changed, the run below would no longer show that text rules work without one.
    ASSERT_EQ(state.document, nullptr);
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20604});
    // No rule holds: 0 and an unchanged list.
    set_stage_text(pad_to("", 200));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace

namespace {

// n elements: start and end tags of `b`.
std::string brs(i32 n) { return repeated("<b></b>", n / 2); }

// The script is padded to 150 bytes inside its element, so the length of the script and not only
// that of the page is fixed.
std::string rule86_page() {
    return cat({"<html><body><script>", pad_to(words({934, 135, 1233, 934, 540}), 150), "</script></body></html>"});
}

// The bars run directly on from the chain at 440 and must end before word 1451 at 560. 25 of them
// fire and 31 do not, so here too the number of bars has an upper limit.
std::string rule65_page(i32 bars) {
    const std::string script = compose(650, {{0, words({189, 846})},
                                             {440, cat({words({1232, 15, 314, 1327, 1691}),
                                                        std::string(static_cast<size_t>(bars), '|')})},
                                             {560, word(1451)}});
    return cat({"<html><body><script>", script, "</script></body></html>"});
}

std::string rule31_page() {
    // The closing tags are added after the padding, so the document stays well formed and the
    // filler counts as body text. The 120 small elements raise the element count without adding a
    // word to the script.
    const std::string script = compose(300, {{0, words({1031, 827})}, {280, words({491, 1315})}});
    return pad_to(cat({"<html><head><title>t</title></head><body><form action=\"", word(407), "\" onsubmit=\"",
                       word(491), "\"><input><input></form>", brs(120), "<script>", script, "</script>"}),
                  2500) +
           "</body></html>";
}

// 47 and 48: a form of about 420 bytes whose action holds word 407 (or not).
std::string long_form(bool telling) {
    // With "plain.html" a form is 422 bytes: 33 before and between the values and after them 9,
    // less the 10 of the action counted once, plus 380 for the title. The title carries the length
    // so that the action can stay short.
    return cat({"<form action=\"", telling ? word(407) : std::string("plain.html"), "\" title=\"",
                std::string(380, 'x'), "\"></form>"});
}

std::string forms_page(i32 telling, i32 plain, i32 inputs) {
    // The forms come first and the plain ones after the telling ones. One telling form with 2
    // inputs gives rule 47, two with 8 inputs give rule 48, and one telling beside one plain gives
    // nothing: half of the forms is not enough.
    std::string forms;
    for (i32 i = 0; i < telling; ++i) forms += long_form(true);
    for (i32 i = 0; i < plain; ++i) forms += long_form(false);
    const std::string script = pad_to(words({130, 1677, 28, 1579, 978}), 150);
    return pad_to(cat({"<html><body>", forms, repeated("<input>", inputs), brs(120), "<script>", script,
                       "</script>"}),
                  6000) +
           "</body></html>";
}

std::string rule55_page(i32 onclick_length, const std::string& action = "#") {
    // The padding of the onclick value comes after "//", so inside the handler it is only a
    // comment and adds no call or word. 100 bytes are accepted and 121 are not. As action the rule
    // takes "#", but neither another single byte nor "a.ph".
    return cat({"<html><head><title>", word2(320), " ", word2(485), "</title></head><body><form action=\"", action,
                "\">",
                "<input type=button onclick=\"", pad_to(cat({"check('", word2(308), "');//"}), onclick_length, 'x'),
                "\" value=\"", word2(499), " ", word2(528), "\"><input><input><input></form></body></html>"});
}

// 67: the object near the start, a long param value holding seven of the nine words (six when
// `drop`), and a short script.
std::string rule67_page(bool drop) {
    // Dropping word 452 leaves six of the nine words. The value is padded to 600 bytes afterwards
    // in both variants, so its length is the same and only the number of words differs.
    std::string value;
    for (i32 k : {417, 103, 349, 290, 312, 440, 452}) {
        if (drop && k == 452) continue;
        value += word2(k) + " ";
    }
    value = pad_to(value, 600, 'x');
    return pad_to(cat({"<object width=1 codebase=\"http://", word2(390), ".example/\"><param name=a value=\"", value,
                       "\"><param name=b value=c></object><script>var abcd;</script>"}),
                  1000);
}

// 49: five inline scripts whose joined text hashes to the fingerprint, six empty ones, twelve
// inputs with their labels, and a form whose action is word 407.
std::string rule49_page(u32 target) {
    // `head` is the text of the first four scripts joined, "a0=1;a1=1;a2=1;a3=1;", 20 bytes. The
    // hash covers the joined text, so the last script can be forged only with this prefix in
    // front, and the scripts must later appear in the same order.
    std::string head;
    for (i32 i = 0; i < 4; ++i) head += cat({"a", std::to_string(i), "=1;"});
    std::string last;
    // forge_hash appends bytes that bring the hash to the target, and these can be of any value.
    // The loop changes the variable's letter until they contain no '<', which would disturb the
    // markup, and no zero byte. Cutting off the head leaves just the fifth script.
    for (char c = 'a'; c <= 'z'; ++c) {
        last = forge_hash(cat({head, "var z", std::string(1, c), ";"}), target).substr(head.size());
        if (last.find('<') == std::string::npos && last.find('\0') == std::string::npos) break;
    }
    std::string scripts;
    for (i32 i = 0; i < 4; ++i) scripts += cat({"<script>a", std::to_string(i), "=1;</script>"});
    scripts += cat({"<script>", last, "</script>"});
    // These six scripts have a source but no text, so they raise the script count to eleven
    // without changing the hashed text.
    scripts += repeated("<script src=\"x.js\"></script>", 6);
    return pad_to(cat({"<html><body><form action=\"", word(407), "\">",
                       repeated("<label>l</label><input>", 12), "</form>", scripts}),
                  20000) +
           "</body></html>";
}

TEST_F(CommonRules5Test, PageRulesFireWithTheirCodesAndClasses) {
    struct Case {
        const char* rule;
        u32 code;
        i32 name_class;
        std::string page;
    };
    // The element and script counts belong to the rules as much as the words do, which is why the
    // failure message prints them along with the length of the working text.
    const Case cases[] = {
        {"86", 20603, 51, rule86_page()},
        {"65", 20563, 27, rule65_page(25)},
        {"31", 20495, 38, rule31_page()},
        {"47", 20522, 38, forms_page(1, 0, 2)},
        {"48", 20525, 38, forms_page(2, 0, 8)},
        {"49", 20533, 38, rule49_page(0x6FB502C4u)},
        {"55", 20543, 38, rule55_page(100)},
        {"67", 20567, 27, rule67_page(false)},
    };
    for (const Case& c : cases) {
        set_page(c.page);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule << " scripts " << html_script_count(document)
                                                     << " elements " << html_element_count(document) << " |W| "
                                                     << working.length;
        EXPECT_EQ(class_of(c.code), c.name_class) << c.rule;
    }
}

TEST_F(CommonRules5Test, PageNearMissesReportNothing) {
    // The rows for rule 49 differ only in the last digit of the target hash, so a page with the
    // same structure and counts is refused on the fingerprint alone. The three rows for rule 55
    // each break one condition on the form or its button.
    const struct {
        const char* rule;
        std::string page;
    } cases[] = {
        {"65 with 31 bars", rule65_page(31)},
        {"48 with one of two forms telling", forms_page(1, 1, 8)},
        {"49 with another hash", rule49_page(0x6FB502C5u)},
        {"55 with a 121-byte onclick", rule55_page(121)},
        {"55 with a one-byte action other than '#'", rule55_page(100, "x")},
        {"55 with a four-byte action", rule55_page(100, "a.ph")},
        {"67 with six of the nine words", rule67_page(true)},
    };
    for (const auto& c : cases) {
        set_page(c.page);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_TRUE(codes().empty()) << c.rule << ": " << (codes().empty() ? 0u : codes()[0]);
    }
}

TEST_F(CommonRules5Test, Rule67WithoutItsBufferEndsTheFunctionAsOutOfMemory) {
    set_page(rule67_page(false));
    fresh_list();
    // The page is loaded and the list made before the failure is armed, so the parser is not
    // affected and the rule's own buffer is the first allocation to fail.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_common_set5(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
}

}  // namespace

namespace {

// 1: a short form holding a select of five options (three telling), the marked script and the
// one after it, the chains in an inline script, and a title (or none).
std::string rule1_page(const std::string& title, const std::string& more_script, bool second_marker = true) {
    // Three options begin with telling words and two are plain ones of 165 bytes, so the telling
    // ones are the majority by number but not by length.
    std::string options;
    for (i32 k : {261, 505, 245}) options += cat({"<option>", word2(k), "</option>"});
    for (i32 i = 0; i < 2; ++i) options += cat({"<option>plain", std::string(160, 'x'), "</option>"});
    const std::string script = compose(400, {{0, words({847})},
                                             {10, words({1157, 168})},
                                             {100, words({1501})},
                                             {250, words({282, 135, 1385, 282, 374, 135, 1385, 374})}});
    // Both variants keep word 1117 in the source. Without the marker, words 847 and 594 are
    // missing, so the script after the marked one is present but does not qualify.
    const std::string second = second_marker ? cat({word(847), "/", word(594), "/", word(1117), ".js"})
                                             : cat({"lib/", word(1117), ".js"});
    return pad_to(cat({"<html><head><title>", title, "</title></head><body><form action=\"a\"><select>", options,
                       "</select></form>", brs(100), "<script type=\"text/javascript\" src=\"x/", word(594), "/",
                       word(1117), ".js\"></script><script type=\"text/javascript\" src=\"", second,
                       "\"></script><script>", script, more_script, "</script>"}),
                  17000) +
           "</body></html>";
}

TEST_F(CommonRules5Test, Rule1GradesItsReportAndItsWeakOutcomeLetsTheFunctionGoOn) {
    // The weak outcome has class 5, unlike the definite ones. It is recorded and the function
    // carries on, which the third part of this test shows by adding a text for a later rule.
    set_page(rule1_page("plain", ""));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20402});
    EXPECT_EQ(class_of(20402), 5);
    // A title that begins with dictionary-2 word 559 makes it definite.
    set_page(rule1_page(word2(559), ""));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20401});
    EXPECT_EQ(class_of(20401), 38);
    // The weak outcome, then a definite rule put in front of it.
    set_page(rule1_page("plain", rule87_text()));
    EXPECT_EQ(run(), STATUS_OK);
    // more_script follows the 400 bytes of the first chains, so their offsets are unchanged. Rule
    // 87 reports after the weak result, yet its code stands first in the list.
    EXPECT_EQ(codes(), (std::vector<u32>{20604, 20402}));
    // Only the script start tag right after the marked one can lead on.
    set_page(rule1_page("plain", "", false));
    EXPECT_EQ(run(), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace

namespace {

// 20: four forms, each holding `inner` start tags besides `ps` paragraphs, a long link and word
// 761 in the page.
std::string rule20_page(i32 inner, i32 ps) {
    // Telling start tags and paragraphs are counted apart. Four <i> and five <p> fire, three <i>
    // and two <p> do not: if paragraphs counted, the second case would have five and would pass
    // the limit that four already meets.
    std::string forms;
    for (i32 i = 0; i < 4; ++i)
        forms += cat({"<form action=\"", word(407), "\" onsubmit=\"return check(this.form);\">",
                      repeated("<i>x</i>", inner), repeated("<p>y</p>", ps), "</form>"});
    return pad_to(cat({"<html><head><link rel=\"a\" href=\"", std::string(1030, 'h'), "\"></head><body>",
                       word(761), forms, brs(100)}),
                  6000) +
           "</body></html>";
}

// 28: a meta content value of `length` bytes holding "u=" and X, which the script repeats.
std::string rule28_page(i32 length) {
    // The "u=" takes two bytes of the value, so x is two shorter than `length`. A value of 64
    // bytes is silent and one of 65 fires, so the rule wants more than 64. The script starts with
    // the same x, which is what ties the two together.
    const std::string x = fill("abcdefghij", length - 2);
    return cat({"<html><head><meta content=\"u=", x, "\"></head><body><script>", x, " ", words({185, 503, 1444, 185}),
                std::string(40, 'z'), "</script></body></html>"});
}

// 50: three buttons whose onclick holds words 985 and 407 in its first 30 bytes.
std::string rule50_page(i32 onclick_length) {
    // Both words come right after the opening "c('", and the padding follows "//". Lengthening the
    // value to 120 bytes thus leaves the first 30 bytes as they were and tests the length limit
    // alone.
    const std::string onclick = pad_to(cat({"c('", word(985), " ", word(407), "');//"}), onclick_length, 'x');
    const std::string script = compose(300, {{0, words({1031, 985})}, {100, words({701})}, {270, words({164})}});
    return pad_to(cat({"<html><head><title>", word2(420), "</title></head><body><script>", script, "</script>",
                       repeated(cat({"<button onclick=\"", onclick, "\">b</button>"}), 3)}),
                  3000) +
           "</body></html>";
}

// 61: an h3 followed by a telling link sets the state; a later h3 has the telling text (or the
// same h3 does, when `same`).
std::string rule61_page(bool same) {
    // With `same` the telling text and the link sit in one h3 and the later h3 is plain. The link
    // sets the state only once that h3 has been passed, so its own text is never compared and
    // nothing is reported.
    const std::string text = pad_to(cat({word2(23), " ", word2(571), "1 ", word2(43), " "}), 30, 'q');
    const std::string link = cat({"<a href=\"", word2(109), "\">l</a>"});
    const std::string h3s = same ? cat({"<h3>", text, link, "</h3><h3>plain</h3>"})
                                 : cat({"<h3>", link, "</h3><h3>", text, "</h3>"});
    return pad_to(cat({"<html><head><title>t</title></head><body>", h3s, repeated("<a>a</a>", 5),
                       repeated("<div>d</div>", 40), repeated("<span>s</span>", 2),
                       repeated("<script>x=1;</script>", 3), brs(60)}),
                  5000) +
           "</body></html>";
}

TEST_F(CommonRules5Test, DocumentWalksFireAndMissAtTheirEdges) {
    // Firing rows and near misses share one table here, with an empty list as the expectation for
    // a miss, so both sides of a boundary stand next to each other.
    const struct {
        const char* rule;
        std::string page;
        std::vector<u32> expected;
    } cases[] = {
        {"20: paragraphs do not add to the run", rule20_page(4, 5), {20467}},
        {"20 with three tags and two paragraphs", rule20_page(3, 2), {}},
        {"28", rule28_page(70), {20485}},
        {"28 with a 64-byte value", rule28_page(64), {}},
        {"28 with a 65-byte value", rule28_page(65), {20485}},
        {"50", rule50_page(70), {20534}},
        {"50 with 120-byte onclick values", rule50_page(120), {}},
        {"61", rule61_page(false), {20559}},
        {"61: the h3 that sets the state is not tested", rule61_page(true), {}},
    };
    for (const auto& c : cases) {
        set_page(c.page);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), c.expected) << c.rule << " scripts " << html_script_count(document) << " elements "
                                       << html_element_count(document) << " |W| " << working.length << " |T| "
                                       << scan.length;
    }
}

}  // namespace

namespace {

std::string rule30_page() {
    // The runs add up to exactly 20000 bytes: 400, 4500, 5000, 3000, 1500, 1000, 1000, 150 and
    // 3450. The digits are a quarter of that. The shares of all characters depend on this total,
    // so a change to one run must be balanced by another.
    const std::string script = cat({repeated("var ", 100), std::string(4500, 'q'), fill("0123456789", 5000),
                                    std::string(3000, ' '), std::string(1500, '='), std::string(1000, ','),
                                    std::string(1000, '+'), std::string(150, '.'), std::string(3450, ';')});
    return cat({"<script>", script, "</script>"});
}

std::string rule32_page() {
    // word(1585) and word(407) are joined without a separator. The two scripts together hold 3500
    // '%', 2000 here and 1500 in the second, and both begin with words 1494 and 853.
    const std::string first = cat({words({1494, 853, 1031, 96, 1590, 473, 470, 242, 441}), word(1585), word(407), " ",
                                   std::string(2000, '%'), std::string(600, ' ')});
    const std::string second = cat({words({1494, 853}), std::string(1500, '%'), std::string(200, ' ')});
    return pad_to(cat({"<html><body>", brs(30), "<script>", first, "</script><script>", second, "</script>"}), 10000,
                  'q') +
           "</body></html>";
}

std::string rule51_page() {
    std::string scripts;
    for (i32 i = 0; i < 3; ++i) scripts += cat({"<script>", words({1494, 853}), "</script>"});
    // The three short scripts and this one all hold words 1494 and 853, here only at 3000, near
    // the end. The character counts this rule needs are not in the page; the test sets them by
    // hand.
    const std::string main = compose(3500, {{0, words({1031, 809, 809, 1451, 1451, 473, 473})},
                                            {400, words({314})},
                                            {600, words({407, 441, 441})},
                                            {3000, words({1494, 853})}});
    return pad_to(cat({"<html><body>", scripts, "<script>", main, "</script>"}), 12000, 'q') + "</body></html>";
}

std::string rule52_page() {
    std::string scripts;
    // Three scripts of 40000 letters bring the page past 120000 bytes without adding a word a rule
    // could match. The telling words are all in the title, the form and the button.
    for (i32 i = 0; i < 3; ++i) scripts += cat({"<script>", std::string(40000, 'q'), "</script>"});
    return cat({"<html><head><title>", word2(109), " ", word2(544), "</title></head><body><form action=\"a",
                word2(440), "\"><input><input></form><button id=\"", word2(109), " x\">", word2(499), " ", word2(528),
                "</button>", scripts, "</body></html>"});
}

std::string rule53_page(i32 links = 5, i32 other = 0) {
    // Start and end tags both count as elements, so five links are ten of them and six are twelve.
    // With ten, four later links that repeat the first are enough; with twelve, five are needed,
    // and four plus one different link fail.
    return pad_to(cat({"<html><head><title>", word2(285), "</title><style>", std::string(9000, 's'),
                       "</style></head><body><form><span>", word2(553), "</span><input type=\"", word2(308),
                       "\" value=\"", word2(381), "\"><input><input><input></form>",
                       repeated("<a href=\"http://ab.cd\">l</a>", links),
                       repeated("<a href=\"http://zz.yy\">l</a>", other), "<script>", words({1232, 223, 740, 843}),
                       "</script>"}),
                  12000) +
           "</body></html>";
}

std::string rule54_page() {
    // Nineteen short params come before the long one, which makes twenty. Word 1402 is added after
    // the script was padded to 140 bytes, so it starts exactly there.
    const std::string script = pad_to(words({1501, 1501}), 140);
    return cat({"<html><head><object>", repeated("<param name=a>", 19), "<param name=\"", std::string(600, 'n'),
                "\" value=\"", word2(45), " ", word2(312), " and more stuff\"></object><script>", script,
                word(1402), "</script>", std::string(4000, 'h'), "</head><body></body></html>"});
}

// 59: a lone form (no end tag) with a password input, a telling title, button and paragraph.
std::string rule59_page(bool end_tag) {
    std::string scripts;
    // Twenty scripts of 2500 letters give 50000 bytes, and the padding brings the page to 100000.
    // The form holds 40 inputs, one of them with a telling type. Whether the form has its end tag
    // is the only difference between the firing page and the near miss.
    for (i32 i = 0; i < 20; ++i) scripts += cat({"<script>", std::string(2500, 'q'), "</script>"});
    return pad_to(cat({"<html><head><title>", word2(109), " ", word2(320), " ", word2(544),
                       "</title></head><body><form action=\"a", word2(440), "\"><input type=\"", word2(308), "\">",
                       repeated("<input>", 39), end_tag ? "</form>" : "", "<button>", word2(381), "</button><p>",
                       word2(423), " ", word2(478), " ", word2(505), "</p>", brs(150), scripts}),
                  100000) +
           "</body></html>";
}

// 60: the a start tags numbered k, those in `telling` with an href ending in .php (the first of
// them beginning with dictionary-2 word 1).
std::string rule60_page(std::initializer_list<i32> telling) {
    std::string links;
    bool first = true;
    // Links outside `telling` get the href "x". Numbers 1, 2, 3 fire and 2, 3, 5 do not, although
    // three links are telling in both, so the rule goes by their numbers and not by how many there
    // are.
    for (i32 k = 1; k <= 5; ++k) {
        bool t = false;
        for (i32 x : telling) t = t || x == k;
        std::string href = "x";
        // `first` must be read here before the next line clears it, so that the lowest telling
        // number, and no other, begins with dictionary-2 word 1.
        if (t) href = cat({first ? word2(1) : std::string("ab"), "/x", word2(440)});
        if (t) first = false;
        links += cat({"<a href=\"", href, "\">l</a>"});
    }
    std::string scripts;
    for (i32 i = 0; i < 4; ++i) scripts += cat({"<script>", std::string(300, 'q'), "</script>"});
    return pad_to(cat({"<html><head><title>", word2(392), "</title></head><body>", links,
                       repeated("<div>d</div>", 150), repeated("<span>s</span>", 50), "<noscript>n</noscript>",
                       "<input><input>", repeated("<button>b</button>", 10), scripts, brs(106)}),
                  22000) +
           "</body></html>";
}

// 63: a script beginning with word 189 whose 300 bytes from the '(' after word 236 hash to the
// fingerprint, with its first ';' 700 bytes on.
std::string rule63_page(u32 target) {
    const std::string head = words({189, 1539});
    // The hashed stretch starts with '(' and has 296 bytes before forging, one bracket, 294
    // letters and an 'x'; the forged bytes complete the 300 the rule hashes.
    std::string span;
    for (char c = 'a'; c <= 'z'; ++c) {
        // Changing the filler letter gives other forged bytes until none of them disturbs the
        // script. The search skips the first byte, which is the wanted '('. The set is built with
        // an explicit length of 4, as without it the string would end at the zero byte and that
        // byte would not be excluded.
        span = forge_hash(cat({"(", std::string(294, c), "x"}), target);
        // The forged bytes must not add a tag, a ';' or a '(' of their own.
        if (span.substr(1).find_first_of(std::string("<;(\0", 4)) == std::string::npos) break;
    }
    // The padding is 'q' and the first ';' follows at 700, so the rule's search for the end of the
    // statement runs past the whole hashed stretch.
    const std::string script = pad_to(cat({head, word(236), span}), 700, 'q') + ";qqqq";
    return pad_to(cat({"<html><body><script>", script, "</script>"}), 12000, 'q') + "</body></html>";
}

std::string rule80_page() {
    // The words lie in the middle of the script, at 1500 and 1600, and the run of 2000 '%' follows
    // at 2000. These '%' are counted from the text; the digit, letter and punctuation counts come
    // from the table.
    const std::string script = compose(5000, {{1500, words({1494, 853, 441, 1686}) + word(1585) + word(407)},
                                              {1600, words({118, 223, 223})},
                                              {2000, std::string(2000, '%')}});
    return pad_to(cat({"<html><head><title>", word2(420), " page</title></head><body><script>", script, "</script>"}),
                  11000, 'q') +
           "</body></html>";
}

TEST_F(CommonRules5Test, MorePageRulesFire) {
    struct Case {
        const char* rule;
        u32 code;
        std::string page;
        // A negative digit count means that the three features are computed from the page's own
        // histogram, and the other two values are then ignored. Zero or more sets all three by
        // hand.
        i32 digits, letters, punct;
        i32 percent;  // a count of '%' in the histogram before clean-up (0: as the text has it)
    };
    const Case cases[] = {
        {"30", 20492, rule30_page(), -1, 0, 0, 0},
        {"32", 20504, rule32_page(), -1, 0, 0, 0},
        {"51", 20535, rule51_page(), 6000, 1000, 0, 4200},
        {"52", 20539, rule52_page(), -1, 0, 0, 0},
        {"53", 20537, rule53_page(), -1, 0, 0, 0},
        {"53 with twelve a elements, five later ones holding the first", 20537, rule53_page(6), -1, 0, 0, 0},
        {"54", 20540, rule54_page(), -1, 0, 0, 0},
        {"59", 20551, rule59_page(false), -1, 0, 0, 0},
        {"60", 20558, rule60_page({1, 2, 3}), -1, 0, 0, 0},
        {"63", 20561, rule63_page(0xF99C1C82u), 500, 600, 0, 0},
        {"80", 20584, rule80_page(), 3000, 1000, 2500, 0},
    };
    for (const Case& c : cases) {
        set_page(c.page);
        // Must follow set_page, which fills the histogram from the page. It changes the '%' count
        // alone, for a rule that reads the histogram itself besides the number features.
        if (c.percent) state.histogram.count['%'] = c.percent;
        if (c.digits >= 0) {
            set_counts(c.digits, c.letters, c.punct);
        } else {
            ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        }
        // Set for all rows, also for rules that may not look at it, and after set_page so that
        // loading the page cannot reset it.
        ASSERT_EQ(features_set_flag(features, 10017, 1), STATUS_OK);
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_EQ(codes(), std::vector<u32>{c.code}) << c.rule << " scripts " << html_script_count(document)
                                                     << " elements " << html_element_count(document) << " |W| "
                                                     << working.length << " |T| " << scan.length;
    }
}

TEST_F(CommonRules5Test, MorePageNearMisses) {
    // The first two rows have the same number of telling parts as their firing pages: a form that
    // is closed and three links at other numbers. They show that structure and position count, not
    // just the presence of the words.
    const struct {
        const char* rule;
        std::string page;
    } cases[] = {
        {"59 with the form's end tag", rule59_page(true)},
        {"60 with the telling links numbered 2, 3 and 5", rule60_page({2, 3, 5})},
        // Twelve a elements: the reference and four later values holding it are not enough.
        {"53 with four of five later links holding the first", rule53_page(5, 1)},
    };
    for (const auto& c : cases) {
        set_page(c.page);
        // The features are computed from each page just as for the firing rows, so a miss here
        // cannot be put down to missing character counts.
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
        EXPECT_EQ(run(), STATUS_OK) << c.rule;
        EXPECT_TRUE(codes().empty()) << c.rule << ": " << (codes().empty() ? 0u : codes()[0]);
    }
}

}  // namespace
