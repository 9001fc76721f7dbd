// The web remote in the running program: switched on in Preferences on a port the test
// chose (bound to 127.0.0.1), it serves the shipped pages, presses the demo's buttons and
// keeps requests inside the Web folder; the buttons' states it serves are the running ones,
// after a rebuild and after CLEAR ALL too, and they follow presses made elsewhere, page
// changes and playbacks that stop without a press; a page of another site cannot press them.
#include "../app/TestApp.h"
#include "LoopbackHttp.h"
#include "support/LoopbackClients.h"

#include "app/BrillorApp.h"
#include "app/ButtonPageWindows.h"
#include "app/PreferencesWindows.h"
#include "app/WebRemoteLinks.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/remote/WebBridge.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ZelIni.h"
#include "support/TempDir.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/programmer/Main.h"
#include "ui/show/Options.h"

#include "ui/mainwindow/frmPlayBackManager.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QTest>
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace brillor::test {
namespace {

class WebRemoteAppTest : public DemoApp {};

TEST_F(WebRemoteAppTest, PreferencesStartTheRemoteWhichPressesTheDemosButtons)
{
    Context& ctx = app->context();
    // Disabled by default: nothing listens.
    EXPECT_EQ(app->webRemote().bridge().getPort(), 0);
    ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);

    Options* options = app->preferences().openPreferences();
    ASSERT_NE(options, nullptr);
    auto* portBox = options->findChild<QLineEdit*>("txtPortNumber");
    auto* enable = options->findChild<QCheckBox*>("chkEnableWebServer");
    ASSERT_TRUE(portBox && enable);
    portBox->setText(QString::number(port));
    ASSERT_FALSE(enable->isChecked());
    enable->click();
    ASSERT_EQ(app->webRemote().bridge().getPort(), port) << readFileBytes(ctx.appLog());
    EXPECT_EQ(options->findChild<QLineEdit*>("lblWebAdress")->text().toStdString(),
              "http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(ctx.settings.text("Webserver", "Enabled", ""), "True");

    const std::string index = httpGet(port, "/");
    EXPECT_EQ(index.rfind("HTTP/1.1 200", 0), 0u) << index.substr(0, 60);
    EXPECT_EQ(bodyOf(index), readFileBytes(std::filesystem::path(BRILLOR_SHARE_DIR) / "Web" / "Index.htm"));

    const std::string pressed = bodyOf(httpGet(port, "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1&ButtonAction=click"));
    EXPECT_NE(pressed.find("sButtonID: \"1\", sCaption: \"Colour Chase\", bIsOn: true"), std::string::npos) << pressed;
    ButtonPageModel& model = app->buttonPages().model;
    EXPECT_EQ(model.currentPageIndex, 1);
    EXPECT_EQ(model.button(1).name, "Colour Chase");
    EXPECT_EQ(model.button(1).tag, "on");

    EXPECT_EQ(httpGet(port, "/../zel.ini").rfind("HTTP/1.1 404", 0), 0u);
    EXPECT_EQ(httpGet(port, "/%2e%2e/zel.ini").rfind("HTTP/1.1 404", 0), 0u);

    // A button renamed on the page is served under its new name at once.
    app->buttonPages().press.pressedButtonName = "Colour Chase";
    prompter.inputAnswers.push_back("Warm Colours");
    app->buttonPages().edit.renameButton();
    bool renamed = false;
    for (int32_t i = 1; i <= model.currentPageButtonCount(); ++i)
        renamed = renamed || model.button(i).name == "Warm Colours";
    ASSERT_TRUE(renamed) << ::testing::PrintToString(prompter.messages());
    const std::string data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    EXPECT_NE(data.find("sCaption: \"Warm Colours\""), std::string::npos) << data.substr(0, 400);
    EXPECT_EQ(data.find("Colour Chase"), std::string::npos);

    // Switched off, the port is closed again.
    enable->click();
    EXPECT_EQ(app->webRemote().bridge().getPort(), 0);
    EXPECT_EQ(httpGet(port, "/"), "");
}

// What GETDATA says of a button by its caption: "true", "false", or "" when it is not there.
std::string isOnIn(const std::string& data, const std::string& caption)
{
    const std::string key = "sCaption: \"" + caption + "\", bIsOn: ";
    const std::size_t at = data.find(key);
    if (at == std::string::npos)
        return {};
    return data.compare(at + key.size(), 4, "true") == 0 ? "true" : "false";
}

TEST_F(WebRemoteAppTest, TheRemoteShowsWhatRunsAfterARebuildAndAfterClearAll)
{
    Context& ctx = app->context();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    ButtonPageModel& model = app->buttonPages().model;
    ASSERT_EQ(model.currentPage, "Page 1");
    const int32_t colour = model.getButtonIndex("Colour Chase");
    ASSERT_GT(colour, 0);
    QTest::mouseClick(app->buttonPageWindows().window().cell(colour), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    ASSERT_EQ(model.button(colour).tag, "on");

    // The remote comes up while the chase runs (as at a show's load): it shows it running.
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);
    ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
    ctx.settings.setText("Webserver", "Port", std::to_string(port));
    ctx.settings.setText("Webserver", "Enabled", "True");
    app->buttonPages().updateWebInterface();
    ASSERT_EQ(app->webRemote().bridge().getPort(), port) << readFileBytes(ctx.appLog());
    std::string data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    EXPECT_EQ(isOnIn(data, "Colour Chase"), "true") << data.substr(0, 600);
    EXPECT_EQ(isOnIn(data, "Dimmer Fade"), "false");

    // A press from the remote on Page 2 shows there; the chase of Page 1 still runs.
    data = bodyOf(httpGet(port, "/CGI/BUTTONCLICK.ASP?PageID=2&ButtonID=1&ButtonAction=click"));
    ASSERT_EQ(model.currentPage, "Page 2");
    const std::string pressed = model.button(1).name;
    ASSERT_EQ(model.button(1).tag, "on") << pressed;
    EXPECT_EQ(isOnIn(data, pressed), "true") << data.substr(0, 900);
    EXPECT_EQ(isOnIn(data, "Colour Chase"), "true");

    // CLEAR ALL stops everything: the remote shows every button off.
    QTest::mouseClick(app->desk().button(DeskButton::cmdCreateNew2), Qt::LeftButton);
    data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    EXPECT_EQ(isOnIn(data, "Colour Chase"), "false") << data.substr(0, 600);
    EXPECT_EQ(isOnIn(data, pressed), "false");
    EXPECT_EQ(data.find("bIsOn: true"), std::string::npos) << data;
}

// The playback that runs the sequence file of that name, 0 when none does.
int32_t playbackRunning(const PlaybackRegistry& registry, const std::string& fileName)
{
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position)
        if (const std::string* file = registry.window(position).runningSequenceFile();
            file && std::filesystem::path(*file).filename() == fileName)
            return registry.window(position).myPlaybackNumber();
    return 0;
}

TEST_F(WebRemoteAppTest, TheRemoteFollowsPressesFromElsewherePageChangesAndPlaybacksThatStop)
{
    Context& ctx = app->context();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);
    ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
    ctx.settings.setText("Webserver", "Port", std::to_string(port));
    ctx.settings.setText("Webserver", "Enabled", "True");
    app->buttonPages().updateWebInterface();
    ASSERT_EQ(app->webRemote().bridge().getPort(), port) << readFileBytes(ctx.appLog());
    std::string data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    ASSERT_EQ(isOnIn(data, "Colour Chase"), "false") << data.substr(0, 600);

    // A press on the button page, not on the remote.
    ButtonPageModel& model = app->buttonPages().model;
    ASSERT_EQ(model.currentPage, "Page 1");
    const int32_t colour = model.getButtonIndex("Colour Chase");
    ASSERT_GT(colour, 0);
    QTest::mouseClick(app->buttonPageWindows().window().cell(colour), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    ASSERT_EQ(model.button(colour).tag, "on");
    data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    EXPECT_EQ(isOnIn(data, "Colour Chase"), "true") << data.substr(0, 600);

    // The page shown changes, and a button of the new page is pressed there: the chase of
    // the page no longer shown still shows on.
    model.cmdPages_Click(2);
    ASSERT_EQ(model.currentPage, "Page 2");
    const int32_t sweep = model.getButtonIndex("Sweep");
    ASSERT_GT(sweep, 0);
    QTest::mouseClick(app->buttonPageWindows().window().cell(sweep), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    ASSERT_EQ(model.button(sweep).tag, "on");
    data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    EXPECT_EQ(isOnIn(data, "Sweep"), "true") << data.substr(0, 900);
    EXPECT_EQ(isOnIn(data, "Colour Chase"), "true");

    // The chase's playback stops without any button pressed, on a page not shown.
    const int32_t chase = playbackRunning(ctx.playbackRegistry, "Colour Chase.ASQ");
    ASSERT_GT(chase, 0);
    app->buttonPages().presses.ops.stopLoadedSequence(chase);
    ASSERT_EQ(playbackRunning(ctx.playbackRegistry, "Colour Chase.ASQ"), 0);
    data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    EXPECT_EQ(isOnIn(data, "Colour Chase"), "false") << data.substr(0, 900);
    EXPECT_EQ(isOnIn(data, "Sweep"), "true");

    // A press from the remote on Page 1 while Page 2 is shown, then CLEAR ALL.
    data = bodyOf(httpGet(port, "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=" + std::to_string(colour)));
    EXPECT_EQ(isOnIn(data, "Colour Chase"), "true") << data.substr(0, 900);
    EXPECT_EQ(isOnIn(data, "Sweep"), "true");
    QTest::mouseClick(app->desk().button(DeskButton::cmdCreateNew2), Qt::LeftButton);
    data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    EXPECT_EQ(data.find("bIsOn: true"), std::string::npos) << data;
}

// Saved under a new name, the show is named by it in the main window's title and on the
// remote, whose pages are the new show's.
TEST_F(WebRemoteAppTest, SaveShowAsNamesTheNewShowInTheTitleAndOnTheRemote)
{
    Context& ctx = app->context();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);
    ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
    ctx.settings.setText("Webserver", "Port", std::to_string(port));
    ctx.settings.setText("Webserver", "Enabled", "True");
    app->buttonPages().updateWebInterface();
    ASSERT_EQ(app->webRemote().bridge().getPort(), port) << readFileBytes(ctx.appLog());
    ASSERT_NE(bodyOf(httpGet(port, "/CGI/GETDATA.ASP")).find("sPageTitle: \"Demo\""), std::string::npos);

    prompter.fileAnswers = {(home.path() / "Configurations" / "Op3Encore.ACF").string()};
    app->showManager().saveShowAs();
    ASSERT_EQ(ctx.show.currentConfiguration(), "Op3Encore");
    const std::string title = app->window().windowTitle().toStdString();
    EXPECT_THAT(title, ::testing::EndsWith("|| Show Name: Op3Encore"));
    const std::string data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    EXPECT_NE(data.find("sPageTitle: \"Op3Encore\""), std::string::npos) << data.substr(data.size() > 200 ? data.size() - 200 : 0);
    EXPECT_EQ(isOnIn(data, "Colour Chase"), "false") << "the pages, found under the new name";

    // A later save in place keeps the name everywhere.
    ctx.show.showChanged = true;
    app->showManager().saveShow();
    EXPECT_THAT(app->window().windowTitle().toStdString(), ::testing::EndsWith("|| Show Name: Op3Encore"));
    EXPECT_NE(bodyOf(httpGet(port, "/CGI/GETDATA.ASP")).find("sPageTitle: \"Op3Encore\""), std::string::npos);
    app->webRemote().bridge().StopServer();
}

TEST_F(WebRemoteAppTest, APageOfAnotherSiteCannotPressTheDemosButtons)
{
    Context& ctx = app->context();
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);
    ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
    ctx.settings.setText("Webserver", "Enabled", "True");
    ctx.settings.setText("Webserver", "Port", std::to_string(port));
    WebBridge& bridge = app->webRemote().bridge();
    bridge.updateWebInterface();
    ASSERT_EQ(bridge.getPort(), port) << readFileBytes(ctx.appLog());
    ButtonPageModel& model = app->buttonPages().model;
    // The page shown and its buttons' states: a refused press changes neither.
    auto pageState = [&model] {
        std::vector<std::string> state{std::to_string(model.currentPageIndex)};
        for (int32_t i = 1; i <= model.currentPageButtonCount(); ++i)
            state.push_back(model.button(i).name + "=" + model.button(i).tag);
        return state;
    };
    const std::vector<std::string> before = pageState();
    const std::string own = "127.0.0.1:" + std::to_string(port);
    auto press = [&](const std::string& method, const std::string& fields) {
        return httpExchange(port, method + " /cgi/buttonclick.asp?PageID=1&ButtonID=1 HTTP/1.1\r\nHost: " + own +
                                      "\r\n" + fields + "Connection: close\r\n\r\n");
    };

    // What a browser adds to a request that a page of another site makes.
    for (const std::string fields : {"Origin: http://elsewhere.example\r\n",
                                     "Referer: http://elsewhere.example/page.html\r\nSec-Fetch-Site: cross-site\r\n",
                                     "Sec-Fetch-Site: cross-site\r\n"}) {
        const std::string answer = press("GET", fields);
        EXPECT_EQ(answer.rfind("HTTP/1.1 403", 0), 0u) << fields << answer.substr(0, 60);
        EXPECT_EQ(bodyOf(answer), "");
        EXPECT_EQ(pageState(), before) << fields;
    }
    // Methods the remote's pages never use are not taken for a GET.
    for (const std::string& method : {std::string("POST"), std::string("DELETE"), std::string("GET\0X", 5)}) {
        const std::string answer = press(method, "");
        EXPECT_EQ(answer.rfind("HTTP/1.1 405", 0), 0u) << answer.substr(0, 60);
        EXPECT_NE(answer.find("\r\nAllow: GET, HEAD\r\n"), std::string::npos);
        EXPECT_EQ(pageState(), before);
    }
    EXPECT_NE(readFileBytes(ctx.appLog()).find("Web request refused: sent by a page of another site"),
              std::string::npos);

    // The remote's own page presses, from this or any other phone, with no login.
    const std::string pressed =
        press("GET", "Referer: http://" + own + "/Index.htm\r\nSec-Fetch-Site: same-origin\r\n");
    EXPECT_EQ(pressed.rfind("HTTP/1.1 200", 0), 0u) << pressed.substr(0, 60);
    EXPECT_EQ(model.currentPageIndex, 1);
    EXPECT_EQ(model.button(1).name, "Colour Chase");
    EXPECT_EQ(model.button(1).tag, "on");
    bridge.StopServer();
}

