#include "commands/command_report.h"

#include <iostream>

#include "pssim/host_text.h"
#include "win32/errors.h"
#include "win32/simulation.h"

int Report(const char* program, const Failure& failure)
{
    if (failure.status == 0) {
        std::cout << failure.message;
        return 0;
    }
    std::cerr << program << ": " << failure.message
              << (!failure.message.empty() && failure.message.back() == '\n' ? "" : "\n");
    return failure.status;
}

bool CheckSpoolerFolder(Failure& failure)
{
    const DWORD error = winsim::SimulatedSpoolerDirError();
    if (error == ERROR_SUCCESS) return true;
    failure = Failure{1, "the spooler folder " + winsim::SimulatedSpoolerDir() +
                             " (WINSIM_SPOOLER_DIR): " + SystemErrorText(error)};
    return false;
}
