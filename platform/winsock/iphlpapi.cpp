/*
 * Builds GetAdaptersAddresses answers from either a test-set address list or the host's getifaddrs
 * list; CollectInterfaces groups both by interface name. GetAdaptersAddresses first sums the
 * aligned space that each adapter, name, unicast record and socket address needs. It reports that
 * size when the caller's buffer is missing or short, and otherwise lays everything out in one pass
 * through the caller's buffer. g_mutex guards the simulated list, which SetNetworkInterfaces and
 * ResetNetworkInterfaces replace.
 */
#include "winsock/iphlpapi.h"

#include "win32/simulation.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace {

// One interface's collected addresses; the three vectors are parallel, with one element per
// address.
struct InterfaceAddresses {
    std::string name;
    ULONG index = 0;
    std::vector<sockaddr_storage> addresses;
    std::vector<INT> lengths;
    std::vector<BYTE> prefixLengths;
};

std::mutex g_mutex;
// Empty until a test sets a list; while it is set, it replaces the host's interfaces.
std::optional<std::vector<winsim::SimulatedAddress>> g_simulated;

// The number of leading one bits of a netmask of the family.
int PrefixLengthOf(const sockaddr* mask, int family)
{
    // A missing mask, or one of another family, counts as the whole address: 32 or 128 bits.
    if (!mask || mask->sa_family != family) return family == AF_INET ? 32 : 128;
    const BYTE* bytes = family == AF_INET
                            ? reinterpret_cast<const BYTE*>(&reinterpret_cast<const sockaddr_in*>(mask)->sin_addr)
                            : reinterpret_cast<const sockaddr_in6*>(mask)->sin6_addr.s6_addr;
    int length = 0;
    for (int k = 0; k < (family == AF_INET ? 4 : 16); ++k)
        for (int bit = 7; bit >= 0 && (bytes[k] >> bit) & 1; --bit) ++length;
    return length;
}

void AddAddress(std::map<std::string, InterfaceAddresses>& byName, const std::string& name, ULONG index,
                const sockaddr* address, int prefixLength)
{
    INT length = address->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    // Entries are keyed by name, so addresses of one interface gather together, and the last index
    // seen for a name is kept.
    InterfaceAddresses& entry = byName[name];
    entry.name = name;
    entry.index = index;
    sockaddr_storage copy{};
    std::memcpy(&copy, address, length);
    entry.addresses.push_back(copy);
    entry.lengths.push_back(length);
    entry.prefixLengths.push_back(static_cast<BYTE>(prefixLength));
}

// The interfaces with their addresses of the family, in a stable order.
std::vector<InterfaceAddresses> CollectInterfaces(ULONG family)
{
    // The std::map orders the interfaces by name, which keeps the result stable between calls.
    std::map<std::string, InterfaceAddresses> byName;
    auto wanted = [family](int f) {
        return (f == AF_INET || f == AF_INET6) && (family == AF_UNSPEC || f == static_cast<int>(family));
    };
    std::lock_guard<std::mutex> hold(g_mutex);
    if (g_simulated) {
        for (const winsim::SimulatedAddress& a : *g_simulated) {
            sockaddr_storage s{};
            auto* v4 = reinterpret_cast<sockaddr_in*>(&s);
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&s);
            // IPv4 text is tried first. Text that parses as neither family is skipped, and an IPv6
            // address takes the interface index as its scope.
            if (inet_pton(AF_INET, a.numericAddress.c_str(), &v4->sin_addr) == 1) {
                v4->sin_family = AF_INET;
            } else if (inet_pton(AF_INET6, a.numericAddress.c_str(), &v6->sin6_addr) == 1) {
                v6->sin6_family = AF_INET6;
                v6->sin6_scope_id = a.interfaceIndex;
            } else {
                continue;
            }
            int full = s.ss_family == AF_INET ? 32 : 128;
            // A prefix below zero or longer than the address, for example 40 on IPv4, becomes the
            // full length.
            int prefix = a.prefixLength < 0 || a.prefixLength > full ? full : a.prefixLength;
            if (wanted(s.ss_family))
                AddAddress(byName, a.interfaceName, a.interfaceIndex, reinterpret_cast<sockaddr*>(&s), prefix);
        }
    } else if (winsim::SimulatedNoNetwork()) {
        // A machine without network adapters.
    } else {
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) == 0) {
            for (ifaddrs* i = list; i; i = i->ifa_next) {
                if (i->ifa_addr && wanted(i->ifa_addr->sa_family))
                    AddAddress(byName, i->ifa_name, if_nametoindex(i->ifa_name), i->ifa_addr,
                               PrefixLengthOf(i->ifa_netmask, i->ifa_addr->sa_family));
            }
            freeifaddrs(list);
        }
    }
    std::vector<InterfaceAddresses> result;
    for (auto& [name, entry] : byName) result.push_back(std::move(entry));
    return result;
}

