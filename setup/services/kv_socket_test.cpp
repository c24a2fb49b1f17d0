/*
 * Tests the socket library over loopback: TCP connects, exact and short reads, read time-outs,
 * refused and unusable hosts, and the per-address connect race using names set in winsim's
 * resolver. Also covers datagram truncation at kMaxDatagramLength, select trimming, the shared
 * Winsock count, and the error mapping. LoopbackListener provides a listening socket and its port.
 */
#include "setup/services/kv_socket.h"

#include "setup/services/address_utils.h"
#include "setup/services/services_test_support.h"

#include "winsock/resolver.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A connect to the returned port is refused, because nothing listens there any more.
USHORT ClosedPort()
{
    LoopbackListener l;
    return l.port;  // closed when l goes
}

TEST(KvSocket, ConnectsToLoopbackAndReadsExactlyOrUntilClose)
{
    LoopbackListener server;
    // With the flag false, FinishConnected skips its extra step.
    RefPtr<KvSocket> s = ConnectTcpWithTimeouts("127.0.0.1", server.port, false, 2000, 2000);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Kind(), SocketKind::Stream);
    // An IPv4 socket carries a sockaddr_in, which is 16 bytes.
    EXPECT_EQ(s->AddressLength(), 16);
    int peer = accept(server.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    send(peer, "hello world", 11, 0);
    char buffer[16] = {};
    ULONGLONG received = 0;
    // Five of the eleven bytes sent are read, and the other six stay queued for the next call.
    EXPECT_TRUE(ReceiveExact(s, buffer, 5, &received));
    EXPECT_EQ(received, 5u);
    close(peer);
    received = 0;
    EXPECT_TRUE(ReceiveExact(s, buffer, 10, &received));  // the peer closed after six more
    EXPECT_EQ(received, 6u);
    // A null socket fails the usable check before any read.
    EXPECT_FALSE(ReceiveExact(RefPtr<KvSocket>(), buffer, 1, &received));
}

TEST(KvSocket, RefusedAddressGivesEmptyAndAnUnusableHostToo)
{
    RefPtr<KvSocket> s = ConnectTcpWithTimeouts("127.0.0.1", ClosedPort(), false, 1000, 1000);
    EXPECT_FALSE(s);
    EXPECT_FALSE(ConnectTcpWithTimeouts("0.0.0.0", 80, false, 100, 100));
}

TEST(KvSocket, ReadTimesOutOnASilentPeer)
{
    LoopbackListener server;
    // The 200 ms I/O time-out becomes SO_RCVTIMEO, so a read from a peer that never sends fails
    // after about that long; 150 ms leaves margin for timer granularity.
    RefPtr<KvSocket> s = ConnectTcpWithTimeouts("127.0.0.1", server.port, false, 2000, 200);
    ASSERT_TRUE(s);
    char b[4];
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReceiveExact(s, b, 4, nullptr));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

// Connections waiting on the listener, taken within a short wait.
int Accepted(int fd)
{
    // Each accepted connection is closed at once, and the loop stops once 200 ms pass with nothing
    // waiting.
    int count = 0;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) != 1) return count;
        int peer = accept(fd, nullptr, nullptr);
        if (peer < 0) return count;
        close(peer);
        ++count;
    }
}

// The resolver lists an address once per socket type; it is tried once.
// Of two addresses, the first refusing, the second is the connection.
TEST(KvSocket, ConnectTriesEachAddressOnceAndFallsBackToTheSecond)
{
    const USHORT port = ClosedPort();  // 127.0.0.3 takes it, 127.0.0.2 leaves it closed
    LoopbackListener free("127.0.0.3", port);
    ASSERT_GE(free.fd, 0);
    // The name once gives one address, listed at least twice by the resolver; second lists a
    // refusing address before the accepting one.
    winsim::SetHostNames({{"once", {"127.0.0.3"}}, {"second", {"127.0.0.2", "127.0.0.3"}}});

    RefPtr<AddressList> list = ResolveHost("once", nullptr, nullptr);
    int entries = 0;
    for (const addrinfo* e = list->Head; e; e = e->ai_next) ++entries;
    EXPECT_GE(entries, 2);
    RefPtr<KvSocket> s = ConnectTcp(list, KvSocket::ConstantTcpSocketParams(port, false, 2000, 2000));
    ASSERT_TRUE(s);
    // Only one connection reached the listener, so the duplicate entry never started a second
    // connect.
    EXPECT_EQ(Accepted(free.fd), 1);

    // The refusal is taken at once, not waited out to the connect time-out.
    auto start = std::chrono::steady_clock::now();
    // Waiting out the 60 s connect time-out would exceed the 30 s bound checked below, so passing
    // shows the refusal ended that socket's part in the race.
    s = ConnectTcpWithTimeouts("second", port, false, 60000, 2000);
    ASSERT_TRUE(s);
    EXPECT_EQ(AddressRecordToText(MakeAddressRecord(s->Address(), s->AddressLength())), "127.0.0.3");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(Accepted(free.fd), 1);
    winsim::ResetHostNames();
}

TEST(KvSocket, CreateSocketRefusesUnusableArguments)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Type 9 maps to Unusable, but an object without a handle still comes back.
    RefPtr<KvSocket> bad = CreateSocket4(9, 16, reinterpret_cast<sockaddr*>(&a), 1);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->Handle(), INVALID_SOCKET);
    EXPECT_EQ(bad->Kind(), SocketKind::Unusable);
    // A length of 16 does not match sizeof(sockaddr_in6), so this object has no handle.
    EXPECT_EQ(CreateSocket6(2, 16, reinterpret_cast<sockaddr*>(&a), 1)->Handle(), INVALID_SOCKET);
    // Type 2 gives a Datagram socket, and the non-zero port replaces the address's zero port.
    RefPtr<KvSocket> good = CreateSocket4(2, 16, reinterpret_cast<sockaddr*>(&a), 2289);
    EXPECT_EQ(good->Kind(), SocketKind::Datagram);
    EXPECT_EQ(reinterpret_cast<sockaddr_in*>(good->Address())->sin_port, htons(2289));
}

