/*
 * Checks the printer-data readers and ProbeMapBytes against a simulated spooler. Each fixture test
 * starts an in-process spooler with one printer and an open handle, and writes raw REG_BINARY
 * values under the driver data key. It then checks what the readers return for whole, wrong-sized,
 * cut-off, unreadable and other-layout values. A second fixture forks a process that writes
 * through its own handle to a folder-backed spooler, and the parent reads that value back.
 * MakeValueKey is checked with no spooler at all.
 */
#include "settings/printer_data_values.h"

#include "base/text_format.h"
#include "settings/schema_fingerprint.h"
#include "spooler/spooler_test_support.h"
#include "win32/bounded_wait_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class PrinterDataValuesTest : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    // Each test gets a fresh spooler holding a printer named "Printer", and holder_ stays open on
    // it until TearDown.
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InProcess);
        winsim::SpoolerPrinter printer;
        printer.name = u"Printer";
        printer.driverName = u"Vessa Test Driver";
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        OpenPrinterHandle(&holder_, u"Printer");
        ASSERT_TRUE(holder_.IsUsable());
    }
    void TearDown() override
    {
        // The handle is closed while its spooler still runs.
        ClosePrinterHandle(&holder_);
        StopSpooler();
    }

    static void SetValue(const std::u16string& name, const std::string& bytes)
    {
        // The bytes go in as given, embedded zeros included, because callers build their strings
        // with explicit lengths. A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_EQ(winsim::SpoolerSetPrinterData(u"Printer", {winsim::kPrinterDriverDataKey, name, REG_BINARY,
                                                             std::vector<BYTE>(bytes.begin(), bytes.end())}),
                  ERROR_SUCCESS);
    }

    static std::string Paper(DWORD fromEngine, LONG height, LONG width, const std::string& name)
    {
        // Zero-initialized, so unused name bytes are zero. A 132-byte name gets no terminating
        // zero, and a longer name is cut to 132 bytes.
        CustomPaperRecord paper{};
        paper.fromEngine = fromEngine;
        // Stored as 3, so the tests can show that a read replaces it with 29.
        paper.paperIndex = 3;
        paper.height = height;
        paper.width = width;
        std::memcpy(paper.name, name.data(), std::min(name.size(), sizeof(paper.name)));
        return std::string(reinterpret_cast<const char*>(&paper), sizeof(paper));
    }

    // A probe value: the fingerprint text, a zero, then the records.
    static std::string ProbeValue(const std::string& records, DWORD fingerprint = ComputeSchemaFingerprint())
    {
        // Defaults to the current fingerprint. Passing another fingerprint builds a value of a
        // different layout.
        return ToHexString(fingerprint) + std::string(1, '\0') + records;
    }

    // Opened in SetUp on "Printer"; every read in these tests goes through it.
    PrinterHandle holder_;
};

TEST_F(PrinterDataValuesTest, InstallableOptionsOnlyAsExactlyTenBytes)
{
    const std::string ten = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A";
    const InstallableOptionsRecord none{};
    struct {
        const char* what;
        std::string value;
        bool taken;
    } cases[] = {
        {"ten bytes", ten, true},
        {"nine bytes", ten.substr(0, 9), false},
        {"eleven bytes", ten + "\x0B", false},
    };
    // Each case overwrites the same value, so a read sees only that case's bytes.
    for (const auto& c : cases) {
        SetValue(u"InstallableOptions", c.value);
        const InstallableOptionsRecord io = ReadInstallableOptions(holder_);
        EXPECT_EQ(std::memcmp(io.bytes, c.taken ? ten.data() : reinterpret_cast<const char*>(none.bytes), 10), 0)
            << c.what;
    }
    // A handle that was never opened also gives the all-zero record.
    PrinterHandle unusable;
    EXPECT_EQ(std::memcmp(ReadInstallableOptions(unusable).bytes, none.bytes, 10), 0);
}

