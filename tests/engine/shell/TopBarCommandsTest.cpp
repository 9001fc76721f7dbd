/*
 * Presses the top bar's buttons and menu entries in code and checks what reaches the windows
 * around it. FakeTopBarPort passes each port call on to a replaceable function, and Bar fills a
 * part of those functions with recorders that append to one log, so the order of calls can be
 * compared as a list of strings. Prompts go to a ScriptedPrompter and are checked apart from the
 * log. Single functions or fields are swapped after a Bar is built to stage a cancelled save, a
 * missing website or a browser that fails.
 */
#include "engine/shell/TopBarCommands.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// The windows around the bar as calls the test sets; an unset one does nothing and its
// entry counts as not built.
struct Services {
    std::function<void()> closeProgram;
    std::function<void(TopBarPopup)> popup;
    std::function<void()> paletteColourTab, newShow, loadShow, saveShow, visualizer, backup, preferences;
    std::function<std::string()> showFile;
    std::function<void(const std::string&)> statusText;
    std::function<void()> grandBlackout;
    std::function<void(bool)> panelBlackoutLook;
    std::function<void()> clearAll, releasePage, addButtonGroup, resetPage, buttonMode, buttonWizard, masterPause;
    std::function<std::string()> buttonModeCaption;
    std::function<void()> patchFixture, editFixture, createProfile, feedback, credits, checkForUpdate;
    std::function<bool(const std::string&)> openUrl;
    std::function<std::string()> website, localHelp;
};

// Calling an empty std::function throws std::bad_function_call, so every forwarder here tests its
// function before the call. A new port method needs the same test, or each Bar that leaves it
// unset would throw.
class FakeTopBarPort final : public TopBarCommandPort {
public:
    Services s;

    void closeProgram() override { call(s.closeProgram); }
    void popup(TopBarPopup which) override
    {
        if (s.popup)
            s.popup(which);
    }
    void paletteColourTab() override { call(s.paletteColourTab); }
    void newShow() override { call(s.newShow); }
    void loadShow() override { call(s.loadShow); }
    void saveShow() override { call(s.saveShow); }
    void visualizer() override { call(s.visualizer); }
    void backup() override { call(s.backup); }
    void preferences() override { call(s.preferences); }
    std::string showFile() const override { return text(s.showFile); }
    void statusText(const std::string& t) override
    {
        if (s.statusText)
            s.statusText(t);
    }
    void grandBlackout() override { call(s.grandBlackout); }
    void panelBlackoutLook(bool on) override
    {
        if (s.panelBlackoutLook)
            s.panelBlackoutLook(on);
    }
    void clearAll() override { call(s.clearAll); }
    void releasePage() override { call(s.releasePage); }
    void addButtonGroup() override { call(s.addButtonGroup); }
    void resetPage() override { call(s.resetPage); }
    void buttonMode() override { call(s.buttonMode); }
    void buttonWizard() override { call(s.buttonWizard); }
    void masterPause() override { call(s.masterPause); }
    std::string buttonModeCaption() const override { return text(s.buttonModeCaption); }
    void patchFixture() override { call(s.patchFixture); }
    void editFixture() override { call(s.editFixture); }
    void createProfile() override { call(s.createProfile); }
    void feedback() override { call(s.feedback); }
    void credits() override { call(s.credits); }
    void checkForUpdate() override { call(s.checkForUpdate); }
    // Without a function the answer is false, the same as a browser that did not open, so a test
    // that expects success has to set openUrl.
    bool openUrl(const std::string& url) override { return s.openUrl && s.openUrl(url); }
    std::string website() const override { return text(s.website); }
    std::string localHelp() const override { return text(s.localHelp); }

private:
    static void call(const std::function<void()>& f)
    {
        if (f)
            f();
    }
    static std::string text(const std::function<std::string()>& f) { return f ? f() : std::string(); }
};

