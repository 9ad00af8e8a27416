// Script languages, tried in this order as prefixes of the language value: {name, length, id}.
#include "html/html_tables.h"

const HtmlKeywordRow html_script_language_table[] = {
    {"javascript", 10, 2},
    {"vbscript.encode", 15, 6},
    {"vbscript", 8, 3},
    {"vbs", 3, 4},
    {"jscript.encode", 14, 5},
    {nullptr, 0, 0},
};
