/*
 * Table-driven checks of the address tests, records and texts, plus scenarios in which the winsim
 * helpers replace system modules, network interfaces and host names. Each scenario resets what it
 * changed when it ends.
 */
#include "setup/services/address_utils.h"

#include "win32/modules.h"
#include "winsock/iphlpapi.h"
#include "winsock/resolver.h"

#include <gtest/gtest.h>

#include <cstring>

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// Port and scope stay zero, and the text is parsed by inet_pton, so a text that does not parse
// leaves a zero address.
sockaddr_in V4(const char* text)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, text, &a.sin_addr);
    return a;
}

sockaddr_in6 V6(const char* text)
{
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    inet_pton(AF_INET6, text, &a.sin6_addr);
    return a;
}

// Expands to the two arguments the address functions take: a sockaddr pointer and the structure's
// size, which is 16 for sockaddr_in and 28 for sockaddr_in6.
#define SA(x) reinterpret_cast<const sockaddr*>(&(x)), static_cast<int>(sizeof(x))

TEST(AddressTests, LinkLocalLoopbackAndUsable)
{
    struct Case {
        const char* text;
        bool usable, linkLocal, loopback;
    } cases[] = {
        {"169.254.0.5", true, false, false}, {"169.254.255.5", true, false, false},
        {"169.254.1.5", true, true, false},  {"127.0.0.1", true, false, true},
        {"127.0.0.2", true, false, false},   {"0.0.0.0", false, false, false},
        {"::1", true, false, true},          {"fe80::1", true, true, true},
        {"febf::1", true, true, true},       {"fec0::1", true, false, false},
        {"::", false, false, false},         {"2001:db8::5", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A colon in the text sends the case down the IPv6 path.
        if (std::strchr(c.text, ':')) {
            sockaddr_in6 a = V6(c.text);
            EXPECT_EQ(IsUsableAddress(SA(a)), c.usable);
            EXPECT_EQ(IsLinkLocalAddress(SA(a)), c.linkLocal);
            EXPECT_EQ(IsLoopbackAddress(SA(a)), c.loopback);
            EXPECT_EQ(IsLoopbackIPv6Bytes(a.sin6_addr.s6_addr), c.loopback);
        } else {
            sockaddr_in a = V4(c.text);
            EXPECT_EQ(IsUsableAddress(SA(a)), c.usable);
            EXPECT_EQ(IsLinkLocalAddress(SA(a)), c.linkLocal);
            EXPECT_EQ(IsLoopbackAddress(SA(a)), c.loopback);
            EXPECT_EQ(IsLinkLocalIPv4Bytes(reinterpret_cast<const BYTE*>(&a.sin_addr)), c.linkLocal);
        }
    }
    sockaddr_in a = V4("10.0.0.1");
    // A length of 15 matches neither family, so even a valid address is not usable.
    EXPECT_FALSE(IsUsableAddress(reinterpret_cast<sockaddr*>(&a), 15));
    EXPECT_FALSE(IsUsableAddress(nullptr, 16));
}

TEST(AddressRecords, EqualityComparesAddressAndPortOnly)
{
    sockaddr_in6 a = V6("fe80::1");
    a.sin6_port = htons(2287);
    sockaddr_in6 b = a;
    // Scope id and flow info differ, yet the records are equal; only the port change below makes
    // them differ.
    b.sin6_scope_id = 7;
    b.sin6_flowinfo = 3;
    EXPECT_TRUE(AddressRecordEquals(MakeAddressRecord(SA(a)), MakeAddressRecord(SA(b))));
    b.sin6_port = htons(1);
    EXPECT_FALSE(AddressRecordEquals(MakeAddressRecord(SA(a)), MakeAddressRecord(SA(b))));
    // Length 20 is neither 16 nor 28, so the record is empty, with Length 0.
    AddressRecord none = MakeAddressRecord(reinterpret_cast<sockaddr*>(&a), 20);
    EXPECT_EQ(none.Length, 0);
    // The port set above does not appear in the text.
    EXPECT_EQ(AddressRecordToText(MakeAddressRecord(SA(a))), "fe80::1");
}

TEST(AddressTexts, BytesAndOwnFormatter)
{
    const BYTE ten[4] = {10, 0, 0, 1}, zero[16] = {};
    EXPECT_EQ(IPv4BytesToText(ten), "10.0.0.1");
    EXPECT_EQ(IPv4BytesToText(zero), "");
    EXPECT_EQ(IPv6BytesToText(zero), "");
    // A row such as {1,0,0,2,0,0,3,4} has two runs of 2 zero groups, and only the leftmost becomes
    // ::, which gives 1::2:0:0:3:4. A lone trailing zero group stays as 0.
    struct Case {
        WORD groups[8];
        const char* text;
    } cases[] = {
        {{0xfe80, 0, 0, 0, 0x202, 0xb3ff, 0xfe1e, 0x8329}, "fe80::202:b3ff:fe1e:8329"},
        {{0, 0, 0, 0, 0, 0, 0, 0}, "::"},
        {{1, 0, 0, 2, 0, 0, 0, 3}, "1:0:0:2::3"},
        {{1, 0, 0, 2, 0, 0, 3, 4}, "1::2:0:0:3:4"},
        {{1, 2, 3, 4, 5, 6, 7, 0}, "1:2:3:4:5:6:7:0"},
    };
    for (const Case& c : cases) {
        BYTE bytes[16];
        for (int k = 0; k < 8; ++k) {
            // Each group is stored big-endian, high byte first, the order in which the formatter
            // reads groups.
            bytes[2 * k] = static_cast<BYTE>(c.groups[k] >> 8);
            bytes[2 * k + 1] = static_cast<BYTE>(c.groups[k]);
        }
        EXPECT_EQ(FormatAddressText(AF_INET6, bytes), c.text);
    }
}

TEST(AddressTexts, FallsBackWithoutTheSystemFormatter)
{
    // With ws2_32.dll removed, the texts come from the fallbacks, and the IPv6 result still
    // compresses its zero run.
    winsim::RemoveSystemModule(u"ws2_32.dll");
    const BYTE v6[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
    EXPECT_EQ(IPv6BytesToText(v6), "2001:db8::5");
    char small[6];
    const BYTE v4[4] = {192, 168, 1, 5};
    // The own formatter cuts the text to the buffer and terminates it.
    EXPECT_STREQ(AddressToText(AF_INET, v4, small, sizeof(small)), "192.1");
    // The module is restored before the invalid-family call, which fails at the family test
    // whether or not the module is loaded.
    winsim::ResetSystemModules();
    EXPECT_EQ(AddressToText(99, v4, small, sizeof(small)), nullptr);
}

TEST(LocalAddresses, FromTheAdaptersDistinctAndZoneIndices)
{
    // The third row repeats the first address, so LocalAddressList keeps 3 records. The second
    // field is what GetIPv6ZoneIndices reports, once each for 2 and 3.
    winsim::SetNetworkInterfaces({{"eth0", 2, "192.0.2.10"},
                                  {"eth0", 2, "fe80::10"},
                                  {"eth0", 2, "192.0.2.10"},
                                  {"eth1", 3, "fe80::11"}});
    std::vector<AddressRecord> list = LocalAddressList();
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(GetIPv6ZoneIndices(), (std::vector<std::string>{"2", "3"}));
    // With only an IPv4 address no zone is reported; without iphlpapi.dll the adapter read fails
    // and the list is empty too.
    winsim::SetNetworkInterfaces({{"eth0", 2, "192.0.2.10"}});
    EXPECT_TRUE(GetIPv6ZoneIndices().empty());
    winsim::RemoveSystemModule(u"iphlpapi.dll");
    EXPECT_TRUE(GetIPv6ZoneIndices().empty());
    winsim::ResetSystemModules();
    winsim::ResetNetworkInterfaces();
}

// Names come from the resolver's test table: tests make no name queries
// and rely on no hosts file.
TEST(LookupHost, NumericAddressAndItsNameFromTheTable)
{
    winsim::SetHostNames({{"print-one", {"127.0.0.1"}}});
    std::string address = "unchanged", name = "unchanged";
    EXPECT_TRUE(LookupHost("127.0.0.1", &address, &name));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(name, "print-one");
    address = name = "unchanged";
    EXPECT_TRUE(LookupHost("print-one", &address, nullptr));
    EXPECT_EQ(address, "127.0.0.1");
    // ::1 has no name in the table, so only the address output changes.
    EXPECT_TRUE(LookupHostWithin("::1", &address, &name, 2000));  // no name: the name stays
    EXPECT_EQ(address, "::1");
    EXPECT_EQ(name, "unchanged");
    // Failed lookups, including those with the empty and null texts, leave both outputs as the ::1
    // call left them.
    EXPECT_FALSE(LookupHostWithin("no-such-host", &address, &name, 2000));
    EXPECT_FALSE(LookupHost("", &address, &name));
    EXPECT_FALSE(LookupHost(nullptr, &address, &name));
    EXPECT_EQ(address, "::1");
    EXPECT_EQ(name, "unchanged");
    winsim::ResetHostNames();
}

TEST(LocalAddresses, OnLinkNetworksByPrefix)
{
    // The first two rows carry prefixes of 24 and 64 bits; the third row gives none.
    winsim::SetNetworkInterfaces({{"eth0", 2, "192.0.2.10", 24}, {"eth0", 2, "2001:db8::10", 64}, {"eth1", 3, "198.51.100.1"}});
    const std::pair<const char*, bool> cases[] = {
        {"192.0.2.77", true}, {"192.0.3.77", false}, {"2001:db8::9", true}, {"2001:db8:1::9", false},
        {"198.51.100.1", true}, {"198.51.100.2", false},  // an address without a prefix is its own network
    };
    for (auto [text, expected] : cases) {
        sockaddr_storage s{};
        int length = 0;
        // inet_pton returns 1 only for a valid IPv4 text. Anything else is parsed as IPv6, and the
        // length follows the family.
        if (inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in*>(&s)->sin_addr) == 1) {
            s.ss_family = AF_INET;
            length = 16;
        } else {
            inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6*>(&s)->sin6_addr);
            s.ss_family = AF_INET6;
            length = 28;
        }
        EXPECT_EQ(IsOnLocalNetwork(reinterpret_cast<sockaddr*>(&s), length), expected) << text;
    }
    // A null address fails before the adapters are read.
    EXPECT_FALSE(IsOnLocalNetwork(nullptr, 16));
    winsim::ResetNetworkInterfaces();
}

}  // namespace
// clang-format on
