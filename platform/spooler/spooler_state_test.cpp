#include "spooler/spooler_state.h"

#include "spooler/spooler_test_support.h"
#include "win32/cost_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace winsim {
namespace {

SpoolerState SampleState()
{
    SpoolerState state;
    // Non-ASCII, and a lone surrogate.
    PrinterRecord printer(
        SpoolerPrinter{u"B\u00fcro \u5370\u5237 \xd800", u"Driver", {u"LPT1:", u"FILE:"}, 0xFFFFFFFF, 0});
    printer.values().push_back(SpoolerValue{u"PrinterDriverData", u"", REG_BINARY, {}});
    printer.values().push_back(SpoolerValue{u"DsDriver", u"printBinNames", REG_MULTI_SZ, {0, 0x41, 0, 0xFF}});
    state.printers.Add(printer);
    state.printers.Add(SpoolerPrinter{u"Bare", u"", {}});
    state.forms.push_back({u"Custom", FORM_PRINTER, {-1, 2147483647}, {-2147483647 - 1, 0, 5, 6}});
    state.drivers.emplace_back(SpoolerDriver{u"Driver",
                                             u"Windows x64",
                                             3,
                                             u"C:\\d\\drv.dll",
                                             u"C:\\d\\data.ppd",
                                             u"C:\\d\\ui.dll",
                                             u"",
                                             {u"a.dll", u"b.ntf"},
                                             u"Monitor",
                                             u""});
    state.drivers.emplace_back(SpoolerDriver{u"No Files", u"Windows 4.0", 0, u"x", u"y", u"z", u"h", {}, u"", u"RAW"});
    state.ports.emplace_back(SpoolerPort{u"IP_host", u"Standard TCP/IP Port", u"d", u"host", u"192.0.2.1", u"q", 9100});
    state.monitors.emplace_back(SpoolerMonitor{u"Monitor", u"Windows x64", u"mon.dll"});
    state.colorAssociations.emplace_back(SpoolerColorAssociation{u"Bare", u"profile.icc"});
    return state;
}

bool Parses(std::string_view text)
{
    SpoolerState scratch;
    return ParseSpoolerState(text, &scratch);
}

bool SameState(const SpoolerState& a, const SpoolerState& b) { return FormatSpoolerState(a) == FormatSpoolerState(b); }

// The lengths of the state's lists as its text has them.
std::vector<size_t> ListLengths(const SpoolerStateLength& l)
{
    return {l.printers, l.forms, l.drivers, l.ports, l.monitors, l.profiles, l.Total()};
}
std::vector<size_t> ListLengths(const SpoolerState& state) { return ListLengths(FormattedStateLength(state)); }

TEST(SpoolerStateText, RoundTripsEveryMember)
{
    SpoolerState original = SampleState();
    SpoolerState parsed;
    ASSERT_TRUE(ParseSpoolerState(FormatSpoolerState(original), &parsed));
    ASSERT_EQ(parsed.printers.size(), 2u);
    const PrinterRecord& p = parsed.printers[0];
    EXPECT_EQ(p.name(), original.printers[0].name());
    EXPECT_EQ(NameList(p.ports()), (NameList{u"LPT1:", u"FILE:"}));
    EXPECT_EQ(p.attributes(), 0xFFFFFFFFu);
    EXPECT_EQ(p.grantedAccess(), 0u);
    ASSERT_EQ(p.values().size(), 2u);
    EXPECT_EQ(p.values()[1].Value().data, (std::vector<BYTE>{0, 0x41, 0, 0xFF}));
    EXPECT_TRUE(NameList(parsed.printers[1].ports()).empty());
    EXPECT_EQ(parsed.forms[0].imageableArea.left, -2147483647 - 1);
    EXPECT_EQ(parsed.forms[0].size.cy, 2147483647);
    EXPECT_TRUE(SameState(parsed, original));

    ASSERT_EQ(parsed.drivers.size(), 2u);
    EXPECT_EQ(parsed.drivers[0].Driver().dependentFiles, (NameList{u"a.dll", u"b.ntf"}));
    EXPECT_TRUE(parsed.drivers[1].Driver().dependentFiles.empty());
    EXPECT_EQ(parsed.drivers[1].Driver().defaultDataType, u"RAW");
    ASSERT_EQ(parsed.ports.size(), 1u);
    EXPECT_EQ(parsed.ports[0].portNumber(), 9100u);
    EXPECT_EQ(parsed.colorAssociations[0].profile(), u"profile.icc");

    SpoolerState empty;
    ASSERT_TRUE(ParseSpoolerState(FormatSpoolerState(SpoolerState{}), &empty));
    EXPECT_TRUE(empty.printers.empty());
    for (const SpoolerState* state : {&original, &empty}) {
        EXPECT_EQ(FormattedStateLength(*state).Total(), FormatSpoolerState(*state).size());
    }
}

// A value keeps its type and its size, odd or even, whatever the type:
// the record holds them packed beside its texts, the state's text as it
// always wrote them.
TEST(SpoolerStateText, ValuesKeepTheirTypeAndSize)
{
    for (DWORD type : {DWORD{0}, DWORD{REG_SZ}, DWORD{0x7FFF}, DWORD{0x8000}, DWORD{0xFFFFFFFF}}) {
        for (size_t size : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", " << size << " bytes");
            std::vector<BYTE> data(size);
            for (size_t i = 0; i < size; ++i) data[i] = static_cast<BYTE>(0xFD + i);
            SpoolerState state;
            state.printers.Add(SpoolerPrinter{u"P", u"", {}});
            state.printers.Change(0).values().push_back(SpoolerValue{u"K", u"N", type, data});
            const std::string text = FormatSpoolerState(state);
            std::string digits;
            for (BYTE b : data) digits += "0123456789abcdef"[b >> 4], digits += "0123456789abcdef"[b & 0xF];
            EXPECT_NE(text.find("\nvalue 004b 004e " + std::to_string(type) + " " + (size ? digits : "-") + "\n"),
                      std::string::npos)
                << text;
            SpoolerState parsed;
            ASSERT_TRUE(ParseSpoolerState(text, &parsed));
            const ValueRecord& value = parsed.printers[0].values().at(0);
            EXPECT_EQ(value.type(), type);
            EXPECT_EQ(value.size(), size);
            EXPECT_EQ(value.Value().data, data);
            EXPECT_EQ(value, state.printers[0].values()[0]);
        }
    }
}

