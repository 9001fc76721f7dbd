// Calls that one area makes into a window of another, reached through the running program:
// the control wing's fixture keys move the stage's selection, its save key saves the open
// Save Sequence Button dialog, and the Advanced menu's Scheduler item opens it in playback
// mode under the sequence-button window; the mouse wheel over the palette window's
// background turns the encoder wheel or slider the pointer last moved over; the Save
// Sequence Button dialog's preview takes the video output's picture for a media event.
#include "TestApp.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include "app/ButtonPageWindows.h"
#include "app/JoystickTabWiring.h"
#include "app/PaletteAdjustWiring.h"
#include "app/PaletteWindowWiring.h"
#include "app/PreferencesWindows.h"
#include "app/SaveSequenceWindows.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/palettes/EncoderWheels.h"
#include "engine/palettes/JoystickTab.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/EncoderWheelView.h"
#include "ui/palettes/JoystickTabView.h"
#include "ui/palettes/PresetButtonView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/programmer/SequencePreview.h"
#include "ui/programmer/sequenceProperties.h"
#include "ui/triggers/VideoOutputWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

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
    // Under the buttons' window, raised only as far as it takes to show whole in the work area.
    const QRect area(QPoint(), app->window().mdiArea()->viewport()->size());
    const QRect placed = scheduler->geometry();
    EXPECT_TRUE(area.contains(placed)) << placed.y() << "+" << placed.height() << " in " << area.height();
    // (placed in twips: a pixel either way)
    EXPECT_NEAR(placed.top(), std::min(buttons->geometry().bottom() + 1, area.bottom() + 1 - placed.height()), 1);
}

