// The control wing on the palette window: each note against a recording palette (which
// calls it makes, whether it is consumed, which LEDs change), the press timing, the
// highlight walk and the LED feedback.
#include "engine/palettes/PaletteWing.h"

#include "engine/core/VbNumbers.h"
#include "engine/output/MidiNoteOutput.h"
#include "engine/palettes/PaletteActions.h"
#include "engine/palettes/WingFeedback.h"
#include "engine/palettes/WingHighlight.h"
#include "engine/remote/MidiDecoder.h"
#include "engine/show/MainState.h"
#include "support/FakeDeferredActionsPort.h"
#include "support/FakePaletteOpenTabPort.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace brillor {
namespace {

// Feeds notes to a PaletteWing whose palette is a recorder, then compares the calls, the answer
// and the LED notes with what is expected. A Rig ties the parts together and supplies the clock,
// because the time between presses sets how far a step goes. Most single notes are rows in one
// table, each run on a fresh Rig; behaviour that needs several notes has its own test. The
// recorder keeps enough state (wheels, faders, sizes, texts) for a later note to see what an
// earlier one changed.
struct RecordingNotes final : MidiNoteOutput {
    std::vector<std::string> sent;
    // Only note and velocity are kept, giving texts such as "on 27 127"; the first argument is
    // dropped.
    void sendNoteOn(int32_t, int32_t note, int32_t velocity) override
    {
        sent.push_back("on " + std::to_string(note) + " " + std::to_string(velocity));
    }
    void sendNoteOff(int32_t, int32_t note, int32_t) override { sent.push_back("off " + std::to_string(note)); }
};

std::string tabName(PaletteTabButton tab) { return std::string(paletteTabInfo(tab).name); }

// The palette window as the wing sees it, recording every call.
struct RecordingPalette final : PaletteActions {
    // A reference to the Rig's state, so a shift or mode flag set by the wing is seen by the test,
    // and the other way round.
    MainState& main;
    explicit RecordingPalette(MainState& m) : main(m) {}

    bool programming = true;
    std::optional<PaletteTabButton> tab = PaletteTabButton::Color;
    std::string type = "Color";
    // Keyed by button index. Entry 0 is a placeholder that is never a preset, so real buttons
    // start at 1.
    std::map<int32_t, PresetButton> presets;
    // Eleven wheels, 0 to 10; at() throws on any other number instead of reading past the end.
    std::array<int32_t, 11> wheels{};
    // Entry 0 is unused so that fader numbers can index directly. The single zero here therefore
    // means no faders.
    std::vector<int32_t> faders{0};
    // 0 means that no fader has been touched yet.
    int32_t touched = 0;
    bool slider = false;
    int32_t sliderValue = 5, sliderMax = 10;
    bool moving = false, sizing = false;
    std::array<int32_t, 2> sizes{64, 64};
    // Held as text, like the boxes they copy, so that a test can also enter something that is no
    // number.
    std::string stepShift = "1", totalSteps = "20", fixtureOffset = "1";
    // The real filter, since the tests depend on how it counts repeats.
    RepeatFilter repeats;
    int32_t moveStep = 0;
    std::vector<std::string> calls;

    void call(const std::string& text) { calls.push_back(text); }
    // Shown presets 1..shown, then hidden ones.
    void setPresets(int32_t shown, int32_t hidden = 0)
    {
        presets.clear();
        presets[0] = PresetButton{};
        for (int32_t i = 1; i <= shown + hidden; ++i) {
            PresetButton b;
            b.shown = i <= shown;
            b.borderStyle = b.shown ? 1 : 0;
            presets[i] = b;
        }
    }

    bool wingMode() const override { return main.brillorControlWing; }
    bool programmingMode() const override { return programming; }
    void switchToProgrammingMode() override
    {
        programming = true;
        call("programmingMode");
    }
    bool shiftPressed() const override { return main.wingShiftPressed; }
    void setShiftPressed(bool held) override { main.wingShiftPressed = held; }
    bool fadeTimeAdjust() const override { return main.wingFadeTimeAdjust; }
    // The key arrives as text and is reduced to its number, so "60" here and a direct
    // isNewValue(60) on the filter count together.
    bool isNewValue(const std::string& key) override { return repeats.isNewValue(static_cast<int32_t>(leadingNumber(key))); }
    // Stored and not added to calls; otherwise timed presses would put an extra entry into the
    // expected lists.
    void setMoveStep(int32_t step) override { moveStep = step; }

