/*
 * Passes the button pages' calls on to the group submaster panel, looking it up afresh each time
 * so that no pointer to it outlives the panel.
 */
#include "MasterPanelsHooks.h"

#include "GroupSubmasterWindows.h"
#include "MasterPanels.h"

namespace brillor {

namespace {
// The column of a group fader while no panel measures it (twips).
constexpr int32_t kDefaultFaderWidth = 2400;
} // namespace

// panels_ refers to the owner's unique_ptr, not to the object, so a later creation or reset shows
// here at once. While MasterPanels is still being constructed by make_unique the owner is still
// null, so calls made during that time are ignored too.
GroupSubmasterPanel* MasterPanelsHooks::groupPanel() const
{
    return panels_ ? &panels_->groupSubmasters().panel() : nullptr;
}

void MasterPanelsHooks::loadNewSubmaster(int32_t group, int32_t colour, const std::string& name)
{
    if (GroupSubmasterPanel* p = groupPanel())
        p->loadNewSubmaster(group, colour, name);
}

void MasterPanelsHooks::unloadNewSubmaster(int32_t group)
{
    if (GroupSubmasterPanel* p = groupPanel())
        p->unloadNewSubmaster(group);
}

void MasterPanelsHooks::showAllSubmasters()
{
    if (GroupSubmasterPanel* p = groupPanel())
        p->showAllSubmasters();
}

void MasterPanelsHooks::setPageSubmasterCount(int32_t count)
{
    if (GroupSubmasterPanel* p = groupPanel())
        p->setPageSubmasterCount(count);
}

void MasterPanelsHooks::setGroupsCurrrentSequence(int32_t group, const std::string& text)
{
    if (GroupSubmasterPanel* p = groupPanel())
        p->setGroupsCurrrentSequence(group, text);
}

void MasterPanelsHooks::updateNextSequence(int32_t group, const std::string& text)
{
    if (GroupSubmasterPanel* p = groupPanel())
        p->updateNextSequence(group, text);
}

void MasterPanelsHooks::showGroupFader(int32_t group, int32_t value)
{
    if (GroupSubmasterPanel* p = groupPanel())
        p->showGroupFader(group, value);
}

int32_t MasterPanelsHooks::returnFaderWidth() const
{
    const GroupSubmasterPanel* p = groupPanel();
    // A width is always needed for layout, so the fallback is a usable size and not zero: 2400
    // twips are 160 pixels at 96 dpi, 15 twips to the pixel.
    return p ? p->returnFaderWidth() : kDefaultFaderWidth;
}

} // namespace brillor
