// JavaScript rule function 3 (rules_js_set3).
#include "rules/js/js_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_js_set3(ScanState*, DetectionList*) { return STATUS_OK; }
