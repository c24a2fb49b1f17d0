/*
 * Tests the printer-handle helpers against an in-process simulated spooler that each test starts
 * in SetUp and stops in TearDown. Printers are added through the fixture with a chosen granted
 * access. The tests check how opening by a full name or a leading part of one picks a printer,
 * which error survives a failed open, and which holders close their handles. They also check how
 * data values are written and read and how device capabilities are queried. The spooler's journal
 * of writes and its count of open handles show the side effects.
 */
#include "base/printer_handle.h"

#include "spooler/spooler_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using winsim::SpoolerPrinter;
using winsim::SpoolerValue;
using winsim::SpoolerWrite;

constexpr char16_t kDriver[] = u"Vessa Test Driver";

class PrinterHandleTest : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override { StartSpooler(winsim::StoreKind::InProcess); }
    void TearDown() override { StopSpooler(); }

    // All printers share kDriver and the two ports. Passing PRINTER_ACCESS_USE as the granted
    // access makes an open that asks for full access fail with ERROR_ACCESS_DENIED. Because the
    // ASSERT sits in a void helper, a failure returns only from the helper, not from the test.
    static void AddPrinter(const std::u16string& name, ACCESS_MASK granted = PRINTER_ALL_ACCESS)
    {
        SpoolerPrinter printer;
        printer.name = name;
        printer.driverName = kDriver;
        printer.ports = {u"LPT1:", u"LPT2:"};
        printer.grantedAccess = granted;
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
    }

    // The name of the printer a handle has open.
    static std::u16string NameOf(HANDLE printer)
    {
        // An attached holder leaves the handle open when it goes, so the caller still owns and
        // closes it. The result is empty when the holder could not get printer information.
        PrinterHandle holder;
        AttachPrinterHandle(&holder, printer);
        return holder.IsUsable() ? std::u16string(holder.Info()->pPrinterName) : u"";
    }

    // Tests expect an empty journal to prove that no write reached the spooler.
    static std::vector<SpoolerWrite> Journal()
    {
        std::vector<SpoolerWrite> writes;
        EXPECT_EQ(winsim::SpoolerJournal(&writes), ERROR_SUCCESS);
        return writes;
    }
};

TEST_F(PrinterHandleTest, NameCutShortOpensTheLocalPrinterItBegins)
{
    const std::u16string full = u"Vessa Production Printer on Floor 3 West";
    AddPrinter(u"Another printer");
    AddPrinter(full);
    // A DEVMODE carries 31 characters of the name.
    const std::u16string cut = full.substr(0, 31);
    // The cut name matches no printer exactly. It is a prefix of the full name but not of "Another
    // printer", so only the full-named printer can be opened. Passing true asks for use access.
    HANDLE printer = OpenPrinterByName(cut.c_str(), true);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(NameOf(printer), full);
    EXPECT_TRUE(ClosePrinter(printer));
}

TEST_F(PrinterHandleTest, FirstPrinterInEnumerationOrderThatOpensWins)
{
    // "Office" itself refuses full access; of the names beginning with it
    // "Office A" refuses too, so "Office B" is the one opened, not "Office C".
    AddPrinter(u"Office", PRINTER_ACCESS_USE);
    AddPrinter(u"Office A", PRINTER_ACCESS_USE);
    AddPrinter(u"Office B");
    AddPrinter(u"Office C");
    HANDLE printer = OpenPrinterByName(u"Office", false);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(NameOf(printer), u"Office B");
    ClosePrinter(printer);

    // With use access the exact name opens at once.
    printer = OpenPrinterByName(u"Office", true);
    EXPECT_EQ(NameOf(printer), u"Office");
    ClosePrinter(printer);
}

TEST_F(PrinterHandleTest, FailureKeepsTheLastOpenAttemptsError)
{
    AddPrinter(u"Office", PRINTER_ACCESS_USE);
    AddPrinter(u"Office A", PRINTER_ACCESS_USE);

    SetLastError(0);
    // Passing false asks for full access. Both "Office" and "Office A" refuse it, and no other
    // printer begins with "Office", so the open yields null.
    EXPECT_EQ(OpenPrinterByName(u"Office", false), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << "the last attempt was \"Office A\"";

    // The prefix is compared case-sensitively; nothing else is tried.
    SetLastError(0);
    EXPECT_EQ(OpenPrinterByName(u"OFFICE ", false), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);

    // A count of zero here also shows that none of the failed attempts above left a handle open.
    EXPECT_EQ(OpenPrinterByName(nullptr, true), nullptr);
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 0u);
}

