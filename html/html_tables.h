// HTML name tables: the static tag, attribute and keyword tables, and the two name hashes built once
// per module instance to find a tag or attribute row by its (lower-case) name.
#pragma once

#include "module/host_services.h"

struct HtmlDocument;
struct HtmlNode;
struct HtmlAttribute;

// An attribute handler; the handler of a row is also the attribute's kind.
using HtmlAttributeHandler = Status (*)(HtmlDocument* document, HtmlNode* element,
                                        HtmlAttribute* attribute);

enum : u32 {
    HTML_TAG_FLAG_EMPTY = 0x1,  // the element has no content
};

enum : i32 {
    HTML_TAG_ID_COUNT = 144,        // tag ids 0..143 (there is no id 17)
    HTML_TAG_TABLE_ROWS = 143,
    HTML_ATTRIBUTE_ID_COUNT = 264,  // attribute ids 0..263, equal to the row numbers
    HTML_NAME_BUCKETS = 178,
};

// Tag ids the parser itself needs.
enum : i32 {
    HTML_TAG_UNKNOWN = 0,
    HTML_TAG_HR = 46,
    HTML_TAG_IFRAME = 49,
    HTML_TAG_SCRIPT = 91,
    HTML_TAG_STYLE = 100,
    HTML_TAG_TITLE = 110,
    HTML_TAG_XFA_SCRIPT = 143,
};

// Attribute ids the parser itself needs.
enum : i32 {
    HTML_ATTR_UNKNOWN = 0,
    HTML_ATTR_ACTION = 5,
    HTML_ATTR_HEIGHT = 57,
    HTML_ATTR_HREF = 58,
    HTML_ATTR_LANGUAGE = 67,
    HTML_ATTR_SRC = 133,
    HTML_ATTR_STYLE = 136,
    HTML_ATTR_WIDTH = 151,
};

// Script language ids.
enum : i32 {
    HTML_LANGUAGE_NONE = 1,  // not given or not recognised
    HTML_LANGUAGE_JAVASCRIPT = 2,
    HTML_LANGUAGE_VBSCRIPT = 3,
    HTML_LANGUAGE_VBS = 4,
    HTML_LANGUAGE_JSCRIPT_ENCODE = 5,
    HTML_LANGUAGE_VBSCRIPT_ENCODE = 6,
};

// URL scheme id of a value that holds no colon.
enum : i32 { HTML_SCHEME_NO_COLON = 27 };

struct HtmlTagRow {
    i32 id;
    const char* name;
    i32 name_length;
    u32 flags;
};

struct HtmlAttributeRow {
    i32 id;
    const char* name;
    i32 name_length;
    HtmlAttributeHandler handler;  // null for most rows
};

// Keyword tables end with a row whose name is null.
struct HtmlKeywordRow {
    const char* name;
    i32 name_length;
    i32 id;
};

// One entry of a bucket chain: the row with its name, and the next entry.
struct HtmlNameEntry {
    const void* row;
    const char* name;
    i32 name_length;
    HtmlNameEntry* next;
};

struct HtmlNameTables {
    HtmlNameEntry** tag_hash;        // HTML_NAME_BUCKETS heads
    HtmlNameEntry** attribute_hash;  // HTML_NAME_BUCKETS heads
};

extern const HtmlTagRow html_tag_table[HTML_TAG_TABLE_ROWS];
extern const HtmlAttributeRow html_attribute_table[HTML_ATTRIBUTE_ID_COUNT];
extern const HtmlKeywordRow html_entity_table[];
extern const HtmlKeywordRow html_script_language_table[];
extern const HtmlKeywordRow html_url_scheme_table[];
extern const HtmlKeywordRow html_url_extension_table[];
extern const HtmlKeywordRow html_url_tld_table[];

Status html_tables_create(HtmlNameTables** out, const HostServices* services);
Status html_tables_destroy(HtmlNameTables* tables, const HostServices* services);

// Bucket index 0..177 of a name.
u32 html_name_hash(const u8* name, i32 length);
// Exact lookup in one hash; the row, or null (also for a length of 0).
const void* html_name_lookup(HtmlNameEntry* const* hash, const u8* name, i32 length);
const HtmlTagRow* html_tag_lookup(const HtmlNameTables* tables, const u8* name, i32 length);
// Finds row 0 for "unknown!"; callers treat row 0 as unknown.
const HtmlAttributeRow* html_attribute_lookup(const HtmlNameTables* tables, const u8* name,
                                              i32 length);
