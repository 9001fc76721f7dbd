// The Groups and LIVE! tabs in the running program on the demo show: the "Pars" group
// button selects the four pars and turns yellow, the command line waits for a group number;
// with the colour chase loaded and live mode on a colour preset makes one live button,
// whose press clears and hides that playback; the Tools menu's colour window; the smoke
// names.
#include "../app/TestApp.h"

#include "app/PaletteTabsWiring.h"
#include "app/PaletteWindowWiring.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/Colorpick.h"
#include "ui/palettes/PresetButtonView.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/patch/StageViewWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace brillor::test {
namespace {

// Presses preset buttons and menu items in the running program and checks what they do to the
// stage's selection, the live playbacks and the DMX levels. The palette window shares one
// controller between its tabs, and the clicked tab decides what that controller's buttons mean.
// Button 0 is the tab's own control, such as the live switch, and the entries follow from 1. The
// colour tests select fixtures on the stage before they open the colour window, because the picks
// are written to the fixture the stage names.
class GroupsLiveAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->topBar().programmingMode();
        ASSERT_NE(window(), nullptr);
    }
    frmPalettes* window() { return app->paletteWindow().window(); }
    PaletteController& model() { return window()->model(); }
    // Searches the entries by caption and passes over button 0, which is not an entry. That leaves
    // 0 free to mean that no button has the caption.
    int32_t buttonCaptioned(const std::string& caption)
    {
        for (const auto& [i, b] : model().buttons())
            if (i > 0 && b.caption == caption)
                return i;
        return 0;
    }
};

TEST_F(GroupsLiveAppTest, TheParsGroupButtonSelectsTheFourParsAndTurnsYellow)
{
    window()->tabButton(PaletteTabButton::Groups)->click();
    EXPECT_EQ(model().activePaletteType(), "Groups");
    const int32_t pars = buttonCaptioned("Pars");
    ASSERT_EQ(pars, 1);
    EXPECT_EQ(buttonCaptioned("Dimmers"), 2);
    ASSERT_NE(app->stageWindow(), nullptr);
    // Opening the tab is enough to start the command: the word is there before a button is
    // pressed.
    EXPECT_EQ(app->stageWindow()->commandLine()->text(), QStringLiteral("group"));

    PresetButtonView* button = window()->presetButton(pars);
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    // Fixtures 1 to 9 are all checked, so a group that selects too much fails as well: 4 and 9
    // must stay unselected while 5 to 8 are selected.
    for (int32_t f = 1; f <= 9; ++f)
        EXPECT_EQ(app->stage().isSelected(f), f >= 5 && f <= 8) << f;
    EXPECT_EQ(model().buttons().at(pars).borderColour, kOutlineYellow);
    // The neighbouring group keeps its grey outline, which shows that the yellow marks the pressed
    // group alone.
    EXPECT_EQ(model().buttons().at(2).borderColour, kOutlineGrey);
    // The group names are the show's: the tab changed none.
    EXPECT_EQ(app->context().show.extras.groupNames[1], "Pars");
}

TEST_F(GroupsLiveAppTest, AColourPresetInLiveModeMakesOneLiveButtonWhosePressHidesIt)
{
    ASSERT_NE(app->windows().open("palette-live"), nullptr);
    EXPECT_TRUE(model().isTabActive(PaletteTabButton::Live));
    EXPECT_TRUE(app->paletteTabs().live().liveMode());
    ASSERT_EQ(model().buttons().size(), 2U) << "the switch and one live playback";
    EXPECT_EQ(model().buttons().at(0).caption, "LIVE ON");
    // The list of live playbacks counts from 0 while the buttons count from 1, so this entry
    // belongs to button 1. The number and the window are fetched before the press, because the
    // press takes the entry off the tab.
    const int32_t playback = app->paletteTabs().live().shown().at(0).myPlaybackNumber;
    PlaybackWindow* live = app->context().playbackRegistry.first(playback);
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(live->iAmLivePlayback());
    ASSERT_TRUE(live->isVisible());

    PresetButtonView* button = window()->presetButton(1);
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    // Pressing the live button empties the playback as well as hiding it: no steps remain,
    // playback 1 is the current one and the switch is the one button left. The window object has
    // to outlive the press for these checks to read it.
    EXPECT_FALSE(live->isVisible());
    EXPECT_EQ(live->giveMeMaxStep(), 0);
    EXPECT_EQ(app->context().show.currentPlayback, 1);
    EXPECT_EQ(model().buttons().size(), 1U);
}

