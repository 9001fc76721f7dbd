// The button pages' side of the web remote: starting from the settings, the model built
// from the page folders and the fixtures, state changes, and presses whose ids are checked
// before anything is touched.
#include "engine/remote/WebBridge.h"
#include "support/FakePressPort.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/IniFile.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace brillor::test {
namespace {

// Builds a small show on disk, puts the real ButtonPages and WebBridge on top of it, and fakes
// only the server, the stage and the host. Requests go straight into the bridge's handle through
// the rig's cgi, so no socket is opened. What the bridge does comes back as answer text, as the
// state of its model, and as entries in serverCalls, stageCalls, selected and logLines. Nothing is
// served before the settings enable the server and updateWebInterface has built the model, so most
// tests begin with those two calls.
struct FakeServer final : WebServerPort {
    std::vector<std::string>* calls;
    explicit FakeServer(std::vector<std::string>* c) : calls(c) {}
    int32_t port_ = 0;
    std::string start(int32_t port, const std::string& bind) override
    {
        calls->push_back("start " + std::to_string(port) + " " + bind);
        port_ = port;
        // An empty text stands for a start that worked; the bridge counts as running after it.
        return {};
    }
    void stop() override
    {
        calls->push_back("stop");
        port_ = 0;
    }
    int32_t port() const override { return port_; }
};

// The stage and the top bar as calls the rig sets; an unset one does nothing.
struct FakeWebStage final : WebStagePort {
    std::function<bool(int32_t)> isSelected_;
    std::function<void(int32_t)> selectAndHighlightFixture_;
    std::function<void()> getOutOfHighLightForPresetSave_;
    std::function<std::string()> currentFixtureLayer_;
    std::function<void(const std::string&)> changeFixtureLayer_;
    std::function<bool()> programingMode_;
    std::function<void()> cmdProgramingMode_Click_;

    // The check comes first because calling an empty std::function throws.
    bool isSelected(int32_t n) const override { return isSelected_ && isSelected_(n); }
    void selectAndHighlightFixture(int32_t n) override
    {
        if (selectAndHighlightFixture_)
            selectAndHighlightFixture_(n);
    }
    void getOutOfHighLightForPresetSave() override
    {
        if (getOutOfHighLightForPresetSave_)
            getOutOfHighLightForPresetSave_();
    }
    std::string currentFixtureLayer() const override
    {
        return currentFixtureLayer_ ? currentFixtureLayer_() : std::string();
    }
    void changeFixtureLayer(const std::string& view) override
    {
        if (changeFixtureLayer_)
            changeFixtureLayer_(view);
    }
    bool programingMode() const override { return programingMode_ && programingMode_(); }
    void cmdProgramingMode_Click() override
    {
        if (cmdProgramingMode_Click_)
            cmdProgramingMode_Click_();
    }
};

struct BridgeRig : WebHostPort {
    // Declared first because the members below take their paths from it, and so it also goes last,
    // after everything that uses the folder.
    TempDir dir;
    ZelIni settings{dir / "zel.ini"};
    ShowState show;
    ScriptedPrompter prompter;
    PlaybackRegistry registry{show, dir.path(), prompter};
    FakePressPort port;
    std::unique_ptr<ButtonPages> pages;
    FakeWebStage stage;
    // Must stay above the bridge: the servers keep a pointer to this list, and the list has to
    // outlive them.
    std::vector<std::string> serverCalls;
    std::unique_ptr<WebBridge> bridge;
    std::vector<std::string> logLines;
    std::set<int32_t> selected;
    std::vector<std::string> stageCalls;
    bool programming = false;
    std::string layer = "View 1";

