// Script rule function 2, rules 95-191: texts of real words that fire the rules, near misses where
// a boundary decides, the encoded payload of rules 174 and 175, the work buffers of rules 124 and
// 181 when memory fails, the function's result, and a VBScript object through the whole scan.
#include "module/module_interface.h"
#include "rules/script/script_rules.h"
#include "tests/rules/pdf_part_fixture.h"
#include "tests/rules/rules_fixture.h"

namespace {

std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }

// n bytes of a repeated pattern: 'A' takes the next upper-case letter (matching no word), any
// other byte stands as itself.
std::string mix(i32 n, const std::string& pattern) {
    std::string out;
    i32 letter = 0;
    for (i32 i = 0; i < n; ++i) {
        const char c = pattern[static_cast<size_t>(i) % pattern.size()];
        out += c == 'A' ? static_cast<char>('A' + letter++ % 26) : c;
    }
    return out;
}

// ---- The encoded payload, built as the payload test's own tests build one ----

std::string base64(const std::string& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        const u32 v = (static_cast<u8>(bytes[i]) << 16) | (static_cast<u8>(bytes[i + 1]) << 8) |
                      static_cast<u8>(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) out += kAlphabet[(v >> (6 * k)) & 63];
    }
    return out;
}

// A plaintext of 6102 bytes beginning with the known word and the marker; with the profile, the
// counts and chains of a confirmed match (b at 4540).
std::string plaintext(bool profile) {
    std::vector<TextPiece> pieces = {{0, word2(64)}, {32, word(761)}};
    if (profile) {
        pieces.push_back({41, cat({word(955), word(1654)})});
        for (i32 k = 1; k < 10; ++k) pieces.push_back({200 + 20 * k, word(955)});
        for (i32 k = 1; k < 6; ++k) pieces.push_back({1000 + 10 * k, word(491)});
        pieces.push_back({4500, word(962)});
        pieces.push_back({4530, word(491)});
        pieces.push_back({4540, word(298)});
    }
    return compose(6102, pieces, '#');
}

// A quote at offset 10, the base64 of the plaintext under a 32-byte key, filler up to size bytes.
std::string payload(const std::string& plain, i32 size) {
    std::string cipher = plain;
    for (size_t j = 0; j < cipher.size(); ++j)
        cipher[j] = static_cast<char>(cipher[j] ^ static_cast<char>(0x5A + 7 * (j % 32)));
    return compose(size, {{10, cat({"'", base64(cipher), "'"})}}, ';');
}

// The working text of rules 174 and 175: "rem " and the chain from word 761 to word 741 (at 54),
// a second word 761, letters elsewhere.
std::string payload_working() {
    const std::string head = cat({word2(30), words({761, 307, 916, 1586, 298}), word(741)});
    return compose(40000, {{0, head}, {3000, word(761)}}, 'Q');
}

// ---- The table ----

struct RestCase {
    const char* name;
    std::string text;
    u32 expect;           // 0: nothing reported
    std::string raw = {};  // R; empty: the working text
    i64 size = 0;          // N; 0: the text's length
    std::string scan = {};  // T; empty: the working text
};

// Rule 124: word 799 at offset 1, then after the second '$' the copied bytes hold word 168 at or
// after offset 10 with words 189, 761 and 741 after it; quotes and dots are dropped from the copy.
std::string rule124(const char* opening) {
    const std::string head =
        cat({"<", word(799), opening, "0123456789", word(168), ".", word(189), "\"", word(761), "'",
             word(741)});
    return compose(70000,
                   {{0, head},
                    {600, "$$$$$"},
                    {700, run('.', 15)},
                    {800, "====="},
                    {900, run('"', 20)}},
                   'Q');
}

// Rule 182: the presence words on stream 0, quotes and pluses for the punctuation shares, and
// word 784 in the last 32 bytes.
std::string rule182(i32 present) {
    std::string head = words({184, 121});
    const i32 all[] = {829, 980, 1347, 547, 852, 1646, 1174};
    for (i32 k = 0; k < present; ++k) head += word(all[k]) + " ";
    return compose(10000, {{0, head}, {200, mix(9700, "AAAAAA'\"'+")}, {9980, word(784)}}, 'Q');
}

// Rule 181: word 532 at 0, doubled double quotes that make up every '"', dictionary-2 word 139
// split by one pair, word 761 at 1000 and word 370 near the end.
std::string rule181(const char* split) {
    return compose(2000,
                   {{0, word(532)},
                    {10, run('"', 400)},
                    {500, split},
                    {600, run('"', 400)},
                    {1000, word(761)},
                    {1960, word(370)}},
                   'Q');
}

// A stretch from `from` with the host hash `target`, `length` bytes long.
std::string hashed(const std::string& from, i32 length, u32 target) {
    return forge_hash(cat({from, run('Q', length - 4 - static_cast<i32>(from.size()))}), target);
}

// Rules 110 and 111: the shared opening (word 349 first, word 1696 at 14, word 1544 at 40), with
// dictionary-2 word 150 between them or not, and rule 111's chain with '=' nine bytes before its
// last word.
std::string rule110(bool with150, i32 length) {
    std::vector<TextPiece> pieces{{0, words({349, 1696})}, {40, word(1544)},
                                  {100, cat({words({116, 164, 116, 1652}), "=", run('Q', 8), word(1544)})}};
    if (with150) pieces.push_back({20, word2(150)});
    return compose(length, pieces, 'Q');
}

// Rule 113: three of word 503 and word 1327 at the start, a 400-byte stretch without blanks from
// one word 468 to the next, whose fingerprint is the target.
std::string rule113(u32 target) {
    return compose(40000, {{0, words({503, 503, 1327})},
                           {100, hashed(word(468), 400, target)},
                           {500, word(468)},
                           {1000, words({503, 503})}}, 'Q');
}

// Rule 163: its chain at 0, twenty '&' and a second word 635, `chain` at 1000, four of word 1272
// at `at`, and word 189 at 9500 unless the chain holds it.
std::string rule163(const std::string& chain, i32 at) {
    return compose(10000, {{0, mix(10000, "AAA;")},
                           {0, words({1561, 635, 361, 1272})},
                           {9500, chain.find(word(189)) == std::string::npos ? word(189) : ""},
                           {500, cat({run('&', 20), " ", word(635)})},
                           {1000, chain},
                           {at, repeated(words({1272}), 4)}}, 'Q');
}

// Rule 166: the text before the first word 1573 (with dictionary-2 word 38) carries the
// fingerprint, unless a '_' marker from p to 4999 moves it to the 1024 bytes from the marker.
std::string rule166(bool marker) {
    std::vector<TextPiece> pieces{{0, hashed(cat({word(595), word2(38)}), 200, 0x2f02f473u)},
                                  {200, repeated(words({1573}), 30)},
                                  {1000, repeated(words({301}), 100)},
                                  {2000, repeated(words({1144}), 10)},
                                  {3000, repeated(words({1506}), 40)},
                                  {4000, cat({repeated(words({1382}), 4), words({198})})}};
    if (marker) pieces.push_back({4500, cat({word2(39), "_", word(934)})});
    return compose(40000, pieces, 'Q');
}

