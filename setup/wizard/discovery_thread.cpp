/*
 * The pass runs on a detached thread and fills a list of its own. When it returns, that list is
 * swapped into the shared block under the mutex and the waiters are woken. Wait blocks on the
 * condition until then or until the time runs out, and the first successful Wait moves the results
 * out.
 */
#include "setup/wizard/discovery_thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

struct DiscoveryThread::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool taken = false;
    ServerList servers;
};

std::unique_ptr<DiscoveryThread> DiscoveryThread::Start(Pass pass)
{
    auto shared = std::make_shared<Shared>();
    try {
        // std::thread throws std::system_error when no thread can be started, and the handle is
        // then null.
        std::thread([shared, pass = std::move(pass)] {
            ServerList found;
            pass(&found);
            std::lock_guard<std::mutex> hold(shared->mutex);
            shared->servers.swap(found);
            shared->done = true;
            shared->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return std::unique_ptr<DiscoveryThread>(new DiscoveryThread(std::move(shared)));
}

DiscoveryThread::~DiscoveryThread() = default;

bool DiscoveryThread::Wait(DWORD timeoutMs, ServerList* servers)
{
    std::unique_lock<std::mutex> hold(shared_->mutex);
    if (!shared_->ended.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return shared_->done; })) {
        return false;
    }
    if (!shared_->taken) {
        shared_->taken = true;
        for (RefPtr<ServerRecord>& s : shared_->servers) servers->push_back(s);
        shared_->servers.clear();
    }
    return true;
}
