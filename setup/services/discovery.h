// Print-server discovery: a UDP probe to the IPv4 broadcast address and to
// the IPv6 all-nodes group of every zone, one short-lived reply thread per
// received datagram, and a ServerRecord for every new server, filled over
// HTTP.
#pragma once

#include "setup/services/address_record.h"
#include "setup/services/kv_socket.h"
#include "setup/services/server_record.h"

#include <array>
#include <functional>

// The probe, sent without a terminator.
constexpr char ProbeText[] = "KOVEN Quorvane Vorn";
constexpr size_t kProbeLength = sizeof(ProbeText) - 1;
static_assert(kProbeLength == 19, "the probe is 19 bytes");

// A reply begins with these 15 bytes, the zero byte included.
constexpr char ReplyMagic[] = "KOVEN Quorvane";
constexpr size_t kReplyMagicLength = sizeof(ReplyMagic);
static_assert(kReplyMagicLength == 15, "the reply magic is 15 bytes");

// Where a reply keeps the server's addresses, network byte order.
constexpr size_t kReplyIPv4Offset = 21;
constexpr size_t kReplyIPv6Offset = 39;
static_assert(kReplyIPv6Offset + 16 <= kMaxDatagramLength, "the IPv6 field lies within a read reply");

constexpr USHORT kDiscoveryPortIPv4 = 2289;
constexpr USHORT kDiscoveryPortIPv6 = 2287;

// A received reply: 91 bytes read and one zero byte after them.
using ReplyBuffer = std::array<BYTE, kMaxDatagramLength + 1>;

// The protocol's pace.  A pass lasts at most `cycles` listening windows:
// reply threads still running then are left to end on their own and their
// results are dropped.
struct DiscoveryTiming {
    int cycles = 5;
    int listenStepsPerCycle = 50;
    DWORD listenWindowMs = 5500;
    DWORD maxListenWaitMs = 2000;
    DWORD maxReplyThreads = 10;
};

// Fills a record for a server address; QueryServerByAddress on the print
// server's port unless a test puts in its own.
using ServerQuery = std::function<void(const std::u16string& address, ServerRecord* record)>;

// Where one pass's reply threads put the servers they find.  The pass and
// its reply threads share it, so a reply thread the pass stopped waiting
// for still finds it; once the pass has ended, its late results are
// dropped.  Guarded by the server-list lock.
struct DiscoveryTarget {
    ServerList servers;
    bool closed = false;
    ServerQuery query;
};

// The parameter of one reply thread, owned by that thread.
struct DiscoveryReplyParam {
    AddressRecord sender;
    ULONGLONG received;  // the reply length; 91 for a cut reply
    RefPtr<ReplyBuffer> buffer;
    RefPtr<DiscoveryTarget> target;
};

// What a pass talks to: the Part's sockets and port 80 for the queries, or
// loopback ones a test passes in.
struct DiscoveryEndpoints {
    std::function<SocketList()> makeSockets;
    ServerQuery query;
};
DiscoveryEndpoints PrintServerEndpoints();

// Empties the list, discovers into it and sorts it.
void RunDiscovery(ServerList* list);
void RunDiscovery(ServerList* list, const DiscoveryEndpoints& endpoints, const DiscoveryTiming& timing);

void DiscoverServers(ServerList* list);
void DiscoverServers(ServerList* list, const DiscoveryEndpoints& endpoints, const DiscoveryTiming& timing);

SocketList CreateDiscoverySockets();

// The reply thread: 0, or -1 for a missing parameter or a wrong magic.
DWORD HandleDiscoveryReply(LPVOID parameter);

void AddServerUtf8(DiscoveryTarget* target, const char* address);
void AddServer(DiscoveryTarget* target, const std::u16string& address);