    std::optional<PaletteTabButton> activeTab() const override { return tab; }
    std::string activePaletteType() const override { return type; }
    void clickTab(PaletteTabButton t) override { call("click " + tabName(t)); }
    const std::map<int32_t, PresetButton>& buttons() const override { return presets; }
    // No width given leaves the width alone, which the highlight test relies on. The change is not
    // added to calls; tests read it from the buttons.
    void setFrame(int32_t index, int32_t colour, std::optional<int32_t> width) override
    {
        presets[index].borderColour = colour;
        if (width)
            presets[index].borderWidth = *width;
    }
    void presetMouseDown(int32_t index, bool picture) override
    {
        call(std::string(picture ? "picture" : "label") + " down " + std::to_string(index));
    }
    void presetMouseUp(int32_t index, bool picture) override
    {
        call(std::string(picture ? "picture" : "label") + " up " + std::to_string(index));
    }
    void createNew() override { call("createNew"); }
    void trashPreset(int32_t index) override { call("trash " + std::to_string(index)); }
    void rebuildTab() override { call("rebuild"); }
    void refreshPresetLabelsAndWheels() override { call("refresh"); }

    bool adjustSliderVisible() const override { return slider; }
    // Refuses a step that would leave 0 to sliderMax, changing and recording nothing. From the
    // default 5, a step of -1 gives 4 and records "slider 4".
    bool stepAdjustSlider(int32_t delta) override
    {
        if (sliderValue + delta < 0 || sliderValue + delta > sliderMax)
            return false;
        sliderValue += delta;
        call("slider " + std::to_string(sliderValue));
        return true;
    }
    void hideAdjustSlider() override { call("hide slider"); }

    void initClick() override { call("init click"); }
    void initMouseDown() override { call("init down"); }
    void initMouseUp() override { call("init up"); }
    void releaseMouseDown() override { call("release down"); }
    void releaseSelectedChannels() override { call("releaseSelected"); }

    int32_t wheelValue(int32_t wheel) const override { return wheels.at(static_cast<std::size_t>(wheel)); }
    // Records the tag as text and stores its number, so the next key starts from the new position.
    // std::stoi throws if the tag holds no number.
    void setWheelTag(int32_t wheel, const std::string& tag) override
    {
        wheels.at(static_cast<std::size_t>(wheel)) = std::stoi(tag);
        call("wheel " + std::to_string(wheel) + " " + tag);
    }
    void wheelMouseMove(int32_t wheel, bool shift) override
    {
        call("move " + std::to_string(wheel) + (shift ? " shift" : ""));
    }
    void stepEncoderWheel(int32_t wheel, int32_t amount) override
    {
        call("step " + std::to_string(wheel) + " " + std::to_string(amount));
    }

    // One less than the size because entry 0 is not a fader: 17 entries are 16 faders.
    int32_t faderCount() const override { return static_cast<int32_t>(faders.size()) - 1; }
    int32_t lastTouchedFader() const override { return touched; }
    int32_t faderValue(int32_t f) const override { return faders.at(static_cast<std::size_t>(f)); }
    void decreaseFader(int32_t f) override { call("fader- " + std::to_string(f)); }
    void increaseFader(int32_t f) override { call("fader+ " + std::to_string(f)); }
    // Stores the value, unlike the two step calls above, because repeated pushes choose their next
    // level from it.
    void updateFader(int32_t f, int32_t v) override
    {
        faders.at(static_cast<std::size_t>(f)) = v;
        call("update " + std::to_string(f) + " " + std::to_string(v));
    }
    void releaseFader(int32_t f) override { call("released " + std::to_string(f)); }
    void numberWingFaders() override { call("number faders"); }

