// psprefs: opens the document settings (Printing Preferences) of a printer
// of the simulated spooler through vessa_ui.dll, as the PostScript driver's
// UI does, with the stand-in settings library making the given changes;
// presses OK (or, when the library refuses, Cancel), closes the sheet and
// writes the resulting DEVMODE.
//
//   psprefs --printer NAME [--ppd FILE] [--devmode IN] [--set FIELD=VALUE]...
//           [--advanced ITEM=VALUE]... [--refuse] --save-devmode OUT
//
// Fields and values are named as the option catalogue names them
// (--set StapleMode=2Staples); --help lists them and the advanced page's
// items (--advanced copies=3, collate=on, icm-method=2).  It prints one line
// per PPD option the plug-in sent to the driver ("KVStapleMode=2Staples"),
// one per field the correction rules changed besides the ones asked
// ("corrected FoldMode"), and one per printer-data value the plug-in wrote
// ("wrote PScriptOffsets, 1234 bytes": the probe of the driver's DEVMODE
// when the page closes; spoolctl data NAME shows them).  psprint --devmode
// OUT then prints a job with these settings.
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "mfc/resources.h"
#include "pssim/cmd/command_support.h"
#include "pssim/document_sheet.h"
#include "pssim/driver_ui_module.h"
#include "pssim/host_text.h"
#include "pssim/installed_driver.h"
#include "pssim/ppd.h"
#include "rules/named_option.h"
#include "settings/paper_state.h"
#include "settings/tray_map.h"
#include "spooler/spooler_control.h"
#include "spooler/winspool.h"
#include "vessa/vessa_control.h"
#include "win32/modules.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

constexpr char kProgram[] = "psprefs";
// The plug-in's capability kCapabilityTrayBins reports six bins.
constexpr int kTrayBinCount = 6;

// An item of the advanced page, found by its name there: a text of the
// common UI by number, or of the driver's UI module.  "collate" is the
// copies item's check box.
struct AdvancedItemName {
    const char* name;
    WORD commonText;
    WORD driverText;
};

constexpr AdvancedItemName kAdvancedItemNames[] = {
    {"copies", 64740, 0},     {"collate", 64740, 0},    {"truetype", 64746, 0},   {"ps5ui-419", 0, 419},
    {"ps5ui-454", 0, 454},    {"ps5ui-459", 0, 459},    {"ps5ui-471", 0, 471},    {"ps5ui-450", 0, 450},
    {"ps5ui-423", 0, 423},    {"scale", 64739, 0},      {"icm-method", 64749, 0}, {"icm-intent", 64750, 0},
    {"common-64864", 64864, 0}, {"color", 64744, 0},    {"common-64855", 64855, 0},
};

struct AdvancedChange {
    const AdvancedItemName* item;
    LONG value;  // the selection; for collate 1 (on) or 0 (off)
};

struct Options {
    std::string printer;
    std::string ppd;  // none: the printer's driver's
    std::string plugin;  // the UI plug-in among the printer's driver's files
    std::string devmode;
    std::vector<winsim::vessa::FieldChange> changes;
    std::vector<AdvancedChange> advanced;
    bool refuse = false;
    std::string saveDevmode;
};

constexpr char kUsage[] =
    "usage: psprefs --printer NAME [--ppd FILE] [--devmode IN] [--set FIELD=VALUE]...\n"
    "               [--advanced ITEM=VALUE]... [--refuse] --save-devmode OUT\n";

Failure Usage(const std::string& message) { return Failure{2, message + "\n" + kUsage}; }

std::string Help()
{
    std::string text = kUsage;
    text += "\nThe PPD is the data file of the printer's installed driver, or the one --ppd names; the\n"
            "plug-in is vessa_ui.dll among the driver's files.  A printer the spooler does not have is\n"
            "added with the test driver TARQ PS Driver, whose PPD is --ppd's or " VESSA_TEST_PPD ".\n";
    text += "\nFields and their values for --set:\n";
    for (const NamedOptionField& field : ListNamedOptions()) {
        text += "  " + field.name + ":";
        for (const std::string& value : field.values)
            text += " " + value;
        text += "\n";
    }
    text += "\nItems of the advanced page for --advanced, each set to its selection (a number; the\n"
            "list's first choice is 0), collate to on or off:\n ";
    for (const AdvancedItemName& item : kAdvancedItemNames)
        text += std::string(" ") + item.name;
    text += "\n";
    return text;
}

