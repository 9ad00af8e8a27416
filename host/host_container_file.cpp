// A container's head and tail blocks read from a file named by the user: only a regular file is
// opened (no device or pipe that could block or never end), and only the bytes of the two blocks
// are read.
#include <filesystem>
#include <fstream>

#include "host/host_state.h"

namespace {

// Reads `length` bytes at `offset`, or answers false.
bool read_at(std::ifstream& f, u64 offset, size_t length, std::vector<u8>* out) {
    out->assign(length, 0);
    if (length == 0) return true;
    f.clear();
    f.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    if (!f) return false;
    f.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(length));
    return static_cast<size_t>(f.gcount()) == length;
}

}  // namespace

bool test_container_file_read(const std::string& path, const u64* size, TestContainerFile* out,
                              std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        *error = "no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        *error = "not a regular file";
        return false;
    }
    const std::uintmax_t file_size = fs::file_size(path, ec);
    if (ec) {
        *error = "cannot read: " + ec.message();
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        *error = "cannot open the file";
        return false;
    }
    out->file_size = static_cast<u64>(file_size);
    out->size = size ? *size : out->file_size;
    out->head.clear();
    out->tail.clear();
    const u64 block = out->size < HOST_BLOCK_SIZE ? out->size : HOST_BLOCK_SIZE;
    // A block is served only when the file holds all of its bytes.
    if (block > 0 && block <= out->file_size &&
        !read_at(f, 0, static_cast<size_t>(block), &out->head)) {
        *error = "cannot read the file";
        return false;
    }
    if (block > 0 && out->size <= out->file_size &&
        !read_at(f, out->size - block, static_cast<size_t>(block), &out->tail)) {
        *error = "cannot read the file";
        return false;
    }
    return true;
}
