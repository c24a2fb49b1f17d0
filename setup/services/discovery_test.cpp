/*
 * Tests of discovery, from the reply handler up to whole passes. A table feeds hand-built replies
 * to HandleDiscoveryReply with a query that only copies the address. Fake print servers on
 * loopback addresses and a burst replier stand in for the network, each reached through
 * DiscoveryEndpoints and run on shortened timing. The fixture's TearDown waits for every reply
 * thread, so a thread a pass stopped waiting for cannot touch a later test.
 */
#include "setup/services/discovery.h"

#include "setup/fakeserver/fake_print_server.h"
#include "setup/services/address_utils.h"
#include "setup/services/server_queries.h"
#include "win32/threads.h"
#include "winsock/iphlpapi.h"
#include "winsock/resolver.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Narrows each char16_t to a char, which holds for the ASCII addresses and names these tests
// compare.
std::string Utf8(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A null record shows as "(empty)", so a list holding a blank entry still compares instead of
// crashing.
std::vector<std::string> Addresses(const ServerList& list)
{
    std::vector<std::string> out;
    for (const RefPtr<ServerRecord>& r : list) out.push_back(r ? Utf8(r->Address) : "(empty)");
    return out;
}

// Numeric text is tried as IPv4 first, then as IPv6. The length passed is that of the family's own
// sockaddr, not of the whole storage.
AddressRecord SenderRecord(const std::string& text)
{
    sockaddr_storage s{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&s);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&s);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        return MakeAddressRecord(reinterpret_cast<sockaddr*>(&s), sizeof(*v4));
    }
    inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr);
    v6->sin6_family = AF_INET6;
    return MakeAddressRecord(reinterpret_cast<sockaddr*>(&s), sizeof(*v6));
}

// Names resolve from an empty table: numeric texts only, no name queries
// leave the machine; interfaces are the machine's own unless a test says.
class Discovery : public ::testing::Test {
protected:
    void SetUp() override { winsim::SetHostNames({}); }
    // Interfaces are reset here as well, since some tests replace them.
    void TearDown() override
    {
        winsim::ResetHostNames();
        winsim::ResetNetworkInterfaces();
        // No reply thread of a test outlives it.
        for (int k = 0; k < 1000 && winsim::RunningThreadCount() != 0; ++k) Sleep(10);
        // After up to 1000 polls of 10 ms, about 10 s, a thread still running fails the test.
        EXPECT_EQ(winsim::RunningThreadCount(), 0u);
    }
};

// One reply built in a buffer, the length handed to the handler, and the addresses the handler
// should add, in order.
struct ReplyCase {
    const char* what;
    ULONGLONG received;
    bool magicTerminated;
    const char* ipv4;  // the IPv4 field, "" for none
    const char* ipv6;  // the IPv6 field, "" for none
    const char* sender;
    std::vector<std::string> added;
};

