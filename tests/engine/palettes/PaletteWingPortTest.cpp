// The wing's calls on the real palette model: a wing press whose preset fails is logged
// once and never asked about (the notes arrive inside the output tick), and the wing's
// delete trashes the highlighted button's own file without applying or recording it.
#include "engine/palettes/PaletteWingPort.h"

#include "engine/core/Trash.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteWing.h"
#include "engine/palettes/PresetPresses.h"
#include "engine/palettes/WingFeedback.h"
#include "support/FakeDeferredActionsPort.h"
#include "support/FakePaletteOpenTabPort.h"
#include "support/FakePalettePeers.h"
#include "support/FakePresetPressPort.h"
#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brillor::test {
namespace {

// Sends wing notes through the real port into a real PaletteController that reads preset files
// from a temporary folder. The fixture writes two Gobo presets, loads the model and opens their
// tab, so the buttons a test presses come from disk. What would leave the model (applying a
// preset, telling the user, logging, trashing) ends in recorders that the tests inspect. The
// recorders and the model are shared by reference, so the members' declaration order matters.
struct RecordingTrash final : Trash {
    std::vector<std::filesystem::path> moved;
    std::string deleteToRecycleBin(const std::filesystem::path& path) override
    {
        moved.push_back(path);
        // The file really goes, because the tab is read from disk again afterwards and must then
        // show one preset less.
        std::filesystem::remove(path);
        return {};
    }
};

class PaletteWingPortTest : public ::testing::Test {
protected:
    PaletteWingPortTest()
    {
        // The files have to exist before the Gobo tab is clicked below, since that is when the
        // buttons are made from them.
        for (const char* name : {"Gobo One", "Gobo Two"}) {
            PresetFile p;
            p.trailer.presetName = name;
            p.trailer.fixtureNumberList = "1,";
            p.records.push_back(PresetChannelRecord{"Head", 1, 200, 4, std::nullopt, "gobo"});
            EXPECT_EQ(UsfFile::write(PaletteFolders(rig.dir.path(), "Demo.ACF").presetFile("Gobo", name), p), "");
        }
        // The same fixture number as in the files' fixtureNumberList; the peers answer their
        // selection question from this set.
        rig.selected = {1};
        rig.ctx.mainState.brillorControlWing = true;
        peers.on.executePreset = [this](std::string& name, int32_t, bool) { applied.push_back(name); };
        pressPort.on.tell = [this](const std::string& text) { told.push_back(text); };
        model.load(9000, 6000);
        model.clickTab(PaletteTabButton::Gobo);
    }
    // Finds the index of the k-th shown button, counting from 1 and passing over entry 0. k drops
    // only on a button with border style 1: with 1 and 2 shown, shown(2) goes 2, 1, 0 and returns
    // 2. Returns 0 when fewer than k are shown.
    int32_t shown(int32_t k) const
    {
        for (const auto& [i, b] : model.buttons())
            if (i > 0 && b.borderStyle == 1 && --k == 0)
                return i;
        return 0;
    }

