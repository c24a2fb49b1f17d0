/*
 * Answers the resolver exports from a test-set host table when one is present, and otherwise
 * passes calls to the host's getaddrinfo and getnameinfo. With a table, names are looked up only
 * in the table, and address texts are resolved with AI_NUMERICHOST.
 */
#include "winsock/resolver.h"

#include <cstring>
#include <mutex>
#include <optional>

namespace winsim {
namespace {

std::mutex g_mutex;
std::optional<std::vector<SimulatedHost>> g_hosts;

// Returns a copy taken under the lock, so lookups run without holding it while the table may be
// replaced.
std::optional<std::vector<SimulatedHost>> Hosts()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    return g_hosts;
}

// The host's answer for one numeric text, never a name query.
int NumericAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    addrinfo numeric = hints ? *hints : addrinfo{};
    numeric.ai_flags |= AI_NUMERICHOST;
    return getaddrinfo(node, service, &numeric, result);
}

}  // namespace

void SetHostNames(const std::vector<SimulatedHost>& hosts)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    g_hosts = hosts;
}

void ResetHostNames()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    g_hosts.reset();
}

int ResolverGetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    std::optional<std::vector<SimulatedHost>> hosts = Hosts();
    if (!hosts || !node || !result) return getaddrinfo(node, service, hints, result);
    for (const SimulatedHost& host : *hosts) {
        if (host.name != node) continue;
        // The lists of the host's addresses, chained in table order; each
        // entry is one allocation, so freeaddrinfo frees the chain.
        addrinfo* head = nullptr;
        // One numeric text can yield several entries, one per socket type when hints leave it
        // open, so the tail walks to the chain's end after each append.
        addrinfo** tail = &head;
        for (const std::string& address : host.addresses) {
            addrinfo* part = nullptr;
            if (NumericAddrInfo(address.c_str(), service, hints, &part) != 0) continue;
            *tail = part;
            while (*tail) tail = &(*tail)->ai_next;
        }
        *result = head;
        // A listed name whose texts all fail to parse gets EAI_NONAME.
        return head ? 0 : EAI_NONAME;
    }
    return NumericAddrInfo(node, service, hints, result);
}

int ResolverGetNameInfo(const sockaddr* address, socklen_t length, char* host, socklen_t hostLength, char* service,
                        socklen_t serviceLength, int flags)
{
    std::optional<std::vector<SimulatedHost>> hosts = Hosts();
    if (!hosts || !host || (flags & NI_NUMERICHOST))
        return getnameinfo(address, length, host, hostLength, service, serviceLength, flags);
    int result =
        getnameinfo(address, length, host, hostLength, service, serviceLength, (flags & ~NI_NAMEREQD) | NI_NUMERICHOST);
    if (result != 0) return result;
    for (const SimulatedHost& entry : *hosts) {
        for (const std::string& a : entry.addresses) {
            if (a != host) continue;
            // The name plus its terminator must fit, so a name as long as hostLength fails.
            if (entry.name.size() >= hostLength) return EAI_OVERFLOW;
            std::memcpy(host, entry.name.c_str(), entry.name.size() + 1);
            return 0;
        }
    }
    return (flags & NI_NAMEREQD) ? EAI_NONAME : 0;
}

}  // namespace winsim
