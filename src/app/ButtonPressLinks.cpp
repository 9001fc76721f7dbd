#include "ButtonPressLinks.h"

#include "ButtonPageWindows.h"
#include "MultiButtonWindows.h"
#include "SchedulerWiring.h"
#include "WebRemoteWiring.h"

#include "engine/Context.h"
#include "engine/programmer/DeskController.h"
#include "engine/remote/WebBridge.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/mainwindow/frmPlayBackManager.h"

namespace brillor {

ButtonPressLinks::ButtonPressLinks(ButtonPressLinksParts parts) : p_(std::move(parts)) { clock_.start(); }

void ButtonPressLinks::log(const std::string& text)
{
    if (p_.log)
        p_.log(text);
}

void ButtonPressLinks::status(const std::string& text) { p_.window.showStatusText(text); }

int64_t ButtonPressLinks::steadyMs() const { return static_cast<int64_t>(clock_.elapsed()); }

void ButtonPressLinks::openStartWizard()
{
    if (p_.pageWindows && p_.pageWindows->multiWindows())
        p_.pageWindows->multiWindows()->openStartWizard();
}

void ButtonPressLinks::clearAll() { p_.desk.cmdCreateNew_Click(2); }

SchedulerService& ButtonPressLinks::scheduler()
{
    if (p_.scheduler)
        return p_.scheduler->model();
    return noScheduler_;
}

void ButtonPressLinks::openScheduler()
{
    if (p_.scheduler)
        p_.scheduler->show();
}

void ButtonPressLinks::closeScheduler()
{
    if (p_.scheduler)
        p_.scheduler->unload();
}

void ButtonPressLinks::setWebButtonState(const std::string& index, const std::string& page, const std::string& tag)
{
    if (!p_.webRemote)
        return;
    WebBridge& bridge = p_.webRemote->bridge();
    if (bridge.getPort() > 0)
        bridge.setWebButtonState(index, page, tag);
}

void ButtonPressLinks::showSceneList(int32_t index)
{
    if (p_.pageWindows)
        p_.pageWindows->window().showSceneList(index);
}

void ButtonPressLinks::showContextMenu(int32_t index)
{
    if (p_.pageWindows)
        p_.pageWindows->window().showContextMenu(index);
}

bool ButtonPressLinks::wingMode() const { return p_.ctx.mainState.brillorControlWing; }

} // namespace brillor
