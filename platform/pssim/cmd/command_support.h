// What the driver's command-line hosts share: failures with their exit
// status, text conversion, stored DEVMODEs, the plug-ins beside the
// program, and the spooler printer they work for.
#pragma once

#include <string>
#include <vector>

#include "pssim/installed_driver.h"
#include "win32/types.h"

// A failure with its message; the exit status tells usage errors (2) from
// failures of the work (1); 0 is a message for standard output (--help).
struct Failure {
    int status;
    std::string message;
};

std::u16string Wide(const std::string& text);

// A DEVMODE as an application keeps it, read whole; a failure (status 1)
// says why it cannot be used.
bool ReadDevmodeFile(const std::string& path, std::vector<BYTE>& devmode, Failure& failure);
// "-" is standard output.
bool WriteWholeFile(const std::string& path, const char* data, size_t size);

// The file of that name in the folder of this program.
std::string FileBesideProgram(const char* fileName);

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
// folder.  Without WINSIM_SPOOLER_DIR the spooler of the run keeps them in
// a temporary folder removed at the end.
bool AddTestPrinter(const std::string& name, const std::string& ppd, Failure& failure);

// The spooler's printer, added with the test driver when it is not there
// yet.
bool OpenOrCreatePrinter(const std::string& name, const std::string& ppd, HANDLE& printer, Failure& failure);

// A spooler folder named by WINSIM_SPOOLER_DIR must exist
// (winsim::SimulatedSpoolerDirError says why).
bool CheckSpoolerFolder(Failure& failure);

// The simulated Windows's environment variables, with their defaults, for
// the commands' --help.
extern const char kEnvironmentHelp[];

// The PPD and the plug-in (of that kind) a printer prints with: the ones
// named (--ppd, --plugin), else its installed driver's data file and the
// plug-in its OEM configuration file names, none when it names none.  A
// failure when the driver cannot be read or names a plug-in it refuses.
bool ChooseDriverFiles(HANDLE printer, DriverPlugin InstalledDriver::*kind, std::string& ppd, std::string& plugin,
                       Failure& failure);

// Writes the failure's message (to standard output for status 0, else to
// standard error after the program's name) and returns its status.
int Report(const char* program, const Failure& failure);
