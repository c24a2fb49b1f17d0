// The host and port of a URL typed on the connection page, taken apart
// before the page tries to connect: "scheme://host:port/path", the host
// possibly an IPv6 address in brackets.
#pragma once

#include "win32/types.h"

#include <string>

// A port written in the URL is used when it is a number from 1 to 65535;
// any other number but 0 and -1 refuses the URL (false).  Without a port,
// with a port text that is not a number, or with 0 or -1, the scheme
// decides: "http" 80, "ipp" 631 (either case); another scheme keeps 65535
// without a port text and 0 otherwise.  A host in brackets loses them.
// False also for an empty host.
bool SplitConnectionUrl(const std::string& url, std::string* host, USHORT* port);
