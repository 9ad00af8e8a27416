// Quick script extraction. Placeholder until the dictionary marker tests are available: the output
// is an empty working text.
#include "html/script_extract.h"

Status html_extract_script_blocks(const ByteSpan* input, ByteSpan* output) {
    if (output) {
        if (output->data) output->data[0] = 0;
        output->length = 0;
    }
    return STATUS_OK;
}
