// The web remote's HTTP server on 127.0.0.1 with a free port, driven over raw sockets from
// several loopback addresses: the answer's head, split and kept-alive requests, the
// bounds, places freed by clients that closed or trickle their heads, the request fields
// handed on, and a stop while a request waits for the main thread.
#include "io/remote/WebServer.h"

#include "support/CoreApp.h"
#include "support/LoopbackClients.h"
#include "support/EventLoopClients.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace brillor::test {
namespace {

QCoreApplication& app() { return test::coreApp(); }

void sendAll(int fd, const std::string& data) { ASSERT_EQ(::send(fd, data.data(), data.size(), MSG_NOSIGNAL), static_cast<ssize_t>(data.size())); }

struct Served {
    std::vector<std::string> targets, methods, peers;
    std::vector<WebRequestHead> heads;
};

constexpr const char* kFixedDate = "Tue, 05 Mar 2013 14:07:09 GMT";
// More than the sockets between server and client hold.
constexpr std::size_t kHugeBody = 32u << 20;
// More than a socket's buffers hold at either end: a client that does not read stops it.
constexpr std::size_t kLargeBody = 8u << 20;

struct ServerRig {
    Served served;
    WebServer server;
    explicit ServerRig(WebServerLimits limits = {})
        : server(
              [this](const WebRequestHead& head, const std::string& peer, std::time_t now) {
                  served.methods.push_back(head.method);
                  served.targets.push_back(head.rawTarget);
                  served.peers.push_back(peer);
                  served.heads.push_back(head);
                  WebReply r;
                  r.status = head.rawTarget == "/missing" ? 404 : 200;
                  r.contentType = "text/html";
                  r.date = kFixedDate;
                  r.expires = httpDate(now + 60);
                  r.body = head.rawTarget == "/missing" ? "" : "body of " + head.rawTarget;
                  if (head.rawTarget == "/huge")
                      r.body.assign(kHugeBody, 'h');
                  if (head.rawTarget == "/large")
                      r.body.assign(kLargeBody, 'l');
                  if (head.rawTarget == "/refused") {
                      r.status = 405;
                      r.allow = "GET, HEAD";
                      r.body.clear();
                  }
                  return r;
              },
              limits)
    {
        app();
        EXPECT_EQ(server.start(0, "127.0.0.1"), "");
        EXPECT_GT(server.port(), 0);
    }
};

// How often each thread of this process has been switched out so far, by thread id.
std::map<std::string, long> threadSwitches()
{
    std::map<std::string, long> out;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        long total = 0;
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                total += std::stol(line.substr(line.find(':') + 1));
        out[task.path().filename().string()] = total;
    }
    return out;
}

