#pragma once
// What a playback needs of the running program: the show, the per-channel classes read
// once per tick, the display colours of colour mixers, the load stamp, where the program
// folder is and how to ask the operator. The program's Context owns each of these; a
// playback holds only this view of them, so the playback area depends on nothing above it.

#include "engine/core/Prompter.h"
#include "engine/playback/ChannelClasses.h"
#include "engine/show/ChannelDisplayColours.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace brillor {

class DeskPresetEvents;
class SoundMatrixEffect;
class clsPalettePreset;

struct PlaybackContext {
    const std::filesystem::path& programFolder;
    Prompter& prompter;
    ShowState& show;
    ChannelClasses& channelClasses;
    ChannelDisplayColours& displayColours;
    // The stamp of the newest sequence load or clear: blind values of a newer load win.
    // A counter, not a time of day, so it keeps rising across midnight.
    int32_t& lastLoadStamp;
    int32_t takeLoadStamp() { return ++lastLoadStamp; }
    // zel.ini, for the settings a sequence load checks against (its memory limit).
    const ZelIni& settings;
    // The programmer desk's shared state (its strip, time boxes, grand blackout) and its
    // preset-event list. Null where no desk exists; editing then takes zero times and keeps
    // no events.
    MainState* mainState = nullptr;
    DeskPresetEvents* presetEvents = nullptr;
    // Recomposes the button picture of a sequence file (its path without extension) from
    // the current preset events, before an in-place save writes them away; null: the
    // picture stays as it is.
    std::function<void(const std::filesystem::path& base)> refreshPreviewPicture;
    // Applies a loaded sequence's preset events to its steps again, given the playback's
    // preset object and number; null: the steps keep the values stored with them.
    std::function<void(clsPalettePreset& events, int32_t playback)> embedPresets;
    // Makes a playback's sound-to-matrix effect on its first use; null: a step that starts
    // one is only logged.
    std::function<std::unique_ptr<SoundMatrixEffect>()> makeSoundMatrixEffect;
    // Sound capture for a matrix effect: starts it unless it runs. Answers an error text for
    // the log (empty when capture runs); a step command never opens a box. Null: logged.
    std::function<std::string()> startForMatrix;
};

} // namespace brillor