TEST(SpoolerStateText, RejectsEveryCutOfAGoodText)
{
    const std::string text = FormatSpoolerState(SampleState());
    for (size_t length = 0; length < text.size(); ++length) {
        SpoolerState state = SampleState();
        state.printers.Clear();
        EXPECT_FALSE(ParseSpoolerState(std::string_view(text).substr(0, length), &state)) << length;
        EXPECT_TRUE(state.printers.empty()) << "a rejected text leaves the state as it was";
    }
}

TEST(SpoolerStateText, RejectsDamagedTexts)
{
    const std::string h = "winsim-spooler 1\n";
    const std::string p = "printer 0041 - 0 0\n";
    const std::string damaged[] = {
        "", "end\n", "winsim-spooler 2\nend\n", "winsim-spooler 1\r\nend\r\n", std::string("\0\xff garbage\n", 11),
    };
    for (const std::string& text : damaged) EXPECT_FALSE(Parses(text)) << text;
    auto repeated = [](const char* start, const char* field, size_t count, const char* end) {
        std::string line = start;
        for (size_t i = 0; i < count; ++i) line += field;
        return line + end + "\n";
    };
    const std::string driver = "driver 0041 0042 3 - - - - - -";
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
        p + "value 0041  3 00\n",  // an empty field
        "printer 0041 - 0\n",      // no access
        "printer  - 0 0\n",
        "form 0041 0 1 2 3 4 5\n",             // one number short
        "form 0041 0 1 2 3 4 5 2147483648\n",  // beyond a LONG
        "form 0041 0 1 2 3 4 5 99999999999999999999999\n",
        "write 0041 0042 0043 3\n",
        "driver 0041 0042 3 - - - - - -\n",       // no end of the dependent files
        "driver 0041 0042 3 - - - - - - 0043\n",  // nor here
        "driver 0041 0042 -3 - - - - - - -\n",    // negative version
        "port 0041 0042 - - - - 9100 7\n",        // a field too many
        "printer 0041 - 0 0 \n",                  // a port that is no text
        "monitor 0041 0042\n",
        "profile 0041\n",
        "job 0041\n",  // an unknown record
        "\n",
        // Names the calls never store: empty ones in a list, more of them
        // than a printer or driver takes, a printer named twice.
        "printer 0041 - 0 0 -\n",
        "printer 0041 - 0 0 0042 - 0043\n",
        driver + " 0043 - 0044 -\n",
        repeated("printer 0041 - 0 0", " 0042", kMaxPrinterPorts + 1, ""),
        repeated(driver.c_str(), " 0043", kMaxDependentFiles + 1, " -"),
        p + "printer 0061 - 0 0\n",
        // Lines where the writer never puts them: a printer named twice
        // whatever stands between, a list cleared in the whole state, a
        // value after another record than its printer's, lists out of
        // their order, numbers written otherwise.
        "clear printers\n" + p + "printer 0061 - 0 0\n",
        p + "form 0046 0 1 2 3 4 5 6\nprinter 0061 - 0 0\n",
        "clear forms\n",
        "clear journal\n",
        p + "form 0046 0 1 2 3 4 5 6\nvalue 0041 0042 3 00\n",
        p + driver + " -\nvalue 0041 0042 3 00\n",
        p + "profile 0041 0042\nvalue 0041 0042 3 00\n",
        p + "write 0041 0041 0042 3 00\nvalue 0041 0042 3 00\n",
        "port 0041 0042 - - - - 9100\n" + p,
        "monitor 0041 0042 0043\nform 0046 0 1 2 3 4 5 6\n",
        "profile 0041 0042\nport 0041 0042 - - - - 9100\n",
        "printer 0041 - 00 0\n",
        "printer 0041 - 0 -0\n",
        "form 0046 0 1 2 3 4 5 -06\n",
    };
    for (const std::string& body : bodies) {
        EXPECT_FALSE(Parses(h + body + "end\n")) << body;
    }
    // Blocks of changes after a whole state of printers A and B.
    const std::string ab = h + p + "printer 0042 - 0 0\nend\n";
    const std::string blocks[] = {
        "job 0041\n",
        "set 0043 0041 0042 3 00\n",                        // on no printer
        "set 0041 0041 0042 3 00\nvalue 0041 0043 3 00\n",  // a value after a set
        "",                                                 // a block that changes nothing
        // A printer named twice in a block, before and after its
        // "clear", or changed after the printers after it.
        "printer 0041 - 0 0\nprinter 0061 - 0 0\n",
        "clear printers\nprinter 0041 - 0 0\nprinter 0061 - 0 0\n",
        "printer 0043 - 0 0\nprinter 0063 - 0 0\n",
        "printer 0042 - 0 0\nprinter 0041 - 0 0\n",
        "set 0042 0041 0042 3 00\nset 0041 0041 0042 3 00\n",
        "set 0041 0041 0042 3 00\nprinter 0041 - 0 0\n",
        "printer 0041 - 0 0\nset 0041 0041 0042 3 00\n",
        "set 0041 0041 0042 3 00\nset 0042 0041 0042 3 00\nset 0041 0041 0043 3 00\n",
        "printer 0043 - 0 0\nset 0043 0041 0042 3 00\n",  // on a printer the block added
        "printer 0043 - 0 0\nprinter 0041 - 0 0\n",       // a change after an addition
        "clear printers\nset 0041 0041 0042 3 00\n",
        // Lists out of their order, cleared twice or after their lines.
        "form 0046 0 1 2 3 4 5 6\nprinter 0043 - 0 0\n",
        "form 0046 0 1 2 3 4 5 6\nclear forms\n",
        "clear forms\nclear forms\n",
        "port 0041 0042 - - - - 9100\nclear printers\n",
        "clear profiles\nclear monitors\n",
        "write 0041 0041 0042 3 00\nform 0046 0 1 2 3 4 5 6\n",
        "clear nothing\n",
    };
    for (const std::string& block : blocks) {
        EXPECT_FALSE(Parses(ab + block + "end\n")) << block;
    }
    // What the writer does write.
    const std::string written[] = {
        "set 0061 0041 0042 3 00\n",
        "set 0041 0041 0042 3 00\nset 0041 0041 0043 3 00\nprinter 0042 - 0 0\nvalue 0041 0042 3 00\n",
        "printer 0041 - 0 0\nset 0042 0041 0042 3 00\nprinter 0043 - 0 0\nprinter 0044 - 0 0\n",
        "clear printers\nprinter 0042 - 0 0\nclear forms\nform 0046 0 1 2 3 4 5 -6\nclear journal\n"
        "clear drivers\nclear ports\nclear monitors\nclear profiles\nprofile 0041 0042\n",
        "form 0046 0 1 2 3 4 5 6\nform 0047 0 1 2 3 4 5 6\nport 0041 0042 - - - - 9100\n",
    };
    for (const std::string& block : written) {
        EXPECT_TRUE(Parses(ab + block + "end\n")) << block;
    }
    EXPECT_FALSE(Parses(h + p + "set 0041 0041 0042 3 00\nend\n")) << "a value set in the whole state";
    EXPECT_FALSE(Parses(h + p + "end\nprinter 0041 - 0 0\n")) << "a change without its end";
    EXPECT_FALSE(Parses(h + p + "end")) << "a last line without its newline";
    EXPECT_TRUE(Parses(h + p + "end\n"));
    EXPECT_TRUE(Parses(h + repeated("printer 0041 - 0 0", " 0042", kMaxPrinterPorts, "") + "end\n"));
    EXPECT_TRUE(Parses(h + repeated(driver.c_str(), " 0043", kMaxDependentFiles, " -") + "end\n"));
    SpoolerState replaced;
    ASSERT_TRUE(ParseSpoolerState(h + p + "end\nprinter 0061 - 0 0\nend\n", &replaced)) << "a block's printer";
    ASSERT_EQ(replaced.printers.size(), 1u);
    EXPECT_EQ(replaced.printers[0].name(), u"a");
}

