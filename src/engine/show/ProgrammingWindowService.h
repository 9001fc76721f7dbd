#pragma once
// What start-up and quit ask of the programming window's view.

#include <string>

namespace brillor {

class ProgrammingWindowService {
public:
    virtual ~ProgrammingWindowService() = default;
    // Records the controls' design layout for rescaling, then hides the window.
    virtual void recordLayoutAndHide() = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // Hides "Strobe Settings" and dresses the snapshot button ("Static Snapshot").
    virtual void prepareStartUpControls() = 0;
    // Presses and releases the strip's Stop button: the current playback stops.
    virtual void stopCurrentPlayback() = 0;
    // Rebuilds the Groups menu from the show's groups.
    virtual void rebuildGroupsMenu() = 0;
    // Places the window as a strip under the palette window and shows it.
    virtual void placeAndShow() = 0;
    virtual void focus() = 0;
    // Stops the fade timer when it runs and stores the window's placement.
    virtual void stopFadeAndSavePosition() = 0;
};

} // namespace brillor
