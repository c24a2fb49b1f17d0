/*
 * Wraps Winsock sockets in reference-counted objects that own a handle and a copy of the peer
 * address, and keeps Winsock started while any socket or resolver list lives, through a locked
 * process-wide count. Name resolution calls getaddrinfo looked up in Ws2_32.dll at run time, and a
 * worker bounded by RunWithin handles names that are not numeric. ConnectTcp starts a non-blocking
 * connect to each distinct usable address, then selects for writability until one succeeds or the
 * largest connect time-out passes, and returns the winner in blocking mode. Receive and Send
 * re-arm SO_RCVTIMEO or SO_SNDTIMEO from an optional deadline before each call, and SelectSockets
 * trims the caller's lists down to the ready sockets.
 */
#include "setup/services/kv_socket.h"

#include "base/static_lock.h"
#include "base/system_library.h"
#include "setup/services/address_utils.h"
#include "setup/services/bounded_call.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Guards g_winsockCount, so the check against zero and the change of the count happen together.
StaticLock g_winsockLock;
// The number of AddWinsockReference calls not yet dropped: WSAStartup runs when it goes from 0 to
// 1, and WSACleanup when it goes from 1 to 0.
LONGLONG g_winsockCount = 0;

// Winsock's fd_set holds 64 sockets.
constexpr size_t kMaxSocketsPerSet = 64;

// Splits milliseconds into whole seconds and leftover microseconds. For example, 2500 ms gives
// tv_sec 2 and tv_usec 500000, and 0 gives a zero timeval.
timeval MillisecondsToTimeval(ULONGLONG ms)
{
    timeval t{};
    t.tv_sec = static_cast<time_t>(ms / 1000);
    t.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    return t;
}

// FIONBIO takes a non-zero value to make the socket non-blocking, so the flag is inverted here.
void SetBlocking(SOCKET s, bool blocking)
{
    ULONG nonBlocking = blocking ? 0 : 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
}

// Any type other than the three listed, such as 9 in the tests, gives Unusable, so the constructor
// creates no handle.
SocketKind KindOfSocketType(int socketType)
{
    switch (socketType) {
    case SOCK_STREAM:
        return SocketKind::Stream;
    case SOCK_DGRAM:
        return SocketKind::Datagram;
    case SOCK_RAW:
        return SocketKind::Raw;
    default:
        return SocketKind::Unusable;
    }
}

// Unusable gives 0, but the constructor never passes that value to socket().
int SocketTypeOfKind(SocketKind kind)
{
    switch (kind) {
    case SocketKind::Stream:
        return SOCK_STREAM;
    case SocketKind::Datagram:
        return SOCK_DGRAM;
    case SocketKind::Raw:
        return SOCK_RAW;
    default:
        return 0;
    }
}

}  // namespace

// Must be paired with DropWinsockReference. Concurrent first users start Winsock only once because
// the count is tested and raised under the lock.
void AddWinsockReference()
{
    EnterCriticalSection(&InitStaticLock(&g_winsockLock)->section);
    LockGuard guard(&g_winsockLock.section);
    if (g_winsockCount == 0) {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 0), &data);  // a failure shows in the later calls
    }
    ++g_winsockCount;
}

// The last reference cleans Winsock up, and a later AddWinsockReference starts it again.
void DropWinsockReference()
{
    EnterCriticalSection(&InitStaticLock(&g_winsockLock)->section);
    LockGuard guard(&g_winsockLock.section);
    if (--g_winsockCount == 0) WSACleanup();
}

// An Unusable kind leaves handle_ as INVALID_SOCKET, but a Winsock reference is still taken, so
// the destructor's drop is balanced in every case.
KvSocket::KvSocket(SocketKind kind, int family) : kind_(kind)
{
    AddWinsockReference();
    if (kind != SocketKind::Unusable) handle_ = socket(family, SocketTypeOfKind(kind), 0);
}

KvSocket::~KvSocket()
{
    // Only a real handle is shut down in both directions and then closed.
    if (handle_ != INVALID_SOCKET) {
        shutdown(handle_, SD_BOTH);
        closesocket(handle_);
    }
    DropWinsockReference();
}

