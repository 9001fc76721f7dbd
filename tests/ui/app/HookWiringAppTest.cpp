// Calls that one area makes into a window of another, reached through the running program:
// the control wing's fixture keys move the stage's selection, its save key saves the open
// Save Sequence Button dialog, and the Advanced menu's Scheduler item opens it in playback
// mode under the sequence-button window.
#include "TestApp.h"

#include "app/ButtonPageWindows.h"
#include "app/SaveSequenceWindows.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/programmer/sequenceProperties.h"

#include <QMdiSubWindow>

#include <filesystem>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

class HookWiringApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->context().mainState.brillorControlWing = true;
        app->topBar().programmingMode();
    }
    // A press and release of a wing key (channel 1).
    void tap(int32_t note)
    {
        app->midiDispatch().dispatchMidiNote({note, 1, 127});
        app->midiDispatch().dispatchMidiNote({note, 1, 0});
    }
    // The fixture the wing's stepping has highlighted; 0 when none.
    int32_t wingFixture()
    {
        StageView& stage = app->stage();
        for (int32_t f = 1; f <= app->context().show.fixtureCount; ++f)
            if (stage.icon(f).isWingHighLight())
                return f;
        return 0;
    }
};

TEST_F(HookWiringApp, TheWingsFixtureKeysStepThroughTheStagesSelection)
{
    StageView& stage = app->stage();
    clickEmptyStage(stage);
    for (const int32_t f : {2, 5, 9})
        stage.selectIcon(f, true);
    stage.Form_MouseUp(1, 0, 0, 0);
    ASSERT_EQ(wingFixture(), 0);

    struct Step {
        int32_t note;
        int32_t highlighted;
    };
    // 96 next, 93 previous (not past the first); past the last selected fixture the
    // stepping ends and the selection is whole again.
    const std::vector<Step> steps{{96, 2}, {96, 5}, {93, 2}, {93, 2}, {96, 5}, {96, 9}, {96, 0}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        tap(steps[i].note);
        EXPECT_EQ(wingFixture(), steps[i].highlighted) << "step " << i << ", note " << steps[i].note;
    }
    for (const int32_t f : {2, 5, 9})
        EXPECT_TRUE(stage.isSelected(f)) << f;
}

// A playback with no sequence yet: the first press records the look and opens the dialog,
// the second names the button after the page's next number and saves it.
TEST_F(HookWiringApp, TheWingsSaveKeyNamesAndSavesTheDialogItOpened)
{
    app->context().show.currentPlayback = 1;
    ButtonPageModel& page = app->buttonPages().model;
    const int32_t buttons = page.currentPageButtonCount();

    tap(39);
    sequenceProperties* dialog = app->saveSequence().dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    tap(39);
    EXPECT_FALSE(dialog->isVisible()) << "saved and hidden";
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
    EXPECT_EQ(page.currentPageButtonCount(), buttons + 1);
    const std::string name = "Sequence  " + std::to_string(buttons + 1);
    EXPECT_TRUE(std::filesystem::exists(page.pageFolder(page.currentPage) / (name + ".ASQ"))) << name;
}

TEST_F(HookWiringApp, TheSchedulerItemSwitchesToPlaybackModeAndOpensUnderTheButtons)
{
    ASSERT_TRUE(app->topBar().programingMode);
    QWidget* scheduler = app->advancedMenu().schedulerclick_Click();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_FALSE(app->topBar().programingMode);
    const QMdiSubWindow* buttons = app->buttonPageWindows().frame();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->isVisible());
    EXPECT_EQ(scheduler->geometry().top(), buttons->geometry().top() + buttons->geometry().height());
}

} // namespace
} // namespace brillor::test
