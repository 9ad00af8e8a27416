// Debugging aid: prints the token stream and the syntax tree (kinds and ranges) as text, so tests
// can compare whole trees with expected text.
#pragma once

#include <string>

#include "js/js_parser.h"

// The short name of a node kind ("Identifier", "BinaryChain", ...); "?" for an unknown value.
const char* js_kind_name(u32 kind);
const char* js_token_type_name(i32 type);

// One line per token: "<type> <start>-<end> <text>", scanned with a fresh lexer state over the
// source; a lexer error ends the dump with "error <code> at <offset>".
std::string js_dump_tokens(const u8* source, u32 length);

// One line per node, indented by two spaces per level: "<Kind> <start>-<end>" followed by the
// node's text (identifiers, literals), operator or property kind where it has one.
std::string js_dump_tree(const JsNode* node);
