#include "spooler/spooler_state.h"

#include <gtest/gtest.h>

namespace winsim {
namespace {

SpoolerState SampleState()
{
    SpoolerState state;
    PrinterRecord printer;
    printer.printer.name = u"B\u00fcro \u5370\u5237 \xd800";  // non-ASCII, and a lone surrogate
    printer.printer.driverName = u"Driver";
    printer.printer.ports = {u"LPT1:", u""};
    printer.printer.attributes = 0xFFFFFFFF;
    printer.printer.grantedAccess = 0;
    printer.values.push_back({u"PrinterDriverData", u"", REG_BINARY, {}});
    printer.values.push_back({u"DsDriver", u"printBinNames", REG_MULTI_SZ, {0, 0x41, 0, 0xFF}});
    state.printers.push_back(printer);
    PrinterRecord bare;
    bare.printer.name = u"Bare";
    state.printers.push_back(bare);
    state.forms.push_back({u"Custom", FORM_PRINTER, {-1, 2147483647}, {-2147483647 - 1, 0, 5, 6}});
    state.drivers.push_back({u"Vessa PS Driver", 3, u"C:\\d\\PSCRIPT5.DLL", u"C:\\d\\vessa.ppd", u""});
    state.journal.push_back({u"Bare", {u"K", u"V", REG_DWORD, {1, 0, 0, 0}}});
    return state;
}

bool Parses(std::string_view text)
{
    SpoolerState scratch;
    return ParseSpoolerState(text, &scratch);
}

bool SameState(const SpoolerState& a, const SpoolerState& b)
{
    return FormatSpoolerState(a) == FormatSpoolerState(b);
}

TEST(SpoolerStateText, RoundTripsEveryMember)
{
    SpoolerState original = SampleState();
    SpoolerState parsed;
    ASSERT_TRUE(ParseSpoolerState(FormatSpoolerState(original), &parsed));
    ASSERT_EQ(parsed.printers.size(), 2u);
    const PrinterRecord& p = parsed.printers[0];
    EXPECT_EQ(p.printer.name, original.printers[0].printer.name);
    EXPECT_EQ(p.printer.ports, original.printers[0].printer.ports);
    EXPECT_EQ(p.printer.attributes, 0xFFFFFFFFu);
    EXPECT_EQ(p.printer.grantedAccess, 0u);
    ASSERT_EQ(p.values.size(), 2u);
    EXPECT_EQ(p.values[1].data, original.printers[0].values[1].data);
    EXPECT_TRUE(parsed.printers[1].printer.ports.empty());
    EXPECT_EQ(parsed.forms[0].imageableArea.left, -2147483647 - 1);
    EXPECT_EQ(parsed.forms[0].size.cy, 2147483647);
    ASSERT_EQ(parsed.drivers.size(), 1u);
    EXPECT_EQ(parsed.drivers[0].dataFile, u"C:\\d\\vessa.ppd");
    EXPECT_TRUE(parsed.drivers[0].configFile.empty());
    EXPECT_TRUE(SameState(parsed, original));

    SpoolerState empty;
    ASSERT_TRUE(ParseSpoolerState(FormatSpoolerState(SpoolerState{}), &empty));
    EXPECT_TRUE(empty.printers.empty());
}

TEST(SpoolerStateText, RejectsEveryCutOfAGoodText)
{
    const std::string text = FormatSpoolerState(SampleState());
    for (size_t length = 0; length < text.size(); ++length) {
        SpoolerState state = SampleState();
        state.printers.clear();
        EXPECT_FALSE(ParseSpoolerState(std::string_view(text).substr(0, length), &state)) << length;
        EXPECT_TRUE(state.printers.empty()) << "a rejected text leaves the state as it was";
    }
}

TEST(SpoolerStateText, RejectsDamagedTexts)
{
    const std::string h = "winsim-spooler 1\n";
    const std::string p = "printer 0041 - 0 0\n";
    const std::string damaged[] = {
        "",
        "end\n",
        "winsim-spooler 2\nend\n",
        "winsim-spooler 1\r\nend\r\n",
        std::string("\0\xff garbage\n", 11),
    };
    for (const std::string& text : damaged) EXPECT_FALSE(Parses(text)) << text;
    const std::string bodies[] = {
        "value 0041 0042 3 00\n",               // a value before any printer
        p + "value 0041 0042 3\n",              // a field missing
        p + "value 0041 0042 3 0\n",            // half a byte
        p + "value 004 0042 3 00\n",            // part of a code unit
        p + "value 0041 0042 3 0G\n",           // not hexadecimal
        p + "value 0041 0042 3 0A\n",           // upper case is not written
        p + "value 0041 0042 4294967296 00\n",  // type beyond 32 bits
        p + "value 0041 0042 -1 00\n",          // negative type
        p + "value 0041 0042 +3 00\n",
        p + "value 0041  3 00\n",               // an empty field
        "printer 0041 - 0\n",                   // no access
        "printer  - 0 0\n",
        "form 0041 0 1 2 3 4 5\n",               // one number short
        "form 0041 0 1 2 3 4 5 2147483648\n",    // beyond a LONG
        "form 0041 0 1 2 3 4 5 99999999999999999999999\n",
        "write 0041 0042 0043 3\n",
        "job 0041\n",                            // an unknown record
        "\n",
    };
    for (const std::string& body : bodies) {
        EXPECT_FALSE(Parses(h + body + "end\n")) << body;
    }
    EXPECT_FALSE(Parses(h + p + "end\nend\n")) << "text after the end";
    EXPECT_FALSE(Parses(h + p + "end")) << "a last line without its newline";
    EXPECT_TRUE(Parses(h + p + "end\n"));
}

TEST(SpoolerNames, CompareIgnoringCase)
{
    EXPECT_TRUE(SameSpoolerName(u"Office Printer", u"OFFICE printer"));
    EXPECT_FALSE(SameSpoolerName(u"Office", u"Office "));
    EXPECT_FALSE(SameSpoolerName(u"[", u"{"));  // 0x5B and 0x7B differ by the case bit but are no letters
}

}  // namespace
}  // namespace winsim
