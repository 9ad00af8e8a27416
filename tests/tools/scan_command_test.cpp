// norvelta-scan end to end: output lines, JSON fields, options and exit codes on the examples.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#if defined(_WIN32)
#include <algorithm>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/hash_forge.h"
#include "text/dictionaries.h"

namespace {

struct Outcome {
    int exit_code;
    std::string out;
};

// Runs the command; with_stderr keeps its standard error in the output too.
Outcome run(const std::string& args, bool with_stderr = false) {
#if defined(_WIN32)
    // cmd.exe runs the command: the program's path with backslashes.
    std::string program = NORVELTA_SCAN_PATH;
    std::replace(program.begin(), program.end(), '/', '\\');
    std::string cmd = program + " " + args + (with_stderr ? " 2>&1" : " 2>NUL");
    FILE* p = _popen(cmd.c_str(), "r");
#else
    std::string cmd = std::string(NORVELTA_SCAN_PATH) + " " + args + (with_stderr ? " 2>&1" : " 2>/dev/null");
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

namespace fs = std::filesystem;

[[maybe_unused]] std::string read_file(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

[[maybe_unused]] void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

// A fresh folder under the test's temporary directory.
// One folder per run of the program, so that test runs of several builds side by side never share one.
[[maybe_unused]] fs::path fresh_folder(const std::string& name) {
    static const std::string run = std::to_string(
        std::chrono::steady_clock::now().time_since_epoch().count());
    fs::path dir = fs::path(testing::TempDir()) / (name + "." + run);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

const char kDecoded[] = "WScript.Echo \"Hello, world\"\r\nMsgBox \"<b>x@y</b>\"";

// Option values outside what the module accepts are refused before the module is loaded (the
// module named here does not exist), whole values are compared (no cut to 32 bits).
TEST(ScanCommand, OptionValuesAreCheckedFirst) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--report-level 7", "--report-level takes 0, 1 or 2"},
        {"--report-level -1", "--report-level takes 0, 1 or 2"},
        {"--profile 5", "--profile takes 0, -1, -2 or -3"},
        {"--profile 4294967293", "--profile takes 0, -1, -2 or -3"},
        {"--profile -4", "--profile takes 0, -1, -2 or -3"},
        {"-j 0", "-j takes 1 to 256"},
        {"--container-size -1", "--container-size must not be negative"},
        {"--profile x", "not a number"},
    };
    for (const Case& c : cases) {
        Outcome r = run(std::string("--module /nonexistent/lib.so ") + c.args + " examples/loader.js", true);
        EXPECT_EQ(2, r.exit_code) << c.args;
        EXPECT_NE(std::string::npos, r.out.find(c.message)) << c.args << "\n" << r.out;
    }
    // Values in range reach the module.
    EXPECT_EQ(0, run("--report-level 2 --profile -3 examples/loader.js").exit_code);
}

// A container given without its size is as large as the file: the parts are classified as with a
// size.
TEST(ScanCommand, ContainerSizeDefaultsToTheFileSize) {
    Outcome r = run("--json --name pdf_js_2 --container pdf tests/samples/classify/action.js");
    EXPECT_EQ(0, r.exit_code) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\"content_type\":5,")) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("error")) << r.out;
}

// The real text of a dictionary-2 word.
std::string word2(i32 id) {
    std::string out(static_cast<size_t>(dict_word_length(DICT_2, id)) + 1, '\0');
    out.resize(static_cast<size_t>(dict_copy_word(DICT_2, id, reinterpret_cast<u8*>(out.data()),
                                                  static_cast<i32>(out.size()))));
    return out;
}

