// The script rule stage and the PDF-object stage end to end: objects scanned through the entry
// table on our host reach them by their content types, and their features and detections come
// back through the model and the result.
#include <cstdio>
#include <map>

#include "module/module_interface.h"
#include "tests/rules/pdf_part_fixture.h"

namespace {

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

struct Scanned {
    Status status = 0;
    ScanResult result{};
    bool evaluated = false;
    std::map<u32, i32> values;
};

// Scans the object; the model reads the listed features when it runs.
Scanned scan(const TestObjectSpec& spec, std::vector<u32> ids = {}) {
    TestHost* host = test_host_create();
    Scanned out;
    test_host_set_model_script(host, [&out, &ids](const ModelCallbacks& cb, ModelContext* ctx) {
        out.evaluated = true;
        for (u32 id : ids) out.values[id] = cb.get_value(ctx, id, nullptr);
        return 0;
    });
    ModuleInstance* instance = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(
                      &instance, test_host_interface(host), test_host_context(host)));
    TestObject* obj = test_object_create(host, spec);
    EXPECT_NE(obj, nullptr);
    ScanContext* ctx = nullptr;
    EXPECT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                      instance, test_host_interface(host), test_object_context(obj),
                      test_object_file(obj), test_object_size_low(obj), test_object_size_high(obj),
                      test_object_name(obj), &ctx));
    out.status = slot<EntryScan>(SLOT_SCAN)(ctx, &out.result);
    EXPECT_EQ(0u, slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(ctx));
    test_object_destroy(obj);
    EXPECT_EQ(0u, slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance));
    EXPECT_EQ(0u, test_host_leaks(host));
    EXPECT_EQ(0u, test_host_stats(host).protocol_errors) << test_host_last_protocol_error(host);
    test_host_destroy(host);
    return out;
}

TestObjectSpec named(const std::string& bytes, const char* name) {
    TestObjectSpec spec;
    spec.bytes = bytes_of(bytes);
    spec.has_name = true;
    spec.name = name;
    return spec;
}

TestObjectSpec in_pdf(const std::string& bytes, const char* name, const std::string& container,
                      u64 container_size) {
    TestObjectSpec spec = named(bytes, name);
    spec.container = TestContainer::Pdf;
    spec.container_bytes = bytes_of(container);
    spec.container_size = container_size;
    return spec;
}

TEST(LateStagesScan, AVBScriptOfCommentsOnlyScansClean) {
    Scanned s =
        scan(named("' a comment line\n  ' another one\n\n   \n' last", "notes.vbs"), {15010});
    EXPECT_EQ(s.status, 0u);
    EXPECT_EQ(s.result.content_type, static_cast<u32>(CONTENT_VBSCRIPT));
    EXPECT_EQ(s.result.code, 0u);
    EXPECT_TRUE(s.evaluated);
    EXPECT_EQ(s.values[15010], 0);
}

TEST(LateStagesScan, AVBScriptCommandLineBecomesFeatures) {
    const std::string args = cat({word2(452), " ", word2(467), word2(376), " ", word2(310), " "});
    const std::string vbs =
        cat({"' start it\nDim objShell\nSet objShell = CreateObject(\"WScript.Shell\")\n",
             "objShell.Run \"", word(1592), " ", args, "abcdefghijklmnopqrst\", 0, False\n",
             "Set objShell = Nothing\nWScript.Quit\n"});
    Scanned s = scan(named(vbs, "run.vbs"), {10025, 10027, 10028, 15010, 15033, 15034});
    EXPECT_EQ(s.status, 0u);
    EXPECT_EQ(s.result.content_type, static_cast<u32>(CONTENT_VBSCRIPT));
    ASSERT_TRUE(s.evaluated);
    EXPECT_EQ(s.values[10025], 1);
    EXPECT_EQ(s.values[10027], 1);
    EXPECT_EQ(s.values[10028], 1);
    EXPECT_GT(s.values[15010], 0);
    EXPECT_EQ(s.values[15033], 22);  // the argument runs to the next space, past its closing quote
}

TEST(LateStagesScan, ALinkPartReportsTheLinkRule) {
    // |T| = 24: the scheme, a host of 14 bytes, "/ab".
    const std::string link = cat({word2(312), "://", forge_printable("abcde", 0xA93C5423), "/ab"});
    ASSERT_EQ(link.size(), 24u);
    std::string head = forge_hash(noise(364, 3), 0x60955C53);
    head = forge_hash(cat({head, noise(58, 4)}), 0x0A26EA02);
    const std::string container = cat({head, noise(50000 - 430, 5)});
    Scanned s = scan(in_pdf(link, "pdf_uri_7", container, 50000), {15030, 15043});
    EXPECT_EQ(s.result.content_type, static_cast<u32>(CONTENT_PDF_LINK));
    EXPECT_EQ(s.result.code, 21151u) << link;
    EXPECT_FALSE(status_failed(s.status));
}

