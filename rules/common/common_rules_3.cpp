// Common rule function 3 (rules_common_set3).
#include "rules/common/common_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_common_set3(ScanState*, DetectionList*) { return STATUS_OK; }