// With no deadline set, nothing is changed and the socket keeps the time-outs it already had.
// Otherwise the time left, capped by a non-zero I/O time-out, becomes the option's value. With
// 5000 ms left and ioTimeoutMs_ at 2000, the call waits at most 2000 ms; with 300 ms left, it
// waits at most 300 ms.
bool KvSocket::ArmTimeout(int option)
{
    if (!deadline_) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline_ - std::chrono::steady_clock::now());
    // A deadline already reached fails before any I/O, and MapSocketError later reports the error
    // as kSocketTimedOut.
    if (left.count() <= 0) {
        WSASetLastError(WSAETIMEDOUT);
        return false;
    }
    ULONGLONG ms = static_cast<ULONGLONG>(left.count());
    if (ioTimeoutMs_ != 0) ms = std::min(ms, ioTimeoutMs_);
    timeval t = MillisecondsToTimeval(ms);
    setsockopt(handle_, SOL_SOCKET, option, &t, sizeof(t));
    return true;
}

// Returns recv's result: the bytes read, 0 when the peer closed, or -1 with the error in
// WSAGetLastError.
ssize_t KvSocket::Receive(void* buffer, size_t length, int flags)
{
    if (!ArmTimeout(SO_RCVTIMEO)) return -1;
    return recv(handle_, buffer, length, flags);
}

// MSG_NOSIGNAL makes a send on a broken connection return an error instead of raising a signal.
ssize_t KvSocket::Send(const void* data, size_t length)
{
    if (!ArmTimeout(SO_SNDTIMEO)) return -1;
    return send(handle_, data, length, MSG_NOSIGNAL);
}

// The address is copied only for usable kinds, and CreateSocket4 has already checked its length. A
// zero port keeps the port that came with the address.
KvSocket4::KvSocket4(SocketKind kind, const sockaddr* address, USHORT port) : KvSocket(kind, AF_INET)
{
    if (kind == SocketKind::Unusable) return;
    std::memcpy(&address_, address, sizeof(address_));
    if (port != 0) address_.sin_port = htons(port);
}

// Same rules as KvSocket4, for an IPv6 address.
KvSocket6::KvSocket6(SocketKind kind, const sockaddr* address, USHORT port) : KvSocket(kind, AF_INET6)
{
    if (kind == SocketKind::Unusable) return;
    std::memcpy(&address_, address, sizeof(address_));
    if (port != 0) address_.sin6_port = htons(port);
}

// Each list holds a Winsock reference, so freeaddrinfo in the destructor runs while Winsock is
// still started.
AddressList::AddressList() { AddWinsockReference(); }

AddressList::~AddressList()
{
    // Head is set only when getaddrinfo succeeded, so only lists it allocated are freed.
    if (Head) freeaddrinfo(Head);
    DropWinsockReference();
}

// The library stays loaded for the duration of the call; when getaddrinfo is not found in it, the
// linked getaddrinfo is used.
int SystemGetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    ScopedSystemLibrary library(u"Ws2_32.dll");
    auto* call = library.Find<int(const char*, const char*, const addrinfo*, addrinfo**)>("getaddrinfo");
    return (call ? call : &getaddrinfo)(node, service, hints, result);
}

// Same fallback as SystemGetAddrInfo; no service name is requested.
int SystemGetNameInfo(const sockaddr* address, socklen_t length, char* host, socklen_t hostLength, int flags)
{
    using GetNameInfo = int(const sockaddr*, socklen_t, char*, socklen_t, char*, socklen_t, int);
    ScopedSystemLibrary library(u"Ws2_32.dll");
    auto* call = library.Find<GetNameInfo>("getnameinfo");
    return (call ? call : &getnameinfo)(address, length, host, hostLength, nullptr, 0, flags);
}

// Always returns a list object, so callers must test Head rather than the pointer. The resolver's
// code is set as the last Winsock error even on success.
RefPtr<AddressList> ResolveHost(const char* node, const char* service, const addrinfo* hints)
{
    // The list is created first, so its Winsock reference is held while getaddrinfo runs.
    RefPtr<AddressList> list(new AddressList());
    addrinfo* head = nullptr;
    int result = SystemGetAddrInfo(node, service, hints, &head);
    WSASetLastError(WsaErrorFromResolver(result));
    if (result == 0) list->Head = head;
    return list;
}

