// Script-language guess over a normalised text: a prefix test, then word statistics of word-index
// stream 1, the first script start and a closing vote.
#pragma once

#include "module/host_services.h"

struct WordIndex;

// Language codes (the content types they become).
enum : i32 {
    LANG_UNDECIDED = 0,
    LANG_MARKUP = 1,
    LANG_JAVASCRIPT = 2,
    LANG_VBSCRIPT = 3,
    LANG_ENCODED = 6,
    LANG_OTHER = 7,
    LANG_NOT_SCRIPT = 9,
    // Not a language: the text could not be indexed for want of memory.
    LANG_NO_MEMORY = -2,
};

// A language code, or LANG_NO_MEMORY when indexing the text ran out of memory.
i32 classify_script_language(const ByteSpan* text, WordIndex* index, const HostServices* services);
i32 classify_early_language(const ByteSpan* text);
i32 classify_first_script_start(const ByteSpan* text, WordIndex* index);
i32 classify_language_vote(const ByteSpan* text, WordIndex* index);
