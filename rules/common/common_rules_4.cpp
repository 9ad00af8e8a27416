// Common rule function 4 (rules_common_set4).
#include "rules/common/common_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_common_set4(ScanState*, DetectionList*) { return STATUS_OK; }
