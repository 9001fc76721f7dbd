#include "ProgramWindows.h"

#include "engine/Context.h"
#include "engine/output/EventEngineInputRunner.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "ui/core/WindowFactories.h"
#include "ui/output/DmxToolWindows.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/CommandBuilderWindow.h"
#include "ui/playback/frmCommandViewer.h"
#include "ui/show/AboutDialog.h"
#include "ui/show/ShowMenus.h"
#include "ui/patch/StageViewWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <memory>

namespace brillor {

namespace {

// Playbacks 1 to 8 exist from start-up on.
constexpr int32_t kStartUpPlaybacks = 8;

std::vector<Subscription> addDmxTools(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx,
                                      const StepCommandPeers& neighbours)
{
    // The input window's own event engine, over the playbacks of the running program and the
    // windows around them: its rows move the submaster faders and press the MASTER Shortcuts
    // panel as the playbacks' step commands do.
    struct Tools {
        Tools(frmPlayBackManager& mainWindow, Context& ctx, const StepCommandPeers& neighbours)
            : host(ctx.playbackRegistry, ctx.playbackOperations, ctx.programFolder, neighbours), engine(host),
              windows(mainWindow, ctx, *ctx.dmxDevices, engine)
        {
        }
        RegistryStepCommandHost host;
        EventEngineInputRunner engine;
        DmxToolWindows windows;
    };
    auto tools = std::make_shared<Tools>(mainWindow, ctx, neighbours);
    windows.add("dmx-input", [tools] { return tools->windows.openInput(); });
    windows.add("dmx-record", [tools] { return tools->windows.openRecord(); });
    windows.add("dmx-monitor", [tools] { return tools->windows.openMonitor(); });
    windows.add("dmxtiming", [tools] { return tools->windows.openTiming(); });

    const struct {
        const char* objectName;
        const char* window;
    } items[] = {{"mnuDmxInput", "dmx-input"}, {"mnuDmxRecord", "dmx-record"}};
    std::vector<Subscription> entries;
    for (const auto& item : items)
        entries.push_back(
            fillToolsEntry(mainWindow, item.objectName, [&windows, name = std::string(item.window)] { windows.open(name); }));
    return entries;
}

// The playback shown on the main window and its view; null when it has none.
QMdiSubWindow* shownPlaybackView(frmPlayBackManager& mainWindow, Context& ctx, int32_t number)
{
    ctx.playbackOperations.showPlayback(number);
    mainWindow.syncPlaybackViews();
    PlaybackRegistry& registry = ctx.playbackRegistry;
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position)
        if (registry.window(position).myPlaybackNumber() == number)
            return mainWindow.playbackView(position);
    return nullptr;
}

void addPlaybackWindow(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx)
{
    windows.add("playback", [&mainWindow, &ctx]() -> QWidget* {
        // The show's first MASTER shortcut sequence (the demo's colour chase) on the playback
        // it names, which becomes the active playback window.
        const auto& masters = ctx.show.masterShortcutFiles;
        int32_t number = ctx.show.currentPlayback > 0 ? ctx.show.currentPlayback : 1;
        if (masters.size() > 2 && !masters[2].empty()) {
            // Pressed on playback 1's panel, as the operator would; a sequence of another
            // playback starts there instead.
            mainWindow.syncPlaybackViews();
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
}

} // namespace

std::vector<Subscription> addProgramWindows(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx,
                                            const ProgramVersion& version, const StepCommandPeers& inputNeighbours)
{
    windows.add("main", [&mainWindow] {
        if (!mainWindow.isVisible())
            mainWindow.showMaximized();
        return &mainWindow;
    });
    auto about = std::make_shared<QPointer<AboutDialog>>();
    windows.add("about", [&mainWindow, version, about] {
        // One About window: asking again brings it forward.
        if (!*about) {
            *about = new AboutDialog(QStringLiteral("About Brillor"), version,
                                     QStringLiteral("Copyright \u00a9 the Brillor developers"), &mainWindow);
            (*about)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*about)->show();
        (*about)->raise();
        return about->data();
    });
    auto builder = std::make_shared<CommandBuilderWindow>(ctx.playbackRegistry, ctx.show, ctx.programFolder, mainWindow);
    windows.add("command-builder", [builder]() -> QWidget* { return builder->open(); });
    std::vector<Subscription> toolsEntries = addDmxTools(windows, mainWindow, ctx, inputNeighbours);
    addPlaybackWindow(windows, mainWindow, ctx);
    for (int32_t n = 1; n <= kStartUpPlaybacks; ++n)
        windows.add("playback" + std::to_string(n),
                    [&mainWindow, &ctx, n]() -> QWidget* { return shownPlaybackView(mainWindow, ctx, n); });
    return toolsEntries;
}

void addStageWindow(WindowFactories& windows, frmPlayBackManager& mainWindow, StageViewWindow& stage)
{
    // Closing the stage only hides it: the Fixture menu brings it back, with its command line.
    if (auto* fixture = showMenu(*mainWindow.menuBar(), ShowMenu::Fixture)) {
        QAction* action = fixture->addAction(QStringLiteral("Fixture Layout Viewer"));
        action->setObjectName(QStringLiteral("mnuFixtureLayoutViewer"));
        QObject::connect(action, &QAction::triggered, &mainWindow, [&windows] { windows.open("stage"); });
    }
    windows.add("stage", [&mainWindow, &stage]() -> QWidget* {
        QWidget* frame = stage.parentWidget();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
            stage.show(); // the frame's close button closed (hid) the stage inside it too
            sub->show();
            mainWindow.mdiArea()->setActiveSubWindow(sub);
            return sub;
        }
        stage.show();
        return &stage;
    });
}

} // namespace brillor
