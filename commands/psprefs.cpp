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
// driver ("KVStapleMode=2Staples", marked where it is no setting), one per
// setting the correction rules changed besides the ones asked ("corrected
// KVFoldMode=NonFold"), and one per printer-data value the plug-in wrote
// ("wrote PScriptOffsets, 1234 bytes": the probe of the driver's DEVMODE
// when the page closes); an asked value that a later change's rules undid,
// and one that sends the job no PPD pair, is said on standard error.  A
// probe the spooler did not store (a full disk) is said too, and fails;
// one it did not store because this user may not manage the printer is
// said and does not, as the plug-in itself succeeds then.
//
// The advanced page's items (--advanced ITEM=VALUE) are those the page
// shows, read from its option items as the common UI reads them: their
// names, selections and current selections.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "commands/driver_commands.h"
#include "pssim/document_sheet.h"
#include "pssim/driver_capabilities.h"
#include "pssim/driver_ui_module.h"
#include "pssim/host_text.h"
#include "pssim/installed_driver.h"
#include "pssim/ppd.h"
#include "rules/named_option.h"
#include "settings/paper_state.h"
#include "settings/printer_data_values.h"
#include "settings/tray_map.h"
#include "spooler/spooler_control.h"
#include "spooler/winspool.h"
#include "vessa/vessa_control.h"
#include "win32/modules.h"
#include "win32/resources.h"
#include "win32/simulation.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

constexpr char kProgram[] = "psprefs";
// The printer --help builds the page for.
constexpr char kHelpPrinter[] = "psprefs help";
// The plug-in's capability kCapabilityTrayBins reports six bins.
constexpr int kTrayBinCount = 6;

// The items psprefs names itself, by what they set: those of the DEVMODE's
// public settings (an item's DMPubID says which) and those the page names
// by a text of the common UI, given by number, whose words are the common
// UI's and not known here.  A list's choices are named by the setting's
// values, in the page's order, and the copies' check box by what it sets.
// The driver's own items are named by their texts, the driver's words.
struct KnownItem {
    BYTE dmPubId;     // the public setting; 0: none
    WORD commonText;  // for an item of no public setting, its text's number
    const char* name;
    const char* sets;
    const char* checkBox;
    const char* checkBoxSets;
    std::vector<const char*> choices;
};

const KnownItem kKnownItems[] = {
    {2,  0,     "scale",       "dmScale, in percent", nullptr,   nullptr,     {}},
    {3,  0,     "copies",      "dmCopies",            "collate", "dmCollate", {}},
    {6,  0,     "color",       "dmColor",             nullptr,   nullptr,     {"monochrome", "color"}},
    {8,  0,     "truetype",    "dmTTOption",          nullptr,   nullptr,     {"substitute", "download"}},
    {10, 0,     "icm-method",  "dmICMMethod",         nullptr,   nullptr,     {"none", "system", "driver", "device"}},
    {11, 0,     "icm-intent",  "dmICMIntent",         nullptr,   nullptr,
     {"saturate", "contrast", "colorimetric", "absolute"}},
    {17, 0,     "page-order",  "the driver's private byte 132", nullptr, nullptr, {}},
    {0,  64864, "option-list", "the driver's private byte 136", nullptr, nullptr, {}},
};

const KnownItem* KnownItemOf(const OPTITEM& item)
{
    for (const KnownItem& known : kKnownItems) {
        if (known.dmPubId ? known.dmPubId == item.DMPubID
                          : item.DMPubID == 0 && IS_INTRESOURCE(item.pName) &&
                                reinterpret_cast<uintptr_t>(item.pName) == known.commonText)
            return &known;
    }
    return nullptr;
}

// A text as a name on the command line: lower case, each run of characters
// other than letters and digits one "-".
std::string CommandLineName(const std::string& text)
{
    std::string name;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c >= 0x80)
            name += static_cast<char>(std::tolower(c));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    if (!name.empty() && name.back() == '-')
        name.pop_back();
    return name;
}

// A text of the page as a name: a text of the common UI by its number, the
// others by their words.
std::string TextName(LPCWSTR text)
{
    if (IS_INTRESOURCE(text))
        return "common-" + std::to_string(reinterpret_cast<uintptr_t>(text));
    return CommandLineName(Utf8Text(text));
}

