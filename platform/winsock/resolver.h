// The resolver calls of ws2_32.dll (getaddrinfo, getnameinfo, freeaddrinfo)
// over the host's, with a test control that answers from a table of names
// and never asks the host's resolver, so that tests send no name queries.
#pragma once

#include "winsock/winsock.h"

#include <string>
#include <vector>

namespace winsim {

struct SimulatedHost {
    std::string name;
    std::vector<std::string> addresses;  // numeric texts, in the order getaddrinfo lists them
};

// Until ResetHostNames, getaddrinfo answers numeric texts and the table's
// names only (others: EAI_NONAME) and getnameinfo finds the first name
// whose addresses hold the address (else the numeric text, or EAI_NONAME
// with NI_NAMEREQD).
WINSIM_API void SetHostNames(const std::vector<SimulatedHost>& hosts);
WINSIM_API void ResetHostNames();

WINSIM_API int ResolverGetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result);
WINSIM_API int ResolverGetNameInfo(const sockaddr* address, socklen_t length, char* host, socklen_t hostLength,
                                   char* service, socklen_t serviceLength, int flags);

}  // namespace winsim