bool ParseAdvanced(const std::string& value, Options& options, Failure& failure)
{
    const size_t equals = value.find('=');
    const std::string name = value.substr(0, equals);
    const std::string setting = equals == std::string::npos ? "" : value.substr(equals + 1);
    for (const AdvancedItemName& item : kAdvancedItemNames) {
        if (name != item.name)
            continue;
        if (name == "collate") {
            if (setting != "on" && setting != "off") {
                failure = Usage("--advanced collate takes on or off, not " + setting);
                return false;
            }
            options.advanced.push_back({&item, setting == "on" ? 1 : 0});
            return true;
        }
        char* end = nullptr;
        const long number = std::strtol(setting.c_str(), &end, 10);
        if (setting.empty() || *end || number < 0 || number > 0xFFFF) {
            failure = Usage("--advanced " + name + " takes a number from 0 to 65535, not " + setting);
            return false;
        }
        options.advanced.push_back({&item, static_cast<LONG>(number)});
        return true;
    }
    failure = Usage("--advanced takes ITEM=VALUE with an item of the advanced page (--help lists them), not " + value);
    return false;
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
        const bool known = arg == "--printer" || arg == "--ppd" || arg == "--devmode" || arg == "--set" ||
                           arg == "--advanced" || arg == "--save-devmode";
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
        } else if (arg == "--advanced") {
            if (!ParseAdvanced(value, options, failure))
                return false;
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

// The printer's bin codes by tray slot, as the tray map reads them: the
// plug-in's six, or where it does not report six the driver's.
std::vector<WORD> TrayBins(const std::u16string& printer)
{
    const WORD capability = DeviceCapabilitiesW(printer.c_str(), nullptr, kCapabilityTrayBins, nullptr, nullptr) ==
                                    kTrayBinCount
                                ? kCapabilityTrayBins
                                : DC_BINS;
    const int count = DeviceCapabilitiesW(printer.c_str(), nullptr, capability, nullptr, nullptr);
    std::vector<WORD> bins(count > 0 ? static_cast<size_t>(count) : 0);
    if (bins.empty() ||
        DeviceCapabilitiesW(printer.c_str(), nullptr, capability, reinterpret_cast<LPWSTR>(bins.data()), nullptr) !=
            count)
        bins.clear();
    return bins;
}

// The library hands a chosen paper or tray to the page in the paper state:
// the paper by its Windows code and name, the tray by the printer's bin at
// the tray's slot.
bool ChoosePaperAndTray(const SettingsRecord& record, const std::vector<winsim::vessa::FieldChange>& changes,
                        const std::u16string& printer, PaperState& paper)
{
    for (const winsim::vessa::FieldChange& change : changes) {
        if (change.field == "PageSize") {
            paper.fields = (paper.fields | DM_PAPERSIZE | DM_FORMNAME) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
            paper.paperSize = PaperCodeOf(record.GetIndex(FieldId::PageSize));
            const std::u16string name = Wide(change.value).substr(0, kPaperStateFormNameChars - 1);
            std::fill(std::begin(paper.formName), std::end(paper.formName), u'\0');
            std::copy(name.begin(), name.end(), paper.formName);
        } else if (change.field == "InputSlot") {
            const std::vector<WORD> bins = TrayBins(printer);
            const size_t slot = record.GetIndex(FieldId::InputSlot);
            if (slot >= bins.size())
                return false;
            paper.fields |= DM_DEFAULTSOURCE;
            paper.defaultSource = bins[slot];
        }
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
    const std::u16string printer = Wide(options.printer);
    script.editor = [&corrected, printer](BYTE* bytes, size_t size, BYTE* paperState, size_t paperStateSize,
                                          const std::vector<winsim::vessa::FieldChange>& changes) {
        if (size != kSettingsRecordSize || paperStateSize != sizeof(PaperState))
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
        return ChoosePaperAndTray(*record, changes, printer, *reinterpret_cast<PaperState*>(paperState));
    };
    return script;
}

// The (feature, option) pairs of the first `count` SetOptions calls, those
// the driver took.
std::vector<std::string> SentOptions(const UiDriverState& state, size_t count)
{
    std::vector<std::string> lines;
    for (size_t c = 0; c < count && c < state.setOptionsCalls.size(); ++c) {
        const SetOptionsCall& call = state.setOptionsCalls[c];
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

// Whether the page shows the item under this name.
bool IsNamed(const OPTITEM& item, const AdvancedItemName& name)
{
    if (IS_INTRESOURCE(item.pName))
        return name.commonText && item.pName == MAKEINTRESOURCEW(name.commonText);
    WCHAR text[260] = {};
    HMODULE module = LoadLibraryW(kDriverUiModule);
    const int length = module && name.driverText ? LoadStringW(module, name.driverText, text, 260) : 0;
    if (module)
        FreeLibrary(module);
    return length > 0 && item.pName && std::u16string(item.pName) == text;
}

// The user's choices on the advanced page, made as the common UI makes them.
bool ChooseAdvanced(const Options& options, DocumentSheet& sheet, Failure& failure)
{
    const winsim::ComPropSheet::Page* page = nullptr;
    for (const winsim::ComPropSheet::Page& p : sheet.Sheet().Pages())
        page = p.isTree ? &p : page;
    for (const AdvancedChange& change : options.advanced) {
        OPTITEM* item = nullptr;
        for (WORD i = 0; page && i < page->tree.cOptItem && !item; ++i)
            item = IsNamed(page->tree.pOptItem[i], *change.item) ? &page->tree.pOptItem[i] : nullptr;
        if (!item) {
            failure = Failure{1, std::string("the advanced page does not show ") + change.item->name};
            return false;
        }
        if (std::string(change.item->name) == "collate")
            item->Flags = change.value ? item->Flags | OPTIF_ECB_CHECKED : item->Flags & ~OPTIF_ECB_CHECKED;
        else
            item->Sel = change.value;
    }
    return true;
}

// The printer-data values written since the journal held `from` writes.
std::vector<std::string> WrittenValues(size_t from)
{
    std::vector<winsim::SpoolerWrite> writes;
    std::vector<std::string> lines;
    if (winsim::SpoolerJournal(&writes) != ERROR_SUCCESS)
        return lines;
    for (size_t i = from; i < writes.size(); ++i)
        lines.push_back("wrote " + Utf8Text(writes[i].value.name) + ", " +
                        std::to_string(writes[i].value.data.size()) + " bytes");
    return lines;
}

size_t JournalLength()
{
    std::vector<winsim::SpoolerWrite> writes;
    return winsim::SpoolerJournal(&writes) == ERROR_SUCCESS ? writes.size() : 0;
}

bool EditSettings(const Options& options, HANDLE printer, std::string& report, std::vector<BYTE>& devmode,
                  Failure& failure)
{
    PpdFile ppd;
    std::string error;
    if (options.plugin.empty()) {
        failure = Failure{1, "the printer's driver has no " + std::string(kUiPluginFileName)};
        return false;
    }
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
    if (!host.LoadPlugin(Wide(options.plugin))) {
        failure = Failure{1, host.Error()};
        return false;
    }
    if (!options.devmode.empty() && !host.SetDevmode(stored.data(), stored.size())) {
        failure = Failure{1, options.devmode + ": " + host.Error()};
        return false;
    }
    std::vector<std::string> corrected;
    winsim::vessa::SetScript(LibraryScript(options, corrected));
    const size_t journal = JournalLength();
    {
        DocumentSheet sheet(host);
        if (!sheet.Open()) {
            failure = Failure{1, sheet.Error()};
            return false;
        }
        if (!ChooseAdvanced(options, sheet, failure))
            return false;
        const bool applied = sheet.PressOk() == winsim::ComPropSheet::ApplyResult::Applied;
        // The Apply's calls; the probe's follow when the page closes.
        const size_t sent = host.DriverState().setOptionsCalls.size();
        if (!applied) {
            sheet.PressCancel();
            report += "the settings library refused the changes; cancelled\n";
        }
        if (!sheet.Close()) {
            failure = Failure{1, sheet.Error()};
            return false;
        }
        if (applied) {
            for (const std::string& line : SentOptions(host.DriverState(), sent))
                report += line + "\n";
            for (const std::string& name : corrected)
                report += "corrected " + name + "\n";
        }
    }
    for (const std::string& line : WrittenValues(journal))
        report += line + "\n";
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
                OpenOrCreatePrinter(options.printer, options.ppd.empty() ? VESSA_TEST_PPD : options.ppd, printer,
                                    failure) &&
                ChooseDriverFiles(printer, kUiPluginFileName, options.ppd, options.plugin, failure) &&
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
// clang-format on
