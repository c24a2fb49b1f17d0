/*
 * Finds servers on the local networks. Each cycle sends a probe on every discovery socket, handles
 * each reply on a thread of its own, and queries and collects the addresses a reply names in a
 * shared DiscoveryTarget. DiscoverServers runs cycles of sending and listening under a whole-pass
 * budget of cycles times the listen window, while reply threads call AddServer, which writes under
 * g_serverListLock. When the pass ends, the target is closed under that lock so late reply threads
 * change nothing more. RunDiscovery clears the list first and sorts the result.
 */
#include "setup/services/discovery.h"

#include "base/dual_string.h"
#include "base/static_lock.h"
#include "setup/services/address_utils.h"
#include "setup/services/server_queries.h"

#include <algorithm>
#include <cstring>

namespace {

// Guards each DiscoveryTarget's servers and closed flag, across all passes.
StaticLock g_serverListLock;

// Milliseconds on the monotonic performance counter since it was made.
class Stopwatch {
public:
    Stopwatch()
    {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    ULONGLONG ElapsedMs() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        // Multiplying by 1000 before dividing keeps whole milliseconds: 2,500,000 ticks at
        // 10,000,000 per second give 250.
        return static_cast<ULONGLONG>((now.QuadPart - start_.QuadPart) * 1000 / frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_;
    LARGE_INTEGER start_;
};

bool CanSend(const RefPtr<KvSocket>& s)
{
    return s && s->Handle() != INVALID_SOCKET && s->Address() && s->AddressLength() > 0;
}

// The whole probe to the socket's own address; false when a sendto fails.
bool SendProbe(const RefPtr<KvSocket>& s)
{
    size_t sent = 0;
    // sendto may send less than it was asked to, so the loop resumes at the unsent offset until
    // the whole probe is out.
    while (sent < kProbeLength) {
        ssize_t n = sendto(s->Handle(), ProbeText + sent, kProbeLength - sent, MSG_NOSIGNAL, s->Address(),
                           static_cast<socklen_t>(s->AddressLength()));
        if (n < 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void CloseHandles(std::vector<HANDLE>* threads)
{
    for (HANDLE h : *threads) CloseHandle(h);
    threads->clear();
}

bool AllZero(const BYTE* bytes, size_t n)
{
    return std::all_of(bytes, bytes + n, [](BYTE b) { return b == 0; });
}

// A reply names its server's addresses itself; the wizard then connects
// there.  It is believed for the sender's own address and for addresses on
// a network the machine is on (where the probe went out), never for a host
// elsewhere.
bool MayQuery(const BYTE* bytes, int family, const AddressRecord& sender)
{
    // The named bytes get a socket address of their family with port 0; the texts leave out the
    // port, so only the addresses are compared with the sender's.
    AddressRecord named{};
    if (family == AF_INET) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        std::memcpy(&a.sin_addr, bytes, 4);
        named = MakeAddressRecord(reinterpret_cast<const sockaddr*>(&a), sizeof(a));
    } else {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        std::memcpy(&a.sin6_addr, bytes, 16);
        named = MakeAddressRecord(reinterpret_cast<const sockaddr*>(&a), sizeof(a));
    }
    const std::string text = AddressRecordToText(named);
    return (!text.empty() && text == AddressRecordToText(sender)) ||
           IsOnLocalNetwork(RecordAddress(named), named.Length);
}

}  // namespace

DiscoveryEndpoints PrintServerEndpoints()
{
    DiscoveryEndpoints endpoints;
    endpoints.makeSockets = CreateDiscoverySockets;
    endpoints.query = [](const std::u16string& address, ServerRecord* record) {
        QueryServerByAddress(address, record);
    };
    return endpoints;
}

void RunDiscovery(ServerList* list) { RunDiscovery(list, PrintServerEndpoints(), DiscoveryTiming()); }

void RunDiscovery(ServerList* list, const DiscoveryEndpoints& endpoints, const DiscoveryTiming& timing)
{
    list->clear();
    DiscoverServers(list, endpoints, timing);
    std::sort(list->begin(), list->end(), CompareServerPointers);
}

void DiscoverServers(ServerList* list) { DiscoverServers(list, PrintServerEndpoints(), DiscoveryTiming()); }

void DiscoverServers(ServerList* list, const DiscoveryEndpoints& endpoints, const DiscoveryTiming& timing)
{
    // With no socket there is nothing to probe, and the list is left as it was.
    SocketList sockets = endpoints.makeSockets();
    if (sockets.empty()) return;

    RefPtr<DiscoveryTarget> target(new DiscoveryTarget());
    target->query = endpoints.query;
    const Stopwatch pass;
    // The pass budget: 3 cycles of a 2000 ms window give 6000 ms, shared by listening and by
    // waiting on reply threads.
    const ULONGLONG budget = static_cast<ULONGLONG>(timing.cycles) * timing.listenWindowMs;
    auto passLeft = [&pass, budget]() -> DWORD {
        ULONGLONG elapsed = pass.ElapsedMs();
        return elapsed >= budget ? 0 : static_cast<DWORD>(budget - elapsed);
    };

    bool outOfTime = false;
    for (int cycle = 0; cycle < timing.cycles && !outOfTime; ++cycle) {
        SocketList listening;
        // A socket that cannot send, or whose probe fails, does not listen this cycle; when none
        // is left, the pass ends.
        for (const RefPtr<KvSocket>& s : sockets)
            if (CanSend(s) && SendProbe(s)) listening.push_back(s);
        if (listening.empty()) break;

        const Stopwatch cycleWatch;
        std::vector<HANDLE> threads;
        for (int step = 0; step < timing.listenStepsPerCycle && !outOfTime; ++step) {
            const ULONGLONG elapsed = cycleWatch.ElapsedMs();
            // Each wait is what is left of the window (at least 1 ms), capped by maxListenWaitMs
            // and by the pass budget, and only an exhausted pass budget stops the pass. With a
            // 1000 ms window, 300 ms gone and a 250 ms cap, the wait is 250 ms, passed to
            // WaitReadable as 0 s and 250000 µs.
            const ULONGLONG windowLeft = elapsed >= timing.listenWindowMs ? 0 : timing.listenWindowMs - elapsed;
            DWORD wait =
                static_cast<DWORD>(std::min<ULONGLONG>(timing.maxListenWaitMs, std::max<ULONGLONG>(1, windowLeft)));
            wait = std::min(wait, passLeft());
            if (wait == 0) {
                outOfTime = true;
                break;
            }
            int code = kSelectError;
            SocketList ready =
                WaitReadable(listening, static_cast<long>(wait / 1000), static_cast<long>((wait % 1000) * 1000), &code);
            // A select error, or a wait in which nothing became readable, ends this cycle's
            // listening.
            if (code != kSelectReady || ready.empty()) break;

            for (const RefPtr<KvSocket>& s : ready) {
                RefPtr<ReplyBuffer> buffer(new ReplyBuffer{});
                ULONGLONG received = 0;
                AddressRecord sender{};
                // A reply too long for the buffer is still handled with what was read; other
                // receive errors skip the socket.
                if (!ReceiveFrom(s, buffer->data(), &received, &sender) && MapSocketError() != kSocketMessageTooLong)
                    continue;
                if (received == 0) continue;
                // At the thread cap, the loop waits for any reply thread to end and drops its
                // handle. A time-out marks the pass out of time; any other failed wait leaves this
                // step's remaining sockets unread.
                if (threads.size() >= timing.maxReplyThreads) {
                    DWORD ended =
                        WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), FALSE, passLeft());
                    if (ended >= WAIT_OBJECT_0 + threads.size()) {
                        outOfTime = ended == WAIT_TIMEOUT;
                        break;
                    }
                    CloseHandle(threads[ended - WAIT_OBJECT_0]);
                    threads.erase(threads.begin() + (ended - WAIT_OBJECT_0));
                }
                // The parameter holds its own references to the buffer and the target. The reply
                // thread deletes it, or it is deleted here when no thread starts.
                auto* param = new DiscoveryReplyParam{sender, received, buffer, target};
                HANDLE thread = CreateThread(nullptr, 0, HandleDiscoveryReply, param, 0, nullptr);
                if (thread)
                    threads.push_back(thread);
                else
                    delete param;
            }
        }

        // A cycle that started no reply thread ends the pass, and no further probe is sent.
        if (threads.empty()) break;
        // A replier that never finishes does not hold the pass past its
        // budget: its thread is left to end alone.
        if (WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, passLeft()) !=
            WAIT_OBJECT_0)
            outOfTime = true;
        CloseHandles(&threads);
    }