// Rule 144: word 1495 first, the chain 189 491 532 491 twice (b at 436), then `short` short lines
// from b before one line longer than |W| - 1024.
std::string rule144(i32 short_lines) {
    std::string tail = cat({word(491), "\n"});
    for (i32 k = 0; k < short_lines; ++k) tail += "QQ\n";
    return compose(5000, {{0, cat({word(1495), "###"})},
                          {50, word(761)},
                          {100, words({189, 491, 532, 491})},
                          {420, cat({words({189, 491, 532}), tail})}}, 'Q');
}

// Rule 150: the chain from word 168 to word 1272 at 0 (q at 40), a double quote 20 bytes after
// it, a second word 184 and word 860 near the end.
// Rule 112: a text of about a fifth commas; word 1031 then 1272 500 bytes on, a counted line of
// 200 bytes and a quoted line between them; `n` of word 860 each with a word 468 after it, and
// 60 more of word 468.
std::string rule112(i32 n) {
    std::string text = fill(",abcdefgh,", 270000);
    const std::vector<TextPiece> pieces = {
        {1000, cat({words({1031, 1499, 119})})},
        {1199, "\n'"},
        {1500, word(1272)},
        {2000, repeated(cat({words({860, 468})}), n)},
        {10000, repeated(cat({word(468), " "}), 60)}};
    for (const TextPiece& p : pieces) text.replace(static_cast<size_t>(p.offset), p.bytes.size(), p.bytes);
    return text;
}

// Rule 129: word 595 at 0, the chain 307 1539 15, and the chain 1518 1184 with dictionary-2 word
// 393 starting two bytes before its 1518 (and word 84 between the two); ten of word 1184.
std::string rule129(bool with_84) {
    return compose(2000, {{0, word(595)},
                          {100, words({307, 1539, 15})},
                          {300, word(1518)},
                          {1000, cat({"& ", words({1518}), with_84 ? word2(84) : "xxxxxx", " ",
                                      repeated(cat({word(1184), " "}), 10), words({1288, 15})})}},
                   'x');
}

// Rule 190: the chain 116 1382 21 222, its counts, and word 432 right after word 786 past the
// middle (dictionary-2 word 345 is the 8 bytes before it).
std::string rule190(bool adjacent) {
    return compose(2000, {{100, words({116, 1382, 21, 222})},
                          {300, repeated(cat({word(21), " "}), 3)},
                          {500, word(1561)},
                          {600, repeated(cat({word(1212), " "}), 3)},
                          {1200, cat({word(786), adjacent ? " " : "  ", word(432)})},
                          {1500, word(432)}},
                   'x');
}

// Rule 123: dictionary-2 word 30 at 0, word 1327 after word 907 on a line holding dictionary-2
// word 307, and the chain 1179 1179 503 1654 near the end with word 307 right before its 1654.
std::string rule123(bool before_1654) {
    return compose(5000, {{0, cat({word2(30), word(1600)})},
                          {100, word(1179)},
                          {150, cat({word(907), " ", word(1327), word2(307)})},
                          {205, "\n"},
                          {300, word(1144)},
                          {400, words({503, 503})},
                          {4400, words({503, 919})},
                          {4500, cat({words({1179, 1179, 503}), before_1654 ? word2(307) : "xxxxxxxx", word(1654)})}},
                   'x');
}

// Rule 98: word 595 at 0, the chain 1382 488 1327 with `after` right after word 1327, words 301
// and 222 at the end, and about a fifth of punctuation.
std::string rule98(const std::string& after) {
    return compose(2000, {{0, word(595)}, {100, run(',', 400)}, {500, cat({words({1382, 488}), word(1327), after})},
                          {1950, word(301)}, {1990, word(222)}},
                   'x');
}

// Rule 141: three of word 1573 in the first 500 bytes, its counts, and one word 1327 with `after`
// right after it.
std::string rule141(const std::string& after) {
    return compose(2000, {{0, repeated(cat({word(1573), " "}), 3)}, {100, words({1184, 407})},
                          {200, repeated(cat({word(1402), " "}), 5)}, {1000, cat({word(1327), after})}},
                   'x');
}

std::string rule150() {
    return compose(4000, {{0, words({168, 1451, 530, 136, 1272})}, {60, "\""}, {3000, word(184)},
                          {3950, words({860, 168, 184})}}, 'Q');
}

// Rule 178: `before` plain lines, the line that begins with dictionary-2 word 318, then two lines
// of 150 bytes that begin with dictionary-2 word 63 and hold words 884 and 605.
std::string rule178(i32 before) {
    std::string text;
    for (i32 k = 0; k < before; ++k) text += "QQQQQQQQQ\n";
    text += cat({word2(318), run('Q', 24 - static_cast<i32>(word2(318).size())), "\n"});
    for (i32 k = 0; k < 2; ++k) {
        const std::string line = cat({word2(63), word(884), " ", word(605), " ......"});
        text += cat({line, run('Q', 149 - static_cast<i32>(line.size())), "\n"});
    }
    return cat({text, run('Q', 1000 - static_cast<i32>(text.size()))});
}

// Rule 119: the chain 761 307 761 741 at 0 and 200 single quotes, so that alternative 1 decides
// on the raw text alone.
std::string rule119() {
    return compose(10000, {{0, words({761, 307, 761, 741})}, {5000, run('\'', 200)}}, 'Q');
}

// Rule 165: '$' first, word 761 at 10, word 370 near the end after a 100-byte stretch with the
// fingerprint, and letters with digits between them for an entropy above 5 bits per byte.
std::string rule165(u32 target) {
    std::string body;
    for (i32 i = 0; i < 140000; ++i) body += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[i % 36];
    return compose(140000, {{0, body}, {0, "$"}, {10, word(761)}, {139880, hashed("", 100, target)},
                            {139980, word(370)}}, 'Q');
}

// Rule 108: the four chains at 3000 written without spaces but for word 800's own, one word 184,
// so that the second histogram shape holds (one space, one word 184, no '=').
std::string rule108(i32 length) {
    return compose(length, {{100, word(1174)},
                            {1000, word(184)},
                            {3000, cat({word(1174), word(1391), word(1174), word(800), word(350),
                                        word(1376), word(750), word(1376), word(1544)})}}, 'Q');
}

// Rules 175 and 183 in one text: the payload rules' head, then ':' up to offset 1000 and 8300
// in all, word 356 at 5000 and words 1376 1592 past the middle with one each of 1174, 860, 1272.
std::string rules175_183() {
    const std::string head = cat({word2(30), words({761, 307, 916, 1586, 298}), word(741)});
    return compose(100000, {{0, head},
                            {62, run(':', 938)},
                            {2000, run(':', 7362)},
                            {3000, word(761)},
                            {5000, word(356)},
                            {60000, cat({word(1376), word(1592), word(1174), word(860), word(1272)})}},
                   'Q');
}

// Rule 131: its counts, word 503 at 3000 (with dictionary-2 word 489 after it when `deciding`)
// and at 5000 before the chain 87 916 87 1272 that step 3 looks for.
std::string rule131(bool deciding) {
    std::vector<TextPiece> pieces{{100, words({980, 980, 1391})},
                                  {200, repeated(words({1174}), 6)},
                                  {300, repeated(words({1467}), 2)},
                                  {400, repeated(words({307}), 5)},
                                  {3000, word(503)},
                                  {5000, cat({words({503}), words({87, 916, 87, 1272})})}};
    if (deciding) pieces.push_back({3010, word2(489)});
    return compose(8000, pieces, 'Q');
}

