// What every command shares: a failure with its exit status, reported after
// the program's name, and the check of the simulated machine it works on.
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

// The simulated machine's settings must all be taken and its folders be
// there (winsim::SimulationStartErrors says why not, a line each, which the
// failure gives each after the program's name): a command checks them
// before it does anything else.
bool CheckSimulatedMachine(const char* program, Failure& failure);
