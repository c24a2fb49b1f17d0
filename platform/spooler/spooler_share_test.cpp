// The spooler kept in a folder: shared by processes, and safe against a
// damaged or half-written state.
#include "spooler/winspool.h"

#include "spooler/spooler_store.h"
#include "spooler/spooler_test_support.h"
#include "win32/bounded_wait_test_support.h"
#include "win32/cost_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace winsim {
namespace {

using ::testing::ElementsAre;

class SpoolerFolderTest : public ::testing::Test, protected SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(StoreKind::InFolder);
        SpoolerPrinter printer;
        printer.name = u"Shared Printer";
        printer.driverName = u"Vessa PS Driver";
        printer.ports = {u"LPT1:"};
        ASSERT_EQ(SpoolerAddPrinter(printer), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        if (defaultStateLimit_) SetSpoolerStateLimit(*defaultStateLimit_);
        StopSpooler();
    }

    // A small limit of the state file for this test alone: TearDown puts
    // the default back, also after a failed assertion.
    void LowerStateLimit(size_t bytes)
    {
        const size_t previous = SetSpoolerStateLimit(bytes);
        if (!defaultStateLimit_) defaultStateLimit_ = previous;
    }

    std::string StatePath() const { return folder() + "/spooler.state"; }

    // The length of the whole state, as the spooler holds it now.
    static size_t HeldLength()
    {
        size_t length = 0;
        EXPECT_EQ(ReadSpoolerState([&](const SpoolerState& state) {
                      length = FormatSpoolerState(state).size();
                      return ERROR_SUCCESS;
                  }),
                  ERROR_SUCCESS);
        return length;
    }

    static HANDLE OpenShared(ACCESS_MASK access)
    {
        std::u16string name = u"Shared Printer";
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
        HANDLE handle = nullptr;
        return OpenPrinterW(name.data(), &handle, &defaults) ? handle : nullptr;
    }

    static DWORD Write(HANDLE printer, std::u16string name, std::vector<BYTE> data)
    {
        return SetPrinterDataW(printer, name.data(), REG_BINARY, data.data(), static_cast<DWORD>(data.size()));
    }

    static std::string FileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::uintmax_t StateSize() const { return std::filesystem::file_size(StatePath()); }

    static std::vector<BYTE> Read(HANDLE printer, std::u16string name)
    {
        DWORD needed = 0;
        if (GetPrinterDataW(printer, name.data(), nullptr, nullptr, 0, &needed) != ERROR_MORE_DATA) return {};
        std::vector<BYTE> data(needed);
        if (GetPrinterDataW(printer, name.data(), nullptr, data.data(), needed, &needed) != ERROR_SUCCESS) return {};
        return data;
    }

    // Runs `body` in a child process; its result is the child's exit code.
    static pid_t Spawn(const std::function<int()>& body)
    {
        pid_t pid = fork();
        if (pid == 0) _exit(body());
        return pid;
    }

