// norvelta-scan: loads the module through its exports, creates one instance with our host layer and
// scans every file given (directories recursively), one scan context per file.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/module_loader.h"
#include "host/test_host.h"
#include "module/module_interface.h"
#include "tools/status_text.h"

namespace fs = std::filesystem;

namespace {

// Printed to standard output by --help, which ends with exit code 0, and to standard error after a
// bad command line, which ends with 2.
const char kUsage[] =
    "usage: norvelta-scan [options] PATH...\n"
    "  --module FILE        the module library (default: found beside this program)\n"
    "  --report-level N     option 1: 0, 1 or 2 (2 reports suspicious findings too)\n"
    "  --profile N          option 2: 0, -1, -2 or -3\n"
    "  --suppress CODES     comma-separated detection codes the host suppresses\n"
    "  --container KIND     scan each object as a part of: none, pdf, or zip[:FORMAT]; given\n"
    "                       twice, the second is the container's own container (its FORMAT)\n"
    "  --container-size N   the container's size (its 64-bit value; default: the size of the\n"
    "                       container file, else of the scanned file)\n"
    "  --container-file PATH  the container's bytes: its head and tail blocks are served to\n"
    "                       the scanned parts (needs --container pdf or zip)\n"
    "  --name NAME          the object's name (default: the file's name)\n"
    "  --decode-to PATH     write the decoded text of encoded scripts to PATH (a directory\n"
    "                       when several files are scanned)\n"
    "  --json               one JSON object per line\n"
    "  -j N                 scan on N threads\n";

// The parsed command line. Some fields start at values that no option accepts, so that scan_one
// can tell "not given" from a real setting. Once main has read the container file, the worker
// threads share the structure and only read it.
struct Options {
    std::string module_path;
    // -1 lies outside the accepted 0 to 2 and means not given: scan_one then makes no set_option
    // call for it.
    int report_level = -1;
    int profile = 1;  // 1: not set
    // Repeated --suppress options add up here; they don't replace each other.
    std::vector<u32> suppressed;
    TestContainer container = TestContainer::None;
    std::string container_format;
    // Counts the uses of --container: the first sets the container, the second the outer format,
    // and a third is refused. scan_one passes an outer container on only when this is exactly 2.
    int containers_given = 0;
    std::string outer_format;
    u64 container_size = 0;
    bool container_size_given = false;
    std::string container_file;
    // The object specs built by scan_one point at this, so it must stay in place and unchanged
    // until the scans are over.
    TestContainerFile container_data = {};  // read from container_file before the scans
    std::string name;
    bool name_set = false;
    std::string decode_to;
    bool json = false;
    unsigned jobs = 1;
    std::vector<std::string> paths;
};

// One output row. A worker fills it without a lock, since each index is handed to one worker, and
// the main thread reads it only after done is set. A non-empty error makes it an error row
// whatever the other fields hold.
struct Outcome {
    std::string path;
    u64 size = 0;
    u32 content_type = 0;
    std::string content_type_name;
    u32 verdict = 0;  // 0 clean
    u32 code = 0;
    std::string name;
    Status status = 0;
    std::string error;
    // Decides whether the row is counted as a file and put in the work order.
    bool scan = true;   // false: an error row found while collecting the paths
    // The printing loop waits for this flag. Workers set it under main's mutex, while error_row
    // sets it before any thread exists.
    bool done = false;
};

// The module's entry points with their real types. main fills this by position, so the order of
// the fields and the order of that initialiser must change together.
struct Api {
    EntryCreateInstance create_instance;
    EntrySetDisabledIds set_disabled_ids;
    EntryCreateScan create_scan;
    EntrySetOption set_option;
    EntryScan scan;
    EntryDestroyScan destroy_scan;
    EntryGetContentTypeName content_type_name;
    EntryDecodeEncodedScript decode;
    EntryDestroyInstance destroy_instance;
};

// Parses the whole string as one number and leaves *out untouched on failure.
bool parse_int(const char* text, long long* out) {
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the prefix choose the base: "0x10" gives 16, "010" gives 8 and "10" gives 10.
    long long v = std::strtoll(text, &end, 0);
    // errno, cleared above, catches a value too large for long long; *end catches trailing
    // characters, as in "12x"; end == text catches a string with no digits, the empty one
    // included.
    if (errno || !end || *end || end == text) return false;
    *out = v;
    return true;
}

// Reads the arguments from left to right and stops at the first bad one with *error set, when *o
// may be partly filled. A repeated option overrides the earlier value, except that --suppress adds
// to its list and --container counts its uses.
bool parse_args(int argc, char** argv, Options* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the main loop doesn't see
        // it again. A leading '-' is not checked here, which is what lets "--profile -1" work.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                *error = std::string(what) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--json") {
            o->json = true;
        } else if (a == "--module") {
            const char* v = value("--module");
            if (!v) return false;
            o->module_path = v;
        } else if (a == "--report-level" || a == "--profile" || a == "-j" || a == "--container-size") {
            const char* v = value(a.c_str());
            if (!v) return false;
            if (!parse_int(v, &n)) {
                *error = a + ": not a number: " + v;
                return false;
            }
            // Checked here, in the ranges the module accepts, before the module is loaded.
            if (a == "--report-level") {
                if (n < 0 || n > 2) {
                    *error = "--report-level takes 0, 1 or 2";
                    return false;
                }
                o->report_level = static_cast<int>(n);
            } else if (a == "--profile") {
                if (n < -3 || n > 0) {
                    *error = "--profile takes 0, -1, -2 or -3";
                    return false;
                }
                o->profile = static_cast<int>(n);
            } else if (a == "-j") {
                if (n < 1 || n > 256) {
                    *error = "-j takes 1 to 256";
                    return false;
                }
                o->jobs = static_cast<unsigned>(n);
            } else {
                if (n < 0) {
                    *error = "--container-size must not be negative";
                    return false;
                }
                o->container_size = static_cast<u64>(n);
                o->container_size_given = true;
            }
        } else if (a == "--suppress") {
            const char* v = value("--suppress");
            if (!v) return false;
            std::string list = v;
            size_t start = 0;
            // Splits at commas and skips empty items: "5,,7" gives 5 and 7. The test is <= because
            // after a trailing comma start equals the size; substr accepts that position and
            // returns an empty item, and the missing comma then ends the loop.
            while (start <= list.size()) {
                size_t comma = list.find(',', start);
                std::string item = list.substr(start, comma == std::string::npos ? std::string::npos
                                                                                : comma - start);
                if (!item.empty()) {
                    // Codes are held as u32, so a value outside 0 to 0xFFFFFFFF is refused before
                    // the cast could cut it down to some other code.
                    if (!parse_int(item.c_str(), &n) || n < 0 || n > 0xFFFFFFFFll) {
                        *error = "--suppress: not a code: " + item;
                        return false;
                    }
                    o->suppressed.push_back(static_cast<u32>(n));
                }
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--container") {
            const char* v = value("--container");
            if (!v) return false;
            std::string kind = v;
            if (++o->containers_given == 2) {
                // The outer container: only its format matters.
                o->outer_format = kind.rfind("zip:", 0) == 0 ? kind.substr(4)
                                  : kind == "pdf"            ? "PDF"
                                  : kind == "zip"            ? "ZIP"
                                                             : kind;
                // Leaves before the checks below, so the second --container doesn't overwrite the
                // container set by the first. A word other than pdf or zip has been taken as the
                // format itself.
                continue;
            }
            if (o->containers_given > 2) {
                *error = "--container: at most two";
                return false;
            }
            if (kind == "none") {
                o->container = TestContainer::None;
            } else if (kind == "pdf") {
                o->container = TestContainer::Pdf;
            } else if (kind == "zip" || kind.rfind("zip:", 0) == 0) {
                o->container = TestContainer::Formatted;
                // The prefix "zip:" is 4 characters long: "zip:DOCX" gives "DOCX", while "zip" and
                // "zip:" both fall back to "ZIP".
                o->container_format = kind.size() > 4 ? kind.substr(4) : "ZIP";
            } else {
                *error = "--container: none, pdf or zip[:FORMAT], not " + kind;
                return false;
            }
        } else if (a == "--container-file") {
            const char* v = value("--container-file");
            if (!v) return false;
            o->container_file = v;
        } else if (a == "--name") {
            const char* v = value("--name");
            if (!v) return false;
            o->name = v;
            o->name_set = true;
        } else if (a == "--decode-to") {
            const char* v = value("--decode-to");
            if (!v) return false;
            o->decode_to = v;
        } else if (a == "-h" || a == "--help") {
            // Ends the program during parsing, so arguments after --help are not looked at and the
            // module is not loaded.
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else {
            // A lone "-" also ends up here, since the test for options asks for more than one
            // character; it is treated as a path.
            o->paths.push_back(a);
        }
    }
    if (o->paths.empty()) {
        *error = "no file to scan";
        return false;
    }
    // Tested after the loop, so that --container-file may stand before --container. An explicit
    // "--container none" fails here as well.
    if (!o->container_file.empty() && o->container == TestContainer::None) {
        *error = "--container-file needs --container pdf or zip";
        return false;
    }
    return true;
}

#if defined(_WIN32)
// The one system call needed here; <windows.h> would bring macros that clash with our STATUS_ names.
extern "C" __declspec(dllimport) unsigned long __stdcall GetModuleFileNameW(void* module,
                                                                           wchar_t* name,
                                                                           unsigned long size);
const char kModuleFile[] = "norvelta.dll";
#else
const char kModuleFile[] = "libnorvelta.so";
#endif

// Finds the module when --module is not given: first the NORVELTA_MODULE variable, taken as it is
// without a look at the disk, then the program's own folder, then the module folder beside that
// one. The error_code overloads keep a failed lookup from throwing.
std::string default_module_path(const char* argv0) {
    if (const char* env = std::getenv("NORVELTA_MODULE")) return env;
    std::error_code ec;
#if defined(_WIN32)
    wchar_t own[4096];
    unsigned long own_length = GetModuleFileNameW(nullptr, own, sizeof own / sizeof own[0]);
    // GetModuleFileNameW returns 0 on failure and the buffer size when the path was cut off, so
    // only a length strictly between the two is a whole path. Otherwise argv[0] has to do.
    fs::path self = own_length > 0 && own_length < sizeof own / sizeof own[0]
                        ? fs::path(std::wstring(own, own_length))
                        : fs::absolute(argv0, ec);
#else
    // Resolving /proc/self/exe gives the real program file, so the search works when the program
    // was started through a link or found on PATH, where argv[0] may name no useful folder.
    fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
#endif
    fs::path dir = self.parent_path();
    for (fs::path candidate : {dir / kModuleFile, dir / ".." / "module" / kModuleFile}) {
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    // Neither candidate exists, so the bare file name is passed on, and a failure shows up when
    // main opens the library.
    return kModuleFile;
}

// What a path that is neither a folder nor a regular file is, in words.
std::string special_kind(fs::file_type type) {
    switch (type) {
        case fs::file_type::fifo: return "a FIFO (named pipe), not a regular file";
        case fs::file_type::socket: return "a socket, not a regular file";
        case fs::file_type::block: return "a block device, not a regular file";
        case fs::file_type::character: return "a character device, not a regular file";
        default: return "not a regular file";
    }
}

// Makes a row that needs no worker. Both flags matter: scan = false keeps it out of the work
// order, and done = true keeps the printing loop from waiting for a worker that will never come.
Outcome error_row(const std::string& path, const std::string& error) {
    Outcome o;
    o.path = path;
    o.error = error;
    o.scan = false;
    o.done = true;
    return o;
}

// One entry of a folder: a file to scan, a folder to walk (*is_folder), or an error row. Links
// to folders are not followed (no loops); a link that leads nowhere is an error.
void classify_entry(const fs::path& path, std::vector<Outcome>* items, bool* is_folder) {
    *is_folder = false;
    // The generic form has forward slashes, which the sort in walk_folder and the printed rows
    // rely on.
    const std::string name = path.generic_string();
    std::error_code ec;
    // symlink_status looks at the entry itself, not at what a link points to, so links can be told
    // apart before anything follows them.
    fs::file_status own = fs::symlink_status(path, ec);
    if (ec) {
        items->push_back(error_row(name, "cannot read: " + ec.message()));
        return;
    }
    fs::file_status target = own;
    if (fs::is_symlink(own)) {
        target = fs::status(path, ec);
        if (ec || !fs::exists(target)) {
            items->push_back(error_row(name, "a link that leads nowhere"));
            return;
        }
        // A link to a folder is left out without a row; *is_folder stays false, so the caller
        // doesn't walk it either.
        if (fs::is_directory(target)) return;
    }
    if (fs::is_directory(target)) {
        *is_folder = true;
    } else if (fs::is_regular_file(target)) {
        Outcome o;
        o.path = name;
        items->push_back(o);
    } else {
        items->push_back(error_row(name, special_kind(target.type())));
    }
}

// Walks a folder and its subfolders: every regular file, and an error row for every entry that
// cannot be scanned (a folder that cannot be read, a special file, a dangling link); the walk goes
// on past each of them. Sorted by path, with forward slashes on every platform.
void walk_folder(const fs::path& top, std::vector<Outcome>* items) {
    // Collected apart from *items, so that the sort covers this folder alone and the paths named
    // on the command line keep their order.
    std::vector<Outcome> found;
    // A stack of folders still to read takes the place of recursion, so deep nesting costs heap
    // memory and not call stack. The order of the visits doesn't matter, because the result is
    // sorted.
    std::vector<fs::path> folders = {top};
    while (!folders.empty()) {
        fs::path folder = folders.back();
        folders.pop_back();
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        // A failed increment sets ec and ends the loop; what was found in the folder before that
        // is kept, and the error row after the loop is added to it.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            bool is_folder = false;
            classify_entry(it->path(), &found, &is_folder);
            if (is_folder) folders.push_back(it->path());
        }
        if (ec) found.push_back(error_row(folder.generic_string(), "cannot read the folder: " + ec.message()));
    }
    // Compares whole paths as plain strings, so a folder's content can follow a sibling file:
    // "d/a.txt" comes before "d/a/x", because '.' (0x2E) is less than '/' (0x2F).
    std::stable_sort(found.begin(), found.end(),
                     [](const Outcome& x, const Outcome& y) { return x.path < y.path; });
    for (Outcome& o : found) items->push_back(std::move(o));
}

// A path named on the command line: a file, a folder to walk, or an error row.
void collect(const std::string& path, std::vector<Outcome>* items) {
    // Turns one command-line path into rows. Unlike classify_entry it follows a link to a folder,
    // since the user named that link. Nothing removes duplicates: a path given twice is scanned
    // and printed twice.
    std::error_code ec;
    // Looks at the link itself first, so that a path that isn't there and a link whose target is
    // missing get different messages.
    fs::file_status own = fs::symlink_status(path, ec);
    if (ec || !fs::exists(own)) {
        items->push_back(error_row(path, "no such file"));
        return;
    }
    fs::file_status target = fs::status(path, ec);
    if (ec || !fs::exists(target)) {
        items->push_back(error_row(path, "a link that leads nowhere"));
        return;
    }
    if (fs::is_directory(target)) {
        walk_folder(fs::path(path), items);
    } else if (fs::is_regular_file(target)) {
        Outcome o;
        o.path = path;
        items->push_back(o);
    } else {
        items->push_back(error_row(path, special_kind(target.type())));
    }
}

// The length of the well-formed UTF-8 sequence at s[i] (no overlong forms, no surrogates, at
// most U+10FFFF), or 0.
size_t utf8_sequence(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The lead byte gives the length. C0 and C1 could start only overlong forms, F5 and above
    // would pass U+10FFFF, and 80 to BF are continuation bytes; these all give 0.
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    // Must come before the bytes after s[i] are read: a sequence cut off by the end of the string
    // is refused here.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // After four lead bytes the second byte has a narrower range than 80 to BF. Without these
    // tests E0 80 80 would pass as a long form of U+0000, ED A0 80 as the surrogate U+D800, and F4
    // 90 80 80 as U+110000.
    const unsigned char d = b(i + 1);
    if (c == 0xE0 && d < 0xA0) return 0;  // overlong
    if (c == 0xED && d > 0x9F) return 0;  // surrogate
    if (c == 0xF0 && d < 0x90) return 0;  // overlong
    if (c == 0xF4 && d > 0x8F) return 0;  // above U+10FFFF
    return n;
}

// A JSON string body: UTF-8 passes as it is, control bytes and DEL are escaped, and a byte that is
// not part of well-formed UTF-8 becomes the lone surrogate U+DC00 + byte, which decoders that
// escape surrogates (as file-name decoding does) turn back into the same byte.
std::string json_escape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char buf[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t n = utf8_sequence(s, i)) {
            out.append(s, i, n);
            i += n;
        } else {
            std::snprintf(buf, sizeof buf, "\\udc%02x", c);
            out += buf;
            ++i;
        }
    }
    return out;
}

