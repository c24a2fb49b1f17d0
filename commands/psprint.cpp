// psprint: prints a job through the rendering plug-in for a printer of the
// simulated spooler, as the PostScript driver does, and writes the whole
// PostScript job to a file or to standard output.  `psprint --help` says
// how it is used.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devmode/private_devmode.h"
#include "devmode/public_devmode.h"
#include "commands/driver_commands.h"
#include "commands/run_folder.h"
#include "pssim/driver_devmode.h"
#include "pssim/host_file.h"
#include "pssim/host_text.h"
#include "pssim/installed_driver.h"
#include "pssim/ppd.h"
#include "pssim/render_host.h"
#include "rules/named_option.h"
#include "settings/ppd_options.h"
#include "spooler/spooler_control.h"
#include "spooler/winspool.h"
#include "win32/errno_errors.h"
#include "win32/modules.h"
#include "win32/simulation.h"
#include "win32/unicode.h"

namespace {

constexpr char kProgram[] = "psprint";
constexpr char kDefaultPrinter[] = "TARQ Test Printer";
constexpr unsigned long kMaxPages = 10000;

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct Options {
    std::string printer = kDefaultPrinter;
    bool create = false;
    std::string ppd;     // none: the printer's driver's
    std::string plugin;  // none: the printer's driver's
    std::string document = "Document";
    unsigned long pages = 1;
    std::vector<ChoiceArgument> selections;
    std::string devmode;
    std::string saveDevmode;
    bool listOptions = false;
    std::string output = "-";
};

constexpr char kUsage[] =
    "usage: psprint [--printer NAME] [--create] [--ppd FILE] [--plugin FILE] [--document TITLE] [--pages N]\n"
    "               [--select FEATURE=OPTION]... [--devmode FILE] [--save-devmode FILE] [--list-options]\n"
    "               [-o FILE]\n"
    "Run psprint --help for more.\n";

std::string HelpText()
{
    return std::string("usage: psprint [OPTION]...\n"
                       "Prints a job through the rendering plug-in for a printer of the simulated spooler, as the\n"
                       "PostScript driver does, and writes the whole PostScript job to a file or to standard output.\n"
                       "\n"
                       "Options [default]:\n"
                       "  --printer NAME        the printer [") +
           kDefaultPrinter +
           "]\n"
           "  --create              add the printer (driver TARQ PS Driver, port FILE:) when the spooler does\n"
           "                        not have it, with the driver's version for psprint's word size\n"
           "                        installed anew from the files beside psprint and the PPD (a 32-bit\n"
           "                        psprint on a 64-bit system adds one only beside the driver's 64-bit\n"
           "                        version with the same PPD; a PPD other than the one the driver's\n"
           "                        printers there print with is refused); without it a printer that\n"
           "                        WINSIM_SPOOLER_DIR's spooler does not have is an error that lists\n"
           "                        its printers [off]\n"
           "  --ppd FILE            the PPD [the data file of the printer's installed driver; for a printer\n"
           "                        psprint adds, and for --list-options without a printer,\n"
           "                        " VESSA_TEST_PPD "]\n"
           "  --plugin FILE         the rendering plug-in [the one the OEM configuration file of the\n"
           "                        printer's installed driver names (OEMDriverFile1 in [OEMFiles] of its\n"
           "                        first .ini file that names a plug-in), none when it names none (an\n"
           "                        .ini file of the driver that cannot be read is then an error);\n"
           "                        without a printer, the one vessaoem.ini beside psprint names,\n"
           "                        vessa_ps.dll]\n"
           "  --document TITLE      the document's name [Document]\n"
           "  --pages N             pages, 0 to " +
           std::to_string(kMaxPages) +
           " [1]\n"
           "  --select FEATURE=OPTION\n"
           "                        a choice, after --devmode; repeatable.  A setting of the plug-in\n"
           "                        (psprefs --help lists them), named as the PPD or as the record\n"
           "                        names it (KVStapleMode=2Staples or StapleMode=2Staples), is made\n"
           "                        as psprefs --set makes it: one change each, in the order given,\n"
           "                        with the settings' correction rules after each; an asked value\n"
           "                        that a later change undid, or that sends the job no PPD pair\n"
           "                        (MediaType=LPaperMatted), is said on standard error.  Any other\n"
           "                        pair of the PPD (--list-options marks those of the plug-in's)\n"
           "                        sets the driver's option directly [the PPD's defaults, or the\n"
           "                        stored DEVMODE's]\n"
           "  --devmode FILE        print with a stored DEVMODE: the public part, the driver's part and\n"
           "                        the plug-in's part, as an application keeps it; the paper, tray,\n"
           "                        copies and collation its public part names are printed [the defaults]\n"
           "  --save-devmode FILE   write the DEVMODE the job used (with --list-options, the one listed),\n"
           "                        for a later --devmode; '-' for standard output.  Not where -o writes,\n"
           "                        nor a file psprint reads (below) [none]\n"
           "  --list-options        list the PPD's features and options, '*' at the current option,\n"
           "                        instead of printing a job; a pair that is no setting of the\n"
           "                        plug-in is marked (the job's PPD pair, not a setting) [off]\n"
           "  -o FILE               the PostScript job (or the list), not a file psprint reads (below); '-'\n"
           "                        for standard output [-]\n"
           "  -h, --help            this text\n"
           "\n"
           "Neither output may be a file psprint reads, named (--devmode, --ppd, --plugin) or not (the\n"
           "PPD taken when --ppd names none, the driver's files beside psprint, the files of the\n"
           "printer's installed driver), nor a file in the spooler's folder (WINSIM_SPOOLER_DIR), where\n"
           "it keeps its state and its drivers: one file however named (a link, a hard link,\n"
           "/proc/self/fd/N, /dev/stdout as '-') is refused before anything is written (exit status 2).\n"
           "\n"
           "A stored DEVMODE: print once with the choices (--select, --devmode) and --save-devmode FILE;\n"
           "later jobs with --devmode FILE print with the same settings.  When the plug-in's settings in a\n"
           "stored DEVMODE cannot be used as they are (another layout or form, cut short, another\n"
           "plug-in's), the job prints with the plug-in's defaults for them and psprint says so on\n"
           "standard error, in the words psprefs uses.\n"
           "\n"
           "A printer psprint adds gets the driver TARQ PS Driver installed anew: the files beside psprint\n"
           "(PSCRIPT5.DLL, PS5UI.DLL, vessaoem.ini, the plug-ins it names, vessa.dll) and the PPD are\n"
           "copied into the spooler's driver folder.  Without WINSIM_SPOOLER_DIR psprint adds the printer\n"
           "to the spooler of its run, kept in a temporary folder removed when psprint ends.  Stopped\n"
           "(Ctrl-C, Ctrl-\\, SIGTERM, SIGHUP, or a pipe it writes to closed) at any moment, psprint\n"
           "removes that folder too, says nothing more and ends as the signal ends it.\n"
           "\n" +
           kEnvironmentHelp +
           "\n"
           "Exit status: 0 the job (or the list) was written; 1 it was not, or not whole, for the reason\n"
           "on standard error; 2 the command line is wrong.\n"
           "\n"
           "To check a job, let Ghostscript run it: gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dSAFER FILE\n";
}

Failure Usage(const std::string& message) { return Failure{kExitUsage, message + "\n" + kUsage}; }

bool ParsePages(const std::string& text, unsigned long& pages)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5) return false;
    pages = std::strtoul(text.c_str(), nullptr, 10);
    return pages <= kMaxPages;
}

