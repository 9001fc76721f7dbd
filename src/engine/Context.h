#pragma once
// Everything the running program shares: the show area's part (ShowContext), the
// playbacks reached by number, the output tick over them and the DMX devices. Created once
// in app/ and passed by reference; no globals. Lower areas take only the part they use.

#include "engine/output/DmxDevices.h"
#include "engine/output/OutputLoop.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/playback/ChannelClasses.h"
#include "engine/playback/PlaybackContext.h"
#include "engine/show/ShowContext.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace brillor {

class Context : public ShowContext {
public:
    Context(std::filesystem::path programFolder, Prompter& prompter)
        : ShowContext(std::move(programFolder), prompter)
    {
    }

    // The stamp of the newest sequence load or clear (see PlaybackContext).
    int32_t lastLoadStamp = 0;
    int32_t takeLoadStamp() { return ++lastLoadStamp; }
    // What the playback engine tests per channel, read once per output tick.
    ChannelClasses channelClasses;
    // The desk's preset-event list and preset engine object.
    DeskPresetEvents presetEvents;
    // What every playback sees of the program.
    PlaybackContext playbackContext{programFolder, prompter, show, channelClasses, displayColours, lastLoadStamp,
                                    settings, &mainState, &presetEvents, nullptr};
    // The USB-to-DMX interfaces (dmxDongleCollection) and the Art-Net sender; made in app/
    // with the io transports, null until then.
    std::unique_ptr<DmxDevices> dmxDevices;
    // The playback windows, reached by number, and the output tick over them.
    PlaybackRegistry playbackRegistry{show, programFolder, prompter};
    PlaybackOperations playbackOperations{playbackRegistry};
    OutputLoop outputLoop{show, playbackRegistry};
};

} // namespace brillor