// Rule 131 with its one word 503 at 3000 and dictionary-2 word 489 after it: one word 87 after it,
// one before, and `marks` of word 489 from 2000.
std::string rule131_decided(i32 marks) {
    return compose(8000, {{100, words({980, 980, 1391})},
                          {200, repeated(words({1174}), 6)},
                          {300, repeated(words({1467}), 2)},
                          {400, repeated(words({307}), 5)},
                          {1000, word(87)},
                          {2000, repeated(cat({word2(489), " "}), marks)},
                          {3000, word(503)},
                          {3010, word2(489)},
                          {3100, word(87)}}, 'Q');
}

// n bytes of upper-case letters and digits in turn: no word, letters above 70% and an entropy
// above 5 bits per byte.
std::string letters_digits(i32 n) {
    std::string body;
    for (i32 i = 0; i < n; ++i) body += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[i % 36];
    return body;
}

// As letters_digits with eight digits: letters above 75%.
std::string letters_eight_digits(i32 n) {
    std::string body;
    for (i32 i = 0; i < n; ++i) body += "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567"[i % 34];
    return body;
}

// Rule 176: word 1495 and a header line, then n lines of 80 bytes in the rule's order (dictionary-2
// word 63, word 884, word 605, dictionary-2 word 216 in the last 20 bytes), then a long tail.
std::string rule176(i32 n) {
    std::string text = cat({word(1495), run('Q', 92), "\n"});
    for (i32 k = 0; k < n; ++k)
        text += cat({word2(63), ";;;;", run('Q', 13), word(884), " ", word(605), " ", word2(216), run('Q', 13),
                     "\n"});
    return cat({text, run('Q', 600 - static_cast<i32>(text.size()))});
}

// `line` padded with 'Q' to `length` bytes, its line break included.
std::string padded_line(const std::string& line, i32 length) {
    return cat({line, run('Q', length - 1 - static_cast<i32>(line.size())), "\n"});
}

// Rules 118 and 120: word 955 and word 1382 at 100, word 1561 and dictionary-2 word 30 between
// them and word 307 (dictionary-2 word 96 at its start) at 600.
std::vector<TextPiece> rule118_pieces() {
    return {{100, words({955, 1382})}, {200, word(1561)}, {350, word2(30)}, {600, cat({word(307), "\r\n"})}};
}

// Rule 185: word 595, then n lines of 150 bytes from word 488 to word 605, dictionary-2 word 125
// at the end.
std::string rule185(i32 n) {
    std::string text = padded_line(word(595), 16);
    for (i32 k = 0; k < n; ++k)
        text += padded_line(cat({words({488, 444, 1144, 1144}), run('Q', 75), word(605)}), 150);
    return cat({text, run('Q', 80), word2(125), run('Q', 11)});
}

// Rule 164: word 1495, dictionary-2 word 206, word 571 at 200 with words 1678 and 373 after it;
// the raw text holds a ZIP signature after a line break 30 bytes after word 571 when `zip`.
std::string rule164(bool zip) {
    const std::string text =
        compose(70000, {{0, cat({word(1495), " ", word2(206)})}, {200, words({571, 1678, 373})}}, 'Q');
    return zip ? cat({text.substr(0, 230), std::string("\nPK\x03\x04", 5), text.substr(235)}) : text;
}

// Rule 161: a text beginning with '#' and word 595, words 605 and 21 and dictionary-2 word 206
// before word 571 at 150; the raw text holds a ZIP signature after a line break at 170 when `zip`.
// Rule 160: the counts it needs, word 198 past 8192, three words 1327 in the first half and two
// lines in the second that begin with 1327 and end with dictionary-2 word 527; the second line
// holds `pad` filler bytes (8: 28 bytes long).
std::string rule160(i32 pad) {
    return compose(24000, {{0, repeated(words({301}), 150)},
                           {1000, repeated(words({1287}), 50)},
                           {2000, words({1573, 1573, 1327, 1327, 1327})},
                           {9000, words({198, 198})},
                           {15000, cat({word(1327), run('Q', 8), word2(527), "\n"})},
                           {16000, cat({word(1327), run('Q', pad), word2(527), "\n"})}}, 'Q');
}

std::string rule161(bool zip) {
    const std::string text =
        compose(5000, {{0, words({595, 605, 21})}, {60, word2(206)}, {150, word(571)}}, 'Q');
    return zip ? cat({text.substr(0, 170), std::string("\nPK\x03\x04", 5), text.substr(175)}) : text;
}

// n bytes of upper-case letters, digits and six punctuation bytes in turn: letters near 62% and an
// entropy above 5 bits per byte.
std::string letters_62(i32 n) {
    std::string body;
    for (i32 i = 0; i < n; ++i) body += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!*+,^~"[i % 42];
    return body;
}

// Rule 137: `lines` lines of 160 bytes that begin with dictionary-2 word 518 and hold word 1288
// in their second half; the first is counted by no pass, as no line break stands before it.
std::string rule137(i32 lines) {
    std::string text;
    for (i32 k = 0; k < lines; ++k)
        text += padded_line(cat({word2(518), " ", words({1573, 984, 984, 1138, 301, 382}),
                                 run('Q', 20), word(1288)}), 160);
    return cat({text, run('Q', 300)});
}

// Rule 173: its chain at 0, sixteen of word 468 `gap` bytes apart from 10000 and 184 more from
// 200000, word 860 ten times, commas the most frequent byte.
std::string rule173(i32 gap) {
    std::vector<TextPiece> pieces{{0, mix(1100000, "AAA,")},
                                  {0, words({1174, 1382, 136, 955, 586, 1618})},
                                  {150000, repeated(words({860}), 10)},
                                  {200000, repeated(words({468}), 184)}};
    for (i32 k = 0; k < 16; ++k) pieces.push_back({10000 + gap * k, word(468)});
    return compose(1100000, pieces, 'Q');
}

// `prefix`, four bytes and a '/', whose host hash is `target`: the state before the '/' is found by
// running the last table step backwards.
std::string hashed_to_slash(const std::string& prefix, u32 target) {
    const CrcRows rows = crc_rows();
    const u8 row = rows.by_top[target >> 24];
    const u32 before = ((target ^ rows.table[row]) << 8) | static_cast<u8>(row ^ '/');
    return cat({forge_hash(prefix, before), "/"});
}

// Rule 100: word 1495, W[..b) with the fingerprint and ending in '/', word 126 at b, a '/' and
// `digits` digits.
std::string rule100(i32 digits, u32 target) {
    const std::string head = hashed_to_slash(cat({word(1495), " ", run('Q', 40)}), target);
    return cat({head, word(126), "/", run('7', digits), run('Q', 15 - digits)});
}