bool ParseOptions(int argc, char** argv, Options& options, Failure& failure)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            failure = Failure{kExitDone, HelpText()};
            return false;
        }
        if (arg == "--create") {
            options.create = true;
            continue;
        }
        if (arg == "--list-options") {
            options.listOptions = true;
            continue;
        }
        const bool known = arg == "--printer" || arg == "--ppd" || arg == "--plugin" || arg == "--document" ||
                           arg == "--pages" || arg == "--select" || arg == "--devmode" || arg == "--save-devmode" ||
                           arg == "-o";
        if (arg.empty() || arg[0] != '-') {
            failure = Usage("stray argument " + arg + ": psprint takes options only");
            return false;
        }
        if (!known) {
            failure = Usage("unknown option " + arg);
            return false;
        }
        if (i + 1 >= argc) {
            failure = Usage(arg + " needs a value");
            return false;
        }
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
            std::string error;
            if (!ParseChoiceArgument("--select", "FEATURE=OPTION", value, options.selections.emplace_back(), error)) {
                failure = Usage(error);
                return false;
            }
        }
    }
    if (options.printer.empty()) {
        failure = Usage("--printer needs a name");
        return false;
    }
    return true;
}

// Whether the output is there: standard output, or a file of that name.
bool IsThere(const std::string& path)
{
    struct stat info {};
    return path == "-" || stat(path.c_str(), &info) == 0;
}

