// Where new and moved buttons go: parking and flashing, placement on the page and in a
// group, and move mode with its drop, swap and Escape.
#include "PressFixture.h"

#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/IniFile.h"

namespace brillor::test {
namespace {

class PlacementTest : public PressFixture {
protected:
    void SetUp() override
    {
        model.windowWidth = 8000;
        placement.windowHeight = 6000;
        addFiles("Page 1", {});
        showPage();
    }
    // A new button saved into the page: parked, the page refreshed, flashing.
    void save(const std::string& name)
    {
        writeFileBytes(page("Page 1") / (name + ".ASQ"), "x");
        placement.saveNewButtonPosition(name, false);
        placement.setFlashButton();
        model.refreshCurrentPage();
    }
    std::pair<float, float> place(const std::string& name)
    {
        const auto p = PageSettingsFile(page("Page 1")).readButtonPosition(name);
        return p ? std::pair<float, float>{p->left, p->top} : std::pair<float, float>{0, 0};
    }
    std::string settings(const std::string& section, const std::string& key)
    {
        return readIniString(page("Page 1") / "pageSetting.ini", section, key, "");
    }
};

TEST_F(PlacementTest, TheFirstButtonLandsAt174By580AndTheNextBesideIt)
{
    save("first");
    EXPECT_TRUE(placement.flashButton);
    EXPECT_EQ(placement.areaCaption(), NewButtonPlacement::kFlashCaption);
    EXPECT_EQ(place("first"), (std::pair<float, float>{6800, 4800})) << "parked bottom right";
    placement.pageMouseDown(3000, 3000);
    EXPECT_EQ(place("first"), (std::pair<float, float>{174, 580}));
    EXPECT_FALSE(placement.flashButton);
    EXPECT_EQ(placement.newButtonName, "");

    save("second");
    placement.pageMouseDown(3000, 3000);
    // 174 + 1125 + 20 = 1319, snapped to 1334; the row's top 580.01 to 580.
    EXPECT_EQ(place("second"), (std::pair<float, float>{1334, 580}));
}

// Saved again before the page was clicked, the button waiting in the New Button Area takes
// the page's next free place, and the new one waits there in its stead.
TEST_F(PlacementTest, ASecondSaveBeforeTheClickPlacesTheFirstOnThePage)
{
    save("first");
    save("second");
    EXPECT_EQ(place("first"), (std::pair<float, float>{174, 580}));
    EXPECT_EQ(place("second"), (std::pair<float, float>{6800, 4800})) << "parked bottom right";
    EXPECT_TRUE(placement.flashButton);
    EXPECT_EQ(placement.newButtonName, "second");
    placement.pageMouseDown(3000, 3000);
    EXPECT_EQ(place("second"), (std::pair<float, float>{1334, 580}));
    EXPECT_EQ(place("first"), (std::pair<float, float>{174, 580}));
}

// A place stored under a new button's name is its place only while no other button stands
// there: one left by a button that went away under another's is no place, and the new button
// is parked and flashes; a free one is kept, as a button keeps its place.
TEST_F(PlacementTest, AStoredPlaceAnotherButtonStandsOnIsNoPlace)
{
    save("a");
    placement.pageMouseDown(10, 10);
    const auto file = page("Page 1") / "pageSetting.ini";
    writeIniString(file, "ghost", "x", "580");
    writeIniString(file, "ghost", "y", "174");
    save("ghost");
    EXPECT_TRUE(placement.flashButton);
    EXPECT_EQ(place("ghost"), (std::pair<float, float>{6800, 4800}));
    placement.pageMouseDown(10, 10);
    EXPECT_EQ(place("ghost"), (std::pair<float, float>{1334, 580}));

    writeIniString(file, "kept", "x", "2900");
    writeIniString(file, "kept", "y", "3016");
    save("kept");
    EXPECT_FALSE(placement.flashButton);
    EXPECT_EQ(place("kept"), (std::pair<float, float>{3016, 2900}));
}

TEST_F(PlacementTest, AFullRowStartsANewRowAt116)
{
    save("a");
    placement.pageMouseDown(10, 10);
    // The row is full: 1125 + 6100 + 800 >= 8000.
    writeIniString(page("Page 1") / "pageSetting.ini", "a", "y", "6100");
    save("b");
    placement.pageMouseDown(10, 10);
    // 580 + 1125 + 15 = 1720, snapped to 1740.
    EXPECT_EQ(place("b"), (std::pair<float, float>{116, 1740}));
}

TEST_F(PlacementTest, InAGroupThirtyFiveInsideThenARowThatMayLieBelowIt)
{
    const auto file = page("Page 1") / "pageSetting.ini";
    writeIniString(file, "1", "top", "1160");
    writeIniString(file, "1", "left", "2320");
    writeIniString(file, "1", "width", "2600");
    writeIniString(file, "1", "height", "1300");
    showPage();
    save("g1");
    placement.pageMouseDown(2400, 1200);
    // 2355 and 1195, snapped to 2378 and 1218.
    EXPECT_EQ(place("g1"), (std::pair<float, float>{2378, 1218}));
    EXPECT_EQ(settings("g1", "group"), "1");

    save("g2");
    placement.placeButtonInGroup(1);
    EXPECT_EQ(place("g2"), (std::pair<float, float>{3538, 1218})) << "beside it: 2378 + 1125 + 20";
    save("g3");
    placement.placeButtonInGroup(1);
    // No room: a new row at the group's leftmost button, below the rectangle's bottom (2460).
    EXPECT_EQ(place("g3"), (std::pair<float, float>{2378, 2378}));
    EXPECT_EQ(settings("g3", "group"), "1") << "its corner still lies in the group";
}

TEST_F(PlacementTest, ASaveOverAnExistingButtonParksAndFlashesNothing)
{
    save("old");
    placement.pageMouseDown(10, 10);
    const auto before = place("old");
    placement.saveNewButtonPosition("old", false); // the same name saved again
    placement.setFlashButton();
    EXPECT_FALSE(placement.flashButton);
    EXPECT_EQ(place("old"), before);
    placement.pageMouseDown(10, 10);
    EXPECT_EQ(place("old"), before) << "a click moves nothing";
}

TEST_F(PlacementTest, TheFlashFindsTheButtonAmongAllThreeHundredCells)
{
    std::vector<std::string> files;
    for (int i = 0; i < 250; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "b%03d", i);
        files.push_back(std::string(name) + ".ASQ");
    }
    addFiles("Page 1", files);
    showPage();
    placement.saveNewButtonPosition("b240", true);
    placement.setFlashButton();
    EXPECT_EQ(press.pressedButtonIndex, indexOf("b240"));
    EXPECT_GT(press.pressedButtonIndex, 200);
}

TEST_F(PlacementTest, AMoveDropsOnTheGridSwapsOnAButtonAndEscapePutsItBack)
{
    addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ"});
    // On the grid, side by side.
    const auto file = page("Page 1") / "pageSetting.ini";
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        writeIniString(file, names[i], "x", "580");
        writeIniString(file, names[i], "y", std::to_string(174 + 1160 * i));
    }
    showPage();
    int shown = 0, hidden = 0;
    port.hideMouse_ = [&] { ++hidden; };
    port.showMouse_ = [&] { ++shown; };
    const PageButton a = model.button(1), b = model.button(2);

