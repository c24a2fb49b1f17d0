// The IP Helper call that lists the machine's adapters and their unicast
// addresses, built from the host's interfaces (getifaddrs) or from a list a
// test sets.  Lives in the virtual system module iphlpapi.dll.
#pragma once

#include "win32/errors.h"
#include "winsock/winsock.h"

#include <string>
#include <vector>

constexpr ULONG ERROR_BUFFER_OVERFLOW = 111;
constexpr ULONG ERROR_NO_DATA = 232;

struct SOCKET_ADDRESS {
    sockaddr* lpSockaddr;
    INT iSockaddrLength;
};

struct IP_ADAPTER_UNICAST_ADDRESS {
    IP_ADAPTER_UNICAST_ADDRESS* Next;
    SOCKET_ADDRESS Address;
    BYTE OnLinkPrefixLength;  // bits of the address that name its network
};

struct IP_ADAPTER_ADDRESSES {
    IP_ADAPTER_ADDRESSES* Next;
    ULONG IfIndex;
    char* AdapterName;
    IP_ADAPTER_UNICAST_ADDRESS* FirstUnicastAddress;
    // Per scope level; the interface and link levels hold the interface index.
    ULONG ZoneIndices[16];
};

extern "C" {
// One adapter per interface that has an address of the family (AF_UNSPEC:
// any); ERROR_BUFFER_OVERFLOW with the size needed when the buffer is
// missing or short, ERROR_NO_DATA when no adapter qualifies.
WINSIM_API ULONG GetAdaptersAddresses(ULONG family, ULONG flags, PVOID reserved, IP_ADAPTER_ADDRESSES* addresses,
                                      ULONG* size);
}

namespace winsim {

struct SimulatedAddress {
    std::string interfaceName;
    ULONG interfaceIndex;
    std::string numericAddress;  // IPv4 or IPv6 text
    int prefixLength = -1;       // the network's prefix; -1 for the address alone (32 or 128)
};

// Test controls: adapters from this list instead of the host's interfaces,
// until ResetNetworkInterfaces.
WINSIM_API void SetNetworkInterfaces(const std::vector<SimulatedAddress>& addresses);
WINSIM_API void ResetNetworkInterfaces();

}  // namespace winsim