RefPtr<AddressList> ResolveHostWithin(const char* node, ULONGLONG milliseconds)
{
    // AI_NUMERICHOST parses the text only as a literal address, which needs no lookup and answers
    // at once; a null node also ends here.
    addrinfo numeric{};
    numeric.ai_flags = AI_NUMERICHOST;
    RefPtr<AddressList> list = ResolveHost(node, nullptr, &numeric);
    if (list->Head || !node) return list;

    // The lookup's result and error are its own until it has finished in
    // time.
    struct Lookup {
        std::string node;
        RefPtr<AddressList> list;
        int error = 0;
    };
    // Shared ownership keeps the node text and the result alive for the worker for as long as it
    // runs, even after this call has stopped waiting.
    auto lookup = std::make_shared<Lookup>();
    lookup->node = node;
    // The wait is capped at INT_MAX ms so the cast to DWORD cannot wrap; for example, a 2^40 ms
    // connect time-out becomes INT_MAX.
    const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(milliseconds, INT_MAX));
    if (!RunWithin(wait, [lookup] {
            lookup->list = ResolveHost(lookup->node.c_str(), nullptr, nullptr);
            lookup->error = WSAGetLastError();
        })) {
        // On a time-out, a fresh empty list is returned instead of lookup->list, which the worker
        // may still be writing.
        WSASetLastError(WSAETIMEDOUT);
        return RefPtr<AddressList>(new AddressList());
    }
    // The worker captured the error on its own thread, because WSAGetLastError is per thread; it
    // is set again here on the caller's thread.
    WSASetLastError(lookup->error);
    return lookup->list;
}

// A null address, or a length other than sizeof(sockaddr_in), forces Unusable, so nothing is
// copied and no handle is made; the result is never empty.
RefPtr<KvSocket> CreateSocket4(int socketType, int addressLength, const sockaddr* address, USHORT port)
{
    SocketKind kind = KindOfSocketType(socketType);
    if (!address || addressLength != sizeof(sockaddr_in)) kind = SocketKind::Unusable;
    return RefPtr<KvSocket>(new KvSocket4(kind, address, port));
}

RefPtr<KvSocket> CreateSocket6(int socketType, int addressLength, const sockaddr* address, USHORT port)
{
    SocketKind kind = KindOfSocketType(socketType);
    if (!address || addressLength != sizeof(sockaddr_in6)) kind = SocketKind::Unusable;
    return RefPtr<KvSocket>(new KvSocket6(kind, address, port));
}

// Resolves the text for datagrams in any family and returns the first entry that params accept and
// that yields a valid handle. The socket is neither bound nor connected.
RefPtr<KvSocket> CreateUdpSocket(const char* addressText, const KvSocket::UdpSocketParams& params)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    RefPtr<AddressList> list = ResolveHost(addressText, nullptr, &hints);
    const addrinfo* first = list->Head;
    // If the first entry is missing or has no address, the search ends before the list is walked.
    if (!first || !first->ai_addr || first->ai_addrlen == 0) return RefPtr<KvSocket>();
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        if (!entry->ai_addr) continue;
        AddressRecord record = MakeAddressRecord(entry->ai_addr, static_cast<int>(entry->ai_addrlen));
        if (!params.Accept(record)) continue;
        RefPtr<KvSocket> s;
        if (entry->ai_family == AF_INET6)
            s = CreateSocket6(SOCK_DGRAM, static_cast<int>(entry->ai_addrlen), entry->ai_addr, params.Port(record));
        else if (entry->ai_family == AF_INET)
            s = CreateSocket4(SOCK_DGRAM, static_cast<int>(entry->ai_addrlen), entry->ai_addr, params.Port(record));
        // If socket() fails, the loop moves on to the next entry instead of returning an object
        // without a handle.
        if (s && s->Handle() != INVALID_SOCKET) return s;
    }
    return RefPtr<KvSocket>();
}

RefPtr<KvSocket> CreateBroadcastSocket(USHORT port)
{
    // The limited broadcast address is IPv4, so the socket is an IPv4 datagram socket on the given
    // port.
    RefPtr<KvSocket> s = CreateUdpSocket("255.255.255.255", KvSocket::ConstantUdpSocketParams(port));
    if (!s) return s;
    int on = 1;
    // Sends to the broadcast address need SO_BROADCAST, so if setting it fails, the result is
    // empty.
    if (setsockopt(s->Handle(), SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) != 0) return RefPtr<KvSocket>();
    return s;
}

