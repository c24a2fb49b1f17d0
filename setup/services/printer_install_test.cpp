/*
 * Runs printer_install and port_address against the winsim spooler that InstallMachine provides.
 * SetUp starts a fresh machine and installs the one driver kDriver, and TearDown stops it, so each
 * test begins with the default ports and no printers. The helpers add printers on LPT1:, list the
 * spooler's printers and ports, and install a job through Install. Install passes an empty list of
 * made printers, so each call is a fresh installation. winsim::FailCall makes a named spooler call
 * fail with a given error.
 */
#include "setup/services/printer_install.h"

#include "setup/services/install_test_support.h"
#include "setup/services/port_address.h"
#include "setup/services/spooler_lists.h"
#include "spooler/winspool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char16_t kDriver[] = u"Vessa 9000 PS";

class PrinterInstallTest : public ::testing::Test, protected InstallMachine {
protected:
    void SetUp() override
    {
        StartMachine();
        std::u16string drivers = DriverDirectory();
        // The driver directory must exist on the host before the driver file is written into it.
        std::filesystem::create_directories(winsim::HostPathFromWindows(drivers));
        winsim::SpoolerDriver driver;
        driver.name = kDriver;
        driver.environment = u"Windows x64";
        driver.driverPath = drivers + u"\\pscript5.dll";
        // Writes a one-byte file so that the driver path names an existing file.
        std::ofstream(winsim::HostPathFromWindows(driver.driverPath)) << "x";
        // A failed driver install stops the test here.
        ASSERT_EQ(AddDriver(driver), 0u);
    }
    void TearDown() override { StopMachine(); }

    // Installs a driver through AddPrinterDriverW itself and returns 0 or the thread's last error.
    static DWORD AddDriver(const winsim::SpoolerDriver& driver);

    static void AddPrinter(const std::u16string& name)
    {
        winsim::SpoolerPrinter printer;
        printer.name = name;
        printer.driverName = kDriver;
        // Test printers use LPT1:, which exists already, so they add no port.
        printer.ports = {u"LPT1:"};
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), 0u);
    }

    static std::vector<winsim::SpoolerPrinter> Printers()
    {
        std::vector<winsim::SpoolerPrinter> printers;
        EXPECT_EQ(winsim::SpoolerPrinters(&printers), 0u);
        return printers;
    }

    // One installation of its own: it knows no printers made before.
    static DWORD Install(const InstallJob& job, const ServerRecord& server, const std::vector<std::u16string>& profiles)
    {
        // A fresh made list, so IsStillMade never skips a port in these calls.
        std::vector<MadePrinter> made;
        return InstallPrinters(job, server, profiles, &made).Code;
    }

    static std::vector<std::u16string> PortNames()
    {
        std::vector<std::u16string> names;
        EnumPortNames(&names);
        return names;
    }
};

DWORD PrinterInstallTest::AddDriver(const winsim::SpoolerDriver& driver)
{
    std::u16string name = driver.name, environment = driver.environment, path = driver.driverPath;
    // Level 3 info, with the driver, data and configuration files all on the same path.
    DRIVER_INFO_3W info{
        3, name.data(), environment.data(), path.data(), path.data(), path.data(), nullptr, nullptr, nullptr, nullptr};
    return AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)) ? 0 : GetLastError();
}

TEST_F(PrinterInstallTest, LocalPrinterNamesAreSortedByCodeUnits)
{
    // The list starts with an entry to show that listing replaces its content rather than
    // appending to it.
    std::vector<std::u16string> names{u"left over"};
    EnumLocalPrinterNames(&names);
    EXPECT_THAT(names, IsEmpty());
    for (const char16_t* name : {u"abd", u"Abc Copy", u"Abc", u"\u00c4bc"}) AddPrinter(name);
    EnumLocalPrinterNames(&names);
    // Listed twice to show that a second call adds no duplicates.
    EnumLocalPrinterNames(&names);
    // Names are in code-unit order: "A" (0x41) before "a" (0x61) before "Ä" (0xC4), and a name
    // comes before the longer names that begin with it.
    EXPECT_THAT(names, ElementsAre(u"Abc", u"Abc Copy", u"abd", u"\u00c4bc"));

    // The machine starts with two monitors, the driver from SetUp and three ports.
    std::vector<std::u16string> monitors{u"left over"};
    EnumMonitorNames(&monitors);
    EXPECT_THAT(monitors, ElementsAre(u"Local Port", u"Standard TCP/IP Port"));
    std::vector<std::u16string> drivers;
    EnumDriverNames(&drivers);
    EXPECT_THAT(drivers, ElementsAre(kDriver));
    EXPECT_THAT(PortNames(), ElementsAre(u"LPT1:", u"COM1:", u"FILE:"));

    // A spooler that fails lists nothing, also where a list held entries.
    winsim::FailCall("EnumPortsW", ERROR_ACCESS_DENIED);
    winsim::FailCall("EnumPrintersW", ERROR_ACCESS_DENIED);
    EXPECT_THAT(PortNames(), IsEmpty());
    // The printer list empties too, although it held four names.
    EnumLocalPrinterNames(&names);
    EXPECT_THAT(names, IsEmpty());
}

