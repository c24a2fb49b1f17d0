/*
 * Tests encoding with padding, a round trip of every byte value, the decoder's tolerated and
 * rejected inputs, and the output limit together with null-buffer measuring.
 */
#include "base/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Encode(const std::string& s) { return Base64Encode(reinterpret_cast<const BYTE*>(s.data()), s.size()); }

// Decodes into a buffer of `limit` bytes; returns the bytes written.
std::string Decode(const std::string& text, bool* ok, size_t limit = 64, size_t* count = nullptr)
{
    // The buffer has exactly `limit` zeroed bytes, so writing past the limit would show up.
    std::vector<BYTE> out(limit, 0);
    size_t n = 0;
    *ok = Base64Decode(text, out.data(), limit, &n);
    if (count) *count = n;
    // The min keeps the copy inside the buffer even if the reported count exceeded the limit.
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(n, limit)));
}

TEST(Base64, EncodesWithPadding)
{
    EXPECT_EQ(Encode(""), "");
    EXPECT_EQ(Encode("a"), "YQ==");
    EXPECT_EQ(Encode("ab"), "YWI=");
    EXPECT_EQ(Encode("abc"), "YWJj");
    EXPECT_EQ(Encode("abcd"), "YWJjZA==");
}

TEST(Base64, RoundTripsEveryByteValue)
{
    std::string all;
    // Includes 0x80 to 0xFF, which are negative as a signed char and must still index the table
    // correctly.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    bool ok = false;
    // The limit of 300 leaves room for all 256 decoded bytes.
    EXPECT_EQ(Decode(Encode(all), &ok, 300), all);
    EXPECT_TRUE(ok);
}

TEST(Base64, DecodesTheCasesOfTheFormat)
{
    struct {
        const char* name;
        std::string text;
        bool ok;
        std::string bytes;
    } cases[] = {
        {"empty", "", true, ""},
        {"too short", "YQ=", false, ""},
        {"one pad", "YWI=", true, "ab"},
        {"two pads", "YQ==", true, "a"},
        {"trailing line feed", "YWJj\n", true, "abc"},
        {"trailing CR LF", "YWI=\r\n", true, "ab"},
        {"white space inside", "YWJj YWJj", true, "abcabc"},
        {"stray bytes 0x80 and 0xFF inside", "Y\x80W\xFFJjYWJj", true, "abcabc"},
        {"pad character inside the data", "YW=JjYWJj", true, "abcabc"},
        {"0xFF at the end", "YWJj\xFF", true, "abc"},
        {"only 0xFF bytes", "\xFF\xFF\xFF\xFF", true, ""},
        {"ends inside a group", "YWJjZ", false, "abc"},
    };
    // In "ends inside a group", the first group's three bytes stay written although the result is
    // false.
    for (const auto& c : cases) {
        // ok starts opposite to the expected value, so a call that never set it cannot pass.
        bool ok = !c.ok;
        EXPECT_EQ(Decode(c.text, &ok), c.bytes) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
    }
}

TEST(Base64, LimitAndMeasuring)
{
    bool ok = false;
    size_t count = 0;
    EXPECT_EQ(Decode("YWJj", &ok, 2, &count), "ab");
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 2u);

    // A null buffer measures, with no limit.
    count = 0;
    // With two pads, the second group emits one byte, so 3 + 1 = 4.
    EXPECT_TRUE(Base64Decode("YWJjZA==", nullptr, 0, &count));
    EXPECT_EQ(count, 4u);
    EXPECT_FALSE(Base64Decode("YWJjZA=", nullptr, 0, &count));  // broken after the first group
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(Base64Decode("YWJj", nullptr, 0, nullptr));
}

}  // namespace
