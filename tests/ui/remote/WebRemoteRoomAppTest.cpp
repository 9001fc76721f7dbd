// The web remote in the running program while floods from a few loopback addresses hold
// every place, each connection opened again as soon as the remote closes it: heads that
// begin and never end, or connections kept alive that ask every 4 s or once. The remote
// takes the places it needs from the flood's addresses: presses, made on connections of
// their own or by a phone whose head comes in pieces, are taken while the flood lasts, the
// remote's data comes at once, and a phone whose page is open keeps its connection.
#include "../app/TestApp.h"
#include "LoopbackHttp.h"
#include "support/EventLoopClients.h"
#include "support/LoopbackClients.h"

#include "app/BrillorApp.h"
#include "app/WebRemoteLinks.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/remote/WebBridge.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

class WebRemoteRoomAppTest : public DemoApp {};

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

enum class Flood { HeadBytes, KeptAliveAsking, KeptAliveOnce };

struct Flooding {
    std::unique_ptr<SlowClients> heads;
    std::unique_ptr<KeptAliveClients> kept;
    Flooding(Flood flood, int32_t port)
    {
        const std::string ask = "GET /CGI/GETDATA.ASP HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
        switch (flood) {
        case Flood::HeadBytes:
            heads = std::make_unique<SlowClients>(port, 128, [](std::size_t) { return std::string("G"); }, "",
                                                  SlowClients::Pace{5, 5}, 10);
            break;
        case Flood::KeptAliveAsking: kept = std::make_unique<KeptAliveClients>(port, 64, 16, ask, 4000, 10); break;
        case Flood::KeptAliveOnce: kept = std::make_unique<KeptAliveClients>(port, 128, 16, ask, 0, 10); break;
        }
    }
};

const char* floodName(Flood flood)
{
    switch (flood) {
    case Flood::HeadBytes: return "128 connections from 8 addresses, one head byte each";
    case Flood::KeptAliveAsking: return "64 kept alive from 4 addresses, each asking every 4 s";
    case Flood::KeptAliveOnce: return "128 kept alive from 8 addresses that ask once";
    }
    return "";
}

// Under each flood: four presses on connections of their own and four from a phone whose
// head comes in three pieces over 0.9 s, each answered with Colour Chase turned the other
// way and logged before the next is made; the remote's data, asked for between them, comes
// within 1 s (median); and a phone whose page asks every 3 s, on the connection it opened
// before the flood, keeps it and has every answer.
TEST_F(WebRemoteRoomAppTest, PressesAreTakenWhileFloodsFromAFewAddressesHoldEveryPlace)
{
    Context& ctx = app->context();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);
    ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
    ctx.settings.setText("Webserver", "Enabled", "True");
    ctx.settings.setText("Webserver", "Port", std::to_string(port));
    WebBridge& bridge = app->webRemote().bridge();
    bridge.updateWebInterface();
    ASSERT_EQ(bridge.getPort(), port) << readFileBytes(ctx.appLog());
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    const std::string press =
        "GET /CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1&ButtonAction=click HTTP/1.1\r\n" + host + "\r\n";
    const std::string data = "GET /CGI/GETDATA.ASP HTTP/1.1\r\n" + host + "\r\n";
    auto pressesLogged = [&] { return occurrences(readFileBytes(ctx.appLog()), "Web press: page 1 button 1"); };
    // What the answer's data says of Colour Chase.
    auto chaseOn = [](const std::string& answer) {
        const std::string key = "sCaption: \"Colour Chase\", bIsOn: ";
        const std::string body = bodyOf(answer);
        const std::size_t at = body.find(key);
        return at != std::string::npos && body.compare(at + key.size(), 4, "true") == 0;
    };
    for (const Flood flood : {Flood::HeadBytes, Flood::KeptAliveAsking, Flood::KeptAliveOnce}) {
        SCOPED_TRACE(floodName(flood));
        bool on = chaseOn(httpExchange(port, data));
        const std::size_t logged = pressesLogged();
        // The phone's page, open before the flood comes.
        const int page = connectFrom("127.0.0.3", port);
        ASSERT_GE(page, 0);
        int pageAsked = 0, pageAnswered = 0;
        const auto pageAsks = [&] {
            ++pageAsked;
            if (::send(page, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size()) &&
                readAnswer(page, 3000).rfind("HTTP/1.1 200", 0) == 0)
                ++pageAnswered;
        };
        pageAsks();
        QElapsedTimer sincePage;
        sincePage.start();
        // As the page does, every 3 s.
        const auto pageAsksWhenDue = [&] {
            if (sincePage.elapsed() >= 3000) {
                pageAsks();
                sincePage.restart();
            }
        };
        auto flooding = std::make_unique<Flooding>(flood, port);
        // Let the flood take every place first.
        QTest::qWait(1500);
        std::vector<std::string> seen, wanted;
        std::vector<long long> dataTook;
        for (int i = 0; i < 8; ++i) {
            const std::string answer =
                i % 2 == 0 ? httpExchange(port, press)
                           : sentInPieces("127.0.0.4", port, press, 3, 900, 5000, [](int ms) { QTest::qWait(ms); });
            pageAsksWhenDue();
            on = !on;
            seen.push_back(answer.substr(0, 12) + (chaseOn(answer) ? ", on" : ", off") + ", logged " +
                           std::to_string(pressesLogged() - logged));
            wanted.push_back(std::string("HTTP/1.1 200") + (on ? ", on" : ", off") + ", logged " + std::to_string(i + 1));
            dataTook.push_back(
                timedRequest("127.0.0.2", port, "/CGI/GETDATA.ASP", 3000, "127.0.0.1:" + std::to_string(port)));
            pageAsksWhenDue();
        }
        const bool pageKept = !closedByServer(page, 0);
        flooding.reset();
        ::close(page);
        EXPECT_EQ(seen, wanted);
        std::vector<long long> sorted = dataTook;
        std::replace(sorted.begin(), sorted.end(), -1LL, 1'000'000LL);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_LT(sorted[sorted.size() / 2], 1000) << ::testing::PrintToString(dataTook);
        EXPECT_EQ(std::count(dataTook.begin(), dataTook.end(), -1LL), 0) << ::testing::PrintToString(dataTook);
        EXPECT_GE(pageAsked, 2);
        EXPECT_EQ(pageAnswered, pageAsked);
        EXPECT_TRUE(pageKept) << "the phone's page lost its connection";
    }
    bridge.StopServer();
}

} // namespace
} // namespace brillor::test
