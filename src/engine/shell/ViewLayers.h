#pragma once
// The top bar's view buttons: a release selects a view, a right release on a view that is
// not a pixel matrix opens the layer menu, whose entries add, rename and delete views; the
// control wing's six view LEDs follow the selection and its auto-go LED the desk.
//
// Views live in the show: slot k of viewNames names the view of button k (button 0 is
// always "View 1") and each fixture's fixtureView names its view. Every edit marks the
// show changed, so that quitting asks to save it. Only ten views have buttons when
// programming starts, so Add refuses an eleventh rather than make a view that loses its
// button at the next switch; Add takes the lowest free "View n" and Rename refuses
// another view's name, so that two buttons never name one view.

#include "engine/core/Subscription.h"

#include <cstdint>
#include <string>

namespace brillor {

class MidiNoteOutput;
class ModeSwitches;
class Prompter;
class ShowState;
class TopBar;

// What the view buttons reach of the stage view and the bar's window.
class ViewLayersPort {
public:
    virtual ~ViewLayersPort() = default;
    // The stage view's current view name.
    virtual std::string currentFixtureLayer() const = 0;
    // Pops the layer menu up at the mouse.
    virtual void popupLayerMenu() = 0;
};

struct ViewLayerParts {
    TopBar& bar;
    ModeSwitches& switches;
    ShowState& show;
    Prompter& prompter;
    ViewLayersPort& port;
};

class ViewLayers {
public:
    static constexpr int kFirstLedNote = 106;
    static constexpr int kLastLedNote = 111;
    static constexpr int kAutoGoNote = 45;

    explicit ViewLayers(ViewLayerParts parts);
    ~ViewLayers();
    ViewLayers(const ViewLayers&) = delete;
    ViewLayers& operator=(const ViewLayers&) = delete;

    // The control wing's LEDs; null: none.
    MidiNoteOutput* wing = nullptr;

    // A view button released with the mouse button (1 left, 2 right).
    void cmdLayers_MouseUp(int32_t index, int32_t button);
    void clkAddLayer();
    void clkRenameLayer();
    void clkDeleterLayer();
    // The stage or the patch changed the layout: the highlighted button is selected again.
    void refreshCurrentLayer();
    // The auto-go LED; only the name "autogo" lights anything.
    void switchWingButton(const std::string& name, bool onState);
    // The desk strip's auto-go state after a playback showed its step times: the LED is
    // switched when it differs from what was sent last.
    void followAutoGo(bool onState);

    int32_t menuLayerIndex() const { return menuLayerIndex_; }

private:
    void select(int32_t index);
    void sendLayerLeds(int32_t index);
    bool isMatrixLayer(const std::string& name) const;
    bool nameTaken(const std::string& name, int32_t exceptSlot) const;
    void slotsAtLeast(std::size_t size);

    ViewLayerParts p_;
    int32_t menuLayerIndex_ = 0;
    int autoGoSent_ = -1; // -1 nothing sent yet, else the last state sent
    Subscription layerSelected_;
};

} // namespace brillor
