// Script rule function 2, rules 1-94: a text of real words for every rule that can fire with them,
// near misses where a boundary decides, the report protocol, the work buffer of rule 21, the word
// stream by content type, the guards, and an HTML page and a VBScript object through the whole scan.
#include "module/module_interface.h"
#include "rules/script/script_rules.h"
#include "tests/rules/pdf_part_fixture.h"
#include "tests/rules/rules_fixture.h"

namespace {

// Builds texts that meet or just fail the script rules, runs rules_script_set2 on them and
// compares the reported codes. The builders return rows whose pieces lie at given offsets over a
// filler; set2_cases collects them and load turns a row into the fixture's texts, features and
// empty findings list. Piece order matters, because a background run comes first and the words are
// laid over it. The tests after the table reuse load_text and change the state only after loading,
// since load sets it anew. The last two tests hand a named text to scan_named, so the scan itself
// must reach the rule.
std::string run(char c, i32 n) { return std::string(static_cast<size_t>(n), c); }
// Short form of word, so that a dictionary word can be joined to literals inside a piece without
// breaking up the row.
[[maybe_unused]] std::string w(i32 id) { return word(id); }

// n upper-case letters cycling through the alphabet: letters for the letter shares and an
// entropy of about 4.7 bits per byte, matching no (lower-case) word.
[[maybe_unused]] std::string letters_run(i32 n, i32 period = 26) {
    std::string out;
    // The letters start again at 'A' after `period` bytes, so a smaller period lowers the entropy:
    // rule 40 passes 20 and gets only 'A' to 'T', at most log2(20) = 4.32 bits per byte against
    // 4.70 for 26. The period must lie in 1..26: 0 would divide by zero, and anything above 26
    // would run past 'Z'.
    for (i32 i = 0; i < n; ++i) out += static_cast<char>('A' + i % period);
    return out;
}

// n bytes of a repeated pattern: 'A' takes the next letter of the alphabet (upper case), '0' the
// next digit, any other byte stands as itself.
[[maybe_unused]] std::string mix(i32 n, const std::string& pattern) {
    std::string out;
    // Letters and digits are counted apart from the position in the text, so the alphabet is
    // walked evenly however thinly the pattern is sown with 'A'. mix(7, "A!A%") gives "A!B%C!D":
    // the second pass of the pattern goes on with 'C' instead of starting again at 'A'.
    i32 letter = 0, digit = 0;
    for (i32 i = 0; i < n; ++i) {
        // The pattern is read round and round, so it must hold at least one byte; an empty one
        // would divide by zero. A lower-case 'a' or a digit other than '0' is copied as it stands,
        // which rule 60 uses in "AAAAAAA00a".
        const char c = pattern[static_cast<size_t>(i) % pattern.size()];
        if (c == 'A')
            out += static_cast<char>('A' + letter++ % 26);
        else if (c == '0')
            out += static_cast<char>('0' + digit++ % 10);
        else
            out += c;
    }
    return out;
}

// Rule 83: its counts and chains, then eight words 1327, the first `with_86` of them followed by
// dictionary-2 word 86.
std::vector<TextPiece> rule83_pieces(i32 with_86) {
    // Both rows of rule 83 share these pieces, so the number of words 86 alone separates them.
    // Some totals are spread over several pieces: word 1600 is placed once at 200 and seven times
    // at 1000, word 531 once at 100 and seven times at 1200, and word 786 once each at 100, 200
    // and 900. Taking out or shortening a chain therefore changes a count as well.
    std::vector<TextPiece> pieces{{0, repeated(cat({word(1573), " "}), 4)},
                                  {100, words({786, 531, 1184})},
                                  {200, words({786, 1600, 1184})},
                                  {300, repeated(cat({word(407), " "}), 4)},
                                  {500, repeated(cat({word(301), " "}), 2)},
                                  {600, word(605)},
                                  {700, repeated(cat({word(1402), " "}), 10)},
                                  {900, word(786)},
                                  {1000, repeated(cat({word(1600), " "}), 7)},
                                  {1200, repeated(cat({word(531), " "}), 7)},
                                  {1400, repeated(cat({word(919), " "}), 10)}};
    // Word 1327 stands at 2000, 2100 and so on up to 2700 whatever the argument is. With 4, the
    // ones at 2000 to 2300 are followed directly by dictionary-2 word 86 and the code is expected;
    // with 3, the one at 2300 loses it and nothing may be reported.
    for (i32 k = 0; k < 8; ++k)
        pieces.push_back({2000 + 100 * k, k < with_86 ? cat({word(1327), word2(86)}) : word(1327)});
    return pieces;
}

// One row of the table: the text to build, the lengths the rules are told, and the codes expected.
// Rows are written as positional braces, so the order of the fields is part of the format; a new
// field belongs at the end with a default, or the existing rows would fill the wrong ones.
struct Set2Case {
    // Shown by SCOPED_TRACE when the row fails. It begins with the rule's number and, for a near
    // miss, goes on with what was changed.
    const char* name;
    // Length of the working text that compose builds. Several rules depend on the share or the
    // distance from the end, so changing it can alter the outcome even when the pieces stay where
    // they are.
    i32 length;
    // Laid down in list order. Two pieces may share an offset, as a letter run at 0 and a command
    // at 0 do; the background has to come first or it would cover the words.
    std::vector<TextPiece> pieces;
    u32 expect;  // 0: nothing reported
    // Fills whatever the pieces leave open, so it weighs on the character counts and shares. In
    // the rows of rule 21 it is '0', which adds neither letters nor spaces, and the two rows
    // differ in the run of 'x' alone: 100 bytes for a report, 30 for none.
    char filler = '.';
    i64 size = 0;         // N; 0: the text's length
    // When set, the scan text is that many dots and holds none of the row's words; such a row
    // tests the length of T, not its content.
    i32 scan_length = 0;  // |T|; 0: the scan text is the working text
    std::string raw = {}; // R; empty: the working text
    // Filled by rule72 from the tail of its list. When it is empty, the list must hold exactly the
    // one code in `expect`, so an additional report fails the row.
    std::vector<u32> also = {};  // the codes reported after the first, in list order
};

// Rules 1 and 2: the chain from word 178 to word 1646 at b, then within 100..300 bytes word 1544
// (rule 1) or word 786 with its word 168 (rule 2), and the chains and counts both share.
Set2Case rule1(const char* name, bool first) {
    const std::string head = first ? words({178, 1013, 466, 1646, 1391, 164, 15, 1012, 786})
                                   : words({178, 1013, 466, 1646, 1391, 164, 1167});
    // Everything from offset 1000 on is common to both forms, so only the head and this closing
    // piece decide between 20497 and 20501. Word 786 is in both, but in the first form it ends the
    // head and in the second it is the closing piece itself.
    const std::string close = first ? words({1544, 1327}) : words({786});
    return {name,
            8000,
            {{0, head},
             {first ? 250 : 200, close},
             {1000, words({448, 1586, 962, 507, 1272, 1376, 1272, 448, 448, 1451, 1208})},
             {2000, repeated(words({1031}), 11)},
             {6000, words({356})}},
            first ? 20497u : 20501u};
}

// Rules 15 and 16: a command line from word 1592 to word 1376 whose option 3 takes `style`, and
// eleven of word 87 with the brackets and ampersands they need.
Set2Case rule15(const char* name, const char* style, u32 expect) {
    // The letter run covers all 1500 bytes, so the filler never shows and the only spaces are
    // those in the pieces laid over it. `style` is the one difference between the rows: "hidden"
    // expects 20555, "minimized" 20556. Being longer, the second moves the rest of the command by
    // three bytes, but it still starts at 0.
    return {name,
            1500,
            {{0, letters_run(1500)},
             {0, cat({"powershell -ep bypass -windowstyle ", style, " -noninteractive -encodedcommand ",
                      letters_run(150), " set ", w(1659)})},
             {400, repeated("shellexecute_", 11)},
             {600, "(((((((((((&&&&&&&&&&&)))))))"}},
            expect};
}

// Rule 31: three of word 944, the first with its words before it at 1000; the third at `third`.
Set2Case rule31(const char* name, i32 third, u32 expect) {
    // `third` is the third piece, not always the third occurrence. With 3000 the words 944 stand
    // in the order written; with 50 that piece becomes the first occurrence in the text, ahead of
    // the words at 1000, and nothing may be reported.
    return {name,
            6000,
            {{1000, "end window strconv absolute alert .savetofile"},
             {2000, w(944)},
             {third, w(944)},
             {4000, repeated(words({853}), 11)},
             {4100, repeated(words({184}), 23)},
             {4300, repeated(words({1539}), 5)}},
            expect};
}

// Rule 37: word 1031 at 0, its pair (1031 at 700, 1272 at 870) and a word 1031 at 900 with no word
// 1272 after it, so that every other pass starts again from offset 9; `before` more of word 1272
// (and as many of word 356) before the pair.
Set2Case rule37(const char* name, i32 before, u32 expect) {
    // The piece at 870 adds one "execute" to the `before` ones at 100, and "sub" is written
    // `before + 1` times, so both words reach the same total. With 4 that is five of each and
    // 20658 is expected; with 3 it is four of each and the rule must stay silent.
    return {name,
            1000,
            {{0, "string close func end %tmp% array( array( "},
             {100, repeated("execute ", before)},
             {450, repeated("sub ", before + 1)},
             {700, "string location random -executionpolicy "},
             {870, "execute"},
             {900, "string"}},
            expect};
}

// Rule 38: word 1495 on the first line, then seven lines of 100 bytes that begin with
// dictionary-2 word 518 and hold words 488, 382, 1144, 1327 and 605; line `other` begins
// otherwise, which ends the walk there.
Set2Case rule38(const char* name, i32 other, u32 expect) {
    std::vector<TextPiece> pieces{{0, "comspec\n"}};
    for (i32 k = 0; k < 7; ++k) {
        const i32 at = 8 + 100 * k;
        // Both texts are 14 bytes long, so the odd line differs in one letter and no offset moves.
        // Passing -1 for `other` matches no k and leaves all seven lines alike; passing 3 changes
        // the fourth.
        pieces.push_back({at, k == other ? "click here of " : "click here if "});
        pieces.push_back({at + 40, "end select hklm\\software chrw " + w(1327) + " "});
        pieces.push_back({at + 80, "isempty"});
        pieces.push_back({at + 99, "\n"});
    }
    return {name, 900, pieces, expect};
}

// Rule 39: the words of its second form in W, and a raw text of `raw_length` bytes whose first
// line is a comment line going on with ','; with `last_byte` a second comment line begins at the
// raw text's last byte.
Set2Case rule39(const char* name, i32 raw_length, bool last_byte, u32 expect) {
    // Three bytes of line break, quote and comma plus the run of 'x' make exactly `raw_length`,
    // which must therefore be at least 3: a negative count would turn into a huge size in `run`.
    std::string raw = cat({"\n',", run('x', raw_length - 3)});
    if (last_byte) {
        // The last two bytes are overwritten, not appended, so the length stays as asked. With
        // 16385 the break lands at 16383 and the quote at 16384, the very last byte, leaving a
        // second comment line with nothing behind its quote; that row expects no report.
        raw[static_cast<size_t>(raw_length - 2)] = '\n';
        raw[static_cast<size_t>(raw_length - 1)] = '\'';
    }
    // Three lengths differ here on purpose: W is 2000 bytes, N is 100000 and R is `raw_length`.
    // The words sit in W only, while the comment line is in R only, so mixing up the two texts
    // would lose the match.
    return {name,
            2000,
            {{300, "getspecialfolder wscript.scriptfullname "},
             {850, "random random cmd.exe responsebody "},
             {1000, "close func end end "}},
            expect, '.', 100000, 0, raw};
}

// Rule 42: word 198 and word 756 in W; the raw text's first 8192 bytes, beginning " Dim", get the
// given host hash.
Set2Case rule42(const char* name, u32 hash, u32 expect) {
    // forge_hash adds four bytes to what it is given to reach the wanted hash: 4 + 8184 + 4 =
    // 8192. The further 1000 bytes make R longer than the hashed part, so hashing the whole of R
    // instead of its first 8192 bytes would give another value.
    const std::string raw = cat({forge_hash(cat({" Dim", run('x', 8184)}), hash), run('x', 1000)});
    return {name, 200, {{0, "sourceurl vbbinarycompare"}}, expect, '.', 60000, 0, raw};
}

// Rule 46: the chains, the counts and the 1024 bytes from word 315 with the given host hash.
Set2Case rule46(const char* name, u32 hash, u32 expect) {
    // "%~dp0 " is six bytes long, so the forged block starts right behind it at 106. It is 8 +
    // 1012 + 4 = 1024 bytes and ends before 1130. The next piece begins at 2000; one laid inside
    // the block would change its hash and silently turn the positive row into a near miss.
    return {name,
            12000,
            {{0, "right frombase64string hklm\\software clear " + w(1327) + " "},
             {100, "%~dp0 "},
             {106, forge_hash(cat({"readall ", run('.', 1012)}), hash)},
             {2000, repeated("start ", 10)},
             {3000, repeated("typename ", 51)},
             {6000, repeated("-windowstyle ", 62)},
             {11960, "%~dp0 validate your account"}},
            expect};
}

// Rule 49: its words in 3000 bytes, with a scan text of `scan_length` bytes (0: the working text).
Set2Case rule49(const char* name, i32 scan_length, u32 expect) {
    // The words are the same in both rows. With `scan_length` 4000 the scan text is longer than
    // the 3000 bytes of W and 20740 is expected; with 0 both are 3000 and the rule must not
    // report, so the comparison of the two lengths is what is tested.
    return {name,
            3000,
            {{0, "sub %tmp% getspecialfolder "},
             {100, "set /p execute "},
             {200, w(1327) + " ascw "},
             {300, "readall wscript.quit "},
             {400, repeated("end ", 6)},
             {500, repeated("array( ", 6)},
             {600, "execute execute sub sub ascw ascw "}},
            expect, '.', 0, scan_length};
}

// Rule 51: "#!/bin/sh", then three lines of 150 bytes beginning with dictionary-2 word 518 that
// hold words 1573, 884 and, 30 bytes before their end, word 605.
Set2Case rule51(const char* name, u32 expect) {
    std::vector<TextPiece> pieces{{0, "#!/bin/sh\n"}};
    for (i32 k = 0; k < 3; ++k) {
        // "#!/bin/sh" and its break take 10 bytes, so the lines begin at 10, 160 and 310, each
        // closed by a break at its byte 149. Word 605 at `at + 120` begins 30 bytes before the
        // next line; moving it or the break changes that distance.
        const i32 at = 10 + 150 * k;
        pieces.push_back({at, cat({"click here if ||||||||", words({1573, 884})})});
        pieces.push_back({at + 120, w(605)});
        pieces.push_back({at + 149, "\n"});
    }
    return {name, 600, pieces, expect};
}

// Rule 55: ten of word 936, of them five followed by '.' six bytes on with the dictionary-2 words
// 494, 94, 298 and `xyz` times 61 there.
Set2Case rule55(const char* name, i32 xyz, u32 expect) {
    // The pattern gives seven letters to three punctuation marks in ten bytes. It has no '.', so
    // the only dots are those written in the pieces, and a word 936 is followed by one just where
    // the loop below puts it.
    std::vector<TextPiece> pieces{{0, mix(6000, "AAAAAAA,;!")},
                                  {20, "-windowstyle split( [convert] cdbl now \\appdata\\local\\temp "},
                                  {200, repeated("char_", 50)}};
    // Indexed by k up to 2 + xyz, so with six entries `xyz` may be at most 3. Word 61 comes last
    // in the list, so a smaller `xyz` drops only that word and keeps 494, 94 and 298.
    const std::vector<std::string> after{word2(494), word2(94), word2(298), word2(61), word2(61), word2(61)};
    // Shared by both loops: the second goes on where the first stopped, so the ten words 936 stand
    // at 1000, 1100 up to 1900 for every `xyz`. In "step  ." the two spaces put the dot at byte 6
    // from the start of the word.
    i32 at = 1000;
    for (i32 k = 0; k < 3 + xyz; ++k, at += 100) pieces.push_back({at, cat({"step  .", after[static_cast<size_t>(k)]})});
    for (i32 k = 3 + xyz; k < 10; ++k, at += 100) pieces.push_back({at, "step"});
    return {name, 6000, pieces, expect};
}

// Rule 56: word 1495 at 0, `lines` lines holding dictionary-2 word 194 from word 1602 on of four,
// and word 605 near the end.
Set2Case rule56(const char* name, i32 lines, u32 expect) {
    // The background covers the whole text and is laid down first. Its pattern holds digits and
    // punctuation but no line break, so the lines the rule sees are cut only by the breaks pushed
    // in the loop.
    std::vector<TextPiece> pieces{{0, mix(1000, "AAAAAAA00!;#*")}, {0, "comspec "}, {60, "next " + w(1327) + " "}};
    for (i32 k = 0; k < 4; ++k) {
        const i32 at = 100 + 200 * k;
        // The two variants differ in one letter and have the same length, so word 532 keeps its
        // place. With `lines` 4 every line carries dictionary-2 word 194; with 3 the last one, at
        // 700, has "utx_" instead and nothing may be reported.
        pieces.push_back({at, (k < lines ? "iex utm_ " : "iex utx_ ") + w(532)});
        pieces.push_back({at + 50, "\n"});
    }
    pieces.push_back({950, w(605)});
    return {name, 1000, pieces, expect};
}

// Rule 62: eleven of word 164 after an 'f', each with word 15 and dictionary-2 word 196 before it
// and word 1088 after; with `at_zero` one of them is replaced by word 164 at offset 0.
Set2Case rule62(const char* name, bool at_zero, u32 expect) {
    // The 'f' directly before "length" keeps each word 164 of a unit behind a letter. Since the
    // other words belong to the same unit, repeating it raises all their counts together.
    const std::string unit = cat({"flength uid=wscript.createobject ascb " + w(1327) + " ", w(407), " "});
    std::vector<TextPiece> pieces{{0, mix(6000, "A!A%A&A(A)A*A+A,A-A.A/A:A;A<A=A>A?A@A[A]A^A_A`A{A|A}A~")},
                                  {20, "string string location number number "},
                                  {1100, run('$', 200)},
                                  {1400, run('#', 150)},
                                  {1600, run('\'', 200)},
                                  {2000, repeated(unit, at_zero ? 10 : 11)}};
    // The unit left out also held words 1327 and 407, so they are written back at 5000 and their
    // counts stay at eleven. The total of word 164 stays at eleven too; what is new is one at
    // offset 0, with no byte before it.
    if (at_zero) {
        pieces.push_back({0, "length"});
        pieces.push_back({5000, cat({w(1327) + " ", w(407)})});
    }
    return {name, 6000, pieces, expect};
}

// Rule 69: "#!/bin/bash" at 0, the first double quote at 30 and 8192 bytes after it free of
// quotes and spaces (`space`: one space after the quote).
Set2Case rule69(const char* name, bool space, u32 expect) {
    // After the quote at 30 the next one is at 9000, so the 8192 bytes from 31 to 8222 hold no
    // second quote. The letter run brings no spaces either; those near 39950 lie far behind the
    // stretch.
    std::vector<TextPiece> pieces{{0, letters_run(40000)}, {0, "#!/bin/bash"},    {30, "\""},
                                  {9000, run('"', 9)},     {9100, "|"},          {10000, run(',', 350)},
                                  {39950, "iex setlocal isempty"}};
    // Added after the letter run so that it replaces a letter. Offset 5000 is inside 31..8222, so
    // this single byte breaks the stretch.
    if (space) pieces.push_back({5000, " "});
    return {name, 40000, pieces, expect};
}

// Rule 71: word 532 at 0, the chain to word 741 and the 100 bytes from it with the given host hash.
Set2Case rule71(const char* name, u32 hash, u32 expect) {
    // The forged block is 8 + 88 + 4 = 100 bytes and fills 40 to 139. The piece at 20 ends at 37,
    // so it does not reach into it. Underscores join the words instead of spaces, and the
    // background pattern has no space, which keeps spaces out of the text but for the one in
    // "@echo off".
    return {name,
            1500,
            {{0, mix(1500, "A!A%A&A(A)A*A+A,A-A.A/A:A;A<A>A?A@A[A]A^A_A`A{A|A}A~")},
             {0, cat({w(532), "_setlocal"})},
             {20, "@echo off_setlocal"},
             {40, forge_hash(cat({"inputbox", letters_run(88)}), hash)},
             {1490, "erase"}},
            expect};
}

// Rule 72 (suspicious): dictionary-2 word 134 at word 307 and word 335 after it; with `rule73`
// a command line whose argument fills more than 80% of the text makes rule 73 report next.
Set2Case rule72(const char* name, bool rule73, std::vector<u32> expect) {
    std::vector<TextPiece> pieces{{0, letters_run(5000)}, {30, "setlocal"},
                                  {100, "@echo off\nsetlocal_inputbox_48 hours{''"}};
    // The command starts at 200 with 36 bytes of options, and its argument of 4500 letters is 90%
    // of the 5000 bytes, above the 80% named above. The piece at 0 is 18 bytes long and ends
    // before word 307 at 30, so rule 72 keeps its match.
    if (rule73) {
        pieces.push_back({0, "powershell set fso"});
        pieces.push_back({200, cat({"-windowstyle hidden -encodedcommand ", letters_run(4500)})});
    }
    // `expect` needs at least one code: the first goes to the field of that name, the rest to
    // `also`. The order is that of the findings list, not that of the rules: the row with both
    // codes expects 20808 ahead of 20807.
    Set2Case c{name, 5000, pieces, expect.front()};
    c.also.assign(expect.begin() + 1, expect.end());
    return c;
}

// Rule 75: "#!/bin/bash" and a name in the first 50 bytes, word 605 near the end with `line` after
// it, and the name again after that line.
Set2Case rule75(const char* name, const char* line_text, u32 expect) {
    // `line_text` brings its own line break, and the break counts towards the line: "Qzxw_1 xyz\n"
    // is 11 bytes and is reported, "Qzxw_1 x\n" is 9 and is not. The name holds lower-case letters
    // and '_', so the upper-case background cannot contain it by chance.
    const std::string tail = cat({"setlocal setlocal isempty ", line_text, "Qzxw_1"});
    return {name,
            70000,
            {{0, letters_run(70000)},
             {0, "#!/bin/bash Qzxw_1"},
             {100, "\"\"\"\"\"\"\"\"{{{$$$"},
             {70000 - 90, tail}},
            expect};
}

// Rule 76: words 307, 761, 741 from 50, and at z = a + 30 a run after "('" without a closing
// quote, so that its length is |W| - z - j.
Set2Case rule76(const char* name, i32 length, u32 expect) {
    // The offsets are fixed, so `length` alone sets the size of the unclosed run. z + j is 106 in
    // both rows: 1129 - 106 = 1023 bytes are reported, 1130 - 106 = 1024 are not. Moving the piece
    // at 105 would shift this limit, and the two lengths in the table would have to follow.
    return {name,
            length,
            {{0, letters_run(length)}, {10, "setlocal"}, {50, "@echo off\nsetlocal inputbox"}, {105, "('enable content"}},
            expect};
}

// Rule 79: word 1495, then a line "-e" and a line assigning MYVAR; near the end from word 1602 the
// dictionary-2 words and `dollar` (the variable), then word 189.
Set2Case rule79(const char* name, const char* dollar, u32 expect) {
    // Only `dollar` varies. The near miss still contains "$MYVAR", but behind a quoted "$AB", so
    // it shows that the first '$' after a quote decides and that the rule does not search on for a
    // variable that fits.
    return {name,
            1000,
            {{0, "comspec\n-e\nMYVAR=1\n"},
             {100, run('-', 8)},
             {850, cat({"iex /load/ ?a= ?uid= ", dollar, " "})},
             {960, "eval"}},
            expect};
}

// Rule 84: word 1495 and a name in the first half, `dollar` (a '$' and the name) and three '|'
// just before word 1602, then the chain to word 761 with the name and word 189.
Set2Case rule84(const char* name, const char* dollar, u32 expect) {
    // "$MYNAME " and "$_MYNAME" are both 8 bytes long and end before 496, so the bars and the word
    // at 500 stay in place. The near miss keeps both the '$' and the name and only puts '_'
    // between them, so the byte right after '$' is what is tested.
    return {name,
            1000,
            {{0, "comspec MYNAME .xls"},
             {487, dollar},
             {496, "|||"},
             {500, "iex dear customer MYNAME sha setlocal eval"}},
            expect};
}

// Rule 92: word 571 at 100 starting the 100 bytes with the given host hash, the counts, and the
// chains to the last word 1382.
Set2Case rule92(const char* name, u32 hash, u32 expect) {
    // The forged block is 3 + 93 + 4 = 100 bytes and fills 100 to 199, right up to the next piece
    // at 200. A longer text before the forged bytes would be overwritten there and lose its hash.
    return {name,
            4000,
            {{100, forge_hash(cat({"oct", run('.', 93)}), hash)},
             {200, repeated("oct ", 9)},
             {300, "next next next next del /f del /f set sh"},
             {2000, cat({"-executionpolicy eval ", w(916)})},
             {2100, "-executionpolicy next"},
             {3800, "-executionpolicy"}},
            expect};
}

// Rule 93: word 595 at 0, the chain to word 150 at o and the 400 bytes around o with the given
// host hash; four of word 549 after them, none of them after dictionary-2 word 306.
Set2Case rule93(const char* name, u32 hash, u32 expect) {
    const std::string chain = cat({w(75), " url " + w(1327) + " "});
    // Offset of word 150 in the text, worked out from the length of the chain because dictionary
    // words differ in length. The first 150 is the offset at which the chain is laid; it has
    // nothing to do with the word's number.
    const i32 o = 150 + static_cast<i32>(chain.size());
    std::string text = compose(1000, {{0, w(595)}, {150, cat({chain, w(150)})},
                                      {700, repeated(cat({w(549), " "}), 4)}});
    // The text has to be composed first, since the hash also covers the filler and the words on
    // both sides of o. 396 bytes from o - 30 are taken and forge_hash adds four, so 400 bytes are
    // put back and the length stays at 1000. The block ends at o + 370, which must not pass 700 or
    // it would cover the words 549 there; that leaves the chain at most 180 bytes.
    const std::string forged = forge_hash(text.substr(static_cast<size_t>(o - 30), 396), hash);
    text.replace(static_cast<size_t>(o - 30), 400, forged);
    // The finished text goes in as a single piece of the full length, so load rebuilds it byte for
    // byte and the forged hash survives.
    return {name, 1000, {{0, text}}, expect};
}

// Rule 93's walk: dictionary-2 word 462 in the 30 bytes before o, four of word 549 from 700, the
// first two followed by `after` (dictionary-2 word 306 where the line goes on as that word says)
// and by dictionary-2 words 460 and 112 in turn.
Set2Case rule93_walk(const char* name, const std::string& after, u32 expect) {
    const std::string line = w(549);
    // What dictionary-2 word 306 has beyond the length of word 549. This works only because word
    // 306 begins with word 549: substr cuts by length and compares nothing, and it would throw if
    // word 306 were the shorter one.
    const std::string rest = word2(306).substr(line.size());
    // Only the second word 549 is followed by `after`; the first, third and fourth go on with
    // `rest`. When `after` equals `rest`, all four read as word 306 and 20873 is expected; with
    // ";" the second does not and the walk must fail. No hash is forged here, so the fingerprint
    // does not stand in for the walk.
    const std::string text =
        compose(1000, {{0, w(595)},
                       {150, cat({w(75), " url ", word2(462), " ", w(1327), " ", w(150)})},
                       {700, cat({line, rest, word2(460), "\n", line, after, word2(112), "\n", line, rest, line, rest})}});
    return {name, 1000, {{0, text}}, expect};
}

// Rows are independent, since load starts afresh for each, so their order carries no meaning. A
// row expecting 0 demands silence from the whole rule function, not just from the rule in its
// name; words added to a near miss must therefore not complete another rule. Likewise a positive
// row fails when an earlier rule takes its text first.
std::vector<Set2Case> set2_cases() {
    // A near miss stays as close to its positive row as it can, often by moving one piece: rule 19
    // has word 150 at 35 of 40 bytes when reported and at 34 when not. Others change only a
    // length: with W at 10000 bytes, rule 59 reports for N = 30000 but not for 20000, exactly
    // twice W, and rule 50 with W at 8000 reports for |T| = 20000 but not for 16000. When a limit
    // in a rule moves, both rows have to move with it.
    return {
        rule1("1", true), rule1("2", false),
        {"3", 12000,
         {{0, words({1167, 1646, 1451, 507, 322, 448, 1391, 1272, 1031, 1179})},
          {200, repeated(words({184}), 12)}, {1000, cat({" ", words({298, 1499, 1539})})}},
         20513},
        {"3 with word 298 after a letter", 12000,
         {{0, words({1167, 1646, 1451, 507, 322, 448, 1391, 1272, 1031, 1179})},
          {200, repeated(words({184}), 12)}, {1000, cat({"x", words({298, 1499, 1539})})}},
         0},
        {"7", 40000,
         {{0, cat({"*/:\\&&&&(((,,......", words({16, 1468, 530, 1244, 860, 184, 909, 1578, 843, 843, 168, 168}, "_")})}},
         60271, 'Q'},
        {"7 with as many '=' as ','", 40000,
         {{0, cat({"*/:\\&&&&(((,,==......", words({16, 1468, 530, 1244, 860, 184, 909, 1578, 843, 843, 168, 168}, "_")})}},
         0, 'Q'},
        {"8", 40000, {{0, cat({words({860, 168, 184, 1499, 1451, 298, 843}), repeated(words({530}), 15)})}}, 60276, '0'},
        {"8 with 14 of word 530", 40000, {{0, cat({words({860, 168, 184, 1499, 1451, 298, 843}), repeated(words({530}), 14)})}},
         0, '0'},
        {"10", 70000, {{100, words({195, 102, 1553})}}, 20521},
        {"10 by its second form", 70000,
         {{100, words({195, 102})}, {70000 - 1024, words({178, 448, 1391, 1468, 1376})}}, 20521},
        {"11", 3000,
         {{0, words({1167, 1451, 87, 1272, 507, 322, 448, 1174, 1031, 1179})}, {500, repeated(words({184}), 11)}},
         20547},
        {"11 with ten of word 184", 3000,
         {{0, words({1167, 1451, 87, 1272, 507, 322, 448, 1174, 1031, 1179})}, {500, repeated(words({184}), 10)}},
         0},
        {"12", 3000, {{0, letters_run(3000)}, {0, "powershell -command relative"}, {2900, w(540)}}, 20548},
        {"14 without words 540, 222 and 1376", 3000,
         {{0, letters_run(3000)}, {0, "powershell -command relative"}}, 20549},
        {"14 with word 540 at 50%", 3000,
         {{0, letters_run(3000)}, {0, "powershell -command relative"}, {1500, w(540)}}, 20549},
        {"12/14 with word 540 at 50% and a space", 3000,
         {{0, letters_run(3000)}, {0, "powershell -command relative"}, {1500, w(540)}, {2000, " "}}, 0},
        {"12 after a moves to the second word 1592", 3000,
         {{0, letters_run(3000)}, {0, "powershell left \\start menu\\programs\\startup"},
          {150, "powershell -command relative"}, {1200, "powershell"}, {2900, w(540)}},
         20548},
        {"12/14 with the second word 1592 too far for a to move", 3000,
         {{0, letters_run(3000)}, {0, "powershell left \\start menu\\programs\\startup"},
          {201, "powershell -command relative"}, {1200, "powershell"}, {2900, w(540)}},
         0},
        {"13", 40000,
         {{0, letters_run(40000)}, {100, "="}, {200, cat({w(135), "_", w(135), "_"})}, {300, "delete_"},
          {20000, "delete_"}, {20100, "_eval_"}, {21000, cat({"split_", w(916)})}},
         20526},
        {"13 with the first '=' beyond 4096 bytes", 40000,
         {{0, letters_run(40000)}, {5000, "="}, {200, cat({w(135), "_", w(135), "_"})}, {300, "delete_"},
          {20000, "delete_"}, {20100, "_eval_"}, {21000, cat({"split_", w(916)})}},
         0},
        rule15("15", "hidden", 20555),
        rule15("16", "minimized", 20556),
        {"17", 1000,
         {{0, words({980, 1391})},
          {100, cat({"powershell -ep bypass -windowstyle hidden -noninteractive -encodedcommand ",
                     letters_run(310), " set ", w(1659)})}},
         20557},
        {"17 with an argument of 300 bytes", 1000,
         {{0, words({980, 1391})},
          {100, cat({"powershell -ep bypass -windowstyle hidden -noninteractive -encodedcommand ",
                     letters_run(300), " set echo"})}},
         0},
        {"19", 40, {{0, cat({words({540, 1174, 830}), "\"\""})}, {35, w(150)}}, 20586},
        {"19 with word 150 ending before the last five bytes", 40,
         {{0, cat({words({540, 1174, 830}), "\"\""})}, {34, w(150)}}, 0},
        {"82", 3000,
         {{0, words({1561, 21, 843, 491, 222, 491, 1382})},
          {200, words({1382, 407, 301})},
          {1000, cat({w(1327), word2(313)})},
          {2000, w(1327)}},
         20842},
        {"82 with no dictionary-2 word 313 or 21 after word 1327", 3000,
         {{0, words({1561, 21, 843, 491, 222, 491, 1382})},
          {200, words({1382, 407, 301})},
          {1000, w(1327)},
          {2000, w(1327)}},
         0},
        {"83", 5000, rule83_pieces(4), 20843},
        {"83 with three passes meeting dictionary-2 word 86", 5000, rule83_pieces(3), 0},
        {"20", 200, {{0, "claim now [["}, {60, "autorun] url split( writeline\n"}}, 20588},
        {"20 with a line break before word 316", 200, {{0, "claim now [["}, {60, "autorun] url split(\nwriteline\n"}},
         0},
        {"21", 300,
         {{0, cat({words({1392, 532, 1592}), word2(103), " ", word2(349), " ", word2(290), " "})},
          {60, std::string(130, '^')},
          {190, std::string(100, 'x')}},
         20589, '0'},
        {"21 with too few letters and spaces", 300,
         {{0, cat({words({1392, 532, 1592}), word2(103), " ", word2(349), " ", word2(290), " "})},
          {60, std::string(130, '^')},
          {190, std::string(30, 'x')}},
         0, '0'},
        {"22", 5000,
         {{0, letters_run(5000)}, {0, "powershell msgbox( window "}, {100, "'"}, {4990, run('!', 10)}}, 20592},
        {"22 with the name run reaching the end", 5000,
         {{0, letters_run(5000)}, {0, "powershell msgbox( window "}, {100, "'"}}, 0},
        {"23", 3000,
         {{0, "cmd wscript.scriptname > write( winmgmts midb -windowstyle msxml2.xmlhttp set /p -windowstyle "},
          {2000, "cmd -windowstyle"}},
         20601},
        {"24", 3000,
         {{0, cat({w(532), w(1392), " ", repeated(w(1244) + "0", 8)})},
          {200, std::string(110, '~')},
          {400, std::string(110, ':')},
          {600, std::string(110, ',')},
          {800, std::string(250, '%')},
          {1100, "|"},
          {1200, std::string(400, '-')},
          {2500, w(532)}},
         20607, '0'},
        {"24 with the second word 532 before three quarters of W", 3000,
         {{0, cat({w(532), w(1392), " ", repeated(w(1244) + "0", 8)})},
          {200, std::string(110, '~')},
          {400, std::string(110, ':')},
          {600, std::string(110, ',')},
          {800, std::string(250, '%')},
          {1100, "|"},
          {1200, std::string(400, '-')},
          {2000, w(532)},
          {2500, w(532)}},
         0, '0'},
        {"25", 3000,
         {{0, "then "}, {20, repeated("end ", 10)}, {70, "attrib +h"}, {100, run('=', 10)}, {120, run('"', 20)},
          {1500, w(1327) + " -windowstyle"}, {2000, "set"}},
         20611},
        {"26", 300, {{0, words({1592, 1374, 447, 1134, 1544, 540, 168, 1539, 1327, 1544, 1702})}}, 20618},
        {"26 with a second word 1539", 300,
         {{0, words({1592, 1374, 447, 1134, 1544, 540, 168, 1539, 1539, 1327, 1544, 1702})}}, 0},
        {"27", 500, {{350, "addeventlistener free-host update " + w(1327) + " .style.visibility "}, {410, w(1521)}}, 20621},
        {"28", 200, {{20, w(239)}, {60, w(198)}, {80, w(17)}}, 20624},
        {"28 decided by word 239 too close", 200, {{20, w(1134)}, {55, w(239)}, {60, w(198)}, {80, w(17)}}, 0},
        {"29", 140000, {{1000, "hklm\\software sourceurl end if &uid="}}, 20625},
        {"30", 2000, {{0, "clear"}, {100, "start -noprofile"}, {500, "right /sc onlogon %comspec%"}}, 20642},
        rule31("31", 3000, 20644),
        rule31("31 with word 944 before offset 100", 50, 0),
        {"32", 1000,
         {{0, "net user mod "}, {20, "powershell "}, {50, "net user url split "}, {500, "net user "}, {600, "mod "}},
         20644},
        {"33", 1000,
         {{0, "<job"}, {100, repeated(cat({w(1261), " "}), 5)}, {850, cat({w(1261), " " + w(1327) + " \"ABCDEFGH-wind\""})}}, 20646},
        {"34", 20000,
         {{0, cat({w(532), " @rem on error resume on error resume wscript.scriptname clear @rem "})}, {1000, run(',', 6500)},
          {19000, "clear random background"}},
         20650, ' '},
        {"35", 300, {{0, "comspec eval iex sha setlocal "}, {60, "dear customer ?a= 127.0.0.1"}}, 20651},
        rule37("37 (the pair after word 1031 at 700 counted three times)", 4, 20658),
        rule37("37 with four passes", 3, 0),
        rule38("38", -1, 20660),
        rule38("38 with the fourth line beginning otherwise", 3, 0),
        rule39("39", 17000, false, 20661),
        rule39("39 with 16384 bytes of R", 16384, false, 0),
        rule39("39 with a comment line at R's last byte", 16385, true, 0),
        {"40", 3000,
         {{0, letters_run(3000, 20)}, {400, "then readline execute "}, {480, "getspecialfolder dim execute "},
          {650, "write( winmgmts loop until "}, {2000, "split set /p downloadstring shellexecute "},
          {2500, "%tmp% %tmp% %tmp% byval byval "}, {2600, repeated(words({860}), 4)},
          {2700, repeated(words({184}), 20)}},
         20662},
        {"41", 140000,
         {{0, letters_run(140000)}, {1000, "window_cmd.exe_chr_cmd.exe_chr_number_execute_string_"},
          {2000, repeated("end_byval_", 100)}, {139500, "close func   end "}},
         20678},
        rule42("42", 0x417f0c51u, 20682),
        rule42("42 by its second fingerprint", 0x5e6706afu, 20682),
        rule42("42 with another fingerprint", 0x5e6706aeu, 0),
        {"43", 3000,
         {{500, "exit sub restore "}, {600, "exit sub "}, {1000, "alert "},
          {2000, cat({"%tmp% wend powershell -windowstyle hidden -encodedcommand ", letters_run(210)})}},
         20685},
        {"44", 40000,
         {{0, letters_run(40000)}, {100, "lenb_write(_readline_split_set_%tmp%_%tmp%_%tmp%_number_"},
          {1000, repeated("if exist&", 70)}, {2000, repeated("string_execute_sub_", 4)},
          {3000, "vbbinarycompare_vbbinarycompare_"}},
         20706},
        rule46("46", 0xd41d20c1u, 20723),
        rule46("46 with another fingerprint", 0xd41d20c0u, 0),
        {"47", 12000,
         {{0, letters_run(12000)}, {100, "downloadstring readline loop until readline redim "},
          {300, "property get each wscript.scriptfullname random -executionpolicy "},
          {7000, "property get ubound regread "}, {8000, "downloadstring sub set "},
          {9000, repeated("random ", 4)}, {9100, repeated("byval ", 10)}, {9200, repeated("execute ", 15)},
          {10500, repeated("echo ", 3)}},
         20730},
        {"48", 3000,
         {{0, letters_run(3000)}, {100, "cmd start set "}, {200, "cmd end sub -windowstyle instrrev exit function readall "},
          {500, "copy /y -executionpolicy -executionpolicy %tmp% %tmp% then then "}, {600, repeated("random ", 5)},
          {2950, "set random"}},
         20732},
        rule49("49", 4000, 20740),
        rule49("49 with |W| = |T|", 0, 0),
        {"50", 8000,
         {{0, mix(8000, "AAAAA   00")}, {10, "random getspecialfolder "},
          {3000, ".expandenvironmentstrings byval ascw number number if exist if exist if exist "},
          {7000, "vbcrlf close func   "}},
         20742, '.', 0, 20000},
        {"50 with |T| = 16000", 8000,
         {{0, mix(8000, "AAAAA   00")}, {10, "random getspecialfolder "},
          {3000, ".expandenvironmentstrings byval ascw number number if exist if exist if exist "},
          {7000, "vbcrlf close func   "}},
         0, '.', 0, 16000},
        rule51("51", 20744),
        {"52", 300,
         {{0, cat({w(595), " ", word2(93), " ", w(298), word2(93), " ", words({488, 1327}), word2(552), " ",
                   w(1288), " ", word2(552), " ", word2(552), " ....."})}},
         20746, ' '},
        {"52 with a word 275 not after dictionary-2 word 552", 300,
         {{0, cat({w(595), " ", word2(93), " ", w(298), word2(93), " ", words({488, 1327}), word2(552), " ",
                   w(1288), " ", word2(552), " x", w(275), " ....."})}},
         0, ' '},
        {"53", 10000,
         {{0, repeated(w(532), 100)},
          {9000, "math getspecialfolder \\appdata\\roaming execute( vbe "},
          {9060, "left downloadstring readline write( vbe "},
          {9120, "trim redim public function vbe "},
          {9900, "clear"}},
         20747},
        {"54", 20000,
         {{0, mix(20000, "AAAAAAAAA0")}, {100, "= \""}, {200, "=========\"\"\"\"\"\"\"\"\""},
          {300, "%tmp% downloadstring %tmp% readall close func   "}, {19000, "number execute execute execute"}},
         20754},
        {"54 without word 1272 after word 503", 20000,
         {{0, mix(20000, "AAAAAAAAA0")}, {100, "= \""}, {200, "=========\"\"\"\"\"\"\"\"\""},
          {300, "%tmp% downloadstring %tmp% readall close func   execute execute execute "}, {19000, "number"}},
         0},
        rule55("55", 2, 20759),
        rule55("55 with word 61 once", 1, 0),
        rule56("56", 4, 20763),
        rule56("56 with a line without dictionary-2 word 194", 3, 0),
        {"57", 70000,
         {{0, mix(70000, "AAAAAAAAAA    ++==((")}, {10, "execute string execute string"}, {68000, "%tmp% then set"}},
         20764},
        // The third way: lines that begin with word 532 make up W before word 1592.
        {"58 by lines of word 532", 5000,
         {{0, repeated(cat({w(532), run('Q', 45), "\n"}), 60)}, {3000, "powershell goto sha setlocal set fso ::\n"}},
         20766, 'Q'},
        {"58 with lines that begin with 'e' but not with word 532", 5000,
         {{0, repeated(cat({"e", run('Q', 48), "\n"}), 60)}, {3000, "powershell goto sha setlocal set fso ::\n"}},
         0, 'Q'},
        {"58 with word 1168 absent", 1000, {{0, ":powershell goto sha setlocal set fso ::\n"}}, 20766},
        {"58 with word 1168 after the anchor", 1000, {{0, ":powershell goto sha setlocal set fso ::\n"}, {500, w(1168)}},
         0},
        {"59", 10000,
         {{0, letters_run(10000)}, {0, cat({repeated("%tmp% readline ", 29), "%tmp% "})},
          {2000, "close func   execute sub sub"}, {9500, "readline loop until getfile ascw location"}},
         20767, '.', 30000},
        {"59 with |W| = N/2", 10000,
         {{0, letters_run(10000)}, {0, cat({repeated("%tmp% readline ", 29), "%tmp% "})},
          {2000, "close func   execute sub sub"}, {9500, "readline loop until getfile ascw location"}},
         0, '.', 20000},
        {"60", 140000,
         {{0, mix(140000, "AAAAAAA00a")}, {100, "createobject_eval_"},
          {120000, "%tmp%_property get_close func  _number_if exist_close func  "}},
         20774},
        {"61", 1000,
         {{0, letters_run(1000)}, {50, "hklm\\software length \\start menu\\programs\\startup "},
          {200, cat({"powershell -ep bypass -noninteractive -encodedcommand ", letters_run(200), " end sub"})}},
         20776},
        rule62("62", false, 20781),
        rule62("62 with word 164 at offset 0", true, 0),
        {"63", 1000,
         {{0, "string wscript.network end "}, {300, "execute %tmp% getspecialfolder random then "},
          {500, "wscript.network"}, {550, "window"}, {600, "wscript.network"}, {650, "window"},
          {700, "chr this responsebody"}, {930, "execquery write( ascb set"}},
         20784},
        {"63 with u - x = 401", 1000,
         {{0, "string wscript.network end "}, {386, "execute %tmp% getspecialfolder random then "},
          {500, "wscript.network"}, {550, "window"}, {600, "wscript.network"}, {650, "window"},
          {700, "chr this responsebody"}, {930, "execquery write( ascb set"}},
         0},
        {"85", 600,
         {{0, cat({words({916, 1678, 298, 298, 164, 164, 164})})}, {100, repeated("url ", 6)},
          {560, cat({w(1586), " ", word2(394), "x"})}},
         20846},
        {"85 with word 307 too far from the end", 600,
         {{0, cat({words({916, 1678, 298, 298, 164, 164, 164})})}, {100, repeated("url ", 6)},
          {500, cat({w(1586), " ", word2(394), "x"})}},
         0},
        {"89", 500, {{0, words({955, 1382, 1561})}, {450, cat({word(307), "\r\n"})}}, 20859},
        {"89 with word 307 at 80%", 500, {{0, words({955, 1382, 1561})}, {400, cat({word(307), "\r\n"})}}, 0},
        {"64", 5000,
         {{0, letters_run(5000)}, {100, "''''''''''((((((((((...............,,"},
          {200, "sub_close func  _close func  _close func  _number_number_random_shellexecute"}},
         60286},
        {"64 with |T| = |W| + 1", 5000,
         {{0, letters_run(5000)}, {100, "''''''''''((((((((((...............,,"},
          {200, "sub_close func  _close func  _close func  _number_number_random_shellexecute"}},
         0, '.', 0, 5001},
        {"65", 5000,
         {{0, mix(5000, "AAAA0")}, {100, run('\'', 41)}, {200, run('"', 91)}, {300, run('=', 51)},
          {400, run('+', 51)}, {500, run('(', 60)}, {600, run(')', 62)}, {700, run(',', 300)},
          {1100, "cmd.exe @rem close func end random asc .firstchild each vbcrlf %tmp% navigator.plugins loop until "
                 "write( set /p getobject("}},
         60287},
        rule69("69", false, 20801),
        rule69("69 with a space after the quote", true, 0),
        {"68", 400,
         {{0, words({1168, 1392})},
          {20, repeated(w(1244) + "x", 10)},
          {80, cat({word2(103), " ", word2(349), " ", word2(290), " "})},
          {110, std::string(150, '^')},
          {270, std::string(100, 'x')},
          {380, "....."},
          {390, w(532)}},
         20791, '0'},
        {"68 with nine of word 1244", 400,
         {{0, words({1168, 1392})},
          {20, repeated(w(1244) + "x", 9)},
          {80, cat({word2(103), " ", word2(349), " ", word2(290), " "})},
          {110, std::string(150, '^')},
          {270, std::string(100, 'x')},
          {380, "....."},
          {390, w(532)}},
         0, '0'},
        {"70", 4000,
         {{0, mix(4000, "AAAAAAAAAAAAAAAAAAA0,;!?*")}, {0, "#!/bin/bash .com"}, {50, "verdana "},
          {100, "function its: mailer-daemon "}, {500, w(1327) + " object object object object length "},
          {600, run(':', 11)}, {700, repeated(".responsebody ", 10)},
          {3600, cat({"length ", repeated("for /f ", 20)})}},
         20805},
        rule71("71", 0xef603189u, 20806),
        rule71("71 by its second fingerprint", 0x38ebeb4cu, 20806),
        rule71("71 with another fingerprint", 0x38ebeb4du, 0),
        rule72("72 (suspicious) alone", false, {20807}),
        rule72("72 (suspicious) with rule 73 still run", true, {20808, 20807}),
        rule75("75", "Qzxw_1 xyz\n", 20833),
        rule75("75 with a line of 9 bytes", "Qzxw_1 x\n", 0),
        rule76("76 with a quoted run of 1023 bytes", 1129, 20862),
        rule76("76 with a quoted run of exactly 1024 bytes", 1130, 0),
        {"74", 20000,
         {{100, words({1374, 1544, 1451, 1327})},
          {350, w(447)},
          {400, words({1432, 761})},
          {500, "o = " + w(21) + "x)"}},
         20815, 'a'},
        {"74 with a space after the call", 20000,
         {{100, words({1374, 1544, 1451, 1327})},
          {350, w(447)},
          {400, words({1432, 761})},
          {500, "o = " + w(21) + "x)"},
          {5000, " "}},
         0, 'a'},
        {"77 with one word 1184", 300,
         {{0, "comspec run virus "}, {170, "verify your identity "},
          {211, "w32proc .bat verify account please sign in popup.show date.now createtextnode("}},
         20835},
        {"77 with one word 1184 and too long a tail", 300,
         {{0, "comspec run virus "}, {165, "verify your identity "},
          {206, "w32proc .bat verify account please sign in popup.show date.now createtextnode("}},
         0},
        {"77 with two words 1184", 300,
         {{0, "comspec run virus "}, {170, "verify your identity "},
          {205, cat({words({1184, 1382, 576, 1186}), run('x', 20), " ", w(1184)})}},
         20835},
        {"77 with two words 1184, word 1186 missing", 300,
         {{0, "comspec run virus "}, {170, "verify your identity "},
          {205, cat({words({1184, 1382, 576}), run('x', 24), " ", w(1184)})}},
         0},
        {"36", 3000,
         {{0, w(1168)}, {100, cat({w(1244), ","})}, {200, cat({w(1244), "zzfirstname,"})},
          {300, cat({w(1244), "zzsecondnam,"})}, {500, run('%', 390)}, {1000, run(':', 200)},
          {1300, run(',', 197)}, {1600, "|"}, {2800, cat({w(532), "firstname ", w(532), "secondnam"})}},
         20655, 'x'},
        {"36 with the second name missing after word 532", 3000,
         {{0, w(1168)}, {100, cat({w(1244), ","})}, {200, cat({w(1244), "zzfirstname,"})},
          {300, cat({w(1244), "zzsecondnam,"})}, {500, run('%', 390)}, {1000, run(':', 200)},
          {1300, run(',', 197)}, {1600, "|"}, {2800, cat({w(532), "firstname ", w(532), "thirdname"})}},
         0, 'x'},
        {"78", 1200,
         {{0, "comspec string  clear "}, {100, "run virus "}, {260, "verify your identity "},
          {300, "w32proc -executionpolicy clsid:8ad9c840 })( w32proc"},
          {600, "w32proc w32proc"}, {1185, "clear"}},
         20836},
        rule79("79", "\"$MYVAR\"", 20837),
        rule79("79 with the first '$' after a quote naming too short a variable", "\"$AB\" \"$MYVAR\"", 0),
        {"80", 20000,
         {{100, cat({"cdbl cdbl location bold", w(919)})}, {1000, "string   .htm system"},
          {1193, "&s=....location"}, {1400, "string " + w(1327)}, {3000, repeated("string ", 28)},
          {4000, "system [convert] system [convert] "}, {4100, repeated("system ", 29)},
          {5000, repeated("if not exist ", 33)}},
         20838},
        {"80 without '&s=' before word 1561", 20000,
         {{100, cat({"cdbl cdbl location bold", w(919)})}, {1000, "string   .htm system"},
          {1193, "&t=....location"}, {1400, "string " + w(1327)}, {3000, repeated("string ", 28)},
          {4000, "system [convert] system [convert] "}, {4100, repeated("system ", 29)},
          {5000, repeated("if not exist ", 33)}},
         0},
        {"81", 400,
         {{0, "%tmp% %programdata% "}, {30, "readline " + w(1327) + " loop until "}, {100, "random cmd "},
          {220, "%tmp% replace( getfile"}},
         20841},
        {"81 with z - a = 200", 400,
         {{0, "%tmp% %programdata% "}, {30, "readline " + w(1327) + " loop until "}, {100, "random cmd "},
          {191, "%tmp% replace( getfile"}},
         0},
        rule84("84", "$MYNAME ", 20844),
        rule84("84 without a letter after '$'", "$_MYNAME", 0),
        {"86", 8000,
         {{0, "comspec eval iex setlocal dear customer ?a= "}, {6998, ")"}, {7000, "\n"}}, 20847},
        {"86 with a line of 9001 bytes", 12000,
         {{0, "comspec eval iex setlocal dear customer ?a= "}, {9015, ")"}, {9017, "\n"}}, 0},
        {"87", 600,
         {{0, "random -executionpolicy %tmp% then location .cab "}, {400, "set " + w(1327)}, {450, "set"}, {480, "set"}},
         20851},
        {"88", 500,
         {{0, letters_run(500)}, {10, "setlocal"}, {50, "@echo off\nsetlocal inputbox aenable content"}}, 20857},
        {"88 without an 'a' in the 16 bytes", 500,
         {{0, letters_run(500)}, {10, "setlocal"}, {50, "@echo off\nsetlocal inputbox Xenable content a"}}, 0},
        {"90", 20000,
         {{0, letters_run(20000)}, {100, "readline getspecialfolder "},
          {200, repeated("readline %tmp% " + w(1327) + " chrw ", 31)}, {2000, "close func   execute sub sub sub"},
          {12000, "readline loop until getfile ascw location"}},
         20861},
        {"91", 270000,
         {{0, mix(270000, "AAAAAAAA0/")}, {200000, ".rtf array("}, {269000, "ubound if exist responsebody "},
          {269910, "close func  "}},
         20863},
        rule92("92", 0xacd73546u, 20866),
        rule92("92 with another fingerprint", 0xacd73547u, 0),
        rule93("93 by its fingerprint alone", 0x9a8c67f6u, 20873),
        rule93("93 with another fingerprint and no walk", 0x9a8c67f7u, 0),
        rule93_walk("93 by its walk", word2(306).substr(w(549).size()), 20873),
        rule93_walk("93 with its second word 549 not where dictionary-2 word 306 goes on", ";", 0),
        {"94", 4000,
         {{0, letters_run(4000)}, {100, "then echo shellexecute getspecialfolder "},
          {200, "-executionpolicy random -executionpolicy random function "}, {500, "@echo off "},
          {600, "execute "}, {1000, "downloadstring write( redim execute"}, {1500, "execute "},
          {2000, repeated("function ", 7)}, {2500, "-executionpolicy"}},
         20874},
        {"4", 300,
         {{0, words({528, 307, 829, 116, 15, 1347, 503, 1012, 1208, 800, 58, 168})}}, 60267},
        {"4 with word 168 six times", 300,
         {{0, words({528, 307, 829, 116, 15, 1347, 503, 1012, 1208, 800, 58, 168, 168, 168, 168, 168, 168})}},
         0},
        {"5", 40000, {{0, words({121, 409, 503, 1174, 1382, 1501, 843})}, {200, "[{{{{{{"}}, 60268},
        {"5 with five of '{'", 40000, {{0, words({121, 409, 503, 1174, 1382, 1501, 843})}, {200, "[{{{{{"}}, 0},
        {"6", 5000, {{0, words({184, 1244, 1376, 1208, 1012, 503, 1451, 829, 1646, 1174, 116})}}, 60269},
        {"9", 5000,
         {{0, words({184, 116, 348, 468, 1499, 1012, 786, 1179, 1376, 507, 1451, 448, 503, 1646, 829, 1174})}},
         60277},
        {"18", 150,
         {{0, words({1244, 980, 1391}) + words({445, 578, 537})}, {107, words({1376, 1544})}}, 20569},
        {"18 with k - a = 121", 150,
         {{0, words({1244, 980, 1391}) + words({445, 578, 537})}, {128, words({1376, 1544})}}, 0},
        {"45", 100, {{0, words({980, 1174, 116, 1376}) + word2(317) + " " + word2(409) + " " + words({1174, 356})}},
         20722},
        {"66", 600,
         {{0, "\\/-% " + words({184, 1244, 1567, 1659, 1444, 1088, 1712, 1444, 1308, 716, 540, 980, 1174, 116,
                                  382, 1592, 793, 516, 1544})}},
         60288},
        {"67", 600, {{0, words({184, 1244, 1376, 445, 1040, 1174, 537, 1592, 980}) + "-ep x.ps1"}}, 60289},
        {"67 with word 196 and no -ep", 600,
         {{0, words({184, 1244, 1376, 445, 1040, 1174, 537, 1592, 980, 196}) + "x.ps1"}}, 60289},
        {"67 with neither", 600, {{0, words({184, 1244, 1376, 445, 1040, 1174, 537, 1592, 980}) + "x.ps1"}}, 0},
    };
}

// Adds to the fixture the loading of a table row. A single test may load many texts, so load
// replaces the findings list and the feature set each time instead of relying on the set-up before
// the test.
class ScriptRules2Test : public RuleScanTest {
protected:
    // The case's texts on a fresh list and feature set, with the text features the rule-stage
    // driver sets, as HTML content (word stream 0).
    void load(const Set2Case& c) {
        // Without a new list the codes of the row before would still be there and codes() would
        // mix two rows. A failed ASSERT leaves load only, not the calling test, so the checks
        // after it would still run and may fail as a consequence.
        findings_destroy(list, services);
        ASSERT_EQ(findings_create(&list, &owner, services), STATUS_OK);
        // Features are made anew for the same reason: a value set for an earlier text must not
        // help a rule to fire on this one.
        features_destroy(features, services);
        ASSERT_EQ(features_create(&features, services), STATUS_OK);
        const std::string text = compose(c.length, c.pieces, c.filler);
        const std::string scan_text = c.scan_length ? run('.', c.scan_length) : text;
        // An empty `raw` means that the raw text is the working text itself, and a size of 0 is
        // passed on as -1, which asks for the length to be taken from the text. A row can
        // therefore not ask for N = 0.
        set_texts(scan_text, c.raw.empty() ? text : c.raw, text, c.size ? c.size : -1);
        // Set on every load, so a test that wants another content type has to assign it after
        // loading.
        state.content_type = CONTENT_HTML;
        // Reads the length and the histogram from the state, so it has to come after the texts are
        // set; called earlier it would describe the text before.
        ASSERT_TRUE(stats_set_char_features(features, state.length_before_cleanup, &state.histogram));
    }

