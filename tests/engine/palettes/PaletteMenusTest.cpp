// The palette window's menus: items under the user modes, the background's menus, the
// fixture list, and the commands that delete or record, on the small preset show with a
// fake trash.
#include "engine/palettes/PaletteMenus.h"

#include "engine/core/Trash.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "support/FakePalettePeers.h"
#include "support/FakePresetPressPort.h"
#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brillor::test {
namespace {

// Stands in for the recycle bin. A call is recorded before its outcome is decided, so a refused
// file also appears in trashed. An empty result means success, and a text in refuse is returned as
// the error with the file left where it is.
class FakeTrash : public Trash {
public:
    std::string deleteToRecycleBin(const std::filesystem::path& path) override
    {
        trashed.push_back(path);
        if (!refuse.empty())
            return refuse;
        std::filesystem::remove(path);
        return {};
    }
    std::vector<std::filesystem::path> trashed;
    std::string refuse;
};

// The windows the menus reach: the playbacks saved and the fixtures picked are recorded.
struct FakeMenuCommands final : PaletteMenuPort {
    void addPreset(const std::string&, int32_t) override {}
    void updatePreset(const std::string&, const std::string&) override {}
    void editRepresentation(const std::string&, const std::string&) override {}
    void regenerate() override {}
    void updateSequences() override {}
    void saveSequence(int32_t playback) override { saved.push_back(playback); }
    void deleteGroup(int32_t) override {}
    void renameGroup(int32_t) override {}
    void createGroup() override {}
    void openTool(const std::string&) override {}
    void selectFixtureAlone(int32_t fixture) override { picked.push_back(fixture); }
    std::vector<int32_t> saved;
    std::vector<int32_t> picked;
};

TEST(PaletteMenuItems, UserOnlyDisablesBothDeletes)
{
    // In both menus the delete is the first item, so front is the one that depends on the user
    // mode. The items after it must stay enabled.
    for (PaletteMenu menu : {PaletteMenu::Preset, PaletteMenu::Groups}) {
        const auto programmer = PaletteMenus::items(menu, UserMode::ProgrammerUser);
        const auto user = PaletteMenus::items(menu, UserMode::UserOnly);
        ASSERT_FALSE(user.empty());
        EXPECT_TRUE(programmer.front().enabled);
        EXPECT_FALSE(user.front().enabled) << user.front().caption;
        for (std::size_t k = 1; k < user.size(); ++k)
            EXPECT_TRUE(user[k].enabled) << user[k].caption;
    }
    const auto preset = PaletteMenus::items(PaletteMenu::Preset, UserMode::ProgrammerUser);
    EXPECT_EQ(preset.back().caption, "Re-Create all assigned Sequences With updated Palete Preset information");
}

TEST(PaletteMenuItems, TheBackgroundPopsByButtonPlaceAndTab)
{
    struct Case {
        int32_t button;
        double y;
        bool live;
        bool moving;
        PaletteMenu menu;
    };
    // With a height of 6000, button 1 opens the fixture list at 4900 but not at 4800, so only the
    // lowest part of the window answers it. Live or moving suppresses that list, live also
    // suppresses the group menu of button 2, and button 4 opens nothing.
    for (const Case& c : {Case{2, 100, false, false, PaletteMenu::GroupSelect}, Case{2, 100, true, false, PaletteMenu::None},
                          Case{1, 4900, false, false, PaletteMenu::FixtureList},
                          Case{1, 4800, false, false, PaletteMenu::None}, Case{1, 4900, true, false, PaletteMenu::None},
                          Case{1, 4900, false, true, PaletteMenu::None}, Case{4, 4900, false, false, PaletteMenu::None}})
        EXPECT_EQ(PaletteMenus::backgroundMenu(c.button, c.y, 6000, c.live, c.moving), c.menu)
            << c.button << " " << c.y << " " << c.live << c.moving;
}

class PaletteMenusTest : public ::testing::Test {
protected:
    PaletteMenusTest()
    {
        // Records only the name of the preset applied, which is enough to tell the file's name
        // from the trailer's.
        peers.on.executePreset = [this](std::string& name, int32_t, bool) { applied.push_back(name); };
        PresetFile p;
        p.trailer.presetName = "Other"; // the trailer names another preset than the file
        p.trailer.fixtureNumberList = "1,";
        p.records.push_back(PresetChannelRecord{"Head", 1, 12, 4, std::nullopt, "gobo"});
        // Both files carry the same trailer, naming "Other". A command that went by the trailer
        // instead of the button's file would hit the wrong one.
        EXPECT_EQ(UsfFile::write(folders().presetFile("Gobo", "GoboA"), p), "");
        EXPECT_EQ(UsfFile::write(folders().presetFile("Gobo", "Other"), p), "");
        rig.selected = {1};
        // The files have to be on the disk before this, because the buttons are filled from the
        // folder when the tab is opened.
        model.load(9000, 6000);
        model.clickTab(PaletteTabButton::Gobo);
        // The button is looked up by its file, so the tests do not depend on the order on the tab.
        // If none matches, goboA stays -1.
        for (const auto& [i, b] : model.buttons())
            if (b.file.filename() == "GoboA.USF")
                goboA = i;
        // This press makes the button the menus' target, and the commands triggered in the tests
        // act on it.
        presses.labelPress(goboA, 2, 0);
    }
    PaletteFolders folders() const { return PaletteFolders(rig.dir.path(), "Demo.ACF"); }

