/*
 * Checks how object text is normalised, how much of an object the scan may read, and how the
 * loaded text is put together from its blocks. The normalisation tests compare fixed cases and
 * random strings with a plain byte-by-byte model. The limit tests fill a ScanInput by hand and
 * borrow the services of a ScanObject, so size, types and words can be set freely. The loading
 * tests go through the whole path: they build a ScanObject, classify it, then load, and compare
 * the scan text (normalised) and the raw text (as read). Faults and changed fields are put in
 * after classify(), so they act on the load alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "module/scan_state.h"
#include "tests/module/scan_fixture.h"

namespace {

TEST(Normalise, MapsAndCollapses) {
    // Inputs with a zero byte or high bytes at the end carry an explicit length, because a plain
    // literal would be cut at the zero. The three bytes 7f, 80 and ff each turn into a blank and
    // then collapse into one, which gives " q".
    struct Case {
        std::string in, out;
    } cases[] = {
        {"A\r\n\r\nB  C", "a\nb c"},
        {"\tX", " x"},
        {std::string("x\x01 \x02 y"), "x  y"},  // a dropped control byte lets the next blank through
        {"a\n b", "a\nb"},                     // a space right after a line break goes
        {std::string("\x7f\x80\xff", 3) + "Q", " q"},
        {std::string("a\0b", 3), "ab"},
        {"\n\n \t \n", "\n\n"},  // blanks between line breaks end the run
        {"<HTML>", "<html>"},
    };
    for (const Case& c : cases) EXPECT_EQ(normalised(c.in), c.out) << c.in;
}

// Source and destination may be the same span: the output is never longer than the input, so
// writing does not overtake reading.
TEST(Normalise, InPlaceAndArguments) {
    u8 text[] = "AB\r\n\r\nCD  ";
    ByteSpan span{text, 10};
    EXPECT_EQ(scaninput_normalise_text(&span, &span), STATUS_OK);
    EXPECT_EQ(text_of(span), "ab\ncd ");
    // The 10 input bytes shrink to 6, so index 6 held 'C' before the call. A zero there shows that
    // the terminator was written behind the new end.
    EXPECT_EQ(text[span.length], 0);
    ByteSpan null_data{nullptr, 3};
    EXPECT_EQ(scaninput_normalise_text(&null_data, &span), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(scaninput_normalise_text(nullptr, &span), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(scaninput_normalise_text(&span, nullptr), STATUS_BAD_ARGUMENT);
}

// The byte-by-byte reading of the normalisation, for comparison with the run-wise one.
std::string normalised_bytewise(const std::string& in) {
    std::string out;
    // Holds the last mapped byte, or 0 at the start and after a dropped control byte. With 0
    // neither a blank nor a line break is suppressed.
    int prev = 0;
    // The unsigned type matters: as a negative value, a byte from 0x80 up would land in the
    // below-32 case and be dropped instead of becoming a blank.
    for (unsigned char b : in) {
        int c = b;
        // Line ends and tab have to be matched before the test for values below 32, which would
        // otherwise drop them.
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        else if (c == '\r' || c == '\n') c = '\n';
        else if (c == '\t' || c == 127 || c >= 0x80) c = ' ';
        else if (c < 32) c = -1;
        if (c < 0) {
            prev = 0;
            continue;
        }
        if (c == ' ') {
            // A blank is written only if it follows neither a blank nor a line break, so "a\n b"
            // gives "a\nb".
            if (prev != ' ' && prev != '\n') out += ' ';
        } else if (c == '\n') {
            if (prev != '\n') out += '\n';
        } else {
            out += static_cast<char>(c);
        }
        // Set even when the byte was not written. In "\n \n" the skipped blank still becomes the
        // previous byte, so the second line break is kept and the result is "\n\n".
        prev = c;
    }
    return out;
}

TEST(Normalise, RunsAgreeWithTheBytewiseReading) {
    // A fixed seed gives the same strings on each run, so the round number in a failure message is
    // enough to find the input again.
    std::mt19937 rng(5);
    const std::string alphabet = std::string("aZq<>  \t\r\n\x01\x1f\x7f\x80\xff") + "Mm";
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        // Counts steps, not bytes: a step adds one byte of the alphabet or, about one time in
        // five, a printable run of 0 to 23 bytes. Zero steps test the empty string.
        const size_t n = rng() % 64;
        for (size_t i = 0; i < n; ++i) {
            if (rng() % 5 == 0) {
                // A printable run, single spaces and the bytes around 'A' to 'Z' included.
                const std::string printable = "abzAMZ@[`{~! 09";
                for (size_t k = rng() % 24; k > 0; --k) s += printable[rng() % printable.size()];
            } else
                s += alphabet[rng() % alphabet.size()];
        }
        ASSERT_EQ(normalised(s), normalised_bytewise(s)) << round;
        std::vector<u8> bytes(s.begin(), s.end());
        // Room for the terminator: if nothing collapses, the in-place result is as long as the
        // input and the zero goes one byte behind it. It also keeps data() usable for an empty
        // string.
        bytes.push_back(0);
        ByteSpan span{bytes.data(), static_cast<u32>(s.size())};
        ASSERT_EQ(scaninput_normalise_text(&span, &span), STATUS_OK);  // in place
        ASSERT_EQ(text_of(span), normalised_bytewise(s)) << round;
        ASSERT_EQ(bytes[span.length], 0);
    }
}

TEST(ScanInput, CreateGettersAndArguments) {
    ScanObject obj(std::string(100, 'a'));
    ScanInput* in = obj.input();
    EXPECT_EQ(scaninput_signature(in), 1);
    EXPECT_EQ(scaninput_content_type(in), 0);
    EXPECT_EQ(in->size, 100u);
    // Wider than 32 bits on purpose: the getter returns the low half, 0x34567890, and the leading
    // 0x12 is lost.
    in->container_value = 0x1234567890ull;
    EXPECT_EQ(scaninput_container_value(in), 0x34567890u);
    EXPECT_EQ(scaninput_raw_text(in), &in->raw_text);

    // Without an input the getters fall back to fixed values; signature and content type match
    // those of a freshly created input, 1 and 0.
    EXPECT_EQ(scaninput_signature(nullptr), 1);
    EXPECT_EQ(scaninput_content_type(nullptr), 0);
    EXPECT_EQ(scaninput_subtype(nullptr), 0);
    EXPECT_EQ(scaninput_origin(nullptr), 0);
    EXPECT_EQ(scaninput_container_value(nullptr), 0u);
    EXPECT_EQ(scaninput_raw_text(nullptr), nullptr);

    ScanInput* out = nullptr;
    HostServices* s = obj.services();
    // Each call spoils one argument and leaves the others usable. The null name is not the reason
    // for refusal: the call under the allocation fault below passes it too and fails for memory.
    EXPECT_EQ(scaninput_create(nullptr, in->file, nullptr, 1, obj.index(), s), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(scaninput_create(&out, nullptr, nullptr, 1, obj.index(), s), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(scaninput_create(&out, in->file, nullptr, 1, nullptr, s), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(scaninput_create(&out, in->file, nullptr, 1, obj.index(), nullptr), STATUS_BAD_ARGUMENT);
    // Fails the first allocation request of the create call. Whatever a failed create left
    // allocated would show up in the leak check when the ScanObject is destroyed.
    test_host_fail_allocation(obj.host(), 1, false);
    EXPECT_EQ(scaninput_create(&out, in->file, nullptr, 1, obj.index(), s), STATUS_NO_MEMORY);
    test_host_clear_faults(obj.host());
}

// A ScanInput filled by hand, for the read limit.
struct LimitCase {
    const char* what;
    u32 size;
    u8 type, subtype;
    i32 origin;
    // With the flag set, the limit is the length of the normalised tail: 42 in the first row,
    // although the size is 0x300000.
    bool region;
    u32 head, norm_head, norm_tail;  // lengths of filler text
    i32 expected;
};

// Neighbouring rows differ in few fields, to pin down one rule at a time. For small javascript a
// normalised head of 2047 bytes gives 0x200000 and one of 2048 gives 0x20000, while html with just
// 100 bytes stays at 0x20000.
TEST(ReadLimit, ByRegionSizeAndTypes) {
    const LimitCase cases[] = {
        {"region", 0x300000, 0, 0, 0, true, 0, 0, 42, 42},
        {"5 MiB exactly", 0x500000, 2, 0, 0, false, 20480, 20480, 20480, 0x80000},
        {"plain data", 0x300000, 2, 1, 0, false, 20480, 20480, 20480, 0x300000},
        {"known library", 0x30000, 2, 2, 0, false, 20480, 20480, 20480, 0x30000},
        {"origin 2", 0x30000, 8, 0, 2, false, 20480, 20480, 20480, 0x30000},
        {"no tail, short head", 0x30000, 2, 0, 0, false, 20480, 600, 0, 0x20000},
        {"vbscript", 0x30000, 3, 0, 0, false, 20480, 20480, 20480, 0x200000},
        {"vbscript too large", 3072000, 3, 0, 0, false, 20480, 20480, 20480, 0x20000},
        {"small javascript, sparse head", 0x10000, 2, 0, 0, false, 20480, 2047, 20480, 0x200000},
        {"small javascript", 0x10000, 2, 0, 0, false, 20480, 2048, 20480, 0x20000},
        {"small html", 0x10000, 1, 0, 0, false, 20480, 100, 20480, 0x20000},
    };
    // As long as the largest length in the table, 20480, so the spans cut from it stay inside the
    // string. They borrow its memory and must not outlive it.
    std::string filler = repeat_to("zq ", 20480);
    ScanObject obj(std::string(20, 'a'));
    for (const LimitCase& c : cases) {
        ScanInput in{};
        in.size = c.size;
        in.content_type = c.type;
        in.subtype = c.subtype;
        in.origin = c.origin;
        in.region_flag = c.region;
        // A length of 0 gives a null span, which stands for a block that is not there.
        auto span = [&](u32 n) {
            return ByteSpan{n ? reinterpret_cast<u8*>(filler.data()) : nullptr, n};
        };
        in.head = span(c.head);
        in.norm_head = span(c.norm_head);
        in.norm_tail = span(c.norm_tail);
        // No row expects a negative limit, so a call that returned without writing one would be
        // noticed.
        i32 limit = -1;
        EXPECT_EQ(scaninput_read_limit(&in, &limit, obj.services()), STATUS_OK);
        EXPECT_EQ(limit, c.expected) << c.what;
    }
}

TEST(ReadLimit, WordsInTheHeadAndTail) {
    ScanObject obj(std::string(20, 'a'));
    const std::string filler = repeat_to("zq kx ", 3000);
    // Word rows come in contrasting pairs. The frame word raises the limit to 1228800 for a size
    // of 0x30000, but at size 1228800 the result is 0x20000; the function word has an effect only
    // together with the return word. An unknown word id would yield empty text and leave bare
    // filler.
    struct Case {
        const char* what;
        u32 size;
        i32 signature;
        std::string head, tail;
        i32 expected;
    } cases[] = {
        {"script tag in the head", 0x30000, 0, filler + word(2, 50), filler, 0x100000},
        {"xml head, closing markup at the end", 0x30000, 0, word(1, 202) + filler, filler + word(2, 11), 0x100000},
        {"frame at the end", 0x30000, 0, filler, filler + word(2, 147), 1228800},
        {"frame at the end, larger", 1228800, 0, filler, filler + word(2, 147), 0x20000},
        {"flash with an object at the end", 1228800, 6, filler, filler + word(2, 46), 3072000},
        {"eval at the end", 0x30000, 0, filler, filler + word(2, 247), 0x200000},
        {"function alone", 0x30000, 0, filler, filler + word(2, 20), 0x20000},
        {"function and return", 0x30000, 0, filler, filler + word(2, 20) + word(2, 137), 0x200000},
        {"only the head, sampled at its end", 0x30000, 0, filler + word(2, 160), "", 0x200000},
        {"small object", 0x20000, 0, filler + word(2, 50), filler, 0x20000},
    };
    for (const Case& c : cases) {
        ScanInput in{};
        in.size = c.size;
        in.signature = c.signature;
        // Local copies, because the spans need writable bytes; they have to live until the limit
        // has been computed.
        std::string head = c.head, tail = c.tail;
        in.head = ByteSpan{reinterpret_cast<u8*>(head.data()), static_cast<u32>(head.size())};
        // The same text serves as raw and normalised head, so the two lengths are equal and the
        // head does not count as sparse.
        in.norm_head = in.head;
        if (!tail.empty()) in.norm_tail = ByteSpan{reinterpret_cast<u8*>(tail.data()), static_cast<u32>(tail.size())};
        i32 limit = -1;
        EXPECT_EQ(scaninput_read_limit(&in, &limit, obj.services()), STATUS_OK);
        EXPECT_EQ(limit, c.expected) << c.what;
    }
}

TEST(LoadText, HeadHoldsTheWholeObject) {
    std::string content = "<HTML>\r\n\r\n  <BODY>\tx</BODY>";
    ScanObject obj(content);
    ASSERT_EQ(obj.classify(), STATUS_OK);
    ByteSpan scan{};
    ASSERT_EQ(obj.load(&scan), STATUS_OK);
    // Normalised this is "<html>\n<body> x</body>": the two line ends become one, the blanks after
    // them go, and the tab becomes a blank.
    EXPECT_EQ(text_of(scan), normalised(content));
    EXPECT_EQ(scan.data[scan.length], 0);
    EXPECT_EQ(text_of(*scaninput_raw_text(obj.input())), content);
}

TEST(LoadText, ReadsTheMiddleOfALargeObject) {
    // 20480 is 4096 times the 5-byte pattern, so the head is cut between lines. A cut inside
    // "\r\n" would give two line breaks in the expected pieces where the whole text has one.
    std::string content = repeat_to("Ab \r\n", 60000);
    ScanObject obj(content);
    ASSERT_EQ(obj.classify(), STATUS_OK);
    ByteSpan scan{};
    ASSERT_EQ(obj.load(&scan), STATUS_OK);
    // The head ends at a line end, so normalising the pieces apart gives the whole.
    EXPECT_EQ(text_of(scan), normalised(content.substr(0, 20480)) + normalised(content.substr(20480)));
    EXPECT_EQ(text_of(*scaninput_raw_text(obj.input())), content);
}

TEST(LoadText, ReadLimitOfProfileMinus3) {
    std::string content = repeat_to("abcdefgh", 30000);
    ScanObject obj(content, nullptr, -3);
    ASSERT_EQ(obj.classify(), STATUS_OK);
    ByteSpan scan{};
    ASSERT_EQ(obj.load(&scan), STATUS_OK);
    EXPECT_LE(scan.length, 20480u);
    EXPECT_LE(scaninput_raw_text(obj.input())->length, 20480u);
    // The pattern has nothing to collapse, so raw and scan text run up against the same limit of
    // 20480 bytes, out of 30000.
    EXPECT_EQ(text_of(*scaninput_raw_text(obj.input())), content.substr(0, 20480));
}

TEST(LoadText, OverlappingBlocksAddTheTailBeyondTheHead) {
    // 30000 bytes: head and tail blocks of 20480 bytes overlap; the part beyond the head fits.
    std::string content = repeat_to("Ab\r\n", 30000);
    ScanObject obj(content);
    ASSERT_EQ(obj.classify(), STATUS_OK);
    ByteSpan scan{};
    ASSERT_EQ(obj.load(&scan), STATUS_OK);
    // The tail block starts at 30000 - 20480 = 9520, so 10960 bytes lie in both blocks. Equality
    // with the content shows that they were not added twice.
    EXPECT_EQ(text_of(*scaninput_raw_text(obj.input())), content);
    EXPECT_EQ(text_of(scan), normalised(content.substr(0, 20480)) + normalised(content.substr(20480)));
}

TEST(LoadText, TailBeyondTheHeadMustFitTheRawTextToo) {
    // Under profile -3 the sparse head leaves room in the scan text for the tail's 9520 bytes,
    // but the raw text already holds 20480: nothing is appended to either.
    std::string content = repeat_to("x" + std::string(15, ' '), 30000);
    ScanObject obj(content, nullptr, -3);
    ASSERT_EQ(obj.classify(), STATUS_OK);
    ByteSpan scan{};
    ASSERT_EQ(obj.load(&scan), STATUS_OK);
    // The head shrinks from 1280 groups of 16 bytes to 2 bytes each, 2560 in all. Adding 9520
    // would fit the scan text, but the raw text would reach 30000.
    EXPECT_EQ(text_of(scan), normalised(content.substr(0, 20480)));
    EXPECT_EQ(text_of(*scaninput_raw_text(obj.input())), content.substr(0, 20480));
}

TEST(LoadText, TheSecondReadOfSparseHtml) {
    // 0x30000 bytes of mostly blanks: the first read ends at 0x20000 and, for HTML, the rest is read
    // into the scan text but not the raw text.
    std::string content = repeat_to("x" + std::string(127, ' '), 0x30000);
    ScanObject obj(content);
    ASSERT_EQ(obj.classify(), STATUS_OK);
    // Replaces the type found by classify(), so the same object can be loaded once as HTML and
    // once as another script.
    obj.input()->content_type = CONTENT_HTML;
    ByteSpan scan{};
    ASSERT_EQ(obj.load(&scan), STATUS_OK);
    EXPECT_EQ(text_of(scan), normalised(content));
    EXPECT_EQ(scaninput_raw_text(obj.input())->length, 0x20000u);

    obj.input()->content_type = CONTENT_OTHER_SCRIPT;
    // Loading again on the same input starts the scan text afresh: 1024 groups give 2048 bytes,
    // where the HTML load gave 3072.
    ASSERT_EQ(obj.load(&scan), STATUS_OK);
    EXPECT_EQ(text_of(scan), normalised(content.substr(0, 0x20000)));
}

TEST(LoadText, RegionModeLeavesTheRawTextEmpty) {
    ScanObject obj(repeat_to("abc", 50000));
    ASSERT_EQ(obj.classify(), STATUS_OK);
    ScanInput* in = obj.input();
    const char region[] = "Region Text Here";
    in->region_flag = 1;
    // Puts the region's text into the normalised tail, the block that load hands on in region
    // mode; none of the object's own "abc" text may appear in the result.
    ASSERT_EQ(scaninput_normalise_copy(reinterpret_cast<const u8*>(region), 16, &in->norm_tail,
                                       obj.services()),
              STATUS_OK);
    ByteSpan scan{};
    ASSERT_EQ(obj.load(&scan), STATUS_OK);
    EXPECT_EQ(text_of(scan), "region text here");
    EXPECT_EQ(scaninput_raw_text(in)->length, 0u);
}

TEST(LoadText, FailedReadsAndArguments) {
    // Longer than two blocks of 20480 bytes, so 19040 bytes in the middle are still to be read by
    // the load and can fail.
    std::string content = repeat_to("abcd", 60000);
    {
        ScanObject obj(content);
        ASSERT_EQ(obj.classify(), STATUS_OK);
        test_object_fail_reads(obj.object(), 1);
        // 77 is a marker: if it is still there after the failed load, the caller's span was not
        // touched.
        ByteSpan scan{nullptr, 77};
        EXPECT_EQ(obj.load(&scan), STATUS_READ_FAILED);
        EXPECT_EQ(scan.length, 77u);  // nothing handed on
        EXPECT_EQ(obj.input()->scan_text.data, nullptr);
    }
    {
        ScanObject obj(content);
        ASSERT_EQ(obj.classify(), STATUS_OK);
        // A seek that fails is reported with the same status as a read that fails.
        test_object_fail_seeks(obj.object(), true);
        ByteSpan scan{};
        EXPECT_EQ(obj.load(&scan), STATUS_READ_FAILED);
    }
    {
        ScanObject obj(content);
        ASSERT_EQ(obj.classify(), STATUS_OK);
        test_object_limit_reads(obj.object(), 100);  // a short read
        ByteSpan scan{};
        EXPECT_EQ(obj.load(&scan), STATUS_READ_FAILED);
        // The short-read limit is still in force, yet the status changes to a memory failure: the
        // allocation comes before the read that would have failed.
        test_host_fail_allocation(obj.host(), 1, false);
        EXPECT_EQ(obj.load(&scan), STATUS_NO_MEMORY);
        test_host_clear_faults(obj.host());
        ByteSpan out{};
        EXPECT_EQ(scaninput_load_text(nullptr, &out, obj.options(), obj.services()), STATUS_BAD_ARGUMENT);
        EXPECT_EQ(scaninput_load_text(obj.input(), nullptr, obj.options(), obj.services()),
                  STATUS_BAD_ARGUMENT);
        EXPECT_EQ(scaninput_load_text(obj.input(), &out, nullptr, obj.services()), STATUS_BAD_ARGUMENT);
        EXPECT_EQ(scaninput_load_text(obj.input(), &out, obj.options(), nullptr), STATUS_BAD_ARGUMENT);
    }
}

}  // namespace
