// The web remote in the running program: switched on in Preferences on a port the test
// chose (bound to 127.0.0.1), it serves the shipped pages, presses the demo's buttons and
// keeps requests inside the Web folder; the buttons' states it serves are the running ones,
// after a rebuild and after CLEAR ALL too, and they follow presses made elsewhere, page
// changes and playbacks that stop without a press; a page of another site cannot press them.
#include "../app/TestApp.h"
#include "LoopbackHttp.h"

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
#include <QLineEdit>
#include <QTest>
#include <gmock/gmock.h>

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

} // namespace
} // namespace brillor::test
