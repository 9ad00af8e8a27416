// Common rule function 2 (rules_common_set2).
#include "rules/common/common_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_common_set2(ScanState*, DetectionList*) { return STATUS_OK; }
