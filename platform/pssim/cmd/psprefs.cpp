// psprefs: opens the document settings (Printing Preferences) of a printer
// of the simulated spooler through its driver's UI plug-in, as the
// PostScript driver's UI does, with the stand-in settings library making the
// given changes; presses OK (or, when the library refuses, Cancel), closes
// the sheet and writes the resulting DEVMODE.  `psprefs --help` says how it
// is used.
//
// A setting is named either as the PPD names it (--set KVStapleMode=2Staples,
// InputSlot=Tray-1) or as the option catalogue does (StapleMode=2Staples,
// InputSlot=Tray1); psprefs names settings as the PPD does wherever the PPD
// has the pair.  It prints one line per PPD option the plug-in sent to the
// driver ("KVStapleMode=2Staples"), one per setting the correction rules
// changed besides the ones asked ("corrected KVFoldMode=NonFold"), and one
// per printer-data value the plug-in wrote ("wrote PScriptOffsets, 1234
// bytes": the probe of the driver's DEVMODE when the page closes); an asked
// value that a later change's rules undid is said on standard error.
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
#include "uiplugin/advanced_items.h"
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
// copies item's check box.  The driver's texts are its own, not known here:
// its items keep their texts' numbers as names, with what they set.  A
// choice may also be given by its name here.
struct AdvancedItemName {
    const char* name;
    const char* numberName;  // the text's number, where the name is another
    WORD commonText;
    WORD driverText;
    const char* sets;
    const char* choices[kMaxItemChoices];
};

constexpr AdvancedItemName kAdvancedItemNames[] = {
    {"copies",       nullptr,        64740, 0,   "dmCopies",                                     {}},
    {"collate",      nullptr,        64740, 0,   "the copies' check box, dmCollate",             {"off", "on"}},
    {"truetype",     nullptr,        64746, 0,   "dmTTOption",                                   {"substitute", "download"}},
    {"ps5ui-419",    nullptr,        0,     419, "the driver's byte 5, bit 0x20 set for 0",      {}},
    {"ps5ui-454",    nullptr,        0,     454, "the driver's byte 124 (its n-up setting)",     {}},
    {"ps5ui-459",    nullptr,        0,     459, "the driver's byte 128",                        {}},
    {"ps-level",     "ps5ui-471",    0,     471, "the driver's byte 140, the PostScript level",  {}},
    {"ps5ui-450",    nullptr,        0,     450, "the driver's byte 4, bit 0x02 set for 0",      {}},
    {"ps5ui-423",    nullptr,        0,     423, "the driver's byte 4, bit 0x04 set for 0",      {}},
    {"scale",        nullptr,        64739, 0,   "dmScale, in percent",                          {}},
    {"icm-method",   nullptr,        64749, 0,   "dmICMMethod",                                  {"none", "system", "driver", "device"}},
    {"icm-intent",   nullptr,        64750, 0,   "dmICMIntent",                                  {"saturate", "contrast", "colorimetric", "absolute"}},
    {"common-64864", nullptr,        64864, 0,   "the driver's byte 136",                        {}},
    {"color",        nullptr,        64744, 0,   "dmColor",                                      {"monochrome", "color"}},
    {"page-order",   "common-64855", 64855, 0,   "the driver's byte 132",                        {}},
};

// The plug-in's item of that name; none for collate, the copies' check box.
const AdvancedItem* PluginItem(const AdvancedItemName& name)
{
    if (std::string(name.name) == "collate")
        return nullptr;
    for (const AdvancedItem& item : kAdvancedItems) {
        if (item.name.source == TextSource::Common ? item.name.id == name.commonText : item.name.id == name.driverText)
            return &item;
    }
    return nullptr;
}

// The selections an item takes.
struct SelectionRange {
    LONG low;
    LONG high;
};
SelectionRange RangeOf(const AdvancedItemName& name)
{
    const AdvancedItem* item = PluginItem(name);
    if (!item)
        return {0, 1};
    if (item->type == TVOT_UDARROW)
        return {item->low, item->high};
    return {0, static_cast<LONG>(item->choiceCount) - 1};
}

