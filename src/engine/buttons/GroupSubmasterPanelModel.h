#pragma once
// The Group Submaster panel under the button pages: one column per button group of the
// page shown (its group fader, GO, "<" and ">", the name strip with the group's crossfade
// time, the next sequence's name, a manual crossfader and the current sequence's name, which
// is also a bump button), and at its left the program's grand master and grand blackout.
// Columns are built from design templates (twips) when a page loads; ten exist.
//
// The control wing's notes and controllers reach recieveMidiNote while the wing is in use;
// every MIDI message also reaches recieveMidiGO after the chain has seen it (its GO notes
// work from any device). A failure coming from MIDI, a timer or a mirrored fader is logged
// once and shown on the status line; group and column numbers out of range do nothing.

#include "engine/buttons/GroupPanelPort.h"
#include "engine/buttons/GroupSubmasterPanel.h"
#include "engine/core/Notice.h"
#include "engine/mainwindow/GrandMasterLevelPort.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace brillor {

class GroupSubmasters;
class MidiNoteOutput;
class PlaybackOperations;
class PlaybackRegistry;
class ButtonPageModel;

// A control's place, twips at the panel's design size.
struct PanelBox {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PanelBox&) const = default;
};

struct GroupSubmasterColumn {
    bool visible = false;
    std::string name;        // the group's name
    float crossfadeTime = 0; // seconds, set with the keypad; a page load makes it 0
    std::string timeCaption = "Xtime";
    int32_t colour = 0; // the group's colour, &HBBGGRR
    std::string nextName = "Sequence";
    std::string currentName = "Current";
    std::string crossfadeTag; // the sequence faded out by the last GO or manual crossfade
    int32_t fader = 100;      // the group fader, 0 to 100
    int32_t crossfader = 0;
    bool goPressed = false, nextPressed = false, previousPressed = false;
    // The eight controls' places.
    PanelBox groupFader, go, next, previous, nextText, namePicture, crossfaderBox, currentText;
};

class GroupSubmasterPanelModel : public GroupSubmasterPanel, public GrandMasterLevelPort {
public:
    static constexpr int32_t kColumns = 10;
    static constexpr int32_t kDesignWidth = 19395, kDesignHeight = 3465;

    GroupSubmasterPanelModel(ButtonPageModel& pages, GroupSubmasters& groups, PlaybackRegistry& registry,
                             PlaybackOperations& ops, GroupPanelPort& port);

    // Raised on every change: the view redraws.
    Notice<> changed;
    // The control wing's LEDs; null: none.
    MidiNoteOutput* wing = nullptr;
    // The panel's blackout button was pressed (on: black); the top bar's button follows.
    Notice<bool> blackoutToggled;

    // --- Building (the page loads) ---
    void loadNewSubmaster(int32_t index, int32_t colour, const std::string& name) override;
    void unloadNewSubmaster(int32_t index) override;
    void showAllSubmasters() override;
    void setPageSubmasterCount(int32_t count) override { pageSubmasterCount = count; }
    void setGroupsCurrrentSequence(int32_t group, const std::string& text) override;
    void updateNextSequence(int32_t group, const std::string& text) override;
    void showGroupFader(int32_t group, int32_t value) override;
    int32_t returnFaderWidth() const override;
    void resetNextandPreviousSequence();
    // The keypad's time (already rounded to 2 decimals) for the column.
    void updateCrossFadeTime(int32_t index, float time);
    // The keypad's Enter: a number is rounded to 2 decimals and becomes the column's time;
    // anything else answers false and changes nothing.
    bool enterCrossFadeTime(int32_t index, const std::string& text);

    // --- Controls (column from 1; button 1 left, 2 right) ---
    void cmdGo_MouseDown(int32_t column, int32_t button, int32_t shift);
    void cmdGo_MouseUp(int32_t column);
    void cmdNextSequence_MouseDown(int32_t column, int32_t button);
    void cmdNextSequence_MouseUp(int32_t column);
    void CmdPreviousSequence_MouseDown(int32_t column, int32_t button);
    void CmdPreviousSequence_MouseUp(int32_t column);
    void pressPause(int32_t column);
    void crossFader_MouseDown(int32_t column);
    void crossFader_Change(int32_t column, int32_t value);
    void crossFader_MouseUp(int32_t column);
    // The group fader moved (by hand, MIDI or code): the page's fader takes it.
    void sldrGroupSubMaster_Change(int32_t column, int32_t value);
    void sldrGroupSubMaster_MouseDown(int32_t column);
    void sldrGroupSubMaster_MouseUp(int32_t column);
    // The current name as a bump button: full level while held.
    void txtCurrentSequence_MouseDown(int32_t column);
    void txtCurrentSequence_MouseUp(int32_t column);
    void setGrandMaster(int32_t value);
    void sldrGrandMaster_MouseDown() { midiAssignName = "GrandMMAASSTTEERR,0"; }
    void cmdBlackOut_MouseDown() { midiAssignName = "BlackOOUUTT,0"; }
    void cmdBlackOut_Click();
    // "Assign/Delete Midi Note": the dialog for the control used last; answers a status
    // text, empty when the dialog opened.
    std::string clkAssignMidiNote_Click();

    // --- MIDI ---
    // A shortcut stored under a control's assignment name acts (the page's shortcuts have
    // applied its thresholds): "Sub" and "BumpP" set group g's fader to level,
    // "GrandMMAASSTTEERR" the grand master, "BlackOOUUTT" toggles the blackout, "GO", "Fwd"
    // and "Bwd" press and release their buttons. False for an unknown kind or a group with
    // no column shown: the message goes on.
    bool midiElement(const std::string& kind, int32_t group, int32_t level);
    bool recieveMidiNote(const std::string& note, const std::string& channel, const std::string& velocity);
    void recieveMidiGO(const std::string& note, const std::string& channel, const std::string& velocity);

    // --- State ---
    const GroupSubmasterColumn& column(int32_t i) const { return columns_.at(static_cast<std::size_t>(i)); }
    // Shown with its controls.
    bool shown(int32_t i) const { return i >= 1 && i <= kColumns && columns_[static_cast<std::size_t>(i)].visible; }
    int32_t pageSubmasterCount = 0;
    int32_t grandMaster = 100;
    // The playbacks scale their output by the panel's grand master.
    int16_t grandMasterPercent() const override { return static_cast<int16_t>(grandMaster); }
    bool blackedOut = false;
    std::array<int32_t, kColumns + 1> bumpLevels{};
    bool crossfadeActive = false;
    bool midiCrossfadeMode = false;
    bool wingShiftPressed = false;
    std::string midiAssignName;
    std::string midiAssignPage;
    static int32_t grey(int32_t value);
    // The template places at design size (column 0).
    static const GroupSubmasterColumn& templates();
    static PanelBox grandMasterBox() { return {120, 660, 945, 2700}; }
    static PanelBox blackoutBox() { return {120, 60, 915, 540}; }

private:
    GroupSubmasterColumn* at(int32_t i);
    int32_t playbackOf(const std::string& name) const;
    void setGroupFader(int32_t column, int32_t value);
    void layOut(int32_t i);
    void report(const std::string& text);
    void notify();

    ButtonPageModel& pages_;
    GroupSubmasters& groups_;
    PlaybackRegistry& registry_;
    PlaybackOperations& ops_;
    GroupPanelPort& port_;
    std::array<GroupSubmasterColumn, kColumns + 1> columns_;
    std::array<bool, kColumns + 1> bumpPressed_{};
    std::set<std::string> told_;
};

} // namespace brillor
