// The clean corpus: every file of the packaged script libraries and the installed documentation
// pages (tools/install-deps --tests installs them) scans with no definite detection and no error.
// The native and 32-bit builds scan all of it; sanitizer builds one library and one folder of
// pages; Windows builds skip it (the paths are the Linux host's).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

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

[[maybe_unused]] std::vector<std::string> corpus() {
    if (kSanitized) return {"/usr/share/javascript/jquery", "/usr/share/doc/python3.11/html/library"};
    return {"/usr/share/javascript", "/usr/share/doc/python3.11/html"};
}

TEST(CleanCorpus, PackagedLibrariesAndPagesScanClean) {
#if defined(_WIN32)
    GTEST_SKIP() << "the corpus is the Linux host's";
#else
    std::string args;
    for (const std::string& path : corpus()) {
        if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not installed (tools/install-deps --tests)";
        args += " " + path;
    }
    const std::string cmd = std::string(NORVELTA_SCAN_PATH) + " --report-level 0 -j 4" + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out, reported;
    int dangling = 0;
    char line[8192];
    while (std::fgets(line, sizeof line, p)) {
        const std::string l = line;
        // One line per object ("path: type: verdict ..."), then the summary. A packaged link
        // whose target is not installed is the system's, not a file of the corpus.
        if (l.rfind("objects ", 0) == 0) {
            out = l;
        } else if (l.find(": error: a link that leads nowhere") != std::string::npos) {
            ++dangling;
        } else if (l.find(": clean") == std::string::npos) {
            reported += l;
        }
    }
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (dangling ? 2 : 0)) << reported << out;
    EXPECT_EQ(reported, "");
    const std::string summary = ", detections 0, errors " + std::to_string(dangling) + ",";
    EXPECT_NE(out.find(summary), std::string::npos) << out;
    // Far more than a handful of files were read.
    EXPECT_GT(std::atoi(out.c_str() + 8), kSanitized ? 50 : 5000) << out;
#endif
}

}  // namespace