// Rule 172: its chains from word 1578 at 100, word 503 and word 1499 3600 bytes on, runs of '(',
// '1' and '2' for the histogram, four of word 1272 and word 168 5000 bytes after the chain.
std::string rule172() {
    return compose(20000, {{100, words({1578, 1586, 65, 1376, 1174, 1586, 1451, 800, 330, 1174})},
                           {500, words({151, 119, 119})},
                           {1000, run('(', 1500)},
                           {2600, run('1', 1000)},
                           {3700, words({503, 1499})},
                           {4000, run('2', 1000)},
                           {5100, repeated(words({1272}), 4)},
                           {8800, word(168)}}, ';');
}

// Rule 115: dictionary-2 words 118 and 491 at the start (491 at `at`), a body whose semicolons,
// equals signs, quotes and dollars keep their shares with '0' the most frequent byte, one '|',
// and dictionary-2 word 193 in the last 30 bytes.
std::string rule115(i32 at) {
    const std::string specials = ";0'=1'0$2;'3=04'$5;'06=7'$0;8'=09'1020345" "00";
    std::string unit;
    for (size_t i = 0; i < specials.size(); ++i) {
        unit += specials[i];
        if (i < 37) unit += 'A';
    }
    return compose(4000, {{0, word2(118)}, {at, word2(491)}, {20, mix(3920, unit)},
                          {3950, "|"}, {3990, word2(193)}}, 'Q');
}

// Rules 116 and 117: word 1689 first, the chain 491 916 793 and then the chain 307 916 164 (with
// word 1602 and the closing words for rule 117).
std::string rule116(i32 space_at) {
    return compose(12000, {{0, word(1689)},
                           {10, words({491, 916, 793})},
                           {60, cat({words({307, 916}), word(164), word2(35)})},
                           {space_at, " "}}, 'Q');
}

std::string rule117(i32 length) {
    return compose(length, {{0, word(1689)},
                            {10, words({491, 916, 793})},
                            {220, cat({words({307, 916, 164, 1602}), word2(386), " ", word(1571)})}}, 'Q');
}

// Rule 142: three of word 1573 first, ten of word 1402, the chain 1382 1144 919 at 2000 with
// words 126 and 301 after it, nine of word 1144 in all, and word 1327 at `at` with dictionary-2
// words 76 and 169 in the 80 bytes before it.
std::string rule142(i32 at) {
    return compose(10000, {{0, repeated(cat({word(1573), " "}), 3)},
                           {1000, repeated(words({1402}), 10)},
                           {2000, words({1382, 1144, 919})},
                           {2100, word(126)},
                           {2150, word(301)},
                           {4000, repeated(words({1144}), 8)},
                           {at - 40, cat({word2(76), " ", word2(169)})},
                           {at, word(1327)}}, 'Q');
}

// Rule 179: word 1244 (each followed by '%') four times from offset 0, five of word 532 after the
// last (each with a space), ten '>', four '=', fifty more '%' and `spaces` spaces besides those.
std::string rule179(i32 spaces) {
    const std::string head = cat({word(1244), "%"});
    return compose(1000, {{0, head}, {20, head}, {40, head}, {60, head},
                          {100, repeated(cat({word(532), " ", run('Q', 16)}), 5)},
                          {300, run('>', 10)}, {400, run('=', 4)}, {500, run(' ', spaces)},
                          {600, run('%', 50)}}, 'Q');
}

// Rule 180: word 532 (with a space) at 100 and at `second`, nine of word 1244 between them besides the one at 0,
// three more of word 532, ten '>', ten '=', sixty more '%' and thirty more spaces (too many for
// rule 179).
std::string rule180(i32 second) {
    const std::string w532 = cat({word(532), " "});
    return compose(2000, {{0, cat({word(1244), "%"})}, {100, w532},
                          {200, repeated(cat({word(1244), "%QQQQQ"}), 9)},
                          {second, w532},
                          {600, w532}, {700, w532}, {800, w532},
                          {1000, run('>', 10)}, {1100, run('=', 10)}, {1200, run(' ', 30)},
                          {1300, run('%', 60)}}, 'Q');
}

// Rule 97: words 595, 301 and 488 at the start, words 1288 and 301 at 150 and word 222 at `at`.
std::string rule97(i32 at) {
    return compose(200, {{0, words({595, 301, 488})}, {150, words({1288, 301})}, {at, word(222)}}, 'Q');
}

// Rule 103: words 1495 and 605, three of word 1678 each after dictionary-2 word 279's first three
// bytes (the third after `third` and its last two), words 301 and 1327 further on.
std::string rule103(const char* third) {
    const std::string lead = word2(279).substr(0, 3);
    return compose(300, {{0, words({1495, 605})},
                         {16, cat({lead, word(1678), "1 "})},
                         {40, cat({lead, word(1678), "2 "})},
                         {70, cat({third, lead.substr(1), word(1678), "3 "})},
                         {150, words({301})},
                         {200, words({1327})}}, 'Q');
}

// Dictionary-2 word 76 with its first byte replaced by `lead`.
std::string led76(const char* lead) { return cat({lead, word2(76).substr(1)}); }

// Rule 126: word 324, then dictionary-2 words 76 and 132 and words 883 and 111 before the chain of
// words 1327, 407 and 460; a second dictionary-2 word 76 (led by `lead`) with words 883 and 41.
std::string rule126(const char* lead) {
    return compose(2000, {{0, words({1327})},
                          {200, cat({word(324), " ", word2(76), " ", word2(132), " ", words({883, 111, 1327, 407, 460})})},
                          {300, cat({led76(lead), " ", word(883), " ", word2(41)})}}, 'Q');
}

// Rule 128: word 1288, word 1144 with dictionary-2 word 354 seven bytes on, the text's first
// dictionary-2 word 76 (led by `lead`) 81 bytes after it, two more of word 1144, words 1689 and 164
// before the chain 1451 1539 1451 1539.
std::string rule128(const char* lead) {
    return compose(3000, {{0, words({1288})},
                          {20, cat({word(1144), "(1)", word2(354)})},
                          {100, led76(lead)},
                          {300, words({1144, 1144})},
                          {400, words({1689, 164})},
                          {500, words({1451, 1539, 1451, 1539})}}, 'Q');
}

// Rule 145: word 1495 first, two of word 1212, word 863, two equal stretches from dictionary-2 word
// 76 (the second led by `lead`) to word 1144 holding dictionary-2 words 433 and 442, thirty '/'
// and word 1382 near the end.
std::string rule145(const char* lead) {
    const std::string stretch = cat({" ", word2(433), " ", word2(442), " ", word(1144)});
    return compose(500, {{0, words({1495})},
                         {20, words({1212, 1212})},
                         {60, words({863})},
                         {120, cat({word2(76), stretch})},
                         {200, cat({led76(lead), stretch})},
                         {300, run('/', 30)},
                         {420, word(1382)}}, 'Q');
}

// Rule 146: word 1495 first, `assignment` (dictionary-2 word 344, whose word 1654 starts one byte
// in) with word 1144 and dictionary-2 word 416 24 bytes after that word 1654, a second word 1654
// and word 1144, then the chain 1382 863 863 with dictionary-2 word 51 17 bytes after its end.
std::string rule146(const std::string& assignment) {
    return compose(1500, {{0, words({1495})},
                          {100, assignment},
                          {125, cat({word(1144), " ", word2(416)})},
                          {200, words({1144})},
                          {300, word(1654)},
                          {400, words({1382, 863, 863})},
                          {441, word2(51)}}, 'Q');
}

