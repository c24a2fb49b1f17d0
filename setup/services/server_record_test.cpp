/*
 * Checks CompareServerPointers on pairs that must order by display name, then host name, then
 * address, and checks that a sort places an empty entry before every record. Each pair is tested
 * both ways round, so a comparison that returned true for both orders would fail.
 */
#include "setup/services/server_record.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Only the three compared fields are set; the queues and Resolved keep their defaults.
RefPtr<ServerRecord> Record(const std::u16string& display, const std::u16string& host, const std::u16string& address)
{
    auto* r = new ServerRecord;
    r->DisplayName = display;
    r->HostName = host;
    r->Address = address;
    return RefPtr<ServerRecord>(r);
}

TEST(ServerRecord, OrdersByDisplayHostThenAddressByCodeUnits)
{
    // "A" sorts before "a" by its lower code unit, and "ab" before "abc" as a prefix. The host
    // name decides whenever the display names agree, whatever the addresses are.
    struct Case {
        const char16_t* before[3];
        const char16_t* after[3];
    } cases[] = {
        {{u"A", u"z", u"z"}, {u"a", u"a", u"a"}},
        {{u"ab", u"z", u"z"}, {u"abc", u"a", u"a"}},
        {{u"s", u"h1", u"z"}, {u"s", u"h2", u"a"}},
        {{u"s", u"h", u"10.0.0.1"}, {u"s", u"h", u"10.0.0.2"}},
    };
    for (const Case& c : cases) {
        auto a = Record(c.before[0], c.before[1], c.before[2]);
        auto b = Record(c.after[0], c.after[1], c.after[2]);
        EXPECT_TRUE(CompareServerPointers(a, b));
        EXPECT_FALSE(CompareServerPointers(b, a));
    }
}

TEST(ServerRecord, SortingPutsAnEmptyEntryFirst)
{
    // The empty entry is compared by its null address through std::less, which puts it first; the
    // two records are compared by their content.
    ServerList list{Record(u"b", u"", u""), RefPtr<ServerRecord>(), Record(u"a", u"", u"")};
    std::sort(list.begin(), list.end(), CompareServerPointers);
    EXPECT_TRUE(list[0].IsEmpty());
    EXPECT_EQ(list[1]->DisplayName, u"a");
    EXPECT_EQ(list[2]->DisplayName, u"b");
}

}  // namespace
