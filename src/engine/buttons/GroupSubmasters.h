#pragma once
// The group submasters of the page shown: each button group's fader dims, or in Speed mode
// sets the crossfade speed of, the group's running sequences; the mode button switches
// between the two; the group's next button (the frame GO presses) moves first, next and
// previous; GO starts the next button or steps it on with a crossfade.
//
// A fader move applies once, at the moment it moves: a sequence started later takes the
// stored "SubMaster" level. The fader's value goes to the page's pageSetting.ini ([group]
// "SubMaster" in Dimmer mode, "SubSpeed" in Speed mode, "Mode"); moves are kept and written
// in one go when the drag ends, or by writeSoon's timer after a move made by code. A failure
// coming from MIDI, a timer or a mirrored fader is logged once and shown on the status line.
// What they ask of the program around them goes through GroupSubmastersPort.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace brillor {

class ButtonPageModel;
class PlaybackOperations;
class PlaybackRegistry;
class PressEngine;

class GroupSubmastersPort {
public:
    virtual ~GroupSubmastersPort() = default;
    // The error log and the main window's status line.
    virtual void log(const std::string& text) = 0;
    virtual void status(const std::string& text) = 0;
    // Asks for flush() a little later (a timer restarted by every call).
    virtual void writeSoon() = 0;
    // Opens (true) and closes (false) a hold on the playbacks' channel tables around a move
    // that reaches many playbacks, so that they are read once.
    virtual void holdTables(bool open) = 0;
};

class GroupSubmasters {
public:
    GroupSubmasters(ButtonPageModel& model, PressEngine& press, PlaybackRegistry& registry, PlaybackOperations& ops,
                    GroupSubmastersPort& port);

    // --- The group fader (g from 1) ---
    // The operator moves the fader: the group's running sequences take it.
    void sldrDimmer_Scroll(int32_t group, int32_t value);
    // The drag ended: the panel's fader shows the value and the stored values are written.
    void sldrDimmer_MouseUp(int32_t group);
    // The panel's fader moved: the page's fader takes the value and applies it.
    void adjustCurrentPageGroup(const std::string& group, int32_t value);
    // Right button (2) only: "Dimmer" <-> "Speed", stored, and the fader shows the mode's level.
    void cmdFaderMode_MouseUp(int32_t group, int32_t button);
    // The group's mode and level from the page settings file; the panel's fader shows it.
    int32_t getGroupSubMaster(const std::string& group);
    // The fader's value under its mode's key (kept until flush).
    void saveGroupFaderValue(int32_t group);
    // Writes what the fader moves kept; true when nothing was left or it was written.
    bool flush();
    bool writePending() const { return !pending_.empty(); }
    int32_t faderValue(int32_t group) const;
    std::string faderMode(int32_t group) const;
    // The fader's grey: value x 2.5 rounded, halves to even.
    static int32_t faderGrey(int32_t value);
    // Speed mode's fade-time positions: for a sequence button and for a multi member.
    static int32_t speedForSequence(int32_t value);
    static int32_t speedForMultiMember(int32_t value);

    // --- Next button and GO ---
    // Forward and back through the group's buttons (the same row, else the next row or the
    // row above); answer the name then marked, empty when the group has none.
    std::string highlightNextButtonInGroup(const std::string& group);
    std::string highlightPreviousButtonInGroup(const std::string& group);
    int32_t returnButtonIndexForGroup(int32_t group) const;
    // GO of a group: starts its next button as a release press (crossFade fades it in from
    // the current look, in overRideTime seconds when above 0), or steps the running one on
    // to its next step. manualCrossfade has no effect here.
    void pressGoFromSubmaster(int32_t group, int32_t crossFade, float overRideTime, int32_t manualCrossfade);
    // The next-button frame sits 5 twips inside the button after a next or previous move,
    // on the button after the first.
    bool frameInset(int32_t group) const;

    // Per group (index g - 1): the button the last next or previous settled on; 50 groups.
    std::vector<int32_t> groupLastButton = std::vector<int32_t>(50, 0);

private:
    int32_t groupOf(int32_t index) const;
    float groupMinLeft(int32_t group) const;
    float groupMaxLeft(int32_t group) const;
    void fitNextButtons();
    void apply(int32_t group, int32_t value);
    void keep(int32_t group, const std::string& key, const std::string& value);
    void report(const std::string& text);

    ButtonPageModel& model_;
    PressEngine& press_;
    PlaybackRegistry& registry_;
    PlaybackOperations& ops_;
    GroupSubmastersPort& port_;
    // Page folder -> section -> key -> value, not yet written.
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> pending_;
    std::set<int32_t> inset_;
    std::set<std::string> told_;
};

} // namespace brillor