// Rule 148: word 1495 first, `assignment` (as in rule 146) with word 1327 and dictionary-2 word 51
// after it, then the chain 1382 863 863 with dictionary-2 word 51 17 bytes after its end.
std::string rule148(const std::string& assignment) {
    return compose(400, {{0, words({1495})},
                         {20, assignment},
                         {50, cat({word(1327), " ", word2(51)})},
                         {200, words({1382, 863, 863})},
                         {240, word2(51)}}, 'Q');
}

// Rule 188: the chain 307 21 532 from 10 and word 761 near the end.
std::string rule188() {
    return compose(2000, {{10, words({307, 21, 532})}, {1960, word(761)}}, 'Q');
}

// Rule 188's raw text: word 532 at 34 as in the working text, a blank, then the base64 of a text
// that begins with dictionary-2 word 278; a space `space` bytes after word 532 unless -1.
std::string rule188_raw(i32 space) {
    const std::string plain = cat({word2(278), run('q', 240 - static_cast<i32>(word2(278).size()))});
    std::string raw = compose(2000, {{34, cat({word(532), " ", base64(plain)})}}, 'Q');
    if (space >= 0) raw[static_cast<size_t>(34 + space)] = ' ';
    return raw;
}

// Rule 159: word 860 at `a`, two of word 87 and one of word 1468 after it, word 1272 at 19500,
// spaces elsewhere.
std::string rule159(i32 a) {
    return compose(20000, {{a, word(860)}, {13000, word(87)}, {14000, word(87)}, {15000, word(1468)},
                           {19500, word(1272)}}, ' ');
}

// Rule 191: one line of 60 bytes at 1000 that begins with word 307's first five bytes and `tail`,
// then words 444 and 1327.
std::string rule191(const std::string& tail) {
    return compose(2000, {{1000, padded_line(cat({word(307).substr(0, 5), tail, words({444, 1327})}), 60)}}, 'Q');
}