// How often a text occurs in another.
std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A page served under a name of its own site, whose DNS then points here, sends requests
// the browser takes for same-origin: the Host is all that gives it away. A press is taken
// only under an address of this machine, localhost, the machine's host name (as a phone on
// the network opens it, with ".local" or not, in any letter case), the Bind address or a
// name zel.ini allows.
TEST_F(WebRemoteAppTest, APressIsTakenOnlyUnderANameOfThisMachine)
{
    const std::string machine = QHostInfo::localHostName().section('.', 0, 0).toStdString();
    ASSERT_FALSE(machine.empty());
    const std::string shouted = QString::fromStdString(machine).toUpper().toStdString();
    Context& ctx = app->context();
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);
    ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
    ctx.settings.setText("Webserver", "Enabled", "True");
    ctx.settings.setText("Webserver", "Port", std::to_string(port));
    ctx.settings.setText("Webserver", "Allowed Hosts", "Brillor.lan, desk.example.");
    WebBridge& bridge = app->webRemote().bridge();
    bridge.updateWebInterface();
    ASSERT_EQ(bridge.getPort(), port) << readFileBytes(ctx.appLog());
    const std::string p = ":" + std::to_string(port);
    // As the browser sends a request of the page's own: Origin and Sec-Fetch-Site agree with Host.
    auto ask = [&](const std::string& target, const std::string& host) {
        return httpExchange(port, "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
                                      "\r\nSec-Fetch-Site: same-origin\r\nConnection: close\r\n\r\n");
    };
    const std::string press = "/cgi/buttonclick.asp?PageID=1&ButtonID=1";
    auto pressesLogged = [&] { return occurrences(readFileBytes(ctx.appLog()), "Web press: page 1 button 1"); };

    for (const std::string& host : {"evil.example" + p, std::string("evil.example"), "127.0.0.1.evil.example" + p,
                                    "localhost.evil.example" + p, "brillor.lan.evil.example" + p, "[::2]" + p,
                                    machine + ".evil.example" + p, machine + ".local.evil.example",
                                    "x" + machine + ".local" + p, machine + "x" + p}) {
        const std::size_t before = pressesLogged();
        const std::string answer = ask(press, host);
        EXPECT_EQ(answer.rfind("HTTP/1.1 403", 0), 0u) << host << ": " << answer.substr(0, 60);
        EXPECT_EQ(bodyOf(answer), "") << host;
        EXPECT_EQ(pressesLogged(), before) << host;
        // Nor does such a page read the show's pages and buttons.
        EXPECT_EQ(ask("/CGI/GETDATA.ASP", host).rfind("HTTP/1.1 403", 0), 0u) << host;
    }
    EXPECT_NE(readFileBytes(ctx.appLog()).find("Web request refused: Host names no address of this machine"),
              std::string::npos);
    // The files of the remote's pages are served under any name.
    EXPECT_EQ(ask("/", "evil.example" + p).rfind("HTTP/1.1 200", 0), 0u);

    // This machine by address or as localhost, and the names zel.ini allows.
    std::vector<std::string> own = {"127.0.0.1" + p, "localhost" + p, "LocalHost", "[::1]" + p,
                                    "brillor.lan" + p, "BRILLOR.LAN",    "desk.example" + p,
                                    machine + p, machine + ".local" + p, shouted + ".LOCAL" + p,
                                    shouted, machine + "." + p, machine + ".local." + p};
    // An address of this machine on the LAN, as a phone reaches it.
    if (const std::string lan = bridge.getIP(); !lan.empty() && lan != "127.0.0.1")
        own.push_back(lan + p);
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            own.push_back(a.toString().toStdString() + p);
    for (const std::string& host : own) {
        const std::size_t before = pressesLogged();
        const std::string answer = ask(press, host);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << host << ": " << answer.substr(0, 60);
        EXPECT_EQ(pressesLogged(), before + 1) << host;
    }
    bridge.StopServer();
}

