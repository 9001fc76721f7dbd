#pragma once
// What the scheduler's events do to the rest of the program: press buttons on the pages,
// run multis, stop, pause and black out playbacks, strobe, and the media players. Each
// unset slot does nothing.

#include "engine/triggers/SchedulerMediaPlayers.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

struct SchedulerActions {
    // Where "Sequence Button" and "Multi Button" cells lie (<show>\<page>\<file>).
    std::filesystem::path sequencesFolder;
    // The button pages' press of a sequence button by its <show>\<page>\<file> name.
    std::function<void(const std::string& name)> pressSequenceButton;
    // Clears the page's multis, loads the multi file and starts its members.
    std::function<void(const std::filesystem::path& file)> runMulti;
    // The desk's current playback and its stop button's release of it (stopchase 1, True).
    std::function<int32_t()> currentPlayback;
    std::function<void(int32_t)> setCurrentPlayback;
    std::function<void()> stopchase;
    // The desk's stop button pressed with the right button.
    std::function<void()> pauseAllChasers;
    std::function<int32_t()> playbackCount;
    std::function<bool(int32_t playback)> chaserRunning;
    std::function<void(int32_t playback)> setPause; // toggles
    std::function<void(int32_t playback)> stopLoadedSequence;
    std::function<void(int32_t playback)> setTimerStatus; // toggles
    std::function<void(int32_t playback, bool black)> blackOut;
    // The strobe window's strobe-all press and release.
    std::function<void()> strobeAllDown;
    std::function<void()> strobeAllUp;
    SchedulerMediaPlayers* players = nullptr;
    // A line in app.log.
    std::function<void(const std::string&)> log;
};

} // namespace brillor
