/*
 * Creates the printers of an InstallJob through the spooler. InstallPrinters makes either one
 * printer on the job's PortName or one printer per selected queue. For each, it skips ports
 * already recorded in `made`, adds a local port where the kind needs one, picks a free name with
 * MakeUniquePrinterName and calls AddPrinterOnPort, which also associates colour profiles.
 * PlannedPortNames applies the same OnePrinterOnPortName and IsInstallableQueue tests, so its list
 * matches the printers made.
 */
#include "setup/services/printer_install.h"

#include "base/system_library.h"
#include "base/windows_class.h"
#include "setup/services/failure_code.h"
#include "setup/services/spooler_lists.h"
#include "setup/services/text_helpers.h"
#include "spooler/winspool.h"
#include "win32/strings.h"

#include <algorithm>
#include <limits>

namespace {

using AddPortExProc = BOOL(LPWSTR, DWORD, LPBYTE, LPWSTR);
using AssociateProc = BOOL(PCWSTR, PCWSTR, PCWSTR);

// Internet printers are marked network, local and bidirectional. Every other printer is local and
// starts printing only once the job is fully spooled.
constexpr DWORD kInternetAttributes =
    PRINTER_ATTRIBUTE_NETWORK | PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_ENABLE_BIDI;
constexpr DWORD kLocalAttributes = PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_DO_COMPLETE_FIRST;
// The longest network name taken into a port name.
constexpr size_t kMaxNetworkName = 255;

// The limit is 31 characters on Windows classes up to 1 and 220 otherwise; the tests reach class 1
// with version 4.0.
size_t NameLimit() { return GetWindowsClass() <= 1 ? 31 : 220; }

// Drops backslashes, commas and exclamation marks wherever they stand, so "A\B,C!D" becomes
// "ABCD".
std::u16string WithoutReservedCharacters(std::u16string name)
{
    name.erase(
        std::remove_if(name.begin(), name.end(), [](char16_t c) { return c == u'\\' || c == u',' || c == u'!'; }),
        name.end());
    return name;
}

// Lists the local printers afresh on each call and compares ignoring case, so "TAKEN" collides
// with an existing "Taken".
bool IsTaken(const std::u16string& name)
{
    std::vector<std::u16string> printers;
    EnumLocalPrinterNames(&printers);
    return std::any_of(printers.begin(), printers.end(),
                       [&](const std::u16string& p) { return lstrcmpiW(p.c_str(), name.c_str()) == 0; });
}

// The number in "(digits)", read as "%llu" reads it, a number beyond 32 bits
// being the largest.
DWORD ReadCount(const std::u16string& digits)
{
    unsigned long long value = 0;
    for (char16_t c : digits) {
        value = value * 10 + (c - u'0');
        if (value > std::numeric_limits<DWORD>::max()) return std::numeric_limits<DWORD>::max();
    }
    return static_cast<DWORD>(value);
}

bool IsDigits(const std::u16string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::u16string Decimal(DWORD value)
{
    std::u16string text;
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return text;
}

// The stem followed by "(number)", cut so that the whole keeps within the
// limit: from the base, before the tail, where it can.
std::u16string Numbered(const std::u16string& stem, DWORD number, const std::u16string& tail, size_t limit)
{
    // Example with limit 220 and tail "-Normal": a stem of 213 "b" plus "-Normal" is 220 units,
    // and "(2)" makes 223, so the excess is 3. The stem ends with the tail and has 213 units
    // before it, so 210 "b" are kept, giving 210 "b" followed by "-Normal(2)", 220 units in all.
    std::u16string paren = u"(" + Decimal(number) + u")";
    if (stem.size() + paren.size() <= limit) return stem + paren;
    size_t excess = stem.size() + paren.size() - limit;
    bool endsWithTail = stem.size() >= tail.size() && stem.compare(stem.size() - tail.size(), tail.size(), tail) == 0;
    if (endsWithTail && stem.size() - tail.size() >= excess) {
        return stem.substr(0, stem.size() - tail.size() - excess) + tail + paren;
    }
    // When the tail is not at the end, or too little comes before it, the stem's end is cut, tail
    // included. A limit no longer than the parenthesis leaves only the parenthesis.
    return stem.substr(0, limit > paren.size() ? limit - paren.size() : 0) + paren;
}

void AppendPercentEncoded(std::u16string* out, const std::u16string& text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    // The first call measures the UTF-8 length and the second converts. A failed measure gives an
    // empty buffer, so nothing is appended.
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    for (unsigned char c : utf8) {
        // Letters, digits and "-._~" are kept. Every other UTF-8 byte becomes "%" and two
        // upper-case hex digits, so "Room 2/é" gives "Room%202%2F%C3%A9".
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out->push_back(c);
        } else {
            out->push_back(u'%');
            out->push_back(static_cast<char16_t>(kHex[c >> 4]));
            out->push_back(static_cast<char16_t>(kHex[c & 0xF]));
        }
    }
}

}  // namespace