    // The piece is as long as the text, so no filler appears. The 0 stands in the place of the
    // expected code, but load never looks at it; callers check codes() themselves.
    void load_text(const std::string& text) { load({"text", static_cast<i32>(text.size()), {{0, text}}, 0}); }
};

TEST_F(ScriptRules2Test, EachRuleWithItsTextAndTheNearMisses) {
    for (const Set2Case& c : set2_cases()) {
        SCOPED_TRACE(c.name);
        load(c);
        // A match is not signalled by the status: the call returns STATUS_OK with or without a
        // report, and the code is found in the list. EXPECT rather than ASSERT lets the remaining
        // rows run after a failure.
        EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
        if (c.expect) {
            std::vector<u32> expected{c.expect};
            expected.insert(expected.end(), c.also.begin(), c.also.end());
            // Compares the complete list, order included, so a second code that the row does not
            // name is a failure even if the first one is right.
            EXPECT_EQ(codes(), expected);
        } else {
            // Printing the first code tells which rule fired on the near miss, which is often not
            // the one the row is named after.
            EXPECT_TRUE(codes().empty()) << "reported " << (codes().empty() ? 0 : codes()[0]);
        }
    }
}

}  // namespace

namespace {

// Rule 4's words and, at 300, rule 67's: rule 4 reports first, rule 67 when 60267 is suppressed.
const std::string kRules4And67 =
    compose(600, {{0, words({528, 307, 829, 116, 15, 1347, 503, 1012, 1208, 800, 58, 168})},
                  {300, cat({words({184, 1244, 1376, 445, 1040, 1174, 537, 1592, 980}), "-ep x.ps1"})}});

// The text satisfies two rules. The first run shows that only one code is recorded although both
// match, and the second that a suppressed code does not end the search.
TEST_F(ScriptRules2Test, SuppressedDefiniteCodeLetsTheNextRuleRun) {
    load_text(kRules4And67);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60267});
    suppress(60267);
    // Loaded again to get an empty list, as the first run left 60267 in it. The suppression is
    // made before this and has to outlast the reload, or the second run would give 60267 once
    // more.
    load_text(kRules4And67);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60289});
}

