// norvelta-scan on a VBScript file of comment lines only: a harmless file scans clean.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace {

// Runs the scanner as a separate process through the shell and judges it only by its exit code and
// printed JSON.
TEST(ScanCommand, ACommentOnlyVBScriptScansClean) {
    const std::string path = testing::TempDir() + "comment_only_script_test.vbs";
    {
        // Binary mode keeps each \r\n as written; the inner scope closes the stream, so the bytes
        // are on disk before the scanner starts.
        std::ofstream out(path, std::ios::binary);
        out << "' a comment line\r\n  ' another one\r\n\r\n   \t\n' the last, without a line break";
    }
#if defined(_WIN32)
    const std::string cmd = std::string(NORVELTA_SCAN_PATH) + " --json \"" + path + "\" 2>NUL";
    FILE* p = _popen(cmd.c_str(), "r");
#else
    const std::string cmd = std::string(NORVELTA_SCAN_PATH) + " --json '" + path + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
#endif
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
#if defined(_WIN32)
    const int exit_code = _pclose(p);
#else
    const int status = pclose(p);
    // pclose returns a wait status, not the exit code; a scanner killed by a signal becomes -1 and
    // fails the check for 0.
    const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    std::remove(path.c_str());
    EXPECT_EQ(exit_code, 0) << output;
    // The trailing comma stops a type such as 30 from matching.
    EXPECT_NE(output.find("\"content_type\":3,"), std::string::npos) << output;
    EXPECT_NE(output.find("\"verdict\":\"clean\""), std::string::npos) << output;
    EXPECT_NE(output.find("\"status\":\"0x0\""), std::string::npos) << output;
}

}  // namespace
