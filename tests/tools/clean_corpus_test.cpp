// The clean corpus: every file of the packaged script libraries and the installed documentation
// pages (tools/install-deps --tests installs them), and our own clean PDF form and script parts
// (tests/samples/clean, scanned as loose files and as parts of a PDF), at both report levels: no
// definite detection at any level, and at level 2 at most 0.5% of the files suspicious. Every
// finding is listed with the rule line that reports its code and the words that line reads.
// The native and 32-bit builds scan all of it; sanitizer builds one library and one folder of
// pages; Windows builds skip it (the paths are the Linux host's).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/dictionaries.h"
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#if !defined(_WIN32)
const std::string kSource = NORVELTA_SOURCE_DIR;
const std::string kSamples = kSource + "/tests/samples/clean";

std::vector<std::string> corpus() {
    if (kSanitized) return {"/usr/share/javascript/jquery", "/usr/share/doc/python3.11/html/library"};
    return {"/usr/share/javascript",
            "/usr/share/doc/python3.11/html",
            "/usr/share/doc/libxml2/html",
            "/usr/share/doc/git-doc",
            "/usr/share/doc/python-pygments-doc/html",
            "/usr/share/doc/sphinx-doc/html",
            "/usr/share/doc/docutils-doc/docs",
            "/usr/share/doc/python-requests-doc/html",
            "/usr/share/doc/libjs-jquery-flot-docs"};
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The text of a dictionary-1 word ("" for an unknown id).
std::string word_text(int id) {
    u8 buffer[128] = {};
    const i32 n = dict_copy_word(DICT_1, id, buffer, sizeof buffer);
    return std::string(reinterpret_cast<const char*>(buffer), n > 0 ? static_cast<size_t>(n) : 0);
}

// The statement of a rule that reports `code`: from its "// N." comment to the line with the
// report, for each rule file that has one; the built-in model's rules are named by their line.
std::vector<std::string> rule_statements(const std::string& code) {
    static std::map<std::string, std::vector<std::string>> done;
    static const std::map<std::string, std::vector<std::string>> sources = [] {
        std::map<std::string, std::vector<std::string>> t;
        for (const auto& entry : fs::recursive_directory_iterator(kSource + "/rules")) {
            if (entry.path().extension() != ".cpp") continue;
            std::istringstream in(read_file(entry.path().string()));
            std::vector<std::string>& lines = t[fs::relative(entry.path(), kSource).string()];
            for (std::string l; std::getline(in, l);) lines.push_back(l);
        }
        return t;
    }();
    if (done.count(code)) return done[code];
    std::vector<std::string>& out = done[code];
    const std::string needle = "report(" + code + ",";
    for (const auto& [file, lines] : sources) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(needle) == std::string::npos) continue;
            size_t from = i;
            while (from > 0 && i - from < 12 && lines[from].find("// ") == std::string::npos) --from;
            std::string s = file + ":" + std::to_string(i + 1) + ":";
            for (size_t k = from; k <= i; ++k) s += "\n      " + lines[k];
            out.push_back(s);
        }
    }
    std::istringstream model(read_file(kSource + "/data/model_blob.def"));
    int n = 0;
    for (std::string l; std::getline(model, l);) {
        ++n;
        if (l.rfind("MODEL_REPORT(" + code + ",", 0) == 0)
            out.push_back("data/model_blob.def:" + std::to_string(n) + ": " + l);
    }
    return out;
}

// The dictionary-1 words a statement reads (the ids inside has/no/cnt/next/seq terms) that the
// file's lower-cased text holds.
std::string words_held(const std::string& statement, const std::string& path) {
    const std::string text = lower(read_file(path));
    std::string out;
    static const char* const kTerms[] = {"has", "no", "cnt", "next", "seq", "within", "has_all", "has_any", "has_none"};
    for (size_t open = statement.find('('); open != std::string::npos; open = statement.find('(', open + 1)) {
        size_t start = open;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(statement[start - 1])) || statement[start - 1] == '_'))
            --start;
        const std::string name = statement.substr(start, open - start);
        bool term = false;
        for (const char* t : kTerms) term = term || name == t;
        const size_t close = statement.find(')', open);
        if (!term || close == std::string::npos) continue;
        const std::string args = statement.substr(open + 1, close - open - 1);
        if (args.find('(') != std::string::npos) continue;
        bool skip = name == "seq" || name == "within";  // the window comes first
        for (size_t i = 0; i < args.size();) {
            if (!std::isdigit(static_cast<unsigned char>(args[i]))) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < args.size() && std::isdigit(static_cast<unsigned char>(args[j]))) ++j;
            const std::string id = args.substr(i, j - i);
            i = j;
            if (skip) {
                skip = false;
                continue;
            }
            const std::string w = word_text(std::atoi(id.c_str()));
            if (!w.empty() && text.find(w) != std::string::npos) {
                out += ' ';
                out += id;
                out += " \"";
                out += w;
                out += '"';
            }
        }
    }
    return out.empty() ? "" : "\n    words held:" + out;
}