// Pipelining clients on every place: 128 connections from 8 addresses, each asking for the
// remote's data 150 times in one write and opened again as soon as the server closes it.
// The main thread answers them a pass at a time with the output tick running between, and
// a phone's requests meanwhile are answered.
TEST_F(WebRemoteAppTest, APipeliningFloodNeitherHoldsTheOutputTickNorKeepsAPhoneOut)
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

    std::string burst;
    for (int i = 0; i < 150; ++i)
        burst += "GET /CGI/GETDATA.ASP HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::atomic<long> floodAnswers{0};
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        std::vector<int> fds(128, -1);
        std::vector<std::string> tails(fds.size());
        // It ends by itself too: a main thread that never came back to the test would not end it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (flooding && std::chrono::steady_clock::now() < end) {
            for (std::size_t k = 0; k < fds.size() && flooding; ++k) {
                if (fds[k] < 0) {
                    fds[k] = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                    sockaddr_in from{}, to{};
                    from.sin_family = to.sin_family = AF_INET;
                    inet_pton(AF_INET, ("127.0.0." + std::to_string(41 + k / 16)).c_str(), &from.sin_addr);
                    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
                    to.sin_port = htons(static_cast<uint16_t>(port));
                    ::bind(fds[k], reinterpret_cast<sockaddr*>(&from), sizeof from);
                    ::connect(fds[k], reinterpret_cast<sockaddr*>(&to), sizeof to);
                    pollfd w{fds[k], POLLOUT, 0};
                    if (::poll(&w, 1, 100) > 0 && (w.revents & POLLOUT))
                        ::send(fds[k], burst.data(), burst.size(), MSG_NOSIGNAL);
                    tails[k].clear();
                    continue;
                }
                char buffer[65536];
                ssize_t n = 0;
                while ((n = ::recv(fds[k], buffer, sizeof buffer, 0)) > 0) {
                    tails[k].append(buffer, static_cast<std::size_t>(n));
                    floodAnswers += static_cast<long>(occurrences(tails[k], "HTTP/1.1 "));
                    tails[k].erase(0, tails[k].size() > 8 ? tails[k].size() - 8 : 0);
                }
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                    ::close(fds[k]);
                    fds[k] = -1;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (const int fd : fds)
            if (fd >= 0)
                ::close(fd);
    });
    // The flood's answers so far, at every output tick.
    std::vector<long> atTicks;
    Subscription ticked = app->window().outputTicked.subscribe([&] { atTicks.push_back(floodAnswers.load()); });
    QTest::qWait(1500);
    std::vector<std::string> phone;
    for (int i = 0; i < 12; ++i) {
        phone.push_back(httpGet(port, "/CGI/GETDATA.ASP").substr(0, 12));
        QTest::qWait(250);
    }
    flooding = false;
    flood.join();
    ticked = {};
    for (std::size_t i = 0; i < phone.size(); ++i)
        EXPECT_EQ(phone[i], "HTTP/1.1 200") << "the phone's request " << i;
    // The flood was answered while the output ticked: no stretch between two ticks holds
    // a tenth of it.
    ASSERT_GE(atTicks.size(), 2u);
    const long total = atTicks.back() - atTicks.front();
    long most = 0;
    for (std::size_t i = 1; i < atTicks.size(); ++i)
        most = std::max(most, atTicks[i] - atTicks[i - 1]);
    EXPECT_GT(total, 128) << "the flood was hardly answered";
    EXPECT_LT(most, total / 10) << most << " of " << total << " flood answers came between two output ticks";
    bridge.StopServer();
}