// Bytes that look random (high entropy), the same for the same seed.
std::string noise(size_t length, u32 seed) {
    std::string out(length, '\0');
    u32 x = seed * 2654435761u + 12345u;
    for (char& c : out) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

// Link parts scanned with the bytes of the PDF file that holds them: its head block has the
// hashes and the entropy both link rules look for (link parts have no content-type name: "-").
// Without the container's bytes, or when the file ends before the head block of the container
// size given, neither rule reports.
TEST(ScanCommand, ContainerFileServesTheContainersBlocks) {
    const fs::path dir = fresh_folder("norvelta_container");
    // Rule 1: a link of 24 bytes whose host has the fingerprint; rule 2: a link of 36 bytes whose
    // host ends in the top-level domain with the other fingerprint.
    const std::string http = word2(312);
    write_file(dir / "first", http + "://" + forge_printable("abcde", 0xA93C5423) + "/ab");
    write_file(dir / "second", http + "://abcdefgh.link/docs/readme.txt");
    std::string head = forge_hash(noise(364, 3), 0x60955C53);
    head = forge_hash(head + noise(58, 4), 0x0A26EA02);
    const std::string document = head + noise(50000 - 430, 5);
    write_file(dir / "document.pdf", document);
    write_file(dir / "short.pdf", document.substr(0, 20000));
    const std::string d = dir.generic_string();
    const std::string parts = " --name pdf_uri_7 --container pdf " + d + "/first " + d + "/second";
    const std::vector<std::string> clean = {d + "/first: -: clean", d + "/second: -: clean"};
    struct Case {
        std::string args;
        std::vector<std::string> lines;
        int exit_code;
    } cases[] = {
        {"--container-file " + d + "/document.pdf" + parts,
         {d + "/first: -: definite 21151 ", d + "/second: -: definite 21166 ",
          "objects 2, detections 2, errors 0"},
         1},
        {"--container-size 50000" + parts, clean, 0},
        {"--container-file " + d + "/short.pdf --container-size 50000" + parts, clean, 0},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(c.exit_code, r.exit_code) << c.args << "\n" << r.out;
        for (const std::string& line : c.lines)
            EXPECT_NE(std::string::npos, r.out.find(line)) << line << "\n" << r.out;
    }
    // A container file that is not a regular file, or one without a container kind, is refused.
    for (const std::string& args : {"--container pdf --container-file " + d + " " + d + "/first",
                                    "--container-file " + d + "/document.pdf " + d + "/first"}) {
        Outcome r = run(args, true);
        EXPECT_EQ(2, r.exit_code) << args << "\n" << r.out;
        EXPECT_NE(std::string::npos, r.out.find("--container-file")) << r.out;
    }
    fs::remove_all(dir);
}

#if !defined(_WIN32)

// What cannot be scanned is an error row with its reason, and the walk goes on past it; special
// files are named as such.
TEST(ScanCommand, EveryFileThatCannotBeScannedIsAnError) {
    const fs::path dir = fresh_folder("norvelta_walk");
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "m");
    fs::create_directories(dir / "z");
    fs::copy_file("examples/loader.js", dir / "a/first.js");
    fs::copy_file("examples/loader.js", dir / "z/last.js");
    ASSERT_EQ(0, mkfifo((dir / "pipe").c_str(), 0600));
    fs::create_symlink("nowhere", dir / "dangling");
    fs::create_symlink("a", dir / "folder_link");  // not followed
    const bool can_lock = geteuid() != 0;  // the superuser reads every folder
    fs::copy_file("examples/loader.js", dir / "locked.js");
    if (can_lock) {
        chmod((dir / "m").c_str(), 0);
        chmod((dir / "locked.js").c_str(), 0);
    }
    struct Case {
        const char* args;
        std::vector<std::string> lines;
        bool needs_lock;
    };
    const std::string d = dir.generic_string();
    const Case cases[] = {
        {"", {d + "/a/first.js: javascript: clean", d + "/dangling: error: a link that leads nowhere",
              d + "/pipe: error: a FIFO (named pipe), not a regular file",
              d + "/z/last.js: javascript: clean"}, false},
        {"", {d + "/m: error: cannot read the folder: ",
              d + "/locked.js: error: cannot open the file: ", d + "/z/last.js: javascript: clean"},
         true},
        {"/pipe", {d + "/pipe: error: a FIFO (named pipe), not a regular file"}, false},
        {"/dangling", {d + "/dangling: error: a link that leads nowhere"}, false},
        {"/m", {d + "/m: error: cannot read the folder: ", "objects 1, detections 0, errors 1"}, true},
    };
    for (const Case& c : cases) {
        if (c.needs_lock && !can_lock) continue;
        Outcome r = run(d + c.args);
        EXPECT_EQ(2, r.exit_code) << c.args << "\n" << r.out;
        for (const std::string& line : c.lines)
            EXPECT_NE(std::string::npos, r.out.find(line)) << line << "\n" << r.out;
        EXPECT_EQ(std::string::npos, r.out.find("folder_link")) << r.out;
    }
    if (can_lock) chmod((dir / "m").c_str(), 0700);
    fs::remove_all(dir);
}

