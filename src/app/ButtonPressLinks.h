#pragma once
// What the button pages ask of the running program (PressPort): the error log, the main
// window's status line, a steady clock, the desk's CLEAR ALL and its selection, the top
// bar's programming mode, the wing mode, the mouse pointer and the pages' timer; and the
// windows made after the pages (the page window's scene list and button menu, the
// button-creation and multi wizards, the scheduler and its window, the web remote, the
// MASTER Shortcuts panel, the submaster window), each looked up when the pages ask for
// it. One not made (or already gone) does nothing, and the scheduler is then a NoScheduler
// that runs nothing.

#include "engine/buttons/PressContext.h"
#include "engine/buttons/SchedulerService.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>

namespace brillor {

class ButtonPageWindows;
class ButtonTimer;
class Context;
class MasterPanels;
class MasterShortcutsModel;
class TopBar;
class DeskController;
class SchedulerWiring;
class SequenceButtonWindows;
class ShellAndRemote;
class WebBridge;
class frmPlayBackManager;

struct ButtonPressLinksParts {
    Context& ctx;
    frmPlayBackManager& window;
    DeskController& desk;
    TopBar& topBar;
    std::function<void(const std::string&)> log; // the error log
    ButtonTimer& buttonTimer;
    WebBridge& web; // the web remote
    // The modules holding the page windows, the scheduler, and the master panels.
    const std::unique_ptr<SequenceButtonWindows>& buttons;
    const std::unique_ptr<ShellAndRemote>& shell;
    MasterShortcutsModel& masterShortcuts; // the MASTER buttons the pages free
    const std::unique_ptr<MasterPanels>& masters;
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
    void startButtonTimer() override;
    void stopWebServer() override;
    void updateWebInterface() override;
    void resetMasterButton(int32_t k) override;
    void hideMouse() override;
    void showMouse() override;
    void closeMultiWizard() override;
    void programmingMode() override;
    void selectCurrentChaserActiveFixtures() override;
    int32_t grandMasterWidth() const override;

private:
    ButtonPageWindows* pageWindows() const;
    SchedulerWiring* schedulerWiring() const;

    ButtonPressLinksParts p_;
    QElapsedTimer clock_;
    NoScheduler noScheduler_;
};

} // namespace brillor
