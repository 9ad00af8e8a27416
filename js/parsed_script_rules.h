// The parsed-script rules: thirty tests of known malicious script shapes over one script's syntax
// tree and script model, in a table run in order by the parsed-script stage. A rule returns a
// detection code or 0 and never reports; the stage reports the first code with the row's class.
#pragma once

#include "js/js_parser.h"
#include "js/script_model.h"

using JsRuleFn = u32 (*)(JsParser* parser, JsScriptModel* model);

struct JsRuleEntry {
    JsRuleFn rule;
    i32 name_class;
};

enum : u32 { JS_RULE_ROWS = 30 };

// Thirty rows, then a row without rule.
extern const JsRuleEntry js_rule_table[JS_RULE_ROWS + 1];

u32 js_rule_01(JsParser* parser, JsScriptModel* model);
u32 js_rule_02(JsParser* parser, JsScriptModel* model);
u32 js_rule_03(JsParser* parser, JsScriptModel* model);  // the encoded-URL rule
u32 js_rule_04(JsParser* parser, JsScriptModel* model);
u32 js_rule_05(JsParser* parser, JsScriptModel* model);
u32 js_rule_06(JsParser* parser, JsScriptModel* model);
u32 js_rule_07(JsParser* parser, JsScriptModel* model);
u32 js_rule_08(JsParser* parser, JsScriptModel* model);
u32 js_rule_09(JsParser* parser, JsScriptModel* model);
u32 js_rule_10(JsParser* parser, JsScriptModel* model);
u32 js_rule_11(JsParser* parser, JsScriptModel* model);
u32 js_rule_12(JsParser* parser, JsScriptModel* model);
u32 js_rule_13(JsParser* parser, JsScriptModel* model);
u32 js_rule_14(JsParser* parser, JsScriptModel* model);
u32 js_rule_15(JsParser* parser, JsScriptModel* model);
u32 js_rule_16(JsParser* parser, JsScriptModel* model);
u32 js_rule_17(JsParser* parser, JsScriptModel* model);
u32 js_rule_18(JsParser* parser, JsScriptModel* model);
u32 js_rule_19(JsParser* parser, JsScriptModel* model);
u32 js_rule_20(JsParser* parser, JsScriptModel* model);
u32 js_rule_21(JsParser* parser, JsScriptModel* model);
u32 js_rule_22(JsParser* parser, JsScriptModel* model);
u32 js_rule_23(JsParser* parser, JsScriptModel* model);
u32 js_rule_24(JsParser* parser, JsScriptModel* model);
u32 js_rule_25(JsParser* parser, JsScriptModel* model);
u32 js_rule_26(JsParser* parser, JsScriptModel* model);
u32 js_rule_27(JsParser* parser, JsScriptModel* model);
u32 js_rule_28(JsParser* parser, JsScriptModel* model);
u32 js_rule_29(JsParser* parser, JsScriptModel* model);
u32 js_rule_30(JsParser* parser, JsScriptModel* model);
