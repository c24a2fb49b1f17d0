/*
 * Runs a fake print server: UDP sockets answer one exact probe datagram with a binary discovery
 * reply, and a TCP socket serves two XML pages by path, each answer shaped by FakeServerOptions to
 * be slow, trickled, oversized, malformed, repeated or held open. Start creates a stop pipe, binds
 * the enabled sockets and starts one thread per socket; the HTTP thread starts a further thread
 * per accepted connection. Every wait also polls the stop pipe's read end, so Stop wakes all of
 * them by closing the write end, then joins the threads and closes the descriptors; the destructor
 * calls Stop too.
 */
#include "setup/fakeserver/fake_print_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fakeserver {
namespace {

// A reply begins with these bytes including the terminating zero; --malformed replaces that zero.
constexpr char kMagic[] = "KOVEN Quorvane";  // with its zero byte: 15 bytes
// A probe must be exactly these 19 characters, without the terminating zero.
constexpr char kProbe[] = "KOVEN Quorvane Vorn";
// Byte offsets of the addresses in a reply: IPv4 fills 21 to 24 and IPv6 fills 39 to 54, so the
// default length of 91 holds both.
constexpr size_t kIPv4Offset = 21;
constexpr size_t kIPv6Offset = 39;
// Larger than any client should take in: 4 MiB and some.
constexpr size_t kOversizedPadding = 5 * 1024 * 1024;

// Escapes only &, < and >, which is enough for the element text it is used in; quotes are left as
// they are.
std::string EscapeXml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A socket of the family bound to the address and port; -1 with the reason.
int BoundSocket(int type, const std::string& address, uint16_t port, std::string* error)
{
    // The address must be a numeric IPv4 or IPv6 literal; it is tried as IPv4 first, and host
    // names are rejected.
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        family = v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        length = sizeof(*v4);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        family = v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        length = sizeof(*v6);
    } else {
        *error = "not a numeric address: " + address;
        return -1;
    }
    int fd = socket(family, type, 0);
    if (fd < 0) {
        *error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    int on = 1;
    // Lets a new run bind a port that an earlier run has only just released.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    if (family == AF_INET6) {
        // A datagram socket on :: takes only IPv6 probes; the HTTP socket on
        // :: takes IPv4 connections too.
        int v6only = type == SOCK_DGRAM ? 1 : 0;
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &v6only, sizeof(v6only));
    }
    // Only stream sockets listen; the backlog is 64.
    if (bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 || (type == SOCK_STREAM && listen(fd, 64) != 0)) {
        *error = "bind " + address + " port " + std::to_string(port) + ": " + std::strerror(errno);
        // Closed on failure, so a -1 result leaves the caller no descriptor to close.
        close(fd);
        return -1;
    }
    return fd;
}

// Reads back the port the socket really got, which differs from the requested one when 0 was asked
// for.
uint16_t BoundPort(int fd)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof(storage);
    getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
    return storage.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port)
                                        : ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
}

}  // namespace

// Builds a zero-filled reply of replyLength bytes, copies in as much of the magic as fits, then
// the addresses that parse and fit; with length 10 the reply is the first 10 magic bytes only,
// with 30 the IPv4 address fits (it ends at 25) but the IPv6 address does not.
std::string DiscoveryReply(const FakeServerOptions& options)
{
    std::string reply(static_cast<size_t>(options.replyLength > 0 ? options.replyLength : 0), '\0');
    std::string head(kMagic, sizeof(kMagic));
    // The magic's terminating zero becomes 'X', so the magic is no longer terminated where a
    // client expects it.
    if (options.malformed) head.back() = 'X';
    reply.replace(0, std::min(head.size(), reply.size()), head.substr(0, std::min(head.size(), reply.size())));
    unsigned char v4[4] = {}, v6[16] = {};
    if (!options.replyIPv4.empty() && inet_pton(AF_INET, options.replyIPv4.c_str(), v4) == 1 &&
        reply.size() >= kIPv4Offset + 4)
        reply.replace(kIPv4Offset, 4, reinterpret_cast<char*>(v4), 4);
    if (!options.replyIPv6.empty() && inet_pton(AF_INET6, options.replyIPv6.c_str(), v6) == 1 &&
        reply.size() >= kIPv6Offset + 16)
        reply.replace(kIPv6Offset, 16, reinterpret_cast<char*>(v6), 16);
    return reply;
}

