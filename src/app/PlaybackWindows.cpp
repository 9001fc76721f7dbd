#include "PlaybackWindows.h"

#include "ShowLifeCycle.h"

#include "engine/Context.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryFileDropTargets.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/show/FileDrop.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/AppLogTickErrors.h"

#include <chrono>

namespace brillor {

struct PlaybackWindows::Parts : PlaybackWindowsParts {
    explicit Parts(PlaybackWindowsParts parts) : PlaybackWindowsParts(std::move(parts)) {}
    // The playback windows' views, answering the engine's calls on them.
    std::unique_ptr<PlaybackControlViews> playbackViews;
    Subscription editCommand, renameShortcut, filesDropped;
};

PlaybackWindows::PlaybackWindows(PlaybackWindowsParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    // Every playback window of the registry is a playback of the engine; they ask the
    // registry about each other through the host.
    p.playbackHost.errorLog = &p.tickErrors;
    p.playbackHost.setStepCommandHost(&p.stepCommands);
    ctx.playbackRegistry.setWindowFactory([&ctx, &p] {
        return std::make_unique<PlaybackWindowAdapter>(ctx.playbackContext, p.playbackHost, ctx.playbackRegistry);
    });

    p.playbackViews = std::make_unique<PlaybackControlViews>(p.window, ctx.playbackRegistry, ctx.playbackOperations);
    p.playbackViews->trash = &p.trash;
    p.editCommand = p.playbackViews->editCommand.subscribe([&p] { p.windows.open("command-builder"); });
    p.renameShortcut = p.playbackViews->renameShortcut.subscribe(
        [&p](const std::string& entry) { p.show.openSequenceRename(entry); });
    // A view refresh may run inside the tick: its failures go to the log.
    ctx.playbackOperations.errorLog = &p.tickErrors;
    p.filesDropped = p.window.filesDropped.subscribe(
        [&ctx](const std::vector<std::filesystem::path>& files, int32_t underPointer) {
            RegistryFileDropTargets targets(ctx, ctx.playbackRegistry);
            handleFileDrop(ctx, files, targets, underPointer);
        });
}

PlaybackWindows::~PlaybackWindows() = default;

PlaybackControlViews& PlaybackWindows::views() { return *p_->playbackViews; }

void PlaybackWindows::closeViews() { p_->playbackViews.reset(); }

} // namespace brillor