std::u16string MakeUniquePrinterName(const std::u16string& base, const std::u16string& suffix)
{
    // The suffix is joined with "-" only when there is one, so an empty suffix adds nothing.
    const std::u16string tail = suffix.empty() ? std::u16string() : u"-" + suffix;
    const size_t limit = NameLimit();
    // The base is cut so that the tail still fits. A tail as long as the limit or longer drops the
    // base: a 230-unit suffix gives "-" followed by 219 units.
    std::u16string name = (tail.size() >= limit ? std::u16string() : base.substr(0, limit - tail.size())) + tail;
    // A tail longer than the limit is cut too: the spooler takes no longer name.
    name = WithoutReservedCharacters(name.substr(0, limit));
    // A name made only of reserved characters, such as "\\,!", ends up here.
    if (name.empty()) name = u"NiceTry";
    const std::u16string cleanTail = WithoutReservedCharacters(tail);
    DWORD counter = 1;
    while (IsTaken(name)) {
        // The last "(" and ")" are used, and open != 0 keeps a stem before the number. For
        // example, "Twice" is taken and becomes "Twice(2)"; that is also taken, so its 2 is read
        // and gives "Twice(3)". Likewise "Numbered (7)" gives "Numbered (8)".
        size_t open = name.rfind(u'(');
        size_t close = name.rfind(u')');
        // Only a number in parentheses counts up: "Office (Colour)" is a name.
        if (open != std::u16string::npos && close != std::u16string::npos && open < close && open != 0 &&
            IsDigits(name.substr(open + 1, close - open - 1))) {
            DWORD next = ReadCount(name.substr(open + 1, close - open - 1)) + 1;
            name = Numbered(name.substr(0, open), next, cleanTail, limit);
        } else {
            name = Numbered(name, ++counter, cleanTail, limit);
        }
    }
    return name;
}

std::u16string MakeQueuePortName(const std::u16string& queue, const std::u16string& host, int32_t connectionKind)
{
    // Every kind but Internet printing gets "\\host\queue", with nothing encoded.
    if (connectionKind != kInternetPrinting) return u"\\\\" + host + u"\\" + queue;
    std::u16string url = u"http://";
    // A colon marks an IPv6 literal, which is bracketed with only "%" escaped, so "fe80::1%eth0"
    // gives "[fe80::1%25eth0]".
    if (host.find(u':') != std::u16string::npos) {
        url += u"[";
        // A zone index's "%" is written "%25" in a URL.
        for (char16_t c : host) url += c == u'%' ? std::u16string(u"%25") : std::u16string(1, c);
        url += u"]";
    } else {
        AppendPercentEncoded(&url, host);
    }
    url += u":631/printers/";
    AppendPercentEncoded(&url, queue);
    return url;
}

bool IsUsableNetworkName(const std::u16string& name)
{
    if (name.empty() || name.size() > kMaxNetworkName) return false;
    // A printer's ports are a comma list: a comma would split its port.
    return !HasControlCharacter(name) && name.find_first_of(u"\\/?#@[],") == std::u16string::npos;
}

bool AssociateColorProfile(const std::u16string& profile, const std::u16string& printerName)
{
    // mscms.dll is loaded and freed for each profile. The result is false when the library or its
    // export is missing.
    LibraryHolder mscms(LoadSystemLibrary(u"mscms.dll", 0));
    auto associate = mscms.Find<AssociateProc>("AssociateColorProfileWithDeviceW");
    return associate && associate(nullptr, profile.c_str(), printerName.c_str());
}

void AssociateColorProfiles(const std::vector<std::u16string>& colorProfiles, const std::u16string& printerName)
{
    if (GetWindowsClass() <= 1) return;
    // Each association's result is ignored, and the error saved here is put back, so the caller
    // sees the last error as it was before the profiles.
    DWORD lastError = GetLastError();
    for (const std::u16string& profile : colorProfiles) AssociateColorProfile(profile, printerName);
    SetLastError(lastError);
}

bool AddLocalPort(const std::u16string& port)
{
    LibraryHolder winspool(LoadSystemLibrary(u"winspool.drv", 0));
    auto addPortEx = winspool.Find<AddPortExProc>("AddPortExW");
    if (!addPortEx) return false;
    std::u16string name = port;
    std::u16string monitor = u"Local Port";
    PORT_INFO_1W info{name.data()};
    return addPortEx(nullptr, 1, reinterpret_cast<LPBYTE>(&info), monitor.data()) != FALSE;
}

bool AddPortWithMonitor(HWND owner, const std::u16string& monitor)
{
    std::u16string name = monitor;
    return AddPortW(nullptr, owner, name.data()) != FALSE;
}

DWORD AddPrinterOnPort(const InstallJob& job, const std::u16string& port, const std::u16string& printerName,
                       const std::vector<std::u16string>& colorProfiles, bool internetPrinting)
{
    std::u16string name = printerName, portName = port, driver = job.DriverName, processor = u"WinPrint";
    PRINTER_INFO_2W info{};
    info.pPrinterName = name.data();
    info.pPortName = portName.data();
    info.pDriverName = driver.data();
    info.pPrintProcessor = processor.data();
    info.Attributes = internetPrinting ? kInternetAttributes : kLocalAttributes;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (!printer) return FailureCode();
    AssociateColorProfiles(colorProfiles, printerName);
    ClosePrinter(printer);
    return ERROR_SUCCESS;
}

