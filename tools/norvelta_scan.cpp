// norvelta-scan: loads the module through its exports, creates one instance with our host layer and
// scans every file given (directories recursively), one scan context per file.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/module_loader.h"
#include "host/test_host.h"
#include "module/module_interface.h"
#include "tools/status_text.h"

namespace fs = std::filesystem;

namespace {

const char kUsage[] =
    "usage: norvelta-scan [options] PATH...\n"
    "  --module FILE        the module library (default: found beside this program)\n"
    "  --report-level N     option 1: 0, 1 or 2 (2 reports suspicious findings too)\n"
    "  --profile N          option 2: 0, -1, -2 or -3\n"
    "  --suppress CODES     comma-separated detection codes the host suppresses\n"
    "  --container KIND     scan each object as a part of: none, pdf, or zip[:FORMAT]; given\n"
    "                       twice, the second is the container's own container (its FORMAT)\n"
    "  --container-size N   the container's size (its 64-bit value)\n"
    "  --name NAME          the object's name (default: the file's name)\n"
    "  --decode-to PATH     write the decoded text of encoded scripts to PATH (a directory\n"
    "                       when several files are scanned)\n"
    "  --json               one JSON object per line\n"
    "  -j N                 scan on N threads\n";

struct Options {
    std::string module_path;
    int report_level = -1;
    int profile = 1;  // 1: not set
    std::vector<u32> suppressed;
    TestContainer container = TestContainer::None;
    std::string container_format;
    int containers_given = 0;
    std::string outer_format;
    u64 container_size = 0;
    std::string name;
    bool name_set = false;
    std::string decode_to;
    bool json = false;
    unsigned jobs = 1;
    std::vector<std::string> paths;
};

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
    bool done = false;
};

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

bool parse_int(const char* text, long long* out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 0);
    if (errno || !end || *end || end == text) return false;
    *out = v;
    return true;
}

