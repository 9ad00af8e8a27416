// The encoded-script decoder fed in chunks whose size the first byte chooses, the way the decode
// entry feeds it: each chunk is NUL-terminated and the output is flushed when full.
#include "fuzz/fuzz_common.h"
#include "text/script_encoder.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static FuzzHost fh;
    if (size < 1) return 0;
    const size_t chunk = 1 + data[0] * 4u;
    ++data;
    --size;
    u64 before = fh.live();
    ScriptDecoder* dec = nullptr;
    if (screnc_create(&dec, fh.services) != 0) return 0;
    std::vector<u8> in(chunk + 1), out(64 + 4);
    dec->out = out.data();
    dec->out_capacity = 64;
    dec->out_length = 0;
    for (size_t at = 0; at < size;) {
        size_t n = size - at < chunk ? size - at : chunk;
        std::memset(in.data(), 0, in.size());
        std::memcpy(in.data(), data + at, n);
        at += n;
        dec->in = in.data();
        dec->in_size = static_cast<u32>(chunk);
        dec->in_pos = 0;
        bool failed = false;
        while (dec->in[dec->in_pos] != 0) {
            if (dec->out_length >= 64) dec->out_length = 0;
            if (status_failed(screnc_step(dec, fh.services))) {
                failed = true;
                break;
            }
            if (dec->in_pos > chunk || dec->out_length > 64) std::abort();
        }
        if (failed) break;
    }
    screnc_destroy(dec, fh.services);
    fuzz_check_balance(fh, before);
    return 0;
}
