/*
 * Checks how an object's leading bytes, name, container and text are turned into a signature code,
 * a content type and an origin. Most tests build a ScanObject from text or from a spec, run
 * classify() on it and then read the outcome back from its ScanInput; others call a single step
 * directly on a ByteSpan. Words of the recognised vocabulary are fetched by number with word(), so
 * the expected texts follow the tables and are not spelled out here. The tests that need a chain
 * of containers replace two slots of the host's object table and share one global pointer, so
 * these must be put back before the chain goes away. The language and hint tests depend on the
 * word index, which has to be filled from the text first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "module/classification_hints.h"
#include "module/language_guess.h"
#include "module/scan_state.h"
#include "tests/module/scan_fixture.h"

namespace {

// Takes ints so that values above 0x7F can be listed without a narrowing error, and appends one at
// a time so that zero bytes stay in the string instead of ending it.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// The span borrows the bytes of head for the length of the call. The const_cast is there because
// ByteSpan holds a non-const pointer.
i32 signature_of(const std::string& head) {
    ByteSpan span{reinterpret_cast<u8*>(const_cast<char*>(head.data())), static_cast<u32>(head.size())};
    return classify_signature(&span);
}

// The standard JFIF opening, whose host hash is one of the recognised image heads.
const std::string kJfifHead = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00,
                                     0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF});

TEST(Signature, ByteSignatures) {
    // The padding lifts the short heads over the length limit that the first two rows pin down: 17
    // bytes answer 1 whatever they hold, 18 bytes are looked at. In the JPEG rows the two bytes at
    // offset 4 decide. For kJfifHead they hold 16, and 4 + 16 = 20 is the offset of its closing
    // 0xFF; 0xFFF0 points beyond the head and still gives 10; 0x0001 leads to a byte that is no
    // marker and gives 0.
    const std::string pad(40, 'q');
    struct Case {
        const char* what;
        std::string head;
        i32 code;
    } cases[] = {
        {"17 bytes", std::string(17, 'a'), 1},
        {"18 bytes of text", std::string(18, 'a'), 0},
        {"0x05 long form", bytes({0x05, 0x00, 0x00, 0x03, 0x10, 0x00}) + pad, 17},
        {"0x05 short form", bytes({0x05, 0x03, 0x10, 0xF8}) + pad, 17},
        {"0x05 other", bytes({0x05, 0x03, 0x10, 0xF7}) + pad, 0},
        {"L 0x01", bytes({'L', 0x01}) + pad, 1},
        {"zip", bytes({'P', 'K', 3, 4}) + pad, 4},
        {"PK without 3 4", bytes({'P', 'K', 5, 6}) + pad, 0},
        {"x 0x9c", bytes({'x', 0x9C}) + pad, 13},
        {"x 0x02", bytes({'x', 0x02}) + pad, 0},
        {"png", bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) + pad, 11},
        {"broken png", bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0B}) + pad, 0},
        {"class file", bytes({0xCA, 0xFE, 0xBA, 0xBE}) + pad, 2},
        {"compound file", bytes({0xD0, 0xCF, 0x11, 0xE0}) + pad, 1},
        {"jpeg, marker at b", kJfifHead + pad, 10},
        {"jpeg, b past the head", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xF0}) + pad, 10},
        {"jpeg, no marker at b", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01}) + pad, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(signature_of(c.head), c.code) << c.what;
    // A null span gets the same answer as a head that is too short.
    EXPECT_EQ(classify_signature(nullptr), 1);
}

TEST(Signature, WordSignatures) {
    // Here the padding also keeps heads short where length matters. The linearized row reaches
    // 9000 bytes and gives 19, while the same opening followed by 60 bytes falls back to 3. Markup
    // on the first line of a PDF cancels the signature, but the same word after the line break
    // does not.
    const std::string pad(60, 'q');
    struct Case {
        const char* what;
        std::string head;
        i32 code;
    } cases[] = {
        {"encoded script", word(2, 82) + pad, 12},
        {"pdf 1.7", "%PDF-1.7\n" + pad, 18},
        {"pdf 1.4", "%PDF-1.4\n" + pad, 3},
        {"pdf with markup on its first line", "%PDF- " + word(2, 7) + ">\n" + pad, 0},
        {"markup only after the first line", "%PDF-1.4\n" + word(2, 7) + pad, 3},
        {"linearized pdf 1.5", "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n1 0 obj\n" + word(2, 532) + repeat_to(" 1", 9000), 19},
        {"pdf 1.5, short head", "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n1 0 obj\n" + word(2, 532) + pad, 3},
        {"bitmap", word(2, 546) + pad, 14},
        {"flash, compressed", word(2, 156) + pad, 6},
        {"flash", word(2, 551) + pad, 7},
        {"gif", word(2, 184) + "9a" + pad, 9},
        {"id3", word(2, 167) + pad, 8},
        {"rar", word(2, 534) + pad, 5},
        {"sqlite", word(2, 399) + pad, 1},
        {"null byte", std::string(1, '\0') + word(2, 448) + pad, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(signature_of(c.head), c.code) << c.what;
    // Blanks fill the first word up to 16 bytes, so the second word starts at offset 16 exactly.
    // This needs a first word of at most 16 characters, as the subtraction is unsigned.
    std::string manifest = word(2, 486) + std::string(16 - word(2, 486).size(), ' ') + word(2, 188);
    // The same two words count in a head of more than 5000 bytes and not in one of little over
    // 100, so the head's length is part of this signature.
    EXPECT_EQ(signature_of(manifest + std::string(5000, ' ')), 16);
    EXPECT_EQ(signature_of(manifest + std::string(100, ' ')), 0);
}

// Probes stay inside heads that end right after the bytes they test (no terminator follows).
TEST(Signature, ShortHeadsAreNotReadPastTheirEnd) {
    // The lengths sit on the lower limit: 6 + 12 and 1 + 17 both make 18, the shortest head whose
    // bytes are examined. The third text also carries 0x7FF0 at offset 4, which points far beyond
    // its end.
    for (const std::string& text : {std::string("%PDF-aaaaaaaaaaaaa"), std::string("%PDF-1.7aaaaaaaaaa"),
                                    bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xF0}) + std::string(12, 'a'),
                                    "m" + std::string(17, 'a')}) {
        // Copied into a vector because a std::string keeps a terminator after its text. Here a
        // probe one byte too far leaves the elements, where a memory checker can notice it.
        std::vector<u8> exact(text.begin(), text.end());
        ByteSpan span{exact.data(), static_cast<u32>(exact.size())};
        i32 code = classify_signature(&span);
        // Several codes are accepted because the test is about where the probes read, not about
        // which signature comes out.
        EXPECT_TRUE(code == 0 || code == 3 || code == 10 || code == 18) << text;
    }
}

TEST(Classify, MissingBlocksAndArguments) {
    // An object without a single byte is a read failure, not an object without a type.
    ScanObject empty("");
    EXPECT_EQ(empty.classify(), STATUS_READ_FAILED);
    ScanObject obj(std::string(100, 'a'));
    // Each call leaves out one argument and keeps the other two valid, so each null check is
    // exercised by itself.
    EXPECT_EQ(classify_content(nullptr, obj.options(), obj.services()), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(classify_content(obj.input(), nullptr, obj.services()), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(classify_content(obj.input(), obj.options(), nullptr), STATUS_BAD_ARGUMENT);
}

TEST(Classify, SignaturesThatAreNotScanned) {
    // These heads have the signatures 1, 4 and 1. Each must end the classification with type 0
    // although the object is named page.html, so the signature outranks the name.
    for (const std::string& head : {std::string(17, 'a'), bytes({'P', 'K', 3, 4}) + std::string(60, 'q'),
                                    bytes({0xD0, 0xCF, 0x11, 0xE0}) + std::string(60, 'q')}) {
        ScanObject obj(head, "page.html");
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_content_type(obj.input()), 0);
        EXPECT_NE(scaninput_signature(obj.input()), 0);
    }
}

// Text that no word test recognises: the classification is left to the name.
std::string neutral_text(size_t n) { return repeat_to("zq 17 kx 93\n", n); }

// The text is neutral, so the type can come from the name alone. Extensions match in either case,
// and a name that is nothing but an extension, such as .js, does not count.
TEST(Classify, ByName) {
    struct Case {
        const char* name;
        i32 type;
    } cases[] = {
        {"PAGE.HTML", CONTENT_HTML}, {"a.htm", CONTENT_HTML}, {"lib.JS", CONTENT_JAVASCRIPT},
        {"run.vbs", CONTENT_VBSCRIPT}, {".js", 0}, {"notes.txt", 0}, {"data.xml", 0},
    };
    for (const Case& c : cases) {
        ScanObject obj(neutral_text(3000), c.name);
        ASSERT_EQ(obj.classify(), STATUS_OK) << c.name;
        EXPECT_EQ(scaninput_content_type(obj.input()), c.type) << c.name;
        // The step is called again by itself, to show that it agrees with the full classification
        // on the same object.
        EXPECT_EQ(classify_by_name(obj.input(), obj.services()), c.type) << c.name;
    }
    // Markup without an HTML stage becomes JavaScript.
    ScanObject obj(neutral_text(3000), "page.html");
    // Works on a copy, so the options held by the object keep their stage flags.
    ScanOptions options = *obj.options();
    options.stage_flags = STAGE_PARSED_SCRIPT;
    ASSERT_EQ(obj.classify_with(&options), STATUS_OK);
    EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_JAVASCRIPT);
}

// Makes a part of a PDF container. The container size is wider than 32 bits on purpose:
// 0x1122334455 cut to its low 32 bits is 0x22334455, the value that the container tests expect
// back.
TestObjectSpec pdf_part(const std::string& content, const char* name) {
    TestObjectSpec spec = ScanObject::spec_for(content, name);
    spec.container = TestContainer::Pdf;
    spec.container_size = 0x1122334455ull;
    return spec;
}

// The beginning of the part's name selects the type, in either case, as PDF_Form_3 shows. A name
// with no known beginning, or no name at all, leaves type 0 but keeps the PDF origin, whereas a
// pdf_file_ part loses that origin.
TEST(Classify, PartsOfAPdfContainer) {
    struct Case {
        const char* name;
        i32 type, origin;
    } cases[] = {
        {"PDF_Form_3", CONTENT_PDF_FORM, ORIGIN_PDF},
        {"pdf_uri_12", CONTENT_PDF_LINK, ORIGIN_PDF},
        {"pdf_js_1", CONTENT_PDF_SCRIPT, ORIGIN_PDF},
        {"pdf_action_7", CONTENT_PDF_SCRIPT, ORIGIN_PDF},
        {"pdf_file_2", 0, ORIGIN_NONE},  // not markup
        {"stream_4", 0, ORIGIN_PDF},
        {nullptr, 0, ORIGIN_PDF},
    };
    for (const Case& c : cases) {
        ScanObject obj(pdf_part(neutral_text(700), c.name));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        const char* what = c.name ? c.name : "(no name)";
        EXPECT_EQ(scaninput_content_type(obj.input()), c.type) << what;
        EXPECT_EQ(scaninput_origin(obj.input()), c.origin) << what;
        // The container value is recorded for a named part, even one without a type, and stays 0
        // for a part that has no name.
        EXPECT_EQ(scaninput_container_value(obj.input()), c.name ? 0x22334455u : 0u) << what;
    }
    // A small markup file part.
    ScanObject obj(pdf_part("<?xml version=\"1.0\"?>\n" + neutral_text(500), "pdf_file_9"));
    ASSERT_EQ(obj.classify(), STATUS_OK);
    EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_HTML);
    EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_NONE);
}

// A script part of a PDF container goes straight to the language step: the signatures that decide
// other objects (here the VBScript-like ones) do not decide it.
TEST(Classify, PdfScriptPartIsNotDecidedBySignature) {
    const std::string pad = neutral_text(700);
    // The Signature tests give these two heads the codes 15 and 17.
    for (const std::string& head : {std::string(1, '\0') + word(2, 448) + pad,
                                    bytes({0x05, 0x03, 0x10, 0xF8}) + pad}) {
        ScanObject obj(pdf_part(head, "pdf_js_4"));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        // The signature is still recorded, so the step did run; the two lines below show that it
        // had no say in the type.
        EXPECT_GE(scaninput_signature(obj.input()), 15);
        EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_PDF_SCRIPT);
        EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_PDF);
    }
}

// A head that normalises to almost nothing and a tail without a verdict: the block read from the
// middle (3 x 20480 - 50000 bytes from offset 20480) decides.
TEST(Classify, MiddleBlockDecides) {
    const std::string script = "function f(a) { return a + 1; }\n";
    // The script starts at offset 20480, the first byte after the head block, and the neutral text
    // brings the total to exactly 50000 bytes. Both numbers must change together with the substr()
    // below: 61440 - 50000 = 11440.
    std::string content = std::string(20480, '\x01') + script + neutral_text(50000 - 20480 - script.size());
    {
        ScanObject obj(content);
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_JAVASCRIPT);
        // The block is stored in normalised form, so its length is compared with the normalised
        // text of those 11440 bytes and not with 11440 itself.
        EXPECT_EQ(obj.input()->middle.length, normalised(content.substr(20480, 11440)).size());
    }
    {
        ScanObject obj(content);
        // Reaching the middle takes a seek. When that fails, the classification has to fail as
        // well, and must not report an object without a type.
        test_object_fail_seeks(obj.object(), true);
        EXPECT_EQ(obj.classify(), STATUS_READ_FAILED);
    }
    {
        // Without the wide window nothing is read from the middle.
        ScanObject obj(content);
        ScanOptions options = *obj.options();
        // 0x4FFF is 20479, one less than the 20480 bytes of a block.
        options.window = 0x4FFF;
        ASSERT_EQ(obj.classify_with(&options), STATUS_OK);
        EXPECT_EQ(scaninput_content_type(obj.input()), 0);
        EXPECT_EQ(obj.input()->middle.data, nullptr);
    }
}

TEST(Classify, ContainerInformationIsRequired) {
    ScanObject obj(neutral_text(3000), "page.html");
    // The name alone would give HTML, as ByName shows, but without an answer about the container
    // the classification stops with an error and does not guess.
    test_object_leave_out_parent(obj.object(), true);
    EXPECT_EQ(obj.classify(), STATUS_UNAVAILABLE);
}

// An image followed by text: the region after the image's end is what is classified.
TEST(Classify, RegionsAfterAnImage) {
    // Thirty characters: twice the 12 of "zq 17 kx 93 " and the 6 of "zq 17 ". The last row of the
    // table keeps only 3 characters after the image, which is too little for a region.
    const std::string text30 = "zq 17 kx 93 zq 17 kx 93 zq 17 ";
    // The complete closing chunk of a PNG: a zero length, the type IEND and its checksum. The
    // region starts after all 12 bytes, not after the name.
    const std::string png_end = bytes({0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    const std::string png_head = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    struct Case {
        const char* what;
        std::string content;
        std::string region;  // "" when no region is cut
    } cases[] = {
        {"png", png_head + std::string(5000, 'a') + png_end + text30, text30},
        {"jpeg", kJfifHead + std::string(5000, 'a') + bytes({0xFF, 0xD9}) + text30, text30},
        {"png, short region", png_head + std::string(5000, 'a') + png_end + "abc", ""},
    };
    for (const Case& c : cases) {
        ScanObject obj(c.content);
        ASSERT_EQ(obj.classify(), STATUS_OK) << c.what;
        // The origin is set for the short region too, so it says that the object is an image and
        // not that text was found behind it.
        EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_AFTER_IMAGE) << c.what;
        if (c.region.empty()) {
            EXPECT_EQ(scaninput_content_type(obj.input()), 0) << c.what;
            continue;
        }
        EXPECT_EQ(obj.input()->region_flag, 1) << c.what;
        // With a region cut, the normalised head is empty and the tail holds the region. Loading
        // must then hand out that region as the text to scan, without any bytes of the image.
        EXPECT_EQ(obj.input()->norm_head.length, 0u) << c.what;
        EXPECT_EQ(text_of(obj.input()->norm_tail), normalised(c.region)) << c.what;
        ByteSpan scan{};
        ASSERT_EQ(obj.load(&scan), STATUS_OK);
        EXPECT_EQ(text_of(scan), normalised(c.region)) << c.what;
        EXPECT_EQ(scaninput_raw_text(obj.input())->length, 0u) << c.what;
    }
}

TEST(Classify, ImageInsideAPdf) {
    // The filler is sized so that head, filler and the two closing bytes make exactly 10000 bytes.
    std::string content = kJfifHead + std::string(10000 - kJfifHead.size() - 2, 'a') + bytes({0xFF, 0xD9});
    {
        ScanObject obj(pdf_part(content, "img_0001.jpg"));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_PDF_IMAGE);
        EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_PDF);
        // No region is cut here: the image itself is the object of interest, unlike a JPEG outside
        // a PDF with text behind it.
        EXPECT_EQ(obj.input()->region_flag, 0);
    }
    {
        // The fifth character from the end of the name must be 0 or 1.
        ScanObject obj(pdf_part(content, "img_0002.jpg"));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_content_type(obj.input()), 0);
    }
    {
        // Another head hashes differently.
        std::string other = content;
        // One byte inside the 21-byte head changes from 0x01 to 0x02. Name, length and ending stay
        // as before, so nothing but the hash can tell the two images apart.
        other[12] = 0x02;
        ScanObject obj(pdf_part(other, "img_0001.jpg"));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_content_type(obj.input()), 0);
    }
}

// Host object-table slots replaced by a chain of containers of our own.
struct FakeContainer {
    // A link of the chain. It owns neither its format text nor its parent; a null parent marks the
    // top.
    const char* format;
    FakeContainer* parent;
};
// The way by which both fakes reach the chain. Whoever points it at local objects has to reset it
// before they go out of scope.
FakeContainer* g_first_container = nullptr;

// Finds the given object in the chain and returns its parent, which is null at the top. An address
// not in the chain is taken for the scanned object, whose container is the first link. A container
// that is its own parent is returned again and again, so it is the caller's walk that has to be
// bounded.
HostObject fake_parent(HostInterface*, void* object) {
    int steps = 0;
    // The step limit makes this search end even when the chain loops; chains in these tests have
    // one or two links.
    for (FakeContainer* c = g_first_container; c && steps < 8; c = c->parent, ++steps)
        if (object == c) return c->parent;
    // Anything else is the object itself: its container is the first one.
    return g_first_container;
}

// Answers -1 for no object and 0 otherwise. The cast relies on the object having come from
// fake_parent(), since the scanned object itself is not a FakeContainer.
i32 fake_container_info(HostInterface*, HostObject object, u32* a, u32* kind, const char** format) {
    if (!object) return -1;
    *a = 0;
    *kind = 0;
    *format = static_cast<FakeContainer*>(object)->format;
    return 0;
}

TEST(ClassifyByName, WalkUpTheContainersIsBounded) {
    ScanObject obj(neutral_text(200), "content.xml");
    HostObjectTable* table = test_host_object_table(obj.host());
    // Both slots are saved before being replaced and put back at the end, while the ScanObject
    // that owns the host still exists.
    auto saved_parent = table->parent;
    auto saved_info = table->container_info;
    table->parent = fake_parent;
    table->container_info = fake_container_info;
    FakeContainer loop{"ZIP archive", nullptr};
    // Asking for the parent gives the same container for ever, so a walk that waits for null would
    // hang here. The test passes by returning at all, with 0.
    loop.parent = &loop;  // a container that is its own parent
    g_first_container = &loop;
    EXPECT_EQ(classify_by_name(obj.input(), obj.services()), 0);
    // The opposite case: the walk comes to a null parent after one step.
    FakeContainer top{"ZIP", nullptr};
    g_first_container = &top;
    EXPECT_EQ(classify_by_name(obj.input(), obj.services()), 0);
    table->parent = saved_parent;
    table->container_info = saved_info;
    // loop and top are locals of this test, so the global pointer must not outlive them.
    g_first_container = nullptr;
}

TEST(KnownPrefixes, HashesMatchTheirTexts) {
    u32 count = 0;
    const KnownPrefix* rows = classify_known_prefixes(&count);
    ASSERT_EQ(count, 70u);
    for (u32 i = 0; i < count; ++i) {
        // An ASSERT, because the checksum below reads 16 bytes from the text and a shorter one
        // would be read beyond its end. It also keeps the strchr() check honest, since an empty
        // text would match the terminator.
        ASSERT_EQ(std::strlen(rows[i].text), 16u) << rows[i].text;
        EXPECT_EQ(rows[i].hash, test_host_crc32(0xFFFFFFFFu, rows[i].text, 16)) << rows[i].text;
        // Normalising must leave the text as it is: the prefixes are meant for normalised heads,
        // and a row that changes could not match one.
        EXPECT_EQ(normalised(rows[i].text), rows[i].text);
        EXPECT_NE(std::strchr("/<aghnsvw", rows[i].text[0]), nullptr);
    }
    // Recognised only in a head of 10240 bytes or more.
    ScanObject obj(std::string(20, 'a'));
    // The head repeats the first prefix up to 10240 bytes. The span points into it, so the string
    // may be altered in place but not resized.
    std::string head = repeat_to(rows[0].text, 10240);
    ByteSpan span{reinterpret_cast<u8*>(head.data()), 10240};
    EXPECT_TRUE(classify_known_prefix_hash(&span, obj.services()));
    // One byte short, with the data untouched, so the refusal comes from the length alone.
    span.length = 10239;
    EXPECT_FALSE(classify_known_prefix_hash(&span, obj.services()));
    // Offset 3 lies within the 16 hashed bytes. The length goes back to 10240 first, so that this
    // time the hash is what fails.
    head[3] = 'X';
    span.length = 10240;
    EXPECT_FALSE(classify_known_prefix_hash(&span, obj.services()));
}

TEST(Classify, EncodedScriptEndsAtOnce) {
    // The name says HTML, yet the marker at the start settles the type before the name is asked.
    ScanObject obj(word(2, 82) + "AAAAAA==" + neutral_text(200) + "^#~@", "x.html");
    ASSERT_EQ(obj.classify(), STATUS_OK);
    EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_ENCODED_SCRIPT);
    EXPECT_EQ(obj.input()->norm_head.data, nullptr);  // nothing normalised
}

TEST(Classify, GifWithTextAfterItsEnd) {
    const std::string text30 = "<script>alert(1)</script> zq  ";
    ASSERT_EQ(text30.size(), 30u);
    // The region starts behind the zero byte and the semicolon, which end a GIF. The filler of
    // letters holds no such pair, so the search cannot stop early.
    std::string gif = word(2, 184) + "9a" + std::string(3000, 'a') + std::string(1, '\0') + ";" + text30;
    {
        ScanObject obj(gif);
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(obj.input()->region_flag, 1);
        EXPECT_EQ(text_of(obj.input()->norm_tail), normalised(text30));
        EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_AFTER_IMAGE);
        EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_HTML);  // classified by the tail
    }
    {
        ScanObject obj(gif);
        ScanOptions options = *obj.options();
        // Clears this one flag and keeps the others. The image is still noticed and the origin
        // set, but the markup behind it no longer leads to a type.
        options.preparation_flags &= ~PREP_CLASSIFY_TAIL;
        ASSERT_EQ(obj.classify_with(&options), STATUS_OK);
        EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_AFTER_IMAGE);
        EXPECT_EQ(scaninput_content_type(obj.input()), 0);
    }
}

TEST(Classify, FlashRegionsStartAtMarkup) {
    const std::string markup = word(1, 152) + "><body>" + neutral_text(300);
    {
        // The filler before the markup must not end up in the region: the tail is compared with
        // the markup alone. Unlike the image formats, a region in Flash leaves the origin at none.
        ScanObject obj(word(2, 314) + std::string(3000, 'b') + markup);
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(obj.input()->region_flag, 1);
        EXPECT_EQ(text_of(obj.input()->norm_tail), normalised(markup));
        EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_NONE);
        EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_HTML);
    }
    {
        // Markup too far from the end, and 1200 bytes or more searched in vain.
        ScanObject obj(word(2, 156) + markup + std::string(1500, 'b'));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_content_type(obj.input()), 0);
        EXPECT_EQ(obj.input()->region_flag, 0);
    }
}

// Little-endian, lowest byte first: 10 becomes 0A 00 00 00. The shifts bind tighter than the
// masks, and the top byte needs no mask because v is unsigned.
std::string le32(u32 v) { return bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }

TEST(Classify, BitmapTailRegion) {
    const std::string text = neutral_text(1000);
    {
        // The header declares 10 bytes, so nearly all of the text lies beyond the declared end and
        // becomes the region.
        ScanObject obj(word(2, 546) + le32(10) + text);
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(obj.input()->region_flag, 1);
        EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_AFTER_IMAGE);
    }
    {
        // A declared size near 4 GiB must not wrap into a small one.
        ScanObject obj(word(2, 546) + le32(0xFFFFFFFEu) + text);
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(obj.input()->region_flag, 0);
        EXPECT_EQ(scaninput_origin(obj.input()), ORIGIN_NONE);
    }
}

// A PDF whose last 20480 bytes hold an xref entry pointing at an object inside them.
std::string pdf_with_trailer(u32 size, i64 object_offset_in_tail, const std::string& object_line,
                             const std::string& entry = "") {
    const std::string head = "%PDF-1.7\n";
    // Starts as blanks of the full size; the object and the trailer are then written over them at
    // fixed places.
    std::string content = head + std::string(size - head.size(), ' ');
    const u32 tail_start = size - 20480;
    const std::string object = "12 0 obj\n" + object_line;
    // A negative offset writes no object, but the entry below still names the place before the
    // tail, so just the offset can cause the refusal.
    if (object_offset_in_tail >= 0) content.replace(tail_start + object_offset_in_tail, object.size(), object);
    // Added as signed numbers before the cast: with a size of 40000 the tail starts at 19520, so
    // 5000 gives 24520 and -100 gives 19420.
    const u64 offset = static_cast<u64>(static_cast<i64>(tail_start) + object_offset_in_tail);
    char number[32];
    // Ten digits with leading zeros, the fixed width of an xref entry: 24520 is written as
    // 0000024520.
    std::snprintf(number, sizeof number, "%010llu", static_cast<unsigned long long>(offset));
    // A given entry replaces the computed one, which lets a test name an offset that does not lead
    // to the object.
    const std::string xref = (entry.empty() ? std::string(number) + " 00000 n" : entry) + "\n";
    const std::string last = "0000000001 65535 f\n" + xref + "trailer\n<</Size 3>>\nstartxref\n" +
                             std::to_string(size - 200) + "\n%%EOF\n";
    // Written last, so the trailer stays whole where the object would overlap it.
    content.replace(size - last.size(), last.size(), last);
    return content;
}

TEST(Classify, PdfTrailerObjectBecomesTheRegion) {
    const std::string line = "<</Type /Action /S /JavaScript /JS (app.alert(1))>>\n";
    {
        ScanObject obj(pdf_with_trailer(40000, 5000, line));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_signature(obj.input()), 18);
        EXPECT_EQ(obj.input()->region_flag, 1);
        // The region is the dictionary line alone, without the "12 0 obj" line before it.
        EXPECT_EQ(text_of(obj.input()->norm_tail), normalised(line));
        EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_PDF_DOCUMENT);
    }
    // Offsets and lines that must not be followed: not scanned, with signature 3.
    struct Case {
        const char* what;
        i64 offset;
        std::string entry;
        std::string line;
    } refused[] = {
        {"object before the tail", -100, "", line},
        {"object at the tail's first byte", 0, "", line},
        {"object too close to the end", 20480 - 600, "", line},
        {"entry not starting with 0", 5000, "1000025000 00000 n", line},
        {"no dictionary", 5000, "", "[1 2 3]\n"},
    };
    // Each row breaks one condition and otherwise resembles the accepted file above. The header
    // still says 1.7, which alone gives 18, so the 3 shows that classification took the signature
    // back when the trailer led nowhere.
    for (const Case& c : refused) {
        ScanObject obj(pdf_with_trailer(40000, c.offset, c.line, c.entry));
        ASSERT_EQ(obj.classify(), STATUS_OK) << c.what;
        EXPECT_EQ(scaninput_signature(obj.input()), 3) << c.what;
        EXPECT_EQ(scaninput_content_type(obj.input()), 0) << c.what;
    }
    // An object line running to the end of the tail without a break stays inside it.
    ScanObject obj(pdf_with_trailer(40000, 20480 - 700, "<</Type " + std::string(2000, 'x')));
    ScanInput* in = obj.input();
    ASSERT_EQ(obj.classify(), STATUS_OK);
    ByteSpan out{};
    // Called directly after classify(), because it works on the tail block that the classification
    // has read.
    ASSERT_TRUE(classify_pdf_trailer_object(in, &out));
    EXPECT_LE(out.data + out.length, in->tail.data + in->tail.length);
    EXPECT_LE(out.length, 600u);
}

TEST(Classify, LinearizedPdfTrailerLines) {
    // Builds a linearized PDF of exactly 40000 bytes in which the last line is the one thing that
    // varies, so the two blocks differ in nothing else.
    auto make = [](const std::string& eof) {
        std::string head = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n1 0 obj\n" + word(2, 532) + " 1>>\n";
        std::string end = "trailer\n<</Size 3>>\nstartxref\n116\n" + eof + "\n";
        return head + std::string(40000 - head.size() - end.size(), ' ') + end;
    };
    {
        ScanObject obj(make(word(2, 253)));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_PDF_DOCUMENT);
    }
    {
        // One wrong letter in the closing line is enough to drop the signature from a scanned one
        // to 3.
        ScanObject obj(make("%%EOX"));
        ASSERT_EQ(obj.classify(), STATUS_OK);
        EXPECT_EQ(scaninput_signature(obj.input()), 3);
        EXPECT_EQ(scaninput_content_type(obj.input()), 0);
    }
}

// The origin follows the words at the start of the container's format text; what comes after them,
// such as " part", is ignored. ZIP and an empty format give no origin.
TEST(Classify, OriginFromTheContainerFormat) {
    struct Case {
        std::string format;
        i32 origin;
    } cases[] = {
        {word(2, 340) + " part", ORIGIN_FORMAT_340},
        {word(2, 136) + " message", ORIGIN_FORMAT_136},
        {word(2, 13) + " response", ORIGIN_FORMAT_13},
        {"ZIP", ORIGIN_NONE},
        {"", ORIGIN_NONE},
    };
    const std::string js = "function f(a) { return a + 1; }\n" + neutral_text(200);
    for (const Case& c : cases) {
        // No name is passed, so the type has to come from the text. It is JavaScript in each row,
        // which shows that the format affects the origin alone.
        TestObjectSpec spec = ScanObject::spec_for(js, nullptr);
        spec.container = TestContainer::Formatted;
        spec.container_format = c.format;
        ScanObject obj(spec);
        ASSERT_EQ(obj.classify(), STATUS_OK) << c.format;
        EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_JAVASCRIPT) << c.format;
        EXPECT_EQ(scaninput_origin(obj.input()), c.origin) << c.format;
    }
}

// Replaces the object table's container slots with a chain of our own for one object.
class ContainerChain {
public:
    // Links the scanned object to first_ and first_ to top_. The format texts are borrowed and
    // must outlive the chain. The host is patched through obj, so declare the chain after the
    // ScanObject, to be destroyed before it.
    ContainerChain(ScanObject& obj, const char* first_format, const char* second_format)
        : table_(test_host_object_table(obj.host())), top_{second_format, nullptr},
          first_{first_format, &top_} {
        saved_parent_ = table_->parent;
        saved_info_ = table_->container_info;
        table_->parent = fake_parent;
        table_->container_info = fake_container_info;
        g_first_container = &first_;
    }
    // Puts the slots back and clears the global pointer, which would otherwise refer to a member
    // of a destroyed object. One chain at a time can be in use, as the pointer is shared.
    ~ContainerChain() {
        table_->parent = saved_parent_;
        table_->container_info = saved_info_;
        g_first_container = nullptr;
    }

private:
    HostObjectTable* table_;
    // first_ holds the address of top_, and the global pointer that of first_, so copying or
    // moving a chain would leave them referring to the old object.
    FakeContainer top_, first_;
    decltype(HostObjectTable::parent) saved_parent_;
    decltype(HostObjectTable::container_info) saved_info_;
};

TEST(ClassifyByName, XmlPartOfAZipBasedDocument) {
    // Kept in named strings because the table stores their c_str() pointers, which must stay valid
    // through the loop.
    const std::string open_xml = word(2, 340);
    const std::string open_document = word(2, 477) + " text";
    struct Case {
        const char* what;
        std::string head;
        const char* zip_format;
        const char* top_format;
        i32 type;
    } cases[] = {
        {"document part", "<?xml version=\"1.0\"?>\n<w:document/>", "ZIP", open_xml.c_str(), CONTENT_XML_PART},
        {"open document", "<?xml version=\"1.0\"?>\n<office/>", "ZIP", open_document.c_str(), CONTENT_XML_PART},
        {"not xml", "<w:document/> zq kx 17 93", "ZIP", open_xml.c_str(), 0},
        {"not a zip", "<?xml version=\"1.0\"?>\n<w:document/>", "CAB", open_xml.c_str(), 0},
        {"no document above", "<?xml version=\"1.0\"?>\n<w:document/>", "ZIP", "MAIL", 0},
    };
    // The type needs three things at once: a head that opens as XML, ZIP as the direct container,
    // and a document format above that. Each of the last three rows takes one away. The name's
    // extension is in capitals to show that case does not matter.
    for (const Case& c : cases) {
        ScanObject obj(c.head + "\n" + neutral_text(200), "word/Document.XML");
        ContainerChain chain(obj, c.zip_format, c.top_format);
        // The name and containers already fit, but the XML check works on the head block, which
        // classify() has yet to load.
        EXPECT_EQ(classify_by_name(obj.input(), obj.services()), 0) << "before the head is read";
        ASSERT_EQ(obj.classify(), STATUS_OK) << c.what;
        EXPECT_EQ(classify_by_name(obj.input(), obj.services()), c.type) << c.what;
    }
}

// Runs the language step on any text with the object's index and services. The text need not be
// the object's own content, so one object can serve many texts.
i32 guess(ScanObject& obj, const std::string& text) {
    ByteSpan span{reinterpret_cast<u8*>(const_cast<char*>(text.data())), static_cast<u32>(text.size())};
    return classify_script_language(&span, obj.index(), obj.services());
}

// The early guess takes nothing but the text: no index and no host services. It answers -1 when it
// cannot tell.
i32 early(const std::string& text) {
    ByteSpan span{reinterpret_cast<u8*>(const_cast<char*>(text.data())), static_cast<u32>(text.size())};
    return classify_early_language(&span);
}

TEST(LanguageGuess, EarlyGuess) {
    const std::string pad = neutral_text(80);
    // The declaration is 21 characters, so with 130 blanks the colon falls at 157. The two rows
    // below that test the limit use 272 and 273 blanks: 21 + 272 + 6 = 299 is still found, 300 is
    // not.
    const std::string xml = "<?xml version='1.0'?>" + std::string(130, ' ') + "<msxsl:script>\n";
    struct Case {
        const char* what;
        std::string text;
        i32 code;
    } cases[] = {
        {"too short", "function f(){}", -1},
        {"zero run", "s0xx0000" + pad, LANG_NOT_SCRIPT},
        {"function with a brace", "  function f(a) { return a; }" + pad, LANG_JAVASCRIPT},
        {"function without a brace", "function f(a)\n" + neutral_text(500), LANG_VBSCRIPT},
        {"function with a late brace", "function f(a)\n" + neutral_text(420) + "{", LANG_VBSCRIPT},
        {"sub", "sub main()\n" + pad, LANG_VBSCRIPT},
        {"call in parentheses", "(function(){" + pad, LANG_JAVASCRIPT},
        {"line comment", "// note\n" + pad, LANG_JAVASCRIPT},
        {"doctype", "<!doctype html><p>" + pad, LANG_MARKUP},
        {"xml", "<?xml version='1.0'?><a/>", LANG_MARKUP},
        {"server script", "<%@ language=vbscript %>", LANG_VBSCRIPT},
        {"job", "<job id='a'><script/></job>", LANG_VBSCRIPT},
        {"node shebang", "#!/usr/bin/env node\nx", LANG_JAVASCRIPT},
        {"shell shebang", "#!/bin/sh\necho hello", LANG_VBSCRIPT},
        {"echo", "echo hello there world", LANG_VBSCRIPT},
        {"three quotes", "'''comment text here", LANG_VBSCRIPT},
        {"define", "define(['a'], function(a){})", LANG_JAVASCRIPT},
        {"colon banner", "::::::::::::::::\n" + neutral_text(9000), LANG_VBSCRIPT},
        {"short colon banner", "::::::::::::::::\n" + neutral_text(100), -1},
        {"xml in the middle band, comment", repeat_to(xml + "<!--\n", 12000), LANG_JAVASCRIPT},
        {"xml in the middle band, cdata", repeat_to(xml + "<![cdata[\n", 12000), LANG_MARKUP},
        {"xml in the middle band, no script", "<?xml version='1.0'?>" + neutral_text(12000), -1},
        {"xml in the middle band, colon at byte 299",
         "<?xml version='1.0'?>" + std::string(272, ' ') + "<msxsl:script>\n<!--\n" + neutral_text(12000),
         LANG_JAVASCRIPT},
        {"xml in the middle band, colon at byte 300",
         "<?xml version='1.0'?>" + std::string(273, ' ') + "<msxsl:script>\n<!--\n" + neutral_text(12000), -1},
        {"neutral", pad, -1},
    };
    // In the row with the late brace it comes more than 400 bytes in, which is too far to count,
    // so the text stays VBScript like the one with no brace.
    for (const Case& c : cases) EXPECT_EQ(early(c.text), c.code) << c.what;
    // The brace search ends with the text.
    std::string keyword = "function f(a)" + std::string(60, 'x');
    // An exact copy with no terminator behind it: the 73 bytes hold no brace, so the search runs
    // up to the last byte and has to stop there.
    std::vector<u8> exact(keyword.begin(), keyword.end());
    ByteSpan span{exact.data(), static_cast<u32>(exact.size())};
    EXPECT_EQ(classify_early_language(&span), LANG_VBSCRIPT);
}

// A text that cannot be indexed for want of memory has no language, and its object is not left
// unscanned as if it were no script: the classification fails.
TEST(LanguageGuess, IndexOutOfMemoryFailsTheClassification) {
    const std::string text = "var total = compute(items); " + neutral_text(400);
    {
        ScanObject obj(text);
        test_host_fail_allocation(obj.host(), 1, true);
        EXPECT_EQ(guess(obj, text), LANG_NO_MEMORY);
        test_host_clear_faults(obj.host());
        // The same object and index are used once more after the fault is cleared, so a failed
        // attempt must leave the index usable.
        EXPECT_NE(guess(obj, text), LANG_NO_MEMORY);
    }
    ScanObject obj(text);
    // Taken after construction, so that total counts just the requests made by classify().
    u64 before = test_host_stats(obj.host()).requests;
    ASSERT_EQ(obj.classify(), STATUS_OK);
    const u64 total = test_host_stats(obj.host()).requests - before;
    // Every allocation of a normal run gets its turn to fail, each time on a fresh object so that
    // nothing carries over from the failure before.
    for (u64 n = 1; n <= total; ++n) {
        ScanObject o(text);
        const u64 failed_before = test_host_stats(o.host()).failed_requests;
        test_host_fail_allocation(o.host(), n, false);
        Status st = o.classify();
        // The faults are cleared before the counters are read and the object is destroyed.
        test_host_clear_faults(o.host());
        // The counter tells whether the planned failure really happened. If it did, the status
        // must be out of memory and not a success with type 0; if it did not, the run must
        // succeed.
        if (test_host_stats(o.host()).failed_requests != failed_before)
            EXPECT_EQ(st, STATUS_NO_MEMORY) << "allocation " << n;
        else
            EXPECT_EQ(st, STATUS_OK) << "allocation " << n;
    }
}

TEST(LanguageGuess, WordStatistics) {
    // One object serves all rows, so each guess has to index its text afresh, without words left
    // from the row before.
    ScanObject obj(std::string(20, 'a'));
    // More than 1000 characters of lines that open with a quote. One row puts "the" and "and" in
    // front, and these ordinary words undo the VBScript answer.
    const std::string quote_lines = repeat_to("'zq 17 kx 93 zq 17 kx 93 zq 17 kx 93\n", 1100);
    struct Case {
        const char* what;
        std::string text;
        i32 code;
    } cases[] = {
        {"12 bytes", "<html><body>", LANG_UNDECIDED},
        {"encoded marker once", "zq kx " + word(1, 396) + " zq kx 17 93 zq kx", LANG_ENCODED},
        {"markup word at 0", word(1, 152) + "> zq kx q", LANG_UNDECIDED},
        {"markup word at 2", "q " + word(1, 152) + "> zq kx", LANG_MARKUP},
        {"script tag at 0", word(1, 1196) + "> zq kx", LANG_UNDECIDED},
        {"script tag at 2", "q " + word(1, 1196) + "> zq ", LANG_MARKUP},
        {"quoted lines", quote_lines, LANG_VBSCRIPT},
        {"quoted lines with words", "' the and " + quote_lines, LANG_UNDECIDED},
        {"other script", "$a = [system.reflection.assembly]::load($b)\n" + neutral_text(60), LANG_OTHER},
        {"other script, hidden window", "$a = [system.-windowstyle hidden]\n" + neutral_text(60),
         LANG_UNDECIDED},
        {"not a script", "zq kx " + word(1, 906) + " zq kx 17 93 zq", LANG_NOT_SCRIPT},
        {"pdf marker", "zq kx " + word(1, 946) + "1.4 the and you" + neutral_text(30), LANG_UNDECIDED},
        {"javascript vote", "zq kx alert(1); var a = new b; typeof c\n", LANG_JAVASCRIPT},
        {"vbscript vote", "zq kx alert 1\nmsgbox 1\ndim a\nredim b\nthen ubound\n", LANG_VBSCRIPT},
        {"two markup words", "zq <body> kx <table> zq kx 17 93", LANG_MARKUP},
        {"quoted markup words", "zq '<body> kx '<table> zq kx 17 93", LANG_UNDECIDED},
    };
    // Several rows come in pairs that differ in one detail: a markup word counts at offset 2 but
    // not at 0, and two markup words count unless a quote stands directly before them.
    for (const Case& c : cases) EXPECT_EQ(guess(obj, c.text), c.code) << c.what;
    // 13 bytes are indexed.
    EXPECT_EQ(guess(obj, "zq the zq kx "), LANG_UNDECIDED);
    // In the text above "the" starts at offset 3, so finding word 199 there proves that 13 bytes
    // were indexed, although the answer is undecided as it is for 12.
    EXPECT_EQ(wordidx_find_next(obj.index(), 1, 199, 0), 3);
}

// A ScanInput filled by hand over texts that live as long as it.
struct HandInput {
    ScanInput in{};
    std::string head, norm_head, norm_tail;
    // The strings are moved into the members before the spans are taken, since the spans point
    // into those members. Do not copy or move the struct afterwards. The size is stored as given
    // and need not match the text, which lets a short text stand for a large object.
    void set(u32 size, std::string h, std::string nh, std::string nt, WordIndex* index) {
        head = std::move(h);
        norm_head = std::move(nh);
        norm_tail = std::move(nt);
        in.size = size;
        in.word_index = index;
        in.head = span(head);
        in.norm_head = span(norm_head);
        in.norm_tail = span(norm_tail);
    }
    static ByteSpan span(std::string& s) {
        // An empty text becomes a null span, the form that a block with no data has.
        return ByteSpan{s.empty() ? nullptr : reinterpret_cast<u8*>(s.data()), static_cast<u32>(s.size())};
    }
};

// The hints consult stream 1 of the index, so this must run before them. A failed ASSERT here
// leaves just this helper, not the calling test, but is still reported.
void index_stream1(ScanObject& obj, std::string& text) {
    ByteSpan span{reinterpret_cast<u8*>(text.data()), static_cast<u32>(text.size())};
    ASSERT_EQ(wordidx_scan_text(obj.index(), 1, &span, obj.services()), STATUS_OK);
}

TEST(Hints, PlainDataBySizeBand) {
    ScanObject obj(std::string(20, 'a'));
    std::string text = "// data\n" + neutral_text(3000);
    index_stream1(obj, text);
    // The range depends on g. For 2 it runs from 0x20001 to 0x1FFFFF with both ends included; for
    // 3 it holds at 0x30000 but has ended by 0x100000; for 1 the hint is refused at a size where 0
    // and 2 accept it.
    struct Case {
        u32 size;
        i32 g;
        bool expected;
    } cases[] = {
        {0x20000, 2, false}, {0x20001, 2, true}, {0x1FFFFF, 2, true}, {0x200000, 2, false},
        {0x20001, 0, true},  {0x20001, 1, false}, {0x30000, 3, true}, {0x100000, 3, false},
    };
    for (const Case& c : cases) {
        HandInput h;
        h.set(c.size, text, normalised(text), normalised(text), obj.index());
        EXPECT_EQ(classify_plain_data_hint(&h.in, c.g, obj.services()), c.expected)
            << std::hex << c.size << " g " << c.g;
    }
}

TEST(Hints, KnownLibraryLeadingQuotes) {
    ScanObject obj(std::string(20, 'a'));
    std::string text = neutral_text(9000);
    index_stream1(obj, text);
    // Three blanks before the quotes are tolerated and eight are not. The last row has no blanks
    // but just 8003 bytes, so it is the length of the head that fails it.
    struct Case {
        const char* what;
        std::string head;
        bool expected;
    } cases[] = {
        {"three blanks", "   '''" + text, true},
        {"eight blanks", "        '''" + text, false},
        {"short head", "'''" + text.substr(0, 8000), false},
    };
    for (const Case& c : cases) {
        HandInput h;
        // The size is the same in each row and the tail is empty, so the head alone decides.
        h.set(0x50000, c.head, c.head, "", obj.index());
        EXPECT_EQ(classify_known_library_hint(&h.in, obj.services()), c.expected) << c.what;
    }
}

// Every sample: what it is, where it comes from, and how it is classified.
TEST(Samples, EveryContentTypeAndOrigin) {
    const std::string open_xml = word(2, 340), mail = word(2, 136), http = word(2, 13);
    // File and name are separate columns because a part of a PDF is recognised by its name:
    // form.xml is presented as pdf_form_1. app.js appears three times with the same bytes and
    // type, and its origin changes with the container's format alone.
    struct Case {
        const char* file;
        const char* name;
        TestContainer container;
        std::string format;
        i32 type, subtype, origin;
    } cases[] = {
        {"page.html", "page.html", TestContainer::None, "", CONTENT_HTML, 0, ORIGIN_NONE},
        {"app.js", "app.js", TestContainer::None, "", CONTENT_JAVASCRIPT, 0, ORIGIN_NONE},
        {"run.vbs", "run.vbs", TestContainer::None, "", CONTENT_VBSCRIPT, 0, ORIGIN_NONE},
        {"script.vbe", "script.vbe", TestContainer::None, "", CONTENT_ENCODED_SCRIPT, 0, ORIGIN_NONE},
        {"tool.ps1", "tool.ps1", TestContainer::None, "", CONTENT_OTHER_SCRIPT, 0, ORIGIN_NONE},
        {"linearized.pdf", "linearized.pdf", TestContainer::None, "", CONTENT_PDF_DOCUMENT, 0, ORIGIN_NONE},
        {"form.xml", "pdf_form_1", TestContainer::Pdf, "", CONTENT_PDF_FORM, 0, ORIGIN_PDF},
        {"action.js", "pdf_js_2", TestContainer::Pdf, "", CONTENT_PDF_SCRIPT, 0, ORIGIN_PDF},
        {"link.txt", "pdf_uri_3", TestContainer::Pdf, "", CONTENT_PDF_LINK, 0, ORIGIN_PDF},
        {"image.jpg", "img_0001.jpg", TestContainer::Pdf, "", CONTENT_PDF_IMAGE, 0, ORIGIN_PDF},
        {"trailer.gif", "trailer.gif", TestContainer::None, "", CONTENT_HTML, 0, ORIGIN_AFTER_IMAGE},
        {"app.js", "app.js", TestContainer::Formatted, open_xml, CONTENT_JAVASCRIPT, 0, ORIGIN_FORMAT_340},
        {"app.js", "app.js", TestContainer::Formatted, mail, CONTENT_JAVASCRIPT, 0, ORIGIN_FORMAT_136},
        {"page.html", "page.html", TestContainer::Formatted, http, CONTENT_HTML, 0, ORIGIN_FORMAT_13},
        {"picture.png", "picture.png", TestContainer::None, "", 0, 0, ORIGIN_AFTER_IMAGE},
    };
    for (const Case& c : cases) {
        TestObjectSpec spec;
        spec.path = std::string(NORVELTA_SOURCE_DIR) + "/tests/samples/classify/" + c.file;
        spec.has_name = true;
        spec.name = c.name;
        spec.container = c.container;
        spec.container_format = c.format;
        spec.container_size = 4096;
        ScanObject obj(spec);
        // A sample that cannot be opened stops the test here with its file name, before the object
        // is used.
        ASSERT_NE(obj.object(), nullptr) << c.file;
        ASSERT_EQ(obj.classify(), STATUS_OK) << c.file;
        EXPECT_EQ(scaninput_content_type(obj.input()), c.type) << c.file << " as " << c.name;
        EXPECT_EQ(scaninput_subtype(obj.input()), c.subtype) << c.file;
        EXPECT_EQ(scaninput_origin(obj.input()), c.origin) << c.file << " as " << c.name;
        ByteSpan scan{};
        // Loading has to succeed for each row, also for picture.png, which has no type.
        EXPECT_EQ(obj.load(&scan), STATUS_OK) << c.file;
    }
    // The XML part of a ZIP-based document needs two containers: ours.
    TestObjectSpec spec;
    spec.path = std::string(NORVELTA_SOURCE_DIR) + "/tests/samples/classify/document.xml";
    spec.has_name = true;
    spec.name = "word/document.xml";
    ScanObject obj(spec);
    // The chain has to exist before classify() and stay alive during it, because the name step
    // asks for the containers while classifying.
    ContainerChain chain(obj, "ZIP", open_xml.c_str());
    ASSERT_EQ(obj.classify(), STATUS_OK);
    EXPECT_EQ(scaninput_content_type(obj.input()), CONTENT_XML_PART);
}

}  // namespace
