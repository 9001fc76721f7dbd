// The sequence wizard's pages, the playback it takes, its fade slider and its media step,
// over a registry of fake playback windows.
#include "engine/mainwindow/PlaybackOperations.h"
#include "support/RegistryFixture.h"
#include "engine/programmer/WizardController.h"
#include "engine/show/MainState.h"

#include <gtest/gtest.h>

#include <set>

namespace brillor::test {
namespace {

// The stage's selection, the palette window and the windows the wizard hands over to, as
// the test sees them.
class Wizard : public RegistryFixture, private SequenceWizardPort, private PaletteWindowService {
protected:
    // Places three fixtures, each of its own type: fixture 1 has a pan channel, fixture 2 is
    // marked RGB and fixture 3 is neither. The selection tests name them by these numbers.
    // Numbering starts at 1, so slot 0 is not used.
    Wizard()
    {
        show.fixtures.resize(8);
        ClsFixture& head = show.fixtureTypeSlot(1);
        head.setChannel_prop(1, "pan");
        head.panChannel = 1;
        show.fixtureTypeSlot(2).rgbFixture = true;
        show.fixtureTypeSlot(3).Name = "Dimmer";
        for (int16_t f = 1; f <= 3; ++f)
            show.fixtures[static_cast<std::size_t>(f)].fixtureType = f;
        show.fixtureCount = 3;
    }
    // Builds and loads the controller on first use and returns the same one afterwards. After
    // wizard_.reset() the next call builds a new one that starts on page 0 again, which is how the
    // table tests get a clean wizard for each row.
    WizardController& wizard()
    {
        if (!wizard_) {
            wizard_ = std::make_unique<WizardController>(
                WizardServices{show, main, operations, prompter, *this, *this, "/home/op/brillor"});
            wizard_->load();
        }
        return *wizard_;
    }
    // Presses Next until the page is reached, and does nothing if the wizard is already there or
    // beyond. The loop relies on Next raising the page, so 8 is the highest useful target: there
    // Next becomes Save.
    void nextTo(int32_t page)
    {
        while (wizard().wizardPage < page)
            wizard().cmdNext_Click();
    }

    MainState main;
    PlaybackOperations operations{registry};
    std::set<int32_t> selected;
    // One log shared by several ports, so comparing the whole vector also checks the order of
    // calls across them. Opened tabs are kept apart in tabs.
    std::vector<std::string> calls;
    std::vector<PaletteTab> tabs;
    bool movementsActive = false;
    // Declared after main and operations, so it is destroyed before the objects it was built with.
    std::unique_ptr<WizardController> wizard_;

private:
    bool isSelected(int32_t f) const override { return selected.count(f) != 0; }
    void turnOnLights(bool force) override { calls.push_back(force ? "lights forced" : "lights"); }
    void showSaveSequenceButton(int32_t p) override { calls.push_back("save " + std::to_string(p)); }
    void setFlashButton() override { calls.push_back("flash"); }
    void unload() override { calls.push_back("unload"); }
    void stopMetronome() override {}
    void showPalettes() override {}
    void openTab(PaletteTab t) override { tabs.push_back(t); }
    bool movementsTabActive() const override { return movementsActive; }
    void setShapeSpeed(int32_t v) override { calls.push_back("speed " + std::to_string(v)); }
};

TEST_F(Wizard, PagesAndBack)
{
    startUp();
    WizardController& w = wizard();
    EXPECT_EQ(w.wizardPage, 0);
    EXPECT_EQ(w.instructions, WizardController::kWelcome);
    EXPECT_FALSE(w.wizardActive);
    w.cmdNext_Click(); // page 1 passes on to 2
    EXPECT_TRUE(w.wizardActive);
    EXPECT_EQ(w.wizardPage, 2);
    EXPECT_EQ(tabs.back(), PaletteTab::Groups);
    w.cmdNext_Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"lights"}));
    EXPECT_EQ(tabs.back(), PaletteTab::Faders);

    // Back does not always go one page down: from 4 it ends on 2, while from 5 and 6 it goes to
    // the page before.
    struct Step {
        int32_t from;
        int32_t endsOn;
        PaletteTab tab;
    } backs[] = {{3, 2, PaletteTab::Groups}, {4, 2, PaletteTab::Groups}, {5, 4, PaletteTab::Color},
                 {6, 5, PaletteTab::Gobo}};
    for (const Step& s : backs) {
        // Each row continues where the last one ended. Back on 4 ended on 2, for example, so the
        // row for 5 first presses Next three times.
        nextTo(s.from);
        ASSERT_EQ(w.wizardPage, s.from);
        w.cmdBack_Click();
        EXPECT_EQ(w.wizardPage, s.endsOn) << "Back on " << s.from;
        EXPECT_EQ(tabs.back(), s.tab) << "Back on " << s.from;
    }
    nextTo(6);
    EXPECT_TRUE(w.fadeControlsVisible);
    w.cmdBack_Click();
    EXPECT_FALSE(w.fadeControlsVisible) << "page 5 hides the fade controls";
}

