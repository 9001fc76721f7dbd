/*
 * Registers names under which a playback window can be asked for. Each name holds a function that
 * runs on request, shows the playback through the operations and returns its subwindow, or null.
 * The functions keep references to the main window and the context, so both must outlive the
 * factories' use of them.
 */
#include "ui/mainwindow/PlaybackViewNames.h"

#include "engine/Context.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QMdiSubWindow>

#include <string>

namespace brillor {

namespace {

// Playbacks 1 to 8 exist from start-up on.
constexpr int32_t kStartUpPlaybacks = 8;

// The playback shown on the main window and its view; null when it has none.
QMdiSubWindow* shownPlaybackView(frmPlayBackManager& mainWindow, Context& ctx, int32_t number)
{
    // The order matters: the playback is shown, the sync makes or reveals its view, and only then
    // is it looked up. The search goes by number because a window's position need not equal its
    // playback number.
    ctx.playbackOperations.showPlayback(number);
    mainWindow.syncPlaybackViews();
    PlaybackRegistry& registry = ctx.playbackRegistry;
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position)
        if (registry.window(position).myPlaybackNumber() == number)
            return mainWindow.playbackView(position);
    return nullptr;
}

} // namespace

void addPlaybackViewNames(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx)
{
    windows.add("playback", [&mainWindow, &ctx]() -> QWidget* {
        const auto& masters = ctx.show.masterShortcutFiles;
        // With no current playback, 0 or less, playback 1 is taken.
        int32_t number = ctx.show.currentPlayback > 0 ? ctx.show.currentPlayback : 1;
        if (masters.size() > 2 && !masters[2].empty()) {
            // A sequence of another playback starts there instead.
            mainWindow.syncPlaybackViews();
            // If playback 1's panel takes the press, the playback current afterwards is the one to
            // show. Otherwise the sequence is loaded directly, and a result of 0 keeps the number
            // chosen above.
            if (ctx.playbackOperations.checkForShortcut(1, masters[2], true))
                number = ctx.show.currentPlayback;
            else if (const int32_t loaded = loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations,
                                                                 ctx.programFolder, masters[2]))
                number = loaded;
        }
        QMdiSubWindow* view = shownPlaybackView(mainWindow, ctx, number);
        if (view)
            mainWindow.bringPlaybackViewForward(view);
        return view;
    });
    // n is captured by value, as the loop has long ended when the function runs.
    for (int32_t n = 1; n <= kStartUpPlaybacks; ++n)
        windows.add("playback" + std::to_string(n),
                    [&mainWindow, &ctx, n]() -> QWidget* { return shownPlaybackView(mainWindow, ctx, n); });
}

} // namespace brillor