    BridgeRig()
    {
        show.setCurrentConfiguration("Demo");
        const auto showFolder = dir / "Sequences" / "Demo";
        // Three buttons of two kinds on page 1. Ids follow this order, so A, B and C are 1, 2 and
        // 3, and 4 is the first id past the end.
        writeFileBytes(showFolder / "Page 1" / "A.ASQ", "x");
        writeFileBytes(showFolder / "Page 1" / "B.ASQ", "x");
        writeFileBytes(showFolder / "Page 1" / "C.MUL", "x");
        // An empty page still counts as a page: it is listed, and any button id on it is refused.
        std::filesystem::create_directories(showFolder / "Page 2");
        pages = std::make_unique<ButtonPages>(settings, nullptr, dir.path(), show, registry, prompter, port);
        pages->model.loadPageButtons();
        // The factory ignores the handler it is given, as no request comes in through the fake
        // server. Each server it makes writes to the same list, so stops and starts of different
        // servers stand in one order.
        bridge = std::make_unique<WebBridge>(settings, dir.path(), show, *pages, stage, *this, [this](WebHandler) {
            return std::make_unique<FakeServer>(&serverCalls);
        });
        FakeWebStage& s = stage;
        s.isSelected_ = [this](int32_t n) { return selected.count(n) > 0; };
        s.selectAndHighlightFixture_ = [this](int32_t n) {
            // A toggle in one step: erase returns 0 when the fixture was not selected, and only
            // then is it added.
            if (!selected.erase(n))
                selected.insert(n);
        };
        s.getOutOfHighLightForPresetSave_ = [this] { stageCalls.push_back("outOfHighlight"); };
        s.currentFixtureLayer_ = [this] { return layer; };
        s.changeFixtureLayer_ = [this](const std::string& v) {
            stageCalls.push_back("layer " + v);
            layer = v;
        };
        s.programingMode_ = [this] { return programming; };
        s.cmdProgramingMode_Click_ = [this] {
            stageCalls.push_back("programming");
            // Switches on and never off, so a bridge that pressed the button while already in
            // programming mode would be seen only by a second entry in stageCalls.
            programming = true;
        };
    }
    // Both settings are texts, so tests can also store values that are no number or no yes or no.
    void enable(const std::string& enabled = "True", const std::string& port = "8080")
    {
        settings.setText("Webserver", "Enabled", enabled);
        settings.setText("Webserver", "Port", port);
    }
    void addFixture(const std::string& name, int32_t start, const std::string& view = "")
    {
        // Fixtures count from 1. Place 0 is filled with an empty entry before the first one is
        // added, and fixtureCount leaves it out: two fixtures make three entries and a count of 2.
        if (show.fixtures.size() < 2)
            show.fixtures.resize(1);
        PlacedFixture f;
        f.fixtureNames = name;
        f.fixtureStartChannel = start;
        f.fixtureView = view;
        show.fixtures.push_back(f);
        show.fixtureCount = static_cast<int16_t>(show.fixtures.size() - 1);
    }
    std::string cgi(const std::string& target)
    {
        // The peer's address is always the same, so a test can look for it in the log.
        return bridge->handle("GET", target, "192.0.2.7", 0).body;
    }
    void log(const std::string& line) override { logLines.push_back(line); }
    std::string localAddress() const override { return "127.0.0.1"; }
    bool isAddressOfThisMachine(const std::string& address) const override
    {
        // Two addresses, so that names are tested on a machine with more than the loopback one.
        return address == "127.0.0.1" || address == "192.0.2.1";
    }
    std::string hostName() const override { return machineName; }
    std::string machineName = "Stage-PC";
};

// Builds the exact text of one button as the bridge writes it. The caption goes in as it is,
// without escaping, so a caption with quotes has to be spelled out by the test.
std::string button(const std::string& page, const std::string& id, const std::string& caption, bool on, int type)
{
    return "{sPageID: \"" + page + "\", sButtonID: \"" + id + "\", sCaption: \"" + caption +
           "\", bIsOn: " + (on ? "true" : "false") + ", bIsLocked: false, nButtonType: " + std::to_string(type) + "}";
}

TEST(WebBridgeTest, GetDataOfTwoPagesListsEveryPageAndTheButtonsOfTheFirst)
{
    BridgeRig rig;
    rig.enable();
    rig.bridge->updateWebInterface();
    // The whole text is compared, line ends and spaces included. The pages have their numbers as
    // ids, while "Fixture Focus" has its name and is listed even without fixtures.
    EXPECT_EQ(rig.cgi("/CGI/GETDATA.ASP"),
              "{  bSuccess: true, aPages: [\r\n"
              "{sID: \"1\", sName: \"Page 1\"},\r\n"
              "{sID: \"2\", sName: \"Page 2\"},\r\n"
              "{sID: \"Fixture Focus\", sName: \"Fixture Focus\"}\r\n"
              "], aButtons: [\r\n" +
                  button("1", "1", "A", false, 0) + ",\r\n" + button("1", "2", "B", false, 0) + ",\r\n" +
                  button("1", "3", "C", false, 1) + "\r\n], sPageTitle: \"Demo\" }");
}

TEST(WebBridgeTest, ButtonKindsNumberOnAcrossTheKinds)
{
    BridgeRig rig;
    const auto page = rig.dir / "Sequences" / "Demo" / "Page 2";
    // The names run against the order of the kinds: sorting by name alone would also give X, Y, Z,
    // so it is the type numbers 0, 2 and 3 that tie each id to its kind.
    writeFileBytes(page / "Z.ASC", "x");
    writeFileBytes(page / "Y.ATO", "x");
    writeFileBytes(page / "X.ASQ", "x");
    rig.enable();
    // The files were added after the rig had loaded its buttons, so the model must come from the
    // folders as they are now.
    rig.bridge->updateWebInterface();
    WebPageInfo* p = rig.bridge->model().Pages("2");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetJSButtonArray("2"),
              button("2", "1", "X", false, 0) + ",\r\n" + button("2", "2", "Y", false, 2) + ",\r\n" +
                  button("2", "3", "Z", false, 3));
}

