// The control wing on the palette window in the running program, with no MIDI device: the
// notes handed to the MIDI chain open tabs, press presets, walk and delete the highlight,
// and step faders, and the smoke name numbers the shown presets.
#include "../app/TestApp.h"

#include "app/PaletteAdjustWiring.h"
#include "app/PaletteFadersWiring.h"
#include "app/PaletteWindowWiring.h"
#include "app/PaletteWingWiring.h"
#include "app/PresetWindows.h"
#include "engine/palettes/FadersTab.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PresetPresses.h"
#include "engine/palettes/WingHighlight.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/frmAddPreset.h"
#include "ui/palettes/frmPalettes.h"

#include <QCoreApplication>
#include <QPushButton>

#include <cstdlib>
#include <QTest>

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Notes go into the MIDI dispatch as a wing would send them, and the tests read the effect from
// the palette model, the DMX levels and the preset files. SetUp turns the wing flag on before it
// enters programming mode, selects fixture 9 and shows the palettes, so preset keys have a head to
// act on. A key is a press with 127 and a release with 0. Shift is note 47, held by sending its
// press before the other key and its release after it.
class PaletteWingAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->context().mainState.brillorControlWing = true;
        app->topBar().programmingMode();
        clickEmptyStage(app->stage());
        app->stage().selectIcon(9, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
        ASSERT_NE(app->paletteWindow().showPalettes(), nullptr);
    }
    PaletteController& model() { return app->paletteWindow().window()->model(); }
    bool key(int32_t note, bool press) { return app->midiDispatch().dispatchMidiNote({note, 1, press ? 127 : 0}); }
    // Both halves are sent before the results are joined. Writing the two calls straight into the
    // "or" would skip the release whenever the press returned true, and the key would stay down.
    bool tap(int32_t note)
    {
        const bool pressed = key(note, true);
        const bool released = key(note, false);
        return pressed || released;
    }
    int32_t level(const char* role)
    {
        const int32_t channel = returnAChannelNumberForAChannelName(app->context().show, role, 9);
        EXPECT_GT(channel, 0);
        return app->context().show.dmxLevels[static_cast<std::size_t>(channel)];
    }
    // Uses the wing's own test of what is shown, so the index is that of the button the first
    // preset key means. 0 stands for no shown preset, which callers rule out first.
    int32_t firstShown()
    {
        for (const auto& [i, b] : model().buttons())
            if (WingHighlight::isShown(i, b))
                return i;
        return 0;
    }
};

TEST_F(PaletteWingAppTest, TheGoboKeyOpensTheTabAndPresetKeyZeroAppliesItsFirstPreset)
{
    EXPECT_TRUE(tap(17));
    ASSERT_TRUE(model().isTabActive(PaletteTabButton::Gobo));
    const int32_t first = firstShown();
    ASSERT_GT(first, 0);

    // The wing's press and the mouse's press of the same button give the same gobo.
    app->context().show.dmxLevels[static_cast<std::size_t>(
        returnAChannelNumberForAChannelName(app->context().show, "gobo", 9))] = 1;
    // The level was put to 1 beforehand, so a key that applies nothing leaves 1 and is caught
    // below.
    EXPECT_TRUE(tap(0));
    const int32_t byWing = level("gobo");
    EXPECT_NE(byWing, 1);
    // Back to 1 once more, otherwise the mouse press could do nothing and still match the value
    // the wing left.
    app->context().show.dmxLevels[static_cast<std::size_t>(
        returnAChannelNumberForAChannelName(app->context().show, "gobo", 9))] = 1;
    app->paletteAdjust().presses().labelPress(first, 1, 0);
    app->paletteAdjust().presses().labelRelease(first, 1);
    EXPECT_EQ(level("gobo"), byWing);
}

