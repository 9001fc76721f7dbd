#pragma once
// The desk's share of the MIDI control wing: its transport and programming keys press the
// strip's controls as a left click would, its wheel keys move the fade time, and its
// playback keys choose the current playback. One consumer of the MIDI dispatch chain.

#include <cstdint>
#include <string>

namespace brillor {

class DeskController;
class MidiNoteOutput;
class ProgrammingModePort;
class StageView;

// The windows around the desk that the wing keys reach.
class DeskWingPort {
public:
    virtual ~DeskWingPort() = default;
    // The add-preset window is shown; its create command.
    virtual bool addPresetShown() const = 0;
    virtual void createPreset() = 0;
    // The palette window's Faders tab is open (it then takes the playback keys); its wheel lights.
    virtual bool paletteFadersOpen() const = 0;
    virtual void showActiveWheels(const std::string& wheels) = 0;
    // The desk's Save Sequence menu item is enabled.
    virtual bool saveSequenceEnabled() const = 0;
    // The Save Sequence Button dialog: shown, its name box, its save button.
    virtual bool saveDialogShown() const = 0;
    virtual void setSaveDialogName(const std::string& name) = 0;
    virtual void pressSaveDialogSave() = 0;
    // Buttons in use on the current button page.
    virtual int32_t currentPageButtonCount() const = 0;
};

class DeskWing {
public:
    // The programming keys enter programming mode; the fixture keys step the stage's selection.
    DeskWing(DeskController& desk, DeskWingPort& neighbours, ProgrammingModePort& mode, StageView& stage,
             MidiNoteOutput* out)
        : desk_(desk), neighbours_(neighbours), mode_(mode), stage_(stage), out_(out)
    {
    }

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
    DeskWingPort& neighbours_;
    ProgrammingModePort& mode_;
    StageView& stage_;
    MidiNoteOutput* out_;
};

} // namespace brillor