TEST(WebBridgeTest, FixtureFocusCaptionsCountAddressesPerUniverse)
{
    // A universe has 512 channels, so 512 is still the last of universe 1 and 513 is channel 1 of
    // universe 2. The ten digits are the channel within its universe in binary: 3 gives
    // 0000000011.
    EXPECT_EQ(fixtureFocusCaption("Dim", 512), "Dim channel:512 U:1 1000000000");
    EXPECT_EQ(fixtureFocusCaption("Par", 513), "Par channel:1 U:2 0000000001");
    EXPECT_EQ(fixtureFocusCaption("Spot 1", 515), "Spot 1 channel:3 U:2 0000000011");

    BridgeRig rig;
    rig.addFixture("Dim", 512);
    // Quotes in a name have to be escaped, or they would end the caption early in the answer.
    rig.addFixture("Spot \"1\"", 515, "Wash");
    // Selection is what makes a fixture's button "on"; the number is the fixture's place, counted
    // from 1.
    rig.selected = {2};
    rig.enable();
    rig.bridge->updateWebInterface();
    WebPageInfo* focus = rig.bridge->model().Pages("Fixture Focus");
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetJSButtonArray("Fixture Focus"),
              button("Fixture Focus", "1", "Dim channel:512 U:1 1000000000", false, 0) + ",\r\n" +
                  "{sPageID: \"Fixture Focus\", sButtonID: \"2\", sCaption: \"Spot \\\"1\\\" channel:3 U:2 "
                  "0000000011\", bIsOn: true, bIsLocked: false, nButtonType: 0}");
}

TEST(WebBridgeTest, TheServerStartsOnlyWhenEnabledWithAPort)
{
    struct Case {
        const char* enabled;
        const char* port;
        std::vector<std::string> calls;
    };
    // "True" and "1" enable, "abc" counts as no. A port that is no number, or lies above 65535,
    // prevents the start just as a disabled server does. The blank after the port in the expected
    // text is the empty Bind setting.
    const Case cases[] = {
        {"False", "8080", {}},
        {"abc", "8080", {}},
        {"True", "8080", {"start 8080 "}},
        {"1", "9001", {"start 9001 "}},
        {"0", "9001", {}},
        {"True", "http", {}},
        {"True", "70000", {}},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so no server or model is left over from the one before.
        BridgeRig rig;
        rig.enable(c.enabled, c.port);
        rig.bridge->updateWebInterface();
        EXPECT_EQ(rig.serverCalls, c.calls) << c.enabled << " " << c.port;
        EXPECT_EQ(rig.bridge->running(), !c.calls.empty());
        // Disabled, the model stays as it was: empty.
        if (c.calls.empty()) {
            EXPECT_EQ(rig.bridge->model().pageCount(), 0u);
        }
    }
    // The Bind setting reaches the server; a second start stops the first.
    BridgeRig rig;
    rig.enable();
    rig.settings.setText("Webserver", "Bind", "127.0.0.1");
    // Filled in by StartServer: it goes in as 0 and comes back as the port from the settings.
    int32_t port = 0;
    rig.bridge->StartServer(port);
    EXPECT_EQ(port, 8080);
    EXPECT_EQ(rig.bridge->getIP(), "127.0.0.1");
    rig.bridge->StartServer(port);
    // The old server stops before the new one starts; the other way round, both would want the
    // same port.
    EXPECT_EQ(rig.serverCalls, (std::vector<std::string>{"start 8080 127.0.0.1", "stop", "start 8080 127.0.0.1"}));
    rig.bridge->StopServer();
    // Port 0 and an empty address are how the bridge says that no server runs.
    EXPECT_EQ(rig.bridge->getPort(), 0);
    EXPECT_EQ(rig.bridge->getIP(), "");
}