    // -1 for a child that did not exit, or not within the tests' bound.
    static int ExitCode(pid_t pid)
    {
        int status = 0;
        if (!winsim::WaitForHostChild(pid, &status) || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

private:
    std::optional<size_t> defaultStateLimit_;
};

TEST_F(SpoolerFolderTest, ProcessesSeeEachOthersPrinterData)
{
    HANDLE parent = OpenShared(PRINTER_ALL_ACCESS);
    ASSERT_EQ(Write(parent, u"InstallableOptions", {1, 2, 3}), ERROR_SUCCESS);
    ASSERT_TRUE(ClosePrinter(parent));

    pid_t child = Spawn([] {
        HANDLE printer = OpenShared(PRINTER_ALL_ACCESS);
        if (!printer) return 10;
        if (Read(printer, u"InstallableOptions") != std::vector<BYTE>{1, 2, 3}) return 11;
        if (Write(printer, u"PScriptOffsets", {'4', '2', 0}) != ERROR_SUCCESS) return 13;
        return ClosePrinter(printer) ? 0 : 14;
    });
    ASSERT_EQ(ExitCode(child), 0);

    // Opened after the other process wrote: the value is there.
    HANDLE later = OpenShared(PRINTER_ACCESS_USE);
    EXPECT_THAT(Read(later, u"PScriptOffsets"), ElementsAre('4', '2', 0));
    ClosePrinter(later);
    std::vector<SpoolerWrite> journal;
    ASSERT_EQ(SpoolerJournal(&journal), ERROR_SUCCESS);
    ASSERT_EQ(journal.size(), 1u) << "each process's journal lists its own writes";
    EXPECT_EQ(journal[0].name, u"InstallableOptions");
}

TEST_F(SpoolerFolderTest, WritersInSeveralProcessesAtOnceLoseNoValue)
{
    constexpr int kProcesses = 4;
    constexpr int kWrites = 15;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        children.push_back(Spawn([p] {
            HANDLE printer = OpenShared(PRINTER_ALL_ACCESS);
            for (int i = 0; i < kWrites; ++i) {
                std::string name = "v" + std::to_string(p) + "-" + std::to_string(i);
                if (Write(printer, std::u16string(name.begin(), name.end()), {static_cast<BYTE>(i)}) != 0) return 1;
            }
            std::vector<SpoolerWrite> journal;
            return SpoolerJournal(&journal) == ERROR_SUCCESS && journal.size() == static_cast<size_t>(kWrites) ? 0 : 2;
        }));
    }
    for (pid_t child : children) EXPECT_EQ(ExitCode(child), 0);
    std::vector<SpoolerValue> values;
    ASSERT_EQ(SpoolerGetPrinterData(u"Shared Printer", &values), ERROR_SUCCESS);
    EXPECT_EQ(values.size(), static_cast<size_t>(kProcesses * kWrites));
}

TEST_F(SpoolerFolderTest, DamagedStateIsAClearErrorUntilReset)
{
    std::string good;
    {
        std::ifstream in(StatePath(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_NE(good.find("printer "), std::string::npos);
    const std::string damaged[] = {good.substr(0, good.find("\nend\n") / 2), "garbage", std::string("\0\0\0", 3),
                                   good + "printer 0041\nend\n",
                                   // One printer named twice: a writer and a reader could each take another.
                                   "winsim-spooler 1\nprinter 0050 - 0 0\nprinter 0070 - 0 0\nend\n",
                                   // The same after a line that only a block of changes holds, which
                                   // the next change's "set" would have left unreadable.
                                   "winsim-spooler 1\nclear printers\nprinter 0041 - 0 0\nprinter 0061 - 0 0\nend\n",
                                   good + "clear printers\nprinter 0041 - 0 0\nprinter 0061 - 0 0\nend\n",
                                   good + "form 0046 0 1 2 3 4 5 6\nvalue 0041 0042 3 00\nend\n"};
    for (const std::string& content : damaged) {
        std::ofstream(StatePath(), std::ios::binary | std::ios::trunc) << content;
        HANDLE handle = reinterpret_cast<HANDLE>(1);
        std::u16string name = u"Shared Printer";
        EXPECT_FALSE(OpenPrinterW(name.data(), &handle, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_BADDB);
        EXPECT_EQ(DeviceCapabilitiesW(u"Shared Printer", u"", 6, nullptr, nullptr), -1);
        EXPECT_EQ(GetLastError(), ERROR_BADDB);
        std::vector<SpoolerValue> values;
        EXPECT_EQ(SpoolerGetPrinterData(u"Shared Printer", &values), ERROR_BADDB);
        EXPECT_EQ(SpoolerAddForm({u"Banner", FORM_USER, {100000, 400000}, {}}), ERROR_BADDB);
        // A change never writes over what it could not read.
        std::ifstream in(StatePath(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
    }

    ASSERT_EQ(SpoolerReset(), ERROR_SUCCESS);
    DWORD needed = 0, returned = 0;
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    EXPECT_EQ(returned, 0u);
}

// What a writer that stopped within a change leaves at the file's end is
// not read, and the next change writes over it.
TEST_F(SpoolerFolderTest, ChangeCutByAStoppedWriterIsNotRead)
{
    HANDLE handle = OpenShared(PRINTER_ALL_ACCESS);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(Write(handle, u"kept", {1}), ERROR_SUCCESS);
    ClosePrinter(handle);
    std::ofstream(StatePath(), std::ios::binary | std::ios::app) << "printer 0041 - 0 0\nvalue 00";

    pid_t child = Spawn([] {
        HANDLE printer = OpenShared(PRINTER_ALL_ACCESS);
        if (!printer || Read(printer, u"kept") != std::vector<BYTE>{1}) return 10;
        if (Write(printer, u"after", {2}) != ERROR_SUCCESS) return 11;
        return ClosePrinter(printer) ? 0 : 12;
    });
    ASSERT_EQ(ExitCode(child), 0);
    std::vector<SpoolerPrinter> printers;
    ASSERT_EQ(SpoolerPrinters(&printers), ERROR_SUCCESS);
    ASSERT_EQ(printers.size(), 1u);
    handle = OpenShared(PRINTER_ACCESS_USE);
    EXPECT_THAT(Read(handle, u"after"), ElementsAre(2));
    ClosePrinter(handle);
}

// The bytes this process has read and written through the system so far.
struct IoBytes {
    std::uintmax_t read = 0;
    std::uintmax_t written = 0;
};

IoBytes ProcessIo()
{
    IoBytes bytes;
    std::ifstream in("/proc/self/io");
    for (std::string name; in >> name;) {
        std::uintmax_t value = 0;
        in >> value;
        if (name == "rchar:") bytes.read = value;
        if (name == "wchar:") bytes.written = value;
    }
    EXPECT_GT(bytes.read, 0u) << "no /proc/self/io";
    return bytes;
}

// Each change is written as what it changed, and the next one reads only
// what others changed since: three thousand printers with their ports and
// data cost bytes in proportion to the state they make.  A whole state
// written and read again on every change cost them in proportion to its
// square (a minute).
TEST_F(SpoolerFolderTest, ManyPrintersCostWhatTheyChange)
{
    constexpr int kPrinters = 3000;
    const IoBytes before = ProcessIo();
    for (int i = 0; i < kPrinters; ++i) {
        std::string n = std::to_string(i);
        std::u16string name = u"Queue " + std::u16string(n.begin(), n.end());
        std::u16string port = u"\\\\server\\" + name;
        std::u16string monitor = kLocalPortMonitor;
        PORT_INFO_1W portInfo{port.data()};
        ASSERT_TRUE(AddPortExW(nullptr, 1, reinterpret_cast<LPBYTE>(&portInfo), monitor.data()));
        ASSERT_EQ(SpoolerAddPrinter(SpoolerPrinter{name, u"Vessa PS Driver", {port}}), ERROR_SUCCESS);
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer, &defaults));
        ASSERT_EQ(Write(printer, u"InstallableOptions", {1, 2, 3}), ERROR_SUCCESS);
        ClosePrinter(printer);
    }
    const IoBytes after = ProcessIo();
    EXPECT_LT(after.written - before.written, 10 * StateSize());
    EXPECT_LT(after.read - before.read, 10 * StateSize());
    pid_t child = Spawn([] {
        std::vector<SpoolerPrinter> printers;
        return SpoolerPrinters(&printers) == ERROR_SUCCESS && printers.size() == kPrinters + 1 ? 0 : 1;
    });
    EXPECT_EQ(ExitCode(child), 0);
}

// A write costs what it changes, not what the state holds beside it: a
// value written again and again to a printer beside another of sixteen
// times as many values costs about what it does beside the fewer, where
// measuring the whole state on every write (to tell when to write it whole
// again) made each write cost in proportion to the state.  Each run takes
// the state from its folder once.
TEST_F(SpoolerFolderTest, WritesCostWhatTheyChangeNotWhatTheStateHolds)
{
    constexpr size_t kValues = 1000;
    constexpr int kWrites = 1000;
    // A folder of its own whose state holds the fixture's printer and one
    // of that many values.
    const auto folderBeside = [this](const char* name, size_t values) {
        const std::string path = folder() + "/" + name;
        SpoolerState state;
        state.printers.Add(SpoolerPrinter{u"Shared Printer", u"Vessa PS Driver", {u"LPT1:"}});
        state.printers.Add(SpoolerPrinter{u"Many Values", u"Vessa PS Driver", {u"LPT1:"}});
        for (size_t i = 0; i < values; ++i) {
            const std::string n = "Value " + std::to_string(i);
            state.printers.Change(1).values().push_back(
                SpoolerValue{kPrinterDriverDataKey, std::u16string(n.begin(), n.end()), REG_BINARY, {1, 2, 3, 4}});
        }
        std::filesystem::create_directory(path);
        std::ofstream(path + "/spooler.state", std::ios::binary) << FormatSpoolerState(state);
        return path;
    };
    BYTE run = 0;
    const auto writes = [&run](const std::string& path) {
        return [&run, path] {
            SetSimulatedSpoolerDir(path);
            ++run;
            for (int i = 0; i < kWrites; ++i) {
                const std::vector<BYTE> data{run, static_cast<BYTE>(i), static_cast<BYTE>(i >> 8)};
                ASSERT_EQ(
                    SpoolerSetPrinterData(u"Shared Printer", {kPrinterDriverDataKey, u"Written", REG_BINARY, data}),
                    ERROR_SUCCESS);
            }
        };
    };
    const std::string small = folderBeside("small", kValues);
    const std::string large = folderBeside("large", kCostSizeRatio * kValues);
    EXPECT_TRUE(CostsLessThan(kCostGrowthBound, writes(large), writes(small)));
    SetSimulatedSpoolerDir(folder());
}

TEST_F(SpoolerFolderTest, StateThatIsNoFileIsAClearError)
{
    ASSERT_EQ(unlink(StatePath().c_str()), 0);
    ASSERT_EQ(mkdir(StatePath().c_str(), 0777), 0);
    DWORD needed = 0, returned = 0;
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_BADDB);
    ASSERT_EQ(rmdir(StatePath().c_str()), 0);
}

TEST_F(SpoolerFolderTest, HalfWrittenTemporaryFileIsNeverRead)
{
    // What a writer that died before its rename leaves behind.
    std::ofstream(folder() + "/spooler.state.tmp", std::ios::binary) << "winsim-spooler 1\nprinter 00";
    HANDLE handle = OpenShared(PRINTER_ALL_ACCESS);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(Write(handle, u"v", {7}), ERROR_SUCCESS);
    EXPECT_THAT(Read(handle, u"v"), ElementsAre(7));
    ClosePrinter(handle);
}

TEST_F(SpoolerFolderTest, FolderIsMadeOnFirstUseAndAnUnusablePathIsAnError)
{
    std::string sub = folder() + "/later";
    SetSimulatedSpoolerDir(sub);
    DWORD needed = 0, returned = 0;
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned)) << "nothing stored yet";
    EXPECT_EQ(SpoolerAddForm({u"Banner", FORM_USER, {100000, 400000}, {}}), ERROR_SUCCESS);
    EXPECT_EQ(access((sub + "/spooler.state").c_str(), F_OK), 0);

    std::string underFile = StatePath() + "/inside";
    SetSimulatedSpoolerDir(underFile);
    EXPECT_EQ(SpoolerAddForm({u"Banner", FORM_USER, {100000, 400000}, {}}), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    SetSimulatedSpoolerDir(folder());
}

TEST_F(SpoolerFolderTest, InProcessStateIsApartFromTheFolder)
{
    SetSimulatedSpoolerDir("");
    DWORD needed = 0, returned = 0;
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    EXPECT_EQ(returned, 0u);
    SetSimulatedSpoolerDir(folder());
    std::vector<BYTE> buffer(needed = 256);
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &returned));
    EXPECT_EQ(returned, 1u);
}

// Twenty printers with their layout description (186 KB of values in
// all), and the driver replaced again and again, each time by a program of
// its own, as the setup wizard does: each printer's description is set
// again to the same bytes, and its fingerprint to new ones.  The file stays
// within a small factor of the state, however often.
TEST_F(SpoolerFolderTest, DriverReplacementsKeepTheFileNearTheState)
{
    constexpr int kPrinters = 20;
    constexpr int kReplacements = 20;
    SpoolerDriver driver;
    driver.name = u"Vessa PS Driver";
    driver.dependentFiles = {u"C:\\drv\\vessa_ui.dll"};
    const std::vector<BYTE> description(7300, 0x5A);
    auto replace = [&](int run) {
        if (SpoolerAddDriver(driver) != ERROR_SUCCESS) return 1;
        for (int i = 0; i < kPrinters; ++i) {
            std::string n = "Printer " + std::to_string(i);
            std::u16string name(n.begin(), n.end());
            if (run == 0 && SpoolerAddPrinter(SpoolerPrinter{name, driver.name, {u"LPT1:"}}) != ERROR_SUCCESS) return 2;
            PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
            HANDLE printer = nullptr;
            if (!OpenPrinterW(name.data(), &printer, &defaults)) return 3;
            if (Write(printer, u"CoreDataDescription.AB12", description) != ERROR_SUCCESS ||
                Write(printer, u"CoreDataFingerprint", std::vector<BYTE>(2000, static_cast<BYTE>(run))) !=
                    ERROR_SUCCESS) {
                return 4;
            }
            ClosePrinter(printer);
        }
        return 0;
    };
    ASSERT_EQ(replace(0), 0);
    for (int run = 1; run <= kReplacements; ++run) {
        ASSERT_EQ(ExitCode(Spawn([&] {
                      // A program of its own, which has read nothing yet: the
                      // store knows the folder by another name.
                      SetSimulatedSpoolerDir(folder() + "/.");
                      return replace(run);
                  })),
                  0);
        size_t whole = 0;
        ASSERT_EQ(ReadSpoolerState([&](const SpoolerState& state) {
                      whole = FormatSpoolerState(state).size();
                      return ERROR_SUCCESS;
                  }),
                  ERROR_SUCCESS);
        EXPECT_LT(StateSize(), 3 * whole) << "after " << run << " replacements";
    }
    EXPECT_LT(StateSize(), 3u * 1024 * 1024);
}

// A change that would carry the file past its limit is refused as Windows
// refuses a registry beyond its quota; the state stays readable, by this
// process and others, and takes changes again once there is room.
TEST_F(SpoolerFolderTest, ChangeBeyondTheLimitIsRefusedAndTheStateStaysReadable)
{
    constexpr size_t kLimit = 256 * 1024;
    LowerStateLimit(kLimit);
    DWORD error = ERROR_SUCCESS;
    size_t added = 0;
    bool valueRefused = false;
    while (error == ERROR_SUCCESS && added < 100) {
        std::string n = "Queue " + std::to_string(added);
        std::u16string name(n.begin(), n.end());
        error = SpoolerAddPrinter(SpoolerPrinter{name, u"Vessa PS Driver", {u"LPT1:"}});
        if (error != ERROR_SUCCESS) break;
        ++added;
        error = SpoolerSetPrinterData(name, {kPrinterDriverDataKey, u"Data", REG_BINARY, std::vector<BYTE>(6000, 1)});
        valueRefused = error != ERROR_SUCCESS;
        EXPECT_LE(StateSize(), kLimit);
    }
    EXPECT_EQ(error, ERROR_REGISTRY_QUOTA_LIMIT);
    EXPECT_GT(added, 10u);
    std::vector<SpoolerPrinter> kept;
    ASSERT_EQ(SpoolerPrinters(&kept), ERROR_SUCCESS);
    EXPECT_EQ(kept.size(), added + 1);  // and the fixture's own
    pid_t child = Spawn([&] {
        std::vector<SpoolerPrinter> seen;
        return SpoolerPrinters(&seen) == ERROR_SUCCESS && seen.size() == kept.size() ? 0 : 1;
    });
    EXPECT_EQ(ExitCode(child), 0);
    std::vector<SpoolerValue> values;
    ASSERT_EQ(SpoolerGetPrinterData(kept.back().name, &values), ERROR_SUCCESS);
    EXPECT_EQ(values.empty(), valueRefused);

    EXPECT_EQ(SpoolerRemovePrinter(kept[1].name), ERROR_SUCCESS);
    EXPECT_EQ(SpoolerAddForm({u"Banner", FORM_USER, {100000, 400000}, {}}), ERROR_SUCCESS);
}

// The file follows what the state holds now: once a large value is
// removed, the next change writes the state whole again, so that every
// program reads what the state is, not what it once was; at the limit too,
// where the printer that holds the most is removed.
TEST_F(SpoolerFolderTest, FileShrinksWithTheState)
{
    constexpr size_t kLarge = 8 * 1024 * 1024;
    const std::u16string printer = u"Shared Printer";
    ASSERT_EQ(
        SpoolerSetPrinterData(printer, {kPrinterDriverDataKey, u"Large", REG_BINARY, std::vector<BYTE>(kLarge, 1)}),
        ERROR_SUCCESS);
    EXPECT_GT(StateSize(), 2 * kLarge);
    ASSERT_EQ(SpoolerDeletePrinterData(printer, kPrinterDriverDataKey, u"Large"), ERROR_SUCCESS);
    for (BYTE i = 0; i < 10; ++i) {
        std::u16string name = u"Small ";
        name.push_back(static_cast<char16_t>(u'0' + i));
        ASSERT_EQ(SpoolerSetPrinterData(printer, {kPrinterDriverDataKey, name, REG_BINARY, {i}}), ERROR_SUCCESS);
    }
    // Within twice what it holds and the changes the store appends at least.
    EXPECT_LT(StateSize(), 2 * HeldLength() + 64 * 1024);

    constexpr size_t kLimit = 1024 * 1024;
    LowerStateLimit(kLimit);
    ASSERT_EQ(SpoolerAddPrinter(SpoolerPrinter{u"Full", u"Vessa PS Driver", {u"LPT1:"}}), ERROR_SUCCESS);
    DWORD error = ERROR_SUCCESS;
    for (char16_t i = u'a'; error == ERROR_SUCCESS && i <= u'z'; ++i) {
        error = SpoolerSetPrinterData(
            u"Full", {kPrinterDriverDataKey, std::u16string(1, i), REG_BINARY, std::vector<BYTE>(kLimit / 16, 2)});
    }
    ASSERT_EQ(error, ERROR_REGISTRY_QUOTA_LIMIT);
    EXPECT_GT(StateSize(), kLimit / 2);
    ASSERT_EQ(SpoolerRemovePrinter(u"Full"), ERROR_SUCCESS);
    EXPECT_LT(StateSize(), 2 * HeldLength() + 64 * 1024);
}

// A state of one printer whose ports are 32 million empty names (64 MiB of
// " -") is refused as damaged in about the room its text takes, where its
// names once took 32 times that.
TEST_F(SpoolerFolderTest, StateOfEmptyNamesIsRefusedInBoundedMemory)
{
    constexpr size_t kLength = 64 * 1024 * 1024;
    {
        std::string ports(kLength, '-');
        for (size_t i = 0; i < kLength; i += 2) ports[i] = ' ';
        std::ofstream(StatePath(), std::ios::binary | std::ios::trunc)
            << "winsim-spooler 1\nprinter 0041 - 0 0" << ports << "\nend\n";
    }
    MemoryPeak peak;
    std::vector<SpoolerPrinter> printers;
    EXPECT_EQ(SpoolerPrinters(&printers), ERROR_BADDB);
    if (peak.RiseInKiB() < 0) GTEST_SKIP() << "no high-water mark of memory to read";
    EXPECT_LT(peak.RiseInKiB() * 1024, static_cast<long long>(2 * kLength));
}

// A link planted where the store keeps its files is never written
// through: the temporary file is made anew, and a link in place of the
// lock or the state is an error.
TEST_F(SpoolerFolderTest, PlantedLinksAreNotFollowed)
{
    const std::string outside = folder() + "-outside";
    ASSERT_TRUE(std::filesystem::create_directory(outside));
    std::ofstream(outside + "/target") << "outside";
    std::filesystem::create_symlink(outside + "/target", folder() + "/spooler.state.tmp");
    EXPECT_EQ(SpoolerReset(), ERROR_SUCCESS) << "a reset writes the state whole";
    EXPECT_EQ(FileText(outside + "/target"), "outside");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(StatePath())));
    EXPECT_EQ(SpoolerAddForm({u"Banner", FORM_USER, {100000, 400000}, {}}), ERROR_SUCCESS);

    ASSERT_EQ(unlink((folder() + "/spooler.lock").c_str()), 0);
    std::filesystem::create_symlink(outside + "/lock", folder() + "/spooler.lock");
    EXPECT_EQ(SpoolerAddForm({u"Poster", FORM_USER, {500000, 700000}, {}}), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(std::filesystem::exists(outside + "/lock"));
    ASSERT_EQ(unlink((folder() + "/spooler.lock").c_str()), 0);

    std::filesystem::rename(StatePath(), outside + "/state");
    std::filesystem::create_symlink(outside + "/state", StatePath());
    const std::string stored = FileText(outside + "/state");
    std::vector<SpoolerPrinter> printers;
    EXPECT_EQ(SpoolerPrinters(&printers), ERROR_BADDB);
    EXPECT_EQ(SpoolerAddForm({u"Poster", FORM_USER, {500000, 700000}, {}}), ERROR_BADDB);
    EXPECT_EQ(FileText(outside + "/state"), stored);
    std::filesystem::remove_all(outside);
}

