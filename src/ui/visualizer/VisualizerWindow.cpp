#include "VisualizerWindow.h"

#include "engine/Context.h"
#include "engine/programmer/HotKeys.h"
#include "engine/visualizer/DeskSelectionPort.h"
#include "engine/core/TickErrorLog.h"
#include "engine/show/UserMode.h"
#include "io/visualizer/AssimpModelLoader.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/core/Twips.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/ShowMenus.h"
#include "ui/visualizer/orvixVisualizerForm.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace brillor {

VisualizerWindow::VisualizerWindow(VisualizerWindowSeat seat)
    : s_(std::move(seat)), models_(std::make_unique<AssimpModelLoader>())
{
    toolsEntry_ = fillToolsEntry(s_.window, "orvixVisualizer", [this] { s_.advanced.orvixVisualizer_Click(); });
}

VisualizerWindow::~VisualizerWindow() { delete current_.data(); }

orvixVisualizerForm* VisualizerWindow::make()
{
    Context& ctx = s_.ctx;
    const QScreen* screen = QGuiApplication::primaryScreen();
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
    auto* form = new orvixVisualizerForm(std::move(parts), &s_.window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (!s_.window.windowIcon().isNull())
        form->setWindowIcon(s_.window.windowIcon());
    current_ = form;
    return form;
}

orvixVisualizerForm* VisualizerWindow::window() const { return current_.data(); }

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
    close();
    orvixVisualizerForm* form = make();
    // The top bar opens the view with its "3D" button: the view comes up clear of the bar,
    // whose buttons stay in reach.
    openInFront(*form, shownGlobalRect(s_.window.findChild<QWidget*>(QStringLiteral("frmTop"))));
    return form;
}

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
    if (HotKeys* keys = s_.hotKeys) {
        if (down)
            keys->Keyshortcuts(keyCode, shift);
        else
            keys->keyshortcutsup(keyCode, shift);
    }
}

bool VisualizerWindow::editingAllowed() { return userModeAllows(s_.ctx.mainState.mode(), UserCommand::Edit3dLayout); }

void VisualizerWindow::storeDetached(bool detached) { s_.ctx.settings.setVisualizerDisconnect(detached); }

void VisualizerWindow::rebuild() { reload(); }

} // namespace brillor