// Every service records its name in one log, so a test reads the order the bar called them.
struct Bar {
    // The recorders capture this, so a copied Bar would still write into the first one's log; each
    // test builds its own in place. They are installed in the constructor body, when the log and
    // the flags below already exist.
    Bar()
    {
        Services& s = port.s;
        // Only the pointer to the name is kept in the recorder, so pass string literals, which
        // live as long as the program.
        auto rec = [this](const char* name) { return [this, name] { log.push_back(name); }; };
        s.closeProgram = rec("closeProgram");
        s.popup = [this](TopBarPopup p) {
            // Whatever is neither Tools nor Patch is logged as Help; a further popup kind would
            // need its own branch to be told apart.
            log.push_back(p == TopBarPopup::Tools ? "popup Tools" : p == TopBarPopup::Patch ? "popup Patch" : "popup Help");
        };
        s.paletteColourTab = rec("colourTab");
        s.newShow = rec("clearall");
        s.loadShow = rec("load");
        s.saveShow = rec("save");
        s.visualizer = rec("3D");
        s.backup = rec("backup");
        s.preferences = rec("preferences");
        // The field is read at the time of the call, so a test can change showFile after the Bar
        // is built.
        s.showFile = [this] { return showFile; };
        s.statusText = [this](const std::string& t) { log.push_back("status " + t); };
        // The grand blackout is a toggle without an argument, so the fake flips its flag, while
        // the panel look below is told the state it should have. Neither an extra nor a lost
        // toggle would go unnoticed in the flag.
        s.grandBlackout = [this] {
            grand = !grand;
            log.push_back("grand");
        };
        s.panelBlackoutLook = [this](bool on) { panelOn = on; };
    }
    ScriptedPrompter prompter;
    FakeTopBarPort port;
    // Takes the prompter and the port, so both must stay declared above it; members are built in
    // order of declaration.
    TopBarCommands commands{prompter, ProgramVersion{4, 6, 2}, port};
    std::vector<std::string> log;
    std::string showFile = "/home/op/Configurations/Demo.ACF";
    bool grand = false;
    bool panelOn = false;
};

TEST(TopBarCommandsTest, EachCommandButtonCallsItsWindowsInOrder)
{
    // The folder and the extension are dropped from the show file:
    // /home/op/Configurations/Demo.ACF becomes Demo.
    const std::string status = "status Version:4.6.2 || Show Name: Demo";
    struct Case {
        int index;
        std::vector<std::string> calls;
        std::string warning;
    };
    // Loading and clearing a show bring up the colour tab first, saving does not. The status text
    // comes after the load or save call, so that it names the show as it stands afterwards. Index
    // 10 calls nothing and asks nothing.
    const std::vector<Case> cases = {
        {0, {"closeProgram"}, ""},
        {1, {"popup Tools"}, ""},
        {2, {"colourTab", "clearall"}, ""},
        {3, {"colourTab", "load", status}, TopBarCommands::kLoadWarning},
        {4, {"save", status}, TopBarCommands::kSaveWarning},
        {5, {"popup Patch"}, ""},
        {6, {"3D"}, ""},
        {7, {"backup"}, ""},
        {8, {}, ""}, // a click: Settings answers the press only
        {9, {"popup Help"}, ""},
        {10, {}, ""},
    };
    for (const Case& c : cases) {
        // A new Bar for each case keeps the log and the prompts of one click apart from the next.
        Bar bar;
        bar.commands.cmdTop_Click(c.index);
        EXPECT_EQ(bar.log, c.calls) << "index " << c.index;
        if (c.warning.empty())
            EXPECT_TRUE(bar.prompter.asked.empty()) << "index " << c.index;
        else
            EXPECT_EQ(bar.prompter.messages(), std::vector<std::string>{c.warning}) << "index " << c.index;
    }
}

TEST(TopBarCommandsTest, StatusTextIsWrittenEvenWhenTheSaveWasCancelled)
{
    Bar bar;
    // The save dialog cancelled: the show keeps no file name.
    bar.port.s.saveShow = [] {};
    // The replaced saveShow logs nothing, so the status line stands alone in the log; with an
    // empty file name it ends right after "Show Name: ".
    bar.showFile.clear();
    bar.commands.cmdTop_Click(4);
    EXPECT_EQ(bar.log, std::vector<std::string>{"status Version:4.6.2 || Show Name: "});
}

