// Common rule function 1 (rules_common_set1).
#include "rules/common/common_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_common_set1(ScanState*, DetectionList*) { return STATUS_OK; }