namespace {

// Every queue gets a port of its own that names it: on the server's host
// name or address, or on its display name when it has neither.
std::u16string QueuePortHost(const ServerRecord& server)
{
    // The host name wins, then the address, but both only once the server is resolved. Otherwise
    // the display name is used, so an unresolved "Print Room" gives "\\Print Room\four".
    if (server.Resolved && !server.HostName.empty()) return server.HostName;
    if (server.Resolved && !server.Address.empty()) return server.Address;
    return server.DisplayName;
}

// One printer on PortName, made without a queue.
bool OnePrinterOnPortName(const InstallJob& job)
{
    // UNC and existing-port jobs always make one printer; Internet printing does so only when no
    // queue is selected.
    return job.ConnectionKind == kUncName || job.ConnectionKind == kExistingPort ||
           (job.ConnectionKind == kInternetPrinting && job.SelectedQueues.empty());
}

// Whether `made` lists a printer for the port that is still there on that
// port with the driver.
bool IsStillMade(const std::vector<MadePrinter>& made, const std::u16string& port, const std::u16string& driver)
{
    // Each record's printer is read afresh by name, so one that was removed, moved to another port
    // or given another driver no longer counts. The record's port must match exactly, while the
    // current port and driver compare ignoring case.
    return std::any_of(made.begin(), made.end(), [&](const MadePrinter& printer) {
        ExistingPrinter now;
        return printer.Port == port && LoadExistingPrinter(printer.PrinterName, &now) &&
               lstrcmpiW(now.PortName.c_str(), port.c_str()) == 0 &&
               lstrcmpiW(now.DriverName.c_str(), driver.c_str()) == 0;
    });
}

}  // namespace

bool IsInstallableQueue(const std::u16string& queue, const ServerRecord& server)
{
    return IsUsableNetworkName(queue) && IsUsableNetworkName(QueuePortHost(server));
}

std::vector<std::u16string> PlannedPortNames(const InstallJob& job, const ServerRecord& server)
{
    if (OnePrinterOnPortName(job)) return {job.PortName};
    std::vector<std::u16string> ports;
    for (const std::u16string& queue : job.SelectedQueues) {
        if (IsInstallableQueue(queue, server)) {
            ports.push_back(MakeQueuePortName(queue, QueuePortHost(server), job.ConnectionKind));
        }
    }
    return ports;
}

PrintersOutcome InstallPrinters(const InstallJob& job, const ServerRecord& server,
                                const std::vector<std::u16string>& colorProfiles, std::vector<MadePrinter>* made)
{
    const bool internet = job.ConnectionKind == kInternetPrinting;
    PrintersOutcome outcome;
    // Only the first error becomes the outcome's code. A null queue sets the code but is not
    // listed.
    auto fail = [&](const std::u16string* queue, DWORD code) {
        if (outcome.Code == ERROR_SUCCESS) outcome.Code = code;
        if (queue) outcome.FailedQueues.push_back({*queue, code});
    };
    // One printer on `port` unless an earlier call made it; `queue` is null
    // for the one printer on PortName.
    auto install = [&](const std::u16string& port, const std::u16string* queue) {
        if (IsStillMade(*made, port, job.DriverName)) return;
        // A local port is added for the UNC printer and for each per-queue UNC port, never for
        // Internet printing or an existing port. Its result is not checked.
        if (job.ConnectionKind == kUncName || (queue && !internet)) AddLocalPort(port);
        const std::u16string name = MakeUniquePrinterName(job.PrinterName, queue ? *queue : u"");
        const DWORD code = AddPrinterOnPort(job, port, name, colorProfiles, internet);
        if (code == ERROR_SUCCESS) {
            // A printer is recorded only on success, so a later run retries the ones that failed.
            made->push_back({port, name});
        } else {
            fail(queue, code);
        }
    };
    const bool onOnePort = OnePrinterOnPortName(job);
    // This is checked before anything is made. The job's code is set and, in queue mode, every
    // selected queue is listed as failed.
    if (HasControlCharacter(job.PrinterName)) {
        fail(nullptr, ERROR_INVALID_PRINTER_NAME);
        if (!onOnePort) {
            for (const std::u16string& queue : job.SelectedQueues) fail(&queue, ERROR_INVALID_PRINTER_NAME);
        }
        return outcome;
    }
    if (onOnePort) {
        install(job.PortName, nullptr);
        return outcome;
    }
    if (job.SelectedQueues.empty()) {
        fail(nullptr, ERROR_INVALID_DATA);
        return outcome;
    }
    // Each queue is tried whatever happened to the ones before it.
    for (const std::u16string& queue : job.SelectedQueues) {
        if (!IsInstallableQueue(queue, server)) {
            fail(&queue, ERROR_INVALID_NAME);
        } else {
            install(MakeQueuePortName(queue, QueuePortHost(server), job.ConnectionKind), &queue);
        }
    }
    return outcome;
}