// Decoded texts: never the input, never one name twice in a run, never an existing file replaced
// by a made-up name, and a write that fails is reported.
TEST(ScanCommand, DecodeTargets) {
    const fs::path dir = fresh_folder("norvelta_decode");
    fs::create_directories(dir / "one");
    fs::create_directories(dir / "two");
    fs::create_directories(dir / "out");
    fs::copy_file("examples/greeting.vbe", dir / "one/greeting.vbe");
    fs::copy_file("examples/greeting.vbe", dir / "two/greeting.vbe");
    write_file(dir / "out/greeting.vbe.decoded", "kept");
    const std::string d = dir.generic_string();

    Outcome both = run("-j 2 --decode-to " + d + "/out " + d + "/one " + d + "/two");
    EXPECT_EQ(0, both.exit_code) << both.out;
    EXPECT_EQ("kept", read_file(dir / "out/greeting.vbe.decoded"));
    EXPECT_EQ(kDecoded, read_file(dir / "out/greeting.vbe.decoded.1"));
    EXPECT_EQ(kDecoded, read_file(dir / "out/greeting.vbe.decoded.2"));

    const std::string input = d + "/one/greeting.vbe";
    Outcome self = run("--decode-to " + input + " " + input);
    EXPECT_EQ(2, self.exit_code) << self.out;
    EXPECT_NE(std::string::npos, self.out.find("the decode target is the input itself")) << self.out;
    EXPECT_EQ(read_file("examples/greeting.vbe"), read_file(input)) << "the input is untouched";

    if (fs::exists("/dev/full")) {
        Outcome full = run("--decode-to /dev/full " + input);
        EXPECT_EQ(2, full.exit_code) << full.out;
        EXPECT_NE(std::string::npos, full.out.find("error: cannot write /dev/full")) << full.out;
    }
    fs::remove_all(dir);
}

// Names in the output: JSON paths are UTF-8 with the bytes that are not UTF-8 escaped as U+DC00 +
// byte; text lines escape control bytes; error rows carry no clean verdict or status.
TEST(ScanCommand, NamesAndErrorRows) {
    const fs::path dir = fresh_folder("norvelta_names");
    const std::string script = read_file("examples/loader.js");
    write_file(dir / "caf\xc3\xa9.js", script);
    write_file(dir / "odd\xff\nname.js", script);
    const std::string d = dir.generic_string();
    Outcome json = run("--json " + d + " " + d + "/missing.js");
    EXPECT_EQ(2, json.exit_code) << json.out;
    EXPECT_NE(std::string::npos, json.out.find("\"path\":\"" + d + "/caf\xc3\xa9.js\"")) << json.out;
    EXPECT_NE(std::string::npos, json.out.find("\"path\":\"" + d + "/odd\\udcff\\u000aname.js\""))
        << json.out;
    const std::string missing = "{\"path\":\"" + d + "/missing.js\",\"error\":\"no such file\"}";
    EXPECT_NE(std::string::npos, json.out.find(missing)) << json.out;
    Outcome text = run(d);
    EXPECT_NE(std::string::npos, text.out.find(d + "/odd\xff\\x0aname.js: javascript: clean"))
        << text.out;
    fs::remove_all(dir);
}

TEST(ScanCommand, FailedWriteToStandardOutputIsAnError) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(2, run("examples/loader.js >/dev/full").exit_code);
    EXPECT_EQ(2, run("--json examples/loader.js >/dev/full").exit_code);
}

#endif

}  // namespace