TEST_F(PaletteWingAppTest, TheHighlightWalksAndShiftWithKey113TrashesItsFileWithoutApplyingIt)
{
    // The trash of the test's own home, never the operator's.
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied into a string at once, since the pointer from getenv may not survive the setenv that
    // follows.
    const std::string keep = oldData ? oldData : "";
    ::setenv("XDG_DATA_HOME", (home.path() / "xdg").c_str(), 1);
    // The destructor puts the variable back even when an ASSERT leaves the test early. The flag
    // tells a variable that was unset from one that was empty.
    struct Restore {
        std::string value;
        bool had;
        ~Restore() { had ? (void)::setenv("XDG_DATA_HOME", value.c_str(), 1) : (void)::unsetenv("XDG_DATA_HOME"); }
    } restore{keep, oldData != nullptr};

    tap(17);
    const int32_t first = firstShown();
    ASSERT_GT(first, 0);
    // A copy, because the buttons are read again after the deletion and this one goes away.
    const std::filesystem::path file = model().buttons().at(first).file;
    ASSERT_TRUE(std::filesystem::exists(file));
    // The divider lets the third release of 89 through: the highlight starts at the first.
    for (int k = 0; k < 3; ++k)
        tap(89);
    EXPECT_EQ(WingHighlight::getHighlightedPreset(model().buttons()), first);

    // Level and undo caption are taken after the walk, so they show what the deletion alone
    // changes.
    const int32_t before = level("gobo");
    const std::string undo = app->paletteWindow().window()->btnReleaseToInit()->text().toStdString();
    key(47, true);
    // With shift held this press returns false, yet the file is gone once both keys are up.
    EXPECT_FALSE(key(113, true));
    key(113, false);
    key(47, false);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(level("gobo"), before);
    EXPECT_EQ(app->paletteWindow().window()->btnReleaseToInit()->text().toStdString(), undo) << "no undo point";
    for (const auto& [i, b] : model().buttons())
        EXPECT_NE(b.file, file) << "the tab was read again";
}

TEST_F(PaletteWingAppTest, OnTheFadersTabTheStripsDriveTheFaders)
{
    tap(27);
    ASSERT_TRUE(model().isTabActive(PaletteTabButton::Faders));
    FadersTab* faders = model().fadersTab();
    ASSERT_NE(faders, nullptr);
    ASSERT_GE(faders->count(), 1);
    // The push key of strip 1: half, then full.
    const std::size_t channel = static_cast<std::size_t>(faders->fader(1).myChannelNumber);
    // Starts from a known 0, so the presses can be followed: 0 to 127, 127 to 255, and one step of
    // the other key to 254.
    faders->fader(1).updateValue(0);
    EXPECT_TRUE(key(52, true));
    EXPECT_EQ(faders->fader(1).myValue(), 127);
    EXPECT_EQ(app->context().show.dmxLevels[channel], 127);
    EXPECT_TRUE(key(52, true));
    EXPECT_EQ(app->context().show.dmxLevels[channel], 255);
    // Its up key, one step.
    EXPECT_TRUE(key(50, true));
    EXPECT_EQ(app->context().show.dmxLevels[channel], 254);
    // The numbers under the bank's faders.
    ASSERT_FALSE(model().printedTexts().empty());
    EXPECT_EQ(model().printedTexts().front().text, "1");
}

TEST_F(PaletteWingAppTest, TheSmokeNameNumbersTheShownPresets)
{
    // SetUp turned the flag on. It is cleared here to prove that opening this name sets it by
    // itself.
    app->context().mainState.brillorControlWing = false;
    ASSERT_NE(app->windows().open("palette-wing"), nullptr);
    EXPECT_TRUE(app->context().mainState.brillorControlWing);
    EXPECT_TRUE(model().isTabActive(PaletteTabButton::Color));
    std::vector<std::string> numbers;
    for (const PrintedText& t : model().printedTexts())
        if (t.bold)
            numbers.push_back(t.text);
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_EQ(numbers[0], "1");
    EXPECT_EQ(numbers[1], "2");
    EXPECT_EQ(numbers[2], "3");
}

TEST_F(PaletteWingAppTest, ShiftWithATabKeyOpensAddPresetOnlyOnceTheEventLoopRuns)
{
    tap(17);
    key(47, true);
    // With shift held both the press and the release are taken by the wing, and neither has opened
    // the window yet.
    EXPECT_TRUE(key(17, true));
    EXPECT_TRUE(key(17, false));
    key(47, false);
    // The window may not exist at all before the event loop runs, so null counts as not shown.
    auto shown = [this] {
        frmAddPreset* add = app->presetWindows().addPresetWindow();
        return add && add->isVisible();
    };
    EXPECT_FALSE(shown()) << "not from inside the dispatch";
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown());
}

} // namespace
} // namespace brillor::test