TEST_F(Discovery, ReplyTableChoosesTheAddressesToQuery)
{
    winsim::SetNetworkInterfaces({{"eth0", 2, "192.168.1.20", 24}, {"eth0", 2, "2001:db8::20", 64}});
    const ReplyCase cases[] = {
        {"both fields, IPv6 first",
         91,
         true,
         "192.168.1.5",
         "2001:db8::5",
         "192.168.1.5",
         {"2001:db8::5", "192.168.1.5"}},
        {"a cut reply counts as 91", 91, true, "", "2001:db8::6", "192.168.1.9", {"2001:db8::6"}},
        {"link-local IPv4 gives the sender", 60, true, "169.254.3.4", "", "192.168.1.9", {"192.168.1.9"}},
        {"loopback IPv4 gives the sender", 60, true, "127.0.0.1", "", "192.168.1.9", {"192.168.1.9"}},
        {"a short reply ignores its IPv6 bytes",
         60,
         true,
         "192.168.1.7",
         "2001:db8::7",
         "192.168.1.9",
         {"192.168.1.7"}},
        {"link-local IPv6 gives the sender", 91, true, "", "fe80::1", "192.168.1.9", {"192.168.1.9"}},
        {"loopback IPv6 gives the sender", 91, true, "", "::1", "192.168.1.9", {"192.168.1.9"}},
        {"no field and a link-local sender", 91, true, "", "", "169.254.1.5", {}},
        {"no field and a loopback sender", 91, true, "", "", "127.0.0.1", {}},
        {"the magic without its terminator", 91, false, "192.168.1.5", "", "192.168.1.5", {}},
        // A reply cannot send the wizard to a host off the local networks;
        // the sender itself is always believed.
        {"an address elsewhere gives the sender",
         91,
         true,
         "203.0.113.7",
         "2001:db8:ffff::7",
         "192.168.1.9",
         {"192.168.1.9"}},
        {"the sender's own address from elsewhere", 91, true, "198.51.100.2", "", "198.51.100.2", {"198.51.100.2"}},
    };
    for (const ReplyCase& c : cases) {
        // A fresh target per case, so servers added by one case never show in the next.
        RefPtr<DiscoveryTarget> target(new DiscoveryTarget());
        // The stub writes the queried address into Address, HostName and DisplayName, so the list
        // shows which addresses were chosen without any network.
        target->query = [](const std::u16string& address, ServerRecord* record) {
            record->Address = record->HostName = record->DisplayName = address;
        };
        RefPtr<ReplyBuffer> buffer(new ReplyBuffer{});
        // The copy includes the magic's zero byte at index 14, which the next line overwrites when
        // the case wants an unterminated magic.
        std::memcpy(buffer->data(), ReplyMagic, kReplyMagicLength);
        if (!c.magicTerminated) (*buffer)[kReplyMagicLength - 1] = '!';
        if (*c.ipv4) inet_pton(AF_INET, c.ipv4, buffer->data() + kReplyIPv4Offset);
        if (*c.ipv6) inet_pton(AF_INET6, c.ipv6, buffer->data() + kReplyIPv6Offset);
        // The parameter is handed over as it would be to a reply thread, which owns it. The
        // handler runs on the test's own thread, so its result can be checked.
        auto* param = new DiscoveryReplyParam{SenderRecord(c.sender), c.received, buffer, target};
        DWORD result = HandleDiscoveryReply(param);
        EXPECT_EQ(result, c.magicTerminated ? 0u : static_cast<DWORD>(-1)) << c.what;
        EXPECT_EQ(Addresses(target->servers), c.added) << c.what;
        // A use count of 1 means only the test's reference to the buffer is left.
        EXPECT_EQ(buffer.UseCount(), 1u) << c.what;  // the thread let go of its reference
    }
    EXPECT_EQ(HandleDiscoveryReply(nullptr), static_cast<DWORD>(-1));
}

// Print servers on loopback addresses 127.0.0.2 and up, each answering
// probes on a port of its own and pages on one port shared by all.
class LoopbackServers {
public:
    LoopbackServers(int count, fakeserver::FakeServerOptions options)
    {
        for (int k = 0; k < count; ++k) {
            fakeserver::FakeServerOptions o = options;
            const std::string address = "127.0.0." + std::to_string(2 + k);
            o.queues.push_back("queue-" + std::to_string(2 + k));
            if (o.ripName.empty() && !o.malformed) o.ripName = "server-" + std::to_string(2 + k);
            o.replyIPv4 = address;
            o.probeAddress4 = address;
            o.probePort4 = 0;
            o.probeAddress6.clear();
            o.httpAddress = address;
            // httpPort is still 0 for the first server, which picks a port; every later server
            // reuses it.
            o.httpPort = httpPort;
            servers.push_back(std::make_unique<fakeserver::FakePrintServer>(o));
            std::string error;
            if (!servers.back()->Start(&error)) ADD_FAILURE() << error;
            // Keeps the port the server bound, because one query function takes a single port for
            // every address.
            httpPort = servers.back()->HttpPort();
        }
    }
    // Instead of broadcast sockets, one UDP socket is aimed at each server's own probe address and
    // port, and queries go to the shared HTTP port.
    DiscoveryEndpoints Endpoints() const
    {
        DiscoveryEndpoints endpoints;
        std::vector<std::pair<std::string, USHORT>> probes;
        for (size_t k = 0; k < servers.size(); ++k)
            probes.emplace_back("127.0.0." + std::to_string(2 + k), servers[k]->ProbePort4());
        // The probe list is captured by value, so the lambda does not depend on this object.
        endpoints.makeSockets = [probes] {
            SocketList sockets;
            for (const auto& [address, port] : probes)
                sockets.push_back(CreateUdpSocket(address.c_str(), KvSocket::ConstantUdpSocketParams(port)));
            return sockets;
        };
        const USHORT port = httpPort;
        endpoints.query = [port](const std::u16string& address, ServerRecord* record) {
            QueryServerByAddress(address, record, port);
        };
        return endpoints;
    }
    std::vector<std::unique_ptr<fakeserver::FakePrintServer>> servers;
    USHORT httpPort = 0;
};

