// Pressing the palette window's buttons: the press table per tab and mouse button, and a
// press run against the window's model on the small preset show (undo point, slider,
// preset applied from the button's own file, releases, "UNDO").
#include "engine/palettes/PresetPresses.h"

#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "support/FakePalettePeers.h"
#include "support/FakePresetPressPort.h"
#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using A = PresetPressAction;

// Reduces a plan to its actions so a whole sequence can be compared in one go; the flag, alias or
// menu of a single step is then checked separately.
std::vector<A> actions(const std::vector<PressStep>& steps)
{
    std::vector<A> out;
    for (const PressStep& s : steps)
        out.push_back(s.action);
    return out;
}

TEST(PresetPressTable, ALeftLabelPressRecordsOpensTheSliderAndAppliesWithWhiteAndAmber)
{
    // The arguments are tab, pressed part, button index, mouse button and shift state. Mouse
    // button 1 is the left, 2 the right and 4 the middle one.
    const std::vector<PressStep> left = PresetPresses::plan(PaletteTabButton::Gobo, PresetPressSource::Label, 3, 1, 0);
    EXPECT_EQ(actions(left), (std::vector<A>{A::AddUndo, A::PresetOffsetEditor, A::FrameWhite, A::Alias,
                                             A::ExecutePreset, A::PressRecordLive}));
    // A label press takes its alias from the tag and a picture press from the caption, so the two
    // sources cannot share one plan.
    EXPECT_EQ(left[3].alias, AliasText::Tag);
    EXPECT_TRUE(left[4].flag) << "with white and amber";
}

TEST(PresetPressTable, OtherButtonsRecordOpenAndPopTheMenuWithoutApplying)
{
    for (int32_t button : {2, 4}) {
        const std::vector<PressStep> s = PresetPresses::plan(PaletteTabButton::Color, PresetPressSource::Label, 2, button, 0);
        EXPECT_EQ(actions(s), (std::vector<A>{A::AddUndo, A::PresetOffsetEditor, A::PopMenu})) << button;
        EXPECT_EQ(s.back().menu, PaletteMenu::Preset);
    }
    // On a picture only the right button pops a menu; the middle one does nothing.
    EXPECT_TRUE(PresetPresses::plan(PaletteTabButton::Color, PresetPressSource::Picture, 2, 4, 0).empty());
    EXPECT_EQ(actions(PresetPresses::plan(PaletteTabButton::Color, PresetPressSource::Picture, 2, 2, 0)),
              (std::vector<A>{A::PopMenu}));
}

TEST(PresetPressTable, APicturePressAppliesWithoutWhiteAmberOrUndo)
{
    const std::vector<PressStep> s = PresetPresses::plan(PaletteTabButton::Gobo, PresetPressSource::Picture, 1, 1, 0);
    EXPECT_EQ(actions(s), (std::vector<A>{A::FrameWhite, A::Alias, A::ExecutePreset, A::PressRecordLive}));
    EXPECT_EQ(s[1].alias, AliasText::Caption);
    EXPECT_FALSE(s[2].flag);
}

