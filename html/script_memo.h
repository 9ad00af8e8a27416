// Checkpoints of script-content scans that ran to the end of the input.
//
// A script scan that meets a quoted end tag of its element and then runs to the end of the input
// is cut back to that end tag, and the rest of the input is read again. A crafted text can make
// every later script do the same, so that each one scans to the end: quadratic work. The scan is
// deterministic: from a point where its state (sub-state, literal delimiter, element kind and the
// buffer bytes its tests look at) is the same as another scan's at the same input position, it
// does exactly what that scan did. So scans record such points, and a later scan that already holds
// a quoted end tag and reaches a point recorded by a scan that ran to the end knows it will run to
// the end too, and is cut at once.
//
// A point is recorded only where the last buffered byte is a plain byte (no test looks further
// back then) and the only-white flags are clear (they can no longer change). Each 256-byte block of
// the input holds one point per state key: the first one a scan reached in that block. Points
// inside comments count only once their scan is known to have ended inside that same comment.
#pragma once

#include "module/host_services.h"

enum : u32 {
    HTML_MEMO_BLOCK_SHIFT = 8,
    HTML_MEMO_KEYS = 24,  // 3 sub-states x 4 delimiters x 2 element kinds
};

struct HtmlMemoPoint {
    u32 position_plus_1;  // 0: empty
    u32 serial : 31;      // the scan that recorded it
    u32 valid : 1;
};

struct HtmlScriptMemo {
    u32 blocks;
    HtmlMemoPoint* points;  // blocks x HTML_MEMO_KEYS
};

// Null without memory: the memo only saves work.
HtmlScriptMemo* html_script_memo_create(u64 input_length, const HostServices* services);
void html_script_memo_destroy(HtmlScriptMemo* memo, const HostServices* services);

inline HtmlMemoPoint* html_script_memo_point(HtmlScriptMemo* memo, u64 position, u32 key) {
    u64 block = position >> HTML_MEMO_BLOCK_SHIFT;
    if (!memo || block >= memo->blocks || key >= HTML_MEMO_KEYS) return nullptr;
    return &memo->points[block * HTML_MEMO_KEYS + key];
}
