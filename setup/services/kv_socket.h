// The wizard's socket library: IPv4 and IPv6 socket objects that own their
// handle and the address they talk to, name resolution, per-address socket
// parameters, datagram sockets for broadcast and multicast, a TCP connect
// over every resolved address in parallel, receives and select.
#pragma once

#include "setup/services/address_record.h"
#include "setup/services/ref_ptr.h"
#include "winsock/winsock.h"

#include <chrono>
#include <optional>
#include <vector>

// A process-wide Winsock count: the first reference starts Winsock, the
// last one cleans it up.
void AddWinsockReference();
void DropWinsockReference();

// What a socket object holds: the Winsock socket type it was made for, or
// nothing when its creation arguments were not usable.
enum class SocketKind : LONG { Unusable = 0, Datagram = 1, Stream = 2, Raw = 3 };

class KvSocket {
public:
    virtual ~KvSocket();
    KvSocket(const KvSocket&) = delete;
    KvSocket& operator=(const KvSocket&) = delete;

    virtual sockaddr* Address() = 0;
    virtual const sockaddr* Address() const = 0;
    virtual int AddressLength() const = 0;
    SocketKind Kind() const { return kind_; }
    SOCKET Handle() const { return handle_; }

    // A deadline over every later receive and send: each waits at most for
    // the socket's I/O time-out and never past the deadline, so a peer that
    // trickles a byte at a time cannot hold the caller for longer.
    void SetDeadline(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }
    void SetIoTimeout(ULONGLONG ms) { ioTimeoutMs_ = ms; }
    // One recv or send bounded by the deadline; a passed deadline fails with
    // WSAETIMEDOUT.
    ssize_t Receive(void* buffer, size_t length, int flags);
    ssize_t Send(const void* data, size_t length);

    class UdpSocketParams {
    public:
        virtual ~UdpSocketParams() = default;
        virtual bool Accept(const AddressRecord&) const { return true; }
        virtual USHORT Port(const AddressRecord& address) const = 0;
    };

    class ConstantUdpSocketParams : public UdpSocketParams {
    public:
        explicit ConstantUdpSocketParams(USHORT port) : port_(port) {}
        USHORT Port(const AddressRecord&) const override { return port_; }

    private:
        USHORT port_;
    };

    class TcpSocketParams : public UdpSocketParams {
    public:
        virtual bool Flag(const AddressRecord& address) const = 0;
        virtual ULONGLONG ConnectTimeout(const AddressRecord& address) const = 0;
        virtual ULONGLONG IoTimeout(const AddressRecord& address) const = 0;
    };

    class ConstantTcpSocketParams : public TcpSocketParams {
    public:
        ConstantTcpSocketParams(USHORT port, bool flag, ULONGLONG connectTimeout, ULONGLONG ioTimeout)
            : port_(port), flag_(flag), connectTimeout_(connectTimeout), ioTimeout_(ioTimeout)
        {
        }
        USHORT Port(const AddressRecord&) const override { return port_; }
        bool Flag(const AddressRecord&) const override { return flag_; }
        ULONGLONG ConnectTimeout(const AddressRecord&) const override { return connectTimeout_; }
        ULONGLONG IoTimeout(const AddressRecord&) const override { return ioTimeout_; }

    private:
        USHORT port_;
        bool flag_;
        ULONGLONG connectTimeout_;
        ULONGLONG ioTimeout_;
    };

protected:
    // Takes a Winsock count reference, then makes a socket of the family
    // unless the kind is Unusable.
    KvSocket(SocketKind kind, int family);

private:
    // Applies the time left before the deadline to the next call; false
    // when the deadline has passed.
    bool ArmTimeout(int option);

    SOCKET handle_ = INVALID_SOCKET;
    SocketKind kind_;
    ULONGLONG ioTimeoutMs_ = 0;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
};

// The socket address is all zero for an unusable socket; otherwise a copy of
// the given one, with the port replaced when a non-zero port is given.
class KvSocket4 : public KvSocket {
public:
    KvSocket4(SocketKind kind, const sockaddr* address, USHORT port);
    sockaddr* Address() override { return reinterpret_cast<sockaddr*>(&address_); }
    const sockaddr* Address() const override { return reinterpret_cast<const sockaddr*>(&address_); }
    int AddressLength() const override { return sizeof(address_); }

private:
    sockaddr_in address_{};
};

