// A stand-in for the print server on the far side of the network: it
// answers the discovery probe (UDP, IPv4 broadcast port and IPv6 all-nodes
// port) with a reply that names its addresses, and serves its queue list
// and its details over HTTP.  Options make it misbehave the ways a broken or
// hostile server would.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakeserver {

// Requests being answered now, and the most at once; may be shared by
// several servers.
struct RequestGauge {
    std::atomic<int> current{0};
    std::atomic<int> peak{0};
};

struct FakeServerOptions {
    std::vector<std::string> queues;
    std::string ripName;
    std::string ripNameCurrent;
    // The addresses the discovery reply names; empty for none.
    std::string replyIPv4;
    std::string replyIPv6;

    // Where it listens; an empty address leaves that socket out, port 0
    // takes a free one.
    std::string probeAddress4 = "0.0.0.0";
    uint16_t probePort4 = 2289;
    std::string probeAddress6 = "::";
    uint16_t probePort6 = 2287;
    std::string httpAddress = "::";  // "::" takes IPv4 too
    uint16_t httpPort = 80;

    // Misbehaviour.
    int slowReplyMs = 0;          // wait before answering a probe
    int slowPageMs = 0;           // wait before sending a page
    int trickleMs = 0;            // send pages a byte at a time with this pause
    int replyLength = 91;         // bytes of a discovery reply (more than 91: oversized)
    bool malformed = false;       // the magic without its zero byte; pages that are not XML
    bool oversizedPages = false;  // pages padded past what a client may accept
    int repeat = 1;               // replies per probe
    bool keepOpen = false;        // pages leave the connection open
    std::shared_ptr<RequestGauge> gauge;
};

// The reply datagram of the options.
std::string DiscoveryReply(const FakeServerOptions& options);
// The HTTP answer (status line, headers, body) for a path.
std::string PageFor(const FakeServerOptions& options, const std::string& path);

class FakePrintServer {
public:
    explicit FakePrintServer(FakeServerOptions options);
    ~FakePrintServer();
    FakePrintServer(const FakePrintServer&) = delete;
    FakePrintServer& operator=(const FakePrintServer&) = delete;

    // Opens the sockets and starts answering; false with the reason when a
    // socket cannot be made.
    bool Start(std::string* error);
    void Stop();

    // The ports in use (the chosen ones when 0 was asked for).
    uint16_t ProbePort4() const { return probePort4_; }
    uint16_t ProbePort6() const { return probePort6_; }
    uint16_t HttpPort() const { return httpPort_; }
    int ProbesAnswered() const { return probesAnswered_; }
    int PagesServed() const { return pagesServed_; }

private:
    void AnswerProbes(int fd);
    void AcceptPages();
    void ServePage(int peer);
    // Sleeps, or returns false at once when the server stops.
    bool Pause(int ms);

    FakeServerOptions options_;
    int probe4_ = -1, probe6_ = -1, http_ = -1;
    int stopPipe_[2] = {-1, -1};
    uint16_t probePort4_ = 0, probePort6_ = 0, httpPort_ = 0;
    std::atomic<int> probesAnswered_{0};
    std::atomic<int> pagesServed_{0};
    std::vector<std::thread> threads_;
    std::mutex connectionsMutex_;
    std::vector<std::thread> connections_;
};

}  // namespace fakeserver