    bool movingCenter() const override { return moving; }
    bool sizingShape() const override { return sizing; }
    void setSizingShape(bool s) override { sizing = s; }
    void joystickRightMouseUp() override { call("pad right up"); }
    // Tilt comes first in the recorded text: "nudge 0 -1" is a pan step and "nudge 1 0" a tilt
    // step.
    void joystickStep(int16_t tilt, int16_t pan) override
    {
        call("nudge " + std::to_string(tilt) + " " + std::to_string(pan));
    }
    void cycleStepSize() override { call("cycleStepSize"); }
    int32_t sizeValue(int axis) const override { return sizes.at(static_cast<std::size_t>(axis)); }
    // Accepts 0 to 255 and refuses the rest without a change. An accepted value shows up in calls
    // only through sizeScroll, which prints the stored size.
    bool setSizeValue(int axis, int32_t value) override
    {
        if (value < 0 || value > 255)
            return false;
        sizes.at(static_cast<std::size_t>(axis)) = value;
        return true;
    }
    void sizeMouseDown(int axis) override { call("size down " + std::to_string(axis)); }
    void sizeScroll(int axis) override
    {
        call("size " + std::to_string(axis) + " " + std::to_string(sizes.at(static_cast<std::size_t>(axis))));
    }
    void markArrow(Arrow arrow) override { call("arrow " + std::to_string(static_cast<int>(arrow))); }
    void stopArrowMove() override { call("stopArrow"); }
    void stepShape(int32_t direction) override { call("shape " + std::to_string(direction)); }
    void fanClick() override { call("fan"); }
    std::string shapeText(ShapeBox box) const override
    {
        return box == ShapeBox::StepShift ? stepShift : box == ShapeBox::TotalSteps ? totalSteps : fixtureOffset;
    }
    // The conditional picks one of the three strings itself, not a copy, so the assignment changes
    // that member. The recorded text has the box's number first: "text 2 2" is box 2 set to "2".
    void setShapeText(ShapeBox box, const std::string& text) override
    {
        (box == ShapeBox::StepShift ? stepShift : box == ShapeBox::TotalSteps ? totalSteps : fixtureOffset) = text;
        call("text " + std::to_string(static_cast<int>(box)) + " " + text);
    }
    std::vector<std::string> logged;
    void logOnce(const std::string& text) override { logged.push_back(text); }
};

// The palette is built on main, and the wing on the palette, the feedback and the deferred
// actions, so the members must keep this order.
struct Rig {
    MainState main;
    RecordingNotes notes;
    RecordingPalette palette{main};
    test::FakePaletteOpenTabPort tabs;
    WingFeedback feedback{main, &notes, tabs};
    test::FakeDeferredActionsPort deferred;
    PaletteWing wing{palette, feedback, deferred};
    int64_t now = 100000;
    // Added to the clock before each note, so it is the time since the previous note.
    int64_t gapMs = 1000;