// The three vectors run in parallel: entry i of each describes the same window. The field taken
// holds a playback number, not an index.
struct PickCase {
    const char* name;
    std::vector<int32_t> numbers; // of the windows in list order
    std::vector<bool> visible;
    std::vector<bool> running;
    int32_t taken;
    int32_t windowsAfter;
};

TEST_F(Wizard, TheFirstWindowThatDoesNotRun)
{
    // List order decides, not visibility or number. In the third row playback 1 runs, so hidden 2
    // is taken although 3 is visible. When all run, the new number is the highest plus one: 6 and
    // 3 give 7, not the free 4.
    const PickCase cases[] = {
        {"hidden idle playbacks", {1, 2, 3}, {false, false, false}, {false, false, false}, 1, 3},
        {"visible running skipped for a visible idle one", {1, 2, 3}, {true, true, true}, {true, false, false}, 2, 3},
        {"a hidden running playback is not taken", {1, 2, 3}, {false, false, true}, {true, false, false}, 2, 3},
        {"all running: a new hidden window", {1, 2, 3}, {true, false, true}, {true, true, true}, 4, 4},
        {"numbers out of order", {6, 3, 4}, {true, true, true}, {true, true, false}, 4, 3},
        {"all running: above every number in use", {6, 3}, {true, false}, {true, true}, 7, 3},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake windows and the registry are emptied together, so that windows.back() below is
        // the window just added.
        windows.clear();
        registry.releaseAll();
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            registry.clkAddPlaybackControl(c.numbers[i], false, false, false);
            windows.back()->visible = c.visible[i];
            windows.back()->running = c.running[i];
        }
        // Cleared after the windows are set up, so the clearsequence counts below cover the
        // wizard's work alone.
        log->clear();
        wizard_.reset();
        show.currentPlayback = 1;
        // A single Next is enough: page 1 picks the playback and passes on to page 2, and each of
        // them clears it once.
        wizard().cmdNext_Click();
        EXPECT_EQ(show.currentPlayback, c.taken);
        ASSERT_EQ(registry.DocumentCount(), c.windowsAfter);
        PlaybackWindow* taken = registry.first(c.taken);
        ASSERT_NE(taken, nullptr);
        EXPECT_FALSE(taken->getTimerStatus());
        EXPECT_EQ(std::count(log->begin(), log->end(), std::to_string(c.taken) + ":clearsequence"), 2)
            << "cleared by the pick and by page 2";
        // The count grows only when a window had to be added, and the added one is then the last
        // in the list.
        if (c.windowsAfter > static_cast<int32_t>(c.numbers.size())) {
            EXPECT_FALSE(windows.back()->visible);
        }
        // A running playback must be left alone, so no clearsequence entry may carry its number.
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            if (c.running[i]) {
                EXPECT_EQ(std::count(log->begin(), log->end(), std::to_string(c.numbers[i]) + ":clearsequence"), 0);
            }
        }
    }
}