std::vector<RestCase> rest_cases() {
    return {
        // Rule 97: word 222 must start fewer than 10 bytes before the end, so it closes the text.
        {"97", rule97(191), 20880},
        {"97 with word 222 ten bytes before the end", rule97(190), 0},
        // Rule 103: dictionary-2 word 279 begins three bytes before the first and the third word 1678.
        {"103", rule103("f"), 20886},
        {"103 with another byte three before the third word 1678", rule103("g"), 0},
        // Rules 126, 128 and 145: dictionary-2 word 76 begins one byte before word 1654.
        {"126", rule126("$"), 20945},
        {"126 with another byte before its second word 1654", rule126("_"), 0},
        {"128", rule128("$"), 20948},
        {"128 with another byte before word 1654", rule128("_"), 0},
        {"145", rule145("$"), 20978},
        {"145 with another byte before its second word 1654", rule145("_"), 0},
        // Rules 146 and 148: dictionary-2 word 344 begins one byte before word 1654.
        {"146", rule146(word2(344)), 20979},
        {"146 with dictionary-2 word 344 cut short", rule146(word2(344).substr(0, 5)), 0},
        {"148", rule148(word2(344)), 20981},
        {"148 with dictionary-2 word 344 cut short", rule148(word2(344).substr(0, 5)), 0},
        // Rule 191: dictionary-2 word 166 goes on from the blank of word 307.
        // Rule 188: word 532 in the raw text with the base64 of dictionary-2 word 278 after it.
        {"188", rule188(), 21172, rule188_raw(-1)},
        {"188 with a space in the 100 bytes after word 532", rule188(), 0, rule188_raw(60)},
        // Rule 159: words 860 and 1272 3000 to 8000 bytes apart in a text of spaces.
        {"159", rule159(12000), 21010},
        {"159 with its words 8001 bytes apart", rule159(11499), 0},
        {"191", rule191(word2(166)), 21175},
        {"191 with another byte after the blank of word 307", rule191(cat({word2(166).substr(0, 4), ";", word2(166).substr(5)})), 0},
        {"115", rule115(11), 20930},
        {"115 with dictionary-2 word 491 past W[10..20)", rule115(12), 0},
        // Word 164 at 84: no space from 114 up to 2162.
        {"116", rule116(2162), 20931},
        {"116 with a space at 2161", rule116(2161), 0},
        // Word 1602 at 251: it must start fewer than 100 bytes before the end.
        {"117", rule117(350), 20932},
        {"117 with word 1602 100 bytes before the end", rule117(351), 0},
        // Word 1327 may start at half the text's length, not after it.
        {"142", rule142(5000), 20975},
        {"142 with word 1327 past the middle", rule142(5001), 0},
        // Rule 179's spaces: z + 4n = 24 at most.
        {"179", rule179(19), 21129},
        {"179 with 25 spaces", rule179(20), 0},
        // Rule 180: |W| / (b - a) = 5 for n = 5; a stretch of 285 bytes gives 7.
        {"180", rule180(500), 21130},
        {"180 with its first two words 532 285 bytes apart", rule180(385), 0},
        {"124", rule124("$a$"), 20943},
        {"124 with one '$'", rule124("a"), 0},
        {"174: a confirmed payload", payload_working(), 21096,
         cat({run('Q', 54), payload(plaintext(true), 41000)})},
        {"175: a payload without the profile", payload_working(), 21097,
         cat({run('Q', 54), payload(plaintext(false), 41000)})},
        {"174/175: no payload", payload_working(), 0, run('Q', 41054)},
        // The quote stands 110 bytes into R, too far from its start, but 56 bytes from a.
        {"174: the raw text from a", payload_working(), 21096,
         cat({run('Q', 100), payload(plaintext(true), 41000)})},
        {"182", rule182(6), 60290},
        {"182 with five presence words", rule182(5), 0},
        {"131", rule131(false), 20955},
        {"131 with a deciding pass first", rule131(true), 0},
        {"131 decided by more than 50 'z' that begin dictionary-2 word 489", rule131_decided(51), 20955},
        {"131 decided by 50 of them", rule131_decided(50), 0},
        {"108 above 4096 bytes", rule108(4097), 20899},
        {"108 at 4096 bytes", rule108(4096), 0},
        {"165", rule165(0xf13f03a2u), 21036},
        {"165 with another fingerprint", rule165(0xf13f03a3u), 0},
        {"119", rule119(), 20934, cat({word2(9), rule119()})},
        {"119 without word 9 in R", rule119(), 0},
        {"144", rule144(3), 20977},
        {"144 with its long line sixth", rule144(5), 0},
        {"150", rule150(), 20995},
        {"123", rule123(true), 20942},
        {"123 with dictionary-2 word 307 not right before word 1654", rule123(false), 0},
        {"112", rule112(10), 20910},
        {"112 with nine of word 860", rule112(9), 0},
        {"129", rule129(true), 20950},
        {"129 without dictionary-2 word 84 between words 1518 and 1184", rule129(false), 0},
        {"190", rule190(true), 21174},
        {"190 with word 432 not right after word 786", rule190(false), 0},
        {"98", rule98(word2(243)), 20881},
        {"98 with no listed dictionary-2 word after word 1327", rule98("zzz"), 0},
        {"141", rule141(word2(86)), 20974},
        {"141 with no dictionary-2 word 86 after word 1327", rule141("zzz"), 0},
        {"150 at 5242880 bytes", rule150(), 0, {}, 5242880},
        {"150 above 5242880 bytes", rule150(), 0, {}, 5242881},
        {"178", rule178(0), 21126},
        {"178 with its header fourth", rule178(3), 21126},
        {"178 with its header fifth", rule178(4), 0},
        {"147", compose(2000, {{0, word2(118)},
                               {100, repeated(words({1184}), 8)},
                               {1200, hashed(cat({repeated(words({15}), 3), run('Q', 353), words({1288, 1573})}), 400,
                                             0x316a66c0u)},
                               {1600, word(1288)},
                               {1985, word(222)}}, 'Q'), 20980},
        {"149", compose(20000, {{0, cat({word2(118), word(307), word(761), word(741)})},
                                {38, hashed(word2(190), 100, 0x7f842f59u)}}, 'Q'), 20983},
        {"158", compose(800, {{0, words({298, 1544, 634, 634, 1556})},
                              {34, hashed(cat({word(1556), run('Q', 65), words({589, 634, 589})}), 100, 0x963aff32u)},
                              {134, word(634)},
                              {300, repeated(words({1544}), 19)}}, 'Q'), 21009},
        {"166 without its '_'", rule166(false), 21039},
        {"166 with its '_' elsewhere", rule166(true), 0},
        {"186", compose(300, {{0, word(1592)},
                              {50, hashed(word(1374), 80, 0x4f595f51u)},
                              {130, word(1327)},
                              {190, cat({word2(103), "\n"})}}, 'Q'), 21153},
        {"110", rule110(true, 180), 20905},
        {"110 at 186 bytes", rule110(true, 186), 20905},
        {"111", rule110(false, 180), 20921},
        {"111 at 186 bytes", rule110(false, 186), 0},
        {"113", rule113(0x4110319cu), 20917},
        {"113 with another fingerprint", rule113(0x4110319du), 0},
        {"163: 21027", rule163(repeated(words({1618}), 90), 6000), 21027},
        {"163: 21028 in the short window", rule163(cat({words({1031}), repeated(words({1618}), 30)}), 2000), 21028},
        {"163: the second chain fails both windows", rule163(cat({words({1031}), repeated(words({1618}), 30)}), 2600), 0},
        {"163: 21026", rule163(cat({mix(4000, "AAA;"), words({189, 503, 1618, 1618})}), 8000), 21026},
        {"105", compose(200, {{0, hashed(word(1495), 100, 0xab9b072fu)},
                              {100, word(1689)},
                              {160, word(21)},
                              {175, cat({word(571), " ", word2(274)})}}, 'Q'), 20890},
        {"105 with another fingerprint", compose(200, {{0, hashed(word(1495), 100, 0xab9b072eu)},
                                                       {100, word(1689)},
                                                       {160, word(21)},
                                                       {175, cat({word(571), " ", word2(274)})}}, 'Q'), 0},
        {"134", compose(600, {{0, words({1592, 980, 980, 196})},
                              {300, cat({words({1646, 980, 1345, 322, 1327}), words({322, 448, 1167, 1174, 1382}),
                                         words({1376, 1592, 1040, 480, 852, 222}), words({174, 1389, 116})})}},
                        'Q'), 20958},
        {"167", compose(300, {{0, words({980, 1592, 1327, 1244})}, {100, "$$$$$$"}, {250, word(1376)}}, 'Q'),
         21043},
        {"167 with word 1376 too close", compose(300, {{0, words({980, 1592, 1327, 1244})}, {100, "$$$$$$"},
                                                      {140, word(1376)}}, 'Q'), 0},
        {"170", compose(6000, {{0, mix(6000, "0;")},
                               {100, cat({words({1451, 916, 1272, 1031})})},
                               {1000, repeated(words({1272}), 5)},
                               {2000, repeated(words({635}), 10)},
                               {3000, words({860, 1174, 189})},
                               {5500, word(503)}}, ';'), 21065},
        {"181", rule181("power\"\"shell"), 21131},
        {"181 without word 139", rule181("power\"\"shall"), 0},
        {"183", compose(10000, {{6000, words({356, 1376, 1592})}}, ':'), 21133},
        {"183 with word 356 too early", compose(10000, {{2000, words({356, 1376, 1592})}}, ':'), 0},
        {"187", compose(1200, {{0, words({1495, 444})},
                               {12, hashed(cat({word(167), run('Q', 92 - static_cast<i32>(word(167).size())), word(444), " "}), 100, 0xac59dda6u)},
                               {112, word(167)},
                               {300, words({1184, 1184})},
                               {1100, word(540)}}, 'Q'), 21165},
        {"109", compose(2000, {{0, letters_digits(2000)}, {10, word(761)}, {30, "$$\"\""},
                               {1800, cat({word2(103), " ", word2(257)})}, {1950, word(370)}}, 'Q'), 20900},
        {"127", compose(3000, {{0, cat({words({307, 21, 532}), word2(542)})},
                               {100, words({605, 605, 307, 21})},
                               {1500, word(761)}}, 'Q'), 20946},
        {"132", compose(5000, {{100, words({1376, 1592, 916})},
                               {200, words({1592, 1592, 1544, 1544, 980, 980, 1391, 1391, 1467})},
                               {300, repeated(words({1174}), 10)},
                               {3000, word(159)},
                               {4100, "\n"}}, 'Q'), 20956},
        {"135", compose(600, {{0, words({1573, 1224, 1224})},
                              {50, cat({words({909}), word2(324), " ", word2(507)})},
                              {200, words({1174, 980, 116, 1376, 537, 1544, 1618})},
                              {300, words({1382, 586})},
                              {400, words({1174, 1174})}}, 'Q'), 20960},
        {"136", compose(2000, {{0, letters_digits(2000)}, {0, word2(257)}, {20, word(761)}, {40, "([''"},
                               {1950, word(370)}}, 'Q'), 20968},
        {"107", compose(4000, {{0, cat({"#", word(1689)})},
                               {100, run('-', 10)},
                               {3800, cat({words({1602, 793, 761}), word2(425), word2(182)})},
                               {3900, "\n"},
                               {3985, word(307)}}, 'Q'), 20898},
        {"114", compose(40000, {{0, letters_digits(40000)},
                                {100, word(356)},
                                {3000, word(507)},
                                {4000, words({448, 1179, 860})},
                                {10000, repeated(words({356}), 4)},
                                {20000, repeated(words({1272, 1031}), 5)}}, 'Q'), 20922},
        {"122", compose(10000, {{0, letters_eight_digits(10000)},
                                {0, words({307, 741, 741, 1539})},
                                {100, words({761, 761, 761})},
                                {200, cat({word(491), " '", word2(373)})},
                                {300, "-----"}}, 'Q'), 20941},
        {"125", compose(2000, {{0, cat({words({373, 1327}), word2(151)})},
                               {60, word(373)},
                               {1100, cat({words({1288, 1288, 1382, 164, 1327}), word2(151)})}}, 'Q'), 20944},
        {"133", compose(10000, {{0, mix(10000, "0;")},
                                {0, words({980, 189, 1659, 189, 860})},
                                {200, repeated(words({860}), 5)},
                                {1000, repeated(words({1272}), 20)},
                                {9800, words({189, 1272, 168})}}, ';'), 20957},
        {"138", compose(3000, {{0, word2(118)},
                               {50, word2(190)},
                               {100, "\"\"\"'"},
                               {2965, cat({words({532, 761}), word2(491)})}}, 'Q'), 20971},
        {"139", compose(510, {{0, word(1495)},
                              {20, cat({words({532}), word2(397)})},
                              {100, "|||||"},
                              {110, run('-', 12)},
                              {465, words({189, 945, 21, 571})}}, 'Q'), 20972},
        {"140", compose(2000, {{0, cat({words({532}), word2(436)})},
                               {100, "===."},
                               {1930, words({761, 741, 1689, 164, 301, 116})}}, 'Q'), 20973},
        {"143", compose(400, {{0, cat({words({1602, 761}), word2(386), " ", word2(182), " ", words({373, 373, 21})})},
                              {150, "\n"},
                              {375, words({1288, 164})}}, 'Q'), 20976},
        {"130", compose(2000, {{100, repeated(words({1244}), 10)},
                               {500, words({1592, 480, 852, 1652, 540})},
                               {600, words({1327, 1544, 1544, 116, 116, 116})}}, 'Q'), 20953},
        {"154", compose(5000, {{0, words({980, 116, 786, 1174})},
                               {1000, word(503)},
                               {1200, run('+', 250)},
                               {3000, words({980, 1391, 1376, 87, 1272})},
                               {4000, word(1174)}}, 'Q'), 21001},
        {"155", compose(3000, {{0, words({980, 116, 761, 87})},
                               {300, cat({words({1376, 761}), word2(204)})},
                               {500, repeated(words({1174}), 4)},
                               {600, repeated(words({507}), 3)}}, 'Q'), 21002},
        {"156", compose(5000, {{0, word(1573)},
                               {100, cat({words({909}), word2(324), " ", word2(507)})},
                               {500, repeated(words({1244}), 5)},
                               {1000, repeated(words({860}), 5)},
                               {1500, repeated(words({189}), 5)},
                               {3000, words({503, 860, 503, 1272})}}, 'Q'), 21003},
        {"168", compose(40000, {{0, words({1561, 635, 1561, 586, 189, 189, 635, 1296, 1296})},
                                {200, run('&', 10)},
                                {1000, repeated(words({1272}), 5)},
                                {5000, repeated(words({184, 980, 1174}), 100)}}, 'Q'), 21044},
        {"169", compose(140000, {{139400, cat({" ", words({1376, 980, 980, 58, 1208, 448, 1088, 322, 1561, 448, 1586, 448,
                                                           1561, 635, 1586, 586, 945, 503, 1382, 750})})}}, '0'), 21064},
        {"171", compose(2000, {{0, mix(2000, "A%A%%")},
                               {0, cat({words({1168, 540})})},
                               {70, repeated(words({1168, 540, 75}), 20)},
                               {900, word(75)},
                               {1000, run('=', 30)}}, 'Q'), 21076},
        {"176", rule176(4), 21098},
        {"118", [] {
             std::vector<TextPiece> pieces = rule118_pieces();
             return compose(20000, pieces, ' ');
         }(), 20933, cat({word2(9), compose(20000, rule118_pieces(), ' ')})},
        {"120", [] {
             std::vector<TextPiece> pieces = rule118_pieces();
             for (TextPiece& piece : pieces) piece.offset += 4096;
             std::string head;
             for (i32 k = 0; k < 20; ++k) head += padded_line("#", 200);
             pieces.push_back({0, head});
             return compose(6000, pieces, 'Q');
         }(), 20937},
        {"121", compose(250, {{0, cat({padded_line(cat({word(1495), "||||"}), 20),
                                       padded_line(cat({word(383), " ", word2(502), " ", word2(206), run('-', 12)}), 100),
                                       padded_line(cat({word2(242), " ", word2(157)}), 40)})},
                              {235, cat({word(571), " ", word2(274)})}}, 'Q'), 20939},
        {"177", cat({repeated(padded_line(cat({words({444, 1144, 1288}), ";;;;"}), 100), 3), run('Q', 100)}), 21125},
        {"184", compose(2000, {{0, mix(2000, "A")},
                               {100, words({1168, 534, 1464, 540})},
                               {200, padded_line(cat({word(855), "QQ", word2(395)}), 35)},
                               {235, padded_line(cat({word2(513), " ", word2(45)}), 70)}}, 'Q'), 21135},
        {"185", rule185(10), 21149},
        {"151", compose(140000, {{0, mix(140000, "AAAAAAAAAAAAAAAAA\";;")},
                                 {136500, cat({word(184), "QQ", words({1451, 1451, 980, 1345, 322, 448})})},
                                 {139800, word(860)}}, 'Q'), 20997},
        {"152", compose(70000, {{0, words({1391, 980, 178, 489})},
                                {100, words({1534, 1659, 350, 1659, 1134})},
                                {500, repeated(words({1544}), 20)},
                                {9950, words({1031, 86})}, {27000, word(1272)},
                                {30000, words({1031, 86})}, {35000, word(1272)},
                                {40000, words({1031, 86})}, {45000, word(1272)},
                                {50000, word(1031)}}, 'Q'), 20998},
        {"153", compose(800, {{0, letters_digits(800)},
                              {0, words({1592, 168})},
                              {300, "```"},
                              {500, words({761, 1539, 916, 1144, 1654, 150})},
                              {600, word(761)},
                              {760, words({75, 916})}}, 'Q'), 21000},
        {"157", compose(8000, {{0, word(1592)},
                               {150, word(1040)},
                               {250, word(330)},
                               {1000, word(1592)},
                               {1020, cat({word2(310), " ", word2(236)})},
                               {3000, word(1592)}}, 'Q'), 21004},
        {"160", rule160(8), 21014},
        {"160 with the second line past 39 bytes", rule160(25), 0},
        {"161", rule161(false), 21015, rule161(true), 6000},
        {"161 without the ZIP signature", rule161(false), 0, rule161(false), 6000},
        {"164", rule164(false), 21030, rule164(true), 150000},
        {"164 without the ZIP signature", rule164(false), 0, rule164(false), 150000},
        {"95", compose(20000, {{0, mix(20000, "A")},
                               {0, word(1182)},
                               {100, words({1272, 668, 168, 468, 1468, 1468, 468, 980})},
                               {1250, repeated(words({1468}), 8)},
                               {1400, words({503, 468})},
                               {1500, words({448, 322})},
                               {1600, repeated(words({1272}), 2)},
                               {5000, run(' ', 100)},
                               {19800, word(980)}}, 'Q'), 20878},
        {"96", compose(20000, {{0, mix(20000, "A")},
                               {0, word(1182)},
                               {100, word(503)},
                               {200, words({322, 448, 1075})},
                               {300, word(860)},
                               {17000, words({980, 980})},
                               {17100, repeated(words({1468}), 30)},
                               {18500, words({468, 136})}}, 'Q'), 20879},
        {"106", compose(4000, {{0, cat({words({1495}), word2(343)})},
                               {100, cat({words({1327}), word2(475)})},
                               {200, cat({words({1327}), word2(475)})},
                               {300, cat({words({1327}), word2(126)})},
                               {500, words({1678, 1678})},
                               {600, words({1382, 1382})},
                               {700, repeated(words({786}), 4)},
                               {1500, repeated(words({307}), 5)},
                               {3800, repeated(words({307}), 5)}}, 'Q'), 20891},
        {"137", rule137(11), 20970},
        {"137 with ten lines", rule137(10), 0},
        {"100", rule100(10, 0x5ec46237u), 20883},
        {"100 with eleven digits", rule100(11, 0x5ec46237u), 0},
        {"100 with another fingerprint", rule100(10, 0x5ec46236u), 0},
        {"99", compose(1000, {{0, letters_62(1000)},
                              {0, word(1495)},
                              {40, words({301, 1327})},
                              {100, word(1602)}, {108, word(761)},
                              {200, word(1602)}, {208, word(761)},
                              {300, word(1602)}, {308, word(761)},
                              {400, word(1602)}, {408, word(761)},
                              {600, word(532)}, {650, word(532)},
                              {950, word(605)}}, 'Q'), 20882},
        {"101", compose(1000, {{0, letters_62(1000)},
                               {0, word(1495)},
                               {40, words({301, 1327})},
                               {100, cat({words({1602}), word2(194)})}, {150, "\n"},
                               {200, cat({words({1602}), word2(194)})}, {250, "\n"},
                               {300, cat({words({1602}), word2(194)})}, {350, "\n"},
                               {600, words({532, 532, 532})},
                               {960, words({164, 222})}}, 'Q'), 20884},
        {"102", compose(2000, {{0, word(1495)},
                               {20, words({761, 741, 491, 189})},
                               {100, "\n"},
                               {200, repeated(words({491}), 4)},
                               {1800, "\n"},
                               {1960, word(189)}}, 'Q'), 20885},
        {"104", compose(12000, {{0, word(595)},
                                {100, words({301, 1602, 793, 761})},
                                {1000, cat({words({1327}), word2(357), " ", word(440)})},
                                {2000, cat({words({1327}), word2(357), " ", word(440)})},
                                {3000, cat({words({1327}), word2(357), " ", word(440)})},
                                {11500, word(222)}}, 'Q'), 20889},
        {"162", compose(2000, {{100, words({480, 1654})},
                               {300, run(':', 30)},
                               {400, run(' ', 40)},
                               {999, "\n"},
                               {1000, cat({word2(6), " ", words({1654, 1144, 1196}), word2(244), " ", word2(189), " ",
                                           word2(526), run('Q', 60), word(784), "\n"})}}, 'Q'), 21016},
        {"172", rule172(), 21088, {}, 0, cat({rule172(), run(';', 16385)})},
        {"172 with a scan text 16384 bytes longer", rule172(), 0, {}, 0, cat({rule172(), run(';', 16384)})},
        {"173", rule173(5000), 21091},
        {"173 with gaps under 3000 bytes", rule173(2999), 0},
        {"176 with its last line without dictionary-2 word 216", [] {
             std::string text = rule176(4);
             text[text.rfind(word2(216))] = 'x';
             return text;
         }(), 0},
        {"189", compose(3000, {{100, words({761, 761, 1602, 1602, 1602, 1602, 1602, 444, 444, 444, 444, 444,
                                           301, 301, 301, 301, 301, 301, 605})},
                               {1100, word(307) + " "},
                               {1110, hashed(word(1573), 200, 0x1517138eu)},
                               {1310, word(116)}}, 'Q'), 21173},
    };
}