TEST(TopBarCommandsTest, SettingsOpensOnTheLeftPressOnly)
{
    Bar bar;
    bar.commands.cmdTop_MouseDown(8, 2);
    bar.commands.cmdTop_MouseDown(8, 4);
    // A left press on another button, here Backup, does nothing either: that one answers the
    // click.
    bar.commands.cmdTop_MouseDown(7, 1);
    EXPECT_TRUE(bar.log.empty());
    bar.commands.cmdTop_MouseDown(8, 1);
    EXPECT_EQ(bar.log, std::vector<std::string>{"preferences"});
}

TEST(TopBarCommandsTest, BlackoutTwiceRestoresBothButtonsAndTheGrandBlackout)
{
    Bar bar;
    TopBarCommands& c = bar.commands;
    // The colour is checked before the first click, so the second click is shown to return to the
    // starting state and not merely to some other one.
    EXPECT_EQ(c.blackoutColour(), TopBarCommands::kBlackoutOff);
    c.cmdBlackOut_Click();
    EXPECT_EQ(c.blackoutColour(), TopBarCommands::kBlackoutOn);
    EXPECT_EQ(c.blackoutCaption(), "BLACKOUT");
    EXPECT_TRUE(bar.panelOn);
    EXPECT_TRUE(bar.grand);
    c.cmdBlackOut_Click();
    EXPECT_EQ(c.blackoutColour(), TopBarCommands::kBlackoutOff);
    EXPECT_EQ(c.blackoutCaption(), "");
    EXPECT_FALSE(bar.panelOn);
    EXPECT_FALSE(bar.grand);
}

TEST(TopBarCommandsTest, HelpEntriesOpenTheirAddressesAndReportAFailure)
{
    Bar bar;
    Services& s = bar.port.s;
    std::vector<std::string> opened;
    bool browserAnswers = true;
    // The address is recorded before the answer is given, so a failed attempt appears in the list
    // as well.
    s.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return browserAnswers;
    };
    // Captured by reference: filling it in later makes the Website entry available without a new
    // Bar.
    std::string site;
    s.website = [&] { return site; };
    s.localHelp = [] { return std::string("/prog/Brillor Help/help.htm"); };
    // No site configured: the entry is disabled and opens nothing.
    EXPECT_FALSE(bar.commands.available(HelpMenuEntry::Website));
    bar.commands.helpMenu(HelpMenuEntry::Website);
    EXPECT_TRUE(opened.empty());
    site = "https://brillor.example";
    EXPECT_TRUE(bar.commands.available(HelpMenuEntry::Website));
    bar.commands.helpMenu(HelpMenuEntry::Website);
    browserAnswers = false;
    bar.commands.helpMenu(HelpMenuEntry::LocalHelp);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://brillor.example", "/prog/Brillor Help/help.htm"}));
    // One message in all: the failed help page is reported with its path, while the disabled
    // Website entry and the successful opening stayed silent.
    EXPECT_EQ(bar.prompter.messages(), std::vector<std::string>{"Could not open /prog/Brillor Help/help.htm"});
    // Every other entry is always offered.
    for (HelpMenuEntry entry : {HelpMenuEntry::Feedback, HelpMenuEntry::LocalHelp, HelpMenuEntry::Credits,
                                HelpMenuEntry::CheckForUpdate})
        EXPECT_TRUE(bar.commands.available(entry));
}

TEST(TopBarCommandsTest, GroupButtonCaptionFollowsThePageWindow)
{
    Bar bar;
    int redraws = 0;
    const Subscription redrawn = bar.commands.changed.subscribe([&] { ++redraws; });
    EXPECT_EQ(bar.commands.groupButtonText(), "Group Buttons");
    bar.commands.setGroupButtonText("Click on Page");
    EXPECT_EQ(bar.commands.groupButtonText(), "Click on Page");
    // Setting the text announces one change; the reads before and after it announce none.
    EXPECT_EQ(redraws, 1);
}

} // namespace
} // namespace brillor::test
