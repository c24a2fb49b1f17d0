// The driver a printer of the spooler is installed with, as the PostScript
// driver finds its own files: the data file is the printer's PPD, and its
// plug-ins are those its OEM configuration file names.  Paths are host
// paths.
//
// The OEM configuration file is the first of the driver's dependent files
// whose name ends in ".ini" and whose [OEMFiles] section names a plug-in:
// OEMConfigFile1 the UI plug-in, OEMDriverFile1 the rendering plug-in
// (the hosts load one plug-in of each kind; further numbers are not read).
// A plug-in is named by its plain file name and must be one of the
// driver's files; any other name is refused.  Where no .ini file names a
// plug-in and one cannot be read (missing, empty, beyond the 1 MiB the
// profile calls read, no regular file), that one may have been the OEM
// configuration file: the plug-ins' error says which and why.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pssim/ppd.h"
#include "win32/types.h"

// A plug-in an OEM configuration file names: the name as the file gives
// it, or why the name is refused; both empty when it names none.
struct OemPluginName {
    std::string name;
    std::string error;
};
struct OemPluginNames {
    OemPluginName ui;
    OemPluginName render;
    std::string error;  // why the file cannot be read; it then names none
};

// The names in the file's [OEMFiles] section.
OemPluginNames ReadOemPluginNames(const std::string& path);

// A plug-in of the driver: its file, or why the driver refuses the name
// its OEM configuration file gives; both empty when it names none.
struct DriverPlugin {
    std::string file;
    std::string error;
};

struct InstalledDriver {
    std::string name;
    std::string dataFile;
    // The driver file, the configuration module, the data and help files
    // and the dependent files, as the driver record lists them.
    std::vector<std::string> files;
    // The plug-ins its OEM configuration file names.
    DriverPlugin uiPlugin;
    DriverPlugin renderPlugin;

    // The driver's file of that name (letter case aside); empty when it has
    // none.
    std::string File(std::string_view fileName) const;
};

// The driver's version a program loads, and installs from its own files:
// the one of the program's word size.
constexpr bool kWideProgram = sizeof(void*) == 8;
constexpr const char16_t* kProgramEnvironment = kWideProgram ? u"Windows x64" : u"Windows NT x86";
// The version for the other word size.
constexpr const char16_t* kOtherWordSizeEnvironment = kWideProgram ? u"Windows NT x86" : u"Windows x64";

// The printer's driver (GetPrinterDriverW, level 3, the version of this
// program's word size); false with the spooler's error in words when it
// cannot be read, which names the command of the other word size where
// only that one's version is installed.
bool ReadInstalledDriver(HANDLE printer, InstalledDriver& driver, std::string& error);

// The PPD at that path, read once for the process while the file stays the
// same one (its device, inode, size and modification time): the driver reads
// it for every printer event and device capability.  Null with the reason
// when it cannot be read.
std::shared_ptr<const PpdFile> LoadDriverPpd(const std::string& path, std::string& error);

// Test only: how many times LoadDriverPpd has read a PPD in this process.
size_t DriverPpdReadsForTest();