class ScriptRules2RestTest : public RuleScanTest {
protected:
    // The texts on a fresh list and feature set, with the text features the rule-stage driver
    // sets, as HTML content (word stream 0).
    void load(const RestCase& c) {
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        features_destroy(features, services);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        set_texts(c.scan.empty() ? c.text : c.scan, c.raw.empty() ? c.text : c.raw, c.text, c.size ? c.size : -1);
        state.content_type = CONTENT_HTML;
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    }
};

TEST_F(ScriptRules2RestTest, EachRuleWithItsTextAndTheNearMisses) {
    for (const RestCase& c : rest_cases()) {
        SCOPED_TRACE(c.name);
        load(c);
        EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
        if (c.expect) {
            EXPECT_EQ(codes(), std::vector<u32>{c.expect});
        } else {
            EXPECT_TRUE(codes().empty()) << "reported " << (codes().empty() ? 0 : codes()[0]);
        }
    }
}

TEST_F(ScriptRules2RestTest, TheResultWithAndWithoutAReport) {
    load({"letters", run('Q', 5000), 0});
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
    // A suspicious report lets the function go on to its end, which answers the report's status.
    load({"175", payload_working(), 0, cat({run('Q', 54), payload(plaintext(false), 41000)})});
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{21097});
    // After the suspicious 21097 the rules from 176 on still run: rule 183's definite detection
    // takes the head of the list.
    load({"175 and 183", rules175_183(), 0, cat({run('Q', 54), payload(plaintext(false), 100000)})});
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{21133, 21097}));
}

