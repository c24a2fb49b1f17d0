// What the wizard's pages collect for the installation engine: the printers
// to create, where the driver comes from, and the installed printer a new
// one is based on.  Created empty with the wizard's state.
#pragma once

#include "win32/types.h"

#include <list>
#include <string>

struct InstallJob {
    std::u16string DriverName;
    std::u16string PrinterName;
    // 0 a local port per queue (\\host\queue), 1 Internet printing, 2 the
    // typed UNC name, 3 an existing or just-created port.
    LONG ConnectionKind = 0;
    std::u16string PortName;
    std::list<std::u16string> SelectedQueues;  // in the order chosen
};

struct DriverSource {
    std::u16string ModelsSection;
    std::u16string ModelName;
    std::u16string InfPath;
};

struct ExistingPrinter {
    std::u16string DriverName;
    std::u16string PrinterName;
    std::u16string PortName;
};