    Rig()
    {
        main.brillorControlWing = true;
        palette.setPresets(3);
    }
    // Presses one second apart unless told: a step of 1.
    bool note(const std::string& n, const std::string& velocity = "127", const std::string& channel = "1")
    {
        now += gapMs;
        return wing.recieveMidiNote(channel, n, velocity, now);
    }
    // A press of a key nobody takes, so that the next note comes `gap` ms after a press.
    void pressBefore(int64_t gap)
    {
        // Sent at the old gap; only the note after it uses the new one. With 20, this press falls
        // at 101000 and the next at 101020.
        note("120");
        gapMs = gap;
    }
    // Sets the tab and its palette type together, as the wing asks for both. A test that needs
    // them to disagree sets one of the fields itself.
    void onTab(PaletteTabButton t)
    {
        palette.tab = t;
        palette.type = std::string(paletteTabInfo(t).paletteType);
    }
};

using Calls = std::vector<std::string>;

// One row of the table: the state to prepare, the note to send, and the answer, palette calls and
// LED notes it must give. An empty setUp leaves the default Rig, with the Color tab open and three
// presets shown; the channel is "1" unless a row says otherwise.
struct Case {
    const char* what;
    std::function<void(Rig&)> setUp;
    std::string note;
    std::string velocity;
    bool consumed;
    Calls calls;
    Calls notes = {};
    std::string channel = "1";
};

// The rows are built once, on first use. Their set-up functions receive the Rig as an argument and
// keep nothing, so the rows do not depend on their order.
const std::vector<Case>& cases()
{
    using T = PaletteTabButton;
    static const std::vector<Case> all = {
        {"channel 2 is not the wing", {}, "17", "0", false, {}, {}, "2"},
        {"the wing out of use takes nothing", [](Rig& r) { r.main.brillorControlWing = false; }, "17", "0", false, {}},
        {"a note text with no number ends at once", {}, "x", "127", false, {}},
        {"shift held is left to the later consumers", {}, "47", "127", false, {}},
        {"a tab press outside programming mode switches and is taken",
         [](Rig& r) { r.palette.programming = false; }, "17", "127", true, {"programmingMode"}},
        {"its release opens the tab", {}, "17", "0", true, {"click cmdGobo"}},
        {"a tab release on the active tab clicks it again", {}, "16", "0", true, {"click cmdColor"}},
        {"39 never switches the mode", [](Rig& r) { r.palette.programming = false; }, "39", "127", false, {}},
        {"40 never switches the mode", [](Rig& r) { r.palette.programming = false; }, "40", "0", false, {}},
        {"preset keys are ignored outside programming mode", [](Rig& r) { r.palette.programming = false; }, "0",
         "127", false, {}},
        {"a padded note text is no tab key", {}, "017", "0", false, {}},
        {"shift and a tab release press create-new", [](Rig& r) { r.main.wingShiftPressed = true; }, "20", "0", true,
         {"createNew"}},
        {"wheel 0 up by 4 runs into 255 and is left to the others",
         [](Rig& r) {
             // A press 20 ms earlier makes the step 4, and 252 + 4 = 256 is cut to 255. The wheel
             // still moves, but a step that hits the end answers false.
             r.palette.wheels[0] = 252;
             r.pressBefore(20);
         },
         "51", "127", false, {"wheel 0 255", "move 0"}},
        {"wheel 0 up by 2 is taken",
         [](Rig& r) {
             // A gap of 40 ms makes the step 2, so the wheel ends at 252, inside its range, and
             // the note is taken.
             r.palette.wheels[0] = 250;
             r.pressBefore(40);
         },
         "51", "127", true, {"wheel 0 252", "move 0"}},
        {"wheel 7 down with shift steps the selection too",
         [](Rig& r) {
             // A slow press steps by 1, from 10 to 9. Shift is passed on to the move and adds the
             // encoder step with the same sign.
             r.palette.wheels[7] = 10;
             r.main.wingShiftPressed = true;
         },
         "85", "127", true, {"wheel 7 9", "move 7 shift", "step 7 -1"}},
        {"a wheel's middle keys do nothing", {}, "52", "127", false, {}},
        {"pan wheel at 0 stays and the key is still taken", {}, "91", "127", true, {}},
        {"tilt wheel up", {}, "95", "127", true, {"wheel 10 1", "move 10"}},
        {"fade-time mode leaves 91 to the desk", [](Rig& r) { r.main.wingFadeTimeAdjust = true; }, "91", "127", false,
         {}},
        {"the Video tab turns wheels outside programming mode",
         [](Rig& r) {
             // Only the type is changed and the tab stays on Color, so it is the palette type that
             // lets the wheel turn without a switch to programming mode.
             r.palette.programming = false;
             r.palette.type = "Video";
         },
         "92", "127", true, {"wheel 9 1", "move 9"}},
        {"joystick nudge left", [](Rig& r) { r.onTab(T::Joystick); }, "91", "127", true, {"nudge 0 -1"}},
        {"joystick nudge down", [](Rig& r) { r.onTab(T::Joystick); }, "94", "127", true, {"nudge 1 0"}},
        {"a joystick release ends a centre drag", [](Rig& r) { r.onTab(T::Joystick); }, "94", "0", false,
         {"pad right up"}},
        {"joystick in fade-time mode: the wheels' stage, left to the desk",
         [](Rig& r) {
             // Without the fade-time flag this key would nudge the pad, as in the row for 91
             // above.
             r.onTab(T::Joystick);
             r.main.wingFadeTimeAdjust = true;
         },
         "91", "127", false, {}},
        {"a centre drag ends off the joystick",
         [](Rig& r) {
             // Ending the drag does not use up the note: key 1 goes on to press the second shown
             // preset.
             r.palette.moving = true;
             r.palette.sizing = true;
         },
         "1", "127", true, {"pad right up", "label down 2"}},
        {"93 cycles the step size and goes on", [](Rig& r) { r.onTab(T::Joystick); }, "93", "127", true,
         {"cycleStepSize"}},
        {"size X up grabs the slider first", [](Rig& r) { r.onTab(T::Joystick); }, "51", "127", true,
         {"size down 0", "size 0 65"}},
        {"size Y at 0 cannot go down", [](Rig& r) {
             // 0 - 1 is refused, and the empty call list shows that the slider is not grabbed for
             // a refused value.
             r.onTab(T::Joystick);
             r.palette.sizes[1] = 0;
         },
         "55", "127", false, {}},
        {"arrow up steps once", [](Rig& r) { r.onTab(T::Joystick); }, "65", "127", true,
         {"arrow 1", "stopArrow"}},
        {"fan", [](Rig& r) { r.onTab(T::Joystick); }, "87", "127", true, {"fan"}},
        {"step shift at 0 falls to wheel 5",
         [](Rig& r) {
             // 0 is the lowest step shift, so the key is passed on to the wheel that shares it,
             // which goes from 9 to 8.
             r.onTab(T::Joystick);
             r.palette.stepShift = "0";
             r.palette.wheels[5] = 9;
         },
         "75", "127", true, {"wheel 5 8", "move 5"}},
        {"step shift at the total falls to wheel 5",
         [](Rig& r) {
             // The default total is also "20", so the shift has no room to grow and wheel 5 goes
             // from 0 to 1.
             r.onTab(T::Joystick);
             r.palette.stepShift = "20";
         },
         "76", "127", true, {"wheel 5 1", "move 5"}},
        {"fixture offset at -1 falls to wheel 6",
         [](Rig& r) {
             // The wheel is at 0 and cannot go lower. It is written again as 0 and the note is
             // left, in contrast to the pan wheel, which at 0 makes no call and is taken.
             r.onTab(T::Joystick);
             r.palette.fixtureOffset = "-1";
         },
         "80", "127", false, {"wheel 6 0", "move 6"}},
        {"fixture offset at 512 falls to wheel 6",
         [](Rig& r) {
             // The top of the offset's range; wheel 6 has room above 0, so this time the note is
             // taken.
             r.onTab(T::Joystick);
             r.palette.fixtureOffset = "512";
         },
         "81", "127", true, {"wheel 6 1", "move 6"}},
        {"85 on the joystick lowers wheel 7",
         [](Rig& r) {
             // The joystick tab has no control of its own for this key, so the wheel rule applies:
             // 3 becomes 2.
             r.onTab(T::Joystick);
             r.palette.wheels[7] = 3;
         },
         "85", "127", true, {"wheel 7 2", "move 7"}},
        {"a step shift that is no number ends the call",
         [](Rig& r) {
             // Unlike a value at its limit, a text without a number does not fall through to wheel
             // 5.
             r.onTab(T::Joystick);
             r.palette.stepShift = "abc";
         },
         "75", "127", false, {}},
        {"88 with no fader touched is not taken", [](Rig& r) { r.onTab(T::Faders); }, "88", "127", false, {}},
        {"88 steps the touched fader on a press",
         [](Rig& r) {
             // Two faders, 1 and 2, as entry 0 does not count; the last touched is the second.
             r.onTab(T::Faders);
             r.palette.faders = {0, 10, 20};
             r.palette.touched = 2;
         },
         "88", "127", true, {"fader- 2"}},
        {"89 steps it on a release as well",
         [](Rig& r) {
             // Velocity 0 is a release, and it steps the fader just as the press does.
             r.onTab(T::Faders);
             r.palette.faders = {0, 10, 20};
             r.palette.touched = 1;
         },
         "89", "0", true, {"fader+ 1"}},
        {"a touched fader beyond the built ones is not stepped",
         [](Rig& r) {
             // The fader list is still the default one with no faders, so 5 is beyond the count
             // and must not be stepped.
             r.onTab(T::Faders);
             r.palette.touched = 5;
         },
         "89", "127", false, {}},
        {"bank 2: note 51 raises fader 9",
         [](Rig& r) {
             // 17 entries give faders 1 to 16. Bank 2 starts after the first eight, so the first
             // strip is 8 + 1 = 9.
             r.onTab(T::Faders);
             r.palette.faders.assign(17, 0);
             r.feedback.setFaderBank(2);
         },
         "51", "127", true, {"fader+ 9"}},
        {"bank 2: note 86 raises fader 16",
         [](Rig& r) {
             // Note 86 lies on the eighth strip, five notes for each strip after 51, which makes 8
             // + 8 = 16.
             r.onTab(T::Faders);
             r.palette.faders.assign(17, 0);
             r.feedback.setFaderBank(2);
         },
         "86", "127", true, {"fader+ 16"}},
        {"a strip without its fader is not taken",
         [](Rig& r) {
             // Nine entries stop at fader 8, so bank 2's first strip asks for a fader 9 that does
             // not exist.
             r.onTab(T::Faders);
             r.palette.faders.assign(9, 0);
             r.feedback.setFaderBank(2);
         },
         "51", "127", false, {}},
        {"a strip's fourth key does nothing",
         [](Rig& r) {
             // The same strip takes 51 to raise and 52 to push, so only the key itself can be why
             // nothing happens.
             r.onTab(T::Faders);
             r.palette.faders.assign(9, 0);
         },
         "53", "127", false, {}},
        {"Init press", {}, "33", "127", true, {"init click", "init down"}},
        {"Init release", {}, "33", "0", true, {"init up"}},
        {"shift and Init release the channels twice on a press",
         [](Rig& r) { r.main.wingShiftPressed = true; }, "33", "127", true, {"releaseSelected", "releaseSelected"}},
        {"shift and Init on a release: once, not taken", [](Rig& r) { r.main.wingShiftPressed = true; }, "33", "0",
         false, {"releaseSelected"}},
        {"Release press", {}, "46", "127", true, {"release down"}},
        {"Release's release is not taken", {}, "46", "0", false, {}},
        {"88 press does nothing", {}, "88", "127", false, {}},
        {"88 release steps the fine-adjust slider", [](Rig& r) { r.palette.slider = true; }, "88", "0", true,
         {"slider 4"}},
        {"89 beyond the slider's range ends the call",
         [](Rig& r) {
             // The slider is already at its maximum of 10; 11 is refused and no other stage gets
             // the note.
             r.palette.slider = true;
             r.palette.sliderValue = 10;
         },
         "89", "0", false, {}},
        {"90 press activates the highlighted preset",
         [](Rig& r) { r.palette.presets[2].borderColour = kOutlineYellow; }, "90", "127", true,
         {"label down 2", "label up 2"}},
        {"113 press with the slider shown hides it", [](Rig& r) { r.palette.slider = true; }, "113", "127", true,
         {"hide slider"}},
        {"113 release refreshes", {}, "113", "0", true, {"refresh"}},
        {"113 on the Matrix tab ends the call", [](Rig& r) { r.onTab(T::Matrix); }, "113", "127", false, {}},
        {"shift and 113 trash the highlighted file without applying it",
         [](Rig& r) {
             // The trash call must come before the rebuild, which reads the tab anew. No press is
             // recorded, so the preset is not applied.
             r.main.wingShiftPressed = true;
             r.palette.presets[3].borderColour = kOutlineYellow;
         },
         "113", "127", false, {"trash 3", "rebuild"}},
        {"shift and 113 with nothing highlighted", [](Rig& r) { r.main.wingShiftPressed = true; }, "113", "127",
         false, {}},
        {"bank key 115 on the Faders tab",
         [](Rig& r) { r.onTab(T::Faders); }, "115", "0", true, {"number faders"},
         {"off 16", "off 17", "off 18", "off 19", "off 20", "off 21", "off 22", "off 23", "off 24", "off 25",
          "off 26", "off 28", "off 29", "off 30", "off 31", "off 114", "off 115", "off 116", "off 114", "on 27 127",
          "on 115 127"}},
        {"bank keys elsewhere are left to the desk", {}, "114", "0", false, {}},
        {"preset key 0 presses the first shown preset", [](Rig& r) { r.palette.setPresets(2, 1); }, "0", "127", true,
         {"label down 1"}},
        {"its release lets go and refreshes", {}, "1", "0", true, {"label up 2", "refresh"}},
        {"preset key beyond the shown presets", [](Rig& r) { r.palette.setPresets(2, 5); }, "2", "127", false, {}},
        {"shift and key 0 press the seventeenth shown preset",
         [](Rig& r) {
             // Shift moves the sixteen preset keys on by 16, so key 0 means 0 + 16 + 1 = 17.
             r.palette.setPresets(17);
             r.main.wingShiftPressed = true;
         },
         "0", "127", true, {"label down 17"}},
        {"the Movements tab presses pictures", [](Rig& r) { r.onTab(T::Movements); }, "0", "127", true,
         {"picture down 1"}},
    };
    return all;
}

TEST(PaletteWing, EachNoteMakesItsCallsAndAnswers)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        Rig r;
        // Rows without preparation hold an empty function, and calling one would throw
        // std::bad_function_call.
        if (c.setUp)
            c.setUp(r);
        // Set-up such as choosing a fader bank may already have lit LEDs. The palette's calls are
        // not cleared, so set-up presses must make none.
        r.notes.sent.clear();
        EXPECT_EQ(r.note(c.note, c.velocity, c.channel), c.consumed);
        EXPECT_EQ(r.palette.calls, c.calls);
        EXPECT_EQ(r.notes.sent, c.notes);
    }
}

