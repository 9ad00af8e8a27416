// JavaScript rule function 5, block 5: its rules are still to come; until then it reports nothing.
#include "rules/js/js_rules_5_blocks.h"

bool rules_js_set5_block5(Set5Context*) { return false; }
