// A TCP server on 127.0.0.1 for the harnesses of the wizard's network
// readers: it answers every connection with the same reply, as a print
// server would, from a thread of its own.  Traffic never leaves loopback.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return port_; }
    // The bytes sent on every later connection, after the client's request
    // has been read to its end; then the server closes.
    void SetReply(std::string reply);

private:
    void Serve();
    std::string Reply();

    int listener_ = -1;
    uint16_t port_ = 0;
    std::mutex lock_;
    std::string reply_;
    bool stopping_ = false;
    std::thread thread_;
};