TEST_F(Wizard, PageSevenByTheSelection)
{
    struct Case {
        std::set<int32_t> selection;
        // No value means that page 7 opens no tab of its own. That is the case for fixture 3
        // alone, which has neither pan/tilt nor RGB; the page then records a step instead.
        std::optional<PaletteTab> tab;
        int32_t steps;
    } cases[] = {{{1, 3}, PaletteTab::Movements, 0}, {{2, 3}, PaletteTab::Rgb, 0}, {{3}, std::nullopt, 1}};
    for (const Case& c : cases) {
        windows.clear();
        registry.releaseAll();
        startUp();
        wizard_.reset();
        tabs.clear();
        selected = c.selection;
        nextTo(6);
        // Copied before Next, to tell whether page 7 wrote its own instructions or kept those of
        // page 6.
        const std::string page6 = wizard().instructions;
        wizard().cmdNext_Click();
        EXPECT_EQ(wizard().wizardPage, 7);
        EXPECT_FALSE(wizard().fadeControlsVisible);
        EXPECT_EQ(at(1).steps, c.steps);
        if (c.tab) {
            EXPECT_EQ(tabs.back(), *c.tab);
            EXPECT_NE(wizard().instructions, page6);
        } else {
            EXPECT_EQ(tabs.back(), PaletteTab::Faders) << "no tab opened on page 7";
            EXPECT_EQ(wizard().instructions, page6);
        }
    }
}

TEST_F(Wizard, SelectionTestsTabCommandsAndFadeControls)
{
    // The two questions are independent: a selection of fixtures 1 and 2 answers yes to both.
    const struct {
        std::set<int32_t> selection;
        bool panTilt, rgb;
    } selections[] = {{{}, false, false}, {{1}, true, false}, {{2}, false, true}, {{3}, false, false},
                      {{1, 2}, true, true}};
    for (const auto& c : selections) {
        selected = c.selection;
        EXPECT_EQ(wizard().selectionHasPanTilt(), c.panTilt) << c.selection.size();
        EXPECT_EQ(wizard().selectionHasRgbFixture(), c.rgb) << c.selection.size();
    }
    // A fixture beyond the placed ones does not count.
    show.fixtureCount = 2;
    selected = {3};
    // Fixture 3 now has the pan type and is selected, so only the lowered fixture count keeps it
    // out.
    show.fixtures[3].fixtureType = 1;
    EXPECT_FALSE(wizard().selectionHasPanTilt());

    tabs.clear();
    wizard().cmdGroups_Click();
    wizard().cmdUser_Click();
    wizard().cmdColor_Click();
    wizard().cmdGobo_Click();
    wizard().cmdMovements_Click();
    wizard().cmdRGB_Click();
    EXPECT_EQ(tabs, (std::vector<PaletteTab>{PaletteTab::Groups, PaletteTab::Faders, PaletteTab::Color,
                                             PaletteTab::Gobo, PaletteTab::Movements, PaletteTab::Rgb}));

    wizard().showFadeControls();
    EXPECT_TRUE(wizard().fadeControlsVisible);
    wizard().hideFadeControls();
    EXPECT_FALSE(wizard().fadeControlsVisible);
}

TEST_F(Wizard, FadeSliderTexts)
{
    // The slider value times 0.6 gives milliseconds: 2500 becomes 1500 ms, shown as 1.50 seconds,
    // and 60000 / 1500 is 40 BPM. At 0 the label reads 60000BPM, as if the fade were 1 ms, so
    // there is no division by zero. The shape speed runs the other way, 100 minus value / 50: 2500
    // gives 50 and 5000 gives 0.
    struct Case {
        int32_t value;
        const char* seconds;
        const char* bpm;
        int32_t speed;
    } cases[] = {{2500, "1.50 Seconds", "40BPM", 50}, {5000, "3.00 Seconds", "20BPM", 0},
                 {0, "0.00 Seconds", "60000BPM", 100}, {1000, "0.60 Seconds", "100BPM", 80}};
    startUp();
    movementsActive = true;
    for (const Case& c : cases) {
        calls.clear();
        log->clear();
        wizard().sliderScroll(c.value);
        EXPECT_EQ(wizard().fadeTimeLabel, c.seconds);
        EXPECT_EQ(wizard().bpmLabel, c.bpm);
        EXPECT_EQ(calls, (std::vector<std::string>{"speed " + std::to_string(c.speed)}));
        // The playback receives the raw slider value, not the seconds shown in the label.
        EXPECT_EQ(*log, (std::vector<std::string>{"1:fadeSlider " + std::to_string(c.value)}));
    }
    movementsActive = false;
    calls.clear();
    wizard().sliderScroll(100);
    EXPECT_TRUE(calls.empty()) << "the shape speed follows only on the movements tab";
    wizard().sliderMouseDown();
    EXPECT_TRUE(main.mouseDownOnFade);
    wizard().sliderMouseUp();
    EXPECT_FALSE(main.mouseDownOnFade);
}

