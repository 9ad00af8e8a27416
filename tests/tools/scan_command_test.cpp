// norvelta-scan end to end: output lines, JSON fields, options and exit codes on the examples.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#if defined(_WIN32)
#include <algorithm>
#else
#include <sys/wait.h>
#endif

namespace {

struct Outcome {
    int exit_code;
    std::string out;
};

Outcome run(const std::string& args) {
#if defined(_WIN32)
    // cmd.exe runs the command: the program's path with backslashes.
    std::string program = NORVELTA_SCAN_PATH;
    std::replace(program.begin(), program.end(), '/', '\\');
    std::string cmd = program + " " + args + " 2>NUL";
    FILE* p = _popen(cmd.c_str(), "r");
#else
    std::string cmd = std::string(NORVELTA_SCAN_PATH) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
#endif
    Outcome r{-1, ""};
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
#if defined(_WIN32)
    r.exit_code = _pclose(p);
#else
    int status = pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return r;
}

int count_lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(ScanCommand, ScansTheExamples) {
    Outcome r = run("examples");
    EXPECT_NE(2, r.exit_code) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("examples/welcome.html: "));
    EXPECT_NE(std::string::npos, r.out.find("examples/notes.txt: -: clean"));
    EXPECT_NE(std::string::npos, r.out.find("objects 7, detections 2, errors 0"));
}

TEST(ScanCommand, ReportsTheBuiltInModelsDetection) {
    // Hex escapes run through a computed name: no hand-written rule decides it, the model does.
    Outcome r = run("examples/escaped.js");
    EXPECT_EQ(1, r.exit_code) << r.out;
    EXPECT_NE(std::string::npos,
              r.out.find("examples/escaped.js: javascript: definite 29901 js.obfuscated.escapes"))
        << r.out;
}

TEST(ScanCommand, ReportsAParsedScriptRule) {
    // A table of string literals the parsed-script stage's rules recognise in the syntax tree.
    Outcome r = run("--json examples/string_table.js");
    EXPECT_EQ(1, r.exit_code) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\"verdict\":\"definite\",\"code\":10297,")) << r.out;
}

TEST(ScanCommand, JsonLines) {
    Outcome r = run("--json -j 3 examples/loader.js examples/greeting.vbe examples/notes.txt");
    EXPECT_NE(2, r.exit_code) << r.out;
    EXPECT_EQ(3, count_lines(r.out));
    for (const char* field : {"\"path\":\"examples/loader.js\"", "\"size\":", "\"content_type\":2,",
                              "\"content_type_name\":", "\"verdict\":", "\"code\":", "\"name\":",
                              "\"status\":\"0x", "\"content_type\":6,"})
        EXPECT_NE(std::string::npos, r.out.find(field)) << field << "\n" << r.out;
}

TEST(ScanCommand, ErrorsAndUsage) {
    Outcome missing = run("no/such/file");
    EXPECT_EQ(2, missing.exit_code);
    EXPECT_NE(std::string::npos, missing.out.find("no/such/file: error: no such file"));
    EXPECT_EQ(2, run("--profile 7 examples/loader.js").exit_code);
    EXPECT_EQ(2, run("--frobnicate examples").exit_code);
    EXPECT_EQ(2, run("").exit_code);
    EXPECT_EQ(2, run("--module /nonexistent/lib.so examples").exit_code);
}

TEST(ScanCommand, DecodesAnEncodedScript) {
    std::string target = testing::TempDir() + "norvelta_decoded.txt";
    std::remove(target.c_str());
    Outcome r = run("--decode-to " + target + " examples/greeting.vbe");
    EXPECT_EQ(0, r.exit_code) << r.out;
    std::ifstream f(target, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ("WScript.Echo \"Hello, world\"\r\nMsgBox \"<b>x@y</b>\"", text);
    std::remove(target.c_str());
}

TEST(ScanCommand, PartsOfContainers) {
    struct Case {
        const char* args;
        const char* type;
    } cases[] = {
        {"--name pdf_form_1 --container pdf tests/samples/classify/form.xml", "\"content_type\":4,"},
        {"--name pdf_js_2 --container pdf tests/samples/classify/action.js", "\"content_type\":5,"},
        {"--name pdf_uri_3 --container pdf tests/samples/classify/link.txt", "\"content_type\":10,"},
        {"--name word/document.xml --container zip:ZIP --container zip:OpenXML "
         "tests/samples/classify/document.xml",
         "\"content_type\":8,"},
        // Without the document around the archive the XML part is not scanned.
        {"--name word/document.xml --container zip:ZIP tests/samples/classify/document.xml",
         "\"content_type\":0,"},
    };
    for (const Case& c : cases) {
        Outcome r = run(std::string("--json --container-size 4096 ") + c.args);
        EXPECT_EQ(0, r.exit_code) << c.args << "\n" << r.out;
        EXPECT_NE(std::string::npos, r.out.find(c.type)) << c.args << "\n" << r.out;
    }
}

TEST(ScanCommand, NameAndContainerOptions) {
    // A script scanned under an HTML name as a part of a ZIP-based document.
    Outcome r = run("--json --name part.xml --container zip:ZIP --container-size 4096 examples/loader.js");
    EXPECT_NE(2, r.exit_code) << r.out;
    EXPECT_EQ(1, count_lines(r.out));
}

}  // namespace