// The name of a choice; "" where it has none.
std::string ChoiceName(const AdvancedItemName& name, LONG choice)
{
    const bool named = choice >= 0 && choice < static_cast<LONG>(kMaxItemChoices) && name.choices[choice];
    return named ? name.choices[choice] : "";
}

// "1 to 9999", or "0 none, 1 system, ..." where the choices have names.
std::string ChoicesText(const AdvancedItemName& name)
{
    const SelectionRange range = RangeOf(name);
    if (ChoiceName(name, range.low).empty())
        return std::to_string(range.low) + " to " + std::to_string(range.high);
    std::string text;
    for (LONG c = range.low; c <= range.high; ++c)
        text += (c == range.low ? "" : ", ") + std::to_string(c) + " " + ChoiceName(name, c);
    return text;
}

struct AdvancedChange {
    const AdvancedItemName* item;
    LONG value;  // the selection; for collate 1 (on) or 0 (off)
};

struct Options {
    std::string printer;
    std::string ppd;  // none: the printer's driver's
    std::string plugin;  // the UI plug-in the printer's driver names
    std::string devmode;
    std::vector<winsim::vessa::FieldChange> changes;  // in the record's names
    std::vector<NamedChoice> asked;                    // the same changes
    std::vector<AdvancedChange> advanced;
    bool refuse = false;
    std::string saveDevmode;
};

constexpr char kUsage[] =
    "usage: psprefs --printer NAME [--ppd FILE] [--devmode IN] [--set SETTING=VALUE]...\n"
    "               [--advanced ITEM=VALUE]... [--refuse] --save-devmode OUT\n"
    "Run psprefs --help for more.\n";

Failure Usage(const std::string& message) { return Failure{2, message + "\n" + kUsage}; }

// A setting as psprefs lists it: the PPD's name, the record's in brackets
// where it is another.
std::string BothNames(const std::string& ppd, const std::string& record)
{
    if (ppd.empty() || ppd == record)
        return record;
    return ppd + " (" + record + ")";
}

std::string ValuesText(const NamedOptionField& field)
{
    std::string text;
    for (size_t v = 0; v < field.values.size(); ++v)
        text += " " + BothNames(field.feature.empty() ? "" : field.options[v], field.values[v]);
    return text;
}