RefPtr<KvSocket> CreateMulticastSocket(const char* addressText, USHORT port)
{
    // Only the datagram socket to the address is created; no socket option is set here.
    return CreateUdpSocket(addressText, KvSocket::ConstantUdpSocketParams(port));
}

namespace {

// The flag step: with a true flag the socket is given up when its handle
// has become invalid meanwhile.
RefPtr<KvSocket> FinishConnected(RefPtr<KvSocket> s, const KvSocket::TcpSocketParams& params)
{
    // The connect ran non-blocking; the socket goes back to blocking mode so that later Receive
    // and Send calls wait on their time-outs.
    SetBlocking(s->Handle(), true);
    AddressRecord record = MakeAddressRecord(s->Address(), s->AddressLength());
    if (params.Flag(record)) {
        params.ConnectTimeout(record);
        if (s->Handle() == INVALID_SOCKET) return RefPtr<KvSocket>();
    }
    return s;
}

// Reads the connect outcome that select leaves in SO_ERROR: 0 means connected, and any other value
// is the failure. If getsockopt itself fails, errno is returned.
int PendingError(SOCKET s)
{
    int error = 0;
    socklen_t length = sizeof(error);
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

}  // namespace

// Without a first entry that has an address, the result is empty and no socket is made.
RefPtr<KvSocket> ConnectTcp(const RefPtr<AddressList>& list, const KvSocket::TcpSocketParams& params)
{
    const addrinfo* first = list ? list->Head : nullptr;
    if (!first || !first->ai_addr || first->ai_addrlen == 0) return RefPtr<KvSocket>();

    SocketList pending;
    // Only addresses whose connect actually started are recorded, so an address that failed at
    // once can still be tried by a later entry.
    std::vector<std::string> tried;
    // The race waits as long as the longest connect time-out among the addresses that were
    // started.
    ULONGLONG largestTimeout = 0;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        int length = static_cast<int>(entry->ai_addrlen);
        AddressRecord record = MakeAddressRecord(entry->ai_addr, length);
        std::string text = AddressRecordToText(record);
        // The resolver lists an address once per socket type.
        if (!text.empty() && std::find(tried.begin(), tried.end(), text) != tried.end()) continue;
        if (!IsUsableAddress(entry->ai_addr, length) || !params.Accept(record)) continue;
        RefPtr<KvSocket> s;
        if (entry->ai_family == AF_INET && length == 16)
            s = CreateSocket4(SOCK_STREAM, length, entry->ai_addr, params.Port(record));
        else if (entry->ai_family == AF_INET6 && length == 28)
            s = CreateSocket6(SOCK_STREAM, length, entry->ai_addr, params.Port(record));
        if (!s || s->Handle() == INVALID_SOCKET) continue;

        // The I/O time-out is kept for ArmTimeout and also set as both socket time-outs, so reads
        // and writes on the returned socket stop even without a deadline.
        const DWORD ioTimeout = static_cast<DWORD>(params.IoTimeout(record));
        s->SetIoTimeout(ioTimeout);
        timeval io = MillisecondsToTimeval(ioTimeout);
        setsockopt(s->Handle(), SOL_SOCKET, SO_RCVTIMEO, &io, sizeof(io));
        setsockopt(s->Handle(), SOL_SOCKET, SO_SNDTIMEO, &io, sizeof(io));
        largestTimeout = std::max(largestTimeout, params.ConnectTimeout(record));

        // Non-blocking, so connect returns at once and every address can be in flight at the same
        // time.
        SetBlocking(s->Handle(), false);
        // An immediate success skips the race altogether.
        if (connect(s->Handle(), s->Address(), s->AddressLength()) == 0) return FinishConnected(s, params);
        int code = MapSocketError();
        // Only a connect that is still in progress joins the race; any other error drops that
        // address.
        if (code == kSocketWouldBlock || code == kSocketInProgress) {
            pending.push_back(s);
            if (!text.empty()) tried.push_back(text);
        }
    }

