// JavaScript rule function 2 (rules_js_set2).
#include "rules/js/js_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_js_set2(ScanState*, DetectionList*) { return STATUS_OK; }
