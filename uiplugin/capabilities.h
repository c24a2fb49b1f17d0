// Paper and bin capabilities: the printer's custom papers added to the
// driver's paper lists, the driver's bins filtered by the installed hardware
// (Windows Vista and later), and the private capabilities 1000 and 1001,
// the six bins and their names unfiltered, which the input-tray mapping of
// both plug-ins asks for.
#pragma once

#include "base/printer_handle.h"

// What the plug-in answers: its HRESULT and the result value (a count, or
// the driver's old result passed on).
struct CapabilityAnswer {
    HRESULT hr;
    DWORD result;
};

// The size of one entry of a capability's output: a POINT, a paper or bin
// name, or a WORD.
size_t CapabilityEntrySize(WORD capability);

// DC_PAPERS, DC_PAPERSIZE and DC_PAPERNAMES.
CapabilityAnswer GetPaperCapabilities(const PrinterHandle& printer, WORD capability, DWORD old, PVOID output);
// DC_BINS, DC_BINNAMES, 1000 and 1001.
CapabilityAnswer GetBinCapabilities(const PrinterHandle& printer, WORD capability, DWORD old, PVOID output);

// IOemUI::DeviceCapabilities below the COM surface.  While any request of
// the process is being answered, every other one (the plug-in's own calls of
// DeviceCapabilitiesW among them) gets the driver's old result.
CapabilityAnswer AnswerDeviceCapabilities(HANDLE printer, WORD capability, DWORD old, PVOID output);