#ifndef NDEBUG
// Every change is checked against the block that records it: one that the
// block cannot tell (an edit in place behind ChangePrinter's back, a port
// edited in place, a printer removed and another added) is caught, and so
// is a printer given another name in place, which its name would no longer
// find.
TEST_F(SpoolerFolderTest, ChangeNotRecordedIsCaught)
{
    using Change = DWORD (*)(SpoolerState&);
    const Change changes[] = {
        [](SpoolerState& s) {
            SpoolerPrinter portless = s.printers[0].Printer();
            portless.ports.clear();
            s.printers.Change(0) = portless;
            return ERROR_SUCCESS;
        },
        [](SpoolerState& s) {
            SpoolerPort port = s.ports[0].Port();
            port.portNumber = 515;
            s.ports[0] = port;
            return ERROR_SUCCESS;
        },
        [](SpoolerState& s) {
            s.printers.Remove(0);
            s.printers.Add(SpoolerPrinter{u"Other", u"Vessa PS Driver", {}});
            return ERROR_SUCCESS;
        },
        [](SpoolerState& s) {
            s.forms.clear();
            return ERROR_INVALID_PARAMETER;  // a failed change that changed something
        },
    };
    ASSERT_EQ(SpoolerAddPort({u"IP_host", kTcpPortMonitor, u"", u"host", u"192.0.2.1", u"", 9100}), ERROR_SUCCESS);
    ASSERT_EQ(SpoolerAddForm({u"Banner", FORM_USER, {100000, 400000}, {}}), ERROR_SUCCESS);
    for (Change change : changes) {
        EXPECT_DEATH(UpdateSpoolerState(change), "not what its block of changes says");
    }
    // A new name may fall by chance on the index's place of the old one
    // (one in sixteen here, the hashes seeded afresh in each process), where
    // the printer is still found by it: renamed again and again, it is not.
    EXPECT_DEATH(
        {
            std::u16string name = u"Shared Printer";
            for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
                const std::u16string renamed = std::u16string(u"Renamed ") + letter;
                UpdateSpoolerState([&](SpoolerState& s) {
                    *ChangePrinter(s, name) = PrinterRecord(SpoolerPrinter{renamed, u"Vessa PS Driver", {}});
                    return DWORD{ERROR_SUCCESS};
                });
                name = renamed;
            }
        },
        "not what its block of changes says");
}
#endif

}  // namespace
}  // namespace winsim
