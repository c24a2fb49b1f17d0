#include "setup/wizard/program/quillan_program.h"

#include "mfc/text_front_end.h"
#include "mfc/win_app.h"
#include "setup/services/spooler_lists.h"
#include "setup/wizard/wizard_app.h"
#include "spooler/spooler_control.h"
#include "win32/command_line.h"
#include "win32/execution_level.h"
#include "win32/file_version.h"
#include "win32/messages.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/printable_text.h"
#include "win32/simulation.h"
#include "win32/standard_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The exit status of a start that Windows refused.
constexpr int kStartRefused = 4;

// The file version a Windows build stamps into the program.
constexpr DWORD kFileVersionMS = 0x00010000;  // 1.0
constexpr DWORD kFileVersionLS = 0x00010000;  // build 1

std::u16string Quoted(const std::u16string& argument)
{
    if (!argument.empty() && argument.find_first_of(u" \t\"") == std::u16string::npos) return argument;
    std::u16string out = u"\"";
    for (char16_t c : argument) {
        if (c == u'"') out += u'\\';
        out += c;
    }
    return out + u"\"";
}

constexpr char kUsageLine[] = "usage: quillan [--script FILE] [DRIVER_INF]\n";

// Whether what quillan wrote to standard output (`what`) went out; when
// not, says so and turns a success into a failure.
int StatusAfterWriting(const char* what, int status)
{
    const DWORD error = winsim::FlushStandardOutput();
    if (error == ERROR_SUCCESS) return status;
    std::cerr << "quillan: " << what
              << " cannot be written to standard output: " << winsim::PrintableUtf8(winsim::SystemMessageText(error))
              << " (error " << error << ")\n";
    return status == 0 ? 1 : status;
}

// A command line quillan cannot run: what is wrong, in a line, and how it
// is used.
int BadCommandLine(const std::string& why)
{
    std::cerr << "quillan: " << why << "\n" << kUsageLine << "Run quillan --help for more.\n";
    return 2;
}

int Help()
{
    std::cout << kUsageLine
              << "Runs the printer setup wizard in text on a simulated Windows machine.  Without\n"
                 "--script, commands are read from the keyboard, or from standard input when it\n"
                 "is not a terminal.\n\n"
                 "  DRIVER_INF      the printer driver's INF, whose models the model page offers\n"
                 "                  [setup.inf, oemsetup.inf or the first *.inf of the current\n"
                 "                  folder, else the INF its uninstall.log names, else the INF\n"
                 "                  chosen last with Have Disk]; one that cannot be read (missing,\n"
                 "                  a folder or empty) is refused with exit status 2; later\n"
                 "                  arguments join the wizard's command line, which reads only\n"
                 "                  the first\n"
                 "  --script FILE   run the commands of FILE, each echoed, ending at the first bad one\n"
                 "  -h, --help      this text\n\n"
              << winsim::TextFrontEnd::HelpText()
              << "\nEnvironment (the simulated Windows machine):\n"
                 "  WINSIM_WINDOWS_DIR   its Windows folder, where Finish copies the driver's files;\n"
                 "                       one that is not there is refused (exit status 2)\n"
                 "                       [$XDG_DATA_HOME/winsim/Windows, else\n"
                 "                       ~/.local/share/winsim/Windows, made at the first run]\n"
                 "  WINSIM_SPOOLER_DIR   an existing folder where the spooler keeps its drivers, ports\n"
                 "                       and printers between runs, for spoolctl, psprefs and psprint;\n"
                 "                       a folder that is not there is refused (exit status 2), as\n"
                 "                       they refuse it [none: what Finish installs there lasts for\n"
                 "                       this run only]\n"
                 "  WINSIM_CONFIG_DIR    where the wizard keeps the INF chosen last, in\n"
                 "                       KOVEN/Quillan.ini; a file is refused (exit status 2)\n"
                 "                       [$XDG_CONFIG_HOME, else ~/.config]\n"
                 "  WINSIM_NETWORK       none: the machine has no network adapters, so that the\n"
                 "                       start-up search for print servers sends nothing [the host's]\n"
                 "  WINSIM_OS_VERSION    the Windows version, major.minor[.build] [10.0]; before 6.0\n"
                 "                       the driver is installed from its INF, not as a package\n"
                 "  WINSIM_WORD_SIZE     the system's word size, 32 or 64: on a 64-bit one the 32-bit\n"
                 "                       quillan starts the 64-bit program it carries [the machine's;\n"
                 "                       32 under setarch i686 or qemu-i386]\n"
                 "  TMPDIR               where the 32-bit quillan on a 64-bit system writes the\n"
                 "                       64-bit program it carries and runs it from [/tmp]\n"
                 "  WINSIM_ADMIN, WINSIM_LANG, WINSIM_UI_LANG, WINSIM_USER: as psprint --help says\n"
                 "A value a setting does not take, or a folder refused as psprint --help says, is\n"
                 "refused before the first page (exit status 2).\n\n"
                 "Exit status:\n"
                 "  0  the wizard was finished (quillan then lists what Finish installed)\n"
                 "  1  it was cancelled, or the input ended, or what it shows could not be\n"
                 "     written to standard output (quillan says why on standard error): a page\n"
                 "     it cannot show ends it there, before Finish installs anything\n"
                 "  2  a bad script command, a bad command line, a driver INF that cannot be\n"
                 "     read, a WINSIM_* setting refused, or no simulated machine to install into\n"
                 "  3  the 32-bit quillan on a 64-bit system could not start the 64-bit program\n"
                 "     it carries (its message names the temporary folder and says why: e.g. a\n"
                 "     missing folder, or one mounted noexec); the 64-bit program's own status\n"
                 "     is the 32-bit quillan's otherwise\n"
                 "  4  Windows did not start it: the wizard asks for administrator rights, which a\n"
                 "     user without them (WINSIM_ADMIN=0) is refused (\"The requested operation\n"
                 "     requires elevation.\"), before any page; an administrator with a filtered\n"
                 "     token (WINSIM_ADMIN=limited) consents, and it runs elevated\n";
    return StatusAfterWriting("the help", 0);
}

