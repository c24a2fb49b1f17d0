// What is already installed on this computer, from the local spooler:
// each list replaces the whole content of the caller's list.
#pragma once

#include "setup/services/install_records.h"

#include <string>
#include <vector>

// Port names, in the spooler's order.
void EnumPortNames(std::vector<std::u16string>* names);
// Names of the drivers for this build's environment, in the spooler's order.
void EnumDriverNames(std::vector<std::u16string>* names);
// Port-monitor names, in the spooler's order.
void EnumMonitorNames(std::vector<std::u16string>* names);
// Local printers' names, sorted by UTF-16 code units (case told apart).
void EnumLocalPrinterNames(std::vector<std::u16string>* names);

// Reads the installed printer's name, driver and port into the record;
// false, with the record as it was, when the printer cannot be opened or read.
bool LoadExistingPrinter(const std::u16string& printerName, ExistingPrinter* printer);