TEST_F(ScriptRules2Test, FailureStatusOfAReportIsReturnedAtOnce) {
    load_text(kRules4And67);
    // Armed only after loading, because load creates the list and the features and would otherwise
    // use up the fault itself.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    // The text also holds the words of rule 67. Had the function carried on after the failed
    // report, 60289 could have ended up here, so the empty list supports that the status was
    // returned at once.
    EXPECT_TRUE(codes().empty());
}

TEST_F(ScriptRules2Test, WorkBufferOfRule21) {
    // Reaches rule 21's buffer of the letters and spaces; dictionary-2 word 103 begins with '/', so
    // the rule itself cannot hold on the gathered bytes.
    load_text(compose(300, {{0, cat({"cls ", w(532), " "})}, {20, run('^', 150)}}, 'Q'));
    // Taken after loading, so the blocks of the list and the features are part of the base and
    // only what the rules allocate shows up as a difference.
    const u64 live = test_host_stats(host).live_blocks;
    // No rule reports on this text, so the first allocation of the run is the work buffer and not
    // a finding. The empty list checked below confirms it.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_NO_MEMORY);
    test_host_clear_faults(host);
    EXPECT_TRUE(codes().empty());
    // The failed run must leave no block behind either.
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
    // Read after the failed run, so that its request is not counted in the run that follows.
    const u64 allocations = test_host_stats(host).requests;
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    // Exactly one more request: the buffer was really reached and nothing else in the run
    // allocates. If another rule starts to allocate on this text, this count changes, and the
    // fault above may then hit that rule instead.
    EXPECT_EQ(test_host_stats(host).requests, allocations + 1);
    // The buffer is given back even though the rule did not report, so the count of live blocks
    // returns to the base.
    EXPECT_EQ(test_host_stats(host).live_blocks, live);
    EXPECT_TRUE(codes().empty());
}