// The names a press is taken under: the machine's addresses (the rig's are 127.0.0.1 and
// 192.0.2.1), localhost, its host name, the Bind address and the Allowed Hosts, as they
// were at the start.
TEST(WebBridgeTest, PressesAreTakenUnderTheMachinesAddressesNamesBindAndTheAllowedHosts)
{
    struct Case {
        const char* hostName;
        const char* bind;
        const char* allowed;
        std::vector<std::string> taken, refused;
    };
    // Names match without regard to case and as a whole, so the refused lists hold names that
    // merely begin or end like a taken one. In the allowed list, blanks around a name, a port
    // behind it and the brackets of an IPv6 address are removed, and the empty entry between two
    // commas adds no name. An empty host name must not produce a bare ".local", and a Bind that
    // means every address is no name to be called by.
    const Case cases[] = {
        {"Stage-PC", "", "", {"127.0.0.1", "192.0.2.1", "localhost", "stage-pc", "stage-pc.local"},
         {"evil.example", "192.0.2.2", "brillor.lan", "", "stage-pc.evil.example", "stage-pc.local.evil", "stage"}},
        {"", "192.0.2.9", " Desk.Example , ,remote.lan:8080,[fd00::7]",
         {"192.0.2.9", "desk.example", "remote.lan", "fd00::7", "localhost"},
         {"desk.example.evil", "remote", "0.0.0.0", ".local", "local"}},
        {"", "0.0.0.0", "", {"192.0.2.1"}, {"0.0.0.0"}},
        // A host name with its domain: the whole name, and its first label as the local
        // link announces it.
        {"desk.venue.example.", "", "", {"desk.venue.example", "desk", "desk.local"},
         {"venue.example", "desk.venue.example.local", "venue.local"}},
    };
    for (const Case& c : cases) {
        BridgeRig rig;
        // Host name, Bind and allowed hosts are all set before the start, because that is when the
        // names are gathered.
        rig.machineName = c.hostName;
        rig.enable();
        rig.settings.setText("Webserver", "Bind", c.bind);
        rig.settings.setText("Webserver", "Allowed Hosts", c.allowed);
        int32_t port = 0;
        rig.bridge->StartServer(port);
        // Read at the start: a later edit waits for the next one.
        rig.settings.setText("Webserver", "Allowed Hosts", "later.example");
        for (const std::string& name : c.taken)
            EXPECT_TRUE(rig.bridge->answersToHost(name)) << c.hostName << " | " << c.bind << " | " << c.allowed << ": " << name;
        for (const std::string& name : c.refused)
            EXPECT_FALSE(rig.bridge->answersToHost(name)) << c.hostName << " | " << c.bind << " | " << c.allowed << ": " << name;
        EXPECT_FALSE(rig.bridge->answersToHost("later.example"));
    }
}

TEST(WebBridgeTest, StatesReachTheModelAndARebuildClearsThem)
{
    BridgeRig rig;
    rig.enable();
    rig.bridge->updateWebInterface();
    WebButtonInfo* b = rig.bridge->model().Pages("1")->Buttons("2");
    ASSERT_NE(b, nullptr);
    struct Step {
        const char* state;
        bool on;
    };
    // A state counts as on by its exact lower-case text, alone or behind "multi", "timeline" or
    // "auto". "On" with a capital and the empty text are off. The values alternate, so a call that
    // changed nothing would be noticed.
    const Step steps[] = {{"on", true},        {"off", false},        {"multi on", true}, {"auto off", false},
                          {"timeline on", true}, {"On", false},        {"auto on", true},  {"", false}};
    for (const Step& s : steps) {
        // The button's id comes first and the page's second, the reverse of the order in a
        // request.
        rig.bridge->setWebButtonState("2", "1", s.state);
        EXPECT_EQ(b->IsOn(), s.on) << s.state;
    }
    rig.bridge->setWebButtonState("2", "1", "on");
    rig.bridge->setWebButtonState("9", "1", "on"); // no such button: ignored
    rig.bridge->setWebButtonState("1", "7", "on"); // no such page: ignored
    rig.bridge->updateWebInterface();
    // The button is looked up afresh, because the pointer from before the rebuild may no longer
    // belong to the model.
    EXPECT_FALSE(rig.bridge->model().Pages("1")->Buttons("2")->IsOn());
}

