// The 32-bit build's application object.  Under WOW64 its start-up runs
// nothing of the wizard: it starts the 64-bit build that the program
// carries and ends with that program's exit code.  Elsewhere it is the
// wizard's own start-up.
#pragma once

#include "setup/wizard/wizard_app.h"

// The exit status of a 32-bit quillan that could not start the 64-bit build.
constexpr int kX64BuildNotStarted = 3;

class CQL2AppRetail32 : public CQL2AppRetail {
public:
    // The 64-bit program file, byte for byte; it stays in place for the
    // life of the object.
    CQL2AppRetail32(const void* x64Build, DWORD x64BuildSize, WizardServices services = DefaultWizardServices());

    BOOL InitInstance() override;
    // The 64-bit build's exit code after a start under WOW64, or
    // kX64BuildNotStarted when it could not be started; 0 otherwise.
    int ExitInstance() override;
    // Whether the start-up ran the 64-bit build in place of the wizard.
    bool RanX64Build() const { return ranX64Build_; }

private:
    const void* x64Build_;
    DWORD x64BuildSize_;
    bool ranX64Build_ = false;
    DWORD exitCode_ = 0;
};
