#include "setup/wizard/program/quillan_program.h"

#include "mfc/text_front_end.h"
#include "mfc/win_app.h"
#include "setup/wizard/wizard_app.h"
#include "spooler/spooler_control.h"
#include "win32/command_line.h"
#include "win32/file_version.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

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

int Usage(std::ostream& out, int code)
{
    out << "usage: quillan [--script FILE] [ARGUMENT...]\n"
           "Runs the printer setup wizard in text.  Without --script, commands are read\n"
           "from the keyboard, or from standard input when it is not a terminal.\n\n"
        << winsim::TextFrontEnd::HelpText();
    return code;
}

// Without a machine named, the wizard installs into a simulated Windows
// folder of the user's own, never into the host's root (C:\ stands for /
// here).  False when there is no home to put it in.
bool NameTheUsersMachine()
{
    if (std::getenv("WINSIM_WINDOWS_DIR")) return true;
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::string(home) + "/.local/share";
    } else {
        return false;
    }
    const std::string windows = base + "/winsim/Windows";
    std::error_code error;
    std::filesystem::create_directories(windows + "/System32", error);
    return !error && setenv("WINSIM_WINDOWS_DIR", windows.c_str(), 0) == 0;
}

}  // namespace

int RunQuillanProgram(int argc, char** argv)
{
    std::string script;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return Usage(std::cout, 0);
        if (std::strcmp(argv[i], "--script") == 0) {
            if (i + 1 >= argc) return Usage(std::cerr, 2);
            script = argv[++i];
            continue;
        }
        // An INF whose name starts so is given as ./--name; a mistyped
        // option is not taken for the driver INF.
        if (std::strncmp(argv[i], "--", 2) == 0) {
            std::cerr << "quillan: unknown option " << argv[i] << "\n";
            return Usage(std::cerr, 2);
        }
        arguments.push_back(argv[i]);
    }
    if (!NameTheUsersMachine()) {
        std::cerr << "quillan: set WINSIM_WINDOWS_DIR to the folder of the simulated Windows to install into\n";
        return 2;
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
    AfxWinMain();
    winsim::SpoolerSetAddPortDialog(nullptr);
    winsim::SetUserInterface(nullptr);
    // A discovery pass that outlived the wizard ends with the process, as
    // on Windows, before anything it may still use is torn down.
    if (TheApp().DiscoveryStillRunning()) {
        std::cout.flush();
        std::_Exit(screen.Outcome());
    }
    return screen.Outcome();
}
