// HTML rule set A (rules_html_set1): the first rule function of the HTML rule set.
#include "rules/html_pdf/html_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_html_set1(ScanState*, DetectionList*) { return STATUS_OK; }