// A block of changes read onto the state as it was gives the changed
// state, whatever the change was.
TEST(SpoolerStateText, ChangesReadBackAsMade)
{
    using Change = void (*)(SpoolerState&);
    const Change changes[] = {
        [](SpoolerState& s) {
            s.printers.Add(SpoolerPrinter{u"New", u"Driver", {u"LPT1:"}});
        },
        [](SpoolerState& s) {
            StoreValue(*ChangePrinter(s, u"bare"), SpoolerValue{u"K", u"V", REG_SZ, {0x41, 0}});
        },
        [](SpoolerState& s) { ChangePrinter(s, u"Bare")->values().clear(); },
        [](SpoolerState& s) {
            *ChangePrinter(s, u"Bare") = PrinterRecord(SpoolerPrinter{u"BARE", u"", {}});
        },
        [](SpoolerState& s) { s.printers.Remove(0); },
        [](SpoolerState& s) {
            StoreValue(*ChangePrinter(s, u"Bare"), SpoolerValue{u"K", u"V", REG_SZ, {}});
            s.printers.Add(SpoolerPrinter{u"New", u"Driver", {}});
            s.printers.Remove(0);
        },
        [](SpoolerState& s) {
            SpoolerDriver driver = s.drivers[0].Driver();
            driver.dependentFiles.clear();
            s.drivers[0] = driver;
        },
        [](SpoolerState& s) {
            // A driver replaced as AddPrinterDriver does: out, then in again.
            SpoolerDriver driver = s.drivers[0].Driver();
            driver.version = 4;
            s.drivers.erase(s.drivers.begin());
            s.drivers.push_back(driver);
        },
        [](SpoolerState& s) { s.forms[0].size.cx = 1; },
        [](SpoolerState& s) {
            s.monitors[0] = SpoolerMonitor{u"Monitor", u"Windows x64", u"other.dll"};
        },
        [](SpoolerState& s) {
            s.monitors.erase(s.monitors.begin());
            s.monitors.push_back(SpoolerMonitor{u"Other", u"Windows x64", u"other.dll"});
        },
        [](SpoolerState& s) {
            s.ports.push_back(SpoolerPort{u"LPT9:", u"Local Port", u"", u"", u"", u"", 0});
            s.monitors.clear();
            s.forms.push_back({u"Other", FORM_USER, {1, 2}, {0, 0, 1, 2}});
            s.colorAssociations.push_back(SpoolerColorAssociation{u"Bare", u"two.icc"});
        },
        [](SpoolerState&) {},
    };
    for (Change change : changes) {
        SpoolerState after = SampleState();
        SpoolerStateMark mark = MarkOf(after);
        SpoolerStateLength written = FormattedStateLength(after);
        change(after);
        std::string text = FormatSpoolerState(SampleState()) + FormatSpoolerChanges(mark, after, &written);
        SpoolerState read;
        SpoolerStateLength readLength;
        ASSERT_TRUE(ParseSpoolerState(text, &read, nullptr, &readLength)) << text;
        EXPECT_TRUE(SameState(read, after)) << text;
        EXPECT_EQ(FormattedStateLength(after).Total(), FormatSpoolerState(after).size());
        // The length kept by the writer and by the reader, without measuring.
        EXPECT_EQ(ListLengths(written), ListLengths(after)) << text;
        EXPECT_EQ(ListLengths(readLength), ListLengths(after)) << text;
    }
}

