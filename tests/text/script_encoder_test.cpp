// The encoded-script decoder, on the published test vector and on an encoder of our own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/test_host.h"
#include "module/host_services.h"
#include "text/script_encoder.h"

namespace {

// ---- An encoder for the tests -------------------------------------------------------------------

std::string base64_number(u32 v)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const u8 b[4] = {(u8)v, (u8)(v >> 8), (u8)(v >> 16), (u8)(v >> 24)};
    std::string s;
    s += digits[b[0] >> 2];
    s += digits[((b[0] & 3) << 4) | (b[1] >> 4)];
    s += digits[((b[1] & 15) << 2) | (b[2] >> 6)];
    s += digits[b[2] & 63];
    s += digits[b[3] >> 2];
    s += digits[(b[3] & 3) << 4];
    return s + "==";
}

// One encoded block for the plain text (bytes 1..127 and multi-byte characters).
std::string encode_block(const std::string& plain, u32 checksum_delta = 0)
{
    std::string body;
    u32 length = 0, checksum = 0, index = 0;
    for (const char ch : plain) {
        const u8 c = (u8)ch;
        if (c >= 0x80) {
            body += ch;
            if (c >= 0xC0) ++length;
            continue;
        }
        checksum += c;
        const char* escape = nullptr;
        switch (c) {
        case '\r': escape = "@#"; break;
        case '\n': escape = "@&"; break;
        case '<': escape = "@!"; break;
        case '>': escape = "@*"; break;
        case '@': escape = "@$"; break;
        default: break;
        }
        if (escape) {
            body += escape;
            length += 2;
        } else if (c == 9 || c >= 32) {
            for (const ScriptEncodingRow& row : screnc_encoding_table) {
                if (row.plain == c) body += (char)row.encoded[screnc_pick[index % 64]];
            }
            ++length;
        } else {
            body += ch;  // other control characters stand for themselves
            ++length;
        }
        ++index;
    }
    return "#@~^" + base64_number(length) + body + base64_number(checksum + checksum_delta) +
           "^#~@";
}

// ---- Driving the decoder ------------------------------------------------------------------------

struct DecodeResult {
    std::string out;
    Status status;
};

class ScriptEncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = test_host_create();
        ASSERT_NE(host, nullptr);
        object = test_object_create(host, TestObjectSpec{});
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(host_services_create(&services, test_host_interface(host),
                                       test_object_context(object)),
                  STATUS_OK);
    }
    void TearDown() override
    {
        EXPECT_EQ(host_services_release(services), STATUS_OK);
        EXPECT_EQ(test_host_leaks(host), 0u);
        test_object_destroy(object);
        test_host_destroy(host);
    }

    // Feeds the input in chunks of `chunk` bytes (each NUL-terminated) and drains the output
    // whenever `out_room` bytes are held, as the decode entry slot does.
    DecodeResult decode(const std::string& input, size_t chunk = 4096, u32 out_room = 0x8000)
    {
        ScriptDecoder* d = nullptr;
        EXPECT_EQ(screnc_create(&d, services), STATUS_OK);
        DecodeResult result{"", STATUS_OK};
        std::vector<u8> in(chunk + 1), out(out_room + 1);
        d->out = out.data();
        d->out_capacity = out_room + 1;
        d->out_length = 0;
        for (size_t at = 0; at < input.size() && result.status == STATUS_OK; at += chunk) {
            const size_t n = std::min(chunk, input.size() - at);
            std::copy(input.begin() + (long)at, input.begin() + (long)(at + n), in.begin());
            in[n] = 0;
            d->in = in.data();
            d->in_size = (u32)n;
            d->in_pos = 0;
            while (d->in[d->in_pos] != 0) {
                result.status = screnc_step(d, services);
                if (result.status != STATUS_OK) break;
                if ((u32)d->out_length >= out_room) {
                    result.out.append(reinterpret_cast<char*>(out.data()), (size_t)d->out_length);
                    d->out_length = 0;
                }
            }
        }
        // What a marker search still holds at the end, drained through the same room.
        d->out_capacity = out_room;
        while (result.status == STATUS_OK && screnc_finish(d, services) > 0) {
            result.out.append(reinterpret_cast<char*>(out.data()), (size_t)d->out_length);
            d->out_length = 0;
        }
        result.out.append(reinterpret_cast<char*>(out.data()), (size_t)d->out_length);
        EXPECT_EQ(screnc_destroy(d, services), STATUS_OK);
        return result;
    }

    TestHost* host = nullptr;
    TestObject* object = nullptr;
    HostServices* services = nullptr;
};

const std::string kVectorPlain = "WScript.Echo \"Hello, world\"\r\nMsgBox \"<b>x@y</b>\"";
const std::string kVectorEncoded =
    "#@~^NwAAAA==\tUm.bwDR21tK~J_+sVK~~AKDV9E@#@&H/T$G6,J@!4@*6@$z@!z8@*rKA8AAA==^#~@";

TEST_F(ScriptEncoderTest, PublishedVector)
{
    EXPECT_EQ(encode_block(kVectorPlain), kVectorEncoded);  // our encoder agrees with the format
    const DecodeResult r = decode(kVectorEncoded);
    EXPECT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.out, kVectorPlain);
    // Byte by byte and with a one-byte output room: every block boundary crosses a chunk.
    const DecodeResult split = decode("<x>" + kVectorEncoded + "</x>", 1, 1);
    EXPECT_EQ(split.status, STATUS_OK);
    EXPECT_EQ(split.out, "<x>" + kVectorPlain + "</x>");
}