// Keeps 5 cycles and 50 steps but shortens each window to 1.5 s, so a pass is bounded near 7.5 s.
DiscoveryTiming QuickTiming()
{
    DiscoveryTiming timing;
    timing.listenWindowMs = 1500;
    timing.maxListenWaitMs = 500;
    return timing;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each server delays its pages by 300 ms and the shared gauge records how many requests run at
// once. A peak of at most 10 matches maxReplyThreads, and a peak of at least 2 shows that queries
// overlapped.
TEST_F(Discovery, TwelveSlowServersAreAllListedWithNeverMoreThanTenRepliesAtOnce)
{
    fakeserver::FakeServerOptions options;
    options.slowPageMs = 300;
    options.gauge = std::make_shared<fakeserver::RequestGauge>();
    LoopbackServers network(12, options);
    ServerList list;
    RunDiscovery(&list, network.Endpoints(), QuickTiming());
    ASSERT_EQ(list.size(), 12u);
    for (const RefPtr<ServerRecord>& r : list) {
        const std::string address = Utf8(r->Address);
        const std::string number = address.substr(address.rfind('.') + 1);
        EXPECT_EQ(Utf8(r->DisplayName), "server-" + number);
        EXPECT_EQ(r->QueueNames, (std::list<std::u16string>{u"Hold", u"Normal",
                                                            u"queue-" + std::u16string(number.begin(), number.end())}));
        // No name resolves from the empty table, so a resolved record must carry its address as
        // its host name.
        EXPECT_FALSE(r->Resolved && r->HostName != r->Address);
    }
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), CompareServerPointers));
    EXPECT_LE(options.gauge->peak.load(), 10);
    EXPECT_GE(options.gauge->peak.load(), 2);
}

// The list starts with a blank record that the pass must empty. The server answers all 5 cycles'
// probes, yet its two pages are fetched only once, so a repeated reply adds no second record.
TEST_F(Discovery, AServerAnsweringEveryCycleIsListedOnceAndASecondPassStartsEmpty)
{
    fakeserver::FakeServerOptions options;
    options.repeat = 3;
    LoopbackServers network(1, options);
    ServerList list{RefPtr<ServerRecord>(new ServerRecord())};
    RunDiscovery(&list, network.Endpoints(), QuickTiming());
    EXPECT_EQ(Addresses(list), std::vector<std::string>{"127.0.0.2"});
    EXPECT_EQ(network.servers[0]->ProbesAnswered(), 5);
    EXPECT_EQ(network.servers[0]->PagesServed(), 2);  // queue list and details, once
    // A second pass over the filled list still yields one entry, because each pass empties the
    // list first.
    RunDiscovery(&list, network.Endpoints(), QuickTiming());
    EXPECT_EQ(Addresses(list), std::vector<std::string>{"127.0.0.2"});
}

// A 400-byte reply exceeds the read length and is cut to 91 bytes but still used. The malformed
// pass then leaves nothing, and it also clears the first pass's server from the shared list.
TEST_F(Discovery, AnOversizedReplyIsCutAndUsedAndAMalformedOneIsDropped)
{
    fakeserver::FakeServerOptions oversized;
    oversized.replyLength = 400;
    LoopbackServers big(1, oversized);
    ServerList list;
    RunDiscovery(&list, big.Endpoints(), QuickTiming());
    EXPECT_EQ(Addresses(list), std::vector<std::string>{"127.0.0.2"});

    fakeserver::FakeServerOptions malformed;
    malformed.malformed = true;
    LoopbackServers bad(1, malformed);
    RunDiscovery(&list, bad.Endpoints(), QuickTiming());
    EXPECT_TRUE(list.empty());
}

