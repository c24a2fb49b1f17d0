// A rendering plug-in for the render host's tests: it records every call the
// driver makes, hooks a few graphics functions, writes a line at each
// injection point and behaves as its script says.  The tests reach the
// script through the module's export FakePluginGetScript.
#pragma once

#include <string>
#include <vector>

#include "psdriver/oem_render.h"

struct FakePluginScript {
    std::vector<std::string> calls;  // "GetInfo 1", "Command 11", "hook 35", ...

    bool answerPs2 = true;
    bool failSignature = false;
    DWORD requestedHelpers = OEMPUBLISH_IPRINTCOREHELPER;
    DWORD partSize = 64;
    DWORD signature = 0x46414B45;  // "FAKE"
    DWORD version = 7;
    DWORD defaultSignature = 0x46414B45;  // what DEFAULT writes
    HRESULT enablePdevResult = S_OK;
    // Hooked functions, of: DrvStartDoc, DrvStartPage, DrvTextOut,
    // DrvQueryFont, DrvRealizeBrush (answers TRUE itself) and DrvEscape
    // (declines QUERYESCSUPPORT for POSTSCRIPT_PASSTHROUGH itself).
    std::vector<ULONG> hooks;
    // Merge and convert set this byte of the driver's private part, when not
    // 0, as a plug-in that passes its settings on to the driver does.
    size_t driverByteOffset = 0;
    BYTE driverByteValue = 0;
};

using FakePluginGetScriptFn = FakePluginScript* (*)();