TEST_F(GroupsLiveAppTest, TheSwitchTurnsLiveModeOnAndOffForThePlaybackManager)
{
    window()->tabButton(PaletteTabButton::Live)->click();
    ASSERT_EQ(model().buttons().size(), 1U);
    PlaybackRegistry& registry = app->context().playbackRegistry;
    ASSERT_NE(registry.paletteLive.get(), nullptr);
    // The mode is read through the playback registry and not from the tab, so the test fails if
    // the switch changes its caption without telling the rest of the program.
    const auto liveMode = [&registry] { return registry.paletteLiveMode(); };
    EXPECT_FALSE(liveMode());
    // The press alone flips the mode; no release is sent. The mode runs from off to on and back to
    // off, with the caption following it.
    QTest::mousePress(window()->presetButton(0), Qt::LeftButton);
    EXPECT_TRUE(liveMode());
    EXPECT_EQ(model().buttons().at(0).caption, "LIVE ON");
    QTest::mousePress(window()->presetButton(0), Qt::LeftButton);
    EXPECT_FALSE(liveMode());
    EXPECT_EQ(model().buttons().at(0).caption, "LIVE OFF");
}

TEST_F(GroupsLiveAppTest, TheColourWindowFromTheToolsMenuWritesTheLastSelectedPar)
{
    // The menu entry is found by its object name, which therefore has to stay as it is even if the
    // shown text changes.
    QAction* item = app->window().findChild<QAction*>(QStringLiteral("toolsColorPallette"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Color Pallette"));
    clickEmptyStage(app->stage());
    app->stage().selectIcon(6, true);
    // The selection must be complete before the menu entry is triggered, since the window mixes
    // for the selected fixture.
    app->stage().Form_MouseUp(1, 0, 0, 0);
    item->trigger();
    Colorpick* w = app->paletteTabs().colourWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(app->paletteTabs().colour().colorPickMixKind, 1);
    // A drag from inside past the right edge picks at the edge: almost pure blue.
    QWidget* gradient = w->gradient();
    QTest::mousePress(gradient, Qt::LeftButton, {}, QPoint(1, 1));
    // Built by hand because the point lies 40 pixels outside the widget and the left button must
    // count as held during the move. The colour picked by the press at the opposite corner is
    // replaced by this one.
    QMouseEvent move(QEvent::MouseMove, QPointF(gradient->width() + 40, gradient->height() - 1),
                     QPointF(gradient->mapToGlobal(QPoint(gradient->width() + 40, gradient->height() - 1))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(gradient, &move);
    QTest::mouseRelease(gradient, Qt::LeftButton, {}, QPoint(gradient->width() - 1, gradient->height() - 1));
    // A drag that leaves the widget needs the mouse to stay with it; after the release nothing may
    // still hold the mouse, or later clicks would go astray.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    const ShowState& show = app->context().show;
    const int32_t start = show.fixtures[6].fixtureStartChannel;
    // The par's red, green and blue lie in three consecutive channels from its start channel. The
    // last pixel inside the edge gives 0, 3 and 255, and the window's blue text must agree with
    // the level.
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(start)], 0);
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(start + 1)], 3);
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(start + 2)], 255);
    EXPECT_EQ(w->blueText()->text(), QStringLiteral("255"));
    w->doneButton()->click();
    EXPECT_FALSE(w->isVisible());
    // The window can be opened again by its smoke name after Done has hidden it.
    EXPECT_NE(app->windows().open("colour-window"), nullptr);
}

// A par and the moving head selected together: the picks go into the fixture the stage
// names as selected last, so its own channels decide how the colour is mixed.
TEST_F(GroupsLiveAppTest, TheColourWindowMixesForTheFixtureItWritesInto)
{
    Context& ctx = app->context();
    clickEmptyStage(app->stage());
    app->stage().selectIcon(6, true);
    app->stage().selectIcon(9, true);
    app->stage().Form_MouseUp(1, 0, 0, 0);
    // Fixture 6 is the one named here although 9 was added after it. The checks below read fixture
    // 6, so the test stops if that choice ever changes.
    ASSERT_EQ(ctx.mainState.selectedFixture, 6);
    app->window().findChild<QAction*>(QStringLiteral("toolsColorPallette"))->trigger();
    Colorpick* w = app->paletteTabs().colourWindow();
    ASSERT_NE(w, nullptr);
    // The mix kind is the same as for a par selected alone, so the head in the selection has no
    // say in it.
    EXPECT_EQ(app->paletteTabs().colour().colorPickMixKind, 1);
    w->pickAt(100, 40); // red 255, green 144, blue 80
    // Offsets 0, 1 and 2 from the start channel are red, green and blue.
    const auto level = [&ctx](int32_t offset) {
        return ctx.show.dmxLevels[static_cast<std::size_t>(ctx.show.fixtures[6].fixtureStartChannel + offset)];
    };
    EXPECT_EQ(level(0), 255);
    EXPECT_EQ(level(1), 144);
    EXPECT_EQ(level(2), 80);
    EXPECT_EQ(w->redText()->text(), QStringLiteral("255"));
    w->doneButton()->click();
}

TEST_F(GroupsLiveAppTest, TheGroupsSmokeNameShowsTheParsChecked)
{
    ASSERT_NE(app->windows().open("palette-groups"), nullptr);
    EXPECT_TRUE(model().isTabActive(PaletteTabButton::Groups));
    // Button 1 is the "Pars" group, so the yellow outline shows that opening by name also pressed
    // it.
    EXPECT_EQ(model().buttons().at(1).borderColour, kOutlineYellow);
}

} // namespace
} // namespace brillor::test
