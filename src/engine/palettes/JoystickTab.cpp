/*
 * Sets the pad up for the window, refreshes it and ends broken-off drags, reporting to the view
 * through the port's tabChanged.
 */
#include "engine/palettes/JoystickTab.h"

#include "engine/show/ShowState.h"

namespace brillor {

// The pad keeps references to s_, shapes and buttons, so the class must declare these before it.
JoystickTab::JoystickTab(JoystickServices services)
    : s_(std::move(services)), shapes(s_, *this), buttons(s_, *this), pad(s_, shapes, buttons)
{
}

void JoystickTab::shownChanged() { s_.port.tabChanged(); }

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
    // Size comes first, because opening puts the centre marker in the middle of the pad.
    pad.setSize(layout_.pad.width, layout_.pad.height);
    pad.open(getLastSelectedFixture());
    shownChanged();
}

void JoystickTab::follow(bool loadTheIcons)
{
    if (pad.loadAllSelectedFixturePositions(loadTheIcons))
        shownChanged();
}

void JoystickTab::releaseLost()
{
    buttons.releaseLost();
    pad.releaseLost();
    shownChanged();
}

} // namespace brillor
