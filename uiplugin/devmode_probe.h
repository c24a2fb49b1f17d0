// The probe of the PostScript driver's private DEVMODE part: which byte of
// it holds each PPD feature's option, and which value stands for each
// option, learnt by setting one option at a time through IPrintCoreUI2 and
// having the driver store its DEVMODE.  The render plug-in writes those
// bytes (renderplugin/render_devmode.h).
#pragma once

#include <atomic>
#include <functional>

#include "psdriver/oem_ui.h"
#include "uiplugin/sheet_context.h"

// Set once the probe has ended for good in this process: a result stored or
// found, or a driver that cannot be probed.  Read and written from any
// sheet's thread.
extern std::atomic<bool> ProbeDone;

// What the probe works through, from the sheet.
struct ProbeDriver {
    HANDLE printer = nullptr;
    IPrintOemDriverUI* driverInterface = nullptr;
    POEMUIOBJ uiObject = nullptr;
    DEVMODEW* devmode = nullptr;  // the public DEVMODE the driver stores, its private part behind it
    // The driver stores its DEVMODE (CPSFUNC_SET_RESULT, the change counter
    // reset before); true when a settings-change broadcast arrived meanwhile.
    std::function<bool()> storeDevmode;
};

// The probe for a closing own page (after an accepted Apply without a
// settings-change broadcast), through the sheet's driver interface, its
// CPSFUNC_SET_RESULT and a probe window that counts the broadcasts.  False
// without a context with its parameters, driver interface, sheet function,
// sheet and own page; else as ProbeDriverLayout.
bool ProbeDriverDevmodeLayout(SheetContext* context);

// True when a result was stored, or one is stored for the current layout
// fingerprint; false when the driver cannot be probed (empty maps stored,
// no probe again), when the probe must be tried again later (nothing
// stored) or when it has already ended in this process.  The driver's
// selections are back at what they were whenever they were changed.
bool ProbeDriverLayout(const ProbeDriver& driver);
