/*
 * Pins the current layout description. Sample entries must each appear whole between blanks, and
 * the text must begin with the fingerprint, the record size and the first entries and end with the
 * last entry. Its length is fixed apart from the fingerprint's hex. The Base64 form, the value
 * names and SplitString's pieces are also checked.
 */
#include "settings/schema_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base64.h"
#include "base/text_format.h"
#include "settings/schema_fingerprint.h"

namespace {

std::string CurrentDescription()
{
    return BuildLayoutDescription(kSettingsFields, kSettingsFieldCount, ComputeSchemaFingerprint());
}

TEST(SchemaDescription, SampleEntriesCharacterForCharacter)
{
    const std::string text = CurrentDescription();
    const char* const entries[] = {
        "pagesizetype:1:1:18:0:S:notfromengine:fromengine:builtincustomsize",
        "custompagesizewidth:4:1:10:0:R:1000",
        "pagesizename:1:128:19:1:A",
        "perpagesettings:1:1792:308:0:A",
        "barcodeareadefinition:4:1:2165:0:S:off",
        "rgbinputprofile:1:33:2173:1:A",
        "horizontalshift:4:1:3145:1:R:1000",
        "zoom:2:1:303:0:R:1",
        "jobcomment:1:681:4473:1:A",
    };
    // A blank on each side means a match is a whole entry, not the prefix of a longer one.
    for (const char* entry : entries) EXPECT_NE(text.find(' ' + std::string(entry) + ' '), std::string::npos) << entry;

    const std::string head = "1 " + ToHexString(ComputeSchemaFingerprint()) +
                             " 5154 pagesize:1:1:9:0:S:letter:legal:tabloid:foolscap:statement:tarqa3w:a3:a4:a5:b4:b5:"
                             "b6:postcard:envkaku0:envkaku1:envkaku2:envkaku3:envchou3:envchou4:a6:envc4:envc5:envc6:"
                             "envdl:9x12:10x13:env10:minimum:maximum custompagesizewidth:";
    EXPECT_EQ(text.compare(0, head.size(), head), 0) << text.substr(0, head.size());
    const std::string tail = " jobcomment:1:681:4473:1:A ";
    EXPECT_EQ(text.compare(text.size() - tail.size(), tail.size(), tail), 0);
    // The fingerprint's hex text varies in length, so only the rest of the text is fixed, at 7337
    // characters.
    EXPECT_EQ(text.size(), 7337 + ToHexString(ComputeSchemaFingerprint()).size());
    // The trailing blank adds no empty piece, which leaves "1", the fingerprint, the record size
    // and one piece per field.
    EXPECT_EQ(SplitString(text, " ").size(), 3 + kSettingsFieldCount);
}

TEST(SchemaDescription, EncodedWithItsTerminatingZero)
{
    const std::string text = CurrentDescription();
    const std::string encoded = BuildSchemaDescription();
    // Padded Base64 of n + 1 bytes: a 6-character text is 7 bytes, which gives 4 * 3 = 12
    // characters.
    EXPECT_EQ(encoded.size(), 4 * ((text.size() + 1 + 2) / 3));

    std::vector<BYTE> decoded(text.size() + 1);
    size_t count = 0;
    ASSERT_TRUE(Base64Decode(encoded, decoded.data(), decoded.size(), &count));
    ASSERT_EQ(count, text.size() + 1);
    EXPECT_EQ(decoded.back(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(decoded.data())), text);
}

TEST(SchemaDescription, ValueNameCarriesTheFingerprintInHex)
{
    // Upper-case hex of no fixed width: 0 gives "00", 0x00123456 gives "123456", and 0x01000000
    // keeps its leading zero.
    EXPECT_EQ(DescriptionValueName(0), "CoreDataDescription.00");
    EXPECT_EQ(DescriptionValueName(0x00123456), "CoreDataDescription.123456");
    EXPECT_EQ(DescriptionValueName(0x01000000), "CoreDataDescription.01000000");
    EXPECT_EQ(DescriptionValueName(0xA1B2C3D4), "CoreDataDescription.A1B2C3D4");
}

TEST(SplitString, Pieces)
{
    using Pieces = std::vector<std::string>;
    // Each delimiter ends a piece, so two in a row, or one at the start, give an empty piece.
    // Every character of the delimiter set counts on its own.
    EXPECT_EQ(SplitString("a  b", " "), (Pieces{"a", "", "b"}));
    EXPECT_EQ(SplitString("a b ", " "), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitString("", " "), Pieces{});
    EXPECT_EQ(SplitString(" a", " "), (Pieces{"", "a"}));
    EXPECT_EQ(SplitString("zoom:2:1", ":"), (Pieces{"zoom", "2", "1"}));
    EXPECT_EQ(SplitString("a b", ""), (Pieces{"a b"}));
    EXPECT_EQ(SplitString("", ""), Pieces{});
    EXPECT_EQ(SplitString("a:b c", ": "), (Pieces{"a", "b", "c"}));
}

}  // namespace