// The palette window with the demo's moving head alone on the Gobo tab. The pointer moves
// over a control, then away onto the window's background, where the wheel turns.
class PaletteWheelApp : public HookWiringApp {
protected:
    void SetUp() override
    {
        HookWiringApp::SetUp();
        ASSERT_NE(window(), nullptr);
        clickEmptyStage(app->stage());
        app->stage().selectIcon(9, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
        window()->tabButton(PaletteTabButton::Gobo)->click();
    }
    frmPalettes* window() { return app->paletteWindow().window(); }
    // The window's controls by name (encoder wheel i is "oneWheel<i>").
    template <class T>
    T* control(const char* name)
    {
        return window()->findChild<T*>(QString::fromLatin1(name));
    }
    EncoderWheels& wheels() { return app->paletteAdjust().wheels(); }
    static void moveOver(QWidget* control)
    {
        QMouseEvent enter(QEvent::Enter, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &enter);
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
    }
    // One notch at the window's bottom left corner, over none of the controls.
    void turn(int notches)
    {
        const QPointF at(2, window()->height() - 2);
        QWheelEvent e(at, window()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(window(), &e);
    }
    int32_t gobo()
    {
        const int32_t channel = returnAChannelNumberForAChannelName(app->context().show, "gobo", 9);
        EXPECT_GT(channel, 0);
        return app->context().show.dmxLevels[static_cast<std::size_t>(channel)];
    }
    void pressFirstPreset()
    {
        for (const auto& [i, b] : window()->model().buttons())
            if (i > 0 && b.shown) {
                QTest::mousePress(window()->presetButton(i), Qt::LeftButton);
                QTest::mouseRelease(window()->presetButton(i), Qt::LeftButton);
                return;
            }
        FAIL() << "no preset shown";
    }
};

TEST_F(PaletteWheelApp, TheWheelTurnsTheEncoderWheelThePointerLastMovedOver)
{
    auto* gobos = control<EncoderWheelView>("oneWheel0");
    ASSERT_NE(gobos, nullptr);
    ASSERT_TRUE(gobos->isVisibleTo(window()));
    ASSERT_EQ(wheels().channelName(0), "gobo");
    // Away from the ends, so that both directions step.
    wheels().setTag(0, "100");
    wheels().wingMove(0, false);
    ASSERT_EQ(gobo(), 100);
    moveOver(gobos);
    struct Notch {
        int notches;
        int32_t value;
    };
    for (const Notch& n : std::vector<Notch>{{1, 101}, {1, 102}, {-1, 101}}) {
        turn(n.notches);
        EXPECT_EQ(wheels().tag(0), std::to_string(n.value)) << n.notches;
        EXPECT_EQ(gobo(), n.value) << n.notches;
    }
    // The Joystick tab puts the wheels away: the turn finds nothing under the point.
    window()->tabButton(PaletteTabButton::Joystick)->click();
    ASSERT_FALSE(gobos->isVisibleTo(window()));
    turn(1);
    EXPECT_EQ(gobo(), 101);
    EXPECT_EQ(window()->model().caption(), "Form Scroll Up");
}

TEST_F(PaletteWheelApp, TheWheelStepsTheFineAdjustSliderAndAppliesIt)
{
    pressFirstPreset();
    auto* slider = control<QSlider>("vsldrAdjust");
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->isVisibleTo(window()));
    slider->setValue((slider->minimum() + slider->maximum()) / 2);
    const int32_t start = slider->value();
    moveOver(slider);
    turn(1);
    EXPECT_EQ(slider->value(), start + 1);
    EXPECT_EQ(gobo(), start + 1);
    turn(-1);
    turn(-1);
    EXPECT_EQ(slider->value(), start - 1);
    EXPECT_EQ(gobo(), start - 1);
    // The slider took the turn: the caption is left alone.
    EXPECT_EQ(window()->model().caption(), "Control Palette");
}

TEST_F(PaletteWheelApp, TheWheelStepsTheJoysticksShapeSizeSliders)
{
    window()->tabButton(PaletteTabButton::Joystick)->click();
    JoystickTabView* view = app->joystickTab().view();
    ASSERT_NE(view, nullptr);
    ShapeControls& shapes = app->joystickTab().model().shapes;
    for (QSlider* size : {view->sizeX(), view->sizeY()}) {
        ASSERT_TRUE(size->isVisibleTo(window())) << size->objectName().toStdString();
        const int start = size->value();
        moveOver(size);
        turn(-1);
        EXPECT_EQ(size->value(), start - 1) << size->objectName().toStdString();
        EXPECT_EQ(shapes.sizeX, start - 1) << size->objectName().toStdString();
        EXPECT_EQ(window()->model().caption(), "Control Palette");
    }
}

// A picture on the output's preset layer records a "Media" event on the current playback;
// the dialog then shows the output's picture as the preview's media part and ticks "Enable".
TEST_F(HookWiringApp, TheSaveDialogsPreviewTakesTheVideoOutputsPictureForAMediaEvent)
{
    app->context().show.currentPlayback = 1;
    ASSERT_NE(app->windows().open("video-output"), nullptr);
    VideoOutputWindow& video = app->preferences().videoOutput();
    ASSERT_FALSE(video.layers().layerFile(VideoLayers::kPreset).empty());
    sequenceProperties* dialog = app->saveSequence().open(1);
    ASSERT_NE(dialog, nullptr);
    auto* enable = dialog->findChild<QCheckBox*>(QStringLiteral("chkSequencePreview"));
    ASSERT_NE(enable, nullptr);
    EXPECT_TRUE(enable->isChecked());
    // The media part alone spans the canvas and is ORed onto the dark ground.
    const QImage& canvas = dialog->canvas();
    const QImage ground = SequencePreview::paint(PreviewParts{}, SequencePreview::loadPictures(PreviewParts{}),
                                                 canvas.size());
    const QImage output = video.compositor().snapshot();
    const QPoint middle(canvas.width() / 2, canvas.height() / 2);
    const QColor shown = canvas.pixelColor(middle);
    const QColor picture = output.pixelColor(output.width() / 2, output.height() / 2);
    EXPECT_NE(shown, ground.pixelColor(middle));
    EXPECT_GE(shown.red() + 2, picture.red());
    EXPECT_GE(shown.green() + 2, picture.green());
    EXPECT_GE(shown.blue() + 2, picture.blue());
}

} // namespace
} // namespace brillor::test
