#pragma once
// The main window's registry of playback windows. Every part of the program reaches a
// playback through it, by playback number. Windows are kept in creation order at
// positions 1..DocumentCount and are never removed or moved: a released playback is only
// hidden and later reused. Numbers are not forced to be unique, so a lookup by number
// takes the first window in list order that carries it.

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/core/Subscription.h"
#include "engine/mainwindow/PlaybackRunningPort.h"
#include "engine/mainwindow/PlaybackWindow.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

class ButtonPageService;
class CurrentPlaybackCaption;
class Prompter;
class ShowState;
class SubmasterStrips;
class TickErrorLog;

// Whether the scheduler runs a schedule now.
class RunningSchedulePort {
public:
    virtual ~RunningSchedulePort() = default;
    virtual bool scheduleRunning() const = 0;
};

// Whether the palette window's presets feed a live playback.
class PaletteLiveModePort {
public:
    virtual ~PaletteLiveModePort() = default;
    virtual bool paletteLiveMode() const = 0;
};

class PlaybackRegistry : public PlaybackRunningPort {
public:
    // Creates one playback window, hidden and not yet numbered.
    using WindowFactory = std::function<std::unique_ptr<PlaybackWindow>()>;

    PlaybackRegistry(ShowState& show, std::filesystem::path programFolder, Prompter& prompter);
    PlaybackRegistry(const PlaybackRegistry&) = delete;
    PlaybackRegistry& operator=(const PlaybackRegistry&) = delete;

    void setWindowFactory(WindowFactory factory) { factory_ = std::move(factory); }
    // Windows that the registry notifies; null when not loaded.
    SubmasterStrips* submasters = nullptr;
    // The button pages and the desk's caption, while the modules that own them are up.
    Seat<ButtonPageService> buttonPages;
    Seat<CurrentPlaybackCaption> deskCaption;
    // The scheduler while it lives: while it runs a schedule the button page is not
    // refreshed; while none is seated no schedule runs.
    Seat<RunningSchedulePort> schedule;
    // The palette window's live mode while its answerer is seated; none seated: off.
    Seat<PaletteLiveModePort> paletteLive;
    // True while the palette window's presets feed a live playback.
    bool paletteLiveMode() const
    {
        const PaletteLiveModePort* live = paletteLive.get();
        return live && live->paletteLiveMode();
    }

    // While one lives, the messages of loads go to its log instead of to the operator (a
    // step command runs inside the output tick, where no box may open); the one made last
    // wins, and its end gives the messages back to the one before.
    class QuietMessages {
    public:
        QuietMessages(PlaybackRegistry& registry, TickErrorLog& log) : registry_(registry), before_(registry.quiet_)
        {
            registry_.quiet_ = &log;
        }
        ~QuietMessages() { registry_.quiet_ = before_; }
        QuietMessages(const QuietMessages&) = delete;
        QuietMessages& operator=(const QuietMessages&) = delete;

    private:
        PlaybackRegistry& registry_;
        TickErrorLog* before_;
    };
    // A message for the operator, or for the log of the living QuietMessages.
    void tell(const std::string& text);

    // Shared with the playback windows' copy and paste of steps.
    int32_t sceneMemoryBelongsToPlayBackNumber = 0;
    int32_t sceneCopiedFrom = 0;

    // --- The list ---
    int32_t DocumentCount() const { return static_cast<int32_t>(windows_.size()); }
    // The window at list position 1..DocumentCount.
    PlaybackWindow& window(int32_t position) { return *windows_[static_cast<std::size_t>(position - 1)]; }
    const PlaybackWindow& window(int32_t position) const { return *windows_[static_cast<std::size_t>(position - 1)]; }
    // The first window carrying the number, null when none does.
    PlaybackWindow* first(int32_t number) const;
    // The last window carrying the number, null when none does.
    PlaybackWindow* last(int32_t number) const;
    // Every window carrying the number, in list order.
    std::vector<PlaybackWindow*> every(int32_t number) const;
    // Drops every window (the main window unloads).
    void releaseAll() { windows_.clear(); }

    // --- Creation and loading ---
    void clkAddPlaybackControl(int32_t forceNumber, bool fromMain, bool makeVisible, bool livePlayback);
    // Loads a sequence file into playback doc, or into a free playback when doc is 0; answers
    // the number used (0 when it had to add a window first; doc then holds the number). When
    // the playback refused the file, which then changed nothing, both are 0.
    // crossFade goes to the playback's load unchanged (kCrossFadeFromFile, kCrossFadeAlways,
    // anything else keeps the playback's fade-from-current settings).
    int32_t loadSequenceInDoc(int32_t& doc, const std::string& sequenceName, bool doNotFadeCurrent,
                              int32_t crossFade, int32_t sentDimmerValue);
    void playLoadedSequence(int32_t playBackNumber, bool fadeFrom, bool autoMode, bool fromStack);

    // --- What runs ---
    // A playback started or stopped running its file, paused, let go of it (cleared, began
    // fading it out to clear, loaded another) or was locked or unlocked, by whatever path:
    // raised by noticeWhatRuns, which the output tick calls at its end, so that whoever shows
    // or stores what runs follows every such change within one tick.
    Notice<> whatRunsChanged;
    // Compares what every playback runs with what it ran at the last call and raises
    // whatRunsChanged on a difference.
    void noticeWhatRuns();

