// Allocation of the script-scan checkpoints.
#include "html/script_memo.h"

// Allocates the checkpoint array zeroed, so that every point starts empty, and frees it again.
HtmlScriptMemo* html_script_memo_create(u64 input_length, const HostServices* services) {
    // The extra block covers the position at the very end: 1000 bytes give 3 + 1 = 4 blocks.
    const u64 blocks = (input_length >> HTML_MEMO_BLOCK_SHIFT) + 1;
    // This bound also keeps the cast to u32 below lossless.
    if (blocks * HTML_MEMO_KEYS * sizeof(HtmlMemoPoint) > 0x7FFFFFFFu) return nullptr;
    auto* memo =
        static_cast<HtmlScriptMemo*>(host_alloc_zeroed(1, sizeof(HtmlScriptMemo), services));
    if (!memo) return nullptr;
    memo->points = static_cast<HtmlMemoPoint*>(host_alloc_zeroed(
        static_cast<u32>(blocks * HTML_MEMO_KEYS), sizeof(HtmlMemoPoint), services));
    if (!memo->points) {
        host_free(memo, services);
        return nullptr;
    }
    memo->blocks = static_cast<u32>(blocks);
    return memo;
}

void html_script_memo_destroy(HtmlScriptMemo* memo, const HostServices* services) {
    if (!memo) return;
    host_free(memo->points, services);
    host_free(memo, services);
}
