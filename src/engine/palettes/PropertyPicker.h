#pragma once
// The property picker "Properties": one square button per named value range of a fader's
// channel (its picture, colour swatch or text), then the Channel FX button. A click sets
// the fader to the range's lower bound, limits it to the range, writes the live level,
// records a colour or gobo event into the current step and closes the picker.

#include "engine/core/Notice.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class FadersTab;

struct PickerButton {
    std::string caption;
    std::string toolTip;
    std::string tag; // "from,too", or the Channel FX picture's name
    int32_t left = 135, top = 195;
    bool labelVisible = false;
    bool imageVisible = false;
    bool frameVisible = false;
    std::filesystem::path picture;
    int32_t backColour = 0;
    int32_t foreColour = 0xFFFFFF;
};

class PropertyPicker {
public:
    static constexpr const char* kChannelFx = "FX - CREATOR.bmp";
    static constexpr int32_t kButtonSize = 720;
    static constexpr int32_t kDesignWidth = 7590;

    explicit PropertyPicker(FadersTab& tab) : tab_(tab) {}

    int32_t myRealChannelNumber = 0;
    int32_t myChannelIndexNumber = 0;
    // The window (twips) and its caption.
    int32_t top = 0, left = 0;
    int32_t width = kDesignWidth;
    int32_t height = 4830;
    std::string caption = "Properties";

    bool loaded() const { return loaded_; }
    // Opening from a fader: loads the window when needed (which builds the buttons and
    // sets the height), then builds the buttons again.
    void open();
    void unload();
    void loadControls();
    void unLoadControls() { buttons_.resize(1); }
    // Buttons 1..count(); element 0 is the hidden template.
    int32_t count() const { return static_cast<int32_t>(buttons_.size()) - 1; }
    const PickerButton& button(int32_t i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    // A click on button i (its label or its picture).
    void imgProperty_Click(int32_t i);

    // The Channel FX window asked for: its data from the channel name, at the picker's
    // place. Nobody hears it: nothing opens.
    Notice<const std::string&, int32_t, int32_t> channelFxAsked; // channel name, top, left

private:
    void formLoad();
    void look(PickerButton& b);
    void apply(int32_t i);

    FadersTab& tab_;
    std::vector<PickerButton> buttons_{PickerButton{}};
    bool loaded_ = false;
};

} // namespace brillor
