#include "VisualizerWindows.h"

#include "engine/Context.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/HotKeys.h"
#include "engine/show/UserMode.h"
#include "engine/visualizer/CoordinatePanel.h"
#include "engine/visualizer/DeskSelectionPort.h"
#include "engine/visualizer/VisualizerScene.h"
#include "ui/visualizer/frmInsertObject.h"
#include "ui/visualizer/roomSize.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "io/visualizer/AssimpModelLoader.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/ShowMenus.h"
#include "ui/visualizer/orvixVisualizerForm.h"
#include "engine/patch/StagePatchWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QAction>
#include <QMenu>
#include <QScreen>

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

VisualizerWindows::VisualizerWindows(VisualizerWindowsParts parts)
    : p_(std::move(parts)), models_(std::make_unique<AssimpModelLoader>())
{
    visualizerClosing_ = p_.hooks.visualizerClosing.subscribe([this] { close(); });
    // Clearing the show closes the show's windows, the 3D view among them.
    showClosing_ = p_.hooks.showClosing.subscribe([this] { close(); });
    if (p_.stage && p_.fixtureList)
        selection_ = std::make_unique<DeskSelectionPort>(*p_.stage, *p_.fixtureList);
    if (p_.outputTicked)
        feedTick_ = p_.outputTicked->subscribe([this] {
            if (current_)
                current_->outputTick(p_.ctx.outputLoop.lastTickMs());
        });
    // Tools > "3D Viewer" opens it too.
    toolsEntry_ = fillToolsEntry(p_.window, "orvixVisualizer", [this] { open(); });
}

VisualizerWindows::~VisualizerWindows()
{
    delete current_.data();
}

void VisualizerWindows::updateSelectedFixture(int32_t fixture)
{
    if (current_)
        current_->updateSelectedFixture(fixture);
}

orvixVisualizerForm* VisualizerWindows::make()
{
    Context& ctx = p_.ctx;
    const QScreen* screen = QGuiApplication::primaryScreen();
    VisualizerWindowParts parts{ctx.show,
                                ctx.displayColours,
                                ctx.programFolder,
                                ctx.settings.visualizerDisconnect(),
                                screen ? pixelsToTwips(screen->geometry().width()) : 0,
                                p_.placementStore,
                                &ctx.mainState.VisualizerVisible,
                                models_.get()};
    parts.prompter = &ctx.prompter;
    parts.selection = selection_.get();
    parts.host = this;
    auto* form = new orvixVisualizerForm(std::move(parts), &p_.window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (!p_.window.windowIcon().isNull())
        form->setWindowIcon(p_.window.windowIcon());
    current_ = form;
    return form;
}

void VisualizerWindows::message(const std::string& text) { p_.ctx.prompter.message(text); }

void VisualizerWindows::log(const std::string& text)
{
    if (p_.log)
        p_.log(text);
}

void VisualizerWindows::statusText(const std::string& text) { p_.hooks.showStatusText(text); }

void VisualizerWindows::hotKey(int32_t keyCode, int32_t shift, bool down)
{
    if (HotKeys* keys = p_.hotKeys) {
        if (down)
            keys->Keyshortcuts(keyCode, shift);
        else
            keys->keyshortcutsup(keyCode, shift);
    }
}

bool VisualizerWindows::editingAllowed()
{
    return userModeAllows(p_.ctx.mainState.mode(), UserCommand::Edit3dLayout);
}

void VisualizerWindows::storeDetached(bool detached) { p_.ctx.settings.setVisualizerDisconnect(detached); }

void VisualizerWindows::rebuild() { reload(); }

orvixVisualizerForm* VisualizerWindows::window() const { return current_.data(); }

void VisualizerWindows::close()
{
    if (current_) {
        orvixVisualizerForm* form = current_.data();
        form->unload();
        delete form;
    }
}

QWidget* VisualizerWindows::open() { return p_.advanced.orvixVisualizer_Click(); }

orvixVisualizerForm* VisualizerWindows::reload()
{
    close();
    orvixVisualizerForm* form = make();
    bringUp(*form);
    return form;
}

// The top bar opens the view with its "3D" button: the view comes up clear of the bar, whose
// buttons stay in reach.
void VisualizerWindows::bringUp(orvixVisualizerForm& form)
{
    openInFront(form, shownGlobalRect(p_.window.findChild<QWidget*>(QStringLiteral("frmTop"))));
}

orvixVisualizerForm* VisualizerWindows::openForSmoke()
{
    if (!current_)
        open();
    return current_.data();
}

void VisualizerWindows::install(WindowFactories& windows)
{
    windows.add(toolwindows::kVisualizer, [this]() -> QWidget* {
        if (smokeRunOf(toolwindows::kVisualizer) && !current_) {
            // The demo's colour chase and pan/tilt sweep, so the smoke picture shows beams.
            Context& ctx = p_.ctx;
            const auto& masters = ctx.show.masterShortcutFiles;
            for (std::size_t entry : {2u, 4u})
                if (masters.size() > entry && !masters[entry].empty())
                    loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations, ctx.programFolder,
                                         masters[entry]);
        }
        // Built afresh from the show every time: one loaded at a time.
        close();
        orvixVisualizerForm* form = make();
        bringUp(*form);
        return form;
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
