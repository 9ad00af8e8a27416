// Script rule function 2 (rules_script_set2). Its rules are not written yet: it reports nothing.
#include "rules/script/script_rules.h"

Status rules_script_set2(ScanState*, DetectionList*) { return STATUS_OK; }