TEST_F(PrinterInstallTest, LoadExistingPrinterReadsItOrLeavesTheRecord)
{
    AddPrinter(u"Office");
    ExistingPrinter existing;
    // The lookup ignores case and returns the stored name, "Office".
    ASSERT_TRUE(LoadExistingPrinter(u"office", &existing));
    EXPECT_EQ(existing.PrinterName, u"Office");
    EXPECT_EQ(existing.DriverName, kDriver);
    EXPECT_EQ(existing.PortName, u"LPT1:");
    EXPECT_FALSE(LoadExistingPrinter(u"Gone", &existing));
    // A failed lookup leaves the record as the last success filled it.
    EXPECT_EQ(existing.PrinterName, u"Office");
}

TEST_F(PrinterInstallTest, UniqueNames)
{
    // 230 units, more than the 220 these cases must keep within.
    std::u16string base230(230, u'b');
    AddPrinter(u"Taken");
    AddPrinter(u"Twice");
    AddPrinter(u"Twice(2)");
    AddPrinter(u"office (colour)");
    AddPrinter(u"Numbered (7)");
    // 213 "b" plus "-Normal" is exactly 220 units, the first name the Normal case builds, so that
    // case must number it.
    AddPrinter(base230.substr(0, 213) + u"-Normal");
    // "TAKEN" meets "Taken" ignoring case. "Office (Colour)" holds no number, so "(2)" is added,
    // while "Numbered (7)" counts up to 8. "Twice" goes to "Twice(2)", which is taken, then to
    // "Twice(3)". The Other case keeps 214 "b" and "-Other" because that 220-unit name is free.
    struct Case {
        std::u16string base;
        std::u16string suffix;
        std::u16string expected;
    } cases[] = {
        {u"New", u"", u"New"},
        {u"New", u"Queue", u"New-Queue"},
        {u"TAKEN", u"", u"TAKEN(2)"},  // names differ in case only as the spooler sees them
        {u"Twice", u"", u"Twice(3)"},
        {u"Office (Colour)", u"", u"Office (Colour)(2)"},
        {u"Numbered (7)", u"", u"Numbered (8)"},
        {u"\\\\,!", u"", u"NiceTry"},
        {u"A\\B,C!D", u"", u"ABCD"},
        {base230, u"Normal", base230.substr(0, 210) + u"-Normal(2)"},
        {base230, u"Other", base230.substr(0, 214) + u"-Other"},
        {u"Short", std::u16string(230, u's'), u"-" + std::u16string(219, u's')},
    };
    for (const Case& c : cases) {
        std::u16string name = MakeUniquePrinterName(c.base, c.suffix);
        // The failure message names the case by at most 20 units of its base, each narrowed to a
        // char.
        EXPECT_EQ(name, c.expected) << std::string(c.base.begin(),
                                                   c.base.begin() + std::min<size_t>(c.base.size(), 20));
        EXPECT_LE(name.size(), 220u);
    }

    // Under class 1's limit of 31, the 31-unit base is cut to 25 units, ending in a space, so that
    // "-Queue" fits.
    SetWindowsVersion(4, 0);  // class 1: 31 characters
    EXPECT_EQ(MakeUniquePrinterName(u"A very long printer name indeed", u"Queue"), u"A very long printer name -Queue");
    AddPrinter(u"A very long printer name -Queue");
    // Adding "(2)" puts the name three units over, so Numbered keeps 22 units of the base, then
    // "-Queue" and "(2)", 31 in all.
    EXPECT_EQ(MakeUniquePrinterName(u"A very long printer name indeed", u"Queue"), u"A very long printer na-Queue(2)");
}

