#pragma once
// Driving a real fixture with the profile under edit: "Test Fixture Profile" puts the
// fixture at the start channel into a visible state (shutter open, dimmer full, pan and
// tilt centred, "init"/"allon" ranges), then each 120 ms tick steps the channel under edit
// through the shown range, or holds a value typed into the test value box. Off sets the
// fixture's channels back to 0. The levels go straight into the live levels, the last
// writer winning; every write stays within the show's channels.
//
// The sweep state (testMode, testLow, testHigh, testLevel, testValueTyped, the start text
// and the channel under edit) is the range editor's, whose test hook sets it when a range
// is shown.

#include "engine/core/EditorProfile.h"
#include "engine/editor/ProfileBindingPort.h"
#include "engine/editor/RangeEditor.h"

#include <cstdint>
#include <string>

namespace brillor {

class ProfileTestOutput {
public:
    static constexpr int32_t kLoadColour = 16512;
    static constexpr int32_t kOnColour = 65280;
    static constexpr int32_t kOffColour = 255;
    static constexpr int32_t kHighestStartBox = 479; // the box takes 0..479
    static constexpr int32_t kTickMs = 120;

    // binding: whether the profile's roles are those of a patched type (role index k, not
    // k + 1).
    ProfileTestOutput(EditorProfile& editor, RangeEditor& ranges, const ProfileBindingPort& binding);

    // "Test Fixture Profile" pressed: on (defaults out, value box shown, green) or off
    // (channels zeroed, red, value box hidden).
    void toggle();
    // The test defaults of every channel of the working profile at the start channel.
    void startTestOutput();
    // Zeroes the working profile's channels at the start channel.
    void clearTestOutput();
    // One tick of the 120 ms timer.
    void tick();

    // The test value box: clicked, or a key released with the box's text after it. Answers
    // the text the box shows afterwards.
    std::string valueClicked(const std::string& text);
    std::string valueKeyUp(const std::string& text, int32_t keyCode);
    // The start channel box: a key released with its text; answers the text it shows after.
    std::string startKeyUp(const std::string& text, int32_t keyCode);
    // The start box's text, typed without a key (a paste): the same range rule.
    void setStartText(const std::string& text);

    bool on() const { return ranges_.testMode; }
    int32_t buttonColour = kLoadColour;
    bool valueBoxVisible = false;
    std::string valueBoxText = "0";
    const std::string& startText() const { return ranges_.testStartText; }

    // Resets the form state, as the window's load does.
    void windowLoaded();

private:
    int32_t start() const;
    // Writes level to fixture channel k (from 1) at the start channel; false when that
    // channel lies outside the show (nothing written).
    bool write(int32_t k, int32_t level);
    int32_t channelCount();
    std::string role(int32_t k);

    EditorProfile& editor_;
    RangeEditor& ranges_;
    const ProfileBindingPort& binding_;
};

} // namespace brillor
