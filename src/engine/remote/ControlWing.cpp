/*
 * Turns notes from the control wing into page changes and playback commands, and handles wing
 * assignment and placement of buttons. Messages, offers and placement do nothing unless the wing
 * flag in MainState is set. recieveMidiForWing tests page keys, shift, release all and then the
 * strips, and its answer tells the caller whether the message was used. A strip finds its button
 * through the current page's note shortcuts, then that button's playback through the page model or
 * the registry.
 */
#include "engine/remote/ControlWing.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/NewButtonPlacement.h"
#include "engine/buttons/ButtonShortcuts.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/remote/PageShortcuts.h"
#include "engine/show/MainState.h"

namespace brillor {

ControlWing::ControlWing(ButtonPageModel& model, NewButtonPlacement& placement, PageShortcuts& shortcuts,
                         PlaybackRegistry& registry, PlaybackOperations& operations, MainState& state,
                         ControlWingPort& port)
    : model_(model), placement_(placement), shortcuts_(shortcuts), registry_(registry), operations_(operations),
      state_(state), port_(port)
{
}

bool ControlWing::wingMode() const { return state_.brillorControlWing; }

void ControlWing::openTab(int32_t tab)
{
    std::string error;
    model_.cmdPages_Click(tab, &error);
    port_.pageChanged();
}

void ControlWing::stepPageTab(bool forward)
{
    const int32_t count = static_cast<int32_t>(model_.tabs().size());
    if (count == 0)
        return;
    const int32_t current = model_.currentPageIndex;
    // Tabs count from 1 and wrap: with 4 tabs, forward from 4 gives 1 and back from 1 gives 4.
    int32_t tab = 0;
    if (forward)
        tab = current < count ? current + 1 : 1;
    else
        tab = current > 1 ? current - 1 : count;
    openTab(tab);
}

// The registry is asked by show folder, page and button: button Red on page Main of show Club
// becomes "Club\Main\Red.ASQ". The callers take 0 as not loaded.
int32_t ControlWing::loadedPlayback(const std::string& button) const
{
    const std::string show = model_.showFolder().filename().string();
    int32_t playback = 0;
    registry_.returnIfFilenameIsLoaded(show + "\\" + model_.currentPage + "\\" + button + ".ASQ", playback);
    return playback;
}

bool ControlWing::recieveMidiForWing(const std::string& note, const std::string& channel, const std::string& velocity)
{
    if (!wingMode())
        return false;
    const int32_t n = leadingInt(note);
    const int32_t v = leadingInt(velocity);
    bool result = false;

    // Page keys.
    if (channel == "1" && n >= 97 && n <= 104 && v > 0) {
        // A page key first leaves programming mode and then still changes the page. The result is
        // kept so that the key counts as used even when no tab has its number.
        if (programming()) {
            port_.switchToPlaybackMode();
            result = true;
        }
        if (n == 97 || n == 104) {
            stepPageTab(n == 104);
            return true;
        }
        // Notes 97 and 104 have returned by now, so 98 to 103 give tabs 1 to 6.
        const int32_t tab = n - 97;
        if (tab <= static_cast<int32_t>(model_.tabs().size())) {
            openTab(tab);
            return true;
        }
        return result;
    }
    if (channel != "1")
        return result;
    if (n == 47) {
        state_.wingShiftPressed = v > 0; // the next consumers see the key too
        return result;
    }
    if (n == 46 && v > 0 && !programming()) {
        port_.releaseEverything();
        port_.pageChanged();
        return true;
    }
    // The palette window has the strips in this state, so the message is reported as not used
    // here.
    if (programming() && port_.paletteOwnsStrips())
        return result;
    if (n < 48 || n > 87)
        return result;
    const int32_t place = (n - 48) % 5; // 0 fader, 1 play, 2 fade up, 3 fade down, 4 pause
    if (place == 0)
        return result;
    // Each strip spans five notes from 48. Note 64 gives 16 % 5 = 1, the play key, and 16 / 5 + 1
    // = strip 4, whose fader is 48 + 15 = 63, looked up as "63,33".
    const int32_t strip = (n - 48) / 5 + 1;
    const std::string faderKey = std::to_string(48 + 5 * (strip - 1)) + ",33";
    const std::string button = shortcuts_.files().notes().buttonFor(faderKey, model_.currentPage);

    if (place == 2 || place == 3) {
        if (button.empty())
            return result;
        const int32_t playback = model_.getButtonPlayback(button);
        if (playback != 0) {
            if (place == 2)
                operations_.increaseFadeTimeSliderValue(playback);
            else
                operations_.decreaseFadeTimeSliderValue(playback);
        }
        return true;
    }
    // Velocity 0 is a release, so play and pause act on the press only.
    if (v == 0)
        return result;
    const int32_t playback = loadedPlayback(button);
    if (place == 4) {
        if (playback != 0)
            operations_.setPause(playback, false);
        return true;
    }
    if (playback != 0)
        registry_.playLoadedSequence(playback, false, false, false);
    return true;
}

void ControlWing::assignBrillorWing(const std::string& buttonName)
{
    if (!wingMode())
        return;
    ShortcutFiles& files = shortcuts_.files();
    const std::string page = model_.currentPage;
    const std::string shortcut = files.getMyKeyboardShortcut(buttonName, page);
    // The offer is made only for a button that has no shortcut yet, and only on a page without
    // groups.
    if (!shortcut.empty() || !model_.groups().empty())
        return;
    port_.openAssignDialog(buttonName, files.notes().trigger(shortcut, buttonName),
                           files.notes().proportional(shortcut, buttonName));
}

void ControlWing::autoAssignPosition(const std::string& buttonName)
{
    if (!wingMode())
        return;
    ButtonPageModel& model = model_;
    const float height = placement_.windowHeight;
    const float width = model.windowWidth;
    const int32_t index = model.getButtonIndex(buttonName);
    if (index > 0) {
        const PageButton& b = model.button(index);
        // A button already on the page stays put when both its top and its left differ from these
        // window-relative values.
        if (b.top != height - 1200 && b.left != width - 1200)
            return;
    }
    const std::string label =
        ButtonShortcuts::returnMidiWingString(shortcuts_.files().getMyKeyboardShortcut(buttonName, model.currentPage), true);
    if (!label.starts_with("F"))
        return;
    // The label's last digit picks the column: 3 gives (1125 + 70) * 3 = 3585 twips, counted from
    // 100 left of the auto-pilot bar's right edge. A label that does not end in a digit counts as
    // 0.
    const int32_t k = label.back() >= '0' && label.back() <= '9' ? label.back() - '0' : 0;
    const auto [frameLeft, frameWidth] = port_.autoPilotFrame();
    const ButtonPlace place{height - 2400, (kButtonWidth + 70) * static_cast<float>(k) + frameLeft + frameWidth - 100};
    PageSettingsFile settings(model.pageFolder(model.currentPage));
    // The button's group is read and written back with the new place, so the move keeps it in its
    // group.
    settings.savePosition(buttonName, place, settings.buttonGroup(buttonName));
    settings.save();
    model.refreshCurrentPage();
    placement_.pageMouseDown(0, 0);
    placement_.pageMouseUp();
    port_.pageChanged();
}

} // namespace brillor