// The text serves both rules at once. Rule 66 finds its words in the first piece; rule 67 takes
// 184, 1244, 980, 1174 and 1592 from there too and gets 1376, 445, 1040, 537 and "-ep" from the
// piece at 300. Which code appears therefore depends on the word stream and not on the text.
TEST_F(ScriptRules2Test, WordStreamByContentType) {
    // Rule 66 needs words that word stream 2 lacks: HTML meets rule 66, VBScript rule 67.
    const std::string text = compose(
        600, {{0, cat({"\\/-% ", words({184, 1244, 1567, 1659, 1444, 1088, 1712, 1444, 1308, 716, 540, 980, 1174,
                                          116, 382, 1592, 793, 516, 1544})})},
              {300, cat({words({1376, 445, 1040, 537}), "-ep x.ps1"})}});
    load_text(text);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60288});
    load_text(text);
    // Assigned after load_text, which has just set CONTENT_HTML. The word index from loading is
    // kept, and the same code as for HTML is expected.
    state.content_type = CONTENT_XML_PART;
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60288});
    load_text(text);
    state.content_type = CONTENT_VBSCRIPT;
    // The content type alone is not enough: the words must be indexed again for the stream that
    // the rules will now read, so that the index and the type agree. Rule 66 then lacks some of
    // its words and rule 67 reports.
    index_stream(WORD_STREAM_VBSCRIPT, text);
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60289});
}