TEST_F(ScriptRules2RestTest, WorkBuffersWhenMemoryFails) {
    // Rule 124's buffer: the rule cannot run, so the function fails rather than read as clean.
    load({"124", rule124("$a$"), 0});
    const u64 live = test_host_stats(host).live_blocks;
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
    // With memory the same text fires, and the buffer is given back before the report.
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{20943});
    // Rule 113's buffer of l + 1 bytes.
    load({"113", rule113(0x4110319cu), 0});
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
    // Rule 181's buffer of b - a bytes.
    load({"181", rule181("power\"\"shell"), 0});
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
}

}  // namespace

// ---- Through the whole scan ------------------------------------------------------------------------

namespace {

TEST(ScriptRules2RestScan, AnEncodedPayloadInAVBScript) {
    // One text: the head of rules 174 and 175, the quoted payload after word 741 at 54.
    std::string text = payload_working();
    const std::string quoted = payload(plaintext(true), 8200).substr(10, 8138);
    text.replace(3000, word(761).size(), run('Q', static_cast<i32>(word(761).size())));
    text.replace(20000, word(761).size(), word(761));
    text.replace(64, quoted.size(), quoted);
    Status status = 0;
    const ScanResult r = scan_named(text, "task.vbs", &status);
    EXPECT_EQ(r.content_type, static_cast<u32>(CONTENT_VBSCRIPT));
    EXPECT_EQ(r.code, 21096u);
    EXPECT_EQ(status & 0x3FFu, 0u);
}

TEST(ScriptRules2RestScan, Rule182IsSilentForVBScript) {
    // VBScript has no word stream 0, so the presence tests never hold.
    Status status = 0;
    const ScanResult r = scan_named(rule182(7), "task.vbs", &status);
    EXPECT_EQ(r.content_type, static_cast<u32>(CONTENT_VBSCRIPT));
    EXPECT_NE(r.code, 60290u);
}

}  // namespace
