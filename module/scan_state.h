// ScanState: the per-scan record handed to every stage and rule set.
#pragma once

#include "module/findings.h"
#include "module/features.h"
#include "module/host_services.h"
#include "module/options.h"

struct WordMatcher;
struct WordIndex;
struct HtmlDocument;
struct HtmlNameTables;
struct JsParser;
struct JsScriptModel;
struct WordTable;
struct NotifyCallback;

// Byte counts of the working text before clean-up.
struct ByteHistogram {
    i32 count[256];
};

// 53 counters of short punctuation patterns, filled on first use.
struct PunctuationPatternCounts {
    i32 count[53];
};

struct ScanState {
    HostHandle file;
    u32 object_size;
    SignatureCode signature;
    ByteSpan* scan_text;
    ByteSpan* working_text;
    i32 working_length_at_start;
    i32 content_type;
    HostServices* services;
    WordMatcher* matcher;
    WordIndex* word_index;
    HostPool scan_pool;
    NotifyCallback* notify;
    ByteHistogram histogram;
    i32 length_before_cleanup;
    HtmlDocument* document;
    HtmlNameTables* name_tables;
    JsParser* js_parser;
    WordTable* word_table;
    JsScriptModel* js_model;
    ByteSpan* raw_text;
    FeatureSet* features;
    u32 container_value;
    PunctuationPatternCounts* punctuation;
    u8 counts_filled;
    i32 subtype;
    ScanOptions* options;
    // A failure met where only a number can be answered (the model's callbacks); the scan ends
    // with it.
    Status callback_failure;
};

// Content types of the classifier.
enum ContentType : i32 {
    CONTENT_NONE = 0,
    CONTENT_HTML = 1,
    CONTENT_JAVASCRIPT = 2,
    CONTENT_VBSCRIPT = 3,
    CONTENT_PDF_FORM = 4,
    CONTENT_PDF_SCRIPT = 5,
    CONTENT_ENCODED_SCRIPT = 6,
    CONTENT_OTHER_SCRIPT = 7,
    CONTENT_XML_PART = 8,
    CONTENT_PDF_LINK = 10,
    CONTENT_PDF_IMAGE = 12,
    CONTENT_PDF_DOCUMENT = 13,
};

enum ContentSubtype : i32 { SUBTYPE_NONE = 0, SUBTYPE_PLAIN_DATA = 1, SUBTYPE_KNOWN_LIBRARY = 2 };

// A rule function and a rule-set table (null-padded, run in order).
using RuleSetFn = Status (*)(ScanState* state, DetectionList* list);
using RuleSetTable = const RuleSetFn*;
