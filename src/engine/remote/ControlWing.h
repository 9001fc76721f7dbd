#pragma once
// The button page's share of the MIDI control wing: the page keys (97 previous, 98-103 the
// pages, 104 next, wrapping), release all (46), the shift key (47), and per strip k
// (base b = 48 + 5(k-1)) its play key (b+1), fade-time keys (b+2 up, b+3 down) and pause
// key (b+4). A strip acts on the button whose MIDI shortcut on the page is the strip's
// fader (b,33). It also offers a newly saved button for wing assignment and moves a button
// given a fader or view control into that control's column. Wing mode only.

#include "engine/buttons/WingOfferPort.h"

#include <cstdint>
#include <string>
#include <utility>

namespace brillor {

class ButtonPageModel;
struct MainState;
class NewButtonPlacement;
class PageShortcuts;
class PlaybackOperations;
class PlaybackRegistry;

// What the wing reaches beyond the button page: the top bar, the palette window, the
// assignment dialog and the page window.
class ControlWingPort {
public:
    virtual ~ControlWingPort() = default;
    virtual bool programmingMode() const = 0; // the top bar shows programming mode
    virtual void switchToPlaybackMode() = 0;  // its "Playback Mode"
    // In programming mode the palette window owns the strips while its Movement or Faders
    // tab is open.
    virtual bool paletteOwnsStrips() const = 0;
    // Opens "Assign Keyboard Shortcut" in MIDI mode for the button with the stored trigger
    // and proportional flag.
    virtual void openAssignDialog(const std::string& button, const std::string& latch,
                                  const std::string& proportional) = 0;
    // The auto-pilot bar's left edge and width, twips of the page window.
    virtual std::pair<float, float> autoPilotFrame() const = 0;
    // Release all: the page's multis, sequences, auto-pilot and timelines, in that order.
    virtual void releaseEverything() = 0;
    // Called after the page changed (the window draws again).
    virtual void pageChanged() = 0;
};

class ControlWing : public WingOfferPort {
public:
    ControlWing(ButtonPageModel& model, NewButtonPlacement& placement, PageShortcuts& shortcuts,
                PlaybackRegistry& registry, PlaybackOperations& operations, MainState& state, ControlWingPort& port);

    // Answers whether it acted on the message. Texts as the MIDI chain gives them.
    bool recieveMidiForWing(const std::string& note, const std::string& channel, const std::string& velocity);
    void stepPageTab(bool forward);
    void assignBrillorWing(const std::string& buttonName) override;
    void autoAssignPosition(const std::string& buttonName);

    // Width of sequence button 0, twips.
    static constexpr float kButtonWidth = 1125;

private:
    bool wingMode() const;
    bool programming() const { return port_.programmingMode(); }
    void openTab(int32_t tab);
    int32_t loadedPlayback(const std::string& button) const;

    ButtonPageModel& model_;
    NewButtonPlacement& placement_;
    PageShortcuts& shortcuts_;
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
    MainState& state_;
    ControlWingPort& port_;
};

} // namespace brillor