TEST_F(Wizard, MediaFileBecomesStepOnesCommand)
{
    startUp();
    nextTo(8);
    EXPECT_EQ(wizard().nextCaption, "Save");
    EXPECT_EQ(wizard().backCaption, "Retry");
    EXPECT_TRUE(wizard().mediaButtonsVisible);
    EXPECT_EQ(at(1).steps, 1) << "page 8 records a step into an empty playback";
    // Set back to zero so that the step counted at the end comes from the media command.
    at(1).steps = 0;

    // Cancel: an empty label, no step.
    wizard().cmdAddVideoFile_Click();
    EXPECT_TRUE(wizard().mediaLabelVisible);
    EXPECT_EQ(wizard().mediaFileName, "");
    EXPECT_TRUE(at(1).commands.empty());
    EXPECT_EQ(at(1).steps, 0);

    // A comma would shift the command's fields: refused.
    prompter.fileAnswers = {std::string("/home/op/media/intro, take 2.mp3")};
    wizard().cmdAddVideoFile_Click();
    EXPECT_EQ(wizard().mediaFileName, "/home/op/media/intro, take 2.mp3");
    EXPECT_TRUE(at(1).commands.empty());
    // The refused file still shows in the label, but the operator gets one message and no command
    // is stored.
    EXPECT_EQ(prompter.messages().size(), 1u);

    prompter.fileAnswers = {std::string("/home/op/media/intro.mp3")};
    wizard().cmdAddVideoFile_Click();
    // The command has four comma-separated fields with the path second. The refused name above
    // would have made five and pushed 100 out of its place.
    EXPECT_EQ(at(1).commands[1], "8,/home/op/media/intro.mp3,100,Auto Insert From Wizard");
    EXPECT_EQ(at(1).steps, 1);
    EXPECT_EQ(prompter.asked.back().text, WizardController::kMediaTitle);
}

TEST_F(Wizard, SaveOnlyFromTheResultPage)
{
    startUp();
    WizardController& w = wizard();
    w.recieveStateChange(9);
    EXPECT_TRUE(calls.empty()) << "page 9 without Save does nothing";

    nextTo(2);
    w.recieveStateChange(8); // the palette applied a shape
    EXPECT_TRUE(at(1).motionFade);
    w.cmdFadeScenes_Click();
    EXPECT_FALSE(at(1).motionFade) << "the first click switches motion fade off";
    EXPECT_FALSE(w.fadeScenesRed);
    w.cmdNext_Click();
    // Saving comes first, then the flash button, and unloading last. No lights entry appears,
    // because the state change left page 2 without the Next that turns them on.
    EXPECT_EQ(calls, (std::vector<std::string>{"save 1", "flash", "unload"}));
    EXPECT_EQ(w.wizardPage, 1);
    EXPECT_FALSE(w.fadeControlsVisible);
}

TEST_F(Wizard, RetryStartsAgainOnAFreshPlayback)
{
    startUp();
    WizardController& w = wizard();
    nextTo(8);
    w.cmdBack_Click();
    // Retry ends on page 2 because page 1 passes straight on, and the captions and controls
    // changed for page 8 must be back to normal.
    EXPECT_EQ(w.wizardPage, 2);
    EXPECT_EQ(w.nextCaption, "Next");
    EXPECT_EQ(w.backCaption, "Back");
    EXPECT_FALSE(w.mediaButtonsVisible);
    EXPECT_FALSE(w.fadeControlsVisible);
}

} // namespace
} // namespace brillor::test
