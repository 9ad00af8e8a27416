// Each parsed-script rule fires on a small script made for it and stays silent on a near miss.
#include <functional>

#include "tests/js/script_model_fixture.h"

namespace {

using ParsedScriptRulesTest = ModelTest;

// Each id becomes its own string literal statement, in the order given, so word offsets rise in
// the same order. Repeating an id raises that word's count.
std::string lits(std::initializer_list<i32> ids) {
    std::string out;
    for (i32 id : ids) out += lit(id);
    return out;
}

// The words become bare identifier statements here, so the walk records them from identifier nodes
// and not from literals.
std::string idents(std::initializer_list<i32> ids) {
    std::string out;
    for (i32 id : ids) out += dword(id) + ";";
    return out;
}

std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += s;
    return out;
}

// A script that fires the row, and one that just misses.
struct RuleCase {
    // Counted from 1; rule() subtracts one to index js_rule_table.
    i32 row;
    u32 code;
    // One builder makes both forms, so they share everything except the parts that depend on the
    // flag.
    std::function<std::string(bool)> script;  // true: the firing form
};

// Look entries up by their row field, not by position: row 3 has no entry, so from row 4 on the
// index is the row minus 2.
const RuleCase kCases[] = {
    {1, 30343,
     [](bool fire) {
         std::string params;
         // The firing form has eleven parameters, abcde1 to abcde11, and the near miss has ten.
         // The padding below brings both to 40100 bytes, so the parameter count is what separates
         // them.
         for (int i = 1; i <= (fire ? 11 : 10); i++) {
             if (i > 1) params += ",";
             params.append("abcde").append(std::to_string(i));
         }
         return pad_to(lit(1451) + "f=function(" + params + "){try{}catch(e){}};x='" +
                           std::string(16000, 'a') + "';y='" + std::string(16000, 'a') + "';",
                       40100);
     }},
    {2, 20019,
     [](bool fire) {
         // Both separators are two bytes long, so the forms differ in one byte and no offset
         // moves.
         std::string sep = fire ? "%$" : "%a";
         return pad_to(cat("function f(s){return s.", dword(1451), "('", sep, "');}") + lit(916) +
                           dword(189) + "(f('" + std::string(11000, 'z') + "'));",
                       12500);
     }},
    {4, 30267,
     [](bool fire) {
         // Ten copies of the eight-byte unit make 80 bytes and nine make 72. Nothing is padded
         // here, so the near miss is also eight bytes shorter in total.
         return "x='" + rep("koko11ab", fire ? 10 : 9) + "zzzzzzzz" + std::string(2100, 'q') + "';";
     }},
    {5, 50097,
     [](bool fire) {
         // The last literal is added after the padding, which puts its opening quote at offset
         // 4150 exactly. Adding it before would move it next to the other words and leave only
         // blanks at the end.
         return pad_to(lits({512, 512, 512, 512, 236, 236, 236}) + "y='" +
                           (fire ? "abcdefgh" : "abcdefgx") + std::string(56, 'z') + "';x='" +
                           std::string(1800, 'a') + "';",
                       4150) +
                lit(189);
     }},
    {6, 50071,
     [](bool fire) {
         return pad_to(idents({231, 111, 849, 1584, 1521}) + "x='" +
                           (fire ? dword(123) : std::string("@versio_")) + std::string(40, 'q') +
                           "';" + idents({848, 849}),
                       1300);
     }},
    {7, 10297,
     [](bool fire) {
         // One try statement is 18 bytes, and five of them fire where four do not. The word
         // literals in front are the same in both forms.
         return lits({393, 1454, 164, 716, 324, 393, 1345, 1056, 118, 164, 15, 1179, 1012}) +
                rep("try{f()}catch(e){}", fire ? 5 : 4);
     }},
    {8, 30352,
     [](bool fire) {
         // The 40 leading blanks put the first literal at offset 40. The forms differ only in one
         // digit inside a comment, so the words and strings of the tree are the same for both.
         return pad_to(std::string(40, ' ') + lits({1715, 29}) + (fire ? "/*15232*/" : "/*15233*/") +
                           lit(869) + "x='" + std::string(4200, 'a') + "';" + lits({1539, 236, 29}),
                       8200);
     }},
    {9, 30264,
     [](bool fire) {
         return pad_to(idents({47, 774}) + (fire ? "'1.6.0';" : "'1.5.0';") + idents({1455, 809, 383}) +
                           cat("x='", dword(810), "';"),
                       3100);
     }},
    {10, 30272,
     [](bool fire) {
         // The doubled backslash leaves an escape sequence of four source bytes at the start of
         // the script's string, not the letter it stands for.
         return cat("function ", dword(1651), "(){}") + rep(lit(911), fire ? 5 : 4) + "x='\\x41" +
                std::string(20500, 'a') + "';";
     }},
    {11, 84,
     [](bool fire) {
         // The word sits inside one long string, 450 bytes after its start, and the flag changes
         // only how much text follows it.
         return lits({503, 853, 189}) + "x='" + std::string(450, 'a') + dword(1133) +
                std::string(fire ? 60 : 30, 'b') + "';";
     }},
    {12, 483,
     [](bool fire) {
         return pad_to(lits({189, 656, 134, 29, 308}) + cat("f('", fire ? dword(1488) : std::string("beforeunlo_d")) +
                           "','" + std::string(120, 'x') + "');",
                       900);
     }},
    {13, 441,
     [](bool fire) {
         return pad_to(lits({1444, 164, 1614}) + (fire ? lit(926) : "'login.asp';"), 60);
     }},
    {14, 10140,
     [](bool fire) {
         return pad_to(lits({503, 1232, 1584, 1521, 470, 242, 503}) + (fire ? lit(550) : "'?r=';") +
                           lits({1232, 433, 181}),
                       400);
     }},
    {15, 301,
     [](bool fire) {
         return pad_to(rep(lit(1258), 6) + lits({134, 1285, 236, 656, 1293}) + lit(fire ? 981 : 29) +
                           std::string(150, ' ') + lits({1232, 15, 962, 853, 1258}),
                       8100);
     }},
    {16, 50049,
     [](bool fire) {
         // The statements are the same in both forms; only the trailing blanks differ, so this
         // pair tests the row's condition on the text length, 1100 against 1000 bytes.
         return pad_to(lits({334, 1232, 473, 1232, 229, 229, 865, 1480, 1232, 1004, 1004, 1004}) +
                           lits({139, 1232, 1584, 809, 554}),
                       fire ? 1100 : 1000);
     }},
    {17, 50056,
     [](bool fire) {
         return pad_to(lits({1232, 473, 1232, 1584, 181, 1232, 1584, 1096, 1554, 809, 181, 1232, 1584,
                             433, 811}),
                       fire ? 400 : 200);
     }},
    {18, 10272,
     [](bool fire) {
         return lit(fire ? 853 : 29) + lits({1232, 1584, 1402, 1166, 1298, 811, 1402});
     }},
    {19, 30096,
     [](bool fire) {
         // Padding the head to 4000 - 150 = 3850 bytes makes the tail start 150 bytes before the
         // end. The near miss lacks only the last word of that tail.
         std::string head = lits({189, 853}) + "x='" + std::string(3100, 'a') + "';";
         std::string tail = lits({853, 15, 853, 15, 853}) + (fire ? lit(189) : "");
         return pad_to(pad_to(head, 4000 - 150) + tail, 4000);
     }},
    {20, 20005,
     [](bool fire) {
         // Each array holds 499 + 1 = 500 elements, so twenty arrays give 10000 elements and
         // nineteen give 9500.
         std::string s = rep("a=[" + rep("1,", 499) + "1];", fire ? 20 : 19);
         s += rep("for(;;){" + lit(656) + "}", 21) + rep(lit(818), 20);
         s += "f=function(){return 1;};g=function(){};";
         return pad_to(s, 20900);
     }},
    {21, 318,
     [](bool fire) {
         return "function a(){} function b(){}" + lits({1172, 656, 1539, 236, 1407, 189}) +
                (fire ? "f();g();h();" : "f();g();") + "x='" + std::string(2100, 'a') + "';";
     }},
    {22, 20015,
     [](bool fire) {
         // Here the near miss has more, not less: a second while loop silences the row, so the
         // loop count is bounded from above.
         return pad_to(rep(lit(604), 3) + "function f(){while(x){}" +
                           (fire ? "" : "while(y){}") + "return 1;}" +
                           lits({156, 651, 656, 853, 1407, 811, 334, 1566, 181}),
                       600);
     }},
    {23, 20009,
     [](bool fire) {
         // The gap before the last word is 150 or 10 blanks. The final padding evens out the
         // total, which leaves the distance between the words as the difference.
         return pad_to(lits({1232, 1584, 14, 181, 568, 1232, 15}) + std::string(fire ? 150 : 10, ' ') +
                           lit(405),
                       400);
     }},
    {24, 30390,
     [](bool fire) {
         return cat("function ", dword(95), "(){}") + lits({1584, 657, 473}) + (fire ? lit(407) : "") +
                lits({15, 473, 181, 95});
     }},
    {25, 30391,
     [](bool fire) {
         std::string head = lits({1232, 782, 113});
         // The tail starts at 700 - 250 = 450. The near miss keeps the first copy of word 973 and
         // drops the one between the if and the var statement.
         std::string tail = lits({1552, 191, 973}) + cat("if(", dword(1552), "){}") +
                            (fire ? lit(973) : "") + cat("var ", dword(1654), "=1;") +
                            lits({1444, 185, 503, 1654});
         return pad_to(pad_to(head, 700 - 250) + tail, 700);
     }},
    {26, 30370,
     [](bool fire) {
         std::string s = "var ";
         // One var statement declares v0=0,v1=0 and so on, 200 names when firing and 199
         // otherwise. The comma goes in front of each name but the first.
         for (int i = 0; i < (fire ? 200 : 199); i++) {
             s.append(i ? ",v" : "v").append(std::to_string(i)).append("=0");
         }
         s.append(";").append(rep("x=function(){};", 15)).append(lits({37, 1492, 1311, 37}));
         s.append("s='").append(std::string(5100, 'a')).append("';");
         for (int i = 0; i < 5; i++) s += cat("function f", std::to_string(i), "(){}");
         return pad_to(s, 14000);
     }},
    {27, 30368,
     [](bool fire) {
         // The declared name has five bytes when firing and ten in the near miss. The row 27 test
         // below overwrites that ten-byte name in place to try shorter ones.
         return pad_to("function f(){" + lits({1232, 15, 1539, 236, 1172}) + "}" + lit(15) +
                           lits({1451, 1232, 15}) + "x='" + std::string(120, 'a') + "';var " +
                           (fire ? "abcde" : "abcdefghij") + "=1;" + lit(656),
                       450);
     }},
    {28, 30353,
     [](bool fire) {
         return pad_to("var q=1;" +
                           lits({1444, 67, 1263, 1444, 67, 1232, 1469, 1444, 67, 1232, 1584, 334, 610}) +
                           std::string(fire ? 200 : 0, ' ') + lits({657, 29, 206, 150, 181, 67, 67}),
                       400);
     }},
    {29, 20062,
     [](bool fire) {
         std::string text = dword(1422) + "zz" + dword(1067) + std::string(fire ? 30 : 23, 'z');
         std::string numbers;
         // The text is written as decimal character codes, so one z becomes the four bytes 122 and
         // a comma. The cast through u8 keeps a byte above 127 from printing as a negative number.
         for (char c : text) numbers += std::to_string(static_cast<int>(static_cast<u8>(c))) + ",";
         std::string s = "x='" + std::string(10300, 'a') + numbers + "';";
         return pad_to(s, 10500) + lits({189, 1232, 15});
     }},
    {30, 20065,
     [](bool fire) {
         std::string s = lits({1232, 1584, 1521}) + idents({1232, 433, 181, 91}) + "x='" +
                         std::string(10300, 'a') + "';" +
                         lits({428, 1232, 164, 428, 15, 761, 741, 91});
         for (int i = 0; i < 2; i++) s += pad_to(lits({1232, 15, 914}) + lit(80), 140);
         for (int i = 0; i < 2; i++) {
             // Word 482 goes into both blocks when firing but only into the first one in the near
             // miss, so the count drops from two to one.
             s += lits({1232, 15, 1127}) + (fire || i == 0 ? lit(482) : "") + "y='" +
                  std::string(2100, 'b') + "';";
         }
         return pad_to(s, 21000);
     }},
};

