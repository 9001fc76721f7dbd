#include "ButtonPressLinks.h"

#include "ButtonPageWindows.h"
#include "MasterPanels.h"
#include "MultiButtonWindows.h"
#include "SchedulerWiring.h"
#include "SequenceButtonWindows.h"
#include "ShellAndRemote.h"

#include "engine/Context.h"
#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/programmer/DeskController.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "engine/remote/WebBridge.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/show/MouseCursor.h"
#include "ui/mainwindow/frmPlayBackManager.h"

namespace brillor {

ButtonPressLinks::ButtonPressLinks(ButtonPressLinksParts parts) : p_(std::move(parts)) { clock_.start(); }

ButtonPageWindows* ButtonPressLinks::pageWindows() const { return p_.buttons ? &p_.buttons->buttonWindows() : nullptr; }

SchedulerWiring* ButtonPressLinks::schedulerWiring() const { return p_.shell ? &p_.shell->scheduler() : nullptr; }

void ButtonPressLinks::log(const std::string& text)
{
    if (p_.log)
        p_.log(text);
}

void ButtonPressLinks::status(const std::string& text) { p_.window.showStatusText(text); }

int64_t ButtonPressLinks::steadyMs() const { return static_cast<int64_t>(clock_.elapsed()); }

void ButtonPressLinks::openStartWizard()
{
    if (ButtonPageWindows* windows = pageWindows(); windows && windows->multiWindows())
        windows->multiWindows()->openStartWizard();
}

void ButtonPressLinks::clearAll() { p_.desk.cmdCreateNew_Click(2); }

SchedulerService& ButtonPressLinks::scheduler()
{
    if (SchedulerWiring* wiring = schedulerWiring())
        return wiring->model();
    return noScheduler_;
}

void ButtonPressLinks::openScheduler()
{
    if (SchedulerWiring* wiring = schedulerWiring())
        wiring->show();
}

void ButtonPressLinks::closeScheduler()
{
    if (SchedulerWiring* wiring = schedulerWiring())
        wiring->unload();
}

void ButtonPressLinks::setWebButtonState(const std::string& index, const std::string& page, const std::string& tag)
{
    if (p_.web.getPort() > 0)
        p_.web.setWebButtonState(index, page, tag);
}

void ButtonPressLinks::showSceneList(int32_t index)
{
    if (ButtonPageWindows* windows = pageWindows())
        windows->window().showSceneList(index);
}

void ButtonPressLinks::showContextMenu(int32_t index)
{
    if (ButtonPageWindows* windows = pageWindows())
        windows->window().showContextMenu(index);
}

bool ButtonPressLinks::wingMode() const { return p_.ctx.mainState.brillorControlWing; }

void ButtonPressLinks::startButtonTimer()
{
    p_.buttonTimer.start();
}

void ButtonPressLinks::stopWebServer()
{
    p_.web.StopServer();
}

void ButtonPressLinks::updateWebInterface()
{
    p_.web.updateWebInterface();
}

void ButtonPressLinks::resetMasterButton(int32_t k)
{
    p_.masterShortcuts.resetMasterButton(k);
}

void ButtonPressLinks::hideMouse() { HideMouse(); }

void ButtonPressLinks::showMouse() { ShowMouse(); }

void ButtonPressLinks::closeMultiWizard()
{
    if (ButtonPageWindows* windows = pageWindows(); windows && windows->multiWindows())
        windows->multiWindows()->closeMultiWizard();
}

void ButtonPressLinks::programmingMode() { p_.topBar.programmingMode(); }

void ButtonPressLinks::selectCurrentChaserActiveFixtures() { p_.desk.windows().selectCurrentChaserActiveFixtures(); }

int32_t ButtonPressLinks::grandMasterWidth() const
{
    // The groups' column starts right of the submaster window's grand master once it is made.
    return p_.masters ? GroupSubmasterPanelModel::grandMasterBox().width : 0;
}

} // namespace brillor
