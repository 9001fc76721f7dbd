// The web remote in the running program: switched on in Preferences on a port the test
// chose (bound to 127.0.0.1), it serves the shipped pages, presses the demo's buttons and
// keeps requests inside the Web folder; a page of another site cannot press them.
#include "../app/TestApp.h"
#include "LoopbackHttp.h"

#include "app/BrillorApp.h"
#include "app/PreferencesWindows.h"
#include "app/WebRemoteWiring.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/remote/WebBridge.h"
#include "engine/show/ZelIni.h"
#include "support/TempDir.h"
#include "ui/show/Options.h"

#include <QCheckBox>
#include <QLineEdit>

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
