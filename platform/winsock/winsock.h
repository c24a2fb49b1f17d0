// Winsock 2 over the host's BSD sockets: the socket calls themselves are the
// system's (socket, connect, send, recv, select, getaddrinfo...), and this
// room adds the Winsock names around them: start-up and clean-up, the
// per-thread Winsock error with Linux errors mapped to WSA codes, the socket
// handle type, closesocket and ioctlsocket.
#pragma once

#include "win32/types.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

using SOCKET = int;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

constexpr int SD_RECEIVE = SHUT_RD;
constexpr int SD_SEND = SHUT_WR;
constexpr int SD_BOTH = SHUT_RDWR;

using ADDRESS_FAMILY = USHORT;
using SOCKADDR = sockaddr;
using SOCKADDR_IN = sockaddr_in;
using SOCKADDR_IN6 = sockaddr_in6;
using ADDRINFOA = addrinfo;

// Linux's socket addresses have Windows' sizes, which the callers rely on.
static_assert(sizeof(sockaddr_in) == 16, "sockaddr_in layout");
static_assert(sizeof(sockaddr_in6) == 28, "sockaddr_in6 layout");

constexpr WORD MAKEWORD(BYTE low, BYTE high) { return static_cast<WORD>(low | (high << 8)); }

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[257];
    char szSystemStatus[129];
    USHORT iMaxSockets;
    USHORT iMaxUdpDg;
    char* lpVendorInfo;
};
using LPWSADATA = WSADATA*;

constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEDESTADDRREQ = 10039;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEPROTOTYPE = 10041;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEPROTONOSUPPORT = 10043;
constexpr int WSAESOCKTNOSUPPORT = 10044;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

extern "C" {
// Counts start-ups; the sockets work without it, as the host needs none.
WINSIM_API int WSAStartup(WORD version, LPWSADATA data);
WINSIM_API int WSACleanup();
// The thread's last socket error: the code WSASetLastError stored, unless a
// system call failed after it, whose error is then mapped to its WSA code.
WINSIM_API int WSAGetLastError();
WINSIM_API void WSASetLastError(int error);
WINSIM_API int closesocket(SOCKET s);
// FIONBIO only: switches the socket between blocking and non-blocking.
WINSIM_API int ioctlsocket(SOCKET s, long command, ULONG* argument);
}

// The WSA code of a Linux errno value, and of a getaddrinfo/getnameinfo
// result.
WINSIM_API int WsaErrorFromErrno(int error);
WINSIM_API int WsaErrorFromResolver(int result);

namespace winsim {
// Start-ups not yet cleaned up.
WINSIM_API LONG WinsockStartupCount();
}  // namespace winsim