TEST_F(PrinterHandleTest, OwningHolderClosesItsHandleAndAttachedOneLeavesItOpen)
{
    AddPrinter(u"Printer");
    {
        PrinterHandle holder;
        // The handle is opened, and so owned, by the holder. The port text joins both ports with a
        // comma.
        OpenPrinterHandle(&holder, u"Printer");
        ASSERT_TRUE(holder.IsUsable());
        EXPECT_EQ(std::u16string(holder.Info()->pPortName), u"LPT1:,LPT2:");
        EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 1u);
    }
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 0u);

    HANDLE printer = OpenPrinterByName(u"Printer", true);
    {
        PrinterHandle holder;
        AttachPrinterHandle(&holder, printer);
        EXPECT_TRUE(holder.IsUsable());
        // Closing an attached holder only makes it unusable; the count of 1 below shows the
        // spooler handle stays open.
        ClosePrinterHandle(&holder);
        EXPECT_FALSE(holder.IsUsable());
    }
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 1u);
    EXPECT_TRUE(ClosePrinter(printer));

    // No name is the empty name, which begins every printer's name but
    // opens none of them.
    PrinterHandle none;
    OpenPrinterHandle(&none, nullptr);
    EXPECT_FALSE(none.IsUsable());
    EXPECT_EQ(OpenPrinterByName(u"", true), nullptr);
    AttachPrinterHandle(&none, nullptr);
    EXPECT_FALSE(none.IsUsable());
}

TEST_F(PrinterHandleTest, ForUseOpensAPrinterTheUserMayOnlyPrintOn)
{
    AddPrinter(u"Shared", PRINTER_ACCESS_USE);
    PrinterHandle holder;
    // This open asks for full access, which "Shared" does not grant. OpenPrinterForUse asks only
    // for use access.
    OpenPrinterHandle(&holder, u"Shared");
    EXPECT_FALSE(holder.IsUsable());
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    OpenPrinterForUse(&holder, u"Shared");
    ASSERT_TRUE(holder.IsUsable());
    EXPECT_EQ(std::u16string(holder.Info()->pPrinterName), u"Shared");
    // Opening again releases what the holder held.
    OpenPrinterForUse(&holder, u"Shared");
    // A count of 1 after the second open shows that the first handle was closed.
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 1u);
    OpenPrinterForUse(&holder, nullptr);
    EXPECT_FALSE(holder.IsUsable());
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 0u);
}

TEST_F(PrinterHandleTest, HolderWithoutPrinterInformationWritesNothing)
{
    AddPrinter(u"Printer");
    HANDLE printer = OpenPrinterByName(u"Printer", false);
    // GetPrinterW fails only during the attach, so the holder keeps the handle but has no printer
    // information.
    winsim::FailCall("GetPrinterW", ERROR_ACCESS_DENIED);
    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    winsim::ResetFaults();
    ASSERT_EQ(holder.handle, printer);
    EXPECT_FALSE(holder.IsUsable());

    const BYTE data[] = {1, 2, 3};
    // Each helper refuses a holder without printer information with ERROR_INVALID_PRINTER_NAME,
    // and the empty journal shows nothing was written.
    EXPECT_EQ(SetPrinterBinaryData(holder, u"Value", data, sizeof(data)), ERROR_INVALID_PRINTER_NAME);
    size_t needed = 0;
    EXPECT_EQ(GetPrinterDataValue(holder, u"Value", nullptr, nullptr, 0, &needed), ERROR_INVALID_PRINTER_NAME);
    EXPECT_EQ(GetPrintBinNames(holder, nullptr, 0, &needed), ERROR_INVALID_PRINTER_NAME);
    EXPECT_TRUE(Journal().empty());
    ClosePrinter(printer);
}

