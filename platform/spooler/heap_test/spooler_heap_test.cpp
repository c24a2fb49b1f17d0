// What the spooler's state costs in heap beside its text, and what a
// process's writes of printer data leave behind, counted
// (win32/heap_test/counted_heap.h).
#include "spooler/spooler_state.h"
#include "spooler/spooler_test_support.h"
#include "win32/heap_test/counted_heap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace winsim {
namespace {

std::u16string Numbered(const char16_t* name, size_t i)
{
    const std::string n = std::to_string(100000 + i);
    return name + std::u16string(n.begin(), n.end());
}

class SpoolerHeapTest : public ::testing::Test, protected SpoolerFixture {
protected:
    void SetUp() override { StartSpooler(StoreKind::InFolder); }
    void TearDown() override { StopSpooler(); }

    // Puts the text in place of the folder's state, as another process's
    // write would; returns its length.
    size_t StoreText(const std::string& text)
    {
        const std::filesystem::path written = std::filesystem::path(folder()) / "written.state";
        std::ofstream(written, std::ios::binary) << text;
        std::filesystem::rename(written, std::filesystem::path(folder()) / "spooler.state");
        return text.size();
    }
};

// A name of one code unit or two, none the same as another however its
// case is read.
std::u16string ShortName(size_t i)
{
    std::u16string name(1, static_cast<char16_t>(0x1000 + i % 4096));
    if (i >= 4096) name.push_back(static_cast<char16_t>(0x1000 + i / 4096));
    return name;
}

// How many records a listing of the spooler's visits.
template <typename Record>
size_t CountListed(DWORD (*visit)(const std::function<void(const Record&)>&))
{
    size_t listed = 0;
    EXPECT_EQ(visit([&](const Record&) { ++listed; }), ERROR_SUCCESS);
    return listed;
}

// Listing a state costs a small multiple of its text, whatever records it
// holds: the records read in about the room of their texts, a line of the
// text at a time, and listed one at a time.  Records of short texts (a
// printer of a short name alone, a value or port of empty texts) cost
// seven to twenty times their lines when each text was a string of its
// own, the list was copied to be listed and the text was held whole; the
// most names a record's list takes multiplied a string's room.
TEST_F(SpoolerHeapTest, ListingAStateCostsASmallMultipleOfItsText)
{
    constexpr size_t kTextSize = 1024 * 1024;
    const struct {
        const char* name;
        std::function<void(SpoolerState&, size_t)> add;
        std::function<size_t()> list;  // how many records are listed, the spooler's own too
        size_t builtIn;
    } shapes[] = {
        {"printers of short names alone",
         [](SpoolerState& state, size_t i) {
             state.printers.Add(SpoolerPrinter{ShortName(i), u"", {}, 0, 0});
         },
         [] { return CountListed(SpoolerVisitPrinters); }, 0},
        {"printers of the most ports",
         [](SpoolerState& state, size_t i) {
             SpoolerPrinter printer{Numbered(u"Printer ", i), u"Vessa PS Driver", {}};
             for (size_t port = 0; port < kMaxPrinterPorts; ++port) printer.ports.push_back(u"A");
             state.printers.Add(printer);
         },
         [] { return CountListed(SpoolerVisitPrinters); }, 0},
        {"drivers of the most dependent files",
         [](SpoolerState& state, size_t i) {
             SpoolerDriver driver;
             driver.name = Numbered(u"Driver ", i);
             driver.environment = u"Windows x64";
             for (size_t file = 0; file < kMaxDependentFiles; ++file) driver.dependentFiles.push_back(u"a");
             state.drivers.emplace_back(driver);
         },
         [] { return CountListed(SpoolerVisitDrivers); }, 0},
        {"a printer of empty values",
         [](SpoolerState& state, size_t) {
             if (state.printers.empty()) state.printers.Add(SpoolerPrinter{u"P", u"", {}, 0, 0});
             state.printers.Change(0).values().push_back(SpoolerValue{u"", u"", 0, {}});
         },
         [] {
             size_t listed = 0;
             EXPECT_EQ(SpoolerVisitPrinterData(u"P", [&](const SpoolerValue&) { ++listed; }), ERROR_SUCCESS);
             return listed;
         },
         0},
        {"drivers of empty texts", [](SpoolerState& state, size_t) { state.drivers.emplace_back(SpoolerDriver{}); },
         [] { return CountListed(SpoolerVisitDrivers); }, 0},
        {"ports of empty texts", [](SpoolerState& state, size_t) { state.ports.emplace_back(SpoolerPort{}); },
         [] { return CountListed(SpoolerVisitPorts); }, 3},
        {"monitors of empty texts", [](SpoolerState& state, size_t) { state.monitors.emplace_back(SpoolerMonitor{}); },
         [] { return CountListed(SpoolerVisitMonitors); }, 2},
        {"colour associations of empty texts",
         [](SpoolerState& state, size_t) { state.colorAssociations.emplace_back(SpoolerColorAssociation{}); },
         [] { return CountListed(SpoolerVisitColorAssociations); }, 0},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        SpoolerState state;
        shape.add(state, 0);
        const size_t each = FormattedStateLength(state).Total();
        size_t records = 1;
        for (; records * each < kTextSize; ++records) shape.add(state, records);
        // The state the shape before left read goes first.
        ASSERT_EQ(SpoolerReset(), ERROR_SUCCESS);
        const size_t size = StoreText(FormatSpoolerState(state));
        state = SpoolerState{};
        size_t listed = 0;
        const size_t peak = PeakHeapOf([&] { listed = shape.list(); });
        EXPECT_EQ(listed, records + shape.builtIn);
        EXPECT_LE(peak, 4 * size) << peak << " bytes of heap for " << size << " bytes of state";
    }
}

// Values set one at a time, each a block of changes of its own after the
// state, are read as cheaply: the printer's values are found through an
// index of a few bytes each, not a map from a copy of each name, and are
// held in about the room of their texts.
TEST_F(SpoolerHeapTest, ValuesSetOneByOneCostASmallMultipleOfTheirText)
{
    constexpr size_t kTextSize = 1024 * 1024;
    SpoolerState state;
    state.printers.Add(SpoolerPrinter{u"P", u"", {}, 0, 0});
    std::string text = FormatSpoolerState(state);
    size_t values = 0;
    while (text.size() < kTextSize) {
        const SpoolerStateMark before = MarkOf(state);
        StoreValue(*ChangePrinter(state, u"P"), SpoolerValue{u"", ShortName(values++), 0, {}});
        text += FormatSpoolerChanges(before, state);
        state.printers.Change(0).values().clear();
        state.changedPrinters.clear();
    }
    ASSERT_EQ(text.compare(text.size() - 4, 4, "end\n"), 0);
    const size_t size = StoreText(text);
    size_t listed = 0;
    const size_t peak = PeakHeapOf(
        [&] { EXPECT_EQ(SpoolerVisitPrinterData(u"P", [&](const SpoolerValue&) { ++listed; }), ERROR_SUCCESS); });
    EXPECT_EQ(listed, values);
    EXPECT_LE(peak, 4 * size) << peak << " bytes of heap for " << size << " bytes of state";
}

// A process that writes a value over and over keeps the value once, in
// the state: the journal of its writes holds their names and sizes, not
// their bytes, which made a process's heap grow with every write.
TEST_F(SpoolerHeapTest, WritingAValueOverAndOverKeepsItOnce)
{
    constexpr size_t kValueSize = 64 * 1024;
    constexpr int kWrites = 40;
    ASSERT_EQ(SpoolerAddPrinter({u"Printer", u"Vessa PS Driver", {u"LPT1:"}}), ERROR_SUCCESS);
    std::u16string name = u"Printer";
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, &defaults));
    std::vector<BYTE> value(kValueSize, 0x5A);
    std::u16string valueName = u"Big";
    const size_t before = HeapInUse();
    const size_t peak = PeakHeapOf([&] {
        for (int i = 0; i < kWrites; ++i) {
            value[0] = static_cast<BYTE>(i);
            ASSERT_EQ(SetPrinterDataW(printer, valueName.data(), REG_BINARY, value.data(), kValueSize), ERROR_SUCCESS);
        }
    });
    const size_t kept = HeapInUse() - before;
    EXPECT_LE(kept, 2 * kValueSize) << kept << " bytes kept";
    // A write holds the value a few times over (its text, twice as long,
    // the printer as it was), and no more for the writes before it.
    EXPECT_LE(peak, 16 * kValueSize) << peak << " bytes of heap at most";
    std::vector<SpoolerWrite> journal;
    ASSERT_EQ(SpoolerJournal(&journal), ERROR_SUCCESS);
    ASSERT_EQ(journal.size(), static_cast<size_t>(kWrites));
    EXPECT_EQ(journal.back().size, kValueSize);
    ClosePrinter(printer);
}

}  // namespace
}  // namespace winsim
