// Fixtures shared by the spooler's tests: a spooler emptied before and
// after each test, in the process or in a fresh folder of its own.
#pragma once

#include "spooler/spooler_control.h"
#include "win32/faults.h"
#include "win32/paths.h"
#include "win32/simulation.h"
#include "win32/handles.h"
#include "win32/wow64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace winsim {

// How far the memory in use rose above what it was when the mark was set
// (Linux's high-water mark, reset); -1 where the system keeps none.
class MemoryPeak {
public:
    MemoryPeak() { m_start = Reset() ? Read("VmRSS:") : -1; }
    long long RiseInKiB() const { return m_start < 0 ? -1 : Read("VmHWM:") - m_start; }

private:
    static bool Reset() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }
    static long long Read(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.compare(0, field.size(), field) == 0) return std::stoll(line.substr(field.size()));
        }
        return -1;
    }
    long long m_start;
};

enum class StoreKind { InProcess, InFolder };

inline void PrintTo(StoreKind kind, std::ostream* out)
{
    *out << (kind == StoreKind::InProcess ? "InProcess" : "InFolder");
}

inline std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info)
{
    return info.param == StoreKind::InProcess ? "InProcess" : "InFolder";
}

// A module of the other word size, or another machine's, as far as a check
// of its kind reads it: the start of an ELF header (class, little-endian,
// shared object, machine) and nothing that could be loaded.
enum class ElfKind { I386, X86_64, Aarch64 };

inline void WriteElfHeader(const std::filesystem::path& path, ElfKind kind)
{
    const bool wide = kind != ElfKind::I386;
    const unsigned char machine = kind == ElfKind::I386 ? 3 : kind == ElfKind::X86_64 ? 62 : 183;
    std::string header(wide ? 64 : 52, '\0');
    header.replace(0, 4,
                   "\x7f"
                   "ELF");
    header[4] = wide ? 2 : 1;  // EI_CLASS
    header[5] = 1;             // EI_DATA, little-endian
    header[6] = 1;             // EI_VERSION
    header[16] = 3;            // e_type ET_DYN
    header[18] = static_cast<char>(machine);
    header[20] = 1;  // e_version
    std::ofstream(path, std::ios::binary) << header;
}

// A 32-bit test under WOW64 adds printers of a 64-bit system, which take
// the 64-bit versions of their drivers: a test whose printers take its own
// modules needs a 32-bit system, which ctest gives the 32-bit tests
// (setarch i686, or the emulator) where the kernel permits.
inline bool RunsUnderWow64()
{
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}
constexpr char kNeedsA32BitSystem[] =
    "its printers take this 32-bit test's modules, which a 64-bit system's printers cannot: it needs a 32-bit "
    "system (setarch i686, refused here)";

class SpoolerFixture {
protected:
    void StartSpooler(StoreKind kind)
    {
        SetSimulatedSpoolerDir("");
        if (kind == StoreKind::InFolder) {
            std::string pattern = (std::filesystem::temp_directory_path() / "winsim-spooler-XXXXXX").string();
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            m_folder = pattern;
            SetSimulatedSpoolerDir(m_folder);
        }
        ASSERT_EQ(SpoolerReset(), ERROR_SUCCESS);
    }

    void StopSpooler()
    {
        ResetFaults();
        SpoolerReset();
        SetSimulatedSpoolerDir("");
        SpoolerReset();
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }

    const std::string& folder() const { return m_folder; }

    // The spooler's driver folder of this machine, made: where a test puts
    // the files of a driver it registers, as an installation does, since
    // the spooler names no driver file elsewhere.  It lies in the spooler's
    // folder (an in-process spooler's lies under the system directory, which
    // a test must first set to a folder of its own).
    static std::filesystem::path DriverFolder()
    {
        std::u16string drivers;
        EXPECT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, nullptr, &drivers));
        const std::filesystem::path folder = HostPathFromWindows(drivers);
        std::filesystem::create_directories(folder);
        return folder;
    }

private:
    std::string m_folder;
};

}  // namespace winsim