TEST_F(PrinterDataValuesTest, CustomPapersComeInWholeRecords)
{
    std::vector<CustomPaperRecord> papers;
    // No value has been written yet, so the read gives true and an empty list.
    EXPECT_TRUE(ReadLastCustomPapers(holder_, &papers)) << "missing value";
    EXPECT_TRUE(papers.empty());

    // Lengths are in 1/1000 mm, so 297000 by 210000 is 297 mm by 210 mm. Both records come back in
    // stored order.
    SetValue(u"LastCustomPapers", Paper(1, 297000, 210000, "Folio") + Paper(0, 100000, 90000, "Card"));
    ASSERT_TRUE(ReadLastCustomPapers(holder_, &papers));
    ASSERT_EQ(papers.size(), 2u);
    EXPECT_EQ(papers[0].fromEngine, 1u);
    EXPECT_EQ(papers[0].paperIndex, 29);
    EXPECT_EQ(papers[0].height, 297000);
    EXPECT_EQ(papers[0].width, 210000);
    EXPECT_EQ(CustomPaperName(papers[0]), "Folio");
    EXPECT_EQ(papers[1].paperIndex, 29);
    EXPECT_EQ(CustomPaperName(papers[1]), "Card");

    // 148 + 2 = 150 bytes is not a multiple of 148. The read gives false and also empties the list
    // of the two papers read before.
    SetValue(u"LastCustomPapers", Paper(1, 1, 1, "A") + "xx");  // 150 bytes
    EXPECT_FALSE(ReadLastCustomPapers(holder_, &papers));
    EXPECT_TRUE(papers.empty());
}

TEST_F(PrinterDataValuesTest, CustomPaperNameFillingItsBytesIsReadWithinThem)
{
    // The first name fills all 132 bytes with no zero, so reading it must stop at the record's end
    // and not run into "Next".
    SetValue(u"LastCustomPapers", Paper(0, 1, 1, std::string(132, 'N')) + Paper(0, 1, 1, "Next"));
    std::vector<CustomPaperRecord> papers;
    ASSERT_TRUE(ReadLastCustomPapers(holder_, &papers));
    ASSERT_EQ(papers.size(), 2u);
    EXPECT_EQ(CustomPaperName(papers[0]), std::string(132, 'N'));
    EXPECT_EQ(CustomPaperName(papers[1]), "Next");
}

TEST_F(PrinterDataValuesTest, UnreadableCustomPapersAreNone)
{
    SetValue(u"LastCustomPapers", Paper(0, 1, 1, "A"));
    std::vector<CustomPaperRecord> papers;
    // With the call denied, no length is reported, so the reader gives true with no papers, just
    // as for a missing value.
    winsim::FailCall("GetPrinterDataW", ERROR_ACCESS_DENIED);
    EXPECT_TRUE(ReadLastCustomPapers(holder_, &papers));
    EXPECT_TRUE(papers.empty());
    // Faults are reset before the unopened handle is tried; that handle also gives true and none.
    winsim::ResetFaults();

    PrinterHandle none;
    EXPECT_TRUE(ReadLastCustomPapers(none, &papers));
    EXPECT_TRUE(papers.empty());
}

TEST_F(PrinterDataValuesTest, ProbeMapsOfTheCurrentLayout)
{
    struct Case {
        const char* what;
        std::string value;
        bool result;
        ProbeMap map;
    } cases[] = {
        {"only the fingerprint", ProbeValue(""), true, {}},
        {"fingerprint without its zero", ToHexString(ComputeSchemaFingerprint()), true, {}},
        {"records",
         ProbeValue(std::string("KVFold\0\x10\x00KVPunch\0\xff\x7f", 19)),
         true,
         {{"KVFold", 0x10}, {"KVPunch", 0x7fff}}},
        {"a key given twice keeps its later value",
         ProbeValue(std::string("K\0\x01\x00K\0\x02\x00", 8)),
         true,
         {{"K", 2}}},
        {"fewer than three bytes after the last record end it",
         ProbeValue(std::string("K\0\x01\x00Z\0", 6)),
         true,
         {{"K", 1}}},
        {"value bytes cut off", ProbeValue(std::string("K\0\x01\x00Long\0\x05", 10)), false, {{"K", 1}}},
        {"key without its zero", ProbeValue(std::string("K\0\x01\x00Longer", 10)), false, {{"K", 1}}},
        {"another layout", ProbeValue(std::string("K\0\x01\x00", 4), ComputeSchemaFingerprint() ^ 1), false, {}},
        {"lower-case fingerprint",
         [] {
             std::string v = ProbeValue(std::string("K\0\x01\x00", 4));
             // The fingerprint's hex digits are lower-cased too, and because they must match
             // exactly, the value is refused.
             for (char& c : v) c = static_cast<char>(tolower(c));
             return v;
         }(),
         false,
         {}},
    };
    for (const Case& c : cases) {
        // Both values get the same bytes, which shows that the two readers parse alike.
        SetValue(u"PScriptOffsets", c.value);
        SetValue(u"PScriptValues", c.value);
        // The stale entry shows that each read clears the map first, whether or not it succeeds.
        ProbeMap offsets{{"stale", 1}};
        EXPECT_EQ(ReadOffsetMap(holder_, &offsets), c.result) << c.what;
        EXPECT_EQ(offsets, c.map) << c.what;
        ProbeMap values;
        EXPECT_EQ(ReadValueMap(holder_, &values), c.result) << c.what;
        EXPECT_EQ(values, c.map) << c.what;
    }
}

