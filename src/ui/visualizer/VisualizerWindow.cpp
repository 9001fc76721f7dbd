/*
 * Keeps the one 3D window of the program: builds it from the show, puts it in front, closes it
 * with the show and passes output ticks and selection changes on to it. It is also the form's
 * host, so the form's messages, hot keys and settings come back through here to the context and
 * the main window. A fresh form comes from reload(), which closes the old one before make() builds
 * the next. Nothing resets current_ by hand: the code counts on it reading null once the form is
 * deleted, whether by its own closing or by close().
 */
#include "VisualizerWindow.h"

#include "engine/Context.h"
#include "engine/programmer/HotKeys.h"
#include "engine/visualizer/DeskSelectionPort.h"
#include "engine/core/TickErrorLog.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/visualizer/VisualizerScene.h"
#include "engine/show/UserMode.h"
#include "io/visualizer/AssimpModelLoader.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/ShowMenus.h"
#include "ui/visualizer/frmInsertObject.h"
#include "ui/visualizer/orvixVisualizerForm.h"

#include <QAction>
#include <QCoreApplication>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace brillor {

namespace {

// The run was started to show this window and to end by itself (a smoke run). A run the
// operator keeps that opens the window at start-up (--open without --quit-after) is not one:
// what it plays is the operator's to start.
bool smokeRunOf(const char* name)
{
    // Only the first --open counts, and the name must be the argument right after it; the bounds
    // test covers an --open that stands last. --quit-after may stand anywhere.
    const QStringList args = QCoreApplication::arguments();
    const auto at = args.indexOf(QStringLiteral("--open"));
    return at >= 0 && at + 1 < args.size() && args[at + 1] == QLatin1String(name) &&
           args.contains(QStringLiteral("--quit-after"));
}

} // namespace

// Both closing signals lead to close(), which does nothing without a form, so it does not matter
// which comes first or whether both come. A seat without outputTicked leaves the form without
// ticks from here.
VisualizerWindow::VisualizerWindow(VisualizerWindowSeat seat)
    : s_(std::move(seat)), models_(std::make_unique<AssimpModelLoader>())
{
    toolsEntry_ = fillToolsEntry(s_.window, "orvixVisualizer", [this] { open(); });
    visualizerClosing_ = s_.hooks.visualizerClosing.subscribe([this] { close(); });
    // Clearing the show closes the show's windows, the 3D view among them.
    showClosing_ = s_.ctx.show.life.closing.subscribe([this] { close(); });
    if (s_.outputTicked)
        feedTick_ = s_.outputTicked->subscribe([this] { outputTick(); });
}

// Takes the route of the click handler instead of calling reload() directly. openForSmoke()
// ignores the widget returned and reads the form from window().
QWidget* VisualizerWindow::open() { return s_.advanced.orvixVisualizer_Click(); }

// Keeps a form that is already open, unlike reload(). Null when opening produced none, which the
// callers below test for.
orvixVisualizerForm* VisualizerWindow::openForSmoke()
{
    if (!window())
        open();
    return window();
}

void VisualizerWindow::install(WindowFactories& windows)
{
    windows.add(toolwindows::kVisualizer, [this]() -> QWidget* {
        // The window must not be open yet, so opening it again in the same run does not load the
        // sequences a second time.
        if (smokeRunOf(toolwindows::kVisualizer) && !window()) {
            // The demo's colour chase and pan/tilt sweep, so the smoke picture shows beams.
            Context& ctx = s_.ctx;
            const auto& masters = ctx.show.masterShortcutFiles;
            // Indexes into the list, each checked on its own: with three files entry 2 is loaded
            // and entry 4 passed over, and an empty name is skipped.
            for (std::size_t entry : {2u, 4u})
                if (masters.size() > entry && !masters[entry].empty())
                    loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations, ctx.programFolder,
                                         masters[entry]);
        }
        // Built afresh from the show every time: one loaded at a time.
        return reload();
    });
    // Edit mode with the demo's moving head picked, as a click in the 3D view picks it.
    windows.add("visualizer:edit", [this]() -> QWidget* {
        orvixVisualizerForm* form = openForSmoke();
        if (!form)
            return nullptr;
        // trigger() flips a checkable action, so it is called only while the entry is unchecked;
        // otherwise it would switch edit mode off again.
        if (QAction* edit = form->menuItem(QStringLiteral("clkEditMode")); edit && !edit->isChecked())
            edit->trigger();
        const ShowState& show = s_.ctx.show;
        // Fixtures are numbered from 1 up to and including fixtureCount. The first one that has a
        // pan channel and is present in the scene is picked, and the loop ends there; with none
        // the form is returned with nothing picked.
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (show.fixtures[static_cast<std::size_t>(f)].fixturePanChannel <= 0 || !form->scene().fixture(f))
                continue;
            VisualizerScene& scene = form->scene();
            // Carries the position and rotation the scene holds for the fixture now, with its
            // number last.
            const ScenePick pick{scene.getFixturePositionX(f), scene.getFixturePositionY(f),
                                 scene.getFixturePositionZ(f), scene.getFixtureRotationX(f),
                                 scene.getFixtureRotationY(f), scene.getFixtureRotationZ(f), f};
            scene.fixturePicked(pick);
            break;
        }
        return form;
    });
    // The dialogs here and below are made by the 3D form, so the form is opened first if need be.
    windows.add("room-size", [this]() -> QWidget* {
        orvixVisualizerForm* form = openForSmoke();
        return form ? form->roomSizeClick() : nullptr;
    });
    windows.add("insert-object", [this]() -> QWidget* {
        orvixVisualizerForm* form = openForSmoke();
        if (!form)
            return nullptr;
        frmInsertObject* insert = form->loadNewObjectClick();
        insert->fileClicked(s_.ctx.programFolder / "3dObjects" / "cube.3ds");
        return insert;
    });
}