// A "set" line does what StoreValue does, the printer's values found
// through an index made at its first "set": the value of that key and name
// (ignoring case) takes the new type and data, or the value is added; a
// printer written again in a later block starts its values afresh.
TEST(SpoolerStateText, SetLinesStoreAsStoreValueDoes)
{
    const std::string h = "winsim-spooler 1\nprinter 0041 - 0 0\nvalue 004b 0031 3 01\nvalue 004b 0032 3 02\nend\n";
    struct Case {
        std::string blocks;
        std::string values;  // of the printer, as the whole state writes them
    } const cases[] = {
        {"set 0061 006b 0031 4 11\nend\n", "value 004b 0031 4 11\nvalue 004b 0032 3 02\n"},
        {"set 0041 004b 0033 3 03\nend\nset 0041 004b 0033 3 33\nend\n",
         "value 004b 0031 3 01\nvalue 004b 0032 3 02\nvalue 004b 0033 3 33\n"},
        {"set 0041 004b 0033 3 03\nend\nprinter 0041 - 0 0\nvalue 004b 0034 3 04\nend\nset 0041 004b 0033 3 05\nend\n",
         "value 004b 0034 3 04\nvalue 004b 0033 3 05\n"},
        {"set 0041 004b 0031 3 -\nend\nclear printers\nprinter 0041 - 0 0\nend\nset 0041 004b 0031 3 06\nend\n",
         "value 004b 0031 3 06\n"},
    };
    for (const Case& c : cases) {
        SpoolerState read;
        SpoolerStateLength length;
        ASSERT_TRUE(ParseSpoolerState(h + c.blocks, &read, nullptr, &length)) << c.blocks;
        EXPECT_EQ(FormatSpoolerState(read), "winsim-spooler 1\nprinter 0041 - 0 0\n" + c.values + "end\n") << c.blocks;
        EXPECT_EQ(ListLengths(length), ListLengths(read)) << c.blocks;
    }
}