    // Keep this order: the members below hold references or pointers to those above, and are
    // destroyed before them.
    LivePresetRig rig;
    std::vector<std::string> applied, told, logged;
    FakePalettePeers peers{[this](int32_t f) { return rig.selected.count(f) > 0; }};
    PaletteServices services{rig.ctx, rig.desk, &rig.ops, peers.peers(), nullptr};
    PaletteController model{services};
    OffsetEditor editor;
    FakePresetPressPort pressPort;
    PresetPresses presses{model, editor, pressPort};
    RecordingTrash trash;
    FakePaletteOpenTabPort tabs;
    WingFeedback feedback{rig.ctx.mainState, nullptr, tabs};
    // Programming mode shown, every value new, the log kept here.
    struct WingPeers final : PaletteWingPeersPort {
        explicit WingPeers(std::vector<std::string>& logged) : logged(logged) {}
        bool programmingMode() const override { return true; }
        void switchToProgrammingMode() override {}
        // No repeated key is held back here, so each note acts at once.
        bool isNewValue(const std::string&) override { return true; }
        // Keeps each text it is given, so a single entry in a test means repeats were stopped
        // before reaching this peer.
        void log(const std::string& text) override { logged.push_back(text); }
        std::vector<std::string>& logged;
    } wingPeers{logged};
    PaletteWingPort port{PaletteWingParts{rig.ctx.mainState, model, feedback, nullptr, &presses, &editor, nullptr,
                                          &trash, &wingPeers}};
    FakeDeferredActionsPort deferred;
    PaletteWing wing{port, feedback, deferred};
};

// The wing's Init key draws the Init button pressed while it is held, as the mouse does.
TEST_F(PaletteWingPortTest, TheInitKeyHoldsTheInitButtonDownUntilItsRelease)
{
    int changes = 0;
    const Subscription counting = model.changed.subscribe([&changes] { ++changes; });
    wing.recieveMidiNote("1", "33", "127", 0);
    EXPECT_TRUE(model.initPressed());
    EXPECT_GT(changes, 0) << "the window redraws the button";
    wing.recieveMidiNote("1", "33", "0", 100);
    EXPECT_FALSE(model.initPressed());
}

// The note counts as taken even though its preset throws. Three presses leave one log line, and
// the mouse press on the same preset then does tell the user, so the silence belongs to the wing's
// route alone.
TEST_F(PaletteWingPortTest, AFailingWingPressIsLoggedOnceAndNeverAskedAbout)
{
    peers.on.executePreset = [](std::string&, int32_t, bool) { throw std::runtime_error("no such preset"); };
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(wing.recieveMidiNote("1", "0", "127", 1000 * k));
        wing.recieveMidiNote("1", "0", "0", 1000 * k + 500);
    }
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(logged, (std::vector<std::string>{"Error in Preset : no such preset"}));
    // The mouse's press still asks.
    presses.labelPress(shown(1), 1, 0);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(PaletteWingPortTest, ShiftAnd113TrashTheHighlightedFileWithoutApplyingIt)
{
    const int32_t second = shown(2);
    ASSERT_GT(second, 0);
    // A copy, because the rebuilt tab replaces the button it came from.
    const std::filesystem::path file = model.buttons().at(second).file;
    // The yellow outline is what marks a preset as highlighted; there is no separate selection
    // field to set.
    model.setFrameColour(second, kOutlineYellow);
    const std::string undo = model.undoCaption();

    rig.ctx.mainState.wingShiftPressed = true;
    // The answer is false although the file is trashed: the note stays open to later consumers.
    EXPECT_FALSE(wing.recieveMidiNote("1", "113", "127", 0));
    EXPECT_EQ(trash.moved, (std::vector<std::filesystem::path>{file}));
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(model.undoCaption(), undo);
    EXPECT_EQ(presses.menuPresetFile(), std::filesystem::path()) << "no press on the way";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(file.string()), std::string::npos);
    // The tab was read again: one preset left, and no highlight.
    EXPECT_GT(shown(1), 0);
    EXPECT_EQ(shown(2), 0);
}

TEST_F(PaletteWingPortTest, EveryTabLightsItsOwnWingKey)
{
    std::vector<int32_t> lit;
    peers.on.turnMidiDisplay = [&lit](int32_t note) { lit.push_back(note); };
    for (const PaletteTabInfo& info : kPaletteTabs) {
        // Emptied for each tab, so the check also proves that one click lights exactly one key.
        // Tab index 1, for instance, must light note 17.
        lit.clear();
        model.clickTab(info.tab);
        if (info.tab == PaletteTabButton::Joystick)
            continue; // its view lights it when the pad opens
        EXPECT_EQ(lit, (std::vector<int32_t>{16 + info.tabIndex})) << info.name;
    }
}

} // namespace
} // namespace brillor::test