// What an item named by a text sets, as the driver says for its texts; ""
// where that is not known.
std::string TextSets(LPCWSTR text)
{
    const char* sets = IS_INTRESOURCE(text) ? nullptr : DriverSettingNamed(text);
    return sets ? sets : "";
}

// An item of the advanced page as the page shows it: its name, the
// selections it takes, the names of a list's choices where it has them, and
// its selection.  A check box beside an item is an item of its own, off
// (0) or on (1).
struct PageItem {
    std::string name;
    std::string sets;  // "" where not known
    OPTITEM* item;
    bool checkBox;
    LONG low;
    LONG high;
    std::vector<std::string> choiceNames;  // none, or one per selection from low
    LONG selection;
};

// The items of the page the user changes, those of the sheet's (last) tree
// page; an item of a kind psprefs cannot change is left out.
std::vector<PageItem> ReadAdvancedPage(DocumentSheet& sheet)
{
    const winsim::ComPropSheet::Page* page = nullptr;
    for (const winsim::ComPropSheet::Page& p : sheet.Sheet().Pages())
        page = p.isTree ? &p : page;
    std::vector<PageItem> items;
    for (WORD i = 0; page && page->tree.pOptItem && i < page->tree.cOptItem; ++i) {
        OPTITEM& item = page->tree.pOptItem[i];
        const OPTTYPE* type = item.pOptType;
        if (!type || !type->pOptParam)
            continue;
        const KnownItem* setting = KnownItemOf(item);
        PageItem shown{setting ? setting->name : TextName(item.pName), setting ? setting->sets : TextSets(item.pName),
                       &item, false, 0, 0, {}, item.Sel};
        if (type->Type == TVOT_UDARROW && type->Count >= 2) {
            shown.low = static_cast<LONG>(type->pOptParam[1].IconID);
            shown.high = static_cast<LONG>(type->pOptParam[1].lParam);
        } else if ((type->Type == TVOT_LISTBOX || type->Type == TVOT_2STATES) && type->Count > 0) {
            shown.high = type->Count - 1;
            if (setting && setting->choices.size() == type->Count)
                shown.choiceNames.assign(setting->choices.begin(), setting->choices.end());
        } else {
            continue;
        }
        items.push_back(shown);
        if (item.pExtChkBox) {
            const bool known = setting && setting->checkBox;
            items.push_back({known ? setting->checkBox : TextName(item.pExtChkBox->pTitle),
                             known ? setting->checkBoxSets : TextSets(item.pExtChkBox->pTitle), &item, true, 0, 1,
                             {"off", "on"}, (item.Flags & OPTIF_ECB_CHECKED) ? 1 : 0});
        }
    }
    return items;
}

// The name of a selection; "" where it has none.
std::string ChoiceName(const PageItem& item, LONG selection)
{
    const LONG at = selection - item.low;
    return at >= 0 && static_cast<size_t>(at) < item.choiceNames.size() ? item.choiceNames[at] : "";
}

// "1 to 9999", or "0 none, 1 system, ..." where the choices have names.
std::string SelectionsText(const PageItem& item)
{
    if (item.choiceNames.empty())
        return std::to_string(item.low) + " to " + std::to_string(item.high);
    std::string text;
    for (size_t c = 0; c < item.choiceNames.size(); ++c)
        text += (c == 0 ? "" : ", ") + std::to_string(item.low + static_cast<LONG>(c)) + " " + item.choiceNames[c];
    return text;
}

// A change of an item of the page, named on the command line.
struct AdvancedAsked {
    std::string item;
    std::string value;
};

struct AdvancedChange {
    const PageItem* item;
    LONG selection;
};

struct Options {
    std::string printer;
    bool create = false;
    std::string ppd;  // none: the printer's driver's
    std::string plugin;  // the UI plug-in: --plugin's, else the one the printer's driver names
    std::string devmode;
    std::vector<winsim::vessa::FieldChange> changes;  // in the record's names
    std::vector<NamedChoice> asked;                    // the same changes
    std::vector<AdvancedAsked> advanced;
    bool refuse = false;
    std::string saveDevmode;
    bool help = false;
};

constexpr char kUsage[] =
    "usage: psprefs --printer NAME [--create] [--ppd FILE] [--plugin FILE] [--devmode IN]\n"
    "               [--set SETTING=VALUE]... [--advanced ITEM=VALUE]... [--refuse] --save-devmode OUT\n"
    "Run psprefs --help for more.\n";

