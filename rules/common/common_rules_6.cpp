// Common rule function 6 (rules_common_set6).
#include "rules/common/common_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_common_set6(ScanState*, DetectionList*) { return STATUS_OK; }
