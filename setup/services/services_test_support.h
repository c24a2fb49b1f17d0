// Fixtures shared by the services' tests: a TCP listener on loopback.
#pragma once

#include "winsock/winsock.h"

// Listens on the loopback address (127.0.0.1 unless given) and a port (a
// free one unless given); fd is -1 when the port is taken.
struct LoopbackListener {
    explicit LoopbackListener(const char* address = "127.0.0.1", USHORT wanted = 0, int backlog = 16)
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(wanted);
        inet_pton(AF_INET, address, &a.sin_addr);
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(fd, backlog) != 0) {
            close(fd);
            fd = -1;
            return;
        }
        socklen_t n = sizeof(a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~LoopbackListener()
    {
        if (fd >= 0) close(fd);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int fd = -1;
    USHORT port = 0;
};