    // --- Whole-registry queries and broadcasts ---
    int32_t returnNumberOfPlaybacksActive() const;
    bool playBackRunning() const override;
    int32_t returnFirstPlayback() const;
    void refreshVisiblePlaybacks();
    void adjustGranmaster();
    void clearAllLivePlaybacks();
    // Every window shows its fade times on the desk, then the desk follows the current playback.
    void UpdateMainDisplay();
    void theBeat(bool fromMain);
    void setFadeTime(int32_t bpm);
    // Room for 25 steps in every window.
    void resizeMyArrays();
    // After the universe count changed: every window sizes its per-channel tables for the
    // new channel count, keeping its steps.
    void reDimAllPlaybackControls();

    // --- Live playbacks ---
    struct LivePlaybackEntry {
        int32_t myPlaybackNumber = 0;
        std::string myPlaybackName;
    };
    // Every visible window that is live or altered, in list order.
    std::vector<LivePlaybackEntry> returnLivePlaybacks() const;
    // A preset, shape or effect applied in live mode goes to a live playback (created or
    // reused); thePlayback becomes its number.
    void setPlaybackAlias(const std::string& theString, int32_t& thePlayback, const std::string& fromPreset);
    void pressRecordInLiveMode(int32_t thePlayback);
    // thePlayback is a sequence base name: the first altered window with it retakes its
    // channels from the file and is no longer altered.
    bool refreshAlteredPlayback(const std::string& thePlayback);
    // The live name of a live or altered playback, "No" for another one, empty when no
    // window carries the number.
    std::string getPlaybackAlias(int32_t thePlayback) const;

    // --- Lookups by sequence file, caption or channel ---
    // theFilename is relative to the Sequences folder.
    bool returnIfFilenameIsRunning(const std::string& theFilename, int32_t& theChaser) const;
    bool returnIfFilenameIsLoaded(const std::string& theFilename, int32_t& theChaser) const;
    // Every playback holding the file (only those running it with `mustRun`), in list order:
    // the one a button's press runs it on and the one its steps were recorded on may both
    // hold it. theFilename is relative to the Sequences folder.
    std::vector<int32_t> playbacksHoldingFile(const std::string& theFilename, bool mustRun = false) const;
    bool stopFadeOutStatusByName(const std::string& theSequence);
    // The number of the first window with exactly this caption; 1 when none.
    int32_t returnDocNumberWithCaption(const std::string& caption) const;
    // The first window whose sequence base name (trimmed) is sequenceName retakes its channels.
    void refreshPlaybackUsingSequence(const std::string& sequenceName);
    // Manual crossfade of every window playing the named sequence (names of one character
    // or less select nothing).
    void setCrossFade(float position, const std::string& thePlaybackName);
    void setLiveCrossFadeFlag(bool status, const std::string& thePlaybackName, float fadeOverRideTime);
    // Every window carrying the channel's owner number moves the pan or tilt channel.
    void movePanAndTilt(int32_t increment, int32_t channel);
    // The value another visible playback holds for the channel in its current step, asking the
    // last list position first; -1 when none answers.
    int32_t returnValueforStep1(int32_t theChannel, int32_t callingPlayback, bool& stacked,
                                int32_t& theRemotePlayback) const;
    // Keeps the value a blind playback would send on the channel; an older stamp changes nothing.
    void setBlindVal(int32_t theChannel, int32_t theValue, int32_t theTimer);

    ShowState& show() { return show_; }
    const std::filesystem::path& programFolder() const { return programFolder_; }

private:
    // The show closes: every window, locked or not, drops its sequence and releases its
    // channels, so none goes on driving channels the next show gives to other fixtures.
    void clearEveryPlayback();
    // The show was saved under a new name with copies of its folders: every playback that
    // holds a file of Sequences/<oldShow> holds the same file of Sequences/<newShow> from now
    // on, running on as it was, so the pages, the remote and the presses of the show now
    // named newShow find it. Files of other folders stay.
    void showFolderRenamed(const std::string& oldShow, const std::string& newShow);
    PlaybackWindow& appendWindow(int32_t number, bool makeVisible, bool livePlayback);
    void setLiveFlags(PlaybackWindow& w, bool livePlayback, bool setHeading);
    int32_t loadSequenceInDoc(int32_t& doc, const std::string& sequenceName, bool doNotFadeCurrent,
                              int32_t crossFade, int32_t sentDimmerValue, bool mayRecover);
    template <class F> void forEachPlaying(const std::string& name, F&& action);
    bool findSequenceFile(const std::string& theFilename, bool mustRun, int32_t& theChaser) const;

    ShowState& show_;
    std::filesystem::path programFolder_;
    Prompter& prompter_;
    TickErrorLog* quiet_ = nullptr;
    WindowFactory factory_;
    std::vector<std::unique_ptr<PlaybackWindow>> windows_;
    // What each window (by list position) ran at the last noticeWhatRuns.
    struct WhatRan {
        enum class State : uint8_t { Empty, Runs, Holds, FadesOut } state = State::Empty;
        bool locked = false;
        std::string file;
    };
    std::vector<WhatRan> whatRan_;
    Subscription showClosing_, showRenamed_;
};

} // namespace brillor
