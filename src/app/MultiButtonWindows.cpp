#include "MultiButtonWindows.h"

#include "ButtonPageWindows.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/programmer/DeskController.h"
#include "engine/shell/TopBar.h"
#include "engine/show/SequenceName.h"
#include "ui/buttons/frmAutoPilotWizard.h"
#include "ui/buttons/frmMultiWizard.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/buttons/frmStartWizard.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMdiSubWindow>
#include <QScreen>

namespace brillor {

MultiButtonWindows::MultiButtonWindows(ButtonPageWindowsParts& parts, ButtonPageWindows& pages)
    : p_(parts), pages_(pages)
{
}

MultiButtonWindows::~MultiButtonWindows()
{
    delete start_;
    delete multi_;
    delete autoPilot_;
}

void MultiButtonWindows::closeMultiWizard()
{
    if (multi_)
        multi_->close();
}

void MultiButtonWindows::place(QWidget* wizard)
{
    wizard->adjustSize();
    const QScreen* screen = p_.window.screen() ? p_.window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    wizard->move(area.x() + (area.width() - wizard->width()) / 2, area.y() + area.height() * 45 / 100);
    wizard->show();
    wizard->raise();
    wizard->activateWindow();
}

frmStartWizard* MultiButtonWindows::openStartWizard()
{
    delete start_;
    start_ = new frmStartWizard(&p_.window);
    startHeard_ = start_->started.subscribe([this](int option) {
        if (option == 0) {
            if (windows_)
                windows_->open("sequence-wizard");
        } else if (option == 1) {
            openMultiWizard("");
            p_.topBar.playbackMode();
        } else {
            openAutoPilotWizard();
            p_.topBar.playbackMode();
        }
    });
    place(start_);
    return start_;
}

frmMultiWizard* MultiButtonWindows::openMultiWizard(const std::string& mode)
{
    delete multi_;
    multi_ = new frmMultiWizard(&p_.window);
    multi_->setWizardMode(mode);
    multiHeard_ = multi_->saved.subscribe([this](const std::string& name, const std::string& wizardMode) {
        ButtonPages& buttons = p_.pages;
        if (wizardMode.empty()) {
            buttons.multis.saveMultiButtonClicked(name + ".MUL");
            return;
        }
        // The name becomes one sequence file per playback: refused before anything is saved
        // when it could not name one (a path such as "..\x" among them).
        if (const std::string problem = sequenceNameProblem(name); !problem.empty()) {
            p_.ctx.prompter.message(problem);
            return;
        }
        p_.ctx.playbackOperations.saveMultiSequences("True", name);
        buttons.multis.saveMultiButton(name + ".MUL", true);
        p_.topBar.playbackMode();
        buttons.model.refreshCurrentPage();
    });
    place(multi_);
    return multi_;
}

frmAutoPilotWizard* MultiButtonWindows::openAutoPilotWizard()
{
    delete autoPilot_;
    ButtonPages& buttons = p_.pages;
    autoPilot_ = new frmAutoPilotWizard(buttons.autoPilot, buttons.presses.prompter, &p_.window);
    place(autoPilot_);
    return autoPilot_;
}

void MultiButtonWindows::showAutoPilotDemo()
{
    pages_.playbackMode();
    if (p_.firstTick)
        p_.firstTick();
    ButtonPages& buttons = p_.pages;
    ButtonPageModel& model = buttons.model;
    model.pressPageButton("Page 2");
    if (const int32_t i = model.getButtonIndex("Tour"); i > 0 && model.button(i).tag == "auto off")
        buttons.press.cmdSequence_MouseUp(i, 1, 0, 0, 0, PressSource::Edit);
    pages_.window().refreshFromModel();
}

void MultiButtonWindows::install(WindowFactories& windows, QMenu* pagesMenu)
{
    windows_ = &windows;
    windows.add("auto-pilot", [this]() -> QWidget* {
        showAutoPilotDemo();
        return pages_.frame();
    });
    windows.add("start-wizard", [this]() -> QWidget* {
        pages_.playbackMode();
        return openStartWizard();
    });
    windows.add("multi-wizard", [this]() -> QWidget* {
        pages_.playbackMode();
        return openMultiWizard("");
    });
    windows.add("auto-pilot-wizard", [this]() -> QWidget* {
        pages_.playbackMode();
        return openAutoPilotWizard();
    });
    if (pagesMenu) {
        QAction* wizard = pagesMenu->addAction(QStringLiteral("Button Wizard"), [this] {
            p_.topBar.playbackMode();
            p_.pages.release.releaseAllAndCreateNew(false);
        });
        wizard->setObjectName(QStringLiteral("cmdButtonWizard"));
    }
}

} // namespace brillor