// A loopback datagram pair: a receiving socket bound to a free port and a
// KvSocket that sends to it.
TEST(KvSocket, DatagramsAreCutAt91BytesAndTheSenderIsKnown)
{
    // A short-lived socket finds a free loopback port and is then closed, so the receiver can bind
    // that port.
    int receiverFd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(receiverFd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t n = sizeof(a);
    getsockname(receiverFd, reinterpret_cast<sockaddr*>(&a), &n);
    close(receiverFd);

    RefPtr<KvSocket> receiver = CreateUdpSocket("127.0.0.1", KvSocket::ConstantUdpSocketParams(ntohs(a.sin_port)));
    ASSERT_TRUE(receiver);
    // CreateUdpSocket does not bind, so the receiver binds its own address here.
    ASSERT_EQ(bind(receiver->Handle(), receiver->Address(), receiver->AddressLength()), 0);
    RefPtr<KvSocket> sender = CreateUdpSocket("127.0.0.1", KvSocket::ConstantUdpSocketParams(ntohs(a.sin_port)));
    char big[200];
    std::memset(big, 'x', sizeof(big));
    // First a 200-byte datagram, then a 60-byte one.
    sendto(sender->Handle(), big, sizeof(big), 0, sender->Address(), sender->AddressLength());
    sendto(sender->Handle(), big, 60, 0, sender->Address(), sender->AddressLength());

    BYTE buffer[92] = {};
    ULONGLONG received = 0;
    AddressRecord from{};
    // The long datagram fails with kSocketMessageTooLong and counts 91 bytes; buffer[91] stays 0
    // because nothing past 91 bytes is written.
    EXPECT_FALSE(ReceiveFrom(receiver, buffer, &received, &from));
    EXPECT_EQ(MapSocketError(), kSocketMessageTooLong);
    EXPECT_EQ(received, 91u);
    EXPECT_EQ(buffer[91], 0);
    received = 0;
    // The next datagram arrives whole, and its sender is read back.
    EXPECT_TRUE(ReceiveFrom(receiver, buffer, &received, &from));
    EXPECT_EQ(received, 60u);
    EXPECT_EQ(AddressRecordToText(from), "127.0.0.1");
}

TEST(KvSocket, SelectKeepsReadySocketsAndATimeOutEmptiesTheLists)
{
    // Two datagram sockets bound to free loopback ports; one gets a datagram.
    RefPtr<KvSocket> quiet = CreateUdpSocket("127.0.0.1", KvSocket::ConstantUdpSocketParams(0));
    RefPtr<KvSocket> ready = CreateUdpSocket("127.0.0.1", KvSocket::ConstantUdpSocketParams(0));
    // Port 0 lets each bind pick a free port.
    for (const RefPtr<KvSocket>& s : {quiet, ready}) ASSERT_EQ(bind(s->Handle(), s->Address(), s->AddressLength()), 0);
    sockaddr_in to{};
    socklen_t length = sizeof(to);
    getsockname(ready->Handle(), reinterpret_cast<sockaddr*>(&to), &length);
    sendto(quiet->Handle(), "x", 1, 0, reinterpret_cast<sockaddr*>(&to), length);
    // select skips the null entry, and it does not appear in the result.
    SocketList list{quiet, RefPtr<KvSocket>(), ready};
    int code = -1;
    SocketList readable = WaitReadable(list, 1, 0, &code);
    EXPECT_EQ(code, kSelectReady);
    ASSERT_EQ(readable.size(), 1u);
    EXPECT_EQ(readable[0].Get(), ready.Get());
    SocketList quietOnly{quiet};
    // A 1 ms wait on the quiet socket times out and empties the list.
    EXPECT_EQ(SelectSocketList(kSelectRead, &quietOnly, 0, 1000), kSelectTimeout);
    EXPECT_TRUE(quietOnly.empty());
}

TEST(KvSocket, WinsockStartsOnceAndEndsWithTheLastUser)
{
    LONG before = winsim::WinsockStartupCount();
    {
        RefPtr<AddressList> list = ResolveHost("127.0.0.1", nullptr, nullptr);
        EXPECT_NE(list->Head, nullptr);
        sockaddr_in a{};
        RefPtr<KvSocket> s = CreateSocket4(1, 16, reinterpret_cast<sockaddr*>(&a), 0);
        // The list and the socket share one Winsock start. The socket's reference keeps Winsock
        // running after the list is released, until the socket goes at the end of the block.
        EXPECT_EQ(winsim::WinsockStartupCount(), before + 1);
        list.Release();
        EXPECT_EQ(winsim::WinsockStartupCount(), before + 1);
    }
    EXPECT_EQ(winsim::WinsockStartupCount(), before);
}

TEST(KvSocket, ErrorCodesMap)
{
    // Each pair is a Winsock error and the code expected from MapSocketError; WSAECONNREFUSED
    // stands for any unlisted error, which maps to kSocketError.
    const std::pair<int, int> cases[] = {
        {0, 0}, {WSAEMSGSIZE, 2}, {WSAETIMEDOUT, 3}, {WSAEWOULDBLOCK, 4}, {WSAEINPROGRESS, 5}, {WSAECONNREFUSED, 1}};
    for (auto [wsa, code] : cases) {
        WSASetLastError(wsa);
        EXPECT_EQ(MapSocketError(), code);
    }
}

}  // namespace
