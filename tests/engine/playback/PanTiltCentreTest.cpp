// The pan and tilt centre of a fixture's movement over the steps of a sequence.
#include "StepEditingFixture.h"

#include "engine/playback/PanTiltCentre.h"

namespace brillor::test {
namespace {

// Loads each table row into a playback as steps, then checks the centre and the range, which two
// separate functions derive from the pan and tilt values.
class PanTiltCentreTest : public StepEditingFixture {};

TEST_F(PanTiltCentreTest, CentresByTable)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> steps; // pan, tilt per step
        int32_t fixture;
        int32_t x, y, panRange, tiltRange;
    };
    // The centre is normally midway between lowest and highest value: 51 and 54 give 52.5, rounded
    // to 52. With both minimums 0 the maximum itself is expected, 200 and 100.
    const std::vector<Case> cases = {
        {"inside the range", {{50, 100}, {150, 200}, {100, 150}}, 1, 100, 150, 100, 100},
        {"both minimums 0", {{0, 0}, {200, 100}}, 1, 200, 100, 200, 100},
        {"always 255", {{255, 255}, {255, 255}}, 1, 255, 255, 255, 255},
        {"no pan and tilt channels", {{50, 60}}, 2, 0, 0, 0, 0},
        {"halves round to even", {{51, 100}, {54, 101}}, 1, 52, 100, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::map<int32_t, int32_t>> steps;
        for (auto [p, t] : c.steps)
            steps.push_back({{pan, p}, {tilt, t}});
        loadSteps(*a, steps);
        // Starting at -1 proves that a fixture without pan and tilt channels gets 0 written.
        int32_t x = -1, y = -1;
        returnCenter(*a, c.fixture, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        const PanTiltRange r = returnPanTiltRange(*a, c.fixture);
        EXPECT_EQ(r.panRange, c.panRange);
        EXPECT_EQ(r.tiltRange, c.tiltRange);
    }
}

} // namespace
} // namespace brillor::test
