// HTML rule set B (rules_html_set2): the second rule function of the HTML rule set.
#include "rules/html_pdf/html_rules.h"

// Its rules are added on their own; until then it reports nothing.
Status rules_html_set2(ScanState*, DetectionList*) { return STATUS_OK; }