// A value written costs that value, not its printer's others.
TEST(SpoolerStateText, ValueWrittenCostsTheValue)
{
    SpoolerState state = SampleState();
    StoreValue(state.printers.Change(1), SpoolerValue{u"K", u"Big", REG_BINARY, std::vector<BYTE>(100000, 1)});
    SpoolerStateMark mark = MarkOf(state);
    StoreValue(*ChangePrinter(state, u"Bare"), SpoolerValue{u"K", u"Small", REG_BINARY, {2}});
    EXPECT_EQ(FormatSpoolerChanges(mark, state), "set 0042006100720065 004b 0053006d0061006c006c 3 02\nend\n");
}

// A printer is found by its name through an index of the names that the
// list of printers keeps as printers come and go: a value written again
// and again to the first printer, as a write to the spooler changes its
// state, costs about the same among sixteen times as many printers as
// among few, where a search from the last printer made each write cost in
// proportion to the printers.
TEST(SpoolerStateText, WritesCostTheSameAmongManyPrinters)
{
    constexpr size_t kPrinters = 1000;
    constexpr int kWrites = 1000;
    const auto name = [](size_t i) {
        const std::string n = "Printer " + std::to_string(100000 + i);
        return std::u16string(n.begin(), n.end());
    };
    const auto printers = [&name](size_t count) {
        SpoolerState state;
        for (size_t i = 0; i < count; ++i) state.printers.Add(SpoolerPrinter{name(i), u"D", {}});
        return state;
    };
    const auto writes = [&name](SpoolerState& state) {
        return [&name, &state] {
            for (int i = 0; i < kWrites; ++i) {
                const SpoolerStateMark mark = MarkOf(state);
                PrinterRecord* first = ChangePrinter(state, name(0));
                ASSERT_NE(first, nullptr);
                StoreValue(*first, SpoolerValue{u"K", u"V", REG_BINARY, {static_cast<BYTE>(i)}});
                ASSERT_FALSE(FormatSpoolerChanges(mark, state).empty());
                state.changedPrinters.clear();
            }
        };
    };
    SpoolerState few = printers(kPrinters);
    SpoolerState many = printers(kCostSizeRatio * kPrinters);
    EXPECT_TRUE(CostsLessThan(kCostGrowthBound, writes(many), writes(few)));
}

