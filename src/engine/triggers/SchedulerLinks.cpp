#include "engine/triggers/SchedulerLinks.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/FolderListing.h"
#include "engine/core/RenamedShowFile.h"
#include "engine/core/TickErrorLog.h"
#include "engine/effects/StrobeEngine.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/programmer/DeskController.h"
#include "engine/remote/MidiInputs.h"
#include "engine/remote/MidiTimeCode.h"
#include "engine/show/ShowContext.h"

#include <algorithm>
#include <cctype>

namespace brillor {

namespace {
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

SchedulerLinks::SchedulerLinks(SchedulerLinksPeers peers)
    : model(peers.show.prompter, *this, *this), p_(std::move(peers))
{
    model.clock = p_.clock;
    model.engine.sequencesFolder = p_.show.programFolder / "Sequences";
    model.engine.mediaPlayers = this;
    scheduleSeat_ = p_.playbacks.schedule.take(*this);
    ShowLife& life = p_.show.show.life;
    showClosing_ = life.closing.subscribe([this] { showClosing(); });
    showRenamed_ = life.renamed.subscribe(
        [this](const std::string& oldShow, const std::string& newShow) { showRenamed(oldShow, newShow); });
    runningChanged_ = model.engine.runningChanged.subscribe([this] { runningChanged(); });
}

std::filesystem::path SchedulerLinks::programFolder() const { return p_.show.programFolder; }

std::string SchedulerLinks::showName() const { return p_.show.show.currentConfiguration(); }

std::string SchedulerLinks::currentPage() const { return p_.pages.currentPage(); }

std::vector<std::string> SchedulerLinks::pageFiles(const std::string& pattern) const
{
    // "*.asq" -> ".asq", matched without regard to case.
    const std::string extension = lower(pattern.substr(pattern.find('.')));
    std::vector<std::string> names;
    for (const std::filesystem::path& file : listFolder(p_.pages.model.pageFolder(p_.pages.currentPage())).files)
        if (lower(file.extension().string()) == extension)
            names.push_back(file.filename().string());
    return names;
}

bool SchedulerLinks::makeRoomForButton(const std::filesystem::path& file)
{
    // Buttons stand only in the page folders of the show; a sequence lying in the show
    // folder itself is a multi's member, no button.
    std::error_code ec;
    if (!std::filesystem::equivalent(file.parent_path().parent_path(), p_.pages.model.showFolder(), ec))
        return true;
    return p_.pages.edit.makeRoomForButton(file);
}

void SchedulerLinks::addNewButton(const std::string& name)
{
    ButtonPages& pages = p_.pages;
    pages.saveNewButtonPosition(name, false);
    pages.setFlashButton(name);
    pages.refreshCurrentPage();
}

void SchedulerLinks::refreshPage() { p_.pages.refreshCurrentPage(); }

void SchedulerLinks::pressSequenceButton(const std::string& name)
{
    p_.pages.release.processSequenceButtonFromScheduler(name);
    p_.pages.presses.store.flush();
}

void SchedulerLinks::runMulti(const std::filesystem::path& file)
{
    MultiButtons& multis = p_.pages.multis;
    multis.clearMultiCollection();
    multis.loadMultiButton(0, file.string());
    multis.executeMulti(0, true);
    p_.pages.presses.store.flush();
}

int32_t SchedulerLinks::currentPlayback() const { return static_cast<int32_t>(p_.show.show.currentPlayback); }

void SchedulerLinks::setCurrentPlayback(int32_t playback)
{
    p_.show.show.currentPlayback = static_cast<int16_t>(playback);
}

// A schedule's stop presses no button and ends no fade: the page shown takes its buttons'
// states from the playbacks again here, as the web remote does on its next request.
void SchedulerLinks::stopchase()
{
    // By its number: a window may carry a number above the count.
    const bool stopped = p_.playbacks.first(currentPlayback()) != nullptr;
    p_.desk.stopchase(1, true);
    if (stopped)
        p_.pages.model.refreshPageOnly();
}

void SchedulerLinks::pauseAllChasers() { p_.desk.BT_OFf_MouseDown(2); }

int32_t SchedulerLinks::playbackCount() const { return p_.playbacks.DocumentCount(); }

bool SchedulerLinks::playbackExists(int32_t playback) const
{
    return playback >= 1 && playback <= p_.playbacks.DocumentCount();
}

bool SchedulerLinks::chaserRunning(int32_t playback) const
{
    return playbackExists(playback) && p_.operations.getChaserFlag(playback);
}

std::string SchedulerLinks::loadedSequence(int32_t playback) const
{
    if (!playbackExists(playback))
        return {};
    return p_.operations.askFirst(playback, std::string(),
                                  [](const PlaybackWindow& w) { return w.loadedSequenceFile(); });
}

void SchedulerLinks::setPause(int32_t playback)
{
    if (playbackExists(playback))
        p_.operations.setPause(playback, false);
}

void SchedulerLinks::stopLoadedSequence(int32_t playback)
{
    if (!playbackExists(playback))
        return;
    p_.operations.stopLoadedSequence(playback);
    p_.pages.model.refreshPageOnly();
}

void SchedulerLinks::setTimerStatus(int32_t playback)
{
    if (playbackExists(playback))
        p_.operations.setTimerStatus(playback, false);
}

void SchedulerLinks::blackOut(int32_t playback, bool black)
{
    if (playbackExists(playback))
        p_.operations.blackOutPlaybacks(playback, black);
}

void SchedulerLinks::strobeAllDown() { p_.strobe.StrobeButton_MouseDown(); }

void SchedulerLinks::strobeAllUp() { p_.strobe.StrobeButton_MouseUp(); }

void SchedulerLinks::log(const std::string& text) { p_.log.logError(text); }

// A device ticked under "Midi TimeCode Enabled" is opened for it, and closed with it.
void SchedulerLinks::openTimeCodeInput(int32_t device)
{
    if (MidiInputs* inputs = p_.midiInputs.get())
        inputs->openTimeCodeInput(device);
}

void SchedulerLinks::closeTimeCodeInput()
{
    if (MidiInputs* inputs = p_.midiInputs.get())
        inputs->closeTimeCodeInput();
}

void SchedulerLinks::hideEditors() { model.window.hideEditors(); }

SchedulerMediaPlayers& SchedulerLinks::seated()
{
    SchedulerMediaPlayers* seatedPlayers = players.get();
    return seatedPlayers ? *seatedPlayers : model.noPlayers;
}

const SchedulerMediaPlayers& SchedulerLinks::seated() const
{
    const SchedulerMediaPlayers* seatedPlayers = players.get();
    return seatedPlayers ? *seatedPlayers : model.noPlayers;
}

int32_t SchedulerLinks::playState(int32_t player) const { return seated().playState(player); }
void SchedulerLinks::play(int32_t player, const std::string& file, bool playOnce) { seated().play(player, file, playOnce); }
void SchedulerLinks::pause(int32_t player) { seated().pause(player); }
void SchedulerLinks::resume(int32_t player) { seated().resume(player); }
void SchedulerLinks::stop(int32_t player) { seated().stop(player); }
double SchedulerLinks::position(int32_t player) const { return seated().position(player); }
void SchedulerLinks::setPosition(int32_t player, double seconds) { seated().setPosition(player, seconds); }
std::optional<double> SchedulerLinks::measure(int32_t player, const std::string& file)
{
    return seated().measure(player, file);
}
void SchedulerLinks::setVolume(int32_t level) { seated().setVolume(level); }

void SchedulerLinks::timeCode(const MidiTimeCode& code) { model.engine.receiveTimeCode(code.text(), code.format); }

bool SchedulerLinks::timeCodeOnly() const { return model.engine.timeCodeOn(); }

bool SchedulerLinks::scheduleRunning() const { return model.scheduleRunning(); }

// The timeline buttons show what the scheduler does, however it was started or stopped.
void SchedulerLinks::runningChanged()
{
    PageRunState& run = p_.pages.model.run;
    const bool running = model.engine.scheduleRunning;
    const std::string name = model.engine.currentScheduleFile.stem().string();
    const std::string startedAs = model.engine.startedScheduleFile.stem().string();
    if (run.scheduleRunning == running && run.currentScheduleName == name && run.startedScheduleName == startedAs)
        return;
    run.scheduleRunning = running;
    run.currentScheduleName = name;
    run.startedScheduleName = startedAs;
    p_.pages.model.refreshPageOnly();
    // Stopped, whichever page shows its button: the stored state says so at once.
    if (!running) {
        p_.pages.model.storeWhatRuns();
        p_.pages.presses.store.flush();
    }
}

// None of the closed show's timeline goes on: a changed schedule is offered for saving while
// its show is still the current one, then it stops as its Stop stops it (a pause, time code
// and the recorder end with it), and its rows and file are forgotten, so that neither the
// next show's presses are recorded into it nor its rows shown over the next show.
void SchedulerLinks::showClosing()
{
    model.window.unload();
    const SchedulerEngine& engine = model.engine;
    if (engine.scheduleRunning || engine.relativetimego || engine.timeCodeOn() || engine.paused() ||
        engine.myRecordMode)
        model.stop();
    model.window.clearScheduler();
    model.grid.scheduleChanged = false;
    model.engine.currentScheduleFile.clear();
    runningChanged();
}

// A timeline running through Save Show As runs on: its file is the new name's copy.
void SchedulerLinks::showRenamed(const std::string& oldShow, const std::string& newShow)
{
    std::filesystem::path& file = model.engine.currentScheduleFile;
    if (const auto moved = renamedShowFile(file, p_.show.programFolder / "Sequences", oldShow, newShow))
        file = *moved;
}

} // namespace brillor