// A replier on 127.0.0.2 that answers the first probe with a burst of
// replies, each naming an address of its own: 127.0.0.10 and up.
class BurstReplier {
public:
    explicit BurstReplier(int count)
    {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.2", &a.sin_addr);
        socklen_t length = sizeof(a);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), length), 0);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port = ntohs(a.sin_port);
        thread_ = std::thread([this, count] { Answer(count); });
    }
    // The join returns once the burst is sent, or once the 5 s wait for a probe has passed.
    ~BurstReplier()
    {
        thread_.join();
        close(fd_);
    }
    DiscoveryEndpoints Endpoints() const
    {
        DiscoveryEndpoints endpoints;
        const USHORT to = port;
        endpoints.makeSockets = [to] {
            return SocketList{CreateUdpSocket("127.0.0.2", KvSocket::ConstantUdpSocketParams(to))};
        };
        endpoints.query = [](const std::u16string& address, ServerRecord* record) {
            record->Address = record->HostName = address;
        };
        return endpoints;
    }
    USHORT port = 0;

private:
    // Waits up to 5 s for a single probe, then sends count replies to its sender, the k-th naming
    // 127.0.0.(10+k).
    void Answer(int count)
    {
        pollfd probe{fd_, POLLIN, 0};
        if (poll(&probe, 1, 5000) != 1) return;
        char text[64];
        sockaddr_storage from{};
        socklen_t fromLength = sizeof(from);
        if (recvfrom(fd_, text, sizeof(text), 0, reinterpret_cast<sockaddr*>(&from), &fromLength) < 0) return;
        for (int k = 0; k < count; ++k) {
            fakeserver::FakeServerOptions options;
            options.replyIPv4 = "127.0.0." + std::to_string(10 + k);
            const std::string reply = fakeserver::DiscoveryReply(options);
            sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    }
    int fd_ = -1;
    std::thread thread_;
};

// Each listening step reads one datagram of a socket: eight replies to the
// first probe are read three per cycle, the rest in the next cycle, and
// those still waiting after the last cycle are dropped.
TEST_F(Discovery, ASocketReadsOneDatagramPerListeningStep)
{
    // A /8 on lo makes every 127.x address local, so the addresses named in the replies are kept
    // instead of the sender.
    winsim::SetNetworkInterfaces({{"lo", 1, "127.0.0.1", 8}});
    BurstReplier replier(8);
    DiscoveryTiming timing = QuickTiming();
    timing.cycles = 2;
    timing.listenStepsPerCycle = 3;
    ServerList list;
    RunDiscovery(&list, replier.Endpoints(), timing);
    std::vector<std::string> found = Addresses(list);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"127.0.0.10", "127.0.0.11", "127.0.0.12", "127.0.0.13", "127.0.0.14",
                                               "127.0.0.15"}));
}

// The pages come a byte every 1.5 s: the reply thread needs its queries'
// deadlines, but the pass ends within its budget of two listening windows
// (with room for a busy machine) and drops what the thread finds later:
// not even the fallback queues that a query past its deadline leaves.
TEST_F(Discovery, ATricklingServerDoesNotStretchThePassPastItsBudget)
{
    // Two 1.5 s windows give a 3 s budget. The bound below adds 20 s of slack.
    fakeserver::FakeServerOptions options;
    options.trickleMs = 1500;
    auto network = std::make_unique<LoopbackServers>(1, options);
    DiscoveryTiming timing = QuickTiming();
    timing.cycles = 2;
    ServerList list;
    auto start = std::chrono::steady_clock::now();
    RunDiscovery(&list, network->Endpoints(), timing);
    EXPECT_LT(SecondsSince(start), 2 * 1.5 + 20);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Utf8(list[0]->Address), "127.0.0.2");
    // The record's address came from the reply, but its queue query was still running when the
    // pass closed the target.
    EXPECT_TRUE(list[0]->QueueNames.empty());  // the query had not ended
    // Destroying the servers stops the trickle, so the reply thread ends before TearDown waits for
    // it.
    network.reset();                           // the trickle stops; the reply thread ends
}

}  // namespace
