// A preset event's fixture list becomes the stage's whole selection, even with a tile lying
// at the stage's top-left corner.
#include "engine/palettes/SelectFixturesFromList.h"

#include "engine/patch/PatchBench.h"

#include <gtest/gtest.h>

#include <set>

namespace brillor::test {
namespace {

// A stage with four dimmers in a row. The first tile lies at 0, 0, so a position of zero must not
// be taken for a missing tile.
struct ListBench : PatchBench {
    ListBench()
    {
        const std::vector<std::pair<int32_t, int32_t>> places{{0, 0}, {2100, 0}, {4100, 0}, {6100, 0}};
        for (std::size_t i = 0; i < places.size(); ++i) {
            const int32_t f = place("D" + std::to_string(i + 1), "Dimmer", static_cast<int32_t>(i) + 1, {"dimmer"});
            fixture(f).fixtureIconLeft = places[i].first;
            fixture(f).fixtureIconTop = places[i].second;
        }
        // Runs after the positions are set, so that the tiles are laid out where the fixtures say.
        layOutAll();
        stage.setWindowSize(40000, 20000);
    }
    std::set<int32_t> selected() const
    {
        std::set<int32_t> s;
        for (int32_t f = 1; f <= stage.iconCount(); ++f)
            if (stage.isSelected(f))
                s.insert(f);
        return s;
    }
};

TEST(SelectFixturesFromList, TheListReplacesTheSelection)
{
    // Blanks and empty entries are skipped, as are 9 and -1, which name none of the four fixtures.
    // An empty list clears the selection.
    const struct {
        const char* list;
        std::set<int32_t> expected;
    } cases[] = {{" 2, 4,", {2, 4}}, {"3", {3}}, {"", {}}, {",, 9, -1, 2,", {2}}, {"1,", {1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        ListBench b;
        // Tile 3 is selected beforehand, so a call that only added to the selection would show up
        // in each row that does not expect it.
        b.stage.selectIcon(3, true);
        selectFixturesFromList(b.stage, c.list);
        EXPECT_EQ(b.selected(), c.expected);
    }
}

} // namespace
} // namespace brillor::test
