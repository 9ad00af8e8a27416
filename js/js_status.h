// Internal statuses of the JavaScript parser and its syntax-error codes. Only js_parser_parse and
// js_parser_build_model turn the statuses into module statuses (0 or STATUS_PARSE_FAILED).
#pragma once

#include "module/types.h"

enum : Status {
    JS_STATUS_NOT_APPLICABLE = 0x10000000,  // an operation did not apply
    JS_STATUS_SYNTAX_ERROR = 0x10000001,    // a syntax error, or a nesting or repetition limit
    JS_STATUS_NO_MEMORY = 0x10000002,       // a pool allocation failed
    JS_STATUS_WRONG_START = 0x10000003,     // a scanner called on a byte that cannot start its token
    JS_STATUS_BAD_STATE = 0x10000004,       // null argument or unusable parser
    JS_STATUS_NO_LIST = 0x10000005,         // a list or a cell could not be allocated
    JS_STATUS_NO_NODE = 0x10000006,         // a node could not be allocated
    JS_STATUS_NO_NAME_SET = 0x10000007,     // a temporary name set could not be made
    JS_STATUS_PARSE_FAILED = STATUS_PARSE_FAILED,
};

// The statuses of an allocation that failed (a pool, a list, a node or a name set).
inline bool js_status_is_memory(Status s) {
    return s == JS_STATUS_NO_MEMORY || s == JS_STATUS_NO_LIST || s == JS_STATUS_NO_NODE ||
           s == JS_STATUS_NO_NAME_SET;
}

// Syntax-error codes (the numbers not listed are never raised).
enum : i32 {
    JS_ERR_NONE = 0,
    JS_ERR_UNEXPECTED_TOKEN = 1,
    JS_ERR_UNEXPECTED_NUMBER = 2,
    JS_ERR_UNEXPECTED_STRING = 3,
    JS_ERR_UNEXPECTED_IDENTIFIER = 4,
    JS_ERR_UNEXPECTED_END = 6,
    JS_ERR_NEWLINE_AFTER_THROW = 7,
    JS_ERR_UNTERMINATED_REGEXP = 9,
    JS_ERR_INVALID_ASSIGN_TARGET = 10,
    JS_ERR_INVALID_FOR_IN_TARGET = 11,
    JS_ERR_MULTIPLE_DEFAULTS = 12,
    JS_ERR_NO_CATCH_OR_FINALLY = 13,
    JS_ERR_UNKNOWN_LABEL = 14,
    JS_ERR_LABEL_REDECLARED = 15,
    JS_ERR_ILLEGAL_CONTINUE = 16,
    JS_ERR_ILLEGAL_BREAK = 17,
    JS_ERR_ILLEGAL_RETURN = 18,
    JS_ERR_ACCESSOR_DATA_PROPERTY = 28,
    JS_ERR_ACCESSOR_GET_SET = 29,
};
