/*
 * Tests the two bounded text copies. The UTF-8 field sits in front of 8 guard bytes of 'G', so any
 * write past its 128 bytes shows up. CopyTextField is run on small buffers prefilled with 'x' and
 * on adjacent fields, so the tests see exactly which bytes are written and when overlap zero-fills
 * the field.
 */
#include "base/text_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Field(const char* f, size_t n) { return std::string(f, n); }

class Utf8FieldTest : public ::testing::Test {
protected:
    // The field sits in a larger block so that a write past its 128 bytes
    // shows in the guard bytes.
    char block[kUtf8FieldSize + 8];
    char* field = block;

    void SetUp() override { std::memset(block, 'G', sizeof block); }

    std::string Copied() const { return std::string(field); }
    bool GuardIntact() const { return std::string(block + kUtf8FieldSize, 8) == std::string(8, 'G'); }
    bool ZeroFilledFrom(size_t at) const
    {
        for (size_t i = at; i < kUtf8FieldSize; ++i) {
            if (field[i] != 0) return false;
        }
        return true;
    }
};

// The limit is 127 bytes. Example: 126 ASCII bytes plus a 2-byte character makes 128, so the copy
// stops at 126; 125 plus 2 makes 127, which fits.
TEST_F(Utf8FieldTest, NeverCutsACharacter)
{
    struct {
        size_t ascii;
        const char* tail;
        size_t copied;
    } cases[] = {
        {126, "\xC3\xA9", 126},
        {125, "\xC3\xA9", 127},
        {125, "\xE2\x82\xAC", 125},
        {124, "\xE2\x82\xAC", 127},
        {124, "\xF0\x9F\x98\x80", 124},
        {123, "\xF0\x9F\x98\x80", 127},
        {200, "", 127},
    };
    for (const auto& c : cases) {
        // Calling SetUp again refills the block with 'G' before each case.
        SetUp();
        std::string source = std::string(c.ascii, 'a') + c.tail;
        EXPECT_EQ(CopyUtf8Field(field, source.c_str()), field);
        EXPECT_EQ(Copied(), source.substr(0, c.copied)) << c.ascii << " + " << std::strlen(c.tail);
        EXPECT_TRUE(ZeroFilledFrom(c.copied));
        EXPECT_TRUE(GuardIntact());
    }
}

TEST_F(Utf8FieldTest, InvalidTextHasItsHighBytesReplaced)
{
    CopyUtf8Field(field, "caf\xE9 \xFF!");
    EXPECT_EQ(Copied(), "caf? ?!");
    EXPECT_TRUE(ZeroFilledFrom(7));

    // A lone 0x80 byte makes the whole text invalid, so the copy takes the replacing path: "?"
    // plus 126 b's, 127 bytes in all.
    std::string longInvalid = "\x80" + std::string(300, 'b');
    CopyUtf8Field(field, longInvalid.c_str());
    EXPECT_EQ(Copied(), "?" + std::string(126, 'b'));
    EXPECT_TRUE(GuardIntact());

    CopyUtf8Field(field, nullptr);
    EXPECT_TRUE(ZeroFilledFrom(0));
    EXPECT_EQ(CopyUtf8Field(nullptr, "x"), nullptr);
}

TEST(CopyTextField, CutsAtTheFieldSizeAndZeroFills)
{
    char f[6];
    std::memset(f, 'x', sizeof f);
    // With n = 4 the copy writes "012" and a zero, and leaves the two bytes past n as 'x'.
    CopyTextField(f, "0123456789", 4);
    EXPECT_EQ(Field(f, 6), std::string("012\0xx", 6));
    CopyTextField(f, "ab", 6);
    EXPECT_EQ(Field(f, 6), std::string("ab\0\0\0\0", 6));
    CopyTextField(f, nullptr, 6);
    EXPECT_EQ(Field(f, 6), std::string(6, '\0'));
}

TEST(CopyTextField, OverlapZeroFillsButAdjacentFieldsCopy)
{
    // Two 8-byte fields side by side, as in the settings record.
    char record[16];
    std::memcpy(record, "first\0\0\0second\0\0", 16);
    // "first" and its terminator occupy bytes 0 to 5, and the field is bytes 8 to 15, so they do
    // not overlap and the text is copied.
    CopyTextField(record + 8, record, 8);  // exactly n bytes apart
    EXPECT_EQ(Field(record + 8, 8), std::string("first\0\0\0", 8));
    std::memcpy(record + 8, "second\0\0", 8);
    CopyTextField(record, record + 8, 8);
    EXPECT_EQ(Field(record, 8), std::string("second\0\0", 8));

    // The field itself: unchanged.
    CopyTextField(record, record, 8);
    EXPECT_EQ(Field(record, 8), std::string("second\0\0", 8));

    // A source inside the field, or one whose text runs into it: zero-filled.
    char block[24];
    std::memcpy(block, "abcdefghijklmnopqrstuvw", 24);
    // The source starts at byte 6, which lies inside the field at bytes 4 to 11.
    CopyTextField(block + 4, block + 6, 8);
    EXPECT_EQ(Field(block + 4, 8), std::string(8, '\0'));
    std::memcpy(block, "abcdefghijklmnopqrstuvw", 24);
    // The text has no terminator within 7 bytes, so the copy reads bytes 0 to 6, and those run
    // into the field at 4.
    CopyTextField(block + 4, block, 8);
    EXPECT_EQ(Field(block + 4, 8), std::string(8, '\0'));

    // A short text just before the field does not reach it: copied.
    std::memcpy(block, "ab\0defghijklmnopqrstuvw", 24);
    // "ab" and its terminator are bytes 0 to 2, which end just before the field at byte 3.
    CopyTextField(block + 3, block, 8);
    EXPECT_EQ(Field(block + 3, 8), std::string("ab\0\0\0\0\0\0", 8));
}

}  // namespace