// The remote on 127.0.0.1 at a free port; its port.
int32_t remoteOn(BrillorApp& app)
{
    Context& ctx = app.context();
    const int32_t port = freeLowPort();
    ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
    ctx.settings.setText("Webserver", "Enabled", "True");
    ctx.settings.setText("Webserver", "Port", std::to_string(port));
    app.webRemote().bridge().updateWebInterface();
    return app.webRemote().bridge().getPort() == port ? port : 0;
}

// What floods the remote: clients that always wait for a place besides the ones that hold
// every place.
enum class Flood { SendNothing, HeadByteEvery4s, HeadLineGrowing, Pipelining };

struct Flooding {
    std::vector<std::unique_ptr<SlowClients>> slow;
    std::unique_ptr<PipeliningClients> pipelining;
    // 80 connections from five addresses, or 128 pipelining ones from eight.
    Flooding(Flood flood, int32_t port)
    {
        if (flood == Flood::Pipelining) {
            std::string burst;
            for (int i = 0; i < 150; ++i)
                burst += "GET /CGI/GETDATA.ASP HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            pipelining = std::make_unique<PipeliningClients>(port, 128, burst);
            return;
        }
        const std::string opening = flood == Flood::SendNothing       ? ""
                                    : flood == Flood::HeadByteEvery4s ? "G"
                                                                      : "GET /CGI/GETDATA.ASP HTTP/1.1\r\nX-Long: ";
        const std::string trickle = flood == Flood::SendNothing       ? ""
                                    : flood == Flood::HeadByteEvery4s ? "ET /CGI/GETDATA.ASP HTTP/1.1\r\nX-Slow: "
                                                                      : "a";
        const int every = flood == Flood::HeadLineGrowing ? 20 : 4000;
        for (int t = 0; t < 5; ++t)
            slow.push_back(std::make_unique<SlowClients>(
                port, 16, [opening](std::size_t) { return opening; }, trickle, SlowClients::Pace{5, every}, 10 + t));
    }
    void stop()
    {
        slow.clear();
        pipelining.reset();
    }
};