// A file psprint will write: not a folder, and one that can be opened for
// writing.  One that is not there yet is made for the check and noted in
// `made`, for the caller to remove.
bool CheckWritable(const std::string& path, std::vector<std::string>& made, Failure& failure)
{
    if (path == "-") return true;
    struct stat info {};
    const bool existed = stat(path.c_str(), &info) == 0;
    if (existed && S_ISDIR(info.st_mode)) {
        failure = Failure{kExitFailed, path + ": is a folder, not a file"};
        return false;
    }
    const int fd = open(path.c_str(), existed ? O_WRONLY | O_CLOEXEC : O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int number = errno;
        const std::string folder = FolderOfFile(path);
        struct stat folderInfo {};
        const bool noFolder = stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode);
        failure = Failure{kExitFailed,
                          path + ": cannot be written" + (noFolder ? " (no folder " + folder + ")" : "") + ": " +
                              SystemErrorText(noFolder ? ERROR_PATH_NOT_FOUND
                                                       : winsim::Win32ErrorFromErrno(number, ERROR_WRITE_FAULT))};
        return false;
    }
    close(fd);
    if (!existed) made.push_back(path);
    return true;
}

// The outputs, checked before the job is printed, so that a job is not
// printed for nothing: none is a file the run reads or the spooler keeps,
// each can be written, and the saved DEVMODE and the job (or the list) do
// not go to one place, where one would overwrite or run into the other.
// Outputs that are there are opened first, stops at work (a FIFO's open
// waits for its reader); those that are not are made for the check and
// removed again with the stops held back, so that a stop leaves none.
bool CheckOutputs(const Options& options, Failure& failure)
{
    const std::string overInput =
        OutputOverRunInput(kProgram,
                           {{"-o", options.output, options.listOptions ? "the option list" : "the job"},
                            {"--save-devmode", options.saveDevmode, "the DEVMODE"}},
                           {options.devmode, options.ppd, options.plugin}, options.printer);
    if (!overInput.empty()) {
        failure = Usage(overInput);
        return false;
    }
    std::vector<std::string> outputs = {options.output};
    if (!options.saveDevmode.empty()) outputs.push_back(options.saveDevmode);
    std::vector<std::string> made;
    for (const std::string& path : outputs) {
        if (IsThere(path) && !CheckWritable(path, made, failure)) return false;
    }
    const StopsHeldBack held;
    bool sound = true;
    for (const std::string& path : outputs) sound = sound && (IsThere(path) || CheckWritable(path, made, failure));
    if (sound && !options.saveDevmode.empty() && SamePlace(options.saveDevmode, options.output)) {
        const bool standardOutput = options.saveDevmode == "-" || options.output == "-";
        failure = Usage("--save-devmode " + options.saveDevmode + " and -o " + options.output + " go to one place" +
                        (standardOutput ? ", standard output" : "") + ": the DEVMODE and the job each need their own");
        sound = false;
    }
    for (const std::string& path : made) unlink(path.c_str());
    return sound;
}

// The PPD's feature and option a selection names: the PPD's own keywords,
// or the names of the plug-in's setting that the pair stands for.
bool FindSelection(const Options& options, const PpdFile& ppd, const ChoiceArgument& selection, int& feature,
                   int& option, Failure& failure)
{
    const NamedChoice& choice = selection.choice;
    feature = ppd.FindFeature(selection.name);
    if (feature < 0 && selection.found != NamedOptionResult::UnknownField) feature = ppd.FindFeature(choice.feature);
    if (feature < 0) {
        failure =
            Failure{kExitUsage, options.ppd + " has no feature " + selection.name + " (--list-options lists them)"};
        return false;
    }
    const PpdFeature& found = ppd.features[static_cast<size_t>(feature)];
    option = found.FindOption(selection.value);
    if (option < 0 && selection.found == NamedOptionResult::Set && choice.feature == found.keyword)
        option = found.FindOption(choice.option);
    if (option < 0) {
        std::string listed;
        for (const PpdOption& o : found.options) listed += " " + o.keyword;
        failure = Failure{kExitUsage, options.ppd + ": feature " + found.keyword + " has no option " + selection.value +
                                          "; its options:" + (listed.empty() ? " none" : listed)};
        return false;
    }
    return true;
}

