// The EFX panel: the functions every selected fixture carries once, their common value names
// and the previews.

#include "ColourRig.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using Names = std::vector<std::string>;

// Runs the EFX panel against a ColourRig: a test places fixtures, selects some, lets the panel
// refill its channel list, then picks a channel and reads the value boxes and previews. A new
// selection shows in channelList only after getCHannelsForSelectedFixtures has run, so each test
// calls it again after changing the rig. The constructor makes the panel visible because a hidden
// panel keeps its old list.
class EfxPanelTest : public ::testing::Test {
protected:
    EfxPanelTest() { panel.visible = true; }
    ColourRig rig;
    // Refers into rig, so it must stay declared below it: members are initialised in order of
    // declaration.
    EfxPanel& panel = rig.fx.panel;
};

TEST_F(EfxPanelTest, OffersTheRolesEverySelectedFixtureCarriesOnce)
{
    rig.add(ColourRig::Rgbw, 1, 1);
    rig.add(ColourRig::Cmy, 1, 11);
    rig.add(ColourRig::Dim, 1, 21);
    // Fixture 4 is of type 2 and shares red with fixture 1 but dimmer with 2 and 3, so the two
    // selections below give different single answers.
    rig.place(4, 2, 31); // the shape rig's par: dimmer, red
    rig.context.show.fixtureCount = 4;
    rig.selected = {1, 4};
    panel.getCHannelsForSelectedFixtures();
    EXPECT_EQ(panel.channelList, (Names{"red"}));
    EXPECT_EQ(rig.fx.selectionCount, 2);

    rig.selected = {2, 3, 4};
    panel.getCHannelsForSelectedFixtures();
    EXPECT_EQ(panel.channelList, (Names{"dimmer"}));

    // A type that carries a role twice does not offer it.
    rig.type(20, "Twin", {"dimmer", "dimmer", "red"});
    rig.place(5, 20, 41);
    rig.context.show.fixtureCount = 5;
    rig.selected = {5};
    panel.getCHannelsForSelectedFixtures();
    EXPECT_EQ(panel.channelList, (Names{"red"}));

    // Type numbers have no limit.
    rig.type(150, "Far", {"red"});
    rig.place(6, 150, 51);
    rig.context.show.fixtureCount = 6;
    rig.selected = {4, 6};
    panel.getCHannelsForSelectedFixtures();
    EXPECT_EQ(panel.channelList, (Names{"red"}));
    EXPECT_TRUE(rig.messages.empty());

    // Fixture 2 carries a dimmer, as the selection {2, 3, 4} showed, so a refill would list it.
    // The unchanged "red" proves that the hidden panel did nothing.
    panel.visible = false;
    rig.selected = {2};
    panel.getCHannelsForSelectedFixtures();
    EXPECT_EQ(panel.channelList, (Names{"red"}));
}

TEST_F(EfxPanelTest, ValueNamesAreOfferedLowerCasedFirstAndSecondPicked)
{
    rig.add(ColourRig::Dim, 2, 1);
    rig.selectAll();
    panel.getCHannelsForSelectedFixtures();
    panel.channelText = "dimmer";
    // The slider moves before the channel is picked, so the texts expected below must come from
    // the pick.
    panel.sldrLowValue_Scroll(40);
    panel.cmbChannelList_Click();
    EXPECT_EQ(panel.value1.list, (Names{"open", "half", "closed"}));
    EXPECT_EQ(panel.value2.list, panel.value1.list);
    EXPECT_EQ(panel.value1.text, "open");
    EXPECT_EQ(panel.value2.text, "half");
    EXPECT_TRUE(panel.value1.enabled);
    EXPECT_EQ(panel.preview1.kind, EfxPreview::Kind::None);

    // One fixture more of another type without the names: nothing is common.
    rig.add(ColourRig::Cmy, 1, 21);
    // The new fixture counts only once it is selected and the list is refilled. Both dimmers are
    // still common here, so the channel can be picked, but the value names are not, and the box
    // falls back to "0" instead of keeping "half".
    rig.selectAll();
    panel.getCHannelsForSelectedFixtures();
    panel.channelText = "dimmer";
    panel.cmbChannelList_Click();
    EXPECT_TRUE(panel.value1.list.empty());
    EXPECT_EQ(panel.value2.text, "0");
}

TEST_F(EfxPanelTest, PreviewsOfNumbersPicturesAndOtherNames)
{
    panel.programFolder = rig.dir.path();
    struct Case {
        const char* text;
        EfxPreview::Kind kind;
        int32_t colour;
    } cases[] = {
        {"255", EfxPreview::Kind::Swatch, 255},
        {"0", EfxPreview::Kind::Swatch, 0},
        {"x.bmp", EfxPreview::Kind::Picture, 0},
        {"Gobo.ICO", EfxPreview::Kind::Picture, 0},
        {"open", EfxPreview::Kind::None, 0},
        {"..\\x.bmp", EfxPreview::Kind::None, 0},
    };
    for (const Case& c : cases) {
        // The extension is matched in either case, and a name that climbs out of the folder gets
        // no preview, so a picture always lies directly in "images" under programFolder.
        const EfxPreview p = panel.previewFor(c.text);
        EXPECT_EQ(p.kind, c.kind) << c.text;
        EXPECT_EQ(p.colour, c.colour) << c.text;
        if (p.kind == EfxPreview::Kind::Picture) {
            EXPECT_EQ(p.picture.parent_path(), rig.dir.path() / "images") << c.text;
        }
    }
    // A name that only ends like a number changes nothing.
    panel.value1.text = "255";
    // This first click puts a swatch in place, so that the second has something to leave alone.
    // Only the kind is compared afterwards, not the colour.
    panel.cmbValue1_Click();
    panel.value1.text = "12ab";
    panel.cmbValue1_Click();
    EXPECT_EQ(panel.preview1.kind, EfxPreview::Kind::Swatch);
}

} // namespace
} // namespace brillor::test
