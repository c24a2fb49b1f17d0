/*
 * Tests the simulated print spooler's Win32 surface: opening printers, level 2 printer info,
 * enumeration, drivers, forms, printer data, the write journal and DeviceCapabilitiesW. Each test
 * seeds state through the Spooler* control calls, drives the winspool calls, and then reads the
 * state back through control calls such as SpoolerGetPrinterData, SpoolerJournal,
 * SpoolerWriteAttempts and SpoolerOpenHandleCount. The spooler is shared state between the two
 * kinds of call. SetUp must start it before any printer is added. Tests that check the open handle
 * count close every handle they open first.
 */
#include "spooler/winspool.h"

#include "spooler/spooler_state.h"
#include "spooler/spooler_test_support.h"
#include "win32/devmode.h"
#include "win32/faults.h"
#include "win32/modules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <thread>

namespace winsim {
namespace {

using ::testing::ElementsAre;

// The driver name that AddPrinter gives every printer it adds. Drivers and hooks registered later
// under this name are the ones GetPrinterDriverW and DeviceCapabilitiesW find; the upper-case
// spelling used for a hook below still matches.
constexpr char16_t kDriver[] = u"Vessa PS Driver";

// Each test runs once on the spooler kept in the process and once on the
// one kept in a folder, so that every state also goes through the file.
class WinspoolTest : public ::testing::TestWithParam<StoreKind>, protected SpoolerFixture {
protected:
    // Every test starts with one printer, the fixture's printer, granted PRINTER_ALL_ACCESS. Tests
    // add any other printers themselves.
    void SetUp() override
    {
        StartSpooler(GetParam());
        AddPrinter(u"Office Printer");
    }
    // The admin mode is put back to Member because the administrator test ends on Elevated, and
    // the other tests open PRINTER_ALL_ACCESS handles, which that test shows only Member and
    // Elevated receive. Stopping the spooler comes first, before the module registry is cleared.
    void TearDown() override
    {
        StopSpooler();
        ResetSystemModules();
        SetSimulatedAdmin(AdminMode::Member);
    }

    // granted caps the rights any handle on this printer can get. A printer added with
    // PRINTER_ACCESS_USE refuses an open for PRINTER_ALL_ACCESS outright rather than trimming it.
    // The two ports come back joined as "LPT1:,FILE:" in level 2 and level 5 info. The ASSERT here
    // only returns from this helper, so SetUp goes on after a failed add.
    static void AddPrinter(const std::u16string& name, ACCESS_MASK granted = PRINTER_ALL_ACCESS)
    {
        SpoolerPrinter printer;
        printer.name = name;
        printer.driverName = kDriver;
        printer.ports = {u"LPT1:", u"FILE:"};
        printer.grantedAccess = granted;
        ASSERT_EQ(SpoolerAddPrinter(printer), ERROR_SUCCESS);
    }

    // The name is copied because OpenPrinterW takes a writable string. On failure this returns
    // nullptr and leaves GetLastError as OpenPrinterW set it, which callers then check.
    static HANDLE Open(const std::u16string& name, ACCESS_MASK access)
    {
        std::u16string copy = name;
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
        HANDLE handle = nullptr;
        return OpenPrinterW(copy.data(), &handle, &defaults) ? handle : nullptr;
    }

    // Takes the bytes by value so the caller may pass a brace list. This writes a plain value,
    // which lands under kPrinterDriverDataKey, as the keyed-value test reads back. It returns
    // SetPrinterDataW's status code, not a BOOL.
    static DWORD Set(HANDLE printer, const std::u16string& name, DWORD type, std::vector<BYTE> data)
    {
        std::u16string copy = name;
        return SetPrinterDataW(printer, copy.data(), type, data.data(), static_cast<DWORD>(data.size()));
    }

