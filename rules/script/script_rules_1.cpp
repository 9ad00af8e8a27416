// Script rule function 1 (rules_script_set1). Its rules are not written yet: it reports nothing.
#include "rules/script/script_rules.h"

Status rules_script_set1(ScanState*, DetectionList*) { return STATUS_OK; }
