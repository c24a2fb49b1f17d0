#include "setup/services/kv_http.h"
#include "setup/services/network_names.h"
#include "setup/services/server_queries.h"
#include "setup/services/services_test_support.h"

#include "setup/fakeserver/fake_print_server.h"
#include "win32/bounded_wait_test_support.h"
#include "win32/cost_test_support.h"
#include "winsock/resolver.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A client's connection, taken within the tests' bound (-1 when none came
// or the listener was shut down), whose reads wait within the bound too:
// a server thread that the test joins ends though the client never comes
// or never sends.
int AcceptWithinTheBound(int listener)
{
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(winsim::kTestWaitMilliseconds)) != 1) return -1;
    const int peer = accept(listener, nullptr, nullptr);
    const timeval limit{winsim::kTestWaitMilliseconds / 1000, 0};
    if (peer >= 0) setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return peer;
}

// A web server on 127.0.0.1: answers each request with the reply scripted
// for its path (404 otherwise) and closes; records the requests.
class ScriptedPages {
public:
    explicit ScriptedPages(std::map<std::string, std::string> replies) : replies_(std::move(replies))
    {
        port = listener_.port;
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedPages()
    {
        shutdown(listener_.fd, SHUT_RDWR);  // ends the accept
        thread_.join();
    }
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return requests_;
    }
    USHORT port;

private:
    void Serve()
    {
        for (;;) {
            int peer = AcceptWithinTheBound(listener_.fd);
            if (peer < 0) return;
            std::string request;
            char c;
            while (request.find("\r\n\r\n") == std::string::npos && recv(peer, &c, 1, 0) == 1) request += c;
            std::string path = request.substr(request.find(' ') + 1);
            path = path.substr(0, path.find(' '));
            auto found = replies_.find(path);
            std::string reply = found != replies_.end() ? found->second : "HTTP/1.0 404 Not Found\r\n\r\n";
            {
                // Recorded before the answer, which the client may act on at once.
                std::lock_guard<std::mutex> hold(mutex_);
                requests_.push_back(request);
            }
            send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(peer);
        }
    }
    std::map<std::string, std::string> replies_;
    LoopbackListener listener_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

std::string Ok(const std::string& body) { return "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + body; }

TEST(KvHttp, SendsAMinimalGetAndReadsStatusHeadersAndBody)
{
    ScriptedPages server({{"/a", "HTTP/1.0 200 OK\r\nX-Twice: 1\r\nx-twice: 2\r\nFolded: a\r\n  b  \r\n"
                                 "no colon line\r\n\r\n" +
                                     std::string("body\0hidden", 11)}});
    KvHttp http;
    ASSERT_TRUE(http.Connect("127.0.0.1", server.port, false, 2000, 2000));
    std::string host;
    ASSERT_TRUE(http.GetHeader("HOST", &host));
    EXPECT_EQ(host, "127.0.0.1:" + std::to_string(server.port));
    std::string body;
    ASSERT_TRUE(http.GetBody("/a", &body));
    EXPECT_EQ(http.StatusCode(), 200);
    EXPECT_EQ(http.StatusText(), "OK\r\n");
    std::string value;
    ASSERT_TRUE(http.GetHeader("X-TWICE", &value));
    EXPECT_EQ(value, "1,2");
    ASSERT_TRUE(http.GetHeader("folded", &value));
    EXPECT_EQ(value, "a b");
    EXPECT_FALSE(http.GetHeader("Host", &value));  // the map now holds the response headers
    EXPECT_EQ(body, "body");
    EXPECT_EQ(server.Requests().at(0),
              "GET /a HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(server.port) + "\r\n\r\n");
}

TEST(KvHttp, RefusesBadStatusLinesAndOverlongLines)
{
    ScriptedPages server({{"/noreason", "HTTP/1.0 200\r\n\r\n"},
                          {"/nothttp", "FTP/1.0 200 OK\r\n\r\n"},
                          {"/long", "HTTP/1.0 200 OK\r\nX: " + std::string(20000, 'a') + "\r\n\r\n"},
                          {"/huge", "HTTP/1.0 99999999999 Big\r\n\r\n"}});
    for (const char* path : {"/noreason", "/nothttp", "/long"}) {
        KvHttp http;
        ASSERT_TRUE(http.Connect("127.0.0.1", server.port, false, 2000, 2000));
        EXPECT_FALSE(http.Get(path)) << path;
    }
    KvHttp http;
    ASSERT_TRUE(http.Connect("127.0.0.1", server.port, false, 2000, 2000));
    EXPECT_TRUE(http.Get("/huge"));
    EXPECT_EQ(http.StatusCode(), 2147483647);
}

// A loopback server for one connection: reads the request head, then lets
// the test answer in its own pace.  Waits for the answer to end when it goes.
class OneConnectionServer {
public:
    explicit OneConnectionServer(std::function<void(int peer)> answer)
    {
        port = listener_.port;
        thread_ = std::thread([this, answer] {
            int peer = AcceptWithinTheBound(listener_.fd);
            if (peer < 0) return;
            char c;
            while (request.find("\r\n\r\n") == std::string::npos && recv(peer, &c, 1, 0) == 1) request += c;
            answer(peer);
            close(peer);
        });
    }
    ~OneConnectionServer() { thread_.join(); }
    USHORT port;
    std::string request;

private:
    LoopbackListener listener_;
    std::thread thread_;
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A byte every 1.5 s never trips the 2 s receive time-out; the request's own
// deadline of two I/O time-outs ends it, keeping what arrived, long before
// the body (a minute of bytes) has come.
TEST(KvHttp, ATricklingServerCannotHoldARequestPastItsDeadline)
{
    std::atomic<bool> stop{false};
    OneConnectionServer server([&stop](int peer) {
        const std::string reply = "HTTP/1.0 200 OK\r\n\r\n" + std::string(40, 'a');
        for (size_t k = 0; k < reply.size() && !stop; ++k) {
            if (send(peer, &reply[k], 1, MSG_NOSIGNAL) != 1) return;
            if (k >= 19) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }
    });
    KvHttp http;
    ASSERT_TRUE(http.Connect("127.0.0.1", server.port, false, 2000, 2000));
    std::string body;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(http.GetBody("/trickle", &body));
    double took = SecondsSince(start);
    stop = true;
    EXPECT_GE(took, 3.5);
    EXPECT_LT(took, 30.0);
    EXPECT_EQ(http.StatusCode(), 200);
    EXPECT_EQ(body.substr(0, 2), "aa");  // what arrived before the deadline stays
}

// The whole body arrives, but the server keeps the connection open: the
// receive time-out fails the read and the body read so far is kept.
TEST(KvHttp, BodyReadBeforeATimeOutIsKept)
{
    std::atomic<bool> done{false};
    OneConnectionServer server([&done](int peer) {
        const std::string reply = "HTTP/1.0 200 OK\r\n\r\n<queues/>";
        send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    KvHttp http;
    ASSERT_TRUE(http.Connect("127.0.0.1", server.port, false, 2000, 500));
    std::string body;
    EXPECT_FALSE(http.GetBody("/open", &body));
    done = true;
    EXPECT_EQ(body, "<queues/>");
}

TEST(KvHttp, PostRefusesAMissingBodyWithALengthAndSendsAGivenOne)
{
    OneConnectionServer server([](int peer) {
        char body[5] = {};
        recv(peer, body, 4, MSG_WAITALL);
        std::string reply = std::string("HTTP/1.0 200 OK\r\n\r\n") + body;
        send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    });
    KvHttp http;
    ASSERT_TRUE(http.Connect("127.0.0.1", server.port, false, 2000, 2000));
    EXPECT_FALSE(http.Post("/p", nullptr, 4096));
    EXPECT_TRUE(http.Post("/p", "data", 4));
    char echo[8] = {};
    ULONGLONG received = 0;
    EXPECT_TRUE(http.Read(echo, 7, &received));
    EXPECT_EQ(std::string(echo), "data");
    EXPECT_NE(server.request.find("POST /p HTTP/1.0\r\n"), std::string::npos);
    EXPECT_NE(server.request.find("Content-Length: 4\r\n"), std::string::npos);
}

// The address's name comes from the resolver's test table, not from a
// hosts file or a name server.
class ServerQueries : public ::testing::Test {
protected:
    void SetUp() override { winsim::SetHostNames({{"print-one", {"127.0.0.1"}}}); }
    void TearDown() override { winsim::ResetHostNames(); }
};

TEST_F(ServerQueries, QueueListFromTheSecondPathAndRipNameCurrent)
{
    ScriptedPages server({
        {"/getqueuelist.php", "HTTP/1.0 404 Not Found\r\n\r\n"},
        {"/queuelist.fcgi",
         Ok("<queues><queue><name>A</name><name><b/>x</name></queue><queue><name>B</name><name>Hold</name>"
            "<name></name></queue></queues>")},
        {"/getripdetails.php", Ok("not xml <")},
        {"/ripdetails.fcgi",
         Ok("<rip><communication><ripname></ripname><ripnameCurrent><![CDATA[Server One]]></ripnameCurrent>"
            "</communication></rip>")},
    });
    ServerRecord record;
    EXPECT_TRUE(FillServerRecord("127.0.0.1", &record, server.port));
    EXPECT_EQ(record.QueueNames, (std::list<std::u16string>{u"Hold", u"Normal", u"A", u"B"}));
    EXPECT_EQ(record.DisplayName, u"Server One");
    EXPECT_EQ(record.Address, u"127.0.0.1");
    EXPECT_EQ(record.HostName, u"print-one");
    EXPECT_TRUE(record.Resolved);
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(ServerQueries, RefusedConnectionAsksNothingMore)
{
    USHORT closed;
    {
        ScriptedPages server(std::map<std::string, std::string>{});
        closed = server.port;
    }
    ServerRecord record;
    EXPECT_TRUE(FillServerRecord("127.0.0.1", &record, closed));
    EXPECT_EQ(record.QueueNames, (std::list<std::u16string>{u"Hold", u"Normal"}));
    EXPECT_EQ(record.DisplayName, u"print-one");
    EXPECT_FALSE(CanConnect("127.0.0.1", closed));
}

// Names from the network become port names ("\\host\queue") and printer
// names: a name with a control character or a path separator, a dot name
// or an overlong one is not taken.
TEST_F(ServerQueries, UnsafeNamesFromTheNetworkAreNotTaken)
{
    winsim::SetHostNames({{"bad/host", {"127.0.0.1"}}});
    const std::string overlong(kMaxNetworkNameLength + 1, 'q');
    ScriptedPages server({
        {"/getqueuelist.php",
         Ok("<queues><queue><name>a/b</name><name>c\\d</name><name>..</name><name>tab&#9;bed</name>"
            "<name>" +
            overlong + "</name><name>Good</name><name>" + overlong.substr(1) + "</name></queue></queues>")},
        {"/getripdetails.php",
         Ok("<rip><communication><ripname>line&#10;break</ripname><ripnameCurrent>Fine</ripnameCurrent>"
            "</communication></rip>")},
    });
    ServerRecord record;
    EXPECT_TRUE(FillServerRecord("127.0.0.1", &record, server.port));
    EXPECT_EQ(record.QueueNames,
              (std::list<std::u16string>{u"Hold", u"Normal", u"Good", std::u16string(kMaxNetworkNameLength, u'q')}));
    EXPECT_EQ(record.DisplayName, u"Fine");
    EXPECT_EQ(record.HostName, u"127.0.0.1");  // the reverse name was not safe
}

TEST(NetworkNames, SafeNames)
{
    EXPECT_TRUE(IsSafeNetworkName(u"Colour queue"));
    EXPECT_TRUE(IsSafeNetworkName(u"\u00e9t\u00e9 ..x"));
    for (const std::u16string& bad : {std::u16string(), std::u16string(u"."), std::u16string(u".."),
                                      std::u16string(u"a\x7f"), std::u16string(u"a\x85"), std::u16string(u"a:\\b")})
        EXPECT_FALSE(IsSafeNetworkName(bad));
}

TEST(KvHttp, TheHostHeaderOfAnIPv6LiteralHasBrackets)
{
    int fd = socket(AF_INET6, SOCK_STREAM, 0);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
    listen(fd, 1);
    socklen_t n = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    KvHttp http;
    ASSERT_TRUE(http.Connect("::1", ntohs(a.sin6_port), false, 2000, 2000));
    std::string host;
    EXPECT_TRUE(http.GetHeader("Host", &host));
    EXPECT_EQ(host, "[::1]:" + std::to_string(ntohs(a.sin6_port)));
    close(fd);
}

// A page larger than a client takes in fails instead of filling memory.
TEST(KvHttp, AnOversizedBodyFails)
{
    fakeserver::FakeServerOptions options;
    options.probeAddress4.clear();
    options.probeAddress6.clear();
    options.httpAddress = "127.0.0.1";
    options.httpPort = 0;
    options.oversizedPages = true;
    fakeserver::FakePrintServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    KvHttp http;
    ASSERT_TRUE(http.Connect("127.0.0.1", server.HttpPort(), false, 2000, 2000));
    std::string body;
    EXPECT_FALSE(http.GetBody("/getqueuelist.php", &body));
    EXPECT_LE(body.size(), kMaxHttpBodyLength);
}

// A server with 100,000 queues, a few named twice: each name is taken once,
// in the server's order, after the two the list starts with.  A pairwise
// duplicate check takes minutes here.
TEST(ServerQueueList, ManyQueuesAreTakenOnceInLinearTime)
{
    constexpr int kQueues = 100000;
    const auto serving = [](int count) {
        fakeserver::FakeServerOptions options;
        options.probeAddress4.clear();
        options.probeAddress6.clear();
        options.httpAddress = "127.0.0.1";
        options.httpPort = 0;
        for (int i = 0; i < count; ++i) options.queues.push_back("q" + std::to_string(i));
        options.queues.insert(options.queues.begin() + 5, {"q9", "Hold", "q" + std::to_string(count - 1)});
        auto server = std::make_unique<fakeserver::FakePrintServer>(options);
        std::string error;
        EXPECT_TRUE(server->Start(&error)) << error;
        return server;
    };
    const auto fetching = [](const fakeserver::FakePrintServer& server, std::list<std::u16string>* queues) {
        return [&server, queues] {
            ServerRecord record;
            record.Address = u"127.0.0.1";
            *queues = {u"Hold", u"Normal"};
            EXPECT_TRUE(FetchQueueList(record, queues, server.HttpPort()));
        };
    };
    const auto all = serving(kQueues);
    const auto fewer = serving(kQueues / winsim::kCostSizeRatio);
    std::list<std::u16string> queues, fewerQueues;
    EXPECT_TRUE(winsim::CostGrowsInProportion(fetching(*all, &queues), fetching(*fewer, &fewerQueues)));
    ASSERT_EQ(queues.size(), static_cast<size_t>(kQueues) + 2);
    std::list<std::u16string>::const_iterator at = queues.begin();
    for (const char16_t* expected : {u"Hold", u"Normal", u"q0", u"q1", u"q2", u"q3", u"q4", u"q9", u"q99999", u"q5"})
        EXPECT_EQ(*at++, expected);
    EXPECT_EQ(queues.back(), u"q99998");
}

}  // namespace