// Each call of rule() makes a new parser and model and expects the build to succeed, so a near
// miss cannot pass just because its script failed to parse. EXPECT lets the remaining rows run
// after a mismatch.
TEST_F(ParsedScriptRulesTest, EachRowFiresOnItsShapeAndNotOnANearMiss) {
    for (const RuleCase& c : kCases) {
        EXPECT_EQ(rule(c.row, c.script(true)), c.code) << "row " << c.row;
        EXPECT_EQ(rule(c.row, c.script(false)), 0u) << "row " << c.row << " near miss";
    }
}

TEST_F(ParsedScriptRulesTest, Row27DeclaratorNameOfThreeBytesDoesNotFire) {
    std::string s = kCases[0].script(true);  // any script; replaced below
    for (const RuleCase& c : kCases) {
        if (c.row == 27) s = c.script(false);
    }
    const size_t at = s.find("abcdefghij");
    ASSERT_NE(at, std::string::npos);
    // The replacement is ten bytes as well, blanks included, so no later offset changes. The
    // parser works on its own copy, so s can be edited again for the four-byte name, which does
    // fire.
    s.replace(at, 10, "abc       ");
    EXPECT_EQ(rule(27, s), 0u);
    s.replace(at, 10, "abcd      ");
    EXPECT_EQ(rule(27, s), 30368u);
}

TEST_F(ParsedScriptRulesTest, TableRowsAndClasses) {
    EXPECT_EQ(js_rule_table[0].rule, js_rule_01);
    EXPECT_EQ(js_rule_table[2].name_class, 28);
    EXPECT_EQ(js_rule_table[20].name_class, 5);
    EXPECT_EQ(js_rule_table[29].rule, js_rule_30);
    // The table goes one entry past row 30, and the rule pointer there is null.
    EXPECT_EQ(js_rule_table[30].rule, nullptr);
    // A rule given no parser does not apply.
    EXPECT_EQ(js_rule_07(nullptr, empty_model()), 0u);
}

}  // namespace