    // The target is closed under the same lock AddServer takes, so every server copied here was
    // listed before the close and none is added after it.
    EnterCriticalSection(&InitStaticLock(&g_serverListLock)->section);
    LockGuard guard(&g_serverListLock.section);
    target->closed = true;
    list->insert(list->end(), target->servers.begin(), target->servers.end());
}

SocketList CreateDiscoverySockets()
{
    SocketList sockets;
    // One IPv4 broadcast socket is made, and for IPv6 one FF02::1 multicast socket per zone index,
    // scoped with %zone, or a single unscoped one when no zone is known.
    if (HasIPv4Interface()) sockets.push_back(CreateBroadcastSocket(kDiscoveryPortIPv4));
    if (HasIPv6Interface()) {
        std::vector<std::string> zones = GetIPv6ZoneIndices();
        for (const std::string& zone : zones)
            sockets.push_back(CreateMulticastSocket(("FF02::1%" + zone).c_str(), kDiscoveryPortIPv6));
        if (zones.empty()) sockets.push_back(CreateMulticastSocket("FF02::1", kDiscoveryPortIPv6));
    }
    return sockets;
}

DWORD HandleDiscoveryReply(LPVOID parameter)
{
    auto* param = static_cast<DiscoveryReplyParam*>(parameter);
    if (!param) return static_cast<DWORD>(-1);
    const BYTE* reply = param->buffer->data();
    // A reply without the magic prefix is discarded; the parameter is freed on this path and on
    // the normal one.
    if (std::memcmp(reply, ReplyMagic, kReplyMagicLength) != 0) {
        delete param;
        return static_cast<DWORD>(-1);
    }

    std::string ipv6;
    const BYTE* v6 = reply + kReplyIPv6Offset;
    const WORD firstGroup = static_cast<WORD>((v6[0] << 8) | v6[1]);
    // The IPv6 field is read only from a full-length datagram. It is skipped when it is zero,
    // link-local, matches IsLoopbackIPv6Bytes or is refused by MayQuery.
    if (param->received >= kMaxDatagramLength && !AllZero(v6, 16) && !(firstGroup >= 0xFE80 && firstGroup <= 0xFEBF) &&
        !IsLoopbackIPv6Bytes(v6) && MayQuery(v6, AF_INET6, param->sender))
        ipv6 = IPv6BytesToText(v6);

    std::string ipv4;
    const BYTE* v4 = reply + kReplyIPv4Offset;
    static constexpr BYTE kLoopbackIPv4[4] = {127, 0, 0, 1};
    if (!AllZero(v4, 4) && !IsLinkLocalIPv4Bytes(v4) && std::memcmp(v4, kLoopbackIPv4, 4) != 0 &&
        MayQuery(v4, AF_INET, param->sender))
        ipv4 = IPv4BytesToText(v4);

    const sockaddr* from = RecordAddress(param->sender);
    const int fromLength = param->sender.Length;
    std::string sender;
    // The sender's own address is a fallback, used only when the reply names no accepted address.
    if (IsUsableAddress(from, fromLength) && !IsLinkLocalAddress(from, fromLength) &&
        !IsLoopbackAddress(from, fromLength))
        sender = AddressRecordToText(param->sender);

    DiscoveryTarget* target = param->target.Get();
    if (!ipv6.empty()) AddServerUtf8(target, ipv6.c_str());
    if (!ipv4.empty()) AddServerUtf8(target, ipv4.c_str());
    if (ipv6.empty() && ipv4.empty() && !sender.empty()) AddServerUtf8(target, sender.c_str());
    delete param;
    return 0;
}

void AddServerUtf8(DiscoveryTarget* target, const char* address)
{
    DualString text;
    SetDualStringUtf8(&text, address);
    // A text with no UTF-16 form adds nothing.
    if (text.utf16) AddServer(target, text.utf16);
}

void AddServer(DiscoveryTarget* target, const std::u16string& address)
{
    // The record is listed first, with the text as both name and address, so a duplicate reply is
    // caught while the query is still running.
    RefPtr<ServerRecord> record(new ServerRecord());
    {
        EnterCriticalSection(&InitStaticLock(&g_serverListLock)->section);
        LockGuard guard(&g_serverListLock.section);
        if (target->closed) return;
        for (const RefPtr<ServerRecord>& listed : target->servers)
            if (listed && (listed->Address == address || listed->HostName == address)) return;
        record->HostName = address;
        record->Address = address;
        target->servers.push_back(record);
    }
    ServerRecord found;
    // The query runs without the lock held; its result replaces the placeholder only when the pass
    // has not ended.
    target->query(address, &found);
    EnterCriticalSection(&InitStaticLock(&g_serverListLock)->section);
    LockGuard guard(&g_serverListLock.section);
    if (!target->closed) *record = found;
}