TEST_F(PrinterDataValuesTest, ProbeMapBytesReadBackWithTheirKeysInByteOrder)
{
    // The empty key is dropped on writing. "\xe4" sorts after the ASCII keys because bytes compare
    // unsigned.
    const ProbeMap map{{"KVPunch", 0x7fff}, {"", 3}, {"KVFold", 0x10}, {"\xe4", 1}};
    const std::vector<BYTE> bytes = ProbeMapBytes(map);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              ProbeValue(std::string("KVFold\0\x10\x00KVPunch\0\xff\x7f\xe4\0\x01\x00", 23)));
    SetValue(u"PScriptValues", std::string(bytes.begin(), bytes.end()));
    ProbeMap read;
    EXPECT_TRUE(ReadValueMap(holder_, &read));
    EXPECT_EQ(read, (ProbeMap{{"KVFold", 0x10}, {"KVPunch", 0x7fff}, {"\xe4", 1}}));
    // An empty map gives just the fingerprint text and its zero.
    const std::vector<BYTE> empty = ProbeMapBytes({});
    EXPECT_EQ(std::string(empty.begin(), empty.end()), ProbeValue(""));
}

TEST_F(PrinterDataValuesTest, ProbeMapsMissingOrUnreadable)
{
    ProbeMap map{{"stale", 1}};
    // With no value at all the read gives false and still clears the stale entry. An empty value,
    // written next, gives false as well.
    EXPECT_FALSE(ReadOffsetMap(holder_, &map));
    EXPECT_TRUE(map.empty());
    SetValue(u"PScriptValues", "");
    EXPECT_FALSE(ReadValueMap(holder_, &map));

    SetValue(u"PScriptOffsets", ProbeValue(std::string("K\0\x01\x00", 4)));
    PrinterHandle none;
    // An unopened handle gives false even though the value exists, and the open handle then reads
    // it.
    EXPECT_FALSE(ReadOffsetMap(none, &map));
    ASSERT_TRUE(ReadOffsetMap(holder_, &map));
    EXPECT_THAT(map, ElementsAre(Pair("K", 1)));
}

TEST(MakeValueKey, JoinsWithExactlyOneUnderscore)
{
    // Underscores already inside the keywords are kept, and two empty keywords give just "_".
    EXPECT_EQ(MakeValueKey("KVStapleMode", "1Staple"), "KVStapleMode_1Staple");
    EXPECT_EQ(MakeValueKey("KV_Fold", "Z_Fold"), "KV_Fold_Z_Fold");
    EXPECT_EQ(MakeValueKey("", ""), "_");
}

// Two processes naming the same spooler folder: what one writes through its
// holder, the other reads through its own.
class SharedSpoolerTest : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        // A folder-backed store, so the child's writes reach this process.
        StartSpooler(winsim::StoreKind::InFolder);
        winsim::SpoolerPrinter printer;
        printer.name = u"Shared";
        printer.driverName = u"Vessa Test Driver";
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
    }
    void TearDown() override { StopSpooler(); }
};

TEST_F(SharedSpoolerTest, ProcessesSeeTheSamePrinterData)
{
    std::string value = ToHexString(ComputeSchemaFingerprint());
    value += '\0';
    // 15 bytes: the key, its zero, then 0x2a and 0x01, which are read back as 0x012a.
    value += std::string("KVStapleMode\0\x2a\x01", 15);
    const pid_t child = fork();
    if (child == 0) {
        PrinterHandle holder;
        OpenPrinterHandle(&holder, u"Shared");
        const DWORD error =
            SetPrinterBinaryData(holder, u"PScriptOffsets", reinterpret_cast<const BYTE*>(value.data()), value.size());
        ClosePrinterHandle(&holder);
        // The child reports success as exit code 0. _exit ends it without running static
        // destructors or atexit handlers.
        _exit(error == ERROR_SUCCESS ? 0 : 1);
    }
    int status = -1;
    // The parent waits for the child with a bounded wait and requires a normal exit with code 0
    // before it reads.
    ASSERT_TRUE(winsim::WaitForHostChild(child, &status)) << "the writing process's end";
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PrinterHandle holder;
    OpenPrinterHandle(&holder, u"Shared");
    ProbeMap offsets;
    ASSERT_TRUE(ReadOffsetMap(holder, &offsets));
    EXPECT_THAT(offsets, ElementsAre(Pair("KVStapleMode", 0x012a)));
}

}  // namespace
