// Preloaded (LD_PRELOAD) into psprefs by its test of a full disk: from the
// process's start the spooler's SetPrinterDataW fails as on a full disk.
#include "win32/errors.h"
#include "win32/faults.h"

namespace {

struct DiskFull {
    DiskFull() { winsim::FailCall("SetPrinterDataW", ERROR_DISK_FULL); }
};

const DiskFull diskFull;

}  // namespace
