#include "engine/palettes/JoystickTab.h"

#include "engine/show/ShowState.h"

namespace brillor {

JoystickTab::JoystickTab(JoystickServices services)
    : s_(std::move(services)), shapes(s_), buttons(s_), pad(s_, shapes, buttons)
{
    auto tell = [this] {
        if (changed)
            changed();
    };
    shapes.showShapeCenter = [this](int32_t fixture) { pad.showShapeCenter(fixture); };
    shapes.centerMarkerToMiddle = [this] { pad.centerMarkerToMiddle(); };
    shapes.lastSelectedFixture = [this] { return getLastSelectedFixture(); };
    shapes.changed = tell;
    buttons.showShapeCenter = [this](int32_t fixture) { pad.showShapeCenter(fixture); };
}

int32_t JoystickTab::getLastSelectedFixture() const
{
    for (int32_t f = s_.show.fixtureCount; f >= 1; --f)
        if (s_.selected(f))
            return f;
    return 0;
}

void JoystickTab::open(int32_t formWidth, int32_t formHeight, int32_t screenWidth)
{
    layout_ = JoystickPad::layoutTab(formWidth, formHeight, screenWidth);
    pad.setSize(layout_.pad.width, layout_.pad.height);
    pad.open(getLastSelectedFixture());
    if (changed)
        changed();
}

void JoystickTab::follow(bool loadTheIcons)
{
    if (pad.loadAllSelectedFixturePositions(loadTheIcons) && changed)
        changed();
}

void JoystickTab::releaseLost()
{
    buttons.releaseLost();
    pad.releaseLost();
    if (changed)
        changed();
}

} // namespace brillor