TEST(PresetPressTable, EachTabsCreateNewAndItsOwnButtons)
{
    struct Case {
        PaletteTabButton tab;
        PresetPressSource source;
        int32_t button;
        std::vector<A> expected;
    };
    const std::vector<Case> cases{
        {PaletteTabButton::Color, PresetPressSource::Label, 1, {A::CreateNew}},
        {PaletteTabButton::Groups, PresetPressSource::Label, 2, {A::CreateNew}},
        // A right press on a create-new picture: the tab's menu, then its create-new.
        {PaletteTabButton::Movements, PresetPressSource::Picture, 2, {A::PopMenu, A::CreateNew}},
        {PaletteTabButton::Video, PresetPressSource::Picture, 2, {A::MediaMenuTarget, A::PopMenu, A::CreateNew}},
        {PaletteTabButton::Groups, PresetPressSource::Picture, 2, {A::CreateNew}},
        {PaletteTabButton::Live, PresetPressSource::Picture, 1, {A::CreateNew}},
    };
    // Index 0 is the create-new button, which is why these plans create something instead of
    // applying a preset. The left press on a LIVE! picture and the right press on a groups label
    // show that it reacts to more than one mouse button.
    for (const Case& c : cases)
        EXPECT_EQ(actions(PresetPresses::plan(c.tab, c.source, 0, c.button, 0)), c.expected)
            << paletteTabInfo(c.tab).name;
    // Shapes: Shift appends; groups: Shift adds; LIVE!: any button releases.
    const auto shape = PresetPresses::plan(PaletteTabButton::Movements, PresetPressSource::Label, 2, 1, 1);
    // The flag on the last step carries the Shift state to RunShape, which is how the shape is
    // appended instead of replacing the running one.
    EXPECT_EQ(actions(shape), (std::vector<A>{A::AddUndo, A::FrameWhite, A::WizardDoneIfActive, A::ShapeOffsetEditor,
                                              A::Alias, A::RunShape}));
    EXPECT_TRUE(shape.back().flag);
    // The groups tab plans the selection between two frame colours, white before SelectGroup and
    // yellow after it, so the order of the steps matters.
    EXPECT_EQ(actions(PresetPresses::plan(PaletteTabButton::Groups, PresetPressSource::Label, 4, 1, 0)),
              (std::vector<A>{A::AddUndo, A::FrameWhite, A::SelectGroup, A::FrameYellow}));
    EXPECT_EQ(actions(PresetPresses::plan(PaletteTabButton::Live, PresetPressSource::Label, 2, 2, 0)),
              (std::vector<A>{A::AddUndo, A::ClearLive}));
}

TEST(PresetPressTable, TheWingNeverPopsAMenu)
{
    // The last argument marks the press as coming from the wing. Mouse button 2 is used because
    // that is the one that pops menus on labels and pictures with the mouse, and index 0 and 1
    // cover create-new as well as an ordinary button.
    for (const PaletteTabInfo& info : kPaletteTabs)
        for (PresetPressSource source : {PresetPressSource::Label, PresetPressSource::Picture})
            for (int32_t index : {0, 1})
                for (const PressStep& s : PresetPresses::plan(info.tab, source, index, 2, 0, true))
                    EXPECT_NE(s.action, A::PopMenu) << info.name;
}

// Joins a real controller and offset editor with fake peers and a fake press port. The fakes only
// note what they were asked, so a test can follow one press from the button to the preset that is
// applied, the menu and the slider.
class PresetPressesTest : public ::testing::Test {
protected:
    PresetPressesTest()
    {
        // An applied preset is noted as name, override and white flag, for example "GoboA|-1|w".
        peers.on.executePreset = [this](std::string& name, int32_t overRide, bool white) {
            applied.push_back(name + "|" + std::to_string(overRide) + "|" + (white ? "w" : "-"));
        };
        pressPort.on.popMenu = [this](PaletteMenu m, int32_t i) { menus.emplace_back(m, i); };
        // Answers with a range up to 255, which gives the editor the scale for its slider; the
        // name it was asked for is noted as well.
        pressPort.on.mouseWheelProperties = [this](std::string& name) {
            asked.push_back(name);
            clsMinMax range;
            range.setMAX(255);
            return std::optional<clsMinMax>(range);
        };
        // Its trailer names another preset than its file does.
        write("GoboA", "Other");
        rig.selected = {1};
        rig.ctx.show.channelFunction[4] = "gobo";
        // Channel 4 is the gobo channel of fixture 1, the selected one, and is the channel in the
        // preset's record. Its level of 64 is what the slider must open at.
        rig.setLevel(4, 64);
        // Load and the tab click come last, after the preset file is written, because firstShown
        // relies on the Gobo tab already having a button for that file.
        model.load(9000, 6000);
        model.clickTab(PaletteTabButton::Gobo);
    }
    void write(const std::string& file, const std::string& trailerName)
    {
        PresetFile p;
        p.trailer.presetName = trailerName;
        p.trailer.fixtureNumberList = "1,";
        p.records.push_back(PresetChannelRecord{"Head", 1, 12, 4, std::nullopt, "gobo"});
        ASSERT_EQ(UsfFile::write(PaletteFolders(rig.dir.path(), "Demo.ACF").presetFile("Gobo", file), p), "");
    }
    // Index 0 is create-new and is skipped. The map is ordered, so this is the lowest shown preset
    // button, or -1 when there is none.
    int32_t firstShown() const
    {
        for (const auto& [i, b] : model.buttons())
            if (i > 0 && b.shown)
                return i;
        return -1;
    }

