// The HTML document: the elements of known tags in document order and per tag, the text after each
// start tag, element attributes, the script records and the URL attributes. Not a tree; all text
// stays in the lexer buffer.
//
// Memory. The HtmlDocument record, the lexer with its buffer, the input cursor and the per-word URL
// answers are host blocks. Every other record the document makes comes from its RecordPool
// (`records`): the nodes, the attributes, their decode events, the script records and every
// PtrList with its nodes (the script list, the URL-attribute list, each node's attribute list and
// each attribute's event list). Each such record notes its pool (`pool`, null for a record made
// with host blocks by html_node_create and its kin), all start zero-filled, and a record freed
// before the document (a discarded token, a taken-back script) goes back to the pool's free list
// for the next record of its size. The host pool is made by the first record. html_document_destroy
// frees the URL analyses (host blocks) and any host-made record linked in, then drops the whole
// pool in one host_pool_destroy, without giving back its records one by one.
#pragma once

#include "html/html_attribute.h"
#include "html/html_lexer.h"
#include "html/html_tables.h"
#include "html/script_extract.h"
#include "text/ptr_list.h"
#include "text/record_pool.h"

struct HtmlNode {
    HtmlNode* prev;           // previous element in document order
    HtmlNode* next;           // next element; for a child text node, its next sibling
    HtmlNode* prev_same_tag;
    HtmlNode* next_same_tag;
    HtmlNode* parent;         // for a child text node: its element
    HtmlNode* first_child;
    PtrList* attributes;      // HtmlAttribute*, in reading order (owned)
    const HtmlTagRow* tag;    // null for unknown tags and all other node types
    HtmlSpan name;            // tags: the tag name; processing instructions: the target
    HtmlSpan text;
    i32 type;
    i32 width;                // caches of the document queries
    i32 height;
    u8 hidden_by_style;
    u8 width_known;
    u8 height_known;
    u8 hidden_known;
    HtmlNode* last_child;     // end of the child chain, for appending in constant time
    RecordPool* pool;         // the document pool the node came from; null: a host block
};

struct HtmlScript {
    HtmlNode* owner;  // the script start tag, or the element bearing the attribute
    HtmlSpan text;
    i32 language;     // 1..6; 1 on creation
    RecordPool* pool; // the document pool the record came from; null: a host block
};

struct HtmlDocument {
    HtmlNameTables* tables;  // shared, not owned
    HtmlNode* first;
    HtmlNode* last;
    i32 element_count;
    HtmlNode* tag_first[HTML_TAG_ID_COUNT];
    HtmlNode* tag_last[HTML_TAG_ID_COUNT];
    i32 tag_count[HTML_TAG_ID_COUNT];
    HtmlLexer* lexer;
    HtmlInputCursor* cursor;
    const HostServices* services;
    PtrList* scripts;           // HtmlScript*, in creation order (owned, with the records)
    PtrListNode* script_cursor;
    i32 script_length;          // sum of the text lengths of all script records
    PtrList* url_attributes;    // HtmlAttribute* (the list owns its nodes, not the attributes)
    u8 built;
    u8 url_domains_scanned;     // the domain-sharing answers of the listed URLs have been made
    u8* url_word_answers;       // per dictionary-1 word: 0 not asked yet, 1 absent, 2 in a URL
    RecordPool records;         // nodes, attributes, events, scripts and lists (owned)
};

Status html_document_create(HtmlDocument** out, HtmlNameTables* tables,
                            const HostServices* services);
Status html_document_destroy(HtmlDocument* document, const HostServices* services);
Status html_document_build(HtmlDocument* document, const ByteSpan* text);
// Replaces the buffer by the concatenation of all script texts; false on a null argument, a
// memory failure or an overrun.
bool html_document_join_scripts(HtmlDocument* document, ByteSpan* buffer,
                                const HostServices* services);

Status html_node_create(HtmlNode** out, const HostServices* services);
// A node carved from the document's pool, as html_node_create makes it.
Status html_document_node_create(HtmlDocument* document, HtmlNode** out);
// Frees the node, every node after it through its next link, their children and attributes.
void html_node_free_chain(HtmlNode* node, const HostServices* services);
// The same, except that records of the vanishing pool are left to it: only what they hold outside
// it (URL analyses, host-made records) is freed. For a pool about to be finished.
void html_node_drop_chain(HtmlNode* node, const HostServices* services, RecordPool* vanishing);
void html_node_append_child(HtmlNode* parent, HtmlNode* child);

Status html_script_create(HtmlScript** out, HtmlNode* owner, const HtmlSpan* text,
                          const HostServices* services);
// A script record carved from the document's pool, as html_script_create makes it.
Status html_document_script_create(HtmlDocument* document, HtmlScript** out, HtmlNode* owner,
                                   const HtmlSpan* text);
// Frees a script record, pooled or not (not its owner or text); nothing for null arguments.
void html_script_destroy(HtmlScript* script, const HostServices* services);
void html_script_set_language(HtmlDocument* document, HtmlScript* script,
                              HtmlAttribute* language);
// Adds the script's length to the total and appends it to the script list.
Status html_document_add_script(HtmlDocument* document, HtmlScript* script);