// A name for a text line: control bytes and DEL as \xNN, so that a name cannot break or forge
// lines.
std::string text_escape(const std::string& s) {
    std::string out;
    // The loop variable is unsigned on purpose: with a signed char, bytes from 0x80 up would be
    // negative, pass the < 0x20 test and be escaped. As it is, UTF-8 names go through unchanged.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

const char* verdict_text(u32 verdict) {
    return verdict == VERDICT_DEFINITE ? "definite" : verdict == VERDICT_SUSPICIOUS ? "suspicious"
                                                                                   : "clean";
}

// Writes one outcome as one line. It is called from the main thread alone, so lines of different
// files can't mix. The error is tested first, so a row that has both an error and a verdict is
// printed as an error.
void print(const Outcome& o, bool json) {
    if (json) {
        if (!o.error.empty()) {
            // An error row carries what is known, never the verdict or status of a clean scan.
            std::printf("{\"path\":\"%s\"", json_escape(o.path).c_str());
            // Fields still at zero are left out of an error row, because zero there can mean that
            // the scan never got far enough to set them.
            if (o.size) std::printf(",\"size\":%llu", static_cast<unsigned long long>(o.size));
            if (o.content_type)
                std::printf(",\"content_type\":%u,\"content_type_name\":\"%s\"", o.content_type,
                            json_escape(o.content_type_name).c_str());
            // The status may be a success although the row is an error, for instance when only the
            // decoded text could not be written; it is then left out.
            if (status_failed(o.status)) std::printf(",\"status\":\"0x%X\"", o.status);
            std::printf(",\"error\":\"%s\"}\n", json_escape(o.error).c_str());
            return;
        }
        std::printf(
            "{\"path\":\"%s\",\"size\":%llu,\"content_type\":%u,\"content_type_name\":\"%s\","
            "\"verdict\":\"%s\",\"code\":%u,\"name\":\"%s\",\"status\":\"0x%X\"}\n",
            json_escape(o.path).c_str(), static_cast<unsigned long long>(o.size), o.content_type,
            json_escape(o.content_type_name).c_str(), verdict_text(o.verdict), o.code,
            json_escape(o.name).c_str(), o.status);
        return;
    }
    const std::string path = text_escape(o.path);
    if (!o.error.empty()) {
        std::printf("%s: error: %s\n", path.c_str(), text_escape(o.error).c_str());
        return;
    }
    const char* type = o.content_type_name.empty() ? "-" : o.content_type_name.c_str();
    if (o.verdict)
        std::printf("%s: %s: %s %u %s\n", path.c_str(), type, verdict_text(o.verdict), o.code,
                    text_escape(o.name).c_str());
    else
        std::printf("%s: %s: clean\n", path.c_str(), type);
}

// The decode targets of one run: every name is used once, and a name made up for a file in a
// target folder never replaces an existing file (so never an input either).
struct DecodeTargets {
    // Guards claimed, and is held from the test for a free name to its claim, so two workers can't
    // choose the same one. The file itself is created after the lock is released; the claim covers
    // that gap.
    std::mutex mu;
    std::set<std::string> claimed;
};

// The target for the decoded text of the input, or "" with *error set.
std::string decode_target(const Options& opt, const std::string& input, size_t file_count,
                          DecodeTargets* targets, std::string* error) {
    std::error_code ec;
    std::lock_guard<std::mutex> lock(targets->mu);
    // With one file to scan and a target that isn't a folder, the target is used exactly as given
    // and an existing file there gets overwritten. In other cases it is taken as a folder and
    // names are made up inside it.
    if (file_count == 1 && !fs::is_directory(opt.decode_to, ec)) {
        // The one target named on the command line.
        if (fs::exists(opt.decode_to, ec) && fs::equivalent(opt.decode_to, input, ec)) {
            *error = "the decode target is the input itself";
            return "";
        }
        if (!targets->claimed.insert(opt.decode_to).second) {
            *error = "the decode target is already written in this run";
            return "";
        }
        return opt.decode_to;
    }
    const std::string base =
        (fs::path(opt.decode_to) / (fs::path(input).filename().string() + ".decoded")).string();
    std::string name = base;
    // Tries the base name, then .1, .2 and so on: inputs a/x.vbe and b/x.vbe give x.vbe.decoded
    // and x.vbe.decoded.1. symlink_status makes a dangling link count as taken, so that the write
    // doesn't go through it. The search gives up once the suffix .10000 is taken too.
    for (unsigned n = 1; targets->claimed.count(name) || fs::exists(fs::symlink_status(name, ec));
         ++n) {
        if (n > 10000) {
            *error = "no free name for the decoded text beside " + base;
            return "";
        }
        name = base + "." + std::to_string(n);
    }
    targets->claimed.insert(name);
    return name;
}

// Writes the bytes whole, or answers false.
bool write_file(const std::string& target, const std::vector<u8>& bytes) {
    // Truncates an existing file. The folder must exist already, since ofstream creates files but
    // no folders.
    std::ofstream f(target, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.close();  // the last of the data reaches the file here: a full disk shows now
    return !f.fail();
}

// Why a file cannot be opened, in the system's words.
std::string open_failure(const std::string& path) {
    // Cleared first, because the C standard doesn't oblige fopen to set errno; a value left from
    // an earlier call would otherwise be shown as the reason.
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        std::fclose(f);
        return "cannot open the file";
    }
    return std::string("cannot open the file: ") + (errno ? std::strerror(errno) : "unknown reason");
}

// Scans one file from start to end on a worker thread. The host, the instance and the options are
// shared by the workers, while the object, the scan context and the decode output belong to this
// call. Failures go into out->error; done is left to the caller, which sets it under the lock.
void scan_one(const Api& api, TestHost* host, ModuleInstance* instance, const Options& opt,
              size_t file_count, DecodeTargets* targets, Outcome* out) {
    TestObjectSpec spec;
    spec.path = out->path;
    spec.has_name = true;
    spec.name = opt.name_set ? opt.name : fs::path(out->path).filename().string();
    spec.container = opt.container;
    spec.container_format = opt.container_format;
    spec.container_size = opt.container_size;
    // The container's size comes from the container file if there is one, else from
    // --container-size, else from the scanned file. If that last lookup fails, the size stays 0.
    if (!opt.container_file.empty()) {
        spec.container_file = &opt.container_data;
        spec.container_size = opt.container_data.size;
    } else if (opt.container != TestContainer::None && !opt.container_size_given) {
        // Without a size the container is taken to be as large as the file.
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(out->path, ec);
        if (!ec) spec.container_size = size;
    }
    spec.has_outer_container = opt.containers_given == 2;
    spec.outer_container_format = opt.outer_format;
    TestObject* object = test_object_create(host, spec);
    if (!object) {
        out->error = open_failure(out->path);
        return;
    }
    out->size = test_object_size(object);
    ScanContext* scan = nullptr;
    Status st = api.create_scan(instance, test_host_interface(host), test_object_context(object),
                                test_object_file(object), test_object_size_low(object),
                                test_object_size_high(object), test_object_name(object), &scan);
    // Options are set between creating the scan and running it. Each step runs only if the ones
    // before it succeeded, so st ends up holding the first failure.
    if (!status_failed(st) && opt.report_level >= 0)
        st = api.set_option(scan, OPTION_REPORT_LEVEL, opt.report_level);
    if (!status_failed(st) && opt.profile != 1) st = api.set_option(scan, OPTION_PROFILE, opt.profile);
    ScanResult result = {};
    if (!status_failed(st)) st = api.scan(scan, &result);
    out->status = st;
    if (status_failed(st)) {
        out->error = status_text(st);
    } else {
        // Zeroed, so that a failed name lookup leaves content type 0: the row then shows no type,
        // nothing is decoded, and the scan itself still counts as successful.
        ContentTypeName ctn = {};
        if (!status_failed(api.content_type_name(scan, &ctn))) {
            out->content_type = ctn.content_type;
            // strnlen stops at the end of the array, so a name that fills it without a closing NUL
            // is still copied correctly.
            out->content_type_name.assign(ctn.name, strnlen(ctn.name, sizeof ctn.name));
        }
        // The result is copied only when this status bit is set; otherwise the verdict stays 0 and
        // the row is printed as clean.
        if (st & STATUS_REPORTED) {
            out->verdict = result.verdict;
            out->code = result.code;
            out->name.assign(result.name, strnlen(result.name, sizeof result.name));
        }
        if (!opt.decode_to.empty() && ctn.content_type == 6) {
            // The decoded text is gathered in this object first. A target is chosen and written
            // only after decoding succeeded, so a failed decode claims no name and leaves no
            // half-written file.
            TestOutput* output = test_output_create(host);
            Status ds = api.decode(scan, 0, test_output_file(output));
            if (status_failed(ds)) {
                // Replaces the status of the scan, but a verdict found above is kept, so main
                // counts such a file both as a detection and as an error.
                out->status = ds;
                out->error = "decoding failed: " + status_text(ds);
            } else {
                std::string why;
                std::string target = decode_target(opt, out->path, file_count, targets, &why);
                if (target.empty()) out->error = why;
                else if (!write_file(target, test_output_bytes(output)))
                    out->error = "cannot write " + target;
            }
            test_output_destroy(output);
        }
    }
    // The scan context was given the object's file and name, so it goes first and the object after
    // it. The pointer is still null if create_scan failed before setting it.
    if (scan) api.destroy_scan(scan);
    test_object_destroy(object);
}

}  // namespace

