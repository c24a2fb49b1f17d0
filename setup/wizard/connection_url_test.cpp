/*
 * Checks SplitConnectionUrl against a table of URLs it must accept, comparing host and port for
 * each, and a list it must refuse. The accepted cases cover the http and ipp default ports in
 * either case, another scheme with and without a port text, bare hosts, bracketed IPv6 hosts, the
 * range ends 1 and 65535, and port texts of 0, -1, empty or non-numeric, which fall back to the
 * scheme.
 */
#include "setup/wizard/connection_url.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionUrl, HostAndPort)
{
    struct Case {
        const char* url;
        const char* host;
        USHORT port;
    };
    const Case cases[] = {
        {"http://printername:631/printers/queue", "printername", 631},  // the page's example
        {"http://printername/printers/queue", "printername", 80},
        {"ipp://printername/printers/queue", "printername", 631},
        {"IPP://printername", "printername", 631},
        {"HTTP://printername:8080", "printername", 8080},
        {"lpd://printername:515/queue", "printername", 515},
        {"lpd://printername/queue", "printername", 65535},
        {"lpd://printername:x/queue", "printername", 0},
        {"http://printername:x/queue", "printername", 80},
        {"printername:9100", "printername", 9100},
        {"192.0.2.2:631", "192.0.2.2", 631},
        {"http://[2001:db8::2]:631/printers/queue", "2001:db8::2", 631},
        // Without a port the address keeps its last group and the scheme
        // gives the port.
        {"http://[2001:db8::2]/printers/queue", "2001:db8::2", 80},
        {"ipp://[2001:db8::2]", "2001:db8::2", 631},
        {"http://printername:65535/", "printername", 65535},
        {"http://printername:1/", "printername", 1},
        // 0, -1 and an empty port text name no port: the scheme's is taken.
        {"http://printername:0/", "printername", 80},
        {"ipp://printername:0/printers/queue", "printername", 631},
        {"http://printername:/printers/queue", "printername", 80},
        {"IPP://printername:", "printername", 631},
        {"http://printername:-1/", "printername", 80},
        {"lpd://printername:0/queue", "printername", 0},
    };
    for (const Case& c : cases) {
        std::string host;
        // Seeded with a value no case expects, so a pass shows that the call wrote the port.
        USHORT port = 7;
        ASSERT_TRUE(SplitConnectionUrl(c.url, &host, &port)) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
    }
}

// 99999999999999999999 stops growing above 100000 while it is read, so it is refused rather than
// wrapped; ":631", "[]" and the empty URL all leave the host empty.
TEST(ConnectionUrl, PortsOutsideTheRangeAndEmptyHostsAreRefused)
{
    // 65536 and 65617 would wrap to 0 and 81, -2 to 65534.
    for (const char* url : {"http://printername:65536/", "http://printername:65617/", "ipp://printername:70000/",
                            "http://printername:-2/", "http://printername:99999999999999999999/",
                            "http://[2001:db8::2]:70000/", "http://:631/", "http://[]:631/", ""}) {
        std::string host;
        USHORT port = 0;
        EXPECT_FALSE(SplitConnectionUrl(url, &host, &port)) << url;
    }
}

}  // namespace
