// What every command shares: a failure with its exit status, reported after
// the program's name, and the check of the spooler folder it works in.
#pragma once

#include <string>

// A failure with its message; the exit status tells usage errors (2) from
// failures of the work (1); 0 is a message for standard output (--help).
struct Failure {
    int status;
    std::string message;
};

// Writes the failure's message (to standard output for status 0, else to
// standard error after the program's name) and returns its status.
int Report(const char* program, const Failure& failure);

// A spooler folder named by WINSIM_SPOOLER_DIR must exist
// (winsim::SimulatedSpoolerDirError says why).
bool CheckSpoolerFolder(Failure& failure);
