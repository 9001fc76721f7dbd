/*
 * Registers window factories that each switch the button pages to playback mode and then open a
 * wizard or run the demo, and adds a wizard entry to a menu when one is given. The work stays in
 * the wizards, the page model and the button presses; this class puts the steps in order. The
 * factories and the menu entry hold its pointer, so it has to outlive them.
 */
#include "MultiButtonWindows.h"

#include "ButtonPageWindows.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QMenu>
#include <QMdiSubWindow>

namespace brillor {

MultiButtonWindows::MultiButtonWindows(ButtonPageWindowsParts& parts, ButtonPageWindows& pages,
                                       WindowFactories& windows)
    : p_(parts), pages_(pages),
      wizards_(p_.pages, p_.topBar, p_.ctx.playbackOperations, p_.ctx.prompter, p_.window, windows)
{
}

MultiButtonWindows::~MultiButtonWindows() = default;

void MultiButtonWindows::showAutoPilotDemo()
{
    pages_.playbackMode();
    // The callback is optional, so it is tested before the call.
    if (p_.firstTick)
        p_.firstTick();
    ButtonPages& buttons = p_.pages;
    ButtonPageModel& model = buttons.model;
    model.pressPageButton("Page 2");
    // An index of 0 or below, or a tag other than "auto off", gets no press, so a "Tour" already
    // tagged as something else is left as it is.
    if (const int32_t i = model.getButtonIndex("Tour"); i > 0 && model.button(i).tag == "auto off")
        buttons.press.cmdSequence_MouseUp(i, 1, 0, 0, 0, PressSource::Edit);
    pages_.window().refreshFromModel();
}

void MultiButtonWindows::install(WindowFactories& windows, QMenu* pagesMenu)
{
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
    // Without a menu the factories above are still registered.
    if (pagesMenu) {
        QAction* wizard = pagesMenu->addAction(QStringLiteral("Button Wizard"), [this] {
            p_.topBar.playbackMode();
            p_.pages.release.releaseAllAndCreateNew(false);
        });
        wizard->setObjectName(QStringLiteral("cmdButtonWizard"));
    }
}

} // namespace brillor
