// JavaScript rule function 4 (rules_js_set4).
#include "rules/js/js_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_js_set4(ScanState*, DetectionList*) { return STATUS_OK; }