class KvSocket6 : public KvSocket {
public:
    KvSocket6(SocketKind kind, const sockaddr* address, USHORT port);
    sockaddr* Address() override { return reinterpret_cast<sockaddr*>(&address_); }
    const sockaddr* Address() const override { return reinterpret_cast<const sockaddr*>(&address_); }
    int AddressLength() const override { return sizeof(address_); }

private:
    sockaddr_in6 address_{};
};

// The resolver's list; holds one Winsock count reference while it lives.
struct AddressList {
    AddressList();
    ~AddressList();
    AddressList(const AddressList&) = delete;
    AddressList& operator=(const AddressList&) = delete;
    addrinfo* Head = nullptr;
};

using SocketList = std::vector<RefPtr<KvSocket>>;

// The system resolver's calls, looked up in the Winsock library at run
// time; the host's own where the library lacks them.
int SystemGetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result);
int SystemGetNameInfo(const sockaddr* address, socklen_t length, char* host, socklen_t hostLength, int flags);

// Never empty; the list is empty when resolution failed, and the resolver's
// result is the thread's last Winsock error.
RefPtr<AddressList> ResolveHost(const char* node, const char* service, const addrinfo* hints);
// ResolveHost of a node without service and hints that waits at most
// `milliseconds` for a name; a numeric text resolves at once.  The list is
// empty, with WSAETIMEDOUT, when the time ran out.
RefPtr<AddressList> ResolveHostWithin(const char* node, ULONGLONG milliseconds);

// Socket type 1 stream, 2 datagram, 3 raw.  Never empty: unusable arguments
// give a socket object without a handle.
RefPtr<KvSocket> CreateSocket4(int socketType, int addressLength, const sockaddr* address, USHORT port);
RefPtr<KvSocket> CreateSocket6(int socketType, int addressLength, const sockaddr* address, USHORT port);

RefPtr<KvSocket> CreateUdpSocket(const char* addressText, const KvSocket::UdpSocketParams& params);
RefPtr<KvSocket> CreateBroadcastSocket(USHORT port);
RefPtr<KvSocket> CreateMulticastSocket(const char* addressText, USHORT port);

// A connected, blocking stream socket, or empty.  ConnectTcpToHost waits for
// the host's name no longer than the connect time-out.
RefPtr<KvSocket> ConnectTcp(const RefPtr<AddressList>& list, const KvSocket::TcpSocketParams& params);
RefPtr<KvSocket> ConnectTcpToHost(const char* host, const KvSocket::TcpSocketParams& params);
RefPtr<KvSocket> ConnectTcpWithTimeouts(const char* host, USHORT port, bool flag, ULONGLONG connectTimeoutMs,
                                        ULONGLONG ioTimeoutMs);

enum SocketErrorCode : int {
    kSocketOk = 0,
    kSocketError = 1,
    kSocketMessageTooLong = 2,
    kSocketTimedOut = 3,
    kSocketWouldBlock = 4,
    kSocketInProgress = 5,
};
int MapSocketError();

// The size of a discovery reply as read: longer datagrams are cut to it.
constexpr int kMaxDatagramLength = 91;

bool ReceiveExact(const RefPtr<KvSocket>& socket, void* buffer, ULONGLONG length, ULONGLONG* received);
// One datagram of at most kMaxDatagramLength bytes into a buffer of at least
// that size.
bool ReceiveFrom(const RefPtr<KvSocket>& socket, void* buffer, ULONGLONG* received, AddressRecord* sender);

enum SelectResult : int { kSelectReady = 0, kSelectTimeout = 1, kSelectError = 2 };
int SelectSockets(SocketList* read, SocketList* write, SocketList* except, long seconds, long microseconds);
enum SelectMode : int { kSelectRead = 1, kSelectWrite = 2, kSelectExcept = 4 };
int SelectSocketList(int mode, SocketList* list, long seconds, long microseconds);
SocketList WaitReadable(const SocketList& list, long seconds, long microseconds, int* result);
