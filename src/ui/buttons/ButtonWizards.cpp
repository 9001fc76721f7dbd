/*
 * Opens the start, multi and auto pilot wizards centred over the main window's screen, and acts on
 * what they report. Opening one deletes its earlier instance, so at most one of each kind exists.
 * The start wizard leads on to the others, and a saved multi wizard is turned into sequences and a
 * button through the playback operations and the button pages. The same openers serve the named
 * window factories, which bring up the pages first.
 */
#include "ui/buttons/ButtonWizards.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/Prompter.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/shell/TopBar.h"
#include "engine/show/SequenceName.h"
#include "ui/buttons/ButtonPagesWindow.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/WindowFactories.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>

namespace brillor {

ButtonWizards::ButtonWizards(ButtonPages& pages, TopBar& bar, PlaybackOperations& operations, Prompter& prompter,
                             QWidget& main, WindowFactories& windows)
    : pages_(pages), bar_(bar), operations_(operations), prompter_(prompter), main_(main), windows_(windows)
{
}

ButtonWizards::~ButtonWizards()
{
    delete start_.data();
    delete multi_.data();
    delete autoPilot_.data();
}

// The size is settled first because centring needs the width. On a 1920 by 1080 screen at 0, 0 a
// wizard 600 wide goes to x 660 and y 486; adding the screen's own origin keeps it on the right
// monitor.
void ButtonWizards::place(QWidget& wizard)
{
    wizard.adjustSize();
    const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    wizard.move(area.x() + (area.width() - wizard.width()) / 2, area.y() + area.height() * 45 / 100);
    wizard.show();
    wizard.raise();
    wizard.activateWindow();
}

frmStartWizard* ButtonWizards::openStartWizard()
{
    delete start_.data();
    start_ = new frmStartWizard(&main_);
    // Option 0 opens a window by name, 1 the multi wizard, and any other value the auto pilot
    // wizard.
    startHeard_ = start_->started.subscribe([this](int option) {
        if (option == 0) {
            windows_.open("sequence-wizard");
        } else if (option == 1) {
            openMultiWizard("");
            bar_.playbackMode();
        } else {
            openAutoPilotWizard();
            bar_.playbackMode();
        }
    });
    place(*start_);
    return start_;
}

frmMultiWizard* ButtonWizards::openMultiWizard(const std::string& mode)
{
    delete multi_.data();
    multi_ = new frmMultiWizard(&main_);
    multi_->setWizardMode(mode);
    // The mode sent with the notice decides the path. An empty one only hands the name on, so
    // "Intro" becomes "Intro.MUL"; any other also saves sequences under that name.
    multiHeard_ = multi_->saved.subscribe([this](const std::string& name, const std::string& wizardMode) {
        if (wizardMode.empty()) {
            pages_.multis.saveMultiButtonClicked(name + ".MUL");
            return;
        }
        // The name becomes one sequence file per playback: refused before anything is saved
        // when it could not name one (a path such as "..\x" among them).
        if (const std::string problem = sequenceNameProblem(name); !problem.empty()) {
            prompter_.message(problem);
            return;
        }
        // The sequences are saved before the button, and the page is refreshed last so that it
        // takes in the result.
        operations_.saveMultiSequences("True", name);
        pages_.multis.saveMultiButton(name + ".MUL", true);
        bar_.playbackMode();
        pages_.model.refreshCurrentPage();
    });
    place(*multi_);
    return multi_;
}

void ButtonWizards::closeMultiWizard()
{
    if (multi_)
        multi_->close();
}

frmAutoPilotWizard* ButtonWizards::openAutoPilotWizard()
{
    delete autoPilot_.data();
    autoPilot_ = new frmAutoPilotWizard(pages_.autoPilot, pages_.presses.prompter, &main_);
    place(*autoPilot_);
    return autoPilot_;
}

// The page comes first because the lookup works on the page shown. "Tour" is pressed only while
// "auto off", so a repeated call does not press it again once it runs.
void ButtonWizards::showAutoPilotDemo(ButtonPagesWindow& pagesWindow)
{
    pagesWindow.showAfterFirstTick();
    ButtonPageModel& model = pages_.model;
    model.pressPageButton("Page 2");
    if (const int32_t i = model.getButtonIndex("Tour"); i > 0 && model.button(i).tag == "auto off")
        pages_.press.cmdSequence_MouseUp(i, 1, 0, 0, 0, PressSource::Edit);
    pagesWindow.window().refreshFromModel();
}

// The lambdas keep a reference to the pages window, so it must outlive their use. Without a menu
// the factories are still added, and only the menu entry is left out.
void ButtonWizards::install(ButtonPagesWindow& pagesWindow, QMenu* pagesMenu)
{
    windows_.add("auto-pilot", [this, &pagesWindow]() -> QWidget* {
        showAutoPilotDemo(pagesWindow);
        return pagesWindow.frame();
    });
    windows_.add("start-wizard", [this, &pagesWindow]() -> QWidget* {
        pagesWindow.playbackMode();
        return openStartWizard();
    });
    windows_.add("multi-wizard", [this, &pagesWindow]() -> QWidget* {
        pagesWindow.playbackMode();
        return openMultiWizard("");
    });
    windows_.add("auto-pilot-wizard", [this, &pagesWindow]() -> QWidget* {
        pagesWindow.playbackMode();
        return openAutoPilotWizard();
    });
    if (pagesMenu) {
        QAction* wizard = pagesMenu->addAction(QStringLiteral("Button Wizard"), [this] {
            bar_.playbackMode();
            pages_.release.releaseAllAndCreateNew(false);
        });
        wizard->setObjectName(QStringLiteral("cmdButtonWizard"));
    }
}

} // namespace brillor