TEST_F(PrinterInstallTest, QueuePortNames)
{
    struct Case {
        const char16_t* queue;
        const char16_t* host;
        int32_t kind;
        const char16_t* port;
    } cases[] = {
        {u"Office", u"server", kQueuePorts, u"\\\\server\\Office"},
        {u"Office", u"192.0.2.5", kInternetPrinting, u"http://192.0.2.5:631/printers/Office"},
        {u"Office", u"2001:db8::5", kInternetPrinting, u"http://[2001:db8::5]:631/printers/Office"},
        {u"Office", u"fe80::1%eth0", kInternetPrinting, u"http://[fe80::1%25eth0]:631/printers/Office"},
        {u"Room 2/\u00e9", u"host", kInternetPrinting, u"http://host:631/printers/Room%202%2F%C3%A9"},
        {u"Office", u"Print Room", kInternetPrinting, u"http://Print%20Room:631/printers/Office"},
    };
    // IPv6 hosts go in brackets with "%" written as "%25". Other hosts and all queues are
    // percent-encoded from UTF-8, so "é" becomes "%C3%A9".
    for (const Case& c : cases) EXPECT_EQ(MakeQueuePortName(c.queue, c.host, c.kind), c.port);
    // Empty names, path separators, control characters, URL delimiters and commas are each
    // refused.
    for (const char16_t* bad : {u"", u"a\\b", u"a/b", u"a\nb", u"a@b", u"[x]", u"a,b"})
        EXPECT_FALSE(IsUsableNetworkName(bad));
    EXPECT_TRUE(IsUsableNetworkName(u"Office Queue 2"));
}

TEST_F(PrinterInstallTest, EachConnectionKind)
{
    std::vector<std::u16string> profiles;
    InstallJob job;
    job.DriverName = kDriver;
    job.PrinterName = u"Vessa";
    ServerRecord server;
    server.DisplayName = u"Print Room";
    server.HostName = u"printhost";
    // The server is resolved with a host name, so its queue ports use "printhost".
    server.Resolved = true;

    job.ConnectionKind = kUncName;
    job.PortName = u"\\\\printhost\\direct";
    // One printer on the UNC name, which also gets a local port.
    EXPECT_EQ(Install(job, server, profiles), 0u);

    job.ConnectionKind = kExistingPort;
    job.PortName = u"NoSuchPort";
    // An existing-port job for a port the spooler lacks fails with the spooler's error.
    EXPECT_EQ(Install(job, server, profiles), ERROR_UNKNOWN_PORT);
    job.PortName = u"FILE:";
    EXPECT_EQ(Install(job, server, profiles), 0u);

    job.ConnectionKind = kInternetPrinting;
    job.PortName = u"http://printhost:631/printers/web";
    // Internet printing with no queue makes one printer on the URL itself.
    EXPECT_EQ(Install(job, server, profiles), 0u);

    job.SelectedQueues = {u"one", u"bad\\queue", u"two"};
    // Now each queue gets its own URL, and the bad queue's code becomes the batch's.
    EXPECT_EQ(Install(job, server, profiles), static_cast<DWORD>(ERROR_INVALID_NAME));  // the others are made

    job.ConnectionKind = kQueuePorts;
    job.SelectedQueues = {u"bad\\queue", u"three"};
    EXPECT_EQ(Install(job, server, profiles), ERROR_INVALID_NAME);  // the first failure's code
    // Unresolved, the queue ports fall back on the display name, "Print Room".
    server.Resolved = false;
    job.SelectedQueues = {u"four", u"five"};
    EXPECT_EQ(Install(job, server, profiles), 0u);
    job.SelectedQueues.clear();
    // Queue mode with no queue fails without making anything.
    EXPECT_EQ(Install(job, server, profiles), ERROR_INVALID_DATA);

    std::vector<std::pair<std::u16string, std::u16string>> made;
    // Each printer with its first port, in the order the spooler lists them. Names that were
    // already taken got "(2)" and "(3)".
    for (const winsim::SpoolerPrinter& p : Printers()) made.emplace_back(p.name, p.ports.at(0));
    EXPECT_THAT(
        made, ElementsAre(std::pair<std::u16string, std::u16string>{u"Vessa", u"\\\\printhost\\direct"},
                          std::pair<std::u16string, std::u16string>{u"Vessa(2)", u"FILE:"},
                          std::pair<std::u16string, std::u16string>{u"Vessa(3)", u"http://printhost:631/printers/web"},
                          std::pair<std::u16string, std::u16string>{u"Vessa-one", u"http://printhost:631/printers/one"},
                          std::pair<std::u16string, std::u16string>{u"Vessa-two", u"http://printhost:631/printers/two"},
                          std::pair<std::u16string, std::u16string>{u"Vessa-three", u"\\\\printhost\\three"},
                          std::pair<std::u16string, std::u16string>{u"Vessa-four", u"\\\\Print Room\\four"},
                          std::pair<std::u16string, std::u16string>{u"Vessa-five", u"\\\\Print Room\\five"}));
    // Only UNC ports were added; URL printers and FILE: added no port.
    EXPECT_THAT(PortNames(), ElementsAre(u"LPT1:", u"COM1:", u"FILE:", u"\\\\printhost\\direct",
                                         u"\\\\printhost\\three", u"\\\\Print Room\\four", u"\\\\Print Room\\five"));
    for (const winsim::SpoolerPrinter& p : Printers()) {
        // The attributes follow the port: one set for URL ports, the other set for the rest.
        EXPECT_EQ(p.attributes, p.ports.at(0).rfind(u"http", 0) == 0 ? 0x850u : 0x240u)
            << std::string(p.name.begin(), p.name.end());
    }
}

