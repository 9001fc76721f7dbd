#pragma once
// What the button pages ask of the running program (PressPort): the error log, the main
// window's status line, a steady clock, the desk's CLEAR ALL and its selection, the top
// bar's programming mode, the wing mode and the mouse pointer; and, through seats, what is
// made after the pages (their timer, the web remote, the MASTER shortcuts, the page
// window's scene list and button menu, the button-creation and multi wizards, the
// scheduler and its window, the submaster window). While a seat is free its calls do
// nothing, and the scheduler is then a NoScheduler that runs nothing.

#include "engine/buttons/PressContext.h"
#include "engine/buttons/SchedulerService.h"
#include "engine/core/Seat.h"

#include <functional>
#include <memory>
#include <string>

namespace brillor {

class ButtonTimer;
class Context;
class GroupPanelWindowPort;
class MasterShortcutsModel;
class TopBar;
class DeskController;
class PlaybackFixturesSelection;
class WebBridge;
class frmPlayBackManager;

// The page window and its wizards.
class PageWindowsPort {
public:
    virtual ~PageWindowsPort() = default;
    virtual void openStartWizard() = 0;
    virtual void closeMultiWizard() = 0;
    virtual void showSceneList(int32_t index) = 0;
    virtual void showContextMenu(int32_t index) = 0;
};

// The scheduler and its window.
class PageSchedulerPort {
public:
    virtual ~PageSchedulerPort() = default;
    virtual SchedulerService& schedulerModel() = 0;
    virtual void openScheduler() = 0;
    virtual void closeScheduler() = 0;
};

struct ButtonPressLinksParts {
    Context& ctx;
    frmPlayBackManager& window;
    DeskController& desk;
    TopBar& topBar;
    PlaybackFixturesSelection& selection; // a pressed button's fixtures become the selection
    std::function<void(const std::string&)> log; // the error log
    // The group submaster panel's window seat: the groups' column starts right of its grand
    // master once it is made.
    const Seat<GroupPanelWindowPort>& submasterWindow;
};

class ButtonPressLinks final : public PressPort {
public:
    explicit ButtonPressLinks(ButtonPressLinksParts parts);

    Seat<PageWindowsPort> pageWindowSeat;
    Seat<PageSchedulerPort> schedulerSeat;
    // Made over the pages, so seated once they are: the pages' timer, the web remote, and
    // the MASTER buttons the pages free.
    Seat<ButtonTimer> timerSeat;
    Seat<WebBridge> webSeat;
    Seat<MasterShortcutsModel> masterSeat;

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
    ButtonPressLinksParts p_;
    NoScheduler noScheduler_;
};

} // namespace brillor