struct ScanRun {
    int status = -1;
    std::string summary;
    std::vector<std::string> findings;  // "path: type: verdict code name"
    int dangling = 0;
    long objects = 0;
    long definite = 0;
    long suspicious = 0;
};

ScanRun scan(const std::string& options, const std::vector<std::string>& paths) {
    ScanRun run;
    std::string cmd = std::string(NORVELTA_SCAN_PATH) + " " + options;
    for (const std::string& p : paths) cmd += " '" + p + "'";
    cmd += " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    char line[8192];
    while (std::fgets(line, sizeof line, p)) {
        std::string l = line;
        if (!l.empty() && l.back() == '\n') l.pop_back();
        // One line per object ("path: type: verdict ..."), then the summary. A packaged link
        // whose target is not installed is the system's, not a file of the corpus.
        if (l.rfind("objects ", 0) == 0) {
            run.summary = l;
            run.objects = std::atol(l.c_str() + 8);
        } else if (l.find(": error: a link that leads nowhere") != std::string::npos) {
            ++run.dangling;
        } else if (l.size() < 7 || l.compare(l.size() - 7, 7, ": clean") != 0) {
            run.findings.push_back(l);
            if (l.find(": definite ") != std::string::npos) ++run.definite;
            if (l.find(": suspicious ") != std::string::npos) ++run.suspicious;
        }
    }
    run.status = pclose(p);
    return run;
}

// Each finding with the rules that report its code and the words they read that the file holds.
std::string listing(const ScanRun& run) {
    std::string out;
    for (const std::string& f : run.findings) {
        out += f + "\n";
        // "path: type: verdict code name"
        size_t v = f.find(": definite ");
        if (v == std::string::npos) v = f.find(": suspicious ");
        if (v == std::string::npos) continue;
        const std::string path = f.substr(0, f.find(": "));
        const size_t code_at = f.find(' ', v + 2) + 1;
        const std::string code = f.substr(code_at, f.find(' ', code_at) - code_at);
        for (const std::string& s : rule_statements(code)) {
            out += "    ";
            out += s;
            out += words_held(s, path);
            out += '\n';
        }
    }
    return out;
}

#endif  // !_WIN32

class CleanCorpus : public ::testing::TestWithParam<int> {};

TEST_P(CleanCorpus, PackagedLibrariesPagesAndFormPartsScanClean) {
#if defined(_WIN32)
    GTEST_SKIP() << "the corpus is the Linux host's";
#else
    const int level = GetParam();
    std::vector<std::string> paths;
    for (const std::string& path : corpus()) {
        if (!fs::exists(path)) GTEST_SKIP() << path << " not installed (tools/install-deps --tests)";
        paths.push_back(path);
    }
    paths.push_back(kSamples);
    const std::string options = "--report-level " + std::to_string(level) + " -j 4";
    // The form and script parts as the host hands them over: named pdf_form_N / pdf_js_N.
    const ScanRun files = scan(options, paths);
    const ScanRun parts = scan(options + " --container pdf", {kSamples});
    for (const ScanRun* r : {&files, &parts}) {
        ASSERT_FALSE(r->summary.empty()) << "the scan command did not finish";
        EXPECT_TRUE(WIFEXITED(r->status) && WEXITSTATUS(r->status) == (r->dangling ? 2 : r->findings.empty() ? 0 : 1))
            << r->summary;
        EXPECT_NE(r->summary.find(", errors " + std::to_string(r->dangling) + ","), std::string::npos)
            << r->summary;
    }
    EXPECT_GE(parts.objects, 8) << parts.summary;
    // Far more than a handful of files were read.
    EXPECT_GT(files.objects, kSanitized ? 50 : 9000) << files.summary;

    const long objects = files.objects + parts.objects;
    const long definite = files.definite + parts.definite;
    const long suspicious = files.suspicious + parts.suspicious;
    const std::string all = listing(files) + listing(parts);
    // The listing first, so a failure below is read beside it.
    std::printf("level %d: %ld files, %ld definite, %ld suspicious (%.2f%%)\n%s", level, objects, definite,
                suspicious, objects ? 100.0 * static_cast<double>(suspicious) / static_cast<double>(objects) : 0.0,
                all.c_str());
    EXPECT_EQ(definite, 0);
    if (level == 0) {
        EXPECT_EQ(suspicious, 0);
    }
    // At most 0.5% of the files suspicious.
    EXPECT_LE(suspicious * 200, objects) << suspicious << " of " << objects << " files suspicious";
#endif
}

INSTANTIATE_TEST_SUITE_P(ReportLevels, CleanCorpus, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
