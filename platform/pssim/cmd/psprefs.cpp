// psprefs: opens the document settings (Printing Preferences) of a printer
// of the simulated spooler through vessa_ui.dll, as the PostScript driver's
// UI does, with the stand-in settings library making the given changes;
// presses OK (or, when the library refuses, Cancel), closes the sheet and
// writes the resulting DEVMODE.
//
//   psprefs --printer NAME [--ppd FILE] [--devmode IN] [--set FIELD=VALUE]...
//           [--refuse] --save-devmode OUT
//
// Fields and values are named as the option catalogue names them
// (--set StapleMode=2Staples); --help lists them.  It prints one line per
// PPD option the plug-in sent to the driver ("KVStapleMode=2Staples") and
// one per field the correction rules changed besides the ones asked
// ("corrected FoldMode").  psprint --devmode OUT then prints a job with
// these settings.
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "pssim/cmd/command_support.h"
#include "pssim/document_sheet.h"
#include "pssim/ppd.h"
#include "rules/named_option.h"
#include "spooler/winspool.h"
#include "vessa/vessa_control.h"

namespace {

constexpr char kProgram[] = "psprefs";
constexpr char kPluginFileName[] = "vessa_ui.dll";

struct Options {
    std::string printer;
    std::string ppd = VESSA_TEST_PPD;
    std::string devmode;
    std::vector<winsim::vessa::FieldChange> changes;
    bool refuse = false;
    std::string saveDevmode;
};

constexpr char kUsage[] =
    "usage: psprefs --printer NAME [--ppd FILE] [--devmode IN] [--set FIELD=VALUE]... [--refuse]\n"
    "               --save-devmode OUT\n";

Failure Usage(const std::string& message) { return Failure{2, message + "\n" + kUsage}; }

std::string Help()
{
    std::string text = kUsage;
    text += "\nFields and their values for --set:\n";
    for (const NamedOptionField& field : ListNamedOptions()) {
        text += "  " + field.name + ":";
        for (const std::string& value : field.values)
            text += " " + value;
        text += "\n";
    }
    return text;
}

// The change named as the catalogue names it, or a failure saying what is
// wrong with it.
bool CheckChange(const winsim::vessa::FieldChange& change, Failure& failure)
{
    for (const NamedOptionField& field : ListNamedOptions()) {
        if (field.name != change.field)
            continue;
        for (const std::string& value : field.values) {
            if (value == change.value)
                return true;
        }
        std::string values;
        for (const std::string& value : field.values)
            values += " " + value;
        failure = Usage("field " + change.field + " has no value " + change.value + "; its values:" + values);
        return false;
    }
    failure = Usage("unknown field " + change.field + " (--help lists the fields)");
    return false;
}

bool ParseOptions(int argc, char** argv, Options& options, Failure& failure)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            failure = Failure{0, Help()};
            return false;
        }
        if (arg == "--refuse") {
            options.refuse = true;
            continue;
        }
        const bool known =
            arg == "--printer" || arg == "--ppd" || arg == "--devmode" || arg == "--set" || arg == "--save-devmode";
        if (!known) {
            failure = Usage("unknown option " + arg);
            return false;
        }
        if (i + 1 >= argc) {
            failure = Usage(arg + " needs a value");
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--printer") {
            options.printer = value;
        } else if (arg == "--ppd") {
            options.ppd = value;
        } else if (arg == "--devmode") {
            options.devmode = value;
        } else if (arg == "--save-devmode") {
            options.saveDevmode = value;
        } else {
            const size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
                failure = Usage("--set takes FIELD=VALUE, not " + value);
                return false;
            }
            options.changes.push_back({value.substr(0, equals), value.substr(equals + 1)});
            if (!CheckChange(options.changes.back(), failure))
                return false;
        }
    }
    if (options.printer.empty()) {
        failure = Usage("--printer needs a name");
        return false;
    }
    if (options.saveDevmode.empty()) {
        failure = Usage("--save-devmode needs a file");
        return false;
    }
    return true;
}

