#pragma once
// What a playback needs of the running program: the show, the per-channel classes read
// once per tick, the display colours of colour mixers, the load stamp, where the program
// folder is and how to ask the operator. The program's Context owns each of these; a
// playback holds only this view of them, so the playback area depends on nothing above it.

#include "engine/core/Prompter.h"
#include "engine/playback/PlaybackProgramPort.h"
#include "engine/playback/ChannelClasses.h"
#include "engine/playback/SequenceFileCache.h"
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
    // The program's tools a save, a load and a sound step use. Set once by the program that
    // makes them; null where the playbacks run without them: a save keeps its picture as it
    // is, a load keeps the values stored with its steps, a sound step is only logged.
    PlaybackProgramPort* program = nullptr;
    // The sequence files the playbacks have read, kept while they stay as they are on disk.
    SequenceFileCache sequenceFiles{};
};

} // namespace brillor
