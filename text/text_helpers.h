// Small text routines shared by the rule sets, the classifier and the parsers: number parsing,
// comparisons, quoted-string searches, class skipping and parsers of a few script fragments. They
// work on byte ranges, report no status and never allocate (text_resolve_concat_operands searches
// through the host).
#pragma once

#include "module/host_services.h"
#include "module/types.h"

struct WordMatcher;

// Options of a command line with '-' options (cleared by the parser).
struct CommandLineOptions {
    u32 option1_value;     // 4 once the kind-1 option with its expected value was seen
    u32 option3_value;     // 2 or 3 by the kind-3 option's value
    u8 option4_seen;
    u8 option5_seen;
    const u8* argument;    // argument of the kind-2 option
    i32 argument_length;
    u16 option_count;
};
LAYOUT_ASSERT(sizeof(CommandLineOptions) == 24);

enum : u8 { CALL_ARG_NAME = 1, CALL_ARG_STRING = 2 };

// Up to three arguments of a call (cleared by the parser).
struct CallArguments {
    ByteSpan argument[3];
    u8 kind[3];
    i32 count;
};
LAYOUT_ASSERT(sizeof(CallArguments) == 32);

// One operand of a '+' concatenation.
struct ConcatOperand {
    const u8* text;
    i32 length;
    i32 is_literal;  // 1: content of a string literal; 0: a name
};
LAYOUT_ASSERT(sizeof(ConcatOperand) == 12);

enum : i32 { SKIP_BLANKS = 0, SKIP_NAME_CHARS = 1 };

u32 text_parse_uint(const u8* text, i32 length, i32 base);
u8* text_reverse_copy(u32 count, const u8* source, u32 destination_size, u8* destination);
i32 text_compare_prefix(const ByteSpan* a, const ByteSpan* b, i32 count);
const u8* text_find_quoted(const u8* begin, const u8* end, i32* out_length);
bool text_is_assigned_literal(const u8* position, const u8* lower_bound);
const u8* text_skip_class(const u8* from, const u8* end, i32 mode);
bool text_first_name_token(const u8* text, i32 length, ByteSpan* out);
bool text_first_identifier(const u8* text, i32 length, ByteSpan* out);
i32 text_index_of_byte(const u8* data, i32 length, u8 byte);
i32 text_skip_control_and_blanks(const u8* text, i32 length);
i32 text_next_line_offset(const u8* text, i32 length);
// length 0: `text` is NUL-terminated and its length is measured.
bool text_span_equals(const ByteSpan* span, const void* text, i32 length);
i32 text_count_numeric_operations(const u8* text, i32 length);
bool text_parse_name_equals_quoted(const u8* begin, const u8* end, ByteSpan* name, ByteSpan* value);
bool text_is_s_call_with_literal(const u8* text, i32 length, const WordMatcher* matcher);
bool text_parse_command_options(const u8* text, i32 length, CommandLineOptions* out);
bool text_parse_call_arguments(const u8* text, i32 length, CallArguments* out);
i32 text_split_concat_operands(const u8* begin, const u8* end, ConcatOperand* operands,
                               i32 maximum);
void text_resolve_concat_operands(const u8* begin, const u8* end, ConcatOperand* operands,
                                  i32 count, const HostServices* services);
i32 text_join_literal_operands(const ConcatOperand* operands, i32 count, u8* output,
                               i32 output_size);
