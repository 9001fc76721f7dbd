#pragma once
// What the scheduler's events do to the rest of the program: press buttons on the pages,
// run multis, stop, pause and black out playbacks, strobe, and write the error log. The
// program that runs a schedule answers every one of them.

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

class SchedulerActionPort {
public:
    virtual ~SchedulerActionPort() = default;

    // The button pages' press of a sequence button by its <show>\<page>\<file> name.
    virtual void pressSequenceButton(const std::string& name) = 0;
    // Clears the page's multis, loads the multi file and starts its members.
    virtual void runMulti(const std::filesystem::path& file) = 0;
    // The desk's current playback and its stop button's release of it (stopchase 1, True).
    virtual int32_t currentPlayback() const = 0;
    virtual void setCurrentPlayback(int32_t playback) = 0;
    virtual void stopchase() = 0;
    // The desk's stop button pressed with the right button.
    virtual void pauseAllChasers() = 0;
    virtual int32_t playbackCount() const = 0;
    virtual bool chaserRunning(int32_t playback) const = 0;
    // The sequence file the playback holds, empty for none.
    virtual std::string loadedSequence(int32_t playback) const = 0;
    virtual void setPause(int32_t playback) = 0; // toggles
    virtual void stopLoadedSequence(int32_t playback) = 0;
    virtual void setTimerStatus(int32_t playback) = 0; // toggles
    virtual void blackOut(int32_t playback, bool black) = 0;
    // The strobe window's strobe-all press and release.
    virtual void strobeAllDown() = 0;
    virtual void strobeAllUp() = 0;
    // A line in app.log.
    virtual void log(const std::string& text) = 0;
    // Open and close the MIDI input that carries the time code.
    virtual void openTimeCodeInput(int32_t device) = 0;
    virtual void closeTimeCodeInput() = 0;
    // The window's editors are hidden by Start and Stop.
    virtual void hideEditors() = 0;
};

} // namespace brillor