TEST_F(PrinterInstallTest, PrinterNamesWithControlCharactersMakeNoPrinter)
{
    InstallJob job;
    job.DriverName = kDriver;
    job.ConnectionKind = kExistingPort;
    job.PortName = u"FILE:";
    // A tab, an escape sequence ending in BEL and a C1 character each count as control characters.
    for (const char16_t* name : {u"Vessa\tTest", u"\x1b]0;title\x07", u"Vessa\u009b"}) {
        job.PrinterName = name;
        EXPECT_EQ(Install(job, ServerRecord{}, {}), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    }
    // No printer was made for any of them.
    EXPECT_THAT(Printers(), IsEmpty());
}

// A queue that cannot be installed is reported whatever its place in the
// batch, and gets no port of its own.
TEST_F(PrinterInstallTest, AnyFailedQueueIsTheBatchsResult)
{
    InstallJob job;
    job.DriverName = kDriver;
    job.PrinterName = u"Vessa";
    job.ConnectionKind = kQueuePorts;
    job.SelectedQueues = {u"one", u"a,b", u"two", u"c?d"};
    ServerRecord server;
    server.HostName = u"printhost";
    server.Resolved = true;
    // This is the one queue rule that both planning and installing use.
    EXPECT_FALSE(IsInstallableQueue(u"a,b", server));
    EXPECT_TRUE(IsInstallableQueue(u"one", server));
    // The planned ports leave out the two refused queues.
    EXPECT_THAT(PlannedPortNames(job, server), ElementsAre(u"\\\\printhost\\one", u"\\\\printhost\\two"));
    std::vector<MadePrinter> madeNow;
    const PrintersOutcome outcome = InstallPrinters(job, server, {}, &madeNow);
    EXPECT_EQ(outcome.Code, ERROR_INVALID_NAME);
    std::vector<std::pair<std::u16string, DWORD>> failed;
    for (const QueueFailure& f : outcome.FailedQueues) failed.emplace_back(f.Queue, f.Code);
    // Both refused queues are listed, in batch order, not only the first.
    EXPECT_THAT(failed, ElementsAre(std::pair<std::u16string, DWORD>{u"a,b", ERROR_INVALID_NAME},
                                    std::pair<std::u16string, DWORD>{u"c?d", ERROR_INVALID_NAME}));
    std::vector<std::u16string> made;
    for (const winsim::SpoolerPrinter& p : Printers()) made.push_back(p.name);
    EXPECT_THAT(made, ElementsAre(u"Vessa-one", u"Vessa-two"));
    // No port was added for a refused queue.
    EXPECT_THAT(PortNames(), ElementsAre(u"LPT1:", u"COM1:", u"FILE:", u"\\\\printhost\\one", u"\\\\printhost\\two"));
}

// Run again with what it made, the installation makes only the printers
// still missing: a printer it made stays the port's while it is there on
// that port with the job's driver.
TEST_F(PrinterInstallTest, AgainItMakesOnlyThePrintersStillMissing)
{
    InstallJob job;
    job.DriverName = kDriver;
    job.PrinterName = u"Vessa";
    job.ConnectionKind = kQueuePorts;
    job.SelectedQueues = {u"one", u"two", u"three"};
    ServerRecord server;
    server.HostName = u"printhost";
    server.Resolved = true;
    std::vector<MadePrinter> made;
    auto names = [] {
        std::vector<std::u16string> names;
        for (const winsim::SpoolerPrinter& p : Printers()) names.push_back(p.name);
        return names;
    };

    // With this fault the first AddPrinterW call succeeds and the next two fail, as the checks
    // below show.
    winsim::FailCall("AddPrinterW", ERROR_ACCESS_DENIED, 1);
    PrintersOutcome outcome = InstallPrinters(job, server, {}, &made);
    EXPECT_EQ(outcome.Code, ERROR_ACCESS_DENIED);
    ASSERT_EQ(outcome.FailedQueues.size(), 2u);
    EXPECT_EQ(outcome.FailedQueues[0].Queue, u"two");
    EXPECT_EQ(outcome.FailedQueues[1].Queue, u"three");
    // Only the printer that was made is recorded, with its port and its name.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].Port, u"\\\\printhost\\one");
    EXPECT_EQ(made[0].PrinterName, u"Vessa-one");
    winsim::ResetFaults();
    // The first run makes "two" and "three"; the second finds all three still made and makes
    // nothing.
    for (int run = 0; run < 2; ++run) {
        outcome = InstallPrinters(job, server, {}, &made);
        EXPECT_EQ(outcome.Code, 0u);
        EXPECT_THAT(outcome.FailedQueues, IsEmpty());
    }
    EXPECT_THAT(names(), ElementsAre(u"Vessa-one", u"Vessa-two", u"Vessa-three"));

    // A printer made and removed since is made again; with another driver
    // every queue gets a printer of its own.
    ASSERT_EQ(winsim::SpoolerRemovePrinter(u"Vessa-two"), 0u);
    // The removed printer's record no longer counts, so the printer is made again and listed last.
    EXPECT_EQ(InstallPrinters(job, server, {}, &made).Code, 0u);
    EXPECT_THAT(names(), ElementsAre(u"Vessa-one", u"Vessa-three", u"Vessa-two"));
    winsim::SpoolerDriver other;
    other.name = u"Other PS";
    other.environment = u"Windows x64";
    other.driverPath = DriverDirectory() + u"\\pscript5.dll";
    ASSERT_EQ(AddDriver(other), 0u);
    job.DriverName = other.name;
    job.SelectedQueues = {u"one"};
    // Under another driver the record for "one" no longer counts, and its new printer needs a free
    // name, "Vessa-one(2)".
    EXPECT_EQ(InstallPrinters(job, server, {}, &made).Code, 0u);
    EXPECT_THAT(names(), ElementsAre(u"Vessa-one", u"Vessa-three", u"Vessa-two", u"Vessa-one(2)"));

    // The one printer on a port alike.
    job.ConnectionKind = kExistingPort;
    job.PortName = u"FILE:";
    // Existing-port jobs are recorded too, so two runs make a single "Vessa".
    for (int run = 0; run < 2; ++run) EXPECT_EQ(InstallPrinters(job, server, {}, &made).Code, 0u);
    EXPECT_THAT(names(), ElementsAre(u"Vessa-one", u"Vessa-three", u"Vessa-two", u"Vessa-one(2)", u"Vessa"));
}

// The completion page shows PlannedPortNames: it must be the ports of
// exactly the printers the installation makes.
TEST_F(PrinterInstallTest, PlannedPortsAreThePortsOfThePrintersMade)
{
    ServerRecord resolved;
    resolved.DisplayName = u"Print Room";
    resolved.HostName = u"printhost";
    resolved.Address = u"192.0.2.2";
    resolved.Resolved = true;
    // Each copy changes one thing: no host name, not resolved, or an IPv6 address.
    ServerRecord byAddress = resolved;
    byAddress.HostName.clear();
    ServerRecord unresolved = resolved;
    unresolved.Resolved = false;
    ServerRecord ipv6 = byAddress;
    ipv6.Address = u"2001:db8::2";
    struct Case {
        int32_t kind;
        std::u16string port;
        std::vector<std::u16string> queues;
        const ServerRecord* server;
    };
    const Case cases[] = {
        {kQueuePorts, u"", {u"Colour", u"Mono"}, &resolved},
        {kQueuePorts, u"", {u"Colour"}, &byAddress},
        {kQueuePorts, u"", {u"Colour", u"Mono"}, &unresolved},
        {kQueuePorts, u"", {u"bad\\queue", u"Mono"}, &resolved},
        {kInternetPrinting, u"", {u"Colour", u"Mono"}, &ipv6},
        {kInternetPrinting, u"http://printhost:631/printers/web", {}, &resolved},
        {kUncName, u"\\\\printhost\\direct", {u"ignored"}, &resolved},
        {kExistingPort, u"FILE:", {u"ignored"}, &resolved},
    };
    for (const Case& c : cases) {
        // The printers present before the case; those added since are the case's printers, in
        // listing order.
        const std::vector<winsim::SpoolerPrinter> before = Printers();
        InstallJob job;
        job.DriverName = kDriver;
        job.PrinterName = u"Vessa";
        job.ConnectionKind = c.kind;
        job.PortName = c.port;
        job.SelectedQueues = c.queues;
        const std::vector<std::u16string> planned = PlannedPortNames(job, *c.server);
        // Install's code is not checked, because a failing queue must simply be missing from both
        // lists.
        Install(job, *c.server, {});
        std::vector<std::u16string> made;
        for (const winsim::SpoolerPrinter& p : Printers()) {
            bool old = false;
            for (const winsim::SpoolerPrinter& b : before) old = old || b.name == p.name;
            if (!old) made.emplace_back(p.ports.at(0));
        }
        EXPECT_EQ(planned, made) << "kind " << c.kind << ", " << c.queues.size() << " queues";
    }
    InstallJob job;
    job.SelectedQueues = {u"Colour", u"Mono"};
    // These calls check the planned text itself: the display name when unresolved, and a bracketed
    // IPv6 address for Internet printing.
    EXPECT_THAT(PlannedPortNames(job, unresolved), ElementsAre(u"\\\\Print Room\\Colour", u"\\\\Print Room\\Mono"));
    job.ConnectionKind = kInternetPrinting;
    EXPECT_THAT(PlannedPortNames(job, ipv6),
                ElementsAre(u"http://[2001:db8::2]:631/printers/Colour", u"http://[2001:db8::2]:631/printers/Mono"));
}

TEST_F(PrinterInstallTest, PrinterWithoutItsDriverIsNotMade)
{
    InstallJob job;
    job.DriverName = u"Not Installed";
    job.PrinterName = u"Orphan";
    job.ConnectionKind = kExistingPort;
    job.PortName = u"LPT1:";
    // A driver the spooler lacks makes AddPrinterW fail with the spooler's error.
    EXPECT_EQ(Install(job, ServerRecord{}, {}), ERROR_UNKNOWN_PRINTER_DRIVER);
    // AddPrinterW failing while reporting ERROR_SUCCESS must still give a non-zero code.
    winsim::FailCall("AddPrinterW", ERROR_SUCCESS);
    job.DriverName = kDriver;
    EXPECT_NE(Install(job, ServerRecord{}, {}), 0u);
    EXPECT_THAT(Printers(), IsEmpty());
}

TEST_F(PrinterInstallTest, ColourProfilesFromWindowsClass2On)
{
    std::u16string color;
    winsim::SpoolerFolderPath(winsim::SpoolerFolder::Color, nullptr, &color);
    std::filesystem::create_directories(winsim::HostPathFromWindows(color));
    // Only vessa.icc exists in the colour folder; missing.icc has no file.
    std::ofstream(winsim::HostPathFromWindows(color + u"\\vessa.icc")) << "icc";
    InstallJob job;
    job.DriverName = kDriver;
    job.PrinterName = u"Colour";
    job.ConnectionKind = kExistingPort;
    job.PortName = u"LPT1:";
    SetLastError(1234);
    // The missing profile does not fail the install, and only vessa.icc is associated.
    ASSERT_EQ(Install(job, ServerRecord{}, {u"vessa.icc", u"missing.icc"}), 0u);
    std::vector<winsim::SpoolerColorAssociation> associations;
    winsim::SpoolerColorAssociations(&associations);
    ASSERT_EQ(associations.size(), 1u);
    EXPECT_EQ(associations[0].printer, u"Colour");

    SetLastError(1234);
    AssociateColorProfiles({u"missing.icc"}, u"Colour");
    // A failed association leaves the thread's last error untouched.
    EXPECT_EQ(GetLastError(), 1234u);

    // Class 1 associates nothing, so the count stays at one.
    SetWindowsVersion(4, 0);
    job.PrinterName = u"Old";
    ASSERT_EQ(Install(job, ServerRecord{}, {u"vessa.icc"}), 0u);
    winsim::SpoolerColorAssociations(&associations);
    EXPECT_EQ(associations.size(), 1u);
}

TEST_F(PrinterInstallTest, UncNames)
{
    // Blanks around both parts are trimmed. "\\\queue" has an empty server and fails, as does a
    // text with a single leading backslash.
    struct Case {
        const char16_t* text;
        bool ok;
        const char16_t* server;
        const char16_t* queue;
    } cases[] = {
        {u"\\\\server\\queue", true, u"server", u"queue"},
        {u"\\\\ server \\ queue ", true, u"server", u"queue"},
        {u"\\\\server", true, u"server", u"\\\\server"},
        {u"\\\\server\\", false, u"", u""},
        {u"\\\\", false, u"", u""},
        {u"\\\\\\queue", false, u"", u""},
        {u"\\server\\queue", false, u"", u""},
        {u"server", false, u"", u""},
    };
    for (const Case& c : cases) {
        std::u16string server, queue;
        // The outputs start empty, and a false result leaves them that way.
        EXPECT_EQ(SplitUncPath(c.text, &server, &queue), c.ok) << std::string(c.text, c.text + 2);
        EXPECT_EQ(server, c.server);
        EXPECT_EQ(queue, c.queue);
    }
}

TEST_F(PrinterInstallTest, PortServerAddresses)
{
    // On the standard TCP/IP monitor, IP_host has a host name and an address, IP_only only an
    // address, and lpr:blank neither.
    ASSERT_EQ(
        winsim::SpoolerAddPort({u"IP_host", winsim::kTcpPortMonitor, u"", u"tcp.example", u"192.0.2.1", u"", 9100}),
        0u);
    ASSERT_EQ(winsim::SpoolerAddPort({u"IP_only", winsim::kTcpPortMonitor, u"", u"", u"192.0.2.2", u"", 9100}), 0u);
    ASSERT_EQ(winsim::SpoolerAddPort({u"lpr:blank", winsim::kTcpPortMonitor, u"", u"", u"", u"", 515}), 0u);
    struct Case {
        const char16_t* port;
        PortServerKind kind;
        const char16_t* address;
    } cases[] = {
        {u"  \\\\server\\queue ", kPortUncName, u"server"},
        {u"IP_host", kPortTcpOrLpr, u"tcp.example"},
        {u"IP_only", kPortTcpOrLpr, u"192.0.2.2"},
        {u"lpr:blank", kPortTcpOrLpr, u"blank"},
        {u"ipp://[2001:db8::7]:631/printers/q", kPortInternetUrl, u"2001:db8::7"},
        {u"HTTP://printhost:8080/printers/q", kPortInternetUrl, u"printhost"},
        {u"http://[2001:db8::7/x", kPortNamesNoServer, u""},
        {u"LPR://lprhost/queue", kPortTcpOrLpr, u"lprhost"},
        {u"http:///queue", kPortNamesNoServer, u""},
        {u"LPT1:", kPortNamesNoServer, u""},
        {u"\\\\", kPortNamesNoServer, u""},
        {u"   ", kPortNamesNoServer, u""},
    };
    for (const Case& c : cases) {
        // Starts as "old" to show that a port without a server clears the address.
        std::u16string address = u"old";
        EXPECT_EQ(GetPortServerAddress(c.port, &address), c.kind) << std::string(c.port, c.port + 3);
        EXPECT_EQ(address, c.address);
    }
    // Every XcvPort handle opened during the cases was closed again.
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 0u);
}

}  // namespace
