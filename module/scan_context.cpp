// The scan context: built once per scanned object; its notification slots and the decoding of an
// encoded script into a host file.
#include <cstring>

#include "html/html_document.h"
#include "module/model_binding.h"
#include "module/module_interface.h"
#include "module/scan_input.h"
#include "text/script_encoder.h"
#include "text/word_index.h"

// Sets up and tears down the record that carries one object through a scan, delivers its
// notifications, and decodes an encoded script on request. Creation clones the host services first
// and allocates every part through that clone, so destruction frees through the same clone and
// releases it last. Notifications use slot 1 alone and hand the scan itself to the callback as
// owner. Decoding relies on an earlier scan_run, which leaves the content type in
// last_content_type; for a type other than 6 it writes nothing and still succeeds.
Status scan_callback_create(NotifyCallback** out, ScanContext* owner, const HostServices* services) {
    if (!out || !owner || !services) return STATUS_BAD_ARGUMENT;
    auto* rec = static_cast<NotifyCallback*>(host_alloc_zeroed(1, sizeof(NotifyCallback), services));
    if (!rec) return STATUS_NO_MEMORY;
    rec->owner = owner;
    *out = rec;
    return STATUS_OK;
}

Status scan_callback_destroy(NotifyCallback* record, const HostServices* services) {
    if (!record || !services) return STATUS_BAD_ARGUMENT;
    host_free(record, services);
    return STATUS_OK;
}

Status scan_callback_set(NotifyCallback* record, u32 slot, NotifyFn fn, void* user_data) {
    // A null function is refused, so scan_callback_clear is the way to empty the slot. Setting the
    // slot again replaces the earlier function and its user data.
    if (!record || slot != 1 || !fn) return STATUS_BAD_ARGUMENT;
    record->slot[1] = {fn, user_data};
    return STATUS_OK;
}

Status scan_callback_clear(NotifyCallback* record, u32 slot) {
    if (!record || slot != 1) return STATUS_BAD_ARGUMENT;
    record->slot[1] = {nullptr, nullptr};
    return STATUS_OK;
}

Status scan_callback_notify(NotifyCallback* record, u32 slot, const NotifyEvent* event) {
    if (!record || !event || slot != 1) return STATUS_BAD_ARGUMENT;
    // An empty slot counts as success, so scan_run can notify without knowing whether a callback
    // was set.
    if (record->slot[1].function)
        record->slot[1].function(1, record->owner, event, record->slot[1].user_data);
    return STATUS_OK;
}

Status scan_context_create(ModuleInstance* instance, HostHandle file, u32 size_low, u32 size_high,
                           const u16* name, ScanContext** out, const HostServices* services) {
    if (!instance || !file || !out || !services) return STATUS_BAD_ARGUMENT;
    HostServices* clone = nullptr;
    Status st = host_services_clone(&clone, services);
    if (status_failed(st)) return st;
    auto* scan = static_cast<ScanContext*>(host_alloc_zeroed(1, sizeof(ScanContext), clone));
    if (!scan) {
        // There is no scan record yet for scan_context_destroy to work on, so the clone is
        // released by hand.
        host_services_release(clone);
        return STATUS_NO_MEMORY;
    }
    scan->instance = instance;
    // Must be set before the first step that can fail: scan_context_destroy refuses a record
    // without services, and the cleanup below would then free nothing.
    scan->services = clone;
    st = scan_callback_create(&scan->notify, scan, clone);
    // Each step runs only if those before it succeeded. The word index has to precede the input,
    // which is given a pointer to it and refuses null.
    if (!status_failed(st)) st = wordidx_create(&scan->word_index, instance->matcher, clone);
    if (!status_failed(st))
        st = scaninput_create(&scan->input, file, name, size_low, scan->word_index, clone);
    if (!status_failed(st)) {
        scan->pool = host_pool_create(0x20000, 0x10000, 1, clone);
        if (!scan->pool) st = STATUS_NO_MEMORY;
    }
    if (!status_failed(st)) st = findings_create(&scan->findings, instance->disabled_ids, clone);
    if (!status_failed(st))
        st = html_document_create(&scan->document, instance->name_tables, clone);
    if (!status_failed(st)) st = model_context_clone(&scan->model, instance->model, clone);
    if (!status_failed(st)) st = opts_create(&scan->options, clone);
    // The record was zeroed, so scan_context_destroy can tell by the null pointers which parts
    // were never built.
    if (status_failed(st)) {
        scan_context_destroy(scan);
        return st;
    }
    // The handle is only borrowed: scan_context_destroy does not close it.
    scan->file = file;
    scan->size_low = size_low;
    scan->size_high = size_high;
    *out = scan;
    return STATUS_OK;
}