    // Each object here is handed the ones above it: palettes uses rig and peers, model uses
    // palettes, presses uses model, and menus uses model and presses. The order of declaration
    // must therefore stay.
    LivePresetRig rig;
    FakeTrash trash;
    FakeMenuCommands commands;
    std::vector<int32_t>& saved = commands.saved;
    std::vector<std::string> applied;
    // Reads the selection at the time of the call, so a selection set later in the constructor
    // still counts.
    FakePalettePeers peers{[this](int32_t f) { return rig.selected.count(f) > 0; }};
    PaletteServices palettes{rig.ctx, rig.desk, &rig.ops, peers.peers(), nullptr};
    PaletteController model{palettes};
    OffsetEditor editor;
    FakePresetPressPort pressPort;
    PresetPresses presses{model, editor, pressPort};
    PaletteMenus menus{model, presses, commands, trash};
    int32_t goboA = -1;
};

TEST_F(PaletteMenusTest, DeletePresetAsksThenTrashesTheButtonsOwnFile)
{
    ASSERT_GT(goboA, 0);
    // After No the trigger still returns true, so its result says that the command was carried
    // out, not that a file was deleted.
    rig.prompter.messageAnswers = {MessageAnswer::No};
    EXPECT_TRUE(menus.trigger("clkDeletePreset"));
    EXPECT_TRUE(trash.trashed.empty());
    rig.prompter.messageAnswers = {MessageAnswer::Yes};
    menus.trigger("clkDeletePreset");
    ASSERT_EQ(trash.trashed.size(), 1u);
    EXPECT_EQ(trash.trashed[0].filename(), "GoboA.USF");
    EXPECT_TRUE(std::filesystem::exists(folders().presetFile("Gobo", "Other")));
    // The tab is read again without it.
    for (const auto& [i, b] : model.buttons())
        EXPECT_NE(b.file.filename(), "GoboA.USF");
}

TEST_F(PaletteMenusTest, UserOnlyCannotDeleteAndARefusedTrashIsReported)
{
    rig.ctx.mainState.userMode = "User Only";
    // The answer would let the delete through if the question were reached, so the empty trash
    // shows that the user mode stops the command first. Here the trigger returns false.
    rig.prompter.messageAnswers = {MessageAnswer::Yes};
    EXPECT_FALSE(menus.trigger("clkDeletePreset"));
    EXPECT_TRUE(trash.trashed.empty());
    rig.ctx.mainState.userMode = "Programmer/User";
    // The trash now refuses with this text. The operator must be shown it, and the preset file
    // must still be there.
    trash.refuse = "no trash here";
    rig.prompter.messageAnswers = {MessageAnswer::Yes};
    menus.trigger("clkDeletePreset");
    EXPECT_TRUE(rig.prompter.wasAsked("no trash here"));
    EXPECT_TRUE(std::filesystem::exists(folders().presetFile("Gobo", "GoboA")));
}

TEST_F(PaletteMenusTest, CreateButtonAsksBeforeClearingAProgrammedPlaybackOne)
{
    // Steps on playback 1 are what makes the command ask. After No they are kept, and nothing is
    // applied or saved.
    rig.playback(1).steps = 3;
    rig.prompter.messageAnswers = {MessageAnswer::No};
    menus.trigger("clkCreateButtonFromPreset");
    EXPECT_EQ(rig.playback(1).steps, 3);
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(saved.empty());
    rig.prompter.messageAnswers = {MessageAnswer::Yes};
    // Starting from playback 2 shows that the command moves to playback 1 before it saves.
    rig.ctx.show.currentPlayback = 2;
    menus.trigger("clkCreateButtonFromPreset");
    EXPECT_EQ(rig.ctx.show.currentPlayback, 1);
    // The name is the one of the file, "GoboA", and not the trailer's "Other".
    EXPECT_EQ(applied, (std::vector<std::string>{"GoboA"}));
    EXPECT_EQ(saved, (std::vector<int32_t>{1}));
    // An empty playback 1 is taken without a question.
    const std::size_t questions = rig.prompter.asked.size();
    rig.playback(1).steps = 0;
    menus.trigger("clkCreateButtonFromPreset");
    EXPECT_EQ(rig.prompter.asked.size(), questions);
    EXPECT_EQ(saved.size(), 2u);
}

TEST_F(PaletteMenusTest, AVideoThumbnailGoesOnlyWithItsMediaFile)
{
    const auto misc3 = folders().folder("Misc3");
    std::filesystem::create_directories(misc3 / "VideoThumbnails");
    const auto media = misc3 / "clip.avi";
    // The thumbnail has the same stem as the clip and lies in a subfolder of the clip's own
    // folder.
    const auto thumbnail = misc3 / "VideoThumbnails" / "clip.bmp";
    std::ofstream(media) << "m";
    std::ofstream(thumbnail) << "t";
    // The video tab gets its file from this peer, so the button pressed below stands for the clip.
    peers.on.mediaFile = [&](int32_t) { return media; };
    model.clickTab(PaletteTabButton::Video);
    presses.picturePress(0, 2, 0); // the create-new picture: menu target, menu, create-new
    ASSERT_EQ(presses.menuPresetFile(), media);
    // While the trash refuses the clip, the thumbnail must stay with it, or the video would be
    // left without its picture.
    trash.refuse = "busy";
    rig.prompter.messageAnswers = {MessageAnswer::Yes};
    menus.trigger("clkDeleteVideoPreset");
    EXPECT_TRUE(std::filesystem::exists(thumbnail));
    EXPECT_TRUE(rig.prompter.wasAsked("busy"));
    trash.refuse.clear();
    rig.prompter.messageAnswers = {MessageAnswer::Yes};
    // Once the clip is gone, its thumbnail goes too.
    menus.trigger("clkDeleteVideoPreset");
    EXPECT_FALSE(std::filesystem::exists(media));
    EXPECT_FALSE(std::filesystem::exists(thumbnail));
}

TEST_F(PaletteMenusTest, TheFixtureListHasOneItemPerFixtureAndPicksOneAlone)
{
    rig.ctx.show.fixtureCount = 11;
    const auto items = PaletteMenus::fixtureListItems(rig.ctx.show);
    // The first item is the title, so 11 fixtures give 12 items and an item's index equals its
    // fixture's number.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0].caption, "Fixture List");
    EXPECT_EQ(items[3].caption, "Dimmer");
    // The index 3 is passed on unchanged as fixture 3, the one captioned "Dimmer" above.
    menus.trigger("clkFixture", 3);
    EXPECT_EQ(commands.picked, (std::vector<int32_t>{3}));
}

} // namespace
} // namespace brillor::test