// The settings library's part: the changes made through the fields'
// setters, noting the fields the rules changed besides the ones asked.
winsim::vessa::Script LibraryScript(const Options& options, std::vector<std::string>& corrected)
{
    winsim::vessa::Script script;
    script.changes = options.changes;
    script.applyVerdict = options.refuse ? 1 : 0;
    script.editor = [&corrected](BYTE* bytes, size_t size, const std::vector<winsim::vessa::FieldChange>& changes) {
        if (size != kSettingsRecordSize)
            return false;
        auto* record = reinterpret_cast<SettingsRecord*>(bytes);
        const SettingsRecord before = *record;
        std::set<std::string> asked;
        for (const winsim::vessa::FieldChange& change : changes) {
            if (SetOptionByName(*record, change.field, change.value) != NamedOptionResult::Set)
                return false;
            asked.insert(change.field);
        }
        corrected.clear();
        for (const std::string& name : ChangedFieldNames(before, *record)) {
            if (!asked.count(name))
                corrected.push_back(name);
        }
        return true;
    };
    return script;
}

// The (feature, option) pairs of the SetOptions calls the driver took.
std::vector<std::string> SentOptions(const UiDriverState& state)
{
    std::vector<std::string> lines;
    for (const SetOptionsCall& call : state.setOptionsCalls) {
        if (call.result != S_OK)
            continue;
        std::vector<std::string> texts;
        for (size_t at = 0; at < call.buffer.size();) {
            const size_t end = call.buffer.find('\0', at);
            if (end == std::string::npos || end == at)
                break;
            texts.push_back(call.buffer.substr(at, end - at));
            at = end + 1;
        }
        for (size_t i = 0; i + 1 < texts.size(); i += 2)
            lines.push_back(texts[i] + "=" + texts[i + 1]);
    }
    return lines;
}

bool EditSettings(const Options& options, HANDLE printer, std::string& report, std::vector<BYTE>& devmode,
                  Failure& failure)
{
    PpdFile ppd;
    std::string error;
    if (!LoadPpdFile(options.ppd, ppd, error)) {
        failure = Failure{1, error};
        return false;
    }
    std::vector<BYTE> stored;
    if (!options.devmode.empty() && !ReadDevmodeFile(options.devmode, stored, failure))
        return false;
    UiHostOptions hostOptions;
    hostOptions.printerName = Wide(options.printer);
    hostOptions.printer = printer;
    UiHost host(ppd, hostOptions);
    if (!host.LoadPlugin(Wide(FileBesideProgram(kPluginFileName)))) {
        failure = Failure{1, host.Error()};
        return false;
    }
    if (!options.devmode.empty() && !host.SetDevmode(stored.data(), stored.size())) {
        failure = Failure{1, options.devmode + ": " + host.Error()};
        return false;
    }
    std::vector<std::string> corrected;
    winsim::vessa::SetScript(LibraryScript(options, corrected));
    {
        DocumentSheet sheet(host);
        if (!sheet.Open()) {
            failure = Failure{1, sheet.Error()};
            return false;
        }
        const bool applied = sheet.PressOk() == winsim::ComPropSheet::ApplyResult::Applied;
        if (!applied) {
            sheet.PressCancel();
            report += "the settings library refused the changes; cancelled\n";
        }
        if (!sheet.Close()) {
            failure = Failure{1, sheet.Error()};
            return false;
        }
        if (applied) {
            for (const std::string& line : SentOptions(host.DriverState()))
                report += line + "\n";
            for (const std::string& name : corrected)
                report += "corrected " + name + "\n";
        }
    }
    devmode = host.DevmodeBytes();
    host.Unload();
    return true;
}

int Run(int argc, char** argv)
{
    Options options;
    Failure failure{0, ""};
    std::string report;
    std::vector<BYTE> devmode;
    HANDLE printer = nullptr;
    bool done = ParseOptions(argc, argv, options, failure) &&
                OpenOrCreatePrinter(options.printer, options.ppd, printer, failure) &&
                EditSettings(options, printer, report, devmode, failure);
    if (printer)
        ClosePrinter(printer);
    if (done && !WriteWholeFile(options.saveDevmode, reinterpret_cast<const char*>(devmode.data()), devmode.size())) {
        failure = Failure{1, options.saveDevmode + ": cannot be written"};
        done = false;
    }
    if (!done)
        return Report(kProgram, failure);
    std::cout << report;
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