bool parse_args(int argc, char** argv, Options* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
            if (a == "--report-level") o->report_level = static_cast<int>(n);
            else if (a == "--profile") o->profile = static_cast<int>(n);
            else if (a == "-j") {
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
            }
        } else if (a == "--suppress") {
            const char* v = value("--suppress");
            if (!v) return false;
            std::string list = v;
            size_t start = 0;
            while (start <= list.size()) {
                size_t comma = list.find(',', start);
                std::string item = list.substr(start, comma == std::string::npos ? std::string::npos
                                                                                : comma - start);
                if (!item.empty()) {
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
                o->container_format = kind.size() > 4 ? kind.substr(4) : "ZIP";
            } else {
                *error = "--container: none, pdf or zip[:FORMAT], not " + kind;
                return false;
            }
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
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else {
            o->paths.push_back(a);
        }
    }
    if (o->paths.empty()) {
        *error = "no file to scan";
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

std::string default_module_path(const char* argv0) {
    if (const char* env = std::getenv("NORVELTA_MODULE")) return env;
    std::error_code ec;
#if defined(_WIN32)
    wchar_t own[4096];
    unsigned long own_length = GetModuleFileNameW(nullptr, own, sizeof own / sizeof own[0]);
    fs::path self = own_length > 0 && own_length < sizeof own / sizeof own[0]
                        ? fs::path(std::wstring(own, own_length))
                        : fs::absolute(argv0, ec);
#else
    fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
#endif
    fs::path dir = self.parent_path();
    for (fs::path candidate : {dir / kModuleFile, dir / ".." / "module" / kModuleFile}) {
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    return kModuleFile;
}

void collect(const std::string& path, std::vector<std::string>* files, std::vector<Outcome>* bad) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<std::string> found;
        for (auto it = fs::recursive_directory_iterator(path, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Forward slashes on every platform: the same listing and order everywhere.
            if (it->is_regular_file(ec)) found.push_back(it->path().generic_string());
        }
        std::sort(found.begin(), found.end());
        files->insert(files->end(), found.begin(), found.end());
        return;
    }
    if (fs::is_regular_file(path, ec)) {
        files->push_back(path);
        return;
    }
    Outcome o;
    o.path = path;
    o.error = "no such file";
    o.done = true;
    bad->push_back(o);
}

std::string json_escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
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

void print(const Outcome& o, bool json) {
    if (json) {
        std::printf(
            "{\"path\":\"%s\",\"size\":%llu,\"content_type\":%u,\"content_type_name\":\"%s\","
            "\"verdict\":\"%s\",\"code\":%u,\"name\":\"%s\",\"status\":\"0x%X\"",
            json_escape(o.path).c_str(), static_cast<unsigned long long>(o.size), o.content_type,
            json_escape(o.content_type_name).c_str(), verdict_text(o.verdict), o.code,
            json_escape(o.name).c_str(), o.status);
        if (!o.error.empty()) std::printf(",\"error\":\"%s\"", json_escape(o.error).c_str());
        std::printf("}\n");
        return;
    }
    if (!o.error.empty()) {
        std::printf("%s: error: %s\n", o.path.c_str(), o.error.c_str());
        return;
    }
    const char* type = o.content_type_name.empty() ? "-" : o.content_type_name.c_str();
    if (o.verdict)
        std::printf("%s: %s: %s %u %s\n", o.path.c_str(), type, verdict_text(o.verdict), o.code,
                    o.name.c_str());
    else
        std::printf("%s: %s: clean\n", o.path.c_str(), type);
}

std::string decode_target(const Options& opt, const std::string& path, size_t file_count) {
    if (file_count == 1 && !fs::is_directory(opt.decode_to)) return opt.decode_to;
    return (fs::path(opt.decode_to) / (fs::path(path).filename().string() + ".decoded")).string();
}

void scan_one(const Api& api, TestHost* host, ModuleInstance* instance, const Options& opt,
              size_t file_count, Outcome* out) {
    TestObjectSpec spec;
    spec.path = out->path;
    spec.has_name = true;
    spec.name = opt.name_set ? opt.name : fs::path(out->path).filename().string();
    spec.container = opt.container;
    spec.container_format = opt.container_format;
    spec.container_size = opt.container_size;
    spec.has_outer_container = opt.containers_given == 2;
    spec.outer_container_format = opt.outer_format;
    TestObject* object = test_object_create(host, spec);
    if (!object) {
        out->error = "cannot open the file";
        return;
    }
    out->size = test_object_size(object);
    ScanContext* scan = nullptr;
    Status st = api.create_scan(instance, test_host_interface(host), test_object_context(object),
                                test_object_file(object), test_object_size_low(object),
                                test_object_size_high(object), test_object_name(object), &scan);
    if (!status_failed(st) && opt.report_level >= 0)
        st = api.set_option(scan, OPTION_REPORT_LEVEL, opt.report_level);
    if (!status_failed(st) && opt.profile != 1) st = api.set_option(scan, OPTION_PROFILE, opt.profile);
    ScanResult result = {};
    if (!status_failed(st)) st = api.scan(scan, &result);
    out->status = st;
    if (status_failed(st)) {
        out->error = status_text(st);
    } else {
        ContentTypeName ctn = {};
        if (!status_failed(api.content_type_name(scan, &ctn))) {
            out->content_type = ctn.content_type;
            out->content_type_name.assign(ctn.name, strnlen(ctn.name, sizeof ctn.name));
        }
        if (st & STATUS_REPORTED) {
            out->verdict = result.verdict;
            out->code = result.code;
            out->name.assign(result.name, strnlen(result.name, sizeof result.name));
        }
        if (!opt.decode_to.empty() && ctn.content_type == 6) {
            TestOutput* output = test_output_create(host);
            Status ds = api.decode(scan, 0, test_output_file(output));
            if (status_failed(ds)) {
                out->error = "decoding failed: " + status_text(ds);
            } else {
                std::vector<u8> bytes = test_output_bytes(output);
                std::string target = decode_target(opt, out->path, file_count);
                std::ofstream f(target, std::ios::binary);
                f.write(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()));
                if (!f) out->error = "cannot write " + target;
            }
            test_output_destroy(output);
        }
    }
    if (scan) api.destroy_scan(scan);
    test_object_destroy(object);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parse_args(argc, argv, &opt, &error)) {
        std::fprintf(stderr, "norvelta-scan: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (opt.module_path.empty()) opt.module_path = default_module_path(argv[0]);

    ModuleLibrary lib = {};
    if (!module_library_open(opt.module_path, &lib, &error)) {
        std::fprintf(stderr, "norvelta-scan: %s: %s\n", opt.module_path.c_str(), error.c_str());
        return 2;
    }
    if (lib.get_abi_version() != 1) {
        std::fprintf(stderr, "norvelta-scan: %s: unsupported interface version %u\n",
                     opt.module_path.c_str(), lib.get_abi_version());
        module_library_close(&lib);
        return 2;
    }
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

    std::vector<std::string> files;
    std::vector<Outcome> missing;
    for (const std::string& p : opt.paths) collect(p, &files, &missing);

    auto started = std::chrono::steady_clock::now();
    std::vector<Outcome> outcomes(files.size());
    for (size_t i = 0; i < files.size(); ++i) outcomes[i].path = files[i];

    std::mutex mu;
    std::condition_variable cv;
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < files.size();) {
            scan_one(api, host, instance, opt, files.size(), &outcomes[i]);
            std::lock_guard<std::mutex> lock(mu);
            outcomes[i].done = true;
            cv.notify_all();
        }
    };
    std::vector<std::thread> threads;
    unsigned jobs = std::min<size_t>(opt.jobs, files.size() ? files.size() : 1);
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);

    size_t detections = 0, errors = 0;
    u64 bytes = 0;
    for (const Outcome& o : missing) {
        print(o, opt.json);
        ++errors;
    }
    for (size_t i = 0; i < outcomes.size(); ++i) {
        {
            std::unique_lock<std::mutex> lock(mu);
            cv.wait(lock, [&] { return outcomes[i].done; });
        }
        const Outcome& o = outcomes[i];
        print(o, opt.json);
        std::fflush(stdout);
        if (!o.error.empty()) ++errors;
        if (o.verdict) ++detections;
        bytes += o.size;
    }
    for (std::thread& t : threads) t.join();

    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(opt.json ? stderr : stdout,
                 "objects %zu, detections %zu, errors %zu, bytes %llu, seconds %.3f\n",
                 files.size() + missing.size(), detections, errors,
                 static_cast<unsigned long long>(bytes), seconds);

    api.destroy_instance(instance);
    test_host_destroy(host);
    module_library_close(&lib);
    if (errors) return 2;
    return detections ? 1 : 0;
}