std::string Help()
{
    std::string text =
        "usage: psprefs --printer NAME --save-devmode OUT [OPTION]...\n"
        "Opens the document settings (Printing Preferences) of a printer of the simulated spooler\n"
        "through vessa_ui.dll, as the PostScript driver's UI does.  A stand-in for the settings\n"
        "library makes the --set changes; psprefs presses OK (Cancel when the library refuses),\n"
        "closes the sheet and writes the DEVMODE, which psprint --devmode prints with.  The plug-in\n"
        "is the one the printer's installed driver names in its OEM configuration file, vessa_ui.dll.\n"
        "\n"
        "Options [default]:\n"
        "  --printer NAME        the printer; added (driver TARQ PS Driver, port FILE:) when the\n"
        "                        spooler does not have it [none: it must be given]\n"
        "  --ppd FILE            the PPD [the data file of the printer's installed driver; for a\n"
        "                        printer added here " VESSA_TEST_PPD "]\n"
        "  --devmode IN          start from a stored DEVMODE (psprint --save-devmode, psprefs)\n"
        "                        [the defaults]\n"
        "  --set SETTING=VALUE   a change in the settings library, named as the PPD or as the\n"
        "                        record names it (below); repeatable.  Each --set is one change, as\n"
        "                        a click is: the correction rules run after each, in the order\n"
        "                        given, and a later change may undo an earlier one (Imposition=Booklet\n"
        "                        after Duplex=LongEdge makes it ShortEdge); psprefs says each asked\n"
        "                        value that did not stay on standard error [none]\n"
        "  --advanced ITEM=VALUE an item of the advanced page (below); repeatable [none]\n"
        "  --refuse              the settings library refuses the changes: Cancel [off]\n"
        "  --save-devmode OUT    the resulting DEVMODE; '-' for standard output [none: it must be\n"
        "                        given]\n"
        "  -h, --help            this text\n"
        "\n"
        "Standard output: the PPD options the plug-in sent to the driver (KVStapleMode=2Staples),\n"
        "the settings the correction rules changed besides the ones asked (corrected\n"
        "KVFoldMode=NonFold), and the printer-data values the plug-in wrote (wrote PScriptOffsets,\n"
        "1234 bytes; spoolctl data NAME shows them).\n"
        "\n"
        "Settings for --set, as the PPD names them, the record's names in brackets (both are taken):\n";
    for (const NamedOptionField& field : ListNamedOptions())
        text += "  " + BothNames(field.feature, field.name) + ":" + ValuesText(field) + "\n";
    text += "\n"
            "Items of the advanced page for --advanced, each with its selections (a list's first\n"
            "choice is 0; a named choice is taken by its name too) and what it sets.  Items that show\n"
            "the driver's own texts, which are not known here, are named by their texts' numbers;\n"
            "\"the driver's byte\" is one of its private part of the DEVMODE:\n";
    for (const AdvancedItemName& item : kAdvancedItemNames) {
        const std::string name = item.numberName ? std::string(item.name) + " (" + item.numberName + ")" : item.name;
        text += "  " + name + ": " + ChoicesText(item) + "; " + item.sets + "\n";
    }
    text += std::string("\n") + kEnvironmentHelp +
            "\n"
            "Exit status: 0 the DEVMODE was written (with the settings unchanged when the library\n"
            "refused); 1 it was not, for the reason on standard error; 2 the command line is wrong.\n";
    return text;
}

bool ParseAdvanced(const std::string& value, Options& options, Failure& failure)
{
    const size_t equals = value.find('=');
    const std::string name = value.substr(0, equals);
    const std::string setting = equals == std::string::npos ? "" : value.substr(equals + 1);
    for (const AdvancedItemName& item : kAdvancedItemNames) {
        if (name != item.name && !(item.numberName && name == item.numberName))
            continue;
        const SelectionRange range = RangeOf(item);
        LONG selection = -1;
        for (LONG c = range.low; c <= range.high; ++c)
            selection = !setting.empty() && setting == ChoiceName(item, c) ? c : selection;
        char* end = nullptr;
        const long number = std::strtol(setting.c_str(), &end, 10);
        if (selection < 0 && !setting.empty() && !*end && number >= range.low && number <= range.high)
            selection = static_cast<LONG>(number);
        if (selection < 0) {
            failure = Usage("--advanced " + name + " takes " + ChoicesText(item) + ", not " + setting);
            return false;
        }
        options.advanced.push_back({&item, selection});
        return true;
    }
    failure = Usage("--advanced takes ITEM=VALUE with an item of the advanced page (--help lists them), not " + value);
    return false;
}