TEST(SpoolerStateText, ValueSetToTheBytesItHasIsNoChange)
{
    SpoolerState state = SampleState();
    SpoolerStateMark mark = MarkOf(state);
    PrinterRecord* printer = ChangePrinter(state, u"B\u00fcro \u5370\u5237 \xd800");
    ASSERT_NE(printer, nullptr);
    StoreValue(*printer, printer->values()[1]);
    EXPECT_EQ(FormatSpoolerChanges(mark, state), "");
    state.drivers.push_back(state.drivers[0]);
    state.drivers.erase(state.drivers.begin());
    state.drivers.push_back(state.drivers[0]);
    state.drivers.erase(state.drivers.begin());
    EXPECT_EQ(FormatSpoolerChanges(mark, state), "") << "the drivers back in their order";
}

// A state stored when it also kept the journal of writes still loads.
TEST(SpoolerStateText, StateWithAJournalStillLoads)
{
    const std::string text = "winsim-spooler 1\nprinter 0041 - 0 0\nwrite 0041 0042 0043 3 00\nend\n"
                             "printer 0041 - 0 0\nvalue 0042 0043 3 01\nwrite 0041 0042 0043 3 01\nend\n"
                             "clear journal\nend\n";
    SpoolerState state;
    ASSERT_TRUE(ParseSpoolerState(text, &state));
    EXPECT_EQ(FormatSpoolerState(state), "winsim-spooler 1\nprinter 0041 - 0 0\nvalue 0042 0043 3 01\nend\n");
    EXPECT_FALSE(Parses("winsim-spooler 1\nwrite 0041 0042 0043 3\nend\n"));
}

// A damaged line is refused at the cost of its own length, whatever it
// is; what a good line holds is kept in about the room its text took.
TEST(SpoolerStateText, LongLinesCostAboutTheirLength)
{
    constexpr size_t kLength = 8 * 1024 * 1024;
    const std::string h = "winsim-spooler 1\nprinter 0041 - 0 0\n";
    // A list of many fields, each of them no name or a short one, which
    // would each take far more room than its text.
    auto many = [](const char* start, const char* field, const char* end) {
        std::string line = start;
        while (line.size() < kLength) line += field;
        return line + end + "\nend\n";
    };
    struct Case {
        std::string text;
        bool good;
    };
    const Case cases[] = {
        {h + std::string(kLength, ' ') + "\nend\n", false},
        {h + many("printer 0042 - 0 0", " -", ""), false},
        {h + many("printer 0042 - 0 0", " 0043", ""), false},
        {h + many("driver 0041 0042 3 - - - - - -", " -", " -"), false},
        {h + many("driver 0041 0042 3 - - - - - -", " 0043", " -"), false},
        {h + "value 0041 0042 3 " + std::string(kLength, 'a') + "g\nend\n", false},
        {h + "value 0041 0042 3 " + std::string(kLength, 'a') + "\nend\n", true},
    };
    for (const Case& c : cases) {
        SpoolerState state;
        MemoryPeak peak;
        EXPECT_EQ(ParseSpoolerState(c.text, &state), c.good);
        if (peak.RiseInKiB() < 0) GTEST_SKIP() << "no high-water mark of memory to read";
        EXPECT_LT(peak.RiseInKiB() * 1024, static_cast<long long>(kLength)) << c.text.substr(0, 60);
    }
}