// Two paths each lead to the queue list and the rip details; paths are compared whole, so one with
// a query string gets the 404 response.
std::string PageFor(const FakeServerOptions& options, const std::string& path)
{
    std::string body;
    if (path == "/getqueuelist.php" || path == "/queuelist.fcgi") {
        body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<queues>";
        for (const std::string& queue : options.queues) body += "<queue><name>" + EscapeXml(queue) + "</name></queue>";
        body += "</queues>\n";
    } else if (path == "/getripdetails.php" || path == "/ripdetails.fcgi") {
        body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rip><communication><ripname>" +
               EscapeXml(options.ripName) + "</ripname><ripnameCurrent>" + EscapeXml(options.ripNameCurrent) +
               "</ripnameCurrent></communication></rip>\n";
    } else {
        return "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\nnot found\n";
    }
    // Replaces the body of either page with the same unterminated fragment, still under a 200
    // status.
    if (options.malformed) body = "<queues><queue><name>broken";
    // The padding sits inside an XML comment, so the page still parses if a client reads all of
    // it.
    if (options.oversizedPages) body += "<!--" + std::string(kOversizedPadding, 'x') + "-->";
    // HTTP/1.0 without Content-Length: the body ends when the connection closes, which the
    // connection thread does after ServePage.
    return "HTTP/1.0 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n\r\n" + body;
}

FakePrintServer::FakePrintServer(FakeServerOptions options) : options_(std::move(options)) {}

FakePrintServer::~FakePrintServer() { Stop(); }

