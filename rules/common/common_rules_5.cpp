// Common rule function 5 (rules_common_set5).
#include "rules/common/common_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_common_set5(ScanState*, DetectionList*) { return STATUS_OK; }
