// The driver a printer of the spooler is installed with, as the PostScript
// driver finds its own files: the data file is the printer's PPD, and its
// plug-ins are files of the driver known by their names.  Paths are host
// paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

constexpr char kUiPluginFileName[] = "vessa_ui.dll";
constexpr char kRenderPluginFileName[] = "vessa_ps.dll";

struct InstalledDriver {
    std::string name;
    std::string dataFile;
    // The driver file, the configuration module, the data and help files
    // and the dependent files, as the driver record lists them.
    std::vector<std::string> files;

    // The driver's file of that name (letter case aside); empty when it has
    // none.
    std::string File(std::string_view fileName) const;
};

// The printer's driver (GetPrinterDriverW, level 3); false with the
// spooler's error in words when it cannot be read.
bool ReadInstalledDriver(HANDLE printer, InstalledDriver& driver, std::string& error);
