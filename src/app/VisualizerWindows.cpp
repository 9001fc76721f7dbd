#include "VisualizerWindows.h"

#include "engine/Context.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/visualizer/DeskSelectionPort.h"
#include "engine/visualizer/VisualizerScene.h"
#include "ui/core/WindowFactories.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/visualizer/VisualizerWindow.h"
#include "ui/visualizer/frmInsertObject.h"
#include "ui/visualizer/orvixVisualizerForm.h"

#include <QAction>
#include <QCoreApplication>

namespace brillor {

namespace {

// The run was started to show this window (a smoke run).
bool smokeRunOf(const char* name)
{
    const QStringList args = QCoreApplication::arguments();
    const auto at = args.indexOf(QStringLiteral("--open"));
    return at >= 0 && at + 1 < args.size() && args[at + 1] == QLatin1String(name);
}

} // namespace

VisualizerWindows::VisualizerWindows(VisualizerWindowsParts parts) : p_(std::move(parts))
{
    if (p_.stage && p_.fixtureList)
        selection_ = std::make_unique<DeskSelectionPort>(*p_.stage, *p_.fixtureList);
    view_ = std::make_unique<VisualizerWindow>(
        VisualizerWindowSeat{p_.ctx, p_.window, p_.hooks, p_.placementStore, p_.errors, p_.advanced, selection_.get(), p_.hotKeys});
    visualizerClosing_ = p_.hooks.visualizerClosing.subscribe([this] { close(); });
    // Clearing the show closes the show's windows, the 3D view among them.
    showClosing_ = p_.hooks.showClosing.subscribe([this] { close(); });
    if (p_.outputTicked)
        feedTick_ = p_.outputTicked->subscribe([this] { view_->outputTick(); });
}

// The window goes before the selection port it asks.
VisualizerWindows::~VisualizerWindows() { view_.reset(); }

void VisualizerWindows::updateSelectedFixture(int32_t fixture) { view_->updateSelectedFixture(fixture); }
orvixVisualizerForm* VisualizerWindows::window() const { return view_->window(); }
void VisualizerWindows::close() { view_->close(); }
QWidget* VisualizerWindows::open() { return p_.advanced.orvixVisualizer_Click(); }
orvixVisualizerForm* VisualizerWindows::reload() { return view_->reload(); }

orvixVisualizerForm* VisualizerWindows::openForSmoke()
{
    if (!window())
        open();
    return window();
}

void VisualizerWindows::install(WindowFactories& windows)
{
    windows.add(toolwindows::kVisualizer, [this]() -> QWidget* {
        if (smokeRunOf(toolwindows::kVisualizer) && !window()) {
            // The demo's colour chase and pan/tilt sweep, so the smoke picture shows beams.
            Context& ctx = p_.ctx;
            const auto& masters = ctx.show.masterShortcutFiles;
            for (std::size_t entry : {2u, 4u})
                if (masters.size() > entry && !masters[entry].empty())
                    loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations, ctx.programFolder,
                                         masters[entry]);
        }
        // Built afresh from the show every time: one loaded at a time.
        return view_->reload();
    });
    // Edit mode with the demo's moving head picked, as a click in the 3D view picks it.
    windows.add("visualizer:edit", [this]() -> QWidget* {
        orvixVisualizerForm* form = openForSmoke();
        if (!form)
            return nullptr;
        if (QAction* edit = form->menuItem(QStringLiteral("clkEditMode")); edit && !edit->isChecked())
            edit->trigger();
        const ShowState& show = p_.ctx.show;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (show.fixtures[static_cast<std::size_t>(f)].fixturePanChannel <= 0 || !form->scene().fixture(f))
                continue;
            VisualizerScene& scene = form->scene();
            const ScenePick pick{scene.getFixturePositionX(f), scene.getFixturePositionY(f),
                                 scene.getFixturePositionZ(f), scene.getFixtureRotationX(f),
                                 scene.getFixtureRotationY(f), scene.getFixtureRotationZ(f), f};
            scene.fixturePicked(pick);
            break;
        }
        return form;
    });
    windows.add("room-size", [this]() -> QWidget* {
        orvixVisualizerForm* form = openForSmoke();
        return form ? form->roomSizeClick() : nullptr;
    });
    windows.add("insert-object", [this]() -> QWidget* {
        orvixVisualizerForm* form = openForSmoke();
        if (!form)
            return nullptr;
        frmInsertObject* insert = form->loadNewObjectClick();
        insert->fileClicked(p_.ctx.programFolder / "3dObjects" / "cube.3ds");
        return insert;
    });
}

} // namespace brillor
