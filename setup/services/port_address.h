// Which print server an installed printer's port points to: UNC names,
// Internet-printing URLs, LPR and standard TCP/IP ports.
#pragma once

#include "spooler/winspool.h"

#include <string>

enum PortServerKind : int {
    kPortNamesNoServer = 0,
    kPortUncName = 1,      // \\server\queue
    kPortInternetUrl = 2,  // HTTP:// or IPP://
    kPortTcpOrLpr = 3,     // a standard TCP/IP port, LPR:// or LPR:
};

// Splits "\\server\queue" (or "\\server", whose queue is then the whole
// text); each part trimmed, stored where asked for.  False for anything
// else, "\\" alone and "\\server\" included.
bool SplitUncPath(const std::u16string& text, std::u16string* server, std::u16string* queue);

// The standard TCP/IP port monitor's configuration of the port, through
// XcvDataW "GetConfigInfo"; false when it cannot be asked.
bool GetTcpPortConfig(const std::u16string& portName, PORT_DATA_1* config);

// The server's address and how the port names it.
PortServerKind GetPortServerAddress(const std::u16string& portName, std::u16string* address);