// Create-new may open a window: it waits for the event loop, the note is taken at once.
TEST(PaletteWing, CreateNewWaitsUntilTheEventLoopIsBack)
{
    Rig r;
    // The fake keeps the action instead of running it, playing the part of an event loop that has
    // not come round yet.
    r.deferred.hold = true;
    r.main.wingShiftPressed = true;
    EXPECT_TRUE(r.note("20", "0"));
    EXPECT_TRUE(r.palette.calls.empty());
    ASSERT_EQ(r.deferred.held.size(), 1U);
    // Running the held action by hand is what finally reaches the palette.
    r.deferred.held.front()();
    EXPECT_EQ(r.palette.calls, Calls{"createNew"});
}

// The key's state is kept in MainState between calls, and neither its press nor its release is
// taken, so others can follow the same key.
TEST(PaletteWing, ShiftFollowsKey47AcrossCalls)
{
    Rig r;
    EXPECT_FALSE(r.note("47", "127"));
    EXPECT_TRUE(r.main.wingShiftPressed);
    EXPECT_FALSE(r.note("47", "0"));
    EXPECT_FALSE(r.main.wingShiftPressed);
}

// The next level depends on the stored value: 0 goes to 127, 127 to 255, and 255 back to 0. That
// last push also releases the fader, so four pushes make five calls.
TEST(PaletteWing, TheFaderPushCyclesHalfFullReleasedAndHalfAgain)
{
    Rig r;
    r.onTab(PaletteTabButton::Faders);
    r.palette.faders = {0, 0};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(r.note("52"));
    EXPECT_EQ(r.palette.calls, (Calls{"update 1 127", "update 1 255", "update 1 0", "released 1", "update 1 127"}));
    // A value outside 0..255 is still taken, and changes nothing.
    r.palette.calls.clear();
    r.palette.faders[1] = 300;
    EXPECT_TRUE(r.note("52"));
    EXPECT_TRUE(r.palette.calls.empty());
}

