#pragma once
// The scheduler's model of the running program: the button pages' presses and timeline
// buttons, the step command "Start Schedule", the desk's stop button, MIDI time code and
// the playback registry reach it for the program's life. It answers the schedule's events
// itself over the pages, the desk, the playbacks and strobe all; the media players of
// "Start Media File" rows and the time-code inputs are the ones seated while they live.
// The clock comes from outside (the program's, or a test's). The scheduler window and its
// timers are a view over it.

#include "engine/core/Seat.h"
#include "engine/core/Subscription.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/remote/MidiDispatchPorts.h"
#include "engine/triggers/SchedulerActionPort.h"
#include "engine/triggers/SchedulerMediaPlayers.h"
#include "engine/triggers/SchedulerModel.h"
#include "engine/triggers/SchedulerWindowModel.h"

#include <functional>

namespace brillor {

class ButtonPages;
class DeskController;
class MidiInputs;
class PlaybackOperations;
class ShowContext;
class StrobeEngine;
class TickErrorLog;

struct SchedulerLinksPeers {
    ShowContext& show;
    PlaybackRegistry& playbacks;
    PlaybackOperations& operations;
    ButtonPages& pages;
    DeskController& desk;
    StrobeEngine& strobe;         // the scheduler's strobe events press strobe all
    const Seat<MidiInputs>& midiInputs; // the inputs the time-code devices open and close
    TickErrorLog& log;            // the error log, each text once
    std::function<SchedulerClock()> clock;
};

class SchedulerLinks final : private SchedulerActionPort,
                             private SchedulerPagesPort,
                             private SchedulerMediaPlayers,
                             private MidiTimeCodePort,
                             private RunningSchedulePort {
public:
    explicit SchedulerLinks(SchedulerLinksPeers peers);
    SchedulerLinks(const SchedulerLinks&) = delete;
    SchedulerLinks& operator=(const SchedulerLinks&) = delete;

    SchedulerModel model;
    // The two media players while the video output lives; none seated: NoMediaPlayers.
    Seat<SchedulerMediaPlayers> players;
    // Time code reaches the scheduler on the main thread (the MIDI drain); while it is on,
    // no other MIDI message is acted on.
    MidiTimeCodePort& timeCodeSide() { return *this; }

private:
    // SchedulerActionPort.
    void pressSequenceButton(const std::string& name) override;
    void runMulti(const std::filesystem::path& file) override;
    int32_t currentPlayback() const override;
    void setCurrentPlayback(int32_t playback) override;
    void stopchase() override;
    void pauseAllChasers() override;
    int32_t playbackCount() const override;
    bool chaserRunning(int32_t playback) const override;
    std::string loadedSequence(int32_t playback) const override;
    void setPause(int32_t playback) override;
    void stopLoadedSequence(int32_t playback) override;
    void setTimerStatus(int32_t playback) override;
    void blackOut(int32_t playback, bool black) override;
    void strobeAllDown() override;
    void strobeAllUp() override;
    void log(const std::string& text) override;
    void openTimeCodeInput(int32_t device) override;
    void closeTimeCodeInput() override;
    void hideEditors() override;
    bool playbackExists(int32_t playback) const;
    // SchedulerPagesPort.
    std::filesystem::path programFolder() const override;
    std::string showName() const override;
    std::string currentPage() const override;
    std::vector<std::string> pageFiles(const std::string& pattern) const override;
    bool makeRoomForButton(const std::filesystem::path& file) override;
    void addNewButton(const std::string& name) override;
    void refreshPage() override;
    // SchedulerMediaPlayers: the seated players, else none.
    SchedulerMediaPlayers& seated();
    const SchedulerMediaPlayers& seated() const;
    int32_t playState(int32_t player) const override;
    void play(int32_t player, const std::string& file, bool playOnce) override;
    void pause(int32_t player) override;
    void resume(int32_t player) override;
    void stop(int32_t player) override;
    double position(int32_t player) const override;
    void setPosition(int32_t player, double seconds) override;
    std::optional<double> measure(int32_t player, const std::string& file) override;
    void setVolume(int32_t level) override;
    // MidiTimeCodePort.
    void timeCode(const MidiTimeCode& code) override;
    bool timeCodeOnly() const override;
    // RunningSchedulePort.
    bool scheduleRunning() const override;
    // The show's life: its timeline ends with it (stopped, its recorder off, its grid
    // emptied) and follows its new name.
    void showClosing();
    void showRenamed(const std::string& oldShow, const std::string& newShow);
    // The pages' word of whether a schedule runs, and which, after every start and stop.
    void runningChanged();

    SchedulerLinksPeers p_;
    Subscription scheduleSeat_; // the playback registry's look at the schedule
    Subscription showClosing_, showRenamed_, runningChanged_;
};

} // namespace brillor
