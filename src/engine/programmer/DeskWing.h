#pragma once
// The desk's share of the MIDI control wing: its transport and programming keys press the
// strip's controls as a left click would, its wheel keys move the fade time, and its
// playback keys choose the current playback. One consumer of the MIDI dispatch chain.

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

class DeskController;
class MidiNoteOutput;

// The windows around the desk that the wing keys reach; an unset one is a window not
// built yet (a question answers false, an action does nothing).
struct WingNeighbours {
    // The top bar: programming mode shown, and the switch to it.
    std::function<bool()> programmingMode;
    std::function<void()> switchToProgrammingMode;
    // The add-preset window is shown; its create command.
    std::function<bool()> addPresetShown;
    std::function<void()> createPreset;
    // The stage's selection steps to the previous or next fixture.
    std::function<void()> selectPreviousFixture;
    std::function<void()> selectNextFixture;
    // The palette window's Faders tab is open (it then takes the playback keys); its wheel lights.
    std::function<bool()> paletteFadersOpen;
    std::function<void(const std::string& wheels)> showActiveWheels;
    // The desk's Save Sequence menu item is enabled (true when unset).
    std::function<bool()> saveSequenceEnabled;
    // The Save Sequence Button dialog: shown, its name box, its save button.
    std::function<bool()> saveDialogShown;
    std::function<void(const std::string& name)> setSaveDialogName;
    std::function<void()> pressSaveDialogSave;
    // Buttons in use on the current button page.
    std::function<int32_t()> currentPageButtonCount;
};

class DeskWing {
public:
    DeskWing(DeskController& desk, MidiNoteOutput* out) : desk_(desk), out_(out) {}

    WingNeighbours neighbours;
    void setOutput(MidiNoteOutput* out) { out_ = out; }

    // Note, channel and velocity as decimal text (velocity 0: a release); answers whether
    // the message was consumed.
    bool recieveMidiNote(const std::string& theNote, const std::string& theChannel, const std::string& velocity);

private:
    bool save();
    bool moveFadeTime(int32_t by);
    bool stepPlayback(int32_t by, bool press);
    // A strip button pressed by a key: mouse down and click, then mouse up on the release.
    bool key(int which, bool press);

    DeskController& desk_;
    MidiNoteOutput* out_;
};

} // namespace brillor