    // Reads a value the two-call way: the size first, then the bytes.
    static DWORD Get(HANDLE printer, const std::u16string& key, const std::u16string& name, DWORD* type,
                     std::vector<BYTE>* data)
    {
        // The size query passes a null buffer of size zero. A zero-length value answers
        // ERROR_SUCCESS with needed 0 rather than ERROR_MORE_DATA, so both are accepted before the
        // second read.
        DWORD needed = 0;
        DWORD error = GetPrinterDataExW(printer, key.c_str(), name.c_str(), type, nullptr, 0, &needed);
        if (error != ERROR_MORE_DATA && error != ERROR_SUCCESS) return error;
        data->assign(needed, 0);
        DWORD again = 0;
        error = GetPrinterDataExW(printer, key.c_str(), name.c_str(), type, data->data(), needed, &again);
        // The second call must report the same size as the first; a changed size would mean the
        // value changed between the calls or the size query was wrong.
        EXPECT_EQ(again, needed);
        return error;
    }
};

// The name is matched whole and without regard to case: "OFFICE printer" opens, while the prefix
// "Office" and the empty name fail with ERROR_INVALID_PRINTER_NAME.
TEST_P(WinspoolTest, OpenPrinterFindsPrintersByNameIgnoringCase)
{
    struct Case {
        const char16_t* name;
        DWORD error;
    };
    for (const Case& c : {Case{u"Office Printer", ERROR_SUCCESS}, Case{u"OFFICE printer", ERROR_SUCCESS},
                          Case{u"Office", ERROR_INVALID_PRINTER_NAME}, Case{u"", ERROR_INVALID_PRINTER_NAME}}) {
        // Narrows each UTF-16 unit to char just for the trace label, which is enough for these
        // ASCII names.
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        std::u16string name = c.name;
        // The handle is preset to a non-null value so the test can see that a failed open writes
        // nullptr back.
        HANDLE handle = reinterpret_cast<HANDLE>(1);
        // Clears the last error so a stale value cannot pass for the one a failed open should set.
        SetLastError(0);
        BOOL opened = OpenPrinterW(name.data(), &handle, nullptr);
        EXPECT_EQ(opened, c.error == ERROR_SUCCESS);
        if (opened) {
            EXPECT_NE(handle, nullptr);
            EXPECT_TRUE(ClosePrinter(handle));
        } else {
            EXPECT_EQ(handle, nullptr);
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
    // A null name and a null handle pointer are told apart: ERROR_INVALID_PRINTER_NAME for the
    // first, ERROR_INVALID_PARAMETER for the second.
    HANDLE handle = nullptr;
    EXPECT_FALSE(OpenPrinterW(nullptr, &handle, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    std::u16string name = u"Office Printer";
    EXPECT_FALSE(OpenPrinterW(name.data(), nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// A request for more than the printer grants is refused whole. PRINTER_ACCESS_USE opens on the
// use-only printer, but PRINTER_ALL_ACCESS and PRINTER_ACCESS_ADMINISTER do not. A printer granted
// 0 refuses even use, each with ERROR_ACCESS_DENIED.
TEST_P(WinspoolTest, PrinterGrantsOnlyTheRightsItAllows)
{
    AddPrinter(u"Managed Elsewhere", PRINTER_ACCESS_USE);
    AddPrinter(u"Closed", 0);
    struct Case {
        const char16_t* printer;
        ACCESS_MASK desired;
        bool opens;
    };
    for (const Case& c :
         {Case{u"Managed Elsewhere", PRINTER_ACCESS_USE, true}, Case{u"Managed Elsewhere", PRINTER_ALL_ACCESS, false},
          Case{u"Managed Elsewhere", PRINTER_ACCESS_ADMINISTER, false}, Case{u"Closed", PRINTER_ACCESS_USE, false},
          Case{u"Office Printer", PRINTER_ALL_ACCESS, true}}) {
        SetLastError(0);
        HANDLE handle = Open(c.printer, c.desired);
        EXPECT_EQ(handle != nullptr, c.opens) << c.desired;
        if (handle)
            ClosePrinter(handle);
        else
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    // Each handle that opened was closed in the loop, so no handle is left in the spooler's table.
    EXPECT_EQ(SpoolerOpenHandleCount(), 0u);
}

TEST_P(WinspoolTest, WritesNeedAnAdministerHandle)
{
    // Three handles on one printer: use access, no defaults and full access. Only the full-access
    // one may write.
    HANDLE user = Open(u"Office Printer", PRINTER_ACCESS_USE);
    std::u16string name = u"Office Printer";
    HANDLE byDefault = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &byDefault, nullptr));  // no defaults: use access
    HANDLE admin = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    ASSERT_TRUE(user && admin);

    // Writes through a use handle and through a no-defaults handle are refused. SetPrinterDataExW
    // with a null buffer of size zero also gets ERROR_ACCESS_DENIED on the use handle.
    EXPECT_EQ(Set(user, u"InstallableOptions", REG_BINARY, {1, 2}), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Set(byDefault, u"InstallableOptions", REG_BINARY, {1, 2}), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetPrinterDataExW(user, u"DsDriver", u"printBinNames", REG_MULTI_SZ, nullptr, 0), ERROR_ACCESS_DENIED);
    std::vector<SpoolerValue> values;
    // Read straight from the spooler's state, which shows that no refused write left a value
    // behind.
    ASSERT_EQ(SpoolerGetPrinterData(u"Office Printer", &values), ERROR_SUCCESS);
    EXPECT_TRUE(values.empty());

    // What the administer handle writes, the use handle reads.
    EXPECT_EQ(Set(admin, u"InstallableOptions", REG_BINARY, {1, 2}), ERROR_SUCCESS);
    DWORD type = 0;
    std::vector<BYTE> data;
    // The plain write above is found under kPrinterDriverDataKey by the keyed read.
    EXPECT_EQ(Get(user, kPrinterDriverDataKey, u"InstallableOptions", &type, &data), ERROR_SUCCESS);
    EXPECT_THAT(data, ElementsAre(1, 2));

    for (HANDLE h : {user, byDefault, admin}) EXPECT_TRUE(ClosePrinter(h));
}

// A handle that was closed, null and INVALID_HANDLE_VALUE must each be refused with
// ERROR_INVALID_HANDLE by every call. BOOL calls report it through GetLastError; the data calls
// return it.
TEST_P(WinspoolTest, ClosedOrUnknownHandlesAreRefused)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    ASSERT_NE(handle, nullptr);
    // The count goes from one to zero around ClosePrinter, so closing releases the handle's slot.
    EXPECT_EQ(SpoolerOpenHandleCount(), 1u);
    EXPECT_TRUE(ClosePrinter(handle));
    EXPECT_EQ(SpoolerOpenHandleCount(), 0u);

    for (HANDLE bad : {handle, static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
        SetLastError(0);
        EXPECT_FALSE(ClosePrinter(bad));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        DWORD needed = 0, returned = 0;
        EXPECT_FALSE(GetPrinterW(bad, 2, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(EnumFormsW(bad, 1, nullptr, 0, &needed, &returned));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(GetPrinterDataExW(bad, u"DsDriver", u"x", nullptr, nullptr, 0, &needed), ERROR_INVALID_HANDLE);
        EXPECT_EQ(Set(bad, u"x", REG_BINARY, {1}), ERROR_INVALID_HANDLE);
    }
}

// The printer is removed through its lower-case name while a handle is still open. Later calls on
// that handle report ERROR_PRINTER_DELETED, but ClosePrinter still succeeds and frees it.
TEST_P(WinspoolTest, HandleOfARemovedPrinterReportsItDeleted)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    ASSERT_EQ(SpoolerRemovePrinter(u"office printer"), ERROR_SUCCESS);
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterW(handle, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_PRINTER_DELETED);
    EXPECT_EQ(Set(handle, u"x", REG_BINARY, {1}), ERROR_PRINTER_DELETED);
    EXPECT_TRUE(ClosePrinter(handle));
}

// Level 2 info is a PRINTER_INFO_2W followed by its strings in the same buffer. The size query
// fails with ERROR_INSUFFICIENT_BUFFER and reports the whole size.
TEST_P(WinspoolTest, GetPrinterLevel2FollowsTheBufferProtocol)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ACCESS_USE);
    DWORD needed = 0;
    SetLastError(0);
    EXPECT_FALSE(GetPrinterW(handle, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // needed is larger than the struct because the strings are packed after it.
    ASSERT_GT(needed, sizeof(PRINTER_INFO_2W));

    // One byte short is still too small, and reports the same size.
    std::vector<BYTE> buffer(needed + 1, 0xCC);
    DWORD again = 0;
    // The buffer holds needed + 1 bytes but claims needed - 1, so the call must go by the size it
    // is given, not by the memory behind it.
    EXPECT_FALSE(GetPrinterW(handle, 2, buffer.data(), needed - 1, &again));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(again, needed);

    // Into a buffer that is not aligned, as a caller may hand one.
    std::vector<BYTE> raw(needed + 9, 0xCC);
    // odd starts at raw[1], so the answer fills raw[1] through raw[needed]. raw has needed + 9
    // bytes, so raw[needed + 1] is the first byte past the answer; the check below reads it.
    BYTE* odd = raw.data() + 1;
    ASSERT_TRUE(GetPrinterW(handle, 2, odd, needed, &again));
    PRINTER_INFO_2W info;
    // The struct is copied out rather than read through a cast, because odd is misaligned for
    // PRINTER_INFO_2W.
    std::memcpy(&info, odd, sizeof info);
    // Reads a string one WCHAR at a time with memcpy, because the strings in the odd buffer may be
    // misaligned too.
    auto text = [](LPCWSTR p) {
        std::u16string s;
        for (WCHAR c; std::memcpy(&c, p, sizeof c), c != 0; ++p) s += c;
        return s;
    };
    EXPECT_EQ(text(info.pPrinterName), u"Office Printer");
    EXPECT_EQ(text(info.pPortName), u"LPT1:,FILE:");
    EXPECT_EQ(text(info.pDriverName), kDriver);
    EXPECT_EQ(info.pServerName, nullptr);
    EXPECT_EQ(info.pDevMode, nullptr);
    EXPECT_EQ(info.Attributes, PRINTER_ATTRIBUTE_LOCAL);
    // Every string pointer, pParameters included, must point into the caller's buffer: past the
    // fixed struct and before odd + needed.
    for (LPWSTR p : {info.pPrinterName, info.pPortName, info.pDriverName, info.pParameters}) {
        EXPECT_GE(reinterpret_cast<BYTE*>(p), odd + sizeof(PRINTER_INFO_2W));
        EXPECT_LT(reinterpret_cast<BYTE*>(p), odd + needed);
    }
    EXPECT_EQ(raw[needed + 1], 0xCC) << "wrote past the size it asked for";

    // Level 1 is refused with ERROR_INVALID_LEVEL, and a null size pointer with
    // RPC_X_NULL_REF_POINTER, even when the buffer is large enough.
    EXPECT_FALSE(GetPrinterW(handle, 1, buffer.data(), needed, &again));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
    EXPECT_FALSE(GetPrinterW(handle, 2, buffer.data(), needed, nullptr));
    EXPECT_EQ(GetLastError(), RPC_X_NULL_REF_POINTER);
    ClosePrinter(handle);
}

// Lists printer names at level 4, or at level 5 for any other level given, where it also checks
// the joined ports. returned is preset to 7 so a failed size query is seen to reset it to 0. The
// size query may also succeed when there is nothing to list, as the empty-spooler test shows, so
// its error is only checked on failure.
std::vector<std::u16string> EnumeratedNames(DWORD level, DWORD flags)
{
    DWORD needed = 0, returned = 7;
    if (!EnumPrintersW(flags, nullptr, level, nullptr, 0, &needed, &returned)) {
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
        EXPECT_EQ(returned, 0u);
    }
    std::vector<BYTE> buffer(needed + 1);  // as the system asks: one byte more
    EXPECT_TRUE(EnumPrintersW(flags, nullptr, level, buffer.data(), needed + 1, &needed, &returned));
    std::vector<std::u16string> names;
    // The buffer is read as an array of returned fixed structs; the names are copied out before
    // the buffer is freed.
    for (DWORD i = 0; i < returned; ++i) {
        if (level == 4) {
            names.push_back(reinterpret_cast<PRINTER_INFO_4W*>(buffer.data())[i].pPrinterName);
        } else {
            const PRINTER_INFO_5W& info = reinterpret_cast<PRINTER_INFO_5W*>(buffer.data())[i];
            EXPECT_EQ(std::u16string(info.pPortName), u"LPT1:,FILE:");
            names.push_back(info.pPrinterName);
        }
    }
    return names;
}

// Before any driver record exists, GetPrinterDriverW answers ERROR_UNKNOWN_PRINTER_DRIVER, even
// for a size query.
TEST_P(WinspoolTest, GetPrinterDriverGivesTheDriversFiles)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ACCESS_USE);
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterDriverW(handle, nullptr, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);

    std::u16string drivers;
    // The driver's files are named in the spooler's driver folder as the control call reports it.
    ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, nullptr, &drivers));
    SpoolerDriver driver;
    driver.name = kDriver;
    driver.driverPath = drivers + u"\\PSCRIPT5.DLL";
    driver.dataFile = drivers + u"\\TARQ.PPD";
    driver.configFile = drivers + u"\\PS5UI.DLL";
    ASSERT_EQ(SpoolerAddDriver(driver), ERROR_SUCCESS);
    EXPECT_FALSE(GetPrinterDriverW(handle, nullptr, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterDriverW(handle, nullptr, 2, buffer.data(), needed, &needed));
    DRIVER_INFO_2W info;
    std::memcpy(&info, buffer.data(), sizeof info);
    // The spooler answers cVersion 3 for the driver it holds.
    EXPECT_EQ(info.cVersion, 3u);
    EXPECT_EQ(std::u16string(info.pName), kDriver);
    EXPECT_EQ(std::u16string(info.pDataFile), drivers + u"\\TARQ.PPD");
    driver.dependentFiles = {drivers + u"\\vessa_ui.dll"};
    // Adding a driver under the same name again succeeds and replaces the record; the level 3 read
    // below shows the new dependent file.
    ASSERT_EQ(SpoolerAddDriver(driver), ERROR_SUCCESS);
    EXPECT_FALSE(GetPrinterDriverW(handle, nullptr, 3, nullptr, 0, &needed));
    buffer.resize(needed);
    ASSERT_TRUE(GetPrinterDriverW(handle, nullptr, 3, buffer.data(), needed, &needed));
    DRIVER_INFO_3W info3;
    std::memcpy(&info3, buffer.data(), sizeof info3);
    EXPECT_EQ(std::u16string(info3.pConfigFile), drivers + u"\\PS5UI.DLL");
    // pDependentFiles is a list of strings that each end in a null, so building a u16string from
    // it reads only the first entry, the one file added.
    EXPECT_EQ(std::u16string(info3.pDependentFiles), drivers + u"\\vessa_ui.dll");
    // Level 4 is refused with ERROR_INVALID_LEVEL even though a level 3 sized buffer is given.
    EXPECT_FALSE(GetPrinterDriverW(handle, nullptr, 4, buffer.data(), needed, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
}

// The listing keeps the order the printers were added, not alphabetical order: "Another" comes
// last.
TEST_P(WinspoolTest, EnumPrintersListsLocalPrintersInOrder)
{
    AddPrinter(u"Office Printer (copy 1)");
    AddPrinter(u"Another");
    for (DWORD level : {4u, 5u}) {
        EXPECT_THAT(EnumeratedNames(level, PRINTER_ENUM_LOCAL),
                    ElementsAre(u"Office Printer", u"Office Printer (copy 1)", u"Another"));
    }
    // There are no connections, so PRINTER_ENUM_CONNECTIONS lists nothing.
    EXPECT_TRUE(EnumeratedNames(4, PRINTER_ENUM_CONNECTIONS).empty());

    DWORD needed = 0, returned = 0;
    std::vector<BYTE> buffer(4096);
    // Level 1 is refused, a server name other than the local one gets ERROR_INVALID_NAME, and a
    // null needed pointer gets RPC_X_NULL_REF_POINTER.
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, buffer.data(), 4096, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
    std::u16string server = u"\\\\elsewhere";
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, server.data(), 4, buffer.data(), 4096, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), 4096, nullptr, &returned));
    EXPECT_EQ(GetLastError(), RPC_X_NULL_REF_POINTER);
}

// With no printers left, even the size query with no buffer succeeds, and both counts are written
// as 0 over their preset 5.
TEST_P(WinspoolTest, EnumPrintersWithNoPrintersSucceedsWithNothing)
{
    ASSERT_EQ(SpoolerRemovePrinter(u"Office Printer"), ERROR_SUCCESS);
    DWORD needed = 5, returned = 5;
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(returned, 0u);
}

// The forms as EnumFormsW lists them, read from its buffer.
std::vector<SpoolerForm> ListedForms(HANDLE handle)
{
    // returned is preset to 9 to see the size query reset it. The query is expected to fail, since
    // the built-in forms alone already need room.
    DWORD needed = 0, returned = 9;
    EXPECT_FALSE(EnumFormsW(handle, 1, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(returned, 0u);
    std::vector<BYTE> buffer(needed);
    // A failed read yields an empty list. The EnumFormsW case in the administrator test turns that
    // into GetLastError.
    if (!EnumFormsW(handle, 1, buffer.data(), needed, &needed, &returned)) return {};
    std::vector<SpoolerForm> forms;
    for (DWORD i = 0; i < returned; ++i) {
        FORM_INFO_1W form;
        // Each FORM_INFO_1W is copied out at i * sizeof(form), which does not rely on the buffer's
        // alignment; pName is copied into the SpoolerForm while the buffer still lives.
        std::memcpy(&form, buffer.data() + i * sizeof(form), sizeof(form));
        forms.push_back({form.pName, form.Flags, form.Size, form.ImageableArea});
    }
    return forms;
}

// The spooler's own forms first, each at the position of its paper code,
// then the ones added, in the order added.
TEST_P(WinspoolTest, EnumFormsListsTheBuiltInFormsAtTheirCodesThenTheAddedOnes)
{
    // Adds one user form and one printer form after the built-ins.
    ASSERT_EQ(SpoolerAddForm({u"Custom 1", FORM_USER, {100000, 150000}, {1000, 2000, 99000, 148000}}), ERROR_SUCCESS);
    ASSERT_EQ(SpoolerAddForm({u"Poster", FORM_PRINTER, {500000, 700000}, {0, 0, 500000, 700000}}), ERROR_SUCCESS);

    HANDLE handle = Open(u"Office Printer", PRINTER_ACCESS_USE);
    const std::vector<SpoolerForm> forms = ListedForms(handle);
    // The built-ins take one slot per paper code from 1 to DMPAPER_LAST, so paper code c sits at
    // index c - 1. The two added forms follow, which makes DMPAPER_LAST + 2 forms.
    ASSERT_EQ(forms.size(), size_t{DMPAPER_LAST} + 2);
    struct Standard {
        size_t code;
        const char16_t* name;
        LONG width;
        LONG height;
    };
    // Sizes are in thousandths of a millimetre, as FORM_INFO_1W gives them. Letter is 215.9 mm by
    // 279.4 mm, so 215900 by 279400.
    for (const Standard& standard : {Standard{1, u"Letter", 215900, 279400}, Standard{8, u"A3", 297000, 420000},
                                     Standard{9, u"A4", 210000, 297000}, Standard{12, u"B4 (JIS)", 257000, 364000},
                                     Standard{20, u"Envelope #10", 104775, 241300}}) {
        SCOPED_TRACE(standard.code);
        const SpoolerForm& form = forms[standard.code - 1];
        EXPECT_EQ(form.name, standard.name);
        EXPECT_EQ(form.flags, FORM_BUILTIN);
        EXPECT_EQ(form.size.cx, standard.width);
        EXPECT_EQ(form.size.cy, standard.height);
        // A built-in form's imageable area is the whole sheet: left 0, right the width and bottom
        // the height.
        EXPECT_EQ(form.imageableArea.left, 0);
        EXPECT_EQ(form.imageableArea.right, standard.width);
        EXPECT_EQ(form.imageableArea.bottom, standard.height);
    }
    EXPECT_EQ(forms[DMPAPER_LAST - 1].flags, FORM_BUILTIN);
    // No two listed forms share a name under the spooler's comparison, which also checks the
    // built-ins against each other.
    for (size_t i = 0; i < forms.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(SameSpoolerName(forms[i].name, forms[j].name)) << i << " " << j;
    EXPECT_EQ(forms[DMPAPER_LAST].name, u"Custom 1");
    EXPECT_EQ(forms[DMPAPER_LAST].flags, FORM_USER);
    EXPECT_EQ(forms[DMPAPER_LAST].size.cy, 150000);
    EXPECT_EQ(forms[DMPAPER_LAST].imageableArea.left, 1000);
    EXPECT_EQ(forms[DMPAPER_LAST].imageableArea.bottom, 148000);
    EXPECT_EQ(forms[DMPAPER_LAST + 1].name, u"Poster");
    EXPECT_EQ(forms[DMPAPER_LAST + 1].flags, FORM_PRINTER);
    if (GetParam() == StoreKind::InFolder) {
        // The spooler's own forms are not its state: the file holds the two added.
        std::ifstream file(folder() + "/spooler.state");
        int formLines = 0;
        // Counts the lines that start with "form ", with rfind from position 0 acting as a prefix
        // test.
        for (std::string line; std::getline(file, line);) formLines += line.rfind("form ", 0) == 0;
        EXPECT_EQ(formLines, 2);
    }

    DWORD needed = 0, returned = 0;
    std::vector<BYTE> buffer(64);
    // EnumFormsW accepts only level 1.
    EXPECT_FALSE(EnumFormsW(handle, 2, buffer.data(), 64, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
    ClosePrinter(handle);
}

// A built-in form is the spooler's own: no form added takes its name, and
// it is neither changed nor deleted, as an added one is.
TEST_P(WinspoolTest, BuiltInFormsAreNeitherAddedChangedNorDeleted)
{
    // "a4" clashes with the built-in A4 without regard to case. FORM_BUILTIN cannot be added. A
    // second "BANNER" clashes with the added "Banner".
    EXPECT_EQ(SpoolerAddForm({u"a4", FORM_USER, {1, 1}, {0, 0, 1, 1}}), ERROR_FILE_EXISTS);
    EXPECT_EQ(SpoolerAddForm({u"Banner", FORM_BUILTIN, {1, 1}, {0, 0, 1, 1}}), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(SpoolerAddForm({u"Banner", FORM_USER, {100000, 400000}, {0, 0, 100000, 400000}}), ERROR_SUCCESS);
    EXPECT_EQ(SpoolerAddForm({u"BANNER", FORM_USER, {1, 1}, {0, 0, 1, 1}}), ERROR_FILE_EXISTS);

    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    // The name inside the struct is null; SetFormW takes the form's name from its own argument.
    FORM_INFO_1W changed{FORM_USER, nullptr, {120000, 450000}, {1000, 1000, 119000, 449000}};
    struct Case {
        const char16_t* name;
        DWORD error;
    };
    // Built-in forms refuse SetFormW and DeleteFormW with ERROR_INVALID_PARAMETER, in any case
    // spelling. An unknown name gets ERROR_INVALID_FORM_NAME from both calls.
    for (const Case& c : {Case{u"A4", ERROR_INVALID_PARAMETER}, Case{u"letter", ERROR_INVALID_PARAMETER},
                          Case{u"Nothing", ERROR_INVALID_FORM_NAME}}) {
        std::u16string name = c.name;
        SCOPED_TRACE(testing::PrintToString(name));
        SetLastError(0);
        EXPECT_FALSE(SetFormW(handle, name.data(), 1, reinterpret_cast<LPBYTE>(&changed)));
        EXPECT_EQ(GetLastError(), c.error);
        SetLastError(0);
        EXPECT_FALSE(DeleteFormW(handle, name.data()));
        EXPECT_EQ(GetLastError(), c.error);
    }
    std::u16string banner = u"banner";
    // Level 2 is refused, a null handle gets ERROR_INVALID_HANDLE, and a null name gets
    // RPC_X_NULL_REF_POINTER.
    EXPECT_FALSE(SetFormW(handle, banner.data(), 2, reinterpret_cast<LPBYTE>(&changed)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
    EXPECT_FALSE(SetFormW(nullptr, banner.data(), 1, reinterpret_cast<LPBYTE>(&changed)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(DeleteFormW(handle, nullptr));
    EXPECT_EQ(GetLastError(), RPC_X_NULL_REF_POINTER);

    // The lower-case "banner" finds the added form. The listing below shows it keeps its first
    // spelling and takes the new size and area.
    ASSERT_TRUE(SetFormW(handle, banner.data(), 1, reinterpret_cast<LPBYTE>(&changed)));
    std::vector<SpoolerForm> forms = ListedForms(handle);
    ASSERT_EQ(forms.size(), size_t{DMPAPER_LAST} + 1);
    EXPECT_EQ(forms[DMPAPER_A4 - 1].size.cx, 210000);
    EXPECT_EQ(forms.back().name, u"Banner");
    EXPECT_EQ(forms.back().size.cy, 450000);
    EXPECT_EQ(forms.back().imageableArea.top, 1000);

    // After the delete only the built-ins are left, and the last of them is the form at paper code
    // DMPAPER_LAST.
    ASSERT_TRUE(DeleteFormW(handle, banner.data()));
    forms = ListedForms(handle);
    ASSERT_EQ(forms.size(), size_t{DMPAPER_LAST});
    EXPECT_EQ(forms.back().name, u"PRC Envelope #10 Rotated");
    ClosePrinter(handle);
}

// What a form's values must be, checked before the handle's printer and
// the form: a refused change leaves every form as it was.
TEST_P(WinspoolTest, FormChangesTakeASoundSizeAndAPrinterThatIsThere)
{
    // The form is added with a valid size and area, so each refused case below is compared against
    // known values.
    const SpoolerForm banner{u"Banner", FORM_USER, {100000, 400000}, {1000, 1000, 99000, 399000}};
    ASSERT_EQ(SpoolerAddForm(banner), ERROR_SUCCESS);
    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    ASSERT_NE(handle, nullptr);
    std::u16string name = u"Banner";
    struct Case {
        SIZEL size;
        RECTL area;
        DWORD error;
    };
    // Refused: a negative size; a zero width or height; an area edge below 0; an area edge past
    // the size by one (100001 against 100000); left past right; top past bottom. Accepted: a 1 by
    // 1 form, and an area of no width or height lying at the far corner, so an edge may equal the
    // size and left may equal right.
    const Case cases[] = {
        {{-5, -5}, {0, 0, 0, 0}, ERROR_INVALID_PARAMETER},
        {{0, 400000}, {0, 0, 0, 400000}, ERROR_INVALID_PARAMETER},
        {{100000, 0}, {0, 0, 100000, 0}, ERROR_INVALID_PARAMETER},
        {{100000, 400000}, {-1, 0, 100000, 400000}, ERROR_INVALID_PARAMETER},
        {{100000, 400000}, {0, -1, 100000, 400000}, ERROR_INVALID_PARAMETER},
        {{100000, 400000}, {0, 0, 100001, 400000}, ERROR_INVALID_PARAMETER},
        {{100000, 400000}, {0, 0, 100000, 400001}, ERROR_INVALID_PARAMETER},
        {{100000, 400000}, {60000, 0, 50000, 400000}, ERROR_INVALID_PARAMETER},
        {{100000, 400000}, {0, 300000, 100000, 200000}, ERROR_INVALID_PARAMETER},
        {{1, 1}, {0, 0, 1, 1}, ERROR_SUCCESS},
        {{100000, 400000}, {100000, 400000, 100000, 400000}, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.cx << "x" << c.size.cy << " area " << c.area.left << "," << c.area.top
                                        << "," << c.area.right << "," << c.area.bottom);
        FORM_INFO_1W form{FORM_USER, nullptr, c.size, c.area};
        // The snapshot is taken before each case. Because the refused cases come first, each is
        // compared with the form as first added.
        const std::vector<SpoolerForm> before = ListedForms(handle);
        SetLastError(0);
        EXPECT_EQ(SetFormW(handle, name.data(), 1, reinterpret_cast<LPBYTE>(&form)), c.error == ERROR_SUCCESS);
        EXPECT_EQ(GetLastError(), c.error);
        const SpoolerForm now = ListedForms(handle).back();
        if (c.error != ERROR_SUCCESS) {
            // A refused change leaves the width and the area's right and bottom as they were.
            EXPECT_EQ(now.size.cx, before.back().size.cx);
            EXPECT_EQ(now.imageableArea.right, before.back().imageableArea.right);
            EXPECT_EQ(now.imageableArea.bottom, before.back().imageableArea.bottom);
        } else {
            EXPECT_EQ(now.size.cy, c.size.cy);
            EXPECT_EQ(now.imageableArea.left, c.area.left);
        }
    }

    // A handle whose printer was removed changes no form.
    AddPrinter(u"Second");
    // A second printer gives a live handle for reading the forms once the first printer is gone.
    HANDLE other = Open(u"Second", PRINTER_ACCESS_USE);
    ASSERT_EQ(SpoolerRemovePrinter(u"Office Printer"), ERROR_SUCCESS);
    FORM_INFO_1W form{FORM_USER, nullptr, banner.size, banner.imageableArea};
    EXPECT_FALSE(SetFormW(handle, name.data(), 1, reinterpret_cast<LPBYTE>(&form)));
    EXPECT_EQ(GetLastError(), ERROR_PRINTER_DELETED);
    EXPECT_FALSE(DeleteFormW(handle, name.data()));
    EXPECT_EQ(GetLastError(), ERROR_PRINTER_DELETED);
    const std::vector<SpoolerForm> forms = ListedForms(other);
    ASSERT_EQ(forms.back().name, u"Banner");
    EXPECT_EQ(forms.back().size.cx, 100000);
    // The forms outlive the removed printer. They still hold the last accepted case, 100000 by
    // 400000 with its area starting at left 100000, because both calls on the handle of the
    // removed printer were refused.
    EXPECT_EQ(forms.back().imageableArea.left, 100000);
    for (HANDLE h : {handle, other}) ClosePrinter(h);
}

// Windows' default printer security: every user prints on the printer and
// reads it, its data and the forms; managing it (full access, its data, the
// forms) takes an administrator's token, full or elevated, which a filtered
// one is not.  A refused call changes nothing.
TEST_P(WinspoolTest, PrintersAreManagedOnlyWithAnAdministratorsToken)
{
    // Seeds a one-byte value, so the GetPrinterDataW case below fits it into a one-byte buffer.
    ASSERT_EQ(SpoolerSetPrinterData(u"Office Printer", {kPrinterDriverDataKey, u"InstallableOptions", REG_BINARY, {1}}),
              ERROR_SUCCESS);
    const SpoolerForm banner{u"Banner", FORM_USER, {100000, 400000}, {0, 0, 100000, 400000}};
    // Builds a call that opens the fixture's printer for the given access and closes it at once.
    // It ignores both handles it is passed and reports only the open's error.
    const auto opens = [](ACCESS_MASK desired) {
        return [desired](HANDLE, HANDLE) {
            HANDLE handle = Open(u"Office Printer", desired);
            if (!handle) return GetLastError();
            ClosePrinter(handle);
            return DWORD{ERROR_SUCCESS};
        };
    };
    // Turns a BOOL result into an error code, taking GetLastError on failure.
    const auto result = [](BOOL ok) { return ok ? DWORD{ERROR_SUCCESS} : GetLastError(); };
    // Each call gets a handle opened with no defaults, and the one a program
    // that changes the printer opens: for full access, else, refused, with
    // no defaults.
    const struct {
        const char* call;
        bool manages;
        // user is the handle opened with no defaults. best is the full-access handle, or that same
        // use handle when full access was refused.
        std::function<DWORD(HANDLE user, HANDLE best)> make;
    } calls[] = {
        {"OpenPrinterW with no defaults", false,
         [&](HANDLE, HANDLE) {
             std::u16string name = u"Office Printer";
             HANDLE handle = nullptr;
             const DWORD error = result(OpenPrinterW(name.data(), &handle, nullptr));
             if (handle) ClosePrinter(handle);
             return error;
         }},
        {"OpenPrinterW for PRINTER_ACCESS_USE", false, opens(PRINTER_ACCESS_USE)},
        {"OpenPrinterW for PRINTER_EXECUTE", false, opens(PRINTER_EXECUTE)},
        {"OpenPrinterW for PRINTER_ACCESS_ADMINISTER", true, opens(PRINTER_ACCESS_ADMINISTER)},
        {"OpenPrinterW for PRINTER_ALL_ACCESS", true, opens(PRINTER_ALL_ACCESS)},
        {"GetPrinterW", false,
         [&](HANDLE user, HANDLE) {
             DWORD needed = 0;
             GetPrinterW(user, 2, nullptr, 0, &needed);
             std::vector<BYTE> info(needed);
             return result(GetPrinterW(user, 2, info.data(), needed, &needed));
         }},
        {"GetPrinterDataW", false,
         [&](HANDLE user, HANDLE) {
             std::u16string value = u"InstallableOptions";
             BYTE data = 0;
             DWORD needed = 0;
             // The one-byte buffer matches the one-byte value seeded above.
             return GetPrinterDataW(user, value.data(), nullptr, &data, 1, &needed);
         }},
        {"EnumFormsW", false, [&](HANDLE user, HANDLE) { return ListedForms(user).empty() ? GetLastError() : 0u; }},
        {"SetPrinterDataW", true,
         [&](HANDLE, HANDLE best) { return Set(best, u"InstallableOptions", REG_BINARY, {2}); }},
        {"SetPrinterDataExW", true,
         [&](HANDLE, HANDLE best) {
             // A REG_MULTI_SZ holding the single string "A": its UTF-16 unit, a null to end it,
             // and a second null to end the list, in six bytes.
             BYTE names[] = {'A', 0, 0, 0, 0, 0};
             return SetPrinterDataExW(best, u"DsDriver", u"printBinNames", REG_MULTI_SZ, names, sizeof names);
         }},
        {"SetFormW", true,
         [&](HANDLE, HANDLE best) {
             std::u16string name = banner.name;
             FORM_INFO_1W form{FORM_USER, nullptr, {120000, 450000}, {1000, 1000, 119000, 449000}};
             return result(SetFormW(best, name.data(), 1, reinterpret_cast<LPBYTE>(&form)));
         }},
        {"DeleteFormW", true,
         [&](HANDLE, HANDLE best) {
             std::u16string name = banner.name;
             return result(DeleteFormW(best, name.data()));
         }},
    };
    // Printer data and forms, as a user reads them.
    const auto everything = [](HANDLE user) {
        std::vector<SpoolerValue> values;
        EXPECT_EQ(SpoolerGetPrinterData(u"Office Printer", &values), ERROR_SUCCESS);
        std::string text;
        for (const SpoolerValue& value : values)
            text += testing::PrintToString(value.name) + testing::PrintToString(value.data) + "\n";
        for (const SpoolerForm& form : ListedForms(user))
            text += testing::PrintToString(form.name) + " " + std::to_string(form.size.cx) + "\n";
        return text;
    };
    // Member and Elevated count as administrators; None and Limited do not.
    for (const AdminMode user : {AdminMode::None, AdminMode::Limited, AdminMode::Member, AdminMode::Elevated}) {
        SetSimulatedAdmin(user);
        const bool administrator = user == AdminMode::Member || user == AdminMode::Elevated;
        std::u16string name = u"Office Printer";
        HANDLE used = nullptr;
        // An open with no defaults succeeds for every mode, since it asks only for use.
        ASSERT_TRUE(OpenPrinterW(name.data(), &used, nullptr));
        HANDLE best = Open(name, PRINTER_ALL_ACCESS);
        EXPECT_EQ(best != nullptr, administrator);
        for (const auto& c : calls) {
            SCOPED_TRACE(testing::Message() << c.call << ", user " << static_cast<int>(user));
            // Banner is added again before each call, because DeleteFormW removes it once an
            // administrator's call succeeds. ERROR_FILE_EXISTS means it is still there.
            const DWORD added = SpoolerAddForm(banner);
            ASSERT_TRUE(added == ERROR_SUCCESS || added == ERROR_FILE_EXISTS);
            const std::string before = everything(used);
            // Without an administrator, best falls back to the use handle, so every managing call
            // goes through a handle that must refuse it.
            const DWORD error = c.make(used, best ? best : used);
            if (c.manages && !administrator) {
                EXPECT_EQ(error, ERROR_ACCESS_DENIED);
                EXPECT_EQ(everything(used), before);
            } else {
                EXPECT_EQ(error, ERROR_SUCCESS);
            }
        }
        for (HANDLE h : {used, best})
            if (h) ClosePrinter(h);
    }
    EXPECT_EQ(SpoolerOpenHandleCount(), 0u);
}

TEST_P(WinspoolTest, PrinterDataKeepsTypeAndBytes)
{
    // type is preset to 99 so the read is seen to overwrite it. The empty value passes through
    // Get's ERROR_SUCCESS branch for a size query of 0.
    HANDLE admin = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    struct Case {
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    const Case cases[] = {
        {u"Binary", REG_BINARY, {0, 1, 2, 0, 255}},
        {u"Text", REG_SZ, {'A', 0, 'b', 0, 0, 0}},
        {u"Number", REG_DWORD, {0x02, 0x05, 0, 0}},
        {u"Texts", REG_MULTI_SZ, {'x', 0, 0, 0, 'y', 0, 0, 0, 0, 0}},
        {u"Empty", REG_BINARY, {}},
    };
    for (const Case& c : cases) ASSERT_EQ(Set(admin, c.name, c.type, c.data), ERROR_SUCCESS);
    for (const Case& c : cases) {
        DWORD type = 99;
        std::vector<BYTE> data;
        EXPECT_EQ(Get(admin, kPrinterDriverDataKey, c.name, &type, &data), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(data, c.data);
    }
    ClosePrinter(admin);
}

// A 10-byte value used to test the size protocol of GetPrinterDataW.
TEST_P(WinspoolTest, PrinterDataSizeQueriesAnswerMoreDataWithSizeAndType)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    ASSERT_EQ(Set(handle, u"InstallableOptions", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), ERROR_SUCCESS);
    std::u16string name = u"InstallableOptions";

    DWORD type = 0, needed = 0;
    // A size query with no buffer still reports the type along with the size.
    EXPECT_EQ(GetPrinterDataW(handle, name.data(), &type, nullptr, 0, &needed), ERROR_MORE_DATA);
    EXPECT_EQ(needed, 10u);
    EXPECT_EQ(type, REG_BINARY);

    BYTE data[16] = {};
    needed = 0;
    // A 9-byte buffer is one byte short. The call answers ERROR_MORE_DATA with needed 10 and
    // writes nothing, so data[0] stays 0.
    EXPECT_EQ(GetPrinterDataW(handle, name.data(), nullptr, data, 9, &needed), ERROR_MORE_DATA);
    EXPECT_EQ(needed, 10u);
    EXPECT_EQ(data[0], 0) << "a short buffer gets nothing";
    // With 16 bytes, exactly 10 are copied: data[9] holds the last byte and data[10] is left at 0.
    EXPECT_EQ(GetPrinterDataW(handle, name.data(), nullptr, data, sizeof data, &needed), ERROR_SUCCESS);
    EXPECT_EQ(needed, 10u);
    EXPECT_EQ(data[9], 10);
    EXPECT_EQ(data[10], 0);

    std::u16string missing = u"LastCustomPapers";
    // needed is preset to 77 so a missing value is seen to reset it to 0.
    needed = 77;
    EXPECT_EQ(GetPrinterDataW(handle, missing.data(), &type, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(needed, 0u);

    // A null buffer with a non-zero size gets ERROR_INVALID_USER_BUFFER, a null needed pointer
    // gets RPC_X_NULL_REF_POINTER, and a null value name gets ERROR_INVALID_PARAMETER.
    EXPECT_EQ(GetPrinterDataW(handle, name.data(), nullptr, nullptr, 4, &needed), ERROR_INVALID_USER_BUFFER);
    EXPECT_EQ(GetPrinterDataW(handle, name.data(), nullptr, data, 4, nullptr), RPC_X_NULL_REF_POINTER);
    EXPECT_EQ(GetPrinterDataW(handle, nullptr, nullptr, data, 4, &needed), ERROR_INVALID_PARAMETER);
    ClosePrinter(handle);
}

TEST_P(WinspoolTest, KeyedValuesAreApartFromThePlainOnes)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    std::vector<BYTE> names = {'A', 0, 0, 0};
    // The same value name is written under "DsDriver" and as a plain value, and the two stay
    // separate.
    ASSERT_EQ(SetPrinterDataExW(handle, u"DsDriver", u"printBinNames", REG_MULTI_SZ, names.data(), 4), ERROR_SUCCESS);
    ASSERT_EQ(Set(handle, u"printBinNames", REG_BINARY, {9}), ERROR_SUCCESS);

    DWORD type = 0;
    std::vector<BYTE> data;
    // Both the key and the value name match without regard to case.
    EXPECT_EQ(Get(handle, u"dsdriver", u"PRINTBINNAMES", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_MULTI_SZ);
    EXPECT_EQ(data, names);
    // The plain calls are the key "PrinterDriverData".
    EXPECT_EQ(Get(handle, u"PrinterDriverData", u"printBinNames", &type, &data), ERROR_SUCCESS);
    EXPECT_THAT(data, ElementsAre(9));
    EXPECT_EQ(Get(handle, u"OtherKey", u"printBinNames", &type, &data), ERROR_FILE_NOT_FOUND);

    // An empty key, a null key and a null buffer with a non-zero size are all refused with
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(SetPrinterDataExW(handle, u"", u"x", REG_BINARY, names.data(), 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetPrinterDataExW(handle, nullptr, u"x", REG_BINARY, names.data(), 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetPrinterDataExW(handle, u"DsDriver", u"x", REG_BINARY, nullptr, 1), ERROR_INVALID_PARAMETER);
    ClosePrinter(handle);
}

TEST_P(WinspoolTest, RewritingAValueKeepsOneValueUnderItsFirstName)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    // The second write differs only in case, so it replaces the first value's bytes but keeps the
    // first spelling, leaving one value.
    ASSERT_EQ(Set(handle, u"CoreDataDescription.AB12", REG_BINARY, {1}), ERROR_SUCCESS);
    ASSERT_EQ(Set(handle, u"coredatadescription.ab12", REG_BINARY, {2, 3}), ERROR_SUCCESS);
    std::vector<SpoolerValue> values;
    ASSERT_EQ(SpoolerGetPrinterData(u"Office Printer", &values), ERROR_SUCCESS);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, u"CoreDataDescription.AB12");
    EXPECT_EQ(values[0].key, kPrinterDriverDataKey);
    EXPECT_THAT(values[0].data, ElementsAre(2, 3));
    ClosePrinter(handle);
}

TEST_P(WinspoolTest, JournalListsTheSystemsWritesOnly)
{
    AddPrinter(u"Second");
    // The control call's write is not counted: the journal below lists only the winspool writes.
    ASSERT_EQ(SpoolerSetPrinterData(u"Office Printer", {kPrinterDriverDataKey, u"InstallableOptions", REG_BINARY,
                                                        std::vector<BYTE>(10, 0)}),
              ERROR_SUCCESS);
    // The printer is opened by its lower-case name, yet the journal records it under its stored
    // spelling.
    HANDLE first = Open(u"office printer", PRINTER_ALL_ACCESS);
    HANDLE second = Open(u"Second", PRINTER_ALL_ACCESS);
    HANDLE user = Open(u"Second", PRINTER_ACCESS_USE);
    ASSERT_EQ(Set(first, u"PScriptOffsets", REG_BINARY, {'A', 0}), ERROR_SUCCESS);
    ASSERT_EQ(Set(user, u"Refused", REG_BINARY, {1}), ERROR_ACCESS_DENIED);
    BYTE dword[4] = {1, 0, 0, 0};
    ASSERT_EQ(SetPrinterDataExW(second, u"DsDriver", u"Flag", REG_DWORD, dword, 4), ERROR_SUCCESS);

    std::vector<SpoolerWrite> journal;
    ASSERT_EQ(SpoolerJournal(&journal), ERROR_SUCCESS);
    // Three writes were tried, but the refused one is left out, so two remain in order.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].printer, u"Office Printer");
    EXPECT_EQ(journal[0].name, u"PScriptOffsets");
    EXPECT_EQ(journal[0].key, kPrinterDriverDataKey);
    EXPECT_EQ(journal[0].size, 2u);
    EXPECT_EQ(journal[1].printer, u"Second");
    EXPECT_EQ(journal[1].key, u"DsDriver");
    EXPECT_EQ(journal[1].type, REG_DWORD);
    std::vector<SpoolerWrite> attempts;
    // The attempts log keeps the refused write in its place, with its printer, name, size and
    // error.
    ASSERT_EQ(SpoolerWriteAttempts(&attempts), ERROR_SUCCESS);
    ASSERT_EQ(attempts.size(), 3u) << "the refused one too, in its place, with its error";
    EXPECT_EQ(attempts[0].error, ERROR_SUCCESS);
    EXPECT_EQ(attempts[1].printer, u"Second");
    EXPECT_EQ(attempts[1].name, u"Refused");
    EXPECT_EQ(attempts[1].size, 1u);
    EXPECT_EQ(attempts[1].error, ERROR_ACCESS_DENIED);
    EXPECT_EQ(attempts[2].name, u"Flag");
    for (HANDLE h : {first, second, user}) ClosePrinter(h);
}

// The journal keeps the last writes tried, each numbered in the order of
// all the process's writes: a reader that noted how many were tried finds
// the writes since, even once older ones have left it.
TEST_P(WinspoolTest, JournalKeepsTheLastWritesNumbered)
{
    HANDLE printer = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    HANDLE user = Open(u"Office Printer", PRINTER_ACCESS_USE);
    // kJournalWrites writes are numbered 0 to kJournalWrites - 1. The refused write is number
    // kJournalWrites and "Last" is kJournalWrites + 1. That makes kJournalWrites + 2 attempts, so
    // the two oldest leave.
    for (size_t i = 0; i < kJournalWrites; ++i) ASSERT_EQ(Set(printer, u"Value", REG_BINARY, {1}), ERROR_SUCCESS);
    ASSERT_EQ(Set(user, u"Refused", REG_BINARY, {1, 2}), ERROR_ACCESS_DENIED);
    ASSERT_EQ(Set(printer, u"Last", REG_BINARY, {1, 2, 3}), ERROR_SUCCESS);

    std::vector<SpoolerWrite> attempts;
    ASSERT_EQ(SpoolerWriteAttempts(&attempts), ERROR_SUCCESS);
    // With a kJournalWrites of 4: the attempts are numbered 0 to 5 and 2 to 5 are kept. The
    // refused write, number 4, sits at index 2. The journal is the successful writes among those
    // kept, numbers 2, 3 and 5, which is kJournalWrites - 1 entries.
    ASSERT_EQ(attempts.size(), kJournalWrites);
    EXPECT_EQ(attempts.front().number, 2u);
    const SpoolerWrite& refused = attempts[kJournalWrites - 2];
    EXPECT_EQ(refused.number, kJournalWrites);
    EXPECT_EQ(refused.error, ERROR_ACCESS_DENIED);
    EXPECT_EQ(refused.size, 2u);
    EXPECT_EQ(attempts.back().number, kJournalWrites + 1);
    EXPECT_EQ(attempts.back().name, u"Last");
    std::vector<SpoolerWrite> journal;
    ASSERT_EQ(SpoolerJournal(&journal), ERROR_SUCCESS);
    ASSERT_EQ(journal.size(), kJournalWrites - 1) << "the refused write left out";
    EXPECT_EQ(journal.back().number, kJournalWrites + 1);
    for (HANDLE h : {printer, user}) ClosePrinter(h);

    // Reset clears the printers too, so the printer is added again before the next write.
    ASSERT_EQ(SpoolerReset(), ERROR_SUCCESS);
    AddPrinter(u"Office Printer");
    printer = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    ASSERT_EQ(Set(printer, u"Value", REG_BINARY, {1}), ERROR_SUCCESS);
    ASSERT_EQ(SpoolerWriteAttempts(&attempts), ERROR_SUCCESS);
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].number, 0u) << "counted afresh from a reset";
    ClosePrinter(printer);
}

TEST_P(WinspoolTest, FailedCallsReportTheirErrorTheWayTheRealCallDoes)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    std::u16string name = u"Office Printer";
    std::u16string value = u"v";
    DWORD needed = 0, returned = 0;
    BYTE byte = 1;

    // FailCall makes the named call fail with the given error. A failed OpenPrinterW still writes
    // nullptr over the preset handle.
    FailCall("OpenPrinterW", ERROR_ACCESS_DENIED);
    HANDLE other = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinterW(name.data(), &other, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(other, nullptr);
    FailCall("SetPrinterDataW", ERROR_DISK_FULL);
    EXPECT_EQ(SetPrinterDataW(handle, value.data(), REG_BINARY, &byte, 1), ERROR_DISK_FULL);
    FailCall("EnumPrintersW", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    FailCall("GetPrinterDataExW", ERROR_BADDB);
    EXPECT_EQ(GetPrinterDataExW(handle, u"DsDriver", u"v", nullptr, nullptr, 0, &needed), ERROR_BADDB);
    FailCall("DeviceCapabilitiesW", ERROR_OUTOFMEMORY);
    // DeviceCapabilitiesW reports failure as -1 with the error in GetLastError.
    EXPECT_EQ(DeviceCapabilitiesW(u"Office Printer", u"LPT1:", 6, nullptr, nullptr), -1);
    EXPECT_EQ(GetLastError(), ERROR_OUTOFMEMORY);
    // Only the handle opened first is open; the failed open added none.
    EXPECT_EQ(SpoolerOpenHandleCount(), 1u);

    // ResetFaults clears the failures, so the same write now succeeds.
    ResetFaults();
    EXPECT_EQ(SetPrinterDataW(handle, value.data(), REG_BINARY, &byte, 1), ERROR_SUCCESS);
    std::vector<SpoolerWrite> journal;
    ASSERT_EQ(SpoolerJournal(&journal), ERROR_SUCCESS);
    // The failed write with ERROR_DISK_FULL appears in the attempts log but not in the journal.
    EXPECT_EQ(journal.size(), 1u) << "a failed write is no write";
    std::vector<SpoolerWrite> attempts;
    ASSERT_EQ(SpoolerWriteAttempts(&attempts), ERROR_SUCCESS);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].printer, u"Office Printer");
    EXPECT_EQ(attempts[0].error, ERROR_DISK_FULL);
    EXPECT_TRUE(ClosePrinter(handle));
}

TEST_P(WinspoolTest, DeviceCapabilitiesWithoutADriverAnswerFails)
{
    // The printer exists but no driver record does, so the call gets ERROR_UNKNOWN_PRINTER_DRIVER.
    SetLastError(0);
    EXPECT_EQ(DeviceCapabilitiesW(u"Office Printer", u"LPT1:", 6, nullptr, nullptr), -1);
    EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
    // An unknown printer gets ERROR_INVALID_PRINTER_NAME and a null device gets
    // ERROR_INVALID_PARAMETER. None of these paths leaves a handle open.
    EXPECT_EQ(DeviceCapabilitiesW(u"Nobody", u"", 6, nullptr, nullptr), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    EXPECT_EQ(DeviceCapabilitiesW(nullptr, u"", 6, nullptr, nullptr), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SpoolerOpenHandleCount(), 0u);
}

// A test's answer stands in for the driver's configuration module.
TEST_P(WinspoolTest, DeviceCapabilitiesIsAnsweredByATestsStandInOnTheCallersThread)
{
    // The hook must run on this thread, which the hook checks against the id saved here.
    const std::thread::id caller = std::this_thread::get_id();
    int calls = 0;
    // A hook for another driver, which fails the test if it is ever called.
    SpoolerSetDeviceCapabilitiesHook(u"Other Driver", [](HANDLE, LPCWSTR, WORD, LPWSTR, const DEVMODEW*) {
        ADD_FAILURE() << "another driver answered";
        return static_cast<DWORD>(-1);
    });
    // Trace of the call below. The outer call with capability 1000 reaches this hook (calls 1).
    // The hook asks the spooler again, which calls the hook (calls 2); that returns 3. The outer
    // call then writes six WORDs and returns 6, so bins[6] stays 0.
    SpoolerSetDeviceCapabilitiesHook(
        u"VESSA PS DRIVER",
        [&](HANDLE printer, LPCWSTR device, WORD capability, LPWSTR output, const DEVMODEW* devMode) -> DWORD {
            ++calls;
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(std::u16string(device), u"Office Printer");
            EXPECT_EQ(devMode, nullptr);
            // The driver reads the printer's data through the handle it got,
            // and may ask the spooler again (the answer is then its own).
            DWORD needed = 0;
            EXPECT_EQ(GetPrinterDataExW(printer, u"DsDriver", u"x", nullptr, nullptr, 0, &needed),
                      ERROR_FILE_NOT_FOUND);
            if (capability == 1000) {
                EXPECT_EQ(DeviceCapabilitiesW(device, u"LPT1:", 6, nullptr, nullptr), 3);
                // The nested call passes no output buffer, so only the outer one writes bins.
                if (output) {
                    const WORD bins[] = {257, 258, 259, 260, 261, 262};
                    std::memcpy(output, bins, sizeof bins);
                }
                return 6;
            }
            return 3;
        });
    WORD bins[8] = {};
    EXPECT_EQ(DeviceCapabilitiesW(u"Office Printer", u"LPT1:", 1000, reinterpret_cast<LPWSTR>(bins), nullptr), 6);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bins[0], 257);
    EXPECT_EQ(bins[5], 262);
    EXPECT_EQ(bins[6], 0);
    EXPECT_EQ(SpoolerOpenHandleCount(), 0u) << "the spooler closes the handle it lent the driver";

    // Reset forgets the answers, so no test runs another's.
    ASSERT_EQ(SpoolerReset(), ERROR_SUCCESS);
    AddPrinter(u"Office Printer");
    // After the reset the hook is gone and no driver record exists, so the call gets
    // ERROR_UNKNOWN_PRINTER_DRIVER.
    EXPECT_EQ(DeviceCapabilitiesW(u"Office Printer", u"LPT1:", 1000, nullptr, nullptr), -1);
    EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
}

// What the configuration module of the test below saw of its calls.
struct ConfigModuleCall {
    std::thread::id thread;
    std::u16string device;
    WORD capability;
    const DEVMODEW* devMode;
    // The module's reference count at the moment of the call, which shows how many loads of it are
    // held.
    LONG moduleReferences;
};
// Filled by the exported function below. The test clears it before use, since the test runs once
// for each store.
std::vector<ConfigModuleCall> g_configModuleCalls;

// Stands in for a configuration module's DrvDeviceCapabilities. It records each call, then checks
// that the lent handle can read printer data. DC_BINS gets 3. Any capability but DC_BINS and 1000
// fails with ERROR_NOT_SUPPORTED. For 1000 it asks the spooler for DC_BINS from inside, then fills
// six WORDs with bytes of 0x01, so each WORD reads 0x0101, and returns 6.
DWORD RecordingDrvDeviceCapabilities(HANDLE printer, LPWSTR device, WORD capability, PVOID output, DEVMODEW* devMode)
{
    g_configModuleCalls.push_back(
        {std::this_thread::get_id(), device, capability, devMode, SystemModuleReferences(u"tarqui.dll")});
    DWORD needed = 0;
    EXPECT_EQ(GetPrinterDataExW(printer, u"DsDriver", u"x", nullptr, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
    if (capability == DC_BINS) return 3;
    if (capability != 1000) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return static_cast<DWORD>(-1);
    }
    // The driver may ask the spooler again from inside.
    EXPECT_EQ(DeviceCapabilitiesW(device, nullptr, DC_BINS, nullptr, nullptr), 3);
    if (output) std::memset(output, 0x01, 6 * sizeof(WORD));
    return 6;
}

// As on Windows, DeviceCapabilitiesW loads the configuration module of the
// printer's driver in the caller's process, calls its DrvDeviceCapabilities
// on the caller's thread with a handle it lends, and frees the module.
TEST_P(WinspoolTest, DeviceCapabilitiesAsksTheConfigurationModuleOfThePrintersDriver)
{
    // The configuration modules lie in the driver folder, which is the
    // Windows folder of this test, so that the loader finds modules it holds
    // there.
    std::u16string drivers;
    ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, nullptr, &drivers));
    // Making the driver folder the Windows folder lets modules registered in SystemFolder::Windows
    // be found at the driver paths.
    SetWindowsDirectory(drivers);
    RegisterSystemModule(u"tarqui.dll",
                         {{"DrvDeviceCapabilities", reinterpret_cast<void*>(&RecordingDrvDeviceCapabilities)}},
                         SystemFolder::Windows);
    // A module with no exports, used below as a driver that cannot be loaded.
    RegisterSystemModule(u"tarqold.dll", {}, SystemFolder::Windows);
    SpoolerDriver driver;
    driver.name = kDriver;
    driver.driverPath = drivers + u"\\PSCRIPT5.DLL";
    driver.configFile = drivers + u"\\tarqui.dll";
    ASSERT_EQ(SpoolerAddDriver(driver), ERROR_SUCCESS);
    // Clears calls recorded under the other store's run.
    g_configModuleCalls.clear();

    DEVMODEW devMode{};
    WORD bins[8] = {};
    // The outer call is record 0, with one reference held. The nested DC_BINS call is record 1,
    // with two references, since the outer load is still held. Both loads are freed afterwards,
    // bringing the count back to 0.
    EXPECT_EQ(DeviceCapabilitiesW(u"OFFICE printer", u"LPT1:", 1000, reinterpret_cast<LPWSTR>(bins), &devMode), 6);
    EXPECT_EQ(bins[5], 0x0101);
    EXPECT_EQ(bins[6], 0);
    ASSERT_EQ(g_configModuleCalls.size(), 2u);
    for (const ConfigModuleCall& call : g_configModuleCalls) EXPECT_EQ(call.thread, std::this_thread::get_id());
    // The device string reaches the module as the caller spelled it, and the caller's DEVMODE
    // pointer is passed through.
    EXPECT_EQ(g_configModuleCalls[0].device, u"OFFICE printer");
    EXPECT_EQ(g_configModuleCalls[0].capability, 1000);
    EXPECT_EQ(g_configModuleCalls[0].devMode, &devMode);
    EXPECT_EQ(g_configModuleCalls[0].moduleReferences, 1);
    EXPECT_EQ(g_configModuleCalls[1].capability, DC_BINS);
    EXPECT_EQ(g_configModuleCalls[1].moduleReferences, 2);
    EXPECT_EQ(SystemModuleReferences(u"tarqui.dll"), 0);
    EXPECT_EQ(SpoolerOpenHandleCount(), 0u);

    // The driver's error reaches the caller.
    SetLastError(0);
    // Capability 99 makes the module set ERROR_NOT_SUPPORTED, which the caller then reads.
    EXPECT_EQ(DeviceCapabilitiesW(u"Office Printer", u"LPT1:", 99, nullptr, nullptr), -1);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);

    // A module without the export, none at all, or one outside the driver
    // folder that a damaged record names, which the loader would find: a
    // driver that cannot be loaded.
    RegisterSystemModule(u"tarqout.dll",
                         {{"DrvDeviceCapabilities", reinterpret_cast<void*>(&RecordingDrvDeviceCapabilities)}});
    WCHAR system[MAX_PATH];
    // The outside module is loaded once by its path in the system folder, to show the loader would
    // find it there.
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(length, 0u);
    const std::u16string outside = std::u16string(system, length) + u"\\tarqout.dll";
    HMODULE found = LoadLibraryW(outside.c_str());
    ASSERT_NE(found, nullptr);
    FreeLibrary(found);
    g_configModuleCalls.clear();
    // Each config file here, whether a module without the export, a missing file or a path outside
    // the driver folder, gives ERROR_UNKNOWN_PRINTER_DRIVER without calling the recording
    // function.
    for (const std::u16string& configFile : {drivers + u"\\tarqold.dll", drivers + u"\\missing.dll", outside}) {
        driver.configFile = configFile;
        ASSERT_EQ(SpoolerAddDriver(driver), ERROR_SUCCESS);
        SetLastError(0);
        EXPECT_EQ(DeviceCapabilitiesW(u"Office Printer", u"LPT1:", DC_BINS, nullptr, nullptr), -1);
        EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
    }
    EXPECT_TRUE(g_configModuleCalls.empty());
    // The module without the export holds no references once its load is refused.
    EXPECT_EQ(SystemModuleReferences(u"tarqold.dll"), 0);
}

TEST_P(WinspoolTest, ResetEmptiesTheSpoolerAndClosesHandles)
{
    HANDLE handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    ASSERT_EQ(Set(handle, u"v", REG_BINARY, {1}), ERROR_SUCCESS);
    ASSERT_EQ(SpoolerAddForm({u"Poster", FORM_USER, {500000, 700000}, {0, 0, 500000, 700000}}), ERROR_SUCCESS);

    // Reset closes every handle, so the old one now fails ClosePrinter, and it empties the
    // printers, the journal and the added forms.
    ASSERT_EQ(SpoolerReset(), ERROR_SUCCESS);
    EXPECT_EQ(SpoolerOpenHandleCount(), 0u);
    EXPECT_FALSE(ClosePrinter(handle));
    EXPECT_TRUE(EnumeratedNames(4, PRINTER_ENUM_LOCAL).empty());
    std::vector<SpoolerWrite> journal;
    ASSERT_EQ(SpoolerJournal(&journal), ERROR_SUCCESS);
    EXPECT_TRUE(journal.empty());
    AddPrinter(u"Office Printer");
    handle = Open(u"Office Printer", PRINTER_ALL_ACCESS);
    // After the reset, only the DMPAPER_LAST built-in forms are listed.
    EXPECT_EQ(ListedForms(handle).size(), size_t{DMPAPER_LAST}) << "the built-in forms alone";
    ClosePrinter(handle);
}

TEST_P(WinspoolTest, ControlCallsRefuseWhatWindowsWouldNotHold)
{
    // A printer with no name is refused, and so is a second printer whose name differs only in
    // case.
    EXPECT_EQ(SpoolerAddPrinter(SpoolerPrinter{}), ERROR_INVALID_PRINTER_NAME);
    SpoolerPrinter twin;
    twin.name = u"OFFICE PRINTER";
    EXPECT_EQ(SpoolerAddPrinter(twin), ERROR_PRINTER_ALREADY_EXISTS);
    EXPECT_EQ(SpoolerRemovePrinter(u"Nobody"), ERROR_INVALID_PRINTER_NAME);
    // Printer data needs an existing printer and a non-empty key. Deleting a value matches key and
    // name without regard to case, and deleting a missing value gets ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(SpoolerSetPrinterData(u"Nobody", {u"K", u"v", REG_BINARY, {}}), ERROR_INVALID_PRINTER_NAME);
    EXPECT_EQ(SpoolerSetPrinterData(u"Office Printer", {u"", u"v", REG_BINARY, {}}), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SpoolerDeletePrinterData(u"Office Printer", u"K", u"v"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(SpoolerSetPrinterData(u"Office Printer", {u"K", u"v", REG_BINARY, {1}}), ERROR_SUCCESS);
    EXPECT_EQ(SpoolerDeletePrinterData(u"Office Printer", u"k", u"V"), ERROR_SUCCESS);
    std::vector<SpoolerValue> values;
    EXPECT_EQ(SpoolerGetPrinterData(u"Office Printer", &values), ERROR_SUCCESS);
    EXPECT_TRUE(values.empty());
    // An empty form is refused with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(SpoolerAddForm(SpoolerForm{}), ERROR_INVALID_PARAMETER);
}

// Runs each test once for each store, in process and in a folder, with StoreKindName naming the
// runs.
INSTANTIATE_TEST_SUITE_P(Stores, WinspoolTest, ::testing::Values(StoreKind::InProcess, StoreKind::InFolder),
                         StoreKindName);

}  // namespace
}  // namespace winsim
