// A UI plug-in for the UI host's tests: it records every call the driver
// makes (and, on its document page, every message of the sheet) and
// behaves as its script says.  The tests reach the script through
// the module's export FakeUiPluginGetScript.
#pragma once

#include <string>
#include <vector>

#include "psdriver/oem_ui.h"

struct FakeUiPluginScript {
    // "GetInfo 1", "DevMode 4", "DeviceCapabilities 2 old 29", ...
    std::vector<std::string> calls;

    bool answerUi2 = true;
    DWORD partSize = 64;
    DWORD signature = 0x46414B45;  // "FAKE"
    DWORD version = 7;
    DWORD defaultSignature = 0x46414B45;  // what DEFAULT writes
    HRESULT devModeResult = S_OK;         // of merge and convert
    // DeviceCapabilities answers this capability with `capabilityCount`
    // entries of `capabilityWord`; every other one keeps the driver's.
    WORD capability = 1000;
    DWORD capabilityCount = 6;
    WORD capabilityWord = 0x0101;
    HRESULT capabilityResult = S_OK;
    // DeviceCapabilities asks DeviceCapabilitiesW for the same capability
    // first, as a plug-in that builds on the driver's answer may.
    bool capabilityAsksAgain = false;
    // What PrinterEvent answers.
    HRESULT eventResult = S_OK;
    // The document sheet: the page's block on the sheet's heap stays in the
    // parameters at DESTROY (a plug-in that does not give its data back).
    bool keepSheetData = false;
};

using FakeUiPluginGetScriptFn = FakeUiPluginScript* (*)();
