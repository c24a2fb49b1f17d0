// Creating the printers of an InstallJob: their ports, free names, the
// printers themselves and their colour profiles.
#pragma once

#include "setup/services/install_records.h"
#include "setup/services/server_record.h"
#include "win32/win32.h"

#include <string>
#include <vector>

// A selected queue whose printer was not made, and the Win32 error why.
struct QueueFailure {
    std::u16string Queue;
    DWORD Code = ERROR_SUCCESS;
};

struct PrintersOutcome {
    DWORD Code = ERROR_SUCCESS;              // 0 when no printer failed, else the first failure's error
    std::vector<QueueFailure> FailedQueues;  // of a batch of queues, in the job's order
};

// Makes the job's printers; the other queues' printers are made whatever
// one of them does.  A port that `made` lists with a printer still there
// on that port with the job's driver is skipped: Finish pressed again after
// a failure makes only the printers still missing, not copies.  Each
// printer made is added to `made`.  A printer name with a control
// character makes none (ERROR_INVALID_PRINTER_NAME).
PrintersOutcome InstallPrinters(const InstallJob& job, const ServerRecord& server,
                                const std::vector<std::u16string>& colorProfiles, std::vector<MadePrinter>* made);

// The port of every printer InstallPrinters makes for the job, in the
// order made: the port or URL in PortName for one printer, else one port
// per selected queue that IsInstallableQueue accepts.
std::vector<std::u16string> PlannedPortNames(const InstallJob& job, const ServerRecord& server);

// 0 when AddPrinterW made the printer, else its error (never 0).
DWORD AddPrinterOnPort(const InstallJob& job, const std::u16string& port, const std::u16string& printerName,
                       const std::vector<std::u16string>& colorProfiles, bool internetPrinting);

// A local port through the "Local Port" monitor.
bool AddLocalPort(const std::u16string& port);
// A port made by the monitor's own dialog.
bool AddPortWithMonitor(HWND owner, const std::u16string& monitor);

// The base name (with "-" and the suffix when there is one), cut to the
// Windows class's limit, without backslashes, commas and exclamation
// marks, made free among the local printers (ignoring case, as the spooler
// does) with a number in parentheses.
std::u16string MakeUniquePrinterName(const std::u16string& base, const std::u16string& suffix);

// "\\host\queue", or for Internet printing
// "http://host:631/printers/queue" (an IPv6 host in brackets, the queue
// percent-encoded).
std::u16string MakeQueuePortName(const std::u16string& queue, const std::u16string& host, int32_t connectionKind);

// A queue or host name from the network that may go into a port name or a
// URL: not empty, bounded, without control characters, path separators,
// URL delimiters or commas.
bool IsUsableNetworkName(const std::u16string& name);

// Whether a printer can be made for the server's queue: the one rule for
// the queues offered, the ports planned and the printers made.
bool IsInstallableQueue(const std::u16string& queue, const ServerRecord& server);

// Nothing on the Windows classes 0 and 1; the thread's last error is kept.
void AssociateColorProfiles(const std::vector<std::u16string>& colorProfiles, const std::u16string& printerName);
bool AssociateColorProfile(const std::u16string& profile, const std::u16string& printerName);