// Rounds up to max_align_t's alignment; with an alignment of 16, Align(28) is (28+15) & ~15 = 32.
size_t Align(size_t n) { return (n + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1); }

}  // namespace

ULONG GetAdaptersAddresses(ULONG family, ULONG /*flags*/, PVOID /*reserved*/, IP_ADAPTER_ADDRESSES* addresses,
                           ULONG* size)
{
    if (!size || (family != AF_UNSPEC && family != AF_INET && family != AF_INET6)) return ERROR_INVALID_PARAMETER;
    std::vector<InterfaceAddresses> interfaces = CollectInterfaces(family);
    if (interfaces.empty()) return ERROR_NO_DATA;

    size_t needed = 0;
    for (const InterfaceAddresses& i : interfaces) {
        needed += Align(sizeof(IP_ADAPTER_ADDRESSES)) + Align(i.name.size() + 1);
        // Each address reserves room for a sockaddr_in6 whatever its family, matching the take
        // calls below, so the size and the layout agree.
        needed += i.addresses.size() * (Align(sizeof(IP_ADAPTER_UNICAST_ADDRESS)) + Align(sizeof(sockaddr_in6)));
    }
    if (!addresses || *size < needed) {
        *size = static_cast<ULONG>(needed);
        return ERROR_BUFFER_OVERFLOW;
    }
    // Only the computed bytes are cleared; the Next links and the unused zone indices rely on this
    // zeroing.
    std::memset(addresses, 0, needed);
    auto* cursor = reinterpret_cast<unsigned char*>(addresses);
    auto take = [&cursor](size_t n) {
        void* p = cursor;
        cursor += Align(n);
        return p;
    };
    IP_ADAPTER_ADDRESSES* previous = nullptr;
    for (const InterfaceAddresses& i : interfaces) {
        auto* adapter = static_cast<IP_ADAPTER_ADDRESSES*>(take(sizeof(IP_ADAPTER_ADDRESSES)));
        adapter->IfIndex = i.index;
        adapter->AdapterName = static_cast<char*>(take(i.name.size() + 1));
        std::memcpy(adapter->AdapterName, i.name.c_str(), i.name.size() + 1);
        adapter->ZoneIndices[1] = i.index;
        adapter->ZoneIndices[2] = i.index;
        IP_ADAPTER_UNICAST_ADDRESS* last = nullptr;
        for (size_t k = 0; k < i.addresses.size(); ++k) {
            auto* unicast = static_cast<IP_ADAPTER_UNICAST_ADDRESS*>(take(sizeof(IP_ADAPTER_UNICAST_ADDRESS)));
            auto* address = static_cast<sockaddr*>(take(sizeof(sockaddr_in6)));
            std::memcpy(address, &i.addresses[k], i.lengths[k]);
            unicast->Address = {address, i.lengths[k]};
            unicast->OnLinkPrefixLength = i.prefixLengths[k];
            (last ? last->Next : adapter->FirstUnicastAddress) = unicast;
            last = unicast;
        }
        if (previous) previous->Next = adapter;  // the first adapter lies at the buffer's start
        previous = adapter;
    }
    return 0;
}

namespace winsim {

void SetNetworkInterfaces(const std::vector<SimulatedAddress>& addresses)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    g_simulated = addresses;
}

void ResetNetworkInterfaces()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    g_simulated.reset();
}

}  // namespace winsim
