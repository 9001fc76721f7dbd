// The create-preset window's rules: its check boxes, pre-ticks, names and what creating hands
// to the preset writer.
#include "engine/palettes/AddPresetModel.h"

#include "engine/show/ShowState.h"
#include "support/SmallPresetShow.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

using Names = std::vector<std::string>;
using test::SmallPresetShow;

// Each test starts from the same two channel lists. "Head" gives 22 words and "Other" adds one new
// word, since "PAN" counts as the "pan" already seen. The tests choose the opening themselves,
// because nothing is loaded into the model here.
class AddPresetModelTest : public ::testing::Test {
protected:
    AddPresetModelTest()
    {
        SmallPresetShow::typeIn(show, 1, "Head",
                                {"pan", "tilt", "panfine", "tiltfine", "color", "color1", "color function", "red",
                                 "gobo", "gobo rotation", "rotating gobo", "rotating", "dimmer", "effect rotate",
                                 "effects wheel", "focus", "prism", "prism rotation", "zoom", "iris", "frost",
                                 "shutter"});
        SmallPresetShow::typeIn(show, 3, "Other", {"PAN", "m speed"}); // "PAN" is "pan" spelt otherwise
    }
    // The captions come back in box order, so the expected lists below follow the order of the
    // words in the show and not the order in which ticks were set.
    Names ticked() const
    {
        Names out;
        for (const AddPresetModel::Box& b : model.boxes())
            if (b.ticked)
                out.push_back(b.caption);
        return out;
    }
    // Unloading first drops what an earlier opening left behind, which lets one test open several
    // pages in turn. The type is noted before the load because the load builds the boxes with
    // their pre-ticks. The 7 ends up in the default name, "Preset 7".
    void open(const char* type)
    {
        model.unload();
        model.openForAdd(type, 7);
        model.load(show);
    }

    ShowState show;
    AddPresetModel model;
};

TEST_F(AddPresetModelTest, OneBoxPerRoleWordInTheFirstSpelling)
{
    open("Speed");
    // 22 words from the first list plus "m speed" make 23; a separate box for "PAN" would make it
    // 24.
    ASSERT_EQ(model.channelTypes().size(), 23u);
    EXPECT_EQ(model.channelTypes().front(), "pan");
    EXPECT_EQ(model.channelTypes().back(), "m speed");
}

TEST_F(AddPresetModelTest, ThePageOpenedFromChoosesThePreTicks)
{
    // The words overlap on purpose, so a plain search for part of a word would fail here: "gobo
    // rotation" belongs to Gobo but "rotating gobo" to Rotation, "effect rotate" goes with Beam,
    // and "red" is not ticked for Color.
    const struct {
        const char* type;
        Names ticks;
    } cases[] = {
        {"Rotation", {"rotating gobo", "rotating"}},
        {"Beam", {"dimmer", "effect rotate", "effects wheel", "focus", "prism", "prism rotation"}},
        {"Color", {"color", "color1", "color function"}},
        {"Position", {"pan", "tilt", "panfine", "tiltfine"}},
        {"Joystick", {"pan", "tilt", "panfine", "tiltfine"}},
        {"Gobo", {"gobo", "gobo rotation"}},
        {"Shutter", {"shutter"}},
        {"Function", {}},
        {"Speed", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.type);
        EXPECT_EQ(ticked(), c.ticks);
    }
    // The modes hold for one opening: Color after Position ticks no pan.
    open("Position");
    open("Color");
    EXPECT_EQ(ticked(), (Names{"color", "color1", "color function"}));
    EXPECT_EQ(model.myPalleteToSave, "Color");
}

TEST_F(AddPresetModelTest, BoxesFillColumnsAndTheWindowWidensForTheLast)
{
    Names more;
    // Twenty further words bring the show to 43 boxes, the count used in the check of the last
    // box's position.
    for (int k = 1; k <= 20; ++k)
        more.push_back("extra " + std::to_string(k));
    SmallPresetShow::typeIn(show, 4, "Many", more);
    open("Color");
    const auto& boxes = model.boxes();
    EXPECT_EQ(boxes[0].left, 165);
    EXPECT_EQ(boxes[0].top, 350);
    // The column height is measured from the boxes that share the first left edge, so the test
    // does not depend on a fixed number of rows.
    const int32_t perColumn = static_cast<int32_t>(
        std::count_if(boxes.begin(), boxes.end(), [](const AddPresetModel::Box& b) { return b.left == 165; }));
    ASSERT_GT(perColumn, 1);
    EXPECT_EQ(boxes[static_cast<std::size_t>(perColumn)].left, 2155);
    EXPECT_EQ(boxes[static_cast<std::size_t>(perColumn)].top, 350);
    // The last box has index 42, and whole-number division gives its column. With 20 boxes to a
    // column, for example, 42 / 20 = 2 and the left edge is 165 + 2 * 1990 = 4145.
    EXPECT_EQ(boxes.back().left, 165 + 1990 * ((43 - 1) / perColumn));
    EXPECT_EQ(model.windowWidth(), std::max(AddPresetModel::kClientWidth, boxes.back().left + 1590));
    EXPECT_GT(model.windowWidth(), AddPresetModel::kClientWidth);
    // A show without channels keeps the designed width.
    ShowState bare;
    // No unload comes before this load, so the load itself has to clear the old boxes and take
    // back the widened window.
    model.load(bare);
    EXPECT_TRUE(model.boxes().empty());
    EXPECT_EQ(model.windowWidth(), AddPresetModel::kClientWidth);
}

