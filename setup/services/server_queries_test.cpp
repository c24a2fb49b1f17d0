#include "setup/services/server_queries.h"

#include "setup/fakeserver/fake_print_server.h"
#include "winsock/resolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// The fake print server's pages on a free port of 127.0.0.1, which the
// resolver's test table names print-one; nothing else resolves.
class ServerQueriesOnLoopback : public ::testing::Test {
protected:
    void SetUp() override { winsim::SetHostNames({{"print-one", {"127.0.0.1"}}}); }
    void TearDown() override { winsim::ResetHostNames(); }

    static std::unique_ptr<fakeserver::FakePrintServer> Start(fakeserver::FakeServerOptions options)
    {
        options.queues = {"Colour", "Mono"};
        options.ripName = "Print Room";
        options.probeAddress4.clear();
        options.probeAddress6.clear();
        options.httpAddress = "127.0.0.1";
        options.httpPort = 0;
        auto server = std::make_unique<fakeserver::FakePrintServer>(options);
        std::string error;
        EXPECT_TRUE(server->Start(&error)) << error;
        return server;
    }
};

// A record filled by a server that answers promptly, against one filled by
// its fallbacks: the queues "Hold" and "Normal" and the host name shown.
const std::list<std::u16string> kAllQueues{u"Hold", u"Normal", u"Colour", u"Mono"};
const std::list<std::u16string> kFallbackQueues{u"Hold", u"Normal"};

TEST_F(ServerQueriesOnLoopback, APromptServerFillsTheRecord)
{
    auto server = Start({});
    ServerRecord record;
    EXPECT_TRUE(QueryServerByAddress(u"127.0.0.1", &record, server->HttpPort()));
    EXPECT_EQ(record.Address, u"127.0.0.1");
    EXPECT_EQ(record.HostName, u"print-one");
    EXPECT_TRUE(record.Resolved);
    EXPECT_EQ(record.DisplayName, u"Print Room");
    EXPECT_EQ(record.QueueNames, kAllQueues);
    EXPECT_EQ(server->PagesServed(), 2);  // the first path of each query
    EXPECT_TRUE(CanConnect("127.0.0.1", server->HttpPort()));
}

// A queue list that cannot be read, by either path, keeps the fallbacks
// and asks no details.
TEST_F(ServerQueriesOnLoopback, MalformedOrOversizedPagesLeaveTheFallbacks)
{
    struct Case {
        const char* what;
        bool malformed;
        bool oversized;
    } cases[] = {{"pages that are not XML", true, false}, {"pages past what a client takes in", false, true}};
    for (const Case& c : cases) {
        fakeserver::FakeServerOptions options;
        options.malformed = c.malformed;
        options.oversizedPages = c.oversized;
        auto server = Start(options);
        ServerRecord record;
        EXPECT_TRUE(QueryServerByAddress(u"127.0.0.1", &record, server->HttpPort())) << c.what;
        EXPECT_EQ(record.QueueNames, kFallbackQueues) << c.what;
        EXPECT_EQ(record.DisplayName, u"print-one") << c.what;
        server->Stop();
        EXPECT_EQ(server->PagesServed(), 2) << c.what;  // both queue-list paths, no details
    }
}

// A slow server is waited for up to the time-out of each request; past it,
// each request gives up after its time-out and the record keeps the
// fallbacks, long before a server that answers after a minute has answered.
TEST_F(ServerQueriesOnLoopback, ASlowServerIsWaitedForOnlyUpToTheTimeOut)
{
    struct Case {
        int pageDelayMs;
        std::list<std::u16string> queues;
        const char16_t* displayName;
        double maxSeconds;
    } cases[] = {
        {500, kAllQueues, u"Print Room", 30.0},
        // Two queue-list requests of 2 s each; the details are not asked.
        {60000, kFallbackQueues, u"print-one", 30.0},
    };
    for (const Case& c : cases) {
        fakeserver::FakeServerOptions options;
        options.slowPageMs = c.pageDelayMs;
        auto server = Start(options);
        ServerRecord record;
        auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(QueryServerByAddress(u"127.0.0.1", &record, server->HttpPort()));
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, c.maxSeconds) << c.pageDelayMs;
        EXPECT_EQ(record.QueueNames, c.queues) << c.pageDelayMs;
        EXPECT_EQ(record.DisplayName, c.displayName) << c.pageDelayMs;
    }
}

}  // namespace