TEST_F(ScriptRules2Test, Guards) {
    // A text that does match is used on purpose: the empty list checked after the bad calls then
    // shows that each returned before a rule could report, which a text without matches could not
    // show.
    load_text(kRules4And67);
    EXPECT_EQ(rules_script_set2(&state, nullptr), STATUS_BAD_ARGUMENT);
    // Pointers are cleared in a copy, so the fixture's state stays whole for its own cleanup and
    // for the calls that follow.
    ScanState copy = state;
    copy.word_index = nullptr;
    EXPECT_EQ(rules_script_set2(&copy, list), STATUS_BAD_ARGUMENT);
    // Copied afresh, which brings the word index back; only one pointer is null in each call, so
    // each guard is tested by itself.
    copy = state;
    copy.services = nullptr;
    EXPECT_EQ(rules_script_set2(&copy, list), STATUS_BAD_ARGUMENT);
    EXPECT_TRUE(codes().empty());
    // Without a feature set the features read as 0.
    copy = state;
    // A null feature set is accepted, unlike the two pointers above. Rule 4 still reports, so its
    // conditions can be met with every feature at 0.
    copy.features = nullptr;
    EXPECT_EQ(rules_script_set2(&copy, list), STATUS_OK);
    EXPECT_EQ(codes(), std::vector<u32>{60267});
}