    press.pressedButtonIndex = 1;
    placement.clkMoveButton_Click();
    EXPECT_EQ(hidden, 1);
    placement.moveTo(b.left + 10, b.top + 10, 0); // snaps onto b's place
    placement.drop();
    EXPECT_EQ(model.button(1).left, b.left);
    EXPECT_EQ(model.button(2).left, a.left) << "b takes a's old place";
    EXPECT_EQ(place("b"), (std::pair<float, float>{a.left, a.top}));
    EXPECT_EQ(shown, 1);

    // One grid cell off: both stay, overlapping.
    press.pressedButtonIndex = 3;
    placement.clkMoveButton_Click();
    placement.moveTo(model.button(2).left + 58, model.button(2).top, 0);
    placement.drop();
    EXPECT_EQ(model.button(2).left, a.left);
    EXPECT_EQ(model.button(3).left, a.left + 58);

    // Escape: back where it was, nothing stored, the pointer shown again.
    const auto stored = place("c");
    press.pressedButtonIndex = 3;
    placement.clkMoveButton_Click();
    placement.moveTo(5000, 3000, 1);
    EXPECT_EQ(model.button(3).left, 4896) << "Shift: the 288-twip grid";
    placement.cancelMove();
    EXPECT_EQ(model.button(3).left, a.left + 58);
    EXPECT_EQ(place("c"), stored);
    EXPECT_EQ(press.movingButtonIndex, 0);
    EXPECT_EQ(shown, 3);
}

} // namespace
} // namespace brillor::test