// A link part in a PDF file whose head, read from a file as the scan command serves it, holds a
// creator entry with the script word: the container-header feature is set (the link has no
// fingerprint of the link rules, so no definite detection keeps the model from reading it). When
// the file ends before the head block of the container size given, the host serves no head block
// and the feature is not set.
TEST(LateStagesScan, TheContainerFilesHeadSetsTheContainerHeaderFeature) {
    const std::string entry = cat({"%PDF-1.4\n1 0 obj\n<<", word2(177), " (", word2(107),
                                   " generated document) /Producer (x)>>\nendobj\n"});
    std::string head = forge_hash(cat({entry, noise(364 - static_cast<i32>(entry.size()), 3)}), 0x60955C53);
    head = forge_hash(cat({head, noise(58, 4)}), 0x0A26EA02);
    const std::string document = cat({head, noise(50000 - 430, 5)});
    const std::string path = testing::TempDir() + "late_stages_container.pdf";
    // A host of 13 bytes asks for the container's head.
    const std::string link = cat({word2(312), "://abcdefgh.info/docs/readme.txt"});
    struct Case {
        const char* name;
        size_t file_bytes;
        i32 flag;
    } cases[] = {
        {"the whole file", document.size(), 1},
        {"a file shorter than the head block", 20000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(std::fwrite(document.data(), 1, c.file_bytes, f), c.file_bytes);
            std::fclose(f);
        }
        const u64 size = document.size();
        TestContainerFile file;
        std::string error;
        ASSERT_TRUE(test_container_file_read(path, &size, &file, &error)) << error;
        TestObjectSpec spec = in_pdf(link, "pdf_uri_7", "", size);
        spec.container_file = &file;
        Scanned s = scan(spec, {10042});
        EXPECT_EQ(s.result.content_type, static_cast<u32>(CONTENT_PDF_LINK));
        ASSERT_TRUE(s.evaluated);
        EXPECT_EQ(s.values[10042], c.flag);
        EXPECT_FALSE(status_failed(s.status));
    }
    std::remove(path.c_str());
}

TEST(LateStagesScan, AnImageInAPdfReportsTheImageRule) {
    const std::string jfif_head(
        "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF", 21);
    std::string image = forge_hash(cat({jfif_head, std::string(175, 'a')}), 0x22DB59A2);
    image += std::string(10000 - 200 - 2, 'a');
    image += "\xFF\xD9";
    ASSERT_EQ(image.size(), 10000u);
    const Scanned s = scan(in_pdf(image, "img_0001.jpg", "", 40000));
    EXPECT_EQ(s.result.content_type, static_cast<u32>(CONTENT_PDF_IMAGE));
    EXPECT_EQ(s.result.code, 21013u);
    EXPECT_FALSE(status_failed(s.status));
}

// A PDF of `size` bytes whose cross-reference entry points at an object in its tail holding
// `line`: the object's line becomes the scan text.
std::string pdf_with_trailer_object(u32 size, u32 offset_in_tail, const std::string& line) {
    std::string content = cat({"%PDF-1.7\n", std::string(size - 9, ' ')});
    const u32 tail_start = size - 20480;
    const std::string object = cat({"12 0 obj\n", line});
    content.replace(tail_start + offset_in_tail, object.size(), object);
    char number[32];
    std::snprintf(number, sizeof number, "%010u", tail_start + offset_in_tail);
    const std::string last =
        cat({"0000000001 65535 f\n", number, " 00000 n\n", "trailer\n<</Size 3>>\nstartxref\n",
             std::to_string(size - 200), "\n%%EOF\n"});
    content.replace(size - last.size(), last.size(), last);
    return content;
}

TEST(LateStagesScan, APdfDocumentReportsTheDocumentRule) {
    // Spaces are single: the scan text is normalised.
    const std::string line = cat({"<<", word2(4), " /Producer (", word2(300), " 1.0) /Title (",
                                  std::string(200, 'x'), ")>>\n"});
    const Scanned s = scan(named(pdf_with_trailer_object(45000, 5000, line), "report.pdf"));
    EXPECT_EQ(s.result.content_type, static_cast<u32>(CONTENT_PDF_DOCUMENT));
    EXPECT_EQ(s.result.code, 21152u);
    EXPECT_FALSE(status_failed(s.status));
}

}  // namespace
