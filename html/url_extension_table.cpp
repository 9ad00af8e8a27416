// File extensions of URL paths: {name, length, id}.
#include "html/html_tables.h"

const HtmlKeywordRow html_url_extension_table[] = {
    {"htm", 3, 1},
    {"html", 4, 2},
    {"php", 3, 3},
    {"js", 2, 4},
    {"asp", 3, 5},
    {nullptr, 0, 0},
};