// The PPD and the plug-in: the ones named, else the printer's driver's, else
// (no printer) the test PPD and the test driver's plug-in beside psprint.
bool ChooseFiles(HANDLE printer, Options& options, Failure& failure)
{
    if (printer)
        return ChooseDriverFiles(printer, &InstalledDriver::renderPlugin, options.ppd, options.plugin, failure);
    if (options.ppd.empty()) options.ppd = VESSA_TEST_PPD;
    if (options.plugin.empty()) options.plugin = TestDriverFilesBesideProgram().renderPlugin;
    return true;
}

// Selects in the driver's options the PPD's pair for the record's choice in
// that field, where the PPD has it.
void SelectDriverPair(const PpdFile& ppd, DEVMODEW* dm, const SettingsRecord& record, const std::string& field)
{
    NamedChoice choice;
    if (!CurrentChoice(record, field, choice) || choice.option.empty()) return;
    const int feature = ppd.FindFeature(choice.feature);
    if (feature < 0) return;
    const int option = ppd.features[static_cast<size_t>(feature)].FindOption(choice.option);
    if (option >= 0) SelectDriverOption(ppd, dm, static_cast<size_t>(feature), static_cast<size_t>(option));
}

// Selects in the driver's options every PPD pair of the record that the PPD
// has, as the plug-in sets them in the driver when its settings are applied
// (a value the PPD names otherwise, 1Staple as 1StapleLeft, included).
void SelectRecordPairs(const PpdFile& ppd, DEVMODEW* dm, const SettingsRecord& record)
{
    PpdOptionList pairs;
    BuildPpdOptionList(record, pairs);
    for (const PpdOptionPair& pair : pairs) {
        const int feature = ppd.FindFeature(pair.keyword);
        const int option = feature < 0 ? -1 : ppd.features[static_cast<size_t>(feature)].FindOption(pair.option);
        if (option >= 0) SelectDriverOption(ppd, dm, static_cast<size_t>(feature), static_cast<size_t>(option));
    }
}

// A setting of the plug-in, named as psprefs names it, is made as psprefs
// makes it: in the plug-in's record by the field's setter, whose correction
// rules run, with the PPD's pair of each field it changed selected in the
// driver's options, then the record's pairs as the plug-in sets them, and
// the public fields that say the record's choices.  Any other selection is
// the PPD's feature and option, set in the driver's options alone.  `notes`
// gets each asked setting that a later one's rules undid, and each that
// sends the job no PPD pair.
bool ApplySelections(const Options& options, const PpdFile& ppd, RenderHost& host, std::string& notes,
                     Failure& failure)
{
    DEVMODEW* dm = host.Devmode();
    BYTE* part = host.DevmodePluginPart();
    SettingsRecord* record =
        IsCurrentPrivateDevmode(part, PrivatePartBytes(dm, part)) ? PrivateRecordOf(part) : nullptr;
    std::vector<NamedChoice> asked;
    for (const ChoiceArgument& selection : options.selections) {
        const NamedChoice& choice = selection.choice;
        if (record && selection.found == NamedOptionResult::Set) {
            const SettingsRecord before = *record;
            SetOptionByName(*record, choice.field, choice.value);
            SelectDriverPair(ppd, dm, *record, choice.field);
            for (const std::string& field : ChangedFieldNames(before, *record))
                SelectDriverPair(ppd, dm, *record, field);
            SelectRecordPairs(ppd, dm, *record);
            asked.push_back(choice);
            continue;
        }
        int feature = -1;
        int option = -1;
        if (!FindSelection(options, ppd, selection, feature, option, failure)) return false;
        SelectDriverOption(ppd, dm, static_cast<size_t>(feature), static_cast<size_t>(option));
    }
    if (asked.empty()) return true;
    // The public fields that say the record's choices (orientation, duplex),
    // as the plug-in writes them, so that the device takes them as chosen.
    ExportSettingsToDevmode(record, dm);
    for (const std::vector<std::string>& lines : {UndoneChoices(asked, *record), UnsentChoices(asked, *record)}) {
        for (const std::string& line : lines) notes += std::string(kProgram) + ": " + line + "\n";
    }
    return true;
}