Failure Usage(const std::string& message) { return Failure{2, message + "\n" + kUsage}; }

// A selection as psprefs shows it: by its name where it has one.
std::string SelectionText(const PageItem& item, LONG selection)
{
    const std::string name = ChoiceName(item, selection);
    return name.empty() ? std::to_string(selection) : name;
}

// The help, with the advanced page's items as the plug-in shows them for a
// printer added here; `pageError` says why the page could not be built.
std::string Help(const std::vector<PageItem>& items, const std::string& pageError)
{
    std::string text =
        "usage: psprefs --printer NAME --save-devmode OUT [OPTION]...\n"
        "Opens the document settings (Printing Preferences) of a printer of the simulated spooler\n"
        "through vessa_ui.dll, as the PostScript driver's UI does.  A stand-in for the settings\n"
        "library makes the --set changes; psprefs presses OK (Cancel when the library refuses),\n"
        "closes the sheet and writes the DEVMODE, which psprint --devmode prints with.\n"
        "\n"
        "Options [default]:\n"
        "  --printer NAME        the printer [none: it must be given]\n"
        "  --create              add the printer (driver TARQ PS Driver, port FILE:) when the spooler\n"
        "                        does not have it, with the driver's version for psprefs' word size\n"
        "                        installed anew from the files beside psprefs and the PPD, copied\n"
        "                        into the spooler's driver folder (a 32-bit psprefs on a 64-bit\n"
        "                        system adds one only beside the driver's 64-bit version with the\n"
        "                        same PPD; a PPD other than the one the driver's printers there\n"
        "                        print with is refused); without it a printer that\n"
        "                        WINSIM_SPOOLER_DIR's spooler does not have is an error that lists\n"
        "                        its printers.  Without WINSIM_SPOOLER_DIR the printer is added to\n"
        "                        the spooler of the run, kept in a temporary folder removed at the\n"
        "                        end; stopped (Ctrl-C, Ctrl-\\, SIGTERM, SIGHUP, or a pipe it\n"
        "                        writes to closed) at any moment, psprefs removes that folder too,\n"
        "                        says nothing more and ends as the signal ends it [off]\n"
        "  --ppd FILE            the PPD [the data file of the printer's installed driver; for a\n"
        "                        printer added here " VESSA_TEST_PPD "]\n"
        "  --plugin FILE         the UI plug-in [the one the OEM configuration file of the printer's\n"
        "                        installed driver names (OEMConfigFile1 in [OEMFiles] of its first\n"
        "                        .ini file that names a plug-in), vessa_ui.dll]\n"
        "  --devmode IN          start from a stored DEVMODE (psprint --save-devmode, psprefs); when\n"
        "                        the plug-in's settings in it cannot be used as they are (another\n"
        "                        layout or form, cut short, another plug-in's), they start from the\n"
        "                        plug-in's defaults and psprefs says so on standard error, in the\n"
        "                        words psprint uses [the defaults]\n"
        "  --set SETTING=VALUE   a change in the settings library, named as the PPD or as the\n"
        "                        record names it (below); repeatable.  Each --set is one change, as\n"
        "                        a click is: the correction rules run after each, in the order\n"
        "                        given, and a later change may undo an earlier one (Imposition=Booklet\n"
        "                        after Duplex=LongEdge makes it ShortEdge); psprefs says each asked\n"
        "                        value that did not stay on standard error [none]\n"
        "  --advanced ITEM=VALUE an item of the advanced page (below) as the page shows it for the\n"
        "                        printer; repeatable [none]\n"
        "  --refuse              the settings library refuses the changes: Cancel [off]\n"
        "  --save-devmode OUT    the resulting DEVMODE; '-' for standard output, which then holds the\n"
        "                        DEVMODE alone (the lines below go to standard error; so they do for\n"
        "                        another name of it, /dev/stdout).  Not a file psprefs reads, named\n"
        "                        (--devmode IN, --ppd, --plugin) or not (the PPD taken when --ppd\n"
        "                        names none, the driver's files beside psprefs, the files of the\n"
        "                        printer's installed driver), nor a file in the spooler's folder\n"
        "                        (WINSIM_SPOOLER_DIR), where it keeps its state and its drivers: one\n"
        "                        file however named (a link, a hard link, /proc/self/fd/N) is refused\n"
        "                        before anything is written (exit status 2), and changed settings go\n"
        "                        to a new file [none: it must be given]\n"
        "  -h, --help            this text\n"
        "\n"
        "Standard output: the PPD options the plug-in sent to the driver (KVStapleMode=2Staples;\n"
        "one that is no setting for --set is marked: KVZoom=100 (the job's PPD pair, not a\n"
        "setting)), the settings the correction rules changed besides the ones asked (corrected\n"
        "KVFoldMode=NonFold), and the printer-data values the plug-in wrote (wrote PScriptOffsets,\n"
        "1234 bytes; spoolctl data NAME shows them).  Standard error says an asked value that a\n"
        "later change undid, and one that sends no PPD pair to the job (MediaType=LPaperMatted),\n"
        "where the driver's option stays as it was.\n"
        "\n"
        "A PPD option that several values send is taken as the first of them (KVPunchMode=3-4Holes as\n"
        "PunchMode=3Holes).\n"
        "\n"
        "Settings for --set, as the PPD names them, the record's names in brackets (both are taken):\n";
    for (const NamedOptionField& field : ListNamedOptions())
        text += "  " + BothNames(field.feature, field.name) + ":" + ValuesText(field) + "\n";
    text += "\n"
            "Items of the advanced page for --advanced, as the page shows them for a printer of the\n"
            "default PPD, each with its selections (a list's first choice is 0; a named choice is taken\n"
            "by its name too), its selection there in brackets and what it sets.  The items of the\n"
            "DEVMODE's public settings, and those the page names by a text of the common UI (whose\n"
            "words are not known here; one psprefs does not know by its number, common-N), are named\n"
            "by what they set, the driver's own items by their text on the page, the driver's words; a\n"
            "check box beside an item is an item of its own:\n";
    for (const PageItem& item : items) {
        text += "  " + item.name + ": " + SelectionsText(item) + " [" + SelectionText(item, item.selection) + "]" +
                (item.sets.empty() ? "" : "; sets " + item.sets) + "\n";
    }
    if (!pageError.empty())
        text += "  (none: the page could not be built: " + pageError + ")\n";
    text += std::string("\n") + kEnvironmentHelp +
            "\n"
            "Exit status: 0 the DEVMODE and the lines of standard output were written (with the\n"
            "settings unchanged when the library refused); 1 the DEVMODE was not written, or it was\n"
            "and the lines of standard output could not be, or the printer's data does not hold the\n"
            "probe of the driver that the plug-in made when the page closed (the spooler did not\n"
            "store it), for the reason on standard error, unless this user may not manage the\n"
            "printer (which standard error says); 2 the command line is wrong.\n";
    return text;
}

