#include "setup/services/server_record.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Counted {
    static int destroyed;
    ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

TEST(RefPtr, LastOfThreeCopiesDestroysOnce)
{
    Counted::destroyed = 0;
    RefPtr<Counted> a(new Counted);
    {
        RefPtr<Counted> b = a;
        RefPtr<Counted> c;
        c = b;
        EXPECT_EQ(a.UseCount(), 3u);
        a.Release();
        b.Release();
        EXPECT_EQ(Counted::destroyed, 0);
        EXPECT_TRUE(a.IsEmpty());
    }
    EXPECT_EQ(Counted::destroyed, 1);
    RefPtr<Counted> empty;
    empty.Release();
    EXPECT_EQ(empty.UseCount(), 0u);
}

TEST(RefPtr, ResetWithTheHeldObjectAndSelfAssignmentChangeNothing)
{
    Counted::destroyed = 0;
    auto* object = new Counted;
    RefPtr<Counted> a(object);
    RefPtr<Counted> b = a;
    a.Reset(object);
    a = a;
    EXPECT_EQ(a.UseCount(), 2u);
    a.Reset(new Counted);
    EXPECT_EQ(b.UseCount(), 1u);
    EXPECT_EQ(a.UseCount(), 1u);
    a.Swap(b);
    EXPECT_EQ(a.Get(), object);
    a.Reset(nullptr);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(Counted::destroyed, 1);
}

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
    ServerList list{Record(u"b", u"", u""), RefPtr<ServerRecord>(), Record(u"a", u"", u"")};
    std::sort(list.begin(), list.end(), CompareServerPointers);
    EXPECT_TRUE(list[0].IsEmpty());
    EXPECT_EQ(list[1]->DisplayName, u"a");
    EXPECT_EQ(list[2]->DisplayName, u"b");
}

}  // namespace
