// JavaScript rule function 1 (rules_js_set1).
#include "rules/js/js_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_js_set1(ScanState*, DetectionList*) { return STATUS_OK; }