// Sets up the module, host and instance once, lists the files, then lets worker threads scan while
// this thread prints. The exit code is 2 for any error, even beside detections, else 1 for
// detections, else 0.
int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parse_args(argc, argv, &opt, &error)) {
        std::fprintf(stderr, "norvelta-scan: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Read once, before any thread starts, so the workers can share the data without a lock.
    if (!opt.container_file.empty() &&
        !test_container_file_read(opt.container_file,
                                  opt.container_size_given ? &opt.container_size : nullptr,
                                  &opt.container_data, &error)) {
        std::fprintf(stderr, "norvelta-scan: --container-file %s: %s\n", opt.container_file.c_str(),
                     error.c_str());
        return 2;
    }
    if (opt.module_path.empty()) opt.module_path = default_module_path(argv[0]);

    ModuleLibrary lib = {};
    if (!module_library_open(opt.module_path, &lib, &error)) {
        std::fprintf(stderr, "norvelta-scan: %s: %s\n", opt.module_path.c_str(), error.c_str());
        return 2;
    }
    // Checked before the entry table is used, because the slot numbers and function types below
    // are those of interface version 1.
    if (lib.get_abi_version() != 1) {
        std::fprintf(stderr, "norvelta-scan: %s: unsupported interface version %u\n",
                     opt.module_path.c_str(), lib.get_abi_version());
        module_library_close(&lib);
        return 2;
    }
    // The casts silence the compiler: a slot paired with the wrong entry type would still build
    // and fail only when called. Keep each slot, its type and its position in Api in step.
    Api api = {
        reinterpret_cast<EntryCreateInstance>(lib.entries[SLOT_CREATE_INSTANCE]),
        reinterpret_cast<EntrySetDisabledIds>(lib.entries[SLOT_SET_DISABLED_IDS]),
        reinterpret_cast<EntryCreateScan>(lib.entries[SLOT_CREATE_SCAN]),
        reinterpret_cast<EntrySetOption>(lib.entries[SLOT_SET_OPTION]),
        reinterpret_cast<EntryScan>(lib.entries[SLOT_SCAN]),
        reinterpret_cast<EntryDestroyScan>(lib.entries[SLOT_DESTROY_SCAN]),
        reinterpret_cast<EntryGetContentTypeName>(lib.entries[SLOT_GET_CONTENT_TYPE_NAME]),
        reinterpret_cast<EntryDecodeEncodedScript>(lib.entries[SLOT_DECODE_ENCODED_SCRIPT]),
        reinterpret_cast<EntryDestroyInstance>(lib.entries[SLOT_DESTROY_INSTANCE]),
    };

    TestHost* host = test_host_create();
    test_host_set_suppressed(host, opt.suppressed);
    ModuleInstance* instance = nullptr;
    Status st = api.create_instance(&instance, test_host_interface(host), test_host_context(host));
    if (status_failed(st)) {
        std::fprintf(stderr, "norvelta-scan: cannot create the module instance: %s\n",
                     status_text(st).c_str());
        test_host_destroy(host);
        module_library_close(&lib);
        return 2;
    }

    // The list must be complete before the threads start: workers hold pointers to its elements,
    // and growing the vector would move them.
    std::vector<Outcome> outcomes;
    for (const std::string& p : opt.paths) collect(p, &outcomes);
    size_t file_count = 0;
    for (const Outcome& o : outcomes) file_count += o.scan;

    // On several threads the largest files go first, so that no large file starts last and leaves
    // the other threads idle; the rows are still printed in the listed order. One thread scans in
    // the listed order (decode targets of one base name are then numbered in that order).
    std::vector<size_t> order;
    std::vector<u64> sizes(outcomes.size(), 0);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].scan) continue;
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(outcomes[i].path, ec);
        // A file whose size can't be read counts as 0 and so sorts last; it is still scanned, and
        // scan_one reports what goes wrong.
        sizes[i] = ec ? 0 : static_cast<u64>(size);
        order.push_back(i);
    }
    // The sort is stable, so files of equal size keep their listed order.
    if (opt.jobs > 1)
        std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return sizes[x] > sizes[y]; });

    auto started = std::chrono::steady_clock::now();
    DecodeTargets targets;
    std::mutex mu;
    std::condition_variable cv;
    // The next place in order to hand out. fetch_add gives each worker a different one without a
    // lock: with 3 files and 2 threads, 0, 1 and 2 are scanned, and the values 3 and 4 end the two
    // loops.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t k; (k = next.fetch_add(1)) < order.size();) {
            const size_t i = order[k];
            scan_one(api, host, instance, opt, file_count, &targets, &outcomes[i]);
            // Taken only after the scan, so scans run side by side. Setting done under the lock
            // also makes the fields written by scan_one visible to the main thread once its wait
            // returns.
            std::lock_guard<std::mutex> lock(mu);
            outcomes[i].done = true;
            cv.notify_all();
        }
    };
    std::vector<std::thread> threads;
    // No more threads than files: -j 8 with 3 files starts 3. With no file to scan one thread
    // still starts and ends at once.
    unsigned jobs = std::min<size_t>(opt.jobs, file_count ? file_count : 1);
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);

    size_t detections = 0, errors = 0;
    u64 bytes = 0;
    // Prints in listed order whatever order the scans finish in: if row 2 is ready before row 0,
    // it stays in outcomes until rows 0 and 1 are out.
    for (size_t i = 0; i < outcomes.size(); ++i) {
        {
            std::unique_lock<std::mutex> lock(mu);
            cv.wait(lock, [&] { return outcomes[i].done; });
        }
        const Outcome& o = outcomes[i];
        print(o, opt.json);
        // Flushed after each row, so that a program reading through a pipe sees a result as soon
        // as it is printed.
        std::fflush(stdout);
        if (!o.error.empty()) ++errors;
        if (o.verdict) ++detections;
        bytes += o.size;
    }
    // All rows are printed, but a worker may still be inside notify_all or on its way out of the
    // loop. The mutex, the condition variable and the instance must outlive it, so joining comes
    // before the teardown.
    for (std::thread& t : threads) t.join();

    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // With --json the summary goes to standard error, so that standard output holds nothing but
    // JSON lines.
    std::fprintf(opt.json ? stderr : stdout,
                 "objects %zu, detections %zu, errors %zu, bytes %llu, seconds %.3f\n",
                 outcomes.size(), detections, errors, static_cast<unsigned long long>(bytes),
                 seconds);

    // Taken down in reverse order of creation: the instance was created with the host's interface,
    // and its destroy function lies in the library, which therefore closes last.
    api.destroy_instance(instance);
    test_host_destroy(host);
    module_library_close(&lib);
    // Results that did not reach standard output are lost results.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "norvelta-scan: cannot write the results to standard output\n");
        return 2;
    }
    if (errors) return 2;
    return detections ? 1 : 0;
}