// With no client there is nothing to watch: the server's threads sleep until one comes,
// so an idle program is not woken for the web remote.
TEST(WebServerTest, AnIdleServerWakesNoThread)
{
    // The thread sanitizer's runtime starts a helper thread of its own, which wakes on its
    // own schedule, when the process makes its first thread: made here, it is counted
    // among the threads that were there before the server.
    std::thread([] {}).join();
    const auto before = threadSwitches();
    ServerRig rig;
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // started and settled
    const auto settled = threadSwitches();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto after = threadSwitches();
    long wakes = 0;
    int serverThreads = 0;
    for (const auto& [tid, n] : after)
        if (!before.contains(tid) && settled.contains(tid)) {
            ++serverThreads;
            wakes += n - settled.at(tid);
        }
    EXPECT_GT(serverThreads, 0);
    EXPECT_LE(wakes, 1) << "the server's threads woke " << wakes << " times in a second";

    // A client after the quiet still gets its answer.
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    ASSERT_GE(fd, 0);
    sendAll(fd, "GET /late HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(readAnswer(fd).rfind("HTTP/1.1 200", 0), 0u);
    ::close(fd);
}

TEST(WebServerTest, AnswersWithOurHeadersAndKeepsTheConnection)
{
    ServerRig rig;
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    ASSERT_GE(fd, 0);
    sendAll(fd, "GET /a%20b/../x?PageID=1&b=%2541 HTTP/1.1\r\nHost: t\r\n\r\n");
    const std::string first = readAnswer(fd);
    EXPECT_EQ(first.rfind("HTTP/1.1 200", 0), 0u) << first;
    for (const char* header : {"\r\nServer: Brillor\r\n", "\r\nContent-Type: text/html\r\n", "\r\nCache-control: private\r\n",
                               "\r\nExpires: ", "\r\nContent-Length: 36\r\n"})
        EXPECT_NE(first.find(header), std::string::npos) << header << " in " << first;
    // The answer's own Date comes first (not a second one of the library's), then Server;
    // no Connection header.
    const std::string dateThenServer = "\r\nDate: " + std::string(kFixedDate) + "\r\nServer: Brillor\r\n";
    EXPECT_EQ(first.find("\r\n"), first.find(dateThenServer)) << first;
    EXPECT_EQ(first.find("Date: "), first.rfind("Date: "));
    EXPECT_EQ(first.find("Connection:"), std::string::npos);
    EXPECT_TRUE(first.ends_with("\r\n\r\nbody of /a%20b/../x?PageID=1&b=%2541"));
    // The target reaches the handler as it was sent: no decoding, no dot segments removed.
    ASSERT_EQ(rig.served.targets.size(), 1u);
    EXPECT_EQ(rig.served.targets[0], "/a%20b/../x?PageID=1&b=%2541");
    EXPECT_EQ(rig.served.peers[0], "127.0.0.1");

    // The same connection serves a second request, sent in pieces.
    sendAll(fd, "GET /missing HT");
    QCoreApplication::processEvents();
    ::usleep(50000);
    sendAll(fd, "TP/1.1\r\nHost: t\r\n\r\n");
    const std::string second = readAnswer(fd);
    EXPECT_EQ(second.rfind("HTTP/1.1 404", 0), 0u) << second;
    EXPECT_NE(second.find("Content-Length: 0\r\n"), std::string::npos);
    EXPECT_EQ(rig.served.targets.size(), 2u);

    // HEAD gets the head only.
    sendAll(fd, "HEAD /h HTTP/1.1\r\nHost: t\r\n\r\n");
    std::string head = readAnswer(fd, 1000);
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << head;

    // A 405 names the methods served.
    sendAll(fd, "GET /refused HTTP/1.1\r\nHost: t\r\n\r\n");
    const std::string refused = readAnswer(fd);
    EXPECT_EQ(refused.rfind("HTTP/1.1 405", 0), 0u) << refused;
    EXPECT_NE(refused.find("\r\nAllow: GET, HEAD\r\n"), std::string::npos) << refused;
    ::close(fd);
}

TEST(WebServerTest, HandsOnTheMethodAsSentAndWhereTheRequestComesFrom)
{
    ServerRig rig;
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    ASSERT_GE(fd, 0);
    sendAll(fd, "GET /cgi/buttonclick.asp?PageID=1 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n"
                "Origin: http://elsewhere.example\r\nReferer: http://elsewhere.example/page\r\n"
                "Sec-Fetch-Site: cross-site\r\n\r\n");
    EXPECT_EQ(readAnswer(fd).rfind("HTTP/1.1 200", 0), 0u);
    ASSERT_EQ(rig.served.heads.size(), 1u);
    const WebRequestHead& press = rig.served.heads[0];
    EXPECT_EQ(press.method, "GET");
    EXPECT_EQ(press.host, "127.0.0.1:8080");
    EXPECT_EQ(press.origin, "http://elsewhere.example");
    EXPECT_EQ(press.referer, "http://elsewhere.example/page");
    EXPECT_EQ(press.fetchSite, "cross-site");
    ::close(fd);
}

TEST(WebServerTest, AMethodWithANulInsideIsNotTakenForAGet)
{
    ServerRig rig;
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    ASSERT_GE(fd, 0);
    // The library ends the method at the NUL; what was sent is "GET\0X", which is no GET.
    sendAll(fd, std::string("GET\0X /nul HTTP/1.1\r\nHost: t\r\n\r\n", 32));
    const std::string answer = readAnswer(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 405", 0), 0u) << answer;
    EXPECT_TRUE(rig.served.heads.empty());
    ::close(fd);
}

TEST(WebServerTest, OversizedHeadsAreRefusedBeforeTheHandler)
{
    ServerRig rig;
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    sendAll(fd, "GET /big HTTP/1.1\r\nHost: t\r\nX-Fill: " + std::string(40 * 1024, 'a') + "\r\n\r\n");
    const std::string big = readAnswer(fd);
    EXPECT_EQ(big.rfind("HTTP/1.1 431", 0), 0u) << big.substr(0, 40);
    ::close(fd);
    EXPECT_TRUE(rig.served.targets.empty());
}

// Only a bodiless GET or HEAD reaches the handler. Anything else is answered as soon as its
// head is in, whether its body came whole, in part or not at all, and the connection is
// closed after the answer: no body is ever waited for.
TEST(WebServerTest, OtherMethodsAndBodiesAreRefusedAtTheHead)
{
    struct Case {
        const char* what;
        std::string head; // the head, with whatever of the body is sent
        const char* status;
    };
    const std::vector<Case> cases = {
        {"a POST with its small body", "POST /small HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\n\r\nabc", "405"},
        {"a POST whose body never comes", "POST /p HTTP/1.1\r\nHost: t\r\nContent-Length: 4000\r\n\r\n", "405"},
        {"a POST with half its large body", "POST /p HTTP/1.1\r\nHost: t\r\nContent-Length: 9000\r\n\r\n" + std::string(4500, 'b'), "405"},
        {"a PUT without a body", "PUT /p HTTP/1.1\r\nHost: t\r\n\r\n", "405"},
        {"a method of no standard", "BREW /pot HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\n", "405"},
        {"a GET announcing a body that never comes", "GET /g HTTP/1.1\r\nHost: t\r\nContent-Length: 100\r\n\r\n", "413"},
        {"a GET with a chunked body", "GET /g HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", "413"},
    };
    ServerRig rig;
    for (const Case& c : cases) {
        const int fd = connectFrom("127.0.0.1", rig.server.port());
        ASSERT_GE(fd, 0);
        QElapsedTimer clock;
        clock.start();
        sendAll(fd, c.head);
        const std::string answer = readAnswer(fd, 3000);
        EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << c.what << ": " << answer.substr(0, 60);
        EXPECT_LT(clock.elapsed(), 2000) << c.what;
        if (std::string(c.status) == "405") {
            EXPECT_NE(answer.find("\r\nAllow: GET, HEAD\r\n"), std::string::npos) << c.what << ": " << answer;
        }
        EXPECT_TRUE(closedByServer(fd, 2000)) << c.what;
        ::close(fd);
    }
    EXPECT_TRUE(rig.served.targets.empty());
    // A GET with an empty body announced is a plain GET.
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    sendAll(fd, "GET /zero HTTP/1.1\r\nHost: t\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(readAnswer(fd).rfind("HTTP/1.1 200", 0), 0u);
    ::close(fd);
    EXPECT_EQ(rig.served.targets, (std::vector<std::string>{"/zero"}));
}

TEST(WebServerTest, IdleClientsOfOneAddressCannotStarveAnother)
{
    ServerRig rig;
    std::vector<int> idle;
    for (int i = 0; i < 70; ++i) {
        const int fd = connectFrom("127.0.0.1", rig.server.port());
        if (fd >= 0)
            idle.push_back(fd);
    }
    // Beyond the per-address limit the server drops the connections it accepted.
    int dropped = 0;
    for (const int fd : idle)
        dropped += closedByServer(fd, 50) ? 1 : 0;
    EXPECT_GE(dropped, 70 - static_cast<int>(WebServer::kPerAddressLimit));

    QElapsedTimer clock;
    clock.start();
    const int other = connectFrom("127.0.0.2", rig.server.port());
    ASSERT_GE(other, 0);
    sendAll(other, "GET /other HTTP/1.1\r\nHost: t\r\n\r\n");
    const std::string answer = readAnswer(other, 2000);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(rig.served.peers, (std::vector<std::string>{"127.0.0.2"}));
    ::close(other);
    closeAll(idle);
}

TEST(WebServerTest, ClientsThatSendHalfAHeadAndCloseLeaveNoPlaceTaken)
{
    ServerRig rig;
    // 1,000 connections from 20 addresses, each sending the first line of a head and
    // closing at once.
    int sent = 0;
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 1000 && burst.elapsed() < 60000; ++i) {
        const int fd = connectFrom(loopback(10 + i % 20).c_str(), rig.server.port());
        if (fd < 0)
            continue;
        ::send(fd, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
        ::close(fd);
        ++sent;
    }
    EXPECT_GE(sent, 900);
    // Another client is answered at once, not when the idle timeout (10 s) has freed places.
    const long long took = timedRequest("127.0.0.2", rig.server.port(), "/phone", 9000);
    EXPECT_GE(took, 0) << "no answer";
    EXPECT_LT(took, 5000);
    EXPECT_EQ(rig.served.targets, (std::vector<std::string>{"/phone"}));
}

TEST(WebServerTest, SlowHeadSendersOnEveryPlaceCannotKeepANewClientOut)
{
    ServerRig rig;
    const int32_t port = rig.server.port();
    // 4 addresses x 16 connections (every place), each trickling one byte of a head that
    // never ends every 2 s; a connection the server closed is opened again.
    SlowClients attack(port, 64, [](std::size_t) { return std::string("G"); }, "GET / HTTP/1.1\r\nX-Slow: ",
                       {2000, 2000});
    // Let the attack take every place first.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    std::vector<long long> took;
    for (int i = 0; i < 5; ++i) {
        took.push_back(timedRequest("127.0.0.2", port, "/legit" + std::to_string(i), 5000));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    attack.stop();
    for (const long long t : took)
        EXPECT_GE(t, 0) << "a request went unanswered during the attack";
    EXPECT_EQ(rig.served.targets.size(), took.size());
}

// Slow heads from four addresses on every other place, each trickling a byte every 500 ms
// and opened again as soon as the server closes it, and a client kept alive that sends
// presses in turn: its requests come whole and it reads its answers, so it keeps its place
// while the slow heads give way; every press is answered, none is told 503 or cut, and its
// connection is never closed under it. So too for a phone whose page asks every 3 s: it
// stands between its requests longer than a slow head may stand still.
TEST(WebServerTest, SlowHeadsOnTheOtherPlacesLeaveAKeptAliveClientEveryPress)
{
    struct Client {
        int presses;
        int everyMs;
    };
    for (const Client client : {Client{20, 200}, Client{6, 3000}}) {
        SCOPED_TRACE("a press every " + std::to_string(client.everyMs) + " ms");
        ServerRig rig;
        const int32_t port = rig.server.port();
        SlowClients slowHeads(port, 64, [](std::size_t) { return std::string("GET / HTTP/1.1\r\nX-Slow: "); }, "a",
                              {20, 500});
        // Let the slow heads take every place first.
        runEventsFor(1500);
        int fd = -1, answered = 0, connections = 0;
        std::vector<std::string> lost;
        for (int i = 0; i < client.presses; ++i) {
            // A browser sees that the server closed its connection and opens another.
            if (fd >= 0 && closedByServer(fd, 0)) {
                lost.push_back(std::to_string(i) + ": its connection was closed while it waited");
                ::close(fd);
                fd = -1;
            }
            if (fd < 0) {
                fd = connectFrom("127.0.0.2", port);
                ++connections;
            }
            ASSERT_GE(fd, 0);
            const std::string press =
                "GET /CGI/BUTTONCLICK.ASP?ButtonID=" + std::to_string(i) + " HTTP/1.1\r\nHost: t\r\n\r\n";
            const bool sent = ::send(fd, press.data(), press.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(press.size());
            const std::string answer = sent ? readAnswer(fd, 8000) : std::string();
            if (answer.rfind("HTTP/1.1 200", 0) == 0) {
                ++answered;
            } else {
                lost.push_back(std::to_string(i) + ": " + (answer.empty() ? "closed or no answer" : answer.substr(0, 12)));
                ::close(fd);
                fd = -1;
            }
            runEventsFor(client.everyMs);
        }
        slowHeads.stop();
        if (fd >= 0)
            ::close(fd);
        EXPECT_EQ(answered, client.presses) << ::testing::PrintToString(lost);
        EXPECT_EQ(connections, 1) << ::testing::PrintToString(lost);
        // The slow heads reached the handler never.
        for (const std::string& target : rig.served.targets)
            EXPECT_EQ(target.rfind("/CGI/", 0), 0u) << target;
    }
}

// Every place is taken by connections that asked once, took their answer and then ask
// nothing more: they behaved, yet they give way once they have stood longer than a page
// that polls, well before the head deadline would close them. A new client is answered
// within a few seconds.
TEST(WebServerTest, ConnectionsKeptAliveThatAskNothingMoreGiveWayToANewClient)
{
    ServerRig rig;
    const int32_t port = rig.server.port();
    std::vector<int> idle;
    for (int k = 0; k < 64; ++k) {
        const int fd = connectFrom(loopback(70 + k / 16).c_str(), port);
        ASSERT_GE(fd, 0);
        sendAll(fd, "GET /once HTTP/1.1\r\nHost: t\r\n\r\n");
        ASSERT_EQ(readAnswer(fd, 8000).rfind("HTTP/1.1 200", 0), 0u) << k;
        idle.push_back(fd);
    }
    const long long took = timedRequest("127.0.0.2", port, "/new", 9000);
    EXPECT_GE(took, 0) << "the new client went unanswered";
    EXPECT_LT(took, 8000);
    closeAll(idle);
}

// Every place is held by connections that bring no whole head: they send nothing, or a byte
// of a head every 4 s, and each is opened again as soon as the server closes it. 80 of them
// on five threads, from five addresses, so some always wait for a place beside the new
// client. Such a connection gives way as soon as a new client waits, not once it has stood
// still as long as an answer nobody takes: each of 16 requests for the remote's data is
// answered within 1 s, and none of the flood reaches the handler.
TEST(WebServerTest, ConnectionsThatBringNoWholeHeadGiveWayAtOnceToANewClient)
{
    struct Flood {
        const char* what;
        std::string opening; // sent once a connection is open
        std::string trickle; // then one byte of it every 4 s
    };
    for (const Flood& flood : {Flood{"connections that send nothing", "", ""},
                               Flood{"a head byte every 4 s", "G", "ET /CGI/GETDATA.ASP HTTP/1.1\r\nX-Slow: "}}) {
        SCOPED_TRACE(flood.what);
        ServerRig rig;
        const int32_t port = rig.server.port();
        std::vector<std::unique_ptr<SlowClients>> threads;
        for (int t = 0; t < 5; ++t)
            threads.push_back(std::make_unique<SlowClients>(
                port, 16, [&flood](std::size_t) { return flood.opening; }, flood.trickle, SlowClients::Pace{5, 4000},
                10 + t));
        // Let the flood take every place first.
        runEventsFor(1500);
        std::vector<long long> took;
        for (int i = 0; i < 16; ++i) {
            took.push_back(timedRequest("127.0.0.2", port, "/CGI/GETDATA.ASP", 3000));
            runEventsFor(250);
        }
        threads.clear();
        for (std::size_t i = 0; i < took.size(); ++i) {
            EXPECT_GE(took[i], 0) << "request " << i << " went unanswered within 3 s";
            EXPECT_LT(took[i], 1000) << "request " << i;
        }
        EXPECT_EQ(rig.served.targets.size(), took.size());
        EXPECT_EQ(rig.served.peers, std::vector<std::string>(took.size(), "127.0.0.2"));
    }
}

// Every place is taken by connections that send nothing, and nobody else comes: they keep
// their places, as a browser's connections opened ahead of its requests are not closed for
// nobody. As soon as a new client waits, the one open longest gives way to it, and only it.
TEST(WebServerTest, ConnectionsWithoutAHeadKeepTheirPlacesUntilAClientWaits)
{
    ServerRig rig;
    const int32_t port = rig.server.port();
    std::vector<int> idle;
    for (int k = 0; k < static_cast<int>(WebServer::kConnectionLimit); ++k) {
        idle.push_back(connectFrom(loopback(80 + k / 16).c_str(), port));
        ASSERT_GE(idle.back(), 0) << k;
    }
    // Longer than an answer nobody takes may stand still, well within the head deadline.
    runEventsFor(3000);
    for (std::size_t k = 0; k < idle.size(); ++k)
        EXPECT_FALSE(closedByServer(idle[k], 0)) << "connection " << k << " was closed while nobody waited";
    const long long took = timedRequest("127.0.0.2", port, "/new", 3000);
    EXPECT_GE(took, 0) << "the new client went unanswered";
    EXPECT_LT(took, 1000);
    EXPECT_TRUE(closedByServer(idle[0], 500));
    for (std::size_t k = 1; k < idle.size(); ++k)
        EXPECT_FALSE(closedByServer(idle[k], 0)) << "connection " << k;
    closeAll(idle);
}

// A phone on a slow link whose head comes in pieces, the last 0.9 s after the first, on a
// new connection for each press, while a flood holds every place and clients of the flood
// always wait for one: connections that send nothing, a head byte every 4 s, a head line that
// grows a byte every 20 ms (each from five addresses, 80 in all), or 128 pipelining clients
// from eight. Its head is a client moving: every press is answered, none cut for a newcomer.
TEST(WebServerTest, APressWhoseHeadComesInPiecesIsAnsweredUnderAFlood)
{
    struct Flood {
        const char* what;
        std::string opening; // sent once a connection is open
        std::string trickle; // then one byte of it at every pace
        int trickleEveryMs;
    };
    std::string burst;
    for (int i = 0; i < 150; ++i)
        burst += "GET /flood HTTP/1.1\r\nHost: t\r\n\r\n";
    const std::vector<Flood> floods{
        {"connections that send nothing", "", "", 4000},
        {"a head byte every 4 s", "G", "ET /CGI/GETDATA.ASP HTTP/1.1\r\nX-Slow: ", 4000},
        {"a head line that grows a byte every 20 ms", "GET /CGI/GETDATA.ASP HTTP/1.1\r\nX-Long: ", "a", 20},
        {"128 pipelining clients", burst, "", 0},
    };
    for (const Flood& flood : floods) {
        SCOPED_TRACE(flood.what);
        ServerRig rig;
        const int32_t port = rig.server.port();
        std::vector<std::unique_ptr<SlowClients>> slow;
        std::unique_ptr<PipeliningClients> pipelining;
        if (flood.trickleEveryMs == 0)
            pipelining = std::make_unique<PipeliningClients>(port, 128, flood.opening);
        else
            for (int t = 0; t < 5; ++t)
                slow.push_back(std::make_unique<SlowClients>(
                    port, 16, [&flood](std::size_t) { return flood.opening; }, flood.trickle,
                    SlowClients::Pace{5, flood.trickleEveryMs}, 10 + t));
        // Let the flood take every place first.
        runEventsFor(1500);
        std::vector<std::string> lost;
        for (int i = 0; i < 6; ++i) {
            const std::string press =
                "GET /CGI/BUTTONCLICK.ASP?ButtonID=" + std::to_string(i) + " HTTP/1.1\r\nHost: t\r\n\r\n";
            const std::string answer = sentInPieces("127.0.0.2", port, press, 3, 900, 8000, runEventsFor);
            if (answer.rfind("HTTP/1.1 200", 0) != 0)
                lost.push_back(std::to_string(i) + ": " +
                               (answer.empty() ? "closed or no answer" : answer.substr(0, 12)));
        }
        slow.clear();
        pipelining.reset();
        EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);
        EXPECT_EQ(std::count_if(rig.served.targets.begin(), rig.served.targets.end(),
                                [](const std::string& t) { return t.rfind("/CGI/BUTTONCLICK.ASP", 0) == 0; }),
                  6);
    }
}

// Every place is taken by connections whose heads have begun to come and stand still, and a
// client waits. Heads in pieces are given time only as a phone would use it: the first six
// of an address (as many as a browser opens), and none of an address that holds more than
// one place and as many as any other, so the place is taken from the address that holds
// the most: of four holding sixteen each, the seventh of the first gives way at once, open
// longest of the rest; of one holding six beside 58 that hold one each, its first gives way
// at once, though the others were open longer. With one from each of 64 addresses, the
// one open longest gives way once its time (WebServerLimits::headInPieces) is out, long
// before the head deadline.
TEST(WebServerTest, HeadsThatHaveBegunAreGivenTimeOnlyAsAPhonesAre)
{
    struct Case {
        const char* what;
        std::function<int(int k)> host; // of the k-th connection, in the order they are opened
        std::size_t givesWay;           // which of them gives way to the client
        bool onceItsTimeIsOut;
    };
    const std::vector<Case> cases{
        {"sixteen from each of four addresses", [](int k) { return 80 + k / 16; }, 6, false},
        {"six from one address after one from each of 58 others", [](int k) { return k < 58 ? 100 + k : 80; }, 58,
         false},
        {"one from each of 64 addresses", [](int k) { return 80 + k; }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WebServerLimits limits;
        limits.headInPieces = std::chrono::milliseconds(1000);
        limits.headDeadline = std::chrono::milliseconds(60000);
        limits.idleTimeout = std::chrono::seconds(60);
        ServerRig rig(limits);
        const int32_t port = rig.server.port();
        std::vector<int> heads;
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        for (int k = 0; k < static_cast<int>(WebServer::kConnectionLimit); ++k) {
            heads.push_back(connectFrom(loopback(c.host(k)).c_str(), port));
            ASSERT_GE(heads.back(), 0) << k;
            sendAll(heads.back(), "GET /slow HTTP/1.1\r\nX-");
        }
        runEventsFor(500);
        const int fd = connectFrom("127.0.0.2", port);
        ASSERT_GE(fd, 0);
        sendAll(fd, "GET /new HTTP/1.1\r\nHost: t\r\n\r\n");
        EXPECT_EQ(readAnswer(fd, 8000).rfind("HTTP/1.1 200", 0), 0u) << "the new client went unanswered";
        ::close(fd);
        if (c.onceItsTimeIsOut) {
            EXPECT_GE(sinceFirst.elapsed(), limits.headInPieces.count());
        }
        EXPECT_TRUE(closedByServer(heads[c.givesWay], 500));
        for (std::size_t k = 0; k < heads.size(); ++k)
            EXPECT_TRUE(k == c.givesWay || !closedByServer(heads[k], 0)) << "connection " << k << " was closed";
        EXPECT_EQ(rig.served.targets, (std::vector<std::string>{"/new"}));
        closeAll(heads);
    }
}

// 80 connections from five addresses ask for a large answer and never read: every place
// holds an answer that stands still, and the rest wait for a place. A client of its own
// then sends 12 requests, one every 250 ms: each is answered within a few seconds, as the
// answers nobody takes give way once they have stood still.
TEST(WebServerTest, LargeAnswersNobodyReadsGiveWayToANewClient)
{
    ServerRig rig;
    const int32_t port = rig.server.port();
    std::vector<int> readers;
    for (int k = 0; k < 80; ++k) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096; // the kernel keeps little of what is never read
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in local{}, server{};
        local.sin_family = server.sin_family = AF_INET;
        inet_pton(AF_INET, loopback(20 + k / 16).c_str(), &local.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        server.sin_port = htons(static_cast<uint16_t>(port));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
        sendAll(fd, "GET /large HTTP/1.1\r\nHost: t\r\n\r\n");
        readers.push_back(fd);
    }
    // The main thread answers those that have a place; the answers fill the sockets and stop.
    // (A slow main thread, as under a sanitizer, may tell a few of them 503 instead.)
    const auto answeredLarge = [&rig] { return std::count(rig.served.targets.begin(), rig.served.targets.end(), "/large"); };
    QElapsedTimer clock;
    clock.start();
    while (answeredLarge() < 64 && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_GE(answeredLarge(), 48);
    std::vector<long long> took;
    for (int i = 0; i < 12; ++i) {
        took.push_back(timedRequest("127.0.0.2", port, "/legit" + std::to_string(i), 6000));
        runEventsFor(250);
    }
    for (std::size_t i = 0; i < took.size(); ++i)
        EXPECT_GE(took[i], 0) << "request " << i << " went unanswered within 6 s";
    closeAll(readers);
}

// Attackers from several addresses each keep up to 16 connections open, as many as the
// server lets them, and feed each one a byte every 500 ms; a connection the server closed
// is opened again. Meanwhile a client of its own sends 12 requests, one every 250 ms: each
// must be answered within 3 s.
struct Trickler {
    std::function<std::string(std::size_t k)> opening; // sent once a connection is open
    std::string trickle;                               // then one byte of it every 500 ms
};

std::vector<long long> timedDuringAttack(int32_t port, int addresses, const Trickler& attack)
{
    SlowClients attackers(port, static_cast<std::size_t>(addresses) * 16, attack.opening, attack.trickle, {500, 500});
    // Let the attack take every place first.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::vector<long long> took;
    for (int i = 0; i < 12; ++i) {
        took.push_back(timedRequest("127.0.0.2", port, "/legit" + std::to_string(i), 3000));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    attackers.stop();
    return took;
}

TEST(WebServerTest, SlowBodySendersFromFiveAddressesCannotKeepANewClientOut)
{
    ServerRig rig;
    // 80 POSTs announcing a modest body that comes a byte at a time.
    const std::vector<long long> took = timedDuringAttack(
        rig.server.port(), 5,
        {[](std::size_t k) {
             return "POST /upload" + std::to_string(k) + " HTTP/1.1\r\nHost: t\r\nContent-Length: 2000\r\n\r\n";
         },
         "b"});
    for (std::size_t i = 0; i < took.size(); ++i)
        EXPECT_GE(took[i], 0) << "request " << i << " went unanswered within 3 s";
    // The attack's requests never reached the handler.
    for (const std::string& target : rig.served.targets)
        EXPECT_EQ(target.rfind("/legit", 0), 0u) << target;
}

// How many answers' status lines came in the bytes read so far; tail keeps what may be the
// start of one cut by a read.
std::size_t countAnswers(std::string& tail, const char* data, std::size_t size)
{
    tail.append(data, size);
    std::size_t n = 0;
    for (std::size_t at = tail.find("HTTP/1.1 "); at != std::string::npos; at = tail.find("HTTP/1.1 ", at + 1))
        ++n;
    tail.erase(0, tail.size() > 8 ? tail.size() - 8 : 0);
    return n;
}

// Pipelining clients: each sends many GETs in one write. Every pass of the main thread
// takes only the requests that waited when it began, so the event loop (here a 1 ms timer
// standing for the output tick) runs between passes however fast the answered clients ask
// again; a connection is answered kRequestsPerConnection times, then closed.
TEST(WebServerTest, PipelinedRequestsAreAnsweredInPassesWithTheEventLoopBetween)
{
    app();
    int ticks = 0;
    std::map<int, int> answeredInTick;
    int answered = 0;
    WebServer server([&](const WebRequestHead&, const std::string&, std::time_t) {
        ++answeredInTick[ticks];
        ++answered;
        // A handler that takes its time (a millisecond: the 1 ms timer is due after any pass)
    // lets the polling thread bring in the next pipelined
        // request before this one is answered, as a slow main thread would.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        WebReply r;
        r.contentType = "text/html";
        r.body = "x";
        return r;
    });
    ASSERT_EQ(server.start(0, "127.0.0.1"), "");
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(1);

    constexpr int kClients = 16;
    constexpr unsigned kPipelined = WebServer::kRequestsPerConnection + 50;
    std::string burst;
    for (unsigned i = 0; i < kPipelined; ++i)
        burst += "GET /p" + std::to_string(i) + " HTTP/1.1\r\nHost: t\r\n\r\n";
    std::vector<int> fds;
    for (int k = 0; k < kClients; ++k) {
        fds.push_back(connectFrom(loopback(41 + k % 4).c_str(), server.port()));
        ASSERT_GE(fds.back(), 0);
        sendAll(fds.back(), burst);
    }
    // Every connection's answers, until the server closes it.
    std::vector<std::size_t> answers(kClients, 0);
    std::vector<std::string> tails(kClients);
    std::vector<bool> closed(kClients, false);
    QElapsedTimer clock;
    clock.start();
    while (std::count(closed.begin(), closed.end(), true) < kClients && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (int k = 0; k < kClients; ++k) {
            char buffer[16384];
            ssize_t n = 0;
            while (!closed[k] && (n = ::recv(fds[k], buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
                answers[k] += countAnswers(tails[k], buffer, static_cast<std::size_t>(n));
            if (n == 0)
                closed[k] = true;
        }
    }
    for (int k = 0; k < kClients; ++k) {
        EXPECT_TRUE(closed[k]) << "connection " << k << " still open";
        EXPECT_EQ(answers[k], WebServer::kRequestsPerConnection) << "connection " << k;
        ::close(fds[k]);
    }
    EXPECT_EQ(answered, kClients * static_cast<int>(WebServer::kRequestsPerConnection));
    // One pass answers at most one request of each connection; the timer may come due
    // only at the end of a pass and fire after the next, so two passes may share a tick.
    int most = 0;
    for (const auto& [tick, n] : answeredInTick)
        most = std::max(most, n);
    EXPECT_LE(most, 2 * kClients) << most << " requests were answered without the event loop running";
    server.stop();
}

// Requests from clients of their own, each on a connection of its own from one of eight
// addresses, a new one every everyMs without waiting for the earlier ones' answers, read
// while the main thread's events run: for each, its status line, "closed" when the server
// closed it unanswered, or "none" when no answer came within timeoutMs.
std::vector<std::string> requestsMeanwhile(int32_t port, int count, int everyMs, int timeoutMs)
{
    struct Client {
        int fd = -1;
        bool sent = false;
        std::string in;
        std::string status;
        QElapsedTimer clock;
    };
    std::vector<Client> clients;
    QElapsedTimer clock;
    clock.start();
    const auto pending = [&clients] {
        return std::any_of(clients.begin(), clients.end(), [](const Client& c) { return c.status.empty(); });
    };
    while (static_cast<int>(clients.size()) < count || pending()) {
        if (static_cast<int>(clients.size()) < count && clock.elapsed() >= everyMs * static_cast<long long>(clients.size())) {
            Client c;
            c.fd = connectFrom(loopback(60 + static_cast<int>(clients.size() % 8)).c_str(), port);
            c.clock.start();
            if (c.fd < 0)
                c.status = "closed";
            clients.push_back(std::move(c));
        }
        // Each sends its request a little after its connection was made, as a browser that
        // opened it ahead or a phone on a slow link does.
        for (std::size_t n = 0; n < clients.size(); ++n) {
            Client& c = clients[n];
            if (c.sent || !c.status.empty() || c.clock.elapsed() < 30)
                continue;
            const std::string request = "GET /own" + std::to_string(n) + " HTTP/1.1\r\nHost: t\r\n\r\n";
            c.sent = true;
            if (::send(c.fd, request.data(), request.size(), MSG_NOSIGNAL) < 0)
                c.status = "closed";
        }
        for (Client& c : clients) {
            if (!c.status.empty())
                continue;
            char buffer[8192];
            ssize_t n = 0;
            while ((n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
                c.in.append(buffer, static_cast<std::size_t>(n));
            const auto headEnd = c.in.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::size_t length = 0;
                if (const auto at = c.in.find("Content-Length: "); at != std::string::npos && at < headEnd)
                    length = std::stoul(c.in.substr(at + 16));
                if (c.in.size() >= headEnd + 4 + length)
                    c.status = c.in.substr(0, 12);
            }
            if (c.status.empty() && (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)))
                c.status = "closed";
            if (c.status.empty() && c.clock.elapsed() > timeoutMs)
                c.status = "none";
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<std::string> statuses;
    for (Client& c : clients) {
        if (c.fd >= 0)
            ::close(c.fd);
        statuses.push_back(c.status);
    }
    return statuses;
}

// Every place is taken by pipelining clients, each connection asking for 150 pages in one
// write, reading its answers and opened again as soon as the server closes it; with 128 of
// them, as many again wait to come in. Meanwhile clients of their own send requests: each
// is answered, none is closed unanswered or told 503. The flood's requests come whole and
// its answers are read, so it keeps its places until kRequestsPerConnection answers free
// them in turn.
TEST(WebServerTest, PipeliningClientsOnEveryPlaceCannotKeepANewClientOut)
{
    struct Flood {
        int addresses; // 16 connections from each
        int requests;  // the other clients'
        int everyMs;   // between two of them
        int withinMs;  // each is answered within
    };
    // With 128, a new client waits in the listen queue behind the 64 that wait to come in.
    for (const Flood flood : {Flood{4, 30, 50, 3000}, Flood{8, 100, 20, 8000}}) {
        SCOPED_TRACE(std::to_string(flood.addresses * 16) + " pipelining connections");
        ServerRig rig;
        const int32_t port = rig.server.port();
        std::string burst;
        for (int i = 0; i < 150; ++i)
            burst += "GET /flood HTTP/1.1\r\nHost: t\r\n\r\n";
        PipeliningClients attacker(port, static_cast<std::size_t>(flood.addresses) * 16, burst);
        // Let the flood take every place first.
        runEventsFor(1500);
        const std::vector<std::string> statuses = requestsMeanwhile(port, flood.requests, flood.everyMs, flood.withinMs);
        attacker.stop();
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "HTTP/1.1 200"), flood.requests)
            << ::testing::PrintToString(statuses);
        EXPECT_GT(std::count(rig.served.targets.begin(), rig.served.targets.end(), "/flood"),
                  flood.addresses * 16);
    }
}

TEST(WebServerTest, AHeadTrickledByteByByteIsClosedAtItsDeadline)
{
    WebServerLimits limits;
    limits.headDeadline = std::chrono::milliseconds(2000);
    ServerRig rig(limits);
    const int fd = connectFrom("127.0.0.3", rig.server.port());
    ASSERT_GE(fd, 0);
    const std::string head = "GET /slow HTTP/1.1\r\nHost: t\r\nX-Slow: " + std::string(60, 'a');
    // Each byte comes well within the idle timeout; the head as a whole does not end.
    bool closed = false;
    QElapsedTimer clock;
    clock.start();
    for (std::size_t i = 0; i < head.size() && !closed; ++i) {
        ::send(fd, &head[i], 1, MSG_NOSIGNAL);
        closed = closedByServer(fd, 200);
    }
    EXPECT_TRUE(closed) << "still open after " << clock.elapsed() << " ms";
    EXPECT_TRUE(rig.served.targets.empty());
    ::close(fd);

    // A head that comes whole in time is answered, and the kept-alive connection's next
    // head has a deadline of its own.
    const int kept = connectFrom("127.0.0.3", rig.server.port());
    ASSERT_GE(kept, 0);
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sendAll(kept, "GET /kept HTTP/1.1\r\nHost: t\r\n\r\n");
        EXPECT_EQ(readAnswer(kept).rfind("HTTP/1.1 200", 0), 0u) << i;
    }
    ::close(kept);
}

TEST(WebServerTest, AnAnswerTheClientDoesNotTakeIsCutAtItsDeadline)
{
    WebServerLimits limits;
    limits.bodyDeadline = std::chrono::milliseconds(1500);
    ServerRig rig(limits);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(rig.server.port()));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
    sendAll(fd, "GET /huge HTTP/1.1\r\nHost: t\r\n\r\n");
    // The client takes nothing for longer than the deadline (the main thread answers meanwhile).
    runEventsFor(3500);
    ASSERT_EQ(rig.served.targets, (std::vector<std::string>{"/huge"}));
    // What it reads now ends short of the whole answer: the server cut it.
    std::size_t received = 0;
    char buffer[65536];
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 500) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        received += static_cast<std::size_t>(n);
    }
    EXPECT_LT(received, kHugeBody);
    EXPECT_LT(clock.elapsed(), 5000) << "the answer was neither cut nor ended";
    ::close(fd);
}

TEST(WebServerTest, StopAnswersAWaitingRequestWith503)
{
    ServerRig rig;
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    sendAll(fd, "GET /waits HTTP/1.1\r\nHost: t\r\n\r\n");
    // The request is queued for the main thread, which does not run before the stop.
    ::usleep(100000);
    rig.server.stop();
    const std::string answer = readAnswer(fd, 2000, false);
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
    EXPECT_EQ(rig.server.port(), 0);
    // The queued call dies with the stop: the handler never runs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.served.targets.empty());
    ::close(fd);
}

} // namespace
} // namespace brillor::test
