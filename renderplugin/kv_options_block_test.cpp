/*
 * Compares whole blocks with golden files, once for the default record and once for a record that
 * reaches every line kind and its skip rules. It also checks that TargetPaperSize is left out for
 * a non-custom paper, and drives FormatKvOptionLine's value encoding through a table of cases.
 */
#include "renderplugin/kv_options_block.h"

#include <gtest/gtest.h>

#include <cstring>

#include "renderplugin/golden_file.h"
#include "settings/option_values.h"
#include "settings/schema_fingerprint.h"

namespace {

// The golden blocks carry the layout fingerprint they were written for.
class KvOptionsBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The PDVersion line carries the fingerprint, so a layout change would break every golden.
        // This check fails first, with a message that says what to do.
        ASSERT_EQ(ComputeSchemaFingerprint(), 0xDBF161C0u) << "the layout changed: renew the goldens";
    }
};

TEST_F(KvOptionsBlock, DefaultRecord)
{
    const std::string golden = ReadGoldenFile("kv_options_default.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(BuildKvOptionsBlock(GetDefaultSettings()), golden);
}

TEST_F(KvOptionsBlock, RecordWithPerPageTraysUnlistedNumbersAndDynamicForms)
{
    SettingsRecord s = GetDefaultSettings();
    // The raw bytes are copied into PerPageSettings as they stand, and TrayPPS is switched on so
    // the per-page trays are in use.
    const BYTE trays[] = {0x00, 0x02, 0x01, 0xC0, 0x05, 0x02, 0x00, 0x02, 0x00, 0x01, 0x00, 0x03, 0x40, 0x07};
    std::memcpy(s.FieldBytes(FieldId::PerPageSettings), trays, sizeof trays);
    s.SetIndex(FieldId::TrayPPS, TrayPPS::True);
    // These values exercise the Unlisted rule: each one is either written or dropped, depending on
    // whether it is in the field's list.
    s.SetU32(FieldId::GutterDistance, 1500);    // between two listed values
    s.SetU32(FieldId::CreepCompensation, 200);  // listed
    s.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Custom);
    s.SetU32(FieldId::CustomTargetPaperSizeWidth, 100000);
    s.SetU32(FieldId::CustomTargetPaperSizeHeight, 200000);
    s.SetU16(FieldId::Zoom, 150);
    s.SetU16(FieldId::CyanGamma, 101);
    s.SetU16(FieldId::MagentaGamma, 110);  // listed
    s.SetU32(FieldId::BarcodeAreaDefinition, 0x12345678);
    s.SetIndex(FieldId::BarcodeAreaProof, BarcodeAreaProof::On);
    s.SetIndex(FieldId::Form1, Form1::Dynamic);
    s.SetU32(FieldId::Form1ID, 4711);
    // Form2 is not set to Dynamic, so the Form2ID of 12 must not show up in the block.
    s.SetIndex(FieldId::Form2, Form2::Custom3);
    s.SetU32(FieldId::Form2ID, 12);
    // Prepend is Dynamic but PrependID keeps its default, so the line carries the default number.
    s.SetIndex(FieldId::Prepend, Prepend::Dynamic);
    s.SetIndex(FieldId::Append, Append::Custom1);
    // The space and the parentheses force hex here. The footer text that follows uses only plain
    // bytes and stays in parentheses.
    s.SetText(FieldId::HeaderLeft, "Page (1)");
    s.SetText(FieldId::FooterRight, "x+y,z-1.0:\"q\"");
    s.SetIndex(FieldId::HeaderCenterDetails, HeaderCenterDetails::Both);
    s.SetI32(FieldId::HorizontalShift, -1500);
    s.SetI32(FieldId::VerticalShift, 1000);  // listed
    s.SetI32(FieldId::VertiShiftBack, 999);
    s.SetText(FieldId::JobName, "My Job");
    // The bytes above 0x7F force this name out as hex.
    s.SetText(FieldId::OwnerName, "J\xC3\xB6rg");
    s.SetIndex(FieldId::PrivatePrinting, PrivatePrinting::HideJobName);
    s.SetIndex(FieldId::JobSplitting, JobSplitting::ByCopies);
    s.SetU16(FieldId::JobSplittingLimit, 9999);

    const std::string golden = ReadGoldenFile("kv_options_custom.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(BuildKvOptionsBlock(s), golden);
}

TEST_F(KvOptionsBlock, OtherTargetPaperWritesOnlyItsSize)
{
    SettingsRecord s = GetDefaultSettings();
    s.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::A4);
    const std::string block = BuildKvOptionsBlock(s);
    // The trailing space keeps the search from matching "/TargetPaperSizeWidth" or
    // "/TargetPaperSizeHeight".
    EXPECT_EQ(block.find("/TargetPaperSize "), std::string::npos);
    EXPECT_NE(block.find("/TargetPaperSizeWidth "), std::string::npos);
    EXPECT_NE(block.find("/TargetPaperSizeHeight "), std::string::npos);
}

TEST(FormatKvOptionLine, ValueFormsByTheirBytes)
{
    const std::string tail =
        " /Name /KVOptions /ProcSet findresource /setKVOptions get exec } stopped pop cleartomark\r\n";
    struct Case {
        const char* value;
        const char* part;
    };
    // Null and empty both give "()", and a single byte outside the plain set turns the whole value
    // into hex.
    const Case cases[] = {
        {nullptr, "()"},
        {"", "()"},
        {"Tray-1:4-9", "(Tray-1:4-9)"},
        {"-1500", "(-1500)"},
        {"\"+,-.:AZaz09", "(\"+,-.:AZaz09)"},
        {"a b", "<612062>"},
        {"(x)", "<287829>"},
        {"a\\b", "<615C62>"},
        {"\xC3\xA9", "<C3A9>"},
        {"a/b", "<612F62>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatKvOptionLine("Name", c.value), std::string("mark { ") + c.part + tail)
            << (c.value ? c.value : "null");
    // A null name gives empty text, whatever the value.
    EXPECT_EQ(FormatKvOptionLine(nullptr, "1"), "");
}

}  // namespace
