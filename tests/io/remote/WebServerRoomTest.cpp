// Room for a new client on the web remote's server while floods from a few loopback
// addresses hold every place and are opened again as soon as the server closes them: the
// place is taken from an address that holds the most, so a new client comes in at once,
// while a phone (one address, one connection) keeps the time its head in pieces or its open
// page needs.
#include "io/remote/WebServer.h"

#include "support/EventLoopClients.h"
#include "support/CoreApp.h"
#include "support/LoopbackClients.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// A server on 127.0.0.1 whose handler notes every target it answers.
struct Rig {
    std::vector<std::string> targets;
    WebServer server{[this](const WebRequestHead& head, const std::string&, std::time_t) {
        targets.push_back(head.rawTarget);
        WebReply r;
        r.contentType = "text/html";
        r.body = "body of " + head.rawTarget;
        return r;
    }};
    Rig()
    {
        coreApp();
        EXPECT_EQ(server.start(0, "127.0.0.1"), "");
    }
    long answered(const std::string& prefix) const
    {
        return std::count_if(targets.begin(), targets.end(),
                             [&prefix](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    }
};

long long median(std::vector<long long> took)
{
    // One unanswered counts as the slowest.
    for (long long& t : took)
        if (t < 0)
            t = 1'000'000;
    std::sort(took.begin(), took.end());
    return took[took.size() / 2];
}

// Connections that each send a byte of a head that never ends (once, or one at every pace),
// from a few addresses, more of them than there are places. A client of its own asks 12
// times, one every 250 ms: the median answer comes within 1 s and none takes over 3 s, as
// under a flood that sends nothing. Beside them, a phone's press whose head comes in three
// pieces over 0.9 s is answered each time.
TEST(WebServerRoomTest, HeadBytesFromAFewAddressesLetANewClientInAtOnce)
{
    struct Flood {
        const char* what;
        std::size_t connections;
        std::size_t perAddress;
        int byteEveryMs; // 0: the opening byte only
    };
    for (const Flood& flood : {Flood{"128 from 8 addresses, one head byte each", 128, 16, 0},
                               Flood{"128 from 16 addresses, a head byte every 20 ms", 128, 8, 20},
                               Flood{"256 from 16 addresses, a head byte a second", 256, 16, 1000}}) {
        SCOPED_TRACE(flood.what);
        Rig rig;
        const int32_t port = rig.server.port();
        SlowClients heads(port, flood.connections, [](std::size_t) { return std::string("G"); },
                          flood.byteEveryMs > 0 ? "E" : "",
                          {5, std::max(flood.byteEveryMs, 5)}, 10, flood.perAddress);
        // Let the flood take every place first.
        runEventsFor(1500);
        std::vector<long long> took;
        for (int i = 0; i < 12; ++i) {
            took.push_back(timedRequest("127.0.0.2", port, "/legit" + std::to_string(i), 3000));
            runEventsFor(250);
        }
        std::vector<std::string> lost;
        for (int i = 0; i < 2; ++i) {
            const std::string press = "GET /press" + std::to_string(i) + " HTTP/1.1\r\nHost: t\r\n\r\n";
            const std::string answer = sentInPieces("127.0.0.3", port, press, 3, 900, 8000, runEventsFor);
            if (answer.rfind("HTTP/1.1 200", 0) != 0)
                lost.push_back(std::to_string(i) + ": " + (answer.empty() ? "closed or no answer" : answer.substr(0, 12)));
        }
        heads.stop();
        EXPECT_LT(median(took), 1000) << ::testing::PrintToString(took);
        for (std::size_t i = 0; i < took.size(); ++i)
            EXPECT_GE(took[i], 0) << "request " << i << " went unanswered within 3 s";
        EXPECT_TRUE(lost.empty()) << "the phone's presses: " << ::testing::PrintToString(lost);
        EXPECT_EQ(rig.answered("/legit") + rig.answered("/press"), static_cast<long>(rig.targets.size()));
    }
}

// Connections kept alive from a few addresses hold every place: 64 from four that each ask
// every 4 s (never long without a request), or 128 from eight that ask once and stand idle;
// each is opened again as soon as the server closes it. A phone whose page is open asks
// every 3 s on the connection it opened before the flood came, and a client of its own asks
// 12 times: the median answer comes within 1 s and none goes unanswered, while the phone
// keeps its connection and has every answer.
TEST(WebServerRoomTest, ConnectionsKeptAliveFromAFewAddressesGiveWayToANewClient)
{
    struct Flood {
        const char* what;
        std::size_t connections;
        int askEveryMs; // 0: once
    };
    for (const Flood& flood : {Flood{"64 from 4 addresses asking every 4 s", 64, 4000},
                               Flood{"128 from 8 addresses that ask once", 128, 0}}) {
        SCOPED_TRACE(flood.what);
        Rig rig;
        const int32_t port = rig.server.port();
        const int phone = connectFrom("127.0.0.3", port);
        ASSERT_GE(phone, 0);
        const auto ask = [phone](int i) {
            const std::string request = "GET /page" + std::to_string(i) + " HTTP/1.1\r\nHost: t\r\n\r\n";
            return ::send(phone, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()) &&
                   readAnswer(phone, 3000).rfind("HTTP/1.1 200", 0) == 0;
        };
        int pageAsked = 0, pageAnswered = 0;
        pageAnswered += ask(pageAsked++) ? 1 : 0;
        QElapsedTimer sincePage;
        sincePage.start();
        KeptAliveClients kept(port, flood.connections, 16, "GET /flood HTTP/1.1\r\nHost: t\r\n\r\n",
                              flood.askEveryMs, 10);
        // Let the flood take every place first.
        runEventsFor(1500);
        std::vector<long long> took;
        for (int i = 0; i < 12; ++i) {
            took.push_back(timedRequest("127.0.0.2", port, "/legit" + std::to_string(i), 3000));
            runEventsFor(250);
            if (sincePage.elapsed() >= 3000) {
                pageAnswered += ask(pageAsked++) ? 1 : 0;
                sincePage.restart();
            }
        }
        const bool phoneKept = !closedByServer(phone, 0);
        kept.stop();
        ::close(phone);
        EXPECT_LT(median(took), 1000) << ::testing::PrintToString(took);
        for (std::size_t i = 0; i < took.size(); ++i)
            EXPECT_GE(took[i], 0) << "request " << i << " went unanswered within 3 s";
        EXPECT_GE(pageAsked, 2);
        EXPECT_EQ(pageAnswered, pageAsked);
        EXPECT_TRUE(phoneKept) << "the phone's connection was closed";
        EXPECT_GE(rig.answered("/flood"), static_cast<long>(WebServer::kConnectionLimit) - 2);
    }
}

} // namespace
} // namespace brillor::test