bool ParseAdvanced(const std::string& value, Options& options, Failure& failure)
{
    const size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
        failure = Usage("--advanced takes ITEM=VALUE with an item of the advanced page (--help lists them), not " +
                        value);
        return false;
    }
    options.advanced.push_back({value.substr(0, equals), value.substr(equals + 1)});
    return true;
}

// The selection a text names: a choice's name or a number in the item's
// range.
bool ParseSelection(const PageItem& item, const std::string& text, LONG& selection)
{
    for (size_t c = 0; c < item.choiceNames.size(); ++c) {
        if (text == item.choiceNames[c]) {
            selection = item.low + static_cast<LONG>(c);
            return true;
        }
    }
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno != 0 || number < item.low || number > item.high)
        return false;
    selection = static_cast<LONG>(number);
    return true;
}

// The asked changes as changes of the page's items, or a usage failure
// naming what the page offers.
bool FindAdvancedChanges(const std::vector<AdvancedAsked>& asked, const std::vector<PageItem>& items,
                         std::vector<AdvancedChange>& changes, Failure& failure)
{
    for (const AdvancedAsked& change : asked) {
        const PageItem* item = nullptr;
        std::string offered;
        for (const PageItem& shown : items) {
            item = !item && shown.name == change.item ? &shown : item;
            offered += (offered.empty() ? "" : ", ") + shown.name;
        }
        if (!item) {
            failure = Usage("--advanced takes ITEM=VALUE with an item of the advanced page, not " + change.item +
                            "=" + change.value + "; the page shows " + offered);
            return false;
        }
        LONG selection = 0;
        if (!ParseSelection(*item, change.value, selection)) {
            failure = Usage("--advanced " + item->name + " takes " + SelectionsText(*item) + ", not " + change.value);
            return false;
        }
        changes.push_back({item, selection});
    }
    return true;
}