const char* floodName(Flood flood)
{
    switch (flood) {
    case Flood::SendNothing: return "connections that send nothing";
    case Flood::HeadByteEvery4s: return "a head byte every 4 s";
    case Flood::HeadLineGrowing: return "a head line that grows a byte every 20 ms";
    case Flood::Pipelining: return "128 pipelining clients";
    }
    return "";
}

// A phone on a slow link presses Colour Chase eight times, each press on a new connection
// whose head comes in three pieces, the last 0.9 s after the first, while a flood holds every
// place of the remote and more of it waits for one. Each press is taken: answered, logged,
// and the chase goes on and off in turn.
TEST_F(WebRemoteAppTest, APhonesPressWhoseHeadComesInPiecesIsTakenUnderAFlood)
{
    Context& ctx = app->context();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    const int32_t port = remoteOn(*app);
    ASSERT_GT(port, 0) << readFileBytes(ctx.appLog());
    const std::string press = "GET /CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1&ButtonAction=click HTTP/1.1\r\n"
                              "Host: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    auto pressesLogged = [&] { return occurrences(readFileBytes(ctx.appLog()), "Web press: page 1 button 1"); };
    for (const Flood flood : {Flood::SendNothing, Flood::HeadByteEvery4s, Flood::Pipelining}) {
        SCOPED_TRACE(floodName(flood));
        bool on = isOnIn(bodyOf(httpGet(port, "/CGI/GETDATA.ASP")), "Colour Chase") == "true";
        const std::size_t logged = pressesLogged();
        Flooding flooding(flood, port);
        // Let the flood take every place first.
        QTest::qWait(1500);
        // Each press as answered: each turns the chase the other way.
        std::vector<std::string> seen, wanted;
        for (int i = 0; i < 8; ++i) {
            const std::string answer =
                sentInPieces("127.0.0.2", port, press, 3, 900, 8000, [](int ms) { QTest::qWait(ms); });
            seen.push_back(answer.substr(0, 12) + ", Colour Chase on: " + isOnIn(bodyOf(answer), "Colour Chase"));
            on = !on;
            wanted.push_back(std::string("HTTP/1.1 200, Colour Chase on: ") + (on ? "true" : "false"));
        }
        flooding.stop();
        EXPECT_EQ(seen, wanted);
        EXPECT_EQ(pressesLogged(), logged + 8);
    }
    app->webRemote().bridge().StopServer();
}