    // The order of these members matters: the peers' lambda reads rig, the services take rig and
    // peers, the model takes the services, and presses holds the model, editor and port. Each must
    // be built before the ones that use it and destroyed after them.
    LivePresetRig rig;
    std::vector<std::string> applied;
    std::vector<std::string> asked;
    std::vector<std::pair<PaletteMenu, int32_t>> menus;
    FakePalettePeers peers{[this](int32_t f) { return rig.selected.count(f) > 0; }};
    PaletteServices palettes{rig.ctx, rig.desk, &rig.ops, peers.peers(), nullptr};
    PaletteController model{palettes};
    OffsetEditor editor;
    FakePresetPressPort pressPort;
    PresetPresses presses{model, editor, pressPort};
};

TEST_F(PresetPressesTest, ALeftPressAppliesTheButtonsOwnFileAndOpensTheSliderAtTheLiveLevel)
{
    const int32_t i = firstShown();
    ASSERT_GT(i, 0);
    presses.labelPress(i, 1, 0);
    EXPECT_EQ(applied, (std::vector<std::string>{"GoboA|-1|w"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"GoboA"}));
    EXPECT_EQ(model.undoCaption(), "UNDO:0");
    EXPECT_EQ(model.buttons().at(i).borderColour, 0xFFFFFF);
    EXPECT_EQ(presses.menuPresetFile().filename(), "GoboA.USF");
    ASSERT_TRUE(editor.slider().visible);
    EXPECT_EQ(editor.slider().value, 64);
    // 64 of 255 is 25.1 percent, shown without decimals.
    EXPECT_EQ(editor.slider().percentageCaption, "25%");
    // The slider opens directly beneath the pressed button, at the label's top plus its height.
    EXPECT_EQ(editor.slider().slider.top, model.buttons().at(i).label.top + model.buttons().at(i).label.height);
    EXPECT_TRUE(menus.empty());
    // White lasts only while the button is held; the release puts the outline back to grey.
    presses.labelRelease(i, 1);
    EXPECT_EQ(model.buttons().at(i).borderColour, kOutlineGrey);
}

TEST_F(PresetPressesTest, ARightPressPopsThePresetMenuAndAppliesNothing)
{
    const int32_t i = firstShown();
    presses.labelPress(i, 2, 0);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(menus, (std::vector<std::pair<PaletteMenu, int32_t>>{{PaletteMenu::Preset, i}}));
    // The slider still opens on a right press, because the offset editor step comes before the
    // menu in the plan.
    EXPECT_TRUE(editor.slider().visible);
}

TEST_F(PresetPressesTest, UndoWithNoPointsLeftShowsZero)
{
    // The undo count depends on the current playback: the same click gives 0 on playback 5 and 1
    // on playback 1, and the caption follows the returned number.
    rig.ctx.show.currentPlayback = 5; // no window carries it
    EXPECT_EQ(presses.undoClick(), 0);
    EXPECT_EQ(model.undoCaption(), "UNDO:0");
    rig.ctx.show.currentPlayback = 1;
    EXPECT_EQ(presses.undoClick(), 1);
    EXPECT_EQ(model.undoCaption(), "UNDO:1");
}

} // namespace
} // namespace brillor::test