TEST(WebBridgeTest, IdsOutsideThePagesButtonsAndFixturesTouchNothing)
{
    BridgeRig rig;
    rig.addFixture("Dim", 1);
    rig.enable();
    rig.bridge->updateWebInterface();
    // A press on a button page could switch the shown page, so the page is remembered to prove
    // that a refused one does not.
    const int32_t shownPage = rig.pages->model.currentPageIndex;
    // Ids just below and just above the range, a button on the empty page, ids that are no whole
    // numbers, a missing page, and fixture ids around the only fixture. "+" in a query stands for
    // a blank, so those two do reach the page "Fixture Focus" and fail on the button alone.
    const std::string refused[] = {
        "PageID=0&ButtonID=1",   "PageID=3&ButtonID=1", "PageID=1&ButtonID=0", "PageID=1&ButtonID=4",
        "PageID=2&ButtonID=1",   "PageID=x&ButtonID=1", "PageID=1&ButtonID=1.5", "ButtonID=1",
        "PageID=-1&ButtonID=1",  "PageID=Fixture+Focus&ButtonID=2", "PageID=Fixture+Focus&ButtonID=0",
    };
    for (const std::string& q : refused) {
        const std::string body = rig.cgi("/CGI/BUTTONCLICK.ASP?" + q);
        // rfind with start 0 finds the text only at the very beginning, so this checks how the
        // answer starts whatever the error message says.
        EXPECT_EQ(body.rfind("{ bSuccess: false, sErrorMsg: ", 0), 0u) << q << ": " << body;
    }
    EXPECT_EQ(rig.pages->model.currentPageIndex, shownPage);
    EXPECT_TRUE(rig.prompter.asked.empty());
    EXPECT_TRUE(rig.stageCalls.empty());
    EXPECT_TRUE(rig.selected.empty());
    // Each press is logged with the peer that sent it.
    ASSERT_FALSE(rig.logLines.empty());
    // The last refused press is enough to look at: even a press that touches nothing leaves a line
    // naming its sender.
    EXPECT_NE(rig.logLines.back().find("192.0.2.7"), std::string::npos);
}

TEST(WebBridgeTest, FixtureFocusTogglesTheSelectionInProgrammingMode)
{
    BridgeRig rig;
    rig.addFixture("Dim", 1);
    rig.addFixture("Head", 20, "Spots");
    rig.enable();
    rig.bridge->updateWebInterface();
    // "%20" is the other way to write the blank in the page's id. The extra ButtonAction does not
    // get in the way of the press.
    const std::string first = rig.cgi("/CGI/BUTTONCLICK.ASP?PageID=Fixture%20Focus&ButtonID=2&ButtonAction=x");
    // The answer already carries the state after the press, so the button shows as on; 20 in ten
    // binary digits is 0000010100.
    EXPECT_NE(first.find("sButtonID: \"2\", sCaption: \"Head channel:20 U:1 0000010100\", bIsOn: true"),
              std::string::npos)
        << first;
    // The order matters: programming mode is entered first, then the view changes from "View 1" to
    // the fixture's own, "Spots".
    EXPECT_EQ(rig.stageCalls, (std::vector<std::string>{"programming", "layer Spots"}));
    // The second press finds programming mode on and the view in place, so it only takes the
    // fixture out of the selection again.
    const std::string second = rig.cgi("/CGI/BUTTONCLICK.ASP?PageID=Fixture%20Focus&ButtonID=2");
    EXPECT_NE(second.find("0000010100\", bIsOn: false"), std::string::npos);
    EXPECT_TRUE(rig.selected.empty());
    EXPECT_TRUE(rig.programming);
}

} // namespace
} // namespace brillor::test
