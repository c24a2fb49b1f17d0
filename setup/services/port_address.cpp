/*
 * Finds the print server a port points to. GetPortServerAddress tries three readings in order and
 * stops at the first that names a server. First comes a UNC name split by SplitUncPath, then the
 * host or address in the standard TCP/IP monitor's configuration, read by GetTcpPortConfig through
 * XcvDataW, then a prefix from kSchemes followed by a host. The address it returns is trimmed of
 * surrounding whitespace.
 */
#include "setup/services/port_address.h"

#include "base/system_library.h"
#include "setup/services/text_helpers.h"
#include "win32/strings.h"

namespace {

using XcvDataProc = BOOL(HANDLE, PCWSTR, PBYTE, DWORD, PBYTE, DWORD, PDWORD, PDWORD);

struct Scheme {
    const char16_t* prefix;
    PortServerKind kind;
};
constexpr Scheme kSchemes[] = {
    {u"HTTP://", kPortInternetUrl},
    {u"IPP://", kPortInternetUrl},
    {u"LPR://", kPortTcpOrLpr},
    {u"LPR:", kPortTcpOrLpr},
};

std::u16string Trimmed(std::u16string text) { return TrimLeft(TrimRight(text)); }

bool StartsWithIgnoringCase(const std::u16string& text, const std::u16string& prefix)
{
    return text.size() >= prefix.size() && lstrcmpiW(text.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0;
}

// A fixed-size text field of the monitor's answer, up to its terminator.
template <size_t N>
std::u16string FieldText(const WCHAR (&field)[N])
{
    size_t n = 0;
    while (n < N && field[n] != u'\0') ++n;
    return std::u16string(field, n);
}

}  // namespace

bool SplitUncPath(const std::u16string& text, std::u16string* server, std::u16string* queue)
{
    if (text.size() < 2 || text[0] != u'\\' || text[1] != u'\\') return false;
    size_t p = text.find(u'\\', 2);
    // A separator right after the server, as in "\\server\", names no queue.
    if (p != std::u16string::npos && p == text.size() - 1) return false;
    std::u16string serverPart = text.substr(2, p == std::u16string::npos ? std::u16string::npos : p - 2);
    // "\\" alone, or a blank server, names no server.
    if (Trimmed(serverPart).empty()) return false;
    if (server) *server = Trimmed(serverPart);
    // With no separator the queue is the whole text, so "\\server" gives server "server" and queue
    // "\\server".
    if (queue) *queue = Trimmed(p == std::u16string::npos ? text : text.substr(p + 1));
    return true;
}

bool GetTcpPortConfig(const std::u16string& portName, PORT_DATA_1* config)
{
    std::u16string xcvName = u",XcvPort " + portName;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, READ_CONTROL};
    HANDLE xcv = nullptr;
    if (!OpenPrinterW(xcvName.data(), &xcv, &defaults) || !xcv) return false;
    CONFIG_INFO_DATA_1 input{};
    input.dwVersion = 1;
    config->dwVersion = 1;
    BOOL result = FALSE;
    {
        // winspool.drv is freed at the end of this block, before the handle is closed. result
        // stays FALSE when XcvDataW is not exported.
        LibraryHolder winspool(LoadSystemLibrary(u"winspool.drv", 0));
        if (auto xcvData = winspool.Find<XcvDataProc>("XcvDataW")) {
            DWORD needed = 0;
            DWORD status = 0;
            result = xcvData(xcv, u"GetConfigInfo", reinterpret_cast<PBYTE>(&input), sizeof input,
                             reinterpret_cast<PBYTE>(config), sizeof *config, &needed, &status);
        }
    }
    ClosePrinter(xcv);
    return result != FALSE;
}

PortServerKind GetPortServerAddress(const std::u16string& portName, std::u16string* address)
{
    // Cleared first, so every return without a server leaves the address empty.
    address->clear();
    std::u16string name = Trimmed(portName);
    if (name.empty()) return kPortNamesNoServer;
    std::u16string server;
    if (SplitUncPath(name, &server, nullptr)) {
        *address = server;
        return kPortUncName;
    }
    PORT_DATA_1 config{};
    // A TCP/IP port with neither host nor address, such as "lpr:blank", falls through to the
    // prefixes and gives "blank".
    if (GetTcpPortConfig(name, &config)) {
        std::u16string host = FieldText(config.sztHostAddress);
        std::u16string ip = FieldText(config.sztIPAddress);
        if (!host.empty() || !ip.empty()) {
            *address = !host.empty() ? host : ip;
            return kPortTcpOrLpr;
        }
    }
    PortServerKind kind = kPortNamesNoServer;
    std::u16string rest;
    for (const Scheme& scheme : kSchemes) {
        if (StartsWithIgnoringCase(name, scheme.prefix)) {
            kind = scheme.kind;
            rest = name.substr(std::char_traits<char16_t>::length(scheme.prefix));
            break;
        }
    }
    if (kind == kPortNamesNoServer) return kPortNamesNoServer;
    rest = rest.substr(0, rest.find(u'/'));
    if (rest.empty()) return kPortNamesNoServer;
    // A bracketed IPv6 host keeps its colons, so "[2001:db8::7]:631" gives "2001:db8::7". An
    // unclosed bracket names no server and leaves the address empty.
    if (rest[0] == u'[') {
        size_t close = rest.find(u']', 1);
        if (close == std::u16string::npos) return kPortNamesNoServer;
        *address = rest.substr(1, close - 1);
    } else {
        *address = rest.substr(0, rest.find(u':'));
    }
    *address = Trimmed(*address);
    return kind;
}
