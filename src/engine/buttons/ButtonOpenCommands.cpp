/*
 * Brings the pressed button's sequence to where it can be edited, timed or viewed. The press
 * engine's pressed index and name say which button is meant, and its tag decides whether it is
 * started or its running playback only made current. A start goes through the press engine's
 * mouse-up path, marked as an edit, and the hold detection is reset after it so that the button no
 * longer counts as held.
 */
#include "engine/buttons/ButtonOpenCommands.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/PressContext.h"
#include "engine/buttons/PressEngine.h"
#include "engine/core/Prompter.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/palettes/PresetDataModel.h"
#include "engine/show/ShowState.h"

namespace brillor {

ButtonOpenCommands::ButtonOpenCommands(PressContext& context, PressEngine& press, ButtonRelease& release)
    : c_(context), press_(press), release_(release)
{
}

void ButtonOpenCommands::editPress(int32_t index)
{
    press_.cmdSequence_MouseUp(index, 1, 0, 0, 0, PressSource::Edit);
}

void ButtonOpenCommands::stopHoldDetection()
{
    press_.holdTicks = 0;
    press_.buttonHeld = false;
}

bool ButtonOpenCommands::editButton()
{
    const int32_t index = press_.pressedButtonIndex;
    if (index < 1 || index > c_.model.currentPageButtonCount())
        return false;
    const PageButton& b = c_.model.button(index);
    // Copied, not referred to: b points into the model's button list, which a page load replaces,
    // and name is used again after the press.
    const std::string tag = b.tag;
    const std::string name = b.name;
    if (tag == "off") {
        // Released before the press, so that the button started next is not among those let go.
        release_.releaseAllOnPage(0);
        editPress(index);
        stopHoldDetection();
        c_.port.selectCurrentChaserActiveFixtures();
    } else if (tag == "on") {
        c_.registry.show().currentPlayback = static_cast<int16_t>(c_.model.getButtonPlayback(name));
        stopHoldDetection();
        c_.port.selectCurrentChaserActiveFixtures();
    } else if (tag == "multi off" || tag == "multi on") {
        if (tag == "multi on")
            release_.releaseAllOnPage(0);
        editPress(index);
        currentMultiEditing = name;
        stopHoldDetection();
    } else {
        return false;
    }
    c_.port.programmingMode();
    return true;
}

int32_t ButtonOpenCommands::prepareFadeAdjust()
{
    const int32_t index = press_.pressedButtonIndex;
    if (index >= 1 && index <= c_.model.currentPageButtonCount()) {
        const PageButton& b = c_.model.button(index);
        if (b.tag == "off") {
            release_.releaseAllOnPage(0);
            editPress(index);
            stopHoldDetection();
        } else if (b.tag == "on") {
            c_.registry.show().currentPlayback = static_cast<int16_t>(c_.model.getButtonPlayback(b.name));
            stopHoldDetection();
        }
    }
    // Also reached with an index off the page or another tag; the playback that was current is
    // then answered unchanged.
    return c_.registry.show().currentPlayback;
}

bool ButtonOpenCommands::viewPresetData(std::optional<WindowSpot> near)
{
    const std::string& name = press_.pressedButtonName;
    if (name.empty())
        return false;
    // <show>\<page>\<name>, the sequence's name relative to the Sequences folder.
    std::string relative = c_.relativeName(c_.model.currentPage, name);
    // Cuts the last four characters, the length of a point and a three-letter extension.
    relative.resize(relative.size() - 4);
    SequencePresetView* view = presetView.get();
    if (!view) {
        c_.prompter.message(PresetDataModel::kNoPresets);
        return false;
    }
    return view->viewSequencePresetData(relative, near);
}

} // namespace brillor
