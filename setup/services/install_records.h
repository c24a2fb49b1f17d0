// What the wizard's pages hand the installation engine: the printers to
// create, where their driver comes from, the installed printer a new one
// is based on, and the printers an earlier installation made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How the printers of an InstallJob are connected.
enum ConnectionKind : int32_t {
    kQueuePorts = 0,        // one printer per selected queue, each on the local port \\host\queue
    kInternetPrinting = 1,  // one printer on PortName's URL, or one per queue on its own URL
    kUncName = 2,           // one printer on the UNC name in PortName, made a local port
    kExistingPort = 3,      // one printer on the port in PortName
};

struct InstallJob {
    std::u16string DriverName;
    std::u16string PrinterName;
    int32_t ConnectionKind = kQueuePorts;
    std::u16string PortName;
    std::vector<std::u16string> SelectedQueues;  // in the order chosen
};

struct DriverSource {
    std::u16string ModelsSection;
    std::u16string ModelName;  // also the name the driver is installed under
    std::u16string InfPath;
};

struct ExistingPrinter {
    std::u16string DriverName;
    std::u16string PrinterName;
    std::u16string PortName;
};

// A printer that the installation made, by the port it made it for.
struct MadePrinter {
    std::u16string Port;
    std::u16string PrinterName;
};
