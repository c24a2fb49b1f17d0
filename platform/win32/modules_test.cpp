/*
 * Tests module loading against two kinds of module: virtual system modules, and a file module at
 * WINSIM_TEST_MODULE whose exports report how often its DllMain ran and with which instance. Loads
 * by name or by path share one handle and one reference count, and the module is detached only
 * when the last reference is freed. GetProcAddress finds only a module's own exports, reading them
 * at call time. Removals and replacements made by a test last until ResetSystemModules, which
 * TearDown calls after every test. Further tests cover reading the machine from a module's header
 * and the program's own module.
 */
#include "spooler/spooler_test_support.h"
#include "win32/errors.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ModulesTest : public ::testing::Test {
protected:
    // Without this reset, a module or export removed or replaced in one test would stay that way
    // for every later test in the run.
    void TearDown() override { winsim::ResetSystemModules(); }

    // LoadLibraryW takes a Windows path, so the host path given by the build gets backslashes,
    // e.g. "/a/b.dll" becomes "\a\b.dll".
    static std::u16string TestModulePath() { return winsim::WindowsPathFromHost(WINSIM_TEST_MODULE); }

    template <typename F>
    static F Proc(HMODULE module, const char* name)
    {
        // FARPROC is void (*)(), so the export must be cast to its real type before it can be
        // called.
        return reinterpret_cast<F>(GetProcAddress(module, name));
    }
};

