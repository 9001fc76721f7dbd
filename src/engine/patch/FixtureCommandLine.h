#pragma once
// The stage view's command line: "1 thru 5 @ 90" selects fixtures 1 to 5 and sets them to
// 90 %; "3 + 7 @ 5" a list at 50 %; "group 2" a fixture group; "@ 50" the fixtures already
// selected. A fixture is set on by its shutter's open value, its dimmer and its colour
// channels at the percentage, each channel only when the current playback may take it.

#include "engine/patch/StageView.h"
#include "engine/playback/ChannelPriority.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brillor {

inline constexpr const char* kCommandLineTip =
    "Command Line to Select and Set Fixtures to Intensity. ex. 1 thru 5 @ 90";

// A command the line refuses; its text is the message the operator sees.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line asks of the desk and the stage around it.
class CommandLinePort {
public:
    virtual ~CommandLinePort() = default;
    // The programming window's group pick (selects a group's fixtures, or deletes it while
    // deletion is armed).
    virtual void selectgroup_Click(int32_t group) = 0;
    // The current playback's live edit of a channel just set.
    virtual void adjustPlayBackValuesInRealTime(int32_t playback, int32_t channel, int32_t level) = 0;
    // The playback's colour mixers shown again from the live levels (their stage tiles
    // read the mixed colour, not the colour channels).
    virtual void updatePlaybacksColorMixers(int32_t playback) = 0;
    // The stage view's key handling (shortcuts, Page Up and Down) for a key typed here.
    virtual void stageKeyUp(int32_t keyCode) = 0;
};

class FixtureCommandLine {
public:
    FixtureCommandLine(StageView& stage, const PlaybackPriorityQuery& playbacks, CommandLinePort& desk)
        : stage_(stage), playbacks_(playbacks), desk_(desk)
    {
    }

    // A key released in the box holding text: the text as the box then shows it ("*" and
    // "-" spelled out, emptied after Enter). A refused command is told to the operator and
    // stays in the box to be mended.
    std::string keyUp(int32_t keyCode, const std::string& text);
    // "*" becomes " @ " and "-" becomes " thru ".
    static std::string spelledOut(const std::string& text);

    // Parses and carries out one command. A command that is not understood, names a
    // fixture or group that does not exist or a level outside 0..100 is refused whole with
    // CommandLineError (its text is the operator's message) before anything changes. A
    // range stops at the last fixture (or group 256).
    void parseCommand(const std::string& command);

    // One fixture's shutter (open or closed), dimmer and colour channels at percent
    // (0..100). With doNotAdjust only channels no playback owns are written, and no owner
    // changes and no playback is edited.
    void turnOnorOffaFixture(int32_t fixture, bool turnOn, int32_t percentage, bool doNotAdjust);
    // The selected and highlighted fixture full on, the other selected or plain fixtures off,
    // on the channels no playback owns.
    void CheckHighLight();

private:
    // A command as read and checked, before anything is carried out.
    struct Command {
        bool groups = false;
        bool clear = false;  // the selection is cleared first
        bool add = false;    // groups are added to the selection (a range or a list)
        std::vector<int32_t> items; // fixtures or groups, in order
        int32_t lastInRange = 0;    // the fixture whose view a range shows
        std::optional<int32_t> level;
    };
    Command readCommand(const std::string& command) const;
    void write(int32_t channel, int32_t value, bool doNotAdjust);
    void liveEdit(int32_t channel, bool doNotAdjust);
    void markSelected(int32_t fixture);
    void pickGroup(int32_t group, bool add);

    StageView& stage_;
    const PlaybackPriorityQuery& playbacks_;
    CommandLinePort& desk_;
};

} // namespace brillor
