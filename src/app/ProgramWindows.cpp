#include "ProgramWindows.h"

#include "engine/Context.h"
#include "engine/output/EventEngineInputRunner.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/WindowFactories.h"
#include "ui/output/Dmxrecord.h"
#include "ui/output/frmDmxInput.h"
#include "ui/output/frmDmxOutDisplay.h"
#include "ui/output/FrmDmxTiming.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/StepValues.h"
#include "ui/mainwindow/frmPlayBackManager.h"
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

// A tool window shown as a child of the main window: made once, brought forward when asked
// again.
QWidget* showChild(frmPlayBackManager& mainWindow, QPointer<QMdiSubWindow>& slot,
                   const std::function<QWidget*()>& make)
{
    if (!slot) {
        slot = mainWindow.mdiArea()->addSubWindow(make());
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    slot->show();
    mainWindow.mdiArea()->setActiveSubWindow(slot);
    return slot;
}

// A tool window of its own above the main window: made once, brought forward when asked
// again, unloaded when closed.
template <typename Window>
QWidget* showTool(QPointer<Window>& slot, const std::function<Window*()>& make)
{
    if (!slot) {
        slot = make();
        slot->setWindowFlag(Qt::Tool);
        slot->setAttribute(Qt::WA_DeleteOnClose);
        setFormOnTop(*slot, formOnTop);
    }
    slot->show();
    slot->raise();
    return slot;
}

std::vector<Subscription> addDmxTools(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx,
                                      const StepCommandPeers& neighbours)
{
    // The input window's own event engine, over the playbacks of the running program and the
    // windows around them: its rows move the submaster faders and press the MASTER Shortcuts
    // panel as the playbacks' step commands do.
    struct InputEvents {
        InputEvents(Context& ctx, const StepCommandPeers& neighbours)
            : host(ctx.playbackRegistry, ctx.playbackOperations, ctx.programFolder, neighbours), engine(host)
        {
        }
        RegistryStepCommandHost host;
        EventEngineInputRunner engine;
    };
    auto events = std::make_shared<InputEvents>(ctx, neighbours);
    auto input = std::make_shared<QPointer<frmDmxInput>>();
    windows.add("dmx-input", [&mainWindow, &ctx, events, input] {
        return showTool<frmDmxInput>(*input, [&] {
            DmxDongleCollection* dongles = ctx.dmxDevices ? &ctx.dmxDevices->dmxDongleCollection : nullptr;
            return new frmDmxInput(
                DmxInputWindowServices{ctx.show, ctx.prompter, ctx.programFolder, dongles, events->engine}, &mainWindow);
        });
    });
    auto record = std::make_shared<QPointer<Dmxrecord>>();
    windows.add("dmx-record", [&mainWindow, &ctx, record] {
        return showTool<Dmxrecord>(*record, [&] {
            DmxDongleCollection* dongles = ctx.dmxDevices ? &ctx.dmxDevices->dmxDongleCollection : nullptr;
            return new Dmxrecord(ctx.desk, ctx.show.channelCount, dongles, ctx.prompter, &mainWindow);
        });
    });
    auto monitor = std::make_shared<QPointer<frmDmxOutDisplay>>();
    windows.add("dmx-monitor", [&mainWindow, &ctx, monitor] {
        return showTool<frmDmxOutDisplay>(*monitor, [&] { return new frmDmxOutDisplay(ctx.show, &mainWindow); });
    });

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
        ctx.playbackOperations.showPlayback(number);
        mainWindow.syncPlaybackViews();
        PlaybackRegistry& registry = ctx.playbackRegistry;
        for (int32_t position = 1; position <= registry.DocumentCount(); ++position) {
            if (registry.window(position).myPlaybackNumber() != number)
                continue;
            QMdiSubWindow* view = mainWindow.playbackView(position);
            if (!view)
                return nullptr;
            mainWindow.bringPlaybackViewForward(view);
            return view;
        }
        return nullptr;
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
    auto timing = std::make_shared<QPointer<QMdiSubWindow>>();
    windows.add("dmxtiming", [&mainWindow, &ctx, timing] {
        return showChild(mainWindow, *timing, [&ctx] {
            DmxDongleCollection& open = ctx.dmxDevices->dmxDongleCollection;
            // The first open interface; without one, the window makes its own on device 0
            // when the operator changes a value.
            ClsMarlokDongle* first = open.count() > 0 ? &open.at(0) : nullptr;
            auto* window = new FrmDmxTiming(first, &ctx.dmxDevices->transportFactory(), first ? 1 : 0, nullptr, &open);
            if (first)
                window->formLoad();
            return window;
        });
    });
    auto builder = std::make_shared<QPointer<frmCommandViewer>>();
    windows.add("command-builder", [&mainWindow, &ctx, builder]() -> QWidget* {
        // The command of the current step of the current playback.
        const int32_t number = ctx.show.currentPlayback;
        auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(ctx.playbackRegistry.first(number));
        if (!adapter)
            return nullptr;
        delete builder->data();
        Playback& p = adapter->playback();
        const std::string showName = std::filesystem::path(ctx.show.currentConfigurationFile).stem().string();
        *builder = new frmCommandViewer(
            getSceneStringLong(p, 0),
            [&ctx, number](const std::string& text) {
                auto* target = dynamic_cast<PlaybackWindowAdapter*>(ctx.playbackRegistry.first(number));
                if (!target)
                    return;
                setSceneStringLong(target->playback(), text, 0);
                target->showFadetimeOnMain();
            },
            SequenceFile::pageFolder(ctx.programFolder, showName, "Page 1"), &mainWindow);
        (*builder)->setAttribute(Qt::WA_DeleteOnClose);
        (*builder)->show();
        (*builder)->raise();
        return builder->data();
    });
    std::vector<Subscription> toolsEntries = addDmxTools(windows, mainWindow, ctx, inputNeighbours);
    addPlaybackWindow(windows, mainWindow, ctx);
    for (int32_t n = 1; n <= kStartUpPlaybacks; ++n)
        windows.add("playback" + std::to_string(n), [&mainWindow, &ctx, n]() -> QWidget* {
            ctx.playbackOperations.showPlayback(n);
            mainWindow.syncPlaybackViews();
            PlaybackRegistry& registry = ctx.playbackRegistry;
            for (int32_t position = 1; position <= registry.DocumentCount(); ++position)
                if (registry.window(position).myPlaybackNumber() == n)
                    return mainWindow.playbackView(position);
            return nullptr;
        });
    return toolsEntries;
}

void addStageWindow(WindowFactories& windows, frmPlayBackManager& mainWindow, StageViewWindow& stage)
{
    // Closing the stage only hides it: the Fixture menu brings it back, with its command line.
    if (auto* fixture = mainWindow.menuBar()->findChild<QMenu*>(QStringLiteral("mnuFixture"))) {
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