TEST_F(ScriptEncoderTest, RoundTripsRandomText)
{
    std::mt19937 rng(12345);
    const std::string alphabet =
        "\t\r\n <>@!#$&*~^S'\"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        "()[]{};:,./\\|?=+-_%`\x7f";
    for (int round = 0; round < 40; ++round) {
        std::string doc, expect;
        for (int block = 0; block < 3; ++block) {
            std::string plain;
            const size_t n = rng() % 300;
            for (size_t i = 0; i < n; ++i) {
                if (rng() % 50 == 0) plain += "\xC3\xA9";  // a multi-byte character
                else plain += alphabet[rng() % alphabet.size()];
            }
            // The lead byte counts and ends the length; continuation bytes must not be last.
            if (!plain.empty() && (u8)plain.back() >= 0x80) plain += 'z';
            const std::string before = block == 0 ? "<p a='1'>" : "<br>";
            doc += before + encode_block(plain) + "</p>";
            expect += before + plain + "</p>";
        }
        const size_t chunk = 1 + rng() % 64;
        const DecodeResult r = decode(doc, chunk, 1 + rng() % 100);
        ASSERT_EQ(r.status, STATUS_OK) << round;
        ASSERT_EQ(r.out, expect) << "round " << round << " chunk " << chunk;
    }
}

TEST_F(ScriptEncoderTest, TextOutsideBlocks)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain text, no marker", "plain text, no marker"},
        {"a#@~xb", "a#@~xb"},          // a marker that breaks off is copied as it stood
        {"#@#@~x", "#@#@~x"},
        {"##@~x", "##@~x"},
        {"#@~", "#@~"},                // still matching at the end of the input (finish)
        {"x#", "x#"},
    };
    for (const auto& c : cases) {
        const DecodeResult r = decode(c.in);
        EXPECT_EQ(r.status, STATUS_OK);
        EXPECT_EQ(r.out, c.out) << c.in;
    }
    // A broken marker right before a real one.
    const DecodeResult r = decode("#@~" + encode_block("hi"));
    EXPECT_EQ(r.out, "#@~hi");
    // The held marker bytes come out through a one-byte room too.
    EXPECT_EQ(decode("ab#@~", 2, 1).out, "ab#@~");
}

TEST_F(ScriptEncoderTest, BlockContents)
{
    // An empty block goes straight to its checksum; after a block the text is copied up to '>'
    // and then '<' before a marker is looked for again.
    EXPECT_EQ(decode(encode_block("") + "x").out, "x");
    EXPECT_EQ(decode(encode_block("a") + "#@~^>" + encode_block("b")).out,
              "a#@~^>" + encode_block("b"));
    EXPECT_EQ(decode(encode_block("a") + "><" + encode_block("b")).out, "a><b");
    // Escapes; an unknown escape character becomes '?'.
    EXPECT_EQ(decode(encode_block("\r\n<>@")).out, "\r\n<>@");
    EXPECT_EQ(decode("#@~^AgAAAA==@xAAAAAA==^#~@").out, "?");
    // A wrong checksum still yields the decoded text.
    const DecodeResult wrong = decode(encode_block("checksum", 7));
    EXPECT_EQ(wrong.status, STATUS_OK);
    EXPECT_EQ(wrong.out, "checksum");
    // Continuation bytes do not count towards the length.
    EXPECT_EQ(decode(encode_block("\xE2\x82\xAC" "x") + "!").out, "\xE2\x82\xAC" "x!");
}

TEST_F(ScriptEncoderTest, Errors)
{
    // A length character of 0x7F or above.
    EXPECT_EQ(decode("#@~^NwA\x80" "AA==abc").status, STATUS_BAD_ENCODED_CHAR);
    EXPECT_EQ(decode("#@~^\x7f" "wAAAA==abc").status, STATUS_BAD_ENCODED_CHAR);
    // A bad checksum character.
    EXPECT_EQ(decode("#@~^AAAAAA==\xff" "AAAAA==^#~@").status, STATUS_BAD_ENCODED_CHAR);
    // An escape as the block's last character.
    EXPECT_EQ(decode("#@~^AQAAAA==@#AAAAAA==^#~@").status, STATUS_OUT_OF_RANGE);

    u32 value = 0;
    ScriptDecoder* d = nullptr;
    ASSERT_EQ(screnc_create(&d, services), STATUS_OK);
    EXPECT_EQ(screnc_decode_number(d->state->digit_value, (const u8*)"KA8AAA", &value), STATUS_OK);
    EXPECT_EQ(value, 3880u);
    EXPECT_EQ(screnc_decode_number(d->state->digit_value, (const u8*)"KA8AA\x7f", &value),
              STATUS_BAD_ENCODED_CHAR);
    EXPECT_EQ(screnc_destroy(d, services), STATUS_OK);

    EXPECT_EQ(screnc_create(nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(screnc_create(&d, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(screnc_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
}

TEST_F(ScriptEncoderTest, CreateLeavesNothingOnAllocationFailure)
{
    const u64 baseline = test_host_leaks(host);
    for (u64 n = 1; n <= 2; ++n) {
        test_host_fail_allocation(host, n, false);
        ScriptDecoder* d = reinterpret_cast<ScriptDecoder*>(1);
        EXPECT_EQ(screnc_create(&d, services), STATUS_NO_MEMORY) << n;
        EXPECT_EQ(test_host_leaks(host), baseline) << n;
        test_host_clear_faults(host);
    }
}

}  // namespace
