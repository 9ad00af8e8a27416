// What the script rule stage calls: the VBScript preparation, the two rule functions and their
// table, and the encoded-payload test.
#pragma once

#include "module/scan_state.h"

struct WordMatcher;

// Prepares a VBScript working text in place (comment lines, statistics, folding, escapes) and
// indexes it as word stream 2; other content is left alone.
Status rules_script_prepare(ScanState* state);

Status rules_script_set1(ScanState* state, DetectionList* list);
Status rules_script_set2(ScanState* state, DetectionList* list);

// rules_script_set1, rules_script_set2 and a null slot.
extern const RuleSetFn rules_script_table[3];

// A base64 payload after the first quote of the text that decrypts, with a 32-byte key recovered
// from a known plaintext, to a script of the expected form: 0 none, 1 of this form, 2 a confirmed
// match. Never a status; everything it takes from the host is given back.
i32 rules_script_payload_test(const u8* text, i32 length, WordMatcher* matcher,
                              const HostServices* services);
