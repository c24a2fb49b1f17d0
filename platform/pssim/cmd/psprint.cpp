// psprint: prints a job through the rendering plug-in for a printer of the
// simulated spooler, as the PostScript driver does, and writes the whole
// PostScript job to a file or to standard output.
//
//   psprint [--printer NAME] [--ppd FILE] [--plugin FILE] [--document TITLE]
//           [--pages N] [--select FEATURE=OPTION]... [--devmode FILE]
//           [--save-devmode FILE] [-o FILE]
//
// The printer is created in the spooler when it does not exist.  The PPD
// defaults to the test printer's; the plug-in to vessa_ps.dll beside this
// program.  --select sets the driver's own option of a feature in the job's
// DEVMODE.  --devmode prints with a DEVMODE as an application keeps it (the
// public part, the driver's part and the plug-in's part); --save-devmode
// writes the one the job used.  Without -o, or with "-o -", the job goes to
// standard output.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "pssim/driver_devmode.h"
#include "pssim/ppd.h"
#include "pssim/render_host.h"
#include "spooler/spooler_control.h"
#include "spooler/winspool.h"
#include "win32/modules.h"
#include "win32/unicode.h"

namespace {

// Used as the prefix of every message Run writes to standard error.
constexpr char kProgram[] = "psprint";
// Used by PluginBesideProgram both as the file name appended to the program's folder and, when
// that folder cannot be found, as the bare fallback path.
constexpr char kPluginFileName[] = "vessa_ps.dll";
constexpr char kDefaultPrinter[] = "TARQ Test Printer";
// Only a printer created by OpenOrCreatePrinter is recorded with this driver; a printer that
// already exists is opened as it is.
constexpr char16_t kDriverName[] = u"TARQ PS Driver";
// ParsePages enforces this upper bound; zero pages is accepted.
constexpr unsigned long kMaxPages = 10000;

// Each default holds when its option is absent. An empty plugin means the DLL beside the program,
// an empty devmode or saveDevmode means that step is skipped, and "-" for output means standard
// output.
struct Options {
    std::string printer = kDefaultPrinter;
    std::string ppd = VESSA_TEST_PPD;
    std::string plugin;
    std::string document = "Document";
    unsigned long pages = 1;
    // Kept in command-line order, duplicates included, and applied in that order by
    // ApplySelections.
    std::vector<std::pair<std::string, std::string>> selections;
    std::string devmode;
    std::string saveDevmode;
    std::string output = "-";
};

// A failure with its message; the exit status tells usage errors (2) from
// failures of the job (1).
struct Failure {
    // Status 0 marks the help text, which Run prints on standard output with exit status 0 rather
    // than as an error.
    int status;
    std::string message;
};

// Asks for the length first and then converts. Because the input length is -1, the count includes
// the terminator, which the final resize drops: "abc" gives n = 4 and a result of length 3. A
// failed conversion yields an empty string.
std::u16string Wide(const std::string& text)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0)
        return std::u16string();
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

// Mirrors Wide: a size query including the terminator, the conversion, then the terminator
// trimmed. Any failure gives an empty string.
std::string Narrow(const std::u16string& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

constexpr char kUsage[] =
    "usage: psprint [--printer NAME] [--ppd FILE] [--plugin FILE] [--document TITLE] [--pages N]\n"
    "               [--select FEATURE=OPTION]... [--devmode FILE] [--save-devmode FILE] [-o FILE]\n";

// The message always ends with a newline, so Run adds none of its own.
Failure Usage(const std::string& message) { return Failure{2, message + "\n" + kUsage}; }

// Accepts digits only, at most five of them, so strtoul cannot overflow. For example, "00005"
// gives 5, "10001" parses but exceeds kMaxPages, and "123456" is rejected by its length.
bool ParsePages(const std::string& text, unsigned long& pages)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5)
        return false;
    pages = std::strtoul(text.c_str(), nullptr, 10);
    return pages <= kMaxPages;
}