// Runs before the members are destroyed, so the form goes while models_, to which it holds a plain
// pointer, still exists. Deleting null is harmless when no window is open.
VisualizerWindow::~VisualizerWindow() { delete current_.data(); }

orvixVisualizerForm* VisualizerWindow::make()
{
    Context& ctx = s_.ctx;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The values are matched to the fields by position, so their order must follow the declaration
    // of VisualizerWindowParts; the three set below go by name. Without a primary screen the width
    // is 0.
    VisualizerWindowParts parts{ctx.show,
                                ctx.displayColours,
                                ctx.programFolder,
                                ctx.settings.visualizerDisconnect(),
                                screen ? pixelsToTwips(screen->geometry().width()) : 0,
                                s_.placementStore,
                                &ctx.mainState.VisualizerVisible,
                                models_.get()};
    parts.prompter = &ctx.prompter;
    parts.selection = s_.selection;
    parts.host = this;
    // The main window is the parent and deletes a form still open when it goes. With
    // WA_DeleteOnClose a form the operator closes is deleted as well, not just hidden.
    auto* form = new orvixVisualizerForm(std::move(parts), &s_.window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (!s_.window.windowIcon().isNull())
        form->setWindowIcon(s_.window.windowIcon());
    current_ = form;
    return form;
}

orvixVisualizerForm* VisualizerWindow::window() const { return current_.data(); }

// unload() needs the living form, so it comes before the delete.
void VisualizerWindow::close()
{
    if (current_) {
        orvixVisualizerForm* form = current_.data();
        form->unload();
        delete form;
    }
}

orvixVisualizerForm* VisualizerWindow::reload()
{
    // Must come before make(), which overwrites current_: the old form would otherwise stay open
    // with nothing here pointing to it.
    close();
    orvixVisualizerForm* form = make();
    // The top bar opens the view with its "3D" button: the view comes up clear of the bar,
    // whose buttons stay in reach.
    openInFront(*form, shownGlobalRect(s_.window.findChild<QWidget*>(QStringLiteral("frmTop"))));
    return form;
}

// Ticks go on while no window is open and are dropped here.
void VisualizerWindow::outputTick()
{
    if (current_)
        current_->outputTick(s_.ctx.outputLoop.lastTickMs());
}

void VisualizerWindow::updateSelectedFixture(int32_t fixture)
{
    if (current_)
        current_->updateSelectedFixture(fixture);
}

void VisualizerWindow::message(const std::string& text) { s_.ctx.prompter.message(text); }

void VisualizerWindow::log(const std::string& text)
{
    s_.errors.logError(text);
}

void VisualizerWindow::statusText(const std::string& text) { s_.hooks.showStatusText(text); }

void VisualizerWindow::hotKey(int32_t keyCode, int32_t shift, bool down)
{
    // A seat may come without hot keys; the key then does nothing here.
    if (HotKeys* keys = s_.hotKeys) {
        if (down)
            keys->Keyshortcuts(keyCode, shift);
        else
            keys->keyshortcutsup(keyCode, shift);
    }
}

// Worked out from the current mode at each call, so a change of mode counts at once, without
// building the window again.
bool VisualizerWindow::editingAllowed() { return userModeAllows(s_.ctx.mainState.mode(), UserCommand::Edit3dLayout); }

void VisualizerWindow::storeDetached(bool detached) { s_.ctx.settings.setVisualizerDisconnect(detached); }

// Deletes the form and builds another, so a form that calls this must not touch its own members
// once it returns.
void VisualizerWindow::rebuild() { reload(); }

} // namespace brillor
