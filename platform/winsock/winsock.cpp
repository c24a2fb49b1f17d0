/*
 * Registers the socket exports under the virtual ws2_32.dll and iphlpapi.dll modules at load time,
 * and keeps the Winsock state: a start-up count and a per-thread error. The per-thread error lives
 * in errno. WSASetLastError stores its code in t_storedWsaError and puts kStoredWsaError in errno,
 * so a later failing system call overwrites the marker and WSAGetLastError then maps that errno
 * instead.
 */
#include "winsock/winsock.h"

#include "win32/modules.h"
#include "winsock/iphlpapi.h"
#include "winsock/resolver.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>

namespace {

std::atomic<LONG> g_startups{0};

// errno holds this while the thread's WSA error is one set by
// WSASetLastError; any failing system call replaces it.
constexpr int kStoredWsaError = 0x7FFF0000;
thread_local int t_storedWsaError = 0;

template <typename F>
void* Export(F* f)
{
    // Turns any function pointer into the untyped pointer the module table holds.
    return reinterpret_cast<void*>(f);
}

// The system modules that hold the socket calls the callers look up.
[[maybe_unused]] const bool g_modulesRegistered = [] {
    // Runs once, during static initialization of this file.
    winsim::RegisterSystemModule(u"ws2_32.dll", {
                                                    {"inet_ntop", Export(&inet_ntop)},
                                                    {"getaddrinfo", Export(&winsim::ResolverGetAddrInfo)},
                                                    {"getnameinfo", Export(&winsim::ResolverGetNameInfo)},
                                                    {"freeaddrinfo", Export(&freeaddrinfo)},
                                                });
    winsim::RegisterSystemModule(u"iphlpapi.dll", {{"GetAdaptersAddresses", Export(&GetAdaptersAddresses)}});
    return true;
}();

}  // namespace

int WsaErrorFromErrno(int error)
{
    switch (error) {
    case 0:
        return 0;
    case EINTR:
        return WSAEINTR;
    // A bad descriptor reads as not a socket, since SOCKET is a plain descriptor here.
    case EBADF:
        return WSAENOTSOCK;
    case EACCES:
    case EPERM:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EINVAL:
        return WSAEINVAL;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EWOULDBLOCK:
        return WSAEWOULDBLOCK;
    case EINPROGRESS:
        return WSAEINPROGRESS;
    case EALREADY:
        return WSAEALREADY;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EDESTADDRREQ:
        return WSAEDESTADDRREQ;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case EPROTOTYPE:
        return WSAEPROTOTYPE;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EPROTONOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE:
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTUNREACH:
    case EHOSTDOWN:
        return WSAEHOSTUNREACH;
    // Any errno not listed becomes WSAEINVAL.
    default:
        return WSAEINVAL;
    }
}

int WsaErrorFromResolver(int result)
{
    switch (result) {
    case 0:
        return 0;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
    case EAI_FAIL:
        return WSANO_RECOVERY;
    case EAI_NONAME:
        return WSAHOST_NOT_FOUND;
    case EAI_NODATA:
        return WSANO_DATA;
    case EAI_MEMORY:
        return WSAENOBUFS;
    case EAI_FAMILY:
        return WSAEAFNOSUPPORT;
    case EAI_SOCKTYPE:
        return WSAESOCKTNOSUPPORT;
    case EAI_SYSTEM:
        // EAI_SYSTEM leaves its cause in errno, so that value is mapped instead.
        return WsaErrorFromErrno(errno);
    default:
        return WSAEINVAL;
    }
}

int WSAStartup(WORD version, LPWSADATA data)
{
    if (data) {
        *data = WSADATA{};
        // The requested version is echoed back as the one in use; the highest offered is 2.2.
        data->wVersion = version;
        data->wHighVersion = MAKEWORD(2, 2);
    }
    g_startups.fetch_add(1);
    return 0;
}

int WSACleanup()
{
    LONG expected = g_startups.load();
    // When the exchange fails, compare_exchange_weak reloads expected and the loop retries, so the
    // count never drops below zero. From 1, one call leaves 0; the next sees 0 and fails with
    // WSANOTINITIALISED.
    while (expected > 0 && !g_startups.compare_exchange_weak(expected, expected - 1)) {}
    if (expected <= 0) {
        WSASetLastError(WSANOTINITIALISED);
        return SOCKET_ERROR;
    }
    return 0;
}

// A marker still in errno means no system call has failed since the last WSASetLastError.
int WSAGetLastError() { return errno == kStoredWsaError ? t_storedWsaError : WsaErrorFromErrno(errno); }

void WSASetLastError(int error)
{
    t_storedWsaError = error;
    errno = kStoredWsaError;
}

// A failed close leaves errno for WSAGetLastError to map.
int closesocket(SOCKET s) { return close(s) == 0 ? 0 : SOCKET_ERROR; }

int ioctlsocket(SOCKET s, long command, ULONG* argument)
{
    // Only FIONBIO with an argument is handled; the argument's value chooses between setting and
    // clearing O_NONBLOCK.
    if (command != static_cast<long>(FIONBIO) || !argument) {
        WSASetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    int flags = fcntl(s, F_GETFL, 0);
    // A failed fcntl leaves its errno, which WSAGetLastError maps.
    if (flags < 0) return SOCKET_ERROR;
    flags = *argument ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return fcntl(s, F_SETFL, flags) == 0 ? 0 : SOCKET_ERROR;
}

namespace winsim {

LONG WinsockStartupCount() { return g_startups.load(); }

}  // namespace winsim
