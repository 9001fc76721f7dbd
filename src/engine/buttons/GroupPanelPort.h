#pragma once
// What the Group Submaster panel asks of the program around it: the error log and the
// status line, the desk's grand blackout and fade-time slider, the control wing's mode and
// the MIDI repeat filter, the top bar's programming mode, the button pages' placing and
// releasing, the panel's menu and the MIDI assignment dialog.

#include <cstdint>
#include <string>

namespace brillor {

class GroupPanelPort {
public:
    virtual ~GroupPanelPort() = default;

    // A line in the error log; the status line.
    virtual void log(const std::string& text) = 0;
    virtual void status(const std::string& text) = 0;
    // The desk's grand blackout.
    virtual void toggleBlackout() = 0;
    // The control wing is in use.
    virtual bool wingMode() const = 0;
    // The MIDI repeat filter shared with the palette window.
    virtual bool isNewValue(int32_t value) = 0;
    virtual bool programmingModeShown() const = 0;
    virtual void switchToProgramming() = 0;
    // The desk strip's fade-time slider.
    virtual void deskFadeTime(int32_t time) = 0;
    // A button waiting to be placed goes into the group.
    virtual void placeButtonInGroup(int32_t group) = 0;
    // The page's release around a button.
    virtual void releaseAllOnPage(int32_t index) = 0;
    // The "Assign/Delete Midi Note" menu at the pointer.
    virtual void openMenu(int32_t column) = 0;
    // The MIDI assignment dialog for a control's assignment name on a page.
    virtual void assignMidiNote(const std::string& name, const std::string& page) = 0;
};

} // namespace brillor