TEST_F(ModulesTest, SystemModulesLoadByNameOrFromTheirFolder)
{
    WCHAR dir[MAX_PATH];
    // n excludes the terminator, so std::u16string(dir, n) is exactly the directory.
    UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::u16string full = std::u16string(dir, n) + u"\\KERNEL32.DLL";

    // One load is by bare name in lower case and the other by full path in upper case; both must
    // yield one module with two references.
    HMODULE byName = LoadLibraryW(u"kernel32");  // ".dll" is implied
    HMODULE byPath = LoadLibraryExW(full.c_str(), nullptr, 0);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byPath, byName);
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 2);
    EXPECT_EQ(GetModuleHandleW(u"KERNEL32.dll"), byName);

    WCHAR name[MAX_PATH];
    DWORD len = GetModuleFileNameW(byName, name, MAX_PATH);
    // The reported name is lower case whatever case the load used.
    EXPECT_EQ(std::u16string(name, len), u"C:\\Windows\\System32\\kernel32.dll");

    // The export is this library's own GetVersionExW. GetVersionExA is not registered, so looking
    // it up fails.
    auto getVersion = Proc<BOOL (*)(LPOSVERSIONINFOW)>(byName, "GetVersionExW");
    EXPECT_EQ(getVersion, &GetVersionExW);
    EXPECT_EQ(GetProcAddress(byName, "GetVersionExA"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

    EXPECT_TRUE(FreeLibrary(byName));
    EXPECT_TRUE(FreeLibrary(byPath));
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);
    // After two loads and two frees the count is 0, so a third free fails and the stale handle
    // resolves nothing.
    EXPECT_FALSE(FreeLibrary(byName));  // no longer loaded
    EXPECT_EQ(GetProcAddress(byName, "GetVersionExW"), nullptr);

    // The system folder holds only the system's modules.
    EXPECT_EQ(LoadLibraryW((std::u16string(dir, n) + u"\\nothere.dll").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    // Only flags 0 are accepted, so flags 2 is refused as a parameter error rather than treated as
    // a missing module.
    EXPECT_EQ(LoadLibraryExW(u"kernel32.dll", nullptr, 2), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ModulesTest, TestsRemoveModulesAndExportsOrReplaceExports)
{
    winsim::RemoveSystemModule(u"advapi32.dll");
    // The removal holds whatever case the loaded name uses.
    EXPECT_EQ(LoadLibraryW(u"Advapi32.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

    winsim::RemoveSystemExport(u"kernel32.dll", "GetVersionExW");
    HMODULE kernel = LoadLibraryW(u"kernel32.dll");
    EXPECT_EQ(GetProcAddress(kernel, "GetVersionExW"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

    static int marker;
    // The reset first brings back the export removed above. The replacement is then seen through
    // the already loaded handle, since lookups read the registrations at call time.
    winsim::ResetSystemModules();
    winsim::ReplaceSystemExport(u"kernel32.dll", "GetVersionExW", &marker);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(kernel, "GetVersionExW")), &marker);
    // A second reset undoes the replacement, giving back the library's own function.
    winsim::ResetSystemModules();
    EXPECT_EQ(Proc<BOOL (*)(LPOSVERSIONINFOW)>(kernel, "GetVersionExW"), &GetVersionExW);
    FreeLibrary(kernel);

    // The reset at the top of this block undid the module's removal, so it loads again.
    HMODULE advapi = LoadLibraryW(u"Advapi32.dll");
    EXPECT_NE(advapi, nullptr);
    FreeLibrary(advapi);
}

TEST_F(ModulesTest, DirectoryQueriesReportTheSizeNeeded)
{
    // "C:\" is 3 characters, plus 300 'd's, gives 303.
    std::u16string longDir = u"C:\\" + std::u16string(300, u'd');
    winsim::SetSystemDirectory(longDir);
    WCHAR small[256];
    // 255 units cannot hold 303 characters and a terminator, so the call returns the needed 304.
    EXPECT_EQ(GetSystemDirectoryW(small, 255), 304u);  // 303 characters and the terminator
    std::u16string big(304, u'\0');
    // A size of 304 fits exactly, so the call returns the length 303 without the terminator.
    EXPECT_EQ(GetSystemDirectoryW(big.data(), 304), 303u);
    EXPECT_EQ(big.c_str(), longDir);

    WCHAR windows[MAX_PATH];
    // Only the system directory was changed; "C:\Windows" is 10 characters.
    EXPECT_EQ(GetWindowsDirectoryW(windows, MAX_PATH), 10u);
    EXPECT_EQ(std::u16string(windows), u"C:\\Windows");
}

TEST_F(ModulesTest, FileModuleCallsDllMainOnAttachAndDetach)
{
    std::u16string path = TestModulePath();
    HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr) << GetLastError();
    auto attaches = Proc<int (*)()>(module, "TestModuleAttaches");
    auto instance = Proc<HINSTANCE (*)()>(module, "TestModuleInstance");
    auto onDetach = Proc<void (*)(void (*)(HINSTANCE))>(module, "TestModuleOnDetach");
    ASSERT_TRUE(attaches && instance && onDetach);
    // One attach so far, and DllMain received the same handle that LoadLibraryW returned.
    EXPECT_EQ(attaches(), 1);
    EXPECT_EQ(instance(), module);

    // A second load is a reference, not a second attach.
    EXPECT_EQ(LoadLibraryW(path.c_str()), module);
    EXPECT_EQ(attaches(), 1);
    // A file module is found by its file name alone, without its directory.
    EXPECT_EQ(GetModuleHandleW(u"test_module.dll"), module);

    WCHAR name[MAX_PATH * 4];
    DWORD len = GetModuleFileNameW(module, name, MAX_PATH * 4);
    EXPECT_EQ(std::u16string(name, len), path);
    WCHAR cut[5];
    // A 5-unit buffer takes 4 characters and a terminator, and the call returns 5 with
    // ERROR_INSUFFICIENT_BUFFER.
    EXPECT_EQ(GetModuleFileNameW(module, cut, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(cut), path.substr(0, 4));

    // Exports of the module's dependencies are not its own.
    EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

    // The variable is static so that a lambda with no captures can reach it, since only such a
    // lambda converts to the function pointer the module takes.
    static HINSTANCE detached;
    detached = nullptr;
    onDetach([](HINSTANCE h) { detached = h; });
    // The first free drops one of two references, so there is no detach yet. The second free runs
    // the detach with the module's instance.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(detached, nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(detached, module);
}

TEST_F(ModulesTest, CopiesAtTwoPathsAreTwoInstances)
{
    // The folder name includes the process id, so test runs at the same time do not share a
    // folder.
    fs::path dir = fs::temp_directory_path() / ("winsim_modules_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(WINSIM_TEST_MODULE, dir / "copy.dll", fs::copy_options::overwrite_existing);
    HMODULE first = LoadLibraryW(TestModulePath().c_str());
    HMODULE second = LoadLibraryW(winsim::WindowsPathFromHost((dir / "copy.dll").string()).c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Each copy's DllMain received its own instance, showing the two are separate loads.
    EXPECT_EQ(Proc<HINSTANCE (*)()>(first, "TestModuleInstance")(), first);
    EXPECT_EQ(Proc<HINSTANCE (*)()>(second, "TestModuleInstance")(), second);
    FreeLibrary(second);
    FreeLibrary(first);
    fs::remove_all(dir);
}

TEST_F(ModulesTest, RefusedAttachOrMissingFileLoadsNothing)
{
    // The variable makes the test module's DllMain refuse the attach. It is cleared before the
    // next load so that later loads attach normally.
    setenv("WINSIM_TEST_MODULE_REFUSE", "1", 1);
    EXPECT_EQ(LoadLibraryW(TestModulePath().c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
    unsetenv("WINSIM_TEST_MODULE_REFUSE");
    // A refused attach leaves nothing loaded under the name.
    EXPECT_EQ(GetModuleHandleW(u"test_module.dll"), nullptr);

    // A missing file and a bare name that no system module has both fail as not found.
    EXPECT_EQ(LoadLibraryW(u"\\nonexistent\\folder\\x.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryW(u"notasystemmodule.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

// The machine of a module is read from its header: this process's own
// test module is of its machine; a file that is no ELF object is no module.
TEST_F(ModulesTest, ModuleMachineIsReadFromTheHeader)
{
    // 0xFFFF is no machine value listed here, so a result that is never written shows up as a
    // mismatch.
    WORD machine = 0xFFFF;
    ASSERT_TRUE(winsim::ReadModuleMachine(TestModulePath(), &machine));
    EXPECT_EQ(machine, winsim::kProcessMachine);
    const fs::path folder = fs::temp_directory_path() / ("winsim-machine-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const struct {
        winsim::ElfKind kind;
        WORD machine;
    } headers[] = {{winsim::ElfKind::I386, IMAGE_FILE_MACHINE_I386},
                   {winsim::ElfKind::X86_64, IMAGE_FILE_MACHINE_AMD64},
                   {winsim::ElfKind::Aarch64, IMAGE_FILE_MACHINE_UNKNOWN}};
    // Each header kind is written in turn to the same file; Aarch64 is none of the two known
    // machines, so it reads as unknown.
    for (const auto& header : headers) {
        winsim::WriteElfHeader(folder / "module.dll", header.kind);
        machine = 0xFFFF;
        EXPECT_TRUE(winsim::ReadModuleMachine(winsim::WindowsPathFromHost((folder / "module.dll").string()), &machine));
        EXPECT_EQ(machine, header.machine);
    }
    // Plain text, and a file holding only the ELF magic with no header after it, are both refused.
    for (const char* text : {"not a module", "\x7f"
                                             "ELF"}) {
        std::ofstream(folder / "module.dll", std::ios::binary | std::ios::trunc) << text;
        EXPECT_FALSE(winsim::ReadModuleMachine(winsim::WindowsPathFromHost((folder / "module.dll").string()), &machine))
            << text;
    }
    // A file that does not exist is no module.
    EXPECT_FALSE(winsim::ReadModuleMachine(winsim::WindowsPathFromHost((folder / "none.dll").string()), &machine));
    // A pipe under a module's name is read without waiting for a writer.
    ASSERT_EQ(mkfifo((folder / "pipe.dll").c_str(), 0600), 0);
    // The FIFO has no writer; the read must return false rather than block, or the test would
    // hang.
    EXPECT_FALSE(winsim::ReadModuleMachine(winsim::WindowsPathFromHost((folder / "pipe.dll").string()), &machine));
    fs::remove_all(folder);
}

TEST_F(ModulesTest, ProgramModule)
{
    // A null name gives the program's own module.
    HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    WCHAR name[MAX_PATH * 4];
    DWORD len = GetModuleFileNameW(nullptr, name, MAX_PATH * 4);
    std::u16string path(name, len);
    // Only the last component is compared, since the directory depends on where the tests were
    // built.
    EXPECT_EQ(path.substr(path.find_last_of(u'\\') + 1), u"platform_tests");
}

}  // namespace
