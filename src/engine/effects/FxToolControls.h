#pragma once
// The Advanced FX Tool's own rules: what its load fills in (the channel types of "Select
// Channel Type", the shift captions, the step range, the centres), what each arrow does to
// its box, what typing does in the number boxes, and when the window's keys stop reaching
// the desk's hot keys. The values live in ShapeGeneratorModel, shared with the palette.

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class ShapeGeneratorModel;
class ShowState;

// The role words of every fixture type's channels 1..36, sorted, each once; "RGB" and "CMY"
// join them when some role is "red" or "cyan" (blanks around it ignored).
std::vector<std::string> fxToolChannelTypes(ShowState& show);

// The tool's "Channel Chase EFX" channel list, refilled from the selection.
class EfxChannelListPort {
public:
    virtual ~EfxChannelListPort() = default;
    virtual void refillChannels() = 0;
};

class FxToolControls {
public:
    FxToolControls(ShapeGeneratorModel& model, EfxChannelListPort& channelList)
        : model_(model), channelList_(channelList)
    {
    }

    // "Select Channel Type": its entries; the model's Combo1 holds the chosen one.
    std::vector<std::string> Combo1List;
    // Design captions until the window has loaded.
    std::string Command2Caption = "Channel StepShift";
    std::string ShiftShapeCaption = "Shift Movement FX";

    // The load: channel types (the first chosen), captions, step range 1..M, the EFX lists
    // (refilled through the port), the centre 127/127 and each selected fixture's stored centre.
    void load();
    // The window became active: the step range again, then the EFX channel list.
    void Form_Activate();

    // --- Arrows (M is the current playback's step count at the click) ---
    void UpdnStart(bool up);
    void UpdnEnd(bool up);
    // Fixture Offset (UpDown1 / UpDown2): the value is copied into Offset2 as well.
    void UpDownFixtureOffset(bool up);
    void UpDown5(bool up);  // Step Offset
    void UpDown3(bool up);  // Rotate Pan (Rotate Tilt follows)
    void UpDown4(bool up);  // Rotate Tilt

    // --- Typing ---
    enum class Box { fromChText, toChText, Offset2, Offsettxt, RotateTXT, RotateYTxt };
    // A key typed into a number box: a key other than a digit first empties the box (so
    // Backspace empties it). Answers whether the box was emptied.
    bool keyTyped(Box box, bool digit);
    // Rotate Pan's text changed: Rotate Tilt follows.
    void RotateTXT_Change(const std::string& text);
    void gotFocus(Box box);
    void lostFocus(Box box);
    // A key went down or up inside Rotate Pan (after the window has seen it).
    void RotateTXT_Key();
    // The window hands a key on to the hot keys only while this is true.
    bool keysReachHotKeys() const;

    std::string& boxText(Box box);

    // The JOYSTICK frame: a press or drag of the left button at x, y twips inside it sets
    // the shape centre (not limited: the frame's edges give 275 and -18) and moves the
    // 255-twip marker there.
    void Frame2_Mouse(int32_t x, int32_t y);
    int32_t goboLeft = 1165, goboTop = 1165; // the marker, centred at load

private:
    int32_t stepCount() const;
    ShapeGeneratorModel& model_;
    EfxChannelListPort& channelList_;
};

} // namespace brillor