TEST_F(AddPresetModelTest, NameAndRepresentation)
{
    open("Color");
    EXPECT_EQ(model.presetName, "Preset 7");
    EXPECT_EQ(model.representation, "Preset 7");
    model.nameClicked();
    EXPECT_EQ(model.presetName, "");
    // The representation of a colour is its number written as decimal text.
    model.chooseColour(255);
    EXPECT_EQ(model.representation, "255");
    EXPECT_EQ(model.representationColour, 255);
    EXPECT_TRUE(model.representationLocked);
    model.nameTyped("My Red"); // typing overrides any look chosen before
    EXPECT_EQ(model.representation, "My Red");
    model.chooseColour(std::nullopt); // cancelled: the colour the dialog held
    EXPECT_EQ(model.representation, "255");
    model.chooseBitmap(std::string("/home/op/Images/Star.bmp"));
    EXPECT_EQ(model.representation, "Star.bmp");
    // Unlike a cancelled colour, a cancelled bitmap does not bring back the earlier choice: the
    // representation becomes empty.
    model.chooseBitmap(std::nullopt);
    EXPECT_EQ(model.representation, "");
    model.chooseText();
    EXPECT_EQ(model.representation, "");
    EXPECT_TRUE(model.representationWhite);
    EXPECT_TRUE(model.representationLocked); // the lock stays until the window closes

    AddPresetModel fresh;
    fresh.chooseColour(std::nullopt); // the first cancel: black
    EXPECT_EQ(fresh.representation, "0");
}

TEST_F(AddPresetModelTest, UpdateTicksTheStoredChannelsOnceAndPassesOverOthers)
{
    // Speed pre-ticks nothing, so the ticks seen after the update opening come from the stored
    // names alone. The repeated "pan" must not untick its box, and the blanks around "tilt" are
    // ignored.
    open("Speed");
    model.openForUpdate("Centre", "Position", {"pan", " tilt ", "pan", "gone", "PAN"});
    EXPECT_EQ(ticked(), (Names{"pan", "tilt"}));
    EXPECT_EQ(model.presetName, "Centre");
    EXPECT_EQ(model.representation, "Centre");
    EXPECT_EQ(model.createCaption, "Save Changes");
    EXPECT_EQ(model.targetType, "Position");
    model.enableChannel("PAN"); // a fader's channel: exact words only
    model.enableChannel("zoom");
    EXPECT_EQ(ticked(), (Names{"pan", "tilt", "zoom"}));
}

TEST_F(AddPresetModelTest, CreatingWritesIntoTheNotedTypeAndReportsFailures)
{
    open("Color");
    model.nameTyped("My Red");
    model.allFixtures = true;
    AddPresetModel::Creation seen;
    // The palette window may hop to another tab meanwhile: the noted type stays the target.
    const AddPresetModel::Outcome done = model.createPreset([&](const AddPresetModel::Creation& c) {
        // The writer's answer is an error text, and an empty one means success.
        seen = c;
        return std::string();
    });
    EXPECT_TRUE(done.done);
    EXPECT_EQ(done.tab, PaletteTab::Color);
    EXPECT_EQ(seen.type, "Color");
    EXPECT_EQ(seen.fileName, "User\\My Red.USF");
    EXPECT_EQ(seen.request.channelNames, (Names{"color", "color1", "color function"}));
    EXPECT_TRUE(seen.request.forceSelection);
    EXPECT_FALSE(seen.request.overRide);
    EXPECT_EQ(seen.request.presetVisualDescription, "My Red");

    const AddPresetModel::Outcome failed =
        model.createPreset([](const AddPresetModel::Creation&) { return std::string("disk full"); });
    EXPECT_FALSE(failed.done);
    EXPECT_EQ(failed.message, "Error in cmdCreatePreset: disk full");

    bool written = false;
    // The writer passed in here would report success, so a refusal can come from the model alone,
    // and the flag shows that the writer was not even called.
    for (const char* name : {"", "   ", "\\"}) {
        model.nameTyped(name);
        const AddPresetModel::Outcome refused = model.createPreset([&](const AddPresetModel::Creation&) {
            written = true;
            return std::string();
        });
        EXPECT_FALSE(refused.done) << "'" << name << "'";
        // Searching backwards from position 0 can match at the very start and nowhere else, which
        // makes this a test for the prefix.
        EXPECT_EQ(refused.message.rfind("Error in cmdCreatePreset: ", 0), 0u);
    }
    EXPECT_FALSE(written);
}

TEST_F(AddPresetModelTest, TheTabOpenedAfterCreating)
{
    const struct {
        const char* saved;
        std::optional<PaletteTab> tab;
    } cases[] = {{"Position", PaletteTab::Position}, {" gobo ", PaletteTab::Gobo}, {"Beam", PaletteTab::Beam},
                 {"Rotation", PaletteTab::Rotation}, {"Shutter", PaletteTab::Shutter},
                 {"Function", PaletteTab::Function}, {"Speed", std::nullopt},     {"", std::nullopt}};
    for (const auto& c : cases) {
        // The field is set directly, with no opening or load, because the tab follows from the
        // noted type alone. Blanks around it do not matter, and a type without a tab of its own
        // gives no value.
        model.myPalleteToSave = c.saved;
        EXPECT_EQ(model.tabAfterCreate(), c.tab) << c.saved;
    }
}

} // namespace
} // namespace brillor