// Printers in blocks of changes are found by name through an index: read
// for about what the same printers cost in a whole state, where a search
// per printer made the cost grow with their square.
TEST(SpoolerStateText, PrintersInBlocksReadInLinearTime)
{
    constexpr int kPrinters = 20000;
    SpoolerState state;
    for (int i = 0; i < kPrinters; ++i) {
        std::string n = std::to_string(100000 + i);
        state.printers.Add(SpoolerPrinter{u"Printer " + std::u16string(n.begin(), n.end()), u"D", {}});
    }
    SpoolerState half;
    for (int i = 0; i < kPrinters / 2; ++i) half.printers.Add(state.printers[i]);
    SpoolerStateMark mark = MarkOf(half);
    const std::string whole = FormatSpoolerState(state);
    const std::string blocks = FormatSpoolerState(half) + FormatSpoolerChanges(mark, state);
    const auto reading = [](const std::string& text) {
        return [&text] {
            SpoolerState read;
            EXPECT_TRUE(ParseSpoolerState(text, &read));
            EXPECT_EQ(read.printers.size(), static_cast<size_t>(kPrinters));
        };
    };
    EXPECT_TRUE(CostsLessThan(10, reading(blocks), reading(whole)));
}

// A printer's values written one by one, as SetPrinterDataW writes them,
// are each a block of one "set" line, found through an index of the
// printer's values: read in about the time the same values take in a whole
// state, where a search per "set" made it grow with their square.
TEST(SpoolerStateText, ValuesSetInBlocksReadInLinearTime)
{
    constexpr size_t kValues = 20000;
    SpoolerState state;
    state.printers.Add(SpoolerPrinter{u"Printer", u"D", {}});
    for (size_t i = 0; i < kValues; ++i) {
        std::string n = "Value " + std::to_string(100000 + i);
        state.printers.Change(0).values().push_back(
            SpoolerValue{u"PrinterDriverData", std::u16string(n.begin(), n.end()), REG_BINARY, {1}});
    }
    SpoolerState half = state;
    std::vector<ValueRecord>& halfValues = half.printers.Change(0).values();
    halfValues.erase(halfValues.begin() + kValues / 2, halfValues.end());
    SpoolerState after = half;
    const SpoolerStateMark mark = MarkOf(after);
    *ChangePrinter(after, u"Printer") = state.printers[0];
    const std::string changes = FormatSpoolerChanges(mark, after);
    std::string blocks = FormatSpoolerState(half);
    for (size_t start = 0, newline; (newline = changes.find('\n', start)) != std::string::npos; start = newline + 1) {
        if (changes.compare(start, 4, "set ") == 0) blocks.append(changes, start, newline + 1 - start).append("end\n");
    }
    ASSERT_EQ(std::count(blocks.begin(), blocks.end(), '\n'), static_cast<std::ptrdiff_t>(kValues + 3 + kValues / 2));
    const auto reading = [&state](const std::string& text) {
        return [&state, &text] {
            SpoolerState parsed;
            EXPECT_TRUE(ParseSpoolerState(text, &parsed));
            EXPECT_TRUE(SameState(parsed, state));
        };
    };
    const std::string whole = FormatSpoolerState(state);
    EXPECT_TRUE(CostsLessThan(10, reading(blocks), reading(whole)));
}