// Beside the heads in pieces that keep their places: a flood of heads that trickle or grow
// from five addresses still gives way at once. The remote's data, asked for whole 16 times,
// is served within 1 s each time, and none of the flood reaches the handler.
TEST_F(WebRemoteAppTest, TheRemotesDataIsServedAtOnceUnderAFloodOfHeadsThatTrickle)
{
    Context& ctx = app->context();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    const int32_t port = remoteOn(*app);
    ASSERT_GT(port, 0) << readFileBytes(ctx.appLog());
    for (const Flood flood : {Flood::HeadByteEvery4s, Flood::HeadLineGrowing}) {
        SCOPED_TRACE(floodName(flood));
        Flooding flooding(flood, port);
        QTest::qWait(1500);
        std::vector<std::string> slow;
        for (int i = 0; i < 16; ++i) {
            QElapsedTimer clock;
            clock.start();
            const std::string answer = httpGet(port, "/CGI/GETDATA.ASP");
            if (answer.rfind("HTTP/1.1 200", 0) != 0 || clock.elapsed() >= 1000)
                slow.push_back(std::to_string(i) + ": " + answer.substr(0, 12) + " after " +
                               std::to_string(clock.elapsed()) + " ms");
            QTest::qWait(250);
        }
        flooding.stop();
        EXPECT_TRUE(slow.empty()) << ::testing::PrintToString(slow);
    }
    app->webRemote().bridge().StopServer();
}

} // namespace
} // namespace brillor::test