// Every option except help takes the next argument as its value. Repeating an option overwrites
// its earlier value, except --select, which accumulates. Parsing stops at the first error, and
// help returns false with status 0.
bool ParseOptions(int argc, char** argv, Options& options, Failure& failure)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            failure = Failure{0, kUsage};
            return false;
        }
        const bool known = arg == "--printer" || arg == "--ppd" || arg == "--plugin" || arg == "--document" ||
                           arg == "--pages" || arg == "--select" || arg == "--devmode" || arg == "--save-devmode" ||
                           arg == "-o";
        if (!known) {
            failure = Usage("unknown option " + arg);
            return false;
        }
        // The value must exist before it is consumed; "-o" as the last argument is a usage error.
        if (i + 1 >= argc) {
            failure = Usage(arg + " needs a value");
            return false;
        }
        // The value is taken whatever it looks like, so "-o -" and "--document --pages" both
        // consume the next word.
        const std::string value = argv[++i];
        if (arg == "--printer")
            options.printer = value;
        else if (arg == "--ppd")
            options.ppd = value;
        else if (arg == "--plugin")
            options.plugin = value;
        else if (arg == "--document")
            options.document = value;
        else if (arg == "--devmode")
            options.devmode = value;
        else if (arg == "--save-devmode")
            options.saveDevmode = value;
        else if (arg == "-o")
            options.output = value;
        else if (arg == "--pages") {
            if (!ParsePages(value, options.pages)) {
                failure = Usage("--pages takes a number from 0 to " + std::to_string(kMaxPages) + ", not " + value);
                return false;
            }
        } else {
            const size_t equals = value.find('=');
            // The text is split at the first '=', so "A=B=C" selects option "B=C" of feature "A".
            // A missing '=', an empty feature or an empty option is rejected.
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
                failure = Usage("--select takes FEATURE=OPTION, not " + value);
                return false;
            }
            options.selections.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        }
    }
    // Only an explicitly empty --printer reaches this; the default name is never empty.
    if (options.printer.empty()) {
        failure = Usage("--printer needs a name");
        return false;
    }
    return true;
}

