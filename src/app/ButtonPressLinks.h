#pragma once
// What the button presses ask of the running program (PressPort): the error log, the main
// window's status line, a steady clock, the desk's CLEAR ALL and the wing mode; and the
// windows made after the pages (the page window's scene list and button menu, the
// button-creation wizard, the scheduler and its window, the web remote), each looked up
// when a press asks for it. One not made (or already gone) does nothing, and the scheduler
// is then a NoScheduler that runs nothing.

#include "engine/buttons/PressContext.h"
#include "engine/buttons/SchedulerService.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>

namespace brillor {

class ButtonPageWindows;
class Context;
class DeskController;
class SchedulerWiring;
class SequenceButtonWindows;
class ShellAndRemote;
class WebRemoteWiring;
class frmPlayBackManager;

struct ButtonPressLinksParts {
    Context& ctx;
    frmPlayBackManager& window;
    DeskController& desk;
    std::function<void(const std::string&)> log; // the error log
    // The modules holding the page windows and web remote, and the scheduler.
    const std::unique_ptr<SequenceButtonWindows>& buttons;
    const std::unique_ptr<ShellAndRemote>& shell;
};

class ButtonPressLinks final : public PressPort {
public:
    explicit ButtonPressLinks(ButtonPressLinksParts parts);

    void log(const std::string& text) override;
    void status(const std::string& text) override;
    int64_t steadyMs() const override;
    void openStartWizard() override;
    void clearAll() override;
    SchedulerService& scheduler() override;
    void openScheduler() override;
    void closeScheduler() override;
    void setWebButtonState(const std::string& index, const std::string& page, const std::string& tag) override;
    void showSceneList(int32_t index) override;
    void showContextMenu(int32_t index) override;
    bool wingMode() const override;

private:
    ButtonPageWindows* pageWindows() const;
    SchedulerWiring* schedulerWiring() const;
    WebRemoteWiring* webRemote() const;

    ButtonPressLinksParts p_;
    QElapsedTimer clock_;
    NoScheduler noScheduler_;
};

} // namespace brillor