// Names whose code units differ in their high bits alone (A and U+8041)
// are found through the indexes of printers and of values as fast as any
// others: the hash mixes every bit of each unit, where FNV-1a's low bits,
// which chose the slot, took nothing from the high ones, and all such
// names fell into one run of slots that each search walked.
TEST(SpoolerStateText, NamesThatDifferInHighBitsReadAsFastAsOthers)
{
    constexpr size_t kNames = 1 << 13;
    // Fourteen units, each `low` or `high` by the bits of i.
    const auto name = [](size_t i, char16_t high) {
        std::u16string units;
        for (size_t bit = 0; bit < 14; ++bit) units.push_back((i >> bit) & 1 ? high : u'A');
        return units;
    };
    // A whole state of printers, which the reader indexes to check that
    // none is named twice.
    const auto printers = [&name](char16_t high) {
        SpoolerState state;
        for (size_t i = 0; i < kNames; ++i) state.printers.Add(SpoolerPrinter{name(i, high), u"", {}});
        return FormatSpoolerState(state);
    };
    // A printer's values set one at a time, a block each.
    const auto valuesSet = [&name](char16_t high) {
        SpoolerState state;
        state.printers.Add(SpoolerPrinter{u"P", u"", {}});
        std::string text = FormatSpoolerState(state);
        for (size_t i = 0; i < kNames; ++i) {
            const SpoolerStateMark mark = MarkOf(state);
            StoreValue(*ChangePrinter(state, u"P"), SpoolerValue{u"K", name(i, high), REG_BINARY, {}});
            text += FormatSpoolerChanges(mark, state);
            state.printers.Change(0).values().clear();
            state.changedPrinters.clear();
        }
        return text;
    };
    const auto reading = [](const std::string& text) {
        return [&text] {
            SpoolerState read;
            EXPECT_TRUE(ParseSpoolerState(text, &read));
        };
    };
    for (const auto& texts : {std::function<std::string(char16_t)>(printers), std::function(valuesSet)}) {
        const std::string ordinary = texts(u'B');
        const std::string colliding = texts(u'\x8041');
        ASSERT_EQ(colliding.size(), ordinary.size());
        EXPECT_TRUE(CostsLessThan(kCostGrowthBound, reading(colliding), reading(ordinary))) << colliding.substr(0, 80);
    }
}

// The index of the printers' names follows every change of the list: a
// printer is found at its place, ignoring case, after those before it
// were taken out, and in a copy of the list.
TEST(SpoolerNames, PrintersAreFoundAtTheirPlacesAsTheyComeAndGo)
{
    const auto places = [](const PrinterList& printers, std::vector<std::u16string> names) {
        std::vector<size_t> found;
        for (const std::u16string& name : names) found.push_back(printers.Find(name));
        return found;
    };
    constexpr size_t kNone = PrinterList::kNone;
    PrinterList printers;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) ASSERT_TRUE(printers.Add(SpoolerPrinter{name, u"", {}}));
    EXPECT_FALSE(printers.Add(SpoolerPrinter{u"c", u"", {}})) << "a name taken, in another case";
    printers.Remove(1);
    EXPECT_EQ(places(printers, {u"a", u"B", u"c", u"d"}), (std::vector<size_t>{0, kNone, 1, 2}));
    ASSERT_TRUE(printers.Add(SpoolerPrinter{u"b", u"", {}}));
    printers.Remove(0);
    const PrinterList copy = printers;
    EXPECT_EQ(places(copy, {u"A", u"B", u"C", u"D"}), (std::vector<size_t>{kNone, 2, 0, 1}));
    std::deque<PrinterRecord> twice{SpoolerPrinter{u"E", u"", {}}, SpoolerPrinter{u"e", u"", {}}};
    EXPECT_FALSE(printers.Assign(twice));
    EXPECT_TRUE(printers.empty()) << "a list refused is emptied";
    EXPECT_TRUE(printers.Assign({SpoolerPrinter{u"E", u"", {}}, SpoolerPrinter{u"F", u"", {}}}));
    EXPECT_EQ(places(printers, {u"B", u"E", u"f"}), (std::vector<size_t>{kNone, 0, 1}));
    printers.Clear();
    EXPECT_EQ(places(printers, {u"E", u"F"}), (std::vector<size_t>{kNone, kNone}));
}

TEST(SpoolerNames, CompareIgnoringCase)
{
    EXPECT_TRUE(SameSpoolerName(u"Office Printer", u"OFFICE printer"));
    EXPECT_FALSE(SameSpoolerName(u"Office", u"Office "));
    EXPECT_FALSE(SameSpoolerName(u"[", u"{"));  // 0x5B and 0x7B differ by the case bit but are no letters
}

}  // namespace
}  // namespace winsim
