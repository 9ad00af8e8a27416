// Our attack samples (tests/samples/attacks: written from public descriptions of each technique,
// harmless) scanned through the entry table: each is reported definite with its family's code.
// The held-out set (tests/samples/heldout, written apart from the rules, its MANIFEST naming each
// file's family) is scanned too and the share reported definite is printed and held to 70%.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/module/scan_fixture.h"

namespace {

// Both paths end in a slash because file names are appended to them with a plain +, with nothing
// put in between.
const std::string kAttacks = std::string(NORVELTA_SOURCE_DIR) + "/tests/samples/attacks/";
const std::string kHeldOut = std::string(NORVELTA_SOURCE_DIR) + "/tests/samples/heldout/";

// Turns a path, with an optional container and name, into a TestObjectSpec, runs it through the
// inherited scan() and hands the ScanResult back by value, so the tests differ just in what they
// expect of the result.
class AttackSamples : public EntryScanTest {
protected:
    ScanResult scan_file(const std::string& path, TestContainer container = TestContainer::None,
                         const char* name = nullptr) {
        TestObjectSpec spec;
        spec.path = path;
        // A null name leaves both name fields of the spec at their defaults; has_name must be set
        // together with name when one is given.
        if (name) {
            spec.has_name = true;
            spec.name = name;
        }
        spec.container = container;
        spec.container_size = 4096;
        // Zero-filled first, so a scan that writes nothing reads back as verdict 0, which fails
        // the definite check and which the held-out test prints as clean.
        ScanResult result{};
        scan(spec, &result);
        return result;
    }
};

TEST_F(AttackSamples, EachSampleIsReportedWithItsFamily) {
    struct Case {
        const char* file;
        // Code and name are two separate expectations, so moving a family to another number or
        // renaming it fails each row that carries it.
        u32 code;
        const char* name;
    };
    const Case cases[] = {
        {"downloader_activex_plain.js", 29907, "js.downloader.activex"},
        {"downloader_activex_split.js", 29907, "js.downloader.activex"},
        {"dropper_chr_plain.vbs", 29908, "vbs.dropper.chr"},
        {"dropper_chr_reversed.vbs", 29908, "vbs.dropper.chr"},
        {"dropper_powershell.vbs", 29917, "vbs.dropper.powershell"},
        {"dropper_powershell_wmi.vbs", 29917, "vbs.dropper.powershell"},
        {"wrapper_plain.hta", 29909, "script.wrapper.shell"},
        {"wrapper_jscript.hta", 29909, "script.wrapper.shell"},
        {"wrapper_plain.wsf", 29909, "script.wrapper.shell"},
        {"wrapper_mixed.wsf", 29909, "script.wrapper.shell"},
        {"cradle_plain.bat", 29910, "script.cradle.batch"},
        {"cradle_tools.cmd", 29910, "script.cradle.batch"},
        {"cradle_bits.cmd", 29910, "script.cradle.batch"},
        {"phish_plain.html", 29911, "html.phish.form"},
        {"phish_reordered.html", 29911, "html.phish.form"},
        {"iframe_written.html", 29912, "html.redirect.iframe"},
        {"iframe_created.html", 29912, "html.redirect.iframe"},
        {"loader_injected.html", 29913, "html.redirect.loader"},
        {"loader_base64.html", 29913, "html.redirect.loader"},
        {"writer_escaped.html", 29913, "html.redirect.loader"},
        {"redirect_referrer.html", 29913, "html.redirect.loader"},
        {"smuggling_plain.html", 29914, "html.smuggling.blob"},
        {"smuggling_saveblob.html", 29914, "html.smuggling.blob"},
        {"pdf_api_plain.js", 29915, "pdf.exploit.api"},
        {"pdf_api_annots.js", 29915, "pdf.exploit.api"},
        {"charcodes_single.js", 29902, "js.obfuscated.charcodes"},
        {"charcodes_spread.js", 29902, "js.obfuscated.charcodes"},
        {"escapes_half.js", 29901, "js.obfuscated.escapes"},
        {"escapes_unicode.js", 29901, "js.obfuscated.escapes"},
    };
    for (const Case& c : cases) {
        const ScanResult r = scan_file(kAttacks + c.file);
        // EXPECT lets the loop go on after a miss, so one run lists all the failing samples by
        // file name.
        EXPECT_EQ(VERDICT_DEFINITE, r.verdict) << c.file;
        EXPECT_EQ(c.code, r.code) << c.file;
        EXPECT_STREQ(c.name, r.name) << c.file;
    }
    // The PDF scripts also as the script part of a PDF file.
    for (const char* file : {"pdf_api_plain.js", "pdf_api_annots.js"}) {
        const ScanResult r = scan_file(kAttacks + file, TestContainer::Pdf, "pdf_js_2");
        EXPECT_EQ(29915u, r.code) << file << " as a PDF script";
    }
    // Every sample of the directory is in the table.
    size_t files = 0;
    // Adds 0 or 1 for each entry and does not descend into subdirectories. A sample dropped into
    // the directory without a row in the table makes the count too large and fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(kAttacks)) files += entry.is_regular_file();
    EXPECT_EQ(files, std::size(cases));
}

TEST_F(AttackSamples, HeldOutSetIsMostlyDefinite) {
    std::ifstream manifest(kHeldOut + "MANIFEST");
    // Without a manifest the test is skipped, not failed, so a checkout lacking the set still
    // passes.
    if (!manifest) GTEST_SKIP() << "no held-out set";
    std::string line;
    int total = 0, definite = 0;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        // Fields are split at white space. The family is just printed, never compared, so a
        // held-out file counts as found under whatever code it is reported.
        std::string file, family;
        fields >> file >> family;
        // A line of blanks gets past the empty() test above but yields no file name.
        if (file.empty()) continue;
        const ScanResult r = scan_file(kHeldOut + file);
        ++total;
        definite += r.verdict == VERDICT_DEFINITE;
        std::printf("%-28s %-24s %s %u %s\n", file.c_str(), family.c_str(),
                    r.verdict == VERDICT_DEFINITE ? "definite" : r.verdict ? "suspicious" : "clean", r.code, r.name);
    }
    // Guards the division below, and makes a manifest that lists no file a failure instead of a
    // pass.
    ASSERT_GT(total, 0);
    std::printf("held-out: %d of %d definite (%d%%)\n", definite, total, 100 * definite / total);
    // The share is compared by cross-multiplying, with no rounding: 7 of 10 gives 700 against 700
    // and passes, 69 of 99 gives 6900 against 6930 and fails.
    EXPECT_GE(100 * definite, 70 * total);
}

}  // namespace
