// Named character references: {name, length, character code}.
#include "html/html_tables.h"

const HtmlKeywordRow html_entity_table[] = {
    {"quot", 4, 34},
    {"amp", 3, 38},
    {"apos", 4, 39},
    {"lt", 2, 60},
    {"gt", 2, 62},
    {nullptr, 0, 0},
};