// The PPD's features and options, '*' at each feature's current option; a
// pair that names no setting of the plug-in is marked so, at its feature
// where none of the feature's options names one.
std::string OptionList(const PpdFile& ppd, const DEVMODEW* dm)
{
    std::string list;
    for (size_t k = 0; k < ppd.features.size(); ++k) {
        const PpdFeature& feature = ppd.features[k];
        std::vector<bool> settings;
        for (const PpdOption& option : feature.options)
            settings.push_back(NamesASetting(feature.keyword, option.keyword));
        const bool noSetting = std::find(settings.begin(), settings.end(), true) == settings.end();
        list += feature.keyword;
        if (!feature.translation.empty()) list += " (" + ShownText(feature.translation) + ")";
        list += ": " + feature.uiType + (feature.jcl ? ", JCL" : "") + (noSetting ? kNotASettingMark : "") + "\n";
        const size_t current = GetDriverOption(dm, ppd, k);
        for (size_t o = 0; o < feature.options.size(); ++o) {
            const PpdOption& option = feature.options[o];
            list += (o == current ? "  * " : "    ") + option.keyword;
            if (!option.translation.empty()) list += " (" + ShownText(option.translation) + ")";
            list += std::string(noSetting || settings[o] ? "" : kNotASettingMark) + "\n";
        }
    }
    return list;
}

// The job's text (or, with --list-options, the option list).
bool PrintJob(const Options& options, HANDLE printer, std::string& job, Failure& failure)
{
    // Read once with the driver, which answers the plug-in's device
    // capabilities in this process.
    std::string error;
    const std::shared_ptr<const PpdFile> loaded = LoadDriverPpd(options.ppd, error);
    if (!loaded) {
        failure = Failure{kExitFailed, error};
        return false;
    }
    const PpdFile& ppd = *loaded;
    std::vector<BYTE> stored;
    if (!options.devmode.empty() && !ReadDevmodeFile(options.devmode, stored, failure)) return false;

    RenderHostOptions hostOptions;
    hostOptions.printerName = Wide(options.printer);
    hostOptions.printer = printer;
    RenderHost host(ppd, hostOptions);
    if (options.plugin.empty() ? !host.StartWithoutPlugin() : !host.LoadPlugin(Wide(options.plugin))) {
        failure = Failure{kExitFailed, host.Error()};
        return false;
    }
    if (!options.devmode.empty()) {
        if (!host.SetJobDevmode(stored.data(), stored.size())) {
            failure = Failure{kExitFailed, options.devmode + ": " + host.Error()};
            return false;
        }
        std::cerr << StoredSettingsNote(kProgram, options.devmode, host.DevmodeNote(), host.StoredPluginPart());
    }
    DEVMODEW* dm = host.Devmode();
    std::string notes;
    if (!ApplySelections(options, ppd, host, notes, failure)) return false;
    std::cerr << notes;
    if (!options.saveDevmode.empty() &&
        !WriteOutput("the DEVMODE", options.saveDevmode, reinterpret_cast<const char*>(dm),
                     static_cast<size_t>(dm->dmSize) + dm->dmDriverExtra, failure))
        return false;
    if (options.listOptions) {
        job = OptionList(ppd, dm);
        return true;
    }
    if (!host.EnableDevice() || !host.PrintDocument(Wide(options.document), static_cast<unsigned>(options.pages))) {
        failure = Failure{kExitFailed, host.Error()};
        return false;
    }
    host.DisableDevice();
    host.Unload();
    job = host.JobText();
    return true;
}

int Run(int argc, char** argv)
{
    Options options;
    Failure failure{kExitDone, ""};
    std::string job;
    HANDLE printer = nullptr;
    bool done = ParseOptions(argc, argv, options, failure) && CheckSimulatedMachine(kProgram, failure) &&
                CheckOutputs(options, failure) &&
                // Listing the options needs no printer.
                OpenSpoolerPrinter(kProgram, options.printer, options.ppd.empty() ? VESSA_TEST_PPD : options.ppd, options.create,
                                   options.listOptions, printer, failure) &&
                ChooseFiles(printer, options, failure) && PrintJob(options, printer, job, failure);
    if (printer) ClosePrinter(printer);
    if (done)
        done = WriteOutput(options.listOptions ? "the option list" : "the job", options.output, job.data(), job.size(),
                           failure);
    return done ? kExitDone : Report(kProgram, failure);
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
