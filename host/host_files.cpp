// The host's file handles: an object's bytes (in memory or a real file) and output collectors.
#include <algorithm>
#include <cstring>

#include "host/host_state.h"

namespace {

// The host must not be null, since a bad handle is reported to it; the operation name only serves
// that message.
HostFile* file_from(TestHost* host, HostHandle handle, const char* operation) {
    auto* file = static_cast<HostFile*>(handle);
    if (!file || file->magic != FILE_MAGIC) {
        host_protocol_error(host, std::string(operation) + ": not a file handle");
        return nullptr;
    }
    return file;
}

// Returns 0 for success and 1 for failure. A short read is a success, and so is a read at the end
// of the data, which gives a count of 0; sys_write treats a short count as a failure.
u32 sys_read(HostInterface* iface, HostContext ctx, HostHandle handle, void* buffer, u32 size,
             u32 zero_word, u64* done) {
    TestHost* host = host_from_interface(iface);
    // Cleared before any check, so that every later return without data leaves a count of 0.
    if (done) *done = 0;
    if (!host) return 1;
    host_node_from(host, ctx, "read");
    if (zero_word != 0) host_protocol_error(host, "read: non-zero word after the size");
    if (!done || (!buffer && size)) {
        host_protocol_error(host, "read: null buffer or count");
        return 1;
    }
    HostFile* file = file_from(host, handle, "read");
    if (!file) return 1;
    if (file->kind == FileKind::Output) {
        host_protocol_error(host, "read: output handle");
        return 1;
    }
    TestObject* o = file->object;
    // The count starts at 1 and includes reads that fail below or find no data. With
    // fail_reads_from at 3, calls 1 and 2 go on and every call from the third fails; 0 turns this
    // off.
    u32 call = o->read_calls.fetch_add(1) + 1;
    u32 fail_from = o->fail_reads_from.load();
    if (fail_from && call >= fail_from) return 1;
    // A position at or past the end gives 0 instead of wrapping around. With size 100, position 90
    // and a request of 64, 10 bytes are left; a read_limit of 4 then cuts the read to 4.
    u64 left = file->position < o->size ? o->size - file->position : 0;
    u64 n = std::min<u64>(size, left);
    u32 limit = o->read_limit.load();
    if (limit) n = std::min<u64>(n, limit);
    if (n == 0) return 0;
    if (file->kind == FileKind::ObjectMemory) {
        std::memcpy(buffer, o->bytes.data() + file->position, static_cast<size_t>(n));
    } else {
        // The position belongs to the handle, not to the object's stream, so the stream is moved
        // before each read.
        if (std::fseek(o->stream, static_cast<long>(file->position), SEEK_SET) != 0) return 1;
        // n becomes what the stream delivered, so the position and the count advance by that and
        // not by the request.
        n = std::fread(buffer, 1, static_cast<size_t>(n), o->stream);
    }
    file->position += n;
    *done = n;
    return 0;
}

u32 sys_write(HostInterface* iface, HostContext ctx, HostHandle handle, const void* buffer,
              u32 size, u32 zero_word, u64* done) {
    TestHost* host = host_from_interface(iface);
    if (done) *done = 0;
    if (!host) return 1;
    host_node_from(host, ctx, "write");
    if (zero_word != 0) host_protocol_error(host, "write: non-zero word after the size");
    if (!done || (!buffer && size)) {
        host_protocol_error(host, "write: null buffer or count");
        return 1;
    }
    HostFile* file = file_from(host, handle, "write");
    if (!file) return 1;
    if (file->kind != FileKind::Output) {
        host_protocol_error(host, "write: not an output handle");
        return 1;
    }
    TestOutput* out = file->output;
    std::lock_guard<std::mutex> lock(out->mutex);
    // With limit 10, position 8 and a request of 5, the room is 2: two bytes are stored, the count
    // is 2 and the call returns 1.
    u64 room = file->position < out->limit ? out->limit - file->position : 0;
    u64 n = std::min<u64>(size, room);
    if (n) {
        size_t end = static_cast<size_t>(file->position + n);
        // The buffer only grows, so writing after a seek back replaces bytes in place and keeps
        // those behind them.
        if (out->bytes.size() < end) out->bytes.resize(end);
        std::memcpy(out->bytes.data() + file->position, buffer, static_cast<size_t>(n));
        file->position += n;
    }
    *done = n;
    return n == size ? 0 : 1;
}

// Returns 0 or -1, and a failed seek leaves the position unchanged.
i32 sys_seek(HostInterface* iface, HostContext ctx, HostHandle handle, u32 offset_low,
             u32 offset_high, u32 origin) {
    TestHost* host = host_from_interface(iface);
    if (!host) return -1;
    host_node_from(host, ctx, "seek");
    HostFile* file = file_from(host, handle, "seek");
    if (!file) return -1;
    u64 size;
    if (file->kind == FileKind::Output) {
        std::lock_guard<std::mutex> lock(file->output->mutex);
        size = file->output->bytes.size();
    } else {
        // The forced failure applies to object handles only; output handles do not look at it.
        if (file->object->fail_seeks.load()) return -1;
        size = file->object->size;
    }
    // The offset is signed relative to the current position or the end.
    i64 offset = static_cast<i64>((static_cast<u64>(offset_high) << 32) | offset_low);
    i64 base;
    switch (origin) {
    case 0: base = 0; break;
    case 1: base = static_cast<i64>(file->position); break;
    case 2: base = static_cast<i64>(size); break;
    default:
        host_protocol_error(host, "seek: unknown origin");
        return -1;
    }
    if (origin == 0 && offset < 0) return -1;
    // Tested before the addition because signed overflow is undefined. A negative offset cannot
    // overflow a base that is zero or more.
    if (offset > 0 && base > INT64_MAX - offset) return -1;
    i64 target = base + offset;
    // The end itself is a valid target but nothing past it, so a write never starts beyond the
    // stored bytes. With size 100 and origin 2, high 0xFFFFFFFF and low 0xFFFFFFF6 form -10 and
    // lead to 90.
    if (target < 0 || static_cast<u64>(target) > size) return -1;
    file->position = static_cast<u64>(target);
    return 0;
}

}  // namespace

// Fills three slots only; host_fill_memory_slots sets the memory slots of the same table type.
void host_fill_file_slots(HostSystemTable* system) {
    system->read = sys_read;
    system->write = sys_write;
    system->seek = sys_seek;
}