    // Capped so the milliseconds count stays within int range.
    largestTimeout = std::min<ULONGLONG>(largestTimeout, INT_MAX);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(largestTimeout);
    // Here a refused connect also reads as writable: such a socket carries
    // its error in SO_ERROR and leaves the race; the others wait on until
    // the deadline.
    while (!pending.empty()) {
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) left = std::chrono::microseconds(0);
        // SelectSockets trims the list it is given, so it gets a copy, and pending keeps every
        // socket still waiting.
        SocketList ready = pending;
        int result = SelectSockets(nullptr, &ready, nullptr, static_cast<long>(left.count() / 1000000),
                                   static_cast<long>(left.count() % 1000000));
        // A time-out or a select error ends the race with no socket, even if some connects are
        // still in flight.
        if (result != kSelectReady) return RefPtr<KvSocket>();
        for (RefPtr<KvSocket>& s : ready) {
            if (PendingError(s->Handle()) == 0) return FinishConnected(s, params);
            pending.erase(std::find_if(pending.begin(), pending.end(),
                                       [&s](const RefPtr<KvSocket>& p) { return p.Get() == s.Get(); }));
        }
    }
    return RefPtr<KvSocket>();
}

RefPtr<KvSocket> ConnectTcpToHost(const char* host, const KvSocket::TcpSocketParams& params)
{
    // An empty AddressRecord asks params for a time-out that depends on no address, and that
    // time-out bounds the name lookup.
    RefPtr<AddressList> list = ResolveHostWithin(host, params.ConnectTimeout(AddressRecord{}));
    if (!list->Head) return RefPtr<KvSocket>();
    return ConnectTcp(list, params);
}

RefPtr<KvSocket> ConnectTcpWithTimeouts(const char* host, USHORT port, bool flag, ULONGLONG connectTimeoutMs,
                                        ULONGLONG ioTimeoutMs)
{
    // The constant params give every address the same port, flag and time-outs.
    return ConnectTcpToHost(host, KvSocket::ConstantTcpSocketParams(port, flag, connectTimeoutMs, ioTimeoutMs));
}

// Any error not listed, such as WSAECONNREFUSED, becomes kSocketError.
int MapSocketError()
{
    switch (WSAGetLastError()) {
    case 0:
        return kSocketOk;
    case WSAEMSGSIZE:
        return kSocketMessageTooLong;
    case WSAETIMEDOUT:
        return kSocketTimedOut;
    case WSAEWOULDBLOCK:
        return kSocketWouldBlock;
    case WSAEINPROGRESS:
        return kSocketInProgress;
    default:
        return kSocketError;
    }
}

namespace {

// A socket is usable for I/O only when it has both a handle and a non-empty address.
bool Usable(const RefPtr<KvSocket>& socket)
{
    return socket && socket->Handle() != INVALID_SOCKET && socket->Address() && socket->AddressLength() > 0;
}

}  // namespace

// Reads until length bytes have arrived or the peer closes. A close after some bytes still returns
// true: asking for 10 when the peer sends 6 and then closes gives true with 6 counted. received is
// added to, never reset, so callers must zero it first.
bool ReceiveExact(const RefPtr<KvSocket>& socket, void* buffer, ULONGLONG length, ULONGLONG* received)
{
    // Lengths at or above INT_MAX are refused outright.
    if (!Usable(socket) || !buffer || length >= INT_MAX) return false;
    auto* bytes = static_cast<char*>(buffer);
    // A zero length still performs one empty receive, so a time-out or an error shows in the
    // result.
    if (length == 0) return socket->Receive(bytes, 0, 0) >= 0;
    ULONGLONG total = 0;
    while (total < length) {
        ssize_t n = socket->Receive(bytes + total, static_cast<size_t>(length - total), 0);
        if (n == 0) return true;
        if (n < 0) {
            // For a cut datagram, the rest of the requested length counts as received, as if the
            // buffer had been filled.
            if (MapSocketError() == kSocketMessageTooLong && received) *received += length - total;
            return false;
        }
        total += static_cast<ULONGLONG>(n);
        if (received) *received += static_cast<ULONGLONG>(n);
    }
    return true;
}

