// Common rule function 6, second half (rules_common_set6_rest).
#include "rules/common/common_rules_6_rest.h"

// Its rules are added on their own; until then it reports nothing more.
Status rules_common_set6_rest(RuleContext& r, const Set6Counts&) { return r.status; }
