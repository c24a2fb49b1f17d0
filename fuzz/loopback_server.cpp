/*
 * TCP server on an ephemeral loopback port; sin_port is left at zero and the assigned port is read
 * back with getsockname. Serve runs on its own thread and handles one connection at a time: it
 * drains the request, sends the current reply, then closes. lock_ guards reply_ and stopping_,
 * which are shared with SetReply and the destructor.
 */
#include "fuzz/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// A client that never ends its request costs at most this long.
constexpr timeval kReadTimeout = {1, 0};

}  // namespace

LoopbackServer::LoopbackServer()
{
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        // stopping_ is set before the listener is shut down, so that the accept failure this
        // causes ends Serve; without it the loop would retry forever and join would hang.
        stopping_ = true;
    }
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
}

void LoopbackServer::SetReply(std::string reply)
{
    std::lock_guard<std::mutex> guard(lock_);
    reply_ = std::move(reply);
}

std::string LoopbackServer::Reply()
{
    std::lock_guard<std::mutex> guard(lock_);
    return reply_;
}

void LoopbackServer::Serve()
{
    for (;;) {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) {
            std::lock_guard<std::mutex> guard(lock_);
            // An accept failure while not stopping is retried.
            if (stopping_) return;
            continue;
        }
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &kReadTimeout, sizeof kReadTimeout);
        char buffer[4096];
        // Reading stops when the client closes, on an error, or after the one-second timeout, so
        // the reply is sent only after the request.
        while (recv(client, buffer, sizeof buffer, 0) > 0) {}
        const std::string reply = Reply();
        for (size_t sent = 0; sent < reply.size();) {
            // MSG_NOSIGNAL makes a client that has already gone away produce an error rather than
            // a SIGPIPE that would kill the process.
            const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        shutdown(client, SHUT_WR);
        close(client);
    }
}