// The driver INF named on the command line must be there to read: the
// wizard would pass over it for the INFs it finds elsewhere (one chosen on
// an earlier run among them) and show the models of another driver, or
// none.  Empty when it can be read, else why not.
std::string WhyInfCannotBeRead(const std::string& inf)
{
    const int file = open(inf.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::strerror(errno);
    struct stat info {};
    const bool status = fstat(file, &info) == 0;
    const int error = errno;
    close(file);
    if (!status) return std::strerror(error);
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    return info.st_size > 0 ? "" : "the file is empty";
}

// Without a machine named, the wizard installs into a simulated Windows
// folder of the user's own, never into the host's root (C:\ stands for /
// here).  Empty when it is named, else why it cannot be.
std::string NameTheUsersMachine()
{
    constexpr char kNoMachine[] = "set WINSIM_WINDOWS_DIR to the folder of the simulated Windows to install into";
    if (std::getenv("WINSIM_WINDOWS_DIR")) return std::string();
    const char* source = nullptr;
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        source = "XDG_DATA_HOME";
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        source = "HOME";
        base = std::string(home) + "/.local/share";
    } else {
        return kNoMachine;
    }
    const std::string windows = base + "/winsim/Windows";
    // Refused as a setting's folder is, before it is made.
    if (const std::string why = winsim::MachineFolderError(windows); !why.empty())
        return std::string(source) + ": " + why + " (" + kNoMachine + ")";
    std::error_code error;
    std::filesystem::create_directories(windows + "/System32", error);
    if (error || setenv("WINSIM_WINDOWS_DIR", windows.c_str(), 0) != 0) return kNoMachine;
    // The platform read its environment when it was loaded: it reads it
    // again, before anything is installed.
    winsim::ResetSimulation();
    winsim::ResetSystemModules();
    return std::string();
}

// The names of what the spooler holds, to tell afterwards what Finish added.
struct Installed {
    std::vector<std::u16string> drivers, ports, printers;
};

Installed ReadInstalled()
{
    Installed now;
    EnumDriverNames(&now.drivers);
    EnumPortNames(&now.ports);
    EnumLocalPrinterNames(&now.printers);
    return now;
}

void TellWhatFinishInstalled(const Installed& before, const Installed& after)
{
    struct Kind {
        const char* label;
        const std::vector<std::u16string> Installed::*list;
    };
    static constexpr Kind kKinds[] = {{"  driver   ", &Installed::drivers},
                                      {"  port     ", &Installed::ports},
                                      {"  printer  ", &Installed::printers}};
    std::string lines;
    for (const Kind& kind : kKinds) {
        const std::vector<std::u16string>& old = before.*kind.list;
        for (const std::u16string& name : after.*kind.list) {
            // Escaped as the pages show names: a name cannot steer the terminal.
            if (std::find(old.begin(), old.end(), name) == old.end())
                lines += kind.label + winsim::PrintableUtf8(name) + "\n";
        }
    }
    std::cout << "\nFinished.  ";
    if (lines.empty()) {
        std::cout << "No driver, port or printer was new to the simulated machine.\n";
    } else {
        std::cout << "Installed on the simulated machine:\n" << lines;
    }
    std::cout << "Its Windows folder: " << winsim::SimulatedWindowsDir() << "\n";
    const std::string spooler = winsim::SimulatedSpoolerDir();
    if (spooler.empty()) {
        std::cout << "Its spooler kept them for this run only: set WINSIM_SPOOLER_DIR to keep them.\n";
    } else {
        std::cout << "Its spooler: " << spooler << " (spoolctl lists it with WINSIM_SPOOLER_DIR=" << spooler << ")\n";
    }
}

}  // namespace