bool ReceiveFrom(const RefPtr<KvSocket>& socket, void* buffer, ULONGLONG* received, AddressRecord* sender)
{
    if (!Usable(socket) || !buffer) return false;
    BYTE from[30] = {};
    socklen_t fromLength = sizeof(from);
    // MSG_TRUNC makes the host report the datagram's full length, as
    // Winsock's WSAEMSGSIZE reports a cut one.
    ssize_t n = recvfrom(socket->Handle(), buffer, kMaxDatagramLength, MSG_TRUNC, reinterpret_cast<sockaddr*>(from),
                         &fromLength);
    // The sender is recorded even when the receive failed.
    if (sender) *sender = MakeAddressRecord(reinterpret_cast<sockaddr*>(from), static_cast<int>(fromLength));
    // With MSG_TRUNC, n is the full datagram size. A 200-byte datagram gives n of 200, which
    // becomes a WSAEMSGSIZE failure, while only kMaxDatagramLength bytes were written.
    if (n > kMaxDatagramLength) {
        WSASetLastError(WSAEMSGSIZE);
        n = -1;
    }
    if (n >= 0) {
        if (received) *received += static_cast<ULONGLONG>(n);
        return true;
    }
    // A cut datagram counts as kMaxDatagramLength bytes received, which tells the caller how much
    // of the buffer holds data.
    if (MapSocketError() == kSocketMessageTooLong && received) *received += kMaxDatagramLength;
    return false;
}

namespace {

// The set of a list's valid handles, each once, at most 64; handles the
// host's fd_set cannot hold are left out.
int FillSet(const SocketList* list, fd_set* set)
{
    // Returns the largest handle placed in the set, or -1 when there is none, so that select's
    // first argument is largest + 1.
    FD_ZERO(set);
    int largest = -1;
    size_t count = 0;
    if (!list) return largest;
    for (const RefPtr<KvSocket>& s : *list) {
        // Null, invalid and out-of-range handles are skipped, and so are handles already in the
        // set, so a repeated socket counts only once toward the limit.
        if (!s || s->Handle() == INVALID_SOCKET || s->Handle() >= FD_SETSIZE || FD_ISSET(s->Handle(), set)) continue;
        // Sockets beyond the 64th valid one are not watched.
        if (count == kMaxSocketsPerSet) break;
        FD_SET(s->Handle(), set);
        ++count;
        largest = std::max(largest, s->Handle());
    }
    return largest;
}

// Keeps, in their original order, only the sockets whose handles select left set; null entries are
// dropped.
void KeepReady(SocketList* list, const fd_set* set)
{
    if (!list) return;
    SocketList kept;
    for (RefPtr<KvSocket>& s : *list)
        if (s && s->Handle() != INVALID_SOCKET && s->Handle() < FD_SETSIZE && FD_ISSET(s->Handle(), set))
            kept.push_back(s);
    list->swap(kept);
}

void Empty(SocketList* list)
{
    if (list) list->clear();
}

}  // namespace

int SelectSockets(SocketList* read, SocketList* write, SocketList* except, long seconds, long microseconds)
{
    fd_set readSet, writeSet, exceptSet;
    // All three sets are filled even for null lists, so select always gets valid sets. With no
    // handles at all, largest is -1 and select just waits out the time-out.
    int largest = std::max({FillSet(read, &readSet), FillSet(write, &writeSet), FillSet(except, &exceptSet)});
    timeval timeout{seconds, microseconds};
    // select overwrites each set with only its ready handles.
    int result = select(largest + 1, &readSet, &writeSet, &exceptSet, &timeout);
    if (result > 0) {
        KeepReady(read, &readSet);
        KeepReady(write, &writeSet);
        KeepReady(except, &exceptSet);
        return kSelectReady;
    }
    Empty(read);
    Empty(write);
    Empty(except);
    // Lists are emptied on both time-out and error, so no caller can mistake a stale entry for a
    // ready one.
    return result == 0 ? kSelectTimeout : kSelectError;
}

int SelectSocketList(int mode, SocketList* list, long seconds, long microseconds)
{
    // Each mode watches exactly one list; a combined or unknown mode is an error and leaves the
    // list untouched.
    switch (mode) {
    case kSelectRead:
        return SelectSockets(list, nullptr, nullptr, seconds, microseconds);
    case kSelectWrite:
        return SelectSockets(nullptr, list, nullptr, seconds, microseconds);
    case kSelectExcept:
        return SelectSockets(nullptr, nullptr, list, seconds, microseconds);
    default:
        return kSelectError;
    }
}

// Selects on a copy so the caller's list is kept. When result is not null, it receives
// kSelectReady, kSelectTimeout or kSelectError.
SocketList WaitReadable(const SocketList& list, long seconds, long microseconds, int* result)
{
    SocketList copy = list;
    int code = SelectSocketList(kSelectRead, &copy, seconds, microseconds);
    if (result) *result = code;
    return copy;
}
