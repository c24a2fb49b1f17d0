// What the driver's commands (psprint, psprefs) share: stored DEVMODEs, the
// test driver's files beside the program, the spooler printer they work
// for, and the settings named as the option catalogue names them.
#pragma once

#include <string>
#include <vector>

#include "commands/command_report.h"
#include "pssim/host_text.h"
#include "pssim/installed_driver.h"
#include "rules/named_option.h"
#include "win32/types.h"

// A DEVMODE as an application keeps it, read whole; a failure (status 1)
// says why it cannot be used.
bool ReadDevmodeFile(const std::string& path, std::vector<BYTE>& devmode, Failure& failure);

// The file of that name in the folder of this program.
std::string FileBesideProgram(const char* fileName);

// The driver the commands install for the printers they add.
constexpr char16_t kTestDriverName[] = u"TARQ PS Driver";

// The test driver's OEM configuration file beside the program, and the
// plug-ins beside the program that it names; empty for a plug-in it does
// not name.
struct TestDriverFiles {
    std::string oemFile;
    std::string uiPlugin;
    std::string renderPlugin;
};
TestDriverFiles TestDriverFilesBesideProgram();

// Adds the printer (AddPrinterW, port FILE:), so that the spooler has the
// driver set it up, with the test driver "TARQ PS Driver" installed anew
// from the files beside the program (the driver file, the configuration
// module, the OEM file, the plug-ins it names and the settings library)
// and the PPD as its data file, each copied into the spooler's driver
// folder.  A printer whose driver's data the spooler refused when the
// driver set it up (as at the state's limit) is added, and a failure that
// says what was refused and why.  Without WINSIM_SPOOLER_DIR the spooler
// of the run keeps them in a temporary folder removed at the end.  The
// driver is installed for the environment of the program's word size; a
// program of the other word size than the system's (the 32-bit one under
// WOW64) installs it as an additional driver and adds the printer only
// where the system's version of the driver is installed with the same PPD,
// else says which command can.
bool AddTestPrinter(const char* program, const std::string& name, const std::string& ppd, Failure& failure);

// The files a run of psprint or psprefs reads that its command line names;
// empty where not given.
struct NamedInputs {
    std::string devmode;
    std::string ppd;
    std::string plugin;
};

// Why an output of a run of `program` for the printer may not be written
// (OutputOverInput); empty when each may.  The run's inputs: the files
// named, the default PPD (VESSA_TEST_PPD) when none is, the driver's files
// beside the program, which it installs for a printer it adds, the files
// of the printer's installed driver, and the spooler's folder
// (WINSIM_SPOOLER_DIR) with every file in it, its state among them.
std::string OutputOverRunInput(const char* program, const std::vector<NamedFile>& outputs, const NamedInputs& named,
                               const std::string& printer);

// How many printer-data writes this process has tried, and the values
// whose last write since it had tried `from` the spooler refused: "NAME (N
// bytes): the system's text", values refused alike in a row sharing the
// text; empty when none.
size_t WriteAttemptCount();
std::string RefusedWritesSince(size_t from);

// The spooler's printer.  A missing one is added (AddTestPrinter) only when
// asked for (`create`), or when the spooler lives for this run only and so
// starts empty; otherwise it is an error that lists the spooler's printers,
// so that a mistyped name does not add a printer.  With `optional` a missing
// printer that is not to be added leaves `printer` null.  A printer added to
// WINSIM_SPOOLER_DIR's spooler is said on standard error after `program`.
bool OpenSpoolerPrinter(const char* program, const std::string& name, const std::string& ppd, bool create,
                        bool optional, HANDLE& printer, Failure& failure);

// The simulated Windows's environment variables, with their defaults, for
// the commands' --help.
extern const char kEnvironmentHelp[];

// The PPD and the plug-in (of that kind) a printer prints with: the ones
// named (--ppd, --plugin), else its installed driver's data file and the
// plug-in its OEM configuration file names, none when it names none.  A
// failure when the driver cannot be read or names a plug-in it refuses.
bool ChooseDriverFiles(HANDLE printer, DriverPlugin InstalledDriver::*kind, std::string& ppd, std::string& plugin,
                       Failure& failure);

// The line the commands write on standard error when the plug-in's settings
// in the stored DEVMODE `file` cannot be used as they are, so that the user
// learns the settings fell back: the driver's note for the part it took
// (`driverNote`, a host's DevmodeNote), else our plug-in's own reason for
// its part `storedPart` (a host's StoredPluginPart): not in its current form,
// or its record of another layout.  Empty when the settings are used.
std::string StoredSettingsNote(const char* program, const std::string& file, const std::string& driverNote,
                               const std::vector<BYTE>& storedPart);

// The asked choices (in the order asked) that the record does not hold as
// asked, the last ask of a field counting: "KVDuplex=LongEdge did not stay:
// the correction rules made it KVDuplex=ShortEdge".
std::vector<std::string> UndoneChoices(const std::vector<NamedChoice>& asked, const SettingsRecord& record);

// The asked fields (the last ask of each, in the order asked) whose value
// in the record sends no PPD pair to the job where the defaults send one,
// so that the driver keeps the option it had: "MediaType=LPaperMatted is
// kept, and sends no KVMediaType to the job: the driver's KVMediaType stays
// as it was".
std::vector<std::string> UnsentChoices(const std::vector<NamedChoice>& asked, const SettingsRecord& record);

// A choice named on the command line as NAME=VALUE (psprefs --set, psprint
// --select): the text split at its first "=", and the setting of the
// plug-in it names in either vocabulary, FindNamedChoice's answer.
struct ChoiceArgument {
    std::string name;
    std::string value;
    NamedOptionResult found = NamedOptionResult::UnknownField;
    NamedChoice choice;
};

// Reads `text`, the value of `option` ("--set"), as NAME=VALUE; false, with
// `error` saying "--set takes SETTING=VALUE, not X" (`shape` the words for
// NAME=VALUE), for a text that is none.
bool ParseChoiceArgument(const std::string& option, const char* shape, const std::string& text,
                         ChoiceArgument& argument, std::string& error);

// Why an argument that names no setting is none: the setting's values for
// a value it does not have, a PPD feature of the plug-in's pairs that is no
// setting (KVZoom), or an unknown name.
std::string NotASettingText(const ChoiceArgument& argument);

// How the commands mark a PPD pair they show that names no setting (their
// lines of what the plug-in sent, psprint's list of the PPD's options): the
// driver's option for the job alone, which psprefs --set does not take.
constexpr char kNotASettingMark[] = " (the job's PPD pair, not a setting)";

// Whether `feature`=`option` names a setting of the plug-in.
bool NamesASetting(const std::string& feature, const std::string& option);

// A setting's names as the commands list them: the PPD's, the record's in
// brackets where it is another ("KVStapleMode (StapleMode)"), and its
// values so (" NonStaple ... Tray-1 (Tray1)").
std::string BothNames(const std::string& ppd, const std::string& record);
std::string ValuesText(const NamedOptionField& field);
