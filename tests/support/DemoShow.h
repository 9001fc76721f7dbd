#pragma once
// The shipped demo show loaded into a whole program without a window: a filled program
// folder, the show file through the show manager, and playbacks 1 to 8 made by the real
// window adapters. Fixtures derive from it and call open() first.
#include "engine/Context.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowManager.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

namespace brillor::test {

struct DemoShow {
    // What went wrong, or empty when the demo is loaded with playbacks 1 to 8.
    std::string open()
    {
        if (std::string error = prepareProgramFolder(dir.path(), BRILLOR_SHARE_DIR); !error.empty())
            return error;
        ctx.show.channelCount = 512;
        ctx.show.redimForMoreUniverses(512);
        ctx.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(ctx.playbackContext, host, ctx.playbackRegistry); });
        if (!store.load(dir / "Configurations" / "Demo.ACF").ok())
            return "the demo show did not load";
        for (int32_t n = 1; n <= 8; ++n)
            ctx.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        return {};
    }

    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    RecordingShowHooks hooks;
    ShowManager manager{ctx, hooks, "4.62"};
    ManagedShowStore store{ctx, manager};
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host{ctx.playbackRegistry, playbackNeighbours.peers()};
};

} // namespace brillor::test