// Control for the table: a short page in 5000 bytes, otherwise filled with dots, must bring no
// code. It guards against a rule whose conditions hold on little more than length or filler.
TEST_F(ScriptRules2Test, NothingHoldsOnPlainText) {
    load_text(compose(5000, {{0, "<html><body>plain text</body></html>"}}));
    EXPECT_EQ(rules_script_set2(&state, list), STATUS_OK);
    EXPECT_TRUE(codes().empty());
}

}  // namespace

// ---- Through the whole scan ------------------------------------------------------------------------

namespace {

// Uses the word list of rule 4 from the table, but nothing is placed in a state by hand: the scan
// has to recognise the script, prepare its text and index its words. A failure here while the
// table passes points to the steps before the rules.
TEST(ScriptRules2Scan, AVBScriptMeetsItsRuleOnWordStream2) {
    Status status = 0;
    const ScanResult r =
        scan_named(compose(300, {{0, words({528, 307, 829, 116, 15, 1347, 503, 1012, 1208, 800, 58, 168})}}),
                   "task.vbs", &status);
    // Checked ahead of the verdict, because the type selects the word stream; with a wrong type
    // the code below could still come out right by way of the other stream.
    EXPECT_EQ(r.content_type, static_cast<u32>(CONTENT_VBSCRIPT));
    EXPECT_EQ(r.verdict, 2u);
    EXPECT_EQ(r.code, 60267u);
    // Only the low ten bits of the status are compared with zero; higher bits may be set without
    // failing the test.
    EXPECT_EQ(status & 0x3FFu, 0u);
}

}  // namespace

namespace {

// The same words as in the VBScript test, now between script tags in a named page. Both must end
// in 60267, so rule 4 has to find its words in stream 0 as well as in stream 2 after the scan's
// own preparation of the text.
TEST(ScriptRules2Scan, AnHtmlPageMeetsItsRuleOnWordStream0) {
    Status status = 0;
    const std::string page =
        cat({"<html><body><script language=\"vbscript\">\n",
             words({528, 307, 829, 116, 15, 1347, 503, 1012, 1208, 800, 58, 168}), "\n</script></body></html>\n"});
    // The name is passed along with the bytes, and the test then checks the type the scan settled
    // on instead of setting it, as load does for the table.
    const ScanResult r = scan_named(page, "page.html", &status);
    EXPECT_EQ(r.content_type, static_cast<u32>(CONTENT_HTML));
    EXPECT_EQ(r.verdict, 2u);
    EXPECT_EQ(r.code, 60267u);
    EXPECT_EQ(status & 0x3FFu, 0u);
}

}  // namespace