Status scan_context_destroy(ScanContext* scan) {
    if (!scan || !scan->services) return STATUS_BAD_ARGUMENT;
    // Kept in a local because the record is freed before the clone is released.
    HostServices* s = scan->services;
    // The input still points to the index at this moment, but scaninput_destroy does not follow
    // that pointer, so the index may go first.
    if (scan->word_index) wordidx_destroy(scan->word_index, s);
    if (scan->working_buffer.data) host_free(scan->working_buffer.data, s);
    if (scan->document) html_document_destroy(scan->document, s);
    if (scan->notify) scan_callback_destroy(scan->notify, s);
    if (scan->input) scaninput_destroy(scan->input, s);
    if (scan->findings) findings_destroy(scan->findings, s);
    if (scan->model) host_free(scan->model, s);  // only the record is the scan's
    if (scan->options) opts_destroy(scan->options, s);
    if (scan->pool) host_pool_destroy(scan->pool, s);
    host_free(scan, s);
    host_services_release(s);
    return STATUS_OK;
}

Status scan_decode_encoded_to_file(ScanContext* scan, u32 /*ignored*/, HostHandle output) {
    if (!scan || !scan->services || !output) return STATUS_BAD_ARGUMENT;
    if (scan->last_content_type != 6) return STATUS_OK;
    const HostServices* s = scan->services;
    // The scan input reads through this same handle and moves its position, so decoding has to
    // seek back to the start.
    if (host_seek(scan->file, 0, 0, 0, s) != 0) return STATUS_READ_FAILED;

    constexpr u32 kInput = 0x10000, kOutput = 0x8000;
    // Reads fill at most kInput bytes, so the extra last byte stays 0 and the zero test at in_pos
    // also stops at the end of a full chunk.
    auto* in = static_cast<u8*>(host_alloc_zeroed(1, kInput + 1, s));
    auto* outbuf = static_cast<u8*>(host_alloc_zeroed(1, kOutput + 1, s));
    ScriptDecoder* dec = nullptr;
    Status st = (in && outbuf) ? screnc_create(&dec, s) : STATUS_NO_MEMORY;
    if (!status_failed(st)) {
        dec->in = in;
        dec->in_size = kInput;
        dec->in_pos = 0;
        dec->out = outbuf;
        dec->out_capacity = kOutput;
        dec->out_length = 0;
        // Counts the bytes still to be read. An object of 0x18000 bytes takes two reads: 0x10000
        // leaves 0x8000, the second read leaves 0, and the next zero byte at in_pos starts the
        // final flush.
        u32 remaining = scan->size_low;
        // The "nothing was decoded" tests compare the output with the input from the object's
        // start: they apply only while nothing has been written and the first chunk is read.
        // Later output that equals its input is plain text after decoded blocks.
        u64 written = 0;
        u32 chunks = 0;
        auto from_start = [&] { return written == 0 && chunks == 1; };
        // A short write counts as failure, and written grows only after a complete one.
        auto write = [&](u32 n) {
            if (host_write(outbuf, 1, n, output, s) != n) return false;
            written += n;
            return true;
        };
        for (;;) {
            u32 pos = dec->in_pos;
            u32 out_len = dec->out_length;
            if (remaining == 0 && in[pos] == 0) {
                // All input consumed: hand out the marker bytes a search still holds, flushing
                // the output whenever it is full.
                while (screnc_finish(dec, s) > 0 && static_cast<u32>(dec->out_length) == kOutput) {
                    if (!write(kOutput)) {
                        st = STATUS_WRITE_FAILED;
                        break;
                    }
                    dec->out_length = 0;
                }
                // The break above left only the flushing loop; this one leaves the decoding loop
                // too.
                if (st == STATUS_WRITE_FAILED) break;
                out_len = static_cast<u32>(dec->out_length);
                // An empty remainder is an error only if nothing was written earlier. After full
                // blocks it just means that the output ended on a multiple of 0x8000.
                if (out_len == 0) {
                    if (written == 0) st = STATUS_OUT_OF_RANGE;
                } else if (from_start() && out_len == pos && pos > 0 &&
                           std::memcmp(outbuf, in, pos - 1) == 0) {
                    st = STATUS_OUT_OF_RANGE;  // nothing was decoded
                } else if (!write(out_len)) {
                    st = STATUS_WRITE_FAILED;
                }
                break;
            }
            if (in[pos] == 0) {
                // Cleared before each read so that a short chunk is followed by zeros; otherwise
                // bytes of the previous chunk would be decoded again.
                std::memset(in, 0, kInput + 1);
                u32 got = host_read(in, 1, kInput, scan->file, s);
                if (got == 0) {
                    st = STATUS_READ_FAILED;
                    break;
                }
                chunks++;
                // Clamped at 0, since the file may hold more than size_low announced and the
                // unsigned count would wrap.
                remaining = got > remaining ? 0 : remaining - got;
                dec->in_pos = 0;
                continue;
            }
            // A full buffer is emptied before the next step so that the decoder has room. If the
            // first 0x8000 bytes merely repeat the input, the function ends before its first write
            // and the output file gets nothing.
            if (out_len == kOutput) {
                if (from_start() && pos == kOutput && std::memcmp(outbuf, in, kOutput - 1) == 0) {
                    st = STATUS_OUT_OF_RANGE;
                    break;
                }
                if (!write(kOutput)) {
                    st = STATUS_WRITE_FAILED;
                    break;
                }
                dec->out_length = 0;
            }
            st = screnc_step(dec, s);
            if (status_failed(st)) break;
        }
    }
    if (dec) screnc_destroy(dec, s);
    host_free(in, s);
    host_free(outbuf, s);
    return st;
}
