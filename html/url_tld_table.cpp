// Top-level domains, tried in this order as proper suffixes of the host: {name, length, id}.
#include "html/html_tables.h"

const HtmlKeywordRow html_url_tld_table[] = {
    {".com.cn", 7, 1},
    {".com.au", 7, 2},
    {".info", 5, 8},
    {".de", 3, 5},
    {".pl", 3, 4},
    {".cn", 3, 3},
    {".hk", 3, 6},
    {".ph", 3, 7},
    {nullptr, 0, 0},
};