// The change named either way, or a failure saying what is wrong with it.
bool AddChange(const std::string& name, const std::string& value, Options& options, Failure& failure)
{
    NamedChoice choice;
    const NamedOptionResult found = FindNamedChoice(name, value, choice);
    if (found == NamedOptionResult::Set) {
        options.changes.push_back({choice.field, choice.value});
        options.asked.push_back(choice);
        return true;
    }
    failure = Usage("unknown setting " + name + " (--help lists the settings)");
    for (const NamedOptionField& field : ListNamedOptions()) {
        if (found == NamedOptionResult::UnknownValue && field.name == choice.field)
            failure = Usage(BothNames(field.feature, field.name) + " has no value " + value + "; its values:" +
                            ValuesText(field));
    }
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
        if (arg.empty() || arg[0] != '-') {
            failure = Usage("stray argument " + arg + ": psprefs takes options only");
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
                failure = Usage("--set takes SETTING=VALUE, not " + value);
                return false;
            }
            if (!AddChange(value.substr(0, equals), value.substr(equals + 1), options, failure))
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

// What the settings library's changes came to: the fields the rules changed
// besides the ones asked, and the asked values that a later change undid.
struct LibraryOutcome {
    std::vector<std::string> corrected;
    std::vector<std::string> undone;
};

// A field as psprefs shows it: its choice, or its name when it holds none.
std::string ShownField(const SettingsRecord& record, const std::string& field)
{
    NamedChoice choice;
    return CurrentChoice(record, field, choice) ? ShownChoice(choice) : field;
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
// setters, one correction run each, as the user's clicks.
winsim::vessa::Script LibraryScript(const Options& options, LibraryOutcome& outcome)
{
    winsim::vessa::Script script;
    script.changes = options.changes;
    script.applyVerdict = options.refuse ? 1 : 0;
    const std::vector<NamedChoice> asked = options.asked;
    const std::u16string printer = Wide(options.printer);
    script.editor = [&outcome, asked, printer](BYTE* bytes, size_t size, BYTE* paperState, size_t paperStateSize,
                                               const std::vector<winsim::vessa::FieldChange>& changes) {
        if (size != kSettingsRecordSize || paperStateSize != sizeof(PaperState))
            return false;
        auto* record = reinterpret_cast<SettingsRecord*>(bytes);
        const SettingsRecord before = *record;
        std::set<std::string> askedFields;
        for (const winsim::vessa::FieldChange& change : changes) {
            if (SetOptionByName(*record, change.field, change.value) != NamedOptionResult::Set)
                return false;
            askedFields.insert(change.field);
        }
        outcome = LibraryOutcome{};
        for (const std::string& name : ChangedFieldNames(before, *record)) {
            if (!askedFields.count(name))
                outcome.corrected.push_back(ShownField(*record, name));
        }
        // The last change of a field is the one asked for.
        for (size_t i = 0; i < asked.size(); ++i) {
            bool later = false;
            for (size_t j = i + 1; j < asked.size(); ++j)
                later = later || asked[j].field == asked[i].field;
            NamedChoice now;
            if (!later && CurrentChoice(*record, asked[i].field, now) && now.value != asked[i].value)
                outcome.undone.push_back(ShownChoice(asked[i]) + " did not stay: the correction rules made it " +
                                         ShownChoice(now));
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

bool EditSettings(const Options& options, HANDLE printer, std::string& report, std::string& notes,
                  std::vector<BYTE>& devmode, Failure& failure)
{
    PpdFile ppd;
    std::string error;
    if (options.plugin.empty()) {
        failure = Failure{1, "the printer's driver names no UI plug-in"};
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
    LibraryOutcome outcome;
    winsim::vessa::SetScript(LibraryScript(options, outcome));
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
            for (const std::string& name : outcome.corrected)
                report += "corrected " + name + "\n";
            for (const std::string& line : outcome.undone)
                notes += std::string(kProgram) + ": " + line + "\n";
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
    std::string notes;
    std::vector<BYTE> devmode;
    HANDLE printer = nullptr;
    bool done = ParseOptions(argc, argv, options, failure) && CheckSpoolerFolder(failure) &&
                OpenOrCreatePrinter(options.printer, options.ppd.empty() ? VESSA_TEST_PPD : options.ppd, printer,
                                    failure) &&
                ChooseDriverFiles(printer, &InstalledDriver::uiPlugin, options.ppd, options.plugin, failure) &&
                EditSettings(options, printer, report, notes, devmode, failure);
    if (printer)
        ClosePrinter(printer);
    if (done && !WriteWholeFile(options.saveDevmode, reinterpret_cast<const char*>(devmode.data()), devmode.size())) {
        failure = Failure{1, options.saveDevmode + ": cannot be written"};
        done = false;
    }
    if (!done)
        return Report(kProgram, failure);
    std::cerr << notes;
    std::cout << report;
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
// clang-format on