int RunQuillanProgram(int argc, char** argv)
{
    std::string script;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return Help();
        if (std::strcmp(argv[i], "--script") == 0) {
            if (i + 1 >= argc) return BadCommandLine("--script needs a file, the script to run");
            script = argv[++i];
            continue;
        }
        // An INF whose name starts so is given as ./--name; a mistyped
        // option is not taken for the driver INF.
        if (std::strncmp(argv[i], "--", 2) == 0) return BadCommandLine(std::string("unknown option ") + argv[i]);
        arguments.push_back(argv[i]);
    }
    // The machine's settings are checked before anything else: a setting
    // mistyped would start the wizard on another machine than the one meant,
    // or with rights not meant, and a spooler or Windows folder that is not
    // there would be made, so that a mistyped name installs into an empty
    // machine elsewhere.  The wizard keeps the INF chosen last among its
    // profile values: their folder is checked too.
    if (const std::vector<std::string> errors = winsim::SimulationStartErrors(winsim::ConfigFolderUse::ProfileValues);
        !errors.empty()) {
        for (const std::string& error : errors) std::cerr << "quillan: " << error << "\n";
        return 2;
    }
    // Windows honours the program's manifest before any of its code runs.
    if (const DWORD error = winsim::ApplyRequestedExecutionLevel(); error != ERROR_SUCCESS) {
        std::cerr << "quillan: "
                  << (error == ERROR_ELEVATION_REQUIRED
                          ? "the wizard asks for administrator rights, which the user (WINSIM_ADMIN=0) has not: "
                          : "Windows cannot start the wizard: ")
                  << winsim::PrintableUtf8(winsim::SystemMessageText(error)) << " (error " << error << ")\n";
        return kStartRefused;
    }
    const bool interactive = script.empty() && isatty(STDIN_FILENO);
    // The script becomes the standard input, which a program that this one
    // starts shares, as both would share the one screen on Windows.
    if (!script.empty()) {
        const int file = open(script.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0 || dup2(file, STDIN_FILENO) < 0) {
            std::cerr << "quillan: cannot read " << script << ": " << std::strerror(errno) << "\n";
            return 2;
        }
        close(file);
    }
    if (!arguments.empty()) {
        if (const std::string why = WhyInfCannotBeRead(arguments.front()); !why.empty()) {
            std::cerr << "quillan: cannot read " << arguments.front() << ": " << why << "\n";
            return 2;
        }
    }
    // Only a run that goes ahead makes the user's machine.
    if (const std::string error = NameTheUsersMachine(); !error.empty()) {
        std::cerr << "quillan: " << error << "\n";
        return 2;
    }

    WCHAR module[4096];
    const DWORD length = GetModuleFileNameW(nullptr, module, 4096);
    const std::u16string program(module, length < 4096 ? length : 0);
    winsim::SetFileVersion(program, kFileVersionMS, kFileVersionLS);
    // The wizard sees its own command line, without the screen's options;
    // the program path stays as it was started.
    int count = 0;
    LPWSTR* started = CommandLineToArgvW(GetCommandLineW(), &count);
    std::u16string commandLine = Quoted(count > 0 ? started[0] : program.c_str());
    LocalFree(started);
    for (const std::string& a : arguments) commandLine += u" " + Quoted(winsim::WindowsPathFromHost(a));
    winsim::SetCommandLine(commandLine);

    winsim::TextFrontEnd screen(std::cin, std::cout, std::cerr, interactive);
    winsim::SetUserInterface(&screen);
    // A port monitor's own dialog asks for the name of the port it makes.
    winsim::SpoolerSetAddPortDialog([&screen](const std::u16string& monitor, std::u16string* port) -> DWORD {
        return screen.AskText(u"New port of the monitor \"" + monitor + u"\"", port) ? ERROR_SUCCESS : ERROR_CANCELLED;
    });
    if (interactive) std::cout << "Quillan in text: type help for the commands.\n";
    const Installed before = ReadInstalled();
    AfxWinMain();
    if (screen.Outcome() == winsim::TextFrontEnd::Finished) TellWhatFinishInstalled(before, ReadInstalled());
    winsim::SpoolerSetAddPortDialog(nullptr);
    winsim::SetUserInterface(nullptr);
    const int status = StatusAfterWriting("the wizard's screen", screen.Outcome());
    // A discovery pass that outlived the wizard ends with the process, as
    // on Windows, before anything it may still use is torn down.
    if (TheApp().DiscoveryStillRunning()) std::_Exit(status);
    return status;
}
