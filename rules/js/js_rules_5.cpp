// JavaScript rule function 5 (rules_js_set5).
#include "rules/js/js_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_js_set5(ScanState*, DetectionList*) { return STATUS_OK; }
