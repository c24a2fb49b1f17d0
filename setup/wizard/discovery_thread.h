// The discovery pass that the wizard starts at start-up, on a thread of its
// own.  The thread owns what it writes: its result list is shared between
// the thread and this handle, so a handle dropped (or a program that ends)
// before the pass does never leaves the thread writing into freed memory.
// A handle whose thread still runs when it is destroyed lets the thread go
// on alone.
#pragma once

#include "setup/services/server_record.h"
#include "win32/types.h"

#include <functional>
#include <memory>

class DiscoveryThread {
public:
    using Pass = std::function<void(ServerList*)>;

    // Starts the pass at once; null when the thread could not be created.
    static std::unique_ptr<DiscoveryThread> Start(Pass pass);
    ~DiscoveryThread();
    DiscoveryThread(const DiscoveryThread&) = delete;
    DiscoveryThread& operator=(const DiscoveryThread&) = delete;

    // True when the pass has ended within the time; the first such answer
    // moves the pass's results into *servers (appended at the back).
    bool Wait(DWORD timeoutMs, ServerList* servers);

private:
    struct Shared;
    explicit DiscoveryThread(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::shared_ptr<Shared> shared_;
};
