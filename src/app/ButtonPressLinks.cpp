/*
 * Carries out what a button press asks of the rest of the program. Calls on the desk, top bar,
 * selection and main window go straight to references held from construction. The others look up a
 * seat at each call, so a part may be seated after this object is made, and a free seat turns the
 * call into a no-op or a neutral answer.
 */
#include "ButtonPressLinks.h"
#include "io/core/SteadyClock.h"

#include "GroupSubmasterLinks.h"

#include "engine/Context.h"
#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/PlaybackFixturesSelection.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "engine/remote/WebBridge.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/show/MouseCursor.h"
#include "ui/mainwindow/frmPlayBackManager.h"

namespace brillor {

ButtonPressLinks::ButtonPressLinks(ButtonPressLinksParts parts) : p_(std::move(parts)) {}

void ButtonPressLinks::log(const std::string& text)
{
    // The log may be left unset; calling an empty std::function would throw.
    if (p_.log)
        p_.log(text);
}

void ButtonPressLinks::status(const std::string& text) { p_.window.showStatusText(text); }

int64_t ButtonPressLinks::steadyMs() const { return steadyClockMs(); }

void ButtonPressLinks::openStartWizard()
{
    if (PageWindowsPort* windows = pageWindowSeat.get())
        windows->openStartWizard();
}

void ButtonPressLinks::clearAll() { p_.desk.cmdCreateNew_Click(2); }

SchedulerService& ButtonPressLinks::scheduler()
{
    if (PageSchedulerPort* wiring = schedulerSeat.get())
        return wiring->schedulerModel();
    // Callers get a valid reference even with the seat free. It refers to a member of this object,
    // and a caller that kept it would stay on this idle scheduler after the real one is seated, so
    // ask again for each use.
    return noScheduler_;
}

void ButtonPressLinks::openScheduler()
{
    if (PageSchedulerPort* wiring = schedulerSeat.get())
        wiring->openScheduler();
}

void ButtonPressLinks::closeScheduler()
{
    if (PageSchedulerPort* wiring = schedulerSeat.get())
        wiring->closeScheduler();
}

void ButtonPressLinks::setWebButtonState(const std::string& index, const std::string& page, const std::string& tag)
{
    WebBridge* web = webSeat.get();
    // Button states go out only while the bridge reports a port above 0; with port 0 the state is
    // dropped here, not queued. The stop and update calls below check the seat alone.
    if (web && web->getPort() > 0)
        web->setWebButtonState(index, page, tag);
}

void ButtonPressLinks::showSceneList(int32_t index)
{
    if (PageWindowsPort* windows = pageWindowSeat.get())
        windows->showSceneList(index);
}

void ButtonPressLinks::showContextMenu(int32_t index)
{
    if (PageWindowsPort* windows = pageWindowSeat.get())
        windows->showContextMenu(index);
}

bool ButtonPressLinks::wingMode() const { return p_.ctx.mainState.brillorControlWing; }

void ButtonPressLinks::startButtonTimer()
{
    // The timer is built over the pages, so a start requested before it is seated is lost and is
    // not repeated on seating.
    if (ButtonTimer* timer = timerSeat.get())
        timer->start();
}

void ButtonPressLinks::stopWebServer()
{
    if (WebBridge* web = webSeat.get())
        web->StopServer();
}

void ButtonPressLinks::updateWebInterface()
{
    if (WebBridge* web = webSeat.get())
        web->updateWebInterface();
}

void ButtonPressLinks::resetMasterButton(int32_t k)
{
    if (MasterShortcutsModel* shortcuts = masterSeat.get())
        shortcuts->resetMasterButton(k);
}

void ButtonPressLinks::hideMouse() { HideMouse(); }

void ButtonPressLinks::showMouse() { ShowMouse(); }

void ButtonPressLinks::closeMultiWizard()
{
    if (PageWindowsPort* windows = pageWindowSeat.get())
        windows->closeMultiWizard();
}

void ButtonPressLinks::programmingMode() { p_.topBar.programmingMode(); }

void ButtonPressLinks::selectCurrentChaserActiveFixtures() { p_.selection.selectCurrentChaserActiveFixtures(); }

// Answers 0 while the submaster window's seat is free, so the groups then start at the left edge.
// The seat only decides whether the width counts; the width itself comes from the panel model's
// fixed box, not from the window.
int32_t ButtonPressLinks::grandMasterWidth() const
{
    // The groups' column starts right of the submaster window's grand master once it is made.
    return p_.submasterWindow.get() ? GroupSubmasterPanelModel::grandMasterBox().width : 0;
}

} // namespace brillor