TEST(PaletteWing, RepeatedShapeKeysActOnEveryThirdAndShareTheirDivider)
{
    Rig r;
    r.onTab(PaletteTabButton::Joystick);
    // 71 and 72 count as the same key; each call ends the stage, taken only when it acts.
    EXPECT_FALSE(r.note("71"));
    // A different key, yet it counts as the second repeat; if the two were counted apart, the
    // third note below would not act.
    EXPECT_FALSE(r.note("72"));
    EXPECT_TRUE(r.note("71"));
    EXPECT_EQ(r.palette.calls, (Calls{"shape 1"}));
    // 81 shares the divider key "60": after two 60s, an 81 acts at once.
    r.palette.calls.clear();
    // Two direct calls bring the shared divider to two, so the 81 that follows is the third and
    // acts.
    r.palette.repeats.isNewValue(60);
    r.palette.repeats.isNewValue(60);
    EXPECT_TRUE(r.note("81"));
    EXPECT_EQ(r.palette.calls, (Calls{"text 2 2"}));
    EXPECT_EQ(r.palette.fixtureOffset, "2");
}

// First the step for a single gap in seconds, then the same rule across real notes, where the wing
// must remember the time of the last press.
TEST(PaletteWing, TimedPressesSetTheStep)
{
    struct Timing {
        double seconds;
        int32_t step;
    };
    // Shorter gaps give larger steps: 0.02 s gives 4, 0.04 s gives 2, and from 0.05 s on the step
    // is 1. The negative gap is 0.02 s less a whole day of 86400 s, as when a wall clock passes
    // midnight, and counts as slow.
    for (const Timing t : {Timing{0.02, 4}, {0.04, 2}, {0.05, 1}, {0.0, 6}, {0.5, 1}, {2.0, 1}, {-86399.98, 1}})
        EXPECT_EQ(PaletteWing::moveStepFor(t.seconds), t.step) << t.seconds;

    // Across calls: the step reaches the wheels and the arrows.
    Rig r;
    r.palette.wheels[0] = 100;
    // Calls the wing directly, not through Rig::note, because this part needs exact times.
    r.wing.recieveMidiNote("1", "51", "127", 5000);
    r.wing.recieveMidiNote("1", "51", "127", 5020);
    EXPECT_EQ(r.palette.wheels[0], 105) << "1, then 4";
    // The step is also handed to the palette, for the arrows to use.
    EXPECT_EQ(r.palette.moveStep, 4);
    // A clock that went back (midnight on a wall clock) is a slow press, not a slam.
    r.wing.recieveMidiNote("1", "51", "127", 1000);
    EXPECT_EQ(r.palette.wheels[0], 106);
    // Releases do not count as presses.
    r.wing.recieveMidiNote("1", "51", "0", 1010);
    // Measured from the press at 1000 and not from the release at 1010, the gap is 20 ms, which
    // gives 4 again.
    r.wing.recieveMidiNote("1", "51", "127", 1020);
    EXPECT_EQ(r.palette.moveStep, 4);
}

