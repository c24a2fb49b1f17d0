#include "commands/command_report.h"

#include <iostream>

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

bool CheckSimulatedMachine(const char* program, Failure& failure)
{
    const std::vector<std::string> errors = winsim::SimulationStartErrors();
    if (errors.empty()) return true;
    failure = Failure{1, errors.front()};
    for (size_t i = 1; i < errors.size(); ++i) failure.message += "\n" + std::string(program) + ": " + errors[i];
    return false;
}
