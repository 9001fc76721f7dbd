#pragma once
// Everything the running program shares: the show state, where the program folder is and
// how to ask the operator. Created once in app/ and passed by reference; no globals.

#include "engine/core/EditorProfile.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/Prompter.h"
#include "engine/output/DmxDevices.h"
#include "engine/output/OutputLoop.h"
#include "engine/output/PlaybackOperations.h"
#include "engine/output/PlaybackRegistry.h"
#include "engine/playback/ChannelClasses.h"
#include "engine/show/ChannelDisplayColours.h"
#include "engine/show/DeskScalars.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"

#include <filesystem>
#include <memory>

namespace brillor {

class Context {
public:
    Context(std::filesystem::path programFolder, Prompter& prompter)
        : programFolder(std::move(programFolder)), prompter(prompter), settings(zelIni())
    {
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    std::filesystem::path programFolder; // the design's App.Path
    Prompter& prompter;
    ShowState show;
    // Writes the display colours of colour-mixing cells into channelValueText.
    ChannelDisplayColours displayColours;
    // The stamp of the newest sequence load or clear: blind values of a newer load win.
    // A counter, not a time of day, so it keeps rising across midnight.
    int32_t lastLoadStamp = 0;
    int32_t takeLoadStamp() { return ++lastLoadStamp; }
    // What the playback engine tests per channel, read once per output tick.
    ChannelClasses channelClasses;
    FieldSplitters fields; // the two shared scan states of getDelimitedField / getDelimitedField2
    EditorProfile editorProfile; // the fixture profile editor's working profile
    ZelIni settings;      // zel.ini, read and written key by key
    MainState mainState;  // the programming window's shared members
    DeskScalars desk;     // tool values that start-up sets
    // The USB-to-DMX interfaces (dmxDongleCollection) and the Art-Net sender; made in app/
    // with the io transports, null until then.
    std::unique_ptr<DmxDevices> dmxDevices;
    // The playback windows, reached by number, and the output tick over them.
    PlaybackRegistry playbackRegistry{show, programFolder, prompter};
    PlaybackOperations playbackOperations{playbackRegistry};
    OutputLoop outputLoop{show, playbackRegistry};

    std::filesystem::path zelIni() const { return programFolder / "zel.ini"; }
    std::filesystem::path appLog() const { return programFolder / "app.log"; }
};

} // namespace brillor