// vessa_ps.dll in the folder of this program.
std::string PluginBesideProgram()
{
    // GetModuleFileNameW returns the buffer size when it truncates, so n >= size is treated as
    // failure. In that case the bare plug-in file name is used.
    std::u16string path(4096, u'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0 || n >= path.size())
        return kPluginFileName;
    path.resize(n);
    // Both separators are accepted. The folder keeps its trailing separator, so the file name is
    // appended directly.
    const size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? kPluginFileName : Narrow(path.substr(0, slash + 1)) + kPluginFileName;
}

// Reads the whole file. An empty file gives an empty vector and succeeds; only an open failure or
// a bad stream fails.
bool ReadFile(const std::string& path, std::vector<BYTE>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// "-" writes to standard output and flushes it. A file is created or truncated, and its state is
// checked after close, so a failing close also reports failure.
bool WriteFile(const std::string& path, const char* data, size_t size)
{
    if (path == "-") {
        std::cout.write(data, static_cast<std::streamsize>(size));
        return static_cast<bool>(std::cout.flush());
    }
    std::ofstream out(path, std::ios::binary);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    return static_cast<bool>(out);
}

// The spooler's printer, created for the test PPD's driver when it is not
// there yet.
bool OpenOrCreatePrinter(const std::string& name, HANDLE& printer, Failure& failure)
{
    // The printer is added on every run. ERROR_PRINTER_ALREADY_EXISTS counts as success, so a
    // second run with the same name opens the existing printer.
    winsim::SpoolerPrinter record;
    record.name = Wide(name);
    record.driverName = kDriverName;
    record.ports = {u"FILE:"};
    const DWORD added = winsim::SpoolerAddPrinter(record);
    if (added != ERROR_SUCCESS && added != ERROR_PRINTER_ALREADY_EXISTS) {
        failure = Failure{1, "cannot create the printer " + name + " (error " + std::to_string(added) + ")"};
        return false;
    }
    // Copied because OpenPrinterW takes a non-const name pointer.
    std::u16string wide = record.name;
    if (!OpenPrinterW(wide.data(), &printer, nullptr)) {
        failure = Failure{1, "cannot open the printer " + name + " (error " + std::to_string(GetLastError()) + ")"};
        return false;
    }
    return true;
}

// Turns each name pair into the PPD's feature and option indices, which SetDriverOption stores in
// the driver's part of dm. The first unknown name stops the loop, leaving any earlier selections
// already set.
bool ApplySelections(const Options& options, const PpdFile& ppd, DEVMODEW* dm, Failure& failure)
{
    for (const auto& [featureName, optionName] : options.selections) {
        const int feature = ppd.FindFeature(featureName);
        if (feature < 0) {
            failure = Failure{1, options.ppd + " has no feature " + featureName};
            return false;
        }
        const int option = ppd.features[feature].FindOption(optionName);
        if (option < 0) {
            failure = Failure{1, options.ppd + ": feature " + featureName + " has no option " + optionName};
            return false;
        }
        SetDriverOption(dm, static_cast<size_t>(feature), static_cast<size_t>(option));
    }
    return true;
}

// The order matters. The PPD and the stored DEVMODE are read first, then the plug-in is loaded,
// the stored DEVMODE is given to the host, the selections are applied over it, the result is
// saved, and only then is the job printed. The job text is taken after the device is disabled and
// the plug-in unloaded.
bool PrintJob(const Options& options, HANDLE printer, std::string& job, Failure& failure)
{
    PpdFile ppd;
    std::string error;
    if (!LoadPpdFile(options.ppd, ppd, error)) {
        failure = Failure{1, error};
        return false;
    }
    std::vector<BYTE> stored;
    if (!options.devmode.empty() && !ReadFile(options.devmode, stored)) {
        failure = Failure{1, options.devmode + ": cannot be read"};
        return false;
    }

    RenderHostOptions hostOptions;
    hostOptions.printerName = Wide(options.printer);
    hostOptions.printer = printer;
    RenderHost host(ppd, hostOptions);
    const std::string plugin = options.plugin.empty() ? PluginBesideProgram() : options.plugin;
    if (!host.LoadPlugin(Wide(plugin))) {
        failure = Failure{1, host.Error()};
        return false;
    }
    if (!options.devmode.empty() && !host.SetJobDevmode(stored.data(), stored.size())) {
        failure = Failure{1, options.devmode + ": " + host.Error()};
        return false;
    }
    // Selections are applied after SetJobDevmode, so --select overrides the same feature in a
    // --devmode file.
    DEVMODEW* dm = host.Devmode();
    if (!ApplySelections(options, ppd, dm, failure))
        return false;
    // The saved size is dmSize plus dmDriverExtra: the public part followed by the private driver
    // and plug-in parts, the same layout --devmode reads back. Because saving happens after
    // ApplySelections, the file includes the --select changes.
    if (!options.saveDevmode.empty() &&
        !WriteFile(options.saveDevmode, reinterpret_cast<const char*>(dm),
                   static_cast<size_t>(dm->dmSize) + dm->dmDriverExtra)) {
        failure = Failure{1, options.saveDevmode + ": cannot be written"};
        return false;
    }
    if (!host.EnableDevice() || !host.PrintDocument(Wide(options.document), static_cast<unsigned>(options.pages))) {
        failure = Failure{1, host.Error()};
        return false;
    }
    host.DisableDevice();
    host.Unload();
    job = host.JobText();
    return true;
}

// The && chain stops at the first failing step, and failure then holds that step's message. The
// printer is closed whenever it was opened, and the job is written only after everything
// succeeded.
int Run(int argc, char** argv)
{
    Options options;
    Failure failure{0, ""};
    std::string job;
    HANDLE printer = nullptr;
    bool done = ParseOptions(argc, argv, options, failure) && OpenOrCreatePrinter(options.printer, printer, failure) &&
                PrintJob(options, printer, job, failure);
    if (printer)
        ClosePrinter(printer);
    if (done && !WriteFile(options.output, job.data(), job.size())) {
        failure = Failure{1, options.output + ": cannot be written"};
        done = false;
    }
    if (done)
        return 0;
    if (failure.status == 0) {
        std::cout << failure.message;
        return 0;
    }
    // Usage messages already end in a newline; other messages get one added here.
    std::cerr << kProgram << ": " << failure.message << (failure.message.back() == '\n' ? "" : "\n");
    return failure.status;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