// On a failed bind the sockets opened before it stay open until Stop, which the destructor also
// runs.
bool FakePrintServer::Start(std::string* error)
{
    if (pipe(stopPipe_) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (!options_.probeAddress4.empty()) {
        probe4_ = BoundSocket(SOCK_DGRAM, options_.probeAddress4, options_.probePort4, error);
        if (probe4_ < 0) return false;
        probePort4_ = BoundPort(probe4_);
    }
    if (!options_.probeAddress6.empty()) {
        probe6_ = BoundSocket(SOCK_DGRAM, options_.probeAddress6, options_.probePort6, error);
        if (probe6_ < 0) return false;
        probePort6_ = BoundPort(probe6_);
    }
    if (!options_.httpAddress.empty()) {
        http_ = BoundSocket(SOCK_STREAM, options_.httpAddress, options_.httpPort, error);
        if (http_ < 0) return false;
        httpPort_ = BoundPort(http_);
    }
    // Threads start only after every bind has succeeded, so a failed Start leaves no thread
    // running.
    if (probe4_ >= 0) threads_.emplace_back([this] { AnswerProbes(probe4_); });
    if (probe6_ >= 0) threads_.emplace_back([this] { AnswerProbes(probe6_); });
    if (http_ >= 0) threads_.emplace_back([this] { AcceptPages(); });
    return true;
}

void FakePrintServer::Stop()
{
    if (stopPipe_[1] >= 0) {
        close(stopPipe_[1]);  // every wait on the pipe's read end wakes
        stopPipe_[1] = -1;
    }
    // Listener threads are joined first: once AcceptPages has returned, no connection thread can
    // be added, so connections_ can be joined and cleared.
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    {
        std::lock_guard<std::mutex> hold(connectionsMutex_);
        for (std::thread& t : connections_) t.join();
        connections_.clear();
    }
    // The pipe's read end is closed last, after every thread that polls it has been joined.
    for (int* fd : {&probe4_, &probe6_, &http_, &stopPipe_[0]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

// True when the whole wait passed; false as soon as the closed write end makes the read end
// readable, or when poll fails. A wait of 0 or less returns at once without looking at the pipe.
bool FakePrintServer::Pause(int ms)
{
    if (ms <= 0) return true;
    pollfd stop{stopPipe_[0], POLLIN, 0};
    return poll(&stop, 1, ms) == 0;
}

void FakePrintServer::AnswerProbes(int fd)
{
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // A wait cut short by a signal loops again; any other poll failure ends the thread.
        if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        char probe[64];
        sockaddr_storage from{};
        socklen_t fromLength = sizeof(from);
        // A longer datagram is cut to 64 bytes, so it fails the length check and is ignored like
        // any other mismatch.
        ssize_t n = recvfrom(fd, probe, sizeof(probe), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n != static_cast<ssize_t>(sizeof(kProbe) - 1) || std::memcmp(probe, kProbe, sizeof(kProbe) - 1) != 0)
            continue;
        if (!Pause(options_.slowReplyMs)) return;
        const std::string reply = DiscoveryReply(options_);
        // Each copy goes to the sender's address; send failures are ignored. probesAnswered_ grows
        // once per probe, not once per copy.
        for (int k = 0; k < options_.repeat; ++k)
            sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        ++probesAnswered_;
    }
}

void FakePrintServer::AcceptPages()
{
    for (;;) {
        pollfd fds[2] = {{http_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int peer = accept(http_, nullptr, nullptr);
        // A failed accept is skipped and the loop waits again.
        if (peer < 0) continue;
        // The lock covers the vector while Stop may be joining it.
        std::lock_guard<std::mutex> hold(connectionsMutex_);
        connections_.emplace_back([this, peer] {
            ServePage(peer);
            close(peer);
        });
    }
}

void FakePrintServer::ServePage(int peer)
{
    // The gauge counts connections being served and keeps their peak; compare_exchange_weak
    // reloads peak when it fails, so with current now 3 and peak 2 it stores 3, and it stops once
    // peak is at least now.
    if (options_.gauge) {
        int now = ++options_.gauge->current;
        int peak = options_.gauge->peak;
        while (now > peak && !options_.gauge->peak.compare_exchange_weak(peak, now)) {}
    }
    // The request head, at most 8 KiB, read until its empty line.
    std::string request;
    char c;
    // Reads one byte at a time so nothing past the head is taken; stops at 8192 bytes, after 5
    // seconds of silence, on stop, or when the peer closes, and the path is taken from whatever
    // arrived.
    while (request.size() < 8192 && request.find("\r\n\r\n") == std::string::npos) {
        pollfd fds[2] = {{peer, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, 5000) <= 0 || fds[1].revents || recv(peer, &c, 1, 0) != 1) break;
        request += c;
    }
    // The path lies between the first and second spaces: "GET /queuelist.fcgi HTTP/1.0" gives
    // "/queuelist.fcgi"; with no second space it runs to the end of the text read.
    size_t space = request.find(' ');
    std::string path =
        space == std::string::npos ? "" : request.substr(space + 1, request.find(' ', space + 1) - space - 1);
    const std::string page = PageFor(options_, path);
    // When the stop arrives during the slow-page wait nothing is sent and the page is not counted.
    if (Pause(options_.slowPageMs)) {
        if (options_.trickleMs > 0) {
            // The first byte goes out at once and each later byte waits trickleMs; a stop or a
            // failed send ends the loop.
            for (size_t k = 0; k < page.size() && Pause(k ? options_.trickleMs : 0); ++k)
                if (send(peer, &page[k], 1, MSG_NOSIGNAL) != 1) break;
        } else {
            send(peer, page.data(), page.size(), MSG_NOSIGNAL);
        }
        ++pagesServed_;
        // Held open until the client gives up or the server stops.
        while (options_.keepOpen) {
            pollfd fds[2] = {{peer, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
            // recv returns 0 when the client closes, which ends the hold.
            if (poll(fds, 2, -1) < 0 || fds[1].revents || recv(peer, &c, 1, 0) <= 0) break;
        }
    }
    // Decremented on every path out, including after a stop, so current returns to its value
    // before the connection.
    if (options_.gauge) --options_.gauge->current;
}

}  // namespace fakeserver