TEST(WingHighlightWalk, PreviousAndNextWrapOverTheShownPresets)
{
    Rig r;
    RecordingPalette& p = r.palette;
    auto highlighted = [&p] { return WingHighlight::getHighlightedPreset(p.presets); };

    // Previous with none: frame 1 turns yellow, its width as it was, nothing else touched.
    p.setPresets(3, 1);
    // An unusual width, so that any write to this frame would show.
    p.presets[2].borderWidth = 7;
    WingHighlight::movePreviousHighLight(p);
    EXPECT_EQ(highlighted(), 1);
    // Only the colour changes when nothing was highlighted before; compare the wrap below, which
    // also sets the new frame's width to 4.
    EXPECT_EQ(p.presets[1].borderWidth, 3);
    EXPECT_EQ(p.presets[2].borderWidth, 7);
    // Previous from 1 wraps to the last shown (3, not the hidden 4).
    WingHighlight::movePreviousHighLight(p);
    EXPECT_EQ(highlighted(), 3);
    EXPECT_EQ(p.presets[3].borderWidth, 4);
    // The frame that loses the highlight goes back to grey, so there is one yellow frame at a
    // time.
    EXPECT_EQ(p.presets[1].borderColour, kOutlineGrey);
    // Next from the last wraps to the first.
    WingHighlight::moveNextHighLight(p);
    EXPECT_EQ(highlighted(), 1);

    // Next with none takes the first shown, skipping hidden ones.
    p.presets.clear();
    p.presets[0] = PresetButton{};
    // The subscript creates the button. Button 1 is hidden and must be passed over for 2.
    p.presets[1].borderStyle = 0;
    p.presets[2].borderStyle = 1;
    WingHighlight::moveNextHighLight(p);
    EXPECT_EQ(highlighted(), 2);

    // Fewer than two frames: previous does nothing.
    p.presets.clear();
    // The placeholder alone: there is no frame to highlight, so the answer stays 0.
    p.presets[0] = PresetButton{};
    WingHighlight::movePreviousHighLight(p);
    EXPECT_EQ(highlighted(), 0);

    // Through the keys: the divider lets a repeated key act on its third release only.
    Rig k;
    // These releases are answered false because the divider holds them back. Only the one that
    // moves the highlight is taken, going from none to the first shown preset.
    EXPECT_FALSE(k.note("89", "0"));
    EXPECT_FALSE(k.note("89", "0"));
    EXPECT_EQ(WingHighlight::getHighlightedPreset(k.palette.presets), 0);
    EXPECT_TRUE(k.note("89", "0"));
    EXPECT_EQ(WingHighlight::getHighlightedPreset(k.palette.presets), 1);
}

} // namespace
} // namespace brillor
