/*
 * Adds the program's windows to the registry as closures, each of which makes or shows one window
 * and answers a pointer to it. The About pointer, the command builder and the DMX tools are held
 * through shared pointers in the closures, so they last as long as those do. The main window, the
 * context and the registry are only referred to and must outlive the closures. The Tools menu
 * entries open their windows through the registry by name, so both ways in run the same closure.
 */
#include "ProgramWindows.h"

#include "engine/Context.h"
#include "engine/output/EventEngineInputRunner.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "ui/core/WindowFactories.h"
#include "ui/output/DmxToolWindows.h"
#include "ui/mainwindow/PlaybackViewNames.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/CommandBuilderWindow.h"
#include "ui/playback/frmCommandViewer.h"
#include "ui/show/AboutDialog.h"
#include "ui/show/ShowMenus.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace brillor {

namespace {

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
        // Members are built in this order whatever the initialiser list says: the engine is made
        // over the host, and the windows over the engine.
        RegistryStepCommandHost host;
        EventEngineInputRunner engine;
        DmxToolWindows windows;
    };
    // All four entries share this one set, so the windows work over a single event engine; it goes
    // when the last closure holding it does.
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
    // Each entry keeps its own copy of the window's name and a reference to the registry, which
    // must stand as long as the entry can be clicked.
    for (const auto& item : items)
        entries.push_back(
            fillToolsEntry(mainWindow, item.objectName, [&windows, name = std::string(item.window)] { windows.open(name); }));
    return entries;
}

} // namespace

std::vector<Subscription> addProgramWindows(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx,
                                            const ProgramVersion& version, const StepCommandPeers& inputNeighbours)
{
    windows.add("main", [&mainWindow] {
        // A main window already on screen keeps its size; a hidden one comes up maximized.
        if (!mainWindow.isVisible())
            mainWindow.showMaximized();
        return &mainWindow;
    });
    // Closing the window deletes it, which sets the QPointer to null, so the next request makes a
    // new one. The shared pointer around it lets the closure, whose captures are const, still
    // store the new window.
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
    addPlaybackViewNames(windows, mainWindow, ctx);
    return toolsEntries;
}

} // namespace brillor