TEST_F(PrinterHandleTest, SizesBeyond32BitsAreRefusedBeforeTheSpoolerIsAsked)
{
    if (sizeof(size_t) == sizeof(DWORD)) GTEST_SKIP() << "a 32-bit size_t always fits";
    AddPrinter(u"Printer");
    PrinterHandle holder;
    OpenPrinterHandle(&holder, u"Printer");
    // 2^32 is one more than the largest DWORD. The one-byte array is only there so a non-null
    // pointer can be passed with the oversized count.
    const size_t huge = static_cast<size_t>(uint64_t{1} << 32);
    const BYTE data[1] = {};
    EXPECT_EQ(SetPrinterBinaryData(holder, u"Value", data, huge), ERROR_INCORRECT_SIZE);
    BYTE buffer[4];
    EXPECT_EQ(GetPrinterDataValue(holder, u"Value", nullptr, buffer, huge, nullptr), ERROR_INCORRECT_SIZE);
    // The value already in needed is checked on the way in, so an oversized needed is refused even
    // with no buffer.
    size_t needed = huge;
    EXPECT_EQ(GetPrinterDataValue(holder, u"Value", nullptr, nullptr, 0, &needed), ERROR_INCORRECT_SIZE);
    EXPECT_EQ(GetPrintBinNames(holder, nullptr, 0, &needed), ERROR_INCORRECT_SIZE);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(PrinterHandleTest, ValuesAreWrittenAsBinaryAndReadBySizeFirst)
{
    AddPrinter(u"Printer");
    PrinterHandle holder;
    OpenPrinterHandle(&holder, u"Printer");
    // The zero byte in the middle must survive, which is why the value is stored as REG_BINARY of
    // 3 bytes.
    const BYTE data[] = {'a', 0, 'b'};
    ASSERT_EQ(SetPrinterBinaryData(holder, u"Value", data, sizeof(data)), ERROR_SUCCESS);
    const std::vector<SpoolerWrite> writes = Journal();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].type, REG_BINARY);
    EXPECT_EQ(writes[0].size, sizeof(data));

    size_t needed = 0;
    DWORD type = 0;
    // A sizing call with no buffer returns ERROR_MORE_DATA and fills in needed and the type.
    EXPECT_EQ(GetPrinterDataValue(holder, u"Value", &type, nullptr, 0, &needed), ERROR_MORE_DATA);
    EXPECT_EQ(needed, 3u);
    EXPECT_EQ(type, REG_BINARY);
    BYTE buffer[3] = {};
    EXPECT_EQ(GetPrinterDataValue(holder, u"Value", nullptr, buffer, sizeof(buffer), &needed), ERROR_SUCCESS);
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 3), std::vector<BYTE>(data, data + 3));
    // A missing value returns ERROR_FILE_NOT_FOUND and resets needed to 0.
    EXPECT_EQ(GetPrinterDataValue(holder, u"Missing", nullptr, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(needed, 0u);

    // "Upper\0Lower\0" plus a final terminator is 13 characters, or 26 bytes. They are stored as
    // the REG_MULTI_SZ value printBinNames under DsDriver, and GetPrintBinNames must report those
    // 26 bytes as needed.
    const std::u16string names = std::u16string(u"Upper\0Lower\0", 12) + u'\0';
    const BYTE* bytes = reinterpret_cast<const BYTE*>(names.data());
    const SpoolerValue binNames{u"DsDriver", u"printBinNames", REG_MULTI_SZ,
                                std::vector<BYTE>(bytes, bytes + names.size() * sizeof(WCHAR))};
    ASSERT_EQ(winsim::SpoolerSetPrinterData(u"Printer", binNames), ERROR_SUCCESS);
    EXPECT_EQ(GetPrintBinNames(holder, nullptr, 0, &needed), ERROR_MORE_DATA);
    EXPECT_EQ(needed, names.size() * sizeof(WCHAR));
}

TEST_F(PrinterHandleTest, DeviceCapabilitiesGoToTheHoldersPrinterWithoutDevmode)
{
    AddPrinter(u"Printer");
    std::u16string device;
    // The hook records the device name and returns capability + 100 only when no DEVMODE is
    // passed. DC_BINS is 6, so 106 proves that the call carried no DEVMODE.
    winsim::SpoolerSetDeviceCapabilitiesHook(
        kDriver, [&](HANDLE, LPCWSTR name, WORD capability, LPWSTR, const DEVMODEW* devMode) -> DWORD {
            device = name;
            return devMode == nullptr ? capability + 100 : 0;
        });
    PrinterHandle holder;
    OpenPrinterHandle(&holder, u"Printer");
    EXPECT_EQ(QueryDeviceCapabilities(holder, DC_BINS, nullptr), 106);
    EXPECT_EQ(device, u"Printer");

    // Without printer information the spooler is asked for the empty name.
    PrinterHandle none;
    // A holder with no printer information gets -1.
    EXPECT_EQ(QueryDeviceCapabilities(none, DC_BINS, nullptr), -1);
}

TEST(MakeBuffers, CopiesWithRoomForTwoMoreCharacters)
{
    // "ab" becomes 4 characters, the copy followed by two zero characters. A null source gives
    // null data.
    OwnedBuffer<WCHAR> text = MakeWideBuffer(u"ab");
    ASSERT_EQ(text.count, 4u);
    EXPECT_EQ(std::u16string(text.data, 4), std::u16string(u"ab\0\0", 4));
    EXPECT_EQ(MakeWideBuffer(nullptr).data, nullptr);

    const BYTE bytes[] = {9, 8};
    // The byte copy has exactly the given count and lives in new storage, not in the source array.
    OwnedBuffer<BYTE> copy = MakeByteBuffer(bytes, 2);
    ASSERT_EQ(copy.count, 2u);
    EXPECT_NE(copy.data, bytes);
    EXPECT_EQ(copy.data[1], 8);
    EXPECT_EQ(MakeByteBuffer(nullptr, 3).data, nullptr);
}

}  // namespace