// The change named either way, or a failure saying what is wrong with it.
bool AddChange(const std::string& text, Options& options, Failure& failure)
{
    ChoiceArgument argument;
    std::string error;
    if (!ParseChoiceArgument("--set", "SETTING=VALUE", text, argument, error)) {
        failure = Usage(error);
        return false;
    }
    if (argument.found != NamedOptionResult::Set) {
        failure = Usage(NotASettingText(argument));
        return false;
    }
    options.changes.push_back({argument.choice.field, argument.choice.value});
    options.asked.push_back(argument.choice);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options, Failure& failure)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            options = Options{};
            options.help = true;
            options.printer = kHelpPrinter;
            options.ppd = VESSA_TEST_PPD;
            options.plugin = TestDriverFilesBesideProgram().uiPlugin;
            return true;
        }
        if (arg == "--refuse") {
            options.refuse = true;
            continue;
        }
        if (arg == "--create") {
            options.create = true;
            continue;
        }
        const bool known = arg == "--printer" || arg == "--ppd" || arg == "--plugin" || arg == "--devmode" ||
                           arg == "--set" ||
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
        } else if (arg == "--plugin") {
            options.plugin = value;
        } else if (arg == "--devmode") {
            options.devmode = value;
        } else if (arg == "--save-devmode") {
            options.saveDevmode = value;
        } else if (arg == "--advanced") {
            if (!ParseAdvanced(value, options, failure))
                return false;
        } else if (!AddChange(value, options, failure)) {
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

// The DEVMODE goes over no file the run reads or the spooler keeps; checked
// before anything is written.
bool CheckOutput(const Options& options, Failure& failure)
{
    const std::string overInput =
        OutputOverRunInput(kProgram, {{"--save-devmode", options.saveDevmode, "the DEVMODE"}},
                           {options.devmode, options.ppd, options.plugin}, options.printer);
    if (overInput.empty())
        return true;
    failure = Usage(overInput);
    return false;
}

// What the settings library's changes came to: the fields the rules changed
// besides the ones asked, the asked values that a later change undid, and
// those that send the job no PPD pair.
struct LibraryOutcome {
    std::vector<std::string> corrected;
    std::vector<std::string> undone;
    std::vector<std::string> unsent;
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

// The number the driver gives the record's paper, as DC_PAPERS numbers the
// PPD's PageSize options: the standard number of the built-in form of its
// size, from 256 up for a paper no form has; false for a paper the PPD has
// not, which the driver has no number for.
bool DriverPaperNumber(const PpdFile& ppd, const SettingsRecord& record, WORD& number)
{
    NamedChoice choice;
    const int feature = ppd.FindFeature("PageSize");
    if (feature < 0 || !CurrentChoice(record, "PageSize", choice))
        return false;
    const int option = ppd.features[static_cast<size_t>(feature)].FindOption(choice.option);
    if (option < 0)
        return false;
    std::vector<WORD> numbers(DriverDeviceCapabilities(ppd, DC_PAPERS, nullptr));
    if (DriverDeviceCapabilities(ppd, DC_PAPERS, reinterpret_cast<LPWSTR>(numbers.data())) != numbers.size() ||
        static_cast<size_t>(option) >= numbers.size())
        return false;
    number = numbers[static_cast<size_t>(option)];
    return true;
}

// The library hands a chosen paper or tray to the page in the paper state:
// the paper by its name and the number the driver gives it (by its name
// alone where the driver has none), the tray by the printer's bin at the
// tray's slot.
bool ChoosePaperAndTray(const SettingsRecord& record, const std::vector<winsim::vessa::FieldChange>& changes,
                        const std::u16string& printer, const PpdFile& ppd, PaperState& paper)
{
    for (const winsim::vessa::FieldChange& change : changes) {
        if (change.field == "PageSize") {
            WORD number = 0;
            paper.fields = (paper.fields | DM_FORMNAME) & ~(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH);
            if (DriverPaperNumber(ppd, record, number)) {
                paper.fields |= DM_PAPERSIZE;
                paper.paperSize = number;
            }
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
winsim::vessa::Script LibraryScript(const Options& options, const PpdFile& ppd, LibraryOutcome& outcome)
{
    winsim::vessa::Script script;
    script.changes = options.changes;
    script.applyVerdict = options.refuse ? 1 : 0;
    const std::vector<NamedChoice> asked = options.asked;
    const std::u16string printer = Wide(options.printer);
    script.editor = [&outcome, &ppd, asked, printer](BYTE* bytes, size_t size, BYTE* paperState, size_t paperStateSize,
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
        outcome.undone = UndoneChoices(asked, *record);
        outcome.unsent = UnsentChoices(asked, *record);
        return ChoosePaperAndTray(*record, changes, printer, ppd, *reinterpret_cast<PaperState*>(paperState));
    };
    return script;
}

// The (feature, option) pairs of the first `count` SetOptions calls, those
// the driver took, each marked where it names no setting.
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
            lines.push_back(texts[i] + "=" + texts[i + 1] +
                            (NamesASetting(texts[i], texts[i + 1]) ? "" : kNotASettingMark));
    }
    return lines;
}

// The user's choices on the advanced page, made as the common UI makes them.
void ChooseAdvanced(const std::vector<AdvancedChange>& changes)
{
    for (const AdvancedChange& change : changes) {
        OPTITEM& item = *change.item->item;
        if (change.item->checkBox)
            item.Flags = change.selection ? item.Flags | OPTIF_ECB_CHECKED : item.Flags & ~OPTIF_ECB_CHECKED;
        else
            item.Sel = change.selection;
    }
}

// The printer-data values the spooler stored since this process had tried
// `from` writes (WriteAttemptCount); a refused write is told as refused.
std::vector<std::string> WrittenValues(size_t from)
{
    std::vector<winsim::SpoolerWrite> writes;
    std::vector<std::string> lines;
    if (winsim::SpoolerJournal(&writes) != ERROR_SUCCESS)
        return lines;
    for (const winsim::SpoolerWrite& write : writes) {
        if (write.number >= from && write.error == ERROR_SUCCESS)
            lines.push_back("wrote " + Utf8Text(write.name) + ", " + std::to_string(write.size) + " bytes");
    }
    return lines;
}

// Whether the printer's data holds the probe's results for the current
// layout, as the plug-ins read them.
bool HoldsProbeResults(HANDLE printer)
{
    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    ProbeMap offsets;
    ProbeMap values;
    return ReadOffsetMap(holder, &offsets) && ReadValueMap(holder, &values);
}

// Whether this user may manage the printer, as the plug-in must to store
// its probe: on Windows a user may print and keep document settings on a
// printer whose data only its managers change.
bool MayManagePrinter(const std::string& name)
{
    std::u16string wide = Wide(name);
    PRINTER_DEFAULTSW manage{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!OpenPrinterW(wide.data(), &printer, &manage))
        return GetLastError() != ERROR_ACCESS_DENIED;
    ClosePrinter(printer);
    return true;
}

// Opens the document settings and makes the changes (for --help, reads the
// page's items into the help); true when the DEVMODE is to be written.  A
// failure with status 1 that comes with true is one that left the DEVMODE
// sound: the plug-in's probe that the spooler did not store.  A probe this
// user may not store is a note, not a failure.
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
    if (!options.devmode.empty()) {
        if (!host.SetDevmode(stored.data(), stored.size())) {
            failure = Failure{1, options.devmode + ": " + host.Error()};
            return false;
        }
        notes += StoredSettingsNote(kProgram, options.devmode, host.DevmodeNote(), host.StoredPluginPart());
    }
    LibraryOutcome outcome;
    winsim::vessa::SetScript(LibraryScript(options, ppd, outcome));
    const size_t attempts = WriteAttemptCount();
    {
        DocumentSheet sheet(host);
        if (!sheet.Open()) {
            failure = Failure{1, sheet.Error()};
            return false;
        }
        const std::vector<PageItem> items = ReadAdvancedPage(sheet);
        std::vector<AdvancedChange> changes;
        if (options.help) {
            failure = Failure{0, Help(items, "")};
            sheet.PressCancel();
            return false;
        }
        if (!FindAdvancedChanges(options.advanced, items, changes, failure)) {
            sheet.PressCancel();
            return false;
        }
        ChooseAdvanced(changes);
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
        // The plug-in probes the driver when its page closes after an Apply,
        // accepted or not.
        const bool probed = host.DriverState().setOptionsCalls.size() > sent;
        const bool probeStored = !probed || HoldsProbeResults(printer);
        if (!probeStored && !MayManagePrinter(options.printer)) {
            notes += std::string(kProgram) + ": the settings are saved, and the printer's data is left as it was: "
                     "this user may not manage the printer \"" + options.printer + "\" (managing a printer takes "
                     "an administrator's rights: WINSIM_ADMIN=1, or elevated), so the plug-in's probe of the "
                     "driver (PScriptOffsets, PScriptValues) is not stored\n";
        } else if (!probeStored) {
            const std::string why = RefusedWritesSince(attempts);
            failure = Failure{1, "the printer's data does not hold the probe of the driver that the plug-in made "
                                 "when the page closed (PScriptOffsets, PScriptValues): the spooler did not store it" +
                                 (why.empty() ? "" : ": " + why)};
        }
        if (applied) {
            for (const std::string& line : SentOptions(host.DriverState(), sent))
                report += line + "\n";
            for (const std::string& name : outcome.corrected)
                report += "corrected " + name + "\n";
            for (const std::vector<std::string>* lines : {&outcome.undone, &outcome.unsent}) {
                for (const std::string& line : *lines)
                    notes += std::string(kProgram) + ": " + line + "\n";
            }
        }
    }
    for (const std::string& line : WrittenValues(attempts))
        report += line + "\n";
    devmode = host.DevmodeBytes();
    host.Unload();
    return true;
}

// The help's page is the one the plug-in beside psprefs builds for a printer
// of the default PPD in a spooler that lives in this process alone: the
// printer is put there as from outside the system, so that neither a
// temporary folder nor the driver's installation (which a 32-bit psprefs
// under WOW64 cannot make) is needed.
bool OpenHelpPrinter(HANDLE& printer, Failure& failure)
{
    winsim::SetSimulatedSpoolerDir("");
    std::u16string name = Wide(kHelpPrinter);
    const DWORD error = winsim::SpoolerAddPrinter({name, kTestDriverName, {u"FILE:"}});
    if (error != ERROR_SUCCESS || !OpenPrinterW(name.data(), &printer, nullptr)) {
        failure = Failure{1, "cannot add the printer " + std::string(kHelpPrinter) + ": " +
                                 SystemErrorText(error != ERROR_SUCCESS ? error : GetLastError())};
        return false;
    }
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
    bool done = ParseOptions(argc, argv, options, failure) &&
                (options.help ? OpenHelpPrinter(printer, failure)
                              : CheckSimulatedMachine(kProgram, failure) && CheckOutput(options, failure) &&
                                    OpenSpoolerPrinter(kProgram, options.printer,
                                                       options.ppd.empty() ? VESSA_TEST_PPD : options.ppd,
                                                       options.create, false, printer, failure) &&
                                    ChooseDriverFiles(printer, &InstalledDriver::uiPlugin, options.ppd,
                                                      options.plugin, failure)) &&
                EditSettings(options, printer, report, notes, devmode, failure);
    if (printer)
        ClosePrinter(printer);
    if (options.help && failure.status != 0)
        std::cout << Help({}, failure.message);
    if (done && !WriteOutput("the DEVMODE", options.saveDevmode, reinterpret_cast<const char*>(devmode.data()),
                             devmode.size(), failure))
        done = false;
    if (!done)
        return Report(kProgram, failure);
    std::cerr << notes;
    // A DEVMODE on standard output, however it is named, stays alone there.
    const bool reportOnStandardOutput = !SamePlace(options.saveDevmode, "-");
    (reportOnStandardOutput ? std::cout : std::cerr) << report;
    Failure unwritten{0, ""};
    const bool reported = !reportOnStandardOutput ||
                          CheckStandardOutput("the lines of the options sent, the settings corrected and the values "
                                              "written",
                                              unwritten);
    const int status = failure.status == 0 ? 0 : Report(kProgram, failure);
    return reported ? status : Report(kProgram, unwritten);
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
// clang-format on
