// Preloaded (LD_PRELOAD) into a command by the tests of a spooler at the
// limit of its state: from the process's start the state file may hold no
// more than VESSA_TEST_STATE_LIMIT bytes, as a spooler's holds no more than
// 256 MiB, without a state of that size.
#include <cstdlib>

#include "spooler/spooler_store.h"

namespace {

struct StateLimit {
    StateLimit()
    {
        if (const char* bytes = std::getenv("VESSA_TEST_STATE_LIMIT"))
            winsim::SetSpoolerStateLimit(std::strtoull(bytes, nullptr, 10));
    }
};

const StateLimit stateLimit;

}  // namespace
